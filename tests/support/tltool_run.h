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
// A dump whose named values carry no line number: a value the read's box
// names carries the line of the file read, and a copy laid out otherwise
// names the same value at its own line.
QString sansLignesNommees(QString dump);
// A file laid out on one line, as an exporter that writes a library on one
// line does: every line trimmed and joined to the next (with a blank inside
// a text that ran over two lines).
QByteArray surUneLigne(const QByteArray& octets);
// A file laid out over more lines, as a pretty-printer does: each attribute
// of a start tag on a line of its own (the tag's ">" or "/>" on one too),
// each element's text between its tags on its own line, CR LF.
QByteArray surPlusieursLignes(const QByteArray& octets);

} // namespace testenv
