// The Heidenhain TOOL.T reader and writer and the tool-measuring program.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "formats/tables/ecriture_heidenhain.h"
#include "formats/tables/lecture_heidenhain.h"
#include "formats/tables/texte_cn.h"
#include "model/library.h"
#include "model/magasin.h"
#include "support/scripted_ui.h"
#include "support/magasin_fixture.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

using namespace LECTURE_HEIDENHAIN;
using namespace ECRITURE_HEIDENHAIN;

namespace {

class Heidenhain : public TestMagasinMachine {
protected:
    // A TOOL.T written into the test's folder (lines ended with CR LF).
    QString fichier(const QByteArray& texte, const QString& nom = QStringLiteral("TOOL.T"))
    {
        QByteArray b = texte;
        b.replace("\n", "\r\n");
        const QString p = dir + QLatin1Char('/') + nom;
        EXPECT_TRUE(testenv::writeAll(p, b));
        return p;
    }
    static int assemblage(const QString& ident)
    {
        Tool t;
        t.Ident = ident;
        ToolListe& l = Librairie();
        l.NB_Assm = l.Tools.append(t);
        return l.NB_Assm;
    }
    static int porteOutil(float longueur, float dmin, float dmax, int classe = 1)
    {
        Holder h;
        h.NumTyp = classe;
        h.Length = longueur;
        h.CpDn.MinDiam = dmin;
        h.CpDn.MaxDiam = dmax;
        ToolListe& l = Librairie();
        l.NB_Comp = l.Holders.append(h);
        return l.NB_Comp;
    }
    // The library's magazine: pockets 0 .. n, all empty.
    static void magasin(int n)
    {
        ToolListe& l = Librairie();
        l.Tsets.clear();
        l.Tsets.resize(n);
        l.NB_Tset = n;
    }

};

// ---- Reading ---------------------------------------------------------------------------

TEST_F(Heidenhain, ReadsAMachineTable)
{
    const int a = assemblage("FRAISE_D10");
    EXPECT_EQ(Lecture_Tool_T(testenv::fixture("toolt/machine.T"), 0), 12);

    const Magasin& m = MagasinCourant();
    EXPECT_EQ(m.Nom, "TOOL.T");
    EXPECT_EQ(m.Numero, 1);
    EXPECT_EQ(m.Version, "1");
    EXPECT_FALSE(m.Date.isEmpty());
    // T 5 first, then 12, then the lower 3: the list keeps 12 places, the
    // place count follows the last row.
    EXPECT_EQ(m.NbPoche, 12);
    EXPECT_EQ(m.NbPlace, 3);

    const ToolListe& l = Librairie();
    EXPECT_EQ(l.Tset_Name, "TOOL.T");
    ASSERT_EQ(l.NB_Tset, 12);
    ASSERT_EQ(l.Tsets.count(), 12);
    for (int i : {0, 1, 2, 4, 6, 11})
        EXPECT_TRUE(l.Tsets[i].Name.isEmpty()) << i;
    // The row above "BEGIN" is not a row.
    EXPECT_TRUE(l.Tsets[3].Name == "PALPEUR");

    const Tset& p = l.Tsets[5];
    EXPECT_EQ(p.Number, 5);
    EXPECT_EQ(p.Name, "FRAISE_D10");
    EXPECT_EQ(p.Ident, "FRAISE_D10");
    EXPECT_FLOAT_EQ(p.L, 80.5f);
    EXPECT_FLOAT_EQ(p.R, 5.0f);
    EXPECT_FLOAT_EQ(p.R2, 0.0f) << "R2 is not in the header";
    EXPECT_TRUE(p.TMAT.isEmpty()) << "TMAT is not in the header";
    EXPECT_FLOAT_EQ(p.DL, 0.01f);
    EXPECT_FLOAT_EQ(p.DR, -0.002f);
    EXPECT_FLOAT_EQ(p.DR2, 0.0f);
    EXPECT_EQ(p.TL, "L");
    EXPECT_EQ(p.TIME1, 30);
    EXPECT_EQ(p.TIME2, 12);
    EXPECT_EQ(p.CURTIME, 7);
    EXPECT_EQ(p.TYP, 0);
    EXPECT_EQ(p.DOC, "Fraise") << "a cell ends at its first blank";
    EXPECT_FLOAT_EQ(p.LCUTS, 25);
    EXPECT_FLOAT_EQ(p.Angle, 90);
    EXPECT_FLOAT_EQ(p.CUT, 4);
    EXPECT_FLOAT_EQ(p.LTOL, 0.1f);
    EXPECT_FLOAT_EQ(p.RTOL, 0.05f);
    EXPECT_EQ(p.DIRECT, "-");
    EXPECT_FLOAT_EQ(p.R_OFFS, 0);
    EXPECT_FLOAT_EQ(p.L_OFFS, 1.5f);
    EXPECT_FLOAT_EQ(p.LBREAK, 0.2f);
    EXPECT_FLOAT_EQ(p.RBREAK, 0.1f);
    EXPECT_EQ(p.NMAX, 12000);
    EXPECT_EQ(p.LIFTOFF, "N");
    EXPECT_FLOAT_EQ(p.T_ANGLE, 118);
    EXPECT_EQ(p.PTYP, 1);
    EXPECT_FLOAT_EQ(p.PLC_VAL, 3);
    EXPECT_EQ(p.PITCH, 0);
    EXPECT_EQ(p.KINEMATIC, "KIN1");
    EXPECT_EQ(p.TwinNumber, -1);
    EXPECT_EQ(p.CDT, "CD1");
    EXPECT_FLOAT_EQ(p.CAL_OF1, 0.5f);
    EXPECT_FLOAT_EQ(p.CAL_OF2, -0.25f);
    EXPECT_FLOAT_EQ(p.CAL_ANG, 45);
    EXPECT_EQ(p.AFC, "AFC1") << "the last keyword of the header has no blank after it";
    EXPECT_EQ(l.Tsets[12].DOC, "GROS");

    // Matched by ident: the assembly takes the pocket's number and length.
    EXPECT_EQ(p.Correspondance, 2);
    EXPECT_EQ(p.Adresse, a);
    EXPECT_EQ(l.Tools[a].Number, 5);
    EXPECT_FLOAT_EQ(l.Tools[a].LengthTset, 80.5f);
    EXPECT_EQ(l.Tsets[12].Correspondance, 0);
    EXPECT_EQ(l.NB_Assm, 1) << "no creation without the flag";

    // The row with T 20000 is left out and said so once, in the box that
    // ends the read: four rows read, three pockets, one row left out.
    EXPECT_EQ(m.Poches.count(), 12);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.startsWith(
        Ressource::MyLoadResString(21730).arg(testenv::fixture("toolt/machine.T")).arg(4).arg(3).arg(1)))
        << ui.boxes[0].text.toStdString();
    EXPECT_TRUE(ui.status2.join('\n').contains("20000"));
    EXPECT_TRUE(ui.captionText.endsWith(" *")) << "the library's magazine changed";
}

