// VERICUT XML tool libraries: recognition of the file and of its older text
// form, the tools of a small library (units, profiles, arcs, models, blocks,
// dropped tools), the cutting conditions of its OptiPath records, the
// rebuilding hook, and a failed read that leaves the library as it was.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "core/ressource.h"
#include "core/settings.h"
#include "formats/cam1/lecture_vericut_optipath.h"
#include "formats/cam1/lecture_vericut_reconstruction.h"
#include "formats/cam1/lecture_vericut_xml.h"
#include "model/assemblage.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "formats/cam1/vericut_essai.h"

using namespace LECTURE_VERICUT;

namespace {

class VericutXml : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = vericut_essai::preparer();
        reconstruction() = Reconstruction_Vericut();
    }
    void TearDown() override
    {
        // The next suite reads as the program does.
        reconstruction() = Reconstruction_Complete();
        model::reset();
    }
    QString fichier(const QString& nom, const QByteArray& contenu)
    {
        const QString c = dir + "/" + nom;
        EXPECT_TRUE(testenv::writeAll(c, contenu));
        return c;
    }
    // The fixture library with its model file beside it.
    QString bibliotheque()
    {
        fichier("foret.ply", testenv::readAll(testenv::fixture("vericut/foret.ply")));
        return fichier("bibliotheque.tls", testenv::readAll(testenv::fixture("vericut/bibliotheque.tls")));
    }
    // A library of the tools given, lines ended CR LF.
    static QByteArray xml(const QString& outils, const QString& version = "6.2")
    {
        QString t = "<?xml version=\"1.0\"?>\n<CGTechToolLibrary Version=\"" + version + "\">\n  <Tools>\n" + outils +
                    "  </Tools>\n</CGTechToolLibrary>\n";
        t.replace("\n", "\r\n");
        return t.toLatin1();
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
    bool journal(const QString& t) const { return ui.status2.contains(t); }
    QString dir;
    ScriptedUi ui;
};

TEST_F(VericutXml, ModelTrianglesLeftOutAreNamedInTheLibrarysOneBox)
{
    // The model of the tool: two triangles read, four left out.
    const QString modele = fichier("foret.ply", testenv::readAll(testenv::fixture("ply/nombres.ply")));
    const QString outil = "    <Tool ID=\"T4\" Units=\"Millimeter\">\n      <Teeth>99999</Teeth>\n"
                          "      <Type>HoleMaking</Type>\n      <Cutter>\n"
                          "        <Model ID=\"Foret3D\" Type=\"Poly\">\n"
                          "          <FileName>C:\\Vericut\\Models\\FORET.PLY</FileName>\n"
                          "        </Model>\n      </Cutter>\n    </Tool>\n";
    const QString chemin = fichier("modele.tls", xml(outil));
    EXPECT_EQ(Lecture_Vericut_XML(chemin), 1);
    ASSERT_EQ(Librairie().Cutters.count(), 1);
    const Cutter& c = Librairie().Cutters[1];
    EXPECT_EQ(c.Solid.NbFacet, 2);
    EXPECT_EQ(c.Length, 20.0f);
    // One box: the library's own value first, then the model's triangles.
    ASSERT_EQ(ui.boxes.size(), 1);
    const QString& boite = ui.boxes[0].text;
    const qsizetype teeth = boite.indexOf(QString::fromUtf8("ligne 5 : Teeth = « 99999 »"));
    const qsizetype triangle = boite.indexOf(
        Ressource::MyLoadResString(21672).arg(modele, "14", "Z", "-1e39"));
    EXPECT_GE(teeth, 0) << boite.toStdString();
    EXPECT_GT(triangle, teeth) << boite.toStdString();
    EXPECT_TRUE(boite.contains(Ressource::MyLoadResString(21671).arg(modele, "20", "X", "12mm")))
        << boite.toStdString();
}

