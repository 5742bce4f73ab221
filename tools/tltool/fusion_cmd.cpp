// tltool read fusion FILE: a Fusion 360 tool library (.json) read into an
// empty library as the Import menu reads it, then dumped. The result is the
// reader's: 0 read, 1 missing file, 4 first lines not those of a Fusion 360
// library, 7 a zip archive (Fusion's ".tools" export).

#include "tltool.h"

#include "formats/cam2/lecture_fusion360.h"
#include "model/library.h"

namespace {

int readFusion(const QString& file)
{
    tltool::startLibrary();
    return LECTURE_FUSION360::Lecture_Fusion360_JSON(file);
}

const tltool::Reader reader("fusion", readFusion);

} // namespace
