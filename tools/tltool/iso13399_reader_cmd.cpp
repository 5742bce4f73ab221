// tltool read p21 FILE: imports the items of an ISO 13399 exchange file into
// an empty library (as the Import menu does) and dumps it.

#include "tltool.h"

#include "formats/iso13399/lecture_iso13399_import.h"
#include "model/library.h"

namespace {

int readP21(const QString& file)
{
    tltool::startLibrary();
    LECTURE_ISO13399::Installer_Import();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_ISO13399::Lecture_ISO13399(file);
    tltool::Boites_Lecture().fin();
    return r;
}

const tltool::Reader reader("p21", readP21, [] { return tltool::Boites_Lecture().texte(); });

} // namespace
