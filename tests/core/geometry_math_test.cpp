#include <gtest/gtest.h>

#include <cmath>

#include "core/fonction_cercle.h"
#include "core/fonction_geometrie.h"
#include "core/partage_fonction_avec_tornimo.h"
#include "core/vb.h"
#include "support/scripted_ui.h"

using namespace Fonction;

namespace {

void ExpectPoint(const Point3D& p, double x, double y, double z, double tol = 1e-12)
{
    EXPECT_NEAR(p.X, x, tol);
    EXPECT_NEAR(p.Y, y, tol);
    EXPECT_NEAR(p.Z, z, tol);
}

} // namespace

TEST(GeometryMath, Vectors)
{
    ExpectPoint(Normalise_Vecteur({0, 0, 0}), 0, 0, 0, 0);
    ExpectPoint(Normalise_Vecteur({3, 0, 4}), 0.6, 0, 0.8);
    ExpectPoint(Produit_Vectoriel({1, 0, 0}, {0, 1, 0}), 0, 0, 1, 0);
    ExpectPoint(Rotation_Vecteur_Axe({0, 0, 1}, 90, {1, 0, 0}), 0, 1, 0);
    ExpectPoint(Rotation_Vecteur_Axe({1, 0, 0}, -90, {0, 1, 0}), 0, 0, -1);
    ExpectPoint(Normale_Triangle({0, 0, 0}, {1, 0, 0}, {1, 1, 0}), 0, 0, -1);
    ExpectPoint(Normale_Triangle({0, 0, 0}, {1, 1, 1}, {2, 2, 2}), 0, 0, 0, 0); // degenerate
    // The direction need not be a unit vector.
    ExpectPoint(Projection_Point_Droite({3, 5, 0}, {1, 1, 0}, {4, 0, 0}), 3, 1, 0);
    EXPECT_DOUBLE_EQ(Distance_Points({1, 2, 3}, {4, 6, 3}), 5);
}

