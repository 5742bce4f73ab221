// The gamme window's operation choice and its commands: filter combos, choice
// grid clicks, the pop-up menu by node, keys, the machine box and the clipboard.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QTableWidget>

#include "gammes/choixoperation.h"
#include "gammes/gestgammes.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/gammes/formgamme.h"
#include "ui/main/arbrecles.h"

#include "gammes_ui_env.h"

using namespace GestGammes;
using namespace Module_Affichage_Gamme;

namespace {

// Sends the press and the release straight to the widget, whether or not it has the focus. Both
// are handled before the function returns, so the effect can be checked on the next line.
void touche(QWidget* w, int key)
{
    QKeyEvent appui(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &appui);
    QKeyEvent relache(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &relache);
}

// Adds a cutter and an assembly that uses it, with one set of cutting parameters. The result of
// append serves both as the new count and as the index of the entry, which fits a numbering from
// 1: the first assembly added is the one selected as 1.
void assemblage(const QString& nom, float diametre, const QString& groupe, int mode, const QString& operation)
{
    ToolListe& lib = Librairie();
    Cutter c;
    c.Ident = nom + QStringLiteral("_F");
    c.NumType = 1;
    c.Diameter = diametre;
    c.Series = 2;
    lib.NB_Tool = lib.Cutters.append(c);
    Tool a;
    a.Ident = nom;
    a.NumType = 1;
    // The cutter must be appended first, since the assembly refers to it by the index just
    // obtained.
    a.CutterIndex = lib.NB_Tool;
    CutParam p;
    p.WorkMat = QStringLiteral("Acier");
    p.WorkGroup = groupe;
    p.TypeOfUse = mode;
    p.TypeOfApplication = operation;
    p.Vc = 200;
    a.Param.append(p);
    a.NbCutPara = 1;
    lib.NB_Assm = lib.Tools.append(a);
}

// Three assemblies make the smallest useful cascade. FB10 and FB10F share group, operation and
// diameter and differ by mode; FT8 has another group and diameter. Changing these values changes
// the row counts the tests expect.
class FenetreChoix : public ::testing::Test {
protected:
    void SetUp() override
    {
        departGammesEnFrancais();
        selection().reset();
        settings().Fichier_Ini_ExportGamme = testenv::freshDir(QStringLiteral("choix")) + QStringLiteral("/vide.ini");
        assemblage(QStringLiteral("FB10"), 10, QStringLiteral("HSM"), 0, QStringLiteral("Surfacage"));
        assemblage(QStringLiteral("FB10F"), 10, QStringLiteral("HSM"), 1, QStringLiteral("Surfacage"));
        assemblage(QStringLiteral("FT8"), 8, QStringLiteral("5AXES"), 0, QStringLiteral("Surfacage"));
        f = new FormGamme;
        // The header starts unlocked so that a test can type the part name; adding an operation
        // locks it again.
        f->Deverrouiller_Entete();
    }
    void TearDown() override
    {
        // The window goes first, while the state, the selection and the library it works on are
        // still filled.
        delete f;
        etat().reset();
        selection().reset();
        model::reset();
    }
    // The material chosen in its combo, then a group and a mode in theirs.
    void choisir(const QString& groupe, const QString& mode)
    {
        f->CBMat->setEditText(QStringLiteral("Acier"));
        // Qt emits activated for a choice made by the user, not for a text or index set from code,
        // so the signal is emitted by hand after the box has its value.
        Q_EMIT f->CBMat->activated(0);
        for (auto [cb, texte] : {std::pair{f->CBGroupe, groupe}, std::pair{f->CBMode, mode}}) {
            // The entry is looked up inside the loop because the mode list depends on the group
            // activated in the round before. A failed assertion leaves this helper but not the
            // calling test.
            const int i = cb->findText(texte);
            ASSERT_GE(i, 0) << texte.toStdString();
            cb->setCurrentIndex(i);
            Q_EMIT cb->activated(i);
        }
    }
    QStringList colonne0() const
    {
        QStringList l;
        // Skips the title row and the spare row at the bottom. An empty gamme has 2 rows and gives
        // an empty list; one phase with one operation has 4 rows and gives rows 1 and 2.
        for (int r = 1; r < f->grille().rowCount() - 1; ++r)
            l << f->grille().texte(r, ColId);
        return l;
    }