TEST_F(Heidenhain, ReaderResultsAndRestarts)
{
    EXPECT_EQ(Lecture_Tool_T(QString(), 0), 1);
    EXPECT_EQ(Lecture_Tool_T(dir + "/absent.T", 0), 1);

    // No "[END]", or only T 0: result 0, and the magazines are as they were.
    magasin(1);
    Librairie().Tsets[1].Name = "AVANT";
    MagasinCourant().Nom = "MACHINE";
    EXPECT_EQ(Lecture_Tool_T(fichier("BEGIN TOOL .T MM\nT       NAME  \n2       A\n4       B\n"), 0), 0);
    EXPECT_EQ(Librairie().NB_Tset, 1);
    EXPECT_EQ(Librairie().Tsets[1].Name, "AVANT");
    EXPECT_EQ(MagasinCourant().Nom, "MACHINE");
    EXPECT_EQ(Lecture_Tool_T(fichier("BEGIN T\nT       NAME  \n0       Z\n[END]\n"), 0), 0);
    EXPECT_EQ(Librairie().NB_Tset, 1);
    EXPECT_TRUE(Librairie().Tsets[0].Name.isEmpty());

    // A second "BEGIN" line brings its own column layout; blank lines are no rows.
    EXPECT_EQ(Lecture_Tool_T(fichier("BEGIN A\nT       NAME  \n1       UN\n\nBEGIN B\nNAME  T       \nDEUX  2\n[END]\n"), 0), 2);
    EXPECT_EQ(MagasinCourant().Nom, "B");
    EXPECT_EQ(Librairie().Tsets[1].Name, "UN");
    EXPECT_EQ(Librairie().Tsets[2].Name, "DEUX");
    EXPECT_TRUE(Librairie().Tsets[0].Name.isEmpty());

    // A file that is no table leaves the library's magazine alone.
    magasin(3);
    Librairie().Tsets[2].Name = "GARDEE";
    EXPECT_EQ(Lecture_Tool_T(fichier("rien d'un tableau\n"), 0), 0);
    EXPECT_EQ(Librairie().Tsets[2].Name, "GARDEE");
}

// A table the read does not take (another layout: its T column 5 wide,
// decimal commas, no "[END]") is reported as unread by its result: with
// assembly creation on, it adds no cutter or assembly, changes no matched
// assembly, and leaves both magazines and the modified mark as they were.
TEST_F(Heidenhain, ATableReportedUnreadLeavesTheLibraryAsItWas)
{
    const int fraiseA = assemblage("FRAISE_A");
    Librairie().Tools[fraiseA].Number = 7;
    Librairie().Tools[fraiseA].LengthTset = 55;
    magasin(2);
    Librairie().Tsets[2].Name = "AVANT";
    Librairie().Tset_Name = "MACHINE";
    MagasinCourant().Nom = "MACHINE";
    const ToolListe avant = Librairie();
    const QString caption = ui.captionText;

    EXPECT_EQ(Lecture_Tool_T(testenv::fixture("toolt/autre_disposition.T"), 1), 0);
    const ToolListe& l = Librairie();
    EXPECT_EQ(l.NB_Tool, avant.NB_Tool);
    EXPECT_EQ(l.Cutters.count(), avant.Cutters.count());
    EXPECT_EQ(l.NB_Assm, avant.NB_Assm);
    EXPECT_EQ(l.Tools.count(), avant.Tools.count());
    EXPECT_EQ(l.Tools[fraiseA].Number, 7);
    EXPECT_EQ(l.Tools[fraiseA].LengthTset, 55);
    EXPECT_EQ(l.NB_Tset, 2);
    EXPECT_EQ(l.Tsets[2].Name, "AVANT");
    EXPECT_EQ(l.Tset_Name, "MACHINE");
    EXPECT_EQ(MagasinCourant().Nom, "MACHINE");
    EXPECT_EQ(ui.captionText, caption);
}

