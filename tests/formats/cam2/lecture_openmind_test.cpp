// hyperMILL tool-database exports: acceptance, folders, components,
// couplings, assemblies, passed-over blocks, units, faults and the element
// readers' hand-over.

#include <gtest/gtest.h>

#include <QPointF>

#include "core/ressource.h"
#include "core/settings.h"
#include "formats/cam2/conversion_pouce.h"
#include "formats/cam2/lecture_openmind.h"
#include "model/library.h"
#include "model/modulefolder.h"
#include "support/library_find.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

using namespace LECTURE_OPENMIND;

namespace {

class OpenMind : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        model::reset();
        Remise() = Elements_Outils();
        dir = testenv::freshDir("openmind");
    }
    void TearDown() override
    {
        Remise() = Elements_Outils();
        resetSettings();
        model::reset();
    }
    // A file of the lines given, CR LF, after the declaration and the root.
    QString fichier(const QString& nom, const QStringList& lignes, bool entete = true)
    {
        QByteArray b;
        if (entete)
            b += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<omtdx version=\"1.0\">\r\n";
        for (const QString& l : lignes)
            b += l.toUtf8() + "\r\n";
        if (entete)
            b += "</omtdx>\r\n";
        const QString c = dir + "/" + nom;
        EXPECT_TRUE(testenv::writeAll(c, b));
        return c;
    }
    static QList<QPointF> profil(const VBArray<ProfilPoint>& p) { return testenv::points(p); }
    static const Holder* composant(const QString& ident)
    {
        const ToolListe& lib = Librairie();
        for (int i = 1; i <= lib.Holders.count(); ++i)
            if (lib.Holders[i].Ident == ident)
                return &lib.Holders[i];
        return nullptr;
    }
    QString dir;
};

