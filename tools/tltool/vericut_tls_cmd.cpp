// tltool read vericut-tls FILE: a VERICUT tool library in its older text
// form read into an empty library, then dumped. The result is the reader's:
// the number of tools, 1 missing file, 0 a version below 4, -99 a failed
// read (the library then stays empty).

#include "tltool.h"

#include "formats/cam1/lecture_vericut_tls.h"
#include "model/library.h"

namespace {

int readVericutTls(const QString& file)
{
    tltool::startLibrary();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_VERICUT_TLS::Lecture_Vericut_TLS(file);
    tltool::Boites_Lecture().fin();
    return r;
}

const tltool::Reader reader("vericut-tls", readVericutTls, [] { return tltool::Boites_Lecture().texte(); });

} // namespace
