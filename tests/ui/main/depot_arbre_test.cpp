// Files dropped on the library tree: the order, the dispatch by extension and
// its messages, missing files, a failing file among others, one rebuild.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/editeurprofil.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/depot_arbre.h"
#include "ui/main/arbrecles.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/tallemo_frm.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

using DepotArbre::TreeViewTOOL_OLEDragDrop;
using Ressource::MyLoadResString;

// Drops files on the library tree through TreeViewTOOL_OLEDragDrop and checks what reached the
// library, which readers ran, which messages appeared and how often the tree was rebuilt. Each
// test writes its files into its own folder, creates a ScriptedUi that records boxes, status lines
// and rebuilds, then drops. The library, the settings, the reader table and the current folder
// outlive a test, so SetUp and TearDown bring them back to a known state. Since bibliotheque
// empties the library, a test calls it before setting a selection.
class Depot : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        EditeurProfil::reset();
        // Naming the folder after the running test keeps files such as lib.xml, written by more
        // than one test, apart.
        dossier = testenv::freshDir(
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A drop moves the process's current folder, so the one found here is kept for TearDown to
        // put back.
        courant = QDir::currentPath();
    }
    void TearDown() override
    {
        // Tests replace readers with lambdas that hold references to their own locals. Those
        // locals are gone by now, so the defaults must return before another test drops a file.
        DispatchFormats::lecteursParDefaut();
        EditeurProfil::reset();
        QDir::setCurrent(courant);
        model::reset();
    }
    // Returns the full path. The default content is enough where a lambda replaces the reader or
    // the extension is refused.
    QString fichier(const QString& nom, const QByteArray& contenu = "x\r\n")
    {
        const QString c = dossier + "/" + nom;
        EXPECT_TRUE(testenv::writeAll(c, contenu));
        return c;
    }
    // A native library file holding one listed cutter named `ident`.
    QString bibliotheque(const QString& nom, const QString& ident)
    {
        // Starting from an empty library, the saved file holds this one cutter and nothing from an
        // earlier call.
        model::reset();
        Cutter c;
        c.NumType = 2;
        c.Type = AA_Module_Conversion::Nom_Type_Outil(2);
        c.Ident = ident;
        c.Unit = "MM";
        c.Diameter = 10;
        Librairie().addListedCutter(c);
        const QString chemin = dossier + "/" + nom;
        EXPECT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(chemin, 1), 0);
        // Emptied again, so that a cutter found after the drop can only have come from the file.
        model::reset();
        return chemin;
    }
    QString dossier;
    QString courant;
};

// Follows the list order: Tool_Ind is read from 1 to NB_Tool_Ind and its entries are indexes into
// Cutters. An empty library gives an empty list.
QStringList identsOutils()
{
    QStringList v;
    const ToolListe& lib = Librairie();
    for (int i = 1; i <= lib.NB_Tool_Ind; ++i)
        v << lib.Cutters[lib.Tool_Ind[i]].Ident;
    return v;
}

TEST_F(Depot, TwoNativeFilesLeaveTheSecondAndTheTreeIsRebuiltOnce)
{
    const QString a = bibliotheque("a.xml", "Premier");
    const QString b = bibliotheque("b.XML", "Second");
    // A selection other than 0, so that the 0 expected below shows the drop cleared it.
    Librairie().Sel_Tool = 3;
    ScriptedUi ui;
    // Three paths give 2: the absent one is passed over without a box, and b.XML still replaces
    // what a.xml loaded.
    EXPECT_EQ(TreeViewTOOL_OLEDragDrop({a, dossier + "/absent.xml", b}), 2);
    EXPECT_EQ(identsOutils(), QStringList{"Second"});
    EXPECT_EQ(Librairie().Sel_Tool, 0);
    EXPECT_EQ(ui.treeRebuilds, 1);
    EXPECT_TRUE(ui.boxes.isEmpty());
    // The current folder is the folder of the last file handled.
    EXPECT_EQ(QDir::currentPath(), QFileInfo(b).absolutePath());
}

