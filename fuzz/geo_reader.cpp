// libFuzzer entry point of the .geo reader: any bytes, read as a drawing file,
// must neither crash nor read out of bounds; the whole model built from them
// then goes through the extents, which walks every element.

#include "fuzz_support.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::installHeadlessUi();
    modDrafting::reset();
    Drawings_t d;
    DraftLine box;
    modDrafting::ReadGeoData(box, d, fuzz::bytes(data, size));
    fuzz::extentsIfSmall(d);
    return 0;
}
