// Libraries as real files have them, through the real start and every save
// path (save, save as, the closing save): a list straight after line 1, a
// list that cannot be placed, a control byte inside a number. No element is
// ever lost: a library read whole saves whole, and one read in part or
// refused is written over only with the user's word, its bytes kept first.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "core/question_non.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/startup.h"
#include "ui/main/tallemo_frm.h"

#include <QAction>

namespace {

using Ressource::MyLoadResString;

// Notes, for each box, whether No is its default.
struct Questions : ScriptedUi {
    QList<bool> nonParDefaut;
    ui::Answer messageBox(const QString& t, ui::Buttons b, ui::Icon i, const QString& titre) override
    {
        nonParDefaut << ui::nonParDefaut();
        return ScriptedUi::messageBox(t, b, i, titre);
    }
};

const QStringList QuatreOutils = {"Fraise 2 dents Ø6", "Fraise 4 dents Ø10", "Foret Ø8.5", "Taraud M10"};

class BibliothequesReelles : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        DispatchFormats::lecteursParDefaut();
        DocumentBibliotheque::servicesParDefaut();
        DocumentBibliotheque::SansFichier() = false;
        dossier = testenv::freshDir(
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        defaut = dossier + "/tool.xml";
        settings().Fichier_Lib = defaut;
    }
    void TearDown() override
    {
        DispatchFormats::lecteursParDefaut();
        DocumentBibliotheque::servicesParDefaut();
        DocumentBibliotheque::SansFichier() = false;
        DocumentBibliotheque::FichiersRefuses().clear();
        DocumentBibliotheque::FichiersIncomplets().clear();
        model::reset();
    }

    // The default library becomes the fixture's bytes.
    QByteArray installer(const char* fixture)
    {
        const QByteArray octets = testenv::readAll(testenv::fixture(QStringLiteral("native_read/") + fixture));
        EXPECT_FALSE(octets.isEmpty());
        EXPECT_TRUE(testenv::writeAll(defaut, octets));
        return octets;
    }

    // The cutters a file holds, read as the next start reads it.
    static QStringList outilsDe(const QString& chemin)
    {
        model::reset();
        ScriptedUi ui;
        EXPECT_GT(LECTURE_XML::Lecture_Librairie_XML(chemin, 1, QString()), 0) << chemin.toStdString();
        QStringList l;
        for (const Cutter& c : Librairie().Cutters)
            l << c.Ident;
        return l;
    }

    static void marquerModifiee() { ui::current().setCaption(MyLoadResString(3) + " *"); }

    QString dossier;
    QString defaut;
};

QStringList noms()
{
    QStringList l;
    for (const Cutter& c : Librairie().Cutters)
        l << c.Ident;
    return l;
}

// A library whose list starts on line 2 opens whole, without a word, and
// each save path writes it whole.
TEST_F(BibliothequesReelles, AListOnLineTwoOpensWholeAndEverySaveKeepsIt)
{
    installer("sans_entete.xml");
    {
        TALLEMO_FRM f;
        Questions ui;
        Demarrage::Demarrer(f, QString());
        EXPECT_TRUE(ui.boxes.isEmpty()) << (ui.boxes.isEmpty() ? "" : ui.boxes[0].text.toStdString());
        EXPECT_EQ(noms(), QuatreOutils);

        // "Enregistrer Lib Outil" asks nothing: the file was read whole.
        f.action("mnuSauver")->trigger();
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_TRUE(ui.boxes[0].text.startsWith(MyLoadResString(1156) + "\r\n" + defaut));
        // "Enregistrer sous".
        const QString copie = dossier + "/copie.xml";
        ui.fileNames << copie;
        f.action("mnuEcrireFichierOutil")->trigger();
        ASSERT_EQ(ui.boxes.size(), 2);
        EXPECT_TRUE(ui.boxes[1].text.startsWith(MyLoadResString(1113)));
        EXPECT_EQ(outilsDe(copie), QuatreOutils);
    }
    EXPECT_EQ(outilsDe(defaut), QuatreOutils);

    // The closing save.
    installer("sans_entete.xml");
    model::reset();
    TALLEMO_FRM f;
    Questions ui;
    Demarrage::Demarrer(f, QString());
    f.show();
    marquerModifiee();
    ui.answers << ui::Answer::Yes;
    EXPECT_TRUE(f.close());
    ASSERT_EQ(ui.boxes.size(), 1); // the closing question only
    EXPECT_EQ(outilsDe(defaut), QuatreOutils);
}

