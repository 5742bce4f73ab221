// A long spline in the editor window: "Détection Profil" gives the contour
// the headless session gives (the routine tltool runs), draws the picture
// once rather than after each of its steps, shows its progress in the
// window's status bar, and Esc pressed in the window stops it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>

#include "../../profile_editor/spline_longue.h"
#include "core/editeurprofil.h"
#include "core/ressource.h"
#include "core/userinterface.h"
#include "profile_editor/moddrafting.h"
#include "profile_editor/sessionediteur.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/profile_editor/frmdxfcad.h"

using namespace modDrafting;

namespace {

// Records what the window's status bar shows each time events run, and
// presses Esc in the window once the following of the curves is under way.
class Progression : public ScriptedUi {
public:
    void letEventsRun() override
    {
        ScriptedUi::letEventsRun();
        if (!fenetre)
            return;
        const QString m = fenetre->statusBar()->currentMessage();
        if (!m.isEmpty() && (montre.isEmpty() || montre.last() != m))
            montre << m;
        if (echap && !echapEnvoye && m.startsWith(suivi)) {
            echapEnvoye = true;
            QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(fenetre->picDraw, &e);
        }
    }
    frmDXFCAD* fenetre = nullptr;
    bool echap = false, echapEnvoye = false;
    QStringList montre;
    const QString suivi = Ressource::Lire_Texte(22459).section(QLatin1Char(':'), 0, 0);
};

class CourbesLonguesFenetre : public ::testing::Test {
protected:
    void SetUp() override
    {
        modDrafting::reset();
        EditeurProfil::reset();
        ui::clearAbort();
        dessin = testenv::freshDir("courbes-longues-fenetre") + "/spline_30000.dxf";
        ASSERT_TRUE(testenv::writeAll(dessin, SplineLongue(30000)));
    }
    void TearDown() override
    {
        delete f;
        modDrafting::reset();
        EditeurProfil::reset();
        ui::clearAbort();
    }
    frmDXFCAD* Ouvrir()
    {
        f = new frmDXFCAD;
        f->resize(1100, 760);
        f->show();
        QApplication::processEvents();
        f->Charger_dxf(dessin);
        f->OptionType[4]->click();
        return f;
    }
    frmDXFCAD* f = nullptr;
    QString dessin;
};

TEST_F(CourbesLonguesFenetre, DetectionAsHeadlessDrawnOnceWithItsProgress)
{
    // The contour of the headless session, as tltool profile-from-dxf runs it.
    std::vector<ContourPoint> attendu;
    {
        SessionEditeur s;
        s.Charger_dxf(dessin);
        s.OptionType = 4;
        s.CmdFull_Click();
        ASSERT_EQ(editor().ContourReady, -1) << s.RaisonEchec.toStdString();
        attendu.assign(editor().Contour.begin(), editor().Contour.end());
    }
    modDrafting::reset();

    Progression ui;
    Ouvrir();
    ui.fenetre = f;
    int dessins = 0;
    const auto redessiner = f->session.rappels.Redessiner;
    f->session.rappels.Redessiner = [&](const QString& filtre) {
        ++dessins;
        redessiner(filtre);
    };
    f->CmdFull->click();
    QApplication::processEvents();
    ASSERT_EQ(editor().ContourReady, -1) << f->session.RaisonEchec.toStdString();
    ASSERT_EQ(editor().Contour.count(), int(attendu.size()));
    for (int i = 0; i < int(attendu.size()); ++i) {
        const ContourPoint& p = editor().Contour[i + 1];
        EXPECT_EQ(p.Kind, attendu[size_t(i)].Kind);
        // The sweeps start from the view, which the window's size places
        // a little otherwise.
        EXPECT_NEAR(p.X, attendu[size_t(i)].X, 1e-3);
        EXPECT_NEAR(p.Y, attendu[size_t(i)].Y, 1e-3);
    }
    EXPECT_EQ(dessins, 1);
    // The steps and the following were shown in the window; the bar shows
    // the detection's report again once it is done.
    const QString etape = Ressource::Lire_Texte(21980).section(QLatin1Char(':'), 0, 0);
    EXPECT_TRUE(std::any_of(ui.montre.begin(), ui.montre.end(), [&](const QString& m) { return m.startsWith(etape); }))
        << ui.montre.join(" | ").toStdString();
    EXPECT_TRUE(std::any_of(ui.montre.begin(), ui.montre.end(), [&](const QString& m) { return m.startsWith(ui.suivi); }))
        << ui.montre.join(" | ").toStdString();
    EXPECT_TRUE(f->statusBar()->currentMessage().isEmpty());
}

TEST_F(CourbesLonguesFenetre, EscInTheWindowStopsTheFollowing)
{
    Progression ui;
    ui.echap = true;
    Ouvrir();
    ui.fenetre = f;
    f->CmdFull->click();
    QApplication::processEvents();
    EXPECT_TRUE(ui.echapEnvoye);
    EXPECT_EQ(editor().ContourReady, 0);
    EXPECT_EQ(f->session.RaisonEchec, Ressource::Lire_Texte(21421));
    ASSERT_FALSE(Drawings().empty());
    EXPECT_EQ(Drawings()[0].Splines.size(), 1u);
}

} // namespace
