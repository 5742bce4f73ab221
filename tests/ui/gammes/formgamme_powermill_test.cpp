// The gamme editor's PowerMILL menu: import shown plainly or compared,
// the checks before the commands, and the entries wired to their handlers.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include "core/cp1252.h"
#include "core/settings.h"
#include "gammes/ecriture_xml_tallemo_gamme.h"
#include "gammes/export_gamme_fao.h"
#include "gammes/gestgammes.h"
#include "libfiles/liaison_powermill.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/gammes/formgamme.h"

#include "gammes_ui_env.h"

using namespace GestGammes;

namespace {

// Gives a test its own folder with a macro directory inside, and a FormGamme whose menu entries
// write their session file there. SetUp prepares settings and shared PowerMILL state before the
// window exists; TearDown deletes the window before resetting that state.
class FenetrePowerMill : public ::testing::Test {
protected:
    void SetUp() override
    {
        departGammesEnFrancais();
        ECRITURE_PowerMill::reset();
        ECRITURE_PowerMill::fabriqueParDefaut();
        ExportGammeFAO::DossierMacrosFAO().clear();
        dir = testenv::freshDir(QStringLiteral("fenetre_powermill"));
        settings().Fichier_Ini_ExportGamme = dir + QStringLiteral("/vide.ini");
        settings().Chemin_Macros_FAO = dir + QStringLiteral("/Macros");
        // The folder must exist before the macros and, later, Import.gxml are written into it.
        QDir().mkpath(settings().Chemin_Macros_FAO);
        // The two macros contain just a comment line. They need to exist as files, because the
        // tests check the session text that calls them, not what they do.
        for (const char* m : {"GetData.mac", "Fin.mac"})
            testenv::writeAll(settings().Chemin_Macros_FAO + QLatin1Char('/') + QLatin1String(m), "//\r\n");
        // Built last, so that whatever the window reads while it is constructed is already in
        // place.
        f = new FormGamme;
    }
    void TearDown() override
    {
        delete f;
        ECRITURE_PowerMill::reset();
        ExportGammeFAO::servicesParDefaut();
        etat().reset();
        model::reset();
    }
    // Triggers a menu entry by name. A failed ASSERT leaves this helper only, so the calling test
    // still runs on after it.
    void declencher(const char* nom)
    {
        QAction* a = f->actions.value(QString::fromLatin1(nom));
        ASSERT_TRUE(a) << nom;
        // Qt ignores trigger() on a disabled action; without this check a disabled entry would
        // look like a handler that did nothing.
        ASSERT_TRUE(a->isEnabled()) << nom;
        a->trigger();
    }
    // Import.gxml as PowerMILL would leave it: one phase of two operations.
    void fichierImport()
    {
        Gamme g;
        Phase ph;
        ph.Id = 1;
        ph.Name = QStringLiteral("F1");
        ph.Machine = QStringLiteral("Fraiseuse");
        // The loop gives op1 with tool FR1 and op2 with tool FR2, which the import tests look for
        // in the grid.
        for (int i = 1; i <= 2; ++i) {
            OperationGamme op;
            op.Id = qint16(i);
            op.Name = QStringLiteral("op%1").arg(i);
            op.Strategy = QStringLiteral("EBAUCHE");
            op.Tool = QStringLiteral("FR%1").arg(i);
            ph.Operations.append(op);
        }
        // The counts are kept beside the lists and must agree with them: two operations here, one
        // phase below.
        ph.NbOperation = 2;
        g.Phases.append(ph);
        g.NbPhase = 1;
        // The writer takes a grid and not a Gamme, so the phase is first drawn into a grid of its
        // own, apart from the window's.
        GrilleGamme grille;
        Dessiner_Grille(grille, g, QString());
        // The header is passed separately from the grid; part and customer reach the file from
        // here, not from g.
        EnteteGamme e;
        e.Part = QStringLiteral("Moule 8");
        e.Customer = QStringLiteral("Client B");
        ASSERT_EQ(ECRITURE_XML_TALLEMO::Ecriture_Gamme(settings().Chemin_Macros_FAO + QStringLiteral("/Import.gxml"),
                                                       e, grille),
                  0);
    }
    bool boite(const QString& texte) const
    {
        // The text must match exactly, and the search covers all boxes recorded since the test
        // began, so a box from an earlier step also counts.
        for (const auto& b : ui.boxes)
            if (b.text == texte)
                return true;
        return false;
    }

    // As a member it exists before SetUp creates the window and is still there when TearDown
    // deletes it.
    ScriptedUi ui;
    FormGamme* f = nullptr;
    QString dir;
};

} // namespace

// With the project box left empty, the same menu entry draws the file directly instead of
// comparing it with the grid.
TEST_F(FenetrePowerMill, ImportWithoutProjectShowsTheFilePlainly)
{
    // No file yet: the status line says so, the grid stays as it was.
    declencher("MnuImportPowerMILL");
    EXPECT_TRUE(ui.status2.join(QLatin1Char('|')).contains(QLatin1String("Erreur ImportProjet fichier log inexistant :")));
    // An empty grid has two rows: the titles in row 0 and one blank row.
    EXPECT_EQ(f->grille().rowCount(), 2);

    fichierImport();
    declencher("MnuImportPowerMILL");
    // Five rows: titles, one phase, two operations in rows 2 and 3, and the blank row at the end.
    ASSERT_EQ(f->grille().rowCount(), 5);
    EXPECT_EQ(f->grille().texte(2, ColName), QStringLiteral("op1"));
    EXPECT_EQ(f->grille().texte(3, ColTool), QStringLiteral("FR2"));
    EXPECT_EQ(f->TxtPiece->text(), QStringLiteral("Moule 8"));
    EXPECT_EQ(f->TxtCustomer->text(), QStringLiteral("Client B"));
    // Red on a header box is the mark of a comparison, so its absence, with no end-of-comparison
    // box, shows the plain path was taken.
    EXPECT_FALSE(f->TxtCustomer->styleSheet().contains(QLatin1String("#FF0000")));
    EXPECT_FALSE(boite(QStringLiteral("Fin de comparaison")));
    EXPECT_TRUE(f->windowTitle().endsWith(QLatin1String(" *")));
    EXPECT_EQ(ECRITURE_PowerMill::etat().PowerMILLConnecte, 0);
}