    ScriptedUi ui;
    FormGamme* f = nullptr;
};

} // namespace

TEST_F(FenetreChoix, CombosFollowTheCascadeAndTheChoiceGridListsTheSets)
{
    choisir(QStringLiteral("HSM"), QStringLiteral("Ebauche"));
    // The lists keep the alternatives to the value chosen: HSM and 5AXES for the group, though HSM
    // occurs twice in the library, and modes 0 and 1 within HSM.
    EXPECT_EQ(f->CBGroupe->count(), 2);
    EXPECT_EQ(f->CBMode->count(), 2);
    // Operation and diameter were not chosen by the test. They fill themselves, which leaves FB10
    // alone: FB10F has the other mode and FT8 the other group.
    EXPECT_EQ(f->CBOperation->currentText(), QStringLiteral("Surfacage"));
    EXPECT_EQ(f->CBDiametre->currentText(), QStringLiteral("10"));
    ASSERT_EQ(f->GridChoix->rowCount(), 1);
    EXPECT_EQ(f->GridChoix->item(0, 1)->text(), QStringLiteral("FB10"));
    EXPECT_EQ(f->GridChoix->horizontalHeaderItem(0)->text(), QStringLiteral("N°"));
    EXPECT_EQ(f->GridChoix->columnCount(), 19);
    EXPECT_EQ(f->GridChoix->toolTip(), QStringLiteral("Double-cliquez sur une opération trouvée pour l'ajouter à la gamme"));
    // A new group empties the later filters and starts again from the mode.
    const int i = f->CBGroupe->findText(QStringLiteral("5AXES"));
    f->CBGroupe->setCurrentIndex(i);
    Q_EMIT f->CBGroupe->activated(i);
    EXPECT_EQ(f->CBMode->currentText(), QStringLiteral("Ebauche"));
    ASSERT_EQ(f->GridChoix->rowCount(), 1);
    // FT8 is the sole set in 5AXES, so choosing the group is enough to reach it through the
    // refilled mode, operation and diameter.
    EXPECT_EQ(f->GridChoix->item(0, 1)->text(), QStringLiteral("FT8"));
}

TEST_F(FenetreChoix, DoubleClickAsksForThePartThenAddsTheOperation)
{
    choisir(QStringLiteral("HSM"), QStringLiteral("Ebauche"));
    f->show();
    QApplication::processEvents();
    // Without a part name: the message, the focus on the part, nothing added.
    f->GridChoix_DblClick(1);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Vous devez renseigner la référence pièce avant de pouvoir ajouter une opération !"));
    EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Données incomplètes"));
    // Two rows are the title and the spare row, so the refused operation left nothing behind.
    EXPECT_EQ(f->grille().rowCount(), 2);
    EXPECT_EQ(Librairie().Sel_Assm, 1); // the assembly is shown all the same
    // focusWidget gives the child that holds the focus within this window, so the check does not
    // depend on the platform making the window active.
    EXPECT_EQ(f->focusWidget(), f->TxtPiece);

    f->TxtPiece->setText(QStringLiteral("Moule 7"));
    ui.answers = {ui::Answer::Yes};
    f->GridChoix_DblClick(1);
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[1].text, QStringLiteral("Voulez vous ajouter cette opération à la gamme ?"));
    EXPECT_EQ(ui.boxes[1].title, QStringLiteral("Surfacage"));
    // Adding to an empty gamme also creates its first phase, hence two rows for one operation.
    EXPECT_EQ(colonne0(), (QStringList{"Phase 1", "1"}));
    // The name joins the operation's number, its type and the tool diameter: 1, Surfacage and D10.
    EXPECT_EQ(f->grille().texte(2, 1), QStringLiteral("1_Surfacage_D10"));
    EXPECT_FALSE(f->TxtPiece->isEnabled()); // the header is locked
    EXPECT_TRUE(f->windowTitle().endsWith(QLatin1String(" *")));
    EXPECT_TRUE(f->TreeViewGammes->noeud(QStringLiteral("Phase 1")));
    EXPECT_TRUE(f->TreeViewGammes->noeud(QString::fromUtf8("Opération 1 FB10")));
    // No: nothing more.
    ui.answers = {ui::Answer::No};
    f->GridChoix_DblClick(1);
    EXPECT_EQ(colonne0(), (QStringList{"Phase 1", "1"}));
}

