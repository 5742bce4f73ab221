// VERICUT tool libraries in their older text form: the version check, the
// tools of a small library (dropped type, stand-alone cutters, shank, three
// holders, inch unit, cylinder without cutter, named cutter), a shank and a
// holder, an outline with a half-circle arc, references to elements read
// before, and a failed read that leaves the library as it was.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "formats/cam1/lecture_vericut_tls.h"
#include "formats/cam1/lecture_vericut_xml.h"
#include "formats/cam1/vericut_essai.h"
#include "model/cutparam.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

using namespace LECTURE_VERICUT_TLS;

namespace {

class VericutTls : public ::testing::Test {
protected:
    void SetUp() override { dir = vericut_essai::preparer(); }
    void TearDown() override { model::reset(); }
    QString fichier(const QString& nom, const QByteArray& contenu)
    {
        const QString c = dir + "/" + nom;
        EXPECT_TRUE(testenv::writeAll(c, contenu));
        return c;
    }
    // A text library of the lines given, after the three lines of its head.
    QString tls(const QString& nom, const QString& corps, const QString& version = "Version - 5.2")
    {
        QString t = "CGTECH Tool Library File\n" + version + "\n!\n" + corps;
        t.replace("\n", "\r\n");
        return fichier(nom, t.toLatin1());
    }
    static const Cutter* fraise(const QString& idn)
    {
        for (const Cutter& c : Librairie().Cutters)
            if (c.IDN == idn)
                return &c;
        return nullptr;
    }
    static const Tool* outil(const QString& idn)
    {
        for (const Tool& t : Librairie().Tools)
            if (t.IDN == idn)
                return &t;
        return nullptr;
    }
    static QStringList profil(const VBArray<ProfilPoint>& p)
    {
        QStringList l;
        for (const ProfilPoint& q : p)
            l << QString("%1 %2 %3").arg(q.Kind).arg(double(q.X), 0, 'f', 3).arg(double(q.Y), 0, 'f', 3);
        return l;
    }
    QString dir;
    ScriptedUi ui;
};

TEST_F(VericutTls, LibraryOfSevenTools)
{
    const QString chemin = fichier("bibliotheque.tls", testenv::readAll(testenv::fixture("vericut_tls/bibliotheque.tls")));
    // The XML reader hands this form over.
    EXPECT_EQ(LECTURE_VERICUT::Lecture_Vericut_XML(chemin), -4);
    ASSERT_EQ(Lecture_Vericut_TLS(chemin), 7);
    const ToolListe& lib = Librairie();
    // Named as the other imports, not after the file's path.
    EXPECT_EQ(lib.Ident, Ressource::MyLoadResString(4085));
    EXPECT_TRUE(ui.boxes.isEmpty());

    // A ball end mill from its seven APT values, turning left, alone.
    const Cutter* t1 = fraise("T1");
    ASSERT_TRUE(t1);
    EXPECT_EQ(t1->AssemblyOnly, 0);
    EXPECT_EQ(t1->Ident, "Fraise boule D10");
    EXPECT_EQ(t1->Type, "SPHERECUTTER");
    EXPECT_EQ(t1->NumType, 1);
    EXPECT_FLOAT_EQ(t1->Diameter, 10);
    EXPECT_FLOAT_EQ(t1->CornerRad, 5);
    EXPECT_FLOAT_EQ(t1->Length, 50);
    EXPECT_FLOAT_EQ(t1->PointAng, 0);
    EXPECT_EQ(t1->RotDir, "L");
    EXPECT_EQ(t1->EdgeNr, 2);
    EXPECT_EQ(t1->Color, 0x0000FF);
    EXPECT_EQ(t1->OrigineFolder, "Vericut");

    // Another technology is dropped, though counted.
    EXPECT_FALSE(outil("T2"));
    EXPECT_FALSE(fraise("T2"));

    // A holder of one 3-point outline is the cutter's shank.
    const Cutter* t3 = fraise("T3");
    ASSERT_TRUE(t3);
    EXPECT_EQ(t3->Type, "ENDCUTTER");
    EXPECT_FLOAT_EQ(t3->Length, 30);
    EXPECT_FLOAT_EQ(t3->TotalLen, 70);
    EXPECT_FLOAT_EQ(t3->ShankDiam, 8);
    EXPECT_EQ(profil(t3->Profil), (QStringList{"C 0.000 0.000", "C 4.000 0.000", "C 4.000 40.000"}));
    EXPECT_FALSE(outil("T3"));

    // Three holder parts: kept as read, and said.
    const Tool* t4 = outil("T4");
    ASSERT_TRUE(t4);
    EXPECT_EQ(t4->HolderList.count(), 3);
    EXPECT_TRUE(ui.status2.contains("Format vericut avec 3 Holders Combinaison inconnue"));
    EXPECT_FLOAT_EQ(t4->Length, 120);
    EXPECT_EQ(lib.Cutters[t4->CutterIndex].Ident, "Tool_Montage trois pieces");
    EXPECT_EQ(lib.Holders[t4->HolderList[2]].Ident, "Comp_2_Montage trois pieces");
    EXPECT_EQ(lib.Holders[t4->HolderList[3]].Profil.count(), 4);

    // Inch lengths.
    const Cutter* t5 = fraise("T5");
    ASSERT_TRUE(t5);
    EXPECT_EQ(t5->Unit, "IN");
    EXPECT_NEAR(t5->Length, 50.8, 1e-4);

    // A cylinder with no cutter to carry it: a component of its outline.
    const Tool* t6 = outil("T6");
    ASSERT_TRUE(t6);
    EXPECT_EQ(t6->CutterIndex, 0);
    ASSERT_EQ(t6->HolderList.count(), 1);
    const Holder& cyl = lib.Holders[t6->HolderList[1]];
    EXPECT_EQ(profil(cyl.Profil),
              (QStringList{"C 0.000 0.000", "C 20.000 0.000", "C 20.000 60.000", "C 0.000 60.000"}));
    EXPECT_FLOAT_EQ(cyl.Length, 60);
    EXPECT_EQ(cyl.Type, "BASICHOLDER");
    EXPECT_EQ(cyl.Ident, "Comp_1_Rallonge");

    // "Apt ID" names the cutter and gives its type.
    const Tool* t7 = outil("T7");
    ASSERT_TRUE(t7);
    const Cutter& foret = lib.Cutters[t7->CutterIndex];
    EXPECT_EQ(foret.Ident, "Foret D6");
    EXPECT_EQ(foret.Type, "TWISTCUTTER");
    EXPECT_FLOAT_EQ(foret.PointAng, 118);
    EXPECT_EQ(lib.Holders[t7->HolderList[1]].CpUp.Name, "VericutUP");
}

TEST_F(VericutTls, VersionAndMissingFile)
{
    EXPECT_EQ(Lecture_Vericut_TLS(""), 1);
    EXPECT_EQ(Lecture_Vericut_TLS(dir + "/absent.tls"), 1);
    const QString corps = "TOOLID \"T1\" {\nTOOLTYPE MILLING\nCUTTER {\nH 5\n}\n}\n";
    struct Cas {
        const char* version;
        int attendu;
    };
    for (const Cas& c : {Cas{"Version - 3.5", 0}, Cas{"Version 5.2", 0}, Cas{"Version - 4.0", 1}}) {
        SCOPED_TRACE(c.version);
        model::reset();
        ui.boxes.clear();
        const QString avant = model::dumpLibrary();
        EXPECT_EQ(Lecture_Vericut_TLS(tls("v.tls", corps, c.version)), c.attendu);
        if (c.attendu == 0) {
            ASSERT_EQ(ui.boxes.size(), 1);
            EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(6016) + "\r\n" + dir + "/v.tls");
            EXPECT_EQ(model::dumpLibrary(), avant);
        } else {
            EXPECT_TRUE(ui.boxes.isEmpty());
            EXPECT_EQ(Librairie().NB_Tool_Ind, 1);
        }
    }
}

