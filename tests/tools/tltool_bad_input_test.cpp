// Bad input given to the readers as the driver runs them. No file ends the
// process: a value that does not fit its field is a failed read, told as
// such. And a reader's work grows in proportion to its input: the
// instructions run inside the reader's entry point (valgrind's callgrind,
// collecting only while that function runs) are counted for n and for 10 n
// records; a linear reader does about ten times the work, a quadratic one
// about a hundred times.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <functional>
#include <iostream>

#include "support/test_env.h"
#include "support/tltool_run.h"

namespace {

struct Cas {
    const char* nom;
    QString format;    // the reader of `tltool read`
    QString extension; // of the file written
    // The file for n records (the fixed bad files ignore n).
    std::function<QByteArray(int)> fichier;
    // The reader's entry point as callgrind names it; empty: no work bound.
    QString pointEntree;
    int n = 0;
};

QByteArray pmlth(int n)
{
    QByteArray b = "PMLTH\r\n# holder\r\n# segments\r\n";
    for (int i = 0; i < n; ++i)
        b += QByteArray::number(5 + i % 3) + ' ' + QByteArray::number(40 + 2 * (i % 2)) + " 40\r\n";
    return b;
}

QByteArray geo(int n)
{
    QByteArray b = "\"Zoom\"\r\n0,0,100,100\r\n\"LAYERS\"\r\n\"Layer\"\r\n1,\"CUT\"\r\n\"GEO\"\r\n\"D1\"\r\n0\r\n";
    for (int i = 0; i < n; ++i) {
        const QByteArray x = QByteArray::number(i % 1000);
        b += "\"Line\"\r\n" + x + ",0," + x + ",10,1,0,1,\"CUT\"\r\n";
        b += "\"Arc\"\r\n" + x + ",5,2,0,90,1,0,1,\"CUT\"\r\n";
    }
    return b;
}

// Drawing indexes that go down to 0 and back up to 3 n, n times: the array
// of drawings shrinks and grows at every record.
QByteArray geoIndexes(int n)
{
    QByteArray b = "\"LAYERS\"\r\n\"Layer\"\r\n1,\"CUT\"\r\n";
    for (int i = 0; i < n; ++i) {
        b += "\"GEO\"\r\n\"bas\"\r\n0\r\n\"Point\"\r\n1,2,1,0,1,\"CUT\"\r\n";
        b += "\"GEO\"\r\n\"haut\"\r\n" + QByteArray::number(3 * n) + "\r\n";
    }
    return b;
}

// The layer list given again and again, one layer each time: a file of many
// saves joined.
QByteArray geoLayerBlocks(int n)
{
    QByteArray b = "\"GEO\"\r\n\"D1\"\r\n0\r\n";
    for (int i = 0; i < n; ++i)
        b += "\"LAYERS\"\r\n\"Layer\"\r\n" + QByteArray::number(i % 100) + ",\"L\"\r\n";
    return b;
}

QByteArray fixe(const QByteArray& b, int) { return b; }

const QList<Cas>& cas()
{
    using std::placeholders::_1;
    static const QList<Cas> t = {
        // A version beyond single precision on line 1 (23 bytes).
        {"wintool_version_beyond_single", "wintool", "txt",
         std::bind(fixe, QByteArray("\"WinTool-Export\" 1e308\r\n"), _1), {}},
        {"wintool_values_beyond_single", "wintool", "txt",
         std::bind(fixe,
                   QByteArray("WinTool-Export 3.5\r\n\"a\";\"FSN\";-1e39;1e308;3.5e38\r\n"
                              "\"b\";\"MHX\";1e39;;;1e308\r\n\"c\";\"BNJ\";3.5e38;;;;;;1e39\r\n"),
                   _1),
         {}},
        {"pmlth_values_at_the_limits", "pmlth", "pmlth",
         std::bind(fixe, QByteArray("PMLTH\r\n#\r\n#\r\n1e308 3.5e38 -1e39\r\n1e-45 NaN inf\r\n"), _1), {}},
        // A clamp diameter of 1e308 (30 bytes).
        {"pmlth_diameter_beyond_single", "pmlth", "pmlth", std::bind(fixe, QByteArray("PMLTH\r\n#\r\n#\r\n10 1e308 1e308\r\n"), _1),
         {}},
        {"pmlth_many_segments", "pmlth", "pmlth", pmlth, "LECTURE_PowerMill::Lecture_PMLTH*", 500},
        {"geo_many_records", "geo", "geo", geo, "modDrafting::ReadGeo(*", 500},
        {"geo_indexes_up_and_down", "geo", "geo", geoIndexes, "modDrafting::ReadGeo(*", 100},
        {"geo_many_layer_blocks", "geo", "geo", geoLayerBlocks, "modDrafting::ReadGeo(*", 500},
    };
    return t;
}

// Instructions run while the entry point ran, in tltool run with the
// arguments; -1 when valgrind could not run. Callgrind's output goes to
// `sortie`.
qint64 instructions(const QString& pointEntree, const QStringList& arguments, const QString& sortie)
{
    QProcess p;
    p.start(QStringLiteral("valgrind"), QStringList{"--tool=callgrind", "--toggle-collect=" + pointEntree,
                                                    "--callgrind-out-file=" + sortie, testenv::tltoolPath()} +
                                            arguments);
    // A guard against a hung run, not a measure of speed.
    if (!p.waitForStarted() || !p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    QFile f(sortie);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    qint64 n = -1;
    while (!f.atEnd()) {
        const QByteArray l = f.readLine().trimmed();
        if (l.startsWith("summary:") || l.startsWith("totals:"))
            n = l.mid(l.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return n;
}

qint64 instructions(const QString& pointEntree, const QString& format, const QString& fichier)
{
    return instructions(pointEntree, {"read", format, fichier}, fichier + ".callgrind");
}

// Whether callgrind counts what tltool runs. It does not where tltool carries
// the address sanitizer (the sanitizer build), whose shadow memory valgrind
// cannot lay out: the program stops before its main function.
bool callgrindCompte()
{
    static const bool oui = [] {
        const QString dir = testenv::freshDir(QStringLiteral("bad_input_callgrind"));
        const QString chemin = dir + "/essai.geo";
        return testenv::writeAll(chemin, "\"GEO\"\r\n\"D1\"\r\n0\r\n") &&
               instructions(QStringLiteral("main"), QStringList{"read", "geo", chemin}, chemin + ".callgrind") > 0;
    }();
    return oui;
}

class TltoolBadInput : public ::testing::TestWithParam<Cas> {};

TEST_P(TltoolBadInput, NoFileEndsTheProcess)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const Cas& c = GetParam();
    const QString dir = testenv::freshDir(QStringLiteral("bad_input_") + c.nom);
    const QString chemin = dir + "/entree." + c.extension;
    const QByteArray octets = c.fichier(c.n);
    ASSERT_TRUE(testenv::writeAll(chemin, octets));
    const testenv::TltoolTextRun r = testenv::runTltoolText({"read", c.format, chemin});
    // Read, or refused with a reason; never a crash.
    EXPECT_TRUE(r.code == 0 || (r.code == 1 && r.err.contains("was not read"))) << r.code << r.err.toStdString();
    EXPECT_EQ(testenv::readAll(chemin), octets); // reading never changes the file
}

class TltoolReaderWork : public ::testing::TestWithParam<Cas> {};

TEST_P(TltoolReaderWork, GrowsInProportionToTheInput)
{
    const Cas& c = GetParam();
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    if (QStandardPaths::findExecutable(QStringLiteral("valgrind")).isEmpty())
        GTEST_SKIP() << "valgrind not installed";
    if (!callgrindCompte())
        GTEST_SKIP() << "callgrind cannot count this build's tltool";
    const QString dir = testenv::freshDir(QStringLiteral("bad_input_work_") + c.nom);
    qint64 travail[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        const QString chemin = dir + "/entree" + QString::number(k) + "." + c.extension;
        ASSERT_TRUE(testenv::writeAll(chemin, c.fichier(k == 0 ? c.n : 10 * c.n)));
        travail[k] = instructions(c.pointEntree, c.format, chemin);
        ASSERT_GT(travail[k], 0) << "callgrind did not count " << c.pointEntree.toStdString();
    }
    const double rapport = double(travail[1]) / double(travail[0]);
    std::cout << c.nom << ": " << travail[0] << " -> " << travail[1] << " instructions (x" << rapport << ")\n";
    EXPECT_LT(rapport, 20.0) << travail[0] << " instructions for " << c.n << " records, " << travail[1] << " for "
                             << 10 * c.n;
}

// A library file of NUL bytes (what a crash or a power cut can leave) is one
// line with no end. The reader refuses it on its bytes: the instructions run
// in the decoder stay far below one per byte of the file (decoding it takes
// several).
TEST(TltoolNativeReader, RefusesALibraryOfNulBytesWithoutDecodingIt)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const QString dir = testenv::freshDir(QStringLiteral("bad_input_nul_library"));
    const QString chemin = dir + "/tool.xml";
    const qsizetype taille = qsizetype(8) << 20;
    ASSERT_TRUE(testenv::writeAll(chemin, QByteArray(taille, '\0')));
    const testenv::TltoolTextRun r = testenv::runTltoolText({"dump", chemin});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("result -1")) << r.out.toStdString();

    if (QStandardPaths::findExecutable(QStringLiteral("valgrind")).isEmpty())
        GTEST_SKIP() << "valgrind not installed";
    if (!callgrindCompte())
        GTEST_SKIP() << "callgrind cannot count this build's tltool";
    // The decoder of bytes only: callgrind toggles its count at every
    // function the pattern names, so a pattern that also named the
    // overload calling it would count nothing.
    const qint64 decodees =
        instructions(QStringLiteral("Cp1252::decode(char const*, *"), {"dump", chemin}, chemin + ".callgrind");
    ASSERT_GE(decodees, 0) << "callgrind did not run";
    EXPECT_LT(decodees, taille / 8) << decodees << " instructions in the decoder for " << taille << " bytes";
}

QList<Cas> casBornes()
{
    QList<Cas> t;
    for (const Cas& c : cas())
        if (!c.pointEntree.isEmpty())
            t << c;
    return t;
}

std::string nomCas(const ::testing::TestParamInfo<Cas>& i) { return std::string(i.param.nom); }

INSTANTIATE_TEST_SUITE_P(Readers, TltoolBadInput, ::testing::ValuesIn(cas()), nomCas);
INSTANTIATE_TEST_SUITE_P(Readers, TltoolReaderWork, ::testing::ValuesIn(casBornes()), nomCas);

} // namespace
