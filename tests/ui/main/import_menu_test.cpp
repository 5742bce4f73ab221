// The Import menu: every entry's dialog, reader call and result messages with
// stand-in readers, the native reader for real, the folder imports, failures
// and the menu's enabled entries.

#include <gtest/gtest.h>

#include <new>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "core/editeurprofil.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "formats/cam1/ecriture_worknc_export.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/application.h"
#include "ui/main/arbrecles.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/menu_import.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/selection_arbre.h"

namespace {

using Ressource::MyLoadResString;
using MenuImport::Mnu_Import_Click;

// Every reader the menu calls, answering `code` and writing down its name.
// Each call appends a cutter, as a read that took something in does: the
// menu leaves a library that a read did not change as it was.
struct Bouchons {
    int code = 0;
    QStringList appels;
    // The call noted and a cutter appended; the reader's answer.
    int lire(const QString& nom)
    {
        appels << nom;
        Librairie().addListedCutter(Cutter());
        return code;
    }

    void installer()
    {
        auto& l = DispatchFormats::lecteurs();
        l = DispatchFormats::Lecteurs();
#define B3(nom, T1, T2)                                                                  \
    l.nom = [this](const QString&, T1, T2) { return lire(#nom); };
#define B1(nom)                                                                          \
    l.nom = [this](const QString&) { return lire(#nom); };
#define V1(nom)                                                                          \
    l.nom = [this](const QString&) { lire(#nom); };
        B3(Lecture_Librairie_XML, bool, const QString&)
        B3(Lecture_CSV_Generique, bool, bool)
        B1(Lecture_ISO13399)
        B3(Lecture_DIN4000, bool, bool)
        B3(Lecture_MachiningCloud, bool, bool)
        B3(Lecture_TopSolid, bool, bool)
        B3(Lecture_Zoller, bool, bool)
        V1(Import_Composant_STL)
        // A model that adds nothing is told by the entry itself.
        l.Type_Fichier_PLY = [this](const QString&) {
            appels << "Type_Fichier_PLY";
            return code;
        };
        l.Lecture_PLY_Binaire = [this](const QString&) { appels << "Lecture_PLY_Binaire"; };
        l.Lecture_PLY_Texte = [this](const QString&) { appels << "Lecture_PLY_Texte"; };
        B3(Lecture_Librairie_TXF, bool, const QString&)
        l.Lecture_TSet_TXF = [this](const QString&, int remplacer) {
            return lire(QStringLiteral("Lecture_TSet_TXF %1").arg(remplacer));
        };
        l.Lecture_WinTool_Export = [this](const QString&, bool) { return lire("Lecture_WinTool_Export"); };
        B1(Lecture_Mastercam)
        B3(Lecture_HyperMILL_XML, bool, const QString&)
        B1(Lecture_Pokolm)
        B3(Lecture_NCSimul_Lib, bool, bool)
        B3(Lecture_NXF, bool, bool)
        B1(Lecture_Vericut_XML)
        B1(Lecture_Vericut_TLS)
        l.Lecture_WKZ = [this](const QString&, bool, const QString&, const QString& unite) {
            return lire("Lecture_WKZ " + unite);
        };
        l.Lecture_PMLTH = [this](const QString&, bool, int mode, float) {
            return lire(QStringLiteral("Lecture_PMLTH %1").arg(mode));
        };
        B1(Lecture_Base_PowerMill)
        l.VersionBasePowerMill = [] { return QStringLiteral("16"); };
        B1(Lecture_FeatureCAM_TDB)
        B1(Lecture_FeatureCAM_XML)
        l.Format_Fichier_CATIA = [this](const QString&) {
            appels << "Format_Fichier_CATIA";
            return 1;
        };
        B3(Lecture_CATIA_Chapter, bool, bool)
        l.Lecture_NX_DAT = [this](const QString&, bool) { return lire("Lecture_NX_DAT"); };
        l.Lecture_Esprit_ETL = [this](const QString&, bool) { return lire("Lecture_Esprit_ETL"); };
        B1(Lecture_Missler)
        B1(Lecture_SolidCAM_CSV)
        B3(Lecture_SolidCAM_TLV, bool, const QString&)
        B1(Lecture_SolidCAM_TLS)
        B1(Lecture_Fusion360_JSON)
        B1(Lecture_HSMLIB)
        l.Lecture_GDML = [this](const QString&, bool, int) { return lire("Lecture_GDML"); };
        l.Lecture_SVG = [this](const QString&, bool, int, int) { return lire("Lecture_SVG"); };
        l.Lecture_Repertoire = [this](const QString&, const QString& motif, int& fichiers, int&, bool) {
            lire("Lecture_Repertoire " + motif);
            fichiers += code;
            return 0.0;
        };
#undef B3
#undef B1
#undef V1
    }
};

class ImportMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        DocumentBibliotheque::servicesParDefaut();
        MenuImport::servicesParDefaut();
        EditeurProfil::reset();
        ui::clearAbort();
        dossier = testenv::freshDir(
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override
    {
        DispatchFormats::lecteursParDefaut();
        DocumentBibliotheque::servicesParDefaut();
        MenuImport::servicesParDefaut();
        EditeurProfil::reset();
        SelectionArbre::etat().DossierSelectionne.clear();
        model::reset();
    }
    // An existing file of the folder.
    QString fichier(const QString& nom, const QByteArray& contenu = "x\r\n")
    {
        const QString c = dossier + "/" + nom;
        EXPECT_TRUE(testenv::writeAll(c, contenu));
        return c;
    }
    QString dossier;
};

// The text of a row: a number, or none (0).
QString texte(int n) { return n ? MyLoadResString(n) : QString(); }

TEST_F(ImportMenu, EveryEntryTurnsItsReaderResultsIntoTheRowsMessages)
{
    struct Resultat {
        int code;
        int texte;      // 0: no message
        bool fin;
    };
    struct Entree {
        int index;
        const char* fichier;
        const char* lecteur;         // the first reader called
        std::vector<Resultat> resultats;
        int nomTexte;                // the default name (0: none, -1: the literal)
        const char* nomLitteral;
        bool horodate;
    };
    const std::vector<Entree> entrees = {
        {1, "a.xml", "Lecture_Librairie_XML", {{4, 0, false}, {0, 1425, false}, {-2, 1429, false}, {-3, 1435, false}, {-7, 1426, false}}, 0, "", false},
        {2, "a.csv", "Lecture_CSV_Generique", {{0, 4150, false}, {3, 4151, true}, {4, 4152, false}, {7, 0, false}}, 0, "", false},
        {13, "a.p21", "Lecture_ISO13399", {{9, 0, false}}, 0, "", false},
        {14, "a.xml", "Lecture_DIN4000", {{3, 0, false}, {0, 15003, false}, {-1, 1426, false}}, 15002, "", true},
        {15, "a.stl", "Import_Composant_STL", {{0, 0, false}}, 0, "", false},
        // A model that added no component: told as a file that gave nothing (-1).
        {16, "a.ply", "Type_Fichier_PLY", {{1, -1, true}, {0, -1, true}}, 0, "", false},
        {21, "a.txf", "Lecture_Librairie_TXF", {{-1, 1420, false}, {-2, 1410, false}, {-8, 1416, false}, {-11, 1424, false}, {-12, 1420, false}}, 0, "", false},
        {22, "a.txf", "Lecture_TSet_TXF 1", {{3, 0, false}, {-1, 1419, false}, {-8, 1420, false}, {-9, 1417, false}}, 0, "", false},
        {31, "a.txt", "Lecture_WinTool_Export", {{0, 0, false}, {4, 0, false}}, 0, "", false},
        {33, "a.xml", "Lecture_MachiningCloud", {{2, 0, false}, {0, 1431, false}, {-1, 1432, false}}, 0, "", false},
        {34, "a.txt", "Lecture_Mastercam", {{3, 0, false}}, 0, "", false},
        {35, "a.xml", "Lecture_HyperMILL_XML", {{1, 0, false}, {0, 1425, false}, {-1, 1426, false}}, 0, "", false},
        {36, "a.xml", "Lecture_Pokolm", {{1, 0, false}, {0, 1425, false}, {-1, 1426, false}}, 0, "", false},
        {37, "a.lib", "Lecture_NCSimul_Lib", {{0, 3139, false}, {3, 3156, false}, {5, 3139, false}, {4, 3153, true}, {9, 3138, true}}, 3154, "", true},
        // 5 with nothing left out reads as a plain success.
        {37, "a.NXF", "Lecture_NXF", {{5, 3139, false}}, 3154, "", true},
        {37, "a.txt", "", {{0, 3155, true}}, 0, "", false},
        {38, "a.tls", "Lecture_Vericut_XML", {{0, 1425, false}, {-99, 6009, false}, {3, 0, false}}, 0, "", false},
        {41, "a.wkz", "Lecture_WKZ MM", {{4, 6006, false}, {0, 0, false}}, 1112, "", true},
        {51, "a.pmlth", "Lecture_PMLTH -1", {{0, 3139, false}, {4, 6015, true}, {2, 3138, true}}, 1155, "", true},
        {52, "a.mdb", "Lecture_Base_PowerMill", {{0, 3139, false}, {5, 6023, true}, {6, 6030, true}, {1, 3138, true}}, 1155, "", true},
        {53, "a.tdb", "Lecture_FeatureCAM_TDB", {{0, 3139, false}, {4, 3138, true}}, 3183, "", true},
        {53, "a.Xml", "Lecture_FeatureCAM_XML", {{0, 3139, false}}, 3183, "", true},
        // A refused extension reads nothing: the library is left as it was.
        {53, "a.dat", "", {{0, 3188, true}}, 3183, "", true},
        {61, "a.csv", "Format_Fichier_CATIA", {{0, 3139, false}, {5, 3160, false}, {6, 3159, false}, {4, 3148, true}, {1, 3138, true}}, 3149, "", true},
        {62, "a.dat", "Lecture_NX_DAT", {{0, 3139, false}, {6, 3144, false}, {4, 3143, true}, {7, 3138, true}}, 3161, "", true},
        {63, "a.etl", "Lecture_Esprit_ETL", {{0, 3139, false}, {6, 4174, false}, {4, 4173, true}}, 4172, "", true},
        {64, "a.txt", "Lecture_Missler", {{0, 3139, false}, {6, 3195, false}, {4, 3194, true}}, 4171, "", true},
        {64, "a.xml", "Lecture_TopSolid", {{3, 0, false}, {0, 1431, false}, {-1, 1432, false}}, 4171, "", true},
        {64, "a.stp", "", {{0, 17001, true}}, 0, "", false},
        {65, "a.csv", "Lecture_SolidCAM_CSV", {{0, 3139, false}, {2, 18002, false}, {3, 18003, false}, {6, 3171, false}, {4, 3169, true}}, 3170, "", true},
        {65, "a.tlv", "Lecture_SolidCAM_TLV", {{0, 3139, false}, {2, 18002, false}, {4, 3169, true}, {-1, 3138, true}}, 3170, "", true},
        {65, "a.TLS", "Lecture_SolidCAM_TLS", {{5, 3160, false}}, 3170, "", true},
        {65, "a.doc", "", {{0, 18001, true}}, 0, "", false},
        {66, "a.json", "Lecture_Fusion360_JSON", {{0, 3139, false}, {6, 3178, false}, {4, 3177, true}}, 0, "", true},
        {67, "a.hsmlib", "Lecture_HSMLIB", {{0, 3139, false}, {6, 3808, false}, {4, 3807, true}}, 0, "", true},
        {68, "a.xml", "Lecture_Zoller", {{1, 0, false}, {0, 1431, false}, {-1, 1432, false}}, 16002, "", true},
        {71, "a.gdml", "Lecture_GDML", {{0, 3139, false}, {5, 3160, false}, {4, 3803, true}, {6, 3138, true}}, 0, "", false},
        {72, "a.svg", "Lecture_SVG", {{0, 3139, false}, {6, 3246, false}, {4, 3245, true}}, 0, "", false},
    };
    Bouchons b;
    b.installer();
    for (const Entree& e : entrees) {
        const QString chemin = fichier(QString::fromLatin1(e.fichier));
        for (const Resultat& r : e.resultats) {
            SCOPED_TRACE(QStringLiteral("entry %1 %2 result %3").arg(e.index).arg(e.fichier).arg(r.code).toStdString());
            model::reset();
            b.code = r.code;
            b.appels.clear();
            ScriptedUi ui;
            ui.captionText = MyLoadResString(3);
            ui.fileNames << chemin;
            Mnu_Import_Click(e.index);

            if (*e.lecteur) {
                ASSERT_FALSE(b.appels.isEmpty());
                EXPECT_EQ(b.appels.first(), QString::fromLatin1(e.lecteur));
            } else {
                EXPECT_TRUE(b.appels.isEmpty()) << b.appels.join(",").toStdString();
            }
            if (e.index != 15 && e.index != 16) {
                EXPECT_EQ(ModuleGeneral::FichierEnCours(), chemin);
            }
            // The reminders of entries 62 and 64 come before the dialog.
            QStringList textes;
            for (const ScriptedUi::Box& box : ui.boxes)
                textes << box.text;
            if (e.index == 62 || e.index == 64)
                textes.removeFirst();
            // The XML-family results and the bare format errors name their
            // file on a line of their own.
            const bool nomme = QList<int>{1425, 1426, 1431, 1432, 3153, 3156, 4151, 4152, 6006, 6009, 6015, 6023, 6030, 15003}
                                   .contains(r.texte);
            QString attendu = r.texte == -1 ? MyLoadResString(21300).arg(chemin, MyLoadResString(21302))
                              : nomme       ? texte(r.texte) + "\r\n" + chemin
                                            : texte(r.texte);
            // A read that succeeded (a bare success, no text, or a text
            // composed from what was kept) ends with one box: that text, the
            // file and what it added (the stand-in adds one cutter), or the
            // magazine's pockets for a TSet file.
            // A magazine-only native file ends with its pockets.
            const bool magasinXml = e.index == 1 && r.code == -3;
            const bool compose = (e.index == 2 && r.code == 4) || (e.index == 37 && r.code == 5) || magasinXml;
            const bool succes = !r.fin && (r.texte == 0 || compose || QList<int>{3139, 3160, 4150}.contains(r.texte));
            if (succes) {
                // The entries whose reader replaces the library say so, with
                // what it held before (nothing) and holds now.
                const QString extension = QFileInfo(chemin).suffix();
                const bool remplace = e.index == 2 || e.index == 61 || (e.index == 64 && extension == "xml") ||
                                      (e.index == 65 && (extension == "xml" || extension == "tlv"));
                const QString bilan =
                    e.index == 22 || magasinXml ? MyLoadResString(21956).arg(chemin).arg(0).arg(0)
                    : remplace ? MyLoadResString(21759).arg(chemin).arg(0).arg(0).arg(0).arg(1).arg(0).arg(0)
                               : MyLoadResString(21620).arg(chemin).arg(1).arg(0).arg(0);
                attendu = r.texte ? attendu + "\r\n" + bilan : bilan;
            }
            EXPECT_EQ(textes, r.texte || succes ? QStringList{attendu} : QStringList()) << textes.join(" | ").toStdString();
            EXPECT_EQ(ui.treeRebuilds, r.fin ? 0 : 1);
            EXPECT_EQ(ui.captionText, MyLoadResString(3) + (r.fin ? "" : " *"));
            const QString nom = r.fin ? QString() : e.nomTexte ? MyLoadResString(e.nomTexte) : QString();
            EXPECT_EQ(Librairie().Ident, nom);
            EXPECT_EQ(!Librairie().Date.isEmpty(), e.horodate && !r.fin);
        }
    }

    // The composed texts: the version of a refused PowerMill database, the
    // batch counts of the DXF and SQL folders.
    struct Compose {
        int index;
        const char* fichier;
        int code;
        QString texte;
        QString nom;
    };
    const Compose composes[] = {
        {52, "a.mdb", 4, MyLoadResString(6022) + " DBVersion : 16\r\n" + dossier + "/a.mdb", QString()},
        // Listed only (no automatic import): the box says how a drawing becomes an element.
        {12, "a.dxf", 3,
         MyLoadResString(1407) + "3" + MyLoadResString(1406) + "\r\n" +
             MyLoadResString(21848).arg(MyLoadResString(4079)),
         "Import DXF"},
        {32, "a.sql", 2, MyLoadResString(1407) + "2" + MyLoadResString(1408), QString()},
        // A TXF import ends with what it added and the folder it went into.
        {21, "a.txf", 0, MyLoadResString(19956).arg("a.txf").arg(1).arg(0).arg(0).arg(MyLoadResString(19957)),
         QString()},
    };
    for (const Compose& c : composes) {
        SCOPED_TRACE(c.index);
        model::reset();
        b.code = c.code;
        ScriptedUi ui;
        ui.fileNames << fichier(c.fichier);
        Mnu_Import_Click(c.index);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, c.texte);
        EXPECT_EQ(Librairie().Ident, c.nom);
    }
    {
        // With the automatic import each drawing was detected as it was read:
        // no next step to tell.
        model::reset();
        settings().Action_Importation_Automatique = true;
        b.code = 3;
        ScriptedUi ui;
        ui.fileNames << fichier("a.dxf");
        Mnu_Import_Click(12);
        settings().Action_Importation_Automatique = false;
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1407) + "3" + MyLoadResString(1406));
    }
    // The separators and unknown indexes do nothing.
    ScriptedUi ui;
    for (int i : {0, 10, 20, 70, 99})
        Mnu_Import_Click(i);
    EXPECT_TRUE(ui.fileRequests.isEmpty());
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(ImportMenu, CancelledDialogsReadAndShowNothing)
{
    Bouchons b;
    b.installer();
    ModuleGeneral::FichierEnCours() = QStringLiteral("/avant/fichier.xml");
    for (int i : MenuImport::Index()) {
        if (i == 3 || i == 11 || i == 42)
            continue; // no file dialog
        SCOPED_TRACE(i);
        b.appels.clear();
        ScriptedUi ui;
        ui.captionText = MyLoadResString(3);
        Mnu_Import_Click(i);
        EXPECT_EQ(ui.fileRequests.size(), 1);
        EXPECT_TRUE(b.appels.isEmpty());
        EXPECT_EQ(ui.boxes.size(), i == 62 || i == 64 ? 1 : 0); // the reminder alone
        EXPECT_EQ(ui.treeRebuilds, 0);
        EXPECT_EQ(ui.captionText, MyLoadResString(3));
        EXPECT_EQ(ModuleGeneral::FichierEnCours(), "/avant/fichier.xml");
        EXPECT_EQ(Librairie().NB_Tool + Librairie().NB_Comp, 0);
    }
    // The files of entries 2, 13, 15, 16, 34 and 36 must exist.
    for (int i : {2, 13, 15, 16, 34, 36}) {
        SCOPED_TRACE(i);
        b.appels.clear();
        ScriptedUi ui;
        ui.fileNames << dossier + "/absent.x";
        Mnu_Import_Click(i);
        EXPECT_TRUE(b.appels.isEmpty());
        EXPECT_TRUE(ui.boxes.isEmpty());
        EXPECT_EQ(ui.treeRebuilds, 0);
    }
    // Entries 15 and 16 keep FichierEnCours for themselves.
    ModuleGeneral::FichierEnCours() = QStringLiteral("/avant/fichier.xml");
    b.appels.clear();
    ScriptedUi ui;
    ui.fileNames << fichier("piece.stl");
    Mnu_Import_Click(15);
    EXPECT_EQ(b.appels, QStringList{"Import_Composant_STL"});
    EXPECT_EQ(ModuleGeneral::FichierEnCours(), "/avant/fichier.xml");
}

TEST_F(ImportMenu, DialogPropertiesAnEntryLeavesUnsetKeepTheirLastValues)
{
    Bouchons b;
    b.installer();
    ScriptedUi ui;
    settings().Chemin_Export_Tebis.clear();
    Mnu_Import_Click(1);
    Mnu_Import_Click(13);  // no title of its own
    settings().Chemin_ToolLibWnc = QStringLiteral("/wnc/outils");
    Mnu_Import_Click(41);
    Mnu_Import_Click(21);  // Tebis folder empty: the start folder stays
    settings().Chemin_Export_Tebis = QStringLiteral("/tebis");
    Mnu_Import_Click(22);
    settings().Fichier_Database_PowerMill = QStringLiteral("/pm/base.mdb");
    Mnu_Import_Click(52);
    Mnu_Import_Click(53);  // nothing but the filter
    ASSERT_EQ(ui.fileRequests.size(), 7);
    const auto& r = ui.fileRequests;
    EXPECT_EQ(r[0].title, MyLoadResString(1101));
    EXPECT_EQ(r[0].filter, MyLoadResString(1128));
    EXPECT_EQ(r[0].fileName, "");
    EXPECT_EQ(r[1].title, MyLoadResString(1101));
    EXPECT_EQ(r[1].filter, MyLoadResString(3233));
    EXPECT_EQ(r[1].fileName, "*.p21");
    EXPECT_EQ(r[2].title, MyLoadResString(1111));
    EXPECT_EQ(r[2].directory, "/wnc/outils");
    EXPECT_EQ(r[3].directory, "/wnc/outils");
    EXPECT_EQ(r[3].filter, MyLoadResString(1102));
    EXPECT_EQ(r[4].directory, "/tebis");
    EXPECT_EQ(r[5].fileName, "/pm/base.mdb");
    EXPECT_EQ(r[5].directory, "/tebis");
    EXPECT_EQ(r[6].title, MyLoadResString(3186));
    EXPECT_EQ(r[6].fileName, "/pm/base.mdb");
}

// A library of the given cutters and pockets written to a native file.
QString ecrireBibliotheque(const QString& chemin, const QStringList& outils, int poches)
{
    model::reset();
    for (const QString& n : outils) {
        Cutter c;
        c.NumType = 2;
        c.Type = QStringLiteral("ENDCUTTER");
        c.Ident = n;
        c.Unit = QStringLiteral("MM");
        c.Diameter = 10;
        Librairie().addListedCutter(c);
    }
    for (int i = 1; i <= poches; ++i) {
        Tset t;
        t.Name = QStringLiteral("Poche %1").arg(i);
        Librairie().addTset(t);
    }
    EXPECT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(chemin, 1), 0);
    model::reset();
    return chemin;
}

TEST_F(ImportMenu, NativeLibraryEntryWithTheRealReader)
{
    DispatchFormats::lecteursParDefaut();
    const QString hypermill = fichier("hm.xml", "<!-- OPEN MIND Tool Database Export -->\n<omtdx>\n</omtdx>\n");
    const QString etranger = fichier("autre.xml", "<?xml version=\"1.0\"?>\n<Bibliotheque/>\n");
    const QString magasin = ecrireBibliotheque(dossier + "/magasin.xml", {}, 2);
    QByteArray lf = testenv::readAll(ecrireBibliotheque(dossier + "/bib.xml", {"Fraise D10", "Fraise D6"}, 0));
    lf.replace("\r\n", "\n");
    const QString bibliotheque = fichier("bib_lf.xml", lf);

    struct Cas {
        QString chemin;
        int texte;
        int outils;
        bool change; // the library changed: redrawn and marked modified
    };
    const Cas cas[] = {{hypermill, 1429, 1, false}, {etranger, 1426, 1, false}, {magasin, 1435, 1, true},
                       {bibliotheque, 0, 3, true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.chemin.toStdString());
        model::reset();
        Cutter deja;
        deja.Ident = QStringLiteral("Deja");
        Librairie().addListedCutter(deja);
        const QByteArray avant = testenv::readAll(c.chemin);
        ScriptedUi ui;
        ui.captionText = MyLoadResString(3);
        ui.fileNames << c.chemin;
        Mnu_Import_Click(1);
        QStringList textes;
        for (const auto& b : ui.boxes)
            textes << b.text;
        // "Format XML inconnu" names the file it speaks of.
        const QString attendu = MyLoadResString(c.texte) + (c.texte == 1426 ? "\r\n" + c.chemin : QString());
        // A read ends with the box of what it added ("Deja" was there before).
        if (c.texte == 1435) {
            // A magazine file ends with the pockets it gave.
            ASSERT_EQ(textes.size(), 1);
            EXPECT_TRUE(textes[0].startsWith(attendu + "\r\n" + MyLoadResString(21956).arg(c.chemin).section('%', 0, 0)))
                << textes[0].toStdString();
        } else {
            EXPECT_EQ(textes, QStringList{c.texte ? attendu : MenuImport::Texte_Bilan_Lecture(c.chemin, {1, 0, 0})});
        }
        // Appended to the library, never replacing it; a file that gave
        // nothing leaves it unmarked.
        EXPECT_EQ(Librairie().NB_Tool_Ind, c.outils);
        EXPECT_EQ(Librairie().Cutters[1].Ident, "Deja");
        EXPECT_EQ(ui.treeRebuilds, c.change ? 1 : 0);
        EXPECT_EQ(ui.captionText, MyLoadResString(3) + (c.change ? " *" : ""));
        // The file is read as it is.
        EXPECT_EQ(testenv::readAll(c.chemin), avant);
        EXPECT_FALSE(QFileInfo::exists(c.chemin + ".bak"));
    }
}

// The variants the peer programs and tool makers write, each through its
// Import entry and the real reader: what the file says comes in (counts,
// diameters, lengths with their decimals, point angle); a refused file
// leaves the library as it was, named in the box.
TEST_F(ImportMenu, PeerVariantsThroughTheirEntriesWithTheRealReaders)
{
    DispatchFormats::lecteursParDefaut();
    struct Cas {
        int entree;
        QString fichier;
        QStringList boites;     // with %1 for the file's path
        int fraises;            // stand-alone cutters after the read, "Deja" included
        float diametre = 0;     // of the last cutter read
        int avant = 0;          // boxes of the reader's own before those
    };
    const QString hsm = testenv::fixture("hsm/bibliotheque_utf16le.hsmlib");
    const QString tools = testenv::fixture("fusion/bibliotheque.tools");
    const QString latin = fichier("latin.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                               "<Tools xsi:noNamespaceSchemaLocation=\"DIN_4000_Schema.xsd\">\r\n");
    // Brackets nested far deeper than any library: refused at once, named.
    const QString profond =
        fichier("profond.json", "{\"data\": [" + QByteArray(100000, '[') + QByteArray(100000, ']') + "]}");
    // %2: the box that ends a read, the file and what it added.
    const Cas cas[] = {
        // A cutter neither its J22 nor its class's picture types: the
        // reader's box names it first.
        {14, testenv::fixture("din4000/edition_2021.xml"), {"%2"}, 2, 8.5f, 1},
        {14, latin, {MyLoadResString(1426) + "\r\n%1"}, 1},
        {35, testenv::fixture("omtdx/apostrophes.xml"), {"%2"}, 3, 12},
        {66, testenv::fixture("fusion/bibliotheque_2017.json"), {MyLoadResString(3139) + "\r\n%2"}, 2, 8.5f},
        {66, tools, {MyLoadResString(21600) + "\r\n%1"}, 1},
        {66, profond, {MyLoadResString(22100) + "\r\n%1"}, 1},
        // The holder of a layout the reader does not know is told first (the
        // reader's own box); "1,5" reads as every peer reader reads it.
        {67, hsm, {MyLoadResString(21601).arg(hsm, "1", "boring bar"), MyLoadResString(3139) + "\r\n%2"}, 4, 1.5f, 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier.toStdString());
        model::reset();
        Cutter deja;
        deja.Ident = QStringLiteral("Deja");
        Librairie().addListedCutter(deja);
        const QByteArray avant = testenv::readAll(c.fichier);
        ScriptedUi ui;
        ui.fileNames << c.fichier;
        Mnu_Import_Click(c.entree);
        QStringList textes;
        for (const auto& b : ui.boxes)
            textes << b.text;
        const ToolListe& lu = Librairie();
        const QString bilan = MyLoadResString(21620)
                                  .arg(QDir::toNativeSeparators(c.fichier))
                                  .arg(lu.Cutters.count() - 1)
                                  .arg(lu.Holders.count())
                                  .arg(lu.Tools.count());
        QStringList attendus;
        for (const QString& b : c.boites)
            attendus << QString(b).replace("%1", c.fichier).replace("%2", bilan);
        EXPECT_EQ(textes.mid(c.avant), attendus) << textes.join(" | ").toStdString() << "\n" << attendus.join(" | ").toStdString();
        EXPECT_EQ(textes.size(), c.avant + attendus.size());
        ASSERT_EQ(Librairie().NB_Tool_Ind, c.fraises);
        EXPECT_EQ(Librairie().Cutters[1].Ident, "Deja");
        if (c.fraises > 1) {
            EXPECT_FLOAT_EQ(Librairie().Cutters[Librairie().NB_Tool].Diameter, c.diametre);
        }
        EXPECT_EQ(testenv::readAll(c.fichier), avant);
    }
    // The DIN 4000 drill: its decimals and its point angle as written.
    model::reset();
    ScriptedUi ui;
    ui.fileNames << testenv::fixture("din4000/edition_2021.xml");
    Mnu_Import_Click(14);
    ASSERT_EQ(Librairie().NB_Tool, 1);
    const Cutter& foret = Librairie().Cutters[1];
    EXPECT_EQ(foret.Ident, "Foret carbure 8,5 x 140");
    EXPECT_FLOAT_EQ(foret.UseableLen, 31.3f);
    EXPECT_FLOAT_EQ(foret.TotalLen, 103.25f);
    EXPECT_FLOAT_EQ(foret.PointAng, 140);
}

TEST_F(ImportMenu, PowerMillHolderEntryWithTheRealReader)
{
    DispatchFormats::lecteursParDefaut();
    const QString porte = fichier("Porte.pmlth", "PMLTH 1\r\n#\r\n#\r\n20 40 40\r\n30 32 25\r\n");
    const QString autre = fichier("autre.pmlth", "HOLDER\r\n");
    ScriptedUi ui;
    ui.fileNames << porte << autre;
    Mnu_Import_Click(51);
    Mnu_Import_Click(51);
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(3139) + "\r\n" + MenuImport::Texte_Bilan_Lecture(porte, {}));
    EXPECT_EQ(ui.boxes[1].text,
              MyLoadResString(6015) + "\r\n" + autre + "\r\n" + MyLoadResString(21612).arg("PMLTH ..."));
    ASSERT_EQ(Librairie().NB_Comp_Ind, 1);
    const Holder& h = Librairie().Holders[Librairie().Comp_Ind[1]];
    EXPECT_EQ(h.Ident, "Porte");
    EXPECT_EQ(h.Length, 50);
    EXPECT_EQ(Librairie().Ident, MyLoadResString(1155));
}

TEST_F(ImportMenu, EspritEntryWithTheRealReader)
{
    DispatchFormats::lecteursParDefaut();
    // Line feeds only: the entry reads it as it reads CR LF.
    const QString etl = fichier("outils.etl", "BEGIN_PROCESS\nBEGIN_OPERATION\nType;110;7;;;;1;\n"
                                              "Diametre;103;10;;mm;;2;\nNom;498;T12;;;;4;\nEND_OPERATION\n"
                                              "END_PROCESS\n");
    const QString faute = fichier("faute.etl", "BEGIN_OPERATION\r\nType;110;7;;;;1;\r\nEND_OPERATION\r\n"
                                               "BEGIN_OPERATION\r\nBizarre\r\n");
    const QByteArray avant = testenv::readAll(etl);
    ScriptedUi ui;
    ui.fileNames << etl << faute;
    Mnu_Import_Click(63);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(3139) + "\r\n" + MenuImport::Texte_Bilan_Lecture(etl, {}));
    EXPECT_EQ(testenv::readAll(etl), avant);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Assm, 1);
    EXPECT_EQ(lib.Tools[1].Ident, "T12");
    EXPECT_FLOAT_EQ(lib.Cutters[lib.Tools[1].CutterIndex].Diameter, 10);
    EXPECT_EQ(lib.Ident, MyLoadResString(4172));

