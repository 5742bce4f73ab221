// libFuzzer entry point of the Siemens tool archive reader: any bytes, read
// into an emptied library and machine table, then the magazine written as
// the set-up and measuring programs, must neither crash nor read out of
// bounds.

#include "formats/tables/ecriture_siemens.h"
#include "formats/tables/lecture_siemens.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_siemens"));
    model::reset();
    if (LECTURE_SIEMENS::Lecture_Archive_Siemens_Octets(fuzz::bytes(data, size), QStringLiteral("archive.ini")) == 0) {
        ECRITURE_Siemens::Ecriture_Programme_Outils_Siemens(dossier + QStringLiteral("/tool.mpf"));
        ECRITURE_Siemens::Ecriture_Programme_Mesure_Siemens(dossier + QStringLiteral("/tool_meas.mpf"));
    }
    model::reset();
    return 0;
}
