// Missler exports: the elements file (cutting parts, milling links), the
// tools file that assembles them, the first-line keys, the connection names
// and the holder profile rebuilt from the connection table.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "formats/tables/lecture_missler.h"
#include "model/lecture_pluglist_v33.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/library_find.h"
#include "support/library_fixture.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

using namespace LECTURE_Missler;

namespace {

class Missler : public TestLibrairie {
protected:
    void SetUp() override
    {
        TestLibrairie::SetUp();
        LECTURE_PLUGLIST_V33::reset();
    }
    void TearDown() override
    {
        TestLibrairie::TearDown();
        LECTURE_PLUGLIST_V33::reset();
    }
    QString fichier(const QByteArray& texte, const QString& nom = QStringLiteral("a.txt"))
    {
        return testenv::writeCrLf(dir, nom, texte);
    }
    static QString fixture(const char* nom) { return testenv::fixture(QStringLiteral("missler/") + QLatin1String(nom)); }
    static int cutter(const QString& ident) { return testenv::cutterNamed(ident); }
    static int holder(const QString& ident) { return testenv::holderNamed(ident); }
    bool logue(const QString& texte) const { return ui.status2.contains(texte); }

    ScriptedUi ui;
};

TEST_F(Missler, HelpersAndKeys)
{
    EXPECT_EQ(Mot_Champ("a b c d e", 1), "a");
    EXPECT_EQ(Mot_Champ("a\tb  c d e", 3), "c");
    EXPECT_EQ(Mot_Champ("a b c d e", 4), "d e");
    // Two words: words 3 and 4 repeat the second.
    EXPECT_EQ(Mot_Champ("MILL 40", 3), "40");
    EXPECT_EQ(Mot_Champ("MILL 40", 4), "40");

    EXPECT_EQ(Code_Type_Missler("Ball Nose Mill"), 1);
    EXPECT_EQ(Code_Type_Missler("Reverse Chamfer Mill"), 29);
    EXPECT_EQ(Code_Type_Missler("Mill Extension Link"), 2);
    EXPECT_EQ(Code_Type_Missler("ball nose mill"), 0);

    EXPECT_EQ(Diametre_Connexion_Missler("CM3"), 40.0f);
    EXPECT_EQ(Diametre_Connexion_Missler("QC20"), 20.0f);
    EXPECT_EQ(Diametre_Connexion_Missler("AL12.5"), 12.5f);
    EXPECT_EQ(Diametre_Connexion_Missler(""), 0.0f);
    EXPECT_EQ(Diametre_Connexion_Missler("XYZ"), 0.0f);
    EXPECT_TRUE(logue("Type Connexion missler inconnue XYZ"));

    Coupling c;
    c.Name = "CAPTO";
    c.Diam = 50;
    EXPECT_EQ(Nom_Connexion_Missler(c), "CAPTO-C5");
    c.Name = "HSK";
    c.Diam = 42;
    EXPECT_EQ(Nom_Connexion_Missler(c), "HSK40");
    c.Name = "VDI";
    c.Diam = 39.5f;
    EXPECT_EQ(Nom_Connexion_Missler(c), "VDI-40");
    c.Name = "SK40";
    EXPECT_EQ(Nom_Connexion_Missler(c), "SK40");

    // First-line keys: other tables of the export, unknown keys, missing files.
    EXPECT_EQ(Lecture_Missler(fichier("#FOUR=1\nx;y\n")), 6);
    EXPECT_EQ(Lecture_Missler(fichier("#AUTRE=1\nx;y\n")), 4);
    EXPECT_EQ(Lecture_Missler(dir + "/absent.txt"), 1);
    EXPECT_EQ(Lecture_Missler(QString()), 1);
    EXPECT_EQ(lib().NB_Tool + lib().NB_Comp, 0);
}

TEST_F(Missler, ToolsFileIntoAnEmptyLibrary)
{
    ASSERT_EQ(Lecture_Missler(fixture("tools.txt")), 0);
    // Assemblies without elements: no stack entry, each lack told.
    ASSERT_EQ(lib().NB_Assm, 3);
    const Tool& a = lib().Tools[1];
    EXPECT_EQ(a.CutterIndex, 0);
    EXPECT_EQ(a.NbHolder, 0);
    EXPECT_EQ(a.HolderList.count(), 0);
    EXPECT_EQ(a.Length, 40.0f);
    EXPECT_FALSE(ui.status2.filter("BALL10").isEmpty());
    EXPECT_FALSE(ui.status2.filter("CHUCK").isEmpty());
    EXPECT_TRUE(logue("Mot clé inconnu lecture fichier TOOL MISSLER Laser Head"));
}

TEST_F(Missler, ElementsThenTools)
{
    ASSERT_EQ(Lecture_Missler(fixture("elem.txt")), 0);
    // The element file's box says its cutting lengths are the useful ones.
    ASSERT_FALSE(ui.boxes.isEmpty());
    EXPECT_TRUE(ui.boxes.last().text.contains(Ressource::Lire_Texte(22252))) << ui.boxes.last().text.toStdString();
    ASSERT_EQ(Lecture_Missler(fixture("tools.txt")), 0);

    const Cutter& b = lib().Cutters[cutter("BALL10")];
    EXPECT_EQ(b.Type, "SPHERECUTTER");
    EXPECT_EQ(b.Diameter, 10.0f);
    EXPECT_EQ(b.ShankDiam, 10.0f);
    EXPECT_EQ(b.CornerRad, 5.0f);
    EXPECT_EQ(b.PlungeAng, 90.0f);
    EXPECT_EQ(b.Unit, "MM");
    EXPECT_EQ(b.REF_Fabricant, "REF-B10");
    EXPECT_EQ(b.TotalLen, 60.0f); // from its length
    EXPECT_EQ(b.OrigineFolder, Ressource::Lire_Texte(2005));

    const Cutter& d = lib().Cutters[cutter("DRILL8")];
    EXPECT_EQ(d.Remark, QStringLiteral("foret étagé"));
    EXPECT_EQ(d.Diameter, 8.0f);
    EXPECT_EQ(d.DiamL, 8.0f);
    EXPECT_EQ(d.DiamH, 12.0f);
    EXPECT_TRUE(logue("Type variable inconnue lecture fichier ELEM TOOL MISSLER Tool.Couleur"));

    const Cutter& e = lib().Cutters[cutter("END16")];
    EXPECT_EQ(e.CpUp.Name, "CM3");
    EXPECT_EQ(e.CpUp.Type, "FORM");
    EXPECT_EQ(e.CpUp.Diam, 40.0f);
    EXPECT_EQ(e.ShankDiam, 40.0f);

    const Holder& m = lib().Holders[holder("CHUCK")];
    EXPECT_EQ(m.Type, "TOOLHOLDER");
    EXPECT_EQ(m.CpDn.MinDiam, 6.0f);
    EXPECT_EQ(m.CpDn.MaxDiam, 20.0f);
    EXPECT_EQ(m.CpDn.Type, "CLAMP");
    EXPECT_EQ(m.CpUp.Type, "FORM");
    EXPECT_EQ(m.CpUp.Diam, 63.0f);
    EXPECT_EQ(m.Length, 90.0f);
    const Holder& p = lib().Holders[holder("COLLET")];
    EXPECT_EQ(p.CpDn.MinDiam, 20.0f);
    EXPECT_EQ(p.CpDn.MaxDiam, 20.0f);
    EXPECT_EQ(p.CpUp.Name, "SK40");
    EXPECT_EQ(p.Length, 45.0f);
    EXPECT_EQ(lib().NB_Comp, 2); // the insert is left aside without a word, the laser head with one
    EXPECT_TRUE(logue("Mot clé inconnu lecture fichier ELEM MISSLER Laser Head"));
    EXPECT_TRUE(logue("Mot clé inconnu lecture fichier TYPE ELEM MISSLER AT_LOST"));

    // The tools link the elements read before; a missing component is left out.
    const Tool& t = lib().Tools[1];
    EXPECT_EQ(t.Ident, "T_BALL10");
    EXPECT_EQ(t.OrigineFolder, Ressource::Lire_Texte(2006));
    EXPECT_EQ(lib().Cutters[t.CutterIndex].Ident, "BALL10");
    ASSERT_EQ(t.NbHolder, 2);
    EXPECT_EQ(lib().Holders[t.HolderList[1]].Ident, "CHUCK");
    EXPECT_EQ(lib().Holders[t.HolderList[2]].Ident, "COLLET");
    EXPECT_EQ(t.LengthToolHolder, 135.0f);
    EXPECT_EQ(t.Length, 175.0f);
    const Tool& f = lib().Tools[2];
    EXPECT_EQ(f.NbHolder, 0);
    EXPECT_EQ(f.Length, 50.0f);
    EXPECT_EQ(lib().Tools[3].CutterIndex, 0);
    EXPECT_FALSE(ui.status2.filter("NOCUTTER").isEmpty());
}

TEST_F(Missler, ConnectionTableRebuildsTheHolderProfile)
{
    ASSERT_EQ(LECTURE_PLUGLIST_V33::Lecture_Connexion(testenv::fixture("plugs/connexion_sample.txt")), 0);
    settings().TopSolidRecreateHolder = true;
    const QString p = fichier("#ELEM=1\n"
                              "AT_MOCN;1;ADAPT;r;x;Mill Machine Link;x;adaptateur;Link.LinkType=HSK;"
                              "Link.TypeInt=HSK63;Link.Diam=63;Link.ZProg=50\n"
                              "AT_MOCN;2;COURT;r;x;Mill Machine Link;x\n");
    ASSERT_EQ(Lecture_Missler(p), 4);
    const Holder& h = lib().Holders[holder("ADAPT")];
    // Three points up to the cone, then the cone's own points raised by the length.
    ASSERT_EQ(h.NbProfil, 5);
    EXPECT_EQ(h.Profil[2].X, 31.5f);
    EXPECT_EQ(h.Profil[3].Y, 50.0f);
    EXPECT_EQ(h.Profil[4].X, 24.0f);
    EXPECT_EQ(h.Profil[5].Y, 82.0f);
    EXPECT_EQ(h.TotalLen, 82.0f);
    // A line of fewer than 8 fields ends the reading: 4, what was read stays.
    EXPECT_EQ(holder("COURT"), 0);
    EXPECT_GT(holder("ADAPT"), 0);
}

TEST_F(Missler, FaultAnswersFour)
{
    const QString p = fichier("#ELEM=1\n"
                              "AT_MOCN;1;A;r;x;Ball Nose Mill;x;boule;Tool.Diam=6\n"
                              "AT_MOCN;2;B;r;x\n"
                              "AT_MOCN;3;C;r;x;Ball Nose Mill;x;boule;Tool.Diam=8\n");
    EXPECT_EQ(Lecture_Missler(p), 4);
    EXPECT_GT(cutter("A"), 0);
    EXPECT_EQ(cutter("C"), 0);
    EXPECT_FALSE(ui.status2.filter("3").isEmpty());
}

TEST_F(Missler, TltoolReadsBothFilesInOrder)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const testenv::TltoolTextRun r = testenv::runTltoolText({"read", "missler", fixture("elem.txt"), fixture("tools.txt")});
    EXPECT_TRUE(r.out.contains("result 0 elem.txt")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("result 0 tools.txt"));
    EXPECT_TRUE(r.out.contains("HolderList=1,2"));
}

} // namespace
