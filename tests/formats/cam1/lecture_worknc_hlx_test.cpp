// WorkNC holder libraries (.hlx, .tlx): the fixtures read whole (one
// component, a stack ending in a spindle, a tool with and without holder
// components), the outlines the connectors add, the reader's edge cases, the
// failures that must still leave a sound library, and the holder look-up of
// the tool files.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/cp1252.h"
#include "core/editeurprofil.h"
#include "core/inifile.h"
#include "core/places.h"
#include "core/settings.h"
#include "formats/cam1/lecture_worknc.h"
#include "formats/cam1/lecture_worknc_hlx.h"
#include "formats/cam1/lecture_worknc_import.h"
#include "formats/cam1/lecture_worknc_wkz.h"
#include "model/lecture_pluglist_v33.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "support/textes_langue.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

using namespace LECTURE_WORKNC;

namespace {

const QByteArray Decl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

class Hlx : public ::testing::Test {
protected:
    // Every table a read uses, emptied before and after each test.
    static void viderTables()
    {
        resetSettings();
        model::reset();
        LECTURE_WORKNC::reset();
        LECTURE_WORKNC::lecteursParDefaut();
        LECTURE_PLUGLIST_V33::reset();
        inifile::reset();
        DossierRacineWnc().clear();
    }
    void SetUp() override
    {
        viderTables();
        QDir().mkpath(places::cnfPath());
        ini = Chemin_Import_WNC();
        QFile::remove(ini);
        ASSERT_TRUE(QFile::copy(testenv::sourcePath("cnf/Import_WNC.ini"), ini));
        QFile(ini).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_EQ(LECTURE_PLUGLIST_V33::Lecture_PlugList(testenv::sourcePath("cnf/pluglist.txt")), 0);
        ASSERT_EQ(LECTURE_PLUGLIST_V33::Lecture_Connexion(testenv::sourcePath("cnf/connexion.txt")), 0);
        dir = testenv::freshDir("hlx");
        model::DossierImport() = dir;
    }
    void TearDown() override { viderTables(); }
    // A holder library of these lines (CR LF ended) after the declaration and root.
    QString fichier(const QByteArray& corps, const QByteArray& racine = "<HolderInfo version=\"1.3.0\">")
    {
        const QString c = dir + "/t" + QString::number(++n) + ".hlx";
        EXPECT_TRUE(testenv::writeAll(c, Decl + racine + "\r\n" + corps));
        return c;
    }
    bool journal(const QString& texte) const
    {
        for (const QString& s : ui.status2)
            if (s.contains(texte))
                return true;
        return false;
    }
    static const Holder& h(int i) { return Librairie().Holders[i]; }
    static const Tool& t(int i = 1) { return Librairie().Tools[i]; }
    static const Cutter& c(int i = 1) { return Librairie().Cutters[i]; }
    static QString points(const VBArray<ProfilPoint>& p)
    {
        QStringList l;
        for (const ProfilPoint& q : p)
            l << QString::number(q.X, 'g', 6) + " " + QString::number(q.Y, 'g', 6) + " " + q.Kind +
                     (q.Mark.isEmpty() ? QString() : "/" + q.Mark);
        return l.join(" | ");
    }
    // Every stack entry names a component of the library.
    static void pilesSaines()
    {
        const ToolListe& lib = Librairie();
        for (const Tool& a : lib.Tools) {
            EXPECT_EQ(a.NbHolder, a.HolderList.count()) << a.Ident.toStdString();
            for (int i : a.HolderList)
                EXPECT_TRUE(lib.Holders.valid(i)) << a.Ident.toStdString();
        }
    }
    QString ini, dir;
    int n = 0;
    ScriptedUi ui;
};

// ---- The fixtures ---------------------------------------------------------------------

TEST_F(Hlx, OneComponentStandsAloneNamedAfterItsHolder)
{
    const QString f = testenv::fixture("hlx/one_component.hlx");
    const QByteArray avant = testenv::readAll(f);
    ASSERT_EQ(Lecture_HLX(f, false), -2);
    EXPECT_EQ(testenv::readAll(f), avant);
    const ToolListe& lib = Librairie();
    EXPECT_EQ(lib.NB_Assm, 0);
    ASSERT_EQ(lib.NB_Comp, 1);
    ASSERT_EQ(lib.NB_Comp_Ind, 1);
    EXPECT_EQ(lib.Comp_Ind[1], 1);
    const Holder& p = h(1);
    // No Name attribute: the holder's name, its entity decoded.
    EXPECT_EQ(p.Ident, "Mandrin ER32 & rallonge");
    EXPECT_EQ(p.UID, "00000000-0000-0000-0000-000000000001");
    EXPECT_EQ(p.AssemblyOnly, 0);
    EXPECT_EQ(p.Unit, "MM");
    EXPECT_EQ(p.OrigineFolder, "");
    EXPECT_FLOAT_EQ(p.Length, 100);
    // Spindle side: HSK63A is HSK-A63 with its outline (connexion.txt) put on
    // top of the profile, whose closing point on the axis makes room for it.
    EXPECT_EQ(p.CpUp.Name, "HSK-A63");
    EXPECT_EQ(p.CpUp.Type, "FORM");
    EXPECT_EQ(points(p.Profil), "0 0 C | 25 0 C | 25 40 C | 31.5 60 C | 31.5 100 C | "
                                "24 100 C/C | 22.4 132 C/C | 0 132 C/C");
    EXPECT_EQ(p.NbProfil, p.Profil.count());
    // Tool side: ER32 of the table, no outline (its profile flag is 0).
    EXPECT_EQ(p.CpDn.Name, "ER32");
    EXPECT_EQ(p.CpDn.Type, "ENUM");
    EXPECT_FLOAT_EQ(p.CpDn.MaxDiam, 20);
}

TEST_F(Hlx, StackEndingInASpindleDropsItUnlessSpindlesAreImported)
{
    const QString f = testenv::fixture("hlx/stack_spindle.hlx");
    struct Cas {
        bool broche;
        int resultat;
        QStringList types;
        QList<int> classes;
        float longueur;
    };
    for (const Cas& k : {Cas{false, -4, {"TOOLHOLDER", "INTERHOLDER"}, {3, 2}, 80},
                         Cas{true, -4, {"BASICHOLDER", "INTERHOLDER", "SPINDLE"}, {1, 2, 6}, 280}}) {
        SCOPED_TRACE(k.broche);
        model::reset();
        model::DossierImport() = dir;
        settings().ImportationSpindle = k.broche;
        ASSERT_EQ(Lecture_HLX(f, false), k.resultat);
        const ToolListe& lib = Librairie();
        ASSERT_EQ(lib.NB_Assm, 1);
        EXPECT_EQ(lib.NB_Comp, 3);
        EXPECT_EQ(lib.NB_Comp_Ind, 0);
        EXPECT_EQ(t().Ident, "BT40 ER25");
        EXPECT_EQ(t().Remark, "Pile de trois");
        ASSERT_EQ(t().NbHolder, k.types.size());
        QStringList types;
        QList<int> classes;
        for (int i : t().HolderList) {
            types << h(i).Type;
            classes << h(i).NumTyp;
            EXPECT_EQ(h(i).AssemblyOnly, 1);
        }
        EXPECT_EQ(types, k.types);
        EXPECT_EQ(classes, k.classes);
        EXPECT_FLOAT_EQ(t().LengthToolHolder, k.longueur);
        EXPECT_FLOAT_EQ(t().Length, k.longueur);
        EXPECT_EQ(t().HolderNames.count(), t().NbHolder);
        // The dropped spindle stays a record of the library.
        EXPECT_EQ(h(3).Type, "SPINDLE");
    }
    // Through the holder look-up a stack without cutter counts one cutter more.
    model::reset();
    settings().ImportationSpindle = false;
    EXPECT_EQ(Lecture_HLX(f, true), -5);
}

TEST_F(Hlx, UnknownConnectorTypesAreRecordedInTheConnectorTable)
{
    ASSERT_EQ(Lecture_HLX(testenv::fixture("hlx/stack_spindle.hlx"), false), -4);
    // LIAISON_A is met first on a spindle side: the straight-shank default,
    // which the tool side of the next component then takes from the table.
    const QString texte = Cp1252::decode(testenv::readAll(ini));
    EXPECT_TRUE(texte.contains("LIAISON_A=LIAISON_A,FORM,20.0,20.0,20.0,1,STRAIGHT_SHANK,GENERIC QUEUE DROITE"));
    EXPECT_TRUE(texte.contains("BROCHE_X=BROCHE_X,FORM,20.0"));
    EXPECT_TRUE(journal("Correspondance Type Connectors WNC inconnue : |LIAISON_A|"));
    EXPECT_EQ(h(1).CpUp.Name, "D20");
    EXPECT_EQ(h(2).CpDn.Name, "D20");
    // Known types keep theirs: ER25 below, BT40 between extension and spindle.
    EXPECT_EQ(h(1).CpDn.Name, "ER25");
    EXPECT_EQ(h(2).CpUp.Name, "BT40");
    EXPECT_EQ(h(3).CpDn.Name, "BT40");
}

TEST_F(Hlx, ToolOfOneComponentIsAnAssemblyWithItsDrill)
{
    ASSERT_EQ(Lecture_HLX(testenv::fixture("hlx/tool_one_component.tlx"), false), -3);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Assm, 1);
    EXPECT_EQ(lib.NB_Tool_Ind, 0);
    EXPECT_EQ(lib.NB_Comp_Ind, 0);
    ASSERT_EQ(t().CutterIndex, 1);
    ASSERT_EQ(t().NbHolder, 1);
    EXPECT_EQ(h(t().HolderList[1]).Ident, "Mandrin ER32");
    // The cutter's name names the assembly.
    EXPECT_EQ(t().Ident, "Foret D10");
    EXPECT_EQ(c().Ident, "Foret D10");
    EXPECT_EQ(c().Type, "TWISTCUTTER");
    EXPECT_EQ(c().NumType, 7);
    EXPECT_EQ(c().EdgeNr, 2);
    EXPECT_EQ(c().AssemblyOnly, 1);
    EXPECT_FLOAT_EQ(c().Diameter, 10);
    // Nose length 5 / tan 60 degrees on a diameter of 10.
    EXPECT_NEAR(c().PointAng, 120, 1e-3);
    // 70 long, 10 of it inside the holder.
    EXPECT_FLOAT_EQ(t().LengthOutPut, 60);
    EXPECT_FLOAT_EQ(c().Length, 60);
    EXPECT_FLOAT_EQ(t().Length, 160);
    EXPECT_FLOAT_EQ(t().LengthToolHolder, 100);
    EXPECT_EQ(t().NumType, 7);
    EXPECT_FLOAT_EQ(t().UseableLen, 60);
}

