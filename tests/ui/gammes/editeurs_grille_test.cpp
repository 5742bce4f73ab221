// The editors laid over the cells of the gamme grid, driven without the window.

#include <gtest/gtest.h>

#include "core/inifile.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "gammes/gestgammes.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/gammes/editeurs_grille.h"

#include "gammes_ui_env.h"

using namespace GestGammes;

namespace {

class Editeurs : public ::testing::Test {
protected:
    void SetUp() override
    {
        departGammesEnFrancais();
        // Phase 1 of machine OUTILLAGE with two operations; row 4 is the empty last row.
        Gamme& g = GammeCourante();
        Phase ph;
        ph.Id = 1;
        ph.Name = QStringLiteral("Face avant");
        ph.Machine = QStringLiteral("OUTILLAGE");
        for (int i = 1; i <= 2; ++i) {
            OperationGamme op;
            op.Id = qint16(i);
            op.Name = QStringLiteral("op%1").arg(i);
            op.Strategy = i == 1 ? QStringLiteral("EBAUCHE") : QStringLiteral("NOUVELLE");
            op.Tool = QStringLiteral("ancien");
            op.OutputLength = i == 1 ? 0.0f : 30.0f;
            ph.Operations.append(op);
        }
        ph.NbOperation = 2;
        g.Phases.append(ph);
        g.NbPhase = 1;
        Dessiner_Grille(grille, g, QString());
        ed.reconstruireArbre = [this] { ++arbres; };
        ed.marquerModifie = [this] { ++marques; };
    }
    void TearDown() override
    {
        model::reset();
        etat().reset();
        config().reset();
    }

    // Opens cell (r, c) and checks the editor shown.
    void ouvrir(int r, int c, Editeur attendu, const QString& texte = QString())
    {
        QString t;
        EXPECT_EQ(ed.ouvrir(r, c, t), attendu) << r << "," << c;
        EXPECT_EQ(t, texte) << r << "," << c;
    }

    ScriptedUi ui;
    GrilleGamme grille;
    EditeursGrille ed{grille};
    int arbres = 0;
    int marques = 0;
};

} // namespace

TEST_F(Editeurs, EachColumnOpensItsEditor)
{
    const struct {
        int c;
        Editeur e;
    } cas[] = {{0, Editeur::Aucun},      {1, Editeur::TxtZone},       {2, Editeur::Aucun},
               {3, Editeur::ImCBParcours}, {4, Editeur::TxtZone},     {5, Editeur::Aucun},
               {9, Editeur::Aucun},      {10, Editeur::TxtZone},      {13, Editeur::TxtZone},
               {14, Editeur::Aucun},     {15, Editeur::Aucun},        {16, Editeur::TxtZone},
               {19, Editeur::TxtZone},   {20, Editeur::Aucun},        {21, Editeur::Aucun},
               {22, Editeur::TxtZone},   {23, Editeur::CBLayer},      {24, Editeur::MSFGColor},
               {25, Editeur::TxtZone},   {26, Editeur::CBBoundary}};
    for (const auto& c : cas) {
        QString t;
        ed.EditeurOuvert = 0;
        EXPECT_EQ(ed.ouvrir(2, c.c, t), c.e) << c.c;
        EXPECT_EQ(ed.EditeurOuvert, c.e == Editeur::Aucun ? 0 : -1) << c.c;
        if (c.e == Editeur::TxtZone || c.e == Editeur::ImCBParcours) {
            EXPECT_EQ(t, grille.texte(2, c.c)) << c.c;
        }
    }
}

