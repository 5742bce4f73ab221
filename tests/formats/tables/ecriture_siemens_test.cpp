#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "core/version.h"
#include "formats/tables/ecriture_siemens.h"
#include "formats/tables/lecture_siemens.h"
#include "formats/tables/texte_cn.h"
#include "model/library.h"
#include "model/magasin.h"
#include "support/scripted_ui.h"
#include "support/magasin_fixture.h"
#include "support/test_env.h"

#include <QRegularExpression>

using namespace ECRITURE_Siemens;

namespace {

class SiemensProgrammes : public TestMagasinMachine {
protected:
    static ToolListe& lib() { return model::library(); }
    static int cutter(const QString& ident, int type)
    {
        Cutter c;
        c.Ident = ident;
        c.NumType = type;
        return lib().addListedCutter(c);
    }
    // A pocket matched to a new cutter of type `type` (the pocket's own type
    // code stays `numTyp`).
    static Tset& poche(const QString& nom, int type, int numTyp, const QString& propriete = QString())
    {
        Tset t;
        t.Name = nom;
        t.Ident = nom;
        t.Property = propriete;
        t.NumTyp = numTyp;
        t.Correspondance = 1;
        t.Adresse = cutter(nom, type);
        return lib().Tsets[lib().addTset(t)];
    }
    // The golden file with the program's version in place of @VERSION@.
    static QByteArray golden(const char* nom)
    {
        QByteArray b = testenv::readAll(testenv::fixture(QStringLiteral("siemens/") + QLatin1String(nom)));
        return b.replace("@VERSION@", VersionProgramme().toLatin1());
    }
    QByteArray ecrire(int (*ecrivain)(const QString&))
    {
        const QString f = dir + QStringLiteral("/out.mpf");
        EXPECT_EQ(ecrivain(f), 0);
        return testenv::readAll(f);
    }
    // The magazine of the set-up golden.
    static void magasinMiseEnPlace()
    {
        poche("MISSING", 2, 2, "E");                   // 1: element missing
        Tset libre;                                    // 2: not matched
        libre.Name = "LOOSE";
        lib().addTset(libre);
        Tset& s = poche("STANDARD", 2, 2, "S");        // 3: standard, not exported
        s.Number = 3;
        Tset& m = poche("MILL \"D10\"", 2, 2);         // 4: number 0, quoted name
        m.Ident.clear();
        m.L = 120.5f;
        m.R = 5;
        m.R2 = 0.5f;
        m.R_TIP = 9;
        m.CUT = 4;
        Tset& f = poche("FACE D50", 22, 22, "MS");     // 5: tip radius
        f.Number = 5;
        f.Ident = "FACE-50";
        f.L = 80;
        f.R = 25;
        f.R2 = 9;
        f.R_TIP = 0.8f;
        f.Angle = 45;
        f.CUT = 5;
        poche("NO TYPE", 0, 0).Number = 6;              // 6: no type anywhere
        poche("DRILL", 7, 0).Number = 12;               // 7: type from the cutter
        lib().Tset_AddressMode = 0;
    }

};

TEST_F(SiemensProgrammes, SetUpProgram)
{
    magasinMiseEnPlace();
    settings().CnExportStandard = 1;
    EXPECT_EQ(ecrire(Ecriture_Programme_Outils_Siemens), golden("setup.mpf"));
    // The numbers and types the program gives are worked out for the file:
    // the pockets keep theirs and the library is not marked.
    EXPECT_EQ(lib().Tsets[1].Number, 0);
    EXPECT_EQ(lib().Tsets[2].Number, 0);
    EXPECT_EQ(lib().Tsets[4].Number, 0);
    EXPECT_EQ(lib().Tsets[7].NumTyp, 0);
    EXPECT_EQ(lib().Tsets[6].NumTyp, 0);
    EXPECT_TRUE(ui.captionText.isEmpty()) << "an export changes nothing";
    EXPECT_TRUE(ui.status2.contains(" Erreur dans Write_TSET_Config pas de type défini pour outil NO TYPE"));
    EXPECT_TRUE(ui.status2.contains("Type relecture Siemens inconnue : 0"));
    EXPECT_TRUE(ui.status2.contains("Nom modifié pour le programme CN : MILL \"D10\" -> MILL D10"));

    // While standard tools are exported, the "S" pocket gets its block.
    settings().CnExportStandard = 0;
    const QString s = QString::fromLatin1(ecrire(Ecriture_Programme_Outils_Siemens));
    EXPECT_TRUE(s.contains("\r\nMSG(\" ECRITURE OUTIL :STANDARD\")\r\nLABEL_RETOUR=\"TOOL3\"\r\n"));
}

TEST_F(SiemensProgrammes, AnEmptyMagazineGivesTheFrameOnly)
{
    // No tool to create: nothing to write, and no program claims otherwise.
    EXPECT_EQ(Ecriture_Programme_Outils_Siemens(dir + "/vide.mpf"), 1);
    EXPECT_FALSE(QFile::exists(dir + "/vide.mpf"));
    const QString m = QString::fromLatin1(ecrire(Ecriture_Programme_Mesure_Siemens));
    EXPECT_FALSE(m.contains("CYCLE971"));
    EXPECT_TRUE(m.endsWith("FIN:\r\nM30\r\n"));
    EXPECT_TRUE(ui.captionText.isEmpty());
    poche("MILL", 2, 2);
    EXPECT_EQ(Ecriture_Programme_Outils_Siemens(dir + "/no/such/folder/x.mpf"), 4);
    EXPECT_EQ(Ecriture_Programme_Mesure_Siemens(dir + "/no/such/folder/x.mpf"), 4);
}

// A magazine read from a controller table: its pockets name no library
// element but hold the tool's own length and radius, which is what the
// control is set up with (a setting length is what the measuring program
// checks against). A second pocket of one tool number would overwrite the
// first tool: it is left out and named.
TEST_F(SiemensProgrammes, APocketOfAToolTableIsWrittenWithItsOwnLengthOnceANumber)
{
    Tset a;
    a.Name = a.Ident = "FRAISE_D10";
    a.Number = 5;
    a.L = 95.5f;
    a.SettingLen = 96;
    a.R = 5;
    Tset b = a;
    b.Name = b.Ident = "FORET_8";
    b.L = 120;
    b.SettingLen = 0;
    b.R = 4;
    Tset c = b;
    c.Name = c.Ident = "FORET_8_BIS";
    Tset nom;
    nom.Name = "SANS_VALEURS"; // a name and nothing else: no tool to create
    nom.Number = 7;
    b.Number = 12;
    c.Number = 12;
    for (const Tset& t : {a, b, c, nom})
        lib().addTset(t);
    const QString s = QString::fromLatin1(ecrire(Ecriture_Programme_Outils_Siemens));
    EXPECT_EQ(s.count("R100="), 2);
    EXPECT_TRUE(s.contains("R100=5 ; ENREGISTREMENT\r\nR101=5 ; EMPLACEMENT MAGASIN\r\nR102=120 ; TYPE OUTIL\r\n"
                           "R103=95.5 ; L\r\nR104=5 ; R"));
    EXPECT_TRUE(s.contains("R100=12 ; ENREGISTREMENT\r\nR101=12 ; EMPLACEMENT MAGASIN\r\nR102=120 ; TYPE OUTIL\r\n"
                           "R103=120 ; L\r\nR104=4 ; R"));
    EXPECT_FALSE(s.contains("FORET_8_BIS"));
    EXPECT_FALSE(s.contains("SANS_VALEURS"));
    EXPECT_EQ(Poches_Doublons(), QStringList{"FORET_8_BIS (T 12)"});
    // The measuring program keeps checking against the setting length.
    const QString m = QString::fromLatin1(ecrire(Ecriture_Programme_Mesure_Siemens));
    EXPECT_FALSE(m.contains("FRAISE_D10")); // linked to nothing: not measured, as before
}

TEST_F(SiemensProgrammes, MeasuringProgram)
{
    Tset& f = poche("RESERVED", 2, 2, "F");
    f.Number = 1;
    Tset& m = poche("MILL D10", 2, 2);
    m.Number = 7;
    m.R2 = 4;
    m.SettingLen = 120;
    m.R = 5;
    Tset& c = poche("CHAMFER", 20, 20, "M");
    c.Number = 8;
    c.R = 6;
    c.R_TIP = 1;
    c.SettingLen = 90;
    Tset& s = poche("SIDE", 14, 14);
    s.Number = 9;
    s.R2 = 1;
    s.LCUTS = 10;
    s.R = 40;
    s.SettingLen = 150;
    Tset& libre = poche("LOOSE", 2, 2);
    libre.Number = 10;
    libre.Correspondance = 0;
    // Without a number: left out and named. Called by its position, it
    // would measure (and correct) whatever tool holds that number.
    poche("UNNUMBERED", 2, 2);
    settings().CnMeasManual = 0;
    EXPECT_EQ(ecrire(Ecriture_Programme_Mesure_Siemens), golden("meas.mpf"));
    EXPECT_EQ(TexteCN::Poches_Sans_Numero(), QStringList{Ressource::MyLoadResString(22356).arg(6).arg("UNNUMBERED")});
    EXPECT_TRUE(ui.captionText.isEmpty()) << "the measuring program changes nothing";

    // "M" while manual tools are not measured.
    settings().CnMeasManual = 1;
    EXPECT_FALSE(QString::fromLatin1(ecrire(Ecriture_Programme_Mesure_Siemens)).contains(";CHAMFER"));
}

TEST_F(SiemensProgrammes, MeasuringCallsByAddressMode)
{
    Tset& p = poche("MILL \"D10\"", 2, 2);
    p.Number = 3;
    p.Ident = "M-10";
    p.FullPath = "LIB/Mills/MILL D10";
    Tset& sansIdent = poche("OTHER", 1, 1);
    sansIdent.Ident.clear();
    sansIdent.FullPath.clear();
    const char* appels[] = {"T3", "T=\"MILL D10\"", "T=\"M-10\"", "T=\"LIB/Mills/MILL D10\""};
    for (int mode = 0; mode <= 3; ++mode) {
        SCOPED_TRACE(mode);
        lib().Tset_AddressMode = mode;
        const QString s = QString::fromLatin1(ecrire(Ecriture_Programme_Mesure_Siemens));
        EXPECT_TRUE(s.contains(QStringLiteral("\r\n;MILL D10\r\n") + QLatin1String(appels[mode]) + "\r\nM6\r\nD1\r\n"));
        // A pocket without what the mode calls it by is not measured: one
        // without a number neither, whatever its position.
        EXPECT_EQ(s.contains(";OTHER"), mode == 1) << s.toStdString();
        // Called by an ident it has not, it is named for the program's box.
        EXPECT_EQ(TexteCN::Poches_Sans_Appel(TexteCN::SansAppel::Ident),
                  mode == 2 ? QStringList{Ressource::MyLoadResString(22356).arg(2).arg("OTHER")} : QStringList());
    }
}

TEST_F(SiemensProgrammes, NumbersAndTypes)
{
    struct Cas {
        double v;
        const char* texte;
    };
    const Cas cas[] = {{100, "100"}, {12.5, "12.5"}, {0, "0"}, {-0.25, "-0.25"}, {double(0.1f), "0.1"},
                       {double(1234.567f), "1234.567"}, {double(12.3f), "12.3"}, {0.00001, "0.00001"}, {-0.0, "0"}};
    for (const Cas& k : cas)
        EXPECT_EQ(Nombre_CN(k.v), k.texte) << k.v;
    // The archive reader's map is the inverse where both list a type.
    const int codes[] = {1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 16, 21, 22, 23, 24, 26, 27};
    for (int c : codes)
        EXPECT_EQ(LECTURE_SIEMENS::Code_Type_Siemens(Type_Siemens(c)), c) << c;
    EXPECT_EQ(Type_Siemens(31), 100);
    EXPECT_TRUE(ui.status2.isEmpty());
    EXPECT_EQ(Type_Siemens(5), 120);
    EXPECT_EQ(ui.lastStatus(), "Type relecture Siemens inconnue : 5");

    bool change = true;
    EXPECT_EQ(TexteCN::Nettoie_Texte_CN("MILL D10", &change), "MILL D10");
    EXPECT_FALSE(change);
    EXPECT_EQ(TexteCN::Nettoie_Texte_CN(QStringLiteral("A\"B\r\nM30\tC\x7f\u0085é"), &change), "ABM30Cé");
    EXPECT_TRUE(change);
}

// The control runs the set-up program and saves its tool data as an archive:
// the archive read back gives the magazine that was written.
TEST_F(SiemensProgrammes, TheSetUpProgramRunByTheControlReadsBack)
{
    magasinMiseEnPlace();
    settings().CnExportStandard = 0;
    const QStringList programme = QString::fromLatin1(ecrire(Ecriture_Programme_Outils_Siemens)).split("\r\n");
    // Each block's R parameters and name, put into the routine's lines.
    const qsizetype debut = programme.indexOf("DEF_OUTIL:");
    const qsizetype fin = programme.indexOf("MSG(\"MISE A JOUR OUTIL :\" << TOOL_NAME)");
    ASSERT_GT(debut, 0);
    ASSERT_GT(fin, debut);
    const QStringList routine = programme.mid(debut + 1, fin - debut - 1);
    QByteArray archive = ";TOOL MAGAZIN ZEROPOINT,VERSION=1\r\n";
    // Tool numbers in descending order first, as the control saves them.
    archive += "$TC_TP1[12]=1\r\n";
    QMap<QString, QString> r;
    for (const QString& l : programme.mid(0, debut)) {
        if (l.startsWith("R1") || l.startsWith("TOOL_NAME=")) {
            const QString nom = l.section('=', 0, 0);
            r[nom] = l.section('=', 1).section(" ;", 0, 0);
        }
        if (l == "GOTOF DEF_OUTIL")
            for (QString t : routine) {
                t = t.section(';', 0, 0).trimmed();
                t.replace("TOOL_NAME", r["TOOL_NAME"]);
                t.replace(QRegularExpression("R1(0[0-7])"), "R1\\1#");
                for (auto it = r.cbegin(); it != r.cend(); ++it)
                    t.replace(it.key() + "#", it.value());
                archive += t.toLatin1() + "\r\n";
            }
    }
    archive += "M30\r\n";
    const Tset avant4 = lib().Tsets[4];
    const Tset avant5 = lib().Tsets[5];
    model::reset();
    cutter("MILL D10", 2);
    cutter("FACE-50", 22);
    ASSERT_EQ(LECTURE_SIEMENS::Lecture_Archive_Siemens_Octets(archive, "run.ini"), 0);
    const ToolListe& l = lib();
    ASSERT_EQ(l.NB_Tset, 12);
    EXPECT_EQ(l.Tsets[4].Name, "MILL D10");
    EXPECT_EQ(l.Tsets[4].NumTyp, avant4.NumTyp);
    EXPECT_FLOAT_EQ(l.Tsets[4].L, avant4.L);
    EXPECT_FLOAT_EQ(l.Tsets[4].R, avant4.R);
    EXPECT_FLOAT_EQ(l.Tsets[4].R2, avant4.R2);
    EXPECT_FLOAT_EQ(l.Tsets[4].CUT, avant4.CUT);
    EXPECT_EQ(l.Tsets[5].Name, "FACE-50");
    EXPECT_EQ(l.Tsets[5].NumTyp, 22);
    EXPECT_FLOAT_EQ(l.Tsets[5].R_TIP, avant5.R_TIP);
    EXPECT_FLOAT_EQ(l.Tsets[5].T_ANGLE, avant5.Angle);
    EXPECT_EQ(l.Tsets[12].Name, "DRILL");
    EXPECT_EQ(l.Tsets[12].NumTyp, 7);
    EXPECT_EQ(l.Tsets[3].Name, "STANDARD");
}

} // namespace
