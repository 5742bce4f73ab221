// The operation choice (cascading filters, choice rows, adding operations to
// the grid) and the structural commands of the gamme grid, on a library and
// grids built in code.

#include "gammes_env.h"

#include "gammes/choixoperation.h"
#include "gammes/commandesgamme.h"
#include "model/library.h"

using namespace GestGammes;
using namespace Module_Affichage_Gamme;

namespace {

// Drives the filter cascade, the choice rows and the grid commands end to end, checking grid
// cells, message boxes and counters. Library, selection, configuration, current gamme and
// insertion state are reached through global accessors, so the fixture resets or refills what it
// uses around each test. A choice test fills the library, validates filters from material downward
// until one row is current, then Ajouter_Operation turns that row into a grid line. The structural
// tests start instead from a gamme built in memory and drawn, then address rows by key texts such
// as "Phase 2". Grid and record are two copies of the same plan, and several tests check both
// after a command.
CutParam jeu(const QString& matiere, const QString& groupe, int mode, const QString& operation, float tol = 0,
             float surep = 0)
{
    CutParam p;
    p.WorkMat = matiere;
    p.WorkGroup = groupe;
    p.TypeOfUse = mode;
    p.TypeOfApplication = operation;
    p.Tol = tol;
    p.Surep = surep;
    // The cutting values are the same for every set, so a test can spell out a whole choice row:
    // Vc 180 shows as "180.0", Fz 0.05 as "0.050", and Lub 1 as "Intérieur Air".
    p.Vc = 180;
    p.Fz = 0.05f;
    p.S = 5730;
    p.F1 = 1146;
    p.F2 = 300;
    p.AP = 0.5f;
    p.AE = 6;
    p.Lub = 1;
    p.Comment = QStringLiteral("essai");
    return p;
}

// An assembly of one cutter (type 1 "Fraise Boule" unless told) with its sets.
void assemblage(const QString& nom, float diametre, QList<CutParam> jeux, int type = 1, int serie = 2)
{
    ToolListe& lib = Librairie();
    Cutter c;
    c.Ident = nom + QStringLiteral("_F");
    c.NumType = type;
    c.Diameter = diametre;
    c.Series = serie;
    c.CornerRad = 0.5f;
    c.EdgeNr = 4;
    c.CutEdgeLen = 22;
    // The value append returns serves both as the cutter count and, below, as the index the
    // assembly stores. The cutter therefore has to be added before the assembly that refers to it.
    lib.NB_Tool = lib.Cutters.append(c);
    Tool a;
    a.Ident = nom;
    a.NumType = type;
    a.CutterIndex = lib.NB_Tool;
    a.LengthOutPut = 45.5f;
    for (const CutParam& p : jeux)
        a.Param.append(p);
    // Taken after the loop, so that the stored count matches the sets really added.
    a.NbCutPara = a.Param.count();
    lib.NB_Assm = lib.Tools.append(a);
}

// Fixture holding a grid, the commands that work on it and two counters. The library and the
// selection are global, so they are reset both before and after a test; otherwise one test's tools
// and filters would show up in the next.
class ChoixOperation : public GammesTest {
protected:
    void SetUp() override
    {
        GammesTest::SetUp();
        model::reset();
        selection().reset();
        crochets() = Crochets();
        // The hooks stand in for the window: two count their calls, the third redraws the grid
        // from the current gamme. A command that changes the record and then asks for a redraw
        // thus shows its result in the cells.
        commandes.reconstruireArbre = [this] { ++arbres; };
        commandes.marquerModifie = [this] { ++modifies; };
        commandes.redessiner = [this] { Dessiner_Grille(grille, GammeCourante(), QString()); };
        // One roughing and one finishing reference, each with its strategy.
        ReferenceFAO e;
        e.Nom = QStringLiteral("Ebauche Offset");
        e.TypeOperation = QStringLiteral("E");
        ReferenceFAO f;
        f.Nom = QStringLiteral("Finition Raster");
        f.TypeOperation = QStringLiteral("F");
        config().References.append(e);
        config().References.append(f);
        // The counts are set outright rather than incremented, so they match the lists when those
        // are empty on entry.
        config().NbReference = 2;
        // Links a strategy name to a reference name. Surfacage leads to "Ebauche Offset", of kind
        // "E", and Balayage to "Finition Raster", of kind "F"; the kind decides which default
        // tolerance and stock an added operation gets.
        config().Correspondances.append(NomValeur{QStringLiteral("Surfacage"), QStringLiteral("Ebauche Offset")});
        config().Correspondances.append(NomValeur{QStringLiteral("Balayage"), QStringLiteral("Finition Raster")});
        config().NbCorrespondance = 2;
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: this fixture's state first, the base class last.
        selection().reset();
        model::reset();
        GammesTest::TearDown();
    }

