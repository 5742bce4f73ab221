// Small helpers shared by the files of the gamme window.

#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace FormGammeOutils {

// The colours of the grid and the boxes are kept as OLE colours (0x00BBGGRR).
inline QColor couleurOle(qint32 c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

inline qint32 oleDe(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

inline void fondBoite(QWidget* w, const QString& couleur)
{
    w->setStyleSheet(couleur.isEmpty() ? QString() : QStringLiteral("background-color: %1;").arg(couleur));
}

} // namespace FormGammeOutils
