// Turning tools read from a library file get their meshes; the test driver's
// turning command shows and writes them.

#include <gtest/gtest.h>

#include "support/test_env.h"
#include "support/tltool_run.h"

TEST(turningTltool, NativeReadBuildsBothMeshes)
{
    const auto r = testenv::runTltool({"read", "native", testenv::fixture("turning/turning.xml")});
    EXPECT_EQ(r.code, 0);
    // Square-shank holder style L with a rhombic insert, then a round bar with
    // a triangle.
    EXPECT_TRUE(r.out.contains("  SolidCut\n    NbVertex=36\n    NbFacet=12\n")) << r.out.left(4000).constData();
    EXPECT_TRUE(r.out.contains("  SolidShank\n    NbVertex=66\n    NbFacet=22\n"));
    EXPECT_TRUE(r.out.contains("  SolidCut\n    NbVertex=24\n    NbFacet=8\n"));
    EXPECT_TRUE(r.out.contains("  SolidShank\n    NbVertex=546\n    NbFacet=182\n"));
    EXPECT_FALSE(r.out.contains("nan")) ;
    EXPECT_FALSE(r.out.contains("inf"));
}

TEST(turningTltool, TurningCommandWithStl)
{
    const QString out = testenv::freshDir("turning_tltool") + "/t.stl";
    const auto r = testenv::runTltool({"turning", testenv::fixture("turning/turning.xml"), "S25T-SCLCR12", "--stl", out});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.contains("insert facets 8 vertices 24 x -3.970 0.000 y -14.289 0.000 z 0.000 16.500\n"))
        << r.out.constData();
    EXPECT_TRUE(r.out.contains("holder facets 182 vertices 546 x -12.500 12.500 y -29.500 -4.500 z 4.762 300.000\n"));
    EXPECT_TRUE(r.out.endsWith("stl 0\n"));
    EXPECT_EQ(testenv::readAll(out).count(" facet normal "), 8 + 182);

    EXPECT_EQ(testenv::runTltool({"turning", testenv::fixture("turning/turning.xml"), "missing"}).code, 1);
    EXPECT_EQ(testenv::runTltool({"turning", testenv::fixture("turning/turning.xml")}).code, 2);
}
