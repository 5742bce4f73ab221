#include "model/pertes_export.h"

#include "core/modulegeneral.h"
#include "model/aa_module_conversion_vocabulary.h"

#include <cmath>
#include <numbers>

namespace model {

namespace {

bool texte(const QString& s) { return !s.trimmed().isEmpty(); }

bool solide(const Solid& s) { return s.NbFacet > 0 || !s.Vertex.empty(); }

} // namespace

bool outilTournage(const Cutter& c)
{
    return c.TypeTool == 2 || AA_Module_Conversion::Calcul_TypeTool(c.NumType) == 2;
}

bool plaquetteDonnee(const Cutter& c)
{
    if (c.TypeTool != 2)
        return false;
    for (const Insert& p : c.Insert) {
        const bool textes = texte(p.ID) || texte(p.IsoCode) || texte(p.Guid) || texte(p.Type) ||
                            texte(p.SideAngleSymbole) || texte(p.Tolerance) || texte(p.SectionType) ||
                            texte(p.EdgeType) || texte(p.CuttingDirection) || texte(p.ThreadProfil) ||
                            texte(p.Usage) || texte(p.Comment);
        const bool nombres = p.Color != 0 || p.Thickness != 0 || p.SideAngle != 0 || p.Angle != 0 ||
                             p.EdgeLength != 0 || p.Height != 0 || p.Width != 0 || p.ICDiameter != 0 ||
                             p.CornerRadius != 0 || p.ChamferAngle != 0 || p.ChamferLength != 0 || p.NbBit != 0 ||
                             p.Origin != Point3D{} || p.Rotation != Point3D{};
        if (textes || nombres)
            return true;
    }
    return false;
}

bool porteTournageDonne(const Cutter& c)
{
    if (c.TypeTool != 2)
        return false;
    const LatheHolder& h = c.LatheHolder;
    return texte(h.ID) || h.Type != 0 || texte(h.Style) || h.LeadAngle != 0 || h.ReliefAngle != 0 ||
           texte(h.Hand) || h.A != 0 || h.B != 0 || h.L != 0 || h.D != 0 || h.E != 0 || h.F != 0 ||
           h.SideAngle != 0 || texte(h.SideAngleSymbole) || texte(h.ClampStyle) || h.ShankDiameter != 0 ||
           h.BarType != 0 || texte(h.Comment);
}

bool cotesOutil(const Cutter& c)
{
    return c.DrillDiam != 0 || c.DrillLen != 0 || c.PointDiam != 0 || c.PointLen != 0 || c.ChamferLen != 0 ||
           c.UpperChamferLen != 0 || c.ChamferAng != 0 || !c.ReamerTol.trimmed().isEmpty();
}

bool detailsCouplage(const Coupling& c)
{
    return texte(c.Group) || c.MinLen != 0 || c.MaxLen != 0 || texte(c.Remark) || c.GagePointOffset != 0;
}

bool detailsComposant(const Holder& h, bool facteurCoupeEcrit)
{
    return texte(h.Fabricant) || texte(h.REF_Fabricant) || texte(h.Price) || h.Weight != 0 ||
           h.MinSpindleSpeed != 0 || h.MaxSpindleSpeed != 0 ||
           (!facteurCoupeEcrit && (h.CutFactor[0] != 0 || h.CutFactor[1] != 0)) || detailsCouplage(h.CpUp) ||
           detailsCouplage(h.CpDn);
}

bool detailsAssemblage(const Tool& t, bool facteurCoupeEcrit, bool origineXZ)
{
    return t.ColChk_Type != 0 || t.ColChk_Holder != 0 || t.ColChk_Spindle != 0 || t.ColChk_Extension != 0 ||
           t.ColChk_Overlap != 0 || t.Weight != 0 || t.MaxSpindleSpeed != 0 ||
           (!facteurCoupeEcrit && (t.CutFactor[0] != 0 || t.CutFactor[1] != 0)) ||
           (origineXZ ? t.Origin.Y != 0 : t.Origin != Point3D{});
}

bool detailsFraise(const Cutter& c, bool profilCoupeEcrit, bool couplageEcrit)
{
    return solide(c.Solid) || solide(c.SolidCut) || solide(c.SolidShank) ||
           (!profilCoupeEcrit && std::min(c.NbProfilFF, c.ProfilFF.count()) > 0) ||
           (!couplageEcrit && (texte(c.CpUp.Type) || texte(c.CpUp.Name) || c.CpUp.Diam != 0));
}

bool detailsJeu(const CutParam& p, float diametre, bool vitesseEcrite)
{
    if (p.UpDate != 0)
        return true;
    if (vitesseEcrite || p.S == 0)
        return false;
    if (p.Vc == 0 || !(diametre > 0))
        return true;
    return std::lround(1000.0 * double(p.Vc) / (double(diametre) * std::numbers::pi)) != p.S;
}

namespace {

bool serrage(int considerer, float mini, float maxi) { return considerer != 0 || mini != 0 || maxi != 0; }

// One element counted, and named in the error log when that is on (the texts
// are those of the result box).
void compter(int& n, int texte, const QString& ident) { ModuleGeneral::Compter_Perte(n, QString(), texte, ident); }

void compterJeux(PertesDetails& d, const VBArray<CutParam>& jeux, float diametre, bool vitesse, const QString& ident)
{
    for (const CutParam& p : jeux)
        if (detailsJeu(p, diametre, vitesse))
            compter(d.jeux, 21565, ident);
}

} // namespace

void compterDetails(PertesDetails& d, const Cutter& c, const Emporte& e)
{
    if (outilTournage(c)) {
        if (!e.typeTournage) {
            compter(d.tournage, 21567, c.Ident);
        } else {
            if (plaquetteDonnee(c))
                compter(d.plaquettes, 21560, c.Ident);
            if (porteTournageDonne(c))
                compter(d.portesTournage, 21561, c.Ident);
        }
    }
    if (detailsFraise(c, e.profilCoupe, e.couplageFraise))
        compter(d.fraises, 21564, c.Ident);
    if (!e.serrages && (serrage(c.ConsiderClampUp, c.MinClampUp, c.MaxClampUp) ||
                        serrage(c.ConsiderClampDown, c.MinClampDown, c.MaxClampDown)))
        compter(d.serrages, 21566, c.Ident);
    if (e.jeux)
        compterJeux(d, c.Param, c.Diameter, e.vitesse, c.Ident);
}

void compterDetails(PertesDetails& d, const Holder& h, const Emporte& e)
{
    if (detailsComposant(h, e.facteurCoupe))
        compter(d.composants, 21562, h.Ident);
    if (!e.serrages && (serrage(h.ConsiderClampUp, h.MinClampUp, h.MaxClampUp) ||
                        serrage(h.ConsiderClampDown, h.MinClampDown, h.MaxClampDown)))
        compter(d.serrages, 21566, h.Ident);
}

void compterDetails(PertesDetails& d, const Tool& t, const Emporte& e, float diametreFraise)
{
    if (detailsAssemblage(t, e.facteurCoupe, e.origineXZ))
        compter(d.assemblages, 21563, t.Ident);
    if (e.jeux)
        compterJeux(d, t.Param, diametreFraise, e.vitesse, t.Ident);
}

QString nomDansAssemblage(const QString& assemblage, const QString& fraise)
{
    if (assemblage.isEmpty())
        return fraise;
    if (fraise.trimmed().isEmpty() || fraise == assemblage)
        return assemblage;
    return assemblage + QStringLiteral(" (") + fraise + QLatin1Char(')');
}

Cutter fraiseNommee(const Cutter& c, const QString& assemblage)
{
    Cutter r = c;
    r.Ident = nomDansAssemblage(assemblage, c.Ident);
    return r;
}

} // namespace model
