// SVG drawings read into the profile editor's drawing 0: any well-formed SVG,
// not only the outlines the program's own layout writes. Lines, polylines,
// polygons, rectangles, circles and paths (M L H V C S Q T A Z, absolute and
// relative) are read through the transforms of their groups; circular arcs
// stay arcs where the transform keeps them circular, curves and elliptical
// arcs become short lines. What is not read is counted by element.

#include "profile_editor/lecture_svg.h"

#include <QFileInfo>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

#include "core/fonction_geometrie.h"
#include "core/modulegeneral.h"
#include "core/textlines.h"

namespace LECTURE_SVG {

namespace {

using Fonction::Pi;

// x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
    // The defaults are the identity, so an Affine built without values leaves points where they
    // are.
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    // The product applies n first and then this one, so a parent's matrix stands on the left of
    // its child's. Moving by 10 times scaling by 2 sends x = 1 to 12, not 22.
    Affine operator*(const Affine& n) const
    {
        return {a * n.a + c * n.b, b * n.a + d * n.b, a * n.c + c * n.d,
                b * n.c + d * n.d, a * n.e + c * n.f + e, b * n.e + d * n.f + f};
    }
    void map(double x, double y, double& ox, double& oy) const
    {
        ox = a * x + c * y + e;
        oy = b * x + d * y + f;
    }
    // Negative when the transform mirrors. The square root of its absolute value is the length
    // factor for radii: a uniform scale of 3 gives 9, hence 3.
    double det() const { return a * d - b * c; }
    // Turns, uniform scales, moves and mirrors keep circles circles.
    bool conforme() const
    {
        // The tolerance follows the largest coefficient, so the test works alike for tiny and huge
        // scales. The floor 1e-12 keeps it above zero, which the strict comparisons below need
        // when all coefficients are 0.
        const double s = std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d), 1e-12});
        const double tol = 1e-9 * s;
        // The first pair accepts turns with a uniform scale (a = d, b = -c), the second the same
        // with a mirror (a = -d, b = c). A scale of (1, -1) passes by the second; (2, 1) fails
        // both, since a - d = 1 and a + d = 3.
        return (std::fabs(a - d) < tol && std::fabs(b + c) < tol) || (std::fabs(a + d) < tol && std::fabs(b - c) < tol);
    }
};

// The numbers of an SVG list ("1,2 -3.5e1.5" gives 1 2 -35 0.5), read one
// at a time; each skips the separators before it.
class Nombres {
public:
    explicit Nombres(const QString& t) : t_(t) {}
    void blancs()
    {
        while (i_ < t_.size() && (t_[i_].isSpace() || t_[i_] == QLatin1Char(',')))
            ++i_;
    }
    // Not a pure test: it moves past separators, so trailing blanks or commas count as the end.
    bool fini()
    {
        blancs();
        return i_ >= t_.size();
    }
    // The next character, a command letter when it is one.
    QChar suivant()
    {
        blancs();
        return i_ < t_.size() ? t_[i_] : QChar();
    }
    // Has no bounds check; call it only after suivant() has returned a real character.
    void avancer() { ++i_; }
    // Reads one number and moves past it only on success. On failure the position stays at the
    // first character that is not a separator, so the caller can still look at it; v is then not
    // to be used.
    bool nombre(double& v)
    {
        blancs();
        const qsizetype debut = i_;
        qsizetype j = i_;
        if (j < t_.size() && (t_[j] == QLatin1Char('+') || t_[j] == QLatin1Char('-')))
            ++j;
        bool chiffres = false, point = false;
        // A second point ends the number, so "1.5.5" is read as 1.5 and then 0.5.
        while (j < t_.size() && (t_[j].isDigit() || (t_[j] == QLatin1Char('.') && !point))) {
            if (t_[j] == QLatin1Char('.'))
                point = true;
            else
                chiffres = true;
            ++j;
        }
        // A sign or a point alone is not a number.
        if (!chiffres)
            return false;
        // The exponent is taken only when a digit follows the "e" and its optional sign. Otherwise
        // the letter is left unread: "2em" gives 2 and stops before "em".
        if (j < t_.size() && (t_[j] == QLatin1Char('e') || t_[j] == QLatin1Char('E'))) {
            qsizetype k = j + 1;
            if (k < t_.size() && (t_[k] == QLatin1Char('+') || t_[k] == QLatin1Char('-')))
                ++k;
            if (k < t_.size() && t_[k].isDigit()) {
                while (k < t_.size() && t_[k].isDigit())
                    ++k;
                j = k;
            }
        }
        bool ok = false;
        v = t_.mid(debut, j - debut).toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return false;
        i_ = j;
        return true;
    }
    // An arc flag: one digit 0 or 1, which may stand against the next number.
    bool drapeau(bool& v)
    {
        // nombre() cannot be used for flags, as it would swallow the digits that follow: "0110"
        // must give the flags 0 and 1 and then the number 10.
        blancs();
        if (i_ < t_.size() && (t_[i_] == QLatin1Char('0') || t_[i_] == QLatin1Char('1'))) {
            v = t_[i_] == QLatin1Char('1');
            ++i_;
            return true;
        }
        return false;
    }

private:
    QString t_;
    // Index of the next unread character; it only moves forward.
    qsizetype i_ = 0;
};

