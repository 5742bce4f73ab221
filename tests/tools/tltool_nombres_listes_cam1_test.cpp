// Lists of numbers in the VERICUT model and library, NCSIMUL profile and
// exchange, and WorkNC cutter, holder and material files, as a reviewer
// reads them through the test driver: each number of a triangle, a point or
// a colour is read whole; a triangle, point or colour with a number that is
// not wholly one, or that no Single holds (once converted, doubled or added
// where the reader does so), is left out whole and named with its file,
// line and text in the read's one box; the library takes nothing infinite.

#include <gtest/gtest.h>

#include "support/test_env.h"
#include "support/tltool_run.h"
#include "tools/nombres_lus.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <array>
#include <limits>
#include <vector>

namespace {

struct Lecture {
    QString sortie;
    QString dump;   // before the first box
    QString boites; // the boxes, "" when none
};

Lecture lire(const char* format, const QString& chemin)
{
    const auto r = testenv::runTltoolText({"read", QString::fromLatin1(format), chemin});
    EXPECT_EQ(r.code, 0) << r.err.toStdString() << r.out.toStdString();
    const qsizetype boite = r.out.indexOf(QStringLiteral("box: "));
    Lecture l{r.out, boite < 0 ? r.out : r.out.left(boite), boite < 0 ? QString() : r.out.mid(boite)};
    // Nothing the library took is infinite or not a number.
    for (const char* t : {"#INF", "=inf", "=-inf", "=nan", "=-nan", " inf", " nan"})
        EXPECT_FALSE(l.dump.contains(QLatin1String(t))) << t << "\n" << l.dump.toStdString();
    return l;
}

// The fixtures copied into a folder of the test's own: the box names the
// copies, and the read cannot touch the fixtures.
QString copier(const QString& dossier, const char* fixture)
{
    const QString source = testenv::fixture(QString::fromLatin1(fixture));
    const QString c = dossier + QLatin1Char('/') + QFileInfo(source).fileName();
    EXPECT_TRUE(QFile::copy(source, c)) << fixture;
    return c;
}

QString dossierDuTest()
{
    return testenv::freshDir(QStringLiteral("tltool_listes_") +
                             QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
}

// "File F line N : field = « text »" followed by the reason.
struct Refus {
    int ligne;
    const char* champ;
    const char* texte;
    bool pasNombre; // not a number (true), or beyond its field (false)
};

void verifierBoite(const QString& boites, const QString& fichier, std::initializer_list<Refus> refus,
                   const QString& suite)
{
    EXPECT_EQ(boites.count(QStringLiteral("box: ")), 1) << boites.toStdString();
    for (const Refus& r : refus) {
        const QString attendu = QStringLiteral("Fichier %1 ligne %2 : %3 = « %4 » ")
                                    .arg(fichier)
                                    .arg(r.ligne)
                                    .arg(QString::fromUtf8(r.champ), QString::fromUtf8(r.texte)) +
                                (r.pasNombre ? QStringLiteral("n'est pas un nombre") :
                                               QStringLiteral("ne tient pas dans son champ")) +
                                suite;
        EXPECT_TRUE(boites.contains(attendu)) << attendu.toStdString() << "\n" << boites.toStdString();
    }
}

TEST(TltoolNombresListesCam1, PlyTextTriangleWithARefusedCoordinateIsLeftOutWhole)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const QString chemin = copier(dossierDuTest(), "ply/nombres.ply");
    const Lecture l = lire("ply", chemin);
    // The first triangle reads "1,5 +2E1 .5", "-0 0 -10" and a line of tabs;
    // the last one is at Z = -20. The four between are left out, the one at
    // Z = -1e39 too: the part keeps its length.
    EXPECT_TRUE(l.dump.contains(QStringLiteral("NbFacet=2\n"))) << l.sortie.toStdString();
    EXPECT_TRUE(l.dump.contains(QStringLiteral("Length=2e+01\n"))) << l.sortie.toStdString();
    verifierBoite(l.boites, chemin,
                  {{14, "Z", "-1e39", false},
                   {20, "X", "12mm", true},
                   {30, "X", "NaN", true},
                   {35, "Y", "1.#INF", true}},
                  QStringLiteral(" ; le triangle est ignoré."));
    EXPECT_TRUE(l.boites.contains(QStringLiteral("4 ligne(s)"))) << l.boites.toStdString();

    // The program's own models read as they always did, without a box.
    // (The dump writes lengths as the run-time writes a Single.)
    for (const char* f : {"ply/deux_triangles.ply", "ply/deux_triangles_bin.ply"}) {
        const Lecture sans = lire("ply", testenv::fixture(QString::fromLatin1(f)));
        EXPECT_TRUE(sans.dump.contains(QStringLiteral("NbFacet=2\n"))) << f;
        EXPECT_TRUE(sans.dump.contains(QStringLiteral("Length=35.5\n"))) << f;
        EXPECT_TRUE(sans.boites.isEmpty()) << sans.boites.toStdString();
    }
}

TEST(TltoolNombresListesCam1, PlyBinaryRecordWithANonFiniteOrTooLargeDoubleIsLeftOutWhole)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each record: 12 doubles (three vertices, then the normal).
    const std::vector<std::array<double, 12>> enregistrements = {
        {0, 0, -7, 1, 0, 0, 0, 1, 0, 0, 0, 1},
        {0, 0, 0, 1, nan, 0, 0, 1, 0, 0, 0, 1},    // vertex 2 Y
        {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, inf},    // normal Z
        {1e300, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1},  // beyond a Single
        {0, 0, 0, 1, 0, 0, 0, 1, -3.5e38, 0, 0, 1}, // vertex 3 Z, just beyond
        {1e38, 0, -3, 1, 0, 0, 0, 1, 0, 0, 0, 1},  // a Single holds it
    };
    const QByteArray tete("VERICUT-model\nbinaire\n1\n1 1 0\n");
    QByteArray b = tete;
    for (const auto& e : enregistrements) {
        b.append('\3');
        for (double v : e) {
            char o[8];
            qToLittleEndian(v, o);
            b.append(o, 8);
        }
        b.append(48, '\0');
    }
    const QString chemin = dossierDuTest() + QStringLiteral("/binaire.ply");
    ASSERT_TRUE(testenv::writeAll(chemin, b));
    const Lecture l = lire("ply", chemin);
    EXPECT_TRUE(l.dump.contains(QStringLiteral("NbFacet=2\n"))) << l.sortie.toStdString();
    EXPECT_TRUE(l.dump.contains(QStringLiteral("Length=7\n"))) << l.sortie.toStdString();
    EXPECT_EQ(l.boites.count(QStringLiteral("box: ")), 1) << l.boites.toStdString();
    // The byte of the value (from 0): the record's, its mark, 8 per double.
    const auto octet = [&](int enregistrement, int valeur) { return tete.size() + 145 * enregistrement + 1 + 8 * valeur; };
    const struct {
        qsizetype octet;
        const char* texte;
    } refus[] = {
        {octet(1, 4), "Y = nan n'est pas un nombre"},
        {octet(2, 11), "Z = inf ne tient pas dans son champ"},
        {octet(3, 0), "X = 1e+300 ne tient pas dans son champ"},
        {octet(4, 8), "Z = -3.5e+38 ne tient pas dans son champ"},
    };
    for (const auto& r : refus) {
        const QString attendu = QStringLiteral("Fichier %1 octet %2 : %3 ; le triangle est ignoré.")
                                    .arg(chemin)
                                    .arg(r.octet)
                                    .arg(QString::fromUtf8(r.texte));
        EXPECT_TRUE(l.boites.contains(attendu)) << attendu.toStdString() << "\n" << l.boites.toStdString();
    }
}

