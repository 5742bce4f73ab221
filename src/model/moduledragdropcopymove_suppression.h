#pragma once
// Deleting the element a library tree node names, by the node's key.

#include <QString>

namespace ModuleDragDropCopyMove {

// By the kind of the key: "Comp_n" selects the component at position n of
// Comp_Ind, "Outil_n" the cutter at position n of Tool_Ind, "Assm_n" the
// assembly n (the other two element selections cleared) and deletes it with
// Fonction_Gestion_Bibliotheque::Supprime_Element (deleteFile non-zero also
// removes its file). Any other key clears the three element selections and
// deletes nothing. Returns Supprime_Element's result, 0 for other keys.
int Supprimer_Element_Noeud(const QString& cle, int deleteFile);

// The kind and number of an element key: kind 1 "Comp_", 2 "Outil_",
// 3 "Assm_"; 0 for any other key. n is the number after the "_".
int Genre_Cle(const QString& cle, int* n = nullptr);

} // namespace ModuleDragDropCopyMove
