// The gamme editor window with a gamme built in code.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QAbstractItemView>

#include "core/inifile.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "gammes/gestgammes.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/arbrecles.h"
#include "ui/gammes/formgamme.h"
#include "ui/main/tallemo_frm.h"

#include "gammes_ui_env.h"

#include <QAction>

using namespace GestGammes;

namespace {

// A key pressed and released on a widget, as the keyboard sends it.
void touche(QWidget* w, int key)
{
    // sendEvent delivers at once and does not take ownership, so the events can live on the stack
    // and their effect can be checked as soon as the helper returns.
    QKeyEvent appui(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &appui);
    QKeyEvent relache(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &relache);
}

// Builds an operation whose texts follow its number: operation(2) is named op2 and uses tool T2.
// Group and material stay empty unless given, and fields not set here keep their defaults.
OperationGamme operation(int id, const QString& groupe = QString(), const QString& matiere = QString())
{
    OperationGamme op;
    op.Id = qint16(id);
    op.Name = QStringLiteral("op%1").arg(id);
    op.Strategy = QStringLiteral("EBAUCHE");
    op.CamFunction = QStringLiteral("Ebauche Offset");
    op.Tool = QStringLiteral("T%1").arg(id);
    op.Tol = 0.05f;
    op.N = 5000;
    op.GroupeOp = groupe;
    op.MatiereOp = matiere;
    op.Status = 1;
    return op;
}

// Phases of the given sizes on machine M, operations numbered 1..N.
Gamme gamme(std::initializer_list<int> tailles)
{
    Gamme g;
    g.Part = QStringLiteral("Moule 7");
    // The counter runs on from phase to phase: gamme({2, 1}) puts operations 1 and 2 in F1 and
    // operation 3 in F2.
    int id = 0;
    for (int n : tailles) {
        Phase ph;
        // NbPhase still holds the number of phases already added, so adding 1 gives this phase's
        // number; it is brought up to date at the end of the turn.
        ph.Id = qint16(g.NbPhase + 1);
        ph.Name = QStringLiteral("F%1").arg(ph.Id);
        ph.Machine = QStringLiteral("M");
        for (int i = 0; i < n; ++i)
            ph.Operations.append(operation(++id));
        // The count must match the list just filled, as it is stored separately.
        ph.NbOperation = qint16(n);
        g.Phases.append(ph);
        g.NbPhase = qint16(g.Phases.count());
    }
    return g;
}

// Each test gets a new window on an empty gamme with French texts. The tests fill GammeCourante()
// and ask the window to draw it, then read the grid back through lignes() and cel().
class FenetreGamme : public ::testing::Test {
protected:
    void SetUp() override
    {
        departGammesEnFrancais();
        // The ini path lies in a fresh folder, so correspondences or lists left by another test
        // cannot be picked up.
        settings().Fichier_Ini_ExportGamme = testenv::freshDir(QStringLiteral("fenetre")) + QStringLiteral("/vide.ini");
        f = new FormGamme;
    }
    void TearDown() override
    {
        // The window goes first, while the shared gamme state and the library it works on are
        // still intact.
        delete f;
        etat().reset();
        model::reset();
    }
    // Counts all grid rows, including the titles in row 0 and the blank last row.
    int lignes() const { return f->grille().rowCount(); }
    QString cel(int r, int c) { return f->grille().texte(r, c); }

    ScriptedUi ui;
    FormGamme* f = nullptr;
};

} // namespace

