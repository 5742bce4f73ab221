/*
 * Computes MD5 digests, of a byte array in one call or of a file block by block. Both paths end in
 * the same formatter, so equal contents give equal text.
 */
#include "core/md5hash.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {
QString hex(const QByteArray& digest)
{
    return QString::fromLatin1(digest.toHex().toUpper());
}
} // namespace

QString MD5Hash::HashBytes(const QByteArray& octets) const
{
    return hex(QCryptographicHash::hash(octets, QCryptographicHash::Md5));
}

QString MD5Hash::HashFile(const QString& chemin) const
{
    if (!QFileInfo::exists(chemin))
        return {};
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Md5);
    constexpr qint64 Bloc = 16384;
    QByteArray tampon(Bloc, Qt::Uninitialized);
    for (;;) {
        const qint64 n = f.read(tampon.data(), Bloc);
        if (n < 0)
            return {}; // a read failure gives no digest rather than a wrong one
        if (n == 0)
            break;
        // Only the n bytes just read are hashed: a short last block leaves older bytes in the
        // buffer's tail.
        h.addData(QByteArrayView(tampon.constData(), n));
    }
    return hex(h.result());
}
