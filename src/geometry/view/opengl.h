#pragma once
// The 3D view: its process-wide state (scale, orientation, extents of the
// last drawing), the painting of the current selection, the drawing of
// cutters, components and assemblies as solids of revolution, the cutter
// shapes by tool type, the dimension lines and the zoom fit.
//
// Every routine draws through a Dessin (see dessin.h): the OpenGL back end in
// the view widgets, the recording one in tests. Each drawing starts at the
// current origin of the model matrix and climbs the z axis. A drawing that
// cannot be completed (an impossible construction) throws vb::RuntimeError;
// the paint catches it per element and goes on with the next step.

#include "geometry/opengl_calculs.h"
#include "geometry/view/dessin.h"
#include "model/records.h"

#include <QString>
#include <functional>

namespace OpenGL {

// ---------------------------------------------------------------------------
// View state

struct EtatVue {
    float Echelle = 0.0014f;            // current scale of the scene
    float EchelleDefaut = 0.0014f;      // 0.0005 with VueVertical, else 0.0014
    float EchelleReference = 0.0014f;   // restored by snapshots and exports
    double RayonVue = 0;                // radial extent of the last drawing, mm
    double LongueurVue = 0;             // length extent of the last drawing, mm
    bool VueIsometrique = false;        // isometric turn
    float AngleRotationVue = 0;         // user rotation about the view's y axis, degrees
    int LargeurVue = 0;                 // pixel size of the picture resized last
    int HauteurVue = 0;
    int LargeurReferenceVue = 400;      // references of the zoom fit
    int HauteurReferenceVue = 40;
    float SourisX = 0;                  // last mouse position with a button down
    float SourisY = 0;
};

EtatVue& vue();
// Back to the start-up values (tests; the scales from the setting VueVertical).
void resetVue();
// The start-up scales: EchelleDefaut from the setting VueVertical, Echelle
// and EchelleReference equal to it.
void Init_Echelle();
// The iso flag under the name other windows use.
inline bool& VueIso() { return vue().VueIsometrique; }

// The repaint of the main view (TALLEMO_FRM.Pic_Paint) that Ajuste_Zoom ends
// with; installed by the main view widget. Without one nothing is repainted.
void Installe_Repeint_Vue_Principale(std::function<void()> repaint);
void Repeint_Vue_Principale();

// ---------------------------------------------------------------------------
// Painting

// Camera, scale and orientation of the scene (steps before the selection).
void Prepare_Vue(Dessin& d);
// The current selection of the library (assembly, component, cutter), each
// step on its own: a step that fails or whose index is out of range is
// skipped (and noted) and the next one runs.
void Dessine_Selection(Dessin& d);
// The whole paint: Prepare_Vue, then the selection inside a pushed matrix.
// The view extents are reset first so that the zoom fit follows what is shown.
void Dessine_Vue(Dessin& d);

// ---------------------------------------------------------------------------
// Elements

void Dessine_Outil(Dessin& d, Cutter& cutter, bool centre);
// Colour (r, g, b) 0 .. 1; leaves the origin raised by Holder.Length.
void Dessine_Composant(Dessin& d, const Holder& holder, float r, float g, float b, bool centre);
void Dessine_Assemblage(Dessin& d, const Tool& tool);
void Dessine_Outil_Tournage(Dessin& d, const Cutter& cutter, bool centre);
void Dessine_Maillage(Dessin& d, const Solid& solid);
double Dessine_Profil_Coupe(Dessin& d, const Cutter& cutter);
void Dessine_Corps(Dessin& d, const Cutter& cutter);
double Dessine_Arc(Dessin& d, const ProfilPoint& start, const ProfilPoint& centre, const ProfilPoint& end);
void Dessine_Cotes(Dessin& d, const QString& unite, double rayon, double longueur, double projection,
                   const QString& suffixe);
// The label's font is given as its point size (18, 24 or 36); the glyphs are
// those of the 18-point font, 10 mm high in the element's frame.
void Affiche_Texte(Dessin& d, int police, const QString& texte, double x, double y, double z,
                   float r = 0, float g = 0, float b = 0);

// Angle_Segment and Pente_Segment: geometry/opengl_calculs.h (headless).

// ---------------------------------------------------------------------------
// Cutter shapes by type; each returns the height reached (origin on top).

double Dessine_Bout_Torique(Dessin& d, double D, double rayon);
double Dessine_Cone_Rayons(Dessin& d, double D, double alpha, double dp, double R, double R2);
double Dessine_Filetage(Dessin& d, double D, double dp, double Lch, double Lc, double A);
double Dessine_Taraud(Dessin& d, double D, double dp, double Lch, double Lc, double A);
double Dessine_Etages(Dessin& d, int stepNR, const VBArray<StepDescr>& steps, double dp);
double Dessine_APT7(Dessin& d, double D, double R, double E, double F, double A, double B, double Lc);
double Dessine_APT10(Dessin& d, double D, double R, double E, double F, double A, double B, double Lc,
                     double R2, double E2, double F2);
double Dessine_Grande_Vitesse(Dessin& d, double D, double R, double R2, double dp);
double Dessine_Queue_Aronde(Dessin& d, double D, double Ac, double Lc, double R);
double Dessine_Tonneau(Dessin& d, int subType, double D, double Lc, double R, double R2, double F2, double& rho);

// Height of a cone that widens by `delta` in radius with the included angle
// `angle` (degrees): delta / tan(angle / 2), 0 when the angle is not
// strictly between 0 and 180.
double Hauteur_Cone(double delta, double angle);

// ---------------------------------------------------------------------------
// Zoom and input

// Shrinks Echelle so that the extents of the last drawing fit the reference
// width and height, then repaints the main view.
void Ajuste_Zoom();
// Double click: Echelle and EchelleReference back to EchelleDefaut, then the fit.
void Reinitialise_Zoom();
// Key press by character code: "i" toggles the iso turn, "r" turns by 15
// degrees, "e" resets the turn; the caller repaints for every key.
void Touche_Vue(int code);
// Mouse move with `bouton` (1 left, 2 right, 4 middle, or-ed), `shift`
// (1 = Shift) at (x, y): a right drag without Shift zooms; the position is
// kept while a button is down. The caller repaints for every move.
void Souris_Vue(int bouton, int shift, float x, float y);

// ---------------------------------------------------------------------------
// Problems met while painting (an element index out of range, a construction
// that cannot be computed): each distinct one is kept once, and handed to
// the status line and the error log by Signale_Anomalies, which the view
// widgets run after the paint (never from inside it).

void Note_Anomalie(const QString& message);
QStringList Anomalies_En_Attente();
void Signale_Anomalies();
// Forgets the problems already reported (tests).
void Oublie_Anomalies();

} // namespace OpenGL
