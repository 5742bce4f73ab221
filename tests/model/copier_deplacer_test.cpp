// Moving and copying elements and folders between library folders, detail
// copies, and moving magazine pockets.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "model/elementcopie.h"
#include "model/library.h"
#include "model/moduledragdropcopymove_deplacement.h"
#include "model/modulefolder.h"
#include "support/scripted_ui.h"

#include <QStringList>

using namespace ModuleDragDropCopyMove;

namespace {

class CopierDeplacer : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        model::reset();
        CleDestination().clear();
        CleCible().clear();
        CleDossierSource().clear();
    }
    void TearDown() override
    {
        model::reset();
        Ressource::reset();
        resetSettings();
    }

    static ToolListe& lib() { return model::library(); }

    // "key|parent" of every listed folder, in list order.
    static QStringList dossiers()
    {
        QStringList out;
        for (int i = 1; i <= model::NbDossier(); ++i)
            out << model::Dossiers()[i].Chemin + "|" + model::Dossiers()[i].Parent;
        return out;
    }
    static int cutter(const QString& name, const QString& folder = QString())
    {
        Cutter c;
        c.Ident = name;
        c.OrigineFolder = folder;
        return lib().addListedCutter(c);
    }
    static int holder(const QString& name, const QString& folder = QString(), bool listed = true)
    {
        Holder h;
        h.Ident = name;
        h.OrigineFolder = folder;
        return listed ? lib().addListedHolder(h) : lib().addHolder(h);
    }
    // An assembly with its own (unlisted) cutter and components.
    static int assembly(const QString& name, const QString& folder, int components)
    {
        Cutter c;
        c.Ident = name + "-cutter";
        c.OrigineFolder = folder;
        Tool t;
        t.Ident = name;
        t.OrigineFolder = folder;
        t.CutterIndex = lib().addCutter(c);
        t.NbHolder = components;
        t.HolderList.resize(components);
        for (int i = 1; i <= components; ++i)
            t.HolderList[i] = holder(name + "-h" + QString::number(i), folder, false);
        return lib().addTool(t);
    }
    // Idents of the listed elements with their folders, in list order.
    static QStringList listes()
    {
        QStringList out;
        for (int i = 1; i <= lib().NB_Comp_Ind; ++i) {
            const Holder& h = lib().Holders[lib().Comp_Ind[i]];
            out << "H:" + h.Ident + "@" + h.OrigineFolder;
        }
        for (int i = 1; i <= lib().NB_Tool_Ind; ++i) {
            const Cutter& c = lib().Cutters[lib().Tool_Ind[i]];
            out << "C:" + c.Ident + "@" + c.OrigineFolder;
        }
        for (int i = 1; i <= lib().NB_Assm; ++i) out << "T:" + lib().Tools[i].Ident + "@" + lib().Tools[i].OrigineFolder;
        return out;
    }
    // The folder list the tree builder could take: every parent before its children.
    static bool parentsDAbord()
    {
        QStringList vus{"LIB"};
        for (int i = 1; i <= model::NbDossier(); ++i) {
            const Dossier& d = model::Dossiers()[i];
            if (!vus.contains(d.Parent) || vus.contains(d.Chemin))
                return false;
            vus << d.Chemin;
        }
        return true;
    }
    // LIB/a, LIB/a/b, LIB/a/b/d, LIB/a/bc, LIB/c with an element in each of b, d and bc.
    static void arborescence()
    {
        for (const char* p : {"a", "a/b", "a/b/d", "a/bc", "c"}) ModuleFolder::Creer_Chemin_Folder(p);
        cutter("Cb", "a/b");
        cutter("Cd", "a/b/d");
        holder("Hb", "a/b");
        cutter("Cbc", "a/bc");
        assembly("Td", "a/b/d", 1);
    }
};

