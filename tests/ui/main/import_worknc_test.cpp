// The Import menu's WorkNC file entry with the program's own cutter-file
// reader, run from the menu action as the user runs it.

#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "core/editeurprofil.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "formats/cam1/lecture_worknc_import.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "model/modulefolder.h"
#include "ui/main/depot_arbre.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/menu_import.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/selection_arbre.h"

namespace {

using Ressource::MyLoadResString;

class ImportWorkNC : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        LECTURE_WORKNC::reset();
        DispatchFormats::lecteursParDefaut();
        dossier = testenv::freshDir("import_worknc");
    }
    void TearDown() override
    {
        DispatchFormats::lecteursParDefaut();
        LECTURE_WORKNC::reset();
        SelectionArbre::etat().DossierSelectionne.clear();
        model::reset();
    }
    QString dossier;
};

TEST_F(ImportWorkNC, CutterFileFromTheMenuEntry)
{
    const QByteArray ctx = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                           "<HolderInfo version=\"1.3.0\">\n <Cutters>\n"
                           "  <Cutter cuttingEdges=\"2\" type=\"BallCutter\" id=\"u1\">\n   <CutterShape>\n"
                           "    <BallCutter cutterRadius=\"5\" cutterLength=\"20\">\n"
                           "     <StraightShank length=\"60\" topRadius=\"5\"/>\n    </BallCutter>\n"
                           "   </CutterShape>\n   <Attributes>\n"
                           "    <Attribute name=\"Name\">Boule D10</Attribute>\n   </Attributes>\n"
                           "  </Cutter>\n </Cutters>\n</HolderInfo>\n";
    const QString chemin = dossier + "/boule.ctx";
    ASSERT_TRUE(testenv::writeAll(chemin, ctx));
    const QString refuse = dossier + "/autre.ctx";
    ASSERT_TRUE(testenv::writeAll(refuse, "<?xml version=\"1.0\"?>\n<HolderInfo/>\n"));

    TALLEMO_FRM f;
    QMenu* m = f.menu("MnuImport");
    ASSERT_TRUE(m);
    emit m->aboutToShow();
    QAction* entree = f.action("Mnu_Import(41)");
    ASSERT_TRUE(entree);
    EXPECT_TRUE(entree->isEnabled());
    SelectionArbre::etat().DossierSelectionne = QStringLiteral("LIB/WorkNC");

    {
        ScriptedUi ui;
        ui.fileNames << chemin;
        entree->trigger();
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MenuImport::Texte_Bilan_Lecture(chemin, {}));
        ASSERT_EQ(Librairie().NB_Tool_Ind, 1);
        const Cutter& c = Librairie().Cutters[Librairie().Tool_Ind[1]];
        EXPECT_EQ(c.Ident, "Boule D10");
        EXPECT_EQ(c.Type, "SPHERECUTTER");
        EXPECT_EQ(c.UID, "u1");
        EXPECT_FLOAT_EQ(c.Diameter, 10);
        EXPECT_FLOAT_EQ(c.TotalLen, 80);
        EXPECT_EQ(c.OrigineFolder, "WorkNC");
        EXPECT_EQ(c.OriginalFile, chemin);
        EXPECT_EQ(ui.treeRebuilds, 1);
        // Read as it is: no line-end repair beside it.
        EXPECT_EQ(testenv::readAll(chemin), ctx);
        EXPECT_FALSE(QFileInfo::exists(chemin + ".bak"));
    }
    {
        ScriptedUi ui;
        ui.fileNames << refuse;
        entree->trigger();
        ASSERT_EQ(ui.boxes.size(), 1);
        // The file and why it is refused.
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(6028) + "\r\n" + refuse + "\r\n" +
                                        MyLoadResString(21612).arg(
                                            "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>"));
        EXPECT_EQ(Librairie().NB_Tool_Ind, 1);
    }
}

// Holder outlines named on the command line (or dropped) go to their readers:
// a .hld becomes a stand-alone component; a refused .rgh says so and adds nothing.
TEST_F(ImportWorkNC, HolderOutlinesOpenedByExtension)
{
    const QString hld = dossier + "/porte.hld";
    ASSERT_TRUE(testenv::writeAll(hld, "#10 version=\"19\"\r\n#3 Porte\r\n#1 3\r\n 0 0\r\n 4 0\r\n 10 30\r\n"));
    const QString rgh = dossier + "/trois.rgh";
    ASSERT_TRUE(testenv::writeAll(rgh, "3\r\n0 0\r\n1 1\r\n2 2\r\n"));
    {
        ScriptedUi ui;
        DispatchFormats::Ouvrir_Fichier(hld);
        EXPECT_TRUE(ui.boxes.isEmpty());
        ASSERT_EQ(Librairie().NB_Comp_Ind, 1);
        EXPECT_EQ(Librairie().Holders[1].Ident, "Porte");
    }
    {
        ScriptedUi ui;
        DispatchFormats::Ouvrir_Fichier(rgh);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(6005));
        EXPECT_EQ(Librairie().NB_Comp, 1);
    }
}

