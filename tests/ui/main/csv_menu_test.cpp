// The generic CSV exchange from the menus, with the real reader and writer:
// Import entry 2 replaces the library with the file's cutters, Export entry 9
// writes them back.

#include <gtest/gtest.h>

#include "core/inifile.h"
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
        MenuImport::Mnu_Import_Click(2);
        ASSERT_EQ(ui.boxes.size(), 1);
        // The one box that ends the read: the file and the library it left.
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(4150) + "\r\n" + MenuImport::Texte_Bilan_Lecture(entree, {}));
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

} // namespace
