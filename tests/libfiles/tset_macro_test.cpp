#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/ecriture_powermill.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace ECRITURE_PowerMill;

namespace {

class TsetMacro : public ::testing::Test {
public:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    }
    void TearDown() override
    {
        model::reset();
        resetSettings();
        Ressource::reset();
    }

    static Tset poche(const QString& nom, const QString& ident, int numero, float longueur)
    {
        Tset t;
        t.Name = nom;
        t.Ident = ident;
        t.Number = numero;
        t.SettingLen = longueur;
        return t;
    }

    ScriptedUi ui_;
};

TEST_F(TsetMacro, GoldenMacros)
{
    const QString dir = testenv::freshDir(QStringLiteral("tset_macro"));

    // No pocket: the head and the closing brace.
    const QString vide = dir + QStringLiteral("/vide.mac");
    ASSERT_EQ(Ecriture_Macro_Magasin(vide), 0);
    EXPECT_EQ(testenv::readAll(vide), testenv::readAll(testenv::fixture(QStringLiteral("tset/macro_empty.mac"))));

    // Pockets 1 and 3 occupied, pocket 2 reserved without occupant.
    ToolListe& lib = Librairie();
    lib.Tsets.resize(4);
    lib.NB_Tset = 4;
    lib.Tsets[1] = poche(QStringLiteral("D10 R5"), QStringLiteral("D10_R5"), 1, 85.5f);
    lib.Tsets[2].Property = QStringLiteral("F");
    lib.Tsets[3] = poche(QStringLiteral("Foret 8,5"), QStringLiteral("FORET_8"), 12, 120.25f);
    const QString deux = dir + QStringLiteral("/deux.mac");
    ASSERT_EQ(Ecriture_Macro_Magasin(deux), 0);
    EXPECT_EQ(testenv::readAll(deux), testenv::readAll(testenv::fixture(QStringLiteral("tset/macro_pockets_1_3.mac"))));
    EXPECT_TRUE(ui_.status2.isEmpty());
}

TEST_F(TsetMacro, QuoteOrLineBreakInANameNeverClosesAMacroString)
{
    ToolListe& lib = Librairie();
    lib.Tsets.resize(1);
    lib.NB_Tset = 1;
    lib.Tsets[1] = poche(QStringLiteral("D10') {\r\nMACRO 'x"), QStringLiteral("A'B\nC"), 1, 50);
    const QString path = testenv::freshDir(QStringLiteral("tset_macro_quote")) + QStringLiteral("/q.mac");
    ASSERT_EQ(Ecriture_Macro_Magasin(path), 0);
    const QStringList l = QString::fromLatin1(testenv::readAll(path)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(l.size(), 62 + 9 + 1 + 1);
    // Every block line holds its quotes in pairs, and nothing is on a line of its own.
    for (int i = 62; i < 62 + 9; ++i)
        EXPECT_EQ(l[i].count(QLatin1Char('\'')) % 2, 0) << l[i].toStdString();
    EXPECT_EQ(l[62], QStringLiteral("// Tool : 'D10#) {MACRO #x'"));
    EXPECT_EQ(l[63], QStringLiteral("IF ($TName == 'D10#) {MACRO #x') {"));
    EXPECT_EQ(l[67], QStringLiteral("   // EDIT NCPROGRAM $PName ITEM $Count COMPONENT $MillePos TOOLNAME A#BC"));
    EXPECT_FALSE(ui_.status2.isEmpty());
}

TEST_F(TsetMacro, WriteFailureGivesFour)
{
    EXPECT_EQ(Ecriture_Macro_Magasin(testenv::home() + QStringLiteral("/absent/dir/m.mac")), 4);
}

} // namespace
