// Esprit tool files: the blocks and their states, the parameter lines, the
// operations turned into assemblies, the tool types with their sub-forms,
// inserts and lathe holders, custom geometries, inch operations, the end
// passes, the lines skipped and the faults that end the reading.

#include <gtest/gtest.h>

#include <tuple>

#include <QPointF>

#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include "core/ressource.h"
#include "core/settings.h"
#include "formats/cam2/lecture_esprit.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "support/library_find.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

using LECTURE_Esprit::Lecture_Esprit_ETL;
using Ressource::MyLoadResString;

namespace {

using Params = std::vector<std::pair<int, QByteArray>>;

// One parameter line of 8 fields.
QByteArray parametre(int n, const QByteArray& valeur)
{
    // The second field carries the number, the third the value and the seventh a 2, and the last
    // ";" makes the eighth, empty field. For 103 and "10" the line is "P103;103;10;;mm;;2;". The
    // reader goes by the count of fields: the same line without its final ";" has seven and is
    // skipped. The first field matters too, since the notes quote it, as in "P42" or "P101".
    return "P" + QByteArray::number(n) + ";" + QByteArray::number(n) + ";" + valeur + ";;mm;;2;\n";
}

// One operation block: its parameters, then any further lines.
QByteArray operation(const Params& params, const QByteArray& suite = {})
{
    // The parameters come first and the further lines last, just before the block is closed.
    // Custom geometries passed in `suite` therefore stand inside their operation, after the values
    // that could build a contour of their own.
    QByteArray t = "BEGIN_OPERATION\n";
    for (const auto& [n, v] : params)
        t += parametre(n, v);
    return t + suite + "END_OPERATION\n";
}

// A straight item of a custom geometry.
QByteArray droite(double x, double y)
{
    // An item of type 11 is a straight, with its end point in elements 6 (X) and 7 (Y). It gives
    // no start: a straight that follows another item goes on from that item's end, and the first
    // one starts on the axis.
    return "BEGIN_CUSTOM_GEO_ITEM\nType;;11\nElement;6;" + QByteArray::number(x) + "\nElement;7;" +
           QByteArray::number(y) + "\nEND_CUSTOM_GEO_ITEM\n";
}

using testenv::points;

// Joins the kinds of the points in contour order, so that a whole contour is compared with one
// short text: "CMCC" stands for four points with the second of another kind. The arrays of the
// library count from 1, hence the bounds of the loop. An empty contour gives an empty text.
QString genres(const VBArray<ProfilPoint>& p)
{
    QString s;
    for (int i = 1; i <= p.count(); ++i)
        s += p[i].Kind;
    return s;
}

// Each test starts from default settings, an empty library and a fresh folder. The library is a
// global that a read adds to, so a test that runs several cases must call model::reset() between
// them, or the ranks it looks up shift.
class Esprit : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        model::reset();
        dir = testenv::freshDir("esprit");
    }
    // The settings and the library outlive the fixture, so they are emptied here as well, for the
    // tests that follow in the same process.
    void TearDown() override
    {
        resetSettings();
        model::reset();
    }
    // Writes the text (lines ending "\n" become CR LF) and reads it.
    int lire(const QByteArray& texte, int nouvelle = 0)
    {
        // The file has the same name at each call, so a second read in a test replaces the text of
        // the first. The tests of the messages count on this name and on one line of the file per
        // "\n" of the text.
        const QString f = testenv::writeCrLf(dir, "a.etl", texte);
        // An ASSERT cannot stand here: it returns without a value, and this method returns the
        // reader's answer.
        EXPECT_FALSE(f.isEmpty());
        return Lecture_Esprit_ETL(f, nouvelle);
    }
    // Takes the rank of an assembly, from 1, and goes through its CutterIndex. The cutters an
    // Esprit file gives are not listed as library elements, so they cannot be reached through
    // Tool_Ind. The rank must exist, which is why the tests check NB_Assm first.
    static const Cutter& outil(int i) { return Librairie().Cutters[Librairie().Tools[i].CutterIndex]; }
    // Gives the first component of an assembly, also by rank from 1. HolderList holds indexes into
    // Holders, and the assembly must have at least one component.
    static const Holder& composant(int i) { return Librairie().Holders[Librairie().Tools[i].HolderList[1]]; }
    QString dir;
};

TEST_F(Esprit, AMissingFileGivesOneAndTheFlagEmptiesAndNamesTheLibrary)
{
    ScriptedUi ui;
    Librairie().Ident = "Ma librairie";
    Librairie().addListedCutter(Cutter());
    // The flag is 1 in both calls and the library still keeps its cutter and its name: a file that
    // cannot be opened is found out before anything is emptied. An empty path gives the same
    // answer as an absent file.
    EXPECT_EQ(Lecture_Esprit_ETL(dir + "/absent.etl", 1), 1);
    EXPECT_EQ(Lecture_Esprit_ETL(QString(), 1), 1);
    EXPECT_EQ(Librairie().NB_Tool, 1);
    EXPECT_EQ(Librairie().Ident, "Ma librairie");

    // Without the flag the operation is added to what is there.
    ASSERT_EQ(lire(operation({{110, "7"}})), 0);
    // NB_Tool counts the listed cutter put in above and the one the operation made, 1 + 1 = 2.
    EXPECT_EQ(Librairie().NB_Tool, 2);
    EXPECT_EQ(Librairie().Ident, "Ma librairie");
    ASSERT_EQ(lire(operation({{110, "7"}}), 1), 0);
    EXPECT_EQ(Librairie().NB_Tool, 1);
    // After the emptying read the one cutter left belongs to its assembly alone, so it counts in
    // NB_Tool but not in NB_Tool_Ind.
    EXPECT_EQ(Librairie().NB_Tool_Ind, 0);
    EXPECT_EQ(Librairie().Ident, MyLoadResString(4172));
}

