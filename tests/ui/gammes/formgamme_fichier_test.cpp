// The gamme editor's file commands driven through the scripted interface:
// new, open, insert, save, save as, close, documentation export and the
// comparison with a file.

#include <gtest/gtest.h>

#include <QTextDocument>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "core/cp1252.h"
#include "core/settings.h"
#include "gammes/gestgammes.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/gammes/formgamme.h"
#include "ui/gammes/import_tebis.h"

#include "gammes_ui_env.h"

using namespace GestGammes;

namespace {

// The lines placed before the root element. The reader depends on how the file begins: one blank
// in front of them is enough for it to be refused.
const char* const Entete = "<?xml-stylesheet type=\"text/xsl\"?>\n<!-- externe XSL -->\n"
                           "<?xml-stylesheet type=\"text/xsl\" href=\"x.xsl\" ?>\n";

// A text as the gamme files hold it.
QString echappe(QString t)
{
    // The ampersand goes first. Done last, it would escape the codes just written, and a < would
    // end up as &amp;#x3C; instead of &#x3C;.
    t.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    t.replace(QLatin1Char('<'), QLatin1String("&#x3C;"));
    t.replace(QLatin1Char('>'), QLatin1String("&#x3E;"));
    return t;
}

// A gamme file: one phase per entry of `phases`, each with that many
// operations named "<prefixe><n>", numbered from 1 within the file.
QByteArray fichierGamme(const QString& pieceTexte, std::initializer_list<int> phases, const QString& prefixeTexte)
{
    const QString piece = echappe(pieceTexte);
    const QString prefixe = echappe(prefixeTexte);
    QString s = QString::fromUtf8(Entete) + QStringLiteral("<Gamme>\n  <General>\n     <Part>%1</Part>\n"
                                                           "     <Customer>Client</Customer>\n"
                                                           "     <BlockX>120</BlockX>\n  </General>\n")
                                                .arg(piece);
    // The operation number runs through the whole file while p counts phases: {2, 1} with prefix a
    // gives a1 and a2 in phase 1, then a3 in phase 2.
    int id = 0;
    int p = 0;
    for (int n : phases) {
        ++p;
        s += QStringLiteral("  <Phase>\n     <Id>%1</Id>\n     <Name>F%1</Name>\n     <Machine>M</Machine>\n").arg(p);
        for (int o = 0; o < n; ++o) {
            ++id;
            // %1 stands twice in this block, for the number and for the tool, and the first arg
            // fills both; the second arg then fills the name.
            s += QStringLiteral("        <Operation>\n          <Id>%1</Id>\n          <Name>%2</Name>\n"
                                "          <Strategy>EBAUCHE</Strategy>\n          <Tool>T%1</Tool>\n"
                                "          <Diameter>10</Diameter>\n          <Tol>0.05</Tol>\n"
                                "        </Operation>\n")
                     .arg(id)
                     .arg(prefixe + QString::number(id));
        }
        s += QStringLiteral("  </Phase>\n");
    }
    s += QStringLiteral("</Gamme>\n");
    // Line ends are converted once the text is complete, and the encoding comes last, so an
    // accented letter takes a single byte in the file.
    s.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return Cp1252::encode(s);
}

// Operation names of the file read back, in order.
QStringList operationsDuFichier(const QString& chemin)
{
    Gamme g;
    // A fatal assertion cannot be used in a function that returns a value. If the read fails, the
    // failure is recorded and the names found so far are returned.
    EXPECT_EQ(Lecture_Gamme(chemin, g, 0, 0), 0);
    QStringList noms;
    for (const Phase& ph : g.Phases)
        for (const OperationGamme& op : ph.Operations)
            noms << op.Name;
    return noms;
}

// Files, folders and settings of a test lie in a directory of its own, and the scripted interface
// supplies the answers and file names that the commands ask for. Both are queues: what a test
// leaves unused would go to the next question or dialog.
class FichierGamme : public ::testing::Test {
protected:
    void SetUp() override
    {
        departGammesEnFrancais();
        dir = testenv::freshDir(QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        settings().Fichier_Ini_ExportGamme = dir + QStringLiteral("/vide.ini");
        // This folder is named but not created here; the open command is expected to make it.
        settings().Chemin_Gamme = dir + QStringLiteral("/Gammes");
        settings().Chemin_Documentation = dir;
        // The window is built after the settings, so whatever it reads from them at construction
        // is already that of the test.
        f = new FormGamme;
    }
    void TearDown() override
    {
        delete f;
        etat().reset();
        model::reset();
    }
    // Writes the bytes unchanged in the test's directory and returns the full path, in the form
    // the scripted dialogs take.
    QString ecrire(const QString& nom, const QByteArray& octets)
    {
        const QString p = dir + QLatin1Char('/') + nom;
        EXPECT_TRUE(testenv::writeAll(p, octets));
        return p;
    }
    // Runs a file entry as the menu does.
    void menu(int i)
    {
        QAction* a = f->actions.value(QStringLiteral("mnuFic(%1)").arg(i));
        ASSERT_TRUE(a);
        // Triggering a disabled action does nothing at all, so without this check a greyed entry
        // would show up later as a puzzling result.
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
    }
    // Every cell text of the grid.
    QList<QStringList> cellules() const
    {
        QList<QStringList> r;
        // The title row and the spare last row are included, so comparing two of these lists also
        // catches a change in headings or in row count.
        for (int l = 0; l < f->grille().rowCount(); ++l) {
            QStringList c;
            for (int k = 0; k < NbColonnes; ++k)
                c << f->grille().texte(l, k);
            r << c;
        }
        return r;
    }
    int boites(const QString& texte) const
    {
        int n = 0;
        for (const auto& b : ui.boxes)
            n += b.text == texte ? 1 : 0;
        return n;
    }
    bool statut(const QString& texte) const
    {
        // Looks through the messages received since the list was last cleared, because a later
        // message may follow the one expected.
        for (const QString& s : ui.status2)
            if (s.contains(texte))
                return true;
        return false;
    }
    // Opens a file through the menu (the question, if any, answered No).
    void ouvrir(const QString& chemin)
    {
        // The question comes up just when the gamme is marked modified. An answer added without
        // that check would stay in the queue and be given to some later question.
        if (f->modifie())
            ui.answers << ui::Answer::No;
        ui.fileNames << chemin;
        menu(2);
    }

    ScriptedUi ui;
    FormGamme* f = nullptr;
    QString dir;
};

} // namespace

TEST_F(FichierGamme, OpenShowsTheFileAndReportsIt)
{
    const QString a = ecrire(QStringLiteral("a.gxml"), fichierGamme(QStringLiteral("Bride"), {2, 1}, QStringLiteral("a")));
    ui.fileNames << a;
    menu(2);
    ASSERT_EQ(ui.fileRequests.size(), 1);
    // The reference points into the list of requests and is used before the next command, which
    // adds to that list and may move its contents.
    const ui::FileRequest& r = ui.fileRequests[0];
    EXPECT_EQ(r.title, QString::fromUtf8("Sélection Fichier a relire"));
    EXPECT_EQ(r.filter, QStringLiteral("Fichier GXML (*.gxml)|*.gxml;*.xml"));
    EXPECT_EQ(r.directory, settings().Chemin_Gamme);
    // With no file open yet the dialog proposes this fixed name; once a file has been read, its
    // own path takes that place.
    EXPECT_EQ(r.fileName, QStringLiteral("Import.gxml"));
    // The gamme folder is made when it is missing.
    EXPECT_TRUE(QDir(settings().Chemin_Gamme).exists());

    ASSERT_GE(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Lecture du fichier gamme ok !"));
    EXPECT_EQ(ui.boxes[0].title, QStringLiteral("TALLEMO V2.00"));
    EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Information);
    EXPECT_EQ(etat().FichierGammeCourant, a);
    EXPECT_EQ(f->TxtPiece->text(), QStringLiteral("Bride"));
    EXPECT_EQ(f->grille().texte(1, 0), QStringLiteral("Phase 1"));
    EXPECT_EQ(f->grille().texte(2, 1), QStringLiteral("a1"));
    // With {2, 1} the rows are phase 1, a1, a2, phase 2, a3, which puts a3 on row 5.
    EXPECT_EQ(f->grille().texte(5, 1), QStringLiteral("a3"));
    // -1 means locked and 0 unlocked. Reading a file locks the header, which also marks the gamme
    // as modified.
    EXPECT_EQ(etat().ProjetVerrouille, -1);

    // Next time the dialog proposes the file open.
    ui.answers << ui::Answer::No;
    // The answer is for the question about the modified gamme. No file name is scripted, so the
    // dialog is cancelled, yet its request is still recorded.
    menu(2);
    EXPECT_EQ(ui.fileRequests.last().fileName, a);
}

TEST_F(FichierGamme, CancelledOpenKeepsTheGammeShownAndItsRecord)
{
    ouvrir(ecrire(QStringLiteral("a.gxml"), fichierGamme(QStringLiteral("Bride"), {2}, QStringLiteral("a"))));
    // The stored gamme and the cells are both kept for comparison, since a cancelled command could
    // leave one intact and disturb the other.
    const Gamme avant = GammeCourante();
    const auto grille = cellules();
    ui.boxes.clear();
    ui.answers << ui::Answer::No; // the gamme is marked modified by the header lock
    menu(2);                      // dialog cancelled: no file name scripted
    EXPECT_EQ(GammeCourante(), avant);
    EXPECT_EQ(cellules(), grille);
    EXPECT_EQ(f->TxtPiece->text(), QStringLiteral("Bride"));
    // The question was asked; nothing was reported.
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QString::fromUtf8("Attention l'ouverture d'une gamme va provoquer la perte des "
                                                  "données actuelles.\nVoulez-vous enregistrer la gamme actuelle ?"));
    EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Tallemo : Attention"));
    EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::YesNoCancel);

    // Cancel on the question ends the command before any dialog.
    const int dialogues = int(ui.fileRequests.size());
    ui.answers << ui::Answer::Cancel;
    ui.fileNames << dir + QStringLiteral("/jamais.gxml");
    menu(2);
    // The name scripted above would be taken if a dialog opened. An unchanged count shows that
    // none did, and the name is then removed so the next opening does not receive it.
    EXPECT_EQ(ui.fileRequests.size(), dialogues);
    ui.fileNames.clear();

    // A file name that names no file: a warning with its path, and the gamme stays.
    ui.boxes.clear();
    const QString absent = dir + QStringLiteral("/absent.gxml");
    ouvrir(absent);
    // The first box is the question answered No, the second the warning, whose text is the path
    // and whose title is the message.
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[1].text, absent);
    EXPECT_EQ(ui.boxes[1].title, QStringLiteral("Fichier non existant !"));
    EXPECT_EQ(GammeCourante(), avant);
    EXPECT_EQ(cellules(), grille);
}

