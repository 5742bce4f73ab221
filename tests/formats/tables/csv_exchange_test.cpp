// The generic CSV import and export with a definition file of the test's own.

#include <gtest/gtest.h>

#include "core/inifile.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "formats/tables/ecriture_csv.h"
#include "formats/tables/lecture_csv_generique.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <QFile>

using namespace LECTURE_CSV_GENERIQUE;

namespace {

class CsvExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset();
        inifile::reset();
        model::reset();
        dir = testenv::freshDir(QStringLiteral("csv_exchange"));
        Settings& s = settings();
        anciens = s;
        s.Niveau_Import_CSV = 0;
        s.Type_CSV = 1;
        s.Type_Donnees_CSV = 1;
        s.Fichier_Config_CSV = definition("[TOOL_DEFINITION]\nTOOL_DEFINITION_DIAMETER=Diam;1;x\n"
                                          "TOOL_DEFINITION_IDENT=Name;1;x\nTOOL_DEFINITION_ORIGINEFOLDER=Folder;1;x\n"
                                          "TOOL_DEFINITION_EDGENR=Z;1;x\nTOOL_DEFINITION_CUTPARA_COMMENT=Note;1;x\n");
    }
    void TearDown() override
    {
        settings() = anciens;
        reset();
        model::reset();
    }
    QString definition(const QByteArray& texte)
    {
        return fichier("def.ini", texte);
    }
    QString fichier(const QString& nom, QByteArray texte, bool crlf = true)
    {
        if (crlf)
            texte.replace("\n", "\r\n");
        const QString p = dir + QLatin1Char('/') + nom;
        EXPECT_TRUE(testenv::writeAll(p, texte));
        return p;
    }
    static QStringList noms()
    {
        QStringList n;
        const ToolListe& l = model::library();
        for (int i = 1; i <= l.NB_Tool_Ind; ++i)
            n << l.Cutters[l.Tool_Ind[i]].Ident;
        return n;
    }
    static void existant()
    {
        Cutter c;
        c.Ident = QStringLiteral("Deja");
        model::library().addListedCutter(c);
    }

    Settings anciens;
    ScriptedUi ui;
    QString dir;
};

// ---- Import --------------------------------------------------------------------------------

TEST_F(CsvExchangeTest, ImportCases)
{
    struct Cas {
        const char* nom;
        QByteArray texte;
        int niveau, typeCsv;
        bool crlf;
        int resultat;
        QStringList outils;
    };
    const Cas cas[] = {
        {"skip", "junk line\nName;Diam\nA;10\n", 1, 1, true, 0, {"A"}},
        {"two headers", "Name;Diam\nNom;Diamètre\nA;10\nB;12\n", 0, 2, true, 0, {"A", "B"}},
        {"commas", "Diam,Name\n8,\"C,1\"\n", 0, 1, true, 0, {"C,1"}},
        {"LF only", "Name;Diam\nA;1\nB;2\n", 0, 1, false, 0, {"A", "B"}},
        {"empty line", "Name;Diam\nA;1\n\nB;2\n", 0, 1, true, 0, {"A", "B"}},
        // A file that gives no cutter never empties the library it replaces.
        {"header only", "Name;Diam\n", 0, 1, true, 0, {"Deja"}},
        {"maps nothing", "Foo;Bar\nA;1\n", 0, 1, true, 3, {"Deja"}},
        {"end while skipping", "Name;Diam\n", 3, 1, true, 4, {"Deja"}},
        {"no second header", "Name;Diam\n", 0, 2, true, 4, {"Deja"}},
        // A value its field cannot hold is named, the read goes on.
        {"too large", "Name;Z\nA;3\nB;70000\nC;2\n", 0, 1, true, 0, {"A", "B", "C"}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        model::reset();
        existant();
        settings().Niveau_Import_CSV = k.niveau;
        settings().Type_CSV = k.typeCsv;
        const QString p = fichier(QStringLiteral("in.csv"), k.texte, k.crlf);
        const QByteArray avant = testenv::readAll(p);
        EXPECT_EQ(Lecture_CSV_Generique(p, true), k.resultat);
        EXPECT_EQ(noms(), k.outils);
        EXPECT_EQ(testenv::readAll(p), avant);
    }
    EXPECT_EQ(Lecture_CSV_Generique(dir + QStringLiteral("/none.csv"), true), 1);
    EXPECT_EQ(Lecture_CSV_Generique(QString(), true), 1);
}

TEST_F(CsvExchangeTest, ARowBecomesACompletedCutterInItsFolder)
{
    const QString p = fichier(QStringLiteral("in.csv"), "Name;Diam;Z;Folder\nE10;10;2;a/b\n");
    ASSERT_EQ(Lecture_CSV_Generique(p, true), 0);
    const ToolListe& l = model::library();
    ASSERT_EQ(l.NB_Tool_Ind, 1);
    const Cutter& c = l.Cutters[l.Tool_Ind[1]];
    EXPECT_EQ(c.RotDir, QStringLiteral("R"));   // completed
    EXPECT_EQ(c.PlungeAng, 90);
    ASSERT_EQ(c.NbCutPara, 1);
    EXPECT_FALSE(c.Param[1].WorkMat.isEmpty()); // the cutting data completed with the defaults
    QStringList dossiers;
    for (int i = 1; i <= model::NbDossier(); ++i)
        dossiers << model::Dossiers()[i].Chemin;
    EXPECT_EQ(dossiers, QStringList({"LIB/a", "LIB/a/b"}));
}

TEST_F(CsvExchangeTest, FaultsAreReportedWithTheirLine)
{
    const QString p = fichier(QStringLiteral("in.csv"), "Name;Z\nA;3\nB;70000\n");
    ui.status2.clear();
    EXPECT_EQ(Lecture_CSV_Generique(p, true), 0);
    // Named with its line, column and text, in the read's box.
    const QString attendu = Ressource::MyLoadResString(21651).arg(p, QStringLiteral("3"), QStringLiteral("Z"),
                                                                  QStringLiteral("70000"));
    EXPECT_TRUE(ui.status2.contains(attendu)) << ui.status2.join('\n').toStdString();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.contains(attendu)) << ui.boxes[0].text.toStdString();

}

