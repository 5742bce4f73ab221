#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "model/assemblagedetection.h"
#include "support/assemblagedetection_demo.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

#include <climits>

using namespace AssemblageDetection;

namespace {

// The small library of assemblagedetection_demo.h: "FRAISE D12" (no kind,
// shank 12, length 50) and "FORET CLAMP", collets CLAMP 12-20 and ENUM {12},
// extensions ENUM {12} and HSK63, basic holders SK40 / BT40 on HSK63 and a
// shrink-fit SK40 holder 6-12.
class AssemblySearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        Demo::Bibliotheque_Essai();
        AssemblageDetection::reset();
        resetSettings();
    }
    void TearDown() override
    {
        AssemblageDetection::reset();
        resetSettings();
        model::reset();
    }

    static ToolListe& lib() { return model::library(); }
    // Searches for cutter `c` (made current) at a level; the candidate names.
    static QStringList search(int c, int level)
    {
        lib().Sel_Tool = c;
        NiveauAssemblage() = level;
        Detecte_Assemblages(lib().Cutters.get(c));
        QStringList names;
        for (const Tool& t : AssemblagesDetectes().Assemblage)
            names << t.Ident;
        EXPECT_EQ(AssemblagesDetectes().NbAssemblage, names.size());
        EXPECT_EQ(AssemblagesDetectes().Existe.count(), names.size());
        return names;
    }

    ScriptedUi ui;
};

// Every chain of the small library for the shank-held cutter, in search order.
const QStringList kAllLevels = {
    // level 1
    "FRAISE D12 L-130 (FRETTAGE SK40 D6-12)",
    // level 2: the collets; the ENUM extension is not offered here
    "FRAISE D12 L-150 (CONE SK40 HSK63)",
    "FRAISE D12 L-149 (CONE BT40 HSK63)",
    "FRAISE D12 L-145 (CONE SK40 HSK63)",
    "FRAISE D12 L-144 (CONE BT40 HSK63)",
    // level 3: collet or extension, extension, basic holder (190.5 -> 190, 185.5 -> 186)
    "FRAISE D12 L-250 (CONE SK40 HSK63)",
    "FRAISE D12 L-249 (CONE BT40 HSK63)",
    "FRAISE D12 L-246 (CONE SK40 HSK63)",
    "FRAISE D12 L-245 (CONE BT40 HSK63)",
    "FRAISE D12 L-270 (CONE SK40 HSK63)",
    "FRAISE D12 L-269 (CONE BT40 HSK63)",
    // level 4: only the CLAMP collet starts it; the same extension twice
    "FRAISE D12 L-350 (CONE SK40 HSK63)",
    "FRAISE D12 L-349 (CONE BT40 HSK63)",
};

TEST_F(AssemblySearch, EveryLevelInOrderWithRoundedNames)
{
    EXPECT_EQ(search(1, 4), kAllLevels);
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_EQ(search(1, 1), kAllLevels.mid(0, 1));
    EXPECT_EQ(search(1, 0), kAllLevels.mid(0, 1));
    EXPECT_EQ(search(1, 2), kAllLevels.mid(0, 5));
    EXPECT_EQ(search(1, 3), kAllLevels.mid(0, 11));
    EXPECT_EQ(search(1, 9), kAllLevels);

    // The chains themselves: library components, cutter side first.
    search(1, 4);
    const auto chain = [](int i) {
        QStringList names;
        for (int h : AssemblagesDetectes().Assemblage[i].HolderList)
            names << lib().Holders[h].Ident;
        return names;
    };
    EXPECT_EQ(chain(3), (QStringList{"PINCE ER32 12-20", "CONE BT40 HSK63"}));
    EXPECT_EQ(chain(10), (QStringList{"RALLONGE WELDON 12", "RALLONGE HSK63", "CONE SK40 HSK63"}));
    EXPECT_EQ(chain(12), (QStringList{"PINCE ER32 12-20", "RALLONGE HSK63", "RALLONGE HSK63", "CONE SK40 HSK63"}));
}

TEST_F(AssemblySearch, ACandidateCarriesTheCutterAndTheLengths)
{
    Cutter& c = lib().Cutters[1];
    c.Remark = "Fraise carbure";
    c.UseableLen = 30;
    c.CutMat = "HM";
    CutParam p;
    c.Param.append(p);
    c.NbCutPara = 1;
    search(1, 2);
    const Tool& t = AssemblagesDetectes().Assemblage[2];
    EXPECT_EQ(t.CutterIndex, 1);
    EXPECT_EQ(t.Remark, "Fraise carbure");
    EXPECT_FLOAT_EQ(t.UseableLen, 30);
    EXPECT_EQ(t.CutMat, "HM");
    EXPECT_EQ(t.NbCutPara, 1);
    EXPECT_EQ(t.Param.count(), 1);
    EXPECT_FLOAT_EQ(t.Length, 150);
    EXPECT_FLOAT_EQ(t.LengthOutPut, 50);
    EXPECT_FLOAT_EQ(t.LengthToolHolder, 100);
    EXPECT_EQ(t.NbHolder, 2);
    EXPECT_EQ(t.NumType, 0);
    EXPECT_TRUE(t.OrigineFolder.isEmpty());
    EXPECT_EQ(AssemblagesDetectes().Existe[2], 0);
}

