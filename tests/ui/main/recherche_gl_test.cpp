// Pictures of the search window after a search, in French and English, its
// caption (the counts) drawn above it since a picture of a window holds no
// title bar (written to <build>/screenshots/ for a reviewer to look at).

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "model/assemblage.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "ui/main/dialogrecherche.h"
#include "ui/main/tallemo_frm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

// Runs one search in the given language, checks caption and layout, then saves the picture under a
// name ending in suffixe. It resets settings, model and lexicon on entry and again at the end, so
// successive calls don't depend on each other.
void photographier(int langue, const char* suffixe)
{
    resetSettings();
    settings().MYLangId = langue;
    Ressource::Charger_Lexique();
    model::reset();
    Assemblage::reset();
    auto fenetre = std::make_unique<TALLEMO_FRM>();
    ScriptedUi ui;
    ToolListe& lib = Librairie();
    for (int i = 1; i <= 3; ++i) {
        Cutter c;
        c.Ident = QStringLiteral("Fraise%1").arg(i);
        c.NumType = 2;
        // Diameters come out as 4, 8 and 12, so the range 4 to 8 typed below keeps the first two,
        // both bounds included.
        c.Diameter = 4.f * i;
        lib.addListedCutter(c);
    }

    DialogRecherche* d = DialogRecherche::Ouvrir();
    // Ticks every tool type, so only the diameter decides. No component type is ticked and no
    // assembly exists, hence the two zeros expected in the caption.
    d->CheckToutTypeOutil->click();
    d->TextDMini->setText("4");
    d->TextDMaxi->setText("8");
    d->CheckRechercheAssemble->setChecked(true);
    d->OKButton->click();
    QApplication::processEvents();
    const QString legende = QStringLiteral("2 %1 0 %2 0 %3")
                                .arg(Ressource::MyLoadResString(2012), Ressource::MyLoadResString(2011),
                                     Ressource::MyLoadResString(2013));
    EXPECT_EQ(d->windowTitle(), legende);

    // Every box stands inside the window and shows its whole caption.
    for (QWidget* w : d->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        // Boxes may be nested in other widgets, so their origin is mapped to the dialog before
        // comparing with its rectangle.
        const QRect r(w->mapTo(d, QPoint(0, 0)), w->size());
        EXPECT_TRUE(d->rect().contains(r)) << w->objectName().toStdString();
        QString texte;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            texte = l->text();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            texte = b->text();
        } else if (qobject_cast<QLineEdit*>(w)) {
            // A line edit has no caption to measure, so it gets a fixed minimum width instead.
            EXPECT_GE(w->width(), 60) << w->objectName().toStdString();
        }
        if (!texte.isEmpty()) {
            EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
        }
    }

    const QImage fenetreSeule = d->grab().toImage();
    ASSERT_FALSE(fenetreSeule.isNull());
    const int bandeau = 26;
    QImage image(fenetreSeule.width(), fenetreSeule.height() + bandeau, QImage::Format_RGB32);
    image.fill(QColor(60, 70, 90));
    {
        // The inner block ends the painter before the image is saved.
        QPainter p(&image);
        p.setPen(Qt::white);
        p.setFont(d->font());
        p.drawText(QRect(8, 0, image.width() - 16, bandeau), Qt::AlignVCenter | Qt::AlignLeft, d->windowTitle());
        // The window is drawn 26 pixels down, just below the caption band.
        p.drawImage(0, bandeau, fenetreSeule);
    }
    const QString dossier = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/");
    QDir().mkpath(dossier);
    EXPECT_TRUE(image.save(dossier + QStringLiteral("dialogrecherche_%1.png").arg(suffixe)));

    // The search window goes away with the main window, so d must not be used from here on.
    fenetre.reset();
    EXPECT_EQ(DialogRecherche::instanceExistante(), nullptr);
    model::reset();
    Assemblage::reset();
    resetSettings();
    // Leaves French loaded, for tests run later in the same process.
    settings().MYLangId = 1036;
    Ressource::Charger_Lexique();
}

TEST(DialogRechercheImages, FrenchAndEnglishWithTheCounts)
{
    photographier(1036, "fr");
    photographier(1033, "en");
}

} // namespace
