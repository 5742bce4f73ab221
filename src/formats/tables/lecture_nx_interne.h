#pragma once
// What the NX reader's row handlers share while one file is read.

#include <QString>
#include <QStringList>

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

} // namespace LECTURE_NX::interne
