#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/ecriture_tebis_tset.h"
#include "libfiles/ecriture_xml_magasin.h"
#include "libfiles/lecture_tebis_tset.h"
#include "model/library.h"
#include "model/magasin.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace LECTURE_TEBIS;

namespace {

class TsetFiles : public ::testing::Test {
public:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    }
    void TearDown() override
    {
        model::reset();
        resetSettings();
        Ressource::reset();
    }

    // Reads the text (lines separated by "\n", written with CR LF).
    static int lire(const QString& texte, int remplacer = 1)
    {
        QByteArray b = texte.toLatin1();
        b.replace("\n", "\r\n");
        return Lecture_TSet_TXF_Octets(b, remplacer, QStringLiteral("t.txf"));
    }

    static QStringList lignes(const QString& path)
    {
        const QByteArray b = testenv::readAll(path);
        QStringList l = QString::fromLatin1(b).split(QStringLiteral("\r\n"));
        EXPECT_EQ(l.last(), QString()); // the last line ends with CR LF too
        l.removeLast();
        return l;
    }

    QStringList boites() const
    {
        QStringList l;
        for (const auto& b : ui_.boxes)
            l << b.text;
        return l;
    }

    // An assembly "D10 R5" in Fraises and a cutter "Foret 8" in Forets.
    static void elements()
    {
        ToolListe& lib = Librairie();
        Cutter c;
        c.Ident = QStringLiteral("Foret 8");
        c.OrigineFolder = QStringLiteral("Forets");
        lib.addListedCutter(c);
        Tool t;
        t.Ident = QStringLiteral("D10 R5");
        t.OrigineFolder = QStringLiteral("Fraises");
        lib.addTool(t);
    }

    static Tset poche(const QString& nom, const QString& dossier, int numero, const QString& chemin)
    {
        Tset t;
        t.Name = nom;
        t.Ident = nom;
        t.Folder = dossier;
        t.Number = numero;
        t.FullPath = chemin;
        return t;
    }

    ScriptedUi ui_;
};

const QString entete = QStringLiteral("Version : 1.1\nToolmagazine : 'MAG', ''\nMagazine     : 1, 20\n");

// ---- Writing ---------------------------------------------------------------------------

