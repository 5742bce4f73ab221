// No file the program writes holds a number that is not finite. A library
// whose every length is near the largest value a Single holds (what a
// peer's file can bring in whole) is written by every writer of the test
// driver: no file holds "1.#INF", "-1.#IND", "inf" or "nan". A writer whose
// sums overflow (a stack placed by its gauge length) does not write that
// file and names its line. So does a library whose radii, point diameters and angles
// are that large too (a point radius plus a corner radius, a cone from its
// angle).

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "support/test_env.h"
#include "support/tltool_run.h"

namespace {

// Every writer the driver knows, as its "unknown format" message lists them.
QStringList ecrivains()
{
    const auto r = testenv::runTltoolText({"write", "aucun", "a.xml", "b"});
    const QRegularExpression connus(QStringLiteral("\\(known: ([^)]*)\\)"));
    const auto m = connus.match(r.err);
    return m.hasMatch() ? m.captured(1).split(QStringLiteral(", "), Qt::SkipEmptyParts) : QStringList();
}

// The files below `dossier` that hold a number that is not finite, with the
// first such text.
QStringList nonFinis(const QString& dossier)
{
    static const QRegularExpression texte(QStringLiteral("1\\.#IN[FD]|(?<![A-Za-z])(inf|nan|infinity)(?![A-Za-z])"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList r;
    QDirIterator it(dossier, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const auto m = texte.match(QString::fromLatin1(testenv::readAll(f)));
        if (m.hasMatch())
            r << f + QStringLiteral(": ") + m.captured(0);
    }
    return r;
}

TEST(ValeursNonFinies, NoWriterWritesANumberThatIsNotFinite)
{
    ASSERT_TRUE(testenv::tltoolBuilt());
    const QStringList formats = ecrivains();
    ASSERT_GE(formats.size(), 30) << formats.join(' ').toStdString();
    const QString lib = testenv::fixture(QStringLiteral("ecriture/longueurs_maximales.xml"));
    const QString racine = testenv::freshDir(QStringLiteral("valeurs_non_finies"));
    for (const QString& f : formats) {
        SCOPED_TRACE(f.toStdString());
        const QString dossier = racine + QLatin1Char('/') + f;
        ASSERT_TRUE(QDir().mkpath(dossier));
        // The BDCI writer fills a folder that is there; the others name a file.
        const QString sortie = f == QLatin1String("bdci") ? dossier : dossier + QStringLiteral("/sortie");
        const auto r = testenv::runTltoolText({"write", f, lib, sortie});
        EXPECT_TRUE(r.out.contains(QStringLiteral("result "))) << r.err.toStdString();
        EXPECT_EQ(nonFinis(dossier), QStringList());
        if (f == QLatin1String("worknc") || f == QLatin1String("ncsimul") || f == QLatin1String("vericut") ||
            f.startsWith(QLatin1String("txf"))) {
            // These place a stack by its gauge length: two holders of that
            // length stacked reach beyond a Single, so the file is not
            // written, and its line is named.
            EXPECT_NE(r.code, 0);
            EXPECT_TRUE(r.out.contains(QStringLiteral("refused: "))) << r.out.toStdString();
            if (f == QLatin1String("worknc")) {
                EXPECT_TRUE(r.out.contains(QStringLiteral(".hld"))) << r.out.toStdString();
            }
            EXPECT_TRUE(r.out.contains(QStringLiteral("1.#INF"))) << r.out.toStdString();
        } else {
            EXPECT_FALSE(r.out.contains(QStringLiteral("refused: "))) << r.out.toStdString();
        }
    }
}

// Radii, point diameters and angles near the largest Single, and the sums a
// writer makes of them: no writer puts a number that is not finite in any
// file. A file that would hold one is not written, the old one stays, and
// the refusal names the file and its line.
TEST(ValeursNonFinies, NoWriterWritesARadiusAngleOrSumThatIsNotFinite)
{
    ASSERT_TRUE(testenv::tltoolBuilt());
    const QStringList formats = ecrivains();
    ASSERT_GE(formats.size(), 30) << formats.join(' ').toStdString();
    const QString lib = testenv::fixture(QStringLiteral("ecriture/rayons_maximaux.xml"));
    const QString racine = testenv::freshDir(QStringLiteral("rayons_non_finis"));
    static const QRegularExpression refus(QStringLiteral("refused: .*ligne \\d+"));
    // The writers whose sums go beyond a Single with this library: a VERICUT
    // profile point, a WorkNC cutter's point radius plus its corner radius.
    const QStringList refusent{QStringLiteral("vericut"), QStringLiteral("worknc")};
    for (const QString& f : formats) {
        SCOPED_TRACE(f.toStdString());
        const QString dossier = racine + QLatin1Char('/') + f;
        ASSERT_TRUE(QDir().mkpath(dossier));
        const QString sortie = f == QLatin1String("bdci") ? dossier : dossier + QStringLiteral("/sortie");
        // A VERICUT library already there stays whole when the write is refused.
        const QByteArray ancien = "ancien\r\n";
        if (f == QLatin1String("vericut")) {
            ASSERT_TRUE(testenv::writeAll(sortie, ancien));
        }
        const auto r = testenv::runTltoolText({"write", f, lib, sortie});
        EXPECT_TRUE(r.out.contains(QStringLiteral("result "))) << r.err.toStdString();
        EXPECT_EQ(nonFinis(dossier), QStringList());
        if (refusent.contains(f)) {
            EXPECT_NE(r.code, 0);
            EXPECT_TRUE(r.out.contains(QStringLiteral("refused: "))) << r.out.toStdString();
            EXPECT_TRUE(r.out.contains(sortie)) << r.out.toStdString();
        }
        if (r.out.contains(QStringLiteral("refused: "))) {
            EXPECT_NE(r.code, 0);
            EXPECT_TRUE(refus.match(r.out).hasMatch()) << r.out.toStdString();
        }
        if (f == QLatin1String("vericut")) {
            EXPECT_EQ(testenv::readAll(sortie), ancien);
        }
    }
}

} // namespace
