// The Import menu's Mastercam, FeatureCAM, VERICUT and Fusion 360 entries
// with the program's own readers, run as the user runs them: a holder file
// with a step that is not three numbers, a FeatureCAM crib holding an object
// of a type the reader does not know (what is left out is named in a box the
// user sees, and everything else is read), the shop's VERICUT boring heads
// and screw-in heads, and a Fusion 360 library's unnamed inch tools.

#include <gtest/gtest.h>

#include <QFileInfo>

#include "core/editeurprofil.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/import_essai.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/menu_import.h"

namespace {

using Ressource::MyLoadResString;

class ImportMastercamFeatureCam : public ImportEssai {
protected:
    ImportMastercamFeatureCam() : ImportEssai("import_mastercam_featurecam") {}
    static bool unBoxDit(const ScriptedUi& ui, const QString& texte)
    {
        for (const auto& b : ui.boxes)
            if (b.text.contains(texte))
                return true;
        return false;
    }
};

TEST_F(ImportMastercamFeatureCam, AMastercamHolderFileWithABadStepNamesItAndReadsTheHoldersAfterIt)
{
    const QString chemin = dossier + "/porte_outils.txt";
    ASSERT_TRUE(testenv::writeAll(chemin, "P1\r\n40 40 50\r\n20 20 30\r\n\r\nP0\r\n40 40 20\r\n30 30\r\n\r\n"
                                          "P2\r\n30 30 20\r\n16 16 40\r\nP3\r\n50 50 10\r\n"));
    ScriptedUi ui;
    ui.fileNames << chemin;
    MenuImport::Mnu_Import_Click(34);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Comp_Ind, 3);
    QStringList noms;
    for (int i = 1; i <= lib.NB_Comp; ++i)
        noms << lib.Holders[i].Ident;
    EXPECT_EQ(noms, (QStringList{"P1", "P2", "P3"}));
    EXPECT_EQ(lib.Holders[2].Length, 60.0f);
    EXPECT_TRUE(unBoxDit(ui, MyLoadResString(22930).arg(7).arg("30 30", "P0")));
    EXPECT_EQ(ui.treeRebuilds, 1);
}

TEST_F(ImportMastercamFeatureCam, AFeatureCamObjectOfAnUnknownTypeIsNamedAndTheNextToolKeepsItsFolder)
{
    const QString chemin = dossier + "/crib.xml";
    ASSERT_TRUE(testenv::writeAll(chemin, "<?xml version=\"1.0\"?>\r\n<root>\r\n"
                                          "<object name=\"crib\" type=\"tool_crib_obj\">\r\n"
                                          "<member name=\"Mills\" value=\"\">\r\n"
                                          "<object type=\"saw_tool_obj\">\r\n"
                                          "<member name=\"name\" value=\"SAW 80\"/>\r\n"
                                          "<member name=\"diameter\" value=\"80\"/>\r\n"
                                          "</object>\r\n"
                                          "<object type=\"end_mill_tool_obj\">\r\n"
                                          "<member name=\"name\" value=\"EM10\"/>\r\n"
                                          "<member name=\"measure\" value=\"1\"/>\r\n"
                                          "<member name=\"diameter\" value=\"10\"/>\r\n"
                                          "</object>\r\n</member>\r\n</object>\r\n</root>\r\n"));
    ScriptedUi ui;
    ui.fileNames << chemin;
    MenuImport::Mnu_Import_Click(53);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Tool_Ind, 1);
    EXPECT_EQ(lib.Cutters[1].Ident, "EM10");
    EXPECT_EQ(lib.Cutters[1].OrigineFolder, "Mills");
    EXPECT_TRUE(unBoxDit(ui, MyLoadResString(22933).arg(5).arg("SAW 80", "saw_tool_obj")));
    ASSERT_FALSE(ui.boxes.isEmpty());
    EXPECT_TRUE(ui.boxes.last().text.startsWith(MyLoadResString(3139)));
}

TEST_F(ImportMastercamFeatureCam, TheShopsVericutHeadsComeInWithTheirBoreAndTheirOutLength)
{
    const QString corpus = testenv::sourcePath("../shared/corpus/vericut/");
    if (!QFileInfo::exists(corpus + "Turning tools.tls"))
        GTEST_SKIP() << "the corpus of real files is not beside this checkout";
    const struct {
        const char* fichier;
        const char* idn;
        const char* type;
        float diametre, sortie, longueur;
    } cas[] = {
        {"Turning tools.tls", "D29_236023", "BORINGCUTTER", 29, 0.4f, 16},
        {"Turning tools.tls", "D52_236027", "BORINGCUTTER", 52, 0.4f, 16.5f},
        {"Turning tools.tls", "D88_236029", "BORINGCUTTER", 88, 0.4f, 16.5f},
        {"UG 5 Parameter Mill.tls", "D20R2FL1.5", "10PARAMETERCUTTER", 20, 17.5f, 17.5f},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.idn);
        model::reset();
        const QString chemin = dossier + "/" + c.fichier;
        ASSERT_TRUE(testenv::writeAll(chemin, testenv::readAll(corpus + c.fichier)));
        ScriptedUi ui;
        ui.fileNames << chemin;
        MenuImport::Mnu_Import_Click(38);
        const ToolListe& lib = Librairie();
        const Tool* t = nullptr;
        for (const Tool& a : lib.Tools)
            if (a.IDN == QLatin1String(c.idn))
                t = &a;
        ASSERT_NE(t, nullptr);
        const Cutter& f = lib.Cutters[t->CutterIndex];
        EXPECT_EQ(f.Type, c.type);
        EXPECT_NEAR(f.Diameter, c.diametre, 0.01);
        EXPECT_NEAR(t->LengthOutPut, c.sortie, 0.01);
        EXPECT_NEAR(t->Length, c.longueur, 0.01);
    }
}

TEST_F(ImportMastercamFeatureCam, AFusionLibrarysUnnamedInchToolsAreNamedByTheirDiameterInInches)
{
    const QString source = testenv::sourcePath("../shared/corpus/fusion/BROTHER SPEEDIO ALUMINUM.json");
    if (!QFileInfo::exists(source))
        GTEST_SKIP() << "the corpus of real files is not beside this checkout";
    const QString chemin = dossier + "/speedio.json";
    ASSERT_TRUE(testenv::writeAll(chemin, testenv::readAll(source)));
    ScriptedUi ui;
    ui.fileNames << chemin;
    MenuImport::Mnu_Import_Click(66);
    QStringList noms;
    for (const Tool& t : Librairie().Tools)
        if (t.Ident.startsWith(QString::fromUtf8("Ø")))
            noms << t.Ident;
    // A 2" face mill and two 3/8" bull noses: in inches, as the library shows them.
    EXPECT_EQ(noms, (QStringList{QString::fromUtf8("Ø2 facemill"), QString::fromUtf8("Ø3/8 endcutter"),
                                 QString::fromUtf8("Ø3/8 endcutter")}));
}

} // namespace
