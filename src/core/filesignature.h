#pragma once
// What identifies one state of a file on disk, so a cache can tell whether
// the file changed since it was read (or written) without reading it again.

#include <QString>
#include <QtGlobal>

struct FileSignature {
    bool exists = false;  // a regular file stands at the path
    quint64 dev = 0, ino = 0;
    qint64 size = 0, sec = 0, nsec = 0;
    bool operator==(const FileSignature&) const = default;
};

// The signature of the file at `path`; all zero when no regular file is there.
FileSignature fileSignature(const QString& path);
