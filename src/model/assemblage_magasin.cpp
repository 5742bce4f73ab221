/*
 * Works on the magazine pockets (Tsets) of the shared library against its cutters and assemblies.
 * A pocket points to its element through Correspondance (1 a cutter, 2 an assembly) and Adresse,
 * and the flat listing reads both to decide what stays visible. Runtime errors are caught inside
 * each command and turned into a message, so they don't reach the caller.
 */
#include "model/assemblage_magasin.h"

#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "model/assemblage.h"
#include "model/library.h"

namespace Assemblage {

namespace {

QString texteErreur(const char* procedure, int number, const QString& description)
{
    return QStringLiteral("ERROR SubRoutine ") + QLatin1String(procedure) + QStringLiteral(" in Module Assemblage  ") +
           QString::number(number) + QLatin1Char('-') + description;
}

void arbrePlat()
{
    // The hook is optional; without it the user interface rebuilds the tree instead.
    if (hooks().remplirArbrePlat)
        hooks().remplirArbrePlat();
    else
        ui::current().requestTreeRebuild();
}

} // namespace

int Ajouter_Si_Absent(QStringList& list, const QString& text)
{
    if (text.isEmpty())
        return -1;
    // Entry 0 is a placeholder, so the search below can start at 1.
    if (list.isEmpty())
        list.append(QString());
    for (int i = 1; i < list.size(); ++i)
        if (list[i] == text)
            return 1;
    list.append(text);
    return 0;
}

int ValideTset()
{
    int compte = 0;
    try {
        ToolListe& lib = model::library();
        QStringList idents{QString()};
        for (int i = 1; i <= lib.NB_Tset; ++i) {
            Tset& p = lib.Tsets[i];
            // A pocket without a name holds nothing: it is renumbered to its index, unlinked and
            // left out of the count.
            if (p.Name.isEmpty()) {
                p.Number = i;
                p.Correspondance = 0;
                continue;
            }
            // This variant lets failures through, so one bad pocket ends the whole pass and the
            // result is 0.
            if (detail::validerPoche(i) == 1)
                ++compte;
            // An empty ident gives -1 and is not counted. With "T1" in pockets 1 and 2, the second
            // becomes "T1_1" and adds one.
            if (Ajouter_Si_Absent(idents, p.Ident) == 1) {
                p.Ident += QStringLiteral("_1");
                idents.append(p.Ident);
                ++compte;
            }
        }
    } catch (const vb::RuntimeError& e) {
        ModuleGeneral::Message_Statut(texteErreur("ValideTset", e.number(), e.description()));
        return 0;
    }
    ui::msgBox(Ressource::MyLoadResString(3776) + QString::number(compte));
    return compte;
}

void ListerComposantSelonTset()
{
    try {
        ToolListe& lib = model::library();
        FiltreActif() = -1;
        // Everything is hidden first, since the pocket loop only reveals; components therefore
        // stay hidden.
        for (Holder& h : lib.Holders)
            h.Hidden = 1;
        for (Cutter& c : lib.Cutters)
            c.Hidden = 1;
        for (Tool& t : lib.Tools)
            t.Hidden = 1;
        for (const Tset& p : lib.Tsets) {
            if (p.Correspondance == 1 && lib.Cutters.valid(p.Adresse))
                lib.Cutters[p.Adresse].Hidden = 0;
            else if (p.Correspondance == 2 && lib.Tools.valid(p.Adresse))
                lib.Tools[p.Adresse].Hidden = 0;
        }
        arbrePlat();
    } catch (const vb::RuntimeError& e) {
        ui::msgBox(texteErreur("ListerComposantSelonTset", e.number(), e.description()));
    }
}

void UpdateToolInfos_from_Tset(int kind, int element, int pocket)
{
    try {
        ToolListe& lib = model::library();
        const Tset& p = lib.Tsets[pocket];
        // Zero in the pocket means no value: the cutter keeps its own edge count or point angle.
        auto tranchant = [&p](Cutter& c) {
            if (p.CUT != 0)
                c.EdgeNr = vb::CInt(double(p.CUT));
            if (p.Angle != 0)
                c.PointAng = p.Angle;
        };
        if (kind == 1) {
            Cutter& c = lib.Cutters[element];
            c.Length = p.L;
            c.SettingLen = p.SettingLen;
            if (c.Remark.isEmpty())
                c.Remark = p.DOC;
            // The pocket stores a radius: R 6 gives diameter 12.
            c.Diameter = 2 * p.R;
            tranchant(c);
        } else if (kind == 2) {
            Tool& t = lib.Tools[element];
            if (t.Remark.isEmpty())
                t.Remark = p.DOC;
            t.Length = p.L;
            // With L 150 and a holder length of 90, the output length is 60.
            t.LengthOutPut = p.L - t.LengthToolHolder;
            t.SettingLen = p.SettingLen;
            Cutter& c = lib.Cutters[t.CutterIndex];
            c.Diameter = 2 * p.R;
            c.Length = p.L;
            tranchant(c);
        } else {
            // Leaves before the library is flagged as modified.
            return;
        }
        Signale_Modification();
    } catch (const vb::RuntimeError& e) {
        ui::msgBox(texteErreur("UpdateToolInfos_from_Tset", e.number(), e.description()));
    }
}

} // namespace Assemblage