TEST(TltoolNombresListesCam1, NcsimulProfilePointsAndDoubledValuesAreReadWholeOrNamed)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const QString dossier = dossierDuTest();
    const QString lib = copier(dossier, "ncsimul/nombres_listes.lib");
    const QString ncp = copier(dossier, "ncsimul/nombres_listes.ncp");
    const Lecture l = lire("ncsimul", lib);
    EXPECT_TRUE(l.sortie.endsWith(QStringLiteral("result 5\n"))) << l.sortie.toStdString();
    namespace n = testenv::nombres;
    const QString ident = QStringLiteral("  Ident=");
    // The profile keeps (0 0) (5,5 10) (5 +2E1), then (4 20) (4 60) (0 60)
    // not cutting: its largest cutting radius gives the diameter the
    // refused "rayon" left at 0, the body the shank.
    EXPECT_EQ(n::valeur(l.dump, ident, "FR_PROFIL", "  Diameter="), "11") << l.dump.toStdString();
    EXPECT_EQ(n::valeur(l.dump, ident, "FR_PROFIL", "  ShankDiam="), "1e+01");
    EXPECT_EQ(n::valeur(l.dump, ident, "FR_PROFIL", "  CutEdgeLen="), "2e+01");
    EXPECT_EQ(n::valeur(l.dump, ident, "FR_PROFIL", "  PointAng="), "0");
    EXPECT_EQ(n::valeur(l.dump, ident, "FR_PROFIL", "  NbProfilFF="), "4");
    // The outline of lengths 0 (refused) and 30.
    EXPECT_EQ(n::valeur(l.dump, ident, "ATT_LISTES", "  Length="), "3e+01");
    // The read went on to the next tool.
    EXPECT_EQ(n::valeur(l.dump, ident, "FR_SUIVANTE", "  Diameter="), "8");

    // One box: the library's values, then its profile's points.
    verifierBoite(l.boites, lib,
                  {{6, "longueur sous broche", "0 0 1e39", false},
                   {12, "rayon", "2e38", false},
                   {13, "angle pointe", "1.8e38", false},
                   {21, "rayon1", "5e18", false},
                   {23, "long1", "3e38", false}},
                  QStringLiteral(" ; la valeur est ignorée."));
    verifierBoite(l.boites, ncp,
                  {{6, "point", "1e39 5", false},
                   {7, "point", "12mm 3", true},
                   {9, "point", "NaN 12", true},
                   {10, "point", "1.#INF 14", true},
                   {11, "point", "2e38 16", false}},
                  QStringLiteral(" ; la valeur est ignorée."));
    EXPECT_LT(l.boites.indexOf(lib + QStringLiteral(" ligne 6")), l.boites.indexOf(ncp)) << l.boites.toStdString();

    // The program's own library reads as it always did.
    EXPECT_TRUE(lire("ncsimul", testenv::fixture("ncsimul/bibliotheque.lib")).boites.isEmpty());
}

