// The material catalogue editor driven as a user would (offscreen), with a
// screenshot of each frame written to the build folder.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTreeWidget>

#include "core/ressource.h"
#include "core/settings.h"
#include "cutting/basematiere.h"
#include "cutting/module_affichage_parametres.h"
#include "cutting/module_gestion_parametres.h"
#include "cutting/module_gestion_parametres_stats.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/cutting/def_param_coupe.h"
#include "ui/cutting/formeditmatiere.h"
#include "ui/cutting/paramfraisage.h"

using Module_Affichage_Parametres::Cadre;
using Module_Affichage_Parametres::Etat;

namespace {

// Sends a press and a release straight to the widget, wherever the focus is, and both are handled
// before it returns. A text field inserts the event's text and not the key code, so texte must be
// given for a printable character; for Return or Tab it stays empty.
void touche(QWidget* w, Qt::Key key, const QString& texte = QString())
{
    QKeyEvent appui(QEvent::KeyPress, key, Qt::NoModifier, texte);
    QApplication::sendEvent(w, &appui);
    QKeyEvent relache(QEvent::KeyRelease, key, Qt::NoModifier, texte);
    QApplication::sendEvent(w, &relache);
}

// One press and release per character. Qt's key codes for letters are those of the capitals, hence
// toUpper() for the code, while the text keeps the case typed: "x" goes out as Key_X with the text
// "x".
void frappe(QWidget* w, const QString& texte)
{
    for (const QChar c : texte)
        touche(w, Qt::Key(c.toUpper().unicode()), QString(c));
}

// WorkGroup is the same for each set built here and matches the one work group SetUp adds to the
// catalogue. The speed S and the feed F1 are not filled in.
CutParam jeu(const char* matiere, const char* outil, const char* operation, float vc, float fz)
{
    CutParam p;
    p.WorkMat = QString::fromUtf8(matiere);
    p.ToolMat = QString::fromUtf8(outil);
    p.TypeOfApplication = QString::fromUtf8(operation);
    p.WorkGroup = QStringLiteral("STANDARD");
    p.Vc = vc;
    p.Fz = fz;
    return p;
}

// Fixture with a small catalogue and a library whose sets refer to it by name. The tests reach the
// entries through tree keys made of a prefix and numbers counted from 1 in the order SetUp adds
// them: GS group and classification, TO operation, UT work group, MO tool material, MU machined
// material. PU keys go down the statistics tree: material, operation, tool material, diameter,
// teeth. A change in the order of the additions therefore changes what the keys in the tests point
// to.
class CatalogueWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        resetDataBaseMat();
        resetStatConditions();
        Etat().reset();
        model::reset();
        // The text table is shared by the whole process, so the current one is put aside for
        // TearDown before the table whose captions the tests compare is loaded.
        textesAvant = Ressource::TableTextes();
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        BaseMatiere& b = DataBaseMat();
        GroupeMatiere g;
        g.Nom = QStringLiteral("P Aciers");
        g.add(EntreeBase{QStringLiteral("P1 Aciers non alliés"), QStringLiteral("P1"), QStringLiteral("C < 0.5 %")});
        g.add(EntreeBase{QStringLiteral("P2 Aciers alliés"), {}, {}});
        b.Groupes.add(g);
        GroupeMatiere n;
        n.Nom = QStringLiteral("N Non ferreux");
        n.add(EntreeBase{QStringLiteral("N1 Aluminium"), {}, {}});
        b.Groupes.add(n);
        b.Utilisations.add(EntreeBase{QStringLiteral("STANDARD"), QStringLiteral("STD"), QStringLiteral("Usage courant")});
        OperationMatiere op;
        op.Nom = QStringLiteral("EBAUCHE");
        op.Ebauche = 1;
        op.TypeOperation = 1;
        b.Operations.add(op);
        // op still holds the values of the first operation, so the name and both fields have to be
        // set again before the second add.
        op.Nom = QStringLiteral("FINITION");
        op.Ebauche = 0;
        op.TypeOperation = 0;
        b.Operations.add(op);
        b.addMatiereOutil(MatiereOutil{QStringLiteral("HM"), QStringLiteral("Carbure"), QStringLiteral("CARBIDE")});
        b.addMatiereOutil(MatiereOutil{QStringLiteral("HSS"), {}, {}});
        MatiereUsinee c45;
        c45.Nom = QStringLiteral("C45");
        // Numbers from 1, not list indexes: group 1 is "P Aciers" and its classification 2 is "P2
        // Aciers alliés", the two texts the combos must show.
        c45.IdGroupe = 1;
        c45.IdSousGroupe = 2;
        c45.Etat = QStringLiteral("Recuit");
        c45.FKc1 = 1700;
        c45.DIN = QStringLiteral("C45");
        c45.AFNOR = QStringLiteral("XC48");
        c45.Europeenne = QStringLiteral("1.0503");
        c45.MatiereFAO = 1;
        c45.addTraduction(QStringLiteral("CK45"));
        // The reference point, fz 0.08 and Vc 220 for HM, that the parameter tree shows as
        // "Vc=220" and that becomes a cutting set in the last test.
        c45.addPoint(PointVcFz{QStringLiteral("HM"), 0.08f, 220});
        b.addMatiereUsinee(c45);
        MatiereUsinee alu;
        alu.Nom = QStringLiteral("ALU");
        b.addMatiereUsinee(alu);
        BaseMatiereChargee() = -1;

