// The per-element exports of the library tree's pop-up menu: which element
// is written, the dialogs and questions, the results shown, the redisplay;
// the STL export against the test driver, the TXF view and the source drawing.

#include <gtest/gtest.h>

#include <QDir>

#include <QFile>
#include <QFileInfo>

#include "core/editeurprofil.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "support/tltool_run.h"
#include "ui/main/affichagetxf.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/menu_export_element.h"
#include "ui/panels/selection_arbre.h"

#include <QTextEdit>

namespace {

using MenuExportElement::Click;
using Ressource::MyLoadResString;

class ExportsElement : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        EditeurProfil::reset();
        dossier = testenv::freshDir(
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        auto& s = MenuExportElement::services();
        s.cleNoeud = [this] { return cle; };
        s.reafficher = [this] { ++reaffichages; };
        s.afficherTXF = [this] { txfVus << testenv::readAll(AffichageTXF::Chemin_Fichier()); };
    }
    void TearDown() override
    {
        DispatchFormats::ecrivainsParDefaut();
        MenuExportElement::servicesParDefaut();
        EditeurProfil::reset();
        SelectionArbre::etat() = SelectionArbre::EtatArbre();
        model::reset();
    }
    QString existant(const QString& nom)
    {
        const QString c = dossier + "/" + nom;
        EXPECT_TRUE(testenv::writeAll(c, "ancien\r\n"));
        return c;
    }
    QString nouveau(const QString& nom) { return dossier + "/" + nom; }

    // A listed cutter, a listed component and an assembly; returns their keys' numbers.
    void bibliotheque()
    {
        Cutter c;
        c.NumType = 2;
        c.Type = AA_Module_Conversion::Nom_Type_Outil(2);
        c.Ident = "Fraise D12";
        c.Unit = "MM";
        c.Diameter = 12;
        c.ShankDiam = 12;
        c.CutEdgeLen = 24;
        c.TotalLen = 80;
        c.CpUp.Name = "D12";
        outil = Librairie().addListedCutter(c);
        Holder h;
        h.Ident = "Pince ER";
        h.CpUp.Name = "HSK63";
        h.CpDn.Name = "ER32";
        composant = Librairie().addListedHolder(h);
        Tool t;
        t.Ident = "Montage 1";
        t.NumType = 2;
        assemblage = Librairie().addTool(t);
    }

    QString dossier;
    QString cle;
    int reaffichages = 0;
    QList<QByteArray> txfVus;
    int outil = 0, composant = 0, assemblage = 0;
};

TEST_F(ExportsElement, TheElementUnderTheMouseBecomesTheSelectionAndIsWritten)
{
    bibliotheque();
    QStringList appels;
    DispatchFormats::ecrivains().Ecriture_Librairie_XML = [&](const QString& chemin, int mode) {
        const ToolListe& lib = Librairie();
        appels << QStringLiteral("%1 %2 %3/%4/%5")
                      .arg(QFileInfo(chemin).fileName())
                      .arg(mode)
                      .arg(lib.Sel_Comp)
                      .arg(lib.Sel_Tool)
                      .arg(lib.Sel_Assm);
        return 0;
    };
    struct Cas {
        const char* cle;
        const char* appel;
        const char* preset;
    };
    for (const Cas& c : {Cas{"Outil_1", "a.xml 0 0/1/0", "Fraise D12.xml"}, Cas{"Comp_1", "a.xml 0 1/0/0", "Pince ER.xml"},
                         Cas{"Assm_1", "a.xml 0 0/0/1", "Montage 1.xml"}}) {
        SCOPED_TRACE(c.cle);
        appels.clear();
        cle = c.cle;
        reaffichages = 0;
        ScriptedUi ui;
        ui.fileNames << nouveau("a.xml");
        Click("mnuExportLibTool");
        EXPECT_EQ(appels, QStringList{c.appel});
        ASSERT_EQ(ui.fileRequests.size(), 1);
        EXPECT_EQ(ui.fileRequests[0].fileName, c.preset);
        EXPECT_EQ(ui.fileRequests[0].filter, MyLoadResString(1128));
        EXPECT_EQ(ui.fileRequests[0].title, MyLoadResString(1110));
        // A write that went well shows nothing; the view shows the selection again.
        EXPECT_TRUE(ui.boxes.isEmpty());
        EXPECT_EQ(reaffichages, 1);
    }
}

