// Holder and insert meshes of turning tools.

#include "geometry/tournage_opengl.h"

#include "core/fonction_geometrie.h"
#include "core/modulegeneral.h"
#include "geometry/tournage_creationmaillage.h"

#include <cmath>

namespace Tournage_OpenGL {

using namespace Tournage_CreationMaillage;

namespace {

double TanD(double a) { return std::tan(a * Fonction::DegToRad); }

// Outline corners of one build, each brought within the holder's reach: the
// tangents of lead angles near 90 degrees (and a relief angle of 0 under a
// division) would otherwise put corners at infinity or NaN.
struct Contour {
    // Largest absolute Y or Z allowed, in millimetres. It must be set before the first corner is
    // made, because 0 flattens them all onto the origin.
    double limite = 0;
    // Stays true once a coordinate has been changed, so that one message at the end covers the
    // whole build.
    bool ramene = false;

    double borne(double v)
    {
        // NaN needs its own test: both comparisons below are false for it, and it would be
        // returned unchanged.
        if (std::isnan(v)) {
            ramene = true;
            return 0.0;
        }
        if (v > limite) {
            ramene = true;
            return limite;
        }
        if (v < -limite) {
            ramene = true;
            return -limite;
        }
        return v;
    }
    // A corner (Y, Z) in the front plane.
    Point3D P(double y, double z) { return Point3D{PlanAvant, borne(y), borne(z)}; }
};

} // namespace

// Each style branch places its corners, appends its pieces to SolidShank and leaves in phi the
// angle at which the insert is then built into SolidCut.
void Creer_Maillage_Outil_Tournage(Cutter& c)
{
    const LatheHolder& h = c.LatheHolder;
    const bool plaquette = c.NbInsert >= 1 && c.Insert.count() >= 1;
    const Insert& ins = plaquette ? c.Insert[1] : c.Insert.get(0);
    // Without an insert the radius is 0, so the outlines that start at (r, r) start at the origin.
    const double r = plaquette ? double(ins.CornerRadius) : 0.0;
    const double IC = ins.ICDiameter;
    const double kappa = h.LeadAngle, rho = h.ReliefAngle;
    const double A = h.A, B = h.B, L = h.L, D = h.D, E = h.E, Fd = h.F;
    const double xb = -B;
    const bool ronde = plaquette && ins.Type == QLatin1String("R");

    // Multiplies the Y coordinates, so the two hands are mirror images. A hand other than "L" or
    // "N" is built with -1.
    double s = (h.Hand == QLatin1String("L") || h.Hand == QLatin1String("N")) ? 1.0 : -1.0;
    double phi = 0; // degrees here, radians for the insert pieces

    Contour k;
    // With L = 150 and A = 25, corners are kept within ±175.
    k.limite = std::abs(L + A);
    // A NaN limit would make the comparisons in borne false and let everything through, and an
    // infinite one would restrain nothing.
    if (!std::isfinite(k.limite))
        k.limite = 0;

    Solid& tenon = c.SolidShank;
    auto ajouter = [&](const Solid& m) { Ajouter_Maillage(m, tenon); };
    // The shank has width A and runs from zBas up to L. With Fd = 32, A = 25 and s = -1 it spans Y
    // = -32 to -7.
    auto queue = [&](double zBas) {
        ajouter(Maillage_Quadrangle_Queue(xb, k.P(Fd * s, zBas), k.P(Fd * s, L), k.P((Fd - A) * s, L),
                                          k.P((Fd - A) * s, zBas)));
    };

    if (h.Type == 1) {
        // Cleared before the pieces are appended, otherwise each rebuild would add to the previous
        // holder. A type other than 1 or 2 keeps the mesh it had.
        tenon = Solid{};
        const QString& style = h.Style;
        // Common head of styles L, R, F, G and B, which differ only in the Y of H2 and the Z of
        // H4. The head has no wall on H2H3, where the shank starts; the extra wall closes the step
        // from H2 to the shank's inner side.
        auto teteL = [&](double h2y, double h4z) {
            const Point3D H1 = k.P(r * s, r), H2 = k.P(h2y, E), H3 = k.P(Fd * s, E), H4 = k.P(Fd * s, h4z);
            ajouter(Maillage_Quadrangle_Tete(xb, H1, H2, H3, H4));
            ajouter(Maillage_Paroi(xb, H2, k.P((Fd - A) * s, E)));
            queue(E);
        };
        // With r = 0.8, E = 32 and kappa = -5, H2 lies at Y = 3.6 s.
        if (style == QLatin1String("L") || style == QLatin1String("R")) {
            teteL(s * (r - E * TanD(kappa)), r + Fd * TanD(rho));
            phi = -kappa;
        } else if (style == QLatin1String("F")) {
            teteL(s * (r + E * TanD(rho)), r - Fd * TanD(kappa));
            phi = rho;
        } else if (style == QLatin1String("G")) {
            teteL(s * (r + E * TanD(kappa - 90)), r - Fd * TanD(rho));
            phi = kappa - 90;
        } else if (style == QLatin1String("B")) {
            teteL(0, r + Fd * TanD(rho));
            phi = -kappa;
        } else if (style == QLatin1String("A")) {
            // The division by tan(rho) is infinite for a relief angle of 0; borne then puts T3 at
            // the limit.
            const Point3D T1 = k.P(r * s, r), T2 = k.P(s * (r - E * TanD(kappa)), E), T3 = k.P(s * E / TanD(rho), E);
            ajouter(Maillage_Triangle_Extrude(xb, T1, T2, T3));
            const double zq = Fd * TanD(rho);
            const Point3D Q1 = k.P((Fd - A) * s, E);
            // This shank starts at zq and not at E, so a link piece fills the space between the
            // head and the shank.
            ajouter(Maillage_Quadrangle_Raccord(xb, Q1, k.P((Fd - A) * s, zq), k.P(Fd * s, zq), T3));
            ajouter(Maillage_Paroi(xb, Q1, T2));
            queue(zq);
            phi = -kappa;
        } else if (style == QLatin1String("E")) {
            if (!plaquette) {
                // Nothing to hold: no holder and no insert.
            } else if (!ronde) {
                // A lead angle of 0 would divide by zero, so the rise is then Fd, the value that
                // 45 degrees gives.
                const double dz = kappa == 0 ? Fd : Fd / TanD(kappa);
                ajouter(Maillage_Quadrangle_Tete(xb, k.P(0, r), k.P(-Fd * s, r + dz), k.P((A - Fd) * s, r + dz),
                                                 k.P((A - Fd) * s, (A - Fd) * TanD(rho))));
                queue(E);
                phi = kappa;
            } else if (h.Hand != QLatin1String("N")) {
                // The neck is Fd wide and centred on the round insert's axis: IC = 10 and Fd = 8
                // give Y from 1 to 9, times s, starting at Z = 5.
                const Point3D K1 = k.P((IC + Fd) / 2 * s, IC / 2), K2 = k.P((IC + Fd) / 2 * s, E),
                              K3 = k.P((IC - Fd) / 2 * s, E), K4 = k.P((IC - Fd) / 2 * s, IC / 2);
                const Point3D M2 = k.P(A * s, E + A - Fd), M3 = k.P((IC - Fd) / 2 * s, E + A - Fd);
                ajouter(Maillage_Quadrangle_Nez(xb, K1, K2, K3, K4));
                ajouter(Maillage_Quadrangle_Raccord(xb, K2, M2, M3, K3));
                ajouter(Maillage_Quadrangle_Queue(xb, M2, k.P(A * s, L), k.P((IC - Fd) / 2 * s, L), M3));
                phi = 0;
            } else {
                // Neutral hand: the holder and the round insert centred on Y = 0.
                s = 0;
                // Each side widens by (A - Fd) / 2 over the same height, a 45 degree slope: A =
                // 20, Fd = 8 and E = 15 give zf = 21 while Y goes from 4 to 10.
                const double zf = E + (A - Fd) / 2;
                ajouter(Maillage_Quadrangle_Nez(xb, k.P(Fd / 2, IC / 2), k.P(Fd / 2, E), k.P(-Fd / 2, E),
                                                k.P(-Fd / 2, IC / 2)));
                ajouter(Maillage_Quadrangle_Raccord(xb, k.P(Fd / 2, E), k.P(A / 2, zf), k.P(-A / 2, zf),
                                                    k.P(-Fd / 2, E)));
                ajouter(Maillage_Quadrangle_Queue(xb, k.P(A / 2, zf), k.P(A / 2, L), k.P(-A / 2, L),
                                                  k.P(-A / 2, zf)));
                phi = 0;
            }
        } else {
            // An unhandled style leaves the holder empty, but the insert is still built, with phi
            // at 0.
            ModuleGeneral::Message_Statut(QString::fromUtf8(MessageStyleNonTraite) + style);
        }
        if (style == QLatin1String("E") && !plaquette)
            return;
    } else if (h.Type == 2) {
        tenon = Solid{};
        // Lower end of the flat-faced half bar, which runs up to E before the full cylinder
        // continues to L. With a corner radius of 0, the insert's IC / 2 replaces it.
        double cz = r;
        if (cz == 0 && plaquette)
            cz = IC / 2;
        const double y = k.borne(Fd * s);
        ajouter(Maillage_Cylindre(Point3D{0, y, k.borne(E)}, k.borne(D / 2), k.borne(L - E)));
        ajouter(Maillage_Demi_Cylindre(Point3D{0, y, k.borne(cz)}, k.borne(D / 2), k.borne(E - cz)));
    }

    if (k.ramene)
        ModuleGeneral::Message_Statut(
            QStringLiteral("Porte-outil de tournage : coordonnées hors du porte-outil ramenées à ±%1 mm")
                .arg(k.limite));

    // Without an insert or a shape letter, SolidCut keeps its previous content. With a letter that
    // no branch handles, it ends up empty.
    if (plaquette && !ins.Type.isEmpty()) {
        Solid& p = c.SolidCut;
        p = Solid{};
        const double phiR = phi * Fonction::DegToRad;
        const QString& forme = ins.Type;
        auto est = [&](const char* lettres) {
            return forme.size() == 1 && QByteArray(lettres).contains(char(forme.at(0).toLatin1()));
        };
        if (forme == QLatin1String("T"))
            Ajouter_Maillage(Maillage_Plaquette_Triangle(s, phiR, ins), p);
        else if (est("SCDEMV"))
            Ajouter_Maillage(Maillage_Plaquette_Losange(s, phiR, ins), p);
        else if (est("LABK"))
            Ajouter_Maillage(Maillage_Plaquette_Parallelogramme(s, phiR, ins), p);
        else if (forme == QLatin1String("R"))
            Ajouter_Maillage(Maillage_Plaquette_Ronde(s, ins), p);
    }
}

} // namespace Tournage_OpenGL