TEST(GeometryMath, AnglesBetweenVectors)
{
    EXPECT_NEAR(Angle_Signe_Vecteurs({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 90, 1e-12);
    EXPECT_NEAR(Angle_Signe_Vecteurs({1, 0, 0}, {0, 1, 0}, {0, 0, -1}), -90, 1e-12);
    EXPECT_EQ(Angle_Signe_Vecteurs({0, 0, 0}, {0, 1, 0}, {0, 0, 1}), 0);
    EXPECT_EQ(Angle_Signe_Vecteurs({1, 2, 3}, {1, 2, 3}, {0, 0, 1}), 0);
    // Nearly parallel vectors: the cosine rounds past 1 without giving NaN.
    EXPECT_FALSE(std::isnan(Angle_Signe_Vecteurs({0.1, 0.1, 0.1}, {0.3, 0.3, 0.3}, {0, 0, 1})));

    EXPECT_NEAR(Angle_Trois_Points({0, 0, 0}, {1, 0, 0}, {2, 0, 0}), 0, 1e-12);
    EXPECT_NEAR(Angle_Trois_Points({0, 0, 0}, {1, 0, 0}, {1, 1, 0}), 90, 1e-12);
    EXPECT_NEAR(Angle_Trois_Points({0, 0, 0}, {1, 0, 0}, {0, 0, 0}), 180, 1e-12);
    EXPECT_EQ(Angle_Trois_Points({1, 0, 0}, {1, 0, 0}, {3, 0, 0}), 0);
}

TEST(GeometryMath, PlaneAngles)
{
    EXPECT_DOUBLE_EQ(Angle_Vecteur_2D(0, -1), 270);
    EXPECT_DOUBLE_EQ(Angle_Vecteur_2D(-1, 0), 180);
    EXPECT_NEAR(Angle_Vecteur_2D(1, 1), 45, 1e-12);
    EXPECT_EQ(Angle_Vecteur_2D(0, 0), 0);
    EXPECT_FLOAT_EQ(Angle_Vecteur_2D_Rayon(0, -1, 1), 270);
    EXPECT_EQ(Angle_Vecteur_2D_Rayon(1, 1, 0), 0);
    EXPECT_EQ(Angle_Vecteur_2D_Rayon(3, 1, 1), 0); // x / length beyond 1

    EXPECT_EQ(Angle_Polaire(0, 0), 0);
    EXPECT_DOUBLE_EQ(Angle_Polaire(-1, 0), Pi);
    EXPECT_DOUBLE_EQ(Angle_Polaire(-1, -1), -3 * Pi / 4);
    EXPECT_DOUBLE_EQ(Angle_Polaire(0, -2), -Pi / 2);
    EXPECT_DOUBLE_EQ(Angle_Polaire(1, 1), Pi / 4);

    EXPECT_DOUBLE_EQ(Arc_Sinus(1), Pi / 2);
    EXPECT_NEAR(Arc_Sinus(0.5), Pi / 6, 1e-15);
    EXPECT_DOUBLE_EQ(Arc_Cosinus(-1), Pi);
    EXPECT_EQ(Arc_Cosinus(1), 0);
    EXPECT_TRUE(std::isnan(Arc_Sinus(1.5)));

    EXPECT_NEAR(Ramene_Angle_Pi(3 * Pi), Pi, 1e-12);
    EXPECT_NEAR(Ramene_Angle_Pi(-5 * Pi / 2), -Pi / 2, 1e-12);
    EXPECT_NEAR(Ramene_Angle_Pi(1e9), std::remainder(1e9, 2 * Pi), 1e-6);

    // The coarse direction is within one table step (1.8 degrees) of the true one.
    for (double deg : {10.0, 45.0, 100.0, 170.0, -30.0, -135.0}) {
        const double a = deg * DegToRad;
        EXPECT_NEAR(Angle_Direction_Grossier(std::cos(a), std::sin(a), 0, 0), deg, 1.8) << deg;
    }

    using namespace Partage_fonction_avec_tornimo;
    struct Cas {
        Point3D a, b;
        float angle;
    };
    const Cas cas[] = {{{0, 0}, {-1, -1}, 225}, {{0, 0}, {1, 1}, 45},   {{0, 0}, {-1, 1}, 135},
                       {{0, 0}, {1, -1}, 315},  {{0, 0}, {0, 2}, 90},   {{0, 0}, {0, -2}, 270},
                       {{1, 1}, {1, 1}, 270},   {{0, 0}, {-3, 0}, 180}, {{0, 0}, {3, 0}, 0}};
    for (const Cas& c : cas)
        EXPECT_NEAR(Angle_Direction_Points(c.a, c.b), c.angle, 1e-4) << c.b.X << "," << c.b.Y;
    EXPECT_FLOAT_EQ(Pente_Points({0, 0}, {2, 1}), 0.5f);
    EXPECT_FLOAT_EQ(Pente_Points({1, 0}, {1, 5}), 3.2e13f);
    EXPECT_FLOAT_EQ(Pente_Points({1, 5}, {1, 0}), -3.2e13f);
}

TEST(GeometryMath, PointToLineRaySegment)
{
    double t = -1;
    EXPECT_DOUBLE_EQ(Distance_Point_Droite_Param({-2, 1, 0}, {0, 0, 0}, {2, 0, 0}, t), 1);
    EXPECT_DOUBLE_EQ(t, -1);
    EXPECT_DOUBLE_EQ(Distance_Point_Demi_Droite({-2, 1, 0}, {0, 0, 0}, {2, 0, 0}, t), std::sqrt(5.0));
    EXPECT_EQ(t, 0);
    EXPECT_DOUBLE_EQ(Distance_Point_Segment_Param({5, 0, 0}, {0, 0, 0}, {2, 0, 0}, t), 3);
    EXPECT_EQ(t, 1);
    EXPECT_DOUBLE_EQ(Distance_Point_Segment_Param({1, 3, 0}, {0, 0, 0}, {2, 0, 0}, t), 3);
    EXPECT_DOUBLE_EQ(t, 0.5);
    EXPECT_DOUBLE_EQ(Fonction_Cercle::Distance_Point_Droite({7, 2, 0}, {0, 0, 0}, {1, 0, 0}), 2);
    EXPECT_DOUBLE_EQ(Fonction_Cercle::Distance_Point_Segment({7, 2, 0}, {0, 0, 0}, {1, 0, 0}), std::sqrt(40.0));
    // Beyond the end: the end point exactly.
    const Point3D fin = Fonction_Cercle::Point_Proche_Segment({9, 9, 9}, {1.5, 2.25, -3}, {2, 4, 8});
    EXPECT_EQ(fin, (Point3D{3.5, 6.25, 5}));
    // A zero direction counts as the origin point, not NaN.
    EXPECT_DOUBLE_EQ(Distance_Point_Droite_Param({3, 4, 0}, {0, 0, 0}, {0, 0, 0}, t), 5);
}

TEST(GeometryMath, DistancesBetweenLinearComponents)
{
    double s = 0, t = 0;
    // Skew lines: closest points at (0,0,0) and (0,0,1).
    EXPECT_NEAR(Distance_Droites({-1, 0, 0}, {1, 0, 0}, {0, -1, 1}, {0, 1, 0}, s, t), 1, 1e-12);
    EXPECT_NEAR(s, 1, 1e-12);
    EXPECT_NEAR(t, 1, 1e-12);
    // The same as segments that stop short: the ends come into play.
    EXPECT_NEAR(Distance_Segments({-1, 0, 0}, {0.5, 0, 0}, {0, -1, 1}, {0, 0.5, 0}, s, t),
                std::sqrt(0.25 + 0.25 + 1), 1e-12);
    EXPECT_NEAR(s, 1, 1e-12);
    EXPECT_NEAR(t, 1, 1e-12);
    // A ray pointing away from the other line starts at its origin.
    EXPECT_NEAR(Distance_Droite_Demi_Droite({0, 0, 0}, {1, 0, 0}, {3, 2, 0}, {0, 1, 0}, s, t), 2, 1e-12);
    EXPECT_NEAR(s, 3, 1e-12);
    EXPECT_EQ(t, 0);
    EXPECT_NEAR(Distance_Demi_Droites({0, 0, 0}, {1, 0, 0}, {-2, -2, 0}, {0, -1, 0}, s, t), std::sqrt(8.0),
                1e-12);
    EXPECT_NEAR(Distance_Demi_Droite_Segment({0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {0, 1, 0}, s, t),
                std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(s, 1.5, 1e-12);
    EXPECT_NEAR(t, 1, 1e-12);
    EXPECT_NEAR(Distance_Droite_Segment({0, 1, 0}, {1, 0, 0}, {5, -1, 0}, {0, 4, 0}, s, t), 0, 1e-12);
    EXPECT_NEAR(s, 5, 1e-12);
    EXPECT_NEAR(t, 0.5, 1e-12);

    // Parallel components: s from the projection of the second origin, t = 0.
    EXPECT_NEAR(Distance_Droites({0, 0, 0}, {1, 0, 0}, {4, 3, 0}, {2, 0, 0}, s, t), 3, 1e-12);
    EXPECT_NEAR(s, 4, 1e-12);
    EXPECT_EQ(t, 0);
    // Collinear segments running opposite ways, apart: the nearest ends, not the
    // second origin (the gap is 1, between x = 1 and x = 2).
    EXPECT_NEAR(Distance_Segments({0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {-1, 0, 0}, s, t), 1, 1e-12);
    EXPECT_NEAR(s, 1, 1e-12);
    EXPECT_NEAR(t, 1, 1e-12);
    // Overlapping parallel segments: distance is the offset.
    EXPECT_NEAR(Distance_Segments({0, 0, 0}, {4, 0, 0}, {5, 1, 0}, {-3, 0, 0}, s, t), 1, 1e-12);
}

TEST(GeometryMath, LineAndCircle)
{
    using Fonction_Cercle::Intersection_Droite_Cercle;
    QList<Point3D> pts;
    EXPECT_EQ(Intersection_Droite_Cercle({0, 0, 5}, {1, 0, 0}, {0, 0, 0}, 1, pts), 2);
    ASSERT_EQ(pts.size(), 3);
    ExpectPoint(pts[1], -1, 0, 0);
    ExpectPoint(pts[2], 1, 0, 0);
    EXPECT_EQ(Intersection_Droite_Cercle({0, 1, 0}, {1, 0, 0}, {0, 0, 0}, 1, pts), 1);
    ExpectPoint(pts[1], 0, 1, 0);
    EXPECT_EQ(pts.size(), 3);
    EXPECT_EQ(Intersection_Droite_Cercle({0, 2, 0}, {1, 0, 0}, {0, 0, 0}, 1, pts), 0);
    EXPECT_EQ(pts.size(), 3);
    EXPECT_EQ(Intersection_Droite_Cercle({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 1, pts), 0);
    // An off-centre circle and a slanted line.
    EXPECT_EQ(Intersection_Droite_Cercle({10, 0, 0}, {1, 1, 0}, {12, 2, 0}, 2, pts), 2);
    EXPECT_NEAR(Distance_Points(pts[1], {12, 2, 0}), 2, 1e-9);
    EXPECT_NEAR(Distance_Points(pts[2], {12, 2, 0}), 2, 1e-9);
}

TEST(GeometryMath, ArcSweep)
{
    using Fonction_Cercle::Angle_Balayage_Arc;
    Point3D q;
    // A quarter circle counter-clockwise (direction "1") and its middle point.
    EXPECT_NEAR(Angle_Balayage_Arc("1", {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, 1, q), 90, 1e-12);
    ExpectPoint(q, std::sqrt(0.5), std::sqrt(0.5), 0);
    // Any other number reverses the sign of the difference.
    EXPECT_NEAR(Angle_Balayage_Arc("0", {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, 1, q), -90, 1e-12);
    // The difference is not brought into 0..360: 90 to 0 counter-clockwise gives -90.
    EXPECT_NEAR(Angle_Balayage_Arc("1", {0, 1, 0}, {1, 0, 0}, {0, 0, 0}, 1, q), -90, 1e-12);
    // A half circle within 0.001 of the diameter, in either direction text.
    EXPECT_EQ(Angle_Balayage_Arc("1", {-1, 0, 0}, {1.0005, 0, 0}, {0, 0, 0}, 1, q), 180);
    EXPECT_EQ(Angle_Balayage_Arc("CW", {-1, 0, 0}, {1, 0, 0}, {0, 0, 0}, 1, q), 180);
    ExpectPoint(q, 0, 1, 0); // clockwise from (-1, 0) to (1, 0) passes over the top
    EXPECT_EQ(Angle_Balayage_Arc("ccw", {-1, 0, 0}, {1, 0, 0}, {0, 0, 0}, 1, q), 180);
    ExpectPoint(q, 0, -1, 0);
    // A full circle: 360, and the point opposite the start, on the circle.
    EXPECT_EQ(Angle_Balayage_Arc("1", {5, 2, 0}, {5, 2, 0}, {3, 2, 0}, 2, q), 360);
    ExpectPoint(q, 1, 2, 0);
    // A direction that is not a number ends the reading in the general case.
    EXPECT_THROW(Angle_Balayage_Arc("CW", {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, 1, q), vb::RuntimeError);
}

TEST(GeometryMath, ArcCentres)
{
    Point3D m, c;
    Fonction_Cercle::Centre_Arc_Rayon({0, 0, 0}, {2, 0, 0}, std::sqrt(2.0), {0, 0, 1}, 0, m, c);
    ExpectPoint(m, 1, 0, 0);
    ExpectPoint(c, 1, -1, 0);
    Fonction_Cercle::Centre_Arc_Rayon({0, 0, 0}, {2, 0, 0}, std::sqrt(2.0), {0, 0, 1}, 1, m, c);
    ExpectPoint(c, 1, 1, 0);
    // A radius below half the chord puts the centre on the chord, never NaN.
    Fonction_Cercle::Centre_Arc_Rayon({0, 0, 0}, {2, 0, 0}, 0.5, {0, 0, 1}, 0, m, c);
    ExpectPoint(c, 1, 0, 0);

    Point3D centre{9, 9, 9}, normale;
    Fonction_Cercle::Cercle_Trois_Points({1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, centre, normale);
    ExpectPoint(centre, 0, 0, 0);
    ExpectPoint(normale, 0, 0, 1);
    // Out of the XY plane: three points of a circle about (1, 2, 3) in the plane x = 1.
    Fonction_Cercle::Cercle_Trois_Points({1, 5, 3}, {1, 2, 6}, {1, -1, 3}, centre, normale);
    ExpectPoint(centre, 1, 2, 3, 1e-9);

    ScriptedUi ui;
    centre = {9, 9, 9};
    Fonction_Cercle::Cercle_Trois_Points({0, 0, 0}, {1, 1, 0}, {2, 2, 0}, centre, normale);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, "CircleThreePt !");
    EXPECT_EQ(centre, (Point3D{9, 9, 9}));

    double t = 0;
    Point3D p;
    short drapeau = 0;
    Fonction_Cercle::Intersection_Droites({0, 0, 0}, {1, 0, 0}, {3, -2, 0}, {0, 1, 0}, t, p, drapeau);
    EXPECT_EQ(drapeau, 0);
    EXPECT_DOUBLE_EQ(t, 2);
    ExpectPoint(p, 3, 0, 0);
    Fonction_Cercle::Intersection_Droites({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}, t, p, drapeau);
    EXPECT_EQ(drapeau, 1);
    EXPECT_EQ(t, 0);

    Fonction_Cercle::Point_Cercle_Angle(90, 2, p);
    ExpectPoint(p, 0, 2, 0);
}
