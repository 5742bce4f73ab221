/*
 * Checks the TXF reader from its line routines up to whole files: return codes, folders, error
 * limit, header, cutting data layouts and the work done once a file is read. Most tests build a
 * short text, pass it to lire and look at Librairie(), the registered folders and the messages in
 * ui_. Others call the line routines directly, where a value that cannot be converted shows as
 * vb::RuntimeError. The library, the settings and the reading services are shared state that
 * TxfFixture resets around each test; inside a test, model::reset() and clearing ui_.boxes
 * separate one case from the next.
 */
#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "core/vb.h"
#include "cutting/basematiere.h"
#include "libfiles/ecriture_tebis_txf.h"
#include "libfiles/lecture_tebis.h"
#include "libfiles/txf_fixture.h"
#include "model/library.h"
#include "model/modulefolder.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <QBuffer>

using namespace LECTURE_TEBIS;


namespace {

// Adds to the fixture a reading with a fixed source name and a view of the boxes as plain texts,
// so that a whole sequence of messages can be compared in one check.
class TxfReader : public TxfFixture {
public:
    static int lire(const QString& texte, int vider = 0) { return lireTxf(texte, vider, QStringLiteral("source.dxf")); }

    QStringList boxes() const
    {
        QStringList l;
        for (const auto& b : ui_.boxes)
            l << b.text;
        return l;
    }
};

// ---- Line routines --------------------------------------------------------------------------

TEST_F(TxfReader, LineRoutinesOnTheExamples)
{
    // After the line itself, the columns follow the calls in the loop: keyword, name, text between
    // quotes, text between the outermost quotes, then the two halves of the pair.
    struct Case {
        const char* ligne;
        const char* motCle;
        const char* nom;
        const char* entreQuotes;
        const char* extremes;
        const char* premier;
        const char* second;
    };
    // The line without quotes shows two answers to the same lack: Texte_Entre_Quotes gives the
    // whole line back, Texte_Entre_Quotes_Extremes gives nothing. In the D10:x line, Nom_Ligne
    // looks only at what follows the last colon, x', 'ball, long', and the first quoted part of
    // that is the comma and blank between the two names.
    const Case cases[] = {
        {"Diameter : 10.000", "DIAMETER", " 10.000", "Diameter : 10.000", "", "", ""},
        {"EndMill : 'a', 'b'", "ENDMILL", "a", "a", "a', 'b", "a", "b"},
        {"End 'a'", "END", "", "a", "a", "a", ""},
        // A name holding ":" is whole in a head line; Nom_Ligne cuts at the last ":".
        {"EndMill : 'D10:x', 'ball, long'", "ENDMILL", ", ", "D10:x", "D10:x', 'ball, long", "D10:x", "ball, long"},
        {"SphereMill : 'a,b', 'c'", "SPHEREMILL", "a,b", "a,b", "a,b', 'c", "a,b", "c"},
        {"Tool : 'seul'", "TOOL", "seul", "seul", "seul", "seul", ""},
        {"Tool : 'x', sans quotes", "TOOL", "x", "x", "x", "x", "sans quotes"},
    };
    for (const Case& c : cases) {
        const QString l = QString::fromLatin1(c.ligne);
        SCOPED_TRACE(c.ligne);
        EXPECT_EQ(Mot_Cle_Ligne(l), QString::fromLatin1(c.motCle));
        EXPECT_EQ(Nom_Ligne(l), QString::fromLatin1(c.nom));
        EXPECT_EQ(Texte_Entre_Quotes(l), QString::fromLatin1(c.entreQuotes));
        EXPECT_EQ(Texte_Entre_Quotes_Extremes(l), QString::fromLatin1(c.extremes));
        QString p, s;
        Couple_Noms_Ligne(l, p, s);
        EXPECT_EQ(p, QString::fromLatin1(c.premier));
        EXPECT_EQ(s, QString::fromLatin1(c.second));
    }
    EXPECT_EQ(Texte_Entre_Quotes(QStringLiteral("a \"b\" c")), QStringLiteral("a b c"));
    // Only what follows the last colon is converted, so a time gives its seconds. A text that is
    // no number gives 0 here, while Entier_Ligne below throws.
    EXPECT_DOUBLE_EQ(Valeur_Ligne(QStringLiteral("Time : 10:15:30")), 30);
    EXPECT_DOUBLE_EQ(Valeur_Ligne(QStringLiteral("Length : abc")), 0);
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The result has to fit 16
    // bits, whose upper end is 32767, and 40000 is therefore refused.
    EXPECT_EQ(Entier_Ligne(QStringLiteral("EdgeNr : 2.5")), 2);
    EXPECT_EQ(Entier_Ligne(QStringLiteral("EdgeNr : 3.5")), 4);
    EXPECT_THROW(Entier_Ligne(QStringLiteral("EdgeNr : x")), vb::RuntimeError);
    EXPECT_THROW(Entier_Ligne(QStringLiteral("EdgeNr : 40000")), vb::RuntimeError);
    // Two values are the minimum, not the exact number: the third value 9 is ignored, but a single
    // value throws.
    const auto pair = Couple_Valeurs_Ligne(QStringLiteral("CutFactor : 1.5,0.8,9"));
    EXPECT_DOUBLE_EQ(pair[0], 1.5);
    EXPECT_DOUBLE_EQ(pair[1], 0.8);
    EXPECT_THROW(Couple_Valeurs_Ligne(QStringLiteral("CutFactor : 1.5")), vb::RuntimeError);
    // The list is stored from index 1, so the array needs one element more than the limit of 3.
    // Two values leave v[3] at 9: the routine does not clear what the line does not give.
    float v[4] = {9, 9, 9, 9};
    Liste_Valeurs_Ligne(QStringLiteral("CutRef : 1,2.5"), v, 3);
    EXPECT_EQ(v[1], 1);
    EXPECT_EQ(v[2], 2.5f);
    EXPECT_EQ(v[3], 9);
    EXPECT_THROW(Liste_Valeurs_Ligne(QStringLiteral("CutRef : 1,2,3,4"), v, 3), vb::RuntimeError);
    EXPECT_EQ(v[3], 9) << "a refused list leaves the array as it was";
}

// ---- File level ---------------------------------------------------------------------------

TEST_F(TxfReader, RefusedKindsReturnAtOnceAndKeepWhatWasRead)
{
    struct Case {
        const char* ligne;
        int code;
    };
    // The negative code tells the caller which family of content stopped the reading, and several
    // keywords share one, such as Cube and Cylinder with -7. LatheFreeHolder is refused at the
    // file level only; inside an assembly it is a normal line.
    const Case cases[] = {{"Macro : 'm'", -3},       {"NormMacro : 'm'", -3},  {"Feat : 'f'", -4},
                          {"M3AxSurf : 'x'", -5},    {"ToolSet : 'x'", -5},    {"LCont : 'x'", -5},
                          {"NCSet : 'x'", -6},       {"Cube : 'x'", -7},       {"Cylinder : 'x'", -7},
                          {"ToolTable : 'x'", -8},   {"ToolMagazine : 'x'", -8}, {"PP : 'x'", -9},
                          {"HeadFile : 'x'", -10},   {"Mach : 'x'", -10},      {"LatheFreeHolder : 'x', ''", -11}};
    for (const Case& c : cases) {
        model::reset();
        SCOPED_TRACE(c.ligne);
        // The refused line stands between two cutters: the one before must stay, the one after
        // must not be read.
        EXPECT_EQ(lire(QStringLiteral("EndMill : 'avant', ''\nLength : 5\nEnd : 'avant'\n") + QString::fromLatin1(c.ligne) +
                       QStringLiteral("\nEndMill : 'apres', ''\n")),
                  c.code);
        ASSERT_EQ(Librairie().NB_Tool, 1);
        EXPECT_EQ(Librairie().Cutters[1].Ident, QStringLiteral("avant"));
    }
    // Empty first: the library is emptied, named after the path and stamped.
    Librairie().Date.clear();
    const QString path = testenv::freshDir(QStringLiteral("macro")) + QStringLiteral("/m.txf");
    // The loop above leaves one cutter in the library and the date has just been cleared, so an
    // empty library and a filled date can only come from this read. Both happen although the file
    // itself is refused.
    testenv::writeAll(path, "Macro : 'm'\r\n");
    EXPECT_EQ(Lecture_Librairie_TXF(path, -1, QString()), -3);
    EXPECT_EQ(Librairie().NB_Tool, 0);
    EXPECT_EQ(Librairie().Ident, path);
    EXPECT_FALSE(Librairie().Date.isEmpty());
    // A file that cannot be found and an empty path both give 1, a positive value that cannot be
    // confused with the refused kinds.
    EXPECT_EQ(Lecture_Librairie_TXF(path + QStringLiteral("x"), -1, QString()), 1);
    EXPECT_EQ(Lecture_Librairie_TXF(QString(), -1, QString()), 1);
}

TEST_F(TxfReader, FoldersTheirEndLinesAndTheSkipFlag)
{
    // The first End names another folder and is reported without closing anything, so the cutter
    // after it is still filed under Tools. The second text, read on top of the first, closes its
    // folder with a name that has no quotes.
    lire(QStringLiteral("Folder : 'Tools'\nEnd 'Other'\nTorusMill : 'in', ''\nEnd : 'in'\nEnd 'Tools'\n"
                        "Folder : 'Tools'\nEnd Tools\nTorusMill : 'out', ''\nEnd : 'out'\n"));
    // The text table drops the trailing blank of text 6001.
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_EQ(boxes()[0], QStringLiteral("Erreur Folder avec ref différente :Tools > Other"));
    EXPECT_TRUE(ui_.status2.contains(boxes()[0]));
    EXPECT_EQ(Librairie().Cutters[1].OrigineFolder, QStringLiteral("Tools")) << "the folder stayed open";
    EXPECT_EQ(Librairie().Cutters[2].OrigineFolder, QString()) << "'End Tools' closed it";

    // "*-Tool" lets the next folder mismatch pass once; TOOL or FOLDER clears it.
    ui_.boxes.clear();
    // Traced: the first marker lets End 'X' pass, which uses the flag up, so End 'Y' is reported.
    // The second marker is cancelled by Folder 'B', so End 'Z' is reported as well, this time with
    // the path A/B.
    lire(QStringLiteral("Folder : 'A'\n*-Tool-----\nEnd 'X'\nEnd 'Y'\n*-Tool---\nFolder : 'B'\nEnd 'Z'\nEnd : 'B'\nEnd : 'A'\n"));
    EXPECT_EQ(boxes(), (QStringList{"Erreur Folder avec ref différente :A > Y",
                                    "Erreur Folder avec ref différente :A/B > Z"}));
}

TEST_F(TxfReader, NestedFoldersAndTheSelectedFolder)
{
    // The assembly comes after both End lines, so its folder shows where the reader is once the
    // nesting is closed.
    const QString f = QStringLiteral("Folder : 'A'\nFolder : 'B'\nEndMill : 'x', ''\nEnd : 'x'\nEnd : 'B'\nEnd : 'A'\n"
                                     "Tool : 'asm', ''\nEnd : 'asm'\n");
    lire(f);
    // Registered paths start with LIB, while the folder kept on an element leaves that root out;
    // an element at the root has an empty text.
    EXPECT_GT(ModuleFolder::Trouver_Folder(QStringLiteral("LIB/A")), 0);
    EXPECT_GT(ModuleFolder::Trouver_Folder(QStringLiteral("LIB/A/B")), 0);
    EXPECT_EQ(Librairie().Cutters[1].OrigineFolder, QStringLiteral("A/B"));
    EXPECT_EQ(Librairie().Tools[1].OrigineFolder, QString());

    model::reset();
    // With a folder selected, the file's own folders are created below it, and the assembly that
    // lies in no folder of the file goes to S itself.
    Services().DossierSelectionne = [] { return QStringLiteral("LIB/S"); };
    lire(f);
    EXPECT_GT(ModuleFolder::Trouver_Folder(QStringLiteral("LIB/S/A/B")), 0);
    EXPECT_EQ(Librairie().Cutters[1].OrigineFolder, QStringLiteral("S/A/B"));
    EXPECT_EQ(Librairie().Tools[1].OrigineFolder, QStringLiteral("S"));
    EXPECT_TRUE(boxes().isEmpty());

    model::reset();
    // The selection is still in force here, so only the -1 that asks for a new library explains
    // why S is missing from the path.
    lire(f, -1);
    EXPECT_EQ(Librairie().Cutters[1].OrigineFolder, QStringLiteral("A/B")) << "a new library ignores the selection";
}

// 100 nested folders are read; the 101st level stops the reading with a
// message naming the line, and what was read before stays (the reading no
// longer spends time and memory in the square of the depth).
TEST_F(TxfReader, FolderNestingDeeperThanAnyLibraryStopsTheReading)
{
    // The depths are the last accepted one, the first refused one, and one so large that any work
    // done for each further level would show in the running time.
    for (const int profondeur : {100, 101, 20000}) {
        SCOPED_TRACE(profondeur);
        model::reset();
        ui_.boxes.clear();
        QString f = QStringLiteral("EndMill : 'avant', ''\nEnd : 'avant'\n");
        for (int i = 0; i < profondeur; ++i)
            f += QStringLiteral("Folder : 'd'\n");
        f += QStringLiteral("EndMill : 'dedans', ''\nEnd : 'dedans'\n");
        for (int i = 0; i < profondeur; ++i)
            f += QStringLiteral("End : 'd'\n");
        // Stopping at the limit is not one of the refused kinds: the reading returns 0, and the
        // box is the sign that the library is incomplete.
        EXPECT_EQ(lire(f, 1), 0);
        if (profondeur <= 100) {
            EXPECT_TRUE(boxes().isEmpty()) << boxes().join('\n').toStdString();
            ASSERT_EQ(Librairie().NB_Tool, 2);
            // One hundred names joined by slashes contain 99 slashes.
            EXPECT_EQ(Librairie().Cutters[2].OrigineFolder.count(QLatin1Char('/')), 99);
            continue;
        }
        ASSERT_EQ(boxes().size(), 1);
        // The cutter before the folders takes two lines and the folder at level 101 is the next
        // line but 100, so the number is 103 for both excessive depths.
        EXPECT_EQ(boxes()[0], QStringLiteral("Dossiers imbriqués sur plus de 100 niveaux : la lecture s'arrête à la "
                                             "ligne 103 du fichier t.txf, la bibliothèque lue est incomplète."));
        // The cutter inside the folders is never reached, and the folder that broke the limit is
        // not registered, which leaves exactly 100.
        EXPECT_EQ(Librairie().NB_Tool, 1);
        EXPECT_EQ(model::NbDossier(), 100);
    }
}

// Just below the cap: every level is registered under its parent, an element
// at the bottom is filed there, and each End line goes back one level (the
// folders are told apart by name, so a level closed in the wrong order shows).
TEST_F(TxfReader, FoldersNestedJustBelowTheCapAreEachRegisteredAndClosedInTurn)
{
    constexpr int profondeur = 99;
    QString f;
    // Folders n0 to n98 are opened, then closed in two stages. After the first stage n0 to n49 are
    // still open, so the cutter "milieu" must be filed in n49. The second stage uses End without a
    // colon, so both spellings close folders.
    for (int i = 0; i < profondeur; ++i)
        f += QStringLiteral("Folder : 'n%1'\n").arg(i);
    f += QStringLiteral("EndMill : 'fond', ''\nEnd : 'fond'\n");
    for (int i = profondeur - 1; i >= 50; --i)
        f += QStringLiteral("End : 'n%1'\n").arg(i);
    f += QStringLiteral("EndMill : 'milieu', ''\nEnd : 'milieu'\n");
    for (int i = 49; i >= 0; --i)
        f += QStringLiteral("End 'n%1'\n").arg(i);
    f += QStringLiteral("EndMill : 'racine', ''\nEnd : 'racine'\n");
    EXPECT_EQ(lire(f, 1), 0);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('\n').toStdString();

    ASSERT_EQ(model::NbDossier(), profondeur);
    QString chemin = QStringLiteral("LIB");
    // Folders are stored from index 1 in the order they were opened, so folder n0 is entry 1. The
    // path is rebuilt one name at a time, and its value before the addition is the expected
    // parent.
    for (int i = 0; i < profondeur; ++i) {
        const QString parent = chemin;
        chemin += QStringLiteral("/n%1").arg(i);
        const Dossier& d = model::Dossiers()[i + 1];
        ASSERT_EQ(d.Chemin, chemin) << i;
        EXPECT_EQ(d.Parent, parent) << i;
        EXPECT_EQ(d.Nom, QStringLiteral("n%1").arg(i));
    }
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Tool, 3);
    // After the loop chemin is the deepest path. Entry 50 is n49, the innermost folder still open
    // when "milieu" was read.
    EXPECT_EQ(lib.Cutters[1].OrigineFolder, ModuleFolder::relatif(chemin));
    EXPECT_EQ(lib.Cutters[2].OrigineFolder, ModuleFolder::relatif(model::Dossiers()[50].Chemin));
    EXPECT_EQ(lib.Cutters[3].OrigineFolder, QString());
}

