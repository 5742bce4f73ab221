// SolidCAM XML tool exports: acceptance, the root, names in any case, the
// couplings and components with their drawings, tools with SolidCAM's
// parameter names, cutting sets and drawings, assemblies, the blocks that go
// back to their element, faults and the coupling library of each read.

#include <gtest/gtest.h>

#include <QPointF>

#include "core/settings.h"
#include "formats/cam2/lecture_solidcam_generique.h"
#include "formats/cam2/lecture_xml_solidcam.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/library.h"
#include "model/modulefolder.h"
#include "support/library_find.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

using LECTURE_SOLIDCAM_GENERIQUE::ListeCouplingsSolidCAM;
using LECTURE_XML_SOLIDCAM::Lecture_SolidCAM_XML;

namespace {

const QString P = "Mot clé inconnu lecture fichier SolidCAM xml pour ";

class SolidCamXml : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        model::reset();
        dir = testenv::freshDir("solidcam_xml");
    }
    void TearDown() override
    {
        resetSettings();
        model::reset();
    }
    // A file of the lines given, CR LF, after the declaration and the root.
    QString fichier(const QString& nom, const QStringList& lignes)
    {
        QByteArray b = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Results xmlns=\"urn:x\">\r\n";
        for (const QString& l : lignes)
            b += l.toUtf8() + "\r\n";
        b += "</Results>\r\n";
        const QString c = dir + "/" + nom;
        EXPECT_TRUE(testenv::writeAll(c, b));
        return c;
    }
    static QList<QPointF> profil(const VBArray<ProfilPoint>& p) { return testenv::points(p); }
    static const Cutter* outil(const QString& ident)
    {
        const ToolListe& lib = Librairie();
        for (int i = 1; i <= lib.Cutters.count(); ++i)
            if (lib.Cutters[i].Ident == ident)
                return &lib.Cutters[i];
        return nullptr;
    }
    QString dir;
};

