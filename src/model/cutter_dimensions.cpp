/*
 * Gives, for a cutter's type, the ordered list of dimension fields that describe its shape, each
 * entry pairing an element name with a member pointer, a kind and a condition for writing it. The
 * lists are built on first use, never change afterwards and are handed out by reference. A lookup
 * by cutter yields either the list of its type or, when there is no known type, a list merged from
 * the types of the vocabulary. The caller then walks the list in order, tests each entry's
 * condition against the cutter and reads the number or text through the member pointer.
 */
#include "model/cutter_dimensions.h"

#include "model/aa_module_conversion_vocabulary.h"

#include <map>

namespace model {

namespace {

using K = DimKind;
using W = DimWhen;
using C = Cutter;
using namespace AA_Module_Conversion;

// Sets only the float pointer; the other two stay null, which is how value() and textValue() tell
// what an entry holds. The kind must be chosen with care, since ang() takes the same sort of
// member but its value is not divided by the unit factor.
DimElement len(const char* n, float C::*m, W w = W::Always)
{
    DimElement e{n, K::Length, w};
    e.single = m;
    return e;
}
DimElement ang(const char* n, float C::*m, W w = W::Always)
{
    DimElement e{n, K::Angle, w};
    e.single = m;
    return e;
}
DimElement num(const char* n, int C::*m, W w = W::Always)
{
    DimElement e{n, K::Integer, w};
    e.integer = m;
    return e;
}
// A text entry needs Always or NotEmpty as its condition: value() gives 0 for it, so with NotZero
// or AboveZero it would never be written.
DimElement txt(const char* n, QString C::*m, W w = W::Always)
{
    DimElement e{n, K::Text, w};
    e.text = m;
    return e;
}

// Keys are matched exactly against an upper-cased keyword. The order of the keys has no effect,
// but the order inside a list is the order of the elements in the file.
const std::map<QString, std::vector<DimElement>>& table()
{
    // The lambda runs once, on the first call, and the map is const from then on, so references to
    // its lists stay valid for the rest of the run.
    static const std::map<QString, std::vector<DimElement>> t = [] {
        const W nz = W::NotZero;
        const W gz = W::AboveZero;
        std::map<QString, std::vector<DimElement>> m;
        // A ball's radius is half its diameter; the one it was drawn or read
        // with is kept all the same, so that a save changes no pocket's R2
        // (after the plunge angle: a typeless cutter keeps its order).
        m[QStringLiteral("SPHERECUTTER")] = {ang("PlungeAng", &C::PlungeAng, nz), len("CornerRad", &C::CornerRad, nz)};
        // With CornerRad and CoreDiam both 0, CornerRad is still written as 0 while CoreDiam is
        // left out.
        m[QStringLiteral("ENDCUTTER")] = {len("CornerRad", &C::CornerRad), len("CoreDiam", &C::CoreDiam, nz),
                                          len("CoreDepth", &C::CoreDepth, nz), ang("PlungeAng", &C::PlungeAng, nz)};
        m[QStringLiteral("CONECUTTER")] = {ang("PointAng", &C::PointAng), len("PointDiam", &C::PointDiam),
                                           len("CornerRad", &C::CornerRad), len("CoreDiam", &C::CoreDiam, nz),
                                           len("CoreDepth", &C::CoreDepth, nz), ang("PlungeAng", &C::PlungeAng, nz)};
        // AboveZero also drops negative values: a PitchNr of -1 is left out here, where NotZero
        // would write it.
        m[QStringLiteral("THREADCUTTER")] = {txt("ThreadType", &C::ThreadType), len("Pitch", &C::Pitch),
                                             len("ChamferLen", &C::ChamferLen), len("PointDiam", &C::PointDiam, gz),
                                             ang("PointAng", &C::PointAng, gz), num("PitchNr", &C::PitchNr, gz)};
        m[QStringLiteral("CENTERCUTTER")] = {len("DrillDiam", &C::DrillDiam), len("DrillLen", &C::DrillLen),
                                             ang("PointAng", &C::PointAng), ang("ChamferAng", &C::ChamferAng)};
        m[QStringLiteral("SPOTCUTTER")] = {ang("PointAng", &C::PointAng)};
        m[QStringLiteral("TWISTCUTTER")] = {ang("PointAng", &C::PointAng)};
        m[QStringLiteral("BURRCUTTER")] = {len("PointDiam", &C::PointDiam), ang("PointAng", &C::PointAng)};
        m[QStringLiteral("TAPCUTTER")] = {txt("ThreadType", &C::ThreadType), len("Pitch", &C::Pitch),
                                          len("ChamferLen", &C::ChamferLen), ang("PointAng", &C::PointAng, gz),
                                          len("PointDiam", &C::PointDiam, gz)};
        m[QStringLiteral("REAMERCUTTER")] = {len("ChamferLen", &C::ChamferLen), txt("ReamerTol", &C::ReamerTol)};
        // Every entry is conditional, so a cutter of this type with all these fields at 0 writes
        // none of them.
        m[QStringLiteral("BORINGCUTTER")] = {
            len("DiamL", &C::DiamL, nz),         len("DiamH", &C::DiamH, nz),
            len("MandrelLen", &C::MandrelLen, nz), num("ExcentMode", &C::ExcentMode, nz),
            len("PointLen", &C::PointLen, nz),   len("ExcentDiam", &C::ExcentDiam, nz),
            len("ExcentWidth", &C::ExcentWidth, nz), len("ExcentOffs", &C::ExcentOffs, nz),
            len("ExcentDir", &C::ExcentDir, nz)};
        // Second list of the same type, for a cutter with steps. The suffix is in lower case, so
        // no upper-cased keyword can reach it by name; only the step count leads here. StepDescr
        // has no member pointer, and Always is enough because the list is chosen only when the
        // count is not 0.
        m[QStringLiteral("STEPCUTTER#steps")] = {len("PointDiam", &C::PointDiam), num("StepNR", &C::StepNR),
                                                 DimElement{"StepDescr", K::Steps, W::Always}};
        // List for a step count of 0. It shares no element with the one above, so a change of
        // StepNR from or to 0 swaps the whole set of elements.
        m[QStringLiteral("STEPCUTTER")] = {len("LargeDiam", &C::LargeDiam), len("StepLen", &C::StepLen),
                                           ang("StepAng", &C::StepAng), ang("PointAng", &C::PointAng)};
        m[QStringLiteral("SIDECUTTER")] = {
            len("CornerRad", &C::CornerRad),        len("UpperRad", &C::UpperRad, nz),
            len("CoreDiam", &C::CoreDiam, nz),      len("CoreDepth", &C::CoreDepth, nz),
            ang("PlungeAng", &C::PlungeAng, nz),    len("DrillDiam", &C::DrillDiam, nz),
            len("DrillLen", &C::DrillLen, nz),      num("Pilote", &C::Pilote, nz),
            len("UpperChamferLen", &C::UpperChamferLen, nz), ang("UpperChamferAng", &C::UpperChamferAng, nz)};
        m[QStringLiteral("7PARAMETERCUTTER")] = {len("CornerRad", &C::CornerRad), ang("PointAng", &C::PointAng),
                                                 ang("APT_B", &C::APT_B),         len("APT_E", &C::APT_E),
                                                 len("APT_F", &C::APT_F),         ang("PlungeAng", &C::PlungeAng, nz)};
        m[QStringLiteral("10PARAMETERCUTTER")] = {
            len("CornerRad", &C::CornerRad), ang("PointAng", &C::PointAng), ang("APT_B", &C::APT_B),
            len("APT_E", &C::APT_E),         len("APT_F", &C::APT_F),       len("APT_E2", &C::APT_E2),
            len("APT_F2", &C::APT_F2),       len("APT_R2", &C::APT_R2),     ang("PlungeAng", &C::PlungeAng, nz)};
        m[QStringLiteral("FREEFORMCUTTER")] = {ang("PlungeAng", &C::PlungeAng, nz)};
        m[QStringLiteral("HIGHSPEEDCUTTER")] = {len("CornerRad", &C::CornerRad), len("PointDiam", &C::PointDiam),
                                                len("APT_R2", &C::APT_R2),       len("RadEquiv", &C::RadEquiv, nz),
                                                ang("PlungeAng", &C::PlungeAng, nz)};
        m[QStringLiteral("COUNTERBORECUTTER")] = {len("CornerRad", &C::CornerRad), len("DrillDiam", &C::DrillDiam),
                                                  len("DrillLen", &C::DrillLen),   len("PointDiam", &C::PointDiam),
                                                  ang("PointAng", &C::PointAng),   num("Pilote", &C::Pilote, nz)};
        m[QStringLiteral("FACEMILL")] = {len("CornerRad", &C::CornerRad), len("APT_R2", &C::APT_R2, nz),
                                         ang("PointAng", &C::PointAng),   len("PointDiam", &C::PointDiam),
                                         ang("PlungeAng", &C::PlungeAng, nz), num("Usage", &C::Usage),
                                         len("CoreDiam", &C::CoreDiam, nz), len("CoreDepth", &C::CoreDepth, nz)};
        m[QStringLiteral("FLATMILL")] = {len("CornerRad", &C::CornerRad, nz), len("CoreDiam", &C::CoreDiam, nz),
                                         len("CoreDepth", &C::CoreDepth, nz), ang("PlungeAng", &C::PlungeAng, nz)};
        m[QStringLiteral("INSERTDRILL")] = {ang("PointAng", &C::PointAng),     len("PointDiam", &C::PointDiam, nz),
                                            len("CoreDiam", &C::CoreDiam, nz), len("CoreDepth", &C::CoreDepth, nz),
                                            len("DiamL", &C::DiamL, nz),       len("DiamH", &C::DiamH, nz)};
        m[QStringLiteral("GUNDRILL")] = {ang("PointAng", &C::PointAng), len("PointDiam", &C::PointDiam, nz)};
        m[QStringLiteral("CONICBULLNOSECUTTER")] = {len("CornerRad", &C::CornerRad), ang("PointAng", &C::PointAng),
                                                    ang("PlungeAng", &C::PlungeAng, nz)};
        m[QStringLiteral("TSLOTCUTTER")] = {len("ChamferLen", &C::ChamferLen), ang("ChamferAng", &C::ChamferAng),
                                            len("UpperChamferLen", &C::UpperChamferLen, nz),
                                            ang("UpperChamferAng", &C::UpperChamferAng, nz)};
        m[QStringLiteral("REVDRILLCUTTER")] = {num("Usage", &C::Usage),          len("MandrelLen", &C::MandrelLen, nz),
                                               len("MandrelDiam", &C::MandrelDiam, nz), len("PointLen", &C::PointLen),
                                               len("ExcentDiam", &C::ExcentDiam), ang("PointAng", &C::PointAng, nz)};
        m[QStringLiteral("DOVETAILCUTTER")] = {num("Usage", &C::Usage),           ang("ChamferAng", &C::ChamferAng),
                                               len("CornerRad", &C::CornerRad, nz), len("UpperRad", &C::UpperRad, nz),
                                               len("UpperChamferLen", &C::UpperChamferLen, nz),
                                               ang("UpperChamferAng", &C::UpperChamferAng, nz)};
        m[QStringLiteral("SPECIALCUTTER")] = {num("Usage", &C::Usage), txt("ReamerTol", &C::ReamerTol, W::NotEmpty),
                                              txt("ThreadType", &C::ThreadType, W::NotEmpty),
                                              len("ChamferLen", &C::ChamferLen), ang("ChamferAng", &C::ChamferAng)};
        // UsageBarrelAngle is a Point3D, which none of the three member pointers can address, so
        // its entry is built by hand and isWritten() reads the point from the cutter itself.
        m[QStringLiteral("BARRELCUTTER")] = {num("Usage", &C::Usage),           len("APT_F2", &C::APT_F2),
                                             len("APT_R2", &C::APT_R2),         ang("APT_B", &C::APT_B, nz),
                                             len("APT_E2", &C::APT_E2, nz),     len("CornerRad", &C::CornerRad, nz),
                                             len("UpperRad", &C::UpperRad, nz), ang("PlungeAng", &C::PlungeAng, nz),
                                             DimElement{"UsageBarrelAngle", K::BarrelAngles, W::NotZeroPoint}};
        m[QStringLiteral("PLUNGECUTTER")] = {len("CoreDiam", &C::CoreDiam, nz),   len("CoreDepth", &C::CoreDepth, nz),
                                             len("CornerRad", &C::CornerRad, nz), len("PointDiam", &C::PointDiam, nz),
                                             ang("ChamferAng", &C::ChamferAng, nz), ang("PlungeAng", &C::PlungeAng, nz)};
        return m;
    }();
    return t;
}

// A lookup that finds nothing still has to return a reference, so it needs an empty list that
// outlives the call.
const std::vector<DimElement>& none()
{
    static const std::vector<DimElement> n;
    return n;
}

// Every dimension element of every type, once, in the order the types first
// name them, each written only when it holds something. A cutter whose type
// keyword the vocabulary does not know is written with these, so that a save
// keeps every dimension it was read with.
const std::vector<DimElement>& allElements()
{
    static const std::vector<DimElement> all = [] {
        std::vector<DimElement> v;
        QStringList seen;
        const auto add = [&](const std::vector<DimElement>& els) {
            // Taken by value, because the condition is changed below and the type's own list must
            // keep its own.
            for (DimElement e : els) {
                // The name alone decides what is a duplicate: CornerRad stands in many lists, but
                // only its first occurrence is kept, with the position and kind it has there.
                if (seen.contains(QLatin1String(e.name))) continue;
                seen << QLatin1String(e.name);
                // The condition from the type's list is replaced. CornerRad, Always for an end
                // cutter, becomes NotZero here, and PitchNr goes from AboveZero to NotZero, so a
                // negative value is written too. Steps and barrel angles need conditions of their
                // own because value() gives 0 for them.
                switch (e.kind) {
                case K::Text: e.when = W::NotEmpty; break;
                case K::BarrelAngles: e.when = W::NotZeroPoint; break;
                case K::Steps: e.when = W::HasSteps; break;
                default: e.when = W::NotZero; break;
                }
                v.push_back(e);
            }
        };
        // Follows the vocabulary's rows rather than the map, whose keys are sorted by text;
        // reordering those rows therefore changes the order of this merged list. A row without a
        // list adds nothing.
        for (const ToolTypeRow& r : toolTypeTable()) {
            const QString k = QString::fromLatin1(r.keyword);
            const auto it = table().find(k);
            if (it != table().end()) add(it->second);
            // The step list is not under any row's keyword and has to be added by hand. at()
            // throws if the key is missing, so the key must stay spelled alike here, in table()
            // and in dimensionElements().
            if (k == QLatin1String("STEPCUTTER")) add(table().at(QStringLiteral("STEPCUTTER#steps")));
        }
        return v;
    }();
    return all;
}

// Whether the keyword is one the vocabulary reads as a type (its own keyword
// or one of its aliases), as opposed to an unknown one that only falls back on
// the special cutter's code.
bool keywordKnown(const QString& keyword)
{
    const QString k = keyword.toUpper();
    for (const ToolTypeRow& r : toolTypeTable())
        if (k == QLatin1String(r.keyword) || r.furtherKeywords.contains(k)) return true;
    return false;
}

} // namespace

const std::vector<DimElement>& dimensionElements(const QString& typeKeyword, int stepNR)
{
    QString k = typeKeyword.toUpper();
    // Any count other than 0 selects the step list: "stepcutter" with 3 becomes "STEPCUTTER#steps"
    // and yields PointDiam, StepNR and StepDescr, while the default of 0 keeps the plain list.
    if (k == QLatin1String("STEPCUTTER") && stepNR != 0) k = QStringLiteral("STEPCUTTER#steps");
    const auto& t = table();
    const auto it = t.find(k);
    return it == t.end() ? none() : it->second;
}

// The type code is tested before the keyword, so with NumType 0 the text in Type has no influence.
// For a known keyword, the code and back-to-name conversion turns an alias into the main keyword,
// the one the lists are filed under.
const std::vector<DimElement>& dimensionElements(const Cutter& c)
{
    // A cutter without a type keeps every dimension it holds through a save.
    if (c.NumType == 0) return allElements();
    // The elements follow the type the keyword resolves to, so that a cutter
    // read under an alias (ENDMILL, BURCUTTER ...) keeps its dimensions.
    if (keywordKnown(c.Type))
        return dimensionElements(Nom_Type_Outil(Code_Type_Outil(c.Type)), c.StepNR);
    return allElements();
}

// The first pointer that is set decides; with neither a float nor an int pointer the result is 0.
// Floats are widened without rounding, so 0.1 held in single precision comes out as about
// 0.1000000015.
double value(const Cutter& c, const DimElement& e)
{
    if (e.single) return c.*(e.single);
    if (e.integer) return c.*(e.integer);
    return 0;
}

QString textValue(const Cutter& c, const DimElement& e)
{
    return e.text ? c.*(e.text) : QString();
}

// Tests the value as held, before any division by the unit factor. A new condition needs a case
// here, otherwise it falls through to the final false and its element is never written.
bool isWritten(const Cutter& c, const DimElement& e)
{
    switch (e.when) {
    case DimWhen::Always: return true;
    case DimWhen::NotZero: return value(c, e) != 0;
    case DimWhen::AboveZero: return value(c, e) > 0;
    case DimWhen::NotEmpty: return !textValue(c, e).isEmpty();
    // Looks at the count, not at the StepDescr array, just as the choice of the step list does.
    case DimWhen::HasSteps: return c.StepNR != 0;
    // One angle other than 0 is enough: 0, 5, 0 has the element written.
    case DimWhen::NotZeroPoint:
        return c.UsageBarrelAngle.X != 0 || c.UsageBarrelAngle.Y != 0 || c.UsageBarrelAngle.Z != 0;
    }
    return false;
}

} // namespace model
