// The Access source through libmdb: files it cannot open, Access files the
// tests write themselves (no Access writer exists on this platform), read
// cell by cell and as a whole PowerMill database, and a real PowerMill
// database when TALLEMO_MDB_SAMPLE names one.

#include <gtest/gtest.h>

#include <QDateTime>

#include "core/settings.h"
#include "core/vb.h"
#include "formats/cam2/lecture_powermill_database.h"
#include "formats/cam2/powermill_base_fixture.h"
#include "formats/cam2/source_tables.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "support/fichier_jet4.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

using namespace LECTURE_PowerMill_DATABASE;

namespace {

// Checks the Access reader at two levels. The lower one opens a file with ouvrirAccess and
// compares the cells that lire returns; the upper one runs Lecture_Base_PowerMill, which fills the
// library shared through Librairie(), and compares its result code and a dump. The tests write
// their files as bytes built by jet4::base and read them again afterwards to show that the reader
// left them unchanged. What is expected depends on accesDisponible(): without libmdb the refusal
// tests expect code 5 and the reading tests are skipped.
class AccessSource : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The imports write into a library that outlives each test, so both settings and library
        // start afresh; otherwise the count of zero and the dump comparison below would depend on
        // which tests ran before.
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
    // The line is 20 bytes long, so 400 copies make 8,000 bytes: the file is neither empty nor
    // tiny, and has to be refused for its content.
    ASSERT_TRUE(testenv::writeAll(texte, QByteArray("not an Access file\r\n").repeated(400)));
    const QByteArray avant = testenv::readAll(texte);
    // Without libmdb the import answers 5 although the file exists. With it, 6 covers both a
    // missing file and an unreadable one, so the code alone does not tell these two apart.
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
    // The expected code follows what this test program finds through accesDisponible(), so tltool
    // has to agree with it on whether libmdb is available.
    EXPECT_TRUE(r.out.contains(source_tables::accesDisponible() ? "result 6" : "result 5")) << r.out.toStdString();
}

// The tables of a source written as an Access file.
QByteArray fichierAccess(source_tables::Source& s, const QStringList& noms)
{
    QList<jet4::Table> tables;
    for (const QString& n : noms) {
        // Rows come through the same lire that the import uses on a source, so rows a test added
        // with ajouter or ajouterLigne reach the file too. A table whose name is not in noms is
        // left out.
        const source_tables::Table t = s.lire(n);
        tables.append(jet4::Table{t.nom, t.colonnes, t.lignes});
    }
    return jet4::base(tables);
}

