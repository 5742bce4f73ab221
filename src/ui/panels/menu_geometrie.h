#pragma once
// The entries of the element pop-up menu that change the geometry of the
// selected element: its cone, its contours (edited in the profile editor
// through the drawing file "Tempo.geo" of the program folder) and its mesh.
// Each entry that changes an element marks the library modified.

class TALLEMO_FRM;

namespace MenuGeometrie {

void mnuAddReplaceCone_Click();
void mnuResetCone_Click();
void mnuEditContour_Click();
void mnuEditContourOutil_Click();
void mnuSupContour_Click();
void mnuSupprimerContourOutil_Click();
void mnuResetMesh_Click();
void mnuDecalerMesh_Click();

// True when the profile editor can be shown with a drawing file (its window
// installed what the contour entries call).
bool Editeur_Disponible();

// Wires the eight entries of the window's menus; the two contour-editing
// entries are disabled while the profile editor is not part of the program.
void Connecter(TALLEMO_FRM& fenetre);

} // namespace MenuGeometrie
