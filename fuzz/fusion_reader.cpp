// libFuzzer entry point of the Fusion 360 tool-library reader: any bytes,
// read into an emptied library, then read again into the library they made,
// must neither crash nor read out of bounds.

#include "formats/cam2/lecture_fusion360.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_fusion"));
    const QString chemin = dossier + QStringLiteral("/entree.json");
    if (!fuzz::writeInput(chemin, data, size))
        return 0;
    model::reset();
    LECTURE_FUSION360::Lecture_Fusion360_JSON(chemin);
    LECTURE_FUSION360::Lecture_Fusion360_JSON(chemin);
    model::reset();
    return 0;
}
