// hyperMILL exports: tools, their end rules, contours and cutting-data sets,
// turning holders and inserts, inch tools.

#include <gtest/gtest.h>

#include <QPointF>

#include "core/ressource.h"
#include "core/settings.h"
#include "formats/cam2/lecture_openmind.h"
#include "formats/cam2/lecture_openmind_outils.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "support/library_find.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace LECTURE_OPENMIND;

namespace {

class OpenMindOutils : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        model::reset();
        Remise() = Elements_Defaut();
        dir = testenv::freshDir("openmind_outils");
    }
    void TearDown() override
    {
        Remise() = Elements_Defaut();
        resetSettings();
        model::reset();
    }
    // Reads the lines as the content of one "tools" collection.
    int lire(const QStringList& lignes)
    {
        QByteArray b = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<omtdx version=\"1.0\">\r\n<tools>\r\n";
        for (const QString& l : lignes)
            b += l.toUtf8() + "\r\n";
        b += "</tools>\r\n</omtdx>\r\n";
        const QString c = dir + QStringLiteral("/f%1.xml").arg(++n);
        EXPECT_TRUE(testenv::writeAll(c, b));
        return Lecture_HyperMILL_XML(c, false, QString());
    }
    static QString p(const QString& nom, const QString& valeur)
    {
        return QStringLiteral("<param name=\"%1\" value=\"%2\"/>").arg(nom, valeur);
    }
    static QString ligne(double sx, double sy, double ex, double ey)
    {
        return QStringLiteral("<elem2D type=\"line\" sx=\"%1\" sy=\"%2\" ex=\"%3\" ey=\"%4\"/>")
            .arg(sx).arg(sy).arg(ex).arg(ey);
    }
    static QList<QPointF> profil(const VBArray<ProfilPoint>& pts) { return testenv::points(pts); }
    static const Cutter& dernier() { return Librairie().Cutters[Librairie().NB_Tool]; }
    QString dir;
    int n = 0;
};

TEST(OpenMindTypes, NamesInAnyCaseAndUnknownOnes)
{
    ScriptedUi ui;
    struct Cas {
        const char* nom;
        int code;
        int sousType;
    };
    const std::vector<Cas> cas = {
        {"endmill", 23, 9},      {"ENDMILL", 23, 9},          {"RadiusMill", 2, 9},  {"LOLLIPOP", 1, 1},
        {"ballMill", 1, 9},      {"drilTool", 7, 9},          {"lensCutter", 20, 9}, {"counterSink", 21, 9},
        {"generalBarrelTool", 30, 0}, {"tangentBarrelTool", 30, 1}, {"conicalBarrelTool", 30, 2},
        {"rhombic", 32, 9},      {"groove", 33, 9},           {"partingTTool", 34, 9}, {"threading", 35, 9},
        {"profileInsert", 36, 9}, {"10parameterCutter", 18, 9}, {"unknown", 12, 9}};
    for (const Cas& c : cas) {
        int sousType = 9;
        EXPECT_EQ(Code_Type_Outil_OMTDX(c.nom, sousType), c.code) << c.nom;
        EXPECT_EQ(sousType, c.sousType) << c.nom;
    }
    EXPECT_TRUE(ui.status2.isEmpty());
    int s = 0;
    EXPECT_EQ(Code_Type_Outil_OMTDX("saw", s), 1);
    EXPECT_EQ(ui.lastStatus(), "Type Outil inconnu fichier HyperMILL xml  : saw");
}

