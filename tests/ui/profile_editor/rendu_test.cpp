// The drawing routines of the profile editor on the recording surface.

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "profile_editor/moddrafting.h"
#include "ui/profile_editor/rendudessin.h"

using namespace RenduDessin;
using Genre = SurfaceEnregistreuse::Genre;

namespace {

constexpr double PI = 3.14159265358979323846;

DraftPoint P(float x, float y)
{
    DraftPoint p;
    p.X = x;
    p.Y = y;
    return p;
}

DraftLayer Layer(const QString& name, int32_t colour = 0)
{
    DraftLayer l;
    l.Name = name;
    l.Color = colour;
    l.Width = 1;
    return l;
}

DraftLine L(float x1, float y1, float x2, float y2, const QString& layer = QStringLiteral("0"))
{
    DraftLine l;
    l.P1 = P(x1, y1);
    l.P2 = P(x2, y2);
    l.Props = Layer(layer);
    return l;
}

DraftArc A(float cx, float cy, float r, float s, float e)
{
    DraftArc a;
    a.Center = P(cx, cy);
    a.Radius = r;
    a.StartAngle = s;
    a.EndAngle = e;
    a.Props = Layer(QStringLiteral("0"));
    return a;
}

std::vector<std::pair<double, double>> Pieces(const SurfaceEnregistreuse& s)
{
    std::vector<std::pair<double, double>> r;
    for (const auto& t : s.de(Genre::Arc))
        r.emplace_back(t.debut, t.fin);
    return r;
}

} // namespace

TEST(RenduArc, PiecesAndStoredAngles)
{
    struct Cas {
        float s, e;
        std::vector<std::pair<double, double>> pieces;
        float sRangee, eRangee;
    };
    const double h = 360 / PI;
    const Cas cas[] = {
        // Crossing 0: two pieces.
        {350, 10, {{350, 360}, {0, 10}}, 350, 10},
        // A full circle: three pieces of 360/pi degrees and a last one to 360.
        {0, 360, {{0, h}, {h, 2 * h}, {2 * h, 3 * h}, {3 * h, 360}}, 0, 360},
        // A full circle turned a quarter (270..630) stays whole: one step of
        // normalising would store it as 270..270, an arc of no length.
        {270, 630, {{0, h}, {h, 2 * h}, {2 * h, 3 * h}, {3 * h, 360}}, 0, 360},
        // Angles beyond one turn are brought back and stored: 10..340.
        {370, -20, {{10, 10 + 330 / PI}, {10 + 330 / PI, 10 + 660 / PI}, {10 + 660 / PI, 10 + 990 / PI}, {10 + 990 / PI, 340}}, 10, 340},
        // Starting at 360 and ending at 0: only the pieces that have a length.
        {360, 90, {{0, 90}}, 360, 90},
    };
    for (const Cas& c : cas) {
        SurfaceEnregistreuse s;
        DraftArc a = A(5, 7, 2, c.s, c.e);
        DrawArc(s, a, ModeCopie, -1, 0, QString());
        SCOPED_TRACE(testing::Message() << c.s << ".." << c.e);
        EXPECT_FLOAT_EQ(a.StartAngle, c.sRangee);
        EXPECT_FLOAT_EQ(a.EndAngle, c.eRangee);
        const auto p = Pieces(s);
        ASSERT_EQ(p.size(), c.pieces.size());
        for (size_t i = 0; i < p.size(); ++i) {
            EXPECT_NEAR(p[i].first, c.pieces[i].first, 1e-4);
            EXPECT_NEAR(p[i].second, c.pieces[i].second, 1e-4);
        }
        // The centre is drawn with Y turned over.
        for (const auto& t : s.de(Genre::Arc)) {
            EXPECT_DOUBLE_EQ(t.x1, 5);
            EXPECT_DOUBLE_EQ(t.y1, -7);
            EXPECT_DOUBLE_EQ(t.rayon, 2);
        }
    }
}