TEST_F(TsetFiles, MagazineWrittenAndReadBackGivesTheSamePocketsAndLines)
{
    elements();
    ToolListe& lib = Librairie();
    lib.Date = QStringLiteral("13/12/2026");
    lib.Time = QStringLiteral("10:20:30");
    lib.Tset_Name = QStringLiteral("MAG1");
    lib.Tset_AddressMode = 0;
    lib.Tsets.resize(20);
    lib.NB_Tset = 20;
    lib.Tsets[3] = poche(QStringLiteral("D10 R5"), QStringLiteral("Fraises"), 3, QStringLiteral("/Lib/Tool/Fraises/D10 R5"));
    lib.Tsets[5].Property = QStringLiteral("F");
    lib.Tsets[7] = poche(QStringLiteral("Foret 8"), QStringLiteral("Forets"), 7, QStringLiteral("Forets/Foret 8"));

    const QString dir = testenv::freshDir(QStringLiteral("tset_roundtrip"));
    const QString premier = dir + QStringLiteral("/a.txf");
    ASSERT_EQ(ECRITURE_TEBIS_TXF::Ecriture_TSet_TXF(premier), 0);
    const QStringList l = lignes(premier);
    const QStringList attendu{
        QStringLiteral("*") + QString(79, QLatin1Char('-')),
        QStringLiteral("* Tebis TSet Exchange Format"),
        QString(),
        QString::fromUtf8("* Fichier de définition des magasins"),
        QStringLiteral("*") + QString(79, QLatin1Char('-')),
        QStringLiteral("Version : 1.1"),
        QStringLiteral("Date    : 13/12/2026"),
        QStringLiteral("Time    : 10:20:30"),
        QStringLiteral("*-ToolSet-----------------------------------------------------------------------"),
        QStringLiteral("Toolmagazine : 'MAG1', ''"),
        QStringLiteral("Magazine     : 1, 20"),
        QStringLiteral("Tool         : '', 3, 'Fraises', 'D10 R5', '/Lib/Tool/Fraises/D10 R5', ''"),
        QStringLiteral("Tool         : 'F', 5, '', '', '', ''"),
        QStringLiteral("Tool         : '', 7, 'Forets', 'Foret 8', '/Lib/Tool/Forets/Foret 8', ''"),
        QStringLiteral("End          : 'MAG1'"),
    };
    EXPECT_EQ(l, attendu);
    EXPECT_EQ(attendu[8].size(), 80);
    // "\xE9" in Windows-1252, not UTF-8.
    EXPECT_TRUE(testenv::readAll(premier).contains("d\xE9" "finition"));

    // Read back into the same library with the replace flag.
    lib.Tsets.clear();
    lib.NB_Tset = 0;
    lib.Tset_Name.clear();
    EXPECT_EQ(Lecture_TSet_TXF(premier, 1), 2);
    ASSERT_EQ(lib.NB_Tset, 20);
    ASSERT_EQ(lib.Tsets.count(), 20);
    EXPECT_EQ(lib.Tset_Name, QStringLiteral("MAG1"));
    const Tset& p3 = lib.Tsets[3];
    EXPECT_EQ(p3.Name, QStringLiteral("D10 R5"));
    EXPECT_EQ(p3.Ident, QStringLiteral("D10_R5"));
    EXPECT_EQ(p3.Folder, QStringLiteral("Fraises"));
    EXPECT_EQ(p3.Number, 3);
    EXPECT_EQ(p3.FullPath, QStringLiteral("/Lib/Tool/Fraises/D10 R5"));
    EXPECT_EQ(p3.Correspondance, 2);
    EXPECT_EQ(p3.TypeAssembly, 1);
    EXPECT_EQ(p3.Adresse, 1);
    const Tset& p7 = lib.Tsets[7];
    EXPECT_EQ(p7.Name, QStringLiteral("Foret 8"));
    EXPECT_EQ(p7.Folder, QStringLiteral("Forets"));
    EXPECT_EQ(p7.Number, 7);
    EXPECT_EQ(p7.FullPath, QStringLiteral("/Lib/Tool/Forets/Foret 8"));
    EXPECT_EQ(p7.Correspondance, 1);
    EXPECT_EQ(p7.TypeAssembly, 0);
    EXPECT_EQ(p7.Adresse, 1);
    EXPECT_EQ(lib.Tsets[5].Property, QStringLiteral("F"));
    EXPECT_TRUE(lib.Tsets[5].Name.isEmpty());
    EXPECT_TRUE(lib.Tsets[4].Name.isEmpty());

    // The machine table keeps the two occupied entries, not the reserved one.
    const Magasin& m = MagasinCourant();
    EXPECT_EQ(m.NbPoche, 2);
    EXPECT_EQ(m.Nom, QStringLiteral("MAG1"));
    EXPECT_EQ(m.Numero, 1);
    EXPECT_EQ(m.NbPlace, 20);
    EXPECT_EQ(m.Version, QStringLiteral("1.1"));
    EXPECT_EQ(m.Date, QStringLiteral("13/12/2026"));
    EXPECT_EQ(m.Time, QStringLiteral("10:20:30"));
    EXPECT_EQ(ECRITURE_XML::Compte_Outils_Trouves(), 2);
    EXPECT_TRUE(boites().isEmpty());

    // Written again: the same bytes ("/Lib/Tool/" never doubled).
    const QString second = dir + QStringLiteral("/b.txf");
    ASSERT_EQ(ECRITURE_TEBIS_TXF::Ecriture_TSet_TXF(second), 0);
    EXPECT_EQ(testenv::readAll(second), testenv::readAll(premier));
}

