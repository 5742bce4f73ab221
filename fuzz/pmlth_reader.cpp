// libFuzzer entry point of the PowerMill holder file reader: any bytes, read
// in mm and in inches, listed and private, into an emptied library, must
// neither crash nor read out of bounds; what is read is written back.

#include "formats/cam2/ecriture_powermill_fichiers.h"
#include "formats/cam2/lecture_powermill.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_pmlth"));
    const QString entree = dossier + QStringLiteral("/entree.pmlth");
    if (!fuzz::writeInput(entree, data, size))
        return 0;
    model::reset();
    LECTURE_PowerMill::Lecture_PMLTH(entree, false, -1, 0.0f);
    LECTURE_PowerMill::Lecture_PMLTH(entree, true, 0, 6.0f);
    ToolListe& lib = Librairie();
    for (int i = 1; i <= lib.NB_Comp && i <= lib.Holders.count(); ++i) {
        lib.Sel_Comp = i;
        QString sortie = dossier + QStringLiteral("/sortie.pmlth");
        ECRITURE_PowerMill::Export_PMLTH(sortie, 0);
        sortie = dossier + QStringLiteral("/sortie.pic");
        ECRITURE_PowerMill::Export_PIC(sortie, 0);
    }
    model::reset();
    return 0;
}
