// The library tree's clipboard in the main window: cut, copy and detail copy
// from the pop-up entries, the paste items' state, the paste into folders and
// at the root, and the clipboard cancelled when its key goes stale.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "model/elementcopie.h"
#include "model/library.h"
#include "model/modulefolder.h"
#include "support/scripted_ui.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/commandes_elements.h"
#include "ui/main/copier_coller.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/raccourcis_arbre.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/selection_arbre.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

using Ressource::MyLoadResString;

class UiArbre : public ScriptedUi {
public:
    void requestTreeRebuild() override
    {
        ScriptedUi::requestTreeRebuild();
        Chargement_outil::Remplir_Arbre_Librairie();
    }
};

class Presse : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::Charger_Lexique();
        settings().Affiche_Repertoire = true;
        model::reset();
        SelectionArbre::etat() = SelectionArbre::EtatArbre{};
        fenetre = std::make_unique<TALLEMO_FRM>();
        fenetre->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        fenetre.reset();
        DocumentBibliotheque::servicesParDefaut();
        ElementCopie() = NoeudCopie{};
        SelectionArbre::etat() = SelectionArbre::EtatArbre{};
        model::reset();
        resetSettings();
    }
    ArbreCles& arbre() { return *fenetre->TreeViewTOOL; }
    QTreeWidgetItem* noeud(const QString& cle) { return arbre().noeud(cle); }
    QString parent(const QString& cle)
    {
        QTreeWidgetItem* n = noeud(cle);
        return n && n->parent() ? ArbreCles::cle(n->parent()) : QString();
    }
    QAction* action(const char* nom) { return fenetre->action(QString::fromLatin1(nom)); }
    void selectionner(const QString& cle)
    {
        ASSERT_NE(noeud(cle), nullptr) << cle.toStdString();
        arbre().setCurrentItem(noeud(cle));
    }
    // A left click on the node: the selection handler shows the entries of its kind.
    void cliquer(const QString& cle)
    {
        selectionner(cle);
        SelectionArbre::etat().BoutonSouris = 1;
        emit arbre().itemPressed(noeud(cle), 0);
    }
    // The entry run from its pop-up menu on the node.
    void commande(const QString& cle, const char* nom)
    {
        cliquer(cle);
        ASSERT_NE(action(nom), nullptr) << nom;
        ASSERT_TRUE(action(nom)->isEnabled()) << nom;
        action(nom)->trigger();
    }
    bool gris(const QString& cle)
    {
        QTreeWidgetItem* n = noeud(cle);
        return n && n->background(0).color() == QColor(127, 127, 127) && n->background(0).style() != Qt::NoBrush;
    }
    bool collerActif() { return action("mnuCollerFolder")->isEnabled() && action("mnuCollerRacine")->isEnabled(); }
    static int cutter(const QString& ident, const QString& folder = QString(), int sets = 0)
    {
        Cutter c;
        c.Ident = ident;
        c.Type = "ENDCUTTER";
        c.OrigineFolder = folder;
        c.NbCutPara = sets;
        c.Param.resize(sets);
        return Librairie().addListedCutter(c);
    }
    static QString dossierOutil(int position)
    {
        return Librairie().Cutters[Librairie().Tool_Ind[position]].OrigineFolder;
    }
    std::unique_ptr<TALLEMO_FRM> fenetre;
};

