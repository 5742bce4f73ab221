#pragma once
// The keys of the library tree: F2 renames, Del deletes, Ctrl+C, Ctrl+X and
// Ctrl+V copy, cut and paste the current node. Each key runs the pop-up
// menu command that the node's own menu offers for it, so that the key does
// exactly what the menu does and is refused when the menu entry is hidden or
// disabled.

#include <QKeySequence>
#include <QString>

class TALLEMO_FRM;

namespace RaccourcisArbre {

// The name of the menu command a key runs on the node of a key; empty when
// the key does nothing there.
QString Commande(const QString& cleNoeud, const QKeySequence& touche);

// Watches the window's library tree and shows the keys beside the commands
// in the pop-up menus.
void Connecter(TALLEMO_FRM& f);

} // namespace RaccourcisArbre
