#pragma once
// The library tree's structural commands on elements: delete (with or without
// the element's file), delete a folder, create a cutter, a component, an
// assembly or a folder, rename an element, a folder or the library in place,
// and the Edit menu's whole-library commands (translate, correct and sort
// names).
//
// The library itself changes through the model (Fonction_Gestion_Bibliotheque,
// ModuleFolder, Assemblage), which marks it modified; the tree is rebuilt from
// it afterwards, never re-keyed node by node.

#include <QString>

class ArbreCles;
class QTreeWidgetItem;
class TALLEMO_FRM;

namespace CommandesElements {

// Connects and enables the entries of the pop-up and Edit menus below and the
// label editing of the library tree.
void Connecter(TALLEMO_FRM& f);

// The element pop-up: 1 rename in place, 6 delete, 7 delete with the file.
void mnuEditionElement_Click(TALLEMO_FRM& f, int index);
// The folder pop-up's delete: the folder, its sub-folders and their elements.
void MnuDeleteFolder_Click(TALLEMO_FRM& f);
// The folder pop-up's new element: 1 cutter, 2 component, 3 assembly,
// 5 folder, in the folder of the last right click (DossierSelectionne).
void MnuNewElement_Click(TALLEMO_FRM& f, int index);
// The root pop-up's new element: the same at the root, then the pending cut
// or copy is dropped (for a component only the paste entries are disabled).
void MnuNewElementRacine_Click(TALLEMO_FRM& f, int index);
void mnuRenommerRacine_Click(TALLEMO_FRM& f);
void mnuRenomerFolder_Click(TALLEMO_FRM& f);
// The label typed in the library tree: the element, folder or root takes it.
void TreeViewTOOL_AfterLabelEdit(TALLEMO_FRM& f, QTreeWidgetItem* item, const QString& texte);

// A new element's node, added as the last child of the node `parent` (a
// folder key, or "LIB"), its parents opened and the tree scrolled to it. A
// tree that cannot take it there (shown by kind, or without that folder) is
// rebuilt from the library instead.
void Ajouter_Noeud(TALLEMO_FRM& f, const QString& parent, const QString& cle, const QString& texte,
                   const QString& image);

void mnuTraduireElement_Click();
void mnuCorrigerNom_Click(TALLEMO_FRM& f);
void mnuTrierElement_Click();

// The node a deleted node's place falls to: the node of the kept key when it
// still exists (the next element of the same kind took it), else the
// neighbour's, else none. The tree scrolls to show it; returns its key ("" none).
QString Defiler_Apres_Suppression(ArbreCles& arbre, const QString& cle, const QString& voisin);
// Makes that node (key `cible`) the current node and the selection, as a left
// click does, and shows it in the panels; with no such node nothing is
// selected and the panels show nothing.
void Selectionner_Apres_Suppression(ArbreCles& arbre, const QString& cible);
// The neighbour kept before a deletion: the previous sibling's key, else the
// next sibling's, else the parent's ("" for a top-level node alone).
QString Cle_Voisin(const QTreeWidgetItem* item);

} // namespace CommandesElements
