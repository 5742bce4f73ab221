// What the cutting-data windows show: material tree nodes, keys, parameter
// list rows, histogram points and the grid's graduation.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "core/vb.h"
#include "cutting/basematiere.h"
#include "cutting/module_affichage_parametres.h"
#include "cutting/module_gestion_parametres.h"
#include "cutting/module_gestion_parametres_stats.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace Module_Affichage_Parametres;

namespace {

// The code under test reads and fills global objects: dictionary, settings, statistics, histogram
// points, selection state and library. They are cleared before each test, and all but the settings
// again after it.
class Display : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        resetDataBaseMat();
        resetStatConditions();
        resetPointsHistogramme();
        Etat().reset();
        model::reset();
        // The table of texts is global too. It is put aside before table 1036 replaces it, because
        // the labels expected in these tests are the French ones, and TearDown puts it back.
        textesAvant = Ressource::TableTextes();
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        // The dictionary is filled by hand in these tests, so it is marked as already loaded.
        BaseMatiereChargee() = -1;
    }
    void TearDown() override
    {
        resetDataBaseMat();
        resetStatConditions();
        resetPointsHistogramme();
        Etat().reset();
        model::reset();
        Ressource::TableTextes() = textesAvant;
    }
    std::vector<Ressource::TexteId> textesAvant;
    ScriptedUi ui;
};

// Returns the first node with this key, or nullptr. The pointer leads into the list passed in, so
// that list must stay alive and unchanged while the node is used; the tests keep it in a local
// variable.
const NoeudAffiche* trouve(const QList<NoeudAffiche>& noeuds, const QString& cle)
{
    for (const NoeudAffiche& n : noeuds)
        if (n.Cle == cle)
            return &n;
    return nullptr;
}

TEST_F(Display, EmptyDictionaryTreeIsRootAndSixLists)
{
    // The root node shows this path as its text. The file need not exist, as the tree is built
    // from the dictionary in memory.
    settings().Fichier_Matiere = QStringLiteral("/x/database.mat");
    const QList<NoeudAffiche> n = Remplir_Arbre_Matiere(0);
    // One root and six lists. The lists are there even when empty, with 0 in their label.
    ASSERT_EQ(n.size(), 7);
    EXPECT_EQ(n[0].Cle, QStringLiteral("FICHIER"));
    EXPECT_EQ(n[0].Parent, QString());
    EXPECT_EQ(n[0].Texte, QStringLiteral("/x/database.mat"));
    EXPECT_EQ(n[0].Icone, 11);
    EXPECT_TRUE(n[0].Deplie);
    struct Liste {
        const char* cle;
        const char* texte;
        int icone;
    };
    const Liste attendu[] = {{"GROUPE-MATIERE", "Groupe matière (0)", 13}, {"OPERATION", "Opération (0)", 16},
                             {"UTILISATION", "Utilisation (0)", 18},       {"MATIERE-OUTIL", "Matière Outil (0)", 6},
                             {"MATIERE-USINE", "Matière Usinée (0)", 12},  {"PARAMETRE-MATIERE", "Paramètres Usinage", 11}};
    // The expected array leaves out the root, so entry i is compared with node i + 1.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(n[i + 1].Cle, QString::fromUtf8(attendu[i].cle));
        EXPECT_EQ(n[i + 1].Parent, QStringLiteral("FICHIER"));
        EXPECT_EQ(n[i + 1].Texte, QString::fromUtf8(attendu[i].texte));
        EXPECT_EQ(n[i + 1].Icone, attendu[i].icone);
    }
    // The argument chooses which list is open: 0 unfolds the workpiece materials (node 5), -1 the
    // cutting parameters (node 6). The other one stays folded.
    EXPECT_TRUE(n[5].Deplie);
    EXPECT_FALSE(n[6].Deplie);
    const QList<NoeudAffiche> stats = Remplir_Arbre_Matiere(-1);
    EXPECT_FALSE(stats[5].Deplie);
    EXPECT_TRUE(stats[6].Deplie);
}

