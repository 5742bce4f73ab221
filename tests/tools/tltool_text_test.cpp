#include <gtest/gtest.h>

#include "support/test_env.h"
#include "support/tltool_run.h"

namespace {

testenv::TltoolRun runText(const QStringList& args)
{
    return testenv::runTltool(QStringList{"text"} + args);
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
        const auto r = runText(args);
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