TEST_F(VericutXml, LibraryOfFiveToolsBecomesFourAssemblies)
{
    const QString chemin = bibliotheque();
    const QByteArray avant = testenv::readAll(chemin);
    EXPECT_EQ(Lecture_Vericut_XML(chemin), 5);
    const ToolListe& lib = Librairie();
    EXPECT_TRUE(ui.boxes.isEmpty());
    ASSERT_EQ(lib.NB_Assm, 4);
    // Named as the other imports, not after the file's path.
    EXPECT_EQ(lib.Ident, Ressource::MyLoadResString(4085));
    EXPECT_FALSE(lib.Date.isEmpty());
    EXPECT_EQ(model::NbDossier(), 1);
    EXPECT_EQ(model::Dossiers()[1].Chemin, "LIB/bibliotheque");
    for (const Tool& t : lib.Tools)
        EXPECT_EQ(t.OrigineFolder, "bibliotheque");
    for (const Cutter& c : lib.Cutters) {
        EXPECT_EQ(c.OrigineFolder, "bibliotheque");
        EXPECT_EQ(c.AssemblyOnly, 1);
    }
    // Nothing of the tools is listed on its own without the rebuilding.
    EXPECT_EQ(lib.NB_Tool_Ind, 0);
    EXPECT_EQ(lib.NB_Comp_Ind, 0);
    // Read as it is: never rewritten, nothing left beside it.
    EXPECT_EQ(testenv::readAll(chemin), avant);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), (QStringList{"bibliotheque.tls", "foret.ply"}));

    // An APT cutter in millimetres, entities decoded, its holder parts.
    const Tool* t1 = outil("T1");
    ASSERT_TRUE(t1);
    EXPECT_EQ(t1->Ident, "Fraise D10 & Co");
    EXPECT_EQ(t1->Unit, "MM");
    EXPECT_EQ(t1->Remark, QString::fromUtf8("Ebauche épaule"));
    EXPECT_FLOAT_EQ(t1->GagePoint.Z, 80);
    EXPECT_FLOAT_EQ(t1->Length, 80);
    const Cutter& f1 = lib.Cutters[t1->CutterIndex];
    EXPECT_EQ(f1.Ident, "Cutter1");
    EXPECT_EQ(f1.Type, "ENDCUTTER");
    EXPECT_EQ(t1->NumType, f1.NumType);
    EXPECT_FLOAT_EQ(f1.Diameter, 10);
    EXPECT_FLOAT_EQ(f1.Length, 25);
    EXPECT_FLOAT_EQ(f1.CutEdgeLen, 25);
    EXPECT_FLOAT_EQ(f1.TotalLen, 25);
    EXPECT_FLOAT_EQ(f1.ShankDiam, 10);
    EXPECT_FLOAT_EQ(f1.PlungeAng, 90);
    EXPECT_FLOAT_EQ(f1.APT_E, 5);
    EXPECT_EQ(f1.EdgeNr, 4);
    EXPECT_EQ(f1.Color, 0x0000FF);
    EXPECT_EQ(f1.RotDir, "R");
    ASSERT_EQ(t1->NbHolder, 2);
    const Holder& mandrin = lib.Holders[t1->HolderList[1]];
    EXPECT_EQ(mandrin.Ident, "Mandrin HSK");
    EXPECT_EQ(mandrin.Type, "BASICHOLDER");
    EXPECT_EQ(mandrin.AssemblyOnly, 1);
    EXPECT_FLOAT_EQ(mandrin.Length, 20);
    EXPECT_FLOAT_EQ(mandrin.Origin.Z, 60);
    EXPECT_EQ(profil(mandrin.Profil),
              (QStringList{"C 0.000 -20.000", "C 16.000 -20.000", "C 16.000 0.000", "C 0.000 0.000"}));
    const Holder& rallonge = lib.Holders[t1->HolderList[2]];
    EXPECT_EQ(rallonge.Ident, "Rallonge");
    EXPECT_FLOAT_EQ(rallonge.Origin.Z, 25);

    // An inch tool: lengths in millimetres, the block's too; the Units of
    // the block belong to the block, not to the component before it.
    const Tool* t2 = outil("T2");
    ASSERT_TRUE(t2);
    EXPECT_EQ(t2->Unit, "IN");
    const Cutter& f2 = lib.Cutters[t2->CutterIndex];
    EXPECT_EQ(f2.Unit, "IN");
    EXPECT_FLOAT_EQ(f2.Diameter, 12.7f);
    EXPECT_FLOAT_EQ(f2.Length, 25.4f);
    ASSERT_EQ(t2->NbHolder, 1);
    const Holder& bloc = lib.Holders[t2->HolderList[1]];
    EXPECT_EQ(bloc.Type, "3DCOMP");
    EXPECT_EQ(bloc.NumTyp, 4);
    EXPECT_EQ(bloc.Unit, "IN");
    EXPECT_EQ(rallonge.Unit, "MM");
    ASSERT_EQ(bloc.Solid.NbFacet, 12);
    double maxi[3] = {0, 0, 0};
    for (const Point3D& p : bloc.Solid.Vertex) {
        maxi[0] = std::max(maxi[0], p.X);
        maxi[1] = std::max(maxi[1], p.Y);
        maxi[2] = std::max(maxi[2], p.Z);
    }
    // Its length along X, its width along Y, its height up the spindle.
    EXPECT_NEAR(maxi[0], 3 * 25.4, 1e-4);
    EXPECT_NEAR(maxi[1], 2 * 25.4, 1e-4);
    EXPECT_NEAR(maxi[2], 4 * 25.4, 1e-4);
    // It turns: its outline is the cylinder its far corner sweeps.
    EXPECT_FLOAT_EQ(bloc.Length, 101.6f);
    EXPECT_EQ(profil(bloc.Profil), (QStringList{"C 0.000 0.000", "C 91.581 0.000", "C 91.581 101.600",
                                                "C 0.000 101.600"}));

    // A grinding tool goes, with its cutter; its lines are logged at the
    // level of the tools.
    EXPECT_EQ(outil("G1"), nullptr);
    for (const Cutter& c : lib.Cutters)
        EXPECT_NE(c.Ident, "Meule");
    EXPECT_EQ(lib.NB_Tool, 4);
    EXPECT_EQ(lib.NB_Comp, 3);
    EXPECT_TRUE(journal("Mot clé inconnu lecture fichier xml  Niveau 0 :Cutter"));
    EXPECT_TRUE(journal("Mot clé inconnu lecture fichier xml  Niveau 0 :Apt ID=\"Meule\" Type=\"FLAT END\" "));
    EXPECT_TRUE(journal("Mot clé inconnu lecture fichier xml  Niveau 0 :/Tool")) << ui.status2.join('|').toStdString();

    // An element over two lines; a model named by a Windows path, found
    // beside the library whatever its case, gives the tool its cutter.
    const Tool* t4 = outil("T4");
    ASSERT_TRUE(t4);
    EXPECT_EQ(t4->Unit, "MM");
    EXPECT_EQ(t4->Ident, "Foret long");
    const Cutter& f4 = lib.Cutters[t4->CutterIndex];
    EXPECT_EQ(f4.Ident, "Foret3D");
    EXPECT_EQ(f4.Type, "3DCUTTER");
    EXPECT_EQ(f4.NumType, 15);
    EXPECT_EQ(f4.TypeTool, 1);
    EXPECT_EQ(QFileInfo(f4.OriginalFile).fileName(), "foret.ply");
    EXPECT_EQ(f4.Solid.NbFacet, 2);
    EXPECT_FLOAT_EQ(f4.Length, 35.5f);
}

