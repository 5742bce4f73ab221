#include "formats/cam1/ecriture_worknc_ctx.h"

#include "core/calculuuid.h"
#include "core/commun_xml.h"
#include "core/fonction_geometrie.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "formats/cam1/lecture_worknc_ctx.h"
#include "geometry/aa_module_conversion_profils.h"
#include "geometry/opengl_calculs.h"

#include <QHash>

#include <cmath>

namespace ECRITURE_WORKNC {

namespace {

// The shape element a type is written with (its name is also the Cutter's
// type attribute), whether the Cutter line gives the teeth, and how far the
// profile heights are lowered.
enum class Forme {
    Pointage,        // SpottingDrill, nose from Diameter
    PointageCentre,  // SpottingDrill, nose from DrillDiam
    Foret,           // Drill
    ForetEtage,      // Drill, angle from the steps when the point angle is 0
    Taraud,          // Tapper
    Alesoir,         // Reamer
    Torique,         // BullNoseCutter with CornerRad, or FlatCutter without
    GrandeAvance,    // BullNoseCutter with RadEquiv
    Boule,           // BallCutter
    Conique,         // ConicBullNoseCutter with CornerRad, or ConicFlatCutter without
    Flanc,           // ConvexMillingCutter
    ConiqueBoule,    // ConicBallCutter
    RainureT,        // TslotCutter
    QueueAronde,     // DovetailCutter
    Plat,            // FlatCutter
    TorSansRayon,    // BullNoseCutter (CornerRad as is)
};
enum class Base { Zero, RayonCoin, RayonEquiv, DemiDiametre };

struct TypeCtx {
    const char* type;
    Forme forme;
    bool aretes;
    Base base;
};

const TypeCtx Types[] = {
    {"SPOTCUTTER", Forme::Pointage, false, Base::Zero},
    {"CENTERCUTTER", Forme::PointageCentre, false, Base::Zero},
    {"TWISTCUTTER", Forme::Foret, true, Base::Zero},
    {"BURRCUTTER", Forme::Foret, true, Base::Zero},
    {"INSERTDRILL", Forme::Foret, true, Base::Zero},
    {"GUNDRILL", Forme::Foret, true, Base::Zero},
    {"STEPCUTTER", Forme::ForetEtage, true, Base::Zero},
    {"TAPCUTTER", Forme::Taraud, false, Base::Zero},
    {"THREADCUTTER", Forme::Taraud, false, Base::Zero},
    {"REAMERCUTTER", Forme::Alesoir, false, Base::Zero},
    {"BORINGCUTTER", Forme::Alesoir, false, Base::Zero},
    // Without a corner radius the lowering by CornerRad is no lowering.
    {"ENDCUTTER", Forme::Torique, true, Base::RayonCoin},
    {"HIGHSPEEDCUTTER", Forme::GrandeAvance, true, Base::RayonEquiv},
    {"SPHERECUTTER", Forme::Boule, true, Base::DemiDiametre},
    {"CONECUTTER", Forme::Conique, false, Base::RayonCoin},
    {"SIDECUTTER", Forme::Flanc, true, Base::RayonCoin},
    {"CONICBULLNOSECUTTER", Forme::ConiqueBoule, false, Base::RayonCoin},
    {"TSLOTCUTTER", Forme::RainureT, false, Base::RayonCoin},
    {"DOVETAILCUTTER", Forme::QueueAronde, false, Base::RayonCoin},
    // A FlatCutter is written with its teeth whatever type it is written
    // from: an end mill without corner radius gives one, read back as a flat
    // mill, and written again it must be the same file.
    {"FLATMILL", Forme::Plat, true, Base::RayonCoin},
    {"7PARAMETERCUTTER", Forme::Plat, false, Base::RayonCoin},
    {"10PARAMETERCUTTER", Forme::Plat, false, Base::RayonCoin},
    {"REVDRILLCUTTER", Forme::Plat, false, Base::Zero},
    {"PLUNGECUTTER", Forme::Plat, false, Base::Zero},
    {"COUNTERBORECUTTER", Forme::TorSansRayon, false, Base::Zero},
    {"FACEMILL", Forme::TorSansRayon, false, Base::Zero},
    {"FREEFORMCUTTER", Forme::Torique, false, Base::RayonCoin},
};

// Asked for every cutter, by its file and by the loss count: one look in a
// table of the names made once.
const TypeCtx* typeCtx(const QString& type)
{
    static const QHash<QString, const TypeCtx*> parNom = [] {
        QHash<QString, const TypeCtx*> h;
        for (const TypeCtx& t : Types)
            if (!h.contains(QLatin1String(t.type)))
                h.insert(QLatin1String(t.type), &t);
        return h;
    }();
    return parNom.value(type, nullptr);
}

QString n(float v) { return vb::CStr(v); }
QString n(double v) { return vb::CStr(v); }

QString attr(const char* nom, const QString& valeur)
{
    return QLatin1Char(' ') + QLatin1String(nom) + QStringLiteral("=\"") + valeur + QLatin1Char('"');
}

QString indent(int blancs, const QString& texte) { return QString(blancs, QLatin1Char(' ')) + texte; }

// The length from the tip to the cutting edge's end of a point of angle
// `angle` on diameter `d`.
double nez(float d, double angle) { return d / 2.0f * std::tan((90.0 - angle / 2.0) * Fonction::DegToRad); }

// The shape element's name, which is all the reader goes by for the type:
// the loss count asks it of every cutter, without the numbers of the line.
const char* elementForme(Forme f, const Cutter& c)
{
    switch (f) {
    case Forme::Pointage:
    case Forme::PointageCentre: return "SpottingDrill";
    case Forme::Foret:
    case Forme::ForetEtage: return "Drill";
    case Forme::Taraud: return "Tapper";
    case Forme::Alesoir: return "Reamer";
    case Forme::Torique: return c.CornerRad != 0 ? "BullNoseCutter" : "FlatCutter";
    case Forme::GrandeAvance:
    case Forme::TorSansRayon: return "BullNoseCutter";
    case Forme::Plat: return "FlatCutter";
    case Forme::Boule: return "BallCutter";
    case Forme::Conique: return c.CornerRad != 0 ? "ConicBullNoseCutter" : "ConicFlatCutter";
    case Forme::Flanc: return "ConvexMillingCutter";
    case Forme::ConiqueBoule: return "ConicBallCutter";
    case Forme::RainureT: return "TslotCutter";
    case Forme::QueueAronde: return "DovetailCutter";
    }
    return "";
}

QString ligneTorique(const Cutter& c, float rayon)
{
    return QStringLiteral("<BullNoseCutter") + attr("cornerRadius", n(rayon)) + attr("noncuttingLength", n(c.CoreDepth)) +
           attr("noncuttingRadius", n(c.CoreDiam / 2)) + attr("cutterLength", n(c.CutEdgeLen)) + QLatin1Char('>');
}

QString lignePlat(const Cutter& c)
{
    return QStringLiteral("<FlatCutter") + attr("noncuttingLength", n(c.CoreDepth)) +
           attr("noncuttingRadius", n(c.CoreDiam / 2)) + attr("cutterLength", n(c.CutEdgeLen)) + QLatin1Char('>');
}

// A plain shape: no cutting length outside the cutter radius.
QString ligneCylindre(const char* element, const Cutter& c)
{
    return QStringLiteral("<") + QLatin1String(element) + attr("noncuttingLength", QStringLiteral("0")) +
           attr("cutterRadius", n(c.Diameter / 2)) + attr("noncuttingRadius", QStringLiteral("0")) +
           attr("cutterLength", n(c.CutEdgeLen)) + QLatin1Char('>');
}

// The shape element's opening line.
QString ligneForme(Forme f, const Cutter& c)
{
    const QString Lc = n(c.CutEdgeLen);
    switch (f) {
    case Forme::Pointage:
        return QStringLiteral("<SpottingDrill") + attr("cutterLength", n(nez(c.Diameter, c.PointAng))) + QLatin1Char('>');
    case Forme::PointageCentre:
        return QStringLiteral("<SpottingDrill") + attr("cutterLength", n(nez(c.DrillDiam, c.PointAng))) + QLatin1Char('>');
    case Forme::Foret:
    case Forme::ForetEtage: {
        double angle = c.PointAng;
        if (f == Forme::ForetEtage && !(c.PointAng > 0))
            angle = c.StepNR < 1 ? 118.0 : double(c.StepDescr[1].StepAng);
        return QStringLiteral("<Drill") + attr("cutterLength", Lc) + attr("noseLength", n(nez(c.Diameter, angle))) +
               QLatin1Char('>');
    }
    case Forme::Taraud: return ligneCylindre("Tapper", c);
    case Forme::Alesoir: return ligneCylindre("Reamer", c);
    case Forme::Torique: return c.CornerRad != 0 ? ligneTorique(c, c.CornerRad) : lignePlat(c);
    case Forme::GrandeAvance: return ligneTorique(c, c.RadEquiv);
    case Forme::TorSansRayon: return ligneTorique(c, c.CornerRad);
    case Forme::Plat: return lignePlat(c);
    case Forme::Boule: return QStringLiteral("<BallCutter") + attr("cutterLength", Lc) + QLatin1Char('>');
    case Forme::Conique: {
        // Attributes written name="value" without blanks: the reader takes a
        // line apart at its blanks.
        const QString rayon = c.PointDiam != 0 ? n(c.PointDiam / 2) : QStringLiteral("0.001");
        // The cone's angle is worked out of its height, from the tip radius
        // to the shank's: the height written is the one the angle gives (a
        // 90° chamfer mill comes back at 90°, not at what its cutting length
        // would make of it); the cutting length goes as the flute length.
        QString hauteur = Lc;
        if (c.PointAng > 0 && c.PointAng < 180) {
            const double pointe = c.PointDiam != 0 ? c.PointDiam / 2.0 : 0.001;
            const double h = (Diametre_Queue_CTX(c) / 2.0 - pointe) /
                             std::tan(double(c.PointAng) / 2.0 * Fonction::DegToRad);
            if (h > 0)
                hauteur = n(h);
        }
        const QString suite = attr("noncuttingLength", QStringLiteral("0")) +
                              attr("cutterRadius", c.CornerRad != 0 ? n(c.PointDiam / 2) : rayon) +
                              attr("cutterLength", hauteur) + attr("fluteLength", Lc) + QLatin1Char('>');
        return c.CornerRad != 0 ? QStringLiteral("<ConicBullNoseCutter") + attr("cornerRadius", n(c.CornerRad)) + suite
                                : QStringLiteral("<ConicFlatCutter") + suite;
    }
    case Forme::Flanc: return ligneCylindre("ConvexMillingCutter", c);
    case Forme::ConiqueBoule: {
        const QString rayon = c.CornerRad != 0 || c.PointDiam != 0 ? n(c.CornerRad) : QStringLiteral("0.001");
        return QStringLiteral("<ConicBallCutter") + attr("cutterRadius", rayon) + attr("cutterLength", Lc) +
               attr("fluteLength", Lc) + QLatin1Char('>');
    }
    case Forme::RainureT: return ligneCylindre("TslotCutter", c);
    case Forme::QueueAronde:
        return QStringLiteral("<DovetailCutter") + attr("cutterRadius", n(c.Diameter / 2)) + attr("cutterLength", Lc) +
               QLatin1Char('>');
    }
    return {};
}

// The element's name: the text after "<" up to the first blank or ">".
QString nomElement(const QString& ligne)
{
    qsizetype fin = 1;
    while (fin < ligne.size() && ligne[fin] != QLatin1Char(' ') && ligne[fin] != QLatin1Char('>'))
        ++fin;
    return ligne.mid(1, fin - 1);
}

float base(Base b, const Cutter& c)
{
    switch (b) {
    case Base::Zero: return 0;
    case Base::RayonCoin: return c.CornerRad;
    case Base::RayonEquiv: return c.RadEquiv;
    case Base::DemiDiametre: return c.Diameter / 2;
    }
    return 0;
}

bool estCoupant(const ProfilPoint& p) { return p.Kind == QLatin1String("C"); }
bool estCentre(const ProfilPoint& p) { return p.Kind == QLatin1String("M"); }

QString point(float x, const QString& y) { return n(x) + QLatin1Char(' ') + y; }

// The direction of an arc, as the two ways of the format's writers tell it.
// Along a cutting profile: both end angles brought into -180 .. 180.
QString sensProfil(const ProfilPoint& debut, const ProfilPoint& centre, const ProfilPoint& fin)
{
    double a1 = OpenGL::Angle_Segment(centre.X, centre.Y, debut.X, debut.Y);
    double a2 = OpenGL::Angle_Segment(centre.X, centre.Y, fin.X, fin.Y);
    if (a1 > 180)
        a1 -= 360;
    if (a2 > 180)
        a2 -= 360;
    return a1 > a2 ? QStringLiteral("false") : QStringLiteral("true");
}
// Along a generated profile and a body: the start taken a turn back when it
// lies more than half a turn past the end.
QString sensCorps(const ProfilPoint& debut, const ProfilPoint& centre, const ProfilPoint& fin)
{
    double a1 = OpenGL::Angle_Segment(centre.X, centre.Y, debut.X, debut.Y);
    const double a2 = OpenGL::Angle_Segment(centre.X, centre.Y, fin.X, fin.Y);
    if (a1 - a2 > 180)
        a1 -= 360;
    return a2 < a1 ? QStringLiteral("false") : QStringLiteral("true");
}

QString arcTo(const QString& sens, const ProfilPoint& fin, const QString& yFin, const ProfilPoint& centre,
              const QString& yCentre)
{
    return QStringLiteral("<ArcTo ccw=\"") + sens + QStringLiteral("\" p=\"") + point(fin.X, yFin) + QLatin1Char('"') +
           (estCoupant(fin) ? QStringLiteral(" type=\"cutting\"") : QString()) + QStringLiteral(" c=\"") +
           point(centre.X, yCentre) + QStringLiteral("\" />");
}

// The end point of the arc whose centre is point i.
const ProfilPoint& finArc(const VBArray<ProfilPoint>& p, int i)
{
    if (i + 1 > p.count())
        vb::Raise(vb::SubscriptOutOfRange);
    return p[i + 1];
}

class Ecriture {
public:
    explicit Ecriture(textlines::LineWriter& f) : f_(f) {}
    void ligne(int blancs, const QString& texte) { Commun_XML::Ecrire_Ligne_UTF8(f_, indent(blancs, texte)); }

