#include "model/correctionv32_v33.h"

#include "core/modulegeneral.h"
#include "core/vb.h"
#include "model/library.h"

#include <cmath>
#include <numbers>

namespace CorrectionV32_V33 {

namespace {

// The older model kept a stepped shank as a neck in ShankDiam and the clamped
// diameter in the upper connection. Rebuilding the body needs the height
// where the neck ends, which no source of such records gives; without it the
// record is left as it is rather than given a made-up profile.
void etapeQueueEtagee(Cutter& c)
{
    const Coupling& cp = c.CpUp;
    if (cp.Type != QLatin1String("CLAMP") || cp.MinDiam != cp.MaxDiam || cp.Diam == c.ShankDiam)
        return;
    ModuleGeneral::Message_Statut(QStringLiteral("Correction_Outil : hauteur du col inconnue, profil et connexion conservés : ") +
                                  c.Ident);
}

void etapeParametres(Cutter& c)
{
    for (int i = 1; i <= c.NbCutPara && i <= c.Param.count(); ++i) {
        CutParam& p = c.Param[i];
        if (p.F1 == 0 && p.F2 == 0 && p.F4 == 0)
            continue;
        if (p.F1 != 0)
            for (int n = 2; n <= 9; ++n)
                p.Pc_Fn(n) = float(p.Fn(n)) / float(p.F1);
        p.Vc = float(std::numbers::pi * double(c.Diameter) * double(p.S) / 1000.0);
        if (p.S > 0 && c.EdgeNr > 0)
            p.Fz = float(p.F1) / float(double(p.S) * double(c.EdgeNr));
    }
}

} // namespace

void Correction_Outil(Cutter& c)
{
    // 1. The corner belongs to the cutting length.
    c.CutEdgeLen += c.CornerRad;
    // 2. So does the drill point, once an angle is known.
    if (std::nearbyint(c.Diameter) != 0 && std::nearbyint(c.PointAng) != 0) // rounded halves to even
        c.CutEdgeLen += float(0.5 * double(c.Diameter) / std::tan(double(c.PointAng) / 2.0 * std::numbers::pi / 180.0));
    // 3.
    if (c.RotDir.isEmpty())
        c.RotDir = QStringLiteral("R");
    if (c.EdgeNr == 0)
        c.EdgeNr = 2;
    // 4.
    if (c.CornerRad > c.UseableLen)
        c.UseableLen = c.CornerRad;
    if (c.CornerRad > c.CutEdgeLen)
        c.CutEdgeLen = c.CornerRad;
    // 5.
    if (c.CutEdgeLen == 0)
        c.CutEdgeLen = c.Length;
    // 6.
    if (c.ShankDiam < 0.1f)
        c.ShankDiam = 0.1f;
    // 7. A boring cutter's range in order.
    if (c.Type == QLatin1String("BORINGCUTTER")) {
        if (c.Diameter >= c.ShankDiam) {
            c.DiamH = c.Diameter;
            c.DiamL = c.ShankDiam;
        } else {
            c.DiamH = c.ShankDiam;
            c.DiamL = c.Diameter;
        }
    }
    // 8., 9.
    if (c.Type == QLatin1String("CENTERCUTTER") && c.ChamferAng == 0)
        c.ChamferAng = 45;
    if (c.Type == QLatin1String("TWISTCUTTER") && c.PointAng == 0)
        c.PointAng = 118;
    // 10.
    if (c.Type == QLatin1String("HIGHSPEEDCUTTER")) {
        if (c.APT_R2 == 0)
            c.APT_R2 = 0.5f * c.CornerRad;
        c.APT_E = (c.Diameter / 2 - c.CornerRad) * 1.2f;
        c.APT_F = c.CornerRad;
        c.APT_E2 = c.Diameter / 2 - c.APT_R2;
        c.APT_F2 = 0.6f * c.CornerRad;
        c.PointDiam = c.Diameter - 1.8f * c.CornerRad;
    }
    // 11.
    etapeQueueEtagee(c);
    // 12.
    etapeParametres(c);
}

void Correction_Assemblage(Tool& t)
{
    VBArray<int> liste;
    for (int i = 1; i <= t.NbHolder && i <= t.HolderList.count(); ++i)
        if (t.HolderList[i] != 0)
            liste.append(t.HolderList[i]);
    t.HolderList = liste;
    t.NbHolder = liste.count();

    const ToolListe& lib = model::library();
    float somme = 0;
    for (int h : liste)
        somme += lib.Holders.get(h).Length;
    if (lib.Cutters.valid(t.CutterIndex)) {
        Cutter& c = model::library().Cutters[t.CutterIndex];
        const float attendu = t.Length - somme;
        if (c.Length != attendu)
            c.Length = attendu;
    }
}

int Correction_Composant(Holder& h)
{
    // A profile without a second point reads as radius 0.
    const float r = h.Profil.get(2).X;
    auto completer = [r](Coupling& cp) {
        if (!cp.Type.isEmpty())
            return;
        cp.Type = QStringLiteral("CLAMP");
        cp.Name = QStringLiteral("XX_") + vb::CStr(2 * r);
        cp.Diam = 2 * r;
        cp.MaxDiam = 1.9f * r;
    };
    completer(h.CpDn);
    completer(h.CpUp);
    return 0;
}

} // namespace CorrectionV32_V33
