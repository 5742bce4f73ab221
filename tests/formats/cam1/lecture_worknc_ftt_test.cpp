// WorkNC cutter lists (.ftt): the cutter lines, their names, the type
// numbers, the options and the completion by type, the holders that -hld
// names, and the failures.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cmath>

#include "core/fonction_geometrie.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "formats/cam1/lecture_worknc.h"
#include "formats/cam1/lecture_worknc_ftt.h"
#include "formats/cam1/lecture_worknc_import.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

using namespace LECTURE_WORKNC_FTT;

namespace {

class Ftt : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        textesAvant = Ressource::TableTextes();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        model::reset();
        LECTURE_WORKNC::reset();
        LECTURE_WORKNC::lecteursParDefaut();
        dir = testenv::freshDir("ftt");
        settings().Chemin_HolderWnc = dir + "/holders";
        QDir().mkpath(settings().Chemin_HolderWnc);
    }
    void TearDown() override
    {
        // The French texts would otherwise serve the tests that follow in this program.
        Ressource::TableTextes() = textesAvant;
        resetSettings();
        model::reset();
        LECTURE_WORKNC::reset();
    }
    std::vector<Ressource::TexteId> textesAvant;
    // A list of these lines (CR LF) in the test's folder.
    QString liste(const QByteArray& lignes, const QString& nom = "liste.ftt")
    {
        const QString c = dir + "/" + nom;
        EXPECT_TRUE(testenv::writeAll(c, lignes));
        return c;
    }
    // The one line read alone into a cutter.
    static Cutter ligne(const QString& texte)
    {
        Cutter c;
        Lire_Ligne_FTT(c, texte);
        return c;
    }
    static const Cutter& listee(int n) { return Librairie().Cutters[Librairie().Tool_Ind[n]]; }
    QString dir;
    ScriptedUi ui;
};

TEST_F(Ftt, TwistDrillLineGivesAListedCutterWithDefaultMaterialsOnly)
{
    const QByteArray contenu = "<C> 20 -d 10 -l 80 -mp 40 -to 5\r\n";
    const QString f = liste(contenu);
    ASSERT_EQ(Lecture_FTT(f), 0);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Tool_Ind, 1);
    EXPECT_EQ(lib.NB_Assm, 0);
    const Cutter& c = listee(1);
    EXPECT_EQ(c.Type, "TWISTCUTTER");
    EXPECT_EQ(c.NumType, 7);
    EXPECT_FLOAT_EQ(c.Diameter, 10);
    EXPECT_FLOAT_EQ(c.ShankDiam, 10);
    EXPECT_FLOAT_EQ(c.Length, 80);
    EXPECT_FLOAT_EQ(c.TotalLen, 80);
    EXPECT_FLOAT_EQ(c.CutEdgeLen, 40);
    EXPECT_FLOAT_EQ(c.UseableLen, 40);
    EXPECT_FLOAT_EQ(c.PointAng, 120);
    EXPECT_EQ(c.EdgeNr, 2);
    EXPECT_EQ(c.Number, 5);
    EXPECT_EQ(c.Unit, "MM");
    EXPECT_EQ(c.AssemblyOnly, 0);
    // Named before the point angle gets its default.
    EXPECT_EQ(c.Ident, "T05  FH10A0");
    ASSERT_EQ(c.NbCutPara, 1);
    ASSERT_EQ(c.Param.count(), 1);
    const CutParam& p = c.Param[1];
    EXPECT_EQ(p.WorkMat, "GENERAL");
    EXPECT_EQ(p.ToolMat, "HSS");
    EXPECT_EQ(p.Vc, 0);
    EXPECT_EQ(p.S, 0);
    EXPECT_EQ(p.F1, 0);
    EXPECT_EQ(p.Fz, 0);
    EXPECT_EQ(p.F2, 0);
    EXPECT_TRUE(ui.status2.isEmpty());
    // Reading never touches the file.
    EXPECT_EQ(testenv::readAll(f), contenu);
}

