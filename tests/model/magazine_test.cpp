/*
 * Exercises the tool magazine held in the global library: filling pockets from cutters and
 * assemblies, emptying them, validating their links, filtering the library by them and copying
 * pocket values back. A test builds pockets and elements with the fixture's helpers, calls the
 * functions, then reads the library records and the boxes caught by ScriptedUi. The library, the
 * settings and the hooks are shared by the whole process, so the fixture resets them around a
 * test. A pocket refers to its element by Adresse, an index, and Correspondance, which is 1 for a
 * cutter and 2 for an assembly.
 */
#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "model/aa_module_conversion_magasin.h"
#include "model/assemblage.h"
#include "model/assemblage_magasin.h"
#include "model/library.h"
#include "model/modulefolder.h"
#include "support/scripted_ui.h"

using namespace AA_Module_Conversion;

namespace {

class Magazine : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        Assemblage::reset();
        // Box texts are compared literally below, so the language id and the loaded text table
        // have to agree on 1036.
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    }
    void TearDown() override
    {
        model::reset();
        Assemblage::reset();
        Ressource::reset();
        resetSettings();
        // The tests install lambdas that hold references to their local variables. Assigning empty
        // hooks drops them, so a later call cannot reach a variable that is gone.
        magasinHooks() = MagasinHooks{};
    }
    static ToolListe& lib() { return model::library(); }
    // Returns the cutter's index in lib().Cutters. The values differ from one another so that a
    // pocket field filled from the wrong source shows up; SettingLen stays unset on purpose,
    // because one test relies on the fallback to Length.
    static int cutter(const char* ident, const char* folder = "f", int number = 0)
    {
        Cutter c;
        c.Ident = ident;
        c.OrigineFolder = folder;
        c.Number = number;
        c.NumType = 2;
        c.Diameter = 10;
        c.PointDiam = 4;
        c.CornerRad = 0.5f;
        c.EdgeNr = 3;
        c.PointAng = 140;
        c.ChamferAng = 45;
        c.CutEdgeLen = 22;
        c.Length = 75;
        c.Remark = "remark";
        return lib().addListedCutter(c);
    }
    // Returns the index in lib().Tools. Length 120 and SettingLen 118 differ from the cutter's 75,
    // which tells whether a pocket took its lengths from the assembly or from its cutter.
    static int assembly(const char* ident, int cutterIndex, const char* folder = "f")
    {
        Tool t;
        t.Ident = ident;
        t.OrigineFolder = folder;
        t.CutterIndex = cutterIndex;
        t.Length = 120;
        t.SettingLen = 118;
        return lib().addTool(t);
    }
    // Appends n nameless pockets. On a freshly reset library pocket i also gets Number i, and the
    // tests count on that match.
    static void pockets(int n)
    {
        for (int i = 1; i <= n; ++i) {
            Tset t;
            t.Number = i;
            lib().addTset(t);
        }
    }
};

} // namespace

TEST_F(Magazine, AddingACutterFillsThePocketFromIt)
{
    ScriptedUi ui;
    pockets(3);
    const int c = cutter("End mill 10");
    // The result is the index of the pocket that was filled; with three free pockets and a cutter
    // without a number it is the first.
    ASSERT_EQ(Ajouter_Outil_Magasin(lib().Cutters[c], c), 1);
    const Tset& p = lib().Tsets[1];
    EXPECT_EQ(p.Name, "End mill 10");
    EXPECT_EQ(p.Ident, "End_mill_10"); // no IDN: the cleaned name, blanks made "_"
    EXPECT_EQ(p.FullPath, "f/End mill 10");
    EXPECT_EQ(p.Adresse, c);
    EXPECT_EQ(p.Correspondance, 1);
    // Pocket radii are half the cutter's diameters: 10 / 2 = 5 here and PointDiam 4 / 2 = 2 for
    // R_TIP.
    EXPECT_FLOAT_EQ(p.R, 5);
    EXPECT_FLOAT_EQ(p.R_TIP, 2);
    EXPECT_FLOAT_EQ(p.R2, 0.5f);
    EXPECT_FLOAT_EQ(p.CUT, 3);
    EXPECT_FLOAT_EQ(p.T_ANGLE, 140);
    EXPECT_FLOAT_EQ(p.CH_ANGLE, 45);
    EXPECT_FLOAT_EQ(p.LCUTS, 22);
    EXPECT_FLOAT_EQ(p.L, 75);
    EXPECT_FLOAT_EQ(p.SettingLen, 75); // no setting length: the length
    EXPECT_TRUE(p.DOC.isEmpty());      // only a chosen pocket takes the remark

    // The same cutter again: refused, naming the pocket that holds it.
    EXPECT_EQ(Ajouter_Outil_Magasin(lib().Cutters[c], c), 0);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, "Outil existe dejà dans Tset=T1");
    EXPECT_EQ(ui.boxes[0].title, "End mill 10");
    EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Critical);
    EXPECT_EQ(lib().NB_Tset, 3);
}

