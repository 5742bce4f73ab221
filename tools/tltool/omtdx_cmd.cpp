// tltool read omtdx FILE: a hyperMILL tool-database export (OMTDX) read into
// an empty library as the Import menu reads it, then dumped. The result is
// the reader's: tools plus components read, 1 missing file, -1 not an XML
// file of version 1.0.

#include "tltool.h"

#include "formats/cam2/lecture_openmind.h"
#include "model/library.h"

namespace {

int readOmtdx(const QString& file)
{
    tltool::startLibrary();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_OPENMIND::Lecture_HyperMILL_XML(file, false, QString());
    tltool::Boites_Lecture().fin();
    return r;
}

// The read's boxes (values left out) after the dump.
const tltool::Reader reader("omtdx", readOmtdx, [] { return tltool::Boites_Lecture().texte(); });

} // namespace