TEST_F(TxfReader, ErrorLimitCountsMismatchesAndUnreadableLines)
{
    // Folder A is never closed, so each of the three End lines is a mismatch of its own against
    // the same open folder.
    const QString f = QStringLiteral("Folder : 'A'\nEnd 'x1'\nEnd 'x2'\nEnd 'x3'\nEndMill : 'after', ''\nEnd : 'after'\n");
    // A limit of 2 allows two errors and stops at the third: three mismatch boxes and the closing
    // message make four.
    settings().LimiteErreur = 2;
    lire(f);
    EXPECT_EQ(boxes().size(), 4);
    EXPECT_EQ(boxes().last(), QStringLiteral("Trop d'erreur détectées"));
    EXPECT_EQ(Librairie().NB_Tool, 0) << "reading ended at the third mismatch";

    model::reset();
    ui_.boxes.clear();
    // A limit of 0 means no limit. The wrong names after the cutter c and the assembly a add no
    // box, since only folders have their End name checked, and both cutters are read.
    settings().LimiteErreur = 0;
    lire(f + QStringLiteral("EndMill : 'c', ''\nEnd : 'other'\nTool : 'a', ''\nEnd : 'b'\n"));
    EXPECT_EQ(boxes().size(), 3) << "every folder mismatch, no element End check";
    EXPECT_EQ(Librairie().NB_Tool, 2);

    // A line that cannot be converted is reported and left out; it counts.
    model::reset();
    ui_.boxes.clear();
    // ConsiderClampUp with a letter is the first failure and is tolerated; ToolLife 99999 is too
    // large for its integer and is the second, so the Diameter line after it is not read. Length,
    // between the two, is kept. Failed lines go to the status texts, and only the stop itself
    // opens a box.
    settings().LimiteErreur = 1;
    lire(QStringLiteral("EndMill : 'c', ''\nConsiderClampUp : x\nLength : 12\nToolLife : 99999\nDiameter : 4\nEnd : 'c'\n"));
    ASSERT_EQ(Librairie().NB_Tool, 1);
    EXPECT_EQ(Librairie().Cutters[1].Length, 12);
    EXPECT_EQ(Librairie().Cutters[1].Diameter, 0) << "stopped after the second failure";
    EXPECT_EQ(boxes(), QStringList{"Trop d'erreur détectées"});
    EXPECT_TRUE(ui_.status2.filter(QString::fromUtf8("t.txf ligne 2 : CONSIDERCLAMPUP = « x »")).size() == 1)
        << ui_.status2.join('\n').toStdString();
}

