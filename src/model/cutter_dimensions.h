#pragma once
// Which dimension fields each tool type uses, and how the native library file
// writes them after the common elements of a cutter: in this order, each under
// its condition. Lengths are divided by the unit factor, angles and integers
// written as held; the barrel angles as three angles to 5 decimals.

#include "model/cutter.h"

#include <QString>
#include <vector>

namespace model {

enum class DimKind {
    Length,        // single, divided by the unit factor
    Angle,         // single, written as held
    Integer,       // written as held
    Text,          // written unescaped
    BarrelAngles,  // UsageBarrelAngle: three angles, 5 decimals, factor 1
    Steps          // one StepDescr element per step of the cutter
};
enum class DimWhen {
    Always,
    NotZero,       // number not 0
    AboveZero,     // number above 0
    NotEmpty,      // text not empty
    NotZeroPoint,  // the three values not all 0
    HasSteps       // the cutter has steps
};

struct DimElement {
    const char* name;
    DimKind kind;
    DimWhen when;
    float Cutter::* single = nullptr;
    int Cutter::* integer = nullptr;
    QString Cutter::* text = nullptr;
};

// The elements of a type keyword (upper-cased first); for "STEPCUTTER" the list
// depends on whether the cutter has steps. Unknown keywords have none.
const std::vector<DimElement>& dimensionElements(const QString& typeKeyword, int stepNR = 0);
// The elements of this cutter: those of the type its keyword resolves to
// (aliases included); every element that holds a value for a cutter of type
// code 0 and when the keyword is unknown to the vocabulary.
const std::vector<DimElement>& dimensionElements(const Cutter& c);
// Whether the element is written for this cutter, by its condition.
bool isWritten(const Cutter& c, const DimElement& e);
// The element's number as held (0 for texts, barrel angles and steps).
double value(const Cutter& c, const DimElement& e);
// The element's text as held ("" for numbers).
QString textValue(const Cutter& c, const DimElement& e);

// The fields every type uses.
inline const char* const CommonDimensionFields[] = {"Diameter", "ShankDiam", "CutEdgeLen", "UseableLen",
                                                     "TotalLen", "Length", "SettingLen"};

} // namespace model
