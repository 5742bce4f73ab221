// tltool read ftt FILE: reads a WorkNC cutter list into an empty library as
// the Import menu reads it (the holders that -hld names are looked up below
// the setting Chemin_HolderWnc, holder libraries with LectureHLX; commented
// cutters with ImportOutilComment) and dumps the library.

#include "tltool.h"

#include "formats/cam1/lecture_worknc_ftt.h"
#include "model/library.h"

#include <QFileInfo>

namespace {

int readFtt(const QString& file)
{
    tltool::startLibrary();
    model::DossierImport() = QFileInfo(file).absolutePath();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_WORKNC_FTT::Lecture_FTT(file);
    tltool::Boites_Lecture().fin();
    return r;
}

const tltool::Reader ftt("ftt", readFtt, [] { return tltool::Boites_Lecture().texte(); });

} // namespace
