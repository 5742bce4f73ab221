// The assembly pane of the main window: what a click on each node selects and
// offers, the insertion mark, removing and converting after the question,
// drops from the library tree, closing a provisional assembly, and the
// assembly commands of the menus.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "model/assemblage.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/mime_cle.h"
#include "ui/main/ouvrir_volet_assemblage.h"
#include "ui/main/tallemo_frm.h"
#include "ui/main/volet_assemblage.h"
#include "ui/panels/selection_arbre.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>

using namespace VoletAssemblage;

namespace {

Coupling forme(const char* nom)
{
    Coupling c;
    c.Type = "FORM";
    c.Name = nom;
    return c;
}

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

// Cutter "F60" (position 1); components "IH40" (clamp below, HSK63 above),
// "EXT50" (HSK63 both sides), "SP200" (spindle on HSK63), "BH100" (basic
// holder); assembly 1 "A1" = F60 + IH40, EXT50, SP200, open in the pane.
class Volet : public ::testing::Test {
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
        // No box of the window's own may wait for an answer.
        script = std::make_unique<UiArbre>();
        // The filters rebuild the tree as the program's start-up has them do.
        Assemblage::hooks().remplirArbrePlat = [] { Chargement_outil::Remplir_Arbre_Plat(1); };

        Cutter c;
        c.Ident = "F60";
        c.Type = "ENDCUTTER";
        c.NumType = 2;
        c.Length = 60;
        c.TotalLen = 80;
        c.CutEdgeLen = 20;
        c.ShankDiam = 12;
        outil = lib().addListedCutter(c);
        Coupling pince;
        pince.Type = "CLAMP";
        pince.Name = "ER";
        pince.MinDiam = 6;
        pince.MaxDiam = 20;
        ih = composant("IH40", 2, "EXTENSION", 40, pince, forme("HSK63"));
        ext = composant("EXT50", 2, "EXTENSION", 50, forme("HSK63"), forme("HSK63"));
        sp = composant("SP200", 6, "SPINDLE", 200, forme("HSK63"), forme("SPDL"));
        bh = composant("BH100", 1, "BASICHOLDER", 100, pince, forme("HSK63"));
        Tool t;
        t.Ident = "A1";
        t.CutterIndex = outil;
        t.NumType = 2;
        for (int h : {ih, ext, sp})
            t.HolderList.append(h);
        t.NbHolder = 3;
        t.LengthOutPut = 60;
        t.LengthToolHolder = 290;
        t.Length = 350;
        a = lib().addTool(t);
        Chargement_outil::Remplir_Arbre_Librairie();
        lib().Sel_Assm = a;
        mnuAssemblage_Click(*fenetre);
    }
    void TearDown() override
    {
        if (QMenu* m = fenetre->menu("PopUpAssemblage"))
            m->hide();
        fenetre.reset();
        script.reset();
        Assemblage::hooks() = Assemblage::Hooks{};
        SelectionArbre::etat() = SelectionArbre::EtatArbre{};
        model::reset();
        Assemblage::reset();
        resetSettings();
    }

    static ToolListe& lib() { return Librairie(); }
    static int composant(const char* ident, int classe, const char* type, float longueur, Coupling bas,
                         Coupling haut)
    {
        Holder h;
        h.Ident = ident;
        h.NumTyp = classe;
        h.Type = type;
        h.Length = longueur;
        h.CpDn = bas;
        h.CpUp = haut;
        return lib().addListedHolder(h);
    }
    // The library-tree key of a listed component.
    static QString cleComposant(int holder)
    {
        for (int n = 1; n <= lib().Comp_Ind.count(); ++n)
            if (lib().Comp_Ind[n] == holder)
                return "Comp_" + QString::number(n);
        return {};
    }
    ArbreCles& volet() { return *fenetre->TreeViewAssemblage; }
    QTreeWidgetItem* noeud(const QString& cle) { return volet().noeud(cle); }

