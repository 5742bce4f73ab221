// libFuzzer entry point of the DXF reader: any bytes, read as a DXF drawing,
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
    std::vector<DraftLayer> layers;
    modDrafting::ReadDXFData({}, d, layers, fuzz::bytes(data, size));
    fuzz::extentsIfSmall(d);
    return 0;
}
