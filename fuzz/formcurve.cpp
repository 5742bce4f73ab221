// libFuzzer entry point of the PowerMill database FormCurve text: any bytes,
// read as the geometry of a component and of a cutter, must neither crash
// nor index out of bounds.

#include "formats/cam2/lecture_powermill_database.h"
#include "model/library.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    model::reset();
    ToolListe& lib = Librairie();
    const int h = lib.addHolder(Holder());
    Cutter c;
    c.CutEdgeLen = 10;
    const int o = lib.addCutter(c);
    double date = 0;
    LECTURE_PowerMill_DATABASE::Lire_FormCurve(h, 1, texte, date);
    LECTURE_PowerMill_DATABASE::Lire_FormCurve(o, 2, texte, date);
    LECTURE_PowerMill_DATABASE::Date_FormCurve(texte);
    model::reset();
    return 0;
}
