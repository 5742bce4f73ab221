// libFuzzer entry point of the TXF reader: any bytes, read as a TXF tool file
// into an emptied library (first as a new library, then appended), must
// neither crash nor read out of bounds.

#include "core/settings.h"
#include "fuzz_support.h"
#include "libfiles/lecture_tebis.h"
#include "model/library.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool once = [] {
        fuzz::installSilentUi();
        settings().LimiteErreur = 0;
        return true;
    }();
    (void)once;
    const QByteArray octets = fuzz::bytes(data, size);
    model::reset();
    LECTURE_TEBIS::Lecture_Librairie_TXF_Octets(octets, 1, QString());
    LECTURE_TEBIS::Lecture_Librairie_TXF_Octets(octets, 0, QString());
    model::reset();
    return 0;
}
