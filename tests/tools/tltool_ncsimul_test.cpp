// tltool read ncsimul, run as a reviewer runs it: the fixture tool library
// dumped after its reading and completion.

#include <gtest/gtest.h>

#include "support/test_env.h"
#include "support/tltool_run.h"

namespace {

TEST(TltoolNcsimul, ReadLibraryDumpsTheStackAndTheStandAloneDrill)
{
    testenv::TltoolTextRun r = testenv::runTltoolText({"read", "ncsimul", testenv::fixture("ncsimul/bibliotheque.lib")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("NB_Assm=1")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("NB_Tool_Ind=1"));
    EXPECT_TRUE(r.out.contains("Ident=FR_D10"));
    EXPECT_TRUE(r.out.contains("Ident=T_FORET"));
    EXPECT_TRUE(r.out.contains("Ident=Rallonge_2"));
    EXPECT_TRUE(r.out.endsWith("result 5\n")) << r.out.toStdString();

    r = testenv::runTltoolText({"read", "ncsimul", testenv::fixture("ncsimul/profil.ncp")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("NB_Tool=0")) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith("result 4\n"));
}

} // namespace
