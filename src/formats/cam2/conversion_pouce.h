#pragma once
// Elements read from a file written in inches, brought to the millimetres the
// library holds. Each routine returns a converted copy: lengths and profile
// points times 25.4, everything else (angles, ratios, spindle speeds, names)
// as it was. The Autodesk and hyperMILL readers share them.

#include "model/cutparam.h"
#include "model/cutter.h"
#include "model/holder.h"
#include "model/toolliste.h"

namespace LECTURE_FUSION360 {

// The factor, in single precision as the fields are.
inline constexpr float PouceMm = 25.4f;

// Dimensions, both profiles and every cutting-data set; Unit becomes "IN".
// The setting length, the upper chamfer length, the angles, the clamping
// ranges, the coupling and the steps stay as they were.
Cutter Conversion_Pouce_Outil(const Cutter& outil);
// Depths, widths, stock, tolerance and feed per tooth times 25.4; the cutting
// speed from feet to metres a minute; F1..F7 times 25.4 to the nearest whole
// number. Spindle speeds, F8, F9, the rapid and the ratios stay.
CutParam Conversion_Pouce_Parametres(const CutParam& jeu);
// Usable length and projection times 25.4; Length becomes the converted
// projection plus the component stack's length (not converted).
Tool Conversion_Pouce_Assemblage(const Tool& assemblage);
// Contour points times 25.4; Length and TotalLen times 25.4, except that a
// zero one of a component with a contour takes the last point's height.
Holder Conversion_Pouce_Composant(const Holder& composant);

} // namespace LECTURE_FUSION360
