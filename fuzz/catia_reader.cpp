// libFuzzer entry point of the CATIA NC-resources readers: any bytes, read
// through both layouts into an emptied library, must neither crash nor read
// out of bounds.

#include "formats/tables/lecture_catia.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_catia"));
    const QString entree = dossier + QStringLiteral("/entree.csv");
    if (!fuzz::writeInput(entree, data, size))
        return 0;
    LECTURE_CATIA::Format_Fichier_CATIA(entree);
    model::reset();
    LECTURE_CATIA::Lecture_CATIA_Chapter(entree, true, false);
    model::reset();
    LECTURE_CATIA::Lecture_CATIA_ObjectPath(entree, true, false);
    model::reset();
    return 0;
}
