// The snapshot picture files: the 24-bit BMP writer, the capture of the view
// written as BMP, the in-memory picture and the JPEG writer.

#include <gtest/gtest.h>

#include "core/adibsection.h"
#include "core/conversion_bmp_jpg.h"
#include "core/msavebmp.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

namespace {

// Reads the four bytes at offset "at", low byte first, as BMP headers store them. There is no
// bounds check, so callers must first know that the array is long enough.
quint32 u32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 u16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }

QImage uni(int w, int h, QColor c)
{
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(c);
    return i;
}

// The picture of the hand-written fixture: top row red, green, blue; bottom
// row white, black, (1, 2, 3).
QImage troisSurDeux()
{
    // The six colours all differ, so a swapped row, column or colour channel changes the result.
    // (1, 2, 3) is the pixel that exposes a wrong channel order.
    QImage i(3, 2, QImage::Format_RGB32);
    i.setPixel(0, 0, qRgb(255, 0, 0));
    i.setPixel(1, 0, qRgb(0, 255, 0));
    i.setPixel(2, 0, qRgb(0, 0, 255));
    i.setPixel(0, 1, qRgb(255, 255, 255));
    i.setPixel(1, 1, qRgb(0, 0, 0));
    i.setPixel(2, 1, qRgb(1, 2, 3));
    return i;
}

TEST(bmpFiles, HeadersAndSizes)
{
    const QString dir = testenv::freshDir("bmp_sizes");
    struct Cas {
        int w, h;
        quint32 fileSize, imageSize;
    };
    // Rows are padded to a multiple of 4 bytes. Width 101 needs 303 bytes, padded to 304; 50 rows
    // give 15200, and 54 bytes of headers make 15254. Width 4 needs exactly 12 and gets no
    // padding, while width 1 grows from 3 to 4.
    const Cas cas[] = {{101, 50, 15254, 15200}, {1, 1, 58, 4}, {4, 3, 54 + 36, 36}, {3, 2, 78, 24}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(QString("%1 x %2").arg(c.w).arg(c.h).toStdString());
        const QString path = dir + QString("/v%1x%2.bmp").arg(c.w).arg(c.h);
        ASSERT_TRUE(mSaveBMP::Ecrire_BMP(path, uni(c.w, c.h, Qt::gray)));
        const QByteArray b = testenv::readAll(path);
        // This stops the test on a wrong size, so the fixed offsets read below lie inside the
        // array.
        ASSERT_EQ(quint32(b.size()), c.fileSize);
        EXPECT_EQ(b.left(2), "BM");
        EXPECT_EQ(u32(b, 2), c.fileSize);
        EXPECT_EQ(u16(b, 6), 0);
        EXPECT_EQ(u16(b, 8), 0);
        // Pixels start after the 14-byte file header and the 40-byte information header, 54 in
        // total.
        EXPECT_EQ(u32(b, 10), 54u);
        EXPECT_EQ(u32(b, 14), 40u);
        EXPECT_EQ(u32(b, 18), quint32(c.w));
        // A positive height means that the rows are stored bottom row first.
        EXPECT_EQ(u32(b, 22), quint32(c.h));
        EXPECT_EQ(u16(b, 26), 1);
        EXPECT_EQ(u16(b, 28), 24);
        EXPECT_EQ(u32(b, 30), 0u);
        EXPECT_EQ(u32(b, 34), c.imageSize);
        // Covers the last four fields of the information header, at 38, 42, 46 and 50.
        for (int at = 38; at < 54; at += 4)
            EXPECT_EQ(u32(b, at), 0u) << at;
        // Every reader sees the same picture back.
        const QImage relu(path);
        EXPECT_EQ(relu.size(), QSize(c.w, c.h));
    }
    EXPECT_EQ(mSaveBMP::Stride(101), 304);
    EXPECT_EQ(mSaveBMP::Stride(1), 4);
}

TEST(bmpFiles, PixelsMatchTheHandWrittenFile)
{
    const QString path = testenv::freshDir("bmp_golden") + "/p.bmp";
    ASSERT_TRUE(mSaveBMP::Ecrire_BMP(path, troisSurDeux()));
    // Comparing whole files also covers the row order and the padding: 9 bytes of pixels and 3 of
    // filling per row.
    EXPECT_EQ(testenv::readAll(path), testenv::readAll(testenv::fixture("pictures/three_by_two.bmp")));
    // A picture with alpha is written opaque, in the same bytes.
    QImage alpha = troisSurDeux().convertToFormat(QImage::Format_ARGB32);
    ASSERT_TRUE(mSaveBMP::Ecrire_BMP(path, alpha));
    EXPECT_EQ(testenv::readAll(path), testenv::readAll(testenv::fixture("pictures/three_by_two.bmp")));
}