// Tables written on a controller set to a decimal comma keep their decimals.
TEST_F(Heidenhain, DecimalCommasKeepTheirDecimals)
{
    EXPECT_EQ(Lecture_Tool_T(testenv::fixture("toolt/virgules.T"), 1), 2);
    const ToolListe& l = Librairie();
    ASSERT_EQ(l.NB_Tset, 2);
    EXPECT_FLOAT_EQ(l.Tsets[1].L, 100.5f);
    EXPECT_FLOAT_EQ(l.Tsets[1].R2, 0.25f);
    EXPECT_FLOAT_EQ(l.Tsets[1].DL, -0.0125f);
    EXPECT_FLOAT_EQ(l.Tsets[2].L, 92.75f);
    EXPECT_FLOAT_EQ(l.Tsets[2].R, 4.25f);
    // The assemblies made for the rows take the same values.
    ASSERT_EQ(l.NB_Assm, 2);
    EXPECT_FLOAT_EQ(l.Tools[2].Length, 92.75f);
    EXPECT_FLOAT_EQ(l.Cutters[l.Tools[2].CutterIndex].Diameter, 8.5f);
}

TEST_F(Heidenhain, HeaderColumns)
{
    // A keyword counts where it starts a word: TYP is not found inside PTYP,
    // R-OFFS not inside TT:R-OFFS.
    const ColonnesToolT c = Lecture_Entete_Colonnes("T       PTYP TYP  TT:R-OFFS R-OFFS AFC");
    EXPECT_EQ(c[C_T], 1);
    EXPECT_EQ(c[C_PTYP], 9);
    EXPECT_EQ(c[C_TYP], 14);
    EXPECT_EQ(c[C_R_OFFS], 19);
    EXPECT_EQ(c[C_AFC], 36);
    EXPECT_EQ(c[C_NAME], 0);
    // The writer's spellings, in both layouts, give every column where its
    // heading starts.
    struct Titre {
        Colonne colonne;
        const char* titre;
    };
    const Titre titres[] = {{C_CUR_TIME, "CUR.TIME"}, {C_CUT, "CUT."},         {C_DIRECT, "DIRECT."},
                            {C_L_OFFS, "TT:L-OFFS"},  {C_R_OFFS, "TT:R-OFFS"}, {C_CAL_OF1, "CAL-OF1"},
                            {C_CAL_OF2, "CAL-OF2"},   {C_CAL_ANG, "CAL-ANG"},  {C_TYP, "TYP"},
                            {C_AFC, "AFC"},           {C_PITCH, "PITCH"},      {C_T, "T"}};
    for (int layout : {0, 1}) {
        const QString h = Entete_Tool_T(layout);
        const QStringList mots = h.split(QLatin1Char(' '));
        const ColonnesToolT k = Lecture_Entete_Colonnes(h);
        for (const Titre& t : titres) {
            int debut = 1;
            for (const QString& m : mots) {
                if (m == QLatin1String(t.titre))
                    break;
                debut += static_cast<int>(m.size()) + 1;
            }
            EXPECT_EQ(k[t.colonne], debut) << layout << " " << t.titre;
        }
    }
    EXPECT_EQ(Valeur_Colonne(3, "ab cd"), "");
    EXPECT_EQ(Valeur_Colonne(4, "ab cd"), "cd");
    EXPECT_EQ(Valeur_Colonne(9, "ab cd"), "");
    EXPECT_EQ(Valeur_Colonne(0, "ab cd"), "");
}

