// libFuzzer entry point of the Esprit tool-file reader: any bytes, read into
// an emptied library, then read again into the library they made (the end
// passes then run over elements of both reads), must neither crash nor read
// out of bounds.

#include "formats/cam2/lecture_esprit.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_etl"));
    const QString chemin = dossier + QStringLiteral("/entree.etl");
    if (!fuzz::writeInput(chemin, data, size))
        return 0;
    model::reset();
    LECTURE_Esprit::Lecture_Esprit_ETL(chemin, 0);
    LECTURE_Esprit::Lecture_Esprit_ETL(chemin, 0);
    model::reset();
    return 0;
}
