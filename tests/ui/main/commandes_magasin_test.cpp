// The magazine commands in the main window: the pocket pop-up's paste and
// delete seen in the tree, the addition's message, the properties window's
// resize, address mode and name, the magazine exports and the controller
// entries, and the pocket frame's editing.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "formats/tables/texte_cn.h"
#include "model/aa_module_conversion_magasin.h"
#include "model/assemblage.h"
#include "model/compte_rendu_lecture.h"
#include "model/elementcopie.h"
#include "model/library.h"
#include "model/magasin.h"
#include "model/magasin_commandes.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/commandes_magasin.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/formoptionstset.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/cadres_detail.h"
#include "ui/panels/chargement_outil_detail.h"
#include "ui/panels/edition_poche.h"
#include "ui/panels/selection_arbre.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace CommandesMagasin;
using Ressource::MyLoadResString;

namespace {

class MagasinFenetre : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::Charger_Lexique();
        model::reset();
        model::resetMagasin();
        Assemblage::reset();
        MagasinCommandes::reset();
        ElementCopie() = NoeudCopie{};
        SelectionArbre::etat() = SelectionArbre::EtatArbre{};
        AA_Module_Conversion::magasinHooks().remplirArbreLibrairie = [] { Chargement_outil::Remplir_Arbre_Librairie(); };
        fenetre = std::make_unique<TALLEMO_FRM>();
        fenetre->show();
        QApplication::processEvents();
        dossier = testenv::freshDir(
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override
    {
        if (FormOptionsTset* d = FormOptionsTset::Ouverte())
            delete d;
        fenetre.reset();
        DispatchFormats::ecrivainsParDefaut();
        DispatchFormats::lecteursParDefaut();
        AA_Module_Conversion::magasinHooks() = AA_Module_Conversion::MagasinHooks{};
        MagasinCommandes::reset();
        ElementCopie() = NoeudCopie{};
        SelectionArbre::etat() = SelectionArbre::EtatArbre{};
        model::reset();
        model::resetMagasin();
        Assemblage::reset();
        resetSettings();
    }
    static ToolListe& lib() { return model::library(); }
    ArbreCles& arbre() { return *fenetre->TreeViewTOOL; }
    QString texte(const QString& cle)
    {
        QTreeWidgetItem* n = arbre().noeud(cle);
        return n ? n->text(0) : QStringLiteral("<none>");
    }
    static void pockets(int n)
    {
        for (int i = 1; i <= n; ++i) {
            Tset t;
            t.Number = i;
            lib().addTset(t);
        }
    }
    static int cutter(const QString& ident, const QString& idn = QString())
    {
        Cutter c;
        c.Ident = ident;
        c.IDN = idn;
        c.Type = "ENDCUTTER";
        c.NumType = 2;
        c.Diameter = 10;
        c.Length = 70;
        return lib().addListedCutter(c);
    }
    static bool marque(const ScriptedUi& ui) { return ui.captionText.endsWith(" *"); }

    std::unique_ptr<TALLEMO_FRM> fenetre;
    QString dossier;
};

TEST_F(MagasinFenetre, MenuEntriesAreConnected)
{
    for (const char* nom : {"mnuAjouterTsetRacine", "mnuAjouterMagasin", "mnuAffichageElementTset", "mnuCopierTset",
                            "mnuCouperTset", "mnuCollerTset", "mnuAssignerTset", "mnuSupprimerTset",
                            "mnuProprieteTset(1)", "mnuProprieteTset(2)", "mnuProprieteTset(3)",
                            "mnuUpdateToolInfos", "mnuFiltreTset", "mnuAssignAll", "mnuValideTset",
                            "mnuEffaceAllTset", "mnuDisplayTset", "mnuAjouterTset", "mnuRAZMagasin",
                            "mnuRevoirCorrespondance", "mnuExportTset(1)", "mnuExportTset(2)", "mnuExportTset(3)"}) {
        QAction* a = fenetre->action(nom);
        ASSERT_NE(a, nullptr) << nom;
        EXPECT_TRUE(a->isEnabled()) << nom;
    }
    // The Heidenhain and Siemens readers and writers are installed: their
    // entries are captioned and enabled.
    for (const char* nom : {"MnuHeidenhain(1)", "MnuHeidenhain(2)", "MnuHeidenhain(3)", "MnuSiemens(1)",
                            "MnuSiemens(2)", "MnuSiemens(3)"}) {
        QAction* a = fenetre->action(nom);
        ASSERT_NE(a, nullptr) << nom;
        EXPECT_TRUE(a->isEnabled()) << nom;
        EXPECT_FALSE(a->text().isEmpty()) << nom;
    }
    EXPECT_EQ(fenetre->action("MnuSiemens(1)")->text(), MyLoadResString(11014));
}

TEST_F(MagasinFenetre, AddingTheSelectionShowsThePocket)
{
    const int c = cutter("Fraise D10");
    Chargement_outil::Remplir_Arbre_Librairie();
    ScriptedUi ui;
    lib().Sel_Tool = c;
    mnuAjouterMagasin_Click();
    ASSERT_EQ(lib().NB_Tset, 1);
    EXPECT_EQ(lib().Tsets[1].Name, "Fraise D10");
    EXPECT_EQ(lib().Sel_Tset, 1);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(5327) + "1");
    EXPECT_EQ(texte("Tset_1"), "T1 Fraise_D10");
    ASSERT_NE(arbre().noeud("LIB_TSET"), nullptr);
    EXPECT_TRUE(arbre().noeud("LIB_TSET")->isExpanded());
    EXPECT_TRUE(marque(ui));
}

