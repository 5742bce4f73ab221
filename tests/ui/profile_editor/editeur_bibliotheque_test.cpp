// A drawing named on the command line, all the way into the library: the
// editor opens on it, "Détection Profil" finds the profile, and closing the
// editor hands the profile over as a new holder with its detail-tree node.

#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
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

// The main window, the library emptied, the editor opened on a drawing as
// the command line opens it.
class DessinVersBibliotheque : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::Charger_Lexique();
        model::reset();
        modDrafting::reset();
        EditeurProfil::reset();
        fenetre = std::make_unique<TALLEMO_FRM>();
        fenetre->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (frmDXFCAD* e = frmDXFCAD::instance(false))
            e->close();
        fenetre.reset();
        model::reset();
        modDrafting::reset();
        EditeurProfil::reset();
    }
    frmDXFCAD* ouvrir(const QString& fixture)
    {
        DispatchFormats::Ouvrir_Fichier(testenv::fixture(fixture));
        frmDXFCAD* e = frmDXFCAD::instance(false);
        EXPECT_NE(e, nullptr);
        if (e) {
            EXPECT_TRUE(e->isVisible());
        }
        return e;
    }
    void detecter(frmDXFCAD* e)
    {
        e->CmdFull->click();
        QApplication::processEvents();
    }
    // Closes the editor, answering Oui to any question.
    void fermer(frmDXFCAD* e)
    {
        ui.answers = {ui::Answer::Yes, ui::Answer::Yes};
        e->close();
        QApplication::processEvents();
        EXPECT_EQ(frmDXFCAD::instance(false), nullptr);
    }
    std::unique_ptr<TALLEMO_FRM> fenetre;
    ScriptedUi ui;
};

// A ball-end mill drawn whole and lying, as tool drawings are (the editor
// turns it upright by its default 90 degrees), its axis on a layer of its
// own, becomes a cutter of its drawn dimensions: the axis line is no part of
// its contour.
TEST_F(DessinVersBibliotheque, ABallEndMillKeepsItsDimensions)
{
    const int avant = Librairie().NB_Tool;
    frmDXFCAD* e = ouvrir(QStringLiteral("dxf/ball_end_mill.dxf"));
    ASSERT_NE(e, nullptr);
    e->OptionType[3]->click(); // "Outil Boule"
    detecter(e);
    const auto& contour = modDrafting::editor().Contour;
    ASSERT_GT(contour.count(), 2);
    // From the tip on the axis, never along it.
    EXPECT_NEAR(contour[1].X, 0, 1e-3);
    EXPECT_NEAR(contour[1].Y, 0, 1e-3);
    for (int i = 2; i < contour.count(); ++i)
        if (contour[i].Kind == "C") {
            EXPECT_GT(contour[i].X, 0.01f) << i;
        }
    fermer(e);

    ASSERT_EQ(Librairie().NB_Tool, avant + 1);
    const Cutter& c = Librairie().Cutters[avant + 1];
    EXPECT_EQ(c.Ident, "ball_end_mill");
    EXPECT_NEAR(c.Diameter, 10, 1e-3);
    EXPECT_NEAR(c.CornerRad, 5, 1e-3);
    EXPECT_NEAR(c.ShankDiam, 12, 1e-3);
    EXPECT_NEAR(c.CutEdgeLen, 25, 1e-3);
    EXPECT_NEAR(c.TotalLen, 75, 1e-3);
    EXPECT_NEAR(c.Length, 75, 1e-3);
    // The body goes on from the top of the cutting part up to the top.
    ASSERT_GT(c.NbProfil, 2);
    EXPECT_NEAR(c.Profil[1].Y, 0, 1e-3);
    EXPECT_NEAR(c.Profil[2].X, 5, 1e-3);
    EXPECT_NEAR(c.Profil[c.NbProfil].X, 0, 1e-3);
    EXPECT_NEAR(c.Profil[c.NbProfil].Y + c.CutEdgeLen, c.TotalLen, 1e-3);
    EXPECT_TRUE(fenetre->TreeViewDetail->contient(QStringLiteral("TOOL@%1").arg(avant + 1)));
}

// The same for a holder: its couplings and lengths from its contour.
TEST_F(DessinVersBibliotheque, AHolderWithItsAxisOnALayerOfItsOwn)
{
    const int avant = Librairie().NB_Comp;
    frmDXFCAD* e = ouvrir(QStringLiteral("dxf/holder_axis_layer.dxf"));
    ASSERT_NE(e, nullptr);
    e->OptionType[0]->click(); // "Mandrin"
    detecter(e);
    fermer(e);

    ASSERT_EQ(Librairie().NB_Comp, avant + 1);
    const Holder& h = Librairie().Holders[avant + 1];
    EXPECT_EQ(h.Ident, "holder_axis_layer");
    EXPECT_NEAR(h.TotalLen, 95, 1e-3);
    EXPECT_NEAR(h.Length, 95, 1e-3);
    EXPECT_NEAR(h.CpDn.Diam, 24, 1e-3);
    EXPECT_NEAR(h.CpUp.Diam, 18, 1e-3);
    QStringList points;
    for (int i = 1; i <= h.NbProfil; ++i)
        points << QStringLiteral("%1,%2").arg(std::round(h.Profil[i].X * 1000) / 1000).arg(std::round(h.Profil[i].Y * 1000) / 1000);
    EXPECT_EQ(points.join(' ').toStdString(), "0,0 12,0 12,40 20,50 20,70 9,75 9,95 0,95");
}

// A second detection on the same drawing still hands the holder over on
// closing, or says why it cannot.
TEST_F(DessinVersBibliotheque, ASecondDetectionStillHandsTheHolderOver)
{
    for (const char* dessin : {"dxf/holder.dxf", "dxf/holder_axis_layer.dxf"}) {
        SCOPED_TRACE(dessin);
        const int avant = Librairie().NB_Comp;
        frmDXFCAD* e = ouvrir(QString::fromLatin1(dessin));
        ASSERT_NE(e, nullptr);
        detecter(e);
        const int points = modDrafting::editor().Contour.count();
        ASSERT_GT(points, 2);
        detecter(e);
        EXPECT_EQ(modDrafting::editor().Contour.count(), points);
        EXPECT_EQ(modDrafting::editor().ContourReady, -1);
        fermer(e);
        ASSERT_EQ(Librairie().NB_Comp, avant + 1);
        EXPECT_GT(Librairie().Holders[avant + 1].NbProfil, 2);
    }
}

} // namespace