TEST_F(CsvExchangeTest, AssemblyRowsLeaveTheLibraryAsItIs)
{
    settings().Type_Donnees_CSV = 2;
    existant();
    const QString p = fichier(QStringLiteral("in.csv"), "Name;Diam\nA;1\n");
    ui.status2.clear();
    EXPECT_EQ(Lecture_CSV_Generique(p, true), 0);
    EXPECT_EQ(noms(), QStringList{"Deja"});
    EXPECT_TRUE(ui.status2.contains(Ressource::Lire_Texte(20321)));
}

// ---- Export --------------------------------------------------------------------------------

class CsvExportTest : public CsvExchangeTest {
protected:
    void SetUp() override
    {
        CsvExchangeTest::SetUp();
        settings().Fichier_Config_CSV =
            definition("[OUTPUT]\nHEADER=Name;Holder;Up;Down;Diam;Note;Nothing\n\n[TOOL_DEFINITION]\n"
                       "TOOL_DEFINITION_IDENT=Name;1;x\nTOOL_DEFINITION_DIAMETER=Diam;25.4;x\n"
                       "TOOL_DEFINITION_CUTPARA_COMMENT=Note;1;x\n\n[ASSM_DEFINITION]\nASSM_DEFINITION_HOLDER=Holder;1;x\n"
                       "ASSM_DEFINITION_COUPLINGUP_TYPNAME=Up;1;x\nASSM_DEFINITION_COUPLINGDN_TYPNAME=Down;1;x\n");
    }
    // A cutter with its sets' comments.
    static int outil(const QString& nom, float diametre, const QStringList& commentaires, bool liste = true)
    {
        Cutter c;
        c.Ident = nom;
        c.Diameter = diametre;
        c.NbCutPara = int(commentaires.size());
        c.Param.resize(c.NbCutPara);
        for (int k = 0; k < c.NbCutPara; ++k)
            c.Param[k + 1].Comment = commentaires[k];
        return liste ? model::library().addListedCutter(c) : model::library().addCutter(c);
    }
    static int composant(const QString& nom, const QString& haut, const QString& bas)
    {
        Holder h;
        h.Ident = nom;
        h.CpUp.Name = haut;
        h.CpDn.Name = bas;
        return model::library().addHolder(h);
    }
    QByteArray exporter(int mode, int attendu = 0)
    {
        const QString p = dir + QStringLiteral("/out.csv");
        QFile::remove(p);
        EXPECT_EQ(ECRITURE_CSV::Export_CSV(p, mode), attendu);
        return testenv::readAll(p);
    }
};

