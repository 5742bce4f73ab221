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
    return LECTURE_Pokolm::Lecture_Pokolm(file);
}

const tltool::Reader reader("pokolm", readPokolm);

} // namespace
