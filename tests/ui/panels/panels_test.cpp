// The property frames, the parameter panel and the selection of the library
// tree, shown offscreen on a small library built in code.

#include <gtest/gtest.h>

#include "bibliotheque_exemple.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "support/scripted_ui.h"
#include "ui/panels/cadres_detail.h"
#include "ui/panels/chargement_outil_detail.h"
#include "ui/panels/parametres_outil.h"
#include "ui/panels/selection_arbre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

using namespace panneaux;

namespace {

// Expected captions are read by number from the resource table, so the checks compare against the
// loaded language and no translated text is written into the tests.
QString T(int n) { return Ressource::MyLoadResString(n); }

// Fixture that wires the frames and a plain detail tree to a small library. A test sends a tree
// key through clic, which runs the selection code; that code sets the Sel_ indexes of
// model::library() and fills the frames, and the test reads the result from the widgets, the
// library and the returned ResultatClic. The library, the settings, the current step and the tree
// state are reached through global accessors, so SetUp puts them in a known state before each
// test.
class Panneaux : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With the advanced display off, the parameter frame stays hidden and the annex frame
        // moves up under the base frame, so most of the checks below need this setting.
        settings().AffichageAvancee = true;
        settings().Affiche_Repertoire = false;
        Chargement_outil::EtageCourant() = 0;
        idx = exemple::remplir();
        // autonome gives hote its value through the reference, so this line has to run before the
        // tree is created with hote as its parent.
        cadres.reset(FrameDetail::autonome(hote));
        arbre = new QTreeWidget(hote);
        Chargement_outil::installerPanneaux(cadres.get(), Chargement_outil::arbreDetailSimple(arbre));
        // The tree state outlives a test. Assigning a fresh one drops the menu flags, the folder
        // and the clicked assembly left by the test before.
        SelectionArbre::etat() = SelectionArbre::EtatArbre{};
        SelectionArbre::etat().BoutonSouris = 1;
        ui.boxes.clear(); // texts the tables may still lack, asked for by the captions
    }
    void TearDown() override
    {
        // The panels are detached before the host is deleted, so the display code holds no pointer
        // to widgets that are gone. The tree goes with its parent hote.
        Chargement_outil::installerPanneaux(nullptr, {});
        delete hote;
        model::reset();
    }
    // Keys and images of the detail tree, depth first.
    QStringList noeuds() const
    {
        QStringList l;
        for (QTreeWidgetItemIterator it(arbre); *it; ++it)
            l << (*it)->data(0, Qt::UserRole + 1).toString() + "=" + (*it)->data(0, Qt::UserRole + 2).toString();
        return l;
    }
    // isHidden reads the widget's own flag. A box that was not hidden itself therefore counts as
    // seen even when its window is not on screen, which isVisible would report as false.
    static bool vu(QWidget* w) { return !w->isHidden(); }
    // NodeClick takes just the key and finds the mouse button in the shared state, so the button
    // must be stored first. Button 1 selects without a pop-up; 2 and 4 also name a pop-up menu in
    // the result.
    SelectionArbre::ResultatClic clic(const QString& cle, int bouton = 1)
    {
        SelectionArbre::etat().BoutonSouris = bouton;
        return SelectionArbre::NodeClick(cle);
    }

    ScriptedUi ui;
    exemple::Indexes idx{};
    QWidget* hote = nullptr;
    std::unique_ptr<FrameDetail> cadres;
    QTreeWidget* arbre = nullptr;
};

