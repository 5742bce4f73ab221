#pragma once
// Selection routines of the profile editor: by window, by pick, by layer,
// by entity type, horizontal lines and small elements. Each one appends
// references to the selection list from position SelectedCount on and raises
// SelectedCount (editor()); none removes an entry or checks for one already
// listed. Layer names compare exactly.

#include "profile_editor/moddrafting.h"

namespace modDrafting {

// Inserts are followed through their blocks to this depth; an insert nested
// deeper (a block that inserts itself, directly or through others) counts as
// empty.
inline constexpr int MaxInsertDepth = 16;

// Appends one reference at position SelectedCount (the list is cut or grown
// to that size first) and raises SelectedCount.
void AppendSelected(RefList& list, const QString& kind, int index);

// Every element of the drawing that meets the rectangle (corners in any
// order): points inside, lines and polylines crossing or with an end inside,
// arcs and ellipses by centre, ends or crossing, splines by a curve point,
// texts by their base segment, faces by an edge, inserts by their placed
// content.
void SelectWindow(const DraftLine& rectangle, const Drawings_t& d, int drawing, RefList& list);
// The first element met by a box of 10 pixels around the point; unitsX and
// unitsY are the drawing units of one pixel. A point is found inside the
// box; other elements only where they cross one of its sides. The box's
// sides go to `sides` when given (bottom, top, left, right).
bool PickElement(double unitsX, double unitsY, const Drawings_t& d, int drawing, const DraftPoint& at,
                 ElementRef& ref, DraftPoint& hit, const std::function<void(const DraftLine&)>& sides = {});
void SelectLayer(const QString& layer, const Drawings_t& d, int drawing, RefList& list);
void SelectOtherLayers(const Drawings_t& d, int drawing, RefList& list, const QString& a, const QString& b);
// Points, ellipses, splines, texts, faces and inserts.
void SelectOtherTypes(const Drawings_t& d, int drawing, RefList& list);
// Lines whose ends differ in Y by less than 0.005; arcs spanning less than
// 0.1 degree or more than 359.9 (full circles).
void SelectHorizontal(const Drawings_t& d, int drawing, RefList& list);
// Lines shorter and arcs of a radius smaller than DTol.
void SelectSmall(const Drawings_t& d, int drawing, RefList& list);

// The rectangle with P1 its lower-left and P2 its upper-right corner.
DraftLine NormalizeBox(const DraftLine& box);
// Whether an arc meets the rectangle (already normalised): centre inside a
// rectangle wider and taller than its diameter, an end inside, or a crossing
// of one of its sides.
bool ArcMeetsBox(const DraftLine& box, const DraftArc& a);

} // namespace modDrafting