    // A press of a mouse button on a pane node, as the user makes it.
    void presser(const QString& cle, Qt::MouseButton bouton)
    {
        QTreeWidgetItem* n = noeud(cle);
        ASSERT_NE(n, nullptr) << cle.toStdString();
        const QPoint p = volet().visualItemRect(n).center();
        QMouseEvent appui(QEvent::MouseButtonPress, p, volet().viewport()->mapToGlobal(p), bouton, bouton,
                          Qt::NoModifier);
        QApplication::sendEvent(volet().viewport(), &appui);
        QMouseEvent relache(QEvent::MouseButtonRelease, p, volet().viewport()->mapToGlobal(p), bouton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(volet().viewport(), &relache);
    }
    // A library node dropped on a pane node ("" = on no node); true when the
    // pane accepted the drag.
    bool deposer(const QString& cleGlissee, const QString& cible, const char* format = MimeCleNoeud)
    {
        QMimeData donnees;
        donnees.setData(QLatin1String(format), cleGlissee.toUtf8());
        QPoint p(2, volet().viewport()->height() - 2);
        if (!cible.isEmpty())
            p = volet().visualItemRect(noeud(cible)).center();
        QDragEnterEvent entree(p, Qt::CopyAction | Qt::MoveAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(volet().viewport(), &entree);
        if (!entree.isAccepted())
            return false;
        QDropEvent depot(QPointF(p), Qt::CopyAction | Qt::MoveAction, &donnees, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(volet().viewport(), &depot);
        return depot.isAccepted();
    }
    QList<int> itemsVisibles()
    {
        QList<int> v;
        for (int i = 1; i <= 4; ++i)
            if (fenetre->action(QString("MnuPopUpAssemblage(%1)").arg(i))->isVisible())
                v << i;
        return v;
    }
    QColor fond(const QString& cle) { return noeud(cle)->background(0).color(); }
    QStringList pile(int assemblage)
    {
        QStringList noms;
        for (int i : lib().Tools[assemblage].HolderList)
            noms << lib().Holders[i].Ident;
        return noms;
    }

    std::unique_ptr<TALLEMO_FRM> fenetre;
    std::unique_ptr<UiArbre> script;
    int outil = 0, ih = 0, ext = 0, sp = 0, bh = 0, a = 0;
};

TEST_F(Volet, OpeningShowsThePaneInPlaceOfTheDetailTree)
{
    EXPECT_FALSE(volet().isHidden());
    EXPECT_FALSE(fenetre->ButtonCloseAssm->isHidden());
    EXPECT_TRUE(fenetre->TreeViewDetail->isHidden());
    EXPECT_EQ(IdAssemblageEdite(), a);
    EXPECT_EQ(volet().cles(), (QStringList{"Racine", "Cutter", "Assm_1", "Assm_2", "Assm_3"}));
    EXPECT_EQ(FiltreActif(), -1) << "the library tree shows what fits the assembly";
}

TEST_F(Volet, ClickOnEachNodeSelectsOrOffers)
{
    struct Case {
        const char* cle;
        Qt::MouseButton bouton;
        QList<int> items;      // pop-up items offered (none when no pop-up opens)
        int composantVolet;    // IdComposantAssemblage after the click
        int selComp, selTool, selAssm;
    } cases[] = {
        {"Assm_1", Qt::RightButton, {1, 2, 3, 4}, 1, 0, 0, 0},
        {"Assm_2", Qt::RightButton, {1, 2, 3}, 2, 0, 0, 0},
        {"Assm_3", Qt::RightButton, {1, 2, 3}, 3, 0, 0, 0},
        {"Racine", Qt::RightButton, {1}, 0, 0, 0, 1},
        {"Cutter", Qt::RightButton, {1}, 0, 0, 1, 0},
        {"Assm_3", Qt::LeftButton, {}, 0, 3, 0, 0},
        {"Cutter", Qt::LeftButton, {}, 0, 0, 1, 0},
    };
    QMenu* popup = fenetre->menu("PopUpAssemblage");
    ASSERT_NE(popup, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cle) + (c.bouton == Qt::RightButton ? " right" : " left"));
        IdComposantAssemblage() = 0;
        lib().Sel_Comp = lib().Sel_Tool = lib().Sel_Assm = 0;
        presser(c.cle, c.bouton);
        EXPECT_EQ(popup->isVisible(), !c.items.isEmpty());
        if (!c.items.isEmpty()) {
            EXPECT_EQ(itemsVisibles(), c.items);
        }
        popup->hide();
        EXPECT_EQ(IdComposantAssemblage(), c.composantVolet);
        // Selections are indexes in the library's arrays.
        EXPECT_EQ(lib().Sel_Comp, c.selComp ? sp : 0);
        EXPECT_EQ(lib().Sel_Tool, c.selTool ? outil : 0);
        EXPECT_EQ(lib().Sel_Assm, c.selAssm ? a : 0);
    }
}

TEST_F(Volet, ANodeWhoseComponentIsGoneSelectsNothing)
{
    lib().Tools[a].HolderList.removeAt(3);
    lib().Tools[a].NbHolder = 2;
    ScriptedUi ui;
    presser("Assm_3", Qt::LeftButton);
    EXPECT_EQ(lib().Sel_Comp, 0);
    ASSERT_FALSE(ui.status2.isEmpty());
    EXPECT_TRUE(ui.status2.last().contains("TreeViewAssemblage_NodeClick"));
}

TEST_F(Volet, InsertionMarkMovesAndIsConsumedByTheNextComponent)
{
    ScriptedUi ui;
    presser("Assm_2", Qt::RightButton);
    MnuPopUpAssemblage_Click(*fenetre, 2);
    EXPECT_EQ(PositionInsertion(), 2);
    EXPECT_EQ(fond("Assm_2"), QColor(Qt::red));
    EXPECT_TRUE(ui.captionText.endsWith(" *"));

    presser("Assm_3", Qt::RightButton);
    MnuPopUpAssemblage_Click(*fenetre, 2);
    EXPECT_EQ(PositionInsertion(), 3);
    EXPECT_EQ(fond("Assm_2"), QColor(Qt::white));
    EXPECT_EQ(fond("Assm_3"), QColor(Qt::red));

    // A cutter dropped meanwhile leaves the mark, and the refilled pane shows it.
    ASSERT_TRUE(deposer("Outil_1", "Assm_1"));
    EXPECT_EQ(PositionInsertion(), 3);
    EXPECT_EQ(fond("Assm_3"), QColor(Qt::red));

    // The next component goes in there, untested, and the mark is gone.
    ASSERT_TRUE(deposer(cleComposant(bh), "Racine"));
    EXPECT_EQ(pile(a), (QStringList{"IH40", "EXT50", "BH100", "SP200"}));
    EXPECT_EQ(PositionInsertion(), 0);
    for (const QString& cle : volet().cles())
        EXPECT_NE(fond(cle), QColor(Qt::red)) << cle.toStdString();
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(Volet, RemovingAndConvertingAskFirst)
{
    struct Case {
        const char* nom;
        const char* cle;
        int item;
        ui::Answer reponse;
        const char* composant;     // the one named in the question
        int titre;
        QStringList pileApres;
        float longueurOutil;
    } cases[] = {
        {"remove, No", "Assm_2", 3, ui::Answer::No, "EXT50", 9032, {"IH40", "EXT50", "SP200"}, 60},
        {"remove, Yes", "Assm_2", 3, ui::Answer::Yes, "EXT50", 9032, {"IH40", "SP200"}, 60},
        {"convert, No", "Assm_1", 4, ui::Answer::No, "IH40", 3137, {"IH40", "EXT50", "SP200"}, 60},
        {"convert, Yes", "Assm_1", 4, ui::Answer::Yes, "IH40", 3137, {"EXT50", "SP200"}, 100},
    };
    const Tool avant = lib().Tools[a];
    const Cutter outilAvant = lib().Cutters[outil];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        lib().Tools[a] = avant;
        lib().Cutters[outil] = outilAvant;
        Rafraichir_Volet(*fenetre);
        ScriptedUi ui;
        presser(c.cle, Qt::RightButton);
        fenetre->menu("PopUpAssemblage")->hide();
        ui.answers = {c.reponse};
        MnuPopUpAssemblage_Click(*fenetre, c.item);
        ASSERT_EQ(ui.boxes.size(), 1);
        // "Supprimer : " or "Convertir en queue d'outil ", the name, "Etes-vous sûr ?".
        const QString debut = c.item == 3 ? QString::fromUtf8("Supprimer : ") : QString::fromUtf8("Convertir en queue d'outil ");
        EXPECT_EQ(ui.boxes[0].text, debut + c.composant + "\n" + QString::fromUtf8("Etes-vous sûr ?"));
        EXPECT_EQ(ui.boxes[0].title, Ressource::MyLoadResString(c.titre));
        EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::YesNo);
        EXPECT_EQ(pile(a), c.pileApres);
        // The conversion works on the assembly's own copy of the cutter: the
        // library cutter keeps its length.
        EXPECT_FLOAT_EQ(lib().Cutters[lib().Tools[a].CutterIndex].Length, c.longueurOutil);
        EXPECT_FLOAT_EQ(lib().Cutters[outil].Length, 60);
        // The pane follows the assembly.
        EXPECT_EQ(volet().cles().size(), 2 + c.pileApres.size());
        EXPECT_EQ(ui.captionText.endsWith(" *"), c.reponse == ui::Answer::Yes);
    }
}

