#include <gtest/gtest.h>

#include "core/cp1252.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/refus_nombre.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "support/cibles_refusees.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>

TEST(Cp1252, HighRangeMapsAllThirtyTwoCodePoints)
{
    const char16_t expected[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    for (int b = 0x80; b <= 0x9F; ++b) {
        const QByteArray one(1, char(b));
        const QString s = Cp1252::decode(one);
        ASSERT_EQ(s.size(), 1);
        EXPECT_EQ(s[0].unicode(), expected[b - 0x80]) << "byte " << b;
        EXPECT_EQ(Cp1252::encode(s), one) << "byte " << b;
    }
}

TEST(Cp1252, EveryByteRoundTripsAndLatin1IsIdentity)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(Cp1252::encode(Cp1252::decode(all)), all);
    EXPECT_EQ(Cp1252::decode(QByteArray("\xD8" "20")), QString::fromUtf8("Ø20"));
    EXPECT_EQ(Cp1252::encode(QString::fromUtf8("é€")), QByteArray("\xE9\x80"));
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(Cp1252::encode(QString::fromUtf8("a\u03A9b")), QByteArray("a?b"));
    // A character outside the BMP is one "?", not two.
    EXPECT_EQ(Cp1252::encode(QString::fromUtf8("x\U0001F600y")), QByteArray("x?y"));
}

TEST(LineReader, AcceptsEveryLineEnd)
{
    struct Case {
        QByteArray in;
        QList<QByteArray> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}}, // LF then lone CR: two ends
        {"a\r\r\nb", {"a", "", "b"}},
        {"\n", {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textlines::splitLines(c.in), c.lines) << c.in.toStdString();
}

TEST(LineReader, CountsLines)
{
    textlines::LineReader r("x\ny\r\nz");
    QByteArray l;
    int n = 0;
    while (r.next(l))
        EXPECT_EQ(r.lineNumber(), ++n);
    EXPECT_EQ(n, 3);
}

TEST(LineReader, ViewsAndLineEndCounts)
{
    // Line ends at every offset around the eight-byte steps of the count,
    // over more words than one round of its column sums holds.
    QByteArray data;
    for (int i = 0; i < 1500; ++i)
        data += QByteArray(i % 11, 'a') + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    data += "\x8A\x0A\x0D\xFF tail";
    for (qsizetype debut = 0; debut < 9; ++debut) {
        const QByteArrayView v(data.constData() + debut, data.size() - debut);
        const textlines::LineEnds fins = textlines::countLineEnds(v);
        EXPECT_EQ(fins.lf, std::count(v.begin(), v.end(), '\n')) << debut;
        EXPECT_EQ(fins.cr, std::count(v.begin(), v.end(), '\r')) << debut;
    }

    // Lines longer than the blocks the reader compares at once, a line end
    // at every place in a block.
    QByteArray longues;
    QList<QByteArray> attendues;
    for (int i = 0; i < 200; ++i) {
        attendues.append(QByteArray(i % 41, char('b' + i % 7)));
        longues += attendues.back() + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    }
    attendues.append(QByteArray(40, 'z'));
    longues += attendues.back();
    textlines::LineReader parLignes(longues);
    QByteArrayView une;
    qsizetype k = 0;
    while (parLignes.next(une)) {
        ASSERT_LT(k, attendues.size());
        EXPECT_EQ(une, attendues[k]) << k;
        ++k;
    }
    EXPECT_EQ(k, attendues.size());

    // The view of each line is the line the copying reader gives.
    textlines::LineReader copies(data);
    textlines::LineReader vues(data);
    QByteArray copie;
    QByteArrayView vue;
    int n = 0;
    while (copies.next(copie)) {
        ASSERT_TRUE(vues.next(vue));
        EXPECT_EQ(vue, copie);
        EXPECT_EQ(vues.lineNumber(), ++n);
    }
    EXPECT_FALSE(vues.next(vue));
}