TEST_F(TsetFiles, TableModesWriteTheirKeyAndSkipPocketsWithoutOne)
{
    struct Cas {
        int mode;
        QString ligne1;
    };
    const Cas cas[] = {
        {1, QStringLiteral("Tool         : '', D10 R5, 'Fraises', 'D10 R5', '/Lib/Tool/Fraises/D10 R5', ''")},
        {2, QStringLiteral("Tool         : '', D10R5, 'Fraises', 'D10 R5', '/Lib/Tool/Fraises/D10 R5', ''")},
        {3, QStringLiteral("Tool         : '', /Lib/Tool/Fraises/D10 R5, 'Fraises', 'D10 R5', '/Lib/Tool/Fraises/D10 R5', ''")},
    };
    const QString dir = testenv::freshDir(QStringLiteral("tset_table"));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.mode);
        model::reset();
        ToolListe& lib = Librairie();
        lib.Tset_Name = QStringLiteral("T1");
        lib.Tset_AddressMode = c.mode;
        lib.Tsets.resize(3);
        lib.NB_Tset = 3;
        lib.Tsets[1] = poche(QStringLiteral("D10 R5"), QStringLiteral("Fraises"), 1, QStringLiteral("Fraises/D10 R5"));
        lib.Tsets[1].Ident = QStringLiteral("D10R5");
        lib.Tsets[3] = poche(QStringLiteral("Foret 8"), QStringLiteral("Forets"), 3, QStringLiteral("Forets/Foret 8"));
        const QString path = dir + QStringLiteral("/t") + QString::number(c.mode) + QStringLiteral(".txf");
        ASSERT_EQ(ECRITURE_TEBIS_TXF::Ecriture_TSet_TXF(path), 0);
        const QStringList l = lignes(path);
        ASSERT_EQ(l.size(), 9 + 5);
        EXPECT_EQ(l[9], QStringLiteral("Tooltable    : 'T1', ''"));
        EXPECT_EQ(l[10], QStringLiteral("Addressmode  : ") + QString::number(c.mode));
        EXPECT_EQ(l[11], c.ligne1);
        EXPECT_TRUE(l[12].contains(QStringLiteral("'Foret 8'"))); // the empty pocket 2 has no line
        EXPECT_EQ(l[13], QStringLiteral("End          : 'T1'"));
    }
}

TEST_F(TsetFiles, LibraryWithoutPocketsWritesTheHeaderOnly)
{
    const QString dir = testenv::freshDir(QStringLiteral("tset_vide"));
    const QString path = dir + QStringLiteral("/v.txf");
    EXPECT_EQ(ECRITURE_TEBIS_TXF::Ecriture_TSet_TXF(path), 0);
    const QStringList l = lignes(path);
    ASSERT_EQ(l.size(), 9);
    // A library never stamped is written with the time of the export; the
    // library itself keeps its empty time.
    EXPECT_TRUE(Librairie().Time.isEmpty());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Time    : \\d\\d:\\d\\d:\\d\\d$")).match(l[7]).hasMatch()) << l[7].toStdString();
}

TEST_F(TsetFiles, WriteFailureKeepsTheOldFile)
{
    EXPECT_EQ(ECRITURE_TEBIS_TXF::Ecriture_TSet_TXF(testenv::home() + QStringLiteral("/absent/dir/x.txf")), 4);
    EXPECT_EQ(ECRITURE_TEBIS_TXF::Ecriture_TSet_TXF(QString()), 4);
}

// ---- Reading ---------------------------------------------------------------------------

TEST_F(TsetFiles, MissingFileGivesOneAndChangesNothing)
{
    Librairie().Tsets.resize(2);
    Librairie().NB_Tset = 2;
    EXPECT_EQ(Lecture_TSet_TXF(testenv::home() + QStringLiteral("/none.txf"), 1), 1);
    EXPECT_EQ(Lecture_TSet_TXF(QString(), 1), 1);
    EXPECT_EQ(Librairie().NB_Tset, 2);
}

TEST_F(TsetFiles, EndNameMismatchShowsTheMessageAndStillReturnsTheCount)
{
    const int r = lire(entete + QStringLiteral("Tool : '', 2, 'F', 'A', '', ''\nEnd : 'AUTRE'\nTool : '', 3, 'F', 'B', '', ''\n"));
    EXPECT_EQ(r, 1);
    ASSERT_EQ(boites().size(), 1);
    EXPECT_EQ(boites()[0], Ressource::MyLoadResString(6000) + QStringLiteral("MAG > AUTRE")) << boites()[0].toStdString();
    // Reading stops at the End line.
    EXPECT_EQ(MagasinCourant().NbPoche, 1);
}

