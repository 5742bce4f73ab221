#include "formats/cam1/ecriture_vericut.h"

#include "core/cp1252.h"
#include "core/ecriture_xml.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "formats/cam1/lecture_vericut_reconstruction.h"
#include "formats/cam1/lecture_vericut_vocabulaire.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/fabricant_fraise.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "model/contour_composant.h"
#include "model/longueur_sortie.h"
#include "model/mesures_poche.h"
#include "model/pertes_export.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <numbers>
#include <utility>
#include <vector>

namespace ECRITURE_XML_VERICUT {

namespace {

using ECRITURE_XML::Balise_Integer;
using ECRITURE_XML::Balise_Single;
using ECRITURE_XML::Balise_Texte_Encode;

constexpr double DEG = std::numbers::pi / 180;

QString L(const char* ligne) { return QString::fromLatin1(ligne); }

// A value in an attribute: escaped, its double quotes too.
QString attribut(const QString& texte)
{
    return ECRITURE_XML::Encode_Texte(texte).replace(QLatin1Char('"'), QLatin1String("&quot;"));
}

QString quote(const QString& texte) { return QLatin1Char('"') + attribut(texte) + QLatin1Char('"'); }

bool pouce(const QString& unite) { return unite == QLatin1String("IN"); }
QString motUnite(const QString& unite) { return pouce(unite) ? L("Inch") : L("Millimeter"); }

// A length in the unit of the tool being written.
QString longueur(const Fichier& f, const char* balise, double mm, int indent)
{
    return Balise_Single(QLatin1String(balise), float(mm / f.facteur), indent);
}
QString angle(const char* balise, double degres, int indent)
{
    return Balise_Single(QLatin1String(balise), float(degres), indent);
}

void ouvrirTool(Fichier& f, const QString& id, const QString& unite)
{
    f.facteur = pouce(unite) ? 25.4 : 1.0;
    f.lignes << L("    <Tool ID=") + quote(id) + L(" Units=\"") + motUnite(unite) + L("\">");
}

// An origin on the axis: its opening, X and Y lines and its closing as
// written at this depth, Z at its own indent (followed by one blank where
// the part asks it).
struct Bloc {
    const char* ouverture;
    const char* x;
    const char* y;
    int indentZ;
    const char* fermeture;
};
void origine(Fichier& f, const Bloc& b, double z, bool blancFinal = false)
{
    f.lignes << L(b.ouverture) << L(b.x) << L(b.y)
             << longueur(f, "Z", z, b.indentZ) + (blancFinal ? L(" ") : QString()) << L(b.fermeture);
}

// The same for a height the reader compares exactly with one it works out
// itself, `lue` (millimetres, as it holds it): its Z written with as many
// digits as reading it back to that Single takes (seven digits may round it).
void origineExacte(Fichier& f, const Bloc& b, float lue)
{
    auto relue = [&f](const QString& t) { return float(double(t.toFloat()) * f.facteur); };
    const float v = float(lue / f.facteur);
    QString texte = vb::CStr(v);
    for (int chiffres = 8; chiffres <= 9 && relue(texte) != lue; ++chiffres)
        texte = QString::number(double(v), 'g', chiffres);
    if (relue(texte) != lue)
        texte = vb::CStr(v);
    f.lignes << L(b.ouverture) << L(b.x) << L(b.y) << Balise_Texte_Encode(L("Z"), texte, b.indentZ)
             << L(b.fermeture);
}

const Bloc OrigineShank{"               <Origin>", "                  <X>0</X>", "                  <Y>0</Y>", 18,
                        "               </Origin>"};
const Bloc OrigineCylindre{"                 <Origin>", "                     <X>0</X>", "                     <Y>0</Y>",
                           14, "                 </Origin>"};
const Bloc OrigineSOR{"              <Origin>", "                  <X>0</X>", "                  <Y>0</Y>", 18,
                      "              </Origin>"};
const Bloc OrigineCone{"     <Origin>", "      <X>0</X>", "      <Y>0</Y>", 12, "      </Origin>"};
const Bloc OrigineReference{"                 <Origin>", "                    <X>0</X>", "                    <Y>0</Y>",
                            18, "                 </Origin>"};
const Bloc JaugeFraise{"           <GagePoint>", "              <X>0</X>", "              <Y>0</Y>", 13,
                       "           </GagePoint>"};
const Bloc JaugeAssemblage{"          <GagePoint>", "              <X>0</X>", "              <Y>0</Y>", 13,
                           "          </GagePoint>"};

// Profile points: a straight point ("C", "NC") is a Pt, a centre ("M",
// "NM") an Arc whose radius is its distance from the previous point.
void points(Fichier& f, const VBArray<ProfilPoint>& p, int n, int marge)
{
    const QString blancs(marge, QLatin1Char(' '));
    n = std::min(n, p.count());
    for (int i = 1; i <= n; ++i) {
        const ProfilPoint& q = p[i];
        const bool droit = q.Kind == QLatin1String("C") || q.Kind == QLatin1String("NC");
        const QString balise = droit ? L("Pt") : L("Arc");
        f.lignes << blancs + L("<") + balise + L(">");
        f.lignes << longueur(f, "X", q.X, 18) << longueur(f, "Z", q.Y, 18);
        if (!droit) {
            const ProfilPoint& a = i > 1 ? p[i - 1] : q;
            f.lignes << longueur(f, "Radius", std::hypot(double(q.X) - a.X, double(q.Y) - a.Y), 18);
            // An arc without Direction is read back the short way round: a
            // counter-clockwise one that goes the long way says so.
            if (q.ArcDir == QLatin1String("CW"))
                f.lignes << Balise_Texte_Encode(L("Direction"), L("CW"), 18);
            else if (i > 1 && i < n && LECTURE_VERICUT::Arc_Court_Horaire(p[i - 1], q, p[i + 1]))
                f.lignes << Balise_Texte_Encode(L("Direction"), L("CCW"), 18);
        }
        f.lignes << blancs + L("</") + balise + L(">");
    }
}

QString sens(const Cutter& c) { return c.RotDir == QLatin1String("R") ? L("CW") : L("CCW"); }

bool tapVericut(const Cutter& c)
{
    return c.Type == QLatin1String("TAPCUTTER") && settings().VericutFormatTap;
}

// The ten values of an Apt element in the order written, as (tag, value,
// is a length).
struct Valeur {
    const char* balise;
    double v;
    bool lg;
};

// The file has no tool type: the reader works it out from the cutting part
// written. What it will make of it, when that is another type than the
// cutter's, is counted and named (defined with the other losses below).
void compterTypeRelu(const QString& nom, const Cutter& ecrite, const Cutter& relue);
void compterAngleRelu(const QString& nom, const Cutter& ecrite, const Cutter& relue);
void compterDiametreRelu(const QString& nom, const Cutter& ecrite, const Cutter& relue);
void compterAngleContour(const QString& nom, const Cutter& ecrite, const Cutter& relue);
void compterRelu(QStringList& liste, const QString& nom, float ecrite, float relue);
void compterFiletage(const Cutter& c);
void compterSortie(const QString& cas);

void ecrireApt(Fichier& f, const Cutter& c, const char* type, std::initializer_list<Valeur> valeurs, bool foret)
{
    f.lignes << L("          <Apt ID=") + quote(f.idFraise) + L(" Type=\"") + L(type) + L("\" > ");
    // The cutter the reader makes of the element: its kind, then its
    // dimensions (A is the half angle from the axis, B the half side angle).
    Cutter relue;
    relue.Type = LECTURE_VERICUT::Type_Outil_Vericut(QLatin1String(type));
    for (Valeur v : valeurs) {
        // The element's height is where the body stands (its flutes given
        // apart below).
        if (f.piedCorps > 0 && QLatin1String(v.balise) == QLatin1String("H"))
            v.v = f.piedCorps;
        f.lignes << (v.lg ? longueur(f, v.balise, v.v, 12) : angle(v.balise, v.v, 12));
        const QLatin1String b(v.balise);
        if (b == QLatin1String("D"))
            relue.Diameter = float(v.v);
        else if (b == QLatin1String("R"))
            relue.CornerRad = float(v.v);
        else if (b == QLatin1String("E"))
            relue.APT_E = float(v.v);
        else if (b == QLatin1String("F"))
            relue.APT_F = float(v.v);
        else if (b == QLatin1String("A") && v.v != 0)
            relue.PointAng = float((90 - v.v) * 2);
        else if (b == QLatin1String("B"))
            relue.APT_B = float(2 * v.v);
    }
    if (settings().TransformationTypeVericut &&
        (relue.Type == QLatin1String("7PARAMETERCUTTER") || relue.Type == QLatin1String("10PARAMETERCUTTER")))
        LECTURE_VERICUT::Type_Depuis_APT(relue);
    compterTypeRelu(f.nomFraise, c, relue);
    compterAngleRelu(f.nomFraise, c, relue);
    if (f.piedCorps > 0)
        f.lignes << longueur(f, "FluteLength", c.CutEdgeLen, 12);
    // The element's shank diameter (a body outline written after it gives
    // its own widest instead).
    if (c.ShankDiam > 0)
        f.lignes << longueur(f, "ShankDiameter", c.ShankDiam, 12);
    f.diametreLu = relue.Diameter;
    f.lignes << (foret ? L("             <SpindleDirection>") : L("            <SpindleDirection>")) + sens(c) +
                    L("</SpindleDirection>")
             << (foret ? L("           </Apt>") : L("          </Apt>"));
}

// A Tap's neck length: from its body outline when it has one of six points.
float longueurCol(const Cutter& c)
{
    return std::min(c.NbProfil, c.Profil.count()) == 6 ? c.Profil[3].Y + c.CutEdgeLen : 1.1f * c.CutEdgeLen;
}

void ecrireTap(Fichier& f, const Cutter& c)
{
    const float D = c.Diameter, H = c.CutEdgeLen;
    float colD = std::min(D, c.ShankDiam);
    const float colL = longueurCol(c);
    if (std::min(c.NbProfil, c.Profil.count()) == 6)
        colD = 2 * c.Profil[2].X;
    f.lignes << L("              <Tap ID=") + quote(c.Ident.isEmpty() ? L("Tap1") : c.Ident) + L(" > ")
             << longueur(f, "MajorDiameter", D, 10)
             << longueur(f, "ThreadPerUnit", c.Pitch, 10) << longueur(f, "ThreadLength", H, 10)
             << longueur(f, "OverallLength", c.TotalLen, 10) << longueur(f, "MinorDiameter", D - 2 * c.Pitch, 10)
             << longueur(f, "NeckDiameter", colD, 10) << longueur(f, "NeckLength", colL, 10)
             << longueur(f, "ShankDiameter", c.ShankDiam, 10) << longueur(f, "TipDiameter", c.PointDiam, 10)
             << Balise_Integer(L("LeadTolerance"), 10, 6) << L("                <Style>Plug</Style>")
             << (c.RotDir == QLatin1String("R") ? L("                <Direction>Right</Direction>")
                                                 : L("                <Direction>Left</Direction>"))
             << L("                <Forms>") + ECRITURE_XML::Encode_Texte(c.ThreadType) + L("</Forms>")
             << L("              </Tap>");
}

// The cutting part by the cutter's type.
// A turning tool with an insert: a Turning tool of one Insert element, its
// kind (the shape letter), inscribed circle, corner radius and thickness.
bool outilTournageVericut(const Cutter& c) { return model::outilTournage(c) && c.Insert.valid(1); }

// The shape letters a general insert's kind names.
QString genrePlaquette(const QString& lettre)
{
    static const QStringList lettres = {L("H"), L("O"), L("P"), L("S"), L("T"), L("C"), L("D"), L("E"),
                                        L("M"), L("V"), L("W"), L("L"), L("A"), L("B"), L("K"), L("R")};
    return lettres.contains(lettre) ? L("GENERAL INSERT ") + lettre : QString();
}

void ecrirePlaquette(Fichier& f, const Insert& p)
{
    const QString genre = genrePlaquette(p.Type);
    f.lignes << L("          <Insert ID=") + quote(p.ID) + (genre.isEmpty() ? QString() : L(" Type=") + quote(genre)) +
                    L(">")
             << longueur(f, "P1", p.ICDiameter, 12) << longueur(f, "P3", p.CornerRadius, 12)
             << longueur(f, "Thickness", p.Thickness, 12) << L("          </Insert>");
}

// A length as the reader gets it back: the text written (a Single of at
// most seven digits, in the tool's unit), read and multiplied back.
double relu(const Fichier& f, double mm)
{
    const float v = float(mm / f.facteur);
    if (!std::isfinite(v))
        return double(vb::CStr(v).toFloat()) * f.facteur;
    // The text is the shortest of at most seven digits that reads back as
    // v, else v rounded to seven digits: either way the seven-digit rounding
    // reads back as the text does, so it is worked out without the text.
    char texte[32];
    const auto fin = std::to_chars(texte, texte + sizeof texte, double(v), std::chars_format::scientific, 6).ptr;
    double lu = 0;
    std::from_chars(texte, fin, lu);
    return double(float(lu)) * f.facteur;
}

// Where the reader takes a cutting SOR of these points to end: its length,
// at which it looks for the cutter's shank. A profile that starts on the
// axis at 0 ends at its last point; any other is measured from its tip
// (its lowest point, or the lowest an arc of it reaches a hundredth below
// them) to its highest point.
float finSOR(const Fichier& f, const VBArray<ProfilPoint>& ecrits)
{
    VBArray<ProfilPoint> p = ecrits;
    double zMax = 0, zMin = 99999;
    for (ProfilPoint& q : p) {
        const double y = relu(f, q.Y);
        zMax = std::max(zMax, y);
        zMin = std::min(zMin, y);
        q.X = float(relu(f, q.X));
        q.Y = float(y);
    }
    if (p.count() == 0)
        return 0;
    auto centre = [](const ProfilPoint& q) { return q.Kind == QLatin1String("M") || q.Kind == QLatin1String("NM"); };
    float plusBas = p[1].Y;
    for (const ProfilPoint& q : p)
        if (!centre(q))
            plusBas = std::min(plusBas, q.Y);
    const double arcs = -LECTURE_VERICUT::Etendue_Profil(p, p.count(), -std::numbers::pi / 2);
    const float pointe = std::isfinite(arcs) && arcs < plusBas - 0.01 ? float(arcs) : plusBas;
    if (p[1].Y == 0 && pointe == 0)
        return p.last().Y;
    float longueur = float(std::abs(zMax - zMin));
    if (pointe < plusBas)
        longueur = std::max(longueur, float(zMax - pointe));
    return longueur;
}

// Writes the cutting part; gives where the reader takes it to end, as it
// holds it: the cutting length written, or the length of the profile
// written.
float partieCoupante(Fichier& f, const Cutter& c)
{
    const double D = c.Diameter, R = c.CornerRad, H = c.CutEdgeLen;
    const QString& t = c.Type;
    auto est = [&](const char* n) { return t == QLatin1String(n); };
    const double A = 90 - c.PointAng / 2.0;
    if (est("SPOTCUTTER") || est("TWISTCUTTER")) {
        ecrireApt(f, c, "DRILL",
                  {{"D", D, true}, {"R", 0, true}, {"E", 0, true}, {"F", 0, true}, {"A", A, false}, {"B", 0, false},
                   {"H", H, true}, {"R2", 0, true}, {"E2", 0, true}, {"F2", 0, true}},
                  est("TWISTCUTTER"));
    } else if (est("ENDCUTTER") || est("FLATMILL")) {
        // A flat mill (as a WorkNC cutter file gives a flat end mill) is an
        // end mill to VERICUT: left out, the tool would have no cutter.
        ecrireApt(f, c, R > 0 ? "BULL NOSE" : "FLAT END",
                  {{"D", D, true}, {"R", R, true}, {"E", R > 0 ? D / 2 - R : 0, true}, {"F", R, true},
                   {"A", 0, false}, {"B", 0, false}, {"H", H, true}, {"R2", 0, true}, {"E2", 0, true},
                   {"F2", 0, true}},
                  false);
    } else if (est("SPHERECUTTER")) {
        ecrireApt(f, c, "BALL END",
                  {{"D", D, true}, {"R", D / 2, true}, {"F", D / 2, true}, {"H", H, true}, {"A", 0, false},
                   {"B", 0, false}, {"E", 0, true}, {"R2", 0, true}, {"E2", 0, true}, {"F2", 0, true}},
                  false);
    } else if (est("THREADCUTTER") || (est("TAPCUTTER") && !settings().VericutFormatTap)) {
        // Only the tap element carries a thread.
        compterFiletage(c);
        const double a = D != 0 ? std::atan(c.ChamferLen / (D / 2)) / DEG : 0;
        ecrireApt(f, c, "APT 7",
                  {{"D", D, true}, {"R", 0, true}, {"E", 0, true}, {"F", 0, true}, {"A", a, false}, {"B", 0, false},
                   {"H", H, true}, {"R2", 0, true}, {"E2", 0, true}, {"F2", 0, true}},
                  false);
    } else if (est("TAPCUTTER")) {
        ecrireTap(f, c);
    } else if (est("7PARAMETERCUTTER") || est("HIGHSPEEDCUTTER") || est("LASERBEAM3D") ||
               est("10PARAMETERCUTTER")) {
        // The reader turns A back into the point angle and B into the
        // full side angle: the values written are the ones it expects.
        ecrireApt(f, c, est("10PARAMETERCUTTER") ? "APT 10" : "APT 7",
                  {{"D", D, true}, {"R", R, true}, {"E", c.APT_E, true}, {"F", c.APT_F, true},
                   {"A", c.PointAng != 0 ? A : 0, false}, {"B", c.APT_B / 2.0, false}, {"H", H, true},
                   {"R2", c.APT_R2, true}, {"E2", c.APT_E2, true}, {"F2", c.APT_F2, true}},
                  false);
    } else {
        bool connu = true;
        const VBArray<ProfilPoint> p = Points_Fraise(c, &connu);
        if (!connu)
            ModuleGeneral::Message_Statut(L("VERICUT : ") + Ressource::MyLoadResString(4200) + t);
        Ecrire_SOR_Fraise(f, p.count(), p, sens(c), c.CutEdgeLen);
        if (p.count() > 0) {
            Cutter relue;
            relue.Type = L("FREEFORMCUTTER");
            relue.ProfilFF = p;
            relue.NbProfilFF = p.count();
            // Its diameter is the widest the outline reaches.
            relue.Diameter = float(2 * LECTURE_VERICUT::Rayon_Atteint(p));
            if (settings().TransformationTypeVericut)
                LECTURE_VERICUT::Type_Depuis_Profil(relue);
            compterTypeRelu(f.nomFraise, c, relue);
            compterDiametreRelu(f.nomFraise, c, relue);
            compterAngleContour(f.nomFraise, c, relue);
            f.diametreLu = relue.Diameter;
            return finSOR(f, p);
        }
    }
    return float(relu(f, f.piedCorps > 0 && !est("TAPCUTTER") ? f.piedCorps : c.CutEdgeLen));
}

} // namespace

VBArray<ProfilPoint> Points_Fraise(const Cutter& c, bool* connu)
{
    VBArray<ProfilPoint> p;
    auto pt = [&](double x, double y, const char* genre = "C") {
        ProfilPoint q;
        q.X = float(x);
        q.Y = float(y);
        q.Kind = QLatin1String(genre);
        p.append(q);
    };
    // An angle of 0 is none given: a flat step, as 180 (its tangent would
    // stand the step's top out of reach).
    auto ta = [](double angle) { return angle > 0 && angle < 180 ? std::tan((90 - angle / 2) * DEG) : 0.0; };
    const double D = c.Diameter, R = c.CornerRad, H = c.CutEdgeLen;
    const QString& t = c.Type;
    auto est = [&](const char* n) { return t == QLatin1String(n); };
    if (connu)
        *connu = true;
    // A point, a first diameter a up to `longueur`, a cone of angle
    // `angle` up to the second diameter b, then b up to the flutes' end.
    auto etage = [&](double a, double longueur, double b, double angle) {
        pt(0, 0);
        pt(a / 2, a / 2 * ta(c.PointAng));
        pt(a / 2, longueur);
        pt(b / 2, longueur + (b / 2 - a / 2) * ta(angle));
        pt(b / 2, H);
        pt(0, H);
    };
    if (est("CENTERCUTTER")) {
        etage(c.DrillDiam, c.DrillLen, D, c.ChamferAng);
    } else if (est("STEPCUTTER")) {
        etage(D, c.StepLen, c.LargeDiam, c.StepAng);
    } else if (est("BURRCUTTER") || (est("CONECUTTER") && R == 0)) {
        const double pd = c.PointDiam;
        pt(0, 0);
        pt(pd / 2, 0);
        pt(D / 2, (D - pd) / 2 * ta(c.PointAng));
        pt(D / 2, H);
        pt(0, H);
    } else if (est("CONECUTTER")) {
        const double pd = c.PointDiam;
        const double x = pd / 2 + R * std::cos(c.PointAng * DEG);
        const double y = R - R * std::sin(c.PointAng * DEG);
        pt(0, 0);
        pt(pd / 2, 0);
        pt(pd / 2, R, "M");
        pt(x, y);
        pt(D / 2, (D / 2 - x) * ta(c.PointAng) + y);
        pt(D / 2, H);
        pt(0, H);
    } else if (est("REAMERCUTTER")) {
        pt(0, 0);
        pt(D / 2 - c.ChamferLen, 0);
        pt(D / 2, c.ChamferLen);
        pt(D / 2, H);
        pt(0, H);
    } else if (est("BORINGCUTTER") || (est("SIDECUTTER") && R == 0)) {
        pt(0, 0);
        pt(D / 2, 0);
        pt(D / 2, H);
        pt(0, H);
    } else if (est("SIDECUTTER")) {
        pt(0, 0);
        pt(D / 2 - R, 0);
        pt(D / 2 - R, R, "M");
        pt(D / 2, R);
        pt(D / 2, H - R);
        pt(D / 2 - R, H - R, "M");
        pt(D / 2 - R, H);
        pt(0, H);
    } else if (est("FREEFORMCUTTER")) {
        for (int i = 1; i <= std::min(c.NbProfilFF, c.ProfilFF.count()); ++i)
            p.append(c.ProfilFF[i]);
    } else if (!est("3DCUTTER") && !est("TOUCHPROBE") && !est("LASERBEAM") && connu) {
        *connu = false;
    }
    return p;
}

void Ecrire_Entete(Fichier& f)
{
    f.lignes << L("<?xml version=\"1.0\"?>")
             << L("<CGTechToolLibrary Version=\"") + (settings().VericutFormatTap ? L("6.2") : L("6.1")) + L("\">")
             << L("  <Tools>");
}

void Ecrire_Fin(Fichier& f) { f.lignes << L("  </Tools>") << L("</CGTechToolLibrary>"); }

void Ecrire_SOR_Fraise(Fichier& f, int n, const VBArray<ProfilPoint>& p, const QString& sensBroche,
                       float longueurCoupe)
{
    if (n <= 0)
        return;
    f.lignes << L("             <SOR ID=") + quote(f.idFraise) + L(">");
    points(f, p, n, 15);
    // The reader takes the cutting length from the last Pt (the profile's
    // span when that is 0): one that differs (a profile whose tip the
    // reader raised onto an arc below its points, one whose flutes end
    // below its top) is given after the points, which it then keeps.
    if (longueurCoupe > 0) {
        double lue = 0, zMax = 0, zMin = 99999;
        for (int i = 1; i <= std::min(n, p.count()); ++i) {
            const double y = relu(f, p[i].Y);
            zMax = std::max(zMax, y);
            zMin = std::min(zMin, y);
            if (p[i].Kind != QLatin1String("M") && p[i].Kind != QLatin1String("NM"))
                lue = y;
        }
        const float parPoints = lue != 0 ? float(lue) : float(std::abs(zMax - zMin));
        if (parPoints != float(relu(f, longueurCoupe)))
            f.lignes << longueur(f, "FluteLength", longueurCoupe, 13);
    }
    f.lignes << L("             <NoSpin>0</NoSpin>")
             << L("             <SpindleDirection>") + sensBroche + L("</SpindleDirection>") << L("           </SOR>");
}

namespace {
// The types whose cutting part the file describes (an element of their own,
// or a profile of revolution worked out from their dimensions).
bool typeVericut(const QString& type)
{
    static const QStringList types{
        L("SPOTCUTTER"),       L("TWISTCUTTER"),     L("ENDCUTTER"),    L("FLATMILL"),       L("SPHERECUTTER"),
        L("THREADCUTTER"),     L("TAPCUTTER"),       L("7PARAMETERCUTTER"), L("HIGHSPEEDCUTTER"), L("LASERBEAM3D"),
        L("10PARAMETERCUTTER"), L("CENTERCUTTER"),   L("STEPCUTTER"),   L("BURRCUTTER"),     L("CONECUTTER"),
        L("REAMERCUTTER"),     L("BORINGCUTTER"),    L("SIDECUTTER"),   L("FREEFORMCUTTER")};
    return types.contains(type);
}

// The cutter as written: its own type when the file can carry its cutting
// part, else its nearest shape. A free-form cutter is its outline: one
// without any has nothing to write (an empty Cutter element, which the
// reader gives back as a cutter of no type), so its dimensions give it a
// shape as for a type the file lacks.
model::FormeEcrite formeVericut(const Cutter& c)
{
    if (outilTournageVericut(c))
        return {c, model::Ecriture::Propre};
    const bool contour = std::min(c.NbProfilFF, c.ProfilFF.count()) > 0;
    return model::Forme_Proche(c, [contour](const QString& type) {
        return typeVericut(type) && (contour || type != QLatin1String("FREEFORMCUTTER"));
    });
}

// Whether formeVericut gives the cutter as it is (its own type): the writer
// then writes the library's cutter itself, not a copy of it.
bool formePropre(const Cutter& c)
{
    if (outilTournageVericut(c))
        return true;
    const bool contour = std::min(c.NbProfilFF, c.ProfilFF.count()) > 0;
    return !c.Type.isEmpty() && typeVericut(c.Type) && (contour || c.Type != QLatin1String("FREEFORMCUTTER"));
}

// The cutter as written, copied only when it is written as another shape.
class Ecrite {
public:
    explicit Ecrite(const Cutter& c)
    {
        if (!formePropre(c))
            forme_.emplace(formeVericut(c));
        outil_ = forme_ ? &forme_->outil : &c;
    }
    Ecrite(const Ecrite&) = delete;
    Ecrite& operator=(const Ecrite&) = delete;
    const Cutter& outil() const { return *outil_; }
    // The nearest shape or the omission, when the cutter is not written as it is.
    const model::FormeEcrite* autre() const { return forme_ ? &*forme_ : nullptr; }

private:
    std::optional<model::FormeEcrite> forme_;
    const Cutter* outil_ = nullptr;
};

// The kinds written as an Apt element (with a height H of their own).
bool aptVericut(const Cutter& c)
{
    static const QStringList types{L("SPOTCUTTER"),       L("TWISTCUTTER"),      L("ENDCUTTER"),
                                   L("FLATMILL"),         L("SPHERECUTTER"),     L("THREADCUTTER"),
                                   L("7PARAMETERCUTTER"), L("HIGHSPEEDCUTTER"),  L("LASERBEAM3D"),
                                   L("10PARAMETERCUTTER")};
    return types.contains(c.Type) || (c.Type == QLatin1String("TAPCUTTER") && !settings().VericutFormatTap);
}

// Where an APT cutter's body stands when its flutes end below it (a mill
// whose plain neck runs up to its shank): its total length less the body's
// height. 0 when the body stands on the flutes, or has no outline.
float piedDuCorps(const Cutter& c)
{
    const int n = std::min(c.NbProfil, c.Profil.count());
    if (n == 0 || !(c.TotalLen > 0) || !aptVericut(c) || outilTournageVericut(c))
        return 0;
    float haut = 0;
    for (int i = 1; i <= n; ++i)
        if (c.Profil[i].Kind != QLatin1String("M") && c.Profil[i].Kind != QLatin1String("NM"))
            haut = std::max(haut, c.Profil[i].Y);
    const float pied = c.TotalLen - haut;
    return pied > c.CutEdgeLen + 0.001f ? pied : 0;
}

// An assembly whose stack stands over its cutter's flutes (its out length
// shorter than the cutting part): the reader would take the stack for the
// cutter's own body drawn over the flutes, and give back one long cutter
// without holder. The cutting part says how far the cutter stands out
// (before its closing line), an APT cutter's cutting length with it (read
// back from the stick-out otherwise).
void standOut(Fichier& f, const Cutter& c, float fin)
{
    const float sortie = float(relu(f, f.sortie));
    if (!(sortie > 0) || !(sortie < fin - 0.02f) || f.lignes.isEmpty())
        return;
    const QString fermeture = f.lignes.last().trimmed();
    QStringList lignes;
    if (fermeture == L("</Apt>") && !(f.piedCorps > 0))
        lignes << longueur(f, "FluteLength", c.CutEdgeLen, 12);
    else if (fermeture != L("</SOR>") && fermeture != L("</Tap>"))
        return;
    lignes << longueur(f, "StickoutLength", f.sortie, 12);
    for (const QString& l : lignes)
        f.lignes.insert(f.lignes.size() - 1, l);
}

} // namespace

// A holder's foot less than this above the end of the cutting part is
// taken as gripping it (the written heights round to seven digits), and a
// shank it stands on is then drawn from this far below the foot (mm).
constexpr float PiedAuBout = 0.01f;
constexpr float PiedSousLaQueue = 1.0f;

bool Ecrire_Outil_Fraise(Fichier& f, const Cutter& cutter, const QString& id, bool seul, const QString& description,
                         float piedPorte)
{
    // A cutter of a type the file has no cutting part for is written as its
    // nearest shape (an empty Cutter would be no tool); the box names it.
    const Ecrite forme(cutter);
    f.nomFraise = seul ? cutter.Ident : model::nomDansAssemblage(description, cutter.Ident);
    if (const model::FormeEcrite* autre = forme.autre()) {
        Cutter nomme = cutter;
        nomme.Ident = f.nomFraise;
        Pertes_Ecriture().formes.noter(nomme, *autre);
    }
    const Cutter& c = forme.outil();
    if (seul)
        ouvrirTool(f, id, c.Unit);
    f.idFraise = c.Ident.isEmpty() ? L("Cutter1") : c.Ident;
    const bool tournage = outilTournageVericut(c);
    // Where the cutting part ends as read: the shank stands there, or the
    // reader would take it for a holder.
    float fin = float(relu(f, c.CutEdgeLen));
    f.lignes << Balise_Integer(L("Teeth"), std::int16_t(c.EdgeNr), 8) << L("        <SpinAxis>SpindleAxis</SpinAxis>")
             << (tapVericut(c)  ? L("        <Type>Tap</Type>")
                 : tournage     ? L("        <Type>Turning</Type>")
                                : L("        <Type>Milling</Type>"))
             << Balise_Texte_Encode(L("Description"), description, 8);
    if (tournage) {
        // The insert's edge is the cutting length, given on the Cutter element.
        f.lignes << L("        <Cutter FluteLength=\"") + vb::CStr(float(c.CutEdgeLen / f.facteur)) + L("\">");
        ecrirePlaquette(f, c.Insert[1]);
    } else {
        f.lignes << L("        <Cutter>");
        f.piedCorps = piedDuCorps(c);
        f.diametreLu = c.Diameter;
        fin = partieCoupante(f, c);
        standOut(f, c, fin);
        f.piedCorps = 0;
    }
    f.lignes << L("           </Cutter>");

    bool queue = false;
    // The total length and shank the reader gives back: the cutting part's
    // end and its width without a shank written (an APT cutter's shank
    // diameter is written on it).
    float totaleLue = fin;
    float queueLue = aptVericut(c) && c.ShankDiam > 0 ? c.ShankDiam : f.diametreLu;
    const int n = std::min(c.NbProfil, c.Profil.count());
    // A body drawn as a plain cylinder, (0, 0) (r, 0) (r, h) (0, h), is
    // written as the Cylinder it is: the reader takes a first Cylinder for
    // the cutter's shank whatever stands beside it, while a SOR it orders
    // with the holder parts by their lowest point (a holder gripping the
    // shank lower than the cutting part's end would come first, and the
    // shank come back as a holder).
    auto droit = [&](int i, float x, float y) {
        const ProfilPoint& q = c.Profil[i];
        return q.X == x && q.Y == y && (q.Kind == QLatin1String("C") || q.Kind == QLatin1String("NC"));
    };
    const bool cylindre = n == 4 && c.Profil[2].X > 0 && c.Profil[3].Y > 0 && droit(1, 0, 0) &&
                          droit(2, c.Profil[2].X, 0) && droit(3, c.Profil[2].X, c.Profil[3].Y) &&
                          droit(4, 0, c.Profil[3].Y);
    if (!tapVericut(c) && cylindre) {
        f.lignes << L("           <Holder>") << L("              <Cylinder ID=\"Holder1\">")
                 << longueur(f, "Radius", c.Profil[2].X, 12) << longueur(f, "Height", c.Profil[3].Y, 12);
        origine(f, OrigineCylindre, fin);
        f.lignes << L("                 <NoSpin>0</NoSpin>") << L("              </Cylinder>");
        queue = true;
        totaleLue = fin + float(relu(f, c.Profil[3].Y));
        queueLue = 2 * float(relu(f, c.Profil[2].X));
    } else if (!tapVericut(c) && n > 0) {
        f.lignes << L("           <Holder>") << L("             <SOR ID=\"Shank\">");
        // A holder whose foot stands at or below the end of the cutting
        // part (it grips the flutes) would be stacked below the shank, and
        // the shank come back as a second holder above it: the outline
        // then starts on the axis a millimetre below the holder's foot (no
        // lower than the tip). A line on the axis adds no solid, and the
        // reader keeps on the cutter what stands above its cutting part.
        VBArray<ProfilPoint> contour = c.Profil;
        contour.resize(n);
        if (fin > 0 && piedPorte - fin < PiedAuBout) {
            ProfilPoint axe;
            axe.Kind = L("C");
            if (!(contour[1].X == 0 && contour[1].Y == 0))
                contour.insert(1, axe);
            axe.Y = std::max(-fin, piedPorte - fin - PiedSousLaQueue);
            contour.insert(1, axe);
        }
        points(f, contour, contour.count(), 15);
        float haut = 0, large = 0;
        for (const ProfilPoint& q : contour)
            if (q.Kind != QLatin1String("M") && q.Kind != QLatin1String("NM")) {
                haut = std::max(haut, float(relu(f, q.Y)));
                large = std::max(large, float(relu(f, q.X)));
            }
        totaleLue = fin + haut;
        if (large > 0)
            queueLue = 2 * large;
        origineExacte(f, OrigineShank, fin);
        f.lignes << L("           <NoSpin>0</NoSpin>") << L("           <SpindleDirection>CW</SpindleDirection>")
                 << L("          </SOR>");
        queue = true;
    } else if (!tapVericut(c) && !tournage && c.TotalLen > c.CutEdgeLen) {
        f.lignes << L("           <Holder>") << L("              <Cylinder ID=\"Holder1\">")
                 << longueur(f, "Radius", c.ShankDiam / 2.0, 12)
                 << longueur(f, "Height", double(c.TotalLen) - c.CutEdgeLen, 12);
        origine(f, OrigineCylindre, c.CutEdgeLen);
        f.lignes << L("                 <NoSpin>0</NoSpin>") << L("              </Cylinder>");
        queue = true;
        // The reader stands it on the cutting part's end as it reads it.
        totaleLue = fin + float(relu(f, double(c.TotalLen) - c.CutEdgeLen));
        queueLue = 2 * float(relu(f, c.ShankDiam / 2.0));
    }
    // The file has no key for a cutter's total length nor, but for an APT
    // cutter without body, for its shank: what the reader makes of them.
    if (tournage) {
        // A turning tool has no height of its own in the file.
        compterRelu(Pertes_Ecriture().totales, f.nomFraise, cutter.TotalLen, 0);
    } else if (!tapVericut(c) && typeVericut(c.Type)) {
        compterRelu(Pertes_Ecriture().totales, f.nomFraise, cutter.TotalLen, totaleLue);
        compterRelu(Pertes_Ecriture().queues, f.nomFraise, cutter.ShankDiam, queueLue);
    } else if (!tapVericut(c) && (cutter.CutEdgeLen != 0 || cutter.TotalLen != 0 || cutter.ShankDiam != 0)) {
        Pertes_Ecriture().sansPartie << f.nomFraise;
    }
    if (seul) {
        if (queue)
            f.lignes << L("            </Holder>");
        // A cutter without out length stands out its overall length.
        const float jauge = model::Longueur_Fraise(c);
        if (!(jauge > 0))
            Pertes_Ecriture().formes.noterSansLongueur(c.Ident);
        origine(f, JaugeFraise, jauge);
        f.lignes << L("    </Tool>");
    }
    return queue;
}

void Ecrire_Porte_Outil(Fichier& f, const Holder& h, const QString& id, bool seul, bool& holderOuvert,
                        float& origineZ, bool suspendu)
{
    if (seul) {
        ouvrirTool(f, id, h.Unit);
        f.lignes << Balise_Texte_Encode(L("Description"), h.Ident, 12) << L("           <SpinAxis>SpindleAxis</SpinAxis>")
                 << L("           <Type>Milling</Type>");
    }
    if (!holderOuvert) {
        f.lignes << L("           <Holder>");
        holderOuvert = true;
    }
    // A tool of one component stands it at its gauge length; inside a
    // tool a part may stand at 0 (the first of a stack without cutter).
    if (seul && origineZ == 0)
        origineZ = h.Length;
    const int n = std::min(h.NbProfil, h.Profil.count());
    if (n > 0) {
        f.lignes << L("             <SOR ID=") + quote(h.Ident) + L(">");
        // The reader takes an outline that lies wholly below its origin as
        // hanging from it: the same part, placed by its top. An outline of
        // seven points or more it takes for a holder's already. One that
        // rises above its length hangs from its own top: hung by its length
        // only, the reader would take the part above for the holder and
        // its gauge length as starting at the origin.
        const bool pend = suspendu && n < 7 && h.Length > 0 && h.Profil[1].Y == 0;
        double haut = h.Length;
        for (int i = 1; pend && i <= n; ++i)
            if (h.Profil[i].Kind != QLatin1String("M") && h.Profil[i].Kind != QLatin1String("NM"))
                haut = std::max(haut, double(h.Profil[i].Y));
        // Only a hung outline is moved: any other is written as it is held.
        VBArray<ProfilPoint> pendu;
        if (pend) {
            pendu = h.Profil;
            for (ProfilPoint& q : pendu)
                q.Y = float(q.Y - haut);
        }
        points(f, pend ? pendu : h.Profil, n, 14);
        if (!seul || std::abs(origineZ) > 0.5f)
            origine(f, OrigineSOR, pend ? double(origineZ) + haut : double(origineZ), true);
        f.lignes << L("            <NoSpin>0</NoSpin>") << L("            <SpindleDirection>CW</SpindleDirection>")
                 << L("          </SOR>");
    } else {
        float bas = 0, haut = 0;
        Rayons_Couplages(h, bas, haut);
        f.lignes << L("     <Cone ID=") + quote(h.Ident) + L(">") << longueur(f, "ButtomRadius", bas, 12)
                 << longueur(f, "TopRadius", haut, 12) << longueur(f, "Height", h.Length, 12);
        origine(f, OrigineCone, origineZ, true);
        f.lignes << L("      <NoSpin>0</NoSpin>") << L("    </Cone>");
    }
    if (seul) {
        f.lignes << L("           </Holder>") << L("    </Tool>");
        holderOuvert = false;
    }
}

void Ecrire_Reference(Fichier& f, const Holder& h, const QString& idOutil, float origineZ)
{
    f.lignes << L("              <Reference ID=") + quote(h.Ident) + L(">")
             << Balise_Texte_Encode(L("ToolID"), idOutil, 6);
    origine(f, OrigineReference, origineZ, true);
    f.lignes << L("                 <NoSpin>0</NoSpin>") << L("               </Reference>");
}

namespace {

// The stack as one component: the profiles one above the other, the
// joints between them left out.
Holder fusion(const Tool& t)
{
    const ToolListe& lib = Librairie();
    Holder m;
    // Named after what it is made of, so the reader's component says so.
    QStringList noms;
    for (int k = 1; k <= t.HolderList.count(); ++k)
        if (lib.Holders.valid(t.HolderList[k]) && !lib.Holders[t.HolderList[k]].Ident.isEmpty())
            noms << lib.Holders[t.HolderList[k]].Ident;
    m.Ident = noms.isEmpty() ? L("Holder2") : noms.join(L(" + "));
    std::vector<ProfilPoint> bruts; // the kept points before being raised
    VBArray<ProfilPoint>& p = m.Profil;
    ProfilPoint origine;
    origine.Kind = L("C");
    p.append(origine);
    bruts.push_back(origine);
    const int n = t.HolderList.count();
    // Each component's outline, else the shape its lengths and couplings
    // give; the last one with a shape closes the outline on the axis.
    std::vector<VBArray<ProfilPoint>> formes(size_t(n) + 1);
    int dernier = 0;
    for (int k = 1; k <= n; ++k) {
        formes[size_t(k)] = Forme_Composant(lib.Holders.get(t.HolderList[k]));
        if (formes[size_t(k)].count() > 0)
            dernier = k;
    }
    float decalage = 0;
    for (int k = 1; k <= n; ++k) {
        const Holder& h = lib.Holders.get(t.HolderList[k]);
        if (k == 1)
            m.CpDn = h.CpDn;
        if (k == n)
            m.CpUp = h.CpUp;
        const VBArray<ProfilPoint>& forme = formes[size_t(k)];
        const int np = forme.count();
        auto garder = [&](const ProfilPoint& q) {
            ProfilPoint r = q;
            r.Y += decalage;
            // Above a stack longer than a Single holds there is no height.
            if (!std::isfinite(r.Y))
                return;
            const ProfilPoint& b = bruts.back();
            if (std::abs(b.X - q.X) <= 0.0001f && std::abs(b.Y - q.Y) <= 0.0001f) {
                p[p.count()] = r;
                bruts.back() = q;
            } else {
                p.append(r);
                bruts.push_back(q);
            }
            const int c = p.count();
            if (c >= 3) {
                const ProfilPoint &a = p[c - 2], &mi = p[c - 1], &z = p[c];
                auto droit = [](const ProfilPoint& x) { return x.Kind == QLatin1String("C"); };
                if (droit(a) && droit(mi) && droit(z) && std::abs(a.Y - mi.Y) <= 0.0001f &&
                    std::abs(mi.Y - z.Y) <= 0.0001f) {
                    p.removeAt(c - 1);
                    bruts.erase(bruts.end() - 2);
                }
            }
        };
        // Where a straight edge crosses a joint, the point at the joint: an
        // edge left out above (or below) it would otherwise run straight to
        // the next component's outline.
        auto droit = [](const ProfilPoint& x) { return x.Kind == QLatin1String("C") || x.Kind == QLatin1String("NC"); };
        auto coupe = [&](const ProfilPoint& a, const ProfilPoint& b, float y) {
            ProfilPoint r = b;
            r.Kind = QStringLiteral("C");
            r.Y = y;
            r.X = a.X + (b.X - a.X) * (y - a.Y) / (b.Y - a.Y);
            garder(r);
        };
        for (int i = 1; i <= np; ++i) {
            const ProfilPoint& q = forme[i];
            const ProfilPoint* avant = i > 1 ? &forme[i - 1] : nullptr;
            const bool droits = avant && droit(*avant) && droit(q);
            if (k > 1 && i > 1 && droits && avant->Y < 0 && q.Y > 0)
                coupe(*avant, q, 0);
            if (k > 1 && (i == 1 || q.Y < 0))
                continue;
            if (k < dernier && q.Y > h.Length && droits && avant->Y < h.Length && (k == 1 || avant->Y >= 0))
                coupe(*avant, q, h.Length);
            if (k < dernier && (i == np || q.Y > h.Length))
                continue;
            garder(q);
        }
        decalage += h.Length;
    }
    m.NbProfil = p.count();
    m.Length = decalage;
    return m;
}

} // namespace

void Ecrire_Assemblage(Fichier& f, const Tool& t, const QString& id, const std::function<QString(int)>& idComposant)
{
    const ToolListe& lib = Librairie();
    ouvrirTool(f, id, t.Unit);
    bool ouvert = false;
    const int n = t.HolderList.count();
    // The holders stand above the cutter's projection, so that stack and
    // projection add up to the gauge length written below.
    const float pile = model::Longueur_Pile(lib, t);
    const float sortie = model::Longueur_Sortie(lib, t, pile);
    if (lib.Cutters.valid(t.CutterIndex)) {
        const float pied = n > 0 && sortie > 0 ? sortie : std::numeric_limits<float>::infinity();
        f.sortie = n > 0 ? sortie : 0;
        ouvert = Ecrire_Outil_Fraise(f, lib.Cutters[t.CutterIndex], id, false, t.Ident, pied);
        f.sortie = 0;
    } else {
        f.lignes << L("        <SpinAxis>SpindleAxis</SpinAxis>") << L("        <Type>Milling</Type>")
                 << Balise_Texte_Encode(L("Description"), t.Ident, 8);
    }
    // The reader takes references only inside a Holder element.
    auto reference = [&](int index, float z) {
        if (!ouvert) {
            f.lignes << L("           <Holder>");
            ouvert = true;
        }
        Ecrire_Reference(f, lib.Holders[index], idComposant(index), z);
    };
    // The reader takes a first part that starts exactly where the cutter
    // ends, with no shank written between, for the cutter's own shank. The
    // cutter's end as read: its cutting length, or the top of its outline.
    auto commeQueue = [&](float z) {
        if (!lib.Cutters.valid(t.CutterIndex))
            return false;
        const Ecrite ecrite(lib.Cutters[t.CutterIndex]);
        const Cutter& c = ecrite.outil();
        // An APT element's H, a SOR's top, a Tap's neck and a tenth.
        QList<double> bouts = {c.CutEdgeLen};
        if (const float pied = piedDuCorps(c); pied > 0)
            bouts << relu(f, pied);
        for (const ProfilPoint& q : Points_Fraise(c))
            bouts << q.Y;
        if (tapVericut(c))
            bouts << 1.1 * longueurCol(c);
        // (A cutter written standing out less than its cutting part still
        // ends, as read, where its cutting part ends.)
        return std::any_of(bouts.cbegin(), bouts.cend(), [z](double y) { return std::abs(y - z) <= 1e-3; });
    };
    // A tool without cutter whose stack were written as one part would come
    // back as one stand-alone component: its parts are written one by one.
    int parts = 0; // holder parts written
    if (settings().VericutMultiHolder || n == 0 || !lib.Cutters.valid(t.CutterIndex)) {
        float z = sortie;
        for (int k = 1; k <= n; ++k) {
            const int i = t.HolderList[k];
            const Holder& h = lib.Holders[i];
            float ici = z;
            z += h.Length;
            if (h.AssemblyOnly == 0) {
                reference(i, ici);
                ++parts;
                continue;
            }
            // A part without outline is written as its shape. The first
            // part of a tool with a cutter is a SOR: the reader takes a
            // first Cone or Cylinder for the cutter's shank. A part of no
            // shape is no solid: it is left out (the box names it), the
            // parts above keep their place.
            if (std::min(h.NbProfil, h.Profil.count()) > 0) {
                Ecrire_Porte_Outil(f, h, id, false, ouvert, ici, !ouvert && commeQueue(ici));
                ++parts;
                continue;
            }
            const VBArray<ProfilPoint> forme = Forme_Composant(h);
            if (forme.count() == 0)
                continue;
            ++parts;
            if (!ouvert && lib.Cutters.valid(t.CutterIndex)) {
                Holder sor = h;
                sor.Profil = forme;
                sor.NbProfil = forme.count();
                Ecrire_Porte_Outil(f, sor, id, false, ouvert, ici, commeQueue(ici));
            } else {
                Ecrire_Porte_Outil(f, h, id, false, ouvert, ici);
            }
        }
    } else if (n == 1 && lib.Holders[t.HolderList[1]].AssemblyOnly == 0) {
        reference(t.HolderList[1], sortie);
        ++parts;
    } else {
        // A stack of which nothing has a shape would be a part of no solid,
        // which the reader drops: none is written, and the box names the
        // assembly.
        const Holder pile = fusion(t);
        bool forme = false;
        for (const ProfilPoint& q : pile.Profil)
            forme = forme || q.X > 0;
        if (forme) {
            float z = sortie;
            Ecrire_Porte_Outil(f, pile, id, false, ouvert, z, !ouvert && commeQueue(z));
            ++parts;
        }
    }
    // What the reader makes of a tool with fewer parts than an assembly
    // needs: a cutter without any holder part comes back as a stand-alone
    // cutter, a single part without cutter as a stand-alone component.
    if (lib.Cutters.valid(t.CutterIndex) && n > 0 && parts == 0)
        Pertes_Ecriture().sansPorte << t.Ident;
    else if (!lib.Cutters.valid(t.CutterIndex) && n > 0 && parts < 2)
        Pertes_Ecriture().sansFraise << t.Ident;
    if (ouvert)
        f.lignes << L("          </Holder>");
    // The gauge point where projection and stack end (the assembly's length
    // when it stands above its stack).
    const float jauge = model::Longueur_Jauge(lib, t, pile);
    if (!(jauge > 0))
        Pertes_Ecriture().formes.noterSansLongueur(t.Ident);
    // A stored out length the file cannot carry comes back as the one written.
    if (t.LengthOutPut > 0 && std::abs(double(t.LengthOutPut) - double(sortie)) > 0.0005)
        compterSortie(t.Ident + L(" : ") + vb::CStr(t.LengthOutPut) + L(" -> ") + vb::CStr(sortie));
    origine(f, JaugeAssemblage, jauge);
    f.lignes << L("    </Tool>");
}

namespace {

Pertes& pertes()
{
    static Pertes p;
    return p;
}

// The texts of the losses (the result box shows the same ones).
constexpr int TexteRemarques = 21101;
constexpr int TexteDossiers = 21102;
constexpr int TexteJeux = 23220;
constexpr int TexteNumeros = 23221;
constexpr int TexteIdn = 21105;
constexpr int TextePiles = 23222;
constexpr int TexteClasses = 21107;
constexpr int TexteContours = 21500;
constexpr int TexteCouplages = 21514;
constexpr int TexteTypes = 21573;
constexpr int TexteFiletages = 21502;
constexpr int TexteReglages = 21574;
constexpr int TexteUtiles = 21583;
constexpr int TexteAssemblages = 21586;
constexpr int TexteHauteursPile = 22551;
constexpr int TexteComposants = 21585;
constexpr int TexteCotes = 21587;
constexpr int TexteLongueursTotales = 21588;
constexpr int TexteSansForme = 21900;
constexpr int TexteSorties = 22654;
constexpr int TexteAngles = 22698;
constexpr int TexteDiametres = 22699;

// One loss: counted for the result box and logged with the element's name.
void perdu(int Pertes::*champ, int texte, const QString& ident)
{
    ModuleGeneral::Compter_Perte(pertes().*champ, L("VERICUT"), texte, ident);
    // What a machine runs on is named in the box too (the error log is off
    // by default): the element and, where there are two, both values.
    static const QSet<int> nommes = {TexteJeux, TexteNumeros, TextePiles, TexteTypes, TexteAngles, TexteDiametres};
    if (nommes.contains(texte))
        pertes().noms[texte] << ident;
}

bool donne(const QString& s) { return !s.trimmed().isEmpty(); }

void compterTypeRelu(const QString& nom, const Cutter& ecrite, const Cutter& relue)
{
    if (!relue.Type.isEmpty() && relue.Type != ecrite.Type)
        perdu(&Pertes::types, TexteTypes, nom + L(" : ") + ecrite.Type + L(" -> ") + relue.Type);
}

// A profile has no diameter of its own: the reader takes the widest its
// outline reaches. Counted when the type comes back the same.
void compterDiametreRelu(const QString& nom, const Cutter& ecrite, const Cutter& relue)
{
    const double a = ecrite.Diameter, b = relue.Diameter;
    if (std::fabs(a - b) > std::max(2e-3, 1e-4 * std::fabs(a)))
        perdu(&Pertes::diametres, TexteDiametres, nom + L(" : ") + vb::CStr(ecrite.Diameter) + L(" -> ") +
                                                      vb::CStr(relue.Diameter));
}

// An APT element has no point angle of its own: the reader works it out
// from A, and takes an A of 0 (a flat drill's 180, or any angle on a kind
// whose A is written 0) for none. Counted when the type comes back the
// same (another type is counted as such).
void compterAngleRelu(const QString& nom, const Cutter& ecrite, const Cutter& relue)
{
    const double a = ecrite.PointAng, b = relue.PointAng;
    if (a != 0 && std::fabs(a - b) > std::max(2e-3, 1e-4 * std::fabs(a)))
        perdu(&Pertes::angles, TexteAngles, nom + L(" : ") + vb::CStr(ecrite.PointAng) + L(" -> ") +
                                                vb::CStr(relue.PointAng));
}

// A profile has no point angle: the reader gives none, or the one its
// re-typing works out from the outline.
void compterAngleContour(const QString& nom, const Cutter& ecrite, const Cutter& relue)
{
    const double a = ecrite.PointAng, b = relue.PointAng;
    if (a != 0 && std::fabs(a - b) > std::max(2e-3, 1e-4 * std::fabs(a)))
        pertes().anglesContour << nom + L(" : ") + vb::CStr(ecrite.PointAng) + L(" -> ") + vb::CStr(relue.PointAng);
}

// A value the reader works out from the shape written (total length,
// shank), named with both values where it differs.
void compterRelu(QStringList& liste, const QString& nom, float ecrite, float relue)
{
    if (ecrite != 0 && std::isfinite(relue) &&
        std::fabs(double(ecrite) - relue) > std::max(2e-3, 1e-4 * std::fabs(double(ecrite))))
        liste << nom + L(" : ") + vb::CStr(ecrite) + L(" -> ") + vb::CStr(relue);
}

void compterSortie(const QString& cas) { perdu(&Pertes::sorties, TexteSorties, cas); }

void compterFiletage(const Cutter& c)
{
    if (c.Pitch != 0 || donne(c.ThreadType))
        perdu(&Pertes::filetages, TexteFiletages, c.Ident);
}

// What an element's own fields lose (its IDN counts only when it did not
// become the tool's ID).
template <typename E>
void compterCommun(const E& e, bool idnEcrit)
{
    if (donne(e.Remark))
        perdu(&Pertes::remarques, TexteRemarques, e.Ident);
    if (donne(e.OrigineFolder))
        perdu(&Pertes::dossiers, TexteDossiers, e.Ident);
    if (!idnEcrit && donne(e.IDN))
        perdu(&Pertes::idn, TexteIdn, e.Ident);
}

template <typename E>
void compterContour(const E& e)
{
    if (std::min(e.NbProfil, e.Profil.count()) > 0)
        perdu(&Pertes::contours, TexteContours, e.Ident);
}

// The file has no coupling: the reader makes one from the outline (a cone
// keeps the diameters as its radii).
bool couple(const Coupling& c, bool diametre) { return donne(c.Name) || donne(c.Type) || (diametre && c.Diam != 0); }

// `dansAssemblage`: the cutter of an assembly, whose length comes back as
// the assembly's stick-out.
void compterFraise(const Cutter& c, bool idnEcrit, bool dansAssemblage = false)
{
    compterCommun(c, idnEcrit);
    if (c.Param.count() > 0)
        perdu(&Pertes::jeux, TexteJeux, c.Ident);
    if (c.Number != 0)
        perdu(&Pertes::numeros, TexteNumeros, c.Ident);
    // No setting length is written: the reader takes the cutter's length
    // (as it reads it back).
    if (c.SettingLen != 0 && (dansAssemblage || c.SettingLen != c.Length))
        perdu(&Pertes::reglages, TexteReglages, c.Ident);
    // Nor a usable length: the reader works one out from the shape.
    if (c.UseableLen != 0)
        perdu(&Pertes::utiles, TexteUtiles, c.Ident);
    if (model::cotesOutil(c))
        perdu(&Pertes::cotes, TexteCotes, c.Ident);
    compterContour(c);
    if (couple(c.CpUp, true))
        perdu(&Pertes::couplages, TexteCouplages, c.Ident);
    if (model::fabricantFraise(c))
        perdu(&Pertes::fabricants, 21790, c.Ident);
    // Nor a plunge angle: the reader gives every cutter 90 (straight down).
    // One given (0 is none) and other than that is named with its value.
    if (c.PlungeAng != 0 && c.PlungeAng != 90)
        pertes().plongees << c.Ident + L(" : ") + vb::CStr(c.PlungeAng) + L(" -> 90");
    // A tool library has a cutting profile for a free-form cutter only, and
    // no place for sets, meshes or clamping limits; of a turning tool it
    // keeps the kind of the insert, its name and three of its sizes.
    model::Emporte e;
    e.profilCoupe = c.Type == QLatin1String("FREEFORMCUTTER");
    e.typeTournage = true;
    e.couplageFraise = true; // counted above
    model::PertesDetails d;
    model::compterDetails(d, c, e);
    if (outilTournageVericut(c)) {
        const Insert& p = c.Insert[1];
        Insert relue;
        relue.ID = AA_Module_Conversion::Nettoie_Nom(p.ID);
        if (!genrePlaquette(p.Type).isEmpty())
            relue.Type = p.Type;
        relue.ICDiameter = p.ICDiameter;
        relue.CornerRadius = p.CornerRadius;
        relue.Thickness = p.Thickness;
        Cutter avant, apres;
        avant.Insert.append(p);
        apres.Insert.append(relue);
        d.plaquettes =
            model::dumpCutter(avant) != model::dumpCutter(apres) || c.Insert.count() > 1 || c.EdgeType != 0 ? 1 : 0;
        // No shank is written for it: its overall length is its lathe holder's.
        if (c.TotalLen != 0)
            d.portesTournage = 1;
    } else if (model::outilTournage(c)) {
        // Without an insert it is written as a mill.
        d.plaquettes = d.portesTournage = 0;
        d.tournage = 1;
    }
    model::PertesDetails& a = pertes().autres;
    a.tournage += d.tournage;
    a.plaquettes += d.plaquettes;
    a.portesTournage += d.portesTournage;
    a.fraises += d.fraises;
    a.serrages += d.serrages;
}

// A component written without any shape, or as the flat foot of a
// component of no length without outline: VERICUT sees no solid there, and
// checks no collision with it.
void compterForme(const Holder& h, const QString& nom)
{
    if (Forme_Composant(h).count() == 0 || (model::Points_Contour(h) == 0 && !(h.Length > 0)))
        perdu(&Pertes::sansForme, TexteSansForme, nom);
}

void compterComposant(const Holder& h, bool idnEcrit)
{
    compterCommun(h, idnEcrit);
    // One in an assembly is named with its assembly.
    if (h.AssemblyOnly == 0)
        compterForme(h, h.Ident);
    // A listed component without an IDN: its tool's running name comes
    // back as one.
    if (h.AssemblyOnly == 0 && !donne(h.IDN))
        perdu(&Pertes::idn, TexteIdn, h.Ident);
    // A component is its shape: its total length comes back 0.
    if (h.TotalLen != 0)
        perdu(&Pertes::longueursTotales, TexteLongueursTotales, h.Ident);
    if (h.NumTyp > 1)
        perdu(&Pertes::classes, TexteClasses, h.Ident);
    compterContour(h);
    const bool profil = std::min(h.NbProfil, h.Profil.count()) > 0;
    if (couple(h.CpUp, profil) || couple(h.CpDn, profil))
        perdu(&Pertes::couplages, TexteCouplages, h.Ident);
    model::compterDetails(pertes().autres, h, model::Emporte());
}

void compterAssemblage(const Tool& t, bool idnEcrit)
{
    const ToolListe& lib = Librairie();
    compterCommun(t, idnEcrit);
    model::compterDetails(pertes().autres, t, model::Emporte(), 0);
    if (t.Param.count() > 0)
        perdu(&Pertes::jeux, TexteJeux, t.Ident);
    if (t.Number != 0)
        perdu(&Pertes::numeros, TexteNumeros, t.Ident);
    // A tool holds its parts, not the assembly's usable length: it comes
    // back 0. Its holder length comes back as the height of the stack
    // written, which a stored length that disagrees with it is not.
    if (t.UseableLen != 0)
        perdu(&Pertes::assemblages, TexteAssemblages, t.Ident);
    float hauteur = 0;
    for (int k = 1; k <= t.HolderList.count(); ++k)
        if (lib.Holders.valid(t.HolderList[k]))
            hauteur += lib.Holders[t.HolderList[k]].Length;
    if (t.LengthToolHolder != 0 && std::fabs(double(t.LengthToolHolder) - hauteur) > 1e-3)
        perdu(&Pertes::hauteursPile, TexteHauteursPile, t.Ident);
    if (lib.Cutters.valid(t.CutterIndex)) {
        Cutter c = lib.Cutters[t.CutterIndex];
        c.Ident = model::nomDansAssemblage(t.Ident, c.Ident);
        compterFraise(c, false, true);
    }
    int n = 0;
    for (int k = 1; k <= t.HolderList.count(); ++k) {
        if (!lib.Holders.valid(t.HolderList[k]))
            continue;
        const Holder& h = lib.Holders[t.HolderList[k]];
        ++n;
        compterForme(h, t.Ident + L(" : ") + h.Ident);
        // A holder inside a tool is its shape: its gauge length comes back
        // from it, and 0 when it has none written.
        if (h.Length != 0 && Forme_Composant(h).count() == 0)
            perdu(&Pertes::composants, TexteComposants, t.Ident + L(" : ") + h.Ident);
        // A listed component is written as a tool of its own and counted there.
        if (h.AssemblyOnly != 0)
            compterComposant(h, false);
    }
    if (n >= 2 && !settings().VericutMultiHolder && lib.Cutters.valid(t.CutterIndex))
        perdu(&Pertes::piles, TextePiles, t.Ident);
}

} // namespace

Pertes& Pertes_Ecriture() { return pertes(); }

int Export_Vericut(const QString& chemin, int mode)
{
    const ToolListe& lib = Librairie();
    pertes() = Pertes();
    Fichier f;
    Ecrire_Entete(f);
    // A tool's ID is what the reader gives back as the element's IDN: an
    // element's own IDN is written there when it has one that no other tool
    // of the file took, else the running name.
    QSet<QString> pris;
    auto idOutil = [&pris](const QString& idn, const QString& sinon) {
        QString id = !idn.trimmed().isEmpty() && !pris.contains(idn) ? idn : sinon;
        // A running name that an IDN already took gets a suffix.
        for (int n = 2; pris.contains(id); ++n)
            id = sinon + QLatin1Char('_') + QString::number(n);
        pris.insert(id);
        return id;
    };
    auto idAssemblage = [&](const Tool& t) {
        const QString id = idOutil(t.IDN, t.Number != 0 ? QString::number(t.Number) : t.Ident);
        compterAssemblage(t, id == t.IDN);
        return id;
    };
    auto idFraiseSeule = [&](const Cutter& c, const QString& sinon) {
        const QString id = idOutil(c.IDN, sinon);
        compterFraise(c, id == c.IDN);
        return id;
    };
    std::function<QString(int)> idComposant;
    if (mode != 0) {
        // The listed components are written under their ID; a reference
        // names that same ID.
        QHash<int, QString> ids;
        for (int k = 1; k <= lib.Comp_Ind.count(); ++k) {
            const int i = lib.Comp_Ind[k];
            if (lib.Holders.valid(i) && !ids.contains(i)) {
                ids.insert(i, idOutil(lib.Holders[i].IDN, L("Holder_") + QString::number(k)));
                compterComposant(lib.Holders[i], ids.value(i) == lib.Holders[i].IDN);
            }
        }
        idComposant = [ids](int i) { return ids.value(i, L("Holder_") + QString::number(i)); };
        bool ouvert = false;
        const int total = int(lib.Comp_Ind.count() + lib.Tool_Ind.count() + lib.Tools.count());
        int fait = 0;
        for (int k = 1; k <= lib.Comp_Ind.count(); ++k) {
            ModuleGeneral::Avancement(++fait, total);
            if (!lib.Holders.valid(lib.Comp_Ind[k]))
                continue;
            float z = 0;
            Ecrire_Porte_Outil(f, lib.Holders[lib.Comp_Ind[k]], idComposant(lib.Comp_Ind[k]), true, ouvert, z);
        }
        for (int k = 1; k <= lib.Tool_Ind.count(); ++k) {
            ModuleGeneral::Avancement(++fait, total);
            if (!lib.Cutters.valid(lib.Tool_Ind[k]))
                continue;
            const Cutter& c = lib.Cutters[lib.Tool_Ind[k]];
            Ecrire_Outil_Fraise(f, c, idFraiseSeule(c, L("Tool_") + QString::number(k)), true, c.Ident);
        }
        for (const Tool& t : lib.Tools) {
            ModuleGeneral::Avancement(++fait, total);
            Ecrire_Assemblage(f, t, idAssemblage(t), idComposant);
        }
    } else {
        idComposant = [&lib](int i) {
            return lib.Holders.valid(i) && !lib.Holders[i].IDN.trimmed().isEmpty() ? lib.Holders[i].IDN
                                                                                   : L("Holder_") + QString::number(i);
        };
        if (lib.Tools.valid(lib.Sel_Assm))
            Ecrire_Assemblage(f, lib.Tools[lib.Sel_Assm], idAssemblage(lib.Tools[lib.Sel_Assm]), idComposant);
        if (lib.Holders.valid(lib.Sel_Comp)) {
            bool ouvert = false;
            float z = 0;
            const Holder& h = lib.Holders[lib.Sel_Comp];
            const QString id = idOutil(idComposant(lib.Sel_Comp), L("Holder_") + QString::number(lib.Sel_Comp));
            compterComposant(h, id == h.IDN);
            Ecrire_Porte_Outil(f, h, id, true, ouvert, z);
        }
        if (lib.Cutters.valid(lib.Sel_Tool)) {
            const Cutter& c = lib.Cutters[lib.Sel_Tool];
            Ecrire_Outil_Fraise(f, c, idFraiseSeule(c, L("Tool_") + QString::number(lib.Sel_Tool)), true, c.Ident);
        }
    }
    Ecrire_Fin(f);
    const QString texte = f.lignes.join(L("\r\n")) + L("\r\n");
    return textlines::saveFileAtomically(chemin, Cp1252::encode(texte)) ? 0 : 4;
}

} // namespace ECRITURE_XML_VERICUT
