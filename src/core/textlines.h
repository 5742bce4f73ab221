#pragma once
// The one line reader of the program (CR LF, LF and lone CR all end a line)
// and the CR LF line writer that saves through a temporary file.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

class QIODevice;
class QSaveFile;

namespace textlines {

// Reads lines from a byte buffer. The line ends are not part of the lines;
// a last line without an end is still a line; an empty buffer has none.
class LineReader {
public:
    explicit LineReader(QByteArray data) : data_(std::move(data)) {}
    bool next(QByteArray& line);
    // The same line as a view of the buffer (valid while the reader lives):
    // no copy.
    bool next(QByteArrayView& line);
    // 1-based number of the line last returned.
    int lineNumber() const { return line_; }
    bool atEnd() const { return pos_ >= data_.size(); }

private:
    QByteArray data_;
    qsizetype pos_ = 0;
    int line_ = 0;
};

// The line feeds and the carriage returns of a buffer, counted in one pass.
struct LineEnds {
    qint64 lf = 0;
    qint64 cr = 0;
};
LineEnds countLineEnds(QByteArrayView data);

// All lines of a buffer.
QList<QByteArray> splitLines(const QByteArray& data);
// All lines of a file; false when it cannot be read.
bool readFileLines(const QString& path, QList<QByteArray>& lines);
// The whole file; false when it cannot be read. Only a regular file is read
// (a folder, a FIFO or a device is refused at once, with a message in
// `error`), and never more than the size it had when opened, so that no
// reader waits on a pipe or grows without end on a device.
bool readFile(const QString& path, QByteArray& data, QString* error = nullptr);
// Whether path names a regular file (through links); `error` says why not.
bool isRegularFile(const QString& path, QString* error = nullptr);

// Collects lines, each ended with CR LF (or the given end), and writes them
// whole through a temporary file that replaces the target only on success.
class LineWriter {
public:
    explicit LineWriter(QByteArray lineEnd = QByteArrayLiteral("\r\n")) : end_(std::move(lineEnd)) {}
    void line(const QByteArray& text) { buffer_ += text; buffer_ += end_; }
    void raw(const QByteArray& bytes) { buffer_ += bytes; }
    const QByteArray& bytes() const { return buffer_; }
    void clear() { buffer_.clear(); }
    // Writes the collected bytes to path; false (and the old file kept) on failure.
    bool save(const QString& path, QString* error = nullptr) const;

private:
    QByteArray end_;
    QByteArray buffer_;
};

// Writes bytes to path through a temporary file; false on failure, the old file kept.
// Every whole-file write of the program goes through it or commitSaveFile.
bool saveFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// Ends a whole-file write made through an open QSaveFile: hands the buffered
// bytes to the system and commits only when every write and that last flush
// succeeded (QSaveFile alone forgets an error of the flush that commit does,
// and would put a cut file in place of the old one on a full disk); otherwise
// the temporary file is dropped, the old file stays whole, and false.
bool commitSaveFile(QSaveFile& file, QString* error = nullptr);

} // namespace textlines
