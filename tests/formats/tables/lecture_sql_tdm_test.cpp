#include <gtest/gtest.h>

#include "core/editeurprofil.h"
#include "core/settings.h"
#include "formats/tables/lecture_sql_tdm.h"
#include "libfiles/ecriture_tebis_txf.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <QFile>

using namespace LECTURE_SQL_TDM;

namespace {

class TdmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset();
        EditeurProfil::reset();
        dir = testenv::freshDir(QStringLiteral("tdm"));
    }
    void TearDown() override
    {
        reset();
        EditeurProfil::reset();
    }
    // A script written into the test's folder (lines ended with CR LF).
    QString script(const char* texte, const QString& nom = QStringLiteral("item.sql"))
    {
        QByteArray b(texte);
        b.replace("\n", "\r\n");
        const QString p = dir + QLatin1Char('/') + nom;
        EXPECT_TRUE(testenv::writeAll(p, b));
        return p;
    }
    QStringList statuts() const { return ui.status2; }

    ScriptedUi ui;
    QString dir;
};

// ---- Reading ---------------------------------------------------------------------------

TEST_F(TdmTest, ReadsAWholeCatalogueItem)
{
    const QString f = testenv::fixture(QStringLiteral("tdm/fraise.sql"));
    EXPECT_EQ(Lecture_SQL_TDM(f), testenv::fixture(QStringLiteral("tdm/X123.dxf")));
    const ArticleTDM& a = ArticleTDMCourant();
    EXPECT_EQ(a.PRODUCERID, "ACME");
    EXPECT_EQ(a.CATALOGID, "C-100");
    EXPECT_EQ(a.NAME, "Fraise D10");
    EXPECT_EQ(a.NAME20, "") << "null gives an empty text";
    EXPECT_EQ(a.NAME21, "Fraise boule carbure");
    EXPECT_EQ(a.NAME22, "ABC");
    EXPECT_EQ(a.CADID, "X123");
    EXPECT_EQ(a.CONNECTORIDIN, "");
    EXPECT_EQ(a.CONNECTORIDOUT, "T20");
    EXPECT_EQ(a.TOOLCLASSID, 1);
    EXPECT_EQ(a.TOOLGROUPID, 3);
    EXPECT_EQ(a.ADAPTERID, 7);
    // Values of this item only (C-999 is another one); reading ends at the
    // catalogue list, so parameter 3 after it is never read.
    EXPECT_EQ(a.Valeur[1], 12);
    EXPECT_EQ(a.Valeur[2], 75.5);
    EXPECT_EQ(a.Valeur[6], 5);
    EXPECT_EQ(a.Valeur[9], 10);
    EXPECT_EQ(a.Valeur[3], 0);
    // Unknown columns are logged with their value, passed-over ones are not.
    EXPECT_TRUE(statuts().contains(QStringLiteral("Mot clé TDM inconnu COLOUR/'red'")));
    EXPECT_FALSE(statuts().join('|').contains("WEIGHT"));
    EXPECT_FALSE(statuts().join('|').contains("NAME25"));
}