TEST_F(FenetreGamme, TwoPhasesOfThreeOperations)
{
    GammeCourante() = gamme({3, 3});
    f->AffichageImportGamme();
    // Ten rows: the titles, two phases, six operations and the blank row that ends the grid.
    ASSERT_EQ(lignes(), 10);
    EXPECT_EQ(cel(1, 0), QStringLiteral("Phase 1"));
    EXPECT_EQ(cel(1, 1), QStringLiteral("F1 : M"));
    // An operation's row is its number plus the phases up to it plus zero for the titles:
    // operation 1 is in row 2, operation 4 in row 6.
    for (int r : {2, 3, 4})
        EXPECT_EQ(cel(r, 0), QString::number(r - 1));
    EXPECT_EQ(cel(5, 0), QStringLiteral("Phase 2"));
    for (int r : {6, 7, 8})
        EXPECT_EQ(cel(r, 0), QString::number(r - 2));
    EXPECT_TRUE(cel(9, 0).isEmpty());
    EXPECT_EQ(etat().PhaseCourante, 2);
    EXPECT_EQ(etat().OperationCourante, 6);
    // With 2 phases and 6 operations the sum is 9, the blank row checked above.
    EXPECT_EQ(etat().PhaseCourante + etat().OperationCourante + 1, 9); // where an operation joins
    EXPECT_EQ(cel(2, 10), QStringLiteral("0.05"));
    // operation() does not set these two values; they are shown as zero with the decimals of their
    // own columns.
    EXPECT_EQ(cel(2, 14), QStringLiteral("0.0"));
    EXPECT_EQ(cel(2, 15), QStringLiteral("0.000"));
    // Drawing locks the header and marks the caption.
    EXPECT_FALSE(f->TxtPiece->isEnabled());
    // -1 means locked and 0 unlocked, as the header test below also checks.
    EXPECT_EQ(etat().ProjetVerrouille, -1);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Gamme Tallemo : Moule 7 *"));
    // The model shows grid row r at table row r - 1, centred.
    EXPECT_EQ(f->GridGammeMain->model()->rowCount(), 9);
    EXPECT_EQ(f->GridGammeMain->model()->index(4, 0).data().toString(), QStringLiteral("Phase 2"));
    EXPECT_EQ(f->GridGammeMain->model()->index(4, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
}

// The Id and the position are made to differ, 7 against 2, to tell which one is used: column 0
// shows the Id, while the replacement name uses the position.
TEST_F(FenetreGamme, PhaseWithoutNameGetsItsPosition)
{
    GammeCourante() = gamme({1, 1});
    GammeCourante().Phases[2].Name.clear();
    GammeCourante().Phases[2].Id = 7;
    f->AffichageImportGamme();
    EXPECT_EQ(cel(3, 0), QStringLiteral("Phase 7"));
    EXPECT_EQ(cel(3, 1), QStringLiteral("Phase 2 : M"));
    // The replacement name is also stored in the gamme, not just shown.
    EXPECT_EQ(GammeCourante().Phases[2].Name, QStringLiteral("Phase 2"));
}

// Colouring compares an operation with what stands before it: the first with the phase's machine
// and the gamme's material, the next ones with the previous operation. The three operations give a
// group change, a material change and no change.
TEST_F(FenetreGamme, GroupAndMaterialChangesArePainted)
{
    Gamme g = gamme({3});
    g.Material = QStringLiteral("C45");
    g.Phases[1].Operations[1] = operation(1, QStringLiteral("AUTRE"), QStringLiteral("C45"));
    g.Phases[1].Operations[2] = operation(2, QStringLiteral("AUTRE"), QStringLiteral("X38"));
    g.Phases[1].Operations[3] = operation(3, QStringLiteral("AUTRE"), QStringLiteral("X38"));
    g.Phases[1].Operations[1].Color = 16776960;
    GammeCourante() = g;
    f->AffichageImportGamme();
    // Row 2: another group than the phase's machine: red.
    EXPECT_EQ(f->grille().fond(2, 1), Rouge);
    // Column 23 is checked as well as column 1, since the mark runs across the row and not over
    // the name alone.
    EXPECT_EQ(f->grille().fond(2, 23), Rouge);
    // The colour column keeps the operation's colour.
    EXPECT_EQ(f->grille().fond(2, 24), 16776960);
    // Row 3: same group, material changed: yellow.
    EXPECT_EQ(f->grille().fond(3, 1), Jaune);
    // Row 4: same group and material: not coloured.
    EXPECT_EQ(f->grille().fond(4, 1), 0);

    // Redrawing starts with no material: the first cutting-data material is marked.
    f->ReAffichageGamme();
    EXPECT_EQ(f->grille().fond(2, 1), Rouge);
    // Column 0, which holds the number, is left out of the marking.
    EXPECT_EQ(f->grille().fond(2, 0), 0);
}

TEST_F(FenetreGamme, TitleRoutineResetsAFullGrid)
{
    GammeCourante() = gamme({12, 12, 11});
    f->AffichageImportGamme();
    // 35 operations, 3 phases, the titles and the blank row make 40.
    ASSERT_EQ(lignes(), 40);
    f->Titres_Colonne_Main();
    ASSERT_EQ(lignes(), 2);
    EXPECT_EQ(f->GridGammeMain->model()->rowCount(), 1);
    for (int c = 0; c < NbColonnes; ++c) {
        // Title texts are numbered in column order from 14110, so column 10 uses text 14120.
        // Inserting a column would shift the numbers after it.
        EXPECT_EQ(cel(0, c), Ressource::Lire_Texte(14110 + c));
        EXPECT_EQ(f->GridGammeMain->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
                  int(Qt::AlignCenter));
    }
}

// UpdateAffichage compares what the grid shows with GammeCourante(). The first call compares a
// gamme with its own drawing; the second gets a gamme with an extra operation.
TEST_F(FenetreGamme, ComparingWithTheSameGammeAndWithOneMoreOperation)
{
    GammeCourante() = gamme({2, 1});
    f->AffichageImportGamme();
    f->UpdateAffichage();
    ASSERT_FALSE(ui.boxes.isEmpty());
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Fin de comparaison"));
    // Cyan marks an added operation, so an identical gamme must not produce it. Row 0 holds the
    // titles and is skipped.
    for (int r = 1; r < lignes(); ++r)
        for (int c = 0; c < NbColonnes; ++c)
            EXPECT_NE(f->grille().fond(r, c), Cyan) << r << "," << c;
    EXPECT_EQ(f->grille().fond(2, 1), Vert);
    EXPECT_EQ(f->grille().fond(2, 10), Vert);
    EXPECT_EQ(f->grille().fond(2, 0), Vert);
    EXPECT_EQ(f->grille().fond(2, 5), Gris); // T1 is no assembly of the library
    EXPECT_EQ(f->grille().fond(2, 2), Vert); // ... and the compared cells turn green over the grey
    // AffichageImportGamme put the star in the caption; the comparison has removed it.
    EXPECT_FALSE(f->windowTitle().endsWith(QLatin1String(" *")));

    // The gamme read has one more operation at the end: one cyan row.
    Gamme plus = gamme({2, 2});
    GammeCourante() = plus;
    // Taken before the second comparison: titles, two phases, three operations and the blank row,
    // so 7 rows become 8.
    const int avant = lignes();
    f->UpdateAffichage();
    EXPECT_EQ(lignes(), avant + 1);
    int cyans = 0;
    for (int r = 1; r < lignes(); ++r)
        if (f->grille().fond(r, 1) == Cyan)
            ++cyans;
    EXPECT_EQ(cyans, 1);
    // Row 4 is the second phase and row 5 is op3, so the added operation comes in row 6, ahead of
    // the blank row.
    EXPECT_EQ(cel(6, 1), QStringLiteral("op4"));
    EXPECT_EQ(f->grille().fond(6, 1), Cyan);
}

// The arguments are row, column, the new text and a flag. The calls go through an empty text, an
// equal number, a different text and a difference that must not be written.
TEST_F(FenetreGamme, CompareCaseRules)
{
    GammeCourante() = gamme({1});
    f->AffichageImportGamme();
    // An empty text counts as nothing to compare: the cell gets no colour.
    f->CompareCase(2, 22, QString(), false);
    EXPECT_EQ(f->grille().fond(2, 22), 0);
    // The cell holds 0.05. Equality is judged on the value, so 0.0500 is green, yet the cell takes
    // the new spelling.
    f->CompareCase(2, 10, QStringLiteral("0.0500"), false);
    EXPECT_EQ(cel(2, 10), QStringLiteral("0.0500"));
    EXPECT_EQ(f->grille().fond(2, 10), Vert);
    f->CompareCase(2, 4, QStringLiteral("X"), false);
    EXPECT_EQ(cel(2, 4), QStringLiteral("X"));
    EXPECT_EQ(f->grille().fond(2, 4), Rouge);
    // With the flag set, the difference is marked red but the grid keeps op1.
    f->CompareCase(2, 1, QStringLiteral("Y"), true);
    EXPECT_EQ(cel(2, 1), QStringLiteral("op1"));
    EXPECT_EQ(f->grille().fond(2, 1), Rouge);
}

TEST_F(FenetreGamme, HeaderLockUnlockAndBoxesWriteTheGamme)
{
    f->Deverrouiller_Entete();
    EXPECT_TRUE(f->TxtPiece->isEnabled());
    EXPECT_EQ(etat().ProjetVerrouille, 0);
    f->TxtCustomer->setText(QStringLiteral("Dupont & Fils"));
    // setText does not emit editingFinished, the signal that makes the box write to the gamme, so
    // the test emits it.
    Q_EMIT f->TxtCustomer->editingFinished();
    f->TxtDim[1]->setText(QStringLiteral("12,5"));
    Q_EMIT f->TxtDim[1]->editingFinished();
    f->TxtModi->setText(QStringLiteral("2026-06-30"));
    Q_EMIT f->TxtModi->editingFinished();
    EXPECT_EQ(GammeCourante().Customer, QStringLiteral("Dupont & Fils"));
    // The comma ends the number here: 12,5 is stored as 12. The cell editor over the grid behaves
    // differently and turns the same text into 12.5.
    EXPECT_FLOAT_EQ(GammeCourante().BlockY, 12.0f);
    EXPECT_EQ(GammeCourante().ModificationDate, QDate(2026, 6, 30));

    f->Verrouiller_Entete();
    // The explicit pointer type is needed because the list mixes several widget classes. These ten
    // boxes are the ones the lock covers.
    for (QWidget* w : std::initializer_list<QWidget*>{f->TxtPiece, f->TxtDate, f->TxtCustomer, f->TxtJobId,
                                                      f->TxtProgrammeur, f->CBTypologie, f->CBMat, f->TxtEtat,
                                                      f->TxtDurete, f->TxtCom})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Dimensions, file paths and the modification date stay editable while the header is locked.
    for (QWidget* w : std::initializer_list<QWidget*>{f->TxtDim[0], f->TxtProf, f->TxtRay, f->TxtModi, f->TxtPart,
                                                      f->TxtBrut, f->TxtChProjet, f->TxtTemplate})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(etat().ProjetVerrouille, -1);
    EXPECT_TRUE(f->modifie());
}

// Tree nodes are found by text keys, and the same keys lead back to grid rows. The test checks the
// keys, the row computed from them and the selection made by a click.
TEST_F(FenetreGamme, TreeKeysAndRowOfKey)
{
    GammeCourante() = gamme({2, 1});
    f->AffichageImportGamme();
    const QStringList cles = f->TreeViewGammes->cles();
    EXPECT_EQ(cles.first(), QStringLiteral("R"));
    // Some detail keys join the operation with a space and others with an underscore; both forms
    // must be kept, since nodes are looked up by the exact key.
    for (const char* k : {"Phase 1", "Phase 2", "Opération 1", "Opération 1 T1", "Opération 1 Outil_Diam",
                          "Opération 1 Outil_Rcoin", "Opération 1 Outil_NbDent", "Opération 1 Outil_Lgsortie",
                          "Opération 1 Conditions", "Opération 1 Vc", "Opération 1_fz", "Opération 1_N",
                          "Opération 1_Vf", "Opération 1_Vp", "Opération 1_Ap", "Opération 1_Ae", "Opération 3"})
        EXPECT_TRUE(cles.contains(QString::fromUtf8(k))) << k;
    QTreeWidgetItem* op3 = f->TreeViewGammes->noeud(QString::fromUtf8("Opération 3"));
    ASSERT_TRUE(op3);
    EXPECT_EQ(ArbreCles::cle(op3->parent()), QStringLiteral("Phase 2"));
    EXPECT_EQ(op3->text(0), QStringLiteral("3-op3"));
    EXPECT_EQ(f->TreeViewGammes->noeud(QString::fromUtf8("Opération 1_N"))->text(0),
              QStringLiteral("N =  5000 tr/min"));
    EXPECT_EQ(f->TreeViewGammes->noeud(QStringLiteral("Phase 1"))->text(0), QStringLiteral("Phase 1 (F1 : M)"));

    // Phase 2 follows the titles, phase 1 and its two operations, hence row 4; operation 3 is then
    // in row 5. The root has no row and gives 0.
    EXPECT_EQ(f->Ligne_De_Cle(QStringLiteral("Phase 2")), 4);
    EXPECT_EQ(f->Ligne_De_Cle(QString::fromUtf8("Opération 3")), 5);
    EXPECT_EQ(f->Ligne_De_Cle(QStringLiteral("R")), 0);
    // The debug language names each text by its number: keys still find their row.
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1096);
    // The keys contain the translated texts, so the tree is rebuilt after the text table changes;
    // the old nodes would still carry the French keys.
    f->Remplir_Arbre_Gamme();
    // Operation 2 has one phase row before it: 2 + 1 = 3.
    EXPECT_EQ(f->Ligne_De_Cle(QStringLiteral("14202 2")), 3);

    // A click on an operation node selects its number and its assembly.
    Tool a;
    // The identifier must equal the operation's tool, T1, for the click to find the assembly. As
    // the first tool added it has index 1, the value expected in Sel_Assm.
    a.Ident = QStringLiteral("T1");
    Librairie().Tools.append(a);
    // The assembly count is stored apart from the list and has to be raised by hand.
    Librairie().NB_Assm = 1;
    f->TreeViewGammes_NodeClick(f->TreeViewGammes->noeud(QStringLiteral("14202 1 T1")));
    EXPECT_EQ(f->OperationSelectionnee, 1);
    EXPECT_EQ(Librairie().Sel_Assm, 1);
}

// The window is closed twice, first with Cancel and then with No, and the folder picker is tried
// in between while it is still open.
TEST_F(FenetreGamme, ClosingQuestionAndFolderPicker)
{
    GammeCourante() = gamme({1});
    f->AffichageImportGamme();
    f->show();
    // Cancel must make the window refuse the close event, so it is still visible afterwards.
    ui.answers = {ui::Answer::Cancel};
    f->close();
    EXPECT_TRUE(f->isVisible());
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Voulez-vous enregistrer la gamme\navant de fermer le projet ?"));
    EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Tallemo : Attention"));
    EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::YesNoCancel);

    // Folder picker: a cancel and a root are refused with text 1601.
    ui.fileNames = {QString(), QStringLiteral("/"), QStringLiteral("/data/projets")};
    f->CmdLoadRepProjet_Click();
    f->CmdLoadRepProjet_Click();
    // One box from the closing question plus one for each of the two refusals.
    EXPECT_EQ(ui.boxes.size(), 3);
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Répertoire Racine ou Null  interdit"));
    f->CmdLoadRepProjet_Click();
    EXPECT_EQ(f->TxtChProjet->text(), QStringLiteral("/data/projets"));

    // TearDown deletes the window and isVisible() is read after the close, so it must not delete
    // itself here.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    ui.answers = {ui::Answer::No};
    f->close();
    EXPECT_FALSE(f->isVisible());
}