TEST_F(Volet, DropsOfLibraryNodesOnly)
{
    ScriptedUi ui;
    EXPECT_FALSE(deposer("Comp_1", "Cutter", "text/plain")) << "only the library tree's own drags";
    EXPECT_EQ(pile(a), (QStringList{"IH40", "EXT50", "SP200"}));

    // EXT50 dropped on EXT50's node: tested against both neighbours, replaced.
    SelectionArbre::etat().NoeudGlisse = cleComposant(ext);
    SelectionArbre::etat().GlisserEnCours = true;
    ASSERT_TRUE(deposer(cleComposant(ext), "Assm_2"));
    EXPECT_EQ(IdComposantAssemblage(), 2);
    EXPECT_TRUE(SelectionArbre::etat().NoeudGlisse.isEmpty());
    EXPECT_FALSE(SelectionArbre::etat().GlisserEnCours);
    EXPECT_EQ(lib().Sel_Assm, a);
    EXPECT_TRUE(ui.captionText.endsWith(" *"));

    // A component on the assembly's own node is refused with the component message.
    ASSERT_TRUE(deposer(cleComposant(bh), "Racine"));
    EXPECT_EQ(IdComposantAssemblage(), -1);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.startsWith(Ressource::MyLoadResString(1305)));
    EXPECT_EQ(pile(a), (QStringList{"IH40", "EXT50", "SP200"}));

    // With the pane closed nothing is taken.
    ButtonCloseAssm_Click(*fenetre);
    EXPECT_FALSE(Accepte_Glisser(nullptr));
    QMimeData d;
    d.setData(QLatin1String(MimeCleNoeud), "Comp_1");
    EXPECT_FALSE(Accepte_Glisser(&d));
}