TEST_F(Display, TreeShowsEntriesMaterialStylesAndOnlyMaterialsWithConditions)
{
    BaseMatiere& b = DataBaseMat();
    GroupeMatiere g;
    g.Nom = QStringLiteral("Aciers");
    g.add(EntreeBase{QStringLiteral("Non alliés"), {}, {}});
    g.add(EntreeBase{QStringLiteral("Alliés"), {}, {}});
    b.Groupes.add(g);
    OperationMatiere op;
    op.Nom = QStringLiteral("EBAUCHE");
    b.Operations.add(op);
    b.Utilisations.add(EntreeBase{QStringLiteral("STANDARD"), {}, {}});
    b.addMatiereOutil(MatiereOutil{QStringLiteral("HM"), {}, {}});
    // C45 has both a MatiereFAO value and a point, and ALU has neither. The first must come out
    // blue and bold, the second plain.
    MatiereUsinee avecPoints;
    avecPoints.Nom = QStringLiteral("C45");
    avecPoints.MatiereFAO = 1;
    avecPoints.addPoint(PointVcFz{QStringLiteral("HM"), 0.1f, 200});
    b.addMatiereUsinee(avecPoints);
    MatiereUsinee simple;
    simple.Nom = QStringLiteral("ALU");
    b.addMatiereUsinee(simple);

    // The names in the condition match the dictionary entries above, which gives one full path:
    // C45, EBAUCHE, HM, diameter 12.5, 4 teeth.
    Cutter c;
    c.Diameter = 12.5f;
    c.EdgeNr = 4;
    CutParam p;
    p.WorkMat = QStringLiteral("C45");
    p.ToolMat = QStringLiteral("HM");
    p.TypeOfApplication = QStringLiteral("EBAUCHE");
    p.WorkGroup = QStringLiteral("STANDARD");
    c.Param.append(p);
    // The count is held next to the array and is not updated by append, so it has to be set by
    // hand.
    c.NbCutPara = 1;
    Librairie().addListedCutter(c);
    // Run after the dictionary and the library are filled, because the statistics branch shows the
    // conditions indexed here and not the library itself.
    Module_Gestion_Parametres::Indexer_Conditions(1, 1);

    const QList<NoeudAffiche> n = Remplir_Arbre_Matiere(0);
    // The numbers in the key are the group and then the subgroup, both counted from 1: GS_1_2 is
    // the second subgroup of the first group.
    const NoeudAffiche* gs = trouve(n, QStringLiteral("GS_1_2"));
    ASSERT_TRUE(gs);
    EXPECT_EQ(gs->Parent, QStringLiteral("GP_1"));
    EXPECT_EQ(gs->Texte, QStringLiteral("Alliés"));
    EXPECT_EQ(trouve(n, QStringLiteral("GROUPE-MATIERE"))->Texte, QStringLiteral("Groupe matière (1)"));
    EXPECT_EQ(trouve(n, QStringLiteral("TO_1"))->Icone, 17);
    EXPECT_EQ(trouve(n, QStringLiteral("UT_1"))->Icone, 19);
    EXPECT_EQ(trouve(n, QStringLiteral("MO_1"))->Icone, 1);

    const NoeudAffiche* c45 = trouve(n, QStringLiteral("MU_1"));
    ASSERT_TRUE(c45);
    EXPECT_TRUE(c45->Bleu);
    EXPECT_TRUE(c45->Gras);
    const NoeudAffiche* alu = trouve(n, QStringLiteral("MU_2"));
    ASSERT_TRUE(alu);
    EXPECT_FALSE(alu->Bleu);
    EXPECT_FALSE(alu->Gras);

    // Statistics: C45 only, with its whole path.
    EXPECT_EQ(trouve(n, QStringLiteral("PU_2")), nullptr);
    struct Attendu {
        const char* cle;
        const char* parent;
        const char* texte;
        int icone;
    };
    // Each level adds one number to the key of its parent: material, operation, tool material,
    // diameter, teeth. PU_1_1_1_1 is thus the diameter node, and its own child adds the teeth.
    for (const Attendu& a : {Attendu{"PU_1", "PARAMETRE-MATIERE", "C45", 17}, Attendu{"PU_1_1", "PU_1", "EBAUCHE", 20},
                             Attendu{"PU_1_1_1", "PU_1_1", "HM", 14},
                             Attendu{"PU_1_1_1_1", "PU_1_1_1", "\u00D8 12.5", 15},
                             Attendu{"PU_1_1_1_1_1", "PU_1_1_1_1", "4 Dents", 16}}) {
        const NoeudAffiche* x = trouve(n, QString::fromLatin1(a.cle));
        ASSERT_TRUE(x) << a.cle;
        EXPECT_EQ(x->Parent, QString::fromLatin1(a.parent));
        EXPECT_EQ(x->Texte, QString::fromUtf8(a.texte));
        EXPECT_EQ(x->Icone, a.icone);
    }
    // Every parent comes before its children.
    QStringList vus;
    // vus holds the keys met so far. Nodes inserted in list order can then always be attached to a
    // parent that already exists.
    for (const NoeudAffiche& x : n) {
        if (!x.Parent.isEmpty()) {
            EXPECT_TRUE(vus.contains(x.Parent)) << qPrintable(x.Cle);
        }
        vus << x.Cle;
    }

    // A tool material deleted after the tree was built: the node is left out
    // with everything below it.
    b.MatieresOutil.removeAt(1);
    // The count is a separate field and must follow the removal. The indexed condition still
    // refers to tool material 1, which no longer exists.
    b.NbMatiereOutil = 0;
    const QList<NoeudAffiche> apres = Remplir_Arbre_Matiere(0);
    EXPECT_TRUE(trouve(apres, QStringLiteral("PU_1_1")));
    EXPECT_EQ(trouve(apres, QStringLiteral("PU_1_1_1")), nullptr);
    EXPECT_EQ(trouve(apres, QStringLiteral("PU_1_1_1_1_1")), nullptr);
}