    Mnu_Import_Click(63);
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[1].text, MyLoadResString(4173));
    EXPECT_EQ(lib.NB_Assm, 2);
}

// A cut Esprit file through its entry, read into an open library whose
// assemblies have components without a length and cutters without a name
// or thread designation (what the reader's last pass fills in): the cut is
// told with its line and what was kept, the operation it stops in is left
// out, and the library's own elements, name and modified mark stay as they
// were, also when the file kept nothing.
TEST_F(ImportMenu, ACutEspritFileLeavesTheOpenLibrarysAssembliesAsTheyWere)
{
    DispatchFormats::lecteursParDefaut();
    const QByteArray operation = "BEGIN_OPERATION\r\nType;110;7;;;;1;\r\nDiametre;103;10;;mm;;2;\r\n"
                                 "Longueur;105;40;;mm;;2;\r\nTotale;852;75;;mm;;2;\r\nNom;498;T12;;;;4;\r\n"
                                 "END_OPERATION\r\n";
    struct Cas {
        const char* nom;
        QByteArray octets;
        int assemblages; // kept of the file
    };
    const Cas cas[] = {
        {"rien.etl", "BEGIN_PROCESS\r\n" + operation.left(operation.indexOf("Nom;")), 0},
        {"un.etl", "BEGIN_PROCESS\r\n" + operation + "BEGIN_OPERATION\r\nType;110;7;;;;1;\r\n", 1},
        {"demi_ligne.etl", "BEGIN_PROCESS\r\n" + operation + "BEGIN_OPERATION\r\nType;110;7;;;;1;\r\nDiam", 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        model::reset();
        ToolListe& lib = Librairie();
        lib.Ident = QStringLiteral("Atelier");
        for (const float pas : {0.0f, 1.5f}) {
            Cutter fraise;
            fraise.Diameter = 10;
            fraise.Length = 63;
            fraise.TotalLen = 100;
            fraise.Pitch = pas;
            fraise.AssemblyOnly = 1;
            Holder porte;
            porte.AssemblyOnly = 1;
            Tool t;
            t.Ident = QStringLiteral("T%1").arg(lib.Tools.count() + 1);
            t.CutterIndex = lib.addCutter(fraise);
            t.HolderList.append(lib.addHolder(porte));
            t.NbHolder = 1;
            t.Length = 100;
            t.LengthToolHolder = 100;
            lib.addTool(t);
        }
        const auto siens = [&lib] {
            QStringList d;
            for (int i = 1; i <= 2; ++i)
                d << model::dumpCutter(lib.Cutters[i]) << model::dumpHolder(lib.Holders[i])
                  << model::dumpTool(lib.Tools[i]);
            return d;
        };
        const QStringList avant = siens();
        const QString chemin = fichier(QString::fromLatin1(c.nom), c.octets);
        ScriptedUi ui;
        ui.captionText = MyLoadResString(3);
        ui.fileNames << chemin;
        Mnu_Import_Click(63);

        const QString ligne = QString::number(c.octets.count('\n') + (c.octets.endsWith('\n') ? 0 : 1));
        // The read's last box tells the cut (an operation kept may have
        // said first what it estimated).
        ASSERT_FALSE(ui.boxes.isEmpty());
        const QString n = QString::number(c.assemblages);
        EXPECT_EQ(ui.boxes.last().text, c.assemblages == 0 ? MyLoadResString(21611).arg(chemin, ligne)
                                                           : MyLoadResString(21610).arg(chemin, ligne, n, n, n));
        ASSERT_EQ(lib.Tools.count(), 2 + c.assemblages);
        ASSERT_EQ(lib.Cutters.count(), 2 + c.assemblages);
        ASSERT_EQ(lib.Holders.count(), 2 + c.assemblages);
        EXPECT_EQ(siens(), avant);
        if (c.assemblages == 0) {
            EXPECT_EQ(lib.Ident, "Atelier");
            EXPECT_EQ(ui.captionText, MyLoadResString(3));
            EXPECT_EQ(ui.treeRebuilds, 0);
        } else {
            const Tool& lu = lib.Tools[3];
            EXPECT_EQ(lu.Ident, "T12");
            // The last pass gave the operation's component its length.
            EXPECT_FLOAT_EQ(lib.Holders[lu.HolderList[1]].Length, 35);
            EXPECT_EQ(ui.captionText, MyLoadResString(3) + " *");
        }
    }
}

// The NX entry with its real reader: the rows of a class the program does
// not take (turning tools) are named in the box that ends the read, after
// what it added; a database cut in the middle of a row is told as cut, with
// what was kept, never as read.
TEST_F(ImportMenu, NxEntryNamesWhatItLeavesOutAndTellsACutFile)
{
    DispatchFormats::lecteursParDefaut();
    const QString dat = fichier("outils.dat", "# TOOL_ASCII.DAT\r\n#CLASS END_MILL_NON_INDEXABLE\r\n"
                                              "FORMAT LIBRF DIA HEI\r\nDATA | E10 | 10 | 75\r\n#END_DATA\r\n"
                                              "#CLASS OD_TURNING\r\nFORMAT LIBRF\r\nDATA | T1\r\nDATA | T2\r\n"
                                              "#END_DATA\r\n");
    const QString coupe = fichier("coupe.dat", "# TOOL_ASCII.DAT\r\n#CLASS END_MILL_NON_INDEXABLE\r\n"
                                               "FORMAT LIBRF DIA HEI\r\nDATA | E10 | 10 | 75\r\nDATA | E12 | 1");
    {
        ScriptedUi ui;
        ui.fileNames << dat;
        Mnu_Import_Click(62);
        ASSERT_EQ(ui.boxes.size(), 2); // the reminder, then the read's box
        EXPECT_EQ(ui.boxes[1].text, MyLoadResString(3139) + "\r\n" + MenuImport::Texte_Bilan_Lecture(dat, {}) +
                                        "\r\n" + MyLoadResString(21305).arg(dat) + "\r\n" +
                                        MyLoadResString(22613).arg("OD_TURNING") + " (2)");
        EXPECT_EQ(Librairie().NB_Tool, 1);
    }
    model::reset();
    ScriptedUi ui;
    ui.fileNames << coupe;
    Mnu_Import_Click(62);
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[1].text, MyLoadResString(21610).arg(coupe, "5", "1", "0", "0"));
    EXPECT_EQ(Librairie().NB_Tool, 1);
    EXPECT_EQ(Librairie().Cutters[1].Ident, "E10");
}

