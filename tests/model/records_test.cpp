/*
 * Checks the tool library's in-memory records: the arrays they are kept in, their default values,
 * copying, the indexes and tree keys that link them, the rules that decide which fields are
 * written, and the text dump. The tests work on one global library reached through
 * model::library(), so the fixture resets it before and after each test. Records point to each
 * other by 1-based index, with slot 0 as the empty record that stands for "none". The dump doubles
 * as a comparison tool: two records count as equal when their dumps are the same text.
 */
#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "core/vb.h"
#include "model/aa_module_conversion.h"
#include "model/cutter_dimensions.h"
#include "model/elements.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "support/tltool_run.h"

#include <QStringList>

namespace {

// Shared setup for tests that touch process-wide state. Without the reset in SetUp, the exact
// counts and indexes expected below would depend on which test ran before.
class Records : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings().MYLangId = 1036;
        // The text table gets its language id as an argument and does not take it from the setting
        // above, so the two values have to be changed together.
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        model::reset();
    }
    void TearDown() override
    {
        // Settings and texts are global as well, so they are put back here along with the library;
        // otherwise the language chosen in SetUp would leak into other suites of the same program.
        model::reset();
        Ressource::reset();
        resetSettings();
    }
};

// Sets only position and kind. The remaining fields of the point stay empty, which is why the dump
// test expects the line "0,0,NC,," with two empty values at its end.
ProfilPoint pt(float x, float y, const char* kind)
{
    ProfilPoint p;
    p.X = x;
    p.Y = y;
    p.Kind = QString::fromLatin1(kind);
    return p;
}

// A cutter with something in every kind of nested array.
Cutter richCutter()
{
    Cutter c = model::newCutter("LIB/Fraises");
    c.Ident = "D10R1";
    c.Profil.append(pt(0, 0, "NC"));
    c.Profil.append(pt(5, 30, "NC"));
    // The Nb... counters are plain fields beside the arrays, so each is set by hand to match the
    // number of append calls. Code that changes one has to change the other.
    c.NbProfil = 2;
    c.ProfilFF.append(pt(5, 0, "C"));
    c.NbProfilFF = 1;
    CutParam p;
    p.WorkMat = "ACIER";
    p.ToolMat = "CARBURE";
    p.Vc = 200;
    p.Comment = "first\r\nsecond";
    c.Param.append(p);
    c.NbCutPara = 1;
    Insert ins;
    ins.ID = "RDHX";
    c.Insert.append(ins);
    c.NbInsert = 1;
    StepDescr s;
    s.StepDiam = 8;
    c.StepDescr.append(s);
    c.StepNR = 1;
    c.CpUp.Type = "ENUM";
    c.CpUp.ListDiam.append(6);
    c.CpUp.NbDiam = 1;
    c.Solid.NbFacet = 1;
    c.Solid.NbVertex = 3;
    // Normal and Vertex are filled as whole lists, without an empty slot 0. One facet takes one
    // normal and three vertices, which are the numbers given in NbFacet and NbVertex.
    c.Solid.Normal = {{0, 0, 1}};
    c.Solid.Vertex = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    return c;
}

} // namespace

