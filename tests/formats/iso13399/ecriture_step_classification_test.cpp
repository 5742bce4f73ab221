// Class codes of the ISO 13399 dictionary into tool type codes.

#include <gtest/gtest.h>

#include "formats/iso13399/ecriture_step_classification.h"
#include "support/scripted_ui.h"

// Feeds class codes to the converter one at a time and checks both the returned type and the
// status lines it leaves. Matching is exact: lower case, a leading space, a missing last character
// or a leading zero ("017") all give 0 with a message.
TEST(CorrespondanceClassification, TableDesCodes)
{
    const QString inconnu = QStringLiteral("Correspondance_Classification_outil inconnue  : ");
    struct Cas {
        const char* code;
        int type;
        // Tells apart the two kinds of 0: "26" or an empty code gives 0 silently, "99" gives 0 and
        // is reported.
        bool message;
    } cas[] = {
        {"71E01A05D27A8", 2, false},  {"71EF07E083383", 4, false},  {"71E01A0608FE4", 8, false},
        {"71E01A0A5355D", 9, false},  {"71E01A0E9CBA9", 11, false}, {"71EF07E037025", 27, false},
        {"71e01a05d27a8", 0, true},   {" 71E01A05D27A8", 0, true},  {"71E01A05D27A", 0, true},
        {"3", 3, false},              {"12", 12, false},            {"17", 17, false},
        {"20", 20, false},            {"26", 0, false},             {"30", 0, false},
        {"35", 0, false},             {"", 0, false},               {"99", 0, true},
        {"2", 0, true},               {"36", 0, true},              {"017", 0, true},
    };
    for (const Cas& c : cas) {
        // A new one per case, so a message from an earlier code cannot count for this one.
        ScriptedUi ui;
        const QString code = QString::fromLatin1(c.code);
        EXPECT_EQ(ECRITURE_STEP::Correspondance_Classification_outil(code), c.type) << c.code;
        // Comparing the whole list also fails on a repeated or extra message.
        EXPECT_EQ(ui.status2, c.message ? QStringList{inconnu + code} : QStringList{}) << c.code;
    }
}
