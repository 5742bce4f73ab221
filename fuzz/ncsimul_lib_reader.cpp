// libFuzzer entry point of the NCSIMUL tool library reader: any bytes, read
// as a .lib with a model and a profile file of the same bytes beside it,
// into an emptied library and then into the library it made, must neither
// crash nor read out of bounds; a refused or failed read (4) must leave the
// library as it was.

#include "formats/cam1/lecture_ncsimul_lib.h"
#include "fuzz_support.h"
#include "model/library.h"
#include "model/library_dump.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_ncsimul"));
    const QString lib = dossier + QStringLiteral("/entree.lib");
    if (!fuzz::writeInput(lib, data, size) || !fuzz::writeInput(dossier + QStringLiteral("/modele.stl"), data, size) ||
        !fuzz::writeInput(dossier + QStringLiteral("/profil.ncp"), data, size))
        return 0;
    model::reset();
    model::DossierImport() = dossier;
    LECTURE_NCSIMUL_LIB::Lecture_NCSimul_Lib(lib, 1, 0);
    const QString avant = model::dumpLibrary();
    if (LECTURE_NCSIMUL_LIB::Lecture_NCSimul_Lib(lib, 0, 0) == 4 && model::dumpLibrary() != avant)
        std::abort();
    model::reset();
    return 0;
}