// The status line counts the tools the magazine holds and those found in
// the library, after each command that changes the pockets; the machine
// table (none read here) plays no part.
TEST_F(MagasinFenetre, TheStatusLineCountsTheToolsInThePockets)
{
    pockets(4);
    const int a = cutter("Fraise D10");
    const int b = cutter("Foret D8");
    Chargement_outil::Remplir_Arbre_Librairie();
    ScriptedUi ui;
    const auto compte = [&ui](int outils, int trouves) {
        ASSERT_FALSE(ui.status1.isEmpty());
        EXPECT_EQ(ui.status1.last(), QString::number(outils) + MyLoadResString(2014));
        EXPECT_EQ(ui.status2.last(), QString::number(trouves) + MyLoadResString(2015));
    };
    for (const int c : {a, b}) {
        lib().Sel_Tset = 0;
        lib().Sel_Tool = c;
        fenetre->action("mnuAjouterMagasin")->trigger();
    }
    ASSERT_EQ(lib().Tsets[2].Name, "Foret D8");
    compte(2, 2);
    // A pocket holding a tool the library does not have.
    lib().Tsets[3].Name = QStringLiteral("ABSENT");
    fenetre->action("mnuValideTset")->trigger();
    compte(3, 2);
    // A pocket emptied.
    lib().Sel_Tset = 1;
    ui.answers << ui::Answer::Yes;
    fenetre->action("mnuSupprimerTset")->trigger();
    compte(2, 1);
    // The tool a pocket holds deleted from the library: no longer found.
    Chargement_outil::Remplir_Arbre_Librairie();
    fenetre->TreeViewTOOL->setCurrentItem(arbre().noeud(QStringLiteral("Outil_%1").arg(b)));
    ASSERT_NE(fenetre->TreeViewTOOL->currentItem(), nullptr);
    ui.answers << ui::Answer::Yes;
    fenetre->action("mnuEditionElement(6)")->trigger();
    ASSERT_FALSE(ui.status2.isEmpty());
    EXPECT_EQ(ui.status2.last(), QString::number(0) + MyLoadResString(2015));
}

TEST_F(MagasinFenetre, AnAppendedPocketAppearsInTheTree)
{
    pockets(1);
    lib().Tsets[1].Name = "occupied";
    lib().Tset_AddressMode = 1;
    const int c = cutter("T2");
    Chargement_outil::Remplir_Arbre_Librairie();
    ASSERT_EQ(arbre().noeud("Tset_2"), nullptr);
    ScriptedUi ui;
    lib().Sel_Tool = c;
    mnuAjouterMagasin_Click();
    ASSERT_EQ(lib().NB_Tset, 2);
    EXPECT_EQ(texte("Tset_2"), "T2 T2");
}