TEST_F(Display, KeysGiveTypeIndexesAndStatisticsPath)
{
    struct Case {
        const char* cle;
        const char* type;
        int index, index2, matiere, outil, diametre, dents;
    };
    // Type is the part before the first underscore, and a hyphen does not split it. Index is the
    // last number. Index2 is the first number, except in PU keys, where it is the second one, the
    // operation, or 0 if there is none: PU_3_2_1 gives material 3, operation 2 and tool material
    // 1, so Index 1 and Index2 2.
    const Case cases[] = {
        {"FICHIER", "FICHIER", 0, 0, 0, 0, 0, 0},
        {"MATIERE-USINE", "MATIERE-USINE", 0, 0, 0, 0, 0, 0},
        {"MU_12", "MU", 12, 12, 0, 0, 0, 0},
        {"GS_2_3", "GS", 3, 2, 0, 0, 0, 0},
        {"PU_4", "PU", 4, 0, 4, 0, 0, 0},
        {"PU_3_2_1", "PU", 1, 2, 3, 1, 0, 0},
        {"PU_1_2_3_4_5", "PU", 5, 2, 1, 3, 4, 5},
        {"Trad_7", "Trad", 7, 7, 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.cle);
        const Selection s = Analyser_Cle(QString::fromLatin1(k.cle));
        EXPECT_EQ(s.Type, QString::fromLatin1(k.type));
        EXPECT_EQ(s.Index, k.index);
        EXPECT_EQ(s.Index2, k.index2);
        EXPECT_EQ(s.NoeudMatiere, k.matiere);
        EXPECT_EQ(s.NoeudOutil, k.outil);
        EXPECT_EQ(s.NoeudDiametre, k.diametre);
        EXPECT_EQ(s.NoeudDents, k.dents);
    }

    // This state is shared and outlives a selection. Choosing a key spreads its parts over the
    // Selection fields, and reset() must clear those as well as the parameter set being edited.
    EtatParametres& e = Etat();
    e.selectionner(QStringLiteral("PU_1_2_3_4"));
    EXPECT_EQ(e.SelectionType, QStringLiteral("PU"));
    EXPECT_EQ(e.SelectionNoeudDiametre, 4);
    e.ParamCoupeEdite.Vc = 12;
    e.IndexParamEdite = 3;
    e.reset();
    EXPECT_EQ(e.SelectionType, QString());
    EXPECT_EQ(e.SelectionNoeudDiametre, 0);
    EXPECT_FLOAT_EQ(e.ParamCoupeEdite.Vc, 0);
    EXPECT_EQ(e.IndexParamEdite, 0);
}

// Builds a set in which only the material and the use vary, so that a difference between two rows
// comes from these or from fields the test sets itself.
CutParam jeu(const char* matiere, int usage)
{
    CutParam p;
    p.WorkMat = QString::fromUtf8(matiere);
    p.ToolMat = QStringLiteral("HM");
    p.WorkGroup = QStringLiteral("STANDARD");
    p.TypeOfApplication = QStringLiteral("EBAUCHE");
    p.TypeOfUse = usage;
    return p;
}