        ToolListe& lib = Librairie();
        Cutter c;
        c.Ident = QStringLiteral("Fraise D10 Z4");
        c.Diameter = 10;
        c.EdgeNr = 4;
        // Three sets share C45, HM and EBAUCHE with different Vc and fz, so that statistics node
        // has a spread of values to draw. The HSS set gives the same operation a second tool
        // material, PU_1_1_2.
        for (const CutParam& p : {jeu("C45", "HM", "EBAUCHE", 200, 0.08f), jeu("C45", "HM", "EBAUCHE", 180, 0.06f),
                                  jeu("C45", "HM", "EBAUCHE", 200, 0.1f), jeu("C45", "HM", "FINITION", 250, 0.05f),
                                  jeu("C45", "HSS", "EBAUCHE", 30, 0.04f)})
            c.Param.append(p);
        // The number of sets is a separate field and has to be kept equal to the list by hand,
        // here 5.
        c.NbCutPara = c.Param.count();
        cutter = lib.addListedCutter(c);
        Tool t;
        t.Ident = QStringLiteral("Assemblage D10");
        // The assembly refers to its cutter by the index addListedCutter returned, so the cutter
        // has to be in the library first.
        t.CutterIndex = cutter;
        t.Param.append(jeu("C45", "HM", "EBAUCHE", 210, 0.08f));
        t.NbCutPara = 1;
        assm = lib.addTool(t);
        // Comes after the cutter and the assembly are both in the library, since the statistics
        // are drawn from their sets.
        Module_Gestion_Parametres::Scanner_Conditions();
        // Drops the boxes recorded during the set-up, so a test that expects no box sees just its
        // own.
        ui.boxes.clear();
    }
    void TearDown() override
    {
        // The windows are destroyed and the pending events handled before the catalogue and the
        // library they show are emptied; otherwise a window could still react while its data is
        // being reset.
        if (FormEditMatiere* f = FormEditMatiere::instanceExistante())
            delete f;
        cutting_ui::detruire();
        QApplication::processEvents();
        resetDataBaseMat();
        resetStatConditions();
        Etat().reset();
        model::reset();
        Ressource::TableTextes() = textesAvant;
    }
    // Pending events are handled first so that the picture shows the frame just chosen. A picture
    // that can't be written fails the test but doesn't stop it.
    static void capture(QWidget* w, const char* nom)
    {
        QApplication::processEvents();
        const QString chemin = QDir(QStringLiteral(TALLEMO_BINARY_DIR)).filePath(QString::fromLatin1(nom));
        EXPECT_TRUE(w->grab().save(chemin)) << nom;
    }
    // Selects a node as the keyboard does (moving the current item).
    static void choisir(FormEditMatiere* f, const QString& cle)
    {
        QTreeWidgetItem* it = FormEditMatiere::item(f->TreeViewMatiere, cle);
        // ASSERT_TRUE leaves this helper and not the test that called it: with an unknown key the
        // failure is recorded and the test goes on with the former node.
        ASSERT_TRUE(it) << cle.toStdString();
        f->BoutonSouris = 1;
        f->TreeViewMatiere->setCurrentItem(it);
        QApplication::processEvents();
    }
    // Selecting the whole text first makes the typed text replace the old value instead of adding
    // to it. Return then ends the entry, which is when the form takes the value.
    static void saisir(QLineEdit* champ, const QString& texte)
    {
        champ->setFocus();
        champ->selectAll();
        frappe(champ, texte);
        touche(champ, Qt::Key_Return);
        QApplication::processEvents();
    }
    std::vector<Ressource::TexteId> textesAvant;
    // Library indexes returned when the cutter and the assembly were added; the tests use assm to
    // select the assembly.
    int cutter = 0, assm = 0;
    // Stands in for the message boxes: it replies with what is queued in answers and records what
    // was asked in boxes. As a member it is in place before SetUp runs and lasts until after
    // TearDown.
    ScriptedUi ui;
};

