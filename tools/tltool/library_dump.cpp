// The library dump of the test driver: every field of every record of the
// process-wide library and its folder list, in a stable text form.

#include "model/library.h"
#include "model/library_dump.h"
#include "tltool.h"

namespace {

tltool::Dump libraryDump([] { return model::dumpLibrary(); });

int cmdDumpEmpty(const QStringList& args)
{
    if (!args.isEmpty()) {
        tltool::err() << "usage: tltool dump-empty\n";
        return 2;
    }
    model::reset();
    tltool::out() << model::dumpLibrary();
    return 0;
}

tltool::Command dumpEmptyCmd("dump-empty", "dump-empty            dump an empty library", cmdDumpEmpty);

} // namespace