TEST_F(CsvExportTest, GoldenLines)
{
    outil(QStringLiteral("E25"), 25.4f, {QStringLiteral("one\r\ntwo")});
    outil(QString(), 0, {QString()});
    const int c = outil(QStringLiteral("C"), 12.7f, {QStringLiteral("c set")}, false);
    Tool t;
    t.Ident = QStringLiteral("T1");
    t.CutterIndex = c;
    t.NbHolder = 2;
    t.HolderList.resize(2);
    t.HolderList[1] = composant(QStringLiteral("H1"), QStringLiteral("SK"), QStringLiteral("ER32"));
    t.HolderList[2] = composant(QStringLiteral("H2"), QStringLiteral("HSK63"), QStringLiteral("X"));
    t.NbCutPara = 2;
    t.Param.resize(2);
    t.Param[1].Comment = QStringLiteral("a1");
    t.Param[2].Comment = QStringLiteral("a2");
    model::library().addTool(t);
    ui.status2.clear();
    EXPECT_EQ(exporter(2), QByteArray("Name;Holder;Up;Down;Diam;Note;Nothing\r\n"
                                      "E25;;;;1;one\\ntwo;\r\n"
                                      ";;;;0;;\r\n"
                                      "T1;H1/H2;HSK63;ER32;0.5;a1;\r\n"
                                      "T1;H1/H2;HSK63;ER32;0.5;a2;\r\n"
                                      "T1;H1/H2;HSK63;ER32;0.5;c set;\r\n"));
    // No unknown keyword; the assembly, which comes back as cutters, is
    // counted for the box (not said on the status line).
    EXPECT_TRUE(ui.status2.isEmpty()) << ui.status2.join('|').toStdString();
    EXPECT_EQ(ECRITURE_CSV::Pertes_Ecriture().assemblages, 1);
    EXPECT_EQ(ECRITURE_CSV::Pertes_Ecriture().colonnes, 0);
}

// The length columns of an assembly line follow the one out-length rule of
// every stack writer, so that stack and out length add up to the length
// written beside them whatever the assembly stored, and its cutter stands
// out by that out length (a cutter's own line keeps its own length).
TEST_F(CsvExportTest, AnAssemblysLengthColumnsAddUpByTheOneRule)
{
    settings().Fichier_Config_CSV =
        definition("[OUTPUT]\nHEADER=Name;L;Stack;Out;Tset;Cutter\n\n[TOOL_DEFINITION]\nTOOL_DEFINITION_IDENT=Name;1;x\n"
                   "TOOL_DEFINITION_LENGTH=Cutter;1;x\n\n"
                   "[ASSM_DEFINITION]\nASSM_DEFINITION_LENGTH=L;1;x\nASSM_DEFINITION_LENGTHTOOLHOLDER=Stack;1;x\n"
                   "ASSM_DEFINITION_LENGTHOUTPUT=Out;1;x\nASSM_DEFINITION_LENGTHTSET=Tset;1;x\n");
    const int c = outil(QStringLiteral("C"), 10, {QStringLiteral("set")}, false);
    model::library().Cutters[c].Length = 40;
    struct Cas {
        const char* nom;
        float longueur, pileStockee, sortie;
        const char* ligne;
    } cas[] = {
        {"agrees", 135, 100, 35, "A;135;100;35;7;35"},
        // A length typed again while the out length and stack were kept.
        {"disagrees", 150, 90, 35, "B;150;100;50;7;50"},
        // A reader that gives only the out length.
        {"no length", 0, 0, 30, "C;130;100;30;7;30"},
        // Nothing but the cutter: it stands out by its own length.
        {"nothing stored", 0, 0, 0, "D;140;100;40;7;40"},
    };
    const int h1 = composant(QStringLiteral("H1"), QString(), QString());
    const int h2 = composant(QStringLiteral("H2"), QString(), QString());
    model::library().Holders[h1].Length = 30;
    model::library().Holders[h2].Length = 70;
    QByteArray attendu = "Name;L;Stack;Out;Tset;Cutter\r\n";
    for (const Cas& x : cas) {
        Tool t;
        t.Ident = QString::fromLatin1(x.ligne).left(1);
        t.CutterIndex = c;
        t.Length = x.longueur;
        t.LengthToolHolder = x.pileStockee;
        t.LengthOutPut = x.sortie;
        t.LengthTset = 7;
        t.HolderList.append(h1);
        t.HolderList.append(h2);
        t.NbHolder = 2;
        model::library().addTool(t);
        attendu += QByteArray(x.ligne) + "\r\n";
    }
    outil(QStringLiteral("E"), 10, {QString()});
    model::library().Cutters[model::library().Tool_Ind[1]].Length = 55;
    attendu.insert(attendu.indexOf('\n') + 1, "E;;;;;55\r\n");
    EXPECT_EQ(exporter(2), attendu);
}