// Walks through one node of each kind and checks the frame it brings up and the fields filled from
// the SetUp data. The statistics nodes come last because they need the tree filled again with
// Init_TreeView_Matiere.
TEST_F(CatalogueWindow, EachNodeShowsItsFrame)
{
    FormEditMatiere* f = FormEditMatiere::Ouvrir();
    QApplication::processEvents();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Edition Matière"));
    EXPECT_EQ(f->FramePrincipalMatiere->title(), QStringLiteral("Edition Matière"));
    EXPECT_EQ(f->mnuFichier->title(), QStringLiteral("Fichier"));
    EXPECT_EQ(f->mnuValidAll->text(), QStringLiteral("Valider Tous"));
    EXPECT_EQ(f->cadreVisible(), Cadre::Aucun);
    EXPECT_TRUE(FormEditMatiere::item(f->TreeViewMatiere, QStringLiteral("MATIERE-USINE"))->isExpanded());
    capture(f, "catalogue_window.png");

    choisir(f, QStringLiteral("GS_1_1"));
    EXPECT_EQ(f->cadreVisible(), Cadre::Classification);
    EXPECT_EQ(f->FrameMatiereClassification->title(), QStringLiteral("Matière reférence"));
    EXPECT_EQ(f->TextNomMatiereClassification->text(), QStringLiteral("P1 Aciers non alliés"));
    EXPECT_EQ(f->TextDescriptionMatiereClassification->toPlainText(), QStringLiteral("C < 0.5 %"));
    capture(f, "catalogue_classification.png");

    choisir(f, QStringLiteral("TO_1"));
    EXPECT_EQ(f->cadreVisible(), Cadre::Operation);
    EXPECT_EQ(f->ComboTypeOperation->count(), 7);
    // The combo index is the stored TypeOperation itself, counted from 0: EBAUCHE was added with
    // 1.
    EXPECT_EQ(f->ComboTypeOperation->currentIndex(), 1);
    EXPECT_TRUE(f->Check_Ebauche_Operation->isChecked());
    EXPECT_EQ(f->Check_Ebauche_Operation->text(), QStringLiteral("Ebauche"));
    capture(f, "catalogue_operation.png");

    choisir(f, QStringLiteral("UT_1"));
    EXPECT_EQ(f->cadreVisible(), Cadre::Utilisation);
    EXPECT_EQ(f->TextTraductionUtilisation->text(), QStringLiteral("STD"));
    capture(f, "catalogue_work_group.png");

    choisir(f, QStringLiteral("MO_1"));
    EXPECT_EQ(f->cadreVisible(), Cadre::MatiereOutil);
    EXPECT_EQ(f->TextTraductionMatiereOutil->text(), QStringLiteral("CARBIDE"));
    capture(f, "catalogue_tool_material.png");

    choisir(f, QStringLiteral("MU_1"));
    EXPECT_EQ(f->cadreVisible(), Cadre::MatiereUsinee);
    EXPECT_EQ(f->TextNomMatiereUsinee->text(), QStringLiteral("C45"));
    EXPECT_EQ(f->Text_AFNOR->text(), QStringLiteral("XC48"));
    EXPECT_EQ(f->Text_FKC1->text(), QStringLiteral("1700"));
    EXPECT_TRUE(f->Check_MatFAO->isChecked());
    EXPECT_EQ(f->ComboGroupeMatiere->currentText(), QStringLiteral("P Aciers"));
    EXPECT_EQ(f->ComboSousGroupeMatiere->currentText(), QStringLiteral("P2 Aciers alliés"));
    ASSERT_EQ(f->TreeViewTraduction->topLevelItemCount(), 1);
    EXPECT_EQ(f->TreeViewTraduction->topLevelItem(0)->text(0), QStringLiteral("CK45"));
    EXPECT_TRUE(FormEditMatiere::item(f->TreeViewParametre, QStringLiteral("Mat_1")));
    EXPECT_EQ(FormEditMatiere::item(f->TreeViewParametre, QStringLiteral("Vc_Mat_1"))->text(0),
              QStringLiteral("Vc=220"));
    // The label is reached through its buddy, the field it is the caption of, so its caption can
    // be checked without a name for the label.
    for (QLabel* l : f->FrameMatiereUsinage->findChildren<QLabel*>()) {
        if (l->buddy() == f->Text_Durete) {
            EXPECT_EQ(l->text(), QStringLiteral("Dureté"));
        }
    }
    EXPECT_EQ(f->Text_DIN->toolTip(), QStringLiteral("Code Norme DIN Allemande"));
    capture(f, "catalogue_machined_material.png");

    // Statistics: the tool-material node with both charts, then a diameter node.
    f->Init_TreeView_Matiere(-1);
    // Material 1, operation 1, tool material 1: C45, EBAUCHE, HM.
    choisir(f, QStringLiteral("PU_1_1_1"));
    EXPECT_EQ(f->cadreVisible(), Cadre::Parametre);
    EXPECT_TRUE(f->picQuadrillageFz->estTrace());
    EXPECT_TRUE(f->picQuadrillageVc->estTrace());
    EXPECT_FALSE(f->picQuadrillageFz->isHidden());
    EXPECT_TRUE(f->Text_N->isHidden());
    EXPECT_TRUE(ui.boxes.isEmpty());
    capture(f, "catalogue_statistics.png");
    // The text of the chart's tooltip for a position in the chart, asked directly because no mouse
    // moves over it here.
    const QString bulle = f->picQuadrillageFz->Texte_Bulle(f->picQuadrillageFz->rect().center());
    EXPECT_TRUE(bulle.startsWith(QStringLiteral("Fz "))) << bulle.toStdString();
    EXPECT_TRUE(bulle.contains(QStringLiteral(" Nb="))) << bulle.toStdString();
    const QString fzAvant = f->Text_Fz->text();

    choisir(f, QStringLiteral("PU_1_1_1_1"));
    // One level further down, at the diameter, N takes the place of the fz field and the chart is
    // hidden: a spindle speed needs a diameter, which the tool-material node doesn't have.
    EXPECT_TRUE(f->picQuadrillageFz->isHidden());
    EXPECT_FALSE(f->Text_N->isHidden());
    EXPECT_TRUE(f->Text_Fz->isHidden());
    // A material node keeps what the frame shows.
    choisir(f, QStringLiteral("PU_1_1"));
    // Read at the operation node, then compared after moving up to its material, to show that the
    // second move leaves the fields as they were.
    const QString vcOperation = f->Text_VC->text();
    choisir(f, QStringLiteral("PU_1"));
    EXPECT_EQ(f->Text_VC->text(), vcOperation);
    EXPECT_FALSE(fzAvant.isEmpty());
}