TEST_F(Ftt, NamesAfterTheDoubleSlash)
{
    struct Cas {
        const char* fin;
        const char* nom;
    };
    const QString debut = "<C> 20 -d 10 -l 80 -mp 40 -to 5";
    for (const Cas& k : {Cas{"", "T05  FH10A0"},
                         Cas{" // drill", "T05  FH10A0"},
                         Cas{" //drill", "T05  FH10A0"},
                         Cas{" // center drill", "T05  FH10A0"},
                         Cas{" // chamfering", "T05  FH10A0"},
                         Cas{" //Pilot 10", "T5_Pilot 10"},
                         Cas{" //   Pilot    10  ", "T5_Pilot 10"},
                         Cas{" // Drill", "T5_Drill"},
                         // The rest of the line is the name: no option is read after it.
                         Cas{" // Foret -d 20", "T5_Foret -d 20"}}) {
        SCOPED_TRACE(k.fin);
        const Cutter c = ligne(debut + k.fin);
        EXPECT_EQ(c.Ident, k.nom);
        EXPECT_FLOAT_EQ(c.Diameter, 10);
    }
    // The name of a commented cutter comes after its second "//".
    EXPECT_EQ(ligne("//<C> 40 -d 6 -to 3 //Finisher").Ident, "T3_Finisher");
    EXPECT_EQ(ligne("//<C> 40 -d 6 -to 3").Ident, "T03  FP06");
}

TEST_F(Ftt, CommentedCuttersReadOnlyWithTheSetting)
{
    const QString f = liste("//<C> 40 -d 6 -l 50 -to 1\r\n"
                            "<C> 40 -d 8 -l 60 -to 2\r\n"
                            "// <C> 40 -d 4 -l 40 -to 3\r\n"
                            "   \r\n"
                            "C 40 -d 4\r\n");
    for (bool commentees : {false, true}) {
        SCOPED_TRACE(commentees);
        model::reset();
        settings().ImportOutilComment = commentees;
        ASSERT_EQ(Lecture_FTT(f), 0);
        QStringList noms;
        for (int i = 1; i <= Librairie().NB_Tool_Ind; ++i)
            noms << listee(i).Ident;
        EXPECT_EQ(noms, commentees ? QStringList({"T01  FP06", "T02  FP08"}) : QStringList{"T02  FP08"});
    }
}

TEST_F(Ftt, TypeNumbers)
{
    struct Cas {
        int numero;
        const char* type;
        int numType;
    };
    for (const Cas& k : {Cas{10, "SPOTCUTTER", 6}, Cas{20, "TWISTCUTTER", 7}, Cas{40, "ENDCUTTER", 2},
                         Cas{60, "BURRCUTTER", 8}, Cas{61, "BURRCUTTER", 8}, Cas{70, "REAMERCUTTER", 10},
                         Cas{71, "BORINGCUTTER", 11}, Cas{80, "TAPCUTTER", 9}, Cas{90, "CONECUTTER", 3}}) {
        SCOPED_TRACE(k.numero);
        const Cutter c = ligne(QStringLiteral("<C> %1 -d 10 -l 50 -a 45").arg(k.numero));
        EXPECT_EQ(c.Type, k.type);
        EXPECT_EQ(c.NumType, k.numType);
    }
    EXPECT_TRUE(ui.status2.isEmpty());
    // An unknown number is logged and the cutter keeps no type.
    for (const char* numero : {"30", "20.5"}) {
        ui.status2.clear();
        const Cutter c = ligne(QStringLiteral("<C> %1 -d 10 -l 50 -to 4").arg(numero));
        EXPECT_EQ(c.NumType, 0);
        EXPECT_TRUE(c.Type.isEmpty());
        EXPECT_EQ(c.Ident, "T04  Emplacement Vide");
        EXPECT_FLOAT_EQ(c.UseableLen, 0);
        EXPECT_EQ(ui.status2, QStringList{QStringLiteral("Type outil inconnu Lecture fichier FTT :") + numero});
    }
}

// A cutter of an unknown type number stays in the library without a type,
// and the read says so beside the unknown number.
TEST_F(Ftt, ACutterOfAnUnknownTypeIsToldAsKeptWithoutType)
{
    ASSERT_EQ(Lecture_FTT(liste("<C> 30 -d 10 -l 50 -to 4\r\n<C> 40 -d 8 -l 50\r\n")), 0);
    ASSERT_EQ(Librairie().NB_Tool_Ind, 2);
    EXPECT_EQ(listee(1).NumType, 0);
    EXPECT_EQ(listee(2).NumType, 2);
    EXPECT_EQ(ui.status2, (QStringList{QStringLiteral("Type outil inconnu Lecture fichier FTT :30"),
                                       Ressource::MyLoadResString(21000).arg(listee(1).Ident)}));
}