TEST_F(Hlx, ToolWithoutComponentsLeavesItsCutterNamedByItsId)
{
    ASSERT_EQ(Lecture_HLX(testenv::fixture("hlx/tool_no_components.tlx"), false), -1);
    const ToolListe& lib = Librairie();
    EXPECT_EQ(lib.NB_Assm, 0);
    ASSERT_EQ(lib.NB_Tool_Ind, 1);
    EXPECT_EQ(lib.Tool_Ind[1], 1);
    EXPECT_EQ(c().Ident, "5f0c1d2e-0000-4000-8000-000000000020");
    EXPECT_EQ(c().AssemblyOnly, 0);
    EXPECT_EQ(c().Type, "SPHERECUTTER");
    EXPECT_EQ(c().EdgeNr, 4);
    EXPECT_FLOAT_EQ(c().Diameter, 6);
    // The cutter's Connection is skipped up to its end, the cutter read on.
    EXPECT_FALSE(journal("Mot clé inconnu"));
}

// ---- Outlines -------------------------------------------------------------------------

TEST_F(Hlx, ToolSideConnectorOutlineGoesInFrontOfTheProfile)
{
    ASSERT_TRUE(inifile::writeString(ini, "CONNECTORS", "PINCE_F", "ER16,ENUM,17,1,10,1,COLLET_CHUCK,essai"));
    const QString f = fichier("<Components>\r\n"
                              "<Component topConnector=\"SK40\" id=\"c1\" bottomConnector=\"PINCE_F\">\r\n"
                              "<Profile>\r\n<Point x=\"20\" y=\"0\" />\r\n<Point x=\"20\" y=\"50\" />\r\n</Profile>\r\n"
                              "</Component>\r\n</Components>\r\n"
                              "<Connectors>\r\n<Connector group=\"ER\" type=\"PINCE_F\" floating=\"false\">\r\n"
                              "<Profile>\r\n<Point x=\"8\" y=\"-20\" />\r\n<Point x=\"12\" y=\"-2\" />\r\n</Profile>\r\n"
                              "</Connector>\r\n</Connectors>\r\n</HolderInfo>\r\n");
    ASSERT_EQ(Lecture_HLX(f, false), -1);
    ASSERT_EQ(ConnecteursHLX().size(), 1);
    EXPECT_EQ(ConnecteursHLX()[0].Floating, -1);
    const Holder& p = h(1);
    EXPECT_EQ(p.CpDn.Name, "ER16");
    // (0 0) (20 0) (20 50) (0 50) with two connector points: three more, the
    // first four marked "F".
    EXPECT_EQ(points(p.Profil), "0 -2 C/F | 12 -2 C/F | 8 -20 C/F | 8 0 C/F | 20 0 C | 20 50 C | 0 50 C");
    EXPECT_EQ(p.NbProfil, 7);
}