TEST_F(Records, ArraysKeepAnEmptySlotZeroAndCheckEveryIndex)
{
    // count() leaves out slot 0, so a new array counts 0 although a[0] can be read. The first
    // append therefore returns index 1, and the valid indexes run from 0 to count().
    VBArray<Cutter> a;
    EXPECT_EQ(a.count(), 0);
    EXPECT_TRUE(a[0].Ident.isEmpty());
    Cutter c;
    c.Ident = "x";
    EXPECT_EQ(a.append(c), 1);
    EXPECT_EQ(a[1].Ident, "x");
    // A bad index is refused with the run-time's error 9, or read as empty.
    for (int bad : {-1, 2, 1000}) {
        // With one element stored, 2 is the first index past the end, so the loop covers a
        // negative index, an off-by-one and a far miss. The failure line inside the try is reached
        // only if operator[] did not throw.
        try {
            (void)a[bad];
            ADD_FAILURE() << "index " << bad << " accepted";
        } catch (const vb::RuntimeError& e) {
            EXPECT_EQ(e.number(), vb::SubscriptOutOfRange);
        }
        EXPECT_TRUE(a.get(bad).Ident.isEmpty());
    }
    // Slot 0 can be read but not removed, since an index of 0 in other records relies on it being
    // there.
    EXPECT_THROW(a.removeAt(0), vb::RuntimeError);
    // The size given does not include slot 0: resize(3) makes indexes 1 to 3 valid and keeps the
    // element already at 1.
    a.resize(3);
    EXPECT_EQ(a.count(), 3);
    EXPECT_EQ(a[1].Ident, "x");
    a.removeAt(1);
    EXPECT_EQ(a.count(), 2);
    a.clear();
    EXPECT_EQ(a.count(), 0);
    EXPECT_TRUE(a[0].Ident.isEmpty());
}

TEST_F(Records, EmptyLibraryHasOnlySlotZero)
{
    const ToolListe& lib = model::library();
    // A sum of 0 stands for every term being 0 as long as none is negative. When it fails, the
    // single terms have to be looked at to find the wrong one.
    EXPECT_EQ(lib.NB_Tool + lib.NB_Comp + lib.NB_Assm + lib.NB_Tool_Ind + lib.NB_Comp_Ind + lib.NB_Tset, 0);
    EXPECT_EQ(lib.Cutters.count() + lib.Holders.count() + lib.Tools.count() + lib.Tsets.count(), 0);
    EXPECT_EQ(lib.Tool_Ind.count() + lib.Comp_Ind.count() + lib.Import_Folders.count(), 0);
    // An assembly without cutter refers to the empty record of slot 0.
    Tool t;
    EXPECT_EQ(t.CutterIndex, 0);
    EXPECT_EQ(lib.Cutters[t.CutterIndex].NumType, 0);
    EXPECT_EQ(model::NbDossier(), 0);
    EXPECT_EQ(model::Dossiers().count(), 0);
}

