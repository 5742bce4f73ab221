/*
 * Draws the application's icons as vector shapes on a 16 by 16 unit box, so that one set of
 * coordinates serves every pixel size. A key such as Tool_ENDCUTTER is first reduced by
 * cleAffichee to one that can be drawn, then dessiner uses its prefix to pick the painter for
 * tools, assemblies, components or the remaining pictures. Most cutters are plain data, a half
 * outline with a colour and a decoration, which a single routine mirrors and paints. Turning
 * tools, the boring head and the holders have drawing code of their own. The key list decides what
 * counts as known, and finished icons stay in a cache under the key actually drawn.
 */
#include "ui/main/icones.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSet>
#include <cmath>
#include <functional>
#include <vector>

namespace Icones {

namespace {

// Each name yields two keys in clesImageList, one with Tool_ and one with Assm_. A new name also
// needs a branch in profilOutil, or an entry in estTour with a shape in dessinerTour; without
// either it is drawn with the plain fallback outline.
const char* const TypesOutil[] = {
    "SPHERECUTTER", "ENDCUTTER", "CONECUTTER", "THREADCUTTER", "CENTERCUTTER", "SPOTCUTTER",
    "TWISTCUTTER", "BURRCUTTER", "TAPCUTTER", "REAMERCUTTER", "BORINGCUTTER", "SPECIALCUTTER",
    "STEPCUTTER", "SIDECUTTER", "3DCUTTER", "TOUCHPROBE", "7PARAMETERCUTTER", "10PARAMETERCUTTER",
    "FREEFORMCUTTER", "HIGHSPEEDCUTTER", "COUNTERBORECUTTER", "FACEMILL", "FLATMILL", "INSERTDRILL",
    "GUNDRILL", "CONICBULLNOSECUTTER", "TSLOTCUTTER", "REVDRILLCUTTER", "DOVETAILCUTTER",
    "BARRELCUTTER", "PLUNGECUTTER", "LASERBEAM", "LASERBEAM3D", "ISOTURNING", "GROOVING", "PARTING",
    "THREADING", "PROFILEINSERT"};

// Names that follow Comp_ in a key. The last branch of dessinerComposant takes whatever the
// earlier ones did not match, so a name added here without its own branch would be drawn as the
// spindle.
const char* const ClassesComposant[] = {"BASICHOLDER", "INTERHOLDER", "TOOLHOLDER",
                                         "3DCOMP",      "LATHEHOLDER", "SPINDLE"};

// ---- Colours ----
const QColor Contour(40, 44, 52);
const QColor Queue(188, 196, 208);       // shanks: bright steel
const QColor Fraise(70, 120, 200);       // milling cutters
const QColor Foret(214, 160, 30);        // drilling tools
const QColor Tour(58, 150, 80);          // turning tools
const QColor Plaquette(60, 60, 66);      // inserts
const QColor Porte(120, 130, 144);       // holders
const QColor PorteClair(160, 168, 180);
const QColor Laser(200, 40, 60);

// ---- A tiny pixel font (3 x 5 cells, 5 x 5 for M) for the few letters an
// icon carries; legible at 16 pixels because each cell is one pixel there.
const QHash<QChar, QStringList>& glyphes()
{
    // The rows of a glyph must all have the same length, because the first row alone gives the
    // advance to the next letter. Widths may differ between glyphs: one cell for the exclamation
    // mark, five for M.
    static const QHash<QChar, QStringList> g = {
        {'0', {"###", "#.#", "#.#", "#.#", "###"}},
        {'1', {".#.", "##.", ".#.", ".#.", "###"}},
        {'3', {"###", "..#", ".##", "..#", "###"}},
        {'7', {"###", "..#", ".#.", ".#.", ".#."}},
        {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
        {'E', {"###", "#..", "##.", "#..", "###"}},
        {'F', {"###", "#..", "##.", "#..", "#.."}},
        {'L', {"#..", "#..", "#..", "#..", "###"}},
        {'S', {"###", "#..", "###", "..#", "###"}},
        {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}},
        {'!', {"#", "#", "#", ".", "#"}},
    };
    return g;
}

// Width in cells of a text of the pixel font (one blank cell between letters).
int largeurTexte(const QString& t)
{
    // Every letter adds its width plus one blank cell, and the blank after the last letter is
    // taken off at the end. "3D" gives 3 + 1 + 3 + 1 - 1 = 7, and an empty text gives 0 rather
    // than -1.
    int w = 0;
    for (QChar c : t)
        w += glyphes().value(c, {"..."}).first().size() + 1;
    return w > 0 ? w - 1 : 0;
}

// Writes a text of the pixel font with its top-left cell at (x, y).
void texte(QPainter& p, double x, double y, const QString& t, const QColor& c)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (QChar ch : t) {
        // A character without a glyph paints nothing but still advances by three cells and a
        // blank, the same width that largeurTexte counts for it, so centred text stays centred.
        const QStringList rows = glyphes().value(ch, {"...", "...", "...", "...", "..."});
        for (int r = 0; r < rows.size(); ++r)
            for (int k = 0; k < rows[r].size(); ++k)
                if (rows[r][k] == '#')
                    p.drawRect(QRectF(x + k, y + r, 1, 1));
        x += rows.first().size() + 1;
    }
    p.restore();
}

// Text centred on a point, on a small dark plate so that it reads over any body.
void etiquette(QPainter& p, double cx, double top, const QString& t, const QColor& fond,
               const QColor& encre = Qt::white)
{
    // The plate leaves one cell around the letters on each side. For "3D" centred on 8 the text is
    // 7 wide and starts at 4.5, while the plate runs from 3.5 to 12.5; its height of 7 is the five
    // rows plus two margins.
    const int w = largeurTexte(t);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fond);
    p.drawRect(QRectF(cx - w / 2.0 - 1, top - 1, w + 2, 7));
    p.restore();
    texte(p, cx - w / 2.0, top, t, encre);
}

