// tltool read vericut FILE: a VERICUT tool library (.tls) read into an empty
// library as the Import menu reads it, then dumped. The result is the
// reader's: the number of tools, 1 missing file, -4 the older text form,
// -1 another format, -99 a failed read (the library then stays empty).

#include "tltool.h"

#include "formats/cam1/ecriture_vericut.h"
#include "formats/cam1/lecture_vericut_xml.h"
#include "model/library.h"

namespace {

int readVericut(const QString& file)
{
    tltool::startLibrary();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_VERICUT::Lecture_Vericut_XML(file);
    tltool::Boites_Lecture().fin();
    return r;
}

const tltool::Reader reader("vericut", readVericut, [] { return tltool::Boites_Lecture().texte(); });

} // namespace

// tltool write vericut IN.xml OUT: a native library written whole as a
// VERICUT XML tool library, as the Export menu writes it (mode -1); the
// result is the writer's (0 written, 4 not written).
namespace {

int writeVericut(const QString& out) { return ECRITURE_XML_VERICUT::Export_Vericut(out, -1); }

const tltool::Writer writer("vericut", writeVericut);

} // namespace