    // The library of most tests: steel in two work groups.
    void bibliotheque()
    {
        // Mode 0 is listed as "Ebauche" and mode 1 as "Finition". FB10 is the one assembly here
        // with a set in both modes, which gives HSM two modes while 5AXES has a single one.
        const QString acier = QStringLiteral("Acier");
        assemblage(QStringLiteral("FB10"), 10,
                   {jeu(acier, QStringLiteral("HSM"), 0, QStringLiteral("Surfacage")),
                    jeu(acier, QStringLiteral("HSM"), 1, QStringLiteral("Balayage"), 0.01f, 0.02f)});
        assemblage(QStringLiteral("FB12"), 12.5f, {jeu(acier, QStringLiteral("HSM"), 0, QStringLiteral("Surfacage"))});
        // A diameter 0.01 mm away from FB12's, to show that the filter does not accept a near
        // value.
        assemblage(QStringLiteral("FB12b"), 12.49f, {jeu(acier, QStringLiteral("HSM"), 0, QStringLiteral("Surfacage"))});
        assemblage(QStringLiteral("FT8"), 8, {jeu(acier, QStringLiteral("5AXES"), 0, QStringLiteral("Surfacage"))}, 2);
        assemblage(QStringLiteral("SansGroupe"), 6, {jeu(acier, QString(), 0, QStringLiteral("Surfacage"))});
        // Another material with a mode the steel sets don't have: were the material filter
        // ignored, a third mode would appear under HSM.
        assemblage(QStringLiteral("Alu"), 6, {jeu(QStringLiteral("Alu"), QStringLiteral("HSM"), 2, QStringLiteral("Surfacage"))});
    }

    // Chooses the filters down to one choice row and makes it current.
    void choisir(const QString& groupe, const QString& mode, const QString& operation, const QString& diametre)
    {
        // Works from the top filter down, because validating one filter refills those below it: a
        // text set too early would be lost or checked against an old list.
        SelectionOperation& s = selection();
        // The material is validated when it differs from the current one. A later call in the same
        // test keeps it and restarts from the group.
        if (s.CBMat != QLatin1String("Acier"))
            CBMat_Validate(QStringLiteral("Acier"));
        s.CBGroupe.Texte = groupe;
        CBGroupe_Validate();
        s.CBMode.Texte = mode;
        CBMode_Validate();
        s.CBOperation.Texte = operation;
        CBOperation_Validate();
        s.CBDiametre.Texte = diametre;
        RemplirChoix(false);
        // After RemplirChoix the size is the title row plus the rows found, so 2 means exactly one
        // match. A failed ASSERT leaves this helper but not the calling test, which would go on
        // without a current row.
        ASSERT_EQ(s.GridChoix.size(), 2) << groupe.toStdString() << " " << diametre.toStdString();
        s.LigneChoix = 1;
    }
    QString cel(int r, int c) const { return grille.texte(r, c); }
    QStringList colonne0() const
    {
        QStringList l;
        // Skips the title row and the blank row that closes the grid. With five lines drawn,
        // rowCount is 7 and rows 1 to 5 are read.
        for (int r = 1; r < grille.rowCount() - 1; ++r)
            l << grille.texte(r, ColId);
        return l;
    }

    // Declared before commandes, whose initializer takes it: members are built in declaration
    // order and destroyed in reverse, so the grid exists for as long as the commands do.
    GrilleGamme grille;
    CommandesGamme commandes{grille};
    int arbres = 0;
    int modifies = 0;
};

} // namespace

TEST_F(ChoixOperation, MaterialWithoutSetsWarnsAndLeavesTheFiltersEmpty)
{
    bibliotheque();
    CBMat_Validate(QStringLiteral("Titane"));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::Lire_Texte(14230));
    EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Exclamation);
    const SelectionOperation& s = selection();
    for (const ListeFiltre* l : {&s.CBGroupe, &s.CBMode, &s.CBOperation, &s.CBTypeOutil, &s.CBSerie, &s.CBDiametre}) {
        EXPECT_TRUE(l->Items.isEmpty());
        EXPECT_TRUE(l->Texte.isEmpty());
    }
    // The warning does not refuse the material: it is still written to the gamme.
    EXPECT_EQ(GammeCourante().Material, QStringLiteral("Titane"));
    EXPECT_EQ(s.GridChoix.size(), 2); // the titles and one empty row
}