QPen trait(const QColor& c = Contour, double w = 0.8)
{
    QPen pen(c, w);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// ---- Cutters: a half profile (radius, height) mirrored about x = 8 ----
struct Profil {
    // Points are (radius, height), with heights growing downwards. The last point should lie on
    // the axis, radius 0, so that the two mirrored halves meet there.
    std::vector<QPointF> demi;  // from the top of the shank down to the axis at the tip
    // Used twice by dessinerProfil: the steel colour stops at this height, and the decoration
    // takes its starting position from it.
    double finQueue = 6;        // height where the cutting part begins
    QColor corps;
    enum Deco { Aucune, Helice, Droites, Filet, Quadrillage, Plaquettes, Bille, Faisceau } deco = Aucune;
    QString marque;             // letters written on the body
};

// Goes down the right side in the order given, then back up the left side with the radii negated.
// Points on the axis are skipped on the way back, otherwise the tip would appear twice. The five
// points of ENDCUTTER give nine corners: (10.5, 1) down to (8, 14.5), then (4.8, 14.5) up to (5.5,
// 1).
QPolygonF silhouette(const std::vector<QPointF>& demi, double cx = 8)
{
    QPolygonF poly;
    for (const QPointF& pt : demi)
        poly << QPointF(cx + pt.x(), pt.y());
    for (auto it = demi.rbegin(); it != demi.rend(); ++it)
        if (it->x() != 0)
            poly << QPointF(cx - it->x(), it->y());
    return poly;
}

// Starts from a blue body with helical flutes and a shank ending at 6, and each branch states only
// what differs. A branch that sets no deco therefore gets the flutes. Radii go up to 6.8, which
// spans 1.2 to 14.8 once mirrored about 8 and leaves room in the box for the outline.
Profil profilOutil(const QString& k)
{
    using P = QPointF;
    Profil f;
    f.corps = Fraise;
    f.deco = Profil::Helice;
    if (k == "SPHERECUTTER")
        f.demi = {P(2.5, 1), P(2.5, 10), P(3.2, 10.5), P(3.2, 12), P(2.8, 13.4), P(1.8, 14.4), P(0, 14.9)};
    else if (k == "ENDCUTTER")
        f.demi = {P(2.5, 1), P(2.5, 7), P(3.2, 7.5), P(3.2, 14.5), P(0, 14.5)};
    else if (k == "CONECUTTER")
        f.demi = {P(2.5, 1), P(2.5, 6), P(3.5, 7), P(1.3, 14.5), P(0, 14.5)};
    else if (k == "THREADCUTTER") {
        // The radius alternates between 1.5 and 3.5, so the teeth are part of the outline itself
        // and no decoration is needed.
        f.demi = {P(2.2, 1), P(2.2, 6), P(1.5, 7), P(1.5, 8.5), P(3.5, 9.5), P(1.5, 10.5),
                  P(3.5, 11.5), P(1.5, 12.5), P(3.5, 13.5), P(1.5, 14.5), P(0, 14.5)};
        f.deco = Profil::Aucune;
    } else if (k == "CENTERCUTTER") {
        f.demi = {P(3.2, 1), P(3.2, 8), P(1.4, 10.5), P(1.2, 12.8), P(0, 14.8)};
        f.corps = Foret;
        f.deco = Profil::Aucune;
    } else if (k == "SPOTCUTTER") {
        f.demi = {P(3.5, 1), P(3.5, 10), P(0, 14.5)};
        f.corps = Foret;
        f.deco = Profil::Droites;
    } else if (k == "TWISTCUTTER") {
        f.demi = {P(2, 1), P(2, 4), P(2.2, 4.5), P(2.2, 12.8), P(0, 15)};
        f.corps = Foret;
    } else if (k == "BURRCUTTER") {
        f.demi = {P(1.2, 1), P(1.2, 7), P(3.2, 8), P(3.5, 11), P(2.2, 13.6), P(0, 14.6)};
        f.deco = Profil::Quadrillage;
    } else if (k == "TAPCUTTER") {
        f.demi = {P(2.3, 1), P(2.3, 6), P(2.6, 7), P(3.3, 7.8), P(2.6, 8.6), P(3.3, 9.4), P(2.6, 10.2),
                  P(3.3, 11), P(2.6, 11.8), P(2.6, 13), P(1.5, 14.5), P(0, 14.5)};
        f.corps = Foret;
        f.deco = Profil::Aucune;
    } else if (k == "REAMERCUTTER") {
        f.demi = {P(2, 1), P(2, 6), P(2.8, 7), P(2.8, 13.8), P(2.1, 14.6), P(0, 14.6)};
        f.corps = Foret;
        f.deco = Profil::Droites;
    } else if (k == "SPECIALCUTTER") {
        f.demi = {P(2.5, 1), P(2.5, 7), P(3.8, 8), P(2, 10), P(3.5, 11.5), P(2.2, 13), P(0, 14.8)};
        f.deco = Profil::Aucune;
        f.marque = "!";
    } else if (k == "STEPCUTTER") {
        f.demi = {P(3.3, 1), P(3.3, 6), P(3.3, 8), P(2, 9), P(2, 11.5), P(1.1, 12.5), P(1.1, 13.6), P(0, 15)};
        f.corps = Foret;
        f.deco = Profil::Aucune;
    } else if (k == "SIDECUTTER") {
        // Two points at the same height with different radii make a flat shoulder: the neck of 1.6
        // jumps to a disc of 6.8 at 9.5. The shank end is set to that same height so that the
        // steel colour stops exactly at the disc.
        f.demi = {P(1.6, 1), P(1.6, 9.5), P(6.8, 9.5), P(6.8, 13), P(1.6, 13), P(1.6, 14.5), P(0, 14.5)};
        f.finQueue = 9.5;
        f.deco = Profil::Droites;
    } else if (k == "3DCUTTER") {
        f.demi = {P(2.5, 1), P(2.5, 5), P(3.8, 6.5), P(3.8, 9), P(2.4, 12), P(0, 14.8)};
        f.finQueue = 5;
        f.deco = Profil::Aucune;
        f.marque = "3D";
    } else if (k == "TOUCHPROBE") {
        // The stem stops at 11.2 because the ball is added separately by dessinerProfil. Centred
        // at 13 with radius 2.2, it begins at 10.8 and so overlaps the end of the stem without a
        // gap.
        f.demi = {P(3.4, 1), P(3.4, 6), P(1.2, 7.5), P(0.6, 8), P(0.6, 11.2), P(0, 11.2)};
        f.corps = Queue;
        f.deco = Profil::Bille;
    } else if (k == "7PARAMETERCUTTER") {
        f.demi = {P(2.5, 1), P(2.5, 5), P(3.8, 6), P(3.8, 12.5), P(2.8, 14.3), P(0, 14.6)};
        f.finQueue = 5;
        f.deco = Profil::Aucune;
        f.marque = "7";
    } else if (k == "10PARAMETERCUTTER") {
        f.demi = {P(2.5, 1), P(2.5, 5), P(4.2, 6), P(4.2, 12), P(3.2, 13.8), P(1.5, 14.6), P(0, 14.6)};
        f.finQueue = 5;
        f.deco = Profil::Aucune;
        f.marque = "10";
    } else if (k == "FREEFORMCUTTER") {
        f.demi = {P(2.5, 1), P(2.5, 6), P(3.8, 7.5), P(2.6, 9), P(3.8, 10.5), P(2.6, 12), P(3, 13.2), P(0, 14.8)};
        f.deco = Profil::Aucune;
    } else if (k == "HIGHSPEEDCUTTER") {
        f.demi = {P(2.5, 1), P(2.5, 7), P(3.4, 7.5), P(3.4, 13.5), P(2.6, 14.6), P(0, 14.6)};
        f.corps = QColor(220, 90, 40);
    } else if (k == "COUNTERBORECUTTER") {
        f.demi = {P(2, 1), P(2, 6), P(3.8, 7), P(3.8, 11.5), P(1.2, 11.5), P(1.2, 14.6), P(0, 14.6)};
        f.corps = Foret;
        f.deco = Profil::Droites;
    } else if (k == "FACEMILL") {
        f.demi = {P(1.8, 1), P(1.8, 6.5), P(6.8, 6.5), P(6.8, 11.8), P(6, 12.8), P(0, 12.8)};
        f.finQueue = 6.5;
        f.deco = Profil::Plaquettes;
    } else if (k == "FLATMILL") {
        f.demi = {P(2, 1), P(2, 7), P(4.8, 7), P(4.8, 13.6), P(0, 13.6)};
        f.finQueue = 7;
        f.deco = Profil::Droites;
    } else if (k == "INSERTDRILL") {
        f.demi = {P(2.8, 1), P(2.8, 5), P(2.4, 5.5), P(2.4, 12.6), P(1.6, 13.8), P(0, 14.6)};
        f.finQueue = 5;
        f.corps = Foret;
        f.deco = Profil::Plaquettes;
    } else if (k == "GUNDRILL") {
        f.demi = {P(2.6, 1), P(2.6, 4), P(1.1, 5), P(1.1, 13.8), P(0.4, 15), P(0, 15)};
        f.finQueue = 4.5;
        f.corps = QColor(170, 120, 30);
        f.deco = Profil::Aucune;
    } else if (k == "CONICBULLNOSECUTTER") {
        f.demi = {P(2.5, 1), P(2.5, 6), P(3.6, 7), P(2.3, 12.6), P(1.7, 14.2), P(0, 14.6)};
    } else if (k == "TSLOTCUTTER") {
        f.demi = {P(1.4, 1), P(1.4, 10), P(5.8, 10), P(5.8, 13.8), P(0, 13.8)};
        f.finQueue = 10;
        f.deco = Profil::Droites;
    } else if (k == "REVDRILLCUTTER") {
        f.demi = {P(2.2, 1), P(2.2, 6), P(1.2, 7), P(1.2, 10), P(3.6, 12.4), P(3.6, 13.4), P(1.2, 13.4),
                  P(1.2, 14), P(0, 15)};
        f.corps = Foret;
        f.deco = Profil::Aucune;
    } else if (k == "DOVETAILCUTTER") {
        f.demi = {P(1.6, 1), P(1.6, 9), P(2.8, 9), P(6, 13.8), P(0, 13.8)};
        f.finQueue = 9;
        f.deco = Profil::Droites;
    } else if (k == "BARRELCUTTER") {
        f.demi = {P(2, 1), P(2, 5.5), P(3.4, 7), P(4, 9.8), P(3.4, 12.6), P(2, 14.2), P(0, 14.6)};
        f.finQueue = 5.5;
    } else if (k == "PLUNGECUTTER") {
        // The axis point lies at 13.2, above the rim at 14.6, which hollows the end face.
        f.demi = {P(2.5, 1), P(2.5, 6), P(3.5, 7), P(3.5, 14.6), P(1.6, 14.6), P(0, 13.2)};
        f.deco = Profil::Droites;
    } else if (k == "LASERBEAM" || k == "LASERBEAM3D") {
        // The nozzle ends at 9.5 and the rest of the box is left for the beam, which
        // dessinerProfil draws from 9.8 down to 15.6. The 3D variant shares all of this and only
        // adds its letters.
        f.demi = {P(3.6, 1), P(3.6, 5), P(1.2, 9.5), P(0, 9.5)};
        f.finQueue = 5;
        f.corps = PorteClair;
        f.deco = Profil::Faisceau;
        if (k == "LASERBEAM3D")
            f.marque = "3D";
    } else {
        // Same outline as ENDCUTTER. Reached by a name that has no branch above and that
        // dessinerOutil has not sent elsewhere.
        f.demi = {P(2.5, 1), P(2.5, 7), P(3.2, 7.5), P(3.2, 14.5), P(0, 14.5)};
    }
    return f;
}

// Draws a cutter silhouette (already placed in the 16-unit box).
void dessinerProfil(QPainter& p, const Profil& f)
{
    // The order of painting matters: body colour, steel over the shank, decoration, outline, then
    // the parts that stick out of the body and the letters. Each later layer has to cover the
    // edges of the earlier ones.
    const QPolygonF poly = silhouette(f.demi);
    p.setPen(Qt::NoPen);
    p.setBrush(f.corps);
    p.drawPolygon(poly);
    // The shank in steel over the top part.
    p.save();
    // The same polygon is painted again, but the clip lets only the part above finQueue through,
    // so the shank follows the outline exactly. The restore then lifts the clip.
    p.setClipRect(QRectF(0, 0, 16, f.finQueue));
    p.setBrush(Queue);
    p.drawPolygon(poly);
    p.restore();

    p.save();
    // Lines may be drawn well past the body since this clip cuts them at the outline. It has to be
    // lifted before the outline is stroked, as it would hide the outer half of the stroke, and
    // before the ball or beam, which lie beyond the body.
    p.setClipPath([&] { QPainterPath pp; pp.addPolygon(poly); return pp; }());
    p.setPen(trait(f.corps.darker(170), 0.7));
    const double y0 = f.finQueue;
    switch (f.deco) {
    case Profil::Helice:
        // Starts 2 above the shank end so that the slanted lines already fill the top of the
        // cutting part. With a shank end of 6, y takes the values 4, 6.6, 9.2, 11.8 and 14.4, each
        // line rising 4 units from left to right.
        for (double y = y0 - 2; y < 16; y += 2.6)
            p.drawLine(QPointF(3, y + 3), QPointF(13, y - 1));
        break;
    case Profil::Droites:
        p.drawLine(QPointF(6.5, y0 + 0.5), QPointF(6.5, 16));
        p.drawLine(QPointF(9.5, y0 + 0.5), QPointF(9.5, 16));
        break;
    case Profil::Quadrillage:
        // Two families of parallel lines with opposite slopes form the cross-hatching. They start
        // 6 above the shank end because each line spans 5 units of height.
        for (double y = y0 - 6; y < 16; y += 2)
            p.drawLine(QPointF(3, y + 5), QPointF(13, y));
        for (double y = y0 - 6; y < 16; y += 2)
            p.drawLine(QPointF(3, y), QPointF(13, y + 5));
        break;
    case Profil::Plaquettes:
        p.setPen(Qt::NoPen);
        p.setBrush(Plaquette);
        // Inserts go on the corners of the profile that lie over 1 below the shank end and away
        // from the axis. For FACEMILL these are (6.8, 11.8) and (6, 12.8). Each is a square of 1.8
        // with its outer lower corner on the point, so the first gives 13 to 14.8 on the right and
        // 1.2 to 3 on the left. The comma keeps both drawRect calls under the if.
        for (const QPointF& pt : f.demi)
            if (pt.y() > y0 + 1 && pt.x() > 1)
                p.drawRect(QRectF(8 + pt.x() - 1.8, pt.y() - 1.8, 1.8, 1.8)),
                    p.drawRect(QRectF(8 - pt.x(), pt.y() - 1.8, 1.8, 1.8));
        break;
    // Bille and Faisceau also come here: they are drawn after the clip is lifted, further down.
    default:
        break;
    }
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(trait());
    p.drawPolygon(poly);

    if (f.deco == Profil::Bille) {
        p.setPen(trait(QColor(120, 10, 10)));
        p.setBrush(QColor(220, 40, 40));
        p.drawEllipse(QPointF(8, 13), 2.2, 2.2);
    } else if (f.deco == Profil::Faisceau) {
        // A wide red stroke with a thin pale one on top gives the beam a bright core.
        p.setPen(QPen(Laser, 1.6));
        p.drawLine(QPointF(8, 9.8), QPointF(8, 15.6));
        p.setPen(QPen(QColor(255, 160, 160), 0.6));
        p.drawLine(QPointF(8, 9.8), QPointF(8, 15.6));
    }
    // The label normally has its top at 8.5. A laser's letters go lower, at 10, below the nozzle;
    // their plate then ends at 16, the very edge of the box.
    if (!f.marque.isEmpty())
        etiquette(p, 8, f.deco == Profil::Faisceau ? 10 : 8.5, f.marque, f.corps.darker(200));
}

// Turning tools lie across: a square shank from the left, the insert at the tip.
void dessinerTour(QPainter& p, const QString& k)
{
    // Body first, insert over its right end. PARTING has a body of its own that narrows to a
    // blade, and the last branch takes any name not tested before it, which is PROFILEINSERT as
    // long as estTour lists the same five names.
    p.setPen(trait());
    p.setBrush(Tour);
    QPolygonF corps;
    if (k == "PARTING")
        corps << QPointF(0.5, 4) << QPointF(9, 4) << QPointF(9, 7.5) << QPointF(12.5, 7.5) << QPointF(12.5, 10)
              << QPointF(0.5, 10);
    else
        corps << QPointF(0.5, 4.5) << QPointF(9.5, 4.5) << QPointF(12, 7) << QPointF(12, 11) << QPointF(0.5, 11);
    p.drawPolygon(corps);
    p.setBrush(Plaquette);
    p.setPen(trait(QColor(20, 20, 20), 0.6));
    if (k == "ISOTURNING") {
        QPolygonF ins;
        ins << QPointF(9.5, 8) << QPointF(12.5, 5.5) << QPointF(15.6, 8.8) << QPointF(12.6, 11.5);
        p.drawPolygon(ins);
        p.setBrush(QColor(230, 230, 230));
        p.drawEllipse(QPointF(12.6, 8.6), 0.8, 0.8);
    } else if (k == "GROOVING") {
        p.drawRect(QRectF(10, 6.5, 3, 8.5));
    } else if (k == "PARTING") {
        p.drawRect(QRectF(12.5, 7.8, 3, 2));
        p.drawRect(QRectF(14.2, 7.8, 1.4, 7.4));
    } else if (k == "THREADING") {
        QPolygonF ins;
        ins << QPointF(9.5, 6.5) << QPointF(15.5, 6.5) << QPointF(12.5, 14.5);
        p.drawPolygon(ins);
    } else { // PROFILEINSERT
        p.drawEllipse(QPointF(12.4, 10.2), 3.2, 3.2);
        p.setBrush(QColor(230, 230, 230));
        p.drawEllipse(QPointF(12.4, 10.2), 0.9, 0.9);
    }
}

// Drawn by hand because the bar is off centre, which the mirrored half profile cannot express.
void dessinerAlesage(QPainter& p)
{
    // A boring head: a round body and an offset bar with its insert.
    p.setPen(trait());
    p.setBrush(Queue);
    p.drawRect(QRectF(5, 0.8, 6, 5));
    p.setBrush(Foret);
    p.drawRect(QRectF(3.5, 5.8, 9, 3.2));
    QPolygonF barre;
    // The bar turns left at its foot, from 6 to 4.5, and the insert painted afterwards from 3.2 to
    // 5.2 overlaps that foot and protrudes beyond it.
    barre << QPointF(6, 9) << QPointF(9, 9) << QPointF(9, 14.2) << QPointF(4.5, 14.2) << QPointF(4.5, 12.8)
          << QPointF(6, 12.8);
    p.drawPolygon(barre);
    p.setBrush(Plaquette);
    p.drawRect(QRectF(3.2, 12.6, 2, 2));
}

// Must agree with the branches of dessinerTour. A turning name missing here would go to
// profilOutil and be drawn as an upright cutter.
bool estTour(const QString& k)
{
    return k == "ISOTURNING" || k == "GROOVING" || k == "PARTING" || k == "THREADING" || k == "PROFILEINSERT";
}

void dessinerOutil(QPainter& p, const QString& k)
{
    if (estTour(k))
        dessinerTour(p, k);
    else if (k == "BORINGCUTTER")
        dessinerAlesage(p);
    else
        dessinerProfil(p, profilOutil(k));
}

// ---- Holders and components ----
void portePince(QPainter& p, const QColor& c)
{
    // A steep-taper tool holder: cone, flange with its groove, nose.
    p.setPen(trait());
    // The shape covers heights 0.6 to 10.8 only, in the upper part of the box. Callers shift it
    // down to centre it when it stands alone, or squash it to leave room for a cutter.
    p.setBrush(c);
    QPolygonF cone;
    cone << QPointF(5.6, 0.6) << QPointF(10.4, 0.6) << QPointF(11.6, 5) << QPointF(4.4, 5);
    p.drawPolygon(cone);
    p.drawRect(QRectF(2.2, 5, 11.6, 3));
    p.setPen(trait(c.darker(160), 0.7));
    p.drawLine(QPointF(2.6, 6.5), QPointF(13.4, 6.5));
    p.setPen(trait());
    QPolygonF nez;
    nez << QPointF(4.4, 8) << QPointF(11.6, 8) << QPointF(10.2, 10.8) << QPointF(5.8, 10.8);
    p.drawPolygon(nez);
}

void dessinerComposant(QPainter& p, const QString& k)
{
    p.setPen(trait());
    if (k == "BASICHOLDER") {
        p.setBrush(Porte);
        p.drawRect(QRectF(3.5, 2, 9, 12));
        p.setBrush(PorteClair);
        p.drawRect(QRectF(3.5, 2, 9, 2.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 10, 3, 4));
    } else if (k == "INTERHOLDER") {
        p.setBrush(Porte);
        p.drawRect(QRectF(4, 0.8, 8, 3.4));
        p.setBrush(PorteClair);
        p.drawRect(QRectF(6.2, 4.2, 3.6, 7.6));
        p.setBrush(Porte);
        p.drawRect(QRectF(4.6, 11.8, 6.8, 3.4));
    } else if (k == "TOOLHOLDER") {
        p.save();
        // Moves the holder from 0.6 to 10.8 down to 2.8 to 13, about centred in the box.
        p.translate(0, 2.2);
        portePince(p, Porte);
        p.restore();
    } else if (k == "3DCOMP") {
        // Three faces of a cube sharing the corner (8, 7.5), with a light top, a middle tone on
        // the left and a dark right side to suggest depth.
        QPolygonF haut, gauche, droite;
        haut << QPointF(8, 1.5) << QPointF(14, 4.5) << QPointF(8, 7.5) << QPointF(2, 4.5);
        gauche << QPointF(2, 4.5) << QPointF(8, 7.5) << QPointF(8, 14.5) << QPointF(2, 11.5);
        droite << QPointF(8, 7.5) << QPointF(14, 4.5) << QPointF(14, 11.5) << QPointF(8, 14.5);
        p.setBrush(QColor(200, 205, 215));
        p.drawPolygon(haut);
        p.setBrush(Porte);
        p.drawPolygon(gauche);
        p.setBrush(Porte.darker(130));
        p.drawPolygon(droite);
    } else if (k == "LATHEHOLDER") {
        p.setBrush(Porte);
        p.drawRect(QRectF(0.6, 6, 9, 5));
        p.setBrush(PorteClair);
        p.drawRect(QRectF(9.6, 2.5, 5.6, 11.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(11, 4.2, 2.8, 2.8));
        p.drawRect(QRectF(11, 9.4, 2.8, 2.8));
    } else { // SPINDLE
        p.setBrush(QColor(90, 100, 116));
        p.drawRect(QRectF(1.5, 0.8, 13, 9));
        p.setBrush(PorteClair);
        QPolygonF nez;
        nez << QPointF(4, 9.8) << QPointF(12, 9.8) << QPointF(10.5, 14.8) << QPointF(5.5, 14.8);
        p.drawPolygon(nez);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 5.2), 2.4, 2.4);
    }
}

