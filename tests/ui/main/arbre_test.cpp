// The library tree built from a small library held in memory: both views,
// keys, texts, images, counts, colours, pockets, the folder fallback, the
// filtered form, and keys after a deletion.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "model/library.h"
#include "model/modulefolder.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/icones.h"
#include "ui/main/tallemo_frm.h"

namespace {

class Arbre : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::Charger_Lexique();
        model::reset();
        fenetre = std::make_unique<TALLEMO_FRM>();
    }
    void TearDown() override
    {
        fenetre.reset();
        model::reset();
        resetSettings();
    }

    // Two components (one in folder "Mills/Ball"), three cutters, two
    // assemblies, three pockets.
    static void petiteLibrairie()
    {
        ToolListe& lib = Librairie();
        lib.Ident = "Atelier";
        Holder h1;
        h1.Ident = "SK40 ER32";
        h1.Type = "TOOLHOLDER";
        h1.NumTyp = 3;
        Holder h2;
        h2.Ident = "Rallonge";
        h2.Type = "INTERHOLDER";
        h2.NumTyp = 2;
        h2.OrigineFolder = "Mills/Ball";
        const int ih1 = lib.addListedHolder(h1);
        lib.addListedHolder(h2);

        Cutter boule;
        boule.Ident = "Boule D6";
        boule.Type = "SPHERECUTTER";
        boule.NumType = 1;
        boule.NbCutPara = 2;
        boule.OrigineFolder = "Mills/Ball";
        Cutter foret;
        foret.Ident = "Foret D8";
        foret.Type = "TWISTCUTTER";
        foret.NumType = 7;
        foret.TypeTool = 1;
        foret.OrigineFolder = "Drills";
        Cutter sansType;
        sansType.Ident = "Inconnu";
        sansType.TypeTool = -1;
        const int ib = lib.addListedCutter(boule);
        lib.addListedCutter(foret);
        lib.addListedCutter(sansType);

        Tool a1; // no sets of its own, its cutter has some: green
        a1.Ident = "Assemblage boule";
        a1.CutterIndex = ib;
        a1.NbHolder = 1;
        a1.HolderList.append(ih1);
        a1.OrigineFolder = "Mills";
        Tool a2; // sets of its own: blue; no cutter: ONLYHOLDER
        a2.Ident = "Porte seul";
        a2.NbCutPara = 1;
        lib.addTool(a1);
        lib.addTool(a2);

        Tset occupe;
        occupe.Name = "Assemblage boule";
        Tset reserve;
        reserve.Property = "F";
        Tset vide;
        vide.Property = "S";
        vide.Ident = "";
        lib.addTset(occupe);
        lib.addTset(reserve);
        lib.addTset(vide);

        ModuleFolder::Creer_Chemin_Folder("Mills/Ball");
        ModuleFolder::Creer_Chemin_Folder("Drills");
    }

    QTreeWidgetItem* noeud(const QString& cle) { return fenetre->TreeViewTOOL->noeud(cle); }
    QString parent(const QString& cle)
    {
        QTreeWidgetItem* n = noeud(cle);
        return n && n->parent() ? ArbreCles::cle(n->parent()) : QString();
    }

    std::unique_ptr<TALLEMO_FRM> fenetre;
};

TEST_F(Arbre, EmptyLibraryByKindShowsTheRootAndThreeGroupsWithZeroCounts)
{
    Chargement_outil::Remplir_Arbre_Plat(0);
    EXPECT_EQ(fenetre->TreeViewTOOL->cles(), (QStringList{"LIB", "LIB_CMP", "LIB_TOOL", "LIB_ASSEMBLY_TOOL"}));
    EXPECT_EQ(noeud("LIB")->text(0), Ressource::MyLoadResString(2010));
    EXPECT_EQ(noeud("LIB_CMP")->text(0), "Composant(s)0");
    EXPECT_EQ(noeud("LIB_TOOL")->text(0), "Outil(s)0");
    EXPECT_EQ(noeud("LIB_ASSEMBLY_TOOL")->text(0), "Assemblé(s)0");
    EXPECT_EQ(ArbreCles::image(noeud("LIB")), "Racine");
    EXPECT_TRUE(noeud("LIB")->isExpanded());
    EXPECT_FALSE(noeud("LIB_CMP")->isExpanded());
    // A rebuild shows the library; it is no change and leaves the caption alone.
    EXPECT_EQ(fenetre->windowTitle(), "Tallemo");
}

