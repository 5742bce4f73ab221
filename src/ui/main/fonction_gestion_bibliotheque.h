#pragma once
// Library-wide editing services of the main window.

namespace Fonction_Gestion_Bibliotheque {

// Marks the library modified: the window's caption becomes the program's
// title followed by " *" (the closing question looks for that mark). An
// assembly just created in the assembly pane becomes permanent.
void Signale_Modification();

} // namespace Fonction_Gestion_Bibliotheque
