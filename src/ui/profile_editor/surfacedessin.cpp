/*
 * Carries out drawing calls in two ways: SurfacePeintre paints them with a QPainter, and
 * SurfaceEnregistreuse stores each one as a Trace that can be counted or fetched by kind.
 * Positions arrive in the units of echelle; the painter maps them to pixels by transformation(),
 * while pen widths and text sizes stay in pixels. Pen and mode settings reach the painter only in
 * preparer(), which points, segments, arcs and texts run before they draw.
 */
#include "ui/profile_editor/surfacedessin.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>

namespace RenduDessin {

QColor Couleur(int32_t valeur)
{
    // The lowest byte is red: 8355839 is 0x7F7FFF and gives 255, 127, 127. The highest byte is
    // ignored.
    const uint32_t v = static_cast<uint32_t>(valeur);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

int Surface::pointsY(double unites) const
{
    const double u = unitesParPixelY();
    if (u <= 0)
        return 1;
    // Units to pixels, then pixels to points: 20 units at 0.5 units per pixel are 40 pixels, or 30
    // points at 96 dpi. The result is held between 1 and 100000.
    const long long p = std::llround(std::abs(unites) / u * 72.0 / dpiY());
    return p < 1 ? 1 : static_cast<int>(std::min<long long>(p, 100000));
}

int Surface::pointsX(double unites) const
{
    const double u = unitesParPixelX();
    if (u <= 0)
        return 1;
    const long long p = std::llround(std::abs(unites) / u * 72.0 / dpiY());
    return p < 1 ? 1 : static_cast<int>(std::min<long long>(p, 100000));
}

QTransform Surface::transformation() const
{
    if (echelle.Width == 0 || echelle.Height == 0 || Largeur <= 0 || Hauteur <= 0)
        return QTransform();
    // With Left = -10, Width = 100 and Largeur = 400, sx is 4, so x = -10 lands on pixel 0 and x =
    // 90 on pixel 400.
    const double sx = Largeur / echelle.Width, sy = Hauteur / echelle.Height;
    return QTransform(sx, 0, 0, sy, -echelle.Left * sx, -echelle.Top * sy);
}

// ---- QPainter ---------------------------------------------------------------------

SurfacePeintre::SurfacePeintre(QPainter& p, int largeur, int hauteur, double dpi) : p_(&p), dpi_(dpi)
{
    Largeur = largeur;
    Hauteur = hauteur;
    echelle = {0, 0, double(largeur), double(hauteur)};
    // Qt's raster operations need one of these 32-bit image formats. Without the flag, ModeInverse
    // is painted as an ordinary copy.
    if (auto* image = dynamic_cast<QImage*>(p.device()))
        inversionPossible_ = image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32 ||
                             image->format() == QImage::Format_ARGB32_Premultiplied;
}

// The surface uses its own painter here and ends it in the destructor, so the image must outlive
// the surface. A painter passed to the other constructor is left for its owner to end.
SurfacePeintre::SurfacePeintre(QImage& image) : p_(&propre_)
{
    propre_.begin(&image);
    Largeur = image.width();
    Hauteur = image.height();
    echelle = {0, 0, double(Largeur), double(Hauteur)};
    dpi_ = image.logicalDpiY() > 0 ? image.logicalDpiY() : 96;
    inversionPossible_ = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32 ||
                         image.format() == QImage::Format_ARGB32_Premultiplied;
}

SurfacePeintre::~SurfacePeintre()
{
    if (propre_.isActive())
        propre_.end();
}

void SurfacePeintre::preparer(int32_t couleur, bool pointRond)
{
    if (!tValide_ || !(derniere_ == echelle)) {
        t_ = transformation();
        derniere_ = echelle;
        tValide_ = true;
        p_->setTransform(t_);
    }
    // The painter's state changes only when the pen or the mode does: a
    // drawing's elements mostly share them.
    const Etat e{couleur, LargeurStylo, pointRond ? -1 : StyleStylo, Mode};
    // A point has -1 in place of the line style, because its pen ignores the style; this also
    // keeps it from matching a line's pen of the same colour and width.
    if (etatValide_ && e == etat_)
        return;
    etat_ = e;
    etatValide_ = true;
    QPen pen(Couleur(couleur));
    // A cosmetic pen keeps its width in pixels whatever the scale.
    pen.setCosmetic(true);
    pen.setWidth(LargeurStylo);
    if (pointRond) {
        pen.setCapStyle(Qt::RoundCap);
    } else {
        switch (StyleStylo) {
        case 1: pen.setStyle(Qt::DashLine); break;
        case 2: pen.setStyle(Qt::DotLine); break;
        case 3: pen.setStyle(Qt::DashDotLine); break;
        case 4: pen.setStyle(Qt::DashDotDotLine); break;
        default: pen.setStyle(Qt::SolidLine); break;
        }
    }
    p_->setPen(pen);
    p_->setBrush(Qt::NoBrush);
    p_->setCompositionMode(Mode == ModeInverse && inversionPossible_ ? QPainter::RasterOp_NotDestination
                                                                     : QPainter::CompositionMode_SourceOver);
}

void SurfacePeintre::effacer()
{
    // save() and restore() bring back the transform and mode that preparer() takes to be still
    // set. The rectangle is in pixels, hence the reset, and Source mode replaces old pixels
    // instead of blending.
    p_->save();
    p_->resetTransform();
    p_->setCompositionMode(QPainter::CompositionMode_Source);
    p_->fillRect(QRect(0, 0, Largeur, Hauteur), Fond);
    p_->restore();
}

void SurfacePeintre::point(double x, double y, int32_t couleur)
{
    preparer(couleur, true);
    p_->drawPoint(QPointF(x, y));
}

void SurfacePeintre::segment(double x1, double y1, double x2, double y2, int32_t couleur)
{
    preparer(couleur);
    p_->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void SurfacePeintre::arc(double cx, double cy, double rayon, double debut, double fin, int32_t couleur)
{
    if (!(rayon > 0))
        return;
    preparer(couleur);
    // Angles are counter-clockwise as seen, as Qt's are on a surface whose Y grows downwards.
    const int a = static_cast<int>(std::lround(debut * 16));
    // Sixteenths of a degree, so 90 gives 1440. A sweep below 1/32 degree rounds to 0 and is left
    // out.
    int span = static_cast<int>(std::lround((fin - debut) * 16));
    if (span == 0)
        return;
    p_->drawArc(QRectF(cx - rayon, cy - rayon, 2 * rayon, 2 * rayon), a, span);
}

double SurfacePeintre::texte(double x, double y, const QString& t, const Police& pol, int32_t couleur)
{
    // This must come before t_ is used, as it brings t_ up to date with echelle.
    preparer(couleur);
    const QPointF ancre = t_.map(QPointF(x, y));
    // The font's sizes are screen pixels; a printer has more pixels per inch.
    const double k = dpi_ > 0 ? dpi_ / 96.0 : 1;
    QFont f(pol.Face);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pol.HauteurPixels * k))));
    if (pol.LargeurPixels > 0) {
        // Stretch is a percentage of the font's natural width: a wanted width of 12 against an
        // average of 8 gives 150. Qt accepts 1 to 4000.
        const double moyenne = QFontMetricsF(f).averageCharWidth();
        if (moyenne > 0)
            f.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * pol.LargeurPixels * k / moyenne)), 1, 4000));
    }
    p_->save();
    // The text is drawn in plain pixels from the mapped anchor, so the scale does not distort the
    // letters.
    p_->resetTransform();
    p_->setFont(f);
    p_->translate(ancre);
    p_->rotate(-pol.Escapement / 10.0);
    const QFontMetricsF fm(f);
    // y is the top of the text, but drawText() wants the baseline, which lies one ascent lower.
    p_->drawText(QPointF(0, fm.ascent()), t);
    const double largeur = fm.horizontalAdvance(t);
    p_->restore();
    return largeur * unitesParPixelX();
}

