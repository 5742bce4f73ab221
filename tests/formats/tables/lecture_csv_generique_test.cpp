#include <gtest/gtest.h>

#include "core/inifile.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "core/version.h"
#include "formats/tables/lecture_csv_generique.h"
#include "formats/tables/nombres_en_cours.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>
#include <tuple>

using namespace LECTURE_CSV_GENERIQUE;

namespace {

class CsvDefinitionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset();
        inifile::reset();
        model::library() = ToolListe{};
        dir = testenv::freshDir(QStringLiteral("csv_def"));
    }
    void TearDown() override
    {
        reset();
        model::library() = ToolListe{};
    }
    // A definition file holding the given lines (CR LF, Windows-1252 as
    // written by hand in plain ASCII here).
    QString fichier(const QByteArray& texte, const QString& nom = QStringLiteral("def.ini"))
    {
        QByteArray b = texte;
        b.replace("\n", "\r\n");
        const QString p = dir + QLatin1Char('/') + nom;
        EXPECT_TRUE(testenv::writeAll(p, b));
        return p;
    }
    static quint64 inode(const QString& p)
    {
        struct stat s {};
        return ::stat(p.toLocal8Bit().constData(), &s) == 0 ? quint64(s.st_ino) : 0;
    }
    // The stamp lines are the only ones that depend on the day and the version.
    static QByteArray sansTampon(QByteArray b)
    {
        QString t = QString::fromLatin1(b);
        t.replace(QRegularExpression(QStringLiteral("^Version=[^\r]*\r$"), QRegularExpression::MultilineOption),
                  QStringLiteral("Version=V\r"));
        t.replace(QRegularExpression(QStringLiteral("^Date=[^\r]*\r$"), QRegularExpression::MultilineOption),
                  QStringLiteral("Date=D\r"));
        return t.toLatin1();
    }

    ScriptedUi ui;
    QString dir;
};

// ---- The definition file -----------------------------------------------------------

TEST_F(CsvDefinitionTest, AMissingFileIsWrittenWholeAndUsedAtOnce)
{
    const QString p = dir + QStringLiteral("/Import_CSV.ini");
    Charger_Definition_CSV(p);
    const QByteArray ecrit = testenv::readAll(p);
    // The shipped file is exactly what the loader writes into an empty folder,
    // with the export's header line added at its end.
    QByteArray livre = testenv::readAll(testenv::sourcePath("cnf/Import_CSV.ini"));
    const qsizetype sortie = livre.indexOf("\r\n[OUTPUT]\r\n");
    ASSERT_GT(sortie, 0);
    EXPECT_EQ(sansTampon(ecrit), sansTampon(livre.left(sortie)));
    EXPECT_TRUE(ecrit.startsWith("[tallemo]\r\nVersion=" + VersionProgramme().toLatin1() + "\r\nDate="));
    const QString date = QString::fromLatin1(ecrit.mid(ecrit.indexOf("Date=") + 5, 19));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$")).match(date).hasMatch())
        << date.toStdString();
    EXPECT_FALSE(ecrit.contains("[TRADUCTION]"));
    EXPECT_FALSE(ecrit.contains("[OUTPUT]"));

    const Tables& t = tables();
    EXPECT_EQ(t.Outil.size(), NombreDefinitionsOutil);
    EXPECT_EQ(t.Composant.size(), NombreDefinitionsComposant);
    const DefinitionCSV d = Definition_Outil(QStringLiteral("TOOL_DEFINITION_DIAMETER"));
    EXPECT_EQ(d.Cle, QStringLiteral("TOOL_DEFINITION_DIAMETER"));
    EXPECT_EQ(d.Facteur, 1.0f);
    EXPECT_EQ(d.Description, QStringLiteral("SINGLE DIAMETRE"));
    EXPECT_EQ(t.Outil[PremiereDefinitionAssemblage].Cle, QStringLiteral("ASSM_DEFINITION_TOOL"));
    EXPECT_EQ(Valeur_Par_Texte(QStringLiteral("SPHERECUTTER"), Table::TOOL_TYPE).Code, 1);
    EXPECT_EQ(table(Table::LUBRIF).size(), 21);
    EXPECT_EQ(Definition_Chargee(), QFileInfo(p).canonicalFilePath());

    // A second load changes nothing; a complete file with this version's
    // stamp is not even rewritten.
    const quint64 avant = inode(p);
    inifile::reset();
    Charger_Definition_CSV(p);
    EXPECT_EQ(testenv::readAll(p), ecrit);
    EXPECT_EQ(inode(p), avant);
}

