// Tool-assembly "job" files of MachiningCloud, Zoller and TopSolid: the first
// line of each variant, one job file of each read whole, the property codes
// of each item kind, the description tables, the cutting-data names, the
// code list, and the state that must not pass from one item or assembly to
// the next.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/basregistry.h"
#include "core/fonction_texte.h"
#include "core/inifile.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "formats/iso13399/lecture_toolassemblies.h"
#include "formats/iso13399/lecture_toolassemblies_codes.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <cmath>
#include <functional>

using namespace LECTURE_TOOLASSEMBLIES;

namespace {

const char* const EnteteUtf8 = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
const char* const EnteteZoller = "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>";

class ToolAssemblies : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        dir = testenv::freshDir(QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        QFile::remove(Fichier_Codes_BSU());
        inifile::reset();
    }
    void TearDown() override { model::reset(); }

    QString fichier(const QString& nom, const QByteArray& contenu)
    {
        const QString c = dir + "/" + nom;
        EXPECT_TRUE(testenv::writeAll(c, contenu));
        return c;
    }
    QString copie(const QString& fixture, const QString& nom)
    {
        return fichier(nom, testenv::readAll(testenv::fixture("toolassemblies/" + fixture)));
    }
    // A job of the given assemblies' lines.
    static QByteArray job(const QString& assemblages, const char* entete = EnteteUtf8)
    {
        return (QString::fromLatin1(entete) + "\n<job serverVersion=\"1\" name=\"t\">\n<toolAssemblies>\n" + assemblages +
                "</toolAssemblies>\n</job>\n")
            .toUtf8();
    }
    static QString assemblage(const QString& items, const QString& nom = "A")
    {
        return "<assembly name=\"" + nom + "\" id=\"" + nom + "\">\n" + items + "</assembly>\n";
    }
    // A tool item of the group with its properties ("CODE=value" each).
    static QString item(const QString& groupe, const QStringList& proprietes, const QString& iso = "",
                        const QString& catalogue = "C")
    {
        QString t = "<toolItem BSUCode=\"\" productGroup=\"" + groupe + "\" mcType=\"\" isoDescription=\"" + iso +
                    "\" description=\"\" catalogNumber=\"" + catalogue + "\" id=\"x\" unitSystem=\"Metric\">\n<properties>\n";
        for (const QString& p : proprietes) {
            const QString code = p.section('=', 0, 0);
            t += "<property name=\"" + code + "\" BSUCode=\"B" + code + "\" description=\"d\">" + p.section('=', 1) +
                 "</property>\n";
        }
        return t + "</properties>\n</toolItem>\n";
    }
    int lire(const QByteArray& contenu, const Variante& v = MachiningCloud, bool codes = false)
    {
        return Lecture(v, fichier("job.xml", contenu), false, codes);
    }
    static Cutter& outil(int assemblageIndex = 1)
    {
        return Librairie().Cutters[Librairie().Tools[assemblageIndex].CutterIndex];
    }
    static Holder& composant(const QString& ident)
    {
        for (Holder& h : Librairie().Holders)
            if (h.Ident == ident)
                return h;
        ADD_FAILURE() << ident.toStdString();
        return Librairie().Holders[0];
    }
    static QString profil(const VBArray<ProfilPoint>& p, int n)
    {
        QStringList l;
        for (int i = 1; i <= n; ++i)
            l << QString("(%1,%2)%3").arg(double(p[i].X)).arg(double(p[i].Y)).arg(p[i].Kind);
        return l.join(' ');
    }
    bool journal(const QString& t) const { return ui.status2.contains(t); }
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

TEST_F(ToolAssemblies, FirstLineOfEachVariant)
{
    struct Cas {
        QByteArray premiere;
        int machiningCloud, zoller, topSolid;
    };
    const QByteArray bom = "\xEF\xBB\xBF";
    const Cas cas[] = {
        {EnteteUtf8, 0, -1, 0},
        {bom + EnteteUtf8, 0, -1, 0},
        {EnteteZoller, -1, 0, -1},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", -1, -1, -1},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>", -1, -1, -1},
        {"<?xml version=\"1.0\"  encoding=\"utf-8\"?>", -1, -1, -1},
    };
    for (const Cas& c : cas) {
        const QString f = fichier("premiere.xml", c.premiere + "\n<job>\n<toolAssemblies>\n</toolAssemblies>\n</job>\n");
        EXPECT_EQ(LECTURE_XML_MachiningCloud::Lecture_MachiningCloud(f, false, false), c.machiningCloud) << c.premiere.data();
        EXPECT_EQ(LECTURE_XML_ZOLLER::Lecture_Zoller(f, false, false), c.zoller) << c.premiere.data();
        EXPECT_EQ(LECTURE_XML_TopSolid::Lecture_TopSolid(f, false, false), c.topSolid) << c.premiere.data();
    }
    EXPECT_EQ(Lecture(MachiningCloud, dir + "/absent.xml", false, false), 1);
    EXPECT_EQ(Lecture(MachiningCloud, "", false, false), 1);

