// tltool read solidcam-tlv FILE: a SolidCAM tool library read into an empty
// library as the Import menu reads it, then dumped. The result is the
// reader's: 0 read, 1 missing file, -1 not of the format, 2 no tool library,
// 4 a fault ended the reading.

#include "tltool.h"

#include "formats/cam2/lecture_tlv_solidcam.h"
#include "model/library.h"

namespace {

int readTlv(const QString& file)
{
    tltool::startLibrary();
    return LECTURE_TLV_SOLIDCAM::Lecture_SolidCAM_TLV(file, true, QString());
}

const tltool::Reader tlv("solidcam-tlv", readTlv);

} // namespace
