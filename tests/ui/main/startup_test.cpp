// The start-up's steps and the command line, headless through the scripted
// interface: the default library, "Debug", missing files, quoted paths,
// extensions by the table, and the shipped sample library.

#include <gtest/gtest.h>

#include <QSet>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "core/editeurprofil.h"
#include "core/mdleval.h"
#include "core/places.h"
#include "core/question_non.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "cutting/gestion_conditions_usinage.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/assemblage.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/frmsplash.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/startup.h"
#include "ui/main/tallemo_frm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QScreen>

namespace {

using Ressource::MyLoadResString;

QStringList nomsOutils()
{
    QStringList l;
    for (const Cutter& c : Librairie().Cutters)
        l << c.Ident;
    return l;
}

void ecrireBibliotheque(const QString& chemin, const QString& outil)
{
    model::reset();
    Cutter c;
    c.NumType = 2;
    c.Type = QStringLiteral("ENDCUTTER");
    c.Ident = outil;
    c.Unit = QStringLiteral("MM");
    c.Diameter = 8;
    Librairie().addListedCutter(c);
    ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(chemin, 1), 0);
    model::reset();
}

class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        DispatchFormats::lecteursParDefaut();
        DocumentBibliotheque::servicesParDefaut();
        DocumentBibliotheque::SansFichier() = false;
        // A window built by an earlier test of this program installs the
        // profile editor, which would then open the drawing cases below.
        EditeurProfil::reset();
        Demarrage::ModeDebug() = 0;
        dossier = testenv::freshDir(QString::fromLatin1(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        settings().Fichier_Lib = dossier + "/tool.xml";
        ecrireBibliotheque(settings().Fichier_Lib, QStringLiteral("Outil par défaut"));
        repertoire = QDir::currentPath();
    }
    void TearDown() override
    {
        QDir::setCurrent(repertoire);
        DispatchFormats::lecteursParDefaut();
        DocumentBibliotheque::servicesParDefaut();
        DocumentBibliotheque::SansFichier() = false;
        DocumentBibliotheque::FichiersRefuses().clear();
        model::reset();
    }
    QString dossier;
    QString repertoire;
};

// Nothing and "Debug" open the default library silently; a named file that is
// not there is reported (the user asked for it) before the default library
// opens in its place.
TEST_F(Startup, NothingDebugOrAMissingFileOpenTheDefaultLibrary)
{
    const QString defaut = settings().Fichier_Lib;
    struct Cas {
        QString ligne;
        QString absent; // the path reported, "" for no report
    };
    const Cas cas[] = {{QString(), QString()},
                       {QStringLiteral("Debug"), QString()},
                       {dossier + "/absent.xml", dossier + "/absent.xml"},
                       {QStringLiteral("\"") + dossier + "/absent.txf\"", dossier + "/absent.txf"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.ligne.toStdString());
        Demarrage::ModeDebug() = 0;
        model::reset();
        Librairie().Import_Folders.append(QStringLiteral("ancien"));
        ScriptedUi ui;
        Demarrage::Lire_Ligne_Commande(c.ligne);
        EXPECT_EQ(nomsOutils(), QStringList{QStringLiteral("Outil par défaut")});
        EXPECT_EQ(Librairie().Import_Folders.count(), 0);
        EXPECT_EQ(ui.treeRebuilds, 1);
        if (c.absent.isEmpty()) {
            EXPECT_TRUE(ui.boxes.isEmpty());
        } else {
            ASSERT_EQ(ui.boxes.size(), 1);
            EXPECT_EQ(ui.boxes[0].text, MyLoadResString(19952).arg(c.absent));
        }
        EXPECT_EQ(settings().Fichier_Lib, defaut);
        EXPECT_FALSE(DocumentBibliotheque::SansFichier());
        EXPECT_EQ(Demarrage::ModeDebug(), c.ligne == "Debug" ? 1 : 0);
    }
}

TEST_F(Startup, TheWordDebugIsExact)
{
    ScriptedUi ui;
    Demarrage::Lire_Ligne_Commande(QStringLiteral("debug"));
    EXPECT_EQ(Demarrage::ModeDebug(), 0);
}

TEST_F(Startup, QuotedPathWithBlanksOpensThatFile)
{
    QDir().mkpath(dossier + "/mes outils");
    const QString fichier = dossier + "/mes outils/ma bibli.xml";
    ecrireBibliotheque(fichier, QStringLiteral("Fraise de la ligne de commande"));
    Librairie().addListedCutter(Cutter{}); // emptied before the read

    // The arguments as a shell would split them, quotes kept.
    const QStringList args = ("\"" + fichier + "\"").split(' ');
    const QString ligne = Demarrage::Texte_Ligne_Commande(args);
    EXPECT_EQ(ligne, fichier);

    ScriptedUi ui;
    Librairie().Sel_Tool = 1;
    Demarrage::Lire_Ligne_Commande(ligne);
    EXPECT_EQ(nomsOutils(), QStringList{"Fraise de la ligne de commande"});
    EXPECT_EQ(settings().Fichier_Lib, fichier);
    EXPECT_EQ(Librairie().Sel_Tool, 0);
    EXPECT_EQ(ui.treeRebuilds, 1);
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_EQ(QFileInfo(QDir::currentPath()).canonicalFilePath(),
              QFileInfo(dossier + "/mes outils").canonicalFilePath());
}

