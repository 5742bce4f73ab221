// tltool read hlx FILE (or tlx): reads a WorkNC holder library into an empty
// library as the Import menu reads it (the file's folder as import folder)
// and dumps the library; the result is minus the elements read, 1 for a
// missing file, 999 for a file that is not a holder library.

#include "tltool.h"

#include "formats/cam1/lecture_worknc_hlx.h"
#include "model/library.h"

#include <QFileInfo>

namespace {

int readHlx(const QString& file)
{
    tltool::startLibrary();
    model::DossierImport() = QFileInfo(file).absolutePath();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_WORKNC::Lecture_HLX(file, false);
    tltool::Boites_Lecture().fin();
    return r;
}

const tltool::Reader hlx("hlx", readHlx, [] { return tltool::Boites_Lecture().texte(); });
const tltool::Reader tlx("tlx", readHlx, [] { return tltool::Boites_Lecture().texte(); });

} // namespace
