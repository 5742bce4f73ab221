// libFuzzer entry point of the WinTool export reader: any bytes, taken as
// record lines (each line, quotes removed, split at ";") given to every
// record builder with a small contour and with none, and its first field to
// the connection table; then read whole as an export, without profile editor
// (no drawing lies beside it), into an emptied library. Nothing may crash or
// read out of bounds; a record builder may throw vb::RuntimeError for a
// number too large for its field, but the whole read never lets one out.

#include "core/cp1252.h"
#include "core/vb.h"
#include "formats/tables/lecture_wintool.h"
#include "fuzz_support.h"
#include "model/library.h"

#include <cstddef>
#include <cstdint>

namespace {

void builders(const QString& ligne)
{
    QString nue = ligne;
    nue.remove(QLatin1Char('"'));
    const QStringList f = LECTURE_WINTOOL::Champs_WinTool(nue);
    VBArray<ContourPoint> contour;
    for (const ContourPoint& p : {ContourPoint{0, 2, "C"}, ContourPoint{5, 2, "C"}, ContourPoint{5, 30, "C"}})
        contour.append(p);
    for (const VBArray<ContourPoint>& c : {VBArray<ContourPoint>(), contour}) {
        try {
            LECTURE_WINTOOL::Outil_FSN(f, QStringLiteral("d.dxf"), c);
        } catch (const vb::RuntimeError&) {
        }
        try {
            LECTURE_WINTOOL::Outil_FSJ(f, QStringLiteral("d.dxf"), c);
        } catch (const vb::RuntimeError&) {
        }
        for (auto b : {LECTURE_WINTOOL::Composant_MMX, LECTURE_WINTOOL::Composant_MHX, LECTURE_WINTOOL::Composant_MWX,
                       LECTURE_WINTOOL::Composant_BNJ}) {
            try {
                b(f, QStringLiteral("d.dxf"), c);
            } catch (const vb::RuntimeError&) {
            }
        }
    }
    Coupling k;
    k.Name = f.value(0);
    try {
        LECTURE_WINTOOL::Connexion_WinTool(k, float(vb::Val(f.value(1))), true);
    } catch (const vb::RuntimeError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString dossier = fuzz::tempProgramFolder(QStringLiteral("tallemo_fuzz_wintool"));
    const QByteArray octets = fuzz::bytes(data, size);
    int n = 0;
    for (const QByteArray& l : octets.split('\n')) {
        if (++n > 64)
            break;
        builders(Cp1252::decode(l));
    }
    const QString chemin = dossier + QStringLiteral("/export.txt");
    if (!fuzz::writeInput(chemin, data, size))
        return 0;
    model::reset();
    LECTURE_WINTOOL::Lecture_WinTool_Export(chemin, false);
    model::reset();
    return 0;
}