// Unknown and mixed-case extensions, foreign XML and the formats whose
// readers are not part of the program: each says why, then that the default
// library opens in its place, which it does, unchanged and unmarked (so a
// save writes that library back, never an empty one over it). The file
// itself is left as it was (no line-end repair).
TEST_F(Startup, FilesTheProgramCannotOpenSaySo)
{
    struct Cas {
        const char* nom;
        QByteArray contenu;
        QString texte;
        bool arbre;
    };
    const QString inconnu = MyLoadResString(1402) + "%1" + MyLoadResString(1403);
    const QString nonImplemente = MyLoadResString(3160);
    const Cas cas[] = {
        {"outils.abc", "x\n", inconnu.arg(".abc"), false},
        {"outils.Xml", "x\n", inconnu.arg(".Xml"), false},
        {"sansextension", "x\n", inconnu.arg(""), false},
        {"etranger.xml", "<Tools/>\r\n", MyLoadResString(1426), false},
        {"magasin.txf", "x\n", nonImplemente, false},
        {"dessin.DXF", "x\n", nonImplemente, false},
    };
    const QString defaut = settings().Fichier_Lib;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString fichier = dossier + "/" + c.nom;
        ASSERT_TRUE(testenv::writeAll(fichier, c.contenu));
        Librairie().addListedCutter(Cutter{});
        ScriptedUi ui;
        Demarrage::Lire_Ligne_Commande(fichier);
        ASSERT_EQ(ui.boxes.size(), 2);
        EXPECT_EQ(ui.boxes[0].text, c.texte);
        EXPECT_EQ(ui.boxes[0].title, MyLoadResString(3));
        EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::Ok);
        EXPECT_EQ(ui.boxes[1].text, MyLoadResString(19953).arg(QFileInfo(fichier).absoluteFilePath()));
        EXPECT_EQ(nomsOutils(), QStringList{QStringLiteral("Outil par défaut")});
        EXPECT_EQ(ui.treeRebuilds, (c.arbre ? 1 : 0) + 1);
        EXPECT_EQ(ui.captionText, MyLoadResString(3));
        EXPECT_FALSE(DocumentBibliotheque::SansFichier());
        EXPECT_EQ(settings().Fichier_Lib, defaut);
        EXPECT_EQ(testenv::readAll(fichier), c.contenu);
        EXPECT_FALSE(QFileInfo::exists(fichier + ".bak"));
    }
}

// A magazine document named on the command line: its pockets fill the
// emptied library and it becomes the file saved to, so Yes at closing never
// replaces the default library by an empty one.
TEST_F(Startup, MagazineDocumentOnTheCommandLineBecomesTheSaveTarget)
{
    const QString defaut = settings().Fichier_Lib;
    const QByteArray bibliotheque = testenv::readAll(defaut);
    Tset poche;
    poche.Number = 3;
    poche.Name = QStringLiteral("Outil par défaut");
    Librairie().addTset(poche);
    const QString magasin = dossier + "/magasin.xml";
    ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(magasin, 1), 0);
    model::reset();

    ScriptedUi ui;
    Demarrage::Lire_Ligne_Commande(magasin);
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_EQ(ui.treeRebuilds, 1);
    EXPECT_EQ(Librairie().NB_Tool, 0);
    EXPECT_EQ(Librairie().NB_Tset, 1);
    EXPECT_EQ(settings().Fichier_Lib, magasin);

    ui.captionText = MyLoadResString(3) + " *";
    ui.answers << ui::Answer::Yes;
    EXPECT_TRUE(DocumentBibliotheque::Form_QueryUnload());
    EXPECT_EQ(testenv::readAll(defaut), bibliotheque);
}

