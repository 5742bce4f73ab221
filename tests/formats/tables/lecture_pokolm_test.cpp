// Pokolm catalogue exports: the line helpers, couplings, types and coolants,
// a hand-written catalogue (two combinations in one export object, a tool in
// inches) and the faults the reading survives.

#include <gtest/gtest.h>

#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "formats/tables/lecture_pokolm.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "support/scripted_ui.h"
#include "support/library_find.h"
#include "support/library_fixture.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

using namespace LECTURE_Pokolm;

namespace {

class Pokolm : public TestLibrairie {
protected:

    QString fichier(const QByteArray& texte) { return testenv::writeCrLf(dir, QStringLiteral("export.txt"), texte); }
    static int cutter(const QString& ident) { return testenv::cutterNamed(ident); }
    bool logue(const QString& debut) const
    {
        for (const QString& m : ui.status2)
            if (m.startsWith(debut))
                return true;
        return false;
    }

    ScriptedUi ui;
};

TEST_F(Pokolm, LineHelpers)
{
    EXPECT_EQ(Nom_Objet("object ToolCombi1"), "ToolCombi1");
    EXPECT_EQ(Nom_Objet("entry object = x"), "");
    EXPECT_EQ(Nom_Objet("exit"), "");

    struct Cas {
        const char* ligne;
        const char* cle;
        QString valeur;
    };
    const Cas cas[] = {
        {"entry Vc = 200", "Vc", "200"},
        {"entry Tooltype = Kugelfr&#xE4;ser", "Tooltype", QStringLiteral("Kugelfräser")},
        {"entry Remark = a&#x80;b&#x20AC;c", "Remark", QStringLiteral("a€b€c")},
        {"entry Remark = 50 &#xE4 offen", "Remark", "50 &#xE4 offen"}, // no ";": kept as it is
        {"entry Remark = &#xZZ;", "Remark", "&#xZZ;"},
        {"entry Remark = a = b", "Remark", "a = b"},
        {"Unit = IN", "", ""},
    };
    for (const Cas& c : cas) {
        QString v;
        EXPECT_EQ(Lire_Entree(c.ligne, v), QString::fromUtf8(c.cle)) << c.ligne;
        EXPECT_EQ(v, c.valeur) << c.ligne;
    }

    EXPECT_EQ(Cle_Egal("Unit = IN"), "Unit");
    EXPECT_EQ(Valeur_Egal("Unit = IN"), "IN");
    EXPECT_EQ(Cle_Egal("\"a=b\" = 3"), "\"a=b\"");
    EXPECT_EQ(Cle_Egal("= 3"), "");
    EXPECT_EQ(Valeur_Egal("= 3"), "");
    EXPECT_EQ(Cle_Egal("no sign"), "");
}

TEST_F(Pokolm, CouplingsTypesAndCoolants)
{
    Coupling c = Lire_Coupling("'HSK63',FORM,63");
    EXPECT_EQ(c.Name, "HSK63");
    EXPECT_EQ(c.Type, "FORM");
    EXPECT_EQ(c.Diam, 63.0f);
    c = Lire_Coupling("'D12',CLAMP,12,6,12.5");
    EXPECT_EQ(c.Type, "CLAMP");
    EXPECT_EQ(c.Diam, 12.0f);
    EXPECT_EQ(c.MinDiam, 6.0f);
    EXPECT_EQ(c.MaxDiam, 12.5f);
    EXPECT_TRUE(ui.boxes.isEmpty());
    // Four fields: a box, and only the name and the kind (spaces kept).
    c = Lire_Coupling("'SK40', FORM,40,1");
    EXPECT_EQ(c.Name, "SK40");
    EXPECT_EQ(c.Type, " FORM");
    EXPECT_EQ(c.Diam, 0.0f);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::Lire_Texte(21310) + "3\r\n" + ModuleGeneral::FichierEnCours());

