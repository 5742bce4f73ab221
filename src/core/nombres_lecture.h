#pragma once
// The number fields of one read of a peer's file, and the read's one closing
// report.
//
// Each field is read whole or not taken (NombresFichier): a text that is not
// entirely a number ("12mm", "1,2,3", "1.#INF", "NaN") or that its field
// cannot hold ("1e39" in a Single, 99999 in a 16-bit whole number) is left
// out, the field keeps what it had, and the value is noted with the file,
// its line (0 when the file has no lines to name), the field and the text:
// on the status line and in error.log as it is met, and once, when the read
// ends, in one box. This one keeps its own list of lines left out.

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"

#include <QString>
#include <utility>

namespace ModuleGeneral {

namespace detail {
// Constructed before the number reader that notes into it.
struct AvecLignesIgnorees {
    LignesIgnorees lignes_;
};
} // namespace detail

class NombresLecture : private detail::AvecLignesIgnorees, public NombresFichier {
public:
    explicit NombresLecture(QString fichier) : NombresFichier(lignes_, std::move(fichier)) {}

    int nombre() const { return lignes_.nombre(); }
    // The values with a fraction rounded into a whole-number field: how many,
    // and the first of them as reported.
    int arrondis() const { return lignes_.arrondis(); }
    const QStringList& premiersArrondis() const { return lignes_.premiersArrondis(); }
    // The closing report ("" when nothing was left out): how many values and
    // where, then the first of them.
    QString message() const { return lignes_.message(fichier(), refus()); }
    // Logs the values left out and, unless told not to (a caller that gathers
    // the reports of several files in its own box), shows the closing report.
    void conclure(bool montrer = true) { lignes_.conclure(fichier(), refus(), montrer); }
};

} // namespace ModuleGeneral
