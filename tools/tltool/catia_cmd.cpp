// tltool read catia FILE: a CATIA NC-resources export read into an emptied
// library as the Import menu reads it (layout detected first), then dumped.
// The result is the reader's (0 read, 1 no file, 4 a fault), or 6 when the
// layout is not recognised.

#include "formats/tables/lecture_catia.h"
#include "model/library.h"
#include "tltool.h"

namespace {

int readCatia(const QString& file)
{
    tltool::startLibrary();
    const int variante = LECTURE_CATIA::Format_Fichier_CATIA(file);
    if (variante != 1 && variante != 2)
        return 6;
    tltool::Boites_Lecture().debut();
    const int r = variante == 1 ? LECTURE_CATIA::Lecture_CATIA_Chapter(file, true, false)
                                : LECTURE_CATIA::Lecture_CATIA_ObjectPath(file, true, false);
    tltool::Boites_Lecture().fin();
    return r;
}

// The read's boxes (values left out) after the dump.
const tltool::Reader reader("catia", readCatia, [] { return tltool::Boites_Lecture().texte(); });

} // namespace
