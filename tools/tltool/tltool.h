#pragma once
// The headless test driver. Commands, readers and writers register themselves
// from their own source files with the registrars below, so adding a format
// touches only its own file.

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

namespace tltool {

// A command gets the words after its name; returns the exit code
// (0 done, 1 failed, 2 wrong use).
using CommandFn = std::function<int(const QStringList& args)>;
struct Command {
    Command(const char* name, const char* usage, CommandFn fn);
};

// A reader loads FILE into the library startLibrary() gives it and returns
// the reader's result code; a writer writes the library to OUT.
using ReaderFn = std::function<int(const QString& file)>;
using WriterFn = std::function<int(const QString& out)>;
struct Reader {
    Reader(const char* format, ReaderFn fn);
    // apres: text printed after the library dump (a reader that fills more
    // than the library).
    Reader(const char* format, ReaderFn fn, std::function<QString()> apres);
};
struct Writer {
    Writer(const char* format, WriterFn fn);
};

// The library dump printed by read and dump; installed by the library model.
using DumpFn = std::function<QString()>;
struct Dump {
    explicit Dump(DumpFn fn);
};

QTextStream& out();
QTextStream& err();

// Look-ups used by the built-in commands.
const ReaderFn* reader(const QString& format);
const WriterFn* writer(const QString& format);
QStringList readerNames();
QStringList writerNames();
QString dumpLibrary();
// A format read from several files in order (a holder file before the tools
// that name its holders): each must be a regular file; the library is
// emptied once, each file read, then the dump and one "result N NAME" line
// per file. 2 with the usage when the count is not 1 to `maximum`.
int readInOrder(const QStringList& files, int maximum, const char* usage,
                const std::function<int(const QString&)>& read);
bool hasDump();

// What a reader starts from: the process-wide library emptied, then, when
// "read" was given --library LIB.xml, that native library put back as it was
// loaded (elements, magazine, folders), so that a reader working on the
// library in place (matching assemblies, filling pockets, placing elements
// into folders) can be driven. Every reader of the library calls it instead
// of emptying the library itself.
void startLibrary();

// The message boxes a read shows, kept while it runs (Boites_Lecture().debut()
// before, fin() after) and printed after the dump as "box: TEXT" lines, the
// lines of a text after its first indented by two blanks.
class BoitesLecture {
public:
    void debut();
    void fin();
    QString texte() const;

private:
    QStringList textes_;
};
BoitesLecture& Boites_Lecture();

// Whether IN is a regular file that can be read; otherwise says why on the
// error stream ("tltool: IN was not read: ..."). A command that reads IN and
// writes OUT checks it first, so that a failed read never writes OUT.
bool inputReadable(const QString& in);
// Says that IN was not read (nothing usable in it) and gives the exit code 1.
int notRead(const QString& in, const QString& why = {});

} // namespace tltool
