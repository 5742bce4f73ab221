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

} // namespace