TEST_F(ExportsElement, AFolderNodeClearsTheSelectionAndWritesNothing)
{
    bibliotheque();
    int ecritures = 0;
    auto& e = DispatchFormats::ecrivains();
    e.Ecriture_Librairie_XML = [&](const QString&, int) { return ++ecritures, 0; };
    e.Export_PMLTH = [&](QString&, int) { return ++ecritures, 0; };
    e.Export_Macro_PowerMill = [&](const QString&, int, bool) { return ++ecritures, 0; };
    for (const char* item : {"mnuExportLibTool", "mnuExportSTL", "mnuExportLibToolPowerMill"}) {
        SCOPED_TRACE(item);
        Librairie().Sel_Tool = outil;
        Librairie().Sel_Comp = composant;
        cle = "LIB/Fraises";
        ScriptedUi ui;
        Click(item);
        EXPECT_EQ(Librairie().Sel_Tool, 0);
        EXPECT_EQ(Librairie().Sel_Comp, 0);
        EXPECT_EQ(Librairie().Sel_Assm, 0);
        EXPECT_TRUE(ui.fileRequests.isEmpty());
        EXPECT_TRUE(ui.boxes.isEmpty());
    }
    EXPECT_EQ(ecritures, 0);
}

TEST_F(ExportsElement, AFailedWriteIsShownAndNoLongerLooksLikeSuccess)
{
    bibliotheque();
    cle = "Outil_1";
    for (const auto& [code, texte] : {std::pair{4, 1100}, std::pair{1, 1114}, std::pair{53, 1107}}) {
        DispatchFormats::ecrivains().Ecriture_Librairie_XML = [code = code](const QString&, int) { return code; };
        ScriptedUi ui;
        ui.fileNames << nouveau("a.xml");
        Click("mnuExportLibTool");
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(texte));
        EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Critical);
        EXPECT_EQ(ui.boxes[0].title, DocumentBibliotheque::TitreMessages());
    }
}

// A name keeps its "/" in the library; the save dialog proposes it as one
// file name in the chosen folder, never a folder "D10" and a file "R2 Ref",
// and with the other characters a file name cannot hold replaced as the
// folder exports replace them.
TEST_F(ExportsElement, ANameWithASlashIsProposedAsOneFileName)
{
    bibliotheque();
    settings().Chemin_ToolLibWnc = "/wnc/tools";
    settings().Chemin_Macro_PowerMill = "/pm/macros";
    struct Cas {
        const char* item;
        const char* ident;
        const char* propose;
    };
    for (const Cas& c : {Cas{"mnuExportLibTool", "D10/R2 Ref", "D10_R2 Ref.xml"},
                         Cas{"mnuTXF", "D10/R2 Ref", "D10_R2 Ref.txf"},
                         Cas{"mnuExportSTL", "D10/R2 Ref", "D10_R2 Ref.stl"},
                         Cas{"mnuExportSTL", "Fraise: D12?", "Fraise_ D12_.stl"},
                         Cas{"mnuExportLibToolWnc", "D10/R2 Ref", "/wnc/tools/D10_R2 Ref.wkz"},
                         Cas{"mnuExportLibToolPowerMill", "D10/R2 Ref", "/pm/macros/D10_R2 Ref.mac"}}) {
        SCOPED_TRACE(c.item);
        Librairie().Cutters[outil].Ident = c.ident;
        cle = QStringLiteral("Outil_1");
        ScriptedUi ui; // no answer: every dialog is cancelled, nothing is written
        Click(c.item);
        ASSERT_FALSE(ui.fileRequests.isEmpty());
        EXPECT_EQ(ui.fileRequests[0].fileName, c.propose);
        EXPECT_EQ(Librairie().Cutters[outil].Ident, c.ident);
    }
}

TEST_F(ExportsElement, StlOfACutterNodeEqualsTheTestDriversExport)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const QString bib = testenv::fixture("stl/library.xml");
    ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(bib, 1, QString()), 0);
    ToolListe& lib = Librairie();
    int n = 0;
    for (int i = 1; i <= lib.NB_Tool_Ind; ++i)
        if (lib.Cutters[lib.Tool_Ind[i]].Ident == "Fraise D10")
            n = i;
    ASSERT_GT(n, 0);
    cle = QStringLiteral("Outil_%1").arg(n);
    const QString cible = nouveau("fraise.stl");
    {
        ScriptedUi ui;
        ui.fileNames << cible;
        Click("mnuExportSTL");
        EXPECT_EQ(ui.fileRequests[0].fileName, "Fraise D10.stl");
        EXPECT_EQ(ui.fileRequests[0].filter, MyLoadResString(1130));
        EXPECT_TRUE(ui.boxes.isEmpty());
    }
    const QByteArray menu = testenv::readAll(cible);
    ASSERT_FALSE(menu.isEmpty());
    ASSERT_TRUE(QFile::remove(cible));
    const auto r = testenv::runTltool({"export-stl", bib, "Fraise D10", cible});
    ASSERT_EQ(r.code, 0) << r.err.constData();
    EXPECT_EQ(menu, testenv::readAll(cible));
}

