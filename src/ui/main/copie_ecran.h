#pragma once
// The screen copy of the Export menu: the picture of the 3D view as the user
// sees it, written as a JPEG file the user names. The scale and the
// selection are left as they are.

class TALLEMO_FRM;

namespace CopieEcran {

// Connects and enables mnuCopieEcran, and makes the window's view the one
// that snapshots picture (until the window goes). Called by the window's
// constructor.
void Connecter(TALLEMO_FRM& fenetre);

// The picture of the view goes through "ScreenTempo.bmp" in the program
// folder into PictureCopie; then the save dialog (with the overwrite
// question) and the JPEG at quality 75. A view that cannot be pictured is
// reported on the status line; a JPEG that cannot be written by a message
// box (text 1100, error icon).
void mnuCopieEcran_Click(TALLEMO_FRM& fenetre);

} // namespace CopieEcran