TEST_F(CsvExportTest, HiddenCuttersAndTheSelection)
{
    const int a = outil(QStringLiteral("A"), 1, {QString()});
    outil(QStringLiteral("B"), 1, {QString(), QString()});
    model::library().Cutters[a].Hidden = 1;
    const QByteArray entete("Name;Holder;Up;Down;Diam;Note;Nothing\r\n");
    EXPECT_EQ(exporter(2), entete + "B;;;;0.03937008;;\r\nB;;;;0.03937008;;\r\n");
    // The pop-up command writes the selected cutter, hidden or not.
    model::library().Sel_Tool = a;
    EXPECT_EQ(exporter(0), entete + "A;;;;0.03937008;;\r\n");
    // Nothing selected: the header line alone, said as such.
    model::library().Sel_Tool = 0;
    EXPECT_EQ(exporter(0), entete);
    EXPECT_TRUE(ECRITURE_CSV::Pertes_Ecriture().sansLigne);
}

// A line is a cutter's: an assembly of components alone has none, and the
// export names it rather than pass over it.
TEST_F(CsvExportTest, AnAssemblyWithoutCutterIsNamed)
{
    outil(QStringLiteral("A"), 1, {QString()});
    Tool t;
    t.Ident = QStringLiteral("Rallonge seule");
    model::library().addTool(t);
    exporter(2);
    EXPECT_EQ(ECRITURE_CSV::Pertes_Ecriture().sansFraise, 1);
}

TEST_F(CsvExportTest, TextsThatWouldBreakTheFileAreMended)
{
    outil(QStringLiteral("A;B\nC"), 0, {QStringLiteral("x;y")});
    ui.status2.clear();
    EXPECT_EQ(exporter(2), QByteArray("Name;Holder;Up;Down;Diam;Note;Nothing\r\nA,B C;;;;0;x,y;\r\n"));
    EXPECT_EQ(ui.status2.size(), 2);
}

