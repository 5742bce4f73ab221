#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "core/places.h"

namespace testenv {

namespace {
// Owned by a static so that it is removed when the test process ends: every
// test runs in a process of its own, and each left a copy of the program
// folder behind in the temporary folder.
std::unique_ptr<QTemporaryDir> tmp;
}

void setUp()
{
    if (!tmp) {
        tmp = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/tallemo-test-XXXXXX");
        tmp->setAutoRemove(true);
    }
    qputenv("TALLEMO_HOME", QFile::encodeName(tmp->path() + "/home"));
    qputenv("TALLEMO_REGISTRY", QFile::encodeName(tmp->path() + "/registry.ini"));
    places::reset();
    places::ensureProgramFolder();
}

QString home()
{
    return places::programFolder();
}

QString freshDir(const QString& name)
{
    const QString p = tmp->path() + "/work/" + name;
    QDir(p).removeRecursively();
    QDir().mkpath(p);
    return p;
}

QString fixture(const QString& rel)
{
    return QStringLiteral(TALLEMO_FIXTURES) + "/" + rel;
}

QString sourcePath(const QString& rel)
{
    return QStringLiteral(TALLEMO_SOURCE_DIR) + "/" + rel;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

QString writeCrLf(const QString& dir, const QString& name, const QByteArray& text)
{
    QByteArray b = text;
    b.replace("\n", "\r\n");
    const QString p = dir + QLatin1Char('/') + name;
    return writeAll(p, b) ? p : QString();
}

} // namespace testenv