// A holder of two outlines: the first is the shank, the second the holder.
TEST_F(VericutTls, ShankAndHolder)
{
    const QString c = tls("deux.tls", "TOOLID \"A\" {\n"
                                      "TOOLTYPE MILLING\n"
                                      "CUTTER {\nSTANDARD (10, 0, 0, 0, 0, 0, 30)\n}\n"
                                      "HOLDER {\n"
                                      "SOR {\nPTS { (0, 0) (5, 0) (5, 20) }\n}\n"
                                      "SOR {\nPTS { (0, -10) (12, -10) (12, 40) (8, 45) (8, 50) (0, 50) }\n}\n"
                                      "Origin\nZ 50\n/Origin\n"
                                      "}\n}\n");
    ASSERT_EQ(Lecture_Vericut_TLS(c), 1);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.Tools.count(), 1);
    const Tool& t = lib.Tools[1];
    const Cutter& f = lib.Cutters[t.CutterIndex];
    EXPECT_FLOAT_EQ(f.TotalLen, 50);
    EXPECT_FLOAT_EQ(f.ShankDiam, 10);
    EXPECT_EQ(f.Profil.count(), 3);
    ASSERT_EQ(t.HolderList.count(), 1);
    EXPECT_EQ(lib.Holders.count(), 1);
    const Holder& h = lib.Holders[t.HolderList[1]];
    EXPECT_EQ(h.Type, "BASICHOLDER");
    EXPECT_EQ(h.CpDn.Name, "VericutDN");
    EXPECT_FLOAT_EQ(h.CpDn.Diam, 24);
    EXPECT_EQ(h.CpUp.Name, "VericutUP");
    // Raised to start at 0; its length from the shift since its upper
    // coupling comes from its profile.
    EXPECT_FLOAT_EQ(h.Profil[1].Y, 0);
    EXPECT_FLOAT_EQ(h.Length, 10);
    EXPECT_FLOAT_EQ(t.Length, 50);
}

