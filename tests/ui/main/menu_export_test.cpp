// The Export menu: every entry's dialog, question and writer call, the
// closing message of each writer status, the overwrite and filter questions,
// with stand-in writers; the entries that are present but disabled.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/cp1252.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "formats/cam1/lecture_vericut_xml.h"
#include "formats/tables/lecture_bdci.h"
#include "libfiles/lecture_tebis.h"
#include "libfiles/lecture_xml_librairie.h"
#include "libfiles/liaison_powermill.h"
#include "model/assemblage.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/menu_export.h"

namespace {

using MenuExport::Mnu_Export_Click;
using Ressource::MyLoadResString;

// Every writer the menu calls, answering `code` and writing down its call.
struct Ecrivains {
    int code = 0;
    QStringList appels;

    void installer()
    {
        auto& e = DispatchFormats::ecrivains();
        e = DispatchFormats::Ecrivains();
        e.Ecriture_Librairie_XML = [this](const QString&, int mode) {
            appels << QStringLiteral("Ecriture_Librairie_XML %1").arg(mode);
            return code;
        };
        e.Ecriture_Librairie_TXF = [this](const QString&) {
            appels << "Ecriture_Librairie_TXF";
            return code;
        };
        e.Ecriture_Librairie_TXF_Repertoires = [this](const QString&, const QList<ECRITURE_TEBIS_TXF::NoeudArbre>&) {
            appels << "Ecriture_Librairie_TXF_Repertoires";
            return code;
        };
        e.Export_Vericut = [this](const QString&, int mode) {
            appels << QStringLiteral("Export_Vericut %1").arg(mode);
            return code;
        };
        e.Export_NCSimul = [this](const QString&, int mode) {
            appels << QStringLiteral("Export_NCSimul %1").arg(mode);
            return code;
        };
        e.Export_WNC = [this](QString& chemin, int mode) {
            appels << QStringLiteral("Export_WNC '%1' %2").arg(chemin).arg(mode);
            return code;
        };
        e.Export_Macro_PowerMill = [this](const QString&, int mode, bool sansFin) {
            appels << QStringLiteral("Export_Macro_PowerMill %1 %2").arg(mode).arg(sansFin);
            return code;
        };
        e.Lancement_Macro_PowerMill = [this](const QString&) {
            appels << "Lancement_Macro_PowerMill";
            return true;
        };
        e.Export_PMLTH = [this](QString& chemin, int mode) {
            appels << QStringLiteral("Export_PMLTH '%1' %2").arg(chemin).arg(mode);
            return code;
        };
        e.Export_CSV = [this](const QString&, int mode) {
            appels << QStringLiteral("Export_CSV %1").arg(mode);
            return code;
        };
        e.Export_BDCI = [this](const QString&) {
            appels << "Export_BDCI";
            return code;
        };
    }
};

class ExportMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        FiltreActif() = 0;
        dossier = testenv::freshDir(
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The WorkNC entry asks for its folders first.
        settings().Chemin_HolderWnc = dossier + "/Holder";
        settings().Chemin_ToolLibWnc = dossier + "/Tools";
        ecrivains.installer();
    }
    void TearDown() override
    {
        DispatchFormats::ecrivainsParDefaut();
        FiltreActif() = 0;
        model::reset();
    }
    QString existant(const QString& nom)
    {
        const QString c = dossier + "/" + nom;
        EXPECT_TRUE(testenv::writeAll(c, "ancien\r\n"));
        return c;
    }
    QString nouveau(const QString& nom) { return dossier + "/" + nom; }
    // A library that holds something for the entries to write.
    static void unElement()
    {
        Cutter c;
        c.Ident = QStringLiteral("F");
        Librairie().addListedCutter(c);
    }

    QString dossier;
    Ecrivains ecrivains;
};

QString titre() { return DocumentBibliotheque::TitreMessages(); }

