// Outlines derived from catalogue dimensions, assemblies and meshes, and the
// dimension checks.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/vb.h"
#include "geometry/aa_module_conversion_profils.h"
#include "geometry/ecriture_iges_distance.h"
#include "model/library.h"
#include "support/scripted_ui.h"

#include <QMap>
#include <cmath>
#include <vector>

using namespace AA_Module_Conversion;

namespace {

// An expected point. It has no mark or arc direction, so a test that cares about those checks them
// separately.
struct Pt {
    double x, y;
    const char* kind;
};

ProfilPoint PP(float x, float y, const char* kind = "C", const char* mark = "")
{
    ProfilPoint p;
    p.X = x;
    p.Y = y;
    p.Kind = QString::fromLatin1(kind);
    p.Mark = QString::fromLatin1(mark);
    return p;
}

// Compares an outline with the expected one, given the count the caller holds as well as the
// array, since both must agree. The expected points count from 0 and the outline from 1.
void ExpectPoints(const VBArray<ProfilPoint>& got, int count, const std::vector<Pt>& want, const char* name)
{
    // A failed ASSERT leaves only this helper, which protects the loop from reading past the end;
    // the calling test goes on.
    ASSERT_EQ(count, static_cast<int>(want.size())) << name;
    ASSERT_EQ(got.count(), count) << name;
    for (int i = 0; i < count; ++i) {
        EXPECT_NEAR(got[i + 1].X, want[i].x, 1e-5) << name << " point " << i + 1;
        EXPECT_NEAR(got[i + 1].Y, want[i].y, 1e-5) << name << " point " << i + 1;
        EXPECT_EQ(got[i + 1].Kind, QString::fromLatin1(want[i].kind)) << name << " point " << i + 1;
    }
}

// NbProfil is a separate count and has to follow the number of points appended to Profil. Length
// is the gauge length, which may differ from the height of the contour.
Holder WithContour(float length, const std::vector<ProfilPoint>& pts)
{
    Holder h;
    h.Length = length;
    for (const auto& p : pts)
        h.Profil.append(p);
    h.NbProfil = static_cast<int>(pts.size());
    return h;
}

Tool StackOf(VBArray<Holder>& holders, const std::vector<Holder>& stack)
{
    Tool t;
    // The tool keeps only what append returned for each component, not the component itself. It
    // therefore makes sense only with this same array, and no longer once the array is cleared.
    for (const Holder& h : stack)
        t.HolderList.append(holders.append(h));
    t.NbHolder = t.HolderList.count();
    return t;
}

void AddFacet(Solid& s, Point3D a, Point3D b, Point3D c)
{
    s.Vertex.push_back(a);
    s.Vertex.push_back(b);
    s.Vertex.push_back(c);
    // The normals are left at zero, so the outlines expected from these meshes can rest on the
    // vertices alone. Each facet brings its own three vertices, even where facets touch.
    s.Normal.push_back({0, 0, 0});
    s.NbFacet += 1;
    s.NbVertex += 3;
}

} // namespace

