// tltool read siemens: the library dump, then the machine table; the two
// program writers by their names.

#include <gtest/gtest.h>

#include "support/test_env.h"
#include "support/tltool_run.h"

namespace {

TEST(TltoolSiemens, ReadPrintsTheLibraryThenTheMachineTableAndWritesThePrograms)
{
    const testenv::TltoolRun r = testenv::runTltool(
        {QStringLiteral("read"), QStringLiteral("siemens"), testenv::fixture(QStringLiteral("siemens/archive.ini"))});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    const qsizetype bibliotheque = r.out.indexOf("NB_Tset=7");
    const qsizetype machine = r.out.indexOf("Magasin\n");
    ASSERT_GE(bibliotheque, 0) << r.out.toStdString();
    ASSERT_GT(machine, bibliotheque) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("  Nom=archive\n"));
    EXPECT_TRUE(r.out.contains("  NbPoche=5\n"));
    EXPECT_TRUE(r.out.contains("    Number=3\n    Ident=MILL D10\n")) << r.out.toStdString();

    const QString dir = testenv::freshDir(QStringLiteral("tltool_siemens"));
    const QString lib = testenv::fixture(QStringLiteral("siemens/magasin.xml"));
    for (const char* format : {"siemens-setup", "siemens-meas"}) {
        SCOPED_TRACE(format);
        const QString out = dir + QLatin1Char('/') + QLatin1String(format) + QStringLiteral(".mpf");
        const testenv::TltoolRun w = testenv::runTltool({QStringLiteral("write"), QLatin1String(format), lib, out});
        EXPECT_EQ(w.code, 0) << w.err.toStdString();
        const QByteArray p = testenv::readAll(out);
        EXPECT_TRUE(p.endsWith("M30\r\n"));
        EXPECT_TRUE(p.contains("MILL D10")) << p.toStdString();
    }
}

} // namespace
