#pragma once
// Building the assembly open in the assembly pane by dropping library
// elements on it: a cutter becomes its cutter, a component goes in at the
// marked insertion position, replaces the component it is dropped on or goes
// on top of the stack after its connections are tested, another assembly
// lends its whole structure. The assembly's lengths follow every change.
//
// Works on the pane's state (IdAssemblageEdite, IdComposantAssemblage,
// PositionInsertion of Assemblage::etat()); the window sets the drop position
// before calling and refreshes the pane, the panels and the view afterwards.

#include <QString>

namespace ModuleDragDropCopyMove {

// The element of the dragged library-tree key ("Outil_n", "Comp_n",
// "Assm_n") dropped on the edited assembly at the stack position
// IdComposantAssemblage (-1 the assembly's own node, 0 its cutter or no
// node, else the component's position).
//
// A failing connection test (its message shown), a question answered No, a
// key or position that names nothing (logged) change nothing and leave the
// selection as it was; otherwise the assembly becomes the selection. True
// when the assembly changed.
bool Deposer_Sur_Assemblage(const QString& cleGlissee);

// A length as the questions show it: a plain decimal number, never in
// exponent form ("150", "62.5", "0.00001").
QString Texte_Longueur(float valeur);

} // namespace ModuleDragDropCopyMove
