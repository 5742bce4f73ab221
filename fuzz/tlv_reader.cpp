// libFuzzer entry point of the SolidCAM tool-library reader: any bytes, read
// into an emptied library and then appended to it, must neither crash nor
// read out of bounds, and the file read must stay as it was.

#include "formats/cam2/lecture_tlv_solidcam.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <QFile>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_tlv"));
    const QString chemin = dossier + QStringLiteral("/entree.tlv");
    if (!fuzz::writeInput(chemin, data, size))
        return 0;
    model::reset();
    LECTURE_TLV_SOLIDCAM::Lecture_SolidCAM_TLV(chemin, true, QString());
    LECTURE_TLV_SOLIDCAM::Lecture_SolidCAM_TLV(chemin, false, QStringLiteral("origine"));
    model::reset();
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly) || f.readAll() != QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))
        std::abort();
    return 0;
}