// The name ends in .xml like a native library, so it is the heading in the content that sends this
// file to the HyperMill reader.
TEST_F(Depot, AHyperMillExportIsAnnouncedThenReadByItsReader)
{
    const QString h = fichier("hm.xml", "<!-- OPEN MIND Tool Database Export -->\r\n<?xml version=\"1.0\"?>\r\n");
    QStringList appels;
    DispatchFormats::lecteurs().Lecture_HyperMILL_XML = [&](const QString& c, bool nouvelle, const QString& origine) {
        // A bool prints as 1 or 0, so the expected line hm.xml 1 '' means that nouvelle is true
        // and origine is empty.
        appels << QStringLiteral("%1 %2 '%3'").arg(QFileInfo(c).fileName()).arg(nouvelle).arg(origine);
        return 3;
    };
    ScriptedUi ui;
    TreeViewTOOL_OLEDragDrop({h});
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1429));
    EXPECT_EQ(appels, QStringList{"hm.xml 1 ''"});
    EXPECT_EQ(ui.treeRebuilds, 1);
}

TEST_F(Depot, EachExtensionReachesItsReaderInEitherLetterCaseOnly)
{
    QStringList appels;
    // Captured by reference: the loop sets it, and the lambdas that return it answer with the
    // current row's value.
    int code = 0;
    auto& l = DispatchFormats::lecteurs();
    // The comma operator records the call first and then returns code.
    l.Lecture_RGH = [&](const QString&, const QString& u) { return appels << "RGH " + u, code; };
    l.Lecture_HLD = [&](const QString&, int mode, float) { return appels << QStringLiteral("HLD %1").arg(mode), code; };
    l.Lecture_HLX = [&](const QString&, bool f) { return appels << QStringLiteral("HLX %1").arg(f), code; };
    l.Lecture_Vericut_XML = [&](const QString&) { return appels << "Vericut_XML", code; };
    // Returns a fixed 0, since in a .tls row code is the answer of the Vericut_XML reader tried
    // before it.
    l.Lecture_Vericut_TLS = [&](const QString&) { return appels << "Vericut_TLS", 0; };
    l.Lecture_WKZ = [&](const QString&, bool, const QString&, const QString& u) { return appels << "WKZ " + u, code; };
    l.Lecture_Esprit_ETL = [&](const QString&, bool n) { return appels << QStringLiteral("ETL %1").arg(n), code; };
    l.Lecture_PMLTH = [&](const QString&, bool, int mode, float) { return appels << QStringLiteral("PMLTH %1").arg(mode), code; };
    l.Lecture_TSet_TXF = [&](const QString&, int remplacer) { return appels << QStringLiteral("TSet %1").arg(remplacer), code; };
    l.Lecture_Librairie_TXF = [&](const QString&, bool n, const QString&) { return appels << QStringLiteral("TXF %1").arg(n), 0; };

    // One drop: the file name, what the reader answers, the calls expected in order and the
    // message number.
    struct Cas {
        const char* nom;
        int code;
        QStringList appels;
        int texte; // 0: no message
    };
    // Where two readers share an extension, the first one's answer decides. For a.tls, -4 hands
    // the file on to Vericut_TLS while -99 stops with message 6009. For a.txf, -1 hands it on to
    // Lecture_Librairie_TXF with n true, -6 and -20 stop with 1414 and 1420, and 0 ends quietly.
    const std::vector<Cas> cas = {
        {"a.rgh", 4, {"RGH MM"}, 6005},    {"a.RGH", 0, {"RGH MM"}, 0},
        {"a.hld", 4, {"HLD -1"}, 6005},    {"a.hlx", 999, {"HLX 0"}, 6014},
        {"a.HLX", 0, {"HLX 0"}, 0},        {"a.tls", -99, {"Vericut_XML"}, 6009},
        {"a.tls", -4, {"Vericut_XML", "Vericut_TLS"}, 0},
        {"a.wkz", 4, {"WKZ MM"}, 6006},    {"a.etl", 4, {"ETL 0"}, 11008},
        {"a.ETL", 0, {"ETL 0"}, 0},        {"a.pmlth", 4, {"PMLTH -1"}, 6015},
        {"a.txf", -1, {"TSet 0", "TXF 1"}, 0}, {"a.txf", -6, {"TSet 0"}, 1414},
        {"a.txf", -20, {"TSet 0"}, 1420},  {"a.txf", 0, {"TSet 0"}, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.nom).arg(c.code).toStdString());
        appels.clear();
        code = c.code;
        ScriptedUi ui;
        TreeViewTOOL_OLEDragDrop({fichier(c.nom)});
        EXPECT_EQ(appels, c.appels);
        if (c.texte) {
            // A fatal check: a wrong number of boxes ends the whole test here, since boxes[0]
            // might not exist.
            ASSERT_EQ(ui.boxes.size(), 1);
            EXPECT_EQ(ui.boxes[0].text, MyLoadResString(c.texte));
        } else {
            EXPECT_TRUE(ui.boxes.isEmpty());
        }
    }
    // A magazine file: the two counts in the status bar.
    code = 5;
    ScriptedUi ui;
    TreeViewTOOL_OLEDragDrop({fichier("t.TXF")});
    ASSERT_FALSE(ui.status2.isEmpty());
    // Only the ending of the line is compared, not the counts before it.
    EXPECT_TRUE(ui.status2.last().endsWith(MyLoadResString(2015)));
}

