// Import menu entries given files they cannot read, with the program's own
// readers: the user is told once, in the interface language, which file gave
// nothing and why; the library stays as it was (name, stamp, elements,
// folders) and no success is reported for it. A read that left something out
// says what.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/editeurprofil.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "libfiles/lecture_tebis_tset.h"
#include "model/library.h"
#include "model/modulefolder.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/menu_import.h"

namespace {

using Ressource::MyLoadResString;

class ImportEchecs : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().CreateLogFile = false;
        langue(1036);
        DispatchFormats::lecteursParDefaut();
        DocumentBibliotheque::servicesParDefaut();
        MenuImport::servicesParDefaut();
        EditeurProfil::reset();
        dossier = testenv::freshDir(
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override
    {
        DispatchFormats::lecteursParDefaut();
        DocumentBibliotheque::servicesParDefaut();
        MenuImport::servicesParDefaut();
        EditeurProfil::reset();
        model::reset();
        langue(1036);
    }
    static void langue(int l)
    {
        settings().MYLangId = l;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(l);
    }
    QString fichier(const QString& nom, const QByteArray& contenu)
    {
        const QString c = dossier + "/" + nom;
        EXPECT_TRUE(testenv::writeAll(c, contenu));
        return c;
    }
    // The entry run on that file as the user runs it, the caption without
    // modified mark before; the texts of the boxes shown.
    static QStringList importer(int entree, const QString& chemin, ScriptedUi& ui)
    {
        ui.captionText = MyLoadResString(3);
        ui.fileNames << chemin;
        MenuImport::Mnu_Import_Click(entree);
        QStringList textes;
        for (const ScriptedUi::Box& b : ui.boxes)
            textes << b.text;
        return textes;
    }
    // A library the user already has: one cutter, a name and a stamp.
    static void bibliothequeExistante()
    {
        model::reset();
        ToolListe& lib = Librairie();
        Cutter c;
        c.Ident = "Fraise D8";
        lib.addListedCutter(c);
        lib.Ident = "Atelier";
        lib.Date = "01/02/2026";
        lib.Time = "10:00:00";
        ModuleFolder::Ajouter_Folder("Existant");
    }
    // The library is the one bibliothequeExistante made.
    static void bibliothequeIntacte()
    {
        const ToolListe& lib = Librairie();
        EXPECT_EQ(lib.NB_Tool, 1);
        EXPECT_EQ(lib.NB_Tool_Ind, 1);
        EXPECT_EQ(lib.NB_Comp, 0);
        EXPECT_EQ(lib.NB_Assm, 0);
        EXPECT_EQ(lib.Ident, "Atelier");
        EXPECT_EQ(lib.Date, "01/02/2026");
        EXPECT_EQ(lib.Time, "10:00:00");
        EXPECT_EQ(model::NbDossier(), 1);
    }
    QString dossier;
};

// What the box of a file that gave nothing says.
QString rienLu(const QString& chemin, int cause)
{
    return MyLoadResString(21300).arg(chemin, MyLoadResString(cause));
}

// The first `n` lines of a file, with their line ends.
QByteArray premieresLignes(const QByteArray& contenu, int n)
{
    qsizetype fin = 0;
    for (int i = 0; i < n; ++i) {
        fin = contenu.indexOf('\n', fin);
        if (fin < 0)
            return contenu;
        ++fin;
    }
    return contenu.left(fin);
}

// A native library written by the program, to be cut.
QByteArray bibliothequeNative(const QString& chemin)
{
    model::reset();
    for (int i = 1; i <= 6; ++i) {
        Cutter c;
        c.NumType = 2;
        c.Type = QStringLiteral("ENDCUTTER");
        c.Ident = QStringLiteral("Fraise D%1").arg(i * 2);
        c.Unit = QStringLiteral("MM");
        c.Diameter = float(i * 2);
        c.CutEdgeLen = 20;
        c.Length = c.TotalLen = 60;
        Librairie().addListedCutter(c);
    }
    EXPECT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(chemin, 1), 0);
    model::reset();
    return testenv::readAll(chemin);
}

