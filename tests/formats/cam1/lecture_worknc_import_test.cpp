// The WorkNC connector table of Import_WNC.ini (on a temporary copy of the
// shipped file), the file search and the holder look-up's steps.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/cp1252.h"
#include "core/inifile.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/version.h"
#include "formats/cam1/lecture_worknc.h"
#include "formats/cam1/lecture_worknc_import.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace LECTURE_WORKNC;

namespace {

class ImportWnc : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        model::reset();
        LECTURE_WORKNC::reset();
        LECTURE_WORKNC::lecteursParDefaut();
        inifile::reset();
        QDir().mkpath(places::cnfPath());
        ini = Chemin_Import_WNC();
        QFile::remove(ini);
        ASSERT_TRUE(QFile::copy(testenv::sourcePath("cnf/Import_WNC.ini"), ini));
        QFile(ini).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    void TearDown() override
    {
        LECTURE_WORKNC::reset();
        LECTURE_WORKNC::lecteursParDefaut();
        inifile::reset();
        resetSettings();
        model::reset();
    }
    QString texteIni() const { return Cp1252::decode(testenv::readAll(ini)); }
    QString ini;
    ScriptedUi ui;
};

TEST_F(ImportWnc, ShippedFileLoadsAndIsStampedOnce)
{
    EXPECT_EQ(Lecture_Import_WNC(ini), 0);
    const TableWNC& t = TableCorrespondanceWNC();
    ASSERT_TRUE(t.charge);
    ASSERT_GT(t.entrees.size(), 30);
    const CorrespondanceWNC& hsk = t.entrees.first();
    EXPECT_EQ(hsk.NomWNC, "HSK32A");
    EXPECT_EQ(hsk.Couplage.Name, "HSK-A32");
    EXPECT_EQ(hsk.Couplage.Type, "FORM");
    EXPECT_EQ(hsk.Couplage.Diam, 32);
    EXPECT_EQ(hsk.AjoutProfil, 1);
    EXPECT_EQ(hsk.Couplage.Group, "HSK");
    // Every coupling the file names is one of the shipped plug list.
    const QString plugs = Cp1252::decode(testenv::readAll(testenv::sourcePath("cnf/pluglist.txt")));
    for (const CorrespondanceWNC& c : t.entrees)
        EXPECT_TRUE(plugs.contains("\"" + c.Couplage.Name + "\"")) << c.NomWNC.toStdString();
    // The [LUBRIF] lines are no connectors.
    for (const CorrespondanceWNC& c : t.entrees)
        EXPECT_FALSE(c.NomWNC == "AIR");
    EXPECT_EQ(inifile::readString(ini, "Global", "Version", "", 128), VersionProgramme());

    // Loaded once: a changed file is not read again in this run.
    const qsizetype n = t.entrees.size();
    ASSERT_TRUE(inifile::writeString(ini, "CONNECTORS", "NOUVEAU", "N,FORM,1,1,1,0,G,R"));
    Lecture_Import_WNC(ini);
    EXPECT_EQ(TableCorrespondanceWNC().entrees.size(), n);
    // The next run reads the key written, and the table still ends at the empty line.
    LECTURE_WORKNC::reset();
    Lecture_Import_WNC(ini);
    EXPECT_EQ(TableCorrespondanceWNC().entrees.size(), n + 1);
    EXPECT_EQ(TableCorrespondanceWNC().entrees.last().NomWNC, "NOUVEAU");
}

TEST_F(ImportWnc, ADamagedLineEndsTheReadingAndKeepsWhatWasRead)
{
    ASSERT_TRUE(testenv::writeAll(ini, "[Global]\r\nVersion=" + VersionProgramme().toLatin1() +
                                           "\r\n\r\n[CONNECTORS]\r\nA=a,FORM,1,1,1,0,G,R\r\nB=b,FORM\r\n"
                                           "C=c,FORM,1,1,1,0,G,R\r\n"));
    inifile::reset();
    EXPECT_EQ(Lecture_Import_WNC(ini), 0);
    ASSERT_EQ(TableCorrespondanceWNC().entrees.size(), 1);
    EXPECT_TRUE(TableCorrespondanceWNC().charge);
    EXPECT_TRUE(ui.lastStatus().contains(" ligne 6 : "));
    // A missing file is created by the stamp and gives an empty table.
    LECTURE_WORKNC::reset();
    QFile::remove(ini);
    Lecture_Import_WNC(ini);
    EXPECT_TRUE(TableCorrespondanceWNC().entrees.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(ini));
}