TEST_F(CsvDefinitionTest, AnOlderStampIsRenewedAndMissingKeysAdded)
{
    const QString p = fichier("[tallemo]\nVersion=1.0\nDate=01/01/2000 00:00:00\n\n[TOOL_DEFINITION]\n"
                              "TOOL_DEFINITION_DIAMETER=Diam;25.4;mm\nMINE=kept\n");
    Charger_Definition_CSV(p);
    const QByteArray b = testenv::readAll(p);
    EXPECT_TRUE(b.startsWith("[tallemo]\r\nVersion=" + VersionProgramme().toLatin1() + "\r\nDate="));
    EXPECT_FALSE(b.contains("01/01/2000"));
    // Keys the loader does not know stay; a key with a value is not rewritten.
    EXPECT_TRUE(b.contains("TOOL_DEFINITION_DIAMETER=Diam;25.4;mm\r\nMINE=kept\r\n"));
    EXPECT_TRUE(b.contains("TOOL_DEFINITION_LENGTH=TOOL_DEFINITION_LENGTH;1;SINGLE LONGUEUR SORTIE\r\n"));
    EXPECT_TRUE(b.contains("TOOL_DEFINITION_REF_FABRICANT=TOOL_DEFINITION_REF_FABRICANT;1;STRING REFERENCE FABRICANT  \r\n"));
}

TEST_F(CsvDefinitionTest, ValueSyntax)
{
    const QString p = fichier("[TRADUCTION]\nNombre=2\nTraduction1=Fraise;Mill\n\n"
                              "[TOOL_TYPE]\nSPHERECUTTER=Ball;2.6;x\nENDCUTTER=Flat;2.5;x\nCONECUTTER=Cone\n\n"
                              "[TOOL_DEFINITION]\nTOOL_DEFINITION_DIAMETER=Diam;25.4;mm\nTOOL_DEFINITION_LENGTH=Len\n"
                              "TOOL_DEFINITION_IDENT=A;1;B;C\nTOOL_DEFINITION_TOTALLEN=Diam;1;dup\n"
                              "TOOL_DEFINITION_CUTEDGELEN= Lc ; 2e1x;  desc\n");
    Charger_Definition_CSV(p);
    struct Cas {
        const char* colonne;
        const char* cle;
        float facteur;
        const char* description;
    };
    const Cas cas[] = {
        {"Diam", "TOOL_DEFINITION_DIAMETER", 25.4f, "mm"},  // a column defined twice: the earlier key wins
        {"Len", "TOOL_DEFINITION_LENGTH", 0, ""},            // no ";": factor 0
        {"A", "TOOL_DEFINITION_IDENT", 1, "C"},              // the description is after the last ";"
        {"Lc ", "TOOL_DEFINITION_CUTEDGELEN", 20, "  desc"}, // blanks skipped in the number, kept in the texts
        {"Nothing", "", 0, ""},
    };
    for (const Cas& k : cas) {
        const DefinitionCSV d = Definition_Outil(QString::fromLatin1(k.colonne));
        EXPECT_EQ(d.Cle, QString::fromLatin1(k.cle)) << k.colonne;
        EXPECT_FLOAT_EQ(d.Facteur, k.facteur) << k.colonne;
        EXPECT_EQ(d.Description, QString::fromLatin1(k.description)) << k.colonne;
    }
    // Codes round halves to even; a code without ";" is read from the whole value.
    EXPECT_EQ(Valeur_Par_Texte(QStringLiteral("Ball"), Table::TOOL_TYPE).Code, 3);
    EXPECT_EQ(Valeur_Par_Texte(QStringLiteral("Flat"), Table::TOOL_TYPE).Code, 2);
    EXPECT_EQ(Valeur_Par_Mot(QStringLiteral("CONECUTTER"), Table::TOOL_TYPE).Code, 0);
    // Two translations counted, one given: the second pair is empty.
    ASSERT_EQ(tables().Traductions.size(), 2);
    EXPECT_EQ(tables().Traductions[0].Nom, QStringLiteral("Fraise"));
    EXPECT_EQ(tables().Traductions[0].Valeur, QStringLiteral("Mill"));
    EXPECT_TRUE(tables().Traductions[1].Nom.isEmpty());
    EXPECT_EQ(Reparer_Ligne_CSV(QStringLiteral("Fraise;Fraise 10")), QStringLiteral("Mill;Mill 10"));
    // Translation keys are never written.
    EXPECT_FALSE(testenv::readAll(p).contains("Traduction2"));
}

