// VERICUT XML tool libraries written: golden files written by hand (APT
// cutters in millimetres and inches, a tap as APT 7 or as a Tap element, a
// component without profile as a Cone, a stack merged into one component
// named after its parts), the merged outline, profile point kinds, escaped
// names, and libraries written then read back through the reader.

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <cmath>

#include "core/ressource.h"
#include "core/places.h"
#include "core/settings.h"
#include "formats/cam1/ecriture_vericut.h"
#include "formats/cam1/lecture_vericut_reconstruction.h"
#include "formats/cam1/lecture_vericut_xml.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/forme_proche.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "model/contour_composant.h"
#include "model/longueur_sortie.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "formats/cam1/vericut_essai.h"
#include "support/tltool_run.h"

using namespace ECRITURE_XML_VERICUT;

namespace {

class VericutEcriture : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = vericut_essai::preparer();
        LECTURE_VERICUT::reconstruction() = LECTURE_VERICUT::Reconstruction_Complete();
    }
    void TearDown() override { model::reset(); }

    static ProfilPoint pt(float x, float y, const char* genre = "C")
    {
        ProfilPoint p;
        p.X = x;
        p.Y = y;
        p.Kind = genre;
        return p;
    }
    static VBArray<ProfilPoint> profil(std::initializer_list<ProfilPoint> points)
    {
        VBArray<ProfilPoint> p;
        for (const ProfilPoint& q : points)
            p.append(q);
        return p;
    }
    // A component of an assembly, of that length and outline.
    static Holder porte(const char* ident, float longueur, std::initializer_list<ProfilPoint> contour)
    {
        Holder h;
        h.Ident = ident;
        h.AssemblyOnly = 1;
        h.Length = longueur;
        h.Profil = profil(contour);
        h.NbProfil = h.Profil.count();
        return h;
    }
    // An assembly in millimetres of `fraise` (none when null) on `pile`,
    // `sortie` out and `longueur` long, added to the library.
    static void assemblage(const char* nom, const Cutter* fraise, std::initializer_list<Holder> pile, float sortie,
                           float longueur)
    {
        ToolListe& lib = Librairie();
        Tool t;
        t.Ident = nom;
        t.Unit = "MM";
        if (fraise)
            t.CutterIndex = lib.addCutter(*fraise);
        for (const Holder& h : pile)
            t.HolderList.append(lib.addHolder(h));
        t.NbHolder = t.HolderList.count();
        t.LengthOutPut = sortie;
        t.Length = longueur;
        lib.addTool(t);
    }
    // An ER20 chuck, 60 long, drawn round.
    static Holder mandrinER20()
    {
        return porte("Mandrin ER20", 60, {pt(0, 0), pt(17, 0), pt(17, 40), pt(31.5f, 60), pt(0, 60)});
    }
    static Cutter fraise(const char* ident, const char* type, float d, float r, float h, const char* unite = "MM")
    {
        Cutter c;
        c.Ident = ident;
        c.Type = type;
        c.Diameter = d;
        c.CornerRad = r;
        c.CutEdgeLen = h;
        c.TotalLen = h;
        c.Length = h;
        c.ShankDiam = d;
        c.RotDir = "R";
        c.Unit = unite;
        return c;
    }
    QString ecrire(int mode = -1)
    {
        const QString c = dir + "/sortie.tls";
        EXPECT_EQ(Export_Vericut(c, mode), 0);
        return QString::fromLatin1(testenv::readAll(c));
    }
    static QString golden(const char* nom)
    {
        return QString::fromLatin1(testenv::readAll(testenv::fixture(QString("vericut/") + nom)));
    }
    QString dir;
    ScriptedUi ui;
};

TEST_F(VericutEcriture, LibraryMatchesTheGoldenFile)
{
    ToolListe& lib = Librairie();
    Holder cone;
    cone.Ident = "Cone A";
    cone.Unit = "MM";
    cone.CpDn.Diam = 20;
    cone.CpUp.Diam = 30;
    cone.Length = 15;
    lib.addListedHolder(cone);

    Cutter f1 = fraise("Fraise D10", "ENDCUTTER", 10, 2, 25);
    f1.Length = 30;
    f1.EdgeNr = 4;
    lib.addListedCutter(f1);
    Cutter f2 = f1;
    f2.Ident = "Fraise pouce";
    f2.Unit = "IN";
    lib.addListedCutter(f2);
    Cutter tap = fraise("Taraud M8", "TAPCUTTER", 8, 0, 20);
    tap.ChamferLen = 4;
    tap.EdgeNr = 3;
    lib.addListedCutter(tap);

    Cutter f4 = fraise("F4", "ENDCUTTER", 10, 0, 25);
    f4.Length = 30;
    f4.EdgeNr = 2;
    f4.RotDir = "L";
    f4.AssemblyOnly = 1;
    const Holder pince = porte("Pince", 20, {pt(0, 0), pt(10, 0), pt(10, 20), pt(8, 25), pt(0, 25)});
    const Holder corps = porte("Corps", 30, {pt(0, -5), pt(8, -5), pt(8, 0), pt(20, 0), pt(20, 30), pt(0, 30)});
    Tool t;
    t.Ident = "Montage";
    t.Unit = "MM";
    t.CutterIndex = lib.addCutter(f4);
    t.HolderList.append(lib.addHolder(pince));
    t.HolderList.append(lib.addHolder(corps));
    t.NbHolder = 2;
    t.LengthOutPut = 30;
    t.Length = 80;
    lib.addTool(t);

    const QString avant = model::dumpLibrary();
    EXPECT_EQ(ecrire(), golden("ecriture_bibliotheque.tls"));
    // Writing changed nothing of the library.
    EXPECT_EQ(model::dumpLibrary(), avant);
}

TEST_F(VericutEcriture, TapAsTapElementWhenTheSettingIsOn)
{
    settings().VericutFormatTap = true;
    Cutter tap = fraise("Taraud M8", "TAPCUTTER", 8, 0, 20);
    tap.TotalLen = 60;
    tap.Length = 60;
    tap.ShankDiam = 6;
    tap.Pitch = 1.25f;
    tap.PointDiam = 6.5f;
    tap.ThreadType = "M";
    tap.EdgeNr = 3;
    Librairie().addListedCutter(tap);
    EXPECT_EQ(ecrire(), golden("ecriture_taraud.tls"));
}

// Lines of the output that follow the given line, trimmed, up to `n`.
QStringList apres(const QString& texte, const QString& debut, int n)
{
    const QStringList l = texte.split("\r\n");
    QStringList r;
    for (int i = 0; i < l.size(); ++i) {
        if (l[i].trimmed() == debut) {
            for (int k = i + 1; k < l.size() && r.size() < n; ++k)
                r << l[k].trimmed();
            break;
        }
    }
    return r;
}

TEST_F(VericutEcriture, PointKindsShankCylinderAndEscapedNames)
{
    ToolListe& lib = Librairie();
    // A body outline: straight non-cutting points stay points, a
    // non-cutting centre is an arc.
    Cutter f = fraise("A<B & \"C\"", "ENDCUTTER", 10, 0, 20);
    f.TotalLen = 60;
    f.Profil = profil({pt(0, 0), pt(5, 0, "NC"), pt(5, 10, "NM"), pt(5, 20, "NC"), pt(0, 20, "NC")});
    f.NbProfil = 5;
    lib.addListedCutter(f);
    // No outline, longer than its flutes: a cylinder shank.
    Cutter g = fraise("G", "ENDCUTTER", 10, 0, 20);
    g.TotalLen = 60;
    lib.addListedCutter(g);
    const QString s = ecrire();
    EXPECT_TRUE(s.contains("<Tool ID=\"Tool_1\" Units=\"Millimeter\">"));
    EXPECT_TRUE(s.contains("<Description>A&#x3C;B &amp; \"C\"</Description>")) << s.toStdString();
    EXPECT_EQ(apres(s, "<SOR ID=\"Shank\">", 17),
              (QStringList{"<Pt>", "<X>0</X>", "<Z>0</Z>", "</Pt>", "<Pt>", "<X>5</X>", "<Z>0</Z>", "</Pt>", "<Arc>",
                           "<X>5</X>", "<Z>10</Z>", "<Radius>10</Radius>", "</Arc>", "<Pt>", "<X>5</X>", "<Z>20</Z>",
                           "</Pt>"}));
    EXPECT_EQ(apres(s, "<Cylinder ID=\"Holder1\">", 6),
              (QStringList{"<Radius>5</Radius>", "<Height>40</Height>", "<Origin>", "<X>0</X>", "<Y>0</Y>",
                           "<Z>20</Z>"}));
}