TEST_F(OpenMindOutils, EndOfToolRulesByType)
{
    ScriptedUi ui;
    struct Cas {
        const char* nom;
        const char* type;
        QStringList params;
        float Cutter::*champ;
        float attendu;
    };
    const std::vector<Cas> cas = {
        {"lollipop", "LOLLIPOP", {p("toolDiameter", "10"), p("tipDiameter", "6")}, &Cutter::CutEdgeLen, 9},
        {"sonde", "touchProbe", {p("toolDiameter", "10"), p("tipDiameter", "8")}, &Cutter::CutEdgeLen, 8},
        {"general", "GENERALBARRELTOOL", {p("barrelHeight", "20"), p("baseDiameter", "12")}, &Cutter::APT_F2, 10},
        {"general D", "GENERALBARRELTOOL", {p("barrelHeight", "20"), p("baseDiameter", "12")}, &Cutter::Diameter,
         12},
        {"tangent", "TANGENTBARRELTOOL", {p("barrelHeight", "20"), p("cornerRadius", "2")}, &Cutter::APT_F2, 24},
        {"conique", "CONICALBARRELTOOL", {p("barrelHeight", "20"), p("barrelRadius", "250")}, &Cutter::APT_F2, 20},
        {"conique R2", "CONICALBARRELTOOL", {p("barrelRadius", "250")}, &Cutter::APT_R2, 250},
        {"fraise 45", "COUNTERSINK", {p("coneAngle", "45")}, &Cutter::PointAng, 90},
        {"fraise 180", "COUNTERSINK", {p("coneAngle", "180")}, &Cutter::PointAng, 0},
        {"fraise pointe", "COUNTERSINK", {p("tipDiameter", "3")}, &Cutter::PointDiam, 3},
        {"lentille R2", "LENSCUTTER", {p("cornerRadius", "2"), p("lensRadius", "40")}, &Cutter::APT_R2, 2},
        {"lentille R", "LENSCUTTER", {p("cornerRadius", "2"), p("lensRadius", "40")}, &Cutter::CornerRad, 40},
        {"chanfrein", "chamferedCutter", {p("tipDiameter", "4")}, &Cutter::PointDiam, 4},
        // The cutting length, then the shank diameter, fill what is missing.
        {"longueur", "endMill", {p("cuttingLength", "25")}, &Cutter::Length, 25},
        {"reglage", "endMill", {p("cuttingLength", "25")}, &Cutter::SettingLen, 25},
        {"diametre", "endMill", {p("toolShaftDiameter", "8")}, &Cutter::Diameter, 8},
        // The taper begins where the neck ends: the height is the reach,
        // never the cutting edge, which a disc height of 0 does not wipe.
        {"cone", "endMill", {p("taperHeight", "15")}, &Cutter::UseableLen, 15},
        {"cone sans arete", "endMill", {p("taperHeight", "15")}, &Cutter::CutEdgeLen, 0},
        {"col arete", "endMill", {p("cuttingLength", "26"), p("discHeight", "0"), p("taperHeight", "36.13")},
         &Cutter::CutEdgeLen, 26},
        {"col portee", "endMill", {p("cuttingLength", "26"), p("discHeight", "0"), p("taperHeight", "36.13")},
         &Cutter::UseableLen, 36.13f},
        {"disque", "tSlotCutter", {p("cuttingLength", "26"), p("discHeight", "4")}, &Cutter::CutEdgeLen, 4},
        {"plongee", "endMill", {}, &Cutter::PlungeAng, 90},
    };
    for (const Cas& c : cas) {
        model::reset();
        QStringList l{QStringLiteral("<tool name=\"%1\" type=\"%2\">").arg(c.nom, c.type)};
        l << c.params << "</tool>";
        EXPECT_EQ(lire(l), 1) << c.nom;
        ASSERT_EQ(Librairie().NB_Tool, 1) << c.nom;
        EXPECT_FLOAT_EQ(dernier().*c.champ, c.attendu) << c.nom;
    }
    EXPECT_TRUE(ui.status2.isEmpty()) << ui.status2.join("\n").toStdString();
}

