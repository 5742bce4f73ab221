// The property frames and the detail tree of the main window always show the
// selected element as it now is: after the library is cleared or loaded,
// after an element is renamed in the tree, and the tree keeps the groups and
// folders that were open across its rebuilds.

#include <gtest/gtest.h>

#include "bibliotheque_exemple.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "model/library.h"
#include "model/modulefolder.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/commandes_elements.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/selection_arbre.h"

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidgetItemIterator>

namespace {

// The scripted interface that rebuilds the library tree when asked, as the
// window's own does.
class UiArbre : public ScriptedUi {
public:
    void requestTreeRebuild() override
    {
        ScriptedUi::requestTreeRebuild();
        Chargement_outil::Remplir_Arbre_Librairie();
    }
};

void laisserFinir()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

class SelectionAJour : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().MYLangId = 1036;
        settings().Affiche_Repertoire = false;
        Ressource::Charger_Lexique();
        SelectionArbre::etat() = SelectionArbre::EtatArbre{};
        exemple::remplir();
        f = std::make_unique<TALLEMO_FRM>();
        f->resize(1144, 764);
        f->show();
        Chargement_outil::Remplir_Arbre_Librairie();
        laisserFinir();
    }
    void TearDown() override
    {
        f.reset();
        DocumentBibliotheque::SansFichier() = false;
        SelectionArbre::etat() = SelectionArbre::EtatArbre{};
        model::reset();
        resetSettings();
    }
    void presser(const QString& cle)
    {
        QTreeWidgetItem* n = f->TreeViewTOOL->noeud(cle);
        ASSERT_NE(n, nullptr) << cle.toStdString();
        f->TreeViewTOOL->setCurrentItem(n);
        SelectionArbre::etat().BoutonSouris = 1;
        emit f->TreeViewTOOL->itemPressed(n, 0);
        laisserFinir();
    }
    QLineEdit* champ(const char* nom) { return f->FrameDetail->findChild<QLineEdit*>(QString::fromLatin1(nom)); }
    QString racineDetail()
    {
        QTreeWidgetItem* r = f->TreeViewDetail->noeud("Racine");
        return r ? r->text(0) : QStringLiteral("<none>");
    }
    QStringList ouverts()
    {
        QStringList l;
        for (QTreeWidgetItemIterator it(f->TreeViewTOOL); *it; ++it)
            if ((*it)->isExpanded())
                l << ArbreCles::cle(*it);
        return l;
    }
    std::unique_ptr<TALLEMO_FRM> f;
};

// Clearing, reloading or opening a library leaves nothing of the element
// that was shown: the frames are hidden, the detail tree holds neither its
// parts nor the magazine table compared with the old library.
TEST_F(SelectionAJour, ClearingOrLoadingALibraryLeavesNothingOfTheOldSelection)
{
    const QString dossier = testenv::freshDir("SelectionAJourCharger");
    settings().Fichier_Lib = dossier + "/tool.xml";
    ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(settings().Fichier_Lib, 1), 0);
    VBArray<Tset> poches;
    poches.resize(1);
    poches[1].Name = "T1";
    poches[1].Number = 1;
    const struct {
        const char* commande;
        bool magasin;
    } cas[] = {{"mnuRAZLibOutil", false}, {"mnuChargerLibOutil", true}, {"mnuChargerFichierOutil", true}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.commande);
        exemple::remplir();
        Chargement_outil::Remplir_Arbre_Librairie();
        presser("Assm_1");
        ASSERT_FALSE(f->FrameInfoBase->isHidden());
        ASSERT_EQ(racineDetail(), "Assemblage fraise D12");
        if (c.magasin)
            Chargement_outil::Affiche_Correspondance_Tset("Magasin", 1, poches);
        UiArbre ui;
        ui.fileNames << settings().Fichier_Lib;
        f->action(c.commande)->trigger();
        laisserFinir();
        EXPECT_TRUE(f->FrameInfoBase->isHidden());
        EXPECT_TRUE(f->FrameParametresAvancee->isHidden());
        EXPECT_EQ(f->TreeViewDetail->noeud("Racine"), nullptr);
        EXPECT_EQ(f->TreeViewDetail->noeud("Assm_1"), nullptr) << "the old magazine table";
    }
}

// The library root or a group selected after an assembly: nothing of the
// assembly stays in the detail tree; a magazine table on show stays.
TEST_F(SelectionAJour, TheRootSelectedShowsNothingOfTheLastElement)
{
    for (const char* racine : {"LIB", "LIB_ASSEMBLY_TOOL"}) {
        SCOPED_TRACE(racine);
        presser("Assm_1");
        ASSERT_EQ(racineDetail(), "Assemblage fraise D12");
        presser(racine);
        EXPECT_TRUE(f->FrameInfoBase->isHidden());
        EXPECT_EQ(racineDetail(), "<none>");
        EXPECT_EQ(f->TreeViewDetail->topLevelItemCount(), 0);
    }
    VBArray<Tset> poches;
    poches.resize(1);
    poches[1].Name = "T1";
    poches[1].Number = 1;
    Chargement_outil::Affiche_Correspondance_Tset("Magasin", 1, poches);
    const int noeuds = f->TreeViewDetail->topLevelItemCount();
    ASSERT_GT(noeuds, 0);
    presser("LIB");
    EXPECT_EQ(f->TreeViewDetail->topLevelItemCount(), noeuds) << "the magazine table stays";
}

