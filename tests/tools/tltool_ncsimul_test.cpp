// tltool read ncsimul, read nxf and write ncsimul, run as a reviewer runs
// them: the fixture tool library and exchange file dumped after their
// reading and completion, and a native library written as a tool library
// that reads back.

#include <gtest/gtest.h>

#include "libfiles/ecriture_xml_librairie.h"
#include "model/library.h"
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

TEST(TltoolNcsimul, ReadExchangeFileDumpsTheStandAloneBallAndTheAssembly)
{
    const testenv::TltoolTextRun r = testenv::runTltoolText({"read", "nxf", testenv::fixture("ncsimul/nxf/outils.nxf")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("NB_Assm=1")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("NB_Tool_Ind=1"));
    EXPECT_TRUE(r.out.contains("Ident=Bille 10"));
    EXPECT_TRUE(r.out.contains("Ident=HSK63 ER16"));
    EXPECT_TRUE(r.out.endsWith("result 5\n")) << r.out.toStdString();
}

TEST(TltoolNcsimul, WriteToolLibraryThatReadsBack)
{
    const QString dir = testenv::freshDir("tltool_ncsimul_write");
    model::reset();
    Cutter c;
    c.Type = "ENDCUTTER";
    c.NumType = 2;
    c.Ident = "FR_D10";
    c.Unit = "MM";
    c.Diameter = 10;
    c.ShankDiam = 12;
    c.CornerRad = 1;
    c.Length = c.TotalLen = 75;
    c.Number = 7;
    Librairie().addListedCutter(c);
    const QString in = dir + "/lib.xml";
    ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(in, 1), 0);
    model::reset();

    testenv::TltoolTextRun r = testenv::runTltoolText({"write", "ncsimul", in, dir + "/outils.lib"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString() << r.out.toStdString();
    EXPECT_TRUE(testenv::readAll(dir + "/outils.lib").contains("\r\n[element outil FRAISE_STANDARD]\r\n"));
    r = testenv::runTltoolText({"read", "ncsimul", dir + "/outils.lib"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Ident=FR_D10")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Number=7"));
    EXPECT_TRUE(r.out.endsWith("result 5\n"));
}

} // namespace