TEST_F(VericutEcriture, CutterKindsWithoutAptBecomeProfiles)
{
    Cutter side = fraise("S", "SIDECUTTER", 20, 2, 10);
    const VBArray<ProfilPoint> p = Points_Fraise(side);
    QStringList l;
    for (const ProfilPoint& q : p)
        l << QString("%1 %2 %3").arg(q.Kind).arg(double(q.X)).arg(double(q.Y));
    EXPECT_EQ(l, (QStringList{"C 0 0", "C 8 0", "M 8 2", "C 10 2", "C 10 8", "M 8 8", "C 8 10", "C 0 10"}));
    Cutter etage = fraise("E", "STEPCUTTER", 6, 0, 20);
    etage.StepLen = 10;
    etage.LargeDiam = 10;
    etage.StepAng = 90;
    etage.PointAng = 90;
    l.clear();
    for (const ProfilPoint& q : Points_Fraise(etage))
        l << QString("%1 %2").arg(double(q.X)).arg(double(q.Y), 0, 'f', 3);
    EXPECT_EQ(l, (QStringList{"0 0.000", "3 3.000", "3 10.000", "5 12.000", "5 20.000", "0 20.000"}));
    Cutter burr = fraise("B", "BURRCUTTER", 10, 0, 20);
    burr.PointDiam = 4;
    burr.PointAng = 90;
    const VBArray<ProfilPoint> b = Points_Fraise(burr);
    ASSERT_EQ(b.count(), 5);
    EXPECT_NEAR(b[3].Y, 3, 1e-5);
    bool connu = true;
    Points_Fraise(fraise("X", "GRINDER", 1, 0, 1), &connu);
    EXPECT_FALSE(connu);
}

TEST_F(VericutEcriture, WrittenLibraryReadsBack)
{
    settings().NameVericutShank.clear();
    ToolListe& lib = Librairie();
    Holder mandrin;
    mandrin.Ident = "Mandrin";
    mandrin.Unit = "MM";
    mandrin.Length = 40;
    mandrin.Profil = profil({pt(0, 0), pt(15, 0), pt(15, 40), pt(12, 40), pt(10, 60), pt(0, 60)});
    mandrin.NbProfil = 6;
    const int m = lib.addListedHolder(mandrin);
    Cutter f = fraise("Fraise D8", "ENDCUTTER", 8, 1, 20);
    f.Profil = profil({pt(0, 0), pt(4, 0), pt(4, 30), pt(0, 30)});
    f.NbProfil = 4;
    lib.addListedCutter(f);
    Cutter g = fraise("F12", "SPHERECUTTER", 12, 6, 30);
    g.Length = 40;
    g.AssemblyOnly = 1;
    Tool t;
    t.Ident = "Montage";
    t.Unit = "MM";
    t.CutterIndex = lib.addCutter(g);
    t.HolderList.append(m);
    t.NbHolder = 1;
    t.LengthOutPut = 40;
    t.Length = 80;
    lib.addTool(t);
    const QString avant = model::dumpLibrary();
    const QString chemin = dir + "/retour.tls";
    ASSERT_EQ(Export_Vericut(chemin, -1), 0);
    EXPECT_EQ(model::dumpLibrary(), avant);

    model::reset();
    ASSERT_EQ(LECTURE_VERICUT::Lecture_Vericut_XML(chemin), 3);
    const ToolListe& r = Librairie();
    ASSERT_EQ(r.NB_Comp_Ind, 1);
    ASSERT_EQ(r.NB_Tool_Ind, 1);
    ASSERT_EQ(r.NB_Assm, 1);
    const Holder& h = r.Holders[r.Comp_Ind[1]];
    EXPECT_EQ(h.Ident, "Mandrin");
    EXPECT_EQ(h.NbProfil, 6);
    const Cutter& c = r.Cutters[r.Tool_Ind[1]];
    EXPECT_EQ(c.Ident, "Fraise D8");
    EXPECT_EQ(c.Type, "ENDCUTTER");
    EXPECT_FLOAT_EQ(c.Diameter, 8);
    EXPECT_FLOAT_EQ(c.CornerRad, 1);
    EXPECT_FLOAT_EQ(c.CutEdgeLen, 20);
    EXPECT_EQ(c.NbProfil, 4);
    const Tool& a = r.Tools[1];
    EXPECT_EQ(a.Ident, "Montage");
    const Cutter& ca = r.Cutters[a.CutterIndex];
    EXPECT_EQ(ca.Type, "SPHERECUTTER");
    EXPECT_FLOAT_EQ(ca.Diameter, 12);
    // The reference found the component written before it.
    ASSERT_EQ(a.NbHolder, 1);
    EXPECT_EQ(a.HolderList[1], r.Comp_Ind[1]);
    EXPECT_FLOAT_EQ(a.Length, 80);
}

// The file holds no tool type: the reader works it out from the cutting part
// written. Every cutter whose type comes back otherwise is counted, with or
// without the reader's re-typing from the dimensions; so are a tap's thread
// written as an APT cutter and a setting length the reader will take from
// the length.
TEST_F(VericutEcriture, TypesThatComeBackOtherwiseAreCounted)
{
    for (const bool retyper : {false, true}) {
        SCOPED_TRACE(retyper);
        model::reset();
        settings().TransformationTypeVericut = retyper;
        settings().VericutFormatTap = false;
        ToolListe& lib = Librairie();
        Cutter plate = fraise("Plate", "ENDCUTTER", 10, 0, 20);
        Cutter torique = fraise("Torique", "ENDCUTTER", 12, 1, 20);
        Cutter boule = fraise("Boule", "SPHERECUTTER", 6, 3, 12);
        Cutter cone = fraise("Cone", "CONECUTTER", 10, 0, 10);
        cone.PointAng = 90;
        Cutter pointer = fraise("Pointer", "SPOTCUTTER", 10, 0, 10);
        pointer.PointAng = 90;
        Cutter foret = fraise("Foret", "TWISTCUTTER", 8.5f, 0, 40);
        foret.PointAng = 118;
        Cutter centrer = fraise("Centrer", "CENTERCUTTER", 6.3f, 0, 10);
        centrer.DrillDiam = 2.5f;
        centrer.DrillLen = 3;
        centrer.PointAng = 118;
        centrer.ChamferAng = 60;
        Cutter taraud = fraise("Taraud", "TAPCUTTER", 8, 0, 20);
        taraud.Pitch = 1.25f;
        taraud.ChamferLen = 2;
        Cutter alesoir = fraise("Alesoir", "REAMERCUTTER", 10, 0, 30);
        alesoir.SettingLen = 70;
        for (const Cutter& c : {plate, torique, boule, cone, pointer, foret, centrer, taraud, alesoir})
            lib.addListedCutter(c);
        const QString chemin = dir + "/types.tls";
        Pertes_Ecriture() = Pertes();
        ASSERT_EQ(Export_Vericut(chemin, -1), 0);
        QHash<QString, QString> avant;
        for (int k = 1; k <= lib.Tool_Ind.count(); ++k)
            avant.insert(lib.Cutters[lib.Tool_Ind[k]].Ident, lib.Cutters[lib.Tool_Ind[k]].Type);
        const Pertes p = Pertes_Ecriture();
        model::reset();
        ASSERT_GT(LECTURE_VERICUT::Lecture_Vericut_XML(chemin), 0);
        const ToolListe& r = Librairie();
        QStringList changes;
        for (int k = 1; k <= r.Tool_Ind.count(); ++k) {
            const Cutter& c = r.Cutters[r.Tool_Ind[k]];
            ASSERT_TRUE(avant.contains(c.Ident)) << c.Ident.toStdString();
            if (avant.value(c.Ident) != c.Type)
                changes << c.Ident + ": " + avant.value(c.Ident) + " -> " + c.Type;
        }
        EXPECT_FALSE(changes.isEmpty());
        EXPECT_EQ(p.types, changes.size()) << changes.join(", ").toStdString();
        EXPECT_EQ(p.filetages, 1);
        EXPECT_EQ(p.reglages, 1);
    }
    settings().TransformationTypeVericut = false;
}