TEST_F(CatalogueWindow, StatisticsFieldsChangeOnlyWhatIsTyped)
{
    FormEditMatiere* f = FormEditMatiere::Ouvrir();
    // A field gets the keyboard focus when its window is the active one, and the entry handling
    // tested here depends on the focus moving.
    f->activateWindow();
    f->Init_TreeView_Matiere(-1);
    // The same node as the key PU_1_1_1. It is held by reference so that the checks below read
    // what the form has written, while the three averages after it are copies taken before any
    // entry.
    NoeudStat& hm = DataBaseMat().Arbre[1].Fils[1].Fils[1];
    const float vcOutil = hm.VcMoyen;
    const float fzOutil = hm.FzMoyen;
    const float vcDiametre = hm.FilsDiametre[1].VcMoyen;

    // Leaving the fields of a teeth node untouched changes nothing.
    choisir(f, QStringLiteral("PU_1_1_1_1_1"));
    for (QLineEdit* l : {f->Text_VC, f->Text_Fz, f->Text_N, f->Text_F}) {
        l->setFocus();
        // Tab leaves the field without typing, so its exit handling runs on an unchanged text.
        // Writing the displayed, rounded text back would show up as a changed average.
        touche(l, Qt::Key_Tab);
        QApplication::processEvents();
    }
    EXPECT_FLOAT_EQ(hm.VcMoyen, vcOutil);
    EXPECT_FLOAT_EQ(hm.FzMoyen, fzOutil);
    EXPECT_FLOAT_EQ(hm.FilsDiametre[1].VcMoyen, vcDiametre);

    // N typed at the diameter node: its Vc, shown with seven digits.
    choisir(f, QStringLiteral("PU_1_1_1_1"));
    // Vc = pi x D x N / 1000 = pi x 10 x 1000 / 1000 = 31.415927 for the D10 cutter; the field
    // shows it as 31.41593.
    saisir(f->Text_N, QStringLiteral("1000"));
    EXPECT_EQ(f->Text_VC->text(), QStringLiteral("31.41593"));
    EXPECT_FLOAT_EQ(hm.FilsDiametre[1].VcMoyen, 31.415927f);
    // Vc typed there: the tool-material node's Vc, its fz (hidden here) kept.
    saisir(f->Text_VC, QStringLiteral("190"));
    EXPECT_FLOAT_EQ(hm.VcMoyen, 190);
    // The fz field is hidden at a diameter node, so its content must not be written over the
    // average of the node above.
    EXPECT_FLOAT_EQ(hm.FzMoyen, fzOutil);
}