TEST_F(FichierGamme, WrongFirstLineReportsUnknownErrorAndShowsAnEmptyGamme)
{
    ouvrir(ecrire(QStringLiteral("a.gxml"), fichierGamme(QStringLiteral("Bride"), {2}, QStringLiteral("a"))));
    QByteArray casse = fichierGamme(QStringLiteral("Autre"), {1}, QStringLiteral("b"));
    // The content stays that of a valid gamme; the blank alone makes the first line differ from
    // the one the reader expects.
    casse.prepend(' ');
    const QString b = ecrire(QStringLiteral("b.gxml"), casse);
    ui.boxes.clear();
    ouvrir(b);
    ASSERT_FALSE(ui.boxes.isEmpty());
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Erreur inconnue!!!!!"));
    EXPECT_EQ(ui.boxes.last().icon, ui::Icon::Critical);
    // Unlike a missing file, which leaves the gamme alone, a file that exists but cannot be read
    // ends in an empty grid of 2 rows.
    EXPECT_EQ(f->grille().rowCount(), 2);
    EXPECT_EQ(GammeCourante().NbPhase, 0);
    EXPECT_TRUE(f->TxtPiece->text().isEmpty());
    // The file was not read: a save asks where to write instead of replacing it.
    EXPECT_TRUE(etat().FichierGammeCourant.isEmpty());
    // No name is scripted, so the save stops at its dialog. The request proves that it asked, and
    // the bytes of b.gxml prove that it wrote nothing there.
    menu(5);
    EXPECT_EQ(ui.fileRequests.last().title, QString::fromUtf8("Sélection Fichier destination"));
    EXPECT_EQ(testenv::readAll(b), casse);
}


