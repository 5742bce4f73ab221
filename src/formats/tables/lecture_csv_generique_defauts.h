#pragma once
// The default entries of the generic CSV definition file, section by section
// in the order the loader reads (and a missing file is written).

#include "formats/tables/lecture_csv_generique.h"

#include <array>
#include <span>

namespace LECTURE_CSV_GENERIQUE::Defauts {

// A value-table entry: keyword (also the key name and the default CSV
// text), code, description. UTF-8.
struct ValeurDefaut {
    const char* mot;
    int code;
    const char* description;
};
// A field definition: key name (also the default column), description.
struct DefinitionDefaut {
    const char* cle;
    const char* description;
};
struct SectionValeurs {
    const char* section;
    std::span<const ValeurDefaut> entrees;
};

// The eight value sections, in the order of Table.
const std::array<SectionValeurs, NombreTables>& valeurs();
// TOOL_DEFINITION (91 keys), ASSM_DEFINITION (13), HOLDER_DEFINITION (25).
std::span<const DefinitionDefaut> outil();
std::span<const DefinitionDefaut> assemblage();
std::span<const DefinitionDefaut> composant();

} // namespace LECTURE_CSV_GENERIQUE::Defauts