    // The library is emptied only once the first line is accepted.
    Librairie().Ident = "Ma librairie";
    Librairie().addListedCutter(Cutter());
    EXPECT_EQ(Lecture(TopSolid, fichier("z.xml", job("", EnteteZoller)), true, false), -1);
    EXPECT_EQ(Librairie().NB_Tool, 1);
    EXPECT_EQ(Lecture(TopSolid, fichier("t.xml", job("")), true, false), 0);
    EXPECT_EQ(Librairie().NB_Tool, 0);
    EXPECT_TRUE(Librairie().Ident.isEmpty());
}

TEST_F(ToolAssemblies, MachiningCloudJob)
{
    const QString f = copie("machiningcloud.xml", "job.xml");
    const QByteArray avant = testenv::readAll(f);
    ASSERT_EQ(LECTURE_XML_MachiningCloud::Lecture_MachiningCloud(f, false, false), 4);
    // Every element is known, and the missing SVG model is passed over
    // silently; the one message names the catalogue's spindle speed, rounded
    // into its whole-number field.
    EXPECT_EQ(ui.status2, QStringList{Ressource::MyLoadResString(21849).arg(f, "54", "Spindle Speed", "5305.2", "5305")})
        << ui.status2.join('\n').toStdString();
    EXPECT_EQ(testenv::readAll(f), avant);

    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Assm, 1);
    const Tool& t = lib.Tools[1];
    EXPECT_EQ(t.Ident, "Fraise D12 & mandrin");
    EXPECT_EQ(t.IDN, "A1");
    EXPECT_FLOAT_EQ(t.Length, 150);
    // Adaptive A, adaptive B, tool T: the stack runs B, A.
    ASSERT_EQ(t.NbHolder, 2);
    EXPECT_EQ(lib.Holders[t.HolderList[1]].Ident, "RALLONGE-B");
    EXPECT_EQ(lib.Holders[t.HolderList[2]].Ident, "MANDRIN-A");
    const Holder& a = composant("MANDRIN-A");
    const Holder& b = composant("RALLONGE-B");
    EXPECT_FLOAT_EQ(a.Length, 80);
    EXPECT_FLOAT_EQ(b.Length, 20); // B's overall length less A's bore depth
    EXPECT_FLOAT_EQ(t.LengthToolHolder, 100);
    EXPECT_EQ(a.Type, "BASICHOLDER");
    EXPECT_EQ(b.Type, "TOOLHOLDER");
    EXPECT_EQ(b.NumTyp, 3);
    EXPECT_EQ(a.AssemblyOnly, 1);
    EXPECT_EQ(lib.NB_Comp_Ind, 0);
    EXPECT_EQ(a.CpUp.Type, "FORM");
    EXPECT_FLOAT_EQ(a.CpUp.Diam, 40);
    EXPECT_FLOAT_EQ(a.CpDn.Diam, 20);
    EXPECT_FLOAT_EQ(a.CpDn.MaxLen, 30);
    EXPECT_EQ(a.Fabricant, "Acme");
    EXPECT_EQ(a.REF_Fabricant, "111");
    EXPECT_EQ(a.UID, "ia");
    EXPECT_EQ(a.Unit, "MM");
    EXPECT_GT(a.NbProfil, 0);

    // DC 10 and DCX 12.
    const Cutter& c = outil();
    EXPECT_EQ(c.Ident, "FR-D12");
    EXPECT_EQ(c.Remark, QString::fromUtf8("Fraise hémisphérique"));
    EXPECT_EQ(c.Type, "SPHERECUTTER");
    EXPECT_FLOAT_EQ(c.Diameter, 12);
    EXPECT_FLOAT_EQ(c.PointDiam, 10);
    EXPECT_FLOAT_EQ(c.CutEdgeLen, 20);
    EXPECT_FLOAT_EQ(c.TotalLen, 75);
    EXPECT_EQ(c.EdgeNr, 4);
    EXPECT_EQ(c.AssemblyOnly, 1);
    EXPECT_EQ(lib.NB_Tool_Ind, 0);

    // Two performance blocks, two sets in file order.
    ASSERT_EQ(t.NbCutPara, 2);
    EXPECT_EQ(t.Param[1].WorkMat, "P1");
    EXPECT_FLOAT_EQ(t.Param[1].AP, 2.5f);
    EXPECT_FLOAT_EQ(t.Param[1].Vc, 200);
    EXPECT_EQ(t.Param[1].S, 5305);
    EXPECT_EQ(t.Param[1].TypeOfUse, 1);
    EXPECT_EQ(t.Param[2].WorkMat, "N1");
    EXPECT_FLOAT_EQ(t.Param[2].Vc, 400);
}

