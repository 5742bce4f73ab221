// libFuzzer entry point of the native library reader: any bytes, read as a
// library file into an emptied library (first with the empty-first flag, then
// as an import), must neither crash nor read out of bounds; read in parts on
// several threads, they must give the library a read in one thread gives.

#include "fuzz_support.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "model/library_dump.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace {

const QByteArray Entete = "<?xml-stylesheet type=\"text/xsl\"?>\r\n<!-- -->\r\n<?x ?>\r\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::installSilentUi();
    const QByteArray octets = fuzz::bytes(data, size);
    model::reset();
    LECTURE_XML::En_Parties() = {};
    // Most inputs would stop at the first line: give the body a header too.
    LECTURE_XML::Lecture_Librairie_XML_Octets(Entete + octets, 1, QString());
    const QString enUn = model::dumpLibrary();
    model::reset();
    LECTURE_XML::En_Parties().Taille_Min = 1;
    LECTURE_XML::En_Parties().Parties_Max = 4;
    LECTURE_XML::Lecture_Librairie_XML_Octets(Entete + octets, 1, QString());
    if (model::dumpLibrary() != enUn)
        __builtin_trap();
    LECTURE_XML::En_Parties() = {};
    LECTURE_XML::Lecture_Librairie_XML_Octets(octets, 0, QString());
    model::reset();
    return 0;
}
