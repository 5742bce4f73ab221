// Numbers in tool tables and controller archives as a reviewer reads them
// through the test driver: a number field is read whole or left out, and the
// read's box names the file, the line, the field and the text. A value that
// reads whole reads as it did (a decimal comma where the value uses one, a
// unit word the format allows), and nothing that is not finite reaches the
// library or the machine table.

#include <gtest/gtest.h>

#include "support/test_env.h"
#include "support/tltool_run.h"
#include "tools/nombres_lus.h"

namespace {

using testenv::nombres::Cas;
using testenv::nombres::verifier;

TEST(TltoolNombresTables, PokolmEntriesAreReadWholeOrNamed)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const Cas cas[] = {
        {"VIRGULE", "d1 = 12,5", "12.5", "d1", "12,5"},
        {"POINT", "d1 = 8.5", "8.5", "d1", "8.5"},
        {"BLANCS", "d1 =  6 ", "6", "d1", "6"},
        {"UNITE", "d1 = 12mm", "", "d1", "12mm"},
        {"SIMPLE", "d1 = 1,5e308", "", "d1", "1,5e308"},
        {"INF", "d1 = 1.#INF", "", "d1", "1.#INF"},
        {"NAN", "d1 = NaN", "", "d1", "NaN"},
        {"DEUX_VIRGULES", "d1 = 1,2,3", "", "d1", "1,2,3"},
    };
    verifier("pokolm", "pokolm/nombres.txt", "  Ident=", "\n  Diameter=", cas);
}

TEST(TltoolNombresTables, SiemensEdgeValuesAreReadWholeOrNamed)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const Cas cas[] = {
        {"VIRGULE", "$TC_DP3[1,1]=", "12.5", "$TC_DP3[1,1]", "12,5"},
        {"POINT", "$TC_DP3[2,1]=", "8.5", "$TC_DP3[2,1]", "8.5"},
        {"BLANCS", "$TC_DP3[3,1]=", "6", "$TC_DP3[3,1]", "6"},
        {"UNITE", "$TC_DP3[4,1]=", "", "$TC_DP3[4,1]", "12mm"},
        {"SIMPLE", "$TC_DP3[5,1]=", "", "$TC_DP3[5,1]", "1,5e308"},
        {"INF", "$TC_DP3[6,1]=", "", "$TC_DP3[6,1]", "1.#INF"},
        {"NAN", "$TC_DP3[7,1]=", "", "$TC_DP3[7,1]", "NaN"},
        {"DEUX_VIRGULES", "$TC_DP3[8,1]=", "", "$TC_DP3[8,1]", "1,2,3"},
        // A comment after the value is the program's, not the value's.
        {"COMMENTAIRE", "$TC_DP3[9,1]=", "75.5", "$TC_DP3[9,1]", "75.5 ; L1"},
    };
    // The machine table's dump shows no length: the box tells what was left out.
    verifier("siemens", "siemens/nombres.ini", "    Ident=", "", cas);
}

TEST(TltoolNombresTables, CatiaValuesKeepTheirUnitWordsAndAreReadWholeOrNamed)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const Cas cas[] = {
        {"VIRGULE", "VIRGULE;12,5 mm", "12.5", "MFG_NOMINAL_DIAM", "12,5"},
        {"POINT", "POINT;8.5 mm", "8.5", "MFG_NOMINAL_DIAM", "8.5"},
        {"METRES", "METRES;0,5 m", "5e+02", "MFG_NOMINAL_DIAM", "0,5"},
        {"POUCES", "POUCES;1 in", "25.4", "MFG_NOMINAL_DIAM", "1"},
        // A unit word against its number reads as after a blank; other
        // letters there (a unit CATIA does not write, an exponent cut short)
        // leave the value named.
        {"COLLE", "COLLE;12mm", "12", "MFG_NOMINAL_DIAM", "12mm"},
        {"POUCES_COLLE", "POUCES_COLLE;3in", "76.2", "MFG_NOMINAL_DIAM", "3in"},
        {"METRES_COLLE", "METRES_COLLE;0,5m", "5e+02", "MFG_NOMINAL_DIAM", "0,5m"},
        {"EXPOSANT_COLLE", "EXPOSANT_COLLE;1e1mm", "1e+01", "MFG_NOMINAL_DIAM", "1e1mm"},
        {"MOT_COLLE", "MOT_COLLE;8xyz", "", "MFG_NOMINAL_DIAM", "8xyz"},
        {"E_COLLE", "E_COLLE;2e", "", "MFG_NOMINAL_DIAM", "2e"},
        // A diameter so small that it would read 0, and a fraction of a count.
        {"PETIT", "PETIT;1e-50 mm", "", "MFG_NOMINAL_DIAM", "1e-50"},
        {"DEMI", "DEMI;10 mm;2.5", "1e+01", "MFG_NB_OF_FLUTES", "2.5", true},
        {"SIMPLE", "SIMPLE;1,5e308 mm", "", "MFG_NOMINAL_DIAM", "1,5e308"},
        {"INF", "INF;1.#INF mm", "", "MFG_NOMINAL_DIAM", "1.#INF"},
        {"NAN", "NAN;NaN mm", "", "MFG_NOMINAL_DIAM", "NaN"},
        {"DEUX_VIRGULES", "DEUX_VIRGULES;1,2,3 mm", "", "MFG_NOMINAL_DIAM", "1,2,3"},
        // A count that is no number.
        {"DENTS", "DENTS;10 mm;4x", "1e+01", "MFG_NB_OF_FLUTES", "4x", true},
        // Metres that no Single holds in millimetres.
        {"GRAND", "GRAND;3e38 m", "", "MFG_NOMINAL_DIAM", "3e+41"},
    };
    verifier("catia", "catia/nombres.csv", "  Ident=", "\n  Diameter=", cas);
}