// Follows the text box through its two ways out: Enter writes the text into the cell, Esc drops
// it.
TEST_F(FenetreGamme, CellEditorsOverTheGrid)
{
    GammeCourante() = gamme({2});
    f->AffichageImportGamme();
    // isVisible() is false for a child of a hidden window, so the editors could not be checked
    // without showing the form.
    f->show();
    QApplication::processEvents();
    // Opening column 10 of row 2 shows the text box over the cell.
    f->GridGammeMain_MouseUp(2, 10);
    ASSERT_TRUE(f->TxtZone->isVisible());
    EXPECT_EQ(f->TxtZone->text(), QStringLiteral("0.05"));
    f->TxtZone->setText(QStringLiteral("12,5"));
    touche(f->TxtZone, Qt::Key_Return);
    EXPECT_FALSE(f->TxtZone->isVisible());
    EXPECT_EQ(f->grille().texte(2, 10), QStringLiteral("12.5")); // the French decimal comma
    EXPECT_TRUE(f->windowTitle().endsWith(QLatin1String(" *")));
    // Esc gives the cell's text back to the hidden box.
    f->GridGammeMain_MouseUp(2, 1);
    ASSERT_TRUE(f->TxtZone->isVisible());
    f->TxtZone->setText(QStringLiteral("perdu"));
    // Esc must restore the box as well as leave the cell alone; otherwise the dropped text would
    // remain in the hidden box.
    touche(f->TxtZone, Qt::Key_Escape);
    EXPECT_FALSE(f->TxtZone->isVisible());
    EXPECT_EQ(f->TxtZone->text(), QStringLiteral("op1"));
    EXPECT_EQ(f->grille().texte(2, 1), QStringLiteral("op1"));
}

