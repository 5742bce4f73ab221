#pragma once
// What the NX reader's row handlers share while one file is read.

#include <QString>
#include <QStringList>

#include <vector>

namespace ModuleGeneral {
class LignesIgnorees;
}

namespace LECTURE_NX::interne {

// The lines left out of the file being read (null outside a read) and the
// number of the line being read.
extern ModuleGeneral::LignesIgnorees* ignorees;
extern int ligne;

// Leading number of a text ("." decimal, 0 when none), and as a whole number.
double nombre(const QString& v);
int entier(const QString& v);
// Notes a line left out (the status line outside a read).
void noter(const QString& message);
// Value of column i, "" when the row is shorter.
QString valeur(const QStringList& valeurs, int i);

// A holder row or a section row as read (its numbers as the read took
// them), to be read again in another unit: the rows of one holder.
struct Rangee {
    QStringList colonnes, valeurs;
};
struct RangeesHolder {
    std::vector<Rangee> liste;    // its holder rows, in the file's order
    std::vector<Rangee> sections; // the section rows drawn on it
};

// The holder database's holder `composant` read again from its rows in the
// unit of factor `facteur` (`unite` "MM" or "IN"): its holder row number
// `ligne` (-1 none) and, when `sections`, its section rows.
void Relire_Holder_NX(int composant, const QString& unite, const RangeesHolder& rangees, int ligne, bool sections,
                      double facteur);

// The holder list that opens a holder database stands under no class line:
// its class name is empty.
inline constexpr const char ClasseListeHolders[] = "";
// The columns NX writes for a class (numbered from 1, index 0 unused as in a
// column list), empty for a class it does not know.
QStringList Colonnes_Standard_NX(const QString& classe);

} // namespace LECTURE_NX::interne
