// libFuzzer entry point of the Mastercam readers: any bytes, read as a tool
// library and then as holder profiles (listed and private), must neither
// crash nor read out of bounds.

#include "formats/tables/lecture_mastercam.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_mastercam"));
    const QString chemin = dossier + QStringLiteral("/entree.txt");
    if (!fuzz::writeInput(chemin, data, size))
        return 0;
    model::reset();
    LECTURE_Mastercam::Lecture_Mastercam(chemin);
    model::reset();
    LECTURE_Mastercam::Lecture_Porte_Outils_Mastercam(chemin, true, 0.0f);
    LECTURE_Mastercam::Lecture_Porte_Outils_Mastercam(chemin, false, 12.0f);
    model::reset();
    return 0;
}
