#pragma once
// Commands that change assemblies and the elements they hold as a whole:
// automatic remarks, reference mode and releasing private copies, merging an
// assembly's components into one, splitting a spindle off basic holders,
// carrying one element's change to its namesakes, automatic gauge and shank
// lengths, moving cutting-parameter sets between an assembly and its cutter,
// and sorting the library into folders by kind.
//
// Tree rebuilds, the detail panel, the 3D view and the cone rebuild go through
// Assemblage::hooks(); the tree "by the setting" is the user interface's
// tree rebuild request.

#include "model/vbarray.h"

#include <QString>

struct Holder;
struct ProfilPoint;

namespace Assemblage {

// Each assembly's remark becomes its components' names joined by " + ".
void Remarque_Automatique();
// Private copies replaced by the first library element of the same name.
void ModeREf_Assemblage();
// Private copies without a library namesake become library elements.
void Liberer_Assemblage();
// The same for the selected assembly, into its folder (a cutter of type 0 stays private).
void Liberer_Un_Assemblage();
// The selected assembly's components merged into one. The merge never
// rewrites a component that the library lists or another assembly holds: it
// is made on a private copy.
void Grouper_Holder_Assemblage();

// Splitting a spindle off the basic holders that contain it.
bool Point_Profil_Egal(const ProfilPoint& a, const ProfilPoint& b);
int Compare_Comp(const Holder& spindle, const Holder& holder);
int Creer_Assemblage_Spindle(const Holder& spindle, int spindleIndex, int holderIndex, int cut);
int Couper_Spindle_Assemblage(const Holder& spindle, int spindleIndex, int holderIndex, int cut);
void Decomposer_Spindle();

// Kind 1 component, 2 cutter. Returns the number of elements changed.
int ReportModification(int index, int kind);

void Reglage_Automatic_Longueur();
void Reglage_Automatic_Queue();

// Direction 1: from the cutter to the assembly; otherwise the other way.
void Migre_Cut_Param(int direction);
void CuttingData_from_Tool2Assembly(int assembly, int direction);

void TrierElements();

} // namespace Assemblage
