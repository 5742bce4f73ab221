// Mesh pieces of turning tools.

#include "geometry/tournage_creationmaillage.h"

#include "core/fonction_geometrie.h"
#include "geometry/export_stl.h"

#include <cmath>

namespace Tournage_CreationMaillage {

namespace {

using Fonction::Normale_Triangle;

const Point3D Avant{1, 0, 0};
const Point3D Arriere{-1, 0, 0};

double CosD(double a) { return std::cos(a * Fonction::DegToRad); }
double SinD(double a) { return std::sin(a * Fonction::DegToRad); }

// The point moved to the back plane.
Point3D Dos(const Point3D& p, double xb) { return Point3D{xb, p.Y, p.Z}; }

void F(Solid& m, const Point3D& n, const Point3D& a, const Point3D& b, const Point3D& c)
{
    Export_STL::Ajouter_Facette(m, n, a, b, c);
}

// A wall of two triangles sharing the normal of the first corner triple.
void Paroi(Solid& m, const Point3D& n, const Point3D& a1, const Point3D& b1, const Point3D& c1, const Point3D& a2,
           const Point3D& b2, const Point3D& c2)
{
    F(m, n, a1, b1, c1);
    F(m, n, a2, b2, c2);
}

// Walls shared by the four-cornered pieces (corners named as the shank's).
void ParoiS1S2(Solid& m, const Point3D& S1, const Point3D& S2, double xb)
{
    const Point3D S1b = Dos(S1, xb), S2b = Dos(S2, xb);
    Paroi(m, Normale_Triangle(S1, S1b, S2b), S1, S1b, S2b, S1, S2b, S2);
}

void ParoiS3S4(Solid& m, const Point3D& S3, const Point3D& S4, double xb)
{
    const Point3D S3b = Dos(S3, xb), S4b = Dos(S4, xb);
    Paroi(m, Normale_Triangle(S3, S4, S4b), S3, S4b, S4, S3, S3b, S4b);
}

void FaceQuatre(Solid& m, const Point3D& S1, const Point3D& S2, const Point3D& S3, const Point3D& S4)
{
    F(m, Avant, S1, S2, S3);
    F(m, Avant, S1, S3, S4);
}

void DosQuatre(Solid& m, const Point3D& S1, const Point3D& S2, const Point3D& S3, const Point3D& S4, double xb)
{
    const Point3D S1b = Dos(S1, xb), S2b = Dos(S2, xb), S3b = Dos(S3, xb), S4b = Dos(S4, xb);
    F(m, Arriere, S1b, S3b, S2b);
    F(m, Arriere, S1b, S4b, S3b);
}

struct Coins {
    Point3D O, U, V, W;
    double xb;
};

// O, U and V of an insert of side l and corner angle a (degrees); W the far
// corner of the rhombus on those sides.
Coins CoinsPlaquette(double s, double phi, double l, double a, double t)
{
    const double ar = a * Fonction::DegToRad;
    Coins c;
    c.O = Point3D{0, 0, 0};
    c.U = Point3D{0, s * l * std::sin(phi), l * std::cos(phi)};
    c.V = Point3D{0, s * l * std::sin(phi + ar), l * std::cos(phi + ar)};
    const double w = 2.0 * l * std::cos(ar / 2.0);
    c.W = Point3D{0, s * w * std::sin(phi + ar / 2.0), w * std::cos(phi + ar / 2.0)};
    c.xb = -t;
    return c;
}

// The triangle O, U, V up to (not including) its UV wall: 6 facets.
void TriangleSansUV(Solid& m, const Coins& c)
{
    const Point3D Ob = Dos(c.O, c.xb), Ub = Dos(c.U, c.xb), Vb = Dos(c.V, c.xb);
    F(m, Avant, c.O, c.V, c.U);
    Paroi(m, Normale_Triangle(c.O, Ub, Ob), c.O, Ub, Ob, c.O, c.U, Ub);
    Paroi(m, Normale_Triangle(c.O, Ob, Vb), c.O, Ob, Vb, c.O, Vb, c.V);
    F(m, Arriere, Ob, Ub, Vb);
}

Solid Losange(const Coins& c)
{
    Solid m;
    TriangleSansUV(m, c);
    const Point3D Ub = Dos(c.U, c.xb), Vb = Dos(c.V, c.xb), Wb = Dos(c.W, c.xb);
    F(m, Avant, c.U, c.V, c.W);
    Paroi(m, Normale_Triangle(c.V, Vb, Wb), c.V, Vb, Wb, c.V, Wb, c.W);
    Paroi(m, Normale_Triangle(c.W, Wb, c.U), c.W, Wb, c.U, Wb, Ub, c.U);
    F(m, Arriere, Wb, Vb, Ub);
    return m;
}

} // namespace

void Ajouter_Maillage(const Solid& ajout, Solid& cible)
{
    Export_STL::Ajouter_Maillage_Solide(cible, ajout);
}

Solid Maillage_Paroi(double xb, const Point3D& P, const Point3D& Q)
{
    Solid m;
    const Point3D Pb = Dos(P, xb), Qb = Dos(Q, xb);
    Paroi(m, Normale_Triangle(P, Q, Qb), P, Q, Qb, P, Qb, Pb);
    return m;
}

Solid Maillage_Triangle_Extrude(double xb, const Point3D& T1, const Point3D& T2, const Point3D& T3)
{
    Solid m;
    const Point3D T1b = Dos(T1, xb), T2b = Dos(T2, xb), T3b = Dos(T3, xb);
    F(m, Avant, T1, T2, T3);
    Paroi(m, Normale_Triangle(T1, T2b, T1b), T1, T1b, T2b, T1, T2b, T2);
    Paroi(m, Normale_Triangle(T1, T1b, T3b), T1, T3b, T1b, T1, T3, T3b);
    F(m, Arriere, T1b, T3b, T2b);
    return m;
}

Solid Maillage_Quadrangle_Tete(double xb, const Point3D& H1, const Point3D& H2, const Point3D& H3,
                               const Point3D& H4)
{
    Solid m;
    const Point3D H1b = Dos(H1, xb), H2b = Dos(H2, xb), H3b = Dos(H3, xb), H4b = Dos(H4, xb);
    F(m, Avant, H1, H4, H2);
    F(m, Avant, H2, H4, H3);
    Paroi(m, Normale_Triangle(H1, H2b, H1b), H1, H2b, H1b, H1, H2, H2b);
    Paroi(m, Normale_Triangle(H1, H1b, H4b), H1, H1b, H4b, H1, H4b, H4);
    Paroi(m, Normale_Triangle(H4, H4b, H3b), H4, H4b, H3b, H4, H3b, H3);
    F(m, Arriere, H1b, H2b, H4b);
    F(m, Arriere, H3b, H4b, H2b);
    return m;
}

Solid Maillage_Quadrangle_Queue(double xb, const Point3D& S1, const Point3D& S2, const Point3D& S3,
                                const Point3D& S4)
{
    Solid m;
    FaceQuatre(m, S1, S2, S3, S4);
    ParoiS1S2(m, S1, S2, xb);
    const Point3D S2b = Dos(S2, xb), S3b = Dos(S3, xb);
    Paroi(m, Normale_Triangle(S2, S2b, S3), S2, S2b, S3, S3, S2b, S3b);
    ParoiS3S4(m, S3, S4, xb);
    DosQuatre(m, S1, S2, S3, S4, xb);
    return m;
}

Solid Maillage_Quadrangle_Nez(double xb, const Point3D& K1, const Point3D& K2, const Point3D& K3,
                              const Point3D& K4)
{
    Solid m;
    FaceQuatre(m, K1, K2, K3, K4);
    ParoiS1S2(m, K1, K2, xb);
    const Point3D K1b = Dos(K1, xb), K4b = Dos(K4, xb);
    Paroi(m, Normale_Triangle(K4, K1, K4b), K4, K4b, K1, K1, K4b, K1b);
    ParoiS3S4(m, K3, K4, xb);
    DosQuatre(m, K1, K2, K3, K4, xb);
    return m;
}

Solid Maillage_Quadrangle_Raccord(double xb, const Point3D& R1, const Point3D& R2, const Point3D& R3,
                                  const Point3D& R4)
{
    Solid m;
    FaceQuatre(m, R1, R2, R3, R4);
    ParoiS1S2(m, R1, R2, xb);
    ParoiS3S4(m, R3, R4, xb);
    DosQuatre(m, R1, R2, R3, R4, xb);
    return m;
}

Solid Maillage_Plaquette_Triangle(double s, double phi, const Insert& p)
{
    const Coins c = CoinsPlaquette(s, phi, p.EdgeLength, p.Angle, p.Thickness);
    Solid m;
    TriangleSansUV(m, c);
    const Point3D Ub = Dos(c.U, c.xb), Vb = Dos(c.V, c.xb);
    Paroi(m, Normale_Triangle(c.U, c.V, Vb), c.U, c.V, Vb, c.U, Vb, Ub);
    return m;
}

Solid Maillage_Plaquette_Losange(double s, double phi, const Insert& p)
{
    return Losange(CoinsPlaquette(s, phi, p.EdgeLength, p.Angle, p.Thickness));
}

Solid Maillage_Plaquette_Parallelogramme(double s, double phi, const Insert& p)
{
    // The rhombus on the insert's Height on both sides; its Width is not used.
    return Losange(CoinsPlaquette(s, phi, p.Height, p.Angle, p.Thickness));
}

Solid Maillage_Plaquette_Ronde(double s, const Insert& p)
{
    Solid m;
    const double R = p.ICDiameter / 2.0;
    const double xb = -double(p.Thickness);
    const Point3D C{0, s * R, R};
    const Point3D Cb = Dos(C, xb);
    for (int t = 0; t < 360; t += 10) {
        const Point3D P{0, C.Y + R * CosD(t), C.Z + R * SinD(t)};
        const Point3D Q{0, C.Y + R * CosD(t + 10), C.Z + R * SinD(t + 10)};
        const Point3D Pb = Dos(P, xb), Qb = Dos(Q, xb);
        F(m, Avant, C, P, Q);
        F(m, Arriere, Cb, Pb, Qb);
        const Point3D n{0, CosD(t + 5), SinD(t + 5)};
        Paroi(m, n, P, Pb, Q, Q, Pb, Qb);
    }
    return m;
}

Solid Maillage_Cylindre(const Point3D& C, double R, double H)
{
    Solid m;
    const Point3D Ch{C.X, C.Y, C.Z + H};
    for (int t = 0; t < 360; t += 10) {
        const Point3D P{C.X + R * SinD(t), C.Y + R * CosD(t), C.Z};
        const Point3D Q{C.X + R * SinD(t + 10), C.Y + R * CosD(t + 10), C.Z};
        const Point3D Ph{P.X, P.Y, P.Z + H}, Qh{Q.X, Q.Y, Q.Z + H};
        if (t < 180)
            F(m, Point3D{0, 0, -1}, C, P, Q);
        F(m, Point3D{0, 0, 1}, Ch, Ph, Qh);
        Paroi(m, Point3D{SinD(t + 5), CosD(t + 5), 0}, P, Ph, Q, Q, Ph, Qh);
    }
    return m;
}

Solid Maillage_Demi_Cylindre(const Point3D& C, double R, double H)
{
    Solid m;
    for (int t = 180; t < 360; t += 10) {
        const Point3D P{C.X + R * SinD(t), C.Y + R * CosD(t), C.Z};
        const Point3D Q{C.X + R * SinD(t + 10), C.Y + R * CosD(t + 10), C.Z};
        const Point3D Ph{P.X, P.Y, P.Z + H}, Qh{Q.X, Q.Y, Q.Z + H};
        F(m, Point3D{0, 0, -1}, C, P, Q);
        Paroi(m, Point3D{SinD(t + 5), CosD(t + 5), 0}, P, Ph, Q, Q, Ph, Qh);
    }
    const Point3D b{PlanAvant, C.Y + R, C.Z}, c{PlanAvant, C.Y + R, C.Z + H}, d{PlanAvant, C.Y - R, C.Z + H},
        e{PlanAvant, C.Y - R, C.Z};
    F(m, Avant, b, c, d);
    F(m, Avant, d, e, b);
    return m;
}

} // namespace Tournage_CreationMaillage