// ---- Reader edge cases ----------------------------------------------------------------

TEST_F(Hlx, RefusedFilesReadNothing)
{
    struct Cas {
        QByteArray contenu;
        int resultat;
        const char* journal;
    };
    const QList<Cas> cas{
        {Decl + "<HolderInfo version=\"1.4.0\">\r\n</HolderInfo>\r\n", 999, "Version HLX non reconnu :1.4.0"},
        {"<HolderInfo version=\"1.3.0\">\r\n", 999, "Format HLX non reconnu !"},
        {Decl, 999, "Version HLX non reconnu :"},
    };
    for (const Cas& k : cas) {
        const QString f = dir + "/refus.hlx";
        ASSERT_TRUE(testenv::writeAll(f, k.contenu));
        EXPECT_EQ(Lecture_HLX(f, false), k.resultat);
        EXPECT_TRUE(journal(k.journal)) << k.journal;
    }
    EXPECT_EQ(Lecture_HLX(dir + "/absent.hlx", false), 1);
    EXPECT_EQ(Lecture_HLX(QString(), false), 1);
    EXPECT_EQ(Librairie().NB_Comp + Librairie().NB_Tool + Librairie().NB_Assm, 0);
    // An empty library file reads as nothing.
    EXPECT_EQ(Lecture_HLX(fichier("</HolderInfo>\r\n"), false), 0);
}