TEST(TltoolNombresListesCam1, VericutTextLibraryPointsAndInchValuesAreReadWholeOrNamed)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const QString chemin = copier(dossierDuTest(), "vericut_tls/nombres_listes.tls");
    const Lecture l = lire("vericut-tls", chemin);
    // An inch library: the outline keeps its four whole points, in
    // millimetres; the three others are left out, not put at 0.
    EXPECT_TRUE(l.dump.contains(QStringLiteral("  Profil count=4\n    1=0,0,C,,\n    2=25.4,0,C,,\n"
                                               "    3=25.4,50.8,C,,\n    4=0,50.8,C,,\n")))
        << l.dump.toStdString();
    EXPECT_TRUE(l.dump.contains(QStringLiteral("  Diameter=12.7\n"))) << l.dump.toStdString();
    // A length a Single holds in inches but not in millimetres is named.
    verifierBoite(l.boites, chemin,
                  {{9, "STANDARD", "2e37", false},
                   {13, "PTS", "(1e39, 1)", false},
                   {13, "PTS", "(1, 12mm)", true},
                   {13, "PTS", "(2e37, 2)", false},
                   {16, "GAGEPOINT_OFFSET", "3e37", false}},
                  QStringLiteral(" ; la valeur est ignorée."));
}

TEST(TltoolNombresListesCam1, VericutXmlLibraryPointWithACoordinateLeftOutIsLeftOutWhole)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const QString chemin = copier(dossierDuTest(), "vericut/nombres_listes.xml");
    const Lecture l = lire("vericut", chemin);
    // An inch holder: three whole points of six, in millimetres; the gauge
    // point with a coordinate that is not a number is not taken either.
    EXPECT_TRUE(l.dump.contains(QStringLiteral("  Profil count=3\n    1=0,-25.4,C,,\n    2=25.4,0,C,,\n"
                                               "    3=0,0,C,,\n")))
        << l.dump.toStdString();
    EXPECT_TRUE(l.dump.contains(QStringLiteral("  GagePoint=0,0,0\n"))) << l.dump.toStdString();
    verifierBoite(l.boites, chemin,
                  {{20, "X", "1e39", false}, {25, "Z", "12mm", true}, {28, "X", "2e37", false}, {44, "Y", "NaN", true}},
                  QStringLiteral(" ; la valeur est ignorée."));
}

