// tltool read tset FILE: reads a magazine (TSet) file into an empty library
// (replacing its pockets, as the Import menu does), dumps the library, then
// the machine magazine. tltool write tset IN.xml OUT writes the library's
// magazine as a TSet file; tltool write pm-macro IN.xml OUT the PowerMill
// magazine macro.

#include "tltool.h"
#include "machine_table.h"

#include "libfiles/ecriture_powermill.h"
#include "libfiles/ecriture_tebis_tset.h"
#include "libfiles/lecture_tebis_tset.h"
#include "model/library.h"
#include "model/magasin.h"

namespace {

int readTset(const QString& file)
{
    tltool::startLibrary();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_TEBIS::Lecture_TSet_TXF(file, 1);
    tltool::Boites_Lecture().fin();
    return r;
}

const tltool::Reader reader("tset", readTset, [] { return tltool::machineTable() + tltool::Boites_Lecture().texte(); });
const tltool::Writer tset("tset", [](const QString& out) { return ECRITURE_TEBIS_TXF::Ecriture_TSet_TXF(out); });
const tltool::Writer macro("pm-macro", [](const QString& out) { return ECRITURE_PowerMill::Ecriture_Macro_Magasin(out); });

} // namespace
