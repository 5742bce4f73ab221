/*
 * Checks the lookups that find cutters, assemblies, components and pockets by name, on a small
 * library with deliberate duplicates. A lookup returns the index of the first match, counted from
 * 1, or 0. For cutters and assemblies the folder is passed by reference: empty accepts any folder,
 * a hit overwrites it with the folder found, and a miss leaves it alone. The tests reuse that
 * variable from call to call, so the order of the calls matters.
 */
#include <gtest/gtest.h>

#include "core/settings.h"
#include "model/fonction_recherche.h"
#include "model/library.h"

using namespace Fonction_Recherche;

namespace {

// The expected numbers in the tests are the order of the additions in SetUp, so a record inserted
// in the middle shifts them.
class Finders : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        ToolListe& lib = model::library();
        lib.addListedCutter(cutter("D10", "y/Fraises"));
        lib.addCutter(cutter("D10", "x/Other"));        // a private copy is found too
        lib.addListedCutter(cutter("D10", "Fraises"));
        lib.addListedCutter(cutter("d10", "x/Fraises"));
        lib.addListedHolder(holder("HSK63", "a"));
        lib.addListedHolder(holder("HSK63", "b"));
        // "T1" occurs twice with different IDN values, and "ID-1" twice under different names, so
        // neither field alone identifies an assembly.
        lib.addTool(tool("T1", "ID-1", "y/Assm"));
        lib.addTool(tool("T1", "ID-2", "z/Assm"));
        lib.addTool(tool("T2", "ID-1", "w/Assm"));
        Tset p;
        p.Ident = "Pocket 1";
        lib.addTset(p);
    }
    void TearDown() override
    {
        model::reset();
        resetSettings();
    }

    static Cutter cutter(const char* ident, const char* folder)
    {
        Cutter c;
        c.Ident = ident;
        c.OrigineFolder = folder;
        return c;
    }
    static Holder holder(const char* ident, const char* folder)
    {
        Holder h;
        h.Ident = ident;
        h.OrigineFolder = folder;
        return h;
    }
    static Tool tool(const char* ident, const char* idn, const char* folder)
    {
        Tool t;
        t.Ident = ident;
        t.IDN = idn;
        t.OrigineFolder = folder;
        return t;
    }
};

} // namespace

TEST_F(Finders, CutterByNameAndFolder)
{
    QString folder;
    // Three cutters are called "D10"; with an empty folder the first one wins.
    EXPECT_EQ(Trouve_Outil("D10", folder, false), 1);
    EXPECT_EQ(folder, "y/Fraises");
    folder = "x/Other";
    EXPECT_EQ(Trouve_Outil("D10", folder, false), 2);
    folder = "Fraises";
    // The first pass compares the whole path, so "Fraises" finds cutter 3 and not cutter 1 in
    // "y/Fraises".
    EXPECT_EQ(Trouve_Outil("D10", folder, false), 3);
    // Case counts.
    folder = "x/Fraises";
    EXPECT_EQ(Trouve_Outil("D10", folder, false), 0);
    EXPECT_EQ(folder, "x/Fraises");
    EXPECT_EQ(Trouve_Outil("d10", folder, false), 4);
    folder.clear();
    // Even with the second pass allowed, an unknown name gives 0 and leaves the folder empty.
    EXPECT_EQ(Trouve_Outil("D12", folder, true), 0);
    EXPECT_EQ(folder, "");
}

