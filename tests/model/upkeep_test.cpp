#include <gtest/gtest.h>

#include "model/aa_module_conversion_upkeep.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>

using namespace AA_Module_Conversion;

namespace {

QString dirFor(const char* name)
{
    return testenv::freshDir(QString::fromLatin1(name));
}

} // namespace

// --- Line-end repair ---------------------------------------------------------

TEST(ConvertirLfCrlf, LfOnlyFileGetsCrLfAndBackupOfTheOriginal)
{
    const QString path = dirFor("lfcrlf1") + "/tools.txt";
    const QByteArray original("PLUG : 1, \"HSK63\"\nsecond line\n\nlast");
    ASSERT_TRUE(testenv::writeAll(path, original));

    EXPECT_EQ(Convertir_LF_CRLF(path), 1);
    EXPECT_EQ(testenv::readAll(path), QByteArray("PLUG : 1, \"HSK63\"\r\nsecond line\r\n\r\nlast"));
    EXPECT_EQ(testenv::readAll(path + ".bak"), original);
    EXPECT_FALSE(QFile::exists(path + "~!"));

    // A second call sees CR LF and changes nothing, the backup included.
    EXPECT_EQ(Convertir_LF_CRLF(path), 4);
    EXPECT_EQ(testenv::readAll(path), QByteArray("PLUG : 1, \"HSK63\"\r\nsecond line\r\n\r\nlast"));
    EXPECT_EQ(testenv::readAll(path + ".bak"), original);
}

TEST(ConvertirLfCrlf, FirstLineEndDecides)
{
    struct Case {
        const char* name;
        QByteArray in;
        int code;
        QByteArray out; // empty: unchanged
    };
    const Case cases[] = {
        // Already CR LF at the first line end: later LF-only lines stay as they are.
        {"crlf-then-lf", QByteArray("a\r\nb\nc\n"), 4, {}},
        // No line break at all among the first bytes: rewritten (nothing to change).
        {"no-break", QByteArray("just one line"), 1, QByteArray("just one line")},
        // An LF at the very start without CR counts as repaired.
        {"leading-lf", QByteArray("\nabc\ndef"), 4, {}},
        // LF first, CR LF later: the CR LF lines keep a single CR.
        {"lf-then-crlf", QByteArray("a\nb\r\nc\n"), 1, QByteArray("a\r\nb\r\nc\r\n")},
        // Lone CR first: every LF gets its CR.
        {"cr-first", QByteArray("a\rb\nc"), 1, QByteArray("a\rb\r\nc")},
    };
    for (const Case& c : cases) {
        const QString path = dirFor(c.name) + "/f.txt";
        ASSERT_TRUE(testenv::writeAll(path, c.in));
        EXPECT_EQ(Convertir_LF_CRLF(path), c.code) << c.name;
        EXPECT_EQ(testenv::readAll(path), c.out.isEmpty() ? c.in : c.out) << c.name;
        EXPECT_EQ(QFile::exists(path + ".bak"), c.code == 1) << c.name;
    }
}

TEST(ConvertirLfCrlf, BinaryFileIsLeftAlone)
{
    const QString path = dirFor("lfcrlf-bin") + "/model.stl";
    QByteArray binary("solid\n");
    binary.append('\0');
    binary.append("\x01\x02\n\xff", 4);
    ASSERT_TRUE(testenv::writeAll(path, binary));
    EXPECT_EQ(Convertir_LF_CRLF(path), 4);
    EXPECT_EQ(testenv::readAll(path), binary);
    EXPECT_FALSE(QFile::exists(path + ".bak"));
}

TEST(ConvertirLfCrlf, OlderBackupIsReplacedAndBadPathsCreateNothing)
{
    const QString dir = dirFor("lfcrlf-bak");
    const QString path = dir + "/f.txt";
    ASSERT_TRUE(testenv::writeAll(path + ".bak", "old backup"));
    ASSERT_TRUE(testenv::writeAll(path, "x\ny\n"));
    EXPECT_EQ(Convertir_LF_CRLF(path), 1);
    EXPECT_EQ(testenv::readAll(path + ".bak"), QByteArray("x\ny\n"));

    EXPECT_EQ(Convertir_LF_CRLF(QString()), 2);
    EXPECT_EQ(Convertir_LF_CRLF(dir + "/missing.txt"), 0);
    EXPECT_EQ(Convertir_LF_CRLF(dir + "/no/such/folder/f.txt"), 0);
    EXPECT_FALSE(QFile::exists(dir + "/missing.txt"));
    EXPECT_FALSE(QFile::exists(dir + "/missing.txt.bak"));
}

// --- Comma conversion --------------------------------------------------------

