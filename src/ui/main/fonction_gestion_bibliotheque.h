#pragma once
// Library-wide editing services of the main window.

#include <functional>

namespace Fonction_Gestion_Bibliotheque {

// Marks the library modified: the window's caption becomes the program's
// title followed by " *" (the closing question looks for that mark). An
// assembly just created in the assembly pane becomes permanent. The library
// is shown again once the command has finished (Demander_Affichage).
void Signale_Modification();

// Asks for the library to be shown as it now is once the running command has
// finished (from the event loop; one showing for all the requests of one
// command): the routine installed below, else the 3D view drawn again.
void Demander_Affichage();
// The routine that shows the library after a change (the main window's
// panels, detail tree and 3D view); empty: the 3D view only.
void Installer_Affichage_Apres_Changement(std::function<void()> f);

} // namespace Fonction_Gestion_Bibliotheque
