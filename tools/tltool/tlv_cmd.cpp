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
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_TLV_SOLIDCAM::Lecture_SolidCAM_TLV(file, true, QString());
    tltool::Boites_Lecture().fin();
    return r;
}

// The read's boxes (values left out) after the dump.
const tltool::Reader tlv("solidcam-tlv", readTlv, [] { return tltool::Boites_Lecture().texte(); });

} // namespace