TEST_F(ToolAssemblies, ZollerJobNeckAndInsert)
{
    const QString f = copie("zoller.xml", "data.xml");
    EXPECT_EQ(LECTURE_XML_MachiningCloud::Lecture_MachiningCloud(f, false, false), -1);
    ASSERT_EQ(LECTURE_XML_ZOLLER::Lecture_Zoller(f, false, false), 2);
    const Cutter& c = outil();
    EXPECT_EQ(c.Type, "TWISTCUTTER");
    EXPECT_FLOAT_EQ(c.ShankDiam, 10);
    // DC 8, DCON 10, DN 7.5, APMX 12, LUX 25, LS 30, OAL 60: the neck
    // reaches 13 above the cutting edge, the shank runs from 18 to 48.
    EXPECT_EQ(c.TaperedShank, 1);
    EXPECT_EQ(profil(c.Profil, c.NbProfil), "(0,0)C (3.75,0)C (3.75,13)C (5,18)C (5,48)C (0,48)C");
    // The insert joins the assembly's cutter.
    ASSERT_EQ(c.NbInsert, 1);
    EXPECT_EQ(c.Insert[1].ID, "CCMT-09");
    EXPECT_EQ(c.Insert[1].Comment, "CCMT-09");
    EXPECT_FLOAT_EQ(c.Insert[1].ICDiameter, 9.52f);
    EXPECT_FLOAT_EQ(c.Insert[1].CornerRadius, 0.8f);
    EXPECT_TRUE(c.Insert[1].SectionType.isEmpty());
    EXPECT_FLOAT_EQ(c.CornerRad, 4.76f);
}

