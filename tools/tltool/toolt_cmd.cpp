// tltool read toolt FILE: reads a Heidenhain TOOL.T into an empty library,
// dumps the library, then the machine table; read toolt-create does the same
// with assembly creation for the rows the library has no assembly for.
// tltool write toolt|toolt-1 IN.xml OUT writes the library's magazine as a
// TOOL.T in layout 0 or 1; write heidenhain-meas IN.xml OUT the measuring
// program.

#include "machine_table.h"
#include "tltool.h"

#include "formats/tables/ecriture_heidenhain.h"
#include "formats/tables/lecture_heidenhain.h"
#include "model/library.h"
#include "model/magasin.h"

namespace {

int readToolT(const QString& file, int creation)
{
    tltool::startLibrary();
    model::resetMagasin();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_HEIDENHAIN::Lecture_Tool_T(file, creation);
    tltool::Boites_Lecture().fin();
    return r;
}

// The machine table, its reading time (the clock's) left out for a stable dump.
QString tableMachine()
{
    Magasin& m = MagasinCourant();
    if (!m.Date.isEmpty())
        m.Date = QStringLiteral("(date)");
    if (!m.Time.isEmpty())
        m.Time = QStringLiteral("(time)");
    // The read's boxes (cells and rows left out, index tools) after it.
    return tltool::machineTable() + tltool::Boites_Lecture().texte();
}

// The table writer answers its row count: printed, and 0 for the exit code.
int writeToolT(const QString& out, int layout)
{
    const int lignes = ECRITURE_HEIDENHAIN::Export_Tool_T(out, layout);
    if (lignes <= 0)
        return 1;
    tltool::out() << "rows " << lignes << "\n";
    return 0;
}

const tltool::Reader toolt("toolt", [](const QString& f) { return readToolT(f, 0); }, tableMachine);
const tltool::Reader tooltCreate("toolt-create", [](const QString& f) { return readToolT(f, 1); }, tableMachine);
const tltool::Writer ecritToolt("toolt", [](const QString& out) { return writeToolT(out, 0); });
const tltool::Writer ecritToolt1("toolt-1", [](const QString& out) { return writeToolT(out, 1); });
const tltool::Writer mesure("heidenhain-meas",
                            [](const QString& out) { return ECRITURE_HEIDENHAIN::Ecriture_Programme_Mesure_Heidenhain(out); });

} // namespace