// A cutter SOR that starts below 0 is raised to it; its 270 degree arc is cut
// at its middle; a DrivenPoint index of 9 is past the cutter's references.
TEST_F(VericutXml, CutterProfileIsRaisedAndItsLongArcCutInTwo)
{
    ASSERT_EQ(Lecture_Vericut_XML(bibliotheque()), 5);
    const Tool* t3 = outil("T3");
    ASSERT_TRUE(t3);
    const Cutter& f = Librairie().Cutters[t3->CutterIndex];
    EXPECT_EQ(f.Type, "FREEFORMCUTTER");
    EXPECT_EQ(profil(f.ProfilFF), (QStringList{"C 0.000 0.000", "C 2.000 0.000", "C 2.000 6.000", "M 6.000 10.000",
                                              "C 11.657 10.000", "M 6.000 10.000", "C 2.000 14.000",
                                              "C 2.000 30.000", "C 0.000 30.000"}));
    EXPECT_EQ(f.NbProfilFF, 9);
    EXPECT_FLOAT_EQ(f.Length, 30);
    EXPECT_FLOAT_EQ(f.UseableLen, 30);
    EXPECT_FLOAT_EQ(f.CutEdgeLen, 20);
    // As wide as the bulb its arc draws, not twice the arc's centre.
    EXPECT_NEAR(f.Diameter, 2 * (6 + 5.656854), 1e-4);
    for (int i = 0; i <= 20; ++i)
        EXPECT_FLOAT_EQ(f.CutRef[size_t(i)], i == 2 ? 15.0f : 0.0f) << i;
}

