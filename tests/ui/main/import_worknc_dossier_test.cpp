// The Import menu's WorkNC folder entry over a WorkNC tree, with the
// program's own readers, run from the menu action as the user runs it: the
// folder browser answered, the passes in their order, the holders joined to
// the tools that name them, the report, the tree and the modified mark.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>

#include "core/editeurprofil.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "formats/cam1/lecture_worknc_import.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/menu_import.h"
#include "ui/main/tallemo_frm.h"

namespace {

using Ressource::MyLoadResString;

QByteArray cle(const char* nom, const QByteArray& valeur)
{
    return QByteArray(nom).leftJustified(28, ' ') + ":       &" + nom + "=" + valeur + "\r\n";
}

// A ball cutter of that diameter whose holder is the reference given.
QByteArray outil(const QByteArray& porte, int numero, int diametre)
{
    return "# written by hand\r\n" + cle("TP_CCHOLDERNAME", "tlx-fs://wncdefault/Holder/" + porte) +
           cle("TP_CPPNUM", QByteArray::number(numero)) + cle("TP_CCTOOLLENGTH", "60.00000") +
           cle("TP_CCUTHEIGHT", "20.00000") + cle("TP_BRAD", QByteArray::number(diametre / 2.0)) +
           cle("TP_CRAD", QByteArray::number(diametre / 2.0)) + cle("TP_SPINDLE", "8000.00000");
}

QByteArray contour(const char* nom, int rayon, int hauteur)
{
    return QByteArray("#10 version=\"19\"\r\n#3 ") + nom + "\r\n#1 4\r\n     0.000  0.000\r\n     " +
           QByteArray::number(rayon) + ".000  0.000\r\n     " + QByteArray::number(rayon + 10) + ".000  " +
           QByteArray::number(hauteur) + ".000\r\n     0.000  " + QByteArray::number(hauteur) + ".000\r\n";
}

class ImportWorkNCDossier : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().MYLangId = GetParam();
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(GetParam());
        LECTURE_WORKNC::reset();
        DispatchFormats::lecteursParDefaut();
        DossierRacineWnc().clear();
        racine = testenv::freshDir("import_worknc_dossier") + "/WNC";
        // The holders the tools name live in the tree's Holder folder.
        fichier("Holder/BT40/ER32.hld", contour("BT40 ER32", 12, 50));
        fichier("Holder/HSK63/F20.hld", contour("HSK63 F20", 10, 80));
        fichier("a.wkz", outil("BT40/ER32", 1, 10));
        fichier("M1/b.wkz", outil("HSK63/F20", 2, 6));
        // Named without its folder: found by the search through every sub-folder.
        fichier("M1/STEEL/c.wkz", outil("ER32", 3, 8));
        QFile hlx(testenv::fixture("hlx/one_component.hlx"));
        ASSERT_TRUE(hlx.open(QIODevice::ReadOnly));
        fichier("lib/porte.hlx", hlx.readAll());
        fichier("old/vieux.rgh", "5\r\n0 0\r\n20 0\r\n20 40\r\n5 60\r\n");
        fichier("notes.txt", "not read");
        settings().Chemin_HolderWnc = racine + "/Holder";
        settings().POManquant = true;

        // Every file the batch hands to a reader is noted, then read for real.
        DispatchFormats::Lecteurs& l = DispatchFormats::lecteurs();
        auto wkz = l.Lecture_WKZ;
        l.Lecture_WKZ = [this, wkz](const QString& c, bool hlx, const QString& niveau, const QString& unite) {
            noter(c);
            return wkz(c, hlx, niveau, unite);
        };
        auto hld = l.Lecture_HLD;
        l.Lecture_HLD = [this, hld](const QString& c, int mode, float d) {
            noter(c);
            return hld(c, mode, d);
        };
        auto rgh = l.Lecture_RGH;
        l.Lecture_RGH = [this, rgh](const QString& c, const QString& unite) {
            noter(c);
            return rgh(c, unite);
        };
        auto lhlx = l.Lecture_HLX;
        l.Lecture_HLX = [this, lhlx](const QString& c, bool drapeau) {
            noter(c);
            return lhlx(c, drapeau);
        };
    }
    void TearDown() override
    {
        DispatchFormats::lecteursParDefaut();
        LECTURE_WORKNC::reset();
        DossierRacineWnc().clear();
        model::reset();
        resetSettings();
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    }
    void fichier(const QString& rel, const QByteArray& contenu)
    {
        const QString c = racine + "/" + rel;
        QDir().mkpath(c.left(c.lastIndexOf('/')));
        ASSERT_TRUE(testenv::writeAll(c, contenu));
    }
    void noter(const QString& chemin) { journal << chemin.mid(racine.size() + 1); }
    QString racine;
    QStringList journal;
};

