#pragma once
// The 3D model of a cutter or a component as a STEP file (AP214, boundary
// representation): the half-profile swept about the Z axis, every segment a
// face of revolution (plane ring or disc, cylinder, cone, torus) with its own
// colour style, all faces gathered in one closed shell. The ISO 13399
// exchange-file export writes it beside the exchange file as
// "<Ident>_3D.stp".
//
// The file is built in memory (a textlines::LineWriter, lines ended by CR LF,
// Windows-1252) and put in place by one checked save, so a failure never
// leaves a half-written file.
//
// Entry points for the exchange-file export:
//   Export_3D_Outil(cutter, exchangePath) / Export_3D_Composant(holder, exchangePath)
// write "<folder of exchangePath>/<safe Ident>_3D.stp" and give back whether
// it was written and the path of the file. The element is never changed:
// missing contours are built on a copy.

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

#include "core/couleur.h"
#include "core/point3d.h"

namespace textlines {
class LineWriter;
}
struct Cutter;
struct Holder;

namespace ECRITURE_STEP_AP214 {

using Sortie = textlines::LineWriter;

// ---- Whole files ---------------------------------------------------------------

struct Resultat {
    bool ok = false;
    QString fichier; // the path of the STEP file (also when it was not written)
};

// The STEP file of the cutter beside the exchange file: its folder, the file
// name of Nom_Fichier_3D(Ident). FILE_NAME names the exchange file.
Resultat Export_3D_Outil(const Cutter& cutter, const QString& cheminEchange);
// The same for a component; a component without a contour gets no file
// (ok false, fichier empty).
Resultat Export_3D_Composant(const Holder& holder, const QString& cheminEchange);

// Lower level: the model written to exactly `chemin`, FILE_NAME giving
// `nomEchange`. False (logged, nothing written) when the walk fails or the
// file cannot be saved.
bool Ecrire_Fichier_3D_Outil(const Cutter& cutter, const QString& chemin, const QString& nomEchange);
bool Ecrire_Fichier_3D_Composant(const Holder& holder, const QString& chemin, const QString& nomEchange);

// The file name of an element's model: the Ident made safe for a file name
// (the cleaning of names: "/" and "\" become "_", ...; blanks around it
// trimmed; "Sans_nom" for a name left empty) followed by "_3D.stp". Never a
// path: the result holds no separator and is never "." or "..".
QString Nom_Fichier_3D(const QString& ident);

// A text as a STEP string body: apostrophes and backslashes doubled.
QString Texte_STEP(const QString& texte);
// A number in a fixed pattern of vb::Format ("0.0000", ...); a negative
// value that rounds to zero loses its sign.
QString Nombre(double x, const char* motif);

// ---- The date and time of FILE_NAME ---------------------------------------------------

// The current local date and time unless fixed below.
QDateTime Horodatage_Courant();
// Fixes the date and time written in FILE_NAME for the lifetime of the object.
class HorodatageFixe {
public:
    explicit HorodatageFixe(QDateTime h);
    ~HorodatageFixe();
    HorodatageFixe(const HorodatageFixe&) = delete;
    HorodatageFixe& operator=(const HorodatageFixe&) = delete;

private:
    std::function<QDateTime()> previous_;
};

// ---- Sections of the file --------------------------------------------------------------

// "ISO-10303-21;" .. "DATA;": description = the element's name, fichier = the
// file name written in FILE_NAME. Both are written as STEP strings.
void Ecrire_Entete_AP214(Sortie& f, const QString& description, const QString& fichier);
// The same header for another schema (written as it stands in FILE_SCHEMA).
void Ecrire_Entete_Schema(Sortie& f, const QString& description, const QString& fichier, const QString& schema);
// The fixed entities #1 to #13 and an empty line; returns 100.
int Ecrire_Contexte_3D(Sortie& f, const QString& nom);
// The shell of the faces, the solid and its representation context; returns
// the last identifier used (n + 9).
int Ecrire_Solide(Sortie& f, int n, const QList<int>& faces, const QString& nom);
// An empty line, "ENDSEC;" and "END-ISO-10303-21;" (shared with the exchange file).
void Ecrire_Fin(Sortie& f);

// ---- Faces of revolution -------------------------------------------------------------------
// Each takes the last identifier used (n) and returns the last one it used,
// that of its last face; a two-face builder's first face is the identifier
// before. Points are (radius, 0, height). Each ends with an empty line.

// Plane ring at P.Z between two circles. sens 1: the segment runs outward
// (the face looks down), 0: inward.
int Face_Plan_Couronne(Sortie& f, const Point3D& p, double rmin, double rmax, int n, int sens, const Couleur& c);
// Plane disc of radius r at P.Z; nothing (n returned) when r is 0.
int Face_Plan_Disque(Sortie& f, const Point3D& p, double r, int n, int sens, const Couleur& c);
// Cylinder of radius |P1.X| from P1 to P2; nothing when P1.X is 0.
int Face_Cylindre(Sortie& f, const Point3D& p1, const Point3D& p2, int n, const Couleur& c);
// Cone from P1 to P2 (P1.X != P2.X): placed at its lower circle when the
// radius grows with the height, at its upper circle otherwise.
int Face_Cone(Sortie& f, const Point3D& p1, const Point3D& p2, int n, const Couleur& c);
// Cone whose apex P1 lies on the axis.
int Face_Cone_Pointe(Sortie& f, const Point3D& p1, const Point3D& p2, int n, const Couleur& c);
// Torus of the arc from P1 to P2 about Pc (radius r); faces "F1N"/"F2N", or
// "F1I"/"F2I" when the arc turns clockwise by at most a quarter turn. The
// caller makes sure neither end lies on the centre.
int Face_Tore(Sortie& f, const Point3D& pc, double r, const Point3D& p1, const Point3D& p2, int n, const Couleur& c);
// Whether Face_Tore writes the inverted faces for this arc.
bool Tore_Inverse(const Point3D& pc, const Point3D& p1, const Point3D& p2);

// ---- The walk --------------------------------------------------------------------------------

// What a straight segment of the profile becomes.
enum class Segment {
    Rien,        // nothing: on the axis, or of zero length
    Cone,        // inclined
    ConePointe,  // inclined from the axis (cutting contour of a cutter only)
    Cylindre,    // vertical, off the axis
    Couronne,    // horizontal, both ends off the axis
    Disque,      // horizontal, one end on the axis
};
// Exact comparisons, no tolerance. pointe: the apex cone is allowed.
Segment Classe_Segment(const Point3D& p1, const Point3D& p2, bool pointe);

// Writes the faces of one segment and appends them to the face list; returns
// the last identifier used (n when nothing was written). A zero-length
// segment is skipped with a status line.
int Ecrire_Segment(Sortie& f, const Point3D& p1, const Point3D& p2, int n, const Couleur& c, bool pointe,
                   QList<int>& faces);
// The same for the arc from P1 about Pc to P2; an arc with an end on its
// centre is skipped with a status line.
int Ecrire_Arc(Sortie& f, const Point3D& p1, const Point3D& pc, const Point3D& p2, int n, const Couleur& c,
               QList<int>& faces);

// The whole DATA content of a model (from "ISO-10303-21;" to the end),
// without saving. Throws vb::RuntimeError on a contour too short for the
// walk. The cutter must already have its contours.
void Ecrire_Modele_Outil(Sortie& f, const Cutter& cutter, const QString& nomEchange);
void Ecrire_Modele_Composant(Sortie& f, const Holder& holder, const QString& nomEchange);

} // namespace ECRITURE_STEP_AP214