// A cutter block that gives no type keeps what it gives; the read says it
// has no type.
TEST_F(VericutTls, ACutterWithoutTypeIsToldAsKeptWithoutType)
{
    const QString c = tls("sans.tls", "TOOLID \"A\" {\n"
                                      "DESCRIPTION \"Forme libre\"\n"
                                      "TOOLTYPE MILLING\nCUTTER {\nH 20\n}\n"
                                      "}\n");
    ASSERT_EQ(Lecture_Vericut_TLS(c), 1);
    // Without holder the tool ends as a stand-alone cutter.
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Tool_Ind, 1);
    const Cutter& f = lib.Cutters[lib.Tool_Ind[1]];
    EXPECT_EQ(f.Ident, "Forme libre");
    ASSERT_EQ(f.NumType, 0);
    EXPECT_FLOAT_EQ(f.Length, 20);
    EXPECT_TRUE(ui.status2.contains(Ressource::MyLoadResString(21000).arg(f.Ident)))
        << ui.status2.join('|').toStdString();
}

// A cone read before any holder part tops the cutter's body; a cylinder met
// after a holder part is said (1633) and kept as a component of its outline.
TEST_F(VericutTls, ConeOnTheCutterAndCylinderAfterAPart)
{
    const QString cone = tls("cone.tls", "TOOLID \"A\" {\nTOOLTYPE MILLING\nCUTTER {\nSTANDARD (10, 0, 0, 0, 0, 0, 30)\n}\n"
                                         "HOLDER {\nBottomRadius 5\nTopRadius 8\nHeight 10\nCONE {\n}\n}\n}\n");
    ASSERT_EQ(Lecture_Vericut_TLS(cone), 1);
    EXPECT_TRUE(ui.boxes.isEmpty());
    ASSERT_EQ(Librairie().NB_Tool_Ind, 1);
    const Cutter& f = Librairie().Cutters[Librairie().Tool_Ind[1]];
    EXPECT_FLOAT_EQ(f.TotalLen, 40);
    EXPECT_FLOAT_EQ(f.ShankDiam, 16);
    EXPECT_EQ(profil(f.Profil), (QStringList{"C 0.000 0.000", "C 5.000 0.000", "C 8.000 10.000", "C 0.000 10.000"}));
    EXPECT_EQ(Librairie().NB_Comp, 0);

    model::reset();
    const QString cyl = tls("cylindre.tls", "TOOLID \"B\" {\nTOOLTYPE MILLING\nCUTTER {\nH 30\n}\nHOLDER {\n"
                                            "SOR {\nPTS { (0, 0) (6, 0) (6, 20) (0, 20) }\n}\n"
                                            "CYLINDER {\nRadius 12\nHeight 15\n}\n}\n}\n");
    ASSERT_EQ(Lecture_Vericut_TLS(cyl), 1);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(1633));
    const Tool* t = outil("B");
    ASSERT_TRUE(t);
    // The first part became the shank, the cylinder is the holder.
    const Cutter& g = Librairie().Cutters[t->CutterIndex];
    EXPECT_FLOAT_EQ(g.TotalLen, 50);
    ASSERT_EQ(t->HolderList.count(), 1);
    const Holder& h = Librairie().Holders[t->HolderList[1]];
    EXPECT_EQ(profil(h.Profil), (QStringList{"C 0.000 0.000", "C 12.000 0.000", "C 12.000 15.000", "C 0.000 15.000"}));
    EXPECT_FLOAT_EQ(h.Length, 15);
}

