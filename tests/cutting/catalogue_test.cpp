// The material catalogue editor's work on the dictionary and on the
// statistics tree, without its window.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "cutting/basematiere.h"
#include "cutting/module_affichage_parametres_catalogue.h"
#include "cutting/module_gestion_parametres.h"
#include "cutting/module_gestion_parametres_stats.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace Module_Affichage_Parametres;

namespace {

// Makes a set with the four key fields filled and only Vc and Fz as data. STANDARD is the one
// usage the fixture registers.
CutParam jeu(const char* matiere, const char* outil, const char* operation, float vc, float fz)
{
    CutParam p;
    p.WorkMat = QString::fromUtf8(matiere);
    p.ToolMat = QString::fromUtf8(outil);
    p.TypeOfApplication = QString::fromUtf8(operation);
    p.WorkGroup = QStringLiteral("STANDARD");
    p.Vc = vc;
    p.Fz = fz;
    return p;
}

// Makes a mill with its sets attached and takes NbCutPara from the array, so the counter and the
// content cannot disagree.
Cutter fraise(const char* ident, float d, int z, std::initializer_list<CutParam> jeux = {})
{
    Cutter c;
    c.Ident = QString::fromUtf8(ident);
    c.Diameter = d;
    c.EdgeNr = z;
    for (const CutParam& p : jeux)
        c.Param.append(p);
    c.NbCutPara = c.Param.count();
    return c;
}

// The key of the first tree node whose text is `texte` under a key starting with `prefixe`.
QString cleDe(const QList<NoeudAffiche>& noeuds, const QString& prefixe, const QString& texte)
{
    // The prefix is needed because the same text can stand in several places, such as HM under
    // both EBAUCHE and FINITION. With no match the result is an empty key.
    for (const NoeudAffiche& n : noeuds)
        if (n.Cle.startsWith(prefixe) && n.Texte == texte)
            return n.Cle;
    return QString();
}

// Lists the texts of the direct children only, in the order of the node list, so the tests that
// use it check order as well as content.
QStringList textesSous(const QList<NoeudAffiche>& noeuds, const QString& parent)
{
    QStringList t;
    for (const NoeudAffiche& n : noeuds)
        if (n.Parent == parent)
            t.append(n.Texte);
    return t;
}

// Gives each test a small dictionary built by hand. Node keys are made of positions counted from 1
// in these lists, so the order of the add calls below decides what MO_1 or GS_1_2 means in the
// tests.
class Catalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        resetDataBaseMat();
        resetStatConditions();
        Etat().reset();
        model::reset();
        textesAvant = Ressource::TableTextes();
        // The tests compare displayed French texts such as "Nouveau" and "Diamètre nulle", so they
        // need this table whatever was loaded before.
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);

        // The three groups have 3, 1 and 2 classifications on purpose: moving a material that
        // holds position 2 between them meets one group with such a position and one without.
        BaseMatiere& b = DataBaseMat();
        GroupeMatiere g1;
        g1.Nom = QStringLiteral("P Aciers");
        g1.add(EntreeBase{QStringLiteral("P1"), {}, {}});
        g1.add(EntreeBase{QStringLiteral("P2"), {}, {}});
        g1.add(EntreeBase{QStringLiteral("P3"), {}, {}});
        b.Groupes.add(g1);
        GroupeMatiere g2;
        g2.Nom = QStringLiteral("N Alu");
        g2.add(EntreeBase{QStringLiteral("N1"), {}, {}});
        b.Groupes.add(g2);
        GroupeMatiere g3;
        g3.Nom = QStringLiteral("M Inox");
        g3.add(EntreeBase{QStringLiteral("M1"), {}, {}});
        g3.add(EntreeBase{QStringLiteral("M2"), {}, {}});
        b.Groupes.add(g3);
        b.Utilisations.add(EntreeBase{QStringLiteral("STANDARD"), {}, {}});
        OperationMatiere op;
        op.Nom = QStringLiteral("EBAUCHE");
        op.Ebauche = 1;
        op.TypeOperation = 1;
        b.Operations.add(op);
        // The same object is reused, so FINITION keeps TypeOperation 1 and differs from EBAUCHE
        // only in its name and roughing flag.
        op.Nom = QStringLiteral("FINITION");
        op.Ebauche = 0;
        b.Operations.add(op);
        b.addMatiereOutil(MatiereOutil{QStringLiteral("HM"), {}, {}});
        b.addMatiereOutil(MatiereOutil{QStringLiteral("HSS"), {}, {}});
        b.addMatiereOutil(MatiereOutil{QStringLiteral("CERMET"), {}, {}});
        MatiereUsinee c45;
        c45.Nom = QStringLiteral("C45");
        // Both identifiers count from 1: group "P Aciers", classification "P2". ALU below is left
        // without either.
        c45.IdGroupe = 1;
        c45.IdSousGroupe = 2;
        c45.addTraduction(QStringLiteral("1.0503"));
        b.addMatiereUsinee(c45);
        MatiereUsinee alu;
        alu.Nom = QStringLiteral("ALU");
        b.addMatiereUsinee(alu);
        BaseMatiereChargee() = -1;
    }
    void TearDown() override
    {
        resetDataBaseMat();
        resetStatConditions();
        Etat().reset();
        model::reset();
        Ressource::TableTextes() = textesAvant;
    }
    // A library whose scan gives: C45 -> EBAUCHE -> HM (D10 Z4, D0 Z0), HSS;
    // C45 -> FINITION -> HM; ALU -> EBAUCHE -> CERMET.
    void bibliotheque()
    {
        ToolListe& lib = Librairie();
        lib.addListedCutter(fraise("F10", 10, 4,
                                   {jeu("C45", "HM", "EBAUCHE", 200, 0.08f), jeu("C45", "HM", "FINITION", 240, 0.05f),
                                    jeu("C45", "HSS", "EBAUCHE", 30, 0.04f), jeu("ALU", "CERMET", "EBAUCHE", 600, 0.1f)}));
        // The zero diameter and tooth count give the tree a node on which speeds and feeds cannot
        // be computed; the division tests rely on it.
        lib.addListedCutter(fraise("F0", 0, 0, {jeu("C45", "HM", "EBAUCHE", 180, 0.06f)}));
        // The scan reads the sets of the library and fills both the flat list of statistics and
        // the tree b.Arbre. It has to run after the cutters are added.
        Module_Gestion_Parametres::Scanner_Conditions();
        // Dropping the boxes seen so far lets a test count only those raised by its own calls.
        ui.boxes.clear();
    }
    std::vector<Ressource::TexteId> textesAvant;
    // Stands in for the user interface: it records message boxes and status texts and supplies the
    // scripted answers to questions.
    ScriptedUi ui;
};

