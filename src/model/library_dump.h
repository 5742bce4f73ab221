#pragma once
// A stable text form of the library: every field of every record, one per
// line ("Name=value"), nested records indented by two blanks. Texts escape
// "\" "\r" "\n" "\t"; singles and doubles are written in the shortest form
// that reads back to the same value. Used by the test driver and the tests to
// compare libraries.

#include "model/library.h"

#include <QString>

namespace model {

QString dumpLibrary(const ToolListe& lib);
// The library and the folder list.
QString dumpLibraryAndFolders(const ToolListe& lib, const VBArray<Dossier>& dossiers, int nbDossier);
// The process-wide library and folders.
QString dumpLibrary();

QString dumpCutter(const Cutter& c);
QString dumpHolder(const Holder& h);
QString dumpTool(const Tool& t);
QString dumpCutParam(const CutParam& p);

} // namespace model
