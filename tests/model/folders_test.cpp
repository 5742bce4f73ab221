/*
 * Checks how the folder list and the elements' own folder paths are kept in step when folders are
 * added, renamed, deleted, rebuilt or imported. A folder has two spellings: the key "LIB/a/b" in
 * the list and the relative path "a/b" in the elements. The tests fill the shared library, call
 * ModuleFolder and compare the whole list as text, which checks the order too. Deletion also
 * passes through an installable element deleter and a hook, both global, which have to be removed
 * after each test.
 */
#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "model/modulefolder.h"
#include "support/scripted_ui.h"

#include <QStringList>

namespace {

class Folders : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        model::reset();
    }
    void TearDown() override
    {
        // Tests install lambdas that capture their local variables by reference. Those variables
        // are gone by now, so the lambdas are removed before anything could call them.
        ModuleFolder::setElementDeleter(nullptr);
        ModuleFolder::setFolderDeletedHook(nullptr);
        model::reset();
        Ressource::reset();
        resetSettings();
    }

    // "key|name|parent" of every listed folder.
    static QStringList folders()
    {
        QStringList out;
        for (int i = 1; i <= model::NbDossier(); ++i) {
            const Dossier& d = model::Dossiers()[i];
            out << d.Chemin + "|" + d.Nom + "|" + d.Parent;
        }
        return out;
    }

    // With listed set to false the cutter is stored in Cutters but not in Tool_Ind, as for a
    // cutter that belongs to an assembly.
    static int cutterIn(const QString& folder, const QString& name, bool listed = true)
    {
        Cutter c;
        c.Ident = name;
        c.OrigineFolder = folder;
        ToolListe& lib = model::library();
        return listed ? lib.addListedCutter(c) : lib.addCutter(c);
    }
    static int holderIn(const QString& folder, const QString& name)
    {
        Holder h;
        h.Ident = name;
        h.OrigineFolder = folder;
        return model::library().addListedHolder(h);
    }
    // The default 0 means no cutter, since records count from 1.
    static int toolIn(const QString& folder, const QString& name, int cutter = 0)
    {
        Tool t;
        t.Ident = name;
        t.OrigineFolder = folder;
        t.CutterIndex = cutter;
        return model::library().addTool(t);
    }
    // Idents of the listed cutters, components and assemblies, with their folders.
    static QStringList listed()
    {
        const ToolListe& lib = model::library();
        QStringList out;
        for (int i = 1; i <= lib.NB_Tool_Ind; ++i) {
            const Cutter& c = lib.Cutters[lib.Tool_Ind[i]];
            out << "C:" + c.Ident + "@" + c.OrigineFolder;
        }
        for (int i = 1; i <= lib.NB_Comp_Ind; ++i) {
            const Holder& h = lib.Holders[lib.Comp_Ind[i]];
            out << "H:" + h.Ident + "@" + h.OrigineFolder;
        }
        for (int i = 1; i <= lib.NB_Assm; ++i) out << "T:" + lib.Tools[i].Ident + "@" + lib.Tools[i].OrigineFolder;
        return out;
    }
};

} // namespace