TEST_F(OpenMindOutils, ParametersAndTheListedCutter)
{
    ScriptedUi ui;
    EXPECT_EQ(lire({"<tools folder=\"Forets\">", "<tool name=\"F8\" type=\"drill\" id=\"9\">", p("objGuid", "g-1"),
                    p("lengthOfUnit", "mm"), p("comment", "l&apos;outil"), p("cuttingEdges", "2.5"),
                    p("spindleRotation", "clockwise"), p("toolDiameter", "8"), p("toolDiameter", "8.5"),
                    p("toolTotalLength", "90"), p("cuttingLength", "40"), p("coneAngle", "118"),
                    p("toolShaftType", "parametric"), p("toolShaftType", "odd"),
                    p("toolShaftChamferDefMode", "height"), p("maxSpindleSpeed", "12000"), p("feedrate", "1"),
                    p("colour", "red"), "<label/>", "</tool>", "</tools>"}),
              1);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Tool, 1);
    EXPECT_EQ(lib.NB_Tool_Ind, 1);
    const Cutter& c = lib.Cutters[1];
    EXPECT_EQ(c.Ident, "F8");
    EXPECT_EQ(c.NumType, 7);
    EXPECT_EQ(c.Type, "TWISTCUTTER");
    EXPECT_EQ(c.AssemblyOnly, 0);
    EXPECT_EQ(c.OrigineFolder, "tools/Forets");
    EXPECT_EQ(c.UID, "g-1");
    EXPECT_EQ(c.Unit, "MM");
    EXPECT_EQ(c.Remark, "l'outil");
    EXPECT_EQ(c.EdgeNr, 2);
    EXPECT_EQ(c.RotDir, "R");
    // A later parameter of the same field wins.
    EXPECT_FLOAT_EQ(c.Diameter, 8.5f);
    EXPECT_FLOAT_EQ(c.ShankDiam, 8.5f);
    EXPECT_FLOAT_EQ(c.TotalLen, 90);
    EXPECT_FLOAT_EQ(c.CutEdgeLen, 40);
    EXPECT_FLOAT_EQ(c.Length, 40);
    EXPECT_FLOAT_EQ(c.PointAng, 118);
    EXPECT_EQ(c.TaperedShank, 1);
    EXPECT_EQ(c.MaxSpindleSpeed, 12000.0f);
    EXPECT_EQ(c.TypeTool, 1);
    EXPECT_EQ(lib.Sel_Tool, 1);
    const QString pr = "Mot clé inconnu lecture fichier HyperMILL xml pour ";
    // The count "2.5" is taken as 2, and named so.
    EXPECT_EQ(ui.status2,
              (QStringList{Ressource::MyLoadResString(21849).arg(dir + "/f1.xml", "9", "cuttingEdges", "2.5", "2"),
                           "Lecture OpenMind avec param name toolShaftType inconnue : odd",
                           "Lecture OpenMind avec <param name toolShaftChamferDefMode différent de value=length or "
                           "angle>",
                           pr + "param name Cutter : colour", pr + "outil :label/"}));
}

TEST_F(OpenMindOutils, ContourSplitIntoCuttingAndBodyProfiles)
{
    // Heights 0, 0, 20, 20, 50, 50 with a cutting length of 20.
    const QStringList contour = {"<cont2D>", ligne(0, 0, 5, 0), ligne(5, 20, 4, 20), ligne(6, 50, 7, 50),
                                 "</cont2D>"};
    QStringList normal = {"<tool name=\"A\" type=\"endMill\">", p("cuttingLength", "20"),
                          "<geometry name=\"Default\">"};
    normal << contour << "</geometry>" << contour << "</tool>";
    EXPECT_EQ(lire(normal), 1);
    const Cutter& a = dernier();
    // The cutting profile closed on the axis at 20; the body measured from
    // there. The second contour adds to the first.
    EXPECT_EQ(profil(a.ProfilFF),
              (QList<QPointF>{{0, 0}, {5, 0}, {5, 20}, {4, 20}, {0, 20}, {0, 0}, {5, 0}, {5, 20}, {4, 20}}));
    EXPECT_EQ(profil(a.Profil),
              (QList<QPointF>{{0, 0}, {4, 0}, {6, 30}, {7, 30}, {6, 30}, {7, 30}}));
    EXPECT_EQ(a.NbProfilFF, 9);
    EXPECT_EQ(a.NbProfil, 6);

    QStringList libre = {"<tool name=\"B\" type=\"endMill\">", p("cuttingLength", "20"),
                         "<geometry name=\"freeShaft\">"};
    libre << contour << "</geometry>" << "</tool>";
    EXPECT_EQ(lire(libre), 1);
    EXPECT_EQ(profil(dernier().Profil), (QList<QPointF>{{0, 20}, {4, 20}, {6, 50}, {7, 50}}));

    // No cutting length: the whole contour is the cutting profile.
    QStringList sans = {"<tool name=\"C\" type=\"endMill\">"};
    sans << contour << "</tool>";
    EXPECT_EQ(lire(sans), 1);
    EXPECT_EQ(dernier().NbProfilFF, 6);
    EXPECT_EQ(dernier().NbProfil, 0);
    EXPECT_FLOAT_EQ(dernier().CutEdgeLen, 0);
}