TEST_F(Catalogue, AddingAndDeletingEntriesByKind)
{
    BaseMatiere& b = DataBaseMat();
    struct Cas {
        const char* cle;
        bool ajoute;
    };
    // Either the heading of a list or one of its items is enough to name the list that grows.
    // Groups, classifications and the file node accept no addition. Two additions per list take
    // the tool materials from 3 to 5, the operations from 2 to 4 and the usages from 1 to 3.
    for (const Cas& c : {Cas{"MATIERE-OUTIL", true}, Cas{"MO_2", true}, Cas{"OPERATION", true}, Cas{"TO_1", true},
                         Cas{"UTILISATION", true}, Cas{"UT_1", true}, Cas{"GP_1", false}, Cas{"GS_1_2", false},
                         Cas{"FICHIER", false}})
        EXPECT_EQ(Ajouter_Entree(QString::fromLatin1(c.cle)), c.ajoute) << c.cle;
    EXPECT_EQ(b.NbMatiereOutil, 5);
    EXPECT_EQ(b.Operations.Nb, 4);
    EXPECT_EQ(b.Operations.at(4).Ebauche, 0);
    EXPECT_EQ(b.Operations.at(4).TypeOperation, 0);
    EXPECT_EQ(b.Utilisations.Nb, 3);
    EXPECT_EQ(b.Groupes.Nb, 3);

    // "Nouveau" at the end, one empty alias, the list expanded in the rebuilt tree.
    ASSERT_TRUE(Ajouter_Entree(QStringLiteral("MATIERE-USINE")));
    ASSERT_EQ(b.NbMatiereUsinee, 3);
    const MatiereUsinee& nouveau = b.matiereUsinee(3);
    EXPECT_EQ(nouveau.Nom, QStringLiteral("Nouveau"));
    EXPECT_EQ(nouveau.NbTraduction, 1);
    // The text "Nouveau" is the name of the material; its first alias exists but holds no text.
    EXPECT_EQ(nouveau.Traduction.value(1), QString());
    const QList<NoeudAffiche> arbre = Remplir_Arbre_Matiere(0);
    EXPECT_EQ(textesSous(arbre, QStringLiteral("MATIERE-USINE")),
              (QStringList{QStringLiteral("C45"), QStringLiteral("ALU"), QStringLiteral("Nouveau")}));
    for (const NoeudAffiche& n : arbre) {
        if (n.Cle == QLatin1String("MATIERE-USINE")) {
            EXPECT_TRUE(n.Deplie);
        }
    }

    EXPECT_TRUE(Supprimer_Entree(QStringLiteral("MU_3")));
    EXPECT_EQ(b.NbMatiereUsinee, 2);
    EXPECT_EQ(textesSous(Remplir_Arbre_Matiere(0), QStringLiteral("MATIERE-USINE")),
              (QStringList{QStringLiteral("C45"), QStringLiteral("ALU")}));

    // The first tool material deleted: the others move up; out of range and other kinds delete nothing.
    EXPECT_TRUE(Supprimer_Entree(QStringLiteral("MO_1")));
    // A key is a position, not an identity: after this deletion MO_1 means HSS. Keys collected
    // before a deletion must not be used after it.
    EXPECT_EQ(b.matiereOutil(1).Nom, QStringLiteral("HSS"));
    EXPECT_FALSE(Supprimer_Entree(QStringLiteral("MO_9")));
    EXPECT_FALSE(Supprimer_Entree(QStringLiteral("MATIERE-OUTIL")));
    EXPECT_FALSE(Supprimer_Entree(QStringLiteral("GS_1_1")));
    EXPECT_EQ(b.Groupes.at(1).Nb, 3);
}

