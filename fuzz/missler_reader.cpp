// libFuzzer entry point of the Missler exports reader: any bytes, read as an
// elements file and as a tools file (the first line chosen from the input's
// first byte), into one library, must neither crash nor read out of bounds.

#include "formats/tables/lecture_missler.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_missler"));
    const QString chemin = dossier + QStringLiteral("/entree.txt");
    model::reset();
    for (const char* cle : {"#ELEM=1\r\n", "#TOOL=1\r\n"}) {
        std::string texte(cle);
        texte.append(reinterpret_cast<const char*>(data), size);
        if (!fuzz::writeInput(chemin, reinterpret_cast<const uint8_t*>(texte.data()), texte.size()))
            return 0;
        LECTURE_Missler::Lecture_Missler(chemin);
    }
    model::reset();
    return 0;
}