TEST_F(Records, NewElementDefaults)
{
    const Cutter c = model::newCutter("LIB/Fraises/Carbure");
    EXPECT_EQ(c.NumType, 1);
    EXPECT_EQ(c.Type, "SPHERECUTTER");
    EXPECT_EQ(c.Ident, "Nouvel Outil");
    EXPECT_EQ(c.Unit, "MM");
    EXPECT_EQ(c.RotDir, "R");
    // Exact float comparison works here because these whole numbers have an exact float value.
    EXPECT_EQ(c.Diameter, 10.f);
    EXPECT_EQ(c.ShankDiam, 10.f);
    EXPECT_EQ(c.Length, 30.f);
    EXPECT_EQ(c.SettingLen, 35.f);
    EXPECT_EQ(c.CutEdgeLen, 30.f);
    EXPECT_EQ(c.UseableLen, 30.f);
    EXPECT_EQ(c.TotalLen, 80.f);
    EXPECT_EQ(c.EdgeNr, 2);
    EXPECT_EQ(c.PlungeAng, 90.f);
    EXPECT_EQ(c.OrigineFolder, "Fraises/Carbure");
    // Every other field empty or 0: compare with a blank cutter given the same values.
    Cutter blank;
    blank.NumType = 1;
    blank.Type = "SPHERECUTTER";
    blank.Ident = "Nouvel Outil";
    blank.Unit = "MM";
    blank.RotDir = "R";
    blank.Diameter = blank.ShankDiam = 10;
    blank.Length = blank.CutEdgeLen = blank.UseableLen = 30;
    blank.SettingLen = 35;
    blank.TotalLen = 80;
    blank.EdgeNr = 2;
    blank.PlungeAng = 90;
    blank.OrigineFolder = "Fraises/Carbure";
    // Comparing dumps also covers the fields not named above. A field that dumpCutter leaves out
    // would go unnoticed.
    EXPECT_EQ(model::dumpCutter(c), model::dumpCutter(blank));

    const Holder h = model::newHolder("LIB");
    EXPECT_EQ(h.NumTyp, 1);
    EXPECT_EQ(h.Type, "BASICHOLDER");
    EXPECT_EQ(h.Ident, "Nouveau Composant");
    EXPECT_EQ(h.Unit, "MM");
    EXPECT_EQ(h.Length, 100.f);
    EXPECT_EQ(h.CpUp.Type, "FORM");
    EXPECT_EQ(h.CpUp.Name, "HSK63");
    EXPECT_EQ(h.CpUp.Diam, 63.f);
    EXPECT_EQ(h.CpDn.Type, "CLAMP");
    EXPECT_EQ(h.CpDn.Name, QString::fromUtf8("Ø01-Ø20"));
    EXPECT_EQ(h.CpDn.Diam, 40.f);
    // The limits 1 and 20 are the two ends of the range in the coupling's name, so name and limits
    // have to change together; Diam, at 40, lies outside that range.
    EXPECT_EQ(h.CpDn.MinDiam, 1.f);
    EXPECT_EQ(h.CpDn.MaxDiam, 20.f);
    EXPECT_EQ(h.OrigineFolder, "");

    const Tool t = model::newTool("LIB/a");
    EXPECT_EQ(t.Ident, "Nouveau Assemblage");
    EXPECT_EQ(t.OrigineFolder, "a");
    EXPECT_EQ(t.CutterIndex, 0);
    EXPECT_EQ(t.NbHolder, 0);

    // Only the leading LIB root is cut off: "LIB/a/b" gives "a/b", "LIB" alone gives an empty
    // folder, and a path without the root comes back as it is.
    EXPECT_EQ(model::folderOfKey(""), "");
    EXPECT_EQ(model::folderOfKey("LIB"), "");
    EXPECT_EQ(model::folderOfKey("LIB/a/b"), "a/b");
    EXPECT_EQ(model::folderOfKey("a/b"), "a/b");

    // A new element is appended and listed last.
    ToolListe& lib = model::library();
    lib.addListedCutter(model::newCutter(""));
    const int i = lib.addListedCutter(c);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(lib.NB_Tool, 2);
    EXPECT_EQ(lib.NB_Tool_Ind, 2);
    // List position and record index agree here only because both cutters were added as listed
    // ones. TreeKeys shows a list where they differ.
    EXPECT_EQ(lib.Tool_Ind[2], 2);
}

TEST_F(Records, CopyingACutterCopiesEverything)
{
    const Cutter original = richCutter();
    const QString before = model::dumpCutter(original);
    Cutter copy = original;
    EXPECT_EQ(model::dumpCutter(copy), before);

    // Each change goes into a different nested array or member of the copy, so storage shared with
    // the original in one of them would show up as a changed dump of the original.
    copy.Profil[1].X = 99;
    copy.ProfilFF.append(pt(1, 1, "C"));
    copy.Param[1].WorkMat = "ALU";
    copy.Insert[1].ID = "other";
    copy.StepDescr[1].StepDiam = 12;
    copy.CpUp.ListDiam[1] = 8;
    copy.Solid.Vertex[0].X = 5;
    EXPECT_EQ(model::dumpCutter(original), before);

    // Through the library too: two records never share anything.
    ToolListe& lib = model::library();
    lib.addCutter(original);
    // The source is an element of the same array that is about to grow, so this also covers an
    // append whose argument may move when the storage is enlarged.
    lib.addCutter(lib.Cutters[1]);
    lib.Cutters[2].Param[1].Vc = 1;
    EXPECT_EQ(lib.Cutters[1].Param[1].Vc, 200.f);
}

