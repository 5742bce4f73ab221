// The test driver's profile commands, run as a reviewer runs them.

#include <gtest/gtest.h>

#include "support/tltool_run.h"

TEST(ProfileCommand, BuildsFromTypeAndDimensions)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const auto r = testenv::runTltoolText({"profile-type", "ENDCUTTER", "D=10", "R=2", "L=20", "Ds=10", "Lt=60", "--shank"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("result 1\npoints 8\n1 0 0 C\n2 3 0 C\n3 3 2 M\n4 5 2 C\n5 5 20 C\n"
                                    "6 5 20 NC\n7 5 60 NC\n8 0 60 NC\n"));

    const auto bad = testenv::runTltoolText({"profile-type", "HIGHSPEEDCUTTER", "D=10", "dp=4", "L=20"});
    EXPECT_EQ(bad.code, 1);
    EXPECT_EQ(bad.out, QStringLiteral("result -1\npoints 0\n"));

    EXPECT_EQ(testenv::runTltoolText({"profile-type", "NOSUCHCUTTER"}).code, 2);
    EXPECT_EQ(testenv::runTltoolText({"profile-type", "ENDCUTTER", "Q=3"}).code, 2);
}

TEST(ProfileCommand, PrintsACutterOfANativeLibrary)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const QString lib = QStringLiteral(TALLEMO_FIXTURES "/profiles/cutters.xml");
    // A cutter without a cutting profile gets one built from its type.
    const auto built = testenv::runTltoolText({"profile", lib, "Fraise D10 R2", "--shank"});
    EXPECT_EQ(built.code, 0) << built.err.toStdString();
    EXPECT_EQ(built.out, QStringLiteral("result 1\npoints 8\n1 0 0 C\n2 3 0 C\n3 3 2 M\n4 5 2 C\n5 5 20 C\n"
                                        "6 5 20 NC\n7 5 60 NC\n8 0 60 NC\n"));
    // A cutter that holds one prints it as read.
    const auto held = testenv::runTltoolText({"profile", lib, "Bille lue"});
    EXPECT_EQ(held.code, 0);
    EXPECT_EQ(held.out, QStringLiteral("result 2\npoints 4\n1 0 0 C\n2 0 3 M\n3 3 3 C\n4 3 12 C\n"));

    EXPECT_EQ(testenv::runTltoolText({"profile", lib, "no such cutter"}).code, 1);
    EXPECT_EQ(testenv::runTltoolText({"profile", lib}).code, 2);
}