// Other tests here have .xml and .XML read, but .Xml is not. The message quotes the extension as
// written, between texts 1402 and 1403. No file is handled, hence the 0, yet the tree is still
// rebuilt once.
TEST_F(Depot, AMixedCaseExtensionIsRefusedWithItsName)
{
    ScriptedUi ui;
    EXPECT_EQ(TreeViewTOOL_OLEDragDrop({fichier("lib.Xml"), fichier("note.doc")}), 0);
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1402) + ".Xml" + MyLoadResString(1403));
    EXPECT_EQ(ui.boxes[1].text, MyLoadResString(1402) + ".doc" + MyLoadResString(1403));
    EXPECT_EQ(ui.treeRebuilds, 1);
}

TEST_F(Depot, ADrawingAmongOtherFilesOpensTheEditorOnceAndTheOthersAreRead)
{
    QStringList dessins;
    DispatchFormats::lecteurs().Ouvrir_Dessin = [&](const QString& c) { dessins << QFileInfo(c).fileName(); };
    int hld = 0;
    DispatchFormats::lecteurs().Lecture_HLD = [&](const QString&, int, float) { return ++hld, 0; };
    const QString bib = bibliotheque("lib.xml", "Fraise");
    Librairie().Sel_Assm = 2;
    ScriptedUi ui;
    // The drawing sits between the two others, so a drop that stopped at it would miss lib.xml.
    TreeViewTOOL_OLEDragDrop({fichier("a.hld"), fichier("profil.DXF"), bib});
    EXPECT_EQ(dessins, QStringList{"profil.DXF"});
    EXPECT_EQ(hld, 1);
    EXPECT_EQ(identsOutils(), QStringList{"Fraise"});
    EXPECT_EQ(ui.treeRebuilds, 1);
}

TEST_F(Depot, AFailingFileIsLoggedWithItsNameAndTheNextFilesAreRead)
{
    QStringList lus;
    // Adds its cutter before the fault, so the failing file leaves something for the drop to take
    // back.
    DispatchFormats::lecteurs().Lecture_RGH = [&](const QString& c, const QString&) -> int {
        Cutter c1;
        c1.Ident = QFileInfo(c).fileName();
        Librairie().addListedCutter(c1);
        if (c.endsWith("casse.rgh"))
            throw vb::RuntimeError(9, "Subscript out of range");
        lus << QFileInfo(c).fileName();
        return 0;
    };
    const QString casse = fichier("casse.rgh");
    ScriptedUi ui;
    // The broken file comes first, so bon.rgh is read only if the drop goes on after the fault.
    TreeViewTOOL_OLEDragDrop({casse, fichier("bon.rgh")});
    EXPECT_EQ(lus, QStringList{"bon.rgh"});
    // The failed file added nothing: what it read before its fault is taken back.
    ASSERT_EQ(Librairie().NB_Tool, 1);
    // Slot 1, not 2: the place taken by the cutter of casse.rgh has been freed.
    EXPECT_EQ(Librairie().Cutters[1].Ident, "bon.rgh");
    // The user is told which file failed and why.
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.contains(casse) && ui.boxes[0].text.contains("Subscript out of range"))
        << ui.boxes[0].text.toStdString();
    ASSERT_FALSE(ui.status2.isEmpty());
    // value(0) gives an empty string when no status line matches, so the check below fails
    // normally instead of reading past the list.
    const QString ligne = ui.status2.filter("Subscript out of range").value(0);
    EXPECT_TRUE(ligne.contains(casse)) << ligne.toStdString();
    const QByteArray journal = testenv::readAll(testenv::home() + "/error.log");
    EXPECT_TRUE(journal.contains("casse.rgh"));
    EXPECT_EQ(ui.treeRebuilds, 1);
}

