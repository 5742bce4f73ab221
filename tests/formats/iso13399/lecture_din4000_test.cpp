// DIN 4000 XML tool files: lines 1 and 2, the walk of Tool-Data blocks and
// assemblies, what each property does per DIN 4000 class, the family phrase
// of J22, the insert count, properties with no cutter, run-time failures and
// the code list.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "core/basregistry.h"
#include "core/inifile.h"
#include "core/ressource.h"
#include "formats/iso13399/lecture_din4000.h"
#include "model/aa_module_conversion.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

using namespace LECTURE_XML_DIN4000;

namespace {

const char* const Entete = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                           "<Tools xsi:noNamespaceSchemaLocation=\"DIN_4000_Schema.xsd\">\n";

class Din4000 : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        dir = testenv::freshDir(QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        QFile::remove(Fichier_Codes_DIN4000());
        inifile::reset();
    }
    void TearDown() override { model::reset(); }

    QString fichier(const QByteArray& contenu)
    {
        const QString c = dir + "/tools.xml";
        EXPECT_TRUE(testenv::writeAll(c, contenu));
        return c;
    }
    int lire(const QString& corps, bool codes = false)
    {
        return Lecture_DIN4000(fichier(QByteArray(Entete) + corps.toUtf8()), false, codes);
    }
    // The properties of one block ("NAME=value" each).
    static QString proprietes(const QStringList& p)
    {
        QString t = "<Properties>\n";
        for (const QString& x : p)
            t += "<Property-Data>\n<PropertyName>" + x.section('=', 0, 0) + "</PropertyName>\n<Value>" +
                 x.section('=', 1) + "</Value>\n</Property-Data>\n";
        return t + "</Properties>\n";
    }
    static QString categorie(const QString& nsm)
    {
        return "<Category>\n<NormVersionSML>1</NormVersionSML>\n<Category-Data>\n<Source>DIN</Source>\n"
               "<PropertyName>NSM</PropertyName>\n<Value>" +
               nsm + "</Value>\n</Category-Data>\n</Category>\n";
    }
    static QString outil(const QString& nsm, const QStringList& p)
    {
        return "<Tool>\n" + (nsm.isEmpty() ? QString() : categorie(nsm)) + proprietes(p) + "</Tool>\n";
    }
    static QString donnees(const QString& outils) { return "<Tool-Data>\n" + outils + "</Tool-Data>\n"; }
    static const Cutter& dernier() { return Librairie().Cutters[Librairie().NB_Tool]; }
    // The status lines but the notes of cutters kept without a type (a tool
    // without J22 has none), the read's own naming of them included.
    QStringList sansNotesType() const
    {
        const QString note = Ressource::MyLoadResString(21000).section(QStringLiteral("%1"), 0, 0);
        const QString sansType = Ressource::MyLoadResString(22200);
        QStringList l;
        for (const QString& s : ui.status2)
            if (!s.startsWith(note) && !s.endsWith(sansType))
                l << s;
        return l;
    }
    bool journalCommence(const QString& t) const
    {
        for (const QString& s : ui.status2)
            if (s.startsWith(t))
                return true;
        return false;
    }

    QString dir;
    ScriptedUi ui;
};

TEST_F(Din4000, LinesOneAndTwoAreCheckedBeforeTheLibraryIsTouched)
{
    struct Cas {
        QByteArray entete;
        int attendu;
    };
    const QByteArray schema = "<Tools xsi:noNamespaceSchemaLocation=\"DIN_4000_Schema.xsd\">\n";
    const QByteArray corps = donnees(outil("DIN4000-82", {"A1=10"})).toUtf8();
    const Cas cas[] = {
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + schema, 1},
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + schema, 1},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + schema, -1},
        // The declarations tool makers write: a blank before "?>", apostrophes.
        {"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n" + schema, 1},
        {"<?xml version='1.0' encoding='utf-8'?>\n" + schema, 1},
        {"<?xml  version = \"1.0\"  encoding = 'UTF-8'  standalone=\"yes\" ?>\n" + schema, 1},
        {"<?xml version=\"1.1\" encoding=\"utf-8\"?>\n" + schema, -1},
        {"<?xml version=\"1.0\"?>\n" + schema, -1},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"\n" + schema, -1},
        // The 2021 edition declares its document type by a DOI.
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Tool-Data SYSTEM \"https://doi.org/10.0000/din4000\">\n", 1},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE Catalogue SYSTEM \"https://doi.org/10.0000/x\">\n", -1},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Tools xsi:noNamespaceSchemaLocation=\"VDI_3855.xsd\">\n", -1},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", -1},
    };
    for (const Cas& c : cas) {
        model::reset();
        Cutter ancien;
        ancien.Ident = "ancien";
        Librairie().addListedCutter(ancien);
        Librairie().Ident = "Lib";
        EXPECT_EQ(Lecture_DIN4000(fichier(c.entete + corps), true, false), c.attendu) << c.entete.toStdString();
        if (c.attendu < 0) {
            EXPECT_EQ(Librairie().NB_Tool, 1);
            EXPECT_EQ(Librairie().Ident, "Lib");
        } else {
            EXPECT_EQ(Librairie().NB_Tool, 1);
            EXPECT_EQ(dernier().Diameter, 10);
            EXPECT_EQ(Librairie().Ident, "");
        }
    }
    EXPECT_EQ(Lecture_DIN4000(dir + "/absent.xml", false, false), 1);
    EXPECT_EQ(Lecture_DIN4000(QString(), false, false), 1);
}

