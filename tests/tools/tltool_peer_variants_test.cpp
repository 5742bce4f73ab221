// The variants of their files that the peer programs and tool makers write,
// read through the test driver as a reviewer reads them: what the file says
// comes in, and a file the reader refuses leaves the library it was read into
// as it was.

#include <gtest/gtest.h>

#include "support/test_env.h"
#include "support/tltool_run.h"

namespace {

TEST(TltoolPeerVariants, EachVariantReadsWhatItsFileSays)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    struct Cas {
        const char* format;
        const char* fichier;
        QStringList attendus;
    };
    const Cas cas[] = {
        {"hsm", "hsm/bibliotheque_utf16le.hsmlib",
         {"  Ident=Fraise boule Ø6 longue\n", "  Fabricant=Acme & Fils\n", "  Diameter=12.7\n", "result 0\n"}},
        {"fusion", "fusion/bibliotheque_2017.json", {"  Ident=Fraise 2017\n", "  Diameter=8.5\n", "result 0\n"}},
        {"omtdx", "omtdx/apostrophes.xml",
         {"  Ident=FORET D8,5 140\n", "  Diameter=8.5\n", "  Ident=FRAISE D12\n", "result 2\n"}},
        {"din4000", "din4000/edition_2021.xml",
         {"  Ident=Foret carbure 8,5 x 140\n", "  Diameter=8.5\n", "  UseableLen=31.3\n", "  TotalLen=103.25\n",
          "  PointAng=1.4e+02\n", "result 1\n"}},
        {"toolt", "toolt/virgules.T", {"  L=100.5\n", "  R2=0.25\n", "  DL=-0.0125\n", "  R=4.25\n"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier);
        const auto r = testenv::runTltoolText({"read", c.format, testenv::fixture(QString::fromUtf8(c.fichier))});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        for (const QString& a : c.attendus)
            EXPECT_TRUE(r.out.contains(a)) << a.toStdString() << "\n" << r.out.toStdString();
    }
}

// Read into a library, a refused file changes nothing of it: a Fusion 360
// zip archive, and a TOOL.T of another layout without its end, assembly
// creation on.
TEST(TltoolPeerVariants, ARefusedFileLeavesTheLibraryAsItWas)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const QString bibliotheque = testenv::fixture("tltool_library/atelier.xml");
    const auto dump = testenv::runTltoolText({"dump", bibliotheque});
    ASSERT_EQ(dump.code, 0) << dump.err.toStdString();
    struct Cas {
        const char* format;
        const char* fichier;
        const char* resultat;
    };
    for (const Cas& c : {Cas{"fusion", "fusion/bibliotheque.tools", "result 7\n"},
                         Cas{"toolt-create", "toolt/autre_disposition.T", "result 0\n"}}) {
        SCOPED_TRACE(c.fichier);
        const auto r = testenv::runTltoolText(
            {"read", "--library", bibliotheque, c.format, testenv::fixture(QString::fromUtf8(c.fichier))});
        // The same dump, but for the result line of the read.
        const QString bibliothequeSeule = dump.out.left(dump.out.lastIndexOf("result "));
        EXPECT_TRUE(r.out.startsWith(bibliothequeSeule)) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(c.resultat)) << r.out.toStdString();
    }
}

} // namespace
