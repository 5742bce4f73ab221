// A WinTool export read from the Import menu of the main window on a real
// display: the profile editor's window works through the drawings (pictured
// while it is shown) and is hidden, still loaded, at the end (pictured
// again); the detail tree lists the elements read. The pictures go to
// <build>/screenshots/ for a reviewer to look at.

#include <gtest/gtest.h>

#include "core/editeurprofil.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "model/library.h"
#include "profile_editor/moddrafting.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/arbrecles.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/menu_import.h"
#include "ui/main/tallemo_frm.h"
#include "ui/profile_editor/frmdxfcad.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>

namespace {

QString dossierCaptures()
{
    const QString d = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/");
    QDir().mkpath(d);
    return d;
}

// Takes the editor's picture the first time events run once a cutter is read.
class PhotoUi : public ScriptedUi {
public:
    QImage pendant;
    bool visiblePendant = false;
    void letEventsRun() override
    {
        ScriptedUi::letEventsRun();
        if (!pendant.isNull() || model::library().NB_Tool < 1)
            return;
        frmDXFCAD* f = frmDXFCAD::instance(false);
        if (!f)
            return;
        QApplication::processEvents();
        visiblePendant = f->isVisible();
        pendant = f->grab().toImage();
    }
};

TEST(ImportWinToolGl, TheEditorWorksThroughTheDrawingsThenHides)
{
    resetSettings();
    settings().MYLangId = 1036;
    Ressource::Charger_Lexique();
    model::reset();
    modDrafting::reset();
    EditeurProfil::reset();
    DispatchFormats::lecteursParDefaut();
    {
        TALLEMO_FRM f;
        // After the window, which installs its own user interface.
        PhotoUi ui;
        f.show();
        QApplication::processEvents();
        ASSERT_TRUE(MenuImport::Entree_Disponible(31));
        const QString chemin = testenv::fixture("wintool/export.txt");
        ui.fileNames << chemin;
        MenuImport::Mnu_Import_Click(31);
        EXPECT_EQ(ui.fileRequests.last().title, Ressource::MyLoadResString(1502));
        EXPECT_EQ(ui.fileRequests.last().filter, Ressource::MyLoadResString(1104));

        EXPECT_EQ(model::library().NB_Tool, 4);
        EXPECT_EQ(model::library().NB_Comp, 5);
        EXPECT_EQ(model::library().Ident, chemin);
        EXPECT_TRUE(ui.visiblePendant);
        ASSERT_FALSE(ui.pendant.isNull());
        const QString pendant = dossierCaptures() + "wintool_import_pendant.png";
        QFile::remove(pendant);
        EXPECT_TRUE(ui.pendant.save(pendant));

        // Hidden, not closed: the window and its last drawing stay.
        frmDXFCAD* e = frmDXFCAD::instance(false);
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->isVisible());
        EXPECT_TRUE(EditeurProfil::valeurs().EditeurProfilCharge);
        const QString apres = dossierCaptures() + "wintool_import_apres.png";
        QFile::remove(apres);
        EXPECT_TRUE(e->grab().save(apres));

        // The detail tree names each element read.
        ArbreCles* arbre = f.TreeViewDetail;
        ASSERT_NE(arbre, nullptr);
        EXPECT_EQ(arbre->cles().size(), 9);
        QTreeWidgetItem* boule = arbre->noeud("TOOL@1");
        ASSERT_NE(boule, nullptr);
        EXPECT_EQ(boule->text(0), "kugel10.dxf");
        EXPECT_EQ(ArbreCles::image(boule), "FileFound");
        QTreeWidgetItem* mandrin = arbre->noeud("TOOL_COMP@2");
        ASSERT_NE(mandrin, nullptr);
        EXPECT_EQ(ArbreCles::image(mandrin), "File");
        delete e;
    }
    EditeurProfil::reset();
    modDrafting::reset();
    model::reset();
}

} // namespace
