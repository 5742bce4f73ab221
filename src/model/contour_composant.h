#pragma once
// The shape of a component as every writer of a stack gives it, whatever
// reader the library came from: its outline, else the cone its gauge length
// and its couplings' diameters give. Outlines come two ways: drawn from the
// axis round the holder and back to the axis (the library's own, most
// catalogues), or as the holder's edge alone from the tool side up (a WorkNC
// holder file, some holder libraries). Closed on the axis, both read the
// same, so a stack written from either has every one of its sections.

#include "model/holder.h"
#include "model/toolliste.h"
#include "model/vbarray.h"

namespace model {

// The first `n` points of an outline closed on the axis: one point on the
// axis at the height of the first point is put before it when the outline
// starts off the axis, one at the height of the last point after it when it
// ends off the axis. An outline already closed comes back as it is.
VBArray<ProfilPoint> Contour_Ferme(const VBArray<ProfilPoint>& profil, int n);

// The number of points of a component's outline a writer takes: its count
// of points when it states one, else all it holds.
int Points_Contour(const Holder& composant);

// The radii of the cone of a component without outline: each coupling's
// diameter (its largest clamped one when it has no nominal one) halved, the
// other's when it has none.
void Rayons_Couplages(const Holder& composant, float& bas, float& haut);

// The shape a component is written with: its outline closed on the axis,
// else the cone from the lower coupling at height 0 up to the upper one at
// its gauge length, (0, 0) (bas, 0) (haut, L) (0, L), L being 0 for a
// collet inside its chuck; empty when it has neither (no diameter, or a
// length or diameter that is no finite number).
VBArray<ProfilPoint> Forme_Composant(const Holder& composant);

// The outline of an assembly's stack as one holder, appended to `l` from
// height `base` up: the edge of each component's shape from its tool side up
// to its gauge length (an edge that crosses it is cut there, and ends the
// component), stacked one above the other, arcs as points, without the axis
// points that close each shape. Below 0 a point is taken at 0; one at 0 not
// farther out than the point before, or one that repeats it, adds nothing.
void Contour_Pile(const ToolListe& lib, const Tool& assemblage, VBArray<ProfilPoint>& l, double base);

// One component's edge appended to such an outline from height `base` up.
void Ajouter_Composant(const Holder& composant, VBArray<ProfilPoint>& l, double base);

// A component's shape up to its gauge length, closed on the axis: the part
// of it that stands in the stack (what lies above goes into the next one or
// into the spindle).
VBArray<ProfilPoint> Forme_A_Jauge(const Holder& composant);

// The height of the top of such an outline (0 for none).
float Hauteur_Contour(const VBArray<ProfilPoint>& l);

} // namespace model
