// The File menu's library commands, headless: open, save, save as, restore,
// reload, clear and the closing question, through the scripted interface.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>
#include <vector>

#include "core/ressource.h"
#include "core/settings.h"
#include "core/refus_nombre.h"
#include "core/textlines.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "model/modulefolder.h"
#include "support/scripted_ui.h"
#include "support/cibles_refusees.h"
#include "support/test_env.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/document_bibliotheque.h"

namespace {

using DocumentBibliotheque::services;
using Ressource::MyLoadResString;

Cutter fraise(const QString& ident, float d)
{
    Cutter c;
    c.NumType = 2;
    c.Type = QStringLiteral("ENDCUTTER");
    c.Ident = ident;
    c.Unit = QStringLiteral("MM");
    c.Diameter = d;
    c.ShankDiam = d;
    c.TotalLen = 60;
    return c;
}

// Writes a small native library of the given cutters and leaves the library empty.
QString ecrireBibliotheque(const QString& chemin, const QStringList& noms)
{
    model::reset();
    Librairie().Ident = QStringLiteral("Petite");
    for (const QString& n : noms)
        Librairie().addListedCutter(fraise(n, 10));
    EXPECT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(chemin, 1), 0);
    model::reset();
    return chemin;
}

QStringList nomsOutils()
{
    QStringList l;
    for (const Cutter& c : Librairie().Cutters)
        l << c.Ident;
    return l;
}

// What the box of a refused default library adds: what a later save does
// with that file.
QString suiteRefus(const QString& chemin)
{
    return "\r\n\r\n" + MyLoadResString(21751).arg(chemin + ".illisible");
}

class DocumentCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        DocumentBibliotheque::servicesParDefaut();
        DocumentBibliotheque::SansFichier() = false;
        dossier = testenv::freshDir(QString::fromLatin1(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        settings().Fichier_Lib = dossier + "/tool.xml";
    }
    void TearDown() override
    {
        DocumentBibliotheque::servicesParDefaut();
        DocumentBibliotheque::SansFichier() = false;
        DocumentBibliotheque::FichiersRefuses().clear();
        DocumentBibliotheque::FichiersIncomplets().clear();
        LECTURE_XML::Services_Par_Defaut();
        ModuleFolder::setFolderDeletedHook(nullptr);
        model::reset();
    }
    QString dossier;
};

TEST_F(DocumentCommands, OpenEditSaveReopen)
{
    const QString fichier = ecrireBibliotheque(dossier + "/atelier.xml", {"Fraise A", "Fraise B"});
    int magasinVide = 0, voletFerme = 0;
    services().viderMagasin = [&] { ++magasinVide; };
    services().fermerVoletAssemblage = [&] { ++voletFerme; };

    ScriptedUi ui;
    ui.fileNames << fichier;
    DocumentBibliotheque::mnuChargerFichierOutil_Click();
    ASSERT_EQ(ui.fileRequests.size(), 1);
    EXPECT_EQ(ui.fileRequests[0].title, MyLoadResString(1101));
    EXPECT_EQ(ui.fileRequests[0].filter, MyLoadResString(1200));
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_EQ(nomsOutils(), (QStringList{"Fraise A", "Fraise B"}));
    EXPECT_EQ(settings().Fichier_Lib, fichier);
    EXPECT_EQ(ui.treeRebuilds, 1);
    EXPECT_EQ(magasinVide, 1);
    EXPECT_EQ(voletFerme, 1);

    // Edit, then save: the file opened is the one written.
    Librairie().Cutters[1].Ident = QStringLiteral("Fraise A modifiée");
    ui.captionText = MyLoadResString(3) + " *";
    EXPECT_EQ(DocumentBibliotheque::mnuSauver_Click(), 0);
    ASSERT_EQ(ui.boxes.size(), 1);
    const ScriptedUi::Box& b = ui.boxes[0];
    EXPECT_TRUE(b.text.startsWith(MyLoadResString(1156) + "\r\n" + fichier + "\r\nSave Time : ")) << b.text.toStdString();
    EXPECT_EQ(b.text.section("Save Time : ", 1).size(), 8); // hh:mm:ss
    EXPECT_EQ(b.icon, ui::Icon::Information);
    EXPECT_EQ(b.title, "TALLEMO V2.00");
    EXPECT_EQ(ui.captionText, MyLoadResString(3));

    // Reopen from the disk.
    model::reset();
    QString chemin;
    DocumentBibliotheque::Init_Librairie_outil(chemin);
    EXPECT_EQ(chemin, fichier);
    EXPECT_EQ(nomsOutils(), (QStringList{QStringLiteral("Fraise A modifiée"), "Fraise B"}));
}

TEST_F(DocumentCommands, CancelledOpenTouchesNothing)
{
    ecrireBibliotheque(settings().Fichier_Lib, {"X"});
    Librairie().addListedCutter(fraise("En mémoire", 6));
    const QString avant = settings().Fichier_Lib;
    ScriptedUi ui; // the dialog answers "" (cancelled)
    DocumentBibliotheque::mnuChargerFichierOutil_Click();
    EXPECT_EQ(nomsOutils(), QStringList{QStringLiteral("En mémoire")});
    EXPECT_EQ(settings().Fichier_Lib, avant);
    EXPECT_EQ(ui.treeRebuilds, 0);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

// A refused file shows its text, leaves the default file as it was, and the
// next save goes to the default file: the refused one is never overwritten.
TEST_F(DocumentCommands, RefusedFileIsNeverTheSaveTarget)
{
    struct Cas {
        const char* nom;
        QByteArray contenu;
        int texte;
    };
    const Cas cas[] = {
        {"foreign.xml", "<?xml version=\"1.0\"?>\r\n<Tools>\r\n</Tools>\r\n", 1426},
        {"hypermill.xml", "<!-- OPEN MIND Tool Database Export -->\r\n<omtdx/>\r\n", 1429},
        {"empty.txt.xml", "", 1426},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString defaut = dossier + "/defaut.xml";
        ecrireBibliotheque(defaut, {"Défaut"});
        settings().Fichier_Lib = defaut;
        Librairie().addListedCutter(fraise("En mémoire", 6));

        const QString refuse = dossier + "/" + c.nom;
        ASSERT_TRUE(testenv::writeAll(refuse, c.contenu));
        ScriptedUi ui;
        ui.fileNames << refuse;
        DocumentBibliotheque::mnuChargerFichierOutil_Click();
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(c.texte));
        EXPECT_EQ(settings().Fichier_Lib, defaut);
        // The reader refused the file before emptying anything.
        EXPECT_EQ(nomsOutils(), QStringList{QStringLiteral("En mémoire")});

        EXPECT_EQ(DocumentBibliotheque::mnuSauver_Click(), 0);
        EXPECT_EQ(testenv::readAll(refuse), c.contenu);
        model::reset();
        QString chemin = defaut;
        DocumentBibliotheque::Init_Librairie_outil(chemin);
        EXPECT_EQ(nomsOutils(), QStringList{QStringLiteral("En mémoire")});
    }
}