// The special editors write in different ways: the phase box rebuilds a combined text, the lists
// copy their entry, and the colour picker changes a background instead of a text.
TEST_F(FenetreGamme, PhaseBoxListsAndColourPickerOverTheGrid)
{
    GammeCourante() = gamme({2});
    f->AffichageImportGamme();
    f->show();
    QApplication::processEvents();
    // The phase box: Enter writes the name back with the machine, Esc gives the name back.
    f->GridGammeMain_MouseUp(1, 1);
    ASSERT_TRUE(f->TxtPhase->isVisible());
    // The cell reads "F1 : M" but the box offers the name alone; the machine is added again when
    // the text is written back.
    EXPECT_EQ(f->TxtPhase->text(), QStringLiteral("F1"));
    f->TxtPhase->setText(QStringLiteral("Dessus"));
    touche(f->TxtPhase, Qt::Key_Return);
    EXPECT_FALSE(f->TxtPhase->isVisible());
    EXPECT_EQ(f->grille().texte(1, 1), QStringLiteral("Dessus : M"));
    f->GridGammeMain_MouseUp(1, 1);
    ASSERT_TRUE(f->TxtPhase->isVisible());
    f->TxtPhase->setText(QStringLiteral("perdu"));
    touche(f->TxtPhase, Qt::Key_Escape);
    EXPECT_FALSE(f->TxtPhase->isVisible());
    EXPECT_EQ(f->TxtPhase->text(), QStringLiteral("Dessus"));
    EXPECT_EQ(f->grille().texte(1, 1), QStringLiteral("Dessus : M"));

    // The layer and boundary lists write the entry chosen into their own cell.
    f->CBLayer->addItem(QStringLiteral("Finition"));
    f->CBBoundary->addItem(QStringLiteral("Contour"));
    const struct {
        QComboBox* liste;
        int colonne;
        QString texte;
    } listes[] = {{f->CBLayer, 23, QStringLiteral("Finition")}, {f->CBBoundary, 26, QStringLiteral("Contour")}};
    for (const auto& l : listes) {
        // Clears the mark of an open editor, so that this opening does not depend on how the
        // previous step ended.
        f->editeurs().EditeurOuvert = 0;
        f->GridGammeMain_MouseUp(2, l.colonne);
        ASSERT_TRUE(l.liste->isVisible()) << l.colonne;
        l.liste->setCurrentIndex(0);
        // Selecting an index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the signal is emitted by hand.
        Q_EMIT l.liste->activated(0);
        EXPECT_EQ(f->grille().texte(2, l.colonne), l.texte);
        // Esc closes the list and leaves the cell as chosen.
        touche(l.liste, Qt::Key_Escape);
        EXPECT_FALSE(l.liste->isVisible()) << l.colonne;
        EXPECT_EQ(f->grille().texte(2, l.colonne), l.texte);
    }

    // The colour picker: a click colours the cell, Esc keeps the colour.
    f->MSFGColor->setRowCount(1);
    auto* jaune = new QTableWidgetItem;
    // The picker takes its colour from the background of the clicked item. The table owns the item
    // once it is set, so the test does not delete it.
    jaune->setBackground(QColor(255, 255, 0));
    f->MSFGColor->setItem(0, 0, jaune);
    f->editeurs().EditeurOuvert = 0;
    f->GridGammeMain_MouseUp(2, 24);
    ASSERT_TRUE(f->MSFGColor->isVisible());
    Q_EMIT f->MSFGColor->cellClicked(0, 0);
    EXPECT_FALSE(f->MSFGColor->isVisible());
    // Grid colours keep red in the lowest byte: RGB (255, 255, 0) becomes 0x00FFFF and not
    // 0xFFFF00.
    EXPECT_EQ(f->grille().fond(2, 24), 0x00FFFF);
    f->editeurs().EditeurOuvert = 0;
    f->GridGammeMain_MouseUp(2, 24);
    ASSERT_TRUE(f->MSFGColor->isVisible());
    touche(f->MSFGColor, Qt::Key_Escape);
    EXPECT_FALSE(f->MSFGColor->isVisible());
    EXPECT_EQ(f->grille().fond(2, 24), 0x00FFFF);
}