    // The cutter's own cutting profile, closed on the axis, heights lowered by b.
    void profilCoupe(VBArray<ProfilPoint> p, float b)
    {
        if (p[p.count()].X != 0) {
            ProfilPoint fermeture = p[p.count()];
            fermeture.X = 0;
            p.append(fermeture);
        }
        auto y = [b](const ProfilPoint& q) { return n(float(q.Y - b)); };
        ligne(12, QStringLiteral("<ProfileCurve p=\"") + point(p[1].X, y(p[1])) + QStringLiteral("\">"));
        for (int i = 2; i <= p.count(); ++i) {
            if (estCentre(p[i])) {
                const ProfilPoint& fin = finArc(p, i);
                ligne(16, arcTo(sensProfil(p[i - 1], p[i], fin), fin, y(fin), p[i], y(p[i])));
                ++i;
            } else {
                ligne(16, lineTo(p[i], y(p[i])));
            }
        }
        ligne(12, QStringLiteral("</ProfileCurve>"));
    }

    // A cutting profile generated from the type (closed at the cutting
    // height) without its closing point, then the body above it.
    void profilCorps(const VBArray<ProfilPoint>& g, VBArray<ProfilPoint> corps, float b)
    {
        if (corps[corps.count()].X != 0) {
            ProfilPoint fermeture = corps[corps.count()];
            fermeture.X = 0;
            corps.append(fermeture);
        }
        if (g.isEmpty())
            vb::Raise(vb::SubscriptOutOfRange);
        auto y = [b](const ProfilPoint& q) { return float(q.Y - b); };
        ligne(12, QStringLiteral("<ProfileCurve p=\"") + point(g[1].X, n(y(g[1]))) + QStringLiteral("\">"));
        float e = g[1].Y;
        for (int i = 2; i <= g.count() - 1; ++i) {
            if (estCentre(g[i])) {
                const ProfilPoint& fin = finArc(g, i);
                ligne(16, arcTo(sensCorps(g[i - 1], g[i], fin), fin, n(y(fin)), g[i], n(y(g[i]))));
                e = y(fin);
                ++i;
            } else {
                ligne(16, lineTo(g[i], n(y(g[i]))));
                e = y(g[i]);
            }
        }
        auto h = [e](const ProfilPoint& q) { return n(double(e) + double(q.Y)); };
        for (int i = 2; i <= corps.count(); ++i) {
            const ProfilPoint& q = corps[i];
            if (estCentre(q)) {
                const ProfilPoint& fin = finArc(corps, i);
                ligne(16, arcTo(sensCorps(corps[i - 1], q, fin), fin, h(fin), q, h(q)));
                ++i;
            } else if (estCoupant(q)) {
                ligne(16, QStringLiteral("<LineTo p=\"") + point(q.X, h(q)) + QStringLiteral("\"  />"));
            } else {
                ligne(16, QStringLiteral("<LineTo p=\"") + point(q.X, h(q)) + QStringLiteral("\" />"));
            }
        }
        ligne(12, QStringLiteral("</ProfileCurve>"));
    }

private:
    static QString lineTo(const ProfilPoint& q, const QString& y)
    {
        return QStringLiteral("<LineTo p=\"") + point(q.X, y) + QLatin1Char('"') +
               (estCoupant(q) ? QStringLiteral(" type=\"cutting\"") : QString()) + QStringLiteral(" />");
    }
    textlines::LineWriter& f_;
};

bool dansListe(const QString& type, std::initializer_list<const char*> liste)
{
    for (const char* t : liste)
        if (type == QLatin1String(t))
            return true;
    return false;
}

// The radius of the straight shank of the types without a shank of their own.
// A head wider than its shank: the shapes that give their cutting radius
// (tap, reamer, boring bar, side, T-slot and dovetail cutters, a conic
// ball's) keep the shank's radius; the others have none but the shank's,
// which the reader takes as the cutting diameter (a drill, a spot drill, a
// cone's top, a counterbore), so it is the head's: the diameter comes back,
// the narrower shank does not (the box names it).
QString rayonQueueDroite(const Cutter& c)
{
    const bool tete = c.Diameter > c.ShankDiam;
    const QString& t = c.Type;
    if (dansListe(t, {"TAPCUTTER", "REAMERCUTTER"}))
        return tete ? n(c.ShankDiam / 2) : n((double(c.Diameter) - 0.1) / 2);
    // A thread mill's shank is its own radius, not the smallest radius of
    // a body (a body read back from a cutter file holds the thread's teeth).
    if (t == QLatin1String("THREADCUTTER"))
        return n(c.ShankDiam > 0 ? c.ShankDiam / 2 : c.Diameter / 2);
    if (dansListe(t, {"BORINGCUTTER", "SIDECUTTER", "CONICBULLNOSECUTTER", "TSLOTCUTTER", "DOVETAILCUTTER"}))
        return n(tete ? c.ShankDiam / 2 : c.Diameter / 2);
    return n(c.Diameter / 2);
}

// The cutting length the shape element gives: a spotting drill's is its
// point (the reader, as WorkNC, puts the shank on top of it).
float longueurForme(const Cutter& c)
{
    if (c.Type == QLatin1String("SPOTCUTTER"))
        return float(nez(c.Diameter, c.PointAng));
    if (c.Type == QLatin1String("CENTERCUTTER"))
        return float(nez(c.DrillDiam, c.PointAng));
    return c.CutEdgeLen;
}

QString ligneQueue(const Cutter& c, float t, float a)
{
    const float Lc = c.CutEdgeLen;
    float L = 0;
    // The shank reaches from the shape's top to the cutter's end, so that
    // the tool WorkNC builds has the cutter's total length (the reader
    // gives it back from this shank): the tool file gives its length.
    if (c.Profil.isEmpty())
        L = (c.TotalLen > 0 ? c.TotalLen : c.Length) - longueurForme(c);
    else
        L = t != 0 ? t : c.Profil[c.Profil.count()].Y;
    if (L == 0 && !c.ProfilFF.isEmpty())
        L = c.ProfilFF[c.ProfilFF.count()].Y - c.CornerRad - Lc;
    const double Lw = L < 0 ? 0.0 : double(L);

    if (dansListe(c.Type, {"ENDCUTTER", "SPHERECUTTER", "FACEMILL", "FLATMILL"})) {
        const bool tete = c.Diameter > c.ShankDiam;
        const float angle = tete ? -90.0f : a;
        // A head wider than its shank: the shank, of its own radius, from
        // the head's top to the cutter's end (the step down 0.0001 high), so
        // that the reader, which gives the cutter the shank's length above
        // its cutting length, gets its total length and shank back (a
        // cutter that cuts over its whole length, a shank of 0.0002).
        if (tete && c.Profil.isEmpty()) {
            const double longueur = std::max(Lw, 2e-4);
            const double haut = longueur - 1e-4;
            return QStringLiteral("<TaperedShank") + attr("bottomRadius", n(c.Diameter / 2)) +
                   attr("conicAngle", n(angle)) + attr("length", n(longueur)) +
                   attr("topRadius", n(c.ShankDiam / 2)) + attr("topLength", n(haut)) + QStringLiteral(" />");
        }
        // A taper of no angle is a straight shank: the reader divides by the
        // angle's tangent, and a cutter file it cannot read loses the cutter.
        if (c.TaperedShank == 1 && angle != 0)
            return QStringLiteral("<TaperedShank") + attr("length", n(c.TotalLen - Lc)) +
                   attr("bottomRadius", n(c.Diameter / 2)) + attr("topRadius", n(c.ShankDiam / 2)) +
                   attr("conicAngle", n(angle)) + attr("topLength", n(Lw)) + QStringLiteral(" />");
        return QStringLiteral("<StraightShank") + attr("length", n(Lw)) + attr("topRadius", n(c.Diameter / 2)) +
               QStringLiteral(" />");
    }
    return QStringLiteral("<StraightShank") + attr("length", n(Lw)) + attr("topRadius", rayonQueueDroite(c)) +
           QStringLiteral(" />");
}

void erreur(const QString& debut, const QString& quoi)
{
    ModuleGeneral::Message_Statut(debut + quoi);
}

} // namespace

QString Texte_Element_CTX(const QString& texte)
{
    QString r;
    r.reserve(texte.size());
    for (const QChar ch : texte) {
        switch (ch.unicode()) {
        case '&': r += QLatin1String("&#x26;"); break;
        case '<': r += QLatin1String("&#x3C;"); break;
        case '>': r += QLatin1String("&#x3E;"); break;
        case '"': r += QLatin1String("&#x22;"); break;
        case '\r':
        case '\n': r += QLatin1Char(' '); break;
        default: r += ch; break;
        }
    }
    return r;
}

void Ecrire_Queue_CTX(textlines::LineWriter& fichier, const Cutter& outil, float longueurHaut, float angleCone)
{
    try {
        Commun_XML::Ecrire_Ligne_UTF8(fichier, indent(20, ligneQueue(outil, longueurHaut, angleCone)));
    } catch (const std::exception&) {
        erreur(QStringLiteral("Erreur sur ecriture fichier WNC CTX Shank:"), outil.Ident);
    }
}

QString Type_Relu_CTX(const Cutter& c)
{
    const TypeCtx* type = typeCtx(c.Type);
    if (!type)
        return {};
    // The reader takes the type from the shape's element name alone: the
    // attributes are not read again for it.
    QString relu;
    int numero = 0;
    if (!LECTURE_WORKNC::Forme_Outil(QLatin1String(elementForme(type->forme, c)), relu, numero))
        return {};
    return relu;
}

float Diametre_Queue_CTX(const Cutter& c)
{
    if (!typeCtx(c.Type) || !c.Profil.isEmpty() ||
        dansListe(c.Type, {"ENDCUTTER", "SPHERECUTTER", "FACEMILL", "FLATMILL"}))
        return c.ShankDiam;
    return 2 * rayonQueueDroite(c).toFloat();
}

bool Texte_CTX(const QString& chemin, const Cutter& outil, const QString& nom, float longueurHaut, float angleCone,
               QByteArray& octets)
{
    octets.clear();
    const TypeCtx* type = typeCtx(outil.Type);
    if (!type) {
        erreur(QStringLiteral("WNC CTX: ") + Ressource::Lire_Texte(4200), outil.Type);
        return false;
    }
    try {
        const Cutter& c = outil;
        textlines::LineWriter f;
        Ecriture e(f);
        e.ligne(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"));
        e.ligne(0, QStringLiteral("<HolderInfo version=\"1.3.0\">"));
        e.ligne(4, QStringLiteral("<Cutters>"));
        const QString forme = ligneForme(type->forme, c);
        const QString element = nomElement(forme);
        const QString id = c.UID.isEmpty() ? CalculUUID::Nouveau_UUID()
                                           : QLatin1Char('"') + Texte_Element_CTX(c.UID) + QLatin1Char('"');
        e.ligne(8, QStringLiteral("<Cutter") +
                       (type->aretes ? attr("cuttingEdges", vb::CStr(c.EdgeNr)) : QString()) + attr("type", element) +
                       QStringLiteral(" id=") + id + QLatin1Char('>'));
        e.ligne(12, QStringLiteral("<CutterShape>"));
        e.ligne(16, forme);
        Ecrire_Queue_CTX(f, c, longueurHaut, angleCone);
        e.ligne(16, QStringLiteral("</") + element + QLatin1Char('>'));
        e.ligne(12, QStringLiteral("</CutterShape>"));
        e.ligne(12, QStringLiteral("<Attributes>"));
        if (!c.Remark.isEmpty())
            e.ligne(16, QStringLiteral("<Attribute name=\"Description\">") + Texte_Element_CTX(c.Remark) +
                            QStringLiteral("</Attribute>"));
        e.ligne(16, QStringLiteral("<Attribute name=\"Name\">") + Texte_Element_CTX(nom.isEmpty() ? c.Ident : nom) +
                        QStringLiteral("</Attribute>"));
        e.ligne(12, QStringLiteral("</Attributes>"));
        const float b = base(type->base, c);
        if (!c.ProfilFF.isEmpty() && !c.Profil.isEmpty() && settings().Version_WNC >= 3) {
            // From 2016 one curve holds the cutting part and the body above
            // it: a cutter with both (as the import reads one) keeps its
            // body. The cutting profile closed on the axis, its closing
            // point left for the body to follow; the body from its first
            // point above the cutting part (its foot is the cutting part's top).
            VBArray<ProfilPoint> coupe = c.ProfilFF;
            if (coupe[coupe.count()].X != 0) {
                ProfilPoint fermeture = coupe[coupe.count()];
                fermeture.X = 0;
                coupe.append(fermeture);
            }
            VBArray<ProfilPoint> corps = c.Profil;
            while (corps.count() >= 2 && corps[2].Y <= 1e-4f && !estCentre(corps[2]))
                corps.removeAt(1);
            // The body is no cutting part: its points written as the body of
            // a cutter drawn in the library (non-cutting), which the import
            // reads back as body points again.
            for (ProfilPoint& q : corps)
                if (estCoupant(q))
                    q.Kind = QStringLiteral("NC");
            e.profilCorps(coupe, corps, b);
        } else if (!c.ProfilFF.isEmpty()) {
            e.profilCoupe(c.ProfilFF, b);
        } else if (!c.Profil.isEmpty()) {
            Cutter genere = c;
            genere.NbProfilFF = 0; // the builder goes by the count
            AA_Module_Conversion::Creer_Profil_Outil(genere, 0);
            e.profilCorps(genere.ProfilFF, c.Profil, b);
        }
        e.ligne(8, QStringLiteral("</Cutter>"));
        e.ligne(4, QStringLiteral("</Cutters>"));
        e.ligne(0, QStringLiteral("</HolderInfo>"));
        octets = f.bytes();
    } catch (const std::exception&) {
        erreur(QStringLiteral("Erreur sur ecriture fichier WNC CTX:"), chemin);
        return false;
    }
    return true;
}

bool Ecrire_CTX(const QString& chemin, const Cutter& outil, const QString& nom, float longueurHaut, float angleCone)
{
    QByteArray octets;
    if (!Texte_CTX(chemin, outil, nom, longueurHaut, angleCone, octets))
        return false;
    if (!textlines::saveFileAtomically(chemin, octets)) {
        erreur(QStringLiteral("Erreur sur ecriture fichier WNC CTX:"), chemin);
        return false;
    }
    return true;
}

} // namespace ECRITURE_WORKNC
