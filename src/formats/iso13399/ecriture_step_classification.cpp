#include "formats/iso13399/ecriture_step_classification.h"

#include "core/modulegeneral.h"

namespace ECRITURE_STEP {

namespace {

struct Ligne {
    const char* code;
    int type;
};

// Tested from the top; the first equal code answers.
constexpr Ligne Table[] = {
    {"71E01A05D27A8", 2},  // ENDCUTTER
    {"71EF07E083383", 4},  // THREADCUTTER
    {"71E01A073CA28", 5},  // CENTERCUTTER
    {"71E01A069566C", 7},  // TWISTCUTTER
    {"71E01A0608FE4", 8},  // BURRCUTTER
    {"71E01A0A5355D", 9},  // TAPCUTTER
    {"71E01A07BC535", 10}, // REAMERCUTTER
    {"71E01A0E9CBA9", 11}, // BORINGCUTTER
    {"71E01A067F73C", 13}, // STEPCUTTER
    {"71E01A06BF88D", 21}, // COUNTERBORECUTTER
    {"71E01A05B627B", 22}, // FACEMILL
    {"71E01A065F635", 25}, // GUNDRILL
    {"71EF07E037025", 27}, // TSLOTCUTTER
    // Type codes written as decimal text: those of a type keep their number,
    // the others name no type here.
    {"3", 3}, {"6", 6}, {"12", 12}, {"14", 14}, {"15", 15}, {"16", 16}, {"17", 17}, {"18", 18}, {"19", 19},
    {"20", 20}, {"26", 0}, {"28", 0}, {"29", 0}, {"30", 0}, {"31", 0}, {"32", 0}, {"33", 0}, {"34", 0}, {"35", 0},
};

} // namespace

int Correspondance_Classification_outil(const QString& code)
{
    for (const Ligne& l : Table) {
        if (code == QLatin1String(l.code))
            return l.type;
    }
    if (!code.isEmpty())
        ModuleGeneral::Message_Statut(QStringLiteral("Correspondance_Classification_outil inconnue  : ") + code);
    return 0;
}

} // namespace ECRITURE_STEP