TEST_F(ImportMenu, SolidCamLibraryEntryWithTheRealReader)
{
    // A tool library, a file that is no tool library and an assembly file:
    // each file read is left as it was, with nothing beside it.
    DispatchFormats::lecteursParDefaut();
    const QByteArray texte = testenv::readAll(testenv::fixture("solidcam_tlv/library.tlv"));
    const QString tlv = fichier("Outils.tlv", texte);
    const QString kit = fichier("kit.tlv", "<?xml version=\"1.0\"?>\r\n<toolsitemsmanager istoolkit=\"0\">\r\n");
    const QString tls = fichier("assemblage.tls", texte);
    ScriptedUi ui;
    ui.fileNames << tlv << kit << tls;
    Mnu_Import_Click(65);
    EXPECT_EQ(Librairie().Ident, "Outils");
    EXPECT_EQ(Librairie().NB_Tool, 5);
    EXPECT_EQ(Librairie().NB_Comp, 2);
    // The second tool library would replace the first: asked (Yes), and it
    // gives nothing, so the library stays.
    ui.answers << ui::Answer::Yes;
    Mnu_Import_Click(65);
    EXPECT_EQ(Librairie().NB_Tool, 5);
    Mnu_Import_Click(65);
    // The assembly file is not read whole and gives nothing: both told.
    ASSERT_EQ(ui.boxes.size(), 5);
    EXPECT_TRUE(ui.boxes[0].text.startsWith(MyLoadResString(3139) + "\r\n" + MyLoadResString(21759).arg(tlv).section('%', 0, 0)));
    EXPECT_TRUE(ui.boxes[1].text.startsWith(MyLoadResString(21757).arg(kit).section('%', 0, 0)));
    EXPECT_EQ(ui.boxes[2].text, MyLoadResString(18002));
    EXPECT_EQ(ui.boxes[3].text, MyLoadResString(3160));
    EXPECT_EQ(ui.boxes[4].text, MyLoadResString(21300).arg(tls, MyLoadResString(21302)));
    EXPECT_EQ(testenv::readAll(tlv), texte);
    EXPECT_EQ(testenv::readAll(tls), texte);
    QStringList fichiers = QDir(dossier).entryList(QDir::Files);
    fichiers.sort();
    EXPECT_EQ(fichiers, (QStringList{"Outils.tlv", "assemblage.tls", "kit.tlv"}));
}

