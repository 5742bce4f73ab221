// Library-wide cutting-data work: scan, search index, translation,
// validation and the copy of cutter sets to assemblies.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "cutting/basematiere.h"
#include "cutting/module_gestion_parametres.h"
#include "cutting/module_gestion_parametres_stats.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace Module_Gestion_Parametres;

namespace {

// The four names come in the order work material, tool material, operation, work group. Vc and fz
// default to 0, which the averages treat as no value, so sets built only to test names need not
// give them.
CutParam jeu(const QString& matiere, const QString& outil, const QString& operation, const QString& groupe,
             float vc = 0, float fz = 0)
{
    CutParam p;
    p.WorkMat = matiere;
    p.ToolMat = outil;
    p.TypeOfApplication = operation;
    p.WorkGroup = groupe;
    p.Vc = vc;
    p.Fz = fz;
    return p;
}

// NbCutPara is taken from the array after the appends, because the count and the array must agree:
// an element's sets are those numbered 1 to NbCutPara. Without a list the cutter has no sets.
Cutter fraise(float d, int z, std::initializer_list<CutParam> jeux = {})
{
    Cutter c;
    c.Diameter = d;
    c.EdgeNr = z;
    for (const CutParam& p : jeux)
        c.Param.append(p);
    c.NbCutPara = c.Param.count();
    return c;
}

// The first argument is a cutter's index in the library, as addCutter and addListedCutter return
// it; 0 stands for an assembly without a cutter. The sets given here are the assembly's own, not
// its cutter's.
Tool assemblage(int cutter, std::initializer_list<CutParam> jeux = {})
{
    Tool t;
    t.CutterIndex = cutter;
    for (const CutParam& p : jeux)
        t.Param.append(p);
    t.NbCutPara = t.Param.count();
    return t;
}

// A small dictionary, marked loaded so that nothing reads a file.
void dictionnaire()
{
    // The order of the additions matters, since the tests compare identifiers with 1-based
    // positions: EBAUCHE is 1 and FINITION 2, HM is 1 and HSS 2, C45 is 1 and ALU 2. Inserting an
    // entry ahead of these would shift the expected numbers; the first name a scan adds gets 3 in
    // those lists, and 2 among the work groups.
    BaseMatiere& b = DataBaseMat();
    b.Utilisations.add(EntreeBase{QStringLiteral("STANDARD"), QStringLiteral("STD"), QString()});
    OperationMatiere ebauche;
    ebauche.Nom = QStringLiteral("EBAUCHE");
    ebauche.Ebauche = 1;
    ebauche.Traduction = QStringLiteral("Roughing");
    b.Operations.add(ebauche);
    OperationMatiere finition;
    finition.Nom = QStringLiteral("FINITION");
    // This translation equals the name itself, the case where translating has nothing to change
    // and must count nothing.
    finition.Traduction = QStringLiteral("FINITION");
    b.Operations.add(finition);
    // HM translates to itself while HSS has no translation. The translation test needs both: a set
    // in HM is counted at each run, one in HSS is not.
    b.addMatiereOutil(MatiereOutil{QStringLiteral("HM"), QString(), QStringLiteral("HM")});
    b.addMatiereOutil(MatiereOutil{QStringLiteral("HSS"), QString(), QString()});
    MatiereUsinee c45;
    c45.Nom = QStringLiteral("C45");
    // The first alias is the material's own name and the second a real synonym. ALU below gets no
    // alias, so its sets are never counted as translated.
    c45.addTraduction(QStringLiteral("C45"));
    c45.addTraduction(QStringLiteral("1.0503"));
    b.addMatiereUsinee(c45);
    MatiereUsinee alu;
    alu.Nom = QStringLiteral("ALU");
    b.addMatiereUsinee(alu);
    BaseMatiereChargee() = -1;
}

// The library, settings, dictionary and statistics are global, so they are reset before each test,
// and all but the settings again afterwards. Tests that need the dictionary call dictionnaire()
// themselves, after this reset.
class Statistics : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        resetDataBaseMat();
        resetStatConditions();
        model::reset();
        // The current text table is kept and put back in TearDown, because the tests compare whole
        // French messages and load the table those come from.
        textesAvant = Ressource::TableTextes();
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    }
    void TearDown() override
    {
        resetDataBaseMat();
        resetStatConditions();
        model::reset();
        Ressource::TableTextes() = textesAvant;
    }
    std::vector<Ressource::TexteId> textesAvant;
    // It records each message box. A new one exists for each test, so a test can check the number
    // of boxes from zero.
    ScriptedUi ui;
};

