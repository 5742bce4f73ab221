// tltool read tset: the library dump, then the machine magazine.

#include <gtest/gtest.h>

#include <QProcess>

#include "support/test_env.h"

namespace {

TEST(TltoolTset, ReadPrintsTheLibraryThenTheMachineTable)
{
    QProcess p;
    p.start(QStringLiteral(TALLEMO_BINARY_DIR "/bin/tltool"),
            {QStringLiteral("read"), QStringLiteral("tset"), testenv::fixture(QStringLiteral("tset/magasin_20.txf"))});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    const QByteArray out = p.readAllStandardOutput();
    const qsizetype bibliotheque = out.indexOf("NB_Tset=20");
    const qsizetype machine = out.indexOf("Magasin\n");
    ASSERT_GE(bibliotheque, 0) << out.toStdString();
    ASSERT_GT(machine, bibliotheque) << out.toStdString();
    EXPECT_TRUE(out.contains("  Nom=DMU 50\n"));
    EXPECT_TRUE(out.contains("  Description=Magasin 20 places\n"));
    EXPECT_TRUE(out.contains("  NbPoche=2\n"));
    // The name holding a comma keeps its path in the next field.
    EXPECT_TRUE(out.contains("    Name=D10, R5\n    FullPath=/Lib/Tool/Fraises/D10, R5\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("result 2\n"));
}

} // namespace
