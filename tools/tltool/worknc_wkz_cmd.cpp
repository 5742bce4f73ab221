// tltool read wkz FILE: reads a WorkNC tool file into an empty library as the
// Import menu reads it (settings LectureHLX and Niveau_Relecture_Wkz, unit
// "MM", the file's folder as import folder; the holder it names is looked up
// below the setting Chemin_HolderWnc) and dumps the library.

#include "tltool.h"

#include "formats/cam1/lecture_worknc_wkz.h"
#include "core/settings.h"
#include "model/library.h"

#include <QFileInfo>

namespace {

int readWkz(const QString& file)
{
    tltool::startLibrary();
    model::DossierImport() = QFileInfo(file).absolutePath();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_WORKNC::Lecture_WKZ(file, settings().LectureHLX, settings().Niveau_Relecture_Wkz,
                                       QStringLiteral("MM"));
    tltool::Boites_Lecture().fin();
    return r;
}

const tltool::Reader wkz("wkz", readWkz, [] { return tltool::Boites_Lecture().texte(); });

} // namespace