// A default library the reader refuses (its first line is not the program's)
// is loaded as nothing and left unmarked: closing asks nothing and never
// writes the empty library over it. A readable one is the file on disk and
// carries no mark either.
TEST_F(DocumentCommands, RefusedDefaultLibraryIsNotOfferedForSaving)
{
    const QByteArray refuse = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ToolListe>\r\n</ToolListe>\r\n";
    ASSERT_TRUE(testenv::writeAll(settings().Fichier_Lib, refuse));
    {
        ScriptedUi ui;
        ui.captionText = MyLoadResString(3);
        ui.answers << ui::Answer::Yes;
        QString chemin;
        EXPECT_EQ(DocumentBibliotheque::Init_Librairie_outil(chemin), -1);
        EXPECT_EQ(ui.treeRebuilds, 1);
        EXPECT_EQ(ui.captionText, MyLoadResString(3));
        EXPECT_TRUE(DocumentBibliotheque::Form_QueryUnload());
        // Only the refusal was shown: no closing question.
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text,
                  MyLoadResString(20043).arg(settings().Fichier_Lib) + suiteRefus(settings().Fichier_Lib));
        EXPECT_EQ(testenv::readAll(settings().Fichier_Lib), refuse);

        // Reloading it with unsaved changes (the question answered Non, so
        // the changes are not saved first) keeps their mark.
        ui.captionText = MyLoadResString(3) + " *";
        ui.answers = {ui::Answer::No};
        DocumentBibliotheque::mnuChargerLibOutil_Click();
        EXPECT_EQ(ui.captionText, MyLoadResString(3) + " *");
    }
    ecrireBibliotheque(settings().Fichier_Lib, {"Lisible"});
    ScriptedUi ui;
    ui.captionText = MyLoadResString(3);
    QString chemin;
    EXPECT_EQ(DocumentBibliotheque::Init_Librairie_outil(chemin), 1);
    // A library just read is the file on disk: no mark, even if one stood before.
    EXPECT_EQ(ui.captionText, MyLoadResString(3));
    ui.captionText = MyLoadResString(3) + " *";
    EXPECT_EQ(DocumentBibliotheque::Init_Librairie_outil(chemin), 1);
    EXPECT_EQ(ui.captionText, MyLoadResString(3));
}

// What a crash or a power cut can leave as the default library: a file of
// NUL bytes, one line with no end. The start-up and the reload say that it is
// not a library, name it, and leave the library as it was; the library in
// memory is not offered for saving over it.
TEST_F(DocumentCommands, ADefaultLibraryOfNulBytesIsRefusedWithABox)
{
    const QByteArray nuls(1 << 20, '\0');
    ASSERT_TRUE(testenv::writeAll(settings().Fichier_Lib, nuls));
    ScriptedUi ui;
    ui.captionText = MyLoadResString(3);
    QString chemin;
    EXPECT_EQ(DocumentBibliotheque::Init_Librairie_outil(chemin), -1);
    EXPECT_EQ(chemin, settings().Fichier_Lib);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(20043).arg(settings().Fichier_Lib) + suiteRefus(settings().Fichier_Lib));
    EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(Librairie().Cutters.count(), 0);
    EXPECT_EQ(ui.captionText, MyLoadResString(3));

    // A reload keeps the library in memory and says it again.
    Librairie().addListedCutter(fraise("En mémoire", 6));
    DocumentBibliotheque::mnuChargerLibOutil_Click();
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[1].text, ui.boxes[0].text);
    EXPECT_EQ(nomsOutils(), QStringList{QStringLiteral("En mémoire")});
    EXPECT_EQ(testenv::readAll(settings().Fichier_Lib), nuls);
}

