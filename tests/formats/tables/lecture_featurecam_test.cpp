// FeatureCAM tool cribs: the text export through a definition file (the
// shipped one and a test one), and the XML export walked tag by tag.

#include <gtest/gtest.h>

#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "formats/tables/lecture_csv_generique.h"
#include "formats/tables/lecture_featurecam.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/library_find.h"
#include "support/library_fixture.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

#include <QFile>

#include <cmath>

namespace {

class FeatureCam : public TestLibrairie {
protected:
    void SetUp() override
    {
        TestLibrairie::SetUp();
        // The shipped definition file, copied: loading it may add keys it lacks.
        definition = dir + "/Import_FeatureCAM.ini";
        QFile::copy(QStringLiteral(TALLEMO_SOURCE_DIR "/cnf/Import_FeatureCAM.ini"), definition);
        settings().Fichier_Config_FeatureCAM = definition;
    }
    QString fichier(const QByteArray& texte, const QString& nom) { return testenv::writeCrLf(dir, nom, texte); }
    static QString fixture(const char* nom) { return testenv::fixture(QStringLiteral("featurecam/") + QLatin1String(nom)); }
    static int cutter(const QString& ident) { return testenv::cutterNamed(ident); }
    static int holder(const QString& ident) { return testenv::holderNamed(ident); }
    bool logue(const QString& texte) const { return ui.status2.contains(texte); }