TEST_F(FenetreChoix, GammeGridClickShowsTheAlternativesOfEveryMode)
{
    choisir(QStringLiteral("HSM"), QStringLiteral("Ebauche"));
    f->TxtPiece->setText(QStringLiteral("Moule 7"));
    ui.answers = {ui::Answer::Yes};
    f->GridChoix_DblClick(1);
    ASSERT_EQ(colonne0(), (QStringList{"Phase 1", "1"}));
    // Cleared so that the 1 found below can come from the click on the grid and not from the
    // earlier double-click.
    Librairie().Sel_Assm = 0;
    f->GridGammeMain_Click(2, 5);
    EXPECT_EQ(f->CBOperation->currentText(), QStringLiteral("Surfacage"));
    EXPECT_EQ(f->CBDiametre->currentText(), QStringLiteral("10"));
    // The mode is not used as a filter here, so FB10 and FB10F both appear; FT8 stays out by its
    // diameter of 8.
    ASSERT_EQ(f->GridChoix->rowCount(), 2); // roughing and finishing sets
    EXPECT_EQ(f->GridChoix->item(1, 1)->text(), QStringLiteral("FB10F"));
    EXPECT_EQ(Librairie().Sel_Assm, 1);
    // A phase row has no tool: nothing happens.
    f->GridGammeMain_Click(1, 0);
    EXPECT_EQ(f->GridChoix->rowCount(), 2);
}

TEST_F(FenetreChoix, MenuEntriesByNodeImage)
{
    // Gives the named entries a menu would show, in menu order. Entries without an object name are
    // left out, and the visible flag can be read without opening the menu.
    auto visibles = [&] {
        QStringList v;
        for (QAction* a : f->MnuGamme->actions())
            if (a->isVisible() && !a->objectName().isEmpty())
                v << a->objectName();
        return v;
    };
    // The argument is the image number of a tree node, and the result tells whether there is a
    // menu for it. The calls follow each other on one window, so each list also shows that the
    // entries of the kind before were hidden again.
    EXPECT_TRUE(f->Preparer_Menu(2));
    EXPECT_EQ(visibles(), (QStringList{"MnuGam(0)", "MnuGam(1)", "MnuGam(4)", "MnuGam(7)"}));
    EXPECT_TRUE(f->actions.value(QStringLiteral("MnuGam(4)"))->isEnabled());
    EXPECT_TRUE(f->actions.value(QStringLiteral("MnuGam(1)"))->isEnabled());
    EXPECT_TRUE(f->Preparer_Menu(4));
    EXPECT_EQ(visibles(), (QStringList{"MnuCopierOperation", "MnuGam(2)", "MnuGam(3)", "MnuGam(5)"}));
    // Giving the copied operation a name fills the clipboard, and from here the paste entry is
    // expected among the visible ones.
    OperationCopiee().Name = QStringLiteral("op");
    EXPECT_TRUE(f->Preparer_Menu(3));
    EXPECT_EQ(visibles(),
              (QStringList{"MnuCopierOperation", "MnuCollerOperation", "MnuGam(2)", "MnuGam(3)", "MnuGam(5)"}));
    EXPECT_TRUE(f->Preparer_Menu(6));
    EXPECT_EQ(visibles(), (QStringList{"MnuGam(9)", "MnuGam(10)", "MnuGam(11)"}));
    EXPECT_TRUE(f->Preparer_Menu(8));
    EXPECT_EQ(visibles(), (QStringList{"MnuGam(6)", "MnuGam(8)"}));
    for (int image : {1, 7, 9})
        EXPECT_FALSE(f->Preparer_Menu(image));
}

