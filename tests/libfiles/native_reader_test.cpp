#include <gtest/gtest.h>

#include "core/cp1252.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/lecture_xml_librairie.h"
#include "libfiles/lecture_xml_librairie_interne.h"
#include "model/library.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/cutter_dimensions.h"
#include "model/compte_rendu_lecture.h"
#include "model/library_dump.h"
#include "model/modulefolder.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QRegularExpression>

#if __has_include("libfiles/ecriture_xml_librairie.h")
#include "libfiles/ecriture_xml_librairie.h"
#define TALLEMO_HAS_NATIVE_WRITER 1
#endif

using namespace LECTURE_XML;

namespace {

const QByteArray Entete = "<?xml-stylesheet type=\"text/xsl\"?>\r\n<!-- externe XSL -->\r\n"
                          "<?xml-stylesheet type=\"text/xsl\" href=\"x.xsl\" ?>\r\n";

class NativeReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        Services_Par_Defaut();
        Services().Completer_Conditions_Coupe = nullptr;
    }
    void TearDown() override
    {
        model::reset();
        resetSettings();
        Services_Par_Defaut();
        Ressource::reset();
    }

    static ToolListe& lib() { return model::library(); }

    // Reads bytes written after the three header lines.
    static int lire(const QByteArray& corps, int vider = 1)
    {
        return Lecture_Librairie_XML_Octets(Entete + corps, vider, QString(), QStringLiteral("test.xml"));
    }
    static int lireFixture(const char* nom, int vider = 1)
    {
        return Lecture_Librairie_XML(testenv::fixture(QStringLiteral("native_read/") + QLatin1String(nom)), vider,
                                     QString());
    }
    static bool statutContient(const ScriptedUi& ui, const QString& texte)
    {
        for (const QString& s : ui.status2)
            if (s.contains(texte))
                return true;
        return false;
    }
};

// ---- Opening ------------------------------------------------------------------------------

TEST_F(NativeReader, FirstLineDecidesWhetherTheFileIsRead)
{
    struct Cas {
        const char* nom;
        QByteArray premiere;
        int attendu;
    };
    const Cas cas[] = {
        {"exact", "<?xml-stylesheet type=\"text/xsl\"?>", 0},
        {"trailing blank", "<?xml-stylesheet type=\"text/xsl\"?> ", -1},
        {"other case", "<?xml-stylesheet type=\"text/XSL\"?>", -1},
        {"xml declaration", "<?xml version=\"1.0\"?>", -1},
        {"open mind", "<!-- OPEN MIND Tool Database Export -->", -2},
        {"open mind with stylesheet", "<?xml-stylesheet type=\"text/xsl\"?><!-- OPEN MIND Tool Database Export -->",
         -2},
    };
    for (const Cas& c : cas) {
        model::reset();
        Tool gardee;
        gardee.Ident = QStringLiteral("kept");
        lib().addTool(gardee);
        const int r = Lecture_Librairie_XML_Octets(c.premiere + "\r\n<!-- -->\r\n<?x ?>\r\n<ToolListe>\r\n</ToolListe>\r\n",
                                                   1, QString());
        EXPECT_EQ(r, c.attendu) << c.nom;
        // A refused file leaves the library untouched; an accepted one empties it first.
        EXPECT_EQ(lib().NB_Assm, c.attendu == 0 ? 0 : 1) << c.nom;
    }
    EXPECT_EQ(Lecture_Librairie_XML(QString(), 1, QString()), 1);
    EXPECT_EQ(Lecture_Librairie_XML(testenv::freshDir("absent") + "/none.xml", 1, QString()), 1);
}

TEST_F(NativeReader, HeaderOnlyGivesZeroAndMagazineOnlyGivesMinusThree)
{
    // The header with no list after it is what is left of a library whose
    // body was lost: refused, with the reason, the library untouched.
    Tool gardee;
    lib().addTool(gardee);
    EXPECT_EQ(lireFixture("header_only.xml"), -1);
    EXPECT_TRUE(Refus_Fichier().contains(Ressource::MyLoadResString(21660)));
    EXPECT_EQ(lib().NB_Assm, 1);
    model::reset();

    ASSERT_EQ(lireFixture("toolset_only.xml"), -3);
    EXPECT_EQ(lib().Tset_Name, "Magasin DMU");
    EXPECT_EQ(lib().Tset_AddressMode, 1);
    ASSERT_EQ(lib().NB_Tset, 2);
    ASSERT_EQ(lib().Tsets.count(), 2);
    EXPECT_EQ(lib().Tsets[1].Number, 3);
    EXPECT_EQ(lib().Tsets[1].Name, "Fraise D10");
    EXPECT_EQ(lib().Tsets[1].Property, "F");
    EXPECT_FLOAT_EQ(lib().Tsets[1].L, 120.5f);
    EXPECT_EQ(lib().Tsets[1].TYP, 2);
    EXPECT_EQ(lib().Tsets[2].Number, 7);
    EXPECT_EQ(lib().Tsets[2].Remark, "poche\r\nlibre");
}

TEST_F(NativeReader, ShortFileLeavesTheLibraryAlone)
{
    Tool gardee;
    lib().addTool(gardee);
    EXPECT_EQ(Lecture_Librairie_XML_Octets("<?xml-stylesheet type=\"text/xsl\"?>\r\n", 1, QString()), 0);
    EXPECT_EQ(lib().NB_Assm, 1);
    EXPECT_EQ(Lecture_Librairie_XML_Octets(QByteArray(), 1, QString()), -1);
}

// ---- Older names and edge cases ------------------------------------------------------------------

