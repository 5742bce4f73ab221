// tltool read hsm FILE: an HSM tool library (.hsmlib) read into an empty
// library as the Import menu reads it, then dumped. The result is the
// reader's: 0 read, 1 missing file, 4 line 1 not an XML declaration.

#include "tltool.h"

#include "formats/cam2/lecture_hsm.h"
#include "model/library.h"

namespace {

int readHsm(const QString& file)
{
    tltool::startLibrary();
    return LECTURE_HSM::Lecture_HSMLIB(file);
}

const tltool::Reader reader("hsm", readHsm);

} // namespace