TEST(bmpFiles, FailuresLeaveNoNewFile)
{
    const QString dir = testenv::freshDir("bmp_fail");
    EXPECT_FALSE(mSaveBMP::Ecrire_BMP(dir + "/vide.bmp", QImage()));
    EXPECT_FALSE(QFile::exists(dir + "/vide.bmp"));
    EXPECT_FALSE(mSaveBMP::Ecrire_BMP(dir + "/absent/x.bmp", uni(2, 2, Qt::red)));
    EXPECT_FALSE(QFile::exists(dir + "/absent/x.bmp"));
    // An older file stays as it was.
    ASSERT_TRUE(testenv::writeAll(dir + "/old.bmp", "old"));
    // An empty picture must be refused before the target is opened for writing, or the older file
    // would already be cut to nothing.
    EXPECT_FALSE(mSaveBMP::Ecrire_BMP(dir + "/old.bmp", QImage()));
    EXPECT_EQ(testenv::readAll(dir + "/old.bmp"), "old");
}

TEST(bmpFiles, ViewCaptureIsWrittenAtTheAskedSize)
{
    const QString dir = testenv::freshDir("bmp_view");
    const QString path = dir + "/vue.bmp";
    // Installs an empty capture, so that a view left by other code in this process cannot answer,
    // and so that the scope below has a known state to go back to.
    mSaveBMP::Installe_Vue_Capturee({});
    EXPECT_FALSE(mSaveBMP::SaveViewToBMP(path, 10, 10)) << "no view";

    {
        // The object installs its capture while it lives and puts the previous one back when it is
        // destroyed, so such objects must be nested like scopes.
        mSaveBMP::VueCaptureeTemporaire vue([] { return troisSurDeux(); });
        ASSERT_TRUE(mSaveBMP::SaveViewToBMP(path, 3, 2));
        EXPECT_EQ(testenv::readAll(path), testenv::readAll(testenv::fixture("pictures/three_by_two.bmp")));
        // A width of 0 is refused even though a view is installed.
        EXPECT_FALSE(mSaveBMP::SaveViewToBMP(path, 0, 2));
        EXPECT_FALSE(mSaveBMP::SaveViewToBMP(dir + "/absent/v.bmp", 3, 2));

        // A larger rectangle keeps the view at its bottom-left corner.
        ASSERT_TRUE(mSaveBMP::SaveViewToBMP(path, 4, 3));
        const QImage grand(path);
        ASSERT_EQ(grand.size(), QSize(4, 3));
        // The 3 x 2 view fills columns 0 to 2 and rows 1 to 2 of the 4 x 3 picture. Its red corner
        // moves from (0, 0) to (0, 1) and (1, 2, 3) from (2, 1) to (2, 2); the added top row and
        // right column are black.
        EXPECT_EQ(grand.pixel(0, 1), qRgb(255, 0, 0));
        EXPECT_EQ(grand.pixel(2, 2), qRgb(1, 2, 3));
        EXPECT_EQ(grand.pixel(3, 2), qRgb(0, 0, 0));
        EXPECT_EQ(grand.pixel(0, 0), qRgb(0, 0, 0));

        // A capture of a high-density screen is brought to the logical size.
        mSaveBMP::VueCaptureeTemporaire dense([] {
            // 20 x 10 device pixels at ratio 2 are 10 x 5 logical ones, the size asked for below.
            // Treated as plain pixels, the picture would be twice too large each way.
            QImage i = uni(20, 10, Qt::blue);
            i.setDevicePixelRatio(2.0);
            return i;
        });
        ASSERT_TRUE(mSaveBMP::SaveViewToBMP(path, 10, 5));
        EXPECT_EQ(QImage(path).size(), QSize(10, 5));
        EXPECT_EQ(QImage(path).pixel(5, 2), qRgb(0, 0, 255));
    }
    // The previous (empty) capture is back.
    EXPECT_FALSE(mSaveBMP::SaveViewToBMP(path, 3, 2));

    // A capture that exists but returns a null picture fails just as a missing one does.
    mSaveBMP::VueCaptureeTemporaire vide([] { return QImage(); });
    EXPECT_FALSE(mSaveBMP::SaveViewToBMP(path, 3, 2)) << "empty frame";
}