TEST(DerivedProfiles, BodiesFromCatalogueDimensions)
{
    Cutter c;
    c.ShankDiam = 12;
    c.Diameter = 16;
    c.TotalLen = 100;
    c.CutEdgeLen = 30;
    // A leftover point that must vanish: the outline is replaced, not extended.
    c.Profil.append(PP(9, 9));
    c.NbProfil = 1;
    EXPECT_EQ(Creer_Profil_Corps(c), 1);
    // Radius 6 is half the shank diameter 12, and height 70 is the total length 100 less the
    // cutting length 30.
    ExpectPoints(c.Profil, c.NbProfil, {{0, 0, "C"}, {6, 0, "C"}, {6, 70, "C"}, {0, 70, "C"}}, "default body");

    // The height is passed by reference: a negative value comes back as 0. The tapered flag is
    // raised first to show that a head clears it.
    float hh = -3;
    c.TaperedShank = 1;
    EXPECT_FLOAT_EQ(Creer_Profil_Corps_Tete(c, hh, 20, 60, 0), 50);
    EXPECT_EQ(hh, 0.0f);
    EXPECT_EQ(c.TaperedShank, 0);
    // Without a head height or a body diameter the outline runs straight from the cutter radius 8
    // to the shank radius 6, and the 20 leaves no point.
    ExpectPoints(c.Profil, c.NbProfil, {{0, 0, "C"}, {8, 0, "C"}, {6, 60, "C"}, {0, 60, "C"}}, "head without height");

    hh = 5;
    // With a height of 5 the cutter radius is held up to there, then narrows to 10 / 2 = 5 at 20.
    // The result 50 equals the cutting length 30 plus that 20.
    EXPECT_FLOAT_EQ(Creer_Profil_Corps_Tete(c, hh, 20, 60, 10), 50);
    ExpectPoints(c.Profil, c.NbProfil, {{0, 0, "C"}, {8, 0, "C"}, {8, 5, "C"}, {5, 20, "C"}, {5, 60, "C"}, {0, 60, "C"}},
                 "head with body diameter");

    // The neck starts at 14 / 2 = 7, holds to 10, reaches the shank radius 6 at 25 and runs on to
    // 70. The result is 30 + 25 = 55, and the tapered flag is set this time.
    EXPECT_FLOAT_EQ(Creer_Profil_Corps_Col(c, 10, 25, 70, 14), 55);
    EXPECT_EQ(c.TaperedShank, 1);
    ExpectPoints(c.Profil, c.NbProfil, {{0, 0, "C"}, {7, 0, "C"}, {7, 10, "C"}, {6, 25, "C"}, {6, 70, "C"}, {0, 70, "C"}},
                 "neck");
    // A zero neck diameter falls back to the cutter radius 8, and a zero height drops the point at
    // the end of the straight part.
    Creer_Profil_Corps_Col(c, 0, 25, 70, 0);
    ExpectPoints(c.Profil, c.NbProfil, {{0, 0, "C"}, {8, 0, "C"}, {6, 25, "C"}, {6, 70, "C"}, {0, 70, "C"}},
                 "neck without height");
}

TEST(DerivedProfiles, ComponentContourFromDimensions)
{
    Holder h;
    // Diameter 20 gives radius 10 up to 30, then diameter 40 gives radius 20 at 50. The outline
    // stays open, without a last point on the axis, and the result is the height reached.
    EXPECT_FLOAT_EQ(Creer_Profil_Composant(h, 0, 0, 30, 0, 0, 0, 0, 20, 50, 40), 50);
    ExpectPoints(h.Profil, h.NbProfil, {{0, 0, "C"}, {10, 0, "C"}, {10, 30, "C"}, {20, 50, "C"}}, "wider upper part");

    Holder n;
    // Upper diameter 15 means radius 7.5, below the 10 already reached, so the contour stops at
    // 30.
    EXPECT_FLOAT_EQ(Creer_Profil_Composant(n, 0, 0, 30, 0, 0, 0, 0, 20, 50, 15), 30);
    ExpectPoints(n.Profil, n.NbProfil, {{0, 0, "C"}, {10, 0, "C"}, {10, 30, "C"}}, "narrower upper part is not added");

    Holder closed;
    closed.TotalLen = 90;
    // The upper diameter 63 adds a step to radius 31.5 at 50, carries it up to the total length 90
    // and closes on the axis.
    EXPECT_FLOAT_EQ(Creer_Profil_Composant(closed, 0, 0, 30, 0, 0, 63, 0, 20, 50, 40), 90);
    ExpectPoints(closed.Profil, closed.NbProfil,
                 {{0, 0, "C"}, {10, 0, "C"}, {10, 30, "C"}, {20, 50, "C"}, {31.5, 50, "C"}, {31.5, 90, "C"}, {0, 90, "C"}},
                 "closed by the upper diameter");
}

