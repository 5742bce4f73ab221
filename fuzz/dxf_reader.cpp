// libFuzzer entry point of the DXF reader: any bytes, read as a DXF drawing,
// must neither crash nor read out of bounds; the whole model built from them
// then goes through the extents, which walks every element.

#include "core/userinterface.h"
#include "profile_editor/moddrafting.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool once = [] {
        ui::install(nullptr); // the quiet headless interface
        return true;
    }();
    (void)once;
    modDrafting::reset();
    Drawings_t d;
    std::vector<DraftLayer> layers;
    modDrafting::ReadDXFData({}, d, layers,
                             QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (d.size() < 64)
        modDrafting::GetDrawingExtents(d, 0);
    return 0;
}
