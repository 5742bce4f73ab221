// The property frames inside the main window: a press on a library tree node
// fills the window's own fields, and the frames keep their places when the
// window is resized between two selections.

#include <gtest/gtest.h>

#include "bibliotheque_exemple.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/modulefolder.h"
#include "support/scripted_ui.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/chargement_outil_detail.h"
#include "ui/panels/selection_arbre.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

class FenetrePanneaux : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().MYLangId = 1036;
        settings().AffichageAvancee = true;
        Ressource::Charger_Lexique();
        Chargement_outil::EtageCourant() = 0;
        exemple::remplir();
    }
    void TearDown() override
    {
        model::reset();
        resetSettings();
    }
    static void presser(TALLEMO_FRM& f, const QString& cle)
    {
        QTreeWidgetItem* n = f.TreeViewTOOL->noeud(cle);
        ASSERT_NE(n, nullptr) << cle.toStdString();
        f.TreeViewTOOL->setCurrentItem(n);
        emit f.TreeViewTOOL->itemPressed(n, 0);
        QApplication::processEvents();
    }
    static QString champ(TALLEMO_FRM& f, const char* nom)
    {
        auto* e = f.FrameDetail->findChild<QLineEdit*>(QString::fromLatin1(nom));
        return e ? e->text() : QStringLiteral("<absent>");
    }
};

TEST_F(FenetrePanneaux, PressedNodeFillsTheWindowsFields)
{
    TALLEMO_FRM f;
    f.resize(1144, 764);
    f.show();
    Chargement_outil::Remplir_Arbre_Librairie();

    presser(f, "Outil_1");
    EXPECT_EQ(Librairie().Sel_Tool, Librairie().Tool_Ind[1]);
    EXPECT_EQ(champ(f, "TextName"), "Fraise 2T D10");
    EXPECT_EQ(champ(f, "TextParamA(1)"), "2.00");
    EXPECT_EQ(f.TreeViewTOOL->toolTip(), "Longueur coupante > longueur utile");
    EXPECT_FALSE(f.FrameParametresAvancee->isHidden());
    EXPECT_EQ(f.twips(f.FrameParametresAvancee).height(), 1700);

    presser(f, "Assm_1");
    EXPECT_EQ(Librairie().Sel_Assm, 1);
    EXPECT_EQ(champ(f, "TextName"), "Assemblage fraise D12");
    EXPECT_NE(f.TreeViewDetail->noeud("Assm_1"), nullptr);
}