TEST_F(Display, ParameterListRowsKeysAndSeparator)
{
    VBArray<CutParam> assm;
    CutParam complet = jeu("C45", 0);
    complet.F1 = 637;
    complet.F2 = 318;
    complet.F3 = 200;
    complet.F4 = 100;
    complet.S = 3183;
    complet.Vc = 100;
    complet.Fz = 0.05f;
    complet.AP = 1.5f;
    complet.AE = 0.25f;
    // The Pc values are fractions shown as percentages. 0.53 as a float is slightly below 0.53, so
    // the row must round: cutting off the decimals would show 52% instead of 53%.
    complet.Pc_F2 = 0.5f;
    complet.Pc_F3 = 0.53f;
    complet.Pc_F4 = 1;
    complet.Lub = 4;
    assm.append(complet);
    assm.append(jeu("ALU", 2));
    CutParam codeLub = jeu("INOX", 7);
    codeLub.Code_Lub = QStringLiteral("MQL");
    assm.append(codeLub);
    VBArray<CutParam> outil;
    outil.append(jeu("ALU", 2));
    outil.append(jeu("X", -1));

    // Each count comes before its array. The three element sets come first, then a separator, then
    // the two cutter sets, which makes six rows.
    const ListeParametres l = Remplir_Liste_Parametres(3, assm, 2, outil);
    ASSERT_EQ(l.Lignes.size(), 6);
    QStringList cles;
    for (const LigneParametre& r : l.Lignes) {
        cles << r.Cle;
        EXPECT_EQ(r.SousItems.size(), kNbSousItems);
    }
    // ID4 is skipped: the separator takes the element count plus 2, here ID5. Cutter set i then
    // has the number 3 + 2 + i, so the first one is ID6.
    EXPECT_EQ(cles, (QStringList{"ID1", "ID2", "ID3", "ID5", "ID6", "ID7"}));
    EXPECT_EQ(l.CouleurAlternee, kCouleurAlterneeOutil);

    EXPECT_EQ(l.Lignes[0].Texte, QStringLiteral("C45"));
    EXPECT_EQ(l.Lignes[0].SousItems,
              (QStringList{"HM", "STANDARD", "EBAUCHE", "Ebauche", "637", "318", "200", "100", "3183", "100", "0.05",
                           "1.5", "0.25", "50%", "53%", "100%", QString::fromUtf8("Extérieur Air")}));
    // Use 2: "Semi-Finition" among the element's own sets, "Standard" among the cutter's.
    EXPECT_EQ(l.Lignes[1].SousItems[3], QStringLiteral("Semi-Finition"));
    EXPECT_EQ(l.Lignes[4].SousItems[3], QStringLiteral("Standard"));
    // Use 7 has no label of its own among the element's sets and falls back to "Standard". The -1
    // of the last cutter set reads "Tout type".
    EXPECT_EQ(l.Lignes[2].SousItems[3], QStringLiteral("Standard"));
    EXPECT_EQ(l.Lignes[5].SousItems[3], QStringLiteral("Tout type"));
    // A coolant code is shown when no coolant number is set.
    EXPECT_EQ(l.Lignes[2].SousItems[16], QStringLiteral("MQL"));

    const LigneParametre& sep = l.Lignes[3];
    EXPECT_TRUE(sep.Separateur);
    EXPECT_EQ(sep.Texte, QStringLiteral("PARAMETRES OUTIL"));
    // The first and last cells carry longer dashes than those between them. The separator fills
    // every column, like an ordinary row.
    EXPECT_EQ(sep.SousItems.first(), QStringLiteral("--------------------"));
    EXPECT_EQ(sep.SousItems.last(), QStringLiteral("--------------------"));
    EXPECT_EQ(sep.SousItems[1], QStringLiteral("----------"));
    EXPECT_EQ(sep.SousItems[15], QStringLiteral("----------"));

    // Without a second array: no separator and the first colour.
    const ListeParametres seul = Remplir_Liste_Parametres(3, assm, 0, outil);
    EXPECT_EQ(seul.Lignes.size(), 3);
    EXPECT_EQ(seul.CouleurAlternee, kCouleurAlterneeJeux);

    // A count beyond the array stops the filling with the rows made so far.
    const ListeParametres court = Remplir_Liste_Parametres(5, assm, 0, outil);
    EXPECT_EQ(court.Lignes.size(), 3);
    EXPECT_FALSE(ui.lastStatus().isEmpty());
}

// Adds one record straight to the shared statistics, without a library or an indexing run. A Vc or
// Fz of 0 stands for a value that is not given.
void stat(int matiere, int outil, int operation, float vc, float fz)
{
    StatCondition s;
    s.IdMatiere = matiere;
    s.IdMatiereOutil = outil;
    s.IdOperation = operation;
    s.Vc = vc;
    s.Fz = fz;
    StatConditions().append(s);
}