// The box counts what the user's header leaves out, and only that: a feed
// the reader cannot work out again from F1, a comment, the unit, a second set
// (read back as a cutter of its own).
TEST_F(CsvExportTest, LossesAreWhatTheHeaderHasNoColumnFor)
{
    const int i = outil(QStringLiteral("E"), 10, {QStringLiteral("note"), QString()});
    Cutter& c = model::library().Cutters[i];
    c.Unit = QStringLiteral("MM");
    for (int k = 1; k <= 2; ++k) {
        c.Param[k].F1 = 1000;
        c.Param[k].F2 = 500;
        c.Param[k].Pc_F2 = 0.5f;
        for (int n = 3; n <= 6; ++n)
            c.Param[k].Fn(n) = 1000;
    }
    exporter(2);
    const ECRITURE_CSV::Pertes& p = ECRITURE_CSV::Pertes_Ecriture();
    // Its two lines share its name: read back as one cutter with both sets.
    EXPECT_EQ(p.plusieursJeux, 0);
    // The comment has its column.
    EXPECT_EQ(p.colonnes, 0);
    // The unit and the feeds are named with the element and the values that
    // come back: no feed has a column.
    EXPECT_EQ(p.nomsUnites, QStringList{QStringLiteral("E : MM")});
    ASSERT_EQ(p.nomsJeuxRelus.size(), 1);
    EXPECT_TRUE(p.nomsJeuxRelus[0].startsWith(QStringLiteral("E : 1 F1 1000 -> 0, F2 500 -> 0")))
        << p.nomsJeuxRelus[0].toStdString();

    settings().Fichier_Config_CSV =
        definition("[OUTPUT]\nHEADER=Name;Diam;Note;U;F2\n\n[TOOL_DEFINITION]\nTOOL_DEFINITION_IDENT=Name;1;x\n"
                   "TOOL_DEFINITION_DIAMETER=Diam;1;x\nTOOL_DEFINITION_CUTPARA_COMMENT=Note;1;x\n"
                   "TOOL_DEFINITION_UNIT=U;1;x\nTOOL_DEFINITION_CUTPARA_FEED2=F2;1;x\n");
    reset();
    exporter(2);
    EXPECT_EQ(p.colonnes, 0);
    // The unit and F2 have their columns; F1 has none.
    EXPECT_EQ(p.unites, 0);
    ASSERT_EQ(p.nomsJeuxRelus.size(), 1);
    EXPECT_FALSE(p.nomsJeuxRelus[0].contains(QStringLiteral("F2 500"))) << p.nomsJeuxRelus[0].toStdString();
    EXPECT_EQ(p.plusieursJeux, 0);
    // Without a column that names the tool its lines come back one cutter each.
    settings().Fichier_Config_CSV =
        definition("[OUTPUT]\nHEADER=Diam;Note;U;F2\n\n[TOOL_DEFINITION]\n"
                   "TOOL_DEFINITION_DIAMETER=Diam;1;x\nTOOL_DEFINITION_CUTPARA_COMMENT=Note;1;x\n"
                   "TOOL_DEFINITION_UNIT=U;1;x\nTOOL_DEFINITION_CUTPARA_FEED2=F2;1;x\n");
    reset();
    exporter(2);
    EXPECT_EQ(p.plusieursJeux, 1);
    // One set only and nothing without a column: no loss at all.
    c.NbCutPara = 1;
    c.Param.resize(1);
    exporter(2);
    EXPECT_EQ(p.plusieursJeux, 0);
    EXPECT_EQ(p.sansJeux + p.composants + p.remarques + p.numeros + p.idn + p.plusieursJeux + p.assemblages +
                  p.colonnes + p.contours + p.filetages,
              0);
}

// A tool's sets are written as lines that share every column but the set's;
// the reader makes them one tool again: 20 taps of 5 presets each come back
// as 20 taps of 5 sets, in order, and the box has nothing to say of them.
TEST_F(CsvExportTest, EachToolsSetsComeBackAsOneTool)
{
    for (int i = 1; i <= 20; ++i) {
        QStringList jeux;
        for (int k = 1; k <= 5; ++k)
            jeux << QStringLiteral("M%1 preset %2").arg(i).arg(k);
        Cutter& c = model::library().Cutters[outil(QStringLiteral("Tap M%1").arg(i), 2.54f * i, jeux)];
        c.Type = QStringLiteral("TAPCUTTER");
    }
    // Identical rows side by side are sets of one tool too: a name written
    // twice in a row is named in the box.
    outil(QStringLiteral("Twin"), 2.54f, {QStringLiteral("first")});
    outil(QStringLiteral("Twin"), 2.54f, {QStringLiteral("second")});
    const QString p = dir + QStringLiteral("/out.csv");
    ASSERT_EQ(ECRITURE_CSV::Export_CSV(p, 2), 0);
    const ECRITURE_CSV::Pertes& pertes = ECRITURE_CSV::Pertes_Ecriture();
    EXPECT_EQ(pertes.plusieursJeux, 0);
    EXPECT_EQ(pertes.fusionnes, 1);
    EXPECT_EQ(testenv::readAll(p).count('\n'), 1 + 20 * 5 + 2);

    model::reset();
    ASSERT_EQ(Lecture_CSV_Generique(p, true), 0);
    const ToolListe& l = model::library();
    ASSERT_EQ(l.NB_Tool_Ind, 21);
    for (int i = 1; i <= 20; ++i) {
        SCOPED_TRACE(i);
        const Cutter& c = l.Cutters[l.Tool_Ind[i]];
        EXPECT_EQ(c.Ident, QStringLiteral("Tap M%1").arg(i));
        EXPECT_FLOAT_EQ(c.Diameter, 2.54f * i);
        ASSERT_EQ(c.NbCutPara, 5);
        ASSERT_EQ(c.Param.count(), 5);
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(c.Param[k].Comment, QStringLiteral("M%1 preset %2").arg(i).arg(k));
    }
    const Cutter& jumeau = l.Cutters[l.Tool_Ind[21]];
    ASSERT_EQ(jumeau.NbCutPara, 2);
    EXPECT_EQ(jumeau.Param[2].Comment, QStringLiteral("second"));
}

