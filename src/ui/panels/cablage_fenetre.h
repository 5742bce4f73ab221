#pragma once
// Connects the main window to the element panels: its property frames and
// detail tree become the display of the selection, and a press on a node of
// its library tree selects that node (menus, status, tool tip, 3D view,
// pop-up menu).

#include <QHash>
#include <QString>

class TALLEMO_FRM;

namespace SelectionArbre {

void Connecter_Fenetre(TALLEMO_FRM& fenetre);

// Shows or hides the window's menu entries, sub-menus and named separators
// by name ("mnuLister(1)" -> visible).
void appliquerMenus(TALLEMO_FRM& fenetre, const QHash<QString, bool>& menus);

} // namespace SelectionArbre
