// The test driver's drawing commands, run as a reviewer runs them.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

#include "support/test_env.h"

namespace {

struct ToolRun {
    int code = -1;
    QString out, err;
};

ToolRun Tltool(const QStringList& args)
{
    ToolRun r;
    QProcess p;
    p.start(QStringLiteral(TALLEMO_BINARY_DIR "/bin/tltool"), args);
    if (!p.waitForFinished(60000))
        return r;
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace

TEST(DrawingCommands, ReadersAndIgesWriter)
{
    if (!QFileInfo::exists(QStringLiteral(TALLEMO_BINARY_DIR "/bin/tltool")))
        GTEST_SKIP() << "tltool not built";
    const ToolRun dxf = Tltool({"read", "dxf", testenv::fixture("dxf/drawing.dxf")});
    EXPECT_EQ(dxf.code, 0) << dxf.err.toStdString();
    EXPECT_TRUE(dxf.out.startsWith(QString::fromUtf8(testenv::readAll(testenv::fixture("dxf/drawing.dump")))))
        << dxf.out.toStdString();
    EXPECT_TRUE(dxf.out.contains("result 0"));

    const ToolRun geo = Tltool({"read", "geo", testenv::fixture("geo/records.geo")});
    EXPECT_EQ(geo.code, 0);
    EXPECT_TRUE(geo.out.contains("  line 0 0 10 5 layer \"1\" 0 color 0 style 0 width 2\n")) << geo.out.toStdString();
    EXPECT_TRUE(geo.out.contains("zoom -1.5 -2 100 50\n"));

    const ToolRun svg = Tltool({"read", "svg-drawing", testenv::fixture("svg/arc.svg")});
    EXPECT_TRUE(svg.out.contains("  arc 0 0 r 10 from 0 to 90 layer \"CUT\" 2 color 65535")) << svg.out.toStdString();
    EXPECT_TRUE(svg.out.contains("box 0 0 0 20\n"));
    const ToolRun hld = Tltool({"read", "hld-drawing", testenv::fixture("hld/chain.hld")});
    EXPECT_TRUE(hld.out.contains("box 0 0 12.5 40\n")) << hld.out.toStdString();

    const QString out = testenv::freshDir("tltool_iges") + "/drawing.igs";
    const ToolRun iges = Tltool({"write", "iges", testenv::fixture("dxf/drawing.dxf"), out});
    EXPECT_EQ(iges.code, 0) << iges.err.toStdString();
    EXPECT_EQ(iges.out, "result 1\n");
    const QByteArray bytes = testenv::readAll(out);
    EXPECT_TRUE(bytes.endsWith("T0000001\r\n"));
    // An element's profile from a native library, in 3D: the surface of
    // revolution is there.
    const QString three = testenv::freshDir("tltool_iges3") + "/holder.igs";
    const ToolRun lib = Tltool({"write", "iges", testenv::fixture("native/crafted.xml"), three, "--element",
                                QString::fromUtf8("Pince ER32 Ø20"), "--3d"});
    EXPECT_EQ(lib.out, "result 1\n") << lib.err.toStdString();
    EXPECT_TRUE(testenv::readAll(three).contains("REVSURF "));
    const ToolRun none = Tltool({"write", "iges", testenv::fixture("native/crafted.xml"), three, "--element", "nope"});
    EXPECT_EQ(none.code, 1);
    const ToolRun bad = Tltool({"write", "iges", testenv::fixture("dxf/drawing.dxf"), out, "--bogus"});
    EXPECT_EQ(bad.code, 2);
}
