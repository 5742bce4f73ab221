// libFuzzer entry point of the TDM catalogue script reader: any bytes, read
// as an SQL script into the current item, must neither crash nor read out of
// bounds, and the drawing it names is always a ".dxf" file of the script's
// own folder (or none).

#include "formats/tables/lecture_sql_tdm.h"
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_sql_tdm"));
    const QString chemin = dossier + QStringLiteral("/entree.sql");
    if (!fuzz::writeInput(chemin, data, size))
        return 0;
    LECTURE_SQL_TDM::reset();
    const QString dessin = LECTURE_SQL_TDM::Lecture_SQL_TDM(chemin);
    if (!dessin.isEmpty()) {
        const QString nom = dessin.mid(dossier.size() + 1);
        if (!dessin.startsWith(dossier + QLatin1Char('/')) || nom.contains(QLatin1Char('/')) ||
            nom.contains(QLatin1Char('\\')) || !nom.endsWith(QStringLiteral(".dxf")))
            std::abort();
    }
    LECTURE_SQL_TDM::reset();
    return 0;
}
