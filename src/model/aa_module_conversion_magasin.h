#pragma once
// Putting a library cutter or an assembly into a pocket of the library's
// magazine, and emptying the pockets of an element that is deleted.

#include <QString>
#include <functional>

struct Cutter;
struct Tool;

namespace AA_Module_Conversion {

// What the main window does when the pockets change; installed by it at
// start-up. Without them the user interface is asked for a tree rebuild.
struct MagasinHooks {
    // The library tree rebuilt (Chargement_outil.Remplir_Arbre_Librairie).
    std::function<void()> remplirArbreLibrairie;
    // The node "Tset_" + pocket shown as an empty pocket: text "T" + pocket, image "L".
    std::function<void(int pocket)> pocheVidee;
};
MagasinHooks& magasinHooks();

// Puts the cutter (at that index of Cutters) into its own pocket, or the
// first free pocket when it has none, or an appended pocket when the magazine
// may grow. Returns the pocket number, 0 when refused (after a message box).
int Ajouter_Outil_Magasin(const Cutter& c, int index);
// The same for an assembly (at that index of Tools).
int Ajouter_Assemblage_Magasin(const Tool& t, int index);
// Empties every pocket holding element `index` of kind 1 (cutter) or 2
// (assembly); other pockets keep their indexes. Returns the last pocket
// emptied, 0 when none.
int Retirer_Element_Magasin(int index, int kind);

} // namespace AA_Module_Conversion