    EXPECT_EQ(Type_Outil_Pokolm(QStringLiteral("kugelfräser")), "SPHERECUTTER");
    EXPECT_EQ(Type_Outil_Pokolm(QStringLiteral("Radienfräser")), "ENDCUTTER");
    EXPECT_EQ(Type_Outil_Pokolm("burrcutter"), "BURCUTTER");
    EXPECT_EQ(Type_Outil_Pokolm("Stepcutter"), "STEPCUTTER");
    EXPECT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(Type_Outil_Pokolm("Wendeplatte"), "ENDCUTTER");
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[1].text, Ressource::Lire_Texte(21311) + "Wendeplatte\r\n" + ModuleGeneral::FichierEnCours());

    const QList<QPair<QString, int>> arrosages = {{"none", 0},
                                                  {"dry required", 0},
                                                  {"inner cooling with miminal lubrication coolant", 3},
                                                  {"outer cooling with air", 4},
                                                  {"inner and outer cooling with minimal lubrication coolant", 9},
                                                  {"special coolant no.1", 10},
                                                  {"special coolant no.10", 19},
                                                  {"special coolant no.11", -1},
                                                  {"Outer cooling with air", -1}};
    for (const auto& a : arrosages)
        EXPECT_EQ(Code_Arrosage_Pokolm(a.first), a.second) << a.first.toStdString();
}

