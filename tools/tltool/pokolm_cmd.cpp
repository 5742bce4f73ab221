// tltool read pokolm FILE: a Pokolm catalogue export read into an empty
// library as the Import menu reads it, then dumped. The result is the
// reader's: tools, combinations and holders read (1 also for a missing file).

#include "tltool.h"

#include "formats/tables/lecture_pokolm.h"
#include "model/library.h"

namespace {

int readPokolm(const QString& file)
{
    tltool::startLibrary();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_Pokolm::Lecture_Pokolm(file);
    tltool::Boites_Lecture().fin();
    return r;
}

// The read's boxes (values left out) after the dump.
const tltool::Reader reader("pokolm", readPokolm, [] { return tltool::Boites_Lecture().texte(); });

} // namespace
