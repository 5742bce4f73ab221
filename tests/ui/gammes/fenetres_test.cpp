// The gamme and cutting-data windows as windows: their shortcuts, the owner
// of their dialogs, a language switch while they are open, and the header
// boxes and filter lists at the opening size and at 900 x 600.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "core/ressource.h"
#include "core/settings.h"
#include "cutting/basematiere.h"
#include "gammes/gestgammes.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/cutting/formeditmatiere.h"
#include "ui/cutting/paramfraisage.h"
#include "ui/gammes/formgamme.h"
#include "ui/main/arbrecles.h"
#include "ui/main/interfaceqt.h"

#include "gammes_ui_env.h"

using namespace GestGammes;

namespace {

// Builds a two-phase gamme by hand, each phase holding one operation that carries the phase's
// number. The counters stand beside the lists and are set separately, so a phase or operation
// added here needs its counter raised too.
Gamme deuxPhases()
{
    Gamme g;
    g.Part = QStringLiteral("Bride");
    for (int p = 1; p <= 2; ++p) {
        Phase ph;
        ph.Id = qint16(p);
        ph.Name = QStringLiteral("F%1").arg(p);
        ph.Machine = QStringLiteral("M");
        OperationGamme op;
        op.Id = qint16(p);
        op.Name = QStringLiteral("op%1").arg(p);
        op.Strategy = QStringLiteral("EBAUCHE");
        ph.Operations.append(op);
        ph.NbOperation = 1;
        g.Phases.append(ph);
    }
    g.NbPhase = 2;
    return g;
}

// Switches the interface language as the Options window does for every open window.
void changerLangue(int langue)
{
    // The language id and the text table are replaced before any window is told, because a window
    // that rereads its captions on LanguageChange finds whatever the table holds at that moment.
    settings().MYLangId = langue;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(langue);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A new event is made for each window, so the accepted flag left by one handler is not
        // seen by the next. sendEvent returns after the handlers have run, and callers can check
        // captions at once.
        QEvent e(QEvent::LanguageChange);
        QCoreApplication::sendEvent(w, &e);
    }
}

// The gamme state, the library, the material base and the language are global, so TearDown puts
// them back whatever the test did. The scripted interface is a member: it exists before SetUp and
// outlives TearDown.
class Fenetres : public ::testing::Test {
protected:
    void SetUp() override { departGammesEnFrancais(); }
    void TearDown() override
    {
        etat().reset();
        model::reset();
        resetDataBaseMat();
        // A language switch leaves 1033 in both the table and the setting. Restoring just one of
        // them would give the next test French texts under an English id, or the reverse.
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        settings().MYLangId = 1036;
    }
    ScriptedUi ui;
};

} // namespace