TEST_F(OpenMind, TheHandWrittenExportGivesFoldersComponentsCouplingsAndAnAssembly)
{
    ScriptedUi ui;
    const QString f = testenv::fixture("omtdx/bibliotheque.xml");
    // Components count; the assembly does not, and no tool reader is installed.
    EXPECT_EQ(Lecture_HyperMILL_XML(f, false, "origine.xml"), 3);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Comp, 3);
    EXPECT_EQ(lib.NB_Comp_Ind, 3);
    EXPECT_EQ(lib.NB_Tool, 0);
    ASSERT_EQ(lib.NB_Assm, 1);

    // The nested "folder" collection is a library folder under its parent.
    EXPECT_GT(ModuleFolder::Trouver_Folder("LIB/holders/Chucks"), 0);
    EXPECT_GT(ModuleFolder::Trouver_Folder("LIB/holders"), 0);

    const Holder* m = composant("MANDRIN HSK63 ER32");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->OrigineFolder, "holders/Chucks");
    EXPECT_EQ(m->OriginalFile, "origine.xml");
    EXPECT_EQ(m->Type, "BASICHOLDER");
    EXPECT_EQ(m->NumTyp, 1);
    EXPECT_EQ(m->AssemblyOnly, 0);
    EXPECT_EQ(m->Unit, "MM");
    EXPECT_EQ(m->MaxSpindleSpeed, 20000.0f);
    EXPECT_EQ(m->UID, "h-1");
    EXPECT_EQ(m->Remark, "Mandrin ER32");
    // A line gives its two ends; an arc its centre, then its end.
    EXPECT_EQ(profil(m->Profil), (QList<QPointF>{{10, 0}, {20, 30}, {20, 35}, {25, 35}}));
    EXPECT_EQ(m->NbProfil, 4);
    EXPECT_EQ(m->Profil[3].Kind, "M");
    EXPECT_EQ(m->Profil[3].ArcDir, "CW");
    EXPECT_EQ(m->Profil[4].Kind, "C");
    EXPECT_EQ(m->TotalLen, 35.0f);
    // The contour's height plus the gauge offset of its upper coupling class.
    EXPECT_EQ(m->Length, 35.0f + 26.0f);
    EXPECT_EQ(m->CpUp.Type, "FORM");
    EXPECT_EQ(m->CpUp.Name, "HSK63");
    EXPECT_EQ(m->CpUp.MinDiam, 3.0f);
    EXPECT_EQ(m->CpDn.Type, "CLAMP");
    EXPECT_EQ(m->CpDn.Name, "ER32");

    // Without contour: the gauge offset alone.
    const Holder* r = composant("RALLONGE ER32");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Type, "TOOLHOLDER");
    EXPECT_EQ(r->NumTyp, 3);
    EXPECT_EQ(r->Length, 12.5f);
    EXPECT_EQ(r->CpUp.Type, "CLAMP");
    EXPECT_TRUE(r->CpDn.isAbsent());

    // A second attribute besides "name": no name. Back in the top folder. The
    // class and smallest diameter of its coupling stay on it.
    const Holder& s = lib.Holders[3];
    EXPECT_EQ(s.Ident, "");
    EXPECT_EQ(s.OrigineFolder, "holders");
    EXPECT_EQ(s.CpUp.Type, "COMBI");
    EXPECT_EQ(s.CpUp.Name, "SF20");
    EXPECT_EQ(s.CpUp.MinDiam, 6.0f);

    // The assembly of a holder read and of a holder and a tool not read.
    const Tool& t = lib.Tools[1];
    EXPECT_EQ(t.Ident, "T1");
    EXPECT_EQ(t.Number, 13);
    EXPECT_EQ(t.IDN, "A1");
    EXPECT_EQ(t.Length, 150.0f);
    EXPECT_EQ(t.SettingLen, 150.0);
    EXPECT_EQ(t.UseableLen, 60.0f);
    EXPECT_EQ(t.Remark, "l'outil <A>");
    EXPECT_EQ(t.OrigineFolder, "ncTools");
    EXPECT_EQ(t.CutterIndex, 0);
    EXPECT_EQ(t.NumType, 0);
    ASSERT_EQ(t.NbHolder, 1);
    EXPECT_EQ(lib.Holders[t.HolderList[1]].Ident, "MANDRIN HSK63 ER32");
    EXPECT_EQ(lib.Sel_Assm, 1);
    EXPECT_EQ(lib.Sel_Comp, 0);

    // The coupling library of this file.
    EXPECT_EQ(ListeCouplingsOMTDX().count(), 3);
    EXPECT_EQ(ListeCouplingsOMTDX()[1].Type, "CLAMP");
    EXPECT_EQ(ListeCouplingsOMTDX()[1].Remark, "Pince ER32");
    EXPECT_EQ(ListeCouplingsOMTDX()[2].Type, "FORM");
    EXPECT_EQ(Offset_Jauge_Coupling("ER32"), 12.5f);
    EXPECT_EQ(Offset_Jauge_Coupling("er32"), 0.0f);

    // The lines, word for word; nothing for the passed-over blocks.
    const QString p = "Mot clé inconnu lecture fichier HyperMILL xml pour ";
    for (const QString& l :
         {p + "PARAM Coupling : colour", p + "param Coupling general :bayonet", p + "param name Holder :colour",
          p + "param geometry Holder:shade", p + "param CONTOUR2D :spline", p + "Contour 2D :label/",
          p + "porte outil :vendor/", p + "param Coupling Holder :shank",
          QString("Mot clé inconnu lecture fichier XML Hypermill pour ncTool  :color"),
          p + "param name NCTool :mystery",
          QString("Composant : ABSENT non trouvé dans la base pour ajout Nctool Hypermill"),
          QString("Composant : FRAISE D10 non trouvé dans la base pour ajout Nctool Hypermill"),
          QString("Mot clé inconnu lecture fichier XML Hypermill pour assemblé  :gadget/"),
          QString("Mot clé inconnu lecture fichier HyperMILL xml niveau 0 : gizmo<gizmo a=\"1\"/>")})
        EXPECT_TRUE(ui.status2.contains(l)) << l.toStdString();
    // One line for the tool passed over, none for what is inside it.
    EXPECT_EQ(ui.status2.filter("FRAISE D10").size(), 2);
    EXPECT_TRUE(ui.status2.filter("shank").size() == 1);
    EXPECT_TRUE(ui.status2.filter("outside").isEmpty());
    EXPECT_TRUE(ui.status2.filter("material").isEmpty());
    EXPECT_TRUE(ui.status2.filter("depot").isEmpty());
    // The assembly's number "12.6" is taken as 13 and named in the read's box.
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(21851).arg(f, "1") + "\r\n\r\n" +
                                    Ressource::MyLoadResString(21849).arg(f, "107", "ncNumber", "12.6", "13"));
}