TEST_F(Catalogue, FramesShowAndSaveTheSelectedEntry)
{
    BaseMatiere& b = DataBaseMat();
    struct Cas {
        const char* cle;
        Cadre cadre;
    };
    // Showing a node also records the selection that the Lire_ and Enregistrer_ calls below work
    // on, so each of them needs an Afficher_Noeud first. PU_1_1 gets its frame here although
    // nothing has been scanned.
    for (const Cas& c : {Cas{"GS_1_2", Cadre::Classification}, Cas{"MO_1", Cadre::MatiereOutil},
                         Cas{"TO_2", Cadre::Operation}, Cas{"UT_1", Cadre::Utilisation},
                         Cas{"MU_1", Cadre::MatiereUsinee}, Cas{"PU_1_1", Cadre::Parametre},
                         Cas{"GP_1", Cadre::Aucun}, Cas{"MATIERE-USINE", Cadre::Aucun}, Cas{"FICHIER", Cadre::Aucun}})
        EXPECT_EQ(Afficher_Noeud(QString::fromLatin1(c.cle)), c.cadre) << c.cle;

    // A classification of group 1, position 2.
    Afficher_Noeud(QStringLiteral("GS_1_2"));
    ChampsEntree e;
    ASSERT_TRUE(Lire_Classification(e));
    EXPECT_EQ(e.Nom, QStringLiteral("P2"));
    // The line break inside the description must come back unchanged, carriage return included.
    ASSERT_TRUE(Enregistrer_Classification({QStringLiteral("P2 bis"), QStringLiteral("P2b"),
                                            QStringLiteral("ligne 1\r\nligne 2")}));
    EXPECT_EQ(b.Groupes.at(1).Classification[2].Nom, QStringLiteral("P2 bis"));
    EXPECT_EQ(b.Groupes.at(1).Classification[2].Description, QStringLiteral("ligne 1\r\nligne 2"));

    // An operation: the type combo's seven texts; an empty combo saves -1.
    Afficher_Noeud(QStringLiteral("TO_1"));
    ChampsOperation o;
    ASSERT_TRUE(Lire_Operation(o));
    EXPECT_EQ(o.Types.size(), 7);
    EXPECT_EQ(o.Types.first(), QStringLiteral("Générale"));
    EXPECT_TRUE(o.Ebauche);
    EXPECT_EQ(o.TypeOperation, 1);
    o.Nom = QStringLiteral("EBAUCHE LOURDE");
    o.Ebauche = false;
    // The index and the text of the combo are changed together in both saves, as a user's choice
    // would do.
    o.TypeOperation = -1;
    o.TexteType.clear();
    ASSERT_TRUE(Enregistrer_Operation(o));
    EXPECT_EQ(b.Operations.at(1).Nom, QStringLiteral("EBAUCHE LOURDE"));
    EXPECT_EQ(b.Operations.at(1).Ebauche, 0);
    EXPECT_EQ(b.Operations.at(1).TypeOperation, -1);
    o.TypeOperation = 3;
    o.TexteType = o.Types.at(3);
    Enregistrer_Operation(o);
    EXPECT_EQ(b.Operations.at(1).TypeOperation, 3);
    // The tree keeps the old name until it is rebuilt.

    // A machined material: force factors by their leading number, 0 when none.
    Afficher_Noeud(QStringLiteral("MU_1"));
    ChampsMatiereUsinee m;
    ASSERT_TRUE(Lire_Matiere_Usinee(m));
    EXPECT_EQ(m.Traductions, QStringList{QStringLiteral("1.0503")});
    // The form counts its combo entries from 0 while the dictionary counts from 1: IdGroupe 1 is
    // shown as 0 and IdSousGroupe 2 as 1.
    EXPECT_EQ(m.Groupe, 0);
    EXPECT_EQ(m.SousGroupes.size(), 3);
    EXPECT_EQ(m.SousGroupe, 1);
    // The text after the number is ignored, so "1500.5 N" saves 1500.5; leading blanks are
    // skipped, and text without a number saves 0 instead of refusing the whole form.
    m.FKc1 = QStringLiteral("1500.5 N");
    m.FKc2 = QStringLiteral("abc");
    m.FKc3 = QStringLiteral(" 1800");
    m.MatiereFAO = true;
    m.Durete = QStringLiteral("HB 200");
    ASSERT_TRUE(Enregistrer_Matiere_Usinee(m));
    const MatiereUsinee& c45 = b.matiereUsinee(1);
    EXPECT_FLOAT_EQ(c45.FKc1, 1500.5f);
    EXPECT_FLOAT_EQ(c45.FKc2, 0);
    EXPECT_FLOAT_EQ(c45.FKc3, 1800);
    EXPECT_EQ(c45.MatiereFAO, 1);
    EXPECT_EQ(c45.Durete, QStringLiteral("HB 200"));

    // A selection past the list writes nothing.
    Afficher_Noeud(QStringLiteral("MO_7"));
    // Only three tool materials exist, so the selection of position 7 is accepted but reading and
    // saving must check it against the list and return false.
    EXPECT_FALSE(Enregistrer_Matiere_Outil({QStringLiteral("X"), {}, {}}));
    EXPECT_FALSE(Lire_Matiere_Outil(e));
}

TEST_F(Catalogue, GroupChangeKeepsTheClassificationPosition)
{
    Afficher_Noeud(QStringLiteral("MU_1")); // group 1, classification 2
    // A value that neither call returns, so the checks below prove that the output was written.
    int selection = -9;
    // The argument is a combo index from 0, so 2 selects group 3. Position 2 exists there and is
    // shown as selection 1.
    EXPECT_EQ(Changer_Groupe(2, selection), (QStringList{QStringLiteral("M1"), QStringLiteral("M2")}));
    EXPECT_EQ(selection, 1);
    EXPECT_EQ(DataBaseMat().matiereUsinee(1).IdGroupe, 3);
    EXPECT_EQ(Changer_Groupe(1, selection), QStringList{QStringLiteral("N1")});
    EXPECT_EQ(selection, -1); // the one-classification group has no second
    // Only the displayed selection is lost: the stored position is still 2, so it applies again if
    // the material returns to a larger group.
    EXPECT_EQ(DataBaseMat().matiereUsinee(1).IdSousGroupe, 2);
    Changer_Sous_Groupe(0);
    EXPECT_EQ(DataBaseMat().matiereUsinee(1).IdSousGroupe, 1);
}