TEST_F(CatalogueWindow, TypedFieldsReachTheDictionary)
{
    FormEditMatiere* f = FormEditMatiere::Ouvrir();
    f->activateWindow();
    choisir(f, QStringLiteral("MU_1"));
    saisir(f->Text_Etat, QStringLiteral("Trempé"));
    EXPECT_EQ(DataBaseMat().matiereUsinee(1).Etat, QStringLiteral("Trempé"));
    // The number at the start is kept and the rest dropped: "1900x" gives 1900.
    saisir(f->Text_FKC2, QStringLiteral("1900x"));
    EXPECT_FLOAT_EQ(DataBaseMat().matiereUsinee(1).FKc2, 1900);

    // A description typed and not left is kept when another node is chosen.
    f->TextDescriptionMatiereUsinee->setFocus();
    // Typed without Return or Tab: choosing the next node is what has to store the text, and in
    // entry 1, not in the entry being shown next.
    frappe(f->TextDescriptionMatiereUsinee, QStringLiteral("Acier"));
    choisir(f, QStringLiteral("MU_2"));
    EXPECT_EQ(DataBaseMat().matiereUsinee(1).Description, QStringLiteral("Acier"));
    EXPECT_EQ(f->TextNomMatiereUsinee->text(), QStringLiteral("ALU"));

    // A group change keeps classification 2 where the new group has none.
    choisir(f, QStringLiteral("MU_1"));
    f->ComboGroupeMatiere->setCurrentIndex(1);
    // Qt emits activated for a choice made by the user and not for setCurrentIndex, so the signal
    // is sent by hand. Combo index 1 is the second group, stored as IdGroupe 2.
    emit f->ComboGroupeMatiere->activated(1);
    EXPECT_EQ(DataBaseMat().matiereUsinee(1).IdGroupe, 2);
    EXPECT_EQ(f->ComboSousGroupeMatiere->count(), 1);
    // "N Non ferreux" has a single classification, so number 2 has no line to select and the combo
    // shows none.
    EXPECT_EQ(f->ComboSousGroupeMatiere->currentIndex(), -1);

    // An operation whose type combo is left empty.
    choisir(f, QStringLiteral("TO_2"));
    // An index of -1 means no type chosen; it has to reach the operation as -1 when the name is
    // entered, without blocking the entry.
    f->ComboTypeOperation->setCurrentIndex(-1);
    saisir(f->TextNomOperation, QStringLiteral("FINITION FINE"));
    EXPECT_EQ(DataBaseMat().Operations.at(2).Nom, QStringLiteral("FINITION FINE"));
    EXPECT_EQ(DataBaseMat().Operations.at(2).TypeOperation, -1);
    // The tree node keeps its old name until the tree is rebuilt.
    EXPECT_EQ(FormEditMatiere::item(f->TreeViewMatiere, QStringLiteral("TO_2"))->text(0), QStringLiteral("FINITION"));

    // Saving writes the dictionary file.
    const QString chemin = Module_Gestion_Parametres::Chemin_Base_Matiere();
    // The folder of the catalogue file may not exist yet in the test environment, and a file can't
    // be created in a missing folder.
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    f->mnuSauver->trigger();
    EXPECT_TRUE(QFile::exists(chemin));
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_TRUE(fichier.readAll().contains("FINITION FINE"));
}

