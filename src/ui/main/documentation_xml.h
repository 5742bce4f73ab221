#pragma once
// The File menu's two documentation outputs: the library (every visible
// element while an element filter is active, every assembly otherwise) and
// the elements of the magazine in pocket order. Each is written as XML,
// rendered with the sheet of the setting Fichier_XSL and shown in the
// document viewer.

class TALLEMO_FRM;

namespace DocumentationXml {

// "Documentation XML": save dialog (no overwrite question); with the filter
// active, a confirmation (OK/Cancel); then the library or assembly
// documentation. A writer's failure is shown instead of a rendering.
void mnuEcrireFichierXML_Click();
// "Documentation XML suivant liste": reads a magazine first when the library
// has no pocket; with still none, text 1301; else the save dialog and the
// magazine documentation.
void mnuEcrireFichierXML_liste_Click();

// Connects and enables both entries; also installs the display of the
// machine magazine table that the magazine import shows after reading.
void Connecter(TALLEMO_FRM& fenetre);

} // namespace DocumentationXml
