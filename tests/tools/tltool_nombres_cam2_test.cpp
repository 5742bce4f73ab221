// Numbers in CAM tool libraries as a reviewer reads them through the test
// driver: a number field is read whole or left out, and the read's box names
// the file, the line, the field and the text. A value that reads whole reads
// as it did (a decimal comma where the value uses one), and nothing that is
// not finite reaches the library.

#include <gtest/gtest.h>

#include "support/test_env.h"
#include "support/tltool_run.h"
#include "tools/nombres_lus.h"

namespace {

using testenv::nombres::Cas;
using testenv::nombres::verifier;

TEST(TltoolNombresCam2, SolidCamTlvParametersAreReadWholeOrNamed)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const Cas cas[] = {
        {"VIRGULE", "val=\"12,5\"", "12.5", "d", "12,5"},
        {"POINT", "val=\"8.5\"", "8.5", "d", "8.5"},
        {"BLANCS", "val=\" 6 \"", "6", "d", " 6 "},
        {"UNITE", "val=\"12mm\"", "", "d", "12mm"},
        {"SIMPLE", "val=\"1,5e308\"", "", "d", "1,5e308"},
        {"INF", "val=\"1.#INF\"", "", "d", "1.#INF"},
        {"NAN", "val=\"NaN\"", "", "d", "NaN"},
        {"DEUX_VIRGULES", "val=\"1,2,3\"", "", "d", "1,2,3"},
        // Inches that no Single holds in millimetres.
        {"POUCES", "val=\"2e37\"", "", "d", "5.08e+38"},
    };
    verifier("solidcam-tlv", "solidcam_tlv/nombres.tlv", "  Ident=", "\n  Diameter=", cas);
}

TEST(TltoolNombresCam2, HyperMillParametersAreReadWholeOrNamed)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const Cas cas[] = {
        {"VIRGULE", "value=\"12,5\"", "12.5", "toolDiameter", "12,5"},
        {"POINT", "value=\"8.5\"", "8.5", "toolDiameter", "8.5"},
        {"BLANCS", "value=\" 6 \"", "6", "toolDiameter", " 6 "},
        {"UNITE", "value=\"12mm\"", "", "toolDiameter", "12mm"},
        {"SIMPLE", "value=\"1,5e308\"", "", "toolDiameter", "1,5e308"},
        {"INF", "value=\"1.#INF\"", "", "toolDiameter", "1.#INF"},
        {"NAN", "value=\"NaN\"", "", "toolDiameter", "NaN"},
        {"DEUX_VIRGULES", "value=\"1,2,3\"", "", "toolDiameter", "1,2,3"},
    };
    const QString o = verifier("omtdx", "omtdx/nombres.xml", "  Ident=", "\n  Diameter=", cas);
    // A text parameter is no number: its text is not refused.
    EXPECT_FALSE(o.contains(QStringLiteral("comment ="))) << o.toStdString();
}

TEST(TltoolNombresCam2, Fusion360MembersAreReadWholeOrNamed)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const Cas cas[] = {
        {"POINT", "\"DC\": 8.5,", "8.5", "DC", "8.5"},
        {"EXPOSANT", "\"DC\": 2.5e1,", "25", "DC", "2.5e1"},
        {"UNITE", "\"DC\": 12mm,", "", "DC", "12mm"},
        {"SIMPLE", "\"DC\": 1e39,", "", "DC", "1e39"},
        {"NAN", "\"DC\": NaN,", "", "DC", "NaN"},
        {"INF", "\"DC\": Infinity,", "", "DC", "Infinity"},
        // A JSON string that is wholly a number is that number.
        {"TEXTE", "\"DC\": \"12.5\",", "12.5", "DC", "\"12.5\""},
        {"TEXTE_UNITE", "\"DC\": \"12mm\",", "", "DC", "\"12mm\""},
    };
    const QString o = verifier("fusion", "fusion/nombres.json", "  Ident=", "\n  Diameter=", cas);
    // JSON's null is no value, as an empty one: nothing is named.
    EXPECT_FALSE(o.contains(QStringLiteral("« null »"))) << o.toStdString();
}

TEST(TltoolNombresCam2, EspritParametersAndContourElementsAreReadWholeOrNamed)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const Cas cas[] = {
        {"VIRGULE", "Diameter;103;12,5;", "12.5", "Diameter", "12,5"},
        {"POINT", "Diameter;103;8.5;", "8.5", "Diameter", "8.5"},
        {"UNITE", "Diameter;103;12mm;", "", "Diameter", "12mm"},
        {"SIMPLE", "Diameter;103;1,5e308;", "", "Diameter", "1,5e308"},
        {"INF", "Diameter;103;1.#INF;", "", "Diameter", "1.#INF"},
        {"NAN", "Diameter;103;NaN;", "", "Diameter", "NaN"},
        {"DEUX_VIRGULES", "Diameter;103;1,2,3;", "", "Diameter", "1,2,3"},
        // A point of a drawn contour.
        {"CONTOUR", "Element;6;5mm", "1e+01", "Element 6", "5mm", true},
    };
    // The cutters are named after their tool ID, "T_" before it.
    verifier("etl", "esprit/nombres.etl", "  Ident=T_", "\n  Diameter=", cas);
}

} // namespace
