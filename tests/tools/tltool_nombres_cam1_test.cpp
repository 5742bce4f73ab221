// Numbers in the WorkNC, VERICUT, NCSIMUL, Tebis and toolAssemblies files as
// a reviewer reads them through the test driver: a number field is read
// whole or left out, and the read's one box names the file, the line, the
// field and the text; no value that is not finite reaches the library.

#include <gtest/gtest.h>

#include "support/test_env.h"
#include "support/tltool_run.h"

#include <QFile>
#include <QFileInfo>

namespace {

struct Cas {
    const char* format;
    const char* fixture;
    // What the dump holds: values read whole as they always were, and in a
    // decimal comma.
    QStringList valeurs;
    // "line : field = « text »" of each value left out, and whether it is
    // not a number (true) or does not fit its field (false).
    QList<QPair<QString, bool>> refus;
};

// The fixture copied into a folder of its own: the box names that copy, and
// the read cannot touch the fixture.
QString copie(const char* fixture)
{
    const QString source = testenv::fixture(QString::fromLatin1(fixture));
    const QString dossier = testenv::freshDir(QStringLiteral("tltool_nombres_cam1_") +
                                              QFileInfo(source).completeBaseName() + QLatin1Char('_') +
                                              QFileInfo(source).suffix());
    const QString c = dossier + QLatin1Char('/') + QFileInfo(source).fileName();
    QFile::copy(source, c);
    return c;
}

void verifier(const Cas& c)
{
    SCOPED_TRACE(std::string(c.format) + " " + c.fixture);
    const QString chemin = copie(c.fixture);
    const auto r = testenv::runTltoolText({"read", c.format, chemin});
    ASSERT_EQ(r.code, 0) << r.err.toStdString() << r.out.toStdString();
    const qsizetype boite = r.out.indexOf(QStringLiteral("box: "));
    const QString dump = r.out.left(boite);
    for (const QString& v : c.valeurs)
        EXPECT_TRUE(dump.contains(QLatin1Char('\n') + v + QLatin1Char('\n'))) << v.toStdString() << "\n"
                                                                              << r.out.toStdString();
    // Nothing the library took is infinite or not a number.
    EXPECT_FALSE(dump.contains(QStringLiteral("#INF")) || dump.contains(QStringLiteral("=inf")) ||
                 dump.contains(QStringLiteral("=nan")) || dump.contains(QStringLiteral("=-nan")))
        << dump.toStdString();
    if (c.refus.isEmpty()) {
        EXPECT_LT(boite, 0) << r.out.toStdString();
        return;
    }
    // One box, naming the file and each value left out.
    ASSERT_GE(boite, 0) << r.out.toStdString();
    const QString texte = r.out.mid(boite);
    // A fixture that stops before its end also gets the box that tells it cut.
    const qsizetype coupe = texte.count(QStringLiteral("avant sa fin : il est coupé"));
    EXPECT_EQ(texte.count(QStringLiteral("box: ")) - coupe, 1) << texte.toStdString();
    EXPECT_TRUE(texte.contains(chemin)) << texte.toStdString();
    for (const auto& [refus, pasNombre] : c.refus) {
        const QString attendu =
            refus + (pasNombre ? QStringLiteral(" n'est pas un nombre") : QStringLiteral(" ne tient pas dans son champ"));
        EXPECT_TRUE(texte.contains(attendu)) << attendu.toStdString() << "\n" << texte.toStdString();
    }
}

QString u(const char* t) { return QString::fromUtf8(t); }

TEST(TltoolNombresCam1, WorkNCFilesReadEachNumberWholeOrNameIt)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const Cas cas[] = {
        {"wkz",
         "wkz/nombres/nombres.wkz",
         {"  Diameter=11", "  CornerRad=2.5", "  Number=7", "  EdgeNr=2"},
         {{u("ligne 5 : TP_CCTOOLLENGTH = « 60mm »"), true},
          {u("ligne 6 : TP_CCUTHEIGHT = « 1.#INF »"), true},
          {u("ligne 7 : TP_CSHANKRAD = « 2e38 »"), false},
          {u("ligne 8 : TP_CTNUMBEROFTEETH = « 99999 »"), false},
          {u("ligne 9 : TP_SPINDLE = « NaN »"), true},
          {u("ligne 10 : TP_CCSTOCK = « 1,2,3 »"), true}}},
        {"ftt",
         "ftt/nombres.ftt",
         {"  Diameter=10.5", "  Number=5", "  Number=6"},
         {{u("ligne 3 : -d = « 12mm »"), true},
          {u("ligne 4 : -l = « 1e39 »"), false},
          {u("ligne 4 : -to = « 99999 »"), false},
          {u("ligne 5 : type = « 20mm »"), true},
          {u("ligne 5 : -s = « NaN »"), true}}},
        {"ctx",
         "ctx/nombres.ctx",
         {"  Diameter=11", "  Ident=Nombres"},
         {{u("ligne 4 : cuttingEdges = « 99999 »"), false},
          {u("ligne 6 : cutterLength = « 20mm »"), true},
          {u("ligne 7 : length = « 1.#INF »"), true},
          {u("ligne 11 : p = « abc »"), true}}},
        // The program's own fixtures read as they always did, without a box.
        {"ftt", "ftt/liste.ftt", {"  Diameter=8.5"}, {}},
        {"ctx", "ctx/boule.ctx", {"  Ident=Boule D10"}, {}},
        // Blanks around a number inside its quotes are read, not named.
        {"ctx", "ctx/blancs.ctx", {"  Diameter=12", "  CutEdgeLen=2e+01", "  ShankDiam=12", "  EdgeNr=2"}, {}},
    };
    for (const Cas& c : cas)
        verifier(c);
}

