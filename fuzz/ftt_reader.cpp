// libFuzzer entry point of the WorkNC cutter list reader: any bytes, read as
// a .ftt into an emptied library (commented cutters too, holders looked up
// in an empty holder folder), must neither crash nor read out of bounds.

#include "formats/cam1/lecture_worknc_ftt.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <QDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_ftt"));
    static const bool pret = [] {
        QDir().mkpath(dossier + QStringLiteral("/holders"));
        return true;
    }();
    (void)pret;
    const QString ftt = dossier + QStringLiteral("/entree.ftt");
    if (!fuzz::writeInput(ftt, data, size))
        return 0;
    settings().Chemin_HolderWnc = dossier + QStringLiteral("/holders");
    settings().ImportOutilComment = size % 2 == 0;
    settings().POManquant = size % 3 == 0;
    model::reset();
    LECTURE_WORKNC_FTT::Lecture_FTT(ftt);
    model::reset();
    return 0;
}
