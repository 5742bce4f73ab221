// libFuzzer entry point of the WorkNC cutter file reader: any bytes, read as
// a .ctx file under each way of splitting its profile curve, must neither
// crash nor read out of bounds.

#include "core/settings.h"
#include "formats/cam1/lecture_worknc_ctx.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString chemin = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_ctx")) + QStringLiteral("/entree.ctx");
    if (!fuzz::writeInput(chemin, data, size))
        return 0;
    for (int version : {0, 5}) {
        settings().Version_WNC = version;
        Cutter c;
        LECTURE_WORKNC::Lecture_CTX(chemin, c);
    }
    return 0;
}
