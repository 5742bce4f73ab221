#pragma once
// The one line reader of the program (CR LF, LF and lone CR all end a line)
// and the CR LF line writer that saves through a temporary file.

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

namespace textlines {

// Reads lines from a byte buffer. The line ends are not part of the lines;
// a last line without an end is still a line; an empty buffer has none.
class LineReader {
public:
    explicit LineReader(QByteArray data) : data_(std::move(data)) {}
    bool next(QByteArray& line);
    // 1-based number of the line last returned.
    int lineNumber() const { return line_; }
    bool atEnd() const { return pos_ >= data_.size(); }

private:
    QByteArray data_;
    qsizetype pos_ = 0;
    int line_ = 0;
};

// All lines of a buffer.
QList<QByteArray> splitLines(const QByteArray& data);
// All lines of a file; false when it cannot be read.
bool readFileLines(const QString& path, QList<QByteArray>& lines);
// The whole file; false when it cannot be read.
bool readFile(const QString& path, QByteArray& data);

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
bool saveFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace textlines
