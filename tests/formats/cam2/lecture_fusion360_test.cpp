// Fusion 360 tool libraries: acceptance of the first lines, the entries of a
// hand-written library (an assembly with its presets, a stand-alone cutter,
// a holder entry, an inch entry, tapered forms, a cutting profile), its golden
// dump and its CR LF copy, and what the reader does with keys and values it
// cannot take.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPointF>

#include "core/fonction_texte.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "formats/cam2/lecture_fusion360.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "support/library_find.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "support/tltool_run.h"
#include "tools/nombres_lus.h"

#include <cmath>
#include <utility>

using LECTURE_FUSION360::ArchiveZip;
using LECTURE_FUSION360::TropProfond;
using LECTURE_FUSION360::Lecture_Fusion360_JSON;

namespace {

const QString Fixture = QStringLiteral("fusion/bibliotheque.json");

class Fusion : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().CreateLogFile = false;
        model::reset();
        // The import menu clears the report before each read.
        CompteRendu::Effacer();
        dir = testenv::freshDir("fusion");
    }
    void TearDown() override
    {
        resetSettings();
        model::reset();
    }
    QString fichier(const QString& nom, const QByteArray& octets)
    {
        const QString c = dir + "/" + nom;
        EXPECT_TRUE(testenv::writeAll(c, octets));
        return c;
    }
    // A library of the given entries (each a block of lines).
    QString bibliotheque(const QByteArray& entrees, const QByteArray& apres = "  ]\n}\n")
    {
        return fichier("lib.json", "{\n  \"data\": [\n" + entrees + apres);
    }
    static ToolListe& lib() { return Librairie(); }
    template <typename Points>
    static QList<QPointF> points(const Points& p)
    {
        QList<QPointF> l;
        for (int i = 1; i <= p.count(); ++i)
            l << QPointF(qRound(p[i].X * 1000) / 1000.0, qRound(p[i].Y * 1000) / 1000.0);
        return l;
    }
    bool logue(const QString& texte) const { return ui.status2.contains(texte); }

    ScriptedUi ui;
    QString dir;
};

// One small entry, for the tests that are about something else.
const QByteArray Entree = "    {\n"
                          "      \"description\": \"D\",\n"
                          "      \"geometry\": {\n"
                          "        \"DC\": 6\n"
                          "      },\n"
                          "      \"type\": \"flat end mill\"\n"
                          "    }\n";

TEST_F(Fusion, TheFirstLinesDecideAndARefusedFileLeavesTheLibraryAsItWas)
{
    struct Cas {
        const char* nom;
        QByteArray debut;
        int attendu;
    };
    const QByteArray bom = "\xEF\xBB\xBF";
    const std::vector<Cas> cas = {
        {"list on line 2", "{\n  \"data\": [\n", 0},
        {"no blank before the bracket", "{\n\"data\":[\n", 0},
        {"list on line 1", "{ \"data\": [\n", 0},
        {"list on line 1, no blank before the bracket (exports of 2016 to 2018)", "{ \"data\":[\n", 0},
        {"list on line 1 behind a byte-order mark", bom + "{ \"data\":[\n", 0},
        {"byte-order mark", bom + "{\n  \"data\": [\n", 0},
        {"another character first", "x{\n  \"data\": [\n", 0},
        {"array first", "[\n  \"data\": [\n", 4},
        {"another member", "{\n  \"tools\": [\n", 4},
        {"blank before the colon", "{\n  \"data\" : [\n", 4},
        {"two blanks", "{\n  \"data\":  [\n", 4},
        // Valid JSON in another layout: laid out one member per line first.
        {"line 1 without its blank", "{\"data\": [\n", 0},
        {"brace third", "ab{\n  \"data\": [\n", 4},
        {"one line only", "{", 4},
        {"empty", "", 4},
        {"a zip archive (a .tools export)", QByteArray("PK\x03\x04\x14\0\0\0", 8) + "tools.json", ArchiveZip},
        // Brackets nested far deeper than any library: refused before the
        // layout's indentation grows as the square of the depth.
        {"100,000 nested lists on one line",
         "{\"data\": [" + QByteArray(100000, '[') + QByteArray(100000, ']') + "]}", TropProfond},
        {"nested objects on one line", "{\"data\": [" + QByteArray("{\"a\":").repeated(5000) + "1" +
                                           QByteArray(5000, '}') + "]}", TropProfond},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        model::reset();
        Librairie().Version = 3;
        const QString f = fichier("a.json", c.debut + (c.debut.endsWith('\n') ? Entree + "  ]\n}\n" : QByteArray()));
        EXPECT_EQ(Lecture_Fusion360_JSON(f), c.attendu);
        if (c.attendu == 0) {
            EXPECT_EQ(lib().Ident, f);
            EXPECT_FALSE(lib().Date.isEmpty());
            EXPECT_EQ(lib().NB_Tool_Ind, 1);
            EXPECT_EQ(lib().Cutters[1].Ident, "D");
        } else {
            // Not named, not stamped, nothing added.
            EXPECT_TRUE(lib().Ident.isEmpty());
            EXPECT_TRUE(lib().Date.isEmpty());
            EXPECT_EQ(lib().Version, 3.0f);
            EXPECT_EQ(lib().NB_Tool + lib().NB_Assm + lib().NB_Comp, 0);
        }
    }
    // A named library keeps its name.
    model::reset();
    Librairie().Ident = "Atelier";
    EXPECT_EQ(Lecture_Fusion360_JSON(bibliotheque(Entree)), 0);
    EXPECT_EQ(lib().Ident, "Atelier");

    model::reset();
    EXPECT_EQ(Lecture_Fusion360_JSON(dir + "/absent.json"), 1);
    EXPECT_EQ(Lecture_Fusion360_JSON(QString()), 1);
    EXPECT_EQ(Lecture_Fusion360_JSON(dir), 1);
    EXPECT_TRUE(lib().Date.isEmpty());
}

class FusionFixture : public Fusion {
protected:
    void SetUp() override
    {
        Fusion::SetUp();
        ASSERT_EQ(Lecture_Fusion360_JSON(testenv::fixture(Fixture)), 0);
    }
    const Tool* assemblage(const QString& ident) const
    {
        for (const Tool& t : lib().Tools)
            if (t.Ident == ident)
                return &t;
        return nullptr;
    }
};

