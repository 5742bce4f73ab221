// Library elements dropped on the assembly open in the assembly pane: what
// each drop does to the stack and the three lengths, which tests and
// questions it goes through, and what a refused or stale drop leaves alone.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "model/assemblage.h"
#include "model/library.h"
#include "model/moduledragdropcopymove_assemblage.h"
#include "support/scripted_ui.h"

#include <vector>

using ModuleDragDropCopyMove::Deposer_Sur_Assemblage;
using Ressource::MyLoadResString;

namespace {

// A connection identified by its name; the diameters keep their defaults.
Coupling forme(const char* nom)
{
    Coupling c;
    c.Type = "FORM";
    c.Name = nom;
    return c;
}

// A clamp that accepts a range of shank diameters. With 6 to 20, the 12 mm shanks fit and the 25
// mm one of "D25" does not.
Coupling pince(float mini, float maxi)
{
    Coupling c;
    c.Type = "CLAMP";
    c.Name = "ER";
    c.MinDiam = mini;
    c.MaxDiam = maxi;
    return c;
}

// Cutters (by position): 1 "F60" 60 long (cutting 20, total 80), 2 "F50" 50
// long (cutting 20, total 65), 3 "F60C" 60 long (cutting 45, total 80),
// 4 "D25" with a 25 mm shank; all held by their shank.
// Components: basic holders "BH100" and "BH80" (clamp 6-20 below, HSK63 above),
// intermediate holder "IH40" (clamp below, HSK63 above), extension "EXT50"
// (HSK63 both sides), spindle "SP200" (HSK63 below), "BAD" that fits nothing,
// collet "PINCE" (clamp below, ER32 above), basic holders "BHER" and "BHER2"
// on ER32 and extension "EXT30".
class AssemblyDrop : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The language must be in the settings before the texts are loaded, as later checks
        // compare with French messages.
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::Charger_Lexique();
        model::reset();
        Assemblage::reset();
        // The order of these calls is part of the tests: keys such as "Outil_2" and the first
        // argument of assemblage() count listed cutters from 1. A new cutter belongs at the end.
        outil("F60", 60, 20, 80, 12);
        outil("F50", 50, 20, 65, 12);
        outil("F60C", 60, 45, 80, 12);
        outil("D25", 60, 20, 80, 25);
        composant("BH100", 1, 100, pince(6, 20), forme("HSK63"));
        composant("BH80", 1, 80, pince(6, 20), forme("HSK63"));
        composant("IH40", 2, 40, pince(6, 20), forme("HSK63"));
        composant("EXT50", 2, 50, forme("HSK63"), forme("HSK63"));
        composant("SP200", 6, 200, forme("HSK63"), forme("SPDL"));
        composant("BAD", 3, 30, forme("XX"), forme("YY"));
        composant("PINCE", 3, 10, pince(6, 20), forme("ER32"));
        composant("BHER", 1, 100, forme("ER32"), forme("HSK63"));
        composant("BHER2", 1, 100, forme("ER32"), forme("HSK63"));
        composant("EXT30", 2, 30, forme("HSK63"), forme("HSK63"));
    }
    void TearDown() override
    {
        Assemblage::reset();
        model::reset();
        resetSettings();
        // Reloaded after the settings are back to their defaults, so the French texts do not stay
        // behind for other tests.
        Ressource::Charger_Lexique();
    }

    static ToolListe& lib() { return model::library(); }
    static void outil(const char* ident, float longueur, float coupe, float totale, float queue)
    {
        Cutter c;
        c.Ident = ident;
        c.Type = "ENDCUTTER";
        c.NumType = 2;
        c.Length = longueur;
        c.CutEdgeLen = coupe;
        c.TotalLen = totale;
        c.ShankDiam = queue;
        lib().addListedCutter(c);
    }
    // Only class, length and the lower and upper connections are filled; no profile is needed to
    // decide a drop.
    static void composant(const char* ident, int classe, float longueur, Coupling bas, Coupling haut)
    {
        Holder h;
        h.Ident = ident;
        h.NumTyp = classe;
        h.Length = longueur;
        h.CpDn = bas;
        h.CpUp = haut;
        lib().addListedHolder(h);
    }
    // Returns the place in the listed components, counted from 1, which is what the drop keys
    // carry. It is not the index into Holders; Comp_Ind translates between the two. An unknown
    // name marks the test as failed but does not stop it, so 0 still goes back to the caller.
    static int position(const char* ident)
    {
        for (int n = 1; n <= lib().Comp_Ind.count(); ++n)
            if (lib().Holders[lib().Comp_Ind[n]].Ident == QLatin1String(ident))
                return n;
        ADD_FAILURE() << "no component " << ident;
        return 0;
    }
    static QString cleComposant(const char* ident) { return "Comp_" + QString::number(position(ident)); }
    // The edited assembly: cutter at a position (0 none) and the stack, its
    // lengths by the rule L = Lo + Lh.
    static int assemblage(int cutter, std::vector<const char*> pile)
    {
        Tool t;
        t.Ident = "A1";
        t.UID = "uid-a1";
        // Turns the list position into the index an assembly stores. For position 0 there is no
        // cutter, and the type and projection stay unset.
        t.CutterIndex = lib().cutterAtPosition(cutter);
        if (t.CutterIndex != 0) {
            t.NumType = 2;
            t.LengthOutPut = lib().Cutters[t.CutterIndex].Length;
        }
        for (const char* h : pile) {
            const int i = lib().Comp_Ind[position(h)];
            t.HolderList.append(i);
            t.LengthToolHolder += lib().Holders[i].Length;
        }
        t.NbHolder = t.HolderList.count();
        // Total length is projection plus stack: "F60" under "BH100" gives 60 + 100 = 160.
        t.Length = t.LengthOutPut + t.LengthToolHolder;
        const int a = lib().addTool(t);
        // Makes this the assembly open in the pane, the one a drop acts on.
        IdAssemblageEdite() = a;
        return a;
    }
    // Names of the stack from the cutter upwards, so that expectations do not depend on index
    // values.
    static QStringList pile(int a)
    {
        QStringList noms;
        for (int i : lib().Tools[a].HolderList)
            noms << lib().Holders[i].Ident;
        return noms;
    }

    ScriptedUi ui;
};