TEST_F(Catalogue, AliasesAddedRenamedDeleted)
{
    Afficher_Noeud(QStringLiteral("MU_1"));
    const NoeudAffiche n = Ajouter_Traduction();
    // The key of the freshly added node contains a blank, while the rebuilt tree below uses Trad_2
    // without one. Code that reads the number has to accept both forms.
    EXPECT_EQ(n.Cle, QStringLiteral("Trad_ 2"));
    EXPECT_EQ(n.Texte, QStringLiteral("Nouveau"));
    MatiereUsinee& c45 = DataBaseMat().matiereUsinee(1);
    ASSERT_EQ(c45.NbTraduction, 2);
    // The node shows "Nouveau" but the dictionary stores an empty alias until the node is renamed.
    EXPECT_EQ(c45.Traduction[2], QString()); // never edited: saved empty
    EXPECT_TRUE(Module_Gestion_Parametres::Texte_Base_Matiere(DataBaseMat()).contains("1.0503"));

    Ajouter_Traduction();
    EXPECT_TRUE(Renommer_Traduction(3, QStringLiteral("CK45")));
    EXPECT_FALSE(Renommer_Traduction(4, QStringLiteral("X")));
    // The list was "1.0503", empty, "CK45". Removing the first shifts the others down by one, and
    // the rebuilt tree numbers them again from 1.
    EXPECT_TRUE(Supprimer_Traduction(QStringLiteral("Trad_1")));
    EXPECT_EQ(c45.NbTraduction, 2);
    const QList<NoeudAffiche> arbre = Arbre_Traductions();
    ASSERT_EQ(arbre.size(), 2);
    EXPECT_EQ(arbre[0].Cle, QStringLiteral("Trad_1"));
    EXPECT_EQ(arbre[0].Texte, QString());
    EXPECT_EQ(arbre[1].Cle, QStringLiteral("Trad_2"));
    EXPECT_EQ(arbre[1].Texte, QStringLiteral("CK45"));
    EXPECT_FALSE(Supprimer_Traduction(QStringLiteral("Trad_5")));
}

TEST_F(Catalogue, PopupMenusByNode)
{
    bibliotheque();
    struct Cas {
        const char* cle;
        Popup p;
    };
    // Validation is offered only on a tool-material node, which has exactly three positions after
    // PU: material, operation, tool material. One level more or less gives no menu, nor does a 0
    // in the third place. The editable lists offer the same menu on their heading and on their
    // items.
    for (const Cas& c : {Cas{"PU_1_1_1", Popup::Validation}, Cas{"PU_1_1", Popup::Aucun}, Cas{"PU_1_1_1_1", Popup::Aucun},
                         Cas{"PU_1_1_0", Popup::Aucun}, Cas{"TO_1", Popup::Modification},
                         Cas{"MO_2", Popup::Modification}, Cas{"MU_1", Popup::Modification},
                         Cas{"UT_1", Popup::Modification}, Cas{"MATIERE-USINE", Popup::Modification},
                         Cas{"OPERATION", Popup::Modification}, Cas{"GS_1_1", Popup::Aucun}, Cas{"GP_1", Popup::Aucun},
                         Cas{"FICHIER", Popup::Aucun}})
        EXPECT_EQ(Popup_Noeud(QString::fromLatin1(c.cle)), c.p) << c.cle;
}