TEST_F(Hlx, ComponentProfilesFromPointsAndCurves)
{
    const QString f =
        fichier("<Components>\r\n"
                // Three points ending on the axis: closed by a fourth at the third's height.
                "<Component id=\"trois\">\r\n<Profile>\r\n<Point x=\"0\" y=\"0\" />\r\n<Point x=\"10\" y=\"0\" />\r\n"
                "<Point x=\"0\" y=\"20\" />\r\n</Profile>\r\n</Component>\r\n"
                // A profile curve: the arc's centre then its end; (0, 0) points dropped.
                "<Component id=\"courbe\">\r\n<ProfileCurve>\r\n<LineTo p=\"0 0\"/>\r\n<LineTo p=\"10 0\"/>\r\n"
                "<ArcTo ccw=\"true\" c=\"10 5\" p=\"15 5\"/>\r\n<LineTo p=\"15 40\" cutting=\"false\"/>\r\n"
                "</ProfileCurve>\r\n"
                "<Attributes>\r\n<Attribute name=\"Name\">A &amp; B &lt;C&gt;</Attribute>\r\n"
                "<Attribute name=\"comment\">R&#233;f. &quot;x&quot;</Attribute>\r\n"
                "<Attribute name=\"Manufacturer\">Outils SA</Attribute>\r\n"
                "<Attribute name=\"OrderNumber\">123</Attribute>\r\n"
                "<Attribute name=\"Couleur\">bleu</Attribute>\r\n</Attributes>\r\n</Component>\r\n"
                "</Components>\r\n</HolderInfo>\r\n");
    ASSERT_EQ(Lecture_HLX(f, false), -2);
    EXPECT_EQ(points(h(1).Profil), "0 0 C | 10 0 C | 0 20 C | 0 20 C");
    EXPECT_FLOAT_EQ(h(1).Length, 20);
    EXPECT_EQ(points(h(2).Profil), "0 0 C | 10 0 C | 10 5 M | 15 5 C | 15 40 C | 0 40 C");
    EXPECT_FLOAT_EQ(h(2).Length, 40);
    // Names and remarks written escaped read back as they were.
    EXPECT_EQ(h(2).Ident, "A & B <C>");
    EXPECT_EQ(h(2).Remark, QString::fromUtf8("Réf. \"x\""));
    EXPECT_EQ(h(2).REF_Fabricant, "Outils SA");
    EXPECT_TRUE(journal("Attribute name=>inconnue :COULEUR"));
    // Components no holder names stand alone, with generic couplings from
    // their profiles (no connector names them).
    EXPECT_EQ(Librairie().NB_Comp_Ind, 2);
    EXPECT_EQ(h(1).CpDn.Name, "GENERIC D0-20");
    EXPECT_EQ(h(1).CpUp.Name, "SPDL Base");
}

