// tltool read pmlth|pmlth-inch FILE: a PowerMill holder file read as a
// stand-alone component (in mm, or in inches), as the Import menu reads it.
// tltool write pmlth|pic IN.xml OUT: the first stand-alone component of a
// native library written as a holder file or a DUCT picture.

#include "tltool.h"

#include "formats/cam2/ecriture_powermill_fichiers.h"
#include "formats/cam2/lecture_powermill.h"
#include "model/library.h"

namespace {

int lire(const QString& file, bool pouce)
{
    tltool::startLibrary();
    return LECTURE_PowerMill::Lecture_PMLTH(file, pouce, -1, 0.0f);
}

const tltool::Reader pmlth("pmlth", [](const QString& f) { return lire(f, false); });
const tltool::Reader pmlthInch("pmlth-inch", [](const QString& f) { return lire(f, true); });

// The first stand-alone component written through the mode-0 export.
int ecrire(const QString& out, int (*exporter)(QString&, int))
{
    ToolListe& lib = Librairie();
    if (lib.NB_Comp_Ind < 1) {
        tltool::err() << "tltool: the library has no stand-alone component\n";
        return 1;
    }
    lib.Sel_Comp = lib.Comp_Ind[1];
    QString chemin = out;
    return exporter(chemin, 0);
}

const tltool::Writer pmlthWriter("pmlth", [](const QString& out) { return ecrire(out, ECRITURE_PowerMill::Export_PMLTH); });
const tltool::Writer picWriter("pic", [](const QString& out) { return ecrire(out, ECRITURE_PowerMill::Export_PIC); });

} // namespace