TEST_F(Din4000, EveryToolOfAToolDataBlockIsReadUntilItsEnd)
{
    const QString corps = "<Tool-Data>\n<TimeStamp>2024-01-01</TimeStamp>\n" + outil("DIN4000-82", {"J21=T1"}) +
                          "<Tool-Data>\n" + outil("", {"J21=T2"}) + "</Tool-Data>\n" + outil("", {"J21=T3"});
    EXPECT_EQ(lire(corps), 2);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Tool, 2);
    EXPECT_EQ(lib.NB_Tool_Ind, 2);
    EXPECT_EQ(lib.Cutters[lib.Tool_Ind[1]].Ident, "T1");
    EXPECT_EQ(lib.Cutters[lib.Tool_Ind[2]].Ident, "T2");
    EXPECT_EQ(lib.Cutters[2].Unit, "");
}

TEST_F(Din4000, LineTwoOpeningTheToolDataStartsTheTools)
{
    const QByteArray f = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<Tool-Data xsi:noNamespaceSchemaLocation=\"DIN_4000_Schema.xsd\">\n" +
                         (outil("DIN4000-82", {"A1=6"}) + "</Tool-Data>\n").toUtf8();
    EXPECT_EQ(Lecture_DIN4000(fichier(f), false, false), 1);
    EXPECT_EQ(dernier().Diameter, 6);
}

TEST_F(Din4000, PropertiesOfClass82AndTheCommonNames)
{
    EXPECT_EQ(lire(donnees(outil("DIN4000-82", {"J21=Fraise &amp; co", "A1=10", "A11=12", "B4=20", "B6=15", "B5=80",
                                                "C2=320", "D7=0.25", "E1=140", "F1=R", "J3=x", "Has3D=1"}))),
              1);
    const Cutter& c = dernier();
    EXPECT_EQ(c.Ident, "Fraise & co");
    EXPECT_EQ(c.Diameter, 10);
    EXPECT_EQ(c.ShankDiam, 10);
    EXPECT_EQ(c.UseableLen, 20);
    EXPECT_EQ(c.Length, 20);
    EXPECT_EQ(c.CutEdgeLen, 15);
    EXPECT_EQ(c.TotalLen, 80);
    EXPECT_FLOAT_EQ(c.CpUp.Diam, 32);
    EXPECT_FLOAT_EQ(c.Weight, 0.25f);
    // E1 is the full point angle: a 140° drill is not a 280° one.
    EXPECT_EQ(c.PointAng, 140);
    EXPECT_EQ(c.RotDir, "R");
    EXPECT_TRUE(sansNotesType().isEmpty()) << ui.status2.join('|').toStdString();

    // Most tool makers write decimal commas: the decimals are kept.
    model::reset();
    EXPECT_EQ(lire(donnees(outil("DIN4000-82", {"A1=9,5", "B4=31,3", "B5=80.5", "E1=135,5", "D7=0,031"}))), 1);
    EXPECT_FLOAT_EQ(dernier().Diameter, 9.5f);
    EXPECT_FLOAT_EQ(dernier().UseableLen, 31.3f);
    EXPECT_FLOAT_EQ(dernier().Length, 31.3f);
    EXPECT_FLOAT_EQ(dernier().TotalLen, 80.5f);
    EXPECT_FLOAT_EQ(dernier().PointAng, 135.5f);
    EXPECT_FLOAT_EQ(dernier().Weight, 0.031f);

    // A11 acts while there is no diameter; B6 gives the length only then.
    model::reset();
    EXPECT_EQ(lire(donnees(outil("DIN4000-82", {"A11=12", "B6=15", "J6=HA-016-DIN6535"}))), 1);
    EXPECT_EQ(dernier().Diameter, 12);
    EXPECT_EQ(dernier().Length, 15);
    const Coupling& k = dernier().CpUp;
    EXPECT_EQ(k.Type, "CLAMP");
    EXPECT_EQ(k.Name, "HA-016-DIN6535");
    EXPECT_EQ(k.Diam, 16);
    EXPECT_EQ(k.MaxDiam, 0);
}

