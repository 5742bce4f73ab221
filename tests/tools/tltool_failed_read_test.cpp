// A driver command whose input cannot be read (missing, a folder, a FIFO, a
// device, or bytes that hold nothing of the kind asked) writes nothing, leaves
// OUT as it was and exits non-zero; it never waits on a pipe either.

#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>

#include "support/test_env.h"
#include "support/tltool_run.h"

namespace {

TEST(TltoolFailedRead, NothingIsWrittenAndTheExitTellsIt)
{
    const QString dir = testenv::freshDir("tltool_failed_read");
    const QString fifo = dir + "/pipe";
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(testenv::writeAll(dir + "/garbage.mat", "\x01\x02 not a dictionary \xff\r\n=\r\n"));
    ASSERT_TRUE(testenv::writeAll(dir + "/garbage.xml", "not a library\r\n"));
    ASSERT_TRUE(testenv::writeAll(dir + "/empty.dxf", ""));
    ASSERT_TRUE(testenv::writeAll(dir + "/garbage.dxf", "garbage\nmore garbage\n"));
    ASSERT_TRUE(testenv::writeAll(dir + "/empty.geo", ""));
    const QString missing = dir + "/missing", folder = dir;
    const QStringList unreadable{missing, folder, fifo, "/dev/zero"};

    struct Cas {
        QStringList avant; // the words before IN
        QString in;
        QString out;
    };
    QList<Cas> cas;
    for (const QString& in : unreadable + QStringList{dir + "/garbage.mat"})
        cas << Cas{{"matdb"}, in, dir + "/out.mat"};
    for (const QString& in : unreadable + QStringList{dir + "/garbage.xml"})
        cas << Cas{{"report", "structure"}, in, dir + "/out.html"};
    for (const QString& in : unreadable + QStringList{dir + "/empty.dxf", dir + "/garbage.dxf", dir + "/empty.geo"})
        cas << Cas{{"write", "iges"}, in, dir + "/out.igs"};
    for (const QString& in : unreadable + QStringList{dir + "/garbage.xml"})
        cas << Cas{{"image"}, in, dir + "/out.bmp"};

    for (const Cas& c : cas) {
        const QStringList args = c.avant + QStringList{c.in, c.out};
        SCOPED_TRACE(args.join(' ').toStdString());
        ASSERT_TRUE(testenv::writeAll(c.out, "old"));
        const auto r = testenv::runTltool(args);
        EXPECT_EQ(r.code, 1) << r.err.toStdString();
        EXPECT_EQ(testenv::readAll(c.out), QByteArray("old"));
        EXPECT_TRUE(r.err.contains("was not read") || r.err.contains("cannot read")) << r.err.toStdString();
    }
}

} // namespace