TEST_F(Arbre, ByKindGivesKeysTextsImagesAndColours)
{
    petiteLibrairie();
    Chargement_outil::Remplir_Arbre_Plat(0);
    const QStringList attendu{"LIB",      "LIB_CMP", "Comp_1", "Comp_2", "LIB_TOOL", "Outil_1", "Outil_2",
                              "Outil_3",  "LIB_ASSEMBLY_TOOL", "Assm_1", "Assm_2", "LIB_TSET", "Tset_1",
                              "Tset_2",   "Tset_3"};
    EXPECT_EQ(fenetre->TreeViewTOOL->cles(), attendu);
    EXPECT_EQ(noeud("LIB")->text(0), Ressource::MyLoadResString(2010) + "Atelier");
    EXPECT_EQ(noeud("LIB_CMP")->text(0), "Composant(s)2");
    EXPECT_EQ(noeud("LIB_TOOL")->text(0), "Outil(s)3");
    EXPECT_EQ(noeud("LIB_ASSEMBLY_TOOL")->text(0), "Assemblé(s)2");
    // No magazine name: the text and the pocket count, joined.
    EXPECT_EQ(noeud("LIB_TSET")->text(0), Ressource::MyLoadResString(2021) + "3");
    EXPECT_EQ(parent("LIB_TSET"), "LIB");

    struct Cas {
        const char* cle;
        const char* texte;
        const char* image;
    };
    const Cas cas[] = {
        {"Comp_1", "SK40 ER32", "Comp_TOOLHOLDER"},   {"Comp_2", "Rallonge", "Comp_INTERHOLDER"},
        {"Outil_1", "Boule D6", "Tool_SPHERECUTTER"}, {"Outil_2", "Foret D8", "Tool_TWISTCUTTER"},
        {"Outil_3", "Inconnu", "Tool"},               {"Assm_1", "Assemblage boule", "Assm_SPHERECUTTER"},
        {"Assm_2", "Porte seul", "Assm_ONLYHOLDER"},  {"Tset_1", "T1 Assemblage boule", "O"},
        {"Tset_2", "T2 ", "F"},                       {"Tset_3", "T3 ", "L"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.cle);
        ASSERT_NE(noeud(c.cle), nullptr);
        EXPECT_EQ(noeud(c.cle)->text(0), QString::fromUtf8(c.texte));
        EXPECT_EQ(ArbreCles::image(noeud(c.cle)), c.image);
    }

    // Colours: a cutter with sets is blue; an assembly with sets of its own is
    // blue, one whose cutter has sets green; backgrounds by technology.
    const QColor bleu(0, 0, 255), vert(0, 255, 0);
    EXPECT_EQ(noeud("Outil_1")->foreground(0).color(), bleu);
    EXPECT_EQ(noeud("Outil_1")->background(0).style(), Qt::NoBrush);
    EXPECT_EQ(noeud("Outil_2")->background(0).color(), QColor(224, 224, 224));
    EXPECT_EQ(noeud("Outil_3")->background(0).color(), QColor(192, 192, 255));
    EXPECT_EQ(noeud("Outil_2")->foreground(0).style(), Qt::NoBrush);
    EXPECT_EQ(noeud("Assm_1")->foreground(0).color(), vert);
    EXPECT_EQ(noeud("Assm_2")->foreground(0).color(), bleu);
    EXPECT_EQ(noeud("Comp_1")->foreground(0).style(), Qt::NoBrush);
}

