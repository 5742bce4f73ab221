#pragma once
// WorkNC holder outlines: the ".hld" holder file (read and written) and the
// older ".rgh" outline (read). A holder read from either becomes one
// BASICHOLDER component whose profile is the outline, with generic couplings
// made from its first and last radii.
//
// .hld (Windows-1252, CR LF):
//   #10 version="19"
//   #3 <holder name>
//   #1 <n>
//        x  y          n point lines, "####0.000", radius then height
// .rgh: line 1 the number of points (at least 4), then the points from the
// last of the profile to the first (the first may be left out).

#include "model/cutter.h"
#include "model/toolliste.h"

#include <QString>

namespace LECTURE_WORKNC {

// Reads a .hld into a new component. `mode` 0: the holder of the assembly
// being built (private to it, its folder taken below Chemin_HolderWnc);
// -1: a stand-alone component whose folder follows the file's folder.
// `diametre`: the tool-side diameter its clamp coupling must take.
// Only the first "#1" block is read; a "#1" before any "#3" is ignored and
// logged. 0 read; 1 empty path or missing file; 4 the reading failed (file,
// line and cause logged; what was read stays).
int Lecture_HLD(const QString& chemin, int mode, float diametre);

// The name a component written as `nom` into a .hld comes back under: the
// "#3" line as the writer encodes it (Windows-1252, "?" for a character
// beyond it), cleaned as a name read (no "/", "\\", "*", ":", "#"); empty
// when the line gives none and the reader names the component after its file.
QString Nom_Relu_HLD(const QString& nom);

// Reads a .rgh into a new stand-alone component in `unite`. 0 read; 1 empty
// path or missing file; 4 fewer than 4 points, a file ending before its
// points (only the first point may be missing) or a failure: no component
// is then added.
int Lecture_RGH(const QString& chemin, const QString& unite);

} // namespace LECTURE_WORKNC

namespace ECRITURE_WORKNC {

// The writers replace the file whole; false when it cannot be written (the
// old file stays).
// A point list as one holder: negative x and y written 0, the first point's
// height 0 when it is positive.
bool Ecriture_HLD(const QString& chemin, const QString& nom, const VBArray<ProfilPoint>& points);
// A cutter's body: its points of kind "C" not marked "C", heights below 0
// written 0; no "#1" block without a body profile. With `hauteur` >= 0 the
// body is a tool's holder outline: its corners, the part that goes into a
// holder too, up to that height, where the reader takes the holder's length
// (a body drawn shorter goes on at its last radius up to it).
bool Ecriture_HLD_Outil(const QString& chemin, const Cutter& outil, float hauteur = -1);
// One component up to its gauge length L: its "C" points below L, closed at
// (x, L) unless the last point below carries a mark; the count written is the
// number of point lines. Without a profile: (0, 0), (tool-side radius, 0),
// (spindle-side radius, L).
bool Ecriture_HLD_Composant(const QString& chemin, const Holder& composant);

// The stack an assembly's tool file stands on, as the writer writes it: the
// outline of the cutter's body up to where the cutter goes into its first
// component (without ExportHLX), then each component stacked on the previous one (arcs as
// points), as one point list for Ecriture_HLD; how far the cutter stands out
// of the components (the one rule every writer follows, above the stack as
// written); the body's height in the outline, and the length the tool file
// gives (the out length less that body), so that the tool file's length and
// the outline's add up to the assembly's length.
struct Pile_WNC {
    VBArray<ProfilPoint> contour;
    float sortie = 0;
    float corps = 0;
    float longueurOutil = 0;
};
Pile_WNC Pile_Ecrite(const ToolListe& lib, const Tool& assemblage);
VBArray<ProfilPoint> Contour_Pile(const ToolListe& lib, const Tool& assemblage);

} // namespace ECRITURE_WORKNC
