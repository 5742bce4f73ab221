#pragma once
// The main window's side of the library document: its File menu entries
// connected to the document commands, the window's services those commands
// use, and the window's closing.

class TALLEMO_FRM;

namespace DocumentBibliotheque {

// Connects and enables the File menu's save, open, save as, restore, reload
// and clear entries, and installs the window's services (detail tree, assembly
// pane, view repaint). Called by the window's constructor.
void Connecter_Menu_Fichier(TALLEMO_FRM& fenetre);

// The main window is closing. The other visible windows are closed first,
// each through its own closing (a gamme editor asks about its own document);
// one that refuses cancels the shut-down. Then the closing question. False:
// the window stays open.
bool Fermeture_Fenetre_Principale(TALLEMO_FRM& fenetre);

} // namespace DocumentBibliotheque
