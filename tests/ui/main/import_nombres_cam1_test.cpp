// The WorkNC and VERICUT model entries of the Import menu, run as the user
// runs them, on files whose numbers are not all whole: each value that is
// not wholly a number, or too large for its field, is left out (with the
// triangle it belongs to) and named (file, line, key, text) in the read's
// box; the library holds no infinite value.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QMenu>
#include <cmath>

#include "core/editeurprofil.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "formats/cam1/lecture_worknc_import.h"
#include "model/library.h"
#include "support/import_menu_fixture.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/menu_import.h"
#include "ui/main/tallemo_frm.h"

namespace {

using Ressource::MyLoadResString;

class ImportNombresCam1 : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().MYLangId = 1036;
        settings().CreateLogFile = false;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        LECTURE_WORKNC::reset();
        DispatchFormats::lecteursParDefaut();
        DossierRacineWnc().clear();
        settings().Chemin_HolderWnc = testenv::fixture("wkz/holders");
        dossier = testenv::freshDir(
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override
    {
        DispatchFormats::lecteursParDefaut();
        LECTURE_WORKNC::reset();
        DossierRacineWnc().clear();
        model::reset();
        resetSettings();
    }
    // The fixture copied under `rel` in the test's folder.
    QString copier(const char* fixture, const QString& rel)
    {
        const QString c = dossier + "/" + rel;
        QDir().mkpath(c.left(c.lastIndexOf('/')));
        EXPECT_TRUE(QFile::copy(testenv::fixture(fixture), c));
        return c;
    }
    QString dossier;
};

const char* const Refus[] = {"ligne 5 : TP_CCTOOLLENGTH = « 60mm » n'est pas un nombre",
                             "ligne 6 : TP_CCUTHEIGHT = « 1.#INF » n'est pas un nombre",
                             "ligne 7 : TP_CSHANKRAD = « 2e38 » ne tient pas dans son champ",
                             "ligne 8 : TP_CTNUMBEROFTEETH = « 99999 » ne tient pas dans son champ"};

TEST_F(ImportNombresCam1, WorkNCFileEntryNamesEachValueLeftOut)
{
    const QString chemin = copier("wkz/nombres/nombres.wkz", "nombres.wkz");
    TALLEMO_FRM f;
    QAction* entree = testenv::importEntry(f, 41);
    ASSERT_TRUE(entree && entree->isEnabled());
    ScriptedUi ui;
    ui.fileNames << chemin;
    entree->trigger();

    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Assm, 1);
    const Cutter& c = lib.Cutters[lib.Tools[1].CutterIndex];
    EXPECT_EQ(c.Diameter, 11.0f); // "5,5" as a radius
    EXPECT_EQ(c.CornerRad, 2.5f);
    EXPECT_EQ(c.Number, 7);
    testenv::expectNoInfiniteCutter();
    // The reader's box names the file and each value; the entry's own
    // box then tells what the file added.
    ASSERT_EQ(ui.boxes.size(), 2);
    const QString& boite = ui.boxes[0].text;
    EXPECT_TRUE(boite.contains(chemin)) << boite.toStdString();
    for (const char* r : Refus)
        EXPECT_TRUE(boite.contains(QString::fromUtf8(r))) << r << "\n" << boite.toStdString();
    EXPECT_EQ(ui.boxes[1].text, MenuImport::Texte_Bilan_Lecture(chemin, {}));
}

// An NCSIMUL pocket number with a fraction keeps the whole number it has
// always become (halves to even) and is named, with that number, in the
// reader's box; "7.0" is whole and not named.
TEST_F(ImportNombresCam1, NcsimulEntryNamesAFractionRoundedInAPocketNumber)
{
    const QString chemin = copier("ncsimul/fraction.lib", "fraction.lib");
    TALLEMO_FRM f;
    QAction* entree = testenv::importEntry(f, 37);
    ASSERT_TRUE(entree && entree->isEnabled());
    ScriptedUi ui;
    ui.fileNames << chemin;
    entree->trigger();

    const ToolListe& lib = Librairie();
    QMap<QString, int> numeros;
    for (int i = 1; i <= lib.Cutters.count(); ++i)
        numeros[lib.Cutters[i].Ident] = lib.Cutters[i].Number;
    EXPECT_EQ(numeros, (QMap<QString, int>{{"FR_DEMI", 12}, {"FR_ENTIER", 7}}));
    ASSERT_GE(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(21851).arg(chemin, "1") + "\r\n\r\n" +
                                    MyLoadResString(21849).arg(chemin, "16", "pot", "12.5", "12"));
    for (const ScriptedUi::Box& b : ui.boxes)
        EXPECT_FALSE(b.text.contains(QStringLiteral("7.0"))) << b.text.toStdString();
}

TEST_F(ImportNombresCam1, PlyModelEntryNamesEachTriangleLeftOut)
{
    const QString chemin = copier("ply/nombres.ply", "nombres.ply");
    TALLEMO_FRM f;
    QAction* entree = testenv::importEntry(f, 16);
    ASSERT_TRUE(entree && entree->isEnabled());
    ScriptedUi ui;
    ui.fileNames << chemin;
    entree->trigger();

    // The component holds the two whole triangles; the one at Z = -1e39 is
    // not its length.
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Comp_Ind, 1);
    const Holder& h = lib.Holders[lib.Comp_Ind[1]];
    EXPECT_EQ(h.Solid.NbFacet, 2);
    EXPECT_EQ(h.Length, 20.0f);
    for (const Point3D& p : h.Solid.Vertex)
        EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z));
    // The reader's one box names the file and each triangle left out.
    ASSERT_FALSE(ui.boxes.isEmpty());
    const QString& boite = ui.boxes[0].text;
    EXPECT_TRUE(boite.contains(chemin)) << boite.toStdString();
    for (const char* r : {"ligne 14 : Z = « -1e39 » ne tient pas dans son champ ; le triangle est ignoré.",
                          "ligne 20 : X = « 12mm » n'est pas un nombre ; le triangle est ignoré.",
                          "ligne 30 : X = « NaN » n'est pas un nombre ; le triangle est ignoré.",
                          "ligne 35 : Y = « 1.#INF » n'est pas un nombre ; le triangle est ignoré."})
        EXPECT_TRUE(boite.contains(QString::fromUtf8(r))) << r << "\n" << boite.toStdString();
    for (qsizetype i = 1; i < ui.boxes.size(); ++i)
        EXPECT_FALSE(ui.boxes[i].text.contains(QStringLiteral("triangle"))) << ui.boxes[i].text.toStdString();
}