TEST_F(Din4000, J22FamilyPhraseGivesTheType)
{
    struct Cas {
        const char* texte;
        const char* type;
        int code;
    };
    const Cas cas[] = {
        {"VHM Solid carbide SHOULDER milling cutters, 4 flutes", "ENDCUTTER", 2},
        {"solid carbide high feed milling cutters", "HIGHSPEEDCUTTER", 0},
        {"Round insert milling cutters", "ENDCUTTER", 2},
        {"Octagonal Face Milling Cutters D63", "FACEMILL", 0},
        {"Twist drill 8xD", "", 12},
    };
    for (const Cas& c : cas) {
        Cutter x;
        UpdateToolDin4000(x, "DIN4000-82", "J22", c.texte);
        EXPECT_EQ(x.Type, c.type) << c.texte;
        if (c.code) {
            EXPECT_EQ(x.NumType, c.code) << c.texte;
        }
    }
    EXPECT_TRUE(sansNotesType().isEmpty()) << ui.status2.join('|').toStdString();
    // The format's own description table.
    EXPECT_EQ(Type_Outil_Depuis_Description(QString::fromUtf8("Schaftfräser")), "ENDCUTTER");
    EXPECT_EQ(Type_Outil_Depuis_Description("solid carbide high feed milling cutters"), "HIGHSPEEDCUTTER");
    EXPECT_EQ(Type_Outil_Depuis_Description("Face milling cutter"), "FACEMILL");
    EXPECT_EQ(Type_Outil_Depuis_Description("Spot facing end mill"), "SPHERECUTTER");
    EXPECT_EQ(ui.lastStatus(), "Conversion Type ToolItem DIN4000 xml inconnu : SPOT FACING END MILL");
    EXPECT_EQ(Type_Composant_Depuis_Description("Extender"), "INTERHOLDER");
    EXPECT_EQ(Type_Composant_Depuis_Description("Vise"), "BASICHOLDER");
    EXPECT_EQ(ui.lastStatus(), "Conversion Type AdaptiveItem DIN4000 xml inconnu : VISE");
}

// A tool without J22 has no type: it is kept as read and the read says so.
TEST_F(Din4000, AToolWithoutJ22IsKeptWithoutTypeAndTold)
{
    ASSERT_EQ(lire(donnees(outil("DIN4000-82", {"J21=Sans famille", "A1=10", "B2=60"}) +
                           outil("DIN4000-82", {"J21=Epaulement", "J22=Solid carbide shoulder milling cutters"}))),
              2);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Tool_Ind, 2);
    const Cutter& sans = lib.Cutters[lib.Tool_Ind[1]];
    EXPECT_EQ(sans.NumType, 0);
    EXPECT_FLOAT_EQ(sans.Diameter, 10);
    const QString note = Ressource::MyLoadResString(21000);
    EXPECT_TRUE(ui.status2.contains(note.arg("Sans famille"))) << ui.status2.join('|').toStdString();
    EXPECT_FALSE(ui.status2.contains(note.arg("Epaulement")));
}

TEST_F(Din4000, ClassesAndTheirUnknownNames)
{
    struct Cas {
        const char* nsm;
        const char* nom;
        int resultat;
        const char* journal; // "" when nothing is logged
    };
    const Cas cas[] = {
        {"", "A1", 0, "Norme DIN inconnue UpdateToolDin4000 : "},
        {"DIN4000-81", "A1", 0, "Norme DIN inconnue UpdateToolDin4000 : DIN4000-81"},
        {"", "B2", -1, ""},
        {"DIN4000-82", "J441", 0, "Paramètre DIN inconnue UpdateToolDin4000 (DIN4000-82) : J441"},
        {"DIN4000-87", "J441", -1, ""},
        {"DIN4000-87", "A2", 0, "Paramètre DIN inconnue UpdateToolDin4000 (DIN4000-87) : A2"},
        {"DIN4000-88", "AME_LPR", -1, ""},
        {"DIN4000-89", "A1", 0, "Paramètre DIN inconnue UpdateToolDin4000 (DIN4000-89) : A1"},
    };
    for (const Cas& c : cas) {
        ui.status2.clear();
        Cutter x;
        EXPECT_EQ(UpdateToolDin4000(x, c.nsm, c.nom, "5"), c.resultat) << c.nsm << c.nom;
        EXPECT_EQ(ui.status2, *c.journal ? QStringList{c.journal} : QStringList{}) << c.nsm << c.nom;
    }
    // Class 88: A1 is the point diameter, A2 the diameter, F24 the edges.
    Cutter x;
    for (const auto& p : {std::pair{"A1", "4"}, std::pair{"A2", "12"}, std::pair{"F24", "3.6"}})
        UpdateToolDin4000(x, "DIN4000-88", p.first, p.second);
    EXPECT_EQ(x.PointDiam, 4);
    EXPECT_EQ(x.Diameter, 12);
    EXPECT_EQ(x.ShankDiam, 12);
    EXPECT_EQ(x.EdgeNr, 4);
}

