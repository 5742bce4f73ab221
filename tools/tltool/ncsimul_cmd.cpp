// tltool read ncsimul FILE: an NCSIMUL tool library (.lib) read into an
// empty library as the Import menu reads it (the file's folder as import
// folder, where its models and profile files are looked for), then dumped.
// The result is the reader's: 5 read, 1 missing file, 4 a file that is not
// a tool library or a reading that failed (the library then stays empty).

#include "tltool.h"

#include "formats/cam1/lecture_ncsimul_lib.h"
#include "model/library.h"

#include <QFileInfo>

namespace {

int readNcsimul(const QString& file)
{
    tltool::startLibrary();
    model::DossierImport() = QFileInfo(file).absolutePath();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_NCSIMUL_LIB::Lecture_NCSimul_Lib(file, 0, 0);
    tltool::Boites_Lecture().fin();
    return r;
}

const tltool::Reader reader("ncsimul", readNcsimul, [] { return tltool::Boites_Lecture().texte(); });

} // namespace