TEST_F(NativeReader, OlderElementNamesLoadTheirFields)
{
    ScriptedUi ui;
    ASSERT_EQ(lireFixture("older_names.xml"), 3);
    ToolListe& l = lib();
    EXPECT_EQ(l.Ident, "Ancienne");
    EXPECT_FLOAT_EQ(l.Version, 1.5f);
    EXPECT_EQ(model::NbDossier(), 1);

    ASSERT_EQ(l.NB_Comp, 1);
    const Holder& h = l.Holders[1];
    EXPECT_EQ(h.Type, "TOOLHOLDER");
    EXPECT_EQ(h.IDN, "H-25");
    EXPECT_EQ(h.OrigineFolder, "Fraises");
    EXPECT_FLOAT_EQ(h.TotalLen, 70);
    ASSERT_EQ(h.NbProfil, 4);
    EXPECT_EQ(h.Profil[2].Mark, "C");
    EXPECT_EQ(h.Profil[3].Kind, "NC");
    EXPECT_EQ(h.Profil[4].Kind, "M");
    EXPECT_EQ(h.Profil[4].ArcDir, "CW");
    EXPECT_EQ(h.CpUp.Name, "HSK63");
    EXPECT_FLOAT_EQ(h.CpUp.Diam, 63);
    EXPECT_EQ(h.CpDn.Type, "CLAMP");
    EXPECT_EQ(h.CpDn.Group, "ER");
    EXPECT_FLOAT_EQ(h.CpDn.MaxDiam, 16);

    ASSERT_EQ(l.NB_Assm, 1);
    const Tool& t = l.Tools[1];
    EXPECT_EQ(t.IDN, "A-OLD");
    EXPECT_EQ(t.ColChk_Type, 2);
    EXPECT_FLOAT_EQ(t.ColChk_Spindle, 3);
    EXPECT_FLOAT_EQ(t.ColChk_Holder, 1.5f);
    EXPECT_FLOAT_EQ(t.ColChk_Extension, 2.5f);
    EXPECT_FLOAT_EQ(t.ColChk_Overlap, 0.5f);
    EXPECT_DOUBLE_EQ(t.SettingLen, 140); // taken from Length at the closing
    ASSERT_EQ(t.NbCutPara, 2);
    ASSERT_EQ(t.Param.count(), 2);
    const CutParam& p = t.Param[1];
    EXPECT_EQ(p.ToolMat, "HSS");
    EXPECT_EQ(p.WorkMat, "ACIER");
    EXPECT_EQ(p.TypeOfUse, 0); // a set of an assembly
    EXPECT_FLOAT_EQ(p.Vc, 25);
    EXPECT_FLOAT_EQ(p.Fz, 0.02f);
    EXPECT_EQ(p.F1, 480);
    EXPECT_EQ(p.S, 800);
    EXPECT_EQ(p.S8, 900);
    EXPECT_EQ(p.S7, 700);
    EXPECT_FLOAT_EQ(p.AE, 4);
    EXPECT_EQ(p.Lub, 2);
    EXPECT_FLOAT_EQ(p.Pc_D1, 0.5f);
    EXPECT_FLOAT_EQ(p.Pc_D2, 0.25f);
    EXPECT_EQ(p.Valide, 1);
    EXPECT_DOUBLE_EQ(p.UpDate, double(QDate(1899, 12, 30).daysTo(QDate(2021, 3, 4))));
    EXPECT_EQ(t.Param[2].WorkMat, QString()); // announced, never given
    EXPECT_TRUE(statutContient(ui, "Mot clé inconnu lecture fichier xml pour cut param : valid"));

    ASSERT_EQ(l.NB_Tool, 1);
    const Cutter& c = l.Cutters[t.CutterIndex];
    EXPECT_EQ(c.IDN, "C-10");
    EXPECT_EQ(c.AssemblyOnly, 1);
    EXPECT_FLOAT_EQ(c.PlungeAng, 90);
    EXPECT_EQ(c.NbProfil, 2);
    ASSERT_EQ(c.NbProfilFF, 2);
    EXPECT_EQ(c.ProfilFF[2].Kind, "NC");
    EXPECT_FLOAT_EQ(c.ProfilFF[2].Y, 22);
    EXPECT_EQ(t.NumType, c.NumType);
    EXPECT_EQ(l.NB_Tool_Ind, 0);
    EXPECT_EQ(l.Sel_Assm, 1);
    EXPECT_EQ(l.Sel_Tool, 0);
}

TEST_F(NativeReader, EdgeCasesOfUnitsReferencesProfilesAndTexts)
{
    ScriptedUi ui;
    // Two listed cutters, an assembly, its referenced cutter and two components.
    ASSERT_EQ(lireFixture("edge_cases.xml"), 6);
    ToolListe& l = lib();
    EXPECT_EQ(l.Ident, "R&D atelier");
    ASSERT_EQ(l.NB_Tool, 2); // the reference adds no cutter
    ASSERT_EQ(l.NB_Tool_Ind, 2);

    const Cutter& pouce = l.Cutters[1];
    EXPECT_EQ(pouce.Type, "ENDMILL");
    // The library file keeps a "/" in a name: it reads back as written.
    EXPECT_EQ(pouce.Ident, "Fraise 1/2");
    EXPECT_EQ(pouce.Fabricant, "R&D");
    EXPECT_EQ(pouce.Remark, "ligne1\r\nligne2");
    EXPECT_FLOAT_EQ(pouce.Diameter, 12.7f);
    EXPECT_FLOAT_EQ(pouce.Length, 50.8f);
    EXPECT_FLOAT_EQ(pouce.SettingLen, 50.8f);
    EXPECT_FLOAT_EQ(pouce.PlungeAng, 0); // listed cutter: no default
    // Never scaled: barrel angles, steps; scaled: PtDec.
    EXPECT_DOUBLE_EQ(pouce.UsageBarrelAngle.Z, 3);
    EXPECT_DOUBLE_EQ(pouce.PtDec.X, 25.4);
    ASSERT_EQ(pouce.StepNR, 3);
    EXPECT_FLOAT_EQ(pouce.StepDescr[1].StepDiam, 10);
    EXPECT_FLOAT_EQ(pouce.StepDescr[2].StepDiam, 0);
    EXPECT_FLOAT_EQ(pouce.StepDescr[3].StepDiam, 20);
    EXPECT_FLOAT_EQ(pouce.StepDescr[3].StepLen, 8);
    EXPECT_FLOAT_EQ(pouce.StepDescr[3].StepAng, 45);
    EXPECT_FLOAT_EQ(pouce.StepDescr[3].StepRad, 1);
    // A body profile of three points gets a fourth on the axis.
    ASSERT_EQ(pouce.NbProfil, 4);
    EXPECT_FLOAT_EQ(pouce.Profil[3].X, 6.35f);
    EXPECT_FLOAT_EQ(pouce.Profil[4].X, 0);
    EXPECT_FLOAT_EQ(pouce.Profil[4].Y, 25.4f);
    EXPECT_TRUE(statutContient(ui, "pour outil :CutFactor")); // not a cutter element

    const Cutter& minuscule = l.Cutters[2];
    EXPECT_EQ(minuscule.Unit, "in");
    EXPECT_FLOAT_EQ(minuscule.Diameter, 0.5f); // "in" is not "IN": factor 1
    ASSERT_EQ(minuscule.NbProfilFF, 3);
    EXPECT_EQ(minuscule.ProfilFF[2].Kind, "NM"); // the centre comes first
    EXPECT_FLOAT_EQ(minuscule.ProfilFF[2].Y, 5);
    EXPECT_EQ(minuscule.ProfilFF[2].ArcDir, "CW");
    EXPECT_EQ(minuscule.ProfilFF[3].Kind, "NC");
    EXPECT_FLOAT_EQ(minuscule.ProfilFF[3].X, 5);
    ASSERT_EQ(minuscule.NbProfil, 1); // after /ProfilFF the lines go to the body
    EXPECT_EQ(minuscule.Profil[1].Kind, "NC");

    ASSERT_EQ(l.NB_Assm, 1);
    const Tool& t = l.Tools[1];
    EXPECT_FLOAT_EQ(t.Length, 101.6f);
    EXPECT_EQ(t.Cutter_Ref, "C-REF");
    EXPECT_EQ(t.CutterIndex, 1);
    EXPECT_EQ(t.NumType, 0); // a reference does not pass its type
    ASSERT_EQ(t.NbCutPara, 1);
    EXPECT_EQ(t.Param[1].WorkMat, "ALU");
    ASSERT_EQ(t.NbHolder, 2);
    const Holder& rallonge = l.Holders[t.HolderList[1]];
    EXPECT_EQ(rallonge.NumTyp, 2);
    EXPECT_FLOAT_EQ(rallonge.TotalLen, 80);
    EXPECT_EQ(rallonge.AssemblyOnly, 1);
    const Holder& broche = l.Holders[t.HolderList[2]];
    EXPECT_EQ(broche.NumTyp, 6); // a later Type replaces NumTyp
    EXPECT_FLOAT_EQ(broche.TotalLen, 95);
    EXPECT_EQ(l.NB_Comp_Ind, 0);
}