TEST_F(Pokolm, Catalogue)
{
    const QString p = testenv::fixture("pokolm/catalogue.txt");
    const QByteArray avant = testenv::readAll(p);
    // Two combinations (one tool and two holders, one tool) and a tool of its own.
    ASSERT_EQ(Lecture_Pokolm(p), 7);
    EXPECT_EQ(testenv::readAll(p), avant);
    // The tools' usable lengths are taken as their out lengths: the box says so.
    ASSERT_FALSE(ui.boxes.isEmpty());
    EXPECT_TRUE(ui.boxes.last().text.contains(Ressource::Lire_Texte(22256))) << ui.boxes.last().text.toStdString();
    EXPECT_EQ(lib().Ident, "Katalog Test");
    EXPECT_EQ(lib().Version, 3.5f);
    EXPECT_EQ(lib().Date, "14.12.2026");
    ASSERT_EQ(lib().NB_Assm, 2);
    EXPECT_EQ(lib().NB_Tool_Ind, 1);
    EXPECT_EQ(lib().NB_Comp_Ind, 0);

    // The first combination: the stack lists the holder read last first.
    const Tool& a = lib().Tools[1];
    EXPECT_EQ(a.Ident, "KOMBI 1");
    EXPECT_EQ(a.Remark, "Text mit exit darin");
    EXPECT_EQ(a.NumType, 1);
    ASSERT_EQ(a.NbHolder, 2);
    const Holder& bas = lib().Holders[a.HolderList[1]];
    const Holder& haut = lib().Holders[a.HolderList[2]];
    EXPECT_EQ(bas.Ident, "SF 12");
    EXPECT_EQ(haut.Ident, "SK40 HSK63");
    EXPECT_EQ(bas.Type, "TOOLHOLDER");
    EXPECT_EQ(haut.AssemblyOnly, 1);
    EXPECT_EQ(bas.CpDn.Name, "D12");
    EXPECT_EQ(bas.CpDn.MinDiam, 6.0f);
    // The holder below the adapter couples to the adapter's FORM coupling.
    EXPECT_EQ(bas.CpUp.Name, "HSK63");
    EXPECT_EQ(bas.CpUp.Type, "FORM");
    EXPECT_EQ(bas.CpUp.Diam, 63.0f);
    EXPECT_EQ(bas.Unit, "MM");
    ASSERT_EQ(bas.NbProfil, 3);
    EXPECT_EQ(bas.Profil[3].X, 20.0f);
    EXPECT_EQ(bas.Profil[3].Y, 80.0f);
    // Lengths: holders 120, cutter 60 longer than what the total leaves.
    EXPECT_EQ(a.SettingLen, 150.0);
    EXPECT_EQ(a.LengthToolHolder, 120.0f);
    EXPECT_EQ(a.LengthOutPut, 60.0f);
    EXPECT_EQ(a.Length, 180.0f);
    ASSERT_GE(lib().NB_Tset, 5);
    EXPECT_EQ(lib().Tsets[5].Ident, "KOMBI 1");
    EXPECT_EQ(lib().Tsets[5].Correspondance, 2);
    EXPECT_EQ(lib().Tsets[5].Adresse, 1);

    const Cutter& c = lib().Cutters[a.CutterIndex];
    EXPECT_EQ(c.Ident, "KF 10");
    EXPECT_EQ(c.Type, "SPHERECUTTER");
    EXPECT_EQ(c.Remark, QStringLiteral("Kugelfräser D10"));
    EXPECT_EQ(c.AssemblyOnly, 1);
    EXPECT_EQ(c.Diameter, 10.0f);
    EXPECT_EQ(c.ShankDiam, 12.0f);
    EXPECT_EQ(c.SettingLen, 60.0f);
    EXPECT_EQ(c.PlungeAng, 90.0f);
    EXPECT_EQ(c.CpUp.Type, "CLAMP");
    ASSERT_EQ(c.NbProfil, 6);
    const float corps[6][2] = {{0, 0}, {4.75f, 0}, {4.75f, 15}, {6, 16.25f}, {6, 85}, {0, 85}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(c.Profil[i + 1].X, corps[i][0]) << i;
        EXPECT_FLOAT_EQ(c.Profil[i + 1].Y, corps[i][1]) << i;
        EXPECT_EQ(c.Profil[i + 1].Kind, "C");
    }
    ASSERT_EQ(c.NbCutPara, 2);
    const CutParam& j1 = c.Param[1];
    EXPECT_EQ(j1.WorkMat, "P-1.1-Roughing");
    EXPECT_EQ(j1.ToolMat, "HM TiAlN");
    EXPECT_EQ(j1.Lub, 4);
    EXPECT_EQ(j1.Vc, 200.0f);
    EXPECT_EQ(j1.S, 6366);
    EXPECT_EQ(j1.F1, 1273);
    EXPECT_EQ(j1.F4, 1273);
    EXPECT_EQ(j1.Pc_F9, 1.0f);
    EXPECT_EQ(j1.AP, 0.5f);
    EXPECT_EQ(j1.AE, 0.3f);
    // The second set keeps what it does not give from the first.
    EXPECT_EQ(c.Param[2].WorkMat, "P-1.1-Finishing");
    EXPECT_EQ(c.Param[2].ToolMat, "HM TiAlN");
    EXPECT_TRUE(logue("Mot Clé Pokolm inconnu pour outil = Schneidstoff"));

    // The second combination of the same export object is read too.
    const Tool& b = lib().Tools[2];
    EXPECT_EQ(b.Ident, "KOMBI 2");
    EXPECT_EQ(lib().Cutters[b.CutterIndex].Ident, "FR 6");
    EXPECT_EQ(b.Length, 20.0f);

    // The tool in inches: its dimensions and its body in millimetres.
    const int d = cutter("DRILL 12.7");
    ASSERT_GT(d, 0);
    const Cutter& f = lib().Cutters[d];
    EXPECT_EQ(f.Unit, "IN");
    EXPECT_EQ(f.AssemblyOnly, 0);
    EXPECT_FLOAT_EQ(f.Diameter, 12.7f);
    EXPECT_FLOAT_EQ(f.ShankDiam, 9.525f);
    EXPECT_FLOAT_EQ(f.CutEdgeLen, 50.8f);
    ASSERT_EQ(f.NbProfil, 6);
    EXPECT_FLOAT_EQ(f.Profil[2].X, 3.81f);
    EXPECT_FLOAT_EQ(f.Profil[3].Y, 25.4f);
    EXPECT_FLOAT_EQ(f.Profil[4].X, 4.7625f);
    EXPECT_FLOAT_EQ(f.Profil[5].Y, 50.8f);
    EXPECT_EQ(lib().Tsets[7].Correspondance, 1);
    EXPECT_EQ(lib().Tsets[7].Adresse, d);
    EXPECT_EQ(lib().Sel_Tool, d);
}

