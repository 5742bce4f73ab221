// libFuzzer entry point of the VERICUT text tool library reader: any bytes,
// read as a .tls into an emptied library and then into the library it made,
// must neither crash nor read out of bounds; a failed read must leave the
// library as it was.

#include "formats/cam1/lecture_vericut_tls.h"
#include "fuzz_support.h"
#include "model/library.h"
#include "model/library_dump.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_vericut_tls"));
    const QString tls = dossier + QStringLiteral("/entree.tls");
    if (!fuzz::writeInput(tls, data, size))
        return 0;
    model::reset();
    LECTURE_VERICUT_TLS::Lecture_Vericut_TLS(tls);
    const QString avant = model::dumpLibrary();
    if (LECTURE_VERICUT_TLS::Lecture_Vericut_TLS(tls) == -99 && model::dumpLibrary() != avant)
        std::abort();
    model::reset();
    return 0;
}