TEST_F(Din4000, TheClassIsKeptFromOneToolToTheNext)
{
    EXPECT_EQ(lire(donnees(outil("DIN4000-88", {"A2=20"}) + outil("", {"A2=25", "A1=6"}))), 2);
    EXPECT_EQ(dernier().Diameter, 25);
    EXPECT_EQ(dernier().PointDiam, 6);
    EXPECT_TRUE(sansNotesType().isEmpty()) << ui.status2.join('|').toStdString();
}

TEST_F(Din4000, InsertCountAndName)
{
    struct Cas {
        QStringList proprietes;
        int nombre;
    };
    const Cas cas[] = {
        {{"G13=3", "J42=ONMU 0505"}, 3},
        {{"J42=ONMU 0505", "G13=3"}, 3},
        {{"J42=ONMU 0505"}, 1},
        {{"G13=4", "G13=2", "J42=ONMU 0505"}, 2},
    };
    for (const Cas& c : cas) {
        model::reset();
        ASSERT_EQ(lire(donnees(outil("DIN4000-88", c.proprietes))), 1);
        const Cutter& x = dernier();
        EXPECT_EQ(x.NbInsert, c.nombre) << c.proprietes.join(',').toStdString();
        ASSERT_EQ(x.Insert.count(), c.nombre);
        EXPECT_EQ(x.Insert[1].ID, "ONMU 0505");
    }
}

TEST_F(Din4000, BlockAndIso13399PropertiesAreWalkedOnly)
{
    const QString corps = "<Tool>\n" + categorie("DIN4000-82") +
                          "<Block>\n<Property-Data>\n<PropertyName>A1</PropertyName>\n<Value>99</Value>\n"
                          "</Property-Data>\n</Block>\n<ISO13399-Data>\n<Category>\n<Category-Data>\n"
                          "<PropertyName>NSM</PropertyName>\n<Value>DIN4000-88</Value>\n</Category-Data>\n</Category>\n"
                          "<Properties>\n<Property-Data>\n<PropertyName>A1</PropertyName>\n<Value>98</Value>\n"
                          "</Property-Data>\n</Properties>\n</ISO13399-Data>\n<DIN4000-Data>\n" +
                          proprietes({"A1=8"}) + "</DIN4000-Data>\n<Main-Data>\n<Manufacturer name=\"X\"/>\n"
                          "<Colour>red</Colour>\n</Main-Data>\n" + proprietes({"B2=30"}) + "</Tool>\n";
    EXPECT_EQ(lire(donnees(corps)), 1);
    EXPECT_EQ(dernier().Diameter, 8);
    EXPECT_EQ(dernier().CutEdgeLen, 30);
    EXPECT_EQ(sansNotesType(), QStringList{"Mot clé inconnu lecture fichier DIN4000 xml pour Main-Data :Colour"});
}

