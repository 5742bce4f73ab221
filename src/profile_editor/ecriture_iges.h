#pragma once
// IGES (fixed-column ASCII, 80-character lines) for library profiles and
// editor drawings. The Directory Entry and Parameter Data sections are built
// in memory and the whole file is written in one step, so a failure leaves
// no partial file and no temporary files.

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

#include "model/holder.h"
#include "profile_editor/moddrafting.h"

namespace ECRITURE_IGES {

// The clock the writers date their files with; fixed for tests and
// reproducible files for the lifetime of the object (nests).
QDateTime Maintenant();
class HorlogeFixe {
public:
    explicit HorlogeFixe(const QDateTime& moment);
    ~HorlogeFixe();
    HorlogeFixe(const HorlogeFixe&) = delete;
    HorlogeFixe& operator=(const HorlogeFixe&) = delete;

private:
    std::function<QDateTime()> previous_;
};

// Directory Entry fields a writer chooses.
struct Entree {
    int Police = 1;   // line font pattern
    int Niveau = 1;   // level
    int Couleur = 7;  // colour number (2 is forced for 124, 126 and 212)
    int Matrice = 0;  // DE number of a transformation matrix, or 0
    bool Masque = false; // blank status
};

// The D and P sections under construction.
class Fichier {
public:
    // Adds an entity from its parameter record; returns its DE number.
    int Entite(int type, const QString& record, const Entree& e);
    // Start, Global, D, P and Terminate sections with the clock's date.
    QByteArray Assembler(const QString& origine) const;
    int dernierD() const { return prochainD_ - 1; }
    int dernierP() const { return prochainP_ - 1; }

private:
    int prochainD_ = 1, prochainP_ = 1;
    QList<QByteArray> d_, p_;
};

QString Nombre(double v); // "#0.000000"

// Parameter records.
QString Arc100(double cx, double cy, double sx, double sy, double ex, double ey);
QString Composite102(const QList<int>& constituants);
QString Ligne110(double x1, double y1, double z1, double x2, double y2, double z2);
QString Point116(double x, double y, double z);
QString Revolution120(int axe, int generatrice);
QString Matrice124(const double r[9], const double t[3]);
QString Spline126(const DraftSpline& s);
QString Note212(const QString& texte, double x, double y, double z, double rotation);

} // namespace ECRITURE_IGES

namespace SaveIgesTXF {

// Writes the IGES file of a 1-based profile (slot 0 not written): its curves
// as one composite curve, in 3D (format 2) also the surface of revolution;
// the cone flag stops at the first point marked "C". Notes 1, 2 and 3 go at
// the first point, the last point reached and the origin. 1 when written; 0
// for an empty profile (message 1109) or when the file cannot be written.
int SaveIgesContour(const VBArray<ProfilPoint>& profil, int nbPoints, const QString& path, int format, bool cone,
                    const QString& note1, const QString& note2, const QString& note3);

} // namespace SaveIgesTXF

namespace SaveIgesGeo {

int Couleur_IGES(int32_t couleur);
// Writes drawing 0 (every drawing without the flag); false, with a status
// message, when the file cannot be written.
bool SaveIgesDrawing(const Drawings_t& drawings, const QString& path, bool modelSpaceOnly);

} // namespace SaveIgesGeo