// The names come back: a cutter and the components of an assembly keep
// theirs (a merged stack is named after what it holds), and each tool's ID
// is the element's IDN. What the file has no place for is counted, element
// by element, for the result box.
TEST_F(VericutEcriture, NamesAndIdnComeBackAndWhatIsLostIsCounted)
{
    settings().NameVericutShank.clear();
    settings().VericutMultiHolder = false;
    ToolListe& lib = Librairie();
    Holder mandrin;
    mandrin.Ident = "Mandrin";
    mandrin.IDN = "MA-1";
    mandrin.NumTyp = 3;
    mandrin.Type = "TOOLHOLDER";
    mandrin.Unit = "MM";
    mandrin.Length = 40;
    mandrin.Profil = profil({pt(0, 0), pt(15, 0), pt(15, 40), pt(0, 40)});
    mandrin.NbProfil = 4;
    lib.addListedHolder(mandrin);
    Cutter f = fraise("Fraise D8", "ENDCUTTER", 8, 1, 20);
    f.IDN = "FR-8";
    f.Remark = "revêtue";
    f.OrigineFolder = "Fraises";
    lib.addListedCutter(f);
    Cutter g = fraise("Boule D12", "SPHERECUTTER", 12, 6, 30);
    g.IDN = "BO-12";
    g.Length = 40;
    g.AssemblyOnly = 1;
    const Holder pince = porte("Pince", 20, {pt(0, 0), pt(10, 0), pt(10, 20), pt(0, 20)});
    Holder corps = pince;
    corps.Ident = "Corps";
    corps.Length = 30;
    corps.Profil = profil({pt(0, 0), pt(20, 0), pt(20, 30), pt(0, 30)});
    Tool t;
    t.Ident = "Montage";
    t.IDN = "EN-1";
    t.Number = 5;
    t.Unit = "MM";
    t.CutterIndex = lib.addCutter(g);
    t.HolderList.append(lib.addHolder(pince));
    t.HolderList.append(lib.addHolder(corps));
    t.NbHolder = 2;
    t.LengthOutPut = 40;
    t.Length = 90;
    lib.addTool(t);
    const QString chemin = dir + "/noms.tls";
    ASSERT_EQ(Export_Vericut(chemin, -1), 0);
    const Pertes p = Pertes_Ecriture();
    EXPECT_EQ(p.remarques, 1);
    EXPECT_EQ(p.dossiers, 1);
    EXPECT_EQ(p.numeros, 1);
    EXPECT_EQ(p.idn, 1); // the cutter inside the assembly
    EXPECT_EQ(p.piles, 1);
    EXPECT_EQ(p.classes, 1);
    EXPECT_EQ(p.jeux, 0);

    model::reset();
    ASSERT_EQ(LECTURE_VERICUT::Lecture_Vericut_XML(chemin), 3);
    const ToolListe& r = Librairie();
    ASSERT_EQ(r.NB_Comp_Ind, 1);
    ASSERT_EQ(r.NB_Tool_Ind, 1);
    ASSERT_EQ(r.NB_Assm, 1);
    EXPECT_EQ(r.Holders[r.Comp_Ind[1]].Ident, "Mandrin");
    EXPECT_EQ(r.Holders[r.Comp_Ind[1]].IDN, "MA-1");
    EXPECT_EQ(r.Cutters[r.Tool_Ind[1]].Ident, "Fraise D8");
    EXPECT_EQ(r.Cutters[r.Tool_Ind[1]].IDN, "FR-8");
    const Tool& a = r.Tools[1];
    EXPECT_EQ(a.Ident, "Montage");
    EXPECT_EQ(a.IDN, "EN-1");
    ASSERT_TRUE(r.Cutters.valid(a.CutterIndex));
    EXPECT_EQ(r.Cutters[a.CutterIndex].Ident, "Boule D12");
    ASSERT_EQ(a.NbHolder, 1);
    EXPECT_EQ(r.Holders[a.HolderList[1]].Ident, "Pince + Corps");
}

// Each component on its own: a listed one as a Reference naming the tool ID
// it was written under (its running number, not its index), inside a Holder
// element even when the cutter has no shank to open one.
TEST_F(VericutEcriture, StackComponentByComponentWithReferences)
{
    settings().VericutMultiHolder = true;
    ToolListe& lib = Librairie();
    const Holder prive = porte("Rallonge", 25, {pt(0, 0), pt(10, 0), pt(10, 25), pt(0, 25)});
    const int r = lib.addHolder(prive);
    Holder mandrin = prive;
    mandrin.Ident = "Mandrin";
    mandrin.AssemblyOnly = 0;
    mandrin.Length = 40;
    mandrin.Unit = "MM";
    mandrin.Profil = profil({pt(0, 0), pt(15, 0), pt(15, 40), pt(0, 40)});
    const int m = lib.addListedHolder(mandrin);
    ASSERT_EQ(m, 2);
    Cutter f = fraise("F", "ENDCUTTER", 10, 0, 20);
    f.AssemblyOnly = 1;
    Tool t;
    t.Ident = "Montage";
    t.Unit = "MM";
    t.CutterIndex = lib.addCutter(f);
    t.HolderList.append(m);
    t.HolderList.append(r);
    t.NbHolder = 2;
    t.LengthOutPut = 20;
    t.Length = 85;
    lib.addTool(t);
    const QString s = ecrire();
    EXPECT_EQ(apres(s, "</Cutter>", 3),
              (QStringList{"<Holder>", "<Reference ID=\"Mandrin\">", "<ToolID>Holder_1</ToolID>"}));
    EXPECT_EQ(apres(s, "<SOR ID=\"Rallonge\">", 20).mid(16, 4),
              (QStringList{"<Origin>", "<X>0</X>", "<Y>0</Y>", "<Z>60</Z>"}));

    const QString chemin = dir + "/pile.tls";
    ASSERT_EQ(Export_Vericut(chemin, -1), 0);
    model::reset();
    ASSERT_EQ(LECTURE_VERICUT::Lecture_Vericut_XML(chemin), 2);
    const ToolListe& l = Librairie();
    ASSERT_EQ(l.NB_Assm, 1);
    ASSERT_EQ(l.Tools[1].NbHolder, 2);
    EXPECT_EQ(l.Tools[1].HolderList[1], l.Comp_Ind[1]);
    EXPECT_EQ(l.Holders[l.Tools[1].HolderList[2]].Ident, "Rallonge");
}

TEST_F(VericutEcriture, SelectionOnlyInModeZeroAndUnwritablePathGivesFour)
{
    ToolListe& lib = Librairie();
    lib.addListedCutter(fraise("A", "ENDCUTTER", 10, 0, 20));
    lib.addListedCutter(fraise("B", "ENDCUTTER", 10, 0, 20));
    lib.Sel_Tool = 2;
    const QString s = ecrire(0);
    EXPECT_TRUE(s.contains("<Tool ID=\"Tool_2\""));
    EXPECT_FALSE(s.contains("<Description>A</Description>"));
    EXPECT_EQ(s.count("<Tool ID="), 1);
    EXPECT_EQ(Export_Vericut(dir + "/absent/x.tls", -1), 4);
}

// The test driver writes a native library as the Export menu does, and
// reads the file back.
TEST(VericutTltool, WriteThenRead)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const QString sortie = testenv::freshDir("tltool_vericut") + "/crafted.tls";
    const auto w = testenv::runTltoolText({"write", "vericut", testenv::fixture("native/crafted.xml"), sortie});
    EXPECT_EQ(w.code, 0) << w.err.toStdString();
    EXPECT_TRUE(w.out.contains("result 0")) << w.out.toStdString();
    const QByteArray octets = testenv::readAll(sortie);
    EXPECT_TRUE(octets.startsWith("<?xml version=\"1.0\"?>\r\n<CGTechToolLibrary Version=\"6.1\">\r\n"));
    const auto r = testenv::runTltoolText({"read", "vericut", sortie});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains("result -")) << r.out.toStdString();
}

// The box counts an assembly's lengths as lost only where reading the file
// back loses them: a usable length (no place: 0), a stored holder length
// that is not its stack's height (the stack's comes back), a component
// length inside an assembly where the component has no shape written (0).
// Lengths that come back are not counted.
TEST_F(VericutEcriture, LengthsCountedAsLostAreTheOnesTheReaderLoses)
{
    for (const bool plusieurs : {false, true}) {
        SCOPED_TRACE(plusieurs ? "component by component" : "one merged holder");
        model::reset();
        settings().VericutMultiHolder = plusieurs;
        ToolListe& lib = Librairie();
        Holder contour;
        contour.Ident = "Contour";
        contour.AssemblyOnly = 1;
        contour.Unit = "MM";
        contour.Length = 40;
        contour.Profil = profil({pt(0, 0), pt(15, 0), pt(15, 40), pt(0, 40)});
        contour.NbProfil = 4;
        Holder cone = contour;
        cone.Ident = "Cone";
        cone.Profil = VBArray<ProfilPoint>();
        cone.NbProfil = 0;
        cone.Length = 30;
        cone.CpDn.Diam = 20;
        cone.CpUp.Diam = 40;
        // A length without outline nor coupling diameters: nothing is drawn.
        Holder rien = cone;
        rien.Ident = "Rien";
        rien.CpDn.Diam = rien.CpUp.Diam = 0;
        rien.Length = 10;
        struct Cas {
            const char* nom;
            QList<Holder> pile;
            float utile;
            float ecart; // stored holder length less the stack's
        };
        const Cas cas[] = {{"Juste", {contour}, 0, 0},
                           {"Utile", {contour}, 15, 0},
                           {"Retapee", {contour, cone}, 0, 5},
                           {"Sans forme", {contour, rien}, 0, 0}};
        for (const Cas& c : cas) {
            Cutter f = fraise(c.nom, "ENDCUTTER", 10, 0, 20);
            f.Length = 30;
            f.AssemblyOnly = 1;
            Tool t;
            t.Ident = c.nom;
            t.Unit = "MM";
            t.CutterIndex = lib.addCutter(f);
            float h = 0;
            for (const Holder& x : c.pile) {
                t.HolderList.append(lib.addHolder(x));
                h += x.Length;
            }
            t.NbHolder = t.HolderList.count();
            t.LengthToolHolder = h + c.ecart;
            t.UseableLen = c.utile;
            t.LengthOutPut = 30;
            t.Length = 30 + h;
            lib.addTool(t);
        }
        QHash<QString, Tool> avant;
        QHash<QString, QList<float>> longueursAvant;
        for (const Tool& t : lib.Tools) {
            avant.insert(t.Ident, t);
            for (int k = 1; k <= t.HolderList.count(); ++k)
                longueursAvant[t.Ident] << lib.Holders[t.HolderList[k]].Length;
        }
        const QString chemin = dir + "/longueurs.tls";
        ASSERT_EQ(Export_Vericut(chemin, -1), 0);
        const Pertes p = Pertes_Ecriture();

        model::reset();
        ASSERT_GT(LECTURE_VERICUT::Lecture_Vericut_XML(chemin), 0);
        const ToolListe& l = Librairie();
        int utiles = 0, hauteurs = 0, composants = 0, relus = 0;
        for (const Tool& t : l.Tools) {
            if (!avant.contains(t.Ident))
                continue;
            ++relus;
            const Tool& a = avant.value(t.Ident);
            if (a.UseableLen != 0 && t.UseableLen == 0)
                ++utiles;
            if (std::fabs(a.LengthToolHolder - t.LengthToolHolder) > 1e-3f)
                ++hauteurs;
            // One merged holder comes back at the stack's height: the
            // lengths of its parts are the stack's.
            float relue = 0;
            for (int k = 1; k <= t.HolderList.count(); ++k)
                relue += l.Holders[t.HolderList[k]].Length;
            float ecrite = 0;
            for (const float x : longueursAvant.value(t.Ident))
                ecrite += x;
            if (std::fabs(relue - ecrite) > 1e-3f)
                ++composants;
        }
        EXPECT_EQ(relus, 4);
        EXPECT_EQ(p.assemblages, utiles);
        EXPECT_EQ(p.hauteursPile, hauteurs);
        EXPECT_EQ(utiles, 1);
        EXPECT_EQ(hauteurs, 1);
        // The component without shape comes back without length.
        EXPECT_EQ(p.composants, 1);
        EXPECT_LE(composants, 1);
    }
}