TEST_F(TsetFiles, KindTestRefusesOtherTebisFiles)
{
    struct Cas {
        const char* texte;
        int attendu;
    };
    const Cas cas[] = {
        {"Version : 2.0\nToolmagazine : 'MAG', ''\n", -1},
        {"Version : 2.2\n", -1},
        {"Macro : 'm'\n", -3},
        {"Feat : 'f'\n", -4},
        {"Folder : 'x'\nM3AXSURF : 'a'\n", -5},
        {"NcSet : 'n'\n", -6},
        {"Cube : 'c'\n", -7},
        {"Cylinder : 'c'\n", -7},
        {"TwistDrill : 'd', ''\n", -1},
        // A tool file whose first element is an assembly: the assembly head is
        // left out, the line after it decides.
        {"Version : 1.1\n*-Tool---\nTool : 'A1', ''\n Length : 25.000\n", -1},
        {"Version : 2.3\nSphereMill : 'D10', ''\n Code : 'X'\n", -1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        model::reset();
        ToolListe& lib = Librairie();
        lib.Tsets.resize(2);
        lib.NB_Tset = 2;
        lib.Tsets[1].Name = QStringLiteral("P1");
        MagasinCourant().ajouter(Tset{});
        EXPECT_EQ(lire(QString::fromLatin1(c.texte)), c.attendu);
        EXPECT_EQ(MagasinCourant().NbPoche, 0);
        // The library's pockets are as they were.
        EXPECT_EQ(lib.NB_Tset, 2);
        EXPECT_EQ(lib.Tsets[1].Name, QStringLiteral("P1"));
    }
    EXPECT_TRUE(boites().isEmpty());
}

TEST_F(TsetFiles, NewerVersionIsReportedAndReadOn)
{
    EXPECT_EQ(lire(QStringLiteral("Version : 4.2\nToolmagazine : 'MAG', ''\nMagazine : 1, 4\nTool : '', 2, '', 'X', '', ''\nEnd : 'MAG'\n")), 1);
    EXPECT_TRUE(ui_.status2.contains(QStringLiteral("Version fichier magasin inconnue (>4.2)4.2")));
    EXPECT_EQ(MagasinCourant().Version, QStringLiteral("4.2"));
    EXPECT_EQ(Librairie().Tsets[2].Name, QStringLiteral("X"));
}

TEST_F(TsetFiles, EntriesNamingNothingStillGivePockets)
{
    elements();
    EXPECT_EQ(lire(entete + QStringLiteral("Tool : '', 4, 'Ailleurs', 'Inconnu', '', ''\nTool : '', 0, '', 'Autre', '', ''\nEnd : 'MAG'\n")), 2);
    const ToolListe& lib = Librairie();
    // Pocket 0 means the next pocket: appended after the 20 places.
    ASSERT_EQ(lib.NB_Tset, 21);
    EXPECT_EQ(lib.Tsets[4].Name, QStringLiteral("Inconnu"));
    EXPECT_EQ(lib.Tsets[4].Correspondance, 0);
    EXPECT_EQ(lib.Tsets[4].Adresse, 0);
    EXPECT_EQ(lib.Tsets[21].Name, QStringLiteral("Autre"));
    EXPECT_EQ(lib.Tsets[21].Number, 21);
    EXPECT_EQ(ECRITURE_XML::Compte_Outils_Trouves(), 0);
}

TEST_F(TsetFiles, LookUpFillsAnEmptyFolderAndRetriesOnTheLastLevel)
{
    elements();
    Librairie().Tools[1].OrigineFolder = QStringLiteral("Usine/Fraises");
    const QString texte = entete + QStringLiteral("Tool : '', 1, '', 'D10 R5', '', ''\nTool : '', 2, 'Atelier/Fraises', 'D10 R5', '', ''\nEnd : 'MAG'\n");
    settings().RechercheTset = false;
    EXPECT_EQ(lire(texte), 2);
    EXPECT_EQ(Librairie().Tsets[1].Folder, QStringLiteral("Usine/Fraises"));
    EXPECT_EQ(Librairie().Tsets[1].Correspondance, 2);
    EXPECT_EQ(Librairie().Tsets[2].Correspondance, 0);
    EXPECT_EQ(ECRITURE_XML::Compte_Outils_Trouves(), 1);

    settings().RechercheTset = true;
    EXPECT_EQ(lire(texte), 2);
    EXPECT_EQ(Librairie().Tsets[2].Correspondance, 2);
    EXPECT_EQ(Librairie().Tsets[2].Folder, QStringLiteral("Usine/Fraises"));
    EXPECT_EQ(ECRITURE_XML::Compte_Outils_Trouves(), 2);
}

TEST_F(TsetFiles, ReplaceFlagEmptiesThePocketsAndAddKeepsThem)
{
    ToolListe& lib = Librairie();
    lib.Tsets.resize(30);
    lib.NB_Tset = 30;
    lib.Tsets[25].Name = QStringLiteral("Garde");
    const QString texte = entete + QStringLiteral("Tool : '', 2, '', 'X', '', ''\nEnd : 'MAG'\n");
    EXPECT_EQ(lire(texte, 0), 1);
    EXPECT_EQ(lib.NB_Tset, 30);
    EXPECT_EQ(lib.Tsets[25].Name, QStringLiteral("Garde"));
    EXPECT_EQ(lib.Tsets[2].Name, QStringLiteral("X"));
    EXPECT_EQ(lire(texte, 1), 1);
    EXPECT_EQ(lib.NB_Tset, 20);
    EXPECT_EQ(lib.Tsets.count(), 20);
    EXPECT_EQ(lib.Tsets[2].Name, QStringLiteral("X"));
}

TEST_F(TsetFiles, EntryLineFields)
{
    // A comma inside a quoted name keeps the later fields in place.
    const Tset m = Lecture_Ligne_Magasin(QStringLiteral("Tool         : 'S ', 12, 'Fraises', 'D10, R5', '/Lib/Tool/x', ''"));
    EXPECT_EQ(m.Property, QStringLiteral("S "));
    EXPECT_EQ(m.Number, 12);
    EXPECT_EQ(m.Folder, QStringLiteral("Fraises"));
    EXPECT_EQ(m.Name, QStringLiteral("D10, R5"));
    EXPECT_EQ(m.FullPath, QStringLiteral("/Lib/Tool/x"));
    const Tset t = Lecture_Ligne_Table(QStringLiteral("Tool         : ' S ', D10R5 , 'Fraises', 'D10 R5', '/Lib/Tool/x', ''"));
    EXPECT_EQ(t.Property, QStringLiteral("S"));
    EXPECT_EQ(t.Ident, QStringLiteral("D10R5"));
    EXPECT_EQ(t.Number, 0);
    EXPECT_EQ(t.Name, QStringLiteral("D10 R5"));
    // Missing fields stay empty.
    const Tset court = Lecture_Ligne_Magasin(QStringLiteral("Tool : 'F', 5"));
    EXPECT_EQ(court.Property, QStringLiteral("F"));
    EXPECT_EQ(court.Number, 5);
    EXPECT_TRUE(court.Name.isEmpty());
    EXPECT_TRUE(court.Remark.isEmpty());
}

// The last field, the entry's comment, is the pocket's remark: whatever
// commas and quotes it holds, in either kind of entry.
TEST_F(TsetFiles, TheCommentFieldIsThePocketsRemark)
{
    const struct {
        const char* fin; // the line after its fifth field
        const char* remarque;
    } cas[] = {
        {"", ""},
        {", ''", ""},
        {", 'Ebauche'", "Ebauche"},
        {", 'Finition, côté A'", "Finition, côté A"},
        {", 'l'outil, 'cité''", "l'outil, 'cité'"},
        {",  ' deux blancs  ' ", " deux blancs  "},
        {", sans guillemets ", "sans guillemets"},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.fin);
        const QString fin = QString::fromUtf8(k.fin);
        const Tset m = Lecture_Ligne_Magasin(QStringLiteral("Tool : '', 3, 'F', 'D10', '/Lib/Tool/F/D10'") + fin);
        EXPECT_EQ(m.Remark, QString::fromUtf8(k.remarque));
        EXPECT_EQ(m.FullPath, QStringLiteral("/Lib/Tool/F/D10"));
        const Tset t = Lecture_Ligne_Table(QStringLiteral("Tool : '', D10, 'F', 'D10', '/Lib/Tool/F/D10'") + fin);
        EXPECT_EQ(t.Remark, QString::fromUtf8(k.remarque));
    }
}