TEST_F(Display, HistogramsGroupCloseSamplesAndSkipZeros)
{
    const float a = 0.1f;
    // The samples are given out of order, as 0.2, 0.1 and 0.105, so that both the sorting and the
    // grouping are tested.
    stat(1, 1, 1, 0, a + 0.1f);
    stat(1, 1, 1, 0, a);
    stat(1, 1, 1, 0, a + 0.005f);
    stat(1, 2, 1, 0, 0.5f); // another tool material
    stat(2, 1, 1, 0, 0.7f); // another material

    // zero starts at 5 to prove that the call sets it. The other three are results as well: the
    // smallest and largest sample, and the largest count in one point.
    float min = 0, max = 0, zero = 5, n = 0;
    Histogramme_Fz_Matiere_Outil(1, 1, min, max, zero, n);
    // Refers to the shared list, which each histogram call fills afresh, so pts shows the new
    // points after every later call.
    VBArray<PointHistogramme>& pts = PointsHistogramme();
    ASSERT_EQ(NbPointsHistogramme(), 2);
    // 0.105 joins the point at 0.1 and raises its count to 2. The point keeps the value 0.1 and
    // does not move to the average.
    EXPECT_NEAR(pts[1].Valeur, a, 1e-6);
    EXPECT_EQ(pts[1].Nombre, 2);
    EXPECT_NEAR(pts[2].Valeur, a + 0.1, 1e-6);
    EXPECT_EQ(pts[2].Nombre, 1);
    EXPECT_EQ(n, 2);
    EXPECT_FLOAT_EQ(min, a);
    EXPECT_FLOAT_EQ(max, a + 0.1f);
    EXPECT_EQ(zero, 0);

    resetStatConditions();
    const float b = 200;
    stat(1, 1, 3, b, 0);
    // 0.6 away from 200 is close enough to share its point. The maximum still becomes 200.6, as it
    // follows the samples and not the points.
    stat(1, 1, 3, b + 0.6f, 0);
    stat(1, 1, 3, 0, 0);      // moves min, makes no point
    stat(1, 1, 4, 999, 0);    // another operation
    Histogramme_Vc_Operation(1, 3, min, max, zero, n);
    ASSERT_EQ(NbPointsHistogramme(), 1);
    EXPECT_FLOAT_EQ(float(pts[1].Valeur), b);
    EXPECT_EQ(pts[1].Nombre, 2);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(min, 0);
    EXPECT_FLOAT_EQ(max, b + 0.6f);

    // Single samples never raise the largest count.
    resetStatConditions();
    stat(1, 1, 1, 100, 0);
    stat(1, 1, 1, 50, 0);
    Histogramme_Vc_Matiere_Outil(1, 1, min, max, zero, n);
    ASSERT_EQ(NbPointsHistogramme(), 2);
    EXPECT_FLOAT_EQ(float(pts[1].Valeur), 50); // kept sorted
    // The largest count is raised only when a sample joins an existing point. Two separate points
    // therefore leave it at 0, not 1.
    EXPECT_EQ(n, 0);

    // No record at all: the Vc charts still get a usable range.
    resetStatConditions();
    Histogramme_Vc_Matiere_Outil(1, 1, min, max, zero, n);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 1);
    EXPECT_EQ(n, 1);
    Histogramme_Fz_Operation(1, 1, min, max, zero, n);
    // The Fz charts have no such fallback. A minimum of 999 above a maximum of 0 is what a caller
    // gets when no sample was found.
    EXPECT_EQ(min, 999);
    EXPECT_EQ(max, 0);
    EXPECT_EQ(NbPointsHistogramme(), 0);
}

