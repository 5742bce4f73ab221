#include "ui/main/frmsplash.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>

namespace {

// Twips of the design to pixels (15 twips a pixel).
int px(int twips) { return (twips + 7) / 15; }

// The logo: an end mill standing in its holder, drawn so that no picture
// file is needed.
QPixmap logo(int l, int h)
{
    QPixmap p(l, h);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fond(0, 0, l, h);
    fond.setColorAt(0, QColor(40, 90, 20));
    fond.setColorAt(1, QColor(110, 170, 0));
    g.fillRect(p.rect(), fond);

    const double cx = l / 2.0;
    const double haut = h * 0.12;
    // Holder: taper and body.
    QPainterPath porte;
    porte.moveTo(cx - l * 0.16, haut);
    porte.lineTo(cx + l * 0.16, haut);
    porte.lineTo(cx + l * 0.24, haut + h * 0.18);
    porte.lineTo(cx + l * 0.24, haut + h * 0.30);
    porte.lineTo(cx + l * 0.12, haut + h * 0.40);
    porte.lineTo(cx - l * 0.12, haut + h * 0.40);
    porte.lineTo(cx - l * 0.24, haut + h * 0.30);
    porte.lineTo(cx - l * 0.24, haut + h * 0.18);
    porte.closeSubpath();
    QLinearGradient metal(cx - l * 0.24, 0, cx + l * 0.24, 0);
    metal.setColorAt(0, QColor(120, 120, 130));
    metal.setColorAt(0.45, QColor(235, 235, 240));
    metal.setColorAt(1, QColor(90, 90, 100));
    g.setPen(QPen(QColor(40, 40, 40), 1.5));
    g.setBrush(metal);
    g.drawPath(porte);

    // Cutter: shank and fluted part with its helix.
    const double r = l * 0.07;
    const double y0 = haut + h * 0.40;
    const double y1 = y0 + h * 0.14;
    const double y2 = h * 0.92;
    g.drawRect(QRectF(cx - r, y0, 2 * r, y1 - y0));
    QLinearGradient carbure(cx - r, 0, cx + r, 0);
    carbure.setColorAt(0, QColor(150, 110, 40));
    carbure.setColorAt(0.5, QColor(250, 210, 120));
    carbure.setColorAt(1, QColor(120, 80, 30));
    g.setBrush(carbure);
    g.drawRect(QRectF(cx - r, y1, 2 * r, y2 - y1));
    g.setPen(QPen(QColor(60, 40, 10), 1.2));
    for (double y = y1 + 4; y < y2 - 2; y += 12)
        g.drawLine(QPointF(cx - r, y + 8), QPointF(cx + r, y));
    return p;
}

} // namespace

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(px(7380), px(4200));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(154, 229, 0));
    setPalette(pal);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(0, 0, px(3375), px(4185));
    imgLogo->setPixmap(logo(px(3375), px(4185)));
    imgLogo->setScaledContents(true);

    QFont titre(QStringLiteral("Arial"));
    titre.setPointSizeF(32.25);
    titre.setBold(true);
    lblProductName = new QLabel(this);
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    lblProductName->setFont(titre);
    lblProductName->setAlignment(Qt::AlignCenter);
    lblProductName->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lblProductName->setGeometry(0, px(1920), width(), px(900));

    QFont version(QStringLiteral("Arial"));
    version.setPointSize(12);
    version.setBold(true);
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setFont(version);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblVersion->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lblVersion->setGeometry(px(4680), px(3600), width() - px(4680) - px(120), px(360));

    lblChargement = new QLabel(this);
    lblChargement->setObjectName(QStringLiteral("lblChargement"));
    lblChargement->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblChargement->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    lblChargement->setGeometry(px(3480), px(3240), width() - px(3480) - px(120), px(300));

    Form_Load();

    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void frmSplash::Form_Load()
{
    QString v = QCoreApplication::applicationVersion();
    if (v.isEmpty())
        v = QStringLiteral("2.0.0");
    else if (v.count(QLatin1Char('.')) < 2)
        v += QStringLiteral(".0");
    lblVersion->setText(QStringLiteral("Version ") + v);
    QString titre = QCoreApplication::applicationName();
    lblProductName->setText(titre.isEmpty() ? QStringLiteral("TALLEMO") : titre);
}

void frmSplash::Afficher_Chargement(const QString& texte, int pourcent)
{
    QString t = texte;
    if (pourcent >= 0)
        t += QStringLiteral(" %1 %").arg(pourcent);
    if (t == lblChargement->text())
        return;
    lblChargement->setText(lblChargement->fontMetrics().elidedText(t, Qt::ElideMiddle, lblChargement->width()));
    if (isVisible())
        lblChargement->repaint();
}

void frmSplash::keyPressEvent(QKeyEvent* event)
{
    close();
    event->accept();
}