TEST_F(Panneaux, ComponentShowsItsColumnAndOnlyTheCoolantBox)
{
    auto r = clic("Comp_1");
    const ToolListe& lib = model::library();
    EXPECT_EQ(lib.Sel_Comp, idx.mandrin);
    // 0 means nothing selected of that kind; a click on a component has to clear the other three
    // indexes.
    EXPECT_EQ(lib.Sel_Tool + lib.Sel_Assm + lib.Sel_Tset, 0);
    auto& b = cadres->base;
    EXPECT_TRUE(b.visible());
    EXPECT_EQ(b.TextName->text(), "Mandrin HSK63 D10");
    EXPECT_FALSE(b.TextName->isReadOnly()); // the name takes typing at once
    EXPECT_EQ(b.TextIDN->text(), "Mandrin HSK63 D10-IDN");
    EXPECT_EQ(b.TextType->text(), T(1803));
    EXPECT_FALSE(vu(b.TextNum));
    EXPECT_FALSE(vu(b.LabelNum));
    EXPECT_EQ(b.TextDiametre->text(), "0.00");
    EXPECT_FALSE(b.TextDiametre->isEnabled());
    EXPECT_EQ(b.TextLength->text(), "65.50");
    EXPECT_EQ(b.TextTotalLength->text(), "100.00");
    EXPECT_FALSE(vu(b.TextDiametreQueue));
    EXPECT_FALSE(vu(b.TextCutEdgeLen));
    EXPECT_FALSE(vu(b.TextUseableLen));
    EXPECT_FALSE(vu(b.TextOutputLength));
    EXPECT_TRUE(vu(b.Command_Magic));
    EXPECT_FALSE(vu(b.Command_Magic2));
    EXPECT_EQ(b.TextConnexionSup->text(), "HSK63");
    EXPECT_TRUE(vu(b.TextConnexionInf));
    EXPECT_EQ(b.TextConnexionInf->text(), "D10");

    auto& a = cadres->avancee;
    ASSERT_TRUE(a.visible());
    EXPECT_EQ(a.hauteur(), 800);
    EXPECT_TRUE(vu(a.CheckCooling));
    EXPECT_EQ(a.CheckCooling->checkState(), Qt::Checked);
    for (QWidget* w : std::initializer_list<QWidget*>{a.CheckRough, a.CheckPilote, a.CheckPlaquette, a.ComboSerie,
                                                      a.ComboRotation, a.TextDent, a.TextParamA[1]})
        EXPECT_FALSE(vu(w)) << w->objectName().toStdString();
    // The annex frame is stacked under the advanced one: its top is the top of that frame, plus
    // its height of 800, plus a gap of 50. A change of height must therefore move the annex too.
    EXPECT_EQ(cadres->annexe.haut(), a.haut() + 800 + 50);
    EXPECT_TRUE(cadres->annexe.visible());
    EXPECT_EQ(cadres->annexe.TextFolder->text(), "Mandrins");
    EXPECT_EQ(cadres->annexe.TextRemarque->toPlainText(), "Serrage hydraulique");
    EXPECT_FALSE(vu(cadres->annexe.LabelInfo));
    EXPECT_FALSE(vu(cadres->annexe.TextOriginalFile));
    EXPECT_FALSE(cadres->tset.visible());
    EXPECT_EQ(noeuds(), QStringList{"Racine=Comp_TOOLHOLDER"});
    // Without a diagnostic to show, the first status text is the key itself. Compare the cutter
    // with a message in the next test.
    EXPECT_EQ(r.statut1, "Comp_1");
}

// Lengths are held in millimetres and converted for display. An inch cutter shows them divided by
// 25.4 with three decimals, so 22 becomes 0.866 and 25.4 becomes 1.000; a millimetre cutter shows
// two decimals.
TEST_F(Panneaux, CutterDimensionsFollowItsUnit)
{
    clic("Outil_2");
    auto& b = cadres->base;
    EXPECT_EQ(model::library().Sel_Tool, idx.fraisePouce);
    EXPECT_EQ(b.TextDiametre->text(), "1.000");
    EXPECT_EQ(b.TextLength->text(), "3.000");
    EXPECT_EQ(b.TextCutEdgeLen->text(), vb::Format(22 / 25.4, "0.000"));
    EXPECT_EQ(b.TextOutputLength->text(), "0.000");
    EXPECT_TRUE(vu(cadres->annexe.LabelInfo));
    EXPECT_EQ(cadres->annexe.LabelInfo->text(), T(3053));
    EXPECT_EQ(cadres->avancee.TextParamA[1]->text(), "1.000");
    EXPECT_EQ(Chargement_outil::OutilTournageCourant(), idx.fraisePouce);

    // The same frames are filled again with a millimetre cutter, which proves that the formats,
    // the inch warning and the hidden boxes of the previous selection do not linger.
    auto r = clic("Outil_1");
    EXPECT_EQ(b.TextDiametre->text(), "10.00");
    EXPECT_TRUE(b.TextDiametre->isEnabled());
    EXPECT_EQ(b.TextNum->text(), "7");
    EXPECT_TRUE(vu(b.TextNum));
    EXPECT_TRUE(vu(b.TextDiametreQueue));
    EXPECT_TRUE(b.TextDiametreQueue->isEnabled());
    EXPECT_FALSE(vu(b.TextConnexionInf));
    EXPECT_FALSE(vu(cadres->annexe.LabelInfo));
    EXPECT_EQ(cadres->avancee.TextDent->text(), "4");
    EXPECT_EQ(cadres->avancee.TextParamA[1]->text(), "2.00");
    EXPECT_EQ(noeuds(), QStringList{"Racine=Tool_ENDCUTTER"});
    // The cutter's diagnostic goes to the tool tip and the first status panel.
    EXPECT_EQ(r.infobulle, "Longueur coupante > longueur utile");
    EXPECT_EQ(r.statut1, r.infobulle);
}

