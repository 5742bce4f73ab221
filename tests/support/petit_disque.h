#pragma once
// A small file system for the tests of a full disk: a tmpfs mounted on a
// fresh folder, then filled. Mounting needs root and a kernel that lets the
// test do it; where it cannot, ok() is false and pourquoi() says why (the
// test skips). Whatever was mounted is unmounted by the destructor.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

#include "support/test_env.h"

class PetitDisque {
public:
    explicit PetitDisque(const QString& nom, const char* options = "size=64k")
    {
        dossier_ = testenv::freshDir(nom);
        if (geteuid() != 0) {
            pourquoi_ = "mounting a small file system needs root";
            return;
        }
        if (mount("tmpfs", QFile::encodeName(dossier_).constData(), "tmpfs", 0, options) != 0) {
            pourquoi_ = "tmpfs cannot be mounted here (errno " + std::to_string(errno) + ")";
            return;
        }
        monte_ = true;
    }
    ~PetitDisque()
    {
        if (monte_)
            umount2(QFile::encodeName(dossier_).constData(), MNT_DETACH);
    }
    PetitDisque(const PetitDisque&) = delete;
    PetitDisque& operator=(const PetitDisque&) = delete;

    bool ok() const { return monte_; }
    const std::string& pourquoi() const { return pourquoi_; }
    const QString& dossier() const { return dossier_; }

    // Takes every free block with a filler file, then gives `laisser` bytes
    // back (a few KB: a write that starts and fills the disk on its way).
    void remplir(qint64 laisser = 0)
    {
        QFile f(dossier_ + QStringLiteral("/remplissage"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray bloc(1024, 'x');
        while (f.write(bloc) == bloc.size()) {
        }
        if (laisser > 0)
            f.resize(std::max<qint64>(0, f.size() - laisser));
    }

private:
    QString dossier_;
    std::string pourquoi_;
    bool monte_ = false;
};
