// Pasting cutting conditions from one element onto another, and the material
// search's criteria, on a library built in code.

#include <gtest/gtest.h>

#include <cmath>

#include "core/ressource.h"
#include "core/settings.h"
#include "cutting/basematiere.h"
#include "cutting/coller_conditions_usinage.h"
#include "cutting/gestion_conditions_usinage.h"
#include "cutting/module_affichage_parametres.h"
#include "cutting/module_gestion_parametres_stats.h"
#include "cutting/recherche_matiere.h"
#include "model/assemblage.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using ModuleDragDropCopyMove::Coller_Conditions_Usinage;
using ModuleDragDropCopyMove::Commande_Coller_Conditions_Usinage;
using Noeud = ModuleDragDropCopyMove::NoeudArbre;

namespace {

// A set holding only what a catalogue gives: Vc and fz. Completing it for a
// cutter works out S and F1 from that cutter's diameter and teeth.
CutParam jeu(const char* matiere, const char* outil, const char* operation, float vc, float fz)
{
    CutParam p;
    p.WorkMat = QString::fromUtf8(matiere);
    p.ToolMat = QString::fromUtf8(outil);
    p.WorkGroup = QStringLiteral("STANDARD");
    p.TypeOfApplication = QString::fromUtf8(operation);
    p.Vc = vc;
    p.Fz = fz;
    return p;
}

Cutter fraise(const char* nom, float d, int z)
{
    Cutter c;
    c.Ident = QString::fromUtf8(nom);
    c.Diameter = d;
    c.EdgeNr = z;
    return c;
}

class Paste : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().CorrectionVcFz = false;
        resetDataBaseMat();
        resetStatConditions();
        model::reset();
        Assemblage::reset();
        textesAvant = Ressource::TableTextes();
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        BaseMatiereChargee() = -1;

        ToolListe& lib = Librairie();
        // Outil_1: three sets.
        Cutter a = fraise("Fraise D10 Z4", 10, 4);
        a.Param.append(jeu("C45", "HM", "EBAUCHE", 200, 0.08f));
        a.Param.append(jeu("ALU", "HM", "EBAUCHE", 600, 0.1f));
        a.Param.append(jeu("INOX", "HM", "FINITION", 90, 0.04f));
        a.NbCutPara = 3;
        outilA = lib.addListedCutter(a);
        // Outil_2: a cutter without sets.
        outilVide = lib.addListedCutter(fraise("Fraise D6 Z2", 6, 2));
        // Assm_1: its own cutter (D12 Z3) and one set with the key of A's second.
        Cutter b = fraise("Fraise D12 Z3", 12, 3);
        b.Param.append(jeu("C45", "HSS", "FINITION", 30, 0.03f));
        b.Param.append(jeu("BRONZE", "HSS", "EBAUCHE", 40, 0.05f));
        b.NbCutPara = 2;
        outilB = lib.addCutter(b);
        Tool t1;
        t1.Ident = QStringLiteral("Assemblage D12");
        t1.CutterIndex = outilB;
        CutParam ancien = jeu("ALU", "HM", "EBAUCHE", 300, 0.2f);
        ancien.Comment = QStringLiteral("ancien");
        t1.Param.append(ancien);
        t1.NbCutPara = 1;
        assm1 = lib.addTool(t1);
        // Assm_2: no sets of its own; its cutter B has 2.
        Tool t2;
        t2.Ident = QStringLiteral("Assemblage sans jeux");
        t2.CutterIndex = outilB;
        assm2 = lib.addTool(t2);
        // Assm_3: the empty cutter, no sets anywhere.
        Tool t3;
        t3.Ident = QStringLiteral("Assemblage D6");
        t3.CutterIndex = outilVide;
        assm3 = lib.addTool(t3);
    }
    void TearDown() override
    {
        resetDataBaseMat();
        resetStatConditions();
        model::reset();
        Assemblage::reset();
        Ressource::TableTextes() = textesAvant;
    }
    // What a paste may change: every element's sets, field by field that matters.
    static QStringList empreinte()
    {
        QStringList l;
        auto jeux = [&l](const QString& nom, int nb, const VBArray<CutParam>& p) {
            l << nom + QStringLiteral(" %1/%2").arg(nb).arg(p.count());
            for (const CutParam& j : p)
                l << j.WorkMat + j.ToolMat + j.TypeOfApplication + QStringLiteral(" %1 %2 %3").arg(j.Vc).arg(j.S).arg(j.F1);
        };
        for (const Cutter& c : Librairie().Cutters)
            jeux(c.Ident, c.NbCutPara, c.Param);
        for (const Tool& t : Librairie().Tools)
            jeux(t.Ident, t.NbCutPara, t.Param);
        return l;
    }
    static Noeud cle(const char* c, const char* texte = "", bool detail = false)
    {
        return Noeud{QString::fromUtf8(c), QString::fromUtf8(texte), detail};
    }
    std::vector<Ressource::TexteId> textesAvant;
    ScriptedUi ui;
    int outilA = 0, outilVide = 0, outilB = 0, assm1 = 0, assm2 = 0, assm3 = 0;
};

