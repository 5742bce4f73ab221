#include <gtest/gtest.h>

#include <QFile>

#include "support/test_env.h"
#include "support/tltool_run.h"

namespace {

TEST(TltoolLibraryOps, ThreadLookups)
{
    const std::pair<QStringList, QByteArray> cases[] = {
        {{"thread", "10", "1.5"}, "designation M10\ntap_drill 8.5\nangle 0\n"},
        {{"thread", "9.986", "0.941"}, "designation 1/8 - 27 NPT\ntap_drill 8.481\nangle 3.566\n"},
        {{"thread", "10", "1.75"}, "designation \ntap_drill 0\nangle 0\n"},
        {{"thread-std", "M", "12"}, "designation M12\ncore 10.2\npitch 1.75\n"},
        {{"thread-std", "BSPR", "9.728"}, "designation Rp1/8'' - 28 BSP\ncore 8.6\npitch 0.907\n"},
    };
    for (const auto& [args, expected] : cases) {
        const auto r = testenv::runTltool(args);
        EXPECT_EQ(r.code, 0) << args.join(' ').toStdString();
        EXPECT_EQ(r.out, expected) << args.join(' ').toStdString();
    }
    EXPECT_EQ(testenv::runTltool({"thread", "10"}).code, 2);
}

TEST(TltoolLibraryOps, CommandsOnALibraryEndWithTheirResult)
{
    const QString lib = testenv::sourcePath("cnf/tool.xml");
    const QString table = testenv::freshDir("tltool-translate") + "/traduction.txt";
    ASSERT_TRUE(QFile::copy(testenv::fixture("traduction/traduction.txt"), table));
    QFile(table).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    struct Case {
        QStringList args;
        QByteArray expected;
    };
    const Case cases[] = {
        {{"tset-validate", lib}, "\ninvalid "},
        {{"translate", lib, table}, "read 0\nresult 1\n"},
        {{"check", lib, "duplicates"}, "(s)"},
        {{"check", lib, "own-parts"}, " 0 "},
        {{"assembly", lib, "sort"}, "01-"},
    };
    for (const Case& c : cases) {
        const auto r = testenv::runTltool(c.args);
        EXPECT_EQ(r.code, 0) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.out.contains(c.expected)) << c.args.join(' ').toStdString() << "\n" << r.out.toStdString();
    }
    EXPECT_EQ(testenv::runTltool({"check", lib, "nonsense"}).code, 2);
    EXPECT_EQ(testenv::runTltool({"assembly", lib, "nonsense"}).code, 2);
}

} // namespace

namespace {

// The generated library of the benchmarks, written for anyone to measure
// with: a valid native file holding the elements asked for.
TEST(TltoolLibraryOps, GenerateWritesALibraryThatReadsBack)
{
    const QString out = testenv::freshDir("tltool-generate") + "/gen.xml";
    const auto w = testenv::runTltoolText({"generate", "native", "30", out});
    ASSERT_EQ(w.code, 0) << w.err.toStdString();
    EXPECT_EQ(w.out, "elements 30\nresult 0\n");
    const auto r = testenv::runTltoolText({"dump", out});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Cutters, components and assemblies in turn: ten of each.
    EXPECT_EQ(r.out.count("Assemblage n"), 10);
    for (const QStringList& bad : {QStringList{"generate", "native", "-1", out}, QStringList{"generate", "txf", "3", out},
                                   QStringList{"generate", "native", "3"}})
        EXPECT_EQ(testenv::runTltoolText(bad).code, 2) << bad.join(' ').toStdString();
}

} // namespace
