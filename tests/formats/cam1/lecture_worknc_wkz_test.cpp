// WorkNC tool files (.wkz): the fixture tree with its cutter file and holder,
// the keys, the holder references and look-ups, the completion, the
// same-name merge and the failures.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <memory>

#include "core/cp1252.h"
#include "core/editeurprofil.h"
#include "core/fonction_texte.h"
#include "core/settings.h"
#include "formats/cam1/lecture_worknc.h"
#include "formats/cam1/lecture_worknc_import.h"
#include "formats/cam1/lecture_worknc_wkz.h"
#include "model/comptes_librairie.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "model/modulefolder.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace LECTURE_WORKNC;

namespace {

// Builds one key line the way the tool files hold it, for example "TP_BRAD" padded with blanks to
// 28 columns, then ":       &TP_BRAD=4" and CR LF. leftJustified() pads but does not cut, so a
// longer name such as TP_COLCHK_EXTENSION_CLEARANCE (29 characters) stays whole and its colon
// follows at once.
QByteArray cle(const char* nom, const QByteArray& valeur)
{
    return QByteArray(nom).leftJustified(28, ' ') + ":       &" + nom + "=" + valeur + "\r\n";
}

// The reader works on global state: the settings, the library, the table of format readers and the
// WorkNC root folder. The fixture puts all four back before and after each test, so that no test
// depends on the one that ran before it. GoogleTest builds a new fixture object for each test, so
// ui starts without messages too.
class Wkz : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        model::reset();
        LECTURE_WORKNC::reset();
        // Puts the built-in format readers back in the table. EmptyStackPlaceKeptWhileReadingOnly
        // replaces one of them, so both SetUp and TearDown need this call.
        LECTURE_WORKNC::lecteursParDefaut();
        DossierRacineWnc().clear();
        dir = testenv::freshDir("wkz");
        racine = testenv::fixture("wkz/root");
        outil = racine + "/M1/STEEL/ROUGH/t.wkz";
        // The folder where holder names found in a tool file are looked up. Tests that write their
        // own holders point it at a folder below dir instead.
        settings().Chemin_HolderWnc = testenv::fixture("wkz/holders");
    }
    // The same resets as SetUp, for the suites that run later in this process. It also drops any
    // reader a test installed that captures a local variable of its body, which is gone by now.
    void TearDown() override
    {
        resetSettings();
        model::reset();
        LECTURE_WORKNC::reset();
        LECTURE_WORKNC::lecteursParDefaut();
        DossierRacineWnc().clear();
    }
    // A tool file of these lines in the test's folder.
    QString fichier(const QString& nom, const QByteArray& contenu)
    {
        const QString c = dir + "/" + nom;
        // The name may hold sub-folders, as in "M1/STEEL/ROUGH/u.wkz", so everything before the
        // last "/" is created first.
        QDir().mkpath(c.left(c.lastIndexOf('/')));
        // EXPECT and not ASSERT: a fatal assertion returns without a value and compiles only in a
        // function returning void.
        EXPECT_TRUE(testenv::writeAll(c, contenu));
        return c;
    }
    // Says which folder below the root gives the machine, the material and the operation, counted
    // from 1. A level of 0 asks for none.
    void niveaux(int machine, int matiere, int operation)
    {
        settings().Niveau_Machine_Wkz = machine;
        settings().Niveau_Matiere_Wkz = matiere;
        settings().Niveau_Operation_Wkz = operation;
    }
    // Short access to the cutters and assemblies of the global library, whose places start at 1.
    // Several tests declare a local c or t that hides these.
    const Cutter& c(int i = 1) const { return Librairie().Cutters[i]; }
    const Tool& t(int i = 1) const { return Librairie().Tools[i]; }
    QString dir, racine, outil;
    ScriptedUi ui;
};