// One row per drop, run against a fresh assembly. When a basic holder is exchanged for one of
// another length, answering Yes lets the total length change, while No keeps it and shifts the
// projection. "BH100" to "BH80" with No on "F60" gives 60 + 20 = 80, just within its total of 80.
// On "F50" the result of 70 exceeds 65, and on "F60C" a longer holder leaves 40, less than the 45
// it cuts, so both ask a second question.
TEST_F(AssemblyDrop, DropsOnTheStackByCase)
{
    using A = ui::Answer;
    struct Case {
        const char* nom;
        int cutter;
        std::vector<const char*> pileAvant;
        QString cle;               // "Comp:<ident>" for a component
        // Where the drop lands: -1 is the root, 0 the cutter node, and from 1 the component at
        // that place in the stack.
        int p;                     // IdComposantAssemblage
        // 0 means no mark. Otherwise the component goes in at this place, and one above the
        // current count puts it on top.
        int insertion;             // PositionInsertion
        // Given in the order the questions are asked; the row fails if one is left over.
        QList<A> reponses;
        QStringList pileApres;
        // Total, stack and projection, with L = Lh + Lo in each row.
        float L, Lh, Lo;
        QList<int> titres;         // titles of the boxes shown (0: a box without title)
        // A component drop uses up the mark. A cutter or an assembly dropped while a mark is set
        // does nothing and leaves it in place.
        int insertionApres;
    } cases[] = {
        {"empty stack takes anything untested", 1, {}, "Comp:BAD", 0, 0, {}, {"BAD"}, 90, 30, 60, {}, 0},
        {"marked position takes anything untested", 1, {"BH100"}, "Comp:BAD", 1, 1, {}, {"BAD", "BH100"}, 190, 130,
         60, {}, 0},
        {"marked position just above the top", 1, {"BH100"}, "Comp:SP200", 0, 2, {}, {"BH100", "SP200"}, 360, 300,
         60, {}, 0},
        {"spindle on a basic holder is appended", 1, {"BH100"}, "Comp:SP200", 1, 0, {}, {"BH100", "SP200"}, 360, 300,
         60, {}, 0},
        {"component on the cutter node goes on top", 1, {"IH40"}, "Comp:EXT50", 0, 0, {}, {"IH40", "EXT50"}, 150,
         90, 60, {}, 0},
        {"intermediate holder replaces the only basic holder", 1, {"BH100"}, "Comp:IH40", 1, 0, {A::Yes}, {"IH40"},
         100, 40, 60, {9045}, 0},
        {"a cutter that does not fit keeps the basic holder", 4, {"BH100"}, "Comp:IH40", 1, 0, {}, {"BH100"}, 160,
         100, 60, {0}, 0},
        {"same gauge length replaces without a question", 1, {"PINCE", "BHER"}, "Comp:BHER2", 2, 0, {},
         {"PINCE", "BHER2"}, 170, 110, 60, {}, 0},
        {"basic holder that does not fit the component below", 1, {"PINCE", "BHER"}, "Comp:BH100", 2, 0, {},
         {"PINCE", "BHER"}, 170, 110, 60, {0}, 0},
        {"basic holder 100 by 80, No: projection +20", 1, {"BH100"}, "Comp:BH80", 1, 0, {A::No}, {"BH80"}, 160, 80,
         80, {9045}, 0},
        {"beyond the total length, No twice: nothing", 2, {"BH100"}, "Comp:BH80", 1, 0, {A::No, A::No}, {"BH100"},
         150, 100, 50, {9045, 9050}, 0},
        {"beyond the total length, accepted", 2, {"BH100"}, "Comp:BH80", 1, 0, {A::No, A::Yes}, {"BH80"}, 150, 80,
         70, {9045, 9050}, 0},
        {"shorter than the cutting length asks too", 3, {"BH80"}, "Comp:BH100", 1, 0, {A::No, A::No}, {"BH80"}, 140,
         80, 60, {9045, 9050}, 0},
        {"middle component replaced after both tests", 1, {"IH40", "EXT50", "SP200"}, "Comp:EXT30", 2, 0, {},
         {"IH40", "EXT30", "SP200"}, 330, 270, 60, {}, 0},
        {"middle component that does not fit", 1, {"IH40", "EXT50", "SP200"}, "Comp:BAD", 2, 0, {},
         {"IH40", "EXT50", "SP200"}, 350, 290, 60, {0}, 0},
        {"first of two replaced after the cutter test", 1, {"EXT50", "SP200"}, "Comp:IH40", 1, 0, {},
         {"IH40", "SP200"}, 300, 240, 60, {}, 0},
        {"component on the root is refused", 1, {"BH100"}, "Comp:SP200", -1, 0, {}, {"BH100"}, 160, 100, 60, {0}, 0},
        {"cutter with a marked position: nothing, mark kept", 1, {"BH100"}, "Outil_2", 0, 1, {}, {"BH100"}, 160, 100,
         60, {}, 1},
        {"assembly with a marked position: nothing, mark kept", 1, {"BH100"}, "Assm_1", 0, 1, {}, {"BH100"}, 160,
         100, 60, {}, 1},
        {"cutter on an assembly of length 0", 0, {}, "Outil_1", 0, 0, {}, {}, 60, 0, 60, {}, 0},
        {"cutter 60 on 150 with projection 50", 2, {"BH100"}, "Outil_1", 0, 0, {}, {"BH100"}, 160, 100, 60, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        // Emptying the list gives the new assembly the same index in each row, which "Assm_1"
        // relies on. The separate counters have to be brought back in line with the cleared list.
        lib().Tools.clear();
        lib().syncCounts();
        const int a = assemblage(c.cutter, c.pileAvant);
        lib().Sel_Assm = 0;
        lib().Sel_Tool = 3; // a selection the refused drops must leave
        QString cle = c.cle;
        // The table names components by identifier; the real key needs the position, known only
        // once the library is filled.
        if (cle.startsWith("Comp:"))
            cle = cleComposant(cle.mid(5).toLatin1().constData());
        IdComposantAssemblage() = c.p;
        PositionInsertion() = c.insertion;
        // Answers and boxes are replaced for each row, so nothing carries over from the one
        // before.
        ui.answers = c.reponses;
        ui.boxes.clear();

        const bool change = Deposer_Sur_Assemblage(cle);

        const Tool& t = lib().Tools[a];
        EXPECT_EQ(pile(a), c.pileApres);
        // The stored count has to follow the list through insertion, replacement and refusal
        // alike.
        EXPECT_EQ(t.NbHolder, t.HolderList.count());
        EXPECT_FLOAT_EQ(t.Length, c.L);
        EXPECT_FLOAT_EQ(t.LengthToolHolder, c.Lh);
        EXPECT_FLOAT_EQ(t.LengthOutPut, c.Lo);
        EXPECT_EQ(PositionInsertion(), c.insertionApres);
        QList<int> titres;
        for (const ScriptedUi::Box& b : ui.boxes) {
            // Titles are matched through the loaded texts rather than literals. A box matching
            // none of the three keeps 0, which is how the refusal messages appear in the table.
            int n = 0;
            for (int k : {9045, 9050, 9037})
                if (b.title == MyLoadResString(k)) n = k;
            titres << n;
        }
        EXPECT_EQ(titres, c.titres);
        EXPECT_TRUE(ui.answers.isEmpty()) << "questions left unasked";
        // A refused or declined drop leaves the selection; any other makes
        // the assembly the selection.
        const bool declinee = !change && !(c.insertion > 0);
        // Rows with a mark expect the assembly to be selected even when the drop changes nothing,
        // which is why the return value alone does not decide. Selecting the assembly also clears
        // the cutter selection of 3.
        EXPECT_EQ(lib().Sel_Assm, declinee ? 0 : a);
        EXPECT_EQ(lib().Sel_Tool, declinee ? 3 : 0);
    }
}

// Starts without a cutter. The assembly gives up its name "A1" for that of the cutter, unlike a
// drop of another assembly, where it keeps its own.
TEST_F(AssemblyDrop, CutterTakesItsNameTypeAndIndex)
{
    const int a = assemblage(0, {"BH100"});
    Deposer_Sur_Assemblage("Outil_1");
    const Tool& t = lib().Tools[a];
    EXPECT_EQ(t.CutterIndex, lib().cutterAtPosition(1));
    EXPECT_EQ(t.Ident, "F60");
    EXPECT_EQ(t.NumType, 2);
    EXPECT_TRUE(ui.boxes.isEmpty()) << "a cutter is placed without a connection test";
}

// Checks the wording and the figures in it. Replacing 100 by 80 would take the total from 150 to
// 130; refusing that moves the projection by 20, the amount the second question quotes.
TEST_F(AssemblyDrop, LengthQuestionsSayWhatChanges)
{
    const int a = assemblage(2, {"BH100"});
    IdComposantAssemblage() = 1;
    ui.answers = {ui::Answer::No, ui::Answer::No};
    Deposer_Sur_Assemblage(cleComposant("BH80"));

    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[0].text, QString::fromUtf8("La longueur de l'assemblage : A1 de 150 mm\nVa devoir etre modifié\n"
                                                  "Nouvelle longueur : 130 mm\n\n"
                                                  "Voulez-vous modifier la longueur de l'assemblage ?"));
    EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Critical);
    EXPECT_EQ(ui.boxes[1].text, QString::fromUtf8("La modification de la longueur de l'assemblage : A1 de 20 mm\n"
                                                  "Est imcompatible avec la longueur de l'outil\n\n"
                                                  "Acceptez-vous cette modification ?"));
    EXPECT_EQ(ui.boxes[1].title, "Longueur Assemblage Invalide");

    // The assembly's own unit, and lengths that are not whole numbers.
    lib().Tools[a].Unit = "IN";
    // The component is shortened in the library itself, giving a new total of 50 + 62.5 = 112.5.
    lib().Holders[lib().Comp_Ind[position("BH80")]].Length = 62.5f;
    ui.boxes.clear();
    // Yes accepts the new total and leaves the projection at 50, so no second question follows.
    ui.answers = {ui::Answer::Yes};
    Deposer_Sur_Assemblage(cleComposant("BH80"));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.contains("A1 de 150 IN\n")) << ui.boxes[0].text.toStdString();
    EXPECT_TRUE(ui.boxes[0].text.contains(QString::fromUtf8("Nouvelle longueur : 112.5 IN"))) << ui.boxes[0].text.toStdString();
    EXPECT_FLOAT_EQ(lib().Tools[a].Length, 112.5f);
}