// A cutter longer than its cutting part, held by one cone only: the shank
// goes out as a cylinder before the cone, in the same Holder element. The
// shank alone is the cutter's; the cone after it stays the assembly's
// holder, whichever way the stack is written, and a listed cone (a tool of
// its own, referenced) comes back as the library's component.
TEST_F(VericutEcriture, ConeAfterTheShankCylinderStaysTheHolder)
{
    for (const auto& [plusieurs, listee] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(plusieurs ? "component by component" : "one merged holder");
        SCOPED_TRACE(listee ? "listed cone" : "cone of the assembly only");
        model::reset();
        settings().NameVericutShank.clear();
        settings().VericutMultiHolder = plusieurs;
        ToolListe& lib = Librairie();
        Holder cone;
        cone.Ident = "Cone";
        cone.AssemblyOnly = listee ? 0 : 1;
        cone.Unit = "MM";
        cone.Length = 30;
        cone.CpDn.Diam = 20;
        cone.CpUp.Diam = 40;
        Cutter f = fraise("F10", "ENDCUTTER", 10, 0, 20);
        f.TotalLen = 50;
        f.Length = 35;
        f.ShankDiam = 12;
        f.AssemblyOnly = 1;
        Tool t;
        t.Ident = "Montage";
        t.Unit = "MM";
        t.CutterIndex = lib.addCutter(f);
        t.HolderList.append(listee ? lib.addListedHolder(cone) : lib.addHolder(cone));
        t.NbHolder = 1;
        t.LengthOutPut = 35;
        t.Length = 65;
        lib.addTool(t);
        const QString s = ecrire();
        ASSERT_TRUE(s.contains("<Cylinder ID=\"Holder1\">"));
        const QString suite = listee ? "<Reference ID=\"Cone\">" : plusieurs ? "<Cone ID=\"Cone\">" : "<SOR ID=\"Cone\">";
        ASSERT_LT(s.indexOf("<Cylinder ID=\"Holder1\">"), s.lastIndexOf(suite));

        const QString chemin = dir + "/cone.tls";
        ASSERT_EQ(Export_Vericut(chemin, -1), 0);
        model::reset();
        ASSERT_GT(LECTURE_VERICUT::Lecture_Vericut_XML(chemin), 0);
        const ToolListe& l = Librairie();
        ASSERT_EQ(l.NB_Assm, 1);
        EXPECT_EQ(l.NB_Tool_Ind, 0);
        EXPECT_EQ(l.NB_Comp_Ind, listee ? 1 : 0);
        const Tool& a = l.Tools[1];
        EXPECT_EQ(a.Ident, "Montage");
        ASSERT_TRUE(l.Cutters.valid(a.CutterIndex));
        const Cutter& c = l.Cutters[a.CutterIndex];
        EXPECT_FLOAT_EQ(c.CutEdgeLen, 20);
        EXPECT_FLOAT_EQ(c.TotalLen, 50);
        EXPECT_FLOAT_EQ(c.ShankDiam, 12);
        ASSERT_EQ(a.NbHolder, 1);
        if (listee) {
            EXPECT_EQ(a.HolderList[1], l.Comp_Ind[1]);
        }
        const Holder& h = l.Holders[a.HolderList[1]];
        EXPECT_FLOAT_EQ(h.Length, 30);
        ASSERT_EQ(h.NbProfil, 4);
        EXPECT_FLOAT_EQ(h.Profil[2].X, 10);
        EXPECT_FLOAT_EQ(h.Profil[3].X, 20);
        EXPECT_FLOAT_EQ(a.LengthOutPut, 35);
    }
}

// A holder that stands exactly at the cutter's cutting length, with no shank
// written between, comes back as the holder (not as the cutter's shank), its
// length, outline and the tool's lengths kept, merged or written component
// by component, in millimetres or inches; written again it gives the same.
TEST_F(VericutEcriture, HolderAtTheCuttersLengthComesBackAsTheHolder)
{
    for (const auto& [plusieurs, unite] : {std::pair{false, "MM"}, {true, "MM"}, {false, "IN"}}) {
        SCOPED_TRACE(plusieurs ? "component by component" : "one merged holder");
        SCOPED_TRACE(unite);
        model::reset();
        settings().NameVericutShank.clear();
        settings().VericutMultiHolder = plusieurs;
        ToolListe& lib = Librairie();
        Cutter f = fraise("F10", "ENDCUTTER", 12.7f, 0, 25.4f, unite);
        f.AssemblyOnly = 1;
        Holder bloc;
        bloc.Ident = "Bloc";
        bloc.Unit = unite;
        bloc.AssemblyOnly = 1;
        bloc.Length = 101.6f;
        bloc.Profil = profil({pt(0, 0), pt(40, 0), pt(40, 101.6f), pt(0, 101.6f)});
        bloc.NbProfil = 4;
        Tool t;
        t.Ident = "Montage";
        t.Unit = unite;
        t.CutterIndex = lib.addCutter(f);
        t.HolderList.append(lib.addHolder(bloc));
        t.NbHolder = 1;
        t.LengthOutPut = 25.4f;
        t.Length = 127;
        lib.addTool(t);
        const QString premier = ecrire();

        model::reset();
        ASSERT_EQ(LECTURE_VERICUT::Lecture_Vericut_XML(dir + "/sortie.tls"), 1);
        const ToolListe& l = Librairie();
        ASSERT_EQ(l.NB_Assm, 1);
        EXPECT_EQ(l.NB_Tool_Ind, 0);
        const Tool& a = l.Tools[1];
        ASSERT_TRUE(l.Cutters.valid(a.CutterIndex));
        EXPECT_NEAR(l.Cutters[a.CutterIndex].CutEdgeLen, 25.4, 1e-4);
        EXPECT_EQ(l.Cutters[a.CutterIndex].NbProfil, 0);
        ASSERT_EQ(a.NbHolder, 1);
        const Holder& h = l.Holders[a.HolderList[1]];
        EXPECT_NEAR(h.Length, 101.6, 1e-4);
        ASSERT_EQ(h.NbProfil, 4);
        EXPECT_NEAR(h.Profil[1].Y, 0, 1e-4);
        EXPECT_NEAR(h.Profil[3].X, 40, 1e-4);
        EXPECT_NEAR(h.Profil[3].Y, 101.6, 1e-4);
        EXPECT_NEAR(a.LengthOutPut, 25.4, 1e-4);
        EXPECT_NEAR(a.Length, 127, 1e-4);
        EXPECT_EQ(ecrire(), premier);
    }
}

// A stack none of whose components has a shape is written without a holder
// part (a part of no solid is none), and the assembly is named: it comes
// back as a stand-alone cutter.
TEST_F(VericutEcriture, StackWithoutAnyShapeIsLeftOutAndNamed)
{
    ToolListe& lib = Librairie();
    Cutter f = fraise("DR-8", "TWISTCUTTER", 8, 0, 40);
    f.PointAng = 118;
    f.AssemblyOnly = 1;
    Tool t;
    t.Ident = "A & B";
    t.Unit = "MM";
    t.CutterIndex = lib.addCutter(f);
    for (const char* nom : {"HC-32", "EX-20"}) {
        Holder h;
        h.Ident = nom;
        h.AssemblyOnly = 1;
        t.HolderList.append(lib.addHolder(h));
    }
    t.NbHolder = 2;
    lib.addTool(t);
    Pertes_Ecriture() = Pertes();
    const QString s = ecrire();
    EXPECT_FALSE(s.contains("<SOR ID=\"HC-32")) << s.toStdString();
    EXPECT_FALSE(s.contains("<Holder>"));
    EXPECT_EQ(Pertes_Ecriture().sansPorte, QStringList{"A & B"});
    EXPECT_FALSE(Pertes_Ecriture().vide());

    model::reset();
    ASSERT_EQ(LECTURE_VERICUT::Lecture_Vericut_XML(dir + "/sortie.tls"), 1);
    const ToolListe& l = Librairie();
    EXPECT_EQ(l.NB_Assm, 0);
    ASSERT_EQ(l.NB_Tool_Ind, 1);
    EXPECT_FLOAT_EQ(l.Cutters[l.Tool_Ind[1]].Diameter, 8);
}