// A shank block outside the holder gives the cutter's body outline.
TEST_F(VericutTls, ShankOutlineOfTheCutter)
{
    const QString c = tls("queue.tls", "TOOLID \"S\" {\nTOOLTYPE MILLING\nCUTTER {\nH 20\n}\n"
                                       "SHANK\nSOR\nPTS { (0, 20) (5, 20) (5, 60) (0, 60) }\n}\n}\n"
                                       "HOLDER {\nSOR {\nPTS { (0, 0) (20, 0) (20, 30) (15, 35) (15, 40) (0, 40) }\n}\n}\n}\n");
    ASSERT_EQ(Lecture_Vericut_TLS(c), 1);
    const Tool* t = outil("S");
    ASSERT_TRUE(t);
    const Cutter& f = Librairie().Cutters[t->CutterIndex];
    EXPECT_EQ(f.Profil.count(), 4);
    EXPECT_FLOAT_EQ(f.TotalLen, 80);
    ASSERT_EQ(t->HolderList.count(), 1);
    EXPECT_EQ(Librairie().Holders[t->HolderList[1]].Type, "BASICHOLDER");
}

// A cutter outline whose arc is a half circle is cut at its middle.
TEST_F(VericutTls, CutterOutlineWithHalfCircle)
{
    QString pts;
    auto pt = [&pts](const char* bloc, double x, double z, const char* extra = "") {
        pts += QString("%1\nX %2\nZ %3\n%4/%1\n").arg(bloc).arg(x).arg(z).arg(extra);
    };
    pt("Pt", 0, 0);
    pt("Pt", 5, 0);
    pt("Arc", 5, 5, "Radius 5\nDirection CCW\n");
    pt("Pt", 5, 10);
    pt("Pt", 0, 10);
    const QString c = tls("arc.tls", "TOOLID \"A\" {\nTOOLTYPE MILLING\nCUTTER {\nSOR ID \"Forme\"\n" + pts +
                                         "/SOR\n}\nHOLDER {\nSOR {\nPTS { (0, 0) (9, 0) (9, 20) (7, 25) (7, 30) "
                                         "(0, 30) }\n}\n}\n}\n");
    ASSERT_EQ(Lecture_Vericut_TLS(c), 1);
    const Cutter& f = Librairie().Cutters[Librairie().Tools[1].CutterIndex];
    EXPECT_EQ(f.Ident, "Forme");
    EXPECT_EQ(profil(f.ProfilFF), (QStringList{"C 0.000 0.000", "C 5.000 0.000", "M 5.000 5.000", "C 10.000 5.000",
                                               "M 5.000 5.000", "C 5.000 10.000", "C 0.000 10.000"}));
    EXPECT_FLOAT_EQ(f.Length, 10);
    EXPECT_FLOAT_EQ(f.CutEdgeLen, 10);
    EXPECT_FLOAT_EQ(f.Diameter, 10);
}

// "ToolID" names a cutter and a component read before; the lengths follow
// the component named.
TEST_F(VericutTls, ReferencesToElementsReadBefore)
{
    ToolListe& lib = Librairie();
    Cutter c;
    c.IDN = "REF-F";
    c.Ident = "Fraise de la bibliotheque";
    c.Length = 40;
    c.TotalLen = 60;
    c.Diameter = 10;
    c.EdgeNr = 2;
    const int fraiseRef = lib.addListedCutter(c);
    Holder h;
    h.IDN = "REF-P";
    h.Ident = "Mandrin";
    h.Length = 70;
    const int porteRef = lib.addListedHolder(h);
    // A set of the library's own that must stay as it is.
    CutParam p;
    p.Vc = 100;
    lib.Cutters[fraiseRef].Param.append(p);
    lib.Cutters[fraiseRef].NbCutPara = 1;

    const QString chemin = tls("ref.tls", "TOOLID \"A1\" {\nTOOLTYPE MILLING\n"
                                          "CUTTER {\nToolID REF-F\nH 25\n}\n"
                                          "HOLDER {\nSOR {\n}\nToolID \"REF-P\"\nOrigin\nZ 100\n/Origin\n}\n}\n");
    ASSERT_EQ(Lecture_Vericut_TLS(chemin), 1);
    const Tool* t = outil("A1");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->CutterIndex, fraiseRef);
    EXPECT_TRUE(t->Cutter_Ref.isEmpty());
    ASSERT_EQ(t->HolderList.count(), 1);
    EXPECT_EQ(t->HolderList[1], porteRef);
    EXPECT_TRUE(t->HolderNames.get(1).isEmpty());
    EXPECT_FLOAT_EQ(t->Length, 100);
    EXPECT_FLOAT_EQ(t->LengthToolHolder, 70);
    EXPECT_FLOAT_EQ(t->LengthOutPut, 30);
    const Cutter& f = lib.Cutters[fraiseRef];
    EXPECT_FLOAT_EQ(f.Length, 30);
    EXPECT_FLOAT_EQ(f.SettingLen, 30);
    EXPECT_FLOAT_EQ(f.TotalLen, 85);
    EXPECT_EQ(f.Ident, "Fraise de la bibliotheque");
    // Only the sets of the elements read are completed.
    EXPECT_EQ(f.Param[1].S, 0);
}

