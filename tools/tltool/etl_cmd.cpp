// tltool read etl FILE: an Esprit tool file (.etl) read into an empty library
// as the Import menu reads it, then dumped. The result is the reader's: 0
// read, 1 missing file, 4 a fault ended the reading (what was read before it
// is dumped).

#include "tltool.h"

#include "formats/cam2/lecture_esprit.h"
#include "model/library.h"

namespace {

int readEtl(const QString& file)
{
    tltool::startLibrary();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_Esprit::Lecture_Esprit_ETL(file, 0);
    tltool::Boites_Lecture().fin();
    return r;
}

// The read's boxes (values left out) after the dump.
const tltool::Reader reader("etl", readEtl, [] { return tltool::Boites_Lecture().texte(); });

} // namespace
