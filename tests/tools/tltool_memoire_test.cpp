// A read that needs more memory than the system gives the process stops and
// says so: the command line tells the file and the cause and exits 1, never
// aborting, and prints no library.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>

#include "core/ressource.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

namespace {

// The address space the runs may take, in KiB (ulimit -v).
constexpr int LimiteKo = 512 * 1024;

// A Fusion library of `n` end mills, written as the program's users get
// them (one member a line).
bool ecrireFusion(const QString& chemin, int n)
{
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("{\n  \"data\": [\n");
    for (int i = 0; i < n; ++i) {
        const QByteArray k = QByteArray::number(i);
        f.write("    {\n      \"description\": \"Fraise " + k +
                "\",\n      \"geometry\": {\"DC\": 6, \"LB\": 20, \"LCF\": 12, \"NOF\": 3, \"OAL\": 50, \"SFDM\": 6},\n"
                "      \"guid\": \"g" + k + "\",\n      \"type\": \"flat end mill\",\n      \"unit\": \"millimeters\"\n    }" +
                (i + 1 < n ? ",\n" : "\n"));
    }
    f.write("  ]\n}\n");
    return f.error() == QFileDevice::NoError;
}

TEST(TltoolMemoire, AReadOutOfMemoryIsToldAndEndsTheCommand)
{
    ASSERT_TRUE(testenv::tltoolBuilt());
    const QString d = testenv::freshDir(QStringLiteral("tltool_memoire"));
    const QString petit = d + "/petit.json", grand = d + "/grand.json";
    ASSERT_TRUE(ecrireFusion(petit, 2));
    ASSERT_TRUE(ecrireFusion(grand, 250000)); // about 1 GB once read
    // The same limit of address space for both: the small file is read
    // whole under it, the big one needs far more. The sanitizer build
    // cannot start under such a limit (its shadow memory alone reserves
    // terabytes), and a failing operator new ends it whatever it is told:
    // there the limit is one of the sanitizer's own, on any one allocation,
    // below what the big file takes (the read asks that much for the file
    // alone, through malloc, which then gives null and the read fails).
    const qint64 limiteMo = std::max<qint64>(1, QFileInfo(grand).size() / 2 / (1024 * 1024));
    const auto lire = [&](const QString& f) {
        QProcess p;
        if (testenv::sanitizerAdresses()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            const QString options = env.value(QStringLiteral("ASAN_OPTIONS"));
            env.insert(QStringLiteral("ASAN_OPTIONS"),
                       options + (options.isEmpty() ? "" : ":") +
                           QStringLiteral("allocator_may_return_null=1:max_allocation_size_mb=%1").arg(limiteMo));
            p.setProcessEnvironment(env);
            p.start(testenv::tltoolPath(), {QStringLiteral("read"), QStringLiteral("fusion"), f});
        } else {
            p.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"),
                     QStringLiteral("ulimit -v %1 && exec \"$0\" read fusion \"$1\"").arg(LimiteKo),
                     testenv::tltoolPath(), f});
        }
        EXPECT_TRUE(p.waitForFinished(300000));
        testenv::TltoolTextRun r;
        r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    };
    const testenv::TltoolTextRun ok = lire(petit);
    ASSERT_EQ(ok.code, 0) << ok.err.toStdString();
    EXPECT_TRUE(ok.out.contains("Fraise 1")) << ok.out.toStdString();

    const testenv::TltoolTextRun r = lire(grand);
    // tltool speaks the program's default language.
    const auto textes = Ressource::TableTextes();
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    const QString cause = Ressource::MyLoadResString(22787);
    Ressource::TableTextes() = textes;
    EXPECT_EQ(r.code, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(grand + " was not read: " + cause)) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains("Fraise")) << r.out.left(400).toStdString();
}

} // namespace