TEST_F(ImportNombresCam1, WorkNCFolderEntryNamesTheValuesInItsOneBox)
{
    const QString chemin = copier("wkz/nombres/nombres.wkz", "WNC/M1/nombres.wkz");
    copier("wkz/root/M1/STEEL/ROUGH/t.wkz", "WNC/M1/t.wkz");
    copier("wkz/root/M1/STEEL/ROUGH/t.ctx", "WNC/M1/t.ctx");
    ScriptedUi ui;
    ui.fileNames << dossier + "/WNC";
    MenuImport::Mnu_Import_Click(42);

    EXPECT_EQ(Librairie().NB_Assm, 2);
    testenv::expectNoInfiniteCutter();
    // One box: the folder's report, then the values its files left out.
    ASSERT_EQ(ui.boxes.size(), 1);
    const QString& boite = ui.boxes[0].text;
    // Two files made two assemblies, with their cutters and a component.
    EXPECT_TRUE(boite.startsWith(MenuImport::Rapport_WorkNC(2, 5, false) + "\r\n\r\n")) << boite.toStdString();
    EXPECT_TRUE(boite.contains(MyLoadResString(21670).arg(6))) << boite.toStdString();
    EXPECT_TRUE(boite.contains(chemin)) << boite.toStdString();
    for (const char* r : Refus)
        EXPECT_TRUE(boite.contains(QString::fromUtf8(r))) << r << "\n" << boite.toStdString();

    // A folder without such a value keeps its report alone.
    model::reset();
    QFile::remove(chemin);
    ScriptedUi encore;
    encore.fileNames << dossier + "/WNC";
    MenuImport::Mnu_Import_Click(42);
    ASSERT_EQ(encore.boxes.size(), 1);
    // One assembly, with its cutter and its component; the box ends with the
    // folder and what it added.
    EXPECT_EQ(encore.boxes[0].text, MenuImport::Rapport_WorkNC(1, 3, false) + "\r\n\r\n" +
                                        MyLoadResString(21814).arg(dossier + "/WNC").arg(1).arg(1).arg(1));
}

// A fraction in a whole-number field of a folder's files (a flute count, a
// spindle speed) keeps the whole number it has always become, halves to
// even, and the folder's one box names each, apart from the values left
// out; "7.0" and "1.00000" are whole and not named.
TEST_F(ImportNombresCam1, WorkNCFolderEntryNamesTheRoundedValuesInItsOneBox)
{
    const QString wkz = copier("wkz/fraction/f.wkz", "WNC/M1/f.wkz");
    const QString ctx = copier("wkz/fraction/f.ctx", "WNC/M1/f.ctx");
    ScriptedUi ui;
    ui.fileNames << dossier + "/WNC";
    MenuImport::Mnu_Import_Click(42);

    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Assm, 1);
    const Tool& a = lib.Tools[1];
    EXPECT_EQ(a.Number, 7);
    ASSERT_GE(a.NbCutPara, 1);
    EXPECT_EQ(a.Param[1].S, 6000);
    ASSERT_EQ(lib.Cutters.count(), 1);
    // The tool file's flute count comes after its cutter file's.
    EXPECT_EQ(lib.Cutters[1].EdgeNr, 2);

    ASSERT_EQ(ui.boxes.size(), 1);
    const QString& boite = ui.boxes[0].text;
    const QStringList nommes = {
        MyLoadResString(21849).arg(ctx, "5", "cuttingEdges", "3.5", "4"),
        MyLoadResString(21849).arg(wkz, "12", "TP_CTNUMBEROFTEETH", "2.5", "2"),
        MyLoadResString(21849).arg(wkz, "19", "TP_SPINDLE", "6000.5", "6000"),
    };
    EXPECT_EQ(boite, MenuImport::Rapport_WorkNC(1, 3, false) + "\r\n\r\n" + MyLoadResString(21880).arg(3) +
                         "\r\n" + nommes.join("\r\n") + "\r\n\r\n" +
                         MyLoadResString(21814).arg(dossier + "/WNC").arg(1).arg(1).arg(1))
        << boite.toStdString();

    // With a value left out as well, both are told, the one left out first.
    model::reset();
    copier("wkz/nombres/nombres.wkz", "WNC/M1/nombres.wkz");
    ScriptedUi encore;
    encore.fileNames << dossier + "/WNC";
    MenuImport::Mnu_Import_Click(42);
    ASSERT_EQ(encore.boxes.size(), 1);
    const QString& deux = encore.boxes[0].text;
    const qsizetype refus = deux.indexOf(MyLoadResString(21670).arg(6));
    const qsizetype arrondis = deux.indexOf(MyLoadResString(21880).arg(3));
    EXPECT_GE(refus, 0) << deux.toStdString();
    EXPECT_GT(arrondis, refus) << deux.toStdString();
    for (const QString& n : nommes)
        EXPECT_TRUE(deux.contains(n)) << n.toStdString() << "\n" << deux.toStdString();
}

} // namespace