TEST_F(FenetreChoix, KeysMachineBoxAndClipboard)
{
    Gamme g;
    g.Part = QStringLiteral("Moule 7");
    for (int p = 1; p <= 2; ++p) {
        Phase ph;
        ph.Id = qint16(p);
        ph.Name = QStringLiteral("F%1").arg(p);
        ph.Machine = QStringLiteral("M%1").arg(p);
        for (int o = 1; o <= 2; ++o) {
            OperationGamme op;
            // Numbers run on across the phases: 2 * (2 - 1) + 1 makes the first operation of phase
            // 2 number 3.
            op.Id = qint16(2 * (p - 1) + o);
            op.Name = QStringLiteral("op%1").arg(op.Id);
            op.Strategy = QStringLiteral("Surfacage");
            ph.Operations.append(op);
        }
        ph.NbOperation = 2;
        g.Phases.append(ph);
    }
    g.NbPhase = 2;
    GammeCourante() = g;
    f->AffichageImportGamme();
    f->show();
    QApplication::processEvents();

    // Insert on a phase node of the tree: the marker above the phase.
    f->TreeViewGammes->setCurrentItem(f->TreeViewGammes->noeud(QStringLiteral("Phase 2")));
    touche(f->TreeViewGammes, Qt::Key_Insert);
    EXPECT_EQ(colonne0(), (QStringList{"Phase 1", "1", "2", "PH", "Phase 2", "3", "4"}));
    // The grid has 9 rows: the title, the 7 listed above and the spare one. The model does not
    // count the title, so model row 2 is grid row 3.
    EXPECT_EQ(f->GridGammeMain->model()->rowCount(), 8);
    touche(f->TreeViewGammes, Qt::Key_Insert);
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Attention phase déjà en mode insertion"));

    // Delete on an operation row of the grid: that operation goes, no question.
    etat().InsertionEnCours = 0;
    // With the pending insertion cleared, the grid is drawn again from the current gamme and the
    // marker row disappears.
    f->Titres_Colonne_Main();
    f->AffichageImportGamme();
    const int boites = ui.boxes.size();
    f->GridGammeMain->setCurrentIndex(f->GridGammeMain->model()->index(2, 0)); // grid row 3, operation 2
    touche(f->GridGammeMain, Qt::Key_Delete);
    EXPECT_EQ(ui.boxes.size(), boites);
    // The operations after the deleted one move up: 3 and 4 become 2 and 3. That is why the tree
    // no longer has a node for number 4.
    EXPECT_EQ(colonne0(), (QStringList{"Phase 1", "1", "Phase 2", "2", "3"}));
    EXPECT_FALSE(f->TreeViewGammes->noeud(QString::fromUtf8("Opération 4")));

    // The machine box over the tree: Enter writes the phase row.
    f->TreeViewGammes->setCurrentItem(f->TreeViewGammes->noeud(QStringLiteral("Phase 2")));
    f->MnuGam_Click(7);
    ASSERT_TRUE(f->TxtMachine->isVisible());
    EXPECT_EQ(f->TxtMachine->text(), QStringLiteral("M2"));
    f->TxtMachine->setText(QStringLiteral("DMU"));
    touche(f->TxtMachine, Qt::Key_Return);
    EXPECT_FALSE(f->TxtMachine->isVisible());
    // Phase 1 has one operation left, so phase 2 now starts on row 3. The row shows the phase name
    // and the machine together.
    EXPECT_EQ(f->grille().texte(3, 1), QStringLiteral("F2 : DMU"));
    EXPECT_EQ(f->TreeViewGammes->noeud(QStringLiteral("Phase 2"))->text(0), QStringLiteral("Phase 2 (F2 : DMU)"));
    // Esc leaves the phase as it was.
    f->TreeViewGammes->setCurrentItem(f->TreeViewGammes->noeud(QStringLiteral("Phase 2")));
    f->MnuGam_Click(7);
    f->TxtMachine->setText(QStringLiteral("perdu"));
    touche(f->TxtMachine, Qt::Key_Escape);
    EXPECT_FALSE(f->TxtMachine->isVisible());
    EXPECT_EQ(f->grille().texte(3, 1), QStringLiteral("F2 : DMU"));

    // Copy operation 3, paste on phase 1: first in phase 1, the entry hidden after.
    f->TreeViewGammes->setCurrentItem(f->TreeViewGammes->noeud(QString::fromUtf8("Opération 3")));
    f->MnuCopierOperation_Click();
    EXPECT_TRUE(f->actions.value(QStringLiteral("MnuCollerOperation"))->isVisible());
    f->TreeViewGammes->setCurrentItem(f->TreeViewGammes->noeud(QStringLiteral("Phase 1")));
    f->MnuCollerOperation_Click();
    EXPECT_FALSE(f->actions.value(QStringLiteral("MnuCollerOperation"))->isVisible());
    // Number 3 was named op4 before the deletion. Its copy becomes operation 1 of phase 1, op1
    // moves to 2, and phase 2 is renumbered 3 and 4.
    EXPECT_EQ(colonne0(), (QStringList{"Phase 1", "1", "2", "Phase 2", "3", "4"}));
    EXPECT_EQ(f->grille().texte(2, 1), QStringLiteral("op4"));
    EXPECT_EQ(f->grille().texte(4, 1), QStringLiteral("F2 : DMU")); // the machine change kept
}

