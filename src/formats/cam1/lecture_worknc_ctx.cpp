/*
 * Turns the XML text of a WorkNC ".ctx" cutter file into a Cutter record, matching tags and
 * attributes as plain text one line at a time. Lecture_CTX drives it with a small state machine:
 * each line goes to an element reader according to the enclosing element, and those readers fill
 * the record and the nose length. Shank readers add to lengths that the shape line set, so shape
 * must come before shank, and the derived angles and diameters are worked out only after the last
 * line. Numbers pass through a report shared by the whole file, which NombresWorkNC installs for
 * the length of a read; when none is installed the same functions fall back to the vb conversions.
 * A finished profile curve is then split into cutting edge and body.
 */
#include "formats/cam1/lecture_worknc_ctx.h"

#include "core/commun_xml.h"
#include "core/fonction_geometrie.h"
#include "core/lecture_xml.h"
#include "core/modulegeneral.h"
#include "core/nombres_lecture.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "formats/cam1/lecture_worknc.h"
#include "formats/cam1/lecture_worknc_import.h"
#include "model/aa_module_conversion.h"
#include "model/compte_rendu_lecture.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace LECTURE_WORKNC {

namespace {

// The report of the read under way (NombresWorkNC), and its line reader.
struct Rapport {
    // Null means that no read has installed a report; the number functions test this pointer
    // first, and use `lignes` only when it is set, because the two are always set together.
    ModuleGeneral::NombresLecture* nombres = nullptr;
    const textlines::LineReader* lignes = nullptr;
};
Rapport& rapport()
{
    // Built on the first call with both pointers null, then changed only by the constructor and
    // destructor of NombresWorkNC.
    static Rapport r;
    return r;
}

// A cutter-shape element: the type it gives and what it adds once its
// attributes are read.
struct Forme {
    const char* nom;
    const char* type;
    int numType;
};

// Names are matched with their exact case and the first match wins. The code in the last column
// matters beyond the record: completer and the end of Lire_Forme_Outil choose their formulas by
// it, so a changed code also changes which dimensions are derived.
const Forme Formes[] = {
    {"BallCutter", "SPHERECUTTER", 1},
    {"BullNoseCutter", "ENDCUTTER", 2},
    {"EndCutter", "ENDCUTTER", 2},
    {"FlatCutter", "FLATMILL", 23},
    {"ConicBallCutter", "CONICBULLNOSECUTTER", 26},
    {"ConicBullNoseCutter", "CONECUTTER", 3},
    {"ConicFlatCutter", "CONECUTTER", 3},
    {"ConvexMillingCutter", "SIDECUTTER", 14},
    {"LollipopCutter", "SIDECUTTER", 14},
    {"Tapper", "TAPCUTTER", 9},
    {"TslotCutter", "TSLOTCUTTER", 27},
    {"Reamer", "REAMERCUTTER", 10},
    {"SpottingDrill", "SPOTCUTTER", 6},
    {"Drill", "TWISTCUTTER", 7},
    {"DovetailCutter", "DOVETAILCUTTER", 29},
    {"HighFeedCutter", "HIGHSPEEDCUTTER", 20},
    {"FlatDrill", "GUNDRILL", 25},
};

const Forme* forme(const QString& nom)
{
    for (const Forme& f : Formes)
        if (nom == QLatin1String(f.nom))
            return &f;
    return nullptr;
}

// A shape the reader takes inside <CutterShape> (every one but EndCutter).
bool formeLue(const QString& nom) { return forme(nom) && nom != QLatin1String("EndCutter"); }

// The shapes whose nose length is the file's own (the others get a fresh 0).
bool nezDuFichier(const QString& nom)
{
    return nom == QLatin1String("ConicBullNoseCutter") || nom == QLatin1String("ConicFlatCutter") ||
           nom == QLatin1String("ConicBallCutter") || nom == QLatin1String("Drill");
}

// The tokens of an element: its text between the first "<" and the last ">",
// cut at every blank outside a quoted value (double blanks give empty
// tokens).
QStringList jetons(const QString& ligne)
{
    // A line without "<" or ">" is still cut up: the missing end is simply taken as the start or
    // the end of the line.
    const qsizetype debut = ligne.indexOf(QLatin1Char('<'));
    const qsizetype fin = ligne.lastIndexOf(QLatin1Char('>'));
    QString interieur;
    if (debut >= 0)
        interieur = fin > debut ? ligne.mid(debut + 1, fin - debut - 1) : ligne.mid(debut + 1);
    else
        interieur = fin >= 0 ? ligne.left(fin) : ligne;
    // Blanks inside a quoted value (cutterRadius=" 12 ") belong to it.
    QStringList t;
    // Flips at each double quote, so a blank cuts only while it is false. `<StraightShank
    // length="50" topRadius="5"/>` gives `StraightShank`, `length="50"` and `topRadius="5"/`; the
    // slash stuck to the last token does no harm, since Valeur_Attribut stops at the last quote.
    bool guillemets = false;
    qsizetype debutJeton = 0;
    for (qsizetype i = 0; i < interieur.size(); ++i) {
        if (interieur[i] == QLatin1Char('"')) {
            guillemets = !guillemets;
        } else if (interieur[i] == QLatin1Char(' ') && !guillemets) {
            t << interieur.sliced(debutJeton, i - debutJeton);
            debutJeton = i + 1;
        }
    }
    // The rest after the last blank is added even when it is empty, so the list holds at least one
    // token.
    t << interieur.sliced(debutJeton);
    return t;
}

// The attribute name of a token: the text before its first "=", or the
// whole token when it has none or starts with it ("=" alone stays "=", so
// that an attribute written with blanks around its "=" is reported).
QString nomJeton(const QString& jeton)
{
    const qsizetype egal = jeton.indexOf(QLatin1Char('='));
    return egal > 0 ? jeton.left(egal) : jeton;
}

// The value of a named attribute in an attribute text: the text between the
// two double quotes that follow `nom=` (blanks allowed around "="); the name
// must start a word. "" when absent.
QString attribut(const QString& attributs, const QString& nom, bool* present = nullptr)
{
    if (present)
        *present = false;
    // Where the next search starts. A hit that is not a whole attribute name moves it one
    // character on, so the loop ends at the latest when the name is no longer found.
    qsizetype depuis = 0;
    while (true) {
        const qsizetype i = attributs.indexOf(nom, depuis);
        if (i < 0)
            return {};
        depuis = i + 1;
        // Rejects a hit inside a longer name: looking for `id`, the end of `grid="4"` is passed
        // over and the search goes on.
        if (i > 0 && !attributs[i - 1].isSpace())
            continue;
        qsizetype j = i + nom.size();
        while (j < attributs.size() && attributs[j] == QLatin1Char(' '))
            ++j;
        if (j >= attributs.size() || attributs[j] != QLatin1Char('='))
            continue;
        const qsizetype q1 = attributs.indexOf(QLatin1Char('"'), j);
        // A name and "=" with no quote after them count as absent: `present` stays false and the
        // caller keeps the field as it was.
        if (q1 < 0)
            return {};
        const qsizetype q2 = attributs.indexOf(QLatin1Char('"'), q1 + 1);
        if (present)
            *present = true;
        // A value whose closing quote is missing runs to the end of the text.
        return q2 < 0 ? attributs.mid(q1 + 1) : attributs.mid(q1 + 1, q2 - q1 - 1);
    }
}

// A point from "x y" between the double quotes that follow the marker.
// The "x y" of attribute `champ` ("p", or "c" for an arc's centre).
ProfilPoint point(const QString& attributs, qsizetype apresMarqueur, float facteur, const QString& genre,
                  const QString& champ = QStringLiteral("p"))
{
    ProfilPoint p;
    const qsizetype q1 = attributs.indexOf(QLatin1Char('"'), apresMarqueur);
    QString valeur;
    if (q1 >= 0) {
        const qsizetype q2 = attributs.indexOf(QLatin1Char('"'), q1 + 1);
        valeur = q2 < 0 ? attributs.mid(q1 + 1) : attributs.mid(q1 + 1, q2 - q1 - 1);
    }
    // The cut is at each single blank, and value() gives an empty text for a coordinate that is
    // not there, so a lone "5" gives X = 5 and Y = 0 instead of an index out of range.
    const QStringList xy = valeur.trimmed().split(QLatin1Char(' '));
    // The factor is applied after the number is read, so a refused coordinate arrives here as 0.
    // The caller has to compare Nombres_Refuses_WorkNC before and after to tell it from a real 0.
    p.X = float(Nombre_WorkNC(xy.value(0), champ) * facteur);
    p.Y = float(Nombre_WorkNC(xy.value(1), champ) * facteur);
    p.Kind = genre;
    return p;
}

double degres(double radians) { return radians * Fonction::RadToDeg; }

// The cutter completed from its shape once the file is read.
void completer(Cutter& c, float nez)
{
    // Has to come before the switch: case 3 moves Diameter into PointDiam, and case 7 divides by
    // it.
    if (c.Diameter == 0)
        c.Diameter = c.ShankDiam;
    switch (c.NumType) {
    // The shape line put the tip in Diameter and the large end in ShankDiam; here the tip moves to
    // PointDiam first, then Diameter takes the large end. With bottomRadius 2, topRadius 5 and a
    // nose of 10: PointDiam = 4, Diameter = 10, PointAng = 2 * atan(3 / 10), about 33.4 degrees.
    // Swapping the two assignments would lose the tip.
    case 3:
        c.PointDiam = c.Diameter;
        c.Diameter = c.ShankDiam;
        if (nez > 0)
            c.PointAng = float(2 * degres(std::atan((c.ShankDiam - c.PointDiam) * 0.5 / nez)));
        break;
    // The whole cutting length is taken as the cone: diameter 10 and length 5 give 2 * atan(1) =
    // 90 degrees. A zero length leaves the angle as it was.
    case 6:
        if (c.CutEdgeLen > 0)
            c.PointAng = float(2 * degres(std::atan(c.Diameter * 0.5 / c.CutEdgeLen)));
        break;
    // Full point angle from the height of the tip: diameter 10 and nose 3 give 180 - 2 *
    // atan(0.6), about 118 degrees. A nose of 0 gives a flat 180.
    case 7:
        if (c.Diameter > 0)
            c.PointAng = float(180 - 2 * degres(std::atan(nez / (c.Diameter / 2.0))));
        break;
    case 14:
        c.UpperRad = c.CornerRad;
        break;
    // No shape in Formes has this code, so it can only come from outside the shape table, such as
    // the type attribute of <Cutter>.
    case 17:
        c.APT_B = -c.PointAng;
        break;
    // Example: Diameter 20, PointDiam 8 and APT_R2 1 give a corner radius of (20 - 8) / 2 + 1 = 7,
    // which replaces the one read from the file.
    case 20:
        c.CornerRad = (c.Diameter - c.PointDiam) / 2 + c.APT_R2;
        break;
    default:
        break;
    }
}

// A name or, in the cutter's attribute lists, its description.
void lireAttribut(const QString& ligne, const QString& attributs, Cutter& c, bool description)
{
    // The whole attribute text is compared, in upper case, so the case of the name is free but an
    // element carrying a second attribute does not match and is passed over silently. The value
    // itself is the element's text, taken from `ligne`.
    const QString a = attributs.toUpper();
    if (a == QLatin1String("NAME=\"NAME\""))
        c.Ident = Commun_XML::Decode_Entites(Commun_XML::Partie_Texte(ligne));
    else if (description && a == QLatin1String("NAME=\"DESCRIPTION\""))
        c.Remark = Commun_XML::Decode_Entites(Commun_XML::Partie_Texte(ligne));
}

// The element whose children are being read. The usual path is AvantCutters, DansCutters,
// DansCutter, DansForme, back to DansCutter, then DansCutters; DansCourbe and DansAttributs are
// side trips that return to DansCutters. "</Cutter>" leads back to AvantCutters.
enum class Etat { AvantCutters, DansCutters, DansCutter, DansForme, DansCourbe, DansAttributs };

// The first line of a file must equal one of these two texts in full, so other spacing or another
// encoding name is refused.
const QString Declaration1 = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>");
const QString Declaration2 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");

} // namespace