TEST_F(MagasinFenetre, PasteAndDeleteRefreshThePocketNodes)
{
    pockets(8);
    cutter("Fraise D10");
    Chargement_outil::Remplir_Arbre_Librairie();
    ScriptedUi ui;
    ElementCopie() = NoeudCopie{"Outil_1", "Fraise D10", {}, 0, 0, {}, {}};
    ElementCopie().Operation = 1; // copied in the tree
    lib().Sel_Tset = 3;
    mnuCollerTset_Click();
    EXPECT_EQ(texte("Tset_3"), "T3 Fraise_D10");
    EXPECT_EQ(ArbreCles::image(arbre().noeud("Tset_3")), "O");

    mnuCopierTset_Click();
    lib().Sel_Tset = 7;
    mnuCollerTset_Click();
    EXPECT_EQ(texte("Tset_7"), "T7 Fraise_D10_1");
    EXPECT_EQ(lib().Tsets[3].TwinNumber, 7);

    // Delete: No keeps the pocket, Yes empties it and clears the twin link.
    ui.answers = {ui::Answer::No};
    mnuSupprimerTset_Click();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(9030) + "Fraise_D10_1\r\n" + MyLoadResString(9031));
    EXPECT_EQ(ui.boxes[0].title, MyLoadResString(9032));
    EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Question);
    EXPECT_EQ(lib().Tsets[7].Name, "Fraise D10");
    ui.answers = {ui::Answer::Yes};
    mnuSupprimerTset_Click();
    EXPECT_EQ(texte("Tset_7"), "T7 ");
    EXPECT_EQ(ArbreCles::image(arbre().noeud("Tset_7")), "L");
    ASSERT_EQ(ui.boxes.size(), 3);
    EXPECT_EQ(ui.boxes[2].text, MyLoadResString(3790) + "7 -> Fraise D10");
    EXPECT_EQ(lib().Tsets[3].TwinNumber, 0);

    // A mark shows at once on the node.
    lib().Sel_Tset = 3;
    mnuProprieteTset_Click(3);
    EXPECT_EQ(ArbreCles::image(arbre().noeud("Tset_3")), "M");
}

TEST_F(MagasinFenetre, ClearAllAsksAndRebuildsAfterEitherAnswer)
{
    pockets(2);
    lib().Tsets[2].Name = "T";
    ScriptedUi ui;
    ui.answers = {ui::Answer::No, ui::Answer::Yes};
    mnuEffaceAllTset_Click();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1171));
    EXPECT_EQ(ui.boxes[0].title, MyLoadResString(1170));
    EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(lib().Tsets[2].Name, "T");
    EXPECT_TRUE(arbre().contient("Tset_2"));
    mnuEffaceAllTset_Click();
    EXPECT_TRUE(lib().Tsets[2].Name.isEmpty());
    EXPECT_EQ(lib().NB_Tset, 2);
    EXPECT_EQ(texte("Tset_2"), "T2 ");

    // Removing the magazine zeroes every element's magazine number: it asks
    // first, and No changes nothing.
    Cutter c;
    c.Ident = "Numérotée";
    c.Number = 7;
    const int outil = lib().addListedCutter(c);
    ui.boxes.clear();
    ui.answers = {ui::Answer::No, ui::Answer::Yes};
    mnuRAZMagasin_Click();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(19955));
    EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(lib().NB_Tset, 2);
    EXPECT_EQ(lib().Cutters[outil].Number, 7);
    EXPECT_TRUE(arbre().contient("LIB_TSET"));
    mnuRAZMagasin_Click();
    EXPECT_EQ(lib().Cutters[outil].Number, 0);
    EXPECT_FALSE(arbre().contient("LIB_TSET"));
}