// A clockwise arc: the middle point lies on its own side. The tip is the
// arc's lowest point, below the points the file writes.
TEST_F(VericutXml, ClockwiseArcIsCutOnItsOwnSide)
{
    auto pt = [](const char* balise, double x, double z, const QString& plus = {}) {
        return QString("<%1>\n<X>%2</X>\n<Z>%3</Z>\n%4</%1>\n").arg(balise).arg(x).arg(z).arg(plus);
    };
    const QString outils = "<Tool ID=\"A\" Units=\"Millimeter\">\n<Type>Milling</Type>\n<Cutter>\n<SOR ID=\"C\">\n" +
                           pt("Pt", 0, 4) + pt("Pt", 2, 4) +
                           pt("Arc", 6, 0, "<Radius>5.656854</Radius>\n<Direction>CW</Direction>\n") +
                           pt("Pt", 2, -4) + "</SOR>\n</Cutter>\n</Tool>\n";
    ASSERT_EQ(Lecture_Vericut_XML(fichier("cw.tls", xml(outils))), 1);
    const Cutter& f = Librairie().Cutters[1];
    // Raised by the arc's depth below its centre: 5.657.
    EXPECT_EQ(profil(f.ProfilFF), (QStringList{"C 0.000 9.657", "C 2.000 9.657", "M 6.000 5.657", "C 11.657 5.657",
                                              "M 6.000 5.657", "C 2.000 1.657"}));
    EXPECT_NEAR(f.Length, 4 + 5.656854, 1e-4);
    EXPECT_EQ(f.ProfilFF[3].ArcDir, "CW");
    EXPECT_EQ(f.ProfilFF[5].ArcDir, "CW");
}

// A SOR cutter is as wide as its outline reaches: on an arc that turns
// through the outward direction, never at an arc's centre; an arc that
// turns the long way in its direction counts by its ends.
TEST_F(VericutXml, SorCutterDiameterIsTheWidestItsOutlineReaches)
{
    auto pt = [](const char* balise, double x, double z, const QString& plus = {}) {
        return QString("<%1>\n<X>%2</X>\n<Z>%3</Z>\n%4</%1>\n").arg(balise).arg(x).arg(z).arg(plus);
    };
    const struct {
        const char* cas;
        double x, haut; // the radius the arc starts and ends at, its end's height
        QString arc;
        float diametre;
    } cas[] = {
        // From (3, 0) to (3, 8) round (0, 4): a bulge to radius 5.
        {"bulge", 3, 8, pt("Arc", 0, 4, "<Radius>5</Radius>\n"), 10},
        // From (5, 0) to (5, 8) round (8, 4), clockwise: a cove.
        {"cove", 5, 8, pt("Arc", 8, 4, "<Radius>5</Radius>\n<Direction>CW</Direction>\n"), 10},
        // From (4, 0) to (4, 4) round (2, 2), clockwise: three quarters of a
        // turn on the axis side, as a form cutter's groove is written.
        {"groove", 4, 4, pt("Arc", 2, 2, "<Radius>2.828427</Radius>\n<Direction>CW</Direction>\n"), 8},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        model::reset();
        const QString outils = "<Tool ID=\"A\" Units=\"Millimeter\">\n<Type>Milling</Type>\n<Cutter>\n<SOR ID=\"C\">\n" +
                               pt("Pt", 0, 0) + pt("Pt", c.x, 0) + c.arc + pt("Pt", c.x, c.haut) + pt("Pt", 0, 10) +
                               "</SOR>\n</Cutter>\n</Tool>\n";
        ASSERT_EQ(Lecture_Vericut_XML(fichier("arc.tls", xml(outils))), 1);
        EXPECT_FLOAT_EQ(Librairie().Cutters[1].Diameter, c.diametre);
    }
}

// A Block holder, in the unit of its tool, placed by its origin corner: its
// outline is the cylinder it sweeps turning, up to its height, on which the
// stack stands.
TEST_F(VericutXml, BlockHolderIsTheCylinderItSweeps)
{
    const struct {
        const char* cas;
        const char* unite;
        const char* origine;
        float rayon, hauteur;
    } cas[] = {
        {"from its corner", "Millimeter", "", 44.72136f, 60},
        {"centred by its origin", "Millimeter", "<Origin>\n<X>-20</X>\n<Y>-10</Y>\n<Z>0</Z>\n</Origin>\n", 22.36068f,
         60},
        {"in inches", "Inch", "", 44.72136f * 25.4f, 60 * 25.4f},
    };
    reconstruction() = Reconstruction_Complete();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        model::reset();
        const QString outils =
            QString("<Tool ID=\"B\" Units=\"%1\">\n<Type>Milling</Type>\n<Cutter>\n<Apt ID=\"C\" Type=\"FLAT END\" >\n"
                    "<D>10</D>\n<H>25</H>\n</Apt>\n</Cutter>\n<Holder>\n<Block ID=\"Bloc\">\n<Length>40</Length>\n"
                    "<Width>20</Width>\n<Height>60</Height>\n%2</Block>\n</Holder>\n</Tool>\n")
                .arg(c.unite, c.origine);
        ASSERT_EQ(Lecture_Vericut_XML(fichier("bloc.tls", xml(outils))), 1);
        const ToolListe& l = Librairie();
        ASSERT_EQ(l.NB_Assm, 1);
        const Tool& t = l.Tools[1];
        ASSERT_EQ(t.NbHolder, 1);
        const Holder& h = l.Holders[t.HolderList[1]];
        EXPECT_FLOAT_EQ(h.Length, c.hauteur);
        ASSERT_EQ(h.NbProfil, 4);
        EXPECT_NEAR(h.Profil[2].X, c.rayon, 1e-3);
        EXPECT_FLOAT_EQ(h.Profil[3].Y, c.hauteur);
        EXPECT_FLOAT_EQ(t.LengthToolHolder, c.hauteur);
        EXPECT_FLOAT_EQ(t.Length, t.LengthOutPut + c.hauteur);
    }
}