// A big file is read in pieces side by side: every byte comes back in its
// place, whatever the size's remainder over the pieces.
TEST(ReadFile, ABigFileComesBackWhole)
{
    const QString dir = testenv::freshDir("readfile");
    for (const qsizetype taille : {qsizetype(9) << 20, (qsizetype(9) << 20) + 3}) {
        QByteArray octets(taille, Qt::Uninitialized);
        for (qsizetype i = 0; i < taille; ++i)
            octets[i] = char((i * 131 + i / 4093) & 0xFF);
        const QString chemin = dir + QStringLiteral("/gros.bin");
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(octets), taille);
        f.close();
        QByteArray lu;
        QString erreur;
        ASSERT_TRUE(textlines::readFile(chemin, lu, &erreur)) << erreur.toStdString();
        EXPECT_TRUE(lu == octets) << taille;
    }
}

// A file read ahead is given to the read that asks for it as long as it has
// not changed since; a changed, replaced or missing file is read again (or
// refused) as any read does.
TEST(ReadFile, AFileReadAheadIsGivenOnlyWhileUnchanged)
{
    const QString dir = testenv::freshDir("readahead");
    const QString a = dir + QStringLiteral("/a.xml"), b = dir + QStringLiteral("/b.xml");
    ASSERT_TRUE(testenv::writeAll(a, "premier"));
    ASSERT_TRUE(testenv::writeAll(b, "autre"));
    QByteArray lu;
    textlines::readAhead(a);
    ASSERT_TRUE(textlines::readFile(b, lu));
    EXPECT_EQ(lu, "autre");
    ASSERT_TRUE(textlines::readFile(a, lu));
    EXPECT_EQ(lu, "premier");

    textlines::readAhead(a);
    ASSERT_TRUE(textlines::saveFileAtomically(a, "second, plus long"));
    ASSERT_TRUE(textlines::readFile(a, lu));
    EXPECT_EQ(lu, "second, plus long");

    textlines::readAhead(a);
    ASSERT_TRUE(QFile::remove(a));
    QString erreur;
    EXPECT_FALSE(textlines::readFile(a, lu, &erreur));
    EXPECT_FALSE(erreur.isEmpty());
    textlines::readAhead(dir + QStringLiteral("/absent.xml"));
    EXPECT_FALSE(textlines::readFile(dir + QStringLiteral("/absent.xml"), lu));
}

TEST(LineWriter, WritesCrLfAndKeepsOldFileOnFailure)
{
    const QString dir = testenv::freshDir("linewriter");
    textlines::LineWriter w;
    w.line("one");
    w.line("two");
    ASSERT_TRUE(w.save(dir + "/out.txt"));
    EXPECT_EQ(testenv::readAll(dir + "/out.txt"), QByteArray("one\r\ntwo\r\n"));
    // A target inside a missing folder cannot be written.
    EXPECT_FALSE(w.save(dir + "/missing/out.txt"));
}

// A number that is not finite, once spelled by the run-time ("1.#INF"), is
// never put in a file: the save is refused, the old file kept, and the
// refusal names the file, the line and its text, once.
TEST(LineWriter, ANumberThatIsNotFiniteIsNeverWritten)
{
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1033);
    const QString dir = testenv::freshDir("linewriter_nonfini");
    const QString cible = dir + "/out.txt";
    ASSERT_TRUE(testenv::writeAll(cible, "old\r\n"));
    textlines::takeRefusedNumber();
    const struct {
        const char* quoi;
        double valeur;
        const char* texte;
    } cas[] = {
        {"infinity", std::numeric_limits<double>::infinity(), "1.#INF"},
        {"minus infinity", -std::numeric_limits<double>::infinity(), "-1.#INF"},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), "-1.#IND"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        textlines::LineWriter w;
        w.line("name");
        w.line("D" + vb::Str(c.valeur).toLatin1());
        QString erreur;
        EXPECT_FALSE(w.save(cible, &erreur));
        EXPECT_EQ(testenv::readAll(cible), QByteArray("old\r\n"));
        const QString attendu = Ressource::MyLoadResString(21700).arg(cible, "2", "D" + vb::Str(c.valeur));
        EXPECT_TRUE(attendu.contains(c.texte)) << attendu.toStdString();
        EXPECT_EQ(erreur, attendu);
        EXPECT_EQ(textlines::takeRefusedNumber(), attendu);
        EXPECT_EQ(textlines::takeRefusedNumber(), QString());
    }
    // Finite numbers are written as ever.
    textlines::LineWriter w;
    w.line("D" + vb::Str(3.0e38f).toLatin1());
    EXPECT_TRUE(w.save(cible));
    EXPECT_EQ(testenv::readAll(cible), QByteArray("D 3E+38\r\n"));
}

