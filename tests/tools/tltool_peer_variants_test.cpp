// The variants of their files that the peer programs and tool makers write,
// read through the test driver as a reviewer reads them: what the file says
// comes in, and a file the reader refuses leaves the library it was read into
// as it was.

#include <gtest/gtest.h>

#include "support/test_env.h"
#include "support/tltool_run.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

using testenv::sansDossiers;
using testenv::sansLignesNommees;
using testenv::surUneLigne;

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
         {"  Ident=AB-12\n", "  Remark=Fraise boule Ø6 longue\n", "  Fabricant=Acme & Fils\n", "  Diameter=12.7\n",
          "result 0\n"}},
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

// Layout never decides: a library on one line, or indented otherwise, reads
// like the one-element-per-line copy of the same content.
TEST(TltoolPeerVariants, ALibraryReadsTheSameWhateverItsLayout)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    struct Cas {
        const char* format;
        const char* uneLigne;
        const char* autre;
        QStringList attendus;
    };
    const Cas cas[] = {
        {"hsm", "hsm/une_ligne.hsmlib", "hsm/indentee.hsmlib",
         {"  Ident=TR-12-1\n", "  Remark=Fraise torique Ø12 R1\n", "  Fabricant=Acme & Fils\n", "  Diameter=12\n",
          "result 0\n"}},
        {"fusion", "fusion/une_ligne.json", "fusion/tabulations_crlf.json",
         {"  Remark=15/64\" drill \\\\ pointe 118°\n", "  Fabricant=Guhring \"GmbH\"\n", "  REF_Fabricant=DR-15/64\"\n",
          "  Remark=Fraise ébauche D8\n", "  Fabricant=Rego/Fix\n", "  REF_Fabricant=ER16\\\\60\n",
          "  Remark=Mandrin \"ER16\" 60\n", "  Diameter=5.953\n", "result 0\n"}},
        {"omtdx", "omtdx/une_ligne.xml", "omtdx/bibliotheque.xml", {}},
        {"vericut", "vericut/une_ligne.tls", "vericut/bibliotheque.tls", {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.uneLigne);
        const QString a = testenv::fixture(QString::fromUtf8(c.uneLigne));
        const QString b = testenv::fixture(QString::fromUtf8(c.autre));
        const auto ra = testenv::runTltoolText({"read", c.format, a});
        const auto rb = testenv::runTltoolText({"read", c.format, b});
        EXPECT_EQ(ra.code, 0) << ra.err.toStdString();
        EXPECT_EQ(rb.code, 0) << rb.err.toStdString();
        // The file's path names the library, its name the folder of the elements.
        EXPECT_EQ(sansLignesNommees(
                      sansDossiers(QString(ra.out).replace(a, "<fichier>"), {QFileInfo(a).completeBaseName()})),
                  sansLignesNommees(
                      sansDossiers(QString(rb.out).replace(b, "<fichier>"), {QFileInfo(b).completeBaseName()})));
        EXPECT_GT(ra.out.count("\n  Ident="), 1) << ra.out.toStdString();
        for (const QString& t : c.attendus)
            EXPECT_TRUE(ra.out.contains(t)) << t.toStdString() << "\n" << ra.out.toStdString();
    }
}

// Every XML fixture of the peers' readers reads the same once laid out on
// one line, and once spread over more lines as a pretty-printer writes it
// (each attribute on its own line, each text between its tags on its own),
// those that take files beside them being read on one line by the test
// above; the fixtures themselves, one element per line, read as they did
// (their dumps are the ones the other tests check).
TEST(TltoolPeerVariants, EveryXmlFixtureReadsTheSameInAnyLayout)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const QString dir = testenv::freshDir("tltool_une_ligne");
    const QStringList formats = {"hsm hsm/bibliotheque.hsmlib",
                                 "omtdx omtdx/bibliotheque.xml",
                                 "omtdx omtdx/apostrophes.xml",
                                 "din4000 din4000/tools.xml",
                                 "din4000 din4000/edition_2021.xml",
                                 "machiningcloud toolassemblies/machiningcloud.xml",
                                 "zoller toolassemblies/zoller.xml",
                                 "topsolid toolassemblies/topsolid.xml",
                                 "vericut vericut/ecriture_bibliotheque.tls",
                                 "vericut vericut/ecriture_taraud.tls",
                                 "ctx ctx/boule.ctx",
                                 "hlx hlx/one_component.hlx",
                                 "tlx hlx/tool_no_components.tlx",
                                 "tlx hlx/tool_one_component.tlx",
                                 "solidcam-xml solidcam/export.xml"};
    for (const QString& f : formats) {
        const QString format = f.section(' ', 0, 0), rel = f.section(' ', 1);
        SCOPED_TRACE(rel.toStdString());
        const QString original = testenv::fixture(rel);
        const QByteArray octets = testenv::readAll(original);
        const auto ro = testenv::runTltoolText({"read", format, original});
        EXPECT_TRUE(ro.out.contains("result ")) << ro.out.toStdString();
        const QStringList dossiers = {QFileInfo(original).absolutePath(), dir};
        const QByteArray surPlusieurs = testenv::surPlusieursLignes(octets);
        ASSERT_GT(surPlusieurs.count('\n'), octets.count('\n') + 2) << "nothing spread";
        for (const QByteArray& disposee : {surUneLigne(octets), surPlusieurs}) {
            const QString copie = dir + "/" + QFileInfo(rel).fileName();
            ASSERT_TRUE(testenv::writeAll(copie, disposee));
            const auto rc = testenv::runTltoolText({"read", format, copie});
            EXPECT_EQ(rc.code, ro.code) << rc.err.toStdString();
            EXPECT_EQ(sansLignesNommees(sansDossiers(rc.out, dossiers)),
                      sansLignesNommees(sansDossiers(ro.out, dossiers)))
                << disposee.left(600).constData();
        }
    }
}

// A library that holds no tool is not read: the driver names the file and
// the cause. A lathe library reads every tool.
TEST(TltoolPeerVariants, EmptyLibrariesAndUnknownFusionTypesAreTold)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    // The cause names what the library lacks: its "tool" elements, its "data" list.
    for (const char* f : {"hsm hsm/vide.hsmlib tool", "fusion fusion/vide.json data"}) {
        const QStringList m = QString::fromUtf8(f).split(' ');
        const QString chemin = testenv::fixture(m[1]);
        SCOPED_TRACE(chemin.toStdString());
        const auto r = testenv::runTltoolText({"read", m[0], chemin});
        EXPECT_EQ(r.code, 1) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(chemin + " was not read: ")) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(m[2])) << r.err.toStdString();
    }
    const QString tournage = testenv::fixture("fusion/tournage.json");
    const auto r = testenv::runTltoolText({"read", "fusion", tournage});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("  Ident=F6\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("  Ident=PCLNR 2020K12\n")) << r.out.toStdString();
    // The lathe tools come in, without a type (the Import box names them).
    EXPECT_TRUE(r.out.contains("  Ident=S16R-SCLCR09\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("  Ident=CS-10\n")) << r.out.toStdString();
}

} // namespace