TEST_F(NativeReader, FolderStoredInItsKeyFormIsTheSameFolder)
{
    ASSERT_EQ(lire("<ToolListe>\r\n<Holder>\r\n<NumTyp>3</NumTyp>\r\n<Ident>A</Ident>\r\n"
                   "<OrigineFolder>LIB/Mandrins/HSK</OrigineFolder>\r\n</Holder>\r\n"
                   "<Holder>\r\n<NumTyp>3</NumTyp>\r\n<Ident>B</Ident>\r\n"
                   "<OrigineFolder>Mandrins</OrigineFolder>\r\n</Holder>\r\n</ToolListe>\r\n"),
              2);
    QStringList cles;
    for (int i = 1; i <= model::NbDossier(); ++i)
        cles << model::Dossiers()[i].Chemin;
    EXPECT_EQ(cles, (QStringList{"LIB/Mandrins", "LIB/Mandrins/HSK"}));
}

TEST_F(NativeReader, UnitFactorEndsWithItsElement)
{
    const QByteArray corps = "<ToolListe>\r\n"
                             " <Tool>\r\n  <Unit>IN</Unit>\r\n  <Length>2</Length>\r\n"
                             "  <Cutter>\r\n   <Unit>IN</Unit>\r\n   <Diameter>1</Diameter>\r\n  </Cutter>\r\n"
                             "  <UseableLen>3</UseableLen>\r\n"
                             " </Tool>\r\n"
                             " <Cutter>\r\n  <Diameter>0.5</Diameter>\r\n </Cutter>\r\n"
                             "</ToolListe>\r\n";
    ASSERT_EQ(lire(corps), 3);
    EXPECT_FLOAT_EQ(lib().Tools[1].Length, 50.8f);
    EXPECT_FLOAT_EQ(lib().Tools[1].UseableLen, 3); // the factor was reset by the nested cutter
    EXPECT_FLOAT_EQ(lib().Cutters[1].Diameter, 25.4f);
    EXPECT_FLOAT_EQ(lib().Cutters[2].Diameter, 0.5f);
}

TEST_F(NativeReader, ImportKeepsTheMagazineSizeOfTheGeneralBlock)
{
    Tset p;
    p.Name = QStringLiteral("ancienne");
    lib().addTset(p);
    const QByteArray corps = "<ToolListe>\r\n <General>\r\n  <NB_Tset>5</NB_Tset>\r\n </General>\r\n</ToolListe>\r\n";
    ASSERT_EQ(lire(corps, 0), 0);
    EXPECT_EQ(lib().NB_Tset, 1);
    EXPECT_EQ(lib().Tsets[1].Name, "ancienne");
    ASSERT_EQ(lire("<ToolSet>\r\n <NB_Tset>3</NB_Tset>\r\n</ToolSet>\r\n", 0), -3);
    EXPECT_EQ(lib().NB_Tset, 3);
    EXPECT_EQ(lib().Tsets[1].Name, "ancienne");
}

// ---- Mended failures --------------------------------------------------------------------------------

TEST_F(NativeReader, FailedConversionIsReportedAndReadingGoesOn)
{
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    ScriptedUi ui;
    const QByteArray corps = "<ToolListe>\r\n"
                             " <Cutter>\r\n"
                             "  <Ident>A</Ident>\r\n"
                             "  <CenterCut>peut-etre</CenterCut>\r\n"
                             "  <EdgeType>x</EdgeType>\r\n"
                             "  <PtDec>1,2</PtDec>\r\n"
                             "  <CutRef>1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21</CutRef>\r\n"
                             "  <Diameter>8</Diameter>\r\n"
                             "  <Param>\r\n   <UpDate>hier</UpDate>\r\n   <Vc>100</Vc>\r\n  </Param>\r\n"
                             " </Cutter>\r\n"
                             " <Cutter>\r\n  <Ident>B</Ident>\r\n </Cutter>\r\n"
                             "</ToolListe>\r\n";
    ASSERT_EQ(lire(corps), 2);
    const Cutter& a = lib().Cutters[1];
    EXPECT_EQ(a.CenterCut, 0);
    EXPECT_FLOAT_EQ(a.Diameter, 8);
    EXPECT_FLOAT_EQ(a.CutRef[1], 0); // a list too long is left out whole
    ASSERT_EQ(a.NbCutPara, 1);
    EXPECT_FLOAT_EQ(a.Param[1].Vc, 100);
    EXPECT_EQ(a.Param[1].TypeOfUse, 1); // a set of a cutter
    EXPECT_EQ(lib().Cutters[2].Ident, "B");
    EXPECT_TRUE(statutContient(ui, "test.xml ligne 7 (CenterCut)"));
    EXPECT_TRUE(statutContient(ui, "ligne 8 (EdgeType)"));
    EXPECT_TRUE(statutContient(ui, "ligne 9 (PtDec)"));
    EXPECT_TRUE(statutContient(ui, "ligne 10 (CutRef)"));
    EXPECT_TRUE(statutContient(ui, "ligne 13 (UpDate)"));
    // The read ends with one message that names the file, the count and the
    // first lines left out.
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text.toStdString(),
              "Fichier test.xml : 5 ligne(s) ignorée(s) à la lecture (lignes 7, 8, 9, 10, 13). Chaque ligne "
              "ignorée est notée dans le journal error.log du dossier du programme.");
    // Each of them is in the error log, even with the log setting off.
    const QByteArray journal = testenv::readAll(testenv::home() + QStringLiteral("/error.log"));
    EXPECT_TRUE(journal.contains("test.xml ligne 13 (UpDate)"));

    // An unknown element is a line left out too; a clean file shows nothing.
    ScriptedUi ui2;
    ASSERT_EQ(lire("<ToolListe>\r\n <Cutter>\r\n  <Bidule>3</Bidule>\r\n </Cutter>\r\n</ToolListe>\r\n"), 1);
    ASSERT_EQ(ui2.boxes.size(), 1);
    EXPECT_TRUE(ui2.boxes[0].text.contains(QStringLiteral("1 ligne(s) ignorée(s) à la lecture (lignes 6)")));
    ScriptedUi ui3;
    ASSERT_EQ(lire("<ToolListe>\r\n <Cutter>\r\n  <Ident>C</Ident>\r\n </Cutter>\r\n</ToolListe>\r\n"), 1);
    EXPECT_TRUE(ui3.boxes.isEmpty());
}

TEST_F(NativeReader, TooManyFailuresEndTheReadWithAMessage)
{
    ScriptedUi ui;
    settings().LimiteErreur = 2;
    QByteArray corps = "<ToolListe>\r\n <Cutter>\r\n";
    for (int i = 0; i < 5; ++i)
        corps += "  <CenterCut>non</CenterCut>\r\n";
    corps += " </Cutter>\r\n <Cutter>\r\n </Cutter>\r\n</ToolListe>\r\n";
    ASSERT_EQ(lire(corps), 1); // the second cutter is not reached
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(1430));
}