TEST_F(ImportEchecs, AFileOfAnotherKindIsToldOnceAndLeavesTheLibraryAsItWas)
{
    const QByteArray dxf = "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";
    const QByteArray texte = "Ceci n'est pas une bibliotheque\r\nune ligne\r\n";
    struct Cas {
        int entree;
        const char* nom;
        QByteArray contenu;
        int cause; // 21301 empty file, 21302 nothing of the format, else the reader's own text
    };
    const std::vector<Cas> cas = {
        // VERICUT: an empty file, a drawing, a text library header and nothing after it.
        {38, "vide.tls", "", 21301},
        {38, "dessin.tls", dxf, 21302},
        {38, "entete.tls", "CGTECH Tool Library File\r\nVersion - 5.4\r\n", 21302},
        {38, "sans_outil.tls", "<?xml version=\"1.0\"?>\r\n<CGTechToolLibrary Version=\"6.2\">\r\n</CGTechToolLibrary>\r\n", 1425},
        // Esprit, FeatureCAM (text and XML), NX: no more "Relecture Fichier Ok !".
        {63, "autre.etl", texte, 21302},
        {53, "autre.tdb", texte, 21302},
        {53, "autre.xml", "<a>\r\n<b/>\r\n</a>\r\n", 21302},
        {62, "autre.dat", texte, 21302},
        {62, "vide.dat", "", 21301},
        // Mastercam: neither a tool library nor a holder file.
        {34, "autre.txt", texte, 21302},
        // Pokolm, PLY, WorkNC tool and holder files.
        {36, "autre.xml", texte, 21302},
        {16, "autre.ply", texte, 21302},
        {41, "autre.wkz", texte, 21302},
        {41, "autre.hld", texte, 21302},
        {41, "autre.ftt", texte, 21302},
        // A Tebis library without one element: no "0 elements imported".
        {21, "vide.txf", "", 21301},
        {21, "commentaires.txf", "* rien\r\n* toujours rien\r\n", 21302},
        // NCSIMUL exchange file without one tool.
        {37, "autre.nxf", texte, 21302},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(QStringLiteral("entry %1 %2").arg(c.entree).arg(c.nom).toStdString());
        const QString chemin = fichier(QString::fromLatin1(c.nom), c.contenu);
        bibliothequeExistante();
        ModuleGeneral::FichierEnCours() = "/ailleurs/precedent.tls";
        ScriptedUi ui;
        QStringList textes = importer(c.entree, chemin, ui);
        // The NX reminder comes before the dialog.
        if (c.entree == 62 && !textes.isEmpty())
            textes.removeFirst();
        EXPECT_EQ(textes, QStringList{rienLu(chemin, c.cause)});
        EXPECT_FALSE(textes.join('\n').contains(MyLoadResString(3139)));
        bibliothequeIntacte();
        EXPECT_EQ(ui.treeRebuilds, 0);
        EXPECT_EQ(ui.captionText, MyLoadResString(3)); // no modified mark
        // The status bar names the file read, not the one before it (the
        // model entry keeps the file being processed as it was).
        ASSERT_FALSE(ui.status2.isEmpty());
        EXPECT_TRUE(ui.status2.last().contains(chemin));
        if (c.entree != 16) {
            ASSERT_FALSE(ui.status1.isEmpty());
            EXPECT_EQ(ui.status1.last(), QFileInfo(chemin).fileName());
        }
    }
}