// ---- Assemblies: a holder above, the cutter below ----
void dessinerAssemblage(QPainter& p, const QString& k)
{
    if (k == "ONLYHOLDER") {
        p.save();
        p.translate(0, 2.4);
        portePince(p, Porte);
        p.restore();
        return;
    }
    // The cutter is drawn first so that the holder hides the top of its shank. A point is scaled,
    // then shifted: the axis at 8 becomes 3.2 + 8 * 0.6 = 8 and stays centred, and a shank top at
    // 1 lands at 6.44. The holder's nose, squashed by 0.62, reaches 10.8 * 0.62 = 6.7, so the two
    // overlap slightly. Swapping translate and scale would scale the shift as well and move the
    // cutter off the axis.
    p.save();
    p.translate(3.2, 5.8);
    p.scale(0.6, 0.64);
    dessinerOutil(p, k);
    p.restore();
    p.save();
    p.scale(1.0, 0.62);
    portePince(p, Porte);
    p.restore();
}

// ---- Files, folders and lists ----
void page(QPainter& p, const QColor& fond = Qt::white)
{
    p.setPen(trait());
    p.setBrush(fond);
    QPolygonF f;
    f << QPointF(2.5, 0.8) << QPointF(10, 0.8) << QPointF(13.5, 4.3) << QPointF(13.5, 15.2) << QPointF(2.5, 15.2);
    p.drawPolygon(f);
    p.setBrush(QColor(210, 210, 210));
    // The grey triangle covers the cut corner of the sheet and reads as a folded edge; it shares
    // its two slanted points with the page outline.
    QPolygonF coin;
    coin << QPointF(10, 0.8) << QPointF(10, 4.3) << QPointF(13.5, 4.3);
    p.drawPolygon(coin);
}

