/*
 * Draws the editor's button pictures and its hand cursor at run time with QPainter. icone() looks
 * the control name up in the table returned by dessins() and runs the stored function on a fresh
 * transparent pixmap; a name that is not found gets a thin grey frame. The table entries are small
 * lambdas that share helpers for the magnifier, arrow, staircase outline, sheet, lettering and
 * dashed frame. Icon coordinates are pixels of a 24 by 24 square, with Y growing downwards.
 */
#include "ui/profile_editor/icones_editeur.h"

#include <QCursor>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace IconesEditeur {

namespace {

// Side of the square icon in pixels. The coordinates below are written out for 24, so another
// value would crop the pictures or leave margins rather than scale them.
constexpr int Taille = 24;
const QColor Bleu(0, 0, 200), Rouge(200, 0, 0), Vert(0, 140, 0), Gris(90, 90, 90);

using Dessin = std::function<void(QPainter&)>;

// The lens is centred on (9, 9) and the signs are built around that point. "+" shares the
// horizontal bar with "-" and adds the vertical one; a sign that matches none leaves the lens
// blank.
void loupe(QPainter& p, const QString& signe)
{
    p.setPen(QPen(Gris, 2));
    p.drawEllipse(QRectF(3, 3, 12, 12));
    p.drawLine(QPointF(13.5, 13.5), QPointF(21, 21));
    p.setPen(QPen(Bleu, 2));
    if (signe == QLatin1String("+") || signe == QLatin1String("-"))
        p.drawLine(QPointF(6, 9), QPointF(12, 9));
    if (signe == QLatin1String("+"))
        p.drawLine(QPointF(9, 6), QPointF(9, 12));
    if (signe == QLatin1String("[]"))
        p.drawRect(QRectF(6, 6, 6, 6));
}

void fleche(QPainter& p, QPointF a, QPointF b, const QColor& c)
{
    p.setPen(QPen(c, 2));
    p.drawLine(a, b);
    // The line runs from the tip back to the tail, so g starts at the tip and setAngle() swings it
    // about that point. For (12, 4) to (12, 17) it points up at 90 degrees, and the barbs go off
    // at 120 and 60 degrees, each 5 pixels long.
    const QLineF l(b, a);
    QLineF g = l;
    g.setLength(5);
    g.setAngle(l.angle() + 30);
    p.drawLine(g);
    g.setAngle(l.angle() - 30);
    p.drawLine(g);
}

void profil(QPainter& p, const QColor& c)
{
    p.setPen(QPen(c, 2));
    const QPointF pts[] = {{4, 20}, {4, 14}, {9, 14}, {9, 8}, {15, 8}, {15, 4}, {20, 4}};
    p.drawPolyline(pts, 7);
}

void document(QPainter& p)
{
    p.setPen(QPen(Gris, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 2, 14, 19));
    // The brush is cleared so that closed shapes drawn after the sheet are not filled white.
    p.setBrush(Qt::NoBrush);
}

// The size is in pixels, which keeps the text in proportion to the icon at any screen resolution.
// The text is centred on the whole icon, and a line feed in it starts a second line, as CmdINCH
// does.
void lettre(QPainter& p, const QString& t, const QColor& c, int taille = 9)
{
    QFont f = p.font();
    f.setPixelSize(taille);
    f.setBold(true);
    p.setFont(f);
    p.setPen(c);
    p.drawText(QRectF(0, 0, Taille, Taille), Qt::AlignCenter, t);
}

void fenetre(QPainter& p, const QColor& c)
{
    p.setPen(QPen(c, 1.5, Qt::DashLine));
    p.drawRect(QRectF(3, 5, 18, 14));
}

// The table is built on the first call and kept for the rest of the run, so the returned reference
// stays valid. Keys are case-sensitive and mix "cmd", "Cmd" and "Command" prefixes; a key listed
// twice would keep only its later entry.
const QHash<QString, Dessin>& dessins()
{
    static const QHash<QString, Dessin> d = {
        // Drawing commands.
        {"optCommand0", [](QPainter& p) { p.setPen(QPen(Bleu, 2)); p.drawLine(4, 20, 20, 4); }},
        {"optCommand1", [](QPainter& p) {
             p.setPen(QPen(Bleu, 2));
             const QPointF pts[] = {{3, 20}, {8, 6}, {15, 16}, {21, 4}};
             p.drawPolyline(pts, 4);
         }},
        {"optCommand2", [](QPainter& p) {
             QPainterPath c(QPointF(3, 18));
             // The second control point lies below the icon at y = 26, but it only pulls the
             // curve, which stays inside the square.
             c.cubicTo(QPointF(8, 0), QPointF(14, 26), QPointF(21, 6));
             p.setPen(QPen(Bleu, 2));
             p.drawPath(c);
         }},
        {"optCommand3", [](QPainter& p) {
             p.setPen(QPen(Bleu, 2));
             // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
             // o'clock, so 180 * 16 is the upper half. The centre is (12, 14) and the radius 8,
             // which puts the three red points on the arc.
             p.drawArc(QRectF(4, 6, 16, 16), 0, 180 * 16);
             p.setPen(QPen(Rouge, 3));
             p.drawPoint(QPointF(4, 14));
             p.drawPoint(QPointF(12, 6));
             p.drawPoint(QPointF(20, 14));
         }},
        {"optCommand4", [](QPainter& p) {
             p.setPen(QPen(Bleu, 2));
             p.drawEllipse(QRectF(4, 4, 16, 16));
             p.setPen(QPen(Rouge, 3));
             p.drawPoint(QPointF(12, 12));
         }},
        {"optCommand5", [](QPainter& p) {
             p.setPen(QPen(Bleu, 2));
             p.drawArc(QRectF(4, 4, 16, 16), 0, 120 * 16);
             p.setPen(QPen(Gris, 1));
             p.drawLine(12, 12, 20, 12);
         }},
        {"optCommand6", [](QPainter& p) { p.setPen(QPen(Bleu, 2)); p.drawEllipse(QRectF(2, 7, 20, 10)); }},
        {"optCommand7", [](QPainter& p) {
             p.setPen(QPen(Bleu, 2));
             p.drawArc(QRectF(2, 7, 20, 10), 0, 200 * 16);
         }},
        {"optCommand8", [](QPainter& p) {
             fenetre(p, Gris);
             p.setPen(QPen(Bleu, 2));
             p.drawLine(6, 16, 18, 8);
         }},
        {"optCommand9", [](QPainter& p) {
             p.setPen(QPen(Gris, 1));
             p.drawLine(4, 20, 4, 8);
             p.drawLine(20, 20, 20, 8);
             fleche(p, {12, 11}, {5, 11}, Bleu);
             fleche(p, {12, 11}, {19, 11}, Bleu);
             lettre(p, QStringLiteral("40"), Bleu, 7);
         }},
        {"optCommand10", [](QPainter& p) {
             p.setPen(QPen(Gris, 1));
             p.drawLine(12, 2, 12, 22);
             p.drawLine(2, 12, 22, 12);
             // The round cap turns the 6-pixel point into a disc; the default square cap would
             // give a square.
             p.setPen(QPen(Vert, 6, Qt::SolidLine, Qt::RoundCap));
             p.drawPoint(QPointF(12, 12));
         }},
        {"optCommand11", [](QPainter& p) {
             fleche(p, {12, 12}, {12, 2}, Bleu);
             fleche(p, {12, 12}, {12, 22}, Bleu);
             fleche(p, {12, 12}, {2, 12}, Bleu);
             fleche(p, {12, 12}, {22, 12}, Bleu);
         }},
        {"optCommand12", [](QPainter& p) { loupe(p, QStringLiteral("[]")); }},
        {"cmdZoomIn", [](QPainter& p) { loupe(p, QStringLiteral("+")); }},
        {"cmdZoomOut", [](QPainter& p) { loupe(p, QStringLiteral("-")); }},
        {"cmdZoomAll", [](QPainter& p) {
             loupe(p, QString());
             p.setPen(QPen(Bleu, 1.5));
             p.drawRect(QRectF(5.5, 5.5, 7, 7));
         }},
        {"CommandTrim", [](QPainter& p) {
             p.setPen(QPen(Bleu, 2));
             p.drawLine(4, 12, 14, 12);
             p.drawLine(14, 4, 14, 20);
             p.setPen(QPen(Rouge, 1.5, Qt::DotLine));
             p.drawLine(14, 12, 21, 12);
         }},
        {"CommandCoupe", [](QPainter& p) {
             p.setPen(QPen(Rouge, 2.5));
             p.drawLine(5, 5, 19, 19);
             p.drawLine(19, 5, 5, 19);
         }},
        {"CommandExplode", [](QPainter& p) {
             p.setPen(QPen(Bleu, 2));
             p.drawLine(3, 18, 8, 8);
             p.drawLine(11, 6, 15, 14);
             p.drawLine(17, 16, 21, 6);
         }},
        {"chkChain", [](QPainter& p) {
             p.setPen(QPen(Gris, 2));
             p.drawEllipse(QRectF(3, 8, 10, 8));
             p.drawEllipse(QRectF(11, 8, 10, 8));
         }},
        // File frame.
        {"cmdImport", [](QPainter& p) { document(p); lettre(p, QStringLiteral("DXF"), Bleu, 6); }},
        {"CmdFull", [](QPainter& p) { profil(p, Vert); lettre(p, QStringLiteral("A"), Rouge, 10); }},
        {"CmdExport", [](QPainter& p) { document(p); lettre(p, QStringLiteral("TXF"), Vert, 6); }},
        {"cmdClear", [](QPainter& p) { document(p); p.setPen(QPen(Rouge, 2)); p.drawLine(7, 5, 17, 18); }},
        {"cmdHelp", [](QPainter& p) { lettre(p, QStringLiteral("?"), Bleu, 18); }},
        {"cmdLoad", [](QPainter& p) { document(p); fleche(p, {12, 4}, {12, 17}, Bleu); }},
        {"cmdSave", [](QPainter& p) {
             p.setPen(QPen(Gris, 1.5));
             p.setBrush(QColor(200, 200, 230));
             p.drawRect(QRectF(4, 4, 16, 16));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(7, 4, 10, 6));
             p.setBrush(Qt::NoBrush);
         }},
        // Offset frame.
        {"CmdAuto", [](QPainter& p) { profil(p, Gris); fleche(p, {20, 14}, {20, 21}, Bleu); }},
        {"CmdRotation", [](QPainter& p) {
             p.setPen(QPen(Bleu, 2));
             // From 30 degrees, 270 degrees on ends at 300, about (16, 19), where the arrow takes
             // over.
             p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 270 * 16);
             fleche(p, {17, 19}, {20, 15}, Bleu);
         }},
        {"CmdMirror", [](QPainter& p) {
             p.setPen(QPen(Gris, 1, Qt::DashLine));
             p.drawLine(12, 2, 12, 22);
             p.setPen(QPen(Bleu, 2));
             p.drawLine(10, 6, 4, 18);
             p.drawLine(14, 6, 20, 18);
         }},
        {"CmdINCH", [](QPainter& p) { lettre(p, QStringLiteral("in\nmm"), Bleu, 8); }},
        {"CmdDeplacement", [](QPainter& p) { profil(p, Gris); fleche(p, {12, 4}, {12, 21}, Bleu); }},
        // Selection frame.
        {"CmdMultiLayer", [](QPainter& p) {
             p.setPen(QPen(Gris, 1.5));
             for (int i = 0; i < 3; ++i)
                 p.drawRect(QRectF(3 + 3 * i, 3 + 4 * i, 12, 8));
         }},
        {"CmdSelectBox", [](QPainter& p) { fenetre(p, Rouge); lettre(p, QStringLiteral("X-"), Bleu, 8); }},
        {"CmdHorizontale", [](QPainter& p) {
             p.setPen(QPen(Bleu, 2));
             p.drawLine(3, 8, 21, 8);
             p.drawLine(3, 16, 21, 16);
         }},
        {"CmdSelecttype", [](QPainter& p) { lettre(p, QStringLiteral("Abc"), Bleu, 9); }},
        {"CmdSmall", [](QPainter& p) {
             p.setPen(QPen(Bleu, 2));
             p.drawLine(10, 12, 14, 12);
             p.drawEllipse(QRectF(16, 10, 3, 3));
         }},
        {"CmdLayer", [](QPainter& p) { p.setPen(QPen(Gris, 1.5)); p.drawRect(QRectF(4, 7, 16, 10)); }},
        {"CommandSelectBox", [](QPainter& p) { fenetre(p, Gris); }},
        {"CmdSelectBox2", [](QPainter& p) { fenetre(p, Rouge); profil(p, Bleu); }},
        {"CmdEfface", [](QPainter& p) {
             fenetre(p, Gris);
             p.setPen(QPen(Rouge, 2.5));
             p.drawLine(7, 7, 17, 17);
             p.drawLine(17, 7, 7, 17);
         }},
        {"CmdClean", [](QPainter& p) { profil(p, Rouge); }},
        {"CmdOrder", [](QPainter& p) { profil(p, Vert); lettre(p, QStringLiteral("1 2"), Bleu, 7); }},
        {"CmdOrderSimple", [](QPainter& p) {
             p.setPen(QPen(Vert, 2));
             p.drawLine(4, 20, 20, 4);
             lettre(p, QStringLiteral("1"), Bleu, 8);
         }},
    };
    return d;
}

} // namespace