TEST_F(OpenMind, AcceptanceByTheFirstLines)
{
    const QString corps = "<holders>\r\n<holder name=\"H\">\r\n</holder>\r\n</holders>\r\n</omtdx>\r\n";
    struct Cas {
        const char* nom;
        QByteArray debut;
        int attendu;
    };
    const std::vector<Cas> cas = {
        {"declaration", "<?xml version=\"1.0\"?>\r\n<omtdx>\r\n", 1},
        {"commentaire", "<!-- OPEN MIND Tool Database Export -->\r\n<?xml version=\"1.0\"?>\r\n<omtdx>\r\n", 1},
        // The comment again after the declaration is a "<!" line.
        {"commentaire2", "<?xml version=\"1.0\"?>\r\n<!-- OPEN MIND Tool Database Export -->\r\n<omtdx>\r\n", 1},
        // Declaration and root on one line: the top level at once.
        {"uneligne", "<?xml version=\"1.0\"?><omtdx version=\"3\">\r\n", 1},
        // Tool makers quote the declaration with apostrophes, with blanks
        // where XML allows them.
        {"apostrophes", "<?xml version='1.0' encoding='UTF-8'?>\r\n<omtdx>\r\n", 1},
        {"blancs", "<?xml  version = \"1.0\"  encoding=\"UTF-8\" ?>\r\n<omtdx>\r\n", 1},
        {"version11", "<?xml version='1.1'?>\r\n<omtdx>\r\n", -1},
        {"autre", "<library>\r\n<omtdx>\r\n", -1},
        {"commentaireseul", "<!-- OPEN MIND Tool Database Export -->\r\n<omtdx>\r\n", -1},
        {"vide", "", -1},
    };
    for (const Cas& c : cas) {
        model::reset();
        Holder ancien;
        ancien.Ident = "ANCIEN";
        Librairie().addListedHolder(ancien);
        Librairie().Ident = "lib";
        const QString f = dir + "/" + c.nom + ".xml";
        ASSERT_TRUE(testenv::writeAll(f, c.debut + (c.debut.isEmpty() ? QByteArray() : corps.toUtf8())));
        EXPECT_EQ(Lecture_HyperMILL_XML(f, true, QString()), c.attendu) << c.nom;
        if (c.attendu < 0) {
            // Refused before anything: the library as it was.
            EXPECT_EQ(Librairie().NB_Comp, 1) << c.nom;
            EXPECT_EQ(Librairie().Ident, "lib") << c.nom;
        } else {
            // A new library, named after the file.
            ASSERT_EQ(Librairie().NB_Comp, 1) << c.nom;
            EXPECT_EQ(Librairie().Holders[1].Ident, "H") << c.nom;
            EXPECT_EQ(Librairie().Ident, c.nom);
        }
    }
    EXPECT_EQ(Lecture_HyperMILL_XML(QString(), false, QString()), 1);
    EXPECT_EQ(Lecture_HyperMILL_XML(dir + "/absent.xml", false, QString()), 1);
}

TEST_F(OpenMind, TheSameFileReadTwiceAppendsTwice)
{
    ScriptedUi ui;
    const QString f = testenv::fixture("omtdx/bibliotheque.xml");
    EXPECT_EQ(Lecture_HyperMILL_XML(f, false, QString()), 3);
    EXPECT_EQ(Lecture_HyperMILL_XML(f, false, QString()), 3);
    const ToolListe& lib = Librairie();
    EXPECT_EQ(lib.NB_Comp, 6);
    EXPECT_EQ(lib.NB_Comp_Ind, 6);
    EXPECT_EQ(lib.NB_Assm, 2);
    // The second assembly takes the second file's holder (the last of that name).
    EXPECT_EQ(lib.Tools[2].HolderList[1], 4);
    // The coupling library is this read's only.
    EXPECT_EQ(ListeCouplingsOMTDX().count(), 3);
}