TEST_F(Catalogue, StatisticsNodesShowTheirAverages)
{
    bibliotheque();
    const QList<NoeudAffiche> arbre = Remplir_Arbre_Matiere(-1);
    const QString hm = cleDe(arbre, QStringLiteral("PU_1_1_"), QStringLiteral("HM"));
    ASSERT_EQ(hm, QStringLiteral("PU_1_1_1"));

    // A PU_ key goes down through material, operation, tool material, diameter and teeth, and the
    // fields shown depend on that depth. An operation has averages for Vc and fz, but no diameter
    // from which to get N, hence no F.
    VueStatistiques v = Afficher_Statistiques(QStringLiteral("PU_1_1"));
    EXPECT_TRUE(v.Change);
    EXPECT_TRUE(v.VoirVc && v.VoirFz && !v.VoirN && !v.VoirF);
    EXPECT_TRUE(v.GrapheFz.Visible && v.GrapheVc.Visible);
    // A material node leaves the view unchanged, yet it still moves the selection: the material
    // becomes 1 and the deeper index goes back to 0, so later saves do not hit the previous node.
    EXPECT_EQ(Afficher_Statistiques(QStringLiteral("PU_1")).Change, false);
    EXPECT_EQ(Etat().SelectionNoeudMatiere, 1);
    EXPECT_EQ(Etat().SelectionIndex2, 0);

    // Diameter 10 under HM: its Vc and N; the fz chart hidden.
    v = Afficher_Statistiques(QStringLiteral("PU_1_1_1_1"));
    EXPECT_EQ(v.Vc, QStringLiteral("200"));
    EXPECT_EQ(v.N, QStringLiteral("6366")); // 1000 x 200 / (pi x 10) = 6366.2
    EXPECT_TRUE(v.VoirVc && v.VoirN && !v.VoirFz && !v.VoirF);
    EXPECT_FALSE(v.GrapheFz.Visible);
    EXPECT_TRUE(v.GrapheVc.Visible);
    EXPECT_FLOAT_EQ(v.GrapheVc.XMin, 179); // smallest Vc of C45/HM - 1
    // The 240 comes from the FINITION set although the selected node lies under EBAUCHE, so the
    // axis covers the tool material across the operations of C45.
    EXPECT_FLOAT_EQ(v.GrapheVc.XMax, 241);

    // Its 4-teeth node: F = fz x Z x N.
    v = Afficher_Statistiques(QStringLiteral("PU_1_1_1_1_1"));
    EXPECT_EQ(v.Fz, QStringLiteral("0.08"));
    EXPECT_EQ(v.F, QStringLiteral("2037")); // 0.08 x 4 x 6366.2
    EXPECT_TRUE(v.VoirVc && v.VoirN && v.VoirFz && v.VoirF);
    EXPECT_FLOAT_EQ(v.GrapheFz.XMin, 0);
    // The largest fz of C45 with HM is 0.08, and the axis ends 0.1 beyond it.
    EXPECT_NEAR(v.GrapheFz.XMax, 0.18, 1e-6);

    // Diameter 0: no division, N left empty.
    v = Afficher_Statistiques(QStringLiteral("PU_1_1_1_2"));
    // Vc does not depend on the diameter, so it is still shown where N cannot be.
    EXPECT_EQ(v.Vc, QStringLiteral("180"));
    EXPECT_EQ(v.N, QString());
}

TEST_F(Catalogue, AveragesEditedAndDerived)
{
    bibliotheque();
    BaseMatiere& b = DataBaseMat();
    // Refers to the node C45, EBAUCHE, HM inside the tree itself, so the checks see what each call
    // wrote. It stays valid because nothing in this test rebuilds the tree.
    NoeudStat& hm = b.Arbre[1].Fils[1].Fils[1];

    Afficher_Statistiques(QStringLiteral("PU_1_1_1"));
    EXPECT_TRUE(Enregistrer_Moyennes(QStringLiteral("210"), QStringLiteral("0.07")));
    EXPECT_FLOAT_EQ(hm.VcMoyen, 210);
    EXPECT_FLOAT_EQ(hm.FzMoyen, 0.07f);
    // Below a tool-material node, that node is the one written.
    Afficher_Statistiques(QStringLiteral("PU_1_1_1_1_1"));
    // The selection is two levels deeper, at teeth, but the averages go to the HM node above it
    // and not to the diameter or teeth nodes.
    Enregistrer_Moyennes(QStringLiteral("205"), QStringLiteral("0.075"));
    EXPECT_FLOAT_EQ(hm.VcMoyen, 205);
    // The operation node.
    Afficher_Statistiques(QStringLiteral("PU_1_1"));
    Enregistrer_Moyennes(QStringLiteral("150"), QStringLiteral("0.1"));
    EXPECT_FLOAT_EQ(b.Arbre[1].Fils[1].VcMoyen, 150);

    // N 1000 at D 10: Vc = 10 pi, seven significant digits.
    Afficher_Statistiques(QStringLiteral("PU_1_1_1_1"));
    QString vc;
    // The call does two things: it returns the text for the field and stores the value in the
    // selected diameter node. Vc = pi x 10 x 1000 / 1000 = 31.41593.
    ASSERT_TRUE(Vc_Depuis_N(QStringLiteral("1000"), vc));
    EXPECT_EQ(vc, QStringLiteral("31.41593"));
    EXPECT_FLOAT_EQ(hm.FilsDiametre[1].VcMoyen, 31.415927f);

    // F 800 at N 2000 and 4 teeth: fz 0.1.
    Afficher_Statistiques(QStringLiteral("PU_1_1_1_1_1"));
    QString fz;
    // 800 / (2000 x 4) = 0.1. The result is stored in the teeth node below the diameter, not in
    // the diameter node itself.
    ASSERT_TRUE(Fz_Depuis_F(QStringLiteral("800"), QStringLiteral("2000"), fz));
    EXPECT_EQ(fz, QStringLiteral("0.1"));
    EXPECT_FLOAT_EQ(hm.FilsDiametre[1].Fils[1].FzMoyen, 0.1f);

    // Zero N, zero teeth, zero diameter: a status message and nothing changed.
    ui.status2.clear();
    // This marker text shows that a refused computation leaves the field's content alone.
    fz = QStringLiteral("inchangé");
    EXPECT_FALSE(Fz_Depuis_F(QStringLiteral("800"), QStringLiteral("0"), fz));
    EXPECT_EQ(fz, QStringLiteral("inchangé"));
    EXPECT_FLOAT_EQ(hm.FilsDiametre[1].Fils[1].FzMoyen, 0.1f);
    EXPECT_FALSE(ui.lastStatus().isEmpty());
    Afficher_Statistiques(QStringLiteral("PU_1_1_1_2_1")); // D 0, Z 0
    ui.status2.clear();
    // N is valid this time, but the node has no teeth, so the divisor is still 0.
    EXPECT_FALSE(Fz_Depuis_F(QStringLiteral("800"), QStringLiteral("1000"), fz));
    EXPECT_FALSE(ui.lastStatus().isEmpty());
    Afficher_Statistiques(QStringLiteral("PU_1_1_1_2"));
    ui.status2.clear();
    EXPECT_FALSE(Vc_Depuis_N(QStringLiteral("1000"), vc));
    EXPECT_EQ(ui.lastStatus(), QStringLiteral("Diamètre nulle"));
    // 180 is the average from the scan; the refused call must not replace it.
    EXPECT_FLOAT_EQ(hm.FilsDiametre[2].VcMoyen, 180);

    // Nothing selected at the level: refused.
    Afficher_Statistiques(QStringLiteral("PU_1"));
    // PU_1 names only a material, which carries no averages to write.
    EXPECT_FALSE(Enregistrer_Moyennes(QStringLiteral("1"), QStringLiteral("1")));
    EXPECT_FALSE(Vc_Depuis_N(QStringLiteral("1000"), vc));
}