TEST_F(Panneaux, AssemblyShowsItsStackInTheDetailTree)
{
    clic("Assm_1");
    const ToolListe& lib = model::library();
    EXPECT_EQ(lib.Sel_Assm, 1);
    EXPECT_EQ(SelectionArbre::etat().AssemblageClique, 1);
    // An assembly clicked directly has no pocket length; this field receives a value when the
    // assembly is reached through a pocket.
    EXPECT_EQ(lib.Tools[1].LengthTset, 0.0f);
    auto& b = cadres->base;
    EXPECT_EQ(b.TextName->text(), "Assemblage fraise D12");
    EXPECT_EQ(b.TextNum->text(), "12");
    EXPECT_EQ(b.TextType->text(), AA_Module_Conversion::Texte_Type_Outil(2));
    EXPECT_EQ(b.TextDiametre->text(), "12.00");
    EXPECT_FALSE(b.TextDiametreQueue->isEnabled());
    EXPECT_EQ(b.TextLength->text(), "140.00");
    EXPECT_EQ(b.TextUseableLen->text(), "40.00");
    EXPECT_FALSE(vu(b.TextTotalLength));
    EXPECT_TRUE(vu(b.TextOutputLength));
    EXPECT_EQ(b.TextOutputLength->text(), "55.00");
    // The spindle side is the last component of the stack.
    EXPECT_EQ(b.TextConnexionSup->text(), "SK40");
    EXPECT_FALSE(b.TextConnexionSup->isEnabled());
    EXPECT_TRUE(cadres->avancee.visible());
    // In the detail tree the number in Assm_1 and Assm_2 is the position in the stack, not the
    // index of an assembly in the library as in the key that was clicked.
    EXPECT_EQ(noeuds(), (QStringList{"Racine=Assm_ENDCUTTER", "Cutter=Tool_ENDCUTTER", "Assm_1=Comp_TOOLHOLDER",
                                     "Assm_2=Comp_BASICHOLDER"}));
    EXPECT_TRUE(arbre->topLevelItem(0)->isExpanded());

    // mode -1 refreshes the frames and leaves the tree as it was.
    model::library().Tools[1].Ident = "Renamed";
    Chargement_outil::Detail_Outil(-1);
    EXPECT_EQ(b.TextName->text(), "Renamed");
    EXPECT_EQ(arbre->topLevelItem(0)->text(0), "Assemblage fraise D12");
}

TEST_F(Panneaux, AssemblyWithoutCutterOrComponents)
{
    ToolListe& lib = model::library();
    // With no cutter the root takes another image, and with an empty stack there is no last
    // component to supply the upper connection. The count and the list are emptied together so
    // that they agree.
    lib.Tools[1].CutterIndex = 0;
    lib.Tools[1].NbHolder = 0;
    lib.Tools[1].HolderList.clear();
    clic("Assm_1");
    EXPECT_EQ(noeuds(), QStringList{"Racine=Assm_ONLYHOLDER"});
    EXPECT_EQ(cadres->base.TextConnexionSup->text(), "");
}

// A library file whose assembly names a component it does not hold leaves
// that stack position at 0 (no component): the assembly is still shown, the
// empty position gets no node and gives no upper connection.
TEST_F(Panneaux, AssemblyWithAnUnresolvedStackPositionIsStillShown)
{
    ToolListe& lib = model::library();
    lib.Tools[1].HolderList[2] = 0;
    clic("Assm_1");
    auto& b = cadres->base;
    EXPECT_TRUE(b.visible());
    EXPECT_EQ(b.TextName->text(), "Assemblage fraise D12");
    EXPECT_EQ(b.TextConnexionSup->text(), "");
    EXPECT_EQ(noeuds(), (QStringList{"Racine=Assm_ENDCUTTER", "Cutter=Tool_ENDCUTTER", "Assm_1=Comp_TOOLHOLDER"}));

    // Now the hole is at the start. The upper connection is still found, since it comes from the
    // last position, and the remaining node keeps its number 2 instead of being renumbered to 1.
    lib.Tools[1].HolderList[1] = 0;
    lib.Tools[1].HolderList[2] = idx.cone;
    clic("Assm_1");
    EXPECT_TRUE(b.visible());
    EXPECT_EQ(b.TextConnexionSup->text(), "SK40");
    EXPECT_EQ(noeuds(), (QStringList{"Racine=Assm_ENDCUTTER", "Cutter=Tool_ENDCUTTER", "Assm_2=Comp_BASICHOLDER"}));
}