// Every writer ends in the checked save routine, whatever it writes with:
// a spelling of a number that is not finite made during the command is
// refused there too, even cut between two writes of the body, with or
// without a batch; the old file stays and the refusal names file and line.
// A command that starts (takeRefusedNumber) forgets the spellings made
// before it: a name that reads "1.#INF" is then written as it is.
TEST(CheckedSave, ANumberThatIsNotFiniteIsRefusedWhateverTheWriter)
{
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1033);
    const QString dir = testenv::freshDir("checked_save_nonfini");
    const QString cible = dir + "/out.txt";
    for (const bool lot : {false, true}) {
        SCOPED_TRACE(lot ? "batch" : "alone");
        ASSERT_TRUE(testenv::writeAll(cible, "old\r\n"));
        textlines::takeRefusedNumber();
        const QByteArray valeur = vb::CStr(std::numeric_limits<double>::infinity()).toLatin1(); // "1.#INF"
        QString erreur;
        std::optional<textlines::SyncBatch> batch;
        if (lot)
            batch.emplace();
        const bool ecrit = textlines::writeFileAtomically(
            cible,
            [&valeur](QIODevice& d) {
                // The spelling cut between two writes.
                return d.write("name\r\nTP_BRAD=" + valeur.left(3)) > 0 && d.write(valeur.mid(3) + "\r\n") > 0;
            },
            &erreur);
        if (batch) {
            batch->finish();
        }
        EXPECT_FALSE(ecrit);
        EXPECT_EQ(testenv::readAll(cible), QByteArray("old\r\n"));
        const QString attendu = Ressource::MyLoadResString(21700).arg(cible, "2", "TP_BRAD=1.#INF");
        EXPECT_EQ(erreur, attendu);
        EXPECT_EQ(textlines::takeRefusedNumber(), attendu);
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"out.txt"});
    }
    // The next command meets no such value: a name spelled so is the user's.
    textlines::takeRefusedNumber();
    textlines::LineWriter w;
    w.line("Ident=1.#INF");
    EXPECT_TRUE(w.save(cible));
    EXPECT_EQ(testenv::readAll(cible), QByteArray("Ident=1.#INF\r\n"));
}

// The refused line is named by its number whatever sizes the body writes
// in (lines cut anywhere, blocks of a byte to several thousand, one write of
// it all), with or without a batch; the lines before were written while
// nothing was yet to be looked for (the spelling is made late in the body),
// and the lines written after a first look are counted too.
TEST(CheckedSave, TheRefusedLineIsNamedByItsNumberWhateverTheWrites)
{
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1033);
    const QString dir = testenv::freshDir("checked_save_lines");
    const QString cible = dir + "/out.txt";
    QByteArray avant;
    for (int k = 0; k < 700; ++k)
        avant += "L" + QByteArray(k % 37, 'x') + (k % 3 ? "\r\n" : "\n");
    for (const bool lot : {false, true}) {
        for (const qsizetype taille : {qsizetype(1), qsizetype(3), qsizetype(15), qsizetype(16), qsizetype(17),
                                       qsizetype(64), qsizetype(5000), avant.size()}) {
            SCOPED_TRACE(std::to_string(taille) + (lot ? " batch" : " alone"));
            textlines::takeRefusedNumber();
            std::optional<textlines::SyncBatch> batch;
            if (lot)
                batch.emplace();
            QString erreur;
            const bool ecrit = textlines::writeFileAtomically(
                cible,
                [&](QIODevice& d) {
                    const qsizetype moitie = avant.size() / 2;
                    for (qsizetype i = 0; i < moitie; i += taille)
                        if (d.write(avant.mid(i, std::min(taille, moitie - i))) < 0)
                            return false;
                    const QByteArray valeur = vb::CStr(std::numeric_limits<double>::infinity()).toLatin1();
                    for (qsizetype i = moitie; i < avant.size(); i += taille)
                        if (d.write(avant.mid(i, taille)) < 0)
                            return false;
                    return d.write("V=" + valeur + "\r\n") > 0;
                },
                &erreur);
            if (batch) {
                batch->finish();
            }
            EXPECT_FALSE(ecrit);
            EXPECT_EQ(erreur, Ressource::MyLoadResString(21700).arg(cible, "701", "V=1.#INF"));
        }
        // Bytes saved whole: written as they are until such a number is
        // spelled, then refused, with or without a batch.
        SCOPED_TRACE(lot ? "whole, batch" : "whole, alone");
        textlines::takeRefusedNumber();
        const QByteArray octets = avant + "V=1.#INF\r\n";
        for (const bool epele : {false, true}) {
            if (epele)
                vb::CStr(std::numeric_limits<double>::infinity());
            std::optional<textlines::SyncBatch> batch;
            if (lot)
                batch.emplace();
            QString erreur;
            const bool ecrit = textlines::saveFileAtomically(cible, octets, &erreur);
            if (batch) {
                EXPECT_TRUE(batch->finish());
            }
            EXPECT_EQ(ecrit, !epele);
            EXPECT_EQ(erreur, epele ? Ressource::MyLoadResString(21700).arg(cible, "701", "V=1.#INF") : QString());
            EXPECT_EQ(testenv::readAll(cible), octets);
        }
    }
    textlines::takeRefusedNumber();
}