TEST_F(FichierGamme, SaveOfANewGammeAsksForAFileEvenAfterAnOpen)
{
    const QByteArray contenu = fichierGamme(QStringLiteral("Bride"), {2}, QStringLiteral("a"));
    const QString a = ecrire(QStringLiteral("a.gxml"), contenu);
    ouvrir(a);
    ui.answers << ui::Answer::No;
    menu(1);
    // Forgetting the path is what protects the file opened before: a save with a current file
    // writes to it without asking.
    EXPECT_TRUE(etat().FichierGammeCourant.isEmpty());
    EXPECT_EQ(f->grille().rowCount(), 2);
    EXPECT_TRUE(f->TxtPiece->isEnabled());
    EXPECT_EQ(etat().ProjetVerrouille, 0);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Gamme Tallemo"));
    f->TxtPiece->setText(QStringLiteral("Neuve"));

    const int dialogues = int(ui.fileRequests.size());
    const QString b = settings().Chemin_Gamme + QStringLiteral("/b.gxml");
    ui.fileNames << b;
    menu(5);
    ASSERT_EQ(ui.fileRequests.size(), dialogues + 1);
    const ui::FileRequest& r = ui.fileRequests.last();
    EXPECT_EQ(r.title, QString::fromUtf8("Sélection Fichier destination"));
    EXPECT_EQ(r.filter, QStringLiteral("Fichier GXML (*.gxml)|*.gxml;*.xml"));
    EXPECT_EQ(r.directory, settings().Chemin_Gamme);
    // The proposed name is the part typed in the header with the extension added, so Neuve gives
    // Neuve.gxml.
    EXPECT_EQ(r.fileName, QStringLiteral("Neuve.gxml"));
    EXPECT_EQ(ui.boxes.last().text, QString::fromUtf8("Géneration du fichier Gammes ok !"));
    EXPECT_EQ(ui.boxes.last().title, QStringLiteral("TALLEMO V2.00"));
    EXPECT_EQ(etat().FichierGammeCourant, b);
    EXPECT_FALSE(f->modifie());
    Gamme lue;
    // Reading the file back shows that the part name typed in the box reached the disk, not just
    // that a file was made.
    ASSERT_EQ(Lecture_Gamme(b, lue, 0, 0), 0);
    EXPECT_EQ(lue.Part, QStringLiteral("Neuve"));
    // The file opened first must keep its exact bytes, as the new gamme has nothing to do with it.
    EXPECT_EQ(testenv::readAll(a), contenu);

    // From then on a save writes there without asking.
    menu(5);
    // The path chosen in the dialog has become the current one, so the number of requests stays
    // the same.
    EXPECT_EQ(ui.fileRequests.size(), dialogues + 1);
}