TEST_F(Statistics, LibraryWithoutSetsGivesZeroCountsAndChildlessMaterialNodes)
{
    dictionnaire();
    Librairie().addListedCutter(fraise(10, 4));
    // The assembly uses cutter 1, the one just added, and neither has a set, so no sample can come
    // from either path.
    Librairie().addTool(assemblage(1));

    const RapportScan r = Scanner_Conditions();

    EXPECT_EQ(NbStatCondition(), 0);
    EXPECT_EQ(r.Analyses, 0);
    const BaseMatiere& b = DataBaseMat();
    // Each dictionary material gets a node even when no sample uses it; only the count of
    // operations below it is 0.
    ASSERT_EQ(b.NbArbre, 2);
    EXPECT_EQ(b.Arbre[1].IdMatiere, 1);
    EXPECT_EQ(b.Arbre[2].IdMatiere, 2);
    EXPECT_EQ(b.Arbre[1].Nb, 0);
    EXPECT_EQ(b.Arbre[2].Nb, 0);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::Ok);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Scan fini\r\n- 0 Nouvelle(s) matière Usinée\r\n"
                                               "- 0 Nouvelle(s) matière Outil\r\n- 0 Nouvelle(s) utilisation\r\n"
                                               "- 0 Nouvelle(s) operation\r\n- 0 Paramètres usinage analysés"));
}

TEST_F(Statistics, ScanAddsUnknownNamesOnceWhateverTheirCaseAndBlanks)
{
    dictionnaire();
    // "Inox " and "INOX" are one new material; "c45" is the dictionary's C45;
    // an empty work group is a name like any other and is added once.
    Librairie().addListedCutter(fraise(10, 4,
                                       {jeu(QStringLiteral("Inox "), QStringLiteral("cermet"), QStringLiteral("Surfacage"),
                                            QString(), 120, 0.05f),
                                        jeu(QStringLiteral("INOX"), QStringLiteral("CERMET "), QStringLiteral("ebauche"),
                                            QStringLiteral(" standard"), 100, 0.04f),
                                        jeu(QStringLiteral("c45"), QStringLiteral("hm"), QStringLiteral("EBAUCHE"),
                                            QString(), 200, 0.1f)}));

    const RapportScan r = Scanner_Conditions();

    // Three sets give one new name of each kind: Inox, cermet, Surfacage and the empty work group.
    // "hm", "ebauche" and " standard" match existing entries despite case or blanks.
    EXPECT_EQ(r.NouvellesMatieresUsinees, 1);
    EXPECT_EQ(r.NouvellesMatieresOutil, 1);
    EXPECT_EQ(r.NouvellesOperations, 1);
    EXPECT_EQ(r.NouvellesUtilisations, 1);
    EXPECT_EQ(r.Analyses, 3);

    BaseMatiere& b = DataBaseMat();
    ASSERT_EQ(b.NbMatiereUsinee, 3);
    const MatiereUsinee& inox = b.matiereUsinee(3);
    // The first spelling met is the one stored, without its trailing blank; the later "INOX" does
    // not replace it.
    EXPECT_EQ(inox.Nom, QStringLiteral("Inox"));
    ASSERT_EQ(inox.NbTraduction, 1);
    EXPECT_EQ(inox.Traduction[1], QStringLiteral("Inox"));
    EXPECT_EQ(b.matiereOutil(3).Nom, QStringLiteral("cermet"));
    // A new tool material gets an empty translation, whereas a new material or operation is given
    // its own name as translation.
    EXPECT_EQ(b.matiereOutil(3).Traduction, QString());
    const OperationMatiere& surf = b.Operations.at(3);
    EXPECT_EQ(surf.Nom, QStringLiteral("Surfacage"));
    EXPECT_EQ(surf.Traduction, QStringLiteral("Surfacage"));
    EXPECT_EQ(surf.Ebauche, 0);
    EXPECT_EQ(surf.TypeOperation, 0);
    EXPECT_EQ(b.Utilisations.at(2).Nom, QString());

    // Both Inox samples land under one material node.
    const VBArray<StatCondition>& s = StatConditions();
    // Records follow the order of the sets in the library. Inox is 3 because it was appended after
    // C45 and ALU.
    EXPECT_EQ(s[1].IdMatiere, 3);
    EXPECT_EQ(s[2].IdMatiere, 3);
    EXPECT_EQ(s[3].IdMatiere, 1);
    EXPECT_EQ(s[1].IdOperation, 3);
    EXPECT_EQ(s[2].IdOperation, 1);
    EXPECT_EQ(s[3].IdMatiereOutil, 1);
    ASSERT_EQ(b.NbArbre, 3);
    EXPECT_EQ(b.Arbre[3].Nb, 2); // two operations under Inox
    EXPECT_EQ(b.Arbre[2].Nb, 0);

    EXPECT_TRUE(ui.boxes.last().text.contains(QStringLiteral("- 1 Nouvelle(s) matière Usinée")));
    EXPECT_TRUE(ui.boxes.last().text.endsWith(QStringLiteral("- 3 Paramètres usinage analysés")));

    // A second scan finds every name and adds nothing more.
    const RapportScan r2 = Scanner_Conditions();
    EXPECT_EQ(r2.NouvellesMatieresUsinees + r2.NouvellesMatieresOutil + r2.NouvellesOperations +
                  r2.NouvellesUtilisations,
              0);
    // The count is 3 and not 6, since each scan rebuilds its records instead of adding to the
    // earlier ones.
    EXPECT_EQ(r2.Analyses, 3);
}