// A length attribute: its leading number (units are not converted).
double Longueur(const QXmlStreamAttributes& at, const char* nom)
{
    // "10mm" gives 10 and "50%" gives 50; a missing or unreadable attribute gives 0.
    Nombres n(at.value(QLatin1String(nom)).toString());
    double v = 0;
    return n.nombre(v) ? v : 0;
}

// Multiplies the listed transforms from left to right, so the last one written acts on the point
// first. An unknown name, or a matrix without exactly six numbers, counts as the identity; a
// missing parenthesis ends the reading and keeps what was gathered so far.
Affine LireTransform(const QString& texte)
{
    Affine m;
    qsizetype i = 0;
    while (i < texte.size()) {
        const qsizetype ouvre = texte.indexOf(QLatin1Char('('), i);
        const qsizetype ferme = ouvre < 0 ? -1 : texte.indexOf(QLatin1Char(')'), ouvre);
        if (ferme < 0)
            break;
        const QString nom = texte.mid(i, ouvre - i).trimmed().remove(QLatin1Char(','));
        Nombres n(texte.mid(ouvre + 1, ferme - ouvre - 1));
        std::vector<double> v;
        double x;
        while (n.nombre(x))
            v.push_back(x);
        // Arguments left out take a default: "translate(5)" moves by (5, 0), and "rotate(90)"
        // turns about the origin.
        auto arg = [&v](size_t k, double defaut) { return k < v.size() ? v[k] : defaut; };
        Affine t;
        if (nom == QLatin1String("matrix") && v.size() == 6) {
            t = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else if (nom == QLatin1String("translate")) {
            t.e = arg(0, 0);
            t.f = arg(1, 0);
        } else if (nom == QLatin1String("scale")) {
            t.a = arg(0, 1);
            // With one argument the Y scale repeats the X scale, so "scale(3)" stays uniform and
            // circles stay circles.
            t.d = arg(1, t.a);
        } else if (nom == QLatin1String("rotate")) {
            const double r = arg(0, 0) * Pi / 180, cx = arg(1, 0), cy = arg(2, 0);
            Affine rot{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
            // Read from right to left: brings the centre to the origin, turns, then moves back.
            // "rotate(90 10 0)" leaves (10, 0) in place and sends (11, 0) to (10, 1).
            t = Affine{1, 0, 0, 1, cx, cy} * rot * Affine{1, 0, 0, 1, -cx, -cy};
        } else if (nom == QLatin1String("skewX")) {
            t.c = std::tan(arg(0, 0) * Pi / 180);
        } else if (nom == QLatin1String("skewY")) {
            t.b = std::tan(arg(0, 0) * Pi / 180);
        }
        m = m * t;
        i = ferme + 1;
    }
    return m;
}

// Elements whose content is never drawn where it stands.
bool SansDessin(const QStringView nom)
{
    // The comparison is case-sensitive, as XML names are. lire() passes the mark on to the
    // children, so a path inside "defs" is neither drawn nor counted.
    static const QStringList noms = {"defs", "clipPath", "mask", "symbol", "marker", "pattern",
                                     "linearGradient", "radialGradient", "filter", "metadata", "title", "desc",
                                     "style", "script"};
    return noms.contains(nom.toString());
}

// Drawn elements this reader does not turn into lines and arcs.
bool DessinNonLu(const QStringView nom)
{
    static const QStringList noms = {"text", "image", "use", "foreignObject"};
    return noms.contains(nom.toString());
}

// Reads one document in a single pass. lire() sets the transform and the look of the current
// element, lireElement() breaks the shape down, and segment(), arc() and cercle() store the
// result. It keeps references to the caller's drawings and box, which must outlive it.
class Lecteur {
public:
    Lecteur(const QString& chemin, Drawings_t& d, DraftLine& box, QMap<QString, int>* nonLus)
        : chemin_(chemin), d_(d), box_(box), nonLus_(nonLus)
    {
    }

    void lire(const QByteArray& data)
    {
        QXmlStreamReader x(data);
        struct Niveau {
            Affine m;
            bool noCut;
            bool cache;
        };
        // One level for each open element, above a base level with the identity that is not
        // popped, so back() is valid even at the root element.
        std::vector<Niveau> pile{{Affine{}, false, false}};
        while (!x.atEnd()) {
            const auto jeton = x.readNext();
            if (jeton == QXmlStreamReader::EndElement) {
                // Each start element pushed one level, so each end element takes one off; this
                // also holds for self-closing tags, for which the reader reports both events.
                if (pile.size() > 1)
                    pile.pop_back();
                continue;
            }
            if (jeton != QXmlStreamReader::StartElement)
                continue;
            const Niveau haut = pile.back();
            const QXmlStreamAttributes at = x.attributes();
            // Starts from the parent's level, so transform, NoCut and hidden state are inherited.
            // Nothing below resets the two flags, so a nested group cannot undo them.
            Niveau n = haut;
            if (at.hasAttribute(QLatin1String("transform")))
                n.m = haut.m * LireTransform(at.value(QLatin1String("transform")).toString());
            const QStringView nom = x.name();
            if (nom == QLatin1String("g")) {
                // Both names and values of the attributes are searched, with exact case, so an id
                // such as "NoCut_2" is enough.
                for (const QXmlStreamAttribute& a : at)
                    if (a.qualifiedName().contains(QLatin1String("NoCut")) ||
                        a.value().contains(QLatin1String("NoCut")))
                        n.noCut = true;
                // Drawing 0 exists from the first group on, even if that group holds no shape;
                // Lecture_SVG_Dessin() then returns true.
                dessin();
            }
            if (SansDessin(nom))
                n.cache = true;
            // Must come before the test on cache: a hidden element also has an end event, which
            // would otherwise pop its parent's level.
            pile.push_back(n);
            if (n.cache)
                continue;
            // The shape methods take no transform or look as arguments but read m_ and look_, so
            // both must be set before lireElement().
            m_ = n.m;
            style(n.noCut);
            lireElement(nom, at);
        }
        // A document that stops too early is accepted without a message. Any other XML error is
        // shown with its line; in both cases the shapes stored before it are kept.
        if (x.hasError() && x.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            ModuleGeneral::Message_Statut(QStringLiteral("SVG : ") + x.errorString() + QStringLiteral(" (") +
                                          QString::number(x.lineNumber()) + QStringLiteral(") ") + chemin_);
    }

private:
    void nonLu(const QString& genre)
    {
        // The pointer is null when the caller wants no count. A genre seen for the first time
        // starts from 0, the default of QMap's operator[].
        if (nonLus_)
            ++(*nonLus_)[genre];
    }

    // Drawing 0, made with the first outline and named after the file.
    Drawing& dessin()
    {
        if (d_.empty()) {
            d_.resize(1);
            d_[0].Name = chemin_;
        }
        return d_[0];
    }

    void style(bool noCut)
    {
        // Starts again from the default layer, so no property of the previous element carries
        // over.
        look_ = DraftLayer{};
        look_.Name = noCut ? QStringLiteral("NOCUT") : QStringLiteral("CUT");
        look_.Number = noCut ? 1 : 2;
        look_.Color = noCut ? 0 : 65535;
        look_.Width = 2;
    }

    void elargir(const DraftPoint& premier, const DraftPoint& dernier)
    {
        box_.P1.X = std::min(box_.P1.X, premier.X);
        box_.P1.Y = std::min(box_.P1.Y, premier.Y);
        box_.P2.X = std::max(box_.P2.X, dernier.X);
        box_.P2.Y = std::max(box_.P2.Y, dernier.Y);
    }

    DraftPoint point(double x, double y) const
    {
        // Computed in double and narrowed to float only here, after the transform, so rounding
        // does not build up along a path.
        double tx, ty;
        m_.map(x, y, tx, ty);
        DraftPoint p;
        p.X = static_cast<float>(tx);
        p.Y = static_cast<float>(ty);
        return p;
    }

    // A straight segment in the element's own coordinates.
    void segment(double x1, double y1, double x2, double y2)
    {
        const DraftPoint a = point(x1, y1), b = point(x2, y2);
        // Compared after the transform and in float, as the ends are stored. This drops lines that
        // collapse to a point, such as the closing line of a path already back at its start, or
        // the side of a rectangle used up by its corners.
        if (a.X == b.X && a.Y == b.Y)
            return;
        DraftLine l = modDrafting::LineFromCoords(a.X, a.Y, b.X, b.Y);
        l.Props = look_;
        dessin().Lines.push_back(l);
        elargir(l.P1, l.P2);
    }

    // Pieces for a curve of that length: about one unit each, 2 to 32.
    static int Pieces(double longueur) { return std::clamp(static_cast<int>(std::ceil(longueur)), 2, 32); }

    // An elliptical arc about (cx, cy), radii rx, ry turned by phi (radians),
    // from angle t1 over dt (radians, positive counter-clockwise). Its ends,
    // when given (x1, y1, x2, y2), are taken as they are rather than
    // computed again.
    void arc(double cx, double cy, double rx, double ry, double phi, double t1, double dt,
             const double* bouts = nullptr)
    {
        // Gives the point at angle t. Given ends are returned unchanged so that the arc meets its
        // neighbours without a rounding gap. The exact comparisons work because the callers below
        // pass t1 itself or the same expression t1 + dt.
        auto en = [&](double t, double& x, double& y) {
            if (bouts && t == t1) {
                x = bouts[0];
                y = bouts[1];
                return;
            }
            if (bouts && t == t1 + dt) {
                x = bouts[2];
                y = bouts[3];
                return;
            }
            x = cx + rx * std::cos(phi) * std::cos(t) - ry * std::sin(phi) * std::sin(t);
            y = cy + rx * std::sin(phi) * std::cos(t) + ry * std::cos(phi) * std::sin(t);
        };
        // One true arc is stored when the radii agree, the transform keeps circles and the sweep
        // is less than a full turn. A full turn is left to cercle(), because its two end angles
        // would coincide.
        if (std::fabs(rx - ry) <= 1e-9 * std::max(rx, ry) && m_.conforme() && std::fabs(dt) < 2 * Pi - 1e-9) {
            double sx, sy, ex, ey;
            en(t1, sx, sy);
            en(t1 + dt, ex, ey);
            DraftArc a;
            a.Center = point(cx, cy);
            a.Radius = static_cast<float>(rx * std::sqrt(std::fabs(m_.det())));
            const DraftPoint s = point(sx, sy), e = point(ex, ey);
            // A negative sweep or a mirror swaps the stored ends, and both together cancel out.
            // Without a mirror, a sweep from 90 to 0 degrees is stored with its start at the 0 end
            // and its end at the 90 end.
            const bool direct = (dt > 0) == (m_.det() > 0);
            a.StartAngle = modDrafting::PointAngle(a.Center, direct ? s : e);
            a.EndAngle = modDrafting::PointAngle(a.Center, direct ? e : s);
            a.Props = look_;
            dessin().Arcs.push_back(a);
            elargir(s, e);
            return;
        }
        if (std::fabs(rx - ry) <= 1e-9 * std::max(rx, ry) && m_.conforme()) {
            cercle(cx, cy, rx);
            return;
        }
        // The larger radius times the sweep, scaled, estimates the length. Radii 5 and 3 over a
        // quarter turn give 7.85, so 8 lines; a full ellipse with a radius of 10 reaches the limit
        // of 32.
        const int n = Pieces(std::fabs(dt) * std::max(rx, ry) * std::sqrt(std::fabs(m_.det())));
        double px, py;
        en(t1, px, py);
        for (int k = 1; k <= n; ++k) {
            double qx, qy;
            // The last step uses t1 + dt itself: t1 + dt * n / n could differ by rounding and miss
            // the test for the given end.
            en(k == n ? t1 + dt : t1 + dt * k / n, qx, qy);
            segment(px, py, qx, qy);
            px = qx;
            py = qy;
        }
    }

    void cercle(double cx, double cy, double r)
    {
        // Written as a negation so that NaN is refused along with zero and negative radii.
        if (!(r > 0))
            return;
        if (!m_.conforme()) {
            // arc() calls back here only under a transform that keeps circles, so the two cannot
            // call each other endlessly. The radii also differ by more than arc()'s tolerance of
            // 1e-9, which leads to short lines.
            arc(cx, cy, r, r * (1 + 1e-6), 0, 0, 2 * Pi);
            return;
        }
        DraftArc a;
        a.Center = point(cx, cy);
        a.Radius = static_cast<float>(r * std::sqrt(std::fabs(m_.det())));
        a.StartAngle = 0;
        a.EndAngle = 360;
        a.Props = look_;
        dessin().Arcs.push_back(a);
        DraftPoint p = a.Center;
        p.X += a.Radius;
        elargir(p, p);
    }

    // The SVG arc command from (x1, y1) to (x2, y2), radii rx, ry turned by
    // phi degrees (the endpoint form of the SVG recommendation).
    void arcSvg(double x1, double y1, double rx, double ry, double phiDeg, bool grand, bool sens, double x2,
                double y2)
    {
        // The SVG rules take radii without sign, draw nothing when both ends coincide, and draw a
        // straight line when a radius is 0.
        rx = std::fabs(rx);
        ry = std::fabs(ry);
        if ((x1 == x2 && y1 == y2))
            return;
        if (rx == 0 || ry == 0) {
            segment(x1, y1, x2, y2);
            return;
        }
        const double phi = phiDeg * Pi / 180, co = std::cos(phi), si = std::sin(phi);
        // Half the chord, turned into the axes of the ellipse. With the midpoint of the chord as
        // origin, the start is (xp, yp) and the end (-xp, -yp).
        const double dx = (x1 - x2) / 2, dy = (y1 - y2) / 2;
        const double xp = co * dx + si * dy, yp = -si * dx + co * dy;
        const double lambda = xp * xp / (rx * rx) + yp * yp / (ry * ry);
        // Above 1 the ellipse is too small to reach both ends, and it is enlarged until it just
        // does. Ends 10 apart with radii 2 give lambda = 25 / 4 = 6.25, so the radii become 2 *
        // 2.5 = 5.
        if (lambda > 1) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        const double num = rx * rx * ry * ry - rx * rx * yp * yp - ry * ry * xp * xp;
        const double den = rx * rx * yp * yp + ry * ry * xp * xp;
        // The maximum with 0 matters after the enlargement above: num is then 0 in theory but may
        // come out slightly negative, and the root would be NaN.
        double k = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
        // Two ellipses pass through the ends, one centre on each side of the chord; the two flags
        // choose. From (5, 0) to (0, 5) with radii 5, grand 0 and sens 1, k stays 1, cxp and cyp
        // are -2.5, and adding the midpoint (2.5, 2.5) puts the centre at (0, 0).
        if (grand == sens)
            k = -k;
        const double cxp = k * rx * yp / ry, cyp = -k * ry * xp / rx;
        const double cx = co * cxp - si * cyp + (x1 + x2) / 2, cy = si * cxp + co * cyp + (y1 + y2) / 2;
        // Signed angle from u to v, between -Pi and Pi.
        auto angle = [](double ux, double uy, double vx, double vy) {
            return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
        };
        const double ux = (xp - cxp) / rx, uy = (yp - cyp) / ry, vx = (-xp - cxp) / rx, vy = (-yp - cyp) / ry;
        const double t1 = angle(1, 0, ux, uy);
        double dt = angle(ux, uy, vx, vy);
        // The sign of the sweep must follow sens. An angle of +90 degrees with sens 0 becomes
        // -270, the other way round the same ellipse.
        if (!sens && dt > 0)
            dt -= 2 * Pi;
        else if (sens && dt < 0)
            dt += 2 * Pi;
        // The ends as written in the path, so that the next piece starts exactly where this one
        // stops.
        const double bouts[4] = {x1, y1, x2, y2};
        arc(cx, cy, rx, ry, phi, t1, dt, bouts);
    }

    // A Bézier curve of degree 2 or 3 as short lines.
    void bezier(const std::vector<double>& p)
    {
        // p holds x and y alternately: start, control points, end.
        const size_t n = p.size() / 2; // 3 or 4 points
        double longueur = 0;
        for (size_t i = 1; i < n; ++i)
            longueur += std::hypot(p[2 * i] - p[2 * i - 2], p[2 * i + 1] - p[2 * i - 1]);
        // The length of the control polygon is never less than that of the curve, so the number of
        // pieces errs on the high side, within the limit of 32.
        const int pieces = Pieces(longueur * std::sqrt(std::fabs(m_.det())));
        auto en = [&](double t, double& x, double& y) {
            const double u = 1 - t;
            if (n == 3) {
                x = u * u * p[0] + 2 * u * t * p[2] + t * t * p[4];
                y = u * u * p[1] + 2 * u * t * p[3] + t * t * p[5];
            } else {
                x = u * u * u * p[0] + 3 * u * u * t * p[2] + 3 * u * t * t * p[4] + t * t * t * p[6];
                y = u * u * u * p[1] + 3 * u * u * t * p[3] + 3 * u * t * t * p[5] + t * t * t * p[7];
            }
        };
        double px = p[0], py = p[1];
        for (int k = 1; k <= pieces; ++k) {
            double qx, qy;
            // At the last step t is exactly 1, which gives the end point itself.
            en(double(k) / pieces, qx, qy);
            segment(px, py, qx, qy);
            px = qx;
            py = qy;
        }
    }

    // Runs through the path data with the current point in the element's own coordinates; the
    // transform is applied only in the drawing methods. A command letter stays in force until the
    // next one, so "L 1 1 2 2" draws two lines. What was drawn before an unreadable part is kept.
    void chemin(const QString& d)
    {
        Nombres n(d);
        double x = 0, y = 0, sx = 0, sy = 0; // current point, start of the subpath
        double ctrlX = 0, ctrlY = 0;         // last control point of a curve
        QChar cmd, avant;
        // Each pass consumes a letter or at least one number, or returns, so the loop ends.
        while (!n.fini()) {
            const QChar c = n.suivant();
            if (c.isLetter()) {
                cmd = c;
                n.avancer();
            } else if (cmd.isNull() || cmd.toUpper() == QLatin1Char('Z')) {
                // Numbers with no command to take them.
                nonLu(QStringLiteral("path"));
                return;
            }
            const bool rel = cmd.isLower();
            const QChar up = cmd.toUpper();
            // Origin of the coordinates read in this pass: the current point for a small letter,
            // (0, 0) for a capital.
            const double ox = rel ? x : 0, oy = rel ? y : 0;
            double v[7];
            auto lire = [&](int k) {
                for (int i = 0; i < k; ++i)
                    if (!n.nombre(v[i]))
                        return false;
                return true;
            };
            bool ok = true;
            if (up == QLatin1Char('Z')) {
                // The current point goes back to the start of the subpath, so a relative command
                // after "Z" counts from there.
                segment(x, y, sx, sy);
                x = sx;
                y = sy;
            } else if (up == QLatin1Char('M')) {
                ok = lire(2);
                if (ok) {
                    x = sx = ox + v[0];
                    y = sy = oy + v[1];
                    cmd = rel ? QLatin1Char('l') : QLatin1Char('L'); // further pairs draw lines
                }
            } else if (up == QLatin1Char('L')) {
                ok = lire(2);
                if (ok) {
                    segment(x, y, ox + v[0], oy + v[1]);
                    x = ox + v[0];
                    y = oy + v[1];
                }
            } else if (up == QLatin1Char('H')) {
                ok = lire(1);
                if (ok) {
                    segment(x, y, ox + v[0], y);
                    x = ox + v[0];
                }
            } else if (up == QLatin1Char('V')) {
                ok = lire(1);
                if (ok) {
                    segment(x, y, x, oy + v[0]);
                    y = oy + v[0];
                }
            } else if (up == QLatin1Char('C') || up == QLatin1Char('S') || up == QLatin1Char('Q') ||
                       up == QLatin1Char('T')) {
                const bool cubique = up == QLatin1Char('C') || up == QLatin1Char('S');
                const bool lisse = up == QLatin1Char('S') || up == QLatin1Char('T');
                // Numbers per command: 6 for C, 4 for S, 4 for Q, 2 for T. The array v must hold
                // the largest of these.
                ok = lire((cubique ? 4 : 2) + (lisse ? 0 : 2));
                if (ok) {
                    // A smooth curve's first control point mirrors the last
                    // one of the curve of its kind just before it.
                    const QChar p = avant.toUpper();
                    // avant is still the command of the previous pass here. After another kind of
                    // command there is nothing to mirror, and the control point falls on the
                    // current point.
                    const bool suite = cubique ? (p == QLatin1Char('C') || p == QLatin1Char('S'))
                                               : (p == QLatin1Char('Q') || p == QLatin1Char('T'));
                    const double* r = v;
                    // With the last control point at (8, 2) and the current point at (10, 5), the
                    // mirrored one is (12, 8). C and Q replace it just below by the one they give.
                    std::vector<double> pts{x, y, suite ? 2 * x - ctrlX : x, suite ? 2 * y - ctrlY : y};
                    if (!lisse) {
                        pts[2] = ox + r[0];
                        pts[3] = oy + r[1];
                        r += 2;
                    }
                    if (cubique) {
                        pts.push_back(ox + r[0]);
                        pts.push_back(oy + r[1]);
                        r += 2;
                    }
                    pts.push_back(ox + r[0]);
                    pts.push_back(oy + r[1]);
                    bezier(pts);
                    // The point before the end is the last control point for both degrees. For T
                    // it is the mirrored one, so a run of T commands keeps mirroring from curve to
                    // curve.
                    ctrlX = pts[pts.size() - 4];
                    ctrlY = pts[pts.size() - 3];
                    x = pts[pts.size() - 2];
                    y = pts[pts.size() - 1];
                }
            } else if (up == QLatin1Char('A')) {
                bool grand = false, sens = false;
                // The order of the reads is the order in the file, kept by the short-circuit of
                // &&; the flags need drapeau() because they may touch the next number.
                ok = n.nombre(v[0]) && n.nombre(v[1]) && n.nombre(v[2]) && n.drapeau(grand) && n.drapeau(sens) &&
                     n.nombre(v[3]) && n.nombre(v[4]);
                if (ok) {
                    arcSvg(x, y, v[0], v[1], v[2], grand, sens, ox + v[3], oy + v[4]);
                    x = ox + v[3];
                    y = oy + v[4];
                }
            } else {
                ok = false;
            }
            if (!ok) {
                // A command this reader does not know, or numbers missing:
                // the rest of the path is not read.
                nonLu(QStringLiteral("path ") + cmd);
                return;
            }
            // Set only after a command was read in full. After "M" it holds "L" or "l", which no
            // smooth curve continues.
            avant = cmd;
        }
    }

    void points(const QString& liste, bool ferme)
    {
        Nombres n(liste);
        std::vector<double> v;
        double x;
        while (n.nombre(x))
            v.push_back(x);
        // Joins consecutive points; a last number without a partner starts no segment.
        for (size_t i = 2; i + 1 < v.size(); i += 2)
            segment(v[i - 2], v[i - 1], v[i], v[i + 1]);
        // Closing takes at least three points; with two it would draw the same line again
        // backwards.
        if (ferme && v.size() >= 6)
            segment(v[v.size() - 2], v[v.size() - 1], v[0], v[1]);
    }

    // Breaks one shape down into the drawing methods. Containers such as "svg" or "g" match no
    // branch and are passed over without being counted.
    void lireElement(const QStringView nom, const QXmlStreamAttributes& at)
    {
        if (nom == QLatin1String("line")) {
            segment(Longueur(at, "x1"), Longueur(at, "y1"), Longueur(at, "x2"), Longueur(at, "y2"));
        } else if (nom == QLatin1String("path")) {
            chemin(at.value(QLatin1String("d")).toString());
        } else if (nom == QLatin1String("polyline") || nom == QLatin1String("polygon")) {
            points(at.value(QLatin1String("points")).toString(), nom == QLatin1String("polygon"));
        } else if (nom == QLatin1String("rect")) {
            const double x = Longueur(at, "x"), y = Longueur(at, "y");
            const double w = Longueur(at, "width"), h = Longueur(at, "height");
            double rx = Longueur(at, "rx"), ry = Longueur(at, "ry");
            // When only one of the two radii is given, the other takes its value. This must
            // precede the limits below, which differ for width and height.
            if (!at.hasAttribute(QLatin1String("rx")))
                rx = ry;
            if (!at.hasAttribute(QLatin1String("ry")))
                ry = rx;
            // A corner takes at most half a side: width 10 with rx 8 gives 5, and the top and
            // bottom lines then shrink to nothing and are dropped by segment().
            rx = std::min(rx, w / 2);
            ry = std::min(ry, h / 2);
            if (w <= 0 || h <= 0)
                return;
            // Clockwise in the file's coordinates, corners rounded by arcs.
            segment(x + rx, y, x + w - rx, y);
            // Angles grow from X towards Y, which points down in SVG, so -Pi / 2 is the top of the
            // corner and the quarter turn ends on the right side. The other corners go on from
            // there in the order the sides are drawn.
            if (rx > 0 && ry > 0)
                arc(x + w - rx, y + ry, rx, ry, 0, -Pi / 2, Pi / 2);
            segment(x + w, y + ry, x + w, y + h - ry);
            if (rx > 0 && ry > 0)
                arc(x + w - rx, y + h - ry, rx, ry, 0, 0, Pi / 2);
            segment(x + w - rx, y + h, x + rx, y + h);
            if (rx > 0 && ry > 0)
                arc(x + rx, y + h - ry, rx, ry, 0, Pi / 2, Pi / 2);
            segment(x, y + h - ry, x, y + ry);
            if (rx > 0 && ry > 0)
                arc(x + rx, y + ry, rx, ry, 0, Pi, Pi / 2);
        } else if (nom == QLatin1String("circle")) {
            cercle(Longueur(at, "cx"), Longueur(at, "cy"), Longueur(at, "r"));
        } else if (nom == QLatin1String("ellipse")) {
            const double rx = Longueur(at, "rx"), ry = Longueur(at, "ry");
            if (rx > 0 && ry > 0)
                arc(Longueur(at, "cx"), Longueur(at, "cy"), rx, ry, 0, 0, 2 * Pi);
        } else if (DessinNonLu(nom)) {
            nonLu(nom.toString());
        }
    }

    QString chemin_;
    Drawings_t& d_;
    DraftLine& box_;
    QMap<QString, int>* nonLus_;
    // State of the element being read, with look_ below; lire() replaces both before each shape it
    // draws.
    Affine m_;
    DraftLayer look_;
};

} // namespace

// The caller's drawings are cleared only once the file has been read, so a missing or unreadable
// file leaves them as they were. After an XML error the result is still true if drawing 0 was made
// before it.
bool Lecture_SVG_Dessin(const QString& path, Drawings_t& drawings, DraftLine& box, QMap<QString, int>* nonLus)
{
    QByteArray data;
    if (path.isEmpty() || !QFileInfo::exists(path) || !textlines::readFile(path, data))
        return false;
    drawings.clear();
    Lecteur(path, drawings, box, nonLus).lire(data);
    return !drawings.empty();
}

} // namespace LECTURE_SVG