// Under a batch the checked save still replaces a file only with a whole
// new one, gives it the mode an ordinary save gives, leaves no temporary
// file behind a failure, and the batch's one sync answers for them all.
// A save the system refuses names the file and the reason, in the
// interface language for the usual causes, alone or under a batch; the old
// file stays. A path through a file fails for every user; a folder without
// the write permission only for those the system holds to it.
TEST(CheckedSave, AFailedSaveNamesTheFileAndTheSystemsReason)
{
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    const QString dir = testenv::freshDir("checked_save_failure");
    const QList<testenv::CibleRefusee> cas = testenv::ciblesRefusees(dir, "ancien.txt", "ancien");
    ASSERT_GE(cas.size(), 2);
    for (const bool lot : {false, true}) {
        for (const testenv::CibleRefusee& c : cas) {
            SCOPED_TRACE(c.chemin.toStdString() + (lot ? " batch" : " alone"));
            textlines::takeRefusedNumber();
            std::optional<textlines::SyncBatch> batch;
            if (lot)
                batch.emplace();
            QString erreur;
            EXPECT_FALSE(textlines::saveFileAtomically(c.chemin, "nouveau", &erreur));
            EXPECT_FALSE(erreur.isEmpty());
            EXPECT_EQ(textlines::takeWriteFailure(),
                      Ressource::MyLoadResString(22010).arg(c.chemin, Ressource::MyLoadResString(c.raison)));
            EXPECT_TRUE(textlines::takeWriteFailure().isEmpty());
        }
    }
    EXPECT_EQ(testenv::readAll(dir + "/lecture/ancien.txt"), "ancien");
    testenv::restaurerEcriture(dir);
    // A body that gives up has said why itself: no failure of the system.
    EXPECT_FALSE(textlines::writeFileAtomically(dir + "/abandon.txt", [](QIODevice&) { return false; }));
    EXPECT_TRUE(textlines::takeWriteFailure().isEmpty());
    // A reason the program has no words for is shown as the system gave it.
    EXPECT_EQ(textlines::raisonEnClair(QStringLiteral("Quelque chose")), QStringLiteral("Quelque chose"));
    EXPECT_EQ(textlines::raisonEnClair(QString::fromLocal8Bit(std::strerror(ENOSPC))),
              Ressource::MyLoadResString(22011));
}

