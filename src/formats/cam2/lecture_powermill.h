#pragma once
// PowerMill holder files (.pmlth): a holder described as a stack of conical or
// cylindrical segments, read into one BASICHOLDER component.
//
//   PMLTH 1
//   # comment
//   # comment
//   <length> <upper diameter> <lower diameter>     one line per segment,
//   ...                                            topmost (spindle side) first

#include <QString>

namespace LECTURE_PowerMill {

// Reads one holder file into a new component. `pouce`: the values are inches
// (Unit "IN", stored in mm). `mode` non-zero: a stand-alone (listed)
// component whose folder follows the file's folder; 0: a private component
// whose folder is the path below DossierImport. `diametre`: the smallest
// diameter its clamp coupling may take.
// 0 read; 1 empty path or missing file; 4 not a holder file (first word not
// "PMLTH") or a segment line that cannot be read: the file, line and cause
// are logged and nothing is added.
int Lecture_PMLTH(const QString& chemin, bool pouce, int mode, float diametre);

} // namespace LECTURE_PowerMill
