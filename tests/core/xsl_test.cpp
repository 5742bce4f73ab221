/*
 * Exercises the XSLT step that turns an XML document into an HTML page next to it, from naming the
 * page to reporting failures. Each rendering test gets a directory from testenv, fills it with
 * fixtures through copie or with bytes written in place, runs xml::Transforme_XSL_HTML and reads
 * back the page or checks that it is absent. Messages are not returned by the call: they are read
 * from a ScriptedUi that has to be alive while the transform runs. The viewer callback is shared
 * state in xml, so the test that installs one also clears it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "core/xml.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

namespace {

// Copies a fixture of tests/fixtures/xsl into dir, with @OUT@ replaced.
QString copie(const QString& dir, const QString& nom, const QString& out = QString())
{
    QByteArray octets = testenv::readAll(testenv::fixture("xsl/" + nom));
    // EXPECT and not ASSERT, because ASSERT_* returns without a value and so only compiles in a
    // void function. An unreadable fixture therefore marks the test as failed but lets it run on.
    EXPECT_FALSE(octets.isEmpty()) << nom.toStdString();
    octets.replace("@OUT@", QFile::encodeName(out));
    const QString chemin = dir + "/" + nom;
    EXPECT_TRUE(testenv::writeAll(chemin, octets));
    return chemin;
}

} // namespace

TEST(XslHtml, HtmlPathBesideTheXml)
{
    // Only a final ".xml" is swapped for ".html"; any other name gets ".html" added. So
    // "tool.v2.xml" keeps its ".v2", the dot in the directory "/a.b" does not count as an
    // extension, and "page.html" becomes "page.html.html", which keeps the output from landing on
    // the input.
    EXPECT_EQ(xml::Chemin_HTML("/a/tool.xml"), "/a/tool.html");
    EXPECT_EQ(xml::Chemin_HTML("/a/tool.v2.xml"), "/a/tool.v2.html");
    EXPECT_EQ(xml::Chemin_HTML("/a.b/tool"), "/a.b/tool.html");
    EXPECT_EQ(xml::Chemin_HTML("tool"), "tool.html");
    EXPECT_EQ(xml::Chemin_HTML("/a/page.html"), "/a/page.html.html");
}

TEST(XslHtml, RendersReplacesAndShows)
{
    const QString dir = testenv::freshDir("xsl_render");
    const QString xmlPath = copie(dir, "tool.xml");
    const QString xsl = copie(dir, "list.xsl");
    const QString html = dir + "/tool.html";
    ASSERT_TRUE(testenv::writeAll(html, "old page"));

    QStringList montres;
    // The lambda holds a reference to the local montres, so it must be uninstalled before this
    // test returns. Keep ASSERT_* out of the lines from here to that reset: a failing one would
    // leave early with the callback still installed.
    xml::Installer_Afficheur([&](const QString& p) { montres << p; });
    ScriptedUi ui;
    EXPECT_TRUE(xml::Transforme_XSL_HTML(xmlPath, xsl));
    const QString page = QString::fromUtf8(testenv::readAll(html));
    EXPECT_TRUE(page.contains(QString::fromUtf8("<td>D10 ébauche</td>"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QString::fromUtf8("<td>Foret ⌀8</td>")));
    EXPECT_FALSE(page.contains("old page"));
    // Exactly one call, with the path of the page. This is checked before the second transform
    // below, which may add to the list.
    EXPECT_EQ(montres, QStringList{html});
    EXPECT_TRUE(ui.status2.isEmpty()) << ui.lastStatus().toStdString();

    // Twice on the same file: the page is replaced, not appended to.
    EXPECT_TRUE(xml::Transforme_XSL_HTML(xmlPath, xsl));
    EXPECT_EQ(QString::fromUtf8(testenv::readAll(html)), page);
    xml::Installer_Afficheur({});
}

TEST(XslHtml, RendersTheProgramsOwnWindows1252Files)
{
    // The program writes its XML in Windows-1252 without any declaration,
    // texts either raw (é as the byte E9) or as "&#x..;" entities that name
    // Windows-1252 codes (€ as &#x80;). Both must come out as written.
    const QString dir = testenv::freshDir("xsl_cp1252");
    const QString xmlPath = dir + "/lib.xml";
    // The literal is split after \xE9 because a hex escape swallows every hex digit that follows,
    // and the "ba" of "bauche" would be taken as such. In the second cutter, &#x80; must become €
    // and not the control character U+0080, while &#x2300; lies beyond one byte and keeps its
    // Unicode meaning, ⌀.
    ASSERT_TRUE(testenv::writeAll(xmlPath, "<?xml-stylesheet type=\"text/xsl\"?>\r\n"
                                           "<Library>\r\n"
                                           "  <Cutter Name=\"D10 \xE9" "bauche\">\r\n"
                                           "    <Diameter>10</Diameter>\r\n"
                                           "  </Cutter>\r\n"
                                           "  <Cutter Name=\"Prix &#x80; &#xE9; &#x2300;\">\r\n"
                                           "    <Diameter>8</Diameter>\r\n"
                                           "  </Cutter>\r\n"
                                           "</Library>\r\n"));
    ScriptedUi ui;
    // This copie call also puts list.xsl in dir for the two transforms further down, which use it
    // by path.
    EXPECT_TRUE(xml::Transforme_XSL_HTML(xmlPath, copie(dir, "list.xsl"))) << ui.lastStatus().toStdString();
    EXPECT_TRUE(ui.status2.isEmpty()) << ui.lastStatus().toStdString();
    const QString page = QString::fromUtf8(testenv::readAll(dir + "/lib.html"));
    EXPECT_TRUE(page.contains(QString::fromUtf8("<td>D10 ébauche</td>"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QString::fromUtf8("<td>Prix € é ⌀</td>"))) << page.toStdString();

    // A file that is UTF-8 already stays UTF-8.
    const QString utf8Path = dir + "/utf8.xml";
    // C3 A9 is é in UTF-8; read as Windows-1252 it would come out as "Ã©".
    ASSERT_TRUE(testenv::writeAll(utf8Path, "<Library><Cutter Name=\"D10 \xC3\xA9" "bauche\"><Diameter>10</Diameter>"
                                            "</Cutter></Library>\r\n"));
    EXPECT_TRUE(xml::Transforme_XSL_HTML(utf8Path, dir + "/list.xsl")) << ui.lastStatus().toStdString();
    EXPECT_TRUE(QString::fromUtf8(testenv::readAll(dir + "/utf8.html"))
                    .contains(QString::fromUtf8("<td>D10 ébauche</td>")));

    // So does a UTF-16 file with its byte order mark.
    const QString utf16Path = dir + "/utf16.xml";
    const QString texte = QChar(0xFEFF) + QString::fromUtf8("<Library><Cutter Name=\"D10 ébauche\"><Diameter>10</Diameter>"
                                            "</Cutter></Library>");
    // size() counts 16-bit units, hence the factor 2 for bytes. The units go out in the machine's
    // own byte order, and the leading U+FEFF tells the reader which one that is.
    ASSERT_TRUE(testenv::writeAll(utf16Path, QByteArray(reinterpret_cast<const char*>(texte.utf16()),
                                                        texte.size() * 2)));
    EXPECT_TRUE(xml::Transforme_XSL_HTML(utf16Path, dir + "/list.xsl")) << ui.lastStatus().toStdString();
    EXPECT_TRUE(QString::fromUtf8(testenv::readAll(dir + "/utf16.html"))
                    .contains(QString::fromUtf8("<td>D10 ébauche</td>")));
}

TEST(XslHtml, FailuresAreShownWithTheSheetName)
{
    const QString dir = testenv::freshDir("xsl_fail");
    const QString xmlPath = copie(dir, "tool.xml");
    const QString html = dir + "/tool.html";
    struct Cas {
        QString feuille;
        const char* extrait;
    };
    // The sheets are copied while this array is built, so broken.xsl exists before the loop
    // starts; missing.xsl is deliberately never created.
    const Cas cas[] = {
        {copie(dir, "broken.xsl"), "count(("},
        {dir + "/missing.xsl", "missing.xsl"},
    };
    for (const Cas& c : cas) {
        // Written again on each pass, since a pass that succeeds ends with the page removed.
        ASSERT_TRUE(testenv::writeAll(html, "stale page"));
        // A new ScriptedUi per pass keeps the count of one box below from including the previous
        // sheet's box.
        ScriptedUi ui;
        EXPECT_FALSE(xml::Transforme_XSL_HTML(xmlPath, c.feuille));
        const QString nom = QFileInfo(c.feuille).fileName();
        ASSERT_FALSE(ui.status2.isEmpty()) << nom.toStdString();
        EXPECT_TRUE(ui.lastStatus().startsWith("XSL " + nom + " : ")) << ui.lastStatus().toStdString();
        EXPECT_TRUE(ui.lastStatus().contains(c.extrait)) << ui.lastStatus().toStdString();
        // And a box that names the document and the sheet.
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Critical);
        EXPECT_TRUE(ui.boxes[0].text.contains(xmlPath)) << ui.boxes[0].text.toStdString();
        EXPECT_TRUE(ui.boxes[0].text.contains(c.feuille)) << ui.boxes[0].text.toStdString();
        // The stale page is gone: the viewer never shows an old result as new.
        EXPECT_FALSE(QFileInfo::exists(html));
    }
    // An XML file that cannot be read names the file.
    ScriptedUi ui;
    // The sheet is the one that renders elsewhere, so the failure can only be put down to the
    // absent document.
    EXPECT_FALSE(xml::Transforme_XSL_HTML(dir + "/nothing.xml", copie(dir, "list.xsl")));
    EXPECT_TRUE(ui.lastStatus().contains("nothing.xml")) << ui.lastStatus().toStdString();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.contains(dir + "/nothing.xml")) << ui.boxes[0].text.toStdString();
}

TEST(XslHtml, SheetsCannotReachTheNetworkOrWriteFiles)
{
    const QString dir = testenv::freshDir("xsl_secure");
    const QString xmlPath = copie(dir, "tool.xml");
    const QString html = dir + "/tool.html";
    {
        // The braces end this ScriptedUi before the next case creates its own, so neither sees the
        // other's messages.
        ScriptedUi ui;
        EXPECT_FALSE(xml::Transforme_XSL_HTML(xmlPath, copie(dir, "network.xsl")));
        EXPECT_TRUE(ui.lastStatus().startsWith("XSL network.xsl : ")) << ui.lastStatus().toStdString();
        EXPECT_TRUE(ui.lastStatus().contains("http://127.0.0.1:9/remote.xml"));
        EXPECT_TRUE(ui.lastStatus().contains("refused")) << ui.lastStatus().toStdString();
        EXPECT_FALSE(QFileInfo::exists(html));
    }
    {
        // The target sits in the directory where copie has just written, so its absence cannot be
        // blamed on an unwritable place. Its path reaches the sheet through the @OUT@ replacement.
        const QString cible = dir + "/written.txt";
        ScriptedUi ui;
        EXPECT_FALSE(xml::Transforme_XSL_HTML(xmlPath, copie(dir, "write.xsl", cible)));
        EXPECT_FALSE(QFileInfo::exists(cible));
        EXPECT_TRUE(ui.lastStatus().startsWith("XSL write.xsl : ")) << ui.lastStatus().toStdString();
        EXPECT_TRUE(ui.lastStatus().contains("refused")) << ui.lastStatus().toStdString();
    }
}