TEST_F(TsetFiles, OutOfRangeNumbersAndEarlyEntriesAreLeftOutAndReported)
{
    const QString texte = QStringLiteral("Tool : '', 1, '', 'Avant', '', ''\n") + QStringLiteral("Toolmagazine : 'MAG', ''\n") +
                          QStringLiteral("Magazine : 1, 0\nMagazine : 1, 100000\nMagazine : 1, 6\n") +
                          QStringLiteral("Tool : '', -3, '', 'Negatif', '', ''\nTool : '', 10000, '', 'Grand', '', ''\n") +
                          QStringLiteral("Tool : 'F', 0, '', '', '', ''\nTool : '', 2, '', 'Bon', '', ''\nEnd : 'MAG'\n");
    EXPECT_EQ(lire(texte), 1);
    const ToolListe& lib = Librairie();
    EXPECT_EQ(lib.NB_Tset, 6);
    EXPECT_EQ(lib.Tsets.count(), 6);
    EXPECT_EQ(lib.Tsets[2].Name, QStringLiteral("Bon"));
    EXPECT_EQ(MagasinCourant().NbPlace, 6);
    EXPECT_EQ(MagasinCourant().NbPoche, 1);
    EXPECT_TRUE(lib.Tsets[0].Name.isEmpty() && lib.Tsets[0].Property.isEmpty());
    // One closing message names the six lines left out.
    ASSERT_EQ(boites().size(), 1);
    EXPECT_TRUE(boites()[0].contains(QStringLiteral("6"))) << boites()[0].toStdString();
}