TEST_F(SolidCamXml, TheHandWrittenExportGivesComponentsToolsSetsAndAnAssembly)
{
    ScriptedUi ui;
    EXPECT_EQ(Lecture_SolidCAM_XML(testenv::fixture("solidcam/export.xml"), false, "origine.xml"), 0);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Comp, 1);
    ASSERT_EQ(lib.NB_Tool, 3);
    EXPECT_EQ(lib.NB_Tool_Ind, 3);
    ASSERT_EQ(lib.NB_Assm, 1);

    // Top-level collections are folders of the library.
    EXPECT_GT(ModuleFolder::Trouver_Folder("LIB/holders"), 0);
    EXPECT_GT(ModuleFolder::Trouver_Folder("LIB/tools"), 0);

    // The coupling library: its type in any case.
    ASSERT_EQ(ListeCouplingsSolidCAM().count(), 1);
    EXPECT_EQ(ListeCouplingsSolidCAM()[1].Type, "CLAMP");
    EXPECT_EQ(ListeCouplingsSolidCAM()[1].Name, "ER32");
    EXPECT_EQ(ListeCouplingsSolidCAM()[1].Remark, "Pince ER32");

    // The holder's drawing is its profile (x along the axis, y the radius);
    // its length is the drawing's plus the gauge offset of its upper coupling.
    const Holder& h = lib.Holders[1];
    EXPECT_EQ(h.Ident, "BT40 ER32");
    EXPECT_EQ(h.OrigineFolder, "holders");
    EXPECT_EQ(h.OriginalFile, "origine.xml");
    EXPECT_EQ(h.UID, "h-1");
    EXPECT_EQ(h.Remark, "Mandrin ER32");
    EXPECT_EQ(h.MaxSpindleSpeed, 0.0f);  // component parameter names are compared exactly
    EXPECT_EQ(profil(h.Profil), (QList<QPointF>{{10, 0}, {20, 30}, {20, 30}, {25, 70}}));
    EXPECT_EQ(h.NbProfil, 4);
    EXPECT_EQ(h.TotalLen, 70.0f);
    EXPECT_EQ(h.Length, 80.0f);
    EXPECT_EQ(h.CpUp.Type, "CLAMP");
    EXPECT_EQ(h.CpUp.Name, "ER32");

    // The tool: SolidCAM's parameter names in any case, the sets, the drawing.
    const Cutter* f = outil("FRAISE 10");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->IDN, "12");
    EXPECT_EQ(f->OrigineFolder, "tools");
    EXPECT_EQ(f->Unit, "MM");
    EXPECT_EQ(f->NumType, 23);
    EXPECT_EQ(f->Type, AA_Module_Conversion::Nom_Type_Outil(23));
    EXPECT_EQ(f->TypeTool, AA_Module_Conversion::Calcul_TypeTool(23));
    EXPECT_EQ(f->EdgeNr, 4);
    EXPECT_EQ(f->Diameter, 10.0f);
    EXPECT_EQ(f->CutEdgeLen, 20.0f);
    EXPECT_EQ(f->TotalLen, 60.0f);
    EXPECT_EQ(f->Length, 40.0f);
    EXPECT_EQ(f->ShankDiam, 10.0f);
    EXPECT_EQ(f->RotDir, "R");
    EXPECT_EQ(f->Remark, "Fraise <carbure>");
    EXPECT_EQ(f->PlungeAng, 90.0f);
    EXPECT_EQ(f->CornerRad, 0.5f);  // read after the drawing: back in the tool
    // The cut group: heights from the tip (total length - x), closed on the axis.
    EXPECT_EQ(profil(f->ProfilFF), (QList<QPointF>{{0, 0}, {5, 0}, {5, 0}, {5, 20}, {0, 20}}));
    EXPECT_EQ(f->NbProfilFF, 5);
    // The shaft group: heights from the top of the cut; the label group is dropped.
    EXPECT_EQ(profil(f->Profil), (QList<QPointF>{{0, 0}, {5, 0}, {5, 40}}));
    EXPECT_EQ(f->NbProfil, 3);

    ASSERT_EQ(f->NbCutPara, 2);
    const CutParam& ebauche = f->Param[1];
    EXPECT_EQ(ebauche.TypeOfApplication, "ROUGHING");
    EXPECT_EQ(ebauche.TypeOfUse, 0);
    EXPECT_EQ(ebauche.WorkMat, "ACIER");
    EXPECT_EQ(ebauche.ToolMat, "CARBURE");
    EXPECT_EQ(ebauche.S, 4775);
    EXPECT_EQ(ebauche.F1, 955);
    EXPECT_EQ(ebauche.F2, 300);
    EXPECT_EQ(ebauche.F3, 955);
    EXPECT_EQ(ebauche.F4, 300);
    EXPECT_EQ(ebauche.F5, 955);
    EXPECT_EQ(ebauche.Lub, 1);
    EXPECT_NEAR(ebauche.Vc, 150, 0.1);
    const CutParam& finition = f->Param[2];
    EXPECT_EQ(finition.TypeOfApplication, "finishing");
    EXPECT_EQ(finition.TypeOfUse, 1);
    EXPECT_EQ(finition.S, 6000);
    EXPECT_EQ(finition.F1, 1200);

    // An id without a name is the name; a usertype replaces the name.
    const Cutter& b = lib.Cutters[2];
    EXPECT_EQ(b.Ident, "123");
    EXPECT_EQ(b.IDN, "123");
    EXPECT_EQ(b.NumType, 1);
    EXPECT_EQ(b.Diameter, 6.0f);
    const Cutter& d = lib.Cutters[3];
    EXPECT_EQ(d.Ident, "FORET SPECIAL");
    EXPECT_EQ(d.NumType, 7);
    EXPECT_EQ(d.TypeTool, AA_Module_Conversion::Calcul_TypeTool(7));
    EXPECT_EQ(d.PointAng, 118.0f);
    ASSERT_EQ(d.NbCutPara, 1);
    EXPECT_EQ(d.Param[1].TypeOfUse, 1);  // "tap cutting data" keeps the set's use
    EXPECT_EQ(d.Param[1].S, 800);

    // The assembly: parameter names in any case, its comment as written.
    const Tool& t = lib.Tools[1];
    EXPECT_EQ(t.Ident, "ASM 1");
    EXPECT_EQ(t.Number, 5);
    EXPECT_EQ(t.Length, 100.0f);
    EXPECT_EQ(t.Remark, "a <b>");
    EXPECT_EQ(t.CutterIndex, 1);
    ASSERT_EQ(t.NbHolder, 1);
    EXPECT_EQ(t.HolderList[1], 1);

    for (const QString& l :
         {P + "Contour 2D :g id=\"HOLDER\"", P + "porte outil :/svg", P + "param name Holder :MaxSpindleSpeed",
          P + "param name Cutter : colour", P + "cut param : frobnicate", P + "cut param spin/feed : speed",
          P + "informations iData : note/",
          QString("Tag inconnu lecture fichier SolidCAM xml pour param Tool :milling"),
          QString("Composant : ABSENT non trouvé dans la base pour ajout Nctool SolidCAM")})
        EXPECT_TRUE(ui.status2.contains(l)) << l.toStdString();
    // Nothing else: the blocks, the coolants and the drawing's groups are known.
    EXPECT_EQ(ui.status2.filter("Mot clé inconnu").size(), 7) << ui.status2.join('\n').toStdString();
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(SolidCamXml, AcceptanceAndTheRoot)
{
    ScriptedUi ui;
    EXPECT_EQ(Lecture_SolidCAM_XML(QString(), false, QString()), 1);
    EXPECT_EQ(Lecture_SolidCAM_XML(dir + "/absent.xml", false, QString()), 1);

    // Only line 1 is looked at: a comment before the declaration is refused,
    // and the library is left as it was.
    Librairie().addListedCutter(Cutter());
    const QString c = dir + "/commentaire.xml";
    ASSERT_TRUE(testenv::writeAll(c, "<!-- export -->\r\n<?xml version=\"1.0\"?>\r\n<Results xmlns=\"x\">\r\n"));
    EXPECT_EQ(Lecture_SolidCAM_XML(c, true, QString()), -1);
    EXPECT_EQ(Librairie().NB_Tool, 1);

    // Without the root on line 1 the reader waits for it, in any case; the
    // new-library flag empties the library and names it after the file.
    const QString r = dir + "/racine.xml";
    ASSERT_TRUE(testenv::writeAll(r, "<?xml version=\"1.0\"?>\r\n<tools>\r\n<tool name=\"AVANT\"/>\r\n</tools>\r\n"
                                     "<results>\r\n<TOOLS>\r\n<tool name=\"APRES\" subtype=\"drill\"/>\r\n"
                                     "</Tools>\r\n</RESULTS>\r\n<tools>\r\n<tool name=\"HORS\"/>\r\n"));
    EXPECT_EQ(Lecture_SolidCAM_XML(r, true, QString()), 0);
    const ToolListe& lib = Librairie();
    EXPECT_EQ(lib.Ident, "racine");
    ASSERT_EQ(lib.NB_Tool, 1);
    EXPECT_EQ(lib.Cutters[1].Ident, "APRES");
    EXPECT_EQ(lib.Cutters[1].OrigineFolder, "TOOLS");
}