// Values of one tool never fill the gaps of the next, a contour of three
// points gains its axis point, and the end pass completes the sets of the
// elements that were in the library before the read.
TEST_F(Pokolm, ToolsStartCleanAndTheEndPassCompletesEverySet)
{
    Cutter ancien;
    ancien.Ident = "ANCIEN";
    ancien.Diameter = 10;
    ancien.EdgeNr = 2;
    CutParam jeu;
    jeu.Vc = 100;
    jeu.Fz = 0.1f;
    ancien.Param.append(jeu);
    ancien.NbCutPara = 1;
    lib().addListedCutter(ancien);

    const QString p = fichier("object export\n"
                              "object Tool\n"
                              "entry Article = A\n"
                              "entry d1 = 8\n"
                              "entry d2 = 10\n"
                              "entry d3 = 7\n"
                              "entry l1 = 60\n"
                              "entry l3 = 20\n"
                              "object cutter\n"
                              "object HM\n"
                              "object CutParams\n"
                              "object CutPara1\n"
                              "entry CutMaterial = N\n"
                              "entry Vc = 300\n"
                              "exit\n"
                              "exit\n"
                              "exit\n"
                              "exit\n"
                              "exit\n"
                              "object export\n"
                              "object Tool\n"
                              "entry Article = B\n"
                              "entry d1 = 6\n"
                              "entry d2 = 6\n"
                              "object Contour\n"
                              "object 1\nentry 1 = C\nentry 2 = 0\nentry 3 = 0\nexit\n"
                              "object 2\nentry 1 = C\nentry 2 = 3\nentry 3 = 0\nexit\n"
                              "object 3\nentry 1 = C\nentry 2 = 3\nentry 3 = 40\nexit\n"
                              "exit\n"
                              "object cutter\n"
                              "object HM\n"
                              "object CutParams\n"
                              "object CutPara1\n"
                              "entry Vc = 90\n"
                              "exit\n"
                              "exit\n"
                              "exit\n"
                              "exit\n"
                              "exit\n"
                              "exit\n");
    ASSERT_EQ(Lecture_Pokolm(p), 2);
    EXPECT_EQ(lib().Cutters[1].Param[1].S, 3183); // 100 m/min on Ø10
    const Cutter& a = lib().Cutters[cutter("A")];
    EXPECT_EQ(a.NbProfil, 6);
    EXPECT_EQ(a.Param[1].WorkMat, "N");
    const Cutter& b = lib().Cutters[cutter("B")];
    // d3, l1 and l3 of A are not B's: B's diameters are equal, so no body from them.
    ASSERT_EQ(b.NbProfil, 4);
    EXPECT_EQ(b.Profil[4].X, 0.0f);
    EXPECT_EQ(b.Profil[4].Y, 40.0f);
    ASSERT_EQ(b.NbCutPara, 1);
    EXPECT_EQ(b.Param[1].CutMaterial, "") << "a set of B inherits nothing from A";
    EXPECT_EQ(b.Param[1].Vc, 90.0f);
}

TEST_F(Pokolm, PocketsOutsideTheMagazineAndFaultsAreNotedAndTheCountKept)
{
    const QString p = fichier("object export\n"
                              "object Tool\n"
                              "entry Article = A\n"
                              "entry Toolid = 10000\n"
                              "exit\n"
                              "exit\n"
                              "object export\n"
                              "object Tool\n"
                              "entry Article = B\n"
                              "entry Toolid = -3\n"
                              "entry EdgeNr = 99999\n"
                              "entry d1 = 4\n"
                              "exit\n"
                              "exit\n");
    EXPECT_EQ(Lecture_Pokolm(p), 2);
    EXPECT_EQ(lib().NB_Tset, 0);
    EXPECT_EQ(lib().Tsets.count(), 0);
    EXPECT_EQ(lib().NB_Tool_Ind, 2);
    EXPECT_EQ(lib().Cutters[2].Diameter, 0.0f) << "the reading stopped at the faulty line";
    bool arret = false;
    for (const QString& m : ui.status2)
        arret = arret || (m.contains("11") && m.contains("Pokolm"));
    EXPECT_TRUE(arret) << ui.status2.join('\n').toStdString();

    EXPECT_EQ(Lecture_Pokolm(QString()), 1);
    EXPECT_EQ(Lecture_Pokolm(dir + "/absent.txt"), 1);
    EXPECT_EQ(Lecture_Pokolm(dir), 1);
}

TEST_F(Pokolm, TltoolReadsTheCatalogue)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const testenv::TltoolTextRun r = testenv::runTltoolText({"read", "pokolm", testenv::fixture("pokolm/catalogue.txt")});
    EXPECT_TRUE(r.out.contains("result 7")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("KOMBI 2")) << r.out.toStdString();
}

} // namespace