TEST_F(ImportWnc, LookUpByWorkNCName)
{
    Lecture_Import_WNC(ini);
    const qsizetype n = TableCorrespondanceWNC().entrees.size();
    // Exact name: from the table.
    EXPECT_EQ(Correspondance_Connecteur("ER32", 0).Couplage.Name, "ER32");
    // Another letter case: found in the file, the table unchanged.
    const CorrespondanceWNC er = Correspondance_Connecteur("er32", 0);
    EXPECT_EQ(er.NomWNC, "er32");
    EXPECT_EQ(er.Couplage.Name, "ER32");
    EXPECT_EQ(er.Couplage.Type, "ENUM");
    EXPECT_FLOAT_EQ(er.Couplage.Diam, 33);
    EXPECT_EQ(TableCorrespondanceWNC().entrees.size(), n);

    // An unknown name twice: told once, one key, the same default.
    ui.status2.clear();
    const QString avant = texteIni();
    const CorrespondanceWNC a = Correspondance_Connecteur("CAPTO C6", 1);
    const CorrespondanceWNC b = Correspondance_Connecteur("CAPTO C6", 1);
    EXPECT_EQ(ui.status2.count("Correspondance Type Connectors WNC inconnue : |CAPTO C6|"), 1);
    EXPECT_EQ(texteIni().count("CAPTO C6="), 1);
    EXPECT_TRUE(texteIni().contains("CAPTO C6=CAPTO C6,FORM,20.0,20.0,20.0,1,STRAIGHT_SHANK,GENERIC QUEUE DROITE"));
    EXPECT_EQ(TableCorrespondanceWNC().entrees.size(), n + 1);
    for (const CorrespondanceWNC& c : {a, b}) {
        EXPECT_EQ(c.Couplage.Name, "D20");
        EXPECT_EQ(c.Couplage.Type, "FORM");
        EXPECT_EQ(c.AjoutProfil, 1);
        EXPECT_EQ(c.Couplage.Group, "STRAIGHT_SHANK");
    }
    // Tool side: the generic clamp.
    const CorrespondanceWNC p = Correspondance_Connecteur("PINCE", 0);
    EXPECT_EQ(p.Couplage.Name, QString::fromUtf8("GENERIC Ø1-100"));
    EXPECT_EQ(p.Couplage.MinDiam, 1);
    EXPECT_EQ(p.Couplage.MaxDiam, 100);
    EXPECT_EQ(p.AjoutProfil, 0);
    EXPECT_TRUE(texteIni().contains(QString::fromUtf8("PINCE=PINCE,CLAMP,100.0,1.0,100.0,0,COLLET_CHUCK,GENERIC Ø1-100")));
    EXPECT_TRUE(avant.size() < texteIni().size());

    // A name that would break the INI file: a safe key, the table keeps the name.
    const CorrespondanceWNC k = Correspondance_Connecteur("A=B[1]\nX", 0);
    EXPECT_EQ(k.NomWNC, "A=B[1]\nX");
    EXPECT_EQ(TableCorrespondanceWNC().entrees.last().NomWNC, "A=B[1]\nX");
    EXPECT_TRUE(texteIni().contains("A_B_1__X=A_B_1__X,CLAMP,"));
    // The file stays whole for the next run: every entry, and the new ones, read back.
    const qsizetype total = TableCorrespondanceWNC().entrees.size();
    LECTURE_WORKNC::reset();
    Lecture_Import_WNC(ini);
    EXPECT_EQ(TableCorrespondanceWNC().entrees.size(), total);
    EXPECT_EQ(TableCorrespondanceWNC().entrees.last().NomWNC, "A_B_1__X");
    // ... and the name is found through its key.
    EXPECT_EQ(Correspondance_Connecteur("A=B[1]\nX", 1).Couplage.Type, "CLAMP");
}

