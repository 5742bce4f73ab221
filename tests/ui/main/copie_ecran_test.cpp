// The screen copy of the Export menu and the destination-file question that
// every export of the window shares, driven through the scripted interface.

#include <gtest/gtest.h>

#include <QDir>

#include "core/msavebmp.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "geometry/view/opengl.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/copie_ecran.h"
#include "ui/main/fichier_destination.h"
#include "ui/main/tallemo_frm.h"

#include <QAction>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace {

using Ressource::MyLoadResString;

QImage vueFactice()
{
    QImage i(40, 30, QImage::Format_RGB32);
    i.fill(QColor(20, 120, 200));
    return i;
}

class CopieEcranTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::Charger_Lexique();
        model::reset();
        dossier = testenv::freshDir("copie_ecran");
    }
    // The size of the (fake) view; the window sets it from its own picture box.
    static void tailleVue()
    {
        OpenGL::vue().LargeurVue = 40;
        OpenGL::vue().HauteurVue = 30;
    }
    void TearDown() override { model::reset(); }

    QString dossier;
};

TEST_F(CopieEcranTest, OverwriteQuestionOnAnExistingFile)
{
    TALLEMO_FRM f;
    tailleVue();
    mSaveBMP::VueCaptureeTemporaire vue(vueFactice);
    const QString cible = dossier + "/copie.jpg";
    ASSERT_TRUE(testenv::writeAll(cible, "ancien"));
    const QString tempo = places::programPath("ScreenTempo.bmp");

    {
        // Cancel: the dialog comes back as it was first shown; cancelling it ends.
        ScriptedUi ui;
        ui.fileNames << cible;
        ui.answers << ui::Answer::Cancel;
        CopieEcran::mnuCopieEcran_Click(f);
        ASSERT_EQ(ui.fileRequests.size(), 2);
        for (const ui::FileRequest& r : ui.fileRequests) {
            EXPECT_EQ(r.fileName, MyLoadResString(1116));
            EXPECT_EQ(r.fileName, "CopieEcran.jpg");
            EXPECT_EQ(r.title, MyLoadResString(1110));
            EXPECT_EQ(r.filter, MyLoadResString(1117));
        }
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1133));
        EXPECT_EQ(ui.boxes[0].title, MyLoadResString(1132));
        EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::YesNoCancel);
        EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Exclamation);
        EXPECT_EQ(testenv::readAll(cible), "ancien");
        // The picture stays in PictureCopie; the temporary file is gone.
        EXPECT_EQ(f.PictureCopie->pixmap().size(), QSize(40, 30));
        EXPECT_FALSE(QFile::exists(tempo));
    }
    {
        // No: nothing written, nothing more asked.
        ScriptedUi ui;
        ui.fileNames << cible << cible;
        ui.answers << ui::Answer::No;
        CopieEcran::mnuCopieEcran_Click(f);
        EXPECT_EQ(ui.fileRequests.size(), 1);
        EXPECT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(testenv::readAll(cible), "ancien");
    }
    {
        // Yes: the JPEG of the view, nothing reported.
        ScriptedUi ui;
        ui.fileNames << cible;
        ui.answers << ui::Answer::Yes;
        CopieEcran::mnuCopieEcran_Click(f);
        EXPECT_EQ(ui.boxes.size(), 1);
        QImageReader r(cible);
        EXPECT_EQ(r.format(), "jpeg");
        const QImage image = r.read();
        EXPECT_EQ(image.size(), QSize(40, 30));
        EXPECT_NEAR(image.pixelColor(20, 15).blue(), 200, 8);
        EXPECT_FALSE(QFile::exists(tempo));
    }
}

