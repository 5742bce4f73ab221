#pragma once
// The library fields that the generic CSV columns carry, by key: one table
// per kind of field, shared by the import (a column read into the field) and
// the export (the field written into the column), so that a file written
// reads back into the same fields.

#include "model/cutparam.h"
#include "model/cutter.h"

#include <span>
#include <utility>

namespace LECTURE_CSV_GENERIQUE::Champs {

template <typename M>
using Table = std::span<const std::pair<const char*, M>>;

// Texts taken and written as they stand.
Table<QString Cutter::*> TextesOutil();
// Numbers without factor.
Table<float Cutter::*> SansFacteurOutil();
// Whole numbers scaled by the factor (the import rounds them; the export
// writes them through single precision).
Table<int Cutter::*> EntiersOutil();
// Single-precision numbers scaled by the factor.
Table<float Cutter::*> ReelsOutil();
// The diameters of the upper coupling, scaled by the factor.
Table<float Coupling::*> CouplageHautOutil();
// Texts of the cutting-data set.
Table<QString CutParam::*> TextesCoupe();
// Single-precision numbers of the set, scaled by the factor.
Table<float CutParam::*> ReelsCoupe();
// Feeds, speed and cutting time, scaled by the factor.
Table<int CutParam::*> LongsCoupe();

} // namespace LECTURE_CSV_GENERIQUE::Champs