TEST_F(Paste, CutterOntoAssemblyReplacesByKeyAndAppendsTheRest)
{
    ToolListe& lib = Librairie();
    const CutParam sourceAvant = lib.Cutters[outilA].Param[1];

    EXPECT_EQ(Commande_Coller_Conditions_Usinage(cle("Outil_1"), true, cle("Assm_1")), 3);

    const Tool& t = lib.Tools[assm1];
    ASSERT_EQ(t.NbCutPara, 3);
    ASSERT_EQ(t.Param.count(), 3);
    // The set with A's second key was replaced in place; the others follow.
    EXPECT_EQ(t.Param[1].WorkMat, "ALU");
    EXPECT_EQ(t.Param[1].Comment, "");
    EXPECT_FLOAT_EQ(t.Param[1].Vc, 600);
    EXPECT_EQ(t.Param[2].WorkMat, "C45");
    EXPECT_EQ(t.Param[3].WorkMat, "INOX");
    // Each completed for the assembly's cutter (D12, 3 teeth), not the source's.
    EXPECT_EQ(t.Param[1].S, 15915);  // 1000 * 600 / (12 pi)
    EXPECT_EQ(t.Param[1].F1, 4775);  // 0.1 * 15915 * 3
    EXPECT_EQ(t.Param[2].S, 5305);
    EXPECT_EQ(t.Param[2].F1, 1273);
    EXPECT_EQ(t.Param[3].S, 2387);
    // The source is untouched (its sets were copied first).
    EXPECT_EQ(lib.Cutters[outilA].Param[1].S, sourceAvant.S);
    EXPECT_EQ(lib.Cutters[outilA].NbCutPara, 3);

    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QString::fromUtf8("Mise à jour de :3 conditions"));
    EXPECT_TRUE(ui.captionText.endsWith(" *")) << ui.captionText.toStdString();
}

TEST_F(Paste, AssemblyWithoutSetsGivesItsCuttersSets)
{
    ToolListe& lib = Librairie();
    EXPECT_EQ(Coller_Conditions_Usinage(cle("Assm_2"), cle("Outil_2")), 2);
    const Cutter& c = lib.Cutters[outilVide];
    ASSERT_EQ(c.NbCutPara, 2);
    EXPECT_EQ(c.Param[1].WorkMat, "C45");
    EXPECT_EQ(c.Param[1].ToolMat, "HSS");
    EXPECT_EQ(c.Param[2].WorkMat, "BRONZE");
    // Completed for the D6 two-teeth cutter.
    EXPECT_EQ(c.Param[1].S, 1592);
    EXPECT_EQ(c.Param[1].F1, 96);
}