TEST_F(Wkz, FixtureTreeGivesCutterHolderAndLevels)
{
    // The bytes are kept before the reading, so that the last check can prove the tool file was
    // not written to.
    const QByteArray avant = testenv::readAll(outil);
    niveaux(1, 2, 3);
    model::DossierImport() = racine;
    ASSERT_EQ(Lecture_WKZ(outil, false, racine + "/", "MM"), 0);
    const ToolListe& lib = Librairie();
    // These checks are fatal because the lines below index the cutter, the assembly and the holder
    // at place 1.
    ASSERT_EQ(lib.NB_Tool, 1);
    ASSERT_EQ(lib.NB_Assm, 1);
    ASSERT_EQ(lib.NB_Comp, 1);
    EXPECT_EQ(lib.NB_Tool_Ind, 0);
    EXPECT_EQ(lib.NB_Comp_Ind, 0);

    // The cutter: the ".ctx" geometry, then the keys.
    EXPECT_EQ(c().Ident, "Boule D10");
    EXPECT_EQ(c().Remark, "Fraise boule carbure");
    EXPECT_EQ(c().Type, "SPHERECUTTER");
    EXPECT_EQ(c().AssemblyOnly, 1);
    EXPECT_EQ(c().Unit, "MM");
    EXPECT_EQ(c().OriginalFile, outil);
    EXPECT_FLOAT_EQ(c().Diameter, 10);
    EXPECT_FLOAT_EQ(c().CutEdgeLen, 20);
    EXPECT_FLOAT_EQ(c().Length, 60);
    EXPECT_EQ(c().Number, 5);
    EXPECT_EQ(c().RotDir, "R");
    EXPECT_FLOAT_EQ(c().PlungeAng, 90);
    EXPECT_EQ(c().CutMat, "HSS");

    // The assembly, named after the cutter, in its folder, on one component.
    const Tool& a = t();
    EXPECT_EQ(a.Ident, "Boule D10");
    EXPECT_EQ(a.Remark, "t");
    EXPECT_EQ(a.CutterIndex, 1);
    EXPECT_EQ(a.NumType, 1);
    EXPECT_EQ(a.OrigineFolder, "M1/STEEL/ROUGH");
    EXPECT_GT(ModuleFolder::Trouver_Folder("LIB/M1/STEEL/ROUGH"), 0);
    ASSERT_EQ(a.NbHolder, 1);
    ASSERT_EQ(a.HolderList[1], 1);
    const Holder& h = lib.Holders[1];
    EXPECT_EQ(h.Ident, "BT40 ER32");
    EXPECT_EQ(h.OrigineFolder, "BT40");
    EXPECT_EQ(h.AssemblyOnly, 1);
    EXPECT_FLOAT_EQ(h.CpDn.Diam, 24);
    EXPECT_FLOAT_EQ(a.LengthOutPut, 60);
    // The whole length is the output length plus the holder: 60 + 50 = 110.
    EXPECT_FLOAT_EQ(a.Length, 110);
    EXPECT_FLOAT_EQ(a.LengthToolHolder, 50);
    EXPECT_EQ(a.ColChk_Type, 1);
    EXPECT_FLOAT_EQ(a.ColChk_Holder, 1);

    // Set 1: machine, material, operation from the folders (the material
    // section of [Settings] gives the same), completed.
    ASSERT_EQ(a.NbCutPara, 1);
    const CutParam& p = a.Param[1];
    EXPECT_EQ(p.WorkGroup, "M1");
    EXPECT_EQ(p.WorkMat, "STEEL");
    EXPECT_EQ(p.TypeOfApplication, "ROUGH");
    EXPECT_EQ(p.ToolMat, "HSS");
    EXPECT_EQ(p.F1, 1200);
    EXPECT_EQ(p.F2, 600);
    // The second feed is also kept as a share of the first: 600 / 1200 = 0.5.
    EXPECT_FLOAT_EQ(p.Pc_F2, 0.5f);
    EXPECT_EQ(p.S, 8000);
    // The cutting speed comes from the spindle speed and the diameter: 8000 x pi x 10 / 1000 is
    // about 251.3 m/min.
    EXPECT_NEAR(p.Vc, 8000 * 3.14159265 * 10 / 1000, 1e-3);
    EXPECT_EQ(p.Lub, 5);
    ASSERT_EQ(c().NbCutPara, 1);
    EXPECT_EQ(c().Param[1].WorkMat, "STEEL");

    // Read as it is.
    EXPECT_EQ(testenv::readAll(outil), avant);
}

// Reads one file with several roots and levels. With the root ending in "/", the path below it is
// M1/STEEL/ROUGH/t.wkz and level 1 is M1. Without that "/" the rest begins with a separator, so
// level 1 is empty, level 2 is M1 and level 4 is ROUGH; asking for 1, 2, 3 then shifts each name
// by one place and STEEL becomes the operation.
TEST_F(Wkz, FolderLevelsBelowTheRoot)
{
    struct Cas {
        QString racine;
        int machine, matiere, operation;
        const char *groupe, *application;
    };
    const QString r = racine;
    const Cas cas[] = {
        {r + "/", 1, 2, 3, "M1", "ROUGH"},
        // Without its final separator the root leaves an empty first level.
        {r, 2, 3, 4, "M1", "ROUGH"},
        {r, 1, 2, 3, "", "STEEL"},
        // A level that reaches the file: the default operation.
        {r + "/", 1, 2, 4, "M1", "STANDARD"},
        // Nothing asked: the default material.
        {r + "/", 0, 0, 0, "", ""},
    };
    for (const Cas& k : cas) {
        // Each row needs an empty library, else the same tool read again would be merged into the
        // first assembly and Param[1] would still show the first row's set.
        model::reset();
        niveaux(k.machine, k.matiere, k.operation);
        ASSERT_EQ(Lecture_WKZ(outil, false, k.racine, "MM"), 0);
        const CutParam& p = t().Param[1];
        const QString quoi = k.racine + " " + QString::number(k.machine);
        EXPECT_EQ(p.WorkGroup, k.groupe) << quoi.toStdString();
        // The file's [Settings] SelectedMaterial=STEEL has the last word.
        EXPECT_EQ(p.WorkMat, "STEEL") << quoi.toStdString();
        EXPECT_EQ(p.TypeOfApplication, k.application) << quoi.toStdString();
    }

    // The levels alone, "\" and "/" both separating.
    EXPECT_EQ(Niveau_Dossier("C:\\WNC\\M1\\STEEL\\ROUGH\\t.wkz", "C:\\WNC\\", 1), "M1");
    EXPECT_EQ(Niveau_Dossier("C:\\WNC\\M1\\STEEL\\ROUGH\\t.wkz", "C:\\WNC\\", 3), "ROUGH");
    EXPECT_EQ(Niveau_Dossier("C:\\WNC\\M1\\STEEL\\ROUGH\\t.wkz", "C:\\WNC", 1), "");
    EXPECT_EQ(Niveau_Dossier("C:\\WNC\\M1\\STEEL\\ROUGH\\t.wkz", "C:\\WNC", 2), "M1");
    // The root matches although it is written with "/" and the path with "\", so the comparison
    // must not depend on which separator is used.
    EXPECT_EQ(Niveau_Dossier("C:\\WNC\\M1/STEEL\\ROUGH/t.wkz", "C:/WNC/", 2), "STEEL");
    // A level deeper than the path gives its last part, here the file name. The reader has to
    // recognise this case, since it must yield the default operation and not "t.wkz".
    EXPECT_EQ(Niveau_Dossier("/w/M1/t.wkz", "/w/", 5), "t.wkz");
    EXPECT_EQ(Niveau_Dossier("/w/M1/t.wkz", "/w/", 0), "");
}