bool Forme_Outil(const QString& nom, QString& type, int& numType)
{
    const Forme* f = forme(nom);
    if (!f)
        return false;
    type = QString::fromLatin1(f->type);
    numType = f->numType;
    return true;
}

bool Forme_Lue(const QString& nom) { return formeLue(nom); }

bool Ligne_UTF8_Suivante(textlines::LineReader& lignes, QString& ligne)
{
    QByteArray brute;
    if (!lignes.next(brute))
        return false;
    ligne = Commun_XML::UTF8_Vers_Unicode(brute);
    AA_Module_Conversion::Nettoie_Ligne(ligne);
    return true;
}

bool Nez_Du_Fichier(const QString& nom) { return nezDuFichier(nom); }

void Completer_Outil(Cutter& outil, float nez) { completer(outil, nez); }

QString Type_Outil_CTX(const QString& type)
{
    const QString t = type.toUpper();
    // "4", "5" and "8" are numeric too, but are keys of the text table below, so they are kept out
    // of this branch.
    if (vb::IsNumeric(t) && t != QLatin1String("4") && t != QLatin1String("5") && t != QLatin1String("8")) {
        const double v = vb::Val(t);
        // The range is tested before the conversion to int, so a huge value never reaches the
        // cast. A fraction or a number outside 11 to 21 becomes 0 and falls to the default,
        // SPECIALCUTTER: "11" gives BORINGCUTTER, "11.5" does not.
        switch (v >= 11 && v <= 21 && v == std::floor(v) ? int(v) : 0) {
        case 11: return QStringLiteral("BORINGCUTTER");
        case 12: return QStringLiteral("SPECIALCUTTER");
        case 13: return QStringLiteral("STEPCUTTER");
        case 15: return QStringLiteral("3DCUTTER");
        case 16: return QStringLiteral("TOUCHPROBE");
        case 17: return QStringLiteral("7PARAMETERCUTTER");
        case 18: return QStringLiteral("10PARAMETERCUTTER");
        case 19: return QStringLiteral("FREEFORMCUTTER");
        case 21: return QStringLiteral("COUNTERBORECUTTER");
        default: return QStringLiteral("SPECIALCUTTER");
        }
    }
    // Keys are in upper case because `t` is. These words can differ from those in Formes:
    // "FlatCutter" gives ENDCUTTER here but FLATMILL there. In Lecture_CTX the shape element is
    // read later and its type replaces this one.
    static const struct {
        const char* valeur;
        const char* mot;
    } textes[] = {
        {"BALLCUTTER", "SPHERECUTTER"},       {"BULLNOSECUTTER", "ENDCUTTER"},
        {"FLATCUTTER", "ENDCUTTER"},          {"CONICBALLCUTTER", "CONECUTTER"},
        {"CONICBULLNOSECUTTER", "CONICBULLNOSECUTTER"}, {"CONICFLATCUTTER", "CONECUTTER"},
        {"4", "THREADCUTTER"},                {"5", "CENTERCUTTER"},
        {"SPOTTINGDRILL", "SPOTCUTTER"},      {"DRILL", "TWISTCUTTER"},
        {"8", "BURRCUTTER"},                  {"TAPPER", "TAPCUTTER"},
        {"REAMER", "REAMERCUTTER"},           {"HIGHFEEDCUTTER", "HIGHSPEEDCUTTER"},
        {"LOLIPOPCUTTER", "SIDECUTTER"},      {"CONVEXMILLINGCUTTER", "SIDECUTTER"},
        {"TSLOTCUTTER", "TSLOTCUTTER"},       {"DOVETAILCUTTER", "DOVETAILCUTTER"},
        {"FLATDRILL", "GUNDRILL"},
    };
    for (const auto& e : textes)
        if (t == QLatin1String(e.valeur))
            return QString::fromLatin1(e.mot);
    return QStringLiteral("SPECIALCUTTER");
}