TEST_F(Arbre, PocketImagesFollowTheOccupantAndTheProperty)
{
    struct Cas {
        const char* nom;
        const char* propriete;
        const char* image;
    };
    const Cas cas[] = {{"A", "", "O"},  {"A", "F", "F"},   {"A", "M", "M"}, {"A", "S", "S"},  {"A", "SM", "SM"},
                       {"A", "E", "E"}, {"A", "XX", "O"},  {"", "F", "F"},  {"", "S", "L"},   {"", "", "L"}};
    for (const Cas& c : cas) {
        Tset t;
        t.Name = c.nom;
        t.Property = c.propriete;
        EXPECT_EQ(Chargement_outil::imagePoche(t), c.image) << c.nom << "/" << c.propriete;
    }
}

TEST_F(Arbre, ByFolderPlacesFoldersAndElementsUnderTheirPaths)
{
    petiteLibrairie();
    Librairie().Tset_Name = "Magasin A";
    Librairie().Tsets[1].Ident = "ID1";
    Librairie().Tsets[1].Name = "Occupant   ";
    settings().Affiche_Repertoire = true;
    Chargement_outil::Remplir_Arbre_Librairie();

    EXPECT_EQ(ArbreCles::image(noeud("LIB/Mills")), "Folder");
    EXPECT_EQ(noeud("LIB/Mills/Ball")->text(0), "Ball");
    EXPECT_EQ(parent("LIB/Mills/Ball"), "LIB/Mills");
    EXPECT_EQ(parent("LIB/Drills"), "LIB");
    EXPECT_EQ(parent("Comp_1"), "LIB");
    EXPECT_EQ(parent("Comp_2"), "LIB/Mills/Ball");
    EXPECT_EQ(parent("Outil_1"), "LIB/Mills/Ball");
    EXPECT_EQ(parent("Outil_2"), "LIB/Drills");
    EXPECT_EQ(parent("Assm_1"), "LIB/Mills");
    EXPECT_EQ(noeud("LIB_CMP"), nullptr);
    // Folders come before the elements, in list order.
    const QStringList cles = fenetre->TreeViewTOOL->cles();
    EXPECT_LT(cles.indexOf("LIB/Drills"), cles.indexOf("Comp_1"));
    // The magazine: its name and count; pockets by name with trailing blanks removed.
    EXPECT_EQ(noeud("LIB_TSET")->text(0), "Magasin A : 3");
    EXPECT_EQ(noeud("Tset_1")->text(0), "T1 Occupant");
    EXPECT_EQ(noeud("Outil_1")->foreground(0).color(), QColor(0, 0, 255));
    EXPECT_TRUE(noeud("LIB")->isExpanded());
    EXPECT_EQ(fenetre->windowTitle(), "Tallemo");

    // The view by kind shows the pocket's ident instead.
    Chargement_outil::Remplir_Arbre_Plat(0);
    EXPECT_EQ(noeud("Tset_1")->text(0), "T1 ID1");
}

TEST_F(Arbre, AFolderListedBeforeItsParentMakesTheFolderListRebuilt)
{
    petiteLibrairie();
    // The sub-folder first, then its parent: the first pass cannot place it.
    model::resetFolders();
    ModuleFolder::Ajouter_Folder("Mills/Ball");
    ModuleFolder::Ajouter_Folder("Mills");
    ModuleFolder::Ajouter_Folder("Drills");
    ASSERT_EQ(model::Dossiers()[1].Chemin, "LIB/Mills/Ball");
    settings().Affiche_Repertoire = true;
    Chargement_outil::Remplir_Arbre_Librairie();

    EXPECT_EQ(parent("LIB/Mills/Ball"), "LIB/Mills");
    EXPECT_EQ(parent("Outil_1"), "LIB/Mills/Ball");
    EXPECT_EQ(parent("Outil_2"), "LIB/Drills");
    // The rebuilt list puts parents first.
    EXPECT_EQ(model::Dossiers()[1].Chemin, "LIB/Mills");
    EXPECT_EQ(model::Dossiers()[2].Chemin, "LIB/Mills/Ball");
}

