// libFuzzer entry point of the Pokolm catalogue reader: any bytes, read into
// an emptied library, then read again into the library they made, must
// neither crash nor read out of bounds.

#include "formats/tables/lecture_pokolm.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_pokolm"));
    const QString chemin = dossier + QStringLiteral("/entree.txt");
    if (!fuzz::writeInput(chemin, data, size))
        return 0;
    model::reset();
    LECTURE_Pokolm::Lecture_Pokolm(chemin);
    LECTURE_Pokolm::Lecture_Pokolm(chemin);
    model::reset();
    return 0;
}
