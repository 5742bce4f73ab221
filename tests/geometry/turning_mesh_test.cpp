// Turning tools: mesh pieces and the holder and insert meshes built from a
// cutter's lathe holder and first insert.

#include <gtest/gtest.h>

#include "geometry/tournage_creationmaillage.h"
#include "geometry/tournage_opengl.h"
#include "support/scripted_ui.h"

#include <cmath>

using namespace Tournage_CreationMaillage;
using Tournage_OpenGL::Creer_Maillage_Outil_Tournage;

namespace {

Point3D P(double y, double z) { return Point3D{PlanAvant, y, z}; }

struct Boite {
    Point3D lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
};

Boite Etendue(const Solid& s, int premier = 0, int dernier = -1)
{
    if (dernier < 0)
        dernier = s.NbFacet - 1;
    Boite b;
    for (int v = 3 * premier; v <= 3 * dernier + 2; ++v) {
        const Point3D& p = s.Vertex[size_t(v)];
        b.lo = {std::min(b.lo.X, p.X), std::min(b.lo.Y, p.Y), std::min(b.lo.Z, p.Z)};
        b.hi = {std::max(b.hi.X, p.X), std::max(b.hi.Y, p.Y), std::max(b.hi.Z, p.Z)};
    }
    return b;
}

void ExpectFini(const Solid& s, const char* nom)
{
    EXPECT_EQ(s.NbVertex, 3 * s.NbFacet) << nom;
    ASSERT_EQ(s.Vertex.size(), size_t(s.NbVertex)) << nom;
    ASSERT_EQ(s.Normal.size(), size_t(s.NbFacet)) << nom;
    for (const Point3D& p : s.Vertex)
        ASSERT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z)) << nom;
    for (const Point3D& n : s.Normal)
        ASSERT_TRUE(std::isfinite(n.X) && std::isfinite(n.Y) && std::isfinite(n.Z)) << nom;
}

Insert Plaquette(const char* forme, double ic = 12.7, double r = 0.4)
{
    Insert p;
    p.Type = QString::fromLatin1(forme);
    p.ICDiameter = float(ic);
    p.CornerRadius = float(r);
    p.Thickness = 4.76f;
    p.Angle = 80;
    p.EdgeLength = 12.9f;
    p.Height = 10;
    return p;
}

// A square-shank holder A 25 x B 20, L 150, E 30, F 32.
Cutter Outil(const char* style, const char* main, std::optional<Insert> plaquette, int type = 1)
{
    Cutter c;
    c.TypeTool = 2;
    LatheHolder& h = c.LatheHolder;
    h.Type = type;
    h.Style = QString::fromLatin1(style);
    h.Hand = QString::fromLatin1(main);
    h.LeadAngle = 5;
    h.ReliefAngle = 6;
    h.A = 25;
    h.B = 20;
    h.L = 150;
    h.D = 20;
    h.E = 30;
    h.F = 32;
    if (plaquette) {
        c.Insert.append(*plaquette);
        c.NbInsert = 1;
    }
    return c;
}

void ExpectPoint(const Point3D& a, const Point3D& b, const char* quoi)
{
    EXPECT_NEAR(a.X, b.X, 1e-6) << quoi;
    EXPECT_NEAR(a.Y, b.Y, 1e-6) << quoi;
    EXPECT_NEAR(a.Z, b.Z, 1e-6) << quoi;
}

Solid Marque()
{
    Solid s;
    s = Maillage_Paroi(-1, P(0, 0), P(1, 1));
    return s;
}

} // namespace

