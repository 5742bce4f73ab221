#include "ui/panels/dialogtournage_images.h"

#include "geometry/tournage_designation.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace Images_Tournage {

namespace {

// ---- Colours ----
const QColor Contour(40, 44, 52);
const QColor Plaquette(92, 98, 112);    // carbide insert
const QColor PlaquetteClair(150, 156, 170);
const QColor Acier(176, 184, 196);      // holder steel
const QColor AcierClair(214, 220, 228);
const QColor Bride(120, 80, 40);        // clamps, screws, pins
const QColor Arete(200, 40, 50);        // cutting edges and arrows
const QColor Cote(30, 90, 190);         // dimension lines

constexpr double Pi = 3.14159265358979323846;
double rad(double deg) { return deg * Pi / 180.0; }
QPointF dir(double deg) { return {std::cos(rad(deg)), std::sin(rad(deg))}; }

QPen trait(const QColor& c = Contour, double w = 1.0)
{
    QPen p(c, w);
    p.setCosmetic(true);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

// Every picture is drawn in a 100 x 100 space scaled to the picture's
// smaller side and centred.
QPixmap toile(int l, int h, const std::function<void(QPainter&)>& dessin)
{
    QPixmap pm(l, h);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const int c = std::min(l, h);
    p.translate((l - c) / 2.0, (h - c) / 2.0);
    p.scale(c / 100.0, c / 100.0);
    dessin(p);
    return pm;
}

void remplir(QPainter& p, const QPainterPath& chemin, const QColor& fond, const QColor& bord = Contour)
{
    p.setPen(trait(bord));
    p.setBrush(fond);
    p.drawPath(chemin);
}

QPainterPath polygone(const QPolygonF& poly)
{
    QPainterPath c;
    c.addPolygon(poly);
    c.closeSubpath();
    return c;
}

void fleche(QPainter& p, QPointF a, QPointF b, const QColor& c = Arete)
{
    p.setPen(trait(c, 1.6));
    p.drawLine(a, b);
    const QPointF d = b - a;
    const double l = std::hypot(d.x(), d.y());
    if (l <= 0) return;
    const QPointF u = d / l, n(-u.y(), u.x());
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF{b, b - u * 9 + n * 5, b - u * 9 - n * 5});
}

// ---- Insert shapes (outline in a box centred on 50, 50) ----

// A rhombus of corner angle a (long diagonal horizontal).
QPolygonF losange(double a, double r = 42)
{
    const double h = r * std::tan(rad(a / 2));
    return {{50 - r, 50}, {50, 50 - h}, {50 + r, 50}, {50, 50 + h}};
}

// A parallelogram of acute angle a.
QPolygonF parallelogramme(double a)
{
    const double s = 44, c = 34 * std::cos(rad(a)), h = 34 * std::sin(rad(a));
    const double x0 = 50 - (s + c) / 2, y0 = 50 + h / 2;
    return {{x0, y0}, {x0 + s, y0}, {x0 + s + c, y0 - h}, {x0 + c, y0 - h}};
}

QPolygonF regulier(int n, double r = 42, double debut = -90)
{
    QPolygonF poly;
    for (int i = 0; i < n; ++i) poly << QPointF(50, 50) + dir(debut + 360.0 * i / n) * r;
    return poly;
}

// Trigon: three 80° corners joined by obtuse 160° corners.
QPolygonF trigone()
{
    QPolygonF poly;
    for (int i = 0; i < 6; ++i) poly << QPointF(50, 54) + dir(-90 + 60.0 * i) * (i % 2 ? 0.653 * 44 : 44);
    return poly;
}

QPainterPath formePlaquette(const QString& cle)
{
    const QChar k = cle.isEmpty() ? QChar() : cle.at(0);
    switch (k.toLatin1()) {
    case 'A': return polygone(parallelogramme(85));
    case 'B': return polygone(parallelogramme(82));
    case 'K': return polygone(parallelogramme(55));
    case 'C': return polygone(losange(80, 40));
    case 'D': return polygone(losange(55));
    case 'E': return polygone(losange(75, 40));
    case 'M': return polygone(losange(86, 38));
    case 'V': return polygone(losange(35, 46));
    case 'H': return polygone(regulier(6));
    case 'O': return polygone(regulier(8, 42, -90 + 22.5));
    case 'P': return polygone(regulier(5, 44));
    case 'S': return polygone(regulier(4, 44, -45));
    case 'T': return polygone(regulier(3, 46, -90).translated(0, 8));
    case 'W': return polygone(trigone());
    case 'L': return polygone(QPolygonF{{8, 30}, {92, 30}, {92, 70}, {8, 70}});
    case 'R': {
        QPainterPath c;
        c.addEllipse(QPointF(50, 50), 42, 42);
        return c;
    }
    default: return {};
    }
}

void dessinerFormePlaquette(QPainter& p, const QString& cle)
{
    const QPainterPath c = formePlaquette(cle);
    if (c.isEmpty()) return;
    remplir(p, c, Plaquette);
    // The fixing hole, for scale and to read as an insert.
    p.setBrush(AcierClair);
    p.drawEllipse(c.boundingRect().center(), 7, 7);
}

// ---- Fixing hole and chip breaker (cross-section) ----

struct Section {
    int trou;       // 0 none, 1 cylindrical, 2 countersunk 70-90° both sides, 3 one side,
                    // 4 countersunk 40-60° both sides, 5 one side, 6 special
    int briseCopeaux; // faces with a chip breaker: 0, 1 or 2
};

Section section(const QString& cle)
{
    static const QHash<QString, Section> t{
        {"X", {6, 0}}, {"J", {2, 2}}, {"C", {2, 0}}, {"H", {3, 1}}, {"B", {3, 0}},
        {"U", {4, 2}}, {"Q", {4, 0}}, {"T", {5, 1}}, {"W", {5, 0}}, {"G", {1, 2}},
        {"M", {1, 1}}, {"A", {1, 0}}, {"F", {0, 2}}, {"R", {0, 1}}, {"N", {0, 0}},
    };
    return t.value(cle, {-1, 0});
}

void dessinerSection(QPainter& p, const QString& cle)
{
    const Section s = section(cle);
    if (s.trou < 0) return;
    const double haut = 34, bas = 66, g = 6, d = 94;
    QPainterPath corps;
    corps.addRect(QRectF(g, haut, d - g, bas - haut));
    QPainterPath vide;
    auto trapeze = [&](double y0, double y1, double l0, double l1) {
        vide.addPolygon(QPolygonF{{50 - l0, y0}, {50 + l0, y0}, {50 + l1, y1}, {50 - l1, y1}});
        vide.closeSubpath();
    };
    const double milieu = (haut + bas) / 2;
    switch (s.trou) {
    case 1: trapeze(haut - 1, bas + 1, 8, 8); break;
    case 2: // steep countersink on both faces
        trapeze(haut - 1, milieu, 13, 7);
        trapeze(milieu, bas + 1, 7, 13);
        break;
    case 3:
        trapeze(haut - 1, milieu, 13, 7);
        trapeze(milieu - 1, bas + 1, 7, 7);
        break;
    case 4: // shallow countersink on both faces
        trapeze(haut - 1, milieu, 18, 6);
        trapeze(milieu, bas + 1, 6, 18);
        break;
    case 5:
        trapeze(haut - 1, milieu, 18, 6);
        trapeze(milieu - 1, bas + 1, 6, 6);
        break;
    case 6: { // special: a stepped outline
        QPainterPath m;
        m.addRect(QRectF(g - 1, haut - 1, 20, 12));
        m.addRect(QRectF(d - 20, bas - 10, 21, 11));
        vide = vide.united(m);
        break;
    }
    default: break;
    }
    auto gorge = [&](double y, bool dessus) {
        for (double x : {g + 14, d - 14}) {
            QPainterPath e;
            e.addEllipse(QPointF(x, y), 7, 5);
            vide = vide.united(e);
        }
        (void)dessus;
    };
    if (s.briseCopeaux >= 1) gorge(haut, true);
    if (s.briseCopeaux >= 2) gorge(bas, false);
    remplir(p, corps.subtracted(vide), Plaquette);
    if (s.trou == 6) {
        p.setPen(trait(Arete, 1.4));
        QFont f = p.font();
        f.setPixelSize(22);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(0, 0, 100, 32), Qt::AlignCenter, QStringLiteral("?"));
    }
    // The axis of the hole.
    if (s.trou >= 1 && s.trou <= 5) {
        QPen axe = trait(Cote);
        axe.setStyle(Qt::DashLine);
        p.setPen(axe);
        p.drawLine(QPointF(50, haut - 8), QPointF(50, bas + 8));
    }
}