TEST_F(ChoixOperation, GroupsInOrderFoundWithoutEmptyOneAndModesStopOrGoOn)
{
    bibliotheque();
    SelectionOperation& s = selection();
    CBMat_Validate(QStringLiteral("Acier"));
    EXPECT_TRUE(ui.boxes.isEmpty());
    // Two groups in the order found; the set without group adds no empty item.
    EXPECT_EQ(s.CBGroupe.Items, (QStringList{QStringLiteral("HSM"), QStringLiteral("5AXES")}));
    EXPECT_TRUE(s.CBGroupe.Texte.isEmpty());

    // HSM has two modes: the cascade stops at the mode filter.
    s.CBGroupe.Texte = QStringLiteral("HSM");
    // Under steel, HSM has mode 0 from three assemblies and mode 1 from FB10. The duplicates give
    // one item, and with two items left there is nothing to choose automatically.
    CBGroupe_Validate();
    EXPECT_EQ(s.CBMode.Items, (QStringList{QStringLiteral("Ebauche"), QStringLiteral("Finition")}));
    EXPECT_TRUE(s.CBMode.Texte.isEmpty());
    EXPECT_TRUE(s.CBOperation.Items.isEmpty());

    // 5AXES has one mode: chosen by itself, and the cascade runs down to the
    // choice grid (one operation, one type, one series, one diameter).
    s.CBGroupe.Texte = QStringLiteral("5AXES");
    CBGroupe_Validate();
    EXPECT_EQ(s.CBMode.Texte, QStringLiteral("Ebauche"));
    EXPECT_EQ(s.CBOperation.Items, QStringList{QStringLiteral("Surfacage")});
    EXPECT_EQ(s.CBTypeOutil.Texte, QStringLiteral("Fraise Torique"));
    EXPECT_EQ(s.CBSerie.Texte, QStringLiteral("Courte"));
    EXPECT_EQ(s.CBDiametre.Texte, QStringLiteral("8"));
    ASSERT_EQ(s.GridChoix.size(), 2);
    // FT8 has type 2 and series 2. Its set leaves tolerance and stock at their default, hence the
    // two "0" after the 4 teeth; then come AP 0.5 and AE 6, the speeds and feeds, and the
    // assembly's output length and cutting length.
    const QStringList ligne = s.GridChoix[1];
    ASSERT_EQ(ligne.size(), NbColonnesChoix);
    EXPECT_EQ(ligne, (QStringList{"1", "FT8", "Fraise Torique", "8", "0.5", "4", "0", "0", "0.5", "6", "180.0",
                                  "0.050", "5730", "1146", "300", "45.5", "22", "Intérieur Air", "essai"}));
    EXPECT_EQ(s.GridChoix[0].size(), NbColonnesChoix);
    EXPECT_EQ(s.GridChoix[0][0], QStringLiteral("N°"));
    EXPECT_EQ(s.GridChoix[0][6], QStringLiteral("Tol"));
}

TEST_F(ChoixOperation, ModeTextsFollowTheLanguageAndItsCodeSurvivesAChange)
{
    bibliotheque();
    SelectionOperation& s = selection();
    CBMat_Validate(QStringLiteral("Acier"));
    s.CBGroupe.Texte = QStringLiteral("HSM");
    CBGroupe_Validate();
    // Makes sure the list really holds French texts before the table is replaced.
    ASSERT_EQ(s.CBMode.Items.first(), QStringLiteral("Ebauche"));

    // The list was filled in French; choosing its roughing item after a change
    // of language still finds the roughing sets.
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1033);
    s.CBMode.Texte = QStringLiteral("Ebauche");
    // "Ebauche" is no longer in the text table at this point, so the match has to come from the
    // codes kept with the list's items, not from translating the text back.
    CBMode_Validate();
    EXPECT_EQ(s.CBOperation.Items, QStringList{QStringLiteral("Surfacage")});

    // Filled in English, the same set is offered as "Roughing".
    CBGroupe_Validate();
    // Finishing comes first although FB10's roughing set is found before it: modes are sorted by
    // their text, whereas groups keep the order found.
    EXPECT_EQ(s.CBMode.Items, (QStringList{QStringLiteral("Finishing"), QStringLiteral("Roughing")}));
}

TEST_F(ChoixOperation, DiameterMatchesExactlyAndListsAreSortedAsText)
{
    bibliotheque();
    SelectionOperation& s = selection();
    CBMat_Validate(QStringLiteral("Acier"));
    s.CBGroupe.Texte = QStringLiteral("HSM");
    CBGroupe_Validate();
    s.CBMode.Texte = QStringLiteral("Ebauche");
    // The roughing sets of HSM share one operation, one tool type and one series, so the cascade
    // runs by itself to the diameter and stops there on three values.
    CBMode_Validate();
    // Sorted as text: "10" before "12.49" before "12.5".
    EXPECT_EQ(s.CBDiametre.Items, (QStringList{QStringLiteral("10"), QStringLiteral("12.49"), QStringLiteral("12.5")}));
    s.CBDiametre.Texte = QStringLiteral("12.5");
    RemplirChoix(false);
    ASSERT_EQ(s.GridChoix.size(), 2);
    // FB12b, at 12.49, is left out.
    EXPECT_EQ(s.GridChoix[1][1], QStringLiteral("FB12"));
    // RemplirChoix converts the filter's text to a number itself; no validation was called for the
    // diameter. 12.5 has an exact float value, so a plain equality holds.
    EXPECT_EQ(s.FiltreDiametre, 12.5f);
    // Any mode: the finishing set of the 10 mm tool joins its roughing one.
    s.CBDiametre.Texte = QStringLiteral("10");
    s.CBOperation.Texte = QStringLiteral("Balayage");
    // The stored filter is set by hand along with its text. Calling CBOperation_Validate would run
    // the cascade again from the operation down, while the mode is meant to stay at "Ebauche".
    s.FiltreOperation = QStringLiteral("Balayage");
    RemplirChoix(false);
    // FB10 has Balayage in finishing mode alone, so with the mode respected no row follows the
    // titles. Passing true drops the mode condition, and the row found is recognised by its
    // tolerance of 0.01.
    EXPECT_EQ(s.GridChoix.size(), 1);
    RemplirChoix(true);
    ASSERT_EQ(s.GridChoix.size(), 2);
    EXPECT_EQ(s.GridChoix[1][6], QStringLiteral("0.01"));
}

