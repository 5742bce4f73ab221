#include "formats/cam2/conversion_pouce.h"

#include "core/vb.h"

namespace LECTURE_FUSION360 {

namespace {

void Convertir_Points(VBArray<ProfilPoint>& points)
{
    for (int i = 1; i <= points.count(); ++i) {
        points[i].X *= PouceMm;
        points[i].Y *= PouceMm;
    }
}

// A zero length of a component with a contour is the contour's last height.
float Longueur_Composant(float longueur, const VBArray<ProfilPoint>& contour)
{
    if (longueur != 0 || contour.count() == 0)
        return longueur * PouceMm;
    return contour[contour.count()].Y;
}

} // namespace

Cutter Conversion_Pouce_Outil(const Cutter& outil)
{
    Cutter c = outil;
    c.Unit = QStringLiteral("IN");
    for (float* v : {&c.Length,     &c.Diameter,   &c.ShankDiam,   &c.CutEdgeLen,  &c.UseableLen, &c.TotalLen,
                     &c.Radius,     &c.CornerRad,  &c.UpperRad,    &c.RadEquiv,    &c.APT_E,      &c.APT_F,
                     &c.APT_R2,     &c.APT_F2,     &c.APT_E2,      &c.DrillDiam,   &c.DrillLen,   &c.LargeDiam,
                     &c.StepLen,    &c.CoreDiam,   &c.CoreDepth,   &c.PointDiam,   &c.Pitch,      &c.ChamferLen,
                     &c.DiamL,      &c.DiamH,      &c.MandrelLen,  &c.MandrelDiam, &c.PointLen,   &c.ExcentDiam,
                     &c.ExcentWidth, &c.ExcentOffs, &c.ExcentDir})
        *v *= PouceMm;
    Convertir_Points(c.ProfilFF);
    Convertir_Points(c.Profil);
    for (int i = 1; i <= c.Param.count(); ++i)
        c.Param[i] = Conversion_Pouce_Parametres(c.Param[i]);
    return c;
}

CutParam Conversion_Pouce_Parametres(const CutParam& jeu)
{
    CutParam p = jeu;
    for (float* v : {&p.AE, &p.AE_Max, &p.AP, &p.Depth1, &p.Depth2, &p.Depth3, &p.Depth4, &p.Depth5, &p.Surep, &p.Tol,
                     &p.Fz})
        *v *= PouceMm;
    p.Vc = float(p.Vc / 3.28084);
    for (int n = 1; n <= 7; ++n)
        p.Fn(n) = vb::CLng(double(float(p.Fn(n)) * PouceMm));
    return p;
}

Tool Conversion_Pouce_Assemblage(const Tool& assemblage)
{
    Tool t = assemblage;
    t.UseableLen *= PouceMm;
    t.LengthOutPut *= PouceMm;
    t.Length = t.LengthOutPut + t.LengthToolHolder;
    return t;
}

Holder Conversion_Pouce_Composant(const Holder& composant)
{
    Holder h = composant;
    Convertir_Points(h.Profil);
    h.Length = Longueur_Composant(h.Length, h.Profil);
    h.TotalLen = Longueur_Composant(h.TotalLen, h.Profil);
    return h;
}

} // namespace LECTURE_FUSION360