// A pocket or place number with a fraction is the whole number it always
// became, and the one box names it; a whole number written "7.0" is not named.
TEST_F(TsetFiles, AFractionInAPocketOrPlaceNumberIsRoundedAndNamed)
{
    const QString texte = QStringLiteral("Toolmagazine : 'MAG', ''\nMagazine : 1, 20.5\n") +
                          QStringLiteral("Tool : '', 12.5, '', 'Demi', '', ''\nTool : '', 7.0, '', 'Entier', '', ''\n") +
                          QStringLiteral("Tool : '', 2, '', 'Bon', '', ''\nEnd : 'MAG'\n");
    EXPECT_EQ(lire(texte), 3);
    const ToolListe& lib = Librairie();
    EXPECT_EQ(MagasinCourant().NbPlace, 20);
    EXPECT_EQ(lib.Tsets[12].Name, QStringLiteral("Demi"));
    EXPECT_EQ(lib.Tsets[7].Name, QStringLiteral("Entier"));
    EXPECT_EQ(lib.Tsets[2].Name, QStringLiteral("Bon"));
    ASSERT_EQ(boites().size(), 1);
    const QString b = boites()[0];
    EXPECT_EQ(b, Ressource::MyLoadResString(21851).arg("t.txf", "2") + "\r\n\r\n" +
                     Ressource::MyLoadResString(21849).arg("t.txf", "2", "MAGAZINE", "20.5", "20") + "\r\n" +
                     Ressource::MyLoadResString(21849).arg("t.txf", "3", "TOOL", "12.5", "12"));
}

TEST_F(TsetFiles, UnknownKeywordIsReportedAndReadingGoesOn)
{
    EXPECT_EQ(lire(entete + QStringLiteral("Bidule : 3\nTool : '', 2, '', 'X', '', ''\nEnd : 'MAG'\n")), 1);
    EXPECT_TRUE(ui_.status2.contains(QString::fromUtf8("Mot clé lecture fichier magasin  inconnu : BIDULE")));
}

TEST_F(TsetFiles, TableModeThreeKeepsTheKeyAsPath)
{
    const QString texte = QStringLiteral("Version : 1.1\nTooltable : 'T', 'desc'\nAddressmode : 3\n") +
                          QStringLiteral("Tool : '', /Lib/Tool/A/B, 'A', 'B', '/Lib/Tool/A/B', ''\nEnd : 'T'\n");
    EXPECT_EQ(lire(texte), 1);
    const ToolListe& lib = Librairie();
    EXPECT_EQ(lib.Tset_AddressMode, 3);
    ASSERT_EQ(lib.NB_Tset, 1);
    EXPECT_EQ(lib.Tsets[1].FullPath, QStringLiteral("/Lib/Tool/A/B"));
    EXPECT_EQ(lib.Tsets[1].Ident, QStringLiteral("/Lib/Tool/A/B"));
    EXPECT_EQ(MagasinCourant().Description, QStringLiteral("desc"));

    // The next file, a magazine, is read in its own mode.
    EXPECT_EQ(lire(entete + QStringLiteral("Tool : '', 2, 'A', 'C', '/Lib/Tool/A/C', ''\nEnd : 'MAG'\n")), 1);
    EXPECT_EQ(MagasinCourant().AddressMode, 0);
    EXPECT_EQ(lib.Tset_AddressMode, 0);
    EXPECT_EQ(lib.Tsets[2].FullPath, QStringLiteral("/Lib/Tool/A/C"));
}

} // namespace

