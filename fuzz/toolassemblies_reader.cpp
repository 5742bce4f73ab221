// libFuzzer entry point of the tool-assembly "job" reader: any bytes, read
// as a job file (with model files of the same bytes beside it) by the three
// variants, codes recorded, must neither crash nor read out of bounds, and
// every assembly it makes must name only cutters and components that exist.

#include "formats/iso13399/lecture_toolassemblies.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void verifier()
{
    const ToolListe& lib = Librairie();
    for (int i = 1; i <= lib.Tools.count(); ++i) {
        const Tool& t = lib.Tools[i];
        if (t.CutterIndex != 0 && !lib.Cutters.valid(t.CutterIndex))
            std::abort();
        if (t.NbHolder != t.HolderList.count())
            std::abort();
        for (int k = 1; k <= t.HolderList.count(); ++k)
            if (!lib.Holders.valid(t.HolderList[k]))
                std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_toolassemblies"));
    const QString job = dossier + QStringLiteral("/job.xml");
    if (!fuzz::writeInput(job, data, size) || !fuzz::writeInput(dossier + QStringLiteral("/model.svg"), data, size) ||
        !fuzz::writeInput(dossier + QStringLiteral("/model.gdml"), data, size))
        return 0;
    model::reset();
    LECTURE_XML_MachiningCloud::Lecture_MachiningCloud(job, false, true);
    verifier();
    LECTURE_XML_ZOLLER::Lecture_Zoller(job, false, true);
    verifier();
    LECTURE_XML_TopSolid::Lecture_TopSolid(job, true, false);
    verifier();
    model::reset();
    return 0;
}
