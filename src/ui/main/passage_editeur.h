#pragma once
// What the main window gives the profile editor's hand-over: its detail
// tree (the nodes of the elements read back, the image of a converted batch
// entry), its detail panel and view after a contour was written, the
// identity of the elements the editor is opened on, and the opener of a
// drawing named on the command line or dropped on the tree.

class TALLEMO_FRM;

namespace PassageEditeur {

void Connecter(TALLEMO_FRM& f);

} // namespace PassageEditeur