TEST(DerivedProfiles, AssemblyOutline)
{
    VBArray<Holder> holders;
    VBArray<ProfilPoint> out;

    // The contour's point at 60 is cut at the gauge length and closes on the axis.
    Tool one = StackOf(holders, {WithContour(40, {PP(0, 0), PP(10, 0), PP(10, 60), PP(0, 60)})});
    EXPECT_EQ(Creer_Profil_Assemblage(one, holders, out), 4);
    ExpectPoints(out, out.count(), {{0, 0, "C"}, {10, 0, "C"}, {10, 40, "C"}, {0, 40, "C"}}, "one component");

    // A component without a contour adds its two coupling radii; the next
    // component is raised by the gauge lengths below it; points marked "c"
    // and points below the reference are left out; full copies are kept.
    Holder bare;
    // Gives the points (0, 0), (10, 0) and (16, 50): half of each coupling diameter, at the bottom
    // and at the gauge length.
    bare.Length = 50;
    bare.CpDn.Diam = 20;
    bare.CpUp.Diam = 32;
    Holder upper = WithContour(30, {PP(0, -5), PP(16, -5), PP(16, 0, "NC"), PP(20, 10, "C", "c"), PP(25, 20, "M", "C"),
                                    PP(25, 30), PP(0, 30)});
    // The fifth point, the one marked with a capital "C". It is kept, whereas the lower-case "c"
    // before it is not, so marks are compared with case.
    upper.Profil[5].ArcDir = "CW";
    holders.clear();
    Tool two = StackOf(holders, {bare, upper});
    // Three points come from the bare component and four from the upper one. Its contour is raised
    // by 50, so (25, 20) becomes (25, 70). The point (16, 50) appears twice because the upper
    // contour starts where the bare component ends.
    EXPECT_EQ(Creer_Profil_Assemblage(two, holders, out), 7);
    ExpectPoints(out, out.count(),
                 {{0, 0, "C"}, {10, 0, "C"}, {16, 50, "C"}, {16, 50, "NC"}, {25, 70, "M"}, {25, 80, "C"}, {0, 80, "C"}},
                 "bare component then a contour");
    EXPECT_EQ(out[5].Mark, "C");
    EXPECT_EQ(out[5].ArcDir, "CW");

    // A spindle without gauge length is limited by its last point.
    Holder spindle = WithContour(0, {PP(0, 0), PP(30, 0), PP(30, 100), PP(0, 100)});
    // Type 6 is what marks a spindle here. Its gauge length is 0, so the limit has to come from
    // the last point, at 100.
    spindle.NumTyp = 6;
    holders.clear();
    Tool sp = StackOf(holders, {spindle});
    EXPECT_EQ(Creer_Profil_Assemblage(sp, holders, out), 4);
    ExpectPoints(out, out.count(), {{0, 0, "C"}, {30, 0, "C"}, {30, 100, "C"}, {0, 100, "C"}}, "spindle");

    Tool empty;
    // Something is left in the output on purpose: a tool without components must empty it, not
    // leave the previous outline.
    out.append(PP(1, 1));
    EXPECT_EQ(Creer_Profil_Assemblage(empty, holders, out), 0);
    EXPECT_EQ(out.count(), 0);

    // The library overload reads the process-wide components.
    model::reset();
    // The components go into the shared library, since this overload takes no array. The resets
    // around it keep them from reaching other tests.
    Tool lib = StackOf(Librairie().Holders, {WithContour(40, {PP(0, 0), PP(10, 0), PP(10, 60), PP(0, 60)})});
    EXPECT_EQ(Creer_Profil_Assemblage(lib, out), 4);
    model::reset();
}

TEST(DerivedProfiles, ContourFromMesh)
{
    Holder h;
    // Two triangles forming a 10 by 5 rectangle in the XZ plane, with one edge on the axis.
    AddFacet(h.Solid, {0, 0, 0}, {10, 0, 0}, {10, 0, 5});
    AddFacet(h.Solid, {10, 0, 5}, {0, 0, 5}, {0, 0, 0});
    EXPECT_EQ(Creer_Profil_Depuis_Maillage(h), 0);
    ExpectPoints(h.Profil, h.NbProfil, {{0, 0, "C"}, {0, 0, "C"}, {10, 0, "C"}, {10, 5, "C"}}, "two triangles");

    // A revolved step seen from above the axis: radii come from X and Y,
    // heights are lowered to start at 0 and rounded to 2 decimals.
    Holder r;
    // The lowest level, 10.004, holds radii 6, 0 and 5, the last from hypot(3, 4). Each is listed
    // once in rising order, after a leading point on the axis, which is why (0, 0) comes twice.
    // Higher levels give only their largest radius: 30 becomes 19.996, rounded to 20, with radius
    // 5, and 40 becomes 30 with radius 2.
    AddFacet(r.Solid, {0, 6, 10.004}, {0, 0, 10.004}, {3, 4, 10.004});
    AddFacet(r.Solid, {3, 4, 10.004}, {5, 0, 30}, {0, 5, 30});
    AddFacet(r.Solid, {0, 5, 30}, {0, 2, 40}, {2, 0, 40});
    AddFacet(r.Solid, {0, 2, 40}, {0, 0, 40}, {0, 0, 40});
    EXPECT_EQ(Creer_Profil_Depuis_Maillage(r), 0);
    ExpectPoints(r.Profil, r.NbProfil, {{0, 0, "C"}, {0, 0, "C"}, {5, 0, "C"}, {6, 0, "C"}, {5, 20, "C"}, {2, 30, "C"}},
                 "revolved step");

    // Flat meshes and meshes of fewer than 3 vertices change nothing.
    Holder flat;
    flat.Profil.append(PP(7, 7));
    flat.NbProfil = 1;
    AddFacet(flat.Solid, {0, 0, 2}, {10, 0, 2}, {0, 10, 2});
    // The result is 0 here as it is for a contour that was built, so only the profile tells the
    // two apart.
    EXPECT_EQ(Creer_Profil_Depuis_Maillage(flat), 0);
    EXPECT_EQ(flat.NbProfil, 1);
    EXPECT_EQ(flat.Profil[1].X, 7.0f);
    Holder none;
    EXPECT_EQ(Creer_Profil_Depuis_Maillage(none), 0);
    EXPECT_EQ(none.NbProfil, 0);
}