TEST_F(OpenMind, EachFileUsesTheGaugeOffsetsOfItsOwnCouplings)
{
    const auto export_ = [this](const QString& nom, const QString& offset) {
        return fichier(nom, {"<couplings>", "<coupling type=\"collet\">", "<param name=\"class\" value=\"ER32\"/>",
                             "<param name=\"gagePointOffset\" value=\"" + offset + "\"/>", "</coupling>",
                             "</couplings>", "<holders>", "<holder name=\"H\">",
                             "<coupling type=\"collet\" location=\"top\" class=\"ER32\"/>", "</holder>",
                             "</holders>"});
    };
    EXPECT_EQ(Lecture_HyperMILL_XML(export_("a.xml", "10"), false, QString()), 1);
    EXPECT_EQ(Lecture_HyperMILL_XML(export_("b.xml", "20"), false, QString()), 1);
    EXPECT_EQ(Librairie().Holders[1].Length, 10.0f);
    EXPECT_EQ(Librairie().Holders[2].Length, 20.0f);
}

TEST_F(OpenMind, InchComponentsAndAssembliesAreConvertedToMillimetres)
{
    const QString f = fichier(
        "pouces.xml",
        {"<couplings>", "<coupling type=\"collet\">", "<param name=\"class\" value=\"C1\"/>",
         "<param name=\"gagePointOffset\" value=\"2\"/>", "</coupling>", "</couplings>", "<holders>",
         "<holder name=\"SANS CONTOUR\">", "<param name=\"lengthOfUnit\" value=\"inch\"/>",
         "<coupling type=\"collet\" location=\"top\" class=\"C1\">", "<param name=\"minDia\" value=\"0.5\"/>",
         "</coupling>", "<coupling type=\"unknown\" location=\"bottom\"/>", "</holder>",
         "<holder name=\"CONTOUR\">", "<param name=\"lengthOfUnit\" value=\"inch\"/>", "<cont2D>",
         "<elem2D type=\"line\" sx=\"1\" sy=\"0\" ex=\"1\" ey=\"3\"/>", "</cont2D>", "</holder>",
         "<holder name=\"MM\">", "<param name=\"lengthOfUnit\" value=\"mm\"/>", "<cont2D>",
         "<elem2D type=\"line\" sx=\"1\" sy=\"0\" ex=\"1\" ey=\"3\"/>", "</cont2D>", "</holder>", "</holders>",
         "<ncTools>", "<ncTool name=\"A\">", "<param name=\"lengthOfUnit\" value=\"inch\"/>",
         "<param name=\"gageLength\" value=\"5\"/>", "<param name=\"usableLength\" value=\"1\"/>",
         "<param name=\"clearanceLength\" value=\"2\"/>", "</ncTool>", "</ncTools>"});
    EXPECT_EQ(Lecture_HyperMILL_XML(f, false, QString()), 3);
    const Holder* s = composant("SANS CONTOUR");
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(s->Length, 50.8f);
    EXPECT_EQ(s->Unit, "IN");
    EXPECT_FLOAT_EQ(s->CpUp.MinDiam, 12.7f);
    // An open clamping range stays open.
    EXPECT_EQ(s->CpDn.MaxDiam, 9999.0f);
    const Holder* c = composant("CONTOUR");
    ASSERT_TRUE(c);
    ASSERT_EQ(c->NbProfil, 2);
    EXPECT_FLOAT_EQ(c->Profil[1].X, 25.4f);
    EXPECT_FLOAT_EQ(c->Profil[2].Y, 76.2f);
    EXPECT_FLOAT_EQ(c->Length, 76.2f);
    EXPECT_FLOAT_EQ(c->TotalLen, 76.2f);
    EXPECT_EQ(c->Unit, "IN");
    const Holder* m = composant("MM");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Length, 3.0f);
    EXPECT_EQ(m->Unit, "MM");
    const Tool& t = Librairie().Tools[1];
    EXPECT_EQ(t.Unit, "IN");
    EXPECT_FLOAT_EQ(t.UseableLen, 25.4f);
    EXPECT_FLOAT_EQ(t.LengthOutPut, 50.8f);
    // The gauge length is the assembly's length, converted once.
    EXPECT_FLOAT_EQ(t.Length, 127);
    EXPECT_FLOAT_EQ(float(t.SettingLen), 127);
}