TEST_F(Esprit, TheHandWrittenFileGivesThreeAssembliesEachWithItsOwnCutterAndComponent)
{
    ScriptedUi ui;
    const QString f = testenv::fixture("esprit/outils.etl");
    // The bytes are kept to show that the reading leaves the user's file as it was.
    const QByteArray avant = testenv::readAll(f);
    ASSERT_EQ(Lecture_Esprit_ETL(f, 0), 0);
    EXPECT_EQ(testenv::readAll(f), avant);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Assm, 3);
    ASSERT_EQ(lib.NB_Tool, 3);
    ASSERT_EQ(lib.NB_Comp, 3);
    // Neither the cutters nor the components are library elements of their own.
    EXPECT_EQ(lib.NB_Tool_Ind, 0);
    EXPECT_EQ(lib.NB_Comp_Ind, 0);

    // The end cutter: dimensions, names from the assembly, component length
    // from the cutter, body contour from the custom geometry.
    const Tool& t = lib.Tools[1];
    EXPECT_EQ(t.Ident, "T12");
    EXPECT_EQ(t.Number, 12);
    EXPECT_EQ(t.Remark, QString::fromUtf8("Fraise 2 tailles Ø10"));
    EXPECT_EQ(t.Unit, "MM");
    EXPECT_EQ(t.NumType, 0);
    EXPECT_FLOAT_EQ(t.Length, 75);
    EXPECT_FLOAT_EQ(t.UseableLen, 40);
    EXPECT_FLOAT_EQ(t.LengthOutPut, 40);
    // What is left of the total length once the out length is taken off: 75 - 40 = 35. The
    // component gets the same length below.
    EXPECT_FLOAT_EQ(t.LengthToolHolder, 35);
    ASSERT_EQ(t.NbHolder, 1);
    ASSERT_EQ(t.HolderList.count(), 1);
    const Cutter& c = outil(1);
    EXPECT_EQ(c.Ident, "T_T12");
    EXPECT_EQ(c.NumType, 2);
    EXPECT_EQ(c.Type, "ENDCUTTER");
    EXPECT_EQ(c.TypeTool, 0);
    EXPECT_EQ(c.Unit, "MM");
    EXPECT_EQ(c.AssemblyOnly, 1);
    EXPECT_FLOAT_EQ(c.PlungeAng, 90);
    EXPECT_FLOAT_EQ(c.Diameter, 10);
    EXPECT_FLOAT_EQ(c.Length, 40);
    EXPECT_FLOAT_EQ(c.UseableLen, 40);
    EXPECT_FLOAT_EQ(c.CornerRad, 0.5);
    EXPECT_FLOAT_EQ(c.TotalLen, 75);
    EXPECT_FLOAT_EQ(c.CutEdgeLen, 22);
    EXPECT_EQ(c.EdgeNr, 4);
    EXPECT_EQ(c.RotDir, "R");
    // The contour is compared point by point, in order: a point too many, or two points exchanged,
    // fails here even when the dimensions above are right.
    EXPECT_EQ(points(c.Profil), (QList<QPointF>{{0, 0}, {5, 0}, {5, 75}}));
    EXPECT_EQ(c.NbProfil, 3);
    EXPECT_EQ(genres(c.Profil), "CCC");
    const Holder& h = composant(1);
    EXPECT_EQ(h.Ident, "H_T12");
    EXPECT_FLOAT_EQ(h.Length, 35);
    EXPECT_EQ(h.Unit, "MM");
    EXPECT_EQ(h.AssemblyOnly, 1);

    // The tap: its own values only (no contour of the operation before), its
    // thread count and its designation from the end pass.
    const Cutter& tap = outil(2);
    EXPECT_EQ(lib.Tools[2].Ident, "T5");
    EXPECT_EQ(tap.Ident, "T_T5");
    EXPECT_EQ(tap.Type, "TAPCUTTER");
    EXPECT_EQ(tap.TypeTool, 1);
    EXPECT_FLOAT_EQ(tap.Diameter, 10);
    EXPECT_FLOAT_EQ(tap.Pitch, 1.5);
    // The number of threads is a whole number worked out from the threaded length and the pitch;
    // it is not a parameter of the file.
    EXPECT_EQ(tap.PitchNr, 13);
    EXPECT_FLOAT_EQ(tap.PointAng, 120);
    // The designation is looked up from the diameter and the pitch together, here 10 and 1.5, and
    // the core diameter comes with it. A tap whose pitch is not found for its diameter gets
    // neither.
    EXPECT_EQ(tap.ThreadType, "M10");
    EXPECT_FLOAT_EQ(tap.CoreDiam, 8.5);
    EXPECT_EQ(tap.NbProfil, 0);

    // The turning tool outside the process block: insert, boring bar, meshes.
    const Cutter& tr = outil(3);
    EXPECT_EQ(lib.Tools[3].Ident, "T21");
    EXPECT_EQ(tr.Type, "ISOTURNING");
    EXPECT_EQ(tr.NumType, 32);
    EXPECT_EQ(tr.TypeTool, 2);
    EXPECT_EQ(tr.EdgeType, 1);
    ASSERT_EQ(tr.NbInsert, 1);
    const Insert& p = tr.Insert[1];
    EXPECT_EQ(p.ID, "DNMG 150608");
    EXPECT_EQ(p.Type, "D");
    EXPECT_EQ(p.Tolerance, "M");
    EXPECT_EQ(p.SectionType, "N");  // the insert type over the section
    EXPECT_FLOAT_EQ(p.Thickness, 6.35f);
    EXPECT_FLOAT_EQ(p.CornerRadius, 0.8f);
    EXPECT_FLOAT_EQ(p.ICDiameter, 12.7f);
    EXPECT_FLOAT_EQ(p.Angle, 55);
    EXPECT_FLOAT_EQ(p.EdgeLength, 15.5);
    EXPECT_EQ(p.Comment, "0");
    EXPECT_FLOAT_EQ(tr.CutEdgeLen, 15.5);
    const LatheHolder& lh = tr.LatheHolder;
    EXPECT_EQ(lh.ID, "A25T-PDUNR15");
    EXPECT_EQ(lh.Type, 2);
    EXPECT_EQ(lh.Style, "D");
    EXPECT_EQ(lh.Hand, "R");
    EXPECT_FLOAT_EQ(lh.LeadAngle, 93);
    EXPECT_FLOAT_EQ(lh.ReliefAngle, 6);
    EXPECT_FLOAT_EQ(lh.A, 0);
    EXPECT_FLOAT_EQ(lh.B, 25);
    EXPECT_FLOAT_EQ(lh.L, 300);
    EXPECT_FLOAT_EQ(lh.D, 25);
    EXPECT_FLOAT_EQ(lh.E, 300);
    EXPECT_FLOAT_EQ(lh.F, 17);
    EXPECT_EQ(lh.SideAngleSymbole, "N");
    EXPECT_EQ(lh.ClampStyle, "D");
    EXPECT_FLOAT_EQ(lh.ShankDiameter, 25);
    EXPECT_EQ(lh.BarType, 2);
    // A turning tool has no cutting length along an axis of its own, so both lengths take the 300
    // of its lathe holder.
    EXPECT_FLOAT_EQ(tr.TotalLen, 300);
    EXPECT_FLOAT_EQ(tr.Length, 300);
    // The meshes are checked for being there, not for their shape: the number of facets may change
    // with the way they are built.
    EXPECT_GT(tr.SolidCut.NbFacet, 0);
    EXPECT_GT(tr.SolidShank.NbFacet, 0);

    // The filter looks for a part of the text, so "inconnu" finds the "inconnue" notes as well.
    EXPECT_TRUE(ui.status2.filter("inconnu").isEmpty()) << ui.status2.join("\n").toStdString();
    // The one box says the out lengths are the reach (parameter 105), not read.
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.contains(Ressource::Lire_Texte(22254))) << ui.boxes[0].text.toStdString();
}

