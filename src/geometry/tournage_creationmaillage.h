#pragma once
// Mesh pieces of turning tools: the holder outlines extruded through the
// holder's thickness, the inserts by shape and the round bars. Each returns a
// new mesh that Ajouter_Maillage appends to the tool's.
//
// Frame: the insert's cutting corner at the origin, Z along the holder, Y
// sideways, X through the thickness. Outline corners lie in the front plane
// X = -0.1; P' is P moved to the back plane X = xb. Front faces have the
// normal (1, 0, 0), back faces (-1, 0, 0); a wall's two triangles share the
// normal of the corner triple that defines it.

#include "model/records.h"

namespace Tournage_CreationMaillage {

// The front plane of every holder outline.
inline constexpr double PlanAvant = -0.1;

// Appends the added mesh's facets after the target's (target counts grow by
// the added counts; facet j of the added mesh becomes facet old NbFacet + j).
void Ajouter_Maillage(const Solid& ajout, Solid& cible);

// A side wall from P to Q through to the back plane: 2 facets.
Solid Maillage_Paroi(double xb, const Point3D& P, const Point3D& Q);
// A triangle with walls on T1T2 and T1T3: 6 facets.
Solid Maillage_Triangle_Extrude(double xb, const Point3D& T1, const Point3D& T2, const Point3D& T3);
// A holder head with walls on H1H2, H4H1 and H4H3: 10 facets.
Solid Maillage_Quadrangle_Tete(double xb, const Point3D& H1, const Point3D& H2, const Point3D& H3,
                               const Point3D& H4);
// A shank with walls on S1S2, S2S3 and S3S4 (open on S4S1): 10 facets.
Solid Maillage_Quadrangle_Queue(double xb, const Point3D& S1, const Point3D& S2, const Point3D& S3,
                                const Point3D& S4);
// A nose with walls on K1K2, K4K1 and K3K4: 10 facets.
Solid Maillage_Quadrangle_Nez(double xb, const Point3D& K1, const Point3D& K2, const Point3D& K3,
                              const Point3D& K4);
// A link piece with walls on R1R2 and R3R4: 8 facets.
Solid Maillage_Quadrangle_Raccord(double xb, const Point3D& R1, const Point3D& R2, const Point3D& R3,
                                  const Point3D& R4);

// Inserts from X = 0 to X = -Thickness; s the hand sign, phi the orientation
// in radians. Triangle: 8 facets; rhombus: 12; parallelogram (the rhombus on
// the insert's Height): 12; round: 144.
Solid Maillage_Plaquette_Triangle(double s, double phi, const Insert& insert);
Solid Maillage_Plaquette_Losange(double s, double phi, const Insert& insert);
Solid Maillage_Plaquette_Parallelogramme(double s, double phi, const Insert& insert);
Solid Maillage_Plaquette_Ronde(double s, const Insert& insert);

// A cylinder along Z from the centre C (its bottom half-cap left open): 126
// facets; the half X <= C.X of a cylinder closed by a flat face at X = -0.1,
// without its top cap: 56 facets.
Solid Maillage_Cylindre(const Point3D& C, double R, double H);
Solid Maillage_Demi_Cylindre(const Point3D& C, double R, double H);

} // namespace Tournage_CreationMaillage
