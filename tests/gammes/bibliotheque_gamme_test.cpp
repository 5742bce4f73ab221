// The gamme editor's library commands on a library built in code: writing an
// operation's cutting data into its assembly, the whole-gamme write-back, the
// comparison colours, the tool and reference checks, the library filter, and
// the single-operation PowerMILL entries.

#include "gammes_powermill_env.h"

#include "gammes/bibliotheque_gamme.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/cutparam.h"

using namespace GestGammes;
namespace EF = ExportGammeFAO;

namespace {

const QString Acier = QStringLiteral("Acier");

Tool& assm(int i)
{
    return Librairie().Tools[i];
}

} // namespace

class BibliothequeGamme : public PowerMillTest {
protected:
    void SetUp() override
    {
        PowerMillTest::SetUp();
        ui.captionText = QStringLiteral("Tallemo");
    }
    // The set of the key of row 2 (FR10, group Fraiseuse, EBAUCHE) as a library would hold it.
    CutParam jeuEbauche()
    {
        CutParam p;
        p.WorkGroup = QStringLiteral("Fraiseuse");
        p.WorkMat = Acier;
        p.TypeOfApplication = QStringLiteral("EBAUCHE");
        p.ToolMat = QStringLiteral("CARBURE");
        p.Tol = 0.05f;
        p.Surep = 0.3f;
        p.AP = 1.5f;
        p.AE = 6;
        p.Vc = 200;
        p.Fz = 0.1f;
        p.S = 6366;
        p.F1 = 2546;
        p.F2 = 800;
        p.Lub = 2;
        return p;
    }
};

TEST_F(BibliothequeGamme, RowsGroupsAndKeys)
{
    EXPECT_EQ(Ligne_Operation_Numero(grille, 1), 2);
    EXPECT_EQ(Ligne_Operation_Numero(grille, 2), 3);
    EXPECT_EQ(Ligne_Operation_Numero(grille, 3), 0);
    EXPECT_EQ(Phase_Au_Dessus(grille, 3), 1);
    EXPECT_EQ(Groupe_Phase(grille, 1), QStringLiteral("Fraiseuse"));
    EXPECT_EQ(Groupe_Phase(grille, 0), QString()); // no phase above: no group, not the titles
    // Only the blanks on the left go; the text after the first colon is kept.
    grille.setTexte(1, ColName, QStringLiteral("F1 :   Tour : 5 axes "));
    EXPECT_EQ(Groupe_Phase(grille, 1), QStringLiteral("Tour : 5 axes "));
}

TEST_F(BibliothequeGamme, OneOperationWrittenIntoItsAssembly)
{
    // A tool that names no assembly.
    grille.setTexte(2, ColTool, QStringLiteral("X99"));
    EXPECT_FALSE(Mise_A_Jour_Operation(grille, 1, Acier));
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Erreur Assemblé non défini dans Database :  X99"));
    EXPECT_EQ(ui.captionText, QStringLiteral("Tallemo"));
    grille.setTexte(2, ColTool, QStringLiteral("FR10"));

    // No set of the key: a new one, its kind of use from the CAM reference (roughing: 0).
    settings().Matiere_Outil_Defaut = QStringLiteral("HSS");
    ASSERT_TRUE(Mise_A_Jour_Operation(grille, 1, Acier));
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Création de nouvelles conditions pour l'outil : FR10"));
    EXPECT_EQ(ui.boxes.last().icon, ui::Icon::Information);
    ASSERT_EQ(assm(1).NbCutPara, 1);
    const CutParam& p = assm(1).Param[1];
    EXPECT_EQ(p.WorkGroup, QStringLiteral("Fraiseuse"));
    EXPECT_EQ(p.WorkMat, Acier);
    EXPECT_EQ(p.TypeOfApplication, QStringLiteral("EBAUCHE"));
    EXPECT_EQ(p.ToolMat, QStringLiteral("HSS"));
    EXPECT_EQ(p.TypeOfUse, 0);
    EXPECT_FLOAT_EQ(p.Tol, 0.05f);
    EXPECT_FLOAT_EQ(p.Surep, 0.3f);
    EXPECT_FLOAT_EQ(p.AP, 1.5f);
    EXPECT_FLOAT_EQ(p.AE, 6);
    EXPECT_EQ(p.S, 6366);
    EXPECT_EQ(p.F1, 2546);
    EXPECT_EQ(p.F2, 800);
    EXPECT_EQ(p.Lub, 2); // the position of "Arrosage" in the coolant table, not its code
    // Writing into the library marks it modified.
    EXPECT_EQ(ui.captionText, QStringLiteral("Tallemo *"));

    // The set now exists: updated, one message, still one set; a finishing reference gives 1.
    ui.captionText = QStringLiteral("Tallemo");
    grille.setTexte(2, ColCamFunction, QStringLiteral("Finition Z"));
    grille.setTexte(2, ColN, QStringLiteral("6500.5"));
    ASSERT_TRUE(Mise_A_Jour_Operation(grille, 1, Acier));
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Mise à jour des conditions pour l'outil : FR10"));
    ASSERT_EQ(assm(1).NbCutPara, 1);
    EXPECT_EQ(assm(1).Param[1].TypeOfUse, 1);
    EXPECT_EQ(assm(1).Param[1].S, 6500); // halves to even
    EXPECT_EQ(ui.captionText, QStringLiteral("Tallemo *"));

    // The same values again change nothing: no modified mark.
    ui.captionText = QStringLiteral("Tallemo");
    ASSERT_TRUE(Mise_A_Jour_Operation(grille, 1, Acier));
    EXPECT_EQ(ui.captionText, QStringLiteral("Tallemo"));
}

