// Mastercam tool libraries (numbered fields, one record per tool) and
// holder-profile texts.

#include <gtest/gtest.h>

#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "formats/tables/lecture_mastercam.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/library_find.h"
#include "support/library_fixture.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

using namespace LECTURE_Mastercam;

namespace {

class Mastercam : public TestLibrairie {
protected:
    QString fichier(const QByteArray& texte, const QString& nom = QStringLiteral("a.txt"))
    {
        return testenv::writeCrLf(dir, nom, texte);
    }
    static QString fixture(const char* nom) { return testenv::fixture(QStringLiteral("mastercam/") + QLatin1String(nom)); }
    static int cutter(const QString& ident) { return testenv::cutterNamed(ident); }

    ScriptedUi ui;
};

TEST_F(Mastercam, LineSplitAndTypes)
{
    int n = 0;
    EXPECT_EQ(Decoupe_Ligne_Mastercam("7-   15 15 0", n), "15 15 0");
    EXPECT_EQ(n, 7);
    EXPECT_EQ(Decoupe_Ligne_Mastercam("TOOL", n), "TOOL");
    EXPECT_EQ(n, 0);
    EXPECT_EQ(Decoupe_Ligne_Mastercam("9- -1 2", n), "-1 2");
    EXPECT_EQ(Type_Outil_Mastercam(13), "FACEMILL");
    EXPECT_EQ(Type_Outil_Mastercam(5), "TAPCUTTER");
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_EQ(Type_Outil_Mastercam(21), "");
    ASSERT_EQ(ui.boxes.size(), 1);
    // The text of the interface language, and the file being read.
    EXPECT_EQ(ui.boxes[0].text, Ressource::Lire_Texte(21309) + "\r\n" + ModuleGeneral::FichierEnCours());
}

TEST_F(Mastercam, Library)
{
    const QString p = fixture("outils.txt");
    const QByteArray avant = testenv::readAll(p);
    ASSERT_EQ(Lecture_Mastercam(p), 4);
    EXPECT_EQ(testenv::readAll(p), avant);
    EXPECT_TRUE(ui.status2.contains("Erreur indice relecture mastercam : 12"));

    // One name twice: one cutter with two sets, its assembly with the first.
    const Cutter& em = lib().Cutters[cutter("EM10")];
    EXPECT_EQ(em.Type, "ENDCUTTER");
    EXPECT_EQ(em.Number, 15);
    EXPECT_EQ(em.CutMat, Ressource::Lire_Texte(13002));
    EXPECT_EQ(em.CpUp.Name, "HSK63");
    EXPECT_EQ(em.CpUp.Diam, 63.0f);
    EXPECT_EQ(em.EdgeNr, 4);
    ASSERT_EQ(em.NbCutPara, 2);
    EXPECT_EQ(em.Param[1].S, 6000);
    EXPECT_EQ(em.Param[1].F1, 1000);
    EXPECT_EQ(em.Param[1].F2, 500);
    EXPECT_EQ(em.Param[2].S, 8000);
    EXPECT_EQ(em.OrigineFolder, Ressource::Lire_Texte(2005));
    ASSERT_EQ(lib().NB_Assm, 3);
    const Tool& a = lib().Tools[1];
    EXPECT_EQ(a.Ident, "EM10");
    EXPECT_EQ(a.NbCutPara, 1);
    ASSERT_EQ(a.NbHolder, 1);
    // The holder of an 11-word field 9: Ø40 × 60.
    const Holder& h = lib().Holders[a.HolderList[1]];
    EXPECT_EQ(h.Ident, QStringLiteral("H%1").arg(a.HolderList[1]));
    ASSERT_EQ(h.NbProfil, 4);
    EXPECT_EQ(h.Profil[2].X, 20.0f);
    EXPECT_EQ(h.Profil[3].Y, 60.0f);
    EXPECT_EQ(a.Length, 60.0f + lib().Cutters[a.CutterIndex].Length);

    // "Format" keeps the name T<n>; a face mill takes field 8's diameter;
    // the second form of field 7 with coolant 2; no 11-word field 9: no holder.
    const Cutter& f = lib().Cutters[cutter("T2")];
    EXPECT_EQ(f.Type, "FACEMILL");
    EXPECT_EQ(f.Diameter, 63.0f);
    EXPECT_EQ(f.PointDiam, 50.0f);
    EXPECT_EQ(f.PointAng, 90.0f);
    EXPECT_EQ(f.Param[1].Lub, 6);
    const Tool& b = lib().Tools[2];
    EXPECT_EQ(b.NbHolder, 0);
    EXPECT_EQ(b.HolderList.count(), 0);

    // A dovetail cutter: Ø20 and 5 long gives Ø30 at 45°.
    const Cutter& d = lib().Cutters[cutter("DT20")];
    EXPECT_FLOAT_EQ(d.Diameter, 30.0f);
    EXPECT_EQ(d.ChamferAng, 45.0f);
}

// Field 9 is pilot diameter, flute length, overall length, shoulder length,
// arbor diameter, holder diameter, holder length...: the shoulder is the
// reach, the overall length the cutter's whole length and its stick-out; the
// holder stands on it. In both forms of the line.
TEST_F(Mastercam, FieldNineLengths)
{
    struct Cas {
        const char* champ9;
        float tranchant, portee, totale, queue;
    };
    const Cas cas[] = {
        {"0 26 83 38 12 40 60 0 0 0 1", 26, 38, 83, 12},
        {"3 26 83 38 12", 26, 38, 83, 12},
        // No shoulder, one shorter than the flutes or longer than the cutter:
        // the reach stays the overall length.
        {"0 26 83 0 12 40 60 0 0 0 1", 26, 83, 83, 12},
        {"0 26 83 20 12 40 60 0 0 0 1", 26, 83, 83, 12},
        {"0 26 83 90 12 40 60 0 0 0 1", 26, 83, 83, 12},
        // A shoulder as long as the flutes is the reach of a plain cutter.
        {"0 26 83 26 12 40 60 0 0 0 1", 26, 26, 83, 12},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.champ9);
        model::reset();
        const QString p = fichier(QByteArray("1-TOOL\n5- TORE12\n"
                                             "7- 1 15 0 12 0.5 0 0 0 0 1000 500 0 6000 0 3 0 1\n9- ") +
                                  k.champ9 + "\n");
        ASSERT_EQ(Lecture_Mastercam(p), 1);
        const Cutter& c = lib().Cutters[cutter("TORE12")];
        EXPECT_EQ(c.CutEdgeLen, k.tranchant);
        EXPECT_EQ(c.UseableLen, k.portee);
        EXPECT_EQ(c.TotalLen, k.totale);
        EXPECT_EQ(c.ShankDiam, k.queue);
        ASSERT_EQ(lib().NB_Assm, 1);
        const Tool& a = lib().Tools[1];
        EXPECT_EQ(a.LengthOutPut, 83.0f);
        EXPECT_EQ(a.Length, (a.NbHolder == 1 ? 60.0f : 0.0f) + 83.0f);
    }
}