// A default library that is not a whole library: a save cut short after its
// first line (NUL bytes), a body with no list, or a path that is not a
// regular file. Start-up and reload name the file and why, read nothing of
// it, never wait on it, and leave the file and the library in memory as they
// were.
TEST_F(DocumentCommands, ADefaultLibraryThatIsNotAWholeLibraryIsTold)
{
    const QByteArray premiere = "<?xml-stylesheet type=\"text/xsl\"?>\r\n";
    const QString nul = MyLoadResString(21659);
    const QString sansListe = MyLoadResString(21660);
    struct Cas {
        const char* nom;
        std::function<void(const QString&)> faire;
        QString attendu; // "" : not a regular file
    };
    const std::vector<Cas> cas = {
        {"nuls_apres_premiere_ligne",
         [&](const QString& c) { ASSERT_TRUE(testenv::writeAll(c, premiere + QByteArray(4 << 20, '\0'))); }, nul},
        {"nuls_apres_trois_lignes",
         [&](const QString& c) {
             ASSERT_TRUE(testenv::writeAll(c, premiere + "<!-- a -->\r\n<!-- b -->\r\n" + QByteArray(1000, '\0')));
         },
         nul},
        {"debut_bon_fin_nuls",
         [&](const QString& c) {
             QByteArray b = premiere + "<!-- a -->\r\n<!-- b -->\r\n<ToolListe>\r\n";
             b += QByteArray(200 * 1024, ' ') + QByteArray(300, '\0');
             ASSERT_TRUE(testenv::writeAll(c, b));
         },
         nul},
        {"nuls_au_milieu",
         [&](const QString& c) {
             // Beyond the first and last bytes the quick check looks at.
             QByteArray b = premiere + "<!-- a -->\r\n<!-- b -->\r\n<ToolListe>\r\n";
             b += QByteArray(300 * 1024, ' ') + QByteArray(300, '\0') + QByteArray(300 * 1024, ' ');
             ASSERT_TRUE(testenv::writeAll(c, b + "\r\n</ToolListe>\r\n"));
         },
         nul},
        {"premiere_ligne_seule", [&](const QString& c) { ASSERT_TRUE(testenv::writeAll(c, premiere)); }, sansListe},
        {"sans_liste",
         [&](const QString& c) { ASSERT_TRUE(testenv::writeAll(c, premiere + "<!-- a -->\r\n<!-- b -->\r\n")); },
         sansListe},
        {"dossier", [](const QString& c) { ASSERT_TRUE(QDir().mkpath(c)); }, QString()},
        {"tube", [](const QString& c) { ASSERT_EQ(::mkfifo(QFile::encodeName(c).constData(), 0600), 0); }, QString()},
        {"lien_dev_zero", [](const QString& c) { ASSERT_TRUE(QFile::link("/dev/zero", c)); }, QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        settings().Fichier_Lib = dossier + "/" + c.nom + ".xml";
        c.faire(settings().Fichier_Lib);
        const QByteArray avant = QFileInfo(settings().Fichier_Lib).isFile() ? testenv::readAll(settings().Fichier_Lib)
                                                                           : QByteArray();
        // A regular file's box also says what a later save does with it.
        const QString texte = c.attendu.isEmpty() ? MyLoadResString(21657).arg(settings().Fichier_Lib)
                                                  : MyLoadResString(21658).arg(settings().Fichier_Lib, c.attendu) +
                                                        suiteRefus(settings().Fichier_Lib);
        model::reset();
        ScriptedUi ui;
        ui.captionText = MyLoadResString(3);
        QString chemin;
        EXPECT_EQ(DocumentBibliotheque::Init_Librairie_outil(chemin), -1);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, texte);
        EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Exclamation);
        EXPECT_EQ(ui.captionText, MyLoadResString(3));
        // Nothing to save over it at closing.
        EXPECT_TRUE(DocumentBibliotheque::Form_QueryUnload());
        EXPECT_EQ(ui.boxes.size(), 1u);

        Librairie().addListedCutter(fraise("En mémoire", 6));
        DocumentBibliotheque::mnuChargerLibOutil_Click();
        ASSERT_EQ(ui.boxes.size(), 2u);
        EXPECT_EQ(ui.boxes[1].text, texte);
        EXPECT_EQ(nomsOutils(), QStringList{QStringLiteral("En mémoire")});
        if (QFileInfo(settings().Fichier_Lib).isFile()) {
            EXPECT_EQ(testenv::readAll(settings().Fichier_Lib), avant);
        }
    }
    // Open from the File menu: the same words.
    settings().Fichier_Lib = dossier + "/tool.xml";
    const QString coupe = dossier + "/coupe.xml";
    ASSERT_TRUE(testenv::writeAll(coupe, premiere + QByteArray(1000, '\0')));
    ScriptedUi ui;
    ui.fileNames << coupe;
    DocumentBibliotheque::mnuChargerFichierOutil_Click();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(21658).arg(coupe, nul));
    EXPECT_EQ(settings().Fichier_Lib, dossier + "/tool.xml");
}

TEST_F(DocumentCommands, OpenOfAFileWithoutElementsSaysSo)
{
    const QString vide = ecrireBibliotheque(dossier + "/vide.xml", {});
    Librairie().addListedCutter(fraise("En mémoire", 6));
    ScriptedUi ui;
    ui.fileNames << vide;
    DocumentBibliotheque::mnuChargerFichierOutil_Click();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1425));
    EXPECT_EQ(Librairie().NB_Tool, 0);
    // It is a library of this program: saving into it is what the user asked.
    EXPECT_EQ(settings().Fichier_Lib, vide);
}

// A magazine-only document empties the library as it is read: it becomes the
// file the next save writes, so the previous default library is never
// replaced by an empty one.
TEST_F(DocumentCommands, OpenOfAMagazineDocumentMakesItTheSaveTarget)
{
    const QString defaut = ecrireBibliotheque(dossier + "/defaut.xml", {"Fraise A", "Fraise B"});
    const QByteArray bibliotheque = testenv::readAll(defaut);
    settings().Fichier_Lib = defaut;
    Tset poche;
    poche.Number = 7;
    poche.Name = QStringLiteral("Fraise A");
    Librairie().Tset_Name = QStringLiteral("Magasin");
    Librairie().addTset(poche);
    const QString magasin = dossier + "/magasin.xml";
    ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(magasin, 1), 0);
    model::reset();
    Librairie().addListedCutter(fraise("En mémoire", 6));

    ScriptedUi ui;
    ui.fileNames << magasin;
    DocumentBibliotheque::mnuChargerFichierOutil_Click();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1435));
    EXPECT_EQ(Librairie().NB_Tool, 0);
    EXPECT_EQ(Librairie().NB_Tset, 1);
    EXPECT_EQ(settings().Fichier_Lib, magasin);

    EXPECT_EQ(DocumentBibliotheque::mnuSauver_Click(), 0);
    EXPECT_EQ(testenv::readAll(defaut), bibliotheque);
    model::reset();
    QString chemin = magasin;
    EXPECT_EQ(DocumentBibliotheque::Init_Librairie_outil(chemin), -3);
    EXPECT_EQ(Librairie().NB_Tset, 1);
}