TEST_F(Wkz, FolderLevelsGiveTheFirstSetWithoutSection)
{
    // Without a [Settings] section the folder names stay; all three equal: none.
    const QString f = fichier("M1/STEEL/ROUGH/u.wkz", cle("TP_BRAD", "4"));
    niveaux(1, 2, 3);
    ASSERT_EQ(Lecture_WKZ(f, false, dir + "/", "MM"), 0);
    EXPECT_EQ(t().Param[1].WorkGroup, "M1");
    EXPECT_EQ(t().Param[1].WorkMat, "STEEL");
    EXPECT_EQ(t().Param[1].TypeOfApplication, "ROUGH");
    model::reset();
    // Level 2 is STEEL, yet none of the three fields takes it: the group and the operation stay
    // empty and the material falls back to GENERAL, the default the completion also gives.
    niveaux(2, 2, 2);
    ASSERT_EQ(Lecture_WKZ(f, false, dir + "/", "MM"), 0);
    EXPECT_EQ(t().Param[1].WorkGroup, "");
    EXPECT_EQ(t().Param[1].WorkMat, "GENERAL");
    EXPECT_EQ(t().Param[1].TypeOfApplication, "");
}

// Each row is a small tool file made of a few keys and the checks on the cutter and the assembly
// read from it. A new key can be covered by adding a row, without touching the loop.
TEST_F(Wkz, KeyCases)
{
    struct Cas {
        const char* nom;
        QByteArray lignes;
        std::function<void(const Cutter&, const Tool&)> verifier;
    };
    // The rows on teeth show the default count by diameter: 2 for radius 5 (D10), 4 for radius
    // 16.5 (D33, above 32). A count given by TP_CNUMBEROFTEETH wins, so the same D33 then has 3.
    const Cas cas[] = {
        {"feeds", cle("TP_FRCUT", "1000.00000") + cle("TP_FRAPPROACH", "500.00000"),
         [](const Cutter&, const Tool& a) {
             const CutParam& p = a.Param[1];
             EXPECT_EQ(p.F1, 1000);
             EXPECT_EQ(p.F2, 500);
             // Feeds 3 to 6 have no key here and take the first feed, hence a share of 1 each.
             for (int n = 3; n <= 6; ++n) {
                 EXPECT_EQ(p.Fn(n), 1000);
                 EXPECT_FLOAT_EQ(p.Pc_Fn(n), 1);
             }
             EXPECT_FLOAT_EQ(p.Pc_F2, 0.5f);
         }},
        {"inches", cle("TP_FRCUT_IN", "10") + cle("TP_FRAPPROACH_IN", "2"),
         [](const Cutter&, const Tool& a) {
             // The "_IN" keys are in inches and the feeds are whole numbers: 10 x 25.4 = 254, and
             // 2 x 25.4 = 50.8 is rounded to 51, not cut to 50.
             EXPECT_EQ(a.Param[1].F1, 254);
             EXPECT_EQ(a.Param[1].F2, 51);
         }},
        {"maker", cle("MANUF_COMPANY", "ACME") + cle("MANUF_CODE", "X1") + cle("MANUF_IDENT", ""),
         [](const Cutter& c, const Tool&) {
             EXPECT_EQ(c.Fabricant, "ACME");
             EXPECT_EQ(c.REF_Fabricant, "X1");
             // Without a description the remark is made of the maker and its code. The empty
             // MANUF_IDENT leaves the identifier empty.
             EXPECT_EQ(c.Remark, "ACME/ X1");
             EXPECT_EQ(c.IDN, "");
         }},
        {"boring", cle("TUV_2D_TOOL_ID", "71") + cle("TP_BRAD", "8"),
         [](const Cutter& c, const Tool& a) {
             // The tool id 71 sets the type for the cutter and for its assembly. The name is built
             // from the diameter, twice the radius 8.
             EXPECT_EQ(c.NumType, 11);
             EXPECT_EQ(c.Type, "BORINGCUTTER");
             EXPECT_EQ(c.Ident, "BA16");
             EXPECT_EQ(a.NumType, 11);
         }},
        {"ball", cle("TP_BRAD", "5") + cle("TP_CRAD", "5"),
         [](const Cutter& c, const Tool&) {
             // A corner radius equal to the cutter radius (5 and 5) makes a ball; the smaller
             // corner of the next row (1 against 5) leaves an end mill whose name carries that
             // radius.
             EXPECT_EQ(c.Type, "SPHERECUTTER");
             EXPECT_EQ(c.Ident, "FB10");
         }},
        {"bull", cle("TP_BRAD", "5") + cle("TP_CRAD", "1"),
         [](const Cutter& c, const Tool&) {
             EXPECT_EQ(c.Type, "ENDCUTTER");
             EXPECT_FLOAT_EQ(c.CornerRad, 1);
             EXPECT_EQ(c.Ident, "FT10R1");
         }},
        {"teeth", cle("TP_BRAD", "5"), [](const Cutter& c, const Tool&) { EXPECT_EQ(c.EdgeNr, 2); }},
        {"teeth above 32", cle("TP_BRAD", "16.5"), [](const Cutter& c, const Tool&) { EXPECT_EQ(c.EdgeNr, 4); }},
        {"teeth given", cle("TP_BRAD", "16.5") + cle("TP_CNUMBEROFTEETH", "3"),
         [](const Cutter& c, const Tool&) { EXPECT_EQ(c.EdgeNr, 3); }},
        {"cutting height", cle("TP_BRAD", "3") + cle("TP_CCTOOLLENGTH", "50") + cle("TP_CCUTHEIGHT", "70"),
         [](const Cutter& c, const Tool& a) {
             // The cutting height 70 exceeds the tool length 50, so the lengths are raised to it:
             // a cutting edge must not be longer than its tool. Without a holder the assembly is
             // as long as its output length.
             EXPECT_FLOAT_EQ(c.CutEdgeLen, 70);
             EXPECT_FLOAT_EQ(c.Length, 70);
             EXPECT_FLOAT_EQ(c.TotalLen, 70);
             EXPECT_FLOAT_EQ(c.UseableLen, 70);
             EXPECT_FLOAT_EQ(a.LengthOutPut, 70);
             EXPECT_FLOAT_EQ(a.Length, 70);
         }},
        {"texts", cle("TP_CDESC", "Fraise") + cle("TP_CDESC", "Seconde") + cle("TP_CUTTER_ID", "ID-7") +
                      cle("TP_CPPNUM", "12") + cle("TP_COMMENT", "vu"),
         [](const Cutter& c, const Tool& a) {
             // The order of repeated keys counts: the first TP_CDESC gives the name, the second
             // the remark.
             EXPECT_EQ(c.Ident, "Fraise");
             EXPECT_EQ(c.Remark, "Seconde");
             EXPECT_EQ(a.IDN, "ID-7");
             EXPECT_EQ(a.Number, 12);
             EXPECT_EQ(c.Number, 12);
             EXPECT_EQ(a.Ident, "k"); // the file's own name, not the cutter's
             EXPECT_EQ(a.Remark, "k"); // already set: the comment does not replace it
         }},
        {"collision", cle("TP_CCTYPE", "2") + cle("TP_CCSTOCK", "1.5") + cle("TP_CCPRECISION", "0.5") +
                          cle("TP_COLCHK_SPINDLE_CLEARANCE", "3") + cle("TP_COLCHK_EXTENSION_CLEARANCE", "4") +
                          cle("TP_CCOVERLAP", "0.25"),
         [](const Cutter&, const Tool& a) {
             EXPECT_EQ(a.ColChk_Type, 2);
             // The holder clearance ends as the 0.5 of TP_CCPRECISION, not the 1.5 of TP_CCSTOCK
             // that comes before it.
             EXPECT_FLOAT_EQ(a.ColChk_Holder, 0.5f);
             EXPECT_FLOAT_EQ(a.ColChk_Spindle, 3);
             EXPECT_FLOAT_EQ(a.ColChk_Extension, 4);
             EXPECT_FLOAT_EQ(a.ColChk_Overlap, 0.25f);
         }},
        {"speeds", cle("TP_BRAD", "5") + cle("TP_CTCUTTINGSPEED", "200") + cle("TP_CTADVANCEPERTOOTH", "0.05") +
                       cle("TP_CTNUMBEROFTEETH", "4") + cle("TP_COOLANTCODE", "3") + cle("TP_STEP", "2") +
                       cle("TP_DZSTEP", "1"),
         [](const Cutter& c, const Tool& a) {
             const CutParam& p = a.Param[1];
             EXPECT_EQ(p.S, 6366);      // 1000 x 200 / (pi x 10)
             EXPECT_EQ(p.F1, 1273);     // 0.05 x 4 x 6366
             EXPECT_EQ(p.F2, 1273);
             EXPECT_FLOAT_EQ(p.Pc_F2, 0); // taken before F2 is completed
             // Coolant code 3 of the file is 2 in the library; CoolantAndCompletion holds the
             // whole table.
             EXPECT_EQ(p.Lub, 2);
             EXPECT_FLOAT_EQ(p.AE, 2);
             EXPECT_FLOAT_EQ(p.AP, 1);
             ASSERT_EQ(c.NbCutPara, 1);
             // The cutter's own set shows the computed feed, so it must receive the set after the
             // completion.
             EXPECT_EQ(c.Param[1].F1, 1273);
         }},
        {"sections", cle("TP_FRCUT", "900") + "[Settings]\r\nSelectedMaterial=INOX\r\nAutre=1\r\n[PRODB]\r\nx=1\r\n"
                         "[Alu 7075]\r\nCuttingSpeed=300\r\nDepthOfCut=2\r\nwidthofcut=3\r\nAdvancePerTooth=0.1\r\n",
         [](const Cutter& c, const Tool& a) {
             // Two sets from three sections: [Settings] only names the material of set 1, [PRODB]
             // opens no set, and [Alu 7075] opens set 2 under its own name. The key written
             // "widthofcut" is still read, so the case of these keys does not matter.
             ASSERT_EQ(a.NbCutPara, 2);
             EXPECT_EQ(a.Param[1].WorkMat, "INOX");
             EXPECT_EQ(a.Param[2].WorkMat, "Alu 7075");
             EXPECT_FLOAT_EQ(a.Param[2].Vc, 300);
             EXPECT_FLOAT_EQ(a.Param[2].AP, 2);
             EXPECT_FLOAT_EQ(a.Param[2].AE, 3);
             EXPECT_FLOAT_EQ(a.Param[2].Fz, 0.1f);
             EXPECT_EQ(a.Param[2].ToolMat, "HSS");
             // The cutter gets set 1 only.
             EXPECT_EQ(c.NbCutPara, 1);
         }},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        // All rows use the name k.wkz, so without this reset a later row would meet an assembly of
        // the same name and be merged into it.
        model::reset();
        // Each row starts with two kinds of comment line, a line opened by a quote and an empty
        // line. They must be passed over without disturbing the keys that follow.
        const QString f = fichier("k.wkz", "# essai\r\n-- commentaire\r\n\"cite\r\n\r\n" + k.lignes);
        ASSERT_EQ(Lecture_WKZ(f, false, QString(), "MM"), 0);
        ASSERT_EQ(Librairie().NB_Tool, 1);
        ASSERT_EQ(Librairie().NB_Assm, 1);
        k.verifier(c(), t());
    }
}

