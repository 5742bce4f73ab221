#pragma once
// The rebuilding of VERICUT tools into assemblies of the library. A VERICUT
// tool lists its cutter and its holder parts (SOR profiles, sweeps,
// cylinders, cones, references to other tools) as separate solids, each
// placed by an Origin in the tool's frame. The library keeps one cutter and
// a stack of components, each with its gauge length and its couplings.
//
// The steps run from the reader's hook (lecture_vericut_xml.h): when a
// holder part ends, when the Holder element ends, and after the last line.
// Couplings made from a profile are named "VericutDN" (lower) and
// "VericutUP" (upper); a coupling that already has a name is left alone.

#include "formats/cam1/lecture_vericut_xml.h"
#include "model/toolliste.h"

#include <limits>

namespace LECTURE_VERICUT {

// End of a holder SOR: total length, plug of its upper cone, gauge length,
// cone marks.
void Fin_SOR_Holder(Etat_Vericut& etat);
// End of a holder Sweep: gauge length and plug of its upper cone.
void Fin_Sweep_Holder(Etat_Vericut& etat);
// End of a Cylinder or a Cone: the cutter's shank when it is the stack's
// only part, else a component of four profile points.
void Fin_Cylindre_Cone(Etat_Vericut& etat, bool cone);
// End of the Holder element: the parts placed within the Holder's own
// Origin (every part's own Origin counts from it, whatever its sign),
// stacked by the height of their lowest point in the tool (their Origin,
// else the Holder's, plus their outline's lowest height, whatever its
// sign); a tool of the turning technology held by a part turning about the
// axis, its inserts off it, taken for the boring head it is; parts drawn
// wholly inside the cutting part left out; the first components that start
// where the cutter ends, or that are drawn from inside it up past its end
// (its own neck or body), merged into the cutter's body, but nothing from
// the gauge point up; then classes, couplings and lengths of the stack;
// each outline then starts at 0 and each part's Origin.Z is that lowest
// point (a holder standing alone keeps its placement).
void Fin_Holder(Etat_Vericut& etat);
// End of the Tool element, its gauge point and driven points read (they
// follow the Holder): nothing standing from the gauge point up stays on the
// cutter's body; a tool of the turning technology that the NC program
// drives by a point on the spindle axis, its inserts off it, is the boring
// head it is, held by a part turning about the axis or not; a screw-in
// head's body drawn from its flutes up to the gauge point is the cutter's.
void Fin_Outil(Etat_Vericut& etat);
// After the last line, over the assemblies the read added: stand-alone
// cutters and components, references, the shank component, lengths. A
// stack whose parts stand above the tip takes its lengths from those
// heights: the out length is where the first part starts, each part reaches
// to the next, the last to the gauge point; with a gauge point at or above
// the out length, the assembly's length is the gauge point and no part
// reaches past it (what is drawn above is the spindle side).
void Passes_Apres_Lecture(Etat_Vericut& etat);

// Pieces of the steps, shared with the reader of the older text form.

// A coupling made from a profile; one that already has a name is kept.
void Coupler(Coupling& c, const char* genre, float diametre, const QString& nom, bool avecMax = false);
// The outline of a cylinder or a cone: (0, y0) (bas, y0) (haut, y1) (0, y1).
void Profil_Quatre_Points(VBArray<ProfilPoint>& p, float bas, float haut, float y0, float y1);
// Removes a component record; every index that named a later one follows it.
// `premierOutil`: the first tool that may name a later component (a reader
// removing a part of the tool it is reading names that tool: the ones
// before it only name components made before this one).
void Retirer_Composant(int index, int premierOutil = 1);
// Removes one position of an assembly's stack with its name.
void Retirer_Position(Tool& t, int position);
// A cutter named by reference takes over the one read in its place: the
// total length grows by the one read, the body and the reference points
// (1 to 8) are the ones read.
void Prendre_Fraise_Lue(Cutter& trouvee, const Cutter& lue);
// The profile ends with an arc's centre and its end point: an arc of 180
// degrees or more ("CW" clockwise, a number as the circle routines take it,
// anything else counter-clockwise) is cut at its middle point, so that every
// arc of a profile is less than a half circle.
void Couper_Arc(VBArray<ProfilPoint>& prof, const QString& direction, double rayon);

// How far the first `n` points of an outline (X radius, Y height) reach in
// the direction of `angle` (radians from +X): at its points, and on each arc
// of less than half a turn in its own direction that turns through that
// direction from its centre (an arc's centre is no point of the outline; an
// arc of half a turn or more was cut in two as it was read). -infinity
// without points.
double Etendue_Profil(const VBArray<ProfilPoint>& p, int n, double angle);
// The largest radius an outline reaches (0 without points).
double Rayon_Atteint(const VBArray<ProfilPoint>& p, int n = std::numeric_limits<int>::max());

// True when the arc from `debut` round `centre` to `fin` is shorter going
// clockwise (X radius, Y height): its counter-clockwise sweep is more than
// half a turn. A half turn, or an end on the centre, is not.
bool Arc_Court_Horaire(const ProfilPoint& debut, const ProfilPoint& centre, const ProfilPoint& fin);

// Every step above, as the reader installs them by default.
Reconstruction_Vericut Reconstruction_Complete();

} // namespace LECTURE_VERICUT
