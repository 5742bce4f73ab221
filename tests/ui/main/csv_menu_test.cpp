// The generic CSV exchange from the menus, with the real reader and writer:
// Import entry 2 replaces the library with the file's cutters, Export entry 9
// writes them back.

#include <gtest/gtest.h>

#include "core/inifile.h"
#include "core/question_non.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "formats/tables/lecture_csv_generique.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/menu_export.h"
#include "ui/main/menu_import.h"

namespace {

using Ressource::MyLoadResString;

class CsvMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        LECTURE_CSV_GENERIQUE::reset();
        inifile::reset();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        DocumentBibliotheque::servicesParDefaut();
        MenuImport::servicesParDefaut();
        DispatchFormats::lecteursParDefaut();
        DispatchFormats::ecrivainsParDefaut();
        dossier = testenv::freshDir(QStringLiteral("csv_menu"));
        const QString def = dossier + QStringLiteral("/def.ini");
        ASSERT_TRUE(testenv::writeAll(def, "[OUTPUT]\r\nHEADER=Name;Diam\r\n\r\n[TOOL_DEFINITION]\r\n"
                                           "TOOL_DEFINITION_IDENT=Name;1;x\r\nTOOL_DEFINITION_DIAMETER=Diam;1;x\r\n"));
        settings().Fichier_Config_CSV = def;
    }
    void TearDown() override
    {
        LECTURE_CSV_GENERIQUE::reset();
        resetSettings();
        model::reset();
    }
    QString dossier;
};

TEST_F(CsvMenu, ImportThenExportFromTheMenus)
{
    EXPECT_TRUE(MenuImport::Entree_Disponible(2));
    EXPECT_TRUE(MenuExport::Entree_Disponible(9));
    Cutter ancien;
    ancien.Ident = QStringLiteral("Ancien");
    model::library().addListedCutter(ancien);

    const QString entree = dossier + QStringLiteral("/in.csv");
    ASSERT_TRUE(testenv::writeAll(entree, "Name;Diam\nF10;10\nF6;6\n"));
    {
        ScriptedUi ui;
        ui.fileNames << entree;
        ui.answers << ui::Answer::Yes; // replace the library that holds "Ancien"
        MenuImport::Mnu_Import_Click(2);
        ASSERT_EQ(ui.boxes.size(), 2);
        // The one box that ends the read: the file and the library it replaced.
        EXPECT_EQ(ui.boxes[1].text,
                  MyLoadResString(4150) + "\r\n" + MenuImport::Texte_Bilan_Remplacement(entree, {1, 0, 0}));
        EXPECT_EQ(ui.treeRebuilds, 1);
    }
    const ToolListe& l = model::library();
    ASSERT_EQ(l.NB_Tool_Ind, 2);
    EXPECT_EQ(l.Cutters[l.Tool_Ind[1]].Ident, QStringLiteral("F10"));
    EXPECT_FLOAT_EQ(l.Cutters[l.Tool_Ind[2]].Diameter, 6);

    const QString sortie = dossier + QStringLiteral("/out.csv");
    {
        ScriptedUi ui;
        ui.fileNames << sortie;
        MenuExport::Mnu_Export_Click(9);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1113));
    }
    EXPECT_EQ(testenv::readAll(sortie), QByteArray("Name;Diam\r\nF10;10\r\nF6;6\r\n"));
}