TEST_F(Paste, OntoAnElementWithoutSetsGivesExactlyTheSourceSets)
{
    ToolListe& lib = Librairie();
    // A stale set beyond the count is not a set of the target.
    lib.Tools[assm3].Param.append(jeu("C45", "HM", "EBAUCHE", 1, 1));
    ASSERT_EQ(lib.Tools[assm3].NbCutPara, 0);
    EXPECT_EQ(Coller_Conditions_Usinage(cle("Outil_1"), cle("Assm_3")), 3);
    const Tool& t = lib.Tools[assm3];
    ASSERT_EQ(t.NbCutPara, 3);
    ASSERT_EQ(t.Param.count(), 3);
    const Cutter& a = lib.Cutters[outilA];
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(t.Param[i].sameKey(a.Param[i])) << i;
        EXPECT_FLOAT_EQ(t.Param[i].Vc, a.Param[i].Vc) << i;
        EXPECT_EQ(t.Param[i].S, int(std::lround(1000 * a.Param[i].Vc / (6 * 3.14159265358979)))) << i;
    }
}

TEST_F(Paste, NothingIsPastedWithoutSourceSetsOrTarget)
{
    const QStringList avant = empreinte();
    struct Cas {
        const char* source;
        Noeud cible;
    } cas[] = {
        {"Outil_2", cle("Assm_1")},          // a source without sets
        {"Assm_3", cle("Assm_1")},           // an assembly whose cutter has none either
        {"Comp_1", cle("Assm_1")},           // another kind
        {"Outil_9", cle("Assm_1")},          // no such position
        {"Outil_1", cle("Comp_1")},          // target of another kind
        {"Outil_1", cle("Assm_7")},          // no such assembly
        {"Outil_1", cle("Assm_1", "Porte-pince", true)}, // a component node of the detail tree
        {"Outil_1", cle("Racine", "Inconnu", true)},
        {"Outil_1", cle("Cutter", "Fraise D12 Z3", true)}, // no assembly selected
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Coller_Conditions_Usinage(cle(c.source), c.cible), 0) << c.source << " " << c.cible.Cle.toStdString();
        EXPECT_EQ(empreinte(), avant) << c.source;
    }
    // A copied node no longer in the library tree: nothing, no message.
    EXPECT_EQ(Commande_Coller_Conditions_Usinage(cle("Outil_1"), false, cle("Assm_1")), 0);
    EXPECT_EQ(empreinte(), avant);
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_TRUE(ui.captionText.isEmpty());
}

TEST_F(Paste, DetailTreeRootAndCutterNodes)
{
    ToolListe& lib = Librairie();
    // The root showing an assembly: found by its name.
    lib.Sel_Assm = assm3;
    EXPECT_EQ(Coller_Conditions_Usinage(cle("Outil_1"), cle("Racine", "Assemblage D6", true)), 3);
    EXPECT_EQ(lib.Tools[assm3].NbCutPara, 3);
    // Its "Cutter" node: the assembly's cutter.
    EXPECT_EQ(Coller_Conditions_Usinage(cle("Outil_1"), cle("Cutter", "Fraise D6 Z2", true)), 3);
    EXPECT_EQ(lib.Cutters[outilVide].NbCutPara, 3);
    // ... only while it is that assembly's cutter.
    EXPECT_EQ(Coller_Conditions_Usinage(cle("Outil_1"), cle("Cutter", "Fraise D10 Z4", true)), 0);

    // The root showing a cutter: that cutter, even when an assembly has its name.
    lib.Sel_Assm = 0;
    lib.Sel_Tool = outilB;
    lib.Tools[assm2].Ident = QStringLiteral("Fraise D12 Z3");
    EXPECT_EQ(Coller_Conditions_Usinage(cle("Outil_1"), cle("Racine", "Fraise D12 Z3", true)), 3);
    EXPECT_EQ(lib.Cutters[outilB].NbCutPara, 5); // 2 of its own + 3 new keys
    EXPECT_EQ(lib.Tools[assm2].NbCutPara, 0);

    // The root showing a component named like an assembly: nothing.
    lib.Sel_Tool = 0;
    lib.Sel_Comp = 1;
    EXPECT_EQ(Coller_Conditions_Usinage(cle("Outil_1"), cle("Racine", "Assemblage D12", true)), 0);
    EXPECT_EQ(lib.Tools[assm1].NbCutPara, 1);
}