TEST_F(Presse, CopyShowsThePasteEntriesAndTheCuttingDataPaste)
{
    cutter("Avec", "", 2);
    cutter("Sans");
    Holder h;
    h.Ident = "H";
    Librairie().addListedHolder(h);
    Chargement_outil::Remplir_Arbre_Librairie();
    UiArbre ui;
    QAction* conditions = action("mnuCollerConditionsUsinage");
    EXPECT_FALSE(collerActif());

    commande("Outil_1", "mnuEditionElement(3)");
    const NoeudCopie& c = ElementCopie();
    EXPECT_EQ(c.Cle, "Outil_1");
    EXPECT_EQ(c.Texte, "Avec");
    EXPECT_EQ(c.Image, "Tool_ENDCUTTER");
    EXPECT_EQ(c.Operation, 1);
    EXPECT_TRUE(collerActif());
    EXPECT_TRUE(conditions->isVisible());
    EXPECT_TRUE(conditions->isEnabled());
    EXPECT_TRUE(gris("Outil_1"));
    EXPECT_EQ(ui.captionText, "Tallemo *");

    // A cutter without sets: shown, not enabled; the first node is no longer grey.
    commande("Outil_2", "mnuEditionElement(3)");
    EXPECT_TRUE(conditions->isVisible());
    EXPECT_FALSE(conditions->isEnabled());
    EXPECT_FALSE(gris("Outil_1"));
    EXPECT_TRUE(gris("Outil_2"));

    // A component hides it.
    commande("Comp_1", "mnuEditionElement(3)");
    EXPECT_FALSE(conditions->isVisible());
    EXPECT_FALSE(conditions->isEnabled());
    commande("Outil_1", "mnuEditionElement(2)");
    EXPECT_EQ(ElementCopie().Operation, 0);
    EXPECT_FALSE(gris("Comp_1"));

    // The waiting node is grey again after a rebuild.
    Chargement_outil::Remplir_Arbre_Librairie();
    EXPECT_EQ(ElementCopie().Cle, "Outil_1");
    EXPECT_TRUE(gris("Outil_1"));

    // The document commands' cancel service.
    ui.captionText.clear();
    ASSERT_TRUE(DocumentBibliotheque::services().annulerCopierColler);
    DocumentBibliotheque::services().annulerCopierColler();
    EXPECT_TRUE(ElementCopie().Cle.isEmpty());
    EXPECT_FALSE(collerActif());
    EXPECT_FALSE(gris("Outil_1"));
    EXPECT_EQ(ui.captionText, "Tallemo *");
}

TEST_F(Presse, CutAndCopyPasteIntoFoldersAndAtTheRoot)
{
    ModuleFolder::Creer_Chemin_Folder("a");
    cutter("C1");
    cutter("C2");
    Chargement_outil::Remplir_Arbre_Librairie();
    UiArbre ui;

    commande("Outil_2", "mnuEditionElement(2)");
    commande("LIB/a", "mnuCollerFolder");
    EXPECT_EQ(dossierOutil(2), "a");
    EXPECT_EQ(parent("Outil_2"), "LIB/a");
    EXPECT_TRUE(noeud("LIB/a")->isExpanded());
    EXPECT_TRUE(ElementCopie().Cle.isEmpty());
    EXPECT_FALSE(collerActif());
    EXPECT_FALSE(gris("Outil_2"));

    commande("Outil_2", "mnuEditionElement(3)");
    commande("LIB", "mnuCollerRacine");
    ASSERT_EQ(Librairie().NB_Tool_Ind, 3);
    EXPECT_EQ(dossierOutil(3), "");
    EXPECT_EQ(parent("Outil_3"), "LIB");
    EXPECT_EQ(noeud("Outil_3")->text(0), "C2");
    EXPECT_TRUE(ui.boxes.isEmpty());
}