TEST_F(SolidCamXml, BlocksGoBackToTheElementThatOpenedThem)
{
    ScriptedUi ui;
    const QString f = fichier(
        "retours.xml",
        {"<holders>", "<holder name=\"H\">", "<geometry name=\"Default\">", "<cont2D>",
         "<elem2D type=\"line\" sx=\"8\" sy=\"0\" ex=\"8\" ey=\"50\"/>", "</cont2D>", "</geometry>",
         "<param name=\"objGuid\" value=\"after-geometry\"/>", "</holder>",
         // A drawing without a group ends at its end tag.
         "<extension name=\"E\">", "<svg>", "<line x1=\"0\" y1=\"4\" x2=\"20\" y2=\"4\"/>", "</svg>",
         "<param name=\"objGuid\" value=\"after-drawing\"/>", "</extension>", "</holders>", "<tools>",
         "<toolHolder name=\"PLAQUETTE\" type=\"rhombic\">", "<svg>", "<g id=\"OUTLINE\">",
         "<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"12\"/>", "</g>", "</svg>",
         "<param name=\"comment\" value=\"after-drawing\"/>", "<feedandspin>",
         "<param name=\"spindleSpeed\" value=\"900\"/>", "</feedandspin>", "</toolHolder>",
         "<tool name=\"T\" subtype=\"endmill\">", "<geometry name=\"Default\">", "<cont2D>",
         "<elem2D type=\"line\" sx=\"0\" sy=\"0\" ex=\"3\" ey=\"0\"/>", "</cont2D>", "</geometry>",
         "<param name=\"diameter\" value=\"6\"/>", "<coolant>", "<param name=\"THROUGH TOOL\" value=\"1\"/>",
         "</coolant>", "<param name=\"total length\" value=\"50\"/>", "</tool>", "</tools>"});
    EXPECT_EQ(Lecture_SolidCAM_XML(f, false, QString()), 0);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Comp, 2);
    EXPECT_EQ(lib.Holders[1].UID, "after-geometry");
    EXPECT_EQ(profil(lib.Holders[1].Profil), (QList<QPointF>{{8, 0}, {8, 50}}));
    EXPECT_EQ(lib.Holders[2].UID, "after-drawing");
    EXPECT_EQ(profil(lib.Holders[2].Profil), (QList<QPointF>{{4, 0}, {4, 20}}));
    EXPECT_EQ(lib.Holders[2].Length, 20.0f);
    ASSERT_EQ(lib.NB_Tool, 2);
    // The turning holder is a turning cutter of its own; its drawing is its
    // outline and its sets are dropped.
    const Cutter& p = lib.Cutters[1];
    EXPECT_EQ(p.Ident, "PLAQUETTE");
    EXPECT_EQ(p.TypeTool, 2);
    EXPECT_EQ(p.Remark, "after-drawing");
    EXPECT_EQ(profil(p.ProfilFF), (QList<QPointF>{{0, 0}, {12, 0}}));
    EXPECT_EQ(p.NbCutPara, 0);
    const Cutter& o = lib.Cutters[2];
    EXPECT_EQ(o.Ident, "T");
    EXPECT_EQ(o.Diameter, 6.0f);
    EXPECT_EQ(o.TotalLen, 50.0f);
    EXPECT_EQ(profil(o.ProfilFF), (QList<QPointF>{{0, 0}, {3, 0}}));
    EXPECT_TRUE(ui.status2.filter("Mot clé inconnu").isEmpty()) << ui.status2.join('\n').toStdString();
}

