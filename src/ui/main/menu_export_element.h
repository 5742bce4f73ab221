#pragma once
// The per-element exports of the library tree's pop-up menu (mnuPopUp): one
// command per format that writes the element under the mouse (the tree's
// selected node) or the elements of the current selection into a file of
// their own, the TXF view of the selection, and the source drawing of an
// element opened in the profile editor.
//
// The exports are one table: per item the element it takes (node or
// selection, and which kinds), the dialog's filter, preset name and start
// folder, and the writer. The writers are reached through
// DispatchFormats::ecrivains(); an item whose writer is not installed stays
// in the menu, disabled. Each command ends with the redisplay of the
// selection (panels, 3D view at its default scale, fitted), except the
// VERICUT and TXF view commands.
//
// A writer's result other than 0 is shown by MenuExport::Afficher_Resultat,
// so a failed write never looks like a success; the PowerMill command shows
// every result, 0 included.

#include <QString>
#include <QStringList>
#include <functional>

class TALLEMO_FRM;

namespace MenuExportElement {

// The pop-up items of this module, in menu order.
const QStringList& Items();
// The caption text number of an item (0 for another name).
int Texte_Legende(const QString& item);
// True when the item's writer (or the window it opens) is installed.
bool Item_Disponible(const QString& item);

// The Click handler of an item, by its name ("mnuExportSTL").
void Click(const QString& item);

// What the commands ask of the window; an empty one is skipped.
struct Services {
    // The key of the library tree's selected node ("" when none).
    std::function<QString()> cleNoeud;
    // The redisplay: Chargement_outil::Detail_Outil(0), TALLEMO_FRM::Pic_Paint,
    // Echelle and EchelleReference set to EchelleDefaut, OpenGL::Ajuste_Zoom.
    std::function<void()> reafficher;
    // The TXF viewer reads the temporary TXF file and is shown.
    std::function<void()> afficherTXF;
};
Services& services();
// The window's own services (the main window's tree, view and viewer).
void servicesParDefaut();

// Connects the items of the window's pop-up menu; each is enabled, when the
// menu is about to show, when its writer is installed.
void Connecter(TALLEMO_FRM& fenetre);
void Actualiser(TALLEMO_FRM& fenetre);

} // namespace MenuExportElement