TEST_F(Editeurs, NumberColumnsStoreTheLeadingNumber)
{
    const struct {
        int c;
        const char* tape;
        const char* stocke;
        bool refuse;
    } cas[] = {{10, "12,5", "12.5", false}, {13, "0,02", "0.02", false}, {11, "abc", "0", true},
               {12, "0.25mm", "0", true}, {12, "1,5,2", "0", true}, {16, "  8000 ", "8000", false},
               {19, "1e3", "1000", false}, {19, "-3.5", "-3.5", false}};
    int refus = 0;
    for (const auto& c : cas) {
        ed.EditeurOuvert = 0;
        ouvrir(2, c.c, Editeur::TxtZone, grille.texte(2, c.c));
        const qsizetype avant = ui.boxes.size();
        ed.zoneEntree(QString::fromUtf8(c.tape));
        // A refused text leaves the cell's number and says so.
        EXPECT_EQ(grille.texte(2, c.c), QString::fromUtf8(c.stocke)) << c.tape;
        EXPECT_EQ(ui.boxes.size(), avant + (c.refuse ? 1 : 0)) << c.tape;
        if (c.refuse) {
            ++refus;
            EXPECT_TRUE(ui.boxes.last().text.contains(QString::fromUtf8(c.tape))) << c.tape;
        }
        EXPECT_EQ(ed.EditeurOuvert, 0);
        EXPECT_EQ(ed.visible(), Editeur::Aucun);
    }
    EXPECT_EQ(refus, 3);
    EXPECT_EQ(arbres, 8);
    EXPECT_EQ(marques, 8);

    // With the English interface a comma is refused, never cut to 12.
    settings().MYLangId = 1033;
    ed.EditeurOuvert = 0;
    ouvrir(2, 10, Editeur::TxtZone, QStringLiteral("12.5"));
    ed.zoneEntree(QStringLiteral("7,5"));
    EXPECT_EQ(grille.texte(2, 10), QStringLiteral("12.5"));
    EXPECT_TRUE(ui.boxes.last().text.contains(QStringLiteral("7,5")));
}

TEST_F(Editeurs, LeavingCommitsAndTheClickOpensItsOwnCell)
{
    ouvrir(2, 17, Editeur::TxtZone, QStringLiteral("0"));
    // A click elsewhere: the box loses the focus first (commit), then the
    // grid's release opens the editor of the cell clicked: no click is lost.
    ed.zoneQuitte(QStringLiteral("450"));
    EXPECT_EQ(grille.texte(2, 17), QStringLiteral("450"));
    EXPECT_EQ(ed.EditeurOuvert, -1);
    EXPECT_EQ(ed.visible(), Editeur::Aucun);
    ouvrir(3, 1, Editeur::TxtZone, QStringLiteral("op2"));
    EXPECT_EQ(ed.EditeurOuvert, -1);
    EXPECT_EQ(ed.LigneEditee, 3);
    // So does a click while a combo or the picker is open.
    ouvrir(2, ColCamFunction, Editeur::ImCBParcours, grille.texte(2, ColCamFunction));
    ouvrir(3, ColColor, Editeur::MSFGColor);
    ouvrir(2, 22, Editeur::TxtZone, grille.texte(2, 22));
    EXPECT_EQ(ed.ColonneEditee, 22);
}

TEST_F(Editeurs, EscapeRestoresTheCellText)
{
    ouvrir(2, 22, Editeur::TxtZone);
    EXPECT_EQ(ed.zoneEchap(), QString());
    EXPECT_EQ(grille.texte(2, 22), QString());
    EXPECT_EQ(ed.EditeurOuvert, 0);
    EXPECT_EQ(marques, 0);
    ouvrir(2, 1, Editeur::TxtZone, QStringLiteral("op1"));
    EXPECT_EQ(ed.zoneEchap(), QStringLiteral("op1"));
    EXPECT_EQ(grille.texte(2, 1), QStringLiteral("op1"));
}