TEST_F(FenetrePanneaux, MouseDownNotesButtonKeysAndNodeThenOpensThePopUp)
{
    TALLEMO_FRM f;
    f.resize(1144, 764);
    f.show();
    Chargement_outil::Remplir_Arbre_Librairie();
    f.TreeViewTOOL->expandAll();
    QApplication::processEvents();
    auto presse = [&](QTreeWidgetItem* n, Qt::MouseButton b, Qt::KeyboardModifiers m) {
        const QPoint p = n ? f.TreeViewTOOL->visualItemRect(n).center() : QPoint(5, f.TreeViewTOOL->viewport()->height() - 5);
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(p), f.TreeViewTOOL->viewport()->mapToGlobal(QPointF(p)), b, b, m);
        QApplication::sendEvent(f.TreeViewTOOL->viewport(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(p), f.TreeViewTOOL->viewport()->mapToGlobal(QPointF(p)), b,
                       Qt::NoButton, m);
        QApplication::sendEvent(f.TreeViewTOOL->viewport(), &up);
        QApplication::processEvents();
    };
    SelectionArbre::EtatArbre& e = SelectionArbre::etat();

    presse(f.TreeViewTOOL->noeud("Outil_1"), Qt::RightButton, Qt::ControlModifier);
    EXPECT_EQ(e.BoutonSouris, 2);
    EXPECT_EQ(e.EtatTouches, 2);
    EXPECT_EQ(e.NoeudGlisse, "Outil_1");
    EXPECT_EQ(Librairie().Sel_Tool, Librairie().Tool_Ind[1]);
    QMenu* popup = f.menu("mnuPopUp");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    popup->hide();

    // The middle button opens the pop-up menu as well; the group's is the root's.
    presse(f.TreeViewTOOL->noeud("LIB_TOOL"), Qt::MiddleButton, Qt::NoModifier);
    EXPECT_EQ(e.BoutonSouris, 4);
    EXPECT_EQ(Librairie().Sel_Tool, -1);
    QMenu* racine = f.menu("PopUpRacine");
    ASSERT_NE(racine, nullptr);
    EXPECT_TRUE(racine->isVisible());
    racine->hide();

    // A left press below the last node: no node, no selection change.
    presse(nullptr, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(e.BoutonSouris, 1);
    EXPECT_EQ(e.EtatTouches, 1);
    EXPECT_EQ(e.NoeudGlisse, "");
    EXPECT_EQ(Librairie().Sel_Tool, -1);
}

// The root's pop-up offers new folders, and the separator above them, only
// when the tree shows folders.
TEST_F(FenetrePanneaux, RootPopUpShowsTheNewFolderEntriesByTheFolderSetting)
{
    TALLEMO_FRM f;
    f.resize(1144, 764);
    f.show();
    Chargement_outil::Remplir_Arbre_Librairie();
    auto* separateur = qobject_cast<QAction*>(f.controle("separatorpopupRacine1"));
    ASSERT_NE(separateur, nullptr);
    QMenu* nouveau = f.menu("MnuNewRacine");
    ASSERT_NE(nouveau, nullptr);
    for (bool dossiers : {false, true, false}) {
        SCOPED_TRACE(dossiers);
        settings().Affiche_Repertoire = dossiers;
        SelectionArbre::etat().BoutonSouris = 2;
        presser(f, "LIB");
        EXPECT_EQ(separateur->isVisible(), dossiers);
        EXPECT_EQ(nouveau->menuAction()->isVisible(), dossiers);
        if (QMenu* m = f.menu("PopUpRacine")) m->hide();
    }
}

TEST_F(FenetrePanneaux, ADeletedFolderIsNoLongerTheSelectedOne)
{
    TALLEMO_FRM f;
    ScriptedUi ui;
    ui.answers << ui::Answer::Yes;
    ModuleFolder::Reconstruire_Folders();
    SelectionArbre::etat().DossierSelectionne = "LIB/Mandrins";
    ASSERT_TRUE(ModuleFolder::Supprimer_Folder("LIB/Mandrins"));
    EXPECT_EQ(SelectionArbre::etat().DossierSelectionne, "");
}

TEST_F(FenetrePanneaux, FramesKeepTheirPlacesAcrossAResize)
{
    TALLEMO_FRM f;
    f.resize(1000, 700);
    f.show();
    Chargement_outil::Remplir_Arbre_Librairie();
    presser(f, "Outil_1");

    // Wider window: the frames take the detail area's width, and the annex
    // frame sits below the advanced frame's height for this type (1700), not
    // below the height the window was designed with.
    f.resize(1500, 900);
    QApplication::processEvents();
    f.Form_Resize();
    const int largeur = f.twips(f.FrameDetail).width() - 200;
    auto sousAvancee = [&] {
        const QRect a = f.twips(f.FrameParametresAvancee);
        return a.top() + a.height() + 50;
    };
    EXPECT_EQ(f.twips(f.FrameParametresAvancee).width(), largeur);
    EXPECT_EQ(f.twips(f.FrameInfoAnnexe).top(), sousAvancee());

    // A step drill (height 2300) selected after the resize: the annex moves
    // down with it and no frame falls back to its designed width.
    presser(f, "Outil_4");
    EXPECT_EQ(f.twips(f.FrameParametresAvancee).height(), 2300);
    EXPECT_EQ(f.twips(f.FrameInfoAnnexe).top(), sousAvancee());
    EXPECT_EQ(f.twips(f.FrameParametresAvancee).width(), largeur);
    EXPECT_EQ(f.twips(f.FrameInfoAnnexe).width(), largeur);

    // With the advanced frame off, the annex follows the base frame.
    settings().AffichageAvancee = false;
    presser(f, "Outil_1");
    f.Form_Resize();
    const QRect b = f.twips(f.FrameInfoBase);
    EXPECT_TRUE(f.FrameParametresAvancee->isHidden());
    EXPECT_EQ(f.twips(f.FrameInfoAnnexe).top(), b.top() + b.height() + 50);
}

// The keys that move the current node select it as a click does.
TEST_F(FenetrePanneaux, KeyboardMovesSelectTheCurrentNode)
{
    TALLEMO_FRM f;
    f.resize(1144, 764);
    f.show();
    Chargement_outil::Remplir_Arbre_Librairie();
    f.TreeViewTOOL->expandAll();
    presser(f, "Outil_1");
    ASSERT_EQ(champ(f, "TextName"), "Fraise 2T D10");

    QTreeWidget* arbre = f.TreeViewTOOL;
    const auto cleCourante = [&] { return ArbreCles::cle(arbre->currentItem()); };
    const auto suitLaSelection = [&] {
        const QString cle = cleCourante();
        if (cle.startsWith(QLatin1String("Outil_"))) {
            const int n = cle.mid(6).toInt();
            EXPECT_EQ(Librairie().Sel_Tool, Librairie().Tool_Ind[n]) << cle.toStdString();
            EXPECT_EQ(champ(f, "TextName"), Librairie().Cutters[Librairie().Tool_Ind[n]].Ident);
        } else if (cle.startsWith(QLatin1String("Assm_"))) {
            EXPECT_EQ(Librairie().Sel_Assm, cle.mid(5).toInt()) << cle.toStdString();
            EXPECT_EQ(champ(f, "TextName"), Librairie().Tools[cle.mid(5).toInt()].Ident);
        }
    };
    for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_Up}) {
        const QString avant = cleCourante();
        QKeyEvent appui(QEvent::KeyPress, k, Qt::NoModifier);
        QKeyEvent lache(QEvent::KeyRelease, k, Qt::NoModifier);
        QApplication::sendEvent(arbre, &appui);
        QApplication::sendEvent(arbre, &lache);
        QApplication::processEvents();
        SCOPED_TRACE(avant.toStdString() + " -> " + cleCourante().toStdString());
        suitLaSelection();
    }
    // A typed letter finds the next node whose text starts with it.
    presser(f, "Outil_1");
    QKeyEvent lettre(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("A"));
    QApplication::sendEvent(arbre, &lettre);
    QKeyEvent lettreLachee(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("A"));
    QApplication::sendEvent(arbre, &lettreLachee);
    QApplication::processEvents();
    EXPECT_TRUE(arbre->currentItem()->text(0).startsWith(QLatin1Char('A'), Qt::CaseInsensitive));
    suitLaSelection();
}