TEST_F(TxfReader, HeaderLinesAndUnknownKeywords)
{
    // An unknown keyword is reported with a different text at the file level and inside an
    // assembly. ExportFileName is recognised and passed over without a message.
    lire(QStringLiteral("Version : 2.3\nDate : 12/05/2024\nTime : 10:15:30\nLic : 'x'\nBlah : 1\n"
                        "ExportFileName : 'x.tool'\nTool : 'a', ''\nFoo : 1\nEnd : 'a'\n"));
    EXPECT_EQ(Librairie().Date, QStringLiteral("12/05/2024"));
    // The time is kept as text with its colons, unlike what Valeur_Ligne would give for the same
    // line.
    EXPECT_EQ(Librairie().Time, QStringLiteral("10:15:30"));
    EXPECT_TRUE(ui_.status2.contains(QStringLiteral("Fichier TEBIS Verouillé")));
    EXPECT_TRUE(ui_.status2.contains(QStringLiteral("Tebis Mot clé Fichier outil inconnu BLAH")));
    EXPECT_TRUE(ui_.status2.contains(QStringLiteral("Mot clé Fichier outil TXF Asssemblage inconnu FOO")));
    EXPECT_EQ(ui_.status2.filter(QStringLiteral("EXPORTFILENAME")).size(), 0);
    EXPECT_EQ(Librairie().Sel_Assm, 1);
}