TEST_F(CsvDefinitionTest, LookUpsReturnTheFirstEntryAndReportMisses)
{
    Charger_Definition_CSV(dir + QStringLiteral("/Import_CSV.ini"));
    EXPECT_EQ(Valeur_Par_Code(0, Table::LUBRIF).Mot, QStringLiteral("AUCUNE"));
    EXPECT_EQ(Valeur_Par_Code(0, Table::MODE_EBAUCHE).Mot, QStringLiteral("INCONNUE"));
    EXPECT_EQ(Valeur_Par_Code(13, Table::LUBRIF).Mot, QStringLiteral("SPÉCIAL 4"));
    ui.status2.clear();
    EXPECT_EQ(Valeur_Par_Texte(QString(), Table::SERIE).Code, 0);
    EXPECT_EQ(Valeur_Par_Mot(QString(), Table::SERIE).Code, 0);
    EXPECT_EQ(Valeur_Par_Code(0, Table::SERIE).Mot, QStringLiteral("INCONNUE"));
    EXPECT_EQ(Valeur_Par_Code(-3, Table::SERIE).Mot, QString());
    EXPECT_TRUE(ui.status2.isEmpty()) << ui.status2.join('|').toStdString();
    Valeur_Par_Texte(QStringLiteral("zz"), Table::SERIE);
    Valeur_Par_Mot(QStringLiteral("yy"), Table::SERIE);
    Valeur_Par_Code(77, Table::SERIE);
    EXPECT_EQ(ui.status2, QStringList({QStringLiteral("TypeQuenOutil non trouvé :zz"),
                                       QStringLiteral("Type CSV non trouvé :yy"),
                                       QStringLiteral("Type INT CSV non trouvé :77")}));
}

TEST_F(CsvDefinitionTest, CountsAndCodesOutOfRangeDoNotStopTheLoad)
{
    const QString p = fichier("[TRADUCTION]\nNombre=-4\n\n[TOOL_TYPE]\nSPHERECUTTER=Ball;99999;x\n\n"
                              "[TOOL_DEFINITION]\nTOOL_DEFINITION_DIAMETER=Diam;1e60;x\n");
    Charger_Definition_CSV(p);
    EXPECT_TRUE(tables().Traductions.isEmpty());
    EXPECT_EQ(Valeur_Par_Texte(QStringLiteral("Ball"), Table::TOOL_TYPE).Code, 0);
    EXPECT_EQ(Definition_Outil(QStringLiteral("Diam")).Facteur, 0.0f);
    EXPECT_EQ(tables().Outil.size(), NombreDefinitionsOutil);
}