// Rows are one tool's sets only when a column names the tool and every
// other column but the set's holds the same text, row after row.
TEST_F(CsvExchangeTest, OnlyAdjacentRowsOfOneNamedToolAreOneTool)
{
    settings().Fichier_Config_CSV =
        definition("[TOOL_DEFINITION]\nTOOL_DEFINITION_DIAMETER=Diam;1;x\nTOOL_DEFINITION_IDENT=Name;1;x\n"
                   "TOOL_DEFINITION_NUMBER=No;1;x\nTOOL_DEFINITION_CUTPARA_VC=Vc;1;x\n"
                   "TOOL_DEFINITION_CUTPARA_COMMENT=Note;1;x\n");
    struct Cas {
        const char* nom;
        QByteArray texte;
        QList<int> jeux; // sets of each cutter read, in order
    };
    const Cas cas[] = {
        {"one tool", "Name;Diam;Vc;Note\nA;10;100;a\nA;10;120;b\nA;10;140;c\n", {3}},
        // No column names a tool: rows alike stay tools of their own.
        {"no naming column", "Diam;Vc;Note\n10;100;a\n10;120;b\n", {1, 1}},
        {"empty name", "Name;Diam;Vc\n;10;100\n;10;120\n", {1, 1}},
        {"number 0 names nothing", "No;Diam;Vc\n0;10;100\n0;10;120\n", {1, 1}},
        {"number names", "No;Diam;Vc\n7;10;100\n7;10;120\n", {2}},
        {"another diameter", "Name;Diam;Vc\nA;10;100\nA;12;100\n", {1, 1}},
        // A column the definition does not know still tells tools apart.
        {"unmapped column differs", "Name;Diam;Shop;Vc\nA;10;x;100\nA;10;y;120\n", {1, 1}},
        {"not adjacent", "Name;Diam;Vc\nA;10;100\nB;10;100\nA;10;120\n", {1, 1, 1}},
        {"comma file", "Name,Diam,Vc\nA,10,100\nA,10,120\nB,8,90\n", {2, 1}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        model::reset();
        ASSERT_EQ(Lecture_CSV_Generique(fichier(QStringLiteral("in.csv"), k.texte), true), 0);
        const ToolListe& l = model::library();
        QList<int> jeux;
        for (int i = 1; i <= l.NB_Tool_Ind; ++i) {
            const Cutter& c = l.Cutters[l.Tool_Ind[i]];
            jeux << c.NbCutPara;
            ASSERT_EQ(c.Param.count(), c.NbCutPara);
        }
        EXPECT_EQ(jeux, k.jeux);
        EXPECT_EQ(l.Cutters.count(), jeux.size());
    }
    const Cutter& c = model::library().Cutters[1];
    EXPECT_FLOAT_EQ(c.Param[1].Vc, 100);
    EXPECT_FLOAT_EQ(c.Param[2].Vc, 120);
}

TEST_F(CsvExportTest, NoHeaderFailsAtTheFirstDataLine)
{
    settings().Fichier_Config_CSV = definition("[TOOL_DEFINITION]\nTOOL_DEFINITION_IDENT=Name;1;x\n");
    reset();
    // Without a data line the file is its (empty) header line.
    EXPECT_EQ(exporter(2), QByteArray("\r\n"));
    outil(QStringLiteral("A"), 1, {QString()});
    const QString p = fichier(QStringLiteral("old.csv"), "old");
    EXPECT_EQ(ECRITURE_CSV::Export_CSV(p, 2), 4);
    // A failed export leaves the file it would have replaced.
    EXPECT_EQ(testenv::readAll(p), QByteArray("old"));
}

TEST_F(CsvExportTest, WrittenThenReadBackKeepsTheCutterFields)
{
    settings().Fichier_Config_CSV = testenv::sourcePath("cnf/Import_CSV.ini");
    // The shipped file must stay as it is: the test works on a copy.
    const QString copie = fichier(QStringLiteral("Import_CSV.ini"), testenv::readAll(settings().Fichier_Config_CSV), false);
    settings().Fichier_Config_CSV = copie;
    Cutter c;
    c.Ident = QStringLiteral("Fraise D10");
    c.NumType = 2;
    c.Type = QStringLiteral("ENDCUTTER");
    c.OrigineFolder = QStringLiteral("Fraises/Carbure");
    c.Diameter = 10;
    c.ShankDiam = 10;
    c.CornerRad = 0.5f;
    c.Length = 30;
    c.CutEdgeLen = 12;
    c.TotalLen = 75;
    c.EdgeNr = 4;
    c.RotDir = QStringLiteral("R");
    c.PlungeAng = 90;
    c.NbCutPara = 1;
    c.Param.resize(1);
    CutParam& p = c.Param[1];
    p.WorkMat = QStringLiteral("ACIER");
    p.ToolMat = QStringLiteral("CARBURE");
    p.TypeOfApplication = QStringLiteral("CONTOURNAGE");
    p.Vc = 180;
    p.Fz = 0.05f;
    p.F1 = 1146;
    p.S = 5730;
    p.AP = 5;
    p.AE = 1.5f;
    p.Lub = 5;
    model::library().addListedCutter(c);
    const QString f = dir + QStringLiteral("/rt.csv");
    ASSERT_EQ(ECRITURE_CSV::Export_CSV(f, 2), 0);
    model::reset();
    ASSERT_EQ(Lecture_CSV_Generique(f, true), 0);
    ASSERT_EQ(model::library().NB_Tool_Ind, 1);
    const Cutter& r = model::library().Cutters[model::library().Tool_Ind[1]];
    EXPECT_EQ(r.Ident, c.Ident);
    EXPECT_EQ(r.NumType, 2);
    EXPECT_EQ(r.Type, c.Type);
    EXPECT_EQ(r.OrigineFolder, c.OrigineFolder);
    for (float Cutter::*m : {&Cutter::Diameter, &Cutter::ShankDiam, &Cutter::CornerRad, &Cutter::Length,
                             &Cutter::CutEdgeLen, &Cutter::TotalLen})
        EXPECT_FLOAT_EQ(r.*m, c.*m);
    EXPECT_EQ(r.EdgeNr, 4);
    const CutParam& q = r.Param[1];
    EXPECT_EQ(q.WorkMat, p.WorkMat);
    EXPECT_EQ(q.ToolMat, p.ToolMat);
    EXPECT_EQ(q.TypeOfApplication, p.TypeOfApplication);
    EXPECT_FLOAT_EQ(q.Vc, p.Vc);
    EXPECT_FLOAT_EQ(q.Fz, p.Fz);
    EXPECT_EQ(q.F1, p.F1);
    EXPECT_EQ(q.S, p.S);
    EXPECT_FLOAT_EQ(q.AP, p.AP);
    EXPECT_FLOAT_EQ(q.AE, p.AE);
    EXPECT_EQ(q.Lub, p.Lub);
}

TEST(CsvExportTexts, SeriesAndCoolantNames)
{
    const std::pair<int, const char*> series[] = {{0, ""}, {1, "Extra-Courte"}, {5, "Extra-Longue"}, {6, "Inconnue"}, {-1, "Inconnue"}};
    for (const auto& s : series)
        EXPECT_EQ(ECRITURE_CSV::Texte_Serie(s.first), QString::fromUtf8(s.second)) << s.first;
    const std::pair<int, const char*> lubrifiants[] = {{0, ""}, {1, "Air Pulsé Central"}, {10, "Aspiration"},
                                                       {11, "Spécial 2"}, {19, "Spécial 10"}, {20, "Inconnue"}};
    for (const auto& l : lubrifiants)
        EXPECT_EQ(ECRITURE_CSV::Texte_Lubrification(l.first), QString::fromUtf8(l.second)) << l.first;
}

} // namespace
