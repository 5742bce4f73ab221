// tltool read din4000 FILE: a DIN 4000 XML file read into an empty library as
// the Import menu reads it (property names recorded in cnf/DIN4000code.txt),
// then dumped. The result is the reader's: the number of elements made; 1
// missing file; -1 line 1 or 2 of another format, or a failed read. The
// boxes the read shows follow the dump ("box: ...").

#include "tltool.h"

#include "formats/iso13399/lecture_din4000.h"
#include "model/library.h"

namespace {

int readDin4000(const QString& file)
{
    tltool::startLibrary();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_XML_DIN4000::Lecture_DIN4000(file, false, true);
    tltool::Boites_Lecture().fin();
    return r;
}

// The read's boxes (values left out, tools without a type) after the dump.
const tltool::Reader din4000("din4000", readDin4000, [] { return tltool::Boites_Lecture().texte(); });

} // namespace
