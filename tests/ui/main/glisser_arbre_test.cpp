// Dragging nodes within the library tree of the main window: the mouse
// events and the drag's events are sent to the tree's viewport; the drag
// itself is run by a test launcher that delivers them in place of the
// platform's drag loop.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "model/elementcopie.h"
#include "model/library.h"
#include "model/modulefolder.h"
#include "support/scripted_ui.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/glisser_arbre.h"
#include "ui/main/mime_cle.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/selection_arbre.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <functional>

namespace {

// Messages scripted, rebuilds done for real.
class UiArbre : public ScriptedUi {
public:
    void requestTreeRebuild() override
    {
        ScriptedUi::requestTreeRebuild();
        Chargement_outil::Remplir_Arbre_Librairie();
    }
};

class Glisser : public ::testing::Test {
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
        GlisserArbre::definirLanceur(nullptr);
        fenetre.reset();
        DocumentBibliotheque::servicesParDefaut();
        ElementCopie() = NoeudCopie{};
        SelectionArbre::etat() = SelectionArbre::EtatArbre{};
        model::reset();
        resetSettings();
    }
    ArbreCles& arbre() { return *fenetre->TreeViewTOOL; }
    QWidget* vue() { return arbre().viewport(); }
    QTreeWidgetItem* noeud(const QString& cle) { return arbre().noeud(cle); }
    QString parent(const QString& cle)
    {
        QTreeWidgetItem* n = noeud(cle);
        return n && n->parent() ? ArbreCles::cle(n->parent()) : QString();
    }
    QPoint centre(const QString& cle)
    {
        QTreeWidgetItem* n = noeud(cle);
        EXPECT_NE(n, nullptr) << cle.toStdString();
        if (!n)
            return {};
        for (QTreeWidgetItem* p = n->parent(); p; p = p->parent())
            p->setExpanded(true);
        arbre().scrollToItem(n);
        return arbre().visualItemRect(n).center();
    }
    static int cutter(const QString& ident, const QString& folder = QString())
    {
        Cutter c;
        c.Ident = ident;
        c.Type = "ENDCUTTER";
        c.OrigineFolder = folder;
        return Librairie().addListedCutter(c);
    }
    void souris(QEvent::Type type, const QPoint& p, Qt::MouseButton bouton, Qt::MouseButtons boutons,
                Qt::KeyboardModifiers touches)
    {
        QMouseEvent e(type, QPointF(p), vue()->mapToGlobal(QPointF(p)), bouton, boutons, touches);
        QApplication::sendEvent(vue(), &e);
    }

    // What the launcher saw of the drag.
    struct Vu {
        bool lance = false;
        QByteArray cle;
        Qt::DropAction defaut = Qt::IgnoreAction;
        QString surbrillance;
        bool accepte = false;
        bool minuterieActive = false;
        int intervalle = 0;
    };

