// Picture of the turning tool window on an ISO turning tool (CNMG insert,
// style L, square shank), written to <build>/screenshots/ for a reviewer.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/chargement_outil_detail.h"
#include "ui/panels/dialogtournage.h"
#include "ui/panels/dialogtournage_images.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QScreen>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>

TEST(DialogTournageImages, IsoTurningTool)
{
    ScriptedUi ui;
    model::reset();
    ToolListe& lib = model::library();
    lib.NB_Tool = 1;
    lib.Cutters.resize(1);
    Cutter& c = lib.Cutters[1];
    c.TypeTool = 2;
    c.Ident = "PCLNR 2525M12";
    c.UID = "iso-1";
    c.Unit = "MM";
    c.CpUp.Name = "VDI30";
    c.NbInsert = 1;
    c.Insert.resize(1);
    Insert& p = c.Insert[1];
    p.ID = "CNMG120408";
    p.Type = "C";
    p.Tolerance = "M";
    p.SectionType = "G";
    p.ICDiameter = 12.7f;
    p.EdgeLength = 12.9f;
    p.Thickness = 4.76f;
    p.CornerRadius = 0.8f;
    p.Angle = 80;
    p.Comment = "Finition acier";
    LatheHolder& h = c.LatheHolder;
    h.ID = "PCLNR2525M12";
    h.Type = 1;
    h.Style = "L";
    h.Hand = "R";
    h.ClampStyle = "P";
    h.LeadAngle = 95;
    h.ReliefAngle = -6;
    h.A = 25;
    h.B = 25;
    h.L = 150;
    h.F = 32;
    lib.Sel_Tool = 1;

    DialogTournage* d = DialogTournage::Afficher(nullptr, 1);
    QApplication::processEvents();
    EXPECT_EQ(d->ImageComboTypePlaquette->currentData().toString(), "C");
    EXPECT_EQ(d->imageOutil, "L1");
    // Every caption shows whole and lies inside the window.
    for (QLabel* l : d->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->pixmap().isNull() == false) continue;
        EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
        const QRect r(l->mapTo(d, QPoint(0, 0)), l->size());
        EXPECT_TRUE(d->rect().contains(r)) << l->text().toStdString();
    }
    const QString dossier = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/");
    QDir().mkpath(dossier);
    const QImage image = d->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(dossier + QStringLiteral("dialog_tournage_fr.png")));
    // The open list of holder styles with its pictures.
    d->ImageComboTypeSupport->showPopup();
    QApplication::processEvents();
    if (QWidget* popup = QApplication::activePopupWidget()) {
        EXPECT_TRUE(popup->grab().toImage().save(dossier + QStringLiteral("dialog_tournage_styles.png")));
    }
    d->ImageComboTypeSupport->hidePopup();
    // Within the width of a 1280-pixel screen.
    EXPECT_LE(d->frameGeometry().width(), 1280);
    delete d;

    // In English, opened from a main window standing to the right and low on
    // the screen: over the view's corner, yet whole on the screen.
    settings().MYLangId = 1033;
    Ressource::Charger_Lexique();
    {
        TALLEMO_FRM f;
        f.resize(1144, 764);
        f.move(700, 500);
        f.show();
        QApplication::processEvents();
        d = DialogTournage::Afficher(&f, 1);
        QApplication::processEvents();
        const QRect ecran = d->screen()->availableGeometry();
        EXPECT_TRUE(ecran.contains(d->frameGeometry()))
            << d->frameGeometry().x() << "," << d->frameGeometry().y() << " " << d->frameGeometry().width() << "x"
            << d->frameGeometry().height();
        EXPECT_TRUE(d->grab().toImage().save(dossier + QStringLiteral("dialog_tournage_en.png")));
        delete d;
    }
    settings().MYLangId = 1036;
    Ressource::Charger_Lexique();
    Chargement_outil::OutilTournageCourant() = 0;
    model::reset();
}

// Every painted picture on one sheet: the five picture lists at 48 pixels,
// then the holder pictures of the 20 styles with both bar types.
TEST(DialogTournageImages, PictureSheet)
{
    using namespace Images_Tournage;
    const struct {
        Liste liste;
        const char* cles;
    } listes[] = {
        {Liste::TypePlaquette, "ABCDEHKLMOPRSTVW"}, {Liste::SectionPlaquette, "XJCHBUQTWGMAFRN"},
        {Liste::AreteCoupe, "EFKPST"},              {Liste::SensCoupe, "RLN"},
        {Liste::Fixation, "CDMKPSW"},               {Liste::TypeSupport, "ABCDEFGHJKLMNPQRSTUVWXYZ"},
    };
    const int cote = 48;
    QImage feuille(std::max(24 * (cote + 4), 10 * (LargeurSupport + 4)), 6 * (cote + 4) + 4 * (HauteurSupport + 4),
                   QImage::Format_ARGB32);
    feuille.fill(Qt::white);
    QPainter p(&feuille);
    int y = 0;
    for (const auto& l : listes) {
        int x = 0;
        for (const char* k = l.cles; *k; ++k, x += cote + 4)
            p.drawPixmap(x, y, Image(l.liste, QString(QChar(*k)), cote));
        y += cote + 4;
    }
    int n = 0;
    for (QChar s : QStringLiteral("ABDEFGHJKLMNPQRSTUXZ"))
        for (int t : {1, 2}) {
            const int col = n % 10, lig = n / 10;
            p.drawPixmap(col * (LargeurSupport + 4), y + lig * (HauteurSupport + 4),
                         Image_Support(QString(s) + QString::number(t)));
            ++n;
        }
    p.end();
    const QString dossier = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/");
    QDir().mkpath(dossier);
    EXPECT_TRUE(feuille.save(dossier + QStringLiteral("dialog_tournage_images.png")));
}