TEST_F(Heidenhain, CreatesAssembliesForUnmatchedRows)
{
    // A basic holder too long for the 80 mm row, one of another class, one
    // that does not clamp 10 mm: none fits it. The last one takes the 6 mm
    // cutter.
    porteOutil(79, 1, 20);
    porteOutil(10, 1, 20, 2);
    porteOutil(10, 12, 20);
    porteOutil(60, 1, 8);
    const QString t = fichier("BEGIN TOOL.T MM\n"
                              "T       NAME             L           R           R2          TYP LCUTS CUT DIRECT TMAT \n"
                              "1       COURTE           +0.3        +5\n"
                              "2       F10              +80         +5          +1          5   0     3   -      HSS\n"
                              "3       F6               +90         +3          +0          0   20    2   +\n"
                              "[END]\n");
    EXPECT_EQ(Lecture_Tool_T(t, 1), 3);
    const ToolListe& l = Librairie();
    ASSERT_EQ(l.NB_Tool, 2) << "L 0.3 rounds to 0: nothing built for it";
    ASSERT_EQ(l.NB_Assm, 2);
    EXPECT_EQ(l.Tsets[1].Correspondance, 0);

    const Cutter& c = l.Cutters[1];
    EXPECT_EQ(c.Ident, "F10");
    EXPECT_FLOAT_EQ(c.Diameter, 10);
    EXPECT_FLOAT_EQ(c.ShankDiam, 10);
    EXPECT_FLOAT_EQ(c.CornerRad, 1);
    EXPECT_FLOAT_EQ(c.TotalLen, 40);
    EXPECT_FLOAT_EQ(c.CutEdgeLen, 10) << "a quarter of the total length without LCUTS";
    EXPECT_FLOAT_EQ(c.Length, 11);
    EXPECT_EQ(c.EdgeNr, 3);
    EXPECT_EQ(c.RotDir, "R");
    EXPECT_EQ(c.Type, "ENDCUTTER");
    EXPECT_EQ(c.CutMat, "HSS");
    EXPECT_EQ(l.NB_Tool_Ind, 0) << "the new cutters are not stand-alone ones";

    const Tool& a = l.Tools[1];
    EXPECT_EQ(a.Ident, "F10");
    EXPECT_EQ(a.CutterIndex, 1);
    EXPECT_EQ(a.NbHolder, 0) << "no fitting holder";
    EXPECT_FLOAT_EQ(a.Length, 80);
    EXPECT_EQ(a.NumType, c.NumType);
    EXPECT_EQ(l.Tsets[2].NumTyp, c.NumType);
    EXPECT_EQ(l.Tsets[2].Correspondance, 2);
    EXPECT_EQ(l.Tsets[2].Adresse, 1);
    EXPECT_EQ(a.Number, 2);

    // The 6 mm cutter (22 long) leaves 68 mm: the 60 mm holder.
    const Tool& b = l.Tools[2];
    EXPECT_EQ(l.Cutters[2].RotDir, "L");
    EXPECT_FLOAT_EQ(l.Cutters[2].CutEdgeLen, 20);
    ASSERT_EQ(b.NbHolder, 1);
    EXPECT_EQ(b.HolderList[1], 4);
    EXPECT_FLOAT_EQ(b.LengthToolHolder, 60);
    EXPECT_FLOAT_EQ(b.LengthOutPut, 30);

    // Read again: the rows now find their assemblies, nothing more is built.
    EXPECT_EQ(Lecture_Tool_T(t, 1), 3);
    EXPECT_EQ(l.NB_Assm, 2);
}

// Programming stations write the direction of rotation as a number: -1 is
// the controller's "-" (M3, a right-hand cutter), 1 its "+". The pockets keep
// the sign, the cutters made for them the hand it means; a read that
// succeeded ends with its count box.
TEST_F(Heidenhain, DirectionWrittenAsANumberReadsAsItsSign)
{
    struct Cas {
        const char* cellule;
        const char* direct;
    };
    for (const Cas& c : {Cas{"-1", "-"}, Cas{"1", "+"}, Cas{"+1", "+"}, Cas{"-", "-"}, Cas{"+", "+"}, Cas{"", ""},
                         Cas{"M3", "M3"}}) {
        ColonnesToolT k{};
        k[C_T] = 1;
        k[C_DIRECT] = 9;
        EXPECT_EQ(Lecture_Ligne_Tool_T(QStringLiteral("1       ") + QLatin1String(c.cellule), k).DIRECT, c.direct)
            << c.cellule;
    }

    const QString t = testenv::fixture("toolt/direct_numerique.T");
    EXPECT_EQ(Lecture_Tool_T(t, 1), 3);
    const ToolListe& l = Librairie();
    ASSERT_EQ(l.NB_Tset, 3);
    EXPECT_EQ(l.Tsets[1].DIRECT, "-");
    EXPECT_EQ(l.Tsets[2].DIRECT, "+");
    EXPECT_EQ(l.Tsets[3].DIRECT, "-");
    ASSERT_EQ(l.NB_Assm, 3);
    EXPECT_EQ(l.Cutters[l.Tools[1].CutterIndex].RotDir, "R");
    EXPECT_EQ(l.Cutters[l.Tools[2].CutterIndex].RotDir, "L");
    EXPECT_EQ(l.Cutters[l.Tools[3].CutterIndex].RotDir, "R");
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(21730).arg(t).arg(3).arg(3).arg(0) + "\r\n" +
                                    Ressource::MyLoadResString(21731).arg(3));
}

// Row 0 is the control's zero tool: read into slot 0, it is no pocket of the
// magazine, and the box counts the pockets 1 to 3 only.
TEST_F(Heidenhain, TheZeroToolRowIsNoPocket)
{
    const QString t = dir + "/zero.T";
    ASSERT_TRUE(testenv::writeAll(t, "BEGIN TOOL.T MM\r\n"
                                     "T       NAME             L           R\r\n"
                                     "0       ZERO             +0          +0\r\n"
                                     "1       FRAISE_D10       +80.5       +5\r\n"
                                     "2       FORET_8          +120        +4\r\n"
                                     "3       PALPEUR          +60         +2\r\n"
                                     "[END]\r\n"));
    EXPECT_EQ(Lecture_Tool_T(t, 0), 3);
    EXPECT_EQ(Librairie().NB_Tset, 3);
    EXPECT_EQ(Librairie().Tsets[0].Name, "ZERO");
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(21730).arg(t).arg(4).arg(3).arg(0));
}

