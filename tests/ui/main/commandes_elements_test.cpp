// The library tree's element commands in the main window: deleting and the
// node shown afterwards, creating in folders and at the root, the assembly
// pane a new assembly opens, renaming in place, and the batch correction window.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "model/assemblage.h"
#include "model/library.h"
#include "model/modulefolder.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/commandes_elements.h"
#include "ui/main/dialogrenomme.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/selection_arbre.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace CommandesElements;

namespace {

class Commandes : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::Charger_Lexique();
        model::reset();
        Assemblage::reset();
        SelectionArbre::etat() = SelectionArbre::EtatArbre{};
        fenetre = std::make_unique<TALLEMO_FRM>();
        fenetre->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        fenetre.reset();
        DocumentBibliotheque::services().annulerCopierColler = nullptr;
        SelectionArbre::etat() = SelectionArbre::EtatArbre{};
        model::reset();
        Assemblage::reset();
        resetSettings();
    }
    ArbreCles& arbre() { return *fenetre->TreeViewTOOL; }
    QTreeWidgetItem* noeud(const QString& cle) { return arbre().noeud(cle); }
    QString parent(const QString& cle)
    {
        QTreeWidgetItem* n = noeud(cle);
        return n && n->parent() ? ArbreCles::cle(n->parent()) : QString();
    }
    // The node is shown: its parents are open and its row lies in the view.
    bool visible(const QString& cle)
    {
        QTreeWidgetItem* n = noeud(cle);
        if (!n)
            return false;
        for (QTreeWidgetItem* p = n->parent(); p; p = p->parent())
            if (!p->isExpanded())
                return false;
        const QRect r = arbre().visualItemRect(n);
        return r.isValid() && arbre().viewport()->rect().contains(r);
    }
    void selectionner(const QString& cle)
    {
        ASSERT_NE(noeud(cle), nullptr) << cle.toStdString();
        arbre().setCurrentItem(noeud(cle));
    }
    static int cutter(const QString& ident, const QString& folder = QString())
    {
        Cutter c;
        c.Ident = ident;
        c.Type = "ENDCUTTER";
        c.NumType = 2;
        c.OrigineFolder = folder;
        return Librairie().addListedCutter(c);
    }
    // The label editor the tree shows, nullptr when none is open.
    QLineEdit* editeurOuvert()
    {
        for (QLineEdit* e : arbre().viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                return e;
        return nullptr;
    }
    std::unique_ptr<TALLEMO_FRM> fenetre;
};

TEST_F(Commandes, DeletingScrollsToTheElementThatTookThePlace)
{
    for (int i = 1; i <= 60; ++i) cutter(QStringLiteral("C%1").arg(i));
    Chargement_outil::Remplir_Arbre_Librairie();
    selectionner("Outil_50");
    ScriptedUi ui;
    ui.answers << ui::Answer::Yes;
    mnuEditionElement_Click(*fenetre, 6);

    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].title, "Supprimer Element");
    EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(9030) + QString::fromUtf8("C50\nEtes-vous sûr ?"));
    EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Question);
    EXPECT_EQ(Librairie().NB_Tool_Ind, 59);
    EXPECT_EQ(noeud("Outil_50")->text(0), "C51");
    EXPECT_EQ(noeud("LIB_TOOL")->text(0), "Outil(s)59");
    EXPECT_TRUE(visible("Outil_50"));
    EXPECT_GT(arbre().verticalScrollBar()->value(), 0);
    EXPECT_EQ(ui.captionText, "Tallemo *");

    // The last one: its key is gone, its previous sibling is shown.
    selectionner("Outil_59");
    ui.answers << ui::Answer::Yes;
    mnuEditionElement_Click(*fenetre, 6);
    EXPECT_EQ(noeud("Outil_59"), nullptr);
    EXPECT_TRUE(visible("Outil_58"));
}

// After a delete the node shown is the selection, and the panels show that
// element: never another one, nor the private copy an assembly holds (which
// the selection left by the deletion could name).
TEST_F(Commandes, DeletingSelectsTheNodeShownAfterwards)
{
    Cutter copie;
    copie.Ident = "Copie privée";
    copie.AssemblyOnly = 1;
    const int prive = Librairie().addCutter(copie);
    Tool t;
    t.Ident = "Assemblage";
    t.CutterIndex = prive;
    Librairie().addTool(t);
    const int a = cutter("A");
    const int b = cutter("B");
    Chargement_outil::Remplir_Arbre_Librairie();
    selectionner("Outil_2");
    Librairie().Sel_Tool = b;
    ScriptedUi ui;
    ui.answers << ui::Answer::Yes;
    mnuEditionElement_Click(*fenetre, 6);
    ASSERT_EQ(Librairie().NB_Tool_Ind, 1);
    EXPECT_EQ(Librairie().Sel_Tool, a);
    EXPECT_EQ(arbre().currentItem(), noeud("Outil_1"));
    EXPECT_EQ(noeud("Outil_1")->text(0), "A");

    // The last one: its group becomes the selection, and no element is selected.
    ui.answers << ui::Answer::Yes;
    mnuEditionElement_Click(*fenetre, 6);
    EXPECT_EQ(Librairie().NB_Tool_Ind, 0);
    EXPECT_EQ(arbre().currentItem(), noeud("LIB_TOOL"));
    EXPECT_LE(Librairie().Sel_Tool, 0);
    EXPECT_EQ(Librairie().Sel_Assm, 0);
    EXPECT_EQ(Librairie().Cutters[prive].Ident, "Copie privée");
}