// Covers the ranges where usual number formatting would switch to an exponent, at both ends.
// 12345678 is exact in a float, and 0.1 must come out without the extra digits that float storage
// brings.
TEST_F(AssemblyDrop, PlainDecimalsNeverUseAnExponent)
{
    struct Case {
        float v;
        const char* texte;
    } cases[] = {{150, "150"}, {62.5f, "62.5"}, {-20, "-20"}, {0, "0"}, {0.00001f, "0.00001"},
                 {12345678, "12345678"}, {0.1f, "0.1"}};
    for (const Case& c : cases)
        EXPECT_EQ(ModuleDragDropCopyMove::Texte_Longueur(c.v), c.texte) << c.v;
}

// A dropped assembly hands over its cutter, stack, lengths and remark, but the receiver keeps its
// name and unique id. Nothing may change before the question is answered with Yes.
TEST_F(AssemblyDrop, AnotherAssemblyLendsItsStructureAfterTheQuestion)
{
    const int a = assemblage(1, {"BH100"});
    // Built by hand because assemblage() would make it the edited assembly. Its lengths follow the
    // usual rule: 40 + 200 = 240 of stack, plus 50 of projection.
    Tool autre;
    autre.Ident = "MODELE";
    autre.UID = "uid-modele";
    autre.CutterIndex = lib().cutterAtPosition(2);
    autre.HolderList.append(lib().Comp_Ind[position("IH40")]);
    autre.HolderList.append(lib().Comp_Ind[position("SP200")]);
    autre.NbHolder = 2;
    autre.Length = 290;
    autre.LengthToolHolder = 240;
    autre.LengthOutPut = 50;
    autre.Remark = "copie";
    const int m = lib().addTool(autre);

    // The refusal is tried first, on the same pair of assemblies, to show that the stack is
    // untouched when the question comes up again.
    ui.answers = {ui::Answer::No};
    EXPECT_FALSE(Deposer_Sur_Assemblage("Assm_" + QString::number(m)));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QString::fromUtf8("Remplacer les composants A1 par ceux de MODELE\nEtes-vous sûr ?"));
    EXPECT_EQ(ui.boxes[0].title, QString::fromUtf8("Duplication d'assemblage"));
    EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Question);
    EXPECT_EQ(pile(a), QStringList{"BH100"});

    ui.answers = {ui::Answer::Yes};
    EXPECT_TRUE(Deposer_Sur_Assemblage("Assm_" + QString::number(m)));
    const Tool& t = lib().Tools[a];
    EXPECT_EQ(t.Ident, "A1");
    EXPECT_EQ(t.UID, "uid-a1") << "two assemblies never share a unique id";
    EXPECT_EQ(pile(a), (QStringList{"IH40", "SP200"}));
    EXPECT_EQ(t.CutterIndex, lib().cutterAtPosition(2));
    EXPECT_FLOAT_EQ(t.Length, 290);
    EXPECT_EQ(t.Remark, "copie");
    EXPECT_EQ(lib().Sel_Assm, a);
}