TEST_F(Mastercam, RemarkAsNameAndFaults)
{
    settings().RemarkAsNameMastercam = true;
    const QString p = fichier("1-TOOL\n"
                              "3- fraise 6\n"
                              "5-\n"
                              "7- 15 15 0 6 0 0 0 0 0 1000 0 0 6000 0 2 0 0\n"
                              "9- 0 10 20 0 6\n"
                              "1-TOOL\n"
                              "5- X\n"
                              "7- 1 2 3\n"
                              "9- 0 10 20 0 6\n");
    // The second record's field 7 is too short: the reading stops, the count kept.
    EXPECT_EQ(Lecture_Mastercam(p), 2);
    EXPECT_GT(cutter("fraise 6"), 0);
    EXPECT_EQ(cutter("X"), 0);
    EXPECT_FALSE(ui.status2.filter("8").isEmpty());
    // Comments only: no tool, then read as holder profiles (none).
    model::reset();
    const QString q = fichier("# commentaire\n\n# autre\n", "b.txt");
    EXPECT_EQ(Lecture_Mastercam(q), 0);
    EXPECT_EQ(Lecture_Porte_Outils_Mastercam(q, true, 0), 0);
    EXPECT_EQ(Lecture_Mastercam(dir + "/absent.txt"), 1);
}

TEST_F(Mastercam, HolderProfiles)
{
    ASSERT_EQ(Lecture_Porte_Outils_Mastercam(fixture("porte_outils.txt"), true, 0), 2);
    ASSERT_EQ(lib().NB_Comp_Ind, 2);
    const Holder& a = lib().Holders[1];
    EXPECT_EQ(a.Ident, "PO_40 HSK");
    ASSERT_EQ(a.NbProfil, 6);
    const float attendu[6][2] = {{0, 0}, {10, 0}, {10, 30}, {20, 30}, {20, 80}, {0, 80}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(a.Profil[i + 1].X, attendu[i][0]) << i;
        EXPECT_EQ(a.Profil[i + 1].Y, attendu[i][1]) << i;
    }
    EXPECT_EQ(a.Length, 80.0f);
    EXPECT_EQ(a.CpDn.Type, "CLAMP");
    EXPECT_EQ(a.CpDn.Diam, 20.0f);
    EXPECT_EQ(a.CpUp.Diam, 40.0f);
    EXPECT_EQ(a.CpUp.Name, "SPDL Base");
    // A step that shares its top with the profile above adds one point; the
    // last holder is closed at the end of the file.
    const Holder& b = lib().Holders[2];
    ASSERT_EQ(b.NbProfil, 5);
    EXPECT_EQ(b.Profil[3].Y, 10.0f);
    EXPECT_EQ(b.Profil[4].X, 15.0f);
    EXPECT_EQ(b.Profil[4].Y, 50.0f);
    EXPECT_EQ(b.Length, 50.0f);

}

