// libFuzzer entry point of the GDML reader: any bytes, written to a file
// and read into the library, must neither crash nor read out of bounds.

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
        return places::programPath(QStringLiteral("fuzz_input.gdml"));
    }();
    if (!fuzz::writeInput(path, data, size))
        return 0;
    model::reset();
    LECTURE_GDML::Lecture_GDML(path, false, 0);
    return 0;
}
