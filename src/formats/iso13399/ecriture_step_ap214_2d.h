#pragma once
// The half-profile of a cutter or a component as a 2D drawing in a STEP file
// (AP242): trimmed lines and circle arcs in the XY plane (X the radius, Y the
// height), gathered in curve sets with curve styles. A cutter gives two sets,
// its cutting contour ("Cut", yellow) and its body contour ("NoCut", green),
// the body drawing mapped onto a placement at the cutting length; a
// component gives one set. The ISO 13399 exchange-file export writes it
// beside the exchange file as "<Ident>_2D.stp", next to the 3D model.
//
// Lengths, coordinates and radii are written with five decimals. Like the 3D
// model, the drawing is built in memory (a textlines::LineWriter); the caller
// saves it.

#include <QList>
#include <QPointF>
#include <QString>

#include "formats/iso13399/ecriture_step_ap214.h"
#include "model/holder.h"
#include "model/vbarray.h"

namespace ECRITURE_STEP_AP214 {

// The file name of an element's 2D drawing: the safe name of Nom_Fichier_3D
// followed by "_2D.stp".
QString Nom_Fichier_2D(const QString& ident);

// ---- Sections -----------------------------------------------------------------------------

// The header of Ecrire_Entete_AP214 with the AP242 schema.
void Ecrire_Entete_AP242(Sortie& f, const QString& description, const QString& fichier);
// The fixed entities #1 to #32 (product, curve styles "Cut" and "NoCut",
// units, 2D origin) and an empty line; returns 100.
int Ecrire_Contexte_2D(Sortie& f, const QString& nom);
// One trimmed line from p1 along the vector v (not normalised), trimmed at
// the vector's length; returns the TRIMMED_CURVE's identifier (n + 5).
int Ecrire_Ligne_2D(Sortie& f, const QPointF& p1, const QPointF& v, int n);
// One arc of the circle about `centre` of radius r, trimmed between p1 and
// p2; a clockwise arc of at most a quarter turn is trimmed from p2 to p1.
// Returns the TRIMMED_CURVE's identifier (n + 6).
int Ecrire_Arc_2D(Sortie& f, const QPointF& centre, double r, const QPointF& p1, const QPointF& p2, int n);
// Whether Ecrire_Arc_2D trims the arc from its end point to its start point.
bool Arc_2D_Inverse(const QPointF& centre, const QPointF& p1, const QPointF& p2);
// "#id=GEOMETRIC_CURVE_SET('nom', (#c1, #c2, ...));"; returns id.
int Ecrire_Ensemble_Courbes(Sortie& f, const QList<int>& courbes, const QString& nom, int id);
// Layers, styles and the representations of a cutter's drawing: the cutting
// set C on the origin, the body set S mapped at (0, longueurCoupe). n is the
// last identifier used (S); returns n + 19.
int Ecrire_Fin_Profil_2D(Sortie& f, int n, int c, int s, double longueurCoupe);
// Layer and style of a component's set P (n = P); returns n + 3.
int Ecrire_Style_Profil(Sortie& f, int n, int p);

// ---- The walk ----------------------------------------------------------------------------------

// The curves of one contour from its point 2 on: a line into each "C" or
// "NC" point, an arc about each "M" point to the point after it. A step that
// writes no curve (a segment of zero length, an arc with an end on its
// centre: both with a status line; a point of another kind) adds nothing to
// the list. Throws vb::RuntimeError when an arc's end point is missing.
int Ecrire_Contour_2D(Sortie& f, const VBArray<ProfilPoint>& profil, int nombre, int n, QList<int>& courbes);

// The whole drawing (from "ISO-10303-21;" to the end), without saving; the
// header's FILE_NAME names the exchange file. The cutter must already have
// its two contours (vb::RuntimeError otherwise).
void Ecrire_Profil_2D_Outil(Sortie& f, const Cutter& cutter, const QString& nomEchange);
void Ecrire_Profil_2D_Composant(Sortie& f, const Holder& holder, const QString& nomEchange);

} // namespace ECRITURE_STEP_AP214