TEST_F(Records, AssembliesReferToElementsByIndex)
{
    ToolListe& lib = model::library();
    const int listedCutter = lib.addListedCutter(richCutter());
    // A private element takes a place in the same array as the listed ones, here index 2, but gets
    // no entry in the index list. That is why NB_Tool becomes 2 while NB_Tool_Ind stays at 1.
    const int privateCutter = model::addPrivateCutter(lib, richCutter());
    const int privateHolder = model::addPrivateHolder(lib, model::newHolder(""));
    EXPECT_EQ(lib.Cutters[privateCutter].AssemblyOnly, 1);
    EXPECT_EQ(lib.Holders[privateHolder].AssemblyOnly, 1);
    EXPECT_EQ(lib.NB_Tool_Ind, 1);
    EXPECT_EQ(lib.NB_Comp_Ind, 0);
    EXPECT_EQ(lib.NB_Tool, 2);

    Tool byHand;
    byHand.CutterIndex = listedCutter;
    byHand.HolderList.append(privateHolder);
    byHand.NbHolder = 1;
    lib.addTool(byHand);
    // Copying the assembly copies the indexes it holds, not the cutter and holder behind them, so
    // both assemblies lead to the same records.
    Tool other = lib.Tools[1];
    lib.addTool(other);
    // Both assemblies see a change of the library element they hold.
    lib.Cutters[listedCutter].Diameter = 12;
    EXPECT_EQ(lib.Cutters[lib.Tools[1].CutterIndex].Diameter, 12.f);
    EXPECT_EQ(lib.Cutters[lib.Tools[2].CutterIndex].Diameter, 12.f);
    // The index list itself is copied.
    lib.Tools[2].HolderList[1] = 0;
    EXPECT_EQ(lib.Tools[1].HolderList[1], privateHolder);
}