// A copy stays on the clipboard until the next copy or cut: "Coller" stays
// enabled after a paste and pastes the same element again; a cut goes once.
TEST_F(Presse, ACopyStaysPasteableUntilTheNextCopyOrCut)
{
    ModuleFolder::Creer_Chemin_Folder("a");
    ModuleFolder::Creer_Chemin_Folder("b");
    cutter("C1");
    cutter("C2");
    Holder h;
    h.Ident = "H";
    Librairie().addListedHolder(h);
    Chargement_outil::Remplir_Arbre_Librairie();
    UiArbre ui;

    for (const char* cle : {"Outil_2", "Comp_1"}) {
        SCOPED_TRACE(cle);
        commande(cle, "mnuEditionElement(3)");
        const QString texte = noeud(cle)->text(0);
        const int avant = arbre().cles().size();
        commande("LIB/a", "mnuCollerFolder");
        EXPECT_TRUE(collerActif());
        ASSERT_FALSE(ElementCopie().Cle.isEmpty());
        EXPECT_EQ(noeud(ElementCopie().Cle)->text(0), texte);
        EXPECT_TRUE(gris(ElementCopie().Cle));
        commande("LIB/b", "mnuCollerFolder");
        EXPECT_TRUE(collerActif());
        EXPECT_EQ(arbre().cles().size(), avant + 2);
        int copies = 0;
        for (const QString& k : arbre().cles())
            if (noeud(k)->text(0) == texte && (parent(k) == "LIB/a" || parent(k) == "LIB/b"))
                ++copies;
        EXPECT_EQ(copies, 2);
    }
    EXPECT_TRUE(ui.boxes.isEmpty());

    // A cut is pasted once.
    commande("Outil_1", "mnuEditionElement(2)");
    commande("LIB/b", "mnuCollerFolder");
    EXPECT_TRUE(ElementCopie().Cle.isEmpty());
    EXPECT_FALSE(collerActif());
}

TEST_F(Presse, PasteOnAGroupOfTheViewByKindGoesToTheRoot)
{
    settings().Affiche_Repertoire = false;
    ModuleFolder::Creer_Chemin_Folder("f");
    cutter("C1", "f");
    Chargement_outil::Remplir_Arbre_Librairie();
    UiArbre ui;

    commande("Outil_1", "mnuEditionElement(3)");
    commande("LIB_TOOL", "mnuCollerRacine");
    ASSERT_EQ(Librairie().NB_Tool_Ind, 2);
    EXPECT_EQ(dossierOutil(1), "f");
    EXPECT_EQ(dossierOutil(2), "");
    EXPECT_EQ(parent("Outil_2"), "LIB_TOOL");
}

TEST_F(Presse, CutFolderPastedIntoItselfIsRefused)
{
    for (const char* p : {"a/b", "c"}) ModuleFolder::Creer_Chemin_Folder(p);
    cutter("Cb", "a/b");
    Chargement_outil::Remplir_Arbre_Librairie();
    noeud("LIB/a")->setExpanded(true);
    UiArbre ui;

    commande("LIB/a", "mnuCouperFolder");
    EXPECT_EQ(CleDossierSource(), "LIB/a");
    EXPECT_EQ(ElementCopie().Cle, "LIB/a");
    EXPECT_TRUE(gris("LIB/a"));
    for (const char* cible : {"LIB/a/b", "LIB/a"}) {
        commande(cible, "mnuCollerFolder");
        ASSERT_FALSE(ui.boxes.isEmpty()) << cible;
        EXPECT_EQ(ui.boxes.last().text, MyLoadResString(19940) + " LIB/a");
    }
    EXPECT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(dossierOutil(1), "a/b");
    // The cut still waits for another folder.
    EXPECT_EQ(ElementCopie().Cle, "LIB/a");
    EXPECT_TRUE(collerActif());

    commande("LIB/c", "mnuCollerFolder");
    EXPECT_EQ(parent("LIB/c/a"), "LIB/c");
    EXPECT_EQ(parent("LIB/c/a/b"), "LIB/c/a");
    EXPECT_EQ(dossierOutil(1), "c/a/b");
    EXPECT_EQ(noeud("LIB/a"), nullptr);
}