// What a machine runs on of each assembly read: its cutter's diameter and
// cutting length, its gauge length, out length and stack, each holder's
// length and outline.
QStringList machine()
{
    const ToolListe& l = Librairie();
    QStringList r;
    for (const Tool& t : l.Tools) {
        const float pile = model::Longueur_Pile(l, t);
        QString e = QStringLiteral("%1: cutter %2 cutting %6, gauge %3, out %4, stack %5")
                        .arg(t.Ident)
                        .arg(l.Cutters.valid(t.CutterIndex) ? l.Cutters[t.CutterIndex].Diameter : -1.f)
                        .arg(model::Longueur_Jauge(l, t, pile))
                        .arg(model::Longueur_Sortie(l, t, pile))
                        .arg(pile)
                        .arg(l.Cutters.valid(t.CutterIndex) ? l.Cutters[t.CutterIndex].CutEdgeLen : -1.f);
        for (int k = 1; k <= t.HolderList.count(); ++k) {
            const Holder& h = l.Holders[t.HolderList[k]];
            e += QStringLiteral("; %1 L%2").arg(h.Ident).arg(h.Length);
            // A point between two on the same height adds nothing to the shape
            // (a merged stack leaves it out).
            const VBArray<ProfilPoint>& p = h.Profil;
            for (int i = 1; i <= p.count(); ++i)
                if (i == 1 || i == p.count() || p[i - 1].Y != p[i].Y || p[i + 1].Y != p[i].Y)
                    e += QStringLiteral(" %1,%2").arg(double(p[i].X), 0, 'f', 3).arg(double(p[i].Y), 0, 'f', 3);
        }
        r << e;
    }
    for (int k = 1; k <= l.Tool_Ind.count(); ++k)
        r << QStringLiteral("stand-alone cutter ") + l.Cutters[l.Tool_Ind[k]].Ident;
    for (int k = 1; k <= l.Comp_Ind.count(); ++k)
        r << QStringLiteral("stand-alone component ") + l.Holders[l.Comp_Ind[k]].Ident;
    return r;
}

// Assemblies of VERICUT files of our own, read, written (the stack merged
// or component by component) and read back, keep every machine value and
// no loss of theirs is named: a one-piece cutter whose neck and shank part
// stands where its cutting part ends and rises above the gauge point (hung
// by its length alone it came back as the cutter's shank, the assembly as
// a stand-alone cutter); a holder and its extension without cutter (merged
// it came back as one stand-alone component; written part by part, the
// first part at 0 was written at its own length, every part above it
// raised by as much); an end mill drawn from the top down whose tip lies on
// an arc just below its points (its shank, written where the flutes' length
// says and not where the outline written ends, came back as a holder; its
// flutes' length, taken from the last point of the outline raised onto its
// tip, came back 1.5 micrometres longer); a
// drill whose plain shank is gripped lower than its flutes end (written
// again as an outline, the holder came first and the shank back as a
// holder).
TEST_F(VericutEcriture, AssembliesReadFromFilesComeBackWithTheirMachineValues)
{
    for (const char* fichier :
         {"retour_col_montant.tls", "retour_porte_sans_fraise.tls", "retour_pointe_sur_arc.tls", "retour_queue_cylindrique.tls"}) {
        for (const bool plusieurs : {false, true}) {
            SCOPED_TRACE(fichier);
            SCOPED_TRACE(plusieurs ? "component by component" : "one merged holder");
            model::reset();
            settings().NameVericutShank.clear();
            settings().VericutMultiHolder = plusieurs;
            ASSERT_EQ(LECTURE_VERICUT::Lecture_Vericut_XML(testenv::fixture(QStringLiteral("vericut/") + fichier)), 1);
            ASSERT_EQ(Librairie().NB_Assm, 1);
            const QStringList lu = machine();
            Pertes_Ecriture() = Pertes();
            const QString premier = ecrire();
            EXPECT_TRUE(Pertes_Ecriture().sansPorte.isEmpty());
            EXPECT_TRUE(Pertes_Ecriture().sansFraise.isEmpty());
            EXPECT_EQ(Pertes_Ecriture().piles, 0);
            model::reset();
            ASSERT_EQ(LECTURE_VERICUT::Lecture_Vericut_XML(dir + "/sortie.tls"), 1);
            EXPECT_EQ(machine().join('\n').toStdString(), lu.join('\n').toStdString());
            // Written again it comes back the same: the same file, but for a
            // tip on an arc, which the reader measures again from the seven
            // digits written (its points move by micrometres).
            const QString second = ecrire();
            if (QLatin1String(fichier) != QLatin1String("retour_pointe_sur_arc.tls")) {
                EXPECT_EQ(second, premier);
            }
            model::reset();
            ASSERT_EQ(LECTURE_VERICUT::Lecture_Vericut_XML(dir + "/sortie.tls"), 1);
            EXPECT_EQ(machine().join('\n').toStdString(), lu.join('\n').toStdString());
        }
    }
}

// Written component by component, a first holder without outline is
// written as the shape its length and couplings give, as a part the reader
// takes for a holder (a first Cone it takes for the cutter's shank), and
// one of no shape at all is not written (an empty Cone is no solid): the
// cutter keeps its sizes, the holders above their place and the gauge
// length, and the box names the holder left out.
TEST_F(VericutEcriture, FirstHolderWithoutOutlineIsNoConeWhenWrittenComponentByComponent)
{
    for (const bool forme : {true, false}) {
        SCOPED_TRACE(forme ? "lengths and couplings" : "no shape");
        model::reset();
        settings().NameVericutShank.clear();
        settings().VericutMultiHolder = true;
        Cutter f = fraise("F10", "ENDCUTTER", 10, 0, 30);
        f.AssemblyOnly = 1;
        Holder pince;
        pince.Ident = "Pince ER20";
        pince.AssemblyOnly = 1;
        pince.Length = 20;
        if (forme) {
            pince.CpDn.Diam = 10;
            pince.CpUp.Diam = 20;
        }
        const Holder mandrin = mandrinER20();
        assemblage("Montage ER20", &f, {pince, mandrin}, 30, 110);
        Pertes_Ecriture() = Pertes();
        const QString s = ecrire();
        EXPECT_FALSE(s.contains("<Cone")) << s.toStdString();
        EXPECT_EQ(s.contains("<SOR ID=\"Pince ER20\">"), forme);
        EXPECT_EQ(Pertes_Ecriture().sansForme, forme ? 0 : 1);

        model::reset();
        ASSERT_EQ(LECTURE_VERICUT::Lecture_Vericut_XML(dir + "/sortie.tls"), 1);
        const ToolListe& l = Librairie();
        ASSERT_EQ(l.NB_Assm, 1);
        EXPECT_EQ(l.NB_Tool_Ind, 0);
        const Tool& a = l.Tools[1];
        ASSERT_TRUE(l.Cutters.valid(a.CutterIndex));
        const Cutter& c = l.Cutters[a.CutterIndex];
        EXPECT_FLOAT_EQ(c.Diameter, 10);
        EXPECT_FLOAT_EQ(c.CutEdgeLen, 30);
        EXPECT_EQ(c.NbProfil, 0);
        const float pile = model::Longueur_Pile(l, a);
        EXPECT_NEAR(model::Longueur_Jauge(l, a, pile), 110, 1e-3);
        ASSERT_EQ(a.NbHolder, forme ? 2 : 1);
        const Holder& haut = l.Holders[a.HolderList[a.NbHolder]];
        EXPECT_EQ(haut.Ident, "Mandrin ER20");
        EXPECT_NEAR(haut.Length, 60, 1e-3);
        if (forme) {
            const Holder& bas = l.Holders[a.HolderList[1]];
            EXPECT_EQ(bas.Ident, "Pince ER20");
            EXPECT_NEAR(bas.Length, 20, 1e-3);
            EXPECT_NEAR(model::Longueur_Sortie(l, a, pile), 30, 1e-3);
        }
    }
}

// An assembly without cutter that would come back with fewer than two
// holder parts is named in the box: one shaped holder (it comes back as a
// stand-alone component).
TEST_F(VericutEcriture, AssemblyWithoutCutterOfOnePartIsNamed)
{
    for (const bool plusieurs : {false, true}) {
        SCOPED_TRACE(plusieurs ? "component by component" : "one merged holder");
        model::reset();
        settings().VericutMultiHolder = plusieurs;
        const Holder mandrin = mandrinER20();
        Holder vide;
        vide.Ident = "Entretoise";
        vide.AssemblyOnly = 1;
        assemblage("Porte ER20", nullptr, {vide, mandrin}, 0, 0);
        Pertes_Ecriture() = Pertes();
        ecrire();
        EXPECT_EQ(Pertes_Ecriture().sansFraise, QStringList{"Porte ER20"});
        EXPECT_FALSE(Pertes_Ecriture().vide());
        model::reset();
        ASSERT_EQ(LECTURE_VERICUT::Lecture_Vericut_XML(dir + "/sortie.tls"), 1);
        EXPECT_EQ(Librairie().NB_Assm, 0);
        EXPECT_EQ(Librairie().NB_Comp_Ind, 1);
    }
}

