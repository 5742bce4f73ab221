// libFuzzer entry point of the SolidCAM readers: any bytes, read as an XML
// export into an emptied library and then appended to it, and as a CSV tool
// table into the same library, must neither crash nor read out of bounds.

#include "formats/cam2/lecture_solidcam.h"
#include "formats/cam2/lecture_xml_solidcam.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_solidcam"));
    const QString chemin = dossier + QStringLiteral("/entree.xml");
    if (!fuzz::writeInput(chemin, data, size))
        return 0;
    model::reset();
    LECTURE_XML_SOLIDCAM::Lecture_SolidCAM_XML(chemin, true, QString());
    LECTURE_XML_SOLIDCAM::Lecture_SolidCAM_XML(chemin, false, QStringLiteral("origine"));
    LECTURE_SOLIDCAM::Lecture_SolidCAM_CSV(chemin);
    model::reset();
    return 0;
}