TEST_F(ExportsElement, AnExistingTxfFileIsAskedForAgainOnNoAndCancelEnds)
{
    bibliotheque();
    settings().Chemin_Export_Tebis = "/tebis";
    QStringList appels;
    DispatchFormats::ecrivains().Ecriture_Element_TXF = [&](const QString& chemin, int index, int genre, int entete) {
        appels << QStringLiteral("%1 %2 %3 %4").arg(QFileInfo(chemin).fileName()).arg(index).arg(genre).arg(entete);
        return 0;
    };
    const QString vieux = existant("vieux.txf");
    Librairie().Sel_Tool = outil;
    {
        ScriptedUi ui;
        ui.fileNames << vieux << vieux;
        ui.answers << ui::Answer::No << ui::Answer::Cancel;
        Click("mnuTXF");
        EXPECT_EQ(ui.fileRequests.size(), 2);
        EXPECT_EQ(ui.fileRequests[1].fileName, "Fraise D12.txf");
        EXPECT_EQ(ui.fileRequests[1].directory, "/tebis");
        EXPECT_EQ(ui.fileRequests[1].filter, MyLoadResString(1102));
        EXPECT_TRUE(appels.isEmpty());
        EXPECT_EQ(testenv::readAll(vieux), QByteArray("ancien\r\n"));
        EXPECT_EQ(reaffichages, 1);
    }
    {
        ScriptedUi ui;
        ui.fileNames << vieux;
        ui.answers << ui::Answer::Yes;
        Click("mnuTXF");
        EXPECT_EQ(appels, QStringList{QStringLiteral("vieux.txf %1 2 0").arg(outil)});
    }
    // The selection's elements in turn, each with its own dialog.
    appels.clear();
    Librairie().Sel_Comp = composant;
    Librairie().Sel_Assm = assemblage;
    ScriptedUi ui;
    ui.fileNames << nouveau("1.txf") << nouveau("2.txf") << nouveau("3.txf");
    Click("mnuTXF");
    EXPECT_EQ(appels, (QStringList{QStringLiteral("1.txf %1 1 0").arg(composant),
                                   QStringLiteral("2.txf %1 2 0").arg(outil),
                                   QStringLiteral("3.txf %1 3 0").arg(assemblage)}));
}

TEST_F(ExportsElement, Iso13399OfAnAssemblyShowsTheWarningThenWrites)
{
    bibliotheque();
    ScriptedUi ui;
    QStringList ordre;
    auto& e = DispatchFormats::ecrivains();
    e.Export_STP_Assm = [&](const QString& chemin, const Tool& t) {
        ordre << QStringLiteral("boxes %1").arg(ui.boxes.size()) << QFileInfo(chemin).fileName() << t.Ident;
        return 1;
    };
    e.Export_STP_Tool = [&](const QString&, const Cutter& c, int numero) {
        ordre << c.Ident << QString::number(numero);
        return 0; // a logged error
    };
    Librairie().Sel_Assm = assemblage;
    ui.fileNames << nouveau("m.p21");
    Click("mnuExportISO13399");
    EXPECT_EQ(ui.fileRequests[0].fileName, "Montage 1.p21");
    EXPECT_EQ(ui.fileRequests[0].filter, MyLoadResString(3233));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1304));
    EXPECT_EQ(ordre, (QStringList{"boxes 1", "m.p21", "Montage 1"}));

    // A cutter whose writer logged an error: the failure is shown.
    ordre.clear();
    Librairie().Sel_Assm = 0;
    Librairie().Sel_Tool = outil;
    ui.boxes.clear();
    ui.fileNames << nouveau("f.p21");
    Click("mnuExportISO13399");
    EXPECT_EQ(ordre, (QStringList{"Fraise D12", QString::number(outil)}));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1100));
}