TEST_F(Volet, ProvisionalAssemblyClosedAtOnceLeavesLibraryAndTree)
{
    struct Case {
        const char* nom;
        bool depot;
    } cases[] = {{"closed at once", false}, {"closed after one drop", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        ButtonCloseAssm_Click(*fenetre);
        while (lib().Tools.count() > 1)
            lib().Tools.removeAt(lib().Tools.count());
        lib().syncCounts();
        lib().Cutters[outil].AssemblyOnly = 0;
        // What the double click does on a cutter: a new assembly around it.
        Tool t;
        t.Ident = "Nouveau Assemblage";
        t.CutterIndex = outil;
        t.NumType = 2;
        t.Length = t.LengthOutPut = 60;
        const int n = lib().addTool(t);
        lib().Cutters[outil].AssemblyOnly = 1;
        Chargement_outil::Remplir_Arbre_Librairie();
        Ouvrir_Volet_Assemblage(*fenetre, n);
        Assemblage_Provisoire(2, outil, 0);
        UiArbre ui;
        if (c.depot) {
            ASSERT_TRUE(deposer(cleComposant(ih), "Cutter"));
        }

        fenetre->ButtonCloseAssm->click();

        EXPECT_TRUE(volet().isHidden());
        EXPECT_TRUE(fenetre->ButtonCloseAssm->isHidden());
        EXPECT_FALSE(fenetre->TreeViewDetail->isHidden());
        EXPECT_EQ(IdAssemblageEdite(), 0);
        EXPECT_EQ(lib().NB_Assm, c.depot ? 2 : 1);
        EXPECT_EQ(lib().Tools.count(), lib().NB_Assm);
        EXPECT_EQ(fenetre->TreeViewTOOL->noeud("Assm_2") != nullptr, c.depot);
        EXPECT_EQ(lib().Cutters[outil].AssemblyOnly, c.depot ? 1 : 0);
        EXPECT_EQ(lib().Tools[1].Ident, "A1") << "the library's other assemblies stay";
        if (c.depot) {
            EXPECT_EQ(pile(2), QStringList{"IH40"});
            EXPECT_EQ(lib().Sel_Assm, 2);
            EXPECT_EQ(fenetre->TreeViewTOOL->currentItem(), fenetre->TreeViewTOOL->noeud("Assm_2"));
            EXPECT_EQ(FiltreActif(), 0) << "every element is shown again";
        }
    }
}

// Closing the pane selects the assembly: the frames and the detail tree show
// it, not the part last clicked in the pane; the library tree keeps open what
// was open.
TEST_F(Volet, ClosingThePaneShowsTheAssemblyAndKeepsTheTreeOpen)
{
    // The tree as the user left it before opening the pane: tools open,
    // components closed.
    ButtonCloseAssm_Click(*fenetre);
    QApplication::processEvents();
    ArbreCles& arbre = *fenetre->TreeViewTOOL;
    arbre.noeud("LIB_TOOL")->setExpanded(true);
    arbre.noeud("LIB_CMP")->setExpanded(false);
    lib().Sel_Assm = a;
    mnuAssemblage_Click(*fenetre);
    ASSERT_FALSE(volet().isHidden());

    presser("Cutter", Qt::LeftButton);
    QApplication::processEvents();
    auto* nom = fenetre->FrameDetail->findChild<QLineEdit*>("TextName");
    ASSERT_NE(nom, nullptr);
    ASSERT_EQ(nom->text(), "F60");

    fenetre->ButtonCloseAssm->click();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();

    EXPECT_EQ(lib().Sel_Assm, a);
    EXPECT_EQ(nom->text(), "A1");
    ASSERT_NE(fenetre->TreeViewDetail->noeud("Racine"), nullptr);
    EXPECT_EQ(fenetre->TreeViewDetail->noeud("Racine")->text(0), "A1");
    EXPECT_TRUE(arbre.noeud("LIB_TOOL")->isExpanded());
    EXPECT_FALSE(arbre.noeud("LIB_CMP")->isExpanded());
    // The assembly shown by the close opens its own group.
    EXPECT_TRUE(arbre.noeud("LIB_ASSEMBLY_TOOL")->isExpanded());
}

TEST_F(Volet, ProvisionalAssemblyThatIsNotTheLastIsTheOneRemoved)
{
    ButtonCloseAssm_Click(*fenetre);
    Tool t;
    t.Ident = "Nouveau Assemblage";
    const int n = lib().addTool(t);
    Tool autre;
    autre.Ident = "AUTRE";
    lib().addTool(autre);
    Chargement_outil::Remplir_Arbre_Librairie();
    Ouvrir_Volet_Assemblage(*fenetre, n);
    Assemblage_Provisoire(1, ih, 0);
    lib().Holders[ih].AssemblyOnly = 1;
    ButtonCloseAssm_Click(*fenetre);
    ASSERT_EQ(lib().NB_Assm, 2);
    EXPECT_EQ(lib().Tools[1].Ident, "A1");
    EXPECT_EQ(lib().Tools[2].Ident, "AUTRE");
    EXPECT_EQ(lib().Holders[ih].AssemblyOnly, 0);
    // The tree's keys follow the assemblies that moved down.
    ASSERT_NE(fenetre->TreeViewTOOL->noeud("Assm_2"), nullptr);
    EXPECT_EQ(fenetre->TreeViewTOOL->noeud("Assm_2")->text(0), "AUTRE");
    EXPECT_EQ(fenetre->TreeViewTOOL->noeud("Assm_3"), nullptr);
}

TEST_F(Volet, ReportModifWithoutSelectionShowsZero)
{
    lib().Sel_Assm = 0;
    ScriptedUi ui;
    ui.answers = {ui::Answer::Yes};
    fenetre->action("mnuReportModif")->trigger();
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[0].text, QString::fromUtf8("Etes-vous sûr ?"));
    EXPECT_EQ(ui.boxes[0].title, "Prise en compte des modifications");
    EXPECT_EQ(ui.boxes[1].text, QString::fromUtf8("Element(s) modifié(s) =0"));
}