TEST_F(FichierGamme, SaveAsOntoAnExistingFile)
{
    ouvrir(ecrire(QStringLiteral("a.gxml"), fichierGamme(QStringLiteral("Bride"), {2}, QStringLiteral("a"))));
    const QByteArray ancien = "ancien";
    const QString cible = ecrire(QStringLiteral("cible.gxml"), ancien);
    const QString ouvert = etat().FichierGammeCourant;

    // Cancel on the overwrite question shows the dialog again; No ends the command.
    int dialogues = int(ui.fileRequests.size());
    ui.boxes.clear();
    // Two rounds are scripted. The first name meets Cancel and brings the dialog back; the second
    // meets No and ends the command, hence two requests and two boxes.
    ui.fileNames << cible << cible;
    ui.answers << ui::Answer::Cancel << ui::Answer::No;
    menu(6);
    EXPECT_EQ(ui.fileRequests.size(), dialogues + 2);
    // The dialog that comes back proposes the file still open, not the target just refused.
    EXPECT_EQ(ui.fileRequests.last().fileName, ouvert);
    ASSERT_EQ(ui.boxes.size(), 2);
    for (const auto& b : ui.boxes) {
        EXPECT_EQ(b.text, QString::fromUtf8("Voulez-vous l'écraser ?"));
        EXPECT_EQ(b.title, QStringLiteral("Le fichier existe"));
        EXPECT_EQ(b.icon, ui::Icon::Exclamation);
    }
    // The old content is no gamme at all, so even a partial write would show.
    EXPECT_EQ(testenv::readAll(cible), ancien);
    EXPECT_EQ(etat().FichierGammeCourant, ouvert);

    // Yes writes it and it becomes the gamme's file.
    ui.fileNames << cible;
    ui.answers << ui::Answer::Yes;
    menu(6);
    // The target is read back as a gamme, which also proves that nothing of the old text was left
    // in it.
    EXPECT_EQ(operationsDuFichier(cible), QStringList({QStringLiteral("a1"), QStringLiteral("a2")}));
    EXPECT_EQ(etat().FichierGammeCourant, cible);
}

