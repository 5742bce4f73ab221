#pragma once
// An outline with its arcs written as points, for files that hold straight
// sections only. The outline is a revolved half-section run from the axis at
// its foot up to its top, so the solid lies on the left of the way it runs:
// an arc turning left (its centre on the solid's side) is a convex edge and
// its points are set on the tangents, so that no section cuts inside the
// solid; an arc turning right (a cove) gets points on the arc, its sections
// closing it outward. No two points are further apart than 5 degrees.

#include "model/holder.h"
#include "model/vbarray.h"

namespace model {

// A point of kind "M" or "NM": the centre of the arc from the point before it
// to the point after it.
bool Centre_Arc(const ProfilPoint& p);

// The outline with every centre replaced by points of the arc it stands for
// (each taking the kind and mark of the arc's end). A centre without a point
// on either side, or one that lies on an end, is left out.
VBArray<ProfilPoint> Contour_Sans_Arcs(const VBArray<ProfilPoint>& profil);

} // namespace model