TEST_F(Arbre, AnElementInAFolderMissingFromTheListIsPlacedAfterTheFallback)
{
    petiteLibrairie();
    model::resetFolders(); // no folder listed at all
    settings().Affiche_Repertoire = true;
    Chargement_outil::Remplir_Arbre_Librairie();
    EXPECT_EQ(parent("Outil_2"), "LIB/Drills");
    EXPECT_EQ(parent("Comp_2"), "LIB/Mills/Ball");
}

TEST_F(Arbre, AFilterHidesElementsKeepsCountsAndOpensTheGroups)
{
    petiteLibrairie();
    Librairie().Cutters[Librairie().Tool_Ind[2]].Hidden = 1;
    Librairie().Tools[1].Hidden = 1;
    Chargement_outil::Remplir_Arbre_Plat(1);
    EXPECT_EQ(noeud("Outil_2"), nullptr);
    EXPECT_NE(noeud("Outil_3"), nullptr); // keys stay list positions
    EXPECT_EQ(noeud("Assm_1"), nullptr);
    EXPECT_EQ(noeud("LIB_TOOL")->text(0), "Outil(s)");
    EXPECT_TRUE(noeud("LIB_TOOL")->isExpanded());
    EXPECT_TRUE(noeud("LIB_CMP")->isExpanded());
    EXPECT_NE(noeud("Tset_1"), nullptr); // pockets are never hidden

    // The counts come back with the next full rebuild, and count every element.
    Chargement_outil::Remplir_Arbre_Plat(0);
    EXPECT_EQ(noeud("LIB_TOOL")->text(0), "Outil(s)3");
    EXPECT_FALSE(noeud("LIB_TOOL")->isExpanded());
}

TEST_F(Arbre, KeysAfterADeletionAreTheNewListPositions)
{
    petiteLibrairie();
    Chargement_outil::Remplir_Arbre_Plat(0);
    fenetre->TreeViewTOOL->setCurrentItem(noeud("Outil_3"));
    ASSERT_EQ(noeud("Outil_1")->text(0), "Boule D6");

    // The first listed cutter goes; the tree is rebuilt from the model.
    ASSERT_EQ(ModuleFolder::supprimeElementModele(2, 1, 0), 0);
    Chargement_outil::Remplir_Arbre_Librairie();
    EXPECT_EQ(noeud("Outil_3"), nullptr);
    EXPECT_EQ(noeud("Outil_1")->text(0), "Foret D8");
    EXPECT_EQ(noeud("Outil_2")->text(0), "Inconnu");
    for (int n = 1; n <= Librairie().NB_Tool_Ind; ++n)
        EXPECT_EQ(noeud("Outil_" + QString::number(n))->text(0), Librairie().Cutters[Librairie().Tool_Ind[n]].Ident);
    // No node of the old tree survives as the selection.
    EXPECT_EQ(fenetre->TreeViewTOOL->currentItem(), nullptr);
}

TEST_F(Arbre, PocketRefreshRewritesOneNodeOnly)
{
    petiteLibrairie();
    Chargement_outil::Remplir_Arbre_Plat(0);
    Librairie().Tsets[2].Name = "Nouveau";
    Librairie().Tsets[2].Property = "M";
    Chargement_outil::Actualise_Noeud_Tset(2);
    EXPECT_EQ(noeud("Tset_2")->text(0), "T2 Nouveau");
    EXPECT_EQ(ArbreCles::image(noeud("Tset_2")), "M");
    // Out of range: nothing, no failure.
    Chargement_outil::Actualise_Noeud_Tset(9);
    Chargement_outil::Actualise_Noeud_Tset(0);
    EXPECT_EQ(noeud("Tset_3")->text(0), "T3 ");
}

