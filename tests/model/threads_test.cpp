#include <gtest/gtest.h>

#include <QMap>
#include <QSet>
#include <utility>

#include "model/aa_module_conversion.h"
#include "support/scripted_ui.h"

using namespace AA_Module_Conversion;

namespace {

// Outputs start at sentinel values so that "kept" is visible.
constexpr float kKeep = -1.f;

struct DesignationCase {
    float diameter, pitch;
    const char* designation; // "" when none fits
    float tapDrill;          // kKeep when untouched
    float angle;             // kKeep when untouched
    const char* message;     // status message, "" when none
};

const DesignationCase kDesignationCases[] = {
    {1.f, 0.25f, "M1", 0.75f, kKeep, ""},
    {4.5f, 0.75f, "M4.5", 3.7f, kKeep, ""},
    {10.f, 1.5f, "M10", 8.5f, kKeep, ""},
    {10.f, 1.25f, "M10 x 1.25", 8.8f, kKeep, ""},
    {68.f, 6.f, "M68", 62.f, kKeep, ""},
    {4.826f, 1.058f, "Nr. 10 - 24 UNC", 3.9f, kKeep, ""},
    {6.35f, 0.907f, "1/4'' - 28 UNF", 5.5f, kKeep, ""},
    // UNC and BSW share 1/4-20: the Whitworth row stands.
    {6.35f, 1.27f, "1/4'' - 20 BSW", 5.1f, kKeep, ""},
    // 1.1/8-7 is one of the shared sizes too, so it also reads as BSW (same tap drill).
    {28.575f, 3.629f, "1.1/8'' - 7 BSW", 25.f, kKeep, ""},
    {9.728f, 0.907f, "G1/8'' - 28 BSP", 8.8f, kKeep, ""},
    {113.030f, 2.309f, "G4'' - 11 BSP", 110.5f, kKeep, ""},
    {9.986f, 0.941f, "1/8 - 27 NPT", 8.481f, 3.566f, ""},
    {10.048f, 0.941f, "1/8 - 27 NPTF", 8.418f, 3.566f, ""},
    {41.318f, 2.209f, "1 1/4 - 11 1/2 NPT", 37.784f, 3.566f, ""},
    // A known diameter without that pitch: nothing, silently.
    {10.f, 1.75f, "", kKeep, kKeep, ""},
    // An unknown diameter: nothing, and the status line says so.
    {10.5f, 1.5f, "", kKeep, kKeep, "Type de filetage inconnu : Pas=1.5 | Diam=10.5"},
};

struct StandardCase {
    const char* code;
    float diameter;
    const char* designation; // "" when untouched
    float core, pitch;       // kKeep when untouched
    const char* message;
};

const StandardCase kStandardCases[] = {
    {"M", 12.f, "M12", 10.2f, 1.75f, ""},
    {"M", 8.f, "M8", 6.8f, 1.25f, ""},
    {"M", 68.f, "M68", 62.f, 6.f, ""},
    {"MF", 8.f, "M8 x 0.5", 7.5f, 0.5f, ""},
    {"MF", 10.f, "M10 x 0.5", 9.5f, 0.5f, ""},
    {"BSPR", 9.728f, "Rp1/8'' - 28 BSP", 8.6f, 0.907f, ""},
    {"BSP", 9.728f, "G1/8'' - 28 BSP", 8.8f, 0.907f, ""},
    {"UNC", 28.575f, "1.1/8'' - 7 UNC", 25.f, 3.629f, ""},
    {"BSF", 4.763f, "3/16'' - 32 BSF", 4.f, 0.794f, ""},
    {"UNEF", 5.486f, "Nr. 12 - 32 UNEF", 4.7f, 0.794f, ""},
    // Record texts: the values are in the text, the outputs keep theirs.
    {"LK", 10.f, "M10 LK'             : Core_diameter =    8.500 : Pitch =    1.500", kKeep, kKeep, ""},
    {"NPT", 9.986f, "1/8 - 27 NPT'       : Core_diameter =    8.481 : Pitch =    0.941 : Cut_Angle = 3.566", kKeep,
     kKeep, ""},
    {"NPTF", 10.048f, "1/8 - 27 NPTF'      : Core_diameter =    8.418 : Pitch =    0.941 : Cut_Angle = 3.566", kKeep,
     kKeep, ""},
    // Codes are compared exactly.
    {"m", 12.f, "", kKeep, kKeep, "Type de filetage inconnu :m"},
    {"XYZ", 12.f, "", kKeep, kKeep, "Type de filetage inconnu :XYZ"},
    // A known standard that lacks the diameter.
    {"M", 10.5f, "M10.5 ?", kKeep, kKeep, "Type de filetage inconnu pour conversion : M | 10.5"},
    {"MF", 10.5f, "M10.5 x ?", kKeep, kKeep, "Type de filetage inconnu :MF | 10.5"},
    {"LK", 13.f, "M13 LK", kKeep, kKeep, "Type de filetage inconnu :LK | 13"},
    {"UNC", 30.f, "1.181102'' - ? UNC", kKeep, kKeep, "Type de filetage inconnu :UNC | 30"},
    {"BSF", 30.f, "1.181102 '' - ? BSF", kKeep, kKeep, "Type de filetage inconnu :BSF | 30"},
    {"BSP", 30.f, "G1.181102'' - ? BSP", kKeep, kKeep, "Type de filetage inconnu :BSP | 30"},
    {"BSPR", 30.f, "Rp1.181102'' - ? BSP", kKeep, kKeep, "Type de filetage inconnu :BSPR | 30"},
    {"NPTF", 30.f, "1.181102'' - ? NPTF", kKeep, kKeep, "Type de filetage inconnu :NPTF | 30"},
};

} // namespace