TEST(ConvertirVirgules, CommasOutsideQuotesBecomeSemicolons)
{
    const QString path = dirFor("virgules") + "/t.csv";
    const QByteArray in("a,b,c\n"
                        "keep;this,line\n"
                        "no comma here\n"
                        "x,\"1,5\",y,z\n"
                        "p,\"open,quote\n");
    ASSERT_TRUE(testenv::writeAll(path, in));
    EXPECT_EQ(Convertir_Virgules_Fichier(path), 1);
    EXPECT_EQ(testenv::readAll(path), QByteArray("a;b;c\r\n"
                                                 "keep;this,line\r\n"
                                                 "no comma here\r\n"
                                                 "x;1,5;y;z\r\n"
                                                 "p;open,quote\r\n"));
    EXPECT_EQ(testenv::readAll(path + ".bak"), in);
}

TEST(ConvertirVirgules, FileWithoutChangeIsNotRewritten)
{
    const QString dir = dirFor("virgules2");
    const QString path = dir + "/t.csv";
    ASSERT_TRUE(testenv::writeAll(path, "a;b\nc\n"));
    EXPECT_EQ(Convertir_Virgules_Fichier(path), 1);
    EXPECT_EQ(testenv::readAll(path), QByteArray("a;b\nc\n"));
    EXPECT_FALSE(QFile::exists(path + ".bak"));
    EXPECT_FALSE(QFile::exists(path + "~!"));
    EXPECT_EQ(Convertir_Virgules_Fichier(QString()), 2);
    EXPECT_EQ(Convertir_Virgules_Fichier(dir + "/missing.csv"), 0);
}

// --- Line cleaning -----------------------------------------------------------

TEST(NettoieLigne, StepsInOrder)
{
    struct Case {
        QString in;
        int flag;
        QString out;
    };
    const Case cases[] = {
        {"  a  b  \r\n", 0, "a  b"},
        {"a\tb\t\tc", 1, "a b c"},
        {"\t\tPLUG : 1\t", 0, "PLUG : 1"},
        {"a    b", 1, "a b"},
        // A line break before the blanks keeps them at the front, which stops
        // the squeeze.
        {"\n  word", 1, "  word"},
        {"\n  word  x", 1, "  word  x"},
        {"", 1, ""},
    };
    for (const Case& c : cases) {
        QString line = c.in;
        EXPECT_EQ(Nettoie_Ligne(line, c.flag), c.out) << c.in.toStdString();
        EXPECT_EQ(line, c.out);
    }
}

TEST(NettoieLigne, Utf8VariantMendsAccentedLetters)
{
    QString line = QString::fromUtf8("\tCarbure \u00C3\u00A9bauche \u00C3\u02DC10 \u00C3\u00A0 \u00C3\u00B6l  ");
    EXPECT_EQ(Nettoie_Ligne_UTF8(line, 0), QString::fromUtf8("Carbure ébauche Ø10 à öl"));

    QString raw = QString::fromLatin1("R&amp;D \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(Decode_UTF8_Amp(raw), QString::fromUtf8("R&D été"));
    EXPECT_EQ(raw, QString::fromUtf8("R&amp;D été"));
}

// --- Name cleaning -----------------------------------------------------------

TEST(NettoieNom, ReplacementTable)
{
    struct Case {
        QString in;
        QString out;
    };
    const Case cases[] = {
        {"D10/R2", "D10_R2"},
        {"a\\b", "a_b"},
        {"2*45", QString::fromUtf8("2×45")},
        {"ER32:A", "ER32 A"},
        {"M8x1.25 #2", QString::fromUtf8("M8x1.25 n°2")},
        {QString::fromUtf8("Ã˜12"), QString::fromUtf8("Ø12")},
        {QString::fromUtf8("Ã¤"), QString::fromUtf8("ä")},
        {QString::fromUtf8("ï»¿Fraise"), "Fraise"},
        {QString::fromUtf8("¿Fraise¿"), "Fraise"},
        {"&quot;A&quot;", "\"A\""},
        {"A&amp;lt;B", "A<B"},
        {"x&gt;y", "x>y"},
        {"&OElig;il &oelig;uvre 5&euro;", QString::fromUtf8("Œil œuvre 5€")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Nettoie_Nom(c.in), c.out) << c.in.toStdString();

    const QString cleaned = Nettoie_Nom("a/b\\c*d:e");
    for (const char* bad : {"/", "\\", "*", ":"})
        EXPECT_FALSE(cleaned.contains(QLatin1String(bad)));
}

TEST(NettoieNom, VariantsWithoutChevronsAndApostrophes)
{
    EXPECT_EQ(Nettoie_Nom_Sans_Chevrons("<a/b>*#1:x"), QString::fromUtf8("-a_b-×n°1 x"));
    EXPECT_EQ(Remplace_Apostrophe("l'outil\td'angle"), "l#outil d#angle");
}