// All the types go into one file, one operation each, so the rank of an assembly is the rank of
// its case plus one. Values of parameter 110 that stand for no tool type are part of the list:
// they must still make an assembly, or the ranks after them would be wrong.
TEST_F(Esprit, EveryToolTypeSetsItsCodeKeywordAndTechnology)
{
    struct Cas {
        int p110;
        int code;
        const char* motCle;
        int technologie;
    };
    const std::vector<Cas> cas = {
        {1, 23, "FLATMILL", 0},        {2, 7, "TWISTCUTTER", 1},          {3, 5, "CENTERCUTTER", 1},
        {4, 9, "TAPCUTTER", 1},        {5, 10, "REAMERCUTTER", 1},        {6, 11, "BORINGCUTTER", 1},
        {7, 2, "ENDCUTTER", 0},        {8, 22, "FACEMILL", 0},            {9, 1, "SPHERECUTTER", 0},
        {10, 26, "CONICBULLNOSECUTTER", 0}, {11, 8, "BURRCUTTER", 1},     {12, 21, "COUNTERBORECUTTER", 0},
        {13, 29, "DOVETAILCUTTER", 0}, {14, 19, "FREEFORMCUTTER", 0},     {16, 32, "ISOTURNING", 2},
        {17, 33, "GROOVING", 2},       {18, 34, "PARTING", 2},            {19, 35, "THREADING", 2},
        {20, 4, "THREADCUTTER", 0},    {25, 14, "SIDECUTTER", 0},         {26, 14, "SIDECUTTER", 0},
        {0, 0, "", 0},                 {15, 0, "", 0},                    {21, 0, "", 0},
        {27, 0, "", 0},
    };
    QByteArray texte;
    for (const Cas& c : cas) {
        // 1856 gives a pitch, which the tap and the thread mill need for their thread count, and
        // 823 a style for the lathe holders. They go to every case, so that one set of parameters
        // serves all the types.
        Params p = {{110, QByteArray::number(c.p110)}, {1856, "1"}, {823, "1"}};
        // A face mill without its insert shape would have a round insert and
        // be an end cutter.
        if (c.p110 == 8)
            p.push_back({2535, "1"});
        texte += operation(p);
    }
    ScriptedUi ui;
    ASSERT_EQ(lire(texte), 0);
    // An unknown type makes its assembly too, with code 0 and an empty keyword, so the count is
    // that of all the cases.
    ASSERT_EQ(Librairie().NB_Assm, int(cas.size()));
    for (std::size_t i = 0; i < cas.size(); ++i) {
        const Cutter& c = outil(int(i) + 1);
        EXPECT_EQ(c.NumType, cas[i].code) << cas[i].p110;
        EXPECT_EQ(c.Type, cas[i].motCle) << cas[i].p110;
        EXPECT_EQ(c.TypeTool, cas[i].technologie) << cas[i].p110;
        // The condition reads (technology 2 or 110 = 8) ? 1 : 0, as || binds before ?:. Turning
        // tools and the face mill carry inserts and expect 1; the other types expect 0.
        EXPECT_EQ(c.EdgeType, cas[i].technologie == 2 || cas[i].p110 == 8 ? 1 : 0) << cas[i].p110;
    }
    for (const char* v : {"0", "15", "21", "27"})
        EXPECT_TRUE(ui.status2.contains(QStringLiteral("Type Outil Esprit non traité :") + v)) << v;
}