TEST_F(Presse, ADeletionOrARenumberingCancelsTheClipboard)
{
    for (int i = 1; i <= 3; ++i) cutter(QStringLiteral("C%1").arg(i));
    Chargement_outil::Remplir_Arbre_Librairie();
    UiArbre ui;

    // A delete after a copy.
    commande("Outil_3", "mnuEditionElement(3)");
    selectionner("Outil_1");
    ui.answers << ui::Answer::Yes;
    CommandesElements::mnuEditionElement_Click(*fenetre, 6);
    EXPECT_EQ(Librairie().NB_Tool_Ind, 2);
    EXPECT_TRUE(ElementCopie().Cle.isEmpty());
    EXPECT_FALSE(collerActif());

    // A rebuild after the lists changed under the key (no command told).
    commande("Outil_2", "mnuEditionElement(2)");
    Librairie().Tool_Ind.removeAt(1);
    Librairie().syncCounts();
    Chargement_outil::Remplir_Arbre_Librairie();
    EXPECT_TRUE(ElementCopie().Cle.isEmpty());
    EXPECT_FALSE(collerActif());
    EXPECT_FALSE(gris("Outil_1"));
    // A rename is no renumbering.
    commande("Outil_1", "mnuEditionElement(3)");
    Librairie().Cutters[Librairie().Tool_Ind[1]].Ident = "Autre nom";
    Chargement_outil::Remplir_Arbre_Librairie();
    EXPECT_EQ(ElementCopie().Cle, "Outil_1");
}

TEST_F(Presse, AStaleClipboardPastesNothingAndSaysSo)
{
    ModuleFolder::Creer_Chemin_Folder("a");
    cutter("C1");
    cutter("C2");
    Chargement_outil::Remplir_Arbre_Librairie();
    UiArbre ui;

    commande("Outil_2", "mnuEditionElement(3)");
    // The element goes away without a rebuild: the key names nothing now.
    Librairie().Tool_Ind.removeAt(2);
    Librairie().syncCounts();
    commande("LIB/a", "mnuCollerFolder");
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(19941));
    EXPECT_EQ(Librairie().NB_Tool_Ind, 1);
    EXPECT_EQ(Librairie().Cutters.count(), 2);
    EXPECT_TRUE(ElementCopie().Cle.isEmpty());
    EXPECT_FALSE(collerActif());
}

TEST_F(Presse, DetailCopyOfAnAssemblysCutter)
{
    ModuleFolder::Creer_Chemin_Folder("x");
    Cutter c;
    c.Ident = "Fraise";
    c.Type = "ENDCUTTER";
    c.NbCutPara = 1;
    c.Param.resize(1);
    Tool t;
    t.Ident = "Ensemble";
    t.CutterIndex = Librairie().addCutter(c);
    Librairie().addTool(t);
    Chargement_outil::Remplir_Arbre_Librairie();
    UiArbre ui;

    // What the detail tree's click on the assembly's cutter leaves.
    ToolListe& lib = Librairie();
    lib.Sel_Assm = 0;
    lib.Sel_Comp = 0;
    lib.Sel_Tool = t.CutterIndex;
    fenetre->TreeViewDetail->vider();
    fenetre->TreeViewDetail->setCurrentItem(
        fenetre->TreeViewDetail->ajouter(QString(), "Cutter", "Fraise", "Tool_ENDCUTTER"));
    ui.captionText.clear();
    // Shown by the detail tree's pop-up.
    action("mnuEditionElement(4)")->setVisible(true);
    action("mnuEditionElement(4)")->trigger();
    EXPECT_EQ(ElementCopie().Cle, "Outil_" + QString::number(t.CutterIndex));
    EXPECT_EQ(ElementCopie().Operation, 2);
    EXPECT_EQ(ElementCopie().Texte, "Fraise");
    EXPECT_TRUE(collerActif());
    EXPECT_FALSE(action("mnuCollerConditionsUsinage")->isVisible());
    EXPECT_TRUE(ui.captionText.isEmpty());

    commande("LIB/x", "mnuCollerFolder");
    ASSERT_EQ(lib.NB_Tool_Ind, 1);
    EXPECT_EQ(dossierOutil(1), "x");
    EXPECT_EQ(lib.Cutters[lib.Tool_Ind[1]].Ident, "Fraise");
    EXPECT_NE(lib.Tool_Ind[1], t.CutterIndex);
    EXPECT_EQ(lib.Tools[1].CutterIndex, t.CutterIndex);
    EXPECT_EQ(parent("Outil_1"), "LIB/x");
}

} // namespace

