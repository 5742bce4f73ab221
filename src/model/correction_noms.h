#pragma once
// Batch correction of the whole library's names, folder paths and remarks so
// that they can serve as file names and keys in the CAM systems the library
// is exported to.
//
// Names are the Ident of every cutter, component and assembly (stand-alone or
// inside an assembly); folder paths are their OrigineFolder, the entries of
// Import_Folders and the Chemin, Nom and Parent of every folder record;
// remarks are their Remark.

#include <array>

namespace CorrectionNoms {

// One flag per correction, at the index of its check box (entry 0 unused):
// 1 blanks in names -> "_", 2 blanks in folder paths -> "_", 3 accented
// letters in names, 4 accented letters in folder paths, 5 "." in names -> "-",
// 6 Czech letters in names, folder paths and remarks.
using Cases = std::array<bool, 7>;

// Applies the checked corrections in the order 1, 2, 3, 5, 6, 4. Every
// replacement is case-sensitive (capitals are left alone). Element keys are
// not touched; a correction applied marks the library modified. Returns the
// number of corrections applied (0: nothing changed).
int Appliquer_Corrections(const Cases& cases);

} // namespace CorrectionNoms
