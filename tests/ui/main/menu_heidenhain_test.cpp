// The Heidenhain menu of the main window with the program's own TOOL.T
// reader and writers: read a table, write it back over an existing file,
// write the measuring program.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "model/aa_module_conversion_magasin.h"
#include "model/assemblage.h"
#include "model/library.h"
#include "model/magasin.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/commandes_magasin.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/tallemo_frm.h"

#include <QAction>
#include <QApplication>

using Ressource::MyLoadResString;

namespace {

class MenuHeidenhain : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::Charger_Lexique();
        model::reset();
        model::resetMagasin();
        Assemblage::reset();
        DispatchFormats::lecteursParDefaut();
        DispatchFormats::ecrivainsParDefaut();
        AA_Module_Conversion::magasinHooks().remplirArbreLibrairie = [] { Chargement_outil::Remplir_Arbre_Librairie(); };
        fenetre = std::make_unique<TALLEMO_FRM>();
        fenetre->show();
        QApplication::processEvents();
        dossier = testenv::freshDir(QStringLiteral("menu_heidenhain"));
        settings().Heidenhain_Repertoire = dossier;
    }
    void TearDown() override
    {
        fenetre.reset();
        AA_Module_Conversion::magasinHooks() = AA_Module_Conversion::MagasinHooks{};
        model::reset();
        model::resetMagasin();
        Assemblage::reset();
        resetSettings();
    }

    std::unique_ptr<TALLEMO_FRM> fenetre;
    QString dossier;
};

TEST_F(MenuHeidenhain, ReadWriteAndMeasure)
{
    CommandesMagasin::Actualiser(*fenetre);
    for (const char* nom : {"MnuHeidenhain(1)", "MnuHeidenhain(2)", "MnuHeidenhain(3)"})
        EXPECT_TRUE(fenetre->action(nom)->isEnabled()) << nom;

    {
        // Read: the library's magazine and the machine table are shown.
        ScriptedUi ui;
        ui.fileNames = {testenv::fixture("toolt/machine.T")};
        fenetre->action("MnuHeidenhain(1)")->trigger();
        EXPECT_EQ(ui.fileRequests[0].title, MyLoadResString(1101));
        EXPECT_EQ(ui.fileRequests[0].fileName, "TOOL.T");
        // The one box says that the row with T 20000 was left out.
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_NE(ui.boxes[0].text, MyLoadResString(3135));
        EXPECT_EQ(model::library().NB_Tset, 12);
        EXPECT_NE(fenetre->TreeViewTOOL->noeud("Tset_5"), nullptr);
        ASSERT_NE(fenetre->TreeViewDetail->noeud("LIB"), nullptr);
        EXPECT_TRUE(fenetre->TreeViewDetail->noeud("LIB")->text(0).startsWith("TOOL.T"));
        EXPECT_TRUE(ui.captionText.endsWith(" *"));
    }
    const QString table = dossier + "/TOOL.T";
    ASSERT_TRUE(testenv::writeAll(table, "ancien"));
    {
        // Write over an existing file: No keeps it.
        ScriptedUi ui;
        ui.fileNames = {table};
        ui.answers = {ui::Answer::No};
        fenetre->action("MnuHeidenhain(2)")->trigger();
        EXPECT_EQ(ui.fileRequests[0].directory, dossier);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1133));
        EXPECT_EQ(testenv::readAll(table), "ancien");
    }
    {
        // Yes writes it, with no message.
        ScriptedUi ui;
        ui.fileNames = {table};
        ui.answers = {ui::Answer::Yes};
        fenetre->action("MnuHeidenhain(2)")->trigger();
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_TRUE(testenv::readAll(table).startsWith("BEGIN TOOL   .T MM\r\n"));
    }
    {
        ScriptedUi ui;
        ui.fileNames = {dossier + "/tool_meas.h"};
        fenetre->action("MnuHeidenhain(3)")->trigger();
        EXPECT_EQ(ui.fileRequests[0].fileName, MyLoadResString(11045));
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(11038));
        // Pocket 5 is linked to no assembly of this library: head and end only.
        EXPECT_TRUE(testenv::readAll(dossier + "/tool_meas.h").endsWith("\r\nM30\r\nEND PGM Tool_Meas MM\r\n"));
    }
}

// An index tool ("253.1") never replaces its base tool: the menu's read
// keeps tool 253 as the table has it and names the index tools in a box.
TEST_F(MenuHeidenhain, IndexToolsAreNamedAndNeverReplaceTheirBaseTool)
{
    CommandesMagasin::Actualiser(*fenetre);
    ScriptedUi ui;
    const QString f = testenv::fixture("toolt/index.T");
    ui.fileNames = {f};
    fenetre->action("MnuHeidenhain(1)")->trigger();
    ASSERT_EQ(model::library().NB_Tset, 254);
    EXPECT_EQ(model::library().Tsets[253].Name, "FRAISE_D20");
    EXPECT_EQ(model::library().Tsets[253].R2, 1.0f);
    // The read's one box: its counts (six rows, the two index tools left
    // out), then the index tools named.
    ASSERT_EQ(ui.boxes.size(), 1);
    const QString& b = ui.boxes[0].text;
    EXPECT_TRUE(b.startsWith(MyLoadResString(21730).arg(f).arg(6).arg(4).arg(2))) << b.toStdString();
    EXPECT_TRUE(b.contains(MyLoadResString(21654).arg(f, "253.1 (253), 253.2 (253)"))) << b.toStdString();
}

} // namespace
