// The gamme window on a real display: a gamme drawn and an assembly of the
// shipped library shown in the window's 3D view; the window's picture is
// saved beside the test's files for a look.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTableWidget>
#include <QTimer>

#include "core/inifile.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "gammes/gestgammes.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/gammes/formgamme.h"
#include "ui/main/arbrecles.h"
#include "ui/view/vue_opengl.h"

using namespace GestGammes;

// The window takes its data from shared state, so the settings, the French texts, the library and
// the current gamme are all loaded before FormGamme is built.
TEST(FenetreGammeGl, WindowWithAGammeAndAnAssembly)
{
    ScriptedUi ui;
    resetSettings();
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    settings().Fichier_Ini_ExportGamme = testenv::sourcePath(QStringLiteral("cnf/ExportGammePowerMill.ini"));
    settings().Chemin_Fichier_Icone = testenv::sourcePath(QStringLiteral("cnf/Images/Icones"));
    model::reset();
    // Both checks are fatal because Tools[1] is read just below; an empty library would make that
    // index invalid.
    ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(testenv::sourcePath(QStringLiteral("cnf/tool.xml")), 1, QString()), 0);
    ASSERT_GT(Librairie().NB_Assm, 0);
    const QString outil = Librairie().Tools[1].Ident;

    ASSERT_EQ(Lecture_Gamme(testenv::fixture(QStringLiteral("gammes/deux_phases.gxml")), GammeCourante(), 0, 0), 0);
    // The tool is replaced before the window draws, since the tree key looked up later is built
    // from the operation text and this identifier.
    GammeCourante().Phases[1].Operations[1].Tool = outil;

    auto* f = new FormGamme;
    f->resize(1280, 960);
    f->show();
    f->AffichageImportGamme();
    QTreeWidgetItem* noeud = f->TreeViewGammes->noeud(QString::fromUtf8("Opération 1 ") + outil);
    ASSERT_TRUE(noeud);
    f->TreeViewGammes_NodeClick(noeud);
    EXPECT_EQ(Librairie().Sel_Assm, 1);
    // Twenty rounds of 20 ms keep the event loop turning for about 400 ms, so the window can show
    // and paint before it is grabbed.
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QTimer t;
        t.setSingleShot(true);
        t.start(20);
        while (t.isActive())
            QApplication::processEvents();
    }
    const QImage im = f->grab().toImage();
    EXPECT_FALSE(im.isNull());
    const QString chemin = testenv::freshDir(QStringLiteral("capture")) + QStringLiteral("/formgamme.png");
    EXPECT_TRUE(im.save(chemin));
    if (const QByteArray copie = qgetenv("TALLEMO_CAPTURE"); !copie.isEmpty())
        im.save(QString::fromLocal8Bit(copie));
    // The 3D view drew something besides its background.
    if (auto* vue = qobject_cast<VueOpenGL*>(f->PicGamme)) {
        const QImage v = vue->capture();
        ASSERT_FALSE(v.isNull());
        // The pixel at (1, 1) stands for the background. The scan takes one pixel in two in both
        // directions and stops at the first different colour.
        const QRgb fond = v.pixel(1, 1);
        bool dessin = false;
        for (int y = 0; y < v.height() && !dessin; y += 2)
            for (int x = 0; x < v.width() && !dessin; x += 2)
                dessin = v.pixel(x, y) != fond;
        EXPECT_TRUE(dessin);
    }
    // A cell editor laid over its cell.
    f->GridGammeMain_MouseUp(2, 24);
    QApplication::processEvents();
    EXPECT_TRUE(f->MSFGColor->isVisible());
    if (const QByteArray copie = qgetenv("TALLEMO_CAPTURE_EDITEUR"); !copie.isEmpty())
        f->grab().toImage().save(QString::fromLocal8Bit(copie));
    // With delete-on-close left on, the explicit delete below would free the window a second time.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    // Drawing the gamme marked it as modified, so closing asks whether to save; No lets the window
    // close.
    ui.answers = {ui::Answer::No};
    f->close();
    delete f;
    model::reset();
    etat().reset();
}
