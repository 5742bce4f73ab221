// tltool read nxf FILE: an NCSIMUL exchange file (.nxf) read into an empty
// library as the Import menu reads it, then dumped. The result is the
// reader's: 5 read, 1 missing file, 4 a reading that failed (the library
// then stays empty).
//
// tltool write ncsimul IN.xml OUT: a native library written whole as an
// NCSIMUL tool library, as the Export menu writes it (mode -1), the IGES
// profiles beside OUT; the result is the writer's (0 written, 4 not written).

#include "tltool.h"

#include "formats/cam1/ecriture_ncsimul.h"
#include "formats/cam1/lecture_ncsimul_nxf.h"
#include "model/library.h"

#include <QFileInfo>

namespace {

int readNxf(const QString& file)
{
    tltool::startLibrary();
    model::DossierImport() = QFileInfo(file).absolutePath();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_NCSIMUL::Lecture_NXF(file, 0, 0);
    tltool::Boites_Lecture().fin();
    return r;
}

int writeNcsimul(const QString& out) { return ECRITURE_NCSIMUL_LIB::Export_NCSimul(out, -1); }

const tltool::Reader reader("nxf", readNxf, [] { return tltool::Boites_Lecture().texte(); });
const tltool::Writer writer("ncsimul", writeNcsimul);

} // namespace
