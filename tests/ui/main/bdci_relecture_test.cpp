// The BDCI folder the Export menu writes, read back by the BDCI Import entry
// with the options of a new user: the tables hold cutters and cutting data,
// no holder, so the import needs no holder folder and gives every
// stand-alone cutter back.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "formats/tables/lecture_bdci.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/ini_bdci.h"
#include "support/test_env.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/menu_export.h"
#include "ui/main/menu_import.h"

namespace {

using Ressource::MyLoadResString;

class BdciRelecture : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        ASSERT_FALSE(testenv::installerIniBdci().isEmpty());
        DispatchFormats::ecrivainsParDefaut();
        DispatchFormats::lecteursParDefaut();
        MenuImport::servicesParDefaut();
        dossier = testenv::freshDir("bdci_relecture");
    }
    void TearDown() override
    {
        DispatchFormats::ecrivainsParDefaut();
        DispatchFormats::lecteursParDefaut();
        MenuImport::servicesParDefaut();
        model::reset();
        resetSettings();
    }
    QString dossier;
};

TEST_F(BdciRelecture, TheProgramsOwnExportReadsBackWithFreshOptions)
{
    ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(testenv::sourcePath("cnf/tool.xml"), 1, QString()), 0);
    QStringList noms;
    for (int i = 1; i <= Librairie().NB_Tool_Ind; ++i)
        noms << Librairie().Cutters[Librairie().Tool_Ind[i]].Ident;
    ASSERT_FALSE(noms.isEmpty());
    {
        ScriptedUi ui;
        ui.fileNames << dossier;
        MenuExport::Mnu_Export_Click(10);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_TRUE(ui.boxes[0].text.startsWith(MyLoadResString(1409) + QString::number(noms.size())))
            << ui.boxes[0].text.toStdString();
    }

    // A new user: no holder folder in the options.
    model::reset();
    resetSettings();
    settings().MYLangId = 1036;
    ASSERT_TRUE(settings().Chemin_HolderWnc.isEmpty());
    int options = 0;
    MenuImport::services().ouvrirOptions = [&options] { ++options; };
    ScriptedUi ui;
    ui.fileNames << dossier;
    MenuImport::Mnu_Import_Click(3);
    EXPECT_EQ(options, 0);
    ASSERT_EQ(ui.boxes.size(), 1);
    // The count, then the folder read and what it added.
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1400) + QString::number(noms.size()) + MyLoadResString(1404) +
                                    "\r\n" +
                                    MyLoadResString(21620).arg(QDir::toNativeSeparators(dossier)).arg(noms.size()).arg(0).arg(0));
    QStringList relus;
    for (int i = 1; i <= Librairie().NB_Tool_Ind; ++i)
        relus << Librairie().Cutters[Librairie().Tool_Ind[i]].Ident;
    EXPECT_EQ(relus, noms);
    EXPECT_EQ(ui.treeRebuilds, 1);
}

} // namespace
