// tltool read missler ELEM [TOOL]: the Missler elements file, then its tools
// file, read in order into one library emptied once, as the Import menu reads
// each, then the dump and one result line per file.
// tltool read mastercam FILE: a Mastercam tool library, read as holder
// profiles when it holds no tool, as the Import menu does.
// tltool read mastercam-holders FILE: a Mastercam holder-profile file
// (listed components, no minimum clamping diameter).

#include "tltool.h"

#include "formats/tables/lecture_mastercam.h"
#include "formats/tables/lecture_missler.h"
#include "model/library.h"


namespace {

int readMissler(const QStringList& fichiers)
{
    return tltool::readInOrder(fichiers, 2, "read missler ELEM [TOOL]", LECTURE_Missler::Lecture_Missler);
}

int readMastercam(const QString& file)
{
    tltool::startLibrary();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_Mastercam::Lecture_Mastercam(file);
    if (r == 0)
        LECTURE_Mastercam::Lecture_Porte_Outils_Mastercam(file, true, 0.0f);
    tltool::Boites_Lecture().fin();
    return r;
}

int readMastercamHolders(const QString& file)
{
    tltool::startLibrary();
    return LECTURE_Mastercam::Lecture_Porte_Outils_Mastercam(file, true, 0.0f);
}

const tltool::Command missler("read-missler", "read missler ELEM [TOOL]  Missler exports in order", readMissler);
// The read's boxes (values left out) after the dump.
const tltool::Reader mastercam("mastercam", readMastercam, [] { return tltool::Boites_Lecture().texte(); });
const tltool::Reader mastercamHolders("mastercam-holders", readMastercamHolders);

} // namespace
