// tltool read ncjob: the library dump with its pockets, the gamme, the
// machine table, the toolset flag and the reader's code.

#include <gtest/gtest.h>

#include <QProcess>

#include "support/test_env.h"

namespace {

TEST(TltoolNcjob, ReadPrintsTheGammeAndThePockets)
{
    QProcess p;
    p.start(QStringLiteral(TALLEMO_BINARY_DIR "/bin/tltool"),
            {QStringLiteral("read"), QStringLiteral("ncjob"), testenv::fixture(QStringLiteral("ncjob/job.txf"))});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const qsizetype bibliotheque = out.indexOf(QLatin1String("NB_Tset=7"));
    const qsizetype gamme = out.indexOf(QLatin1String("Gamme\n"));
    const qsizetype machine = out.indexOf(QLatin1String("Magasin\n"));
    ASSERT_GE(bibliotheque, 0) << out.toStdString();
    ASSERT_GT(gamme, bibliotheque) << out.toStdString();
    ASSERT_GT(machine, gamme) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("  version=4.1 material=C45 created=2024-03-12 phases=1\n"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("  phase 1 id=1 name=Ebauche machine=DMU 50 operations=2\n")));
    EXPECT_TRUE(out.contains(QString::fromUtf8(
        "    op 1 name=Poche comment=Cercle D40 cam=M2AXCIRC Ebauche Contour parallèle strat=12.17 strategy=\n")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("       ap=0.5 ae=3 tol=0 thickness=0.3 N=8000 Vf=1200 Vp=300\n")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QString::fromUtf8("    op 2 name=Trou comment=Perçage profond cam=M2AXDEEP Perçage profond")));
    EXPECT_TRUE(out.contains(QLatin1String("  pockets 2\n")));
    EXPECT_TRUE(out.contains(QLatin1String("  pocket 2 number=7 property= ident= folder=Forets name=Foret 8")));
    EXPECT_TRUE(out.contains(QLatin1String("toolset 0\nresult 2\n"))) << out.toStdString();
}

} // namespace
