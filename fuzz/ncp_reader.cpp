// libFuzzer entry point of the NCSIMUL profile file reader: any bytes, read
// as a .ncp into a free-form cutter, must neither crash nor read out of
// bounds. A number too large for a length stops the reading with a run-time
// error, which the tool library reader catches; it is caught here the same
// way.

#include "core/vb.h"
#include "formats/cam1/lecture_ncsimul_lib.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_ncp"));
    const QString ncp = dossier + QStringLiteral("/entree.ncp");
    if (!fuzz::writeInput(ncp, data, size))
        return 0;
    model::reset();
    Cutter c;
    c.Type = QStringLiteral("FREEFORMCUTTER");
    c.NumType = 19;
    const int i = Librairie().addListedCutter(c);
    try {
        LECTURE_NCSIMUL_LIB::Lecture_Profil_NCP(i, ncp);
    } catch (const vb::RuntimeError&) {
    }
    model::reset();
    return 0;
}
