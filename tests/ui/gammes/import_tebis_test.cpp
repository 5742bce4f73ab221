// The gamme editor's Tebis import: dialog, read from a repaired copy, the
// gamme shown, and the messages of the refused kinds.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>

#include "core/modulegeneral.h"
#include "core/places.h"
#include "core/settings.h"
#include "gammes/gestgammes.h"
#include "model/library.h"
#include "model/magasin.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/gammes/formgamme.h"
#include "ui/gammes/import_tebis.h"

#include "gammes_ui_env.h"

using namespace GestGammes;

namespace {

// Drives the editor's own import action: a test queues a file name in the scripted UI, triggers
// the action, then looks at the dialogs asked for, the message boxes, the gamme record and the
// window. The gamme, the library and the search for defaults go through shared state, so each test
// starts from a reset and leaves one behind. The form is built once that state is clean and
// deleted before it is reset again.
class ImportTebisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        departGammesEnFrancais();
        dir = testenv::freshDir(QStringLiteral("import_tebis"));
        // No test here writes this ini file, so the export settings never come from a file found
        // on the machine.
        settings().Fichier_Ini_ExportGamme = dir + QStringLiteral("/vide.ini");
        f = new FormGamme;
    }
    void TearDown() override
    {
        delete f;
        etat().reset();
        model::reset();
    }
    // A job file with LF line ends only.
    QString job(const QString& nom, const QByteArray& lignes)
    {
        const QString p = dir + QLatin1Char('/') + nom;
        EXPECT_TRUE(testenv::writeAll(p, lignes));
        return p;
    }
    // An empty path plays the user who cancels the dialog. The assertions leave this helper alone,
    // not the calling test, which goes on with its own checks.
    void importer(const QString& chemin)
    {
        // The name has to be queued first, since the dialog is answered while trigger() is still
        // running.
        ui.fileNames << chemin;
        QAction* a = f->actions.value(QStringLiteral("mnuImportTebis"));
        ASSERT_TRUE(a);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
    }
    // Lists what an import left in the program folder under the ncjob- prefix; an empty list means
    // the working copy was removed.
    QStringList restes() const
    {
        return QDir(places::programFolder()).entryList({QStringLiteral("ncjob-*")}, QDir::AllEntries);
    }

    ScriptedUi ui;
    FormGamme* f = nullptr;
    QString dir;
};

// One machining element in one folder, and a magazine with one tool: this gives one phase with one
// operation, and a tool pocket count of 1.
const QByteArray Job = "TechFolder : 'Ebauche'\n"
                       "M2AXCIRC : 'Poche', ''\n"
                       "/STRAT/STRAT : 12\n"
                       "/STRAT/SUBSTRAT : 17\n"
                       "/STRAT/STEP : 3\n"
                       "End : 'Poche'\n"
                       "End : 'Ebauche'\n"
                       "ToolMagazine : 'DMU', ''\n"
                       "Tool : '', 2, 'Fraises', 'D10', '', ''\n"
                       "End : 'DMU'\n";

TEST_F(ImportTebisTest, JobBecomesTheGammeShownAndTheFileStaysAsItWas)
{
    // Set to the test folder so that the starting directory of the dialog can be checked against a
    // known value.
    settings().Chemin_Export_Tebis = dir;
    const QString p = job(QStringLiteral("job.txf"), Job);
    importer(p);
    ASSERT_EQ(ui.fileRequests.size(), 1);
    EXPECT_EQ(ui.fileRequests[0].title, QString::fromUtf8("Sélection Fichier Source"));
    EXPECT_EQ(ui.fileRequests[0].filter, QStringLiteral("Tebis eXchange File (*.txf)|*.txf"));
    EXPECT_EQ(ui.fileRequests[0].directory, dir);
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_EQ(ModuleGeneral::FichierEnCours(), p);

    // Phases and operations are counted from 1, so the single phase is Phases[1] and its operation
    // Operations[1].
    ASSERT_EQ(GammeCourante().NbPhase, 1);
    EXPECT_EQ(GammeCourante().Phases[1].Operations[1].CamFunction,
              QString::fromUtf8("M2AXCIRC Ebauche Contour parallèle"));
    // Grid row 1 is the phase line and row 2 the operation under it, shown by its number.
    EXPECT_EQ(f->grille().texte(1, 0), QStringLiteral("Phase 1"));
    EXPECT_EQ(f->grille().texte(2, 0), QStringLiteral("1"));
    EXPECT_EQ(MagasinCourant().NbPoche, 1);
    EXPECT_EQ(Librairie().NB_Tset, 2);

    // The line ends were repaired on a copy that is gone.
    EXPECT_EQ(testenv::readAll(p), Job);
    EXPECT_FALSE(QFile::exists(p + QStringLiteral(".bak")));
    EXPECT_TRUE(restes().isEmpty()) << restes().join(' ').toStdString();
}