TEST(TltoolNombresCam1, VericutAndNcsimulLibrariesReadEachNumberWholeOrNameIt)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const Cas cas[] = {
        {"vericut",
         "vericut/nombres.xml",
         {"  Diameter=10.5"},
         {{u("ligne 5 : Teeth = « 99999 »"), false},
          {u("ligne 11 : R = « 1.#INF »"), true},
          {u("ligne 12 : H = « 25mm »"), true}}},
        {"vericut-tls",
         "vericut_tls/nombres.tls",
         {"  ShankDiam=8.5"},
         {{u("ligne 8 : Teeth = « 99999 »"), false},
          {u("ligne 10 : STANDARD = « 12mm »"), true},
          {u("ligne 11 : FLUTE_LENGTH = « 1.#INF »"), true},
          // A Single in inches, beyond one in millimetres.
          {u("ligne 19 : FLUTE_LENGTH = « 2e37 »"), false}}},
        {"ncsimul",
         "ncsimul/nombres.lib",
         {"  Diameter=11"},
         {{u("ligne 16 : pot = « 99999 »"), false},
          {u("ligne 19 : longueur totale = « 75mm »"), true},
          {u("ligne 20 : long coupe = « 1e39 »"), false}}},
        {"vericut", "vericut/bibliotheque.tls", {}, {}},
        {"vericut-tls", "vericut_tls/bibliotheque.tls", {}, {}},
        {"ncsimul", "ncsimul/bibliotheque.lib", {}, {}},
        {"nxf", "ncsimul/nxf/outils.nxf", {}, {}},
    };
    for (const Cas& c : cas)
        verifier(c);
}

TEST(TltoolNombresCam1, TebisIso13399AndToolAssembliesReadEachNumberWholeOrNameIt)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const Cas cas[] = {
        {"txf",
         "txf/nombres.txf",
         {"  Diameter=10.5", "  CutEdgeLen=22"},
         {{u("ligne 7 : LENGTH = « 40mm »"), true},
          {u("ligne 10 : SHANKDIAM = « 1.#INF »"), true},
          {u("ligne 12 : TOTALLEN = « 1e39 »"), false},
          {u("ligne 13 : EDGENR = « 99999 »"), false},
          {u("ligne 15 : CONTOUR = « abc »"), true}}},
        {"tset", "tset/nombres.txf", {}, {{u("ligne 7 : TOOL = « 5mm »"), true}}},
        {"zoller",
         "toolassemblies/nombres_zoller.xml",
         {"  Diameter=8.5"},
         {{u("ligne 8 : LUX = « 25mm »"), true},
          {u("ligne 9 : OAL = « 1e39 »"), false},
          // A negative length is refused, not made 0 or another size.
          {u("ligne 11 : LF = « -.5 »"), false}}},
        {"txf", "txf/library_4.1.txf", {"  Diameter=8.5"}, {}},
        {"tset", "tset/magasin_20.txf", {}, {}},
        {"zoller", "toolassemblies/zoller.xml", {}, {}},
        {"topsolid", "toolassemblies/topsolid.xml", {}, {}},
        // An exchange file has no lines to name: the property does.
        {"p21",
         "p21/nombres.p21",
         {"  Diameter=8.5"},
         {{u(" : usable length = « 30mm »"), true}, {u(" : shank diameter = « 1e39 »"), false}}},
        {"p21", "p21/foret.p21", {}, {}},
    };
    for (const Cas& c : cas)
        verifier(c);
}

