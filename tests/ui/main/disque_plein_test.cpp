// A full disk through the commands: save, save as, the closing save and the
// exports name the file and the reason in the interface language, whether
// the disk has no byte left or fills during the write, and the old files
// stay whole. The disk is a small tmpfs mounted by the test (root only).

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "core/refus_nombre.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "model/assemblage.h"
#include "model/library.h"
#include "library_generator.h"
#include "support/petit_disque.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/menu_export.h"
#include "ui/main/menu_export_element.h"
#include "ui/main/startup.h"
#include "ui/main/tallemo_frm.h"

#include <QAction>
#include <QSet>

namespace {

using Ressource::MyLoadResString;

class DisquePleinCommandes : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        DispatchFormats::lecteursParDefaut();
        DispatchFormats::ecrivainsParDefaut();
        DocumentBibliotheque::servicesParDefaut();
        DocumentBibliotheque::SansFichier() = false;
        FiltreActif() = 0;
    }
    void TearDown() override
    {
        DocumentBibliotheque::servicesParDefaut();
        DocumentBibliotheque::SansFichier() = false;
        DocumentBibliotheque::FichiersRefuses().clear();
        model::reset();
    }
};

// Cutters enough for a library of several buffers (more than a few KB).
void remplirLibrairie(int n)
{
    model::reset();
    for (int i = 1; i <= n; ++i) {
        Cutter c;
        c.NumType = 2;
        c.Type = QStringLiteral("ENDCUTTER");
        c.Ident = QStringLiteral("Fraise %1").arg(i);
        c.Unit = QStringLiteral("MM");
        c.Diameter = 10;
        c.Length = 75;
        c.EdgeNr = 4;
        Librairie().addListedCutter(c);
    }
}

// The file and the reason, as every box says them.
QString disquePlein(const QString& chemin)
{
    return MyLoadResString(22010).arg(chemin, MyLoadResString(22011));
}

TEST_F(DisquePleinCommandes, EverySaveAndExportNamesTheFileAndTheFullDisk)
{
    // No byte left, then a few KB left that the write fills on its way.
    for (const qint64 libre : {qint64(0), qint64(8192)}) {
        SCOPED_TRACE(libre);
        PetitDisque disque(QStringLiteral("disque_plein_%1").arg(libre), "size=256k");
        if (!disque.ok())
            GTEST_SKIP() << disque.pourquoi();
        const QString defaut = disque.dossier() + "/tool.xml";
        settings().Fichier_Lib = defaut;
        remplirLibrairie(120);
        ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(defaut, 1), 0);
        const QByteArray ancien = testenv::readAll(defaut);
        ASSERT_GT(ancien.size(), 16 * 1024);
        model::reset();

        TALLEMO_FRM f;
        ScriptedUi ui;
        Demarrage::Demarrer(f, QString());
        ASSERT_TRUE(ui.boxes.isEmpty());
        ASSERT_EQ(Librairie().Cutters.count(), 120);
        disque.remplir(libre);

        // Save.
        f.action("mnuSauver")->trigger();
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_TRUE(ui.boxes[0].text.contains(disquePlein(defaut))) << ui.boxes[0].text.toStdString();
        EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Critical);

        // Save as.
        const QString autre = disque.dossier() + "/autre.xml";
        ui.fileNames << autre;
        f.action("mnuEcrireFichierOutil")->trigger();
        ASSERT_EQ(ui.boxes.size(), 2);
        EXPECT_TRUE(ui.boxes[1].text.contains(disquePlein(autre))) << ui.boxes[1].text.toStdString();

        // Three exports: the library as XML, TXF, Vericut.
        int n = 2;
        for (const auto& [entree, nom] : {std::pair{1, "export.xml"}, {3, "export.txf"}, {4, "export_vericut.xml"}}) {
            SCOPED_TRACE(nom);
            const QString cible = disque.dossier() + "/" + nom;
            ui.fileNames << cible;
            MenuExport::Mnu_Export_Click(entree);
            ASSERT_EQ(ui.boxes.size(), ++n);
            EXPECT_TRUE(ui.boxes.last().text.contains(disquePlein(cible))) << ui.boxes.last().text.toStdString();
            EXPECT_FALSE(QFile::exists(cible));
        }

        // The closing save: the window stays, and says why.
        f.show();
        ui.captionText = MyLoadResString(3) + " *";
        ui.answers << ui::Answer::Yes;
        EXPECT_FALSE(f.close());
        ASSERT_EQ(ui.boxes.size(), n + 2);
        EXPECT_TRUE(ui.boxes.last().text.contains(disquePlein(defaut))) << ui.boxes.last().text.toStdString();

        // The old file is whole, and no temporary file is left.
        EXPECT_EQ(testenv::readAll(defaut), ancien);
        QStringList restes = QDir(disque.dossier()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        restes.sort();
        EXPECT_EQ(restes, (QStringList{"remplissage", "tool.xml"}));
        ui.answers << ui::Answer::No;
        EXPECT_TRUE(f.close());
    }
}

