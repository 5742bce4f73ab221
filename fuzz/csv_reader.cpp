// libFuzzer entry point of the generic CSV import: any bytes, read as a CSV
// file through a definition file that maps a few columns with factors and
// text replacements, with and without leading lines and a second header
// line, into an emptied library, then written back through the export,
// must neither crash nor read out of bounds.

#include "core/inifile.h"
#include "core/settings.h"
#include "formats/tables/ecriture_csv.h"
#include "formats/tables/lecture_csv_generique.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_csv"));
    static const QString definition = [] {
        const QString p = places::cnfPath(QStringLiteral("Import_CSV.ini"));
        const char* const lignes[][3] = {
            {"TRADUCTION", "Nombre", "2"},
            {"TRADUCTION", "Traduction1", "Fraise;Mill"},
            {"TRADUCTION", "Traduction2", ",;."},
            {"TOOL_DEFINITION", "TOOL_DEFINITION_DIAMETER", "D;25.4;x"},
            {"TOOL_DEFINITION", "TOOL_DEFINITION_IDENT", "N;1;x"},
            {"TOOL_DEFINITION", "TOOL_DEFINITION_EDGENR", "Z;1;x"},
            {"TOOL_DEFINITION", "TOOL_DEFINITION_TYP", "T;1;x"},
            {"TOOL_DEFINITION", "TOOL_DEFINITION_ORIGINEFOLDER", "F;1;x"},
            {"TOOL_DEFINITION", "TOOL_DEFINITION_CUTPARA_FEED1", "F1;1;x"},
            {"TOOL_DEFINITION", "TOOL_DEFINITION_SHANKDIAM", "S;1;x"},
            {"OUTPUT", "HEADER", "N;T;D;Z;F;F1;S;ASSM_DEFINITION_HOLDER"},
        };
        for (const auto& l : lignes)
            inifile::writeString(p, QString::fromLatin1(l[0]), QString::fromLatin1(l[1]), QString::fromLatin1(l[2]));
        settings().Fichier_Config_CSV = p;
        return p;
    }();
    const QString entree = dossier + QStringLiteral("/entree.csv");
    if (!fuzz::writeInput(entree, data, size))
        return 0;
    Settings& s = settings();
    for (int niveau : {0, 1}) {
        s.Niveau_Import_CSV = niveau;
        s.Type_CSV = niveau + 1;
        model::reset();
        LECTURE_CSV_GENERIQUE::Lecture_CSV_Generique(entree, true);
        ECRITURE_CSV::Export_CSV(dossier + QStringLiteral("/sortie.csv"), 2);
    }
    model::reset();
    return 0;
}
