// libFuzzer entry point of the FeatureCAM tool-crib readers: any bytes, read
// as a text export and as an XML export into one library, must neither crash
// nor read out of bounds.

#include "formats/tables/lecture_featurecam.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_featurecam"));
    const QString chemin = dossier + QStringLiteral("/entree.tdb");
    if (!fuzz::writeInput(chemin, data, size))
        return 0;
    model::reset();
    LECTURE_FEATURECAM::Lecture_FeatureCAM_TDB(chemin);
    LECTURE_FEATURECAM_XML::Lecture_FeatureCAM_XML(chemin);
    model::reset();
    return 0;
}