TEST_F(Editeurs, ToolColumnLooksTheAssemblyUp)
{
    ToolListe& lib = Librairie();
    Cutter fraise;
    fraise.Ident = QStringLiteral("FR10");
    fraise.NumType = 2;
    fraise.Diameter = 10;
    fraise.CornerRad = 0.5f;
    fraise.EdgeNr = 4;
    fraise.Series = 2;
    fraise.CutEdgeLen = 22;
    lib.Cutters.append(fraise);
    lib.NB_Tool = 1;
    Tool a;
    a.Ident = QStringLiteral("ASM FR10");
    a.CutterIndex = 1;
    a.LengthOutPut = 42.5f;
    lib.Tools.append(a);
    lib.NB_Assm = 1;

    // Unknown: red, columns 5 to 9 unchanged.
    ouvrir(2, 4, Editeur::TxtZone, QStringLiteral("ancien"));
    ed.zoneEntree(QStringLiteral("inconnu"));
    EXPECT_EQ(grille.texte(2, 4), QStringLiteral("inconnu"));
    EXPECT_EQ(grille.fond(2, 4), Rouge);
    EXPECT_EQ(grille.texte(2, 6), QStringLiteral("0"));

    // Another tool, by leaving: green, and the new tool's data.
    ouvrir(2, 4, Editeur::TxtZone, QStringLiteral("inconnu"));
    ed.zoneQuitte(QStringLiteral("ASM FR10"));
    EXPECT_EQ(grille.fond(2, 4), Vert);
    EXPECT_EQ(grille.texte(2, 6), QStringLiteral("10"));
    EXPECT_EQ(grille.texte(2, 19), QStringLiteral("42.5"));
    // The same tool left again changes nothing.
    grille.setTexte(2, 6, QStringLiteral("9"));
    ed.EditeurOuvert = 0;
    ouvrir(2, 4, Editeur::TxtZone, QStringLiteral("ASM FR10"));
    ed.zoneQuitte(QStringLiteral("ASM FR10"));
    EXPECT_EQ(grille.texte(2, 6), QStringLiteral("9"));

    // Row 3 cut at Vc 100, fz 0.05 with its old tool: the new tool keeps Vc and
    // fz and works out N and Vf for its diameter and teeth.
    grille.setTexte(3, ColVc, QStringLiteral("100.0"));
    grille.setTexte(3, ColFz, QStringLiteral("0.050"));
    grille.setTexte(3, ColN, QStringLiteral("5000"));
    grille.setTexte(3, ColVf, QStringLiteral("500"));

    // By Enter: columns 5 to 9 filled; the same tool fills 19 and 20 only
    // where they held 0, another tool always.
    for (int r : {2, 3}) {
        ed.EditeurOuvert = 0;
        ouvrir(r, 4, Editeur::TxtZone, grille.texte(r, 4));
        ed.zoneEntree(QStringLiteral("ASM FR10"));
        EXPECT_EQ(grille.fond(r, 4), Vert);
        EXPECT_EQ(grille.texte(r, 5), Ressource::Lire_Texte(1902).replace(QLatin1Char('/'), QChar(0x60)));
        EXPECT_EQ(grille.texte(r, 6), QStringLiteral("10"));
        EXPECT_EQ(grille.texte(r, 7), QStringLiteral("0.5"));
        EXPECT_EQ(grille.texte(r, 8), QStringLiteral("4"));
        EXPECT_EQ(grille.texte(r, 9), QStringLiteral("Courte"));
        EXPECT_EQ(grille.texte(r, 20), QStringLiteral("22"));
    }
    EXPECT_EQ(grille.texte(2, 19), QStringLiteral("42.5"));
    EXPECT_EQ(grille.texte(3, 19), QStringLiteral("42.5"));
    EXPECT_EQ(grille.texte(3, ColVc), QStringLiteral("100.0"));
    EXPECT_EQ(grille.texte(3, ColFz), QStringLiteral("0.050"));
    EXPECT_EQ(grille.texte(3, ColN), QStringLiteral("3183"));
    EXPECT_EQ(grille.texte(3, ColVf), QStringLiteral("637"));

    // A changed N: Vc and Vf follow, fz stays.
    ed.EditeurOuvert = 0;
    ouvrir(3, ColN, Editeur::TxtZone, QStringLiteral("3183"));
    ed.zoneEntree(QStringLiteral("4000"));
    EXPECT_EQ(grille.texte(3, ColN), QStringLiteral("4000"));
    EXPECT_EQ(grille.texte(3, ColVc), QStringLiteral("125.7"));
    EXPECT_EQ(grille.texte(3, ColFz), QStringLiteral("0.050"));
    EXPECT_EQ(grille.texte(3, ColVf), QStringLiteral("800"));
    // A changed Vf: fz follows.
    ed.EditeurOuvert = 0;
    ouvrir(3, ColVf, Editeur::TxtZone, QStringLiteral("800"));
    ed.zoneEntree(QStringLiteral("960"));
    EXPECT_EQ(grille.texte(3, ColVf), QStringLiteral("960"));
    EXPECT_EQ(grille.texte(3, ColFz), QStringLiteral("0.060"));
    EXPECT_EQ(grille.texte(3, ColVc), QStringLiteral("125.7"));
}

