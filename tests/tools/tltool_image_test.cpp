#include <gtest/gtest.h>

#include <QImageReader>

#include "support/test_env.h"
#include "support/tltool_run.h"

namespace {

int runImage(const QStringList& args)
{
    return testenv::runTltool(QStringList{"image"} + args).code;
}

TEST(TltoolImage, WritesByTheTargetExtension)
{
    const QString dir = testenv::freshDir("tltool_image");
    const QString golden = testenv::fixture("pictures/three_by_two.bmp");

    // The BMP read and written again gives the same bytes.
    ASSERT_EQ(runImage({golden, dir + "/copy.bmp"}), 0);
    EXPECT_EQ(testenv::readAll(dir + "/copy.bmp"), testenv::readAll(golden));

    ASSERT_EQ(runImage({golden, dir + "/copy.JPG"}), 0);
    QImageReader jpeg(dir + "/copy.JPG");
    EXPECT_EQ(jpeg.format(), "jpeg");
    EXPECT_EQ(jpeg.size(), QSize(3, 2));

    // A PNG in, a BMP out.
    QImage png(7, 5, QImage::Format_ARGB32);
    png.fill(QColor(10, 20, 30));
    ASSERT_TRUE(png.save(dir + "/in.png"));
    ASSERT_EQ(runImage({dir + "/in.png", dir + "/from_png.bmp"}), 0);
    EXPECT_EQ(testenv::readAll(dir + "/from_png.bmp").size(), 54 + 24 * 5);
}

TEST(TltoolImage, Failures)
{
    const QString dir = testenv::freshDir("tltool_image_fail");
    const QString golden = testenv::fixture("pictures/three_by_two.bmp");
    EXPECT_EQ(runImage({}), 2);
    EXPECT_EQ(runImage({golden}), 2);
    EXPECT_EQ(runImage({golden, dir + "/out.png"}), 2);
    EXPECT_EQ(runImage({dir + "/missing.bmp", dir + "/out.bmp"}), 1);
    EXPECT_EQ(runImage({golden, dir + "/absent/out.jpg"}), 1);
}

} // namespace
