// The Access source through libmdb: files it cannot open, and a real
// PowerMill database when TALLEMO_MDB_SAMPLE names one (no Access file can
// be written on this platform, so none is shipped).

#include <gtest/gtest.h>

#include "core/settings.h"
#include "formats/cam2/lecture_powermill_database.h"
#include "formats/cam2/source_tables.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

using namespace LECTURE_PowerMill_DATABASE;

namespace {

class AccessSource : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        model::reset();
    }
    void TearDown() override { model::reset(); }
    ScriptedUi ui;
};

TEST_F(AccessSource, FilesThatAreNotDatabasesAreRefused)
{
    const QString dir = testenv::freshDir("access_source");
    const QString texte = dir + "/texte.mdb";
    ASSERT_TRUE(testenv::writeAll(texte, QByteArray("not an Access file\r\n").repeated(400)));
    const QByteArray avant = testenv::readAll(texte);
    if (!source_tables::accesDisponible()) {
        EXPECT_FALSE(Test_Version_MDAC());
        EXPECT_EQ(Lecture_Base_PowerMill(texte), 5);
        return;
    }
    EXPECT_TRUE(Test_Version_MDAC());
    EXPECT_EQ(Lecture_Base_PowerMill(dir + "/absent.mdb"), 6);
    EXPECT_EQ(Lecture_Base_PowerMill(texte), 6);
    EXPECT_EQ(testenv::readAll(texte), avant); // opened read-only, never rewritten
    EXPECT_EQ(Librairie().NB_Comp + Librairie().NB_Tool, 0);
}

TEST_F(AccessSource, TltoolReportsTheResult)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const QString dir = testenv::freshDir("access_tltool");
    const QString texte = dir + "/texte.mdb";
    ASSERT_TRUE(testenv::writeAll(texte, QByteArray("not an Access file\r\n").repeated(400)));
    const testenv::TltoolTextRun r = testenv::runTltoolText({"read", "pm-mdb", texte});
    EXPECT_TRUE(r.out.contains(source_tables::accesDisponible() ? "result 6" : "result 5")) << r.out.toStdString();
}

TEST_F(AccessSource, RealDatabaseWhenGiven)
{
    const QString echantillon = qEnvironmentVariable("TALLEMO_MDB_SAMPLE");
    if (echantillon.isEmpty() || !source_tables::accesDisponible())
        GTEST_SKIP() << "TALLEMO_MDB_SAMPLE not set or no libmdb";
    QString erreur;
    auto s = source_tables::ouvrirAccess(echantillon, erreur);
    ASSERT_TRUE(s) << erreur.toStdString();
    const source_tables::Table t = s->lire("ToolHolders");
    EXPECT_GE(t.colonne("Name"), 0);
    EXPECT_EQ(Lecture_Base_PowerMill(echantillon), 0);
    EXPECT_GT(VersionBasePowerMill(), 16);
    if (testenv::tltoolBuilt()) {
        const testenv::TltoolTextRun r = testenv::runTltoolText({"read", "pm-mdb", echantillon});
        EXPECT_TRUE(r.out.contains("result 0")) << r.out.toStdString();
    }
}

} // namespace
