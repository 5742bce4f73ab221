// libFuzzer entry point of the DIN 4000 reader: any bytes, read as a DIN 4000
// file with the property names recorded, must neither crash nor read out of
// bounds; every cutter keeps no more counted inserts than it has, and every
// assembly names only cutters and components that exist.

#include "formats/iso13399/lecture_din4000.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_din4000"));
    const QString fichier = dossier + QStringLiteral("/tools.xml");
    if (!fuzz::writeInput(fichier, data, size))
        return 0;
    model::reset();
    LECTURE_XML_DIN4000::Lecture_DIN4000(fichier, false, true);
    const ToolListe& lib = Librairie();
    for (const Cutter& c : lib.Cutters)
        if (c.NbInsert > c.Insert.count())
            std::abort();
    for (const Tool& t : lib.Tools) {
        if (t.CutterIndex != 0 && !lib.Cutters.valid(t.CutterIndex))
            std::abort();
        for (int k = 1; k <= t.HolderList.count(); ++k)
            if (!lib.Holders.valid(t.HolderList[k]))
                std::abort();
    }
    model::reset();
    return 0;
}