TEST(RenduEllipse, ChordsAndEmptySpan)
{
    DraftEllipse e;
    e.Focus1 = P(-3, 0);
    e.Focus2 = P(3, 0);
    e.OnCurve = P(0, 4); // a = 5, b = 4
    e.StartAngle = 0;
    e.EndAngle = 360;
    e.Segments = 32;
    e.Props = Layer(QStringLiteral("0"), 255);
    {
        SurfaceEnregistreuse s;
        DrawEllipse(s, e, ModeCopie, -1, 0, QString());
        const auto seg = s.de(Genre::Segment);
        ASSERT_EQ(seg.size(), 32u);
        EXPECT_EQ(s.compte(Genre::Point), 1);
        // Closed: from (5, 0) round to (5, 0), through (0, 4) at a quarter (drawn at Y = -4).
        EXPECT_NEAR(seg.front().x1, 5, 1e-9);
        EXPECT_NEAR(seg.back().x2, 5, 1e-9);
        EXPECT_NEAR(seg.back().y2, 0, 1e-9);
        EXPECT_NEAR(seg[7].x2, 0, 1e-6);
        EXPECT_NEAR(seg[7].y2, -4, 1e-6);
        for (const auto& t : seg)
            EXPECT_EQ(t.couleur, 255);
    }
    {
        e.StartAngle = e.EndAngle = 45;
        SurfaceEnregistreuse s;
        DrawEllipse(s, e, ModeCopie, -1, 0, QString());
        EXPECT_TRUE(s.traces.empty());
    }
}

TEST(RenduTexte, EmptyFontBecomesArialBlackAndWidthIsStored)
{
    SurfaceEnregistreuse s(500, 500);
    s.echelle = {0, -100, 100, 100}; // 5 pixels per unit
    DraftText t;
    t.Position = P(10, 20);
    t.Height = 2.5f;
    t.Rotation = 90;
    t.Text = QStringLiteral("12,5");
    t.Props = Layer(QStringLiteral("COTES"), 65280);
    DrawText(s, t, ModeCopie, -1, QString());
    EXPECT_EQ(t.Props.Font, QStringLiteral("Arial Black"));
    const auto tx = s.de(Genre::Texte);
    ASSERT_EQ(tx.size(), 1u);
    EXPECT_EQ(tx[0].police.Face, QStringLiteral("Arial Black"));
    EXPECT_EQ(tx[0].police.Escapement, 900);
    // 2.5 units = 12.5 pixels = 9 points (at 96 pixels an inch): 9 * 20 / 15 and 9 * 15 / 15.
    EXPECT_EQ(tx[0].police.HauteurPixels, 12);
    EXPECT_EQ(tx[0].police.LargeurPixels, 9);
    // The box's top lies one height above the position.
    EXPECT_DOUBLE_EQ(tx[0].x1, 10);
    EXPECT_DOUBLE_EQ(tx[0].y1, -22.5);
    EXPECT_EQ(tx[0].couleur, 65280);
    EXPECT_GT(t.TextWidth, 0);
}

TEST(RenduDessin, LayerFilterKeepsInsertsAndOrder)
{
    Drawings_t d(2);
    d[0].Name = QStringLiteral("0");
    d[1].Name = QStringLiteral("B");
    d[1].Lines.push_back(L(0, 0, 1, 0));
    d[0].Lines.push_back(L(0, 0, 10, 0, QStringLiteral("CUT")));
    d[0].Lines.push_back(L(0, 0, 0, 10, QStringLiteral("NOCUT")));
    d[0].Lines.push_back(L(0, 0, 5, 5, QStringLiteral("CUTS"))); // not exactly "CUT"
    DraftInsert ins;
    ins.BlockName = QStringLiteral("B");
    ins.ScaleX = ins.ScaleY = 1;
    ins.Position = P(100, 0);
    ins.Props = Layer(QStringLiteral("NOCUT"));
    d[0].Inserts.push_back(ins);
    DraftPoint pt = P(7, 7);
    pt.Props = Layer(QStringLiteral("CUT"));
    d[0].Points.push_back(pt);

    SurfaceEnregistreuse s;
    DrawDrawing(s, d, 0, ModeCopie, -1, 0, QStringLiteral("CUT"));
    // Points first, then lines, inserts last.
    ASSERT_EQ(s.traces.size(), 3u);
    EXPECT_EQ(s.traces[0].genre, Genre::Point);
    EXPECT_EQ(s.traces[1].genre, Genre::Segment);
    EXPECT_DOUBLE_EQ(s.traces[1].x2, 10);
    EXPECT_EQ(s.traces[2].genre, Genre::Segment);
    EXPECT_DOUBLE_EQ(s.traces[2].x1, 100); // the insert's placed line
    EXPECT_DOUBLE_EQ(s.traces[2].x2, 101);
}