TEST_F(Panneaux, PocketLinkedToAnAssembly)
{
    ToolListe& lib = model::library();
    Tset p;
    // The name has to match the assembly of the sample library. The address alone does not keep
    // the link, as the lost pocket at the end of this test shows.
    p.Name = "Assemblage fraise D12";
    p.Ident = "T12";
    p.Correspondance = 2;
    p.Adresse = 1;
    p.L = 120;
    p.R = 6;
    p.DOC = "Poche avant";
    lib.addTset(p);
    // The same pocket is added a second time without a length, to be completed when it is clicked
    // further down.
    p.L = 0;
    lib.addTset(p);

    clic("Tset_1");
    EXPECT_TRUE(cadres->tset.visible());
    EXPECT_FALSE(cadres->base.visible());
    EXPECT_FALSE(cadres->annexe.visible());
    EXPECT_FALSE(cadres->avancee.visible());
    auto& f = cadres->tset;
    EXPECT_EQ(f.TextNumTset->text(), "1");
    EXPECT_FALSE(f.TextNumTset->isEnabled());
    EXPECT_EQ(f.TextIdentTset->text(), "T12");
    EXPECT_TRUE(f.TextIdentTset->isEnabled());
    EXPECT_EQ(f.TextLTset->text(), "120");
    EXPECT_EQ(f.TextRTset->text(), "6");
    EXPECT_EQ(f.TextRemarqueTset->text(), "Poche avant");
    EXPECT_EQ(lib.Sel_Assm, 1);
    EXPECT_EQ(lib.Tools[1].LengthTset, 120.0f);

    // A pocket without length is completed from its assembly when shown,
    // so the assembly is then shown with that length.
    lib.Tools[1].SettingLen = 138;
    // Cleared so that the 140 expected below can come from this click alone and not from the 120
    // that the first pocket left here.
    lib.Tools[1].LengthTset = 0;
    clic("Tset_2");
    EXPECT_EQ(lib.Tsets[2].Number, 2);
    EXPECT_EQ(lib.Tsets[2].L, 140.0f);
    EXPECT_EQ(lib.Tsets[2].SettingLen, 138.0f);
    EXPECT_EQ(cadres->tset.TextLTset->text(), "140");
    EXPECT_EQ(lib.Tools[1].LengthTset, 140.0f);

    // A pocket whose element is gone is marked and linked to nothing.
    p.Name = "Assemblage disparu";
    // p still carries address 1, a valid assembly, but no element has this name. The click must
    // reset the address to 0 and mark the pocket E rather than show assembly 1.
    const int perdue = lib.addTset(p);
    clic(QStringLiteral("Tset_%1").arg(perdue));
    EXPECT_EQ(lib.Tsets[perdue].Property, "E");
    EXPECT_EQ(lib.Tsets[perdue].Adresse, 0);
    EXPECT_EQ(cadres->tset.TextNum_Tab->text(), "0");
}

TEST_F(Panneaux, PopUpItemsByKind)
{
    auto& menus = SelectionArbre::etat().menus;
    const QStringList fraisage{"mnuTXF", "mnuVoirTXF", "mnuEditContour", "mnuEditContourOutil",
                               "mnuSupprimerContourOutil", "mnuSupContour", "mnuIGES", "mnuExportISO13399",
                               "mnuExportCSV", "mnuExportLibToolWnc", "mnuExportLibToolPowerMill"};
    clic("Outil_1");
    for (const QString& m : fraisage) EXPECT_TRUE(menus.value(m)) << m.toStdString();

    // A turning tool hides every item the table keeps for milling tools.
    auto r = clic("Outil_3", 2);
    // The default of true makes a missing entry fail: the click must have written false for the
    // item, not merely left it out of the map.
    for (const QString& m : fraisage) EXPECT_FALSE(menus.value(m, true)) << m.toStdString();
    for (const char* m : {"mnuExportSTL", "mnuExportLibTool", "mnuAjouterMagasin", "mnuCreerAssemblage",
                          "mnuEditionElement(1)", "mnuEditionElement(6)", "mnuChangerUnité"})
        EXPECT_TRUE(menus.value(m)) << m;
    EXPECT_FALSE(menus.value("mnuEditionElement(4)", true));
    EXPECT_FALSE(menus.value("mnuOriginalFile", true));
    EXPECT_EQ(r.popup, "mnuPopUp");

    // A component: its own items, the mesh items when it has a mesh.
    ToolListe& lib = model::library();
    // Three vertices make one facet, so 36 vertices give the 12 in the second status text.
    lib.Holders[idx.mandrin].Solid.NbVertex = 36;
    r = clic("Comp_1", 2);
    EXPECT_TRUE(menus.value("mnuResetCone"));
    EXPECT_FALSE(menus.value("mnuCollerConditionsUsinage", true));
    EXPECT_TRUE(menus.value("mnuResetMesh"));
    EXPECT_EQ(r.statut2, T(1513) + "12" + T(1514));

    // A cutter whose mesh is only its cutting part: the items and 0 facets.
    lib.Cutters[idx.fraiseMm].SolidCut.NbVertex = 9;
    // The facet count leaves out the cutting part: its 9 vertices would be 3 facets, yet the text
    // says 0. They are still enough to enable the mesh items.
    r = clic("Outil_1", 4);
    EXPECT_TRUE(menus.value("mnuDecalerMesh"));
    EXPECT_EQ(r.statut2, T(1513) + "0" + T(1514));
    EXPECT_EQ(r.popup, "mnuPopUp");

    // Assembly.
    r = clic("Assm_1");
    EXPECT_TRUE(menus.value("mnuXML"));
    EXPECT_TRUE(menus.value("mnuDecompose"));
    EXPECT_FALSE(menus.value("mnuResetCone", true));
    EXPECT_TRUE(r.popup.isEmpty());
}