TEST_F(DocumentCommands, SaveAsAsksBeforeOverwritingAndKeepsTheDefaultFile)
{
    Librairie().addListedCutter(fraise("Copie", 8));
    const QString cible = dossier + "/copie.xml";
    ASSERT_TRUE(testenv::writeAll(cible, "ancien"));
    const QString defaut = settings().Fichier_Lib;

    {
        // No: nothing written.
        ScriptedUi ui;
        ui.fileNames << cible;
        ui.answers << ui::Answer::No;
        DocumentBibliotheque::mnuEcrireFichierOutil_Click();
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1133));
        EXPECT_EQ(ui.boxes[0].title, MyLoadResString(1132));
        EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::YesNoCancel);
        EXPECT_EQ(testenv::readAll(cible), "ancien");
    }
    {
        // Cancel shows the dialog again; then Yes writes.
        ScriptedUi ui;
        ui.captionText = "Tallemo *";
        ui.fileNames << cible << cible;
        ui.answers << ui::Answer::Cancel << ui::Answer::Yes;
        DocumentBibliotheque::mnuEcrireFichierOutil_Click();
        ASSERT_EQ(ui.fileRequests.size(), 2);
        EXPECT_EQ(ui.fileRequests[0].title, MyLoadResString(1110));
        EXPECT_EQ(ui.fileRequests[0].fileName, MyLoadResString(1201));
        ASSERT_EQ(ui.boxes.size(), 3);
        EXPECT_EQ(ui.boxes[2].text, MyLoadResString(1113));
        EXPECT_EQ(ui.boxes[2].icon, ui::Icon::Information);
        EXPECT_EQ(ui.captionText, MyLoadResString(3));
        EXPECT_NE(testenv::readAll(cible), "ancien");
    }
    EXPECT_EQ(settings().Fichier_Lib, defaut);
}

// A save the system refuses (a folder that is not there, a path through a
// file, a folder the user may not write in) keeps the mark and the old file;
// the box names the file and why, in the interface language.
TEST_F(DocumentCommands, SaveFailureIsReportedAndKeepsTheMark)
{
    // The superuser writes anywhere: a folder without the write permission
    // stops only the others.
    const QList<testenv::CibleRefusee> cas = testenv::ciblesRefusees(dossier, "tool.xml");
    ASSERT_GE(cas.size(), 2);
    for (const testenv::CibleRefusee& c : cas) {
        SCOPED_TRACE(c.chemin.toStdString());
        settings().Fichier_Lib = c.chemin;
        ScriptedUi ui;
        ui.captionText = "Tallemo *";
        EXPECT_EQ(DocumentBibliotheque::mnuSauver_Click(), 4);
        ASSERT_EQ(ui.boxes.size(), 1);
        const QString& t = ui.boxes[0].text;
        EXPECT_TRUE(t.startsWith(MyLoadResString(1100) + "\r\n" + settings().Fichier_Lib));
        EXPECT_TRUE(t.contains("Save Time : "));
        EXPECT_TRUE(t.endsWith("\r\n\r\n" + MyLoadResString(22010).arg(c.chemin, MyLoadResString(c.raison))))
            << t.toStdString();
        EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Critical);
        EXPECT_EQ(ui.captionText, "Tallemo *");
        EXPECT_FALSE(QFileInfo::exists(c.chemin));

        // Save as names it too; the reason is told once.
        ui.fileNames << c.chemin;
        DocumentBibliotheque::mnuEcrireFichierOutil_Click();
        ASSERT_EQ(ui.boxes.size(), 2);
        EXPECT_TRUE(ui.boxes[1].text.startsWith(MyLoadResString(1100)));
        EXPECT_TRUE(ui.boxes[1].text.endsWith(MyLoadResString(22010).arg(c.chemin, MyLoadResString(c.raison))));
        EXPECT_TRUE(textlines::takeWriteFailure().isEmpty());
    }
    testenv::restaurerEcriture(dossier);
}

