#pragma once
// Connects the main window to the element panels: its property frames and
// detail tree become the display of the selection, and a press on a node of
// its library tree selects that node (menus, status, tool tip, 3D view,
// pop-up menu).

#include <QHash>
#include <QString>
#include <Qt>

class TALLEMO_FRM;

namespace SelectionArbre {

void Connecter_Fenetre(TALLEMO_FRM& fenetre);

// Shows or hides the window's menu entries, sub-menus and named separators
// by name ("mnuLister(1)" -> visible).
void appliquerMenus(TALLEMO_FRM& fenetre, const QHash<QString, bool>& menus);

// The number the trees note for a mouse button: 1 left, 2 right, 4 middle, 0 other.
int bouton(Qt::MouseButton b);

} // namespace SelectionArbre