TEST_F(ChoixOperation, NameTemplates)
{
    // A choice row cut after its sixth column: tool name, type, diameter, corner radius and teeth
    // are all these templates read from it.
    const QStringList ligne = {"1", "FB10", "Fraise Boule", "10", "0.5", "4"};
    EXPECT_EQ(Nom_Operation(QStringLiteral("@Id_Op_@Name_Op_D@Diam"), 3, QStringLiteral("Surfacage"), ligne, QString()),
              QStringLiteral("3_Surfacage_D10"));
    // The last argument supplies the text for @Type_Tool, "Boule", in place of the row's "Fraise
    // Boule". A token used twice is replaced twice, so @Diam@Diam gives "1010" for a diameter of
    // 10.
    EXPECT_EQ(Nom_Operation(QStringLiteral("@Name_Tool/@Type_Tool R@Cr Z@Z @Diam@Diam"), 1, QString(), ligne,
                            QStringLiteral("Boule")),
              QStringLiteral("FB10/Boule R0.5 Z4 1010"));
    // A template without tokens names every operation the same.
    EXPECT_EQ(Nom_Operation(QStringLiteral("Usinage"), 1, QStringLiteral("X"), ligne, QString()),
              QStringLiteral("Usinage"));
    EXPECT_EQ(Nom_Operation(QStringLiteral("Usinage"), 2, QStringLiteral("Y"), ligne, QString()),
              QStringLiteral("Usinage"));
}

TEST_F(ChoixOperation, FirstAdditionsOpenPhasesByGroup)
{
    bibliotheque();
    choisir(QStringLiteral("HSM"), QStringLiteral("Ebauche"), QStringLiteral("Surfacage"), QStringLiteral("10"));
    // The grid is still empty, so the first addition writes two lines: a phase named after the
    // set's work group, then the operation.
    ASSERT_TRUE(commandes.Ajouter_Operation());
    EXPECT_EQ(cel(1, 0), QStringLiteral("Phase 1"));
    EXPECT_EQ(cel(1, 1), QStringLiteral("Phase 1 : HSM"));
    EXPECT_EQ(cel(2, 0), QStringLiteral("1"));
    EXPECT_EQ(cel(2, 1), QStringLiteral("1_Surfacage_D10"));
    EXPECT_EQ(cel(2, 3), QStringLiteral("Ebauche Offset"));
    EXPECT_EQ(cel(2, 4), QStringLiteral("FB10"));
    EXPECT_EQ(cel(2, 9), QStringLiteral("Courte"));
    EXPECT_EQ(cel(2, 18), QStringLiteral("300")); // Vp is the set's F2
    EXPECT_EQ(cel(2, 21), QStringLiteral("Intérieur Air"));
    EXPECT_EQ(grille.type(2), TypeLigne::Operation);
    EXPECT_EQ(etat().MachineCourante, QStringLiteral("HSM"));
    // Same group as the current machine, so the operation joins phase 1. The 5AXES set chosen next
    // differs from it and opens phase 2, while operation numbers run on across phases: 1, 2, then
    // 3.
    ASSERT_TRUE(commandes.Ajouter_Operation());
    choisir(QStringLiteral("5AXES"), QStringLiteral("Ebauche"), QStringLiteral("Surfacage"), QStringLiteral("8"));
    ASSERT_TRUE(commandes.Ajouter_Operation());
    EXPECT_EQ(colonne0(), (QStringList{"Phase 1", "1", "2", "Phase 2", "3"}));
    EXPECT_EQ(cel(4, 1), QStringLiteral("Phase 2 : 5AXES"));
    EXPECT_EQ(cel(5, 1), QStringLiteral("3_Surfacage_D8"));
    EXPECT_TRUE(cel(6, 0).isEmpty());
    EXPECT_EQ(etat().PhaseCourante, 2);
    EXPECT_EQ(etat().OperationCourante, 3);
    // One tree rebuild and one modified mark per addition, including those that also open a phase.
    EXPECT_EQ(arbres, 3);
    EXPECT_EQ(modifies, 3);
    // The record behind a new row keeps its cutting data's material and group.
    EXPECT_EQ(grille.operation(5).GroupeOp, QStringLiteral("5AXES"));
    EXPECT_EQ(grille.operation(5).MatiereOp, QStringLiteral("Acier"));
}