TEST_F(Magazine, OwnPocketNumberReservedFreeOrBeyond)
{
    ScriptedUi ui;
    pockets(6);
    // With Property "F" pocket 5 refuses even the cutter numbered 5, although it has no name. The
    // message is the same as for a cutter that is already placed.
    lib().Tsets[5].Property = "F";
    const int c5 = cutter("five", "f", 5);
    EXPECT_EQ(Ajouter_Outil_Magasin(lib().Cutters[c5], c5), 0);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, "Outil existe dejà dans Tset=T5");
    EXPECT_TRUE(lib().Tsets[5].Name.isEmpty());

    // A free own pocket takes the remark too.
    const int c4 = cutter("four", "f", 4);
    const int a = assembly("assembly four", c4);
    // Number 4 leads the assembly to pocket 4 although pockets 1 to 3 are free as well.
    lib().Tools[a].Number = 4;
    lib().Tools[a].Remark = "on the spindle";
    lib().Tools[a].IDN = "T-4";
    EXPECT_EQ(Ajouter_Assemblage_Magasin(lib().Tools[a], a), 4);
    const Tset& p = lib().Tsets[4];
    EXPECT_EQ(p.Correspondance, 2);
    EXPECT_EQ(p.Ident, "T-4");
    EXPECT_EQ(p.DOC, "on the spindle");
    EXPECT_FLOAT_EQ(p.L, 120);
    EXPECT_FLOAT_EQ(p.SettingLen, 118);
    EXPECT_FLOAT_EQ(p.R, 5); // from the assembly's cutter

    // A number beyond the magazine, addressed by number: it cannot grow.
    const int c9 = cutter("nine", "f", 9);
    // Pockets 1 to 3 and 6 are still free, yet number 9 is not moved to one of them: the call
    // gives 0 and the count stays at 6.
    lib().Tset_AddressMode = 0;
    EXPECT_EQ(Ajouter_Outil_Magasin(lib().Cutters[c9], c9), 0);
    EXPECT_EQ(ui.boxes.last().text, "Ajout outil impossible, Magasin plein");
    EXPECT_EQ(lib().NB_Tset, 6);
}

TEST_F(Magazine, FullMagazineGrowsOnlyWhenNotAddressedByNumber)
{
    ScriptedUi ui;
    pockets(1);
    // A name alone makes the pocket count as occupied; no link is needed.
    lib().Tsets[1].Name = "taken";
    const int c = cutter("new");
    lib().Tset_AddressMode = 0;
    EXPECT_EQ(Ajouter_Outil_Magasin(lib().Cutters[c], c), 0);
    EXPECT_EQ(ui.boxes.last().text, "Ajout outil impossible, Magasin plein");

    // Counts the tree rebuilds: growing the magazine by one pocket must ask for exactly one.
    int rebuilt = 0;
    magasinHooks().remplirArbreLibrairie = [&rebuilt] { ++rebuilt; };
    lib().Tset_AddressMode = 1;
    EXPECT_EQ(Ajouter_Outil_Magasin(lib().Cutters[c], c), 2);
    EXPECT_EQ(lib().NB_Tset, 2);
    EXPECT_EQ(lib().Tsets[2].Number, 2);
    EXPECT_EQ(lib().Tsets[2].Name, "new");
    EXPECT_EQ(rebuilt, 1);
}

TEST_F(Magazine, DeletingAnElementEmptiesItsPockets)
{
    ScriptedUi ui;
    pockets(4);
    const int c = cutter("cutter");
    const int a1 = assembly("first", c);
    const int a2 = assembly("second", c);
    // Pockets 1 and 3 hold the second assembly, 2 the first and 4 the cutter. Indexes of cutters
    // and assemblies may coincide, so removal has to compare Correspondance as well as Adresse.
    for (int i : {1, 3}) {
        lib().Tsets[i].Name = "second";
        lib().Tsets[i].Adresse = a2;
        lib().Tsets[i].Correspondance = 2;
    }
    lib().Tsets[2].Name = "first";
    lib().Tsets[2].Adresse = a1;
    lib().Tsets[2].Correspondance = 2;
    lib().Tsets[4].Name = "cutter";
    lib().Tsets[4].Adresse = c;
    lib().Tsets[4].Correspondance = 1;

    QList<int> nodes;
    magasinHooks().pocheVidee = [&nodes](int i) { nodes.append(i); };
    // The 3 is the index of the last pocket emptied, not a count, since only two were. A repeated
    // call finds nothing and gives 0.
    EXPECT_EQ(Retirer_Element_Magasin(a2, 2), 3);
    EXPECT_EQ(nodes, QList<int>({1, 3}));
    EXPECT_TRUE(lib().Tsets[1].Name.isEmpty());
    // Emptying clears the pocket's number along with its name.
    EXPECT_EQ(lib().Tsets[1].Number, 0);
    EXPECT_TRUE(lib().Tsets[3].Name.isEmpty());
    EXPECT_EQ(lib().Tsets[2].Adresse, a1);
    EXPECT_EQ(Retirer_Element_Magasin(a2, 2), 0);

    // The model's deletion of a listed cutter empties its pocket; deleting an
    // assembly empties its pockets and keeps the others on their assemblies.
    EXPECT_EQ(ModuleFolder::supprimeElementModele(2, 1, 0), 0);
    EXPECT_TRUE(lib().Tsets[4].Name.isEmpty());
    EXPECT_EQ(ModuleFolder::supprimeElementModele(3, a1, 0), 0);
    EXPECT_TRUE(lib().Tsets[2].Name.isEmpty());
}