TEST_F(FusionFixture, AnEntryWithGeometryHolderAndPresetsIsAnAssembly)
{
    EXPECT_EQ(lib().NB_Assm, 2);
    const Tool* t = assemblage("R216.24-10050");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->UID, "a1b2c3d4-0001-4000-8000-000000000001");
    EXPECT_EQ(t->Remark, "Fraise torique 10 R1");
    EXPECT_EQ(t->OriginalFile, "https://example.com/r216");
    EXPECT_EQ(t->Number, 12);
    EXPECT_EQ(t->Unit, "MM");
    EXPECT_EQ(t->NumType, 2);
    // The holder's contour ends at 50: the assembly is 40 out of it.
    EXPECT_FLOAT_EQ(t->LengthOutPut, 40);
    EXPECT_FLOAT_EQ(t->LengthToolHolder, 50);
    EXPECT_FLOAT_EQ(t->Length, 90);
    EXPECT_DOUBLE_EQ(t->SettingLen, 90);
    EXPECT_FLOAT_EQ(t->UseableLen, 25);

    // Its cutter, private to the assembly.
    ASSERT_TRUE(lib().Cutters.valid(t->CutterIndex));
    const Cutter& c = lib().Cutters[t->CutterIndex];
    EXPECT_EQ(c.AssemblyOnly, 1);
    EXPECT_EQ(c.Ident, "R216.24-10050");
    EXPECT_EQ(c.REF_Fabricant, "R216.24-10050");
    EXPECT_EQ(c.Fabricant, "Sandvik");
    EXPECT_EQ(c.UID, "f0f0f0f0-0001-4000-8000-00000000f001");
    EXPECT_EQ(c.Type, "ENDCUTTER");
    EXPECT_FLOAT_EQ(c.Diameter, 10);
    EXPECT_FLOAT_EQ(c.CornerRad, 1);
    EXPECT_FLOAT_EQ(c.CutEdgeLen, 22);  // LCF; the shoulder length is how deep it reaches
    EXPECT_FLOAT_EQ(c.UseableLen, 25);
    EXPECT_FLOAT_EQ(c.PointAng, 0);     // SIG 180: no point
    EXPECT_EQ(c.EdgeNr, 4);
    EXPECT_EQ(c.Cooling, 1);            // CSP true
    EXPECT_EQ(c.RotDir, "R");
    EXPECT_FLOAT_EQ(c.PlungeAng, 90);
    // The shaft's two segments, closed on the axis, then carried up to the
    // overall length less the cutting length (75 - 22).
    EXPECT_EQ(points(c.Profil), (QList<QPointF>{{0, 0}, {4.75, 0}, {4.75, 5}, {5, 5}, {5, 15}, {5, 53}, {0, 53}}));
    EXPECT_EQ(c.NbProfil, 7);

    // Its holder, named after its product id.
    ASSERT_EQ(t->NbHolder, 1);
    const Holder& h = lib().Holders[t->HolderList[1]];
    EXPECT_EQ(h.AssemblyOnly, 1);
    EXPECT_EQ(h.Ident, "SK40-ER32-70");
    EXPECT_EQ(h.Remark, "SK40 ER32 70");
    EXPECT_EQ(h.Type, "BASICHOLDER");
    EXPECT_EQ(h.NumTyp, 1);
    EXPECT_EQ(h.Fabricant, "Rego-Fix");
    EXPECT_EQ(h.OriginalFile, "https://example.com/sk40");
    EXPECT_EQ(h.Unit, "MM");
    EXPECT_EQ(points(h.Profil), (QList<QPointF>{{0, 0}, {21, 0}, {21, 20}, {25, 20}, {31.5, 50}, {0, 50}}));
    EXPECT_FLOAT_EQ(h.Length, 50);

    // Two presets: the second keeps what it does not set (coolant, materials;
    // its ramp, lead-out and retract feeds follow the ratios of the first)
    // and takes the feeds it gives.
    ASSERT_EQ(t->NbCutPara, 2);
    ASSERT_EQ(t->Param.count(), 2);
    const CutParam& p1 = t->Param[1];
    EXPECT_EQ(p1.WorkGroup, "Acier");
    EXPECT_EQ(p1.ToolMat, "carbide");
    EXPECT_EQ(p1.WorkMat, "Mill Generic");
    EXPECT_EQ(p1.Description, "0.1");
    EXPECT_EQ(p1.Lub, 8);
    EXPECT_EQ(p1.S, 8000);
    EXPECT_EQ(p1.F1, 1600);
    EXPECT_EQ(p1.F2, 400);
    EXPECT_EQ(p1.F3, 1600);
    EXPECT_EQ(p1.F4, 800);
    EXPECT_EQ(p1.F7, 1600);
    EXPECT_EQ(p1.F9, 5000);
    EXPECT_FLOAT_EQ(p1.Fz, 0.05f);
    EXPECT_FLOAT_EQ(p1.AP, 5);
    EXPECT_FLOAT_EQ(p1.AE, 3);
    EXPECT_FLOAT_EQ(p1.PlungeAngle, 2);
    const CutParam& p2 = t->Param[2];
    EXPECT_EQ(p2.WorkGroup, "Inox");
    EXPECT_EQ(p2.Description, "0.2");
    EXPECT_EQ(p2.Lub, 8);
    EXPECT_EQ(p2.ToolMat, "carbide");
    EXPECT_EQ(p2.S, 6000);
    EXPECT_EQ(p2.F1, 1200);
    EXPECT_EQ(p2.F2, 500);
    EXPECT_EQ(p2.F4, 600);
    EXPECT_EQ(p2.F7, 1200);
    EXPECT_EQ(p2.F9, 3750);
    EXPECT_EQ(lib().Sel_Assm, 0);  // a later entry was selected
}

TEST_F(FusionFixture, AGeometryWithoutHolderIsAStandAloneCutterWithThePresets)
{
    ASSERT_EQ(lib().NB_Tool_Ind, 4);
    const int i = testenv::cutterNamed(QString::fromUtf8("Ø6 spherecutter"));
    ASSERT_GT(i, 0);
    EXPECT_EQ(lib().Tool_Ind[1], i);
    const Cutter& c = lib().Cutters[i];
    EXPECT_EQ(c.AssemblyOnly, 0);
    EXPECT_EQ(c.NumType, 1);
    EXPECT_EQ(c.UID, "a1b2c3d4-0002-4000-8000-000000000002");
    EXPECT_FLOAT_EQ(c.Length, 30);  // no component adds to it
    EXPECT_FLOAT_EQ(c.SettingLen, 30);
    EXPECT_EQ(c.NbProfil, 0);       // SHAFT null
    ASSERT_EQ(c.NbCutPara, 1);
    ASSERT_EQ(c.Param.count(), 1);
    EXPECT_EQ(c.Param[1].WorkGroup, "Alu");
    EXPECT_EQ(c.Param[1].Lub, 6);
    EXPECT_EQ(c.Param[1].S, 10000);
    EXPECT_EQ(c.Param[1].F1, 2000);
    // Vc from the speed: pi x 6 x 10000 / 1000.
    EXPECT_NEAR(c.Param[1].Vc, 188.5, 0.05);

    // The "*" form closes with the final pass: Vc and fz rounded.
    const Cutter& forme = lib().Cutters[testenv::cutterNamed("Fraise de forme")];
    ASSERT_EQ(forme.NbCutPara, 1);
    EXPECT_FLOAT_EQ(forme.Param[1].Vc, 125.7f);
    EXPECT_FLOAT_EQ(forme.Param[1].Fz, 0.06f);
    EXPECT_EQ(lib().Sel_Tool, lib().Tool_Ind[4]);
}

