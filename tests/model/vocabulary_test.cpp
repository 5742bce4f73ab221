/*
 * Checks the conversions between numeric codes, file keywords and display texts for tools, lathe
 * holders, technologies, components, coolants, series and thread standards. The fixture loads the
 * French text table before each test, so the French literals and the texts fetched by number come
 * from the same table. Where both directions exist, a code is turned into its keyword and read
 * back, and values outside the vocabulary must give the stated default. The language, the text
 * table and the settings are shared state, which TearDown puts back after tests that change them.
 */
#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "model/aa_module_conversion.h"

using namespace AA_Module_Conversion;

namespace {

// French texts, whatever the machine's language.
class Vocabulary : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The language number and the loaded table are separate state, so both have to be set to
        // 1036. A test that switches language must change both as well.
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    }
    void TearDown() override
    {
        // Without these resets the French table or a changed setting would still be in force for
        // whatever test runs next in the same program.
        Ressource::reset();
        resetSettings();
    }
};

// The tool types as users and files know them, written out independently of
// the program's own table: code, keyword written, technology, second table.
struct TypeCase {
    int code;
    const char* keyword;
    int technology;
    // Equals technology except in six rows: 8, 12 and 21 have 1 against 0, 16 has 1 against 6, 37
    // and 38 have 0 against 4.
    int extended;
};
// Codes run from 0 to 38 without a gap, and the test below uses the code as index into the
// program's table, so a new type takes the next number at the end.
const TypeCase kTypes[] = {
    {0, "SPECIALCUTTER", 0, 0},      {1, "SPHERECUTTER", 0, 0},       {2, "ENDCUTTER", 0, 0},
    {3, "CONECUTTER", 0, 0},         {4, "THREADCUTTER", 0, 0},       {5, "CENTERCUTTER", 1, 1},
    {6, "SPOTCUTTER", 1, 1},         {7, "TWISTCUTTER", 1, 1},        {8, "BURRCUTTER", 1, 0},
    {9, "TAPCUTTER", 1, 1},          {10, "REAMERCUTTER", 1, 1},      {11, "BORINGCUTTER", 1, 1},
    {12, "SPECIALCUTTER", 1, 0},     {13, "STEPCUTTER", 1, 1},        {14, "SIDECUTTER", 0, 0},
    {15, "3DCUTTER", 0, 0},          {16, "TOUCHPROBE", 1, 6},        {17, "7PARAMETERCUTTER", 0, 0},
    {18, "10PARAMETERCUTTER", 0, 0}, {19, "FREEFORMCUTTER", 0, 0},    {20, "HIGHSPEEDCUTTER", 0, 0},
    {21, "COUNTERBORECUTTER", 1, 0}, {22, "FACEMILL", 0, 0},          {23, "FLATMILL", 0, 0},
    {24, "INSERTDRILL", 1, 1},       {25, "GUNDRILL", -1, -1},        {26, "CONICBULLNOSECUTTER", 0, 0},
    {27, "TSLOTCUTTER", 0, 0},       {28, "REVDRILLCUTTER", 1, 1},    {29, "DOVETAILCUTTER", 0, 0},
    {30, "BARRELCUTTER", 0, 0},      {31, "PLUNGECUTTER", 0, 0},      {32, "ISOTURNING", 2, 2},
    {33, "GROOVING", 2, 2},          {34, "PARTING", 2, 2},           {35, "THREADING", 2, 2},
    {36, "PROFILEINSERT", 0, 0},     {37, "LASERBEAM", 0, 4},         {38, "LASERBEAM3D", 0, 4},
};

} // namespace