TEST_F(ExportMenu, EachEntryCallsItsWriterAndShowsItsStatus)
{
    unElement();
    struct Entree {
        int index;
        bool dialogue;          // a save dialog (else a question answered Yes)
        int filtre, nom;
        const char* appel;
    };
    const std::vector<Entree> entrees = {
        {1, true, 1200, 1201, "Ecriture_Librairie_XML 2"},
        {2, true, 1200, 1210, "Ecriture_Librairie_XML 3"},
        {3, true, 1150, 1151, "Ecriture_Librairie_TXF"},
        {4, true, 1202, 1203, "Export_Vericut -1"},
        {5, true, 3225, 3226, "Export_NCSimul -1"},
        {6, false, 0, 0, "Export_WNC '' -1"},
        {7, true, 1163, 1164, "Export_Macro_PowerMill 2 0"},
        {8, false, 0, 0, "Export_PMLTH '' -1"},
        {9, true, 1205, 1206, "Export_CSV 2"},
    };
    // status -> text, icon
    const std::vector<std::tuple<int, int, ui::Icon>> statuts = {
        {0, 1113, ui::Icon::Information}, {1, 1114, ui::Icon::Critical},
        {4, 1100, ui::Icon::Critical},    {7, 1107, ui::Icon::Critical}};

    for (const Entree& e : entrees) {
        for (const auto& [code, texte, icone] : statuts) {
            SCOPED_TRACE(QStringLiteral("entry %1 status %2").arg(e.index).arg(code).toStdString());
            ScriptedUi ui;
            ecrivains.appels.clear();
            ecrivains.code = code;
            if (e.dialogue)
                ui.fileNames << nouveau(QStringLiteral("sortie%1").arg(e.index));
            Mnu_Export_Click(e.index);

            ASSERT_EQ(ecrivains.appels, QStringList{QString::fromLatin1(e.appel)});
            if (e.dialogue) {
                ASSERT_EQ(ui.fileRequests.size(), 1);
                EXPECT_EQ(ui.fileRequests[0].title, MyLoadResString(1110));
                EXPECT_EQ(ui.fileRequests[0].filter, MyLoadResString(e.filtre));
                EXPECT_EQ(ui.fileRequests[0].fileName, MyLoadResString(e.nom));
                ASSERT_EQ(ui.boxes.size(), 1);
            } else {
                ASSERT_EQ(ui.boxes.size(), 2); // the question, then the status
                EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::YesNoCancel);
                EXPECT_EQ(ui.boxes[0].title, MyLoadResString(6100));
            }
            const auto& b = ui.boxes.last();
            // Nothing written by the holder export: the box says why (no
            // holder folder is set here).
            const QString pourquoi = e.index == 8 && code == 1 ? "\r\n" + MyLoadResString(22656) : QString();
            EXPECT_EQ(b.text, MyLoadResString(texte) + pourquoi);
            EXPECT_EQ(b.icon, icone);
            EXPECT_EQ(b.title, titre());
        }
    }
}

TEST_F(ExportMenu, StartFoldersComeFromTheSettings)
{
    unElement();
    settings().Chemin_Export_Tebis = "/tebis";
    settings().Chemin_Macro_PowerMill = "/pm";
    ScriptedUi ui;
    Mnu_Export_Click(1);
    Mnu_Export_Click(3);
    Mnu_Export_Click(7);
    ASSERT_EQ(ui.fileRequests.size(), 3);
    EXPECT_EQ(ui.fileRequests[0].directory, QString());
    EXPECT_EQ(ui.fileRequests[1].directory, "/tebis");
    EXPECT_EQ(ui.fileRequests[2].directory, "/pm");
    // Every dialog cancelled: nothing written, nothing shown.
    EXPECT_TRUE(ecrivains.appels.isEmpty());
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(ExportMenu, OverwriteCancelAsksAgainWithTheSamePresetAndNoEnds)
{
    unElement();
    const QString vieux = existant("Outils.xml");
    {
        ScriptedUi ui;
        ui.fileNames << vieux << nouveau("autre.xml");
        ui.answers << ui::Answer::Cancel;
        Mnu_Export_Click(1);
        ASSERT_EQ(ui.fileRequests.size(), 2);
        EXPECT_EQ(ui.fileRequests[1].fileName, ui.fileRequests[0].fileName);
        EXPECT_EQ(ui.fileRequests[1].filter, ui.fileRequests[0].filter);
        EXPECT_EQ(ui.fileRequests[1].directory, ui.fileRequests[0].directory);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1133));
        EXPECT_EQ(ui.boxes[0].title, MyLoadResString(1132));
        EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Exclamation);
        EXPECT_EQ(ecrivains.appels, QStringList{"Ecriture_Librairie_XML 2"});
    }
    ecrivains.appels.clear();
    {
        ScriptedUi ui;
        ui.fileNames << vieux;
        ui.answers << ui::Answer::No;
        Mnu_Export_Click(9);
        EXPECT_TRUE(ecrivains.appels.isEmpty());
        EXPECT_EQ(ui.boxes.size(), 1); // the question alone
        EXPECT_EQ(testenv::readAll(vieux), QByteArray("ancien\r\n"));
    }
}