TEST_F(CopierDeplacer, NewFolderKeys)
{
    struct Cas {
        const char* ancienne;
        const char* destination;
        const char* source;
        const char* attendue;
    } cas[] = {
        {"LIB/a/b", "LIB/c", "LIB/a/b", "LIB/c/b"},
        {"LIB/a/b/d", "LIB/c", "LIB/a/b", "LIB/c/b/d"},
        {"LIB/a/b", "", "LIB/a/b", "LIB/b"},
        {"LIB/a/b/d", "", "LIB/a/b", "LIB/b/d"},
        {"LIB/a", "LIB/x/y", "LIB/a", "LIB/x/y/a"},
        {"LIB/a", "", "LIB/a", "LIB/a"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Nouvelle_Cle_Dossier(c.ancienne, c.destination, c.source), c.attendue) << c.ancienne << " " << c.destination;
    EXPECT_EQ(Chemin_Dossier("LIB/a/b"), "a/b");
    EXPECT_EQ(Chemin_Dossier("LIB"), "");
    EXPECT_EQ(Chemin_Dossier(""), "");
}

TEST_F(CopierDeplacer, CopiedCutterIsListedLastAtTheRoot)
{
    ScriptedUi ui;
    ModuleFolder::Creer_Chemin_Folder("f");
    cutter("C1");
    cutter("C2");
    Cutter c;
    c.Ident = "C3";
    c.OrigineFolder = "f";
    c.Diameter = 12;
    c.NbCutPara = 1;
    c.Param.resize(1);
    c.Param[1].WorkMat = "ACIER";
    lib().addListedCutter(c);

    for (const char* racine : {"LIB", "LIB_TOOL", ""}) {
        const int avant = lib().NB_Tool_Ind;
        const Resultat r = Copier_Noeud("Outil_3", racine);
        ASSERT_TRUE(r.modifie) << racine;
        EXPECT_EQ(r.cle, "Outil_" + QString::number(avant + 1));
        ASSERT_EQ(lib().NB_Tool_Ind, avant + 1);
        const Cutter& copie = lib().Cutters[lib().Tool_Ind[avant + 1]];
        EXPECT_EQ(lib().Tool_Ind[avant + 1], lib().Cutters.count());
        EXPECT_EQ(copie.Ident, "C3");
        EXPECT_EQ(copie.Diameter, 12.0f);
        EXPECT_EQ(copie.NbCutPara, 1);
        EXPECT_EQ(copie.Param[1].WorkMat, "ACIER");
        EXPECT_EQ(copie.OrigineFolder, "");
    }
    // The original stays where it was; the library is marked and rebuilt once per copy.
    EXPECT_EQ(lib().Cutters[lib().Tool_Ind[3]].OrigineFolder, "f");
    EXPECT_EQ(ui.treeRebuilds, 3);
    EXPECT_EQ(ui.captionText, Ressource::MyLoadResString(3) + " *");
}

TEST_F(CopierDeplacer, CopiedAssemblyHasItsOwnCutterAndComponents)
{
    ScriptedUi ui;
    ModuleFolder::Creer_Chemin_Folder("x");
    cutter("Seul");
    const int a = assembly("A", "", 3);
    const int cutters = lib().Cutters.count(), holders = lib().Holders.count();

    const Resultat r = Copier_Noeud("Assm_" + QString::number(a), "LIB/x");
    ASSERT_TRUE(r.modifie);
    EXPECT_EQ(r.cle, "Assm_2");
    ASSERT_EQ(lib().NB_Assm, 2);
    EXPECT_EQ(lib().Cutters.count(), cutters + 1);
    EXPECT_EQ(lib().Holders.count(), holders + 3);
    // Not listed as stand-alone elements.
    EXPECT_EQ(lib().NB_Tool_Ind, 1);
    EXPECT_EQ(lib().NB_Comp_Ind, 0);

    const Tool& original = lib().Tools[1];
    const Tool& copie = lib().Tools[2];
    EXPECT_EQ(copie.Ident, "A");
    EXPECT_EQ(copie.OrigineFolder, "x");
    EXPECT_EQ(copie.CutterIndex, cutters + 1);
    EXPECT_EQ(lib().Cutters[copie.CutterIndex].Ident, "A-cutter");
    EXPECT_EQ(lib().Cutters[copie.CutterIndex].OrigineFolder, "x");
    ASSERT_EQ(copie.NbHolder, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(copie.HolderList[i], holders + i);
        EXPECT_EQ(lib().Holders[copie.HolderList[i]].Ident, "A-h" + QString::number(i));
        EXPECT_EQ(lib().Holders[copie.HolderList[i]].OrigineFolder, "x");
        EXPECT_NE(copie.HolderList[i], original.HolderList[i]);
    }
    EXPECT_EQ(original.OrigineFolder, "");
    EXPECT_EQ(lib().Cutters[original.CutterIndex].OrigineFolder, "");
}

TEST_F(CopierDeplacer, MovedFolderTakesItsSubFoldersAndElements)
{
    ScriptedUi ui;
    arborescence();

    const Resultat r = Deplacer_Noeud("LIB/a/b", "LIB/c");
    ASSERT_TRUE(r.modifie);
    EXPECT_EQ(r.cle, "LIB/c/b");
    EXPECT_EQ(CleDestination(), "LIB/c");
    EXPECT_EQ(CleDossierSource(), "LIB/a/b");
    EXPECT_EQ(dossiers(), QStringList({"LIB/a|LIB", "LIB/a/bc|LIB/a", "LIB/c|LIB", "LIB/c/b|LIB/c", "LIB/c/b/d|LIB/c/b"}));
    EXPECT_TRUE(parentsDAbord());
    EXPECT_EQ(listes(), QStringList({"H:Hb@c/b", "C:Cb@c/b", "C:Cd@c/b/d", "C:Cbc@a/bc", "T:Td@c/b/d"}));
    EXPECT_EQ(model::Dossiers()[4].Nom, "b");
    EXPECT_EQ(ui.treeRebuilds, 1);

    // Back at the root: LIB/b with its sub-folder.
    ASSERT_TRUE(Deplacer_Noeud("LIB/c/b", "LIB").modifie);
    EXPECT_EQ(dossiers(), QStringList({"LIB/a|LIB", "LIB/a/bc|LIB/a", "LIB/c|LIB", "LIB/b|LIB", "LIB/b/d|LIB/b"}));
    EXPECT_EQ(listes(), QStringList({"H:Hb@b", "C:Cb@b", "C:Cd@b/d", "C:Cbc@a/bc", "T:Td@b/d"}));
}

TEST_F(CopierDeplacer, FolderMovedWhereItsNameExistsMerges)
{
    ScriptedUi ui;
    for (const char* p : {"x/b", "c/b/z"}) ModuleFolder::Creer_Chemin_Folder(p);
    cutter("Xb", "x/b");
    cutter("Cb", "c/b");

    ASSERT_TRUE(Deplacer_Noeud("LIB/x/b", "LIB/c").modifie);
    EXPECT_EQ(dossiers(), QStringList({"LIB/x|LIB", "LIB/c|LIB", "LIB/c/b|LIB/c", "LIB/c/b/z|LIB/c/b"}));
    EXPECT_EQ(listes(), QStringList({"C:Xb@c/b", "C:Cb@c/b"}));
}

TEST_F(CopierDeplacer, MovedElementKeepsItsKeyAndIsSelected)
{
    ScriptedUi ui;
    ModuleFolder::Creer_Chemin_Folder("a");
    for (int i = 1; i <= 4; ++i) cutter("C" + QString::number(i));
    holder("H1");
    assembly("A", "", 1);
    const int cutterRecords = lib().Cutters.count();

    struct Cas {
        const char* cle;
        int selComp, selTool, selAssm;
    } cas[] = {{"Outil_4", 0, 4, 0}, {"Comp_1", 1, 0, 0}, {"Assm_1", 0, 0, 1}};
    for (const Cas& c : cas) {
        lib().Sel_Comp = lib().Sel_Tool = lib().Sel_Assm = 9;
        const Resultat r = Deplacer_Noeud(c.cle, "LIB/a");
        EXPECT_TRUE(r.modifie) << c.cle;
        EXPECT_EQ(r.cle, c.cle);
        EXPECT_EQ(lib().Sel_Comp, c.selComp) << c.cle;
        EXPECT_EQ(lib().Sel_Tool, c.selTool) << c.cle;
        EXPECT_EQ(lib().Sel_Assm, c.selAssm) << c.cle;
    }
    EXPECT_EQ(listes(), QStringList({"H:H1@a", "C:C1@", "C:C2@", "C:C3@", "C:C4@a", "T:A@a"}));
    // The assembly's parts keep their folders; nothing was copied.
    EXPECT_EQ(lib().Cutters[lib().Tools[1].CutterIndex].OrigineFolder, "");
    EXPECT_EQ(lib().Cutters.count(), cutterRecords);
    EXPECT_EQ(ui.treeRebuilds, 3);

    // Into the folder it is in already: nothing changes, no rebuild.
    EXPECT_FALSE(Deplacer_Noeud("Outil_4", "LIB/a").modifie);
    EXPECT_EQ(ui.treeRebuilds, 3);
}

TEST_F(CopierDeplacer, RefusedMovesAndCopiesChangeNothing)
{
    ScriptedUi ui;
    arborescence();
    const QStringList dossiersAvant = dossiers(), elementsAvant = listes();

    struct Cas {
        const char* nom;
        Resultat (*routine)(const QString&, const QString&);
        const char* source;
        const char* cible;
        Refus refus;
    } cas[] = {
        {"folder into itself", Deplacer_Noeud, "LIB/a", "LIB/a", Refus::DossierDansLuiMeme},
        {"folder into its sub-folder", Deplacer_Noeud, "LIB/a", "LIB/a/b", Refus::DossierDansLuiMeme},
        {"folder into a deeper sub-folder", Deplacer_Noeud, "LIB/a", "LIB/a/b/d", Refus::DossierDansLuiMeme},
        {"element gone", Deplacer_Noeud, "Outil_9", "LIB/c", Refus::SourceAbsente},
        {"copy of an element gone", Copier_Noeud, "Comp_0", "LIB/c", Refus::SourceAbsente},
        {"folder gone", Deplacer_Noeud, "LIB/zz", "LIB/c", Refus::SourceAbsente},
        {"target folder gone", Copier_Noeud, "Outil_1", "LIB/zz", Refus::CibleInvalide},
        {"target is an element", Deplacer_Noeud, "Outil_1", "Outil_2", Refus::CibleInvalide},
        {"element onto a pocket", Deplacer_Noeud, "Outil_1", "Tset_1", Refus::CibleInvalide},
    };
    for (const Cas& c : cas) {
        const Resultat r = c.routine(c.source, c.cible);
        EXPECT_FALSE(r.modifie) << c.nom;
        EXPECT_EQ(r.refus, c.refus) << c.nom;
    }
    // A folder moved beside itself (a name that only begins the same) is no sub-folder.
    EXPECT_EQ(dossiers(), dossiersAvant);
    EXPECT_EQ(listes(), elementsAvant);
    EXPECT_EQ(ui.treeRebuilds, 0);
    EXPECT_TRUE(Deplacer_Noeud("LIB/a/b", "LIB/a/bc").modifie);
    EXPECT_TRUE(dossiers().contains("LIB/a/bc/b/d|LIB/a/bc/b"));
}

TEST_F(CopierDeplacer, CopiedFolderDuplicatesItsContent)
{
    ScriptedUi ui;
    arborescence();

    const Resultat r = Copier_Noeud("LIB/a/b", "LIB/c");
    ASSERT_TRUE(r.modifie);
    EXPECT_EQ(r.cle, "LIB/c/b");
    EXPECT_EQ(dossiers().mid(5), QStringList({"LIB/c/b|LIB/c", "LIB/c/b/d|LIB/c/b"}));
    EXPECT_TRUE(parentsDAbord());
    // The originals stay; the copies follow in the tree's order (sub-folders first).
    EXPECT_EQ(listes(), QStringList({"H:Hb@a/b", "H:Hb@c/b", "C:Cb@a/b", "C:Cd@a/b/d", "C:Cbc@a/bc", "C:Cd@c/b/d",
                                     "C:Cb@c/b", "T:Td@a/b/d", "T:Td@c/b/d"}));
    EXPECT_EQ(ui.treeRebuilds, 1);
}

TEST_F(CopierDeplacer, FolderCopiedOntoItsParentDuplicatesInPlace)
{
    ScriptedUi ui;
    arborescence();
    const QStringList dossiersAvant = dossiers();

    const Resultat r = Copier_Noeud("LIB/a/b", "LIB/a");
    ASSERT_TRUE(r.modifie);
    EXPECT_EQ(r.cle, "LIB/a/b");
    EXPECT_EQ(dossiers(), dossiersAvant);
    EXPECT_EQ(listes(), QStringList({"H:Hb@a/b", "H:Hb@a/b", "C:Cb@a/b", "C:Cd@a/b/d", "C:Cbc@a/bc", "C:Cd@a/b/d",
                                     "C:Cb@a/b", "T:Td@a/b/d", "T:Td@a/b/d"}));
}

TEST_F(CopierDeplacer, FolderCopiedIntoItsOwnSubFolderCopiesWhatItHeld)
{
    ScriptedUi ui;
    ModuleFolder::Creer_Chemin_Folder("a/b");
    cutter("Ca", "a");
    cutter("Cb", "a/b");

    ASSERT_TRUE(Copier_Noeud("LIB/a", "LIB/a/b").modifie);
    EXPECT_EQ(dossiers(), QStringList({"LIB/a|LIB", "LIB/a/b|LIB/a", "LIB/a/b/a|LIB/a/b", "LIB/a/b/a/b|LIB/a/b/a"}));
    EXPECT_EQ(listes(), QStringList({"C:Ca@a", "C:Cb@a/b", "C:Cb@a/b/a/b", "C:Ca@a/b/a"}));
}

TEST_F(CopierDeplacer, DetailCopyOfAnAssemblysCutterIsStandAlone)
{
    ScriptedUi ui;
    ModuleFolder::Creer_Chemin_Folder("x");
    cutter("Seul");
    const int a = assembly("A", "", 2);
    const Tool avant = lib().Tools[a];
    const int outil = avant.CutterIndex;

    Resultat r = Coller_Detail("Outil_" + QString::number(outil), "LIB/x");
    ASSERT_TRUE(r.modifie);
    EXPECT_EQ(r.cle, "Outil_2");
    EXPECT_EQ(listes(), QStringList({"C:Seul@", "C:A-cutter@x", "T:A@"}));
    EXPECT_NE(lib().Tool_Ind[2], outil);
    EXPECT_EQ(lib().Tools[a].CutterIndex, outil);
    EXPECT_EQ(lib().Tools[a].HolderList, avant.HolderList);
    EXPECT_EQ(lib().Cutters[outil].OrigineFolder, "");

    r = Coller_Detail("Comp_" + QString::number(avant.HolderList[2]), "LIB");
    EXPECT_EQ(r.cle, "Comp_1");
    EXPECT_EQ(listes().first(), "H:A-h2@");

    r = Coller_Detail("Assm_" + QString::number(a), "LIB/x");
    EXPECT_EQ(r.cle, "Assm_2");
    EXPECT_EQ(lib().Tools[2].OrigineFolder, "x");
    EXPECT_NE(lib().Tools[2].CutterIndex, outil);

    EXPECT_EQ(Coller_Detail("Outil_99", "LIB").refus, Refus::SourceAbsente);
    EXPECT_EQ(ui.treeRebuilds, 3);
}

TEST_F(CopierDeplacer, PocketOntoPocket)
{
    ScriptedUi ui;
    for (int i = 1; i <= 8; ++i) {
        Tset t;
        t.Number = i;
        lib().addTset(t);
    }
    Tset& trois = lib().Tsets[3];
    trois.Name = "Fraise";
    trois.Ident = "F12";
    trois.L = 80;
    trois.Adresse = 5;
    trois.Correspondance = 1;
    lib().Tsets[5].Property = "F";
    lib().Sel_Tool = 4;

    // Onto a reserved pocket: only the selection.
    EXPECT_FALSE(Deplacer_Noeud("Tset_3", "Tset_5").modifie);
    EXPECT_EQ(lib().Sel_Tset, 5);
    EXPECT_EQ(lib().Sel_Tool, 4);
    EXPECT_EQ(lib().Tsets[3].Name, "Fraise");
    EXPECT_EQ(lib().Tsets[5].Name, "");

    // Onto itself: nothing is emptied.
    EXPECT_FALSE(Deplacer_Noeud("Tset_3", "Tset_3").modifie);
    EXPECT_EQ(lib().Tsets[3].Name, "Fraise");

    const Resultat r = Deplacer_Noeud("Tset_3", "Tset_7");
    EXPECT_TRUE(r.modifie);
    EXPECT_EQ(lib().Sel_Tset, 7);
    EXPECT_EQ(lib().Sel_Tool, 0);
    const Tset& sept = lib().Tsets[7];
    EXPECT_EQ(sept.Number, 7);
    EXPECT_EQ(sept.Name, "Fraise");
    EXPECT_EQ(sept.Ident, "F12");
    EXPECT_EQ(sept.L, 80.0f);
    EXPECT_EQ(sept.Adresse, 5);
    EXPECT_EQ(sept.Correspondance, 1);
    EXPECT_EQ(lib().Tsets[3].Number, 3);
    EXPECT_EQ(lib().Tsets[3].Name, "");
    EXPECT_EQ(lib().Tsets[3].Correspondance, 0);
    // Pockets change node by node: no rebuild.
    EXPECT_EQ(ui.treeRebuilds, 0);
    EXPECT_EQ(ui.captionText, Ressource::MyLoadResString(3) + " *");

    // A pocket onto a folder, or out of range, moves nothing.
    EXPECT_FALSE(Deplacer_Noeud("Tset_7", "LIB").modifie);
    EXPECT_FALSE(Deplacer_Noeud("Tset_7", "Tset_9").modifie);
    EXPECT_EQ(lib().Tsets[7].Name, "Fraise");
}

} // namespace
