// The Siemens entries of the controller menu with the program's own archive
// reader and program writers: read an archive into the magazine and the
// machine table, then write the set-up and measuring programs of it.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "model/assemblage.h"
#include "model/library.h"
#include "model/magasin.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/arbrecles.h"
#include "ui/main/commandes_magasin.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/tallemo_frm.h"

#include <QAction>
#include <QApplication>

using Ressource::MyLoadResString;

namespace {

class MenuSiemens : public ::testing::Test {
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
        fenetre = std::make_unique<TALLEMO_FRM>();
        fenetre->show();
        QApplication::processEvents();
        dossier = testenv::freshDir(QStringLiteral("menu_siemens"));
    }
    void TearDown() override
    {
        fenetre.reset();
        model::reset();
        model::resetMagasin();
        Assemblage::reset();
        resetSettings();
    }
    static ToolListe& lib() { return model::library(); }

    std::unique_ptr<TALLEMO_FRM> fenetre;
    QString dossier;
};

TEST_F(MenuSiemens, ReadsAnArchiveAndWritesBothPrograms)
{
    Cutter c;
    c.Ident = "MILL D10";
    c.NumType = 2;
    lib().addListedCutter(c);
    settings().Heidenhain_Repertoire = dossier;
    for (int i = 1; i <= 3; ++i) {
        QAction* a = fenetre->action(QStringLiteral("MnuSiemens(%1)").arg(i));
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->isEnabled()) << i;
    }
    {
        ScriptedUi ui;
        ui.fileNames = {testenv::fixture(QStringLiteral("siemens/archive.ini"))};
        fenetre->action("MnuSiemens(1)")->trigger();
        ASSERT_EQ(ui.fileRequests.size(), 1);
        EXPECT_EQ(ui.fileRequests[0].title, MyLoadResString(11030));
        EXPECT_EQ(ui.fileRequests[0].filter, MyLoadResString(11031));
        // The validation's count and the lines left out; no failure box.
        ASSERT_EQ(ui.boxes.size(), 2);
        EXPECT_TRUE(ui.boxes[0].text.startsWith(MyLoadResString(3776)));
        EXPECT_EQ(MagasinCourant().Nom, "archive");
        ASSERT_EQ(lib().NB_Tset, 7);
        EXPECT_EQ(lib().Tsets[2].Correspondance, 1);
        // The tree shows the magazine, the detail tree the machine table.
        ASSERT_NE(fenetre->TreeViewTOOL->noeud("Tset_2"), nullptr);
        ASSERT_NE(fenetre->TreeViewDetail->noeud("LIB"), nullptr);
        EXPECT_TRUE(fenetre->TreeViewDetail->noeud("LIB")->text(0).startsWith("archive"));
        EXPECT_TRUE(ui.captionText.endsWith(" *")) << "the magazine changed";
    }
    {
        ScriptedUi ui;
        ui.fileNames = {dossier + "/tool.mpf"};
        fenetre->action("MnuSiemens(2)")->trigger();
        ASSERT_EQ(ui.fileRequests.size(), 1);
        EXPECT_EQ(ui.fileRequests[0].directory, dossier);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(11038));
        const QByteArray p = testenv::readAll(dossier + "/tool.mpf");
        EXPECT_TRUE(p.contains("TOOL_NAME=\"MILL D10\"\r\nGOTOF DEF_OUTIL\r\nTOOL2:\r\n"));
    }
    {
        ScriptedUi ui;
        ui.fileNames = {dossier + "/tool_meas.mpf"};
        fenetre->action("MnuSiemens(3)")->trigger();
        ASSERT_EQ(ui.fileRequests.size(), 1);
        EXPECT_EQ(ui.fileRequests[0].fileName, MyLoadResString(11036));
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(11038));
        const QByteArray p = testenv::readAll(dossier + "/tool_meas.mpf");
        // The archive sets address mode 1 on the machine table only: the
        // library calls its tools by number.
        EXPECT_TRUE(p.contains(";MILL D10\r\nT2\r\nM6\r\nD1\r\n")) << p.constData();
    }
}

// A magazine read from a TOOL.T through the Heidenhain menu names no library
// element: the set-up program creates its tools with the table's own
// values; a magazine with nothing to create says so.
TEST_F(MenuSiemens, AMagazineReadFromAToolTableIsSetUp)
{
    settings().Heidenhain_Repertoire = dossier;
    {
        ScriptedUi ui;
        ui.fileNames = {testenv::fixture(QStringLiteral("toolt/machine.T"))};
        ui.answers << ui::Answer::Yes << ui::Answer::Yes;
        fenetre->action("MnuHeidenhain(1)")->trigger();
        ASSERT_GT(lib().NB_Tset, 0);
    }
    {
        ScriptedUi ui;
        ui.fileNames = {dossier + "/tool.mpf"};
        fenetre->action("MnuSiemens(2)")->trigger();
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_TRUE(ui.boxes[0].text.startsWith(MyLoadResString(11038))) << ui.boxes[0].text.toStdString();
        const QByteArray p = testenv::readAll(dossier + "/tool.mpf");
        EXPECT_TRUE(p.contains("R100=5 ; ENREGISTREMENT")) << p.constData();
        EXPECT_TRUE(p.contains("R103=80.5 ; L"));
        EXPECT_TRUE(p.contains("TOOL_NAME=\"FORET_8\""));
    }
    // Two pockets of one number: the later one is named, not written.
    lib().Tsets[3].Number = 5;
    {
        ScriptedUi ui;
        ui.fileNames = {dossier + "/tool2.mpf"};
        fenetre->action("MnuSiemens(2)")->trigger();
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_TRUE(ui.boxes[0].text.contains(MyLoadResString(21951))) << ui.boxes[0].text.toStdString();
        EXPECT_TRUE(ui.boxes[0].text.contains("FRAISE_D10 (T 5)")) << ui.boxes[0].text.toStdString();
        EXPECT_EQ(testenv::readAll(dossier + "/tool2.mpf").count("R100=5 "), 1);
    }
    for (int i = 1; i <= lib().NB_Tset; ++i)
        lib().Tsets[i] = Tset{};
    {
        ScriptedUi ui;
        ui.fileNames = {dossier + "/tool3.mpf"};
        fenetre->action("MnuSiemens(2)")->trigger();
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(11037));
        EXPECT_FALSE(QFile::exists(dossier + "/tool3.mpf"));
    }
}

} // namespace