TEST_F(Catalogue, ValidationWritesRecommendedPoints)
{
    bibliotheque();
    BaseMatiere& b = DataBaseMat();
    MatiereUsinee& c45 = b.matiereUsinee(1);
    // Gives HSS an outdated point with values unlike the scanned ones, so an overwrite can be told
    // from an addition.
    c45.addPoint(PointVcFz{QStringLiteral("HSS"), 0.01f, 10});
    NoeudStat& hss = b.Arbre[1].Fils[1].Fils[2];
    // Nodes hold a position in the tool-material list rather than a name; this makes sure the
    // second child really is HSS before the keys below rely on it.
    ASSERT_EQ(b.matiereOutil(hss.Id).Nom, QStringLiteral("HSS"));

    // An existing point for the tool material is overwritten.
    EXPECT_EQ(Valider_Noeud_Outil(QStringLiteral("PU_1_1_2")), 1);
    ASSERT_EQ(c45.NbPoint, 1);
    EXPECT_FLOAT_EQ(c45.Point[1].Vc, 30);
    EXPECT_FLOAT_EQ(c45.Point[1].Fz, 0.04f);
    // Otherwise one is appended.
    EXPECT_EQ(Valider_Noeud_Outil(QStringLiteral("PU_1_1_1")), 2);
    ASSERT_EQ(c45.NbPoint, 2);
    EXPECT_EQ(c45.Point[2].MatiereOutil, QStringLiteral("HM"));
    // Not a tool-material node.
    for (const char* cle : {"PU_1_1", "PU_1_1_1_1", "PU_1_0_1", "MO_1", "PU_9_1_1"})
        EXPECT_EQ(Valider_Noeud_Outil(QString::fromLatin1(cle)), 0) << cle;
}

TEST_F(Catalogue, ValidateAllReportsTheAppendedPoints)
{
    bibliotheque();
    // HM stands under EBAUCHE and FINITION of C45: one point, the last occurrence's averages.
    const int n = Valider_Tous();
    // Four tool-material nodes are visited, but the second HM finds the point made by the first
    // and overwrites it. Only appended points count, so the result is 3.
    EXPECT_EQ(n, 3); // C45/HM, C45/HSS, ALU/CERMET
    const MatiereUsinee& c45 = DataBaseMat().matiereUsinee(1);
    ASSERT_EQ(c45.NbPoint, 2);
    EXPECT_EQ(c45.Point[1].MatiereOutil, QStringLiteral("HM"));
    EXPECT_FLOAT_EQ(c45.Point[1].Vc, 240);
    EXPECT_FLOAT_EQ(c45.Point[1].Fz, 0.05f);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Ajout de:3 Paramètre(s)"));
    EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::Ok);
    // By now each tool material has its point, so a second run can only overwrite and adds
    // nothing.
    EXPECT_EQ(Valider_Tous(), 0);
}

TEST_F(Catalogue, RenamingATreeToolMaterialToAnEarlierName)
{
    bibliotheque();
    BaseMatiere& b = DataBaseMat();
    // PU_1_1_2 is HSS (position 2); renamed HM it refers to the earlier HM.
    EXPECT_TRUE(Renommer_Noeud_Outil(QStringLiteral("PU_1_1_2"), QStringLiteral("HM")));
    EXPECT_EQ(b.matiereOutil(1).Nom, QStringLiteral("HM"));
    EXPECT_EQ(b.matiereOutil(2).Nom, QStringLiteral("HM"));
    EXPECT_EQ(b.Arbre[1].Fils[1].Fils[2].Id, 1);
    EXPECT_FALSE(Renommer_Noeud_Outil(QStringLiteral("PU_1_1"), QStringLiteral("X")));
    EXPECT_FALSE(Renommer_Noeud_Outil(QStringLiteral("MO_1"), QStringLiteral("X")));
    EXPECT_EQ(b.matiereOutil(1).Nom, QStringLiteral("HM"));
}