TEST_F(ToolAssemblies, TopSolidJobModelsPerAssembly)
{
    // The models lie beside the job, named in another letter case.
    fichier("assembly.gdml", testenv::readAll(testenv::fixture("gdml/assembly.gdml")));
    fichier("outil.svg", testenv::readAll(testenv::fixture("svg/arc.svg")));
    const QString f = copie("topsolid.xml", "job.xml");
    Librairie().addListedCutter(Cutter());
    ASSERT_EQ(LECTURE_XML_TopSolid::Lecture_TopSolid(f, true, false), 6);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Assm, 2);
    // The models are found whatever their letter case.
    EXPECT_EQ(outil(1).OriginalFile, dir + "/outil.svg");
    const Tool& t1 = lib.Tools[1];
    ASSERT_EQ(t1.NbHolder, 2);
    EXPECT_EQ(lib.Holders[t1.HolderList[1]].Ident, "P2");
    EXPECT_EQ(profil(composant("P1").Profil, composant("P1").NbProfil), "(0,0)C (10,0)C (10,50)C (0,50)C");
    EXPECT_EQ(composant("P2").Unit, "IN");
    EXPECT_EQ(composant("P2").Type, "INTERHOLDER");
    // The second assembly names no model: none is read into its component,
    // which keeps the outline of its dimensions, and alone in its stack it
    // gives no holder length.
    const Tool& t2 = lib.Tools[2];
    ASSERT_EQ(t2.NbHolder, 1);
    const Holder& p3 = lib.Holders[t2.HolderList[1]];
    EXPECT_EQ(profil(p3.Profil, p3.NbProfil), "(0,0)C (15,0)C (15,20)C");
    EXPECT_FLOAT_EQ(t2.LengthToolHolder, 0);
    // A tool item without type: SPECIALCUTTER.
    EXPECT_EQ(outil(1).NumType, 12);
}

// An SVG profile the job names with numbers that are not whole: its refused
// elements are named in the job's one box, after the job's own report.
TEST_F(ToolAssemblies, ProfileNumbersLeftOutAreToldInTheJobsOneBox)
{
    fichier("assembly.gdml", testenv::readAll(testenv::fixture("gdml/assembly.gdml")));
    fichier("outil.svg", testenv::readAll(testenv::fixture("svg/nombres_refuses.svg")));
    const QString f = copie("topsolid.xml", "job.xml");
    ScriptedUi ui;
    ASSERT_EQ(LECTURE_XML_TopSolid::Lecture_TopSolid(f, true, false), 6);
    ASSERT_EQ(ui.boxes.size(), 1);
    const QString& boite = ui.boxes[0].text;
    EXPECT_TRUE(boite.contains(dir + "/outil.svg")) << boite.toStdString();
    for (const char* texte : {"12mm", "1e39", "NaN"})
        EXPECT_TRUE(boite.contains(QString::fromLatin1(texte))) << texte << "\n" << boite.toStdString();
    for (const ProfilPoint& p : outil(1).Profil)
        EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y) && p.X < 1e30f && p.Y < 1e30f);
}

TEST_F(ToolAssemblies, ToolItemCodes)
{
    struct Cas {
        QStringList proprietes;
        std::function<float(const Cutter&)> champ;
        float attendu;
        const char* nom;
    };
    const auto diametre = [](const Cutter& c) { return c.Diameter; };
    const auto pointe = [](const Cutter& c) { return c.PointAng; };
    const Cas cas[] = {
        {{"DC=10", "DC_1=12"}, diametre, 10, "DC then DC_1"},
        {{"DC_1=12"}, diametre, 12, "DC_1 alone"},
        {{"DCN=7"}, diametre, 7, "DCN when no DC"},
        {{"KAPR=45"}, pointe, 90, "KAPR"},
        {{"PSIR=30"}, pointe, 60, "PSIR"},
        {{"SIG=118", "PSIR=30"}, pointe, 118, "PSIR after SIG"},
        {{"CZCMS=320", "DC=10"}, [](const Cutter& c) { return c.ShankDiam; }, 0, "CZCMS leaves the shank"},
        {{"DMM=16"}, [](const Cutter& c) { return c.ShankDiam; }, 16, "DMM"},
        {{"LSCN=35"}, [](const Cutter& c) { return c.MinClampUp; }, 35, "LSCN"},
        {{"PRFRAD=2", "RE=1"}, [](const Cutter& c) { return c.CornerRad; }, 2, "PRFRAD over RE"},
        {{"LCF=30", "LF=80"}, [](const Cutter& c) { return c.CutEdgeLen + c.Length; }, 110, "LCF and LF"},
    };
    for (const Cas& c : cas) {
        model::reset();
        ASSERT_EQ(lire(job(assemblage(item("ToolItem", c.proprietes)))), 2) << c.nom;
        EXPECT_FLOAT_EQ(c.champ(outil()), c.attendu) << c.nom;
    }
    // Texts.
    model::reset();
    lire(job(assemblage(item("ToolItem", {"HAND=LEFT", "CSP=Y", "TDZ=M8", "UST=0", "TCDH=H7"}))));
    EXPECT_EQ(outil().RotDir, "L");
    EXPECT_EQ(outil().Cooling, 1);
    EXPECT_EQ(outil().ThreadType, "M8");
    EXPECT_EQ(outil().Unit, "0");
    EXPECT_EQ(outil().ReamerTol, "H7");
}