// Two records for one reference give two sets in file order, whether the
// OptiPath stands before or after the tools; the Comments that follow the
// reference stay in the remark; inch records are converted and the feed
// table gives the four feeds and their ratios.
TEST_F(VericutXml, OptiPathRecordsBecomeTheToolsCuttingSets)
{
    ASSERT_EQ(Lecture_Vericut_XML(bibliotheque()), 5);
    const ToolListe& lib = Librairie();
    const Tool* t1 = outil("T1");
    ASSERT_TRUE(t1);
    ASSERT_EQ(t1->NbCutPara, 2);
    ASSERT_EQ(t1->Param.count(), 2);
    const CutParam& a = t1->Param[1];
    EXPECT_EQ(a.Description, "ALU-D10");
    EXPECT_EQ(a.WorkMat, "AL6061");
    EXPECT_EQ(a.CutMaterial, "AL6061");
    EXPECT_EQ(a.ToolMat, "HSM");
    EXPECT_EQ(a.TypeOfApplication, "HSM");
    EXPECT_EQ(a.S, 5000);
    EXPECT_EQ(a.F1, 1000);
    EXPECT_EQ(a.F2, 500);
    EXPECT_EQ(a.F3, 250);
    EXPECT_EQ(a.F4, 0);
    EXPECT_FLOAT_EQ(a.Pc_F2, 0.5f);
    EXPECT_FLOAT_EQ(a.Pc_F3, 0.25f);
    EXPECT_FLOAT_EQ(a.Pc_F4, 0);
    EXPECT_FLOAT_EQ(a.Fz, 0.05f);
    EXPECT_FLOAT_EQ(a.AP, 5);
    EXPECT_FLOAT_EQ(a.AE, 2);
    EXPECT_EQ(a.Lub, 1);
    // Completed by the calculator with the tool's cutter: Vc from S.
    EXPECT_FLOAT_EQ(a.Vc, 157.1f);
    const CutParam& b = t1->Param[2];
    EXPECT_EQ(b.WorkMat, "ACIER");
    EXPECT_FLOAT_EQ(b.Fz, 0.1f);
    EXPECT_EQ(t1->Remark, QString::fromUtf8("Ebauche épaule"));

    const Tool* t2 = outil("T2");
    ASSERT_TRUE(t2);
    ASSERT_EQ(t2->NbCutPara, 1);
    EXPECT_FLOAT_EQ(t2->Param[1].Fz, float(0.004 * 25.4));
    EXPECT_EQ(t2->Param[1].F1, 0);
    EXPECT_EQ(t2->Remark, "Pouce");
    EXPECT_EQ(outil("T3")->NbCutPara, 0);
    for (const Cutter& c : lib.Cutters)
        EXPECT_EQ(c.NbCutPara, 0);
}

// The records read line by line: units per record, the feed table only after
// its DepthTable, the record without a unit in millimetres.
TEST_F(VericutXml, OptiPathRecordsLineByLine)
{
    Lecture_OptiPath o;
    const QList<QPair<QString, QString>> lignes = {
        {"Record Units=\"Inch\"", ""}, {"Feedrate", "10 20"},          {"DepthTable Option=\"FeedPerMinute\"", ""},
        {"Feedrate", "10 5"},          {"AxialDepth", "0.5"},           {"/Record", ""},
        {"Record", ""},                {"AxialDepth", "0.5"},           {"Feedrate", "700"},
        {"/Record", ""},               {"Description", "hors record"},
    };
    for (const auto& l : lignes)
        EXPECT_FALSE(o.Ligne(l.first, l.second)) << l.first.toStdString();
    EXPECT_TRUE(o.Ligne("/OptiPath", ""));
    ASSERT_EQ(o.Jeux().size(), 2u);
    const CutParam& p = o.Jeux()[0];
    EXPECT_EQ(p.F1, 254);
    EXPECT_EQ(p.F2, 127);
    EXPECT_EQ(p.F3, 0);
    EXPECT_FLOAT_EQ(p.Pc_F2, 0.5f);
    EXPECT_FLOAT_EQ(p.AP, 12.7f);
    EXPECT_FLOAT_EQ(o.Jeux()[1].AP, 0.5f);
    EXPECT_EQ(o.Jeux()[1].F1, 0);
    EXPECT_TRUE(o.Jeux()[1].Description.isEmpty());
}