TEST(Threads, DesignationFromDiameterAndPitch)
{
    for (const DesignationCase& c : kDesignationCases) {
        SCOPED_TRACE(c.designation);
        SCOPED_TRACE(c.diameter);
        ScriptedUi ui;
        float tap = kKeep, angle = kKeep;
        EXPECT_EQ(Designation_Filetage(c.diameter, c.pitch, tap, angle), QString::fromLatin1(c.designation));
        EXPECT_FLOAT_EQ(tap, c.tapDrill);
        EXPECT_FLOAT_EQ(angle, c.angle);
        EXPECT_EQ(ui.lastStatus(), QString::fromLatin1(c.message));
    }
}

TEST(Threads, CharacteristicsOfAStandard)
{
    for (const StandardCase& c : kStandardCases) {
        SCOPED_TRACE(c.code);
        SCOPED_TRACE(c.diameter);
        ScriptedUi ui;
        QString des;
        float core = kKeep, pitch = kKeep;
        Caracteristiques_Filetage(c.diameter, QString::fromLatin1(c.code), des, core, pitch);
        EXPECT_EQ(des, QString::fromLatin1(c.designation));
        EXPECT_FLOAT_EQ(core, c.core);
        EXPECT_FLOAT_EQ(pitch, c.pitch);
        EXPECT_EQ(ui.lastStatus(), QString::fromLatin1(c.message));
    }
}

// The authored rows are checked for their shape: how many each family holds,
// no size twice in a family, tap drills inside the thread, and the sizes that
// Whitworth shares with UNC answering as Whitworth.
TEST(Threads, TableStructure)
{
    using F = ThreadFamily;
    const QMap<F, int> expected = {{F::MetricCoarse, 43}, {F::MetricFine, 100}, {F::UNC, 25}, {F::UNF, 23},
                                   {F::UNEF, 24},         {F::BSW, 23},         {F::BSF, 18},  {F::G, 20},
                                   {F::NPT, 12},          {F::NPTF, 12}};
    QMap<F, int> counts;
    QMap<F, QSet<std::pair<float, float>>> seen;
    QMap<std::pair<float, float>, QSet<F>> families;
    for (const ThreadRow& r : threadDesignationTable()) {
        SCOPED_TRACE(r.designation);
        ++counts[r.family];
        const auto key = std::make_pair(r.diameter, r.pitch);
        EXPECT_FALSE(seen[r.family].contains(key));
        seen[r.family].insert(key);
        families[key].insert(r.family);
        EXPECT_GT(r.pitch, 0.f);
        EXPECT_LT(r.tapDrill, r.diameter);
        EXPECT_GT(r.tapDrill, 0.f);
    }
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(threadRpTable().size(), 14u);
    for (const ThreadRow& r : threadRpTable())
        EXPECT_LT(r.tapDrill, r.diameter) << r.designation;

    // Pairs held by more than one family: exactly the 15 UNC/BSW sizes.
    int shared = 0;
    for (auto it = families.cbegin(); it != families.cend(); ++it) {
        if (it.value().size() < 2)
            continue;
        ++shared;
        EXPECT_EQ(it.value(), (QSet<F>{F::UNC, F::BSW}));
        ScriptedUi ui;
        float tap = 0, angle = 0;
        EXPECT_TRUE(Designation_Filetage(it.key().first, it.key().second, tap, angle).endsWith(" BSW"));
    }
    EXPECT_EQ(shared, 15);

    // Every row of the first table is found again by its own key.
    for (const ThreadRow& r : threadDesignationTable()) {
        ScriptedUi ui;
        float tap = 0, angle = 0;
        const QString d = Designation_Filetage(r.diameter, r.pitch, tap, angle);
        if (r.family != F::UNC || !families[{r.diameter, r.pitch}].contains(F::BSW)) {
            EXPECT_EQ(d, QString::fromLatin1(r.designation));
        }
    }
}