TEST_F(MagasinFenetre, PropertiesWindowResizesTheMagazine)
{
    pockets(20);
    lib().Tsets[15].Name = "T15";
    cutter("T15");
    Chargement_outil::Remplir_Arbre_Librairie();
    ScriptedUi ui;
    FormOptionsTset* d = FormOptionsTset::Afficher();
    EXPECT_EQ(d->TextTaille->text(), "20");

    // Unchanged size: question 3757, Yes only rebuilds.
    d->CommandValid_Click();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(3757));
    EXPECT_EQ(ui.boxes[0].title, MyLoadResString(3759));

    d->TextTaille->setText("24");
    d->TextTaille_Validate();
    ui.answers = {ui::Answer::Yes};
    d->CommandValid_Click();
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[1].text, MyLoadResString(3758) + "24");
    EXPECT_EQ(ui.boxes[1].icon, ui::Icon::Exclamation);
    EXPECT_EQ(lib().NB_Tset, 24);
    for (int i = 21; i <= 24; ++i)
        EXPECT_EQ(texte("Tset_" + QString::number(i)), "T" + QString::number(i) + " ");

    // No: the box shows the count again, nothing changes.
    d->TextTaille->setText("10");
    d->TextTaille_Validate();
    ui.answers = {ui::Answer::No};
    d->CommandValid_Click();
    EXPECT_EQ(d->TextTaille->text(), "24");
    EXPECT_EQ(lib().NB_Tset, 24);

    d->TextTaille->setText("10");
    d->TextTaille_Validate();
    ui.answers = {ui::Answer::Yes};
    d->CommandValid_Click();
    EXPECT_EQ(lib().NB_Tset, 10);
    EXPECT_TRUE(arbre().contient("Tset_10"));
    EXPECT_FALSE(arbre().contient("Tset_11"));
    EXPECT_FALSE(arbre().contient("Tset_15"));
    EXPECT_EQ(lib().NB_Tool, 1);

    // A negative size is refused without a question.
    const int avant = ui.boxes.size();
    d->TextTaille->setText("-3");
    d->TextTaille_Validate();
    d->CommandValid_Click();
    EXPECT_EQ(ui.boxes.size(), avant);
    EXPECT_EQ(d->TextTaille->text(), "10");
    EXPECT_EQ(lib().NB_Tset, 10);
}

TEST_F(MagasinFenetre, PropertiesWindowStoresNameAndModeOnClose)
{
    ScriptedUi ui;
    FormOptionsTset* d = FormOptionsTset::Afficher();
    EXPECT_EQ(d->TextTaille->text(), "0");
    EXPECT_EQ(d->ComboModeAdressage->count(), 4);
    EXPECT_EQ(d->ComboModeAdressage->currentText(), MyLoadResString(3760));
    EXPECT_EQ(d->windowTitle(), MyLoadResString(3750));

    d->TextTsetName->setText("Magasin A");
    d->TextTsetName_Validate();
    EXPECT_EQ(lib().Tset_Name, "Magasin A");

    d->ComboModeAdressage->setCurrentIndex(2);
    EXPECT_EQ(lib().Tset_AddressMode, 0);
    d->close();
    QApplication::processEvents();
    EXPECT_EQ(lib().Tset_AddressMode, 2);
    EXPECT_TRUE(marque(ui));
    EXPECT_EQ(FormOptionsTset::Ouverte(), nullptr);
}

TEST_F(MagasinFenetre, MagazineXmlExportWithoutSelectionHoldsOnlyTheMagazine)
{
    pockets(2);
    lib().Tset_Name = "MAG";
    lib().Tsets[1].Name = "Fraise";
    lib().Tsets[1].Ident = "F1";
    cutter("Fraise");
    ScriptedUi ui;
    const QString chemin = dossier + "/Tset.xml";
    ui.fileNames = {chemin};
    mnuExportTset_Click(1);
    ASSERT_EQ(ui.fileRequests.size(), 1);
    EXPECT_EQ(ui.fileRequests[0].fileName, MyLoadResString(1210));
    EXPECT_EQ(ui.fileRequests[0].title, MyLoadResString(1110));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1213));
    EXPECT_EQ(ui.boxes[0].title, "TALLEMO V2.00");
    const QByteArray xml = testenv::readAll(chemin);
    EXPECT_TRUE(xml.contains("<ToolSet>"));
    EXPECT_EQ(xml.count("<Tset>"), 2);
    EXPECT_FALSE(xml.contains("<Cutter>"));
    EXPECT_FALSE(xml.contains("<Tool>"));
}

