// tltool read ply FILE: a VERICUT model file imported as the Import menu
// imports it: the type check, then the binary or the text reader, which add
// one stand-alone 3D component named after the file. The result is the
// type check's: 0 refused (nothing added), 1 binary, 2 text. The box of the
// triangles left out follows the dump ("box: ...").

#include "tltool.h"

#include "formats/cam1/lecture_vericut_modeles.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"

namespace {

int readPly(const QString& file)
{
    tltool::startLibrary();
    const CompteRendu::Avant avant = CompteRendu::Noter();
    tltool::Boites_Lecture().debut();
    const int genre = LECTURE_VERICUT::Type_Fichier_PLY(file);
    if (genre == 1)
        LECTURE_VERICUT::Lecture_PLY_Binaire(file);
    else if (genre == 2)
        LECTURE_VERICUT::Lecture_PLY_Texte(file);
    tltool::Boites_Lecture().fin();
    CompteRendu::Conclure(avant, file, CompteRendu::CauseNotee());
    return genre;
}

const tltool::Reader reader("ply", readPly, [] { return tltool::Boites_Lecture().texte(); });

} // namespace