TEST_F(Display, GridGraduationStepsAndRanges)
{
    struct Case {
        double min, max, pas, debut, fin;
    };
    // The steps are 1, 2 or 5 times a power of ten, and the bounds move outwards to a multiple of
    // the step. For 0 to 0.15 a step of 0.01 gives 15 intervals and 0.05 gives 3, so 0.02 is taken
    // with 7.5, and the end becomes 0.16.
    for (const Case& k : {Case{0, 0.35, 0.05, 0, 0.35}, Case{0, 1000, 100, 0, 1000}, Case{0, 0.15, 0.02, 0, 0.16},
                          Case{12, 347, 50, 0, 350}, Case{-3, 7, 1, -3, 7}}) {
        SCOPED_TRACE(testing::Message() << k.min << ".." << k.max);
        const Graduation g = Graduer(k.min, k.max);
        EXPECT_NEAR(g.Pas, k.pas, 1e-12);
        EXPECT_NEAR(g.Debut, k.debut, 1e-9);
        EXPECT_NEAR(g.Fin, k.fin, 1e-9);
        const double intervalles = (k.max - k.min) / g.Pas;
        // The intervals are counted on the range asked for, not on the widened one. The small
        // tolerance is needed because 0 to 1000 lies exactly on the limit of 10.
        EXPECT_GE(intervalles, 5 - 1e-9);
        EXPECT_LE(intervalles, 10 + 1e-9);
    }

    // Stands in for a real font: each character is 6 pixels wide, so the margins do not depend on
    // the machine.
    auto largeur = [](const QString& t) { return 6.0 * t.size(); };
    // Equal y bounds: a band of 0.0001 around the value.
    const EchelleGrille e = Calculer_Echelle(0, 0.35, 5, 5, QStringLiteral("0.0000"), QSize(400, 300), false, largeur);
    EXPECT_LE(e.Y.Debut, 5 - 0.00005 + 1e-9);
    EXPECT_GE(e.Y.Fin, 5 + 0.00005 - 1e-9);
    EXPECT_LT(e.Y.Fin - e.Y.Debut, 0.001);
    // The frame goes past the graduation at the top and at the bottom, which leaves room for
    // labels.
    EXPECT_GT(e.Cadre.Haut, e.Y.Fin);
    EXPECT_LT(e.Cadre.Bas, e.Y.Debut);
    // Margins: right a twentieth (a tenth with an x title), left at least a tenth.
    EXPECT_NEAR(e.Cadre.Droite - e.X.Fin, 0.35 / 20, 1e-9);
    EXPECT_GE(e.X.Debut - e.Cadre.Gauche, 0.035 - 1e-9);
    const EchelleGrille t = Calculer_Echelle(0, 0.35, 0, 5, QStringLiteral("0"), QSize(400, 300), true, largeur);
    EXPECT_NEAR(t.Cadre.Droite - t.X.Fin, 0.035, 1e-9);
    // The top margin is a seventh of the y range and the bottom one a tenth: for 0 to 5 these are
    // about 0.714 and 0.5.
    EXPECT_NEAR(t.Cadre.Haut - t.Y.Fin, 5.0 / 7, 1e-9);
    EXPECT_NEAR(t.Y.Debut - t.Cadre.Bas, 0.5, 1e-9);
    // Wide labels widen the left margin so that they fit their pixels.
    const EchelleGrille w = Calculer_Echelle(0, 0.35, 0, 5, QStringLiteral("0.000000"), QSize(200, 300), false,
                                             [](const QString& s) { return 10.0 * s.size(); });
    // Turns the left margin into pixels: its share of the full frame width, times the 200 pixels
    // of the image. The frame includes the margin itself, so widening the margin also changes the
    // scale.
    const double gauchePixels = (w.X.Debut - w.Cadre.Gauche) / (w.Cadre.Droite - w.Cadre.Gauche) * 200;
    EXPECT_NEAR(gauchePixels, 90, 1e-6); // " 5.000000": 9 characters of 10 pixels

    struct Erreur {
        double xmin, xmax, ymin, ymax;
        const char* texte;
    };
    // Each case has one bad axis. Equal bounds are an error on x only; on y they are widened to a
    // small band, as seen above, so the y case needs reversed bounds.
    for (const Erreur& k : {Erreur{1, 1, 0, 1, "Erreur de l'echelle sur X."}, Erreur{2, 1, 0, 1, "Erreur de l'echelle sur X."},
                            Erreur{0, 1, 2, 1, "Erreur de l'echelle sur Y."}}) {
        try {
            Calculer_Echelle(k.xmin, k.xmax, k.ymin, k.ymax, QStringLiteral("0"), QSize(100, 100), false, largeur);
            // Reached only when nothing was thrown. Without it, a call that accepts bad bounds
            // would pass unnoticed.
            ADD_FAILURE() << k.texte;
        } catch (const vb::RuntimeError& err) {
            EXPECT_EQ(err.number(), 1001);
            EXPECT_EQ(err.description(), QString::fromLatin1(k.texte));
        }
    }
}

} // namespace