TEST_F(Din4000, AssemblyItemsAreAllReadAndStacked)
{
    Cutter ancien;
    ancien.Ident = "ancien";
    Librairie().addListedCutter(ancien);
    const auto item = [](const char* groupe, const char* code, const char* iso, const char* catalogue,
                         const QString& contenu) {
        return QString("<toolItem productGroup=\"%1\" DINCode=\"%2\" isoDescription=\"%3\" catalogNumber=\"%4\" "
                       "id=\"i\" unitSystem=\"Metric\">\n")
                   .arg(groupe, code, iso, catalogue) +
               contenu + "</toolItem>\n";
    };
    const QString assemblage =
        "<assembly name=\"T &amp; 1\" id=\"A1\">\n" +
        item("AdaptiveItem", "", "Hydraulic chuck", "HC", categorie("DIN4000-82") + proprietes({"A1=32"})) +
        item("AdaptiveItem", "", "Extender", "EX", "<Main-Data>\n<Note>n</Note>\n</Main-Data>\n") +
        item("Gadget", "", "", "G", "") +
        item("ToolItem", "71E01A069566C", "", "DR", proprietes({"A1=8"})) +
        item("ToolItem", "", "Round insert milling cutters", "RI", "") + "</assembly>\n";
    EXPECT_EQ(lire(donnees(assemblage)), 5);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Assm, 1);
    const Tool& t = lib.Tools[1];
    EXPECT_EQ(t.Ident, "T & 1");
    EXPECT_EQ(t.IDN, "A1");
    ASSERT_EQ(t.NbHolder, 2);
    EXPECT_EQ(lib.Holders[t.HolderList[1]].Ident, "EX");
    EXPECT_EQ(lib.Holders[t.HolderList[1]].Type, "INTERHOLDER");
    EXPECT_EQ(lib.Holders[t.HolderList[2]].Ident, "HC");
    EXPECT_EQ(t.LengthToolHolder, lib.Holders[t.HolderList[1]].Length + lib.Holders[t.HolderList[2]].Length);
    const Cutter& foret = lib.Cutters[2];
    EXPECT_EQ(foret.Ident, "DR");
    EXPECT_EQ(foret.Type, "TWISTCUTTER");
    EXPECT_EQ(foret.Diameter, 8);
    EXPECT_EQ(lib.Cutters[3].Type, "ENDCUTTER");
    EXPECT_EQ(t.CutterIndex, 3);
    // The adaptive item's property reached no cutter, least of all one of an
    // earlier read.
    EXPECT_EQ(lib.Cutters[1].Diameter, 0);
    EXPECT_TRUE(ui.status2.contains("Property-Data sans outil lecture fichier DIN4000 xml, ignoré : A1"));
    EXPECT_TRUE(journalCommence("DINCode inconnu lecture fichier pour assemblé DIN4000 xml : toolItem productGroup=\"Gadget\""));
    EXPECT_EQ(lib.NB_Tool_Ind, 1);
}

// A count beyond its whole-number field is left out at its line, named in
// the read's box; the read goes on.
TEST_F(Din4000, AValueBeyondItsFieldIsLeftOutAtItsLine)
{
    EXPECT_EQ(lire(donnees(outil("DIN4000-88", {"J21=ok"}) + outil("DIN4000-88", {"G13=99999", "A2=12"}))), 2);
    EXPECT_EQ(Librairie().NB_Tool, 2);
    EXPECT_EQ(Librairie().Cutters[2].NbInsert, 0);
    EXPECT_EQ(Librairie().Cutters[2].Diameter, 12);
    bool dit = false;
    for (const auto& b : ui.boxes)
        dit = dit || (b.text.contains(dir + "/tools.xml") && b.text.contains("G13 = "));
    EXPECT_TRUE(dit);
}

TEST_F(Din4000, CodeListKeepsTheFirstValueOfANamePerClass)
{
    EXPECT_EQ(lire(donnees(outil("DIN4000-82", {"A1=10", "A1=12", "B2=30"}) + outil("DIN4000-88", {"A1=4"})), true),
              2);
    const QString f = Fichier_Codes_DIN4000();
    EXPECT_EQ(basRegistry::ReadIniString("DIN4000-82", "A1", f), ";10");
    EXPECT_EQ(basRegistry::ReadIniString("DIN4000-82", "B2", f), ";30");
    EXPECT_EQ(basRegistry::ReadIniString("DIN4000-88", "A1", f), ";4");
    // Without recording, nothing is written.
    model::reset();
    QFile::remove(f);
    inifile::reset();
    EXPECT_EQ(lire(donnees(outil("DIN4000-82", {"A1=10"}))), 1);
    EXPECT_FALSE(QFile::exists(f));
}