TEST_F(CopieEcranTest, FailuresAreReported)
{
    TALLEMO_FRM f;
    tailleVue();
    {
        // No picture of the view: the status line says so, no dialog.
        mSaveBMP::VueCaptureeTemporaire vue([] { return QImage(); });
        ScriptedUi ui;
        ui.fileNames << dossier + "/x.jpg";
        CopieEcran::mnuCopieEcran_Click(f);
        EXPECT_TRUE(ui.fileRequests.isEmpty());
        EXPECT_TRUE(ui.boxes.isEmpty());
        EXPECT_TRUE(ui.lastStatus().startsWith(MyLoadResString(1100)));
        EXPECT_FALSE(QFile::exists(dossier + "/x.jpg"));
    }
    {
        // The JPEG cannot be written: text 1100 with the error icon, the
        // file and why.
        mSaveBMP::VueCaptureeTemporaire vue(vueFactice);
        ScriptedUi ui;
        ui.fileNames << dossier + "/absent/x.jpg";
        CopieEcran::mnuCopieEcran_Click(f);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1100) + "\r\n\r\n" +
                                        MyLoadResString(22010).arg(dossier + "/absent/x.jpg", MyLoadResString(22015)));
        EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Critical);
    }
    {
        // A cancelled dialog writes nothing and shows nothing.
        mSaveBMP::VueCaptureeTemporaire vue(vueFactice);
        ScriptedUi ui;
        CopieEcran::mnuCopieEcran_Click(f);
        EXPECT_EQ(ui.fileRequests.size(), 1);
        EXPECT_TRUE(ui.boxes.isEmpty());
    }
    // The window's entry is live.
    ASSERT_NE(f.action("mnuCopieEcran"), nullptr);
    EXPECT_TRUE(f.action("mnuCopieEcran")->isEnabled());
}

TEST_F(CopieEcranTest, DestinationQuestionByAnswer)
{
    const QString existant = dossier + "/existe.txf";
    const QString nouveau = dossier + "/nouveau.txf";
    ASSERT_TRUE(testenv::writeAll(existant, "x"));
    ui::FileRequest demande;
    demande.title = "t";
    demande.fileName = "propose.txf";

    struct Cas {
        const char* nom;
        ui::Answer redemande;
        QStringList fichiers;
        QList<ui::Answer> reponses;
        QString attendu;
        int dialogues;
        int questions;
    };
    const Cas cas[] = {
        {"new file, no question", ui::Answer::Cancel, {nouveau}, {}, nouveau, 1, 0},
        {"cancelled dialog", ui::Answer::Cancel, {}, {}, QString(), 1, 0},
        {"yes", ui::Answer::Cancel, {existant}, {ui::Answer::Yes}, existant, 1, 1},
        {"no ends", ui::Answer::Cancel, {existant, nouveau}, {ui::Answer::No}, QString(), 1, 1},
        {"cancel asks again", ui::Answer::Cancel, {existant, nouveau}, {ui::Answer::Cancel}, nouveau, 2, 1},
        {"no asks again when named", ui::Answer::No, {existant, existant}, {ui::Answer::No, ui::Answer::Yes},
         existant, 2, 2},
        {"cancel ends when no asks again", ui::Answer::No, {existant, nouveau}, {ui::Answer::Cancel}, QString(), 1,
         1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ScriptedUi ui;
        ui.fileNames = c.fichiers;
        ui.answers = c.reponses;
        FichierDestination::QuestionEcrasement q;
        q.redemande = c.redemande;
        q.texte = 6103;
        q.titre = 6100;
        EXPECT_EQ(FichierDestination::Choisir(demande, q), c.attendu);
        EXPECT_EQ(ui.fileRequests.size(), c.dialogues);
        for (const ui::FileRequest& r : ui.fileRequests)
            EXPECT_EQ(r.fileName, "propose.txf");
        ASSERT_EQ(ui.boxes.size(), c.questions);
        // The question of the format's own follows the file that exists.
        for (const ScriptedUi::Box& b : ui.boxes) {
            EXPECT_EQ(b.text, MyLoadResString(21955).arg(QDir::toNativeSeparators(existant)) + "\r\n" +
                                  MyLoadResString(6103));
            EXPECT_EQ(b.title, MyLoadResString(6100));
        }
    }
}

} // namespace