// A read that adds nothing leaves the library as it was, its modified mark
// included, and its box names the file and, where the reader knows it, the
// cause.
TEST_F(ImportEchecs, AFailedReadLeavesTheModifiedMarkAndNamesTheFileAndTheCause)
{
    const QByteArray xml = "<?xml version=\"1.0\"?>\r\n<Autre>\r\n</Autre>\r\n";
    const QByteArray dxf = "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";
    const QByteArray texte = "Ceci n'est pas une bibliotheque\r\nune ligne\r\n";
    settings().LectureHLX = true;
    DispatchFormats::lecteurs().Lecture_TSet_TXF = LECTURE_TEBIS::Lecture_TSet_TXF;
    for (const int l : {1036, 1033}) {
        langue(l);
        struct Cas {
            int entree;
            const char* nom;
            QByteArray contenu;
            QString texte; // with %1 for the file
        };
        const auto nomme = [](int t, const QString& cause = {}) {
            return MyLoadResString(t) + "\r\n%1" + (cause.isEmpty() ? QString() : "\r\n" + cause);
        };
        const std::vector<Cas> cas = {
            {1, "autre.xml", xml, nomme(1426)},
            {14, "autre_din.xml", xml, nomme(1426)},
            {35, "autre_omtdx.xml", xml, nomme(1425)},
            {41, "plan.dxf", dxf, nomme(6029, MyLoadResString(21614).arg("dxf"))},
            {41, "autre.hlx", texte, nomme(6014, MyLoadResString(21612).arg("<?xml version=\"1.0\" encoding=...")) },
            {51, "autre.pmlth", texte, nomme(6015, MyLoadResString(21612).arg("PMLTH ..."))},
            {37, "autre.lib", texte, nomme(3153, MyLoadResString(21612).arg("[[Librairie Outil]]"))},
            {2, "vide.csv", "", rienLu("%1", 21301)},
            {22, "vide_tset.txf", "", rienLu("%1", 21301)},
        };
        for (const Cas& c : cas) {
            SCOPED_TRACE(QStringLiteral("%1 entry %2 %3").arg(l).arg(c.entree).arg(c.nom).toStdString());
            const QString chemin = fichier(QString::fromLatin1(c.nom), c.contenu);
            bibliothequeExistante();
            ScriptedUi ui;
            QString attendu = QString(c.texte).replace("%1", chemin);
            // The CSV import replaces the library: it asks first (Yes here).
            if (c.entree == 2) {
                const auto n = MenuImport::ComptesBibliotheque::maintenant();
                attendu.prepend(MyLoadResString(21757)
                                    .arg(chemin)
                                    .arg(n.outils)
                                    .arg(n.composants)
                                    .arg(n.assemblages)
                                    .arg(QString()) +
                                "\n");
            }
            EXPECT_EQ(importer(c.entree, chemin, ui).join('\n').toStdString(), attendu.toStdString());
            bibliothequeIntacte();
            EXPECT_EQ(ui.treeRebuilds, 0);
            EXPECT_EQ(ui.captionText, MyLoadResString(3));
        }
    }
}

TEST_F(ImportEchecs, Iso13399ToldForARefusedFileAndForAnUnclosedRecord)
{
    const QString refuse = fichier("refuse.p21", "pas un fichier STEP\r\n");
    const QString ouvert = fichier("ouvert.p21", "ISO-10303-21;\r\nHEADER;\r\nENDSEC;\r\nDATA;\r\n#1=ITEM('a',\r\n");
    const QString vide = fichier("vide.p21", "ISO-10303-21;\r\nHEADER;\r\nENDSEC;\r\nDATA;\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n");
    for (const int l : {1036, 1033}) {
        langue(l);
        struct Cas {
            QString chemin;
            QString texte;
        };
        const std::vector<Cas> cas = {
            // The refusal keeps its own box, in the interface language, with the file.
            {refuse, MyLoadResString(21303) + "\r\n" + refuse},
            // A record left open: the file is cut, at its last line.
            {ouvert, MyLoadResString(21611).arg(ouvert, "5")},
            {vide, rienLu(vide, 21302)},
        };
        for (const Cas& c : cas) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(l).arg(c.chemin).toStdString());
            bibliothequeExistante();
            ScriptedUi ui;
            ui.fileNames << c.chemin;
            MenuImport::Mnu_Import_Click(13);
            ASSERT_EQ(ui.boxes.size(), 1);
            EXPECT_EQ(ui.boxes[0].text, c.texte);
            bibliothequeIntacte();
            EXPECT_EQ(ui.treeRebuilds, 0);
        }
    }
    EXPECT_EQ(MyLoadResString(21303), "Invalid format");
}

TEST_F(ImportEchecs, VericutLibraryIsNamedLikeOtherImports)
{
    const QString chemin = dossier + "/bibliotheque.tls";
    ASSERT_TRUE(testenv::writeAll(chemin, testenv::readAll(testenv::fixture("vericut/bibliotheque.tls"))));
    ScriptedUi ui;
    ui.fileNames << chemin;
    MenuImport::Mnu_Import_Click(38);
    // One box: the file and what it added.
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MenuImport::Texte_Bilan_Lecture(chemin, {}));
    EXPECT_GT(Librairie().NB_Tool + Librairie().NB_Assm, 0);
    EXPECT_EQ(Librairie().Ident, MyLoadResString(4085));
    EXPECT_NE(Librairie().Ident, chemin);
}

