// Pictures of the profile editor at its opening size in French and English,
// a drawing loaded and its profile detected (written to
// <build>/screenshots/ for a reviewer to look at).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QScrollArea>
#include <QToolButton>

#include "core/editeurprofil.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "profile_editor/moddrafting.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/profile_editor/frmdxfcad.h"

namespace {

void photographier(int langue, const char* suffixe)
{
    ScriptedUi ui;
    resetSettings();
    settings().MYLangId = langue;
    Ressource::Charger_Lexique();
    modDrafting::reset();
    EditeurProfil::reset();
    auto* f = new frmDXFCAD;
    f->show();
    QApplication::processEvents();
    f->Charger_dxf(testenv::fixture(QStringLiteral("dxf/holder.dxf")));
    f->CmdFull->click();
    QApplication::processEvents();
    EXPECT_EQ(modDrafting::editor().ContourReady, -1);
    // Every command of the panel lies in its visible part.
    auto* defil = f->findChild<QScrollArea*>(QStringLiteral("PictureMenuDefil"));
    ASSERT_NE(defil, nullptr);
    for (QToolButton* b : f->optCommand) {
        const QRect r(b->mapTo(defil->viewport(), QPoint(0, 0)), b->size());
        EXPECT_LE(r.right(), defil->viewport()->width()) << b->objectName().toStdString();
    }
    EXPECT_EQ(f->FrameType->title(), Ressource::Lire_Texte(10003));
    const QString dossier = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/");
    QDir().mkpath(dossier);
    const QImage image = f->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(dossier + QStringLiteral("profile_editor_%1.png").arg(suffixe)));
    delete f;
    modDrafting::reset();
    EditeurProfil::reset();
    resetSettings();
    settings().MYLangId = 1036;
    Ressource::Charger_Lexique();
}

TEST(ProfileEditorImages, FrenchAndEnglish)
{
    photographier(1036, "fr");
    photographier(1033, "en");
}

} // namespace