TEST_F(CsvDefinitionTest, EachUserReloadsAfterTheOther)
{
    const QString a = fichier("[TOOL_DEFINITION]\nTOOL_DEFINITION_DIAMETER=DA\n", QStringLiteral("a.ini"));
    const QString b = fichier("[TOOL_DEFINITION]\nTOOL_DEFINITION_DIAMETER=DB\n", QStringLiteral("b.ini"));
    EXPECT_TRUE(Assurer_Definition_CSV(a));
    EXPECT_FALSE(Assurer_Definition_CSV(dir + QStringLiteral("/./a.ini")));
    EXPECT_EQ(Definition_Outil(QStringLiteral("DA")).Cle, QStringLiteral("TOOL_DEFINITION_DIAMETER"));
    EXPECT_TRUE(Assurer_Definition_CSV(b));
    EXPECT_TRUE(Definition_Outil(QStringLiteral("DA")).Cle.isEmpty());
    EXPECT_TRUE(Assurer_Definition_CSV(a));
    EXPECT_EQ(Definition_Outil(QStringLiteral("DA")).Cle, QStringLiteral("TOOL_DEFINITION_DIAMETER"));
}

// ---- Lines ---------------------------------------------------------------------------

TEST_F(CsvDefinitionTest, LinesAreRepairedAndSplit)
{
    struct Cas {
        const char* ligne;
        const char* repare;
    };
    const Cas cas[] = {
        {"a,b,\"c,d\",e", "a;b;c,d;e"},
        {"a,\"b,c\",\"d,e\",f", "a;b,c;\"d;e\";f"}, // only the first quoted section is protected
        {"a;b,c", "a;b,c"},                           // a ";" line stays as it is
        {"a,\"b,c", "a;b,c"},                         // an unclosed quote protects the rest
        {"plain", "plain"},
    };
    for (const Cas& k : cas)
        EXPECT_EQ(Reparer_Ligne_CSV(QString::fromLatin1(k.ligne)), QString::fromLatin1(k.repare)) << k.ligne;

    QStringList champs{QStringLiteral("kept")};
    Decouper_Ligne(QStringLiteral("single"), champs);
    EXPECT_EQ(champs, QStringList{QStringLiteral("kept")});
    Decouper_Ligne(QStringLiteral(" a ; b;;c "), champs);
    EXPECT_EQ(champs, QStringList({"a", "b", "", "c"}));
    Decouper_Ligne_Base1(QStringLiteral("x; a ;b"), champs);
    EXPECT_EQ(champs, QStringList({"", "a", "b"}));
    EXPECT_EQ(Nombre_CSV(u"12,5"), 12.0);
    EXPECT_EQ(Nombre_CSV(u" 1 2.5e1"), 125.0);
    EXPECT_EQ(Nombre_CSV(u"&H10"), 0.0);
    EXPECT_EQ(Nombre_CSV(u"x1"), 0.0);

    // Every line end ends a line, LF alone included; Windows-1252 text.
    textlines::LineReader r(QByteArray("A,B\nc\xe9,2\r\nx;y\rlast"));
    QString l;
    QStringList lignes;
    while (Lire_Ligne_CSV(r, l))
        lignes.append(l);
    EXPECT_EQ(lignes, QStringList({"A;B", QStringLiteral("cé;2"), "x;y", "last"}));
}

// ---- Rows ------------------------------------------------------------------------------