// A default library the reader could read only in part (cut inside an
// element, lines after the end of its list that are no elements) is never
// written over unasked: the start box says what a save will do, "Enregistrer"
// asks ("Non" by default) and so does the closing question, and "Oui" first
// keeps the file's bytes under a name of their own. One end tag too many is
// read past: the whole library is read and saved. A control character in a
// remark is read as a blank: the library saves.
TEST_F(DocumentCommands, ALibraryReadInPartIsNeverSavedOverUnasked)
{
    LECTURE_XML::Services().Dire_Fin_Anticipee = DocumentBibliotheque::Dire_Fin_Anticipee;
    const QString lib = settings().Fichier_Lib;
    ecrireBibliotheque(lib, {"A", "B", "C"});
    const QByteArray entier = testenv::readAll(lib);
    const QString copie = lib + ".illisible";
    struct Cas {
        const char* quoi;
        QByteArray octets;
    };
    QByteArray apresFin = entier;
    apresFin.insert(apresFin.indexOf("</ToolListe>") + 14, "      <Diameter>5</Diameter>\r\n");
    const Cas cas[] = {
        {"cut inside an element", entier.left(entier.lastIndexOf("</Cutter>"))},
        {"lines after the end", apresFin},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        QFile::remove(copie);
        DocumentBibliotheque::FichiersRefuses().clear();
        ASSERT_TRUE(testenv::writeAll(lib, c.octets));
        ScriptedUi ui;
        ui.captionText = MyLoadResString(3);
        QString chemin;
        EXPECT_GT(DocumentBibliotheque::Init_Librairie_outil(chemin), 0);
        const QString fin = LECTURE_XML::Fin_Anticipee();
        ASSERT_FALSE(fin.isEmpty());
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, fin + suiteRefus(lib));

        // An edit, then "Enregistrer": asked, "Non" writes nothing.
        ui.captionText = MyLoadResString(3) + " *";
        ui.answers = {ui::Answer::No};
        EXPECT_EQ(DocumentBibliotheque::mnuSauver_Click(), -1);
        ASSERT_EQ(ui.boxes.size(), 2);
        EXPECT_EQ(ui.boxes[1].text, MyLoadResString(22042).arg(lib, copie));
        EXPECT_EQ(testenv::readAll(lib), c.octets);

        // The closing question says it; "Non" closes without writing.
        ui.answers = {ui::Answer::No};
        EXPECT_TRUE(DocumentBibliotheque::Form_QueryUnload());
        ASSERT_EQ(ui.boxes.size(), 3);
        EXPECT_TRUE(ui.boxes[2].text.endsWith(MyLoadResString(22043).arg(lib, copie))) << ui.boxes[2].text.toStdString();
        EXPECT_EQ(testenv::readAll(lib), c.octets);

        // "Oui": the file's bytes are kept first, byte for byte.
        ui.answers = {ui::Answer::Yes};
        EXPECT_EQ(DocumentBibliotheque::mnuSauver_Click(), 0);
        EXPECT_EQ(testenv::readAll(copie), c.octets);
        ASSERT_EQ(ui.boxes.size(), 5);
        EXPECT_TRUE(ui.boxes[4].text.endsWith(MyLoadResString(22044).arg(copie)));
        // The file is the library's own again: the next save asks nothing.
        ui.captionText = MyLoadResString(3) + " *";
        EXPECT_EQ(DocumentBibliotheque::mnuSauver_Click(), 0);
        EXPECT_EQ(ui.boxes.size(), 6);
    }

    // A stray end tag: every element is read, and saved.
    QByteArray enTrop = entier;
    enTrop.insert(enTrop.indexOf("  <Cutter>", enTrop.indexOf("<Cutter>") + 1), "</ToolListe>\r\n");
    ASSERT_TRUE(testenv::writeAll(lib, enTrop));
    {
        ScriptedUi ui;
        model::reset();
        QString chemin;
        EXPECT_EQ(DocumentBibliotheque::Init_Librairie_outil(chemin), 3);
        EXPECT_TRUE(LECTURE_XML::Fin_Anticipee().isEmpty());
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_TRUE(ui.boxes[0].text.startsWith(MyLoadResString(22040).section(QLatin1Char('%'), 0, 0)));
        ui.captionText = MyLoadResString(3) + " *";
        EXPECT_EQ(DocumentBibliotheque::mnuSauver_Click(), 0);
        EXPECT_EQ(ui.boxes.size(), 2);
        model::reset();
        ASSERT_EQ(DocumentBibliotheque::Init_Librairie_outil(chemin), 3);
        EXPECT_EQ(nomsOutils(), (QStringList{"A", "B", "C"}));
    }

    // A control character in a remark: named at the start, and the library saves.
    QByteArray controle = entier;
    controle.replace("<Ident>B</Ident>", "<Ident>B</Ident>\r\n      <Remark>x\x01y</Remark>");
    ASSERT_TRUE(testenv::writeAll(lib, controle));
    ScriptedUi ui;
    model::reset();
    QString chemin;
    EXPECT_EQ(DocumentBibliotheque::Init_Librairie_outil(chemin), 3);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.contains(MyLoadResString(22031).arg(lib).arg(controle.left(controle.indexOf("<Remark>")).count('\n') + 1).arg("Remark", "U+0001")))
        << ui.boxes[0].text.toStdString();
    ui.captionText = MyLoadResString(3) + " *";
    EXPECT_EQ(DocumentBibliotheque::mnuSauver_Click(), 0);
    EXPECT_EQ(ui.boxes.size(), 2);
    EXPECT_TRUE(testenv::readAll(lib).contains("<Remark>x y</Remark>"));
}

TEST_F(DocumentCommands, RestoreReloadAndClear)
{
    // The backup copy is what restore reads; Fichier_Lib stays.
    settings().CreateBakFile = true;
    ecrireBibliotheque(settings().Fichier_Lib, {"Version 1"});
    Librairie().addListedCutter(fraise("Version 2", 10));
    ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(settings().Fichier_Lib, 1), 0);
    ASSERT_TRUE(QFileInfo::exists(settings().Fichier_Lib + ".bak"));

    int vues = 0, copies = 0, details = 0;
    services().redessinerVue = [&] { ++vues; };
    services().annulerCopierColler = [&] { ++copies; };
    services().viderArbreDetail = [&] { ++details; };

    ScriptedUi ui;
    Librairie().Sel_Tool = 1;
    DocumentBibliotheque::mnuRestaurerFichierOutil_Click();
    EXPECT_EQ(nomsOutils(), QStringList{"Version 1"});
    EXPECT_EQ(Librairie().Sel_Tool, 0);
    EXPECT_EQ(vues, 1);
    EXPECT_TRUE(settings().Fichier_Lib.endsWith("/tool.xml"));

    // The restored library differs from its file: the reload asks first
    // (answered Non: nothing saved, the file read again).
    ui.answers << ui::Answer::No;
    DocumentBibliotheque::mnuChargerLibOutil_Click();
    EXPECT_EQ(nomsOutils(), QStringList{"Version 2"});
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(vues, 2);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::YesNoCancel);

    // Clear: elements, folders and selection go; the magazine's name stays.
    Librairie().Tset_Name = QStringLiteral("Magasin");
    Librairie().Ident = QStringLiteral("Nom");
    model::Dossiers().append({"a", "LIB", "LIB/a"});
    model::NbDossier() = 1;
    Librairie().Sel_Tool = 1;
    const int avant = ui.treeRebuilds;
    DocumentBibliotheque::mnuRAZLibOutil_Click();
    EXPECT_EQ(Librairie().NB_Tool, 0);
    EXPECT_EQ(Librairie().Cutters.count(), 0);
    EXPECT_EQ(Librairie().NB_Tool_Ind, 0);
    EXPECT_TRUE(Librairie().Ident.isEmpty());
    EXPECT_FALSE(Librairie().Date.isEmpty());
    EXPECT_EQ(model::NbDossier(), 0);
    EXPECT_EQ(Librairie().Sel_Tool, 0);
    EXPECT_EQ(Librairie().Tset_Name, "Magasin");
    EXPECT_EQ(ui.treeRebuilds, avant + 1);
    EXPECT_EQ(details, 1);
    EXPECT_EQ(copies, 2);

    // No backup copy: text 1168, nothing changes.
    QFile::remove(settings().Fichier_Lib + ".bak");
    Librairie().addListedCutter(fraise("Gardée", 4));
    ui.answers << ui::Answer::No;
    DocumentBibliotheque::mnuRestaurerFichierOutil_Click();
    ASSERT_FALSE(ui.boxes.isEmpty());
    EXPECT_EQ(ui.boxes.last().text, MyLoadResString(1168));
    EXPECT_EQ(nomsOutils(), QStringList{QStringLiteral("Gardée")});
}

