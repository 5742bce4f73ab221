// The folder batch import: DXF drawings and TDM scripts listed in the detail
// tree, drawings handed to the profile editor (and converted with the
// automatic import), WorkNC files handed to their readers.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/editeurprofil.h"
#include "core/settings.h"
#include "formats/cam1/lecture_worknc.h"
#include "formats/tables/lecture_sql_tdm.h"
#include "model/library.h"
#include "profile_editor/moddrafting.h"
#include "profile_editor/modulecommunediteur.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using LECTURE_WORKNC::Lecture_Repertoire;

namespace {

class Repertoire : public ::testing::Test {
protected:
    void SetUp() override
    {
        modDrafting::reset();
        resetSettings();
        model::reset();
        EditeurProfil::reset();
        LECTURE_WORKNC::lecteursParDefaut();
        LECTURE_SQL_TDM::reset();
        ModuleCommunEditeur::servicesParDefaut();
        ModuleCommunEditeur::Installer();
        auto& m = ModuleCommunEditeur::services();
        m.AjouterNoeudDetail = [this](const QString& cle, const QString& texte, const QString& image) {
            noeuds << cle + "|" + texte + "|" + image;
        };
        m.ImageNoeudDetail = [this](int n, const QString& image) { images << QString::number(n) + "|" + image; };
        auto& s = EditeurProfil::services();
        s.Afficher = [this] {
            journal << "Afficher";
            EditeurProfil::valeurs().EditeurProfilCharge = true;
        };
        s.Charger_dxf = [this](const QString& c) { journal << "dxf " + QFileInfo(c).fileName(); };
        dir = testenv::freshDir("lot");
    }
    void TearDown() override
    {
        EditeurProfil::reset();
        ModuleCommunEditeur::servicesParDefaut();
        LECTURE_WORKNC::lecteursParDefaut();
        modDrafting::reset();
        resetSettings();
        model::reset();
    }
    void fichier(const QString& rel, const QByteArray& contenu = "0123456789")
    {
        const QString p = dir + "/" + rel;
        QDir().mkpath(QFileInfo(p).path());
        ASSERT_TRUE(testenv::writeAll(p, contenu));
    }

