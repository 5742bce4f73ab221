// A component's cone rebuilt from the connection outlines or marked from its
// gauge length, and a coupling filled from a plug definition.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "model/affecter_definition_plug.h"
#include "model/assemblage.h"
#include "model/fonction_gestion_bibliotheque_cone.h"
#include "model/lecture_pluglist_v33.h"
#include "support/scripted_ui.h"

#include <QStringList>

using namespace Fonction_Gestion_Bibliotheque;

namespace {

// Mark defaults to empty, meaning a point outside the cone; "C" marks a cone point.
ProfilPoint pt(float x, float y, const char* mark = "", const char* kind = "NC")
{
    ProfilPoint p;
    p.X = x;
    p.Y = y;
    p.Mark = mark;
    p.Kind = kind;
    return p;
}

// NbProfil is kept apart from the container, so it has to be set once the points are in: loops
// over a profile run from 1 to NbProfil.
Holder composant(const QString& connexion, std::initializer_list<ProfilPoint> points)
{
    Holder h;
    h.Ident = "Porte-outil";
    h.CpUp.Name = connexion;
    for (const ProfilPoint& p : points) h.Profil.append(p);
    h.NbProfil = h.Profil.count();
    return h;
}

// "X/Y/Mark" of every point.
QStringList points(const Holder& h)
{
    // Profil is read from index 1. Whole coordinates print without decimals, so a point at 24, 50
    // marked "C" gives "24/50/C".
    QStringList l;
    for (int i = 1; i <= h.NbProfil; ++i)
        l << QStringLiteral("%1/%2/%3").arg(h.Profil[i].X).arg(h.Profil[i].Y).arg(h.Profil[i].Mark);
    return l;
}

// Gives each test the same two connections in the global list, emptied before and after so that
// nothing leaks between tests. HSK63 comes second, so a lookup that just took the first entry
// would find SK40, which has no outline.
class Cone : public ::testing::Test {
protected:
    void SetUp() override
    {
        LECTURE_PLUGLIST_V33::reset();
        Connexion autre;
        autre.Name = "SK40";
        Connexion c;
        c.Name = "HSK63";
        // The outline: a base not marked, then the cone marked "C".
        for (const ProfilPoint& p : {pt(40, 0), pt(24, 0, "C", "C"), pt(19, 32, "C", "C"), pt(0, 32)})
            c.Point.append(p);
        c.NbPoint = c.Point.count();
        Connexions().append(autre);
        Connexions().append(c);
    }
    void TearDown() override { LECTURE_PLUGLIST_V33::reset(); }
    ScriptedUi ui;
};

// The profile is cut at its first marked point, or at its last point when none is marked. The
// point at the cut stays if it is off the axis and goes if its X is 0. The marked outline points
// are then added, raised by the Y of the last point kept.
TEST_F(Cone, ReplacesTheConeAboveTheCutPoint)
{
    struct Cas {
        const char* nom;
        Holder h;
        QStringList attendu;
    };
    // In the first case 0/50 goes and 10/50 is last, so outline points 24/0 and 19/32 become 24/50
    // and 19/82. In the second, 22/50 is off the axis and stays. In the third, 0/50 goes, so the
    // cone starts from Y 45 and ends at 45 + 32 = 77.
    const std::vector<Cas> cas = {
        {"no cone point, last point on the axis",
         composant("HSK63", {pt(0, 0), pt(10, 0), pt(10, 50), pt(0, 50)}),
         {"0/0/", "10/0/", "10/50/", "24/50/C", "19/82/C"}},
        {"points 5 to 9 marked",
         composant("HSK63", {pt(0, 0), pt(10, 0), pt(10, 40), pt(20, 45), pt(22, 50, "C"), pt(21, 60, "C"),
                             pt(20, 70, "C"), pt(18, 80, "C"), pt(0, 80, "C")}),
         {"0/0/", "10/0/", "10/40/", "20/45/", "22/50/C", "24/50/C", "19/82/C"}},
        {"point 5 marked and on the axis",
         composant("HSK63", {pt(0, 0), pt(10, 0), pt(10, 40), pt(20, 45), pt(0, 50, "C"), pt(21, 60, "C")}),
         {"0/0/", "10/0/", "10/40/", "20/45/", "24/45/C", "19/77/C"}},
    };
    // Taken by copy because the call rewrites the holder and the table is const.
    for (Cas k : cas) {
        SCOPED_TRACE(k.nom);
        Add_Replace_Cone(k.h, 0);
        EXPECT_EQ(points(k.h), k.attendu);
        EXPECT_EQ(k.h.NbProfil, k.attendu.size());
        EXPECT_TRUE(ui.boxes.isEmpty());
    }
}

// With 0 an unknown connection opens a box; with -1 it is silent. Either way the profile stays as
// it was. The boxes add up over the test, so an unchanged count means no new one.
TEST_F(Cone, UnknownConnectionIsToldUnlessAskedNotTo)
{
    Holder h = composant("Inconnue 12", {pt(0, 0), pt(10, 0), pt(10, 50), pt(0, 50)});
    const QStringList avant = points(h);
    Add_Replace_Cone(h, 0);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(1440) + " Inconnue 12");
    EXPECT_EQ(ui.boxes[0].title, "TALLEMO V2.00");
    EXPECT_EQ(points(h), avant);
    Add_Replace_Cone(h, -1);
    EXPECT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(points(h), avant);

