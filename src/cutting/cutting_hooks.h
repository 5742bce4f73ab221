#pragma once
// What the cutting-data library plugs into the layers below it at start-up.

namespace cutting {

// Makes the settings load (Commun::Lecture_Config_Registre) load the material
// dictionary from Fichier_Matiere. Call once at start-up, before the settings
// are read. Calling it again is harmless.
void installHooks();

} // namespace cutting