TEST_F(Catalogue, DeletingAnEntryRenumbersTheStatisticsTree)
{
    bibliotheque();
    BaseMatiere& b = DataBaseMat();
    // The first tool material (HM) deleted: its nodes go, HSS and CERMET keep their names.
    ASSERT_TRUE(Supprimer_Entree(QStringLiteral("MO_1")));
    QList<NoeudAffiche> arbre = Remplir_Arbre_Matiere(-1);
    EXPECT_EQ(textesSous(arbre, QStringLiteral("PU_1")), QStringList{QStringLiteral("EBAUCHE")}); // FINITION held only HM
    EXPECT_EQ(textesSous(arbre, QStringLiteral("PU_1_1")), QStringList{QStringLiteral("HSS")});
    EXPECT_EQ(textesSous(arbre, QStringLiteral("PU_2_1")), QStringList{QStringLiteral("CERMET")});
    for (const StatCondition& s : StatConditions())
        EXPECT_TRUE(s.IdMatiereOutil == 1 || s.IdMatiereOutil == 2);
    // Of the five scanned sets three used HM, one of them on the cutter of diameter 0, so the HSS
    // and CERMET sets remain.
    EXPECT_EQ(NbStatCondition(), 2);
    // "Valider" no longer writes a point for the wrong tool material.
    EXPECT_EQ(Valider_Noeud_Outil(QStringLiteral("PU_1_1_1")), 2);
    EXPECT_EQ(b.matiereUsinee(1).Point[1].MatiereOutil, QStringLiteral("HSS"));

    // The first operation deleted: ALU loses its only operation node.
    ASSERT_TRUE(Supprimer_Entree(QStringLiteral("TO_1")));
    // FINITION went with HM above, so the nodes left were all under EBAUCHE, and removing it
    // empties the statistics branch for both materials.
    arbre = Remplir_Arbre_Matiere(-1);
    EXPECT_TRUE(textesSous(arbre, QStringLiteral("PARAMETRE-MATIERE")).isEmpty());

    // The first machined material deleted: its material node goes, ALU's moves up.
    resetStatConditions();
    resetDataBaseMat();
    // Starts again from a full dictionary and an empty library. The reference b is used after
    // this, which relies on DataBaseMat() returning the same object after its reset.
    SetUp();
    bibliotheque();
    ASSERT_TRUE(Supprimer_Entree(QStringLiteral("MU_1")));
    EXPECT_EQ(b.NbArbre, 1);
    // ALU was material 2; its node must now point to 1, the position it has taken in the list.
    EXPECT_EQ(b.Arbre[1].IdMatiere, 1);
    arbre = Remplir_Arbre_Matiere(-1);
    EXPECT_EQ(textesSous(arbre, QStringLiteral("PARAMETRE-MATIERE")), QStringList{QStringLiteral("ALU")});
    for (const StatCondition& s : StatConditions())
        EXPECT_EQ(s.IdMatiere, 1);
}

TEST_F(Catalogue, PointsRenamedDeletedAndClicked)
{
    BaseMatiere& b = DataBaseMat();
    MatiereUsinee& c45 = b.matiereUsinee(1);
    c45.addPoint(PointVcFz{QStringLiteral("HM"), 0.08f, 220});
    c45.addPoint(PointVcFz{QStringLiteral("HSS"), 0.03f, 35});
    c45.addPoint(PointVcFz{QStringLiteral("CERMET"), 0.1f, 300});
    // Selects the material whose points the calls below read and change.
    Afficher_Noeud(QStringLiteral("MU_1"));
    const QList<NoeudAffiche> arbre = Arbre_Points();
    // One root for the material, then three nodes for each of the three points: the tool material,
    // its Vc and its Fz.
    ASSERT_EQ(arbre.size(), 10);
    EXPECT_EQ(arbre[0].Cle, QStringLiteral("MATIERE"));
    EXPECT_EQ(arbre[0].Texte, QStringLiteral("C45"));
    EXPECT_EQ(arbre[1].Cle, QStringLiteral("Mat_1"));
    EXPECT_EQ(arbre[2].Cle, QStringLiteral("Vc_Mat_1"));
    EXPECT_EQ(arbre[2].Texte, QStringLiteral("Vc=220"));
    EXPECT_EQ(arbre[3].Texte, QStringLiteral("Fz=0.08"));

    // The second of three deleted.
    bool point = false;
    // The return value says whether the statistics tree must be rebuilt; the last argument says
    // whether the click hit a point. A Vc line under a point is not the point itself.
    EXPECT_FALSE(Clic_Point(QStringLiteral("Vc_Mat_2"), false, &point));
    EXPECT_FALSE(point);
    EXPECT_FALSE(Clic_Point(QStringLiteral("Mat_2"), false, &point)); // no tree to rebuild
    EXPECT_TRUE(point);
    EXPECT_EQ(Etat().SelectionIndex2, 2);
    // Takes no argument: it deletes the point recorded by the click just before. CERMET then moves
    // up to position 2.
    EXPECT_TRUE(Supprimer_Point());
    ASSERT_EQ(c45.NbPoint, 2);
    EXPECT_EQ(c45.Point[1].MatiereOutil, QStringLiteral("HM"));
    EXPECT_EQ(c45.Point[2].MatiereOutil, QStringLiteral("CERMET"));

    // Renaming a point to an unknown tool material adds it to the dictionary.
    Clic_Point(QStringLiteral("Mat_2"), false);
    EXPECT_TRUE(Renommer_Outil_Point(QStringLiteral("PCD")));
    EXPECT_EQ(c45.Point[2].MatiereOutil, QStringLiteral("PCD"));
    EXPECT_EQ(b.NbMatiereOutil, 4);
    // HSS is already in the dictionary, so this rename adds no entry and the count stays at 4.
    EXPECT_TRUE(Renommer_Outil_Point(QStringLiteral("HSS")));
    EXPECT_EQ(b.NbMatiereOutil, 4);

    // A left click without statistics builds the one-material tree.
    Etat().ParamCoupeEdite.Comment = QStringLiteral("gardé");
    point = false;
    EXPECT_TRUE(Clic_Point(QStringLiteral("Mat_1"), true, &point));
    EXPECT_TRUE(point);
    EXPECT_EQ(Etat().ParamCoupeEdite.WorkMat, QStringLiteral("C45"));
    EXPECT_EQ(Etat().ParamCoupeEdite.ToolMat, QStringLiteral("HM"));
    EXPECT_FLOAT_EQ(Etat().ParamCoupeEdite.Vc, 220);
    EXPECT_EQ(Etat().ParamCoupeEdite.Comment, QStringLiteral("gardé"));
    ASSERT_EQ(b.NbArbre, 1);
    const QList<NoeudAffiche> stats = Remplir_Arbre_Matiere(-1);
    EXPECT_EQ(textesSous(stats, QStringLiteral("PARAMETRE-MATIERE")), QStringList{QStringLiteral("C45")});
    // A point knows no operation, so an operation node without a name is put in between. That
    // keeps the tool material at the third level, where the PU_ keys expect it.
    EXPECT_EQ(textesSous(stats, QStringLiteral("PU_1")), QStringList{QString()});
    EXPECT_EQ(textesSous(stats, QStringLiteral("PU_1_1")), QStringList{QStringLiteral("HM")});
    EXPECT_FLOAT_EQ(b.Arbre[1].Fils[1].Fils[1].VcMoyen, 220);
}

