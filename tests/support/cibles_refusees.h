#pragma once
// Files the system will not let a save write, for the tests of what a
// failed save says.

#include <QByteArray>
#include <QList>
#include <QString>

namespace testenv {

// Made in `dir`, each with the number of the text that says why: one in a
// folder that does not exist, one below a regular file, and (for a user the
// system holds to the permissions: not the superuser) one in a folder
// without the write permission, which holds `ancien` as the file's old
// content when it is given. restaurerEcriture(dir) makes the folder writable
// again at the end of the test.
struct CibleRefusee {
    QString chemin;
    int raison;
};
QList<CibleRefusee> ciblesRefusees(const QString& dir, const QString& nom, const QByteArray& ancien = {});
void restaurerEcriture(const QString& dir);

} // namespace testenv