TEST_F(AccessSource, EveryKindOfCellReadsBack)
{
    if (!source_tables::accesDisponible())
        GTEST_SKIP() << "no libmdb";
    // 5,000 cycling letters and a six-character ending make 5,006 characters. The ending shows
    // that the tail was read, and its accent that the text was decoded properly.
    QString longue;
    for (int i = 0; i < 5000; ++i)
        longue += QChar(u'a' + i % 26);
    longue += QStringLiteral(" fin é");
    const QDateTime quand(QDate(1970, 9, 25), QTime(8, 30, 0));
    // Between them the three rows leave each column Null once: Nom, Reel and Quand in the second
    // row, Entier, Vrai and Note in the third.
    jet4::Table t{QStringLiteral("Essai"),
                  {"Nom", "Entier", "Reel", "Vrai", "Note", "Quand"},
                  {{QStringLiteral("Fraise Ø10 « 2 tailles »"), 42, 3.25, true, QStringLiteral("ligne 1\nligne 2"), quand},
                   {QVariant(), -7, QVariant(), false, longue, QVariant()},
                   {QStringLiteral(""), QVariant(), -0.001, QVariant(), QVariant(), QDateTime(QDate(2026, 12, 14), QTime(23, 59, 59))}}};
    const QString chemin = testenv::freshDir("access_cells") + "/essai.mdb";
    const QByteArray octets = jet4::base({t});
    ASSERT_FALSE(octets.isEmpty());
    ASSERT_TRUE(testenv::writeAll(chemin, octets));

    QString erreur;
    auto s = source_tables::ouvrirAccess(chemin, erreur);
    ASSERT_TRUE(s) << erreur.toStdString();
    EXPECT_EQ(s->version(), "Jet4");
    const source_tables::Table lu = s->lire("essai"); // table names without case, as the engine does
    // The checks below pick cells by position, so they rely on the columns coming back in the
    // order written.
    EXPECT_EQ(lu.colonnes, t.colonnes);
    ASSERT_EQ(lu.lignes.size(), 3);
    const QList<QVariant>& a = lu.lignes[0];
    EXPECT_EQ(a[0], QVariant(QStringLiteral("Fraise Ø10 « 2 tailles »")));
    EXPECT_EQ(a[1], QVariant(qlonglong(42)));
    EXPECT_EQ(a[2], QVariant(3.25));
    EXPECT_EQ(a[3], QVariant(true));
    EXPECT_EQ(a[4], QVariant(QStringLiteral("ligne 1\nligne 2"))); // a memo kept in the row
    EXPECT_EQ(a[5].toDateTime(), quand);
    const QList<QVariant>& b = lu.lignes[1];
    EXPECT_TRUE(b[0].isNull());
    EXPECT_EQ(b[1], QVariant(qlonglong(-7)));
    EXPECT_TRUE(b[2].isNull());
    EXPECT_EQ(b[3], QVariant(false));
    EXPECT_EQ(b[4].toString(), longue); // a memo over two long-value pages, read whole
    EXPECT_TRUE(b[5].isNull());
    const QList<QVariant>& c = lu.lignes[2];
    EXPECT_TRUE(c[0].isNull()) << "libmdb gives an empty text the length of a Null";
    EXPECT_TRUE(c[1].isNull());
    // Unlike 3.25, -0.001 has no exact binary form, hence a comparison that tolerates the last few
    // bits.
    EXPECT_DOUBLE_EQ(c[2].toDouble(), -0.001);
    EXPECT_EQ(c[3], QVariant(false)); // a Null boolean is false in Access
    EXPECT_TRUE(c[4].isNull());
    EXPECT_EQ(c[5].toDateTime(), QDateTime(QDate(2026, 12, 14), QTime(23, 59, 59)));

    // A missing table raises an error instead of giving an empty table, so a caller can tell the
    // two cases apart.
    EXPECT_THROW(s->lire("Absente"), vb::RuntimeError);
    EXPECT_EQ(testenv::readAll(chemin), octets);
}

// A damaged file whose text column holds a cell far longer than a text column
// allows: libmdb writes it whole into the bound buffer, which must hold it;
// the cell reads back whole, next to an ordinary cell of the same row.
TEST_F(AccessSource, OverlongTextCellOfADamagedFileReadsWhole)
{
    if (!source_tables::accesDisponible())
        GTEST_SKIP() << "no libmdb";
    // 1,500 characters: 3,000 bytes in the row, 4,500 bytes once in UTF-8.
    const QString longue = QString(QStringLiteral("€")).repeated(1500);
    // The closing list names Nom, the column whose cell breaks the limit of 255 characters; Apres
    // stays out of it as the ordinary neighbour.
    jet4::Table t{QStringLiteral("Abimee"), {"Nom", "Apres"}, {{longue, QStringLiteral("suite")}}, {"Nom"}};
    const QString chemin = testenv::freshDir("access_overlong") + "/abimee.mdb";
    const QByteArray octets = jet4::base({t});
    ASSERT_FALSE(octets.isEmpty());
    ASSERT_TRUE(testenv::writeAll(chemin, octets));
    QString erreur;
    auto s = source_tables::ouvrirAccess(chemin, erreur);
    ASSERT_TRUE(s) << erreur.toStdString();
    const source_tables::Table lu = s->lire("Abimee");
    ASSERT_EQ(lu.lignes.size(), 1);
    EXPECT_EQ(lu.lignes[0][0].toString(), longue);
    // The neighbouring cell would show whether the overlong one had spilled into it or shifted the
    // row.
    EXPECT_EQ(lu.lignes[0][1].toString(), QStringLiteral("suite"));
}

