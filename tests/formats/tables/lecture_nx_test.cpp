// NX tool databases: the holder file (rows and step geometry), the tool file
// (classes, columns, assemblies, pockets, cutting sets), the segmented file,
// inch files and faults, and the three files read in order by tltool.

#include <gtest/gtest.h>
#include "core/ressource.h"
#include <QPointF>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QFile>

#include <cmath>
#include <numbers>

#include "core/settings.h"
#include "formats/tables/lecture_nx.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "support/scripted_ui.h"
#include "support/library_find.h"
#include "support/library_fixture.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

using namespace LECTURE_NX;

namespace {

class Nx : public TestLibrairie {
protected:

    QString fichier(const QByteArray& texte, const QString& nom = QStringLiteral("a.dat"))
    {
        return testenv::writeCrLf(dir, nom, texte);
    }
    static QString nx(const char* nom) { return testenv::fixture(QStringLiteral("nx/") + QLatin1String(nom)); }
    static int cutter(const QString& ident) { return testenv::cutterNamed(ident); }
    static int holder(const QString& ident) { return testenv::holderNamed(ident); }
    bool logue(const QString& texte) const { return ui.status2.contains(texte); }
    static void profilEst(const VBArray<ProfilPoint>& p, const std::vector<std::array<float, 2>>& attendu)
    {
        ASSERT_EQ(p.count(), int(attendu.size()));
        for (size_t i = 0; i < attendu.size(); ++i) {
            EXPECT_NEAR(p[int(i) + 1].X, attendu[i][0], 1e-4) << i;
            EXPECT_NEAR(p[int(i) + 1].Y, attendu[i][1], 1e-4) << i;
        }
    }

