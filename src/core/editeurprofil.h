#pragma once
// The profile editor seen from the rest of the program: the services its
// window installs when it is part of the program (show it, load a drawing,
// rebuild its snap points, close it) and the values a command sets before it
// shows the editor, which the editor reads when it hands its result over.
//
// Commands that open the editor (the Import menu, a drawing named on the
// command line or dropped on the tree, the contour commands, the batch
// conversions) go through here, so none of them depends on the window.

#include <QString>
#include <functional>

namespace EditeurProfil {

// What the editor window installs; an empty one means the window is not part
// of the program (the callers then tell the user so).
struct Services {
    std::function<void()> Afficher;                      // shown modeless
    std::function<void()> Fermer;                        // unloaded
    std::function<void(const QString&)> Charger_dxf;     // a DXF drawing
    std::function<void(const QString&)> Charger_GEO;     // a ".geo" drawing
    std::function<void(const QString&)> Charger_HLD;     // a WorkNC holder outline
    std::function<void(const QString&)> Charger_SVG;     // an SVG profile
    std::function<void()> GetSnap;                       // snap points rebuilt
};
Services& services();

// The hand-over values.
struct Valeurs {
    // True: the editor's result is to enter the library (through FichierTempoTXF).
    bool ProfilImport = false;
    // The temporary TXF file of the hand-over (program folder + "tallemo_tempo.txf").
    QString FichierTempoTXF;
    // The drawing to open.
    QString FichierDXF;
    // The component or cutter whose contour is edited (0 = none).
    int IdComposantEdite = 0;
    int IdOutilEdite = 0;
    int IdOutilContourEdite = 0;
    // The batch entry (detail-tree node) being converted (0 = none).
    int IndexEntreeEnCours = 0;
    // 1 while a TDM catalogue item is being drawn.
    int ImportTDMEnCours = 0;
    // True while the editor window is loaded (its Load sets it, its closing clears it).
    bool EditeurProfilCharge = false;
};
Valeurs& valeurs();

// Both back to their defaults (tests).
void reset();

// The path of the hand-over file: the program folder followed by "tallemo_tempo.txf".
QString Chemin_Tempo_TXF();

// True when the window can be shown with a drawing (Afficher and Charger_dxf installed).
bool Disponible();

// Prepares a drawing's way into the library: ProfilImport true,
// FichierTempoTXF set and an existing file there deleted (a failure is
// ignored: the editor writes the file anew).
void Preparer_Import();

// The drawing case: prepares the import, remembers the drawing, shows the
// window and loads the drawing. Nothing when the window is not part of the program.
void Ouvrir_Dessin(const QString& chemin);

} // namespace EditeurProfil

// The root folder of a WorkNC folder import, set only while its tool files are
// read so that the WorkNC tool reader places tools relative to it; "" otherwise.
QString& DossierRacineWnc();