class CsvRowTest : public CsvDefinitionTest {
protected:
    void SetUp() override
    {
        CsvDefinitionTest::SetUp();
        Charger_Definition_CSV(fichier("[TOOL_DEFINITION]\nTOOL_DEFINITION_DIAMETER=Diam;1;x\n"
                                       "TOOL_DEFINITION_IDENT=Name;1;x\nTOOL_DEFINITION_SHANKDIAM=Shank;1;x\n"
                                       "TOOL_DEFINITION_CORNERRAD=R;1;x\nTOOL_DEFINITION_COREDIAM=Core;1;x\n"
                                       "TOOL_DEFINITION_POINTDIAM=Tip;1;x\nTOOL_DEFINITION_LENGTH=L;1;x\n"
                                       "TOOL_DEFINITION_CUTEDGELEN=Lc;1;x\nTOOL_DEFINITION_TOTALLEN=Lt;1;x\n"
                                       "TOOL_DEFINITION_TYP=Type;1;x\nTOOL_DEFINITION_ROTDIR=Rot;1;x\n"
                                       "TOOL_DEFINITION_MILL_DRILL_LATHE_STR=Techno;1;x\n"
                                       "TOOL_DEFINITION_EDGENR=Z;1;x\nTOOL_DEFINITION_NUMBER=T;1;x\n"
                                       "TOOL_DEFINITION_CUTPARA_FEED1=F;1;x\nTOOL_DEFINITION_CUTPARA_LUBRIF=Cool;1;x\n"
                                       "TOOL_DEFINITION_CUTPARA_COMMENT=Note;1;x\nTOOL_DEFINITION_WEIGHT=Kg;1000;x\n"
                                       "TOOL_DEFINITION_CUTPARA_VC=Vc;2;x\n"
                                       "\n[TOOL_TYPE]\nENDCUTTER=Flat;2;x\nCONECUTTER=Cone;3;x\n"
                                       "\n[HOLDER_DEFINITION]\nHOLDER_DEFINITION_IDENT=Name;1;x\n"
                                       "HOLDER_DEFINITION_COUPLINGDN_DIAMETER=Dn;25.4;x\n"
                                       "HOLDER_DEFINITION_TYP=Class;1;x\n"));
    }
    // The column map of a header line.
    static QList<DefinitionCSV> colonnes(const QString& entete)
    {
        QList<DefinitionCSV> c{DefinitionCSV{}};
        Colonnes_CSV(entete, c);
        return c;
    }
    Cutter& ligne(const QString& entete, const QString& valeurs, const QString& type = {})
    {
        const int i = Ligne_Vers_Outil(colonnes(entete), valeurs.split(QLatin1Char(';')), type);
        return model::library().Cutters[i];
    }
};

// Two named rows are one tool's sets when their identities, the texts their
// columns but the set's join to, are alike: compared column by column, the
// answer must be that of the joined texts, whatever the rows hold.
TEST_F(CsvRowTest, RowsComparedInPlaceAgreeWithTheirJoinedIdentities)
{
    const Identite_Lignes identite(colonnes(QStringLiteral("Name;Diam;T;F")));
    struct Cas {
        const char* a;
        const char* b;
        bool separateurs; // values that may hold a ";", as the export's
        bool memes;
    };
    const Cas cas[] = {
        {"E10;10;3;100", "E10;10;3;100", false, true},
        {"E10;10;3;100", "E10;10;3;250", false, true},  // the set's column only
        {"E10;10;3;100", "E10;12;3;100", false, false}, // a value
        {"E10;10;3;100", "E11;10;3;100", false, false}, // the name
        {"E10;10;3;100", "E10;10;4;100", false, false}, // the number
        {"E10;10", "E10;10;;", false, true},            // fields missing at the end, or empty
        {"E10;10", "E10;10;3", false, false},
        {"E10;10;3;100", "E10;10;3;100", true, true},
        {"E10;10;3;100", "E10;12;3;100", true, false},
    };
    for (const Cas& c : cas) {
        const QStringList a = QString::fromUtf8(c.a).split(QLatin1Char(';'));
        const QStringList b = QString::fromUtf8(c.b).split(QLatin1Char(';'));
        ASSERT_TRUE(identite.nommee(a) && identite.nommee(b)) << c.a << " / " << c.b;
        EXPECT_EQ(identite.memes(a, b, c.separateurs), c.memes) << c.a << " / " << c.b;
        EXPECT_EQ(identite(a) == identite(b), c.memes) << c.a << " / " << c.b;
    }
    // Values that hold a ";" (a name the export writes as it is) join to
    // the text of other values: the line read back is split as one.
    const QStringList nomAvecSeparateur{QStringLiteral("E10;10"), QStringLiteral("3"), QString(), QStringLiteral("100")};
    const QStringList coupee{QStringLiteral("E10"), QStringLiteral("10;3"), QString(), QStringLiteral("250")};
    EXPECT_TRUE(identite.memes(nomAvecSeparateur, coupee, true));
    const QStringList autre{QStringLiteral("E10"), QStringLiteral("10;4"), QString(), QStringLiteral("100")};
    EXPECT_FALSE(identite.memes(nomAvecSeparateur, autre, true));
    // A row no naming column names has no identity.
    EXPECT_FALSE(identite.nommee(QStringList{QString(), QStringLiteral("10"), QStringLiteral("0")}));
    EXPECT_TRUE(identite(QStringList{QString(), QStringLiteral("10"), QStringLiteral("0")}).isEmpty());
}

