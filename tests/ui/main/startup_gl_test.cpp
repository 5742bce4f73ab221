// The program as a user first sees it: the splash, then the main window
// started with no argument on the sample library copied into a fresh program
// folder, an assembly of it in the 3D view. Pictures go to
// <build>/screenshots/ for a reviewer to look at.

#include <gtest/gtest.h>

#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "model/library.h"
#include "support/test_env.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/frmsplash.h"
#include "ui/main/startup.h"
#include "ui/main/tallemo_frm.h"
#include "ui/view/vue_opengl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QThread>

namespace {

QString dossierCaptures()
{
    const QString d = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/");
    QDir().mkpath(d);
    return d;
}

void attendre()
{
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
}

TEST(StartupCapture, SampleLibraryAtFirstStart)
{
    QApplication::setApplicationName("TALLEMO");
    QApplication::setApplicationVersion("2.0.0");
    // A first start: no tool.xml in the program folder yet.
    QFile::remove(places::programPath("tool.xml"));
    QFile::remove(places::cnfPath("tool.xml"));
    ASSERT_TRUE(QFile::copy(testenv::sourcePath("cnf/tool.xml"), places::cnfPath("tool.xml")));

    frmSplash splash;
    splash.show();
    attendre();
    EXPECT_TRUE(splash.grab().toImage().save(dossierCaptures() + "startup_splash.png"));
    EXPECT_EQ(splash.lblVersion->text(), "Version 2.0.0");

    Demarrage::Constantes();
    resetSettings();
    Demarrage::Lire_Configuration();
    ASSERT_TRUE(QFile::exists(places::programPath("tool.xml")));

    TALLEMO_FRM f;
    f.resize(1144, 764);
    VueOpenGL* vue = nullptr;
    Demarrage::services().initialiserVue = [&] {
        vue = new VueOpenGL;
        f.remplacerVue(vue);
        vue->setVuePrincipale();
        vue->Pic_DblClick();
    };
    Demarrage::Demarrer(f, QString(), &splash);
    Demarrage::services().initialiserVue = nullptr;
    EXPECT_FALSE(splash.isVisible());
    f.show();
    attendre();

    const ToolListe& lib = Librairie();
    EXPECT_EQ(lib.NB_Tool_Ind, 12);
    EXPECT_EQ(lib.NB_Assm, 6);
    EXPECT_EQ(settings().Fichier_Lib, places::programPath("tool.xml"));
    EXPECT_FALSE(f.windowTitle().endsWith(" *")); // the library as read: no change

    // The fourth assembly (a ball mill in an extension in a collet chuck) in
    // the view and the detail tree, the groups open.
    Librairie().Sel_Assm = 4;
    Chargement_outil::Remplir_Arbre_Assemblage(*f.TreeViewDetail, 4);
    f.TreeViewTOOL->expandAll();
    f.TreeViewDetail->expandAll();
    ASSERT_NE(vue, nullptr);
    vue->Pic_DblClick();
    attendre();
    const QImage img = f.grab().toImage();
    ASSERT_FALSE(img.isNull());
    EXPECT_TRUE(img.save(dossierCaptures() + "startup.png"));

    // Closing without saving leaves the sample as it was.
    f.setWindowTitle(Ressource::MyLoadResString(3));
    EXPECT_TRUE(f.close());
    model::reset();
}

} // namespace