TEST_F(TdmTest, StatementsAreAppliedOnlyAtTheirCommit)
{
    struct Cas {
        const char* nom;
        const char* script;
        const char* name;   // the item's NAME after reading
        bool dessin;        // a drawing path returned
    };
    const Cas cas[] = {
        {"three lines then COMMIT;",
         "INSERT INTO UDB_CATALOG (NAME, CADID)\nVALUES\n('Foret', 'D1');\nCOMMIT;\n", "Foret", true},
        {"no COMMIT", "INSERT INTO UDB_CATALOG (NAME, CADID)\nVALUES\n('Foret', 'D1');\n", "", false},
        {"one line, COMMIT without ;", "insert into UDB_CATALOG (NAME) values ('Foret');\ncommit\n", "Foret", false},
        {"a later INSERT replaces the pending one",
         "INSERT INTO UDB_CATALOG (NAME) VALUES ('A');\nINSERT INTO UDB_CATALOG (NAME) VALUES ('B');\nCOMMIT;\n",
         "B", false},
        {"COMMIT inside an open statement is its text",
         "INSERT INTO UDB_CATALOG (NAME)\nCOMMIT\nVALUES ('A');\nCOMMIT;\n", "A", false},
        {"another table changes nothing", "INSERT INTO UDB_OTHER (NAME) VALUES ('A');\nCOMMIT;\n", "", false},
        {"table name glued to its column list",
         "INSERT INTO  UDB_CATALOG(NAME) VALUES ('A');\nCOMMIT;\n", "A", false},
        {"remark and empty lines skipped", "remark INSERT INTO UDB_CATALOG (NAME) VALUES ('R');\n\n"
                                           "INSERT INTO UDB_CATALOG (NAME) VALUES ('A');\nCOMMIT;\n", "A", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString chemin = Lecture_SQL_TDM(script(c.script));
        EXPECT_EQ(ArticleTDMCourant().NAME, QString::fromUtf8(c.name));
        EXPECT_EQ(chemin, c.dessin ? dir + QStringLiteral("/D1.dxf") : QString());
    }
}

TEST_F(TdmTest, AFaultEndsTheReadingAndKeepsWhatWasRead)
{
    // A value list shorter than its column list: CADID and NAME are read,
    // the missing third value ends the reading; nothing after it is applied.
    const QString court = script("INSERT INTO UDB_CATALOG (CADID, NAME, CATALOGID) VALUES ('K1', 'Court');\n"
                                 "COMMIT;\n"
                                 "INSERT INTO UDB_CATALOG (NAME20) VALUES ('after');\nCOMMIT;\n");
    EXPECT_EQ(Lecture_SQL_TDM(court), dir + QStringLiteral("/K1.dxf"));
    EXPECT_EQ(ArticleTDMCourant().NAME, "Court");
    EXPECT_EQ(ArticleTDMCourant().NAME20, "");

    // A parameter number outside 0 .. 20.
    const QString hors = script("INSERT INTO UDB_CATALOG (CATALOGID, CADID) VALUES ('C1', 'K2');\nCOMMIT;\n"
                                "INSERT INTO UDB_CATALOGVALUES (P, CATALOGID, N, U, V) VALUES ('a', 'C1', '1', 'mm', '8');\nCOMMIT;\n"
                                "INSERT INTO UDB_CATALOGVALUES (P, CATALOGID, N, U, V) VALUES ('a', 'C1', '21', 'mm', '9');\nCOMMIT;\n"
                                "INSERT INTO UDB_CATALOGVALUES (P, CATALOGID, N, U, V) VALUES ('a', 'C1', '2', 'mm', '7');\nCOMMIT;\n",
                                QStringLiteral("hors.sql"));
    EXPECT_EQ(Lecture_SQL_TDM(hors), dir + QStringLiteral("/K2.dxf"));
    EXPECT_EQ(ArticleTDMCourant().Valeur[1], 8);
    EXPECT_EQ(ArticleTDMCourant().Valeur[2], 0);

    // A value row shorter than its columns is logged and still applied.
    const QString inegal = script("INSERT INTO UDB_CATALOG (CATALOGID) VALUES ('C1');\nCOMMIT;\n"
                                  "INSERT INTO UDB_CATALOGVALUES (P, CATALOGID, N, U, V, W) VALUES ('a', 'C1', '4', 'mm', '2.5');\nCOMMIT;\n",
                                  QStringLiteral("inegal.sql"));
    EXPECT_EQ(Lecture_SQL_TDM(inegal), QString());
    EXPECT_EQ(ArticleTDMCourant().Valeur[4], 2.5);
    EXPECT_TRUE(statuts().contains(QStringLiteral("Erreur table de taille différentes TDM")));
}

TEST_F(TdmTest, AMissingScriptLeavesTheItemAsItWas)
{
    ArticleTDMCourant().NAME = QStringLiteral("kept");
    ArticleTDMCourant().Valeur[2] = 4;
    EXPECT_EQ(Lecture_SQL_TDM(QString()), QString());
    EXPECT_EQ(Lecture_SQL_TDM(dir + QStringLiteral("/none.sql")), QString());
    EXPECT_EQ(Lecture_SQL_TDM(dir), QString()) << "a folder is not a script";
    EXPECT_EQ(ArticleTDMCourant().NAME, "kept");
    EXPECT_EQ(ArticleTDMCourant().Valeur[2], 4);
    // A script that is read empties the item first.
    Lecture_SQL_TDM(script("remark nothing\n"));
    EXPECT_EQ(ArticleTDMCourant().NAME, "");
    EXPECT_EQ(ArticleTDMCourant().Valeur[2], 0);
}

TEST_F(TdmTest, ACadIdNamesAFileOfTheScriptsFolderOnly)
{
    EXPECT_EQ(Lecture_SQL_TDM(script("INSERT INTO UDB_CATALOG (CADID) VALUES ('../../etc/x');\nCOMMIT;\n")),
              dir + QStringLiteral("/.._.._etc_x.dxf"));
    EXPECT_EQ(ArticleTDMCourant().CADID, "../../etc/x");
}

TEST(TdmValues, SqlValuesAndConnectorLetters)
{
    const std::pair<const char*, const char*> valeurs[] = {
        {"null", ""}, {"  NULL ", ""}, {"'ABC'", "ABC"}, {" 'A B' ", "A B"}, {"'null'", "null"},
        {"''", ""}, {"x", ""}, {"", ""}, {"'12.5'", "12.5"},
    };
    for (const auto& [in, out] : valeurs)
        EXPECT_EQ(Valeur_SQL(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    const std::pair<const char*, const char*> connecteurs[] = {
        {"T20", "T"}, {"MKA-3.2", "MKA"}, {"ZYL20", "ZYL"}, {"   ", ""}, {" MKB 4 ", "MKB "}, {"12.5-3", ""},
    };
    for (const auto& [in, out] : connecteurs)
        EXPECT_EQ(Lettres_Connecteur(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

// ---- Writing ---------------------------------------------------------------------------

VBArray<ContourPoint> contour(std::initializer_list<ContourPoint> pts)
{
    VBArray<ContourPoint> c;
    for (const ContourPoint& p : pts)
        c.append(p);
    return c;
}

void expectSameFile(const QByteArray& ecrit, const QByteArray& attendu)
{
    const QList<QByteArray> a = ecrit.split('\n');
    const QList<QByteArray> b = attendu.split('\n');
    for (int i = 0; i < std::min(a.size(), b.size()); ++i)
        ASSERT_EQ(a[i], b[i]) << "line " << i + 1;
    EXPECT_EQ(a.size(), b.size());
}

class TdmTxf : public TdmTest {
protected:
    ECRITURE_TEBIS_TXF::HorodatageFixe stamp{{QStringLiteral("13/12/2026"), QStringLiteral("10:15:30")}};
};

TEST_F(TdmTxf, CutterGoldenFile)
{
    ArticleTDM& a = ArticleTDMCourant();
    a.NAME = QStringLiteral("Fraise D10");
    a.TOOLCLASSID = 1;
    a.TOOLGROUPID = 3;
    a.CONNECTORIDOUT = QStringLiteral("T20");
    a.Valeur[1] = 12;
    a.Valeur[9] = 10;
    a.Valeur[6] = 5;
    a.Valeur[2] = 75.5;
    EditeurProfil::valeurs().FichierDXF = QStringLiteral("/cat/X123.dxf");
    // The first point at height 3: the contour is lowered by 3, the cutting length.
    const auto c = contour({{0, 3, "C"}, {5, 8, "C"}, {5, 60, "C"}, {0, 60, "C"}});
    const QString out = dir + QStringLiteral("/fraise.txf");
    ASSERT_EQ(Ecriture_TXF_TDM(4, c, out), 0);
    expectSameFile(testenv::readAll(out), testenv::readAll(testenv::fixture(QStringLiteral("tdm/fraise.txf"))));
    EXPECT_FLOAT_EQ(c[1].Y, 3) << "the caller's contour is not changed";
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(TdmTxf, HolderGoldenFile)
{
    ArticleTDM& a = ArticleTDMCourant();
    a.NAME = QStringLiteral("Mandrin HSK63");
    a.TOOLCLASSID = 60;
    a.TOOLGROUPID = 13;
    a.CONNECTORIDOUT = QStringLiteral("HSK63A");
    a.CONNECTORIDIN = QStringLiteral("ZYL20");
    a.Valeur[2] = 100;
    EditeurProfil::valeurs().FichierDXF = QStringLiteral("/cat/H1.dxf");
    const auto c = contour({{0, 0, "C"}, {10, 0, "C"}, {10, 20, "C"}, {31.5f, 40, "C"}, {0, 40, "C"}});
    const QString out = dir + QStringLiteral("/mandrin.txf");
    ASSERT_EQ(Ecriture_TXF_TDM(5, c, out), 0);
    expectSameFile(testenv::readAll(out), testenv::readAll(testenv::fixture(QStringLiteral("tdm/mandrin.txf"))));
}

TEST_F(TdmTxf, ElementKindDiameterAndCoupling)
{
    struct Cas {
        int classe, groupe;
        double v1, v6, v9;
        const char* sortie;
        const char* tete;     // the element's head word
        const char* diametre; // the Diameter line's value ("" for a holder)
        const char* couplage; // the CouplingUp line
    };
    const Cas cas[] = {
        {1, 3, 12, 5, 10, "T20", "SphereCutter", "10.00", " CouplingUp       : 'T20',FORM,8.00"},
        {1, 3, 12, 2, 10, "MKA2", "EndCutter", "10.00", " CouplingUp       : 'MKA2',FORM,8.00"},
        {4, 3, 10, 5, 0, "MKB-3", "SphereCutter", "10.00", " CouplingUp       : 'MKB-3',FORM,8.00"},
        {5, 1, 8, 3, 0, "ZYL20", "SphereCutter", "8.00", " CouplingUp       : '',     ,0.0"},
        {1, 7, 16, 1, 0, "", "EndCutter", "16.00", " CouplingUp       : '',     ,0.0"},
        {60, 2, 0, 0, 0, "SK40", "InterHolder", "", " CouplingUp       : 'SK40',FORM,6.00"},
        {60, 51, 0, 0, 0, "SK40", "ToolHolder", "", " CouplingUp       : 'SK40',FORM,6.00"},
        {60, 99, 0, 0, 0, "SK40", "BasicHolder", "", " CouplingUp       : 'SK40',FORM,6.00"},
    };
    const auto c = contour({{0, 0, "C"}, {4, 0, "C"}, {6, 30, "C"}, {0, 30, "C"}});
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.tete);
        reset();
        ArticleTDM& a = ArticleTDMCourant();
        a.TOOLCLASSID = int16_t(k.classe);
        a.TOOLGROUPID = int16_t(k.groupe);
        a.Valeur[1] = k.v1;
        a.Valeur[6] = k.v6;
        a.Valeur[9] = k.v9;
        a.CONNECTORIDOUT = QString::fromLatin1(k.sortie);
        const QString out = dir + QStringLiteral("/k.txf");
        ASSERT_EQ(Ecriture_TXF_TDM(4, c, out), 0);
        const QString texte = QString::fromLatin1(testenv::readAll(out));
        EXPECT_TRUE(texte.contains(QStringLiteral("\r\n") + QString::fromLatin1(k.tete) + QStringLiteral("     : ''")));
        EXPECT_TRUE(texte.contains(QStringLiteral("\r\n") + QString::fromLatin1(k.couplage) + QStringLiteral("\r\n")));
        if (*k.diametre)
            EXPECT_TRUE(texte.contains(QStringLiteral(" Diameter         : ") + QString::fromLatin1(k.diametre) +
                                       QStringLiteral("\r\n")));
        else
            EXPECT_FALSE(texte.contains(QStringLiteral("Diameter"))) << "holders carry no cutter lines";
        EXPECT_EQ(texte.contains(QStringLiteral(" CouplingDn       : '',CLAMP,8.00,0.00,7.20\r\n")), *k.diametre == 0);
    }
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(TdmTxf, UnknownClassIsWrittenAsEndCutterAfterAMessage)
{
    ArticleTDM& a = ArticleTDMCourant();
    a.TOOLCLASSID = 7;
    a.TOOLGROUPID = 12;
    a.NAME21 = QStringLiteral("Taraud");
    a.Valeur[1] = 6;
    const QString out = dir + QStringLiteral("/x.txf");
    ASSERT_EQ(Ecriture_TXF_TDM(2, contour({{0, 0, "C"}, {3, 0, "C"}}), out), 0);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, "7->Taraud TOOLGROUPID= 12");
    const QString texte = QString::fromLatin1(testenv::readAll(out));
    EXPECT_TRUE(texte.contains(QStringLiteral("\r\nEndCutter     : ''")));
    EXPECT_TRUE(texte.contains(QStringLiteral(" Diameter         : 0.00\r\n")));
    EXPECT_TRUE(texte.contains(QStringLiteral(" TotalLen         : 0.00\r\n")));
}

TEST_F(TdmTxf, EmptyContourWritesNoFile)
{
    const QString out = dir + QStringLiteral("/vide.txf");
    EXPECT_EQ(Ecriture_TXF_TDM(0, VBArray<ContourPoint>(), out), 1);
    EXPECT_FALSE(QFile::exists(out));
    // A file that cannot be made leaves nothing behind.
    EXPECT_EQ(Ecriture_TXF_TDM(1, contour({{0, 0, "C"}}), dir + QStringLiteral("/no/dir/x.txf")), 4);
}

} // namespace
