// The STL commands of the test driver.

#include <gtest/gtest.h>

#include "support/test_env.h"
#include "support/tltool_run.h"

namespace {

int Facettes(const QString& path) { return int(testenv::readAll(path).count(" facet normal ")); }

} // namespace

TEST(stlTltool, WriteAndExportByName)
{
    const QString lib = testenv::fixture("stl/library.xml");
    const QString dir = testenv::freshDir("stl_tltool");
    struct Cas {
        QStringList args;
        int code;
        int facettes; // -1: no file
    };
    const Cas cas[] = {
        // The first stand-alone cutter: an end mill D10 L20 Lt60.
        {{"write", "stl", lib, dir + "/w.stl"}, 0, 216},
        {{"export-stl", lib, "Pince", dir + "/c.stl"}, 0, 144},
        // The assembly: its own cutter (end mill D6) and its component.
        {{"export-stl", lib, "Montage", dir + "/a.stl"}, 0, 216 + 144},
        {{"export-stl", lib, "Nothing", dir + "/n.stl"}, 1, -1},
    };
    for (const Cas& k : cas) {
        const auto r = testenv::runTltool(k.args);
        EXPECT_EQ(r.code, k.code) << k.args.join(' ').toStdString();
        const QString out = k.args.last();
        if (k.facettes < 0) {
            EXPECT_TRUE(testenv::readAll(out).isEmpty());
            continue;
        }
        EXPECT_EQ(Facettes(out), k.facettes) << k.args.join(' ').toStdString();
        EXPECT_TRUE(testenv::readAll(out).startsWith("solid " + out.toUtf8() + "\r\n"));
    }
}

TEST(stlTltool, ReadImportsOneComponent)
{
    const auto r = testenv::runTltool({"read", "stl", testenv::fixture("stl/tabs_part2.stl")});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.contains("Type=3DCOMP")) << r.out.constData();
    EXPECT_TRUE(r.out.contains("Ident=tabs_part2"));
    EXPECT_TRUE(r.out.contains("Remark=part2"));
    EXPECT_TRUE(r.out.contains("NbFacet=2"));
    EXPECT_TRUE(r.out.endsWith("result 0\n"));

    // A missing file fails the command before any reader runs.
    const auto absent = testenv::runTltool({"read", "stl", testenv::freshDir("stl_tltool_absent") + "/none.stl"});
    EXPECT_NE(absent.code, 0);
    EXPECT_FALSE(absent.out.contains("result"));
}