TEST_F(ToolAssemblies, AdaptiveItemCouplings)
{
    lire(job(assemblage(item("AdaptiveItem", {}, "", "VIDE") + item("AdaptiveItem", {"CZCMS=320"}, "", "CZ") +
                        item("AdaptiveItem", {"DCON=32", "DCON=20", "DCON_1=15"}, "", "DCON") +
                        item("AdaptiveItem", {"DCBN=3", "DCBX=20"}, "", "PINCE") +
                        item("AdaptiveItem", {"CCWS=ER32", "CCMS=HSK63"}, "", "NOMS"))));
    // The first item of the read, with no coupling value: FORM on both sides.
    EXPECT_EQ(composant("VIDE").CpUp.Type, "FORM");
    EXPECT_EQ(composant("VIDE").CpDn.Type, "FORM");
    EXPECT_FLOAT_EQ(composant("CZ").CpUp.Diam, 32);
    EXPECT_FLOAT_EQ(composant("DCON").CpUp.Diam, 32);
    EXPECT_FLOAT_EQ(composant("DCON").CpDn.Diam, 20);
    EXPECT_EQ(composant("PINCE").CpDn.Type, "CLAMP");
    EXPECT_FLOAT_EQ(composant("PINCE").CpDn.MinDiam, 3);
    EXPECT_EQ(composant("NOMS").CpDn.Type, "CLAMP");
    EXPECT_EQ(composant("NOMS").CpDn.Name, "ER32");
    EXPECT_EQ(composant("NOMS").CpUp.Name, "HSK63");
    // Each component has only its own couplings.
    EXPECT_FLOAT_EQ(composant("PINCE").CpUp.Diam, 0);
    EXPECT_TRUE(ui.status2.isEmpty()) << ui.status2.join('\n').toStdString();
}

TEST_F(ToolAssemblies, NothingPassesFromOneItemToTheNext)
{
    // A component after a tool item with DCON gets no coupling from it.
    lire(job(assemblage(item("ToolItem", {"DC=10", "DCON=25", "CCFMS=SK40"}) + item("AdaptiveItem", {}, "", "APRES"))));
    EXPECT_FLOAT_EQ(composant("APRES").CpUp.Diam, 0);
    EXPECT_TRUE(composant("APRES").CpUp.Name.isEmpty());
    EXPECT_EQ(composant("APRES").CpUp.Type, "FORM");

    // An item of unknown group applies nothing to the item before it.
    model::reset();
    ui.status2.clear();
    lire(job(assemblage(item("ToolItem", {"DC=10"}) + item("Accessory", {"DC=99"}))));
    EXPECT_FLOAT_EQ(outil().Diameter, 10);
    EXPECT_TRUE(journalCommence("BSUCode inconnu lecture fichier pour assemblé MachiningCloud xml : toolItem"));
    EXPECT_EQ(ui.status2.size(), 1);

    // An Insert before any tool item joins no cutter, not even one the
    // library held before the read, and its properties are skipped silently.
    model::reset();
    ui.status2.clear();
    Librairie().addListedCutter(Cutter());
    ASSERT_EQ(lire(job(assemblage(item("Insert", {"IC=10", "XYZ=1"}, "", "PLAQ") + item("ToolItem", {"DC=8"})))), 2);
    EXPECT_EQ(Librairie().Cutters[1].NbInsert, 0);
    EXPECT_EQ(outil().NbInsert, 0);
    EXPECT_FLOAT_EQ(outil().CornerRad, 0);
    EXPECT_EQ(ui.status2.size(), 1);
    EXPECT_TRUE(ui.status2.value(0).contains("PLAQ"));
}

