// tltool read siemens FILE: reads a Siemens tool archive into an empty
// library (the magazine places into its pockets), dumps the library, then the
// machine table. tltool write siemens-setup IN.xml OUT and write siemens-meas
// IN.xml OUT write the tool set-up and the measuring programs of the
// library's magazine.

#include "tltool.h"
#include "machine_table.h"

#include "formats/tables/ecriture_siemens.h"
#include "formats/tables/lecture_siemens.h"
#include "model/library.h"

namespace {

int readArchive(const QString& file)
{
    tltool::startLibrary();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_SIEMENS::Lecture_Archive_Siemens(file);
    tltool::Boites_Lecture().fin();
    return r;
}

// The machine table, then the read's boxes (values left out).
const tltool::Reader reader("siemens", readArchive, [] { return tltool::machineTable() + tltool::Boites_Lecture().texte(); });
const tltool::Writer setup("siemens-setup", ECRITURE_Siemens::Ecriture_Programme_Outils_Siemens);
const tltool::Writer meas("siemens-meas", ECRITURE_Siemens::Ecriture_Programme_Mesure_Siemens);

} // namespace