// The rows' result handling, with stand-in readers.
TEST_F(Startup, ReaderResultsBecomeMessagesByTheTable)
{
    auto& l = DispatchFormats::lecteurs();
    int magasin = 0;
    QStringList appels;
    l.Lecture_TSet_TXF = [&](const QString&, int remplacer) {
        appels << QStringLiteral("tset %1").arg(remplacer);
        return magasin;
    };
    l.Lecture_Librairie_TXF = [&](const QString&, bool, const QString&) {
        appels << "txf";
        return 0;
    };
    l.Lecture_HyperMILL_XML = [&](const QString&, bool, const QString&) {
        appels << "hypermill";
        return 0;
    };
    DocumentBibliotheque::services().nbPochesMagasin = [] { return 24; };
    DocumentBibliotheque::services().compteOutilsTrouves = [] { return 20; };

    const QString txf = dossier + "/f.TXF";
    ASSERT_TRUE(testenv::writeAll(txf, "x\r\n"));
    struct Cas {
        int resultat;
        QString texte;
        QStringList appels;
        bool arbre;
    };
    const Cas cas[] = {
        {3, {}, {"tset 0"}, true},
        {-1, {}, {"tset 0", "txf"}, true},
        {0, {}, {"tset 0"}, false},
        {-3, MyLoadResString(1411), {"tset 0"}, false},
        {-11, MyLoadResString(1424), {"tset 0"}, false},
        {-12, MyLoadResString(1420), {"tset 0"}, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.resultat);
        magasin = c.resultat;
        appels.clear();
        ScriptedUi ui;
        const DispatchFormats::Issue issue = DispatchFormats::Ouvrir_Fichier(txf);
        EXPECT_TRUE(issue.reconnu);
        EXPECT_EQ(appels, c.appels);
        EXPECT_EQ(ui.treeRebuilds, c.arbre ? 1 : 0);
        EXPECT_EQ(ui.boxes.isEmpty(), c.texte.isEmpty());
        if (!c.texte.isEmpty()) {
            EXPECT_EQ(ui.boxes[0].text, c.texte);
        }
        if (c.resultat >= 1) {
            EXPECT_EQ(ui.status1.value(0), "24" + MyLoadResString(2014));
            EXPECT_EQ(ui.status2.value(0), "20" + MyLoadResString(2015));
        }
    }

    // A hyperMILL export saved as ".xml": its text, then its reader.
    const QString omtdx = dossier + "/export.xml";
    ASSERT_TRUE(testenv::writeAll(omtdx, "<!-- OPEN MIND Tool Database Export -->\r\n<omtdx/>\r\n"));
    appels.clear();
    ScriptedUi ui;
    Demarrage::Lire_Ligne_Commande(omtdx);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(1429));
    EXPECT_EQ(appels, QStringList{"hypermill"});
    EXPECT_EQ(ui.treeRebuilds, 1);
}

TEST_F(Startup, ConstantsAndPiInTheEvaluator)
{
    Demarrage::Constantes();
    EXPECT_DOUBLE_EQ(Demarrage::Pi(), M_PI);
    EXPECT_DOUBLE_EQ(Demarrage::RadToDeg() * Demarrage::DegToRad(), 1.0);
    EXPECT_NEAR(mdlEval::Evaluer(QStringLiteral("2*pi")), 2 * M_PI, 1e-12);
}

TEST_F(Startup, FixedLists)
{
    const std::pair<const char*, int> tailles[] = {
        {"ComboTypeA", 6},    {"ComboTypeB", 38}, {"ComboRotation", 2}, {"ComboSubType", 4},
        {"ComboSubTypeTap", 31}, {"ComboUsage", 18}, {"ComboTypePas", 12}, {"ComboSerie", 6},
    };
    for (const auto& [nom, n] : tailles)
        EXPECT_EQ(Demarrage::Elements_Liste_Fixe(QString::fromLatin1(nom)).size(), n) << nom;
    EXPECT_EQ(Demarrage::Noms_Listes_Fixes().size(), 8);
    const QStringList pas = Demarrage::Elements_Liste_Fixe("ComboTypePas");
    EXPECT_EQ(pas.first(), MyLoadResString(3310));
    EXPECT_EQ(pas[8], MyLoadResString(3307));
    EXPECT_EQ(pas.last(), MyLoadResString(3318));
    EXPECT_TRUE(Demarrage::Elements_Liste_Fixe("ComboSerie").first().isEmpty());
    EXPECT_EQ(Demarrage::Elements_Liste_Fixe("ComboRotation"), (QStringList{"Gauche", "Droite"}));
    EXPECT_FALSE(Demarrage::Elements_Liste_Fixe("ComboTypeB").join("").contains('/'));
}

// Every fixed list has a row a user can read and tell apart from the others,
// in French, in English and in a language the program has no table for
// (German falls back to the compiled texts), and filling them shows no box.
// A tap form whose name no text gives shows its number, so that a stored
// sub-type keeps its row.
TEST_F(Startup, FixedListsHaveNoEmptyRowAndNoBoxInAnyLanguage)
{
    for (const qint32 langue : {1036, 1033, 1031}) {
        SCOPED_TRACE(langue);
        settings().MYLangId = langue;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(langue);
        ScriptedUi ui;
        for (const QString& nom : Demarrage::Noms_Listes_Fixes()) {
            SCOPED_TRACE(nom.toStdString());
            QStringList lignes = Demarrage::Elements_Liste_Fixe(nom);
            if (nom == QLatin1String("ComboSerie"))
                lignes.removeFirst(); // "no series" is the empty row on purpose
            for (const QString& l : lignes)
                EXPECT_FALSE(l.trimmed().isEmpty());
            EXPECT_EQ(QSet<QString>(lignes.begin(), lignes.end()).size(), lignes.size());
        }
        EXPECT_TRUE(ui.boxes.isEmpty()) << (ui.boxes.isEmpty() ? "" : ui.boxes[0].text.toStdString());
    }
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    const QStringList taraud = Demarrage::Elements_Liste_Fixe("ComboSubTypeTap");
    EXPECT_EQ(taraud[0], "Standard");
    EXPECT_EQ(taraud[1], "ISO 110");
    EXPECT_EQ(taraud[3], "Forme 3");
    EXPECT_EQ(taraud[30], "ISO 216");
}