    ScriptedUi ui;
    QString dir;
    QStringList noeuds, images, journal;
};

TEST_F(Repertoire, DrawingsBecomeNumberedNodesAndGoToTheEditor)
{
    fichier("c.dxf", "abc");
    fichier("A.DXF", "abcd");
    fichier("b.dxf", "ab");
    fichier("notes.txt");
    fichier("sous/d.dxf");
    QString dossier = dir;
    int fichiers = 2, dossiers = 5;
    // The pattern's case does not matter, nor that of the names.
    EXPECT_EQ(Lecture_Repertoire(dossier, "*.dxf", fichiers, dossiers, false), 9.0);
    EXPECT_EQ(dossier, dir + "/") << "the folder is completed in place";
    EXPECT_EQ(fichiers, 5);
    EXPECT_EQ(dossiers, 6) << "a sub-folder is counted even without recursion";
    EXPECT_EQ(noeuds, (QStringList{"DXF_COMP@1|" + dir + "/A.DXF|DImportDxf", "DXF_COMP@2|" + dir + "/b.dxf|DImportDxf",
                                   "DXF_COMP@3|" + dir + "/c.dxf|DImportDxf"}));
    // Shown once, then each drawing loaded; nothing converted without the setting.
    EXPECT_EQ(journal, (QStringList{"Afficher", "dxf A.DXF", "dxf b.dxf", "dxf c.dxf"}));
    EXPECT_TRUE(images.isEmpty());
    EXPECT_EQ(Librairie().NB_Comp, 0);

    // A folder given with its "/" is left as it is.
    noeuds.clear();
    QString avecBarre = dir + "/sous/";
    fichiers = 0;
    Lecture_Repertoire(avecBarre, "*.DXF", fichiers, dossiers, false);
    EXPECT_EQ(avecBarre, dir + "/sous/");
    EXPECT_EQ(noeuds, QStringList{"DXF_COMP@1|" + dir + "/sous/d.dxf|DImportDxf"});
}

TEST_F(Repertoire, ScriptsAreListedNotRead)
{
    fichier("item2.sql", "INSERT INTO UDB_CATALOG (NAME) VALUES ('X');\r\nCOMMIT;\r\n");
    fichier("item1.SQL");
    fichier("item.dxf");
    QString dossier = dir;
    int fichiers = 0, dossiers = 0;
    Lecture_Repertoire(dossier, "*.sql", fichiers, dossiers, false);
    EXPECT_EQ(fichiers, 2);
    EXPECT_EQ(noeuds, (QStringList{"TDM_COMP@1|" + dir + "/item1.SQL|ImportSQL",
                                   "TDM_COMP@2|" + dir + "/item2.sql|ImportSQL"}));
    EXPECT_TRUE(journal.isEmpty()) << "the editor is not opened for scripts";
    EXPECT_EQ(LECTURE_SQL_TDM::ArticleTDMCourant().NAME, "");
}

TEST_F(Repertoire, AMissingFolderChangesNothing)
{
    for (QString dossier : {dir + "/absent", QString()}) {
        int fichiers = 3, dossiers = 4;
        EXPECT_EQ(Lecture_Repertoire(dossier, "*.dxf", fichiers, dossiers, true), 0.0);
        EXPECT_EQ(fichiers, 3);
        EXPECT_EQ(dossiers, 4);
    }
    EXPECT_TRUE(noeuds.isEmpty());
    EXPECT_TRUE(journal.isEmpty());
}

TEST_F(Repertoire, WorkncFilesGoToTheirReadersAtEveryLevel)
{
    settings().LectureHLX = true;
    settings().Niveau_Relecture_Wkz = "OUTILS";
    QStringList lus;
    auto& L = LECTURE_WORKNC::lecteurs();
    L.Lecture_WKZ = [&](const QString& c, bool hlx, const QString& niveau, const QString& unite) {
        lus << QString("wkz %1 %2 %3 %4").arg(c.mid(dir.size() + 1)).arg(hlx).arg(niveau, unite);
        return 0;
    };
    L.Lecture_HLD = [&](const QString& c, int mode, float d) {
        lus << QString("hld %1 %2 %3").arg(c.mid(dir.size() + 1)).arg(mode).arg(d);
        return 0;
    };
    L.Lecture_HLX = [&](const QString& c, bool f) {
        lus << QString("hlx %1 %2").arg(c.mid(dir.size() + 1)).arg(f);
        return 999; // a refused file does not stop the batch
    };
    fichier("t1.wkz");
    fichier("a/t2.WKZ");
    fichier("a/b/t3.wkz");
    fichier("a/b/p.hld");
    fichier("z/p.tlx");
    fichier("z/q.hlx");
    fichier("z/r.rgh");
    QString dossier = dir;
    int fichiers = 0, dossiers = 0;
    EXPECT_EQ(Lecture_Repertoire(dossier, "*.wkz", fichiers, dossiers, true), 30.0);
    EXPECT_EQ(fichiers, 3);
    EXPECT_EQ(dossiers, 3) << "a, a/b and z";
    for (const char* m : {"*.hld", "*.rgh", "*.hlx", "*.tlx"}) {
        QString d = dir;
        Lecture_Repertoire(d, m, fichiers, dossiers, true);
    }
    // The .rgh reader is not installed: its file is only counted.
    EXPECT_EQ(fichiers, 7);
    EXPECT_EQ(lus, (QStringList{"wkz t1.wkz 1 OUTILS MM", "wkz a/t2.WKZ 1 OUTILS MM", "wkz a/b/t3.wkz 1 OUTILS MM",
                                "hld a/b/p.hld -1 0", "hlx z/q.hlx 0", "hlx z/p.tlx 0"}));
    EXPECT_TRUE(noeuds.isEmpty());
}

TEST_F(Repertoire, AutomaticImportTurnsDetectedDrawingsIntoHolders)
{
    settings().Action_Importation_Automatique = true;
    // The detection finds a profile in the drawings named "ok...".
    QString dernier;
    EditeurProfil::services().Charger_dxf = [&](const QString& c) {
        dernier = c;
        EditeurProfil::valeurs().FichierDXF = c;
    };
    EditeurProfil::services().CmdFull_Click = [&] {
        journal << "detection " + QFileInfo(dernier).fileName();
        if (!QFileInfo(dernier).fileName().startsWith("ok"))
            return;
        auto& st = modDrafting::editor();
        st.Contour.clear();
        for (const ContourPoint& p : {ContourPoint{0, 0, "C"}, ContourPoint{10, 0, "C"}, ContourPoint{10, 30, "C"},
                                      ContourPoint{20, 50, "C"}, ContourPoint{0, 50, "C"}})
            st.Contour.append(p);
        st.ContourReady = -1;
    };
    fichier("ok1.dxf");
    fichier("rien.dxf");
    fichier("ok3.dxf");
    Librairie().Sel_Tool = 4;
    QString dossier = dir;
    int fichiers = 0, dossiers = 0;
    Lecture_Repertoire(dossier, "*.dxf", fichiers, dossiers, false);
    EXPECT_EQ(journal, (QStringList{"Afficher", "detection ok1.dxf", "detection ok3.dxf", "detection rien.dxf"}));
    ASSERT_EQ(Librairie().NB_Comp, 2);
    EXPECT_EQ(Librairie().Holders[1].Ident, "ok1");
    EXPECT_EQ(Librairie().Holders[2].Ident, "ok3");
    EXPECT_EQ(images, (QStringList{"1|File", "2|File"}));
    EXPECT_EQ(noeuds.size(), 3);
    EXPECT_EQ(Librairie().Sel_Tool, 0);
    // Nothing is left marked for the editor's next closing.
    const auto& v = EditeurProfil::valeurs();
    EXPECT_EQ(modDrafting::editor().ContourReady, 0);
    EXPECT_EQ(v.IdComposantEdite, 0);
    EXPECT_EQ(v.IndexEntreeEnCours, 0);
    EXPECT_FALSE(v.ProfilImport);
}

} // namespace