TEST_F(ExportMenu, FilterWarningOfTheTxfAndMacroEntries)
{
    unElement();
    FiltreActif() = -1;
    for (const auto& [index, texte] : {std::pair{3, 1136}, std::pair{7, 1139}}) {
        ecrivains.appels.clear();
        {
            ScriptedUi ui;
            ui.fileNames << nouveau("a");
            ui.answers << ui::Answer::Cancel;
            Mnu_Export_Click(index);
            EXPECT_TRUE(ecrivains.appels.isEmpty());
            ASSERT_EQ(ui.boxes.size(), 1);
            EXPECT_EQ(ui.boxes[0].text, MyLoadResString(texte));
            EXPECT_EQ(ui.boxes[0].title, MyLoadResString(1135));
            EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Information);
            EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::OkCancel);
        }
        {
            ScriptedUi ui;
            ui.fileNames << nouveau("a");
            Mnu_Export_Click(index);
            EXPECT_EQ(ecrivains.appels.size(), 1);
            EXPECT_EQ(ui.boxes.last().text, MyLoadResString(1113));
        }
    }
    // Without the filter there is no warning.
    FiltreActif() = 0;
    ScriptedUi ui;
    ui.fileNames << nouveau("b");
    Mnu_Export_Click(3);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1113));
}

TEST_F(ExportMenu, QuestionsOfVericutNcsimulWorkncAndPmlth)
{
    unElement();
    const QString vieux = existant("Outils.tls");
    struct Cas {
        int index;
        int texte;
        bool dialogue;
    };
    for (const Cas c : {Cas{4, 6105, true}, Cas{5, 6103, true}, Cas{6, 6101, false}, Cas{8, 6102, false}}) {
        for (ui::Answer reponse : {ui::Answer::No, ui::Answer::Cancel, ui::Answer::Yes}) {
            SCOPED_TRACE(QStringLiteral("entry %1 answer %2").arg(c.index).arg(int(reponse)).toStdString());
            ecrivains.appels.clear();
            ScriptedUi ui;
            if (c.dialogue)
                ui.fileNames << vieux;
            ui.answers << reponse;
            Mnu_Export_Click(c.index);
            ASSERT_GE(ui.boxes.size(), 1);
            // A file that exists is named before the format's question.
            const QString question = c.dialogue ? MyLoadResString(21955).arg(QDir::toNativeSeparators(vieux)) +
                                                      "\r\n" + MyLoadResString(c.texte)
                                                : MyLoadResString(c.texte);
            EXPECT_EQ(ui.boxes[0].text, question);
            EXPECT_EQ(ui.boxes[0].title, MyLoadResString(6100));
            EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Exclamation);
            // Neither No nor Cancel shows the dialog again.
            EXPECT_EQ(ui.fileRequests.size(), c.dialogue ? 1 : 0);
            if (reponse == ui::Answer::Yes) {
                EXPECT_EQ(ecrivains.appels.size(), 1);
                EXPECT_EQ(ui.boxes.last().text, MyLoadResString(1113));
            } else {
                EXPECT_TRUE(ecrivains.appels.isEmpty());
                EXPECT_EQ(ui.boxes.size(), 1);
            }
        }
    }
    // A Vericut file that does not exist yet is written without a question.
    ecrivains.appels.clear();
    ScriptedUi ui;
    ui.fileNames << nouveau("neuf.tls");
    Mnu_Export_Click(4);
    EXPECT_EQ(ecrivains.appels.size(), 1);
    EXPECT_EQ(ui.boxes.size(), 1);
}

TEST_F(ExportMenu, TheMacroIsLaunchedOnlyAfterASuccessfulWrite)
{
    unElement();
    settings().LancementMacroAutomatique = true;
    for (int code : {0, 4}) {
        ecrivains.appels.clear();
        ecrivains.code = code;
        ScriptedUi ui;
        ui.fileNames << nouveau("m.mac");
        Mnu_Export_Click(7);
        if (code == 0)
            EXPECT_EQ(ecrivains.appels, (QStringList{"Export_Macro_PowerMill 2 0", "Lancement_Macro_PowerMill"}));
        else
            EXPECT_EQ(ecrivains.appels, QStringList{"Export_Macro_PowerMill 2 0"});
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(code == 0 ? 1113 : 1100));
    }
    settings().LancementMacroAutomatique = false;
    ecrivains.appels.clear();
    ecrivains.code = 0;
    ScriptedUi ui;
    ui.fileNames << nouveau("m.mac");
    Mnu_Export_Click(7);
    EXPECT_EQ(ecrivains.appels, QStringList{"Export_Macro_PowerMill 2 0"});
}