void lignes(QPainter& p)
{
    // Four lines, at 6.5, 8.5, 10.5 and 12.5, all below the folded corner, which ends at 4.3.
    p.setPen(trait(QColor(120, 130, 150), 0.8));
    for (double y = 6.5; y < 14; y += 2)
        p.drawLine(QPointF(4.5, y), QPointF(11.5, y));
}

void coche(QPainter& p, const QPointF& o, double s, const QColor& c = QColor(30, 150, 50))
{
    QPen pen(c, 2.0 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPolygonF v;
    v << o + QPointF(0, 2.5 * s) << o + QPointF(2.2 * s, 4.8 * s) << o + QPointF(6.5 * s, 0);
    p.drawPolyline(v);
}

// Here c is the centre and r the reach of each arm along both axes. The pen width is fixed, so
// round caps add 1 unit beyond the ends whatever r is.
void croix(QPainter& p, const QPointF& c, double r, const QColor& col = QColor(210, 30, 30))
{
    QPen pen(col, 2.0, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
    p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
}

void dossier(QPainter& p)
{
    p.setPen(trait(QColor(120, 90, 10)));
    p.setBrush(QColor(232, 186, 60));
    QPolygonF dos;
    dos << QPointF(0.8, 3) << QPointF(6, 3) << QPointF(7.5, 4.6) << QPointF(15.2, 4.6) << QPointF(15.2, 14)
        << QPointF(0.8, 14);
    p.drawPolygon(dos);
    // The front panel hides the back from 6.5 downwards, leaving only the tab and a strip above it
    // visible.
    p.setBrush(QColor(250, 214, 100));
    QPolygonF face;
    face << QPointF(0.8, 6.5) << QPointF(15.2, 6.5) << QPointF(15.2, 14) << QPointF(0.8, 14);
    p.drawPolygon(face);
}

void pastille(QPainter& p, const QColor& fond, const QString& lettres, const QColor& bord)
{
    p.setPen(trait(bord, 1.0));
    p.setBrush(fond);
    p.drawEllipse(QPointF(8, 8), 6.8, 6.8);
    // Letters are centred on 8 both ways: five rows from 5.5 end at 10.5, and a letter three cells
    // wide starts at 6.5. With an empty text the disc stays bare for the caller to draw on.
    if (!lettres.isEmpty()) {
        const int w = largeurTexte(lettres);
        texte(p, 8 - w / 2.0, 5.5, lettres, Qt::white);
    }
}

// Handles the keys without a prefix part, including the bare Comp, Tool and Assm that stand in for
// unknown types. There is no final else, so a key added to clesImageList without a branch here
// gives a fully transparent picture.
void dessinerDivers(QPainter& p, const QString& k)
{
    if (k == "Racine") {
        // The library: a cabinet of three drawers.
        p.setPen(trait(QColor(80, 50, 20)));
        p.setBrush(QColor(176, 118, 60));
        p.drawRect(QRectF(1.5, 1, 13, 14));
        p.setBrush(QColor(214, 160, 96));
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(3, 2.5 + i * 4.2, 10, 3.4));
        p.setPen(trait(QColor(60, 40, 20), 1.2));
        // Each handle lies on the middle of its drawer: the first drawer starts at 2.5 and is 3.4
        // high, so its middle is 4.2, and both loops use the same step of 4.2.
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(6.5, 4.2 + i * 4.2), QPointF(9.5, 4.2 + i * 4.2));
    } else if (k == "Comp") {
        p.save();
        p.translate(0, 2.2);
        portePince(p, PorteClair);
        p.restore();
    } else if (k == "Tool") {
        // The generic tool borrows the ENDCUTTER profile and changes only its colour, so altering
        // that profile changes this icon and the generic assembly as well.
        Profil f = profilOutil("ENDCUTTER");
        f.corps = QColor(110, 150, 210);
        dessinerProfil(p, f);
    } else if (k == "Assm") {
        p.save();
        p.translate(3.2, 5.8);
        p.scale(0.6, 0.64);
        Profil f = profilOutil("ENDCUTTER");
        f.corps = QColor(110, 150, 210);
        dessinerProfil(p, f);
        p.restore();
        p.save();
        p.scale(1.0, 0.62);
        portePince(p, PorteClair);
        p.restore();
    } else if (k == "File") {
        page(p);
        lignes(p);
    } else if (k == "FileFound") {
        page(p);
        lignes(p);
        coche(p, QPointF(6.5, 9), 1.1);
    } else if (k == "Equivalence") {
        p.setPen(trait(QColor(20, 110, 40)));
        p.setBrush(QColor(60, 180, 90));
        p.drawEllipse(QPointF(8, 8), 7, 7);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 5.2, 8, 1.9));
        p.drawRect(QRectF(4, 8.9, 8, 1.9));
    } else if (k == "NonEquivalence") {
        p.setPen(trait(QColor(120, 10, 10)));
        p.setBrush(QColor(215, 50, 50));
        p.drawEllipse(QPointF(8, 8), 7, 7);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 5.2, 8, 1.9));
        p.drawRect(QRectF(4, 8.9, 8, 1.9));
        p.setPen(QPen(Qt::white, 1.6));
        p.drawLine(QPointF(10.5, 3), QPointF(5.5, 13));
    } else if (k == "Folder") {
        dossier(p);
    } else if (k == "FolderError") {
        dossier(p);
        croix(p, QPointF(10.5, 10.2), 2.6);
    } else if (k == "DImportDxf") {
        page(p);
        p.setPen(QPen(QColor(30, 90, 200), 1.1));
        QPolygonF trace;
        trace << QPointF(4.5, 13) << QPointF(4.5, 8) << QPointF(7, 6) << QPointF(9, 9) << QPointF(11.5, 9)
              << QPointF(11.5, 13);
        p.drawPolyline(trace);
    } else if (k == "ImportSQL") {
        const QColor bleu(60, 110, 190);
        p.setPen(trait(bleu.darker(160)));
        p.setBrush(bleu);
        p.drawRect(QRectF(2.5, 3.5, 11, 9));
        p.drawEllipse(QRectF(2.5, 10.5, 11, 4));
        // The borderless rectangle wipes out the lower edge of the body and the upper half of the
        // bottom ellipse, which would otherwise show as lines across the cylinder. It is inset by
        // 0.5 to spare the side outlines.
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(3, 4, 10, 8.5));
        p.setPen(trait(bleu.darker(160)));
        p.setBrush(QColor(150, 185, 235));
        p.drawEllipse(QRectF(2.5, 1.5, 11, 4));
        p.setPen(trait(QColor(150, 185, 235), 0.7));
        // QPainter counts angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at 180 degrees and turning 180 more draws the lower half of the ellipse, a band
        // on the front of the cylinder.
        p.drawArc(QRectF(3, 5, 10, 3.5), 180 * 16, 180 * 16);
        p.drawArc(QRectF(3, 8, 10, 3.5), 180 * 16, 180 * 16);
    } else if (k == "ImportOk") {
        coche(p, QPointF(2, 4), 2.0);
    } else if (k == "LIB_TSET") {
        // A chain magazine: a ring of pockets round a hub.
        p.setPen(trait(QColor(40, 60, 100)));
        p.setBrush(QColor(190, 200, 220));
        p.drawEllipse(QPointF(8, 8), 7, 7);
        p.setBrush(QColor(50, 90, 160));
        // Eight pockets, 45 degrees apart, on a circle of radius 4.6. Their outer edge reaches 4.6
        // + 1.4 = 6, inside the ring of 7, and their inner edge stays at 3.2, clear of the hub of
        // 1.6.
        for (int i = 0; i < 8; ++i) {
            const double a = i * 3.14159265358979 / 4;
            p.drawEllipse(QPointF(8 + 4.6 * std::cos(a), 8 + 4.6 * std::sin(a)), 1.4, 1.4);
        }
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 1.6, 1.6);
    } else if (k == "L") {
        p.setPen(QPen(QColor(120, 120, 120), 1.2, Qt::DashLine));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 6.6, 6.6);
    } else if (k == "O") {
        pastille(p, QColor(40, 90, 190), QString(), QColor(20, 40, 100));
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(8, 8), 2.4, 2.4);
    } else if (k == "F") {
        pastille(p, QColor(232, 140, 20), "F", QColor(130, 70, 0));
    } else if (k == "S") {
        pastille(p, QColor(40, 150, 70), "S", QColor(10, 80, 30));
    } else if (k == "M") {
        pastille(p, QColor(120, 70, 180), "M", QColor(60, 30, 100));
    } else if (k == "SM") {
        pastille(p, QColor(20, 140, 150), QString(), QColor(10, 70, 80));
        texte(p, 2.5, 5.5, "S", Qt::white);
        texte(p, 6.5, 5.5, "M", Qt::white);
    } else if (k == "E") {
        pastille(p, QColor(210, 30, 30), "!", QColor(110, 0, 0));
    }
}

