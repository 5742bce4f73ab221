#pragma once
// INI files with the semantics the program's configuration files were written
// for (the profile functions of the original platform):
// - sections ("[name]") and keys ("key=value") match regardless of letter
//   case; the first of two equal sections or keys wins;
// - blanks around keys and values are dropped; a value written between
//   matching double or single quotes is read without them;
// - a write creates the file, the section (at the end) and the key (after the
//   section's last entry) as needed and replaces an existing value in place;
//   every other line is kept as it was;
// - a missing file, section or key reads as the default.
// Files are Windows-1252 unless the caller names another encoding (a peer
// program's UTF-8 file), lines end with CR LF when written, and every write
// replaces the file through a temporary file. Parsed files are cached and
// re-read when they change on disk or are asked for in another encoding.

#include <QString>
#include <QStringList>

namespace inifile {

// How the bytes of a file are text. A UTF-8 byte-order mark is dropped on
// reading in either encoding and kept on writing.
enum class Encoding { Cp1252, Utf8 };

// The value of the key, or `def` when it is missing, cut as a buffer of
// `bufferSize` characters cuts it (at most bufferSize - 1 characters) and
// before its first NUL. `found` tells whether the key exists.
QString readString(const QString& file, const QString& section, const QString& key, const QString& def,
                   int bufferSize, bool* found = nullptr, Encoding encoding = Encoding::Cp1252);
// The value read as an integer (blanks, a sign, "0x" hexadecimal, "0o"
// octal, "0b" binary, then digits; no digits give 0); `def` when the key is
// missing or its value is empty.
int readInt(const QString& file, const QString& section, const QString& key, int def,
            Encoding encoding = Encoding::Cp1252);
// Writes key = value (the value as given). False when the file cannot be written.
bool writeString(const QString& file, const QString& section, const QString& key, const QString& value,
                 Encoding encoding = Encoding::Cp1252);
// Deletes one key; true also when there was nothing to delete.
bool deleteKey(const QString& file, const QString& section, const QString& key,
               Encoding encoding = Encoding::Cp1252);
// Deletes a section with all its lines; true also when there was nothing to delete.
bool deleteSection(const QString& file, const QString& section, Encoding encoding = Encoding::Cp1252);
// The names of the sections, and of the keys of one section, in file order.
QStringList sectionNames(const QString& file, Encoding encoding = Encoding::Cp1252);
QStringList keyNames(const QString& file, const QString& section, Encoding encoding = Encoding::Cp1252);

// Groups many writes into one write per file (a lexicon of thousands of
// texts, for instance). Writes inside a batch report success; the file is
// written when the outermost batch ends, and commit() tells whether every
// file was written (a failed file is re-read from disk afterwards).
class Batch {
public:
    Batch();
    ~Batch();
    bool commit();

private:
    bool done_ = false;
};

// Forget every cached file (tests).
void reset();

} // namespace inifile