TEST_F(ExportMenu, BdciShowsTheCountAndNeverTheSuccessText)
{
    unElement();
    ecrivains.code = 12;
    {
        ScriptedUi ui;
        ui.fileNames << dossier;
        Mnu_Export_Click(10);
        EXPECT_EQ(ecrivains.appels, QStringList{"Export_BDCI"});
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1409) + "12" + MyLoadResString(1404));
    }
    for (const QString& choix : {QString("/"), QString()}) {
        ecrivains.appels.clear();
        ScriptedUi ui;
        ui.fileNames << choix;
        Mnu_Export_Click(10);
        EXPECT_TRUE(ecrivains.appels.isEmpty());
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1601));
    }
    // Whatever the count, the success text of the other entries never shows.
    {
        ecrivains.code = 0;
        ScriptedUi ui;
        ui.fileNames << dossier;
        Mnu_Export_Click(10);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_NE(ui.boxes[0].text, MyLoadResString(1113));
    }
    // A file that could not be written is a failure, never "-1 Outils".
    ecrivains.code = -1;
    ScriptedUi ui;
    ui.fileNames << dossier;
    Mnu_Export_Click(10);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1100));
}

TEST_F(ExportMenu, EntriesOfFormatsNotBuiltArePresentAndDisabled)
{
    DispatchFormats::ecrivainsParDefaut();
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(MenuExport::Texte_Legende(i), 0);
        // Every entry: XML, TXF, VERICUT, NCSIMUL, WorkNC, PowerMill macro and holders, CSV, BDCI.
        EXPECT_TRUE(MenuExport::Entree_Disponible(i));
    }
    EXPECT_EQ(MenuExport::Texte_Legende(11), 0);
    // A writer that is missing: the entry is disabled, and clicked anyway it
    // tells and asks nothing.
    DispatchFormats::ecrivains().Export_BDCI = nullptr;
    EXPECT_FALSE(MenuExport::Entree_Disponible(10));
    ScriptedUi ui;
    Mnu_Export_Click(10);
    EXPECT_TRUE(ui.fileRequests.isEmpty());
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(3160));
}

// An empty library: every export says there is nothing to write before it
// asks for a file, and writes none (the magazine's own export excepted).
TEST_F(ExportMenu, EveryExportSaysThereIsNothingToWriteForAnEmptyLibrary)
{
    DispatchFormats::ecrivainsParDefaut();
    model::reset();
    for (int i : {1, 3, 4, 5, 6, 7, 8, 9, 10}) {
        SCOPED_TRACE(i);
        ScriptedUi ui;
        const QString cible = nouveau(QStringLiteral("vide%1").arg(i));
        ui.fileNames << cible;
        ui.answers << ui::Answer::Yes;
        Mnu_Export_Click(i);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1114));
        EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Critical);
        EXPECT_TRUE(ui.fileRequests.isEmpty());
        EXPECT_FALSE(QFile::exists(cible));
    }
}

TEST_F(ExportMenu, ARunTimeErrorOfAWriterIsShownAsAnUnexpectedError)
{
    unElement();
    DispatchFormats::ecrivains().Export_CSV = [](const QString&, int) -> int {
        throw vb::RuntimeError(61, "Disk full");
    };
    ScriptedUi ui;
    ui.fileNames << nouveau("x.csv");
    Mnu_Export_Click(9);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1107));
    EXPECT_TRUE(ui.lastStatus().contains("61-Disk full"));
}

} // namespace

namespace {

// The TXF export in the default dialect (1.1) says what the file could not
// carry: the closing box names each kind with its count.
TEST_F(ExportMenu, TxfExportNamesWhatTheDialectCouldNotCarry)
{
    DispatchFormats::ecrivainsParDefaut();
    settings().Version_Tebis = 1.1f;
    Holder broche;
    broche.Ident = "Broche";
    broche.Type = "SPINDLE";
    broche.NumTyp = 6;
    Librairie().addListedHolder(broche);
    Cutter fraise;
    fraise.Ident = "Fraise plate";
    fraise.Type = "FLATMILL";
    fraise.Unit = "MM";
    fraise.CornerRad = 2;
    fraise.Length = 60; // a cutter of unknown length would be named too
    Librairie().addListedCutter(fraise);
    ScriptedUi ui;
    ui.fileNames << nouveau("outils.txf");
    Mnu_Export_Click(3);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1113) + "\r\n\r\n" + MyLoadResString(19958) + "\r\n1 " +
                                    MyLoadResString(19959) + "\r\n1 " + MyLoadResString(19962));

    // Losses no dialect can carry: the library's folders, the assemblies'
    // numbers and types, a setting length that is not the length and a
    // cutter's number.
    ui.boxes.clear();
    Librairie().Cutters[Librairie().Tool_Ind[1]].OrigineFolder = "Fraises";
    Librairie().Cutters[Librairie().Tool_Ind[1]].Number = 4;
    Tool t;
    t.Ident = "T1";
    t.Number = 1;
    t.NumType = 2;
    t.Length = 100;
    t.SettingLen = 110;
    Librairie().addTool(t);
    ui.fileNames << nouveau("outils2.txf");
    Mnu_Export_Click(3);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1113) + "\r\n\r\n" + MyLoadResString(19958) + "\r\n1 " +
                                    MyLoadResString(19959) + "\r\n1 " + MyLoadResString(19962) + "\r\n1 " +
                                    MyLoadResString(21001) + "\r\n1 " + MyLoadResString(21002) + "\r\n1 " +
                                    MyLoadResString(21003) + "\r\n1 " + MyLoadResString(21004) + "\r\n1 " +
                                    MyLoadResString(21104) +
                                    // The numbers, by element, with the value written and read back.
                                    "\r\n\r\n2 " + MyLoadResString(22862) + "\r\n    Fraise plate : " +
                                    MyLoadResString(22863) + " 4 -> 0\r\n    T1 : " + MyLoadResString(22863) + " 1 -> 0");

    // A stand-in writer counts nothing: nothing is added.
    ecrivains.installer();
    ui.boxes.clear();
    ui.fileNames << nouveau("autre.txf");
    Mnu_Export_Click(3);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1113));
}

