// libFuzzer entry point of the ISO 13399 exchange file reader: any bytes, read
// by the reader with its import passes and by its AP242 twin, then every instance of the table
// decoded with the decoder of its type, must neither crash, read out of
// bounds, recurse without end nor grow without bound.

#include "formats/iso13399/lecture_iso13399.h"
#include "formats/iso13399/lecture_iso13399_import.h"
#include "formats/iso13399/lecture_isostep_decodeurs.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_iso13399"));
    const QString chemin = dossier + QStringLiteral("/entree.p21");
    if (!fuzz::writeInput(chemin, data, size))
        return 0;
    model::reset();
    // The import's passes turn items and property values into library
    // records: the bytes reach them as they do from the Import menu.
    static const bool installe = (LECTURE_ISO13399::Installer_Import(), true);
    (void)installe;
    LECTURE_ISO13399::Lecture_ISO13399(chemin);
    LECTURE_ISO_STEP242::Lecture_ISO_STEP242(chemin);
    LECTURE_ISO13399::Lecture lecture;
    if (LECTURE_ISO13399::Lire_Instances(chemin, LECTURE_ISO13399::Variante_ISO13399(), lecture) ==
        LECTURE_ISO13399::Lu) {
        for (int i = 1; i <= lecture.instances.Nombre(); ++i)
            LECTURE_ISOSTEP::Arbre_Instance(lecture.instances, lecture.instances[i].Texte);
    }
    model::reset();
    return 0;
}
