// Pictures of the five pages of the Options window, in French and in
// English, written to the build's screenshots folder.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "support/scripted_ui.h"
#include "ui/panels/frmoptions.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QTabWidget>

namespace {

void photographier(int langue, const char* suffixe)
{
    ScriptedUi ui;
    resetSettings();
    settings().MYLangId = langue;
    Ressource::Charger_Lexique();
    FormOption* f = FormOption::Afficher();
    const QString dossier = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/");
    QDir().mkpath(dossier);
    for (int page = 0; page < 5; ++page) {
        f->TabStripOptions->setCurrentIndex(page);
        QApplication::processEvents();
        // Every frame of the page lies inside the window.
        QWidget* p = f->TabStripOptions->widget(page);
        for (QGroupBox* g : p->findChildren<QGroupBox*>()) {
            const QRect r(g->mapTo(f, QPoint(0, 0)), g->size());
            EXPECT_TRUE(f->rect().contains(r)) << g->objectName().toStdString() << " page " << page;
        }
        const QImage image = f->grab().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(dossier + QStringLiteral("options_page%1_%2.png").arg(page + 1).arg(suffixe)));
    }
    delete f;
    resetSettings();
    settings().MYLangId = 1036;
    Ressource::Charger_Lexique();
}

TEST(OptionsImages, FivePages)
{
    photographier(1036, "fr");
    photographier(1033, "en");
}

} // namespace