TEST_F(Ftt, OptionsFillTheCutterAndItsSet)
{
    const Cutter c = ligne("<C> 20 -d 8.5 -l 90 -mp 30 -ch 0.5 -rc 0.2 -a 59 -dnc 3 -p 1.25 -to 6 "
                           "-fc 80 -s 3000 -fa 150 -g 2 -cool 3 -ty 1 -fr 0 -u4 x -zz 9");
    EXPECT_FLOAT_EQ(c.Diameter, 8.5f);
    EXPECT_FLOAT_EQ(c.ChamferLen, 0.5f);
    EXPECT_FLOAT_EQ(c.CornerRad, 0.2f);
    EXPECT_FLOAT_EQ(c.PointAng, 118);
    EXPECT_FLOAT_EQ(c.CoreDiam, 3);
    EXPECT_FLOAT_EQ(c.Pitch, 1.25f);
    EXPECT_EQ(c.Number, 6);
    EXPECT_EQ(c.Ident, "T06  FH09A118");
    const CutParam& p = c.Param[1];
    EXPECT_FLOAT_EQ(p.Vc, 80);
    EXPECT_EQ(p.S, 3000);
    EXPECT_EQ(p.F2, 150);
    EXPECT_FLOAT_EQ(p.AE, 2);
    EXPECT_EQ(p.Lub, 2);
    EXPECT_EQ(p.WorkMat, "GENERAL");
    // Ignored options say nothing; an unknown one is logged and skipped.
    EXPECT_EQ(ui.status2, QStringList{"Mot clé inconnu Lecture fichier FTT :-zz"});

    // Rounded where the field is whole (halves to even); -pas is -g; the
    // calculator gives the cutting speed of the spindle speed.
    const Cutter r = ligne("<C> 40 -d 10 -l 60 -to 4.5 -s 2500.5 -fa 99.5 -pas 3");
    EXPECT_EQ(r.Number, 4);
    EXPECT_EQ(r.Param[1].S, 2500);
    EXPECT_EQ(r.Param[1].F2, 100);
    EXPECT_FLOAT_EQ(r.Param[1].AE, 3);
    EXPECT_NEAR(r.Param[1].Vc, 2500 * 10 * Fonction::Pi / 1000, 1e-3);
    EXPECT_EQ(r.Param[1].ToolMat, "HSS");

    // -dmin then -dmax: the middle of the two.
    const Cutter m = ligne("<C> 70 -dmin 10 -dmax 12 -l 60");
    EXPECT_FLOAT_EQ(m.DiamL, 10);
    EXPECT_FLOAT_EQ(m.DiamH, 12);
    EXPECT_FLOAT_EQ(m.Diameter, 11);
}

TEST_F(Ftt, CompletionByType)
{
    struct Cas {
        const char* ligne;
        float diametre, queue, coupe, utile, pointe;
    };
    const double cone = 2 * std::tan(15 * Fonction::DegToRad) * 20 + 2;
    for (const Cas& k : {
             Cas{"<C> 40 -d 12 -l 75", 12, 12, 75, 78.75f, 0},
             Cas{"<C> 60 -d 6 -l 40 -mp 10", 6, 6, 10, 10, 0},
             Cas{"<C> 90 -d 2 -a 15 -l 20", float(cone), float(cone), 20, 21, 2},
             // The spot drill's cutting length is its point's height.
             Cas{"<C> 10 -d 10 -a 45 -l 60", 10, 10, 5, 5.25f, 0},
             // Without a point angle there is no point: nothing is divided by 0.
             Cas{"<C> 10 -d 10 -l 60", 10, 10, 0, 0, 0},
             Cas{"<C> 80 -d 10 -p 1.5 -l 70", 10, 10, 0, 0, 0},
             Cas{"<C> 20 -d 10 -l 80", 10, 10, 80, 84, 0},
             Cas{"<C> 70 -d 10 -l 90 -pro 2", 10, 10, 32, 33.6f, 0},
             Cas{"<C> 71 -d 20 -l 60 -pp 4", 20, 20, 24, 25.2f, 0},
         }) {
        SCOPED_TRACE(k.ligne);
        const Cutter c = ligne(k.ligne);
        EXPECT_NEAR(c.Diameter, k.diametre, 1e-4);
        EXPECT_NEAR(c.ShankDiam, k.queue, 1e-4);
        EXPECT_NEAR(c.CutEdgeLen, k.coupe, 1e-4);
        EXPECT_NEAR(c.UseableLen, k.utile, 1e-4);
        EXPECT_NEAR(c.PointDiam, k.pointe, 1e-4);
    }
    // A shank given is kept; the cone's diameter is always worked out.
    const Cutter c = ligne("<C> 90 -d 2 -a 15 -l 20 -dnc 1");
    EXPECT_EQ(c.Ident, "T00  FCO02A30");
}