TEST_F(Wkz, UnknownKeysAreLogged)
{
    // The accented key is written in Windows-1252, one byte for the "é"; the message checked below
    // holds it decoded.
    const QString f = fichier("k.wkz", cle("TUV_2D_TOOL_ID", "55") + cle("TP_INCONNU", "1") + cle("TUV_MIEN", "2") +
                                            cle("TP_CSHAPE", "3") +
                                            Cp1252::encode(QString::fromUtf8("[Mat]\r\nDureté=4\r\n")));
    ASSERT_EQ(Lecture_WKZ(f, false, QString(), "MM"), 0);
    const QString tout = ui.status2.join('\n');
    EXPECT_TRUE(tout.contains("Type TUV_2D_TOOL_ID inconnu  Lecture  fichier Wkz   : 55")) << tout.toStdString();
    EXPECT_TRUE(tout.contains("Mot clé inconnu  Lecture  fichier Wkz   : TP_INCONNU"));
    EXPECT_TRUE(tout.contains("Mot clé utilisateur Lecture fichier Wkz : TUV_MIEN"));
    EXPECT_TRUE(tout.contains(QString::fromUtf8("Mot clé Matière Lecture fichier wkz Dureté")));
    // A key that is known but gives nothing to report must not appear among the unknown ones.
    EXPECT_FALSE(tout.contains("TP_CSHAPE"));
    // The unknown id 55 does not stop the reading, and the cutter ends as an end mill (type 2).
    EXPECT_EQ(c().NumType, 2);
}

