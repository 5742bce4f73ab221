#pragma once
// What "Détection Profil" does to a drawing on its geometry alone, before
// its sweeps: blocks placed where their inserts put them, splines and
// ellipses followed as arcs and lines, a title frame and elements drawn
// twice left out, and the tool's axis read from the drawing (a centre line,
// the symmetry of a whole outline, or a half outline closing on its axis),
// whatever the drawing's origin and the rotation chosen.

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "profile_editor/moddrafting.h"

namespace DetectionDessin {

// Every insert of drawing `dessin` replaced by the elements of its block,
// placed as the insert says (base point, scale, rotation, mirror by a
// negative scale), nested blocks too. An element of a block on layer "0"
// takes the insert's layer, as in CAD programs. Dimension blocks (their
// names start with "*D") are left as they are. The names of the blocks no
// drawing holds go to `manquants`, those nested too deep to be placed (a
// block that holds itself, a chain of more than 16 blocks) to `profonds`.
// Returns the number of inserts replaced.
int Eclater_Inserts(Drawings_t& d, int dessin, QStringList* manquants = nullptr, QStringList* profonds = nullptr);

// Every spline and ellipse of the drawing replaced by the arcs and lines
// that follow it within `tol`. A curve that cannot be followed (out of the
// drawing's plane, knots that do not match its control points, no points)
// stays in the drawing and is named, with why, in the list returned.
// `suivies` receives the number of curves replaced. The status line counts
// the curves; Esc stops the following (`interrompu` then true, the curves
// not yet followed left as they are).
QStringList Suivre_Courbes(Drawing& g, double tol, int* suivies = nullptr, bool* interrompu = nullptr);

// Lines and arcs drawn twice over each other (the same, or a line lying
// within another): the repeats are deleted. Returns how many. With
// `memeCalque`, only repeats on one layer: a tool's edge that its holder's
// bore draws again on the holder's layer stays the tool's.
int Retirer_Doublons(Drawing& g, double tol, bool memeCalque = false);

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
// A tool drawn at an angle (neither along nor across the page): most of
// its lines run one way, its flanks along its axis. The angle of that way,
// in degrees counter-clockwise from the Y axis, in (-90, 90]; false when the
// lines run mostly along or across the page.
bool Axe_Oblique(const Drawing& g, double* angle);

// Box of the lines and arcs of the drawing (no connection lines); false
// when it has none.
bool Etendue(const Drawing& g, double& x0, double& y0, double& x1, double& y1);
// The same box without the centre lines (dash-dot lines run past the
// outline at both ends): the tool's own.
bool Etendue_Outil(const Drawing& g, double& x0, double& y0, double& x1, double& y1);

// The tool as it reads about that axis: twice the greatest distance of the
// outline from it, and its extent along it.
struct Lecture {
    double Diametre = 0, Longueur = 0;
};
Lecture Lire(const Drawing& g, const Axe& axe);

// Elements on layers switched off (a negative colour) or frozen (flag 1):
// deleted, as the CAD program does not show them; their layers' names are
// added to `calques`. Returns how many went.
int Retirer_Calques_Caches(Drawing& g, QStringList& calques);

// Elements with a coordinate that is no number or lies beyond 10 km of
// the origin (a stray line at 1e200): deleted. Returns how many.
int Retirer_Lointains(Drawing& g);

// Polylines drawn out of the drawing's plane (a 3D polyline whose points
// do not share one Z): one lying in the XZ or the YZ plane (a front or a
// side view) is read in that plane; any other stays and is named in
// `refus`. Returns how many were read in their own plane.
int Polylignes_Dans_Leur_Plan(Drawing& g, QStringList& refus);

// A second view drawn apart from the one that holds the axis (an end view
// beside the side view): a closed group of lines and arcs lying apart from
// it is deleted; the view kept is the one a centre line runs through, else
// the largest. `vues` receives how many views went. What is not joined
// to the view kept and comes nowhere near it (a sheet's frame, a title
// block, a table or a logo beside the tool), closed or not, goes too:
// `ecartes` receives how many elements. Returns the number of elements
// deleted.
int Retirer_Vues_Separees(Drawing& g, double tol, int* vues = nullptr, int* ecartes = nullptr);

// Pieces drawn on layers of their own about the axis at X = 0 (a tool, its
// collet, its holder; a drill and its insert), whatever else the drawing
// holds (an axis, dimensions, texts, lines across the outline): a piece is
// what a layer draws along the axis away from it. The tool is the piece at
// the tip that a holder wraps, with the pieces that share its length
// without wrapping it (an insert, its shank drawn hidden); the holder is
// every other piece. `fraise` keeps the tool, else the holder; the other
// pieces' elements are deleted. Returns the layers kept (empty: the
// drawing is no such assembly); `autres` receives the layers left out.
// Pieces drawn on one layer are told apart by the colour given to their
// entities (a colour number or a true colour), or else each outline drawn
// end to end is a piece (named after its layer and its number there;
// `surUnCalque` then true), taken as a tool only when its holder's nose
// wraps it and it stands out of it by at least its diameter: outlines that
// merely meet are one tool.
// `pince`, when given and true, asks for the holder's collet instead of
// the whole holder: the piece a nut or a body wraps that stands out of it
// by less than its diameter; it is then true when the collet was taken
// (false: none is drawn, and the holder was taken).
QStringList Garder_Pieces_Du_Genre(Drawing& g, bool fraise, double tol, QStringList& autres,
                                   bool* surUnCalque = nullptr, bool* pince = nullptr);

// Chains of at least three lines shorter than `court`, each turning little
// from the one before (a curve exported as short lines): replaced by the
// arcs and lines that follow them within `tol`. Returns how many chains.
int Suivre_Chaines(Drawing& g, double tol, double court);

// A whole circle centred on the axis (X = 0) whose widest points the
// outline's flanks end on: a ball drawn as a circle; it becomes the half on
// the side away from the body. Returns how many.
int Boules_Cercles(Drawing& g, double tol);
// A half outline whose axis is one of its own sides (X = 0, no centre line
// drawn) holding a whole circle off the axis, as an insert's screw hole in
// a turning holder seen from above: the largest such circle's diameter;
// 0 when there is none (a whole outline, a centre line drawn, a circle on
// the axis).
double Trou_Hors_Axe(const Drawing& g, double tol);

// The heights of the lines drawn across the outline (whole, or its half
// from the axis) between its ends, as tool makers mark the end of the
// cutting part; the axis at X = 0. Lowest first.
std::vector<double> Lignes_De_Coupe(const Drawing& g, double tol);

// The scale the drawing's dimensions tell: what they measure of the
// geometry over the number they show, the same for every dimension that
// gives both (2: drawn at 2:1); 1 when they tell none or disagree.
// `mesure` and `dit` receive the first such pair.
double Echelle_Des_Cotes(const Drawings_t& d, int dessin, double* mesure = nullptr, double* dit = nullptr);

// The dimensions whose number disagrees with what they measure (a broken
// view's overall length, a dimension typed over): each one's measurement
// and the number it shows.
std::vector<std::pair<double, double>> Cotes_En_Desaccord(const Drawings_t& d, int dessin);

// A whole outline (both sides of the axis at X = 0) whose sides reach out
// differently over a stretch of its length: no body of revolution (a
// boring head's bar off its axis, a part drawn beside the tool). `droite`
// and `gauche` receive how far each side reaches at the height where they
// differ most.
bool Revolution_Asymetrique(const Drawing& g, double tol, double* droite = nullptr, double* gauche = nullptr);

// One outline, the tip at its lower end, that may hold a tool and its
// holder drawn as one: it steps out near square from a narrower part that
// stands out by at least its diameter (a shank entering a holder's nose)
// to at least 1.75 times its width, widens on by a quarter more (a flange)
// and narrows again towards its far end (a taper, a shank behind the
// flange). A stepped shank, a step drill, a collar or a face mill do not
// widen again and narrow after. `hors` receives the outline's width and
// length, `marche` the step's height from the tip and the widths below and
// above it.
struct Marche_Porte {
    double diametre = 0, longueur = 0, hauteur = 0, dessous = 0, dessus = 0;
};
bool Outil_Et_Porte_En_Un(const Drawing& g, double tol, Marche_Porte* marche = nullptr);

// A tool's tip on the axis drawn by a slanted line that something else
// drawn outreaches from a little way up on (a drill's central insert, its
// peripheral insert standing a little behind the point): the clean-up keeps
// at each height only what reaches out farthest and deletes an element
// whole, so the tip would go with the line. Each such line is cut where it
// stops reaching out farthest (more than `ecart` inside), and the piece from
// the tip is returned, to be put back should the clean-up delete it.
std::vector<DraftLine> Pointes_Depassees(Drawing& g, double tol, double ecart);

// Dimensions exploded into lines and texts (a CAD program's "explode",
// an export that writes no DIMENSION): a line showing the number of its
// length written beside it, with at each end an extension line across it
// that runs a little past it and on to what it measures. Those lines are
// deleted, as a dimension would be. Returns how many.
int Retirer_Cotes_Eclatees(Drawing& g, double tol);

// The break lines of a view broken to fit the sheet: chains of short lines
// turning sharply left and right in turn (a zigzag) drawn across the
// outline over most of its width. The indexes of their lines, in order;
// empty when the view is not broken.
std::vector<int> Lignes_De_Rupture(const Drawing& g, double tol);
// The same lines deleted: they are no part of the tool's outline, whose
// parts the ordering joins across the break. Returns how many.
int Retirer_Lignes_De_Rupture(Drawing& g, double tol);

// The number of $INSUNITS in words ("millimètres", "pouces", ...; text).
QString Nom_Unite(int insUnits);

} // namespace DetectionDessin
