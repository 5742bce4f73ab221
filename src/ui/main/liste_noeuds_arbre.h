#pragma once
// The library tree flattened for the TXF folder-tree writer: every node in
// display order with its key, text and depth.

#include "libfiles/ecriture_tebis_txf.h"

#include <QList>

class QTreeWidget;
class QTreeWidgetItem;

namespace ECRITURE_TEBIS_TXF {

// The first root (its key, text, depth 0) and its descendants depth first,
// then each following root (its text, depth 0, no key) and its descendants.
// The category groups of the tree by category get the keys of folders
// (Cle_Noeud).
QList<NoeudArbre> Liste_Noeuds_Arbre(const QTreeWidget* arbre);
// Appends the descendants of a node, depth first in display order.
void Liste_Noeuds_Enfants(const QTreeWidgetItem* noeud, QList<NoeudArbre>& liste);
// The first node without a parent (nullptr for an empty tree).
const QTreeWidgetItem* Trouve_Racine_Arbre(const QTreeWidget* arbre);
// The number of ancestors of a node.
int Niveau_Noeud(const QTreeWidgetItem* noeud);

} // namespace ECRITURE_TEBIS_TXF
