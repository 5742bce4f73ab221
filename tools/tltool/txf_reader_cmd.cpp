// tltool read txf FILE: loads a TXF tool file into a new library (as the
// command line opens one) and dumps it.

#include "tltool.h"

#include "libfiles/lecture_tebis.h"
#include "model/library.h"

namespace {

int readTxf(const QString& file)
{
    tltool::startLibrary();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_TEBIS::Lecture_Librairie_TXF(file, -1, QString());
    tltool::Boites_Lecture().fin();
    return r;
}

const tltool::Reader reader("txf", readTxf, [] { return tltool::Boites_Lecture().texte(); });

} // namespace