TEST_F(Heidenhain, ToolTypes)
{
    EXPECT_EQ(Type_Outil_Heidenhain(21), "TOUCHPROBE");
    for (int t : {0, 5, 10, 14, 99})
        EXPECT_EQ(Type_Outil_Heidenhain(t), "ENDCUTTER");
    EXPECT_TRUE(ui.status2.isEmpty());
    EXPECT_EQ(Type_Outil_Heidenhain(7), "ENDCUTTER");
    EXPECT_EQ(ui.lastStatus(), "Type heindenhain TOOL.T inconnu : 7");
}

// ---- Writing ---------------------------------------------------------------------------

// Pocket 0 empty, 1 full, 2 empty, 3 a name only.
void magasinAEcrire()
{
    ToolListe& l = Librairie();
    l.Tsets.resize(3);
    l.NB_Tset = 3;
    Tset& p = l.Tsets[1];
    p.Ident = "FRAISE_D10";
    p.Name = "Fraise";
    p.L = 100.5f;
    p.R = 5;
    p.R2 = 0.25f;
    p.DL = -0.0125f;
    p.DR2 = 12.34567f;
    p.TL = "L";
    p.RT = "7";
    p.TIME2 = 30;
    p.CURTIME = 12;
    p.DOC = "Finition";
    p.CUT = 3.6f;
    p.LTOL = 0;
    p.RTOL = 0.125f;
    p.L_OFFS = -1.25f;
    p.R_OFFS = 2;
    p.LBREAK = 0.5f;
    p.LCUTS = 25;
    p.Angle = 90;
    p.TYP = 5;
    p.TMAT = "HM";
    p.CDT = "CD";
    p.AFC = "AFC1";
    p.CAL_OF1 = 1.5f;
    p.CAL_OF2 = -0.75f;
    p.CAL_ANG = 45;
    p.NMAX = 18000;
    p.LIFTOFF = "Y";
    p.P1 = 1;
    p.P2 = -2.5f;
    p.P3 = 0.0001f;
    p.KINEMATIC = "KIN";
    p.T_ANGLE = 118;
    p.PITCH = 2;
    p.PLC_VAL = 7;
    p.PTYP = 3;
    l.Tsets[3].Name = "NOM_SEUL";
}

TEST_F(Heidenhain, WritesBothLayouts)
{
    magasinAEcrire();
    for (int layout : {0, 1}) {
        SCOPED_TRACE(layout);
        const QString nom = QStringLiteral("layout%1.T").arg(layout);
        const QString sortie = dir + QLatin1Char('/') + nom;
        ui.captionText.clear();
        EXPECT_EQ(Export_Tool_T(sortie, layout), 4);
        EXPECT_EQ(testenv::readAll(sortie), testenv::readAll(testenv::fixture("toolt/" + nom)));
        // The "-" of an empty DIRECT is the file's: the pockets keep their
        // empty direction and the library is not marked.
        EXPECT_TRUE(Librairie().Tsets[1].DIRECT.isEmpty());
        EXPECT_TRUE(Librairie().Tsets[3].DIRECT.isEmpty());
        EXPECT_TRUE(Librairie().Tsets[2].DIRECT.isEmpty());
        EXPECT_TRUE(ui.captionText.isEmpty()) << "an export changes nothing";
    }
    // Every row is as long as the header says, full or empty.
    for (int layout : {0, 1}) {
        const QList<QByteArray> lignes = testenv::readAll(dir + QStringLiteral("/layout%1.T").arg(layout)).split('\n');
        for (int i = 2; i <= 5; ++i)
            EXPECT_EQ(lignes[i].size() - 1, layout == 0 ? 395 : 377) << layout << " " << i;
    }
    EXPECT_EQ(Export_Tool_T(dir + "/absent/TOOL.T", 0), EchecEcriture);
}

TEST_F(Heidenhain, CellFormats)
{
    struct Cas {
        QString obtenu;
        const char* attendu;
    };
    const Cas cas[] = {
        {Format_Reel_Signe(100.5, 12, 4), "+100.5      "},
        {Format_Reel_Signe(0, 12, 4), "+0          "},
        {Format_Reel_Signe(-0.00001, 12, 4), "+0          "},
        {Format_Reel_Signe(100, 12, 4), "+100        "},
        {Format_Reel_Signe(-12.5, 12, 4), "-12.5       "},
        {Format_Reel_Signe(1.23456, 9, 4), "+1.2346  "},
        {Format_Reel(0, 8, 2), "0       "},
        {Format_Reel(0.126, 8, 2), "0.13    "},
        {Format_Reel(1.06, 8, 1), "1.1     "},
        {Format_Entier(-7, 5), "-7   "},
        {Format_Entier(123456, 5), "1234 "},
        // 17 characters: cut to 16, a blank before the next cell.
        {Format_Texte("ABCDEFGHIJKLMNOPQ", 17), "ABCDEFGHIJKLMNOP "},
        {Format_Texte("", 3), "   "},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.obtenu, QString::fromLatin1(c.attendu));
}