TEST_F(OpenMindOutils, ADrillStartingBelowItsTipBecomesACounterbore)
{
    QStringList l = {"<tool name=\"L\" type=\"drill\">", "<geometry name=\"Default\">", "<cont2D>",
                     ligne(0, -2, 3, -2), ligne(3, 0, 7, 0), ligne(7, 10, 6, 10), "</cont2D>", "</geometry>",
                     "</tool>"};
    EXPECT_EQ(lire(l), 1);
    const Cutter& c = dernier();
    EXPECT_EQ(c.NumType, 21);
    EXPECT_EQ(c.Type, "COUNTERBORECUTTER");
    EXPECT_FLOAT_EQ(c.DrillDiam, 6);
    EXPECT_FLOAT_EQ(c.DrillLen, 2);
    EXPECT_FLOAT_EQ(c.Diameter, 14);
    EXPECT_FLOAT_EQ(c.PointDiam, 14);
    EXPECT_FLOAT_EQ(c.PointAng, 0);
    EXPECT_EQ(c.Pilote, 1);
    // The same contour straight in the tool is no counterbore.
    l.removeAll("<geometry name=\"Default\">");
    l.removeAll("</geometry>");
    EXPECT_EQ(lire(l), 1);
    EXPECT_EQ(dernier().NumType, 7);
}

TEST_F(OpenMindOutils, CuttingSets)
{
    ScriptedUi ui;
    const QStringList l = {
        "<tool name=\"F\" type=\"endMill\">", "<tecsets>",
        "<tecset>", p("material", "Acier &lt;C45&gt;"), p("planeFeedrate", "1000"), p("zFeedrate", "300"),
        p("drillingFeedrate", "500"), p("spindleSpeed", "6000.4"), p("coolant", "coolant1On"),
        p("plungeAngle", "5"), p("odd", "1"), "<note/>", "</tecset>",
        "<tecset>", p("purpose", "Ebauche"), p("drillingFeedrate", "500"), "</tecset>",
        "<tecset>", p("cuttingLength", "1"), "</tecset>",
        "</tecsets>",
        // The second block replaces the sets of its indexes.
        "<tecsets>", "<tecset>", p("planeFeedrate", "2000"), p("retractFeedrate", "700"), "</tecset>",
        "</tecsets>", "</tool>"};
    EXPECT_EQ(lire(l), 1);
    const Cutter& c = dernier();
    ASSERT_EQ(c.NbCutPara, 3);
    ASSERT_EQ(c.Param.count(), 3);
    const CutParam& a = c.Param[1];
    EXPECT_EQ(a.F1, 2000);
    EXPECT_EQ(a.F2, 2000);
    EXPECT_EQ(a.F4, 700);
    EXPECT_FLOAT_EQ(a.Pc_F4, 0.35f);
    const CutParam& b = c.Param[2];
    EXPECT_EQ(b.TypeOfApplication, "Ebauche");
    EXPECT_EQ(b.TypeOfUse, 1);
    EXPECT_EQ(b.F2, 500);
    EXPECT_FLOAT_EQ(c.PlungeAng, 5);
    EXPECT_TRUE(ui.status2.contains("Mot clé inconnu lecture fichier HyperMILL xml pour cut param : odd"));
    EXPECT_TRUE(ui.status2.contains("Mot clé inconnu lecture fichier HyperMILL xml pour tecset : note/"));

    // One block alone: the feeds completed from F1, drilling only when F2 is 0.
    EXPECT_EQ(lire(l.mid(0, 13) + QStringList{"</tecsets>", "</tool>"}), 1);
    const CutParam& s = dernier().Param[1];
    EXPECT_EQ(s.WorkMat, "Acier <C45>");
    EXPECT_EQ(s.F1, 1000);
    EXPECT_EQ(s.F2, 300);
    EXPECT_EQ(s.F3, 1000);
    EXPECT_EQ(s.F4, 300);
    EXPECT_EQ(s.F5, 1000);
    EXPECT_FLOAT_EQ(s.Pc_F2, 0.3f);
    EXPECT_FLOAT_EQ(s.Pc_F3, 1);
    EXPECT_FLOAT_EQ(s.Pc_F4, 0.3f);
    EXPECT_FLOAT_EQ(s.Pc_F5, 1);
    EXPECT_EQ(s.S, 6000);
    EXPECT_EQ(s.Lub, 1);
}