TEST_F(Hlx, ProfilePointWithACoordinateLeftOutIsLeftOutWhole)
{
    const testenv::TextesLangue anglais(1033); // the refusals are checked in English
    const QString f =
        fichier("<Components>\r\n"
                "<Component id=\"courbe\">\r\n<ProfileCurve>\r\n<LineTo p=\"0 0\"/>\r\n<LineTo p=\"10 0\"/>\r\n"
                "<LineTo p=\"12mm 5\"/>\r\n<ArcTo ccw=\"true\" c=\"10 1e39\" p=\"15 5\"/>\r\n"
                "<LineTo p=\"15 40\" cutting=\"false\"/>\r\n</ProfileCurve>\r\n</Component>\r\n"
                "<Component id=\"points\">\r\n<Profile>\r\n<Point x=\"0\" y=\"0\" />\r\n<Point x=\"10\" y=\"0\" />\r\n"
                "<Point x=\"NaN\" y=\"30\" />\r\n<Point x=\"10\" y=\"20\" />\r\n<Point x=\"0\" y=\"20\" />\r\n"
                "</Profile>\r\n</Component>\r\n"
                "</Components>\r\n</HolderInfo>\r\n");
    ASSERT_EQ(Lecture_HLX(f, false), -2);
    // No point with a 0 in place of its coordinate: the segment, the arc and
    // the point are left out whole.
    EXPECT_EQ(points(h(1).Profil), "0 0 C | 10 0 C | 15 40 C | 0 40 C");
    EXPECT_FLOAT_EQ(h(1).Length, 40);
    EXPECT_EQ(points(h(2).Profil), "0 0 C | 10 0 C | 10 20 C | 0 20 C");
    ASSERT_EQ(ui.boxes.size(), 1);
    for (const char* t : {"line 8: p = \"12mm\"", "line 9: c = \"1e39\"", "line 17: x = \"NaN\""})
        EXPECT_TRUE(ui.boxes[0].text.contains(QString::fromUtf8(t))) << t << "\n" << ui.boxes[0].text.toStdString();
}

TEST_F(Hlx, CuttersWithoutHolderStandAlone)
{
    // An earlier, unrelated assembly never receives the file's cutter.
    Tool autre;
    autre.Ident = "Autre";
    Librairie().addTool(autre);
    const QString f = fichier("<Cutters>\r\n<Cutter type=\"Drill\" id=\"d1\" couleur=\"rouge\">\r\n<CutterShape>\r\n"
                              "<Drill cutterRadius=\"5\" noseLength=\"2.886751\">\r\n"
                              "<StraightShank length=\"50\" topRadius=\"5\"/>\r\n</Drill>\r\n</CutterShape>\r\n"
                              "</Cutter>\r\n"
                              "<Cutter type=\"Inconnu\" id=\"x1\">\r\n</Cutter>\r\n</Cutters>\r\n</HolderInfo>\r\n");
    ASSERT_EQ(Lecture_HLX(f, false), -2);
    EXPECT_EQ(t().CutterIndex, 0);
    EXPECT_EQ(t().Ident, "Autre");
    ASSERT_EQ(Librairie().NB_Tool_Ind, 2);
    EXPECT_EQ(c(1).Ident, "d1");
    EXPECT_NEAR(c(1).PointAng, 120, 1e-3);
    EXPECT_EQ(c(2).Type, "SPHERECUTTER");
    EXPECT_TRUE(journal("Type <Cutter> Inconnu : Inconnu"));
    EXPECT_TRUE(journal("Mode <Cutter> Inconnu : rouge"));
}