// The name is locked until a double-click; the boxes written back take what
// is typed and keep it; those nothing writes back stay read-only. At the
// window's design size with the advanced frame shown, every box of the
// frames can be scrolled into view.
// A rename by the name box leaves the library tree as the user had it and
// shows the new name everywhere.
TEST_F(FenetrePanneaux, RenameKeepsTheTreeOpenAndUpdatesEveryView)
{
    settings().Affiche_Repertoire = false;
    TALLEMO_FRM f;
    f.resize(1144, 764);
    f.show();
    Chargement_outil::Remplir_Arbre_Librairie();
    f.TreeViewTOOL->noeud("LIB_TOOL")->setExpanded(true);
    presser(f, "Outil_1");
    auto ouverts = [&f] {
        QStringList l;
        for (QTreeWidgetItemIterator it(f.TreeViewTOOL); *it; ++it)
            if ((*it)->isExpanded()) l << ArbreCles::cle(*it);
        return l;
    };
    const QStringList avant = ouverts();
    ASSERT_TRUE(avant.contains("LIB_TOOL"));

    auto* nom = f.FrameDetail->findChild<QLineEdit*>("TextName");
    nom->setFocus();
    nom->selectAll();
    nom->insert(QString::fromUtf8("Fraise renommée"));
    QKeyEvent retour(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(nom, &retour);
    QApplication::processEvents();

    EXPECT_EQ(model::library().Cutters[model::library().Sel_Tool].Ident, QString::fromUtf8("Fraise renommée"));
    EXPECT_EQ(ouverts(), avant);
    ASSERT_NE(f.TreeViewTOOL->currentItem(), nullptr);
    EXPECT_EQ(ArbreCles::cle(f.TreeViewTOOL->currentItem()), "Outil_1");
    EXPECT_EQ(f.TreeViewTOOL->noeud("Outil_1")->text(0), QString::fromUtf8("Fraise renommée"));
    ASSERT_GT(f.TreeViewDetail->topLevelItemCount(), 0);
    EXPECT_EQ(f.TreeViewDetail->topLevelItem(0)->text(0), QString::fromUtf8("Fraise renommée"));
}

// Switching the language changes at once every text on show: the lists of
// the frames, the tree's groups and the element's boxes.
TEST_F(FenetrePanneaux, LanguageSwitchChangesEveryVisibleText)
{
    settings().Affiche_Repertoire = false;
    TALLEMO_FRM f;
    f.resize(1144, 764);
    f.show();
    Chargement_outil::Remplir_Arbre_Librairie();
    f.TreeViewTOOL->noeud("LIB_TOOL")->setExpanded(true);
    presser(f, "Outil_1");
    auto* rotation = f.FrameDetail->findChild<QComboBox*>("ComboRotation");
    auto* types = f.FrameDetail->findChild<QComboBox*>("ComboTypeB");
    ASSERT_TRUE(rotation && types);
    EXPECT_EQ(rotation->currentText(), QString::fromUtf8("Droite"));

    f.changerLangue(1033);
    EXPECT_EQ(rotation->currentText(), "Right");
    EXPECT_EQ(rotation->itemText(0), "Left");
    EXPECT_EQ(types->itemText(24), "Gun Drill");
    EXPECT_EQ(types->findText(QString::fromUtf8("Foret 3`4")), -1);
    EXPECT_EQ(champ(f, "TextType"), AA_Module_Conversion::Texte_Type_Outil(model::library().Cutters[model::library().Sel_Tool].NumType));
    EXPECT_TRUE(f.TreeViewTOOL->noeud("LIB_TOOL")->text(0).startsWith(Ressource::MyLoadResString(2012)))
        << f.TreeViewTOOL->noeud("LIB_TOOL")->text(0).toStdString();
    EXPECT_TRUE(f.TreeViewTOOL->noeud("LIB_TOOL")->isExpanded());
    EXPECT_EQ(ArbreCles::cle(f.TreeViewTOOL->currentItem()), "Outil_1");

    f.changerLangue(1036);
    EXPECT_EQ(rotation->currentText(), QString::fromUtf8("Droite"));
    EXPECT_EQ(types->itemText(24), QString::fromUtf8("Foret 3`4"));
}

TEST_F(FenetrePanneaux, BoxesKeepWhatIsTypedOrTakeNoTypingAndAllCanBeReached)
{
    TALLEMO_FRM f;
    f.resize(1144, 764);
    f.show();
    Chargement_outil::Remplir_Arbre_Librairie();
    presser(f, "Outil_4");
    auto* nom = f.FrameDetail->findChild<QLineEdit*>("TextName");
    ASSERT_NE(nom, nullptr);
    const QString avant = nom->text();
    // The name takes typing as any box does (no double-click first).
    EXPECT_FALSE(nom->isReadOnly());
    nom->setFocus();
    nom->end(false);
    QKeyEvent touche(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(nom, &touche);
    EXPECT_EQ(nom->text(), avant + "x");
    nom->selectAll();
    nom->insert(avant);
    QKeyEvent retour(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(nom, &retour);
    EXPECT_EQ(model::library().Cutters[model::library().Sel_Tool].Ident, avant);

    auto* diametre = f.FrameDetail->findChild<QLineEdit*>("TextDiametre");
    ASSERT_NE(diametre, nullptr);
    EXPECT_FALSE(diametre->isReadOnly());
    diametre->selectAll();
    diametre->insert(QStringLiteral("13"));
    QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(diametre, &entree);
    EXPECT_FLOAT_EQ(model::library().Cutters[model::library().Sel_Tool].Diameter, 13);

    // A box that takes no typing looks it (the frame's background) and says
    // so when typed into; the others keep the background of a box.
    for (const char* verrouille : {"TextType", "TextOriginalFile"}) {
        auto* e = f.FrameDetail->findChild<QLineEdit*>(verrouille);
        ASSERT_NE(e, nullptr) << verrouille;
        EXPECT_TRUE(e->isReadOnly()) << verrouille;
        EXPECT_EQ(e->palette().color(QPalette::Base), e->palette().color(QPalette::Window)) << verrouille;
    }
    {
        ScriptedUi ui;
        auto* type = f.FrameDetail->findChild<QLineEdit*>("TextType");
        QApplication::sendEvent(type, &touche);
        EXPECT_EQ(ui.lastStatus(), Ressource::MyLoadResString(19986));
    }
    for (const char* ouvert : {"TextName", "TextDiametre"}) {
        auto* e = f.FrameDetail->findChild<QLineEdit*>(ouvert);
        EXPECT_NE(e->palette().color(QPalette::Base), e->palette().color(QPalette::Window)) << ouvert;
    }
    // The pocket frame: the boxes its handlers write take typing and its two
    // measure boxes toggle; the others stay locked.
    const QStringList poche{"TextIdentTset", "TextFullPathTset", "TextNomTset",
                            "TextRemarqueTset", "TextSpeedMeas", "TextJumeauTset"};
    for (QLineEdit* e : f.FrameInfoTset->findChildren<QLineEdit*>())
        EXPECT_EQ(e->isReadOnly(), !poche.contains(e->objectName())) << e->objectName().toStdString();
    for (QCheckBox* c : f.FrameInfoTset->findChildren<QCheckBox*>()) {
        const bool coche = !c->isChecked();
        QMouseEvent clic(QEvent::MouseButtonPress, QPointF(5, 5), c->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c, &clic);
        QMouseEvent lache(QEvent::MouseButtonRelease, QPointF(5, 5), c->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(c, &lache);
        EXPECT_EQ(c->isChecked(), coche) << c->objectName().toStdString();
    }

    ASSERT_FALSE(f.FrameParametresAvancee->isHidden());
    ASSERT_NE(f.DefilementDetail, nullptr);
    QWidget* contenu = f.DefilementDetail->widget();
    for (QGroupBox* g : {f.FrameInfoBase, f.FrameParametresAvancee, f.FrameInfoAnnexe}) {
        const QRect r = g->geometry();
        EXPECT_LE(r.bottom(), contenu->height()) << g->objectName().toStdString();
        // At most the vertical bar's width of the right margin is hidden.
        EXPECT_LE(r.right(), contenu->width() + f.DefilementDetail->verticalScrollBar()->sizeHint().width() + 6)
            << g->objectName().toStdString();
    }
    // Scrolled to the end, the annex frame and its last box stand inside the view.
    f.DefilementDetail->verticalScrollBar()->setValue(f.DefilementDetail->verticalScrollBar()->maximum());
    QApplication::processEvents();
    const QRect port = f.DefilementDetail->viewport()->rect();
    const QRect annexe(f.FrameInfoAnnexe->mapTo(f.DefilementDetail->viewport(), QPoint(0, 0)),
                       f.FrameInfoAnnexe->size());
    EXPECT_LE(annexe.bottom(), port.bottom());
    EXPECT_GE(annexe.top(), port.top());
    auto* remarque = f.FrameInfoAnnexe->findChild<QWidget*>("TextRemarque");
    ASSERT_NE(remarque, nullptr);
    const QRect vu(remarque->mapTo(f.DefilementDetail->viewport(), QPoint(0, 0)), remarque->size());
    EXPECT_TRUE(port.intersects(vu) && vu.bottom() <= port.bottom());
}

} // namespace
