// The test driver never passes a failed read for a good one: an input that is
// missing, a folder, a FIFO or a device fails the command at once, and the
// output file it names is left as it was.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <sys/stat.h>

#include "support/test_env.h"
#include "support/tltool_run.h"

namespace {

TEST(TltoolInput, UnreadableInputsFailAndLeaveTheOutputAlone)
{
    const QString dossier = testenv::freshDir(QStringLiteral("tltool_io"));
    const QString fifo = dossier + QStringLiteral("/pipe.xml");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString sortie = dossier + QStringLiteral("/out.xml");
    const QByteArray ancien = "a library the user keeps\r\n";

    const struct {
        const char* quoi;
        QString chemin;
    } entrees[] = {
        {"missing", dossier + QStringLiteral("/absent.xml")},
        {"folder", dossier},
        {"fifo", fifo},
        {"device", QStringLiteral("/dev/zero")},
    };
    for (const auto& e : entrees) {
        SCOPED_TRACE(e.quoi);
        ASSERT_TRUE(testenv::writeAll(sortie, ancien));
        const auto w = testenv::runTltool({"write", "native", e.chemin, sortie});
        EXPECT_NE(w.code, 0);
        EXPECT_TRUE(w.err.contains(QFile::encodeName(e.chemin))) << w.err.toStdString();
        EXPECT_FALSE(w.out.contains("result 0"));
        EXPECT_EQ(testenv::readAll(sortie), ancien);

        EXPECT_NE(testenv::runTltool({"read", "native", e.chemin}).code, 0);
        EXPECT_NE(testenv::runTltool({"dump", e.chemin}).code, 0);
    }
}

// The driver runs the program's start-up load first: with default settings
// a cutter's type text is written in French, whatever the system's locale.
TEST(TltoolInput, WritesWhatTheProgramWritesWithItsSettings)
{
    const QString dossier = testenv::freshDir(QStringLiteral("tltool_langue"));
    const QString sortie = dossier + QStringLiteral("/out.xml");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    env.insert(QStringLiteral("TALLEMO_REGISTRY"), dossier + QStringLiteral("/registry.ini"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TALLEMO_BINARY_DIR "/bin/tltool"),
            {"write", "native", testenv::fixture(QStringLiteral("native/crafted.xml")), sortie});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QByteArray ecrit = testenv::readAll(sortie);
    EXPECT_TRUE(ecrit.contains("<TypeExplicit>Fraise Torique</TypeExplicit>")) << ecrit.left(2000).toStdString();
    EXPECT_FALSE(ecrit.contains("<TypeExplicit>1902</TypeExplicit>"));
}

} // namespace