TEST(DerivedProfiles, MaximaOfAnOutline)
{
    VBArray<ProfilPoint> pts;
    // Both maxima start from 0: an empty outline gives 0, and so does the height of one lying
    // wholly below the reference.
    EXPECT_EQ(Hauteur_Max_Profil(pts), 0.0f);
    EXPECT_EQ(Rayon_Max_Profil(pts), 0.0f);
    pts.append(PP(-2, -5));
    EXPECT_EQ(Hauteur_Max_Profil(pts), 0.0f);
    pts.append(PP(7, 3));
    pts.append(PP(4, 12));
    // The largest height and the largest radius sit on different points, so the whole outline has
    // to be scanned for each.
    EXPECT_EQ(Hauteur_Max_Profil(pts), 12.0f);
    EXPECT_EQ(Rayon_Max_Profil(pts), 7.0f);
}

TEST(DerivedProfiles, SilentCorrections)
{
    // Input dimensions first, then the expected ones. PointDiam is only an input: it is not
    // compared afterwards.
    struct Case {
        const char* name;
        int type;
        float D, R, L, core, dp, dd, Ld;
        float wantR, wantCore, wantDd, wantLd;
    };
    // The corner radius is limited to half the diameter, and for type 14 also to half the height:
    // 8 becomes 10 / 2 = 5. A core larger than the flat left between the radii becomes 0.8 times
    // that flat: diameter 10 and radius 2 leave 6, so core 7 becomes 4.8 and core 5 stays. For the
    // cone the tip diameter 2 is the limit, giving 1.6. A counterbore without a pilot gets 12 - 2
    // * 1 = 10, and its pilot length goes from 0.5 to 1.5.
    const std::vector<Case> cases{
        {"end mill radius and core", 2, 10, 6, 20, 3, 0, 0, 0, 5, 0, 0, 0},
        {"end mill core inside the radii", 2, 10, 2, 20, 7, 0, 0, 0, 2, 0.8f * 6, 0, 0},
        {"end mill already sound", 2, 10, 2, 20, 5, 0, 0, 0, 2, 5, 0, 0},
        {"cone core above tip", 3, 10, 6, 20, 3, 2, 0, 0, 5, 1.6f, 0, 0},
        {"side cutter radius limited by height", 14, 40, 8, 10, 40, 0, 0, 0, 5, 0.8f * 30, 0, 0},
        {"counterbore pilot from radius", 21, 12, 1, 10, 0, 0, 0, 0.5f, 1, 0, 10, 1.5f},
        {"counterbore with pilot keeps it", 21, 12, 1, 10, 0, 0, 6, 5, 1, 0, 6, 5},
        {"barrel unchanged", 30, 10, 9, 20, 99, 0, 0, 0, 9, 99, 0, 0},
        {"other types unchanged", 1, 10, 9, 20, 99, 0, 0, 0, 9, 99, 0, 0},
    };
    for (const Case& k : cases) {
        Cutter c;
        c.NumType = k.type;
        c.Diameter = k.D;
        c.CornerRad = k.R;
        c.CutEdgeLen = k.L;
        c.CoreDiam = k.core;
        c.PointDiam = k.dp;
        c.DrillDiam = k.dd;
        c.DrillLen = k.Ld;
        Corrige_Parametres_Outil(c);
        EXPECT_FLOAT_EQ(c.CornerRad, k.wantR) << k.name;
        EXPECT_FLOAT_EQ(c.CoreDiam, k.wantCore) << k.name;
        EXPECT_FLOAT_EQ(c.DrillDiam, k.wantDd) << k.name;
        EXPECT_FLOAT_EQ(c.DrillLen, k.wantLd) << k.name;
    }
}