float Valeur_Attribut(const QString& jeton)
{
    const qsizetype egal = jeton.indexOf(QLatin1Char('='));
    if (egal < 0)
        return 0;
    // The opening quote is looked for from the "=" on and the closing one from the end, so a token
    // with no quote, or with just one, gives 0 without going through the report.
    const qsizetype q1 = jeton.indexOf(QLatin1Char('"'), egal);
    const qsizetype q2 = jeton.lastIndexOf(QLatin1Char('"'));
    if (q1 < 0 || q2 <= q1)
        return 0;
    // The text before "=" goes along as the field name, so a refused number is noted under the
    // attribute it was written in.
    return Nombre_WorkNC(QStringView(jeton).sliced(q1 + 1, q2 - q1 - 1), jeton.left(egal).trimmed());
}

// The report in place is saved by the initialisers, before the body replaces it. Only pointers are
// kept, so `nombres` and `lignes` must outlive this object.
NombresWorkNC::NombresWorkNC(ModuleGeneral::NombresLecture& nombres, const textlines::LineReader& lignes)
    : nombresAvant_(rapport().nombres), lignesAvant_(rapport().lignes)
{
    rapport() = Rapport{&nombres, &lignes};
}

// Puts back what the constructor saved. Nested objects must therefore end in the reverse order of
// their creation, which local variables do by themselves.
NombresWorkNC::~NombresWorkNC() { rapport() = Rapport{nombresAvant_, lignesAvant_}; }

