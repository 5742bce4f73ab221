// Numbers in peer files as a reviewer reads them through the test driver: a
// number field is read whole or left out with a word (file, line, field and
// text), and no value that is not finite reaches the library or a file.

#include <gtest/gtest.h>

#include "support/test_env.h"
#include "support/tltool_run.h"

#include <QRegularExpression>

namespace {

// One DIN 4000 tool per value: J21 names the case, A1 (class 82) gives the
// diameter.
QByteArray din4000(const QList<QPair<QByteArray, QByteArray>>& cas)
{
    QByteArray f = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                   "<Tool-Data xsi:noNamespaceSchemaLocation=\"DIN_4000_Schema.xsd\">\r\n";
    for (const auto& c : cas)
        f += "<Tool>\r\n<Category>\r\n<Category-Data>\r\n<PropertyName>NSM</PropertyName>\r\n"
             "<Value>DIN4000-82</Value>\r\n</Category-Data>\r\n</Category>\r\n<Properties>\r\n"
             "<Property-Data>\r\n<PropertyName>J21</PropertyName>\r\n<Value>" +
             c.first + "</Value>\r\n</Property-Data>\r\n<Property-Data>\r\n<PropertyName>A1</PropertyName>\r\n<Value>" +
             c.second + "</Value>\r\n</Property-Data>\r\n</Properties>\r\n</Tool>\r\n";
    return f + "</Tool-Data>\r\n";
}

// The Diameter of the cutter named `nom` in a dump ("" when it has none).
QString diametre(const QString& dump, const QString& nom)
{
    const qsizetype i = dump.indexOf(QStringLiteral("  Ident=") + nom + QLatin1Char('\n'));
    if (i < 0)
        return QStringLiteral("(absent)");
    const qsizetype fin = dump.indexOf(QStringLiteral("\nCutter"), i);
    const QString bloc = dump.mid(i, fin < 0 ? -1 : fin - i);
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\n  Diameter=([^\n]*)")).match(bloc);
    return m.hasMatch() ? m.captured(1) : QString();
}

TEST(TltoolNombres, Din4000ValuesAreReadWholeOrLeftOutWithTheirLine)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    struct Cas {
        const char* nom;
        const char* valeur;
        const char* diametre; // "" when left out
    };
    const Cas cas[] = {
        {"virgule", "31,3", "31.3"},
        {"point", "31.3", "31.3"},
        {"milliers", "1.234,5", "1234.5"},
        {"blancs", "  8,5 ", "8.5"},
        {"exposant", "2,5e1", "25"},
        {"deux_virgules", "1,2,3", ""},
        {"unite", "1,5mm", ""},
        {"au_dela_simple", "1,5e308", ""},
        {"au_dela_double", "9,9e999", ""},
        {"ecrit_vb", "1.#INF", ""},
    };
    QList<QPair<QByteArray, QByteArray>> contenu;
    for (const Cas& c : cas)
        contenu.append(qMakePair(QByteArray(c.nom), QByteArray(c.valeur)));
    const QString dossier = testenv::freshDir(QStringLiteral("tltool_nombres_din"));
    const QString chemin = dossier + QStringLiteral("/nombres.xml");
    ASSERT_TRUE(testenv::writeAll(chemin, din4000(contenu)));
    const auto r = testenv::runTltoolText({"read", "din4000", chemin});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("result 10\n")) << r.out.toStdString();
    // Each tool is 18 lines from line 3: its A1 value stands on line 3 + 18k + 14.
    int k = 0;
    QStringList refusees;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString d = diametre(r.out, QString::fromLatin1(c.nom));
        if (*c.diametre) {
            EXPECT_EQ(d, QString::fromLatin1(c.diametre));
        } else {
            EXPECT_TRUE(d.isEmpty() || d == "0") << d.toStdString();
            const QString ligne = QString::number(3 + 18 * k + 14);
            refusees << ligne;
            // The box names the file, the line, the property and the text.
            EXPECT_TRUE(r.out.contains(QStringLiteral("ligne %1 : A1 = « %2 »").arg(ligne, QString::fromUtf8(c.valeur).trimmed())))
                << r.out.toStdString();
        }
        ++k;
    }
    EXPECT_TRUE(r.out.contains("box: ")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(chemin)) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(refusees.join(", "))) << r.out.toStdString();
    // Nothing the library took is infinite, so nothing a writer makes of it is.
    const QString dump = r.out.left(r.out.indexOf("box: "));
    EXPECT_FALSE(dump.contains("#INF") || dump.contains("inf\n") || dump.contains("nan\n")) << dump.toStdString();
}

// A value that reads whole reads as it always did: the tool makers' files
// read the same as before.
TEST(TltoolNombres, Din4000CutterWithoutJ21TakesTheMakersNumber)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const auto r = testenv::runTltoolText({"read", "din4000", testenv::fixture("din4000/sans_j21.xml")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("result 2\n")) << r.out.toStdString();
    EXPECT_EQ(diametre(r.out, "139526 M3"), "2.4") << r.out.toStdString();
    // Without a primary id either, the file's name and the tool's rank.
    EXPECT_EQ(diametre(r.out, "sans_j21 2"), "3") << r.out.toStdString();
}

TEST(TltoolNombres, ToolTCellsIndexToolsAndRowsAfterTheEnd)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    {
        SCOPED_TRACE("nombres.T");
        const QString f = testenv::fixture("toolt/nombres.T");
        const auto r = testenv::runTltoolText({"read", "toolt", f});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QString o = r.out;
        // Cells read whole: "+1.234,5" is 1234.5, "-" is no value, 12 is 12.
        EXPECT_TRUE(o.contains("L=1234.5")) << o.toStdString();
        for (const char* refus : {"ligne 4 : L = « 1,5mm »", "ligne 5 : R = « 1,2,3 »", "ligne 5 : R2 = « 9,9e999 »",
                                  "ligne 6 : DL = « 1e39 »", "ligne 6 : TYP = « 99999 »"})
            EXPECT_TRUE(o.contains(QString::fromUtf8(refus))) << refus << "\n" << o.toStdString();
        EXPECT_FALSE(o.contains("NMAX = ")) << o.toStdString();
        EXPECT_FALSE(o.contains("#INF")) << o.toStdString();
    }
    {
        SCOPED_TRACE("index.T");
        const auto r = testenv::runTltoolText({"read", "toolt", testenv::fixture("toolt/index.T")});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        // Tool 253 keeps its own name and R2; the index tools are named.
        EXPECT_TRUE(r.out.contains("FRAISE_D20\n")) << r.out.toStdString();
        EXPECT_FALSE(r.out.contains("FRAISE_D20_IDX")) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("253.1 (253), 253.2 (253)")) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains("result 254\n")) << r.out.toStdString();
    }
    {
        SCOPED_TRACE("fin_milieu.T");
        const auto r = testenv::runTltoolText({"read", "toolt", testenv::fixture("toolt/fin_milieu.T")});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains("result 2\n")) << r.out.toStdString();
        // The rows after the first [END] are named by their T.
        EXPECT_TRUE(r.out.contains(QString::fromUtf8("la table se termine à la ligne 6 ([END]) ; les 2 ligne(s) qui suivent ne sont pas lues : 3, 4\n")))
            << r.out.toStdString();
    }
}

} // namespace
