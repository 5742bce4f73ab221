// tltool read ply, run as a reviewer runs it: the type check, then the
// binary or text reader, as the Import menu does.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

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

// The shop's one-piece mills and shell mills, whose shank or body the files
// draw as the Holder's only part from inside the cutting part, read as the
// Import menu reads them (with the plug tables, which take the top of such a
// shank for a coupling): each is one cutter of its whole length, and no
// assembly of these libraries stands out less than its cutting edge.
TEST(TltoolVericut, OnePieceMillsAreOneCutterWhateverCouplingTheirShankSuggests)
{
    const QString dossier = testenv::sourcePath("../shared/corpus/vericut/");
    if (!QFileInfo::exists(dossier + "T_Slot mill (non indexable).tls"))
        GTEST_SKIP() << "the corpus of real files is not beside this checkout";
    static const QRegularExpression entete(QStringLiteral("^(Tool|Cutter) (\\d+)$"));
    for (const char* nom : {"T_Slot mill (non indexable).tls", "End mill (indexable).tls", "Face mill (indexable).tls",
                            "FSQ80KR_A2 (TNC430) End mill (indexable).tls", "Twist Drill.tls"}) {
        SCOPED_TRACE(nom);
        const testenv::TltoolTextRun r = testenv::runTltoolText({"read", "vericut", dossier + nom});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        // Each record's own fields (two blanks in), by kind and number.
        QHash<QString, QHash<QString, QString>> champs;
        QString cle;
        for (const QString& ligne : r.out.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = entete.match(ligne);
            if (m.hasMatch()) {
                cle = m.captured(1) + QLatin1Char(' ') + m.captured(2);
                continue;
            }
            if (cle.isEmpty() || !ligne.startsWith(QLatin1String("  ")) || ligne.startsWith(QLatin1String("   ")))
                continue;
            const qsizetype egal = ligne.indexOf(QLatin1Char('='));
            if (egal > 0 && !champs[cle].contains(ligne.mid(2, egal - 2)))
                champs[cle].insert(ligne.mid(2, egal - 2), ligne.mid(egal + 1));
        }
        int assemblages = 0;
        for (auto it = champs.cbegin(); it != champs.cend(); ++it) {
            if (!it.key().startsWith(QLatin1String("Tool ")))
                continue;
            ++assemblages;
            const auto& t = it.value();
            const auto& f = champs.value(QStringLiteral("Cutter ") + t.value(QStringLiteral("CutterIndex")));
            EXPECT_GE(t.value(QStringLiteral("LengthOutPut")).toDouble(),
                      f.value(QStringLiteral("CutEdgeLen")).toDouble() - 0.01)
                << t.value(QStringLiteral("IDN")).toStdString();
            EXPECT_NE(t.value(QStringLiteral("IDN")), QLatin1String("D14R3FL6_1261-5106.36"));
        }
        EXPECT_GT(assemblages, 0);
        if (QLatin1String(nom).startsWith(QLatin1String("T_Slot"))) {
            bool vu = false;
            for (const auto& c : champs)
                if (c.value(QStringLiteral("IDN")) == QLatin1String("D14R3FL6_1261-5106.36") &&
                    !c.contains(QStringLiteral("CutterIndex"))) {
                    vu = true;
                    EXPECT_DOUBLE_EQ(c.value(QStringLiteral("TotalLen")).toDouble(), 120);
                }
            EXPECT_TRUE(vu);
        }
    }
}

} // namespace