bool NombresWorkNC::actif() { return rapport().nombres != nullptr; }

bool Champ_WorkNC(QStringView texte, const QString& champ, double& valeur, double facteur, double limite)
{
    const Rapport& r = rapport();
    // Set before anything is tested, so an empty or refused text leaves 0 and not the caller's
    // former value.
    valeur = 0;
    if (!r.nombres) {
        valeur = vb::Val(texte);
        return true;
    }
    Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Entier(texte);
    if (lu.etat == Fonction::Nombre_Lu::Vide)
        return true;
    if (lu.ok()) {
        // The scaled number is what gets tested, because that is what the field will hold: a
        // radius of 2e38 fits a Single, but with a factor of 2 the diameter does not, and the
        // value is refused.
        const double x = lu.valeur * facteur;
        // A limit of 0 asks only that the number stay finite as a Single. Otherwise the rounded
        // number must lie within the range: 32767 accepts -32768 to 32767.
        const bool tient = limite == 0 ? std::isfinite(float(x))
                                       : std::nearbyint(x) >= -limite - 1 && std::nearbyint(x) <= limite;
        if (tient) {
            // The number is handed back unscaled; the caller still has to multiply by `facteur`.
            valeur = lu.valeur;
            return true;
        }
        // The text was a proper number, so its state is changed to out of range before it is
        // noted.
        lu.etat = Fonction::Nombre_Lu::Hors_Limites;
    }
    r.nombres->refuser(lu, r.lignes->lineNumber(), champ, texte.toString());
    return false;
}

float Nombre_WorkNC(QStringView texte, const QString& champ)
{
    const Rapport& r = rapport();
    if (!r.nombres)
        return float(vb::Val(texte));
    float v = 0;
    r.nombres->simple(texte, v, r.lignes->lineNumber(), champ);
    return v;
}

int Nombres_Refuses_WorkNC()
{
    const Rapport& r = rapport();
    return r.nombres ? r.nombres->nombre() : 0;
}

void Refuser_WorkNC(QStringView texte, const QString& champ)
{
    const Rapport& r = rapport();
    // With no report in place the refusal is simply dropped.
    if (r.nombres)
        r.nombres->refuser(Fonction::Nombre_Lu{Fonction::Nombre_Lu::Hors_Limites, 0}, r.lignes->lineNumber(), champ,
                           texte.toString());
}

int Entier_WorkNC(QStringView texte, const QString& champ)
{
    const Rapport& r = rapport();
    if (!r.nombres)
        return vb::CInt(texte.toString());
    double v = 0;
    r.nombres->entier16(texte, v, r.lignes->lineNumber(), champ);
    return vb::CInt(v);
}