// The exchange file's reader types every cutter an end mill and takes back
// no component: the box after a write says what will not come back (an end
// mill its coupling); an end mill with nothing else to lose gets no box.
TEST_F(ExportsElement, Iso13399SaysWhatTheFileWillNotGiveBack)
{
    bibliotheque();
    DispatchFormats::ecrivainsParDefaut();
    ToolListe& lib = Librairie();
    const QString entete = MyLoadResString(1113) + "\r\n\r\n" + MyLoadResString(19958);
    {
        ScriptedUi ui;
        lib.Sel_Tool = outil;
        ui.fileNames << nouveau("plate.p21");
        Click("mnuExportISO13399");
        EXPECT_TRUE(QFile::exists(nouveau("plate.p21")));
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, entete + "\r\n1 " + MyLoadResString(21564));
    }
    {
        Cutter& c = lib.Cutters[outil];
        c.NumType = 1;
        c.Type = AA_Module_Conversion::Nom_Type_Outil(1);
        c.Remark = "finition";
        ScriptedUi ui;
        ui.fileNames << nouveau("boule.p21");
        Click("mnuExportISO13399");
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, entete + "\r\n1 " + MyLoadResString(21154) + "\r\n1 " + MyLoadResString(21101) +
                                        "\r\n1 " + MyLoadResString(21564));
    }
    {
        lib.Sel_Tool = 0;
        lib.Sel_Comp = composant;
        ScriptedUi ui;
        ui.fileNames << nouveau("pince.p21");
        Click("mnuExportISO13399");
        ASSERT_EQ(ui.boxes.size(), 1);
        // Without outline, length or coupling diameters it has no model.
        EXPECT_EQ(ui.boxes[0].text,
                  entete + "\r\n1 " + MyLoadResString(21155) + "\r\n1 " + MyLoadResString(22600));
    }
}

TEST_F(ExportsElement, IgesWorksOnACopyOfTheCutter)
{
    bibliotheque();
    settings().Format_IGES = 2;
    struct Appel {
        int points;
        int format;
        QString n1, n2, n3;
    };
    QList<Appel> appels;
    DispatchFormats::ecrivains().SaveIgesContour = [&](const VBArray<ProfilPoint>&, int nb, const QString&, int format,
                                                       bool, const QString& n1, const QString& n2, const QString& n3) {
        appels.append({nb, format, n1, n2, n3});
        return 1;
    };
    ASSERT_EQ(Librairie().Cutters[outil].NbProfilFF, 0);
    Librairie().Sel_Tool = outil;
    Librairie().Sel_Assm = assemblage; // assemblies are not written
    ScriptedUi ui;
    ui.fileNames << nouveau("f.igs");
    Click("mnuIGES");
    ASSERT_EQ(appels.size(), 1);
    EXPECT_GT(appels[0].points, 0);
    EXPECT_EQ(appels[0].format, 2);
    EXPECT_EQ(appels[0].n1, QString());
    EXPECT_EQ(appels[0].n2, "D12");
    EXPECT_EQ(ui.fileRequests[0].fileName, "Fraise D12.igs");
    // The library's cutter still has no cutting profile.
    EXPECT_EQ(Librairie().Cutters[outil].NbProfilFF, 0);
    EXPECT_TRUE(ui.boxes.isEmpty());

    // A component: its own contour and its two coupling names; without a
    // contour the writer's own message is all the user sees.
    appels.clear();
    Librairie().Sel_Tool = 0;
    Librairie().Sel_Comp = composant;
    ui.fileNames << nouveau("p.igs");
    Click("mnuIGES");
    ASSERT_EQ(appels.size(), 1);
    EXPECT_EQ(appels[0].points, 0);
    EXPECT_EQ(appels[0].n1, "ER32");
    EXPECT_EQ(appels[0].n2, "HSK63");
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(ExportsElement, TheSecondPowerMillFilterCallsThePictureWriter)
{
    bibliotheque();
    settings().Chemin_Holder_PowerMill = "/pm/holders";
    settings().Chemin_Macro_PowerMill = "/pm/macros/";
    QStringList appels;
    auto& e = DispatchFormats::ecrivains();
    e.Export_PMLTH = [&](QString& c, int mode) { return appels << QStringLiteral("PMLTH %1 %2").arg(c).arg(mode), 0; };
    e.Export_PIC = [&](QString& c, int mode) { return appels << QStringLiteral("PIC %1 %2").arg(c).arg(mode), 0; };
    e.Export_Macro_PowerMill = [&](const QString& c, int mode, bool sansFin) {
        return appels << QStringLiteral("MAC %1 %2 %3").arg(c).arg(mode).arg(sansFin), 4;
    };
    cle = "Comp_1";
    for (int filtre : {2, 1}) {
        ScriptedUi ui;
        ui.fileNames << nouveau("h.pmlth");
        ui.filterIndexes << filtre;
        Click("mnuExportLibToolPowerMill");
        EXPECT_EQ(ui.fileRequests[0].fileName, "/pm/holders/Pince ER.pmlth");
        EXPECT_EQ(ui.fileRequests[0].directory, "/pm/holders");
        EXPECT_EQ(ui.fileRequests[0].filter, MyLoadResString(1154));
        // The PowerMill command shows every result, success included.
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1113));
        EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Information);
    }
    EXPECT_EQ(appels, (QStringList{"PIC " + nouveau("h.pmlth") + " 0", "PMLTH " + nouveau("h.pmlth") + " 0"}));

    // No selected node: the last clicked node's kind and number.
    appels.clear();
    cle.clear();
    SelectionArbre::etat().TypeNoeud = "Outil";
    SelectionArbre::etat().IndexNoeud = 1;
    ScriptedUi ui;
    ui.fileNames << nouveau("m.mac");
    Click("mnuExportLibToolPowerMill");
    EXPECT_EQ(ui.fileRequests[0].fileName, "/pm/macros/Fraise D12.mac");
    EXPECT_EQ(appels, QStringList{"MAC " + nouveau("m.mac") + " 0 0"});
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1100));
}

