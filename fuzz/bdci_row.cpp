// libFuzzer entry point of the BDCI tables: any bytes, split into row
// attributes and read as each of the nine table files of one folder, must
// neither crash nor read out of bounds.

#include "core/cp1252.h"
#include "core/places.h"
#include "formats/tables/lecture_bdci.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_bdci"));
    static const QString tables = [] {
        const QString d = dossier + QStringLiteral("/tables");
        QDir().mkpath(d);
        return d;
    }();
    const QByteArray entree = fuzz::bytes(data, size);
    LECTURE_BDCI::Decoupe_Ligne_ROW(Cp1252::decode(LECTURE_BDCI::Formatage_BDCI(entree)));
    for (const QString& nom : LECTURE_BDCI::Fichiers_BDCI())
        if (!fuzz::writeInput(tables + QLatin1Char('/') + nom, data, size))
            return 0;
    // The name table starts small each time: names learned from earlier
    // inputs would only make every later run slower.
    QFile ini(places::cnfPath(QStringLiteral("Import_BDCI.ini")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[OUTIL]\r\nFORET=7\r\n\r\n[LUBRIF]\r\nAucune=0;-1\r\n");
    ini.close();
    model::reset();
    LECTURE_BDCI::Lecture_BDCI(tables, true);
    model::reset();
    return 0;
}