TEST_F(ChoixOperation, ToleranceAndStockByReferenceKind)
{
    bibliotheque();
    // Four different values, so the cell read back tells which setting was used.
    settings().TolEbauche = 0.1f;
    settings().SurepEbauche = 0.3f;
    settings().TolFinition = 0.005f;
    settings().SurepFinition = 0.02f;
    // Tolerance 0, reference of kind "E": the roughing settings.
    choisir(QStringLiteral("HSM"), QStringLiteral("Ebauche"), QStringLiteral("Surfacage"), QStringLiteral("10"));
    commandes.Ajouter_Operation();
    EXPECT_EQ(cel(2, 10), QStringLiteral("0.1"));
    EXPECT_EQ(cel(2, 11), QStringLiteral("0.3"));
    // Kind "F": the finishing settings.
    config().Correspondances[1].Valeur = QStringLiteral("Finition Raster");
    commandes.Ajouter_Operation();
    EXPECT_EQ(cel(3, 10), QStringLiteral("0.005"));
    EXPECT_EQ(cel(3, 11), QStringLiteral("0.02"));
    // A set with its own tolerance keeps both of its values.
    choisir(QStringLiteral("HSM"), QStringLiteral("Finition"), QStringLiteral("Balayage"), QStringLiteral("10"));
    commandes.Ajouter_Operation();
    // 0.01 comes from the set; the finishing setting would have given 0.005.
    EXPECT_EQ(cel(4, 10), QStringLiteral("0.01"));
    EXPECT_EQ(cel(4, 11), QStringLiteral("0.02"));
    // A strategy without reference keeps the set's zero.
    config().Correspondances.clear();
    choisir(QStringLiteral("HSM"), QStringLiteral("Ebauche"), QStringLiteral("Surfacage"), QStringLiteral("10"));
    commandes.Ajouter_Operation();
    EXPECT_EQ(cel(5, 10), QStringLiteral("0"));
    EXPECT_TRUE(cel(5, 3).isEmpty());
}

TEST_F(ChoixOperation, OperationMarkerInAPhaseOfAnotherMachine)
{
    bibliotheque();
    choisir(QStringLiteral("HSM"), QStringLiteral("Ebauche"), QStringLiteral("Surfacage"), QStringLiteral("10"));
    commandes.Ajouter_Operation();
    commandes.Ajouter_Operation();
    // Key of an operation row: the word for operation in the current language, a space, then the
    // number shown in the grid.
    const QString op2 = Ressource::Lire_Texte(14202) + QStringLiteral(" 2");
    commandes.Marquer_Insertion(op2);
    EXPECT_EQ(colonne0(), (QStringList{"Phase 1", "1", "OP", "2"}));
    // -1 stands for a pending operation marker and 0 for none.
    EXPECT_EQ(etat().InsertionEnCours, -1);

    // A set of another machine, answered No: the marker goes, nothing is added.
    choisir(QStringLiteral("5AXES"), QStringLiteral("Ebauche"), QStringLiteral("Surfacage"), QStringLiteral("8"));
    ui.answers = {ui::Answer::No};
    EXPECT_FALSE(commandes.Ajouter_Operation());
    // First the question about the machine, then the notice that the insertion is cancelled. The
    // list of boxes keeps growing through the test, so later checks read its last entry.
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Insertion opération ..."));
    EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::YesNoCancel);
    EXPECT_TRUE(ui.boxes[0].text.endsWith(
        QStringLiteral("Vous voulez prendre HSM comme machine pour votre nouvelle opération ?")));
    EXPECT_EQ(ui.boxes[1].text, QStringLiteral("Insertion annulée"));
    EXPECT_EQ(colonne0(), (QStringList{"Phase 1", "1", "2"}));
    EXPECT_EQ(etat().InsertionEnCours, 0);

    // Cancel keeps the marker pending; Yes takes the phase's machine and
    // places the operation at the marker, the later one renumbered.
    commandes.Marquer_Insertion(op2);
    ui.answers = {ui::Answer::Cancel};
    EXPECT_FALSE(commandes.Ajouter_Operation());
    EXPECT_EQ(colonne0(), (QStringList{"Phase 1", "1", "OP", "2"}));
    // Marking again while a marker is pending brings up a warning; the marker left by Cancel is
    // the one the next addition uses.
    commandes.Marquer_Insertion(op2);
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Attention phase déjà en mode insertion"));
    ui.answers = {ui::Answer::Yes};
    EXPECT_TRUE(commandes.Ajouter_Operation());
    EXPECT_EQ(colonne0(), (QStringList{"Phase 1", "1", "2", "3"}));
    EXPECT_EQ(cel(3, 4), QStringLiteral("FT8"));
    // The new operation takes number 2, the marker's place, and its name is built with that number
    // rather than with the next free one.
    EXPECT_EQ(cel(3, 1), QStringLiteral("2_Surfacage_D8"));
    // Accepting the phase's machine also changes the group filter, from 5AXES to HSM, although the
    // tool added is still FT8.
    EXPECT_EQ(selection().CBGroupe.Texte, QStringLiteral("HSM"));
    // The current numbers describe the end of the gamme, not the row just inserted: three
    // operations in one phase.
    EXPECT_EQ(etat().OperationCourante, 3);
    EXPECT_EQ(etat().PhaseCourante, 1);
    EXPECT_EQ(etat().InsertionEnCours, 0);
}

