// The test driver's drawing commands, run as a reviewer runs them.

#include <gtest/gtest.h>

#include "support/test_env.h"
#include "support/tltool_run.h"

TEST(DrawingCommands, ReadersAndIgesWriter)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const auto dxf = testenv::runTltoolText({"read", "dxf", testenv::fixture("dxf/drawing.dxf")});
    EXPECT_EQ(dxf.code, 0) << dxf.err.toStdString();
    EXPECT_TRUE(dxf.out.startsWith(QString::fromUtf8(testenv::readAll(testenv::fixture("dxf/drawing.dump")))))
        << dxf.out.toStdString();
    EXPECT_TRUE(dxf.out.contains("result 0"));

    const auto geo = testenv::runTltoolText({"read", "geo", testenv::fixture("geo/records.geo")});
    EXPECT_EQ(geo.code, 0);
    EXPECT_TRUE(geo.out.contains("  line 0 0 10 5 layer \"1\" 0 color 0 style 0 width 2\n")) << geo.out.toStdString();
    EXPECT_TRUE(geo.out.contains("zoom -1.5 -2 100 50\n"));

    const auto svg = testenv::runTltoolText({"read", "svg-drawing", testenv::fixture("svg/arc.svg")});
    EXPECT_TRUE(svg.out.contains("  arc 0 0 r 10 from 0 to 90 layer \"CUT\" 2 color 65535")) << svg.out.toStdString();
    EXPECT_TRUE(svg.out.contains("box 0 0 0 20\n"));
    const auto hld = testenv::runTltoolText({"read", "hld-drawing", testenv::fixture("hld/chain.hld")});
    EXPECT_TRUE(hld.out.contains("box 0 0 12.5 40\n")) << hld.out.toStdString();

    const QString out = testenv::freshDir("tltool_iges") + "/drawing.igs";
    const auto iges = testenv::runTltoolText({"write", "iges", testenv::fixture("dxf/drawing.dxf"), out});
    EXPECT_EQ(iges.code, 0) << iges.err.toStdString();
    EXPECT_EQ(iges.out, "result 1\n");
    const QByteArray bytes = testenv::readAll(out);
    EXPECT_TRUE(bytes.endsWith("T0000001\r\n"));
    // An element's profile from a native library, in 3D: the surface of
    // revolution is there.
    const QString three = testenv::freshDir("tltool_iges3") + "/holder.igs";
    const auto lib = testenv::runTltoolText({"write", "iges", testenv::fixture("native/crafted.xml"), three,
                                             "--element", QString::fromUtf8("Pince ER32 Ø20"), "--3d"});
    EXPECT_EQ(lib.out, "result 1\n") << lib.err.toStdString();
    EXPECT_TRUE(testenv::readAll(three).contains("REVSURF "));
    const auto none = testenv::runTltoolText({"write", "iges", testenv::fixture("native/crafted.xml"), three, "--element", "nope"});
    EXPECT_EQ(none.code, 1);
    const auto bad = testenv::runTltoolText({"write", "iges", testenv::fixture("dxf/drawing.dxf"), out, "--bogus"});
    EXPECT_EQ(bad.code, 2);
}
