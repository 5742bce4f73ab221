#include "core/textlines.h"

#include <QFile>
#include <QSaveFile>

namespace textlines {

bool LineReader::next(QByteArray& line)
{
    if (pos_ >= data_.size())
        return false;
    const char* d = data_.constData();
    const qsizetype n = data_.size();
    qsizetype i = pos_;
    while (i < n && d[i] != '\r' && d[i] != '\n')
        ++i;
    line = data_.mid(pos_, i - pos_);
    if (i < n) {
        if (d[i] == '\r' && i + 1 < n && d[i + 1] == '\n')
            i += 2;
        else
            i += 1;
    }
    pos_ = i;
    ++line_;
    return true;
}

QList<QByteArray> splitLines(const QByteArray& data)
{
    QList<QByteArray> out;
    LineReader r(data);
    QByteArray l;
    while (r.next(l))
        out.append(l);
    return out;
}

bool readFile(const QString& path, QByteArray& data)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    data = f.readAll();
    return f.error() == QFileDevice::NoError;
}

bool readFileLines(const QString& path, QList<QByteArray>& lines)
{
    QByteArray data;
    if (!readFile(path, data))
        return false;
    lines = splitLines(data);
    return true;
}

bool saveFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    if (f.write(bytes) != bytes.size()) {
        if (error)
            *error = f.errorString();
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

bool LineWriter::save(const QString& path, QString* error) const
{
    return saveFileAtomically(path, buffer_, error);
}

} // namespace textlines