TEST_F(OpenMindOutils, InchToolsAndSetsAreStoredInMillimetres)
{
    // Sets are checked as read: without a diameter the completion at the end
    // of the file leaves them alone.
    EXPECT_EQ(lire({"<tool name=\"P\" type=\"endMill\">", p("lengthOfUnit", "inch"), p("toolDiameter", "0.5"),
                    p("cuttingLength", "1"), "<cont2D>", ligne(0, 0, 0.25, 0), ligne(0.25, 0, 0.25, 1), "</cont2D>",
                    "</tool>", "<tool name=\"Q\" type=\"endMill\">", p("lengthOfUnit", "inch"), "<tecsets>",
                    "<tecset>", p("spindleSpeed", "3000"), p("cuttingSpeed", "328.084"), p("planeFeedrate", "100"),
                    p("cuttingLength", "0.1"), p("plungeAngle", "3"), "</tecset>", "</tecsets>", "</tool>",
                    // A millimetre tool with an inch set.
                    "<tool name=\"M\" type=\"endMill\">", "<tecset>", p("lengthOfUnit", "inch"),
                    p("planeFeedrate", "10"), "</tecset>", "</tool>"}),
              3);
    const Cutter& c = Librairie().Cutters[1];
    EXPECT_EQ(c.Unit, "IN");
    EXPECT_FLOAT_EQ(c.Diameter, 12.7f);
    EXPECT_FLOAT_EQ(c.CutEdgeLen, 25.4f);
    EXPECT_FLOAT_EQ(c.Length, 25.4f);
    EXPECT_FLOAT_EQ(c.ProfilFF[2].X, 6.35f);
    const Cutter& q = Librairie().Cutters[2];
    EXPECT_FLOAT_EQ(q.PlungeAng, 3);
    ASSERT_EQ(q.NbCutPara, 1);
    const CutParam& s = q.Param[1];
    EXPECT_EQ(s.S, 3000);
    EXPECT_NEAR(s.Vc, 100, 1e-3);
    EXPECT_EQ(s.F1, 2540);
    EXPECT_FLOAT_EQ(s.AP, 2.54f);
    const Cutter& m = Librairie().Cutters[3];
    EXPECT_TRUE(m.Unit.isEmpty());
    EXPECT_EQ(m.Param[1].F1, 254);
}

// A feed in inches a minute is brought to millimetres before it is rounded
// to its whole-number field: 27.5591 in/min is 700 mm/min, not 28 x 25.4
// (711), whether the set's unit comes before or after it, and the feeds
// completed from it follow; a drilling feed standing in for the plunge feed
// too.
TEST_F(OpenMindOutils, InchFeedsAreConvertedBeforeTheyAreRounded)
{
    EXPECT_EQ(lire({"<tool name=\"A\" type=\"endMill\">", p("lengthOfUnit", "inch"), "<tecsets>", "<tecset>",
                    p("planeFeedrate", "27.5591"), p("zFeedrate", "11.811"), "</tecset>", "</tecsets>", "</tool>",
                    "<tool name=\"B\" type=\"endMill\">", "<tecsets>", "<tecset>", p("planeFeedrate", "27.5591"),
                    p("drillingFeedrate", "3.9370"), p("lengthOfUnit", "inch"), "</tecset>", "<tecset>",
                    p("zFeedrate", "10"), "</tecset>", "</tecsets>", "</tool>"}),
              2);
    const CutParam& a = Librairie().Cutters[1].Param[1];
    EXPECT_EQ(a.F1, 700);
    EXPECT_EQ(a.F2, 300);
    EXPECT_EQ(a.F3, 700);
    EXPECT_EQ(a.F4, 300);
    EXPECT_EQ(a.F5, 700);
    const Cutter& b = Librairie().Cutters[2];
    ASSERT_EQ(b.NbCutPara, 2);
    EXPECT_EQ(b.Param[1].F1, 700);
    EXPECT_EQ(b.Param[1].F2, 100);
    // The next set keeps nothing of the feeds of the one before.
    EXPECT_EQ(b.Param[2].F1, 0);
}