TEST_F(Records, TreeKeys)
{
    ToolListe& lib = model::library();
    // addCutter does not list the record, so the index list is still empty and can be filled by
    // hand in an order that differs from the record order.
    for (int i = 0; i < 3; ++i) lib.addCutter(Cutter{});
    lib.Tool_Ind.append(3);
    lib.Tool_Ind.append(1);
    lib.NB_Tool_Ind = 2;
    lib.addListedHolder(Holder{});
    lib.addTool(Tool{});
    lib.addTool(Tool{});
    lib.addTset(Tset{});

    // treeKey only builds the text and does not look at the library: "Assm_12" comes out although
    // two assemblies exist.
    EXPECT_EQ(model::treeKey(model::TreeKind::Cutter, 1), "Outil_1");
    EXPECT_EQ(model::treeKey(model::TreeKind::Assembly, 12), "Assm_12");

    // The number in an Outil key is a position in Tool_Ind, not a record index. With the list 3,
    // 1, "Outil_1" leads to cutter 3 and "Outil_2" to cutter 1, while "Outil_3" is past the list
    // and gives 0 although cutter 3 exists. Folder keys, malformed numbers and wrong case give 0
    // as well, which is the empty slot.
    const struct { const char* key; int index; } cases[] = {
        {"Outil_1", 3}, {"Outil_2", 1}, {"Outil_3", 0}, {"Outil_0", 0}, {"Comp_1", 1}, {"Comp_2", 0},
        {"Assm_2", 2}, {"Assm_3", 0},   {"Tset_1", 1},  {"Tset_2", 0},  {"LIB", 0},    {"LIB/a", 0},
        {"LIB_TOOL", 0}, {"Outil_", 0}, {"Outil_x", 0}, {"Outil_-1", 0}, {"outil_1", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(model::elementIndex(lib, c.key), c.index) << c.key;
    // Parsing does not check that the element exists, so 7 is returned with one pocket in the
    // library; elementIndex is what turns a number out of range into 0.
    const model::TreeKeyRef r = model::parseTreeKey("Tset_7");
    EXPECT_EQ(r.kind, model::TreeKind::Pocket);
    EXPECT_EQ(r.n, 7);
    EXPECT_EQ(model::parseTreeKey("LIB/Outil_1").kind, model::TreeKind::None);
}

TEST_F(Records, CuttingParameterFileRules)
{
    using namespace CutParamFile;
    CutParam p;
    p.WorkMat = "  ACIER ";
    QStringList written;
    for (const Field& f : fileOrder())
        if (isWritten(p, f)) written << f.name;
    // ToolMat is written although it is empty, while the other fields that hold no value are left
    // out.
    EXPECT_EQ(written, QStringList({"ToolMat", "WorkMat"}));
    EXPECT_EQ(text(p, *find("WorkMat")), "ACIER");

    // The same value is treated differently by field: -1 in TypeOfUse is written, -1 in
    // TypeOfStrategy is left out, as the list below shows.
    p.TypeOfUse = -1;
    p.TypeOfStrategy = -1;
    p.Vc = 254;
    p.S = 5000;
    p.Description = "never written";
    p.Comment = " note\r\n";
    written.clear();
    for (const Field& f : fileOrder())
        if (isWritten(p, f)) written << f.name;
    EXPECT_EQ(written, QStringList({"ToolMat", "WorkMat", "TypeOfUse", "Vc", "S", "Comment"}));
    // Spaces at the ends are removed but the closing line break stays, so an ordinary trim, which
    // would take both, does not fit this field.
    EXPECT_EQ(text(p, *find("Comment")), "note\r\n");

    // Vc, Fz, lengths and feeds are scaled by the unit; ratios, speeds, coolants and angles never.
    for (const char* n : {"Vc", "Fz", "F1", "F9", "Rapide", "Depth3", "AP", "AE", "AE_Max", "Surep", "Tol"})
        EXPECT_TRUE(find(n)->scaled) << n;
    for (const char* n : {"S", "S4", "Pc_F2", "Pc_S9", "Pc_D1", "AP_P", "Lub", "PlungeAngle", "CuttingTime"})
        EXPECT_FALSE(find(n)->scaled) << n;
    // An unknown name gives a null pointer. The other calls dereference the result directly
    // because they ask for names known to exist.
    EXPECT_EQ(find("Nope"), nullptr);
    EXPECT_EQ(declaredOrder().size(), fileOrder().size() + 1);

    // The file's order: key and source texts (ToolMat first), strategy before
    // use, Vc before Fz, ratios before depths, coolant codes after the coolants;
    // every field but Description once.
    QStringList order;
    for (const Field& f : fileOrder())
        order << f.name;
    EXPECT_EQ(order.mid(0, 10), QStringList({"ToolMat", "WorkMat", "WorkGroup", "CutMaterial", "CutSubMaterial",
                                             "TypeOfApplication", "TypeOfStrategy", "TypeOfUse", "AutoStep", "Vc"}));
    EXPECT_EQ(order.mid(order.indexOf("Pc_D5"), 2), QStringList({"Pc_D5", "Depth1"}));
    EXPECT_EQ(order.mid(order.indexOf("Lub9"), 2), QStringList({"Lub9", "Code_Lub"}));
    EXPECT_EQ(order.mid(order.size() - 2), QStringList({"UpDate", "Comment"}));
    // Counting starts from the declared fields, so one forgotten in the file order shows as 0 and
    // one listed twice shows as 2.
    for (const Field& f : declaredOrder())
        EXPECT_EQ(order.count(f.name), f.when == When::Never ? 0 : 1) << f.name;
    p.CutMaterial = " 42CrMo4 ";
    EXPECT_EQ(text(p, *find("CutMaterial")), "42CrMo4");
    EXPECT_TRUE(find("Comment")->lineBreaks);
    EXPECT_FALSE(find("Code_Lub")->lineBreaks);

    // Indexed views of the numbered series.
    p.Fn(3) = 700;
    EXPECT_EQ(p.F3, 700);
    p.Sn(1) = 1200;
    EXPECT_EQ(p.S, 1200);
    // The series do not share one range: index 1 is refused for Pc_Fn and 6 for Depthn, with the
    // same exception type a bad VBArray index raises.
    EXPECT_THROW(p.Pc_Fn(1), vb::RuntimeError);
    EXPECT_THROW(p.Depthn(6), vb::RuntimeError);

    CutParam q = p;
    EXPECT_TRUE(q.sameKey(p));
    q.TypeOfApplication = "RAINURAGE";
    EXPECT_FALSE(q.sameKey(p));
}

TEST_F(Records, DimensionElementsByType)
{
    const auto names = [](const std::vector<model::DimElement>& els) {
        QStringList n;
        for (const auto& e : els) n << e.name;
        return n;
    };
    // For step cutters the second argument selects the list: 3 gives the one with the step table,
    // 0 the one with single step values. The lower-case name in the next check shows that case
    // does not matter.
    EXPECT_EQ(names(model::dimensionElements("STEPCUTTER", 3)), QStringList({"PointDiam", "StepNR", "StepDescr"}));
    EXPECT_EQ(names(model::dimensionElements("stepcutter", 0)),
              QStringList({"LargeDiam", "StepLen", "StepAng", "PointAng"}));
    EXPECT_EQ(names(model::dimensionElements("TAPCUTTER")),
              QStringList({"ThreadType", "Pitch", "ChamferLen", "PointAng", "PointDiam"}));
    for (const char* none : {"3DCUTTER", "TOUCHPROBE", "LASERBEAM", "ISOTURNING", "PROFILEINSERT", "UNKNOWN"})
        EXPECT_TRUE(model::dimensionElements(none).empty()) << none;

    // Every keyword that is written for a type, except those without
    // dimensions, has its list.
    for (int code = 1; code <= 31; ++code) {
        if (code == 15 || code == 16) continue;
        // The keyword comes from the conversion module and is looked up in the dimension lists, so
        // a spelling that differs between the two shows up here as an empty list.
        EXPECT_FALSE(model::dimensionElements(AA_Module_Conversion::Nom_Type_Outil(code)).empty()) << code;
    }

    Cutter c;
    c.NumType = 30;
    c.Type = "BARRELCUTTER";
    const auto& barrel = model::dimensionElements(c);
    const auto written = [&](const Cutter& cut) {
        QStringList n;
        for (const auto& e : model::dimensionElements(cut))
            if (model::isWritten(cut, e)) n << e.name;
        return n;
    };
    EXPECT_EQ(barrel.size(), 9u);
    // Of the nine elements, these three are written even when blank; the others need a value
    // first.
    EXPECT_EQ(written(c), QStringList({"Usage", "APT_F2", "APT_R2"}));
    c.UsageBarrelAngle.Y = 5;
    c.APT_B = -2;
    // One component other than 0 is enough for the angle to be written, and a negative APT_B
    // counts as a value. The result follows the order of the element list: UsageBarrelAngle was
    // set first but comes last.
    EXPECT_EQ(written(c), QStringList({"Usage", "APT_F2", "APT_R2", "APT_B", "UsageBarrelAngle"}));

    // A cutter of type code 0 has every element that holds a value: nothing
    // it was read with is dropped at a save.
    Cutter sansType;
    EXPECT_TRUE(written(sansType).isEmpty());
    sansType.CornerRad = 1;
    sansType.PointAng = 118;
    EXPECT_EQ(written(sansType), QStringList({"CornerRad", "PointAng"}));

    Cutter tap;
    tap.NumType = 9;
    tap.Type = "TAPCUTTER";
    tap.PointAng = -1;
    // Here -1 in PointAng counts as no value, unlike the -2 in APT_B above. ThreadType, Pitch and
    // ChamferLen are written although they are blank.
    EXPECT_EQ(written(tap), QStringList({"ThreadType", "Pitch", "ChamferLen"}));
    Cutter special;
    special.NumType = 12;
    special.Type = "SPECIALCUTTER";
    special.ThreadType = "M";
    EXPECT_EQ(written(special), QStringList({"Usage", "ThreadType", "ChamferLen", "ChamferAng"}));
}

TEST_F(Records, DumpOfAnEmptyLibraryIsStable)
{
    // The whole text is compared, so field order, indentation and the "=" after empty values are
    // all fixed. A field added to the library's dump has to be added here too.
    const QString expected = QStringLiteral(
        "ToolListe\n"
        "  Ident=\n  Language=\n  Author=\n  Version=0\n  Date=\n  Time=\n  Description=\n"
        "  Sel_Comp=0\n  Sel_Tool=0\n  Sel_Assm=0\n  Sel_Tset=0\n  NB_Tool_Ind=0\n  Tool_Ind=\n"
        "  NB_Comp_Ind=0\n  Comp_Ind=\n  NB_Assm=0\n  NB_Comp=0\n  NB_Tool=0\n  Import_Folders.count=0\n"
        "  NB_Tset=0\n  Tset_AddressMode=0\n  Tset_Name=\n"
        "Dossiers\n  NbDossier=0\n");
    EXPECT_EQ(model::dumpLibrary(), expected);
}

TEST_F(Records, DumpShowsEveryValueExactly)
{
    ToolListe& lib = model::library();
    Cutter c = richCutter();
    // The literal holds one backslash and one real tab. The dump doubles the backslash and writes
    // the tab as \t, which keeps every value on a single line.
    c.Remark = "a\\b\tc";
    // 0.1f is not exactly 0.1; widened to double it would print as 0.10000000149. The expected
    // "0.1" needs the number to be formatted as a float.
    c.Weight = 0.1f;
    c.MTime = 46000.5;
    lib.addListedCutter(c);
    const QString d = model::dumpLibrary();
    // The line breaks at both ends of the searched text make it match a whole line, so "0.1"
    // cannot pass as the start of a longer number.
    EXPECT_TRUE(d.contains("\n  Remark=a\\\\b\\tc\n"));
    EXPECT_TRUE(d.contains("\n  Weight=0.1\n"));
    EXPECT_TRUE(d.contains("\n  MTime=46000.5\n"));
    EXPECT_TRUE(d.contains("\n    Comment=first\\r\\nsecond\n"));
    EXPECT_TRUE(d.contains("\n  Tool_Ind=1\n"));
    EXPECT_TRUE(d.contains("\n    1=0,0,NC,,\n"));
    EXPECT_FALSE(d.contains("slot 0"));
    // Slot 0 is left out of the dump while it is empty. Writing to it makes the record appear with
    // a mark, which brings out a stray write through index 0.
    lib.Tools[0].Ident = "misplaced";
    EXPECT_TRUE(model::dumpLibrary().contains("Tool 0 (slot 0 not empty)\n  Hidden=0\n  Error_Msg=\n  Ident=misplaced\n"));
}

TEST_F(Records, TestDriverPrintsTheEmptyLibrary)
{
    if (!testenv::tltoolBuilt()) GTEST_SKIP() << "tltool not built";
    // Two runs have to print the same text, so output that changes from run to run is caught
    // before it is compared with this process's own dump.
    QString outputs[2];
    for (QString& out : outputs) {
        const auto r = testenv::runTltoolText({"dump-empty"});
        EXPECT_EQ(r.code, 0);
        out = r.out;
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    // This holds because SetUp has just emptied the library here; an element added earlier in this
    // test would make the two dumps differ.
    EXPECT_EQ(outputs[0], model::dumpLibrary());
}