// The tool table reads a NAME cell up to its first blank and has no place
// for a pocket's folder nor its path: writing says so, naming the pockets
// that no longer find their assembly; a table that loses nothing shows no
// box at all.
TEST_F(MagasinFenetre, ToolTableExportNamesWhatTheTableCannotCarry)
{
    pockets(3);
    lib().Tsets[1].Name = "FRAISE-D10";
    lib().Tsets[2].Name = lib().Tsets[2].Ident = "Ensemble T12";
    lib().Tsets[2].Folder = "Assemblages";
    lib().Tsets[2].FullPath = "Assemblages/Ensemble T12";
    lib().Tsets[3].Name = lib().Tsets[3].Ident = "Fraise-torique-D12-R1";
    // Each of a known length: a pocket without one is named too.
    for (int i = 1; i <= 3; ++i)
        lib().Tsets[i].L = 80;
    ScriptedUi ui;
    ui.fileNames = {dossier + "/TOOL.T"};
    MnuHeidenhain_Click(2);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1213) + "\r\n\r\n" + MyLoadResString(19958) + "\r\n1 " +
                                    MyLoadResString(21151) + "\r\n    Ensemble T12\r\n1 " + MyLoadResString(21152) +
                                    "\r\n    Fraise-torique-D12-R1\r\n1 " +
                                    MyLoadResString(21153) + "\r\n1 " + MyLoadResString(21520));

    lib().Tsets[2] = Tset{};
    lib().Tsets[3] = Tset{};
    ScriptedUi seul;
    seul.fileNames = {dossier + "/TOOL2.T"};
    MnuHeidenhain_Click(2);
    ASSERT_EQ(seul.boxes.size(), 1);
    EXPECT_EQ(seul.boxes[0].text, MyLoadResString(1213));
}

// A TSet entry is the pocket's number, name, folder and path: the pocket's
// length, radius and type stay with the assembly it names, and the box says
// so; a pocket that names no element (a controller table's) loses them, and
// the box says that.
TEST_F(MagasinFenetre, TsetExportNamesThePocketValuesTheFileCannotCarry)
{
    pockets(2);
    lib().Tset_Name = "MAG";
    lib().Tsets[1].Name = lib().Tsets[1].Ident = "Fraise";
    lib().Tsets[1].L = 80;
    lib().Tsets[1].R = 5;
    lib().Tsets[1].Correspondance = 2;
    lib().Tsets[2] = lib().Tsets[1];
    lib().Tsets[2].Name = lib().Tsets[2].Ident = "Seule";
    lib().Tsets[2].Number = 2;
    lib().Tsets[2].Correspondance = 0;
    ScriptedUi ui;
    ui.fileNames = {dossier + "/mag.txf"};
    mnuExportTset_Click(2);
    ASSERT_EQ(ui.boxes.size(), 1);
    // Neither names an element the library holds: read back, both give the
    // control no length and no radius, and the box names them.
    const QString relues = MyLoadResString(23203) + " 80 -> 0, " + MyLoadResString(23204) + " 10 -> 0";
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1213) + "\r\n\r\n" + MyLoadResString(19958) + "\r\n1 " +
                                    MyLoadResString(21519) + "\r\n1 " + MyLoadResString(22820) + "\r\n2 " +
                                    MyLoadResString(23202) + "\r\n    Fraise : " + relues + "\r\n    Seule : " + relues);
}

