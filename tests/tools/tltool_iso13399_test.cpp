// tltool iso-decode, run as a reviewer runs it.

#include <gtest/gtest.h>

#include "support/test_env.h"
#include "support/tltool_run.h"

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

} // namespace