// Keys and positions can outlive what they pointed at. Such a drop must return false, leave stack,
// length and selection alone, and report in the status line instead of opening a box.
TEST_F(AssemblyDrop, KeysAndPositionsThatNameNothingChangeNothing)
{
    struct Case {
        const char* nom;
        QString cle;
        int p;
        int insertion;
        // The stack holds two components, so 3 would be the last usable mark. The stale mark 4 is
        // cleared, not kept.
        int insertionApres;
    } cases[] = {
        {"cutter position past the list", "Outil_9", 0, 0, 0},
        {"component position past the list", "Comp_99", 0, 0, 0},
        {"assembly that is gone", "Assm_7", 0, 0, 0},
        {"key without a number", "Comp_", 0, 0, 0},
        {"pane position past the stack", "Comp_1", 5, 0, 0},
        {"insertion mark past the stack", "Comp_1", 0, 4, 0},
    };
    const int a = assemblage(1, {"IH40", "EXT50"});
    // A copy of the whole assembly, as a reference would show the same values before and after.
    const Tool avant = lib().Tools[a];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        IdComposantAssemblage() = c.p;
        PositionInsertion() = c.insertion;
        // Values other than those a successful drop would leave, so that a change of selection
        // shows.
        lib().Sel_Tool = 2;
        lib().Sel_Assm = 0;
        // Emptied so that the message checked below comes from this case.
        ui.status2.clear();
        EXPECT_FALSE(Deposer_Sur_Assemblage(c.cle));
        EXPECT_EQ(lib().Tools[a].HolderList, avant.HolderList);
        EXPECT_EQ(lib().Tools[a].Length, avant.Length);
        EXPECT_EQ(lib().Sel_Tool, 2);
        EXPECT_EQ(PositionInsertion(), c.insertionApres);
        // Ends the test if there is no message, since the last one is read next.
        ASSERT_FALSE(ui.status2.isEmpty()) << "not reported";
        EXPECT_TRUE(ui.status2.last().contains("Deposer_Sur_Assemblage"));
        EXPECT_TRUE(ui.boxes.isEmpty());
    }

    // No assembly open: nothing at all.
    IdAssemblageEdite() = 0;
    PositionInsertion() = 0;
    EXPECT_FALSE(Deposer_Sur_Assemblage("Comp_1"));
    EXPECT_EQ(lib().Tools[a].HolderList, avant.HolderList);
}

// The root refuses a component outright, even one that would fit on top of the stack. The text
// opens with the component message and then points to "BH100", the top of the stack, as the place
// to drop it.
TEST_F(AssemblyDrop, RefusedComponentOnTheRootShowsTheComponentMessage)
{
    assemblage(1, {"BH100"});
    IdComposantAssemblage() = -1;
    Deposer_Sur_Assemblage(cleComposant("SP200"));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.startsWith(MyLoadResString(1305))) << ui.boxes[0].text.toStdString();
    // The message says where the drop goes (the top component, by name),
    // not a connection name followed by an empty one.
    EXPECT_TRUE(ui.boxes[0].text.contains(MyLoadResString(19985).arg("BH100"))) << ui.boxes[0].text.toStdString();
    EXPECT_FALSE(ui.boxes[0].text.contains(" / ")) << ui.boxes[0].text.toStdString();
}

TEST_F(AssemblyDrop, MarkingTheLibraryModifiedMakesANewAssemblyPermanent)
{
    // -1 is the state of a new assembly not yet kept; signalling a modification has to bring it to
    // 0.
    EditionAssemblage() = -1;
    Assemblage::Signale_Modification();
    EXPECT_EQ(EditionAssemblage(), 0);
}

} // namespace