TEST_F(NativeReader, PocketsAndFacetsBeyondTheirCountsAreKept)
{
    const QByteArray corps = "<ToolListe>\r\n"
                             " <Holder>\r\n  <Solid>\r\n   <NbTriangle>0</NbTriangle>\r\n"
                             "   <Facet>\r\n    <Normal>0,0,1</Normal>\r\n    <P1>0,0,0</P1>\r\n    <P2>1,0,0</P2>\r\n"
                             "    <P3>0,1,0</P3>\r\n   </Facet>\r\n"
                             "   <Facet>\r\n    <P1>5,0,0</P1>\r\n   </Facet>\r\n"
                             "  </Solid>\r\n </Holder>\r\n"
                             "</ToolListe>\r\n"
                             "<ToolSet>\r\n <NB_Tset>1</NB_Tset>\r\n"
                             " <Tset>\r\n  <Number>1</Number>\r\n </Tset>\r\n"
                             " <Tset>\r\n  <Number>2</Number>\r\n </Tset>\r\n"
                             "</ToolSet>\r\n";
    ASSERT_EQ(lire(corps), 1);
    const Solid& s = lib().Holders[1].Solid;
    ASSERT_EQ(s.NbFacet, 2);
    ASSERT_EQ(s.NbVertex, 6);
    ASSERT_EQ(s.Vertex.size(), 6u);
    EXPECT_DOUBLE_EQ(s.Vertex[3].X, 5);
    EXPECT_DOUBLE_EQ(s.Vertex[5].Y, 1); // a facet without P3 reuses the previous one
    EXPECT_DOUBLE_EQ(s.Normal[1].Z, 1);
    ASSERT_EQ(lib().NB_Tset, 2);
    ASSERT_EQ(lib().Tsets.count(), 2);
    EXPECT_EQ(lib().Tsets[2].Number, 2);
}

TEST_F(NativeReader, LongArcProfileIsReadWholeWhateverTheLineEnds)
{
    // Each arc line adds two points: a file of many arcs with LF or CR line
    // ends must still be read to its last point.
    for (const char* fin : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(fin);
        ScriptedUi ui;
        QByteArray corps = QByteArray("<ToolListe>") + fin + " <Cutter>" + fin + "  <Profil>" + fin;
        for (int i = 0; i < 3000; ++i)
            corps += QByteArray("   <C>") + QByteArray::number(i) + ",2,3,4</C>" + fin;
        corps += QByteArray("  </Profil>") + fin + " </Cutter>" + fin + "</ToolListe>" + fin;
        model::reset();
        ASSERT_EQ(Lecture_Librairie_XML_Octets(Entete + corps, 1, QString()), 1);
        const Cutter& c = lib().Cutters[1];
        ASSERT_EQ(c.NbProfil, 6000);
        EXPECT_FLOAT_EQ(c.Profil[6000].X, 2999);
        EXPECT_TRUE(ui.boxes.isEmpty());
        EXPECT_TRUE(ui.status2.isEmpty());
    }
}

TEST_F(NativeReader, MeshCountGivesFacetsAndVertices)
{
    const QByteArray corps = "<ToolListe>\r\n <Cutter>\r\n  <Solid>\r\n   <NbTriangle>11</NbTriangle>\r\n"
                             "  </Solid>\r\n </Cutter>\r\n</ToolListe>\r\n";
    ASSERT_EQ(lire(corps), 1);
    EXPECT_EQ(lib().Cutters[1].Solid.NbFacet, 12);
    EXPECT_EQ(lib().Cutters[1].Solid.NbVertex, 36);
    EXPECT_EQ(lib().Cutters[1].Solid.Vertex.size(), 36u);
}

TEST_F(NativeReader, ReferencedBlockChangesNoOtherElement)
{
    ScriptedUi ui;
    const QByteArray corps = "<ToolListe>\r\n"
                             " <Cutter>\r\n  <IDN>X</IDN>\r\n  <Length>10</Length>\r\n </Cutter>\r\n"
                             " <Tool>\r\n  <Cutter>\r\n   <Cutter_Ref>X</Cutter_Ref>\r\n   <Diameter>99</Diameter>\r\n"
                             "  </Cutter>\r\n"
                             "  <Holder>\r\n   <Holder_Ref>nothing</Holder_Ref>\r\n  </Holder>\r\n </Tool>\r\n"
                             " <Tool>\r\n  <Cutter>\r\n   <Cutter_Ref>absent</Cutter_Ref>\r\n  </Cutter>\r\n </Tool>\r\n"
                             "</ToolListe>\r\n";
    ASSERT_EQ(lire(corps), 6);
    ASSERT_EQ(lib().NB_Tool, 1);
    EXPECT_FLOAT_EQ(lib().Cutters[1].Diameter, 0);
    EXPECT_EQ(lib().Tools[1].CutterIndex, 1);
    EXPECT_EQ(lib().NB_Comp, 0);
    ASSERT_EQ(lib().Tools[1].NbHolder, 1);
    EXPECT_EQ(lib().Tools[1].HolderList[1], 0);
    EXPECT_EQ(lib().Tools[2].CutterIndex, 0);
    EXPECT_TRUE(statutContient(ui, "Diameter"));
}

TEST_F(NativeReader, CompletesTheCuttingDataOfTheWholeLibrary)
{
    int appels = 0;
    Services().Completer_Conditions_Coupe = [&](ToolListe& l) {
        ++appels;
        EXPECT_EQ(&l, &lib());
    };
    Cutter deja;
    lib().addListedCutter(deja);
    ASSERT_EQ(lire("<ToolListe>\r\n</ToolListe>\r\n", 0), 0);
    EXPECT_EQ(appels, 1);
}

TEST_F(NativeReader, TurningCutterBuildsItsMeshWhenItCloses)
{
    int typeTool = -1;
    Services().Creer_Maillage_Outil_Tournage = [&](Cutter& c) { typeTool = c.TypeTool; };
    const QByteArray corps = "<ToolListe>\r\n <Cutter>\r\n  <LatheHolder>\r\n   <A>5</A>\r\n  </LatheHolder>\r\n"
                             "  <Insert>\r\n   <Thickness>4</Thickness>\r\n  </Insert>\r\n"
                             "  <Insert>\r\n   <ChamferAngle>1</ChamferAngle>\r\n  </Insert>\r\n"
                             " </Cutter>\r\n</ToolListe>\r\n";
    ASSERT_EQ(lire(corps), 1);
    EXPECT_EQ(typeTool, 2);
    const Cutter& c = lib().Cutters[1];
    EXPECT_EQ(c.EdgeType, 1);
    ASSERT_EQ(c.NbInsert, 2);
    EXPECT_FLOAT_EQ(c.Insert[1].Thickness, 4);
    EXPECT_FLOAT_EQ(c.Insert[2].Thickness, 0); // each insert starts empty
    EXPECT_FLOAT_EQ(c.LatheHolder.A, 5);
}

// ---- Value readers ----------------------------------------------------------------------------------

