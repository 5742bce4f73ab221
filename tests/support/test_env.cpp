#include "support/test_env.h"
#include "support/cibles_refusees.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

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
        // TALLEMO_TEST_KEEP set: the files a test wrote stay for a look.
        tmp->setAutoRemove(qEnvironmentVariableIsEmpty("TALLEMO_TEST_KEEP"));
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

QList<CibleRefusee> ciblesRefusees(const QString& dir, const QString& nom, const QByteArray& ancien)
{
    QList<CibleRefusee> cibles;
    if (!writeAll(dir + "/fichier", "x"))
        return cibles;
    cibles.append({dir + "/absent/" + nom, 22015});
    cibles.append({dir + "/fichier/" + nom, 22016});
    const QString lecture = dir + "/lecture";
    if (!QDir().mkpath(lecture) || (!ancien.isEmpty() && !writeAll(lecture + "/" + nom, ancien)))
        return cibles;
    if (::geteuid() != 0 && ::chmod(QFile::encodeName(lecture).constData(), 0555) == 0)
        cibles.append({lecture + "/" + nom, 22014});
    return cibles;
}

bool sanitizerAdresses()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

bool allocationsRefusables()
{
    // Set in the process started here: it gives null.
    static const char* const Marque = "TALLEMO_TEST_ALLOCATIONS_REFUSABLES";
    if (!sanitizerAdresses() || !qEnvironmentVariableIsEmpty(Marque))
        return true;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test) {
        ADD_FAILURE() << "allocationsRefusables() called outside a test";
        return false;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString options = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               options + (options.isEmpty() ? "" : ":") + QStringLiteral("allocator_may_return_null=1"));
    env.insert(QString::fromLatin1(Marque), QStringLiteral("1"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    const bool fini = p.waitForFinished(-1);
    const QByteArray sortie = p.readAll();
    EXPECT_TRUE(fini && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) << sortie.toStdString();
    // The filter found the test, and it passed.
    EXPECT_TRUE(sortie.contains("[  PASSED  ] 1 test.")) << sortie.toStdString();
    return false;
}

void restaurerEcriture(const QString& dir) { ::chmod(QFile::encodeName(dir + "/lecture").constData(), 0755); }

} // namespace testenv