TEST_F(ChoixOperation, PhaseMarkerOpensAPhaseBeforeAndRenumbers)
{
    bibliotheque();
    choisir(QStringLiteral("HSM"), QStringLiteral("Ebauche"), QStringLiteral("Surfacage"), QStringLiteral("10"));
    commandes.Ajouter_Operation();
    commandes.Ajouter_Operation();
    choisir(QStringLiteral("5AXES"), QStringLiteral("Ebauche"), QStringLiteral("Surfacage"), QStringLiteral("8"));
    commandes.Ajouter_Operation();
    // A phase inserted before phase 2.
    commandes.Marquer_Insertion(QStringLiteral("Phase 2"));
    EXPECT_EQ(colonne0(), (QStringList{"Phase 1", "1", "2", "PH", "Phase 2", "3"}));
    // The choice row is still the 5AXES one, so the same FT8 set is added again, this time at the
    // marker. The old phase 2 with operation 3 becomes phase 3 with operation 4.
    EXPECT_TRUE(commandes.Ajouter_Operation());
    EXPECT_EQ(colonne0(), (QStringList{"Phase 1", "1", "2", "Phase 2", "3", "Phase 3", "4"}));
    EXPECT_EQ(cel(4, 1), QStringLiteral("Phase 2 : 5AXES"));
    // The phase pushed down keeps the name that follows its number.
    EXPECT_EQ(cel(6, 1), QStringLiteral("Phase 3 : 5AXES"));
    EXPECT_EQ(cel(7, 4), QStringLiteral("FT8"));
    // As with an operation marker, the current phase is the last one, not the phase just inserted
    // as number 2.
    EXPECT_EQ(etat().PhaseCourante, 3);
    EXPECT_EQ(etat().OperationCourante, 4);
    EXPECT_EQ(etat().MachineCourante, QStringLiteral("5AXES"));
}

// ---- Commands on a drawn gamme -------------------------------------------------------------

namespace {

// Name and tool carry the number given at creation. Renumbering changes the Id but not these
// texts, so "op6" can still be recognised once it has become operation 3.
OperationGamme operation(int id)
{
    OperationGamme op;
    op.Id = qint16(id);
    op.Name = QStringLiteral("op%1").arg(id);
    op.Strategy = QStringLiteral("Surfacage");
    op.Tool = QStringLiteral("T%1").arg(id);
    return op;
}

// Builds one phase per size given, with operation numbers running through all of them: {2, 3, 1}
// gives operations 1 and 2, then 3 to 5, then 6.
Gamme gamme(std::initializer_list<int> tailles)
{
    Gamme g;
    g.Part = QStringLiteral("Moule 7");
    int id = 0;
    for (int n : tailles) {
        Phase ph;
        // NbPhase is still the count before this phase is appended, so the first phase gets 1, as
        // do its name "F1" and its machine "M1".
        ph.Id = qint16(g.NbPhase + 1);
        ph.Name = QStringLiteral("F%1").arg(ph.Id);
        ph.Machine = QStringLiteral("M%1").arg(ph.Id);
        for (int i = 0; i < n; ++i)
            ph.Operations.append(operation(++id));
        ph.NbOperation = qint16(n);
        g.Phases.append(ph);
        g.NbPhase = qint16(g.Phases.count());
    }
    return g;
}

} // namespace

// Starts from a drawn gamme of known shape instead of additions from the library, so most
// structural tests need neither tools nor filters.
class CommandesGrille : public ChoixOperation {
protected:
    void dessiner(std::initializer_list<int> tailles)
    {
        // The global record is replaced first, since the redraw hook reads it again later; drawing
        // a local gamme would leave the two out of step.
        GammeCourante() = gamme(tailles);
        Dessiner_Grille(grille, GammeCourante(), QString());
    }
    // Takes the number currently shown, which after a deletion or a paste may differ from the one
    // in the operation's name.
    QString op(int n) const { return Ressource::Lire_Texte(14202) + QLatin1Char(' ') + QString::number(n); }
};

TEST_F(CommandesGrille, InsertOnAPhaseThenASecondInsert)
{
    dessiner({1, 1});
    commandes.Marquer_Insertion(QStringLiteral("Phase 2"));
    EXPECT_EQ(colonne0(), (QStringList{"Phase 1", "1", "PH", "Phase 2", "2"}));
    EXPECT_EQ(grille.type(3), TypeLigne::Marqueur);
    // One marker at a time, even when the second request concerns an operation and the first a
    // phase.
    commandes.Marquer_Insertion(op(1));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Attention phase déjà en mode insertion"));
    EXPECT_EQ(colonne0(), (QStringList{"Phase 1", "1", "PH", "Phase 2", "2"}));
}