TEST_F(CsvRowTest, ARowBecomesAListedCutterWithOneSet)
{
    Cutter& c = ligne(" Name ;Diam;Z;T;F;Cool;Note;Kg;Vc;Unknown;Rot;Techno",
                      "E10;10.5;3;12;1500;INTÉRIEUR AIR;a\\nb;2;150;zz; L;Percage;extra");
    const ToolListe& lib = model::library();
    ASSERT_EQ(lib.NB_Tool_Ind, 1);
    EXPECT_EQ(lib.Cutters[lib.Tool_Ind[1]].Ident, QStringLiteral("E10"));
    EXPECT_EQ(c.AssemblyOnly, 0);
    EXPECT_FLOAT_EQ(c.Diameter, 10.5f);
    EXPECT_EQ(c.EdgeNr, 3);
    EXPECT_EQ(c.Number, 12);
    EXPECT_FLOAT_EQ(c.Weight, 2); // no factor for the weight
    ASSERT_EQ(c.NbCutPara, 1);
    EXPECT_EQ(c.Param[1].F1, 1500);
    EXPECT_EQ(c.Param[1].Lub, 1);
    EXPECT_EQ(c.Param[1].Comment, QStringLiteral("a\r\nb"));
    EXPECT_FLOAT_EQ(c.Param[1].Vc, 300);
    EXPECT_TRUE(c.RotDir.isEmpty()); // " L" is not the text "L"
    EXPECT_EQ(c.TypeTool, 1);        // "Percage"
    // No type column, no type text: no type.
    EXPECT_EQ(c.NumType, 0);
    EXPECT_TRUE(c.Type.isEmpty());

    // A type text that matches nothing is the special cutter; a row shorter
    // than the header leaves the rest empty.
    Cutter& d = ligne("Name;Diam;Techno", "D", QStringLiteral("Nope"));
    EXPECT_EQ(d.NumType, 0);
    EXPECT_EQ(d.Type, QStringLiteral("SPECIALCUTTER"));
    EXPECT_EQ(d.Diameter, 0);
    EXPECT_EQ(d.TypeTool, 0);
    Cutter& e = ligne("Type;Name", "Flat;F1", QStringLiteral("Cone"));
    EXPECT_EQ(e.NumType, 2); // the column wins over the type text
    EXPECT_EQ(e.Type, QStringLiteral("ENDCUTTER"));
}

TEST_F(CsvRowTest, UnknownColumnsAreReportedOncePerRow)
{
    const QList<DefinitionCSV> c = colonnes(QStringLiteral("Name;ASSM_DEFINITION_IDENT;Other"));
    ui.status2.clear();
    Ligne_Vers_Outil(c, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {});
    Ligne_Vers_Outil(c, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {});
    EXPECT_EQ(ui.status2.count(QStringLiteral("Keyword inconnu pour Outil CSV :ASSM_DEFINITION_IDENT")), 2);
    EXPECT_EQ(ui.status2.size(), 2) << ui.status2.join('|').toStdString();
}

// A number its field cannot hold (a count beyond a 16-bit field, a length
// beyond a Single or too small for one) is named with its line, column and
// text like a number beyond a Double, and the row goes on: the other columns
// are taken.
TEST_F(CsvRowTest, ANumberItsFieldCannotHoldIsNamedAndTheRowGoesOn)
{
    ModuleGeneral::LignesIgnorees ignorees;
    ModuleGeneral::NombresFichier nombres(ignorees, QStringLiteral("a.csv"));
    const NombresEnCours::Portee portee(nombres);
    NombresEnCours::Ligne(2);
    Cutter& c = ligne(QStringLiteral("Name;Z;Diam;Kg;T"), QStringLiteral("big;70000;1e308;7e-46;5"));
    EXPECT_EQ(c.Ident, QStringLiteral("big"));
    EXPECT_EQ(c.EdgeNr, 0);
    EXPECT_EQ(c.Diameter, 0);
    EXPECT_EQ(c.Weight, 0);
    EXPECT_EQ(c.Number, 5);
    EXPECT_EQ(ignorees.nombre(), 3);
    const QString m = ignorees.message(QStringLiteral("a.csv"), nombres.refus());
    for (const auto& [colonne, texte] : {std::pair<const char*, const char*>{"Z", "70000"}, {"Diam", "1e308"},
                                         {"Kg", "7e-46"}})
        EXPECT_TRUE(m.contains(Ressource::MyLoadResString(21651).arg("a.csv", "2", colonne, texte)))
            << colonne << "\n" << m.toStdString();
}

