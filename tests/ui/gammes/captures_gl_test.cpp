// Pictures of the gamme window, the material catalogue and the cutting-data
// list at their opening size, in French and in English, saved in the build
// folder (captures/) for a look; each must show its texts and controls.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTimer>

#include "core/ressource.h"
#include "core/settings.h"
#include "cutting/basematiere.h"
#include "cutting/module_gestion_parametres.h"
#include "gammes/gestgammes.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/cutting/def_param_coupe.h"
#include "ui/cutting/formeditmatiere.h"
#include "ui/cutting/paramfraisage.h"
#include "ui/gammes/formgamme.h"

using namespace GestGammes;

namespace {

// Each of the ten passes drains the event queue, then spins until a 20 ms timer ends, so about 200
// ms at least go by in which late layouts and paints can run. The inner loop must process events:
// the timer turns inactive only once its timeout is delivered.
void attendre()
{
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QTimer t;
        t.setSingleShot(true);
        t.start(20);
        while (t.isActive())
            QApplication::processEvents();
    }
}

// The ASSERT leaves this function only: the caller goes on to its next picture, with the failure
// recorded under the file name.
void capturer(QWidget* w, const QString& nom)
{
    attendre();
    const QImage im = w->grab().toImage();
    ASSERT_FALSE(im.isNull()) << nom.toStdString();
    const QString dossier = QDir(QStringLiteral(TALLEMO_BINARY_DIR)).filePath(QStringLiteral("captures"));
    QDir().mkpath(dossier);
    EXPECT_TRUE(im.save(dossier + QLatin1Char('/') + nom)) << nom.toStdString();
    // Not a blank picture: more than one colour over the window.
    const QRgb premier = im.pixel(0, 0);
    bool autre = false;
    // One pixel in three each way is enough, and the scan stops at the first difference: 900 x 600
    // gives at most 300 x 200 = 60000 samples.
    for (int y = 0; y < im.height() && !autre; y += 3)
        for (int x = 0; x < im.width() && !autre; x += 3)
            autre = im.pixel(x, y) != premier;
    EXPECT_TRUE(autre) << nom.toStdString();
}

} // namespace

TEST(CapturesGl, GammeCatalogueAndCuttingDataListInFrenchAndEnglish)
{
    ScriptedUi ui;
    for (int langue : {1036, 1033}) {
        SCOPED_TRACE(langue);
        const QString suffixe = langue == 1036 ? QStringLiteral("_fr.png") : QStringLiteral("_en.png");
        resetSettings();
        settings().MYLangId = langue;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(langue);
        settings().Fichier_Ini_ExportGamme = testenv::sourcePath(QStringLiteral("cnf/ExportGammePowerMill.ini"));
        settings().Chemin_Fichier_Icone = testenv::sourcePath(QStringLiteral("cnf/Images/Icones"));
        settings().Fichier_Matiere = testenv::sourcePath(QStringLiteral("cnf/database.mat"));
        // The shared state is emptied before the loads below, so the second language does not
        // start from the first one's gamme and tools.
        etat().reset();
        config().reset();
        model::reset();
        resetDataBaseMat();
        Module_Gestion_Parametres::Lecture_Base_Matiere(settings().Fichier_Matiere);
        // In the test body a failed ASSERT ends the whole test, the other language included.
        ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(testenv::sourcePath(QStringLiteral("cnf/tool.xml")), 1, QString()),
                  0);
        ASSERT_EQ(Lecture_Gamme(testenv::fixture(QStringLiteral("gammes/deux_phases.gxml")), GammeCourante(), 0, 0), 0);

        auto* f = new FormGamme;
        f->show();
        f->AffichageImportGamme();
        capturer(f, QStringLiteral("gamme") + suffixe);
        // The dates show whole at the opening size.
        EXPECT_GE(f->TxtDate->width(), f->TxtDate->fontMetrics().horizontalAdvance(f->TxtDate->text()) + 8);
        // Resized only after the date check, which holds for the opening size.
        f->resize(900, 600);
        capturer(f, QStringLiteral("gamme_900x600") + suffixe);
        delete f;

        FormEditMatiere* catalogue = FormEditMatiere::Ouvrir();
        capturer(catalogue, QStringLiteral("catalogue") + suffixe);
        delete catalogue;

        // The list of the first assembly: its sets and its cutter's.
        ASSERT_GT(Librairie().NB_Assm, 0);
        ParamFraisage* liste = ParamFraisage::instance();
        liste->Afficher(Module_Edition_Parametres::Element{2, 1, Librairie().Tools[1].Ident});
        capturer(liste, QStringLiteral("liste_conditions") + suffixe);
        // The list came from instance(), not from a new here, so it is released through this call
        // and not by delete.
        cutting_ui::detruire();
        QApplication::processEvents();
    }
    // Leaves the shared data empty for the tests that follow in the same process.
    model::reset();
    resetDataBaseMat();
    etat().reset();
}