TEST_F(ImportMenu, NcsimulEntryReadsExchangeFilesWithTheRealReader)
{
    DispatchFormats::lecteursParDefaut();
    const QString nxf = fichier("outils.nxf", testenv::readAll(testenv::fixture("ncsimul/nxf/outils.nxf")));
    const QString trop = fichier("trop.nxf", "BEGIN_TOOL\r\n|TOOL|1|A||99999999999|\r\nEND\r\n");
    struct Cas {
        QString chemin;
        int texte;
        int fraises;
    };
    // A read that left nothing out is a plain success.
    const Cas cas[] = {{nxf, 3139, 2}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.chemin.toStdString());
        model::reset();
        const QByteArray avant = testenv::readAll(c.chemin);
        ScriptedUi ui;
        ui.fileNames << c.chemin;
        Mnu_Import_Click(37);
        ASSERT_EQ(ui.boxes.size(), 1);
        // A failed read names the file and the line that stopped it.
        const QString attendu = c.texte == 3153    ? MyLoadResString(3153) + "\r\n" + c.chemin + "\r\n" +
                                                         MyLoadResString(21613).arg("2", QString())
                                : c.texte == 21611 ? MyLoadResString(21611).arg(QDir::toNativeSeparators(c.chemin), "7")
                                                   : MyLoadResString(c.texte);
        EXPECT_TRUE(ui.boxes[0].text.startsWith(attendu)) << ui.boxes[0].text.toStdString();
        EXPECT_EQ(Librairie().Cutters.count(), c.fraises);
        EXPECT_EQ(testenv::readAll(c.chemin), avant);
    }
    // A number too large for its field: the reader's box names it with its
    // line, the cutter is read without it, then the entry's own box.
    {
        model::reset();
        ScriptedUi ui;
        ui.fileNames << trop;
        Mnu_Import_Click(37);
        ASSERT_EQ(ui.boxes.size(), 2);
        EXPECT_TRUE(ui.boxes[0].text.contains(trop)) << ui.boxes[0].text.toStdString();
        EXPECT_TRUE(ui.boxes[0].text.contains(QString::fromUtf8("ligne 2 : TOOL 4 = « 99999999999 »")))
            << ui.boxes[0].text.toStdString();
        EXPECT_TRUE(ui.boxes[1].text.startsWith(MyLoadResString(3139))) << ui.boxes[1].text.toStdString();
        EXPECT_EQ(Librairie().Cutters.count(), 1);
    }
    // Read: the library, nameless, takes the import's name.
    model::reset();
    ScriptedUi ui;
    ui.fileNames << nxf;
    Mnu_Import_Click(37);
    EXPECT_EQ(Librairie().Ident, MyLoadResString(3154));
    EXPECT_EQ(Librairie().NB_Assm, 1);
}