TEST_F(Folders, AddingFoldersAndPaths)
{
    // Ajouter_Folder adds just the folder named, even when its parent "LIB/a" is not listed.
    ModuleFolder::Ajouter_Folder("a/b");
    EXPECT_EQ(folders(), QStringList({"LIB/a/b|b|LIB/a"}));
    ModuleFolder::Creer_Chemin_Folder("a/b");
    // Creer_Chemin_Folder adds only the missing levels. "LIB/a/b" is there already, so "LIB/a" is
    // appended behind its own child; a parent does not always come first in the list.
    EXPECT_EQ(folders(), QStringList({"LIB/a/b|b|LIB/a", "LIB/a|a|LIB"}));
    ModuleFolder::Creer_Chemin_Folder("a/b/c");
    EXPECT_EQ(folders().last(), "LIB/a/b/c|c|LIB/a/b");
    EXPECT_EQ(model::NbDossier(), 3);

    // A key and its relative path are the same folder.
    ModuleFolder::Ajouter_Folder("LIB/x");
    ModuleFolder::Ajouter_Folder("x");
    ModuleFolder::Creer_Chemin_Folder("x");
    EXPECT_EQ(folders().last(), "LIB/x|x|LIB");
    EXPECT_EQ(model::NbDossier(), 4);

    // The root adds nothing.
    ModuleFolder::Ajouter_Folder("");
    ModuleFolder::Creer_Chemin_Folder("");
    EXPECT_EQ(model::NbDossier(), 4);

    // Trouver_Folder expects a full key and returns the position counted from 1. The relative "x"
    // gives 0 although "LIB/x" is listed.
    EXPECT_EQ(ModuleFolder::Trouver_Folder("LIB/a"), 2);
    EXPECT_EQ(ModuleFolder::Trouver_Folder("LIB/x"), 4);
    EXPECT_EQ(ModuleFolder::Trouver_Folder("x"), 0);
    EXPECT_EQ(ModuleFolder::Trouver_Folder(""), 0);

    // The path is created only if the folder given first is listed; "LIB/none" is not, so "z" is
    // not added.
    ModuleFolder::Creer_Chemin_Si_Existe("LIB/x", "x/y");
    EXPECT_EQ(folders().last(), "LIB/x/y|y|LIB/x");
    ModuleFolder::Creer_Chemin_Si_Existe("LIB/none", "z");
    EXPECT_EQ(ModuleFolder::Trouver_Folder("LIB/z"), 0);
}

// "a/bc" starts with the letters of "a/b" but lies beside it, so it and the elements in and below
// it must keep their paths.
TEST_F(Folders, RenameTouchesTheFolderAndBelowOnly)
{
    ModuleFolder::Creer_Chemin_Folder("a/b/d");
    ModuleFolder::Creer_Chemin_Folder("a/bc");
    cutterIn("a/b/d", "in-d");
    cutterIn("a/b", "in-b");
    cutterIn("a/bc", "in-bc");
    // An element may also store its folder as a key. The rename has to find it in that form and
    // keep the form, giving "LIB/a/c" below.
    cutterIn("LIB/a/b", "key-form");
    cutterIn("a/b/d", "private", false);
    holderIn("a/b", "holder");
    toolIn("a/bc/x", "tool-bc");
    toolIn("a/b/d", "tool-d");

    // Both arguments are complete keys, unlike in a rename from the tree, where only the new name
    // is given.
    ModuleFolder::RenomerFolder("LIB/a/b", "LIB/a/c");
    EXPECT_EQ(folders(), QStringList({"LIB/a|a|LIB", "LIB/a/c|c|LIB/a", "LIB/a/c/d|d|LIB/a/c", "LIB/a/bc|bc|LIB/a"}));
    EXPECT_EQ(listed(), QStringList({"C:in-d@a/c/d", "C:in-b@a/c", "C:in-bc@a/bc", "C:key-form@LIB/a/c",
                                     "H:holder@a/c", "T:tool-bc@a/bc/x", "T:tool-d@a/c/d"}));
    // Assembly-private elements move too.
    EXPECT_EQ(model::library().Cutters[5].OrigineFolder, "a/c/d");

    // A folder that is not listed renames nothing, not even elements.
    ModuleFolder::RenomerFolder("LIB/a/bc/x", "LIB/y");
    EXPECT_EQ(model::library().Tools[1].OrigineFolder, "a/bc/x");
}