// A fraction in a count, a tool number or a feed becomes the whole number it
// always did (halves to even) and is named with its line, column and that
// number among the read's remarks, not among its values left out.
TEST_F(CsvRowTest, AFractionInAWholeNumberColumnIsRoundedAndNamed)
{
    ModuleGeneral::LignesIgnorees ignorees;
    ModuleGeneral::NombresFichier nombres(ignorees, QStringLiteral("a.csv"));
    const NombresEnCours::Portee portee(nombres);
    NombresEnCours::Ligne(2);
    Cutter& c = ligne(QStringLiteral("Name;Z;T;F;Diam"), QStringLiteral("R;2.5;7.5;1500.5;10.5"));
    EXPECT_EQ(c.EdgeNr, 2);
    EXPECT_EQ(c.Number, 8);
    ASSERT_EQ(c.NbCutPara, 1);
    EXPECT_EQ(c.Param[1].F1, 1500);
    EXPECT_FLOAT_EQ(c.Diameter, 10.5f);
    EXPECT_EQ(ignorees.nombre(), 0);
    EXPECT_EQ(ignorees.arrondis(), 3);
    const QString m = ignorees.message(QStringLiteral("a.csv"));
    for (const auto& [colonne, texte, pris] : {std::tuple<const char*, const char*, const char*>{"Z", "2.5", "2"},
                                               {"T", "7.5", "8"},
                                               {"F", "1500.5", "1500"}})
        EXPECT_TRUE(m.contains(Ressource::MyLoadResString(21849).arg("a.csv", "2", colonne, texte, pris)))
            << colonne << "\n" << m.toStdString();
}

TEST_F(CsvRowTest, CompletionByType)
{
    struct Cas {
        const char* type;
        float d, r, core, tip, lc;
        float rAttendu, coreAttendu;
    };
    const Cas cas[] = {
        {"Flat", 10, 6, 0, 0, 20, 5, 0},     // corner radius limited to D/2
        {"Flat", 10, 2, 7, 0, 20, 2, 4},     // core limited to 0.8 D - 2 R
        {"Flat", 10, 2, 6, 0, 20, 2, 6},
        {"", 10, 6, 9, 0, 20, 6, 9},         // no type: nothing
    };
    for (const Cas& k : cas) {
        Cutter& c = ligne(QStringLiteral("Type;Diam;R;Core;Tip;Lc"),
                          QStringLiteral("%1;%2;%3;%4;%5;%6").arg(QLatin1String(k.type)).arg(k.d).arg(k.r).arg(k.core).arg(k.tip).arg(k.lc));
        Completer_Outil_CSV(c);
        EXPECT_FLOAT_EQ(c.CornerRad, k.rAttendu) << k.type << k.r;
        EXPECT_FLOAT_EQ(c.CoreDiam, k.coreAttendu) << k.type << k.core;
        EXPECT_EQ(c.RotDir, QStringLiteral("R"));
        EXPECT_EQ(c.PlungeAng, 90);
    }
    EXPECT_TRUE(ui.boxes.isEmpty());

    // A cone mill whose core is wider than its tip asks, then takes 0.8 x tip.
    Cutter& cone = ligne(QStringLiteral("Type;Diam;R;Core;Tip"), QStringLiteral("Cone;10;1;5;4"));
    Completer_Outil_CSV(cone);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::Lire_Texte(1311));
    EXPECT_TRUE(ui.boxes[0].text.contains(QStringLiteral("iam")));
    EXPECT_FLOAT_EQ(cone.CoreDiam, 3.2f);
}

