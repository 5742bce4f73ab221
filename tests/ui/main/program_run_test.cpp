// The real program, started as a user starts it: on the offscreen platform,
// in a fresh program folder (so with the sample library), kept up a few
// seconds, then closed. An unchanged library closes without a question and
// opening it never rewrites it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include "support/test_env.h"

namespace {

TEST(ProgramRun, StartsOnTheOffscreenPlatformAndClosesWithoutAQuestion)
{
    const QString dossier = testenv::freshDir(QStringLiteral("program_run"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TALLEMO_HOME"), dossier + QStringLiteral("/home"));
    env.insert(QStringLiteral("TALLEMO_REGISTRY"), dossier + QStringLiteral("/registry.ini"));
    env.insert(QStringLiteral("TALLEMO_CLOSE_AFTER_MS"), QStringLiteral("3000"));

    const auto lancer = [&] {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TALLEMO_BINARY_DIR "/bin/tallemo"), {});
        EXPECT_TRUE(p.waitForStarted(30000));
        EXPECT_TRUE(p.waitForFinished(120000)) << "the program did not close";
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "the program crashed";
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    };

    // First start: the shipped configuration and sample library are copied.
    lancer();
    const QString bibliotheque = dossier + QStringLiteral("/home/tool.xml");
    ASSERT_TRUE(QFileInfo(bibliotheque).isFile());
    const QByteArray avant = testenv::readAll(bibliotheque);
    const QDateTime date = QFileInfo(bibliotheque).lastModified();

    // Second start on that library: read, shown, closed; the file is as it was.
    lancer();
    EXPECT_EQ(testenv::readAll(bibliotheque), avant);
    EXPECT_EQ(QFileInfo(bibliotheque).lastModified(), date);
    EXPECT_FALSE(QFileInfo::exists(bibliotheque + QStringLiteral(".bak")));
}

} // namespace