    // A left press on `source` with the keys held, a move past the drag
    // distance, then over `cible` and a drop there (`avantDepot` runs while
    // the mouse is over the target, before the drop).
    Vu glisser(const QString& source, const QString& cible, Qt::KeyboardModifiers touches = Qt::NoModifier,
               const std::function<void()>& avantDepot = {})
    {
        Vu vu;
        const QPoint depart = centre(source);
        GlisserArbre* g = GlisserArbre::de(*fenetre);
        GlisserArbre::definirLanceur([&](QDrag* drag, Qt::DropAction defaut) {
            vu.lance = true;
            vu.cle = drag->mimeData()->data(MimeCleNoeud);
            vu.defaut = defaut;
            const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
            QDragEnterEvent entree(depart, actions, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(vue(), &entree);
            const QPoint p = cible.isEmpty() ? QPoint(5, vue()->height() - 2) : centre(cible);
            QDragMoveEvent survol(p, actions, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(vue(), &survol);
            vu.accepte = survol.isAccepted();
            vu.surbrillance = ArbreCles::cle(g->surbrillance());
            vu.minuterieActive = g->minuterie()->isActive();
            vu.intervalle = g->minuterie()->interval();
            if (avantDepot)
                avantDepot();
            QDropEvent depot(QPointF(p), actions, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(vue(), &depot);
            return depot.dropAction();
        });
        souris(QEvent::MouseButtonPress, depart, Qt::LeftButton, Qt::LeftButton, touches);
        const QPoint loin = depart + QPoint(QApplication::startDragDistance() + 5, 0);
        souris(QEvent::MouseMove, loin, Qt::NoButton, Qt::LeftButton, touches);
        souris(QEvent::MouseButtonRelease, loin, Qt::LeftButton, Qt::NoButton, touches);
        return vu;
    }

    std::unique_ptr<TALLEMO_FRM> fenetre;
};

TEST_F(Glisser, CutterDroppedOnAFolderMovesThereAndKeepsItsKey)
{
    ModuleFolder::Creer_Chemin_Folder("a");
    for (int i = 1; i <= 4; ++i) cutter(QStringLiteral("C%1").arg(i));
    Chargement_outil::Remplir_Arbre_Librairie();
    UiArbre ui;

    const Vu vu = glisser("Outil_4", "LIB/a");
    ASSERT_TRUE(vu.lance);
    EXPECT_EQ(vu.cle, "Outil_4");
    EXPECT_EQ(vu.defaut, Qt::MoveAction);
    EXPECT_TRUE(vu.accepte);
    EXPECT_EQ(vu.surbrillance, "LIB/a");
    // Scrolling and opening folders run on a timer, never in a wait.
    EXPECT_TRUE(vu.minuterieActive);
    EXPECT_EQ(vu.intervalle, 150);

    EXPECT_EQ(Librairie().Cutters[4].OrigineFolder, "a");
    EXPECT_EQ(Librairie().NB_Tool_Ind, 4);
    EXPECT_EQ(Librairie().Sel_Tool, 4);
    EXPECT_EQ(parent("Outil_4"), "LIB/a");
    EXPECT_EQ(arbre().cleSelection(), "Outil_4");
    EXPECT_EQ(ui.treeRebuilds, 1);
    EXPECT_EQ(ui.captionText, "Tallemo *");
    // The drag is over: no highlight, no timer, ready for the next.
    GlisserArbre* g = GlisserArbre::de(*fenetre);
    EXPECT_EQ(g->surbrillance(), nullptr);
    EXPECT_FALSE(g->minuterie()->isActive());
    EXPECT_FALSE(SelectionArbre::etat().GlisserEnCours);
    EXPECT_TRUE(SelectionArbre::etat().NoeudGlisse.isEmpty());
}

TEST_F(Glisser, KeysHeldAtThePressCopy)
{
    ModuleFolder::Creer_Chemin_Folder("a");
    for (int i = 1; i <= 4; ++i) cutter(QStringLiteral("C%1").arg(i));
    Chargement_outil::Remplir_Arbre_Librairie();
    UiArbre ui;

    const Vu vu = glisser("Outil_4", "LIB/a", Qt::ControlModifier);
    EXPECT_EQ(vu.defaut, Qt::CopyAction);
    ASSERT_EQ(Librairie().NB_Tool_Ind, 5);
    EXPECT_EQ(Librairie().Cutters[Librairie().Tool_Ind[5]].Ident, "C4");
    EXPECT_EQ(Librairie().Cutters[Librairie().Tool_Ind[5]].OrigineFolder, "a");
    EXPECT_EQ(Librairie().Cutters[4].OrigineFolder, "");
    EXPECT_EQ(parent("Outil_4"), "LIB");
    EXPECT_EQ(parent("Outil_5"), "LIB/a");
    EXPECT_EQ(SelectionArbre::etat().EtatTouches, 0);

    // The next drag without keys moves again.
    glisser("Outil_3", "LIB/a");
    EXPECT_EQ(Librairie().NB_Tool_Ind, 5);
    EXPECT_EQ(Librairie().Cutters[3].OrigineFolder, "a");
}

TEST_F(Glisser, DropsOnTheRootAGroupOrAnElementDoNothing)
{
    ModuleFolder::Creer_Chemin_Folder("a");
    cutter("C1");
    cutter("C2", "a");
    Chargement_outil::Remplir_Arbre_Librairie();
    UiArbre ui;

    for (const char* cible : {"LIB", "Outil_1", ""}) {
        const Vu vu = glisser("Outil_2", cible);
        EXPECT_TRUE(vu.lance) << cible;
        EXPECT_FALSE(vu.accepte) << cible;
        EXPECT_EQ(Librairie().Cutters[2].OrigineFolder, "a") << cible;
        EXPECT_EQ(parent("Outil_2"), "LIB/a") << cible;
    }
    // A folder onto itself.
    glisser("LIB/a", "LIB/a");
    EXPECT_EQ(model::NbDossier(), 1);
    EXPECT_EQ(ui.treeRebuilds, 0);
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_EQ(Librairie().NB_Tool_Ind, 2);
}

TEST_F(Glisser, FolderDroppedOnAFolderMovesWithItsContent)
{
    for (const char* p : {"x/y/w", "z"}) ModuleFolder::Creer_Chemin_Folder(p);
    cutter("Cy", "x/y");
    cutter("Cw", "x/y/w");
    Chargement_outil::Remplir_Arbre_Librairie();
    noeud("LIB/x")->setExpanded(true);
    UiArbre ui;

    glisser("LIB/x/y", "LIB/z");
    EXPECT_EQ(parent("LIB/z/y"), "LIB/z");
    EXPECT_EQ(parent("LIB/z/y/w"), "LIB/z/y");
    EXPECT_EQ(parent("Outil_1"), "LIB/z/y");
    EXPECT_EQ(parent("Outil_2"), "LIB/z/y/w");
    EXPECT_EQ(noeud("LIB/x/y"), nullptr);
    EXPECT_EQ(arbre().cleSelection(), "LIB/z/y");
    // The drag clicked the folder: the selected folder went with it.
    EXPECT_EQ(SelectionArbre::etat().DossierSelectionne, "z/y");

    // Into its own sub-folder: refused with a message, nothing moves.
    noeud("LIB/z/y")->setExpanded(true);
    glisser("LIB/z", "LIB/z/y/w");
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(19940) + " LIB/z");
    EXPECT_NE(noeud("LIB/z/y/w"), nullptr);
    EXPECT_EQ(Librairie().Cutters[2].OrigineFolder, "z/y/w");
}

TEST_F(Glisser, PocketOntoPocket)
{
    for (int i = 1; i <= 8; ++i) {
        Tset t;
        t.Number = i;
        Librairie().addTset(t);
    }
    Librairie().Tsets[3].Name = "Fraise";
    Librairie().Tsets[3].Ident = "F12";
    Librairie().Tsets[5].Property = "F";
    Chargement_outil::Remplir_Arbre_Librairie();
    noeud("LIB_TSET")->setExpanded(true);
    const QString imageSource = ArbreCles::image(noeud("Tset_3"));
    UiArbre ui;

    // A reserved pocket only becomes the selected one.
    const Vu reserve = glisser("Tset_3", "Tset_5");
    EXPECT_TRUE(reserve.accepte);
    EXPECT_EQ(Librairie().Sel_Tset, 5);
    EXPECT_EQ(Librairie().Tsets[3].Name, "Fraise");
    EXPECT_EQ(noeud("Tset_3")->text(0), "T3 Fraise");

    glisser("Tset_3", "Tset_7");
    EXPECT_EQ(Librairie().Sel_Tset, 7);
    EXPECT_EQ(Librairie().Tsets[7].Ident, "F12");
    EXPECT_EQ(Librairie().Tsets[7].Number, 7);
    EXPECT_EQ(Librairie().Tsets[3].Name, "");
    EXPECT_EQ(noeud("Tset_3")->text(0), "T3 ");
    EXPECT_EQ(ArbreCles::image(noeud("Tset_3")), "L");
    EXPECT_EQ(noeud("Tset_7")->text(0), "T7 F12");
    EXPECT_EQ(ArbreCles::image(noeud("Tset_7")), imageSource);
    // Node by node: no rebuild.
    EXPECT_EQ(ui.treeRebuilds, 0);

    // An element onto a pocket moves nothing.
    cutter("C1");
    Chargement_outil::Remplir_Arbre_Librairie();
    noeud("LIB_TSET")->setExpanded(true);
    EXPECT_FALSE(glisser("Outil_1", "Tset_2").accepte);
    EXPECT_EQ(Librairie().Tsets[2].Name, "");
}

TEST_F(Glisser, TheTimerScrollsAndOpensFoldersUnderTheMouse)
{
    ModuleFolder::Creer_Chemin_Folder("p/q");
    for (int i = 1; i <= 80; ++i) cutter(QStringLiteral("C%1").arg(i));
    Chargement_outil::Remplir_Arbre_Librairie();
    UiArbre ui;
    GlisserArbre* g = GlisserArbre::de(*fenetre);

    // Over a closed folder that holds a folder: one step opens it.
    bool ouvert = false;
    glisser("Outil_1", "LIB/p", Qt::NoModifier, [&] {
        EXPECT_FALSE(noeud("LIB/p")->isExpanded());
        g->Defiler();
        ouvert = noeud("LIB/p")->isExpanded();
    });
    EXPECT_TRUE(ouvert);
    EXPECT_EQ(parent("Outil_1"), "LIB/p");

    // Over the first visible row, each step scrolls up one row.
    arbre().scrollToItem(noeud("Outil_80"));
    QScrollBar* barre = arbre().verticalScrollBar();
    const int avant = barre->value();
    ASSERT_GT(avant, 0);
    int pendant = avant;
    QTreeWidgetItem* haut = nullptr;
    QTreeWidgetItem* hautApres = nullptr;
    glisser("Outil_80", QString(), Qt::NoModifier, [&] {
        // The mouse goes up to the first visible row and stays there.
        haut = arbre().itemAt(QPoint(5, 2));
        g->TreeViewTOOL_DragOver(QPoint(5, 2));
        g->Defiler();
        g->Defiler();
        pendant = barre->value();
        hautApres = arbre().itemAt(QPoint(5, 2));
    });
    ASSERT_NE(haut, nullptr);
    EXPECT_LT(pendant, avant);
    EXPECT_EQ(hautApres, arbre().itemAbove(arbre().itemAbove(haut)));
}

} // namespace
