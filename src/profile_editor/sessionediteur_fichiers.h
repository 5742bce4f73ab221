#pragma once
// The profile editor's file commands, headless: the drawing loads (.geo,
// SVG, point lists; the DXF load is SessionEditeur::Charger_dxf), the import,
// load, save and clear buttons, the help text, the TXF export of the
// contour, and the window's closing hand-over. Each takes the window's
// session; file dialogs and messages go through the user interface
// (ui::current()).
//
// The window connects its buttons to these routines and installs, with
// Installer_Services, the loads that the rest of the program calls
// (EditeurProfil::services()).

#include <QSizeF>
#include <functional>

#include "core/userinterface.h"
#include "profile_editor/sessionediteur.h"

namespace CommandesEditeur {

// What the window gives besides the session's own callbacks; each may be empty.
struct Rappels {
    // The picture's current scale width and height in drawing units; empty:
    // the size of the session's ViewWindow.
    std::function<QSizeF()> TailleVue;
};
Rappels& rappels();

// The layer tree rebuilt from DraftLayers(): the root "LAYER" (text 10068),
// then one node "Layer" + i per named layer i.
void Remplir_Arbre_Calques(SessionEditeur& s);

// Loads; each returns at once when the file does not exist.
// An editor drawing file: drawing 0, layers and box from the file; the
// caption and the tolerances stay as they are.
void Charger_GEO(SessionEditeur& s, const QString& path);
// An SVG outline on the layers "NOCUT" and "CUT"; the view centred on it.
void Charger_SVG(SessionEditeur& s, const QString& path);
// A holder point list on layer "1"; the view not centred.
void Charger_HLD(SessionEditeur& s, const QString& path);

// cmdImport (also mnuOuvrirDxf): a DXF, SVG or point-list drawing chosen in
// a dialog, loaded by its extension in lower case.
void cmdImport_Click(SessionEditeur& s);
// cmdLoad: an editor drawing file chosen in a dialog (no zoom).
void cmdLoad_Click(SessionEditeur& s);
// cmdSave: drawing 0 saved as a .geo file with its extents, or as IGES of
// the model space when the dialog is left on the second filter.
void cmdSave_Click(SessionEditeur& s);
// cmdClear: an empty drawing 0, no selection, no layer shown alone, no contour.
void cmdClear_Click(SessionEditeur& s);
// cmdHelp (also mnuHelp): the six steps of a conversion.
void cmdHelp_Click();
// CmdExport (also mnuEnregistrerTXF): the contour written as a one-element
// TXF file chosen in a dialog, of the window's component kind.
void CmdExport_Click(SessionEditeur& s);
// The export's destination: the save dialog; a file that exists is replaced
// only after the overwrite question (Yes replaces, Cancel chooses again, No
// ends), and the drawing being edited (`dessin`) is refused with a message
// and the dialog shown again. Empty: the command ends.
QString Fichier_Export_TXF(const ui::FileRequest& r, const QString& dessin);

// Fills what the TXF contour writer reads of the editor: the drawing's
// path, the height box (txtMY) and the analysis of the cutting part.
void Preparer_Ecriture_TXF(const SessionEditeur& s);

// The window's load: the editor marked open, an empty drawing 0, no
// contour, the default tolerances shown, the cutting-part removal flag off.
void Form_Load(SessionEditeur& s);
// The window's closing (query-unload): the contour handed to the library,
// or exported, and the editor marked closed. The window always closes.
void Form_QueryUnload(SessionEditeur& s);

// Installs the editor's services (EditeurProfil::services()): the four
// loads, "Détection Profil", the presets and the TXF writer's state on this
// session, the snap points through its GetSnap callback, and the window's
// own show, close and hide. The window shows the preset boxes from the session.
void Installer_Services(SessionEditeur& s, std::function<void()> afficher, std::function<void()> fermer,
                        std::function<void()> cacher = {});

} // namespace CommandesEditeur
