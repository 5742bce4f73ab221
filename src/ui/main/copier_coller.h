#pragma once
// The library tree's clipboard in the main window: cut and copy of an
// element or a folder, the detail copy of a part of an assembly, the paste
// into a folder or at the root, and the cancelling of a pending cut or copy.
//
// The node waiting in the clipboard is painted grey, again after every
// rebuild of the tree. Element keys are list positions, so a rebuild after
// which the kept key no longer names the element that was cut or copied (a
// deletion or a renumbering in between) cancels the clipboard.
//
// The moves and copies themselves are the model's
// (moduledragdropcopymove_deplacement.h); the paste reports a refusal or a
// failure in a message box and cancels the clipboard.

#include <QString>

class TALLEMO_FRM;
struct NoeudCopie;

namespace CopierColler {

// Connects the cut, copy, detail copy and paste entries of the pop-up menus,
// installs Annul_CopierColler as the document commands' cancel service and
// follows the rebuilds of the library tree.
void Connecter(TALLEMO_FRM& f);

// The selected node cut (0) or copied (1).
void Valid_CopierColler(TALLEMO_FRM& f, int operation);
// The folder pop-up's cut and copy: the folder is also the source folder.
void mnuCouperFolder_Click(TALLEMO_FRM& f);
void mnuCopierFolder_Click(TALLEMO_FRM& f);
// "Copier Détail": the part of an assembly that the detail tree selected.
void Valid_CopierColler_Detail(TALLEMO_FRM& f);
// Cancels the clipboard (paste entries disabled, the node's colour restored)
// and marks the library modified.
void Annul_CopierColler(TALLEMO_FRM& f);
// The paste of mnuCollerFolder and mnuCollerRacine into the selected node.
void mnuCollerFolder_Click(TALLEMO_FRM& f);

// After a rebuild of the library tree: the clipboard cancelled (without a
// modified mark) when its key no longer names the element kept, else its
// node painted grey.
void Apres_Reconstruction(TALLEMO_FRM& f);

// Whether the clipboard's key still names the element (or folder) it named
// when it was kept.
bool Copie_Valide(const NoeudCopie& copie);

// The message shown when a folder would be moved into itself or one of its
// sub-folders (also used by the drop).
QString Texte_Dossier_Dans_Lui_Meme(const QString& cle);

// The colour of a node back to the one the tree builder gives it; grey for
// a node waiting in the clipboard.
void Couleur_Normale(TALLEMO_FRM& f, const QString& cle);
void Couleur_Attente(TALLEMO_FRM& f, const QString& cle);

} // namespace CopierColler
