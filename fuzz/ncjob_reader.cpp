// libFuzzer entry point of the Tebis NC-job reader: any bytes, read into an
// emptied gamme and library that hold an assembly and a cutter to match
// pockets against, must neither crash nor read out of bounds, and a refused
// kind must leave the gamme as it was.

#include "fuzz_support.h"

#include "gammes/gestgammes.h"
#include "gammes/lecture_ncjob.h"
#include "model/library.h"
#include "model/magasin.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::installSilentUi();
    model::reset();
    GestGammes::etat().reset();
    ToolListe& lib = Librairie();
    Cutter c;
    c.Ident = QStringLiteral("D6");
    c.OrigineFolder = QStringLiteral("Fraises");
    lib.addListedCutter(c);
    Tool t;
    t.Ident = QStringLiteral("D10 R5");
    t.OrigineFolder = QStringLiteral("Fraises");
    lib.addTool(t);

    const Gamme avant = GammeCourante();
    qint16 toolset = 0;
    const qint16 r = LECTURE_TEBIS::Lecture_NCJob_TXF_Octets(fuzz::bytes(data, size), toolset);
    if (r < 0 && !(GammeCourante() == avant))
        std::abort();
    // The counts always match the arrays they count.
    const Gamme& g = GammeCourante();
    if (g.NbPhase != g.Phases.count() || lib.NB_Tset > lib.Tsets.count() ||
        MagasinCourant().NbPoche != MagasinCourant().Poches.count())
        std::abort();
    for (const Phase& p : g.Phases)
        if (p.NbOperation != p.Operations.count())
            std::abort();
    model::reset();
    GestGammes::etat().reset();
    return 0;
}
