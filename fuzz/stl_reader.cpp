// libFuzzer entry point of the STL reader: any bytes, read as an STL file
// (binary when their length fits the count they hold, else ASCII), must
// neither crash nor read out of bounds, and leave three vertices per facet.

#include "fuzz_support.h"
#include "geometry/import_stl.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::installSilentUi();
    const QByteArray octets = fuzz::bytes(data, size);
    Solid mesh;
    Import_STL::LireSTL(octets, QStringLiteral("fuzz.stl"), mesh);
    if (mesh.NbVertex != 3 * mesh.NbFacet || mesh.Vertex.size() != size_t(mesh.NbVertex)
        || mesh.Normal.size() != size_t(mesh.NbFacet))
        std::abort();
    (void)Import_STL::Z_Min_Maillage(mesh);
    return 0;
}
