// libFuzzer entry point of the native library reader: any bytes, read as a
// library file into an emptied library (first with the empty-first flag, then
// as an import), must neither crash nor read out of bounds.

#include "fuzz_support.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"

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
    // Most inputs would stop at the first line: give the body a header too.
    LECTURE_XML::Lecture_Librairie_XML_Octets(Entete + octets, 1, QString());
    LECTURE_XML::Lecture_Librairie_XML_Octets(octets, 0, QString());
    model::reset();
    return 0;
}