// A whole number that no Long holds (an assembly's number, a feed, a count)
// is named at its line and left out; the reading goes on (a fault that ends
// it is tested with the SolidCAM export, which shares the routine).
TEST_F(OpenMind, AWholeNumberThatDoesNotFitIsNamedAndTheReadingGoesOn)
{
    ScriptedUi ui;
    const QString f = fichier("faute.xml", {"<holders>", "<holder name=\"H1\">", "</holder>", "</holders>",
                                            "<ncTools>", "<ncTool name=\"A\" ncNumber=\"1e20\">", "</ncTool>",
                                            "</ncTools>", "<holders>", "<holder name=\"H2\">", "</holder>",
                                            "</holders>"});
    EXPECT_EQ(Lecture_HyperMILL_XML(f, false, QString()), 2);
    EXPECT_EQ(Librairie().NB_Comp, 2);
    // The assembly stays, without number.
    ASSERT_EQ(Librairie().NB_Assm, 1);
    EXPECT_EQ(Librairie().Tools[1].Number, 0);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.contains("faute.xml"));
    EXPECT_TRUE(ui.boxes[0].text.contains("8")) << ui.boxes[0].text.toStdString();
    EXPECT_TRUE(ui.boxes[0].text.contains("ncNumber")) << ui.boxes[0].text.toStdString();
    EXPECT_TRUE(ui.boxes[0].text.contains("1e20")) << ui.boxes[0].text.toStdString();
}

// A tool reader that records what the reader hands over.
class OutilEssai : public Element_Outil {
public:
    QStringList appels;
    int debut(Etat& e, const Balise& b) override
    {
        Cutter c;
        c.Ident = b.valeur("name");
        c.Length = 50;
        c.NumType = 2;
        c.OrigineFolder = e.dossier;
        ++e.nbOutils;
        appels << "debut " + c.Ident;
        return Librairie().addListedCutter(c);
    }
    void ligne(Etat& e, const Balise& b) override
    {
        appels << b.nom + " " + Lire_Param(b).nom + " " + QString::number(e.facteurUnite);
    }
    void geometrie(Etat&, const Balise& b) override { appels << "geometrie " + b.valeur("name"); }
    void fin_contour(Etat& e, bool dansGeometrie) override
    {
        appels << QStringLiteral("contour %1 %2 %3").arg(e.contour.count()).arg(e.hauteurMax).arg(dansGeometrie);
    }
    void fin(Etat&) override { appels << "fin"; }
};