TEST_F(FichierGamme, InsertKeepsTheFileAndSaveWritesTheMergedGammeThere)
{
    const QString a = ecrire(QStringLiteral("a.gxml"), fichierGamme(QStringLiteral("Bride"), {2}, QStringLiteral("a")));
    const QString b = ecrire(QStringLiteral("b.gxml"), fichierGamme(QStringLiteral("Autre"), {1, 1}, QStringLiteral("b")));
    ouvrir(a);
    ui.boxes.clear();
    ui.fileNames << b;
    menu(3);
    ASSERT_FALSE(ui.boxes.isEmpty());
    // The first box is already the report: an insertion adds to the gamme, so no question about
    // losing it comes before.
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Lecture du fichier gamme ok !"));
    EXPECT_EQ(etat().FichierGammeCourant, a);
    EXPECT_EQ(ui.fileRequests.last().fileName, a);
    // Insert mode keeps the header of the gamme.
    EXPECT_EQ(f->TxtPiece->text(), QStringLiteral("Bride"));
    // Right after the insertion the current gamme still counts its own single phase. The two
    // phases of b.gxml reach the file with the save that follows, so code run in between must not
    // take this count for the number of phases shown.
    EXPECT_EQ(GammeCourante().NbPhase, 1);

    const int dialogues = int(ui.fileRequests.size());
    menu(5);
    EXPECT_EQ(ui.fileRequests.size(), dialogues);
    // The operations of b.gxml come after those already there, and the save goes to a.gxml because
    // an insertion does not change the current file.
    EXPECT_EQ(operationsDuFichier(a), QStringList({QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("b1"),
                                                   QStringLiteral("b2")}));
}

TEST_F(FichierGamme, InsertKeepsWhatWasEditedInTheGrid)
{
    const QString a = ecrire(QStringLiteral("a.gxml"), fichierGamme(QStringLiteral("Bride"), {2}, QStringLiteral("a")));
    const QString b = ecrire(QStringLiteral("b.gxml"), fichierGamme(QStringLiteral("Autre"), {1}, QStringLiteral("b")));
    ouvrir(a);
    // A name changed in the grid only, as the cell editors leave it.
    f->grille().setTexte(2, ColName, QStringLiteral("renomme"));
    ui.fileNames << b;
    // The edited name exists in the grid alone at this point. An insertion that drew the grid
    // again from the stored gamme would bring back a1.
    menu(3);
    menu(5);
    EXPECT_EQ(operationsDuFichier(a),
              QStringList({QStringLiteral("renomme"), QStringLiteral("a2"), QStringLiteral("b1")}));
}

TEST_F(FichierGamme, SaveThenOpenGivesTheSameGrid)
{
    // The part name holds the characters that have to be escaped and the names hold an accent, so
    // the round trip covers both the escaping and the encoding.
    ouvrir(ecrire(QStringLiteral("a.gxml"), fichierGamme(QString::fromUtf8("Pièce <1> & co"), {2, 3},
                                                         QString::fromUtf8("opé"))));
    const auto avant = cellules();
    const QString piece = f->TxtPiece->text();
    const QString b = dir + QStringLiteral("/b.gxml");
    ui.fileNames << b;
    menu(6);
    // ouvrir looks at the modified mark itself, so this works whether or not a question comes up
    // after the save.
    ouvrir(b);
    EXPECT_EQ(cellules(), avant);
    EXPECT_EQ(f->TxtPiece->text(), piece);
    EXPECT_EQ(etat().FichierGammeCourant, b);
}

