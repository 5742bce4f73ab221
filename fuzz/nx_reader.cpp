// libFuzzer entry point of the NX tool-database reader: any bytes, read as a
// holder, a tool and a segmented database in turn (the first line chosen
// from the input's first byte), into one library, must neither crash nor
// read out of bounds.

#include "formats/tables/lecture_nx.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_nx"));
    const QString chemin = dossier + QStringLiteral("/entree.dat");
    if (!fuzz::writeInput(chemin, data, size))
        return 0;
    model::reset();
    LECTURE_NX::Lecture_NX_DAT(chemin, false);
    LECTURE_NX::Lecture_NX_DAT(chemin, true);
    model::reset();
    return 0;
}