TEST_F(OpenMind, ToolsGoThroughTheInstalledReaderAndAssembliesFindThem)
{
    ScriptedUi ui;
    auto outil = std::make_shared<OutilEssai>();
    auto plaquette = std::make_shared<OutilEssai>();
    Remise().outil = outil;
    Remise().plaquette = plaquette;
    const QString f = fichier(
        "outils.xml",
        {"<holders>", "<holder name=\"H\">", "</holder>", "</holders>", "<tools>", "<tools folder=\"Fraises\">",
         "<tool name=\"F10\" type=\"endMill\">", "<param name=\"lengthOfUnit\" value=\"inch\"/>",
         "<param name=\"diameter\" value=\"10\"/>", "<tecsets>", "<geometry name=\"freeShaft\" bogus=\"1\">",
         "<cont2D>", "<elem2D type=\"line\" sx=\"5\" sy=\"0\" ex=\"5\" ey=\"20\"/>", "</cont2D>", "</geometry>",
         "<coupling type=\"shrinkFit\" location=\"top\">", "<param name=\"class\" value=\"SF10\"/>",
         "<param name=\"minDia\" value=\"4\"/>", "</coupling>", "</tool>", "</tools>", "</tools>",
         "<toolHolders>", "<toolHolder name=\"TH\" type=\"x\">", "<param name=\"a\" value=\"1\"/>",
         "</toolHolder>", "</toolHolders>", "<inserts>", "<insert name=\"P1\" type=\"round\">",
         "<geometry name=\"x\">", "<coupling type=\"collet\"/>", "</insert>", "</inserts>", "<ncTools>", "<ncTool name=\"\">", "<param name=\"gageLength\" value=\"130\"/>",
         "<components>", "<component type=\"holder\" name=\"H\" reach=\"0\"/>",
         "<component type=\"tool\" name=\"F10\" reach=\"35\"/>", "</components>", "</ncTool>", "</ncTools>"});
    EXPECT_EQ(Lecture_HyperMILL_XML(f, false, QString()), 3);
    // An insert's reader takes every line, the shared tags included.
    EXPECT_EQ(plaquette->appels, (QStringList{"debut P1", "geometry x 1", "coupling  1", "fin"}));
    EXPECT_EQ(outil->appels, (QStringList{"debut F10", "param lengthOfUnit 1", "param diameter 1", "tecsets  1",
                                          "geometrie freeShaft", "contour 2 20 1", "fin"}));
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Tool, 2);
    const Cutter& c = lib.Cutters[1];
    EXPECT_EQ(c.OrigineFolder, "tools/Fraises");
    EXPECT_EQ(c.CpUp.Type, "COMBI");
    EXPECT_EQ(c.CpUp.Name, "SF10");
    EXPECT_EQ(c.CpUp.MinDiam, 4.0f);
    EXPECT_TRUE(ui.status2.contains("Mot clé inconnu lecture fichier HyperMILL xml pour param geometry :bogus"));
    // No turning-holder reader installed: passed over with one line.
    EXPECT_TRUE(ui.status2.filter("toolHolder").size() == 1);
    // The assembly: its cutter, the projection, the stack length given to the
    // one holder of length 0; an empty name takes the cutter's.
    const Tool& t = lib.Tools[1];
    EXPECT_EQ(t.CutterIndex, 1);
    EXPECT_EQ(t.Ident, "F10");
    EXPECT_EQ(t.NumType, 2);
    EXPECT_EQ(t.LengthOutPut, 35.0f);
    EXPECT_EQ(t.LengthToolHolder, 80.0f);
    EXPECT_EQ(lib.Holders[1].Length, 80.0f);
    EXPECT_EQ(lib.Sel_Assm, 1);
}

TEST(OpenMindRoutines, SmallRoutines)
{
    EXPECT_EQ(Decode_Entites("a&apos;b&lt;c&gt;d&#x0005C;e"), "a'b<c>d/e");
    EXPECT_EQ(Decode_Entites("&amp;lt;"), "&amp;lt;");
    EXPECT_EQ(Version_OMTDX("<omtdx version=\"2.1\" xmlns=\"u\">"), "2.1");
    EXPECT_EQ(Version_OMTDX("<omtdx a=\"1\">"), "00");
    EXPECT_EQ(Version_OMTDX("<omtdx version=\"1\" version=\"2\">"), "2");
    EXPECT_EQ(Version_OMTDX("<version=\"2\">"), "00");

    ScriptedUi ui;
    const std::vector<std::pair<const char*, const char*>> formes = {
        {"hexagonales", "H"}, {"octogonales", "O"}, {"pentagonales", "P"}, {"carrées", "S"},
        {"triangular", "T"},  {"rhombic", "C"},     {"rhombiques", "D"},   {"wshape", "W"},
        {"rectangulaires", "L"}, {"parallélogramme", "A"}, {"round", "R"}, {"groove", ""}, {"parting", ""}};
    for (const auto& f : formes)
        EXPECT_EQ(Forme_Plaquette(QString::fromUtf8(f.first)), QString::fromUtf8(f.second)) << f.first;
    EXPECT_TRUE(ui.status2.isEmpty());
    EXPECT_EQ(Forme_Plaquette("Round"), "R");
    EXPECT_EQ(ui.lastStatus(), "Type plaquette inconnu fichier HyperMILL xml  : Round");

    EXPECT_EQ(Code_Lubrification("1"), 1);
    EXPECT_EQ(Code_Lubrification("coolant2On"), 2);
    EXPECT_EQ(Code_Lubrification("1,2"), 8);
    EXPECT_EQ(Code_Lubrification("coolant1And2On"), 8);
    EXPECT_EQ(Code_Lubrification("coolant1on"), 0);
    EXPECT_EQ(ui.lastStatus(), "Type Lubrif inconnu fichier HyperMILL xml  : coolant1on");

    for (const char* t : {"BASICHOLDER", "interholder", "ToolHolder", "3dcomp", "LATHEHOLDER", "spindle"})
        EXPECT_TRUE(Verifie_Type_Composant(t)) << t;
    EXPECT_FALSE(Verifie_Type_Composant("COLLET"));
    EXPECT_EQ(ui.lastStatus(), "Type Holder inconnu fichier HyperMILL xml  : COLLET");
}

