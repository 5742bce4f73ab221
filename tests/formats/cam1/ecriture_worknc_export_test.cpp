// WorkNC holder libraries written (.hlx) against golden files written by
// hand, and read back through the holder-library reader; the WorkNC export of
// a small library into its two folders (tree of files, folders by cutting
// set, shared connectors, names that must stay inside the folders) with every
// file read back through its own reader.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "core/inifile.h"
#include "core/places.h"
#include "core/settings.h"
#include "formats/cam1/ecriture_worknc_export.h"
#include "formats/cam1/ecriture_worknc_hlx.h"
#include "formats/cam1/lecture_worknc.h"
#include "formats/cam1/lecture_worknc_hld.h"
#include "formats/cam1/lecture_worknc_hlx.h"
#include "formats/cam1/lecture_worknc_import.h"
#include "formats/cam1/lecture_worknc_wkz.h"
#include "formats/cam1/worknc_material_ini.h"
#include "model/lecture_pluglist_v33.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace ECRITURE_WORKNC;

namespace {

// Builds one profile point at radius x and height y. Most points here use the default kind "C" and
// no mark; portePince passes "M" for an arc centre and the mark "C" for its cone. The last field
// stays empty.
ProfilPoint pt(float x, float y, const char* kind = "C", const char* mark = "")
{
    return ProfilPoint{x, y, QString::fromLatin1(kind), QString::fromLatin1(mark), {}};
}

// Sets the type, name and diameter; the other fields keep their defaults. The diameter matters
// when a holder has no profile, because half of it becomes a radius of the outline.
Coupling couplage(const char* nom, float diam)
{
    Coupling c;
    c.Type = "FORM";
    c.Name = nom;
    c.Diam = diam;
    return c;
}

// Without profile: the two coupling radii make its outline.
Holder mandrin()
{
    Holder h;
    h.Ident = "Mandrin D20";
    // The ampersand, the angle brackets and the non-ASCII quotes make the golden comparison cover
    // both XML escaping and text encoding.
    h.Remark = "Serrage & <ER32> «court»";
    h.NumTyp = 3;
    h.Type = "TOOLHOLDER";
    h.Length = 50;
    h.CpUp = couplage("HSK-A63", 63);
    h.CpDn = couplage("ER32", 33);
    return h;
}

// A profile starting 5 below the tool-side reference, an arc centre and a
// coupling cone (mark "C") above the gauge length.
Holder portePince()
{
    Holder h;
    h.Ident = "Porte-pince ER32";
    h.NumTyp = 1;
    h.Type = "BASICHOLDER";
    h.Length = 30;
    h.CpUp = couplage("HSK-A63", 63);
    h.CpDn = couplage("ER32", 33);
    // The outline is walked from the axis at -5 outwards, up the outside and back to the axis at
    // 40. The M point (18, 25) is the centre of the arc from (20, 20) to (20, 30), not a point on
    // the contour. The two points marked C lie above Length, which is 30.
    for (const ProfilPoint& p : {pt(0, -5), pt(8, -5), pt(8, 0), pt(20, 0), pt(20, 20), pt(18, 25, "M"), pt(20, 30),
                                 pt(15, 30), pt(12.5f, 35, "C", "C"), pt(10, 40, "C", "C"), pt(0, 40)})
        h.Profil.append(p);
    // NbProfil repeats the number of points in a separate field, so it has to be set once the last
    // point has been appended.
    h.NbProfil = h.Profil.count();
    return h;
}

// Gives each test empty library tables, its own copy of the import settings and an empty output
// folder. The library, the settings and the reader tables are global, so they are cleared both
// before and after a test to keep one test's tools out of the next.
class Wnc : public ::testing::Test {
protected:
    static void viderTables()
    {
        resetSettings();
        model::reset();
        LECTURE_WORKNC::reset();
        // The default readers are put back after the reset, so the order of these two calls
        // matters.
        LECTURE_WORKNC::lecteursParDefaut();
        LECTURE_WORKNC::MatieresWNC().clear();
        LECTURE_PLUGLIST_V33::reset();
        inifile::reset();
    }
    void SetUp() override
    {
        viderTables();
        QDir().mkpath(places::cnfPath());
        const QString ini = LECTURE_WORKNC::Chemin_Import_WNC();
        // QFile::copy refuses to overwrite an existing file, so a copy left by an earlier test has
        // to go first.
        QFile::remove(ini);
        ASSERT_TRUE(QFile::copy(testenv::sourcePath("cnf/Import_WNC.ini"), ini));
        // QFile::copy also copies the permissions. If the source tree is read-only the copy would
        // be too, so owner write access is set explicitly.
        QFile(ini).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_EQ(LECTURE_PLUGLIST_V33::Lecture_PlugList(testenv::sourcePath("cnf/pluglist.txt")), 0);
        ASSERT_EQ(LECTURE_PLUGLIST_V33::Lecture_Connexion(testenv::sourcePath("cnf/connexion.txt")), 0);
        dir = testenv::freshDir("ecriture_wnc_export");
        // Both export folders sit under the test's own folder, so one walk of it sees everything
        // written. They are set after viderTables, which resets the settings.
        settings().Chemin_HolderWnc = dir + "/Holder";
        settings().Chemin_ToolLibWnc = dir + "/Tools";
    }
    void TearDown() override { viderTables(); }
    // The points of a profile as "x y" texts.
    static QStringList points(const VBArray<ProfilPoint>& p)
    {
        // QString::number keeps six significant digits by default, so a float such as 0.4f gives
        // "0.4" and can be compared with a short literal.
        QStringList l;
        for (const ProfilPoint& q : p)
            l << QString::number(q.X) + " " + QString::number(q.Y);
        return l;
    }
    // Whether every point of `attendus` appears in `p`, in that order.
    static bool contient(const QStringList& p, const QStringList& attendus)
    {
        // i counts the expected points found so far and is also the index of the next one wanted.
        // For p = "0 0", "8 0", "20 0" and attendus = "8 0", "20 0" it goes 0, 1, 2 and the answer
        // is true. Extra points in between are ignored, and an empty attendus always matches.
        qsizetype i = 0;
        for (const QString& q : p)
            if (i < attendus.size() && q == attendus[i])
                ++i;
        return i == attendus.size();
    }
    QString dir;
    ScriptedUi ui;
};

// ---- The holder library writer -----------------------------------------------------

TEST_F(Wnc, ComponentFilesAreTheGoldenFiles)
{
    struct Cas {
        Holder h;
        const char* dore;
    };
    // The output file takes the same name as its golden file, and the whole contents are compared,
    // so a change in spacing or line ends fails too.
    for (const Cas& cas : {Cas{mandrin(), "holder_no_profile.hlx"}, Cas{portePince(), "holder_profile_below.hlx"}}) {
        const QString f = dir + "/" + cas.dore;
        ASSERT_TRUE(Ecriture_HLX_Composant(f, cas.h));
        EXPECT_EQ(testenv::readAll(f), testenv::readAll(testenv::fixture(QStringLiteral("worknc_write/") + cas.dore)))
            << cas.dore;
    }
}

TEST_F(Wnc, ComponentReadsBack)
{
    for (const Holder& h : {mandrin(), portePince()}) {
        // Without this reset the second holder would join the first one in the library, and
        // neither the count of 1 nor Comp_Ind[1] would hold.
        model::reset();
        const QString f = dir + "/c.hlx";
        ASSERT_TRUE(Ecriture_HLX_Composant(f, h));
        // The reader answers with negative codes here: -2 for a file holding a single component,
        // and a value below -2 for an assembly, as the tests further down expect.
        ASSERT_EQ(LECTURE_WORKNC::Lecture_HLX(f, false), -2) << h.Ident.toStdString();
        const ToolListe& lib = Librairie();
        ASSERT_EQ(lib.NB_Comp_Ind, 1);
        // Comp_Ind holds indices into Holders, and its first entry is at 1.
        const Holder& r = lib.Holders[lib.Comp_Ind[1]];
        EXPECT_EQ(r.Ident, h.Ident);
        EXPECT_EQ(r.CpUp.Name, "HSK-A63");
        EXPECT_EQ(r.CpDn.Name, "ER32");
        EXPECT_FLOAT_EQ(r.Length, h.Length);
        // With a profile, the points checked start at the reference height 0; those at -5, the arc
        // centre and the cone are not asked for. Without one, the radii come from the couplings:
        // 33 / 2 = 16.5 at height 0 and 63 / 2 = 31.5 at height 50, the holder's length.
        const QStringList attendus = h.Profil.count() ? QStringList{"8 0", "20 0", "20 20", "20 30", "15 30"}
                                                      : QStringList{"16.5 0", "31.5 50"};
        EXPECT_TRUE(contient(points(r.Profil), attendus)) << points(r.Profil).join(" | ").toStdString();
    }
}

TEST_F(Wnc, AssemblyWritesEachConnectorOnceAndNumbersItsComponents)
{
    ToolListe& lib = Librairie();
    Holder bas = mandrin();
    Holder haut = portePince();
    haut.Ident = "Base <HSK100>";
    // The lower coupling of this holder is given the name of the upper coupling of the one below
    // it. Four coupling ends therefore make three distinct names, ER32, HSK-A63 and HSK-A100,
    // which is the connector count expected below.
    haut.CpDn = couplage("HSK-A63", 63);
    haut.CpUp = couplage("HSK-A100", 100);
    const int i1 = lib.addHolder(bas);
    const int i2 = lib.addHolder(haut);
    Tool a;
    a.Ident = "Assemblage 1";
    a.Remark = "A & B";
    // The list runs from the tool side upwards, and the component ids follow this order, starting
    // at 1.
    a.HolderList.append(i1);
    a.HolderList.append(i2);
    a.NbHolder = 2;
    lib.addTool(a);
    const QString f = dir + "/a.hlx";
    ASSERT_TRUE(Ecriture_HLX_Assemblage(f, lib.Tools[1]));
    const QString texte = QString::fromUtf8(testenv::readAll(f));
    EXPECT_EQ(texte.count("<Connector "), 3);
    // The id ends with the component's position in the assembly. The coupling name HSK-A63 is
    // written as HSK63A, while ER32 stays as it is. The first component carries a type attribute
    // and the second has none.
    EXPECT_TRUE(texte.contains("        <Component topConnector=\"HSK63A\" id=\"00000000-0000-0000-0000-000000000001\" "
                               "type=\"extension\" bottomConnector=\"ER32\">\r\n"));
    EXPECT_TRUE(texte.contains("        <Component topConnector=\"HSK100A\" id=\"00000000-0000-0000-0000-000000000002\" "
                               "bottomConnector=\"HSK63A\">\r\n"));

    model::reset();
    // Reading back must restore the order of the holders as well as the names and remark whose
    // special characters were escaped.
    ASSERT_LT(LECTURE_WORKNC::Lecture_HLX(f, false), -2);
    const ToolListe& r = Librairie();
    ASSERT_EQ(r.NB_Assm, 1);
    EXPECT_EQ(r.Tools[1].Ident, "Assemblage 1");
    EXPECT_EQ(r.Tools[1].Remark, "A & B");
    ASSERT_EQ(r.Tools[1].NbHolder, 2);
    EXPECT_EQ(r.Holders[r.Tools[1].HolderList[1]].Ident, "Mandrin D20");
    EXPECT_EQ(r.Holders[r.Tools[1].HolderList[2]].Ident, "Base <HSK100>");

    // Ten positions and more: the position is appended to the fixed text.
    Tool dix;
    dix.Ident = "Dix";
    // The same holder is listed ten times on purpose: references follow the position in the list,
    // not the holder's index. Position 1 gives a last group of 12 digits, position 10 one of 13.
    for (int k = 0; k < 10; ++k)
        dix.HolderList.append(1);
    dix.NbHolder = 10;
    Librairie().addHolder(bas);
    const QString t10 = QString::fromUtf8(Texte_HLX_Assemblage(Librairie(), dix));
    EXPECT_TRUE(t10.contains("<Component idref=\"00000000-0000-0000-0000-0000000000010\" />"));
}

// A boring head's insert seat stands off its base: its outline starts above
// the component's origin. Written moved down to 0, each part came back shorter
// by that height and the assembly with them.
TEST_F(Wnc, OutlinesStartingAboveTheirOriginKeepTheStackLength)
{
    ToolListe& lib = Librairie();
    Holder siege;
    siege.Ident = "Siege";
    siege.NumTyp = 3;
    siege.Length = 10.7f;
    // The seat's first point is at 0.4 although its lowest points are at 0, so the start of the
    // list and the bottom of the outline are two different heights.
    for (const ProfilPoint& p : {pt(8, 0.4f), pt(10, 9.7f), pt(1, 1.7f), pt(0, 0), pt(6.5f, 0), pt(8, 0.4f)})
        siege.Profil.append(p);
    siege.NbProfil = siege.Profil.count();
    Holder corps;
    corps.Ident = "Corps";
    corps.NumTyp = 2;
    corps.Length = 12;
    // This outline begins at 5 while the length is counted from 0, so shifting it down to its
    // first point would take 5 off the stack.
    for (const ProfilPoint& p : {pt(11.5f, 5), pt(11.5f, 10), pt(12, 12), pt(1, 12)})
        corps.Profil.append(p);
    corps.NbProfil = corps.Profil.count();
    Tool a;
    a.Ident = "Tete";
    a.HolderList.append(lib.addHolder(siege));
    a.HolderList.append(lib.addHolder(corps));
    a.NbHolder = 2;
    lib.addTool(a);
    const QString f = dir + "/tete.hlx";
    ASSERT_TRUE(Ecriture_HLX_Assemblage(f, lib.Tools[1]));

    model::reset();
    ASSERT_LT(LECTURE_WORKNC::Lecture_HLX(f, false), -2);
    const ToolListe& r = Librairie();
    ASSERT_EQ(r.NB_Assm, 1);
    ASSERT_EQ(r.Tools[1].NbHolder, 2);
    // The stack must be the sum of the two lengths, 10.7 + 12 = 22.7. The tolerance absorbs the
    // rounding of the float values.
    EXPECT_NEAR(r.Tools[1].LengthToolHolder, 22.7, 1e-4);
    const Holder& s1 = r.Holders[r.Tools[1].HolderList[1]];
    EXPECT_NEAR(s1.Length, 10.7, 1e-4);
    EXPECT_TRUE(contient(points(s1.Profil), {"8 0.4", "10 9.7"})) << points(s1.Profil).join(" | ").toStdString();
    EXPECT_NEAR(r.Holders[r.Tools[1].HolderList[2]].Length, 12, 1e-4);
}

// ---- The export ----------------------------------------------------------------------

CutParam jeu(const char* groupe, const char* matiere, const char* application)
{
    CutParam p;
    // These three texts become the folder levels of the whole-library export, in this order:
    // group, material, application, as in Tools/P/ACIER/EBAUCHE.
    p.WorkGroup = groupe;
    p.WorkMat = matiere;
    p.TypeOfApplication = application;
    p.Fz = 0.05f;
    p.Vc = 200;
    return p;
}

// A complete cutter in which only the name varies. An empty name gives the unnamed cutter, for
// which the export has to find a default name.
Cutter fraise(const char* nom)
{
    Cutter c;
    c.Type = "ENDCUTTER";
    c.NumType = 2;
    c.Ident = nom;
    c.Unit = "MM";
    c.Diameter = c.ShankDiam = 10;
    c.CornerRad = 1;
    c.CutEdgeLen = 20;
    c.Length = c.SettingLen = c.TotalLen = 60;
    c.EdgeNr = 4;
    return c;
}

class Export : public Wnc {
protected:
    // The small library: a stand-alone component with a coupling cone, a
    // cutter with two sets, an assembly of two components sharing one
    // coupling name, an assembly of one component, a hidden cutter, an
    // unnamed cutter and a component named to climb out of the folder.
    void SetUp() override
    {
        // The base set-up has to run first: it empties the library and the settings that are
        // filled in below.
        Wnc::SetUp();
        ToolListe& lib = Librairie();
        // Elements added through the addListed calls are exported in their own right. Those added
        // with addHolder or addCutter serve the assemblies, so the expected tree has no Mandrin
        // D20 or Fraise assm file.
        lib.addListedHolder(portePince());
        Cutter deuxJeux = fraise("Fraise D10");
        deuxJeux.Param.append(jeu("P", "ACIER", "EBAUCHE"));
        deuxJeux.Param.append(jeu("N", "ALU", "FINITION"));
        deuxJeux.NbCutPara = 2;
        outil = lib.addListedCutter(deuxJeux);
        Cutter cachee = fraise("Cachee");
        cachee.Hidden = 1;
        lib.addListedCutter(cachee);
        sansNom = lib.addListedCutter(fraise(""));
        Holder dehors = mandrin();
        // The name holds a parent-folder step. The exported files must be called .._x and stay in
        // the holder folder.
        dehors.Ident = "../x";
        lib.addListedHolder(dehors);

        Holder bas = mandrin();
        Holder haut = portePince();
        haut.Ident = "Base HSK100";
        haut.CpDn = couplage("HSK-A63", 63);
        haut.CpUp = couplage("HSK-A100", 100);
        Tool deux;
        deux.Ident = "Assm HSK";
        deux.NumType = 2;
        deux.CutterIndex = lib.addCutter(fraise("Fraise assm"));
        deux.HolderList.append(lib.addHolder(bas));
        deux.HolderList.append(lib.addHolder(haut));
        deux.NbHolder = 2;
        lib.addTool(deux);
        Holder rallonge = mandrin();
        rallonge.Ident = "Rallonge";
        rallonge.NumTyp = 2;
        // This folder name becomes a subfolder of the holder folder. As the assembly has one
        // component, its holder files are named after that component, giving Rallonges/Rallonge
        // and not Assm un.
        rallonge.OrigineFolder = "Rallonges";
        Tool un;
        un.Ident = "Assm un";
        un.NumType = 2;
        un.CutterIndex = lib.addCutter(fraise("Fraise un"));
        un.HolderList.append(lib.addHolder(rallonge));
        un.NbHolder = 1;
        lib.addTool(un);

        Settings& s = settings();
        s.ExportHLX = s.ExportAllOccurence = s.ExportFullParamStructure = s.ExportStructHLDBase = true;
    }
    // The files under DIR, relative, sorted.
    QStringList arbre() const
    {
        QStringList l;
        // The Hidden flag is needed because .._x.hld begins with a dot, which Unix systems treat
        // as hidden; without it those files would be missing from the list.
        QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            l << QDir(dir).relativeFilePath(it.next());
        l.sort();
        return l;
    }
    // Indices in Cutters of the cutter with two sets and of the unnamed cutter, kept so that tests
    // can select or look them up.
    int outil = 0;
    int sansNom = 0;
};

TEST_F(Export, WholeLibraryGivesTheExpectedTree)
{
    // The expected file name is asked of the same function that names unnamed tools, rather than
    // written out here. It must not be empty, or the expected entry would be a bare extension.
    const QString defaut = LECTURE_WORKNC::Nom_Outil_Defaut(Librairie().Cutters[sansNom], false);
    ASSERT_FALSE(defaut.isEmpty());
    QString chemin;
    QStringList ecrits;
    ASSERT_EQ(Export_WNC(chemin, -1, &ecrits), 0);
    // Mode -1 exports the whole library without the hidden cutter, so Cachee must not appear. The
    // cutter with two sets gives two files of the same name, one in each set's folder.
    QStringList attendu = {"Holder/Assm HSK.hld",
                           "Holder/Assm HSK.hlx",
                           "Holder/Porte-pince ER32.hld",
                           "Holder/Porte-pince ER32.hlx",
                           "Holder/Rallonges/Rallonge.hld",
                           "Holder/Rallonges/Rallonge.hlx",
                           "Holder/.._x.hld",
                           "Holder/.._x.hlx",
                           "Tools/Assm HSK.wkz",
                           "Tools/Assm un.wkz",
                           "Tools/N/ALU/FINITION/Fraise D10.wkz",
                           "Tools/P/ACIER/EBAUCHE/Fraise D10.wkz",
                           "Tools/" + defaut + ".wkz"};
    attendu.sort();
    EXPECT_EQ(arbre().join("\n").toStdString(), attendu.join("\n").toStdString());
    // The .hlx of a component comes before its .hld; the last file is given back.
    EXPECT_LT(ecrits.indexOf(dir + "/Holder/Porte-pince ER32.hlx"), ecrits.indexOf(dir + "/Holder/Porte-pince ER32.hld"));
    EXPECT_EQ(chemin, ecrits.last());
    // The connector the two components share is written once.
    EXPECT_EQ(QString::fromUtf8(testenv::readAll(dir + "/Holder/Assm HSK.hlx")).count("type=\"HSK63A\">"), 1);

    // Every file reads back through its own reader.
    model::reset();
    // All files are read into one library, so the names can be checked together afterwards. The
    // .hlx reader reports success with a negative code and the other two with 0, hence the
    // conversion before the common check.
    for (const QString& f : attendu) {
        const QString p = dir + "/" + f;
        int r = 0;
        if (f.endsWith(".hlx"))
            r = LECTURE_WORKNC::Lecture_HLX(p, false) < 0 ? 0 : 1;
        else if (f.endsWith(".hld"))
            r = LECTURE_WORKNC::Lecture_HLD(p, -1, 0);
        else
            r = LECTURE_WORKNC::Lecture_WKZ(p, false, QString(), "MM");
        EXPECT_EQ(r, 0) << f.toStdString();
    }
    // The tool files come back as assemblies named as they were written.
    QStringList assemblages;
    for (const Tool& a : Librairie().Tools)
        assemblages << a.Ident;
    for (const char* nom : {"Assm HSK", "Assm un", "Fraise D10"})
        EXPECT_TRUE(assemblages.contains(nom)) << nom << ": " << assemblages.join("|").toStdString();
    QStringList composants;
    for (const Holder& h : Librairie().Holders)
        composants << h.Ident;
    EXPECT_TRUE(composants.contains("Porte-pince ER32"));
    // Only the file name was altered; the component's own name inside the file comes back
    // unchanged.
    EXPECT_TRUE(composants.contains("../x"));
    EXPECT_TRUE(composants.contains("Rallonge"));
}

TEST_F(Export, HiddenElementsOnlyInModeOne)
{
    QString chemin;
    ASSERT_EQ(Export_WNC(chemin, 1), 0);
    EXPECT_TRUE(arbre().contains("Tools/Cachee.wkz"));
}

TEST_F(Export, SelectionWritesAtThePathGiven)
{
    ToolListe& lib = Librairie();
    // Mode 0 exports the selected element, and chemin says where. The material folder is inserted
    // between the given folder and the file name, giving sel/ACIER/Fraise D10.wkz, with no level
    // for group or application.
    lib.Sel_Tool = outil;
    // A cutter alone keeps its sets under their material only.
    QString chemin = dir + "/sel/Fraise D10.wkz";
    ASSERT_EQ(Export_WNC(chemin, 0), 0);
    EXPECT_TRUE(QFileInfo::exists(dir + "/sel/ACIER/Fraise D10.wkz"));
    EXPECT_TRUE(QFileInfo::exists(dir + "/sel/ALU/Fraise D10.wkz"));

    // The tool selection is cleared so that the component is the one element selected.
    lib.Sel_Tool = 0;
    lib.Sel_Comp = lib.Comp_Ind[1];
    // The backslash counts as a folder separator, so a\b becomes the file b in folder a. Asking
    // for the .hlx writes the .hld beside it as well.
    chemin = dir + "/comp/a\\b.hlx";
    ASSERT_EQ(Export_WNC(chemin, 0), 0);
    EXPECT_TRUE(QFileInfo::exists(dir + "/comp/a/b.hlx"));
    EXPECT_TRUE(QFileInfo::exists(dir + "/comp/a/b.hld"));

    // The holder of an assembly alone.
    ASSERT_EQ(Export_WNC_Assm(dir + "/assm/../h.hld", lib.Tools[1]), 0);
    EXPECT_TRUE(QFileInfo::exists(dir + "/assm/h.hld"));
    EXPECT_TRUE(QFileInfo::exists(dir + "/assm/h.hlx"));
    // An assembly without holders is not an error: the call returns 0 and leaves no file.
    Tool vide;
    EXPECT_EQ(Export_WNC_Assm(dir + "/vide.hld", vide), 0);
    EXPECT_FALSE(QFileInfo::exists(dir + "/vide.hld"));
}

TEST_F(Export, AFolderThatCannotBeMadeEndsTheExport)
{
    // An ordinary file already bears the name of the holder folder, so that folder cannot be
    // created. The export must return 4 and stop before it makes the tool folder.
    ASSERT_TRUE(testenv::writeAll(dir + "/Holder", "a file where the folder should be"));
    QString chemin;
    EXPECT_EQ(Export_WNC(chemin, -1), 4);
    EXPECT_FALSE(QFileInfo::exists(dir + "/Tools"));
}

} // namespace