// WinTool names its cutters by no field of the dump: the box tells the values
// left out, and a value beyond a single still ends the read at its line, as
// in the exporting system.
TEST(TltoolNombresTables, WinToolFieldsAreReadWholeOrNamed)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const Cas cas[] = {
        {"virgule", "\"virgule\"", "12.5", "virgule:2", "12,5"},
        {"point", "\"point\"", "8.5", "point:2", "8.5"},
        {"unite", "\"unite\"", "", "unite:2", "12mm"},
        {"pasnombre", "\"pasnombre\"", "", "pasnombre:2", "NaN"},
        {"infini", "\"infini\"", "", "infini:2", "1.#INF"},
    };
    const QString o = verifier("wintool", "wintool/nombres.txt", "  Ident=", "", cas);
    // Three values left out, then the read ended at line 9.
    EXPECT_TRUE(o.contains(QStringLiteral("(lignes 6, 7, 8, 9)"))) << o.toStdString();
    EXPECT_TRUE(o.contains(QStringLiteral("  Diameter=12.5\n"))) << o.toStdString();
}

TEST(TltoolNombresTables, GenericCsvCellsAreReadWholeOrNamed)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const Cas cas[] = {
        {"VIRGULE", "VIRGULE;", "12.5", "TOOL_DEFINITION_DIAMETER", "12,5"},
        {"POINT", "POINT;", "8.5", "TOOL_DEFINITION_DIAMETER", "8.5"},
        {"BLANCS", "BLANCS;", "6", "TOOL_DEFINITION_DIAMETER", "6"},
        {"UNITE", "UNITE;", "", "TOOL_DEFINITION_DIAMETER", "12mm"},
        {"INF", "INF;", "", "TOOL_DEFINITION_DIAMETER", "1.#INF"},
        {"NAN", "NAN;", "", "TOOL_DEFINITION_DIAMETER", "NaN"},
        {"DEUX_VIRGULES", "DEUX_VIRGULES;", "", "TOOL_DEFINITION_DIAMETER", "1,2,3"},
        {"DENTS", "DENTS;", "1e+01", "TOOL_DEFINITION_EDGENR", "4 dents", true},
        // A diameter a Single cannot hold, too small (it would read 0) or
        // too large, and a count beyond its field: each named like a value
        // beyond a Double, and the read goes on to the next row.
        {"PETIT", "PETIT;", "", "TOOL_DEFINITION_DIAMETER", "7e-46"},
        {"GRAND", "GRAND;", "", "TOOL_DEFINITION_DIAMETER", "1e308"},
        {"PLUS_GRAND", "PLUS_GRAND;", "", "TOOL_DEFINITION_DIAMETER", "1e309"},
        {"BEAUCOUP", "BEAUCOUP;", "1e+01", "TOOL_DEFINITION_EDGENR", "99999", true},
        {"APRES", "APRES;", "9", "TOOL_DEFINITION_DIAMETER", "9"},
    };
    verifier("csv", "csv/nombres.csv", "  Ident=", "\n  Diameter=", cas);
}

} // namespace