namespace {

// The French texts loaded as at start-up.
struct FrenchTexts {
    FrenchTexts() { Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036); }
    // Run at the end of the scope, even when an ASSERT leaves the test early, so the French table
    // does not stay loaded for other tests.
    ~FrenchTexts() { Ressource::reset(); }
};

// Stands in for the parameter panel: shown records the texts written to each box number, typed
// holds what the user would have entered.
struct Boxes {
    QMap<int, QString> shown;
    QMap<int, QString> typed;
    Boxes()
    {
        // Both hooks keep a pointer to this object, so it must stay in place while they are
        // installed; a copy would not be the one they write to.
        parameterBoxes().write = [this](int box, const QString& text) { shown[box] = text; };
        // A box without an entry reads as an empty text.
        parameterBoxes().read = [this](int box) { return typed.value(box); };
    }
    // Puts back empty hooks before the maps are destroyed; otherwise the shared hooks would point
    // to a dead object.
    ~Boxes() { parameterBoxes() = ParameterBoxes{}; }
};

} // namespace

TEST(DerivedProfiles, CheckedCorrectionsShowAndWriteBack)
{
    FrenchTexts texts;
    ScriptedUi ui;
    Boxes boxes;

    Cutter inch;
    inch.NumType = 2;
    // The cutter keeps its dimensions in millimetres; the unit only changes what the box shows.
    // The corrected radius is 5 in the cutter and 5 / 25.4, about 0.197, in the box.
    inch.Unit = "IN";
    inch.Diameter = 10;
    inch.CornerRad = 6;
    inch.Length = 55;
    EXPECT_EQ(Controle_Parametres_Outil(inch), 1);
    EXPECT_FLOAT_EQ(inch.CornerRad, 5);
    // The total length was left unset and is filled from Length, which neither counts as a
    // correction nor raises a message.
    EXPECT_FLOAT_EQ(inch.TotalLen, 55);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QString::fromUtf8("Erreur Rayon Coin Sup à Rayon"));
    EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::Ok);
    // Rounded to float before the conversion to text, since a double would be written with more
    // digits.
    EXPECT_EQ(boxes.shown.value(1), vb::CStr(static_cast<float>(5.0 / 25.4)));

    Cutter core;
    core.NumType = 2;
    core.Diameter = 10;
    // Exactly half the diameter, which is allowed, so the radius raises no message. No flat is
    // left between the radii, and the core falls to 0.
    core.CornerRad = 5;
    core.CoreDiam = 1;
    EXPECT_EQ(Controle_Parametres_Outil(core), 1);
    EXPECT_EQ(core.CoreDiam, 0.0f);
    EXPECT_EQ(ui.boxes.last().text, Ressource::MyLoadResString(1311));
    EXPECT_EQ(boxes.shown.value(2), vb::CStr(0.0f));

    Cutter side;
    side.NumType = 14;
    side.Diameter = 40;
    side.CornerRad = 30;
    side.CutEdgeLen = 10;
    side.CoreDiam = 50;
    // Emptied so that the count below covers this cutter alone.
    ui.boxes.clear();
    // Three corrections on one cutter: the radius 30 against 40 / 2 = 20, then against half the
    // height, 5, and last the core 50 against the flat of 30 that remains. The core depends on the
    // final radius, so the order matters.
    EXPECT_EQ(Controle_Parametres_Outil(side), 3);
    ASSERT_EQ(ui.boxes.size(), 3);
    EXPECT_EQ(ui.boxes[1].text, Ressource::MyLoadResString(1312));
    EXPECT_FLOAT_EQ(side.CornerRad, 5);
    EXPECT_FLOAT_EQ(side.CoreDiam, 0.8f * 30);
    EXPECT_EQ(boxes.shown.value(1), vb::CStr(5.0f));

    Cutter cone;
    cone.NumType = 3;
    cone.Diameter = 10;
    cone.PointDiam = 2;
    cone.CoreDiam = 3;
    EXPECT_EQ(Controle_Parametres_Outil(cone), 1);
    // The core of a cone is shown in box 4, not in box 2 as for the end mill.
    EXPECT_EQ(boxes.shown.value(4), vb::CStr(1.6f));

    Cutter cb;
    cb.NumType = 21;
    cb.Diameter = 12;
    cb.CornerRad = 1;
    ui.boxes.clear();
    // The missing pilot diameter is filled in as 12 - 2 = 10 without a message, and does not count
    // as a correction.
    EXPECT_EQ(Controle_Parametres_Outil(cb), 0);
    EXPECT_FLOAT_EQ(cb.DrillDiam, 10);
    EXPECT_TRUE(ui.boxes.isEmpty());

    Cutter drill;
    drill.NumType = 24;
    // The unit is accepted in lower case too. The typed 0.5 and 1 are inches and reach the cutter
    // as 12.7 and 25.4 mm.
    drill.Unit = "in";
    boxes.typed[5] = "0.5";
    boxes.typed[6] = "1";
    EXPECT_EQ(Controle_Parametres_Outil(drill), 0);
    EXPECT_FLOAT_EQ(drill.DiamL, 12.7f);
    EXPECT_FLOAT_EQ(drill.DiamH, 25.4f);
}

