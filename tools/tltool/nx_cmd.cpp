// tltool read nx HOLDERS [TOOLS [SEGMENTS]]: the NX tool-database files read
// in that order into one library emptied once, as the Import menu reads each
// (inch flag off), then the library dump (pockets included), one result line
// per file and the boxes the reads showed (each names its file).

#include "tltool.h"

#include "formats/tables/lecture_nx.h"

namespace {

int readNx(const QStringList& fichiers)
{
    tltool::Boites_Lecture().debut();
    const int r = tltool::readInOrder(fichiers, 3, "read nx HOLDERS [TOOLS [SEGMENTS]]",
                                      [](const QString& f) { return LECTURE_NX::Lecture_NX_DAT(f, false); });
    tltool::Boites_Lecture().fin();
    tltool::out() << tltool::Boites_Lecture().texte();
    tltool::out().flush();
    return r;
}

const tltool::Command command("read-nx", "read nx HOLDERS [TOOLS [SEGMENTS]]  NX tool databases in order", readNx);

} // namespace
