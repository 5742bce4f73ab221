#include "core/textlines.h"

#include <QFile>
#include <QFileInfo>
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

bool isRegularFile(const QString& path, QString* error)
{
    const QFileInfo fi(path);
    QString why;
    if (path.isEmpty() || !fi.exists())
        why = QStringLiteral("fichier introuvable");
    else if (fi.isDir())
        why = QStringLiteral("c'est un dossier, pas un fichier");
    else if (!fi.isFile())
        why = QStringLiteral("ce n'est pas un fichier ordinaire (tube, périphérique ou socket)");
    if (why.isEmpty())
        return true;
    if (error)
        *error = path + QStringLiteral(" : ") + why;
    return false;
}

bool readFile(const QString& path, QByteArray& data, QString* error)
{
    if (!isRegularFile(path, error))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = path + QStringLiteral(" : ") + f.errorString();
        return false;
    }
    // The size at opening bounds the read: a file that grows while it is
    // read is taken as it was.
    data = f.read(f.size());
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = path + QStringLiteral(" : ") + f.errorString();
        return false;
    }
    return true;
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
    return writeFileAtomically(
        path, [&bytes](QIODevice& d) { return d.write(bytes) == bytes.size(); }, error);
}

bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& body, QString* error)
{
    auto echec = [error](const QString& why) {
        if (error)
            *error = why.isEmpty() ? QStringLiteral("write failed") : why;
        return false;
    };
    if (path.isEmpty())
        return echec(QStringLiteral("no file name"));
    // Not committed, the temporary file is removed by the destructor (also
    // when the body throws).
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return echec(f.errorString());
    if (!body(f) || f.error() != QFileDevice::NoError) {
        const QString why = f.errorString();
        f.cancelWriting();
        return echec(why);
    }
    if (!f.flush() || f.error() != QFileDevice::NoError) {
        const QString why = f.errorString();
        f.cancelWriting();
        return echec(why);
    }
    if (!f.commit())
        return echec(f.errorString());
    return true;
}

bool LineWriter::save(const QString& path, QString* error) const
{
    return saveFileAtomically(path, buffer_, error);
}

} // namespace textlines
