#include "formats/cam1/lecture_ncsimul_finalise.h"

#include "cutting/gestion_conditions_usinage.h"
#include "model/assemblage.h"
#include "model/library.h"

#include <cmath>
#include <vector>

namespace LECTURE_NCSIMUL {

namespace {

// An assembly with only a cutter, or only one component, stands for that
// element alone.
void dissoudre(ToolListe& lib, int premier)
{
    // Those assemblies are taken out together at the end: one at a time
    // would move the whole array for each.
    std::vector<int> retires;
    for (int i = premier + 1; i <= lib.Tools.count(); ++i) {
        Tool& t = lib.Tools[i];
        const bool fraise = lib.Cutters.valid(t.CutterIndex);
        const int n = t.NbHolder;
        if (fraise && n > 0) {
            if (t.SettingLen == 0)
                t.SettingLen = t.Length;
            // The pot the file gives its tool is the assembly's number.
            if (t.Number == 0)
                t.Number = lib.Cutters[t.CutterIndex].Number;
            continue;
        }
        if (!fraise && n > 1)
            continue;
        if (fraise) {
            Cutter& c = lib.Cutters[t.CutterIndex];
            if (t.Length > 0) {
                c.SettingLen = t.Length;
                c.Length = t.Length;
            }
            c.AssemblyOnly = 0;
            lib.Tool_Ind.append(t.CutterIndex);
        } else if (n == 1) {
            Holder& h = lib.Holders[t.HolderList[1]];
            h.AssemblyOnly = 0;
            if (!t.Ident.isEmpty())
                h.Ident = t.Ident;
            h.IDN = t.IDN;
            lib.Comp_Ind.append(t.HolderList[1]);
        }
        lib.syncCounts();
        retires.push_back(i);
    }
    if (!retires.empty())
        Assemblage::Supprime_Assemblages(retires);
}

// The gauge length and the cutter's projection the file left open.
void longueurs(ToolListe& lib, int premier)
{
    for (int i = premier + 1; i <= lib.Tools.count(); ++i) {
        Tool& t = lib.Tools[i];
        const bool fraise = lib.Cutters.valid(t.CutterIndex);
        if (t.Length == 0) {
            float l = fraise ? lib.Cutters[t.CutterIndex].Length : 0.0f;
            for (int k = 1; k <= t.NbHolder; ++k)
                l += lib.Holders[t.HolderList[k]].Length;
            t.Length = l;
        }
        if (t.LengthOutPut != 0 || t.NbHolder < 1)
            continue;
        Holder& c1 = lib.Holders[t.HolderList[1]];
        float z1 = float(c1.Origin.Z);
        // A first holder placed at the tip (a file that gives no position)
        // cannot hold the cutter: the cutter stands out by its own length.
        if (z1 == 0 && fraise) {
            const float propre = lib.Cutters[t.CutterIndex].Length;
            if (propre > 0 && propre < t.Length)
                z1 = propre;
        }
        t.LengthToolHolder = t.Length - z1;
        t.LengthOutPut = t.Length - t.LengthToolHolder;
        if (t.NbHolder == 1 && t.LengthToolHolder != c1.Length) {
            if (t.LengthToolHolder > 0.01f)
                c1.Length = t.LengthToolHolder;
            else
                t.LengthToolHolder = c1.Length;
        }
        if (t.LengthOutPut < 0) {
            t.LengthOutPut = std::abs(z1);
            t.LengthToolHolder = t.Length - t.LengthOutPut;
            c1.Length = t.LengthToolHolder;
        }
        if (fraise) {
            Cutter& c = lib.Cutters[t.CutterIndex];
            c.Length = t.LengthOutPut;
            c.SettingLen = t.LengthOutPut;
        }
    }
}

// Each set is completed on a copy: the cutter read by the calculator is
// never the record being changed.
void completer(const Cutter& outil, VBArray<CutParam>& jeux)
{
    for (int k = 1; k <= jeux.count(); ++k) {
        CutParam p = jeux[k];
        Gestion_Conditions_usinage::Calcul_Conditions_Coupe(outil, p, -1, -1);
        jeux[k] = p;
    }
}

} // namespace

void Finalise_Import_NCSimul(const model::ComptesLibrairie& avant)
{
    ToolListe& lib = Librairie();
    dissoudre(lib, avant.Tools);
    longueurs(lib, avant.Tools);
    // Only the sets of what this reading added: sets completed and rounded
    // again would drift from what the user kept.
    for (int i = avant.Tools + 1; i <= lib.Tools.count(); ++i) {
        Tool& t = lib.Tools[i];
        if (lib.Cutters.valid(t.CutterIndex))
            completer(lib.Cutters[t.CutterIndex], t.Param);
    }
    for (int i = avant.Cutters + 1; i <= lib.Cutters.count(); ++i) {
        Cutter& c = lib.Cutters[i];
        completer(c, c.Param);
    }
}

} // namespace LECTURE_NCSIMUL