// ---- Cutting edge condition (the edge seen end-on, rake face on top) ----

void dessinerArete(QPainter& p, const QString& cle)
{
    const QChar k = cle.isEmpty() ? QChar() : cle.at(0);
    if (!QStringLiteral("EFKPST").contains(k)) return;
    // The wedge: rake face along the top, clearance face on the right.
    const QPointF coin(80, 22);
    QPainterPath c;
    c.moveTo(8, 92);
    c.lineTo(8, 22);
    const bool chanfrein = k == 'K' || k == 'P' || k == 'S' || k == 'T';
    const bool double_ = k == 'K' || k == 'P';
    const bool arrondi = k == 'E' || k == 'P' || k == 'S';
    if (!chanfrein) {
        if (arrondi) {
            c.lineTo(coin.x() - 12, coin.y());
            c.quadTo(coin, QPointF(coin.x(), coin.y() + 12));
        } else {
            c.lineTo(coin);
        }
    } else {
        // Negative land(s) on the rake face.
        c.lineTo(coin.x() - 30, coin.y());
        if (double_) {
            c.lineTo(coin.x() - 14, coin.y() + 5);
            if (arrondi) {
                c.lineTo(coin.x() - 5, coin.y() + 14);
                c.quadTo(QPointF(coin.x(), coin.y() + 20), QPointF(coin.x(), coin.y() + 26));
            } else {
                c.lineTo(coin.x(), coin.y() + 20);
            }
        } else if (arrondi) {
            c.lineTo(coin.x() - 6, coin.y() + 11);
            c.quadTo(QPointF(coin.x(), coin.y() + 14), QPointF(coin.x(), coin.y() + 22));
        } else {
            c.lineTo(coin.x(), coin.y() + 16);
        }
    }
    c.lineTo(coin.x() + 6, 92); // clearance face
    c.closeSubpath();
    remplir(p, c, Plaquette);
    // The edge itself in red.
    p.setPen(trait(Arete, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(coin.x() - 4, coin.y() + 6), 16, 16);
}

// ---- Hand: a holder seen from above, the insert's corner and the feed ----

void dessinerSens(QPainter& p, const QString& cle)
{
    const QChar k = cle.isEmpty() ? QChar() : cle.at(0);
    if (k != 'R' && k != 'L' && k != 'N') return;
    const double cx = k == 'R' ? 40 : k == 'L' ? 60 : 50;
    remplir(p, polygone(QPolygonF{{cx - 16, 98}, {cx + 16, 98}, {cx + 16, 44}, {cx - 16, 44}}), Acier);
    QPolygonF ins;
    if (k == 'R')
        ins = {{cx - 20, 34}, {cx - 2, 30}, {cx + 4, 50}, {cx - 14, 54}};
    else if (k == 'L')
        ins = {{cx + 20, 34}, {cx + 2, 30}, {cx - 4, 50}, {cx + 14, 54}};
    else
        ins = {{cx, 24}, {cx + 14, 42}, {cx, 58}, {cx - 14, 42}};
    remplir(p, polygone(ins), Plaquette);
    // Feed: a right-hand tool cuts towards the left, a left-hand one towards the right.
    if (k == 'R' || k == 'N') fleche(p, {cx - 4, 14}, {6, 14});
    if (k == 'L' || k == 'N') fleche(p, {cx + 4, 14}, {94, 14});
}

// ---- Insert clamping (seen from above) ----

void dessinerFixation(QPainter& p, const QString& cle)
{
    const QChar k = cle.isEmpty() ? QChar() : cle.at(0);
    if (!QStringLiteral("CDMKPSW").contains(k)) return;
    // The seat and the insert.
    remplir(p, polygone(QPolygonF{{30, 96}, {96, 96}, {96, 18}, {40, 18}, {30, 40}}), Acier);
    const QPolygonF ins = losange(80, 34).translated(-8, 4);
    remplir(p, polygone(ins), Plaquette);
    const QPointF centre(42, 54);
    const bool trou = k != 'C' && k != 'K';
    if (trou) {
        p.setPen(trait());
        p.setBrush(AcierClair);
        p.drawEllipse(centre, 8, 8);
    }
    auto brideDessus = [&](bool coin) {
        // A clamp finger reaching over the insert from behind.
        QPolygonF b = coin ? QPolygonF{{96, 30}, {96, 52}, {56, 58}, {48, 46}, {60, 36}}
                           : QPolygonF{{96, 40}, {96, 62}, {62, 64}, {58, 42}};
        remplir(p, polygone(b), Bride);
        p.setBrush(AcierClair);
        p.drawEllipse(QPointF(82, coin ? 42 : 51), 6, 6);
    };
    switch (k.toLatin1()) {
    case 'C': brideDessus(false); break;
    case 'K': { // a wedge pressing the insert against its seat
        remplir(p, polygone(QPolygonF{{70, 30}, {92, 30}, {86, 72}, {72, 72}}), Bride);
        p.setBrush(AcierClair);
        p.drawEllipse(QPointF(80, 51), 5, 5);
        break;
    }
    case 'D': // rigid clamp: finger down into the hole
        brideDessus(true);
        p.setBrush(Bride);
        p.drawEllipse(centre, 4, 4);
        break;
    case 'M': // pin in the hole and a clamp on top
        p.setBrush(Bride);
        p.drawEllipse(centre, 5, 5);
        brideDessus(false);
        break;
    case 'W': { // pin in the hole and a wedge
        p.setBrush(Bride);
        p.drawEllipse(centre, 5, 5);
        remplir(p, polygone(QPolygonF{{74, 24}, {92, 24}, {86, 58}, {76, 58}}), Bride);
        break;
    }
    case 'P': // lever pin through the hole
        p.setBrush(Bride);
        p.drawEllipse(centre, 5, 5);
        fleche(p, centre + QPointF(6, 6), centre + QPointF(22, 22), Bride);
        break;
    case 'S': { // countersunk screw
        p.setBrush(Bride);
        p.drawEllipse(centre, 7, 7);
        p.setPen(trait(AcierClair, 1.5));
        p.drawLine(centre + QPointF(-4, 0), centre + QPointF(4, 0));
        p.drawLine(centre + QPointF(0, -4), centre + QPointF(0, 4));
        break;
    }
    default: break;
    }
}

// ---- Holder styles ----

// Approach angle read from the style list's text ("L 95° (-5°)" -> 95).
double angleApproche(const QString& style)
{
    const auto& l = Tournage_Designation::Liste_Type_Support();
    const int i = Tournage_Designation::Position_Cle(l, style);
    if (i < 0) return 90;
    static const QRegularExpression re(QStringLiteral("^\\S+\\s+([0-9.]+)"));
    const auto m = re.match(l[i].texte);
    return m.hasMatch() ? m.captured(1).toDouble() : 90;
}

// How a style is drawn: the corner angle of the insert it usually holds and
// its layout: 'S' straight head cutting along the axis, 'O' offset head, 'F'
// facing (feeding across the axis).
struct DessinStyle {
    double coin;
    char mode;
};

DessinStyle dessinStyle(const QString& style)
{
    static const QHash<QString, DessinStyle> t{
        {"A", {60, 'S'}}, {"B", {90, 'S'}}, {"C", {90, 'F'}}, {"D", {90, 'S'}}, {"E", {60, 'S'}},
        {"F", {60, 'F'}}, {"G", {60, 'O'}}, {"H", {55, 'S'}}, {"J", {55, 'S'}}, {"K", {90, 'F'}},
        {"L", {80, 'S'}}, {"M", {55, 'S'}}, {"N", {60, 'S'}}, {"P", {35, 'S'}}, {"Q", {35, 'O'}},
        {"R", {90, 'O'}}, {"S", {90, 'O'}}, {"T", {60, 'O'}}, {"U", {55, 'F'}}, {"V", {35, 'S'}},
        {"W", {60, 'F'}}, {"X", {80, 'O'}}, {"Y", {80, 'S'}}, {"Z", {60, 'F'}},
    };
    return t.value(style, {80, 'S'});
}

QPolygonF enveloppe(std::vector<QPointF> pts)
{
    std::sort(pts.begin(), pts.end(), [](QPointF a, QPointF b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); });
    auto croix = [](QPointF o, QPointF a, QPointF b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    std::vector<QPointF> h(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && croix(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && croix(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
        h[k++] = pts[i - 1];
    }
    h.resize(k > 0 ? k - 1 : 0);
    return QPolygonF(QList<QPointF>(h.begin(), h.end()));
}

// A right-hand holder seen from above, feeding to the left; the workpiece
// is above. Bar type 1: square shank across the workpiece axis; 2: round
// boring bar along it.
void dessinerSupport(QPainter& p, const QString& style, int typeBarre)
{
    const double kappa = angleApproche(style);
    const DessinStyle ds = dessinStyle(style);
    const double eps = ds.coin;
    const bool face = ds.mode == 'F';
    const double s = typeBarre == 2 ? 20 : 22; // insert edge length
    // Feed to the left along the axis, or upwards across it for a facing style.
    const double avance = face ? 270 : 180;
    const double tPrincipale = avance - kappa;
    const double tSecondaire = tPrincipale - eps;
    QPointF pointe(typeBarre == 2 ? 16 : 30, typeBarre == 2 ? 30 : 16);
    if (face) pointe += QPointF(typeBarre == 2 ? 4 : 22, 4);
    std::vector<QPointF> ins{pointe, pointe + dir(tPrincipale) * s};
    if (std::abs(eps - 60) < 1e-6) {
        ins.push_back(pointe + dir(tSecondaire) * s);
    } else {
        ins.push_back(pointe + dir(tPrincipale) * s + dir(tSecondaire) * s);
        ins.push_back(pointe + dir(tSecondaire) * s);
    }
    double minX = 1e9, maxY = -1e9, minY = 1e9;
    for (const QPointF& q : ins) {
        minX = std::min(minX, q.x());
        maxY = std::max(maxY, q.y());
        minY = std::min(minY, q.y());
    }
    const double decale = ds.mode == 'O' ? 14 : 0; // offset heads sit beside the shank
    std::vector<QPointF> tete(ins.begin(), ins.end());
    if (typeBarre == 2) {
        const double y0 = std::max(pointe.y() + 6, minY + 6) + decale / 2, y1 = y0 + 34;
        const double x0 = std::max(std::min(minX, pointe.x()), 4.0);
        tete.push_back({x0 + 30, y0});
        tete.push_back({x0 + 30, y1});
        tete.push_back({x0 + decale, y1});
        remplir(p, polygone(QPolygonF{{x0 + 20, y0}, {98, y0}, {98, y1}, {x0 + 20, y1}}), Acier);
        p.setPen(trait(AcierClair, 2));
        p.drawLine(QPointF(x0 + 24, y0 + 8), QPointF(96, y0 + 8));
        // The bar seen from its end, to tell it round.
        p.setPen(trait());
        p.setBrush(Acier);
        p.drawEllipse(QPointF(84, 86), 11, 11);
        p.setBrush(Plaquette);
        p.drawEllipse(QPointF(84, 75), 3, 3);
    } else {
        const double x0 = std::max(minX, 2.0) + decale, x1 = x0 + 34;
        const double y0 = std::max(maxY, pointe.y() + 14) + decale / 2;
        tete.push_back({x0, y0 + 6});
        tete.push_back({x1, y0 + 6});
        tete.push_back({x1, std::min(minY, y0)});
        remplir(p, polygone(QPolygonF{{x0, y0}, {x1, y0}, {x1, 98}, {x0, 98}}), Acier);
        p.setPen(trait(AcierClair, 2));
        p.drawLine(QPointF(x0 + 8, y0 + 6), QPointF(x0 + 8, 96));
    }
    remplir(p, polygone(enveloppe(tete)), Acier);
    remplir(p, polygone(QPolygonF(QList<QPointF>(ins.begin(), ins.end()))), Plaquette);
    // The main cutting edge and the feed.
    p.setPen(trait(Arete, 2));
    p.drawLine(pointe, pointe + dir(tPrincipale) * s);
    const QPointF depart = pointe + (face ? QPointF(-8, -3) : QPointF(-3, -8));
    fleche(p, depart, depart + dir(avance) * (face ? 12 : 20));
}

// ---- Chamfer sketches ----

void dessinerChanfrein(QPainter& p, int n)
{
    // The cutting corner with its chamfer, seen end-on.
    QPainterPath c;
    c.moveTo(6, 94);
    c.lineTo(6, 30);
    c.lineTo(56, 30);
    c.lineTo(86, 52);
    c.lineTo(90, 94);
    c.closeSubpath();
    remplir(p, c, PlaquetteClair);
    p.setPen(trait(Cote, 1.2));
    if (n == 1) {
        // Angle between the rake face and the chamfer.
        QPen l = trait(Cote);
        l.setStyle(Qt::DashLine);
        p.setPen(l);
        p.drawLine(QPointF(56, 30), QPointF(96, 30));
        p.setPen(trait(Cote, 1.2));
        p.drawArc(QRectF(56 - 28, 30 - 28, 56, 56), 0, -36 * 16);
        QFont f = p.font();
        f.setPixelSize(20);
        p.setFont(f);
        p.drawText(QRectF(62, 2, 36, 26), Qt::AlignCenter, QStringLiteral("α"));
    } else {
        // Width of the chamfer along the rake face.
        p.drawLine(QPointF(56, 30), QPointF(56, 12));
        p.drawLine(QPointF(86, 52), QPointF(86, 12));
        fleche(p, QPointF(70, 16), QPointF(57, 16), Cote);
        fleche(p, QPointF(72, 16), QPointF(85, 16), Cote);
        QFont f = p.font();
        f.setPixelSize(20);
        p.setFont(f);
        p.drawText(QRectF(20, 0, 34, 26), Qt::AlignCenter, QStringLiteral("b"));
    }
}

} // namespace

QPixmap Image(Liste liste, const QString& cle, int taille)
{
    return toile(taille, taille, [&](QPainter& p) {
        switch (liste) {
        case Liste::TypePlaquette: dessinerFormePlaquette(p, cle); break;
        case Liste::SectionPlaquette: dessinerSection(p, cle); break;
        case Liste::AreteCoupe: dessinerArete(p, cle); break;
        case Liste::SensCoupe: dessinerSens(p, cle); break;
        case Liste::Fixation: dessinerFixation(p, cle); break;
        case Liste::TypeSupport:
            if (Tournage_Designation::Position_Cle(Tournage_Designation::Liste_Type_Support(), cle) >= 0)
                dessinerSupport(p, cle, 1);
            break;
        }
    });
}

QPixmap Image_Support(const QString& cle)
{
    if (cle.size() != 2) return {};
    const QString style = cle.left(1);
    const int type = cle.at(1).digitValue();
    if (Tournage_Designation::Cle_Image_Support(style, type) != cle) return {};
    return toile(LargeurSupport, HauteurSupport, [&](QPainter& p) { dessinerSupport(p, style, type); });
}

QPixmap Image_Chanfrein(int n, int taille)
{
    if (n != 1 && n != 2) return {};
    return toile(taille, taille, [&](QPainter& p) { dessinerChanfrein(p, n); });
}

} // namespace Images_Tournage