void Lire_Forme_Outil(const QString& ligne, Cutter& outil, float& longueurNez)
{
    const QStringList t = jetons(ligne);
    // An unknown element name leaves the type alone, but its attributes are still read below.
    const Forme* f = forme(t.value(0));
    if (f) {
        outil.Type = QString::fromLatin1(f->type);
        outil.NumType = f->numType;
    }
    // Token 0 is the element's name. Every other token is converted before its name is looked at,
    // so a bad number is noted even under an attribute that is not known.
    for (int i = 1; i < t.size(); ++i) {
        const QString nom = nomJeton(t[i]);
        const float v = Valeur_Attribut(t[i]);
        // The file gives radii and the record holds diameters, hence the doubling here and in the
        // other radius branches.
        if (nom == QLatin1String("bottomRadius") || nom == QLatin1String("cutterRadius"))
            outil.Diameter = 2 * v;
        else if (nom == QLatin1String("topRadius"))
            outil.ShankDiam = 2 * v;
        else if (nom == QLatin1String("cornerRadius"))
            outil.CornerRad = v;
        else if (nom == QLatin1String("cutterLength")) {
            // The cutting length also serves as nose length until a real one is known. With
            // noseLength 3 and cutterLength 20 the nose ends as 3 in either order, since
            // noseLength overwrites and this branch fills only a 0.
            outil.CutEdgeLen = v;
            if (longueurNez == 0)
                longueurNez = v;
        } else if (nom == QLatin1String("noseLength"))
            longueurNez = v;
        else if (nom == QLatin1String("fluteLength"))
            outil.CutEdgeLen = v;
        else if (nom == QLatin1String("noncuttingLength"))
            outil.CoreDepth = v;
        else if (nom == QLatin1String("noncuttingRadius"))
            outil.CoreDiam = 2 * v;
        else if (nom == QLatin1String("smallRadius"))
            outil.APT_R2 = v;
        else if (nom == QLatin1String("bottomCutterRadius"))
            outil.PointDiam = 2 * v;
        else if (!nom.isEmpty() && nom != QLatin1String("/"))
            ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture OUTIL CTX ") + nom);
    }
    // Done after the loop because attributes may come in any order: for code 25 the diameter is
    // taken from the shank, which topRadius may set last.
    if (f && f->numType == 29)
        outil.ChamferAng = -outil.APT_B;
    else if (f && f->numType == 25)
        outil.Diameter = outil.ShankDiam;
}

void Lire_Queue_Droite(const QString& ligne, Cutter& outil)
{
    const QStringList t = jetons(ligne);
    // Starts at 0, unlike Lire_Forme_Outil: the element's name goes through the same tests and is
    // excused from the log only in first place.
    for (int i = 0; i < t.size(); ++i) {
        const QString nom = nomJeton(t[i]);
        const float v = Valeur_Attribut(t[i]);
        if (nom == QLatin1String("length")) {
            // `length` covers the shank alone, so the cutting length is added and the shape line
            // must have been read already: cutterLength 20 and length 50 give a total of 70.
            // Length takes the same 70 only if nothing has set it.
            outil.TotalLen = v + outil.CutEdgeLen;
            if (outil.Length == 0)
                outil.Length = outil.TotalLen;
        } else if (nom == QLatin1String("topRadius"))
            outil.ShankDiam = 2 * v;
        else if (!nom.isEmpty() && nom != QLatin1String("/") && !(i == 0 && nom == QLatin1String("StraightShank")))
            ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture StraightShank CTX ") + nom);
    }
}

void Lire_Queue_Conique(const QString& ligne, Cutter& outil)
{
    const QStringList t = jetons(ligne);
    // Gathered first and used together after the loop, because the profile needs all five. One
    // that is absent stays 0, and an absent conicAngle then ends in the division error of
    // Profil_Queue_Conique.
    float r = 0, a = 0, L = 0, R = 0, h = 0;
    for (int i = 0; i < t.size(); ++i) {
        const QString nom = nomJeton(t[i]);
        const float v = Valeur_Attribut(t[i]);
        if (nom == QLatin1String("bottomRadius"))
            r = v;
        else if (nom == QLatin1String("conicAngle"))
            a = v;
        else if (nom == QLatin1String("length"))
            L = v;
        else if (nom == QLatin1String("topRadius")) {
            R = v;
            outil.ShankDiam = 2 * v;
        } else if (nom == QLatin1String("topLength"))
            h = v;
        else if (!nom.isEmpty() && nom != QLatin1String("/") && !(i == 0 && nom == QLatin1String("TaperedShank")))
            ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture TaperedShank CTX ") + nom);
    }
    Profil_Queue_Conique(outil, r, a, L, R, h);
}

void Profil_Queue_Conique(Cutter& outil, float r, float a, float L, float R, float t)
{
    const double tangente = std::tan(a * Fonction::DegToRad);
    // Tested before the first assignment, so this function changes nothing in the record when it
    // raises the error. In Lecture_CTX the error ends the read with -1.
    if (tangente == 0 || !std::isfinite(tangente))
        vb::Raise(vb::DivisionByZero);
    outil.Diameter = 2 * r;
    outil.ShankDiam = 2 * R;
    // Here Length is overwritten even when already set, unlike in Lire_Queue_Droite.
    outil.Length = L + outil.CutEdgeLen;
    outil.TotalLen = outil.Length;
    outil.TaperedShank = 1;
    // Outline from the axis at the bottom to the axis at the top, as {x, y}. With r = 5, a = 45, L
    // = 50, R = 10 and t = 20 the cone rises (10 - 5) / tan 45 = 5, giving (0,0) (5,0) (5,25)
    // (10,30) (10,50) (0,50).
    const float hauteurs[6][2] = {{0, 0},
                                  {r, 0},
                                  {r, float(L - (R - r) / tangente - t)},
                                  {R, L - t},
                                  {R, L},
                                  {0, L}};
    outil.Profil.clear();
    for (const auto& h : hauteurs) {
        ProfilPoint p;
        p.X = h[0];
        p.Y = h[1];
        p.Kind = QStringLiteral("C");
        outil.Profil.append(p);
    }
    outil.NbProfil = outil.Profil.count();
}

ProfilPoint Lire_Debut_Profil(const QString& attributs, float facteur)
{
    if (!attributs.contains(QLatin1String("p=")))
        return ProfilPoint{0, 0, QStringLiteral("C"), {}, {}};
    // The kind is always "C" here, which is why Decouper_Courbe starts at the second point when it
    // looks for cutting or "NC" points.
    return point(attributs, attributs.indexOf(QLatin1Char('=')), facteur, QStringLiteral("C"));
}

