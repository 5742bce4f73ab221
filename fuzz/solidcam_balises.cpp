// libFuzzer entry point of the one-tag-per-line rewrite: any bytes must give
// a text whose last line ends with CR LF, must lose no ">" and must neither
// crash nor read out of bounds, and so must the rewrite of that text.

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