TEST_F(FusionFixture, AnEntryThatIsAHolderIsAStandAloneComponent)
{
    ASSERT_EQ(lib().NB_Comp_Ind, 1);
    const Holder& h = lib().Holders[lib().Comp_Ind[1]];
    EXPECT_EQ(h.Ident, "ER40-100");
    EXPECT_EQ(h.Remark, "Mandrin porte-pince ER40");
    EXPECT_EQ(h.Type, "BASICHOLDER");
    EXPECT_EQ(h.NumTyp, 1);
    EXPECT_EQ(h.AssemblyOnly, 0);
    EXPECT_EQ(h.Fabricant, "Schunk");
    EXPECT_EQ(points(h.Profil), (QList<QPointF>{{0, 0}, {20, 0}, {20, 10}, {20, 30}, {20, 60}, {0, 60}}));
    EXPECT_EQ(h.NbProfil, 6);
    EXPECT_FLOAT_EQ(h.Length, 60);
    // Its entry left no assembly behind: the two assemblies are the two tools
    // with a holder.
    for (const Tool& t : lib().Tools)
        EXPECT_NE(t.HolderList[1], lib().Comp_Ind[1]);
}

TEST_F(FusionFixture, AnInchEntryIsBroughtToMillimetresAndItsHolderByItsOwnUnit)
{
    // Its empty product id leaves the description as its name.
    const Tool* t = assemblage(QString::fromUtf8("Foret 1/4"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Unit, "IN");
    EXPECT_EQ(t->Number, 7);
    const Cutter& c = lib().Cutters[t->CutterIndex];
    EXPECT_EQ(c.Unit, "IN");
    EXPECT_EQ(c.RotDir, "L");
    EXPECT_FLOAT_EQ(c.Diameter, 6.35f);
    EXPECT_FLOAT_EQ(c.Length, 50.8f);
    EXPECT_FLOAT_EQ(c.CutEdgeLen, 38.1f);
    EXPECT_FLOAT_EQ(c.TotalLen, 101.6f);
    EXPECT_FLOAT_EQ(c.PointLen, 1.905f);
    EXPECT_FLOAT_EQ(c.PointAng, 118);  // angles stay
    const Holder& h = lib().Holders[t->HolderList[1]];
    EXPECT_EQ(h.Unit, "MM");
    EXPECT_EQ(h.Ident, "Mandrin d`usinage court");
    EXPECT_FLOAT_EQ(h.Length, 50);
    EXPECT_FLOAT_EQ(t->LengthOutPut, 50.8f);
    EXPECT_FLOAT_EQ(t->Length, 100.8f);
    EXPECT_FLOAT_EQ(t->UseableLen, 38.1f);
    ASSERT_EQ(t->NbCutPara, 1);
    const CutParam& p = t->Param[1];
    EXPECT_NEAR(p.Vc, 100, 1e-3);
    EXPECT_EQ(p.F1, 254);
    EXPECT_EQ(p.F2, 127);
    EXPECT_EQ(p.S, 2500);  // spindle speeds stay
    // Fusion's 0.002 in per tooth on a drill of 2 flutes: the program counts
    // a drill's feed per revolution.
    EXPECT_NEAR(p.Fz, 0.1016, 1e-6);
    EXPECT_NEAR(p.AP, 2.54, 1e-6);
    EXPECT_EQ(lib().Sel_Assm, 0);
}

TEST_F(FusionFixture, TaperedFormsAndTheCuttingProfile)
{
    // tapered_ball: corner radius half the tip, diameter at the top of the cut.
    const Cutter& boule = lib().Cutters[testenv::cutterNamed(QString::fromUtf8("Conique boule R1 3°"))];
    EXPECT_EQ(boule.NumType, 26);
    EXPECT_EQ(boule.Type, "CONICBULLNOSECUTTER");
    EXPECT_FLOAT_EQ(boule.CornerRad, 1);
    EXPECT_FLOAT_EQ(boule.PointAng, 6);
    EXPECT_FLOAT_EQ(boule.ChamferAng, 3);
    EXPECT_NEAR(boule.Diameter, 2 * std::tan(3 * M_PI / 180) * 19 + 2, 1e-5);
    // tapered_bull_nose: the tip becomes the point diameter.
    const Cutter& torique = lib().Cutters[testenv::cutterNamed(QString::fromUtf8("Conique torique 5°"))];
    EXPECT_EQ(torique.NumType, 26);
    EXPECT_FLOAT_EQ(torique.CornerRad, 1);
    EXPECT_FLOAT_EQ(torique.PointDiam, 4);
    EXPECT_FLOAT_EQ(torique.DrillDiam, 2);
    EXPECT_NEAR(torique.Diameter, 2 * std::tan(5 * M_PI / 180) * 14 + 4, 1e-5);

    // A straight element gives its end point; an arc its centre ("M" with
    // its direction), then its end point.
    const Cutter& forme = lib().Cutters[testenv::cutterNamed("Fraise de forme")];
    EXPECT_EQ(forme.NumType, 19);
    EXPECT_EQ(points(forme.ProfilFF), (QList<QPointF>{{4, 0}, {2, 2}, {4, 4}, {4, 10}}));
    ASSERT_EQ(forme.NbProfilFF, 4);
    const QStringList genres = {forme.ProfilFF[1].Kind, forme.ProfilFF[2].Kind, forme.ProfilFF[3].Kind,
                                forme.ProfilFF[4].Kind};
    EXPECT_EQ(genres, (QStringList{"C", "M", "C", "C"}));
    EXPECT_EQ(forme.ProfilFF[2].ArcDir, "CW");
    EXPECT_EQ(forme.ProfilFF[3].ArcDir, "");
    EXPECT_FLOAT_EQ(forme.CutEdgeLen, 10);  // the geometry is read on after its profile
}

TEST_F(FusionFixture, VersionAfterTheListAndTheUnknownMemberPassedOver)
{
    EXPECT_EQ(lib().Version, 15.0f);
    EXPECT_TRUE(logue("Mot clé inconnu lecture fichier pour assemblé JSON Fusion 360 EXPRESSIONS"))
        << ui.status2.join("\n").toStdString();
    // Its members were not read as the entry's.
    EXPECT_TRUE(ui.status2.filter("TOOL_DESCRIPTION").isEmpty());
    // The one box says that the drill's fz became a feed per revolution.
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.contains("drill")) << ui.boxes[0].text.toStdString();
}