// A basic holder and a D10 end mill, the elements the loss boxes speak of.
Holder mandrinDeBase()
{
    Holder mandrin;
    mandrin.Ident = "Mandrin";
    mandrin.NumTyp = 1;
    mandrin.Type = "BASICHOLDER";
    mandrin.Length = 40;
    mandrin.CpDn.Diam = 20;
    mandrin.CpUp.Diam = 30;
    return mandrin;
}

Cutter fraiseD10()
{
    Cutter fraise;
    fraise.Ident = "Fraise";
    fraise.Type = "ENDCUTTER";
    fraise.NumType = 2;
    fraise.Unit = "MM";
    fraise.Diameter = 10;
    fraise.Length = fraise.CutEdgeLen = fraise.TotalLen = 30;
    return fraise;
}

// The VERICUT and NCSIMUL exports say what their files have no place for:
// the closing box names each kind with its count.
TEST_F(ExportMenu, VericutAndNcsimulExportsNameWhatTheFileCouldNotCarry)
{
    DispatchFormats::ecrivainsParDefaut();
    Librairie().addListedHolder(mandrinDeBase());
    Cutter fraise = fraiseD10();
    fraise.Remark = "revêtue";
    fraise.OrigineFolder = "Fraises";
    // A body outline: VERICUT holds it as a shape, NCSIMUL as an attachment.
    for (const float y : {30.0f, 60.0f}) {
        ProfilPoint p;
        p.X = 5;
        p.Y = y;
        fraise.Profil.append(p);
    }
    fraise.NbProfil = 2;
    Librairie().addListedCutter(fraise);
    const QString entete = MyLoadResString(1113) + "\r\n\r\n" + MyLoadResString(19958);
    {
        ScriptedUi ui;
        ui.fileNames << nouveau("outils.tls");
        Mnu_Export_Click(4);
        ASSERT_EQ(ui.boxes.size(), 1);
        // The holder without IDN comes back with its tool's running name as
        // one; the body outline, standing on the cutting part up to 60 above
        // it, gives the cutter back 90 long: named with both values.
        EXPECT_EQ(ui.boxes[0].text, entete + "\r\n1 " + MyLoadResString(21101) + "\r\n1 " +
                                        MyLoadResString(21102) + "\r\n1 " + MyLoadResString(21105) + "\r\n1 " +
                                        MyLoadResString(21500) + "\r\n\r\n1 " + MyLoadResString(23224) +
                                        "\r\n    Fraise : 30 -> 90");
    }
    {
        ScriptedUi ui;
        ui.fileNames << nouveau("outils.lib");
        Mnu_Export_Click(5);
        ASSERT_EQ(ui.boxes.size(), 1);
        // The cutter's body outline is an attachment, named; its
        // millimetres are the file's own unit (its cutting length has a
        // key); the stand-alone holder has no section of its own, named.
        EXPECT_EQ(ui.boxes[0].text, entete + "\r\n1 " + MyLoadResString(21108) + "\r\n    " +
                                        mandrinDeBase().Ident + "\r\n1 " + MyLoadResString(21101) + "\r\n1 " +
                                        MyLoadResString(21102) + "\r\n1 " + MyLoadResString(21515) +
                                        "\r\n    Fraise");
    }
    {
        // Teeth and a unit other than millimetres have no key: the box names
        // the cutter under each count.
        Librairie().Cutters[Librairie().Tool_Ind[1]].EdgeNr = 4;
        Librairie().Cutters[Librairie().Tool_Ind[1]].Unit = "IN";
        ScriptedUi ui;
        ui.fileNames << nouveau("pouces.lib");
        Mnu_Export_Click(5);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_TRUE(ui.boxes[0].text.contains("\r\n1 " + MyLoadResString(21517) + "\r\n    Fraise\r\n"));
        EXPECT_TRUE(ui.boxes[0].text.contains("\r\n1 " + MyLoadResString(21518) + "\r\n    Fraise : IN -> MM"));
    }
    // A stand-in writer counts nothing: nothing is added.
    ecrivains.installer();
    ScriptedUi ui;
    ui.fileNames << nouveau("autre.tls");
    Mnu_Export_Click(4);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1113));
}