// A rename in the tree (F2) reaches the frame and the detail tree: typing in
// "Nom" afterwards starts from the new name, never writes the old one back.
TEST_F(SelectionAJour, RenamingInTheTreeShowsTheNewNameInThePanels)
{
    presser("Outil_1");
    ASSERT_EQ(champ("TextName")->text(), "Fraise 2T D10");
    UiArbre ui;
    CommandesElements::mnuEditionElement_Click(*f, 1);
    QApplication::processEvents();
    QLineEdit* editeur = nullptr;
    for (QLineEdit* e : f->TreeViewTOOL->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            editeur = e;
    ASSERT_NE(editeur, nullptr);
    editeur->setText("Fraise neuve");
    QTest::keyClick(editeur, Qt::Key_Return);
    laisserFinir();
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.Cutters[lib.Sel_Tool].Ident, "Fraise neuve");
    EXPECT_EQ(champ("TextName")->text(), "Fraise neuve");
    EXPECT_EQ(racineDetail(), "Fraise neuve");

    QLineEdit* nom = champ("TextName");
    nom->setFocus();
    nom->end(false);
    QTest::keyClicks(nom, " 2");
    QTest::keyClick(nom, Qt::Key_Return);
    laisserFinir();
    EXPECT_EQ(lib.Cutters[lib.Sel_Tool].Ident, "Fraise neuve 2");
}

// One click on the type box after a click in the tree opens the list of
// types, and the list stays open until a type is chosen.
TEST_F(SelectionAJour, OneClickOnTheTypeOpensItsListAfterATreeSelection)
{
    f->activateWindow();
    presser("Outil_1");
    f->TreeViewTOOL->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QLineEdit* type = champ("TextType");
    auto* liste = f->FrameDetail->findChild<QComboBox*>("ComboTypeB");
    ASSERT_TRUE(type && liste);
    QTest::mouseClick(type, Qt::LeftButton, Qt::NoModifier, type->rect().center());
    laisserFinir();
    EXPECT_TRUE(liste->isVisible());
    EXPECT_TRUE(liste->view()->isVisible()) << "the list is open";

    // Closed without a choice: the library is as it was, and carries no mark.
    const QString titre = f->windowTitle();
    ASSERT_FALSE(titre.endsWith(" *"));
    QTest::keyClick(liste->view(), Qt::Key_Escape);
    laisserFinir();
    EXPECT_FALSE(liste->view()->isVisible());
    f->TreeViewTOOL->setFocus(Qt::MouseFocusReason);
    laisserFinir();
    EXPECT_EQ(f->windowTitle(), titre);
    EXPECT_EQ(Librairie().Cutters[Librairie().Sel_Tool].NumType, 2);

    // Choosing a type with the keys closes it and stores the type.
    QTest::mouseClick(type, Qt::LeftButton, Qt::NoModifier, type->rect().center());
    laisserFinir();
    ASSERT_TRUE(liste->view()->isVisible());
    QWidget* vue = liste->view();
    QTest::keyClick(vue, Qt::Key_Up);
    QTest::keyClick(vue, Qt::Key_Return);
    laisserFinir();
    EXPECT_FALSE(liste->view()->isVisible());
    EXPECT_EQ(Librairie().Cutters[Librairie().Sel_Tool].NumType, 1);
}

// A dimension typed in the panel is drawn at once: the view is painted again
// when the value is validated, without waiting for the mouse to pass over it.
TEST_F(SelectionAJour, ADimensionTypedIsDrawnAtOnce)
{
    struct Peintures : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++n;
            return false;
        }
    } peintures;
    presser("Outil_1");
    f->Pic->installEventFilter(&peintures);
    laisserFinir();
    peintures.n = 0;
    QLineEdit* diametre = champ("TextDiametre");
    diametre->setFocus();
    diametre->selectAll();
    QTest::keyClicks(diametre, "11");
    QTest::keyClick(diametre, Qt::Key_Return);
    laisserFinir();
    EXPECT_EQ(Librairie().Cutters[Librairie().Sel_Tool].Diameter, 11.0f);
    EXPECT_GE(peintures.n, 1);
}

// A delete rebuilds the tree: the groups and folders that were open stay open.
TEST_F(SelectionAJour, TheTreeKeepsWhatWasOpenAcrossADelete)
{
    for (bool parDossier : {false, true}) {
        SCOPED_TRACE(parDossier ? "by folder" : "by kind");
        settings().Affiche_Repertoire = parDossier;
        exemple::remplir();
        ModuleFolder::Reconstruire_Folders();
        Chargement_outil::Remplir_Arbre_Librairie();
        const QString groupe = parDossier ? "LIB/Mandrins" : "LIB_CMP";
        ASSERT_NE(f->TreeViewTOOL->noeud(groupe), nullptr);
        f->TreeViewTOOL->noeud(groupe)->setExpanded(true);
        if (!parDossier)
            f->TreeViewTOOL->noeud("LIB_TOOL")->setExpanded(true);
        const QStringList avant = ouverts();
        presser("Outil_2");
        UiArbre ui;
        ui.answers << ui::Answer::Yes;
        CommandesElements::mnuEditionElement_Click(*f, 6);
        laisserFinir();
        ASSERT_EQ(ui.boxes.size(), 1);
        ASSERT_EQ(Librairie().NB_Tool_Ind, 3);
        for (const QString& cle : avant)
            EXPECT_TRUE(ouverts().contains(cle)) << cle.toStdString();
    }
}

} // namespace
