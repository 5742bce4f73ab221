#pragma once
// Runs the built test driver (build/bin/tltool) as a reviewer runs it.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testenv {

// What one run of tltool gave: the exit code (-1 when it did not start,
// crashed or did not finish) and its two output streams.
struct TltoolRun {
    int code = -1;
    QByteArray out, err;
};

// The same, with both streams read as UTF-8 text.
struct TltoolTextRun {
    int code = -1;
    QString out, err;
};

// Path of the built tltool.
QString tltoolPath();
// Whether tltool has been built.
bool tltoolBuilt();
// Runs tltool with the arguments and waits for it to end.
TltoolRun runTltool(const QStringList& args);
TltoolTextRun runTltoolText(const QStringList& args);
// A dump with the folders of the files read put out of the way (the library
// takes the file's path as its name) and the read's stamp left out, so the
// dumps of one library read from two places compare.
QString sansDossiers(QString dump, const QStringList& dossiers);

} // namespace testenv
