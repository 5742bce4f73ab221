// tltool iso-decode, run as a reviewer runs it.

#include <gtest/gtest.h>

#include "support/test_env.h"
#include "support/tltool_run.h"

#include <QFile>

#include <tuple>

namespace {

TEST(TltoolIso13399, DecodeLArbreDUneInstance)
{
    testenv::TltoolTextRun r =
        testenv::runTltoolText({"iso-decode", testenv::fixture("iso13399/fraise_2t.p21"), "100"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "ITEM\n"
                     "  description = milling tool\n"
                     "  id = T00007\n"
                     "  name = Fraise 2T D12\n");

    r = testenv::runTltoolText({"iso-decode", testenv::fixture("iso13399/fraise_2t.p21"), "103"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "MULTI_LANGUAGE_STRING\n"
                     "  additional_language_string (0)\n"
                     "  primary_language_string\n"
                     "    contents = Fraise 2T D12\n"
                     "    language_specification\n"
                     "      country_code = \n"
                     "      language_code = fra\n");

    r = testenv::runTltoolText({"iso-decode", testenv::fixture("iso13399/fraise_2t.p21"), "999"});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("no instance #999")) << r.err.toStdString();
}

// Every type of the file decodes, values and placements included.
TEST(TltoolIso13399, ValeursDocumentsEtPlacements)
{
    const QString fichier = testenv::fixture("iso13399/fraise_2t.p21");
    testenv::TltoolTextRun r = testenv::runTltoolText({"iso-decode", fichier, "31"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "TRANSFORMATION_3D\n"
                     "  axes[0] = 1, 0, 0\n"
                     "  axes[1] = 0, 1, 0\n"
                     "  axes[2] = 0, 0, 1\n"
                     "  origin\n"
                     "    X = 0\n"
                     "    Y = 0\n"
                     "    Z = 0\n");

    r = testenv::runTltoolText({"iso-decode", fichier, "117"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    for (const char* ligne : {"\n  described_element = #102\n", "\n      allowed_unit (1)\n        [1] = mm\n",
                              "\n        code = 71D084653E57F\n", "\n      value_name = cutting diameter\n",
                              "\n      value = 12\n"})
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(ligne))) << ligne << "\nin:\n" << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("log: ")) << r.out.toStdString();

    r = testenv::runTltoolText({"iso-decode", fichier, "175"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("DIGITAL_DOCUMENT\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("\n        [1]\n          external_id = Fraise 2T D12_3D.stp\n          location = .\\\n"))
        << r.out.toStdString();
}

TEST(TltoolIso13399, UneInstanceQuiSeDesigneElleMeme)
{
    const QString d = testenv::freshDir("tltool_iso");
    ASSERT_TRUE(testenv::writeAll(d + "/boucle.p21", "ISO-10303-21;\r\nDATA;\r\n#5=MULTI_LANGUAGE_STRING((#5),#5);\r\n"
                                                     "ENDSEC;\r\nEND-ISO-10303-21;\r\n"));
    const testenv::TltoolTextRun r = testenv::runTltoolText({"iso-decode", d + "/boucle.p21", "#5"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("MULTI_LANGUAGE_STRING\n  additional_language_string (1)\n")) << r.out.toStdString();
    EXPECT_EQ(r.out.count("log: Instruction Decode_STRING_WITH_LANGUAGE non valide :MULTI_LANGUAGE_STRING((#5),#5);"), 2)
        << r.out.toStdString();
}

// The points and directions of the model placements and the numbers taken
// from value texts, read whole or named in the read's one box with the file,
// the line and the instance; the same with CR LF and LF line ends.
TEST(TltoolIso13399, PlacementPointsAreReadWholeOrNamedWithTheirLine)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const QByteArray crlf = testenv::readAll(testenv::fixture("iso13399/points.p21"));
    ASSERT_TRUE(crlf.contains("\r\n"));
    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    const QString d = testenv::freshDir("tltool_iso_points");
    for (const auto& [nom, octets] : {std::pair{"crlf.p21", crlf}, std::pair{"lf.p21", lf}}) {
        SCOPED_TRACE(nom);
        const QString chemin = d + "/" + nom;
        ASSERT_TRUE(testenv::writeAll(chemin, octets));
        const testenv::TltoolTextRun r = testenv::runTltoolText({"read", "p21", chemin});
        ASSERT_EQ(r.code, 0) << r.err.toStdString() << r.out.toStdString();
        // Reading never rewrites the file.
        EXPECT_EQ(testenv::readAll(chemin), octets);
        const qsizetype boite = r.out.indexOf("box: ");
        ASSERT_GE(boite, 0) << r.out.toStdString();
        const QString dump = r.out.left(boite);
        const QString texte = r.out.mid(boite);
        // A value text's leading number is taken by design ("12 mm"); one no
        // Single holds gives nothing.
        EXPECT_TRUE(dump.contains("\n  Diameter=12\n")) << dump.toStdString();
        EXPECT_FALSE(dump.contains("inf") || dump.contains("nan")) << dump.toStdString();
        EXPECT_EQ(texte.count("box: "), 1) << texte.toStdString();
        EXPECT_TRUE(texte.contains(chemin)) << texte.toStdString();
        const char* const refus[] = {
            "ligne 17 : #24 CARTESIAN_POINT = « 1e39 » ne tient pas dans son champ",
            "ligne 18 : #25 CARTESIAN_POINT = « 12mm » n'est pas un nombre",
            "ligne 19 : #26 DIRECTION = « NaN » n'est pas un nombre",
            "ligne 20 : #27 CARTESIAN_POINT = « 1.#INF » n'est pas un nombre",
            "ligne 23 : #29 CARTESIAN_POINT = « $ » n'est pas un nombre",
            " : shank diameter = « 1e39 mm » ne tient pas dans son champ",
        };
        for (const char* x : refus)
            EXPECT_EQ(texte.count(QString::fromUtf8(x)), 1) << x << "\n" << texte.toStdString();
        // Whole values in every STEP spelling, a record over two lines
        // included, are no refusal.
        EXPECT_FALSE(texte.contains("#20 ") || texte.contains("#22 ") || texte.contains("#23 ") ||
                     texte.contains("#28 "))
            << texte.toStdString();
    }
}

// Decoded on its own, a placement on a point left out is left out whole and
// the log names the value, its line and the transformation.
TEST(TltoolIso13399, APlacementOnAPointLeftOutDecodesEmpty)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const QString fichier = testenv::fixture("iso13399/points.p21");
    testenv::TltoolTextRun r = testenv::runTltoolText({"iso-decode", fichier, "32"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("TRANSFORMATION_3D\n"
                                 "  axes[0] = 0, 0, 0\n"
                                 "  axes[1] = 0, 0, 0\n"
                                 "  axes[2] = 0, 0, 0\n"))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QString::fromUtf8("ligne 17 : #24 CARTESIAN_POINT = « 1e39 » ne tient pas dans son champ")))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("log: TRANSFORMATION_3D #32 (ligne 27)")) << r.out.toStdString();

    // The placement read whole: STEP reals as they are written.
    r = testenv::runTltoolText({"iso-decode", fichier, "35"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "TRANSFORMATION_3D\n"
                     "  axes[0] = 1, 0, 0\n"
                     "  axes[1] = 0, 1, 0\n"
                     "  axes[2] = 0, 0, 1\n"
                     "  origin\n"
                     "    X = 4\n"
                     "    Y = 5\n"
                     "    Z = -0.6\n");
}

// A flute count is a 16-bit whole number: one beyond is left out and named,
// and the values after it are read as ever.
TEST(TltoolIso13399, AFluteCountBeyondItsFieldIsNamedAndTheReadGoesOn)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const QByteArray source = testenv::readAll(testenv::fixture("iso13399/foret_d8.p21"));
    const QByteArray dents = "NUMERICAL_VALUE('flute count', $, #10, '2')";
    ASSERT_TRUE(source.contains(dents));
    const QString d = testenv::freshDir("tltool_iso_dents");
    for (const auto& [nombre, champ, refus] :
         {std::tuple{"32767", "  EdgeNr=32767", false}, std::tuple{"99999", "  EdgeNr=0", true},
          std::tuple{"-4E5", "  EdgeNr=0", true}}) {
        SCOPED_TRACE(nombre);
        QByteArray octets = source;
        octets.replace(dents, QByteArray("NUMERICAL_VALUE('flute count', $, #10, '") + nombre + "')");
        const QString chemin = d + "/foret.p21";
        ASSERT_TRUE(testenv::writeAll(chemin, octets));
        const testenv::TltoolTextRun r = testenv::runTltoolText({"read", "p21", chemin});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.endsWith("result 1\n")) << r.out.right(300).toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("\n%1\n").arg(QLatin1String(champ)))) << r.out.toStdString();
        // The overall length comes after it in the file.
        EXPECT_TRUE(r.out.contains("\n  TotalLen=79\n")) << r.out.toStdString();
        const qsizetype boite = r.out.indexOf("box: ");
        EXPECT_EQ(boite >= 0, refus) << r.out.toStdString();
        if (refus) {
            const QString ligne = QString::fromUtf8(" : flute count = « %1 » ne tient pas dans son champ")
                                      .arg(QString::number(QString::fromLatin1(nombre).toDouble(), 'g', 9));
            EXPECT_TRUE(r.out.mid(boite).contains(ligne)) << ligne.toStdString() << "\n" << r.out.mid(boite).toStdString();
        }
    }
}

} // namespace