TEST_F(Wkz, HolderReferencesDecoded)
{
    QString valeur;
    // The key ends at the blanks before the colon, and the value starts after the last "=", so
    // "a=b" gives "b".
    EXPECT_EQ(Cle_Valeur_WKZ("TP_CDESC  :  &TP_CDESC=a=b", valeur), "TP_CDESC");
    EXPECT_EQ(valeur, "b");
    EXPECT_EQ(Cle_Valeur_WKZ("CuttingSpeed=300", valeur), "CuttingSpeed");
    EXPECT_EQ(valeur, "300");
    // A section line comes back whole with its brackets, and valeur is emptied: the "300" of the
    // call before must not remain.
    EXPECT_EQ(Cle_Valeur_WKZ("[Settings]", valeur), "[Settings]");
    EXPECT_EQ(valeur, "");

    // The part up to "Holder/" is removed, the percent codes are decoded as UTF-8 (%C3%A9 is one
    // "é") and "/" becomes "\".
    EXPECT_EQ(Decode_Reference_Holder("tlx-fs://wncdefault/Holder/BT40/Porte%20d%C3%A9cal%C3%A9/ER32"),
              QString::fromUtf8("BT40\\Porte décalé\\ER32"));
    // The last "%" has no digits after it, so the text is kept as written, its valid %C3 included.
    // A text that lacks the prefix, as on the next line, gives an empty reference.
    EXPECT_EQ(Decode_Reference_Holder("tlx-fs://wncdefault/Holder/A%C3%"), "A%C3%");
    EXPECT_EQ(Decode_Reference_Holder("C:\\Holders\\a.hld"), "");

    // A reference into a sub-folder with a blank and an accent.
    const QString porte = dir + QString::fromUtf8("/porte/Mandrin décalé");
    QDir().mkpath(porte);
    // The reference ends in "ER%2016" without an extension, so the look-up has to find "ER
    // 16.hld". The lines after the header are radius and height pairs: the radius 4 gives the
    // lower diameter 8, and the last height 30 is what the holder adds to the assembly.
    ASSERT_TRUE(testenv::writeAll(porte + "/ER 16.hld",
                                  "#10 version=\"19\"\r\n#3\r\n#1 3\r\n 0 0\r\n 4 0\r\n 10 30\r\n"));
    settings().Chemin_HolderWnc = dir + "/porte";
    const QString f = fichier("ref.wkz", cle("TP_BRAD", "3") +
                                             cle("TP_CCHOLDERNAME",
                                                 "tlx-fs://wncdefault/Holder/Mandrin%20d%C3%A9cal%C3%A9/ER%2016"));
    ASSERT_EQ(Lecture_WKZ(f, false, QString(), "MM"), 0);
    ASSERT_EQ(t().NbHolder, 1);
    const Holder& h = Librairie().Holders[t().HolderList[1]];
    EXPECT_EQ(h.Ident, "ER 16");
    EXPECT_EQ(h.OrigineFolder, QString::fromUtf8("Mandrin décalé"));
    EXPECT_FLOAT_EQ(h.CpDn.Diam, 8);
    EXPECT_FLOAT_EQ(t().Length, t().LengthOutPut + 30);
}