TEST_F(BibliothequeGamme, WritingBackTwiceCreatesOneSet)
{
    grille.setTexte(3, ColTool, QStringLiteral("X99")); // skipped
    auto boites = [&](const QString& texte) {
        int n = 0;
        for (const auto& b : ui.boxes)
            n += b.text == texte;
        return n;
    };
    const QString question = QStringLiteral("Voulez vous mettre à jour les données avec les infos gamme ?");
    const QString creation = QStringLiteral("Mise à jour de : 0 Données\n\nCréation de : 1 Données");
    const QString miseAJour = QStringLiteral("Mise à jour de : 1 Données\n\nCréation de : 0 Données");
    ASSERT_TRUE(Mise_A_Jour_Donnees(grille, Acier, QStringLiteral("Moule 7")));
    EXPECT_EQ(ui.boxes[0].text, question);
    EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Moule 7"));
    EXPECT_EQ(ui.boxes[1].text, creation);
    EXPECT_EQ(ui.boxes[1].title, QStringLiteral("Moule 7"));
    ASSERT_EQ(assm(1).NbCutPara, 1);
    EXPECT_EQ(assm(2).NbCutPara, 0);
    // The menu command leaves the kind of use alone.
    EXPECT_EQ(assm(1).Param[1].TypeOfUse, 0);
    EXPECT_EQ(ui.captionText, QStringLiteral("Tallemo *"));

    ui.captionText = QStringLiteral("Tallemo");
    ASSERT_TRUE(Mise_A_Jour_Donnees(grille, Acier, QStringLiteral("Moule 7")));
    EXPECT_EQ(boites(miseAJour), 1);
    EXPECT_EQ(boites(creation), 1);
    EXPECT_EQ(assm(1).NbCutPara, 1);
    EXPECT_EQ(ui.captionText, QStringLiteral("Tallemo"));

    // No: nothing written.
    grille.setTexte(2, ColVc, QStringLiteral("250"));
    ui.answers = {ui::Answer::No};
    const auto avant = ui.boxes.size();
    EXPECT_FALSE(Mise_A_Jour_Donnees(grille, Acier, QStringLiteral("Moule 7")));
    EXPECT_EQ(ui.boxes.size(), avant + 1);
    EXPECT_EQ(boites(question), 3);
}

TEST_F(BibliothequeGamme, NothingToProcessWithoutMaterialOrOperations)
{
    EXPECT_FALSE(Comparer_Donnees(grille, QString(), QStringLiteral("Moule 7")));
    EXPECT_FALSE(Mise_A_Jour_Donnees(grille, QString(), QStringLiteral("Moule 7")));
    GrilleGamme vide;
    EXPECT_FALSE(Comparer_Donnees(vide, Acier, QStringLiteral("Moule 7")));
    EXPECT_FALSE(Mise_A_Jour_Donnees(vide, Acier, QStringLiteral("Moule 7")));
    ASSERT_EQ(ui.boxes.size(), 4);
    for (const auto& b : ui.boxes) {
        EXPECT_EQ(b.text, QStringLiteral("Pas de données à traiter"));
        EXPECT_EQ(b.title, QStringLiteral("Moule 7"));
        EXPECT_EQ(b.icon, ui::Icon::Exclamation);
    }
    EXPECT_EQ(assm(1).NbCutPara, 0);
}