TEST_F(ImportEchecs, NcsimulNamesWhatItLeftOutNeverAsAFormatNotFullyImplemented)
{
    const QByteArray complet = testenv::readAll(testenv::fixture("ncsimul/bibliotheque.lib"));
    ASSERT_TRUE(complet.contains("[element outil TOUR_TRIANGLE]"));
    // The same library without its turning tool: nothing is left out.
    QByteArray fraisage;
    bool tournage = false;
    for (const QByteArray& ligne : complet.split('\n')) {
        if (ligne.startsWith('['))
            tournage = ligne.contains("TOUR_TRIANGLE");
        if (!tournage)
            fraisage += ligne + '\n';
    }
    fraisage.chop(1);
    const QString avecTournage = fichier("tournage.lib", complet);
    const QString sansTournage = fichier("fraisage.lib", fraisage);

    {
        ScriptedUi ui;
        ui.fileNames << sansTournage;
        MenuImport::Mnu_Import_Click(37);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(3139) + "\r\n" + MenuImport::Texte_Bilan_Lecture(sansTournage, {}));
        EXPECT_EQ(Librairie().Ident, MyLoadResString(3154));
    }
    model::reset();
    {
        ScriptedUi ui;
        ui.fileNames << avecTournage;
        MenuImport::Mnu_Import_Click(37);
        ASSERT_EQ(ui.boxes.size(), 1);
        // The reader answers "not fully implemented" after every read, the
        // program's own files included: the box names what was left out instead.
        EXPECT_EQ(ui.boxes[0].text, MyLoadResString(21305).arg(avecTournage) +
                                        "\r\n[element outil TOUR_TRIANGLE] (1)\r\n" + MenuImport::Texte_Bilan_Lecture(avecTournage, {}));
        EXPECT_GT(Librairie().NB_Tool, 0);
    }
}

TEST_F(ImportEchecs, BdciFolderWithoutTableOrMissingLeavesTheLibrary)
{
    settings().Chemin_HolderWnc = dossier;
    const QString sansTable = dossier + "/sans_table";
    ASSERT_TRUE(QDir().mkpath(sansTable));
    ASSERT_TRUE(testenv::writeAll(sansTable + "/lisezmoi.txt", "rien\r\n"));
    const QString absent = dossier + "/absent";
    struct Cas {
        QString chemin;
        int cause;
    };
    for (const Cas& c : {Cas{sansTable, 21307}, Cas{absent, 21306}}) {
        SCOPED_TRACE(c.chemin.toStdString());
        bibliothequeExistante();
        ScriptedUi ui;
        ui.fileNames << c.chemin;
        MenuImport::Mnu_Import_Click(3);
        QStringList textes;
        for (const ScriptedUi::Box& b : ui.boxes)
            textes << b.text;
        EXPECT_EQ(textes, QStringList{rienLu(c.chemin, c.cause)});
        bibliothequeIntacte();
        EXPECT_EQ(ui.treeRebuilds, 0);
    }
}

TEST_F(ImportEchecs, ResultBoxesNameTheFileAndFollowTheLanguage)
{
    // The native library entry given a document of another kind.
    const QString chemin = fichier("inconnu.xml", "<?xml version=\"1.0\"?>\r\n<Autre>\r\n</Autre>\r\n");
    for (const int l : {1036, 1033}) {
        SCOPED_TRACE(l);
        langue(l);
        model::reset();
        ScriptedUi ui;
        ui.fileNames << chemin;
        MenuImport::Mnu_Import_Click(1);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_TRUE(ui.boxes[0].text.startsWith(MyLoadResString(1426))) << ui.boxes[0].text.toStdString();
        EXPECT_TRUE(ui.boxes[0].text.endsWith("\r\n" + chemin)) << ui.boxes[0].text.toStdString();
    }
}

