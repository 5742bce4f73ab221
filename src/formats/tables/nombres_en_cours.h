#pragma once
// The number fields of the table read in progress, for the field readers of
// a format that are called without the read's state (a column or key table,
// a decoder of one line). Each number is read whole: a text that is not
// wholly a number ("12mm", "1,2,3", "1.#INF") or that its field cannot hold
// gives 0, as an empty field does, and is named with the file, the line (or
// the property, in a file without lines), the field and the text among the
// read's lines left out (ModuleGeneral::NombresFichier). Outside a read such
// a text gives 0 without a word.

#include <QString>
#include <QStringView>

namespace ModuleGeneral {
class NombresFichier;
}

namespace NombresEnCours {

// Sets the read's number fields for its lifetime (the previous ones after).
class Portee {
public:
    explicit Portee(ModuleGeneral::NombresFichier& nombres);
    ~Portee();
    Portee(const Portee&) = delete;
    Portee& operator=(const Portee&) = delete;

private:
    ModuleGeneral::NombresFichier* avant_;
    int ligneAvant_;
    QString champAvant_;
};

// The line being read (0 when the file has none to name) and the field
// named when a reader gives none.
void Ligne(int ligne);
void Champ(const QString& champ);

// A Single field (a length, an angle): a value beyond a Single is refused.
double Simple(QStringView texte, const QString& champ = QString());
// A whole-number or Double field (a count, a number, a speed), read as a
// Double and converted by the caller.
double Double(QStringView texte, const QString& champ = QString());
// A whole-number field (a count, a tool number): a fraction or a value
// outside [min, max] is refused and named, never rounded into the field.
double Entier(QStringView texte, double min, double max, const QString& champ = QString());
// A number the caller read whole but whose field cannot hold it once
// converted or scaled (beyond a Single, or a value not 0 that would become
// 0): named as a value its field cannot hold; the caller gives the field 0.
void Hors_Limites(QStringView texte, const QString& champ = QString());
// A value the caller rounded into a whole-number field (the number of
// `texte`, scaled, held a fraction): named with the whole number `pris`.
void Arrondi(QStringView texte, double pris, const QString& champ = QString());

// A value the reader took from another of the file's values, named once per
// kind in the read's box as an estimate (LignesIgnorees::noterEstimation).
void Estimation(const QString& quoi);

} // namespace NombresEnCours
