#include <gtest/gtest.h>

#include <QProcess>

#include "support/test_env.h"

namespace {

struct TextRun {
    int code = -1;
    QByteArray out;
};

TextRun runText(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(TALLEMO_BINARY_DIR "/bin/tltool"), QStringList{"text"} + args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), p.readAllStandardOutput()};
}

TEST(TltoolText, PrintsTheTextOfEachLanguageInUtf8)
{
    const std::pair<QStringList, QByteArray> cases[] = {
        {{"1430"}, "Trop d'erreur d\xc3\xa9tect\xc3\xa9" "es\n"},
        {{"1430", "--lang", "1036"}, "Trop d'erreur d\xc3\xa9tect\xc3\xa9" "es\n"},
        {{"1430", "--lang", "1033"}, "Too many errors detected\n"},
        {{"--lang", "1096", "1430"}, "1430\n"},
        {{"20113"}, "\n"},
    };
    for (const auto& [args, expected] : cases) {
        const TextRun r = runText(args);
        EXPECT_EQ(r.code, 0) << args.join(' ').toStdString();
        EXPECT_EQ(r.out, expected) << args.join(' ').toStdString();
    }
}

TEST(TltoolText, WrongUse)
{
    EXPECT_EQ(runText({}).code, 2);
    EXPECT_EQ(runText({"abc"}).code, 2);
    EXPECT_EQ(runText({"12", "--lang", "x"}).code, 2);
}

} // namespace