TEST_F(ImportMenu, SolidCamEntryReadsExportsAndTablesWithTheRealReaders)
{
    DispatchFormats::lecteursParDefaut();
    const QString xml = fichier("export.xml", testenv::readAll(testenv::fixture("solidcam/export.xml")));
    const QString csv = fichier("table.csv", testenv::readAll(testenv::fixture("solidcam/table.csv")));
    const QString faute = fichier("faute.xml", "<?xml version=\"1.0\"?>\r\n<Results xmlns=\"x\">\r\n<tools>\r\n"
                                               "<tool name=\"A\">\r\n<svg>\r\n<g id=\"CUT\">\r\n"
                                               "<path d=\"M0,0 L1,1 0,0,0 1,1\"/>\r\n");
    const QString commentaire = fichier("commentaire.xml", "<!-- x -->\r\n<?xml version=\"1.0\"?>\r\n");
    struct Cas {
        QString chemin;
        int texte;
        int fraises;
        QString nom;
    };
    // The XML reader names the library after its file; the CSV reader leaves
    // it to the menu. An export that stops inside its list is told cut, at
    // its last line, and replaces nothing.
    const Cas cas[] = {{xml, 3139, 3, "export"},
                       {csv, 3139, 4, MyLoadResString(3170)},
                       {faute, 21611, 0, ""},
                       {commentaire, 3138, 0, ""}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.chemin.toStdString());
        model::reset();
        const QByteArray avant = testenv::readAll(c.chemin);
        ScriptedUi ui;
        ui.fileNames << c.chemin;
        Mnu_Import_Click(65);
        ASSERT_EQ(ui.boxes.size(), 1);
        // A failed read names the file and the line that stopped it.
        const QString attendu = c.texte == 3153    ? MyLoadResString(3153) + "\r\n" + c.chemin + "\r\n" +
                                                         MyLoadResString(21613).arg("2", QString())
                                : c.texte == 21611 ? MyLoadResString(21611).arg(QDir::toNativeSeparators(c.chemin), "7")
                                                   : MyLoadResString(c.texte);
        EXPECT_TRUE(ui.boxes[0].text.startsWith(attendu)) << ui.boxes[0].text.toStdString();
        EXPECT_EQ(Librairie().Cutters.count(), c.fraises);
        EXPECT_EQ(Librairie().Ident, c.nom);
        EXPECT_EQ(testenv::readAll(c.chemin), avant);
    }
}

TEST_F(ImportMenu, MagazineEntryShowsTheKindThenTheCounts)
{
    Bouchons b;
    b.installer();
    b.code = -1;
    int correspondance = 0;
    MenuImport::services().afficherCorrespondanceTset = [&] { ++correspondance; };
    DocumentBibliotheque::services().nbPochesMagasin = [] { return 24; };
    DocumentBibliotheque::services().compteOutilsTrouves = [] { return 20; };
    ScriptedUi ui;
    ui.fileNames << fichier("outils.txf");
    Mnu_Import_Click(22);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1419));
    EXPECT_EQ(correspondance, 1);
    EXPECT_EQ(ui.status1.value(0), "24" + MyLoadResString(2014));
    EXPECT_EQ(ui.status2.value(0), "20" + MyLoadResString(2015));
    EXPECT_EQ(ui.treeRebuilds, 1);
}

