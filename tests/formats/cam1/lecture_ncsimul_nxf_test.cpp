// NCSIMUL exchange files: the fixture file (parameters, a skipped machine
// block, a ball end mill alone, a profiled mill in two holders), line
// splitting, the dimension rules by type, cutting and body profiles and the
// height they are measured from, unknown keywords, and a reading that fails.

#include <gtest/gtest.h>

#include "formats/cam1/lecture_ncsimul_nxf.h"
#include "formats/cam1/vericut_essai.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace LECTURE_NCSIMUL;

namespace {

class NcsimulNxf : public ::testing::Test {
protected:
    void SetUp() override { dir = vericut_essai::preparer(); }
    void TearDown() override { model::reset(); }

    // A file of these lines (ended CR LF).
    QString fichier(const QString& lignes, const QString& nom = "essai.nxf")
    {
        QString t = lignes;
        t.replace("\n", "\r\n");
        const QString c = dir + "/" + nom;
        EXPECT_TRUE(testenv::writeAll(c, t.toLatin1()));
        return c;
    }
    static QStringList points(const VBArray<ProfilPoint>& p)
    {
        QStringList l;
        for (const ProfilPoint& q : p)
            l << QString("%1 %2 %3").arg(q.Kind).arg(double(q.X)).arg(double(q.Y));
        return l;
    }
    const Cutter& seule(int k = 1) const { return Librairie().Cutters[Librairie().Tool_Ind[k]]; }

