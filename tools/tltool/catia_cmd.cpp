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
    if (variante == 1)
        return LECTURE_CATIA::Lecture_CATIA_Chapter(file, true, false);
    if (variante == 2)
        return LECTURE_CATIA::Lecture_CATIA_ObjectPath(file, true, false);
    return 6;
}

const tltool::Reader reader("catia", readCatia);

} // namespace