TEST(bmpFiles, DibSectionRows)
{
    // Three bytes per pixel, rounded up to a multiple of 4: 15 becomes 16, 3 becomes 4, and 12
    // stays.
    EXPECT_EQ(aDIBSection::BytesPerScanLine(5), 16);
    EXPECT_EQ(aDIBSection::BytesPerScanLine(1), 4);
    EXPECT_EQ(aDIBSection::BytesPerScanLine(4), 12);

    aDIBSection dib;
    EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
    EXPECT_FALSE(dib.Create(0, 3));
    ASSERT_TRUE(dib.Create(5, 2));
    EXPECT_EQ(dib.Width(), 5);
    EXPECT_EQ(dib.Height(), 2);
    EXPECT_EQ(dib.BytesPerScanLine(), 16);
    ASSERT_NE(dib.DIBSectionBitsPtr(), nullptr);

    // The object is reused: the new picture replaces the 5 x 2 one together with its size and row
    // length.
    ASSERT_TRUE(dib.CreateFromPicture(troisSurDeux()));
    EXPECT_EQ(dib.Width(), 3);
    EXPECT_EQ(dib.BytesPerScanLine(), 12);
    // Blue, green, red; top row first in memory.
    const uchar* p = dib.DIBSectionBitsPtr();
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 255);
    // Moving by the padded row length, 12, and not by 3 x 3 = 9, reaches the second row. Its third
    // pixel starts at byte 6 and holds 3, 2, 1 for the colour (1, 2, 3).
    const uchar* bas = p + dib.BytesPerScanLine();
    EXPECT_EQ(bas[6], 3);
    EXPECT_EQ(bas[7], 2);
    EXPECT_EQ(bas[8], 1);

    EXPECT_FALSE(dib.CreateFromPicture(QImage()));
    // A failed CreateFromPicture does not keep the old picture, so a caller must not count on it
    // afterwards. ClearUp may then be called on the empty object.
    EXPECT_EQ(dib.Width(), 0) << "what was held is released first";
    dib.ClearUp();
    EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
}

TEST(jpegFiles, WritesThePictureSizeOnlyWhenWritten)
{
    // Reading the result back needs Qt's JPEG support; without it the checks below would say
    // nothing about the writer.
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains("jpeg"));
    const QString dir = testenv::freshDir("jpeg");
    aDIBSection dib;
    QImage source = uni(120, 80, QColor(200, 30, 30));
    ASSERT_TRUE(dib.CreateFromPicture(source));
    const QString path = dir + "/copie.jpg";
    ASSERT_TRUE(Conversion_BMP_JPG::Ecriture_JPG(dib, path, 75));
    QImageReader r(path);
    EXPECT_EQ(r.format(), "jpeg");
    const QImage relu = r.read();
    EXPECT_EQ(relu.size(), QSize(120, 80));
    const QColor c = relu.pixelColor(60, 40);
    // JPEG is lossy, so the colour is compared within 8 levels, at the centre of an even surface.
    EXPECT_NEAR(c.red(), 200, 8);
    EXPECT_NEAR(c.green(), 30, 8);

    // Quality changes the size of a detailed picture.
    QImage detail(120, 80, QImage::Format_RGB32);
    // Each channel varies from pixel to pixel: (1, 0) gives red 37, green 0 and blue 3. An even
    // picture has little detail to lose, so quality would hardly change its size. The product is
    // taken before the mask, so blue stays within 0 to 255.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            detail.setPixel(x, y, qRgb((x * 37 + y * 11) & 255, (x * y) & 255, (x ^ y) * 3 & 255));
    ASSERT_TRUE(dib.CreateFromPicture(detail));
    ASSERT_TRUE(Conversion_BMP_JPG::Ecriture_JPG(dib, dir + "/q20.jpg", 20));
    ASSERT_TRUE(Conversion_BMP_JPG::Ecriture_JPG(dib, dir + "/q95.jpg", 95));
    EXPECT_LT(QFileInfo(dir + "/q20.jpg").size(), QFileInfo(dir + "/q95.jpg").size());

    // Failures: no picture, a folder that does not exist, a folder as the target.
    aDIBSection vide;
    EXPECT_FALSE(Conversion_BMP_JPG::Ecriture_JPG(vide, dir + "/vide.jpg", 75));
    EXPECT_FALSE(QFile::exists(dir + "/vide.jpg"));
    EXPECT_FALSE(Conversion_BMP_JPG::Ecriture_JPG(dib, dir + "/absent/x.jpg", 75));
    EXPECT_FALSE(QFile::exists(dir + "/absent/x.jpg"));
    // A folder that bears the target's name must make the write fail and still be a folder
    // afterwards.
    QDir(dir).mkdir("dossier.jpg");
    EXPECT_FALSE(Conversion_BMP_JPG::Ecriture_JPG(dib, dir + "/dossier.jpg", 75));
    EXPECT_TRUE(QFileInfo(dir + "/dossier.jpg").isDir());
}

} // namespace
