// A drawing named on the command line, all the way into the library: the
// editor opens on it, "Détection Profil" finds the profile, and closing the
// editor hands the profile over as a new holder with its detail-tree node.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QToolButton>

#include "core/editeurprofil.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "model/library.h"
#include "profile_editor/moddrafting.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/arbrecles.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/tallemo_frm.h"
#include "ui/profile_editor/frmdxfcad.h"

namespace {

TEST(EditeurVersBibliotheque, ADrawingFromTheCommandLineBecomesAHolder)
{
    resetSettings();
    settings().MYLangId = 1036;
    Ressource::Charger_Lexique();
    model::reset();
    modDrafting::reset();
    EditeurProfil::reset();
    auto fenetre = std::make_unique<TALLEMO_FRM>();
    fenetre->show();
    QApplication::processEvents();
    ScriptedUi ui;
    const int avant = Librairie().NB_Comp;

    const QString dessin = testenv::fixture(QStringLiteral("dxf/holder.dxf"));
    DispatchFormats::Ouvrir_Fichier(dessin);
    frmDXFCAD* e = frmDXFCAD::instance(false);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->isVisible());
    ASSERT_FALSE(modDrafting::Drawings().empty());
    EXPECT_FALSE(modDrafting::Drawings()[0].Lines.empty() && modDrafting::Drawings()[0].PolyLines.empty());

    e->CmdFull->click();
    QApplication::processEvents();
    ASSERT_GT(modDrafting::editor().Contour.count(), 2);
    e->Redraw(e->session.LayerFilter);
    EXPECT_TRUE(e->grab().save(QDir(QStringLiteral(TALLEMO_BINARY_DIR)).filePath("profile_editor_detection.png")));

    e->close();
    QApplication::processEvents();
    EXPECT_EQ(frmDXFCAD::instance(false), nullptr);
    EXPECT_TRUE(ui.boxes.isEmpty());
    ASSERT_EQ(Librairie().NB_Comp, avant + 1);
    const Holder& h = Librairie().Holders[avant + 1];
    EXPECT_EQ(h.Ident, "holder");
    EXPECT_GT(h.NbProfil, 2);
    EXPECT_TRUE(fenetre->TreeViewDetail->contient(QStringLiteral("TOOL_COMP@%1").arg(avant + 1)));
    EXPECT_TRUE(ui.captionText.endsWith(" *"));

    fenetre.reset();
    model::reset();
    modDrafting::reset();
    EditeurProfil::reset();
}

} // namespace