TEST_F(Fusion, TheGoldenDumpAndTheCrLfCopyReadAlike)
{
    const QString lf = testenv::fixture(Fixture);
    const QByteArray octets = testenv::readAll(lf);
    ASSERT_FALSE(octets.contains('\r'));
    const QString crlf = testenv::writeCrLf(dir, "bibliotheque.json", octets);
    QByteArray dumps[2];
    int n = 0;
    for (const QString& f : {lf, crlf}) {
        model::reset();
        ASSERT_EQ(Lecture_Fusion360_JSON(f), 0);
        // The name and the stamp are the file's path and the day's.
        lib().Ident = "bibliotheque";
        lib().Date.clear();
        lib().Time.clear();
        dumps[n++] = model::dumpLibrary().toUtf8();
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    const QString golden = testenv::fixture("fusion/bibliotheque.dump");
    // TALLEMO_UPDATE_GOLDEN=1 rewrites the golden file after a deliberate change.
    if (qEnvironmentVariableIsSet("TALLEMO_UPDATE_GOLDEN"))
        testenv::writeAll(golden, dumps[0]);
    EXPECT_EQ(dumps[0], testenv::readAll(golden));
    // Reading never touches the file read.
    EXPECT_EQ(testenv::readAll(lf), octets);
}

TEST_F(Fusion, KeysBeforeTheGeometryReachOnlyTheirEntrysCutter)
{
    // A stand-alone cutter first: nothing of the second entry may land on it.
    const QString f = bibliotheque(Entree.left(Entree.size() - 1) + ",\n" +
                                   "    {\n"
                                   "      \"product-id\": \"P2\",\n"
                                   "      \"reference_guid\": \"g2\",\n"
                                   "      \"vendor\": \"V2\",\n"
                                   "      \"type\": \"drill\",\n"
                                   "      \"tapered-type\": \"tapered_ball\",\n"
                                   "      \"unit\": \"inches\",\n"
                                   "      \"geometry\": {\n"
                                   "        \"DC\": 0.5\n"
                                   "      },\n"
                                   "      \"description\": \"Seconde\"\n"
                                   "    }\n");
    ASSERT_EQ(Lecture_Fusion360_JSON(f), 0);
    ASSERT_EQ(lib().NB_Tool, 2);
    const Cutter& premier = lib().Cutters[1];
    EXPECT_EQ(premier.Ident, "D");
    EXPECT_EQ(premier.NumType, 2);
    EXPECT_TRUE(premier.REF_Fabricant.isEmpty());
    EXPECT_TRUE(premier.Fabricant.isEmpty());
    EXPECT_TRUE(premier.UID.isEmpty());
    EXPECT_FLOAT_EQ(premier.Diameter, 6);
    EXPECT_EQ(premier.Unit, "MM");
    // The members before the geometry are its entry's: taken by its cutter,
    // its unit applied to the whole entry.
    const Cutter& second = lib().Cutters[2];
    EXPECT_EQ(second.Ident, "P2");  // its product id, as when it follows the description
    EXPECT_NE(second.NumType, 0);
    EXPECT_FLOAT_EQ(second.Diameter, 12.7f);
    EXPECT_EQ(second.Unit, "IN");
    EXPECT_EQ(second.REF_Fabricant, "P2");
    EXPECT_EQ(second.Fabricant, "V2");
    EXPECT_EQ(second.Remark, "Seconde");  // a stand-alone cutter takes its entry's text
    EXPECT_EQ(lib().NB_Assm, 0);
    EXPECT_TRUE(ui.status2.filter("Autodesk").isEmpty());
}

TEST_F(Fusion, ValuesThatAreNeitherTrueFalseNorNumbersAreNotedAndTheReadingGoesOn)
{
    const QString f = bibliotheque("    {\n"
                                   "      \"geometry\": {\n"
                                   "        \"CSP\": maybe,\n"
                                   "        \"DC\": 6,\n"
                                   "        \"HAND\": \"left\",\n"
                                   "        \"NOF\": 1e12\n"
                                   "      },\n"
                                   "      \"type\": \"drill\"\n"
                                   "    },\n"
                                   "    {\n"
                                   "      \"geometry\": {\n"
                                   "        \"CSP\": 1,\n"
                                   "        \"DC\": 8,\n"
                                   "        \"HAND\": 0\n"
                                   "      },\n"
                                   "      \"type\": \"drill\"\n"
                                   "    }\n",
                                   "  ],\n  \"version\": \"quinze\"\n}\n");
    ASSERT_EQ(Lecture_Fusion360_JSON(f), 0);
    ASSERT_EQ(lib().NB_Tool_Ind, 2);
    const Cutter& a = lib().Cutters[1];
    EXPECT_EQ(a.Cooling, 0);
    EXPECT_EQ(a.RotDir, "L");
    EXPECT_EQ(a.EdgeNr, 0);
    EXPECT_FLOAT_EQ(a.Diameter, 6);
    const Cutter& b = lib().Cutters[2];
    EXPECT_EQ(b.Cooling, 1);
    EXPECT_EQ(b.RotDir, "L");
    EXPECT_EQ(lib().Version, 0.0f);
    // Each is noted with its line, and told once when the reading ends.
    for (const QString& t : {Ressource::MyLoadResString(20600).arg("CSP", "False", "maybe"),
                             Ressource::MyLoadResString(20600).arg("HAND", "False", "\"left\""),
                             Ressource::MyLoadResString(20600).arg("NOF", "0", "1e12"),
                             Ressource::MyLoadResString(20600).arg("VERSION", "0", "\"quinze\"")})
        EXPECT_TRUE(logue(t)) << t.toStdString() << "\n" << ui.status2.join("\n").toStdString();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.contains("5, 7, 8, 21")) << ui.boxes[0].text.toStdString();
}

// A value of a megabyte is quoted by its start and its length: the read's
// note stays a line long and the box opens at once.
TEST_F(Fusion, AHugeUnreadableValueIsQuotedByItsStartAndLength)
{
    const QByteArray enorme(1 << 20, 'y');
    const QString f = bibliotheque("    {\n"
                                   "      \"geometry\": {\n"
                                   "        \"DC\": 6,\n"
                                   "        \"CSP\": " + enorme + "\n"
                                   "      },\n"
                                   "      \"type\": \"drill\"\n"
                                   "    }\n");
    ASSERT_EQ(Lecture_Fusion360_JSON(f), 0);
    ASSERT_EQ(lib().NB_Tool_Ind, 1);
    const QString t =
        Ressource::MyLoadResString(20600).arg("CSP", "False", Fonction::Extrait_Cite(QString::fromLatin1(enorme)));
    EXPECT_TRUE(logue(t)) << ui.status2.join("\n").left(2000).toStdString();
    for (const QString& l : std::as_const(ui.status2))
        EXPECT_LT(l.size(), 1000);
    for (const auto& b : std::as_const(ui.boxes))
        EXPECT_LT(b.text.size(), 10000);
}

// A whole-number member with a fraction (a flute count, a tool number
// written as a JSON string) takes the whole number it always became, halves
// to even, and is named once with that number in the read's one box, which
// counts no value left out. A spindle speed or a feed, which Fusion computes
// and which loses less than the machine follows, is rounded without a word.
TEST_F(Fusion, AFractionInAWholeNumberMemberIsRoundedAndNamed)
{
    const QString f = bibliotheque("    {\n"                            // 3
                                   "      \"geometry\": {\n"           // 4
                                   "        \"DC\": 6,\n"              // 5
                                   "        \"NOF\": 2.5\n"            // 6
                                   "      },\n"                        // 7
                                   "      \"post-process\": {\n"       // 8
                                   "        \"number\": \"3.5\"\n"     // 9
                                   "      },\n"                        // 10
                                   "      \"start-values\": {\n"       // 11
                                   "        \"presets\": [\n"          // 12
                                   "          {\n"                     // 13
                                   "            \"n\": 6000.4,\n"      // 14
                                   "            \"v_f\": 1200.0\n"     // 15
                                   "          }\n"
                                   "        ]\n"
                                   "      },\n"
                                   "      \"type\": \"flat end mill\"\n"
                                   "    }\n");
    ASSERT_EQ(Lecture_Fusion360_JSON(f), 0);
    ASSERT_EQ(lib().NB_Tool_Ind, 1);
    const Cutter& c = lib().Cutters[1];
    EXPECT_EQ(c.EdgeNr, 2);
    EXPECT_EQ(c.Number, 4);
    ASSERT_GE(c.Param.count(), 1);
    EXPECT_EQ(c.Param[1].S, 6000);
    EXPECT_EQ(c.Param[1].F1, 1200);
    const QStringList nommes = {Ressource::MyLoadResString(21849).arg(f, "6", "NOF", "2.5", "2"),
                                Ressource::MyLoadResString(21849).arg(f, "9", "NUMBER", "3.5", "4")};
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text,
              Ressource::MyLoadResString(21851).arg(f, "2") + "\r\n\r\n" + nommes.join("\r\n"));
}

