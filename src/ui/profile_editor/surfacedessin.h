#pragma once
// The surface the profile editor draws on: the editor's picture, the print
// preview, the printer, or a recording used by the tests. Coordinates are
// those of a user scale (left, top, width, height), Y growing downwards as on
// the screen: the drawing routines turn a drawing point (X, Y) into (X, -Y).
//
// Calls: pen (width in pixels, style), draw mode (copy or invert), a dot, a
// segment, a circular arc and a text; the colour of each call is a colour
// value with red in the low byte.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTransform>
#include <cstdint>
#include <vector>

namespace RenduDessin {

inline constexpr int ModeCopie = 13;   // copy pen
inline constexpr int ModeInverse = 6;  // invert: drawn twice, it disappears

// The user coordinate system of a surface.
struct Echelle {
    double Left = 0, Top = 0, Width = 1, Height = 1;
    bool operator==(const Echelle&) const = default;
};

// A font as the text routine makes it: face, baseline angle (tenths of a
// degree), character height and average width (pixels).
struct Police {
    QString Face;
    int Escapement = 0;
    int HauteurPixels = 0;
    int LargeurPixels = 0;
    bool operator==(const Police&) const = default;
};

QColor Couleur(int32_t valeur);

class Surface {
public:
    virtual ~Surface() = default;

    Echelle echelle;
    int Largeur = 0;   // pixels
    int Hauteur = 0;

    // Drawing units of one pixel (0 when the surface has no size).
    double unitesParPixelX() const { return Largeur > 0 ? echelle.Width / Largeur : 0; }
    double unitesParPixelY() const { return Hauteur > 0 ? echelle.Height / Hauteur : 0; }
    // Pixels per inch of the surface (the screen's for a picture).
    virtual double dpiY() const { return 96; }
    // Twips of one pixel on the screen.
    static double twipsParPixelY() { return 15; }
    // User units to whole points (1/72 inch) with the vertical scale.
    int pointsY(double unites) const;
    int pointsX(double unites) const;
    // Surface coordinates to pixels.
    QTransform transformation() const;

    void stylo(int largeur, int style)
    {
        LargeurStylo = largeur < 1 ? 1 : largeur;
        StyleStylo = style;
    }
    void mode(int m) { Mode = m; }
    int LargeurStylo = 1;
    int StyleStylo = 0;
    int Mode = ModeCopie;

    virtual void effacer() = 0;
    virtual void point(double x, double y, int32_t couleur) = 0;
    virtual void segment(double x1, double y1, double x2, double y2, int32_t couleur) = 0;
    // Counter-clockwise as seen, angles in degrees, centre in surface coordinates.
    virtual void arc(double cx, double cy, double rayon, double debut, double fin, int32_t couleur) = 0;
    // Text whose box's top-left corner is at (x, y); returns its width in user units.
    virtual double texte(double x, double y, const QString& t, const Police& p, int32_t couleur) = 0;
};

// Draws through a QPainter on an image, a printer or a widget. Invert mode
// inverts the pixels where the device allows it (images), else copies.
class SurfacePeintre : public Surface {
public:
    // The painter stays owned by the caller, begun on the device.
    SurfacePeintre(QPainter& p, int largeur, int hauteur, double dpi = 96);
    // Draws on the image; the fond is the clear colour.
    explicit SurfacePeintre(QImage& image);
    ~SurfacePeintre() override;

    double dpiY() const override { return dpi_; }
    void effacer() override;
    void point(double x, double y, int32_t couleur) override;
    void segment(double x1, double y1, double x2, double y2, int32_t couleur) override;
    void arc(double cx, double cy, double rayon, double debut, double fin, int32_t couleur) override;
    double texte(double x, double y, const QString& t, const Police& p, int32_t couleur) override;

    QColor Fond = Qt::white;

private:
    void preparer(int32_t couleur, bool pointRond = false);
    QPainter* p_ = nullptr;
    QPainter propre_;
    bool inversionPossible_ = false;
    double dpi_ = 96;
    QTransform t_;
    Echelle derniere_{};
    bool tValide_ = false;
    struct Etat {
        int32_t couleur;
        int largeur, style, mode;
        bool operator==(const Etat&) const = default;
    };
    Etat etat_{};
    bool etatValide_ = false;
};

// Records every call: the tests read what was drawn.
class SurfaceEnregistreuse : public Surface {
public:
    enum class Genre { Effacer, Point, Segment, Arc, Texte };
    struct Trace {
        Genre genre = Genre::Point;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // point, segment ends, arc centre (x1, y1)
        double rayon = 0, debut = 0, fin = 0;
        QString texte;
        Police police;
        int32_t couleur = 0;
        int largeur = 1, style = 0, mode = ModeCopie;
    };
    SurfaceEnregistreuse(int largeur = 1000, int hauteur = 1000)
    {
        Largeur = largeur;
        Hauteur = hauteur;
        echelle = {0, 0, double(largeur), double(hauteur)};
    }
    std::vector<Trace> traces;
    // Width given to a text per character (user units per character height).
    double LargeurCaractere = 0.6;

    void effacer() override;
    void point(double x, double y, int32_t couleur) override;
    void segment(double x1, double y1, double x2, double y2, int32_t couleur) override;
    void arc(double cx, double cy, double rayon, double debut, double fin, int32_t couleur) override;
    double texte(double x, double y, const QString& t, const Police& p, int32_t couleur) override;

    // How many traces of that kind.
    int compte(Genre g) const;
    std::vector<Trace> de(Genre g) const;

private:
    Trace trace(Genre g, int32_t couleur) const;
};

} // namespace RenduDessin