// An id naming no component, a number that is none: what was read is
// completed, and no stack names a component that is not there. A file cut
// short (no "</HolderInfo>") is told cut at its last line and keeps nothing:
// its holders name components and connectors that may come after the cut.
TEST_F(Hlx, DamagedFilesStillLeaveSoundStacks)
{
    const QByteArray composants = "<Components>\r\n"
                                  "<Component id=\"c1\" bottomConnector=\"ER32\">\r\n</Component>\r\n"
                                  "<Component id=\"c2\" type=\"extension\">\r\n</Component>\r\n"
                                  "</Components>\r\n";
    const QByteArray pile = "<Holders>\r\n<Holder id=\"h1\" name=\"Coupé\">\r\n<Components>\r\n"
                            "<Component idref=\"c1\" />\r\n<Component idref=\"perdu\" />\r\n"
                            "<Component idref=\"c2\" />\r\n";
    struct Cas {
        const char* nom;
        QByteArray corps;
    };
    const QByteArray fin = "</Components>\r\n</Holder>\r\n</Holders>\r\n";
    for (const Cas& k : {Cas{"ids", composants + pile + fin + "</HolderInfo>\r\n"},
                         Cas{"number", composants + pile + fin +
                                           "<Connectors>\r\n<Connector type=\"ER32\">\r\n<Profile>\r\n"
                                           "<Point x=\"abc\" y=\"1\" />\r\n</Profile>\r\n</Connector>\r\n"
                                           "</Connectors>\r\n</HolderInfo>\r\n"}}) {
        SCOPED_TRACE(k.nom);
        model::reset();
        ScriptedUi u;
        ASSERT_EQ(Lecture_HLX(fichier(k.corps), false), -3);
        pilesSaines();
        ASSERT_EQ(Librairie().NB_Assm, 1);
        ASSERT_EQ(t().NbHolder, 2);
        EXPECT_EQ(t().HolderList[1], 1);
        EXPECT_EQ(t().HolderList[2], 2);
        // Completed: a component without profile gets the generic couplings of radius 0.
        EXPECT_EQ(h(2).CpDn.Name, "GENERIC D0-0");
        EXPECT_EQ(h(2).CpUp.Name, "SPDL Base");
        EXPECT_EQ(h(1).Type, "TOOLHOLDER");
    }
    for (const QByteArray& coupe : {composants + pile, composants + pile + fin + "<Connectors>\r\n<Conn"}) {
        SCOPED_TRACE(coupe.right(20).toStdString());
        model::reset();
        Cutter deja;
        deja.Ident = "Deja";
        Librairie().addListedCutter(deja);
        const QString avant = model::dumpLibrary();
        ScriptedUi u;
        CompteRendu::Effacer();
        const QString chemin = fichier(coupe);
        EXPECT_EQ(Lecture_HLX(chemin, false), 0);
        EXPECT_TRUE(CompteRendu::Coupe());
        EXPECT_EQ(CompteRendu::FichierCoupe(), chemin);
        EXPECT_EQ(CompteRendu::LigneCoupe(), testenv::readAll(chemin).count('\n') + (coupe.endsWith('\n') ? 0 : 1));
        EXPECT_EQ(model::dumpLibrary(), avant);
    }
    // A holder that names nothing known and carries no cutter goes.
    model::reset();
    EXPECT_EQ(Lecture_HLX(fichier("<Holders>\r\n<Holder id=\"h\">\r\n<Components>\r\n<Component idref=\"x\"/>\r\n"
                                  "</Components>\r\n</Holder>\r\n</Holders>\r\n</HolderInfo>\r\n"),
                          false),
              0);
    EXPECT_EQ(Librairie().NB_Assm, 0);
}