TEST_F(ImportMenu, WorkNCFileByExtension)
{
    Bouchons b;
    b.installer();
    int reponse = -1;
    DispatchFormats::lecteurs().Lecture_CTX = [&](const QString&, Cutter& c) {
        c.Ident = QStringLiteral("Fraise CTX");
        return reponse;
    };
    SelectionArbre::etat().DossierSelectionne = QStringLiteral("LIB/Fraises/Carbure");

    // A refused cutter file: its text and the file, no cutter.
    {
        ScriptedUi ui;
        ui.fileNames << fichier("f.ctx");
        Mnu_Import_Click(41);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(6028) + "\r\n" + dossier + "/f.ctx");
        EXPECT_EQ(Librairie().NB_Tool, 0);
        EXPECT_EQ(model::DossierImport(), dossier);
    }
    // An accepted one: appended in the selected folder, with its file.
    {
        reponse = 1;
        ScriptedUi ui;
        ui.fileNames << fichier("g.CTX");
        Mnu_Import_Click(41);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MenuImport::Texte_Bilan_Lecture(dossier + "/g.CTX", {}));
        ASSERT_EQ(Librairie().NB_Tool_Ind, 1);
        const Cutter& c = Librairie().Cutters[Librairie().Tool_Ind[1]];
        EXPECT_EQ(c.Ident, "Fraise CTX");
        EXPECT_EQ(c.OrigineFolder, "Fraises/Carbure");
        EXPECT_EQ(c.OriginalFile, dossier + "/g.CTX");
    }
    // An extension outside the seven: its text, the file and why; the
    // library is not named, stamped or marked modified.
    {
        model::reset();
        ScriptedUi ui;
        ui.captionText = MyLoadResString(3);
        ui.fileNames << fichier("h.abc");
        Mnu_Import_Click(41);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(6029) + "\r\n" + dossier + "/h.abc\r\n" +
                                        MyLoadResString(21614).arg("abc"));
        EXPECT_TRUE(Librairie().Ident.isEmpty());
        EXPECT_TRUE(Librairie().Date.isEmpty());
        EXPECT_EQ(ui.treeRebuilds, 0);
        EXPECT_EQ(ui.captionText, MyLoadResString(3));
    }
    // The holder and tool XML files share one reader, with their own texts.
    for (const auto& [nom, texteAttendu] : {std::pair{"a.hlx", 6014}, std::pair{"a.tlx", 6104}}) {
        ScriptedUi ui;
        DispatchFormats::lecteurs().Lecture_HLX = [](const QString&, bool) { return 999; };
        ui.fileNames << fichier(nom);
        Mnu_Import_Click(41);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(texteAttendu) + "\r\n" + dossier + "/" + nom);
    }
}

TEST_F(ImportMenu, FolderEntriesRefuseTheRootAndAskForTheHolderFolder)
{
    Bouchons b;
    b.installer();
    DispatchFormats::lecteurs().Lecture_BDCI = [&](const QString&, bool) {
        b.appels << "Lecture_BDCI";
        return 0;
    };
    int options = 0;
    MenuImport::services().ouvrirOptions = [&] { ++options; };
    settings().Chemin_HolderWnc = dossier;
    for (int i : {3, 42}) {
        for (const QString& choix : {QString(), QStringLiteral("/")}) {
            SCOPED_TRACE(QStringLiteral("%1 '%2'").arg(i).arg(choix).toStdString());
            ScriptedUi ui;
            if (!choix.isEmpty())
                ui.fileNames << choix;
            Mnu_Import_Click(i);
            ASSERT_EQ(ui.boxes.size(), 1);
            EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1601));
            EXPECT_TRUE(b.appels.isEmpty());
            EXPECT_EQ(ui.treeRebuilds, 0);
        }
    }
    // The WorkNC folder needs the holder folder; the BDCI tables hold no
    // holder: with fresh options they are read all the same.
    settings().Chemin_HolderWnc.clear();
    {
        ScriptedUi ui;
        ui.fileNames << dossier;
        Mnu_Import_Click(42);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1602));
        EXPECT_TRUE(b.appels.isEmpty());
    }
    EXPECT_EQ(options, 1);

    // A proper folder: the BDCI tables replace the library; tables that
    // give nothing leave it as it was, and the box says so.
    ScriptedUi ui;
    ui.fileNames << dossier;
    Mnu_Import_Click(3);
    EXPECT_EQ(b.appels, QStringList{"Lecture_BDCI"});
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.contains(QDir::toNativeSeparators(dossier))) << ui.boxes[0].text.toStdString();
    EXPECT_EQ(ui.treeRebuilds, 0);

    // A reading stopped by a failure: told first, then the count of what was
    // read before it, and the tree shows it.
    DispatchFormats::lecteurs().Lecture_BDCI = [&](const QString&, bool) {
        Cutter c;
        Librairie().addListedCutter(c);
        return 4;
    };
    ScriptedUi echec;
    echec.fileNames << dossier;
    Mnu_Import_Click(3);
    ASSERT_EQ(echec.boxes.size(), 2);
    EXPECT_EQ(echec.boxes[0].text, MyLoadResString(3138));
    EXPECT_EQ(echec.boxes[1].text,
              MyLoadResString(1400) + "1" + MyLoadResString(1404) + "\r\n" +
                  MyLoadResString(21759).arg(QDir::toNativeSeparators(dossier)).arg(0).arg(0).arg(0).arg(1).arg(0).arg(0));
    EXPECT_EQ(echec.treeRebuilds, 1);
}

TEST_F(ImportMenu, WorkNCFolderReport)
{
    settings().Chemin_HolderWnc = QStringLiteral("/wnc/holders");
    settings().AllOccurence = false;
    Librairie().Ident.clear();
    Cutter deja;
    Librairie().addListedCutter(deja);
    QStringList passes;
    // 12 files over the five passes, 10 new elements.
    DispatchFormats::lecteurs().Lecture_Repertoire = [&](const QString& d, const QString& motif, int& fichiers,
                                                         int& dossiers, bool recursif) {
        EXPECT_TRUE(recursif);
        EXPECT_EQ(d, dossier);
        EXPECT_EQ(model::DossierImport(), dossier);
        passes << motif + (DossierRacineWnc().isEmpty() ? "" : " racine");
        const int n = motif == "*.wkz" ? 6 : motif == "*.hld" ? 4 : motif == "*.tlx" ? 2 : 0;
        fichiers += n;
        dossiers += 1;
        for (int i = 0; i < (motif == "*.wkz" ? 6 : motif == "*.hld" ? 4 : 0); ++i)
            Librairie().addListedCutter(Cutter());
        return 0.0;
    };
    ScriptedUi ui;
    ui.fileNames << dossier;
    Mnu_Import_Click(42);
    EXPECT_EQ(passes, (QStringList{"*.wkz racine", "*.hld", "*.rgh", "*.hlx", "*.tlx"}));
    EXPECT_TRUE(DossierRacineWnc().isEmpty());
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Chargement de : 12  Composants\r\n"
                                               "Création de 10 Eléments\r\n\r\n"
                                               "Dossier %1 lu : 10 outil(s), 0 composant(s) et 0 assemblage(s) "
                                               "ajoutés à la bibliothèque.")
                                    .arg(dossier));
    EXPECT_EQ(Librairie().Ident, "WNC");
    EXPECT_FALSE(Librairie().Date.isEmpty());
    EXPECT_EQ(ui.treeRebuilds, 1);
}

// A folder the WorkNC export wrote, read back through the folder import:
// each assembly's stack is also written as a holder library beside its
// tool file, which the tool file reads; the holder-library pass must not
// read it again into an assembly without cutter.
TEST_F(ImportMenu, AWorkNcExportReadBackGivesEachToolOnce)
{
    for (bool hlx : {true, false}) {
        SCOPED_TRACE(hlx ? "holder libraries read" : "outlines read");
        model::reset();
        LECTURE_XML::Lecture_Librairie_XML(QStringLiteral(TALLEMO_SOURCE_DIR "/cnf/tool.xml"), 1, QString());
        const ToolListe& lib = Librairie();
        ASSERT_GT(lib.Tools.count(), 0);
        // A tool file is a tool: a stand-alone cutter comes back as an
        // assembly without holder.
        QStringList outils;
        for (int k = 1; k <= lib.Tool_Ind.count(); ++k)
            outils << lib.Cutters[lib.Tool_Ind[k]].Ident;
        QStringList assemblages;
        for (const Tool& t : lib.Tools) {
            outils << t.Ident;
            if (!t.HolderList.isEmpty())
                assemblages << t.Ident;
        }
        outils.sort();
        const QString export_ = testenv::freshDir(QStringLiteral("wnc_%1").arg(hlx));
        settings().Chemin_HolderWnc = export_ + QStringLiteral("/Holder");
        settings().Chemin_ToolLibWnc = export_ + QStringLiteral("/Tools");
        settings().ExportHLX = true;
        settings().Version_WNC = 7;
        QString chemin;
        ASSERT_EQ(ECRITURE_WORKNC::Export_WNC(chemin, -1), 0);

        model::reset();
        settings().LectureHLX = hlx;
        DispatchFormats::lecteursParDefaut();
        ScriptedUi ui;
        ui.fileNames << export_;
        Mnu_Import_Click(42);
        QStringList relus;
        for (const Tool& t : lib.Tools) {
            relus << t.Ident;
            EXPECT_GT(t.CutterIndex, 0) << t.Ident.toStdString();
        }
        relus.sort();
        EXPECT_EQ(relus, outils);
        for (const Tool& t : lib.Tools) {
            if (assemblages.contains(t.Ident)) {
                EXPECT_GT(t.HolderList.count(), 0) << t.Ident.toStdString();
            }
        }
        EXPECT_EQ(ui.boxes.size(), 1);
    }
}