TEST_F(NativeReader, ValueReaders)
{
    ProfilPoint centre;
    const ProfilPoint fin = Lire_Point_Arc(QStringLiteral("1,2,3,4, C ,CW"), 2, centre);
    EXPECT_FLOAT_EQ(fin.X, 2);
    EXPECT_EQ(fin.Kind, "C");
    EXPECT_FLOAT_EQ(centre.Y, 8);
    EXPECT_EQ(centre.Kind, "M");
    EXPECT_EQ(centre.Mark, "C");
    EXPECT_EQ(centre.ArcDir, "CW");
    EXPECT_THROW(Lire_Point_Arc(QStringLiteral("1,2,3"), 1, centre), vb::RuntimeError);

    const ProfilPoint c = Lire_Point_Contour(QStringLiteral("C,1,2,NC"), 1);
    EXPECT_EQ(c.Kind, "NC");
    EXPECT_EQ(Lire_Point_Ligne(QStringLiteral("1,2, NC"), 1).Kind, "NC");
    EXPECT_EQ(Lire_Point_Ligne(QStringLiteral("1,2,C"), 1).Mark, "C");
    EXPECT_THROW(Lire_Point_Ligne(QStringLiteral("1"), 1), vb::RuntimeError);

    const VBArray<float> liste = Lire_Liste_Reels(QStringLiteral("6.0000,8,abc"));
    ASSERT_EQ(liste.count(), 3);
    EXPECT_FLOAT_EQ(liste[2], 8);
    EXPECT_FLOAT_EQ(liste[3], 0);

    std::array<float, 21> ref{};
    Lire_CutRef(QStringLiteral("<CutRef> 1.5,2 </CutRef>"), ref);
    EXPECT_FLOAT_EQ(ref[1], 1.5f);
    EXPECT_FLOAT_EQ(ref[2], 2);

    EXPECT_DOUBLE_EQ(Lire_Date(QStringLiteral("13/12/2026 12:00:00")), 46369.5);
    EXPECT_DOUBLE_EQ(Lire_Date(QStringLiteral("2026-12-13")), 46369);
    EXPECT_DOUBLE_EQ(Lire_Date(QStringLiteral("12/13/2026")), 46369);
    EXPECT_THROW(Lire_Date(QStringLiteral("31/02/2026")), vb::RuntimeError);
    EXPECT_THROW(Lire_Date(QStringLiteral("demain")), vb::RuntimeError);

    // The date and time words are read without patterns; the forms they
    // accept and refuse stay those of the patterns (a final line feed of a
    // word included).
    const struct {
        const char* texte;
        double jours; // < 0: refused
    } formes[] = {
        {"1/2/2026", 46054},       {"01/02/2026 6:07", 46054 + (6 * 60 + 7) / 1440.0},
        {"13/12/2026\n 12:00:00", 46369.5}, {"2026-1-2 23:59:59", 46024 + 86399 / 86400.0},
        {"12:00", 0.5},            {"  13/12/2026  ", 46369},
        {"13/12/2026\n", 46369},   {"12:00:00\n", 0.5},
        {"123/12/2026", -1},       {"13/12/26", -1},          {"13/12/20266", -1},  {"2026-12-133", -1},
        {"12:5", -1},              {"12:00:0", -1},           {"12:00:", -1},       {"12:00:00:00", -1},
        {"12:00 13/12/2026", -1},  {"13/12/2026 12:00 x", -1}, {"13-12-2026", -1},  {"13/12/2026\n\n 12:00", -1},
    };
    for (const auto& f : formes) {
        const QString t = QString::fromUtf8(f.texte);
        if (f.jours < 0)
            EXPECT_THROW(Lire_Date(t), vb::RuntimeError) << f.texte;
        else
            EXPECT_NEAR(Lire_Date(t), f.jours, 1e-9) << f.texte;
    }
}

// ---- Damaged input ----------------------------------------------------------------------------------

// A library cut in the middle is not taken silently for a smaller one: the
// read says where the file ends, inside an element or before the end of the
// list, and the element it stops in is left out whole; a whole file says
// nothing.
TEST_F(NativeReader, CutFileIsReportedWithItsLastLine)
{
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    const QList<QByteArray> lignes = QByteArray("<ToolListe>\r\n <Cutter>\r\n  <Ident>A</Ident>\r\n </Cutter>\r\n"
                                                " <Cutter>\r\n  <Ident>B</Ident>\r\n </Cutter>\r\n</ToolListe>\r\n")
                                         .split('\n');
    struct Cas {
        int gardees; // lines kept after the three of the header
        int texte;   // 0: no message
        int outils;
    };
    const Cas cas[] = {{1, 20042, 0}, {3, 20041, 0}, {4, 20042, 1}, {6, 20041, 1}, {7, 20042, 2}, {8, 0, 2}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.gardees);
        ScriptedUi ui;
        model::reset();
        QByteArray corps;
        for (int i = 0; i < c.gardees; ++i)
            corps += lignes[i] + '\n';
        EXPECT_EQ(lire(corps), c.outils);
        EXPECT_EQ(lib().NB_Tool, c.outils);
        if (c.texte == 0) {
            EXPECT_TRUE(ui.boxes.isEmpty());
            continue;
        }
        ASSERT_EQ(ui.boxes.size(), 1);
        const QString attendu = Ressource::MyLoadResString(c.texte).arg(QStringLiteral("test.xml"),
                                                                        QString::number(3 + c.gardees));
        EXPECT_EQ(ui.boxes[0].text, attendu);
        EXPECT_TRUE(attendu.contains(QStringLiteral("ligne %1").arg(3 + c.gardees)));
        EXPECT_TRUE(statutContient(ui, attendu));
    }
}

// A magazine cut inside a pocket: the pockets read whole stay, the one it
// stops in is as the magazine's size made it (empty), also when the file
// gives more pockets than its size.
TEST_F(NativeReader, AMagazineCutInsideAPocketLeavesThatPocketEmpty)
{
    ScriptedUi ui;
    const QByteArray debut = "<ToolSet>\r\n  <NB_Tset>1</NB_Tset>\r\n  <Tset>\r\n    <Number>3</Number>\r\n"
                             "    <Name>Fraise D10</Name>\r\n  </Tset>\r\n  <Tset>\r\n    <Number>7</Number>\r\n";
    for (const QByteArray& suite : {QByteArray(), QByteArray("    <Name>Foret D8</Name>\r\n    <L>12")}) {
        SCOPED_TRACE(suite.toStdString());
        model::reset();
        CompteRendu::Effacer();
        lire(debut + suite, 0);
        EXPECT_TRUE(CompteRendu::Coupe());
        // The second pocket goes, with the room made for it.
        ASSERT_EQ(lib().NB_Tset, 1);
        ASSERT_EQ(lib().Tsets.count(), 1);
        EXPECT_EQ(lib().Tsets[1].Number, 3);
        EXPECT_EQ(lib().Tsets[1].Name, "Fraise D10");
    }
    // Inside the only pocket its size announced: that pocket is left empty.
    model::reset();
    CompteRendu::Effacer();
    lire("<ToolSet>\r\n  <NB_Tset>2</NB_Tset>\r\n  <Tset>\r\n    <Number>3</Number>\r\n    <Name>Fra", 0);
    EXPECT_TRUE(CompteRendu::Coupe());
    ASSERT_EQ(lib().Tsets.count(), 2);
    EXPECT_EQ(lib().Tsets[1].Number, 0);
    EXPECT_TRUE(lib().Tsets[1].Name.isEmpty());
}