    QString definition;
    ScriptedUi ui;
};

// The shipped file maps every column it names, and its groups give types.
TEST_F(FeatureCam, TextExportWithTheShippedDefinition)
{
    const QString p = fixture("crib.tdb");
    const QByteArray avant = testenv::readAll(p);
    ASSERT_EQ(LECTURE_FEATURECAM::Lecture_FeatureCAM_TDB(p), 0);
    EXPECT_EQ(testenv::readAll(p), avant);
    ASSERT_EQ(lib().NB_Tool, 4);
    const Cutter& e = lib().Cutters[cutter("EM10")];
    EXPECT_EQ(e.Type, "ENDCUTTER");
    EXPECT_EQ(e.Remark, "fraise 10");
    EXPECT_EQ(e.Diameter, 10.0f);
    EXPECT_EQ(e.ShankDiam, 12.0f);
    EXPECT_EQ(e.Length, 40.0f);
    EXPECT_EQ(e.CutEdgeLen, 25.0f);
    EXPECT_EQ(e.TotalLen, 80.0f);
    EXPECT_EQ(e.CornerRad, 0.5f);
    EXPECT_EQ(e.EdgeNr, 4);
    EXPECT_EQ(e.PlungeAng, 3.0f);
    EXPECT_EQ(e.PointDiam, 9.0f);
    EXPECT_EQ(e.Param[1].WorkMat, "Steel");
    // A length without total length, a diameter without shank diameter.
    const Cutter& s = lib().Cutters[cutter("EM6")];
    EXPECT_EQ(s.TotalLen, 30.0f);
    EXPECT_EQ(s.ShankDiam, 6.0f);
    EXPECT_EQ(lib().Cutters[cutter("BM8")].Type, "SPHERECUTTER");
    const Cutter& d = lib().Cutters[cutter("DR5")];
    EXPECT_EQ(d.Type, "TWISTCUTTER");
    EXPECT_EQ(d.PointAng, 118.0f);
    ASSERT_EQ(lib().NB_Comp_Ind, 1);
    const Holder& h = lib().Holders[holder("ER32")];
    EXPECT_EQ(h.Length, 60.0f);
    EXPECT_EQ(h.CpDn.MinDiam, 3.0f);
    EXPECT_EQ(h.CpDn.MaxDiam, 20.0f);
}

TEST_F(FeatureCam, TextExportWithATestDefinition)
{
    // A definition of its own: "Nom" is the name, "D" the diameter, "Fraise" an end mill.
    QByteArray ini = "[TOOL_TYPE]\nENDCUTTER=Fraise;2;x\n[TOOL_DEFINITION]\nTOOL_DEFINITION_IDENT=Nom;1;x\n"
                     "TOOL_DEFINITION_DIAMETER=D;1;x\n";
    settings().Fichier_Config_FeatureCAM = fichier(ini, "test.ini");
    // "Tool group", one character dropped, then the name; ": " keeps the blank.
    const QString p = fichier("# export\n"
                              "Tool group Fraise\n"
                              "Nom\tD\n"
                              "A\t8\n"
                              "\n"
                              "Tool group: Fraise\n"
                              "Nom\tD\n"
                              "B\t6\n",
                              "a.tdb");
    ASSERT_EQ(LECTURE_FEATURECAM::Lecture_FeatureCAM_TDB(p), 0);
    EXPECT_EQ(lib().Cutters[cutter("A")].Type, "ENDCUTTER");
    EXPECT_EQ(lib().Cutters[cutter("A")].Diameter, 8.0f);
    EXPECT_NE(lib().Cutters[cutter("B")].Type, "ENDCUTTER"); // " Fraise" is another name

    // No table: nothing read, 0.
    model::reset();
    EXPECT_EQ(LECTURE_FEATURECAM::Lecture_FeatureCAM_TDB(fichier("# rien\nligne\n", "b.tdb")), 0);
    EXPECT_EQ(lib().NB_Tool, 0);
    EXPECT_EQ(LECTURE_FEATURECAM::Lecture_FeatureCAM_TDB(dir + "/absent.tdb"), 4);

    // The FeatureCAM and the generic CSV definitions reload each other.
    const QString generique = LECTURE_CSV_GENERIQUE::Fichier_Definition_CSV();
    EXPECT_TRUE(LECTURE_CSV_GENERIQUE::Assurer_Definition_CSV(generique));
    EXPECT_FALSE(LECTURE_CSV_GENERIQUE::Assurer_Definition_CSV(generique));
    ASSERT_EQ(LECTURE_FEATURECAM::Lecture_FeatureCAM_TDB(p), 0);
    EXPECT_EQ(lib().Cutters[cutter("A")].Diameter, 8.0f);
    EXPECT_TRUE(LECTURE_CSV_GENERIQUE::Assurer_Definition_CSV(generique));
}

TEST_F(FeatureCam, XmlExport)
{
    using namespace LECTURE_FEATURECAM_XML;
    ASSERT_EQ(Lecture_FeatureCAM_XML(fixture("crib.xml")), 0);
    ASSERT_EQ(lib().NB_Tool, 2);
    // Inch: the diameter and the length in millimetres, whichever member comes first.
    const Cutter& e = lib().Cutters[cutter("EM 1/2")];
    EXPECT_EQ(e.Unit, "IN");
    EXPECT_FLOAT_EQ(e.Diameter, 12.7f);
    EXPECT_FLOAT_EQ(e.Length, 50.8f);
    EXPECT_FLOAT_EQ(e.CornerRad, 0.762f);
    EXPECT_FLOAT_EQ(e.TotalLen, 50.8f);
    EXPECT_EQ(e.EdgeNr, 4);
    EXPECT_NEAR(e.PointAng, 57.2958, 1e-3); // a half angle in radians
    EXPECT_EQ(e.OrigineFolder, "Mills");
    EXPECT_EQ(e.Param[1].WorkMat, "Steel");
    EXPECT_EQ(e.Param[1].AE_Max, 0.0f); // "abc" read as 0 and noted
    EXPECT_FALSE(ui.status2.filter("max_stepover").isEmpty());
    EXPECT_TRUE(logue("Mot clé inconnu def outil fichier xml FeatureCAM :funny"));
    // A member split over two lines; a counter sink is a counterbore cutter.
    const Cutter& c = lib().Cutters[cutter("CS10")];
    EXPECT_EQ(c.NumType, 21);
    EXPECT_EQ(c.Diameter, 10.0f);
    EXPECT_EQ(c.Length, 30.0f);
    EXPECT_EQ(c.PointAng, 118.0f);
    EXPECT_EQ(c.Unit, "MM");

    ASSERT_EQ(lib().NB_Comp_Ind, 3);
    const Holder& a = lib().Holders[holder("ER32,collet")];
    EXPECT_EQ(a.OrigineFolder, "Holders");
    EXPECT_EQ(a.CpDn.Type, "CLAMP");
    EXPECT_EQ(a.CpDn.Name, "Clamp(6-20)");
    EXPECT_EQ(a.CpUp.Type, "FORM");
    EXPECT_EQ(a.CpUp.Name, "ER32");
    EXPECT_EQ(a.CpUp.Diam, 40.0f);
    ASSERT_EQ(a.NbProfil, 8);
    const float huit[8][2] = {{0, 0}, {10, 0}, {10, 10}, {15, 10}, {15, 45}, {20, 45}, {20, 60}, {0, 60}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(a.Profil[i + 1].X, huit[i][0]) << i;
        EXPECT_EQ(a.Profil[i + 1].Y, huit[i][1]) << i;
    }
    const Holder& b = lib().Holders[holder("TAPER")];
    ASSERT_EQ(b.NbProfil, 7);
    EXPECT_EQ(b.Profil[3].X, 15.0f);
    EXPECT_EQ(b.Profil[3].Y, 20.0f);
    // Shape 3 keeps no profile; its ridge is its own (none), not the holder's before.
    const Holder& i = lib().Holders[holder("INCH")];
    EXPECT_EQ(i.NbProfil, 0);
    EXPECT_FLOAT_EQ(i.Length, 101.6f);
    EXPECT_EQ(i.CpUp.Diam, 0.0f);
    EXPECT_EQ(i.CpUp.Type, "FORM");
    EXPECT_TRUE(logue("Type Object  inconnu lecture fichier xml FeatureCAM :drill_bit_obj"));

    EXPECT_EQ(Type_Outil_FeatureCAM("back_bore_tool_obj"), "REVDRILLCUTTER");
    EXPECT_EQ(Type_Outil_FeatureCAM("x"), "");
    EXPECT_EQ(Lecture_FeatureCAM_XML(dir + "/absent.xml"), 4);
}

// An object of a type the reader does not know (a newer FeatureCAM's kind of
// tool) is passed over whole: its members are its own, so the next tool is
// still filed in the crib's folder, and the box names it with its line.
TEST_F(FeatureCam, AnObjectOfAnUnknownTypeIsNamedAndLeavesTheFolderAsTheFileGivesIt)
{
    using namespace LECTURE_FEATURECAM_XML;
    const QByteArray debut = "<?xml version=\"1.0\"?>\n<root>\n<object name=\"crib\" type=\"tool_crib_obj\">\n"
                             "<member name=\"Mills\" value=\"\">\n";
    const QByteArray fraise = "<object type=\"end_mill_tool_obj\">\n<member name=\"name\" value=\"EM10\"/>\n"
                              "<member name=\"measure\" value=\"1\"/>\n<member name=\"diameter\" value=\"10\"/>\n"
                              "</object>\n";
    const QByteArray fin = "</member>\n</object>\n</root>\n";
    const struct {
        const char* quoi;
        QByteArray objet;
        const char* nom; // the name the box gives it ("" none)
    } cas[] = {
        {"members only",
         "<object type=\"saw_tool_obj\">\n<member name=\"name\" value=\"SAW 80\"/>\n"
         "<member name=\"diameter\" value=\"80\"/>\n</object>\n",
         "SAW 80"},
        {"objects and attribute lists inside it",
         "<object type=\"form_tool_obj\">\n<member name=\"attribute_list\" value=\"\">\n"
         "<object type=\"alist_obj\">\n<member name=\"name\" value=\"inner\"/>\n"
         "<object type=\"float_attr_obj\"/>\n</object>\n</member>\n<member name=\"name\" value=\"FORM 3\"/>\n"
         "<member name=\"diameter\" value=\"3\"/>\n</object>\n",
         "FORM 3"},
        {"no name", "<object type=\"saw_tool_obj\">\n<member name=\"diameter\" value=\"80\"/>\n</object>\n", ""},
        {"closed in its tag", "<object type=\"saw_tool_obj\" unique_id=\"4\"/>\n", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        model::reset();
        ui.boxes.clear();
        const QString p = fichier(debut + c.objet + fraise + fin, QStringLiteral("crib_inconnu.xml"));
        ASSERT_EQ(Lecture_FeatureCAM_XML(p), 0);
        ASSERT_EQ(lib().NB_Tool, 1);
        const Cutter& e = lib().Cutters[cutter("EM10")];
        EXPECT_EQ(e.OrigineFolder, "Mills");
        EXPECT_EQ(e.Diameter, 10.0f);
        // Named with its line (the object's tag on line 5), its name and its type.
        const QString type = QString::fromLatin1(c.objet.mid(14, c.objet.indexOf('"', 14) - 14));
        const QString nomme = *c.nom ? Ressource::MyLoadResString(22933).arg(5).arg(QLatin1String(c.nom), type)
                                     : Ressource::MyLoadResString(22934).arg(5).arg(type);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_TRUE(ui.boxes[0].text.contains(nomme)) << ui.boxes[0].text.toStdString();
    }
    // A crib of unknown objects only: nothing read, the box still names them.
    model::reset();
    ui.boxes.clear();
    const QString p = fichier(debut + cas[0].objet + fin, QStringLiteral("crib_seul.xml"));
    EXPECT_EQ(Lecture_FeatureCAM_XML(p), 0);
    EXPECT_EQ(lib().NB_Tool, 0);
    ASSERT_FALSE(ui.boxes.isEmpty());
    EXPECT_TRUE(ui.boxes[0].text.contains(QLatin1String("SAW 80")));
}

TEST_F(FeatureCam, Tltool)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    testenv::TltoolTextRun r = testenv::runTltoolText({"read", "featurecam-xml", fixture("crib.xml")});
    EXPECT_TRUE(r.out.contains("result 0")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Clamp(6-20)"));
    r = testenv::runTltoolText({"read", "featurecam-tdb", fixture("crib.tdb")});
    EXPECT_TRUE(r.out.contains("result 0")) << r.out.toStdString();
}

} // namespace