QIcon icone(const QString& controle)
{
    QPixmap pm(Taille, Taille);
    // A new pixmap holds undefined pixels, so it has to be cleared before painting.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& d = dessins();
    const auto it = d.find(controle);
    if (it != d.end()) {
        it.value()(p);
    } else {
        p.setPen(QPen(Gris, 1));
        // The half-pixel offset puts the 1-pixel lines on pixel centres, which keeps them sharp
        // under antialiasing.
        p.drawRect(QRectF(3.5, 3.5, 17, 17));
    }
    // The painter has to let go of the pixmap before the icon copies it.
    p.end();
    return QIcon(pm);
}

QCursor curseurMain()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    QPainterPath main;
    // An open hand: palm and four fingers, thumb to the left.
    main.addRoundedRect(QRectF(8, 14, 16, 13), 4, 4);
    // The fingers start at x = 8.5, 12.5, 16.5 and 20.5; the outer two begin 3 pixels lower. Each
    // reaches down past y = 14 into the palm, so that the shapes join.
    for (int i = 0; i < 4; ++i)
        main.addRoundedRect(QRectF(8.5 + 4 * i, 4 + (i == 0 || i == 3 ? 3 : 0), 3.5, 13), 1.7, 1.7);
    main.addRoundedRect(QRectF(3, 15, 8, 3.5), 1.7, 1.7);
    // simplified() merges the overlapping shapes into one outline. Without it the inner edges
    // would be drawn too, and the path's odd-even fill would leave overlaps empty.
    p.drawPath(main.simplified());
    p.end();
    return QCursor(pm, 16, 16);
}

} // namespace IconesEditeur