TEST_F(BibliothequeGamme, ComparisonColours)
{
    CutParam p = jeuEbauche();
    assm(1).Param.append(p);
    assm(1).NbCutPara = 1;
    // Spindle speed and feeds: green within 1, red at 1 or more.
    const struct {
        int colonne;
        const char* cellule;
        qint32 couleur;
    } cas[] = {
        {ColN, "6366.9", Vert},  {ColN, "6365.1", Vert},  {ColN, "6367", Rouge},   {ColN, "6365", Rouge},
        {ColVf, "2546", Vert},   {ColVf, "2547.5", Rouge}, {ColVp, "799.5", Vert},  {ColVp, "0", Rouge},
        // Tolerance and the other single values: equal in single precision.
        {ColTol, "0.05", Vert},  {ColTol, "0.050000001", Vert}, {ColTol, "0.0500001", Rouge},
        {ColThickness, "0.3", Vert}, {ColAp, "1.5", Vert}, {ColAe, "6.01", Rouge}, {ColVc, "200", Vert},
        {ColFz, "0.100", Vert},
        // Coolant by its position in the table.
        {ColLubrification, "Arrosage", Vert}, {ColLubrification, "Brouillard", Rouge},
    };
    for (const auto& c : cas) {
        const QString avant = grille.texte(2, c.colonne);
        grille.setTexte(2, c.colonne, QString::fromUtf8(c.cellule));
        ASSERT_TRUE(Comparer_Donnees(grille, Acier, QStringLiteral("Moule 7")));
        EXPECT_EQ(grille.fond(2, c.colonne), c.couleur) << c.colonne << " " << c.cellule;
        grille.setTexte(2, c.colonne, avant);
    }
    // An unknown coolant is 0 and equals a set without coolant.
    assm(1).Param[1].Lub = 0;
    grille.setTexte(2, ColLubrification, QStringLiteral("Huile soluble"));
    Comparer_Donnees(grille, Acier, QStringLiteral("Moule 7"));
    EXPECT_EQ(grille.fond(2, ColLubrification), Vert);

    // Rows without a set compared are white from 10 to 21: the phase row, a
    // row whose assembly has no set of the key, a row whose tool is no assembly.
    for (int r : {1, 3})
        for (int c = ColTol; c <= ColLubrification; ++c)
            EXPECT_EQ(grille.fond(r, c), Blanc) << r << "," << c;
    grille.setTexte(2, ColTool, QStringLiteral("X99"));
    Comparer_Donnees(grille, Acier, QStringLiteral("Moule 7"));
    EXPECT_EQ(grille.fond(2, ColN), Blanc);
    // Another material: no set of the key.
    grille.setTexte(2, ColTool, QStringLiteral("FR10"));
    Comparer_Donnees(grille, QStringLiteral("Inox"), QStringLiteral("Moule 7"));
    EXPECT_EQ(grille.fond(2, ColTol), Blanc);
}

TEST_F(BibliothequeGamme, ToolAndReferenceChecks)
{
    grille.setTexte(2, ColGeometry, AA_Module_Conversion::Texte_Type_Outil(1));
    grille.setTexte(3, ColGeometry, QStringLiteral("Autre"));
    EXPECT_EQ(Valider_Outils(grille), 0);
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Tous les outils ont été trouvés"));
    EXPECT_EQ(grille.fond(2, ColTool), Vert);
    EXPECT_EQ(grille.fond(2, ColGeometry), 0);
    EXPECT_EQ(grille.texte(3, ColGeometry), AA_Module_Conversion::Texte_Type_Outil(1));
    EXPECT_EQ(grille.fond(3, ColGeometry), Rouge);

    grille.setTexte(3, ColTool, QStringLiteral("X99"));
    EXPECT_EQ(Valider_Outils(grille), 1);
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Nb outil non trouvé =1"));
    EXPECT_EQ(ui.boxes.last().icon, ui::Icon::Exclamation);
    EXPECT_EQ(grille.fond(3, ColTool), Gris);

    // References: only "Ebauche Offset" is in the correspondence table.
    EXPECT_EQ(Valider_Operations(grille), 1);
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Nb opération non trouvée =1"));
    EXPECT_EQ(grille.fond(2, ColCamFunction), Vert);
    EXPECT_EQ(grille.fond(3, ColCamFunction), Gris);
    config().Correspondances.append({QStringLiteral("FINITION"), QStringLiteral("Finition Z")});
    EXPECT_EQ(Valider_Operations(grille), 0);
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Toutes les opérations ont été trouvées"));
}