// Opening never rewrites the file read, whatever its line ends, and the mark
// follows real changes only: a load leaves none, a restore from the backup, a
// clear and an import put it.
TEST_F(DocumentCommands, OpeningLeavesTheFileAloneAndTheMarkFollowsChanges)
{
    const QString crlf = ecrireBibliotheque(dossier + "/lf.xml", {"Fraise LF"});
    QByteArray lf = testenv::readAll(crlf);
    lf.replace("\r\n", "\n");
    ASSERT_TRUE(testenv::writeAll(crlf, lf));
    QByteArray cr = lf;
    cr.replace('\n', '\r');
    const QString chemins[] = {crlf, dossier + "/cr.xml"};
    ASSERT_TRUE(testenv::writeAll(chemins[1], cr));

    ScriptedUi ui;
    for (const QString& c : chemins) {
        SCOPED_TRACE(c.toStdString());
        const QByteArray avant = testenv::readAll(c);
        const QDateTime date = QFileInfo(c).lastModified();
        ui.captionText = MyLoadResString(3) + " *";
        ui.answers << ui::Answer::No; // the changes are not saved first
        ui.fileNames << c;
        DocumentBibliotheque::mnuChargerFichierOutil_Click();
        EXPECT_EQ(nomsOutils(), QStringList{"Fraise LF"});
        EXPECT_EQ(ui.captionText, MyLoadResString(3));
        QString chemin = c;
        DocumentBibliotheque::Init_Librairie_outil(chemin);
        EXPECT_EQ(nomsOutils(), QStringList{"Fraise LF"});
        ui.captionText = MyLoadResString(3) + " *";
        DispatchFormats::Ouvrir_Fichier(c);
        EXPECT_EQ(nomsOutils(), QStringList{"Fraise LF"});
        EXPECT_EQ(ui.captionText, MyLoadResString(3));
        EXPECT_EQ(testenv::readAll(c), avant);
        EXPECT_EQ(QFileInfo(c).lastModified(), date);
        EXPECT_FALSE(QFileInfo::exists(c + ".bak"));
    }

    // Clearing is a change.
    ui.captionText = MyLoadResString(3);
    DocumentBibliotheque::mnuRAZLibOutil_Click();
    EXPECT_EQ(ui.captionText, MyLoadResString(3) + " *");

    // Restoring the backup copy leaves the default file behind it: a change.
    settings().Fichier_Lib = crlf;
    ASSERT_TRUE(testenv::writeAll(crlf + ".bak", lf));
    ui.captionText = MyLoadResString(3);
    DocumentBibliotheque::mnuRestaurerFichierOutil_Click();
    EXPECT_EQ(nomsOutils(), QStringList{"Fraise LF"});
    EXPECT_EQ(ui.captionText, MyLoadResString(3) + " *");

    // An import through the command line is a change too.
    DispatchFormats::lecteurs().Lecture_RGH = [](const QString&, const QString&) { return 0; };
    const QString rgh = dossier + "/h.rgh";
    ASSERT_TRUE(testenv::writeAll(rgh, "x\n"));
    ui.captionText = MyLoadResString(3);
    DispatchFormats::Ouvrir_Fichier(rgh);
    EXPECT_EQ(ui.captionText, MyLoadResString(3) + " *");
    EXPECT_EQ(testenv::readAll(rgh), "x\n");
    DispatchFormats::lecteursParDefaut();
}

