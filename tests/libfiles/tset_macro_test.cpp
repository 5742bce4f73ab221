#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/ecriture_powermill.h"
#include "libfiles/lecture_xml_librairie.h"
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

// The gauge length a pocket sets: its setting length, else the length it was
// given, else its occupant's; never 0 for a pocket that holds a tool.
TEST_F(TsetMacro, GaugeLengthIsThePocketsOrItsOccupants)
{
    const QString dir = testenv::freshDir(QStringLiteral("tset_macro_jauge"));
    auto longueurs = [&dir](const QString& nom) {
        const QString path = dir + QLatin1Char('/') + nom;
        EXPECT_EQ(Ecriture_Macro_Magasin(path), 0);
        QStringList r;
        for (const QString& l : QString::fromLatin1(testenv::readAll(path)).split(QStringLiteral("\r\n")))
            if (l.contains(QLatin1String(" LENGTH '")))
                r << l.section(QLatin1Char('\''), 1, 1);
        return r;
    };
    // The native writer's sample: the pocket holds 150.5 as its length.
    ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(testenv::fixture(QStringLiteral("native/crafted.xml")), 1, QString()), 0);
    EXPECT_EQ(longueurs(QStringLiteral("c.mac")), QStringList{QStringLiteral("150.5")});

    model::reset();
    ToolListe& lib = Librairie();
    Cutter c;
    c.Ident = QStringLiteral("FR10");
    c.Length = 35;
    const int fr = lib.addCutter(c);
    Holder h;
    h.Length = 80;
    Tool avecLongueur;
    avecLongueur.CutterIndex = fr;
    avecLongueur.Length = 112;
    Tool sansLongueur = avecLongueur;
    sansLongueur.Length = 0;
    sansLongueur.HolderList.append(lib.addHolder(h));
    lib.addTool(avecLongueur);
    lib.addTool(sansLongueur);
    lib.Tsets.resize(4);
    lib.NB_Tset = 4;
    for (int i = 1; i <= 4; ++i)
        lib.Tsets[i] = poche(QStringLiteral("P") + QString::number(i), QString(), i, 0);
    lib.Tsets[1].Correspondance = 2;
    lib.Tsets[1].Adresse = 1;
    // No length of its own: the stack and the cutter standing out of it.
    lib.Tsets[2].Correspondance = 2;
    lib.Tsets[2].Adresse = 2;
    lib.Tsets[3].Correspondance = 1;
    lib.Tsets[3].Adresse = fr;
    lib.Tsets[4].SettingLen = 99.5f;
    lib.Tsets[4].Correspondance = 2;
    lib.Tsets[4].Adresse = 1;
    EXPECT_EQ(longueurs(QStringLiteral("o.mac")), (QStringList{QStringLiteral("112"), QStringLiteral("115"),
                                                               QStringLiteral("35"), QStringLiteral("99.5")}));
}

} // namespace