TEST_F(AssemblySearch, ConnectionKindsOfTheCutter)
{
    // CLAMP: never, at any level.
    EXPECT_TRUE(search(2, 4).isEmpty());

    // FORM: the name decides; from level 3 the first component must be a collet.
    lib().Cutters[2].CpUp.Type = "FORM";
    lib().Cutters[2].CpUp.Name = "HSK63";
    EXPECT_EQ(search(2, 4), (QStringList{"FORET CLAMP L-140 (CONE SK40 HSK63)", "FORET CLAMP L-139 (CONE BT40 HSK63)",
                                         "FORET CLAMP L-240 (CONE SK40 HSK63)", "FORET CLAMP L-239 (CONE BT40 HSK63)"}));

    // ENUM: nothing up to level 3; at level 4 held by its shank in a clamping range only.
    lib().Cutters[2].CpUp.Type = "ENUM";
    EXPECT_TRUE(search(2, 3).isEmpty());
    EXPECT_EQ(search(2, 4), (QStringList{"FORET CLAMP L-380 (CONE SK40 HSK63)", "FORET CLAMP L-379 (CONE BT40 HSK63)"}));

    // COMBI: its diameter in the range, or equal to the lower connection's diameter.
    lib().Cutters[2].CpUp.Type = "COMBI";
    lib().Cutters[2].CpUp.Diam = 6;
    lib().Cutters[2].ShankDiam = 0;
    EXPECT_EQ(search(2, 1), (QStringList{"FORET CLAMP L-160 (FRETTAGE SK40 D6-12)"}));
    lib().Cutters[2].CpUp.Diam = 35;
    lib().Holders[2].CpDn.Diam = 35; // the ENUM collet's nominal diameter
    EXPECT_EQ(search(2, 2), (QStringList{"FORET CLAMP L-175 (CONE SK40 HSK63)", "FORET CLAMP L-174 (CONE BT40 HSK63)"}));

    // No cutter current: the empty cutter 0 (no kind, shank 0).
    Holder h;
    h.Ident = "PORTE 0-12";
    h.NumTyp = 1;
    h.CpDn.Type = "CLAMP";
    h.CpDn.MinDiam = 0;
    h.CpDn.MaxDiam = 12;
    h.Length = 70;
    lib().addListedHolder(h);
    EXPECT_EQ(search(0, 3), QStringList{" L-70 (PORTE 0-12)"});
    EXPECT_EQ(AssemblagesDetectes().Assemblage[1].CutterIndex, 0);
}

TEST_F(AssemblySearch, OnlyListedComponentsTakePart)
{
    Holder h = lib().Holders[7];
    h.Ident = "FRETTAGE PRIVE";
    h.AssemblyOnly = 1;
    lib().addHolder(h);
    EXPECT_EQ(search(1, 1), kAllLevels.mid(0, 1));
}

TEST_F(AssemblySearch, TheDisplayLimitStopsTheSearchAndKeepsWhatWasFound)
{
    // 31 basic holders that fit with the default limit of 30.
    Demo::Ajouter_Frettages(30);
    EXPECT_EQ(settings().Limite_Affichage, 30);
    EXPECT_EQ(search(1, 4).size(), 31);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(7011));
    EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::Ok);

    struct Case {
        int limit;
        int text;
        int found;
    } cases[] = {{4, 7012, 5}, {10, 7013, 11}, {11, 0, 13}, {0, 7011, 1}};
    Demo::Bibliotheque_Essai();
    for (const Case& c : cases) {
        settings().Limite_Affichage = c.limit;
        ui.boxes.clear();
        EXPECT_EQ(search(1, 4), kAllLevels.mid(0, c.found)) << c.limit;
        if (c.text == 0) {
            EXPECT_TRUE(ui.boxes.isEmpty());
        } else {
            ASSERT_EQ(ui.boxes.size(), 1) << c.limit;
            EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(c.text));
        }
    }
}