// The box sends the user to the error log only when the log is on, and then
// each case the box counts is there with its element; with the log off
// (the default) nothing is written there and the box does not speak of it.
TEST_F(ExportMenu, TheBoxSpeaksOfTheErrorLogOnlyWhenItHoldsTheLosses)
{
    DispatchFormats::ecrivainsParDefaut();
    Cutter fraise = fraiseD10();
    fraise.Remark = "revêtue";
    fraise.OrigineFolder = "Fraises";
    Librairie().addListedCutter(fraise);
    const QString journal = places::programPath(QStringLiteral("error.log"));
    for (const bool log : {false, true}) {
        SCOPED_TRACE(log);
        QFile::remove(journal);
        settings().CreateLogFile = log;
        ScriptedUi ui;
        ui.fileNames << nouveau(log ? "journal.tls" : "sans.tls");
        Mnu_Export_Click(4);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1113) + "\r\n\r\n" + MyLoadResString(log ? 21571 : 19958) +
                                        "\r\n1 " + MyLoadResString(21101) + "\r\n1 " + MyLoadResString(21102));
        const QString lignes = Cp1252::decode(testenv::readAll(journal));
        for (int texte : {21101, 21102})
            EXPECT_EQ(lignes.contains("VERICUT : " + MyLoadResString(texte) + " : Fraise"), log) << texte;
        // Nothing of the losses on the status line.
        EXPECT_TRUE(ui.status2.filter(MyLoadResString(21101)).isEmpty());
    }
    settings().CreateLogFile = false;
}

// The CSV, WorkNC and BDCI exports say what their files have no place for:
// a CSV line is a cutting set, so an element without sets and a stand-alone
// component are left out; a WorkNC tool file is read back as an assembly.
TEST_F(ExportMenu, CsvWorkncAndBdciExportsNameWhatTheFilesCouldNotCarry)
{
    DispatchFormats::ecrivainsParDefaut();
    Librairie().addListedHolder(mandrinDeBase());
    Cutter fraise = fraiseD10();
    Cutter sansJeu = fraise;
    sansJeu.Ident = "Sans conditions";
    Librairie().addListedCutter(sansJeu);
    fraise.Remark = "revêtue";
    CutParam jeu;
    jeu.Vc = 100;
    jeu.S = 3000;
    jeu.F1 = 600;
    fraise.Param.append(jeu);
    fraise.NbCutPara = 1;
    Librairie().addListedCutter(fraise);
    const QString entete = MyLoadResString(1113) + "\r\n\r\n" + MyLoadResString(19958);
    {
        ScriptedUi ui;
        ui.fileNames << nouveau("outils.csv");
        Mnu_Export_Click(9);
        ASSERT_EQ(ui.boxes.size(), 1);
        // The default header has no unit column: the cutter is named with
        // its unit. The elements left out are named: they do not come back
        // from the file.
        EXPECT_EQ(ui.boxes[0].text, entete + "\r\n1 " + MyLoadResString(21150) + "\r\n    Sans conditions\r\n1 " +
                                        MyLoadResString(21108) + "\r\n    " + mandrinDeBase().Ident + "\r\n1 " +
                                        MyLoadResString(21101) + "\r\n1 " + MyLoadResString(23241) +
                                        "\r\n    Fraise : MM");
    }
    {
        ScriptedUi ui;
        ui.answers << ui::Answer::Yes;
        Mnu_Export_Click(6);
        // The question, then the result.
        ASSERT_EQ(ui.boxes.size(), 2);
        // The component alone and the cutter with cutting data are named.
        EXPECT_EQ(ui.boxes[1].text, entete + "\r\n2 " + MyLoadResString(21156) + "\r\n1 " +
                                        MyLoadResString(23260) + "\r\n    " + mandrinDeBase().Ident + "\r\n1 " +
                                        MyLoadResString(23261) + "\r\n    " + fraise.Ident + "\r\n1 " +
                                        MyLoadResString(21101) + "\r\n1 " +
                                        MyLoadResString(21501) + "\r\n1 " +
                                        MyLoadResString(21812) + "\r\n1 " + MyLoadResString(21813) + "\r\n1 " +
                                        MyLoadResString(21957) + "\r\n    Sans conditions")
            << ui.boxes[1].text.toStdString();
    }
    {
        // The BDCI tables hold the stand-alone cutters only.
        ScriptedUi ui;
        const QString bdci = nouveau("bdci");
        QDir().mkpath(bdci);
        ui.fileNames << bdci;
        Mnu_Export_Click(10);
        ASSERT_EQ(ui.boxes.size(), 1);
        // Both cutters in millimetres, the tables' unit; neither has a
        // turning direction, which comes back right-hand. What comes back
        // otherwise is named with both values, one heading per kind: the
        // cutter without sets loses its gauge length (a column of the data
        // rows); a tool row has no total length (worked out again from the
        // data rows); the set holds no feed per tooth, so its speed and
        // feed do not come back.
        const QString texte = ui.boxes[0].text;
        EXPECT_EQ(texte, MyLoadResString(1409) + "2" + MyLoadResString(1404) + "\r\n\r\n" + MyLoadResString(19958) +
                             "\r\n1 " + MyLoadResString(21108) + "\r\n    " + mandrinDeBase().Ident + "\r\n1 " +
                             MyLoadResString(21101) + "\r\n2 " + MyLoadResString(21530) + "\r\n1 " +
                             MyLoadResString(21565) + "\r\n\r\n1 " + MyLoadResString(23281) +
                             "\r\n    Sans conditions : 30 -> 0\r\n\r\n2 " + MyLoadResString(23283) +
                             "\r\n    Sans conditions : 30 -> 0\r\n    Fraise : 30 -> 45\r\n\r\n1 " +
                             MyLoadResString(23286) + "\r\n    Fraise : S 3000 -> 0, F1 600 -> 0");
    }
    // A stand-in writer counts nothing: nothing is added.
    ecrivains.installer();
    ScriptedUi ui;
    ui.fileNames << nouveau("autre.csv");
    Mnu_Export_Click(9);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1113));
}

