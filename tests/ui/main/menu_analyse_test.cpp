// The Analyse menu: the destination dialog of each report, the overwrite
// question, the failure message of a report that could not be written.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "core/ressource.h"
#include "core/settings.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/menu_analyse.h"

namespace {

using Ressource::MyLoadResString;

class MenuAnalyseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        dir_ = testenv::freshDir(QStringLiteral("menu-analyse"));
    }
    void TearDown() override
    {
        model::reset();
        resetSettings();
        Ressource::reset();
    }
    ScriptedUi ui_;
    QString dir_;
};

} // namespace

TEST_F(MenuAnalyseTest, EachReportAsksItsFileWithItsFilterAndPresetName)
{
    const struct {
        int index, filtre, nom;
    } cas[] = {{0, 1128, 1140}, {1, 1161, 1162}, {2, 1161, 1169}};
    for (const auto& c : cas) {
        ui_.fileRequests.clear();
        MenuAnalyse::MnuAnalyse_Click(c.index); // cancelled
        ASSERT_EQ(ui_.fileRequests.size(), 1) << c.index;
        EXPECT_EQ(ui_.fileRequests[0].title, QStringLiteral("Sélection Fichier Destination"));
        EXPECT_EQ(ui_.fileRequests[0].filter, MyLoadResString(c.filtre));
        EXPECT_EQ(ui_.fileRequests[0].fileName, MyLoadResString(c.nom));
    }
    EXPECT_TRUE(ui_.boxes.isEmpty());
}

TEST_F(MenuAnalyseTest, OverwriteCancelAsksAgainAndNoEndsWithoutWriting)
{
    const QString page = dir_ + QStringLiteral("/Structure.html");
    ASSERT_TRUE(testenv::writeAll(page, "ancien"));
    ui_.fileNames = {page, page};
    ui_.answers = {ui::Answer::Cancel, ui::Answer::No};
    MenuAnalyse::MnuAnalyse_Click(1);
    EXPECT_EQ(ui_.fileRequests.size(), 2);
    EXPECT_EQ(testenv::readAll(page), QByteArray("ancien"));

    ui_.fileNames = {page};
    ui_.answers = {ui::Answer::Yes};
    MenuAnalyse::MnuAnalyse_Click(1);
    EXPECT_TRUE(testenv::readAll(page).startsWith("<!DOCTYPE HTML"));
}

// A report that could not be written says so instead of staying silent.
TEST_F(MenuAnalyseTest, AFailedReportIsShown)
{
    // A file where the folder should be: neither the page nor the picture
    // folder can be made.
    ASSERT_TRUE(testenv::writeAll(dir_ + QStringLiteral("/fichier"), "x"));
    for (int index : {0, 1, 2}) {
        ui_.boxes.clear();
        ui_.fileNames = {dir_ + QStringLiteral("/fichier/r.html")};
        MenuAnalyse::MnuAnalyse_Click(index);
        ASSERT_FALSE(ui_.boxes.isEmpty()) << index;
        // The box names the file and why.
        EXPECT_TRUE(ui_.boxes.last().text.startsWith(MyLoadResString(1100) + QStringLiteral("\r\n\r\n"))) << index;
        EXPECT_TRUE(ui_.boxes.last().text.contains(MyLoadResString(22016))) << index;
    }
}