    // A profile without points is reported and left empty.
    Holder vide = composant("HSK63", {});
    // -1 silences only the unknown connection: an empty profile is still reported.
    Add_Replace_Cone(vide, -1);
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_TRUE(ui.boxes[1].text.startsWith(
        "ERROR SubRoutine Add_Replace_Cone in Module Fonction_Gestion_Assemblage  9-"));
    EXPECT_EQ(vide.NbProfil, 0);
}

TEST_F(Cone, InstalledAsTheAssemblyCommandsHook)
{
    // Emptied first, so that a hook left by earlier code cannot make the check pass.
    Assemblage::hooks().addReplaceCone = nullptr;
    Installer_Crochet_Cone();
    ASSERT_TRUE(bool(Assemblage::hooks().addReplaceCone));
    Holder h = composant("HSK63", {pt(0, 0), pt(10, 0), pt(10, 50), pt(0, 50)});
    Assemblage::hooks().addReplaceCone(h, -1);
    EXPECT_EQ(h.NbProfil, 5);
    // The hook is global and would otherwise stay set for later tests.
    Assemblage::hooks().addReplaceCone = nullptr;
}

// With a length of 50, Y 50.04 stays unmarked and 50.06 is marked. Marks are also removed: the
// first point starts with "C" at Y 0 and loses it.
TEST(MarquePointsCone, MarksPointsAboveTheGaugeLengthWithATolerance)
{
    Holder h = composant("HSK63", {pt(0, 0, "C"), pt(10, 50), pt(10, 50.04f), pt(12, 50.06f), pt(0, 70)});
    h.Length = 50;
    Marque_Points_Cone(h);
    QStringList marques;
    for (int i = 1; i <= h.NbProfil; ++i) marques << h.Profil[i].Mark;
    EXPECT_EQ(marques, (QStringList{"", "", "", "C", "C"}));
}

// The coupling starts as "FORM", so kinds 0 and 7 show that a kind without a type name clears the
// old one. Lengths, group and remark have to survive the fill.
TEST(AffecterDefinitionPlug, KindsSizesAndOwnFieldsKept)
{
    struct Cas {
        int kind;
        const char* type;
    };
    for (const Cas& k : {Cas{0, ""}, Cas{1, "FORM"}, Cas{2, "CLAMP"}, Cas{3, "COMBI"}, Cas{4, "ENUM"}, Cas{7, ""}}) {
        SCOPED_TRACE(k.kind);
        Coupling c;
        c.Name = "Ancien";
        c.Type = "FORM";
        c.MinLen = 30;
        c.MaxLen = 60;
        c.Group = "HSK";
        c.Remark = "propre";
        Plug p;
        p.Name = k.kind == 0 ? QString() : QStringLiteral("P%1").arg(k.kind);
        p.Kind = k.kind;
        p.Value = 20;
        p.Min = 6;
        p.Max = 25;
        p.NbValue = 2;
        // Sized before the writes; the values sit at indexes 1 and 2.
        p.Values.resize(2);
        p.Values[1] = 6.5;
        p.Values[2] = 25;
        Affecter_Definition_Plug(c, p);
        EXPECT_EQ(c.Name, p.Name);
        EXPECT_EQ(c.Type, k.type);
        EXPECT_FLOAT_EQ(c.Diam, 20);
        EXPECT_FLOAT_EQ(c.MinDiam, 6);
        EXPECT_FLOAT_EQ(c.MaxDiam, 25);
        EXPECT_FLOAT_EQ(c.MinLen, 30);
        EXPECT_FLOAT_EQ(c.MaxLen, 60);
        EXPECT_EQ(c.Group, "HSK");
        EXPECT_EQ(c.Remark, "propre");
        // Every plug here carries two values, but only kind 4 passes them on; the other kinds
        // leave NbDiam at 0.
        if (k.kind == 4) {
            ASSERT_FLOAT_EQ(c.NbDiam, 2);
            EXPECT_FLOAT_EQ(c.ListDiam[1], 6.5f);
            EXPECT_FLOAT_EQ(c.ListDiam[2], 25);
        } else {
            EXPECT_FLOAT_EQ(c.NbDiam, 0);
        }
    }
    // A picked name the plug list does not hold empties the coupling's name.
    LECTURE_PLUGLIST_V33::reset();
    Coupling c;
    c.Name = "Maison 12";
    c.Type = "FORM";
    c.Diam = 12;
    Affecter_Definition_Plug(c, LECTURE_PLUGLIST_V33::Definition_Plug("Maison 12"));
    EXPECT_EQ(c.Name, "");
    EXPECT_EQ(c.Type, "");
    EXPECT_FLOAT_EQ(c.Diam, 0);
}

} // namespace