TEST(OpenMindRoutines, InchConversions)
{
    using namespace LECTURE_FUSION360;
    Cutter c;
    c.Diameter = 0.5f;
    c.Length = 2;
    c.SettingLen = 3;
    c.PointAng = 118;
    c.ProfilFF.append(ProfilPoint{0.25f, 1, "C", {}, {}});
    CutParam p;
    p.AP = 0.1f;
    p.Vc = 328.084f;
    p.F1 = 10;
    p.F8 = 10;
    p.S = 1000;
    c.Param.append(p);
    const Cutter m = Conversion_Pouce_Outil(c);
    EXPECT_EQ(m.Unit, "IN");
    EXPECT_FLOAT_EQ(m.Diameter, 12.7f);
    EXPECT_FLOAT_EQ(m.Length, 50.8f);
    EXPECT_EQ(m.SettingLen, 3.0f);
    EXPECT_EQ(m.PointAng, 118.0f);
    EXPECT_FLOAT_EQ(m.ProfilFF[1].X, 6.35f);
    EXPECT_FLOAT_EQ(m.ProfilFF[1].Y, 25.4f);
    const CutParam& q = m.Param[1];
    EXPECT_FLOAT_EQ(q.AP, 2.54f);
    EXPECT_NEAR(q.Vc, 100.0f, 1e-3);
    EXPECT_EQ(q.F1, 254);
    EXPECT_EQ(q.F8, 10);
    EXPECT_EQ(q.S, 1000);

    Tool t;
    t.UseableLen = 1;
    t.LengthOutPut = 2;
    t.LengthToolHolder = 100;
    t.Length = 7;
    const Tool u = Conversion_Pouce_Assemblage(t);
    EXPECT_FLOAT_EQ(u.UseableLen, 25.4f);
    EXPECT_FLOAT_EQ(u.LengthOutPut, 50.8f);
    EXPECT_FLOAT_EQ(u.Length, 150.8f);
    EXPECT_EQ(u.LengthToolHolder, 100.0f);

    Holder h;
    h.Profil.append(ProfilPoint{1, 0, "C", {}, {}});
    h.Profil.append(ProfilPoint{1, 2, "C", {}, {}});
    h.TotalLen = 3;
    const Holder g = Conversion_Pouce_Composant(h);
    EXPECT_FLOAT_EQ(g.Length, 50.8f);  // 0 with a contour: the last height
    EXPECT_FLOAT_EQ(g.TotalLen, 76.2f);
    Holder vide;
    vide.Length = 1;
    EXPECT_FLOAT_EQ(Conversion_Pouce_Composant(vide).Length, 25.4f);
}

TEST(OpenMindTltool, ReadsTheExport)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const testenv::TltoolTextRun r =
        testenv::runTltoolText({"read", "omtdx", testenv::fixture("omtdx/bibliotheque.xml")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("MANDRIN HSK63 ER32")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("T1"));
}

} // namespace