// The shank diameter comes from C3 where the file gives it, whichever comes
// first; the corner radius (a ball-nose cutter's radius) from G1, decimal
// comma included. A cutter whose class the tables do not read (a tap) or
// that ends without a diameter (a thread mill without A1) is kept as read
// and named in the read's one box with what it lacks.
TEST_F(Din4000, ShankCornerRadiusAndCuttersTheTablesDoNotSize)
{
    const QString chemin = testenv::fixture("din4000/classes_et_rayons.xml");
    ASSERT_EQ(Lecture_DIN4000(chemin, false, false), 6);
    struct Attendu {
        const char* nom;
        float diametre, queue, rayon;
    };
    const Attendu attendus[] = {
        {"Fraise torique D20 R3,5", 20, 20, 3.5f}, {"Fraise D3 queue 6", 3, 6, 0},
        {"Fraise D4 queue 6", 4, 6, 0},          {"Fraise boule D10", 10, 10, 5},
        {"Fraise a fileter M6", 0, 6, 0},        {"Taraud M8", 0, 6.2f, 0},
    };
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Tool_Ind, 6);
    for (int i = 0; i < 6; ++i) {
        const Cutter& c = lib.Cutters[lib.Tool_Ind[i + 1]];
        SCOPED_TRACE(attendus[i].nom);
        EXPECT_EQ(c.Ident, attendus[i].nom);
        EXPECT_FLOAT_EQ(c.Diameter, attendus[i].diametre);
        EXPECT_FLOAT_EQ(c.ShankDiam, attendus[i].queue);
        EXPECT_FLOAT_EQ(c.CornerRad, attendus[i].rayon);
    }
    ASSERT_EQ(ui.boxes.size(), 1);
    const QString& b = ui.boxes[0].text;
    using Ressource::MyLoadResString;
    // The ball mill whose J22 phrase names no family and that gives no
    // picture is named for its type.
    EXPECT_TRUE(b.startsWith(MyLoadResString(21732).arg(chemin).arg(3))) << b.toStdString();
    const QString boule = MyLoadResString(21733).arg("Fraise boule D10", "DIN4000-82", MyLoadResString(22200));
    const QString fileter = MyLoadResString(21733).arg("Fraise a fileter M6", "DIN4000-82",
                                                       MyLoadResString(21735).arg("A1, A2"));
    const QString taraud = MyLoadResString(21733).arg(
        "Taraud M8", "DIN4000-80",
        QStringList{MyLoadResString(21734), MyLoadResString(21739), MyLoadResString(21736)}.join(", "));
    EXPECT_TRUE(b.contains(boule + "\r\n" + fileter + "\r\n" + taraud)) << b.toStdString();
    for (const char* nom : {"torique", "queue"})
        EXPECT_FALSE(b.contains(nom)) << nom;

    // C3 before A1 keeps the shank; G1 with a point reads as with a comma.
    model::reset();
    ui.boxes.clear();
    EXPECT_EQ(lire(donnees(outil("DIN4000-82", {"J21=F", "C3=8", "A1=6", "G1=0.5"}))), 1);
    EXPECT_FLOAT_EQ(dernier().ShankDiam, 8);
    EXPECT_FLOAT_EQ(dernier().Diameter, 6);
    EXPECT_FLOAT_EQ(dernier().CornerRad, 0.5f);
    // Sized but typed by nothing: the box says so.
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.contains(
        MyLoadResString(21733).arg("F", "DIN4000-82", MyLoadResString(22200))))
        << ui.boxes[0].text.toStdString();
}

// B2 is the cutting edge, B3 the reach (B4 gives it only where B3 does
// not), F21 the edges, G4 a ball's radius; the first corner's Block fills
// what the tool's properties do not give, and never replaces them; a class
// 82 thread mill gives its diameter as A2 when it has no A1; a property the
// class does not read is named in the read's box.
TEST_F(Din4000, LengthsEdgesRadiiAndTheFirstCornersBlock)
{
    const QString chemin = testenv::fixture("din4000/longueurs_rayons.xml");
    ASSERT_EQ(Lecture_DIN4000(chemin, false, false), 7);
    struct Attendu {
        const char* nom;
        float diametre, arete, portee, rayon;
        int aretes;
    };
    const Attendu attendus[] = {
        {"Fraise B2 B3 F21", 12, 26, 38, 0, 3},     {"Fraise boule G4", 10, 0, 0, 5, 0},
        {"Tore Hoffmann", 12, 0, 0, 0.5f, 0},       {"Tore propriete et bloc", 12, 18, 0, 2, 0},
        {"Fraise a fileter A2", 9.9f, 0, 0, 0, 0}, {"Fraise A1 et A2", 10, 0, 0, 0, 0},
        {"Propriete non lue", 8, 0, 0, 0, 0},
    };
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Tool_Ind, 7);
    for (int i = 0; i < 7; ++i) {
        const Cutter& c = lib.Cutters[lib.Tool_Ind[i + 1]];
        const Attendu& a = attendus[i];
        SCOPED_TRACE(a.nom);
        EXPECT_EQ(c.Ident, a.nom);
        EXPECT_FLOAT_EQ(c.Diameter, a.diametre);
        EXPECT_FLOAT_EQ(c.CutEdgeLen, a.arete);
        EXPECT_FLOAT_EQ(c.UseableLen, a.portee);
        EXPECT_FLOAT_EQ(c.CornerRad, a.rayon);
        EXPECT_EQ(c.EdgeNr, a.aretes);
    }
    EXPECT_FLOAT_EQ(lib.Cutters[lib.Tool_Ind[1]].TotalLen, 83);
    EXPECT_FLOAT_EQ(lib.Cutters[lib.Tool_Ind[1]].Length, 45);
    EXPECT_FLOAT_EQ(lib.Cutters[lib.Tool_Ind[1]].ShankDiam, 12);
    EXPECT_FLOAT_EQ(lib.Cutters[lib.Tool_Ind[5]].ShankDiam, 10);
    // One box: the properties class 82 does not read (the cutters nothing
    // typed after them); the thread mill that gives its diameter as A2 is
    // no cutter without a diameter.
    ASSERT_EQ(ui.boxes.size(), 1);
    const QString& b = ui.boxes[0].text;
    EXPECT_TRUE(b.startsWith(Ressource::MyLoadResString(21920).arg("DIN4000-82", "X9, Y7") + "\r\n\r\n"))
        << b.toStdString();
    EXPECT_FALSE(b.contains(Ressource::MyLoadResString(21735).arg("A1, A2"))) << b.toStdString();
}