TEST_P(ImportWorkNCDossier, EveryToolFileBeforeAnyHolderThenTheReport)
{
    TALLEMO_FRM f;
    QMenu* m = f.menu("MnuImport");
    ASSERT_TRUE(m);
    emit m->aboutToShow();
    QAction* entree = f.action("Mnu_Import(42)");
    ASSERT_TRUE(entree);
    ASSERT_TRUE(entree->isEnabled());
    EXPECT_EQ(entree->text(), MyLoadResString(3056));

    ScriptedUi ui;
    ui.fileNames << racine;
    entree->trigger();

    // Every tool file of every level first, then the outlines, the old
    // outlines and the holder libraries; nothing else is read.
    EXPECT_EQ(journal, (QStringList{"a.wkz", "M1/b.wkz", "M1/STEEL/c.wkz", "Holder/BT40/ER32.hld",
                                    "Holder/HSK63/F20.hld", "old/vieux.rgh", "lib/porte.hlx"}));
    EXPECT_TRUE(DossierRacineWnc().isEmpty());

    // Each tool's holder joined to its assembly, in the folder of its file.
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Assm, 3);
    struct Attendu {
        const char* nom;
        const char* porte;
        const char* dossier;
        float longueur;
    };
    const Attendu attendus[] = {{"a", "BT40 ER32", "", 110}, {"b", "HSK63 F20", "M1", 140}, {"c", "BT40 ER32", "M1/STEEL", 110}};
    for (int i = 1; i <= 3; ++i) {
        const Attendu& k = attendus[i - 1];
        SCOPED_TRACE(k.nom);
        const Tool& t = lib.Tools[i];
        EXPECT_EQ(t.Ident, k.nom);
        EXPECT_EQ(t.OrigineFolder, k.dossier);
        ASSERT_EQ(t.NbHolder, 1);
        const Holder& h = lib.Holders[t.HolderList[1]];
        EXPECT_EQ(h.Ident, k.porte);
        EXPECT_EQ(h.AssemblyOnly, 1);
        EXPECT_FLOAT_EQ(t.Length, k.longueur);
        EXPECT_EQ(lib.Cutters[t.CutterIndex].AssemblyOnly, 1);
    }
    // The outlines, the old outline and the holder library read as elements of their own.
    QStringList seuls;
    for (int i = 1; i <= lib.NB_Comp_Ind; ++i)
        seuls << lib.Holders[lib.Comp_Ind[i]].Ident;
    EXPECT_EQ(seuls.size(), 4) << seuls.join('|').toStdString();
    EXPECT_TRUE(seuls.contains("BT40 ER32"));
    EXPECT_TRUE(seuls.contains("HSK63 F20"));
    EXPECT_EQ(lib.NB_Tool_Ind, 0);

    // 7 files; 13 elements created: 3 assemblies with their cutters and
    // components, and 4 components of their own. The box ends with the
    // folder and what it added, never with a setting of the reading.
    ASSERT_EQ(ui.boxes.size(), 1);
    const QString attendu = GetParam() == 1036
                                ? QStringLiteral("Chargement de : 7  Composants\r\n"
                                                 "Création de 13 Eléments\r\n\r\n"
                                                 "Dossier %1 lu : 3 outil(s), 7 composant(s) et 3 assemblage(s) "
                                                 "ajoutés à la bibliothèque.")
                                : QStringLiteral("Loading  : 7  Components\r\n"
                                                 "Creation of 13 Elements\r\n\r\n"
                                                 "Folder %1 read: 3 tool(s), 7 component(s) and 3 assembly(ies) "
                                                 "added to the library.");
    const QString fin = attendu.mid(attendu.indexOf("%1") + 2);
    // The outlines the tools stand on, read again as components, named
    // before the folder's line.
    EXPECT_TRUE(ui.boxes[0].text.contains(attendu.mid(attendu.lastIndexOf("\r\n") + 2, attendu.indexOf("%1") - attendu.lastIndexOf("\r\n") - 2) + racine))
        << ui.boxes[0].text.toStdString();
    EXPECT_TRUE(ui.boxes[0].text.endsWith(fin)) << ui.boxes[0].text.toStdString();
    EXPECT_TRUE(ui.boxes[0].text.startsWith(MenuImport::Rapport_WorkNC(7, 13, false) + "\r\n\r\n"));
    EXPECT_EQ(lib.Ident, "WNC");
    EXPECT_FALSE(lib.Date.isEmpty());
    EXPECT_EQ(ui.treeRebuilds, 1);
    EXPECT_TRUE(ui.captionText.endsWith(" *")) << ui.captionText.toStdString();
}

