/*
 * Exercises the commands that work on assemblies and their components: remarks, release of private
 * components, merging, splitting off a spindle, carrying changes over, lengths, cutting data and
 * folders. The fixture's helpers fill the shared library behind model::library() and return
 * indices. A test then sets a selection such as Sel_Assm or passes an index, runs the command, and
 * reads the same library again to see what moved. Message boxes are read back from a ScriptedUi,
 * which also supplies scripted answers, while redraws and similar side effects are observed
 * through lambdas put into hooks(). Library, hooks, settings and texts are shared by the whole
 * process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "model/assemblage.h"
#include "model/assemblage_commandes.h"
#include "model/library.h"
#include "model/lecture_pluglist_v33.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <QFile>

using namespace Assemblage;

namespace {

// The mark stays empty unless given; the merge test passes "C" for the points that belong to a
// cone.
ProfilPoint pt(float x, float y, const char* mark = "")
{
    ProfilPoint p;
    p.X = x;
    p.Y = y;
    p.Mark = mark;
    return p;
}

// Builds a component in memory without adding it to the library; holder() does that. Since classe
// is used directly as an index into the type table, it has to lie between 0 and 6. Length and
// TotalLen start out equal.
Holder composant(const char* ident, int classe, float length, std::initializer_list<ProfilPoint> points,
                 int assemblyOnly = 0)
{
    Holder h;
    h.Ident = ident;
    h.NumTyp = classe;
    // The position in this table is the NumTyp value, so the order matters: 6 gives "SPINDLE", and
    // 0 leaves the type empty.
    static const char* types[] = {"", "BASICHOLDER", "EXTENSION", "TOOLHOLDER", "COMPONENT3D", "LATHEHOLDER",
                                  "SPINDLE"};
    h.Type = types[classe];
    h.Length = length;
    h.TotalLen = length;
    h.AssemblyOnly = assemblyOnly;
    for (const ProfilPoint& p : points)
        h.Profil.append(p);
    // The point count is stored apart from the list, so it is taken after the loop, once the
    // points are in.
    h.NbProfil = h.Profil.count();
    return h;
}

// Gives each test an empty library, French texts and helpers returning library indices. Those
// indices are what the assemblies store and what the selections expect.
class AssemblyCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        Assemblage::reset();
        LECTURE_PLUGLIST_V33::reset();
        // The language is set before the table is loaded for it, because several tests compare box
        // texts with literal French strings.
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    }
    void TearDown() override
    {
        model::reset();
        Assemblage::reset();
        // Tests install lambdas that capture their local variables by reference. Dropping them
        // here keeps a later test from calling into variables that no longer exist.
        Assemblage::hooks() = Assemblage::Hooks{};
        LECTURE_PLUGLIST_V33::reset();
        Ressource::reset();
        resetSettings();
    }
    static ToolListe& lib() { return model::library(); }
    // A listed cutter is a library element with AssemblyOnly 0; an unlisted one is private to
    // assemblies and carries 1. The flag and the way of adding must agree, so both follow from the
    // same parameter.
    static int cutter(const char* ident, float length = 60, bool listed = true)
    {
        Cutter c;
        c.Ident = ident;
        c.Type = "ENDCUTTER";
        c.NumType = 2;
        c.Length = length;
        c.AssemblyOnly = listed ? 0 : 1;
        return listed ? lib().addListedCutter(c) : lib().addCutter(c);
    }
    // The flag already stored in the component chooses the way in: private components are added
    // without being listed.
    static int holder(const Holder& h) { return h.AssemblyOnly ? lib().addHolder(h) : lib().addListedHolder(h); }
    // Stacks the holders in the given order and keeps the length rule. A 60 mm cutter under
    // holders of 50 and 30 gives a holder length of 80 and a total of 140. The cutter and holders
    // must already be in the library, as their lengths are read from it.
    static int assembly(const char* ident, int cutterIndex, std::initializer_list<int> holders)
    {
        Tool t;
        t.Ident = ident;
        t.CutterIndex = cutterIndex;
        t.LengthOutPut = lib().Cutters.get(cutterIndex).Length;
        for (int h : holders) {
            t.HolderList.append(h);
            t.LengthToolHolder += lib().Holders[h].Length;
        }
        t.NbHolder = t.HolderList.count();
        t.Length = t.LengthOutPut + t.LengthToolHolder;
        return lib().addTool(t);
    }
};

} // namespace

// Covers three commands on one library. The components come in pairs: "D10" and "H1" exist both
// listed and private, while "D12 special" and "X9" exist only as private ones. That difference
// decides what gets released and what gets replaced by reference.
TEST_F(AssemblyCommands, RemarkReferenceModeAndRelease)
{
    ScriptedUi ui;
    const int h1 = holder(composant("H1", 1, 50, {}));
    const int e2 = holder(composant("E2", 2, 30, {}));
    const int libCutter = cutter("D10");
    const int privCutter = cutter("D10", 60, false);
    const int lonely = cutter("D12 special", 60, false);
    const int privH1 = holder(composant("H1", 1, 50, {}, 1));
    const int privX = holder(composant("X9", 2, 20, {}, 1));
    const int a1 = assembly("a1", privCutter, {h1, e2});
    const int a2 = assembly("a2", lonely, {});
    const int a3 = assembly("a3", libCutter, {privH1, privX});

    // The remark joins the holder names from the bottom up; an assembly without holders gets an
    // empty one.
    Remarque_Automatique();
    EXPECT_EQ(lib().Tools[a1].Remark, "H1 + E2");
    EXPECT_EQ(lib().Tools[a2].Remark, "");

    // Release first: the copy named like a library component stays private.
    Liberer_Assemblage();
    EXPECT_EQ(lib().Holders[privH1].AssemblyOnly, 1);
    EXPECT_EQ(lib().Holders[privX].AssemblyOnly, 0);
    // A released component goes to the end of the listed ones, so the last entry has to be the one
    // just freed.
    EXPECT_EQ(lib().Comp_Ind.last(), privX);
    EXPECT_EQ(lib().Cutters[lonely].AssemblyOnly, 0);
    EXPECT_EQ(lib().Cutters[privCutter].AssemblyOnly, 1);
    const int listed = lib().NB_Comp_Ind;
    Liberer_Assemblage(); // nothing listed twice
    EXPECT_EQ(lib().NB_Comp_Ind, listed);

    // References are matched by name: a1 gives up its private "D10" for the listed one, and a3 its
    // private "H1". The cutter of a2 was itself released above, so its index stays.
    ModeREf_Assemblage();
    EXPECT_EQ(lib().Tools[a1].CutterIndex, libCutter);
    EXPECT_EQ(lib().Tools[a3].HolderList[1], h1);
    EXPECT_EQ(lib().Tools[a3].HolderList[2], privX); // now a library element itself
    EXPECT_EQ(lib().Tools[a2].CutterIndex, lonely);
}

// Works on the assembly in Sel_Assm alone. The cutter keeps type number 0 and is therefore held
// back, whereas the holder is released and takes over the assembly's folder.
TEST_F(AssemblyCommands, ReleaseOneIntoItsFolder)
{
    ScriptedUi ui;
    Cutter untyped;
    untyped.Ident = "no type";
    untyped.AssemblyOnly = 1;
    const int c = lib().addCutter(untyped);
    const int h = holder(composant("own", 3, 40, {}, 1));
    const int a = assembly("a", c, {h});
    lib().Tools[a].OrigineFolder = "shop/mill";
    lib().Sel_Assm = a;
    Liberer_Un_Assemblage();
    EXPECT_EQ(lib().Cutters[c].AssemblyOnly, 1); // type 0 stays private
    EXPECT_EQ(lib().Holders[h].AssemblyOnly, 0);
    EXPECT_EQ(lib().Holders[h].OrigineFolder, "shop/mill");
}

// Three private components of 50, 30 and 100 become one of 180, with the assembly's own lengths
// unchanged. The "C" marks on A and B show where their profiles are cut.
TEST_F(AssemblyCommands, MergeIntoOneComponent)
{
    ScriptedUi ui;
    const int a = holder(composant("A", 1, 50,
                                   {pt(0, 0), pt(20, 0), pt(20, 40), pt(15, 40, "C"), pt(10, 60, "C"), pt(0, 60)}, 1));
    const int b = holder(composant("B", 2, 30, {pt(0, 0), pt(12, 0), pt(12, 25), pt(8, 25, "C"), pt(0, 35)}, 1));
    const int s = holder(composant("C", 6, 100, {pt(0, 0), pt(40, 0), pt(40, 100), pt(0, 100)}, 1));
    const int c = cutter("D10");
    const int t = assembly("t", c, {a, b, s});
    // Saved by value beforehand, since the command changes this same assembly in place.
    const float length = lib().Tools[t].Length, holderLength = lib().Tools[t].LengthToolHolder;
    // assembly() fills no names, so they are added by hand to check that the name list shrinks
    // along with the holder list.
    lib().Tools[t].HolderNames.append("A");
    lib().Tools[t].HolderNames.append("B");
    lib().Tools[t].HolderNames.append("C");
    lib().Sel_Assm = t;
    int details = 0;
    hooks().detailOutil = [&details] { ++details; };
    Grouper_Holder_Assemblage();

    const Tool& tool = lib().Tools[t];
    // Stops the test here if the merge failed, because the single remaining holder is read next.
    ASSERT_EQ(tool.NbHolder, 1);
    EXPECT_EQ(tool.HolderList.count(), 1);
    EXPECT_EQ(tool.HolderNames.count(), 1);
    EXPECT_FLOAT_EQ(tool.Length, length);
    EXPECT_FLOAT_EQ(tool.LengthToolHolder, holderLength);
    const Holder& f = lib().Holders[tool.HolderList[1]];
    EXPECT_EQ(f.Ident, "A+B+C");
    // The remark names the components absorbed into the first one, each followed by a blank; "A"
    // itself is not repeated.
    EXPECT_EQ(f.Remark, "B C ");
    EXPECT_FLOAT_EQ(f.Length, 180);
    EXPECT_FLOAT_EQ(f.TotalLen, 180);
    EXPECT_EQ(f.Type, "BASICHOLDER"); // a spindle on top
    EXPECT_EQ(f.NumTyp, 1);
    // A cut at its cone (its cone point put on the axis), each step dropping
    // the last point: B's points before its cone raised by 40, then the
    // spindle's raised by 65, the height B's last point reached.
    QList<std::pair<float, float>> got;
    for (const ProfilPoint& p : f.Profil)
        got.append({p.X, p.Y});
    // 65 is 40 plus B's 25, and 165 is 65 plus the spindle's 100. The profile therefore ends below
    // the length of 180, which adds the three lengths whole without taking off the cones.
    const QList<std::pair<float, float>> expected = {{0, 0},   {20, 0},   {20, 40}, {12, 40},
                                                     {40, 65}, {40, 165}, {0, 165}};
    EXPECT_EQ(f.NbProfil, 7);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(details, 1);

    // One component: nothing to merge.
    lib().Sel_Assm = t;
    // With a single holder left, a second run must not extend the name or build another component.
    Grouper_Holder_Assemblage();
    EXPECT_EQ(lib().Holders[tool.HolderList[1]].Ident, "A+B+C");
}

// Here the bottom component is listed and also used by a second assembly. The merge result has to
// land in a new private component, leaving the listed one and the other assembly as they were.
TEST_F(AssemblyCommands, MergeNeverRewritesASharedComponent)
{
    ScriptedUi ui;
    const int a = holder(composant("A", 1, 50, {pt(0, 0), pt(20, 0), pt(20, 50), pt(0, 50)}));
    const int b = holder(composant("B", 2, 30, {pt(0, 0), pt(12, 0), pt(12, 30), pt(0, 30)}, 1));
    const int c = cutter("D10");
    const int other = assembly("other", c, {a});
    const int t = assembly("t", c, {a, b});
    lib().Sel_Assm = t;
    // A copy, not a reference: a reference would follow an unwanted change and hide it.
    const Holder before = lib().Holders[a];
    Grouper_Holder_Assemblage();
    EXPECT_EQ(lib().Holders[a].Ident, before.Ident);
    EXPECT_EQ(lib().Holders[a].NbProfil, before.NbProfil);
    EXPECT_FLOAT_EQ(lib().Holders[a].Length, 50);
    EXPECT_EQ(lib().Tools[other].HolderList[1], a);
    const int merged = lib().Tools[t].HolderList[1];
    EXPECT_NE(merged, a);
    EXPECT_EQ(lib().Holders[merged].Ident, "A+B");
    EXPECT_EQ(lib().Holders[merged].AssemblyOnly, 1);
}

// Finds holders whose profile ends in the selected spindle's shape, cuts that part off and stacks
// the spindle above them instead. Points 4 to 7 of the holder have X values 20, 20, 15 and 0, as
// do points 2 to 5 of the spindle, so the cut falls at point 4.
TEST_F(AssemblyCommands, SpindleSplitOffHolders)
{
    ScriptedUi ui;
    const auto spindleProfile = {pt(0, 0), pt(20, 0), pt(20, 10), pt(15, 10), pt(0, 10)};
    const auto holderProfile = {pt(0, 0), pt(30, 0), pt(30, 40), pt(20, 40), pt(20, 50), pt(15, 50), pt(0, 50)};
    const int s = holder(composant("SPDL", 6, 10, spindleProfile));
    lib().Holders[s].CpDn.Name = "HSK63";
    const int listed = holder(composant("listed", 1, 50, holderProfile));
    const int copy = holder(composant("copy", 1, 50, holderProfile, 1));
    Holder different = composant("different", 1, 50, holderProfile, 1);
    // Profile points count from 1, so this is the point with X 15. One differing value within the
    // run is enough to leave the whole component alone.
    different.Profil[6].X = 16; // differs inside the run: not cut
    const int diff = holder(different);
    const int c = cutter("D10");
    // Both assemblies share one private component; it is cut once, yet each of them must gain the
    // spindle.
    const int t1 = assembly("t1", c, {copy});
    const int t2 = assembly("t2", c, {copy});
    const int nbTools = lib().NB_Assm;
    QList<int> cones;
    hooks().addReplaceCone = [&cones](Holder& h, int flag) { cones.append(flag); };
    lib().Sel_Comp = s;
    Decomposer_Spindle();

    ASSERT_FALSE(ui.boxes.isEmpty());
    EXPECT_EQ(ui.boxes.last().text, "Nombre d'éléments modifiés :3");
    ASSERT_EQ(lib().NB_Assm, nbTools + 1);
    const Tool& created = lib().Tools[lib().NB_Assm];
    // The listed holder was in no assembly, so one is created for it and named after it. Its
    // length stays 50: 40 left of the holder plus 10 of spindle.
    EXPECT_EQ(created.Ident, "listed");
    EXPECT_EQ(created.NbHolder, 2);
    EXPECT_EQ(created.HolderList[1], listed);
    EXPECT_EQ(created.HolderList[2], s);
    EXPECT_FLOAT_EQ(created.Length, 50);
    for (int h : {listed, copy}) {
        const Holder& cut = lib().Holders[h];
        EXPECT_FLOAT_EQ(cut.Length, 40);
        EXPECT_EQ(cut.NbProfil, 4);
        EXPECT_FLOAT_EQ(cut.Profil[4].X, 0);
        // The fourth point was (20, 40). It is moved onto the axis at its own height to close the
        // profile, and the points after it are dropped.
        EXPECT_FLOAT_EQ(cut.Profil[4].Y, 40);
        EXPECT_EQ(cut.CpUp.Name, "HSK63");
    }
    // Once cut, the holder is no longer a library element but private to its new assembly.
    EXPECT_EQ(lib().Holders[listed].AssemblyOnly, 1);
    EXPECT_EQ(lib().Tools[t1].NbHolder, 2);
    EXPECT_EQ(lib().Tools[t2].HolderList[2], s);
    EXPECT_EQ(lib().Holders[diff].NbProfil, 7);
    EXPECT_EQ(cones, QList<int>({-1, 0}));

    // A component that is no spindle: count 0.
    lib().Sel_Comp = listed;
    Decomposer_Spindle();
    EXPECT_EQ(ui.boxes.last().text, "Nombre d'éléments modifiés :0");
}

// The result is the position, counted from 1, of the holder point where the match starts, or 0 for
// none. Only X is compared, beginning with the spindle's second point. In the first case the
// spindle's 20, 15, 0 appear from the holder's third point, hence 3.
TEST_F(AssemblyCommands, SpindleMatchRules)
{
    const Holder s = composant("S", 6, 10, {pt(0, 0), pt(20, 0), pt(15, 10), pt(0, 10)});
    struct Case {
        std::initializer_list<ProfilPoint> holder;
        int expected;
    };
    const Case cases[] = {
        {{pt(0, 0), pt(30, 0), pt(20, 5), pt(15, 9), pt(0, 9)}, 3},           // heights are not compared
        {{pt(0, 0), pt(30, 0), pt(20, 5), pt(15, 9), pt(10, 9), pt(0, 9)}, 0}, // more points after the run
        {{pt(0, 0), pt(20, 5), pt(16, 9), pt(0, 9)}, 0},                      // a difference
        {{pt(0, 0), pt(30, 0), pt(0, 9)}, 0},                                 // no start
    };
    for (const Case& c : cases)
        EXPECT_EQ(Compare_Comp(s, composant("H", 1, 9, c.holder)), c.expected);
    // A spindle of two points finds no match, although the holder also has a point at X 20.
    EXPECT_EQ(Compare_Comp(composant("S", 6, 1, {pt(0, 0), pt(20, 0)}), composant("H", 1, 9, {pt(0, 0), pt(20, 0), pt(0, 1)})), 0);
}

// Copies an edited element onto others of the same name and returns how many elements changed. The
// second argument selects the kind, 1 for components and 2 for cutters; an index of 0 or another
// kind gives 0.
TEST_F(AssemblyCommands, CarryingAChangeOver)
{
    ScriptedUi ui;
    const int h = holder(composant("H", 1, 70, {}));
    lib().Holders[h].Remark = "new";
    Holder old = composant("H", 1, 50, {}, 1);
    old.OrigineFolder = "elsewhere";
    const int o = holder(old);
    const int c = cutter("D10", 60);
    const int t = assembly("t", c, {o});
    // Two changes: the private "H" and the assembly using it, whose total becomes 60 + 70 = 130.
    // The folder and the private flag belong to the copy and survive.
    EXPECT_EQ(ReportModification(h, 1), 2);
    EXPECT_EQ(lib().Holders[o].Remark, "new");
    EXPECT_EQ(lib().Holders[o].OrigineFolder, "elsewhere");
    EXPECT_EQ(lib().Holders[o].AssemblyOnly, 1);
    EXPECT_FLOAT_EQ(lib().Tools[t].LengthToolHolder, 70);
    EXPECT_FLOAT_EQ(lib().Tools[t].Length, 130);
    EXPECT_EQ(ReportModification(0, 1), 0);
    EXPECT_EQ(ReportModification(h, 3), 0);

    const int c2 = cutter("D10", 75);
    // Set on the source alone, so that the last check can tell that the number is not carried
    // over.
    lib().Cutters[c2].Number = 7;
    EXPECT_EQ(ReportModification(c2, 2), 1); // the other D10; the assembly's projection no longer matches
    EXPECT_FLOAT_EQ(lib().Cutters[c].Length, 75);
    EXPECT_EQ(lib().Cutters[c].Number, 0);
}

// The length is derived as the profile height minus the plug length known for the upper
// connection: 80 - 20 = 60 for HSK63. The test goes through refusal, acceptance, an unknown
// connection and a missing profile.
TEST_F(AssemblyCommands, AutomaticComponentLength)
{
    ScriptedUi ui;
    const QString dir = testenv::freshDir("validplug-length");
    const QString path = dir + "/validPlug.txt";
    testenv::writeAll(path, "[Global]\r\nTolerance=1.125\r\n\r\n[Composant]\r\nHSK63=20\r\n");
    // The path is needed besides the loaded table, since a newly learned plug is written back to
    // this file.
    settings().Fichier_Valid_Plug = path;
    ASSERT_EQ(LECTURE_PLUGLIST_V33::Lecture_ValidPlug(path), 0);
    Holder h = composant("H", 1, 80, {pt(0, 0), pt(30, 0), pt(30, 80), pt(0, 80)});
    h.CpUp.Name = "HSK63";
    const int i = holder(h);
    lib().Sel_Comp = i;
    QList<float> drawn;
    // Records the length at the moment of each redraw, which shows the proposal of 60 being
    // displayed before the answer and 80 being restored after the refusal.
    hooks().dessinerVue = [&drawn, i] { drawn.append(lib().Holders[i].Length); };

    // Proposed 80 - 20, refused: the former length, then nothing detectable.
    ui.answers = {ui::Answer::No};
    Reglage_Automatic_Longueur();
    EXPECT_EQ(drawn, QList<float>({60, 80}));
    EXPECT_FLOAT_EQ(lib().Holders[i].Length, 80);
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[0].text, "Etes-vous sûr ?");
    EXPECT_EQ(ui.boxes[0].title, "Longueur valide ?");
    EXPECT_EQ(ui.boxes[1].text, "Longueur valide ou non détectable");

    // Accepted: 60; the plug length then confirms it.
    ui.boxes.clear();
    ui.answers = {ui::Answer::Yes};
    Reglage_Automatic_Longueur();
    EXPECT_FLOAT_EQ(lib().Holders[i].Length, 60);
    EXPECT_EQ(ui.boxes.last().text, Ressource::MyLoadResString(1630)); // the loaded table drops trailing blanks

    // An unknown connection is learned with the measured height.
    Holder n = composant("N", 1, 40, {pt(0, 0), pt(30, 0), pt(30, 65.5f), pt(0, 65.5f)}, 1);
    n.CpUp.Name = "BT40";
    const int ni = holder(n);
    const int t = assembly("t", cutter("D8"), {ni});
    lib().Sel_Comp = ni;
    // The counter is shared, so it is zeroed to count this run alone.
    NbPlugAjoutes() = 0;
    ui.boxes.clear();
    Reglage_Automatic_Longueur();
    EXPECT_EQ(NbPlugAjoutes(), 1);
    EXPECT_EQ(ui.boxes.last().text, Ressource::MyLoadResString(1630)); // the loaded table drops trailing blanks
    EXPECT_TRUE(QString::fromLatin1(testenv::readAll(path)).contains("BT40=25.50"));
    EXPECT_FLOAT_EQ(lib().Tools[t].Length, 100);

    // No profile.
    lib().Sel_Comp = holder(composant("empty", 1, 10, {}));
    ui.boxes.clear();
    Reglage_Automatic_Longueur();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, "Longueur valide ou non détectable");
}

// The shank starts at the total length minus the cutting length, 100 - 30 = 70. The last two
// points move from 50 to that height, while the point at the bottom stays at 0.
TEST_F(AssemblyCommands, ShankHeightFromTheLengths)
{
    ScriptedUi ui;
    Cutter c;
    c.TotalLen = 100;
    c.CutEdgeLen = 30;
    for (const ProfilPoint& p : {pt(0, 0), pt(5, 0), pt(5, 50), pt(0, 50)})
        c.Profil.append(p);
    c.NbProfil = 4;
    lib().Sel_Tool = lib().addListedCutter(c);
    Reglage_Automatic_Queue();
    const Cutter& r = lib().Cutters[lib().Sel_Tool];
    EXPECT_FLOAT_EQ(r.Profil[3].Y, 70);
    EXPECT_FLOAT_EQ(r.Profil[4].Y, 70);
    EXPECT_FLOAT_EQ(r.Profil[2].Y, 0);
}

// The two sets differ in cutting speed but not in materials, so they count as the same key and the
// first, with 100, is the one kept.
TEST_F(AssemblyCommands, CuttingSetsMovedOncePerKey)
{
    ScriptedUi ui;
    const int c = cutter("D10");
    CutParam p;
    p.WorkMat = "Acier";
    p.ToolMat = "Carbure";
    p.Vc = 100;
    CutParam same = p;
    same.Vc = 200;
    lib().Cutters[c].Param.append(p);
    lib().Cutters[c].Param.append(same);
    lib().Cutters[c].NbCutPara = 2;
    const int t = assembly("t", c, {});
    Migre_Cut_Param(1); // nothing selected nor clicked: nothing
    EXPECT_EQ(lib().Tools[t].NbCutPara, 0);
    // With no assembly selected, the last one clicked is used.
    etat().DernierAssemblageClique = t;
    Migre_Cut_Param(1);
    ASSERT_EQ(lib().Tools[t].NbCutPara, 1);
    EXPECT_FLOAT_EQ(lib().Tools[t].Param[1].Vc, 100);
    EXPECT_EQ(lib().Tools[t].CutMat, "Carbure");

    // Changing the work group makes the key differ from those on the cutter. Copying back with
    // direction 2 therefore appends a third set; an assembly index that does not exist adds
    // nothing.
    lib().Tools[t].Param[1].WorkGroup = "P";
    CuttingData_from_Tool2Assembly(t, 2);
    EXPECT_EQ(lib().Cutters[c].NbCutPara, 3);
    CuttingData_from_Tool2Assembly(99, 2);
    EXPECT_EQ(lib().Cutters[c].NbCutPara, 3);
}

// Folders follow the element's kind, with a further level when a cutter has a series. The assembly
// is filed by its cutter, series included, not by its holder.
TEST_F(AssemblyCommands, SortingIntoFoldersByKind)
{
    ScriptedUi ui;
    const int torus = cutter("T");
    const int series = cutter("S");
    lib().Cutters[series].Series = 3;
    const int h = holder(composant("H", 1, 10, {}));
    const int t = assembly("t", series, {h});
    TrierElements();
    EXPECT_EQ(lib().Cutters[torus].OrigineFolder, "01-Outil/02-Fraise Torique");
    EXPECT_EQ(lib().Cutters[series].OrigineFolder, "01-Outil/02-Fraise Torique/03-Mi-Longue");
    EXPECT_EQ(lib().Holders[h].OrigineFolder, "02-Porte-Outil/01-Mandrin");
    EXPECT_EQ(lib().Tools[t].OrigineFolder, "03-Assemblage/02-Fraise Torique/03-Mi-Longue");
}