// The sample library ships in cnf/ and is copied into the program folder when
// it has no tool.xml; an existing library is never replaced.
TEST_F(Startup, ConfigurationLetsAComponentBecomeTheShankOfACutterWithoutProfile)
{
    Demarrage::Lire_Configuration();
    ToolListe& lib = Librairie();
    Cutter c;
    c.Ident = "FRAISE D10";
    c.NumType = 2;
    c.Diameter = 10;
    c.ShankDiam = 10;
    c.CutEdgeLen = 20;
    c.Length = 50;
    c.TotalLen = 50;
    const int ic = lib.addCutter(c);
    Holder h;
    h.Ident = "PINCE";
    h.NumTyp = 3;
    h.Length = 30;
    for (const auto& [x, y] : {std::pair{0.f, 0.f}, std::pair{8.f, 0.f}, std::pair{8.f, 30.f}}) {
        ProfilPoint p;
        p.X = x;
        p.Y = y;
        p.Kind = "C";
        h.Profil.append(p);
    }
    h.NbProfil = 3;
    Tool t;
    t.CutterIndex = ic;
    t.NbHolder = 1;
    t.HolderList.append(lib.addHolder(h));
    const int a = lib.addTool(t);
    IdAssemblageEdite() = a;
    IdComposantAssemblage() = 1;
    Assemblage::Convertir_En_Queue_Outil();
    // The cutter's own body comes first, then the component's points; the
    // assembly's own copy is converted, never the library cutter.
    const Cutter& apres = lib.Cutters[lib.Tools[a].CutterIndex];
    EXPECT_GT(apres.Profil.count(), 2);
    EXPECT_FLOAT_EQ(apres.Profil[apres.Profil.count()].Y, 60);
    Assemblage::reset();
}

TEST_F(Startup, ConfigurationLetsTheSearchesShowWhatTheyKeptInTheFlatTree)
{
    Demarrage::Lire_Configuration();
    settings().Affiche_Repertoire = true;
    TALLEMO_FRM f;
    ToolListe& lib = Librairie();
    Cutter avec;
    avec.Ident = "AVEC";
    avec.Diameter = 10;
    avec.OrigineFolder = "Fraises";
    CutParam p;
    p.WorkMat = "ACIER";
    avec.Param.append(p);
    avec.NbCutPara = 1;
    lib.addListedCutter(avec);
    Cutter sans;
    sans.Ident = "SANS";
    sans.OrigineFolder = "Fraises";
    lib.addListedCutter(sans);
    Chargement_outil::Remplir_Arbre_Librairie();
    ASSERT_NE(f.TreeViewTOOL->noeud("LIB/Fraises"), nullptr);

    EXPECT_EQ(Gestion_Conditions_usinage::RechercheOutilConditions(1, 1, 0, 0, 0, "ACIER", "", ""), 1);
    EXPECT_EQ(FiltreActif(), -1);
    EXPECT_EQ(f.TreeViewTOOL->noeud("LIB/Fraises"), nullptr);
    ASSERT_NE(f.TreeViewTOOL->noeud("LIB_TOOL"), nullptr);
    EXPECT_TRUE(f.TreeViewTOOL->noeud("LIB_TOOL")->isExpanded());
    EXPECT_NE(f.TreeViewTOOL->noeud("Outil_1"), nullptr);
    EXPECT_EQ(f.TreeViewTOOL->noeud("Outil_2"), nullptr);
    Assemblage::reset();
}

