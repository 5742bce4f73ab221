#pragma once
// The rebuilding of VERICUT tools into assemblies of the library. A VERICUT
// tool lists its cutter and its holder parts (SOR profiles, sweeps,
// cylinders, cones, references to other tools) as separate solids, each
// placed by an Origin in the tool's frame. The library keeps one cutter and
// a stack of components, each with its gauge length and its couplings.
//
// The steps run from the reader's hook (lecture_vericut_xml.h): when a
// holder part ends, when the Holder element ends, and after the last line.
// Couplings made from a profile are named "VericutDN" (lower) and
// "VericutUP" (upper); a coupling that already has a name is left alone.

#include "formats/cam1/lecture_vericut_xml.h"

namespace LECTURE_VERICUT {

// End of a holder SOR: total length, plug of its upper cone, gauge length,
// cone marks.
void Fin_SOR_Holder(Etat_Vericut& etat);
// End of a holder Sweep: gauge length and plug of its upper cone.
void Fin_Sweep_Holder(Etat_Vericut& etat);
// End of a Cylinder or a Cone: the cutter's shank when it is the stack's
// only part, else a component of four profile points.
void Fin_Cylindre_Cone(Etat_Vericut& etat, bool cone);
// End of the Holder element: a first component at the cutter's length
// merged into the cutter, then classes, couplings and lengths of the stack.
void Fin_Holder(Etat_Vericut& etat);
// After the last line, over the assemblies the read added: stand-alone
// cutters and components, references, the shank component, lengths.
void Passes_Apres_Lecture(Etat_Vericut& etat);

// Every step above, as the reader installs them by default.
Reconstruction_Vericut Reconstruction_Complete();

} // namespace LECTURE_VERICUT
