#pragma once
// The "always on top" box of the tool windows: the window is kept above every
// other window (or released) without moving or resizing it. Changing the flag
// hides a shown window, so it is shown again at the place it had.

class QWidget;

namespace ToujoursDessus {

void Appliquer(QWidget& fenetre, bool dessus);

} // namespace ToujoursDessus