TEST_F(ExportsElement, TheRealPowerMillWritersFollowTheChosenFilter)
{
    bibliotheque();
    cle = "Comp_1";
    struct Cas {
        int filtre;
        const char* nom;
        QByteArray debut;
    };
    // The holder file says what it could not carry, as the menu's export
    // does (the component's class and its couplings, which the file does
    // not hold at all); the picture loses nothing of what it is for.
    const QString pertes = "\r\n\r\n" + MyLoadResString(19958) + "\r\n1 " + MyLoadResString(21158) + "\r\n1 " +
                           MyLoadResString(21793);
    for (const Cas& c : {Cas{1, "h.pmlth", "PMLTH 1\r\n"}, Cas{2, "h.pic", "   DuctPicture PICTURE FILE  h.pic  "}}) {
        ScriptedUi ui;
        ui.fileNames << nouveau(c.nom);
        ui.filterIndexes << c.filtre;
        Click("mnuExportLibToolPowerMill");
        EXPECT_TRUE(testenv::readAll(nouveau(c.nom)).startsWith(c.debut)) << c.nom;
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1113) + (c.filtre == 1 ? pertes : QString())) << c.nom;
    }
}

// A turning tool, alone or in an assembly, through the PowerMill command:
// no macro is written (it would edit a tool PowerMILL never created), and
// the box says nothing was written and names the tool under its heading.
TEST_F(ExportsElement, ThePowerMillMacroOfATurningToolIsNamedNotWritten)
{
    bibliotheque();
    DispatchFormats::ecrivainsParDefaut();
    ToolListe& lib = Librairie();
    Cutter tour;
    tour.Type = "ISOTURNING";
    tour.TypeTool = 2;
    tour.Ident = "Outil ext";
    tour.Unit = "MM";
    lib.addListedCutter(tour);
    const int seul = lib.NB_Tool_Ind; // its place in the listed cutters
    Tool t;
    t.Ident = "Ensemble tour";
    t.CutterIndex = lib.addCutter(tour);
    const int ensemble = lib.addTool(t);
    const struct {
        QString cle;
        const char* nom;
    } cas[] = {{QStringLiteral("Outil_%1").arg(seul), "Outil ext"},
               {QStringLiteral("Assm_%1").arg(ensemble), "Ensemble tour"}};
    for (const auto& k : cas) {
        SCOPED_TRACE(k.nom);
        cle = k.cle;
        const QString chemin = nouveau(QStringLiteral("%1.mac").arg(QLatin1String(k.nom)));
        ScriptedUi ui;
        ui.fileNames << chemin;
        Click("mnuExportLibToolPowerMill");
        EXPECT_FALSE(QFile::exists(chemin));
        ASSERT_EQ(ui.boxes.size(), 1);
        const QStringList l = ui.boxes[0].text.split("\r\n");
        EXPECT_EQ(l.value(0), MyLoadResString(1114));
        const int i = l.indexOf("1 " + MyLoadResString(21791));
        ASSERT_GE(i, 0) << ui.boxes[0].text.toStdString();
        EXPECT_EQ(l.value(i + 1), QStringLiteral("    ") + QLatin1String(k.nom));
    }
    // A milling cutter exported next still gets its macro, and a box with
    // no turning tool in it.
    cle = "Outil_1";
    ScriptedUi ui;
    ui.fileNames << nouveau("f.mac");
    Click("mnuExportLibToolPowerMill");
    EXPECT_TRUE(testenv::readAll(nouveau("f.mac")).contains("$ToolName='Fraise D12'"));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1113));
}

