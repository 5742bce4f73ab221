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
#include <QFile>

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
        // Yes writes it, and the result box says so.
        ScriptedUi ui;
        ui.fileNames = {table};
        ui.answers = {ui::Answer::Yes};
        fenetre->action("MnuHeidenhain(2)")->trigger();
        ASSERT_EQ(ui.boxes.size(), 2);
        EXPECT_EQ(ui.boxes[1].text, MyLoadResString(1213));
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
    // The read's one box: its counts (six rows, pockets 1, 253 and 254, the two index tools left
    // out), then the index tools named.
    ASSERT_EQ(ui.boxes.size(), 1);
    const QString& b = ui.boxes[0].text;
    EXPECT_TRUE(b.startsWith(MyLoadResString(21730).arg(f).arg(6).arg(3).arg(2))) << b.toStdString();
    EXPECT_TRUE(b.contains(MyLoadResString(21654).arg(f, "253.1 (253), 253.2 (253)"))) << b.toStdString();
}

// Pockets 12 and 13 at positions 1 and 2 of the library's magazine: each is
// written in the row of its tool number, so that the NC program's TOOL CALL
// 12 finds it, and the read gives each its number back. A number the table
// cannot hold, and one a pocket before already has, are named in the box;
// the library's pockets keep what they held (no "-" put into DIRECT).
TEST_F(MenuHeidenhain, EachPocketIsWrittenInTheRowOfItsToolNumberAndReadBackThere)
{
    CommandesMagasin::Actualiser(*fenetre);
    ToolListe& lib = model::library();
    const auto poche = [&lib](int numero, const char* nom) {
        Tset t;
        t.Number = numero;
        t.Name = QString::fromLatin1(nom);
        t.Ident = t.Name;
        t.L = 80;
        t.R = 5;
        lib.Tsets.append(t);
        lib.NB_Tset = lib.Tsets.count();
    };
    poche(12, "FRAISE_12");
    poche(13, "FORET_13");
    poche(10000, "TROP_GRAND");
    poche(12, "AUSSI_12");
    const QString avant = lib.Tsets[1].DIRECT;
    const QString table = dossier + "/TOOL.T";
    {
        ScriptedUi ui;
        ui.captionText = MyLoadResString(3);
        ui.fileNames = {table};
        fenetre->action("MnuHeidenhain(2)")->trigger();
        ASSERT_EQ(ui.boxes.size(), 1);
        const QString& b = ui.boxes[0].text;
        EXPECT_TRUE(b.contains("1 " + MyLoadResString(21950) + "\r\n    TROP_GRAND (T 10000)")) << b.toStdString();
        EXPECT_TRUE(b.contains("1 " + MyLoadResString(21951) + "\r\n    AUSSI_12 (T 12)")) << b.toStdString();
        EXPECT_EQ(lib.Tsets[1].DIRECT, avant);
        EXPECT_FALSE(ui.captionText.endsWith(" *"));
    }
    const QStringList lignes = QString::fromLatin1(testenv::readAll(table)).split("\r\n");
    // BEGIN, the header, rows T 0 .. T 13, [END] and the empty text after the last line end.
    ASSERT_EQ(lignes.size(), 2 + 14 + 2);
    EXPECT_TRUE(lignes[2 + 12].startsWith("12      FRAISE_12        +80")) << lignes[2 + 12].toStdString();
    EXPECT_TRUE(lignes[2 + 13].startsWith("13      FORET_13         +80")) << lignes[2 + 13].toStdString();
    EXPECT_EQ(lignes[2 + 1].trimmed(), "1");
    EXPECT_TRUE(lignes[2 + 12].contains(" -       ")) << "the file's row carries the direction";
    {
        ScriptedUi ui;
        ui.fileNames = {table};
        fenetre->action("MnuHeidenhain(1)")->trigger();
        ASSERT_GE(lib.NB_Tset, 13);
        EXPECT_EQ(lib.Tsets[12].Name, "FRAISE_12");
        EXPECT_EQ(lib.Tsets[12].Number, 12);
        EXPECT_EQ(lib.Tsets[13].Name, "FORET_13");
        EXPECT_EQ(lib.Tsets[13].Number, 13);
        EXPECT_TRUE(lib.Tsets[1].Name.isEmpty());
    }
}

// Called by name, a linked pocket without one gets no probe cycle (it would
// measure the tool in the spindle): the box says the program was written and
// names it, in the interface language.
TEST_F(MenuHeidenhain, AMeasuringProgramNamesThePocketsItCannotCall)
{
    CommandesMagasin::Actualiser(*fenetre);
    ToolListe& lib = model::library();
    Tool t;
    t.Ident = QStringLiteral("ASSEMBLAGE D6");
    lib.NB_Assm = lib.Tools.append(t);
    for (const char* nom : {"fraise 12", ""}) {
        Tset p;
        p.Number = lib.Tsets.count() + 1;
        p.Name = QString::fromLatin1(nom);
        p.Adresse = lib.NB_Assm;
        p.Correspondance = 2;
        lib.Tsets.append(p);
    }
    lib.NB_Tset = lib.Tsets.count();
    lib.Tset_AddressMode = 1;
    const QString programme = dossier + "/tool_meas.h";
    for (const int langue : {1036, 1033}) {
        SCOPED_TRACE(langue);
        settings().MYLangId = langue;
        Ressource::Charger_Lexique();
        ScriptedUi ui;
        QFile::remove(programme);
        ui.fileNames = {programme};
        fenetre->action("MnuHeidenhain(3)")->trigger();
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(11038) + "\r\n\r\n" + MyLoadResString(22890).arg(1) +
                                            "\r\n    " + MyLoadResString(22356).arg(2).arg("ASSEMBLAGE D6"));
        const QByteArray ecrit = testenv::readAll(programme);
        EXPECT_EQ(ecrit.count("TCH PROBE"), 1);
        EXPECT_TRUE(ecrit.contains("TOOL CALL \"FRAISE_12\" Z S3000\r\nTCH PROBE")) << ecrit.toStdString();
    }
}

} // namespace