// Makers' class 82 files: B2 is the cutting edge whatever B6 says (0, a
// barrel's or a thread's longer length) and in whichever order; the class's
// picture (BLD) types a cutter whose J22 phrase is in German; a cutter that
// neither types is named in the box.
TEST_F(Din4000, CuttingEdgeFromB2AndTypeFromTheClassPicture)
{
    const QString chemin = testenv::fixture("din4000/formes_et_longueurs.xml");
    ASSERT_EQ(Lecture_DIN4000(chemin, false, false), 6);
    const struct {
        const char* nom;
        const char* type;
        float arete, rayon;
    } attendus[] = {
        {"Vollradiusfräser D6", "SPHERECUTTER", 22, 3},      {"Tonnenfräser D10", "ENDCUTTER", 21, 0},
        {"Gewindefräser M10", "THREADCUTTER", 1.95f, 0},      {"Kugelkopffräser D8", "SPHERECUTTER", 12, 4},
        {"Eckradiusfräser D12 R1", "ENDCUTTER", 26, 1},       {"Fräser ohne Bild D4", "", 11, 0},
    };
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Tool_Ind, 6);
    for (int i = 0; i < 6; ++i) {
        const Cutter& c = lib.Cutters[lib.Tool_Ind[i + 1]];
        SCOPED_TRACE(attendus[i].nom);
        EXPECT_EQ(c.Ident, QString::fromUtf8(attendus[i].nom));
        EXPECT_EQ(c.Type, attendus[i].type);
        EXPECT_EQ(c.NumType, AA_Module_Conversion::Code_Type_Outil(c.Type));
        EXPECT_FLOAT_EQ(c.CutEdgeLen, attendus[i].arete);
        EXPECT_FLOAT_EQ(c.CornerRad, attendus[i].rayon);
    }
    // The flute length (B6) is no length out of the holder: without B4 the
    // cutter stands out the largest of its reach, cutting edge and flutes,
    // named as an estimate.
    const float sorties[] = {22, 28, 12.5f, 0, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(lib.Cutters[lib.Tool_Ind[i + 1]].Length, sorties[i]) << attendus[i].nom;
    ASSERT_EQ(ui.boxes.size(), 1);
    using Ressource::MyLoadResString;
    const QString& b = ui.boxes[0].text;
    EXPECT_TRUE(b.contains(MyLoadResString(22611) + " (3)")) << b.toStdString();
    EXPECT_TRUE(b.contains(MyLoadResString(21732).arg(chemin).arg(1))) << b.toStdString();
    EXPECT_TRUE(b.contains(MyLoadResString(21733).arg(QString::fromUtf8("Fräser ohne Bild D4"), "DIN4000-82",
                                                      MyLoadResString(22200))))
        << b.toStdString();

    // A mill reaching 10.188 (B3) with 3.175 of flutes (B6) stands out its
    // reach; its corner chamfer (G2) is kept.
    model::reset();
    EXPECT_EQ(lire(donnees(outil("DIN4000-82", {"J21=K", "A1=6", "B3=10,188", "B6=3,175", "G2=0,1"}))), 1);
    EXPECT_FLOAT_EQ(dernier().Length, 10.188f);
    EXPECT_FLOAT_EQ(dernier().CutEdgeLen, 3.175f);
    EXPECT_FLOAT_EQ(dernier().ChamferLen, 0.1f);

    // The picture given among the properties, with its class's number.
    model::reset();
    EXPECT_EQ(lire(donnees(outil("DIN4000-82", {"J21=K", "J22=Kugelkopffräser", "BLD=82-6", "A1=6"}))), 1);
    EXPECT_EQ(dernier().Type, "SPHERECUTTER");
    for (const char* bld : {"8", "11", "13", "x", ""})
        EXPECT_EQ(Type_Depuis_Forme("DIN4000-82", bld), "") << bld;
}

