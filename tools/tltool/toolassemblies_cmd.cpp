// tltool read machiningcloud|zoller|topsolid FILE: a tool-assembly "job"
// file read into an empty library as the Import menu reads it, then dumped.
// MachiningCloud and Zoller record the codes they meet in cnf/BSUcode.txt,
// as their menu entries do; TopSolid does not. The result is the reader's:
// the number of assemblies, cutters and components; 1 missing file; -1 a
// first line of another format or a failed read.

#include "tltool.h"

#include "formats/iso13399/lecture_toolassemblies.h"
#include "model/library.h"

namespace {

int readMachiningCloud(const QString& file)
{
    tltool::startLibrary();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_XML_MachiningCloud::Lecture_MachiningCloud(file, false, true);
    tltool::Boites_Lecture().fin();
    return r;
}

int readZoller(const QString& file)
{
    tltool::startLibrary();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_XML_ZOLLER::Lecture_Zoller(file, false, true);
    tltool::Boites_Lecture().fin();
    return r;
}

int readTopSolid(const QString& file)
{
    tltool::startLibrary();
    tltool::Boites_Lecture().debut();
    const int r = LECTURE_XML_TopSolid::Lecture_TopSolid(file, true, false);
    tltool::Boites_Lecture().fin();
    return r;
}

const tltool::Reader machiningCloud("machiningcloud", readMachiningCloud, [] { return tltool::Boites_Lecture().texte(); });
const tltool::Reader zoller("zoller", readZoller, [] { return tltool::Boites_Lecture().texte(); });
const tltool::Reader topSolid("topsolid", readTopSolid, [] { return tltool::Boites_Lecture().texte(); });

} // namespace