// The three prefixes are all five characters long, hence mid(5): Tool_ENDCUTTER becomes ENDCUTTER.
// The bare keys Tool, Assm and Comp lack the underscore and so pass on to dessinerDivers.
void dessiner(QPainter& p, const QString& cle)
{
    if (cle.startsWith("Tool_"))
        dessinerOutil(p, cle.mid(5));
    else if (cle.startsWith("Assm_"))
        dessinerAssemblage(p, cle.mid(5));
    else if (cle.startsWith("Comp_"))
        dessinerComposant(p, cle.mid(5));
    else
        dessinerDivers(p, cle);
}

} // namespace

// Built once on the first call and shared by reference afterwards. The order is fixed by the code
// below; both type loops read the same array, so every tool type has its assembly counterpart.
const QStringList& clesImageList()
{
    static const QStringList cles = [] {
        QStringList l{"Racine", "Comp", "Tool", "Assm"};
        for (const char* c : ClassesComposant)
            l << QStringLiteral("Comp_") + c;
        for (const char* t : TypesOutil)
            l << QStringLiteral("Tool_") + t;
        l << "Assm_ONLYHOLDER";
        for (const char* t : TypesOutil)
            l << QStringLiteral("Assm_") + t;
        l << "File" << "FileFound" << "Equivalence" << "NonEquivalence" << "Folder" << "FolderError"
          << "DImportDxf" << "ImportSQL" << "ImportOk" << "LIB_TSET" << "L" << "O" << "F" << "S" << "M" << "SM"
          << "E";
        return l;
    }();
    return cles;
}