TEST_F(Statistics, AssemblyOnlyCutterCountsOnlyThroughItsAssembly)
{
    dictionnaire();
    ToolListe& lib = Librairie();
    Cutter prive = fraise(6, 3, {jeu(QStringLiteral("ALU"), QStringLiteral("HM"), QStringLiteral("EBAUCHE"),
                                     QStringLiteral("STANDARD"), 300, 0.2f)});
    // This flag makes the scan pass over the cutter's own sets. Its geometry still counts, through
    // the assembly that refers to it.
    prive.AssemblyOnly = 1;
    const int ip = lib.addCutter(prive);
    lib.addTool(assemblage(ip, {jeu(QStringLiteral("C45"), QStringLiteral("HSS"), QStringLiteral("FINITION"),
                                    QStringLiteral("STANDARD"), 80, 0.03f)}));

    Scanner_Conditions();

    ASSERT_EQ(NbStatCondition(), 1);
    const StatCondition& s = StatConditions()[1];
    EXPECT_EQ(s.IdMatiere, 1);
    EXPECT_EQ(s.IdMatiereOutil, 2);
    EXPECT_EQ(s.IdOperation, 2);
    // Diameter and teeth come from the assembly's cutter, while Vc 80 below comes from the
    // assembly's own set.
    EXPECT_FLOAT_EQ(s.Diametre, 6);
    EXPECT_EQ(s.NbDents, 3);
    EXPECT_FLOAT_EQ(s.Vc, 80);
    EXPECT_EQ(DataBaseMat().Arbre[2].Nb, 0); // the private cutter's ALU set is not counted
}