TEST_F(Finders, SecondPassComparesTheLastFolderLevel)
{
    QString folder = "q/Fraises";
    EXPECT_EQ(Trouve_Outil("D10", folder, false), 0);
    EXPECT_EQ(folder, "q/Fraises");
    // No cutter is in "q/Fraises", so the second pass compares only the last level, "Fraises", and
    // stops at cutter 1. The folder then names the place really found.
    EXPECT_EQ(Trouve_Outil("D10", folder, true), 1);
    EXPECT_EQ(folder, "y/Fraises");
    // A path without "/" has an empty last level: "Fraises" alone matches
    // no cutter of a deeper "…/Fraises" folder.
    folder = "q/Other2";
    // The last level must match as a whole: "Other2" does not find cutter 2 in "x/Other".
    EXPECT_EQ(Trouve_Outil("D10", folder, true), 0);

    folder = "q/Assm";
    EXPECT_EQ(Trouve_Assemblage("T2", folder, false), 0);
    EXPECT_EQ(Trouve_Assemblage("T2", folder, true), 3);
    EXPECT_EQ(folder, "w/Assm");
}

TEST_F(Finders, Assemblies)
{
    QString folder;
    EXPECT_EQ(Trouve_Assemblage("", folder, true), 0);
    EXPECT_EQ(Trouve_Assemblage("T1", folder, false), 1);
    EXPECT_EQ(folder, "y/Assm");
    folder = "z/Assm";
    EXPECT_EQ(Trouve_Assemblage("T1", folder, false), 2);

    // The name is only an output of a successful search by IDN: "anything" does not filter and is
    // replaced by "T1".
    QString name = "anything";
    folder.clear();
    EXPECT_EQ(Trouve_Assemblage_IDN("ID-1", name, folder, false), 1);
    EXPECT_EQ(name, "T1");
    EXPECT_EQ(folder, "y/Assm");
    name = "x";
    folder = "w/Assm";
    EXPECT_EQ(Trouve_Assemblage_IDN("ID-1", name, folder, false), 3);
    EXPECT_EQ(name, "T2");
    name = "x";
    folder = "v/Assm";
    EXPECT_EQ(Trouve_Assemblage_IDN("ID-2", name, folder, false), 0);
    EXPECT_EQ(name, "x");
    // The failed call before left name and folder unchanged, so this one starts from the same
    // input. "Assm" as last level then leads to assembly 2.
    EXPECT_EQ(Trouve_Assemblage_IDN("ID-2", name, folder, true), 2);
    EXPECT_EQ(name, "T1");
    EXPECT_EQ(folder, "z/Assm");
    // An empty name refuses at once.
    name.clear();
    folder.clear();
    EXPECT_EQ(Trouve_Assemblage_IDN("ID-1", name, folder, true), 0);
    EXPECT_EQ(folder, "");
}

TEST_F(Finders, ComponentsAndPockets)
{
    EXPECT_EQ(Trouve_Composant("HSK63", ""), 1);
    EXPECT_EQ(Trouve_Composant("HSK63", "b"), 2);
    // Components have no second pass, so "c/b" does not find the holder in "b".
    EXPECT_EQ(Trouve_Composant("HSK63", "c/b"), 0);
    EXPECT_EQ(Trouve_Composant("hsk63", ""), 0);
    EXPECT_EQ(Existe_Tset_Ident("Pocket 1"), 1);
    EXPECT_EQ(Existe_Tset_Ident("pocket 1"), 0);
    model::resetLibrary();
    EXPECT_EQ(Existe_Tset_Ident(""), 0);
    QString folder;
    EXPECT_EQ(Trouve_Outil("", folder), 0);
}

TEST_F(Finders, TheSettingDecidesTheSecondPassByDefault)
{
    // Off by default.
    QString folder = "q/Fraises";
    EXPECT_EQ(Trouve_Outil("D10", folder), 0);
    // When the third argument is left out, this setting decides, and it is read at each call: the
    // same search gives 0 before the change and 1 after it.
    settings().RechercheTset = true;
    EXPECT_EQ(Trouve_Outil("D10", folder), 1);
    EXPECT_EQ(folder, "y/Fraises");
    folder = "q/Assm";
    EXPECT_EQ(Trouve_Assemblage("T1", folder), 1);
    QString name = "x";
    folder = "q/Assm";
    EXPECT_EQ(Trouve_Assemblage_IDN("ID-2", name, folder), 2);
}