TEST_F(SolidCamXml, AnArcOfTheDrawingGivesItsStartCentreAndEnd)
{
    const QString f = fichier("arc.xml", {"<tools>", "<tool name=\"B\" subtype=\"ballmill\">",
                                          "<param name=\"total length\" value=\"10\"/>", "<svg>", "<g id=\"CUT\">",
                                          "<path D=\"M10,0 A2,2 0,0,1 8,2\" fill=\"none\"/>", "</g>", "</svg>",
                                          "</tool>", "</tools>"});
    EXPECT_EQ(Lecture_SolidCAM_XML(f, false, QString()), 0);
    const Cutter& c = Librairie().Cutters[1];
    // Heights from the tip; the centre lies at the arc's radius from both ends.
    EXPECT_EQ(profil(c.ProfilFF), (QList<QPointF>{{0, 0}, {0, 2}, {2, 2}, {0, 2}}));
    EXPECT_EQ(c.ProfilFF[1].Kind, "C");
    EXPECT_EQ(c.ProfilFF[2].Kind, "M");
    EXPECT_EQ(c.ProfilFF[3].Kind, "C");
}

TEST_F(SolidCamXml, AFaultEndsTheReadingWithFourAndKeepsWhatWasRead)
{
    ScriptedUi ui;
    const QString f = fichier("faute.xml", {"<tools>", "<tool name=\"AVANT\" subtype=\"drill\">", "</tool>",
                                            "<tool name=\"ARC\" subtype=\"endmill\">", "<svg>", "<g id=\"CUT\">",
                                            "<path d=\"M0,5 L2,7 0,0,0 2,7\"/>", "</g>", "</svg>", "</tool>",
                                            "<tool name=\"APRES\"/>", "</tools>"});
    EXPECT_EQ(Lecture_SolidCAM_XML(f, false, QString()), 4);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Tool, 2);
    EXPECT_EQ(lib.Cutters[1].Ident, "AVANT");
    EXPECT_EQ(lib.Cutters[2].Ident, "ARC");
    EXPECT_EQ(ui.status2.filter("Erreur lecture fichier SolidCAM xml").size(), 1);
    EXPECT_TRUE(ui.status2.filter("ligne 9").size() == 1) << ui.status2.join('\n').toStdString();
    // The caller tells the fault with its own message.
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(SolidCamXml, EachReadUsesTheCouplingsOfItsOwnFile)
{
    const auto lire = [this](const QString& nom, const char* offset) {
        return fichier(nom, {"<couplings>", "<coupling type=\"collet\">", "<param name=\"class\" value=\"ER32\"/>",
                             QString("<param name=\"gagePointOffset\" value=\"%1\"/>").arg(offset), "</coupling>",
                             "</couplings>", "<holders>", "<holder name=\"H\">",
                             "<coupling type=\"collet\" location=\"top\" class=\"ER32\"/>", "</holder>",
                             "</holders>"});
    };
    EXPECT_EQ(Lecture_SolidCAM_XML(lire("a.xml", "10"), false, QString()), 0);
    EXPECT_EQ(Lecture_SolidCAM_XML(lire("b.xml", "30"), false, QString()), 0);
    EXPECT_EQ(ListeCouplingsSolidCAM().count(), 1);
    ASSERT_EQ(Librairie().NB_Comp, 2);
    EXPECT_EQ(Librairie().Holders[1].Length, 10.0f);
    EXPECT_EQ(Librairie().Holders[2].Length, 30.0f);
}

