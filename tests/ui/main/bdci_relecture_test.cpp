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
#include "formats/tables/ecriture_bdci_xml.h"
#include "formats/tables/lecture_bdci.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "model/library_dump.h"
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
    // (Then the cutters whose total length the tables do not give.)
    EXPECT_TRUE(ui.boxes[0].text.startsWith(MyLoadResString(1400) + QString::number(noms.size()) + MyLoadResString(1404) +
                                    "\r\n" +
                                    MyLoadResString(21759)
                                        .arg(QDir::toNativeSeparators(dossier))
                                        .arg(0)
                                        .arg(0)
                                        .arg(0)
                                        .arg(noms.size())
                                        .arg(0)
                                        .arg(0)))
        << ui.boxes[0].text.toStdString();
    QStringList relus;
    for (int i = 1; i <= Librairie().NB_Tool_Ind; ++i)
        relus << Librairie().Cutters[Librairie().Tool_Ind[i]].Ident;
    EXPECT_EQ(relus, noms);
    EXPECT_EQ(ui.treeRebuilds, 1);
}

// The import starts a new library: a library that holds elements is
// replaced only with the user's word ("Non" keeps it whole and reads
// nothing), the box then says what it held and what it holds now, and a
// folder whose tables give no cutter puts the library back.
TEST_F(BdciRelecture, ReplacingTheLibraryIsAskedAndNoOrANothingFolderKeepsItWhole)
{
    // A folder of tables without any cutter: the writer's tables of an empty
    // library (the Export menu writes none for it).
    const QString vide = testenv::freshDir("bdci_relecture_vide");
    ECRITURE_BDCI_XML::Export_BDCI(vide);
    ASSERT_TRUE(QFile::exists(vide + "/outils.xml"));
    {
        ScriptedUi ui;
        ui.fileNames << dossier;
        ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(testenv::sourcePath("cnf/tool.xml"), 1, QString()), 0);
        MenuExport::Mnu_Export_Click(10);
    }
    const ToolListe& lib = Librairie();
    const int outils = lib.Cutters.count(), composants = lib.Holders.count(), assemblages = lib.Tools.count();
    ASSERT_GT(composants, 0);
    const QString avant = model::dumpLibrary();
    const QString question = MyLoadResString(21757)
                                 .arg(QDir::toNativeSeparators(dossier))
                                 .arg(outils)
                                 .arg(composants)
                                 .arg(assemblages)
                                 .arg(QString());
    {
        ScriptedUi ui;
        ui.fileNames << dossier;
        ui.answers << ui::Answer::No;
        MenuImport::Mnu_Import_Click(3);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, question);
        EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::YesNo);
        EXPECT_EQ(model::dumpLibrary(), avant);
        EXPECT_EQ(ui.treeRebuilds, 0);
    }
    {
        // Yes on tables without a cutter: told, and the library is back.
        ScriptedUi ui;
        ui.fileNames << vide;
        ui.answers << ui::Answer::Yes;
        MenuImport::Mnu_Import_Click(3);
        ASSERT_EQ(ui.boxes.size(), 2);
        EXPECT_TRUE(ui.boxes[1].text.contains(QDir::toNativeSeparators(vide))) << ui.boxes[1].text.toStdString();
        EXPECT_EQ(model::dumpLibrary(), avant);
        EXPECT_EQ(ui.treeRebuilds, 0);
    }
    {
        // Yes on the tables: the library is replaced, and the box says so.
        ScriptedUi ui;
        ui.fileNames << dossier;
        ui.answers << ui::Answer::Yes << ui::Answer::Ok;
        MenuImport::Mnu_Import_Click(3);
        ASSERT_EQ(ui.boxes.size(), 2);
        const int lus = Librairie().NB_Tool_Ind;
        EXPECT_EQ(Librairie().Holders.count(), 0);
        EXPECT_TRUE(ui.boxes[1].text.startsWith(MyLoadResString(1400) + QString::number(lus) + MyLoadResString(1404) + "\r\n" +
                                        MyLoadResString(21759)
                                            .arg(QDir::toNativeSeparators(dossier))
                                            .arg(outils)
                                            .arg(composants)
                                            .arg(assemblages)
                                            .arg(Librairie().Cutters.count())
                                            .arg(0)
                                            .arg(0)))
            << ui.boxes[1].text.toStdString();
        EXPECT_TRUE(ui.boxes[1].text.contains(QStringLiteral("remplace")));
        EXPECT_EQ(ui.treeRebuilds, 1);
    }
}

} // namespace