TEST_F(ToolAssemblies, UnknownNamesAreLoggedWithTheVendorWord)
{
    lire(job(assemblage(item("ToolItem", {"DC=10", "XYZ=1"}) + item("ColletOrSleeve", {"OAL=5", "QQQ=1"}) +
                            "<measurements>\n<measurement name=\"ZZ\">1</measurement>\n</measurements>\n",
                        "A"),
             EnteteZoller),
         Zoller);
    EXPECT_TRUE(journal("Mot clé inconnu lecture fichier Zoller xml pour property name dans toolItem property :XYZ"));
    EXPECT_TRUE(journal("Mot clé inconnu lecture fichier Zoller xml pour property name dans ColletOrSleeve property :QQQ"));
    EXPECT_TRUE(journal("Mot clé inconnu lecture fichier Zoller xml pour measurement name :ZZ"));
    EXPECT_EQ(ui.status2.size(), 3);
}

// A flute count its whole-number field cannot hold no longer stops the read:
// it is left out and named at its line, as any value its field cannot hold,
// and the elements are made.
TEST_F(ToolAssemblies, AWholeNumberBeyondItsFieldIsNamedAtItsLineAndTheReadGoesOn)
{
    const int r = lire(job(assemblage(item("ToolItem", {"DC=10", "NOF=99999"}))));
    EXPECT_EQ(r, 2);
    EXPECT_EQ(outil().EdgeNr, 0);
    EXPECT_FLOAT_EQ(outil().Diameter, 10);
    ASSERT_FALSE(ui.status2.isEmpty());
    Fonction::Nombre_Lu lu;
    lu.etat = Fonction::Nombre_Lu::Hors_Limites;
    EXPECT_TRUE(ui.status2.contains(Fonction::Message_Nombre_Refuse(lu, dir + "/job.xml", 8, "NOF", "99999")))
        << ui.status2.join('\n').toStdString();
    EXPECT_FALSE(ui.status2.join('\n').contains("Erreur lecture fichier xml")) << ui.status2.join('\n').toStdString();
}

TEST_F(ToolAssemblies, DescriptionTables)
{
    EXPECT_EQ(LECTURE_XML_ZOLLER::Type_Outil_Depuis_Description("bALL-nosed END mill"), "SPHERECUTTER");
    EXPECT_EQ(LECTURE_XML_MachiningCloud::Type_Outil_Depuis_Description("Twist drill for indexable inserts"),
              "INSERTDRILL");
    EXPECT_EQ(LECTURE_XML_MachiningCloud::Type_Outil_Depuis_Description(" T-slot end mill"), "TSLOTCUTTER");
    EXPECT_EQ(LECTURE_XML_MachiningCloud::Type_Outil_Depuis_Description(""), "");
    EXPECT_TRUE(ui.status2.isEmpty());
    // A trailing blank: the fall-back, logged.
    EXPECT_EQ(LECTURE_XML_ZOLLER::Type_Outil_Depuis_Description("Ball-nosed End Mill "), "SPHERECUTTER");
    EXPECT_TRUE(journal("Conversion Type ToolItem Zoller xml inconnu : BALL-NOSED END MILL "));

    EXPECT_EQ(LECTURE_XML_TopSolid::Type_Composant_Depuis_Description("RC tap chuck adapter-T &amp; C"), "BASICHOLDER");
    EXPECT_EQ(LECTURE_XML_TopSolid::Type_Composant_Depuis_Description("Converter, stationary"), "TOOLHOLDER");
    EXPECT_EQ(LECTURE_XML_TopSolid::Type_Composant_Depuis_Description("4"), "3DCOMP");
    EXPECT_EQ(ui.status2.size(), 1);
    EXPECT_EQ(LECTURE_XML_TopSolid::Type_Composant_Depuis_Description("Mandrin"), "BASICHOLDER");
    EXPECT_TRUE(journal("Conversion Type AdaptiveItem TopSolid xml inconnu : MANDRIN"));
}