// The TXF and VERICUT exports of one element show the box the menu's exports
// of the library show: what the file leaves out of that element (before,
// they showed nothing at all).
TEST_F(ExportsElement, TheTxfAndVericutExportsOfOneElementSayWhatTheFileLeavesOut)
{
    bibliotheque();
    DispatchFormats::ecrivainsParDefaut();
    ToolListe& lib = Librairie();
    Cutter& c = lib.Cutters[outil];
    c.OrigineFolder = "LIB/Fraises";
    c.Remark = "finition";
    c.Length = 40;
    c.SettingLen = 55;
    lib.Sel_Tool = outil;
    const QString entete = MyLoadResString(1113) + "\r\n\r\n" + MyLoadResString(19958);
    auto lignes = [](const QString& boite) { return boite.split("\r\n"); };
    {
        ScriptedUi ui;
        ui.fileNames << nouveau("f.txf");
        Click("mnuTXF");
        EXPECT_TRUE(QFile::exists(nouveau("f.txf")));
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_TRUE(ui.boxes[0].text.startsWith(entete)) << ui.boxes[0].text.toStdString();
        EXPECT_TRUE(lignes(ui.boxes[0].text).contains("1 " + MyLoadResString(21001))) << ui.boxes[0].text.toStdString();
    }
    {
        ScriptedUi ui;
        ui.fileNames << nouveau("f.tls");
        Click("mnuExportVericut");
        EXPECT_TRUE(QFile::exists(nouveau("f.tls")));
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_TRUE(ui.boxes[0].text.startsWith(entete)) << ui.boxes[0].text.toStdString();
        const QStringList l = lignes(ui.boxes[0].text);
        for (int texte : {21101, 21102, 21574})
            EXPECT_TRUE(l.contains("1 " + MyLoadResString(texte))) << texte << "\n" << ui.boxes[0].text.toStdString();
    }
}

// The WorkNC export of one element lists what its files cannot carry, as the
// menu's export of the library does; an element that loses nothing shows no
// box at all.
TEST_F(ExportsElement, TheWorkncExportOfOneElementSaysWhatItsFilesLose)
{
    bibliotheque();
    DispatchFormats::ecrivainsParDefaut();
    settings().Chemin_HolderWnc = nouveau("Holder");
    settings().Chemin_ToolLibWnc = nouveau("Tools");
    settings().ExportHLX = true;
    ToolListe& lib = Librairie();
    const QString entete = MyLoadResString(1113) + "\r\n\r\n" + MyLoadResString(19958);
    {
        lib.Sel_Comp = composant;
        ScriptedUi ui;
        ui.fileNames << nouveau("Holder/Pince ER.hlx");
        Click("mnuExportLibToolWnc");
        EXPECT_TRUE(QFile::exists(nouveau("Holder/Pince ER.hld")));
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, entete + "\r\n1 " + MyLoadResString(21158) + "\r\n1 " + MyLoadResString(21501) +
                                        "\r\n1 " + MyLoadResString(21539));
    }
    {
        lib.Sel_Comp = 0;
        lib.Sel_Tool = outil;
        lib.Cutters[outil].Remark = "finition";
        ScriptedUi ui;
        ui.fileNames << nouveau("Tools/Fraise D12.wkz");
        Click("mnuExportLibToolWnc");
        EXPECT_TRUE(QFile::exists(nouveau("Tools/Fraise D12.wkz")));
        ASSERT_EQ(ui.boxes.size(), 1);
        // Its coupling D12 comes back from the connection tables; an end
        // mill has no cutter file before version 1: its tool file's corner
        // radius gives it back as an end mill. Without a length of its own its total length
        // is the tool file's length: it comes back.
        EXPECT_EQ(ui.boxes[0].text, entete + "\r\n1 " + MyLoadResString(21156) + "\r\n1 " + MyLoadResString(21101) +
                                        "\r\n1 " + MyLoadResString(21501) + "\r\n1 " + MyLoadResString(21812));
    }
    {
        // A basic holder without couplings or outline, alone in its file.
        Holder& h = lib.Holders[composant];
        h.NumTyp = 1;
        h.CpUp = Coupling();
        h.CpDn = Coupling();
        settings().ExportHLX = false;
        lib.Sel_Tool = 0;
        lib.Sel_Comp = composant;
        ScriptedUi ui;
        ui.fileNames << nouveau("Seul/Pince ER.hld");
        Click("mnuExportLibToolWnc");
        EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes.value(0).text.toStdString();
    }
    {
        // An assembly of components only is written as their stack's
        // outline, which comes back as a component named after the
        // assembly: the box names it.
        Tool& t = lib.Tools[assemblage];
        t.NumType = 0;
        t.HolderList.append(composant);
        t.NbHolder = 1;
        lib.Sel_Comp = 0;
        lib.Sel_Assm = assemblage;
        ScriptedUi ui;
        ui.fileNames << nouveau("Seul/Montage 1.hld");
        Click("mnuExportLibToolWnc");
        EXPECT_TRUE(QFile::exists(nouveau("Seul/Montage 1.hld")));
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, entete + "\r\n1 " + MyLoadResString(21539) + "\r\n1 " + MyLoadResString(23266) +
                                        "\r\n    Montage 1\r\n1 " + MyLoadResString(22550) +
                                        "\r\n    Pince ER -> Montage 1")
            << ui.boxes[0].text.toStdString();
    }
}