// The same PowerMill tables read from memory and from an Access file give the
// same library, through the import routine and through tltool.
TEST_F(AccessSource, PowerMillFileReadsLikeItsTablesInMemory)
{
    if (!source_tables::accesDisponible())
        GTEST_SKIP() << "no libmdb";
    using namespace powermill_fixture;
    SourceMemoire s = base();
    // The row is filled by position: five leading cells, then the NbColonnesFeedSpeed ones, so
    // index 5 + 1 is the second of those. Cells not assigned stay Null.
    QList<QVariant> vitesse(5 + NbColonnesFeedSpeed);
    vitesse[0] = 1;
    vitesse[1] = "dbv5/EM10/STEEL";
    vitesse[2] = false;
    vitesse[3] = false;
    vitesse[4] = 7;
    vitesse[5 + 1] = 328.0839895;
    QStringList fs = s.lire("FeedSpeed").colonnes;
    s.ajouter("FeedSpeed", fs, {vitesse});
    s.ajouterLigne("ToolHolders", {{"Name", QVariant()}, {"Metric", true}});
    s.ajouterLigne("ToolHolders", {{"Name", "BT40"}, {"Metric", false}, {"ConnectionId", 1}, {"Comment", "c"}});
    QString poly = "0 0 0 10 0 0 10 0 50";
    // Heights run from 50 to 50 + 299 * 0.125 = 87.375. Steps of an eighth are exact in binary and
    // short enough to print without rounding.
    for (int i = 0; i < 300; ++i) // a FormCurve longer than a page
        poly += QStringLiteral(" 10 0 %1").arg(50 + i * 0.125);
    s.ajouterLigne("ToolHolders", {{"Name", "HSK"}, {"Metric", true}, {"ConnectionId", 3}, {"FormCurve", formCurve(poly)}});
    // The holder is referred to by name, so HSK has to match the ToolHolders row above.
    s.ajouterLigne("EndMills", outil("EM10", 10, {{"HolderName", "HSK"}, {"ExposedLength", 40}, {"DefaultToolId", 12}}));
    s.ajouterLigne("EndMills", outil("SPH", 10, {{"EndRadius", 5}, {"CutterLength", 20}}));
    s.ajouterLigne("EndMills", outil("CBN", 10, {{"Taper", 10}, {"EndRadius", 1}, {"CutterLength", 23.95}}));
    s.ajouterLigne("TwistDrills", outil("DR", 6, {{"TipAngle", 118}}));
    s.ajouterLigne("ThreadMills", Cells{{"Name", "TM"}, {"Metric", true}, {"CutterDiameter", 9.5}, {"ConnectionId", 1},
                                        {"Material", 4}});
    ASSERT_EQ(Lecture_Base(s), 0);
    // The dump has to be taken before the reset further down, which empties the library it
    // describes.
    const QString attendu = model::dumpLibrary();
    // Three holder rows were added but two components are expected, with HSK, the last one, at
    // index 2.
    ASSERT_EQ(Librairie().NB_Comp, 2);
    // The curve has 303 points, one of them a repeat of 10 0 50, so the bound leaves room for
    // merged points.
    ASSERT_GE(Librairie().Holders[2].NbProfil, 300);

    const QString chemin = testenv::freshDir("access_powermill") + "/Tools.mdb";
    const QByteArray octets = fichierAccess(s, tablesBase);
    ASSERT_FALSE(octets.isEmpty());
    ASSERT_TRUE(testenv::writeAll(chemin, octets));
    // Without this reset the second import would start from the first one's library, and the dumps
    // would prove nothing about the file.
    model::reset();
    EXPECT_EQ(Lecture_Base_PowerMill(chemin), 0);
    EXPECT_EQ(VersionBasePowerMill(), 17);
    EXPECT_EQ(model::dumpLibrary(), attendu);
    EXPECT_EQ(testenv::readAll(chemin), octets); // opened read-only, never rewritten

    if (testenv::tltoolBuilt()) {
        const testenv::TltoolTextRun r = testenv::runTltoolText({"read", "pm-mdb", chemin});
        EXPECT_TRUE(r.out.contains("result 0")) << r.out.toStdString();
    }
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
    // colonne gives a position, so 0 is a valid find.
    EXPECT_GE(t.colonne("Name"), 0);
    EXPECT_EQ(Lecture_Base_PowerMill(echantillon), 0);
    // The sample's version is not known beforehand, so 17 or later is accepted, where the written
    // file must give exactly 17.
    EXPECT_GT(VersionBasePowerMill(), 16);
    if (testenv::tltoolBuilt()) {
        const testenv::TltoolTextRun r = testenv::runTltoolText({"read", "pm-mdb", echantillon});
        EXPECT_TRUE(r.out.contains("result 0")) << r.out.toStdString();
    }
}

} // namespace