// Libraries of 2015 to 2018 give each tool one preset under "*", before the
// entry's unit: the preset is read in the entry's unit, its feeds brought to
// millimetres before they are rounded, and completed for the cutter in
// millimetres. Computed speeds and feeds round without a box.
TEST_F(Fusion, AnOlderPresetInInchesIsReadInTheEntrysUnit)
{
    ASSERT_EQ(Lecture_Fusion360_JSON(testenv::fixture("fusion/presets_pouces_2016.json")), 0);
    ASSERT_EQ(lib().NB_Tool_Ind, 2);
    const Cutter& p = lib().Cutters[1];
    EXPECT_FLOAT_EQ(p.Diameter, 12.7f);
    ASSERT_EQ(p.NbCutPara, 1);
    const CutParam& j = p.Param[1];
    EXPECT_EQ(j.S, 1000);
    EXPECT_EQ(j.F1, 700);  // 27.5591 in/min, not 28 in/min (711)
    EXPECT_EQ(j.F2, 350);
    EXPECT_NEAR(j.Vc, 39.9, 0.01);  // 130.9 ft/min
    EXPECT_NEAR(j.Fz, 0.35, 0.0001);
    const Cutter& m = lib().Cutters[2];
    ASSERT_EQ(m.NbCutPara, 1);
    EXPECT_EQ(m.Param[1].S, 917);
    EXPECT_EQ(m.Param[1].F1, 413);
    EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes.value(0).text.toStdString();
}

// JSON gives the order of an object's members no meaning: a library whose
// members come in another order than Fusion's (each object's reversed, its
// geometry, holder or post-processor data last) reads the same tools, its
// units applied to the whole entry.
TEST_F(Fusion, MembersInAnotherOrderReadTheSameTools)
{
    QString dumps[2];
    const char* fichiers[2] = {"fusion/bibliotheque.json", "fusion/ordre_inverse.json"};
    for (int i = 0; i < 2; ++i) {
        model::reset();
        ASSERT_EQ(Lecture_Fusion360_JSON(testenv::fixture(fichiers[i])), 0) << fichiers[i];
        lib().Ident.clear();
        lib().Date.clear();
        lib().Time.clear();
        dumps[i] = model::dumpLibrary();
    }
    EXPECT_EQ(dumps[0].toStdString(), dumps[1].toStdString());

    model::reset();
    ASSERT_EQ(Lecture_Fusion360_JSON(testenv::fixture("fusion/objet_dernier.json")), 0);
    ASSERT_EQ(lib().NB_Tool_Ind, 3);
    const Cutter& premier = lib().Cutters[lib().Tool_Ind[1]];
    EXPECT_EQ(premier.Ident, "Geometrie en dernier");
    EXPECT_FLOAT_EQ(premier.Diameter, 6);
    EXPECT_EQ(lib().Cutters[lib().Tool_Ind[2]].Number, 4);
    EXPECT_EQ(lib().Cutters[lib().Tool_Ind[3]].Ident, "Ordre de Fusion");
}

// A decimal comma typed by hand ("DC": 12,5) is no number of JSON: the value
// is named with its line and the diameter is not taken as 12.
TEST_F(Fusion, AHandTypedDecimalCommaIsNamed)
{
    const QString f = testenv::fixture("fusion/virgule_decimale.json");
    ASSERT_EQ(Lecture_Fusion360_JSON(f), 0);
    ASSERT_EQ(lib().NB_Tool_Ind, 1);
    const Cutter& c = lib().Cutters[1];
    EXPECT_NE(c.Diameter, 12.0f);
    EXPECT_FLOAT_EQ(c.CutEdgeLen, 26);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.contains(
        Ressource::MyLoadResString(21650).arg(f, "6", "DC", "12,5")))
        << ui.boxes[0].text.toStdString();
}