TEST_F(CommandesGrille, DeletingAMiddlePhaseRemovesItsRowsAndRenumbers)
{
    dessiner({2, 3, 1});
    ui.answers = {ui::Answer::Yes};
    // Phase 2 takes operations 3 to 5 with it. Phase 3 becomes phase 2 and its single operation,
    // created as 6, becomes 3.
    commandes.Supprimer_Phase_Cle(QStringLiteral("Phase 2"));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Suppression Phase ..."));
    EXPECT_EQ(ui.boxes[0].text,
              QStringLiteral("Toutes les opérations de la Phase 2 seront perdues !\nVoulez-vous continuez ?"));
    EXPECT_EQ(colonne0(), (QStringList{"Phase 1", "1", "2", "Phase 2", "3"}));
    EXPECT_EQ(cel(4, 1), QStringLiteral("F3 : M3"));
    EXPECT_EQ(cel(5, 1), QStringLiteral("op6"));
    EXPECT_EQ(etat().OperationCourante, 3);
    EXPECT_EQ(etat().PhaseCourante, 2);
    // The record follows: two phases, operations numbered 1..3.
    ASSERT_EQ(GammeCourante().NbPhase, 2);
    // Phases and operations count from 1 here, so index 2 is the second phase left.
    EXPECT_EQ(GammeCourante().Phases[2].Name, QStringLiteral("F3"));
    EXPECT_EQ(GammeCourante().Phases[2].Operations[1].Id, 3);

    // No: nothing changes.
    ui.answers = {ui::Answer::No};
    commandes.Supprimer_Phase_Cle(QStringLiteral("Phase 1"));
    EXPECT_EQ(colonne0(), (QStringList{"Phase 1", "1", "2", "Phase 2", "3"}));
}

TEST_F(CommandesGrille, DeletingTheLastPhaseGivesTheMachineOfThePhaseNowLast)
{
    dessiner({2, 1});
    // Drawing alone already sets the current machine, to that of the last phase.
    EXPECT_EQ(etat().MachineCourante, QStringLiteral("M2"));
    ui.answers = {ui::Answer::Yes};
    commandes.Supprimer_Phase_Cle(QStringLiteral("Phase 2"));
    EXPECT_EQ(colonne0(), (QStringList{"Phase 1", "1", "2"}));
    EXPECT_EQ(etat().MachineCourante, QStringLiteral("M1"));
    EXPECT_EQ(etat().OperationCourante, 2);
    EXPECT_EQ(etat().PhaseCourante, 1);
    // The last phase left: no machine, so the next operation opens a phase.
    ui.answers = {ui::Answer::Yes};
    commandes.Supprimer_Phase_Cle(QStringLiteral("Phase 1"));
    EXPECT_TRUE(colonne0().isEmpty());
    EXPECT_TRUE(etat().MachineCourante.isEmpty());
    EXPECT_EQ(etat().OperationCourante, 0);
}

TEST_F(CommandesGrille, AnEmptyLastPhaseIsNotTakenForTheEndOfTheOneDeleted)
{
    Gamme g = gamme({2, 1});
    // A phase without operations or machine, so its title line is the last line of the gamme.
    // Deleting phase 2 has to stop at that line, which must stay and become the new phase 2.
    Phase vide;
    vide.Id = 3;
    vide.Name = QStringLiteral("F3");
    g.Phases.append(vide);
    g.NbPhase = 3;
    GammeCourante() = g;
    Dessiner_Grille(grille, GammeCourante(), QString());
    ui.answers = {ui::Answer::Yes};
    commandes.Supprimer_Phase_Cle(QStringLiteral("Phase 2"));
    EXPECT_EQ(colonne0(), (QStringList{"Phase 1", "1", "2", "Phase 2"}));
}

TEST_F(CommandesGrille, DeletingOperations)
{
    dessiner({2, 1, 2});
    // The only operation of phase 2: the phase question, and the phase goes.
    ui.answers = {ui::Answer::Yes};
    // True when the operation is alone in its phase. Phase 2 holds operation 3 alone, while phase
    // 1 holds 1 and 2.
    EXPECT_TRUE(commandes.Operation_Unique(op(3)));
    EXPECT_FALSE(commandes.Operation_Unique(op(1)));
    commandes.Supprimer_Operation_Cle(op(3));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Suppression Phase ..."));
    EXPECT_EQ(colonne0(), (QStringList{"Phase 1", "1", "2", "Phase 2", "3", "4"}));
    // One of several: no question, every later operation renumbered.
    commandes.Supprimer_Operation_Cle(op(1));
    EXPECT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(colonne0(), (QStringList{"Phase 1", "1", "Phase 2", "2", "3"}));
    // The operation created as 2 now stands first; only its number has changed.
    EXPECT_EQ(cel(2, 1), QStringLiteral("op2"));
    EXPECT_EQ(etat().OperationCourante, 3);
    ASSERT_EQ(GammeCourante().NbPhase, 2);
    EXPECT_EQ(GammeCourante().Phases[1].NbOperation, 1);
    // Operation 5 at the start, it moved to 4 with the phase and to 3 with this deletion, and the
    // record carries the same number as the grid.
    EXPECT_EQ(GammeCourante().Phases[2].Operations[2].Id, 3);
}

