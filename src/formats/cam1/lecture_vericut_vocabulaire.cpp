/*
 * Turns the kind and unit words of VERICUT tool files into the library's own names, and deduces a
 * cutter's type from its dimensions. The word functions look the text up by exact, case-sensitive
 * comparison in constant tables; an unknown word is logged and answered with a default, so the
 * caller gets a usable name either way. The two Type_Depuis functions work on a Cutter in place:
 * one reads its APT values, the other the points of its free-form profile. Both need those fields
 * filled beforehand, and both leave the type as it was when no shape is recognised.
 */
#include "formats/cam1/lecture_vericut_vocabulaire.h"

#include "core/fonction_geometrie.h"
#include "core/modulegeneral.h"
#include "model/aa_module_conversion_vocabulary.h"

#include <cmath>
#include <string_view>

namespace LECTURE_VERICUT {

namespace {

// One table row: the word as VERICUT writes it and the name answered for it. Several words may
// share a name.
struct Mot {
    const char* vericut;
    const char* nom;
};

// The cutter kinds VERICUT writes, with the tool type each one is.
constexpr Mot TypesOutil[] = {
    {"BALL END", "SPHERECUTTER"},
    {"BULL NOSE", "ENDCUTTER"},
    {"FLAT END", "ENDCUTTER"},
    {"CONECUTTER", "CONECUTTER"},
    {"TAPERED BULL NOSE", "CONECUTTER"},
    {"THREADCUTTER", "THREADCUTTER"},
    {"CENTERCUTTER", "CENTERCUTTER"},
    {"CenterDrill", "CENTERCUTTER"},
    {"SPOTCUTTER", "SPOTCUTTER"},
    {"DRILL", "TWISTCUTTER"},
    {"BURRCUTTER", "BURRCUTTER"},
    {"TAPCUTTER", "TAPCUTTER"},
    {"REAMERCUTTER", "REAMERCUTTER"},
    {"Reamer", "REAMERCUTTER"},
    {"BORINGCUTTER", "BORINGCUTTER"},
    {"SPECIALCUTTER", "SPECIALCUTTER"},
    {"STEPCUTTER", "STEPCUTTER"},
    {"SIDECUTTER", "SIDECUTTER"},
    {"Poly", "3DCUTTER"},
    {"TOUCHPROBE", "TOUCHPROBE"},
    {"Standard", "TOUCHPROBE"},
    {"DRILLMILL", "7PARAMETERCUTTER"},
    {"APT 7", "7PARAMETERCUTTER"},
    {"APT 10", "10PARAMETERCUTTER"},
    {"HIGHSPEEDCUTTER", "10PARAMETERCUTTER"},
    {"FREEFORMCUTTER", "FREEFORMCUTTER"},
    {"COUNTERBORECUTTER", "FREEFORMCUTTER"},
    {"GROOVE INSERT S1", "GROOVING"},
    {"GROOVE INSERT C1", "GROOVING"},
    {"THREAD INSERT A60", "THREADING"},
};

// The holder kinds; an empty kind is a plain holder too.
constexpr Mot TypesHolder[] = {
    {"Poly", "3DCOMP"},
    {"STL", "3DCOMP"},
    {"Standard", "BASICHOLDER"},
    {"SOR", "BASICHOLDER"},
    {"", "BASICHOLDER"},
};

// The insert kinds that are not "GENERAL INSERT" followed by a shape letter.
constexpr Mot TypesInsert[] = {
    {"GENERAL INSERT CD", "C"},
    {"GENERAL INSERT CP", "C"},
    {"THREAD INSERT A60", ""},
    {"GROOVE INSERT S1", ""},
    {"GROOVE INSERT C1", ""},
};

constexpr char PrefixeGeneral[] = "GENERAL INSERT ";
// The ISO shape letters a general insert may carry.
constexpr char LettresGeneral[] = "HOPSTCDEMVWLABKR";

// The letter of "GENERAL INSERT x" (x one of the shape letters); empty for
// any other text.
QString lettreGenerale(const QString& texte)
{
    const QLatin1String prefixe(PrefixeGeneral);
    // The size must be exactly one character more than the prefix, so "GENERAL INSERT CD" fails
    // here and is left to the TypesInsert table.
    if (texte.size() != prefixe.size() + 1 || !texte.startsWith(prefixe))
        return QString();
    const QChar c = texte.back();
    // The string_view ends before the terminating zero; looping over the array itself would also
    // accept a null character as a shape letter.
    for (const char l : std::string_view(LettresGeneral))
        if (c == QLatin1Char(l))
            return QString(c);
    return QString();
}

// Every general insert, whatever its shape, is an ISO turning tool.
bool insertGeneral(const QString& texte)
{
    return !lettreGenerale(texte).isEmpty() || texte == QLatin1String("GENERAL INSERT CD")
        || texte == QLatin1String("GENERAL INSERT CP");
}

// Returns the first row whose word equals the text, or nullptr. The pointer lets callers tell a
// known word with an empty name from an unknown one.
template <size_t N>
const Mot* chercher(const Mot (&table)[N], const QString& texte)
{
    for (const Mot& m : table)
        if (texte == QLatin1String(m.vericut))
            return &m;
    return nullptr;
}

// The messages hold accented letters, hence the decoding from UTF-8.
void journal(const char* message, const QString& texte)
{
    ModuleGeneral::Message_Statut(QString::fromUtf8(message) + texte);
}

// Type and NumType must change together, so the type is set through here: the code is derived from
// the name just stored.
void typer(Cutter& outil, const char* nom)
{
    outil.Type = QLatin1String(nom);
    outil.NumType = AA_Module_Conversion::Code_Type_Outil(outil.Type);
}

// |a - b| < 0.01: the tolerance of dimensions read from a VERICUT file.
bool proche(float a, float b) { return std::fabs(a - b) < 0.01f; }

// A tip angle of 0 and one of 180 both count as no point. The comparison is exact, so 179.99 is a
// pointed tip.
bool droitOuPlat(float a) { return a == 0.0f || a == 180.0f; }

// The direction in degrees, 0 to 360, of the vector (x, y); 0 for a null one.
float angle(float x, float y) { return Fonction::Angle_Vecteur_2D_Rayon(x, y, std::sqrt(x * x + y * y)); }
float angle(const ProfilPoint& de, const ProfilPoint& a) { return angle(a.X - de.X, a.Y - de.Y); }

} // namespace

QString Unite_Vericut(const QString& texte)
{
    if (texte == QLatin1String("Millimeter") || texte == QLatin1String("MILLIMETER"))
        return QStringLiteral("MM");
    if (texte == QLatin1String("Inch") || texte == QLatin1String("INCH"))
        return QStringLiteral("IN");
    journal("Erreur unité Vericut inconnue =", texte);
    return QStringLiteral("MM");
}

QString Type_Outil_Vericut(const QString& texte)
{
    if (const Mot* m = chercher(TypesOutil, texte))
        return QLatin1String(m->nom);
    // Tested after the table, which has no general inserts; without it they would be logged as
    // unknown.
    if (insertGeneral(texte))
        return QStringLiteral("ISOTURNING");
    journal("Type outil Vericut inconnue ", texte);
    return QStringLiteral("FREEFORMCUTTER");
}

QString Type_Holder_Vericut(const QString& texte)
{
    if (const Mot* m = chercher(TypesHolder, texte))
        return QLatin1String(m->nom);
    journal("Type Holder Vericut inconnue ", texte);
    return QStringLiteral("BASICHOLDER");
}

QString Type_Insert_Vericut(const QString& texte)
{
    const QString lettre = lettreGenerale(texte);
    // THREAD and GROOVE inserts have an empty name in the table: they return an empty shape
    // without a log entry, whereas an unknown word gives "R".
    if (!lettre.isEmpty())
        return lettre;
    if (const Mot* m = chercher(TypesInsert, texte))
        return QLatin1String(m->nom);
    journal("Erreur type insert Vericut inconnue =", texte);
    return QStringLiteral("R");
}

// Tests run from the most specific shape to the most general, each one returning. PointAng and
// APT_B must already hold full angles, not half angles.
void Type_Depuis_APT(Cutter& outil)
{
    const float D = outil.Diameter;
    const float R = outil.CornerRad;
    const float E = outil.APT_E;
    const float F = outil.APT_F;
    const float A = outil.PointAng; // full point angle A'
    const float B = outil.APT_B;    // full cone angle B'

    // This combination keeps the type the cutter came with; further down, its zero corner radius
    // would make it an ENDCUTTER.
    if (B == -180.0f && droitOuPlat(A) && R == 0.0f)
        return;
    // Must precede the R == 0 test, which would take a sharp cone for an end mill. PointAng then
    // carries the cone angle: A = 0, R = 0, B = 30 gives a CONECUTTER with PointAng 30.
    if (B > 0.0f && droitOuPlat(A) && (R == 0.0f || (F == R && std::fabs(R) > 0.5f))) {
        typer(outil, "CONECUTTER");
        outil.PointAng = B;
        return;
    }
    if (R == 0.0f) {
        typer(outil, droitOuPlat(A) ? "ENDCUTTER" : "SPOTCUTTER");
        return;
    }
    if (!droitOuPlat(A))
        return;
    const float ecart = D / 2.0f - R; // the flat of the end, radius-wise
    // With D = 10, R = 5, E = 0, F = 5 the flat is 0 and the cutter is a ball. With D = 10, R = 1,
    // E = 4, F = 1 the flat is 4, equal to E, so it is an end mill with a corner radius.
    if (proche(ecart, 0.0f) && proche(E, 0.0f) && proche(R, F))
        typer(outil, "SPHERECUTTER");
    else if (proche(E, ecart) && proche(F, R))
        typer(outil, "ENDCUTTER");
}

// Points count from 1, X being the radius and Y the height, so diameters are twice an X. The
// number of points selects the shape to try.
void Type_Depuis_Profil(Cutter& outil)
{
    const int n = outil.NbProfilFF;
    // A count beyond the points held reads empty points, never past the array.
    auto P = [&outil](int i) -> const ProfilPoint& { return outil.ProfilFF.get(i); };

    if (n == 6 && P(1).X == 0.0f && P(1).Y == 0.0f && P(6).X == 0.0f && proche(P(3).X, P(2).X)
        && proche(P(5).X, P(4).X)) {
        // Pilot point, pilot, chamfer, body, top: a centre drill.
        const float e = angle(P(2).X, P(2).Y);
        const float l = angle(P(3), P(4));
        if (e > 0.0f && l > 0.0f) {
            typer(outil, "CENTERCUTTER");
            // The slope is measured from the horizontal, the point angle across the whole tip: a
            // 30 degree slope gives (90 - 30) * 2 = 120.
            outil.PointAng = (90.0f - e) * 2.0f;
            outil.ChamferAng = (90.0f - l) * 2.0f;
            outil.DrillDiam = 2.0f * P(2).X;
            outil.DrillLen = P(3).Y;
            outil.Diameter = 2.0f * P(5).X;
            return;
        }
    }
    if (n == 4) {
        if (proche(P(2).X, P(3).X)) {
            // Provisional: a flat first segment has angle 0 and stays an end mill, while a rising
            // one is retyped as a drill just below.
            typer(outil, "ENDCUTTER");
            outil.Diameter = 2.0f * P(3).X;
            const float b = angle(P(1), P(2));
            if (b > 0.0f && b < 90.0f) {
                typer(outil, "TWISTCUTTER");
                outil.PointAng = (90.0f - b) * 2.0f;
            }
        } else {
            // The flank runs from point 2 to point 3: (2, 0) to (5, 3) rises at 45 degrees, giving
            // PointDiam 4, Diameter 10 and PointAng 90.
            const float b = angle(P(2), P(3));
            if (b > 0.0f && b < 90.0f) {
                typer(outil, "CONECUTTER");
                outil.Diameter = 2.0f * P(3).X;
                outil.PointDiam = 2.0f * P(2).X;
                outil.PointAng = (90.0f - b) * 2.0f;
            }
        }
        return;
    }
    if (n == 5 && proche(P(3).X, P(4).X)) {
        const float b = angle(P(1), P(2));
        typer(outil, "TWISTCUTTER");
        outil.Diameter = 2.0f * P(4).X;
        outil.PointAng = (90.0f - b) * 2.0f;
        if (b == 180.0f) {
            typer(outil, "ENDCUTTER");
            outil.CutEdgeLen = P(3).Y;
            outil.ShankDiam = outil.Diameter;
        }
        return;
    }
    // The profile starts above zero and comes down to zero at its third point, so the end is
    // hollow: (0, 2), (4, 2), (4, 0) gives CoreDiam 8 and CoreDepth 2. The type is not touched.
    if (n >= 6 && P(1).Y > 0.0f && P(3).Y == 0.0f) {
        outil.CoreDiam = 2.0f * P(3).X;
        outil.CoreDepth = P(1).Y;
    }
}

} // namespace LECTURE_VERICUT
