// The gamme search window over a folder of small gamme files: the criteria,
// the combos narrowed to the gammes shown, the click, the double click, the
// load and insert buttons, and its picture for a look by eye.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/settings.h"
#include "gammes/gestgammes.h"
#include "gammes/recherche_gammes.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/gammes/formgamme.h"
#include "ui/gammes/recherchegamme.h"
#include "ui/main/tallemo_frm.h"

#include "gammes_ui_env.h"

using namespace GestGammes;

namespace {

// Kept with plain LF ends here; gamme() converts it together with the body it is put in front of.
const char* const Entete = "<?xml-stylesheet type=\"text/xsl\"?>\n<!-- externe XSL -->\n"
                           "<?xml-stylesheet type=\"text/xsl\" href=\"x.xsl\" ?>\n";

// A gamme file with one phase of one operation named after the part.
QByteArray gamme(const QString& piece, const QString& client, const QString& rayon, const QString& prof,
                 const QString& image = QString())
{
    // The markers are filled by number, not by place: %4, the depth, stands before %3, the radius.
    // %1 is used twice, so part P25 also names its operation op_P25, which lets a test tell from
    // an operation which file it came from.
    QString s = QString::fromUtf8(Entete) +
                QStringLiteral("<Gamme>\n  <General>\n     <Part>%1</Part>\n     <Customer>%2</Customer>\n"
                               "     <Material>ACIER</Material>\n     <Typologie>Moule</Typologie>\n"
                               "     <BlockX>200</BlockX>\n     <BlockY>150</BlockY>\n     <BlockZ>80</BlockZ>\n"
                               "     <MaxiDepth>%4</MaxiDepth>\n     <MinimalRadius>%3</MinimalRadius>\n"
                               "     <Image>%5</Image>\n  </General>\n"
                               "  <Phase>\n     <Id>1</Id>\n     <Name>F1</Name>\n     <Machine>M</Machine>\n"
                               "        <Operation>\n          <Id>1</Id>\n          <Name>op_%1</Name>\n"
                               "          <Strategy>EBAUCHE</Strategy>\n        </Operation>\n  </Phase>\n"
                               "</Gamme>\n")
                    .arg(piece, client, rayon, prof, image);
    // Done once over the whole text, which must hold no CR before this, or those line ends would
    // get two.
    s.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    // One byte per character: a value outside Latin-1 would not survive, so the arguments have to
    // stay within it.
    return s.toLatin1();
}

// Runs the search window over a folder of gamme files written afresh for each test. Tests type
// criteria or call the click handlers, then read the grid and the combos; those that load or
// insert also open the gamme editor, whose record is shared through GammeCourante(). File names
// and answers are queued in the scripted UI before the action that asks for them. The window is
// not opened by SetUp, so a test can still change the files before they are listed.
class RechercheFenetre : public ::testing::Test {
protected:
    void SetUp() override
    {
        departGammesEnFrancais();
        // The search keeps its state outside the window, so it is reset apart from the gamme
        // state, before and after each test.
        recherche().reset();
        // The folder bears the name of the running test, which keeps the files of one test away
        // from another.
        dir = testenv::freshDir(QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        settings().Fichier_Ini_ExportGamme = dir + QStringLiteral("/vide.ini");
        settings().Chemin_Gamme = dir + QStringLiteral("/Gammes");
        QDir().mkpath(settings().Chemin_Gamme);
        // Has to exist before the table below writes g5.gxml into it.
        QDir().mkpath(settings().Chemin_Gamme + QStringLiteral("/archive"));
        // The radii lie on both sides of a search for 2: 1.6 and 2.4 are to be kept, 1.5 and 2.5
        // dropped. The gamme in archive has a radius of exactly 2, so it would show up at once if
        // sub-folders were listed. Depth 12 occurs twice in the main folder, which shows that a
        // combo lists a value once.
        const struct {
            const char* nom;
            const char* piece;
            const char* client;
            const char* rayon;
            const char* prof;
        } fichiers[] = {{"g1.gxml", "P16", "ACME", "1.6", "12"},   {"g2.gxml", "P24", "ACME", "2.4", "30"},
                        {"g3.gxml", "P15", "BETA", "1.5", "12"},   {"g4.gxml", "P25", "BETA", "2.5", "55"},
                        {"archive/g5.gxml", "P20", "ACME", "2", "12"}};
        for (const auto& f : fichiers)
            ecrire(QString::fromLatin1(f.nom), gamme(QString::fromLatin1(f.piece), QString::fromLatin1(f.client),
                                                     QString::fromLatin1(f.rayon), QString::fromLatin1(f.prof)));
    }
    void TearDown() override
    {
        // Windows go before the state they show. Deleting a null pointer does nothing, so a test
        // that never opened the search window ends well too.
        delete r;
        delete FormGamme::instance(false);
        etat().reset();
        recherche().reset();
        model::reset();
    }
    // The name is relative to the gamme folder and may hold a sub-folder; writing an existing
    // name, as the picture test does with g1.gxml, replaces that gamme.
    QString ecrire(const QString& nom, const QByteArray& octets)
    {
        const QString p = settings().Chemin_Gamme + QLatin1Char('/') + nom;
        EXPECT_TRUE(testenv::writeAll(p, octets));
        return p;
    }
    void ouvrir()
    {
        r = new RechercheGamme;
        // The fixture owns the window: tests look at it after it has closed, and TearDown deletes
        // it. With deletion on close left on, r would dangle.
        r->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    // Texts of one column from top to bottom, in the order shown. Each row must have an item in
    // that column, as its text is read without a null check.
    QStringList colonne(int c) const
    {
        QStringList l;
        for (int i = 0; i < r->GridChoixGamme->rowCount(); ++i)
            l << r->GridChoixGamme->item(i, c)->text();
        return l;
    }
    static QStringList items(const QComboBox* cb)
    {
        QStringList l;
        for (int i = 0; i < cb->count(); ++i)
            l << cb->itemText(i);
        return l;
    }
    // A criterion typed and left, as the user does.
    void choisir(QComboBox* cb, const QString& texte)
    {
        // Setting the text from code does not emit editingFinished, which Qt sends on Enter or
        // loss of focus, so it is emitted by hand. The combo must be editable, or lineEdit() is
        // null.
        cb->setEditText(texte);
        Q_EMIT cb->lineEdit()->editingFinished();
    }
    // Looks the part up in column 5 and returns the row counted from 1, as the click handlers take
    // it: P24, at table index 1, gives 2. 0 means the part is not listed.
    int ligneDe(const QString& piece) const
    {
        for (int i = 0; i < r->GridChoixGamme->rowCount(); ++i)
            if (r->GridChoixGamme->item(i, 5)->text() == piece)
                return i + 1;
        return 0;
    }

    ScriptedUi ui;
    RechercheGamme* r = nullptr;
    QString dir;
};

} // namespace

TEST_F(RechercheFenetre, OpensWithTheFolderListedAndItsTexts)
{
    ouvrir();
    EXPECT_EQ(r->windowTitle(), QStringLiteral("Recherche Gamme"));
    EXPECT_EQ(r->CommandCharger->text(), QStringLiteral("Charger Projet"));
    EXPECT_EQ(r->CommandInserer->text(), QString::fromUtf8("Insérer Projet"));
    ASSERT_EQ(r->GridChoixGamme->columnCount(), 13);
    EXPECT_EQ(r->GridChoixGamme->horizontalHeaderItem(6)->text(), QStringLiteral("Rayon"));
    EXPECT_EQ(r->GridChoixGamme->horizontalHeaderItem(11)->text(), QString::fromUtf8("Modifié"));
    // The gamme of the sub-folder is not listed.
    EXPECT_EQ(colonne(5), QStringList({"P16", "P24", "P15", "P25"}));
    // Column 0 is a running number from 1, while the rows follow the file names g1 to g4 and not
    // the part names.
    EXPECT_EQ(colonne(0), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(colonne(8), QStringList({"200", "200", "200", "200"}));
    // Combos hold an empty item, then the values of the gammes shown, sorted as texts.
    EXPECT_EQ(items(r->CBClient), QStringList({"", "ACME", "BETA"}));
    EXPECT_EQ(items(r->CBRayon), QStringList({"", "1.5", "1.6", "2.4", "2.5"}));
    EXPECT_EQ(items(r->CBProfondeur), QStringList({"", "12", "30", "55"}));
}

TEST_F(RechercheFenetre, RadiusWithinTheFilterAndCustomerNarrowingTheCombos)
{
    ouvrir();
    choisir(r->CBRayon, QStringLiteral("2"));
    // 1.6 and 2.4 are 0.4 away from 2 and stay; 1.5 and 2.5 are 0.5 away and go.
    EXPECT_EQ(colonne(5), QStringList({"P16", "P24"}));
    // No listed gamme has a radius of 2, yet the typed text must outlive the refilling of the
    // combos.
    EXPECT_EQ(r->CBRayon->currentText(), QStringLiteral("2"));
    // An empty criterion filters nothing, so all four rows come back.
    choisir(r->CBRayon, QString());
    EXPECT_EQ(colonne(5).size(), 4);

    choisir(r->CBClient, QStringLiteral("BETA"));
    EXPECT_EQ(colonne(5), QStringList({"P15", "P25"}));
    EXPECT_EQ(items(r->CBRayon), QStringList({"", "1.5", "2.5"}));
    EXPECT_EQ(items(r->CBProfondeur), QStringList({"", "12", "55"}));
    // The combo just used is narrowed as well: ACME is no longer offered while BETA is the
    // criterion, but the empty item remains as the way back.
    EXPECT_EQ(items(r->CBClient), QStringList({"", "BETA"}));
    EXPECT_EQ(r->CBClient->currentText(), QStringLiteral("BETA"));

    // A depth chosen from its list narrows further.
    r->CBProfondeur->setCurrentIndex(r->CBProfondeur->findText(QStringLiteral("55")));
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand. The customer criterion still holds, and BETA with depth 55
    // leaves P25.
    Q_EMIT r->CBProfondeur->activated(r->CBProfondeur->currentIndex());
    EXPECT_EQ(colonne(5), QStringList({"P25"}));
}

TEST_F(RechercheFenetre, ClickShowsTheFileAndPictureDoubleClickInserts)
{
    QImage im(8, 8, QImage::Format_RGB32);
    im.fill(Qt::red);
    const QString image = dir + QStringLiteral("/piece.png");
    ASSERT_TRUE(im.save(image));
    // Rewritten before the window opens, so that the list is built from a file that names the
    // picture.
    ecrire(QStringLiteral("g1.gxml"), gamme(QStringLiteral("P16"), QStringLiteral("ACME"), QStringLiteral("1.6"),
                                            QStringLiteral("12"), image));
    ouvrir();
    r->GridChoixGamme_Click(ligneDe(QStringLiteral("P16")));
    EXPECT_EQ(r->TxtFichierGamme->text(), settings().Chemin_Gamme + QStringLiteral("/g1.gxml"));
    // The label carries the path of its picture in the tag property, so the test can tell which
    // file is shown and not merely that there is one.
    EXPECT_EQ(r->ImgPiece->property("tag").toString(), image);
    EXPECT_FALSE(r->ImgPiece->pixmap().isNull());
    r->GridChoixGamme_Click(ligneDe(QStringLiteral("P24")));
    // P24 names no picture: both the path and the pixmap of P16 have to be cleared, or the old
    // part would be shown beside the new one.
    EXPECT_TRUE(r->ImgPiece->property("tag").toString().isEmpty());
    EXPECT_TRUE(r->ImgPiece->pixmap().isNull());

    // The editor holds an open gamme; a double click inserts into it.
    FormGamme* f = FormGamme::instance();
    // TearDown deletes the editor, so it must not delete itself on closing.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    ui.fileNames << settings().Chemin_Gamme + QStringLiteral("/g3.gxml");
    f->RelectureGammeXML();
    // Kept to show that inserting leaves the current file name alone, where loading replaces it.
    const QString ouvert = etat().FichierGammeCourant;
    r->show();
    r->GridChoixGamme_DblClick(ligneDe(QStringLiteral("P25")));
    EXPECT_EQ(etat().FichierGammeCourant, ouvert);
    ASSERT_EQ(GammeCourante().NbPhase, 1);
    // One operation of P15 plus the one of P25 makes two in the same phase; the inserted one comes
    // last, at index 2.
    ASSERT_EQ(GammeCourante().Phases[1].NbOperation, 2);
    EXPECT_EQ(GammeCourante().Phases[1].Operations[2].Name, QStringLiteral("op_P25"));
    // The header stays that of the open gamme: an insert brings operations, not the part name.
    EXPECT_EQ(f->TxtPiece->text(), QStringLiteral("P15"));
    EXPECT_FALSE(r->isVisible());
}

TEST_F(RechercheFenetre, LoadTakesTheRowClickedLastAfterItsOwnSaveQuestion)
{
    FormGamme* f = FormGamme::instance();
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    ui.fileNames << settings().Chemin_Gamme + QStringLiteral("/g3.gxml");
    f->RelectureGammeXML();
    // The save question depends on unsaved changes, so the rest of the test needs this to hold.
    ASSERT_TRUE(f->modifie());
    ouvrir();
    r->show();
    r->GridChoixGamme_Click(ligneDe(QStringLiteral("P16")));
    // The second click replaces the first: g2.gxml is the file to load, not g1.gxml.
    r->GridChoixGamme_Click(ligneDe(QStringLiteral("P24")));

    // Yes: the gamme shown is saved first under a name chosen, with no report.
    const QString copie = dir + QStringLiteral("/copie.gxml");
    // Emptied so that boxes[0] is the question raised by the load button.
    ui.boxes.clear();
    // The answer and the name of the copy are both queued ahead, because click() returns after the
    // whole save and load have run.
    ui.answers << ui::Answer::Yes;
    ui.fileNames << copie;
    r->CommandCharger->click();
    ASSERT_FALSE(ui.boxes.isEmpty());
    EXPECT_EQ(ui.boxes[0].text, QString::fromUtf8("Attention l'ouverture d'une gamme va provoquer la perte des "
                                                  "données actuelles.\nVoulez-vous enregistrer la gamme actuelle ?"));
    // The last file request is the save dialog: it opens in the gamme folder and proposes no name,
    // although a gamme file is open.
    const ui::FileRequest& d = ui.fileRequests.last();
    EXPECT_EQ(d.title, QString::fromUtf8("Sélection Fichier destination"));
    EXPECT_TRUE(d.fileName.isEmpty());
    EXPECT_EQ(d.directory, settings().Chemin_Gamme);
    for (const auto& b : ui.boxes)
        EXPECT_NE(b.text, QString::fromUtf8("Géneration du fichier Gammes ok !"));
    Gamme sauvee;
    // Read back into a separate record, where 0 means success. Finding P15 there shows that the
    // old gamme was saved before P24 took its place.
    ASSERT_EQ(Lecture_Gamme(copie, sauvee, 0, 0), 0);
    EXPECT_EQ(sauvee.Part, QStringLiteral("P15"));

    EXPECT_EQ(etat().FichierGammeCourant, settings().Chemin_Gamme + QStringLiteral("/g2.gxml"));
    EXPECT_EQ(f->TxtPiece->text(), QStringLiteral("P24"));
    EXPECT_EQ(GammeCourante().Phases[1].Operations[1].Name, QStringLiteral("op_P24"));
    EXPECT_FALSE(r->isVisible());
    EXPECT_TRUE(f->isVisible());
}

TEST_F(RechercheFenetre, LoadCancelledOrFileGoneKeepsTheGamme)
{
    FormGamme* f = FormGamme::instance();
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    ui.fileNames << settings().Chemin_Gamme + QStringLiteral("/g3.gxml");
    f->RelectureGammeXML();
    // A full copy, compared after each refused load to show that no field moved.
    const Gamme avant = GammeCourante();
    ouvrir();
    r->show();
    r->GridChoixGamme_Click(ligneDe(QStringLiteral("P16")));
    // Cancel drops the load itself, not just the save, and the search window stays open for
    // another choice.
    ui.answers << ui::Answer::Cancel;
    r->CommandCharger->click();
    EXPECT_EQ(GammeCourante(), avant);
    EXPECT_TRUE(r->isVisible());

    // Yes, then the save dialog cancelled: nothing is replaced either.
    ui.answers << ui::Answer::Yes;
    // No file name was queued for the save dialog, which counts as cancelling it; a gamme that
    // could not be saved must not be overwritten.
    r->CommandCharger->click();
    EXPECT_EQ(GammeCourante(), avant);

    // The file vanishes after it was listed and clicked, so the window still holds its path and
    // has to check it again when a button is pressed.
    QFile::remove(settings().Chemin_Gamme + QStringLiteral("/g1.gxml"));
    // Emptied so that the status read next comes from this click.
    ui.status2.clear();
    r->CommandCharger->click();
    EXPECT_EQ(ui.lastStatus(), QStringLiteral("Fichier inexistant : ") + settings().Chemin_Gamme +
                                   QStringLiteral("/g1.gxml"));
    r->CommandInserer->click();
    EXPECT_EQ(ui.lastStatus(), QStringLiteral("Fichier inexistant : ") + settings().Chemin_Gamme +
                                   QStringLiteral("/g1.gxml"));
    EXPECT_EQ(GammeCourante(), avant);
}

TEST_F(RechercheFenetre, InsertButtonShownFromTheEditorHiddenFromTheMainWindow)
{
    FormGamme* f = FormGamme::instance();
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    QAction* a = f->actions.value(QStringLiteral("MnuDefGammeAuto"));
    ASSERT_TRUE(a && a->isEnabled());
    a->trigger();
    // Fetches the window that the action opened; storing it in r also hands it to TearDown for
    // deletion.
    r = RechercheGamme::instance(false);
    ASSERT_TRUE(r);
    r->setAttribute(Qt::WA_DeleteOnClose, false);
    // isVisible() is true when the parents are visible too, so this also shows that the window
    // itself was opened.
    EXPECT_TRUE(r->CommandInserer->isVisible());

    TALLEMO_FRM m;
    QAction* b = m.action(QStringLiteral("mnuGestionGammes(2)"));
    ASSERT_TRUE(b && b->isEnabled());
    b->trigger();
    // The main window reuses the search window already open and hides its insert button, so the
    // button has to be set again on each opening and not just when the window is built.
    EXPECT_EQ(RechercheGamme::instance(false), r);
    EXPECT_FALSE(r->CommandInserer->isVisible());
    EXPECT_TRUE(r->isVisible());
}

TEST_F(RechercheFenetre, Screenshot)
{
    // Added before opening so that the picture also holds a longer part name and a depth with
    // decimals.
    ecrire(QStringLiteral("g6.gxml"), gamme(QStringLiteral("Carter"), QStringLiteral("GAMMA"), QStringLiteral("3"),
                                            QStringLiteral("42.5")));
    ouvrir();
    r->show();
    r->GridChoixGamme_Click(1);
    const QString dossier = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/");
    // QImage::save does not create folders, so the path must exist first.
    QDir().mkpath(dossier);
    // The picture is not compared with a reference: the test passes once it has been drawn and
    // written.
    const QImage image = r->grab().toImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(dossier + QStringLiteral("recherche_gamme.png")));
}