// An inch tool and an inch assembly built on it: every length comes in
// millimetres, converted once, the setting lengths and the stack length
// (gauge length less the cutter's) included.
TEST_F(OpenMindOutils, InchToolAndAssemblyLengthsAreConvertedOnce)
{
    QByteArray b = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<omtdx version=\"1.0\">\r\n";
    for (const QString& l : QStringList{"<holders>", "<holder name=\"H\">", "<param name=\"lengthOfUnit\" value=\"inch\"/>", "</holder>",
         "</holders>", "<tools>", "<tool name=\"F\" type=\"endMill\">",
         "<param name=\"lengthOfUnit\" value=\"inch\"/>", "<param name=\"toolDiameter\" value=\"0.5\"/>",
         "<param name=\"cuttingLength\" value=\"1\"/>", "</tool>", "</tools>", "<ncTools>", "<ncTool name=\"A\">",
         "<param name=\"lengthOfUnit\" value=\"inch\"/>", "<param name=\"gageLength\" value=\"6\"/>",
         "<components>", "<component type=\"holder\" name=\"H\" reach=\"0\"/>",
         "<component type=\"tool\" name=\"F\" reach=\"0.5\"/>", "</components>", "</ncTool>", "</ncTools>"})
        b += l.toUtf8() + "\r\n";
    const QString f = dir + QStringLiteral("/pouces_assemblage.xml");
    ASSERT_TRUE(testenv::writeAll(f, b + "</omtdx>\r\n"));
    // The component and the tool (assemblies are not counted).
    EXPECT_EQ(Lecture_HyperMILL_XML(f, false, QString()), 2);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Assm, 1);
    const Tool& t = lib.Tools[1];
    ASSERT_TRUE(lib.Cutters.valid(t.CutterIndex));
    const Cutter& c = lib.Cutters[t.CutterIndex];
    EXPECT_FLOAT_EQ(c.Diameter, 12.7f);
    EXPECT_FLOAT_EQ(c.Length, 25.4f);
    EXPECT_FLOAT_EQ(c.SettingLen, 25.4f);
    EXPECT_FLOAT_EQ(t.Length, 152.4f);
    EXPECT_FLOAT_EQ(float(t.SettingLen), 152.4f);
    EXPECT_FLOAT_EQ(t.LengthToolHolder, 127);
    EXPECT_FLOAT_EQ(t.LengthOutPut, 12.7f);
    ASSERT_EQ(t.HolderList.count(), 1);
    EXPECT_FLOAT_EQ(lib.Holders[t.HolderList[1]].Length, 127);
}

