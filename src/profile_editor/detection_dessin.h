#pragma once
// What "Détection Profil" does to a drawing on its geometry alone, before
// its sweeps: blocks placed where their inserts put them, splines and
// ellipses followed as arcs and lines, a title frame and elements drawn
// twice left out, and the tool's axis read from the drawing (a centre line,
// the symmetry of a whole outline, or a half outline closing on its axis),
// whatever the drawing's origin and the rotation chosen.

#include <QString>
#include <QStringList>

#include "profile_editor/moddrafting.h"

namespace DetectionDessin {

// Every insert of drawing `dessin` replaced by the elements of its block,
// placed as the insert says (base point, scale, rotation, mirror by a
// negative scale), nested blocks too. An element of a block on layer "0"
// takes the insert's layer, as in CAD programs. Dimension blocks (their
// names start with "*D") are left as they are. The names of the blocks no
// drawing holds go to `manquants`. Returns the number of inserts replaced.
int Eclater_Inserts(Drawings_t& d, int dessin, QStringList* manquants = nullptr);

// Every spline and ellipse of the drawing replaced by the arcs and lines
// that follow it within `tol`. A curve that cannot be followed (out of the
// drawing's plane, knots that do not match its control points, no points)
// stays in the drawing and is named, with why, in the list returned.
// `suivies` receives the number of curves replaced.
QStringList Suivre_Courbes(Drawing& g, double tol, int* suivies = nullptr);

// Lines and arcs drawn twice over each other (the same, or a line lying
// within another): the repeats are deleted. Returns how many.
int Retirer_Doublons(Drawing& g, double tol);

// A rectangle of lines around everything else (a title frame): its lines
// are deleted, and so a frame inside it. Returns how many lines went.
int Retirer_Cadre(Drawing& g, double tol);

// Where the drawing puts the tool's axis.
struct Axe {
    bool Trouve = false;
    bool Vertical = true;
    double Position = 0; // X of a vertical axis, Y of a horizontal one
};
Axe Axe_Du_Dessin(const Drawing& g, double tol);

// Box of the lines and arcs of the drawing (no connection lines); false
// when it has none.
bool Etendue(const Drawing& g, double& x0, double& y0, double& x1, double& y1);

// The tool as it reads about that axis: twice the greatest distance of the
// outline from it, and its extent along it.
struct Lecture {
    double Diametre = 0, Longueur = 0;
};
Lecture Lire(const Drawing& g, const Axe& axe);

// The number of $INSUNITS in words ("millimètres", "pouces", ...; text).
QString Nom_Unite(int insUnits);

} // namespace DetectionDessin
