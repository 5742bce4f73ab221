// tltool read ply, run as a reviewer runs it: the type check, then the
// binary or text reader, as the Import menu does.

#include <gtest/gtest.h>

#include <QFileInfo>

#include "support/test_env.h"
#include "support/tltool_run.h"

namespace {

TEST(TltoolVericut, ReadPlyDumpsOneStandAloneComponent)
{
    testenv::TltoolTextRun r = testenv::runTltoolText({"read", "ply", testenv::fixture("ply/deux_triangles.ply")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("NB_Comp_Ind=1")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Ident=deux_triangles")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Type=3DCOMP"));
    EXPECT_TRUE(r.out.contains("Length=35.5"));
    EXPECT_TRUE(r.out.contains("NbFacet=2"));
    EXPECT_TRUE(r.out.endsWith("result 2\n"));

    // The same mesh as a binary model.
    r = testenv::runTltoolText({"read", "ply", testenv::fixture("ply/deux_triangles_bin.ply")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Ident=deux_triangles_bin")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Length=35.5"));
    EXPECT_TRUE(r.out.contains("NbFacet=2"));
    EXPECT_TRUE(r.out.endsWith("result 1\n"));

    // A file that is no model: refused, nothing added, and the command fails.
    const QString d = testenv::freshDir("tltool_ply");
    ASSERT_TRUE(testenv::writeAll(d + "/autre.ply", "solid x\nendsolid x\n"));
    r = testenv::runTltoolText({"read", "ply", d + "/autre.ply"});
    ASSERT_EQ(r.code, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(d + "/autre.ply was not read")) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("NB_Comp=0")) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("result 0\n"));
}

// tltool read starts as the program does before its Import menu reads a
// file: with the shipped plug list, valid plugs and connection outlines, so
// that a VERICUT holder's taper is named after the plug its height gives
// (HSK-A63, SK40), not left at the reader's placeholder, as a user sees it.
TEST(TltoolVericut, ReadLoadsTheConnectionTablesAsTheImportMenuDoes)
{
    const QString chemin = testenv::sourcePath("../shared/corpus/vericut/Holder tools.tls");
    if (!QFileInfo::exists(chemin))
        GTEST_SKIP() << "the corpus of real files is not beside this checkout";
    const testenv::TltoolTextRun r = testenv::runTltoolText({"read", "vericut", chemin});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Name=HSK-A63\n")) << r.out.left(2000).toStdString();
    EXPECT_TRUE(r.out.contains("Name=SK40\n"));
}

} // namespace