TEST_F(CsvRowTest, AWiderShankGivesABodyProfile)
{
    Cutter& c = ligne(QStringLiteral("Diam;Shank;L;Lc;Lt"), QStringLiteral("10;12;50;20;80"));
    Completer_Outil_CSV(c);
    ASSERT_EQ(c.NbProfil, 5);
    const float attendu[5][2] = {{0, 0}, {5, 0}, {6, 20}, {6, 60}, {0, 60}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(c.Profil[i + 1].X, attendu[i][0]) << i;
        EXPECT_FLOAT_EQ(c.Profil[i + 1].Y, attendu[i][1]) << i;
        EXPECT_EQ(c.Profil[i + 1].Kind, QStringLiteral("C"));
    }
    // Shorter than twice its cutting edge: the shoulder at L - Lc, never below the tip.
    Cutter& court = ligne(QStringLiteral("Diam;Shank;L;Lc;Lt"), QStringLiteral("10;12;30;20;80"));
    Completer_Outil_CSV(court);
    EXPECT_FLOAT_EQ(court.Profil[3].Y, 10);
    Cutter& trop = ligne(QStringLiteral("Diam;Shank;L;Lc;Lt"), QStringLiteral("10;12;10;20;80"));
    Completer_Outil_CSV(trop);
    EXPECT_FLOAT_EQ(trop.Profil[3].Y, 0);
    // Not wider: no body.
    Cutter& egal = ligne(QStringLiteral("Diam;Shank"), QStringLiteral("10;10"));
    Completer_Outil_CSV(egal);
    EXPECT_EQ(egal.NbProfil, 0);
}

TEST_F(CsvRowTest, ARowBecomesAListedComponent)
{
    QList<DefinitionCSV> c;
    for (const char* f : {"Name", "Dn", "Class", "Nope"})
        c.append(Definition_Holder(QString::fromLatin1(f)));
    ui.status2.clear();
    // No type text and no class column: a basic holder.
    const int i = Ligne_Vers_Composant(c.mid(0, 2), {QStringLiteral("H1"), QStringLiteral("1")}, {});
    const Holder& h = model::library().Holders[i];
    EXPECT_EQ(model::library().NB_Comp_Ind, 1);
    EXPECT_EQ(h.Ident, QStringLiteral("H1"));
    EXPECT_FLOAT_EQ(h.CpDn.Diam, 25.4f);
    EXPECT_EQ(h.NumTyp, 1);
    EXPECT_EQ(h.Type, QStringLiteral("BASICHOLDER"));
    // An empty class column is looked up like any other text: class 0.
    const int k = Ligne_Vers_Composant(c, {QStringLiteral("H0"), QStringLiteral("1")}, {});
    EXPECT_EQ(model::library().Holders[k].NumTyp, 0);
    EXPECT_TRUE(ui.status2.isEmpty()); // a column without definition says nothing

    const int j = Ligne_Vers_Composant(c, {QStringLiteral("H2"), {}, QStringLiteral("INTERHOLDER")}, {});
    EXPECT_EQ(model::library().Holders[j].NumTyp, 2);
    EXPECT_EQ(model::library().Holders[j].Type, QStringLiteral("INTERHOLDER"));
}

TEST_F(CsvDefinitionTest, TltoolPrintsTheTablesOfAFile)
{
    const QString p = fichier("[TOOL_DEFINITION]\nTOOL_DEFINITION_DIAMETER=Diam;25.4;mm\n");
    const auto r = testenv::runTltoolText({"csv-def", p});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("19\tTOOL_DEFINITION_DIAMETER\tDiam\t25.4\tmm\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("[HOLDER_DEFINITION]\n0\tHOLDER_DEFINITION\t")));
    // The file was completed as the program would.
    EXPECT_TRUE(testenv::readAll(p).contains("[HOLDER_DEFINITION]"));
}

} // namespace
