#pragma once
// Library-wide editing routines that need no window.

namespace Fonction_Gestion_Bibliotheque {

// Switches an element's unit between "MM" and "IN"; no length is converted
// (lengths are held in millimetres whatever the unit). Kind 1: the component
// at position n of Comp_Ind; 2: the cutter at position n of Tool_Ind; 3: the
// assembly n of Tools, whose cutter's unit switches and whose own unit then
// takes the cutter's. The unit becomes "IN" only when it is exactly "MM";
// anything else ("IN", "in", "mm", "") becomes "MM". A change marks the
// library modified. Result 0 when done, when n is not positive or the kind
// is none of these; after a failure (n outside its list, an assembly without
// a cutter) the error box is shown and its error number returned.
int Change_Unité_Element(int genre, int n);

} // namespace Fonction_Gestion_Bibliotheque