// The set the file version gives to one MillCutPara line of an assembly.
CutParam setLu(TxfReader* t, const QString& entete, const QString& ligne)
{
    // The reset makes the assembly number 1 in each call, which the fixed indices below depend on.
    model::reset();
    t->lire(entete + QStringLiteral("Tool : 'a', ''\n") + ligne + QStringLiteral("\nEnd : 'a'\n"));
    return Librairie().Tools[1].Param[1];
}

TEST_F(TxfReader, CuttingDataLayoutsFollowTheVersionLine)
{
    // The fifteen values are four texts, feed, speed, five factors, the two AE values, the AP
    // value and the coolant.
    const QString l = QStringLiteral("MillCutPara : 'HM','G1','Ebauche','Acier',0.1,200,1,50,100,1,1,0.5,0.6,1,1");
    const CutParam p = Lecture_MillCutPara(l, 2.3f);
    EXPECT_EQ(p.ToolMat, QStringLiteral("HM"));
    EXPECT_EQ(p.WorkGroup, QStringLiteral("G1"));
    EXPECT_EQ(p.TypeOfApplication, QStringLiteral("Ebauche"));
    EXPECT_EQ(p.WorkMat, QStringLiteral("Acier"));
    // A factor written as a percentage is brought back to a ratio: 50 gives 0.5 and 100 gives 1,
    // while a plain 1 stays 1.
    EXPECT_FLOAT_EQ(p.Pc_F3, 0.5f);
    EXPECT_FLOAT_EQ(p.Pc_F4, 1);
    EXPECT_FLOAT_EQ(p.AE_P, 0.5f);
    EXPECT_FLOAT_EQ(p.AE_Max_P, 0.6f);
    EXPECT_FLOAT_EQ(p.AP_P, 1);
    EXPECT_EQ(p.Lub, 1);
    EXPECT_EQ(p.TypeOfUse, -1) << "the dictionary has no such operation";

    // The same line under version 1 is read with only two leading texts. G1 therefore lands in the
    // material, and the feed and speed fall on 'Ebauche' and 'Acier', which convert to 0.
    const CutParam v1 = Lecture_MillCutPara(l, 1);
    EXPECT_EQ(v1.ToolMat, QStringLiteral("HM"));
    EXPECT_EQ(v1.WorkMat, QStringLiteral("G1"));
    EXPECT_EQ(v1.Fz, 0) << "read from the quoted 'Ebauche'";
    EXPECT_FLOAT_EQ(v1.Vc, 0);
    EXPECT_FLOAT_EQ(v1.AE_Max_P, 1) << "fifteen parts: the long layout";

    // In the short layout the operation is recognised from words in the material text:
    // "semi-finition" gives 2, and a material without such a word gives 0. The quotes around the
    // texts are optional.
    const CutParam semi = Lecture_MillCutPara(QStringLiteral("CutPara : 'HSS','Alu semi-finition',0.05,300,1,1,1,2"), 1.1f);
    EXPECT_EQ(semi.TypeOfUse, 2);
    EXPECT_EQ(semi.Lub, 2);
    const CutParam plain = Lecture_MillCutPara(QStringLiteral("CutPara : HSS,ALU,0.05,300,1,1,1,2"), 1.1f);
    EXPECT_EQ(plain.ToolMat, QStringLiteral("HSS"));
    EXPECT_EQ(plain.WorkMat, QStringLiteral("ALU"));
    EXPECT_EQ(plain.TypeOfUse, 0);
    EXPECT_FLOAT_EQ(plain.Vc, 300);

    const CutParam grob =
        Lecture_DrillCutPara(QStringLiteral("DrillCutPara : 'HSS','','','Grobzerspanung Stahl',0.2,40,150,1,1,0"));
    EXPECT_EQ(grob.TypeOfUse, 0);
    EXPECT_FLOAT_EQ(grob.Pc_F2, 150) << "no percentage in a DrillCutPara line";
    EXPECT_EQ(Lecture_DrillCutPara(QStringLiteral("DrillCutPara : 'HSS','','','Alu finishing',0.2,40,1,1,1,0")).TypeOfUse, 1);
    EXPECT_EQ(Lecture_DrillCutPara(QStringLiteral("DrillCutPara : 'HSS','','','mittlere zerspanung',0.2,40,1,1,1,0")).TypeOfUse, 2);

    // A quoted text may hold commas: the numbers keep their places.
    const CutParam virgule =
        Lecture_DrillCutPara(QStringLiteral("DrillCutPara : 'HSS','G','','Alu, 7075',0.2,40,1,1,1,3"));
    EXPECT_EQ(virgule.WorkMat, QStringLiteral("Alu, 7075"));
    EXPECT_FLOAT_EQ(virgule.Fz, 0.2f);
    EXPECT_EQ(virgule.Lub, 3);

    // Too few parts and a coolant number beyond the integer range both throw instead of giving a
    // half-filled set.
    EXPECT_THROW(Lecture_DrillCutPara(QStringLiteral("DrillCutPara : 'HSS','G','',0.2,40")), vb::RuntimeError);
    EXPECT_THROW(Lecture_MillCutPara(QStringLiteral("CutPara : 'HSS','A',0.1,5,1,1,1,99999"), 1), vb::RuntimeError);

    // A number in quotes is still read as a number here.
    const CutParam lathe = Lecture_LatheCutPara(QStringLiteral("LatheCutPara : 'P','G','','Acier','0.2',150,1,1,3"));
    EXPECT_FLOAT_EQ(lathe.Fz, 0.2f);
    EXPECT_EQ(lathe.Lub, 3);
    EXPECT_EQ(lathe.TypeOfUse, 1);

    // In a file, the Version line chooses the layout; without one, version 1.
    const QString court = QStringLiteral("MillCutPara : 'HM','G','A','Acier',0.1,200,1,1,1,1,1,0.5,0.25,2");
    // The last values of this line are 0.5, 0.25 and 2. Under 2.0 they are AE, AP and coolant; 2.3
    // has one more AE value between the first two, so the added 3 becomes the coolant. Without a
    // Version line the second text is the material.
    EXPECT_FLOAT_EQ(setLu(this, QStringLiteral("Version : 2.0\n"), court).AP_P, 0.25f);
    EXPECT_EQ(setLu(this, QStringLiteral("Version : 2.3\n"), court + QStringLiteral(",3")).Lub, 3);
    EXPECT_EQ(setLu(this, QString(), court).WorkMat, QStringLiteral("G"));
}