// ---- Recording ------------------------------------------------------------------

SurfaceEnregistreuse::Trace SurfaceEnregistreuse::trace(Genre g, int32_t couleur) const
{
    Trace t;
    t.genre = g;
    t.couleur = couleur;
    t.largeur = LargeurStylo;
    t.style = StyleStylo;
    t.mode = Mode;
    return t;
}

void SurfaceEnregistreuse::effacer()
{
    // Clearing is recorded like any other call; earlier traces are kept.
    traces.push_back(trace(Genre::Effacer, 0));
}

void SurfaceEnregistreuse::point(double x, double y, int32_t couleur)
{
    Trace t = trace(Genre::Point, couleur);
    t.x1 = x;
    t.y1 = y;
    traces.push_back(t);
}

void SurfaceEnregistreuse::segment(double x1, double y1, double x2, double y2, int32_t couleur)
{
    Trace t = trace(Genre::Segment, couleur);
    t.x1 = x1;
    t.y1 = y1;
    t.x2 = x2;
    t.y2 = y2;
    traces.push_back(t);
}

void SurfaceEnregistreuse::arc(double cx, double cy, double rayon, double debut, double fin, int32_t couleur)
{
    Trace t = trace(Genre::Arc, couleur);
    t.x1 = cx;
    t.y1 = cy;
    t.rayon = rayon;
    t.debut = debut;
    t.fin = fin;
    traces.push_back(t);
}

double SurfaceEnregistreuse::texte(double x, double y, const QString& s, const Police& p, int32_t couleur)
{
    Trace t = trace(Genre::Texte, couleur);
    t.x1 = x;
    t.y1 = y;
    t.texte = s;
    t.police = p;
    traces.push_back(t);
    // No font is measured: the width is estimated from the character count and height. If
    // LargeurCaractere were 0.5, 4 characters 16 pixels high would make 32 pixels, which are then
    // converted to units.
    return s.size() * p.HauteurPixels * LargeurCaractere * unitesParPixelX();
}

int SurfaceEnregistreuse::compte(Genre g) const
{
    return static_cast<int>(std::count_if(traces.begin(), traces.end(), [g](const Trace& t) { return t.genre == g; }));
}

std::vector<SurfaceEnregistreuse::Trace> SurfaceEnregistreuse::de(Genre g) const
{
    std::vector<Trace> r;
    for (const Trace& t : traces)
        if (t.genre == g)
            r.push_back(t);
    return r;
}

} // namespace RenduDessin