TEST_F(Commandes, DeletingTheOnlyComponentShowsItsGroupWithTheNewCount)
{
    Holder h;
    h.Ident = "Seul";
    Librairie().addListedHolder(h);
    cutter("C1");
    Chargement_outil::Remplir_Arbre_Librairie();
    selectionner("Comp_1");
    ScriptedUi ui;

    ui.answers << ui::Answer::No;
    mnuEditionElement_Click(*fenetre, 6);
    EXPECT_EQ(Librairie().NB_Comp_Ind, 1);
    EXPECT_TRUE(ui.captionText.isEmpty());

    selectionner("Comp_1");
    ui.answers << ui::Answer::Yes;
    mnuEditionElement_Click(*fenetre, 6);
    EXPECT_EQ(Librairie().NB_Comp_Ind, 0);
    EXPECT_EQ(noeud("LIB_CMP")->text(0), "Composant(s)0");
    EXPECT_TRUE(visible("LIB_CMP"));
    EXPECT_EQ(Commandes::parent("Outil_1"), "LIB_TOOL");
}

TEST_F(Commandes, DeleteFromDiskNamesTheFileAndRemovesIt)
{
    const QString fichier = testenv::freshDir("commandes_elements") + "/fraise.txf";
    ASSERT_TRUE(testenv::writeAll(fichier, "x"));
    settings().Affiche_Repertoire = true;
    ModuleFolder::Creer_Chemin_Folder("a");
    Librairie().Cutters[cutter("Fraise", "a")].OriginalFile = fichier;
    cutter("Autre", "a");
    Chargement_outil::Remplir_Arbre_Librairie();
    selectionner("Outil_1");
    ScriptedUi ui;
    ui.answers << ui::Answer::Yes;
    mnuEditionElement_Click(*fenetre, 7);

    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].title, "Supprimer Element et Fichier sur disque !");
    EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(9030) + QString::fromUtf8("Fraise\n") + QFileInfo(fichier).absoluteFilePath() +
                                    QString::fromUtf8("\nEtes-vous sûr ?"));
    EXPECT_FALSE(QFile::exists(fichier));
    EXPECT_EQ(noeud("Outil_1")->text(0), "Autre");
    EXPECT_EQ(Commandes::parent("Outil_1"), "LIB/a");
    EXPECT_TRUE(visible("Outil_1"));
}

TEST_F(Commandes, NewElementsGoIntoTheFolderOfTheRightClick)
{
    settings().Affiche_Repertoire = true;
    ModuleFolder::Creer_Chemin_Folder("a/b");
    Chargement_outil::Remplir_Arbre_Librairie();
    ScriptedUi ui;
    int annulations = 0;
    DocumentBibliotheque::services().annulerCopierColler = [&annulations] { ++annulations; };

    SelectionArbre::etat().DossierSelectionne = "LIB/a/b";
    MnuNewElement_Click(*fenetre, 2);
    EXPECT_EQ(Commandes::parent("Comp_1"), "LIB/a/b");
    EXPECT_EQ(noeud("Comp_1")->text(0), "Nouveau Composant");
    EXPECT_EQ(ArbreCles::image(noeud("Comp_1")), "Comp_BASICHOLDER");
    EXPECT_TRUE(visible("Comp_1"));
    EXPECT_EQ(Librairie().Holders[1].OrigineFolder, "a/b");
    EXPECT_EQ(ui.captionText, "Tallemo *");
    EXPECT_EQ(annulations, 0);

    MnuNewElement_Click(*fenetre, 5);
    MnuNewElement_Click(*fenetre, 5);
    EXPECT_EQ(Commandes::parent("LIB/a/b/Nouveau Dossier"), "LIB/a/b");
    EXPECT_EQ(noeud("LIB/a/b/Nouveau Dossier 2")->text(0), "Nouveau Dossier 2");
    EXPECT_EQ(ArbreCles::image(noeud("LIB/a/b/Nouveau Dossier 2")), "Folder");
    EXPECT_EQ(annulations, 2);
    EXPECT_NE(ModuleFolder::Trouver_Folder("LIB/a/b/Nouveau Dossier 2"), 0);

    // From the root pop-up: at the root.
    SelectionArbre::etat().DossierSelectionne.clear();
    MnuNewElementRacine_Click(*fenetre, 1);
    EXPECT_EQ(Commandes::parent("Outil_1"), "LIB");
    EXPECT_EQ(ArbreCles::image(noeud("Outil_1")), "Tool_SPHERECUTTER");
    EXPECT_TRUE(Librairie().Cutters[1].OrigineFolder.isEmpty());
    EXPECT_EQ(annulations, 3);
    fenetre->action("mnuCollerRacine")->setEnabled(true);
    MnuNewElementRacine_Click(*fenetre, 2);
    EXPECT_EQ(annulations, 3);
    EXPECT_FALSE(fenetre->action("mnuCollerRacine")->isEnabled());
    EXPECT_FALSE(fenetre->action("mnuCollerFolder")->isEnabled());
    EXPECT_EQ(Commandes::parent("Comp_2"), "LIB");
}