TEST(DerivedProfiles, CheckedCorrectionsWithoutPanel)
{
    // Headless (a reader's check): messages still go to the interface, and an
    // insert drill keeps its range since there are no boxes to read it from.
    FrenchTexts texts;
    // No Boxes object is made here, so both hooks are empty while the scripted interface still
    // collects the messages.
    ScriptedUi ui;
    Cutter drill;
    drill.NumType = 24;
    drill.DiamL = 10;
    drill.DiamH = 20;
    EXPECT_EQ(Controle_Parametres_Outil(drill), 0);
    EXPECT_FLOAT_EQ(drill.DiamL, 10);
    EXPECT_FLOAT_EQ(drill.DiamH, 20);
    Cutter end;
    end.NumType = 2;
    end.Diameter = 10;
    end.CornerRad = 6;
    // The correction is applied and counted as usual; only the display in a box is left out.
    EXPECT_EQ(Controle_Parametres_Outil(end), 1);
    EXPECT_EQ(ui.boxes.size(), 1);
}

TEST(DerivedProfiles, DistancePointCircle)
{
    const Point3D n{0, 0, 1};
    Point3D q{};
    // In the plane the point is 10 from the centre, so 4 outside the circle of radius 6; with a
    // height of 3 the distance is hypot(4, 3) = 5.
    EXPECT_DOUBLE_EQ(ECRITURE_IGES::Distance_Point_Cercle({10, 0, 3}, n, {0, 0, 0}, 6, q, 0.1), 5.0);
    EXPECT_DOUBLE_EQ(q.X, 6);
    EXPECT_DOUBLE_EQ(q.Y, 0);
    EXPECT_DOUBLE_EQ(q.Z, 0);
    // On the axis every point of the circle is as near: no nearest point.
    EXPECT_DOUBLE_EQ(ECRITURE_IGES::Distance_Point_Cercle({1, 2, 4}, n, {1, 2, 1}, 4, q, 0.1), 5.0);
    // The distance is still valid, hypot(3, 4) = 5; only the nearest point is marked as undefined,
    // so callers must test for that before using it.
    EXPECT_EQ(q.X, ECRITURE_IGES::PointIndefini);
    // Within the tolerance counts as on the axis, also with a zero tolerance
    // for a point exactly on it.
    ECRITURE_IGES::Distance_Point_Cercle({0.2, 0, 0}, n, {0, 0, 0}, 4, q, 0.1);
    EXPECT_EQ(q.Y, ECRITURE_IGES::PointIndefini);
    ECRITURE_IGES::Distance_Point_Cercle({0, 0, 5}, n, {0, 0, 0}, 4, q, 0);
    EXPECT_EQ(q.Z, ECRITURE_IGES::PointIndefini);
    // A tilted plane.
    const double s = std::sqrt(0.5);
    // The normal (s, 0, s) has length 1. The nearest point of the unit circle is (s, 0, -s), which
    // gives hypot(3 - s, s), about 2.399.
    EXPECT_NEAR(ECRITURE_IGES::Distance_Point_Cercle({3, 0, 0}, {s, 0, s}, {0, 0, 0}, 1, q, 1e-9),
                std::hypot(3 - s, s), 1e-12);
}