TEST_F(Editeurs, LastRowAndMarkerRowOpenNothing)
{
    ouvrir(4, 1, Editeur::Aucun);
    EXPECT_EQ(ed.EditeurOuvert, 0);
    // Also while an editor is open: the flag stays.
    ouvrir(2, 1, Editeur::TxtZone, QStringLiteral("op1"));
    QString t;
    EXPECT_EQ(ed.ouvrir(4, 1, t), Editeur::TxtZone);
    EXPECT_EQ(ed.EditeurOuvert, -1);

    LigneGrille marqueur;
    marqueur.Type = TypeLigne::Marqueur;
    marqueur.Cellules[0] = QStringLiteral("OP");
    grille.inserer(3, marqueur);
    ed.EditeurOuvert = 0;
    EXPECT_EQ(ed.ouvrir(3, 1, t), Editeur::TxtZone); // unchanged: nothing happens
    EXPECT_EQ(ed.EditeurOuvert, 0);
}

TEST_F(Editeurs, PhaseEditorKeepsTheMachine)
{
    // Column 1: the name alone; Enter writes the name back with the machine.
    ouvrir(1, 1, Editeur::TxtPhase, QStringLiteral("Face avant"));
    EXPECT_EQ(etat().MachineCourante, QStringLiteral("OUTILLAGE"));
    ed.phaseEntree(QStringLiteral("Dessus"));
    EXPECT_EQ(grille.texte(1, 1), QStringLiteral("Dessus : OUTILLAGE"));
    EXPECT_EQ(ed.EditeurOuvert, 0);
    EXPECT_EQ(grille.phase(1).Name, QStringLiteral("Dessus"));
    EXPECT_EQ(grille.phase(1).Machine, QStringLiteral("OUTILLAGE"));

    // Column 0: an empty text, no machine, and Enter stores nothing.
    ouvrir(1, 0, Editeur::TxtPhase, QString());
    EXPECT_TRUE(etat().MachineCourante.isEmpty());
    ed.phaseEntree(QStringLiteral("Autre"));
    EXPECT_EQ(grille.texte(1, 0), QStringLiteral("Phase 1"));
    EXPECT_EQ(grille.texte(1, 1), QStringLiteral("Dessus : OUTILLAGE"));

    // Esc gives back the name before the first ":".
    ouvrir(1, 1, Editeur::TxtPhase, QStringLiteral("Dessus"));
    EXPECT_EQ(ed.phaseEchap(), QStringLiteral("Dessus"));
    EXPECT_EQ(ed.EditeurOuvert, 0);
    // Leaving commits and clears the flag, so the next click opens at once.
    ouvrir(1, 1, Editeur::TxtPhase, QStringLiteral("Dessus"));
    ed.phaseQuitte(QStringLiteral("Fin"));
    EXPECT_EQ(ed.EditeurOuvert, 0);
    ouvrir(2, 1, Editeur::TxtZone, QStringLiteral("op1"));
}