TEST_F(CatalogueWindow, EntriesAndAliasesFromTheMenus)
{
    FormEditMatiere* f = FormEditMatiere::Ouvrir();
    choisir(f, QStringLiteral("MATIERE-USINE"));
    f->mnuAjouter->trigger();
    // SetUp leaves two machined materials, so the new one gets number 3.
    QTreeWidgetItem* nouveau = FormEditMatiere::item(f->TreeViewMatiere, QStringLiteral("MU_3"));
    ASSERT_TRUE(nouveau);
    EXPECT_EQ(nouveau->text(0), QStringLiteral("Nouveau"));
    EXPECT_TRUE(nouveau->parent()->isExpanded());
    choisir(f, QStringLiteral("MU_3"));
    // A deletion asks first: No keeps the entry, Yes deletes it.
    ui.boxes.clear();
    // The reply has to be queued before the action is triggered, because the question is asked and
    // answered inside trigger().
    ui.answers = {ui::Answer::No};
    f->mnuSupprimer->trigger();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(DataBaseMat().NbMatiereUsinee, 3);
    ui.answers = {ui::Answer::Yes};
    f->mnuSupprimer->trigger();
    EXPECT_FALSE(FormEditMatiere::item(f->TreeViewMatiere, QStringLiteral("MU_3")));
    EXPECT_EQ(DataBaseMat().NbMatiereUsinee, 2);

    // Aliases: one added and named in place, the first deleted.
    choisir(f, QStringLiteral("MU_1"));
    f->mnuAjouterTraduction->trigger();
    QApplication::processEvents();
    ASSERT_EQ(f->TreeViewTraduction->topLevelItemCount(), 2);
    QTreeWidgetItem* alias = f->TreeViewTraduction->topLevelItem(1);
    EXPECT_EQ(alias->text(0), QStringLiteral("Nouveau"));
    // The tree shows "Nouveau" as a placeholder while the catalogue still holds an empty alias;
    // the name is stored once the item's text changes.
    EXPECT_EQ(DataBaseMat().matiereUsinee(1).Traduction[2], QString());
    // setText makes the tree emit itemChanged, as it does when the in-place editor closes, so the
    // same handler stores the alias.
    alias->setText(0, QStringLiteral("1.1191")); // the in-place editor commits
    EXPECT_EQ(DataBaseMat().matiereUsinee(1).Traduction[2], QStringLiteral("1.1191"));
    f->TreeViewTraduction->setCurrentItem(f->TreeViewTraduction->topLevelItem(0));
    f->mnuSupprimerTraduction->trigger();
    ASSERT_EQ(f->TreeViewTraduction->topLevelItemCount(), 1);
    // The aliases stay contiguous: with the first one deleted, the second moves up to its place.
    EXPECT_EQ(f->TreeViewTraduction->topLevelItem(0)->text(0), QStringLiteral("1.1191"));
    EXPECT_EQ(DataBaseMat().matiereUsinee(1).NbTraduction, 1);
}

