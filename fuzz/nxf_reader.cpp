// libFuzzer entry point of the NCSIMUL exchange file reader: any bytes, read
// as a .nxf into an emptied library and then into the library it made, must
// neither crash nor read out of bounds; a failed read (4) must leave the
// library as it was.

#include "formats/cam1/lecture_ncsimul_nxf.h"
#include "fuzz_support.h"
#include "model/library.h"
#include "model/library_dump.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_nxf"));
    const QString nxf = dossier + QStringLiteral("/entree.nxf");
    if (!fuzz::writeInput(nxf, data, size))
        return 0;
    model::reset();
    LECTURE_NCSIMUL::Lecture_NXF(nxf, 1, 0);
    const QString avant = model::dumpLibrary();
    if (LECTURE_NCSIMUL::Lecture_NXF(nxf, 0, 0) == 4 && model::dumpLibrary() != avant)
        std::abort();
    model::reset();
    return 0;
}
