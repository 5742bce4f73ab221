// A picture of the File menu's Import sub-menu open, in French (written to
// <build>/screenshots/ for a reviewer to look at).

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "model/library.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/tallemo_frm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

namespace {

TEST(CaptureImport, ImportSubMenuInFrench)
{
    resetSettings();
    settings().MYLangId = 1036;
    Ressource::Charger_Lexique();
    model::reset();
    DispatchFormats::lecteursParDefaut();

    TALLEMO_FRM f;
    f.show();
    QApplication::processEvents();
    QMenu* fichier = f.menu("mnuFichier");
    QMenu* import = f.menu("MnuImport");
    ASSERT_TRUE(fichier && import);
    fichier->popup(f.mapToGlobal(QPoint(0, f.menuBar()->height())));
    QApplication::processEvents();
    fichier->setActiveAction(import->menuAction());
    import->popup(fichier->mapToGlobal(fichier->actionGeometry(import->menuAction()).topRight()));
    QApplication::processEvents();
    ASSERT_TRUE(import->isVisible());
    EXPECT_EQ(import->title(), Ressource::MyLoadResString(3060));
    EXPECT_TRUE(f.action("Mnu_Import(1)")->isEnabled());

    const QString d = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/");
    QDir().mkpath(d);
    const QImage img = import->grab().toImage();
    ASSERT_FALSE(img.isNull());
    EXPECT_TRUE(img.save(d + "menu_import_fr.png"));
    import->hide();
    fichier->hide();
}

} // namespace