namespace {

void touche(QWidget& w, int cle, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QKeyEvent ev(QEvent::KeyPress, cle, mod);
    QApplication::sendEvent(&w, &ev);
}

// A copy pasted by the keyboard stays pasteable by the keyboard: Ctrl+V
// twice on the same folder pastes twice, as the pop-up's entry does.
TEST_F(Presse, CtrlVTwicePastesTwice)
{
    ModuleFolder::Creer_Chemin_Folder("a");
    cutter("C1");
    Chargement_outil::Remplir_Arbre_Librairie();
    UiArbre ui;

    cliquer("Outil_1");
    touche(arbre(), Qt::Key_C, Qt::ControlModifier);
    cliquer("LIB/a");
    touche(arbre(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Librairie().NB_Tool_Ind, 2);
    touche(arbre(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Librairie().NB_Tool_Ind, 3);
    EXPECT_EQ(ArbreCles::cle(arbre().currentItem()), "LIB/a");
    EXPECT_TRUE(ui.boxes.isEmpty());
}

// The keys of the tree run the commands of the current node's pop-up menu.
TEST_F(Presse, TreeKeysRunTheMenuCommandsOfTheCurrentNode)
{
    ModuleFolder::Creer_Chemin_Folder("a");
    cutter("C1");
    cutter("C2");
    Chargement_outil::Remplir_Arbre_Librairie();
    UiArbre ui;

    cliquer("Outil_2");
    touche(arbre(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(ElementCopie().Cle, "Outil_2");
    EXPECT_EQ(ElementCopie().Operation, 0);
    cliquer("LIB/a");
    touche(arbre(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dossierOutil(2), "a");

    cliquer("Outil_1");
    touche(arbre(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ElementCopie().Operation, 1);
    cliquer("LIB");
    touche(arbre(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Librairie().NB_Tool_Ind, 3);

    // F2 opens the node's label for typing.
    cliquer("Outil_1");
    touche(arbre(), Qt::Key_F2);
    auto* editeur = arbre().viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editeur, nullptr);
    EXPECT_EQ(editeur->text(), "C1");
    editeur->setText("C1 bis");
    QKeyEvent retour(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editeur, &retour);
    QApplication::processEvents();
    EXPECT_EQ(Librairie().Cutters[Librairie().Tool_Ind[1]].Ident, "C1 bis");

    // Del asks, as the menu does, and deletes on Yes.
    ui.answers = {ui::Answer::Yes};
    cliquer("Outil_3");
    arbre().setFocus();
    touche(arbre(), Qt::Key_Delete);
    EXPECT_EQ(Librairie().NB_Tool_Ind, 2);
    ASSERT_FALSE(ui.boxes.isEmpty());
    EXPECT_TRUE(ui.boxes.last().text.startsWith(MyLoadResString(9030)));

    // The menus show the keys; a key without a command on the node is left
    // to the tree.
    EXPECT_EQ(action("mnuEditionElement(1)")->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(action("MnuDeleteFolder")->shortcut(), QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(RaccourcisArbre::Commande("Outil_1", QKeySequence(Qt::CTRL | Qt::Key_V)), "");
    EXPECT_EQ(RaccourcisArbre::Commande("LIB_TOOL", QKeySequence(Qt::Key_F2)), "");
    EXPECT_EQ(RaccourcisArbre::Commande("LIB_TOOL", QKeySequence(Qt::CTRL | Qt::Key_V)), "mnuCollerRacine");
    EXPECT_EQ(RaccourcisArbre::Commande("LIB/a/b", QKeySequence(Qt::Key_F2)), "mnuRenomerFolder");
}

} // namespace
