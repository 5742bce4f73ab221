#pragma once
// A test hook of the real program: with TALLEMO_TEST_SCRIPT naming a file,
// the program runs that file's steps as a user would, offscreen, and writes
// what it shows to standard error, so that a test can drive the whole binary
// (command line, menus, message boxes, closing) and look at the files after.
//
// One step a line ("#" starts a comment):
//   answer Ok|Cancel|Yes|No   the button the next message box is answered with
//   file PATH                 the path the next file dialog returns ("file"
//                             alone: the dialog is cancelled)
//   menu NAME                 the main window's menu entry of that object name
//   close                     the main window closed as with its close box
// Message boxes take the answers at the front of the script whenever they
// open, from the start-up on; menu and close steps run once the window is up.
// When the steps are used up the window is closed. A box or a dialog met
// with no answer for it, or an answer no box took, ends the program with exit
// code 3 and says so on standard error.
//
// Each box shown is written as one line "box: TITLE | TEXT" (line breaks as
// " / "), followed by " [behind splash]" when a splash window was still
// shown over it.

#include <QString>

class TALLEMO_FRM;

namespace ScriptEssai {

// Reads TALLEMO_TEST_SCRIPT and starts answering boxes; false (and nothing
// done) when the variable is not set.
bool Installer();
// True when a script is in force.
bool Actif();
// The path the next file dialog returns, taken from the script ("" for a
// cancelled dialog).
QString Fichier(const QString& titre);
// Runs the menu and close steps on the window once it is shown.
void Demarrer(TALLEMO_FRM& fenetre);

} // namespace ScriptEssai