// An existing folder in the project box switches the import to comparison. The window holds no
// operation and another customer, so both kinds of difference appear.
TEST_F(FenetrePowerMill, ImportWithAProjectMarksTheDifferences)
{
    fichierImport();
    f->TxtChProjet->setText(dir);
    f->TxtCustomer->setText(QStringLiteral("Client A"));
    declencher("MnuImportPowerMILL");
    EXPECT_TRUE(boite(QStringLiteral("Fin de comparaison")));
    // The imported customer replaces the typed one, and the red style records that the two
    // differed.
    EXPECT_EQ(f->TxtCustomer->text(), QStringLiteral("Client B"));
    EXPECT_TRUE(f->TxtCustomer->styleSheet().contains(QLatin1String("#FF0000")));
    // The operations the window did not have are added, marked cyan.
    ASSERT_GE(f->grille().rowCount(), 4);
    EXPECT_EQ(f->grille().fond(2, ColName), Cyan);
    EXPECT_TRUE(f->windowTitle().endsWith(QLatin1String(" *")));
    // The session file is decoded from code page 1252 before comparing. Its first command must
    // call GetData with the project folder as the quoted argument.
    const QString session = Cp1252::decode(
        testenv::readAll(settings().Chemin_Macros_FAO + QStringLiteral("/tallemo_session.mac")));
    EXPECT_TRUE(session.startsWith(QStringLiteral("MACRO '") + settings().Chemin_Macros_FAO + QStringLiteral("/GetData' '") +
                                   dir + QLatin1Char('\'')));
}

// The steps build on one another: the same window and the same list of boxes are used throughout,
// so the counts are cumulative.
TEST_F(FenetrePowerMill, ChecksBeforeTheCommands)
{
    // A CAM project that is no folder.
    f->TxtChProjet->setText(dir + QStringLiteral("/absent"));
    declencher("MnuImportPowerMILL");
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Spécifiez un projet FAO existant"));
    EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Tallemo : Resaisir"));
    declencher("MnuAnalyseGeom");
    EXPECT_EQ(ui.boxes.size(), 2);

    // Project creation needs an existing CAD part.
    f->TxtPart->setText(dir + QStringLiteral("/piece.stp"));
    declencher("MnuExportPowerMILL");
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Spécifiez un fichier de géométrie CAO existant"));
    EXPECT_EQ(ui.boxes.last().title, QStringLiteral("Tallemo : Resaisir"));
    // No session file means the refusal came before any command was sent.
    EXPECT_FALSE(QFile::exists(settings().Chemin_Macros_FAO + QStringLiteral("/tallemo_session.mac")));

    // Cancel at the question: nothing connected.
    testenv::writeAll(dir + QStringLiteral("/piece.stp"), "x");
    // The part now exists, so the last box is the export question, and Cancel must stop there
    // without a session file.
    ui.answers = {ui::Answer::Cancel};
    declencher("MnuExportPowerMILL");
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Export gamme vers PowerMILL"));
    EXPECT_FALSE(QFile::exists(settings().Chemin_Macros_FAO + QStringLiteral("/tallemo_session.mac")));
}

TEST_F(FenetrePowerMill, PopUpExportOfTheGammeEndsWithFin)
{
    for (const char* nom : {"MnuAnalyseGeom", "MnuExportPowerMILL", "MnuImportPowerMILL", "MnuExportGammePowerMILL",
                            "mnuSelTool", "mnuValidTool", "mnuValidOperation", "mnuCompareData", "mnuUpdateData"})
        EXPECT_TRUE(f->actions.value(QString::fromLatin1(nom))->isEnabled()) << nom;
    for (int i : {4, 5, 6, 8, 9, 10, 11})
        EXPECT_TRUE(f->actions.value(QStringLiteral("MnuGam(%1)").arg(i))->isEnabled()) << i;

    // Entry 4: the operations alone, after their own question.
    f->MnuGam_Click(4);
    EXPECT_TRUE(boite(QStringLiteral("Exporte les opérations vers PowerMill")));
    // The flag that limits the export to operations must be back at 0 afterwards, or it would
    // still be set for a later export.
    EXPECT_EQ(f->ExportOperationsSeules, 0);
    const QString session = Cp1252::decode(
        testenv::readAll(settings().Chemin_Macros_FAO + QStringLiteral("/tallemo_session.mac")));
    // The whole file is compared, not just its start, so the closing macro has to be the one
    // command written.
    EXPECT_EQ(session, QStringLiteral("MACRO '") + settings().Chemin_Macros_FAO + QStringLiteral("/Fin.mac'\r\n"));
    EXPECT_EQ(ECRITURE_PowerMill::etat().PowerMILLConnecte, 0);
}