// The dimensions that the tool types and their sub-forms read from the other
// parameters of the operation.
TEST_F(Esprit, TheToolTypesFillTheirDimensionsFromTheOperation)
{
    // A case gives the parameters of a single operation and the checks to run on the cutter it
    // makes. Its name goes into the trace, as the checks are in lambdas whose line alone does not
    // tell which case failed.
    struct Cas {
        const char* nom;
        Params params;
        std::function<void(const Cutter&)> verifier;
    };
    const double tan30 = std::tan(std::numbers::pi / 6);
    const std::vector<Cas> cas = {
        {"counterbore", {{103, "6"}, {110, "12"}, {113, "10"}, {370, "1"}, {2528, "11"}},
         [](const Cutter& c) {
             EXPECT_EQ(c.Type, "COUNTERBORECUTTER");
             EXPECT_FLOAT_EQ(c.DrillDiam, 6);
             EXPECT_FLOAT_EQ(c.DrillLen, 11);
             EXPECT_FLOAT_EQ(c.CornerRad, 1);
             EXPECT_FLOAT_EQ(c.Diameter, 11);
             EXPECT_FLOAT_EQ(c.PointDiam, 8);
             EXPECT_EQ(c.Pilote, 1);
         }},
        {"face mill, round insert", {{110, "8"}, {2535, "0"}, {2537, "4"}, {2543, "3"}},
         [](const Cutter& c) {
             // 2535 = 0 is a round insert: the cutter becomes an end cutter with 2537 as its
             // corner radius, although 110 still says face mill.
             EXPECT_EQ(c.NumType, 2);
             EXPECT_EQ(c.Type, "ENDCUTTER");
             EXPECT_FLOAT_EQ(c.CornerRad, 4);
             EXPECT_FLOAT_EQ(c.CoreDepth, 3);
             ASSERT_EQ(c.NbInsert, 1);
             ASSERT_EQ(c.Insert.count(), 1);
             EXPECT_EQ(c.Insert[1].Type, "R");
         }},
        {"face mill, square insert", {{103, "50"}, {110, "8"}, {2535, "2"}, {2537, "2"}, {2538, "0.8"}, {2544, "45"}},
         [](const Cutter& c) {
             EXPECT_EQ(c.Type, "FACEMILL");
             EXPECT_EQ(c.Insert[1].Type, "S");
             EXPECT_FLOAT_EQ(c.APT_R2, 0.8f);
             EXPECT_FLOAT_EQ(c.CornerRad, 0.8f);
             EXPECT_FLOAT_EQ(c.PointDiam, 48);
             EXPECT_FLOAT_EQ(c.PointAng, 90);
         }},
        {"tap", {{108, "30"}, {110, "4"}, {851, "12"}, {853, "20"}, {1856, "1.5"}},
         [](const Cutter& c) {
             // The diameter comes from 851 here, not from 103. The thread count is 853 over 1856,
             // 20 / 1.5 = 13.33, kept as 13.
             EXPECT_FLOAT_EQ(c.Diameter, 12);
             EXPECT_EQ(c.PitchNr, 13);
             EXPECT_FLOAT_EQ(c.PointAng, 60);
             EXPECT_FLOAT_EQ(c.CutEdgeLen, 20);
         }},
        {"centre drill", {{103, "3"}, {108, "118"}, {110, "3"}, {370, "60"}, {399, "4"}, {851, "10"}},
         [](const Cutter& c) {
             // 851 gives both the body diameter and the shank diameter, while 103 is the diameter
             // of the small drill at the tip.
             EXPECT_FLOAT_EQ(c.Diameter, 10);
             EXPECT_FLOAT_EQ(c.DrillDiam, 3);
             EXPECT_FLOAT_EQ(c.DrillLen, 4);
             EXPECT_FLOAT_EQ(c.ChamferAng, 60);
             EXPECT_FLOAT_EQ(c.PointAng, 118);
             EXPECT_FLOAT_EQ(c.ShankDiam, 10);
         }},
        {"back boring", {{103, "8"}, {108, "90"}, {110, "6"}, {370, "0.2"}, {851, "6"}, {853, "14"}, {2522, "30"}, {2529, "1"}},
         [](const Cutter& c) {
             // 2529 = 1 turns the boring tool into a back boring tool, with its own code and its
             // own reading of the parameters: 851 fills the mandrel and the eccentric diameters,
             // 2522 the mandrel length and 853 the point length.
             EXPECT_EQ(c.NumType, 28);
             EXPECT_EQ(c.Type, "REVDRILLCUTTER");
             EXPECT_EQ(c.TypeTool, 1);
             EXPECT_FLOAT_EQ(c.PointAng, 0);  // and not taken again from 108
             EXPECT_FLOAT_EQ(c.DiamL, 8);
             EXPECT_FLOAT_EQ(c.DiamH, 12);
             EXPECT_FLOAT_EQ(c.CornerRad, 0.2f);
             EXPECT_FLOAT_EQ(c.MandrelDiam, 6);
             EXPECT_FLOAT_EQ(c.ExcentDiam, 6);
             EXPECT_FLOAT_EQ(c.MandrelLen, 30);
             EXPECT_FLOAT_EQ(c.PointLen, 14);
         }},
        {"boring, other form", {{103, "8"}, {110, "6"}, {851, "6"}, {2529, "2"}},
         [](const Cutter& c) {
             // With 2529 = 2 the tool stays a plain boring tool, and 851 does not reach the
             // mandrel diameter even though it is given.
             EXPECT_EQ(c.Type, "BORINGCUTTER");
             EXPECT_FLOAT_EQ(c.MandrelDiam, 0);
         }},
        {"burr as T-slot", {{110, "11"}, {370, "45"}, {851, "12"}, {858, "8"}, {2527, "4"}},
         [](const Cutter& c) {
             // The burr splits on 2527: 4 gives a T-slot cutter, 3 the counterbore of the next
             // case, and without it the burr stays a burr. The technology changes with the form,
             // from 1 to 0 here. The chamfer length agrees with the step from shank to body at 45
             // degrees: (12 - 8) / 2 = 2.
             EXPECT_EQ(c.Type, "TSLOTCUTTER");
             EXPECT_EQ(c.NumType, 27);
             EXPECT_EQ(c.TypeTool, 0);
             EXPECT_FLOAT_EQ(c.Diameter, 12);
             EXPECT_FLOAT_EQ(c.ShankDiam, 8);
             EXPECT_FLOAT_EQ(c.ChamferAng, 45);
             EXPECT_NEAR(c.ChamferLen, 2, 1e-5);
         }},
        {"burr as counterbore", {{110, "11"}, {113, "7"}, {370, "30"}, {851, "12"}, {858, "5"}, {2527, "3"}},
         [](const Cutter& c) {
             // The point angle is not the value of 370 but agrees with 180 - 2 x 30 = 120. This
             // counterbore keeps technology 1, unlike the one of type 12, which has 0.
             EXPECT_EQ(c.Type, "COUNTERBORECUTTER");
             EXPECT_EQ(c.TypeTool, 1);
             EXPECT_FLOAT_EQ(c.PointAng, 120);
             EXPECT_FLOAT_EQ(c.DrillDiam, 5);
             EXPECT_FLOAT_EQ(c.PointDiam, 5);
             EXPECT_FLOAT_EQ(c.DrillLen, 7);
             EXPECT_EQ(c.Pilote, 1);
         }},
        {"thread mill", {{103, "8"}, {108, "30"}, {110, "20"}, {853, "2"}, {1856, "1"}, {2530, "0"}, {2531, "1"}},
         [tan30](const Cutter& c) {
             // Two threads come from 853 over the pitch, 2 / 1. The point diameter is the diameter
             // less the parts the flanks and the flat take: 8 - 4 x 0.57735 - 2 = 3.69. It is
             // compared with a tolerance because the reader works it out through a tangent.
             EXPECT_EQ(c.Type, "THREADCUTTER");
             EXPECT_FLOAT_EQ(c.Diameter, 8);
             EXPECT_EQ(c.PitchNr, 2);
             EXPECT_FLOAT_EQ(c.PointAng, 60);
             EXPECT_NEAR(c.PointDiam, 8 - 4 * tan30 - 2, 1e-5);
             EXPECT_FLOAT_EQ(c.ChamferLen, 1);
         }},
        {"single-form thread mill", {{103, "8"}, {110, "20"}, {851, "6"}, {853, "10"}, {1856, "1"}, {2530, "1"}},
         [](const Cutter& c) {
             // 2530 = 1 means a single row of teeth: the count is 1 even though 10 / 1 would give
             // ten threads.
             EXPECT_EQ(c.PitchNr, 1);
             EXPECT_FLOAT_EQ(c.ShankDiam, 6);
         }},
        {"dovetail", {{103, "20"}, {108, "45"}, {110, "13"}, {855, "10"}},
         [](const Cutter& c) {
             // The cutting length is worked out from the two diameters and the angle: (20 - 10) /
             // 2 = 5 at 45 degrees, where the tangent is 1.
             EXPECT_FLOAT_EQ(c.ChamferAng, 45);
             EXPECT_NEAR(c.CutEdgeLen, 5, 1e-5);
         }},
        {"conical bull nose", {{103, "10"}, {110, "10"}, {284, "5"}, {370, "1"}, {858, "4"}},
         [](const Cutter& c) {
             // 284 is the angle of one side, so the 5 given becomes an included angle of 10.
             EXPECT_FLOAT_EQ(c.PointDiam, 4);
             EXPECT_FLOAT_EQ(c.PointAng, 10);
             EXPECT_FLOAT_EQ(c.CornerRad, 1);
         }},
        {"side cutter", {{103, "63"}, {110, "25"}, {370, "0.5"}, {851, "22"}, {2533, "6"}, {2534, "0.3"}},
         [](const Cutter& c) {
             EXPECT_FLOAT_EQ(c.DrillDiam, 22);
             EXPECT_FLOAT_EQ(c.DrillLen, 6);
             EXPECT_FLOAT_EQ(c.UpperRad, 0.3f);
             EXPECT_EQ(c.Pilote, 0);
         }},
        {"shank contour", {{105, "60"}, {110, "7"}, {851, "8"}, {853, "20"}, {2520, "1"}, {2521, "10"}, {2522, "30"}, {2524, "45"}},
         [](const Cutter& c) {
             // The radii are halves of 851 and 2521: 8 / 2 = 4 and 10 / 2 = 5. The top is the
             // reach less the cutting length, 60 - 20 = 40, and the shank begins its 30 lower, at
             // 10. The cone between the two radii rises by (5 - 4) / tan 45 = 1, up to 11. The
             // contour is closed on the axis.
             EXPECT_EQ(points(c.Profil), (QList<QPointF>{{0, 0}, {4, 0}, {4, 10}, {5, 11}, {5, 40}, {0, 40}}));
             EXPECT_EQ(c.NbProfil, 6);
             EXPECT_EQ(genres(c.Profil), "CCCCCC");
             EXPECT_FLOAT_EQ(c.ShankDiam, 10);  // 2521 after 851
         }},
        {"shank form 3 leaves the body", {{110, "7"}, {851, "8"}, {2520, "3"}, {2521, "10"}},
         [](const Cutter& c) {
             // Form 3 adds no contour, but 2521 is still taken as the shank diameter in place of
             // 851.
             EXPECT_EQ(c.NbProfil, 0);
             EXPECT_FLOAT_EQ(c.ShankDiam, 10);
         }},
        {"insert shape of a mill", {{110, "7"}, {2535, "7"}},
         [](const Cutter& c) {
             EXPECT_EQ(c.EdgeType, 1);
             ASSERT_EQ(c.NbInsert, 1);
             // The shape codes of 2535 are not those of 814: "D" is 7 here and 4 for a turning
             // insert.
             EXPECT_EQ(c.Insert[1].Type, "D");
         }},
    };
    for (const Cas& x : cas) {
        SCOPED_TRACE(x.nom);
        // The library and the messages start afresh for each case, so outil(1) is this case's
        // cutter and no note of another case is counted.
        model::reset();
        ScriptedUi ui;
        ASSERT_EQ(lire(operation(x.params)), 0);
        ASSERT_EQ(Librairie().NB_Assm, 1);
        x.verifier(outil(1));
        EXPECT_TRUE(ui.status2.filter("inconnu").isEmpty()) << ui.status2.join("\n").toStdString();
    }
}

