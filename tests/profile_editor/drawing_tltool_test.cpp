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

// The numbers of an SVG outline and of a .hld point chain are read whole: an
// element (a line, an arc, a point) with a number that is not wholly one, or
// that no Single holds, is left out whole and named with its line in the
// read's one box; the outline reads as the same file without it.
TEST(DrawingCommands, NumbersAreReadWholeOrTheirElementLeftOut)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const QString svg = testenv::fixture("svg/nombres_refuses.svg");
    const auto lu = testenv::runTltoolText({"read", "svg", svg});
    EXPECT_EQ(lu.code, 0) << lu.err.toStdString();
    // The same file without the three elements refused.
    QByteArray propre;
    for (const QByteArray& l : testenv::readAll(svg).split('\n'))
        if (!l.contains("12mm") && !l.contains("1e39") && !l.contains("NaN"))
            propre += l + '\n';
    propre.chop(1);
    const QString sans = testenv::freshDir("svg_nombres") + "/nombres_refuses.svg";
    ASSERT_TRUE(testenv::writeAll(sans, propre));
    const auto attendu = testenv::runTltoolText({"read", "svg", sans});
    auto profil = [](const QString& out) { return out.section("Profil count=", 1).section("  CpUp", 0, 0); };
    EXPECT_EQ(profil(lu.out), profil(attendu.out));
    EXPECT_TRUE(profil(lu.out).contains("3=5,32,M")) << lu.out.toStdString();
    EXPECT_FALSE(lu.out.contains("inf")) << lu.out.toStdString();
    const struct {
        const char* ligne;
        const char* texte;
    } refus[] = {{"ligne 6 : line x2", "« 12mm »"}, {"ligne 8 : line y1", "« 1e39 »"}, {"ligne 9 : path r", "« NaN »"}};
    for (const auto& r : refus) {
        EXPECT_TRUE(lu.out.contains(QString::fromUtf8(r.ligne) + " = " + QString::fromUtf8(r.texte)))
            << r.ligne << "\n" << lu.out.toStdString();
    }
    EXPECT_EQ(lu.out.count("box: "), 1) << lu.out.toStdString();
    EXPECT_FALSE(attendu.out.contains("box: "));

    // A .hld chain: the two points refused (a unit after the number, a value
    // beyond a Single) are left out, the chain goes on from the point before.
    const auto hld = testenv::runTltoolText({"read", "hld-drawing", testenv::fixture("hld/nombres_refuses.hld")});
    EXPECT_TRUE(hld.out.contains("box 0 0 12.5 40\n")) << hld.out.toStdString();
    EXPECT_TRUE(hld.out.contains("  line 12.5 0 12.5 40 ")) << hld.out.toStdString();
    EXPECT_TRUE(hld.out.contains("ligne 6 : x = « 12,5mm »")) << hld.out.toStdString();
    EXPECT_TRUE(hld.out.contains("ligne 7 : x = « 1e39 »")) << hld.out.toStdString();
}