TEST_F(Catalogue, ClickOnAPointLeavesAScannedTreeAlone)
{
    bibliotheque();
    DataBaseMat().matiereUsinee(1).addPoint(PointVcFz{QStringLiteral("HM"), 0.08f, 220});
    const int avant = DataBaseMat().NbArbre;
    Afficher_Noeud(QStringLiteral("MU_1"));
    // The same left click as in the previous test, but a scanned tree exists now. Rebuilding it
    // for one point would throw away the statistics, so the answer is false.
    EXPECT_FALSE(Clic_Point(QStringLiteral("Mat_1"), true));
    EXPECT_EQ(DataBaseMat().NbArbre, avant);
}

TEST_F(Catalogue, PointAddedAsASetToTheSelectedElement)
{
    ToolListe& lib = Librairie();
    const int cutter = lib.addListedCutter(fraise("F10", 10, 4));
    const int zero = lib.addListedCutter(fraise("F0", 0, 2));
    Tool t;
    t.Ident = QStringLiteral("A10");
    t.CutterIndex = cutter;
    const int assm = lib.addTool(t);

    EXPECT_FALSE(Ajout_Parametres_Possible());
    // With neither an assembly nor a cutter selected there is no target, and 0 is returned.
    EXPECT_EQ(Ajouter_Point_Comme_Jeu(), 0);

    // This is the set a click on a point fills in; writing to it directly replaces that click.
    CutParam& p = Etat().ParamCoupeEdite;
    p.WorkMat = QStringLiteral("C45");
    p.Vc = 100;
    p.Fz = 0.05f;
    lib.Sel_Assm = assm;
    EXPECT_TRUE(Ajout_Parametres_Possible());
    ui.answers = {ui::Answer::No};
    // A refusal gives the same 0 as a missing target, and the assembly must still have no set.
    EXPECT_EQ(Ajouter_Point_Comme_Jeu(), 0);
    EXPECT_EQ(lib.Tools[assm].NbCutPara, 0);
    ui.answers = {ui::Answer::Yes};
    // The result names the target: 2 for an assembly, 1 for a cutter.
    EXPECT_EQ(Ajouter_Point_Comme_Jeu(), 2);
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Etes-vous sûr ?"));
    EXPECT_EQ(ui.boxes.last().title, QStringLiteral("Ajout d'une ligne de paramètres"));
    ASSERT_EQ(lib.Tools[assm].NbCutPara, 1);
    const CutParam& ajoute = lib.Tools[assm].Param[1];
    // The set is completed on the way in, with the diameter and teeth of the assembly's cutter: S
    // = 1000 x 100 / (pi x 10) = 3183, F1 = 0.05 x 4 x 3183 = 637.
    EXPECT_EQ(ajoute.S, 3183);
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(ajoute.Fn(k), 637) << k;
    for (int k = 2; k <= 6; ++k)
        EXPECT_FLOAT_EQ(ajoute.Pc_Fn(k), 1) << k;
    EXPECT_EQ(ajoute.WorkMat, QStringLiteral("C45"));
    // The set goes to the assembly alone; its cutter stays without one.
    EXPECT_EQ(lib.Cutters[cutter].NbCutPara, 0);

    // A cutter of diameter 0: refused before any question.
    lib.Sel_Assm = 0;
    lib.Sel_Tool = zero;
    ui.boxes.clear();
    ui.answers = {ui::Answer::Yes};
    // -1 sets this case apart from a refusal by the user. As no box opens, the scripted Yes is not
    // used and is still there to answer the question for the other cutter below.
    EXPECT_EQ(Ajouter_Point_Comme_Jeu(), -1);
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_EQ(lib.Cutters[zero].NbCutPara, 0);
    EXPECT_EQ(ui.lastStatus(), QStringLiteral("Diamètre nulle"));

    // The cutter itself.
    lib.Sel_Tool = cutter;
    EXPECT_EQ(Ajouter_Point_Comme_Jeu(), 1);
    EXPECT_EQ(lib.Cutters[cutter].NbCutPara, 1);
}

} // namespace