TEST_F(Statistics, TreeSeparatesDiametersAndTeethAndAveragesPositiveSamplesOnly)
{
    dictionnaire();
    const QString c45 = QStringLiteral("C45"), hm = QStringLiteral("HM"), eb = QStringLiteral("EBAUCHE"),
                  st = QStringLiteral("STANDARD");
    ToolListe& lib = Librairie();
    // Diameter 10, 4 teeth: Vc 100, 0, 200 / fz 0.1, 0.2, 0 -> Vc 150, fz 0.15.
    lib.addListedCutter(fraise(10, 4, {jeu(c45, hm, eb, st, 100, 0.1f), jeu(c45, hm, eb, st, 0, 0.2f),
                                       jeu(c45, hm, eb, st, 200, 0)}));
    // Diameter 10, 2 teeth, one sample of Vc 400, fz 0.4.
    lib.addListedCutter(fraise(10, 2, {jeu(c45, hm, eb, st, 400, 0.4f)}));
    // A ten-thousandth more: a diameter node of its own, all samples 0.
    lib.addListedCutter(fraise(10.0001f, 4, {jeu(c45, hm, eb, st, 0, 0)}));

    Scanner_Conditions();

    // The tree is walked level by level: material, operation, tool material, diameter, then number
    // of teeth. Each level must have the expected count before its children are read.
    const NoeudMatiere& mat = DataBaseMat().Arbre[1];
    ASSERT_EQ(mat.Nb, 1);
    const NoeudStat& op = mat.Fils[1];
    EXPECT_EQ(op.Id, 1);
    ASSERT_EQ(op.Nb, 1);
    const NoeudStat& outil = op.Fils[1];
    EXPECT_EQ(outil.Id, 1);
    // Three cutters give two diameter nodes: the two of exactly 10 share one, and diameters are
    // not rounded together.
    ASSERT_EQ(outil.Nb, 2);
    const NoeudDiametre& d10 = outil.FilsDiametre[1];
    const NoeudDiametre& d10b = outil.FilsDiametre[2];
    EXPECT_FLOAT_EQ(d10.Diametre, 10);
    EXPECT_FLOAT_EQ(d10b.Diametre, 10.0001f);
    ASSERT_EQ(d10.Nb, 2);
    const NoeudDents& z4 = d10.Fils[1];
    EXPECT_EQ(z4.NbDents, 4);
    // Nb counts all three samples, including those with a 0, but each average divides only by its
    // positive values: Vc is (100 + 200) / 2 and fz is (0.1 + 0.2) / 2.
    EXPECT_EQ(z4.Nb, 3);
    EXPECT_FLOAT_EQ(z4.Vc[2], 0);
    EXPECT_FLOAT_EQ(z4.VcMoyen, 150);
    EXPECT_FLOAT_EQ(z4.FzMoyen, 0.15f);
    EXPECT_EQ(d10.Fils[2].NbDents, 2);
    // Weighted by samples: (100 + 200 + 400) / 3, not the mean of 150 and 400.
    EXPECT_NEAR(d10.VcMoyen, 700.0 / 3, 1e-3);
    ASSERT_EQ(d10b.Nb, 1);
    EXPECT_EQ(d10b.Fils[1].Nb, 1);
    // With no positive sample there is nothing to divide by, and the average stays 0.
    EXPECT_FLOAT_EQ(d10b.Fils[1].VcMoyen, 0);
    EXPECT_FLOAT_EQ(d10b.Fils[1].FzMoyen, 0);
    EXPECT_FLOAT_EQ(d10b.VcMoyen, 0);
    // The zero sample of the second diameter adds nothing to the sum or the divisor, so the upper
    // levels keep 700 / 3, about 233.3.
    EXPECT_NEAR(outil.VcMoyen, 700.0 / 3, 1e-3);
    EXPECT_NEAR(outil.FzMoyen, (0.1 + 0.2 + 0.4) / 3, 1e-6);
    EXPECT_NEAR(op.VcMoyen, 700.0 / 3, 1e-3);
    EXPECT_NEAR(op.FzMoyen, (0.1 + 0.2 + 0.4) / 3, 1e-6);
}