TEST_F(FichierGamme, CloseAsksOnceAndYesSavesFirst)
{
    const QString a = ecrire(QStringLiteral("a.gxml"), fichierGamme(QStringLiteral("Bride"), {1}, QStringLiteral("a")));
    ouvrir(a);
    f->grille().setTexte(2, ColName, QStringLiteral("change"));
    ASSERT_TRUE(f->modifie());
    // The window has to be shown first: one that was never shown is not visible either, and the
    // last check would pass without any closing.
    f->show();

    // Cancel keeps the window.
    ui.boxes.clear();
    ui.answers << ui::Answer::Cancel;
    menu(13);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Voulez-vous enregistrer la gamme actuelle avant de Quitter ?"));
    EXPECT_TRUE(f->modifie());

    // Yes saves to the gamme's file without a dialog, then the window goes
    // without a second question.
    ui.boxes.clear();
    ui.answers << ui::Answer::Yes;
    const int dialogues = int(ui.fileRequests.size());
    // Closing would otherwise delete the window, while the checks below still use it and TearDown
    // deletes it again.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    menu(13);
    EXPECT_EQ(ui.fileRequests.size(), dialogues);
    EXPECT_EQ(operationsDuFichier(a), QStringList({QStringLiteral("change")}));
    // The two boxes are the question and the report of the save. A third would mean that closing
    // had asked once more.
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[1].text, QString::fromUtf8("Géneration du fichier Gammes ok !"));
    EXPECT_FALSE(f->isVisible());
}

TEST_F(FichierGamme, NewAsksItsOwnQuestionAndYesSavesUnderANameChosen)
{
    ouvrir(ecrire(QStringLiteral("a.gxml"), fichierGamme(QStringLiteral("Bride"), {1}, QStringLiteral("a"))));
    ui.boxes.clear();
    // Yes with the save dialog cancelled: nothing is lost, the gamme stays.
    ui.answers << ui::Answer::Yes;
    menu(1);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QString::fromUtf8("Voulez-vous enregistrer la gamme actuelle\n"
                                                  "avant de réinitialiser le projet ?"));
    EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Information);
    // A name is asked for although a.gxml is open, unlike the save made when closing, which writes
    // to the current file directly.
    EXPECT_EQ(ui.fileRequests.last().title, QString::fromUtf8("Sélection Fichier destination"));
    EXPECT_EQ(GammeCourante().NbPhase, 1);
    EXPECT_EQ(f->TxtPiece->text(), QStringLiteral("Bride"));

    const QString copie = dir + QStringLiteral("/copie.gxml");
    ui.answers << ui::Answer::Yes;
    ui.fileNames << copie;
    menu(1);
    EXPECT_EQ(operationsDuFichier(copie), QStringList({QStringLiteral("a1")}));
    // The gamme is emptied after the save, and the chosen path is forgotten with it, so the new
    // gamme starts without a file.
    EXPECT_EQ(GammeCourante().NbPhase, 0);
    EXPECT_TRUE(etat().FichierGammeCourant.isEmpty());
}

TEST_F(FichierGamme, LockAndUnlockEntries)
{
    // The lock is checked both in the shared state and on one header box, since the entry has to
    // change the two together.
    menu(11);
    EXPECT_EQ(etat().ProjetVerrouille, -1);
    EXPECT_FALSE(f->TxtCustomer->isEnabled());
    menu(10);
    EXPECT_EQ(etat().ProjetVerrouille, 0);
    EXPECT_TRUE(f->TxtCustomer->isEnabled());
}

