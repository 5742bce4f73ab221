/*
 * Describes which cutter dimensions belong to each tool code and turns their values into display
 * text. A constant table holds one row per code, and its entries point at field descriptors that
 * wrap pointers to members of Cutter, Point3D or StepDescr. Callers get a row by code, or ask for
 * the step entries of a given cutter, then pass an entry with the cutter to get its text. That
 * last stage reads the value through whichever member pointer is set and formats it by the entry's
 * format and the cutter's unit. Apart from the table, built once on first use, nothing is kept
 * between calls.
 */
#include "ui/panels/parametres_outil.h"

#include "core/vb.h"

namespace ParametresOutil {

namespace {

// Fields of the table.
const Champ CornerRad{"CornerRad", &Cutter::CornerRad};
const Champ CoreDiam{"CoreDiam", &Cutter::CoreDiam};
const Champ CoreDepth{"CoreDepth", &Cutter::CoreDepth};
const Champ PointDiam{"PointDiam", &Cutter::PointDiam};
const Champ PointAng{"PointAng", &Cutter::PointAng};
const Champ APT_R2{"APT_R2", &Cutter::APT_R2};
const Champ ChamferLen{"ChamferLen", &Cutter::ChamferLen};
const Champ Pitch{"Pitch", &Cutter::Pitch};
// An integer member goes in the second pointer slot. The slot decides how the value is read, so a
// field placed in the wrong one would not match its member type.
const Champ PitchNr{"PitchNr", nullptr, &Cutter::PitchNr};
const Champ DrillDiam{"DrillDiam", &Cutter::DrillDiam};
const Champ DrillLen{"DrillLen", &Cutter::DrillLen};
const Champ ChamferAng{"ChamferAng", &Cutter::ChamferAng};
// The text slot: this value is returned unformatted, which is why its table entry uses F::T.
const Champ ReamerTol{"ReamerTol", nullptr, nullptr, &Cutter::ReamerTol};
const Champ DiamL{"DiamL", &Cutter::DiamL};
const Champ DiamH{"DiamH", &Cutter::DiamH};
const Champ MandrelLen{"MandrelLen", &Cutter::MandrelLen};
const Champ PointLen{"PointLen", &Cutter::PointLen};
const Champ ExcentDiam{"ExcentDiam", &Cutter::ExcentDiam};
const Champ UpperRad{"UpperRad", &Cutter::UpperRad};
const Champ APT_B{"APT_B", &Cutter::APT_B};
const Champ APT_F{"APT_F", &Cutter::APT_F};
const Champ APT_E{"APT_E", &Cutter::APT_E};
const Champ APT_E2{"APT_E2", &Cutter::APT_E2};
const Champ APT_F2{"APT_F2", &Cutter::APT_F2};
const Champ MandrelDiam{"MandrelDiam", &Cutter::MandrelDiam};
// These three reach inside the cutter's UsageBarrelAngle, so the pointer is to a Point3D member
// and the reader applies it to that sub-object, not to the cutter.
const Champ BarrelZ{"UsageBarrelAngle.Z", nullptr, nullptr, nullptr, &Point3D::Z};
const Champ BarrelY{"UsageBarrelAngle.Y", nullptr, nullptr, nullptr, &Point3D::Y};
const Champ BarrelX{"UsageBarrelAngle.X", nullptr, nullptr, nullptr, &Point3D::X};
const Champ LargeDiam{"LargeDiam", &Cutter::LargeDiam};
// These two belong to the cutter itself and are used when StepNR is zero or less. The Etage fields
// below read one numbered step instead.
const Champ StepLenSimple{"StepLen", &Cutter::StepLen};
const Champ StepAngSimple{"StepAng", &Cutter::StepAng};
// A pointer to a StepDescr member says nothing about which step is meant, so these fields need a
// step number when they are read.
const Champ EtageDiam{"StepDescr.StepDiam", nullptr, nullptr, nullptr, nullptr, &StepDescr::StepDiam};
const Champ EtageLen{"StepDescr.StepLen", nullptr, nullptr, nullptr, nullptr, &StepDescr::StepLen};
const Champ EtageAng{"StepDescr.StepAng", nullptr, nullptr, nullptr, nullptr, &StepDescr::StepAng};
const Champ EtageRad{"StepDescr.StepRad", nullptr, nullptr, nullptr, nullptr, &StepDescr::StepRad};

using F = Format;

// Shared by codes 17 and 18, so a change here alters both tools. The entries hold addresses of the
// namespace-level constants above, which live as long as the program, so the returned copies stay
// usable.
std::vector<Parametre> septParametres()
{
    return {{1, 3367, 3368, &CornerRad, F::L},  {2, 3349, 3350, &PointAng, F::A},
            {3, 3351, 3352, &APT_B, F::A},      {4, 3353, 3354, &APT_F, F::L},
            {5, 3355, 3356, &APT_E, F::L},      {6, 3357, 3358, &PointDiam, F::L}};
}

std::vector<Parametre> dixParametres()
{
    // Works on its own copy, so the entries appended for code 18 do not reach code 17. Their
    // numbers 7 to 9 carry on from the six shared ones.
    auto p = septParametres();
    p.push_back({7, 3359, 3360, &APT_R2, F::L});
    p.push_back({8, 3361, 3362, &APT_E2, F::L});
    p.push_back({9, 3363, 3364, &APT_F2, F::L});
    return p;
}

// Rows must stay in code order without gaps, because lookup uses the code as the vector index. The
// first number of an entry is not its index in the list: code 28 goes from 5 to 7 and code 30 from
// 4 to 7. The same field may also be formatted differently by tool, as CornerRad is with L for
// code 2 and L3 for code 3.
std::vector<Disposition> construire()
{
    return {
        {0, "", 1400, Aucun, {}},
        {1, "SPHERECUTTER", 1400, Ebauche, {}},
        {2, "ENDCUTTER", 1700, Ebauche,
         {{1, 3365, 3366, &CornerRad, F::L}, {2, 3320, 3321, &CoreDiam, F::L}, {3, 3322, 3323, &CoreDepth, F::L}}},
        {3, "CONECUTTER", 2100, Ebauche,
         {{1, 3365, 3366, &CornerRad, F::L3}, {2, 3324, 3325, &PointDiam, F::L}, {3, 3326, 3327, &PointAng, F::A},
          {4, 3320, 3321, &CoreDiam, F::L}, {5, 3322, 3323, &CoreDepth, F::L}, {6, 3373, 3374, &APT_R2, F::L}}},
        {4, "THREADCUTTER", 2100, Filetage | PlongeeCachee,
         {{1, 3328, 3329, &ChamferLen, F::L}, {2, 3330, 3331, &Pitch, F::L}, {3, 3420, 3421, &PointAng, F::A},
          {4, 3422, 3423, &PitchNr, F::N}, {5, 3324, 3325, &PointDiam, F::L}}},
        {5, "CENTERCUTTER", 2100, Aucun,
         {{1, 3324, 3325, &DrillDiam, F::L}, {2, 3332, 3334, &DrillLen, F::L}, {3, 3326, 3327, &PointAng, F::A},
          {4, 3335, 3336, &ChamferAng, F::A}}},
        {6, "SPOTCUTTER", 1690, PlongeeCachee, {{1, 3326, 3327, &PointAng, F::A}}},
        {7, "TWISTCUTTER", 1700, PlongeeCachee, {{1, 3326, 3327, &PointAng, F::A}}},
        {8, "BURRCUTTER", 1700, PlongeeCachee,
         {{1, 3324, 3325, &PointDiam, F::L}, {2, 3326, 3327, &PointAng, F::A}}},
        {9, "TAPCUTTER", 2100, Filetage | PlongeeCachee,
         {{1, 3328, 3329, &ChamferLen, F::L}, {2, 3330, 3331, &Pitch, F::L}, {3, 3420, 3421, &PointAng, F::A},
          {4, 3324, 3325, &PointDiam, F::L}}},
        {10, "REAMERCUTTER", 1700, PlongeeCachee,
         {{1, 3345, 3346, &ChamferLen, F::L}, {2, 3347, 3348, &ReamerTol, F::T}}},
        {11, "BORINGCUTTER", 2300, PlongeeCachee,
         {{1, 3341, 3342, &DiamL, F::L}, {2, 3343, 3344, &DiamH, F::L}, {3, 3391, 3392, &MandrelLen, F::L},
          {4, 3393, 3394, &PointLen, F::L}, {5, 3395, 3396, &ExcentDiam, F::L}}},
        {12, "SPECIALCUTTER", 2300, Ebauche | Utilisation | PlongeeCachee, {}},
        {13, "STEPCUTTER", 2300, Etages, {}},
        {14, "SIDECUTTER", 2100, Pilote,
         {{1, 3365, 3366, &CornerRad, F::L}, {2, 3385, 3386, &UpperRad, F::L}, {3, 3387, 3388, &DrillDiam, F::L},
          {4, 3389, 3390, &DrillLen, F::L}, {5, 3320, 3321, &CoreDiam, F::L}, {6, 3322, 3323, &CoreDepth, F::L}}},
        {15, "3DCUTTER", 1400, Utilisation, {}},
        {16, "TOUCHPROBE", 1400, Aucun, {}},
        {17, "7PARAMETERCUTTER", 2100, Ebauche | Utilisation, septParametres()},
        {18, "10PARAMETERCUTTER", 2500, Ebauche | Utilisation, dixParametres()},
        {19, "FREEFORMCUTTER", 1400, Utilisation, {}},
        {20, "HIGHSPEEDCUTTER", 1800, Ebauche,
         {{1, 3369, 3368, &CornerRad, F::L}, {2, 3370, 3360, &APT_R2, F::L}, {3, 3324, 3325, &PointDiam, F::L}}},
        {21, "COUNTERBORECUTTER", 2100, Pilote,
         {{1, 3365, 3366, &CornerRad, F::L}, {2, 3387, 3388, &DrillDiam, F::L}, {3, 3389, 3390, &DrillLen, F::L},
          {4, 3324, 3325, &PointDiam, F::L3}, {5, 3335, 3336, &PointAng, F::A3}}},
        {22, "FACEMILL", 2400, Aucun,
         {{1, 3365, 3366, &CornerRad, F::L}, {2, 3371, 3372, &PointDiam, F::L3}, {3, 3326, 3327, &PointAng, F::A3},
          {4, 3373, 3374, &APT_R2, F::L3}, {5, 3320, 3321, &CoreDiam, F::L}, {6, 3322, 3323, &CoreDepth, F::L}}},
        {23, "FLATMILL", 2400, Ebauche,
         {{1, 3365, 3366, &CornerRad, F::L}, {2, 3320, 3321, &CoreDiam, F::L}, {3, 3322, 3323, &CoreDepth, F::L}}},
        {24, "INSERTDRILL", 2400, Aucun,
         {{1, 3326, 3327, &PointAng, F::A}, {2, 3324, 3325, &PointDiam, F::L}, {3, 3320, 3321, &CoreDiam, F::L},
          {4, 3322, 3323, &CoreDepth, F::L}, {5, 3341, 3342, &DiamL, F::L}, {6, 3343, 3344, &DiamH, F::L}}},
        {25, "GUNDRILL", 2400, Aucun, {{1, 3326, 3327, &PointAng, F::A}, {2, 3324, 3325, &PointDiam, F::L}}},
        {26, "CONICBULLNOSECUTTER", 2400, Ebauche,
         {{1, 3375, 3376, &CornerRad, F::L3}, {2, 3326, 3327, &PointAng, F::A}}},
        {27, "TSLOTCUTTER", 1800, PlongeeCachee,
         {{1, 3345, 3346, &ChamferLen, F::L}, {2, 3335, 3336, &ChamferAng, F::A}}},
        {28, "REVDRILLCUTTER", 2500, Utilisation,
         {{1, 3391, 3392, &MandrelLen, F::L}, {2, 3393, 3394, &PointLen, F::L}, {3, 3395, 3396, &ExcentDiam, F::L},
          {4, 3397, 3398, &PointAng, F::A}, {5, 3387, 3388, &MandrelDiam, F::L}, {7, 3341, 3342, &DiamL, F::L},
          {8, 3343, 3344, &DiamH, F::L}}},
        {29, "DOVETAILCUTTER", 1800, PlongeeCachee,
         {{1, 3335, 3336, &ChamferAng, F::A}, {2, 3375, 3376, &CornerRad, F::L}, {3, 3385, 3386, &UpperRad, F::L}}},
        {30, "BARRELCUTTER", 2500, Aucun,
         {{1, 3359, 3360, &APT_R2, F::L}, {2, 3363, 3364, &APT_F2, F::L}, {3, 3367, 3368, &CornerRad, F::L},
          {4, 3351, 3352, &APT_B, F::A}, {7, 19001, 19002, &BarrelZ, F::A4}, {8, 19003, 19004, &BarrelY, F::A4},
          {9, 19005, 19006, &BarrelX, F::A4}}},
        {31, "PLUNGECUTTER", 2400, Aucun, {{1, 3320, 3321, &CoreDiam, F::L}, {2, 3322, 3323, &CoreDepth, F::L}}},
        {32, "ISOTURNING", 1100, DentCachee, {}},
        {33, "GROOVING", 1100, DentCachee, {}},
        {34, "PARTING", 1100, DentCachee, {}},
        {35, "THREADING", 1100, DentCachee, {}},
        {36, "PROFILEINSERT", -1, Aucun, {}},
        {37, "LASERBEAM", 10, CadreCache, {}},
        {38, "LASERBEAM3D", 10, CadreCache, {}},
    };
}

} // namespace

const std::vector<Disposition>& table()
{
    // Built on the first call and constant afterwards, so references to its rows stay valid until
    // the program ends.
    static const std::vector<Disposition> t = construire();
    return t;
}

// Does not fail on an unknown code: with rows 0 to 38, both -1 and 39 give row 36. A caller that
// must tell an unknown code from a real 36 has to check the code itself.
const Disposition& disposition(int code)
{
    const auto& t = table();
    // The fallback is a literal index, so it has to follow if that row ever moves.
    if (code < 0 || code >= static_cast<int>(t.size())) return t[36];
    return t[static_cast<size_t>(code)];
}

// Supplies the entries for code 13, whose table row is empty because they depend on the cutter and
// the step. Step numbers start at 1. There is no upper limit here: a step beyond the existing ones
// still gets its entries, and their text comes out empty in texteParametre.
std::vector<Parametre> parametresEtages(const Cutter& c, int etage)
{
    // Without numbered steps the cutter's own fields are used and the step argument is ignored.
    if (c.StepNR <= 0)
        return {{1, 3337, 3338, &LargeDiam, F::L}, {2, 3339, 3340, &StepLenSimple, F::L},
                {3, 3326, 3327, &PointAng, F::A}, {4, 3335, 3336, &StepAngSimple, F::A}};
    if (etage <= 0) return {};
    std::vector<Parametre> p;
    // Only the first step adds the point diameter, as number 1. Later steps start at 2, so a given
    // dimension keeps the same number on every step: step 1 yields 1 to 5, step 2 yields 2 to 5.
    if (etage == 1) p.push_back({1, 3371, 3372, &PointDiam, F::L});
    p.push_back({2, 3377, 3378, &EtageDiam, F::L});
    p.push_back({3, 3379, 3380, &EtageLen, F::L});
    p.push_back({4, 3381, 3382, &EtageAng, F::A});
    p.push_back({5, 3383, 3384, &EtageRad, F::L});
    return p;
}

// Ignores case, so "IN" matches, but the whole text must be equal: "inch" or an empty unit counts
// as not inch.
bool estPouce(const QString& unite)
{
    return unite.toLower() == QLatin1String("in");
}

// Only the length formats L and L3 are converted, by dividing by 25.4; angles and counts look the
// same in either unit. A length of 12.7 gives 0.5 to three decimals in inches, or 12.70 under L
// otherwise.
QString formater(double valeur, bool reelSimple, Format f, bool pouce)
{
    // A Single shown unconverted keeps the run-time's Single rounding.
    auto fmt = [&](const char* motif) {
        return reelSimple ? vb::FormatSingle(static_cast<float>(valeur), QString::fromLatin1(motif))
                          : vb::Format(valeur, QString::fromLatin1(motif));
    };
    switch (f) {
    case Format::L:
        // The converted quotient is formatted as a double even when the source was a Single, so it
        // bypasses the lambda.
        return pouce ? vb::Format(valeur / 25.4, QStringLiteral("0.000")) : fmt("0.00");
    case Format::L3:
        // Same as L in inches; the extra decimal shows only when no conversion is made.
        return pouce ? vb::Format(valeur / 25.4, QStringLiteral("0.000")) : fmt("0.000");
    case Format::A: return fmt("0.00");
    case Format::A3: return fmt("0.000");
    case Format::A4: return fmt("0.0000");
    case Format::N: return fmt("0");
    // Text fields are returned by texteParametre before any formatting, so there is no number to
    // show here.
    case Format::T: return QString();
    }
    return QString();
}

// Tries the member pointers in turn and uses the one that is set. The entry's field pointer must
// not be null, since it is dereferenced at once. The step number matters only for step fields.
QString texteParametre(const Cutter& c, const Parametre& p, int etage)
{
    const Champ& ch = *p.champ;
    const bool pouce = estPouce(c.Unit);
    if (ch.texte) return c.*ch.texte;
    // The false flag marks a value that did not come from a Single and so needs no Single
    // rounding; barrel angles pass it too.
    if (ch.entier) return formater(c.*ch.entier, false, p.format, pouce);
    if (ch.reel) return formater(c.*ch.reel, true, p.format, pouce);
    if (ch.angleTonneau) return formater(c.UsageBarrelAngle.*ch.angleTonneau, false, p.format, pouce);
    if (ch.etage) {
        // Only a step that exists is read; any other shows nothing.
        if (!c.StepDescr.valid(etage)) return QString();
        return formater(c.StepDescr[etage].*ch.etage, true, p.format, pouce);
    }
    return QString();
}

// Maps a usage code to a list position from 0 to 17, with -1 for a code outside both ranges.
int positionUsage(int usage)
{
    if (usage >= 0 && usage <= 10) return usage;
    // Negative codes follow the eleven non-negative ones in reverse sign order: -1 becomes 11 and
    // -7 becomes 17, while -8 falls through to -1.
    if (usage <= -1 && usage >= -7) return 10 - usage;
    return -1;
}

} // namespace ParametresOutil