TEST(turningMesh, PiecesFacetCountsAndFaces)
{
    const Insert ins = Plaquette("C");
    struct Cas {
        const char* nom;
        Solid m;
        int facettes;
    };
    const Point3D a = P(0, 0), b = P(0, 10), c = P(5, 10), d = P(5, 0);
    const Cas cas[] = {
        {"wall", Maillage_Paroi(-20, a, b), 2},
        {"extruded triangle", Maillage_Triangle_Extrude(-20, a, b, c), 6},
        {"head", Maillage_Quadrangle_Tete(-20, a, b, c, d), 10},
        {"shank", Maillage_Quadrangle_Queue(-20, a, b, c, d), 10},
        {"nose", Maillage_Quadrangle_Nez(-20, a, b, c, d), 10},
        {"link", Maillage_Quadrangle_Raccord(-20, a, b, c, d), 8},
        {"triangle insert", Maillage_Plaquette_Triangle(1, 0, ins), 8},
        {"rhombus insert", Maillage_Plaquette_Losange(-1, 0.3, ins), 12},
        {"parallelogram insert", Maillage_Plaquette_Parallelogramme(1, 0, ins), 12},
        {"round insert", Maillage_Plaquette_Ronde(1, ins), 144},
        {"cylinder", Maillage_Cylindre(Point3D{0, 0, 30}, 10, 120), 126},
        {"half cylinder", Maillage_Demi_Cylindre(Point3D{0, 0, 6}, 10, 24), 56},
    };
    for (const Cas& k : cas) {
        EXPECT_EQ(k.m.NbFacet, k.facettes) << k.nom;
        ExpectFini(k.m, k.nom);
        for (const Point3D& n : k.m.Normal)
            EXPECT_NEAR(std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z), 1.0, 1e-9) << k.nom;
    }
    // Outlines run from the front plane to the back plane.
    const Solid& tete = cas[2].m;
    EXPECT_EQ(tete.Normal[0], (Point3D{1, 0, 0}));
    EXPECT_EQ(tete.Normal[9], (Point3D{-1, 0, 0}));
    EXPECT_EQ(Etendue(tete).lo.X, -20.0);
    EXPECT_EQ(Etendue(tete).hi.X, PlanAvant);
    // Inserts from X = 0 to minus their thickness; the first corner at the origin.
    const Solid& tri = cas[6].m;
    EXPECT_EQ(tri.Vertex[0], (Point3D{}));
    EXPECT_NEAR(Etendue(tri).lo.X, -4.76, 1e-6);
    EXPECT_EQ(Etendue(tri).hi.X, 0.0);
    // U along Z for phi = 0; the parallelogram's far corner at 2 Height cos(a/2).
    EXPECT_NEAR(tri.Vertex[2].Z, 12.9, 1e-5);
    const Solid& para = cas[8].m;
    EXPECT_NEAR(std::hypot(para.Vertex[3 * 6 + 2].Y, para.Vertex[3 * 6 + 2].Z),
                2 * 10 * std::cos(40 * 3.14159265358979323846 / 180), 1e-5);
    // The half cylinder keeps the half X <= its centre and is closed in front.
    const Solid& demi = cas[11].m;
    EXPECT_LE(Etendue(demi).hi.X, 1e-9);
    EXPECT_EQ(demi.Normal[55], (Point3D{1, 0, 0}));
    EXPECT_NEAR(Etendue(demi).lo.Z, 6.0, 1e-12);
    EXPECT_NEAR(Etendue(demi).hi.Z, 30.0, 1e-12);
}

TEST(turningMesh, AppendingKeepsOrder)
{
    Solid cible = Maillage_Triangle_Extrude(-5, P(0, 0), P(0, 1), P(1, 1));
    const Solid ajout = Maillage_Quadrangle_Queue(-5, P(0, 0), P(0, 10), P(5, 10), P(5, 0));
    const Solid avant = cible;
    Ajouter_Maillage(ajout, cible);
    EXPECT_EQ(cible.NbFacet, 16);
    EXPECT_EQ(cible.NbVertex, 48);
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(cible.Normal[size_t(j)], avant.Normal[size_t(j)]);
    for (int j = 0; j < 10; ++j) {
        EXPECT_EQ(cible.Normal[size_t(6 + j)], ajout.Normal[size_t(j)]);
        for (int v = 0; v < 3; ++v)
            EXPECT_EQ(cible.Vertex[size_t(3 * (6 + j) + v)], ajout.Vertex[size_t(3 * j + v)]);
    }
}

TEST(turningMesh, SquareShankStyles)
{
    struct Cas {
        const char* nom;
        Cutter c;
        int holder;   // facets
        int insert;   // facets
        float lead = 5, relief = 6;
    };
    const Cas cas[] = {
        {"L", Outil("L", "R", Plaquette("C")), 22, 12},
        {"R", Outil("R", "L", Plaquette("T")), 22, 8},
        {"F", Outil("F", "R", Plaquette("D")), 22, 12},
        {"G", Outil("G", "R", Plaquette("S")), 22, 12, 93},
        {"B", Outil("B", "R", Plaquette("L")), 22, 12},
        {"A", Outil("A", "R", Plaquette("V")), 6 + 8 + 2 + 10, 12, 5, 45},
        {"E", Outil("E", "R", Plaquette("C")), 20, 12, 60},
        {"E round", Outil("E", "R", Plaquette("R")), 28, 144},
        {"E round neutral", Outil("E", "N", Plaquette("R")), 28, 144},
    };
    for (const Cas& k : cas) {
        ScriptedUi u;
        Cutter c = k.c;
        c.LatheHolder.LeadAngle = k.lead;
        c.LatheHolder.ReliefAngle = k.relief;
        Creer_Maillage_Outil_Tournage(c);
        EXPECT_EQ(c.SolidShank.NbFacet, k.holder) << k.nom;
        EXPECT_EQ(c.SolidCut.NbFacet, k.insert) << k.nom;
        ExpectFini(c.SolidShank, k.nom);
        ExpectFini(c.SolidCut, k.nom);
        EXPECT_TRUE(u.status2.isEmpty()) << k.nom << ": " << u.lastStatus().toStdString();
        EXPECT_TRUE(c.Solid.NbFacet == 0) << k.nom;
    }
}