TEST_F(ImportWnc, LookUpByCoupling)
{
    Lecture_Import_WNC(ini);
    Coupling hsk;
    hsk.Name = "HSK-A63";
    EXPECT_EQ(ECRITURE_WORKNC::Correspondance_Sortie(hsk).NomWNC, "HSK63A");

    Coupling c;
    c.Name = "Hydro 12";
    c.Type = "CLAMP";
    c.Diam = 12;
    c.MinDiam = 12;
    c.MaxDiam = 12.5f;
    c.Group = "HYDRO";
    c.Remark = "r";
    const CorrespondanceWNC s = ECRITURE_WORKNC::Correspondance_Sortie(c);
    EXPECT_TRUE(ui.lastStatus().endsWith("Correspondance Type pour sorties Connectors WNC inconnue : Hydro 12"));
    EXPECT_TRUE(texteIni().contains("Hydro 12=Hydro 12,CLAMP,12,12,12.5,0,COLLET_CHUCK,r"));
    EXPECT_EQ(s.NomWNC, "Hydro 12");
    EXPECT_EQ(s.AjoutProfil, 0);
    EXPECT_EQ(s.Couplage.Group, "COLLET_CHUCK");
    EXPECT_EQ(s.Couplage.MaxDiam, 12.5f);
    EXPECT_EQ(TableCorrespondanceWNC().entrees.last().NomWNC, "Hydro 12");
}

TEST(RechercheFichier, FirstMatchInSortedOrderWithItsOwnName)
{
    const QString d = testenv::freshDir("recherche");
    for (const char* rel : {"Zeta/Porte.HLD", "alpha/sous/PORTE.hld", "Beta/autre.hld", "Beta/porte.txt"}) {
        QDir().mkpath(QFileInfo(d + "/" + rel).path());
        ASSERT_TRUE(testenv::writeAll(d + "/" + rel, "x"));
    }
    // In sorted order "Beta" < "Zeta" < "alpha": Zeta holds the first match.
    EXPECT_EQ(Recherche_Fichier(d, "porte.hld", true), d + "/Zeta/Porte.HLD");
    EXPECT_EQ(Recherche_Fichier(d + "/", "p*.HLD", true), d + "/Zeta/Porte.HLD");
    EXPECT_EQ(Recherche_Fichier(d + "/alpha", "?ORTE.*", true), d + "/alpha/sous/PORTE.hld");
    EXPECT_EQ(Recherche_Fichier(d, "porte.hld", false), QString());
    EXPECT_EQ(Recherche_Fichier(d, "absent.hld", true), QString());
    EXPECT_EQ(Recherche_Fichier(d + "/nulle", "porte.hld", true), QString());
    QString nul = QStringLiteral("abc") + QChar(0) + "def";
    EXPECT_EQ(Tronque_Nul(nul), "abc");
    EXPECT_EQ(nul, "abc");
}

class HolderWnc : public ImportWnc {
protected:
    void SetUp() override
    {
        ImportWnc::SetUp();
        porte = testenv::freshDir("porte");
        settings().Chemin_HolderWnc = porte;
        QDir().mkpath(porte + "/BT40/sous");
        ASSERT_TRUE(testenv::writeAll(porte + "/BT40/sous/Mandrin.HLD",
                                      "#10 version=\"19\"\r\n#3 M\r\n#1 3\r\n 0 0\r\n 4 0\r\n 10 30\r\n"));
        Cutter c;
        c.Diameter = 8;
        Librairie().addListedCutter(c);
        Tool t;
        t.Ident = "A1";
        Librairie().addTool(t);
    }
    // The outlines read so far: file, private to the assembly, tool-side coupling.
    QStringList lus() const
    {
        QStringList l;
        for (const Holder& h : Librairie().Holders)
            l << h.OriginalFile + "|" + QString::number(h.AssemblyOnly) + "|" + h.CpDn.Name;
        return l;
    }
    QString porte;
};