TEST_F(ImportTebisTest, JobStartsFromAnEmptyHeader)
{
    // The gamme shown before: a full header, in the record and the window.
    Gamme& g = GammeCourante();
    // Written through the reference into the current gamme itself; the window knows nothing of it
    // until AffichageImportGamme.
    g.Part = QStringLiteral("Ancienne");
    g.Material = QStringLiteral("C45");
    g.MaterialState = QStringLiteral("Recuit");
    g.Hardness = QStringLiteral("200HB");
    g.BlockX = 120;
    g.MaxiDepth = 30;
    g.Programmer = QStringLiteral("Jean");
    g.Comment = QStringLiteral("ancien commentaire");
    g.Image = QStringLiteral("piece.jpg");
    g.Template = QStringLiteral("/modeles/a.pmlprj");
    f->AffichageImportGamme();
    // Proves the window was filled. Without this the checks for empty fields below could pass with
    // nothing having been cleared.
    ASSERT_EQ(f->TxtProgrammeur->text(), "Jean");

    importer(job(QStringLiteral("job.txf"), Job));
    ASSERT_EQ(GammeCourante().NbPhase, 1);
    const Gamme& n = GammeCourante();
    EXPECT_TRUE(n.Programmer.isEmpty());
    EXPECT_TRUE(n.Comment.isEmpty());
    EXPECT_TRUE(n.Image.isEmpty());
    EXPECT_TRUE(n.Template.isEmpty());
    EXPECT_TRUE(n.Material.isEmpty());
    // What a save takes: the window's header, empty too.
    const GestGammes::EnteteGamme e = f->entete();
    for (const QString& v : {e.Part, e.Material, e.MaterialState, e.Hardness, e.BlockX, e.MaxiDepth, e.Programmer,
                             e.Comment, e.Image, e.Template})
        EXPECT_TRUE(v.isEmpty()) << v.toStdString();
}

TEST_F(ImportTebisTest, RefusedKindsShowTheirMessageAndKeepTheGamme)
{
    // A successful import first, so that there is a gamme and a tool list that a refusal could
    // damage.
    importer(job(QStringLiteral("job.txf"), Job));
    // A copy, not a reference: the comparison below would otherwise set the gamme against itself.
    const Gamme avant = GammeCourante();
    // Each row pairs the line that decides the kind of file with the message expected for it.
    const struct {
        const char* ligne;
        const char* texte;
    } cas[] = {{"EndCutter : 'D10', ''", "Format NCjob non valide pour cette fonction"},
               {"Macro : 'm'", "Format TXF Macro détecté"},
               {"Feat : 'f'", "Format TXF Feature détecté"},
               {"NCSet : 'n'", "Format TXF NCSET détecté"},
               {"Cylinder : 'c'", "Format TXF BLANK ELECTRODE détecté"}};
    for (const auto& c : cas) {
        // Emptied on each turn so that the count of 1 is for this import alone.
        ui.boxes.clear();
        // The same file is rewritten each time, for example as ProgFolder : 'P' followed by Macro
        // : 'm', so the second line is all that differs between cases.
        importer(job(QStringLiteral("autre.txf"), QByteArray("ProgFolder : 'P'\n") + c.ligne + "\n"));
        ASSERT_EQ(ui.boxes.size(), 1) << c.ligne;
        EXPECT_EQ(ui.boxes[0].text, QString::fromUtf8(c.texte));
        EXPECT_EQ(GammeCourante(), avant) << c.ligne;
        EXPECT_EQ(Librairie().NB_Tset, 2) << c.ligne;
    }
    // Two different refusal codes share one text number.
    EXPECT_EQ(ImportTebis::Texte_Refus(-5), 1420);
    EXPECT_EQ(ImportTebis::Texte_Refus(-2), 1420);
}

TEST_F(ImportTebisTest, CancelChangesNothing)
{
    GammeCourante().Part = QStringLiteral("garde");
    importer(QString());
    EXPECT_EQ(GammeCourante().Part, "garde");
    EXPECT_TRUE(ui.boxes.isEmpty());
}

} // namespace