TEST(RenduDessin, InsertOfItsOwnBlockStopsAtDepth16)
{
    Drawings_t d(2);
    d[0].Name = QStringLiteral("0");
    d[1].Name = QStringLiteral("B");
    d[1].Lines.push_back(L(0, 0, 1, 0));
    DraftInsert self;
    self.BlockName = QStringLiteral("B");
    self.ScaleX = self.ScaleY = 1;
    self.Position = P(2, 0);
    d[1].Inserts.push_back(self);
    DraftInsert top = self;
    top.Position = P(0, 0);
    d[0].Inserts.push_back(top);

    SurfaceEnregistreuse s;
    DrawDrawing(s, d, 0, ModeCopie, -1, 0, QString());
    const auto seg = s.de(Genre::Segment);
    ASSERT_EQ(seg.size(), 16u);
    // Each level is placed from the block's own definition, two units further.
    for (size_t i = 0; i < seg.size(); ++i)
        EXPECT_NEAR(seg[i].x1, 2.0 * double(i), 1e-4) << i;
}

TEST(RenduSurbrillance, ElementEditPointsAndBlank)
{
    Drawings_t d(1);
    d[0].Lines.push_back(L(0, 0, 10, 0, QStringLiteral("X")));
    {
        SurfaceEnregistreuse s;
        DrawHighlight(s, d, 0, {QStringLiteral("Line"), 0}, Gris);
        const auto seg = s.de(Genre::Segment);
        ASSERT_EQ(seg.size(), 1u);
        EXPECT_EQ(seg[0].couleur, Gris);
        EXPECT_GE(s.compte(Genre::Point), 2); // its edit points
        for (const auto& p : s.de(Genre::Point))
            EXPECT_NE(p.couleur, Gris);
    }
    for (const ElementRef& r : {ElementRef{QStringLiteral("BLANK"), 0}, ElementRef{QStringLiteral("Line"), 3}}) {
        SurfaceEnregistreuse s;
        DrawHighlight(s, d, 0, r, Gris);
        EXPECT_TRUE(s.traces.empty()) << r.Kind.toStdString() << r.Index;
    }
}

TEST(RenduPeintre, DrawsThroughTheUserScaleWithYTurnedOver)
{
    QImage img(200, 100, QImage::Format_RGB32);
    {
        SurfacePeintre s(img);
        s.echelle = {0, -50, 100, 50}; // drawing Y from 0 (bottom) to 50 (top), 2 pixels a unit
        s.effacer();
        DraftLine l = L(10, 40, 90, 40);
        l.Props.Color = 255;
        l.Props.Width = 3;
        DrawLine(s, l, ModeCopie, -1, 0, QString());
    }
    // Y = 40 is 10 units below the top: pixel row 20.
    EXPECT_EQ(img.pixelColor(100, 20), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(100, 80), QColor(Qt::white));
    // Invert mode toggles the pixels: drawn twice, the line is gone.
    DraftLine l = L(10, 10, 90, 10);
    l.Props.Width = 1;
    auto inverser = [&] {
        SurfacePeintre s(img);
        s.echelle = {0, -50, 100, 50};
        DrawLine(s, l, ModeInverse, -1, 0, QString());
    };
    inverser();
    EXPECT_EQ(img.pixelColor(100, 80), QColor(Qt::black));
    inverser();
    EXPECT_EQ(img.pixelColor(100, 80), QColor(Qt::white));
}