// The tool file of the fixture tree through every way in: the WorkNC file
// entry, the WorkNC folder entry, the command line and a drop on the tree.
TEST_F(ImportWorkNC, ToolFilesFromEveryEntry)
{
    settings().Chemin_HolderWnc = testenv::fixture("wkz/holders");
    const QString racine = testenv::fixture("wkz/root");
    const QString outil = racine + "/M1/STEEL/ROUGH/t.wkz";
    auto verifier = [](const char* ou) {
        SCOPED_TRACE(ou);
        const ToolListe& lib = Librairie();
        ASSERT_EQ(lib.NB_Assm, 1);
        EXPECT_EQ(lib.NB_Tool, 1);
        EXPECT_EQ(lib.NB_Comp, 1);
        EXPECT_EQ(lib.Tools[1].Ident, "Boule D10");
        EXPECT_EQ(lib.Tools[1].NbHolder, 1);
        EXPECT_EQ(lib.Holders[1].Ident, "BT40 ER32");
    };

    TALLEMO_FRM f;
    QMenu* m = f.menu("MnuImport");
    ASSERT_TRUE(m);
    emit m->aboutToShow();
    QAction* fichier = f.action("Mnu_Import(41)");
    QAction* repertoire = f.action("Mnu_Import(42)");
    ASSERT_TRUE(fichier && repertoire);
    EXPECT_TRUE(fichier->isEnabled());
    EXPECT_TRUE(repertoire->isEnabled());
    {
        ScriptedUi ui;
        ui.fileNames << outil;
        fichier->trigger();
        // One box: the file and what it added.
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MenuImport::Texte_Bilan_Lecture(outil, {}));
        EXPECT_EQ(ui.treeRebuilds, 1);
        verifier("file entry");
        // The file's own folder is the import folder: the library's root.
        EXPECT_EQ(Librairie().Tools[1].OrigineFolder, "");
    }
    model::reset();
    {
        ScriptedUi ui;
        ui.fileNames << racine;
        repertoire->trigger();
        verifier("folder entry");
        EXPECT_EQ(Librairie().Tools[1].OrigineFolder, "M1/STEEL/ROUGH");
        EXPECT_GT(ModuleFolder::Trouver_Folder("LIB/M1/STEEL/ROUGH"), 0);
        EXPECT_TRUE(DossierRacineWnc().isEmpty());
        ASSERT_EQ(ui.boxes.size(), 1);
        // One assembly, with its cutter and its component.
        EXPECT_TRUE(ui.boxes[0].text.startsWith(MenuImport::Rapport_WorkNC(1, 3, false) + "\r\n\r\n"));
        EXPECT_TRUE(ui.boxes[0].text.endsWith(MyLoadResString(21814).arg(racine).arg(1).arg(1).arg(1)))
            << ui.boxes[0].text.toStdString();
        EXPECT_EQ(Librairie().Ident, "WNC");
    }
    model::reset();
    {
        ScriptedUi ui;
        DispatchFormats::Ouvrir_Fichier(outil);
        EXPECT_TRUE(ui.boxes.isEmpty());
        verifier("command line");
    }
    model::reset();
    {
        ScriptedUi ui;
        DepotArbre::TreeViewTOOL_OLEDragDrop({outil});
        EXPECT_TRUE(ui.boxes.isEmpty());
        verifier("drop");
    }
    // A tool file whose number does not fit its field is read without it,
    // and its box names the value with its line.
    model::reset();
    {
        const QString mauvais = dossier + "/mauvais.wkz";
        ASSERT_TRUE(testenv::writeAll(mauvais, "TP_CPPNUM : &TP_CPPNUM=99999\r\n"));
        ScriptedUi ui;
        DispatchFormats::Ouvrir_Fichier(mauvais);
        ASSERT_FALSE(ui.boxes.isEmpty());
        EXPECT_TRUE(ui.boxes[0].text.contains(QString::fromUtf8("ligne 1 : TP_CPPNUM = « 99999 »")))
            << ui.boxes[0].text.toStdString();
        EXPECT_EQ(Librairie().NB_Assm, 1);
    }
}

} // namespace