// A library without cutting data: the export writes its header line alone
// (the table a user fills), says "no line written" and why, naming the
// elements left out; the file reads back through the CSV reader as a header
// that maps its columns and holds no tool.
TEST_F(CsvMenu, ALibraryWithoutCuttingDataGivesItsHeaderAloneAndSaysWhy)
{
    for (const char* nom : {"F10", "F1"}) {
        Cutter c;
        c.Ident = QString::fromLatin1(nom);
        c.Diameter = 10;
        model::library().addListedCutter(c);
    }
    Holder h;
    h.Ident = QStringLiteral("Mandrin");
    const int i = model::library().addHolder(h);
    model::library().NB_Comp_Ind = 1;
    model::library().Comp_Ind.resize(1);
    model::library().Comp_Ind[1] = i;

    const QString sortie = dossier + QStringLiteral("/vide.csv");
    ScriptedUi ui;
    ui.fileNames << sortie;
    MenuExport::Mnu_Export_Click(9);
    ASSERT_EQ(ui.boxes.size(), 1);
    const QString boite = ui.boxes[0].text;
    EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Information);
    EXPECT_TRUE(boite.startsWith(MyLoadResString(1113) + "\r\n" + MyLoadResString(22860))) << boite.toStdString();
    // Why: each element left out, by its whole name under its reason.
    EXPECT_TRUE(boite.contains("2 " + MyLoadResString(21150) + "\r\n    F10\r\n    F1")) << boite.toStdString();
    EXPECT_TRUE(boite.contains("1 " + MyLoadResString(21108) + "\r\n    Mandrin")) << boite.toStdString();
    EXPECT_EQ(testenv::readAll(sortie), QByteArray("Name;Diam\r\n"));

    // Read back: the header maps its columns, and there is no tool to take.
    model::reset();
    EXPECT_EQ(LECTURE_CSV_GENERIQUE::Lecture_CSV_Generique(sortie, true), 0);
    EXPECT_EQ(model::library().NB_Tool_Ind, 0);

    // One cutter with a set: its line, and the box no longer says "no line".
    Cutter c;
    c.Ident = QStringLiteral("F6");
    c.Diameter = 6;
    c.NbCutPara = 1;
    c.Param.resize(1);
    model::library().addListedCutter(c);
    ScriptedUi ui2;
    ui2.fileNames << sortie;
    ui2.answers << ui::Answer::Yes; // replace the file
    MenuExport::Mnu_Export_Click(9);
    ASSERT_FALSE(ui2.boxes.isEmpty());
    EXPECT_FALSE(ui2.boxes.last().text.contains(MyLoadResString(22860))) << ui2.boxes.last().text.toStdString();
    EXPECT_EQ(testenv::readAll(sortie), QByteArray("Name;Diam\r\nF6;6\r\n"));
}

// A questioner that notes, for each box, whether No is its default.
struct Questions : ScriptedUi {
    QList<bool> nonParDefaut;
    ui::Answer messageBox(const QString& t, ui::Buttons b, ui::Icon i, const QString& titre) override
    {
        nonParDefaut << ui::nonParDefaut();
        return ScriptedUi::messageBox(t, b, i, titre);
    }
};

// A library of `n` cutters named "Outil 1".."Outil n".
void remplir(int n)
{
    for (int i = 1; i <= n; ++i) {
        Cutter c;
        c.Ident = QStringLiteral("Outil %1").arg(i);
        model::library().addListedCutter(c);
    }
}

QStringList noms()
{
    QStringList l;
    for (const Cutter& c : model::library().Cutters)
        l << c.Ident;
    return l;
}

// The CSV import replaces the library: it asks first when the library holds
// elements or unsaved changes (No by default, No reads nothing), a file that
// gives no cutter (its header alone) leaves the library whole, and its box
// says that the library was replaced, with the counts before and after.
TEST_F(CsvMenu, AnImportThatReplacesTheLibraryAsksAndNeverEmptiesItForNothing)
{
    const QString deux = dossier + QStringLiteral("/deux.csv");
    ASSERT_TRUE(testenv::writeAll(deux, "Name;Diam\r\nF10;10\r\nF6;6\r\n"));
    const QString entete = dossier + QStringLiteral("/entete.csv");
    ASSERT_TRUE(testenv::writeAll(entete, "Name;Diam\r\n"));
    remplir(45);
    const QStringList avant = noms();
    const QString question = MyLoadResString(21757).arg(deux).arg(45).arg(0).arg(0).arg(QString());

    // No (the default): nothing is read.
    {
        Questions ui;
        ui.captionText = MyLoadResString(3);
        ui.fileNames << deux;
        ui.answers << ui::Answer::No;
        MenuImport::Mnu_Import_Click(2);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, question);
        EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::YesNo);
        EXPECT_TRUE(ui.nonParDefaut[0]);
        EXPECT_EQ(noms(), avant);
        EXPECT_EQ(ui.captionText, MyLoadResString(3));
        EXPECT_EQ(ui.treeRebuilds, 0);
    }
    // A header and no row: Yes, and still the library stays whole and unmarked.
    {
        ScriptedUi ui;
        ui.captionText = MyLoadResString(3);
        ui.fileNames << entete;
        ui.answers << ui::Answer::Yes;
        MenuImport::Mnu_Import_Click(2);
        EXPECT_EQ(noms(), avant);
        EXPECT_EQ(ui.captionText, MyLoadResString(3));
        ASSERT_EQ(ui.boxes.size(), 2);
        EXPECT_FALSE(ui.boxes[1].text.startsWith(MyLoadResString(4150))) << ui.boxes[1].text.toStdString();
        EXPECT_TRUE(ui.boxes[1].text.contains(entete)) << ui.boxes[1].text.toStdString();
    }
    // Two rows: Yes replaces the 45 cutters with 2, and the box says so.
    {
        ScriptedUi ui;
        ui.captionText = MyLoadResString(3);
        ui.fileNames << deux;
        ui.answers << ui::Answer::Yes;
        MenuImport::Mnu_Import_Click(2);
        EXPECT_EQ(noms(), (QStringList{"F10", "F6"}));
        ASSERT_EQ(ui.boxes.size(), 2);
        const QString bilan = ui.boxes[1].text;
        EXPECT_EQ(bilan, MyLoadResString(4150) + "\r\n" + MyLoadResString(21759).arg(deux).arg(45).arg(0).arg(0).arg(2).arg(0).arg(0));
        EXPECT_TRUE(bilan.contains(QStringLiteral("remplace"))) << bilan.toStdString();
        EXPECT_TRUE(ui.captionText.endsWith(" *"));
    }
}