// One end tag too many (a hand edit, a merge) or two lists one after the
// other: the elements after the end of the list are read, and the box names
// the end tag read past. Lines after the end that are no elements are not
// read: the read says the library is incomplete, and where.
TEST_F(NativeReader, AnEndOfTheListBeforeTheFileEndsIsReadPastOrTold)
{
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    const QByteArray a = " <Cutter>\r\n  <Ident>A</Ident>\r\n </Cutter>\r\n";
    const QByteArray b = " <Holder>\r\n  <Ident>H</Ident>\r\n </Holder>\r\n";
    const QByteArray t = " <Tool>\r\n  <Ident>T</Ident>\r\n  <Cutter>\r\n   <Ident>C</Ident>\r\n  </Cutter>\r\n </Tool>\r\n";
    struct Cas {
        const char* quoi;
        QByteArray corps;
        int elements;            // the result
        QList<int> finsDepassees; // lines of the end tags read past
        int apresFin;            // 0: read whole; else the first line not read
    };
    const Cas cas[] = {
        {"stray end tag", "<ToolListe>\r\n" + a + "</ToolListe>\r\n" + b + t + "</ToolListe>\r\n", 4, {8}, 0},
        {"two lists", "<ToolListe>\r\n" + a + "</ToolListe>\r\n<ToolListe>\r\n" + b + "</ToolListe>\r\n", 2, {8}, 0},
        {"magazine after the list", "<ToolListe>\r\n" + a + "</ToolListe>\r\n<ToolSet>\r\n</ToolSet>\r\n", 1, {}, 0},
        {"fragment after the end", "<ToolListe>\r\n" + a + "</ToolListe>\r\n  <Diameter>5</Diameter>\r\n", 1, {}, 9},
        {"whole", "<ToolListe>\r\n" + a + b + "</ToolListe>\r\n\r\n<!-- fin -->\r\n", 2, {}, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        ScriptedUi ui;
        model::reset();
        EXPECT_EQ(lire(c.corps), c.elements);
        QStringList attendues;
        for (int l : c.finsDepassees)
            attendues << Ressource::MyLoadResString(22040).arg("test.xml", QString::number(l));
        if (c.apresFin == 0) {
            EXPECT_TRUE(Fin_Anticipee().isEmpty());
            if (attendues.isEmpty()) {
                EXPECT_TRUE(ui.boxes.isEmpty());
            } else {
                ASSERT_EQ(ui.boxes.size(), 1);
                EXPECT_EQ(ui.boxes[0].text.toStdString(), attendues.join("\r\n").toStdString());
            }
            continue;
        }
        const QString fin = Ressource::MyLoadResString(22041).arg("test.xml", QString::number(8),
                                                                  QString::number(c.apresFin));
        EXPECT_EQ(Fin_Anticipee(), fin);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, fin);
        EXPECT_TRUE(statutContient(ui, fin));
    }

    // Read into the open library (an import), the caller tells what was
    // kept: the reader notes where the file was left.
    ScriptedUi ui;
    model::reset();
    CompteRendu::Effacer();
    EXPECT_EQ(lire("<ToolListe>\r\n" + a + "</ToolListe>\r\n  <Diameter>5</Diameter>\r\n", 0), 1);
    EXPECT_TRUE(CompteRendu::Coupe());
    EXPECT_EQ(CompteRendu::LigneCoupe(), 9);
    EXPECT_TRUE(Fin_Anticipee().isEmpty());

    // The caller may tell a cut read itself, with what a save will do.
    QStringList dits;
    Services().Dire_Fin_Anticipee = [&](const QString& f, const QString& suites, const QString& m) {
        dits << f << suites << m;
    };
    ScriptedUi autre;
    model::reset();
    EXPECT_EQ(lire("<ToolListe>\r\n" + a + "</ToolListe>\r\n" + b + " <Cutter>\r\n  <Ident>X</Ident>\r\n"), 2);
    ASSERT_EQ(dits.size(), 3);
    EXPECT_EQ(dits[0], "test.xml");
    EXPECT_EQ(dits[1], Ressource::MyLoadResString(22040).arg("test.xml", "8"));
    EXPECT_EQ(dits[2], Ressource::MyLoadResString(20041).arg("test.xml", "13"));
    EXPECT_EQ(Fin_Anticipee(), dits[2]);
    EXPECT_TRUE(autre.boxes.isEmpty());
}

// A control character in a text (a remark, a maker, a type) would make the
// library's own save refuse the whole library: it is read as a blank, and
// the line and field are named in the box at the end of the read. A tab is
// text; a name drops such characters itself.
TEST_F(NativeReader, ControlCharactersInTextsAreReadAsBlanksAndNamed)
{
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    ScriptedUi ui;
    const QByteArray corps = "<ToolListe>\r\n <Cutter>\r\n  <Ident>A\x01" "B</Ident>\r\n"
                             "  <Remark>bleu\x1b[0m\tfin</Remark>\r\n  <Fabricant>Sud&#x7;Est</Fabricant>\r\n"
                             " </Cutter>\r\n <Cutter>\r\n  <Remark>bleu\x1b[0m\tfin</Remark>\r\n </Cutter>\r\n"
                             "</ToolListe>\r\n";
    ASSERT_EQ(lire(corps), 2);
    const Cutter& c = lib().Cutters[lib().Tool_Ind[1]];
    EXPECT_EQ(c.Ident, "AB");
    EXPECT_EQ(c.Remark, "bleu [0m fin"); // a tab of the line is read as a blank
    EXPECT_EQ(c.Fabricant, "Sud Est");
    EXPECT_EQ(lib().Cutters[lib().Tool_Ind[2]].Remark, "bleu [0m fin");
    const QString r5 = Ressource::MyLoadResString(22031).arg("test.xml", "7", "Remark", "U+001B");
    const QString r6 = Ressource::MyLoadResString(22031).arg("test.xml", "8", "Fabricant", "U+0007");
    const QString r9 = Ressource::MyLoadResString(22031).arg("test.xml", "11", "Remark", "U+001B");
    EXPECT_TRUE(statutContient(ui, r5));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(22032).arg("test.xml", "3") + "\r\n\r\n" + r5 + "\r\n" +
                                    r6 + "\r\n" + r9);
}

// A text's bytes are looked at eight at a time for a control character or
// an entity: one is found wherever it stands (either side of each eighth
// byte, in the short end, beside characters of the code page's upper half),
// and a text with neither is read as it stands.
TEST_F(NativeReader, ControlCharacterOrEntityFoundWhereverItStandsInItsText)
{
    ScriptedUi ui;
    for (const int longueur : {1, 2, 7, 8, 9, 15, 16, 17, 25}) {
        for (int place = -1; place < longueur; ++place) {
            for (const QByteArray& piece : {QByteArray("\x01"), QByteArray("\x1f"), QByteArray("&amp;")}) {
                // Plain letters and "é" (0xE9) in turn, the piece at `place`.
                QByteArray texte;
                QString attendu;
                for (int i = 0; i < longueur; ++i) {
                    if (i == place) {
                        texte += piece;
                        attendu += piece.startsWith('&') ? QStringLiteral("&") : QStringLiteral(" ");
                    } else {
                        texte += i % 2 ? '\xe9' : 'x';
                        attendu += i % 2 ? QChar(0xE9) : QChar(u'x');
                    }
                }
                // The blanked ends of a text are not trimmed away: only a
                // control character inside is looked at here.
                if (!piece.startsWith('&') && (place == 0 || place == longueur - 1))
                    continue;
                model::reset();
                ASSERT_EQ(lire("<ToolListe>\r\n <Cutter>\r\n  <Remark>" + texte + "</Remark>\r\n </Cutter>\r\n"
                               "</ToolListe>\r\n"),
                          1);
                EXPECT_EQ(lib().Cutters[lib().Tool_Ind[1]].Remark, attendu)
                    << "length " << longueur << ", at " << place << ", " << piece.toHex().constData();
            }
        }
    }
}