TEST_F(Startup, SampleLibraryIsInstalledOnceAndReadsBack)
{
    const QString cible = places::programPath("tool.xml");
    QFile::remove(cible);
    QFile::remove(places::cnfPath("tool.xml"));
    ASSERT_TRUE(QFile::copy(testenv::sourcePath("cnf/tool.xml"), places::cnfPath("tool.xml")));
    EXPECT_TRUE(Demarrage::Installer_Bibliotheque_Defaut());
    EXPECT_EQ(testenv::readAll(cible), testenv::readAll(testenv::sourcePath("cnf/tool.xml")));
    ASSERT_TRUE(testenv::writeAll(cible, "mine"));
    EXPECT_FALSE(Demarrage::Installer_Bibliotheque_Defaut());
    EXPECT_EQ(testenv::readAll(cible), "mine");

    ScriptedUi ui;
    model::reset();
    const int n = LECTURE_XML::Lecture_Librairie_XML(testenv::sourcePath("cnf/tool.xml"), 1, QString());
    const ToolListe& lib = Librairie();
    EXPECT_EQ(lib.NB_Tool_Ind, 12);
    EXPECT_EQ(lib.NB_Comp_Ind, 18);
    EXPECT_EQ(lib.NB_Assm, 6);
    EXPECT_EQ(n, 12 + 18 + 6 + 6 + 11); // the assemblies' own cutters and components too
    EXPECT_TRUE(ui.status2.isEmpty()) << ui.status2.join("\n").toStdString();
    // Every assembly has its cutter and a holder whose lower coupling takes it.
    for (const Tool& t : lib.Tools) {
        SCOPED_TRACE(t.Ident.toStdString());
        const Cutter& c = lib.Cutters.get(t.CutterIndex);
        ASSERT_GT(c.Diameter, 0);
        ASSERT_GE(t.NbHolder, 1);
        const Holder& h = lib.Holders.get(t.HolderList.get(1));
        const Coupling& bas = h.CpDn;
        bool prend = false;
        if (bas.Type == "ENUM")
            for (float d : bas.ListDiam)
                prend = prend || d == c.ShankDiam;
        else
            prend = bas.MinDiam <= c.ShankDiam && c.ShankDiam <= bas.MaxDiam;
        EXPECT_TRUE(prend) << bas.Name.toStdString();
        EXPECT_FLOAT_EQ(t.Length, t.LengthToolHolder + c.Length);
    }
    model::reset();
}

// ---- With the main window ----

TEST_F(Startup, WindowStartsOnTheDefaultLibraryAndClosesUnchangedWithoutAQuestion)
{
    for (const QString& ligne : {QString(), QStringLiteral("Debug")}) {
        SCOPED_TRACE(ligne.toStdString());
        Demarrage::ModeDebug() = 0;
        TALLEMO_FRM f;
        Demarrage::Demarrer(f, ligne);
        EXPECT_TRUE(f.TreeViewTOOL->contient("Outil_1"));
        EXPECT_EQ(f.TreeViewTOOL->noeud("Outil_1")->text(0), QStringLiteral("Outil par défaut"));
        // A library just read is no change: no mark.
        EXPECT_EQ(f.windowTitle(), MyLoadResString(3));
        EXPECT_EQ(f.statusPanel(1)->text(), "0" + MyLoadResString(2014));
        EXPECT_EQ(Demarrage::ModeDebug(), ligne.isEmpty() ? 0 : 1);
        EXPECT_EQ(Demarrage::CheminProgramme(), places::programFolder());

        // Rebuilding the tree changes nothing either.
        Chargement_outil::Remplir_Arbre_Librairie();
        EXPECT_EQ(f.windowTitle(), MyLoadResString(3));

        // Closing at once asks nothing.
        f.show();
        {
            ScriptedUi ui;
            ui.captionText = f.windowTitle();
            EXPECT_TRUE(f.close());
            EXPECT_TRUE(ui.boxes.isEmpty());
        }

        // A changed library asks; Cancel keeps the window.
        f.show();
        ScriptedUi ui;
        ui.captionText = MyLoadResString(3) + " *";
        ui.answers << ui::Answer::Cancel;
        EXPECT_FALSE(f.close());
        EXPECT_TRUE(f.isVisible());
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].title, MyLoadResString(506));
        ui.answers << ui::Answer::No;
        EXPECT_TRUE(f.close());
    }
}

// A default library whose magazine holds two tools: the status line counts
// them (no machine table has been read), and those found in the library.
TEST_F(Startup, TheStatusLineCountsTheToolsInTheMagazineOfTheLibraryOpened)
{
    model::reset();
    Cutter c;
    c.NumType = 2;
    c.Type = QStringLiteral("ENDCUTTER");
    c.Ident = QStringLiteral("Fraise D8");
    c.Unit = QStringLiteral("MM");
    c.Diameter = 8;
    Librairie().addListedCutter(c);
    for (const char* nom : {"Fraise D8", "Absente D3"}) {
        Tset t;
        t.Number = Librairie().Tsets.count() + 1;
        t.Name = QString::fromUtf8(nom);
        t.Ident = t.Name;
        Librairie().addTset(t);
    }
    Librairie().Tsets.resize(4); // two empty pockets after them
    Librairie().NB_Tset = 4;
    ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(settings().Fichier_Lib, 1), 0);
    model::reset();

    TALLEMO_FRM f;
    Demarrage::Demarrer(f, QString());
    ASSERT_GE(Librairie().NB_Tset, 2);
    EXPECT_EQ(f.statusPanel(1)->text(), "2" + MyLoadResString(2014));
    // The absent tool is not found.
    EXPECT_EQ(f.statusPanel(2)->text(), "1" + MyLoadResString(2015));
}