// A holder library read that places nothing leaves the stack's one place
// empty: the holder from a radius fills it; without one it is dropped.
TEST_F(Wkz, EmptyStackPlaceKeptWhileReadingOnly)
{
    settings().Chemin_HolderWnc = dir + "/porte";
    QDir().mkpath(dir + "/porte");
    ASSERT_TRUE(testenv::writeAll(dir + "/porte/lib.hld", "#10 version=\"19\"\r\n"));
    ASSERT_TRUE(testenv::writeAll(dir + "/porte/lib.hlx", "<hlx/>\r\n"));
    int lus = 0;
    // Stands in for the reader of holder libraries: it counts the call and returns 0 for success
    // without adding any holder. It holds a reference to lus, so it must not outlive this test;
    // TearDown puts the default reader back.
    lecteurs().Lecture_HLX = [&lus](const QString&, bool) { return ++lus, 0; };

    const QString avecRayon = fichier("r.wkz", cle("TP_CCHOLDERNAME", "lib.hld") + cle("TP_CCHOLDERRADIUS", "16"));
    ASSERT_EQ(Lecture_WKZ(avecRayon, true, QString(), "MM"), 0);
    EXPECT_EQ(lus, 1);
    ASSERT_EQ(t().NbHolder, 1);
    ASSERT_EQ(Librairie().NB_Comp, 1);
    // The place left empty by the library is the one filled; a second place would give NbHolder 2.
    EXPECT_EQ(t().HolderList[1], 1);
    const Holder& h = Librairie().Holders[1];
    // The holder is built from the radius alone: 16 gives the diameter 32 in its name and on its
    // body, and a length of 64.
    EXPECT_EQ(h.Ident, "WKZ-HOLDERRADIUS D32");
    EXPECT_EQ(h.CpDn.Type, "COMBI");
    EXPECT_EQ(h.CpDn.Name, "WKZ-HOLDERRADIUS");
    EXPECT_FLOAT_EQ(h.CpDn.MaxDiam, 32);
    EXPECT_FLOAT_EQ(h.CpUp.Diam, 32);
    EXPECT_FLOAT_EQ(h.Length, 64);
    EXPECT_EQ(h.AssemblyOnly, 1);

    model::reset();
    const QString sansRayon = fichier("s.wkz", cle("TP_CCHOLDERNAME", "lib.hld") + cle("TP_CCHOLDERRADIUS", "0"));
    ASSERT_EQ(Lecture_WKZ(sansRayon, true, QString(), "MM"), 0);
    EXPECT_EQ(t().NbHolder, 0);
    // The list itself must shrink along with the counter, or a place pointing to no holder would
    // stay behind.
    EXPECT_EQ(t().HolderList.count(), 0);
    EXPECT_EQ(Librairie().NB_Comp, 0);

    // A holder not found: no place at all, so no holder from the radius.
    model::reset();
    const QString absent = fichier("a.wkz", cle("TP_CCHOLDERNAME", "absent.hld") + cle("TP_CCHOLDERRADIUS", "16"));
    ASSERT_EQ(Lecture_WKZ(absent, true, QString(), "MM"), 0);
    EXPECT_EQ(t().NbHolder, 0);
    EXPECT_EQ(Librairie().NB_Comp, 0);
}

TEST_F(Wkz, SameNameAddsTheSet)
{
    niveaux(1, 2, 3);
    model::DossierImport() = racine;
    ASSERT_EQ(Lecture_WKZ(outil, false, racine + "/", "MM"), 0);
    const model::ComptesLibrairie avant = model::Noter_Comptes();

    // Another file, elsewhere, of the same tool: its ".ctx" gives the name.
    const QString autre = fichier("M2/ALU/FINISH/t.wkz", testenv::readAll(outil));
    // QFile::copy() neither creates folders nor replaces a file. It works here because fichier()
    // has just made the folder and dir is fresh.
    ASSERT_TRUE(QFile::copy(racine + "/M1/STEEL/ROUGH/t.ctx", dir + "/M2/ALU/FINISH/t.ctx"));
    QByteArray sansSettings = testenv::readAll(autre);
    // With its [Settings] section the copy would get STEEL as material whatever its folder.
    // Cutting the section off lets ALU come from the folder level.
    sansSettings.truncate(sansSettings.indexOf("[Settings]"));
    ASSERT_TRUE(testenv::writeAll(autre, sansSettings));
    model::DossierImport() = dir;
    ASSERT_EQ(Lecture_WKZ(autre, false, dir + "/", "MM"), 0);

    // Off: the set is added, nothing of the second file stays (not even the
    // holder its look-up read, nor its folders).
    const model::ComptesLibrairie apres = model::Noter_Comptes();
    EXPECT_EQ(apres.Cutters, avant.Cutters);
    EXPECT_EQ(apres.Holders, avant.Holders);
    EXPECT_EQ(apres.Tools, avant.Tools);
    EXPECT_EQ(apres.Dossiers, avant.Dossiers);
    EXPECT_EQ(apres.Import_Folders, avant.Import_Folders);
    EXPECT_EQ(Librairie().NB_Comp, 1);
    ASSERT_EQ(t().NbCutPara, 2);
    EXPECT_EQ(t().Param[2].WorkGroup, "M2");
    EXPECT_EQ(t().Param[2].WorkMat, "ALU");
    EXPECT_EQ(t().Param[2].TypeOfApplication, "FINISH");
    ASSERT_EQ(c().NbCutPara, 2);
    EXPECT_EQ(c().Param[2].WorkMat, "ALU");

    // On: each assembly of that name gets the set, and the new one stays.
    settings().AllOccurence = true;
    // The third reading gives set 3 to the first assembly, and the assembly it creates keeps just
    // its own set, with its own cutter and holder.
    ASSERT_EQ(Lecture_WKZ(autre, false, dir + "/", "MM"), 0);
    EXPECT_EQ(Librairie().NB_Assm, 2);
    EXPECT_EQ(Librairie().NB_Tool, 2);
    EXPECT_EQ(Librairie().NB_Comp, 2);
    EXPECT_EQ(t(1).NbCutPara, 3);
    EXPECT_EQ(c(1).NbCutPara, 3);
    EXPECT_EQ(t(2).NbCutPara, 1);
    EXPECT_EQ(t(2).OrigineFolder, "M2/ALU/FINISH");
    // The fourth reading reaches both earlier assemblies, 3 to 4 sets and 1 to 2, and adds a
    // third.
    ASSERT_EQ(Lecture_WKZ(autre, false, dir + "/", "MM"), 0);
    EXPECT_EQ(Librairie().NB_Assm, 3);
    EXPECT_EQ(t(1).NbCutPara, 4);
    EXPECT_EQ(t(2).NbCutPara, 2);
}