// The sets of the elements already in the library are left as they were.
TEST_F(VericutXml, ElementsReadBeforeKeepTheirSets)
{
    Cutter c;
    c.Diameter = 10;
    c.EdgeNr = 2;
    CutParam p;
    p.S = 1000;
    p.Fz = 0.1f;
    c.Param.append(p);
    c.NbCutPara = 1;
    const int i = Librairie().addListedCutter(c);
    const QString avant = model::dumpCutter(Librairie().Cutters[i]);
    ASSERT_EQ(Lecture_Vericut_XML(bibliotheque()), 5);
    EXPECT_EQ(model::dumpCutter(Librairie().Cutters[i]), avant);
    EXPECT_EQ(Librairie().Cutters[i].Param[1].F1, 0);
}

// The rebuilding runs through its hook: the parts' values reach it, and a
// tool it turns into a stand-alone cutter takes its cutting sets along.
TEST_F(VericutXml, RebuildingHookAndStandAloneCutterKeepsItsSets)
{
    QStringList vus;
    reconstruction().Fin_Cylindre_Cone = [&](Etat_Vericut& e, bool cone) {
        vus << QString("%1 r=%2 h=%3").arg(cone ? "cone" : "cylindre").arg(double(e.Rayon)).arg(double(e.Hauteur));
    };
    reconstruction().Fin_Holder = [&](Etat_Vericut& e) { vus << "holder " + Librairie().Tools[e.Assemblage].IDN; };
    int t2Outil = 0;
    reconstruction().Passes_Apres_Lecture = [&](Etat_Vericut& e) {
        ToolListe& lib = Librairie();
        EXPECT_EQ(e.Avant.Tools, 0);
        for (int n = e.Avant.Tools + 1; n <= lib.NB_Assm; ++n) {
            if (lib.Tools[n].IDN != "T2")
                continue;
            t2Outil = lib.Tools[n].CutterIndex;
            lib.Cutters[t2Outil].AssemblyOnly = 0;
            lib.Tool_Ind.append(t2Outil);
            lib.NB_Tool_Ind = lib.Tool_Ind.count();
            Assemblage::Supprime_Assemblage(n);
            e.Assemblage_Supprime(n, t2Outil);
            break;
        }
    };
    ASSERT_EQ(Lecture_Vericut_XML(bibliotheque()), 5);
    EXPECT_EQ(vus, (QStringList{"cylindre r=5 h=40", "holder T1", "holder T2"}));
    ASSERT_NE(t2Outil, 0);
    EXPECT_EQ(Librairie().NB_Assm, 3);
    EXPECT_EQ(outil("T2"), nullptr);
    const Cutter& f = Librairie().Cutters[t2Outil];
    ASSERT_EQ(f.NbCutPara, 1);
    EXPECT_EQ(f.Param[1].Description, "ACIER-POUCE");
    EXPECT_EQ(outil("T1")->NbCutPara, 2);
    EXPECT_EQ(outil("T3")->NbCutPara, 0);
    EXPECT_EQ(outil("T4")->NbCutPara, 0);
}

