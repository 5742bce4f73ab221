// Pictures of the batch name correction window in French and English
// (written to <build>/screenshots/ for a reviewer to look at).

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "support/scripted_ui.h"
#include "ui/main/dialogrenomme.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPushButton>

namespace {

// Opens the batch name correction window in one language, clicks two of its boxes, checks that
// captions fit and saves a picture named after suffixe. The language and its texts must be loaded
// before Afficher builds the window; both are put back to French at the end for the tests that
// follow.
void photographier(int langue, const char* suffixe)
{
    ScriptedUi ui;
    resetSettings();
    settings().MYLangId = langue;
    Ressource::Charger_Lexique();
    DialogRenomme* d = DialogRenomme::Afficher();
    d->CheckCorrection[1]->click();
    d->CheckCorrection[4]->click();
    // Lets pending layout and paint work finish before widths are measured.
    QApplication::processEvents();
    // Every box and button shows its whole caption.
    for (QWidget* w : d->findChildren<QWidget*>()) {
        if (!qobject_cast<QCheckBox*>(w) && !qobject_cast<QPushButton*>(w))
            continue;
        EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
        // Mapped into the window's coordinates, since a widget may sit inside nested containers.
        const QRect r(w->mapTo(d, QPoint(0, 0)), w->size());
        EXPECT_TRUE(d->rect().contains(r)) << w->objectName().toStdString();
    }
    const QString dossier = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/");
    QDir().mkpath(dossier);
    const QImage image = d->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(dossier + QStringLiteral("dialogrenomme_%1.png").arg(suffixe)));
    delete d;
    resetSettings();
    settings().MYLangId = 1036;
    Ressource::Charger_Lexique();
}

TEST(DialogRenommeImages, FrenchAndEnglish)
{
    photographier(1036, "fr");
    photographier(1033, "en");
}

} // namespace
