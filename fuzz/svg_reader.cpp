// libFuzzer entry point of the SVG outline readers: any bytes, written to a
// file and read into the library and into the editor's drawing, must neither
// crash nor read out of bounds.

#include "core/places.h"
#include "core/userinterface.h"
#include "fuzz_support.h"
#include "model/library.h"
#include "profile_editor/lecture_svg.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString path = [] {
        ui::install(nullptr); // the quiet headless interface
        return places::programPath(QStringLiteral("fuzz_input.svg"));
    }();
    if (!fuzz::writeInput(path, data, size))
        return 0;
    model::reset();
    LECTURE_SVG::Lecture_SVG(path, true, 0, 0);
    Drawings_t d;
    DraftLine box;
    LECTURE_SVG::Lecture_SVG_Dessin(path, d, box);
    ModuleHLD::Lecture_HLD_Dessin(path, d, box);
    return 0;
}