bool existe(const QString& cle)
{
    // Copies the list into a set on first use, so that later lookups do not scan it. The
    // comparison is case sensitive.
    static const QSet<QString> set(clesImageList().begin(), clesImageList().end());
    return set.contains(cle);
}

// Turns any text into a key that can be drawn. A listed key is returned as it is, an unlisted one
// falls back to the generic picture of its prefix, as Tool_XYZ does to Tool, and everything else,
// the empty text included, becomes File.
QString cleAffichee(const QString& cle)
{
    if (existe(cle))
        return cle;
    if (cle.startsWith("Comp_"))
        return QStringLiteral("Comp");
    if (cle.startsWith("Tool_"))
        return QStringLiteral("Tool");
    if (cle.startsWith("Assm_"))
        return QStringLiteral("Assm");
    return QStringLiteral("File");
}

QImage image(const QString& cle, int taille)
{
    QImage img(taille, taille, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before painting or the background
    // would show noise.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Maps the 16-unit box onto the whole image; 16.0 forces a floating-point division, so 24
    // pixels give a factor of 1.5 and not 1.
    p.scale(taille / 16.0, taille / 16.0);
    dessiner(p, cleAffichee(cle));
    // Painting has to end before the image is handed back, since the painter still refers to it.
    p.end();
    return img;
}

// Looks up by the key actually drawn, so all unknown tool types share the single entry of Tool.
// The static cache has no lock and QPixmap needs a running GUI application, so call this from the
// GUI thread once the application object exists.
QIcon icone(const QString& cle)
{
    static QHash<QString, QIcon> cache;
    const QString k = cleAffichee(cle);
    auto it = cache.find(k);
    if (it != cache.end())
        return *it;
    QIcon ic;
    // Each size is drawn afresh from the shapes instead of being enlarged from a smaller one,
    // which keeps lines sharp at the sizes listed.
    for (int s : {16, 24, 32, 48})
        ic.addPixmap(QPixmap::fromImage(image(k, s)));
    cache.insert(k, ic);
    return ic;
}

} // namespace Icones