TEST(turningMesh, CornersOfTheHeadAndShank)
{
    // Style L, right hand, r 0.4: the head's first corner mirrored to -Y, the
    // shank from Y = -F to A - F.
    Cutter c = Outil("L", "R", Plaquette("C", 12.7, 0.4));
    Creer_Maillage_Outil_Tournage(c);
    ExpectPoint(c.SolidShank.Vertex[0], Point3D{PlanAvant, -0.4, 0.4}, "H1 right");
    const Boite queue = Etendue(c.SolidShank, 12, 21);
    EXPECT_NEAR(queue.lo.Y, -32, 1e-9);
    EXPECT_NEAR(queue.hi.Y, 25 - 32, 1e-9);
    EXPECT_NEAR(queue.lo.Z, 30, 1e-9);
    EXPECT_NEAR(queue.hi.Z, 150, 1e-9);
    EXPECT_NEAR(queue.lo.X, -20, 1e-9);

    // Left hand mirrors it.
    Cutter g = Outil("L", "L", Plaquette("C", 12.7, 0.4));
    Creer_Maillage_Outil_Tournage(g);
    ExpectPoint(g.SolidShank.Vertex[0], Point3D{PlanAvant, 0.4, 0.4}, "H1 left");

    // Style E with lead angle 0: H2 = (-F s, r + F) (third corner of the first facet).
    Cutter e = Outil("E", "L", Plaquette("C", 12.7, 0.4));
    e.LatheHolder.LeadAngle = 0;
    Creer_Maillage_Outil_Tournage(e);
    ExpectPoint(e.SolidShank.Vertex[2], Point3D{PlanAvant, -32, 32.4}, "H2 style E");

    // Neutral hand, style E, round insert: holder and insert centred on Y = 0.
    Cutter n = Outil("E", "N", Plaquette("R", 12.7));
    Creer_Maillage_Outil_Tournage(n);
    const Boite bp = Etendue(n.SolidCut), bh = Etendue(n.SolidShank);
    EXPECT_NEAR(bp.lo.Y, -6.35, 1e-6);
    EXPECT_NEAR(bp.hi.Y, 6.35, 1e-6);
    // The head is F wide, the shank A.
    EXPECT_NEAR(bh.lo.Y, -16, 1e-9);
    EXPECT_NEAR(bh.hi.Y, 16, 1e-9);
    EXPECT_NEAR(Etendue(n.SolidShank, 18, 27).lo.Y, -12.5, 1e-9);
    EXPECT_NEAR(Etendue(n.SolidShank, 18, 27).hi.Y, 12.5, 1e-9);
    // Right hand: the round insert stands on the -Y side.
    Cutter d = Outil("E", "R", Plaquette("R", 12.7));
    Creer_Maillage_Outil_Tournage(d);
    EXPECT_NEAR(Etendue(d.SolidCut).hi.Y, 0.0, 1e-6);
    EXPECT_NEAR(Etendue(d.SolidCut).lo.Y, -12.7, 1e-6);
}

TEST(turningMesh, RoundBar)
{
    Cutter c = Outil("", "L", Plaquette("T", 12.7, 0), 2);
    Creer_Maillage_Outil_Tournage(c);
    ASSERT_EQ(c.SolidShank.NbFacet, 126 + 56);
    const Boite barre = Etendue(c.SolidShank, 0, 125), tete = Etendue(c.SolidShank, 126, 181);
    EXPECT_NEAR(barre.lo.Z, 30, 1e-9);
    EXPECT_NEAR(barre.hi.Z, 150, 1e-9);
    EXPECT_NEAR(barre.lo.Y, 32 - 10, 1e-9);
    EXPECT_NEAR(barre.hi.Y, 32 + 10, 1e-9);
    // Corner radius 0: the head starts at IC / 2.
    EXPECT_NEAR(tete.lo.Z, 6.35, 1e-6);
    EXPECT_NEAR(tete.hi.Z, 30, 1e-9);
    // With a corner radius the head starts there.
    Cutter r = Outil("", "L", Plaquette("T", 12.7, 0.8), 2);
    Creer_Maillage_Outil_Tournage(r);
    EXPECT_NEAR(Etendue(r.SolidShank, 126, 181).lo.Z, 0.8, 1e-6);
}