TEST_F(Vocabulary, EveryToolTypeBothWays)
{
    // Must stop the test on a mismatch: the loop indexes the program's table with codes up to 38,
    // which would run past the end of a shorter one. A row added there but not here is caught too.
    ASSERT_EQ(toolTypeTable().size(), std::size(kTypes));
    for (const TypeCase& t : kTypes) {
        SCOPED_TRACE(t.code);
        const QString keyword = QString::fromLatin1(t.keyword);
        EXPECT_EQ(Nom_Type_Outil(t.code), keyword);
        // Code 0 has no keyword of its own: its keyword reads back as 12.
        const int back = t.code == 0 ? 12 : t.code;
        EXPECT_EQ(Code_Type_Outil(keyword), back);
        EXPECT_EQ(Code_Type_Outil(keyword.toLower()), back);
        EXPECT_EQ(Calcul_TypeTool(t.code), t.technology);
        EXPECT_EQ(Calcul_TypeTool_Etendu(t.code), t.extended);
        // Each display text is its own number's text, "/" shown as "`".
        QString expected = Ressource::MyLoadResString(1900 + t.code);
        // Code 25, for example, takes text 1925 and must come out as "Foret 3`4".
        expected.replace('/', '`');
        EXPECT_EQ(Texte_Type_Outil(t.code), expected);
        // An empty text on both sides would pass the comparison above, so a missing text is caught
        // here.
        EXPECT_FALSE(expected.isEmpty());
        // The further keywords of a row read as its code, in any case.
        for (const QString& k : toolTypeTable()[size_t(t.code)].furtherKeywords) {
            EXPECT_EQ(Code_Type_Outil(k), t.code) << k.toStdString();
            EXPECT_EQ(Code_Type_Outil(k.toLower()), t.code) << k.toStdString();
        }
    }
}

TEST_F(Vocabulary, ToolTypeKeywordEdgeCases)
{
    // These spellings are read but not written back: BURCUTTER gives 8, while Nom_Type_Outil(8)
    // gives BURRCUTTER.
    EXPECT_EQ(Code_Type_Outil("SphereMill"), 1);
    EXPECT_EQ(Code_Type_Outil("endmill"), 2);
    EXPECT_EQ(Code_Type_Outil("BURCUTTER"), 8);
    EXPECT_EQ(Code_Type_Outil("WINSERT"), 32);
    EXPECT_EQ(Code_Type_Outil("cinsert"), 32);
    EXPECT_EQ(Code_Type_Outil("GROINSERT"), 33);
    EXPECT_EQ(Code_Type_Outil("ThreadInsert"), 35);
    // Nothing is trimmed; unknown keywords are special cutters.
    EXPECT_EQ(Code_Type_Outil(""), 12);
    EXPECT_EQ(Code_Type_Outil(" ENDMILL"), 12);
    EXPECT_EQ(Code_Type_Outil("ENDMILL "), 12);
    // DRILL is a technology keyword for Code_TypeTool, not a tool type, so here it takes the
    // default.
    EXPECT_EQ(Code_Type_Outil("DRILL"), 12);
    // Codes outside the table.
    for (int code : {-1, 39, 1000}) {
        EXPECT_EQ(Nom_Type_Outil(code), "SPECIALCUTTER");
        EXPECT_EQ(Calcul_TypeTool(code), 0);
        EXPECT_EQ(Calcul_TypeTool_Etendu(code), 0);
    }
    // Literal texts pin the wording itself; the loop over kTypes only compares with whatever the
    // loaded table holds.
    EXPECT_EQ(Texte_Type_Outil(1), "Fraise Boule");
    EXPECT_EQ(Texte_Type_Outil(25), "Foret 3`4");
}

TEST_F(Vocabulary, LatheHolderKeywords)
{
    // The codes are those of the matching tool types, 32 to 36. Parting is read as
    // LATHEINPARTHOLDER, and the form with INT falls to the default 12. ISOTURNING does too,
    // because that keyword belongs to Code_Type_Outil.
    const struct { const char* keyword; int code; } cases[] = {
        {"LATHEEXTISOHOLDER", 32}, {"latheintisoholder", 32}, {"LATHEINTGROHOLDER", 33},
        {"LATHEEXTGROHOLDER", 33}, {"LATHEINPARTHOLDER", 34}, {"LATHEEXTPARTHOLDER", 34},
        {"LATHEEXTTHREADHOLDER", 35}, {"LATHEINTTHREADHOLDER", 35}, {"LatheFreeHolder", 36},
        {"LATHEINTPARTHOLDER", 12}, {"", 12}, {"ISOTURNING", 12},
    };
    for (const auto& c : cases) EXPECT_EQ(Code_Type_Outil_Tour(c.keyword), c.code) << c.keyword;
}

