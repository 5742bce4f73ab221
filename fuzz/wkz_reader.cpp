// libFuzzer entry point of the WorkNC tool file reader: any bytes, read as a
// .wkz with a .ctx of the same bytes beside it and a holder folder holding a
// .hld of the same bytes, into an emptied library, with the folder levels
// and the same-name merge both ways, must neither crash nor read out of
// bounds.

#include "core/settings.h"
#include "formats/cam1/lecture_worknc_wkz.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <QDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_wkz"));
    static const QString outils = [] {
        QDir().mkpath(dossier + QStringLiteral("/M1/ACIER"));
        QDir().mkpath(dossier + QStringLiteral("/porte"));
        return dossier + QStringLiteral("/M1/ACIER");
    }();
    const QString wkz = outils + QStringLiteral("/entree.wkz");
    if (!fuzz::writeInput(wkz, data, size) || !fuzz::writeInput(outils + QStringLiteral("/entree.ctx"), data, size) ||
        !fuzz::writeInput(dossier + QStringLiteral("/porte/entree.hld"), data, size))
        return 0;
    Settings& s = settings();
    s.Chemin_HolderWnc = dossier + QStringLiteral("/porte");
    s.Niveau_Machine_Wkz = 1;
    s.Niveau_Matiere_Wkz = 2;
    s.Niveau_Operation_Wkz = 3;
    model::reset();
    model::DossierImport() = dossier;
    for (bool toutes : {false, true}) {
        s.AllOccurence = toutes;
        LECTURE_WORKNC::Lecture_WKZ(wkz, false, dossier, QStringLiteral("MM"));
        LECTURE_WORKNC::Lecture_WKZ(wkz, false, dossier, QStringLiteral("MM"));
    }
    model::reset();
    return 0;
}