// Quits four times in turn: without a change, with Cancel, with No and with Yes. The steps build
// on each other: the edit kept by Cancel is the one No drops, and the catalogue restored by No is
// the one the Yes step edits again.
TEST_F(CatalogueWindow, QuitAsksThenKeepsOrDropsTheEdits)
{
    const QString fichier = testenv::freshDir(QStringLiteral("catalogue_quitter")) + QStringLiteral("/database.mat");
    // A path in a fresh folder, where no file exists yet, so the file's presence tells whether
    // quitting has saved.
    settings().Fichier_Matiere = fichier;
    // A closed window is deleted: the next opening makes a new one.
    auto fermer = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };
    // Deletes the second material and checks that one is left. The deletion asks for confirmation,
    // so the caller has to queue a Yes beforehand.
    auto supprimerAlu = [](FormEditMatiere* f) {
        choisir(f, QStringLiteral("MU_2"));
        f->mnuSupprimer->trigger();
        ASSERT_EQ(DataBaseMat().NbMatiereUsinee, 1);
    };

    // Unchanged: closes without a question.
    FormEditMatiere* f = FormEditMatiere::Ouvrir();
    ui.boxes.clear();
    f->mnuQuitter->trigger();
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_FALSE(f->isVisible());
    // The closed window is deleted here, so f must not be used again until Ouvrir gives a new one.
    fermer();

    // Cancel: the window stays with the edit.
    f = FormEditMatiere::Ouvrir();
    ui.answers = {ui::Answer::Yes};
    supprimerAlu(f);
    // The box of the deletion is already recorded; it is cleared so that the count below concerns
    // the quit question.
    ui.boxes.clear();
    ui.answers = {ui::Answer::Cancel};
    f->mnuQuitter->trigger();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::YesNoCancel);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(DataBaseMat().NbMatiereUsinee, 1);

    // No: the edits are dropped, nothing written.
    ui.answers = {ui::Answer::No};
    // The same window, still open with ALU deleted after the Cancel above.
    f->mnuQuitter->trigger();
    EXPECT_FALSE(f->isVisible());
    fermer();
    // The catalogue in memory is back to its two entries although no file was written that it
    // could have been read from.
    EXPECT_EQ(DataBaseMat().NbMatiereUsinee, 2);
    EXPECT_EQ(DataBaseMat().matiereUsinee(2).Nom, QStringLiteral("ALU"));
    EXPECT_FALSE(QFile::exists(fichier));

    // Yes (closing the window the same way): written, then kept.
    f = FormEditMatiere::Ouvrir();
    ui.answers = {ui::Answer::Yes};
    supprimerAlu(f);
    // The Yes queued before was for the deletion; this one is for the question asked on closing.
    ui.answers = {ui::Answer::Yes};
    // close() returns true when the window accepts to close; a Cancel would have to make it false.
    EXPECT_TRUE(f->close());
    fermer();
    EXPECT_TRUE(QFile::exists(fichier));
    EXPECT_EQ(DataBaseMat().NbMatiereUsinee, 1);
    // ... and a later quit has nothing to ask.
    f = FormEditMatiere::Ouvrir();
    ui.boxes.clear();
    f->mnuQuitter->trigger();
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(CatalogueWindow, PopupMenusOfTheTrees)
{
    FormEditMatiere* f = FormEditMatiere::Ouvrir();
    f->Init_TreeView_Matiere(-1);
    // Calls the handler of the tree's context menu directly and returns the menu it opened, or
    // null. The menu is hidden again at once, otherwise it would still be visible at the next call
    // and be taken for that call's result.
    auto popup = [&](const QString& cle) {
        QTreeWidgetItem* it = FormEditMatiere::item(f->TreeViewMatiere, cle);
        f->TreeViewMatiere_Popup(it, QPoint(10, 10));
        QApplication::processEvents();
        QMenu* ouvert = nullptr;
        for (QMenu* m : {f->mnuModifyPopup, f->mnuModifyPopup2})
            if (m->isVisible()) {
                ouvert = m;
                m->hide();
            }
        return ouvert;
    };
    EXPECT_EQ(popup(QStringLiteral("PU_1_1_1")), f->mnuModifyPopup2);
    EXPECT_EQ(popup(QStringLiteral("TO_1")), f->mnuModifyPopup);
    EXPECT_EQ(popup(QStringLiteral("GS_1_1")), nullptr);

    // Validation of a tool-material node from its menu.
    f->TreeViewMatiere->setCurrentItem(FormEditMatiere::item(f->TreeViewMatiere, QStringLiteral("PU_1_1_2")));
    f->mnuValid->trigger();
    // The HM point from SetUp is the first; validating the HSS node adds the second.
    EXPECT_EQ(DataBaseMat().matiereUsinee(1).NbPoint, 2);
    EXPECT_EQ(DataBaseMat().matiereUsinee(1).Point[2].MatiereOutil, QStringLiteral("HSS"));

    // Points: without a selected element, only renaming and deleting.
    choisir(f, QStringLiteral("MU_1"));
    QTreeWidgetItem* point = FormEditMatiere::item(f->TreeViewParametre, QStringLiteral("Mat_1"));
    ASSERT_TRUE(point);
    f->TreeViewParametre_Popup(point, QPoint(10, 10));
    QApplication::processEvents();
    EXPECT_TRUE(f->mnuModifyPopup3->isVisible());
    EXPECT_FALSE(f->mnuAjouterParam->isVisible());
    EXPECT_TRUE(f->mnuRenomerMatiere->isVisible());
    f->mnuModifyPopup3->hide();
    // The popup decides which actions to show when it opens, so the selection shows its effect at
    // the next call.
    Librairie().Sel_Assm = assm;
    f->TreeViewParametre_Popup(point, QPoint(10, 10));
    QApplication::processEvents();
    EXPECT_TRUE(f->mnuAjouterParam->isVisible());
    f->mnuModifyPopup3->hide();
}