TEST_F(TxfReader, WrittenCuttingDataLinesReadBackIntoTheSameSet)
{
    CutParam p;
    p.ToolMat = QStringLiteral("HM");
    p.WorkGroup = QStringLiteral("G1");
    p.TypeOfApplication = QStringLiteral("Contour");
    p.WorkMat = QStringLiteral("Acier 42CrMo4");
    p.Fz = 0.045f;
    p.Vc = 185.5f;
    p.Pc_F2 = 0.5f;
    p.Pc_F3 = 0.25f;
    p.Pc_F4 = 1.5f;
    p.Pc_F5 = 0.75f;
    p.Pc_F6 = 2;
    p.AE_P = 0.3f;
    p.AE_Max_P = 0.6f;
    p.AP_P = 1.25f;
    p.Lub = 3;
    // The values differ within each series, so two fields exchanged between writer and reader
    // cannot cancel out.
    for (int n = 2; n <= 9; ++n) {
        p.Pc_Sn(n) = float(n) / 10;
        p.Pc_Fn(n) = float(n) / 8;
        p.Lubn(n) = n;
    }
    for (int n = 1; n <= 5; ++n)
        p.Pc_Dn(n) = float(n) / 4;
    // The flags say what a layout can carry, and only that is compared. Factors F2 to F4 exist in
    // each layout, F5 and F6 from 2.0 on, and F7 to F9 only in the deep drilling line, together
    // with the S and coolant series.
    auto same = [](const CutParam& a, const CutParam& b, bool deep, bool fields23, bool fields20) {
        EXPECT_EQ(a.ToolMat, b.ToolMat);
        EXPECT_EQ(a.WorkMat, b.WorkMat);
        EXPECT_FLOAT_EQ(a.Fz, b.Fz);
        EXPECT_FLOAT_EQ(a.Vc, b.Vc);
        EXPECT_EQ(a.Lub, b.Lub);
        for (int n = 2; n <= (deep ? 9 : fields20 ? 6 : 4); ++n)
            EXPECT_FLOAT_EQ(a.Pc_Fn(n), b.Pc_Fn(n)) << "F" << n;
        if (fields20) {
            EXPECT_EQ(a.WorkGroup, b.WorkGroup);
            EXPECT_EQ(a.TypeOfApplication, b.TypeOfApplication);
            EXPECT_FLOAT_EQ(a.AE_P, b.AE_P);
            EXPECT_FLOAT_EQ(a.AP_P, b.AP_P);
        }
        if (fields23) {
            EXPECT_FLOAT_EQ(a.AE_Max_P, b.AE_Max_P);
        }
        if (deep)
            for (int n = 2; n <= 9; ++n) {
                EXPECT_FLOAT_EQ(a.Pc_Sn(n), b.Pc_Sn(n));
                EXPECT_EQ(a.Lubn(n), b.Lubn(n));
            }
    };
    using namespace ECRITURE_TEBIS_TXF;
    {
        // The version is set twice, by this object for the writer and by the argument for the
        // reader. The two must agree, or the line is cut up with the wrong layout.
        VersionForcee v(1.1f);
        // The writer gets a copy, so that p stays the reference whatever happens to the argument.
        CutParam w = p;
        same(Lecture_MillCutPara(Ligne_MillCutPara(QStringLiteral("CutPara"), w, 16), 1.1f), p, false, false, false);
    }
    for (float version : {2.0f, 2.3f}) {
        VersionForcee v(version);
        CutParam w = p;
        same(Lecture_MillCutPara(Ligne_MillCutPara(QStringLiteral("MillCutPara"), w, 16), version), p, false,
             version >= 2.3f, true);
    }
    CutParam d = p;
    const CutParam dl = Lecture_DrillCutPara(Ligne_DrillCutPara(QStringLiteral("DrillCutPara"), d, 16));
    same(dl, p, false, false, false);
    // The drill line does carry the work group, but not the other fields of the 2.0 flag, so it is
    // compared on its own.
    EXPECT_EQ(dl.WorkGroup, p.WorkGroup);
    CutParam e = p;
    const CutParam el = Lecture_DeepCutPara(Ligne_DeepCutPara(QStringLiteral("DeepCutPara"), e, 16));
    same(el, p, true, false, false);
    for (int n = 1; n <= 5; ++n)
        EXPECT_FLOAT_EQ(el.Pc_Dn(n), p.Pc_Dn(n));

    // The header gives back version, date and time.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Librairie().Date = QStringLiteral("01/02/2025");
    Librairie().Time = QStringLiteral("08:09:10");
    {
        // The inner block ends the output object and the forced version before the buffer is read
        // back.
        VersionForcee v(2.3f);
        Sortie f(&buffer);
        Entete_TXF(f, QStringLiteral("x.txf"));
        f.ligne(QStringLiteral("Tool : 'a', ''"));
        CutParam w = p;
        f.ligne(Ligne_MillCutPara(QStringLiteral("MillCutPara"), w, 16));
        f.ligne(QStringLiteral("End : 'a'"));
    }
    model::reset();
    // The bytes go in as written; lireTxf would change their line ends. The reset just before
    // guarantees that date and time come from the header and not from the values set above.
    Lecture_Librairie_TXF_Octets(buffer.data(), 0, QString());
    EXPECT_EQ(Librairie().Date, QStringLiteral("01/02/2025"));
    EXPECT_EQ(Librairie().Time, QStringLiteral("08:09:10"));
    EXPECT_FLOAT_EQ(Librairie().Tools[1].Param[1].AE_Max_P, 0.6f) << "read with the 2.3 layout";
}

