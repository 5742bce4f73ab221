#pragma once
// Helpers shared by the drawing routines of the 3D view (not for other code).

#include "core/couleur.h"
#include "geometry/view/dessin.h"
#include "model/records.h"

#include <QString>
#include <optional>

namespace OpenGL::detail {

Couleur couleurOLE(int ole);
void pose(Dessin& d, const Couleur& c);
Couleur couleurCoupe(const Cutter& c);
Couleur couleurQueue(const Cutter& c);
double sinD(double deg);
double cosD(double deg);
double tanD(double deg);
double arrondi(double v);
void raiseRayon(double r);
QString messageErreur(const char* routine, int number, const QString& description);
void noteIndex(const char* routine, const QString& what);
double segment(Dessin& d, const ProfilPoint& p, const ProfilPoint& q);

// What the shape of a cutter's type left: the height reached, whether the
// shape ended the cutter's drawing itself (with its own return to the tip),
// whether the straight cutting band is left out, and the shoulder radius when
// it is not D/2.
struct FormeDessinee {
    double h = 0;
    bool fini = false;
    bool sansBande = false;
    std::optional<double> rho;
};

// The cutting end of a cutter without a cutting profile, by its type.
FormeDessinee Dessine_Forme(Dessin& d, Cutter& c, const Couleur& coupe, const Couleur& queue);

} // namespace OpenGL::detail