TEST_F(FichierGamme, DocumentationExportRendersTheGammeSheet)
{
    settings().Fichier_XSL_Gamme = testenv::sourcePath(QStringLiteral("cnf/fiche_ref_gamme.xsl"));
    ouvrir(ecrire(QStringLiteral("a.gxml"),
                  fichierGamme(QString::fromUtf8("Bride é & <x>"), {2, 1}, QString::fromUtf8("opé"))));
    const QString ouvert = etat().FichierGammeCourant;
    // Opening has already marked the gamme, so the export is checked for leaving the mark as it
    // found it rather than for a fixed value.
    const bool marque = f->modifie();
    const QString doc = dir + QStringLiteral("/doc/fiche.xml");
    // The target folder is made here because the export does not create it; a missing folder
    // counts as a failure.
    QDir().mkpath(dir + QStringLiteral("/doc"));
    ui.fileNames << doc;
    QAction* a = f->actions.value(QStringLiteral("mnuExportDoc"));
    ASSERT_TRUE(a && a->isEnabled());
    a->trigger();
    const ui::FileRequest& r = ui.fileRequests.last();
    EXPECT_EQ(r.title, QString::fromUtf8("Sélection Fichier Destination"));
    EXPECT_EQ(r.filter, QStringLiteral("Fichier XML (*.xml)|*.xml"));
    EXPECT_EQ(r.directory, dir);
    // The proposed name takes the part as typed, special characters included.
    EXPECT_EQ(r.fileName, QString::fromUtf8("Bride é & <x>.xml"));

    // The sheet is written beside the XML file chosen, under the same name with the html
    // extension: fiche.xml gives fiche.html.
    const QString html = QString::fromUtf8(testenv::readAll(dir + QStringLiteral("/doc/fiche.html")));
    ASSERT_FALSE(html.isEmpty()) << ui.lastStatus().toStdString();
    // In the page the markup characters of the part must be escaped, or <x> would be read as a tag
    // and vanish from the sheet.
    EXPECT_TRUE(html.contains(QString::fromUtf8("Bride é &amp; &lt;x&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("Phase 2")));
    EXPECT_TRUE(html.contains(QString::fromUtf8("<td>opé3</td>")));
    // The header comes before the phases, phase 1 before phase 2.
    EXPECT_LT(html.indexOf(QStringLiteral("Client")), html.indexOf(QStringLiteral("Phase 1")));
    EXPECT_LT(html.indexOf(QString::fromUtf8("opé2")), html.indexOf(QStringLiteral("Phase 2")));
    // In the document viewer's width the operations table keeps its columns
    // whole (the viewer scrolls) rather than squeeze them a word per line.
    QTextDocument vue;
    vue.setHtml(html);
    vue.setTextWidth(600);
    // A document grows wider than the text width it is given when its content cannot be broken to
    // fit, which is the behaviour wanted here.
    EXPECT_GT(vue.size().width(), 600);
    EXPECT_EQ(etat().FichierGammeCourant, ouvert);
    EXPECT_EQ(f->modifie(), marque);
}

TEST_F(FichierGamme, DocumentationFailuresGoToTheStatusLine)
{
    ouvrir(ecrire(QStringLiteral("a.gxml"), fichierGamme(QStringLiteral("Bride"), {1}, QStringLiteral("a"))));
    // A sheet that is missing.
    settings().Fichier_XSL_Gamme = dir + QStringLiteral("/absente.xsl");
    ui.fileNames << dir + QStringLiteral("/fiche.xml");
    f->DocGammeXML();
    // The sheet's name is looked for in the message, so that the user can tell which file is
    // missing, and no half-made page may remain.
    EXPECT_TRUE(statut(QStringLiteral("absente.xsl")));
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/fiche.html")));
    // A file that cannot be written.
    ui.status2.clear();
    // The folders pas and de do not exist, so the file cannot be created whatever the rights on
    // the test directory.
    const QString impossible = dir + QStringLiteral("/pas/de/dossier.xml");
    ui.fileNames << impossible;
    f->DocGammeXML();
    EXPECT_TRUE(statut(impossible));
}

TEST_F(FichierGamme, ComparisonMarksWhatDiffersAndRefusesAFileItCannotRead)
{
    // The comparison opens its dialog in this folder, not in the gamme folder used by open and
    // save.
    settings().Chemin_Macros_FAO = dir;
    ouvrir(ecrire(QStringLiteral("a.gxml"), fichierGamme(QStringLiteral("Bride"), {2}, QStringLiteral("a"))));
    // The other file: another part name, one operation more, renamed operations.
    const QString b = ecrire(QStringLiteral("b.gxml"), fichierGamme(QStringLiteral("Bride 2"), {3}, QStringLiteral("b")));
    // An unsaved edit of the gamme shown.
    f->TxtProgrammeur->setText(QStringLiteral("Paul"));
    // The name was put in the box by code, so the unsaved mark is set by hand; the comparison must
    // leave it in place.
    f->Titre_Fenetre(true);
    const Gamme gammeAvant = GammeCourante();
    const int lignesAvant = f->grille().rowCount();
    QAction* a = f->actions.value(QStringLiteral("mnuComparaisonXML"));
    ASSERT_TRUE(a && a->isEnabled());
    ui.boxes.clear();
    ui.fileNames << b;
    a->trigger();
    const ui::FileRequest& r = ui.fileRequests.last();
    EXPECT_EQ(r.title, QString::fromUtf8("Sélection Fichier a relire"));
    EXPECT_EQ(r.directory, dir);
    EXPECT_EQ(r.fileName, QStringLiteral("Import.gxml"));
    // The gamme shown stays, edits and unsaved mark included; differences are painted.
    EXPECT_EQ(f->grille().texte(2, ColName), QStringLiteral("a1"));
    // Row 2 is the first operation. a1 against b1 differs and turns red, while the strategy,
    // EBAUCHE in both files, turns green.
    EXPECT_EQ(f->grille().fond(2, ColName), Rouge);
    EXPECT_EQ(f->grille().fond(2, ColStrategy), Vert);
    // The third operation of the other file adds no row: the grid keeps showing the gamme alone.
    EXPECT_EQ(f->grille().rowCount(), lignesAvant);
    EXPECT_EQ(GammeCourante(), gammeAvant);
    EXPECT_EQ(f->TxtProgrammeur->text(), QStringLiteral("Paul"));
    EXPECT_TRUE(f->modifie());
    // The header differences too, the file's value in the tip.
    EXPECT_EQ(f->TxtPiece->text(), QStringLiteral("Bride"));
    EXPECT_TRUE(f->TxtPiece->styleSheet().contains("#FF0000"));
    EXPECT_EQ(f->TxtPiece->toolTip(), QStringLiteral("Bride 2"));
    // The other file has no programmer, so the unsaved Paul counts as a difference, which shows
    // that the boxes are compared as they stand. The customer is Client on both sides and stays
    // unmarked.
    EXPECT_TRUE(f->TxtProgrammeur->styleSheet().contains("#FF0000"));
    EXPECT_FALSE(f->TxtCustomer->styleSheet().contains("#FF0000"));
    ASSERT_FALSE(ui.boxes.isEmpty());
    EXPECT_TRUE(ui.boxes.last().text.startsWith(QStringLiteral("Fin de comparaison"))) << ui.boxes.last().text.toStdString();
    EXPECT_TRUE(ui.boxes.last().text.endsWith(QStringLiteral("1"))) << ui.boxes.last().text.toStdString();

    // Missing file; unreadable file.
    const Gamme avant = GammeCourante();
    ui.boxes.clear();
    ui.fileNames << dir + QStringLiteral("/absent.gxml");
    a->trigger();
    // One box means that no question about losing the gamme came first, as a comparison does not
    // replace it.
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Fichier non existant !"));
    const QString casse = ecrire(QStringLiteral("casse.gxml"), "<Gamme>\r\n");
    ui.fileNames << casse;
    a->trigger();
    // The message is the one an opening gives for an unreadable file, but here the gamme shown
    // must survive, where an opening ends with an empty one.
    EXPECT_EQ(ui.boxes.last().text, QStringLiteral("Erreur inconnue!!!!!"));
    EXPECT_EQ(GammeCourante(), avant);
}

TEST_F(FichierGamme, ATebisJobIsANewGammeThatASaveAsksAFileFor)
{
    const QByteArray contenu = fichierGamme(QStringLiteral("Bride"), {1}, QStringLiteral("a"));
    const QString a = ecrire(QStringLiteral("a.gxml"), contenu);
    ouvrir(a);
    // The job has one folder holding one operation, closed from the inside out, and it becomes a
    // gamme with a single phase.
    const QString job = ecrire(QStringLiteral("job.txf"), "TechFolder : 'Ebauche'\nM2AXCIRC : 'Poche', ''\n"
                                                          "End : 'Poche'\nEnd : 'Ebauche'\n");
    ui.fileNames << job;
    ImportTebis::mnuImportTebis_Click(*f);
    ASSERT_EQ(GammeCourante().NbPhase, 1);
    // If the path of a.gxml were kept, the next save would write the job over that file without
    // asking.
    EXPECT_TRUE(etat().FichierGammeCourant.isEmpty());
    const int dialogues = int(ui.fileRequests.size());
    menu(5);
    EXPECT_EQ(ui.fileRequests.size(), dialogues + 1);
    // The dialog gets no name and is cancelled, so the bytes of the file opened earlier must be
    // intact.
    EXPECT_EQ(testenv::readAll(a), contenu);
}