TEST_F(FenetreChoix, SplitterBarMovesOnlyInsideItsLimits)
{
    // The width is fixed because the limits below are counted from both edges: with 1200 pixels
    // the right one lies at 1000, and a drag to 1100 is refused.
    f->resize(1200, 900);
    f->show();
    QApplication::processEvents();
    QSplitterHandle* barre = f->resize_shape_H->handle(1);
    ASSERT_TRUE(barre);
    auto souris = [&](QEvent::Type type, int xFenetre, Qt::MouseButtons boutons) {
        // Positions are given in window coordinates and converted for each event, since the bar
        // itself moves during the drag and its local coordinates move with it.
        const QPoint local = barre->mapFrom(f, QPoint(xFenetre, barre->mapTo(f, QPoint(0, 5)).y()));
        QMouseEvent e(type, QPointF(local), QPointF(barre->mapToGlobal(local)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, boutons, Qt::NoModifier);
        QApplication::sendEvent(barre, &e);
    };
    // The bar's position and the tree's width are read after the events are processed, when the
    // layout has settled.
    const int depart = barre->mapTo(f, QPoint(0, 0)).x();
    const int largeurArbre = f->TreeViewGammes->width();
    souris(QEvent::MouseButtonPress, depart, Qt::LeftButton);
    // Left of 1000 twips (67 pixels): nothing moves.
    souris(QEvent::MouseMove, 30, Qt::LeftButton);
    EXPECT_EQ(f->TreeViewGammes->width(), largeurArbre);
    // Within 3000 twips (200 pixels) of the right edge: nothing moves.
    souris(QEvent::MouseMove, 1100, Qt::LeftButton);
    EXPECT_EQ(f->TreeViewGammes->width(), largeurArbre);
    // Inside the limits the bar follows.
    souris(QEvent::MouseMove, depart + 100, Qt::LeftButton);
    // The bar is dragged by 100 pixels and more than 50 are required, so the check does not hang
    // on the exact pixel where it stops.
    EXPECT_GT(f->TreeViewGammes->width(), largeurArbre + 50);
    souris(QEvent::MouseButtonRelease, depart + 100, Qt::NoButton);
}