// A step line that is not three numbers, or a name where the empty line
// before it was forgotten: every holder is read whole or left out and named
// with the line, and every later holder is read.
TEST_F(Mastercam, AStepThatIsNotThreeNumbersLeavesItsHolderOutAndTheRestIsRead)
{
    // Each holder as read alone from a file of its own, to compare with.
    const auto seul = [&](const QByteArray& texte) {
        model::reset();
        EXPECT_EQ(Lecture_Porte_Outils_Mastercam(fichier(texte, "seul.txt"), true, 0), 1);
        return lib().NB_Comp == 1 ? lib().Holders[1] : Holder();
    };
    const QByteArray p1 = "P1\n40 40 50\n20 20 30\n", p2 = "P2\n30 30 20\n16 16 40\n";
    const Holder h1 = seul(p1), h2 = seul(p2);
    ASSERT_EQ(h1.NbProfil, 6);
    const struct {
        const char* quoi;
        QByteArray texte;
        QStringList lus;     // the holders read, in order
        int ligne;           // the line named, 0 none
        const char* laisse;  // the holder left out
        const char* vu;      // the line's text as named
    } cas[] = {
        {"two numbers", "P0\n40 40 50\n30 30\n20 20 10\n\n" + p1 + "\n" + p2, {"P1", "P2"}, 3, "P0", "30 30"},
        {"four numbers", "P0\n40 40 50 10\n20 20 10\n\n" + p1 + "\n" + p2, {"P1", "P2"}, 2, "P0", "40 40 50 10"},
        {"a word not a number", "P0\n40 40 5O\n\n" + p1 + "\n" + p2, {"P1", "P2"}, 2, "P0", "40 40 5O"},
        {"the empty line before a name forgotten", p1 + p2, {"P1", "P2"}, 0, "", ""},
        {"blanks and tabs between the numbers", "P1\n40  40\t 50\n 20 20 30 \n\n" + p2, {"P1", "P2"}, 0, "", ""},
        {"a title before the first name", "Holders of machine 3\n" + p1 + "\n" + p2, {"P1", "P2"}, 0, "", ""},
        {"a holder left out, then the empty line forgotten", "P0\n40 40\n20 20 10\n" + p1 + "\n" + p2,
         {"P1", "P2"}, 2, "P0", "40 40"},
        {"the last holder left out", p1 + "\n" + p2 + "\nP0\n40 40 50\n1 2\n", {"P1", "P2"}, 11, "P0", "1 2"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        model::reset();
        ui.boxes.clear();
        EXPECT_EQ(Lecture_Porte_Outils_Mastercam(fichier(c.texte), true, 0), c.lus.size());
        QStringList lus;
        for (int i = 1; i <= lib().NB_Comp; ++i)
            lus << lib().Holders[i].Ident;
        EXPECT_EQ(lus, c.lus);
        EXPECT_EQ(lib().NB_Comp_Ind, c.lus.size());
        // Each read as it reads alone.
        for (int i = 1; i <= lib().NB_Comp; ++i) {
            const Holder& attendu = lib().Holders[i].Ident == QLatin1String("P1") ? h1 : h2;
            const Holder& h = lib().Holders[i];
            ASSERT_EQ(h.NbProfil, attendu.NbProfil) << i;
            for (int k = 1; k <= h.NbProfil; ++k) {
                EXPECT_EQ(h.Profil[k].X, attendu.Profil[k].X) << i << " " << k;
                EXPECT_EQ(h.Profil[k].Y, attendu.Profil[k].Y) << i << " " << k;
            }
            EXPECT_EQ(h.Length, attendu.Length);
            EXPECT_EQ(h.CpDn.Diam, attendu.CpDn.Diam);
        }
        if (c.ligne == 0) {
            EXPECT_TRUE(ui.boxes.isEmpty());
            continue;
        }
        // The box names the line, its text and the holder left out.
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_TRUE(ui.boxes[0].text.contains(
            Ressource::MyLoadResString(22930).arg(c.ligne).arg(QLatin1String(c.vu), QLatin1String(c.laisse))))
            << ui.boxes[0].text.toStdString();
    }
    // Not listed: the holders left out take nothing with them either.
    model::reset();
    EXPECT_EQ(Lecture_Porte_Outils_Mastercam(fichier("P1\n40 40 20\n30 30\n\n" + p2), false, 0), 1);
    ASSERT_EQ(lib().NB_Comp, 1);
    EXPECT_EQ(lib().Holders[1].Ident, "P2");
    EXPECT_EQ(lib().Holders[1].AssemblyOnly, 1);
    EXPECT_EQ(lib().NB_Comp_Ind, 0);
}

TEST_F(Mastercam, TltoolReadsLikeTheMenu)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    testenv::TltoolTextRun r = testenv::runTltoolText({"read", "mastercam", fixture("outils.txt")});
    EXPECT_TRUE(r.out.contains("result 4")) << r.out.toStdString();
    // No tool in a holder-profile file: read as holders.
    r = testenv::runTltoolText({"read", "mastercam", fixture("porte_outils.txt")});
    EXPECT_TRUE(r.out.contains("result 0")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("PO_40 HSK"));
    r = testenv::runTltoolText({"read", "mastercam-holders", fixture("porte_outils.txt")});
    EXPECT_TRUE(r.out.contains("result 2")) << r.out.toStdString();
}

} // namespace