TEST_F(Panneaux, GroupsRootAndFolders)
{
    ToolListe& lib = model::library();
    auto& e = SelectionArbre::etat();
    // One click and the state expected after it. In the four index columns -1 stands for a whole
    // group, as opposed to 0 for nothing selected. The left click on a folder row expects the path
    // without its LIB/ prefix, while the right click expects the full key.
    struct Cas {
        const char* cle;
        int bouton;
        int comp, tool, assm, tset;
        const char* dossier;
        const char* popup;
    };
    const Cas cas[] = {
        {"LIB_TOOL", 1, 0, -1, 0, 0, "", ""},
        {"LIB_ASSEMBLY_TOOL", 1, 0, 0, -1, 0, "", ""},
        {"LIB_CMP", 1, -1, 0, 0, 0, "", ""},
        {"LIB/Fraises/Boule_D6", 1, 0, 0, 0, 0, "Fraises/Boule_D6", ""},
        {"LIB_TSET", 2, 0, 0, 0, -1, "", "MnuTset"},
        {"LIB/a/b", 2, 0, 0, 0, 0, "LIB/a/b", "PopUpFolder"},
        {"LIB", 1, 0, 0, 0, 0, "", ""},
        {"LIB", 2, 0, 0, 0, 0, "", "PopUpRacine"},
    };
    for (const Cas& c : cas) {
        // Values no row expects are planted first, so that an index or a folder the click failed
        // to reset shows up as a wrong result instead of passing by luck.
        lib.Sel_Comp = lib.Sel_Tool = 5;
        e.DossierSelectionne = "avant";
        auto r = clic(c.cle, c.bouton);
        SCOPED_TRACE(c.cle);
        EXPECT_EQ(lib.Sel_Comp, c.comp);
        EXPECT_EQ(lib.Sel_Tool, c.tool);
        EXPECT_EQ(lib.Sel_Assm, c.assm);
        EXPECT_EQ(lib.Sel_Tset, c.tset);
        EXPECT_EQ(e.DossierSelectionne, c.dossier);
        EXPECT_EQ(r.popup, c.popup);
        // A whole group shows nothing.
        EXPECT_FALSE(cadres->base.visible());
        EXPECT_FALSE(cadres->tset.visible());
    }
    // The menu flags are those of the last row, the right click on the root.
    EXPECT_TRUE(e.menus.value("mnuRenommerRacine"));
    EXPECT_FALSE(e.menus.value("MnuNewRacine", true));
    EXPECT_TRUE(SelectionArbre::estDossier("LIB/a_b"));
    // typeNoeud cuts the key at the underscore, so a folder whose name contains one gives a
    // shortened type. Folders have to be recognised with estDossier on the whole key.
    EXPECT_EQ(SelectionArbre::typeNoeud("LIB/a_b"), "LIB/a");

    // An element click leaves the folder as it was.
    e.DossierSelectionne = "x/y";
    clic("Outil_1");
    EXPECT_EQ(e.DossierSelectionne, "x/y");
}

