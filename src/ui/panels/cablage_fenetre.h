#pragma once
// Connects the main window to the element panels: its property frames and
// detail tree become the display of the selection, and a press on a node of
// its library tree selects that node (menus, status, tool tip, 3D view,
// pop-up menu).

class TALLEMO_FRM;

namespace SelectionArbre {

void Connecter_Fenetre(TALLEMO_FRM& fenetre);

} // namespace SelectionArbre