// A mouse click (press and release) on a cell of the gamme grid.
void cliquerCellule(FormGamme* f, int ligne, int colonne)
{
    // The grid counts its titles as row 0 and the model does not, hence ligne - 1. visualRect
    // gives viewport coordinates, which is why the events go to the viewport.
    const QPoint centre = f->GridGammeMain->visualRect(f->GridGammeMain->model()->index(ligne - 1, colonne)).center();
    QWidget* vue = f->GridGammeMain->viewport();
    QMouseEvent appui(QEvent::MouseButtonPress, centre, vue->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(vue, &appui);
    // A release reports the buttons still held afterwards, so the left button is the one that
    // changed and none is left down.
    QMouseEvent relache(QEvent::MouseButtonRelease, centre, vue->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(vue, &relache);
    // Lets work that was queued by the click, such as focus changes, finish before the caller
    // looks at the editors.
    QApplication::processEvents();
}

// Uses real mouse events instead of calling GridGammeMain_MouseUp, because the click that closes
// one editor must also open the next one.
TEST_F(FenetreGamme, CamReferenceEditorWithTheMouseAndNoClickLost)
{
    settings().Fichier_Ini_ExportGamme = testenv::freshDir(QStringLiteral("refs_souris")) + QStringLiteral("/c.ini");
    GammeCourante() = gamme({2});
    f->AffichageImportGamme();
    // Emptied first so that the two entries have known positions; index 1 is picked below.
    f->ImCBParcours->clear();
    f->ImCBParcours->addItem(QStringLiteral("Ebauche Offset"));
    f->ImCBParcours->addItem(QStringLiteral("Finition Raster"));
    f->show();
    // Keyboard focus goes to widgets of the active window, and moving from one editor to another
    // involves a change of focus.
    QApplication::setActiveWindow(f);
    QApplication::processEvents();

    // A click on the reference cell opens the combo over it.
    cliquerCellule(f, 2, ColCamFunction);
    ASSERT_TRUE(f->ImCBParcours->isVisible());
    // An entry picked in its list (what a click in the open list emits).
    f->ImCBParcours->setCurrentIndex(1);
    Q_EMIT f->ImCBParcours->activated(1);
    QApplication::processEvents();
    // Picking an entry writes the cell but leaves the combo open; it closes at the next click
    // elsewhere.
    EXPECT_TRUE(f->ImCBParcours->isVisible());
    EXPECT_EQ(f->grille().texte(2, ColCamFunction), QStringLiteral("Finition Raster"));
    // The pair joined the correspondence table, so the operation check finds it.
    EXPECT_TRUE(Correspondance_Existe(QStringLiteral("EBAUCHE"), QStringLiteral("Finition Raster")));

    // One click on another cell: the combo closes and that cell's editor opens.
    cliquerCellule(f, 3, ColName);
    EXPECT_FALSE(f->ImCBParcours->isVisible());
    ASSERT_TRUE(f->TxtZone->isVisible());
    // Row 3 holds the second operation, so its name shows that the box moved to the clicked cell
    // and did not keep an older text.
    EXPECT_EQ(f->TxtZone->text(), QStringLiteral("op2"));
    // And from the text box to the next cell, again with one click each.
    cliquerCellule(f, 2, ColName);
    ASSERT_TRUE(f->TxtZone->isVisible());
    EXPECT_EQ(f->TxtZone->text(), QStringLiteral("op1"));
}

// Covers the two ways a header list can be filled, by typing and by choosing, then the file
// pickers with their start folders.
TEST_F(FenetreGamme, HeaderListsAndFilePickersFillTheirBoxes)
{
    // A header list writes the gamme from its text box and from its list.
    f->CBMat->setEditText(QStringLiteral("Acier"));
    // setEditText changes the text silently; the end of typing is signalled through the combo's
    // inner line edit.
    Q_EMIT f->CBMat->lineEdit()->editingFinished();
    EXPECT_EQ(GammeCourante().Material, QStringLiteral("Acier"));
    f->CBTypologie->addItem(QStringLiteral("Moule"));
    f->CBTypologie->setCurrentIndex(0);
    Q_EMIT f->CBTypologie->activated(0);
    EXPECT_EQ(GammeCourante().Typologie, QStringLiteral("Moule"));
    EXPECT_EQ(GammeCourante().Material, QStringLiteral("Acier")); // each list its own field

    // Each picker fills its own box; a cancelled one leaves the box as it was.
    settings().Chemin_Modeles_CAO = QStringLiteral("/cao/modeles");
    settings().Chemin_Bruts_CAO = QStringLiteral("/cao/bruts");
    f->TxtChProjet->setText(QStringLiteral("/projets/moule7"));
    // One reply for each call below. The empty third one answers the second CmdLoadBrut_Click,
    // which must leave b.stp in its box.
    ui.fileNames = {QStringLiteral("/cao/modeles/p.stp"), QStringLiteral("/cao/bruts/b.stp"), QString(),
                    QStringLiteral("/projets/moule7/t.ptf")};
    f->CmdLoadPart_Click();
    f->CmdLoadBrut_Click();
    f->CmdLoadBrut_Click();
    f->CmdLoadTemplate_Click();
    EXPECT_EQ(f->TxtPart->text(), QStringLiteral("/cao/modeles/p.stp"));
    EXPECT_EQ(f->TxtBrut->text(), QStringLiteral("/cao/bruts/b.stp"));
    EXPECT_EQ(f->TxtTemplate->text(), QStringLiteral("/projets/moule7/t.ptf"));
    // A cancelled request is recorded too, so the template request is number 3 and not 2.
    ASSERT_EQ(ui.fileRequests.size(), 4);
    EXPECT_EQ(ui.fileRequests[0].directory, QStringLiteral("/cao/modeles"));
    EXPECT_EQ(ui.fileRequests[1].directory, QStringLiteral("/cao/bruts"));
    // The template picker starts in the project folder typed in the window, while the part and
    // stock pickers start from the settings.
    EXPECT_EQ(ui.fileRequests[3].directory, QStringLiteral("/projets/moule7"));
    EXPECT_NE(ui.fileRequests[0].title, ui.fileRequests[1].title);
}

// Runs without the fixture, since the window has to be created by the main window's menu entry and
// not by the test.
TEST(MenuGammes, MainWindowEntryOpensTheOneGammeWindow)
{
    ScriptedUi ui;
    resetSettings();
    settings().MYLangId = 1036;
    Ressource::Charger_Lexique();
    settings().Fichier_Ini_ExportGamme = testenv::freshDir(QStringLiteral("menu")) + QStringLiteral("/vide.ini");
    model::reset();
    {
        // The main window lives in an inner block, so it is destroyed before the last checks and
        // the library reset.
        TALLEMO_FRM principale;
        QAction* a = principale.action(QStringLiteral("mnuGestionGammes(1)"));
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        // instance(false) returns the window if there is one and does not create it, so a null
        // pointer here would mean that the menu opened nothing.
        FormGamme* g = FormGamme::instance(false);
        ASSERT_TRUE(g);
        EXPECT_TRUE(g->isVisible());
        EXPECT_EQ(g->windowTitle(), QStringLiteral("Gammes"));
        a->trigger();
        // The second trigger must reuse the open window: the same pointer comes back.
        EXPECT_EQ(FormGamme::instance(false), g);
        // Delete-on-close is turned off because the test deletes the window itself right after
        // closing it.
        g->setAttribute(Qt::WA_DeleteOnClose, false);
        g->close();
        delete g;
    }
    // Deleting the window must also clear the shared pointer, or a later call would return a freed
    // object.
    EXPECT_EQ(FormGamme::instance(false), nullptr);
    model::reset();
}