// The drills and countersinking tools of class 81 and the taps of class 80
// take their type from their picture too; the pictures that are no type of
// the program (core drills, bell countersinks, ...) give none.
TEST_F(Din4000, Class81DrillsAndClass80TapsTypedByTheirPicture)
{
    const struct {
        const char* classe;
        const char* bld;
        const char* type;
    } formes[] = {
        {"DIN4000-81", "1", "TWISTCUTTER"},       {"DIN4000-81", "2", "STEPCUTTER"},
        {"DIN4000-81", "3", ""},                  {"DIN4000-81", "4", "COUNTERBORECUTTER"},
        {"DIN4000-81", "5", "COUNTERBORECUTTER"}, {"DIN4000-81", "81-6", "SPOTCUTTER"},
        {"DIN4000-81", "7", "CENTERCUTTER"},      {"DIN4000-81", "12", "GUNDRILL"},
        {"DIN4000-81", "17", ""},                 {"DIN4000-81", "18", ""},
        {"DIN4000-80", "1", "TAPCUTTER"},         {"DIN4000-80", "4", "TAPCUTTER"},
        {"DIN4000-80", "5", ""},                  {"DIN4000-83", "1", ""},
    };
    for (const auto& f : formes)
        EXPECT_EQ(Type_Depuis_Forme(f.classe, f.bld), f.type) << f.classe << " " << f.bld;

    // Read from a file: a centre drill whose German phrase types nothing,
    // and a left-hand tap as its right-hand twin. Their classes' diameters
    // are not read, which the read's box still names.
    EXPECT_EQ(lire(donnees(outil("DIN4000-81", {"J21=Zentrierbohrer", "J22=NC-Zentrierbohrer", "BLD=7"}) +
                           outil("DIN4000-80", {"J21=Taraud M8 LH", "BLD=2", "F1=L"}) +
                           outil("DIN4000-80", {"J21=Taraud M8", "BLD=2", "F1=R"}))),
              3);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Tool, 3);
    EXPECT_EQ(lib.Cutters[1].Type, "CENTERCUTTER");
    EXPECT_EQ(lib.Cutters[1].NumType, 5);
    for (int i : {2, 3}) {
        EXPECT_EQ(lib.Cutters[i].Type, "TAPCUTTER") << lib.Cutters[i].Ident.toStdString();
        EXPECT_EQ(lib.Cutters[i].NumType, 9);
    }
    EXPECT_EQ(lib.Cutters[2].RotDir, "L");
}

TEST(TltoolDin4000, ReadsTheSampleFile)
{
    const testenv::TltoolTextRun r = testenv::runTltoolText({"read", "din4000", testenv::fixture("din4000/tools.xml")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith("result 6\n")) << r.out.right(300).toStdString();
    EXPECT_TRUE(r.out.contains("Ident=End mill D10 & Z4")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Ident=Face mill D50"));
}

} // namespace

namespace {

// The one rule for numbers reads every value of the shipped DIN 4000,
// toolAssemblies and TOOL.T fixtures as the decimal-comma reading did: a
// text read whole gives the same number, and none of them is refused (but
// those fixtures written to show a refusal).
TEST(Din4000Nombres, EveryFixtureValueReadsAsBefore)
{
    const QRegularExpression valeur(QStringLiteral("<Value>([^<]*)</Value>"));
    int lus = 0;
    const auto verifier = [&](const QString& texte, const QString& ou) {
        const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Simple(texte);
        if (lu.ok()) {
            ++lus;
            EXPECT_EQ(float(lu.valeur), float(Fonction::Val_Virgule(texte))) << ou.toStdString() << " " << texte.toStdString();
        }
        return lu;
    };
    for (const char* dossier : {"din4000", "toolassemblies"}) {
        QDirIterator it(testenv::fixture(QString::fromLatin1(dossier)), {QStringLiteral("*.xml")}, QDir::Files);
        while (it.hasNext()) {
            const QString f = it.next();
            const QString texte = QString::fromUtf8(testenv::readAll(f));
            for (auto m = valeur.globalMatch(texte); m.hasNext();)
                verifier(m.next().captured(1), f);
        }
    }
    QDirIterator it(testenv::fixture(QStringLiteral("toolt")), {QStringLiteral("*.T")}, QDir::Files);
    while (it.hasNext()) {
        const QString f = it.next();
        if (f.endsWith(QLatin1String("nombres.T")))
            continue;
        for (const QByteArray& l : testenv::readAll(f).split('\n')) {
            for (const QByteArray& cellule : l.trimmed().split(' ')) {
                const QString c = QString::fromLatin1(cellule);
                if (c.isEmpty() || c == QLatin1String("-") || !(c[0].isDigit() || c[0] == '+' || c[0] == '-'))
                    continue;
                const Fonction::Nombre_Lu lu = verifier(c, f);
                // Index tools ("253.1") and names such as "3D_TOOL" aside,
                // every number cell of the shipped tables reads whole.
                EXPECT_TRUE(lu.ok() || QRegularExpression(QStringLiteral("[A-Za-z_]")).match(c).hasMatch())
                    << f.toStdString() << " " << c.toStdString();
            }
        }
    }
    EXPECT_GT(lus, 50);
}

} // namespace
