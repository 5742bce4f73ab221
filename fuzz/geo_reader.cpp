// libFuzzer entry point of the .geo reader: any bytes, read as a drawing file,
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
    DraftLine box;
    modDrafting::ReadGeoData(box, d,
                             QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // Bounded, so that one input stays quick: a Bezier curve costs the square
    // of its point count per curve point.
    bool small = d.size() < 64;
    for (const Drawing& g : d)
        for (const DraftSpline& s : g.Splines)
            small = small && s.Points.size() < 200;
    if (small)
        modDrafting::GetDrawingExtents(d, 0);
    return 0;
}