TEST_F(BibliothequeGamme, FilterShowsTheGammeAssembliesAlone)
{
    const int autre = assemblage(QStringLiteral("AUTRE"), 4, 2);
    int plats = 0;
    Assemblage::hooks().remplirArbrePlat = [&] {
        ++plats;
        EXPECT_EQ(ui.captionText, QStringLiteral("Tallemo (*Filtre actif)"));
    };
    Filtre_Outils_Gamme(grille);
    EXPECT_EQ(plats, 1);
    EXPECT_EQ(assm(1).Hidden, 0);
    EXPECT_EQ(assm(2).Hidden, 0);
    EXPECT_EQ(assm(autre).Hidden, 1);
    for (const Cutter& c : Librairie().Cutters)
        EXPECT_EQ(c.Hidden, 1);
    EXPECT_EQ(FiltreActif(), -1);
}

TEST_F(BibliothequeGamme, SingleOperationEntriesTowardsPowerMill)
{
    auto& services = EF::services();
    services.Export_Macro_PowerMill = [](const QString& chemin, int, bool) {
        return testenv::writeAll(chemin, "x") ? 0 : 4;
    };
    // Entry 5: one question per row, then the toolpath and the closing message.
    ui.answers = {ui::Answer::Ok};
    Exporter_Operation(grille, 2, QStringLiteral("/p"));
    EXPECT_EQ(ui.boxes[1].text, QStringLiteral("Création Parcours : Finition fond")); // [0]: the session notice
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Fin de création du parcours"));
    EXPECT_TRUE(session().contains(QLatin1String("MACRO '<DIR>/Macros/FinitionZ' 'Finition fond' 'BH6R3' 0.01 0")));
    EXPECT_EQ(ECRITURE_PowerMill::etat().PowerMILLConnecte, 0);
    // Cancel: nothing created.
    ui.answers = {ui::Answer::Cancel};
    Exporter_Operation(grille, 1, QStringLiteral("/p"));
    EXPECT_FALSE(session().contains(QLatin1String("Ebauche")));

    // Entry 9: the output length of the row.
    Mise_A_Jour_Longueur(grille, 1);
    EXPECT_EQ(session(), QStringLiteral("MACRO '<DIR>/Macros/UpdateToolLength' 'FR10' 42.5\r\n"));
    // The link stays referenced with its flag cleared: the next command connects anew.
    EXPECT_EQ(ECRITURE_PowerMill::etat().PowerMILLConnecte, 0);

    // Entry 11 without the definition file: the macro line and the message.
    Telechargement_Outil(grille, 2);
    EXPECT_TRUE(session().endsWith(
        QStringLiteral("MACRO '<DIR>/Macros/ExportTallemoTool' 'BH6R3' '<DIR>/Def_Tool'\r\n")));
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Erreur création fichier outil\n") + dir +
                                         QStringLiteral("/Def_Tool/BH6R3.xml"));

    // Debug mode: nothing sent by entries 9 and 11.
    services.modeDebug = [] { return 1; };
    const QString avant = session();
    Mise_A_Jour_Longueur(grille, 1);
    Telechargement_Outil(grille, 2);
    EXPECT_EQ(session(), avant);
}

TEST_F(BibliothequeGamme, AssemblyOfAnOperation)
{
    EXPECT_EQ(Assemblage_Operation(grille, 2, true), 2);
    grille.setTexte(3, ColTool, QStringLiteral("X99"));
    EXPECT_EQ(Assemblage_Operation(grille, 2, false), 0);
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_EQ(Assemblage_Operation(grille, 2, true), 0);
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Erreur Assemblé non défini dans Database :  X99"));
}