TEST_F(Folders, DeleteRemovesTheFolderItsSubFoldersAndTheirElements)
{
    ModuleFolder::Creer_Chemin_Folder("a/b");
    ModuleFolder::Creer_Chemin_Folder("ab");
    // This cutter lies in the folder to be deleted, but an assembly in "ab" uses it. It has to
    // leave the list while its record stays, so that the assembly's index remains valid.
    const int cutterOfOutsideAssembly = cutterIn("a", "c-a");
    cutterIn("a/b", "c-ab1");
    cutterIn("a/b", "c-ab2");
    cutterIn("ab", "c-ab");
    holderIn("a/b", "h-ab");
    holderIn("ab", "h-sibling");
    toolIn("a", "t-a");
    toolIn("ab", "t-outside", cutterOfOutsideAssembly);
    toolIn("a/b", "t-ab");

    bool hookCalled = false;
    ModuleFolder::setFolderDeletedHook([&] { hookCalled = true; });
    ScriptedUi sui;
    // With the answer No all three folders stay: "a", "a/b" and "ab".
    sui.answers = {ui::Answer::No};
    EXPECT_FALSE(ModuleFolder::Supprimer_Folder("LIB/a"));
    EXPECT_EQ(model::NbDossier(), 3);
    ASSERT_EQ(sui.boxes.size(), 1);
    EXPECT_EQ(sui.boxes[0].text,
              Ressource::MyLoadResString(9030) + "a\n" + Ressource::MyLoadResString(9031));
    EXPECT_EQ(sui.boxes[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(sui.boxes[0].icon, ui::Icon::Question);
    EXPECT_EQ(sui.boxes[0].title, Ressource::MyLoadResString(9029));

    sui.answers = {ui::Answer::Yes};
    EXPECT_TRUE(ModuleFolder::Supprimer_Folder("LIB/a"));
    // "LIB/ab" survives because only "a" itself and paths below "a/" are taken.
    EXPECT_EQ(folders(), QStringList({"LIB/ab|ab|LIB"}));
    EXPECT_EQ(listed(), QStringList({"C:c-ab@ab", "H:h-sibling@ab", "T:t-outside@ab"}));
    // The outside assembly keeps its cutter, which moves to the root.
    const ToolListe& lib = model::library();
    EXPECT_EQ(lib.Tools[1].CutterIndex, cutterOfOutsideAssembly);
    // The folder is emptied since "a" no longer exists; a kept path would point to a folder
    // missing from the list.
    EXPECT_EQ(lib.Cutters[cutterOfOutsideAssembly].OrigineFolder, "");
    EXPECT_EQ(lib.Cutters[cutterOfOutsideAssembly].Ident, "c-a");
    EXPECT_TRUE(hookCalled);
    // One rebuild over both calls: the refused deletion does not redraw the tree.
    EXPECT_EQ(sui.treeRebuilds, 1);
}

TEST_F(Folders, DeleteGoesThroughTheInstalledDeleter)
{
    cutterIn("a", "one");
    cutterIn("b", "two");
    cutterIn("a/x", "three");
    QStringList calls;
    // The lambda notes each call and passes it on to supprimeElementModele, so the walk sees real
    // deletions and the list shrinks beneath it.
    ModuleFolder::setElementDeleter([&](int kind, int n, int deleteFile) {
        calls << QString("%1,%2,%3").arg(kind).arg(n).arg(deleteFile);
        return ModuleFolder::supprimeElementModele(kind, n, deleteFile);
    });
    ModuleFolder::Supprime_element_folder("LIB/a");
    // Position 1 is examined again after each deletion.
    EXPECT_EQ(calls, QStringList({"2,1,0", "2,2,0"}));
    EXPECT_EQ(listed(), QStringList({"C:two@b"}));

    // A deleter that deletes nothing cannot make the walk loop forever; what
    // was not deleted moves to the root.
    ModuleFolder::setElementDeleter([](int, int, int) { return 0; });
    ModuleFolder::Supprime_element_folder("LIB/b");
    EXPECT_EQ(listed(), QStringList({"C:two@"}));
}

// Assembly 1 is deleted, so its pocket is emptied with both fields at 0. "t2" moves from index 2
// to 1, and the second pocket's Adresse must follow, or it would point past the end of a list of
// one.
TEST_F(Folders, DeletingAnAssemblyKeepsPocketsOnTheirAssemblies)
{
    toolIn("a", "t1");
    toolIn("b", "t2");
    ToolListe& lib = model::library();
    Tset p1, p2;
    p1.Correspondance = 2;
    p1.Adresse = 1;
    p2.Correspondance = 2;
    p2.Adresse = 2;
    lib.addTset(p1);
    lib.addTset(p2);
    lib.Sel_Assm = 2;
    ModuleFolder::Supprime_element_folder("LIB/a");
    EXPECT_EQ(lib.NB_Assm, 1);
    // The selection was 2 and becomes 1, which exists in the shortened list.
    EXPECT_EQ(lib.Sel_Assm, 1);
    EXPECT_EQ(lib.Tsets[1].Adresse, 0);
    EXPECT_EQ(lib.Tsets[1].Correspondance, 0);
    EXPECT_EQ(lib.Tsets[2].Adresse, 1);
    EXPECT_EQ(lib.Tools[lib.Tsets[2].Adresse].Ident, "t2");
}

// The list is made anew from the elements alone, so "empty/one" disappears. The expected order
// shows components first, then cutters, then assemblies, with each parent before its child. The
// unlisted cutter's folder is not added, an element at the root adds nothing, and a folder stored
// as a key does not get a second "LIB".
TEST_F(Folders, RebuildFromElementsDropsEmptyFolders)
{
    ModuleFolder::Creer_Chemin_Folder("empty/one");
    holderIn("h/x", "h");
    cutterIn("c", "c");
    cutterIn("private/only", "p", false);
    toolIn("", "root");
    toolIn("LIB/t/u", "key-form");
    ModuleFolder::Reconstruire_Folders();
    EXPECT_EQ(folders(), QStringList({"LIB/h|h|LIB", "LIB/h/x|x|LIB/h", "LIB/c|c|LIB", "LIB/t|t|LIB",
                                      "LIB/t/u|u|LIB/t"}));
}

TEST_F(Folders, FolderOfAnImportedDirectory)
{
    // Directories are taken relative to this import root: the root is cut off and backslashes
    // become "/", so "C:\Outils\Fraises\Carbure" gives "Fraises/Carbure".
    model::DossierImport() = "C:\\Outils";
    EXPECT_EQ(ModuleFolder::Folder_Depuis_Repertoire("C:\\Outils\\Fraises\\Carbure"), "Fraises/Carbure");
    // Asking again gives the same answer but adds no second entry to the folder list or to
    // Import_Folders.
    EXPECT_EQ(ModuleFolder::Folder_Depuis_Repertoire("C:\\Outils\\Fraises\\Carbure"), "Fraises/Carbure");
    EXPECT_EQ(folders(), QStringList({"LIB/Fraises|Fraises|LIB", "LIB/Fraises/Carbure|Carbure|LIB/Fraises"}));
    EXPECT_EQ(model::library().Import_Folders.count(), 1);

    EXPECT_EQ(ModuleFolder::Folder_Depuis_Repertoire("C:\\Outils\\Forets"), "Forets");
    EXPECT_EQ(folders().last(), "LIB/Forets|Forets|LIB");
    EXPECT_EQ(ModuleFolder::Folder_Depuis_Repertoire("C:\\Outils"), "");
    // A directory beside the root (not below it) lands at the root.
    EXPECT_EQ(ModuleFolder::Folder_Depuis_Repertoire("C:\\OutilsBis\\x"), "");

    // A root with forward slashes and a slash at its end works as well; the result has no leading
    // "/".
    model::DossierImport() = "/home/u/import/";
    EXPECT_EQ(ModuleFolder::Folder_Depuis_Repertoire("/home/u/import/a/b"), "a/b");
    // The three entries are "Fraises/Carbure", "Forets" and "a/b". The two calls that ended at the
    // root added none.
    EXPECT_EQ(model::library().Import_Folders.count(), 3);

    // Emptying the folders empties the list but keeps entry 0.
    model::resetFolders();
    EXPECT_EQ(model::NbDossier(), 0);
    // Folders count from 1, so entry 0 is only an empty place holder. It must outlast the reset so
    // that index 0 stays readable.
    EXPECT_EQ(model::Dossiers()[0].Chemin, "");
}