TEST_F(Arbre, MachineTableNumbersPocketsWithThreeDigitsAtLeast)
{
    VBArray<Tset> poches;
    Tset p7;
    p7.Number = 7;
    p7.Name = "Fraise";
    p7.Correspondance = 2;
    Tset p0; // number 0: its position
    p0.Name = "Foret";
    Tset grand;
    grand.Number = 1234;
    grand.Name = "X";
    Tset double7 = p7; // the same number again: shown, never stops the build
    poches.append(p7);
    poches.append(p0);
    poches.append(grand);
    poches.append(double7);
    Chargement_outil::Affiche_Correspondance_Tset("Machine 1", 4, poches);
    ArbreCles* d = fenetre->TreeViewDetail;
    EXPECT_EQ(d->noeud("LIB")->text(0), "Machine 1 (4)" + Ressource::MyLoadResString(2016));
    EXPECT_EQ(d->noeud("Assm_7")->text(0), "T007<->Fraise");
    EXPECT_EQ(ArbreCles::image(d->noeud("Assm_7")), "Equivalence");
    EXPECT_EQ(d->noeud("Assm_2")->text(0), "T002<->Foret");
    EXPECT_EQ(ArbreCles::image(d->noeud("Assm_2")), "NonEquivalence");
    EXPECT_EQ(d->noeud("Assm_1234")->text(0), "T1234<->X");
    EXPECT_EQ(d->noeud("LIB")->childCount(), 4);
}

TEST_F(Arbre, AssemblyTreeListsTheCutterAndTheStack)
{
    petiteLibrairie();
    Holder inconnu;
    inconnu.Ident = "Sans classe";
    inconnu.NumTyp = 99;
    const int ii = Librairie().addHolder(inconnu);
    Tool& a = Librairie().Tools[1];
    a.HolderList.append(ii);
    a.HolderList.append(Librairie().Comp_Ind[2]);
    a.NbHolder = 3;
    Chargement_outil::Remplir_Arbre_Assemblage(*fenetre->TreeViewAssemblage, 1);
    ArbreCles* t = fenetre->TreeViewAssemblage;
    EXPECT_EQ(t->cles(), (QStringList{"Racine", "Cutter", "Assm_1", "Assm_3"}));
    EXPECT_EQ(ArbreCles::image(t->noeud("Racine")), "Assm_SPHERECUTTER");
    EXPECT_EQ(t->noeud("Cutter")->text(0), "Boule D6");
    EXPECT_EQ(ArbreCles::image(t->noeud("Assm_3")), "Comp_INTERHOLDER");

    // No cutter type: the special cutter's pictures.
    Chargement_outil::Remplir_Arbre_Assemblage(*t, 2);
    EXPECT_EQ(ArbreCles::image(t->noeud("Racine")), "Assm_SPECIALCUTTER");
    EXPECT_EQ(ArbreCles::image(t->noeud("Cutter")), "Tool_SPECIALCUTTER");
}

TEST(Icones, TheListHas104DistinctPicturesAndUnknownKeysFallBack)
{
    const QStringList& cles = Icones::clesImageList();
    ASSERT_EQ(cles.size(), 104);
    EXPECT_EQ(cles.first(), "Racine");
    EXPECT_EQ(cles[4], "Comp_BASICHOLDER");
    EXPECT_EQ(cles[10], "Tool_SPHERECUTTER");
    EXPECT_EQ(cles[48], "Assm_ONLYHOLDER");
    EXPECT_EQ(cles.last(), "E");
    QHash<QByteArray, QString> vus;
    for (const QString& k : cles) {
        const QImage img = Icones::image(k, 16);
        const QByteArray octets(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
        // Something is drawn, and no two keys share a picture.
        EXPECT_NE(img, QImage(16, 16, img.format())) << qPrintable(k);
        EXPECT_FALSE(vus.contains(octets)) << qPrintable(k) << " looks like " << qPrintable(vus.value(octets));
        vus.insert(octets, k);
    }
    EXPECT_EQ(Icones::cleAffichee("Comp_NOUVEAU"), "Comp");
    EXPECT_EQ(Icones::cleAffichee("Tool_NOUVEAU"), "Tool");
    EXPECT_EQ(Icones::cleAffichee("Assm_NOUVEAU"), "Assm");
    EXPECT_EQ(Icones::cleAffichee("???"), "File");
}

} // namespace