TEST_F(SolidCamXml, AnInchToolIsBroughtToMillimetres)
{
    const QString f = fichier("pouce.xml", {"<tools>", "<tool name=\"P\" subtype=\"endmill\">",
                                            "<param name=\"units\" value=\"inch\"/>",
                                            "<param name=\"diameter\" value=\"0.5\"/>", "<feedandspin>",
                                            "<param name=\"lengthofunit\" value=\"inch\"/>",
                                            "<param name=\"planeFeedrate\" value=\"10\"/>",
                                            "<param name=\"spindleSpeed\" value=\"1000\"/>", "</feedandspin>",
                                            "</tool>", "</tools>"});
    EXPECT_EQ(Lecture_SolidCAM_XML(f, false, QString()), 0);
    const Cutter& c = Librairie().Cutters[1];
    EXPECT_EQ(c.Unit, "IN");
    EXPECT_FLOAT_EQ(c.Diameter, 12.7f);
    ASSERT_EQ(c.NbCutPara, 1);
    EXPECT_EQ(c.Param[1].F1, 254);
    EXPECT_EQ(c.Param[1].S, 1000);
}

TEST(SolidCamXmlTltool, ReadsTheExport)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const testenv::TltoolTextRun r =
        testenv::runTltoolText({"read", "solidcam-xml", testenv::fixture("solidcam/export.xml")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("FRAISE 10")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("BT40 ER32"));
    EXPECT_TRUE(r.out.contains("ASM 1"));
}

} // namespace
