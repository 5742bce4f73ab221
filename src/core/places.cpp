#include "core/places.h"
#include "core/places_copie.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

namespace places {

namespace {
QString cachedProgram;
QString cachedRegistry;

QString envPath(const char* name)
{
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? QString() : QDir::cleanPath(QString::fromLocal8Bit(v));
}

QString homeSub(const char* xdgVar, const char* fallback)
{
    QString base = envPath(xdgVar);
    if (base.isEmpty())
        base = QDir::homePath() + "/" + fallback;
    return QDir::cleanPath(base);
}

// The first file or folder the start-up could not copy, and why.
CopyFailure firstFailure;

void noteFailure(const QString& target, const QString& reason)
{
    if (firstFailure.target.isEmpty())
        firstFailure = {target, reason.isEmpty() ? QStringLiteral("?") : reason};
}

// A folder mkpath could not make: mkpath says nothing of why, the errno of
// its last call does.
void noteFolderFailure(const QString& target) { noteFailure(target, QString::fromLocal8Bit(std::strerror(errno))); }

bool copyFile(const QString& from, const QString& target)
{
    QFile f(from);
    if (f.copy(target))
        return true;
    noteFailure(target, f.errorString());
    return false;
}

bool copyTree(const QString& from, const QString& to)
{
    QDir src(from);
    if (!QDir().mkpath(to)) {
        noteFolderFailure(to);
        return false;
    }
    bool ok = true;
    const auto entries = src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : entries) {
        const QString target = to + "/" + fi.fileName();
        if (fi.isDir())
            ok = copyTree(fi.absoluteFilePath(), target) && ok;
        else if (!QFileInfo::exists(target))
            ok = copyFile(fi.absoluteFilePath(), target) && ok;
    }
    return ok;
}
} // namespace

QString programFolder()
{
    if (cachedProgram.isEmpty()) {
        QString p = envPath("TALLEMO_HOME");
        if (p.isEmpty())
            p = homeSub("XDG_DATA_HOME", ".local/share") + "/tallemo";
        cachedProgram = QDir(p).absolutePath();
    }
    return cachedProgram;
}

QString registryFile()
{
    if (cachedRegistry.isEmpty()) {
        QString p = envPath("TALLEMO_REGISTRY");
        if (p.isEmpty())
            p = homeSub("XDG_CONFIG_HOME", ".config") + "/tallemo/registry.ini";
        cachedRegistry = QFileInfo(p).absoluteFilePath();
    }
    return cachedRegistry;
}

QString shippedCnfFolder()
{
    QString exeDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (exeDir.isEmpty())
        exeDir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    const QString beside = exeDir + "/cnf";
    if (QFileInfo(beside).isDir())
        return beside;
    const QString shared = QDir::cleanPath(exeDir + "/../share/tallemo/cnf");
    if (QFileInfo(shared).isDir())
        return shared;
    return QString();
}

QString cnfPath(const QString& name)
{
    return programFolder() + "/cnf/" + name;
}

QString programPath(const QString& name)
{
    return programFolder() + "/" + name;
}

bool ensureProgramFolder()
{
    firstFailure = {};
    const QString folder = programFolder();
    if (!QDir().mkpath(folder)) {
        noteFolderFailure(folder);
        return false;
    }
    const QString cnf = folder + "/cnf";
    const QString shipped = shippedCnfFolder();
    if (!QFileInfo(cnf).isDir()) {
        if (!shipped.isEmpty())
            copyTree(shipped, cnf);
        else if (!QDir().mkpath(cnf))
            noteFolderFailure(cnf);
    } else if (!shipped.isEmpty()) {
        // A configuration file shipped since the folder was made (a new
        // format's definition file) is added; the user's files stay as they are.
        const auto fichiers = QDir(shipped).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
        for (const QFileInfo& fi : fichiers)
            if (!QFileInfo::exists(cnf + "/" + fi.fileName()))
                copyFile(fi.absoluteFilePath(), cnf + "/" + fi.fileName());
    }
    // The gamme pictures ship with the configuration, but the picture folder
    // settings name <program folder>/Images: seed it once, never over what
    // the user keeps there.
    const QString images = folder + "/Images";
    if (!shipped.isEmpty() && !QFileInfo::exists(images) && QFileInfo(shipped + "/Images").isDir())
        copyTree(shipped + "/Images", images);
    return true;
}

CopyFailure lastCopyFailure() { return firstFailure; }

void reset()
{
    cachedProgram.clear();
    cachedRegistry.clear();
}

QString findCaseInsensitive(const QString& path)
{
    if (path.isEmpty())
        return QString();
    QString p = path;
    p.replace('\\', '/');
    if (QFileInfo::exists(p))
        return p;
    const bool absolute = p.startsWith('/');
    const QStringList parts = p.split('/', Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QStringLiteral(".");
    for (int i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        QString next = current == "/" ? "/" + part : current + "/" + part;
        if (!QFileInfo::exists(next)) {
            QDir dir(current);
            const QStringList names = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            QString found;
            for (const QString& n : names) {
                if (n.compare(part, Qt::CaseInsensitive) == 0) {
                    found = n;
                    break;
                }
            }
            if (found.isEmpty())
                return QString();
            next = current == "/" ? "/" + found : current + "/" + found;
        }
        current = next;
    }
    if (!absolute && current.startsWith("./"))
        current = current.mid(2);
    return current;
}

QString findCaseInsensitive(const QString& directory, const QString& name)
{
    QString dir = directory;
    dir.replace('\\', '/');
    while (dir.endsWith('/') && dir.size() > 1)
        dir.chop(1);
    QString n = name;
    n.replace('\\', '/');
    const QString base = findCaseInsensitive(dir);
    if (base.isEmpty())
        return QString();
    return findCaseInsensitive(base + "/" + n);
}

} // namespace places