TEST_F(Fenetres, ShortcutsAndViewerCaption)
{
    FormGamme f;
    EXPECT_EQ(f.actions.value(QStringLiteral("mnuFic(2)"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(f.actions.value(QStringLiteral("mnuFic(5)"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(f.actions.value(QStringLiteral("mnuFic(6)"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    // The document viewer's caption names no one.
    EXPECT_EQ(Ressource::Lire_Texte(5), QStringLiteral("Visionneuse de documents"));
}

TEST_F(Fenetres, DialogsBelongToTheWindowThatAsks)
{
    InterfaceQt interface(nullptr);
    FormGamme f;
    f.show();
    QApplication::setActiveWindow(&f);
    // Activation comes back from the window system as events, so it has to be processed before it
    // can be checked. Where the platform activates nothing the test skips, since the owner could
    // not be told.
    QApplication::processEvents();
    if (QApplication::activeWindow() != &f)
        GTEST_SKIP() << "this platform activates no window";
    EXPECT_EQ(interface.parentDesDialogues(), &f);
    f.hide();
    QApplication::processEvents();
    // Once hidden, the window must stop being the answer, or a dialog would be attached to
    // something the user cannot see.
    EXPECT_NE(interface.parentDesDialogues(), &f);
}

TEST_F(Fenetres, OpenWindowsFollowALanguageSwitch)
{
    GammeCourante() = deuxPhases();
    FormGamme f;
    f.show();
    f.AffichageImportGamme();
    // Row 0 is the title, row 1 phase 1, row 2 its operation, so phase 2 stands on row 3. The same
    // cell is read again after the switch.
    ASSERT_EQ(f.grille().texte(3, 0), QStringLiteral("Phase 2"));

    Cutter c;
    c.Ident = QStringLiteral("Fraise D10");
    c.Diameter = 10;
    c.EdgeNr = 4;
    // The index returned goes into the element together with the identifier, so the window opens
    // on the cutter just added.
    const int n = Librairie().addListedCutter(c);
    ParamFraisage* liste = ParamFraisage::instance();
    liste->Afficher(Module_Edition_Parametres::Element{1, n, c.Ident});
    // The list names its element.
    EXPECT_TRUE(liste->windowTitle().contains(QStringLiteral("Fraise D10"))) << liste->windowTitle().toStdString();
    EXPECT_TRUE(liste->lblRecNames->text().contains(QStringLiteral("Fraise D10")));

    FormEditMatiere* catalogue = FormEditMatiere::Ouvrir();

    changerLangue(1033);
    EXPECT_TRUE(f.windowTitle().startsWith(QStringLiteral("Tallemo Process Sheet"))) << f.windowTitle().toStdString();
    EXPECT_EQ(f.labels.value(QStringLiteral("LblPiece"))->text(), QStringLiteral("Part :"));
    EXPECT_EQ(f.actions.value(QStringLiteral("mnuFic(2)"))->text(), QStringLiteral("Open process sheet"));
    // The expected heading is read from the table, which by now holds the new language.
    EXPECT_EQ(f.GridGammeMain->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              Ressource::Lire_Texte(14110));
    // The phase rows keep being phase rows: their labels are in the new language.
    EXPECT_EQ(f.grille().texte(3, 0), Ressource::Lire_Texte(14200) + QStringLiteral(" 2"));
    EXPECT_EQ(f.TreeViewGammes->topLevelItem(0)->childCount(), 2);
    EXPECT_TRUE(liste->windowTitle().startsWith(QStringLiteral("Parameters"))) << liste->windowTitle().toStdString();
    EXPECT_EQ(catalogue->mnuQuitter->text(), QStringLiteral("Quit"));

    // The test deletes both windows itself, before TearDown empties the library and the material
    // base behind them.
    delete catalogue;
    delete liste;
}

TEST_F(Fenetres, HeaderAndFilterListsWholeAtOpeningSizeAnd900x600)
{
    GammeCourante() = deuxPhases();
    FormGamme f;
    // Taken before the window is shown or resized, so this is the size the constructor gives.
    const QSize ouverture = f.size();
    f.show();
    f.AffichageImportGamme();
    for (int langue : {1036, 1033})
    for (const QSize& taille : {ouverture, QSize(900, 600)}) {
        SCOPED_TRACE(testing::Message() << langue << " " << taille.width() << "x" << taille.height());
        // The language changes just when the outer loop moves on; the second size of a language
        // reuses the texts already loaded.
        if (langue != settings().MYLangId)
            changerLangue(langue);
        f.resize(taille);
        QApplication::processEvents();
        // A resize cannot go below the minimum size, so equality shows that the contents accept
        // 900 x 600 in both languages.
        EXPECT_EQ(f.size(), taille);
        // Every label of the header shows its whole text, inside its frame.
        for (QLabel* l : f.labels) {
            if (!f.FrameGammeProjet->isAncestorOf(l))
                continue;
            // A wrapped label may be narrower than its text as long as it is tall enough for the
            // lines that width produces, so height is checked instead of width.
            if (l->wordWrap()) {
                EXPECT_GE(l->height(), l->heightForWidth(l->width())) << l->objectName().toStdString();
                continue;
            }
            EXPECT_GE(l->width(), l->sizeHint().width()) << l->objectName().toStdString() << " "
                                                         << l->text().toStdString();
            // Being wide enough is not sufficient: a label of 80 pixels placed at x = 300 in a
            // frame of 350 would end at 380 and be cut.
            const QRect r(l->mapTo(f.FrameGammeProjet, QPoint(0, 0)), l->size());
            EXPECT_TRUE(f.FrameGammeProjet->rect().contains(r)) << l->objectName().toStdString();
        }
        // The header's boxes are not squeezed either.
        for (QLineEdit* e : {f.TxtPiece, f.TxtDim[0], f.TxtDim[2], f.TxtProf, f.TxtRay, f.TxtEtat, f.TxtBrut})
            EXPECT_GE(e->width(), e->minimumSizeHint().width()) << e->objectName().toStdString();
        // The whole date shows, year included.
        for (QLineEdit* d : {f.TxtDate, f.TxtModi}) {
            // The box must exceed the drawn text by 8 pixels, leaving room for its border: a date
            // 70 pixels wide needs at least 78.
            const int texte = d->fontMetrics().horizontalAdvance(d->text());
            EXPECT_GE(d->width(), texte + 8) << d->objectName().toStdString() << " " << d->text().toStdString();
        }
        // The six filter lists lie whole inside their frame, at their full height.
        for (QComboBox* cb : {f.CBGroupe, f.CBMode, f.CBOperation, f.CBTypeOutil, f.CBSerie, f.CBDiametre}) {
            const QRect r(cb->mapTo(f.FrameSelectionOP, QPoint(0, 0)), cb->size());
            EXPECT_TRUE(f.FrameSelectionOP->rect().contains(r)) << cb->objectName().toStdString();
            EXPECT_TRUE(cb->isVisible());
        }
    }
}