// A fraction in a whole-number field (a coolant code, a flute count, a
// lubrication code, a spindle speed) keeps the whole number it has always
// become, halves to even, and the read's one box names it with that number;
// a whole number written "3.0" or "1200.0" is not named.
TEST(TltoolNombresCam1, TebisIso13399DinAndToolAssembliesNameAFractionRoundedIntoAWholeNumber)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    struct Arrondis {
        const char* format;
        const char* fixture;
        QStringList valeurs;
        // What follows the file's name: " line : field = « text »" and the
        // whole number taken.
        QStringList nommes;
    };
    const Arrondis cas[] = {
        {"txf",
         "txf/fraction.txf",
         {"  Cooling=2", "  EdgeNr=2", "  PitchNr=3", "    Lub=2", "  Cooling=4"},
         {u(" ligne 6 : COOLING = « 1.5 » n'est pas un nombre entier ; arrondi à 2."),
          u(" ligne 10 : EDGENR = « 2.5 » n'est pas un nombre entier ; arrondi à 2."),
          u(" ligne 12 : MILLCUTPARA = « 2.5 » n'est pas un nombre entier ; arrondi à 2."),
          u(" ligne 22 : COOLING = « 3.5 » n'est pas un nombre entier ; arrondi à 4.")}},
        {"zoller",
         "toolassemblies/fraction_zoller.xml",
         {"  EdgeNr=4", "    S=6000", "    F1=1200"},
         {u(" ligne 8 : NOF = « 3.5 » n'est pas un nombre entier ; arrondi à 4."),
          u(" ligne 14 : Spindle Speed = « 6000.5 » n'est pas un nombre entier ; arrondi à 6000.")}},
        // A decimal comma; the insert count sizes the insert list.
        {"din4000",
         "din4000/fraction.xml",
         {"  EdgeNr=2", "  NbInsert=4"},
         {u(" ligne 26 : F24 = « 2,5 » n'est pas un nombre entier ; arrondi à 2."),
          u(" ligne 30 : G13 = « 3.5 » n'est pas un nombre entier ; arrondi à 4.")}},
        // A catalogue's speed worked out from its cutting speed.
        {"machiningcloud",
         "toolassemblies/machiningcloud.xml",
         {"    S=5305"},
         {u(" ligne 54 : Spindle Speed = « 5305.2 » n'est pas un nombre entier ; arrondi à 5305.")}},
        // An exchange file has no lines to name: the property does.
        {"p21",
         "p21/fraction.p21",
         {"  EdgeNr=2"},
         {u(" : flute count = « 2.5 » n'est pas un nombre entier ; arrondi à 2.")}},
    };
    for (const Arrondis& c : cas) {
        SCOPED_TRACE(std::string(c.format) + " " + c.fixture);
        const QString chemin = copie(c.fixture);
        const auto r = testenv::runTltoolText({"read", c.format, chemin});
        ASSERT_EQ(r.code, 0) << r.err.toStdString() << r.out.toStdString();
        const qsizetype boite = r.out.indexOf(QStringLiteral("box: "));
        ASSERT_GE(boite, 0) << r.out.toStdString();
        const QString dump = r.out.left(boite);
        for (const QString& v : c.valeurs)
            EXPECT_TRUE(dump.contains(QLatin1Char('\n') + v + QLatin1Char('\n'))) << v.toStdString() << "\n"
                                                                                  << r.out.toStdString();
        const QString texte = r.out.mid(boite);
        // A fixture that stops before its end also gets the box that tells it cut.
    const qsizetype coupe = texte.count(QStringLiteral("avant sa fin : il est coupé"));
    EXPECT_EQ(texte.count(QStringLiteral("box: ")) - coupe, 1) << texte.toStdString();
        EXPECT_EQ(texte.count(u("n'est pas un nombre entier")), c.nommes.size()) << texte.toStdString();
        for (const QString& n : c.nommes)
            EXPECT_TRUE(texte.contains(chemin + n)) << n.toStdString() << "\n" << texte.toStdString();
        // Nothing was left out: the box counts no value so.
        EXPECT_FALSE(texte.contains(u("ignorée"))) << texte.toStdString();
    }
}

} // namespace