// The table has no places: a pocket goes to the row of its tool number. A
// magazine of 4 places whose pocket 3 holds tool 99 is counted, and read
// back indeed has 99 places with that tool in the last.
// A table has no places: a pocket whose tool number is not its place is
// counted by the export, and the read makes a place per number up to the
// highest, which its box says when places stay empty.
TEST_F(Heidenhain, AToolNumberThatIsNotItsPlaceIsCounted)
{
    struct Cas {
        int troisieme; // the tool number of the third pocket
        int lignes, places, comptees;
        bool dit;
    };
    for (const Cas& c : {Cas{99, 100, 99, 1, true}, Cas{3, 5, 4, 0, false}}) {
        SCOPED_TRACE(c.troisieme);
        model::reset();
        magasin(4);
        ToolListe& l = Librairie();
        for (int i = 1; i <= 4; ++i) {
            l.Tsets[i].Ident = QStringLiteral("OUTIL_%1").arg(i);
            l.Tsets[i].Number = i == 3 ? c.troisieme : i;
        }
        const QString t = dir + "/places.T";
        ASSERT_EQ(Export_Tool_T(t, 0), c.lignes);
        EXPECT_EQ(Pertes_Ecriture().places, c.comptees);
        model::reset();
        ui.boxes.clear();
        ASSERT_EQ(Lecture_Tool_T(t, 0), c.places);
        EXPECT_EQ(Librairie().NB_Tset, c.places);
        EXPECT_EQ(Librairie().Tsets[c.troisieme].Ident, "OUTIL_3");
        ASSERT_FALSE(ui.boxes.isEmpty());
        const QString places = Ressource::MyLoadResString(22554).arg(c.places).arg(4);
        EXPECT_EQ(ui.boxes.last().text.contains(places), c.dit) << ui.boxes.last().text.toStdString();
    }
}

TEST_F(Heidenhain, WrittenTablesReadBack)
{
    magasinAEcrire();
    Librairie().Tsets[1].Name = "FRAISE_D10";
    Librairie().Tsets[1].CUT = 4;
    Librairie().Tsets[3].Ident = "NOM_SEUL";
    const ToolListe avant = Librairie();
    for (int layout : {0, 1}) {
        SCOPED_TRACE(layout);
        model::reset();
        Librairie() = avant;
        const QString t = dir + QStringLiteral("/rt%1.T").arg(layout);
        ASSERT_EQ(Export_Tool_T(t, layout), 4);
        const ToolListe ecrite = Librairie();
        model::reset();
        ASSERT_EQ(Lecture_Tool_T(t, 0), 3);
        const ToolListe& l = Librairie();
        ASSERT_EQ(l.NB_Tset, 3);
        for (int i = 0; i <= 3; ++i) {
            SCOPED_TRACE(i);
            const Tset& a = ecrite.Tsets[i];
            const Tset& b = l.Tsets[i];
            EXPECT_EQ(b.Number, i);
            EXPECT_EQ(b.Name, a.Ident);
            EXPECT_EQ(b.Ident, a.Ident);
            EXPECT_FLOAT_EQ(b.L, a.L);
            EXPECT_FLOAT_EQ(b.R, a.R);
            EXPECT_FLOAT_EQ(b.R2, a.R2);
            EXPECT_FLOAT_EQ(b.DL, a.DL);
            EXPECT_FLOAT_EQ(b.DR, a.DR);
            EXPECT_NEAR(b.DR2, a.DR2, 1e-4);
            EXPECT_EQ(b.TL, a.TL);
            EXPECT_EQ(b.TIME2, a.TIME2);
            EXPECT_EQ(b.CURTIME, a.CURTIME);
            EXPECT_EQ(b.DOC, a.DOC);
            EXPECT_FLOAT_EQ(b.CUT, a.CUT);
            EXPECT_FLOAT_EQ(b.LTOL, a.LTOL);
            EXPECT_NEAR(b.RTOL, a.RTOL, 0.01);
            // A pocket written with an empty direction reads back "-" (the
            // file's, not the library's).
            EXPECT_EQ(b.DIRECT, a.DIRECT.isEmpty() && Poche_Pleine(a) ? QStringLiteral("-") : a.DIRECT);
            EXPECT_NEAR(b.L_OFFS, a.L_OFFS, 0.051);
            EXPECT_FLOAT_EQ(b.R_OFFS, a.R_OFFS);
            EXPECT_FLOAT_EQ(b.LBREAK, a.LBREAK);
            EXPECT_FLOAT_EQ(b.LCUTS, a.LCUTS);
            EXPECT_FLOAT_EQ(b.Angle, a.Angle);
            EXPECT_EQ(b.TYP, a.TYP);
            EXPECT_EQ(b.TMAT, a.TMAT);
            EXPECT_EQ(b.CDT, a.CDT);
            EXPECT_EQ(b.AFC, a.AFC);
            EXPECT_FLOAT_EQ(b.CAL_OF1, a.CAL_OF1);
            EXPECT_FLOAT_EQ(b.CAL_OF2, a.CAL_OF2);
            EXPECT_FLOAT_EQ(b.CAL_ANG, a.CAL_ANG);
            EXPECT_EQ(b.NMAX, a.NMAX);
            EXPECT_EQ(b.LIFTOFF, a.LIFTOFF);
            EXPECT_EQ(b.KINEMATIC, a.KINEMATIC);
            EXPECT_FLOAT_EQ(b.T_ANGLE, a.T_ANGLE);
            EXPECT_EQ(b.PITCH, a.PITCH);
            EXPECT_FLOAT_EQ(b.PLC_VAL, layout == 1 ? a.PLC_VAL : 0.0f);
            EXPECT_EQ(b.PTYP, layout == 1 ? a.PTYP : 0);
        }
    }
}

