// tltool read ctx and tltool worknc-connector, run as a reviewer runs them.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/basregistry.h"
#include "core/places.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

namespace {

TEST(TltoolWorkNC, ReadCtxDumpsOneStandAloneCutter)
{
    const testenv::TltoolTextRun r =
        testenv::runTltoolText({"read", "ctx", testenv::fixture("ctx/boule.ctx")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("NB_Tool_Ind=1")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Boule D10")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QString::fromUtf8("Fraise hémisphérique"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("SPHERECUTTER"));
    EXPECT_TRUE(r.out.endsWith("result 1\n"));
}

TEST(TltoolWorkNC, ReadHldAndRgh)
{
    const QString d = testenv::freshDir("tltool_hld");
    ASSERT_TRUE(testenv::writeAll(d + "/m.hld", "#10 version=\"19\"\r\n#3 Mandrin\r\n#1 3\r\n 0 0\r\n 4 0\r\n 10 30\r\n"));
    ASSERT_TRUE(testenv::writeAll(d + "/r.rgh", "3\r\n0 0\r\n1 1\r\n2 2\r\n"));
    testenv::TltoolTextRun r = testenv::runTltoolText({"read", "hld", d + "/m.hld"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("NB_Comp_Ind=1")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Mandrin"));
    EXPECT_TRUE(r.out.endsWith("result 0\n"));
    r = testenv::runTltoolText({"read", "rgh", d + "/r.rgh"});
    EXPECT_TRUE(r.out.contains("NB_Comp=0")) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("result 4\n"));
}

// The fixture tree read with the program's settings: the holder folder and the
// root and levels of the tool folders.
TEST(TltoolWorkNC, ReadWkzWithItsCutterFileAndHolder)
{
    const QByteArray ancien = qgetenv("TALLEMO_REGISTRY");
    for (const char* racine : {"wkz/root/", "wkz/root"}) {
        const QString registre = testenv::freshDir("tltool_wkz") + "/registry.ini";
        qputenv("TALLEMO_REGISTRY", QFile::encodeName(registre));
        places::reset();
        basRegistry::resetStore();
        auto put = [](const char* nom, const QString& valeur) {
            basRegistry::SaveRegString("TALLEMO V2.00", "Tallemo", nom, valeur, basRegistry::HKEY_CURRENT_USER,
                                       "SOFTWARE");
        };
        const bool sansSeparateur = !QByteArray(racine).endsWith('/');
        QString r = testenv::fixture(racine);
        if (!sansSeparateur && !r.endsWith('/'))
            r += '/';
        put("Chemin_HolderWnc", testenv::fixture("wkz/holders"));
        put("Niveau_Relecture_Wkz", r);
        put("Niveau_Machine_Wkz", sansSeparateur ? " 2" : " 1");
        put("Niveau_Matiere_Wkz", sansSeparateur ? " 3" : " 2");
        put("Niveau_Operation_Wkz", sansSeparateur ? " 4" : " 3");
        const testenv::TltoolTextRun run =
            testenv::runTltoolText({"read", "wkz", testenv::fixture("wkz/root/M1/STEEL/ROUGH/t.wkz")});
        qputenv("TALLEMO_REGISTRY", ancien);
        places::reset();
        basRegistry::resetStore();
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const QString& o = run.out;
        EXPECT_TRUE(o.contains("NB_Tool=1\n")) << o.toStdString();
        EXPECT_TRUE(o.contains("NB_Assm=1\n"));
        EXPECT_TRUE(o.contains("NB_Comp=1\n"));
        EXPECT_TRUE(o.contains("Ident=Boule D10\n"));
        EXPECT_TRUE(o.contains("Ident=BT40 ER32\n"));
        EXPECT_TRUE(o.contains("NbHolder=1\n"));
        EXPECT_TRUE(o.contains("WorkMat=STEEL\n"));
        EXPECT_TRUE(o.contains("WorkGroup=M1\n"));
        EXPECT_TRUE(o.contains("TypeOfApplication=ROUGH\n"));
        EXPECT_TRUE(o.endsWith("result 0\n"));
    }
}

TEST(TltoolWorkNC, ConnectorBothWays)
{
    // The program folder's copy of the shipped file.
    QDir().mkpath(places::cnfPath());
    const QString ini = places::cnfPath("Import_WNC.ini");
    QFile::remove(ini);
    ASSERT_TRUE(QFile::copy(testenv::sourcePath("cnf/Import_WNC.ini"), ini));
    QFile(ini).setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    testenv::TltoolTextRun r = testenv::runTltoolText({"worknc-connector", "HSK63A"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Name=HSK-A63\nDiam=63\n")) << r.out.toStdString();
    r = testenv::runTltoolText({"worknc-connector", "ER25", "--out"});
    EXPECT_TRUE(r.out.startsWith("NomWNC=ER25\n")) << r.out.toStdString();
    r = testenv::runTltoolText({"worknc-connector", "INCONNU", "--tool-side"});
    EXPECT_TRUE(r.out.contains("Type=CLAMP\n")) << r.out.toStdString();
    EXPECT_TRUE(testenv::readAll(ini).contains("INCONNU=INCONNU,CLAMP,"));
    EXPECT_EQ(testenv::runTltoolText({"worknc-connector"}).code, 2);
}

} // namespace