    ScriptedUi ui;
};

TEST_F(Nx, LineGrammar)
{
    EXPECT_EQ(Premier_Mot("#CLASS TAP"), "#CLASS");
    EXPECT_EQ(Premier_Mot("FORMAT"), "FORMAT");
    EXPECT_EQ(Premier_Mot(" # Unit: Inch"), "");
    QStringList c;
    Lire_Format("FORMAT  LIBRF   T ST ", c);
    EXPECT_EQ(c, (QStringList{"", "LIBRF", "T", "ST"}));
    EXPECT_EQ(Lire_Valeurs("DATA | A |  | 3 "), (QStringList{"DATA", "A", "", "3"}));
    struct Cas {
        int st, t, code;
    };
    for (const Cas& k : {Cas{3, 2, 1}, Cas{2, 2, 2}, Cas{12, 2, 22}, Cas{51, 2, 19}, Cas{71, 3, 9}, Cas{2, 3, 7}, Cas{31, 3, 11}, Cas{62, 3, 8},
                         Cas{4, 3, 13}, Cas{52, 3, 21}, Cas{3, 4, 0}, Cas{99, 2, 0}})
        EXPECT_EQ(Code_Type_NX(k.st, k.t), k.code) << k.st << " " << k.t;
}

TEST_F(Nx, HolderFile)
{
    ASSERT_EQ(Lecture_NX_DAT(nx("holders.dat"), false), 0);
    // HTYPE 2 rejects its row; the geometry of an unknown holder is dropped.
    ASSERT_EQ(lib().NB_Comp, 2);
    EXPECT_EQ(lib().NB_Comp_Ind, 2);
    EXPECT_TRUE(logue("Holder non trouvé pour relecture HOLDER NX HLD_ABSENT"));

    const Holder& w = lib().Holders[holder("HLD_W12")];
    EXPECT_EQ(w.IDN, "HLD_W12");
    EXPECT_EQ(w.Remark, "Weldon 12");
    EXPECT_EQ(w.Unit, "MM");
    EXPECT_EQ(w.OrigineFolder, "MILLING_DRILLING");
    EXPECT_EQ(w.TotalLen, 120.0f);
    // Two steps, Ø40 × 60 then Ø30 × 20, each closed on the axis.
    profilEst(w.Profil, {{0, 0}, {20, 0}, {20, 60}, {0, 60}, {15, 60}, {15, 80}, {0, 80}});
    EXPECT_EQ(w.NbProfil, 7);
    EXPECT_EQ(w.Length, 80.0f);
    EXPECT_EQ(w.CpDn.Type, "CLAMP");
    EXPECT_EQ(w.CpDn.Name, "D6-12.5");
    EXPECT_EQ(w.CpDn.Diam, 40.0f);
    EXPECT_EQ(w.CpUp.Name, "SPDL Base");
    EXPECT_EQ(w.CpUp.Diam, 30.0f);

    // No clamping range; CRAD 1.5 rounds to an arc of radius 2 at the first corner.
    const Holder& e = lib().Holders[holder("HLD_ER32")];
    profilEst(e.Profil, {{0, 0}, {14, 0}, {14, 2}, {16, 2}, {16, 50}, {0, 50}});
    EXPECT_EQ(e.Profil[3].Kind, "M");
    EXPECT_EQ(e.CpDn.Type, "CLAMP");
    EXPECT_EQ(e.CpDn.Name, "D0-32");
    EXPECT_EQ(e.CpDn.MaxDiam, 32.0f);
    EXPECT_EQ(e.CpDn.Diam, 32.0f);
    EXPECT_EQ(e.CpUp.Diam, 32.0f);
}

TEST_F(Nx, HolderGeometryEdgeCases)
{
    settings().RemarkAsNameNX = true;
    const QString p = fichier("# HOLDER_ASCII.DAT\n"
                              "FORMAT LIBRF HTYPE MINDIA MAXDIA DESCR\n"
                              "DATA | H1 | 1 | 10 | 10 | Porte H1\n"
                              "DATA | H2 | 1 |  |  | Porte H2\n"
                              "#END_DATA\n"
                              "#CLASS MILLING_DRILLING\n"
                              "FORMAT LIBRF RTYPE SEQ DIAM LENGTH TAPER CRAD\n"
                              "DATA | H1 | 2 | 1 | 40 | 60 | 0 | 0.5\n"
                              "DATA | H2 | 2 | 1 | 20 | 10 | 45 | 0\n"
                              "#END_DATA\n");
    ASSERT_EQ(Lecture_NX_DAT(p, false), 0);
    // The description names the component; found again by its IDN.
    const Holder& h1 = lib().Holders[holder("Porte H1")];
    EXPECT_EQ(h1.IDN, "H1");
    profilEst(h1.Profil, {{0, 0}, {20, 0}, {20, 60}, {0, 60}}); // CRAD 0.5 rounds to 0: no arc
    EXPECT_EQ(h1.CpDn.Type, "FORM");
    EXPECT_EQ(h1.CpDn.Name, "D40");
    // A 45° taper over 10 widens the step's top by 10.
    const Holder& h2 = lib().Holders[holder("Porte H2")];
    profilEst(h2.Profil, {{0, 0}, {10, 0}, {20, 10}, {0, 10}});
}

TEST_F(Nx, ToolFileAfterItsHolders)
{
    ASSERT_EQ(Lecture_NX_DAT(nx("holders.dat"), false), 0);
    ASSERT_EQ(Lecture_NX_DAT(nx("tools.dat"), false), 0);
    EXPECT_EQ(lib().Ident, "outils NX");
    EXPECT_EQ(lib().Date, "2026-12-14");
    EXPECT_EQ(lib().Time, "10:45");

    const Cutter& bm6 = lib().Cutters[cutter("BM6")];
    EXPECT_EQ(bm6.Type, "SPHERECUTTER");
    EXPECT_EQ(bm6.AssemblyOnly, 0);
    EXPECT_EQ(bm6.OrigineFolder, "BALL_MILL_NON_INDEXABLE");
    EXPECT_EQ(bm6.Diameter, 6.0f);
    EXPECT_EQ(bm6.TotalLen, 50.0f);
    EXPECT_EQ(bm6.CutEdgeLen, 12.0f);
    ASSERT_EQ(bm6.NbCutPara, 2);
    const CutParam& r = bm6.Param[1];
    EXPECT_EQ(r.CutMaterial, "STEEL");
    EXPECT_EQ(r.TypeOfApplication, "Ebauche");
    EXPECT_EQ(r.S, 5000);
    EXPECT_EQ(r.F1, 1000);
    EXPECT_EQ(r.F2, 500);
    EXPECT_FLOAT_EQ(r.Pc_F2, 0.5f);
    EXPECT_EQ(bm6.Param[2].TypeOfApplication, "Finition");
    EXPECT_EQ(bm6.Param[2].TypeOfUse, 1);
    EXPECT_EQ(bm6.Param[2].F1, 800);
    EXPECT_TRUE(logue("Keyword inconnu pour affectation Keyword Outil NX XYZ"));

    // BM8 names its holder: an assembly, which takes pocket 5 over.
    ASSERT_EQ(lib().NB_Assm, 2);
    const Tool& a = lib().Tools[1];
    EXPECT_EQ(a.Ident, "BM8");
    EXPECT_EQ(a.OrigineFolder, "BALL_MILL_NON_INDEXABLE");
    ASSERT_EQ(a.NbHolder, 1);
    EXPECT_EQ(lib().Holders[a.HolderList[1]].Ident, "HLD_W12");
    EXPECT_EQ(lib().Cutters[a.CutterIndex].AssemblyOnly, 1);
    // The cutter 40 high stands out of the 80 long holder: a gauge of 120.
    EXPECT_EQ(a.Length, 120.0f);
    EXPECT_EQ(a.LengthOutPut, 40.0f);
    EXPECT_EQ(a.LengthToolHolder, 80.0f);
    EXPECT_EQ(lib().Cutters[a.CutterIndex].TotalLen, 40.0f);
    ASSERT_EQ(lib().NB_Tset, 5);
    EXPECT_EQ(lib().Tsets[5].Correspondance, 2);
    EXPECT_EQ(lib().Tsets[5].Adresse, 1);
    EXPECT_EQ(lib().Tsets[5].Ident, "BM8");
    EXPECT_EQ(lib().Tsets[3].Correspondance, 0);

    // "ST" before "T": the type is not known yet (a special cutter, its
    // code as its keyword); a holder not in the library gets a placeholder;
    // 70000 makes no pocket.
    const Cutter& em = lib().Cutters[cutter("EM10")];
    EXPECT_EQ(em.NumType, 12);
    EXPECT_EQ(em.Type, "SPECIALCUTTER");
    const Tool& b = lib().Tools[2];
    const Holder& place = lib().Holders[b.HolderList[1]];
    EXPECT_EQ(place.Ident, "HLD_NONE");
    EXPECT_EQ(place.Type, "BASICHOLDER");
    EXPECT_EQ(place.AssemblyOnly, 1);
    EXPECT_TRUE(logue("Relecture NX Ref Holder non trouvé dans base : HLD_NONE"));
    EXPECT_EQ(ui.status2.filter("HLD_NONE").size(), 1);
    EXPECT_EQ(lib().NB_Tset, 5);
    EXPECT_FALSE(ui.status2.filter("70000").isEmpty());

    EXPECT_EQ(cutter("TOUR1"), 0); // a turning class is skipped
    const Cutter& form = lib().Cutters[cutter("FORM1")];
    EXPECT_EQ(form.NumType, 19);
    EXPECT_EQ(lib().Cutters[cutter("SD1")].NumType, 13);

    // Only LIBRF and DIA: the defaults, no set.
    const Cutter& b4 = lib().Cutters[cutter("BALL4")];
    EXPECT_EQ(b4.Type, "SPHERECUTTER");
    EXPECT_EQ(b4.EdgeNr, 2);
    EXPECT_EQ(b4.RotDir, "R");
    EXPECT_EQ(b4.Unit, "MM");
    EXPECT_EQ(b4.ShankDiam, 4.0f);
    EXPECT_EQ(b4.NbCutPara, 0);
}

TEST_F(Nx, Segments)
{
    ASSERT_EQ(Lecture_NX_DAT(nx("tools.dat"), false), 0);
    ASSERT_EQ(Lecture_NX_DAT(nx("segments.dat"), false), 0);
    const Cutter& form = lib().Cutters[cutter("FORM1")];
    profilEst(form.ProfilFF, {{0, 0}, {10, 0}, {10, 20}});
    EXPECT_EQ(form.NbProfilFF, 3);
    EXPECT_NEAR(form.Length, 20.0f, 1e-5);
    EXPECT_TRUE(logue(" TYPE NX MILL_FORM avec rayon non traité 2"));
    EXPECT_TRUE(logue("Outil non trouvé pour relecture OUTIL NX ABSENT"));

    // A step drill: Ø8 with a rounded corner, then a cylindrical Ø12 (angle 0).
    const Cutter& sd = lib().Cutters[cutter("SD1")];
    profilEst(sd.ProfilFF, {{0, 0}, {3, 0}, {3, 1}, {4, 1}, {4, 20}, {0, 20}, {6, 20}, {6, 50}, {0, 50}});
    EXPECT_EQ(sd.ProfilFF[3].Kind, "M");
    EXPECT_EQ(sd.Length, 60.0f);
}

TEST_F(Nx, InchFilesAreReadInMillimetres)
{
    const QString p = fichier("# TOOL_ASCII.DAT\n"
                              "# Unit: Inch\n"
                              "#CLASS END_MILL_NON_INDEXABLE\n"
                              "FORMAT LIBRF DIA HEI COR TIPA S18R F18R\n"
                              "DATA | E12 | 0.5 | 2 | 0.03 | 118 | 3000 | 10\n"
                              "#END_DATA\n");
    ASSERT_EQ(Lecture_NX_DAT(p, false), 0);
    const Cutter& c = lib().Cutters[cutter("E12")];
    EXPECT_EQ(c.Unit, "IN");
    EXPECT_FLOAT_EQ(c.Diameter, 12.7f);
    EXPECT_FLOAT_EQ(c.Length, 50.8f);
    EXPECT_FLOAT_EQ(c.CornerRad, 0.762f);
    EXPECT_EQ(c.PointAng, 118.0f);
    EXPECT_EQ(c.Param[1].S, 3000);
    EXPECT_EQ(c.Param[1].F1, 254);

    // The caller's inch flag does the same for a file that does not say.
    model::reset();
    const QString q = fichier("# HOLDER_ASCII.DAT\n"
                              "FORMAT LIBRF HTYPE\n"
                              "DATA | H | 1\n"
                              "#END_DATA\n"
                              "#CLASS MILLING_DRILLING\n"
                              "FORMAT LIBRF RTYPE SEQ DIAM LENGTH\n"
                              "DATA | H | 2 | 1 | 2 | 3\n"
                              "#END_DATA\n",
                              "h.dat");
    ASSERT_EQ(Lecture_NX_DAT(q, true), 0);
    const Holder& h = lib().Holders[1];
    EXPECT_EQ(h.Unit, "IN");
    EXPECT_FLOAT_EQ(h.Length, 76.2f);
    EXPECT_EQ(h.CpDn.Name, "D0-50.8");
}

TEST_F(Nx, FaultsAndMissingFiles)
{
    EXPECT_EQ(Lecture_NX_DAT(QString(), false), 1);
    EXPECT_EQ(Lecture_NX_DAT(dir + "/absent.dat", false), 1);
    // A class line without its name ends the reading: 4, what was read stays.
    const QString p = fichier("# TOOL_ASCII.DAT\n"
                              "#CLASS TAP\n"
                              "FORMAT LIBRF DIA\n"
                              "DATA | T8 | 8\n"
                              "#END_DATA\n"
                              "#CLASS\n"
                              "#CLASS TAP\n"
                              "FORMAT LIBRF DIA\n"
                              "DATA | T10 | 10\n");
    const QByteArray avant = testenv::readAll(p);
    EXPECT_EQ(Lecture_NX_DAT(p, false), 4);
    EXPECT_GT(cutter("T8"), 0);
    EXPECT_EQ(cutter("T10"), 0);
    EXPECT_FALSE(ui.status2.filter("ligne 6").isEmpty() && ui.status2.filter("line 6").isEmpty())
        << ui.status2.join('\n').toStdString();
    EXPECT_EQ(testenv::readAll(p), avant);
    // The holder title without its blank is a tool database.
    model::reset();
    const QString q = fichier("#HOLDER_ASCII.DAT\n"
                              "#CLASS TAP\n"
                              "FORMAT LIBRF DIA\n"
                              "DATA | T6 | 6\n",
                              "b.dat");
    EXPECT_EQ(Lecture_NX_DAT(q, false), 0);
    EXPECT_EQ(lib().Cutters[cutter("T6")].NumType, 9);
    EXPECT_EQ(lib().NB_Comp, 0);
}

// The height (HEI) is the cutter's whole length whatever its Z offset: a
// Z offset is no length of the cutter, before or after the height in the row.
TEST_F(Nx, ZOffsetIsNoLengthOfTheCutter)
{
    ASSERT_EQ(Lecture_NX_DAT(nx("zoff.dat"), false), 0);
    struct Cas {
        const char* nom;
        float totale;
    };
    for (const Cas& c : {Cas{"EM12_ZOFF0", 75}, Cas{"EM12_ZOFF90", 75}, Cas{"EM12_SANS_ZOFF", 75},
                         Cas{"EM8_ZOFF0_AVANT", 60}, Cas{"EM12_ZOFF05", 75}}) {
        ASSERT_GT(cutter(c.nom), 0) << c.nom;
        const Cutter& x = lib().Cutters[cutter(c.nom)];
        EXPECT_FLOAT_EQ(x.TotalLen, c.totale) << c.nom;
        EXPECT_FLOAT_EQ(x.Length, c.totale) << c.nom;
    }
}

// With a holder: the gauge is the cutter's height on the holder's length,
// unless the Z offset is a gauge the holder and the cutter can make (then the
// cutter stands out by what the holder leaves). A holder the file does not
// hold has no length: a Z offset beyond the cutter is the gauge.
TEST_F(Nx, ZOffsetAndHolderGiveTheGauge)
{
    ASSERT_EQ(Lecture_NX_DAT(nx("holders.dat"), false), 0);
    ASSERT_EQ(Lecture_NX_DAT(nx("zoff_holders.dat"), false), 0);
    struct Cas {
        const char* nom;
        float jauge, sortie, porte;
    };
    const Cas cas[] = {
        {"Z0", 163, 83, 80},   {"Z150", 150, 70, 80},  {"Z05", 163, 83, 80},  {"Z300", 163, 83, 80},
        {"ZAVANT", 150, 70, 80}, {"ZINCONNU", 150, 83, 0}, {"ZINCONNU0", 83, 83, 0},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const int ia = testenv::assemblyNamed(QLatin1String(k.nom));
        ASSERT_GT(ia, 0);
        const Tool& a = lib().Tools[ia];
        const Cutter& c = lib().Cutters[a.CutterIndex];
        EXPECT_FLOAT_EQ(a.Length, k.jauge);
        EXPECT_FLOAT_EQ(a.LengthOutPut, k.sortie);
        EXPECT_FLOAT_EQ(a.LengthToolHolder, k.porte);
        EXPECT_FLOAT_EQ(c.Length, k.sortie);
        EXPECT_FLOAT_EQ(c.TotalLen, 83);
    }
}

// A cutter with a tapered shank (TSDIA, TSLEN, TSTLEN, as about half the
// rows of NX's own library give): its overall length is its height HEI and
// the shank's length TSLEN (a Ø10 × 70 end mill is 22 + 48), TSDIA its
// shank's diameter where SDIA gives none, and the shank is drawn in its body
// outline (heights from the top of its cutting edge), the taper over TSTLEN.
TEST_F(Nx, TaperedShankAddsItsLengthAndOutline)
{
    ASSERT_EQ(Lecture_NX_DAT(nx("tige_conique.dat"), false), 0);
    const struct {
        const char* nom;
        float longueur, queue;
        QList<QPointF> corps;
    } cas[] = {
        {"EM10X70", 70, 10, {{0, 0}, {5, 0}, {5, 48}, {0, 48}}},
        {"EM6_COL", 57, 8, {{0, 0}, {3, 0}, {3, 2}, {4, 5}, {4, 47}, {0, 47}}},
        // SDIA beside TSDIA is the neck behind the head: the shank is TSDIA.
        {"EM8_SDIA", 60, 10, {{0, 0}, {4, 0}, {4, 5}, {5, 10}, {5, 45}, {0, 45}}},
        {"EM12_SANS", 75, 12, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_GT(cutter(c.nom), 0);
        const Cutter& x = lib().Cutters[cutter(c.nom)];
        EXPECT_FLOAT_EQ(x.Length, c.longueur);
        EXPECT_FLOAT_EQ(x.TotalLen, c.longueur);
        EXPECT_FLOAT_EQ(x.ShankDiam, c.queue);
        QList<QPointF> corps;
        for (const ProfilPoint& p : x.Profil)
            corps << QPointF(p.X, p.Y);
        EXPECT_EQ(corps, c.corps);
        EXPECT_EQ(x.NbProfil, x.Profil.count());
    }
}

// A read whose tool numbers lie beyond the places of the library's magazine
// grows it, and says so in its box: a 4-place magazine to 42.
TEST_F(Nx, AMagazineGrownByToolNumbersIsNamed)
{
    ScriptedUi ui;
    lib().Tsets.resize(4);
    lib().NB_Tset = 4;
    ASSERT_EQ(Lecture_NX_DAT(nx("tige_conique.dat"), false), 0);
    EXPECT_EQ(lib().NB_Tset, 42);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(22610).arg(QDir::toNativeSeparators(nx("tige_conique.dat"))).arg(4).arg(42));

    // Within the magazine's places, nothing to say.
    model::reset();
    ScriptedUi rien;
    lib().Tsets.resize(50);
    lib().NB_Tset = 50;
    ASSERT_EQ(Lecture_NX_DAT(nx("tige_conique.dat"), false), 0);
    EXPECT_EQ(lib().NB_Tset, 50);
    EXPECT_TRUE(rien.boxes.isEmpty());
}

// A file cut short ends inside a class: its last row, cut in the middle
// (no line end) or short of its columns, makes no tool and the read says
// the file is cut; a whole last row of a file without "#END_DATA" is read,
// and the file told cut all the same (every class NX writes ends so).
TEST_F(Nx, AFileCutInARowIsToldAndKeepsNoHalfTool)
{
    const QByteArray debut = "# TOOL_ASCII.DAT\n"
                             "#CLASS END_MILL_NON_INDEXABLE\n"
                             "FORMAT LIBRF DIA HEI FLEN\n"
                             "DATA | E10 | 10 | 75 | 22\n";
    const struct {
        const char* nom;
        QByteArray fin;
        bool coupe;
        bool garde;
    } cas[] = {
        {"cut inside a row", "DATA | E12 | 1", true, false},
        {"cut after a short row", "DATA | E12 | 12\n", true, false},
        {"whole row, no #END_DATA", "DATA | E12 | 12 | 83 | 26\n", true, true},
        {"whole file", "DATA | E12 | 12 | 83 | 26\n#END_DATA\n", false, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        model::reset();
        CompteRendu::Effacer();
        const QString p = fichier(debut + c.fin);
        EXPECT_EQ(Lecture_NX_DAT(p, false), 0);
        EXPECT_EQ(CompteRendu::Coupe(), c.coupe);
        EXPECT_GT(cutter("E10"), 0);
        EXPECT_EQ(cutter("E12") > 0, c.garde);
        if (c.coupe) {
            EXPECT_EQ(CompteRendu::FichierCoupe(), p);
            EXPECT_EQ(CompteRendu::LigneCoupe(), 5);
        }
    }
}

// The stock inch databases of an NX installation, read in place: "Unit :
// English" is inch, the holder file (which names no unit) is of the inch
// library, its "# CLASS MILLING_DRILLING" gives the milling holders their
// outline and length, TSDIA is the shank of a tool whose SDIA is its neck,
// and the turning tools and probes are named as left out.
TEST_F(Nx, TheStockInchDatabasesEnterInInches)
{
    const QString holders = testenv::sourcePath("../shared/corpus/nx/english_holder_database.dat");
    const QString outils = testenv::sourcePath("../shared/corpus/nx/english_tool_database.dat");
    if (!QFileInfo::exists(holders) || !QFileInfo::exists(outils))
        GTEST_SKIP() << "the corpus of real files is not beside this checkout";
    // The count of each kind left out, from "kind (count)".
    const auto laisses = [] {
        int n = 0;
        static const QRegularExpression compte(QStringLiteral("\\((\\d+)\\)$"));
        for (const QString& k : CompteRendu::Laisses())
            n += compte.match(k).captured(1).toInt();
        return n;
    };
    CompteRendu::Effacer();
    ASSERT_EQ(Lecture_NX_DAT(holders, false), 0);
    EXPECT_EQ(CompteRendu::Laisses(), QStringList{Ressource::MyLoadResString(22612).arg(2) + " (5)"});
    int fraisage = 0;
    for (const Holder& h : lib().Holders)
        fraisage += h.Unit == "IN" && h.Length > 0 && h.NbProfil > 0 && h.OrigineFolder == "MILLING_DRILLING";
    EXPECT_EQ(fraisage, 31);
    ASSERT_GT(holder("HLDI001_00001"), 0);
    EXPECT_NEAR(lib().Holders[holder("HLDI001_00001")].Length, (0.323 + 0.89 + 0.747) * 25.4, 1e-3);

    CompteRendu::Effacer();
    ASSERT_EQ(Lecture_NX_DAT(outils, false), 0);
    EXPECT_FALSE(CompteRendu::Coupe());
    // A 1/2" end mill, 1.535" high.
    ASSERT_GT(cutter("ugti0201_012"), 0);
    const Cutter& e = lib().Cutters[cutter("ugti0201_012")];
    EXPECT_EQ(e.Unit, "IN");
    EXPECT_FLOAT_EQ(e.Diameter, 12.7f);
    EXPECT_NEAR(e.Length, 1.53543 * 25.4, 1e-3);
    // A 1/2" lollipop: a Ø0.5" shank (TSDIA) behind a Ø0.323" neck (SDIA).
    ASSERT_GT(cutter("ugti0206_001"), 0);
    const Cutter& l = lib().Cutters[cutter("ugti0206_001")];
    EXPECT_FLOAT_EQ(l.ShankDiam, 12.7f);
    ASSERT_GE(l.Profil.count(), 3);
    EXPECT_NEAR(l.Profil[2].X, 0.323 * 25.4 / 2, 1e-4);
    EXPECT_NEAR(l.Profil[l.Profil.count() - 1].X, 0.5 * 25.4 / 2, 1e-4);
    // Turning tools and the probe: named, not read.
    EXPECT_EQ(laisses(), 41) << CompteRendu::Laisses().join('\n').toStdString();
    // Every assembly stands on its holder's length.
    int sansPorte = 0, assemblages = 0;
    for (const Tool& t : lib().Tools) {
        ++assemblages;
        sansPorte += t.LengthToolHolder <= 0;
    }
    EXPECT_EQ(assemblages, 1079);
    EXPECT_EQ(sansPorte, 0);
}

TEST_F(Nx, TltoolReadsTheThreeFilesInOrder)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const testenv::TltoolTextRun r =
        testenv::runTltoolText({"read", "nx", nx("holders.dat"), nx("tools.dat"), nx("segments.dat")});
    const QString golden = nx("bibliotheque.dump");
    // The boxes name their files: the fixtures' folder as "<dossier>".
    QString sortie = r.out;
    sortie.replace(QFileInfo(golden).absolutePath(), QStringLiteral("<dossier>"));
    // TALLEMO_UPDATE_GOLDEN=1 rewrites the golden file after a deliberate change.
    if (qEnvironmentVariableIsSet("TALLEMO_UPDATE_GOLDEN"))
        testenv::writeAll(golden, sortie.toUtf8());
    EXPECT_EQ(sortie.toUtf8(), testenv::readAll(golden));
    EXPECT_EQ(r.out.count("result 0 "), 3);
}

// --- The unit of a holder database ------------------------------------------

// A holder database names no unit: it takes the one the tool database beside
// it states (NX keeps a library's files in one folder, whatever they are
// named), else the one its name or its folder's says, else millimetres, and
// says so; the tool database read next gives its own unit to holders read
// without one, their lengths converted.
TEST_F(Nx, AHolderDatabaseTakesTheUnitOfItsToolDatabase)
{
    const QByteArray holders = "# HOLDER_ASCII.DAT\n"
                               "FORMAT LIBRF RTYPE HTYPE STYPE SNUM MAXOFF MINDIA MAXDIA DESCR\n"
                               "DATA | HA | 1 | 1 | 0 | 2 | 0 | 0.25 | 0.5 | Weldon\n"
                               "#END_DATA\n"
                               "#CLASS MILLING_DRILLING\n"
                               "FORMAT LIBRF RTYPE SEQ DIAM LENGTH TAPER CRAD\n"
                               "DATA | HA | 2 | 1 | 1.5 | 2 | 0 | 0\n"
                               "DATA | HA | 2 | 2 | 2.5 | 1 | 0 | 0\n"
                               "#END_DATA\n";
    const auto outils = [](const char* unite) {
        return QByteArray("#\n# ASCII Database File : outils\n# Unit : ") + unite +
               "\n#\n#CLASS END_MILL_NON_INDEXABLE\n"
               "FORMAT LIBRF DIA HEI HLDREF\n"
               "DATA | E1 | 0.5 | 2 | HA\n"
               "#END_DATA\n";
    };
    const auto dossier = [this](const QString& nom) {
        QDir().mkpath(dir + "/" + nom);
        return dir + "/" + nom;
    };
    const QString pouces = Ressource::MyLoadResString(22974);
    const QString mm = Ressource::MyLoadResString(22973);
    struct Cas {
        const char* nom;
        QString dossier, fichier;     // the holder database and its folder
        QByteArray voisin;            // the file beside it ("" none)
        QByteArray outils;            // the tool database read next, elsewhere ("" none)
        double lu;                    // the factor the holders are read in
        int texte;                    // the box of the holder read (0 none)
        QString unite;                // the unit named in it
        double final;                 // the factor after the tool database
    };
    const Cas cas[] = {
        // The user's copy, as NX names it, beside its tool database under
        // another name: inch, nothing to say.
        {"beside an inch tool database", "x", "holder_database.dat", outils("English"), outils("English"), 25.4, 0, {}, 25.4},
        {"beside a metric tool database", "x", "holder_database.dat", outils("Metric"), {}, 1, 0, {}, 1},
        // Alone: millimetres, said; the inch tool database read next makes
        // them inch.
        {"alone, then an inch tool database", "y", "holder_database.dat", {}, outils("English"), 1, 22971, mm, 25.4},
        {"alone, then a tool database of no unit", "y", "h.dat", {}, "#CLASS TAP\nFORMAT LIBRF\n#END_DATA\n", 1, 22971, mm, 1},
        // A folder named after its unit: inch, said; a metric tool database
        // read next makes them millimetres.
        {"in a folder english, then metric", "english", "holder_database.dat", {}, outils("Metric"), 25.4, 22970, pouces, 1},
        // An inch and a metric tool database beside it: neither decides.
        {"beside both units", "z", "holder_database.dat", outils("Metric"), {}, 1, 22971, mm, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        model::reset();
        QDir(dir + "/" + c.dossier).removeRecursively();
        const QString d = dossier(c.dossier);
        if (!c.voisin.isEmpty())
            fichier(c.voisin, c.dossier + "/outils_atelier.dat");
        if (QLatin1String(c.nom) == QLatin1String("beside both units"))
            fichier(outils("English"), c.dossier + "/outils_pouces.DAT");
        const QString h = fichier(holders, c.dossier + "/" + c.fichier);
        ScriptedUi boites;
        ASSERT_EQ(Lecture_NX_DAT(h, false), 0);
        ASSERT_EQ(holder("HA"), 1);
        {
            const Holder& x = lib().Holders[1];
            EXPECT_EQ(x.Unit, c.lu != 1 ? "IN" : "MM");
            EXPECT_NEAR(x.Length, 3 * c.lu, 1e-4);
            if (c.texte == 0) {
                EXPECT_TRUE(boites.boxes.isEmpty());
            } else {
                ASSERT_EQ(boites.boxes.size(), 1);
                EXPECT_EQ(boites.boxes[0].text,
                          Ressource::MyLoadResString(c.texte).arg(QDir::toNativeSeparators(h)).arg(1).arg(c.unite));
            }
        }
        if (!c.outils.isEmpty()) {
            ScriptedUi apres;
            const QString t = fichier(c.outils, "outils_" + c.dossier + ".dat");
            ASSERT_EQ(Lecture_NX_DAT(t, false), 0);
            const bool converti = c.final != c.lu;
            if (converti) {
                ASSERT_EQ(apres.boxes.size(), 1);
                EXPECT_EQ(apres.boxes[0].text, Ressource::MyLoadResString(22972)
                                                   .arg(1)
                                                   .arg(QDir::toNativeSeparators(h), c.lu != 1 ? pouces : mm,
                                                        c.final != 1 ? pouces : mm));
            } else {
                EXPECT_TRUE(apres.boxes.isEmpty());
            }
        }
        // Every length and diameter in the unit taken, the couplings named
        // after them.
        const Holder& x = lib().Holders[holder("HA")];
        const double f = c.final;
        EXPECT_EQ(x.Unit, f != 1 ? "IN" : "MM");
        profilEst(x.Profil, {{0, 0},
                             {float(0.75 * f), 0},
                             {float(0.75 * f), float(2 * f)},
                             {0, float(2 * f)},
                             {float(1.25 * f), float(2 * f)},
                             {float(1.25 * f), float(3 * f)},
                             {0, float(3 * f)}});
        EXPECT_NEAR(x.Length, 3 * f, 1e-4);
        EXPECT_NEAR(x.CpDn.MinDiam, 0.25 * f, 1e-5);
        EXPECT_NEAR(x.CpDn.MaxDiam, 0.5 * f, 1e-5);
        EXPECT_NEAR(x.CpDn.Diam, 1.5 * f, 1e-5);
        EXPECT_EQ(x.CpDn.Name, f != 1 ? "D6.35-12.7" : "D0.25-0.5");
        EXPECT_NEAR(x.CpUp.Diam, 2.5 * f, 1e-5);
        // The tool read with it stands on the holder in its unit.
        if (const int e = cutter("E1"); e > 0 && c.outils.contains("E1")) {
            ASSERT_EQ(lib().NB_Assm, 1);
            EXPECT_NEAR(lib().Tools[1].Length, 5 * f, 1e-4);
        }
    }
}

// NX's stock inch databases, renamed and moved as a user copies them (the
// holder database as NX names it, the tool database beside it under another
// name, or read from elsewhere after it): the same library as read in
// place, whole or cut in the middle of its sections.
TEST_F(Nx, TheStockInchHoldersRenamedAndMovedStayInInches)
{
    const QString holders = testenv::sourcePath("../shared/corpus/nx/english_holder_database.dat");
    const QString outils = testenv::sourcePath("../shared/corpus/nx/english_tool_database.dat");
    if (!QFileInfo::exists(holders) || !QFileInfo::exists(outils))
        GTEST_SKIP() << "the corpus of real files is not beside this checkout";
    ScriptedUi boites;
    ASSERT_EQ(Lecture_NX_DAT(holders, false), 0);
    ASSERT_EQ(Lecture_NX_DAT(outils, false), 0);
    const ToolListe enPlace = lib();
    ASSERT_EQ(enPlace.NB_Assm, 1079);

    QDir().mkpath(dir + "/copie");
    QDir().mkpath(dir + "/seul");
    ASSERT_TRUE(QFile::copy(holders, dir + "/copie/holder_database.dat"));
    ASSERT_TRUE(QFile::copy(outils, dir + "/copie/tools_shop.dat"));
    ASSERT_TRUE(QFile::copy(holders, dir + "/seul/holder_database.dat"));
    // Lengths as read in place: to a thousandth of a millimetre (a holder
    // read in millimetres, then converted, may differ in its last digit).
    const auto commeEnPlace = [&enPlace] {
        ASSERT_EQ(lib().NB_Comp, enPlace.NB_Comp);
        for (int i = 1; i <= enPlace.NB_Comp; ++i) {
            SCOPED_TRACE(enPlace.Holders[i].Ident.toStdString());
            EXPECT_EQ(lib().Holders[i].Ident, enPlace.Holders[i].Ident);
            EXPECT_EQ(lib().Holders[i].Unit, enPlace.Holders[i].Unit);
            EXPECT_NEAR(lib().Holders[i].Length, enPlace.Holders[i].Length, 1e-3);
            EXPECT_EQ(lib().Holders[i].CpDn.Name, enPlace.Holders[i].CpDn.Name);
        }
        ASSERT_EQ(lib().NB_Assm, enPlace.NB_Assm);
        for (int i = 1; i <= enPlace.NB_Assm; ++i)
            EXPECT_NEAR(lib().Tools[i].Length, enPlace.Tools[i].Length, 1e-3) << enPlace.Tools[i].Ident.toStdString();
    };
    {
        SCOPED_TRACE("beside its tool database");
        model::reset();
        ASSERT_EQ(Lecture_NX_DAT(dir + "/copie/holder_database.dat", false), 0);
        ASSERT_EQ(Lecture_NX_DAT(dir + "/copie/tools_shop.dat", false), 0);
        EXPECT_EQ(model::dumpLibrary(lib()), model::dumpLibrary(enPlace));
    }
    {
        SCOPED_TRACE("alone, then its tool database");
        model::reset();
        ASSERT_EQ(Lecture_NX_DAT(dir + "/seul/holder_database.dat", false), 0);
        ASSERT_EQ(Lecture_NX_DAT(dir + "/copie/tools_shop.dat", false), 0);
        commeEnPlace();
    }
    // Cut in the middle of its sections: told cut, the holders it keeps in
    // inches all the same.
    const QByteArray tout = testenv::readAll(holders);
    const qsizetype coupe = tout.indexOf("DATA | HLDI001_00020", tout.indexOf("CLASS MILLING_DRILLING"));
    ASSERT_GT(coupe, 0);
    for (const QString& d : {QStringLiteral("copie"), QStringLiteral("seul")}) {
        SCOPED_TRACE(d.toStdString());
        model::reset();
        CompteRendu::Effacer();
        const QString p = dir + "/" + d + "/holders_cut.dat";
        ASSERT_TRUE(testenv::writeAll(p, tout.left(coupe + 30)));
        ASSERT_EQ(Lecture_NX_DAT(p, false), 0);
        EXPECT_TRUE(CompteRendu::Coupe());
        EXPECT_EQ(holder("HLDI001_00020"), 0);
        if (d == QLatin1String("seul")) {
            ASSERT_EQ(Lecture_NX_DAT(dir + "/copie/tools_shop.dat", false), 0);
        }
        ASSERT_GT(holder("HLDI001_00001"), 0);
        const Holder& h = lib().Holders[holder("HLDI001_00001")];
        EXPECT_EQ(h.Unit, "IN");
        EXPECT_NEAR(h.Length, (0.323 + 0.89 + 0.747) * 25.4, 1e-3);
    }
}

// --- Holder offset ------------------------------------------------------------

// NX's holder offset (HOFF) is the distance from the tool's tip to the
// holder's foot: a HOFF that is not 0 is the length the tool stands out of
// its holder, and the gauge is that length on the holder's, whatever the
// tool's Z offset. 0 or none leaves the tool standing out by its whole
// length.
TEST_F(Nx, TheHolderOffsetIsTheLengthOutOfTheHolder)
{
    const QString h = fichier("# HOLDER_ASCII.DAT\n"
                              "# Unit : Metric\n"
                              "FORMAT LIBRF HTYPE\n"
                              "DATA | H95 | 1\n"
                              "#END_DATA\n"
                              "#CLASS MILLING_DRILLING\n"
                              "FORMAT LIBRF RTYPE SEQ DIAM LENGTH TAPER CRAD\n"
                              "DATA | H95 | 2 | 1 | 40 | 95 | 0 | 0\n"
                              "#END_DATA\n",
                              "h95.dat");
    const QString t = fichier("# TOOL_ASCII.DAT\n"
                              "# Unit : Metric\n"
                              "#CLASS END_MILL_NON_INDEXABLE\n"
                              "FORMAT LIBRF DIA HEI ZOFF HOFF TSDIA TSLEN HLDREF\n"
                              "DATA | G202160 | 4.5 | 15 | 0 | 37 | 6 | 39 | H95\n"
                              "DATA | G202551 | 12 | 30 | 0 | 45.000 | 12 | 70 | H95\n"
                              "DATA | HOFF0 | 12 | 30 | 0 | 0 | 12 | 70 | H95\n"
                              "DATA | SANS | 12 | 30 | 0 |  | 12 | 70 | H95\n"
                              "DATA | AVEC_ZOFF | 4.5 | 15 | 140 | 37 | 6 | 39 | H95\n"
                              "DATA | INCONNU | 4.5 | 15 | 0 | 37 | 6 | 39 | H_ABSENT\n"
                              "DATA | TROP_LONG | 4.5 | 15 | 0 | 37 | 6 | 139 | H95\n"
                              "#END_DATA\n"
                              "#CLASS BALL_MILL_NON_INDEXABLE\n"
                              "FORMAT LIBRF HLDREF HOFF DIA HEI\n"
                              "DATA | AVANT | H95 | 25 | 6 | 40\n"
                              "#END_DATA\n",
                              "hoff.dat");
    ASSERT_EQ(Lecture_NX_DAT(h, false), 0);
    ScriptedUi boites;
    ASSERT_EQ(Lecture_NX_DAT(t, false), 0);
    // A tool longer than its offset and its holder (TROP_LONG, 154 for 37 +
    // 95) reaches up through the holder, as NX draws it: the offset holds
    // and nothing is said of it.
    EXPECT_TRUE(boites.boxes.isEmpty());
    struct Cas {
        const char* nom;
        float jauge, sortie, porte, totale;
    };
    const Cas cas[] = {
        {"G202160", 132, 37, 95, 54}, {"G202551", 140, 45, 95, 100}, {"HOFF0", 195, 100, 95, 100},
        {"SANS", 195, 100, 95, 100},  {"AVEC_ZOFF", 132, 37, 95, 54}, {"INCONNU", 37, 37, 0, 54},
        {"AVANT", 120, 25, 95, 40},   {"TROP_LONG", 132, 37, 95, 154},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const int ia = testenv::assemblyNamed(QLatin1String(k.nom));
        ASSERT_GT(ia, 0);
        const Tool& a = lib().Tools[ia];
        const Cutter& c = lib().Cutters[a.CutterIndex];
        EXPECT_FLOAT_EQ(a.Length, k.jauge);
        EXPECT_FLOAT_EQ(a.LengthOutPut, k.sortie);
        EXPECT_FLOAT_EQ(a.LengthToolHolder, k.porte);
        EXPECT_FLOAT_EQ(c.Length, k.sortie);
        EXPECT_FLOAT_EQ(c.TotalLen, k.totale);
    }
    // In an inch database the offset is inches, as every length.
    model::reset();
    const QString p = fichier("# TOOL_ASCII.DAT\n"
                              "# Unit : English\n"
                              "#CLASS THREAD_MILL\n"
                              "FORMAT LIBRF DIA HEI HOFF TSLEN HLDREF\n"
                              "DATA | TM | 0.5 | 0.875 | 1.00000 | 3.265 | H\n"
                              "#END_DATA\n",
                              "pouces.dat");
    ASSERT_EQ(Lecture_NX_DAT(p, false), 0);
    ASSERT_EQ(lib().NB_Assm, 1);
    EXPECT_FLOAT_EQ(lib().Tools[1].LengthOutPut, 25.4f);
    EXPECT_NEAR(lib().Cutters[lib().Tools[1].CutterIndex].TotalLen, (0.875 + 3.265) * 25.4, 1e-4);
}

// --- Classes without their FORMAT line ------------------------------------------

// A class whose FORMAT line was lost (a file rewritten by another editor):
// its rows are read by the columns NX writes for that class when they have
// as many values, and the box says so; otherwise they are left out, named by
// class with their count, never dropped with a bare "read". The classes
// after it keep their own names and columns.
TEST_F(Nx, AClassWithoutItsFormatLineIsReadByNxColumnsOrNamed)
{
    // A twist drill as NX writes it: its 31 columns.
    const QByteArray foret = "DATA | DR8 | 3 | 1 | 3 | 1 | Drill 8 | NONE | HSS | 0 | 0 | 0 | 0 |  | "
                             "8.000 | 2 | 80.000 | 0.0 | 3 | 40.000 | 118.000 | 2.4 | 0.0 | 0 | 0.0 | 0.0 | 0 | "
                             "0.0 | 0.0 | 0.0 | HLD_W12 | \n";
    QByteArray foret2 = foret;
    foret2.replace("DR8", "DR8B").replace("8.000 | 2 | 80.000", "8.500 | 2 | 75.000");
    const QString p = fichier("# TOOL_ASCII.DAT\n"
                              "# Unit : Metric\n"
                              "#CLASS TWIST_DRILL\n" + foret + foret2 +
                              "#END_DATA\n"
                              "#CLASS SPIRAL_DRILL\n"
                              "DATA | SP1 | 3 | 1 | 6 | 60\n"
                              "DATA | SP2 | 3 | 1 | 7 | 60\n"
                              "DATA | SP3 | 3 | 1 | 8 | 60\n"
                              "#END_DATA\n"
                              "#CLASS END_MILL_NON_INDEXABLE\n"
                              "DATA | EMX | 2 | 1 | 10 | 75\n"
                              "#END_DATA\n"
                              "#CLASS BALL_MILL_NON_INDEXABLE\n"
                              "FORMAT LIBRF DIA HEI\n"
                              "DATA | BM5 | 5 | 50\n"
                              "#END_DATA\n",
                              "sans_format.dat");
    ASSERT_EQ(Lecture_NX_DAT(nx("holders.dat"), false), 0);
    CompteRendu::Effacer();
    ScriptedUi boites;
    ASSERT_EQ(Lecture_NX_DAT(p, false), 0);
    // Read by the twist drill's columns: diameter, height, point angle,
    // holder, folder.
    ASSERT_GT(cutter("DR8"), 0);
    const Cutter& d = lib().Cutters[cutter("DR8")];
    EXPECT_EQ(d.Diameter, 8.0f);
    EXPECT_EQ(d.TotalLen, 80.0f);
    EXPECT_EQ(d.CutEdgeLen, 40.0f);
    EXPECT_EQ(d.PointAng, 118.0f);
    EXPECT_EQ(d.Remark, "Drill 8");
    EXPECT_EQ(d.OrigineFolder, "TWIST_DRILL");
    EXPECT_EQ(d.AssemblyOnly, 1);
    EXPECT_EQ(lib().Cutters[cutter("DR8B")].Diameter, 8.5f);
    // Of no known class, or of values NX's columns of the class do not fit:
    // left out, named by class with the count.
    EXPECT_EQ(cutter("SP1"), 0);
    EXPECT_EQ(cutter("EMX"), 0);
    EXPECT_EQ(CompteRendu::Laisses(),
              (QStringList{Ressource::MyLoadResString(22976).arg("SPIRAL_DRILL") + " (3)",
                           Ressource::MyLoadResString(22976).arg("END_MILL_NON_INDEXABLE") + " (1)"}));
    // The class after them is its own.
    ASSERT_GT(cutter("BM5"), 0);
    EXPECT_EQ(lib().Cutters[cutter("BM5")].OrigineFolder, "BALL_MILL_NON_INDEXABLE");
    EXPECT_EQ(lib().Cutters[cutter("BM5")].Diameter, 5.0f);
    ASSERT_EQ(boites.boxes.size(), 1);
    EXPECT_EQ(boites.boxes[0].text, Ressource::MyLoadResString(22975).arg("TWIST_DRILL").arg(2));

    // A holder database without any FORMAT line reads as with them.
    model::reset();
    CompteRendu::Effacer();
    const QString h = fichier("# HOLDER_ASCII.DAT\n"
                              "# Unit : Metric\n"
                              "DATA | HW | 1 | 1 | 0 | 1 | 0 | 6 | 12.5 | Weldon\n"
                              "#END_DATA\n"
                              "#CLASS MILLING_DRILLING\n"
                              "DATA | HW | 2 | 1 | 40 | 60 | 0 | 0\n"
                              "#END_DATA\n",
                              "holders_sans_format.dat");
    ScriptedUi autre;
    ASSERT_EQ(Lecture_NX_DAT(h, false), 0);
    ASSERT_GT(holder("HW"), 0);
    const Holder& w = lib().Holders[holder("HW")];
    EXPECT_EQ(w.Remark, "Weldon");
    EXPECT_EQ(w.CpDn.Name, "D6-12.5");
    profilEst(w.Profil, {{0, 0}, {20, 0}, {20, 60}, {0, 60}});
    ASSERT_EQ(autre.boxes.size(), 1);
    EXPECT_EQ(autre.boxes[0].text, Ressource::MyLoadResString(22975).arg(Ressource::MyLoadResString(22977)).arg(1) +
                                       "\r\n\r\n" + Ressource::MyLoadResString(22975).arg("MILLING_DRILLING").arg(1));
}

// NX's stock metric tool database with the FORMAT lines of some classes
// removed reads as the whole file does.
TEST_F(Nx, TheStockDatabaseWithoutSomeFormatLinesReadsTheSame)
{
    const QString outils = testenv::sourcePath("../shared/corpus/nx/metric_tool_database.dat");
    if (!QFileInfo::exists(outils))
        GTEST_SKIP() << "the corpus of real files is not beside this checkout";
    ASSERT_EQ(Lecture_NX_DAT(outils, false), 0);
    const QString entier = model::dumpLibrary();
    QByteArray texte = testenv::readAll(outils);
    int retirees = 0;
    for (const char* classe : {"TWIST_DRILL", "END_MILL_NON_INDEXABLE", "TAP", "BALL_MILL_NON_INDEXABLE", "STEP_DRILL"}) {
        const QByteArray debut = QByteArray("#CLASS ") + classe;
        const qsizetype i = texte.indexOf(debut + "\r\n") >= 0 ? texte.indexOf(debut + "\r\n") : texte.indexOf(debut + "\n");
        ASSERT_GE(i, 0) << classe;
        const qsizetype f = texte.indexOf("FORMAT", i);
        const qsizetype fin = texte.indexOf('\n', f);
        texte.remove(f, fin + 1 - f);
        ++retirees;
    }
    model::reset();
    const QString p = dir + "/tool_database.dat";
    ASSERT_TRUE(testenv::writeAll(p, texte));
    ScriptedUi boites;
    ASSERT_EQ(Lecture_NX_DAT(p, false), 0);
    EXPECT_EQ(model::dumpLibrary(), entier);
    ASSERT_EQ(boites.boxes.size(), 1);
    const QString note = Ressource::MyLoadResString(22975);
    const QString milieu = note.mid(note.indexOf("%1") + 2, note.indexOf("%2") - note.indexOf("%1") - 2);
    EXPECT_EQ(boites.boxes[0].text.count(milieu), retirees) << boites.boxes[0].text.toStdString();
}

// --- Holder sections with a taper --------------------------------------------------

// A section's taper narrows it (negative) or widens it (positive) over its
// length: an HSK-A63 shrink chuck's flange narrows at -60° from Ø63 before its
// groove, and the next section widens back at +60°; a section narrows at most
// to its axis.
TEST_F(Nx, ASectionNarrowsOrWidensAsItsTaperSays)
{
    const QString p = fichier("# HOLDER_ASCII.DAT\n"
                              "# Unit : Metric\n"
                              "FORMAT LIBRF HTYPE\n"
                              "DATA | HSK | 1\n"
                              "DATA | POINTE | 1\n"
                              "#END_DATA\n"
                              "#CLASS MILLING_DRILLING\n"
                              "FORMAT LIBRF RTYPE SEQ DIAM LENGTH TAPER CRAD\n"
                              "DATA | HSK | 2 | 1 | 27 | 60 | 4.5 | 0\n"
                              "DATA | HSK | 2 | 2 | 63 | 1.5 | -60 | 0\n"
                              "DATA | HSK | 2 | 3 | 57.80385 | 1.5 | 60 | 0\n"
                              "DATA | POINTE | 2 | 1 | 10 | 10 | -80 | 0\n"
                              "#END_DATA\n",
                              "hsk.dat");
    ASSERT_EQ(Lecture_NX_DAT(p, false), 0);
    const Holder& h = lib().Holders[holder("HSK")];
    const float nez = 13.5f + 60 * std::tan(4.5f * std::numbers::pi_v<float> / 180);
    const float gorge = 31.5f - 1.5f * std::sqrt(3.0f);
    profilEst(h.Profil, {{0, 0}, {13.5f, 0}, {nez, 60}, {0, 60}, {31.5f, 60}, {gorge, 61.5f}, {0, 61.5f},
                         {gorge, 61.5f}, {31.5f, 63}, {0, 63}});
    EXPECT_FLOAT_EQ(h.Length, 63);
    EXPECT_NEAR(h.CpUp.Diam, 63, 1e-4);
    const Holder& pointe = lib().Holders[holder("POINTE")];
    profilEst(pointe.Profil, {{0, 0}, {5, 0}, {0, 10}, {0, 10}});
}

} // namespace