TEST_F(TxfReader, ClosingWorkCompletesEverySetOnceAndMergesWhenAsked)
{
    // Cutter 1 has its own set, g gets its set from its assembly, h gives its set to its assembly,
    // and the last assembly has a set but no cutter. No Version line is present, so the CutPara
    // and MillCutPara lines use the short version 1 layout.
    const QString f = QStringLiteral("TwistCutter : 'f', ''\nDiameter : 10\nEdgeNr : 2\n"
                                     "CutPara : 'HSS','Acier',0.1,100,1,1,1,0\nEnd 'f'\n"
                                     "Tool : 'a', ''\nTorusMill : 'g', ''\nDiameter : 8\nEnd : 'g'\n"
                                     "DrillCutPara : 'HSS','','','Alu',0.2,60,1,1,1,0\nEnd : 'a'\n"
                                     "Tool : 'b', ''\nTorusMill : 'h', ''\nDiameter : 6\nEdgeNr : 3\n"
                                     "MillCutPara : 'HM','Acier',0.05,200,1,1,1,1\nEnd : 'h'\nEnd : 'b'\n"
                                     "Tool : 'sans', ''\nCutPara : 'HM','Alu',0.05,200,1,1,1,1\nEnd : 'sans'\n");
    // This setting makes an assembly without sets of its own take over those of its cutter, as b
    // does with h.
    settings().MergeCuttingCondition = true;
    lire(f);
    ToolListe& lib = Librairie();
    // The line gives 0.1 and the cutter has 2 edges, hence 0.2. Clearing FzPerTooth afterwards
    // marks the conversion as done.
    EXPECT_FLOAT_EQ(lib.Cutters[1].Param[1].Fz, 0.2f) << "feed per tooth of an older drill head";
    EXPECT_GT(lib.Cutters[1].Param[1].S, 0) << "completed";
    EXPECT_EQ(lib.Cutters[1].FzPerTooth, 0);
    EXPECT_EQ(lib.Cutters[2].TypeTool, 1) << "DrillCutPara after the assembly's cutter";
    EXPECT_EQ(lib.Tools[1].NbCutPara, 1);
    EXPECT_EQ(lib.Tools[2].NbCutPara, 1) << "copied from its cutter";
    EXPECT_EQ(lib.Tools[2].Param[1].WorkMat, QStringLiteral("Acier"));
    EXPECT_EQ(lib.Tools[3].NbCutPara, 1) << "an assembly without cutter keeps its sets";

    // A second file appended does not multiply the first one's feeds again.
    lire(QStringLiteral("EndMill : 'x', ''\nEnd : 'x'\n"));
    // A second conversion would give 0.4. The first file's cutters are still in the library when
    // the closing work runs again, so the cleared mark is what protects them.
    EXPECT_FLOAT_EQ(lib.Cutters[1].Param[1].Fz, 0.2f);
}

} // namespace
