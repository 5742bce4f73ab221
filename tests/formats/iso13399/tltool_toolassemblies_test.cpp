// tltool read machiningcloud|zoller|topsolid, run as a reviewer runs it.

#include <gtest/gtest.h>

#include "support/test_env.h"
#include "support/tltool_run.h"

namespace {

TEST(TltoolToolAssemblies, EachVariantReadsItsJobAndRefusesTheOthers)
{
    struct Cas {
        const char* format;
        const char* fichier;
        const char* resultat;
    };
    const Cas cas[] = {
        {"machiningcloud", "toolassemblies/machiningcloud.xml", "result 4\n"},
        {"zoller", "toolassemblies/zoller.xml", "result 2\n"},
        {"topsolid", "toolassemblies/topsolid.xml", "result 6\n"},
        {"zoller", "toolassemblies/machiningcloud.xml", "result -1\n"},
        {"machiningcloud", "toolassemblies/zoller.xml", "result -1\n"},
    };
    for (const Cas& c : cas) {
        const testenv::TltoolTextRun r = testenv::runTltoolText({"read", c.format, testenv::fixture(c.fichier)});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.endsWith(QString::fromLatin1(c.resultat))) << c.format << " " << c.fichier << "\n"
                                                                   << r.out.right(200).toStdString();
    }
    const testenv::TltoolTextRun r =
        testenv::runTltoolText({"read", "machiningcloud", testenv::fixture("toolassemblies/machiningcloud.xml")});
    EXPECT_TRUE(r.out.contains("Ident=FR-D12")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Ident=RALLONGE-B"));
}

// Whole-number fields: a feed rate or a spindle speed holds 32 bits, a flute
// count 16. A value its field holds is read as any other (a spindle speed
// above 32767 among them); one it cannot hold is left out and named, and the
// read goes on to its end. A fraction is taken rounded, halves to even, and
// named with the whole number taken.
TEST(TltoolToolAssemblies, WholeNumberFieldsTakeWhatTheyHoldAndNameTheRest)
{
    const QByteArray source = testenv::readAll(testenv::fixture("toolassemblies/machiningcloud.xml"));
    const QByteArray vitesse = "<parameter name=\"Spindle Speed\">5305.2</parameter>";
    const QByteArray dents = "description=\"flute count\">4</property>";
    ASSERT_TRUE(source.contains(vitesse) && source.contains(dents));
    struct Cas {
        QByteArray avant, apres;
        const char* champ; // the field as dumped
        const char* refus; // the box's line, or none
    };
    auto v = [&](const char* t) { return QByteArray("<parameter name=\"Spindle Speed\">") + t + "</parameter>"; };
    auto n = [&](const char* t) { return QByteArray("description=\"flute count\">") + t + "</property>"; };
    const Cas cas[] = {
        {vitesse, v("40000"), "    S=40000", nullptr},
        {vitesse, v(" 1.2E+5 "), "    S=120000", nullptr},
        {vitesse, v("3e9"), "    S=0", "ligne 54 : Spindle Speed = « 3e9 » ne tient pas dans son champ"},
        {vitesse, v("1e39"), "    S=0", "ligne 54 : Spindle Speed = « 1e39 » ne tient pas dans son champ"},
        {vitesse, v("40000rpm"), "    S=0", "ligne 54 : Spindle Speed = « 40000rpm » n'est pas un nombre"},
        {vitesse, v("5305.5"), "    S=5306",
         "ligne 54 : Spindle Speed = « 5305.5 » n'est pas un nombre entier ; arrondi à 5306."},
        {dents, n("32767"), "  EdgeNr=32767", nullptr},
        {dents, n("99999"), "  EdgeNr=0", "ligne 37 : NOF = « 99999 » ne tient pas dans son champ"},
    };
    const QString d = testenv::freshDir("tltool_toolassemblies_entiers");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.apres.toStdString());
        QByteArray octets = source;
        // The shipped speed, 5305.2, is named as rounded: a whole one here.
        octets.replace(vitesse, v("5305"));
        octets.replace(c.avant == vitesse ? v("5305") : c.avant, c.apres);
        const QString chemin = d + "/mc.xml";
        ASSERT_TRUE(testenv::writeAll(chemin, octets));
        const testenv::TltoolTextRun r = testenv::runTltoolText({"read", "machiningcloud", chemin});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        // Every element and both cutting sets, as from the file as shipped.
        EXPECT_TRUE(r.out.endsWith("result 4\n")) << r.out.right(300).toStdString();
        EXPECT_TRUE(r.out.contains("NbCutPara=2")) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("\n%1\n").arg(QLatin1String(c.champ)))) << r.out.toStdString();
        const qsizetype boite = r.out.indexOf("box: ");
        if (!c.refus) {
            EXPECT_LT(boite, 0) << r.out.toStdString();
            continue;
        }
        ASSERT_GE(boite, 0) << r.out.toStdString();
        EXPECT_EQ(r.out.count("box: "), 1);
        EXPECT_TRUE(r.out.mid(boite).contains(QString::fromUtf8(c.refus))) << r.out.mid(boite).toStdString();
    }
}

} // namespace
