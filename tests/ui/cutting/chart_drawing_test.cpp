// The cutting-data charts and tree pictures drawn offscreen.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSet>

#include "cutting/module_affichage_parametres.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace Module_Affichage_Parametres;

namespace {

// Counts exact matches on the low 24 bits, so alpha is ignored and a pixel blended at the edge of
// a line doesn't count.
int pixelsDeCouleur(const QImage& img, QRgb couleur)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == (couleur & 0xFFFFFF))
                ++n;
    return n;
}

TEST(ChartDrawing, GridAndCurveDrawnIntoAnImage)
{
    ScriptedUi ui;
    QImage img(400, 300, QImage::Format_RGB32);
    // A near-black fill that the chart isn't expected to use: any pixel still holding it was not
    // painted over.
    img.fill(QColor(1, 2, 3));
    float px = 0, py = 0;
    Repere r;
    {
        // The painter lives in its own block so that drawing has ended before the image is saved
        // and its pixels are read.
        QPainter p(&img);
        ASSERT_TRUE(Quadrillage(p, img.size(), 0, 0.35f, 0, 5, QStringLiteral("0.00"), QStringLiteral("0"), 4, px, py,
                                QStringLiteral("Fz C45 / HM"), QStringLiteral("fz"), QStringLiteral("n"), &r));
        // The points sit in one list shared by the whole program. It is emptied before filling and
        // again after drawing, so no test sees another's points.
        resetPointsHistogramme();
        PointsHistogramme().append(PointHistogramme{0.05, 1});
        PointsHistogramme().append(PointHistogramme{0.1, 4});
        PointsHistogramme().append(PointHistogramme{0.3, 2});
        Tracer_Histogramme(p, r);
    }
    resetPointsHistogramme();
    const QString chemin = QDir(QStringLiteral(TALLEMO_BINARY_DIR)).filePath(QStringLiteral("cutting_grid.png"));
    EXPECT_TRUE(img.save(chemin));
    EXPECT_TRUE(ui.boxes.isEmpty());

    // The picture was cleared, the dashed grid is green, the title red.
    EXPECT_EQ(pixelsDeCouleur(img, qRgb(1, 2, 3)), 0);
    EXPECT_GT(pixelsDeCouleur(img, qRgb(0, 255, 0)), 100);
    EXPECT_GT(pixelsDeCouleur(img, qRgb(255, 0, 0)), 10);
    // Four pixels in user units.
    EXPECT_NEAR(px, 4 * (r.Droite - r.Gauche) / 400, 1e-6);
    // One pixel is the visible span divided by the image size, so a span of 6 over 300 pixels
    // would give py = 4 * 6 / 300 = 0.08.
    EXPECT_NEAR(py, 4 * (r.Haut - r.Bas) / 300, 1e-6);
    // The grid's corners fall inside the picture, with room for the labels on the left.
    const QPointF basGauche = r.versPixel(0, 0);
    // Pixel y grows downwards: the top right corner of the grid has the smaller y, hence the
    // opposite bounds for the two corners.
    const QPointF hautDroit = r.versPixel(0.35, 5);
    EXPECT_GT(basGauche.x(), 10);
    EXPECT_LT(basGauche.y(), 300);
    EXPECT_LT(hautDroit.x(), 400);
    EXPECT_GT(hautDroit.y(), 0);
    // The curve passes through its middle point (0.1, 4).
    const QPoint milieu = r.versPixel(0.1, 4).toPoint();
    // Any black pixel in the 3 by 3 square around the point will do, which allows for one pixel of
    // rounding.
    bool noir = false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            noir = noir || (img.pixel(milieu + QPoint(dx, dy)) & 0xFFFFFF) == 0;
    EXPECT_TRUE(noir);
}