TEST_F(Fusion, UnknownKeysAreLoggedByLevelAndTheirObjectsPassedOver)
{
    const QString f = bibliotheque("    {\n"
                                   "      \"colour\": \"red\",\n"
                                   "      \"expressions\": {\n"
                                   "        \"a\": {\n"
                                   "          \"b\": 1\n"
                                   "        },\n"
                                   "        \"c\": [\n"
                                   "          1,\n"
                                   "          2\n"
                                   "        ]\n"
                                   "      },\n"
                                   "      \"geometry\": {\n"
                                   "        \"DC\": 6,\n"
                                   "        \"weight\": 3\n"
                                   "      },\n"
                                   "      \"holder\": {\n"
                                   "        \"colour\": 1,\n"
                                   "        \"segments\": [\n"
                                   "          {\n"
                                   "            \"height\": 10,\n"
                                   "            \"lower-diameter\": 20,\n"
                                   "            \"upper-diameter\": 20,\n"
                                   "            \"cone\": 1\n"
                                   "          }\n"
                                   "        ],\n"
                                   "        \"type\": \"sleeve\",\n"
                                   "        \"unit\": \"Inches\"\n"
                                   "      },\n"
                                   "      \"post-process\": {\n"
                                   "        \"spare\": 1\n"
                                   "      },\n"
                                   "      \"shaft\": {\n"
                                   "        \"colour\": 1,\n"
                                   "        \"type\": \"cone\"\n"
                                   "      },\n"
                                   "      \"start-values\": {\n"
                                   "        \"spare\": 1,\n"
                                   "        \"presets\": [\n"
                                   "          {\n"
                                   "            \"spare\": 1\n"
                                   "          }\n"
                                   "        ]\n"
                                   "      },\n"
                                   "      \"tapered-type\": \"tapered_none\",\n"
                                   "      \"type\": \"boring bar\"\n"
                                   "    }\n",
                                   "  ],\n  \"meta\": {\n    \"{\": 1\n  },\n  \"owner\": 1\n}\n");
    ASSERT_EQ(Lecture_Fusion360_JSON(f), 0);
    const QStringList attendus = {
        "Mot clé inconnu lecture fichier pour assemblé JSON Fusion 360 COLOUR",
        "Mot clé inconnu lecture fichier pour assemblé JSON Fusion 360 EXPRESSIONS",
        "Mot clé inconnu lecture fichier JSON pour outil : WEIGHT",
        "Mot clé inconnu lecture fichier JSON pour porte outil COLOUR",
        "Mot clé inconnu lecture fichier JSON pour profil niveau 12: CONE",
        "Holder inconnu lecture fichier JSON  Niveau 3 :\"sleeve\"",
        "Erreur unité Fusion360 inconnue =Inches",
        "Mot clé inconnu lecture fichier JSON pour post-process niveau 7 : SPARE",
        "Mot clé inconnu lecture fichier JSON pour Contour QUEUE niveau 4:COLOUR",
        "Mot clé inconnu lecture fichier JSON pour TYPE SHAFT niveau 4:TYPE",
        "Mot clé inconnu lecture fichier JSON pour cut param  niveau 5 : SPARE",
        "Mot clé inconnu lecture fichier JSON pour presets niveau 6 : SPARE",
        "Type tapered inconnu lecture fichier JSON  Niveau 1 :\"tapered_none\"",
        "Type Outil inconnu lecture fichier Autodesk :boring bar",
        "Mot clé inconnu lecture fichier JSON  Niveau 0 :\"META\"",
        "Mot clé inconnu lecture fichier JSON  Niveau 0 :\"OWNER\"",
    };
    for (const QString& l : attendus)
        EXPECT_TRUE(logue(l)) << l.toStdString() << "\n" << ui.status2.join("\n").toStdString();
    // Nothing inside the passed-over objects was read as a key.
    for (const char* dedans : {"A", "B", "C"})
        EXPECT_FALSE(logue(QStringLiteral("Mot clé inconnu lecture fichier pour assemblé JSON Fusion 360 ") + dedans))
            << dedans;
    EXPECT_TRUE(ui.status2.filter("Niveau 0 :\"{\"").isEmpty());
    // The entry is still one assembly of its cutter and its holder.
    ASSERT_EQ(lib().NB_Assm, 1);
    const Tool& t = lib().Tools[1];
    EXPECT_EQ(t.Ident, QString::fromUtf8("Ø6 "));
    EXPECT_EQ(t.NbCutPara, 1);
    EXPECT_EQ(lib().Holders[t.HolderList[1]].Unit, "MM");
    EXPECT_EQ(points(lib().Holders[t.HolderList[1]].Profil), (QList<QPointF>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    // The unnamed elements of the assembly are named after it.
    EXPECT_EQ(lib().Holders[t.HolderList[1]].Ident, QString::fromUtf8("Comp_1_Ø6 "));
    // The only box names the cutter kept without a type.
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.contains(QString::number(1))) << ui.boxes[0].text.toStdString();
}

TEST_F(Fusion, ListsAndObjectsThatAreEmptyNullOrLastAreReadThrough)
{
    const QString f = bibliotheque("    {\n"
                                   "      \"geometry\": {\n"
                                   "        \"DC\": 10,\n"
                                   "        \"OAL\": 50,\n"
                                   "        \"profile\": [\n"
                                   "          {\n"
                                   "            \"end\": [\n"
                                   "              5,\n"
                                   "              0\n"
                                   "            ]\n"
                                   "          }\n"
                                   "        ]\n"
                                   "      },\n"
                                   "      \"holder\": null,\n"
                                   "      \"post-process\": null,\n"
                                   "      \"shaft\": {\n"
                                   "        \"segments\": [],\n"
                                   "        \"type\": \"shaft\"\n"
                                   "      },\n"
                                   "      \"start-values\": {\n"
                                   "        \"presets\": []\n"
                                   "      },\n"
                                   "      \"type\": \"flat end mill\"\n"
                                   "    },\n"
                                   "    {\n"
                                   "      \"product-id\": \"H1\",\n"
                                   "      \"segments\": [\n"
                                   "        {\n"
                                   "          \"height\": 10,\n"
                                   "          \"lower-diameter\": 20,\n"
                                   "          \"upper-diameter\": 20\n"
                                   "        }\n"
                                   "      ]\n"
                                   "    }\n");
    ASSERT_EQ(Lecture_Fusion360_JSON(f), 0);
    ASSERT_EQ(lib().NB_Tool_Ind, 1);
    const Cutter& c = lib().Cutters[lib().Tool_Ind[1]];
    EXPECT_EQ(c.Ident, QString::fromUtf8("Ø10 endcutter"));
    EXPECT_EQ(points(c.ProfilFF), (QList<QPointF>{{5, 0}}));
    EXPECT_EQ(c.NbCutPara, 0);
    EXPECT_FLOAT_EQ(c.TotalLen, 50);
    // The holder entry last of the list closes with "}".
    ASSERT_EQ(lib().NB_Comp_Ind, 1);
    const Holder& h = lib().Holders[lib().Comp_Ind[1]];
    EXPECT_EQ(h.Ident, "H1");
    EXPECT_FLOAT_EQ(h.Length, 10);
    EXPECT_EQ(lib().NB_Assm, 0);
    EXPECT_EQ(lib().Sel_Comp, lib().Comp_Ind[1]);
    EXPECT_EQ(lib().Sel_Tool, 0);
}

// A file cut short (a download or a copy stopped half-way) is told as cut,
// with its last line; the entries read whole stay and the one it stops in
// goes whole: cut before its unit, an entry in inches would otherwise enter
// in millimetres with its inch numbers (a Ø0.11 mm drill), untyped.
TEST_F(Fusion, AFileCutShortIsToldAndItsHalfEntryLeftOut)
{
    const QByteArray entier = testenv::readAll(testenv::fixture("fusion/pouces.json"));
    ASSERT_EQ(Lecture_Fusion360_JSON(fichier("entier.json", entier)), 0);
    EXPECT_FALSE(CompteRendu::Coupe());
    const int assemblages = lib().NB_Assm, outils = lib().NB_Tool_Ind;
    ASSERT_GE(assemblages + outils, 2);
    const Tool premier = lib().Tools.get(1);

    // Cut inside the second entry, before its unit.
    const qsizetype deuxieme = entier.indexOf("\"geometry\"", entier.indexOf("\"unit\"") + 1);
    ASSERT_GT(deuxieme, 0);
    const QByteArray coupe = entier.left(entier.indexOf('\n', deuxieme + 40) + 1);
    for (const auto& [nom, octets] : {std::pair{"coupe.json", coupe}, std::pair{"coupe_une_ligne.json", coupe.simplified()}}) {
        SCOPED_TRACE(nom);
        model::reset();
        CompteRendu::Effacer();
        ASSERT_EQ(Lecture_Fusion360_JSON(fichier(nom, octets)), 0);
        EXPECT_TRUE(CompteRendu::Coupe());
        EXPECT_EQ(CompteRendu::LigneCoupe(), octets.count('\n') + (octets.endsWith('\n') ? 0 : 1));
        // The first entry whole, nothing of the second.
        EXPECT_EQ(lib().NB_Assm + lib().NB_Tool_Ind, 1);
        EXPECT_EQ(lib().NB_Tool, 1);
        for (int i = 1; i <= lib().NB_Tool; ++i)
            EXPECT_EQ(lib().Cutters[i].Unit, "IN") << lib().Cutters[i].Ident.toStdString();
        if (assemblages > 0) {
            EXPECT_EQ(lib().Tools.get(1).Ident, premier.Ident);
        }
    }

    // An entry without anything leaves nothing.
    model::reset();
    CompteRendu::Effacer();
    ASSERT_EQ(Lecture_Fusion360_JSON(bibliotheque("    {\n      \"guid\": \"x\"\n    },\n    {\n    }\n")), 0);
    EXPECT_EQ(lib().NB_Assm + lib().NB_Tool + lib().NB_Comp, 0);
    EXPECT_FALSE(CompteRendu::Coupe());
}

// Fusion writes an empty list over two lines ("profile": [ then "],"):
// read as on one line, wherever it stands, so that no member after it (the
// holder) is lost; an empty object the same.
TEST_F(Fusion, AnEmptyListOverSeveralLinesReadsAsOnOne)
{
    const QByteArray entier = testenv::readAll(testenv::fixture("fusion/bibliotheque.json"));
    ASSERT_EQ(Lecture_Fusion360_JSON(fichier("lignes.json", entier)), 0);
    const QString attendu = model::dumpLibrary().section('\n', 12);
    const int assemblages = lib().NB_Assm;
    ASSERT_GT(assemblages, 0);
    // Each geometry opens with an empty list over two lines, then three,
    // and an empty object over two.
    for (const QByteArray& vide : {QByteArray("\"profile\": [\n        ],"), QByteArray("\"profile\": [\n\n   \t\n  ],"),
                                   QByteArray("\"extra\": {\r\n        },")}) {
        SCOPED_TRACE(vide.toStdString());
        QByteArray texte = entier;
        texte.replace("\"geometry\": {\n", "\"geometry\": {\n        " + vide + "\n");
        model::reset();
        ASSERT_EQ(Lecture_Fusion360_JSON(fichier("lignes.json", texte)), 0);
        EXPECT_EQ(lib().NB_Assm, assemblages);
        EXPECT_EQ(model::dumpLibrary().section('\n', 12).toStdString(), attendu.toStdString());
    }
}

TEST_F(Fusion, AnAssemblyReadBeforeKeepsItsElementsNames)
{
    Tool avant;
    avant.Ident = "Avant";
    Librairie().addTool(avant);
    Holder h;
    Librairie().addHolder(h);
    Librairie().Tools[1].HolderList.append(1);
    Librairie().Tools[1].NbHolder = 1;
    ASSERT_EQ(Lecture_Fusion360_JSON(testenv::fixture(Fixture)), 0);
    EXPECT_TRUE(Librairie().Holders[1].Ident.isEmpty());
    EXPECT_EQ(lib().NB_Assm, 3);
}

TEST_F(Fusion, TheTestDriverReadsTheLibrary)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const auto r = testenv::runTltoolText({"read", "fusion", testenv::fixture(Fixture)});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QString::fromUtf8("Ø6 spherecutter"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("ER40-100")) << r.out.toStdString();
    const auto refus = testenv::runTltoolText({"read", "fusion", testenv::fixture("hsm/bibliotheque.hsmlib")});
    EXPECT_TRUE(refus.out.contains("result 4")) << refus.out.toStdString();
}

