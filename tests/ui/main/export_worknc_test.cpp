// The WorkNC export through the program's own writers: Export menu entry 6
// (question, whole library, result box) and the element pop-up on an
// assembly without tool type (its holder only), each writing under the
// WorkNC folders of the settings.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/modulegeneral.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "formats/cam1/lecture_worknc_import.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/menu_export.h"
#include "ui/main/menu_export_element.h"
#include "ui/main/menu_import.h"
#include "formats/cam1/ecriture_worknc_export.h"

namespace {

using Ressource::MyLoadResString;

class ExportWorknc : public ::testing::Test {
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
        dossier = testenv::freshDir("export_worknc");
        settings().Chemin_HolderWnc = dossier + "/Holder";
        settings().Chemin_ToolLibWnc = dossier + "/Tools";
        settings().ExportHLX = true;
        DispatchFormats::ecrivainsParDefaut();

        ToolListe& lib = Librairie();
        Cutter c;
        c.NumType = 2;
        c.Type = "ENDCUTTER";
        c.Ident = "Fraise D12";
        c.Unit = "MM";
        c.Diameter = c.ShankDiam = 12;
        c.CutEdgeLen = 24;
        c.Length = c.SettingLen = c.TotalLen = 80;
        lib.addListedCutter(c);
        Holder h;
        h.Ident = "Pince ER32";
        h.NumTyp = 3;
        h.Type = "TOOLHOLDER";
        h.Length = 60;
        h.CpUp.Name = "HSK-A63";
        h.CpUp.Diam = 63;
        h.CpDn.Name = "ER32";
        h.CpDn.Diam = 33;
        Tool a;
        a.Ident = "Montage";
        a.HolderList.append(lib.addHolder(h));
        a.NbHolder = 1;
        lib.addTool(a);
    }
    void TearDown() override
    {
        DispatchFormats::ecrivainsParDefaut();
        LECTURE_WORKNC::reset();
        model::reset();
        resetSettings();
    }
    bool existe(const QString& relatif) const { return QFileInfo::exists(dossier + "/" + relatif); }
    QString dossier;
};

TEST_F(ExportWorknc, MenuEntryWritesTheWholeLibraryUnderTheFolders)
{
    ScriptedUi ui;
    ui.answers << ui::Answer::Yes;
    MenuExport::Mnu_Export_Click(6);
    ASSERT_GE(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(6101));
    // The stand-alone cutter comes back as an assembly, the collet chuck as
    // a basic holder with couplings from the tables, and the stack's files
    // also as a component, the chuck's coupling diameters from its outline:
    // the box says so. The end mill, without cutter file before version 1,
    // comes back as an end mill by its tool file's corner radius. The
    // assembly without cutter is its holder files only, its stack drawn
    // from the holder library.
    EXPECT_EQ(ui.boxes.last().text, MyLoadResString(1113) + "\r\n\r\n" + MyLoadResString(19958) + "\r\n1 " +
                                        MyLoadResString(21156) + "\r\n1 " + MyLoadResString(21158) + "\r\n1 " +
                                        MyLoadResString(21501) + "\r\n1 " + MyLoadResString(21539) + "\r\n1 " +
                                        MyLoadResString(21813) + "\r\n1 " +
                                        MyLoadResString(21957) + "\r\n    Fraise D12\r\n1 " + MyLoadResString(23264) +
                                        "\r\n    Montage\r\n1 " + MyLoadResString(23265) + "\r\n    Montage")
        << ui.boxes.last().text.toStdString();
    EXPECT_TRUE(existe("Tools/Fraise D12.wkz"));
    EXPECT_TRUE(existe("Holder/Montage.hld"));
    EXPECT_TRUE(existe("Holder/Montage.hlx"));
}

TEST_F(ExportWorknc, PopupOnAnAssemblyWritesItsHolder)
{
    Librairie().Sel_Assm = 1;
    ScriptedUi ui;
    ui.fileNames << dossier + "/Holder/Montage.hld";
    MenuExportElement::Click("mnuExportLibToolWnc");
    ASSERT_EQ(ui.fileRequests.size(), 1);
    EXPECT_EQ(ui.fileRequests[0].fileName, dossier + "/Holder/Montage.hld");
    EXPECT_TRUE(existe("Holder/Montage.hld"));
    EXPECT_TRUE(existe("Holder/Montage.hlx"));
    EXPECT_FALSE(existe("Tools"));
}

// Without the WorkNC folders of the options nothing is written, least of
// all into the folder the program was started from: the menu says why and
// opens the options; the writer itself refuses.
TEST_F(ExportWorknc, WithoutTheFoldersNothingIsWrittenAndTheOptionsOpen)
{
    const QString depart = testenv::freshDir("export_worknc_depart");
    const QString avant = QDir::currentPath();
    QDir::setCurrent(depart);
    int options = 0;
    MenuImport::services().ouvrirOptions = [&] { ++options; };
    for (const char* vide : {"holder", "tools", "both"}) {
        SCOPED_TRACE(vide);
        settings().Chemin_HolderWnc = QString(vide) == "tools" ? dossier + "/Holder" : QString();
        settings().Chemin_ToolLibWnc = QString(vide) == "holder" ? dossier + "/Tools" : QStringLiteral("  ");
        options = 0;
        ScriptedUi ui;
        ui.answers << ui::Answer::Yes;
        MenuExport::Mnu_Export_Click(6);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(21100));
        EXPECT_EQ(options, 1);
    }
    settings().Chemin_HolderWnc.clear();
    settings().Chemin_ToolLibWnc.clear();
    QString chemin;
    EXPECT_NE(ECRITURE_WORKNC::Export_WNC(chemin, -1), 0);
    MenuImport::services().ouvrirOptions = nullptr;
    QDir::setCurrent(avant);
    EXPECT_TRUE(QDir(depart).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(existe("Tools"));
    EXPECT_FALSE(existe("Holder"));
}

