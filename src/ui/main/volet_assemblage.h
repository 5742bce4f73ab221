#pragma once
// The assembly pane of the main window (TreeViewAssemblage and its close
// button ButtonCloseAssm, in place of the detail tree) and the assembly
// commands of the Edit menu and of the element pop-up menu.
//
// A click on a node of the pane shows that part of the assembly; the pane's
// pop-up menu (PopUpAssemblage) filters the library tree to what fits, marks
// the position where the next dropped component goes in (red background),
// removes a component or turns the first one into the cutter's shank. A
// library node dragged from the library tree (MimeCleNoeud) and dropped on the
// pane goes into the assembly (ModuleDragDropCopyMove::Deposer_Sur_Assemblage).
//
// The pane's process-wide state is Assemblage::etat(): IdAssemblageEdite,
// IdComposantAssemblage, PositionInsertion, EditionAssemblage. The mouse
// button of the last press is the library tree's BoutonSouris.

#include <QString>

class QMimeData;
class QTreeWidgetItem;
class TALLEMO_FRM;

namespace VoletAssemblage {

// Connects the pane (mouse, click, keyboard, drops, close button), its
// pop-up menu and the assembly commands of the menus, and enables them.
void Connecter(TALLEMO_FRM& f);

// The pane filled again from the edited assembly, the marked insertion
// position shown red.
void Rafraichir_Volet(TALLEMO_FRM& f);

// What the command that creates an assembly around a library element (kind
// 1 component, 2 cutter; index in Holders or Cutters) calls once the pane is
// open on it: the assembly stays provisional (EditionAssemblage -1) until the
// library is marked modified; closed before that, it is removed and the
// element's AssemblyOnly, which was `ancienAssemblyOnly` before, is given back.
void Assemblage_Provisoire(int genre, int index, int ancienAssemblyOnly);

// ---- Handlers ----
// Edit menu "Créer/Editer Assemblage" and the element pop-up's entry: the
// automatic search for a selected cutter, the pane for a selected assembly.
void mnuAssemblage_Click(TALLEMO_FRM& f);
// Mouse-down on the pane: 1 left, 2 right, 4 middle.
void TreeViewAssemblage_MouseDown(int bouton);
// A click on a pane node with the button of the last mouse-down.
void TreeViewAssemblage_NodeClick(TALLEMO_FRM& f, QTreeWidgetItem* noeud);
// The pane's pop-up menu, items 1 to 4.
void MnuPopUpAssemblage_Click(TALLEMO_FRM& f, int index);
void ButtonCloseAssm_Click(TALLEMO_FRM& f);
// True when the pane takes this drag: a library node while an assembly is open.
bool Accepte_Glisser(const QMimeData* donnees);
// A library node (its key) dropped on a pane node (nullptr: beside every node).
void TreeViewAssemblage_DragDrop(TALLEMO_FRM& f, const QString& cle, QTreeWidgetItem* cible);
// The stack position a pane node stands for: -1 the assembly's own node,
// 0 the cutter or no node, n the component at position n.
int Position_Noeud(const QTreeWidgetItem* noeud);

// The assembly commands of the menus (each asks first, except the
// connection replacement).
void mnuLiberer_Click();
void mnuDecompose_Click(TALLEMO_FRM& f);
void mnuRemark_Click();
void mnuRemplacerConnexionEqui_Click();
void mnuSwithRefMode_Click();
void mnuGrouperHolder_Click();
void mnuDecomposerSpindle_Click();
void mnuReportModif_Click();
// Direction 1: the cutter's cutting data into the assembly; 2 the other way.
void mnuCopieParam_Click(int direction);

} // namespace VoletAssemblage