// A number too large for its field half-way: left out and named with its
// line; the reading goes on.
TEST_F(VericutTls, ANumberTooLargeForItsFieldIsNamedAndTheReadGoesOn)
{
    Cutter c;
    c.Ident = "deja la";
    Librairie().addListedCutter(c);
    Librairie().Ident = "ma bibliotheque";
    const QString avant = model::dumpLibrary();
    const QString chemin = tls("panne.tls", "TOOLID \"A\" {\nTOOLTYPE MILLING\nCUTTER {\nH 5\n}\n}\n"
                                            "TOOLID \"B\" {\nTOOLTYPE MILLING\nCUTTER {\nH 5\n}\nHOLDER {\nSOR {\n"
                                            "PTS { (0, 0) (4, 0) (4, 40) (3, 41) (0, 41) }\n}\n}\n"
                                            "NumType 99999999\n}\n");
    EXPECT_EQ(Lecture_Vericut_TLS(chemin), 2);
    EXPECT_NE(model::dumpLibrary(), avant);
    EXPECT_TRUE(ui.status2.join('\n').contains(QString::fromUtf8("ligne 20 : NumType = « 99999999 »")))
        << ui.status2.join('\n').toStdString();
}

// Unknown lines are logged with their level's text and skipped.
TEST_F(VericutTls, UnknownLinesAreLogged)
{
    const QString chemin = tls("inconnu.tls", "BIDULE: 'x'\nTOOLID \"A\" {\nMACHIN 1\nCUTTER {\nTRUC 2\nH 5\n}\n"
                                              "HOLDER {\nCHOSE 3\n}\n}\n");
    ASSERT_EQ(Lecture_Vericut_TLS(chemin), 1);
    for (const char* m : {"Mot clé inconnu lecture fichier TLS  Niveau 0 :BIDULE",
                          "Mot clé inconnu lecture fichier pour assemblé tls VERICUT MACHIN",
                          "Mot clé inconnu lecture fichier TLS pour outil TRUC",
                          "Mot clé inconnu lecture fichier TLS pour porte outil CHOSE"})
        EXPECT_TRUE(ui.status2.contains(QString::fromUtf8(m))) << m;
    EXPECT_FLOAT_EQ(Librairie().Cutters[Librairie().Tool_Ind[1]].Length, 5);
}

TEST(VericutTlsParts, WordsAndPoints)
{
    EXPECT_EQ(Premier_Mot("  Apt ID \"x\""), "Apt");
    EXPECT_EQ(Premier_Mot("}"), "}");
    const Point3D p = Lire_Point3D("GAGEPOINT_OFFSET (1.5, -2, 80)");
    EXPECT_DOUBLE_EQ(p.X, 1.5);
    EXPECT_DOUBLE_EQ(p.Y, -2);
    EXPECT_DOUBLE_EQ(p.Z, 80);
    float x = 0, y = 0;
    Lire_Point2D("(3, 4)", x, y);
    EXPECT_FLOAT_EQ(x, 3);
    EXPECT_FLOAT_EQ(y, 4);
    // A point angle makes a twist drill; an end mill when 2R is not D.
    Cutter foret;
    Lire_APT("STANDARD (0.25, 0, 0, 0, 30, 0, 2)", foret, 25.4);
    EXPECT_EQ(foret.Type, "TWISTCUTTER");
    EXPECT_FLOAT_EQ(foret.PointAng, 120);
    EXPECT_NEAR(foret.Diameter, 6.35, 1e-5);
    EXPECT_NEAR(foret.CutEdgeLen, 50.8, 1e-4);
    Cutter torique;
    Lire_APT("STANDARD (10, 2, 0, 0, 0, 5, 40)", torique, 1);
    EXPECT_EQ(torique.Type, "ENDCUTTER");
    EXPECT_FLOAT_EQ(torique.APT_B, 10);
}

} // namespace

namespace {

TEST(VericutTlsTltool, ReadsTheFixture)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const auto r = testenv::runTltoolText({"read", "vericut-tls", testenv::fixture("vericut_tls/bibliotheque.tls")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("result 7")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Foret D6")) << r.out.toStdString();
}

} // namespace