TEST_F(MagasinFenetre, MagazineExportsCallTheirWritersAndShowTheirResult)
{
    int code = 0;
    QStringList appels;
    auto& e = DispatchFormats::ecrivains();
    e.Ecriture_TSet_TXF = [&](const QString&) {
        appels << "TSet";
        return code;
    };
    e.Ecriture_Macro_Magasin = [&](const QString&) {
        appels << "Macro";
        return code;
    };
    e.Lancement_Macro_PowerMill = [&](const QString&) {
        appels << "Lancement";
        return true;
    };
    settings().Chemin_Export_Tebis = "/tebis";
    settings().Chemin_Macro_PowerMill = "/pm";
    settings().LancementMacroAutomatique = true;
    struct Cas {
        int index;
        int code;
        QStringList appels;
        int texte;
        ui::Icon icone;
    };
    const Cas cas[] = {
        {2, 0, {"TSet"}, 1213, ui::Icon::Information},
        {2, 4, {"TSet"}, 1100, ui::Icon::Critical},
        {3, 0, {"Macro", "Lancement"}, 1213, ui::Icon::Information},
        {3, 1, {"Macro"}, 1114, ui::Icon::Critical},
        {3, 53, {"Macro"}, 1107, ui::Icon::Critical},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.index * 100 + k.code);
        ScriptedUi ui;
        ui.fileNames = {dossier + "/out"};
        appels.clear();
        code = k.code;
        mnuExportTset_Click(k.index);
        EXPECT_EQ(appels, k.appels);
        ASSERT_EQ(ui.fileRequests.size(), 1);
        EXPECT_EQ(ui.fileRequests[0].directory, k.index == 2 ? "/tebis" : "/pm");
        EXPECT_EQ(ui.fileRequests[0].fileName, MyLoadResString(k.index == 2 ? 1211 : 1212));
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(k.texte));
        EXPECT_EQ(ui.boxes[0].icon, k.icone);
    }
    // A cancelled dialog writes nothing and shows nothing.
    ScriptedUi ui;
    appels.clear();
    mnuExportTset_Click(2);
    EXPECT_TRUE(appels.isEmpty());
    EXPECT_TRUE(ui.boxes.isEmpty());
}

// Through the menu with the real reader: a table of another layout (no
// "[END]", decimal commas) is refused by a box that names it, and the
// library, its magazine and the modified mark are as they were, assembly
// creation on; a table with decimal commas and its end keeps its decimals.
TEST_F(MagasinFenetre, AToolTTheReadRefusesLeavesTheLibraryAsItWas)
{
    settings().Heidenhain_Creation_Assemblage = 1;
    Tool t;
    t.Ident = "Deja";
    lib().NB_Assm = lib().Tools.append(t);
    pockets(1);
    lib().Tsets[1].Name = "AVANT";
    const QString refuse = dossier + "/TOOL.T";
    ASSERT_TRUE(testenv::writeAll(refuse, testenv::readAll(testenv::fixture("toolt/autre_disposition.T"))));
    ScriptedUi ui;
    ui.captionText = MyLoadResString(3);
    ui.fileNames = {refuse};
    MnuHeidenhain_Click(1);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(3135) + "\r\n" + refuse);
    EXPECT_EQ(lib().NB_Assm, 1);
    EXPECT_EQ(lib().Tools.count(), 1);
    EXPECT_EQ(lib().Cutters.count(), 0);
    EXPECT_EQ(lib().NB_Tset, 1);
    EXPECT_EQ(lib().Tsets[1].Name, "AVANT");
    EXPECT_EQ(ui.captionText, MyLoadResString(3));

    ScriptedUi lu;
    lu.fileNames = {testenv::fixture("toolt/virgules.T")};
    MnuHeidenhain_Click(1);
    // A table read ends with its count box, as every import does.
    ASSERT_EQ(lu.boxes.size(), 1);
    EXPECT_TRUE(lu.boxes[0].text.startsWith(
        MyLoadResString(21730).arg(testenv::fixture("toolt/virgules.T")).arg(3).arg(2).arg(0)))
        << lu.boxes[0].text.toStdString();
    ASSERT_EQ(lib().NB_Tset, 2);
    EXPECT_FLOAT_EQ(lib().Tsets[1].L, 100.5f);
    EXPECT_FLOAT_EQ(lib().Tsets[2].R, 4.25f);
}

