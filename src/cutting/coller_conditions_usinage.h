#pragma once
// Pasting the cutting-parameter sets of one library element onto another.
//
// The source is a node of the library tree ("Outil_<n>": the cutter at
// position n of Tool_Ind; "Assm_<n>": assembly n, its own sets or, when it has
// none, its cutter's). The target is a node of the library tree (the same two
// kinds) or of the detail tree: its root ("Racine") names the element shown
// there, an assembly by its name or the selected cutter (a component shown
// there takes nothing); its "Cutter" node the cutter of the selected
// assembly. The detail tree's other nodes are the assembly's components:
// nothing is pasted there.
//
// A target that already has sets keeps them: each source set replaces the
// target set with the same four-part key (work material, tool material, work
// group, application) among those the target had before the paste, or is
// appended. Every set pasted is completed for the target's cutter with both
// flags of the calculator set. The library is marked modified when a set was
// pasted. The target is changed all at once: a failure leaves it as it was.

#include <QString>

namespace ModuleDragDropCopyMove {

struct NoeudArbre {
    QString Cle;
    QString Texte;
    bool Detail = false; // a node of the detail tree (else of the library tree)
};

// The number of source sets pasted; 0 when nothing was pasted (a source
// without sets, a target that is no library element, a failure, reported on
// the status line).
int Coller_Conditions_Usinage(const NoeudArbre& source, const NoeudArbre& cible);

// "Mise à jour de :" followed by the count and " conditions" (texts 3786, 3787).
QString Texte_Mise_A_Jour(int nombre);

// The paste command: nothing when the copied node is no longer in the library
// tree (`sourcePresente` false: the element was deleted or a filter hides it);
// otherwise the paste and, when something was pasted, the count in a message
// box. Returns the count.
int Commande_Coller_Conditions_Usinage(const NoeudArbre& source, bool sourcePresente, const NoeudArbre& cible);

} // namespace ModuleDragDropCopyMove