TEST(turningMesh, WhatIsLeftAloneOrEmptied)
{
    {
        // Shapes without a mesh: the insert mesh is emptied, the holder built.
        for (const char* forme : {"W", "H", "O", "P"}) {
            Cutter c = Outil("L", "R", Plaquette(forme));
            c.SolidCut = Marque();
            Creer_Maillage_Outil_Tournage(c);
            EXPECT_EQ(c.SolidCut.NbFacet, 0) << forme;
            EXPECT_EQ(c.SolidShank.NbFacet, 22) << forme;
        }
    }
    {
        // No insert: the insert mesh keeps what it held.
        Cutter c = Outil("L", "R", std::nullopt);
        c.SolidCut = Marque();
        Creer_Maillage_Outil_Tournage(c);
        EXPECT_EQ(c.SolidCut.NbFacet, 2);
        EXPECT_EQ(c.SolidShank.NbFacet, 22);
        // An insert without a shape letter: likewise.
        Cutter v = Outil("L", "R", Plaquette(""));
        v.SolidCut = Marque();
        Creer_Maillage_Outil_Tournage(v);
        EXPECT_EQ(v.SolidCut.NbFacet, 2);
    }
    {
        // Style E without insert: no holder, no message, insert mesh untouched.
        ScriptedUi u;
        Cutter c = Outil("E", "R", std::nullopt);
        c.SolidShank = Marque();
        c.SolidCut = Marque();
        Creer_Maillage_Outil_Tournage(c);
        EXPECT_EQ(c.SolidShank.NbFacet, 0);
        EXPECT_EQ(c.SolidCut.NbFacet, 2);
        EXPECT_TRUE(u.status2.isEmpty());
    }
    {
        // Another bar type: the holder mesh stays.
        Cutter c = Outil("L", "R", Plaquette("C"), 3);
        c.SolidShank = Marque();
        Creer_Maillage_Outil_Tournage(c);
        EXPECT_EQ(c.SolidShank.NbFacet, 2);
        EXPECT_EQ(c.SolidCut.NbFacet, 12);
    }
    {
        // A style not built: empty holder, the message, the insert with phi 0.
        ScriptedUi u;
        Cutter c = Outil("Q", "L", Plaquette("T"));
        c.SolidShank = Marque();
        Creer_Maillage_Outil_Tournage(c);
        EXPECT_EQ(c.SolidShank.NbFacet, 0);
        ASSERT_EQ(u.status2.size(), 1);
        EXPECT_EQ(u.lastStatus(), QString::fromUtf8(Tournage_OpenGL::MessageStyleNonTraite) + "Q");
        ASSERT_EQ(c.SolidCut.NbFacet, 8);
        EXPECT_NEAR(c.SolidCut.Vertex[2].Y, 0.0, 1e-12);
        EXPECT_NEAR(c.SolidCut.Vertex[2].Z, 12.9, 1e-5);
    }
}

TEST(turningMesh, SteepAndZeroAnglesGiveFiniteMeshes)
{
    struct Cas {
        const char* style;
        float lead, relief;
    };
    // The lead angles the style table stores (95 for L, 90 for A), relief 0
    // under a division (style A), 90 degrees exactly.
    const Cas cas[] = {{"L", 95, 0}, {"A", 90, 0}, {"F", 90, 90}, {"G", 0, 90}, {"E", 90, 90}, {"B", 90, 90}};
    for (const Cas& k : cas) {
        ScriptedUi u;
        Cutter c = Outil(k.style, "R", Plaquette("C"));
        c.LatheHolder.LeadAngle = k.lead;
        c.LatheHolder.ReliefAngle = k.relief;
        Creer_Maillage_Outil_Tournage(c);
        ExpectFini(c.SolidShank, k.style);
        ExpectFini(c.SolidCut, k.style);
        EXPECT_GT(c.SolidShank.NbFacet, 0) << k.style;
        const Boite b = Etendue(c.SolidShank);
        const double lim = 150 + 25;
        for (double v : {b.lo.Y, b.lo.Z, b.hi.Y, b.hi.Z}) {
            EXPECT_LE(v, lim) << k.style;
            EXPECT_GE(v, -lim) << k.style;
        }
        // Noted once per build.
        EXPECT_EQ(u.status2.size(), 1) << k.style;
    }
}