TEST_F(Statistics, SearchIndexFollowsItsFlagsAndLeavesAveragesAtZero)
{
    dictionnaire();
    ToolListe& lib = Librairie();
    const int c = lib.addListedCutter(fraise(8, 2, {jeu(QStringLiteral("C45"), QStringLiteral("HM"),
                                                        QStringLiteral("EBAUCHE"), QStringLiteral("STANDARD"), 150,
                                                        0.05f)}));
    lib.addTool(assemblage(c, {jeu(QStringLiteral("ALU"), QStringLiteral("HM"), QStringLiteral("EBAUCHE"),
                                   QStringLiteral("STANDARD"), 600, 0.1f),
                               jeu(QStringLiteral("ALU"), QStringLiteral("HM"), QStringLiteral("FINITION"),
                                   QStringLiteral("STANDARD"), 700, 0.08f)}));

    struct Case {
        int outils, assemblages, records, c45Ops, aluOps;
    };
    // The passes run on the same library with no reset between them, so each call must replace the
    // previous index. With both flags set, the cutter's one set and the assembly's two give 3
    // records.
    for (const Case& k : {Case{0, 0, 0, 0, 0}, Case{1, 0, 1, 1, 0}, Case{0, 1, 2, 0, 2}, Case{1, 1, 3, 1, 2}}) {
        SCOPED_TRACE(testing::Message() << k.outils << "/" << k.assemblages);
        Indexer_Conditions(k.outils, k.assemblages);
        EXPECT_EQ(NbStatCondition(), k.records);
        const BaseMatiere& b = DataBaseMat();
        ASSERT_EQ(b.NbArbre, 2);
        EXPECT_EQ(b.Arbre[1].Nb, k.c45Ops);
        EXPECT_EQ(b.Arbre[2].Nb, k.aluOps);
        // With no C45 operation there is no first child to read.
        if (k.c45Ops) {
            // The sample has Vc 150, yet the average stays 0: indexing builds the nodes without
            // working out averages.
            EXPECT_FLOAT_EQ(b.Arbre[1].Fils[1].VcMoyen, 0);
        }
    }
    EXPECT_TRUE(ui.boxes.isEmpty()); // the index reports nothing
}

TEST_F(Statistics, TranslationReplacesAliasesAndSecondRunCountsOnlyMaterials)
{
    dictionnaire();
    Librairie().addListedCutter(fraise(10, 4, {jeu(QStringLiteral(" 1.0503 "), QStringLiteral("hm"),
                                                    QStringLiteral("roughing"), QStringLiteral("std")),
                                               jeu(QStringLiteral("ALU"), QStringLiteral("HSS"),
                                                   QStringLiteral("FINITION"), QStringLiteral("STANDARD"))}));

    const RapportModification r1 = Traduire_Conditions();
    // This reference into the library is read again after the second run, to show that the names
    // stay as they are.
    const CutParam& p = Librairie().Cutters[1].Param[1];
    EXPECT_EQ(p.WorkMat, QStringLiteral("C45"));
    EXPECT_EQ(p.ToolMat, QStringLiteral("HM"));
    EXPECT_EQ(p.TypeOfApplication, QStringLiteral("EBAUCHE"));
    EXPECT_EQ(p.WorkGroup, QStringLiteral("STANDARD"));
    EXPECT_EQ(r1.MatiereOutil, 1);
    EXPECT_EQ(r1.MatiereUsinee, 1);
    EXPECT_EQ(r1.Operation, 1); // FINITION's translation is its own name: neither changed nor counted
    EXPECT_EQ(r1.Utilisation, 1);
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Modification de :\r\n- 1 matière outil\r\n- 1 matière usinée\r\n"
                                                   "- 1 Utilisation\r\n- 1 Operation"));

    // HM's translation and C45's first alias are their own names: counted again.
    const RapportModification r2 = Traduire_Conditions();
    EXPECT_EQ(r2.MatiereOutil, 1);
    EXPECT_EQ(r2.MatiereUsinee, 1);
    EXPECT_EQ(r2.Operation, 0);
    EXPECT_EQ(r2.Utilisation, 0);
    EXPECT_EQ(p.WorkMat, QStringLiteral("C45"));
}

