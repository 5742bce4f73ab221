#pragma once
// Connects the main window's detail tree: a press notes the button and
// selects the node's element (tool tip, status panels, view, the element
// pop-up menu on a part of an assembly), moving the current node with the
// keyboard selects it as a left click does, a double click opens the node
// in the profile editor or fits the view on a magazine table entry.

class TALLEMO_FRM;

namespace SelectionDetail {

void Connecter(TALLEMO_FRM& fenetre);

} // namespace SelectionDetail