TEST_F(Magazine, ValidationLinksMarksAndRenamesRepeatedIdents)
{
    ScriptedUi ui;
    pockets(4);
    const int c = cutter("drill", "tools/drills");
    lib().Cutters[c].SettingLen = 70;
    // Sets what validation searches by, name and folder, plus the ident, and leaves the link for
    // validation to find.
    auto name = [](int i, const char* n, const char* folder, const char* ident) {
        Tset& p = lib().Tsets[i];
        p.Name = n;
        p.Folder = folder;
        p.Ident = ident;
    };
    name(1, "drill", "tools/drills", "A");
    name(2, "drill", "tools/drills", "A");
    lib().Tsets[2].R = 9; // a pocket value that is set stays
    name(3, "missing", "x", "B");
    // A stale link: since no element matches, validation must bring Adresse back to 0 but leave
    // Correspondance at 1.
    lib().Tsets[3].Adresse = 7;
    lib().Tsets[3].Correspondance = 1;
    lib().Tsets[4].Number = 99; // empty pocket

    // The result and the closing box give the same count of invalid entries.
    EXPECT_EQ(Assemblage::ValideTset(), 2);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, "Fin de validation, entrées invalides  :2");
    const Tset& p1 = lib().Tsets[1];
    EXPECT_EQ(p1.Ident, "A");
    // The first pocket keeps a repeated ident and the later one gets a suffix, so "A", "A" becomes
    // "A", "A_1".
    EXPECT_EQ(lib().Tsets[2].Ident, "A_1");
    EXPECT_EQ(p1.Correspondance, 1);
    EXPECT_EQ(p1.Adresse, c);
    EXPECT_EQ(p1.FullPath, "tools/drills/drill");
    EXPECT_FLOAT_EQ(p1.R, 5);
    EXPECT_FLOAT_EQ(lib().Tsets[2].R, 9);
    EXPECT_FLOAT_EQ(p1.SettingLen, 70);
    // The angles are filled where an addition writes them.
    EXPECT_FLOAT_EQ(p1.T_ANGLE, 140);
    EXPECT_FLOAT_EQ(p1.CH_ANGLE, 45);
    const Tset& p3 = lib().Tsets[3];
    EXPECT_EQ(p3.Property, "E");
    EXPECT_TRUE(p3.Folder.isEmpty());
    EXPECT_EQ(p3.Adresse, 0);
    EXPECT_EQ(p3.Correspondance, 1);
    // An empty pocket gets its index back as number, 99 becoming 4.
    EXPECT_EQ(lib().Tsets[4].Number, 4);
    EXPECT_EQ(lib().Tsets[4].Correspondance, 0);

    // The same element found again clears the mark.
    name(3, "drill", "tools/drills", "B");
    // Folder had to be given again above, because the failed search emptied it.
    EXPECT_EQ(Assemblage::ValideExistanceTset(3), 0);
    EXPECT_TRUE(lib().Tsets[3].Property.isEmpty());
}

TEST_F(Magazine, ValidationRetriesOnTheLastFolderLevelWhenAllowed)
{
    ScriptedUi ui;
    pockets(1);
    // The two folders share only their last level, "drills", so a full comparison fails and the
    // retry succeeds.
    const int c = cutter("drill", "machine/drills");
    lib().Tsets[1].Name = "drill";
    lib().Tsets[1].Folder = "other/drills";
    settings().RechercheTset = false;
    EXPECT_EQ(Assemblage::ValideExistanceTset(1), 1);
    EXPECT_EQ(lib().Tsets[1].Property, "E");

    // Set again before the second search, since a failed one empties the folder. On success the
    // element's own folder replaces it.
    lib().Tsets[1].Folder = "other/drills";
    settings().RechercheTset = true;
    EXPECT_EQ(Assemblage::ValideExistanceTset(1), 0);
    EXPECT_EQ(lib().Tsets[1].Adresse, c);
    EXPECT_EQ(lib().Tsets[1].Folder, "machine/drills");
}

