// The pop-up menu's ISO 13399 export writes each element's 3D model and 2D
// profile beside the exchange file under a name made from the element's. Two
// elements whose names give the same file name ("A/B" and "A_B"), or a file
// of another program there, never lose their file to a later export: the
// later element's models take the next free name, which its exchange file
// names, and the box after the write says so. An element exported again
// writes over its own models.

#include <gtest/gtest.h>

#include <QFile>

#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "support/tltool_run.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/menu_export_element.h"
#include "ui/panels/selection_arbre.h"

namespace {

using Ressource::MyLoadResString;

class ExportIso13399Modeles : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        DispatchFormats::ecrivainsParDefaut();
        dossier = testenv::freshDir("ExportIso13399Modeles");
        auto& s = MenuExportElement::services();
        s.cleNoeud = [] { return QString(); };
        s.reafficher = [] {};
    }
    void TearDown() override
    {
        DispatchFormats::ecrivainsParDefaut();
        MenuExportElement::servicesParDefaut();
        SelectionArbre::etat() = SelectionArbre::EtatArbre();
        model::reset();
    }
    int fraise(const char* nom)
    {
        Cutter c;
        c.NumType = 2;
        c.Type = AA_Module_Conversion::Nom_Type_Outil(2);
        c.Ident = QString::fromUtf8(nom);
        c.Unit = "MM";
        c.Diameter = 12;
        c.ShankDiam = 12;
        c.CutEdgeLen = 24;
        c.TotalLen = 80;
        return Librairie().addListedCutter(c);
    }
    // Exports cutter i through the pop-up entry as `p21`; the boxes shown.
    QList<ScriptedUi::Box> exporter(int i, const QString& p21)
    {
        ScriptedUi ui;
        Librairie().Sel_Tool = i;
        ui.fileNames << dossier + "/" + p21;
        // The exchange file itself is written over when the user says so.
        if (QFile::exists(dossier + "/" + p21))
            ui.answers << ui::Answer::Yes;
        MenuExportElement::Click("mnuExportISO13399");
        statut = ui.status2;
        return ui.boxes;
    }
    QByteArray lire(const QString& nom) { return testenv::readAll(dossier + "/" + nom); }
    QString dossier;
    QStringList statut;
};

TEST_F(ExportIso13399Modeles, AnotherElementsModelsAreNeverWrittenOver)
{
    const int ab = fraise("A/B");
    const int a_b = fraise("A_B");
    const QString renomme = "\r\n1 " + MyLoadResString(21694);

    // "A/B" first: its models under the usual name, which its file names.
    QList<ScriptedUi::Box> boites = exporter(ab, "ab.p21");
    ASSERT_TRUE(QFile::exists(dossier + "/ab.p21"));
    const QByteArray modeleAB = lire("A_B_3D.stp");
    const QByteArray profilAB = lire("A_B_2D.stp");
    EXPECT_TRUE(modeleAB.contains("FILE_DESCRIPTION(('A/B'),")) << modeleAB.left(300).toStdString();
    EXPECT_TRUE(lire("ab.p21").contains("EXTERNAL_FILE_ID_AND_LOCATION('A_B_3D.stp'"));
    EXPECT_TRUE(boites.isEmpty() || !boites.back().text.contains(renomme));

    // "A_B" into the same folder: the first element's models stay, the new
    // ones take "_2", and its exchange file names what was written.
    boites = exporter(a_b, "a_b.p21");
    EXPECT_EQ(lire("A_B_3D.stp"), modeleAB);
    EXPECT_EQ(lire("A_B_2D.stp"), profilAB);
    EXPECT_TRUE(lire("A_B_2_3D.stp").contains("FILE_DESCRIPTION(('A_B'),"));
    EXPECT_TRUE(lire("A_B_2_2D.stp").contains("FILE_DESCRIPTION(('A_B'),"));
    const QByteArray echange = lire("a_b.p21");
    EXPECT_TRUE(echange.contains("EXTERNAL_FILE_ID_AND_LOCATION('A_B_2_3D.stp'")) << echange.toStdString();
    EXPECT_TRUE(echange.contains("EXTERNAL_FILE_ID_AND_LOCATION('A_B_2_2D.stp'")) << echange.toStdString();
    EXPECT_FALSE(echange.contains("'A_B_3D.stp'"));
    ASSERT_FALSE(boites.isEmpty());
    EXPECT_TRUE(boites.back().text.contains(renomme)) << boites.back().text.toStdString();
    EXPECT_TRUE(statut.contains(MyLoadResString(21695).arg("A_B", "A_B_2_3D.stp", "A_B_2_2D.stp",
                                                          dossier + "/A_B_3D.stp")))
        << statut.join('\n').toStdString();

    // Each element exported again writes over its own models only.
    Librairie().Cutters[a_b].Diameter = 10;
    boites = exporter(a_b, "a_b.p21");
    EXPECT_TRUE(boites.back().text.contains(renomme));
    EXPECT_FALSE(QFile::exists(dossier + "/A_B_3_3D.stp"));
    EXPECT_EQ(lire("A_B_3D.stp"), modeleAB);
    boites = exporter(ab, "ab.p21");
    EXPECT_TRUE(boites.isEmpty() || !boites.back().text.contains(renomme));
    EXPECT_FALSE(QFile::exists(dossier + "/A_B_3_3D.stp"));
    EXPECT_TRUE(lire("A_B_3D.stp").contains("FILE_DESCRIPTION(('A/B'),"));
    EXPECT_TRUE(lire("ab.p21").contains("EXTERNAL_FILE_ID_AND_LOCATION('A_B_3D.stp'"));
}

// A model file of another program, or an unreadable one, of the usual name
// is no place for the element's models either; the exchange file reads back.
TEST_F(ExportIso13399Modeles, AFileOfAnotherProgramStays)
{
    const int c = fraise("C");
    const QByteArray cao = "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('CAD'),'2;1');\n";
    ASSERT_TRUE(testenv::writeAll(dossier + "/C_2D.stp", cao));
    // One of the next pair holds our header but for no element of that name.
    ASSERT_TRUE(testenv::writeAll(dossier + "/C_2_3D.stp", "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('C '),'2;1');\r\n"));
    exporter(c, "c.p21");
    EXPECT_EQ(lire("C_2D.stp"), cao);
    EXPECT_FALSE(QFile::exists(dossier + "/C_3D.stp"));
    EXPECT_FALSE(QFile::exists(dossier + "/C_2_2D.stp"));
    EXPECT_TRUE(lire("C_3_3D.stp").contains("FILE_DESCRIPTION(('C'),"));
    EXPECT_TRUE(lire("C_3_2D.stp").contains("FILE_DESCRIPTION(('C'),"));
    EXPECT_TRUE(lire("c.p21").contains("EXTERNAL_FILE_ID_AND_LOCATION('C_3_2D.stp'"));

    // The exchange file reads back: one cutter of that name.
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const testenv::TltoolTextRun r = testenv::runTltoolText({"read", "p21", dossier + "/c.p21"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("\n  Ident=C\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("\n  Diameter=12\n")) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("box: ")) << r.out.toStdString();
}

} // namespace