TEST(SyncBatch, SavesLikeTheCheckedSaveAndSyncsOnce)
{
    const QString dir = testenv::freshDir("syncbatch");
    const auto mode = [](const QString& p) { return QFileInfo(p).permissions(); };
    const auto fichiers = [&dir] { return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name); };
    ASSERT_TRUE(textlines::saveFileAtomically(dir + "/seul.txt", "seul"));
    ASSERT_TRUE(testenv::writeAll(dir + "/ancien.txt", "ancien"));
    ASSERT_TRUE(QFile::setPermissions(dir + "/ancien.txt", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const auto modeAncien = mode(dir + "/ancien.txt");
    EXPECT_EQ(textlines::SyncBatch::current(), nullptr);
    {
        textlines::SyncBatch lot;
        EXPECT_EQ(textlines::SyncBatch::current(), &lot);
        ASSERT_TRUE(textlines::saveFileAtomically(dir + "/nouveau.txt", "nouveau"));
        ASSERT_TRUE(textlines::saveFileAtomically(dir + "/ancien.txt", "remplace"));
        // In place at once (a later file of the export may read it back).
        EXPECT_EQ(testenv::readAll(dir + "/nouveau.txt"), "nouveau");
        EXPECT_EQ(testenv::readAll(dir + "/ancien.txt"), "remplace");
        EXPECT_EQ(mode(dir + "/nouveau.txt"), mode(dir + "/seul.txt"));
        EXPECT_EQ(mode(dir + "/ancien.txt"), modeAncien);

        // A body that gives up, a body that throws, a folder in the way and a
        // missing folder: the old file stays, nothing else is left.
        QString erreur;
        EXPECT_FALSE(textlines::writeFileAtomically(
            dir + "/ancien.txt", [](QIODevice& d) { return d.write("cou") < 0; }, &erreur));
        EXPECT_FALSE(erreur.isEmpty());
        EXPECT_THROW(textlines::writeFileAtomically(dir + "/ancien.txt",
                                                    [](QIODevice& d) -> bool {
                                                        d.write("coupe");
                                                        throw std::runtime_error("arrêt");
                                                    }),
                     std::runtime_error);
        ASSERT_TRUE(QDir(dir).mkdir("dossier"));
        EXPECT_FALSE(textlines::saveFileAtomically(dir + "/dossier", "x"));
        EXPECT_FALSE(textlines::saveFileAtomically(dir + "/absent/x.txt", "x"));
        EXPECT_EQ(testenv::readAll(dir + "/ancien.txt"), "remplace");
        EXPECT_EQ(fichiers(), (QStringList{"ancien.txt", "nouveau.txt", "seul.txt"}));

        // A batch inside a batch syncs its own files; the outer one goes on.
        {
            textlines::SyncBatch interieur;
            ASSERT_TRUE(textlines::saveFileAtomically(dir + "/interieur.txt", "i"));
            EXPECT_TRUE(interieur.finish());
            EXPECT_EQ(textlines::SyncBatch::current(), &lot);
        }
        EXPECT_TRUE(lot.finish());
        EXPECT_TRUE(lot.finish());
        EXPECT_EQ(textlines::SyncBatch::current(), nullptr);
    }
    EXPECT_EQ(textlines::SyncBatch::current(), nullptr);
}

TEST(Places, ProgramFolderFollowsEnvironmentAndCopiesCnf)
{
    const QString home = places::programFolder();
    EXPECT_EQ(home, QDir(QString::fromLocal8Bit(qgetenv("TALLEMO_HOME"))).absolutePath());
    EXPECT_TRUE(QFileInfo(home + "/cnf").isDir());
    EXPECT_EQ(places::cnfPath("pluglist.txt"), home + "/cnf/pluglist.txt");
    EXPECT_TRUE(places::registryFile().endsWith("registry.ini"));
}

TEST(Places, CaseInsensitiveLookup)
{
    const QString dir = testenv::freshDir("ci");
    QDir().mkpath(dir + "/Holders/Sub");
    testenv::writeAll(dir + "/Holders/Sub/HSK63.STL", "x");
    EXPECT_EQ(places::findCaseInsensitive(dir, "holders\\sub\\hsk63.stl"), dir + "/Holders/Sub/HSK63.STL");
    EXPECT_EQ(places::findCaseInsensitive(dir + "/HOLDERS/sub/Hsk63.stl"), dir + "/Holders/Sub/HSK63.STL");
    EXPECT_TRUE(places::findCaseInsensitive(dir, "holders/none.stl").isEmpty());
    EXPECT_TRUE(places::findCaseInsensitive(QString()).isEmpty());
}