// Merged into one holder, a stack whose lower component's outline rises
// above its gauge length keeps the edge up to the joint: the point where
// the edge crosses it (left out with what stands above, the edge ran
// straight on to the next component, 8.5 mm wider half-way up).
TEST_F(VericutEcriture, MergedStackKeepsTheEdgeUpToEachJoint)
{
    settings().VericutMultiHolder = false;
    Cutter f = fraise("B8", "SPHERECUTTER", 8, 4, 20);
    f.AssemblyOnly = 1;
    const Holder tige = porte("Tige", 95, {pt(0, 0), pt(7, 0), pt(10, 48), pt(10, 100), pt(0, 100)});
    const Holder mandrin = porte("Mandrin", 50, {pt(0, 0), pt(27, 0), pt(30, 10), pt(30, 50), pt(0, 50)});
    assemblage("B8 long", &f, {tige, mandrin}, 20, 165);
    ecrire();

    model::reset();
    ASSERT_EQ(LECTURE_VERICUT::Lecture_Vericut_XML(dir + "/sortie.tls"), 1);
    const ToolListe& l = Librairie();
    ASSERT_EQ(l.NB_Assm, 1);
    const Tool& a = l.Tools[1];
    ASSERT_EQ(a.NbHolder, 1);
    const Holder& h = l.Holders[a.HolderList[1]];
    QStringList points;
    for (const ProfilPoint& q : h.Profil)
        points << QStringLiteral("%1,%2").arg(double(q.X)).arg(double(q.Y));
    EXPECT_EQ(points.join(' ').toStdString(), "0,0 7,0 10,48 10,95 27,95 30,105 30,145 0,145");
    EXPECT_NEAR(a.Length, 165, 1e-3);
}

// What the file cannot give back is named with the element the user finds
// again: an assembly's cutter with its assembly. A flat drill's 180 degrees
// are written as A = 0, which reads back as no point angle; a form mill's
// diameter comes back as the widest its outline reaches; a free-form
// cutter without an outline has no cutting part to write and is written as
// the mill its dimensions give (an empty Cutter came back without a type).
TEST_F(VericutEcriture, WhatACutterLosesIsNamedWithTheElementThatComesBack)
{
    settings().CreateLogFile = true;
    settings().VericutMultiHolder = true;
    Cutter barre = fraise("Barre", "BORINGCUTTER", 20, 0, 30);
    barre.AssemblyOnly = 1;
    Cutter plat = fraise("", "TWISTCUTTER", 8, 0, 40);
    plat.PointAng = 180;
    plat.AssemblyOnly = 1;
    assemblage("Tete A", &barre, {mandrinER20()}, 30, 90);
    assemblage("Foret plat", &plat, {mandrinER20()}, 40, 100);
    Cutter forme = fraise("Forme", "FREEFORMCUTTER", 12, 0, 20);
    Librairie().addListedCutter(forme);
    // A form mill whose outline reaches wider than its cutting diameter.
    Cutter large = fraise("Forme large", "FREEFORMCUTTER", 8, 0, 20);
    large.ProfilFF = profil({pt(0, 0), pt(4, 0), pt(4, 10), pt(5, 12), pt(5, 20), pt(0, 20)});
    large.NbProfilFF = large.ProfilFF.count();
    Librairie().addListedCutter(large);

    const QString journal = places::programPath(QStringLiteral("error.log"));
    QFile::remove(journal);
    Pertes_Ecriture() = Pertes();
    const QString s = ecrire();
    const QString dit = QString::fromLatin1(testenv::readAll(journal));
    for (const char* ligne :
         {"Tete A (Barre) : BORINGCUTTER -> FREEFORMCUTTER", "Foret plat : 180 -> 0", "Forme large : 8 -> 10"})
        EXPECT_TRUE(dit.contains(QLatin1String(ligne))) << ligne << "\n" << dit.toStdString();
    EXPECT_EQ(Pertes_Ecriture().angles, 1);
    EXPECT_EQ(Pertes_Ecriture().diametres, 1);
    EXPECT_EQ(Pertes_Ecriture().formes.proches, QStringList{"Forme (FREEFORMCUTTER -> ENDCUTTER)"});
    EXPECT_FALSE(s.contains("<Cutter>\r\n           </Cutter>")) << s.toStdString();

    // What the box says is what comes back.
    model::reset();
    ASSERT_GT(LECTURE_VERICUT::Lecture_Vericut_XML(dir + "/sortie.tls"), 0);
    const ToolListe& l = Librairie();
    ASSERT_EQ(l.NB_Assm, 2);
    EXPECT_EQ(l.Cutters[l.Tools[1].CutterIndex].Type, "FREEFORMCUTTER");
    EXPECT_EQ(l.Cutters[l.Tools[2].CutterIndex].Type, "TWISTCUTTER");
    EXPECT_EQ(l.Cutters[l.Tools[2].CutterIndex].PointAng, 0);
    ASSERT_EQ(l.NB_Tool_Ind, 2);
    const Cutter& relue = l.Cutters[l.Tool_Ind[1]];
    EXPECT_EQ(relue.Type, "ENDCUTTER");
    EXPECT_FLOAT_EQ(relue.Diameter, 12);
    EXPECT_FLOAT_EQ(relue.CutEdgeLen, 20);
    EXPECT_FLOAT_EQ(l.Cutters[l.Tool_Ind[2]].Diameter, 10);
    settings().CreateLogFile = false;
}

// An inch tool's shank stands where its cutting part ends as read back:
// the same seven digits as the flutes' length (written with more, the
// shank stood a hair above the cutter and came back as a holder).
TEST_F(VericutEcriture, InchCuttersShankComesBackOnTheCutter)
{
    settings().VericutMultiHolder = false;
    Cutter f = fraise("Fraise a fileter", "ENDCUTTER", 7.493f, 0, 19.05f, "IN");
    f.AssemblyOnly = 1;
    f.Profil = profil({pt(0, 0), pt(3.7465f, 0), pt(3.7465f, 3.175f), pt(4.7625f, 4.445f), pt(4.7625f, 33.35f),
                       pt(0, 33.35f)});
    f.NbProfil = f.Profil.count();
    f.TotalLen = 19.05f + 33.35f;
    assemblage("Filetage", &f, {mandrinER20()}, 19.05f + 33.35f, 19.05f + 33.35f + 60);
    Librairie().Tools[1].Unit = "IN";
    ecrire();

    model::reset();
    ASSERT_EQ(LECTURE_VERICUT::Lecture_Vericut_XML(dir + "/sortie.tls"), 1);
    const ToolListe& l = Librairie();
    ASSERT_EQ(l.NB_Assm, 1);
    const Tool& a = l.Tools[1];
    EXPECT_EQ(a.NbHolder, 1);
    const float pile = model::Longueur_Pile(l, a);
    EXPECT_NEAR(model::Longueur_Sortie(l, a, pile), 52.4f, 2e-3);
    EXPECT_NEAR(model::Longueur_Jauge(l, a, pile), 112.4f, 2e-3);
}

// A library the program saved keeps its assemblies with their holders,
// whatever stack an earlier version gave them: the core drills of vcore.xml
// hold their holders over their flutes (an out length of 3.74 under a
// cutting part of 170). Written without more, the reader took such a stack
// for the cutter's own body and gave back single cutters of 300; the cutter
// now says how far it stands out. Every other saved library and the test
// library keep their assemblies too.
TEST_F(VericutEcriture, SavedLibrariesKeepTheirAssembliesAndHolders)
{
    // Stacks merged into one part, or written part by part.
    for (const bool parPieces : {false, true}) {
        SCOPED_TRACE(parPieces ? "part by part" : "merged");
        settings().VericutMultiHolder = parPieces;
        const QStringList librairies = {testenv::sourcePath("../shared/corpus/saved/vcore.xml"),
                                        testenv::sourcePath("../shared/corpus/saved/din.xml"),
                                        testenv::sourcePath("../shared/corpus/saved/v4_m.xml"),
                                        testenv::sourcePath("../shared/corpus/saved/timm.xml"),
                                        testenv::fixture("native/crafted.xml")};
        for (const QString& source : librairies) {
            SCOPED_TRACE(source.toStdString());
            model::reset();
            ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(source, 1, QString()), 0);
            // Each assembly with a cutter and a stack: its name, lengths and
            // cutter's lengths.
            struct Attendu {
                QString ident;
                float longueur, sortie, coupe, totale;
                int pile;
            };
            QList<Attendu> attendus;
            for (const Tool& t : Librairie().Tools) {
                if (!Librairie().Cutters.valid(t.CutterIndex) || t.HolderList.count() == 0)
                    continue;
                const Cutter& c = Librairie().Cutters[t.CutterIndex];
                attendus.append({t.Ident, t.Length, t.LengthOutPut, c.CutEdgeLen, c.TotalLen, int(t.HolderList.count())});
            }
            ecrire();
            EXPECT_TRUE(Pertes_Ecriture().sansPorte.isEmpty());
            model::reset();
            ASSERT_GE(LECTURE_VERICUT::Lecture_Vericut_XML(dir + "/sortie.tls"), 0);
            const ToolListe& l = Librairie();
            ASSERT_EQ(l.Tools.count(), attendus.size());
            for (int k = 0; k < attendus.size(); ++k) {
                const Attendu& a = attendus[k];
                const Tool& t = l.Tools[k + 1];
                SCOPED_TRACE(a.ident.toStdString());
                EXPECT_EQ(t.Ident, a.ident);
                EXPECT_GE(t.HolderList.count(), 1);
                // vcore's: a stored out length, and the cutter's lengths.
                if (source.endsWith("vcore.xml")) {
                    EXPECT_NEAR(t.Length, a.longueur, 1e-3);
                    EXPECT_NEAR(t.LengthOutPut, a.sortie, 1e-3);
                    EXPECT_NEAR(l.Cutters[t.CutterIndex].CutEdgeLen, a.coupe, 1e-3);
                    EXPECT_NEAR(l.Cutters[t.CutterIndex].TotalLen, a.totale, 1e-3);
                    EXPECT_EQ(t.HolderList.count(), parPieces ? a.pile : 1);
                }
            }
        }
    }
}

