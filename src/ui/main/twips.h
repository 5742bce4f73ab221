#pragma once
// Window layouts are designed in twips (15 to a pixel). The main window and
// the property frames both move the same boxes, so they share one rounding
// and one rule for reading a box's place back.

#include <QRect>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace twips {

constexpr double ParPixel = 15.0;

inline int enPixels(int t) { return static_cast<int>(std::lround(t / ParPixel)); }
inline int depuisPixels(int p) { return static_cast<int>(std::lround(p * ParPixel)); }
inline QRect enPixels(const QRect& t)
{
    return QRect(enPixels(t.left()), enPixels(t.top()), enPixels(t.width()), enPixels(t.height()));
}
inline QRect depuisPixels(const QRect& p)
{
    return QRect(depuisPixels(p.left()), depuisPixels(p.top()), depuisPixels(p.width()), depuisPixels(p.height()));
}

// Places a box; the place in twips is kept on the box itself, so whoever
// moves it next (the window on a resize, a frame when it changes its height)
// starts from the exact value rather than from rounded pixels.
inline void placer(QWidget& w, const QRect& t)
{
    w.setProperty("twips", t);
    w.setGeometry(enPixels(t));
}

// The place of a box in twips: the one last given while the box still stands
// there, else what its geometry says (something moved it without this).
inline QRect lire(const QWidget& w)
{
    const QVariant v = w.property("twips");
    if (v.isValid()) {
        const QRect t = v.toRect();
        if (enPixels(t) == w.geometry())
            return t;
    }
    return depuisPixels(w.geometry());
}

} // namespace twips
