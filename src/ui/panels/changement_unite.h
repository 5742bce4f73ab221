#pragma once
// The element pop-up's unit change: the element of the library tree's
// selected node switches between millimetres and inches (no value is
// converted), then it is shown again and the 3D view fitted.

#include <QString>

class TALLEMO_FRM;

namespace ChangementUnite {

// Connects and enables mnuChangerUnité for the window's library tree.
void Connecter(TALLEMO_FRM& fenetre);

// Click of mnuChangerUnité for the node `cle`: "Comp_n", "Outil_n" and
// "Assm_n" select that element alone and switch its unit; any other node
// clears the three element selections. Then the panels show the selection,
// the view is repainted, its scale reset and fitted. Each step that fails is
// passed over and the next one runs.
void mnuChangerUnité_Click(const QString& cle);

} // namespace ChangementUnite
