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
    // Hidden and left loaded, with its drawing: no closing hand-over runs
    // (a reader that showed it for its own work puts it away so).
    std::function<void()> Cacher;
    std::function<void()> Fermer;                        // unloaded
    std::function<void(const QString&)> Charger_dxf;     // a DXF drawing
    std::function<void(const QString&)> Charger_GEO;     // a ".geo" drawing
    std::function<void(const QString&)> Charger_HLD;     // a WorkNC holder outline
    std::function<void(const QString&)> Charger_SVG;     // an SVG profile
    std::function<void()> GetSnap;                       // snap points rebuilt
    // "Détection Profil": the whole chain from the loaded drawing to the
    // contour; modDrafting::editor().ContourReady tells whether one was built.
    std::function<void()> CmdFull_Click;
    // Presets a box or the component kind before a detection: "txtRot",
    // "txtMY", "TextRCorner", or "OptionType" (0 .. 4 as text).
    std::function<void(const QString& nom, const QString& valeur)> Definir;
    // Fills what the TXF contour writer reads of the editor (the drawing's
    // path, the height box, the analysis of the cutting part), for callers
    // that write the contour themselves (the batch import).
    std::function<void()> Preparer_Ecriture_TXF;
    // The kind "Type Composant" holds (0 .. 4): what the drawing enters the
    // library as, once the load (its CUT and NOCUT layers) and the user
    // have chosen it.
    std::function<int()> Genre;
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
    // Who the three edit indexes named when the editor was opened: the
    // editor is modeless, so the library may change under it, and the
    // contour is written back only into the same element.
    struct Identite {
        QString Ident;
        QString UID;
        bool Notee = false; // false: nothing recorded (no element at that index)
    };
    Identite IdentiteComposant, IdentiteOutil, IdentiteOutilContour;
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

// The identity of library element `index` (genre 1 component, 2 cutter);
// Notee false when there is none. Installed by the library side (the
// profile editor's hand-over module); empty: nothing can be recorded.
using LireIdentite = std::function<Valeurs::Identite(int genre, int index)>;
LireIdentite& identiteElement();
// Records the identity of the elements the three edit indexes name.
void Noter_Identites();

// One way of opening the editor for the library.
struct Ouverture {
    // The drawing loaded once the window is shown; empty: the user opens one.
    QString Dessin;
    // The element whose contour is edited (0 none): a component, a cutter's
    // body contour, a cutter's cutting contour.
    int IdComposantEdite = 0;
    int IdOutilEdite = 0;
    int IdOutilContourEdite = 0;
    // The batch entry's detail-tree node (0 none) and the TDM item flag.
    int IndexNoeudLot = 0;
    int ModeTDM = 0;
    // ".hld", ".wkz" and ".rgh" are loaded as point lists (a component's
    // source file); otherwise anything but ".svg" and ".geo" loads as DXF.
    bool ListesPoints = false;
    // The drawing is a temporary file of ours ("Tempo.geo"): deleted once
    // loaded, and not remembered as the drawing being converted.
    bool SupprimerDessin = false;
};
// Opens the editor: ProfilImport set, the temporary TXF deleted, the edit
// indexes, batch node and TDM flag set as given (every one of them, so an
// earlier edit is never written to by a later import) and the identities of
// the edited elements recorded; then the window is shown, the drawing loaded
// by its extension and the snap points rebuilt. False, and nothing changed,
// when the window is not part of the program.
bool Ouvrir(const Ouverture& o);
// The loader of a drawing by its extension (lower case): "geo", "svg",
// point lists when asked, else DXF. Nothing when that loader is not installed.
void Charger_Par_Extension(const QString& chemin, bool listesPoints);

} // namespace EditeurProfil

// The root folder of a WorkNC folder import, set only while its tool files are
// read so that the WorkNC tool reader places tools relative to it; "" otherwise.
QString& DossierRacineWnc();