// The stick-out is written only where the stack stands over the flutes: an
// APT cutter gives its cutting length with it (the reader would take the
// stick-out for it), and comes back standing out by it in its holder.
TEST_F(VericutEcriture, StackOverTheFlutesGivesTheStickOut)
{
    settings().VericutMultiHolder = false;
    Cutter f = fraise("Fraise", "ENDCUTTER", 10, 0, 40);
    f.AssemblyOnly = 1;
    assemblage("Dessus", &f, {mandrinER20()}, 15, 75);
    Cutter g = fraise("Fraise 2", "ENDCUTTER", 10, 0, 40);
    g.AssemblyOnly = 1;
    assemblage("Dessous", &g, {mandrinER20()}, 50, 110);
    const QString s = ecrire();
    EXPECT_EQ(s.count("<StickoutLength>"), 1);
    EXPECT_TRUE(s.contains("            <FluteLength>40</FluteLength>\r\n            <StickoutLength>15</StickoutLength>\r\n"
                           "          </Apt>"))
        << s.toStdString();

    model::reset();
    ASSERT_EQ(LECTURE_VERICUT::Lecture_Vericut_XML(dir + "/sortie.tls"), 2);
    const ToolListe& l = Librairie();
    ASSERT_EQ(l.NB_Assm, 2);
    const Tool& a = l.Tools[1];
    EXPECT_EQ(a.NbHolder, 1);
    EXPECT_NEAR(a.Length, 75, 1e-3);
    EXPECT_NEAR(a.LengthOutPut, 15, 1e-3);
    EXPECT_NEAR(l.Cutters[a.CutterIndex].CutEdgeLen, 40, 1e-3);
    EXPECT_NEAR(l.Holders[a.HolderList[1]].Length, 60, 1e-3);
    EXPECT_NEAR(l.Tools[2].LengthOutPut, 50, 1e-3);
}

// The file has no place for a plunge angle: the reader gives every cutter
// 90. A plunge angle given and other than that is named in the box with its
// element and its value, alone or in its assembly; none (0) and 90 are not.
TEST_F(VericutEcriture, PlungeAngleTheFileHasNoPlaceForIsNamed)
{
    Cutter seule = fraise("FR D10", "ENDCUTTER", 10, 0, 25);
    seule.PlungeAng = 15;
    Librairie().addListedCutter(seule);
    Cutter droite = fraise("FR D8", "ENDCUTTER", 8, 0, 20);
    droite.PlungeAng = 90;
    Librairie().addListedCutter(droite);
    Librairie().addListedCutter(fraise("FR D6", "ENDCUTTER", 6, 0, 15));
    Cutter montee = fraise("Cutter1", "ENDCUTTER", 12, 0, 30);
    montee.PlungeAng = 2.5f;
    montee.AssemblyOnly = 1;
    assemblage("T12", &montee, {mandrinER20()}, 30, 90);
    ecrire();
    const QStringList attendu = {"FR D10 : 15 -> 90", "T12 (Cutter1) : 2.5 -> 90"};
    EXPECT_EQ(Pertes_Ecriture().plongees, attendu);
    EXPECT_FALSE(Pertes_Ecriture().vide());
    const QString boite = model::Texte_Liste(Pertes_Ecriture().plongees, 22870);
    EXPECT_TRUE(boite.contains("2 " + Ressource::MyLoadResString(22870))) << boite.toStdString();
    EXPECT_TRUE(boite.contains("\r\n    FR D10 : 15 -> 90\r\n    T12 (Cutter1) : 2.5 -> 90")) << boite.toStdString();

    model::reset();
    ASSERT_GT(LECTURE_VERICUT::Lecture_Vericut_XML(dir + "/sortie.tls"), 0);
    for (const Cutter& c : Librairie().Cutters)
        EXPECT_FLOAT_EQ(c.PlungeAng, 90) << c.Ident.toStdString();
}

// A cutter whose holder grips it at or below the end of its cutting part
// (an inserted thread mill whose flutes run into the holder) and whose
// body reaches up through the holder: its shank is written from below the
// holder's foot, so that the reader stacks it first and takes it back on
// the cutter, not for a second holder standing above the first. Cutter,
// out, gauge and total lengths, holder and body outline come back as
// written (a holder over the flutes too), whether the
// holder is a library component or the assembly's own part, and whatever
// the holder mode.
TEST_F(VericutEcriture, CutterHeldOverItsFlutesAndReachingUpThroughItsHolderComesBackTheSame)
{
    // The length out of the holder above, at and below the end of the
    // cutting part; in inches (1" and 1") the two ends, equal, are written
    // each with its own rounding. A cutter without a body outline has its
    // shank written as a cylinder.
    struct Cas {
        float coupe, sortie;
        bool listee, plusieurs;
        const char* unite;
        bool contour = true;
    };
    const Cas cas[] = {
        {25, 30, true, false, "MM"},       {25, 25, true, false, "MM"},       {25, 20, true, false, "MM"},
        {25, 25, true, true, "MM"},        {25, 20, true, true, "MM"},        {25, 25, false, false, "MM"},
        {25, 20, false, false, "MM"},      {25, 20, false, true, "MM"},       {25, 0.5f, true, false, "MM"},
        {25.4f, 25.4f, true, false, "IN"}, {25.4f, 25.4f, true, true, "IN"},  {38.1f, 25.4f, true, false, "IN"},
        {25, 20, true, false, "MM", false}, {25.4f, 25.4f, true, false, "IN", false},
    };
    const VBArray<ProfilPoint> corps = profil({pt(0, 0), pt(4, 0), pt(4, 10), pt(5, 12), pt(5, 95), pt(0, 95)});
    for (const Cas& k : cas) {
        SCOPED_TRACE(testing::Message() << "cutting " << k.coupe << ", out " << k.sortie
                                        << (k.listee ? ", library holder" : ", own holder")
                                        << (k.plusieurs ? ", component by component" : "") << ", " << k.unite
                                        << (k.contour ? "" : ", no body outline"));
        model::reset();
        settings().NameVericutShank.clear();
        settings().VericutMultiHolder = k.plusieurs;
        ToolListe& lib = Librairie();
        Cutter f = fraise("Fraise a fileter", "ENDCUTTER", 10, 0, k.coupe, k.unite);
        f.AssemblyOnly = 1;
        if (k.contour) {
            f.Profil = corps;
            f.NbProfil = corps.count();
        }
        f.TotalLen = k.coupe + 95;
        f.Length = k.sortie;
        Holder h = mandrinER20();
        h.Unit = k.unite;
        Tool t;
        t.Ident = "Filetage";
        t.Unit = k.unite;
        t.CutterIndex = lib.addCutter(f);
        if (k.listee) {
            h.AssemblyOnly = 0;
            t.HolderList.append(lib.addListedHolder(h));
        } else {
            t.HolderList.append(lib.addHolder(h));
        }
        t.NbHolder = 1;
        t.LengthOutPut = k.sortie;
        t.Length = k.sortie + 60;
        lib.addTool(t);
        const QString premier = ecrire();

        model::reset();
        ASSERT_EQ(LECTURE_VERICUT::Lecture_Vericut_XML(dir + "/sortie.tls"), k.listee ? 2 : 1);
        const ToolListe& l = Librairie();
        ASSERT_EQ(l.NB_Assm, 1);
        const Tool& a = l.Tools[1];
        EXPECT_EQ(a.NbHolder, 1);
        if (a.NbHolder != 1)
            continue;
        EXPECT_NEAR(l.Holders[a.HolderList[1]].Length, 60, 2e-3);
        const float pile = model::Longueur_Pile(l, a);
        EXPECT_NEAR(model::Longueur_Sortie(l, a, pile), k.sortie, 2e-3);
        EXPECT_NEAR(model::Longueur_Jauge(l, a, pile), k.sortie + 60, 2e-3);
        ASSERT_TRUE(l.Cutters.valid(a.CutterIndex));
        const Cutter& c = l.Cutters[a.CutterIndex];
        EXPECT_NEAR(c.CutEdgeLen, k.coupe, 2e-3);
        // A holder standing over the flutes: the stick-out is written, and
        // the shank still stands where the cutting part ends.
        EXPECT_NEAR(c.TotalLen, k.coupe + 95, 2e-3);
        EXPECT_NEAR(c.Diameter, 10, 2e-3);
        ASSERT_EQ(c.NbProfil, k.contour ? corps.count() : 4);
        for (int i = 1; k.contour && i <= corps.count(); ++i) {
            EXPECT_NEAR(c.Profil[i].X, corps[i].X, 2e-3) << i;
            EXPECT_NEAR(c.Profil[i].Y, corps[i].Y, 2e-3) << i;
        }
        // Written again, the same file (in inches the reader, taking the
        // body's heights from above the cutting part, may move a seventh
        // digit).
        if (QLatin1String(k.unite) == QLatin1String("MM")) {
            EXPECT_EQ(ecrire(), premier);
        }
    }
}

} // namespace

