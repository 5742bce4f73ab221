/*
 * Checks reading and writing of INI files through three layers: inifile, basRegistry and Commun.
 * Tests place raw bytes on disk, call a reader or writer, and compare either the value returned or
 * the exact bytes left behind. The layers share what inifile remembers of a file, so
 * inifile::reset is called where a test must prove that a value really comes from disk. Write and
 * delete calls through Commun and basRegistry report success as a number other than 0.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "core/basregistry.h"
#include "core/commun.h"
#include "core/inifile.h"
#include "support/test_env.h"

namespace {

// Each test works on its own config.ini, which does not exist until the test writes it; some tests
// rely on that absence.
class IniTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString name = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        dir = testenv::freshDir(QStringLiteral("ini-") + name);
        file = dir + QStringLiteral("/config.ini");
        // Drops what earlier tests left in memory, so the first read of a test goes to its own
        // file.
        inifile::reset();
    }
    // The assertion leaves this helper alone: after a failed write the failure is recorded, but
    // the calling test goes on.
    void write(const QByteArray& bytes) { ASSERT_TRUE(testenv::writeAll(file, bytes)); }
    QByteArray bytes() const { return testenv::readAll(file); }

    QString dir;
    QString file;
};

TEST_F(IniTest, ReadsIgnoreCaseTrimBlanksAndQuotes)
{
    // Line ends are mixed on purpose: CR LF, a lone LF after "[ Other ]" and a lone CR after
    // "name=other section" must each end a line.
    write("; comment=not a key\r\n"
          "[General]\r\n"
          "  Name =  outil 1  \r\n"
          "Quoted=\"  with blanks  \"\r\n"
          "Single='x'\r\n"
          "Half=\"open\r\n"
          "Empty=\r\n"
          "NoEquals\r\n"
          "Name=second occurrence\r\n"
          "[ Other ]\n"
          "name=other section\r"
          "[general]\r\n"
          "Late=in a second section of the same name\r\n");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    // The first match wins, for keys and for sections: "Name" gives "outil 1", and "Late" gives
    // the default because it stands in a second [general]. Quotes go only as a pair, so "\"open"
    // keeps its one quote. A key with no value, even without "=", counts as present and gives an
    // empty text, not the default.
    const Case cases[] = {
        {"general", "NAME", "outil 1"},
        {"GENERAL", "quoted", "  with blanks  "},
        {"General", "Single", "x"},
        {"General", "Half", "\"open"},
        {"General", "Empty", ""},
        {"General", "NoEquals", ""},
        {"other", "Name", "other section"},
        {"General", "Late", "<dflt>"},
        {"General", "Missing", "<dflt>"},
        {"Missing", "Name", "<dflt>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inifile::readString(file, c.section, c.key, "<dflt>", 1024), QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    EXPECT_EQ(basRegistry::ReadIniString("S", "K", dir + "/missing.ini", "  dflt"), QStringLiteral("dflt"))
        << "leading blanks of the result are removed";
    EXPECT_EQ(Commun::Lire_INI("General", "Quoted", file), QStringLiteral("  with blanks  "));
    // The two readers differ on a quoted value: Lire_INI keeps the blanks at both ends, while
    // ReadIniStringLong drops the leading ones and keeps the trailing ones.
    EXPECT_EQ(basRegistry::ReadIniStringLong("General", "Quoted", file), QStringLiteral("with blanks  "));
    EXPECT_EQ(Commun::Lire_INI("General", "Missing", file), QString());
    // Reading with a default must not create the file.
    EXPECT_FALSE(QFile::exists(dir + "/missing.ini"));
}

TEST_F(IniTest, BlanksAroundNamesGivenByTheCallerDoNotCount)
{
    write("[Global]\r\nName=outil\r\n");
    EXPECT_EQ(Commun::Lire_INI(" Global ", " Name ", file), QStringLiteral("outil"));
    EXPECT_EQ(basRegistry::ReadIniString("Global\t", "Name ", file, "<dflt>"), QStringLiteral("outil"));

    // A write under a blank-padded section name replaces the value where
    // the readers find it, rather than in a second section of that name.
    ASSERT_EQ(Commun::Ecrire_INI(" Global ", " Name ", "fraise", file), 1);
    ASSERT_EQ(Commun::Ecrire_INI(" Global", "Added ", "oui", file), 1);
    EXPECT_EQ(Commun::Lire_INI("Global", "Name", file), QStringLiteral("fraise"));
    EXPECT_EQ(Commun::Lire_INI("Global", "Added", file), QStringLiteral("oui"));
    EXPECT_EQ(bytes(), QByteArray("[Global]\r\nName=fraise\r\nAdded=oui\r\n"));

    // Deletion trims names as reading and writing do; otherwise the padded names would match
    // nothing and the section would remain.
    EXPECT_TRUE(inifile::deleteKey(file, "Global ", " Added"));
    EXPECT_NE(Commun::Effacer_Section_INI(" Global ", file), 0);
    EXPECT_TRUE(inifile::sectionNames(file).isEmpty());
}

TEST_F(IniTest, BufferWidths)
{
    QString v200, v300;
    // The first 200 letters go to v200 and the other 100 to v300, which becomes the full 300 when
    // the two are joined below. The cycling alphabet makes a cut at the wrong place visible.
    for (int i = 0; i < 300; ++i)
        (i < 200 ? v200 : v300) += QChar('a' + i % 26);
    v300 = v200 + v300;
    ASSERT_EQ(Commun::Ecrire_INI("W", "k200", v200, file), 1);
    ASSERT_EQ(Commun::Ecrire_INI("W", "k300", v300, file), 1);
    ASSERT_EQ(Commun::Ecrire_INI("W", "k1100", QString(1100, 'z'), file), 1);

    // The longest results are 127 characters for ReadIniString, 254 for Lire_INI and 1023 for
    // ReadIniStringLong. Longer values are cut without an error, though the file holds them whole:
    // k200 comes back complete from the two wider readers.
    EXPECT_EQ(basRegistry::ReadIniString("W", "k200", file), v200.left(127));
    EXPECT_EQ(basRegistry::ReadIniStringLong("W", "k200", file), v200);
    EXPECT_EQ(Commun::Lire_INI("W", "k200", file), v200);
    EXPECT_EQ(Commun::Lire_INI("W", "k300", file), v300.left(254));
    EXPECT_EQ(basRegistry::ReadIniStringLong("W", "k300", file), v300);
    EXPECT_EQ(basRegistry::ReadIniStringLong("W", "k1100", file), QString(1023, 'z'));
    EXPECT_EQ(basRegistry::ReadIniString("W", "missing", file, QString(200, 'd')), QString(127, 'd'))
        << "the default passes through the same buffer";
}

TEST_F(IniTest, WritesInPlaceAndCreateWhatIsMissing)
{
    // A new file, section and key.
    ASSERT_EQ(Commun::Ecrire_INI("Global", "Version", "2.00", file), 1);
    EXPECT_EQ(bytes(), QByteArray("[Global]\r\nVersion=2.00\r\n"));

    // This file uses bare LF, blanks around "=" and no [Texte], so the writes below show what a
    // rewrite normalises and what it keeps.
    write("; header\n"
          "[Global]\n"
          "  version = 1.0\n"
          "Date=01/01/2020\n"
          "\n"
          "[CONNECTORS]\n"
          "HSK63=HSK63A,FORM\n");
    ASSERT_EQ(Commun::Ecrire_INI("GLOBAL", "Version", "2.00", file), 1);
    ASSERT_EQ(Commun::Ecrire_INI("Global", "Added", "yes", file), 1);
    ASSERT_EQ(Commun::Ecrire_INI("connectors", "SK40", "SK40,FORM", file), 1);
    ASSERT_EQ(Commun::Ecrire_INI("Texte", "1430", "Trop d'erreur détectées €", file), 1);
    // Each line now ends in CR LF, and the replaced line loses its indent and blanks but keeps the
    // key's spelling, "version". "Added" goes after the last key of its section, before the blank
    // line, and a new section is set off by a blank line. Text is stored in Windows-1252, where é
    // is E9 and € is 80. The literal is split after \xe9 because the following "e" would be taken
    // as another hex digit.
    EXPECT_EQ(bytes(), QByteArray("; header\r\n"
                                  "[Global]\r\n"
                                  "version=2.00\r\n"
                                  "Date=01/01/2020\r\n"
                                  "Added=yes\r\n"
                                  "\r\n"
                                  "[CONNECTORS]\r\n"
                                  "HSK63=HSK63A,FORM\r\n"
                                  "SK40=SK40,FORM\r\n"
                                  "\r\n"
                                  "[Texte]\r\n"
                                  "1430=Trop d'erreur d\xe9tect\xe9""es \x80\r\n"));
    EXPECT_EQ(Commun::Lire_INI("texte", "1430", file), QStringLiteral("Trop d'erreur détectées €"));
    // Lines moved by the insertions are still found, before and after a re-read.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(Commun::Lire_INI("CONNECTORS", "hsk63", file), QStringLiteral("HSK63A,FORM"));
        EXPECT_EQ(Commun::Lire_INI("CONNECTORS", "SK40", file), QStringLiteral("SK40,FORM"));
        EXPECT_EQ(Commun::Lire_INI("Global", "Date", file), QStringLiteral("01/01/2020"));
        EXPECT_EQ(inifile::keyNames(file, "Global"), QStringList({"version", "Date", "Added"}));
        // The first pass reads what the writes left in memory; after this reset the second pass
        // must find the same in the file.
        inifile::reset();
    }

    // A line break in a value would make a new key or section: it is written as a blank.
    ASSERT_EQ(Commun::Ecrire_INI("Global", "Evil", "a\r\n[Injected]\r\nk=v", file), 1);
    // CR and LF each become one blank, hence two blanks on either side of "[Injected]".
    EXPECT_EQ(Commun::Lire_INI("Global", "Evil", file), QStringLiteral("a  [Injected]  k=v"));
    EXPECT_FALSE(inifile::sectionNames(file).contains("Injected"));

    // A folder that does not exist cannot hold the file.
    EXPECT_EQ(Commun::Ecrire_INI("S", "K", "V", dir + "/no/such/dir.ini"), 0);
}

TEST_F(IniTest, WriteIniStringStripsBracketsInTheCallersVariable)
{
    // The value is passed by reference and changed: after the call the caller holds the text
    // without brackets, the same text that was stored.
    QString value = QStringLiteral("[Ebauche] D10 [x]");
    EXPECT_NE(basRegistry::WriteIniString("Texte", "7011", value, file), 0);
    EXPECT_EQ(value, QStringLiteral("Ebauche D10 x"));
    EXPECT_EQ(basRegistry::ReadIniString("Texte", "7011", file), QStringLiteral("Ebauche D10 x"));
}

TEST_F(IniTest, ZeroAndDeleteSection)
{
    write("[A]\r\nk=5\r\nj=6\r\n\r\n[B]\r\nk=7\r\n; note\r\n[C]\r\nk=8\r\n");
    EXPECT_NE(Commun::Mettre_Zero_INI("A", "k", file), 0);
    EXPECT_EQ(Commun::Lire_INI("A", "k", file), QStringLiteral("0"));
    EXPECT_EQ(Commun::Lire_INI_Entier("A", "k", file, 99), 0) << "the key stays, with 0";

    // The section name ignores case, and the comment "; note" goes with [B] because it stands
    // before the next header. The blank line above [B] belongs to [A] and stays.
    EXPECT_NE(Commun::Effacer_Section_INI("b", file), 0);
    EXPECT_EQ(Commun::Lire_INI("B", "k", file), QString());
    EXPECT_EQ(inifile::sectionNames(file), QStringList({"A", "C"}));
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nk=0\r\nj=6\r\n\r\n[C]\r\nk=8\r\n"));
    // Deleting a section that is not there counts as success, even when the file is missing, and
    // does not create the file.
    EXPECT_NE(Commun::Effacer_Section_INI("Missing", file), 0);
    EXPECT_NE(Commun::Effacer_Section_INI("A", dir + "/none.ini"), 0);
    EXPECT_FALSE(QFile::exists(dir + "/none.ini"));
}

TEST_F(IniTest, IntegersAsTheProfileFunctionsReadThem)
{
    write("[N]\nplain=42\nneg= -7 \nhex=0x1F\ntrail=12abc\nword=abc\nempty=\nplus=+3\n");
    struct Case {
        const char* key;
        int expected;
    };
    // Digits are read up to the first other character, so "12abc" gives 12 and "word" gives 0.
    // "0x1F" is read as hexadecimal, 31. The default -1 stands for a missing key and also for an
    // empty value.
    const Case cases[] = {{"plain", 42}, {"neg", -7}, {"hex", 31}, {"trail", 12}, {"word", 0},
                          {"empty", -1}, {"plus", 3}, {"missing", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(basRegistry::ReadIniInt("N", c.key, file, -1), c.expected) << c.key;
        EXPECT_EQ(Commun::Lire_INI_Entier("n", c.key, file, -1), c.expected) << c.key;
    }
}

TEST_F(IniTest, FileNameCaseAndChangesOnDisk)
{
    write("[S]\nk=first\n");
    EXPECT_EQ(Commun::Lire_INI("S", "k", dir + "/CONFIG.INI"), QStringLiteral("first"))
        << "an existing file whose name differs in case is used";
    ASSERT_EQ(Commun::Ecrire_INI("S", "k2", "v", dir + "/Config.Ini"), 1);
    // The write went to the existing config.ini instead of making a second file. This check needs
    // a file system that tells upper from lower case.
    EXPECT_FALSE(QFile::exists(dir + "/Config.Ini"));
    EXPECT_EQ(Commun::Lire_INI("S", "k2", file), QStringLiteral("v"));

    // Another program rewrites the file: the next read sees it.
    write("[S]\nk=second, longer\n");
    // The rewrite bypassed inifile, so a remembered copy of the old text must not answer here.
    EXPECT_EQ(Commun::Lire_INI("S", "k", file), QStringLiteral("second, longer"));
    QFile::remove(file);
    EXPECT_EQ(Commun::Lire_INI("S", "k", file), QString());
}

TEST_F(IniTest, ByteOrderMarkDoesNotHideTheFirstSection)
{
    write("\xEF\xBB\xBF[Global]\r\nVersion=1\r\n");
    EXPECT_EQ(Commun::Lire_INI("Global", "Version", file), QStringLiteral("1"));
    ASSERT_EQ(Commun::Ecrire_INI("Global", "Version", "2", file), 1);
    // The three mark bytes are skipped when the header is matched but written back in front of it.
    EXPECT_EQ(bytes(), QByteArray("\xEF\xBB\xBF[Global]\r\nVersion=2\r\n"));
}

TEST_F(IniTest, BatchWritesEachFileOnce)
{
    write("[Texte]\r\n");
    {
        // While the batch lives, writes stay in memory: the file keeps its old bytes, yet reads
        // already see the new values. commit() writes the file and reports whether that worked.
        inifile::Batch batch;
        for (int i = 1; i <= 2000; ++i)
            Commun::Ecrire_INI("Texte", QString::number(i), QStringLiteral("texte %1").arg(i), file);
        EXPECT_EQ(bytes(), QByteArray("[Texte]\r\n")) << "nothing written before the batch ends";
        EXPECT_EQ(Commun::Lire_INI("Texte", "1999", file), QStringLiteral("texte 1999"));
        EXPECT_TRUE(batch.commit());
    }
    // Without this reset the reads below could be answered from memory and would not prove that
    // commit() reached the disk.
    inifile::reset();
    EXPECT_EQ(Commun::Lire_INI("Texte", "2000", file), QStringLiteral("texte 2000"));
    EXPECT_EQ(inifile::keyNames(file, "texte").size(), 2000);
    EXPECT_EQ(inifile::keyNames(file, "texte").first(), QStringLiteral("1"));
}

} // namespace