TEST_F(MagasinFenetre, ControllerEntriesWithTheirReadersAndWriters)
{
    int resultat = 0;
    QStringList appels;
    auto& l = DispatchFormats::lecteurs();
    l.Lecture_Tool_T = [&](const QString&, int creer) {
        appels << QStringLiteral("Tool_T %1").arg(creer);
        return resultat;
    };
    QString cause; // why the archive reader refused its file
    l.Lecture_Archive_Siemens = [&](const QString&) {
        appels << "Archive";
        if (!cause.isEmpty())
            CompteRendu::Noter_Cause(cause);
        return resultat;
    };
    auto& e = DispatchFormats::ecrivains();
    e.Export_Tool_T = [&](const QString&, int format) {
        appels << QStringLiteral("Export_Tool_T %1").arg(format);
        return resultat;
    };
    e.Ecriture_Programme_Mesure_Heidenhain = [&](const QString&) {
        appels << "Mesure_H";
        return resultat;
    };
    e.Ecriture_Programme_Outils_Siemens = [&](const QString&) {
        appels << "Outils_S";
        return resultat;
    };
    e.Ecriture_Programme_Mesure_Siemens = [&](const QString&) {
        appels << "Mesure_S";
        return resultat;
    };
    Actualiser(*fenetre);
    for (const char* nom : {"MnuHeidenhain(1)", "MnuHeidenhain(2)", "MnuHeidenhain(3)", "MnuSiemens(1)",
                            "MnuSiemens(2)", "MnuSiemens(3)"})
        EXPECT_TRUE(fenetre->action(nom)->isEnabled()) << nom;
    settings().Heidenhain_Creation_Assemblage = 1;
    settings().Heidenhain_Format_Export_Tool = 2;
    settings().Heidenhain_Repertoire = "/hh";
    MagasinCourant().Nom = "MACHINE";

    {
        // TOOL.T without a readable row: 3135, then the tree and the machine table.
        ScriptedUi ui;
        ui.fileNames = {dossier + "/TOOL.T"};
        resultat = 0;
        MnuHeidenhain_Click(1);
        EXPECT_EQ(appels.last(), "Tool_T 1");
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(3135) + "\r\n" + dossier + "/TOOL.T");
        EXPECT_EQ(ui.fileRequests[0].fileName, MyLoadResString(3133));
        EXPECT_TRUE(fenetre->TreeViewDetail->noeud("LIB")->text(0).startsWith("MACHINE"));
    }
    {
        // A Siemens archive of another format: 11042 with the file and why,
        // then the rebuilds; one that could not be read at all: the file and
        // the system's reason.
        ScriptedUi ui;
        ui.fileNames = {dossier + "/archive.ini", dossier + "/archive.ini"};
        fenetre->TreeViewDetail->vider();
        resultat = 2;
        cause = "pourquoi";
        MnuSiemens_Click(1);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(11042) + "\r\n" + dossier + "/archive.ini\r\npourquoi");
        ASSERT_NE(fenetre->TreeViewDetail->noeud("LIB"), nullptr);
        resultat = 1;
        cause = "Permission denied";
        MnuSiemens_Click(1);
        ASSERT_EQ(ui.boxes.size(), 2);
        EXPECT_EQ(ui.boxes[1].text, MyLoadResString(22359).arg(dossier + "/archive.ini", "Permission denied"));
        cause.clear();
    }
    {
        ScriptedUi ui;
        ui.fileNames = {dossier + "/TOOL.T"};
        resultat = 0;
        MnuHeidenhain_Click(2);
        EXPECT_EQ(appels.last(), "Export_Tool_T 2");
        EXPECT_EQ(ui.fileRequests[0].directory, "/hh");
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(3135));
    }
    // The program writers' results.
    struct Cas {
        int resultat;
        QString message;
    };
    const Cas cas[] = {{0, MyLoadResString(11038)},
                       {1, MyLoadResString(11037)},
                       {4, MyLoadResString(11040)},
                       {91, MyLoadResString(11041) + " 91"}};
    const std::function<void()> programmes[] = {[] { MnuHeidenhain_Click(3); }, [] { MnuSiemens_Click(2); },
                                                [] { MnuSiemens_Click(3); }};
    const char* const ecrivains[] = {"Mesure_H", "Outils_S", "Mesure_S"};
    for (const Cas& k : cas) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message() << ecrivains[i] << " " << k.resultat);
            ScriptedUi ui;
            ui.fileNames = {dossier + "/p"};
            resultat = k.resultat;
            programmes[i]();
            EXPECT_EQ(appels.last(), ecrivains[i]);
            ASSERT_EQ(ui.boxes.size(), 1);
            EXPECT_EQ(ui.boxes[0].text, k.message);
            // Heidenhain and Siemens programs both start in the Heidenhain folder.
            EXPECT_EQ(ui.fileRequests[0].directory, "/hh");
        }
    }
    {
        // A measuring program names the pockets it left out for want of a number.
        ScriptedUi ui;
        ui.fileNames = {dossier + "/p", dossier + "/p"};
        resultat = 0;
        e.Ecriture_Programme_Mesure_Siemens = [&](const QString&) {
            TexteCN::Noter_Poche_Sans_Numero(4, "FRAISE");
            return 0;
        };
        MnuSiemens_Click(3);
        MnuHeidenhain_Click(3);
        ASSERT_EQ(ui.boxes.size(), 2);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(11038) + "\r\n\r\n" + MyLoadResString(22355).arg(1) +
                                        "\r\n    " + MyLoadResString(22356).arg(4).arg("FRAISE"));
        // The next program starts without the last one's list.
        EXPECT_EQ(ui.boxes[1].text, MyLoadResString(11038));
    }
    {
        ScriptedUi ui;
        ui.fileNames = {dossier + "/p"};
        MnuSiemens_Click(2);
        EXPECT_EQ(ui.fileRequests[0].fileName, MyLoadResString(11035));
        EXPECT_EQ(ui.fileRequests[0].title, MyLoadResString(11033));
        EXPECT_EQ(appels.last(), "Outils_S");
    }
}

