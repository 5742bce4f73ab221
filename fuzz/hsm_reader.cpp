// libFuzzer entry point of the HSM tool-library reader: any bytes, read into
// an emptied library, then read again into the library they made, must
// neither crash nor read out of bounds.

#include "formats/cam2/lecture_hsm.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_hsm"));
    const QString chemin = dossier + QStringLiteral("/entree.hsmlib");
    if (!fuzz::writeInput(chemin, data, size))
        return 0;
    model::reset();
    LECTURE_HSM::Lecture_HSMLIB(chemin);
    LECTURE_HSM::Lecture_HSMLIB(chemin);
    model::reset();
    return 0;
}