TEST_F(Esprit, ATurningToolGetsItsInsertLatheHolderAndMeshes)
{
    ScriptedUi ui;
    // Each code goes through its own table: 817 = 3 gives tolerance G, 818 = 1 section R, and 825
    // = 1 both the angle 3 and its letter A. 822 is left out on purpose, for the check on the
    // holder kind below.
    ASSERT_EQ(lire(operation({{110, "16"}, {814, "4"}, {817, "3"}, {818, "1"}, {823, "10"}, {825, "1"}})), 0);
    const Cutter& c = outil(1);
    ASSERT_EQ(c.NbInsert, 1);
    EXPECT_EQ(c.Insert[1].Type, "D");
    EXPECT_EQ(c.Insert[1].Tolerance, "G");
    EXPECT_EQ(c.Insert[1].SectionType, "R");
    EXPECT_EQ(c.LatheHolder.Style, "D");
    EXPECT_FLOAT_EQ(c.LatheHolder.SideAngle, 3);
    EXPECT_EQ(c.LatheHolder.SideAngleSymbole, "A");
    EXPECT_EQ(c.LatheHolder.ClampStyle, "S");
    EXPECT_EQ(c.LatheHolder.Hand, "R");
    EXPECT_GT(c.SolidCut.NbFacet, 0);
    // No holder kind given: told, and no kind.
    EXPECT_EQ(c.LatheHolder.Type, 0);
    // The text after the quote is the holder's name, parameter 820. It is not given here, so the
    // expected line ends with a blank, which the comparison needs.
    EXPECT_TRUE(ui.status2.contains("Type Holder inconnue lecture fichier ETL  Case 0 ' "))
        << ui.status2.join("\n").toStdString();

    // Values outside the letter tables are told and leave the fields; shapes
    // 8 to 11 and some styles leave them silently.
    struct Cas {
        Params params;
        QString message;   // empty: nothing told
    };
    // The first parameter of a case is the one under test: it names the trace and chooses the
    // field checked at the end of the loop. A new case must keep that order.
    const std::vector<Cas> cas = {
        {{{817, "6"}}, "Tolerance plaquette inconnue lecture fichier ETL  :817 ' 6"},
        {{{818, "14"}}, "Forme Section plaquette inconnue lecture fichier ETL  :818 ' 14"},
        {{{814, "0"}}, "Forme plaquette inconnue lecture fichier ETL  :814 ' 0"},
        {{{814, "9"}}, ""},
        {{{383, "2"}}, "Type plaquette inconnue lecture fichier ETL  :383 ' 2"},
        {{{825, "9"}}, QString::fromUtf8("Angle dépouille Holder inconnue lecture fichier ETL  :825 ' 9")},
        {{{822, "3"}, {820, "PCLNR"}}, "Type Holder inconnue lecture fichier ETL  Case 3 ' PCLNR"},
        {{{823, "19"}, {822, "1"}, {820, "X"}}, "Style Holder inconnue lecture fichier ETL  case19 ' X"},
        {{{823, "27"}, {822, "1"}}, ""},
    };
    for (const Cas& x : cas) {
        SCOPED_TRACE(x.params.front().first);
        model::reset();
        ScriptedUi u;
        // A known shape, holder kind and style unless the case gives its own.
        Params p = {{110, "16"}, {814, "4"}, {822, "1"}, {823, "1"}};
        // A value of the case takes the place of the default with the same number, and is added
        // when there is none. Each number thus stands once in the operation, and the result does
        // not depend on which of two equal numbers the reader would keep.
        for (const auto& [n, v] : x.params) {
            bool remplace = false;
            for (auto& b : p)
                if (b.first == n) {
                    b.second = v;
                    remplace = true;
                }
            if (!remplace)
                p.push_back({n, v});
        }
        ASSERT_EQ(lire(operation(p)), 0);
        const Cutter& t = outil(1);
        const QStringList dits = u.status2.filter("inconnue");
        if (x.message.isEmpty()) {
            EXPECT_TRUE(dits.isEmpty()) << dits.join("\n").toStdString();
        } else {
            // The whole list is compared, so a second note, or the same one told twice, fails as
            // well.
            EXPECT_EQ(dits, QStringList{x.message});
        }
        // Both style cases come here, 19 which is told and 27 which is not: in either the field
        // stays empty.
        if (x.params.front().first == 823) {
            EXPECT_EQ(t.LatheHolder.Style, "");
        }
        if (x.params.front().first == 814) {
            // The insert itself is still made when its shape is unknown; just its type is left
            // empty.
            EXPECT_EQ(t.Insert[1].Type, "");
        }
    }
}

