/*
 * Asks the system for a path's status, following symbolic links, and keeps device, inode, size and
 * modification time to the nanosecond.
 */
#include "core/filesignature.h"

#include <QFile>
#include <sys/stat.h>

FileSignature fileSignature(const QString& path)
{
    FileSignature s;
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode)) {
        s.exists = true;
        s.dev = st.st_dev;
        s.ino = st.st_ino;
        s.size = st.st_size;
        s.sec = st.st_mtim.tv_sec;
        s.nsec = st.st_mtim.tv_nsec;
    }
    return s;
}