// The sample library through the Export menu entry, then read back by the
// WorkNC folder Import entry, with the settings a new user has (the first
// WorkNC version, no holder libraries): every assembly comes back with its
// holder at its length, whether the holder is found by the path its tool
// file gives or by the search for missing holders, and the stand-alone
// components come back.
//
// The same library saved without its assemblies' out lengths (a library
// saved after some edits holds none): each tool file still gives its
// assembly's gauge length, never the cutter's setting length in its place.
class ExportWorkncSortie : public ExportWorknc, public ::testing::WithParamInterface<bool> {};

TEST_P(ExportWorkncSortie, TheFolderImportReadsBackWhatTheMenuExportWrote)
{
    settings().ExportHLX = false;
    struct Assemblage {
        QString nom;
        float longueur;
    };
    model::reset();
    QString source = testenv::sourcePath("cnf/tool.xml");
    if (!GetParam()) {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray octets = f.readAll();
        const qsizetype avant = octets.size();
        QString texte = QString::fromLatin1(octets);
        texte.remove(QRegularExpression(QStringLiteral("[ \\t]*<LengthOutPut>[^<]*</LengthOutPut>\\r?\\n")));
        octets = texte.toLatin1();
        ASSERT_LT(octets.size(), avant);
        source = dossier + "/sans_sortie.xml";
        QFile g(source);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(octets);
    }
    ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(source, 1, QString()), 0);
    for (const Tool& t : Librairie().Tools)
        EXPECT_EQ(t.LengthOutPut == 0, !GetParam()) << t.Ident.toStdString();
    std::vector<Assemblage> avant;
    for (const Tool& t : Librairie().Tools)
        if (t.CutterIndex > 0 && !t.HolderList.isEmpty())
            avant.push_back({t.Ident, t.Length});
    QStringList seuls;
    for (int i = 1; i <= Librairie().NB_Comp_Ind; ++i)
        seuls << Librairie().Holders[Librairie().Comp_Ind[i]].Ident;
    ASSERT_FALSE(avant.empty());
    ASSERT_FALSE(seuls.isEmpty());
    {
        ScriptedUi ui;
        ui.answers << ui::Answer::Yes;
        MenuExport::Mnu_Export_Click(6);
    }
    for (const bool recherche : {false, true}) {
        SCOPED_TRACE(recherche ? "missing holders searched" : "holders by their path");
        settings().POManquant = recherche;
        model::reset();
        ScriptedUi ui;
        ui.fileNames << dossier;
        // A clock that runs a second between two readings: the import
        // shows its count of files as it goes, and leaves no count behind.
        qint64 horloge = 0;
        ModuleGeneral::Definir_Horloge_Statut([&horloge] { return horloge += 1000; });
        MenuImport::Mnu_Import_Click(42);
        ModuleGeneral::Definir_Horloge_Statut({});
        ASSERT_EQ(ui.boxes.size(), 1);
        const QStringList comptes = ui.status2.filter(QRegularExpression("^Lecture : \\d+ / \\d+ fichiers$"));
        EXPECT_FALSE(comptes.isEmpty()) << ui.status2.join('|').toStdString();
        ASSERT_FALSE(ui.status2.isEmpty());
        EXPECT_EQ(ui.status2.last(), QString());
        const ToolListe& lib = Librairie();
        for (const Assemblage& a : avant) {
            SCOPED_TRACE(a.nom.toStdString());
            const Tool* relu = nullptr;
            for (const Tool& t : lib.Tools)
                if (t.Ident == a.nom)
                    relu = &t;
            ASSERT_TRUE(relu);
            EXPECT_GT(relu->NbHolder, 0);
            EXPECT_NEAR(relu->Length, a.longueur, 0.01);
        }
        QStringList relus;
        for (int i = 1; i <= lib.NB_Comp_Ind; ++i)
            relus << lib.Holders[lib.Comp_Ind[i]].Ident;
        for (const QString& s : seuls)
            EXPECT_TRUE(relus.contains(s)) << s.toStdString() << " among " << relus.join('|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Sortie, ExportWorkncSortie, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "OutLengthStored" : "OutLengthNotStored");
                         });

} // namespace

// Two holders whose lengths a Single holds but whose stack it does not: the
// stack's outline file is not written with "1.#INF" in it; the result box
// says the write failed and names the file and the line.
TEST_F(ExportWorknc, AStackBeyondWhatANumberHoldsIsToldNotWritten)
{
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1033);
    settings().MYLangId = 1033;
    ToolListe& lib = Librairie();
    Holder h = lib.Holders[1];
    h.Ident = "Rallonge";
    h.Length = 3.0e38f;
    lib.Holders[1].Length = 3.0e38f;
    Tool& a = lib.Tools[1];
    a.HolderList.append(lib.addHolder(h));
    a.NbHolder = 2;

    ScriptedUi ui;
    ui.answers << ui::Answer::Yes;
    MenuExport::Mnu_Export_Click(6);
    ASSERT_GE(ui.boxes.size(), 2);
    const QString& fin = ui.boxes.last().text;
    EXPECT_TRUE(fin.startsWith(MyLoadResString(1100))) << fin.toStdString();
    const QString attendu = MyLoadResString(21700).arg(dossier + "/Holder/Montage.hld", "6");
    EXPECT_TRUE(fin.contains(attendu.left(attendu.indexOf("%3")))) << fin.toStdString();
    EXPECT_TRUE(fin.contains("1.#INF")) << fin.toStdString();
    EXPECT_FALSE(existe("Holder/Montage.hld"));
}