// A name in a script the file's code page (Windows-1252) has not: the text
// files write it with "?" and their box names it; the BDCI tables, XML,
// write its characters as references and it comes back whole.
TEST_F(ExportMenu, ANameOutsideTheFilesCodePageIsNamedOrKept)
{
    DispatchFormats::ecrivainsParDefaut();
    Cutter fraise = fraiseD10();
    fraise.Ident = QStringLiteral("Фреза КМ2 D10");
    CutParam jeu;
    jeu.Vc = 100;
    jeu.F1 = 600;
    fraise.Param.append(jeu);
    fraise.NbCutPara = 1;
    Librairie().addListedCutter(fraise);
    for (int i : {3, 5, 9}) {
        SCOPED_TRACE(i);
        ScriptedUi ui;
        ui.fileNames << nouveau(QStringLiteral("sortie%1").arg(i));
        Mnu_Export_Click(i);
        ASSERT_FALSE(ui.boxes.isEmpty());
        EXPECT_TRUE(ui.boxes.last().text.contains("1 " + MyLoadResString(22821) + "\r\n    " + fraise.Ident))
            << ui.boxes.last().text.toStdString();
    }
    ScriptedUi ui;
    const QString bdci = nouveau("bdci");
    QDir().mkpath(bdci);
    ui.fileNames << bdci;
    Mnu_Export_Click(10);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_FALSE(ui.boxes[0].text.contains(MyLoadResString(22821)));
    model::reset();
    ASSERT_EQ(LECTURE_BDCI::Lecture_BDCI(bdci, true), 0);
    ASSERT_EQ(Librairie().NB_Tool_Ind, 1);
    EXPECT_EQ(Librairie().Cutters[Librairie().Tool_Ind[1]].Ident, fraise.Ident);
}