ProfilPoint Lire_Point_Profil(const QString& attributs, float facteur)
{
    const qsizetype i = attributs.indexOf(QLatin1String("p="));
    if (i < 0)
        return {};
    return point(attributs, i + 2, facteur,
                 attributs.contains(QLatin1String("cutting")) ? QStringLiteral("C") : QStringLiteral("NC"));
}

ProfilPoint Lire_Centre_Arc(const QString& attributs, float facteur)
{
    const qsizetype i = attributs.indexOf(QLatin1String("c="));
    if (i < 0)
        return {};
    return point(attributs, i + 2, facteur, QStringLiteral("M"), QStringLiteral("c"));
}

void Decouper_Courbe(Cutter& outil, int versionWnc)
{
    // A reference, so the curve is changed in place. Indexes run from 1 to n.
    VBArray<ProfilPoint>& c = outil.ProfilFF;
    const int n = c.count();
    if (n == 0)
        return;
    if (versionWnc < 3) {
        // The start point is always "C"; the curve's own points tell.
        bool coupant = false;
        for (int i = 2; i <= n; ++i)
            coupant = coupant || c[i].Kind == QLatin1String("C");
        // No cutting point at all: the curve is the body. It is moved to Profil, lowered so that
        // it starts at 0, and ProfilFF is emptied. A curve from y = 20 to y = 70 becomes one from
        // 0 to 50.
        if (!coupant) {
            const float y1 = c[1].Y;
            outil.Profil.clear();
            for (const ProfilPoint& p : c) {
                ProfilPoint q = p;
                q.Y -= y1;
                if (q.Kind == QLatin1String("NC"))
                    q.Kind = QStringLiteral("C");
                outil.Profil.append(q);
            }
            outil.NbProfil = outil.Profil.count();
            c.clear();
            outil.NbProfilFF = 0;
        } else {
            // With at least one cutting point the curve stays in ProfilFF, raised by the corner
            // radius, and Profil is not touched.
            for (ProfilPoint& p : c)
                p.Y += outil.CornerRad;
        }
        return;
    }

    // From 2016 on one curve holds the cutting part, then the body from its
    // first "NC" point. A curve without one is all cutting part.
    int h = 0;
    // h is the index of the point just before the first "NC" one, which both parts share. For
    // kinds C, C, C, NC the loop stops at i = 4 with h = 3; h stays 0 when there is no "NC" point.
    for (int i = 2; i <= n && h == 0; ++i)
        if (c[i].Kind == QLatin1String("NC"))
            h = i - 1;
    if (h == 0)
        return;
    const float y1 = c[1].Y;
    // Height of the cutting part above the start of the curve. It can only lengthen CutEdgeLen
    // here: a start at 0 and a split at 20 give 20, which replaces 15 but not 25.
    const float d = h == 1 ? -y1 : c[h].Y - y1;
    if (d > outil.CutEdgeLen)
        outil.CutEdgeLen = d;
    float s;
    // A curve that starts below 0 is raised to start at 0, and CutEdgeLen then takes d even if it
    // was longer. From -5 with the split at 15, d = 20 and the split point also lands at 20, so s
    // = d brings the body down to 0.
    if (y1 < 0) {
        outil.CutEdgeLen = d;
        for (ProfilPoint& p : c)
            p.Y -= y1;
        s = d;
    } else {
        s = h == 1 ? 0 : c[h].Y;
    }
    outil.Profil.clear();
    // The body gets its own start on the axis. The loop then begins at h, not h + 1, so that the
    // split point, lowered by s, is its first outer point.
    outil.Profil.append(ProfilPoint{0, 0, QStringLiteral("C"), {}, {}});
    for (int i = h; i <= n; ++i) {
        ProfilPoint q = c[i];
        q.Y -= s;
        // Arc centres must stay marked, or they would be taken for points of the outline; all
        // other kinds become "C" in the body.
        q.Kind = q.Kind == QLatin1String("M") || q.Kind == QLatin1String("MC") ? QStringLiteral("M")
                                                                               : QStringLiteral("C");
        outil.Profil.append(q);
    }
    outil.NbProfil = outil.Profil.count();
    // Read before the resize below, which drops the last point. If the curve was raised, this is
    // the raised height.
    if (c[n].Y > outil.TotalLen)
        outil.TotalLen = c[n].Y;
    // Copied before the resize, then put on the axis at the height of the split to close the
    // cutting profile. With h = 3 and a split at (5, 20) the profile ends with (0, 20) and holds 4
    // points.
    ProfilPoint fermeture = c[h];
    fermeture.X = 0;
    c.resize(h);
    c.append(fermeture);
    outil.NbProfilFF = c.count();
}