TEST_F(Depot, ADroppedHolderFileIsReadAsAStandAloneComponent)
{
    // The content holds no name: the expected Ident, Porte, is the file name without its
    // extension.
    const QString porte = fichier("Porte.pmlth", "PMLTH 1\n#\n#\n20 40 40\n");
    ScriptedUi ui;
    TreeViewTOOL_OLEDragDrop({porte});
    EXPECT_TRUE(ui.boxes.isEmpty());
    ASSERT_EQ(Librairie().NB_Comp_Ind, 1);
    EXPECT_EQ(Librairie().Holders[Librairie().Comp_Ind[1]].Ident, "Porte");
    EXPECT_EQ(ui.treeRebuilds, 1);
}

TEST_F(Depot, ADroppedEspritToolFileIsReadIntoAssembliesOnTheMainWindowsTree)
{
    // Row 498 supplies T12, which names the assembly and, with T_ in front, its cutter; row 103
    // supplies the diameter, 10.
    const QString etl = fichier("Outils.ETL", "BEGIN_PROCESS\r\nBEGIN_OPERATION\r\nType;110;7;;;;1;\r\n"
                                              "Diametre;103;10;;mm;;2;\r\nNom;498;T12;;;;4;\r\n"
                                              "END_OPERATION\r\nEND_PROCESS\r\n");
    TALLEMO_FRM f;
    QWidget* vue = f.TreeViewTOOL->viewport();
    // Created after the window, so the counts start with the drop itself.
    ScriptedUi ui;
    QMimeData donnees;
    donnees.setUrls({QUrl::fromLocalFile(etl)});
    // Qt passes a drop only to a widget that accepted the drag entering it, so the enter event
    // goes first. Both go to the viewport, which receives the drag events of a scrolling view.
    QDragEnterEvent entree(QPoint(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vue, &entree);
    EXPECT_TRUE(entree.isAccepted());
    QDropEvent depot(QPointF(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vue, &depot);
    EXPECT_TRUE(depot.isAccepted());
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Assm, 1);
    EXPECT_EQ(lib.Tools[1].Ident, "T12");
    EXPECT_EQ(lib.Cutters[lib.Tools[1].CutterIndex].Ident, "T_T12");
    EXPECT_FLOAT_EQ(lib.Cutters[lib.Tools[1].CutterIndex].Diameter, 10);
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_EQ(ui.treeRebuilds, 1);

    // A file whose reading ends on a fault keeps what was read and says so.
    const QString faute = fichier("faute.etl", "BEGIN_OPERATION\r\nType;110;7;;;;1;\r\nEND_OPERATION\r\n"
                                               "BEGIN_OPERATION\r\nBizarre\r\n");
    // The first block is complete and becomes a second assembly beside T12; the row Bizarre then
    // ends the reading. Unlike the reader that throws in the casse.rgh test, this one keeps its
    // part and reports through a message.
    TreeViewTOOL_OLEDragDrop({faute});
    EXPECT_EQ(lib.NB_Assm, 2);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(11008));
}

// An entry of the reader table can be empty; the drop then answers with text 3160 instead of
// calling it.
TEST_F(Depot, ARowWithoutItsReaderSaysSo)
{
    auto& l = DispatchFormats::lecteurs();
    l.Lecture_PMLTH = nullptr;
    ScriptedUi ui;
    TreeViewTOOL_OLEDragDrop({fichier("h.pmlth")});
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(3160));
}

TEST_F(Depot, TheMainWindowsTreeTakesFilesDroppedFromOutside)
{
    const QString bib = bibliotheque("lib.xml", "Fraise");
    TALLEMO_FRM f;
    QWidget* vue = f.TreeViewTOOL->viewport();
    EXPECT_TRUE(vue->acceptDrops());
    ScriptedUi ui;
    QMimeData donnees;
    donnees.setUrls({QUrl::fromLocalFile(bib)});
    QDragEnterEvent entree(QPoint(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vue, &entree);
    EXPECT_TRUE(entree.isAccepted());
    QDropEvent depot(QPointF(5, 5), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vue, &depot);
    EXPECT_TRUE(depot.isAccepted());
    EXPECT_EQ(identsOutils(), QStringList{"Fraise"});
    EXPECT_EQ(ui.treeRebuilds, 1);

    // Data without files is not the drop's.
    model::reset();
    QMimeData texte;
    texte.setText("Fraise");
    QDropEvent autre(QPointF(5, 5), Qt::CopyAction, &texte, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vue, &autre);
    EXPECT_TRUE(identsOutils().isEmpty());
    // Still the 1 counted for the first drop, as the same ui has been recording since then.
    EXPECT_EQ(ui.treeRebuilds, 1);
}

} // namespace
