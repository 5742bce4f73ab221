#pragma once
// The last step of both NCSIMUL readers (tool library and exchange file).
// They make one assembly per tool as they read; this turns the assemblies
// they added into their final form:
//   - an assembly holding only its cutter becomes that stand-alone cutter
//     (taking the assembly's length when it has one), one holding no cutter
//     and one component becomes that stand-alone component (named after the
//     assembly when it has a name), an empty one goes, the others stay;
//   - lengths the file left open are filled in: the gauge length from the
//     cutter and the stack, and the cutter's projection from the first
//     component's origin;
//   - the cutting sets of the assemblies and cutters added are completed and
//     rounded by the speed-and-feed calculator. Elements that were in the
//     library before the reading are not touched.

#include "model/comptes_librairie.h"

namespace LECTURE_NCSIMUL {

// `avant`: the library's counts noted before the reading (model::Noter_Comptes);
// the assemblies and cutters past them are the reading's.
void Finalise_Import_NCSimul(const model::ComptesLibrairie& avant);

} // namespace LECTURE_NCSIMUL