// Each value lands in the field that means the same thing in Fusion: a tip
// radius is the corner radius, LCF the cutting edge and the shoulder length
// how deep the cutter reaches, the post-processor's number stays with a
// stand-alone cutter, an empty product id names nothing, and a number
// written as a JSON string is that number.
TEST_F(Fusion, EachValueLandsInTheFieldThatMeansTheSame)
{
    ASSERT_EQ(Lecture_Fusion360_JSON(testenv::fixture("fusion/conique_rayon.json")), 0);
    // Two tapered balls of one diameter, told apart by their tip radius; the
    // diameter is the one at the top of the cut, from that radius.
    const double pouce = 25.4;
    for (const auto& [nom, rayon] : {std::pair{"1/4 tapered ball 1deg R.015", 0.015},
                                    std::pair{"1/4 tapered ball 1deg R.045", 0.045}}) {
        SCOPED_TRACE(nom);
        const int i = testenv::cutterNamed(nom);
        ASSERT_GT(i, 0);
        const Cutter& c = lib().Cutters[i];
        EXPECT_EQ(c.Type, "CONICBULLNOSECUTTER");
        EXPECT_NEAR(c.CornerRad, rayon * pouce, 1e-5);
        EXPECT_NEAR(c.Diameter, (2 * std::tan(M_PI / 180) * (0.75 - rayon) + 2 * rayon) * pouce, 1e-4);
    }
    const Cutter& torique = lib().Cutters[testenv::cutterNamed("Conique torique R0.5")];
    EXPECT_FLOAT_EQ(torique.CornerRad, 0.5f);  // not (4 - 2) / 2
    EXPECT_FLOAT_EQ(torique.PointDiam, 4);
    EXPECT_NEAR(torique.Diameter, 2 * std::tan(5 * M_PI / 180) * 14.5 + 4, 1e-5);

    model::reset();
    ASSERT_EQ(Lecture_Fusion360_JSON(testenv::fixture("fusion/longueurs.json")), 0);
    const Cutter& graveur = lib().Cutters[testenv::cutterNamed("Graveur diamant 0.5")];
    EXPECT_FLOAT_EQ(graveur.CutEdgeLen, 0.127f);
    EXPECT_FLOAT_EQ(graveur.UseableLen, 38.1f);
    const Cutter& sansEpaule = lib().Cutters[testenv::cutterNamed(QString::fromUtf8("Fraise sans épaulement"))];
    EXPECT_FLOAT_EQ(sansEpaule.CutEdgeLen, 12);
    EXPECT_FLOAT_EQ(sansEpaule.UseableLen, 12);

    model::reset();
    ASSERT_EQ(Lecture_Fusion360_JSON(testenv::fixture("fusion/sans_reference.json")), 0);
    ASSERT_EQ(lib().NB_Tool_Ind, 1);
    const Cutter& seul = lib().Cutters[lib().Tool_Ind[1]];
    EXPECT_EQ(seul.Ident, "Fraise 10 carbure");
    EXPECT_EQ(seul.Number, 5);
    EXPECT_EQ(seul.REF_Fabricant, "");
    ASSERT_EQ(lib().NB_Assm, 1);
    const Tool& t = lib().Tools[1];
    EXPECT_EQ(t.Ident, "Fraise 8 carbure");
    EXPECT_EQ(t.Number, 6);
    EXPECT_EQ(lib().Holders[t.HolderList[1]].Ident, "BT30 - Blank");
    EXPECT_EQ(lib().Cutters[t.CutterIndex].Ident, "Fraise 8 carbure");

    model::reset();
    ASSERT_EQ(Lecture_Fusion360_JSON(testenv::fixture("fusion/nombre_texte.json")), 0);
    ASSERT_EQ(lib().NB_Comp_Ind, 1);
    const Holder& h = lib().Holders[lib().Comp_Ind[1]];
    EXPECT_FLOAT_EQ(h.Length, 45.2f);
    EXPECT_EQ(points(h.Profil), (QList<QPointF>{{0, 0}, {16, 0}, {16, 20}, {20, 20}, {20, 45.2}, {0, 45.2}}));
    const Cutter& fraise = lib().Cutters[testenv::cutterNamed("Fraise 2015")];
    EXPECT_FLOAT_EQ(fraise.Length, 30);
    EXPECT_EQ(fraise.EdgeNr, 4);
    EXPECT_FLOAT_EQ(fraise.Diameter, 0);  // "12mm" is no number: named
    ASSERT_EQ(ui.boxes.size(), 1);
    const QString f = testenv::fixture("fusion/nombre_texte.json");
    const QString nomme = Ressource::MyLoadResString(21650).arg(
        f, QString::number(testenv::nombres::ligneDe(f, "\"DC\": \"12mm\"")), "DC", "\"12mm\"");
    EXPECT_TRUE(ui.boxes[0].text.contains(nomme)) << ui.boxes[0].text.toStdString();
    EXPECT_FALSE(ui.boxes[0].text.contains("height")) << ui.boxes[0].text.toStdString();
}