TEST_F(Panneaux, StaleKeysAndIndexesShowNothingAndAreLogged)
{
    // The frames are first made visible with a good key; otherwise finding them hidden after the
    // stale key would prove nothing.
    clic("Outil_1");
    ASSERT_TRUE(cadres->base.visible());
    auto r = clic("Outil_99");
    EXPECT_TRUE(r.horsLimites);
    EXPECT_FALSE(cadres->base.visible());
    EXPECT_FALSE(cadres->avancee.visible());
    EXPECT_EQ(model::library().Sel_Tool, 0);
    EXPECT_TRUE(ui.status2.join("|").contains("Outil_99"));

    // An index set by other code that points past the array.
    ToolListe& lib = model::library();
    clic("Assm_1");
    lib.Tools[1].HolderList[2] = 77;
    // Detail_Outil is called directly because it works from the indexes already in the library,
    // with no key to check beforehand. It has to test them against the arrays itself.
    Chargement_outil::Detail_Outil(0);
    EXPECT_FALSE(cadres->base.visible());
    EXPECT_TRUE(ui.status2.last().contains("HolderList"));
    lib.Tools[1].HolderList[2] = idx.cone;
    // The assembly is deselected so that the bad cutter index is the one examined.
    lib.Sel_Assm = 0;
    lib.Sel_Tool = 40;
    ui.boxes.clear();
    Chargement_outil::Detail_Outil(0);
    EXPECT_FALSE(cadres->base.visible());
    // A bad index is reported in the status text. Any message box recorded since the clear fails
    // the test and prints its text.
    for (const auto& b : ui.boxes) ADD_FAILURE() << b.text.toStdString();
}

TEST_F(Panneaux, SelectionMessagePrefersAssemblyThenCutterThenComponent)
{
    ToolListe& lib = model::library();
    lib.Holders[1].Error_Msg = "comp";
    lib.Cutters[idx.fraiseMm].Error_Msg = "outil";
    // An empty message does not stop the search: the assembly is selected but has nothing to say,
    // so the cutter's message is returned.
    lib.Tools[1].Error_Msg = "";
    lib.Sel_Comp = 1;
    lib.Sel_Tool = idx.fraiseMm;
    lib.Sel_Assm = 1;
    EXPECT_EQ(Chargement_outil::Message_Erreur_Selection(), "outil");
    lib.Tools[1].Error_Msg = "assm";
    EXPECT_EQ(Chargement_outil::Message_Erreur_Selection(), "assm");
    // The group value -1 counts as no assembly here and must not be used as an index.
    lib.Sel_Assm = -1;
    lib.Sel_Tool = 0;
    EXPECT_EQ(Chargement_outil::Message_Erreur_Selection(), "comp");
    lib.Sel_Comp = 0;
    EXPECT_EQ(Chargement_outil::Message_Erreur_Selection(), "");
}

// ------------------------------------------------------------ parameter panel

struct Attendu {
    int numero;
    const char* texte;
};

// Adds helpers that put a cutter made in the test straight into the parameter frame, without a
// tree key or a click.
class PanneauParametres : public Panneaux {
protected:
    FrameParametresAvancee& a() { return cadres->avancee; }
    // The cutter is appended to the library at each call and becomes the sole selection, since
    // Detail_Outil finds what to draw through these four indexes.
    void montrerOutil(const Cutter& c)
    {
        ToolListe& lib = model::library();
        lib.Sel_Comp = lib.Sel_Assm = lib.Sel_Tset = 0;
        lib.Sel_Tool = lib.addCutter(c);
        Chargement_outil::Detail_Outil(0);
    }
    QWidget* controle(const QString& nom)
    {
        auto* w = a().boite->findChild<QWidget*>(nom);
        EXPECT_NE(w, nullptr) << nom.toStdString();
        return w;
    }
    // Numbers of the boxes in view, in rising order from 1 to 9. A box in view without its label
    // fails here, so the tests compare just the list.
    QList<int> boitesVues()
    {
        QList<int> l;
        for (int n = 1; n <= 9; ++n)
            if (vu(a().TextParamA[n])) {
                EXPECT_TRUE(vu(a().LabelParamA[n]));
                l << n;
            }
        return l;
    }
};

