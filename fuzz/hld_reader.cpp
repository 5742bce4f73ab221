// libFuzzer entry point of the WorkNC holder outline readers: any bytes,
// read as a .hld (both modes) and as a .rgh into an emptied library, must
// neither crash nor read out of bounds.

#include "formats/cam1/lecture_worknc_hld.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_hld"));
    const QString hld = dossier + QStringLiteral("/entree.hld");
    const QString rgh = dossier + QStringLiteral("/entree.rgh");
    if (!fuzz::writeInput(hld, data, size) || !fuzz::writeInput(rgh, data, size))
        return 0;
    model::reset();
    LECTURE_WORKNC::Lecture_HLD(hld, -1, 0);
    LECTURE_WORKNC::Lecture_HLD(hld, 0, 6);
    LECTURE_WORKNC::Lecture_RGH(rgh, QStringLiteral("MM"));
    model::reset();
    return 0;
}
