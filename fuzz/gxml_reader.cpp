// libFuzzer entry point of the gamme file reader: any bytes, read in open
// mode and then inserted into what was read, must neither crash nor read out
// of bounds; what was read is then drawn into the editor's grid and written
// out as the editor would save it.

#include "fuzz_support.h"
#include "gammes/ecriture_xml_tallemo_gamme.h"
#include "gammes/gestgammes.h"
#include "gammes/grillegamme.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace {

const QByteArray Entete = "<?xml-stylesheet type=\"text/xsl\"?>\r\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::installSilentUi();
    const QByteArray octets = fuzz::bytes(data, size);
    GestGammes::etat().reset();
    Gamme& g = GammeCourante();
    // Most inputs would stop at the first line: give the body a header too.
    GestGammes::Lecture_Gamme_Octets(Entete + octets, g, 0, 0);
    GestGammes::Lecture_Gamme_Octets(Entete + octets, g, -1, -1);
    GestGammes::Lecture_Gamme_Octets(octets, g, -1, 0);
    try {
        GestGammes::GrilleGamme grille;
        GestGammes::Dessiner_Grille(grille, g, g.Material);
        GestGammes::EnteteGamme entete;
        GestGammes::Remplir_Entete(entete, g);
        (void)ECRITURE_XML_TALLEMO::Texte_Gamme(QString(), entete, grille);
        Gamme rebati;
        GestGammes::Phases_De_Grille(grille, rebati);
    } catch (const std::exception&) {
        // A run-time error is an answer, not a fault.
    }
    GestGammes::etat().reset();
    return 0;
}