TEST_F(PanneauParametres, OneLayoutPerRowKind)
{
    // One cutter and the layout it must produce: the height of the frame, the exact list of boxes
    // in view, the text of chosen boxes, and object names of controls that must be shown or
    // hidden.
    struct Cas {
        const char* nom;
        Cutter c;
        int hauteur;
        QList<int> boites;
        std::vector<Attendu> textes;
        QStringList vus, caches;
    };
    Cutter fin = exemple::fraise(2, "fin");
    fin.CornerRad = 2;
    // The unit is accepted in either case: this cutter uses lower case and the counterbore below
    // upper case.
    Cutter pouce = exemple::fraise(2, "pouce", "in");
    pouce.CornerRad = 25.4f;
    Cutter cone = exemple::fraise(3, "cone");
    cone.CornerRad = 2;
    cone.PointDiam = 3;
    Cutter lamage = exemple::fraise(21, "lamage", "IN");
    // The angle is not a length, so it stays 90 on an inch tool and just takes the three decimals,
    // while the diameter of 25.4 becomes 1.000.
    lamage.PointAng = 90;
    lamage.PointDiam = 25.4f;
    Cutter tonneau = exemple::fraise(30, "tonneau");
    // The three angles fill boxes 9, 8 and 7, in reverse order, with four decimals: 1.23456 is
    // shown as 1.2346 in box 9.
    tonneau.UsageBarrelAngle = {1.23456, 2.5, 3};
    Cutter alesoir = exemple::fraise(10, "alesoir");
    alesoir.ReamerTol = "H7";
    Cutter taraud = exemple::fraise(4, "fraise a fileter");
    taraud.PitchNr = 3;
    taraud.ThreadType = "UNC";
    Cutter special = exemple::fraise(12, "special");
    special.Usage = -3;
    Cutter lame = exemple::fraise(14, "lame");
    lame.Pilote = 1;
    Cutter tournage = exemple::fraise(33, "gorge");

    const std::vector<Cas> cas{
        {"end mill mm", fin, 1700, {1, 2, 3}, {{1, "2.00"}}, {"CheckRough"}, {"ComboUsage", "CheckPilote"}},
        {"end mill inch", pouce, 1700, {1, 2, 3}, {{1, "1.000"}}, {}, {}},
        {"cone: L3 and L", cone, 2100, {1, 2, 3, 4, 5, 6}, {{1, "2.000"}, {2, "3.00"}}, {"TextAnglePlongée"}, {}},
        {"counterbore: A3", lamage, 2100, {1, 2, 3, 4, 5}, {{4, "1.000"}, {5, "90.000"}}, {"CheckPilote"},
         {"CheckRough"}},
        {"barrel: A4", tonneau, 2500, {1, 2, 3, 4, 7, 8, 9},
         {{7, "3.0000"}, {8, "2.5000"}, {9, "1.2346"}}, {}, {}},
        {"reamer: text", alesoir, 1700, {1, 2}, {{2, "H7"}}, {}, {"TextAnglePlongée"}},
        {"thread mill: count, thread", taraud, 2100, {1, 2, 3, 4, 5}, {{4, "3"}}, {"ComboTypePas", "LabelTypePas"},
         {"TextAnglePlongée"}},
        {"special: usage", special, 2300, {}, {}, {"ComboUsage", "CheckRough"}, {"TextAnglePlongée"}},
        {"side cutter: pilot", lame, 2100, {1, 2, 3, 4, 5, 6}, {}, {"CheckPilote"}, {}},
        {"grooving: no teeth", tournage, 1100, {}, {}, {}, {"TextDent", "LabelDent"}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        // Turning tools go to the turning dialog; the layout itself is shown here.
        if (k.c.TypeTool == 2) Chargement_outil::Detail_Parametres_Outil(k.c);
        else montrerOutil(k.c);
        EXPECT_TRUE(a().visible());
        EXPECT_EQ(a().hauteur(), k.hauteur);
        EXPECT_EQ(boitesVues(), k.boites);
        for (const Attendu& t : k.textes) EXPECT_EQ(a().TextParamA[t.numero]->text(), t.texte) << t.numero;
        for (const QString& m : k.vus) EXPECT_TRUE(vu(controle(m))) << m.toStdString();
        for (const QString& m : k.caches) EXPECT_FALSE(vu(controle(m))) << m.toStdString();
        EXPECT_EQ(cadres->annexe.haut(), a().haut() + k.hauteur + 50);
        EXPECT_FALSE(vu(a().ComboStep));
    }
    // Read after the whole loop: the thread mill row shows this list, and the three rows that
    // follow must not change its choice.
    EXPECT_EQ(a().ComboTypePas->currentText(), T(3312));
    // Captions and tool tips come from the row.
    montrerOutil(fin);
    EXPECT_EQ(a().LabelParamA[2]->text(), T(3320));
    EXPECT_EQ(a().TextParamA[2]->toolTip(), T(3321));
    montrerOutil(special);
    // Negative usages come after the positive ones in the list, at position 10 minus the usage: -3
    // gives 13.
    EXPECT_EQ(a().ComboUsage->currentIndex(), 13);
    special.Usage = 10;
    montrerOutil(special);
    EXPECT_EQ(a().ComboUsage->currentText(), T(3510));
    EXPECT_EQ(a().ComboRotation->currentText(), T(3301));
    EXPECT_EQ(a().ComboSerie->currentIndex(), 0);
}

TEST_F(PanneauParametres, LaserHidesTheFrameAndUnknownTypesKeepTheHeight)
{
    Cutter laser = exemple::fraise(37, "laser");
    montrerOutil(laser);
    EXPECT_FALSE(a().visible());
    // With the parameter frame hidden, the annex takes its place, 60 below its top, whatever
    // height the frame had.
    EXPECT_EQ(cadres->annexe.haut(), a().haut() + 60);

    // This tool goes first to set a height of 2400. The type 57 has no row in the table, so the
    // next display keeps that height and shows no box.
    montrerOutil(exemple::fraise(22, "surfacage"));
    EXPECT_EQ(a().hauteur(), 2400);
    Cutter inconnu = exemple::fraise(2, "inconnu");
    inconnu.NumType = 57;
    montrerOutil(inconnu);
    EXPECT_TRUE(a().visible());
    EXPECT_EQ(a().hauteur(), 2400);
    EXPECT_TRUE(boitesVues().isEmpty());

    settings().AffichageAvancee = false;
    montrerOutil(exemple::fraise(2, "simple"));
    EXPECT_FALSE(a().visible());
    EXPECT_EQ(cadres->annexe.haut(), cadres->base.haut() + cadres->base.hauteur() + 50);
}

TEST_F(PanneauParametres, StepDrillShowsTheStepInTheBoxes)
{
    ToolListe& lib = model::library();
    const Cutter& c = lib.Cutters[idx.etage];
    // A step number left over from another tool. The click must bring it back to 0, where the list
    // of steps is offered but no box is filled yet.
    Chargement_outil::EtageCourant() = 5;
    clic("Outil_4");
    EXPECT_EQ(Chargement_outil::EtageCourant(), 0);
    EXPECT_TRUE(vu(a().ComboStep));
    EXPECT_TRUE(vu(a().CommandStep_Plus));
    EXPECT_FALSE(vu(a().CommandConvStep));
    ASSERT_EQ(a().ComboStep->count(), 3);
    EXPECT_EQ(a().ComboStep->itemText(2), T(3207) + "3");
    EXPECT_TRUE(boitesVues().isEmpty());

    // The frame is redrawn directly, because another click would set the step back to 0. Steps
    // count from 1, and the second one has no box 1.
    Chargement_outil::EtageCourant() = 1;
    Chargement_outil::Detail_Parametres_Outil(c);
    EXPECT_EQ(boitesVues(), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(a().TextParamA[1]->text(), "8.00");
    EXPECT_EQ(a().TextParamA[2]->text(), "10.00");
    EXPECT_EQ(a().LabelParamA[2]->text(), T(3377));

    Chargement_outil::EtageCourant() = 2;
    Chargement_outil::Detail_Parametres_Outil(c);
    EXPECT_EQ(boitesVues(), (QList<int>{2, 3, 4, 5}));
    EXPECT_EQ(a().ComboStep->currentText(), T(3207) + "2");
    EXPECT_EQ(a().TextParamA[3]->text(), "20.00");
    EXPECT_EQ(a().TextParamA[4]->text(), "90.00");
    EXPECT_EQ(a().TextParamA[5]->text(), "0.50");

    // A simple step drill: the conversion button and four fixed boxes.
    Cutter simple = c;
    // Zero steps marks the simple form. Its four boxes do not depend on the current step, which is
    // still 2 at this point.
    simple.StepNR = 0;
    simple.LargeDiam = 12;
    Chargement_outil::Detail_Parametres_Outil(simple);
    EXPECT_TRUE(vu(a().CommandConvStep));
    EXPECT_FALSE(vu(a().ComboStep));
    EXPECT_EQ(boitesVues(), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(a().TextParamA[1]->text(), "12.00");
    EXPECT_EQ(a().LabelParamA[1]->text(), T(3337));
}

TEST(ParametresOutilTable, RowsInCodeOrderAndEveryBoxOnce)
{
    const auto& t = ParametresOutil::table();
    ASSERT_EQ(t.size(), 39u);
    // A row is found by using the code as its position, so a row inserted out of order would give
    // tools the layout of another type. The keyword is compared from code 1 on.
    for (int code = 0; code <= 38; ++code) {
        const auto& d = t[static_cast<size_t>(code)];
        EXPECT_EQ(d.code, code);
        if (code >= 1) { EXPECT_EQ(QString(d.motCle), AA_Module_Conversion::Nom_Type_Outil(code)) << code;
        }
        // A number used twice in a row would make two parameters share one box, the second
        // overwriting the first.
        QList<int> vus;
        for (const auto& p : d.parametres) {
            EXPECT_FALSE(vus.contains(p.numero)) << code;
            vus << p.numero;
        }
    }
    // Special codes: -4 is served by row 36. Usages run from -7, at position 17, to 10; outside
    // that range the result is -1, no entry.
    EXPECT_EQ(ParametresOutil::disposition(-4).code, 36);
    EXPECT_EQ(ParametresOutil::positionUsage(-7), 17);
    EXPECT_EQ(ParametresOutil::positionUsage(-8), -1);
    EXPECT_EQ(ParametresOutil::positionUsage(11), -1);
}

} // namespace