// A file cut in the middle, through the real entries: the read keeps what
// it gave and one box says that the file stops before its end, names the
// file and the line, and says what was kept (in place of the entry's usual
// result, and for the native file without a word of saving: the file read is
// not the library's own); the library is then marked modified.
TEST_F(ImportEchecs, ACutFileIsToldWithItsLineAndWhatWasKept)
{
    const QByteArray vericut = testenv::readAll(testenv::fixture("vericut/bibliotheque.tls"));
    const QByteArray txf = testenv::readAll(testenv::fixture("txf/library_2.3.txf"));
    const QByteArray ncsimul = testenv::readAll(testenv::fixture("ncsimul/bibliotheque.lib"));
    const QByteArray natif = bibliothequeNative(dossier + "/entiere.xml");
    struct Cas {
        int entree;
        const char* nom;
        QByteArray contenu;
        int lignes; // the file is cut after this line, inside an element
    };
    const Cas cas[] = {
        {38, "coupe.tls", vericut, 130}, // inside tool T3
        {21, "coupe.txf", txf, 100},     // inside the ball mill's block
        {37, "coupe.lib", ncsimul, 106}, // inside the drill's section, after a whole tool
        {1, "coupe.xml", natif, 60},     // inside a cutter
    };
    for (const int l : {1036, 1033}) {
        langue(l);
        for (const Cas& c : cas) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(l).arg(c.nom).toStdString());
            const QByteArray coupe = premieresLignes(c.contenu, c.lignes);
            ASSERT_LT(coupe.size(), c.contenu.size());
            const QString chemin = fichier(QString::fromLatin1(c.nom), coupe);
            // The whole file, for what it gives.
            bibliothequeExistante();
            {
                ScriptedUi ui;
                importer(c.entree, fichier(QStringLiteral("entier_") + c.nom, c.contenu), ui);
            }
            // Every element counts, those inside assemblies included.
            const ToolListe& lib = Librairie();
            const int entier = lib.Cutters.count() - 1 + lib.Holders.count() + lib.Tools.count();

            bibliothequeExistante();
            ScriptedUi ui;
            const QStringList textes = importer(c.entree, chemin, ui);
            const int outils = lib.Cutters.count() - 1, composants = lib.Holders.count(), assemblages = lib.Tools.count();
            // Part of the file came in, and less than the whole file gives.
            EXPECT_GT(outils + composants + assemblages, 0);
            EXPECT_LT(outils + composants + assemblages, entier);
            EXPECT_EQ(lib.Cutters[1].Ident, "Fraise D8");
            EXPECT_EQ(textes, QStringList{MyLoadResString(21610).arg(
                                  QDir::toNativeSeparators(chemin), QString::number(c.lignes), QString::number(outils),
                                  QString::number(composants), QString::number(assemblages))});
            EXPECT_EQ(ui.treeRebuilds, 1);
            EXPECT_EQ(ui.captionText, MyLoadResString(3) + " *");
        }
    }
}

// A Fusion 360, HSM or DIN 4000 library cut in the middle of a tool,
// through their Import entries: told as cut, with its line and what was
// kept, which is exactly what the tools before the cut give; nothing of the
// tool it stops in enters (read without its unit or its type, it would be
// a wrong tool).
TEST_F(ImportEchecs, ACutFusionHsmOrDin4000LibraryKeepsOnlyItsWholeTools)
{
    struct Cas {
        int entree;
        const char* nom;
        const char* fixture;
        const char* finOutil;  // the end of the tool before the cut
        const char* fermeture; // what closes the file after it
        const char* dansOutil; // a line inside the next tool, where the file is cut
    };
    const Cas cas[] = {
        {66, "coupe.json", "fusion/bibliotheque.json", "\n    },\n", "  ]\n}\n", "\"geometry\": {"},
        {67, "coupe.hsmlib", "hsm/bibliotheque.hsmlib", "</tool>\r\n", "</tool-library>\r\n", "<body "},
        {14, "coupe.xml", "din4000/tools.xml", "</Tool>\n", "</Tool-Data>\n", "<Property-Data>"},
    };
    for (const int l : {1036, 1033}) {
        langue(l);
        for (const Cas& c : cas) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(l).arg(c.nom).toStdString());
            const QByteArray entier = testenv::readAll(testenv::fixture(QString::fromLatin1(c.fixture)));
            const qsizetype finPremier = entier.indexOf(c.finOutil);
            ASSERT_GT(finPremier, 0);
            const qsizetype dedans = entier.indexOf(c.dansOutil, finPremier);
            ASSERT_GT(dedans, 0);
            const QByteArray coupe = entier.left(entier.indexOf('\n', dedans) + 1);
            const int ligne = int(coupe.count('\n'));
            // The tools before the cut, closed as a whole file.
            const QByteArray avant = entier.left(finPremier + qsizetype(qstrlen(c.finOutil))) + c.fermeture;
            bibliothequeExistante();
            {
                ScriptedUi ui;
                importer(c.entree, fichier(QStringLiteral("avant_") + QString::fromLatin1(c.nom), avant), ui);
            }
            const ToolListe& lib = Librairie();
            const int outils = lib.Cutters.count() - 1, composants = lib.Holders.count(), assemblages = lib.Tools.count();
            EXPECT_GT(outils + composants + assemblages, 0);

            bibliothequeExistante();
            ScriptedUi ui;
            const QString chemin = fichier(QString::fromLatin1(c.nom), coupe);
            const QStringList textes = importer(c.entree, chemin, ui);
            EXPECT_EQ(lib.Cutters.count() - 1, outils);
            EXPECT_EQ(lib.Holders.count(), composants);
            EXPECT_EQ(lib.Tools.count(), assemblages);
            ASSERT_FALSE(textes.isEmpty());
            EXPECT_EQ(textes.last(), MyLoadResString(21610).arg(QDir::toNativeSeparators(chemin), QString::number(ligne),
                                                               QString::number(outils), QString::number(composants),
                                                               QString::number(assemblages)));
        }
    }
}