// A big library takes a while to read: the splash names the file and shows
// how far the read is; the progress hook is gone afterwards.
TEST_F(Startup, SplashShowsTheFileReadAndHowFar)
{
    const QString gros = dossier + "/grosse.xml";
    model::reset();
    for (int n = 1; n <= 1000; ++n) {
        Cutter c;
        c.NumType = 2;
        c.Type = QStringLiteral("ENDCUTTER");
        c.Ident = QStringLiteral("Fraise %1").arg(n);
        c.Unit = QStringLiteral("MM");
        c.Diameter = 8;
        Librairie().addListedCutter(c);
    }
    ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(gros, 1), 0);
    model::reset();

    QStringList vus;
    frmSplash splash;
    splash.show();
    LECTURE_XML::Services().Progression = nullptr;
    TALLEMO_FRM f;
    // Every text the splash shows while the window starts.
    class Temoin : public QObject {
    public:
        QStringList* vus;
        QLabel* l;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (o == l && e->type() == QEvent::Paint && (vus->isEmpty() || vus->last() != l->text()))
                vus->append(l->text());
            return false;
        }
    } temoin;
    temoin.vus = &vus;
    temoin.l = splash.lblChargement;
    splash.lblChargement->installEventFilter(&temoin);
    Demarrage::Demarrer(f, '"' + gros + '"', &splash);
    EXPECT_EQ(Librairie().NB_Tool, 1000);
    ASSERT_GE(vus.size(), 3) << vus.join(" | ").toStdString();
    const QString message = MyLoadResString(19903) + " grosse.xml";
    EXPECT_EQ(vus.first(), message);
    for (int i = 1; i < vus.size(); ++i)
        EXPECT_TRUE(vus[i].startsWith(message + " ") && vus[i].endsWith(" %")) << vus[i].toStdString();
    EXPECT_FALSE(LECTURE_XML::Services().Progression);
}

TEST_F(Startup, WindowFileMenuRunsTheDocumentCommands)
{
    TALLEMO_FRM f;
    Demarrage::Demarrer(f, QString());
    const QString autre = dossier + "/autre.xml";
    ecrireBibliotheque(autre, QStringLiteral("Autre outil"));
    ScriptedUi ui;
    ui.fileNames << autre;
    f.action("mnuChargerFichierOutil")->trigger();
    EXPECT_EQ(nomsOutils(), QStringList{"Autre outil"});
    EXPECT_EQ(settings().Fichier_Lib, autre);
    f.action("mnuSauver")->trigger();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.startsWith(MyLoadResString(1156)));
    f.action("mnuRAZLibOutil")->trigger();
    EXPECT_EQ(Librairie().NB_Tool, 0);
    // The cleared library is a change: reloading asks first (No: not saved).
    ui.answers << ui::Answer::No;
    f.action("mnuChargerLibOutil")->trigger();
    EXPECT_EQ(nomsOutils(), QStringList{"Autre outil"});
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[1].text, MyLoadResString(19954));
}

// A window that refuses to close (its own document unsaved).
class FenetreRetive : public QWidget {
public:
    bool refuser = true;
    int demandes = 0;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        ++demandes;
        if (refuser)
            e->ignore();
        else
            e->accept();
    }
};

TEST_F(Startup, ClosingGoesThroughTheOtherWindowsAndAFailedSaveKeepsTheWindow)
{
    TALLEMO_FRM f;
    Demarrage::Demarrer(f, QString());
    f.show();
    FenetreRetive autre;
    autre.show();

    ScriptedUi ui;
    ui.captionText = MyLoadResString(3) + " *";
    // The other window refuses: nothing is asked and everything stays open.
    EXPECT_FALSE(f.close());
    EXPECT_EQ(autre.demandes, 1);
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(autre.isVisible());

    // It accepts; Yes, but the library cannot be written: the error is shown
    // and the main window stays.
    autre.refuser = false;
    settings().Fichier_Lib = dossier + "/absent/tool.xml";
    ui.answers << ui::Answer::Yes;
    EXPECT_FALSE(f.close());
    EXPECT_FALSE(autre.isVisible());
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[1].text, MyLoadResString(1100) + "\r\n" + settings().Fichier_Lib + "\r\n\r\n" +
                                    MyLoadResString(22010).arg(settings().Fichier_Lib, MyLoadResString(22015)));
    EXPECT_TRUE(f.isVisible());

    // Yes with a writable file: written, and the window closes.
    settings().Fichier_Lib = dossier + "/sauve.xml";
    ui.answers << ui::Answer::Yes;
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(QFileInfo::exists(settings().Fichier_Lib));
}

// A questioner that notes, for each box, whether No is its default.
struct Questions : ScriptedUi {
    QList<bool> nonParDefaut;
    ui::Answer messageBox(const QString& t, ui::Buttons b, ui::Icon i, const QString& titre) override
    {
        nonParDefaut << ui::nonParDefaut();
        return ScriptedUi::messageBox(t, b, i, titre);
    }
};

