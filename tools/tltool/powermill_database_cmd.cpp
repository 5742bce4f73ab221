// tltool read pm-mdb FILE: a PowerMill tool database (.mdb) read into an empty
// library as the Import menu reads it, then dumped. The result is the
// reader's: 0 read, 4 database version 16 or lower, 5 no Access reading in
// this build, 6 the database could not be opened.

#include "tltool.h"

#include "formats/cam2/lecture_powermill_database.h"
#include "model/library.h"

namespace {

int readPowerMillDatabase(const QString& file)
{
    tltool::startLibrary();
    return LECTURE_PowerMill_DATABASE::Lecture_Base_PowerMill(file);
}

const tltool::Reader reader("pm-mdb", readPowerMillDatabase);

} // namespace
