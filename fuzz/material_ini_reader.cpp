// libFuzzer entry point of the WorkNC material list reader: any bytes, read
// as a material.ini, must neither crash nor read out of bounds, and every
// entry it keeps must be found again by its section name.

#include "formats/cam1/worknc_material_ini.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString chemin =
        fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_material")) + QStringLiteral("/material.ini");
    if (!fuzz::writeInput(chemin, data, size))
        return 0;
    LECTURE_WORKNC::Lire_Material_Ini(chemin);
    for (const LECTURE_WORKNC::MatiereWNC& m : LECTURE_WORKNC::MatieresWNC())
        if (LECTURE_WORKNC::Matiere_Connue(m.Section) != -1)
            std::abort();
    return 0;
}