// Who is asked: an empty library without changes is replaced at once; an
// empty one with unsaved changes is asked about, and the question says that
// the changes would be lost.
TEST_F(CsvMenu, TheReplacementQuestionComesWithElementsOrUnsavedChanges)
{
    const QString un = dossier + QStringLiteral("/un.csv");
    ASSERT_TRUE(testenv::writeAll(un, "Name;Diam\r\nF8;8\r\n"));
    struct Cas {
        const char* quoi;
        int elements;
        bool modifiee;
        QString question; // "" : none
    };
    const QString perdues = QStringLiteral(" ") + MyLoadResString(21758);
    const Cas cas[] = {
        {"empty, saved", 0, false, QString()},
        {"empty, changed", 0, true, MyLoadResString(21757).arg(un).arg(0).arg(0).arg(0).arg(perdues)},
        {"one cutter, saved", 1, false, MyLoadResString(21757).arg(un).arg(1).arg(0).arg(0).arg(QString())},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        model::reset();
        remplir(c.elements);
        ScriptedUi ui;
        ui.captionText = MyLoadResString(3) + (c.modifiee ? " *" : "");
        ui.fileNames << un;
        ui.answers << ui::Answer::Yes;
        MenuImport::Mnu_Import_Click(2);
        EXPECT_EQ(noms(), QStringList{"F8"});
        ASSERT_EQ(ui.boxes.size(), c.question.isEmpty() ? 1 : 2);
        if (!c.question.isEmpty()) {
            EXPECT_EQ(ui.boxes[0].text, c.question);
        }
    }
}

// A file cut while it was written ends inside a row (no line end, fewer
// fields than the header) or inside its header: the box tells the file as
// cut at the line it stops in, and a cut file replaces nothing: the library
// stays as it was, also after whole rows.
TEST_F(CsvMenu, ACutFileIsToldAsCut)
{
    struct Cas {
        const char* quoi;
        QByteArray contenu;
        QStringList noms; // "" : the library as it was
        QString boite;
    };
    const QString fichier = dossier + QStringLiteral("/coupe.csv");
    const Cas cas[] = {
        {"cut after one row", "Name;Diam\r\nF10;10\r\nF6", {}, MyLoadResString(21611).arg(fichier, "3")},
        {"cut in the first row", "Name;Diam\r\nF1", {}, MyLoadResString(21611).arg(fichier, "2")},
        {"cut in the header", "Name;Di", {}, MyLoadResString(21611).arg(fichier, "1")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        model::reset();
        remplir(3);
        const QStringList avant = noms();
        ASSERT_TRUE(testenv::writeAll(fichier, c.contenu));
        ScriptedUi ui;
        ui.captionText = MyLoadResString(3);
        ui.fileNames << fichier;
        ui.answers << ui::Answer::Yes;
        MenuImport::Mnu_Import_Click(2);
        EXPECT_EQ(noms(), c.noms.isEmpty() ? avant : c.noms);
        ASSERT_EQ(ui.boxes.size(), 2);
        EXPECT_EQ(ui.boxes[1].text, c.boite);
    }
    // A last row without its line end but whole is read as ever.
    model::reset();
    ASSERT_TRUE(testenv::writeAll(fichier, "Name;Diam\r\nF10;10\r\nF6;6"));
    ScriptedUi ui;
    ui.fileNames << fichier;
    MenuImport::Mnu_Import_Click(2);
    EXPECT_EQ(noms(), (QStringList{"F10", "F6"}));
}

} // namespace