TEST_F(AssemblySearch, MinimumLengthAndSpindleSide)
{
    LgMiniAssemblage() = 150;
    EXPECT_EQ(search(1, 2), QStringList{"FRAISE D12 L-150 (CONE SK40 HSK63)"});

    LgMiniAssemblage() = 0;
    PlugSup() = "BT40";
    EXPECT_EQ(search(1, 3), (QStringList{"FRAISE D12 L-149 (CONE BT40 HSK63)", "FRAISE D12 L-144 (CONE BT40 HSK63)",
                                         "FRAISE D12 L-249 (CONE BT40 HSK63)", "FRAISE D12 L-245 (CONE BT40 HSK63)",
                                         "FRAISE D12 L-269 (CONE BT40 HSK63)"}));
    PlugSup() = "bt40"; // exact comparison
    EXPECT_TRUE(search(1, 3).isEmpty());

    // A start from the menu resets the conditions before searching.
    LgMiniAssemblage() = 500;
    NiveauAssemblage() = 1;
    lib().Sel_Tool = 1;
    Rechercher_Depuis_Menu();
    EXPECT_EQ(AssemblagesDetectes().NbAssemblage, 11);
    EXPECT_EQ(NiveauAssemblage(), 3);
    EXPECT_TRUE(PlugSup().isEmpty());
    EXPECT_EQ(LgMiniAssemblage(), 0);
}

TEST_F(AssemblySearch, ExistingCandidatesAreMarkedAndAddedOnce)
{
    search(1, 2);
    const auto assembly = [](int cutter, std::initializer_list<int> holders) {
        Tool t;
        t.CutterIndex = cutter;
        for (int h : holders)
            t.HolderList.append(h);
        t.NbHolder = t.HolderList.count();
        return lib().addTool(t);
    };
    // Same cutter name and component count: the first matches candidate 2,
    // the second matches nothing.
    assembly(1, {1, 5});
    assembly(1, {1, 7});
    // A private copy of the collet with the same name matches too.
    Holder copy = lib().Holders[2];
    copy.AssemblyOnly = 1;
    const int privateCopy = lib().addHolder(copy);
    assembly(1, {privateCopy, 6});
    Marque_Assemblages_Existants();
    std::vector<int> marks;
    for (int e : AssemblagesDetectes().Existe)
        marks.push_back(e != 0);
    EXPECT_EQ(marks, (std::vector<int>{0, 1, 0, 0, 1}));
    const auto results = Liste_Resultats();
    ASSERT_EQ(results.size(), 5u);
    EXPECT_TRUE(results[1].Existe);
    EXPECT_EQ(results[1].Composants, (QStringList{"PINCE ER32 12-20", "CONE SK40 HSK63"}));
    EXPECT_EQ(results[1].Niveau, 2);

    const int before = lib().NB_Assm;
    EXPECT_EQ(Ajouter_Assemblage_Librairie(2), 0);
    EXPECT_EQ(lib().NB_Assm, before);

    // Adding a candidate twice adds exactly one assembly.
    const int added = Ajouter_Assemblage_Librairie(3);
    EXPECT_EQ(added, before + 1);
    EXPECT_EQ(Ajouter_Assemblage_Librairie(3), 0);
    EXPECT_EQ(lib().NB_Assm, before + 1);
    const Tool& t = lib().Tools[added];
    EXPECT_EQ(t.Ident, "FRAISE D12 L-149 (CONE BT40 HSK63)");
    EXPECT_EQ(t.NumType, 1);
    EXPECT_EQ(t.CutterIndex, 1);
    EXPECT_EQ(t.HolderList[1], 1);
    EXPECT_EQ(ui.treeRebuilds, 1);
    EXPECT_EQ(ui.captionText, Ressource::MyLoadResString(3) + " *");
    EXPECT_NE(AssemblagesDetectes().Existe[3], 0);
    // Marking again finds the added one in the library.
    Marque_Assemblages_Existants();
    EXPECT_NE(AssemblagesDetectes().Existe[3], 0);

    // Not a candidate: nothing.
    EXPECT_EQ(Ajouter_Assemblage_Librairie(0), 0);
    EXPECT_EQ(Ajouter_Assemblage_Librairie(99), 0);
    EXPECT_EQ(lib().NB_Assm, before + 1);

    // The library changed under the list: a candidate that no longer names
    // the same cutter and components is not added.
    search(1, 1);
    lib().Holders[7].Ident = "AUTRE";
    EXPECT_EQ(Ajouter_Assemblage_Librairie(1), 0);
    lib().Holders[7].Ident = "FRETTAGE SK40 D6-12";
    lib().Cutters[1].Ident = "AUTRE";
    EXPECT_EQ(Ajouter_Assemblage_Librairie(1), 0);
    model::reset();
    EXPECT_EQ(Ajouter_Assemblage_Librairie(1), 0);
    EXPECT_EQ(lib().NB_Assm, 0);
}