TEST_F(Commandes, ANewAssemblyOpensThePane)
{
    settings().Affiche_Repertoire = true;
    ModuleFolder::Creer_Chemin_Folder("a");
    cutter("C1");
    Chargement_outil::Remplir_Arbre_Librairie();
    ScriptedUi ui;
    SelectionArbre::etat().DossierSelectionne = "LIB/a";
    MnuNewElement_Click(*fenetre, 3);

    ASSERT_EQ(Librairie().NB_Assm, 1);
    EXPECT_EQ(Librairie().Tools[1].Ident, "Nouveau Assemblage");
    EXPECT_EQ(Librairie().Tools[1].OrigineFolder, "a");
    EXPECT_EQ(IdAssemblageEdite(), 1);
    EXPECT_TRUE(fenetre->TreeViewDetail->isHidden());
    EXPECT_FALSE(fenetre->TreeViewAssemblage->isHidden());
    EXPECT_FALSE(fenetre->ButtonCloseAssm->isHidden());
    ASSERT_NE(fenetre->TreeViewAssemblage->noeud("Racine"), nullptr);
    EXPECT_EQ(fenetre->TreeViewAssemblage->noeud("Racine")->text(0), "Nouveau Assemblage");
    // The library tree shows what can take the first place: the cutter.
    EXPECT_EQ(FiltreActif(), -1);
    EXPECT_NE(noeud("Outil_1"), nullptr);
}