TEST_F(Ftt, HolderNamedButMissingLeavesAnAssemblyWithARemark)
{
    ASSERT_EQ(Lecture_FTT(liste("<C> 20 -d 10 -l 80 -mp 40 -to 5 -fc 90 -hld H1\r\n")), 0);
    const ToolListe& lib = Librairie();
    EXPECT_EQ(lib.NB_Tool_Ind, 0);
    ASSERT_EQ(lib.NB_Tool, 1);
    ASSERT_EQ(lib.NB_Assm, 1);
    EXPECT_EQ(lib.NB_Comp, 0);
    const Cutter& c = lib.Cutters[1];
    EXPECT_EQ(c.AssemblyOnly, 1);
    const Tool& a = lib.Tools[1];
    EXPECT_EQ(a.Ident, "T05  FH10A0");
    EXPECT_EQ(a.CutterIndex, 1);
    EXPECT_EQ(a.NbHolder, 0);
    EXPECT_EQ(a.Remark, "Hld :H1.hld Le fichier n'existe pas.");
    EXPECT_EQ(a.Remark, "Hld :H1.hld " + Ressource::Lire_Texte(1108));
    EXPECT_FLOAT_EQ(a.LengthOutPut, 80);
    EXPECT_FLOAT_EQ(a.Length, 80);
    ASSERT_EQ(a.NbCutPara, 1);
    EXPECT_FLOAT_EQ(a.Param[1].Vc, 90);
    EXPECT_EQ(a.Param[1].WorkMat, c.Param[1].WorkMat);
}

TEST_F(Ftt, HolderOutlineFoundBelowTheHolderFolder)
{
    settings().Chemin_HolderWnc = testenv::fixture("wkz/holders");
    ASSERT_EQ(Lecture_FTT(liste("<C> 40 -d 12 -l 75 -to 7 -hld BT40\\ER32 // Fraise 2T\r\n"
                                "<C> 40 -d 10 -l 70 -to 8 -hld ../ftt/liste\r\n")),
              0);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Assm, 2);
    ASSERT_EQ(lib.NB_Comp, 1);
    EXPECT_EQ(lib.NB_Comp_Ind, 0);
    const Tool& a = lib.Tools[1];
    EXPECT_EQ(a.Ident, "T7_Fraise 2T");
    ASSERT_EQ(a.NbHolder, 1);
    EXPECT_EQ(lib.Holders[a.HolderList[1]].Ident, "BT40 ER32");
    EXPECT_FLOAT_EQ(a.LengthOutPut, 75);
    EXPECT_FLOAT_EQ(a.LengthToolHolder, 50);
    EXPECT_FLOAT_EQ(a.Length, 125);
    EXPECT_TRUE(a.Remark.isEmpty());
    // A name leading out of the holder folder is not looked for.
    EXPECT_EQ(lib.Tools[2].NbHolder, 0);
    EXPECT_TRUE(lib.Tools[2].Remark.startsWith("Hld :../ftt/liste.hld "));
}

TEST_F(Ftt, HolderLibraryBesideTheOutlineIsLogged)
{
    const QString porte = settings().Chemin_HolderWnc;
    ASSERT_TRUE(QFile::copy(testenv::fixture("wkz/holders/BT40/ER32.hld"), porte + "/H2.hld"));
    ASSERT_TRUE(QFile::copy(testenv::fixture("hlx/one_component.hlx"), porte + "/H2.hlx"));
    settings().LectureHLX = true;
    ASSERT_EQ(Lecture_FTT(liste("<C> 40 -d 12 -l 75 -to 7 -hld H2\r\n")), 0);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Assm, 1);
    EXPECT_EQ(lib.Tools[1].Ident, "T07  FP12");
    EXPECT_TRUE(ui.status2.contains("Relecture hlx avec plus de porte-outil impossible (assemblage)"));
    EXPECT_FLOAT_EQ(lib.Tools[1].Length, 75 + lib.Tools[1].LengthToolHolder);
}