TEST_F(OpenMindOutils, ATurningHolderIsACutterOfItsOwnAndAnInsertIsKeptNowhere)
{
    ScriptedUi ui;
    // A milling tool first: nothing of the turning items may land on it.
    EXPECT_EQ(lire({"<tool name=\"AVANT\" type=\"endMill\">", p("toolDiameter", "10"), "</tool>",
                    "<toolHolder name=\"PCLNR\" type=\"RHOMBIC\">", p("objGuid", "th-1"), p("lengthOfUnit", "mm"),
                    p("comment", "a&apos;b"), p("spindleRotation", "counterclockwise"),
                    p("insertApproachAngle", "95"), p("sideOfInsert", "right"), p("insertAxisDistance", "25"),
                    p("insertShaftDistance", "125"), p("extrusionThickness", "20"), p("weird", "1"),
                    "<coupling type=\"collet\" location=\"top\" class=\"ER16\"/>", "<insertSupport>",
                    p("insertThickness", "4.76"), p("odd", "1"), "</insertSupport>", "<cont2D>",
                    ligne(0, 0, 10, 0), ligne(10, 0, 10, 100), "</cont2D>", "<geometry name=\"Autre\">", "<cont2D>",
                    ligne(0, 0, 99, 99), "</cont2D>", "</geometry>", "<tecset>", p("spindleSpeed", "1500"),
                    p("plungeAngle", "7"), "</tecset>", "</toolHolder>",
                    "<insert name=\"CNMG\" type=\"rhombic\">", p("cornerRadius", "0.8"), p("lengthOfUnit", "MM"),
                    "<tecset>", p("planeFeedrate", "100"), "</tecset>", p("thing", "1"), "</insert>"}),
              2);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Tool, 2);
    const Cutter& avant = lib.Cutters[1];
    EXPECT_EQ(avant.Ident, "AVANT");
    EXPECT_EQ(avant.TypeTool, 0);
    EXPECT_EQ(avant.NbCutPara, 0);
    EXPECT_TRUE(avant.CpUp.Name.isEmpty());

    const Cutter& t = lib.Cutters[2];
    EXPECT_EQ(t.Ident, "PCLNR");
    EXPECT_EQ(t.NumType, 32);
    EXPECT_EQ(t.Type, "ISOTURNING");
    EXPECT_EQ(t.TypeTool, 2);
    EXPECT_EQ(t.UID, "th-1");
    EXPECT_EQ(t.Unit, "MM");
    EXPECT_EQ(t.Remark, "a'b");
    EXPECT_EQ(t.RotDir, "L");
    EXPECT_EQ(t.CpUp.Type, "CLAMP");
    EXPECT_EQ(t.CpUp.Name, "ER16");
    EXPECT_FLOAT_EQ(t.PlungeAng, 7);
    ASSERT_EQ(t.NbCutPara, 1);
    EXPECT_EQ(t.Param[1].S, 1500);
    // Its own outline; the one inside a geometry is not kept.
    EXPECT_EQ(t.NbProfilFF, 4);
    EXPECT_FLOAT_EQ(t.ProfilFF[4].Y, 100);
    // Its meshes: a square-shank holder of the style of its approach angle.
    EXPECT_EQ(t.LatheHolder.Style, "L");
    EXPECT_EQ(t.LatheHolder.Hand, "R");
    EXPECT_FLOAT_EQ(t.LatheHolder.L, 125);
    EXPECT_FLOAT_EQ(t.LatheHolder.F, 25);
    EXPECT_FLOAT_EQ(t.LatheHolder.A, 20);
    EXPECT_GT(t.SolidShank.NbFacet, 0);
    EXPECT_EQ(lib.Sel_Tool, 2);

    const QString pr = "Mot clé inconnu lecture fichier HyperMILL xml pour ";
    for (const QString& m : {pr + "param name toolHolder :weird", pr + "insertSupport : odd",
                             pr + "Name geometry toolHolder:Autre", pr + "Insert :param", pr + "param name insert :thing"})
        EXPECT_EQ(ui.status2.contains(m), m != pr + "Insert :param") << m.toStdString();
}

TEST_F(OpenMindOutils, TheHandWrittenExportWithItsTools)
{
    ScriptedUi ui;
    const QString f = testenv::fixture("omtdx/bibliotheque.xml");
    // Three components, the milling tool and the turning holder.
    EXPECT_EQ(Lecture_HyperMILL_XML(f, false, QString()), 5);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Assm, 1);
    const Tool& t = lib.Tools[1];
    EXPECT_EQ(lib.Cutters[t.CutterIndex].Ident, "FRAISE D10");
    EXPECT_FLOAT_EQ(t.LengthOutPut, 40);
    EXPECT_FLOAT_EQ(t.LengthToolHolder, 150 - lib.Cutters[t.CutterIndex].Length);
    const QString attendu = QString::fromUtf8(testenv::readAll(testenv::fixture("omtdx/bibliotheque.dump")));
    const QString lu = model::dumpLibrary();
    if (qEnvironmentVariableIsSet("TALLEMO_WRITE_GOLDEN"))
        testenv::writeAll(testenv::sourcePath("tests/fixtures/omtdx/bibliotheque.dump"), lu.toUtf8());
    EXPECT_EQ(lu.toStdString(), attendu.toStdString());
}

} // namespace
