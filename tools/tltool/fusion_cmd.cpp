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
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_FUSION360::Lecture_Fusion360_JSON(file);
    tltool::Boites_Lecture().fin();
    return r;
}

// The read's boxes (values left out) after the dump.
const tltool::Reader reader("fusion", readFusion, [] { return tltool::Boites_Lecture().texte(); });

} // namespace