TEST_F(Paste, KeepsCuttingSpeedFeedPerToothAndRatiosOnAnotherCutter)
{
    ToolListe& lib = Librairie();
    // A completed set of the D10 four-teeth cutter: plunge at half the feed,
    // ramp feed given with no ratio, no full-material or corner feed, depth as a ratio.
    CutParam p = jeu("ACIER", "HM", "SURFACAGE", 99, 0.05f);
    p.Pc_F2 = 0.5f;
    p.Pc_F3 = 1;
    p.Pc_F4 = 1;
    p.AP_P = 0.5f;
    Gestion_Conditions_usinage::Calcul_Conditions_Coupe(lib.Cutters[outilA], p, -1, -1);
    p.Pc_F5 = 0;
    p.F5 = 0;
    p.Pc_F6 = 0;
    p.F6 = 0;
    // Typed as 0 by the user: the set holds them.
    p.tenirAvance(5);
    p.tenirAvance(6);
    ASSERT_EQ(p.S, 3151);
    ASSERT_EQ(p.F1, 630);
    ASSERT_EQ(p.F2, 315);
    ASSERT_FLOAT_EQ(p.AP, 5);
    Cutter& a = lib.Cutters[outilA];
    a.Param = VBArray<CutParam>();
    a.Param.append(p);
    a.NbCutPara = 1;

    // Onto the D12 three-teeth cutter (Outil_... of the assembly) and the D6 two-teeth one.
    struct Cas {
        const char* cible;
        int cutter;
        int S, F1;
    } cas[] = {{"Outil_2", outilVide, 5252, 525}, {"Assm_3", outilVide, 5252, 525}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.cible);
        ASSERT_EQ(Coller_Conditions_Usinage(cle("Outil_1"), cle(c.cible)), 1);
        const VBArray<CutParam>& jeux =
            QString::fromUtf8(c.cible).startsWith("Assm") ? lib.Tools[assm3].Param : lib.Cutters[c.cutter].Param;
        const CutParam& r = jeux[jeux.count()];
        EXPECT_NEAR(r.Vc, 99, 0.05);
        EXPECT_FLOAT_EQ(r.Fz, 0.05f);
        EXPECT_EQ(r.S, c.S);
        EXPECT_EQ(r.F1, c.F1);
        // Every feed worked out for the target from its ratio: the plunge stays at half the feed.
        EXPECT_FLOAT_EQ(r.Pc_F2, 0.5f);
        EXPECT_EQ(r.F2, 262);
        EXPECT_LE(r.F2, r.F1);
        EXPECT_EQ(r.F3, r.F1);
        EXPECT_EQ(r.F4, r.F1);
        // No full-material or corner feed in the source: none on the target.
        EXPECT_EQ(r.F5, 0);
        EXPECT_EQ(r.F6, 0);
        EXPECT_FLOAT_EQ(r.Pc_F5, 0);
        // The depth follows its ratio of the new diameter.
        EXPECT_FLOAT_EQ(r.AP, 3);
    }
}

// ---- Material search -------------------------------------------------------

class Search : public Paste {
protected:
    void SetUp() override
    {
        Paste::SetUp();
        Module_Gestion_Parametres::Indexer_Conditions(1, 1);
    }
    // The statistics key whose node text path matches (material, operation, tool material, ...).
    QString cleStat(const QString& matiere, const QString& operation = {}, const QString& outil = {})
    {
        for (const auto& n : listeStat()) {
            const auto s = Module_Affichage_Parametres::Analyser_Cle(n.Cle);
            const auto c = RechercheMatiere::Criteres_Recherche(RechercheMatiere::Noeuds_Depuis_Cle(n.Cle));
            const int profondeur = operation.isEmpty() ? 1 : outil.isEmpty() ? 2 : 3;
            if (s.Profondeur == profondeur && c.Matiere == matiere && (operation.isEmpty() || c.Operation == operation) &&
                (outil.isEmpty() || c.MatiereOutil == outil))
                return n.Cle;
        }
        return {};
    }
    QList<Module_Affichage_Parametres::NoeudAffiche> listeStat()
    {
        QList<Module_Affichage_Parametres::NoeudAffiche> l;
        Module_Affichage_Parametres::Ajouter_Branche_Statistiques(l, QStringLiteral("P"));
        return l;
    }
};