TEST_F(ImportMenu, EachReaderStartsWithTheAbortFlagCleared)
{
    bool interrompu = true;
    DispatchFormats::lecteurs().Lecture_Zoller = [&](const QString&, bool, bool) {
        interrompu = ui::abortRequested();
        return 1;
    };
    ui::requestAbort();
    ScriptedUi ui;
    ui.fileNames << fichier("data.xml");
    Mnu_Import_Click(68);
    EXPECT_FALSE(interrompu);
}

TEST_F(ImportMenu, AFailureEscapingAReaderEndsTheCommandOnTheStatusLineAndInTheLog)
{
    settings().CreateLogFile = false;
    const QString journal = testenv::home() + "/error.log";
    QFile::remove(journal);
    // The readers fail half-way: what they added is taken back.
    Cutter avant;
    avant.Ident = "kept";
    Librairie().addListedCutter(avant);
    auto ajouter = [] {
        Cutter c;
        c.Ident = "half read";
        Librairie().addListedCutter(c);
        Librairie().Ident = "half read";
    };
    DispatchFormats::lecteurs().Lecture_HSMLIB = [ajouter](const QString&) -> int {
        ajouter();
        throw vb::RuntimeError(13, QStringLiteral("Type mismatch"));
    };
    DispatchFormats::lecteurs().Lecture_Repertoire = [ajouter](const QString&, const QString&, int&, int&,
                                                               bool) -> double {
        ajouter();
        throw std::runtime_error("disque plein");
    };
    settings().Chemin_HolderWnc = dossier;
    for (int i : {67, 42}) {
        SCOPED_TRACE(i);
        ScriptedUi ui;
        ui.captionText = MyLoadResString(3);
        const QString choisi = i == 67 ? fichier("a.hsmlib") : dossier;
        ui.fileNames << choisi;
        Mnu_Import_Click(i);
        // The user is told which file failed and why; the library is as it was.
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_TRUE(ui.boxes[0].text.contains(i == 67 ? QStringLiteral("Type mismatch") : QStringLiteral("disque plein")))
            << ui.boxes[0].text.toStdString();
        if (i == 67) {
            EXPECT_TRUE(ui.boxes[0].text.contains(choisi)) << ui.boxes[0].text.toStdString();
        }
        EXPECT_EQ(Librairie().NB_Tool, 1);
        EXPECT_EQ(Librairie().Cutters[1].Ident, "kept");
        EXPECT_TRUE(Librairie().Ident.isEmpty());
        EXPECT_EQ(ui.treeRebuilds, 0);
        EXPECT_EQ(ui.captionText, MyLoadResString(3));
        EXPECT_TRUE(ui.lastStatus().startsWith("ERROR SubRoutine Mnu_Import_Click in Module TALLEMO_FRM  - "));
        EXPECT_TRUE(Librairie().Date.isEmpty());
        EXPECT_TRUE(DossierRacineWnc().isEmpty());
    }
    const QString log = QString::fromLatin1(testenv::readAll(journal));
    EXPECT_TRUE(log.contains("ERROR SubRoutine Mnu_Import_Click in Module TALLEMO_FRM  - 13-Type mismatch"));
    EXPECT_TRUE(log.contains("disque plein"));
}

// A read that asks for more memory than the system gives stops there, and so
// does one whose tree of what it read would not fit (the tree asks for its
// room before it makes any node): the user is told, with the file, the
// library is as it was, and a tree begun is rebuilt for it.
TEST_F(ImportMenu, AReadOrItsTreeOutOfMemoryIsToldAndLeavesTheLibraryAsItWas)
{
    if (!testenv::allocationsRefusables())
        return;
    for (const bool parLArbre : {false, true}) {
        SCOPED_TRACE(parLArbre ? "the tree" : "the read");
        model::reset();
        Cutter avant;
        avant.Ident = "kept";
        Librairie().addListedCutter(avant);
        DispatchFormats::lecteurs().Lecture_HSMLIB = [parLArbre](const QString&) -> int {
            for (int i = 0; i < 3; ++i)
                Librairie().addListedCutter(Cutter());
            Librairie().Ident = "half read";
            if (!parLArbre)
                throw std::bad_alloc();
            return 0;
        };
        ArbreCles arbre;
        ScriptedUi ui;
        // The nodes of the library read, far more than any memory.
        ui.onTreeRebuild = [&] { arbre.reserver(Librairie().Cutters.count() > 1 ? qsizetype(1) << 52 : 1); };
        ui.fileNames << fichier("big.hsmlib");
        Mnu_Import_Click(67);
        ASSERT_FALSE(ui.boxes.isEmpty());
        EXPECT_EQ(ui.boxes.last().text, MyLoadResString(21200).arg(fichier("big.hsmlib"), MyLoadResString(22787)));
        EXPECT_EQ(Librairie().NB_Tool, 1);
        EXPECT_EQ(Librairie().Cutters.count(), 1);
        EXPECT_EQ(Librairie().Cutters[1].Ident, "kept");
        EXPECT_TRUE(Librairie().Ident.isEmpty());
        // The tree that failed, then the library put back's.
        EXPECT_EQ(ui.treeRebuilds, parLArbre ? 2 : 0);
    }
}

// After a read, the tree of what it read is built and painted outside any
// command: an event whose handling runs out of memory there is dropped and
// told, once in a box however often it fails, and the program goes on.
TEST_F(ImportMenu, AnEventThatRunsOutOfMemoryOutsideACommandIsToldOnce)
{
    struct Gourmand : QObject {
        int vus = 0;
        bool event(QEvent* e) override
        {
            if (e->type() != QEvent::User)
                return QObject::event(e);
            ++vus;
            throw std::bad_alloc();
        }
    } gourmand;
    Librairie().addListedCutter(Cutter());
    ScriptedUi ui;
    for (int i = 0; i < 3; ++i) {
        QEvent e(QEvent::User);
        EXPECT_FALSE(Memoire::Traiter_Evenement([&] { return qApp->notify(&gourmand, &e); }));
    }
    EXPECT_EQ(gourmand.vus, 3);
    EXPECT_EQ(ui.lastStatus(), MyLoadResString(22787));
    EXPECT_TRUE(ui.boxes.isEmpty()); // never from inside the failed handler
    QCoreApplication::processEvents();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(22787));
    EXPECT_EQ(Librairie().Cutters.count(), 1);
    // Told again once the box was answered.
    QEvent e(QEvent::User);
    EXPECT_FALSE(Memoire::Traiter_Evenement([&] { return qApp->notify(&gourmand, &e); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.boxes.size(), 2);
}

TEST_F(ImportMenu, MissingReaderSaysSoAndReadsNothing)
{
    DispatchFormats::lecteurs() = DispatchFormats::Lecteurs();
    ScriptedUi ui;
    ui.fileNames << fichier("x.json");
    Mnu_Import_Click(66);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(3160));
    EXPECT_EQ(ui.treeRebuilds, 0);
    EXPECT_TRUE(Librairie().Date.isEmpty());
}

TEST_F(ImportMenu, DrawingEntryHandsOverThroughTheProfileEditor)
{
    const QString tempo = EditeurProfil::Chemin_Tempo_TXF();
    ASSERT_TRUE(testenv::writeAll(tempo, "ancien"));
    EXPECT_FALSE(MenuImport::Entree_Disponible(11));
    int montre = 0;
    EditeurProfil::services().Afficher = [&] { ++montre; };
    EXPECT_TRUE(MenuImport::Entree_Disponible(11));
    ScriptedUi ui;
    Mnu_Import_Click(11);
    EXPECT_EQ(montre, 1);
    EXPECT_TRUE(ui.fileRequests.isEmpty());
    EXPECT_TRUE(EditeurProfil::valeurs().ProfilImport);
    EXPECT_EQ(EditeurProfil::valeurs().FichierTempoTXF, tempo);
    EXPECT_FALSE(QFileInfo::exists(tempo));
    EXPECT_EQ(ui.treeRebuilds, 0);

    // The DXF batch closes the loaded editor afterwards.
    int ferme = 0;
    EditeurProfil::services().Fermer = [&] { ++ferme; };
    EditeurProfil::valeurs().EditeurProfilCharge = true;
    EditeurProfil::valeurs().IndexEntreeEnCours = 7;
    int detail = 0;
    DocumentBibliotheque::services().viderArbreDetail = [&] { ++detail; };
    DispatchFormats::lecteurs().Lecture_Repertoire = [&](const QString& d, const QString& motif, int& f, int&,
                                                         bool recursif) {
        EXPECT_EQ(d, dossier);
        EXPECT_EQ(motif, "*.dxf");
        EXPECT_FALSE(recursif);
        EXPECT_EQ(EditeurProfil::valeurs().IndexEntreeEnCours, 0);
        f += 2;
        return 0.0;
    };
    ui.fileNames << fichier("plan.dxf");
    Mnu_Import_Click(12);
    EXPECT_EQ(detail, 1);
    EXPECT_EQ(ferme, 1);
    EXPECT_EQ(ui.fileRequests.last().directory, testenv::home());
}