TEST_F(NativeReader, DamagedInputNeverCrashes)
{
    ScriptedUi ui;
    settings().LimiteErreur = 0;
    const QByteArray bouts[] = {
        "<ToolListe>", "</ToolListe>", "<ToolSet>", "</ToolSet>", "<Tool>", "</Tool>", "<Cutter>", "</Cutter>",
        "<Holder>", "</Holder>", "<Solid>", "</Solid>", "<Facet>", "</Facet>", "<Param>", "</Param>", "<Tset>",
        "</Tset>", "<Insert>", "</Insert>", "<LatheHolder>", "</LatheHolder>", "<General>", "</General>",
        "<Cutter_Ref>X</Cutter_Ref>", "<Holder_Ref>Y</Holder_Ref>", "<IDN>X</IDN>", "<NbTriangle>3</NbTriangle>",
        "<NbTriangle>-7</NbTriangle>", "<NbTriangle>99999999999</NbTriangle>", "<NbCutPara>30000</NbCutPara>",
        "<NB_Tset>-1</NB_Tset>", "<NB_Tset>32767</NB_Tset>", "<StepNR>20000</StepNR>",
        "<StepDescr>0,1,1,1,1</StepDescr>", "<StepDescr>30000,1,1,1,1</StepDescr>", "<L>1</L>", "<C>1,2,3,4</C>",
        "<ProfilFF>", "<Profil>", "<P3>1,2,3</P3>", "<Contour>M,1,2,,CW</Contour>", "<Diameter>1e400</Diameter>",
        "<Unit>IN</Unit>", "<Type>turning</Type>", "<CutRef>1,2</CutRef>", "<Normal>a,b,c</Normal>", "&#x3C;",
        "<", ">", "<<>>", "<Folder>a</Folder>", "<OrigineFolder>x/y</OrigineFolder>", "<!-- -->", "<Tset_Name>",
    };
    QRandomGenerator rng(12345);
    for (int essai = 0; essai < 300; ++essai) {
        QByteArray corps;
        const int n = int(rng.bounded(60));
        for (int i = 0; i < n; ++i) {
            corps += bouts[rng.bounded(int(std::size(bouts)))];
            corps += rng.bounded(4) == 0 ? "\n" : "\r\n";
        }
        model::reset();
        const int r = lire(corps, int(rng.bounded(2)));
        EXPECT_GE(r, -3);
        // Slot 0 of every list stays an empty record.
        EXPECT_EQ(model::dumpCutter(lib().Cutters.get(0)), model::dumpCutter(Cutter{}));
        EXPECT_EQ(model::dumpHolder(lib().Holders.get(0)), model::dumpHolder(Holder{}));
        EXPECT_EQ(model::dumpTool(lib().Tools.get(0)), model::dumpTool(Tool{}));
        EXPECT_EQ(lib().NB_Tool, lib().Cutters.count());
        EXPECT_EQ(lib().NB_Comp, lib().Holders.count());
        EXPECT_EQ(lib().NB_Tset, lib().Tsets.count());
    }
}

// ---- Round trip with the writer --------------------------------------------------------------------

#ifdef TALLEMO_HAS_NATIVE_WRITER
// Reads a file and writes it again with the file's own stylesheet and stamp.
// A name is one line: a break given as an entity in an element's or a
// pocket's name is dropped with the other control characters, so that no
// file written from the library (TXF lines, file names) is split by it.
TEST_F(NativeReader, LineBreaksInNamesAreDropped)
{
    ASSERT_EQ(lire("<ToolListe>\r\n"
                   "  <Cutter>\r\n      <Type>endcutter</Type>\r\n      <Ident>D10&#xA;R2</Ident>\r\n"
                   "      <Diameter>10</Diameter>\r\n  </Cutter>\r\n"
                   " <Tool>\r\n     <Ident>Ensemble&#xD;&#xA;1&#x9;</Ident>\r\n"
                   "  <Cutter>\r\n      <Type>endcutter</Type>\r\n      <Ident>F&#xA;8</Ident>\r\n  </Cutter>\r\n"
                   " </Tool>\r\n</ToolListe>\r\n<ToolSet>\r\n  <NB_Tset>1</NB_Tset>\r\n  <Tset>\r\n"
                   "          <Number>3</Number>\r\n          <Name>Fraise&#xA;D10</Name>\r\n  </Tset>\r\n"
                   "</ToolSet>\r\n"),
              3);
    ToolListe& l = lib();
    ASSERT_EQ(l.NB_Tool_Ind, 1);
    EXPECT_EQ(l.Cutters[l.Tool_Ind[1]].Ident, "D10R2");
    ASSERT_EQ(l.NB_Assm, 1);
    EXPECT_EQ(l.Tools[1].Ident, "Ensemble1");
    EXPECT_EQ(l.Cutters[l.Tools[1].CutterIndex].Ident, "F8");
    ASSERT_EQ(l.NB_Tset, 1);
    EXPECT_EQ(l.Tsets[1].Name, "FraiseD10");
}


// Texts met again are taken from their first decoding: each must still be its
// own bytes' text. The two makers differ only in their middle byte (same
// length, same first and last eight bytes); the remarks share a text with an
// entity, a tab and a byte of 80 .. 9F; a field changed later changes alone.
TEST_F(NativeReader, RepeatedTextsKeepTheirOwnValues)
{
    QByteArray corps = "<ToolListe>\r\n";
    const char* fabricants[] = {"Outils du Sud X Nord-Est", "Outils du Sud Y Nord-Est", "Outils du Sud X Nord-Est"};
    for (const char* f : fabricants)
        corps += QByteArray("  <Cutter>\r\n      <Type>endcutter</Type>\r\n      <Fabricant>") + f +
                 "</Fabricant>\r\n      <Remark>A &#x3C;b&#x3E;\tc \x80</Remark>\r\n      <Unit>MM</Unit>\r\n"
                 "      <Diameter>10</Diameter>\r\n  </Cutter>\r\n";
    corps += "</ToolListe>\r\n";
    ASSERT_EQ(lire(corps), 3);
    ToolListe& l = lib();
    ASSERT_EQ(l.NB_Tool_Ind, 3);
    const Cutter& a = l.Cutters[l.Tool_Ind[1]];
    const Cutter& b = l.Cutters[l.Tool_Ind[2]];
    Cutter& c = l.Cutters[l.Tool_Ind[3]];
    EXPECT_EQ(a.Fabricant, "Outils du Sud X Nord-Est");
    EXPECT_EQ(b.Fabricant, "Outils du Sud Y Nord-Est");
    EXPECT_EQ(c.Fabricant, "Outils du Sud X Nord-Est");
    for (const Cutter* x : {&a, &b, static_cast<const Cutter*>(&c)}) {
        EXPECT_EQ(x->Type, "ENDCUTTER");
        EXPECT_EQ(x->Unit, "MM");
        EXPECT_EQ(x->Remark, QStringLiteral("A <b> c \u20AC"));
    }
    c.Remark += QStringLiteral("!");
    c.Unit[0] = QLatin1Char('I');
    EXPECT_EQ(a.Remark, QStringLiteral("A <b> c \u20AC"));
    EXPECT_EQ(b.Unit, "MM");
}
QByteArray lireEcrire(const QString& chemin, const QString& sortie)
{
    model::reset();
    EXPECT_GE(Lecture_Librairie_XML(chemin, 1, QString()), 0);
    const QByteArray original = testenv::readAll(chemin);
    QString xsl = Cp1252::decode(original.split('\n').value(2)).trimmed();
    xsl = xsl.mid(xsl.indexOf(QLatin1String("href=\"")) + 6);
    xsl.chop(QStringLiteral("\" ?>").size());
    settings().Fichier_XSL = xsl;
    const ToolListe& l = model::library();
    ECRITURE_XML::HorodatageFixe stamp({l.Version, l.Date, l.Time});
    EXPECT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(sortie, 1), 0);
    return testenv::readAll(sortie);
}