// A save cut short leaves the default library whole but for one NUL byte in
// its middle: the start refuses it and says what a later save will do. Save
// and the closing question then ask, naming the file, No by default; No
// writes nothing, Yes first keeps the refused bytes under the name the box
// gave, and the next start reads what was saved.
TEST_F(Startup, ALibraryRefusedAtStartIsNeverWrittenOverWithoutTheUsersWord)
{
    const QString defaut = settings().Fichier_Lib;
    const QString copie = defaut + ".illisible";
    QByteArray coupe = testenv::readAll(defaut);
    const qsizetype milieu = coupe.indexOf("<Cutter>");
    ASSERT_GT(milieu, 0);
    coupe.insert(milieu, '\0');
    const QString refus = MyLoadResString(21658).arg(defaut, MyLoadResString(21659)) + "\r\n\r\n" +
                          MyLoadResString(21751).arg(copie);
    // An element made in the window: the library carries the modified mark.
    const auto ajouterOutil = [](const QString& nom) {
        Cutter c;
        c.NumType = 2;
        c.Type = QStringLiteral("ENDCUTTER");
        c.Ident = nom;
        c.Unit = QStringLiteral("MM");
        c.Diameter = 6;
        Librairie().addListedCutter(c);
        ui::current().setCaption(MyLoadResString(3) + " *");
    };

    // "Enregistrer Lib Outil".
    {
        ASSERT_TRUE(testenv::writeAll(defaut, coupe));
        TALLEMO_FRM f; // installs its own interface: the script comes after
        Questions ui;
        Demarrage::Demarrer(f, QString());
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, refus);
        EXPECT_EQ(Librairie().Cutters.count(), 0);

        // The empty library: No writes nothing.
        ui.answers << ui::Answer::No;
        f.action("mnuSauver")->trigger();
        ASSERT_EQ(ui.boxes.size(), 2);
        EXPECT_EQ(ui.boxes[1].text, MyLoadResString(21752).arg(defaut, copie));
        EXPECT_EQ(ui.boxes[1].buttons, ui::Buttons::YesNo);
        EXPECT_TRUE(ui.nonParDefaut[1]);
        EXPECT_EQ(testenv::readAll(defaut), coupe);
        EXPECT_FALSE(QFileInfo::exists(copie));

        // Yes: the refused bytes are kept first, and the box says where.
        ajouterOutil(QStringLiteral("Nouvelle"));
        ui.answers << ui::Answer::Yes;
        f.action("mnuSauver")->trigger();
        ASSERT_EQ(ui.boxes.size(), 4);
        EXPECT_TRUE(ui.boxes[3].text.startsWith(MyLoadResString(1156) + "\r\n" + defaut)) << ui.boxes[3].text.toStdString();
        EXPECT_TRUE(ui.boxes[3].text.endsWith(MyLoadResString(21754).arg(copie))) << ui.boxes[3].text.toStdString();
        EXPECT_EQ(testenv::readAll(copie), coupe);
        // The file is the library's own again: the next save asks nothing.
        f.action("mnuSauver")->trigger();
        ASSERT_EQ(ui.boxes.size(), 5);
        EXPECT_TRUE(ui.boxes[4].text.startsWith(MyLoadResString(1156))) << ui.boxes[4].text.toStdString();
        model::reset();
        QString chemin;
        EXPECT_EQ(DocumentBibliotheque::Init_Librairie_outil(chemin), 1);
        EXPECT_EQ(nomsOutils(), QStringList{"Nouvelle"});
    }
    ASSERT_TRUE(QFile::remove(copie));

    // The question at closing.
    {
        ASSERT_TRUE(testenv::writeAll(defaut, coupe));
        model::reset();
        TALLEMO_FRM f; // installs its own interface: the script comes after
        Questions ui;
        Demarrage::Demarrer(f, QString());
        ASSERT_EQ(ui.boxes.size(), 1);
        f.show();
        ajouterOutil(QStringLiteral("Importée"));
        ui.answers << ui::Answer::Cancel;
        EXPECT_FALSE(f.close());
        ASSERT_EQ(ui.boxes.size(), 2);
        const QString question = ui.boxes[1].text;
        EXPECT_TRUE(question.contains(MyLoadResString(19950).arg(defaut))) << question.toStdString();
        EXPECT_TRUE(question.endsWith(MyLoadResString(21753).arg(defaut, copie))) << question.toStdString();
        EXPECT_EQ(ui.boxes[1].buttons, ui::Buttons::YesNoCancel);
        EXPECT_TRUE(ui.nonParDefaut[1]);

        // No closes without writing anything.
        ui.answers << ui::Answer::No;
        EXPECT_TRUE(f.close());
        EXPECT_EQ(testenv::readAll(defaut), coupe);
        EXPECT_FALSE(QFileInfo::exists(copie));
    }
    {
        model::reset();
        TALLEMO_FRM f; // installs its own interface: the script comes after
        Questions ui;
        Demarrage::Demarrer(f, QString());
        f.show();
        ajouterOutil(QStringLiteral("Importée"));
        // Yes: kept, then written, and the window closes.
        ui.answers << ui::Answer::Yes;
        EXPECT_TRUE(f.close());
        EXPECT_EQ(testenv::readAll(copie), coupe);
        model::reset();
        QString chemin;
        EXPECT_EQ(DocumentBibliotheque::Init_Librairie_outil(chemin), 1);
        EXPECT_EQ(nomsOutils(), QStringList{QStringLiteral("Importée")});
    }
}

} // namespace