TEST_F(Magazine, IdentListHelper)
{
    QStringList list;
    // New text gives 0 and is appended, and case counts, so "a" is new beside "A". A repeat gives
    // 1 and adds nothing. The empty text gives -1, yet the list ends up with an empty first entry.
    EXPECT_EQ(Assemblage::Ajouter_Si_Absent(list, ""), -1);
    EXPECT_EQ(Assemblage::Ajouter_Si_Absent(list, "A"), 0);
    EXPECT_EQ(Assemblage::Ajouter_Si_Absent(list, "A"), 1);
    EXPECT_EQ(Assemblage::Ajouter_Si_Absent(list, "a"), 0);
    EXPECT_EQ(list, QStringList({"", "A", "a"}));
}

TEST_F(Magazine, FilterShowsWhatThePocketsHold)
{
    ScriptedUi ui;
    pockets(3);
    const int c1 = cutter("one");
    const int c2 = cutter("two");
    const int a = assembly("assembly", c2);
    const int b = assembly("other", c1);
    lib().Tsets[1].Correspondance = 1;
    lib().Tsets[1].Adresse = c1;
    lib().Tsets[2].Correspondance = 2;
    lib().Tsets[2].Adresse = a;
    lib().Tsets[3].Correspondance = 2;
    lib().Tsets[3].Adresse = 42; // out of range: ignored
    Holder h;
    lib().addListedHolder(h);
    int flat = 0;
    Assemblage::hooks().remplirArbrePlat = [&flat] { ++flat; };
    Assemblage::ListerComposantSelonTset();
    // The lambda refers to the local counter, so it is removed as soon as the call is over.
    Assemblage::hooks() = Assemblage::Hooks{};
    EXPECT_EQ(FiltreActif(), -1);
    EXPECT_EQ(flat, 1);
    EXPECT_EQ(lib().Cutters[c1].Hidden, 0);
    // This cutter is hidden although the assembly in pocket 2 uses it: only elements linked
    // directly to a pocket stay visible.
    EXPECT_EQ(lib().Cutters[c2].Hidden, 1);
    EXPECT_EQ(lib().Tools[a].Hidden, 0);
    EXPECT_EQ(lib().Tools[b].Hidden, 1);
    EXPECT_EQ(lib().Holders[1].Hidden, 1);
}

TEST_F(Magazine, PocketValuesCopiedIntoTheElement)
{
    ScriptedUi ui;
    pockets(1);
    const int c = cutter("cutter");
    const int a = assembly("assembly", c);
    lib().Tools[a].LengthToolHolder = 60;
    Tset& p = lib().Tsets[1];
    p.L = 130;
    p.SettingLen = 128;
    p.R = 6;
    p.CUT = 2.5f; // halves to the even number
    p.Angle = 90;
    p.DOC = "pocket note";

    // The arguments are the kind as in Correspondance, the element's index and the pocket's index.
    // For an assembly the values also reach its cutter: R 6 gives Diameter 12, and LengthOutPut is
    // 130 - 60 = 70.
    Assemblage::UpdateToolInfos_from_Tset(2, a, 1);
    const Tool& t = lib().Tools[a];
    EXPECT_FLOAT_EQ(t.Length, 130);
    EXPECT_FLOAT_EQ(t.LengthOutPut, 70);
    EXPECT_DOUBLE_EQ(t.SettingLen, 128);
    EXPECT_EQ(t.Remark, "pocket note");
    EXPECT_FLOAT_EQ(lib().Cutters[c].Diameter, 12);
    EXPECT_FLOAT_EQ(lib().Cutters[c].Length, 130);
    EXPECT_EQ(lib().Cutters[c].EdgeNr, 2);
    EXPECT_FLOAT_EQ(lib().Cutters[c].PointAng, 90);

    // Zero counts as not set, so the 2 edges and the angle of 90 from the first copy must survive
    // the second.
    p.CUT = 0;
    p.Angle = 0;
    Assemblage::UpdateToolInfos_from_Tset(1, c, 1);
    EXPECT_EQ(lib().Cutters[c].Remark, "remark"); // a remark is kept
    EXPECT_FLOAT_EQ(lib().Cutters[c].SettingLen, 128);
    EXPECT_EQ(lib().Cutters[c].EdgeNr, 2);
    EXPECT_FLOAT_EQ(lib().Cutters[c].PointAng, 90);
    EXPECT_TRUE(ui.boxes.isEmpty());
}
