#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

#include "core/basregistry.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using Ressource::MyLoadResString;

namespace {

class RessourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        Ressource::reset();
    }
    void TearDown() override
    {
        resetSettings();
        Ressource::reset();
    }
    static void load(qint32 langue)
    {
        settings().MYLangId = langue;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(langue);
    }
    ScriptedUi ui;
};

TEST_F(RessourceTest, LookupInEachLanguage)
{
    load(1036);
    EXPECT_EQ(MyLoadResString(1430), QStringLiteral("Trop d'erreur détectées"));
    EXPECT_EQ(MyLoadResString(1), QStringLiteral("Français"));
    EXPECT_EQ(MyLoadResString(1900), QStringLiteral("Assemblage Porte-Outil"));
    EXPECT_EQ(MyLoadResString(7011), QStringLiteral("Dépassement  Limite affichage Niveau Outil+Porte_outil(Cone)"));
    load(1033);
    EXPECT_EQ(MyLoadResString(1), QStringLiteral("English US"));
    EXPECT_EQ(MyLoadResString(1426), QStringLiteral("Unknow XML format"));
    load(1096);
    EXPECT_EQ(MyLoadResString(1), QStringLiteral("Debug (1096)"));
    EXPECT_EQ(MyLoadResString(4030), QStringLiteral("4030"));
    EXPECT_EQ(MyLoadResString(1430), QStringLiteral("1430"));
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(RessourceTest, LanguageNumberAndNameAreTextsZeroAndOne)
{
    const std::pair<qint32, const char*> names[] = {
        {1036, "Français"}, {1033, "English US"}, {1096, "Debug (1096)"},
        {1024, "Neutre"}, {2048, "Neutre Default système"}};
    for (const auto& [langue, name] : names) {
        QString t0, t1;
        ASSERT_TRUE(Ressource::TexteCompile(langue, 0, t0)) << langue;
        ASSERT_TRUE(Ressource::TexteCompile(langue, 1, t1)) << langue;
        EXPECT_EQ(t0, (langue == 1024 || langue == 2048) ? QStringLiteral("1036") : QString::number(langue));
        EXPECT_EQ(t1, QString::fromUtf8(name));
    }
}

TEST_F(RessourceTest, MissingNumberGivesEmptyTextWithoutMessage)
{
    load(1036);
    EXPECT_EQ(MyLoadResString(20113), QString());
    EXPECT_EQ(MyLoadResString(0), QString()) << "the blank entry 0 is found first";
    EXPECT_EQ(MyLoadResString(-5), QString());
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(RessourceTest, TableDropsTrailingBlanksCompiledTextKeepsThem)
{
    load(1036);
    EXPECT_EQ(MyLoadResString(2), QStringLiteral("Version"));
    QString raw;
    ASSERT_TRUE(Ressource::TexteCompile(1036, 2, raw));
    EXPECT_EQ(raw, QStringLiteral("Version "));
    // Leading blanks stay.
    EXPECT_EQ(MyLoadResString(2014), QStringLiteral(" - Outil(s) dans le magasin"));
}

TEST_F(RessourceTest, WithoutTableTheCompiledTextIsUsedAndUnknownNumbersAreReported)
{
    // No table loaded: the compiled text of the system's language, blanks kept.
    const QString v = MyLoadResString(2);
    EXPECT_EQ(v, QStringLiteral("Version "));
    EXPECT_TRUE(ui.boxes.isEmpty());

    EXPECT_EQ(MyLoadResString(20113), QStringLiteral("Erreur ID chaine Inconnu 20113"));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Erreur ID chaine Inconnu 20113"));
    EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::Ok);

    // German has no table of its own: only the blank entry, so the look-up
    // falls back to the compiled texts as well.
    load(1031);
    EXPECT_EQ(Ressource::TableTextes().size(), 1u);
    EXPECT_FALSE(MyLoadResString(1430).isEmpty());
}

TEST_F(RessourceTest, TablesAreSortedAndDistinct)
{
    for (qint32 langue : {1036, 1033, 1096}) {
        const auto t = Ressource::Charger_Table_Textes(langue);
        ASSERT_GT(t.size(), 1000u) << langue;
        EXPECT_EQ(t[0].Id, 0);
        EXPECT_TRUE(t[0].Texte.isEmpty());
        for (size_t i = 2; i < t.size(); ++i)
            ASSERT_LT(t[i - 1].Id, t[i].Id) << langue << " at " << t[i].Id;
    }
}

TEST_F(RessourceTest, EveryFrenchTextHasAnEnglishOneAndADebugOne)
{
    const std::vector<int> fr = Ressource::NumerosCompiles(1036);
    const std::vector<int> en = Ressource::NumerosCompiles(1033);
    EXPECT_EQ(fr, en);
    for (int n : fr) {
        QString t;
        ASSERT_TRUE(Ressource::TexteCompile(1096, n, t)) << n;
        if (n > 1) {
            EXPECT_EQ(t, QString::number(n));
        }
    }
}

// Every text number the code names is in every shipped table: a number a
// table lacks shows as an empty row or label in that language, and in a
// language that has no table of its own (German) as a box at every start.
// The code is read as text: the numbers given to the look-up, the text
// constants, the two numbers of a choice between texts and the ranges and
// lists of the fixed lists. A number made at run time (a base plus a code)
// is the business of the tests of its list.
TEST_F(RessourceTest, EveryTextNumberTheCodeNamesIsInEveryTable)
{
    const std::vector<int> fr = Ressource::NumerosCompiles(1036);
    const std::vector<int> en = Ressource::NumerosCompiles(1033);
    const auto present = [](const std::vector<int>& t, int n) { return std::binary_search(t.begin(), t.end(), n); };
    const QRegularExpression appel(QStringLiteral(R"(\b(?:MyLoadResString|Lire_Texte)\(\s*(\d+)\s*\))"));
    const QRegularExpression choix(
        QStringLiteral(R"(\b(?:MyLoadResString|Lire_Texte)\([^()]*\?\s*(\d+)\s*:\s*(\d+)\s*\))"));
    const QRegularExpression constante(
        QStringLiteral(R"(\bconstexpr\s+(?:int|qint16|qint32|short)\s+Texte\w*\s*=\s*(\d+)\s*;)"));
    const QRegularExpression plage(QStringLiteral(R"(\bplage\(\s*(\d+)\s*,\s*(\d+)\s*\))"));
    const QRegularExpression liste(QStringLiteral(R"(\btextes\(\{([\d,\s]+)\}\))"));
    QStringList manquants;
    int vus = 0;
    QDirIterator it(QStringLiteral(TALLEMO_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        const QString code = QString::fromUtf8(testenv::readAll(chemin));
        std::vector<int> nombres;
        for (const QRegularExpression* e : {&appel, &choix, &constante}) {
            for (auto m = e->globalMatch(code); m.hasNext();) {
                const auto r = m.next();
                for (int g = 1; g <= r.lastCapturedIndex(); ++g)
                    nombres.push_back(r.captured(g).toInt());
            }
        }
        for (auto m = plage.globalMatch(code); m.hasNext();) {
            const auto r = m.next();
            for (int n = r.captured(1).toInt(); n <= r.captured(2).toInt(); ++n)
                nombres.push_back(n);
        }
        for (auto m = liste.globalMatch(code); m.hasNext();)
            for (const QString& n : m.next().captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
                nombres.push_back(n.trimmed().toInt());
        for (int n : nombres) {
            ++vus;
            if (n > 0 && (!present(fr, n) || !present(en, n)))
                manquants << QStringLiteral("%1 (%2)").arg(n).arg(QFileInfo(chemin).fileName());
        }
    }
    EXPECT_GT(vus, 500); // the tree was found and read
    manquants.removeDuplicates();
    EXPECT_TRUE(manquants.isEmpty()) << manquants.join(QStringLiteral(", ")).toStdString();
}

TEST_F(RessourceTest, TableFileEscapes)
{
    const QString s = QStringLiteral("a\tb\nc\\d\\n");
    EXPECT_EQ(Ressource::EchapperTexte(s), QStringLiteral("a\\tb\\nc\\\\d\\\\n"));
    EXPECT_EQ(Ressource::DesechapperTexte(Ressource::EchapperTexte(s)), s);
    const auto t = Ressource::LireTableTsv(QByteArray("# comment\n12\tx\\ty \n\nbad\tz\r\n3\t\xc3\xa9\r\n"));
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].Id, 12);
    EXPECT_EQ(t[0].Texte, QStringLiteral("x\ty "));
    EXPECT_EQ(t[1].Texte, QStringLiteral("é"));
}

TEST_F(RessourceTest, EcrireTexteRessourceEditsOneTableFile)
{
    const QString dir = testenv::freshDir(QStringLiteral("ecrire_texte"));
    const QString file = QDir(dir).filePath(QStringLiteral("1036.tsv"));
    ASSERT_TRUE(testenv::writeAll(file, QByteArray("0\t1036\n5\tcinq\n20\tvingt\n")));

    Ressource::Ecrire_Texte_Ressource(dir, 7, QStringLiteral("sept\tà"), 1036);
    Ressource::Ecrire_Texte_Ressource(file, 20, QStringLiteral("VINGT"), 1036);
    Ressource::Ecrire_Texte_Ressource(file, 0, QStringLiteral("zéro"), 1036);
    Ressource::Ecrire_Texte_Ressource(file, -3, QStringLiteral("x"), 1036);
    EXPECT_EQ(testenv::readAll(file), QByteArray("0\t1036\n5\tcinq\n7\tsept\\t\xc3\xa0\n20\tVINGT\n"));

    // A missing table file is not created.
    Ressource::Ecrire_Texte_Ressource(dir, 7, QStringLiteral("seven"), 1033);
    EXPECT_FALSE(QFile::exists(QDir(dir).filePath(QStringLiteral("1033.tsv"))));
}

} // namespace