TEST_F(HolderWnc, FoundByPathThenBySearchElseTold)
{
    // The relative name with "\" separators, another letter case: read as an outline.
    EXPECT_EQ(Charger_Holder("bt40\\SOUS\\mandrin.hld", false, "A1", -1), 1);
    const QString lu = porte + "/BT40/sous/Mandrin.HLD|1|GENERIC D0-8";
    EXPECT_EQ(lus(), QStringList{lu});
    EXPECT_EQ(Librairie().Tools[1].NbHolder, 1);
    EXPECT_EQ(Librairie().Tools[1].HolderList[1], 1);
    EXPECT_EQ(settings().Chemin_HolderWnc, porte);

    // A bare file name: missing without the option, silently.
    EXPECT_EQ(Charger_Holder("mandrin.hld", false, "A1", -1), 0);
    EXPECT_EQ(Librairie().Tools[1].NbHolder, 0);
    EXPECT_EQ(lus().size(), 1);
    EXPECT_FALSE(ui.status1.join("|").contains(Ressource::Lire_Texte(1613)));
    // With POManquant it is searched in every sub-folder.
    settings().POManquant = true;
    EXPECT_EQ(Charger_Holder("mandrin.hld", false, "A1", -1), 2);
    EXPECT_EQ(lus(), (QStringList{lu, lu}));
    EXPECT_EQ(Librairie().Tools[1].HolderList[1], 2);
    // Never found: text 1613 with the name searched last, the folder beside it.
    settings().HolderRemarque = true;
    EXPECT_EQ(Charger_Holder("C:\\WNC\\Absent.v2.hld", true, "A1", -1), 0);
    EXPECT_EQ(Librairie().Tools[1].NbHolder, 0);
    EXPECT_EQ(ui.status1.last(), Ressource::Lire_Texte(1613) + "Absent.v2.hlx");
    EXPECT_EQ(ui.status2.last(), porte);
    EXPECT_TRUE(ui.status2.contains(Ressource::Lire_Texte(1613) + "Absent.v2.hlx"));
    // The remark is set even so.
    EXPECT_EQ(Librairie().Tools[1].Remark, "Absent");
    // A name that climbs out of the holder folder is not taken.
    settings().POManquant = false;
    ASSERT_TRUE(testenv::writeAll(porte + "/../dehors.hld", "#3 D\r\n#1 3\r\n0 0\r\n1 0\r\n1 1\r\n"));
    EXPECT_EQ(Charger_Holder("../dehors.hld", false, "A1", -1), 0);
    EXPECT_EQ(lus().size(), 2);
}

TEST_F(HolderWnc, HolderLibraryBesideTheOutline)
{
    ASSERT_TRUE(testenv::writeAll(porte + "/BT40/sous/mandrin.hlx", "x"));
    QStringList hlx;
    lecteurs().Lecture_HLX = [&](const QString& chemin, bool drapeau) {
        hlx << chemin + "|" + (drapeau ? "1" : "0");
        Holder h;
        Librairie().addListedHolder(h);
        return -2;
    };
    EXPECT_EQ(Charger_Holder("BT40/sous/Mandrin.HLD", true, "A1", -1), -2);
    EXPECT_EQ(hlx, QStringList{porte + "/BT40/sous/mandrin.hlx|1"});
    EXPECT_EQ(Librairie().NB_Comp, 1);
    // The component read alone becomes the assembly's stack, no longer stand-alone.
    EXPECT_EQ(Librairie().Tools[1].NbHolder, 1);
    EXPECT_EQ(Librairie().Tools[1].HolderList[1], 1);
    EXPECT_EQ(Librairie().NB_Comp_Ind, 0);
    // Without the flag the outline is read.
    EXPECT_EQ(Charger_Holder("BT40/sous/Mandrin.HLD", false, "A1", -1), 2);
    EXPECT_EQ(Librairie().Holders[2].Ident, "M");
}

} // namespace
