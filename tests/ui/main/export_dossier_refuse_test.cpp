// The folder exports (WorkNC, PowerMill holders) onto a folder they cannot
// make or write in: one box names the folder and the system's reason, and
// the export stops there (no box per file, no "nothing to write" after it).
// And what the WorkNC folders cannot carry of a cutter in inches.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/dossier_export.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "formats/cam1/lecture_worknc_import.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/menu_export.h"

namespace {

using Ressource::MyLoadResString;

class ExportDossierRefuse : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        LECTURE_WORKNC::reset();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        QDir().mkpath(places::cnfPath());
        const QString ini = LECTURE_WORKNC::Chemin_Import_WNC();
        QFile::remove(ini);
        ASSERT_TRUE(QFile::copy(testenv::sourcePath("cnf/Import_WNC.ini"), ini));
        QFile(ini).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        DispatchFormats::ecrivainsParDefaut();
        dossier = testenv::freshDir(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A file where the exports want a folder: no folder can be made under it.
        ASSERT_TRUE(testenv::writeAll(dossier + "/fichier", "x"));

        ToolListe& lib = Librairie();
        Cutter c;
        c.NumType = 2;
        c.Type = "ENDCUTTER";
        c.Ident = "Fraise D12";
        c.Diameter = c.ShankDiam = 12;
        c.CutEdgeLen = 24;
        c.Length = c.TotalLen = 80;
        lib.addListedCutter(c);
        for (int i = 1; i <= 20; ++i) {
            Holder h;
            h.Ident = QStringLiteral("Pince %1").arg(i);
            h.NumTyp = 3;
            h.Type = "TOOLHOLDER";
            h.Length = 60;
            h.CpUp.Diam = 63;
            h.CpDn.Diam = 33;
            h.OrigineFolder = "Pinces";
            lib.addListedHolder(h);
        }
    }
    void TearDown() override
    {
        DispatchFormats::ecrivainsParDefaut();
        LECTURE_WORKNC::reset();
        model::reset();
        resetSettings();
    }
    // The box of a refused folder: the folder and "a part of the path is no folder".
    static QString refus(const QString& niveau)
    {
        return MyLoadResString(22354).arg(QDir::toNativeSeparators(niveau), MyLoadResString(22016));
    }
    QString dossier;
};

TEST_F(ExportDossierRefuse, RefusalNamesTheLevelAndTheReason)
{
    EXPECT_EQ(DossierExport::Refus(dossier + "/fichier/a/b"), refus(dossier + "/fichier"));
    // A folder that can be made is made, with its parents.
    EXPECT_EQ(DossierExport::Refus(dossier + "/neuf/a/b"), QString());
    EXPECT_TRUE(QFileInfo(dossier + "/neuf/a/b").isDir());
    EXPECT_EQ(DossierExport::Refus(dossier + "/neuf/a/b"), QString());
    // The first refusal noted is the one kept, until it is taken.
    DossierExport::Noter("premier");
    DossierExport::Noter("second");
    EXPECT_EQ(DossierExport::Prendre(), "premier");
    EXPECT_EQ(DossierExport::Prendre(), QString());
}

// Each entry and the folder setting it writes under, made unusable at its
// root or at an element's own level below it.
TEST_F(ExportDossierRefuse, OneBoxNamingTheFolderAndTheExportStops)
{
    struct Cas {
        const char* nom;
        int entree;
        QString* reglage;
        QString valeur;
        QString niveau;
    };
    Settings& s = settings();
    const Cas cas[] = {
        {"WorkNC tools", 6, &s.Chemin_ToolLibWnc, dossier + "/fichier/Tools", dossier + "/fichier"},
        {"WorkNC holders", 6, &s.Chemin_HolderWnc, dossier + "/fichier/Holder", dossier + "/fichier"},
        {"PowerMill", 8, &s.Chemin_Holder_PowerMill, dossier + "/fichier/PM", dossier + "/fichier"},
        // The holder folder is fine, the components' own level is not.
        {"PowerMill level", 8, &s.Chemin_Holder_PowerMill, dossier + "/PM", dossier + "/PM/Pinces"},
    };
    QDir().mkpath(dossier + "/PM");
    ASSERT_TRUE(testenv::writeAll(dossier + "/PM/Pinces", "x"));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        s.Chemin_ToolLibWnc = dossier + "/Tools";
        s.Chemin_HolderWnc = dossier + "/Holder";
        *c.reglage = c.valeur;
        ScriptedUi ui;
        ui.answers << ui::Answer::Yes;
        MenuExport::Mnu_Export_Click(c.entree);
        ASSERT_EQ(ui.boxes.size(), 2);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(c.entree == 6 ? 6101 : 6102));
        EXPECT_EQ(ui.boxes[1].text, refus(c.niveau));
    }
    // Nothing written beside the refused folders.
    EXPECT_FALSE(QFileInfo::exists(dossier + "/Tools/Fraise D12.wkz"));
}

// WorkNC's files hold millimetres: a cutter in inches is written in the
// millimetres the library holds and comes back in millimetres, and the box
// says so.
TEST_F(ExportDossierRefuse, AnInchCutterIsNamedInTheWorkNCBox)
{
    Settings& s = settings();
    s.Chemin_ToolLibWnc = dossier + "/Tools";
    s.Chemin_HolderWnc = dossier + "/Holder";
    Librairie().Cutters[1].Unit = "IN";
    ScriptedUi ui;
    ui.answers << ui::Answer::Yes;
    MenuExport::Mnu_Export_Click(6);
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_TRUE(ui.boxes[1].text.contains("\r\n1 " + MyLoadResString(22670))) << ui.boxes[1].text.toStdString();
    EXPECT_TRUE(ui.boxes[1].text.contains(MyLoadResString(22670) + "\r\n    Fraise D12")) << ui.boxes[1].text.toStdString();
}

} // namespace