TEST_P(ImportWorkNCDossier, AFileThatFailsDoesNotStopTheBatch)
{
    fichier("M1/casse.wkz", cle("TP_CPPNUM", "99999"));
    fichier("old/court.rgh", "6\r\n1 1\r\n");
    ScriptedUi ui;
    ui.fileNames << racine;
    MenuImport::Mnu_Import_Click(42);
    // Both are handed to their readers and the batch goes on to the end: the
    // tool file reads without the number its field cannot hold (named in the
    // report), the short outline adds nothing.
    EXPECT_EQ(journal.size(), 9);
    EXPECT_TRUE(journal.contains("M1/casse.wkz"));
    EXPECT_EQ(journal.last(), "lib/porte.hlx");
    EXPECT_EQ(Librairie().NB_Assm, 4);
    EXPECT_EQ(Librairie().NB_Comp_Ind, 4);
    ASSERT_EQ(ui.boxes.size(), 1);
    // Every element counts, those inside the assemblies too.
    EXPECT_TRUE(ui.boxes[0].text.startsWith(MenuImport::Rapport_WorkNC(9, 15, false) + "\r\n\r\n"))
        << ui.boxes[0].text.toStdString();
    EXPECT_TRUE(ui.boxes[0].text.contains(QString::fromUtf8(GetParam() == 1036 ? "TP_CPPNUM = « 99999 »" : "TP_CPPNUM = \"99999\"")))
        << ui.boxes[0].text.toStdString();
}

// The box lists what the folder could not give as its files give it: the
// names a name may not keep ("#", "/"), each with what it became, and the
// holders the tools name that the holder folder of the options lacks (the
// tools are read without them), with that folder.
TEST_P(ImportWorkNCDossier, RenamesAndHoldersNotFoundAreListed)
{
    fichier("Holder/BT40/ER32.hld", contour("BT40 ER32 #2 / arc", 12, 50));
    settings().POManquant = false;
    settings().Chemin_HolderWnc = racine + "/Ailleurs";
    ScriptedUi ui;
    ui.fileNames << racine;
    MenuImport::Mnu_Import_Click(42);
    ASSERT_EQ(ui.boxes.size(), 1);
    const QString& boite = ui.boxes[0].text;
    EXPECT_TRUE(boite.endsWith("\r\n\r\n" + MyLoadResString(21954).arg(1) + "\r\n    " +
                               QString::fromUtf8("BT40 ER32 #2 / arc -> BT40 ER32 n°2 _ arc")))
        << boite.toStdString();
    EXPECT_TRUE(boite.contains(MyLoadResString(22360).arg(3).arg(racine + "/Ailleurs") +
                               "\r\n    BT40\\ER32.hld\r\n    HSK63\\F20.hld\r\n    ER32.hld"))
        << boite.toStdString();
    for (const Tool& t : Librairie().Tools)
        EXPECT_EQ(t.NbHolder, 0) << t.Ident.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Langues, ImportWorkNCDossier, ::testing::Values(1036, 1033));

// The WorkNC file entry takes cutter lists too: read with the program's own
// reader, and a list that cannot be read says so with its text.
TEST(ImportWorkNCListe, CutterListFromTheFileEntry)
{
    model::reset();
    resetSettings();
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    LECTURE_WORKNC::reset();
    DispatchFormats::lecteursParDefaut();
    settings().Chemin_HolderWnc = testenv::fixture("wkz/holders");
    const QString dir = testenv::freshDir("import_worknc_liste");

    TALLEMO_FRM f;
    QMenu* m = f.menu("MnuImport");
    ASSERT_TRUE(m);
    emit m->aboutToShow();
    QAction* entree = f.action("Mnu_Import(41)");
    ASSERT_TRUE(entree && entree->isEnabled());
    {
        ScriptedUi ui;
        ui.fileNames << testenv::fixture("ftt/liste.ftt");
        entree->trigger();
        // One box: the file and what it added.
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, MenuImport::Texte_Bilan_Lecture(testenv::fixture("ftt/liste.ftt"), {}));
        const ToolListe& lib = Librairie();
        ASSERT_EQ(lib.NB_Tool_Ind, 3);
        EXPECT_EQ(lib.Cutters[lib.Tool_Ind[1]].Ident, "T05  FH10A0");
        ASSERT_EQ(lib.NB_Assm, 1);
        EXPECT_EQ(lib.Tools[1].NbHolder, 1);
        EXPECT_EQ(lib.Ident, MyLoadResString(1112));
        EXPECT_FALSE(lib.Date.isEmpty());
        EXPECT_EQ(ui.treeRebuilds, 1);
    }
    {
        const QString mauvaise = dir + "/mauvaise.FTT";
        ASSERT_TRUE(testenv::writeAll(mauvaise, "<C> 40 -d 8 -l 60 -to 12\r\n<C> 40 -d 8 -to\r\n"));
        ScriptedUi ui;
        ui.fileNames << mauvaise;
        entree->trigger();
        ASSERT_EQ(ui.boxes.size(), 1);
        // The file, and the line that stopped the read.
        EXPECT_TRUE(ui.boxes[0].text.startsWith(QString::fromUtf8("Erreur  Format FTT inconnu") + "\r\n" + mauvaise +
                                                "\r\n" + MyLoadResString(21613).arg("2", QString())))
            << ui.boxes[0].text.toStdString();
        EXPECT_EQ(Librairie().NB_Tool_Ind, 4);
    }
    DispatchFormats::lecteursParDefaut();
    LECTURE_WORKNC::reset();
    model::reset();
    resetSettings();
}

} // namespace
