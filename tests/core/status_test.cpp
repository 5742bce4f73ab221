#include <gtest/gtest.h>

#include <QFile>

#include "core/cp1252.h"
#include "core/modulegeneral.h"
#include "core/places.h"
#include "core/settings.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

namespace {

class StatusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        ModuleGeneral::FichierEnCours().clear();
        QFile::remove(logPath());
    }
    void TearDown() override
    {
        resetSettings();
        ModuleGeneral::FichierEnCours().clear();
    }
    static QString logPath() { return places::programPath(QStringLiteral("error.log")); }
    ScriptedUi ui;
};

TEST_F(StatusTest, PanelsShowFileNameAndMessageAndLetEventsRun)
{
    struct Case {
        QString file;
        QString panel1;
    };
    const Case cases[] = {
        {QString(), QString()},
        {QStringLiteral("/home/u/lib/outils.ctx"), QStringLiteral("outils.ctx")},
        {QStringLiteral("C:\\Tools\\mill.xml"), QStringLiteral("mill.xml")},
        {QStringLiteral("bare.xml"), QString()},
        {QStringLiteral("/home/u/dir/"), QString()},
    };
    for (const Case& c : cases) {
        ModuleGeneral::FichierEnCours() = c.file;
        const int runs = ui.eventRuns;
        ModuleGeneral::Message_Statut(QStringLiteral("Lecture"));
        EXPECT_EQ(ui.status1.last(), c.panel1) << c.file.toStdString();
        EXPECT_EQ(ui.status2.last(), QStringLiteral("Lecture"));
        EXPECT_EQ(ui.eventRuns, runs + 1);
    }
    EXPECT_FALSE(QFile::exists(logPath())) << "logging is off by default";
}

TEST_F(StatusTest, LogLinesWithAndWithoutFile)
{
    settings().CreateLogFile = true;
    ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu"));
    ModuleGeneral::FichierEnCours() = QStringLiteral("/data/in/outils.ctx");
    ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture StraightShank CTX ABC"));
    ModuleGeneral::Message_Statut(QString());
    ModuleGeneral::FichierEnCours() = QStringLiteral("nom.ctx");
    ModuleGeneral::Message_Statut(QStringLiteral("x"));
    ModuleGeneral::Message_Commande(QStringLiteral("DIALOGS MESSAGE OFF"));
    EXPECT_EQ(ui.status1.last(), QStringLiteral("Execute Cmd"));
    EXPECT_EQ(ui.status2.last(), QStringLiteral("DIALOGS MESSAGE OFF"));

    const QByteArray expected = Cp1252::encode(QStringLiteral(
        "Mot clé inconnu\r\n"
        "/data/in/outils.ctx -> Mot clé inconnu lecture StraightShank CTX ABC\r\n"
        "/data/in/outils.ctx -> \r\n"
        "nom.ctx -> x\r\n"
        "DIALOGS MESSAGE OFF\r\n"));
    EXPECT_EQ(testenv::readAll(logPath()), expected);
}

TEST_F(StatusTest, LogIsOnlyAppended)
{
    ASSERT_TRUE(testenv::writeAll(logPath(), QByteArray("ancien\r\n")));
    settings().CreateLogFile = true;
    ModuleGeneral::Message_Statut(QStringLiteral("nouveau €"));
    EXPECT_EQ(testenv::readAll(logPath()), QByteArray("ancien\r\nnouveau \x80\r\n"));
}

TEST_F(StatusTest, NothingWrittenWhenLoggingOff)
{
    ModuleGeneral::FichierEnCours() = QStringLiteral("/a/b.xml");
    ModuleGeneral::Message_Statut(QStringLiteral("m"));
    ModuleGeneral::Message_Commande(QStringLiteral("c"));
    EXPECT_FALSE(QFile::exists(logPath()));
}

} // namespace
