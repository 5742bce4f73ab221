// GDML reader: the state machine's paths, contour transformation and
// clean-up, new elements and the assembly case.

#include <gtest/gtest.h>

#include <cmath>

#include "core/settings.h"
#include "model/library.h"
#include "profile_editor/lecture_svg.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

namespace {

QString Gdml(const char* name)
{
    return testenv::fixture(QStringLiteral("gdml/") + name);
}

QString Describe(const VBArray<ProfilPoint>& a, int n)
{
    QStringList s;
    for (int i = 1; i <= n; ++i)
        s << QStringLiteral("(%1,%2)%3%4")
                 .arg(std::round(a[i].X * 1000) / 1000 + 0.0)
                 .arg(std::round(a[i].Y * 1000) / 1000 + 0.0)
                 .arg(a[i].Kind, a[i].ArcDir);
    return s.join(' ');
}

} // namespace

TEST(GdmlReader, HolderAndShankIntoTheLibrary)
{
    model::reset();
    ScriptedUi ui;
    EXPECT_EQ(LECTURE_GDML::Lecture_GDML(Gdml("holder.gdml"), false, 0), 0);
    ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Comp, 1);
    const Holder& h = lib.Holders[1];
    EXPECT_EQ(h.Ident, "Contour GDML Holder Solid 1");
    EXPECT_EQ(h.Type, "BASICHOLDER");
    EXPECT_EQ(Describe(h.Profil, h.NbProfil), "(0,0)C (10,0)C (10,50)C (0,50)C");
    // The cutter shape and the render solid are not stored; the shank is, turned
    // by 180 degrees about Y and moved up by 100: (10, 5) lands at (-10, 95).
    ASSERT_EQ(lib.NB_Tool, 1);
    const Cutter& c = lib.Cutters[1];
    EXPECT_EQ(c.Ident, "Contour GDML Shank Solid 1");
    EXPECT_EQ(c.Type, "ENDCUTTER");
    EXPECT_EQ(Describe(c.Profil, c.NbProfil), "(0,100)C (-10,95)C (0,91)C (-5,95)MCCW (0,90)C");
    EXPECT_TRUE(ui.status2.isEmpty()) << ui.status2.join("\n").toStdString();

    EXPECT_EQ(LECTURE_GDML::Lecture_GDML(Gdml("no_encoding.gdml"), false, 0), -1);
    EXPECT_EQ(LECTURE_GDML::Lecture_GDML(Gdml("missing.gdml"), false, 0), 1);
    EXPECT_EQ(lib.NB_Comp, 1);

    // A closed collision contour is cut open at its run along the axis.
    EXPECT_EQ(LECTURE_GDML::Lecture_GDML(Gdml("closed.gdml"), false, 0), 0);
    ASSERT_EQ(lib.NB_Comp, 2);
    EXPECT_EQ(lib.Holders[2].Ident, "Contour GDML CollisionSolid 2");
    EXPECT_EQ(Describe(lib.Holders[2].Profil, lib.Holders[2].NbProfil), "(0,0)C (10,0)C (10,50)C (0,50)C");
    model::reset();
}

TEST(GdmlReader, AssemblyCase)
{
    model::reset();
    ToolListe& lib = Librairie();
    Holder a, b;
    a.Length = 0;
    b.Length = 7;
    lib.addListedHolder(a);
    lib.addListedHolder(b);
    Tool t;
    t.NbHolder = 2;
    t.HolderList.append(1);
    t.HolderList.append(2);
    lib.addTool(t);
    EXPECT_EQ(LECTURE_GDML::Lecture_GDML(Gdml("assembly.gdml"), true, 1), 0);
    EXPECT_EQ(lib.NB_Comp, 2); // the third holder solid is dropped
    EXPECT_EQ(Describe(lib.Holders[1].Profil, lib.Holders[1].NbProfil), "(0,0)C (10,0)C (10,50)C (0,50)C");
    EXPECT_EQ(Describe(lib.Holders[2].Profil, lib.Holders[2].NbProfil), "(0,7)C (20,7)C (20,37)C (0,37)C");
    model::reset();
}

TEST(GdmlReader, ContourRoutines)
{
    EXPECT_EQ(LECTURE_GDML::Lire_Point_Contour("3 4", "C").Y, -4);
    EXPECT_TRUE(LECTURE_GDML::Lire_Point_Contour("3 4 5", "C").Kind.isEmpty());
    const Point3D v = LECTURE_GDML::Lire_Vecteur("1 2 3");
    EXPECT_DOUBLE_EQ(v.Z, 3);
    EXPECT_DOUBLE_EQ(LECTURE_GDML::Lire_Vecteur("1  2 3").X, 0);

    // The half-profile from the lowest point back to the highest, closed to the axis.
    Settings saved = settings();
    settings().Optim_Profil_GDML = true;
    VBArray<ProfilPoint> p;
    for (auto [x, y] : {std::pair{7, 10}, {9, 5}, {7, 0}, {5, 5}}) {
        ProfilPoint q;
        q.X = float(x);
        q.Y = float(y);
        q.Kind = "C";
        p.append(q);
    }
    int n = 4;
    LECTURE_GDML::Optimiser_Contour_GDML(n, p);
    EXPECT_EQ(Describe(p, n), "(0,0)C (7,0)C (9,5)C (7,10)C (0,10)C");
    settings() = saved;
}