TEST_F(Vocabulary, Technologies)
{
    EXPECT_EQ(Code_TypeTool("mill"), 0);
    EXPECT_EQ(Code_TypeTool("Fraisage"), 0);
    EXPECT_EQ(Code_TypeTool("DRILL"), 1);
    EXPECT_EQ(Code_TypeTool("percage"), 1);
    EXPECT_EQ(Code_TypeTool("lathe"), 2);
    EXPECT_EQ(Code_TypeTool("TOURNAGE"), 2);
    // 0 is both milling and the default, so the result cannot tell an unknown word from "mill".
    EXPECT_EQ(Code_TypeTool("laser"), 0);
    EXPECT_EQ(Code_TypeTool(" MILL"), 0);
    // -1 is the technology of GUNDRILL and 6 the second value of TOUCHPROBE, so the texts must
    // cover more than the 0 to 2 that keywords give.
    EXPECT_EQ(Texte_TypeTool(-1), "Perçage profond");
    EXPECT_EQ(Texte_TypeTool(0), "Fraisage");
    EXPECT_EQ(Texte_TypeTool(6), "Palpage");
}

TEST_F(Vocabulary, ComponentClasses)
{
    const struct { const char* keyword; int code; } cases[] = {
        {"BASICHOLDER", 1}, {"interholder", 2}, {"ToolHolder", 3}, {"3dcomp", 4},
        {"latheholder", 5}, {"SPINDLE", 6},     {"HOLDER", 99},    {"", 99},
    };
    for (const auto& c : cases) EXPECT_EQ(Code_Type_Composant(c.keyword), c.code) << c.keyword;
    for (int code = 1; code <= 6; ++code) EXPECT_EQ(Code_Type_Composant(Nom_Type_Composant(code)), code);
    // 99 does not survive a round trip: an unknown keyword reads as 99, is written as BASICHOLDER
    // and then reads as 1.
    for (int code : {0, 7, 99, -1}) EXPECT_EQ(Nom_Type_Composant(code), "BASICHOLDER");
    // 0 has a display text but no keyword of its own.
    EXPECT_EQ(Texte_Type_Composant(0), "Tout type");
    EXPECT_EQ(Texte_Type_Composant(5), "Tournage");
}

TEST_F(Vocabulary, Coolants)
{
    EXPECT_EQ(Texte_Arrosage(0), "Aucune");
    EXPECT_EQ(Texte_Arrosage(-1), "Aucune");
    EXPECT_EQ(Texte_Arrosage(15), "Spécial 6");
    EXPECT_EQ(Texte_Arrosage(20), "Inconnue");
    EXPECT_EQ(Texte_Arrosage(25), "Inconnue");
    EXPECT_EQ(Texte_Arrosage(-2), "Inconnue");
    // Code 15 is text 2115, "Spécial 6": the special coolants 1 to 10 take codes 10 to 19.
    for (int code = 1; code <= 19; ++code) EXPECT_EQ(Texte_Arrosage(code), Ressource::MyLoadResString(2100 + code));

    // Names are compared exactly, unlike the tool keywords: "aucune" and "Special 1" without its
    // accent both give 20, the unknown code. Two names may share a code, as "Aspiration" and
    // "Spécial 1" do with 10.
    const struct { QString name; int code; } cases[] = {
        {"Aucune", 0}, {"-", 0}, {"", 0}, {"aucune", 20}, {"Air Pulsé Central", 1},
        {"Lubrification Intérieure", 2}, {"Micropulvérisation", 6}, {"Aspiration", 10}, {"Spécial 1", 10},
        {"Spécial 10", 19}, {"Special 1", 20}, {"Int+Ext Air ", 20}, {"Inconnue", 20},
    };
    for (const auto& c : cases) EXPECT_EQ(Code_Arrosage(c.name), c.code) << c.name.toStdString();
}