// Inside a folder import the earlier assemblies of a name are found from the
// names kept so far: the library is the one the files read one by one give,
// with AllOccurence off and on, also when the library shrank in between.
TEST_F(Wkz, SameNameMergeInAFolderImportAsFileByFile)
{
    // The order mixes repeated names with new ones: "a" is in files 1, 4 and 7, "b" in 2 and 8,
    // "c" in 3 and 6, "d" in 5.
    const char* noms[] = {"a", "b", "c", "a", "d", "c", "a", "b"};
    QStringList fichiers;
    int k = 0;
    for (const char* nom : noms) {
        ++k;
        // The spindle speed is 1000 times the file's rank, so each set shows later which file it
        // came from.
        fichiers << fichier(QStringLiteral("F%1/%2.wkz").arg(k).arg(QLatin1String(nom)),
                            cle("TP_BRAD", "5") + cle("TP_SPINDLE", QByteArray::number(1000 * k)));
    }
    // Reads all the files into an empty library and returns its dump for comparison. The library
    // itself stays filled, which the checks at the end rely on.
    auto lire = [&](bool dansImport, bool retrait) -> QString {
        model::reset();
        // The import lasts as long as this object, so it has to live through the whole loop; left
        // null, the files are read one by one.
        std::unique_ptr<ImportDossier> import;
        if (dansImport)
            import = std::make_unique<ImportDossier>();
        for (int i = 0; i < fichiers.size(); ++i) {
            EXPECT_EQ(Lecture_WKZ(fichiers[i], false, dir + "/", "MM"), 0);
            // The last two assemblies taken back in the middle of the
            // import: their places are taken again by other names.
            if (retrait && i == 2) {
                model::ComptesLibrairie c = model::Noter_Comptes();
                EXPECT_EQ(c.Tools, 3);
                c.Tools -= 2;
                c.Cutters -= 2;
                model::Revenir_Aux_Comptes(c);
            }
        }
        return model::dumpLibrary();
    };
    for (const bool toutes : {false, true}) {
        for (const bool retrait : {false, true}) {
            SCOPED_TRACE(std::string(toutes ? "AllOccurence" : "first only") + (retrait ? ", shrunk" : ""));
            settings().AllOccurence = toutes;
            // The reading without an import is the reference; the import may change how names are
            // found but not the resulting library.
            const QString unParUn = lire(false, retrait);
            EXPECT_EQ(lire(true, retrait), unParUn);
        }
    }
    // What the merge gives: off, one assembly of each name holding every
    // set of that name in file order; on, each file its own assembly and
    // the first "a" the sets of the two "a" after it.
    settings().AllOccurence = false;
    lire(true, false);
    ASSERT_EQ(Librairie().NB_Assm, 4);
    ASSERT_EQ(t(1).NbCutPara, 3);
    // The third set of "a" comes from file 7, hence 7000; the second of "b" from file 8, hence
    // 8000.
    EXPECT_EQ(t(1).Param[3].S, 7000);
    ASSERT_EQ(t(2).NbCutPara, 2);
    EXPECT_EQ(t(2).Param[2].S, 8000);
    settings().AllOccurence = true;
    lire(true, false);
    ASSERT_EQ(Librairie().NB_Assm, 8);
    ASSERT_EQ(t(1).NbCutPara, 3);
    EXPECT_EQ(t(1).Param[2].S, 4000);
    // File 8 is the last one, so no later file can add a set to its assembly.
    EXPECT_EQ(t(8).NbCutPara, 1);
}

TEST_F(Wkz, FolderImportRootFromTheBatch)
{
    // The batch sets the WorkNC root: the tool's folder is taken below it.
    DossierRacineWnc() = racine;
    // A folder that does not hold the tool, so the right result can come only from the WorkNC
    // root, which must replace it.
    model::DossierImport() = "/elsewhere";
    ASSERT_EQ(Lecture_WKZ(outil, false, QString(), "MM"), 0);
    EXPECT_EQ(model::DossierImport(), racine);
    EXPECT_EQ(t().OrigineFolder, "M1/STEEL/ROUGH");
}

TEST_F(Wkz, FailuresAndMissingFiles)
{
    // An empty name, a missing file and a folder in place of a file each return 1 and leave the
    // library without a cutter.
    EXPECT_EQ(Lecture_WKZ(QString(), false, QString(), "MM"), 1);
    EXPECT_EQ(Lecture_WKZ(dir + "/absent.wkz", false, QString(), "MM"), 1);
    EXPECT_EQ(Lecture_WKZ(dir, false, QString(), "MM"), 1);
    EXPECT_EQ(Librairie().NB_Tool, 0);

    // A number too large for its field: left out and named with its line,
    // and the lines after it read.
    const QString f = fichier("grand.wkz", cle("TP_BRAD", "5") + cle("TP_CPPNUM", "99999") + cle("TP_CRAD", "1"));
    EXPECT_EQ(Lecture_WKZ(f, false, QString(), "MM"), 0);
    EXPECT_TRUE(ui.status2.join('\n').contains(
        Fonction::Message_Nombre_Refuse({Fonction::Nombre_Lu::Hors_Limites, 0}, f, 2, "TP_CPPNUM", "99999")))
        << ui.status2.join('\n').toStdString();
    EXPECT_EQ(Librairie().NB_Assm, 1);
    EXPECT_FLOAT_EQ(c().Diameter, 10);
    EXPECT_FLOAT_EQ(c().CornerRad, 1);
    // The refused number leaves the field at 0; it is neither cut nor brought down to a limit.
    EXPECT_EQ(c().Number, 0);
}