namespace {

class LexiqueTest : public RessourceTest {
protected:
    void SetUp() override
    {
        RessourceTest::SetUp();
        QFile::remove(Ressource::FichierLexique());
    }
    void TearDown() override
    {
        QFile::remove(Ressource::FichierLexique());
        RessourceTest::TearDown();
    }
    static QString lire(const QString& section, const QString& cle)
    {
        return basRegistry::ReadIniStringLong(section, cle, Ressource::FichierLexique());
    }
};

TEST_F(LexiqueTest, WithoutLexiconTheLanguageStays)
{
    settings().MYLangId = 1033;
    Ressource::Charger_Lexique();
    EXPECT_EQ(settings().MYLangId, 1033);
    EXPECT_EQ(MyLoadResString(1430), QStringLiteral("Too many errors detected"));
    EXPECT_FALSE(QFile::exists(Ressource::FichierLexique()));
}

TEST_F(LexiqueTest, LexiconOverridesCompletesAndSwitchesToDebug)
{
    // 1156 overridden, 3033 overridden by a text longer than any INI buffer,
    // 1430 present but empty (counts as missing).
    const QByteArray long3033(1500, 'x');
    ASSERT_TRUE(testenv::writeAll(Ressource::FichierLexique(),
                                  "[Texte]\r\n1156=Bibliotheque sauvee\r\n3033=" + long3033 + "\r\n1430=\r\n"));
    settings().MYLangId = 1036;
    Ressource::Charger_Lexique();

    EXPECT_EQ(settings().MYLangId, 1096);
    EXPECT_EQ(MyLoadResString(1156), QStringLiteral("Bibliotheque sauvee"));
    EXPECT_EQ(MyLoadResString(1430), QStringLiteral("Trop d'erreur détectées"));
    // The lexicon is completed with every text of the language it lacked,
    // and stamped with the program's version.
    EXPECT_EQ(lire(QStringLiteral("Texte"), QStringLiteral("1430")), QStringLiteral("Trop d'erreur détectées"));
    EXPECT_EQ(MyLoadResString(3033), QString::fromLatin1(long3033));
    EXPECT_EQ(lire(QStringLiteral("Texte"), QStringLiteral("2012")), QStringLiteral("Outil(s)"));
    EXPECT_EQ(lire(QStringLiteral("Texte"), QStringLiteral("1156")), QStringLiteral("Bibliotheque sauvee"));
    EXPECT_EQ(lire(Ressource::SectionProgramme(), QStringLiteral("Version")), Ressource::VersionProgramme());
    EXPECT_FALSE(lire(Ressource::SectionProgramme(), QStringLiteral("Date")).isEmpty());

    // A long text is written whole and read back whole on the next start.
    QString filtre;
    ASSERT_TRUE(Ressource::TexteCompile(1036, 1127, filtre));
    ASSERT_GT(filtre.size(), 127);
    EXPECT_EQ(lire(QStringLiteral("Texte"), QStringLiteral("1127")), filtre);

    // Next start: the stored language is now 1096, the debug table is built
    // and the lexicon's texts are shown again.
    Ressource::reset();
    Ressource::Charger_Lexique();
    EXPECT_EQ(settings().MYLangId, 1096);
    EXPECT_EQ(MyLoadResString(1156), QStringLiteral("Bibliotheque sauvee"));
    EXPECT_EQ(MyLoadResString(1430), QStringLiteral("Trop d'erreur détectées"));
    EXPECT_EQ(MyLoadResString(1127), filtre);
}

TEST_F(LexiqueTest, SameVersionIsNotStampedAgain)
{
    const QByteArray head = "[" + Ressource::SectionProgramme().toUtf8() + "]\r\nVersion=" +
                            Ressource::VersionProgramme().toUtf8() + "\r\nDate=01/01/2020 10:00:00\r\n";
    ASSERT_TRUE(testenv::writeAll(Ressource::FichierLexique(), head));
    settings().MYLangId = 1033;
    Ressource::Charger_Lexique();
    EXPECT_EQ(lire(Ressource::SectionProgramme(), QStringLiteral("Date")), QStringLiteral("01/01/2020 10:00:00"));
    EXPECT_EQ(lire(QStringLiteral("Texte"), QStringLiteral("1430")), QStringLiteral("Too many errors detected"));

    // Another version is stamped anew.
    ASSERT_TRUE(testenv::writeAll(Ressource::FichierLexique(),
                                  "[" + Ressource::SectionProgramme().toUtf8() + "]\r\nVersion=0.1\r\nDate=x\r\n"));
    Ressource::Charger_Lexique();
    EXPECT_EQ(lire(Ressource::SectionProgramme(), QStringLiteral("Version")), Ressource::VersionProgramme());
    EXPECT_NE(lire(Ressource::SectionProgramme(), QStringLiteral("Date")), QStringLiteral("x"));
}

} // namespace

TEST(VersionProgramme, MajorAndMinorFromTheBuildWhateverTheApplicationSays)
{
    const QString v = VersionProgramme();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+\\.[0-9]+$")).match(v).hasMatch()) << v.toStdString();
    const QString avant = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("9.9.9"));
    EXPECT_EQ(VersionProgramme(), v);
    EXPECT_EQ(Ressource::VersionProgramme(), v);
    QCoreApplication::setApplicationVersion(avant);
}