TEST_F(Vocabulary, Series)
{
    const struct { const char* keyword; int code; } cases[] = {
        {"STANDARD", 1}, {"extrat-courte", 2}, {"EXTRA-COURTE", 2}, {"Extra Courte", 2},
        {"COURTE", 3}, {"mi longue", 4}, {"MI-LONGUE", 4}, {"milongue", 4}, {"LONGUE", 5},
        {"EXTRA-LONGUE", 6}, {"extra longue", 6}, {"", 0}, {" COURTE", 0}, {"LONG", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Code_Serie(c.keyword), c.code) << c.keyword;
    // COURTE is code 3 above, but its text stands at offset 2, so a code cannot be used directly
    // as the offset.
    EXPECT_EQ(Ressource::MyLoadResString(TexteSerieBase + 2), "Courte");
}

TEST_F(Vocabulary, ThreadStandards)
{
    // The panel's list texts map to the long names; anything else is metric.
    EXPECT_EQ(Nom_Type_Pas("Pouce UNC"), "Zoll UNC");
    EXPECT_EQ(Nom_Type_Pas("Metrique SelfLock"), "Zoll LK");
    EXPECT_EQ(Nom_Type_Pas("Utilisateur"), "Benutzer");
    EXPECT_EQ(Nom_Type_Pas("pouce unc"), "Metrisch");
    EXPECT_EQ(Nom_Type_Pas("nothing"), "Metrisch");
    for (const ThreadStandardRow& r : threadStandardTable())
        EXPECT_EQ(Nom_Type_Pas(Ressource::MyLoadResString(r.text)), QString::fromLatin1(r.longName));

    EXPECT_EQ(Texte_Type_Pas(""), Ressource::MyLoadResString(3318));
    EXPECT_EQ(Texte_Type_Pas("zoll lk"), "Metrique SelfLock");
    EXPECT_EQ(Texte_Type_Pas("ZOLL LK"), "Metrique SelfLock");
    // Short names are accepted beside the long ones. Unknown names become the user type, while an
    // empty name has its own text.
    EXPECT_EQ(Texte_Type_Pas("unc"), "Pouce UNC");
    EXPECT_EQ(Texte_Type_Pas("Metrisch"), "Metrique");
    EXPECT_EQ(Texte_Type_Pas("whatever"), "Utilisateur");

    // v2 is expected from version 2.0 on, v1 for 1.2. The older version gives long names and turns
    // those it does not take into Benutzer: "mf" gives MF or "Metrisch Fein", "Zoll NPT" gives NPT
    // or Benutzer.
    const struct { const char* name; const char* v2; const char* v1; } tebis[] = {
        {"Zoll NPT", "NPT", "Benutzer"},        {"Metrisch Fein", "MF", "Metrisch Fein"},
        {"mf", "MF", "Metrisch Fein"},          {"M", "M", "Metrisch"},
        {"Zoll LK", "LK", "Benutzer"},          {"Benutzer", "USER", "Benutzer"},
        {"", "USER", "Benutzer"},               {"Trapez", "USER", "Benutzer"},
        {"BSF", "BSF", "Zoll BSF"},
    };
    for (const auto& c : tebis) {
        EXPECT_EQ(Type_Pas_Tebis(c.name, 2.0), c.v2) << c.name;
        EXPECT_EQ(Type_Pas_Tebis(c.name, 4.1), c.v2) << c.name;
        EXPECT_EQ(Type_Pas_Tebis(c.name, 1.2), c.v1) << c.name;
    }

    // By the setting: 1.1 by default.
    EXPECT_EQ(Type_Pas_Tebis("Zoll NPT"), "Benutzer");
    settings().Version_Tebis = 2.0f;
    EXPECT_EQ(Type_Pas_Tebis("Zoll NPT"), "NPT");
    resetSettings();

    EXPECT_EQ(Code_Type_Pas("Metrisch"), "M");
    EXPECT_EQ(Code_Type_Pas("zoll unef"), "UNEF");
    EXPECT_EQ(Code_Type_Pas("Zoll NPTF"), "NPTF");
    // Only long names are read here, so a short name is unknown even when it is itself a possible
    // result. "Zoll LK" has no code here although Type_Pas_Tebis gives LK for it.
    EXPECT_EQ(Code_Type_Pas("M"), "INCONNU");
    EXPECT_EQ(Code_Type_Pas("UNC"), "INCONNU");
    EXPECT_EQ(Code_Type_Pas("Zoll LK"), "INCONNU");
    EXPECT_EQ(Code_Type_Pas("Selflock"), "INCONNU");
    EXPECT_EQ(Code_Type_Pas("Benutzer"), "INCONNU");
}

TEST_F(Vocabulary, TextsFollowTheLanguage)
{
    settings().MYLangId = 1033;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1033);
    const QString english = Texte_Type_Outil(1);
    EXPECT_FALSE(english.isEmpty());
    // Only a difference from the French is required, so the English wording may change without
    // breaking the test.
    EXPECT_NE(english, "Fraise Boule");
    EXPECT_EQ(Texte_Arrosage(0), Ressource::MyLoadResString(2100));
}