namespace {

// An APT end mill whose plain neck runs up to its shank (flutes 20, body 40
// standing from 40 up, 80 overall, as VERICUT libraries give a mill of H 40
// and FluteLength 20): its height is where the body stands and its flutes
// are given apart, so that it comes back with its cutting length, total
// length and body where they were, alone or in an assembly, in millimetres
// and in inches. An APT cutter without body gives its shank diameter on
// the element.
TEST_F(VericutEcriture, AptCutterWhoseBodyStandsAboveItsFlutesComesBackTheSame)
{
    const VBArray<ProfilPoint> corps = profil({pt(0, 0), pt(5, 0), pt(5, 40), pt(0, 40)});
    for (const char* unite : {"MM", "IN"}) {
        for (const bool dansAssemblage : {false, true}) {
            SCOPED_TRACE(testing::Message() << unite << (dansAssemblage ? ", in an assembly" : ", alone"));
            model::reset();
            Cutter f = fraise("Fraise col", "ENDCUTTER", 10, 0, 20, unite);
            f.Profil = corps;
            f.NbProfil = corps.count();
            f.TotalLen = 80;
            f.Length = 80;
            Cutter sansCorps = fraise("Fraise queue", "ENDCUTTER", 10, 0, 30, unite);
            sansCorps.ShankDiam = 8;
            Librairie().addListedCutter(sansCorps);
            if (dansAssemblage) {
                f.AssemblyOnly = 1;
                f.Length = 90;
                Holder h = mandrinER20();
                h.Unit = unite;
                ToolListe& lib = Librairie();
                Tool t;
                t.Ident = "Montage col";
                t.Unit = unite;
                t.CutterIndex = lib.addCutter(f);
                t.HolderList.append(lib.addHolder(h));
                t.NbHolder = 1;
                t.LengthOutPut = 90;
                t.Length = 150;
                lib.addTool(t);
            } else {
                Librairie().addListedCutter(f);
            }
            const QString texte = ecrire();
            EXPECT_TRUE(texte.contains("<FluteLength>")) << texte.toStdString();
            EXPECT_TRUE(Pertes_Ecriture().totales.isEmpty()) << Pertes_Ecriture().totales.join(", ").toStdString();

            model::reset();
            ASSERT_GT(LECTURE_VERICUT::Lecture_Vericut_XML(dir + "/sortie.tls"), 0);
            const ToolListe& l = Librairie();
            const Cutter* lue = nullptr;
            const Cutter* queue = nullptr;
            for (const Cutter& c : l.Cutters) {
                if (c.Ident == "Fraise queue")
                    queue = &c;
                else if (c.NbProfil > 0)
                    lue = &c;
            }
            ASSERT_TRUE(queue && lue);
            EXPECT_NEAR(queue->ShankDiam, 8, 2e-3);
            EXPECT_NEAR(lue->CutEdgeLen, 20, 2e-3);
            EXPECT_NEAR(lue->TotalLen, 80, 2e-3);
            ASSERT_EQ(lue->NbProfil, corps.count());
            for (int i = 1; i <= corps.count(); ++i) {
                EXPECT_NEAR(lue->Profil[i].X, corps[i].X, 2e-3) << i;
                EXPECT_NEAR(lue->Profil[i].Y, corps[i].Y, 2e-3) << i;
            }
            if (dansAssemblage) {
                ASSERT_EQ(l.NB_Assm, 1);
                EXPECT_EQ(l.Tools[1].NbHolder, 1);
                const float pile = model::Longueur_Pile(l, l.Tools[1]);
                EXPECT_NEAR(model::Longueur_Sortie(l, l.Tools[1], pile), 90, 2e-3);
            }
        }
    }
}

// A step drill or a centre drill without a step or chamfer angle (0, none
// given) has a flat step: its outline stays within its cutting length (the
// tangent of 90° put the step's top out of reach).
TEST_F(VericutEcriture, StepWithoutAngleIsFlat)
{
    Cutter etage = fraise("Etage", "STEPCUTTER", 8, 0, 40);
    etage.PointAng = 118;
    etage.LargeDiam = 12;
    etage.StepLen = 15;
    Cutter centre = fraise("Centre", "CENTERCUTTER", 10, 0, 20);
    centre.PointAng = 118;
    centre.DrillDiam = 4;
    centre.DrillLen = 6;
    for (const Cutter& c : {etage, centre}) {
        SCOPED_TRACE(c.Ident.toStdString());
        const VBArray<ProfilPoint> p = Points_Fraise(c);
        ASSERT_EQ(p.count(), 6);
        for (const ProfilPoint& q : p)
            EXPECT_LE(q.Y, c.CutEdgeLen + 1e-3);
        EXPECT_NEAR(p[4].Y, p[3].Y, 1e-4);
    }
}

// A cutter written as its outline or as another shape comes back with the
// values the reader works out from what is written: each one that differs
// is named in the box with its element and both values, the diameter and
// point angle of the outline, the total length at the top of the shank
// written, the shank at its widest; a tool written without a cutting part
// is named for its lengths and shank; a turning tool for its total length.
TEST_F(VericutEcriture, ValuesTheReaderWorksOutAgainAreNamedWithBothValues)
{
    // A centre drill whose stored diameter is its pilot's: the outline
    // reaches the body's.
    Cutter centre = fraise("Centre", "CENTERCUTTER", 2, 0, 12);
    centre.PointAng = 120;
    centre.ChamferAng = 60;
    centre.DrillDiam = 5;
    centre.DrillLen = 3;
    centre.TotalLen = 40;
    centre.ShankDiam = 6;
    Librairie().addListedCutter(centre);
    // A face mill written as an end mill, its body wider than its shank.
    Cutter surfacage = fraise("Surfacage", "ENDCUTTER", 50, 0, 6);
    surfacage.ShankDiam = 22;
    surfacage.TotalLen = 46;
    surfacage.Profil = profil({pt(0, 0), pt(25, 0), pt(25, 10), pt(11, 10), pt(11, 40), pt(0, 40)});
    surfacage.NbProfil = surfacage.Profil.count();
    Librairie().addListedCutter(surfacage);
    Cutter palpeur = fraise("Palpeur", "TOUCHPROBE", 6, 0, 10);
    palpeur.TotalLen = 50;
    Librairie().addListedCutter(palpeur);
    ecrire();
    const Pertes& p = Pertes_Ecriture();
    EXPECT_TRUE(p.noms.value(22699).contains("Centre : 2 -> 5")) << p.noms.value(22699).join(", ").toStdString();
    EXPECT_TRUE(p.anglesContour.contains("Centre : 120 -> 0")) << p.anglesContour.join(", ").toStdString();
    EXPECT_TRUE(p.queues.contains("Surfacage : 22 -> 50")) << p.queues.join(", ").toStdString();
    EXPECT_TRUE(p.sansPartie.contains("Palpeur"));
    // The box lists them under their counts, in both languages.
    for (const int langue : {1036, 1033}) {
        settings().MYLangId = langue;
        const QString boite = model::Texte_Liste(p.anglesContour, 23223) + model::Texte_Liste(p.queues, 23225);
        EXPECT_TRUE(boite.contains("1 " + Ressource::MyLoadResString(23223) + "\r\n    Centre : 120 -> 0"))
            << boite.toStdString();
    }

    // Read back, the values are those named.
    model::reset();
    ASSERT_GT(LECTURE_VERICUT::Lecture_Vericut_XML(dir + "/sortie.tls"), 0);
    for (const Cutter& c : Librairie().Cutters) {
        if (c.Ident == "Centre") {
            EXPECT_NEAR(c.Diameter, 5, 2e-3);
            EXPECT_EQ(c.PointAng, 0);
        } else if (c.Ident == "Surfacage") {
            EXPECT_NEAR(c.ShankDiam, 50, 2e-3);
            EXPECT_NEAR(c.TotalLen, 46, 2e-3);
        }
    }
}

} // namespace
