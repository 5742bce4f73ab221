// libFuzzer entry point of the VERICUT model readers: any bytes, checked as
// a model file and read both as a binary and as a text model into an emptied
// library, must neither crash nor read out of bounds, and leave three
// vertices and one normal per facet.

#include "formats/cam1/lecture_vericut_modeles.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void verifier(const Solid& m)
{
    if (m.NbVertex != 3 * m.NbFacet || m.Vertex.size() != size_t(m.NbVertex) || m.Normal.size() != size_t(m.NbFacet))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::installSilentUi();
    const QByteArray octets = fuzz::bytes(data, size);
    model::reset();
    (void)LECTURE_VERICUT::Type_Fichier_PLY(octets);
    const QString chemin = QStringLiteral("fuzz.ply");
    for (const int i : {LECTURE_VERICUT::Lecture_PLY_Binaire(octets, chemin),
                        LECTURE_VERICUT::Lecture_PLY_Texte(octets, chemin)})
        if (i != 0)
            verifier(Librairie().Holders[i].Solid);
    Solid maillage;
    LECTURE_VERICUT::LireFichierPLYBin(octets, maillage);
    LECTURE_VERICUT::LireFichierPLY(octets, maillage);
    verifier(maillage);
    model::reset();
    return 0;
}
