#include <gtest/gtest.h>

#include "support/test_env.h"
#include "support/tltool_run.h"

// The analysis pages written from a native library, and wrong use.
TEST(TltoolReport, WritesBothPagesAndRefusesWrongUse)
{
    const QString dir = testenv::freshDir(QStringLiteral("tltool-report"));
    const QString lib = testenv::fixture(QStringLiteral("native/crafted.xml"));
    for (const char* genre : {"structure", "assignment"}) {
        const QString out = dir + QStringLiteral("/") + QLatin1String(genre) + QStringLiteral(".html");
        const auto r = testenv::runTltoolText({QStringLiteral("report"), QLatin1String(genre), lib, out});
        EXPECT_EQ(r.code, 0) << genre << r.err.toStdString();
        EXPECT_TRUE(testenv::readAll(out).startsWith("<!DOCTYPE HTML PUBLIC")) << genre;
        EXPECT_TRUE(testenv::readAll(out).endsWith("</HTML>\r\n")) << genre;
    }
    EXPECT_EQ(testenv::runTltoolText({QStringLiteral("report"), QStringLiteral("other"), lib, dir + "/x.html"}).code, 2);
    EXPECT_EQ(testenv::runTltoolText({QStringLiteral("report"), QStringLiteral("structure"), lib,
                                      dir + QStringLiteral("/absent/x.html")})
                  .code,
              1);
}
