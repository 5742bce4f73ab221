// tltool read nx HOLDERS [TOOLS [SEGMENTS]]: the NX tool-database files read
// in that order into one library emptied once, as the Import menu reads each
// (inch flag off), then the library dump (pockets included) and one result
// line per file.

#include "tltool.h"

#include <QFileInfo>

#include "core/textlines.h"
#include "formats/tables/lecture_nx.h"
#include "model/library.h"

namespace {

int readNx(const QStringList& fichiers)
{
    if (fichiers.isEmpty() || fichiers.size() > 3) {
        tltool::err() << "usage: tltool read nx HOLDERS [TOOLS [SEGMENTS]]\n";
        return 2;
    }
    for (const QString& f : fichiers) {
        QString erreur;
        if (!textlines::isRegularFile(f, &erreur)) {
            tltool::err() << "tltool: " << erreur << "\n";
            return 1;
        }
    }
    model::reset();
    QList<int> resultats;
    for (const QString& f : fichiers)
        resultats << LECTURE_NX::Lecture_NX_DAT(f, false);
    tltool::out() << tltool::dumpLibrary();
    for (int i = 0; i < fichiers.size(); ++i)
        tltool::out() << "result " << resultats[i] << " " << QFileInfo(fichiers[i]).fileName() << "\n";
    return 0;
}

const tltool::Command command("read-nx", "read nx HOLDERS [TOOLS [SEGMENTS]]  NX tool databases in order", readNx);

} // namespace