TEST_F(Search, KeysGiveTheirPathsCriteria)
{
    // The deepest node of C45/EBAUCHE/HM: one cutter of D10 with 4 teeth.
    QString dents;
    for (const auto& n : listeStat())
        if (Module_Affichage_Parametres::Analyser_Cle(n.Cle).Profondeur == 5 &&
            RechercheMatiere::Criteres_Recherche(RechercheMatiere::Noeuds_Depuis_Cle(n.Cle)).Matiere == "C45" &&
            n.Texte.startsWith("4 "))
            dents = n.Cle;
    ASSERT_FALSE(dents.isEmpty());
    const auto c = RechercheMatiere::Criteres_Recherche(RechercheMatiere::Noeuds_Depuis_Cle(dents));
    EXPECT_EQ(c.Matiere, "C45");
    EXPECT_EQ(c.Operation, "EBAUCHE");
    EXPECT_EQ(c.MatiereOutil, "HM");
    EXPECT_FLOAT_EQ(c.Diametre, 10);
    EXPECT_EQ(c.Dents, 4);

    const auto m = RechercheMatiere::Criteres_Recherche(RechercheMatiere::Noeuds_Depuis_Cle(cleStat("INOX")));
    EXPECT_EQ(m.Matiere, "INOX");
    EXPECT_EQ(m.Operation, "");
    EXPECT_EQ(m.MatiereOutil, "");
    EXPECT_EQ(m.Diametre, 0);
    EXPECT_EQ(m.Dents, 0);

    // Keys outside the statistics branch, and paths that no longer exist.
    for (const char* k : {"PARAMETRE-MATIERE", "MU_1", "PU", "PU_99", "PU_1_99_1"}) {
        const auto n = RechercheMatiere::Noeuds_Depuis_Cle(QString::fromLatin1(k));
        const auto cr = RechercheMatiere::Criteres_Recherche(n);
        EXPECT_TRUE(cr.Operation.isEmpty() && cr.MatiereOutil.isEmpty() && cr.Diametre == 0 && cr.Dents == 0) << k;
    }
    EXPECT_EQ(RechercheMatiere::Noeuds_Depuis_Cle("MU_1"), RechercheMatiere::Noeuds{});
}

TEST_F(Search, SearchFiltersAndCaptions)
{
    ToolListe& lib = Librairie();
    QString legende;
    const auto n = RechercheMatiere::Noeuds_Depuis_Cle(cleStat("ALU"));
    ASSERT_NE(n.Matiere, 0);
    EXPECT_EQ(RechercheMatiere::Rechercher(n, 1, 1, 0, &legende), 1);
    // ALU: the listed cutter A and the assembly 1's own set.
    EXPECT_EQ(legende, QString::fromUtf8("1 Outil(s) 1 Assemblé(s)"));
    EXPECT_EQ(lib.Cutters[outilA].Hidden, 0);
    EXPECT_EQ(lib.Tools[assm1].Hidden, 0);
    EXPECT_EQ(lib.Tools[assm2].Hidden, 1);
    EXPECT_EQ(lib.Tools[assm3].Hidden, 1);
    // Cutters left out of the search.
    EXPECT_EQ(RechercheMatiere::Rechercher(n, 0, 1, 0, &legende), 1);
    EXPECT_EQ(legende, QString::fromUtf8("0 Outil(s) 1 Assemblé(s)"));
    EXPECT_EQ(lib.Cutters[outilA].Hidden, 1);

    // No material node: everything shown again, no search, caption kept.
    legende = QStringLiteral("avant");
    FiltreActif() = -1;
    EXPECT_EQ(RechercheMatiere::Rechercher(RechercheMatiere::Noeuds{}, 1, 1, 0, &legende), 0);
    EXPECT_EQ(legende, "avant");
    EXPECT_EQ(FiltreActif(), 0);
    for (const Tool& t : lib.Tools)
        EXPECT_EQ(t.Hidden, 0);
    for (const Cutter& c : lib.Cutters)
        EXPECT_EQ(c.Hidden, 0);
}

} // namespace
