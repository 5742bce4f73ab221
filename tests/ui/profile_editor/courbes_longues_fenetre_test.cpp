// A long spline in the editor window: "Détection Profil" gives the contour
// the headless session gives (the routine tltool runs), draws the picture
// once rather than after each of its steps, shows its progress in the
// window's status bar, and Esc pressed in the window stops it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>
#include <QWindow>

#include "../../profile_editor/spline_longue.h"
#include "core/editeurprofil.h"
#include "core/ressource.h"
#include "core/userinterface.h"
#include "profile_editor/moddrafting.h"
#include "profile_editor/sessionediteur.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/tallemo_frm.h"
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
        f->txtRot->setText("0");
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

// The program's own interface, the main window's: Esc is pressed on the
// editor's window, as the window system hands it a key, once the following
// of the curves shows in its status bar.
class EchapAuSysteme : public ui::UserInterface {
public:
    explicit EchapAuSysteme(frmDXFCAD* f) : p_(ui::current()), f_(f) { ui::install(this); }
    ~EchapAuSysteme() override { ui::install(&p_); }
    EchapAuSysteme(const EchapAuSysteme&) = delete;
    EchapAuSysteme& operator=(const EchapAuSysteme&) = delete;
    ui::Answer messageBox(const QString& t, ui::Buttons, ui::Icon, const QString&) override
    {
        boites << t;
        return ui::Answer::No;
    }
    bool inputBox(const QString& p, const QString& t, QString& v) override { return p_.inputBox(p, t, v); }
    QString openFileName(const ui::FileRequest& r) override { return p_.openFileName(r); }
    QStringList openFileNames(const ui::FileRequest& r) override { return p_.openFileNames(r); }
    QString saveFileName(const ui::FileRequest& r) override { return p_.saveFileName(r); }
    QString folderName(const QString& t, const QString& d) override { return p_.folderName(t, d); }
    void setStatus(int panel, const QString& text) override { p_.setStatus(panel, text); }
    void letEventsRun() override
    {
        if (!envoye && f_->statusBar()->currentMessage().startsWith(suivi)) {
            envoye = true;
            QCoreApplication::postEvent(f_->windowHandle(),
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        }
        p_.letEventsRun();
    }
    void setCaption(const QString& c) override { p_.setCaption(c); }
    QString caption() const override { return p_.caption(); }
    void requestTreeRebuild() override { p_.requestTreeRebuild(); }

    bool envoye = false;
    QStringList boites;
    const QString suivi = Ressource::Lire_Texte(22459).section(QLatin1Char(':'), 0, 0);

private:
    ui::UserInterface& p_;
    frmDXFCAD* f_;
};

// With the main window up, its interface lets events run while the window
// works: the Esc key pressed in the editor, which reaches its system window
// first, stops the detection there too.
TEST_F(CourbesLonguesFenetre, EscThroughTheProgramsInterfaceStopsTheFollowing)
{
    auto principale = std::make_unique<TALLEMO_FRM>();
    principale->show();
    QApplication::processEvents();
    Ouvrir();
    {
        EchapAuSysteme echap(f);
        f->CmdFull->click();
        QApplication::processEvents();
        EXPECT_TRUE(echap.envoye);
        EXPECT_TRUE(echap.boites.isEmpty()) << echap.boites.join(" | ").toStdString();
    }
    EXPECT_EQ(editor().ContourReady, 0);
    EXPECT_EQ(f->session.RaisonEchec, Ressource::Lire_Texte(21421));
    ASSERT_FALSE(Drawings().empty());
    EXPECT_EQ(Drawings()[0].Splines.size(), 1u);
    delete f;
    f = nullptr;
    principale.reset();
}

} // namespace