// Checks the names built when a tool has none, then the body of a tapered cutter, first computed
// directly and then through a file.
TEST_F(Wkz, DefaultNamesAndBodies)
{
    struct Cas {
        int type;
        float d, r, angle, pas;
        int numero;
        bool avecNumero;
        const char* nom;
        const char* ident;
    };
    // Whole values are padded to two digits in some types (D8 gives "08" in FCO08A30). The number,
    // when asked for, goes in front as "T05" and two blanks. A given name replaces the built one,
    // except for type 0, and type 21 has no built name, so that at most the number remains.
    const Cas cas[] = {
        {0, 10, 0, 0, 0, 0, false, "Emplacement Vide", ""},
        {1, 10, 5, 0, 0, 0, false, "FB10", ""},
        {2, 0.5f, 0, 0, 0, 0, false, "FP0.5", ""},
        {2, 12, 1.5f, 0, 0, 0, false, "FT12R1.5", ""},
        {3, 8, 0, 30, 0, 0, false, "FCO08A30", ""},
        {6, 10, 0, 90, 0, 0, false, "PC10A90", ""},
        {7, 10, 0, 118, 0, 5, true, "T05  FH10A118", ""},
        {9, 6, 0, 0, 1, 0, false, "T06 P1", ""},
        {10, 20, 0, 0, 0, 0, false, "AL20", ""},
        {21, 20, 0, 0, 0, 3, true, "T03  ", ""},
        {21, 20, 0, 0, 0, 0, false, "", ""},
        {2, 10, 0, 0, 0, 7, true, "T07  Ma fraise", "Ma fraise"},
        {0, 10, 0, 0, 0, 7, true, "T07  Emplacement Vide", "Ma fraise"},
    };
    for (const Cas& k : cas) {
        Cutter c;
        c.NumType = k.type;
        c.Diameter = k.d;
        c.CornerRad = k.r;
        c.PointAng = k.angle;
        c.Pitch = k.pas;
        c.Number = k.numero;
        c.Ident = k.ident;
        EXPECT_EQ(Nom_Outil_Defaut(c, k.avecNumero), k.nom);
    }

    // A taper from its angle: six points with a cylinder height, five without.
    Cutter c;
    c.Diameter = 10;
    c.ShankDiam = 20;
    c.CutEdgeLen = 10;
    c.TotalLen = 80;
    c.PointAng = 45;
    Profil_Cone_WKZ(c, 30);
    ASSERT_EQ(c.NbProfil, 6);
    EXPECT_EQ(c.TaperedShank, 1);
    EXPECT_FLOAT_EQ(c.Profil[3].Y, 20);
    // The taper ends at the shank radius, 20 / 2 = 10. At 45 degrees the growth from radius 5 to
    // 10 takes a height of 5.
    EXPECT_FLOAT_EQ(c.Profil[4].X, 10);
    EXPECT_NEAR(c.Profil[4].Y, 20 + 5 + 5, 1e-4);
    EXPECT_FLOAT_EQ(c.Profil[6].Y, 70);
    // Called again on the same cutter, so the new points must replace the six old ones and not
    // follow them. Without the cylinder the same 5 + 5 starts from 0 instead of 20.
    Profil_Cone_WKZ(c, 0);
    ASSERT_EQ(c.NbProfil, 5);
    EXPECT_NEAR(c.Profil[3].Y, 10, 1e-4);
    EXPECT_EQ(c.Profil[5].Kind, "C");

    // A tapered cutter read from its keys gets that body.
    const QString f = fichier("cone.wkz", cle("TP_BRAD", "5") + cle("TP_CSHANKRAD", "10") + cle("TP_CCYLHEIGHT", "30") +
                                              cle("TP_CTAPERANGLE", "45") + cle("TP_CCTOOLLENGTH", "80"));
    ASSERT_EQ(Lecture_WKZ(f, false, QString(), "MM"), 0);
    // The local c hides the fixture's c(), hence this->.
    EXPECT_EQ(this->c().NbProfil, 6);
}

TEST_F(Wkz, CoolantAndCompletion)
{
    // Pairs of the code in the file and the expected value. Zero and negative codes give 0, and 9,
    // which has no translation, passes unchanged.
    const int attendus[][2] = {{0, 0}, {-1, 0}, {1, 5}, {2, 4}, {3, 2}, {4, 6}, {9, 9}};
    for (const auto& a : attendus) {
        CutParam p;
        Arrosage_Depuis_WNC(p, a[0]);
        EXPECT_EQ(p.Lub, a[1]) << a[0];
    }
    Tool t;
    CutParam p;
    p.F1 = 400;
    p.S = 2000;
    p.Lub = 3;
    t.Param.append(p);
    CutParam vide;
    vide.Vc = 1e30f; // an overflow: that value stays, the rest goes on
    t.Param.append(vide);
    // Passed by reference: a count of 0 must come back as 1, as the feed per tooth divides by it:
    // 400 / (2000 x 1) = 0.2.
    int dents = 0;
    Completer_Conditions_WKZ(t, 10, dents, 1);
    EXPECT_EQ(dents, 1);
    EXPECT_FLOAT_EQ(t.Param[1].Fz, 0.2f);
    // The completion fills just what is missing: this coolant was set and stays 3, while the
    // second set, left without one, gets 5.
    EXPECT_EQ(t.Param[1].Lub, 3);
    EXPECT_EQ(t.Param[1].WorkMat, "GENERAL");
    // The speed computed from 1e30 does not fit the field, so it stays 0, and the coolant and the
    // tool material are still completed.
    EXPECT_EQ(t.Param[2].S, 0);
    EXPECT_EQ(t.Param[2].Lub, 5);
    EXPECT_EQ(t.Param[2].ToolMat, "HSS");
}

} // namespace