TEST_F(Esprit, CustomGeometriesBuildTheBodyAndCuttingContoursOfTheirOperationOnly)
{
    ScriptedUi ui;
    // An arc first: its start on the axis, then centre and end; the element
    // values stay from one item to the next.
    const QByteArray arc = "BEGIN_CUSTOM_GEO_ITEM\nType;;13\nElement;0;0\nElement;1;10\nElement;3;5\n"
                           "Element;10;-1.5707963267949\nElement;11;0\nEND_CUSTOM_GEO_ITEM\n";
    const QByteArray inconnu = "BEGIN_CUSTOM_GEO_ITEM\nType;;12\nEND_CUSTOM_GEO_ITEM\n";
    // The number of the block says where its items go: 2546 to the body contour and 440 to the
    // cutting contour. 17 goes to neither, and the checks on both contours would show its point
    // (9, 9) if it did.
    const QByteArray geometries = "BEGIN_CUSTOM_GEO;2546\n" + arc + inconnu + droite(-1, 30) + "END_CUSTOM_GEO\n" +
                                  "BEGIN_CUSTOM_GEO;440\n" + droite(3, 4) + "END_CUSTOM_GEO\n" +
                                  "BEGIN_CUSTOM_GEO;17\n" + droite(9, 9) + "END_CUSTOM_GEO\n";
    ASSERT_EQ(lire(operation({{110, "7"}, {2520, "1"}, {851, "8"}, {2521, "8"}, {105, "50"}}, geometries) +
                   operation({{110, "7"}})),
              0);
    const Cutter& c = outil(1);
    // The custom body replaces the shank contour of the parameters.
    const QList<QPointF> corps = points(c.Profil);
    // The arc has its centre at (0, 10), radius 5, and runs from -90 to 0 degrees. Its start is (0
    // + 5 cos, 10 + 5 sin) = (0, 5) and its end (5, 10), with the centre between them as the point
    // of kind M. The unknown item after it adds no point, and the straight adds its end alone: 3 +
    // 1 = 4.
    ASSERT_EQ(corps.size(), 4);
    EXPECT_NEAR(corps[0].x(), 0, 1e-6);
    EXPECT_NEAR(corps[0].y(), 5, 1e-5);
    EXPECT_EQ(corps[1], QPointF(0, 10));
    EXPECT_NEAR(corps[2].x(), 5, 1e-6);
    EXPECT_NEAR(corps[2].y(), 10, 1e-6);
    EXPECT_EQ(corps[3], QPointF(0, 30));  // a negative X reads 0
    EXPECT_EQ(genres(c.Profil), "CMCC");
    EXPECT_EQ(c.NbProfil, 4);
    // A first straight starts at (0, element 1), here kept from the arc.
    EXPECT_EQ(points(c.ProfilFF), (QList<QPointF>{{0, 10}, {3, 4}}));
    EXPECT_EQ(c.NbProfilFF, 2);
    EXPECT_TRUE(ui.status2.contains("GEO_ITEM Non traité : 12"));

    // The second operation gives no geometry: the contours gathered for the first must not be
    // carried into it.
    const Cutter& second = outil(2);
    EXPECT_EQ(second.NbProfil, 0);
    EXPECT_EQ(second.NbProfilFF, 0);
}

TEST_F(Esprit, AnInchOperationIsBroughtToMillimetresAndKeepsItsUnit)
{
    ScriptedUi ui;
    const QByteArray geo = "BEGIN_CUSTOM_GEO;2546\n" + droite(0.25, 3) + "END_CUSTOM_GEO\n";
    ASSERT_EQ(lire(operation({{103, "0.5"}, {105, "1.5"}, {110, "20"}, {813, "70"}, {850, "0.75"}, {852, "3"},
                              {853, "1"}, {1856, "0.05"}, {2530, "1"}},
                             geo) +
                   operation({{103, "10"}, {110, "16"}, {813, "70"}, {814, "4"}, {822, "10"}, {823, "10"},
                              {827, "1"}, {829, "4"}, {830, "1"}, {437, "0.03125"}}) +
                   operation({{103, "10"}, {813, "71"}})),
              0);
    const Tool& t = Librairie().Tools[1];
    const Cutter& c = outil(1);
    const Holder& h = composant(1);
    EXPECT_EQ(t.Unit, "IN");
    EXPECT_EQ(c.Unit, "IN");
    EXPECT_EQ(h.Unit, "IN");
    // Lengths are multiplied by 25.4, as 0.5 x 25.4 = 12.7. Angles, counts and codes are not
    // lengths and must stay out of the conversion. The unit stays "IN" although the values held
    // are millimetres.
    EXPECT_FLOAT_EQ(c.Diameter, 12.7f);
    EXPECT_FLOAT_EQ(c.Length, 38.1f);
    EXPECT_FLOAT_EQ(c.TotalLen, 76.2f);
    EXPECT_FLOAT_EQ(c.CutEdgeLen, 25.4f);
    EXPECT_FLOAT_EQ(c.Pitch, 1.27f);
    EXPECT_EQ(c.PitchNr, 1);
    // The expected values are multiplied as floats and widened afterwards. 25.4f is not exactly
    // 25.4, and points are compared far more closely than a float's precision, so a product worked
    // out in double would differ.
    EXPECT_EQ(points(c.Profil), (QList<QPointF>{{0, 0}, {qreal(0.25f * 25.4f), qreal(3 * 25.4f)}}));
    EXPECT_FLOAT_EQ(t.Length, 76.2f);
    EXPECT_FLOAT_EQ(t.UseableLen, 38.1f);
    EXPECT_FLOAT_EQ(h.CpDn.MaxDiam, 19.05f);
    EXPECT_FLOAT_EQ(h.CpDn.Diam, 19.05f);
    EXPECT_FLOAT_EQ(h.CpUp.Diam, 19.05f);
    EXPECT_EQ(h.Ident, "HolderEsprit");
    // 76.2 - 38.1 = 38.1, a difference of two converted floats, hence the tolerance.
    EXPECT_NEAR(h.Length, 38.1, 1e-4);
    EXPECT_NEAR(t.LengthToolHolder, 38.1, 1e-4);

    // A turning tool's insert and holder too, with its meshes rebuilt in millimetres.
    const Cutter& tr = outil(2);
    EXPECT_FLOAT_EQ(tr.LatheHolder.L, 101.6f);
    EXPECT_FLOAT_EQ(tr.LatheHolder.D, 25.4f);
    EXPECT_FLOAT_EQ(tr.Insert[1].CornerRadius, 0.79375f);
    ASSERT_GT(tr.SolidShank.NbVertex, 0);
    // The highest vertex tells the unit the mesh was built in: it reaches 4 x 25.4 = 101.6, where
    // a mesh left in inches would stop at 4.
    float zmax = 0;
    for (const Point3D& v : tr.SolidShank.Vertex)
        zmax = std::max(zmax, float(v.Z));
    EXPECT_NEAR(zmax, 101.6, 0.01);

    // 71 says millimetres.
    const Cutter& mm = outil(3);
    EXPECT_EQ(mm.Unit, "MM");
    EXPECT_FLOAT_EQ(mm.Diameter, 10);
}