TEST(TltoolNombresListesCam1, WorkNCCutterCurveSegmentWithACoordinateLeftOutIsLeftOutWhole)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const QString chemin = copier(dossierDuTest(), "ctx/nombres_points.ctx");
    const Lecture l = lire("ctx", chemin);
    // The arc to (5 5), the line in a decimal comma, the body; the line and
    // the arc with a refused number are not in the curve, not bent to 0.
    EXPECT_TRUE(l.dump.contains(QStringLiteral("  ProfilFF count=6\n    1=0,0,C,,\n    2=0,5,M,,\n    3=5,5,C,,\n"
                                               "    4=5,2e+01,C,,\n    5=5,75,NC,,\n    6=0,75,NC,,\n")))
        << l.dump.toStdString();
    verifierBoite(l.boites, chemin, {{12, "p", "1e39", false}, {13, "c", "NaN", true}, {14, "p", "20mm", true}},
                  QStringLiteral(" ; la valeur est ignorée."));
}

TEST(TltoolNombresListesCam1, NcsimulExchangeProfileElementWithANumberLeftOutIsLeftOutWhole)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const QString chemin = copier(dossierDuTest(), "ncsimul/nxf/nombres_points.nxf");
    const Lecture l = lire("nxf", chemin);
    // The cutter's cutting and body profiles and the holder's outline keep
    // their whole elements only; the holder's couplings come from them.
    EXPECT_TRUE(l.dump.contains(QStringLiteral("  ProfilFF count=4\n    1=0,0,C,,\n    2=5,0,C,,\n    3=5,25,C,,\n"
                                               "    4=0,25,C,,\n")))
        << l.dump.toStdString();
    EXPECT_TRUE(l.dump.contains(QStringLiteral("  Profil count=4\n    1=0,0,C,,\n    2=5,0,C,,\n    3=4,5,C,,\n"
                                               "    4=4,45,C,,\n")))
        << l.dump.toStdString();
    EXPECT_TRUE(l.dump.contains(QStringLiteral("  Profil count=5\n    1=0,0,C,,\n    2=1e+01,0,C,,\n"
                                               "    3=1e+01,3e+01,C,,\n    4=31.5,6e+01,C,,\n    5=0,6e+01,C,,\n")))
        << l.dump.toStdString();
    verifierBoite(l.boites, chemin,
                  {{12, "LINE 4", "1e39", false},
                   {14, "LINE 5", "3e38", false},
                   {23, "ARC 6", "NaN", true},
                   {24, "LINE 4", "12mm", true}},
                  QStringLiteral(" ; la valeur est ignorée."));
}

TEST(TltoolNombresListesCam1, WorkNCMaterialColourIsReadWholeOrLeftAsItWas)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const QString chemin = copier(dossierDuTest(), "material_ini/nombres.ini");
    const Lecture l = lire("material-ini", chemin);
    EXPECT_TRUE(l.sortie.contains(QStringLiteral("Materials=8\n"))) << l.sortie.toStdString();
    const struct {
        const char* section;
        const char* couleur;
    } cas[] = {
        {"STEEL", "10 20 30"}, {"ALU", "1 20 30"}, {"NOMBRES", "0 0 0"}, {"INF", "0 0 0"},
        {"GRAND", "0 0 0"},    {"NAN", "0 0 0"},   {"VIDE", "0 0 0"},    {"FIN", "7 8 9"},
    };
    for (const auto& c : cas) {
        const QString bloc = QStringLiteral("Section=%1\n").arg(QString::fromLatin1(c.section));
        const qsizetype i = l.sortie.indexOf(bloc);
        ASSERT_GE(i, 0) << c.section;
        const qsizetype j = l.sortie.indexOf(QStringLiteral("Color="), i);
        EXPECT_EQ(l.sortie.mid(j, l.sortie.indexOf(QLatin1Char('\n'), j) - j),
                  QStringLiteral("Color=") + QString::fromLatin1(c.couleur))
            << c.section;
    }
    verifierBoite(l.boites, chemin,
                  {{6, "Color", "12mm 0 0", true},
                   {8, "Color", "1.#INF 0 0", true},
                   {10, "Color", "0 1e39 0", false},
                   {12, "Color", "NaN 0 0", true},
                   {14, "Color", "1  2 3", true}},
                  QStringLiteral(" ; la valeur est ignorée."));
    EXPECT_TRUE(lire("material-ini", testenv::fixture("material_ini/material.ini")).boites.isEmpty());
}

} // namespace