TEST_F(MagasinFenetre, PocketFrameWritesIntoTheSelectedPocket)
{
    pockets(2);
    const int c = cutter("Fraise");
    Tset& p = lib().Tsets[2];
    p.Name = "Fraise";
    p.Ident = "F";
    p.Adresse = c;
    p.Correspondance = 1;
    Chargement_outil::Remplir_Arbre_Librairie();
    lib().Sel_Tset = 2;
    ScriptedUi ui;
    panneaux::FrameDetail* cadres = Chargement_outil::cadres();
    ASSERT_NE(cadres, nullptr);
    ASSERT_NE(cadres->editionPoche, nullptr);
    panneaux::EditionPoche& e = *cadres->editionPoche;
    panneaux::FrameInfoTset& f = cadres->tset;
    EXPECT_FALSE(f.TextIdentTset->isReadOnly());

    f.TextIdentTset->setText("F22");
    e.TextIdentTset_Change();
    EXPECT_EQ(p.Ident, "F22");
    EXPECT_TRUE(marque(ui));
    // Without Update_IDN the element keeps its IDN.
    e.TextIdentTset_Validate();
    EXPECT_TRUE(lib().Cutters[c].IDN.isEmpty());
    settings().Update_IDN = true;
    e.TextIdentTset_Validate();
    EXPECT_EQ(lib().Cutters[c].IDN, "F22");
    EXPECT_EQ(texte("Tset_2"), "T2 F22");

    f.TextJumeauTset->setText("5.5");
    e.TextJumeauTset_Validate();
    EXPECT_EQ(p.TwinNumber, 6);
    f.TextJumeauTset->setText("99999");
    e.TextJumeauTset_Validate();
    EXPECT_EQ(p.TwinNumber, 6);
    f.TextSpeedMeas->setText("1200.5");
    e.TextSpeedMeas_Validate();
    EXPECT_EQ(p.SpeedMeas, 1200.5f);
    f.CheckMesureDiam[2]->setChecked(true);
    e.CheckMesureDiam_Click(2);
    EXPECT_EQ(p.LengthMeas, 1);
    EXPECT_EQ(p.RadiusMeas, 0);
    f.TextNomTset->setText("Autre");
    e.TextNomTset_Validate();
    EXPECT_EQ(p.Name, "Autre");

    // A pocket matched to a cutter that is gone: the status line says so.
    p.Adresse = 42;
    e.TextIdentTset_Validate();
    EXPECT_TRUE(ui.lastStatus().startsWith("Error sur TextIdentTset_Validate ref element 42 Erreur "));
}

} // namespace