TEST_F(DocumentCommands, ClosingQuestion)
{
    Librairie().addListedCutter(fraise("A sauver", 12));
    const QString fichier = settings().Fichier_Lib;
    {
        // No mark: nothing asked.
        ScriptedUi ui;
        ui.captionText = MyLoadResString(3);
        EXPECT_TRUE(DocumentBibliotheque::Form_QueryUnload());
        EXPECT_TRUE(ui.boxes.isEmpty());
    }
    {
        ScriptedUi ui;
        ui.captionText = MyLoadResString(3) + " *";
        ui.answers << ui::Answer::Cancel << ui::Answer::No;
        EXPECT_FALSE(DocumentBibliotheque::Form_QueryUnload());
        ASSERT_EQ(ui.boxes.size(), 1);
        // The question names the file that Yes writes.
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(504) + "\r\n" + MyLoadResString(505) + "\r\n\r\n" +
                                        MyLoadResString(19950).arg(fichier));
        EXPECT_EQ(ui.boxes[0].title, MyLoadResString(506));
        EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::YesNoCancel);
        EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Information);
        EXPECT_TRUE(DocumentBibliotheque::Form_QueryUnload()); // No
        EXPECT_FALSE(QFileInfo::exists(fichier));
    }
    {
        ScriptedUi ui;
        ui.captionText = MyLoadResString(3) + " *";
        ui.answers << ui::Answer::Yes;
        EXPECT_TRUE(DocumentBibliotheque::Form_QueryUnload());
        EXPECT_EQ(ui.boxes.size(), 1);
        EXPECT_TRUE(QFileInfo::exists(fichier));
    }
    {
        // Yes with a file that cannot be written: the error is shown and the
        // window stays open.
        settings().Fichier_Lib = dossier + "/absent/tool.xml";
        ScriptedUi ui;
        ui.captionText = MyLoadResString(3) + " *";
        ui.answers << ui::Answer::Yes;
        EXPECT_FALSE(DocumentBibliotheque::Form_QueryUnload());
        ASSERT_EQ(ui.boxes.size(), 2);
        EXPECT_EQ(ui.boxes[1].text, MyLoadResString(1100) + "\r\n" + settings().Fichier_Lib + "\r\n\r\n" +
                                        MyLoadResString(22010).arg(settings().Fichier_Lib, MyLoadResString(22015)));
        EXPECT_EQ(ui.boxes[1].icon, ui::Icon::Critical);
    }
}

} // namespace

namespace {

// The commands that replace or empty the library, each with what it leaves.
struct CommandeRemplacement {
    const char* nom;
    std::function<void(ScriptedUi&, const QString& autre)> lancer;
};

} // namespace

// Reload, clear, open and restore never drop unsaved changes without asking:
// Cancel keeps the library as it is, No goes on, Yes saves first; a library
// without changes is replaced without a question.
TEST_F(DocumentCommands, CommandsThatReplaceAModifiedLibraryAskFirst)
{
    settings().CreateBakFile = false;
    const QString autre = ecrireBibliotheque(dossier + "/autre.xml", {"Autre"});
    ecrireBibliotheque(settings().Fichier_Lib, {"Sur disque"});
    ASSERT_TRUE(QFile::copy(settings().Fichier_Lib, settings().Fichier_Lib + ".bak"));
    const CommandeRemplacement commandes[] = {
        {"reload", [](ScriptedUi&, const QString&) { DocumentBibliotheque::mnuChargerLibOutil_Click(); }},
        {"clear", [](ScriptedUi&, const QString&) { DocumentBibliotheque::mnuRAZLibOutil_Click(); }},
        {"open",
         [](ScriptedUi& ui, const QString& f) {
             ui.fileNames << f;
             DocumentBibliotheque::mnuChargerFichierOutil_Click();
         }},
        {"restore", [](ScriptedUi&, const QString&) { DocumentBibliotheque::mnuRestaurerFichierOutil_Click(); }},
    };
    for (const CommandeRemplacement& c : commandes) {
        SCOPED_TRACE(c.nom);
        const QByteArray surDisque = testenv::readAll(settings().Fichier_Lib);
        const auto modifier = [] {
            model::reset();
            Librairie().addListedCutter(fraise("Non sauvée", 6));
        };
        {
            // Cancel: nothing changes, nothing is written.
            ScriptedUi ui;
            modifier();
            ui.captionText = MyLoadResString(3) + " *";
            ui.answers << ui::Answer::Cancel;
            c.lancer(ui, autre);
            ASSERT_EQ(ui.boxes.size(), 1);
            EXPECT_EQ(ui.boxes[0].text, MyLoadResString(19954));
            EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::YesNoCancel);
            EXPECT_EQ(nomsOutils(), QStringList{"Non sauvée"});
            EXPECT_EQ(ui.captionText, MyLoadResString(3) + " *");
            EXPECT_EQ(testenv::readAll(settings().Fichier_Lib), surDisque);
        }
        {
            // No: the command goes on; the file on disk is untouched.
            ScriptedUi ui;
            modifier();
            ui.captionText = MyLoadResString(3) + " *";
            ui.answers << ui::Answer::No;
            const QString fichier = settings().Fichier_Lib; // "open" makes another file current
            c.lancer(ui, autre);
            EXPECT_NE(nomsOutils(), QStringList{"Non sauvée"});
            EXPECT_EQ(testenv::readAll(fichier), surDisque);
        }
        {
            // No mark: no question.
            ScriptedUi ui;
            modifier();
            ui.captionText = MyLoadResString(3);
            c.lancer(ui, autre);
            EXPECT_TRUE(ui.boxes.isEmpty());
            EXPECT_NE(nomsOutils(), QStringList{"Non sauvée"});
        }
        settings().Fichier_Lib = dossier + "/tool.xml";
    }
    {
        // Yes: the library is saved (with the save's own box), then reloaded.
        ScriptedUi ui;
        model::reset();
        Librairie().addListedCutter(fraise("Sauvée", 6));
        ui.captionText = MyLoadResString(3) + " *";
        ui.answers << ui::Answer::Yes << ui::Answer::Ok;
        DocumentBibliotheque::mnuChargerLibOutil_Click();
        ASSERT_EQ(ui.boxes.size(), 2);
        EXPECT_TRUE(ui.boxes[1].text.startsWith(MyLoadResString(1156)));
        EXPECT_EQ(nomsOutils(), QStringList{"Sauvée"});
    }
}

// After a clear the folder selected before it is forgotten, so an import does
// not file its elements under a folder that no longer exists.
TEST_F(DocumentCommands, ClearForgetsTheSelectedFolder)
{
    QString selectionne = QStringLiteral("LIB/a");
    ModuleFolder::setFolderDeletedHook([&selectionne] { selectionne.clear(); });
    model::Dossiers().append({"a", "LIB", "LIB/a"});
    model::NbDossier() = 1;
    ScriptedUi ui;
    DocumentBibliotheque::mnuRAZLibOutil_Click();
    EXPECT_TRUE(selectionne.isEmpty());
    EXPECT_EQ(model::NbDossier(), 0);
}

