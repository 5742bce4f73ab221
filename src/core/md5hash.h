#pragma once
// MD5 digests (RFC 1321) as 32 upper-case hexadecimal digits.

#include <QByteArray>
#include <QString>

class MD5Hash {
public:
    // The digest of a file's bytes, read in blocks of 16384 bytes; "" when the
    // file does not exist or cannot be read whole.
    QString HashFile(const QString& chemin) const;
    // The digest of the bytes (none included).
    QString HashBytes(const QByteArray& octets) const;
};