TEST_F(Esprit, TheEndPassesNameAndDesignateOverTheWholeLibrary)
{
    ScriptedUi ui;
    ToolListe& lib = Librairie();
    // Elements that were there before the read.
    Cutter taraud;
    taraud.Ident = "Taraud";
    taraud.Diameter = 10;
    taraud.Pitch = 1.5;
    lib.addListedCutter(taraud);
    Cutter sansNom;
    sansNom.Diameter = 10;
    // A pitch that belongs to no thread of diameter 10, next to a tap of the same diameter whose
    // pitch does: the look-up must use both values.
    sansNom.Pitch = 1.3f;
    sansNom.TotalLen = 80;
    sansNom.Length = 30;
    const int ic = lib.addCutter(sansNom);
    const int ih = lib.addHolder(Holder());
    Tool a;
    a.Ident = "Ancien";
    a.CutterIndex = ic;
    // NbHolder and HolderList are kept in step by hand here, as the end pass reaches the component
    // through them.
    a.NbHolder = 1;
    a.HolderList.append(ih);
    lib.addTool(a);

    // A file that gives nothing leaves them as they were, as it leaves the
    // library's name and stamp.
    const QString avant = model::dumpLibrary();
    ASSERT_EQ(lire("BEGIN_PROCESS\nEND_PROCESS\n"), 0);
    EXPECT_EQ(model::dumpLibrary(), avant);

    // The first field is "Type", which is a keyword inside a geometry item. In an operation it is
    // just the name of a parameter, and the number 110 decides.
    ASSERT_EQ(lire("BEGIN_PROCESS\nBEGIN_OPERATION\nType;110;7;;;;1;\nEND_OPERATION\nEND_PROCESS\n"), 0);
    ASSERT_EQ(lib.Tools.count(), 2);
    EXPECT_EQ(lib.Cutters[1].ThreadType, "M10");
    EXPECT_FLOAT_EQ(lib.Cutters[1].CoreDiam, 8.5);
    EXPECT_EQ(lib.Cutters[ic].Ident, "T_Ancien");
    EXPECT_EQ(lib.Cutters[ic].ThreadType, "");  // no such pitch at Ø10
    EXPECT_FLOAT_EQ(lib.Cutters[ic].CoreDiam, 0);
    EXPECT_EQ(lib.Holders[ih].Ident, "H_Ancien");
    // The component had no length: it gets the total length less the out length of the older
    // cutter, 80 - 30 = 50. The assembly takes the same two values below.
    EXPECT_FLOAT_EQ(lib.Holders[ih].Length, 50);
    EXPECT_FLOAT_EQ(lib.Tools[1].LengthOutPut, 30);
    EXPECT_FLOAT_EQ(lib.Tools[1].LengthToolHolder, 50);
}