// A folder export that fills the disk part-way: its box names the file that
// failed and every file it had already put in place (or their count and the
// first of them), so that the user knows the folder holds new files beside
// the old ones.
TEST_F(DisquePleinCommandes, AFolderExportStoppedPartWayNamesTheFilesItLeft)
{
    struct Cas {
        const char* nom;
        int entree;
    };
    for (const Cas& c : {Cas{"ncsimul", 5}, Cas{"worknc", 6}}) {
        SCOPED_TRACE(c.nom);
        PetitDisque disque(QStringLiteral("dossier_plein_%1").arg(QLatin1String(c.nom)), "size=512k");
        if (!disque.ok())
            GTEST_SKIP() << disque.pourquoi();
        const QString racine = disque.dossier();
        ASSERT_TRUE(QDir().mkpath(racine + "/outils") && QDir().mkpath(racine + "/porte-outils"));
        settings().Chemin_ToolLibWnc = racine + "/outils";
        settings().Chemin_HolderWnc = racine + "/porte-outils";
        const QString lib = racine + "/out.lib";
        ASSERT_TRUE(testenv::writeAll(lib, "ancien\r\n"));
        auto fichiers = [&racine] {
            QSet<QString> f;
            for (QDirIterator it(racine, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
                f << it.next();
            return f;
        };
        model::reset();
        libgen::generate(300);
        disque.remplir(6 * 1024);
        const QSet<QString> avant = fichiers();

        ScriptedUi ui;
        ui.fileNames << lib;
        ui.answers << ui::Answer::Yes << ui::Answer::Yes << ui::Answer::Yes;
        MenuExport::Mnu_Export_Click(c.entree);
        ASSERT_FALSE(ui.boxes.isEmpty());
        const QString boite = ui.boxes.last().text;
        EXPECT_EQ(ui.boxes.last().icon, ui::Icon::Critical) << boite.toStdString();
        EXPECT_TRUE(boite.contains(MyLoadResString(22011))) << boite.toStdString();
        EXPECT_EQ(testenv::readAll(lib), "ancien\r\n");

        QStringList nouveaux;
        for (const QString& f : fichiers())
            if (!avant.contains(f))
                nouveaux << f;
        ASSERT_FALSE(nouveaux.isEmpty()) << "the disk was full before the first file";
        EXPECT_TRUE(boite.contains(MyLoadResString(22751).arg(nouveaux.size()))) << boite.toStdString();
        if (nouveaux.size() <= textlines::FirstFilesWrittenMax) {
            for (const QString& f : std::as_const(nouveaux))
                EXPECT_TRUE(boite.contains(QDir::toNativeSeparators(f))) << f.toStdString();
        }
    }
}

// An ISO 13399 export of one cutter (its exchange file and two models put
// in place together) on a disk with a few KB left: the box names the file
// the user chose, never the hidden copy it is written through, and lists no
// file as written, for none is left.
TEST_F(DisquePleinCommandes, AnIso13399ExportNamesItsOwnFile)
{
    PetitDisque disque(QStringLiteral("disque_plein_p21"), "size=64k");
    if (!disque.ok())
        GTEST_SKIP() << disque.pourquoi();
    remplirLibrairie(1);
    Librairie().Sel_Tool = 1;
    MenuExportElement::services().cleNoeud = [] { return QStringLiteral("Outil_1"); };
    disque.remplir(8192);
    const QString cible = disque.dossier() + "/out.p21";
    ScriptedUi ui;
    ui.fileNames << cible;
    MenuExportElement::Click(QStringLiteral("mnuExportISO13399"));
    MenuExportElement::servicesParDefaut();
    ASSERT_FALSE(ui.boxes.isEmpty());
    const QString boite = ui.boxes.last().text;
    // The exchange file, or a model of the cutter beside it when the full
    // disk stops there.
    EXPECT_TRUE(boite.contains(disquePlein(cible)) ||
                boite.contains(QRegularExpression(QRegularExpression::escape(disque.dossier()) + "/Fraise 1_[23]D\\.stp")))
        << boite.toStdString();
    EXPECT_TRUE(boite.contains(MyLoadResString(22011))) << boite.toStdString();
    EXPECT_FALSE(boite.contains(".~")) << boite.toStdString();
    EXPECT_FALSE(boite.contains(MyLoadResString(22751).left(20))) << boite.toStdString();
    EXPECT_EQ(QDir(disque.dossier()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"remplissage"});
}

} // namespace
