// The completion after an NCSIMUL reading: assemblies holding only a cutter
// or only one component dissolved, lengths filled in from the first
// component's origin, and the cutting sets of the new elements completed
// while those of the elements read before stay as they were.

#include <gtest/gtest.h>

#include "formats/cam1/lecture_ncsimul_finalise.h"
#include "formats/cam1/vericut_essai.h"
#include "model/comptes_librairie.h"
#include "model/library.h"
#include "support/scripted_ui.h"

using LECTURE_NCSIMUL::Finalise_Import_NCSimul;

namespace {

class NcsimulFinalise : public ::testing::Test {
protected:
    void SetUp() override { vericut_essai::preparer(); }
    void TearDown() override { model::reset(); }

    static CutParam jeu()
    {
        CutParam p;
        p.Vc = 100;
        p.Fz = 0.05f;
        return p;
    }
    static Cutter fraise(const QString& nom, float longueur)
    {
        Cutter c;
        c.Ident = nom;
        c.Type = "ENDCUTTER";
        c.NumType = 2;
        c.Diameter = 10;
        c.EdgeNr = 2;
        c.Length = longueur;
        c.AssemblyOnly = 1;
        c.Param.append(jeu());
        c.NbCutPara = 1;
        return c;
    }
    // An assembly of the cutter (0 none) and the components given.
    static int assemblage(const QString& nom, int outil, std::initializer_list<int> composants, float longueur = 0)
    {
        Tool t;
        t.Ident = nom;
        t.IDN = nom + "_idn";
        t.CutterIndex = outil;
        for (int c : composants)
            t.HolderList.append(c);
        t.NbHolder = t.HolderList.count();
        t.Length = longueur;
        t.Param.append(jeu());
        t.NbCutPara = 1;
        return Librairie().addTool(t);
    }
    static int composant(const QString& nom, float longueur, double origineZ = 0)
    {
        Holder h;
        h.Ident = nom;
        h.AssemblyOnly = 1;
        h.Length = longueur;
        h.Origin.Z = origineZ;
        return Librairie().addHolder(h);
    }
    ScriptedUi ui;
};

TEST_F(NcsimulFinalise, AssembliesDissolvedAndLengthsFilledIn)
{
    ToolListe& l = Librairie();
    // Read before: an assembly of a cutter only, which stays as it is.
    const int ancienne = l.addCutter(fraise("ANCIENNE", 50));
    assemblage("VIEUX", ancienne, {});
    const model::ComptesLibrairie avant = model::Noter_Comptes();

    const int seule = l.addCutter(fraise("SEULE", 60));
    assemblage("A_SEULE", seule, {}); // no length: the cutter keeps its own
    const int longue = l.addCutter(fraise("LONGUE", 60));
    assemblage("A_LONGUE", longue, {}, 90);
    const int porte = composant("", 40);
    assemblage("PORTE_NOMME", 0, {porte});
    const int porte2 = composant("SANS_NOM", 40);
    assemblage("", 0, {porte2});
    assemblage("VIDE", 0, {});
    const int a = composant("A", 10);
    const int b = composant("B", 10);
    assemblage("DEUX", 0, {a, b});
    const int jauge = l.addCutter(fraise("JAUGE", 0));
    const int mandrin = composant("MANDRIN", 0, 35);
    assemblage("ORIGINE", jauge, {mandrin}, 120);

    Finalise_Import_NCSimul(avant);

    ASSERT_EQ(l.NB_Assm, 3);
    EXPECT_EQ(l.Tools[1].Ident, "VIEUX");
    EXPECT_EQ(l.Tools[2].Ident, "DEUX");
    EXPECT_EQ(l.Tools[3].Ident, "ORIGINE");

    EXPECT_EQ(l.Tool_Ind.count(), 2);
    EXPECT_EQ(l.Tool_Ind[1], seule);
    EXPECT_EQ(l.Tool_Ind[2], longue);
    EXPECT_EQ(l.Cutters[seule].AssemblyOnly, 0);
    EXPECT_FLOAT_EQ(l.Cutters[seule].Length, 60);
    EXPECT_FLOAT_EQ(l.Cutters[longue].Length, 90);
    EXPECT_FLOAT_EQ(l.Cutters[longue].SettingLen, 90);

    ASSERT_EQ(l.NB_Comp_Ind, 2);
    EXPECT_EQ(l.Comp_Ind[1], porte);
    EXPECT_EQ(l.Holders[porte].Ident, "PORTE_NOMME");
    EXPECT_EQ(l.Holders[porte].IDN, "PORTE_NOMME_idn");
    EXPECT_EQ(l.Holders[porte].AssemblyOnly, 0);
    EXPECT_EQ(l.Holders[porte2].Ident, "SANS_NOM");

    // Two components without cutter: kept, the length their sum.
    EXPECT_FLOAT_EQ(l.Tools[2].Length, 20);
    EXPECT_FLOAT_EQ(l.Tools[2].LengthToolHolder, 20);
    EXPECT_FLOAT_EQ(l.Tools[2].LengthOutPut, 0);

    const Tool& o = l.Tools[3];
    EXPECT_FLOAT_EQ(o.LengthToolHolder, 85);
    EXPECT_FLOAT_EQ(o.LengthOutPut, 35);
    EXPECT_EQ(o.SettingLen, 120);
    EXPECT_FLOAT_EQ(l.Holders[mandrin].Length, 85);
    EXPECT_FLOAT_EQ(l.Cutters[jauge].Length, 35);
    EXPECT_FLOAT_EQ(l.Cutters[jauge].SettingLen, 35);
}

TEST_F(NcsimulFinalise, OnlyTheNewElementsHaveTheirSetsCompleted)
{
    ToolListe& l = Librairie();
    const int ancienne = l.addCutter(fraise("ANCIENNE", 50));
    assemblage("VIEUX", ancienne, {composant("P", 10)}, 80);
    l.addListedCutter(fraise("LISTEE", 50));
    const model::ComptesLibrairie avant = model::Noter_Comptes();
    const int nouvelle = l.addCutter(fraise("NOUVELLE", 50));
    assemblage("NEUF", nouvelle, {composant("Q", 10)}, 80);

    Finalise_Import_NCSimul(avant);

    // The sets of the elements read before are unchanged.
    EXPECT_EQ(l.Tools[1].Param[1].S, 0);
    EXPECT_EQ(l.Cutters[1].Param[1].S, 0);
    EXPECT_EQ(l.Cutters[2].Param[1].S, 0);
    EXPECT_EQ(l.Tools[1].SettingLen, 0);
    // Those of the new ones are completed (speed from Vc and the diameter).
    EXPECT_EQ(l.Tools[2].Param[1].S, 3183);
    EXPECT_EQ(l.Cutters[nouvelle].Param[1].S, 3183);
    EXPECT_EQ(l.Tools[2].SettingLen, 80);
}

} // namespace
