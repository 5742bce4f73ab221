// tltool read nx HOLDERS [TOOLS [SEGMENTS]]: the NX tool-database files read
// in that order into one library emptied once, as the Import menu reads each
// (inch flag off), then the library dump (pockets included) and one result
// line per file.

#include "tltool.h"

#include "formats/tables/lecture_nx.h"

namespace {

int readNx(const QStringList& fichiers)
{
    return tltool::readInOrder(fichiers, 3, "read nx HOLDERS [TOOLS [SEGMENTS]]",
                               [](const QString& f) { return LECTURE_NX::Lecture_NX_DAT(f, false); });
}

const tltool::Command command("read-nx", "read nx HOLDERS [TOOLS [SEGMENTS]]  NX tool databases in order", readNx);

} // namespace
