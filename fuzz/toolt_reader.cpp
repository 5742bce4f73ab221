// libFuzzer entry point of the Heidenhain TOOL.T reader: any bytes, read
// without and with assembly creation (beside one basic holder that a row may
// fit), then written back in both layouts and as a measuring program, must
// neither crash nor read out of bounds.

#include "formats/tables/ecriture_heidenhain.h"
#include "formats/tables/lecture_heidenhain.h"
#include "fuzz_support.h"
#include "model/library.h"
#include "model/magasin.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_toolt"));
    const QString entree = dossier + QStringLiteral("/TOOL.T");
    if (!fuzz::writeInput(entree, data, size))
        return 0;
    model::reset();
    model::resetMagasin();
    LECTURE_HEIDENHAIN::Lecture_Tool_T(entree, 0);
    Holder h;
    h.NumTyp = 1;
    h.Length = 40;
    h.CpDn.MinDiam = 1;
    h.CpDn.MaxDiam = 20;
    ToolListe& lib = Librairie();
    lib.NB_Comp = lib.Holders.append(h);
    LECTURE_HEIDENHAIN::Lecture_Tool_T(entree, 1);
    ECRITURE_HEIDENHAIN::Export_Tool_T(dossier + QStringLiteral("/sortie0.T"), 0);
    ECRITURE_HEIDENHAIN::Export_Tool_T(dossier + QStringLiteral("/sortie1.T"), 1);
    ECRITURE_HEIDENHAIN::Ecriture_Programme_Mesure_Heidenhain(dossier + QStringLiteral("/mesure.h"));
    model::reset();
    model::resetMagasin();
    return 0;
}