// The two turning tools of the hand-written turning library through the
// TXF, VERICUT, NCSIMUL and BDCI entries: the TXF and VERICUT files carry
// the inserts' sizes (read back) and every box names what its file leaves
// out of them; NCSIMUL has no section for a turning tool.
TEST_F(ExportMenu, TurningToolsKeepWhatTheFileCarriesAndTheBoxNamesTheRest)
{
    DispatchFormats::ecrivainsParDefaut();
    ASSERT_EQ(LECTURE_XML::Lecture_Librairie_XML(testenv::fixture("turning/turning.xml"), 1, QString()), 2);
    auto ligne = [](int n, int texte) { return QStringLiteral("\r\n%1 ").arg(n) + MyLoadResString(texte); };
    const QString bdci = nouveau("bdci");
    QDir().mkpath(bdci);
    struct Cas {
        int entree;
        QString chemin;
        QList<int> textes; // each named for both tools
    };
    for (const Cas& c : {Cas{3, nouveau("tournage.txf"), {21560, 21561}}, Cas{4, nouveau("tournage.tls"), {21560, 21561}},
                         Cas{5, nouveau("tournage.lib"), {21567}}, Cas{10, bdci, {21560, 21561}}}) {
        SCOPED_TRACE(c.entree);
        ScriptedUi ui;
        ui.fileNames << c.chemin;
        Mnu_Export_Click(c.entree);
        ASSERT_EQ(ui.boxes.size(), 1);
        for (int t : c.textes)
            EXPECT_TRUE(ui.boxes[0].text.contains(ligne(2, t) + QStringLiteral("\r\n")) ||
                        ui.boxes[0].text.endsWith(ligne(2, t)))
                << ui.boxes[0].text.toStdString();
    }
    // Read back, each tool has its turning type and its insert's inscribed
    // circle, thickness and corner radius; VERICUT also keeps the insert's
    // name and shape.
    auto relire = [](const std::function<void()>& lire, bool nomPlaquette) {
        model::reset();
        lire();
        const ToolListe& lib = Librairie();
        ASSERT_EQ(lib.Tool_Ind.count(), 2);
        const Cutter& exterieur = lib.Cutters[lib.Tool_Ind[1]];
        EXPECT_EQ(exterieur.Ident, QStringLiteral("PCLNR 2525M12"));
        EXPECT_EQ(exterieur.Type, QStringLiteral("ISOTURNING"));
        EXPECT_EQ(exterieur.TypeTool, 2);
        ASSERT_EQ(exterieur.Insert.count(), 1);
        const Insert& p = exterieur.Insert[1];
        EXPECT_FLOAT_EQ(p.ICDiameter, 12.7f);
        EXPECT_FLOAT_EQ(p.Thickness, 4.76f);
        EXPECT_FLOAT_EQ(p.CornerRadius, 0.8f);
        if (nomPlaquette) {
            EXPECT_EQ(p.ID, QStringLiteral("CNMG 120408"));
            EXPECT_EQ(p.Type, QStringLiteral("C"));
        }
        const Cutter& barre = lib.Cutters[lib.Tool_Ind[2]];
        EXPECT_EQ(barre.TypeTool, 2);
        ASSERT_EQ(barre.Insert.count(), 1);
        EXPECT_FLOAT_EQ(barre.Insert[1].ICDiameter, 9.525f);
        EXPECT_FLOAT_EQ(barre.Insert[1].Thickness, 3.97f);
    };
    {
        SCOPED_TRACE("TXF");
        relire([&] { LECTURE_TEBIS::Lecture_Librairie_TXF(nouveau("tournage.txf"), -1, QString()); }, false);
    }
    {
        SCOPED_TRACE("VERICUT");
        relire([&] { LECTURE_VERICUT::Lecture_Vericut_XML(nouveau("tournage.tls")); }, true);
    }
}

// Export entry 7 with the program's own macro writer, run through the
// PowerMILL link when LancementMacroAutomatique is on.
struct LienEnregistre : ECRITURE_PowerMill::LiaisonPowerMill {
    explicit LienEnregistre(QStringList& l) : envoyes(l) {}
    bool Execute(const QString& c) override { return envoyes << c, true; }
    bool ExecuteEx(const QString& c, QString& r) override { return r.clear(), Execute(c); }
    QStringList& envoyes;
};

TEST_F(ExportMenu, TheRealPowerMillMacroIsWrittenThenRunThroughTheLink)
{
    DispatchFormats::ecrivainsParDefaut();
    settings().LancementMacroAutomatique = true;
    QStringList envoyes;
    ECRITURE_PowerMill::reset();
    ECRITURE_PowerMill::fabrique() = [&envoyes](const QString&) -> std::unique_ptr<ECRITURE_PowerMill::LiaisonPowerMill> {
        return std::make_unique<LienEnregistre>(envoyes);
    };
    Cutter c;
    c.Type = QStringLiteral("SPHERECUTTER");
    c.Ident = QStringLiteral("Boule D6");
    c.Diameter = 6;
    Librairie().addListedCutter(c);
    ScriptedUi ui;
    const QString cible = nouveau("outils.mac");
    ui.fileNames << cible;
    Mnu_Export_Click(7);
    ECRITURE_PowerMill::fabriqueParDefaut();
    ECRITURE_PowerMill::reset();
    EXPECT_TRUE(testenv::readAll(cible).contains("$ToolName='Boule D6'"));
    EXPECT_EQ(envoyes.value(2), QStringLiteral("MACRO '") + cible + QLatin1Char('\''));
}

} // namespace
