#pragma once
// The view of the automatic assembly search: the current cutter at the
// bottom and every candidate of the search as a column of its components
// above it, side by side; the candidates that exist in the library in green,
// the component under the mouse in red. A current library assembly is drawn
// exploded along its axis, a current component alone.
//
// Drawn through the Dessin interface with the routines of the 3D view, so the
// layout can be checked on the recording back end. Every piece that can be
// picked is drawn under a name; the names are handed out while drawing and a
// table gives, for each name, what was drawn under it (the cutter, or the
// component at a position of a candidate or of the library assembly). A
// back end that wants the names (the pick pass) implements Nommage.

#include "geometry/view/dessin.h"
#include "model/records.h"

#include <QString>
#include <vector>

namespace OpenGlAssemblage {

// View state of the search window, process-wide. The zoom Echelle, the iso
// flag VueIso and the last mouse position are those of the main view
// (OpenGL::vue()).
struct EtatVueAssemblage {
    float DecalageVueY = 0;            // pan across the columns, mm
    float DecalageVueZ = 0;            // pan along the axis, mm
    int NomSelectionne = 0;            // name of the piece under the mouse, 0 = none
    double EcartAssemblages = 80;      // column spacing, mm (widened by wide pieces)
    double HauteurAssemblages = 0;     // extents of the last drawing, mm
    double LargeurAssemblages = 0;
    // The tool tip the last drawing asks for (the name of the piece under the
    // mouse); empty when none is.
    QString InfoBulle;
};
EtatVueAssemblage& etat();
// Back to the start values, table of names emptied (tests).
void reset();

// The default column spacing, set when the window loads, at each search from
// its button and when it closes.
constexpr double EcartDefaut = 80.0;

// --- Names ---------------------------------------------------------------

// What was drawn under a name.
struct PieceNommee {
    enum Genre { Aucune, Outil, ComposantCandidat, ComposantAssemblage };
    Genre genre = Aucune;
    int candidat = 0;   // index in AssemblagesDetectes (ComposantCandidat)
    int assemblage = 0; // index in ToolListe.Tools (ComposantAssemblage)
    int position = 0;   // component position, 1 = cutter side
};

// The cutter is always drawn under this name.
constexpr int NomOutil = 1;

// The table of the last drawing: index = name (0 = none, 1 = the cutter).
const std::vector<PieceNommee>& TableNoms();
// What a name stands for (genre Aucune for 0 or a name not handed out).
PieceNommee Piece(int nom);
// The name the last drawing gave to the component at a position of a
// candidate; 0 when it was not drawn.
int Nom_Composant_Candidat(int candidat, int position);
// The candidate a name belongs to (its component drawn under it), 0 when the
// name is not a candidate's component.
int Candidat_Du_Nom(int nom);

// From the keyboard: the name of the next (sens > 0) or previous component
// drawn after or before `nom`, among the candidates' and the library
// assembly's components, going round; 0 when none was drawn.
int Nom_Voisin(int nom, int sens);

// A back end that draws each named piece apart (the pick pass) implements
// this too: nommer(n) starts the piece named n, nommer(0) ends it.
class Nommage {
public:
    virtual ~Nommage() = default;
    virtual void nommer(int nom) = 0;
};

// --- Drawing -------------------------------------------------------------

// The whole paint of the search view: camera, scale, the current assembly,
// component or cutter (each step on its own, a failing step is skipped).
// The name table is rebuilt; the caller swaps the buffers.
void Dessine_Vue_Assemblages(OpenGL::Dessin& d);
// The cutter and every candidate of the search, in columns.
void Dessine_Assemblages_Detectes(OpenGL::Dessin& d);
// A library assembly exploded along its axis; `index` is its index in
// ToolListe.Tools, kept in the table of names.
void Dessine_Assemblage_Eclate(OpenGL::Dessin& d, const Tool& t, int index = 0);
// Fits Echelle to the extents of the last drawing (no repaint). Given the
// picture's size in pixels, the scale is lowered further where the drawing
// would still reach past the picture's edges (a wide picture shows less of
// the row of candidates than a square one).
void Ajuste_Zoom_Assemblage(int largeur = 0, int hauteur = 0);

// The colours of the candidates' components: under the mouse, existing.
constexpr float RougeSelection[3] = {1.0f, 0.1171875f, 0.1953125f};
constexpr float VertExistant[3] = {0.05078125f, 0.609375f, 0.05859375f};

// --- Input ---------------------------------------------------------------

// The view's mouse move without Shift: `bouton` 1 left, 2 right (or-ed), at
// (x, y) in the picture's pixels. Left: pans by 60 mm along the larger move;
// right: zooms by 0.00002 a move. The position is kept while a button is
// down. Returns true when the caller should pick under the mouse (no button).
bool Souris(int bouton, bool shift, float x, float y);
// Key by character code: "i" (105) sets the iso view; every other key,
// upper-case "I" included, does nothing. True when the view changed.
bool Touche(int code);
// Double click: zoom and reference back to 0.001, no pan, no iso; then the fit.
void Reinitialise_Vue();

} // namespace OpenGlAssemblage
