#pragma once
// The commands that narrow the library tree: the search window (Edit menu),
// the listings of the element pop-up and of the root pop-up, the Analyse
// menu's checks of the whole library, and the switch between the tree by
// folder and the tree by kind.

class TALLEMO_FRM;

namespace MenuRecherche {

// Shows the search window.
void MnuRechercheComposant_Click();
// 0 every element, 1 the elements named like the selected component or
// cutter, 2 the elements equivalent to the selection; then text 9028 with
// the count of the last listing run (0 when none ran). Returns that count.
int mnuLister_Click(int index);
// Every element shown again, without a message.
void mnuListerTous_Click();
// 0 every element, 1 invalid elements (after re-reading the valid-plug file;
// the references it added are announced), 2 invalid connections,
// 3 duplicates, 4 assemblies with parts of their own, 5 elements with a
// diagnostic.
void mnuFiltrerElement_Click(int index);
// Switches between the tree by folder and the tree by kind; the entry then
// names the other display.
void MnuTypeAffichage_Click();

// Connects and enables the entries, and shows the search counts in the
// search window's caption.
void Connecter(TALLEMO_FRM& fenetre);

} // namespace MenuRecherche
