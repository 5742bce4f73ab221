#pragma once
// The number fields of one read of a peer's file, and the read's one closing
// report.
//
// Each field is read whole or not taken (Fonction::Lire_Nombre_Simple /
// Lire_Nombre_Entier): a text that is not entirely a number ("12mm",
// "1,2,3", "1.#INF", "NaN") or that its field cannot hold ("1e39" in a
// Single, 99999 in a 16-bit whole number) is left out, the field keeps what
// it had, and the value is noted with the file, its line (0 when the file
// has no lines to name), the field and the text: on the status line and in
// error.log as it is met, and once, when the read ends, in one box.

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace ModuleGeneral {

class NombresLecture {
public:
    explicit NombresLecture(QString fichier);

    // True and the value when the text is wholly a number its field holds;
    // false (the value as it was) when the text is empty or refused.
    bool simple(QStringView texte, float& valeur, int ligne, const QString& champ);
    bool double_(QStringView texte, double& valeur, int ligne, const QString& champ);
    // A whole-number field: the number read whole, refused when it rounds
    // (halves to even, as the conversion after it does) outside [min, max].
    bool entier(QStringView texte, double& valeur, int ligne, const QString& champ, double min, double max);
    bool entier16(QStringView texte, double& valeur, int ligne, const QString& champ)
    {
        return entier(texte, valeur, ligne, champ, -32768.0, 32767.0);
    }
    bool entier32(QStringView texte, double& valeur, int ligne, const QString& champ)
    {
        return entier(texte, valeur, ligne, champ, -2147483648.0, 2147483647.0);
    }
    // A refusal the caller found itself (a value read by another routine).
    void refuser(const Fonction::Nombre_Lu& lu, int ligne, const QString& champ, const QString& texte);

    int nombre() const { return ignorees_.nombre(); }
    const QStringList& refus() const { return refus_; }
    const QString& fichier() const { return fichier_; }
    // The closing report ("" when nothing was left out): how many values and
    // where, then the first of them.
    QString message() const;
    // Logs the values left out and, unless told not to (a caller that gathers
    // the reports of several files in its own box), shows the closing report.
    void conclure(bool montrer = true);

private:
    LignesIgnorees ignorees_;
    QString fichier_;
    QStringList refus_;
};

} // namespace ModuleGeneral