TEST_F(Commandes, RenamingInPlaceStoresTheCleanedName)
{
    settings().Affiche_Repertoire = true;
    ModuleFolder::Creer_Chemin_Folder("a/b");
    cutter("Fraise", "a/b");
    cutter("Autre", "a");
    Librairie().Ident = "Atelier";
    Chargement_outil::Remplir_Arbre_Librairie();
    ScriptedUi ui;

    // Types a label in the editor the command opened and presses Enter.
    const auto taper = [this](const QString& texte) {
        QApplication::processEvents();
        QLineEdit* editeur = editeurOuvert();
        ASSERT_NE(editeur, nullptr);
        editeur->setText(texte);
        QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editeur, &entree);
        // The delegate commits in a queued call; the tree rebuild after a
        // folder rename is queued behind it.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    };

    selectionner("Outil_1");
    Librairie().Sel_Tool = 1;
    mnuEditionElement_Click(*fenetre, 1);
    taper("x/y:z");
    EXPECT_EQ(Librairie().Cutters[1].Ident, "x_y z");
    EXPECT_EQ(noeud("Outil_1")->text(0), "x/y:z"); // as typed until the next rebuild
    EXPECT_FALSE(noeud("Outil_1")->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(ui.captionText, "Tallemo *");

    // A folder: the tree is rebuilt with the new keys.
    Librairie().Sel_Tool = 0;
    SelectionArbre::etat().DossierSelectionne = "LIB/a/b";
    selectionner("LIB/a/b");
    mnuRenomerFolder_Click(*fenetre);
    taper("c");
    EXPECT_EQ(noeud("LIB/a/b"), nullptr);
    EXPECT_EQ(Commandes::parent("Outil_1"), "LIB/a/c");
    EXPECT_EQ(noeud("Outil_1")->text(0), "x_y z");
    EXPECT_EQ(Librairie().Cutters[1].OrigineFolder, "a/c");
    EXPECT_TRUE(visible("LIB/a/c"));

    // The root.
    SelectionArbre::etat().DossierSelectionne.clear();
    selectionner("LIB");
    mnuRenommerRacine_Click(*fenetre);
    taper("Atelier: 2");
    EXPECT_EQ(Librairie().Ident, "Atelier  2");
    EXPECT_EQ(noeud("LIB")->text(0), "Atelier  2");

    // An element rename is not started on a folder node, nor on a group.
    selectionner("LIB/a");
    mnuEditionElement_Click(*fenetre, 1);
    QApplication::processEvents();
    EXPECT_EQ(editeurOuvert(), nullptr);
}

TEST_F(Commandes, MenuEntriesAreConnected)
{
    for (const char* nom : {"mnuEditionElement(1)", "mnuEditionElement(6)", "mnuEditionElement(7)",
                            "MnuDeleteFolder", "MnuNewElement(1)", "MnuNewElement(5)", "MnuNewElementRacine(3)",
                            "mnuRenommerRacine", "mnuRenomerFolder", "mnuTraduireElement", "mnuCorrigerNom",
                            "mnuTrierElement"}) {
        QAction* a = fenetre->action(QString::fromLatin1(nom));
        ASSERT_NE(a, nullptr) << nom;
        EXPECT_TRUE(a->isEnabled()) << nom;
    }
}

TEST_F(Commandes, DeletingAFolderMarksTheLibrary)
{
    settings().Affiche_Repertoire = true;
    ModuleFolder::Creer_Chemin_Folder("a/b");
    cutter("in b", "a/b");
    cutter("root");
    Chargement_outil::Remplir_Arbre_Librairie();
    ScriptedUi ui;
    int annulations = 0;
    DocumentBibliotheque::services().annulerCopierColler = [&annulations] { ++annulations; };

    // The root is no folder: nothing is asked, nothing deleted.
    SelectionArbre::etat().DossierSelectionne.clear();
    MnuDeleteFolder_Click(*fenetre);
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_EQ(Librairie().NB_Tool_Ind, 2);

    SelectionArbre::etat().DossierSelectionne = "LIB/a";
    ui.answers << ui::Answer::Yes;
    MnuDeleteFolder_Click(*fenetre);
    EXPECT_EQ(Librairie().NB_Tool_Ind, 1);
    EXPECT_EQ(model::NbDossier(), 0);
    EXPECT_EQ(annulations, 1);
    EXPECT_EQ(ui.captionText, "Tallemo *");
}

// --- The batch correction window ---------------------------------------------

TEST_F(Commandes, CorrectionWindowBoxesButtonsAndClosing)
{
    ScriptedUi ui;
    ModuleFolder::Creer_Chemin_Folder("Mes outils");
    cutter("Fraise 6.5", "Mes outils");
    DialogRenomme* d = DialogRenomme::Afficher(fenetre.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(DialogRenomme::Afficher(fenetre.get()), d); // one window
    EXPECT_EQ(d->windowTitle(), "Renommer Nom et Chemin");
    EXPECT_EQ(d->CheckCorrection[2]->text(), QString::fromUtf8("Remplacer les espaces dans les répertoires"));
    EXPECT_EQ(d->CheckCorrection[6]->text(), "Traduction Czech");
    EXPECT_EQ(d->CommandALL->text(), "Tous");
    EXPECT_EQ(d->CommandAUCUN->text(), "Aucun");
    EXPECT_EQ(d->OKButton->text(), "OK");

    // Nothing checked: nothing changes and the tree is not rebuilt.
    d->OKButton->click();
    EXPECT_EQ(ui.treeRebuilds, 0);
    EXPECT_EQ(Librairie().Cutters[1].Ident, "Fraise 6.5");

    d->CommandALL->click();
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(d->corrections()[size_t(i)]) << i;
    d->CommandAUCUN->click();
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(d->corrections()[size_t(i)]) << i;

    // Box 1 and box 5 by hand: names only.
    d->CheckCorrection[1]->click();
    d->CheckCorrection[5]->click();
    d->OKButton->click();
    EXPECT_EQ(ui.treeRebuilds, 1);
    EXPECT_EQ(ui.captionText, "Tallemo *");
    EXPECT_EQ(Librairie().Cutters[1].Ident, "Fraise_6-5");
    EXPECT_EQ(Librairie().Cutters[1].OrigineFolder, "Mes outils");
    EXPECT_TRUE(d->isVisible()); // stays open

    ui.captionText.clear();
    d->close();
    EXPECT_EQ(ui.captionText, "Tallemo *");
}

// Opened and closed unused (or with nothing checked), the window leaves an
// unchanged library unmarked, so that it still closes without a question.
TEST_F(Commandes, ClosingTheCorrectionWindowUnusedLeavesTheLibraryUnmarked)
{
    ScriptedUi ui;
    ui.captionText = "Tallemo";
    DialogRenomme* d = DialogRenomme::Afficher(fenetre.get());
    d->OKButton->click();
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(d, &echap);
    EXPECT_EQ(ui.captionText, "Tallemo");
    EXPECT_EQ(ui.treeRebuilds, 0);
}

} // namespace