// ---- Measuring program -----------------------------------------------------------------

QByteArray cycle(const char* choix = "+0")
{
    return QByteArray("TCH PROBE 584 MES. LONGUEUR,RAYON ~\r\n"
                      "    Q350=+0    ;TYPE DE MESURE ~\r\n"
                      "    Q351=") +
           choix +
           "    ;CHOIX DE MESURE ~\r\n"
           "    Q352=+0    ;OPTION DE CONTROLE ~\r\n"
           "    Q355=-1    ;POSITION DE MESURE ~\r\n"
           "    Q361=+3    ;NOMBRE DE MESURE ~\r\n"
           "    Q362=+0.005 ;TOLERANCE REPETAB. ~\r\n"
           "    Q359=+0    ;LONGUEUR ADDITIVE ~\r\n"
           "    Q360=+0    ;RAYON ADDITIF\r\n";
}

QByteArray programme(int nb, int mode, const QByteArray& blocs)
{
    return "BEGIN PGM Tool_Meas MM\r\n"
           "; PROGRAMME AUTOMATIQUE DE MESURE DES OUTILS \r\n"
           "; GENERE PAR TALLEMO " +
           VersionProgramme().toLatin1() +
           "\r\n"
           "; Version 1.0 du 07/06/2019\r\n"
           "; NB_Tset : " +
           QByteArray::number(nb) + "\r\n; Tset_AdressMode : " + QByteArray::number(mode) + "\r\n\r\n" + blocs +
           "\r\nM30\r\nEND PGM Tool_Meas MM\r\n";
}

TEST_F(Heidenhain, MeasuringProgram)
{
    magasin(6);
    ToolListe& l = Librairie();
    Tset& p = l.Tsets[5];
    p.Adresse = 1;
    p.Correspondance = 1;
    p.Number = 12;
    p.Name = "end mill 10";
    p.Ident = "FR\"10";
    // Pocket 0 is never written, an unlinked pocket neither.
    l.Tsets[0] = p;
    l.Tsets[2].Number = 4;
    l.Tsets[2].Name = "libre";
    const QString h = dir + "/tool_meas.h";

    EXPECT_EQ(Ecriture_Programme_Mesure_Heidenhain(h), 0);
    EXPECT_EQ(testenv::readAll(h), programme(6, 0, "\r\n;end mill 10\r\nTOOL CALL 12 Z S3000\r\n" + cycle()));
    // The speed of 3000 is the program's: the pocket keeps none.
    EXPECT_FLOAT_EQ(l.Tsets[5].SpeedMeas, 0);
    EXPECT_FALSE(ui.captionText.endsWith(" *"));

    struct Cas {
        int mode;
        int numero;
        int rayon, longueur;
        QByteArray blocs;
    };
    const Cas cas[] = {
        {1, 12, 1, 0, "\r\n;end mill 10\r\nTOOL CALL \"END_MILL_10\" Z S3000\r\n" + cycle("+1")},
        // The ident's double quote never reaches the program.
        {2, 12, 0, 1, "\r\n;end mill 10\r\nTOOL CALL \"FR10\" Z S3000\r\n" + cycle("+2")},
        // A pocket without a number is left out: called by its position, it
        // would measure whatever tool holds that number.
        {0, 0, 1, 1, ""},
        {3, 12, 0, 0, "; Mode non g\xe9r\xe9\r\nM30\r\n" + cycle()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.mode);
        l.Tset_AddressMode = c.mode;
        p.Number = c.numero;
        p.RadiusMeas = c.rayon;
        p.LengthMeas = c.longueur;
        ASSERT_EQ(Ecriture_Programme_Mesure_Heidenhain(h), 0);
        EXPECT_EQ(testenv::readAll(h), programme(6, c.mode, c.blocs));
        // The pocket left out is named for the program's box.
        EXPECT_EQ(TexteCN::Poches_Sans_Numero(),
                  c.numero == 0 && c.mode == 0 ? QStringList{Ressource::MyLoadResString(22356).arg(5).arg("end mill 10")}
                                               : QStringList());
    }
    EXPECT_TRUE(ui.status2.join('\n').contains("FR\"10 -> FR10"));

    // By property.
    l.Tset_AddressMode = 0;
    p.Number = 12;
    p.RadiusMeas = p.LengthMeas = 0;
    const QByteArray avec = programme(6, 0, "\r\n;end mill 10\r\nTOOL CALL 12 Z S3000\r\n" + cycle());
    const QByteArray sans = programme(6, 0, "");
    struct Propriete {
        const char* propriete;
        int standard, manuel;
        bool mesure;
    };
    const Propriete props[] = {{"F", 0, 0, false}, {"S", 0, 1, true},  {"S", 1, 0, false}, {"M", 1, 0, true},
                               {"M", 0, 1, false}, {"SM", 1, 0, false}, {"MS", 0, 1, false}, {"SM", 0, 0, true},
                               {"X", 1, 1, true}};
    for (const Propriete& k : props) {
        SCOPED_TRACE(testing::Message() << k.propriete << k.standard << k.manuel);
        p.Property = QString::fromLatin1(k.propriete);
        settings().CnMeasStandard = k.standard;
        settings().CnMeasManual = k.manuel;
        ASSERT_EQ(Ecriture_Programme_Mesure_Heidenhain(h), 0);
        EXPECT_EQ(testenv::readAll(h), k.mesure ? avec : sans);
    }

    EXPECT_EQ(Ecriture_Programme_Mesure_Heidenhain(dir + "/absent/x.h"), 4);
}