// However large the library and the display limit, the search holds a
// bounded number of candidates: there it stops, keeps the first found (the
// shorter chains) and says so on the status line, without a message box.
TEST_F(AssemblySearch, TheMemoryBudgetStopsTheSearchAndKeepsTheFirstFound)
{
    settings().Limite_Affichage = INT_MAX;
    ASSERT_EQ(search(1, 4), kAllLevels);
    EXPECT_EQ(AssemblagesDetectes().Arret, 0);

    Definir_Budget_Candidats(6);
    ui.status2.clear();
    EXPECT_EQ(search(1, 4), kAllLevels.mid(0, 6));
    EXPECT_EQ(AssemblagesDetectes().Arret, 7015);
    EXPECT_EQ(ui.lastStatus(), Ressource::MyLoadResString(7015) + " 6");
    EXPECT_TRUE(ui.boxes.isEmpty());
    // What was kept can still be added.
    EXPECT_GT(Ajouter_Assemblage_Librairie(6), 0);

    Definir_Budget_Candidats(0);
    EXPECT_EQ(search(1, 4), kAllLevels);
    EXPECT_EQ(AssemblagesDetectes().Arret, 0);
}

// Esc stops a long search as any long operation; the progress is shown.
TEST(AssemblySearchLong, EscStopsTheSearchAndKeepsWhatWasFound)
{
    class EscUi : public ScriptedUi {
    public:
        void letEventsRun() override
        {
            ScriptedUi::letEventsRun();
            ui::requestAbort();
        }
    } ui;
    Demo::Bibliotheque_Generee(3, 1500, 7);
    AssemblageDetection::reset();
    settings().Limite_Affichage = INT_MAX;
    ToolListe& lib = model::library();
    int arretes = 0;
    for (int c : lib.Tool_Ind) {
        lib.Sel_Tool = c;
        NiveauAssemblage() = 4;
        ui.status2.clear();
        Detecte_Assemblages(lib.Cutters[c]);
        const ListeAssemblagesDetectes& l = AssemblagesDetectes();
        if (l.Arret == 0)
            continue;
        ++arretes;
        EXPECT_EQ(l.Arret, 7016);
        ASSERT_GE(ui.status2.size(), 2);
        EXPECT_TRUE(ui.status2[0].startsWith(Ressource::MyLoadResString(7014)));
        EXPECT_EQ(ui.lastStatus(), Ressource::MyLoadResString(7016) + " " + QString::number(l.NbAssemblage));
        EXPECT_EQ(l.Existe.count(), l.NbAssemblage);
    }
    EXPECT_GT(arretes, 0) << "no search was long enough to be stopped";
    AssemblageDetection::reset();
    resetSettings();
    model::reset();
}

// Runs tltool search-assemblies with the arguments; exit code and output lines.
std::pair<int, QStringList> runSearch(const QStringList& args)
{
    const auto r = testenv::runTltoolText(QStringList{"search-assemblies"} + args);
    return {r.code, r.out.split('\n', Qt::SkipEmptyParts)};
}

TEST(AssemblySearchDriver, SearchesALibraryFile)
{
    // The small library with one of its chains already built, written as a native file.
    Demo::Bibliotheque_Essai();
    Tool t;
    t.CutterIndex = 1;
    t.Ident = "MONTAGE";
    t.HolderList.append(2);
    t.HolderList.append(6);
    t.NbHolder = 2;
    model::library().addTool(t);
    const QString path = testenv::freshDir("assembly-search-file") + "/essai.xml";
    ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(path, 1), 0);
    model::reset();

    const auto [code, lines] = runSearch({path, "FRAISE D12", "--level", "2"});
    ASSERT_EQ(code, 0);
    QStringList expected = kAllLevels.mid(0, 5);
    expected[4] += "\texisting";
    EXPECT_EQ(lines, expected);

    EXPECT_EQ(runSearch({path + ".missing", "FRAISE D12"}).first, 1);
    EXPECT_EQ(runSearch({path}).first, 2);
    EXPECT_EQ(runSearch({path, "FRAISE D12", "--level", "x"}).first, 2);
}

TEST(AssemblySearchDriver, PrintsTheCandidatesOfTheDemoLibrary)
{
    const auto r = testenv::runTltoolText({"search-assemblies", "--demo", "FRAISE D12", "--level", "4"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), kAllLevels.size());
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], kAllLevels[i]);

    const auto absent = testenv::runTltool({"search-assemblies", "--demo", "NO SUCH CUTTER"});
    EXPECT_EQ(absent.code, 1);
    EXPECT_TRUE(absent.out.isEmpty());
}

} // namespace