// Recognition of the file: the XML form and its version, the older text
// form, other files. Nothing is added to the library but by a read.
TEST_F(VericutXml, RecognitionOfTheFileForms)
{
    const QString outil1 = "<Tool ID=\"A\" Units=\"Millimeter\">\n<Type>Milling</Type>\n</Tool>\n";
    struct Cas {
        const char* nom;
        QByteArray contenu;
        int resultat;
        int boite;   // text shown, 0 none
        int assemblages;
    };
    const Cas cas[] = {
        {"v62", xml(outil1), 1, 0, 1},
        {"v95", xml(outil1, "9.5"), 1, 6011, 1},
        {"texte54", "CGTECH Tool Library File\r\nVersion - 5.4\r\n", -4, 0, 0},
        {"texte20", "CGTECH Tool Library File\r\nVersion - 2.0\r\n", -1, 6009, 0},
        {"texteSansVersion", "CGTECH Tool Library File\r\n" + xml(outil1), 1, 0, 1},
        {"autre", "<?xml version=\"1.0\"?>\r\n<ToolLibrary>\r\n", -1, 0, 0},
        {"vide", "", -1, 0, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        model::reset();
        ui.boxes.clear();
        const QString chemin = fichier(QString(c.nom) + ".tls", c.contenu);
        EXPECT_EQ(Lecture_Vericut_XML(chemin), c.resultat);
        if (c.boite) {
            ASSERT_EQ(ui.boxes.size(), 1);
            // The unknown format names its file.
            EXPECT_EQ(ui.boxes[0].text,
                      Ressource::MyLoadResString(c.boite) + (c.boite == 6009 ? "\r\n" + chemin : QString()));
        } else {
            EXPECT_TRUE(ui.boxes.isEmpty());
        }
        EXPECT_EQ(Librairie().NB_Assm, c.assemblages);
        if (c.resultat < 0) {
            EXPECT_EQ(model::NbDossier(), 0);
        }
    }
    EXPECT_EQ(Lecture_Vericut_XML(dir + "/absent.tls"), 1);
    EXPECT_EQ(Lecture_Vericut_XML(QString()), 1);
}

// A file cut inside an element that runs over lines (the start tag of its
// last tool) is told cut at its last line: the tools before it are read,
// the one it stops in is left out, and what the library held stays.
TEST_F(VericutXml, FileCutInsideAJoinedLineKeepsTheToolsBeforeIt)
{
    const QByteArray entier = testenv::readAll(testenv::fixture("vericut/bibliotheque.tls"));
    const qsizetype coupe = entier.indexOf("<Tool ID=\"T4\"");
    ASSERT_GT(coupe, 0);
    const QByteArray octets = entier.left(coupe + 11);
    const QString chemin = fichier("coupe.tls", octets);
    // The elements a read adds to a library of one cutter, by name.
    const auto lire = [](const QString& c, int& resultat) {
        model::reset();
        ToolListe& lib = Librairie();
        Cutter deja;
        deja.Ident = "Deja";
        deja.Diameter = 6;
        lib.addListedCutter(deja);
        const QString sien = model::dumpCutter(lib.Cutters[1]);
        CompteRendu::Effacer();
        resultat = Lecture_Vericut_XML(c);
        QStringList noms;
        for (int i = 2; i <= lib.Cutters.count(); ++i)
            noms << "cutter " + lib.Cutters[i].Ident;
        for (int i = 1; i <= lib.Tools.count(); ++i)
            noms << "assembly " + lib.Tools[i].Ident;
        // What the library held stays as it was.
        EXPECT_EQ(model::dumpCutter(lib.Cutters[1]), sien);
        return noms;
    };
    int tout = 0, lu = 0;
    QStringList entiers = lire(fichier("entier.tls", entier), tout);
    ASSERT_FALSE(CompteRendu::Coupe());
    const QStringList coupes = lire(chemin, lu);
    EXPECT_TRUE(CompteRendu::Coupe());
    EXPECT_EQ(CompteRendu::LigneCoupe(), octets.count('\n') + 1);
    EXPECT_EQ(lu, tout - 1);
    // The tool it stops in, and only it, is left out.
    ASSERT_TRUE(entiers.removeOne("cutter Foret3D")) << entiers.join('|').toStdString();
    ASSERT_TRUE(entiers.removeOne("assembly Foret long"));
    EXPECT_EQ(coupes, entiers);
}

// Contexts that are read and skipped: a tap's neck gives its body profile;
// material records and their optimisation tables inside it, probing and
// inserts are read without a word in the log; an OptiPath between the tools
// lets the following tools be read.
TEST_F(VericutXml, TapsProbesInsertsAndSkippedRecords)
{
    const QString outils =
        "<Tool ID=\"Tap\" Units=\"Millimeter\">\n<Type>Tap</Type>\n<Cutter>\n<Tap ID=\"Tap1\" >\n"
        "<MajorDiameter>10</MajorDiameter>\n<ThreadPerUnit>1.5</ThreadPerUnit>\n<ThreadLength>15</ThreadLength>\n"
        "<OverallLength>80</OverallLength>\n<NeckDiameter>7</NeckDiameter>\n<NeckLength>30</NeckLength>\n"
        "<ShankDiameter>10</ShankDiameter>\n<Direction>Right</Direction>\n<SpindleDirection>CCW</SpindleDirection>\n"
        "<Forms>M &amp; co</Forms>\n<StockMaterialRecords>\n<StockMaterialRecord Name=\"x\">\n"
        "<StockMaterialCuttingLimits A=\"1\"/>\n<Optimization>\n<OptiResolution Value=\"1\"/>\n"
        "<OptimizationSettings>\n<DepthFeedrateTable>\n<DepthFeedratePair Depth=\"1\" Feed=\"2\"/>\n"
        "</DepthFeedrateTable>\n</OptimizationSettings>\n</Optimization>\n</StockMaterialRecord>\n"
        "</StockMaterialRecords>\n</Tap>\n</Cutter>\n</Tool>\n"
        "<OptiPath>\n<Record Units=\"Millimeter\">\n<Description>P</Description>\n<FeedPerTooth>0.2</FeedPerTooth>\n"
        "</Record>\n</OptiPath>\n"
        "<Tool ID=\"Palpeur\" Units=\"Millimeter\">\n<Type>Probing</Type>\n<OptipathReference>P</OptipathReference>\n"
        "<Cutter>\n<Probe ID=\"Bille\">\n<SphereDiameter>6</SphereDiameter>\n<StemDiameter>4</StemDiameter>\n"
        "<Length>50</Length>\n</Probe>\n<Insert ID=\"P1\" Type=\"GENERAL INSERT R\">\n<P1>12</P1>\n<Color>2</Color>\n"
        "<Origin>\n<X>1</X>\n<Y>2</Y>\n<Z>3</Z>\n</Origin>\n</Insert>\n</Cutter>\n</Tool>\n";
    const int avant = ui.status2.size();
    ASSERT_EQ(Lecture_Vericut_XML(fichier("divers.tls", xml(outils))), 2);
    EXPECT_EQ(ui.status2.mid(avant).filter("Mot clé inconnu").join('|').toStdString(), "");
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Assm, 2);
    const Cutter& tap = lib.Cutters[lib.Tools[1].CutterIndex];
    EXPECT_EQ(tap.Type, "TAPCUTTER");
    EXPECT_EQ(tap.TypeTool, 1);
    EXPECT_EQ(tap.RotDir, "R");
    EXPECT_EQ(tap.ThreadType, "M & co");
    EXPECT_FLOAT_EQ(tap.Pitch, 1.5f);
    EXPECT_FLOAT_EQ(tap.Length, 33);
    EXPECT_EQ(profil(tap.Profil), (QStringList{"C 0.000 0.000", "C 3.500 0.000", "C 3.500 15.000", "C 5.000 15.000",
                                              "C 5.000 65.000", "C 0.000 65.000"}));
    const Tool& palpeur = lib.Tools[2];
    const Cutter& bille = lib.Cutters[palpeur.CutterIndex];
    EXPECT_EQ(bille.Ident, "Bille");
    EXPECT_FLOAT_EQ(bille.Diameter, 6);
    EXPECT_FLOAT_EQ(bille.ShankDiam, 4);
    ASSERT_EQ(bille.NbInsert, 1);
    EXPECT_EQ(bille.Insert[1].ID, "P1");
    EXPECT_FLOAT_EQ(bille.Insert[1].ICDiameter, 12);
    EXPECT_EQ(bille.Insert[1].Color, 0x008000);
    EXPECT_DOUBLE_EQ(bille.Insert[1].Origin.Z, 3);
    ASSERT_EQ(palpeur.NbCutPara, 1);
    EXPECT_FLOAT_EQ(palpeur.Param[1].Fz, 0.2f);
}

TEST(VericutTextes, EntitiesAndStandardColours)
{
    EXPECT_EQ(Texte_XML("a &amp; b &lt;c&gt; &quot;d&quot; &apos;e&apos; &#xE9;"),
              QString::fromUtf8("a & b <c> \"d\" 'e' é"));
    // One pass: an escaped entity stays an entity.
    EXPECT_EQ(Texte_XML("&amp;lt;"), "&lt;");
    EXPECT_EQ(Texte_XML("& seul"), "& seul");
    EXPECT_EQ(Couleur_Standard(0, 7), 0);
    EXPECT_EQ(Couleur_Standard(4, 7), 0x000080);
    EXPECT_EQ(Couleur_Standard(15, 7), 0xFFFFFF);
    EXPECT_EQ(Couleur_Standard(16, 7), 7);
    EXPECT_EQ(Couleur_Standard(-1, 7), 7);
}

} // namespace
