/*
 * Runs tltool's xslt command on an XML file and a stylesheet, both copied into a fresh folder
 * because the HTML is written beside the XML, then checks the exit code, the printed path and the
 * page.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "support/test_env.h"
#include "support/tltool_run.h"

namespace {

testenv::TltoolTextRun xslt(const QStringList& args)
{
    return testenv::runTltoolText(QStringList{"xslt"} + args);
}

QString copie(const QString& dir, const QString& nom)
{
    const QString chemin = dir + "/" + nom;
    EXPECT_TRUE(testenv::writeAll(chemin, testenv::readAll(testenv::fixture("xsl/" + nom))));
    return chemin;
}

} // namespace

TEST(TltoolXslt, WritesTheHtmlBesideTheXml)
{
    const QString dir = testenv::freshDir("tltool-xslt");
    const QString xml = copie(dir, "tool.xml");
    const auto r = xslt({xml, copie(dir, "list.xsl")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, dir + "/tool.html\n");
    EXPECT_TRUE(QString::fromUtf8(testenv::readAll(dir + "/tool.html")).contains("<td>10</td>"));
}

// A broken stylesheet gives code 1 and a message naming it, and leaves no HTML; a missing
// stylesheet argument gives code 2.
TEST(TltoolXslt, FailureAndWrongUse)
{
    const QString dir = testenv::freshDir("tltool-xslt-fail");
    const auto r = xslt({copie(dir, "tool.xml"), copie(dir, "broken.xsl")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.startsWith("XSL broken.xsl : ")) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir + "/tool.html"));
    EXPECT_EQ(xslt({"only-one.xml"}).code, 2);
}