TEST_F(Ftt, FailuresKeepTheCuttersBefore)
{
    EXPECT_EQ(Lecture_FTT(""), 1);
    EXPECT_EQ(Lecture_FTT(dir + "/absent.ftt"), 1);
    EXPECT_EQ(Lecture_FTT(dir), 1);
    struct Cas {
        const char* mauvaise;
        const char* cause;
    };
    for (const Cas& k : {Cas{"<C> 40 -d 8 -l", "Subscript out of range"},
                         Cas{"<C>", "Subscript out of range"},
                         Cas{"<C> 40 -d 8 -l 60 -hld", "Subscript out of range"}}) {
        SCOPED_TRACE(k.mauvaise);
        model::reset();
        ui.status2.clear();
        const QString f = liste("<C> 20 -d 10 -l 80 -to 1\r\n<C> 40 -d 6 -l 50 -to 2 -hld H1\r\n" +
                                QByteArray(k.mauvaise) + "\r\n<C> 40 -d 12 -l 75 -to 3\r\n");
        EXPECT_EQ(Lecture_FTT(f), 4);
        const ToolListe& lib = Librairie();
        ASSERT_EQ(lib.NB_Tool, 2);
        EXPECT_EQ(lib.NB_Tool_Ind, 1);
        EXPECT_EQ(lib.NB_Assm, 1);
        EXPECT_EQ(listee(1).Ident, "T01  FH10A0");
        ASSERT_FALSE(ui.status2.isEmpty());
        EXPECT_EQ(ui.status2.last(), "Erreur lecture fichier FTT " + f + " ligne 3 : " + k.cause);
    }
}

// A value its field cannot hold no longer ends the read: the value is left
// out and named with its line, and the lines after it are read.
TEST_F(Ftt, ValuesTooLargeForTheirFieldAreLeftOutAndTheLineRead)
{
    struct Cas {
        const char* ligne;
        const char* refus;
    };
    for (const Cas& k : {Cas{"<C> 40 -d 8 -to 99999 -l 60", "ligne 2 : -to = « 99999 »"},
                         Cas{"<C> 40 -d 1e999 -l 60", "ligne 2 : -d = « 1e999 »"},
                         Cas{"<C> 40 -d 8 -s 1e12", "ligne 2 : -s = « 1e12 »"}}) {
        SCOPED_TRACE(k.ligne);
        model::reset();
        ui.status2.clear();
        ui.boxes.clear();
        const QString f = liste("<C> 20 -d 10 -l 80 -to 1\r\n" + QByteArray(k.ligne) + "\r\n<C> 40 -d 12 -l 75 -to 3\r\n");
        EXPECT_EQ(Lecture_FTT(f), 0);
        EXPECT_EQ(Librairie().NB_Tool_Ind, 3);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_TRUE(ui.boxes[0].text.contains(QString::fromUtf8(k.refus) + " ne tient pas dans son champ"))
            << ui.boxes[0].text.toStdString();
    }
}

TEST_F(Ftt, FixtureThroughTheTestDriver)
{
    // The list as WorkNC writes it: Windows-1252, several blanks, a holder,
    // a commented cutter (not read), ignored options.
    settings().Chemin_HolderWnc = testenv::fixture("wkz/holders");
    ASSERT_EQ(Lecture_FTT(testenv::fixture("ftt/liste.ftt")), 0);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Tool_Ind, 3);
    ASSERT_EQ(lib.NB_Assm, 1);
    EXPECT_EQ(listee(1).Ident, "T05  FH10A0");
    EXPECT_EQ(listee(2).Ident, "T06  FH09A118");
    EXPECT_EQ(listee(3).Ident, "T09  AL10");
    EXPECT_EQ(lib.Tools[1].Ident, QString::fromUtf8("T7_Fraise 2T ébauche"));
    EXPECT_EQ(lib.Tools[1].NbHolder, 1);

    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const auto r = testenv::runTltoolText({"read", "ftt", testenv::fixture("ftt/liste.ftt")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("T05  FH10A0")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QString::fromUtf8("T7_Fraise 2T ébauche"))) << r.out.toStdString();
}

} // namespace