TEST(ChartDrawing, HistogramOfASingleValueShows)
{
    ScriptedUi ui;
    QImage img(300, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    float px = 0, py = 0;
    Repere r;
    {
        QPainter p(&img);
        // The chart of one set: one value, counted once (Vc 200 +/- 1, count 0..2).
        ASSERT_TRUE(Quadrillage(p, img.size(), 199, 201, 0, 2, QStringLiteral("0"), QStringLiteral("0"), 1, px, py,
                                QString(), QString(), QString(), &r));
        // The grid may hold black pixels of its own, so they are counted first and only the
        // increase is put down to the histogram.
        const int avant = pixelsDeCouleur(img, qRgb(0, 0, 0));
        resetPointsHistogramme();
        PointsHistogramme().append(PointHistogramme{200, 1});
        Tracer_Histogramme(p, r);
        p.end();
        // A bar from the axis up to the count: well more than one pixel.
        EXPECT_GT(pixelsDeCouleur(img, qRgb(0, 0, 0)) - avant, 20);
    }
    resetPointsHistogramme();
}

TEST(ChartDrawing, BadScaleIsReportedAndNothingDrawn)
{
    ScriptedUi ui;
    QImage img(100, 80, QImage::Format_RGB32);
    img.fill(QColor(1, 2, 3));
    float px = -1, py = -1;
    QPainter p(&img);
    // An empty X range, 1 to 1. The last three arguments are the titles; the Repere pointer is
    // left to its default.
    EXPECT_FALSE(Quadrillage(p, img.size(), 1, 1, 0, 1, QStringLiteral("0"), QStringLiteral("0"), 1, px, py, {}, {}, {}));
    // X is valid here and Y runs backwards, from 3 to 2, so the message must be about Y.
    EXPECT_FALSE(Quadrillage(p, img.size(), 0, 1, 3, 2, QStringLiteral("0"), QStringLiteral("0"), 1, px, py, {}, {}, {}));
    p.end();
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Erreur de l'echelle sur X."));
    EXPECT_EQ(ui.boxes[1].text, QStringLiteral("Erreur de l'echelle sur Y."));
    EXPECT_EQ(ui.boxes[0].title, QStringLiteral("Quadrillage"));
    EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Critical);
    // All 8000 pixels keep the fill: a refused scale must be detected before the background is
    // cleared.
    EXPECT_EQ(pixelsDeCouleur(img, qRgb(1, 2, 3)), 100 * 80);
}

TEST(ChartDrawing, TwentyDistinctTreePictures)
{
    // Holds the raw bytes of each picture. Equal pictures collapse into one entry, so a final size
    // of 20 means no two are alike.
    QSet<QByteArray> vus;
    // Twenty cells of 18 pixels, each a 16 pixel picture with a margin of 1: picture 3 is drawn at
    // x = 2 * 18 + 1 = 37.
    QImage planche(20 * 18, 18, QImage::Format_ARGB32);
    planche.fill(Qt::white);
    QPainter p(&planche);
    for (int n = 1; n <= 20; ++n) {
        const QImage i = Icone_Arbre_Matiere(n);
        ASSERT_FALSE(i.isNull()) << n;
        EXPECT_EQ(i.size(), QSize(16, 16));
        int opaques = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                opaques += qAlpha(i.pixel(x, y)) > 128;
        EXPECT_GT(opaques, 20) << n; // visible at 16 px
        // This QByteArray constructor copies the bytes, so the entry stays valid once the picture
        // is gone.
        vus.insert(QByteArray(reinterpret_cast<const char*>(i.constBits()), int(i.sizeInBytes())));
        p.drawImage((n - 1) * 18 + 1, 1, i);
    }
    p.end();
    EXPECT_EQ(vus.size(), 20);
    // Numbers just outside 1 to 20 give a null image.
    EXPECT_TRUE(Icone_Arbre_Matiere(0).isNull());
    EXPECT_TRUE(Icone_Arbre_Matiere(21).isNull());
    planche.save(QDir(QStringLiteral(TALLEMO_BINARY_DIR)).filePath(QStringLiteral("cutting_icons.png")));
}

} // namespace