TEST_F(Statistics, ValidationFillsDefaultsAndSetsUseFromOperation)
{
    dictionnaire();
    ToolListe& lib = Librairie();
    CutParam vide;
    // The use follows the operation: 0 for one flagged as roughing, 1 for another known one, -1
    // for an unknown one. This set already has the value FINITION will give it, so its use is not
    // counted as changed.
    vide.TypeOfUse = 1;
    CutParam inconnue = jeu(QStringLiteral("C45"), QStringLiteral("HM"), QStringLiteral("PERCAGE"),
                            QStringLiteral("STANDARD"));
    inconnue.TypeOfUse = 0;
    CutParam ebauche = jeu(QStringLiteral("C45"), QStringLiteral("HM"), QStringLiteral(" EBAUCHE "),
                           QStringLiteral("STANDARD"));
    ebauche.TypeOfUse = 0; // already right: not counted
    Cutter prive = fraise(6, 2, {inconnue, ebauche});
    prive.AssemblyOnly = 1; // the validation visits private cutters too
    lib.addListedCutter(fraise(10, 4, {vide}));
    lib.addCutter(prive);

    // An empty operation is replaced by this setting, so it must be set before the validation
    // runs.
    settings().Methode_Utilisation_Defaut = QStringLiteral("FINITION");
    const RapportModification r = Valider_Conditions();

    const CutParam& v = lib.Cutters[1].Param[1];
    EXPECT_EQ(v.TypeOfApplication, QStringLiteral("FINITION"));
    EXPECT_EQ(v.TypeOfUse, 1);
    EXPECT_EQ(v.ToolMat, QStringLiteral("HSS"));
    EXPECT_EQ(v.WorkMat, QStringLiteral("GENERAL"));
    EXPECT_EQ(v.WorkGroup, QStringLiteral("STANDARD"));
    EXPECT_EQ(lib.Cutters[2].Param[1].TypeOfUse, -1);
    EXPECT_EQ(lib.Cutters[2].Param[2].TypeOfUse, 0);
    EXPECT_EQ(r.MatiereOutil, 2); // empty operation and empty tool material
    EXPECT_EQ(r.MatiereUsinee, 1);
    EXPECT_EQ(r.Utilisation, 1);
    EXPECT_EQ(r.Operation, 1);    // only the unknown operation changed its use
}

TEST_F(Statistics, CopyToAssembliesAddsMissingKeysOnlyAndOnce)
{
    ToolListe& lib = Librairie();
    CutParam a = jeu(QStringLiteral("C45"), QStringLiteral("HM"), QStringLiteral("EBAUCHE"), QStringLiteral("STD"), 100);
    CutParam b = jeu(QStringLiteral("ALU"), QStringLiteral("HM"), QStringLiteral("EBAUCHE"), QStringLiteral("STD"), 300);
    const int c = lib.addListedCutter(fraise(10, 4, {a, b}));
    CutParam propre = a;
    propre.Vc = 55; // same four names, own values
    lib.addTool(assemblage(c, {propre}));
    lib.addTool(assemblage(c));
    lib.addTool(assemblage(0)); // no cutter

    // The first assembly lacks only ALU and the second lacks both sets, which makes 3; the third
    // has no cutter to copy from.
    EXPECT_EQ(Basculer_Conditions_Outil(), 3);
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Fin du traitement 3 Conditions modifiés"));
    EXPECT_EQ(ui.boxes.last().icon, ui::Icon::Information);
    const Tool& t1 = lib.Tools[1];
    ASSERT_EQ(t1.NbCutPara, 2);
    // The four names alone decide whether a set is already there, so the assembly keeps its Vc of
    // 55 rather than the cutter's 100.
    EXPECT_FLOAT_EQ(t1.Param[1].Vc, 55);
    EXPECT_EQ(t1.Param[2].WorkMat, QStringLiteral("ALU"));
    EXPECT_EQ(lib.Tools[2].NbCutPara, 2);
    EXPECT_EQ(lib.Tools[2].Param.count(), 2);
    EXPECT_EQ(lib.Tools[3].NbCutPara, 0);

    // A second run finds every key in place, so it copies nothing and the counts stay at 2.
    EXPECT_EQ(Basculer_Conditions_Outil(), 0);
    EXPECT_EQ(lib.Tools[1].NbCutPara, 2);
    EXPECT_EQ(lib.Tools[2].NbCutPara, 2);
}

} // namespace