namespace {

// An import named on the command line has no file of its own: Save and Yes
// at closing ask for one and never write it over the default library.
TEST_F(Startup, AnImportOnTheCommandLineHasNoFileOfItsOwn)
{
    const QString defaut = settings().Fichier_Lib;
    const QByteArray bibliotheque = testenv::readAll(defaut);
    auto& l = DispatchFormats::lecteurs();
    l.Lecture_TSet_TXF = [](const QString&, int) { return -1; }; // a tool library
    l.Lecture_Librairie_TXF = [](const QString&, bool, const QString&) {
        Cutter c;
        c.Ident = QStringLiteral("Importé");
        Librairie().addListedCutter(c);
        return 0;
    };
    const QString txf = dossier + "/outils.txf";
    ASSERT_TRUE(testenv::writeAll(txf, "x\r\n"));
    ScriptedUi ui;
    Demarrage::Lire_Ligne_Commande(txf);
    EXPECT_EQ(nomsOutils(), QStringList{QStringLiteral("Importé")});
    EXPECT_TRUE(DocumentBibliotheque::SansFichier());
    EXPECT_EQ(settings().Fichier_Lib, defaut);
    EXPECT_TRUE(ui.captionText.endsWith(" *"));

    // Ctrl+S asks for a name (cancelled: nothing written), Yes at closing too.
    ui.fileNames << QString() << QString();
    ui.answers << ui::Answer::Yes;
    EXPECT_EQ(DocumentBibliotheque::mnuSauver_Click(), -1);
    EXPECT_FALSE(DocumentBibliotheque::Form_QueryUnload());
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.endsWith(MyLoadResString(19951)));
    EXPECT_EQ(testenv::readAll(defaut), bibliotheque);

    // A library of this program's own format is its own file.
    DocumentBibliotheque::SansFichier() = true;
    const QString xml = dossier + "/autre.xml";
    ecrireBibliotheque(xml, QStringLiteral("Native"));
    Demarrage::Lire_Ligne_Commande(xml);
    EXPECT_FALSE(DocumentBibliotheque::SansFichier());
    EXPECT_EQ(settings().Fichier_Lib, xml);
}

// The design size (1144 x 764) does not fit a 1024 x 768 screen: the window
// opens within the screen's available area, frame and title bar included,
// and is centred where it fits.
TEST_F(Startup, TheWindowOpensWithinItsScreen)
{
    struct Cas {
        QRect disponible;
        QMargins cadre;
        QRect attendu; // the inner part
    };
    const QSize design(1144, 764);
    const Cas cas[] = {
        {QRect(0, 0, 1024, 768), QMargins(4, 30, 4, 4), QRect(4, 30, 1016, 734)},
        // A panel across the top of the screen.
        {QRect(0, 27, 1024, 741), QMargins(1, 24, 1, 1), QRect(1, 51, 1022, 716)},
        {QRect(0, 0, 1920, 1080), QMargins(), QRect(388, 158, 1144, 764)},
        // The second screen of two.
        {QRect(1920, 0, 1024, 768), QMargins(2, 20, 2, 2), QRect(1922, 20, 1020, 746)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.disponible.x() << "," << c.disponible.y() << " "
                                        << c.disponible.width() << "x" << c.disponible.height());
        const QRect r = Demarrage::Geometrie_Ouverture(design, c.disponible, c.cadre);
        EXPECT_EQ(r, c.attendu);
        EXPECT_TRUE(c.disponible.contains(r.marginsAdded(c.cadre)));
    }

    // The window itself on the test screen (the offscreen platform's, smaller
    // than the design size).
    TALLEMO_FRM f;
    const QRect ecran = f.screen()->availableGeometry();
    Demarrage::Placer_Dans_Ecran(f);
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(ecran.contains(f.frameGeometry()))
        << f.frameGeometry().width() << "x" << f.frameGeometry().height() << " on " << ecran.width() << "x"
        << ecran.height();
    EXPECT_LE(f.width(), 1144);
    EXPECT_LE(f.height(), 764);
    const QRect avant = f.geometry();
    Demarrage::Placer_Dans_Ecran(f, true);
    EXPECT_EQ(f.geometry(), avant) << "a window that fits stays where it is";
}

} // namespace