TEST_F(ImportMenu, MenuEntriesAreCaptionedAndEnabledByTheirReaders)
{
    DispatchFormats::lecteursParDefaut();
    TALLEMO_FRM f;
    QMenu* m = f.menu("MnuImport");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->title(), MyLoadResString(3060));
    QList<int> actives;
    int entrees = 0;
    for (QAction* a : m->actions()) {
        if (a->isSeparator())
            continue;
        ++entrees;
        const QString nom = a->objectName();
        const int index = nom.mid(nom.indexOf('(') + 1).chopped(1).toInt();
        EXPECT_EQ(a->text(), MyLoadResString(MenuImport::Texte_Legende(index))) << nom.toStdString();
        EXPECT_FALSE(a->text().isEmpty());
        if (a->isEnabled())
            actives << index;
    }
    // The menu's 34 entries, each with its row in the table.
    EXPECT_EQ(entrees, 34);
    EXPECT_EQ(MenuImport::Index().size(), 34u);
    // The program's own readers: the native library, the DXF and TDM folder
    // batches, the BDCI tables, ISO 13399, STL, VERICUT models and libraries, Tebis TXF, the WorkNC file (tool files, cutter files,
    // holder outlines and holder libraries) and folder, the GDML and SVG drawings, the
    // MachiningCloud, Zoller and TopSolid job files (64 by its .xml branch), the hyperMILL export, the
    // SolidCAM export and tool table (65), the Esprit tool files (63). The
    // WorkNC folder needs the tool-file reader.
    EXPECT_EQ(actives, (QList<int>{1, 2, 3, 12, 13, 14, 15, 16, 21, 31, 32, 33, 34, 35, 36, 37, 38, 41, 42, 51, 52, 53, 61, 62, 63, 64, 65, 66, 67, 68, 71, 72}));
    EXPECT_TRUE(bool(DispatchFormats::lecteurs().Lecture_HLX));
    DispatchFormats::lecteurs().Lecture_WKZ = nullptr;
    EXPECT_FALSE(MenuImport::Entree_Disponible(42));
    DispatchFormats::lecteursParDefaut();

    // A reader installed enables its entry when the sub-menu is about to show.
    DispatchFormats::lecteurs().Lecture_Zoller = nullptr;
    emit m->aboutToShow();
    DispatchFormats::lecteurs().Lecture_Zoller = [](const QString&, bool, bool) { return 1; };
    EXPECT_FALSE(f.action("Mnu_Import(68)")->isEnabled());
    emit m->aboutToShow();
    EXPECT_TRUE(f.action("Mnu_Import(68)")->isEnabled());
    DispatchFormats::lecteurs() = DispatchFormats::Lecteurs();
    emit m->aboutToShow();
    EXPECT_FALSE(f.action("Mnu_Import(1)")->isEnabled());
    EXPECT_FALSE(f.action("Mnu_Import(68)")->isEnabled());
}

// Through their entries and the real readers: a library on one line reads
// its tools and ends with the box that names the file and what it added; an
// empty library is told as nothing read, the library and its mark as they
// were; the Fusion types the program has no entry for are named; a CSV file
// of another kind names the file and its header.
TEST_F(ImportMenu, LayoutsEmptyLibrariesAndUnknownTypesThroughTheirEntries)
{
    DispatchFormats::lecteursParDefaut();
    const auto natif = [](const QString& c) { return QDir::toNativeSeparators(c); };
    const auto bilan = [&](const QString& c, int outils, int composants, int assemblages) {
        return MyLoadResString(21620).arg(natif(c)).arg(outils).arg(composants).arg(assemblages);
    };
    struct Cas {
        int entree;
        QString fichier;
        int outils, composants, assemblages; // added; all 0: nothing read
        QStringList boites;                  // %1: the file
    };
    const QString hsmLigne = testenv::fixture("hsm/une_ligne.hsmlib");
    const QString jsonLigne = testenv::fixture("fusion/une_ligne.json");
    const QString tournage = testenv::fixture("fusion/tournage.json");
    const QString omtdx = testenv::fixture("omtdx/une_ligne.xml");
    const Cas cas[] = {
        {67, hsmLigne, 2, 0, 0, {MyLoadResString(3139) + "\r\n" + bilan(hsmLigne, 2, 0, 0)}},
        // The assembly's cutter and holder count with the cutter on its own.
        // Its drill's fz per tooth becomes a feed per revolution: said once.
        {66, jsonLigne, 1, 0, 1,
         {MyLoadResString(21602).arg(jsonLigne, "1", "drill"), MyLoadResString(3139) + "\r\n" + bilan(jsonLigne, 2, 1, 1)}},
        {35, omtdx, -1, -1, -1, {}},
        {67, testenv::fixture("hsm/vide.hsmlib"), 0, 0, 0, {MyLoadResString(21300).arg("%1", MyLoadResString(21623))}},
        {66, testenv::fixture("fusion/vide.json"), 0, 0, 0, {MyLoadResString(21300).arg("%1", MyLoadResString(21624))}},
        {66, tournage, 5, 0, 0,
         {MyLoadResString(21601).arg(tournage, "4", "turning general, turning boring, turning grooving, tapered segment mill"),
          MyLoadResString(3139) + "\r\n" + bilan(tournage, 5, 0, 0)}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier.toStdString());
        model::reset();
        ScriptedUi ui;
        ui.captionText = MyLoadResString(3);
        ui.fileNames << c.fichier;
        const QByteArray avant = testenv::readAll(c.fichier);
        Mnu_Import_Click(c.entree);
        const ToolListe& lib = Librairie();
        QStringList textes;
        for (const auto& b : ui.boxes)
            textes << b.text;
        if (c.outils < 0) {
            // A counting reader: the box counts what it added, inside
            // assemblies too. The read's own box names first the assembly
            // number "12.6" that it takes as 13, at the file's one line.
            ASSERT_EQ(textes.size(), 2);
            EXPECT_EQ(textes[0], MyLoadResString(21851).arg(c.fichier, "1") + "\r\n\r\n" +
                                     MyLoadResString(21849).arg(c.fichier, "1", "ncNumber", "12.6", "13"));
            EXPECT_EQ(textes[1], bilan(c.fichier, lib.Cutters.count(), lib.Holders.count(), lib.Tools.count()));
            EXPECT_GT(lib.NB_Tool_Ind + lib.NB_Comp_Ind + lib.NB_Assm, 0);
        } else {
            QStringList attendus;
            for (const QString& b : c.boites)
                attendus << QString(b).replace("%1", c.fichier);
            EXPECT_EQ(textes, attendus) << textes.join(" | ").toStdString();
            EXPECT_EQ(lib.NB_Tool_Ind, c.outils);
            EXPECT_EQ(lib.NB_Comp_Ind, c.composants);
            EXPECT_EQ(lib.NB_Assm, c.assemblages);
        }
        const bool rien = c.outils == 0 && c.composants == 0 && c.assemblages == 0;
        EXPECT_EQ(ui.captionText, MyLoadResString(3) + (rien ? "" : " *"));
        if (rien) {
            EXPECT_TRUE(lib.Ident.isEmpty());
        }
        EXPECT_EQ(testenv::readAll(c.fichier), avant);
    }
    // The escapes of the one-line JSON library are decoded.
    model::reset();
    {
        ScriptedUi ui;
        ui.fileNames << jsonLigne;
        Mnu_Import_Click(66);
    }
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Tool, 2);
    EXPECT_EQ(lib.Cutters[1].Remark, QString::fromUtf8("15/64\" drill \\ pointe 118°"));
    EXPECT_EQ(lib.Cutters[1].Fabricant, "Guhring \"GmbH\"");
    ASSERT_EQ(lib.NB_Assm, 1);
    EXPECT_EQ(lib.Tools[1].Remark, QString::fromUtf8("Fraise ébauche D8"));
    EXPECT_EQ(lib.Holders[1].Remark, "Mandrin \"ER16\" 60");
    ASSERT_EQ(lib.Holders.count(), 1);
    EXPECT_EQ(lib.Holders[1].REF_Fabricant, "ER16\\60");

    // A CSV file of another kind: the file and the header it read.
    model::reset();
    const QString csv = fichier("autre.csv", "Nom,Diametre,Longueur\r\nFraise,10,50\r\n");
    ScriptedUi ui;
    ui.captionText = MyLoadResString(3);
    ui.fileNames << csv;
    Mnu_Import_Click(2);
    ASSERT_EQ(ui.boxes.size(), 1);
    const QString m = ui.boxes[0].text;
    EXPECT_TRUE(m.startsWith(MyLoadResString(4151) + "\r\n" + natif(csv) + "\r\n")) << m.toStdString();
    // The header as read (its commas taken for the separator) and the definition.
    EXPECT_TRUE(m.contains("Nom;Diametre;Longueur")) << m.toStdString();
    EXPECT_TRUE(m.contains("Import_CSV.ini")) << m.toStdString();
    EXPECT_EQ(ui.captionText, MyLoadResString(3));
    EXPECT_EQ(Librairie().NB_Tool_Ind, 0);
}

} // namespace