// Goes from a catalogue point to a cutting set: the point's values are added to the selected
// assembly, the catalogue window closes and the parameter list opens on the result.
TEST_F(CatalogueWindow, PointAddedAsASetOpensTheList)
{
    Librairie().Sel_Assm = assm;
    FormEditMatiere* f = FormEditMatiere::Ouvrir();
    choisir(f, QStringLiteral("MU_1"));
    QTreeWidgetItem* point = FormEditMatiere::item(f->TreeViewParametre, QStringLiteral("Mat_1"));
    // Opening the popup makes the adding action visible for the selected assembly, so it has to
    // come before the trigger; the menu itself isn't needed and is hidden.
    f->TreeViewParametre_Popup(point, QPoint(10, 10));
    f->mnuModifyPopup3->hide();
    ui.answers = {ui::Answer::Yes};
    f->mnuAjouterParam->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(f->isVisible());
    // The set from SetUp plus the new one, which is appended and so read at index 2. Its speed
    // comes from the point's Vc of 220 and the cutter's diameter of 10: 7002.8, rounded to 7003.
    ASSERT_EQ(Librairie().Tools[assm].NbCutPara, 2);
    EXPECT_EQ(Librairie().Tools[assm].Param[2].S, 7003); // 1000 x 220 / (pi x 10)
    ParamFraisage* l = ParamFraisage::instanceExistante();
    ASSERT_TRUE(l);
    EXPECT_TRUE(l->isVisible());
    // The assembly's two sets, the separator, the cutter's five.
    EXPECT_EQ(l->lvRecNames->topLevelItemCount(), 8);
}

} // namespace