int Lecture_CTX(const QString& chemin, Cutter& outil)
{
    // Comes before the path is tested, so it runs even when there is no cutter file to read.
    Lecture_Import_WNC(Chemin_Import_WNC());
    if (chemin.isEmpty())
        return 1;
    QByteArray octets;
    if (!textlines::readFile(chemin, octets))
        return 1;

    textlines::LineReader lignes = LECTURE_XML::Lecteur_Une_Balise_Par_Ligne(octets);
    auto ligneSuivante = [&lignes](QString& ligne) { return Ligne_UTF8_Suivante(lignes, ligne); };

    QString ligne;
    if (ligneSuivante(ligne)) {
        // Drops whatever stands before the first "<", since the declaration is compared as a whole
        // line.
        const qsizetype debut = ligne.indexOf(QLatin1Char('<'));
        if (debut > 0)
            ligne = ligne.mid(debut);
    }
    if (ligne != Declaration1 && ligne != Declaration2) {
        ModuleGeneral::Message_Statut(QStringLiteral("Format CTX non reconnu !"));
        CompteRendu::Noter_Cause(Ressource::MyLoadResString(21612).arg(Declaration1));
        return -1;
    }

    Etat etat = Etat::AvantCutters;
    // "</HolderInfo>" closes every cutter file: one that stops before it
    // stops inside its cutter.
    bool ferme = false;
    // Lives outside the loop because the nose length read on a shape line is needed again at its
    // closing tag and in completer.
    float nez = 0;
    // Declared before the object that installs it, so it is destroyed after it, and outside the
    // try, so that the catch block can still conclude it.
    ModuleGeneral::NombresLecture nombres(chemin);
    const NombresWorkNC rapportNombres(nombres, lignes);
    try {
        bool racine = ligneSuivante(ligne);
        // Passes over one comment or DOCTYPE line between the declaration and the root element.
        if (racine && ligne.startsWith(QLatin1String("<!")))
            racine = ligneSuivante(ligne);
        if (!racine)
            throw vb::RuntimeError(62, QStringLiteral("Input past end of file"));
        // The first quoted value of the root line is taken as the version, whatever its attribute
        // is called. An unknown version is logged and the read goes on.
        const qsizetype q1 = ligne.indexOf(QLatin1Char('"'));
        const qsizetype q2 = q1 < 0 ? -1 : ligne.indexOf(QLatin1Char('"'), q1 + 1);
        const QString version = q2 < 0 ? QString() : ligne.mid(q1 + 1, q2 - q1 - 1);
        static const QStringList versions{QStringLiteral("1.0.0"), QStringLiteral("1.1.0"), QStringLiteral("1.2.0"),
                                          QStringLiteral("1.3.0")};
        if (!versions.contains(version))
            ModuleGeneral::Message_Statut(QStringLiteral("Version CTX non reconnu (1.0.0/1.1.0/1.2.0/1.3.0) :") +
                                          version);

        while (ligneSuivante(ligne)) {
            if (ligne.isEmpty() || (ligne.size() > 1 && ligne[1] == QLatin1Char('!')))
                continue;
            // Checked ahead of the state, so the closing tag counts wherever the machine stands.
            if (ligne.startsWith(QLatin1String("</HolderInfo")))
                ferme = true;
            QString attributs;
            // Also the state after "</Cutter>", where only the closing tags or a new <Cutters> are
            // expected; anything else is logged and skipped.
            if (etat == Etat::AvantCutters) {
                QString texte;
                const QString balise = LECTURE_XML::Lire_Balise_Valeur(ligne, texte);
                if (balise == QLatin1String("Cutters"))
                    etat = Etat::DansCutters;
                else if (balise != QLatin1String("/Cutters") && balise != QLatin1String("/HolderInfo"))
                    ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier CTX   Niveau -2 :") +
                                                  ligne);
                continue;
            }
            const QString balise = Commun_XML::Lire_Balise_Texte_Attributs(ligne, attributs);
            switch (etat) {
            case Etat::AvantCutters:
                break;
            case Etat::DansCutters:
                if (balise == QLatin1String("Cutter")) {
                    bool present = false;
                    const QString aretes = attribut(attributs, QStringLiteral("cuttingEdges"), &present);
                    // An absent count leaves the field alone. A blank one goes straight to
                    // vb::CInt and so by-passes the report.
                    if (present)
                        outil.EdgeNr = aretes.trimmed().isEmpty()
                                           ? vb::CInt(aretes)
                                           : Entier_WorkNC(aretes, QStringLiteral("cuttingEdges"));
                    const QString type = attribut(attributs, QStringLiteral("type"), &present);
                    if (present) {
                        outil.Type = Type_Outil_CTX(type);
                        outil.NumType = AA_Module_Conversion::Code_Type_Outil(outil.Type);
                    }
                    const QString id = attribut(attributs, QStringLiteral("id"), &present);
                    if (present)
                        outil.UID = id;
                    etat = Etat::DansCutter;
                } else if (balise == QLatin1String("ProfileCurve")) {
                    outil.ProfilFF.clear();
                    // A refused coordinate reads as 0, like a true 0, so the count before and
                    // after decides whether the point is taken.
                    const int avant = Nombres_Refuses_WorkNC();
                    const ProfilPoint debut = Lire_Debut_Profil(attributs, 1);
                    if (Nombres_Refuses_WorkNC() == avant)
                        outil.ProfilFF.append(debut);
                    outil.NbProfilFF = outil.ProfilFF.count();
                    etat = Etat::DansCourbe;
                } else if (balise == QLatin1String("Attributes")) {
                    etat = Etat::DansAttributs;
                } else if (balise == QLatin1String("/Cutter")) {
                    etat = Etat::AvantCutters;
                } else {
                    ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier CTX  Niveau -1 :") +
                                                  balise);
                }
                break;
            case Etat::DansCutter:
                // Known tags that carry nothing to keep at this level; the empty branch spares
                // them the "unknown" message.
                if (balise == QLatin1String("File") || balise == QLatin1String("Attributes") ||
                    balise == QLatin1String("/Attributes") || balise == QLatin1String("Connection/")) {
                } else if (balise == QLatin1String("Attribute")) {
                    lireAttribut(ligne, attributs, outil, true);
                } else if (balise == QLatin1String("CutterShape")) {
                    etat = Etat::DansForme;
                } else if (balise == QLatin1String("/CutterShape")) {
                    etat = Etat::DansCutters;
                } else {
                    ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier CTX :") + balise);
                }
                break;
            case Etat::DansForme:
                if (formeLue(balise)) {
                    // These shapes write into the shared `nez`, which completer uses for the point
                    // angle. The others get a throwaway, so the cutterLength of a ball cutter
                    // cannot pass for a nose length later.
                    if (nezDuFichier(balise)) {
                        Lire_Forme_Outil(ligne, outil, nez);
                        if (balise == QLatin1String("ConicBallCutter"))
                            outil.CutEdgeLen = nez;
                    } else {
                        float frais = 0;
                        Lire_Forme_Outil(ligne, outil, frais);
                    }
                } else if (balise == QLatin1String("TaperedShank")) {
                    // Shank elements are nested in the shape, so the state stays DansForme and the
                    // cutting length from the shape's opening line is already in the record.
                    Lire_Queue_Conique(ligne, outil);
                } else if (balise == QLatin1String("StraightShank")) {
                    Lire_Queue_Droite(ligne, outil);
                } else if (balise.startsWith(QLatin1Char('/')) && formeLue(balise.mid(1))) {
                    const QString f = balise.mid(1);
                    // Same formula as case 7 of completer, which works it out again at the end of
                    // the file, once Diameter may have been filled from the shank.
                    if ((f == QLatin1String("TslotCutter") || f == QLatin1String("Drill") ||
                         f == QLatin1String("Reamer") || f == QLatin1String("SpottingDrill")) &&
                        outil.NumType == 7 && outil.Diameter > 0)
                        outil.PointAng = float(180 - 2 * degres(std::atan(nez / (outil.Diameter / 2.0))));
                    etat = Etat::DansCutter;
                } else {
                    ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier pour OUTIL CTX :") +
                                                  balise);
                }
                break;
            case Etat::DansCourbe: {
                // A segment with a coordinate left out is left out whole.
                const int avant = Nombres_Refuses_WorkNC();
                if (balise == QLatin1String("LineTo")) {
                    const ProfilPoint p = Lire_Point_Profil(attributs, 1);
                    if (Nombres_Refuses_WorkNC() == avant)
                        outil.ProfilFF.append(p);
                } else if (balise == QLatin1String("ArcTo")) {
                    // Both points are read before the test, so one bad coordinate drops centre and
                    // end together and never leaves a centre without its end. The centre goes in
                    // first.
                    const ProfilPoint centre = Lire_Centre_Arc(attributs, 1);
                    const ProfilPoint p = Lire_Point_Profil(attributs, 1);
                    if (Nombres_Refuses_WorkNC() == avant) {
                        outil.ProfilFF.append(centre);
                        outil.ProfilFF.append(p);
                    }
                } else if (balise == QLatin1String("/ProfileCurve")) {
                    outil.NbProfilFF = outil.ProfilFF.count();
                    Decouper_Courbe(outil, settings().Version_WNC);
                    etat = Etat::DansCutters;
                } else {
                    ModuleGeneral::Message_Statut(
                        QStringLiteral("Mot clé inconnu lecture fichier pour ProfileCurve CTX :") + balise);
                }
                // Set again after each line, so the count matches the array even after
                // Decouper_Courbe has emptied or shortened it.
                outil.NbProfilFF = outil.ProfilFF.count();
                break;
            }
            case Etat::DansAttributs:
                if (balise == QLatin1String("Attribute"))
                    lireAttribut(ligne, attributs, outil, true);
                else if (balise == QLatin1String("/Attributes"))
                    etat = Etat::DansCutters;
                else
                    ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier pour ATTRIBUTE CTX :") +
                                                  balise);
                break;
            }
        }
        if (!ferme) {
            // Cut short: the cutter it describes is not whole, and is not taken.
            nombres.conclure(false);
            CompteRendu::Couper(chemin, std::max(1, lignes.lineNumber()));
            return -1;
        }
        // Runs only on a file read to its closing tag: it needs the shape and the shank together,
        // and case 3 moves Diameter, so it must run just once.
        completer(outil, nez);
    } catch (const vb::RuntimeError& e) {
        // Concluded as a failed read, as for a file cut short; the line number in the messages is
        // where the reader stood when the error was raised.
        nombres.conclure(false);
        ModuleGeneral::Message_Statut(QStringLiteral("Erreur lecture fichier CTX ") + chemin +
                                      QStringLiteral(" ligne ") + QString::number(lignes.lineNumber()) +
                                      QStringLiteral(" : ") + e.description());
        CompteRendu::Noter_Cause(
            Ressource::MyLoadResString(21613).arg(QString::number(lignes.lineNumber()), e.description()));
        return -1;
    }
    // Reached only after a full read. Refused numbers do not change the result, which is still 1.
    Conclure_Nombres(nombres);
    return 1;
}

} // namespace LECTURE_WORKNC