TEST_F(Volet, MenuCommandsAskWithTheirTitleAndDoNothingOnNo)
{
    struct Case {
        const char* action;
        const char* titre;
    } cases[] = {
        {"mnuLiberer", "Prise en compte des modifications"},
        {"mnuDecompose", "Prise en compte des modifications"},
        {"mnuRemark", "Prise en compte des modifications"},
        {"mnuSwithRefMode", "Prise en compte des modifications"},
        {"mnuGrouperHolder", "Grouper Porte-Outil ?"},
        {"mnuDecomposerSpindle", "Détecter et décomposer Broche"},
        {"mnuCopieParamOutil", "Prise en compte des modifications"},
        {"mnuCopieParamAssemblé", "Prise en compte des modifications"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        QAction* action = fenetre->action(QString::fromUtf8(c.action));
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled());
        ScriptedUi ui;
        ui.answers = {ui::Answer::No};
        const int outils = lib().Cutters.count(), composants = lib().Holders.count();
        action->trigger();
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].title, QString::fromUtf8(c.titre));
        EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::YesNo);
        EXPECT_EQ(lib().Tools[a].Remark, QString());
        EXPECT_EQ(lib().Cutters.count(), outils);
        EXPECT_EQ(lib().Holders.count(), composants);
        EXPECT_TRUE(ui.captionText.isEmpty());
    }

    // Answered Yes, the automatic remark is written and the library marked.
    ScriptedUi ui;
    ui.answers = {ui::Answer::Yes};
    fenetre->action("mnuRemark")->trigger();
    EXPECT_EQ(lib().Tools[a].Remark, "IH40 + EXT50 + SP200");
    EXPECT_TRUE(ui.captionText.endsWith(" *"));
}

TEST_F(Volet, OpeningAgainClearsTheProvisionalFlagAndTheMark)
{
    EditionAssemblage() = -1;
    PositionInsertion() = 2;
    lib().Sel_Assm = a;
    // The element pop-up's entry does what the Edit menu's does.
    fenetre->action("mnuCreerAssemblage")->trigger();
    EXPECT_EQ(EditionAssemblage(), 0);
    EXPECT_EQ(PositionInsertion(), 0);
    EXPECT_EQ(IdAssemblageEdite(), a);
    EXPECT_FALSE(volet().isHidden());
}

} // namespace