// A library with no file of its own (an import named on the command line):
// Save asks for a name and that file becomes the library's; the closing
// question says a name will be asked; the default library is never written.
TEST_F(DocumentCommands, ALibraryWithoutAFileAsksForOneAndNeverWritesTheDefault)
{
    ecrireBibliotheque(settings().Fichier_Lib, {"Défaut"});
    const QByteArray defaut = testenv::readAll(settings().Fichier_Lib);
    Librairie().addListedCutter(fraise("Importée", 8));
    DocumentBibliotheque::SansFichier() = true;
    const QString cible = dossier + "/importee.xml";
    {
        // Cancelled dialog: nothing written.
        ScriptedUi ui;
        ui.captionText = MyLoadResString(3) + " *";
        ui.fileNames << QString();
        EXPECT_EQ(DocumentBibliotheque::mnuSauver_Click(), -1);
        EXPECT_TRUE(ui.boxes.isEmpty());
        ASSERT_EQ(ui.fileRequests.size(), 1);
        EXPECT_EQ(ui.fileRequests[0].title, MyLoadResString(1110));
        EXPECT_EQ(ui.captionText, MyLoadResString(3) + " *");
    }
    {
        // Closing: the question says a name will be asked; Yes and a cancelled
        // dialog keep the window open.
        ScriptedUi ui;
        ui.captionText = MyLoadResString(3) + " *";
        ui.answers << ui::Answer::Yes;
        ui.fileNames << QString();
        EXPECT_FALSE(DocumentBibliotheque::Form_QueryUnload());
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_TRUE(ui.boxes[0].text.endsWith(MyLoadResString(19951)));
    }
    EXPECT_EQ(testenv::readAll(settings().Fichier_Lib), defaut);
    {
        ScriptedUi ui;
        ui.captionText = MyLoadResString(3) + " *";
        ui.fileNames << cible;
        EXPECT_EQ(DocumentBibliotheque::mnuSauver_Click(), 0);
        EXPECT_EQ(settings().Fichier_Lib, cible);
        EXPECT_FALSE(DocumentBibliotheque::SansFichier());
        EXPECT_EQ(ui.captionText, MyLoadResString(3));
        // The next save writes there without asking.
        EXPECT_EQ(DocumentBibliotheque::mnuSauver_Click(), 0);
        EXPECT_EQ(ui.fileRequests.size(), 1);
    }
    EXPECT_EQ(testenv::readAll(dossier + "/tool.xml"), defaut);
    model::reset();
    QString relu = cible;
    ScriptedUi ui;
    DocumentBibliotheque::Init_Librairie_outil(relu);
    EXPECT_EQ(nomsOutils(), QStringList{"Importée"});
}

// A cleared library has no file of its own: after an import into it, the
// closing question says a name will be asked, and Yes never writes the
// default library.
TEST_F(DocumentCommands, AClearedLibraryIsNeverSavedOverTheDefaultFile)
{
    ecrireBibliotheque(settings().Fichier_Lib, {"Défaut"});
    const QByteArray defaut = testenv::readAll(settings().Fichier_Lib);
    {
        ScriptedUi ui;
        QString chemin;
        DocumentBibliotheque::Init_Librairie_outil(chemin);
        DocumentBibliotheque::mnuRAZLibOutil_Click();
    }
    EXPECT_TRUE(DocumentBibliotheque::SansFichier());
    Librairie().addListedCutter(fraise("Importée", 8));
    const QString cible = dossier + "/importee.xml";
    ScriptedUi ui;
    ui.captionText = MyLoadResString(3) + " *";
    ui.answers << ui::Answer::Yes;
    ui.fileNames << cible;
    EXPECT_TRUE(DocumentBibliotheque::Form_QueryUnload());
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.endsWith(MyLoadResString(19951)));
    EXPECT_FALSE(ui.boxes[0].text.contains(QStringLiteral("tool.xml")));
    EXPECT_EQ(ui.fileRequests.size(), 1);
    EXPECT_EQ(testenv::readAll(dossier + "/tool.xml"), defaut);
    EXPECT_TRUE(QFileInfo(cible).isFile());
}

// The file keeps a folder only through the elements in it: saving a library
// with an empty folder says that the folder is not kept.
TEST_F(DocumentCommands, SavingSaysThatEmptyFoldersAreNotKept)
{
    Cutter c = fraise("Rangée", 6);
    c.OrigineFolder = QStringLiteral("plein/sous");
    Librairie().addListedCutter(c);
    for (const char* d : {"plein", "plein/sous", "vide", "vide/dedans"})
        ModuleFolder::Creer_Chemin_Folder(QString::fromLatin1(d));
    EXPECT_EQ(ECRITURE_XML::Dossiers_Non_Gardes(), (QStringList{"LIB/vide", "LIB/vide/dedans"}));
    ScriptedUi ui;
    EXPECT_EQ(DocumentBibliotheque::mnuSauver_Click(), 0);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.endsWith(MyLoadResString(19965) + "\r\nvide\r\nvide/dedans"))
        << ui.boxes[0].text.toStdString();

    // Read back, the file has exactly the folders the warning did not name.
    model::reset();
    QString chemin = settings().Fichier_Lib;
    DocumentBibliotheque::Init_Librairie_outil(chemin);
    QStringList relus;
    for (int i = 1; i <= model::NbDossier(); ++i)
        relus << model::Dossiers()[i].Chemin;
    EXPECT_EQ(relus, (QStringList{"LIB/plein", "LIB/plein/sous"}));

    // Nothing lost: nothing said.
    ScriptedUi ui2;
    EXPECT_EQ(DocumentBibliotheque::mnuSauver_Click(), 0);
    ASSERT_EQ(ui2.boxes.size(), 1);
    EXPECT_FALSE(ui2.boxes[0].text.contains(MyLoadResString(19965)));
}
