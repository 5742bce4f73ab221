// Pictures of the magazine properties window in French and English
// (written to <build>/screenshots/ for a reviewer to look at).

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "ui/main/formoptionstset.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

void photographier(int langue, const char* suffixe)
{
    ScriptedUi ui;
    resetSettings();
    settings().MYLangId = langue;
    Ressource::Charger_Lexique();
    model::reset();
    ToolListe& lib = model::library();
    for (int i = 1; i <= 20; ++i)
        lib.addTset(Tset{});
    lib.NB_Tset = 20;
    lib.Tset_AddressMode = 3;
    lib.Tset_Name = "DMU 50";
    FormOptionsTset* d = FormOptionsTset::Afficher();
    QApplication::processEvents();
    EXPECT_EQ(d->size(), QSize(250, 105));
    EXPECT_EQ(d->ComboModeAdressage->currentText(), Ressource::MyLoadResString(3763));
    // Every control stands inside the window and shows its whole caption.
    for (QWidget* w : d->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->parentWidget() != d)
            continue;
        const QRect r(w->mapTo(d, QPoint(0, 0)), w->size());
        EXPECT_TRUE(d->rect().contains(r)) << w->objectName().toStdString();
        if (qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w)) {
            EXPECT_GE(w->width(), w->fontMetrics().horizontalAdvance(
                                      qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                                                               : qobject_cast<QPushButton*>(w)->text()))
                << w->objectName().toStdString();
        }
    }
    // The longest address mode shows whole in its list.
    const QFontMetrics m(d->ComboModeAdressage->font());
    EXPECT_GE(d->ComboModeAdressage->width() - 24, m.horizontalAdvance(d->ComboModeAdressage->currentText()));
    const QString dossier = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/");
    QDir().mkpath(dossier);
    const QImage image = d->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(dossier + QStringLiteral("formoptionstset_%1.png").arg(suffixe)));
    delete d;
    model::reset();
    resetSettings();
    settings().MYLangId = 1036;
    Ressource::Charger_Lexique();
}

TEST(FormOptionsTsetImages, FrenchAndEnglish)
{
    photographier(1036, "fr");
    photographier(1033, "en");
}

} // namespace