// A VERICUT file cut inside its first tool's start tag gives nothing: told
// as a cut that kept nothing, the library and its mark as they were.
TEST_F(ImportEchecs, ACutThatKeepsNothingLeavesTheLibraryAndItsMark)
{
    const QByteArray entier = testenv::readAll(testenv::fixture("vericut/bibliotheque.tls"));
    const qsizetype coupe = entier.indexOf("<Tool ID=\"T1\"");
    ASSERT_GT(coupe, 0);
    const QByteArray contenu = entier.left(coupe + 15);
    const QString chemin = fichier("coupe_ligne.tls", contenu);
    bibliothequeExistante();
    ScriptedUi ui;
    EXPECT_EQ(importer(38, chemin, ui).join('\n').toStdString(),
              MyLoadResString(21611)
                  .arg(QDir::toNativeSeparators(chemin), QString::number(contenu.count('\n') + 1))
                  .toStdString());
    bibliothequeIntacte();
    EXPECT_EQ(ui.treeRebuilds, 0);
    EXPECT_EQ(ui.captionText, MyLoadResString(3));
}

// The DIN 4000 Import entry on a maker's file with numbers in every
// spelling: what reads whole comes in ("1.234,5" as 1234.5), what does not
// is left out and the one box names the file, the line, the property and the
// text; no infinite value enters the library.
TEST_F(ImportEchecs, Din4000NumbersAreReadWholeOrNamedInTheBox)
{
    QByteArray f = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                   "<Tool-Data xsi:noNamespaceSchemaLocation=\"DIN_4000_Schema.xsd\">\r\n";
    const char* const valeurs[][2] = {{"milliers", "1.234,5"}, {"unite", "1,5mm"}, {"infini", "1,5e308"}};
    for (const auto& v : valeurs)
        f += QByteArray("<Tool>\r\n<Category>\r\n<Category-Data>\r\n<PropertyName>NSM</PropertyName>\r\n"
                        "<Value>DIN4000-82</Value>\r\n</Category-Data>\r\n</Category>\r\n<Properties>\r\n"
                        "<Property-Data>\r\n<PropertyName>J21</PropertyName>\r\n<Value>") +
             v[0] + "</Value>\r\n</Property-Data>\r\n<Property-Data>\r\n<PropertyName>A1</PropertyName>\r\n<Value>" +
             v[1] + "</Value>\r\n</Property-Data>\r\n</Properties>\r\n</Tool>\r\n";
    f += "</Tool-Data>\r\n";
    const QString chemin = fichier("nombres.xml", f);
    ScriptedUi ui;
    const QStringList textes = importer(14, chemin, ui);
    ASSERT_EQ(Librairie().Cutters.count(), 3);
    EXPECT_EQ(Librairie().Cutters[1].Diameter, 1234.5f);
    EXPECT_EQ(Librairie().Cutters[2].Diameter, 0.0f);
    EXPECT_EQ(Librairie().Cutters[3].Diameter, 0.0f);
    // One box for the values left out: lines 35 and 53, each with its text.
    ASSERT_FALSE(textes.isEmpty());
    const QString boite = textes.join('\n');
    EXPECT_TRUE(boite.contains(QString::fromUtf8("ligne 35 : A1 = « 1,5mm » n'est pas un nombre"))) << boite.toStdString();
    EXPECT_TRUE(boite.contains(QString::fromUtf8("ligne 53 : A1 = « 1,5e308 » ne tient pas dans son champ")))
        << boite.toStdString();
    EXPECT_TRUE(boite.contains(chemin)) << boite.toStdString();
}

} // namespace