TEST_F(Editeurs, APickedReferenceAppendsOnePairOnce)
{
    const QString f = testenv::freshDir(QStringLiteral("refs")) + QStringLiteral("/config.ini");
    settings().Fichier_Ini_ExportGamme = f;
    config().Correspondances.append({QStringLiteral("EBAUCHE"), QStringLiteral("Ebauche Offset")});
    config().NbCorrespondance = 1;
    grille.setTexte(2, 3, QStringLiteral("Ebauche Offset"));

    // Row 3's strategy has no reference: the pick adds the pair.
    ouvrir(3, 3, Editeur::ImCBParcours, QString());
    ed.referenceClic(QStringLiteral("Finition Raster"));
    EXPECT_EQ(grille.texte(3, 3), QStringLiteral("Finition Raster"));
    EXPECT_EQ(config().NbCorrespondance, 2);
    EXPECT_EQ(Reference_Operation(QStringLiteral("NOUVELLE")), QStringLiteral("Finition Raster"));
    EXPECT_EQ(ed.referenceQuitte(), 4);
    // Another reference picked for the same strategy joins the table too (the
    // operation check then finds it), once; the strategy's first reference stays.
    ed.EditeurOuvert = 0;
    ouvrir(3, 3, Editeur::ImCBParcours, QStringLiteral("Finition Raster"));
    ed.referenceClic(QStringLiteral("Autre"));
    ed.referenceQuitte();
    EXPECT_EQ(config().NbCorrespondance, 3);
    EXPECT_TRUE(Correspondance_Existe(QStringLiteral("NOUVELLE"), QStringLiteral("Autre")));
    EXPECT_EQ(Reference_Operation(QStringLiteral("NOUVELLE")), QStringLiteral("Finition Raster"));
    ed.EditeurOuvert = 0;
    ouvrir(3, 3, Editeur::ImCBParcours, QStringLiteral("Autre"));
    ed.referenceClic(QStringLiteral("Autre"));
    ed.referenceQuitte();
    EXPECT_EQ(config().NbCorrespondance, 3);
    EXPECT_EQ(inifile::readInt(f, QStringLiteral("GLOBAL"), QStringLiteral("NBCorrespondance"), 0), 3);

    // A reference typed without being picked leaves the cell unchanged.
    ed.EditeurOuvert = 0;
    ouvrir(2, 3, Editeur::ImCBParcours, QStringLiteral("Ebauche Offset"));
    ed.referenceEntree();
    ed.referenceQuitte();
    EXPECT_EQ(grille.texte(2, 3), QStringLiteral("Ebauche Offset"));
    EXPECT_EQ(ed.EditeurOuvert, -1);
}

TEST_F(Editeurs, LayerBoundaryAndColourPicker)
{
    ouvrir(2, 23, Editeur::CBLayer);
    ed.listeClic(QStringLiteral("Finition"));
    EXPECT_EQ(grille.texte(2, 23), QStringLiteral("Finition"));
    EXPECT_EQ(ed.listeEchap(), QStringLiteral("Finition"));
    EXPECT_EQ(ed.EditeurOuvert, -1);
    EXPECT_EQ(marques, 0);

    // Esc in the picker leaves the colour as it was.
    ed.EditeurOuvert = 0;
    ouvrir(2, 24, Editeur::MSFGColor);
    ed.couleurEchap();
    EXPECT_EQ(grille.fond(2, 24), 0);
    ed.couleurQuitte(255);
    EXPECT_EQ(grille.fond(2, 24), 0);
    // A click applies; once picked, leaving applies the picker's current colour.
    ed.EditeurOuvert = 0;
    ouvrir(2, 24, Editeur::MSFGColor);
    ed.couleurClic(65535);
    EXPECT_EQ(grille.fond(2, 24), 65535);
    EXPECT_EQ(ed.ligneCourante, 3);
    ed.EditeurOuvert = 0;
    ouvrir(2, 24, Editeur::MSFGColor);
    ed.couleurQuitte(16711680);
    EXPECT_EQ(grille.fond(2, 24), 16711680);
    EXPECT_EQ(grille.operation(2).Color, 16711680);
}