TEST_F(ExportsElement, WorkncPresetsFollowTheElementKind)
{
    bibliotheque();
    settings().Chemin_HolderWnc = "/wnc/holders";
    settings().Chemin_ToolLibWnc = "/wnc/tools";
    Librairie().Cutters[outil].Ident = "Fraise|D12";
    QStringList appels;
    auto& e = DispatchFormats::ecrivains();
    e.Export_WNC = [&](QString& c, int mode) { return appels << QStringLiteral("WNC %1 %2").arg(c).arg(mode), 0; };
    e.Export_WNC_Assm = [&](const QString& c, const Tool& t) { return appels << "WNC_Assm " + c + " " + t.Ident, 0; };
    Librairie().Sel_Comp = composant;
    Librairie().Sel_Tool = outil;
    Librairie().Sel_Assm = assemblage;
    Librairie().Tools[assemblage].NumType = 0;
    settings().ExportHLX = true;
    ScriptedUi ui;
    ui.fileNames << "/o/1" << "/o/2" << "/o/3";
    Click("mnuExportLibToolWnc");
    ASSERT_EQ(ui.fileRequests.size(), 3);
    EXPECT_EQ(ui.fileRequests[0].fileName, "/wnc/holders/Pince ER.hlx");
    EXPECT_EQ(ui.fileRequests[0].filter, MyLoadResString(1165));
    EXPECT_EQ(ui.fileRequests[1].fileName, "/wnc/tools/Fraise_D12.wkz");
    EXPECT_EQ(ui.fileRequests[1].filter, MyLoadResString(1152));
    EXPECT_EQ(ui.fileRequests[2].fileName, "/wnc/holders/Montage 1.hld");
    EXPECT_EQ(ui.fileRequests[2].filter, MyLoadResString(1153));
    EXPECT_EQ(appels, (QStringList{"WNC /o/1 0", "WNC /o/2 0", "WNC_Assm /o/3 Montage 1"}));
}

TEST_F(ExportsElement, CsvTakesCuttersOnlyAndVericutAsksItsOwnQuestion)
{
    bibliotheque();
    int csv = 0;
    QStringList vericut;
    auto& e = DispatchFormats::ecrivains();
    e.Export_CSV = [&](const QString&, int) { return ++csv, 0; };
    e.Export_Vericut = [&](const QString& c, int mode) { return vericut << QStringLiteral("%1 %2").arg(c).arg(mode), 0; };
    Librairie().Sel_Comp = composant;
    {
        ScriptedUi ui;
        Click("mnuExportCSV");
        EXPECT_TRUE(ui.fileRequests.isEmpty());
        EXPECT_EQ(csv, 0);
        EXPECT_EQ(reaffichages, 1);
    }
    const QString vieux = existant("v.tls");
    for (ui::Answer r : {ui::Answer::No, ui::Answer::Cancel, ui::Answer::Yes}) {
        ScriptedUi ui;
        ui.fileNames << vieux;
        ui.answers << r;
        Click("mnuExportVericut");
        EXPECT_EQ(ui.fileRequests.size(), 1);
        EXPECT_EQ(ui.fileRequests[0].fileName, MyLoadResString(1203));
        EXPECT_EQ(ui.boxes[0].text,
                  MyLoadResString(21955).arg(QDir::toNativeSeparators(vieux)) + "\r\n" + MyLoadResString(6105));
        EXPECT_EQ(ui.boxes[0].title, MyLoadResString(6100));
    }
    EXPECT_EQ(vericut, QStringList{vieux + " 0"});
    // The VERICUT command does not redisplay.
    EXPECT_EQ(reaffichages, 1);
}

TEST_F(ExportsElement, ViewTxfShowsTheElementAndRemovesTheTemporaryFile)
{
    bibliotheque();
    Librairie().Sel_Tool = outil;
    ScriptedUi ui;
    Click("mnuVoirTXF");
    ASSERT_EQ(txfVus.size(), 1);
    EXPECT_TRUE(txfVus[0].contains("Fraise D12"));
    // No file header: the element's block alone.
    EXPECT_FALSE(txfVus[0].contains("Tebis Tool Exchange Format"));
    EXPECT_FALSE(QFile::exists(AffichageTXF::Chemin_Fichier()));
    EXPECT_TRUE(ui.fileRequests.isEmpty());
    EXPECT_EQ(reaffichages, 0);
}

