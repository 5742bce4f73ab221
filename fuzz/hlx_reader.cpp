// libFuzzer entry point of the WorkNC holder library reader: any bytes, read
// as a .hlx into an emptied library (stand-alone and through a tool's holder
// look-up, spindles dropped and kept), must neither crash nor read out of
// bounds, and must leave no stack naming a component that is not there.

#include "core/settings.h"
#include "formats/cam1/lecture_worknc_hlx.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <QFileInfo>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString chemin = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_hlx")) + QStringLiteral("/entree.hlx");
    if (!fuzz::writeInput(chemin, data, size))
        return 0;
    Settings& s = settings();
    for (bool broche : {false, true}) {
        s.ImportationSpindle = broche;
        model::reset();
        model::DossierImport() = QFileInfo(chemin).absolutePath();
        LECTURE_WORKNC::Lecture_HLX(chemin, broche);
        const ToolListe& lib = Librairie();
        for (const Tool& t : lib.Tools) {
            if (t.NbHolder != t.HolderList.count())
                std::abort();
            for (int i : t.HolderList)
                if (!lib.Holders.valid(i))
                    std::abort();
        }
    }
    model::reset();
    return 0;
}
