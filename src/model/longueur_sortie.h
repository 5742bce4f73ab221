#pragma once
// How far an assembly's cutter stands out of its stack, as a writer that
// writes an out length (an overhang) and a stack of its own must give it, so
// that the peer program, adding the two, finds the assembly's length: the
// length a machine is set up with. Every such writer calls this one rule.

#include "model/toolliste.h"

namespace model {

// The length of the stack a writer that writes every valid component of the
// assembly at its own length stands the cutter in: the sum of those lengths.
float Longueur_Pile(const ToolListe& lib, const Tool& assemblage);

// The out length to write above a stack of `pile` (the length of the stack
// the writer itself writes, the same whose outline goes into its file):
//  - the assembly's length less that stack when the length stands above it;
//    a stored out length that agrees gives the same value, one that does not
//    (a length typed again, an out length not worked out again, a stored
//    stack length that is not its components') would give the peer another
//    tool than the one on the machine;
//  - else the stored out length, when there is one;
//  - else its cutter's length, or its overall length when it has no out
//    length (an assembly with a sized cutter never stands out 0).
// 0 only for an assembly without cutter and without any length.
float Longueur_Sortie(const ToolListe& lib, const Tool& assemblage, float pile);

// The same above the stack of Longueur_Pile.
float Longueur_Sortie(const ToolListe& lib, const Tool& assemblage);

// The gauge length to write beside that stack and out length: the
// assembly's length when it stands above the stack, else the stack and the
// out length added, so that what the file says and what it builds agree.
float Longueur_Jauge(const ToolListe& lib, const Tool& assemblage, float pile);

} // namespace model