// A name holding the JSON escape \u0000, another control escaped or raw,
// never puts a control character into the library: each becomes a blank,
// and a product id that is only such a character names nothing.
TEST_F(Fusion, ControlCharactersNeverReachAField)
{
    QByteArray octets = testenv::readAll(testenv::fixture("fusion/nul.json"));
    octets.replace("\"z0000001\"", QByteArray("\"z\0\x01" "1\"", 6));
    const QString f = fichier("nul.json", octets);
    ASSERT_EQ(Lecture_Fusion360_JSON(f), 0);
    ASSERT_EQ(lib().NB_Tool_Ind, 1);
    const Cutter& c = lib().Cutters[1];
    EXPECT_EQ(c.Ident, "Fraise T1  fin");
    EXPECT_EQ(c.Fabricant, "Acme  SA");
    EXPECT_EQ(c.UID, "z  1");
    const QString dump = model::dumpLibrary();
    for (const QChar ch : dump)
        EXPECT_TRUE(ch == QLatin1Char('\n') || ch.unicode() >= 0x20) << int(ch.unicode());
}

// A library on one line reads as its indented copy, a value that is no JSON
// included: every tool comes in, the value is named at the file's own line.
TEST_F(Fusion, AOneLineLibraryWithAValueThatIsNotJsonReadsLikeItsIndentedCopy)
{
    QString dumps[2];
    QStringList textes[2];
    const char* fichiers[2] = {"fusion/une_ligne_nan.json", "fusion/une_ligne_nan_indentee.json"};
    for (int i = 0; i < 2; ++i) {
        model::reset();
        ScriptedUi u;
        ASSERT_EQ(Lecture_Fusion360_JSON(testenv::fixture(fichiers[i])), 0) << fichiers[i];
        lib().Ident.clear();
        lib().Date.clear();
        lib().Time.clear();
        dumps[i] = model::dumpLibrary();
        for (const auto& b : u.boxes)
            textes[i] << b.text;
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    model::reset();
    ASSERT_EQ(Lecture_Fusion360_JSON(testenv::fixture(fichiers[0])), 0);
    EXPECT_EQ(lib().NB_Tool_Ind, 3);
    EXPECT_FLOAT_EQ(lib().Cutters[testenv::cutterNamed("Fraise saine")].Diameter, 10);
    ASSERT_EQ(textes[0].size(), 1);
    ASSERT_EQ(textes[1].size(), 1);
    // Each named at its line in its own file: 1 for the one-line file.
    const struct {
        int fichier;
        int ligne;
        const char* champ;
        const char* texte;
    } nommes[] = {{0, 1, "DC", "NaN"}, {0, 1, "LB", "12mm"}, {1, 6, "DC", "NaN"}, {1, 20, "LB", "12mm"}};
    for (const auto& n : nommes) {
        const QString m = Ressource::MyLoadResString(21650).arg(testenv::fixture(fichiers[n.fichier]),
                                                               QString::number(n.ligne), n.champ, n.texte);
        EXPECT_TRUE(textes[n.fichier][0].contains(m)) << m.toStdString() << "\n" << textes[n.fichier][0].toStdString();
    }
}

// The fixtures through the test driver, as a reviewer reads them.
TEST_F(Fusion, TheTestDriverGivesTheValuesTheFilesMean)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    struct Cas {
        const char* fixture;
        QStringList attendus;
    };
    const Cas cas[] = {
        {"fusion/conique_rayon.json", {"  CornerRad=0.38099998\n", "  CornerRad=1.143\n", "  CornerRad=0.5\n"}},
        {"fusion/longueurs.json", {"  CutEdgeLen=0.127\n  UseableLen=38.1\n"}},
        {"fusion/sans_reference.json", {"  Ident=Fraise 10 carbure\n", "  Number=5\n", "  Ident=BT30 - Blank\n"}},
        {"fusion/nombre_texte.json", {"  Length=45.2\n", "DC = « \"12mm\" »"}},
        {"fusion/nul.json", {"  Ident=Fraise T1  fin\n", "  Fabricant=Acme  SA\n"}},
        {"fusion/une_ligne_nan.json", {"  Ident=Fraise saine\n", "ligne 1 : DC = « NaN »"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fixture);
        const auto r = testenv::runTltoolText({"read", "fusion", testenv::fixture(QString::fromUtf8(c.fixture))});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains("result 0\n")) << r.out.toStdString();
        for (const QString& a : c.attendus)
            EXPECT_TRUE(r.out.contains(a)) << a.toStdString() << "\n" << r.out.toStdString();
    }
}

// A shop's library read in place: each holder stands at its gauge length
// (gaugeLength), not at the height of its segments, which draw the BT30
// taper above the gauge plane (its overall length); an inch holder's gauge
// in inches; an assembly at its cutter's out length plus that gauge.
TEST_F(Fusion, AHolderStandsAtItsGaugeLengthNotAtTheHeightOfItsSegments)
{
    const QString chemin = testenv::sourcePath("../shared/corpus/fusion/BROTHER SPEEDIO ALUMINUM.json");
    if (!QFileInfo::exists(chemin))
        GTEST_SKIP() << "the corpus of real files is not beside this checkout";
    ASSERT_EQ(Lecture_Fusion360_JSON(chemin), 0);
    int bt30 = 0, nbt30 = 0;
    for (const Holder& h : lib().Holders) {
        if (h.Ident == "BT30-SHC.125-3.5 D") {
            ++bt30;
            EXPECT_NEAR(h.Length, 87.68, 1e-3);
            EXPECT_NEAR(h.TotalLen, 137.02, 1e-2);
        } else if (h.Ident == "NBT30-SF0125-3.15") {
            ++nbt30;
            EXPECT_NEAR(h.Length, 3.09764 * 25.4, 1e-3);
        }
    }
    EXPECT_EQ(bt30, 2);
    EXPECT_EQ(nbt30, 2);
    const Tool* harvey = nullptr;
    for (const Tool& t : lib().Tools)
        if (t.Ident == "990910")
            harvey = &t;
    ASSERT_NE(harvey, nullptr);
    EXPECT_NEAR(harvey->LengthToolHolder, 87.68, 1e-3);
    EXPECT_NEAR(harvey->Length, 100.38, 1e-2);
}

} // namespace