TEST_F(CommandesGrille, MachineChangeKeepsTheNameUpToItsFirstColon)
{
    dessiner({1});
    grille.setTexte(1, ColName, QStringLiteral("Dessus : bride : M1"));
    // Has to come before Valider_Machine, which receives the machine alone: the phase row to write
    // to is kept in LigneMachine.
    ASSERT_TRUE(commandes.Editer_Machine_Phase(QStringLiteral("Phase 1")));
    EXPECT_EQ(etat().MachineCourante, QStringLiteral("M1"));
    EXPECT_EQ(etat().LigneMachine, 1);
    commandes.Valider_Machine(QStringLiteral("DMU50"));
    // The name is cut at its first " : ", so "bride" goes together with the old machine.
    EXPECT_EQ(cel(1, 1), QStringLiteral("Dessus : DMU50"));
    EXPECT_EQ(etat().MachineCourante, QStringLiteral("DMU50"));
    EXPECT_FALSE(commandes.Editer_Machine_Phase(op(1)));
}

TEST_F(CommandesGrille, CopyAndPaste)
{
    dessiner({2, 1});
    commandes.Copier_Operation(op(3));
    EXPECT_TRUE(CommandesGamme::Presse_Papier_Plein());
    // Pasting on a phase puts the operation at its head: op3 lands in row 2 and op1 moves down to
    // row 3. The original stays in phase 2, renumbered 4.
    commandes.Coller_Operation(QStringLiteral("Phase 1"));
    EXPECT_EQ(colonne0(), (QStringList{"Phase 1", "1", "2", "3", "Phase 2", "4"}));
    EXPECT_EQ(cel(2, 1), QStringLiteral("op3"));
    EXPECT_EQ(cel(3, 1), QStringLiteral("op1"));
    EXPECT_FALSE(CommandesGamme::Presse_Papier_Plein());
    // A second paste does nothing.
    commandes.Coller_Operation(QStringLiteral("Phase 1"));
    EXPECT_EQ(colonne0(), (QStringList{"Phase 1", "1", "2", "3", "Phase 2", "4"}));
    // Pasted after an operation.
    commandes.Copier_Operation(op(1));
    commandes.Coller_Operation(op(4));
    EXPECT_EQ(colonne0(), (QStringList{"Phase 1", "1", "2", "3", "Phase 2", "4", "5"}));
    EXPECT_EQ(cel(7, 1), QStringLiteral("op3"));
}

TEST_F(CommandesGrille, PasteKeepsOperationsAddedAndCellsEditedSinceTheLastRead)
{
    bibliotheque();
    // Replaces the whole gamme, so it comes before choisir, whose material validation writes into
    // that gamme.
    dessiner({1});
    choisir(QStringLiteral("HSM"), QStringLiteral("Ebauche"), QStringLiteral("Surfacage"), QStringLiteral("10"));
    // The drawn phase has machine M1. Without this line the HSM set would not match it and would
    // open a second phase; the name cell is changed too, so that the grid says the same.
    etat().MachineCourante = QStringLiteral("HSM");
    grille.setTexte(1, ColName, QStringLiteral("F1 : HSM"));
    ASSERT_TRUE(commandes.Ajouter_Operation());
    // Written to the cell alone; the record does not know it yet.
    grille.setTexte(2, ColComment, QStringLiteral("revu"));
    EXPECT_EQ(colonne0(), (QStringList{"Phase 1", "1", "2"}));
    commandes.Copier_Operation(op(2));
    EXPECT_EQ(OperationCopiee().Tool, QStringLiteral("FB10"));
    commandes.Coller_Operation(op(2));
    EXPECT_EQ(colonne0(), (QStringList{"Phase 1", "1", "2", "3"}));
    EXPECT_EQ(cel(3, 4), QStringLiteral("FB10"));
    EXPECT_EQ(cel(4, 4), QStringLiteral("FB10"));
    // The comment survives the paste, so the grid is read back into the record before the
    // operation is inserted and the grid redrawn. Redrawing from the old record would have lost
    // it.
    EXPECT_EQ(cel(2, 22), QStringLiteral("revu"));
    // The machine is read back from the part of the phase's name cell that follows the colon, "F1
    // : HSM".
    EXPECT_EQ(GammeCourante().Phases[1].Machine, QStringLiteral("HSM"));
}
