/*
 * Draws captions that would overflow their place in a smaller font instead of letting them be cut.
 * Both widgets measure their text at paint time and pass the width needed and the width available
 * to facteurAjustement. A factor of 1 hands the painting back to Qt; a smaller one leads to a
 * shrunk copy of the font. The widget's own font is never changed, so each paint measures from the
 * full size again.
 */
#include "ui/panels/textes_ajustes.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace panneaux {

namespace {

// Below this the text would no longer be read comfortably by a smaller font
// alone; a label is then also narrowed.
constexpr double PlusPetiteTaille = 0.75;

} // namespace

// A text 120 wide in a place of 90 gives 0.75. An empty text or a place of no width gives 1, which
// also keeps the division away from zero.
double facteurAjustement(double besoin, double place)
{
    if (besoin <= 0 || place <= 0 || besoin <= place)
        return 1.0;
    return place / besoin;
}

void EtiquetteAjustee::paintEvent(QPaintEvent* e)
{
    const QString t = text();
    const QRect zone = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const double f = facteurAjustement(QFontMetricsF(font()).horizontalAdvance(t), zone.width());
    // Wrapped and rich text are laid out by QLabel itself; one measured line says nothing about
    // them.
    if (f >= 1.0 || wordWrap() || textFormat() == Qt::RichText) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    QFont petite = font();
    const double taille = std::max(f, PlusPetiteTaille);
    // A font set in pixels reports a point size of -1, so the pixel size is scaled instead.
    if (petite.pointSizeF() > 0)
        petite.setPointSizeF(petite.pointSizeF() * taille);
    else
        petite.setPixelSize(std::max(1, static_cast<int>(petite.pixelSize() * taille)));
    p.setFont(petite);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QFontMetricsF fm(petite);
    const double largeur = fm.horizontalAdvance(t);
    // Narrowed only by what the smaller font still lacks.
    const double serrer = facteurAjustement(largeur, zone.width());
    double haut = zone.top() + (zone.height() - fm.height()) / 2;
    if (alignment() & Qt::AlignTop)
        haut = zone.top();
    else if (alignment() & Qt::AlignBottom)
        haut = zone.bottom() + 1 - fm.height();
    double gauche = zone.left();
    const Qt::Alignment a = QStyle::visualAlignment(layoutDirection(), alignment());
    if (a & Qt::AlignRight)
        gauche = zone.right() + 1 - largeur * serrer;
    else if (a & Qt::AlignHCenter)
        gauche = zone.left() + (zone.width() - largeur * serrer) / 2;
    // drawText places the baseline, hence the ascent. Translating before scaling keeps the left
    // edge unscaled.
    p.translate(gauche, haut + fm.ascent());
    p.scale(serrer, 1.0);
    p.drawText(QPointF(0, 0), t);
}

void CaseAjustee::paintEvent(QPaintEvent* e)
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const int indicateur = style()->pixelMetric(QStyle::PM_IndicatorWidth, &opt, this) +
                           style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, this);
    const double f = facteurAjustement(QFontMetricsF(font()).horizontalAdvance(text()) + 2, width() - indicateur);
    if (f >= 1.0) {
        QCheckBox::paintEvent(e);
        return;
    }
    QFont petite = font();
    if (petite.pointSizeF() > 0)
        petite.setPointSizeF(petite.pointSizeF() * f);
    else
        petite.setPixelSize(std::max(1, static_cast<int>(petite.pixelSize() * f)));
    QStylePainter p(this);
    p.setFont(petite);
    // The style lays the caption out with these metrics, so they must match the painter's font.
    opt.fontMetrics = QFontMetrics(petite);
    p.drawControl(QStyle::CE_CheckBox, opt);
}

} // namespace panneaux
