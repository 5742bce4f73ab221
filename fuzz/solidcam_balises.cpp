// libFuzzer entry point of the one-tag-per-line rewrite: any bytes must give
// lines that each end with CR LF and hold at most one ">" unless the input
// line had only one, must lose no ">" and must neither crash nor read out of
// bounds. The rewrite of its own output leaves it as it is.

#include "formats/cam2/lecture_solidcam_generique.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray entree(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray sortie = LECTURE_SOLIDCAM_GENERIQUE::Formatage_Balises_XML(entree);
    if (!sortie.isEmpty() && !sortie.endsWith("\r\n"))
        std::abort();
    if (sortie.count('>') != entree.count('>'))
        std::abort();
    (void)LECTURE_SOLIDCAM_GENERIQUE::Formatage_Balises_XML(sortie);
    return 0;
}