TEST_F(Esprit, BlocksAndKeysFollowTheirStatesAndUnknownOnesAreTold)
{
    ScriptedUi ui;
    // The byte-order mark is a literal of its own because a hexadecimal escape takes all the hex
    // digits after it: joined to "BEGIN", "\xBF" would swallow the B and the E.
    const QByteArray texte =
        "\xEF\xBB\xBF" "BEGIN_PROCESS\n"
        "Header;1\n"
        "BEGIN_OPERATION\n" +
        parametre(110, "7") + parametre(106, "x") + parametre(42, "1") +
        "Commentaire;0;rien\n"
        "Libre;-3;1;;;;;\n"
        "BEGIN_ATTRIBUTES\nKBM_ToolGuid;{1}\nCouleur;rouge\nEND_ATTRIBUTES\n"
        "BEGIN_EXPRESSION\nquoi que ce soit\nEND_EXPRESSION\n"
        "BEGIN_CUSTOM_GEO;2546\nAutre;1\nBEGIN_CUSTOM_GEO_ITEM\nType;;11\nRayon;2\nEND_CUSTOM_GEO_ITEM\nEND_CUSTOM_GEO\n"
        "END_OPERATION\n"
        "END_PROCESS\n"
        "Hors bloc\n"
        "BEGIN_OPERATION\n" +
        parametre(110, "9") + "\n   \n";   // never closed: creates nothing
    ASSERT_EQ(lire(texte), 0);
    ASSERT_EQ(Librairie().NB_Assm, 1);
    EXPECT_EQ(outil(1).Type, "ENDCUTTER");
    // The straight gives no element values, yet it still counts as an item and adds a start and an
    // end.
    EXPECT_EQ(outil(1).NbProfil, 2);
    const QStringList attendus = {
        "Mot clé inconnu lecture fichier ETL  Niveau -1 :Header",
        "Mot clé inconnu lecture fichier ETL  :42 ' P42",
        "Mot clé inconnu lecture fichier pour ETL niveau 5 Couleur",
        "Mot clé inconnu lecture fichier pour ETL niveau 2 Autre",
        "Mot clé inconnu lecture fichier pour ETL niveau 3 Rayon",
    };
    for (const QString& l : attendus)
        EXPECT_TRUE(ui.status2.contains(l)) << l.toStdString() << "\n" << ui.status2.join("\n").toStdString();
    // The count closes the list: the lines that are passed over in silence, such as those numbered
    // 0 or -3, the text of an expression, the known attribute or the line outside the blocks, must
    // not add a note.
    EXPECT_EQ(ui.status2.filter("Mot clé inconnu").size(), attendus.size()) << ui.status2.join("\n").toStdString();
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(Esprit, LinesThatCannotBeTakenAreSkippedAndNoted)
{
    struct Cas {
        const char* nom;
        QByteArray ligne;
        QString note;
    };
    const std::vector<Cas> cas = {
        {"seven fields", "Court;103;99;;mm;;2\n",
         "Structure inconnue lecture fichier ETL  Niveau 0 :Court;103;99;;mm;;2"},
        {"twelve fields", "Long;103;99;;mm;;2;;;;;\n",
         "Structure inconnue lecture fichier ETL  Niveau 0 :Long;103;99;;mm;;2;;;;;"},
        {"parameter 3600", parametre(3600, "1"), MyLoadResString(20643).arg("3600")},
        {"parameter 70000", parametre(70000, "1"), MyLoadResString(20643).arg("70000")},
        {"string 4000", "BEGIN_STRING;4000\nNom:X\nEND_STRING\n", MyLoadResString(20643).arg("4000")},
        {"element 20", "BEGIN_CUSTOM_GEO;2546\nBEGIN_CUSTOM_GEO_ITEM\nType;;11\nElement;20;5\nEND_CUSTOM_GEO_ITEM\nEND_CUSTOM_GEO\n",
         MyLoadResString(20644).arg("20")},
    };
    for (const Cas& x : cas) {
        SCOPED_TRACE(x.nom);
        model::reset();
        ScriptedUi ui;
        // The line stands between two parameters: both are taken.
        ASSERT_EQ(lire("BEGIN_OPERATION\n" + parametre(103, "10") + x.ligne + parametre(110, "7") + "END_OPERATION\n"),
                  0);
        ASSERT_EQ(Librairie().NB_Assm, 1);
        // The two lines with a wrong number of fields also give 103, with 99. The diameter still
        // 10 shows that nothing of a skipped line is taken.
        EXPECT_FLOAT_EQ(outil(1).Diameter, 10);
        EXPECT_EQ(outil(1).Type, "ENDCUTTER");
        EXPECT_TRUE(ui.status2.contains(x.note)) << ui.status2.join("\n").toStdString();
        // Told once at the end, with the line.
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_TRUE(ui.boxes[0].text.contains(": 1 ")) << ui.boxes[0].text.toStdString();
    }
}

// A tool number with a fraction becomes the whole number it always did
// (halves to even) and the read's box names it with that number; a whole
// number written "7.0" is not named.
TEST_F(Esprit, AFractionInAToolNumberIsRoundedAndNamed)
{
    // The two halves are chosen on either side of an even number: 7.5 goes up to 8 and 6.5 down to
    // 6, while rounding halves upwards would give 7 for the second.
    for (const auto& [texte, numero, nomme] :
         {std::tuple<QByteArray, int, bool>{"7.5", 8, true}, {"6.5", 6, true}, {"7.0", 7, false}}) {
        SCOPED_TRACE(texte.toStdString());
        model::reset();
        ScriptedUi ui;
        ASSERT_EQ(lire(operation({{103, "10"}, {110, "7"}, {101, texte}})), 0);
        ASSERT_EQ(Librairie().NB_Assm, 1);
        EXPECT_EQ(Librairie().Tools[1].Number, numero);
        if (!nomme) {
            EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes[0].text.toStdString();
            continue;
        }
        ASSERT_EQ(ui.boxes.size(), 1);
        const QString ligne = MyLoadResString(21849).arg(dir + "/a.etl", "4", "P101", QString::fromLatin1(texte),
                                                         QString::number(numero));
        EXPECT_TRUE(ui.boxes[0].text.endsWith(ligne)) << ui.boxes[0].text.toStdString();
        EXPECT_TRUE(ui.status2.contains(ligne));
    }
}

TEST_F(Esprit, AFaultEndsTheReadingKeepsWhatWasReadAndAnswersFour)
{
    struct Cas {
        const char* nom;
        QByteArray lignes;   // inside the second operation
        int ligne;           // of the fault
    };
    const std::vector<Cas> cas = {
        {"line without a field", "Bizarre\n", 7},
        {"Type without its fields", "BEGIN_CUSTOM_GEO;2546\nBEGIN_CUSTOM_GEO_ITEM\nType\n", 9},
        {"Element without its value", "BEGIN_CUSTOM_GEO;2546\nBEGIN_CUSTOM_GEO_ITEM\nElement;3\n", 9},
        {"string number not a number", "BEGIN_STRING;abc\n", 7},
        {"geometry id missing", "BEGIN_CUSTOM_GEO\n", 7},
        {"parameter number not a number", "Nom;12abc;5;;mm;;2;\n", 7},
        {"parameter type not a number", "Nom;103;5;;mm;;deux;\n", 7},
        {"further number empty", "Nom;103;5;;mm;;2;;;\n", 7},
        {"tool type not a number", parametre(110, "fraise") + "END_OPERATION\n", 8},
        {"tool number empty", parametre(101, "") + "END_OPERATION\n", 8},
        {"turning holder kind not a number", parametre(110, "16") + parametre(822, "x") + "END_OPERATION\n", 9},
    };
    for (const Cas& x : cas) {
        SCOPED_TRACE(x.nom);
        model::reset();
        ScriptedUi ui;
        const QByteArray texte = "BEGIN_PROCESS\n" + operation({{110, "7"}, {498, "T1"}}) + "BEGIN_OPERATION\n" +
                                 x.lignes + "END_OPERATION\n" + operation({{110, "9"}}) + "END_PROCESS\n";
        EXPECT_EQ(lire(texte), 4);
        // The operation read before stays, named by the end pass.
        ASSERT_GE(Librairie().NB_Assm, 1);
        // A fault inside the second operation leaves one assembly; one met while it is being
        // closed may leave a second, partly filled. Both are accepted.
        EXPECT_LE(Librairie().NB_Assm, 2);
        EXPECT_EQ(outil(1).Ident, "T_T1");
        // The third operation is a ball mill, 110 = 9: its keyword in the last assembly would mean
        // that the reading went on past the fault.
        EXPECT_NE(outil(Librairie().NB_Assm).Type, "SPHERECUTTER");
        // The second argument is left empty so that the note is found by its line number, whatever
        // detail follows it.
        const QStringList notes = ui.status2.filter(MyLoadResString(20640).arg(x.ligne).arg(""));
        EXPECT_EQ(notes.size(), 1) << ui.status2.join("\n").toStdString();
        // The Import menu tells the fault: no box of the reader's own.
        EXPECT_TRUE(ui.boxes.isEmpty());
    }
}

TEST_F(Esprit, ATapWithoutPitchHasNoThreadCountAndTheReadingGoesOn)
{
    ScriptedUi ui;
    ASSERT_EQ(lire(operation({{110, "4"}, {851, "10"}, {853, "20"}}) + operation({{110, "20"}, {853, "20"}}) +
                   operation({{110, "7"}})),
              0);
    ASSERT_EQ(Librairie().NB_Assm, 3);
    // The thread count divides by the pitch. Without 1856 the pitch is 0, and the count stays 0
    // instead of coming from a division by zero.
    EXPECT_EQ(outil(1).PitchNr, 0);
    EXPECT_EQ(outil(2).PitchNr, 0);
    EXPECT_EQ(outil(1).ThreadType, "");
    // One note for the tap and one for the thread mill. The third operation has no threads and
    // adds none.
    EXPECT_EQ(ui.status2.filter(MyLoadResString(20645).arg("")).size(), 2);
}

TEST_F(Esprit, TheTestDriverReadsTheFile)
{
    // The driver is a separate program that may not have been built, so its absence skips the test
    // and does not fail it.
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const auto r = testenv::runTltoolText({"read", "etl", testenv::fixture("esprit/outils.etl")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    for (const char* t : {"T_T12", "H_T12", "DNMG 150608", "M10"})
        EXPECT_TRUE(r.out.contains(t)) << t << "\n" << r.out.toStdString();
}

} // namespace