// A library whose list cannot be placed is refused at start; the save asks,
// No by default, and writes only after the bytes are kept.
TEST_F(BibliothequesReelles, AListThatCannotBePlacedIsRefusedAndNeverWrittenOverUnasked)
{
    const QByteArray octets = "<?xml-stylesheet type=\"text/xsl\"?>\r\n<!-- -->\r\n  <Cutter>\r\n"
                              "      <Ident>Fraise</Ident>\r\n  </Cutter>\r\n";
    ASSERT_TRUE(testenv::writeAll(defaut, octets));
    const QString copie = defaut + ".illisible";
    TALLEMO_FRM f;
    Questions ui;
    Demarrage::Demarrer(f, QString());
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(21658).arg(defaut, MyLoadResString(22400).arg("3", "<Cutter>")) +
                                    "\r\n\r\n" + MyLoadResString(21751).arg(copie));

    ui.answers << ui::Answer::No;
    f.action("mnuSauver")->trigger();
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[1].text, MyLoadResString(21752).arg(defaut, copie));
    EXPECT_TRUE(ui.nonParDefaut[1]);
    EXPECT_EQ(testenv::readAll(defaut), octets);
    EXPECT_FALSE(QFileInfo::exists(copie));

    // At closing: No writes nothing.
    f.show();
    marquerModifiee();
    ui.answers << ui::Answer::No;
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(ui.nonParDefaut.last());
    EXPECT_EQ(testenv::readAll(defaut), octets);
    EXPECT_FALSE(QFileInfo::exists(copie));
}

// A control byte inside a number: the value is left out and named at start,
// the library counts as read in part, and no save path writes over the file
// without the user's word; Yes keeps the file's bytes first.
TEST_F(BibliothequesReelles, AControlByteInANumberIsNamedAndTheSaveAsks)
{
    const QByteArray octets = installer("nombre_controle.xml");
    const QString copie = defaut + ".illisible";
    const QString nomme = MyLoadResString(21650).arg(defaut, "20", "Diameter", "1<U+0001>0");
    {
        TALLEMO_FRM f;
        Questions ui;
        Demarrage::Demarrer(f, QString());
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_TRUE(ui.boxes[0].text.contains(nomme)) << ui.boxes[0].text.toStdString();
        EXPECT_EQ(noms(), QuatreOutils);
        EXPECT_FLOAT_EQ(Librairie().Cutters[2].Diameter, 0);
        EXPECT_EQ(Librairie().Cutters[2].EdgeNr, 4);
        EXPECT_EQ(Librairie().Cutters[2].Remark, "rainurage");

        // Save: asked, No by default; No writes nothing.
        ui.answers << ui::Answer::No;
        f.action("mnuSauver")->trigger();
        ASSERT_EQ(ui.boxes.size(), 2);
        EXPECT_EQ(ui.boxes[1].text, MyLoadResString(22042).arg(defaut, copie));
        EXPECT_EQ(ui.boxes[1].buttons, ui::Buttons::YesNo);
        EXPECT_TRUE(ui.nonParDefaut[1]);
        EXPECT_EQ(testenv::readAll(defaut), octets);

        // Save as onto the same file: once its replacing is agreed, asked
        // the same.
        ui.answers << ui::Answer::Yes << ui::Answer::No;
        ui.fileNames << defaut;
        f.action("mnuEcrireFichierOutil")->trigger();
        ASSERT_EQ(ui.boxes.size(), 4);
        EXPECT_EQ(ui.boxes[3].text, MyLoadResString(22042).arg(defaut, copie));
        EXPECT_TRUE(ui.nonParDefaut[3]);
        EXPECT_EQ(testenv::readAll(defaut), octets);

        // The closing question says it; No closes writing nothing.
        f.show();
        marquerModifiee();
        ui.answers << ui::Answer::No;
        EXPECT_TRUE(f.close());
        ASSERT_EQ(ui.boxes.size(), 5);
        EXPECT_TRUE(ui.boxes[4].text.endsWith(MyLoadResString(22043).arg(defaut, copie)));
        EXPECT_TRUE(ui.nonParDefaut[4]);
        EXPECT_EQ(testenv::readAll(defaut), octets);
        EXPECT_FALSE(QFileInfo::exists(copie));
    }
    // Yes: the bytes are kept first, then the library is written whole.
    model::reset();
    TALLEMO_FRM f;
    Questions ui;
    Demarrage::Demarrer(f, QString());
    ui.answers << ui::Answer::Yes;
    f.action("mnuSauver")->trigger();
    ASSERT_EQ(ui.boxes.size(), 3);
    EXPECT_TRUE(ui.boxes[2].text.endsWith(MyLoadResString(22044).arg(copie))) << ui.boxes[2].text.toStdString();
    EXPECT_EQ(testenv::readAll(copie), octets);
    EXPECT_EQ(outilsDe(defaut), QuatreOutils);
}

} // namespace