TEST_F(ToolAssemblies, CuttingDataNames)
{
    EXPECT_EQ(Encode_Deux_Fois(QString::fromUtf8("é")), QString::fromUtf8("\u00C3\u00A9"));
    EXPECT_EQ(Encode_Deux_Fois(QString::fromUtf8("à")), QString::fromUtf8("\u00C3\u00A0"));
    const QString materiau = QString::fromUtf8("Matériau");
    for (const QString& nom : {materiau, Encode_Deux_Fois(materiau), QString::fromUtf8("Materiál")}) {
        CutParam p;
        EXPECT_EQ(Parametre_Coupe(nom, "Acier", p), Code::Applique) << nom.toStdString();
        EXPECT_EQ(p.WorkMat, "Acier");
    }
    CutParam p;
    EXPECT_EQ(Parametre_Coupe("Feed Rate", "1200.5", p), Code::Applique);
    EXPECT_EQ(p.F1, 1200);
    // Feed rates and spindle speeds are whole numbers of 32 bits.
    struct Entier {
        const char* nom;
        const char* texte;
        int attendu; // the field after it (it starts at 7)
        bool refuse;
    };
    for (const Entier& e : {Entier{"Spindle Speed", "40000", 40000, false},
                            Entier{"Vitesse de la broche", "2147483520", 2147483520, false},
                            Entier{"Feed Rate", "-1.5E5", -150000, false},
                            Entier{"Spindle Speed", "2147483647", 7, true},
                            Entier{"Feed Rate", "3e9", 7, true},
                            Entier{"Spindle Speed", "1e39", 7, true},
                            Entier{"Spindle Speed", "12 000", 7, true}}) {
        SCOPED_TRACE(std::string(e.nom) + " " + e.texte);
        CutParam q;
        q.S = q.F1 = 7;
        bool refuse = false;
        EXPECT_EQ(Parametre_Coupe(QString::fromUtf8(e.nom), QString::fromUtf8(e.texte), q, &refuse), Code::Applique);
        EXPECT_EQ(refuse, e.refuse);
        EXPECT_EQ(QString::fromUtf8(e.nom).startsWith("Feed") ? q.F1 : q.S, e.attendu);
    }
    EXPECT_EQ(Parametre_Coupe(Encode_Deux_Fois(QString::fromUtf8("Puissance à l'outil")), "3", p), Code::Accepte);
    // Vitesse de pénétration is known only in its twice-encoded form.
    EXPECT_EQ(Parametre_Coupe(QString::fromUtf8("Vitesse de pénétration"), "3", p), Code::Inconnu);
    EXPECT_EQ(Parametre_Coupe(Encode_Deux_Fois(QString::fromUtf8("Vitesse de pénétration")), "3", p), Code::Accepte);
    EXPECT_EQ(Parametre_Coupe("", "3", p), Code::Accepte);
    EXPECT_EQ(Parametre_Coupe("material", "3", p), Code::Inconnu);
}

TEST_F(ToolAssemblies, CodeListKeepsTheFirstSighting)
{
    const QString items = item("ToolItem", {"DC=10", "DC=12"}) + item("AdaptiveItem", {"DC=10"});
    ASSERT_EQ(lire(job(assemblage(items)), MachiningCloud, true), 3);
    const QString f = Fichier_Codes_BSU();
    EXPECT_EQ(basRegistry::ReadIniString("ToolItem", "BDC", f), "DC;d;10");
    EXPECT_EQ(basRegistry::ReadIniString("AdaptiveItem", "BDC", f), "DC;d;10");
    // Written once per group, and a second read adds nothing.
    lire(job(assemblage(item("ToolItem", {"DC=20"}))), MachiningCloud, true);
    const QString texte = QString::fromLatin1(testenv::readAll(f));
    EXPECT_EQ(texte.count("BDC="), 2) << texte.toStdString();
    EXPECT_EQ(basRegistry::ReadIniString("ToolItem", "BDC", f), "DC;d;10");
    // Without the flag nothing is recorded.
    QFile::remove(f);
    inifile::reset();
    lire(job(assemblage(items)), MachiningCloud, false);
    EXPECT_FALSE(QFile::exists(f));
}

} // namespace