TEST_F(NativeReader, WriterGoldenFilesReadBackAndWriteAgainByteIdentical)
{
    const QDir dossier(testenv::fixture(QStringLiteral("native")));
    const QStringList fichiers = dossier.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    if (fichiers.isEmpty())
        GTEST_SKIP() << "no golden file of the writer";
    settings().MYLangId = 1096;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1096);
    const QString tmp = testenv::freshDir(QStringLiteral("roundtrip"));
    for (const QString& nom : fichiers) {
        SCOPED_TRACE(nom.toStdString());
        const QByteArray original = testenv::readAll(dossier.filePath(nom));
        const QByteArray premiere = lireEcrire(dossier.filePath(nom), tmp + QStringLiteral("/1_") + nom);
        // What was read and written once comes back byte for byte.
        EXPECT_EQ(lireEcrire(tmp + QStringLiteral("/1_") + nom, tmp + QStringLiteral("/2_") + nom), premiere);
        // Against the golden file, the only lines allowed to differ are those
        // the reader's defaults add: a setting length taken from the length
        // when none is given, and the plunge angle 90 of a nested cutter.
        const QList<QByteArray> a = original.split('\n');
        const QList<QByteArray> b = premiere.split('\n');
        static const QRegularExpression defaut(QStringLiteral("^ +<(SettingLen>[^<]*</SettingLen|PlungeAng>90</PlungeAng)>\r$"));
        qsizetype i = 0, j = 0;
        while (i < a.size() && j < b.size()) {
            if (a[i] == b[j]) {
                ++i;
                ++j;
            } else if (defaut.match(QString::fromLatin1(b[j])).hasMatch()) {
                ++j;
            } else {
                ADD_FAILURE() << "line " << i + 1 << ": " << a[i].toStdString() << " -> " << b[j].toStdString();
                break;
            }
        }
        EXPECT_EQ(i, a.size());
        EXPECT_EQ(j, b.size());
    }
}
#endif

} // namespace

#ifdef TALLEMO_HAS_NATIVE_WRITER
namespace {

// Every dimension field the type tables know, each given its own value.
void remplirDimensions(Cutter& c)
{
    float v = 1.25f;
    for (const AA_Module_Conversion::ToolTypeRow& r : AA_Module_Conversion::toolTypeTable())
        for (int pas : {0, 1})
            for (const model::DimElement& e : model::dimensionElements(QString::fromLatin1(r.keyword), pas)) {
                if (e.single) c.*(e.single) = (v += 0.5f);
                if (e.integer) c.*(e.integer) = 3;
                if (e.text) c.*(e.text) = QStringLiteral("M10");
            }
    c.UsageBarrelAngle = {10, 20, 30};
    c.StepNR = 0;
}

} // namespace

TEST_F(NativeReader, EveryTypeKeywordKeepsItsDimensionsThroughASave)
{
    ScriptedUi ui;
    const QString tmp = testenv::freshDir(QStringLiteral("alias_roundtrip"));
    struct Cas {
        QString keyword;
        QString unit;
    };
    std::vector<Cas> cas;
    for (const AA_Module_Conversion::ToolTypeRow& r : AA_Module_Conversion::toolTypeTable()) {
        cas.push_back({QString::fromLatin1(r.keyword), QStringLiteral("MM")});
        for (const QString& alias : r.furtherKeywords) cas.push_back({alias, QStringLiteral("MM")});
    }
    cas.push_back({QStringLiteral("ENDMILL"), QStringLiteral("IN")});
    cas.push_back({QStringLiteral("WEIRDCUTTER"), QStringLiteral("MM")}); // no code of its own
    cas.push_back({QString(), QStringLiteral("MM")}); // no type at all: written whole all the same

    for (const Cas& k : cas) {
        SCOPED_TRACE((k.keyword + QLatin1Char(' ') + k.unit).toStdString());
        model::reset();
        Cutter c;
        c.Type = k.keyword;
        // No keyword at all: a cutter of type code 0 (the vocabulary would
        // make the empty keyword a special cutter).
        c.NumType = k.keyword.isEmpty() ? 0 : AA_Module_Conversion::Code_Type_Outil(k.keyword);
        c.TypeTool = AA_Module_Conversion::Calcul_TypeTool(c.NumType);
        c.Ident = QStringLiteral("T-") + k.keyword;
        c.Unit = k.unit;
        c.Diameter = 10;
        remplirDimensions(c);
        const Cutter avant = c;
        lib().addListedCutter(c);
        const QString fichier = tmp + QStringLiteral("/") + k.keyword + k.unit + QStringLiteral(".xml");
        ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(fichier, 1), 0);
        model::reset();
        ASSERT_GE(Lecture_Librairie_XML(fichier, 1, QString()), 1);
        ASSERT_EQ(lib().NB_Tool, 1);
        const Cutter& apres = lib().Cutters[1];
        EXPECT_EQ(apres.Type, k.keyword.toUpper());
        EXPECT_EQ(apres.NumType, avant.NumType);
        EXPECT_EQ(apres.Ident, avant.Ident);
        EXPECT_FLOAT_EQ(apres.Diameter, avant.Diameter);
        const auto& elements = model::dimensionElements(avant);
        // Single precision and the inch factor: compare what the writer writes.
        for (const model::DimElement& e : elements) {
            if (e.kind == model::DimKind::Text) {
                EXPECT_EQ(model::textValue(apres, e), model::textValue(avant, e)) << e.name;
            } else if (e.kind != model::DimKind::BarrelAngles && e.kind != model::DimKind::Steps) {
                EXPECT_NEAR(model::value(apres, e), model::value(avant, e), 1e-3) << e.name;
            }
        }
        // Nothing told the user a dimension was dropped.
        for (const QString& s : ui.status2) EXPECT_FALSE(s.startsWith(QStringLiteral("XML : "))) << s.toStdString();
        if (k.keyword == QLatin1String("ENDMILL") && k.unit == QLatin1String("IN")) {
            EXPECT_NEAR(apres.CornerRad, avant.CornerRad, 1e-3);
        }
    }
}
#endif

TEST(NativeReaderTags, EveryTagFindsItsOwnAction)
{
    // Tags are told apart by their length and end bytes first: names alike
    // but in their middle, names of every length, and absent names.
    LECTURE_XML::detail::Table table;
    QStringList noms;
    for (int n = 1; n <= 40; ++n)
        noms << QString(n, QLatin1Char('a'));
    for (int k = 0; k < 10; ++k) {
        noms << QStringLiteral("Parametre_%1_Longueur").arg(k);
        noms << QStringLiteral("CpDnListDiam%1").arg(k);
        noms << QStringLiteral("Ab%1").arg(k);
    }
    noms << QStringLiteral("Cp_Dn_Nom_tr\u00E8s_long_aussi_0") << QStringLiteral("Cp_Dn_Nom_tr\u00E8s_long_ausxi_0");
    for (const QString& nom : noms)
        table.insert(nom, [](LECTURE_XML::detail::Lecteur&) {});
    QSet<const LECTURE_XML::detail::Action*> vus;
    for (const QString& nom : noms) {
        const QByteArray octets = Cp1252::encode(nom);
        const LECTURE_XML::detail::Action* a = table.trouver(octets);
        ASSERT_NE(a, nullptr) << nom.toStdString();
        EXPECT_FALSE(vus.contains(a)) << nom.toStdString();
        vus.insert(a);
    }
    // A name given again takes the new action in the same place.
    const QByteArray deux = Cp1252::encode(noms[1]);
    const auto* avant = table.trouver(deux);
    table.insert(noms[1], [](LECTURE_XML::detail::Lecteur&) {});
    EXPECT_EQ(table.trouver(deux), avant);
    for (const char* absent : {"", "b", "aab", "Parametre_0_LongueuR", "Parametre_10_Longueur", "Ab", "CpDnListDiam"})
        EXPECT_EQ(table.trouver(QByteArrayView(absent)), nullptr) << absent;
}
