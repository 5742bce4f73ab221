// libFuzzer entry point of the hyperMILL export reader: any bytes, read into
// an emptied library, then read again into the library they made (appended,
// the coupling library emptied in between), must neither crash nor read out
// of bounds.

#include "formats/cam2/lecture_openmind.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_omtdx"));
    const QString chemin = dossier + QStringLiteral("/entree.xml");
    if (!fuzz::writeInput(chemin, data, size))
        return 0;
    model::reset();
    LECTURE_OPENMIND::Lecture_HyperMILL_XML(chemin, true, QString());
    LECTURE_OPENMIND::Lecture_HyperMILL_XML(chemin, false, QStringLiteral("origine"));
    model::reset();
    return 0;
}
