// The Import menu's PLY entry with the program's own VERICUT model readers,
// run from the menu action as the user runs it: a text and a binary model
// each become a stand-alone 3D component; a refused file adds nothing.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>

#include "core/editeurprofil.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/menu_import.h"
#include "ui/main/tallemo_frm.h"

namespace {

using Ressource::MyLoadResString;

class ImportPly : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().CreateLogFile = false;
        DispatchFormats::lecteursParDefaut();
        dossier = testenv::freshDir("import_ply");
    }
    void TearDown() override
    {
        // The window installed its services: none of them outlives the test.
        DispatchFormats::lecteursParDefaut();
        DocumentBibliotheque::servicesParDefaut();
        MenuImport::servicesParDefaut();
        EditeurProfil::reset();
        model::reset();
    }
    QString dossier;
};

TEST_F(ImportPly, ModelsFromTheMenuEntryInBothLanguages)
{
    const QByteArray texte = testenv::readAll(testenv::fixture("ply/deux_triangles.ply"));
    const QString chemin = dossier + "/fraise.ply";
    ASSERT_TRUE(testenv::writeAll(chemin, texte));
    // The same header with "1 1 0" and one binary record of the byte 3 and zeros.
    QByteArray binaire = texte.left(texte.indexOf("1 1 1")) + "1 1 0\n" + QByteArray(1, '\3');
    binaire.append(144, '\0');
    const QString cheminBinaire = dossier + "/porte.ply";
    ASSERT_TRUE(testenv::writeAll(cheminBinaire, binaire));
    const QString refuse = dossier + "/autre.ply";
    ASSERT_TRUE(testenv::writeAll(refuse, "solid autre\nendsolid autre\n"));

    for (const int langue : {1036, 1033}) {
        SCOPED_TRACE(langue);
        model::reset();
        settings().MYLangId = langue;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(langue);
        TALLEMO_FRM f;
        QMenu* m = f.menu("MnuImport");
        ASSERT_TRUE(m);
        emit m->aboutToShow();
        QAction* entree = f.action("Mnu_Import(16)");
        ASSERT_TRUE(entree);
        EXPECT_TRUE(entree->isEnabled());
        EXPECT_TRUE(MenuImport::Entree_Disponible(16));
        {
            ScriptedUi ui;
            ui.fileNames << chemin << cheminBinaire;
            entree->trigger();
            entree->trigger();
            // Each read ends with one box naming its file.
            ASSERT_EQ(ui.boxes.size(), 2);
            EXPECT_TRUE(ui.boxes[0].text.contains(QDir::toNativeSeparators(chemin)));
            EXPECT_TRUE(ui.boxes[1].text.contains(QDir::toNativeSeparators(cheminBinaire)));
            ASSERT_EQ(ui.fileRequests.size(), 2);
            EXPECT_EQ(ui.fileRequests[0].filter, MyLoadResString(1167));
            ASSERT_EQ(Librairie().NB_Comp_Ind, 2);
            const Holder& h = Librairie().Holders[1];
            EXPECT_EQ(h.Ident, "fraise");
            EXPECT_EQ(h.Type, "3DCOMP");
            EXPECT_FLOAT_EQ(h.Length, 35.5f);
            EXPECT_EQ(h.Solid.NbFacet, 2);
            EXPECT_TRUE(ui.status2.contains(MyLoadResString(1513) + " 2" + MyLoadResString(1514)));
            EXPECT_EQ(Librairie().Holders[2].Ident, "porte");
            EXPECT_EQ(Librairie().Holders[2].Solid.NbFacet, 1);
            EXPECT_EQ(ui.treeRebuilds, 2);
            EXPECT_EQ(testenv::readAll(chemin), texte);
        }
        {
            ScriptedUi ui;
            ui.fileNames << refuse;
            entree->trigger();
            // Not a model: the line that says why, then the file that gave nothing.
            const QString rien = MyLoadResString(21300).arg(refuse, MyLoadResString(21302));
            ASSERT_EQ(ui.boxes.size(), 1);
            EXPECT_EQ(ui.boxes[0].text, rien);
            EXPECT_TRUE(ui.status2.contains(MyLoadResString(1517) + " solid autre"));
            EXPECT_EQ(ui.status2.last(), rien);
            EXPECT_EQ(Librairie().NB_Comp, 2);
        }
    }
}

// A model of the older binary layout (97-byte records) from the menu entry:
// a component with its mesh, and the box that counts it; one of that layout
// in which no record is found adds nothing, and its box names the version.
TEST_F(ImportPly, OlderBinaryLayoutFromTheMenuEntry)
{
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    const QString chemin = dossier + "/porte_v2.ply";
    ASSERT_TRUE(QFile::copy(testenv::fixture("ply/deux_triangles_v2.ply"), chemin));
    const QString vide = dossier + "/vide_v2.ply";
    ASSERT_TRUE(testenv::writeAll(vide, "VERICUT-model\nversion-2.0\n1\n1 1 0\n" + QByteArray(40, '\0')));
    TALLEMO_FRM f;
    QMenu* m = f.menu("MnuImport");
    ASSERT_TRUE(m);
    emit m->aboutToShow();
    QAction* entree = f.action("Mnu_Import(16)");
    ASSERT_TRUE(entree && entree->isEnabled());
    {
        ScriptedUi ui;
        ui.fileNames << chemin;
        entree->trigger();
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(21620).arg(chemin).arg(0).arg(1).arg(0));
        ASSERT_EQ(Librairie().NB_Comp_Ind, 1);
        const Holder& h = Librairie().Holders[1];
        EXPECT_EQ(h.Ident, "porte_v2");
        EXPECT_EQ(h.Solid.NbFacet, 2);
        EXPECT_FLOAT_EQ(h.Length, 35.5f);
    }
    {
        ScriptedUi ui;
        ui.fileNames << vide;
        entree->trigger();
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(21300).arg(vide, MyLoadResString(21738).arg("version-2.0")));
        EXPECT_EQ(Librairie().NB_Comp, 1);
    }
}

} // namespace