    QString dir;
    ScriptedUi ui;
};

TEST_F(NcsimulNxf, FixtureFileGivesAStandAloneBallAndAProfiledMillInTwoHolders)
{
    ToolListe& lib = Librairie();
    ASSERT_EQ(Lecture_NXF(testenv::fixture("ncsimul/nxf/outils.nxf"), 0, 0), 5);
    EXPECT_EQ(ui.status2, QStringList()); // nothing unknown; the machine block's lines are skipped
    EXPECT_EQ(lib.Description, "NCSIMUL Solutions");
    EXPECT_FLOAT_EQ(lib.Version, 9.2f);
    EXPECT_EQ(lib.Date, "12/03/2024");

    // The end mill whose corner radius is half its diameter: a ball, alone.
    ASSERT_EQ(lib.Tool_Ind.count(), 1);
    const Cutter& bille = seule();
    EXPECT_EQ(bille.Ident, "Bille 10");
    EXPECT_EQ(bille.Type, "SPHERECUTTER");
    EXPECT_EQ(bille.NumType, 1);
    EXPECT_EQ(bille.AssemblyOnly, 0);
    EXPECT_FLOAT_EQ(bille.Diameter, 10);
    EXPECT_FLOAT_EQ(bille.CornerRad, 5);
    EXPECT_FLOAT_EQ(bille.Length, 60);

    ASSERT_EQ(lib.Tools.count(), 1);
    const Tool& t = lib.Tools[1];
    EXPECT_EQ(t.Ident, "Mill 10");
    EXPECT_EQ(lib.Sel_Assm, 1);
    EXPECT_EQ(lib.Sel_Comp, 0);
    EXPECT_FLOAT_EQ(t.Length, 120);
    EXPECT_FLOAT_EQ(t.SettingLen, 120);
    // The projection from the first holder's position.
    EXPECT_FLOAT_EQ(t.LengthToolHolder, 80);
    EXPECT_FLOAT_EQ(t.LengthOutPut, 40);
    const Cutter& c = lib.Cutters[t.CutterIndex];
    EXPECT_EQ(c.Type, "FREEFORMCUTTER");
    EXPECT_EQ(c.Number, 12);
    EXPECT_FLOAT_EQ(c.Length, 40);
    EXPECT_FLOAT_EQ(c.CutEdgeLen, 25);
    // The cutting profile closes on the axis at the last cutting height; the
    // body starts on the axis at the first non-cutting height less 25.
    EXPECT_EQ(points(c.ProfilFF), (QStringList{"C 0 0", "C 5 0", "C 5 25", "C 0 25"}));
    EXPECT_EQ(points(c.Profil), (QStringList{"C 0 0", "C 5 0", "C 4 5", "C 4 45"}));
    EXPECT_EQ(c.NbProfilFF, 4);
    EXPECT_EQ(c.NbProfil, 4);

    // Two holders: only the second, the last, gets couplings.
    ASSERT_EQ(t.HolderList.count(), 2);
    const Holder& pince = lib.Holders[t.HolderList[1]];
    const Holder& hsk = lib.Holders[t.HolderList[2]];
    EXPECT_EQ(pince.Ident, "PINCE ER16");
    EXPECT_EQ(pince.Type, "BASICHOLDER");
    EXPECT_DOUBLE_EQ(pince.Origin.Z, 40);
    EXPECT_TRUE(pince.CpUp.isAbsent());
    EXPECT_TRUE(pince.CpDn.isAbsent());
    EXPECT_EQ(hsk.Ident, "HSK63 ER16");
    EXPECT_DOUBLE_EQ(hsk.Origin.Z, 75); // "0,0,75" spread over three fields
    EXPECT_EQ(points(hsk.Profil),
              (QStringList{"C 0 0", "C 10 0", "C 10 30", "M 31.5 30", "C 31.5 51.5", "C 31.5 60", "C 0 60"}));
    EXPECT_EQ(hsk.CpUp.Name, "SPDL Base");
    EXPECT_FLOAT_EQ(hsk.CpUp.Diam, 63);
    EXPECT_EQ(hsk.CpDn.Name, "GENERIC D0-20");
    EXPECT_FLOAT_EQ(hsk.CpDn.Diam, 20);
}

TEST_F(NcsimulNxf, LineSplitting)
{
    struct Cas {
        const char* ligne;
        QStringList champs; // fields 0 .. until the last non-empty one
    };
    const Cas cas[] = {
        {"  BEGIN_PROFILE  ", {"BEGIN_PROFILE"}},
        {"|TOOL|1|Mill 10||12|", {"TOOL", "1", "Mill 10", "", "12"}},
        {"avant | GAUGE | 120 | apres", {"GAUGE", "120"}},
        {"|VECTOR|1,2,3|", {"VECTOR", "1", "2", "3"}},
        // A later field overwrites a position a comma piece took.
        {"|A|1,2,3|9|", {"A", "1", "9", "3"}},
        {"|ARC|CUT|0|0|5|5|5,0|", {"ARC", "CUT", "0", "0", "5", "5", "5", "0"}},
        // Twelve fields and more: the first eleven are read.
        {"|P|1|2|3|4|5|6|7|8|9|10|11|12|", {"P", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {"|P|1|2|3|4|5|6|7|8|9|10,11,12|", {"P", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {"|seul", {}},
        {"", {}},
    };
    ChampsNXF champs;
    champs.fill("ancien");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne);
        const QString cle = Decoupe_Ligne_NXF(c.ligne, champs);
        EXPECT_EQ(cle, c.champs.value(0));
        for (int i = 0; i < int(champs.size()); ++i)
            EXPECT_EQ(champs[i], c.champs.value(i)) << i;
    }
    EXPECT_EQ(Premier_Mot("  BEGIN_TOOL  12 "), "BEGIN_TOOL");
    EXPECT_EQ(Premier_Mot("   "), "");
}

TEST_F(NcsimulNxf, ToolTypesAndDimensionsByType)
{
    const std::pair<int, int> types[] = {{0, 1},   {1, 2},   {2, 6},   {3, 9},   {4, 4},   {5, 3},  {6, 12},
                                         {7, 12},  {8, 8},   {10, 10}, {11, 11}, {14, 14}, {17, 17}, {21, 21},
                                         {22, 12}, {-1, 12}, {9, 12}};
    for (const auto& t : types)
        EXPECT_EQ(Type_Outil_NXF(t.first), t.second) << t.first;

    struct Cas {
        const char* type;
        const char* parametres;
        const char* attendu; // Type D L total cut shank R
    };
    const Cas cas[] = {
        {"0", "10|20|5|99|99|99", "SPHERECUTTER 10 0 0 20 0 5"},
        {"1", "10|60|2|75|25|12", "ENDCUTTER 10 60 75 25 12 2"},
        {"5", "8|30|9|9|9|9", "CONECUTTER 8 30 30 30 8 0"},
        {"2", "6|15|1|50|6|9", "SPOTCUTTER 6 50 50 15 6 1"},
        {"3", "6|15|1|50|6|9", "TAPCUTTER 6 50 50 15 6 1"},
        {"4", "6|15|1|50|6|9", "THREADCUTTER 6 0 0 0 0 0"},
        {"99", "6|15|1|50|6|9", "SPECIALCUTTER 6 0 0 0 0 0"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.type);
        model::reset();
        ASSERT_EQ(Lecture_NXF(fichier(QString("BEGIN_TOOL\n|TOOL|%1|T||1|\n|PARAMETER|%2|\nEND\n")
                                          .arg(QString(c.type), QString(c.parametres))),
                              0, 0),
                  5);
        ASSERT_EQ(Librairie().Tool_Ind.count(), 1);
        const Cutter& f = seule();
        EXPECT_EQ(QString("%1 %2 %3 %4 %5 %6 %7")
                      .arg(f.Type)
                      .arg(double(f.Diameter))
                      .arg(double(f.Length))
                      .arg(double(f.TotalLen))
                      .arg(double(f.CutEdgeLen))
                      .arg(double(f.ShankDiam))
                      .arg(double(f.CornerRad)),
                  c.attendu);
    }
}

TEST_F(NcsimulNxf, ToolNamesNumberAndHoldersWithoutProfile)
{
    ToolListe& lib = Librairie();
    ASSERT_EQ(Lecture_NXF(fichier("BEGIN_TOOL\n"
                                  "|TOOL|1|Mill 10||12|\n"
                                  "|PARAMETER|10|50|0|70|20|10|\n"
                                  "BEGIN_TOOLHOLDERS\n"
                                  "|TOOLHOLDERS|ER32|\n"
                                  "|VECTOR|0|0|35|\n"
                                  "END\n"
                                  "|GAUGE|120|\n"
                                  "END\n"),
                          0, 0),
              5);
    ASSERT_EQ(lib.Tools.count(), 1);
    const Tool& t = lib.Tools[1];
    EXPECT_EQ(t.Ident, "Mill 10");
    EXPECT_FLOAT_EQ(t.SettingLen, 50); // the cutter's length when the holders begin
    const Cutter& c = lib.Cutters[t.CutterIndex];
    EXPECT_EQ(c.Ident, "Mill 10");
    EXPECT_EQ(c.Type, "ENDCUTTER");
    EXPECT_EQ(c.Number, 12);
    // The tool keeps its number, the one the machine calls it by.
    EXPECT_EQ(t.Number, 12);
    EXPECT_EQ(lib.Tool_Ind.count(), 0);
    // One holder at 35 under a gauge of 120.
    const Holder& h = lib.Holders[t.HolderList[1]];
    EXPECT_FLOAT_EQ(t.LengthToolHolder, 85);
    EXPECT_FLOAT_EQ(t.LengthOutPut, 35);
    EXPECT_FLOAT_EQ(h.Length, 85);
    EXPECT_FLOAT_EQ(c.Length, 35);
    EXPECT_FLOAT_EQ(c.SettingLen, 35);
    EXPECT_TRUE(h.CpUp.isAbsent()); // a profile of three points or fewer gives no coupling
}

// A tool block as CAM posts write it: a type-5 tool whose PARAMETER line
// gives only the diameter and the body length, its flute count on a
// CUTTING_PARAMETER line, a UNITS line, and a holder block that may open
// without any TOOLHOLDERS line. In millimetres and in inches (the UNITS line
// before or after the values, or in the parameters), keywords in either case.
TEST_F(NcsimulNxf, ToolBlocksAsPostsWriteThem)
{
    struct Variante {
        const char* nom;
        bool ligneHolder;     // a |TOOLHOLDERS|name| line opens the holder
        const char* unites;   // where the UNITS line stands: "avant", "apres", "parametres"
        bool pouce;
        bool vecteur;         // the holder's VECTOR line
        bool minuscules;
    };
    const Variante variantes[] = {
        {"mm sans TOOLHOLDERS", false, "avant", false, true, false},
        {"mm avec TOOLHOLDERS", true, "avant", false, true, false},
        {"mm sans VECTOR", false, "avant", false, false, false},
        {"pouce avant", false, "avant", true, true, false},
        {"pouce apres", true, "apres", true, true, false},
        {"pouce dans les parametres", false, "parametres", true, true, false},
        {"pouce en minuscules", false, "avant", true, true, true},
    };
    for (const Variante& v : variantes) {
        SCOPED_TRACE(v.nom);
        model::reset();
        // Millimetres: Ø12, body 45, gauge 85, the holder at 45 and 40 long.
        // Inches: Ø0.5, body 1.75, gauge 3.5, the holder at 1.75 and 1.75 long.
        const QString unites = QString("|UNITS|%1|\n").arg(v.pouce ? "INCH" : "MM");
        const bool parametres = QLatin1String(v.unites) == QLatin1String("parametres");
        QString t = QString("BEGIN_PARAMETERS\n|SOFTWARE|CAM post|\n") + (parametres ? unites : QString()) + "END\n";
        t += "BEGIN_TOOL\n|TOOL|5|T5 Cone| |53|\n";
        if (QLatin1String(v.unites) == QLatin1String("avant"))
            t += unites;
        t += v.pouce ? "|PARAMETER|0.5|1.75|\n|GAUGE|3.5|\n" : "|PARAMETER|12|45|\n|GAUGE|85|\n";
        t += "|CUTTING_PARAMETER|3|\nBEGIN_TOOLHOLDERS\n";
        if (v.ligneHolder)
            t += "|TOOLHOLDERS|BT40 ER32|\n";
        if (v.vecteur)
            t += v.pouce ? "|VECTOR|0,0,1.75|\n" : "|VECTOR|0,0,45|\n";
        t += v.pouce ? "BEGIN_PROFILE\n|LINE||0|0|0.4|0|\n|LINE||0.4|0|0.4|1.75|\n|LINE||0.4|1.75|0|1.75|\nEND\n"
                     : "BEGIN_PROFILE\n|LINE||0|0|10|0|\n|LINE||10|0|10|40|\n|LINE||10|40|0|40|\nEND\n";
        t += "END\n";
        if (QLatin1String(v.unites) == QLatin1String("apres"))
            t += unites;
        t += "END\n";
        if (v.minuscules)
            t = t.toLower();
        const double f = v.pouce ? 25.4 : 1;
        ASSERT_EQ(Lecture_NXF(fichier(t), 0, 0), 5);
        EXPECT_EQ(ui.status2, QStringList());
        ToolListe& lib = Librairie();
        ASSERT_EQ(lib.Tools.count(), 1);
        const Tool& a = lib.Tools[1];
        ASSERT_EQ(a.NbHolder, 1);
        const Holder& h = lib.Holders[a.HolderList[1]];
        EXPECT_EQ(h.Ident, v.ligneHolder ? QString("BT40 ER32") : QString("H%1").arg(a.HolderList[1]));
        const Cutter& c = lib.Cutters[a.CutterIndex];
        EXPECT_EQ(c.Type, "CONECUTTER");
        EXPECT_EQ(c.EdgeNr, 3);
        // Its number after an empty (blank) field 3.
        EXPECT_EQ(c.Number, 53);
        EXPECT_EQ(a.Number, 53);
        EXPECT_NEAR(c.Diameter, v.pouce ? 0.5 * f : 12, 1e-4);
        // The body stands out by its length; the holder makes up the gauge.
        const double corps = v.pouce ? 1.75 * f : 45;
        const double jauge = v.pouce ? 3.5 * f : 85;
        EXPECT_NEAR(c.TotalLen, corps, 1e-4);
        EXPECT_NEAR(c.Length, corps, 1e-4);
        EXPECT_NEAR(a.Length, jauge, 1e-4);
        EXPECT_NEAR(a.LengthOutPut, corps, 1e-4);
        EXPECT_NEAR(a.LengthToolHolder, jauge - corps, 1e-4);
        EXPECT_NEAR(h.Length, jauge - corps, 1e-4);
        ASSERT_EQ(h.NbProfil, 4);
        EXPECT_NEAR(h.Profil[2].X, v.pouce ? 0.4 * f : 10, 1e-4);
        EXPECT_FALSE(h.CpDn.isAbsent());
        EXPECT_EQ(c.Unit == "IN", v.pouce);
        EXPECT_EQ(h.Unit == "IN", v.pouce);
    }
}

// Two holders without their TOOLHOLDERS lines: each position or outline met
// a second time opens the next holder. An unknown unit is told and the
// values are taken as millimetres.
TEST_F(NcsimulNxf, HoldersWithoutTheirLinesAndAnUnknownUnit)
{
    ASSERT_EQ(Lecture_NXF(fichier("BEGIN_TOOL\n|TOOL|1|Mill 10||1|\n|UNITS|FURLONG|\n|PARAMETER|10|50|0|70|20|10|\n"
                                  "|GAUGE|150|\nBEGIN_TOOLHOLDERS\n"
                                  "BEGIN_PROFILE\n|LINE||0|0|8|0|\n|LINE||8|0|8|30|\nEND\n|VECTOR|0|0|40|\n"
                                  "|VECTOR|0|0|70|\nBEGIN_PROFILE\n|LINE||0|0|20|0|\n|LINE||20|0|20|80|\nEND\n"
                                  "END\nEND\n"),
                          0, 0),
              5);
    ASSERT_EQ(ui.status2.size(), 1);
    EXPECT_TRUE(ui.status2[0].endsWith("UNITS FURLONG")) << ui.status2[0].toStdString();
    ToolListe& lib = Librairie();
    ASSERT_EQ(lib.Tools.count(), 1);
    const Tool& a = lib.Tools[1];
    ASSERT_EQ(a.NbHolder, 2);
    const Holder& h1 = lib.Holders[a.HolderList[1]];
    const Holder& h2 = lib.Holders[a.HolderList[2]];
    EXPECT_EQ(h1.Origin.Z, 40);
    EXPECT_EQ(h1.NbProfil, 3);
    EXPECT_EQ(h2.Origin.Z, 70);
    EXPECT_EQ(h2.NbProfil, 3);
    EXPECT_FLOAT_EQ(a.LengthOutPut, 40);
    EXPECT_NE(lib.Cutters[a.CutterIndex].Unit, "IN");
}

TEST_F(NcsimulNxf, EachToolIsMeasuredFromItsOwnCuttingPart)
{
    // The second tool has no cutting element: its body keeps its heights,
    // whatever the first tool's last cutting height (40).
    ASSERT_EQ(Lecture_NXF(fichier("BEGIN_TOOL\n|TOOL|1|A||1|\nBEGIN_PROFILE\n"
                                  "|ARC|CUT|0|0|5|5|0,5|\n|LINE|CUT|5|5|5|40|\n|LINE|NOCUT|5|40|6|50|\nEND\nEND\n"
                                  "BEGIN_TOOL\n|TOOL|1|B||2|\nBEGIN_PROFILE\n"
                                  "|LINE|NOCUT|3|10|6|10|\n|ARC|NOCUT|6|10|6|30|6,20|\n|LINE|OTHER|6|30|0|99|\nEND\nEND\n"),
                          0, 0),
              5);
    ASSERT_EQ(Librairie().Tool_Ind.count(), 2);
    const Cutter& a = seule(1);
    EXPECT_EQ(points(a.ProfilFF), (QStringList{"C 0 0", "M 0 5", "C 5 5", "C 5 40", "C 0 40"}));
    EXPECT_EQ(points(a.Profil), (QStringList{"C 0 0", "C 5 0", "C 6 10"}));
    EXPECT_FLOAT_EQ(a.CutEdgeLen, 40);
    const Cutter& b = seule(2);
    EXPECT_EQ(b.Type, "FREEFORMCUTTER");
    EXPECT_EQ(b.NbProfilFF, 0);
    EXPECT_EQ(points(b.Profil), (QStringList{"C 0 10", "C 3 10", "C 6 10", "M 6 20", "C 6 30"}));
}

TEST_F(NcsimulNxf, UnknownKeywordsAndSkippedBlocks)
{
    ASSERT_EQ(Lecture_NXF(fichier("# comment\n"
                                  "\n"
                                  "BEGIN_FOO bar\n"
                                  "BEGIN_PARAMETERS\n|OWNER|x|\n# comment\nEND\n"
                                  "BEGIN_MODEL\n|BEGIN_TOOL|\nBEGIN_PART\n|X|\nEND\n|TOOL|1|M||1|\nEND\n"
                                  "BEGIN_TOOL\n|# note|\n|WEIGHT|3|\n|TOOL|1|T||1|\n"
                                  "BEGIN_PROFILE\n|CIRCLE|CUT|\nEND\n"
                                  "BEGIN_TOOLHOLDERS\n|TOOLHOLDERS|H|\n|COLOR|1|\nBEGIN_PROFILE\n|SPLINE|1|\nEND\nEND\n"
                                  "END\n"),
                          0, 0),
              5);
    EXPECT_EQ(ui.status2, (QStringList{"Mot clé inconnu lecture fichier NXF  Niveau -1 :BEGIN_FOO",
                                       "Mot clé inconnu lecture fichier NXF Niveau 0 :OWNER",
                                       "Mot clé inconnu lecture fichier pour assemblé nxf WEIGHT",
                                       "Mot clé inconnu lecture fichier nxf pour Profil |CIRCLE|CUT|",
                                       "Mot clé inconnu lecture fichier nxf pour porte outil |COLOR|1|",
                                       "Mot clé inconnu lecture fichier nxf pour Profil |SPLINE|1|"}));
    // The model block made nothing; the tool block one assembly of T and H.
    ASSERT_EQ(Librairie().Tools.count(), 1);
    EXPECT_EQ(Librairie().Cutters.count(), 1);
    EXPECT_EQ(Librairie().Tools[1].Ident, "T");
}

TEST_F(NcsimulNxf, ResultsAndAFailedReading)
{
    ToolListe& lib = Librairie();
    EXPECT_EQ(Lecture_NXF(QString(), 0, 0), 1);
    EXPECT_EQ(Lecture_NXF(dir + "/absent.nxf", 0, 0), 1);
    EXPECT_EQ(Lecture_NXF(fichier(""), 0, 0), 5);

    Cutter ancien;
    ancien.Ident = "ANCIEN";
    lib.addListedCutter(ancien);
    lib.Description = "avant";
    lib.Sel_Tool = 1;
    const QString avant = model::dumpLibrary();
    // A number too large for its field is left out and named with its line;
    // the reading goes on.
    const QString chemin = fichier("BEGIN_PARAMETERS\n|SOFTWARE|autre|\nEND\n"
                                   "BEGIN_TOOL\n|TOOL|1|A||1|\nEND\n"
                                   "BEGIN_TOOL\n|TOOL|1|B||99999999999|\nEND\n");
    EXPECT_EQ(Lecture_NXF(chemin, 0, 0), 5);
    EXPECT_NE(model::dumpLibrary(), avant);
    EXPECT_EQ(lib.Cutters.last().Ident, "B");
    EXPECT_EQ(lib.Cutters.last().Number, 0);
    EXPECT_TRUE(ui.status2.join('\n').contains(QString::fromUtf8("ligne 8 : TOOL 4 = « 99999999999 »")))
        << ui.status2.join('\n').toStdString();
    model::reset();

    // The clear flag empties the library first.
    EXPECT_EQ(Lecture_NXF(fichier("BEGIN_TOOL\n|TOOL|1|A||1|\nEND\n"), 1, 0), 5);
    ASSERT_EQ(lib.Cutters.count(), 1);
    EXPECT_EQ(lib.Cutters[1].Ident, "A");
}

} // namespace