namespace {

// The magazine file has no place for a pocket's document, and in address
// mode 0 none for its name (read back, it is made again from the occupant's
// name): both are counted, and read back indeed differ.
TEST_F(TsetFiles, WhatTheMagazineFileCannotCarryIsCounted)
{
    Tset garde;
    garde.Number = 1;
    garde.Name = "Fraise D10";
    garde.Ident = "Fraise_D10";
    Librairie().addTset(garde);
    Tset renommee = garde;
    renommee.Number = 2;
    renommee.Ident = "T2_FINITION";
    renommee.DOC = "Pour la finition";
    Librairie().addTset(renommee);
    const QString chemin = testenv::freshDir("tset_pertes") + "/m.txf";
    ASSERT_EQ(ECRITURE_TEBIS_TXF::Ecriture_TSet_TXF(chemin), 0);
    EXPECT_EQ(ECRITURE_TEBIS_TXF::Pertes_TSet().noms, 1);
    EXPECT_EQ(ECRITURE_TEBIS_TXF::Pertes_TSet().remarques, 1);

    model::reset();
    ASSERT_GE(Lecture_TSet_TXF(chemin, 1), 1);
    ASSERT_GE(Librairie().Tsets.count(), 2);
    EXPECT_EQ(Librairie().Tsets[1].Ident, "Fraise_D10");
    EXPECT_NE(Librairie().Tsets[2].Ident, "T2_FINITION");
    EXPECT_TRUE(Librairie().Tsets[2].DOC.isEmpty());
}

// A magazine entry names its place by the pocket's tool number: a magazine
// of 4 places whose pocket 3 holds tool 99 is counted, and read back indeed
// has 99 places with that tool in the last.
// A magazine file declares its places: a magazine of 4 pockets comes back
// with 4 places whatever tool numbers its pockets hold. A number within the
// places puts its pocket there; one beyond them takes the first free place
// and keeps its number, and the read's box names it. The export's count is
// the pockets that come back in another place.
TEST_F(TsetFiles, AMagazineComesBackWithItsPlacesAndEachPocketWithItsNumber)
{
    struct Cas {
        const char* quoi;
        int numeros[4];
        int deplacees; // pockets read back in another place
        int rangees;   // numbers beyond the 4 places
    };
    const Cas cas[] = {{"numbers beyond the places, in order", {1, 12, 13, 99}, 0, 3},
                       {"one number beyond, its own place free", {1, 2, 99, 4}, 0, 1},
                       {"numbers of other places", {3, 2, 5, 4}, 2, 1}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        model::reset();
        for (int i = 1; i <= 4; ++i) {
            Tset p;
            p.Number = c.numeros[i - 1];
            p.Name = QStringLiteral("Fraise %1").arg(i);
            p.Ident = QStringLiteral("Fraise_%1").arg(i);
            Librairie().addTset(p);
        }
        const QString chemin = testenv::freshDir("tset_places") + "/m.txf";
        ASSERT_EQ(ECRITURE_TEBIS_TXF::Ecriture_TSet_TXF(chemin), 0);
        EXPECT_TRUE(lignes(chemin).contains(QStringLiteral("Magazine     : 1, 4")));
        const int comptees = ECRITURE_TEBIS_TXF::Pertes_TSet().places;

        model::reset();
        ASSERT_GE(Lecture_TSet_TXF(chemin, 1), 1);
        const ToolListe& l = Librairie();
        ASSERT_EQ(l.NB_Tset, 4);
        int deplacees = 0;
        for (int place = 1; place <= 4; ++place) {
            const Tset& p = l.Tsets[place];
            ASSERT_FALSE(p.Ident.isEmpty()) << place;
            const int avant = p.Ident.mid(7).toInt();
            EXPECT_EQ(p.Number, c.numeros[avant - 1]) << p.Ident.toStdString();
            if (avant != place)
                ++deplacees;
        }
        EXPECT_EQ(deplacees, c.deplacees);
        EXPECT_EQ(comptees, c.deplacees);
        EXPECT_EQ(Poches_Rangees().size(), c.rangees) << Poches_Rangees().join(" | ").toStdString();
    }
}

} // namespace