TEST_F(Hlx, AttributeTextsAndPoints)
{
    QStringList j;
    struct Cas {
        const char* texte;
        QStringList jetons;
    };
    for (const Cas& k : {Cas{"x=\"1\" y=\"2\" /", {"x=\"1\"", "y=\"2\""}},
                         Cas{"  a=\"1\"b=\"2 3\"  ", {"a=\"1\"", "b=\"2 3\""}},
                         Cas{"seul=\"1", {}},
                         Cas{"", {}}}) {
        EXPECT_EQ(Decoupe_Attributs(k.texte, j), k.jetons.size()) << k.texte;
        EXPECT_EQ(j, k.jetons);
    }
    const ProfilPoint e = Lire_Point_Extremite("p=\"5.5 -2\" cutting=\"true\"");
    EXPECT_FLOAT_EQ(e.X, 5.5f);
    EXPECT_FLOAT_EQ(e.Y, -2);
    EXPECT_EQ(e.Kind, "C");
    EXPECT_EQ(Lire_Point_Extremite("p=\"1 2\"").Kind, "NC");
    const ProfilPoint m = Lire_Point_Centre("=\"3 4\" p=\"9 9\"");
    EXPECT_FLOAT_EQ(m.X, 3);
    EXPECT_FLOAT_EQ(m.Y, 4);
    EXPECT_EQ(m.Kind, "M");
    const ProfilPoint xy = Lire_Point_XY("y=\"7\" x=\"2\" z=\"9\" /");
    EXPECT_FLOAT_EQ(xy.X, 2);
    EXPECT_FLOAT_EQ(xy.Y, 7);
    EXPECT_TRUE(journal("Erreur Lecture_Point_HLX :9"));
    EXPECT_THROW(Lire_Point_XY("x=\"abc\""), vb::RuntimeError);
    EXPECT_EQ(Decode_Texte_XML("&amp;lt; &#x41;&#66; &bogus; &"), "&lt; AB &bogus; &");
}

// ---- Through the tool files ------------------------------------------------------------

TEST_F(Hlx, ToolFileTakesTheHolderLibraryBesideItsHolder)
{
    const QString porte = dir + "/porte";
    QDir().mkpath(porte + "/BT40");
    settings().Chemin_HolderWnc = porte;
    for (const char* nom : {"SIMPLE", "PILE"}) {
        ASSERT_TRUE(testenv::writeAll(porte + "/BT40/" + nom + ".hld", "#10 version=\"19\"\r\n"));
    }
    ASSERT_TRUE(QFile::copy(testenv::fixture("hlx/one_component.hlx"), porte + "/BT40/SIMPLE.hlx"));
    ASSERT_TRUE(QFile::copy(testenv::fixture("hlx/stack_spindle.hlx"), porte + "/BT40/PILE.hlx"));
    auto outil = [&](const char* nom) {
        const QString f = dir + "/" + nom + ".wkz";
        EXPECT_TRUE(testenv::writeAll(f, QByteArray("TP_CCHOLDERNAME             :       &TP_CCHOLDERNAME="
                                                    "tlx-fs://wncdefault/Holder/BT40/") +
                                             nom + "\r\nTP_BRAD                     :       &TP_BRAD=3\r\n"));
        return f;
    };

    // One component: it joins the assembly and is no stand-alone component.
    ASSERT_EQ(Lecture_WKZ(outil("SIMPLE"), true, QString(), "MM"), 0);
    ASSERT_EQ(Librairie().NB_Assm, 1);
    ASSERT_EQ(t().NbHolder, 1);
    EXPECT_EQ(h(t().HolderList[1]).UID, "00000000-0000-0000-0000-000000000001");
    EXPECT_EQ(h(t().HolderList[1]).AssemblyOnly, 1);
    EXPECT_EQ(Librairie().NB_Comp_Ind, 0);

    // A stack: the tool's assembly takes it over, the library's own goes.
    model::reset();
    ASSERT_EQ(Lecture_WKZ(outil("PILE"), true, QString(), "MM"), 0);
    ASSERT_EQ(Librairie().NB_Assm, 1);
    EXPECT_EQ(t().Ident, "PILE");
    EXPECT_EQ(t().CutterIndex, 1);
    ASSERT_EQ(t().NbHolder, 2);
    EXPECT_EQ(h(t().HolderList[1]).Ident, "Pince ER25");
    EXPECT_EQ(h(t().HolderList[2]).Ident, "Rallonge BT40");
    EXPECT_FLOAT_EQ(t().LengthToolHolder, 80);
    pilesSaines();
}

// The test driver reads both kinds by their own names.
TEST(HlxTltool, ReadsHolderAndToolLibraries)
{
    struct Cas {
        const char* format;
        const char* fichier;
        const char* attendu;
    };
    for (const Cas& k : {Cas{"hlx", "hlx/stack_spindle.hlx", "result -4"},
                         Cas{"tlx", "hlx/tool_one_component.tlx", "result -3"}}) {
        const auto r = testenv::runTltoolText({"read", k.format, testenv::fixture(k.fichier)});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.trimmed().endsWith(k.attendu)) << k.format;
        EXPECT_TRUE(r.out.contains("Pince ER25") || r.out.contains("Foret D10")) << k.format;
    }
}

} // namespace