// A linked pocket that the address mode cannot call (no name when called by
// name, no ident when called by ident) gets no cycle: without its TOOL CALL
// the cycle would measure whatever tool is in the spindle. It is named for
// the program's box, as a pocket without a number is in mode 0.
TEST_F(Heidenhain, MeasuringProgramLeavesOutThePocketsItCannotCall)
{
    magasin(5);
    ToolListe& l = Librairie();
    const int a = assemblage("ASSEMBLAGE D6");
    const auto poche = [&](int i, int correspondance, int numero, const char* nom, const char* ident) {
        Tset& p = l.Tsets[i];
        p.Adresse = a;
        p.Correspondance = correspondance;
        p.Number = numero;
        p.Name = QString::fromUtf8(nom);
        p.Ident = QString::fromUtf8(ident);
    };
    poche(1, 2, 7, "", "FR8");
    poche(2, 1, 8, "fraise 12", "");
    // Neither name nor ident: told by the assembly it is linked to.
    poche(3, 2, 9, "", "");
    // A link that is no cutter nor assembly: not a tool of the library.
    poche(4, 0, 10, "perdue", "PERDUE");
    const QString h = dir + "/tool_meas.h";
    const auto appel = [](const QByteArray& nom, const QByteArray& outil) {
        return "\r\n;" + nom + "\r\nTOOL CALL " + outil + " Z S3000\r\n" + cycle();
    };
    const auto nommee = [](int i, const char* nom) {
        return Ressource::MyLoadResString(22356).arg(i).arg(QString::fromUtf8(nom));
    };
    struct Cas {
        int mode;
        QByteArray blocs;
        TexteCN::SansAppel raison;
        QStringList laissees;
    };
    const Cas cas[] = {
        {0, appel("", "7") + appel("fraise 12", "8") + appel("", "9"), TexteCN::SansAppel::Numero, {}},
        {1, appel("fraise 12", "\"FRAISE_12\""), TexteCN::SansAppel::Nom,
         {nommee(1, "FR8"), nommee(3, "ASSEMBLAGE D6")}},
        {2, appel("", "\"FR8\""), TexteCN::SansAppel::Ident, {nommee(2, "fraise 12"), nommee(3, "ASSEMBLAGE D6")}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.mode);
        l.Tset_AddressMode = c.mode;
        ASSERT_EQ(Ecriture_Programme_Mesure_Heidenhain(h), 0);
        const QByteArray ecrit = testenv::readAll(h);
        EXPECT_EQ(ecrit, programme(5, c.mode, c.blocs));
        EXPECT_EQ(ecrit.count("TCH PROBE"), ecrit.count("TOOL CALL"));
        EXPECT_EQ(TexteCN::Poches_Sans_Appel(c.raison), c.laissees);
        // The box gives the count and each pocket under the reason's heading.
        const QString texte = TexteCN::Texte_Poches_Sans_Appel();
        if (c.laissees.isEmpty()) {
            EXPECT_TRUE(texte.isEmpty()) << texte.toStdString();
        } else {
            const int titre = c.mode == 1 ? 22890 : 22891;
            EXPECT_EQ(texte, "\r\n\r\n" + Ressource::MyLoadResString(titre).arg(2) + "\r\n    " +
                                 c.laissees.join("\r\n    "));
        }
    }
}

TEST_F(Heidenhain, NamesForTheNcProgram)
{
    bool change = true;
    EXPECT_EQ(TexteCN::Nettoie_Texte_CN("Fraise D10", &change), "Fraise D10");
    EXPECT_FALSE(change);
    EXPECT_EQ(TexteCN::Nettoie_Texte_CN("A\"B\r\nC\tD\x7f", &change), "ABCD");
    EXPECT_TRUE(change);
    EXPECT_EQ(Nom_Appel_Outil("fraise \"x\" 10"), "FRAISE_X_10");
}

TEST_F(Heidenhain, TestDriverVerbs)
{
    // A table read with creation, written in both layouts and as a program
    // from a native library holding that magazine.
    const auto r = testenv::runTltoolText({"read", "toolt-create", testenv::fixture("toolt/machine.T")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("\nTool 3\n"));
    EXPECT_TRUE(r.out.contains("\nMagasin\n  Nom=TOOL.T\n  Version=1\n  Date=(date)\n"));
    EXPECT_TRUE(r.out.endsWith("result 12\n"));
    const QString lib = testenv::fixture("native/crafted.xml");
    for (const char* format : {"toolt", "toolt-1", "heidenhain-meas"}) {
        const QString sortie = dir + QLatin1Char('/') + QLatin1String(format);
        const auto w = testenv::runTltoolText({"write", format, lib, sortie});
        EXPECT_EQ(w.code, 0) << format;
        EXPECT_TRUE(testenv::readAll(sortie).startsWith("BEGIN ")) << format;
    }
}

} // namespace