TEST_F(ExportsElement, TheViewerReloadsItsFileAtEachCommand)
{
    AffichageTXF f;
    ASSERT_TRUE(testenv::writeAll(AffichageTXF::Chemin_Fichier(), "PREMIER\r\n"));
    f.Recharger();
    EXPECT_EQ(f.RichTextBoxTXF->toPlainText(), "PREMIER\n");
    ASSERT_TRUE(testenv::writeAll(AffichageTXF::Chemin_Fichier(), "SECOND \xe9\r\n"));
    f.Recharger();
    EXPECT_EQ(f.RichTextBoxTXF->toPlainText(), QString::fromUtf8("SECOND é\n"));
    EXPECT_TRUE(f.RichTextBoxTXF->isReadOnly());
    EXPECT_EQ(f.windowTitle(), "Format TXF");
    QFile::remove(AffichageTXF::Chemin_Fichier());
}

TEST_F(ExportsElement, TheSourceDrawingOfAWorkncCutterIsNotEditable)
{
    bibliotheque();
    QStringList editeur;
    auto& s = EditeurProfil::services();
    s.Afficher = [&] { editeur << "Afficher"; };
    s.Charger_dxf = [&](const QString& c) { editeur << "dxf " + c; };
    s.Charger_SVG = [&](const QString& c) { editeur << "svg " + c; };
    s.Charger_HLD = [&](const QString& c) { editeur << "hld " + c; };
    s.GetSnap = [&] { editeur << "GetSnap"; };
    Librairie().Cutters[outil].OriginalFile = "/f/fraise.wkz";
    Librairie().Holders[composant].OriginalFile = "/f/pince.HLD";
    {
        cle = "Outil_1";
        ScriptedUi ui;
        Click("mnuOriginalFile");
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1610));
        EXPECT_TRUE(editeur.isEmpty());
        EXPECT_EQ(reaffichages, 1);
    }
    {
        Librairie().Cutters[outil].OriginalFile = "/f/fraise.svg";
        ScriptedUi ui;
        Click("mnuOriginalFile");
        EXPECT_EQ(editeur, (QStringList{"Afficher", "svg /f/fraise.svg", "GetSnap"}));
        EXPECT_EQ(EditeurProfil::valeurs().IdOutilEdite, outil);
        EXPECT_TRUE(EditeurProfil::valeurs().ProfilImport);
    }
    editeur.clear();
    {
        cle = "Comp_1";
        ScriptedUi ui;
        Click("mnuOriginalFile");
        EXPECT_EQ(editeur, (QStringList{"Afficher", "hld /f/pince.HLD", "GetSnap"}));
        EXPECT_EQ(EditeurProfil::valeurs().IdComposantEdite, composant);
    }
}

TEST_F(ExportsElement, ItemsWhoseWritersAreNotBuiltAreDisabled)
{
    DispatchFormats::ecrivainsParDefaut();
    for (const QString& item : MenuExportElement::Items()) {
        SCOPED_TRACE(item.toStdString());
        EXPECT_NE(MenuExportElement::Texte_Legende(item), 0);
        const bool pret = QStringList{"mnuExportLibTool", "mnuXML", "mnuTXF", "mnuVoirTXF", "mnuExportSTL", "mnuExportLibToolWnc",
                                      "mnuIGES", "mnuExportVericut", "mnuExportCSV", "mnuExportISO13399",
                                      "mnuExportLibToolPowerMill"}
                              .contains(item);
        EXPECT_EQ(MenuExportElement::Item_Disponible(item), pret);
    }
}

TEST_F(ExportsElement, TheDocumentationOfAnAssemblyIsPicturedAfterTheViewIsFitted)
{
    bibliotheque();
    QStringList ordre;
    MenuExportElement::services().reafficher = [&] { ordre << "reaffichage"; };
    DispatchFormats::ecrivains().Documentation_XML_Assemblage = [&](const QString& c, int a) {
        ordre << QStringLiteral("%1 %2").arg(QFileInfo(c).fileName()).arg(a);
        return 4;
    };
    cle = "Assm_1";
    {
        ScriptedUi ui;
        ui.fileNames << nouveau("doc.xml");
        Click("mnuXML");
        EXPECT_EQ(ordre, (QStringList{"reaffichage", QStringLiteral("doc.xml %1").arg(assemblage)}));
        EXPECT_EQ(ui.fileRequests[0].fileName, "Montage 1.xml");
        EXPECT_EQ(ui.fileRequests[0].filter, MyLoadResString(1200));
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1100));
    }
    // Any other node: the selection cleared, nothing else.
    ordre.clear();
    cle = "Outil_1";
    Librairie().Sel_Assm = assemblage;
    ScriptedUi ui;
    Click("mnuXML");
    EXPECT_TRUE(ordre.isEmpty());
    EXPECT_TRUE(ui.fileRequests.isEmpty());
    EXPECT_EQ(Librairie().Sel_Tool, 0);
    EXPECT_EQ(Librairie().Sel_Assm, 0);
}

} // namespace
