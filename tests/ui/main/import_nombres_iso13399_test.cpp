// The ISO 13399 entry of the Import menu, run as the user runs it, on an
// exchange file whose placement points and value texts are not all whole
// numbers: each one left out is named (file, line, instance, text) in the
// read's one box, and the library holds no infinite value.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <cmath>

#include "core/ressource.h"
#include "core/settings.h"
#include "model/library.h"
#include "support/import_menu_fixture.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/menu_import.h"
#include "ui/main/tallemo_frm.h"

namespace {

class ImportNombresIso13399 : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().MYLangId = 1036;
        settings().CreateLogFile = false;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        DispatchFormats::lecteursParDefaut();
    }
    void TearDown() override
    {
        DispatchFormats::lecteursParDefaut();
        model::reset();
        resetSettings();
    }
};

TEST_F(ImportNombresIso13399, ExchangeFileEntryNamesEachPointLeftOut)
{
    const QString dossier = testenv::freshDir("ImportNombresIso13399");
    const QString chemin = dossier + "/points.p21";
    ASSERT_TRUE(QFile::copy(testenv::fixture("iso13399/points.p21"), chemin));
    const QByteArray avant = testenv::readAll(chemin);
    TALLEMO_FRM f;
    QAction* entree = testenv::importEntry(f, 13);
    ASSERT_TRUE(entree && entree->isEnabled());
    ScriptedUi ui;
    ui.fileNames << chemin;
    entree->trigger();

    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Tool, 1);
    const Cutter& c = lib.Cutters[1];
    EXPECT_EQ(c.Ident, "Points D12");
    EXPECT_EQ(c.Diameter, 12.0f);
    for (float v : {c.Diameter, c.ShankDiam, c.Length, c.TotalLen, c.CutEdgeLen, c.UseableLen})
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(testenv::readAll(chemin), avant);
    // The reader's one box names the file and each value left out.
    ASSERT_GE(ui.boxes.size(), 1);
    const QString& boite = ui.boxes[0].text;
    EXPECT_TRUE(boite.contains(chemin)) << boite.toStdString();
    for (const char* r : {"ligne 17 : #24 CARTESIAN_POINT = « 1e39 » ne tient pas dans son champ",
                          "ligne 19 : #26 DIRECTION = « NaN » n'est pas un nombre",
                          " : shank diameter = « 1e39 mm » ne tient pas dans son champ"})
        EXPECT_TRUE(boite.contains(QString::fromUtf8(r))) << r << "\n" << boite.toStdString();
    for (qsizetype i = 1; i < ui.boxes.size(); ++i)
        EXPECT_FALSE(ui.boxes[i].text.contains("CARTESIAN_POINT")) << ui.boxes[i].text.toStdString();
}

} // namespace
