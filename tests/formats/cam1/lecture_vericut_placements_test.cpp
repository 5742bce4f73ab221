// Where a VERICUT tool library puts each part of a tool, and where the
// library read from it puts them: the out length and the holder's gauge
// length come from the parts' origins, outlines and gauge point, whatever
// way the file places the cutter, its shank and the chuck (the shank by the
// Holder's origin or its own, no origin at all, the chuck listed first,
// inches, a chuck outline that holds its bore, a cutting profile drawn from
// its top). Read, written back and read again, every part stands where the
// file had it. The shipped library's assemblies are written with a shape for
// every holder stack.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>

#include "core/ressource.h"
#include "core/settings.h"
#include "formats/cam1/ecriture_vericut.h"
#include "formats/cam1/lecture_vericut_reconstruction.h"
#include "formats/cam1/lecture_vericut_xml.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "support/tltool_run.h"
#include "formats/cam1/vericut_essai.h"

#include <algorithm>
#include <limits>

using namespace LECTURE_VERICUT;

namespace {

QString nombre(double v) { return QString::number(v, 'g', 6); }

bool centre(const ProfilPoint& p) { return p.Kind == "M" || p.Kind == "NM"; }

// Lowest and highest height of an outline's points raised by `z`.
void etendue(const VBArray<ProfilPoint>& p, int n, double z, double& bas, double& haut, double* rayon = nullptr)
{
    for (int i = 1; i <= std::min(n, p.count()); ++i) {
        if (centre(p[i]))
            continue;
        bas = std::min(bas, z + p[i].Y);
        haut = std::max(haut, z + p[i].Y);
        if (rayon)
            *rayon = std::max(*rayon, double(p[i].X));
    }
}

QString intervalle(double bas, double haut)
{
    if (bas > haut)
        return "-";
    return "[" + nombre(bas) + "," + nombre(haut) + "]";
}

// Where each part of an assembly stands in the tool, from its tip: the out
// length, the gauge length and the holder stack's, the cutting part, the
// cutter's body (its heights start where the cutting part ends), and the
// holder stack's outline (each component above the ones before it) with its
// largest radius.
QString placement(const ToolListe& lib, const Tool& t)
{
    const Cutter& f = lib.Cutters.get(t.CutterIndex);
    const double inf = std::numeric_limits<double>::infinity();
    double cb = inf, ch = -inf;
    if (f.NbProfilFF > 0) {
        etendue(f.ProfilFF, f.NbProfilFF, 0, cb, ch);
    } else {
        cb = 0;
        ch = f.CutEdgeLen;
    }
    double qb = inf, qh = -inf;
    etendue(f.Profil, f.NbProfil, f.CutEdgeLen, qb, qh);
    double pb = inf, ph = -inf, r = 0;
    double z = t.LengthOutPut;
    for (int k = 1; k <= t.HolderList.count(); ++k) {
        const Holder& h = lib.Holders.get(t.HolderList[k]);
        etendue(h.Profil, h.NbProfil, z, pb, ph, &r);
        z += h.Length;
    }
    return t.IDN + " sortie=" + nombre(t.LengthOutPut) + " L=" + nombre(t.Length) + " porte=" +
           nombre(t.LengthToolHolder) + " coupe=" + intervalle(cb, ch) + " corps=" + intervalle(qb, qh) +
           " pile=" + intervalle(pb, ph) + " r=" + nombre(r);
}

QStringList placements()
{
    QStringList l;
    const ToolListe& lib = Librairie();
    for (const Tool& t : lib.Tools)
        l << placement(lib, t);
    return l;
}

class VericutPlacements : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = vericut_essai::preparer();
        reconstruction() = Reconstruction_Complete();
    }
    void TearDown() override
    {
        settings().VericutMultiHolder = false;
        model::reset();
    }
    // A fixture copied into the test's folder and read.
    int lire(const QString& nom)
    {
        const QString c = dir + "/" + nom;
        EXPECT_TRUE(testenv::writeAll(c, testenv::readAll(testenv::fixture("vericut/" + nom))));
        return Lecture_Vericut_XML(c);
    }
    QString dir;
    ScriptedUi ui;
};

struct Cas {
    const char* fichier;
    QStringList attendus;
};

// Every way of placing the parts gives the tool that stands on the machine:
// Ø10 cutter of 25 flutes on a 50 mm shank, 39 out of an HSK63 chuck whose
// gauge length is 85 (gauge point at 124), whatever the layout.
const Cas cas[] = {
    {"placement_atelier.tls",
     {"12 sortie=39 L=124 porte=85 coupe=[0,25] corps=[25,75] pile=[39,156] r=31.5",
      "13 sortie=39 L=124 porte=85 coupe=[0,25] corps=[25,75] pile=[39,156] r=31.5"}},
    {"placement_sans_origine.tls", {"14 sortie=39 L=124 porte=85 coupe=[0,25] corps=[25,75] pile=[39,156] r=31.5"}},
    {"placement_ordre.tls", {"15 sortie=39 L=124 porte=85 coupe=[0,25] corps=[25,75] pile=[39,156] r=31.5"}},
    {"placement_pouces.tls",
     {"16 sortie=38.1 L=127 porte=88.9 coupe=[0,25.4] corps=[25.4,76.2] pile=[38.1,158.75] r=31.75"}},
    // The chuck's outline starts at the bottom of its bore: its length is
    // never negative; without a gauge point it is its outline's height above
    // its lowest point, less the cone on top (as for any holder outline).
    {"placement_alesage.tls",
     {"17 sortie=30 L=100 porte=70 coupe=[0,20] corps=[20,60] pile=[30,132] r=25",
      "18 sortie=30 L=100 porte=70 coupe=[0,20] corps=[20,60] pile=[30,127] r=25"}},
    // Drawn from its top: the tip stays at 0.
    {"placement_profil_coupe.tls",
     {"19 sortie=45 L=130 porte=85 coupe=[0,30] corps=[30,70] pile=[45,162] r=31.5"}},
    // A shank drawn in steps, of as many points as a holder's outline, is
    // the cutter's by its name: the chuck still stands at the out length.
    {"placement_queue_etagee.tls",
     {"20 sortie=39 L=124 porte=85 coupe=[0,25] corps=[25,75] pile=[39,156] r=31.5"}},
};

TEST_F(VericutPlacements, EveryLayoutGivesThePartsWhereTheFileHasThem)
{
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier);
        model::reset();
        ASSERT_GT(lire(c.fichier), 0);
        EXPECT_EQ(placements().join('\n').toStdString(), c.attendus.join('\n').toStdString());
        const ToolListe& lib = Librairie();
        for (const Tool& t : lib.Tools) {
            // The shank went into the cutter: the chuck alone holds it, at
            // the out length, its outline from its lowest point up.
            ASSERT_EQ(t.NbHolder, 1);
            const Holder& h = lib.Holders[t.HolderList[1]];
            EXPECT_TRUE(h.Ident.startsWith("Mandrin")) << h.Ident.toStdString();
            EXPECT_FLOAT_EQ(h.Length, t.LengthToolHolder);
            EXPECT_GT(h.Length, 0);
            double bas = 1e9, haut = -1e9;
            etendue(h.Profil, h.NbProfil, 0, bas, haut);
            EXPECT_NEAR(bas, 0, 1e-4);
            const Cutter& f = lib.Cutters[t.CutterIndex];
            EXPECT_FLOAT_EQ(f.Length, t.LengthOutPut);
            EXPECT_FLOAT_EQ(f.TotalLen, float(f.CutEdgeLen + f.Profil[f.Profil.count()].Y));
        }
    }
}

// Read, written as the Export menu writes (the stack as one component, or
// each at its height with the multi-holder setting) and read again: every
// part stands where the first read put it.
TEST_F(VericutPlacements, WrittenBackEveryPartStaysInPlace)
{
    for (const bool multi : {false, true}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(QString("%1 %2").arg(c.fichier).arg(multi).toStdString());
            model::reset();
            settings().VericutMultiHolder = multi;
            ASSERT_GT(lire(c.fichier), 0);
            const QStringList avant = placements();
            const QString sortie = dir + "/retour.tls";
            ASSERT_EQ(ECRITURE_XML_VERICUT::Export_Vericut(sortie, -1), 0);
            EXPECT_EQ(ECRITURE_XML_VERICUT::Pertes_Ecriture().sansForme, 0);
            model::reset();
            ASSERT_GT(Lecture_Vericut_XML(sortie), 0);
            EXPECT_EQ(placements().join('\n').toStdString(), avant.join('\n').toStdString());
        }
    }
}

// The file read by the test driver gives the same lengths.
TEST(VericutPlacementsTltool, ReadGivesTheOutAndGaugeLengths)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const struct {
        const char* fichier;
        QStringList lignes;
    } lectures[] = {
        {"vericut/placement_atelier.tls", {"  Length=124\n", "  LengthToolHolder=85\n", "  LengthOutPut=39\n"}},
        {"vericut/placement_alesage.tls",
         {"  Length=1e+02\n", "  LengthToolHolder=7e+01\n", "  LengthOutPut=3e+01\n"}},
        {"vericut/placement_pouces.tls", {"  Length=127\n", "  LengthToolHolder=88.9\n", "  LengthOutPut=38.1\n"}},
    };
    for (const auto& l : lectures) {
        SCOPED_TRACE(l.fichier);
        const auto r = testenv::runTltoolText({"read", "vericut", testenv::fixture(l.fichier)});
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        for (const QString& ligne : l.lignes)
            EXPECT_TRUE(r.out.contains(ligne)) << ligne.toStdString() << r.out.toStdString();
        EXPECT_FALSE(r.out.contains(QRegularExpression("\n  *Length(ToolHolder|OutPut)?=-")));
    }
}

// The shipped library written for VERICUT: every holder stack has a shape
// (the components' lengths and coupling diameters where they have no
// outline), stacked at their heights above the out length; a collet of no
// length and no outline is named. Read back, each assembly has its lengths.
TEST_F(VericutPlacements, ShippedLibraryEveryStackHasAShape)
{
    ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(testenv::sourcePath("cnf/tool.xml"), 1, QString()), 0);
    const ToolListe& lib = Librairie();
    ASSERT_GT(lib.NB_Assm, 0);
    QHash<QString, QString> longueurs;
    // The collets of no length and the spindles, in the assemblies and on
    // their own.
    int sansForme = 0;
    for (const int i : lib.Comp_Ind)
        sansForme += lib.Holders[i].NbProfil == 0 && lib.Holders[i].Length == 0 ? 1 : 0;
    for (const Tool& t : lib.Tools) {
        longueurs.insert(t.IDN, nombre(t.LengthOutPut) + " " + nombre(t.Length));
        for (int k = 1; k <= t.HolderList.count(); ++k) {
            const Holder& h = lib.Holders[t.HolderList[k]];
            if (h.NbProfil == 0 && h.Length == 0)
                ++sansForme;
        }
    }
    const QString chemin = dir + "/livree.tls";
    ASSERT_EQ(ECRITURE_XML_VERICUT::Export_Vericut(chemin, -1), 0);
    EXPECT_EQ(ECRITURE_XML_VERICUT::Pertes_Ecriture().sansForme, sansForme);
    EXPECT_GT(sansForme, 0);
    const QString texte = QString::fromLatin1(testenv::readAll(chemin));
    // Every SOR has an outline: more than its one starting point.
    const QStringList sors = texte.split("<SOR ID=").mid(1);
    ASSERT_FALSE(sors.isEmpty());
    for (const QString& s : sors) {
        const QString corps = s.left(s.indexOf("</SOR>"));
        EXPECT_GE(corps.count("<Pt>"), 3) << corps.left(80).toStdString();
    }
    model::reset();
    ASSERT_GT(Lecture_Vericut_XML(chemin), 0);
    const ToolListe& r = Librairie();
    ASSERT_EQ(r.NB_Assm, longueurs.size());
    for (const Tool& t : r.Tools) {
        SCOPED_TRACE(t.IDN.toStdString());
        EXPECT_EQ(nombre(t.LengthOutPut) + " " + nombre(t.Length), longueurs.value(t.IDN));
        ASSERT_EQ(t.NbHolder, 1);
        // The stack's outline reaches from the out length up to the gauge length.
        double bas = 1e9, haut = -1e9;
        const Holder& h = r.Holders[t.HolderList[1]];
        etendue(h.Profil, h.NbProfil, t.LengthOutPut, bas, haut);
        EXPECT_FLOAT_EQ(float(bas), t.LengthOutPut);
        EXPECT_FLOAT_EQ(float(haut), t.Length);
        EXPECT_FLOAT_EQ(t.LengthToolHolder, t.Length - t.LengthOutPut);
    }
}

// A collet outline with an arc under a chuck that has none: the chuck's
// shape from its length and couplings stands above the collet's length.
TEST_F(VericutPlacements, ChuckWithoutOutlineStandsAboveTheCollet)
{
    ToolListe& lib = Librairie();
    Holder pince;
    pince.Ident = "Pince";
    pince.AssemblyOnly = 1;
    pince.Length = 10;
    for (const ProfilPoint& p : {ProfilPoint{0, 0, "C", {}, {}}, ProfilPoint{8, 0, "C", {}, {}},
                                 ProfilPoint{8, 5, "M", {}, {}}, ProfilPoint{13, 5, "C", {}, {}},
                                 ProfilPoint{13, 10, "C", {}, {}}, ProfilPoint{0, 10, "C", {}, {}}})
        pince.Profil.append(p);
    pince.NbProfil = pince.Profil.count();
    Holder mandrin;
    mandrin.Ident = "Mandrin";
    mandrin.AssemblyOnly = 1;
    mandrin.Length = 100;
    mandrin.CpDn.Type = "FORM";
    mandrin.CpDn.Diam = 33;
    mandrin.CpUp.Type = "FORM";
    mandrin.CpUp.Diam = 63;
    Holder sans = mandrin;
    sans.Ident = "Sans forme";
    sans.CpDn.Diam = sans.CpUp.Diam = 0;
    Cutter f;
    f.Ident = "F";
    f.Type = "ENDCUTTER";
    f.NumType = 2;
    f.Diameter = 10;
    f.CutEdgeLen = f.Length = f.TotalLen = 30;
    f.AssemblyOnly = 1;
    Tool t;
    t.Ident = "Montage";
    t.IDN = "M1";
    t.Unit = "MM";
    t.CutterIndex = lib.addCutter(f);
    t.HolderList.append(lib.addHolder(pince));
    t.HolderList.append(lib.addHolder(mandrin));
    t.HolderList.append(lib.addHolder(sans));
    t.NbHolder = 3;
    t.LengthOutPut = 30;
    t.LengthToolHolder = 210;
    t.Length = 240;
    lib.addTool(t);
    const QString chemin = dir + "/pince.tls";
    ASSERT_EQ(ECRITURE_XML_VERICUT::Export_Vericut(chemin, -1), 0);
    // The component of neither outline nor coupling diameters is named.
    EXPECT_EQ(ECRITURE_XML_VERICUT::Pertes_Ecriture().sansForme, 1);
    model::reset();
    ASSERT_EQ(Lecture_Vericut_XML(chemin), 1);
    const ToolListe& r = Librairie();
    ASSERT_EQ(r.NB_Assm, 1);
    const Holder& h = r.Holders[r.Tools[1].HolderList[1]];
    QStringList l;
    for (const ProfilPoint& p : h.Profil)
        l << QString("%1 %2 %3").arg(p.Kind).arg(double(p.X)).arg(double(p.Y));
    // The collet with its arc, then the chuck's cone from Ø33 to Ø63,
    // closed on the axis above the last shape.
    EXPECT_EQ(l, (QStringList{"C 0 0", "C 8 0", "M 8 5", "C 13 5", "C 13 10", "C 16.5 10", "C 31.5 110",
                              "C 0 110"}));
    EXPECT_FLOAT_EQ(r.Tools[1].LengthOutPut, 30);
    EXPECT_FLOAT_EQ(r.Tools[1].Length, 240);
}

// Parts placed within the Holder's own Origin (a VERICUT 6.2 library's end
// mills): a part's own Origin counts from the Holder's, and a Holder within
// the Holder adds its Origin, at any depth. The neck at the Holder's Origin
// goes into the cutter; the Morse taper, its outline hanging 15 below its
// placement over the neck, starts the holder where that outline starts. A
// neck and a shank drawn apart make one cutter of the whole length. A chuck
// whose outline hangs below its own Origin stands from the lowest point of
// that outline, up to the gauge point, and never becomes the cutter's shank.
TEST_F(VericutPlacements, PartsPlacedWithinTheHoldersOrigin)
{
    ASSERT_EQ(lire("placement_holder_imbrique.tls"), 3);
    const QString attendu = "sortie=51 L=135 porte=84 coupe=[0,50] corps=[50,66] pile=[51,135] r=9";
    EXPECT_EQ(placements().join('\n').toStdString(), ("21 " + attendu + "\n22 " + attendu).toStdString());
    const ToolListe& lib = Librairie();
    for (const Tool& t : lib.Tools) {
        SCOPED_TRACE(t.IDN.toStdString());
        ASSERT_EQ(t.NbHolder, 1);
        EXPECT_EQ(lib.Holders[t.HolderList[1]].Ident, "Cone morse 2");
        EXPECT_GE(t.LengthOutPut, lib.Cutters[t.CutterIndex].CutEdgeLen);
    }
    // The one-piece cutter: no holder, the whole length, its body in one.
    ASSERT_EQ(lib.NB_Tool_Ind, 1);
    const Cutter& f = lib.Cutters[lib.Tool_Ind[1]];
    EXPECT_EQ(f.IDN, "23");
    EXPECT_FLOAT_EQ(f.Length, 110);
    EXPECT_FLOAT_EQ(f.TotalLen, 110);
    EXPECT_FLOAT_EQ(f.ShankDiam, 12);
    QStringList corps;
    for (const ProfilPoint& p : f.Profil)
        corps << nombre(p.X) + " " + nombre(p.Y);
    EXPECT_EQ(corps, (QStringList{"0 0", "5.5 0", "5.5 13", "6 13", "6 70", "0 70"}));
    EXPECT_EQ(lib.NB_Comp, 2);

    model::reset();
    ASSERT_EQ(lire("placement_mandrin_pendu.tls"), 1);
    EXPECT_EQ(placements().join('\n').toStdString(),
              "24 sortie=40 L=80 porte=40 coupe=[0,40] corps=- pile=[40,90] r=12");
    const Tool& t = Librairie().Tools[1];
    ASSERT_EQ(t.NbHolder, 1);
    EXPECT_EQ(Librairie().Holders[t.HolderList[1]].Ident, "MANDRIN HSK63");
    EXPECT_EQ(Librairie().Cutters[t.CutterIndex].NbProfil, 0);
}

// HSK-A63 shrink chucks drawn as one SOR whose flange, the gauge plane,
// stands at 80 of it: the chuck's own Origin (19) counts from the Holder's
// (15) though it lies above it, wherever the Holder's Origin is written,
// which alone puts the flange on the file's gauge point (114).
TEST_F(VericutPlacements, PartOriginCountsFromTheHoldersWhereverItStands)
{
    ASSERT_EQ(lire("placement_frettage_hsk.tls"), 2);
    const QString attendu = "sortie=34 L=114 porte=80 coupe=[0,25] corps=- pile=[34,140] r=31.5";
    EXPECT_EQ(placements().join('\n').toStdString(), ("25 " + attendu + "\n26 " + attendu).toStdString());
}

// Each part stands at the Holder's Origin plus its own plus its outline's
// heights, whatever their sign, and the gauge length is the file's gauge
// point: a 7:24 holder drawn from its flange face (its nose 50 below it)
// holds the arbor from its nose; a pin drawn inside a core drill's tube
// (its Origin cancelling the Holder's) is the cutter's own, the adapter
// above the tube is the holder; a screw-in head's thread drawn above its
// contact face is the spindle side, not a length of the tool.
TEST_F(VericutPlacements, PartsStandAtTheirOriginsAndTheGaugeAtTheGagePoint)
{
    ASSERT_EQ(lire("placement_jauge.tls"), 5);
    const QStringList p = placements();
    ASSERT_EQ(p.size(), 5);
    EXPECT_EQ(p[0].toStdString(), "A sortie=55.5 L=105.5 porte=50 coupe=[0,15.5] corps=[15.5,105.5] pile=[55.5,207.1] r=41");
    EXPECT_EQ(p[1].toStdString(), "B sortie=170 L=300 porte=130 coupe=[0,170] corps=- pile=[170,300] r=7.5");
    EXPECT_EQ(p[2].toStdString(), "C sortie=35 L=35 porte=0 coupe=[0,9] corps=[9,35] pile=[35,64.7] r=9");
    const ToolListe& lib = Librairie();
    for (const Tool& t : lib.Tools) {
        SCOPED_TRACE(t.IDN.toStdString());
        EXPECT_NEAR(t.Length, t.GagePoint.Z, 1e-4);
        EXPECT_GE(t.LengthOutPut, lib.Cutters[t.CutterIndex].CutEdgeLen - 0.01f);
    }
    // The pin left the stack and the library.
    for (const Holder& h : lib.Holders)
        EXPECT_NE(h.Ident, "Pin");
}

// An arc without Direction joins its neighbours the short way (a corner
// rounding cutter's concave quarter, clockwise); one with a Direction goes
// its way, the long way round for a round insert's three quarters.
TEST_F(VericutPlacements, ArcsWithoutDirectionGoTheShortWay)
{
    ASSERT_EQ(lire("placement_jauge.tls"), 5);
    const ToolListe& lib = Librairie();
    const auto fraise = [&lib](const char* idn) -> const Cutter& {
        for (const Tool& t : lib.Tools)
            if (t.IDN == QLatin1String(idn))
                return lib.Cutters[t.CutterIndex];
        ADD_FAILURE() << idn;
        return lib.Cutters[0];
    };
    const Cutter& arrondi = fraise("D");
    EXPECT_FLOAT_EQ(arrondi.Diameter, 56);
    ASSERT_EQ(arrondi.NbProfilFF, 9);
    EXPECT_EQ(arrondi.ProfilFF[4].Kind, "M");
    EXPECT_EQ(arrondi.ProfilFF[4].ArcDir, "CW");
    const Cutter& rond = fraise("E");
    EXPECT_FLOAT_EQ(rond.Diameter, 40);
    // Cut at its middle, and its lowest point is the tip.
    EXPECT_EQ(rond.NbProfilFF, 7);
    EXPECT_FLOAT_EQ(rond.Length, 10);
    EXPECT_FLOAT_EQ(rond.ProfilFF[1].Y, 5);

    // Written and read back, each arc keeps its way.
    const QString chemin = dir + "/arcs.tls";
    ASSERT_EQ(ECRITURE_XML_VERICUT::Export_Vericut(chemin, -1), 0);
    model::reset();
    ASSERT_GT(Lecture_Vericut_XML(chemin), 0);
    float d = 0, e = 0;
    for (const Tool& t : Librairie().Tools) {
        if (t.IDN == "D")
            d = Librairie().Cutters[t.CutterIndex].Diameter;
        if (t.IDN == "E")
            e = Librairie().Cutters[t.CutterIndex].Diameter;
    }
    EXPECT_FLOAT_EQ(d, 56);
    EXPECT_FLOAT_EQ(e, 40);
}

// A one-piece boring head drawn as one swept body holding its insert off
// the spindle axis: the NC program drives it by a point on that axis (not by
// the insert's nose, as it drives a lathe tool), so the spindle turns it and
// it is a boring cutter of its bore. A lathe tool driven by its nose, or one
// that says nothing of its driven point, stays a lathe tool.
TEST_F(VericutPlacements, AOnePieceBoringHeadDrivenOnItsAxisIsABoringCutterOfItsBore)
{
    const auto tete = [](const char* idn, const QString& pilote) {
        return QStringLiteral("<Tool ID=\"%1\" Units=\"Millimeter\">\n<Type>Turning</Type>\n<Cutter>\n"
                              "<Insert ID=\"P\" Type=\"GENERAL INSERT C\">\n<P1>6.4</P1>\n<P3>0.5</P3>\n"
                              "<Thickness>2.38</Thickness>\n<Origin>\n<X>-10</X>\n<Y>2.38</Y>\n<Z>0.5</Z>\n</Origin>\n"
                              "</Insert>\n</Cutter>\n<Holder>\n<Sweep ID=\"Corps\" Thickness=\"1\">\n"
                              "<Pt>\n<X>16</X>\n<Z>1.9</Z>\n</Pt>\n<Pt>\n<X>16</X>\n<Z>16</Z>\n</Pt>\n"
                              "<Pt>\n<X>2</X>\n<Z>16</Z>\n</Pt>\n<Pt>\n<X>0</X>\n<Z>0.5</Z>\n</Pt>\n"
                              "<Pt>\n<X>8</X>\n<Z>0.7</Z>\n</Pt>\n<Pt>\n<X>10</X>\n<Z>1.9</Z>\n</Pt>\n"
                              "<Pt>\n<X>16</X>\n<Z>1.9</Z>\n</Pt>\n<Origin>\n<X>-10</X>\n<Y>-0.5</Y>\n<Z>0</Z>\n</Origin>\n"
                              "</Sweep>\n</Holder>\n<GagePoint>\n<X>0</X>\n<Y>0</Y>\n<Z>16</Z>\n</GagePoint>\n%2"
                              "</Tool>\n")
            .arg(QLatin1String(idn), pilote);
    };
    const auto pilote = [](const char* x, const char* y, const char* z) {
        return QStringLiteral("<DrivenPoint ID=\"1\">\n<X>%1</X>\n<Y>%2</Y>\n<Z>%3</Z>\n</DrivenPoint>\n")
            .arg(QLatin1String(x), QLatin1String(y), QLatin1String(z));
    };
    const QString outils = tete("Axe", pilote("0", "0", "0")) + tete("Nez", pilote("-10", "2.38", "0.5")) +
                           tete("Muet", QString()) + tete("Deux", pilote("0", "0", "0") + pilote("-10", "0", "0"));
    QString t = "<?xml version=\"1.0\"?>\n<CGTechToolLibrary Version=\"6.2\">\n<Tools>\n" + outils +
                "</Tools>\n</CGTechToolLibrary>\n";
    const QString chemin = dir + "/tetes.tls";
    ASSERT_TRUE(testenv::writeAll(chemin, t.toLatin1()));
    ASSERT_EQ(Lecture_Vericut_XML(chemin), 4);
    const ToolListe& lib = Librairie();
    const struct {
        const char* idn;
        const char* type;
        float diametre;
    } attendus[] = {{"Axe", "BORINGCUTTER", 21}, {"Nez", "ISOTURNING", 0}, {"Muet", "ISOTURNING", 0},
                    {"Deux", "ISOTURNING", 0}};
    for (const auto& a : attendus) {
        SCOPED_TRACE(a.idn);
        const Tool* outil = nullptr;
        for (const Tool& x : lib.Tools)
            if (x.IDN == QLatin1String(a.idn))
                outil = &x;
        ASSERT_NE(outil, nullptr);
        const Cutter& f = lib.Cutters[outil->CutterIndex];
        EXPECT_EQ(f.Type, a.type);
        EXPECT_EQ(outil->NumType, f.NumType);
        EXPECT_FLOAT_EQ(f.Diameter, a.diametre);
        EXPECT_NEAR(outil->Length, 16, 0.01);
    }
}

// A screw-in head whose body is drawn from its flutes up to the gauge point,
// the shank it screws into standing from there up: the gauge point is the
// head's face, so the head stands out of the shank by its whole height,
// however many points its body's outline has.
TEST_F(VericutPlacements, AScrewInHeadStandsOutOfItsShankByItsBodyUpToTheGaugePoint)
{
    const auto pt = [](const char* x, const char* z) {
        return QStringLiteral("<Pt>\n<X>%1</X>\n<Z>%2</Z>\n</Pt>\n").arg(QLatin1String(x), QLatin1String(z));
    };
    const QString corps = pt("0", "0") + pt("8", "0") + pt("7.5", "5") + pt("7", "6") + pt("7", "8") + pt("7.5", "9") +
                          pt("7.5", "12") + pt("0", "12");
    const QString queue = pt("0", "0") + pt("7.5", "0") + pt("7.5", "100") + pt("0", "100");
    const QString outil =
        "<Tool ID=\"Tete\" Units=\"Millimeter\">\n<Type>Milling</Type>\n<Cutter>\n<Apt ID=\"C\" Type=\"APT 10\">\n"
        "<D>16</D>\n<R>1</R>\n<E>0</E>\n<F>1</F>\n<A>0</A>\n<B>0</B>\n<H>3</H>\n</Apt>\n</Cutter>\n<Holder>\n"
        "<SOR ID=\"Corps\">\n" + corps + "<Origin>\n<X>0</X>\n<Y>0</Y>\n<Z>-37</Z>\n</Origin>\n</SOR>\n"
        "<SOR ID=\"Queue\">\n" + queue + "<Origin>\n<X>0</X>\n<Y>0</Y>\n<Z>-25</Z>\n</Origin>\n</SOR>\n"
        "<Origin>\n<X>0</X>\n<Y>0</Y>\n<Z>40</Z>\n</Origin>\n</Holder>\n"
        "<GagePoint>\n<X>0</X>\n<Y>0</Y>\n<Z>15</Z>\n</GagePoint>\n</Tool>\n";
    QString t = "<?xml version=\"1.0\"?>\n<CGTechToolLibrary Version=\"6.2\">\n<Tools>\n" + outil +
                "</Tools>\n</CGTechToolLibrary>\n";
    const QString chemin = dir + "/tete_vissee.tls";
    ASSERT_TRUE(testenv::writeAll(chemin, t.toLatin1()));
    ASSERT_EQ(Lecture_Vericut_XML(chemin), 1);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.Tools.count(), 1);
    const Tool& a = lib.Tools[1];
    EXPECT_NEAR(a.Length, 15, 0.01);
    EXPECT_NEAR(a.LengthOutPut, 15, 0.01);
    EXPECT_NEAR(a.LengthOutPut + a.LengthToolHolder, a.Length, 0.01);
    const Cutter& f = lib.Cutters[a.CutterIndex];
    EXPECT_NEAR(f.Length, 15, 0.01);
    EXPECT_FLOAT_EQ(f.Diameter, 16);
    // The head's body is the cutter's; the shank is the holder.
    EXPECT_GE(f.NbProfil, 8);
    ASSERT_EQ(a.NbHolder, 1);
    EXPECT_EQ(lib.Holders[a.HolderList[1]].Ident, "Queue");
}

// The shop's libraries read in place: 7:24 holders stand from their nose,
// the gauge length is the file's gauge point even where a Morse taper, a
// screw-in head's thread, a Multi-Master shank or an NC50 taper is drawn
// above it, a corner rounding cutter is as wide as its file draws it, a
// core drill's pin stays inside its tube, the boring heads of the turning
// libraries are boring cutters of their bore, and a shell mill's body drawn
// from inside its cutting part is the cutter's as on the shop's other tools.
TEST_F(VericutPlacements, ShopToolsStandAtTheirGaugePoint)
{
    const QString dossier = testenv::sourcePath("../shared/corpus/vericut/");
    if (!QFileInfo::exists(dossier + "T_Slot mill (non indexable).tls"))
        GTEST_SKIP() << "the corpus of real files is not beside this checkout";
    const struct {
        const char* fichier;
        const char* idn;
        float longueur, sortie, diametre;
    } outils[] = {
        {"T_Slot mill (non indexable).tls", "D26R3FL15.5_1261-4680", 105.5f, 55.5f, 26},
        {"T_Slot mill (non indexable).tls", "D100R3FL14_1261-4935.36", 210, 140, 100},
        {"T_Slot mill (non indexable).tls", "D160R7.5FL15_1237-4037.41", 108, 63, 160},
        {"T_Slot mill (non indexable).tls", "D160R7.5FL15_1237-4110.46", 108, 63, 160},
        {"T_Slot mill (non indexable).tls", "D160R8FL16_1237-4115.41", 108, 63, 160},
        {"T_Slot mill (non indexable).tls", "D20R4FL20_1261-4439.36", 61, 61, 20},
        {"T_Slot mill (non indexable).tls", "D40R3FL15_1261-4907.36", 91, 91, 40},
        {"Face mill (indexable).tls", "D160FL42_2214-0157", 200, 150, 160},
        {"End mill (indexable).tls", "D25R2FL9_F3042.T22.025.Z04.09", 35, 35, 25},
        {"End mill (indexable).tls", "D63R0.8FL54_MT190L-063NC50R05SO09-38+18AH133R4-IK-T", 133, 113.9f, 63},
        {"UG 5 Parameter Mill.tls", "D20R2FL1.5", 17.5f, 17.5f, 20},
        {"UG 5 Parameter Mill.tls", "D10R22FL50_1257-4278.36", 200, 55, 56},
        {"Core drill.tls", "D15_1357-2359", 300, 170, 15},
        {"Turning tools.tls", "D80_626.908", 33, 0.4f, 80},
        {"Turning tools.tls", "D29_236023", 16, 0.4f, 29},
        {"Turning tools.tls", "D52_236027", 16.5f, 0.4f, 52},
        {"Turning tools.tls", "D88_236029", 16.5f, 0.4f, 88},
    };
    QString lu;
    for (const auto& o : outils) {
        SCOPED_TRACE(o.idn);
        if (lu != o.fichier) {
            model::reset();
            ASSERT_GT(Lecture_Vericut_XML(dossier + o.fichier), 0);
            lu = o.fichier;
        }
        const ToolListe& lib = Librairie();
        const Tool* t = nullptr;
        for (const Tool& a : lib.Tools)
            if (a.IDN == QLatin1String(o.idn))
                t = &a;
        ASSERT_NE(t, nullptr);
        const Cutter& f = lib.Cutters[t->CutterIndex];
        EXPECT_NEAR(t->Length, o.longueur, 0.01);
        EXPECT_NEAR(t->LengthOutPut, o.sortie, 0.01);
        EXPECT_NEAR(t->LengthOutPut + t->LengthToolHolder, t->Length, 0.01);
        EXPECT_NEAR(f.Diameter, o.diametre, 0.01);
        if (f.Type != QLatin1String("BORINGCUTTER"))
            EXPECT_GE(t->LengthOutPut, f.CutEdgeLen - 0.01f);
        else
            EXPECT_EQ(f.NumType, 11);
    }

    // The shell mill's body is folded into the cutter, which stands alone
    // at its gauge length, as the shop's other shell mills do.
    model::reset();
    ASSERT_GT(Lecture_Vericut_XML(dossier + "Face mill (indexable).tls"), 0);
    const ToolListe& lib = Librairie();
    for (const Tool& t : lib.Tools)
        EXPECT_NE(t.IDN, "D36R1.2FL1.2_R210-036C3-09H");
    const Cutter* seul = nullptr;
    for (const int i : lib.Tool_Ind)
        if (lib.Cutters[i].IDN == QLatin1String("D36R1.2FL1.2_R210-036C3-09H"))
            seul = &lib.Cutters[i];
    ASSERT_NE(seul, nullptr);
    EXPECT_FLOAT_EQ(seul->Length, 50);

    // FP9's holder bodies go from Ø8 to Ø18 without bulging.
    model::reset();
    ASSERT_GT(Lecture_Vericut_XML(dossier + "33_Mills_&_Drills_FP9.tls"), 0);
    int vus = 0;
    for (const Holder& h : Librairie().Holders) {
        if (h.Ident != QLatin1String("Holder1") || h.NbProfil < 2 || h.Profil[2].X != 4)
            continue;
        ++vus;
        EXPECT_LE(Rayon_Atteint(h.Profil), 9.0 + 1e-4);
    }
    EXPECT_GT(vus, 0);
}

// A machine shop's own library, as VERICUT 6.2 wrote it: necks and bodies
// drawn as SOR parts of the Holder from inside the cutting part, Morse
// tapers above them, one-piece mills whose shank is the Holder's only part.
TEST_F(VericutPlacements, ShopLibraryToolsStandWhereTheFileDrawsThem)
{
    const QString chemin = testenv::sourcePath("../shared/corpus/vericut/End mill (non indexable).tls");
    if (!QFileInfo::exists(chemin))
        GTEST_SKIP() << "the corpus of real files is not beside this checkout";
    ASSERT_GT(Lecture_Vericut_XML(chemin), 800);
    const ToolListe& lib = Librairie();
    // No assembly stands out of its holder less than its flutes.
    QStringList courts;
    for (const Tool& t : lib.Tools)
        if (t.NbHolder > 0 && t.LengthOutPut < lib.Cutters[t.CutterIndex].CutEdgeLen - 0.01f)
            courts << t.IDN;
    EXPECT_TRUE(courts.isEmpty()) << courts.join(' ').toStdString();
    const auto assemblage = [&lib](const char* idn) -> const Tool* {
        for (const Tool& t : lib.Tools)
            if (t.IDN == QLatin1String(idn))
                return &t;
        return nullptr;
    };
    // Ø10, 40 mm of flutes, its own Ø18 body from 40 to 56, a Morse taper
    // from 56 up to the gauge point at 125.
    const struct {
        const char* idn;
        float sortie, porte, longueur;
        const char* corps;
    } outils[] = {
        {"D10FL40_1251-2005", 56, 69, 125, "[40,55.99]"},
        {"D10R0.2FL50_1251-2007", 66, 69, 135, "[50,66]"},
    };
    for (const auto& o : outils) {
        SCOPED_TRACE(o.idn);
        const Tool* t = assemblage(o.idn);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->NbHolder, 1);
        EXPECT_NEAR(t->LengthOutPut, o.sortie, 0.02);
        EXPECT_NEAR(t->LengthToolHolder, o.porte, 0.02);
        EXPECT_NEAR(t->Length, o.longueur, 0.02);
        const Cutter& f = lib.Cutters[t->CutterIndex];
        EXPECT_GE(t->LengthOutPut, f.CutEdgeLen);
        EXPECT_TRUE(placement(lib, *t).contains(QStringLiteral(" corps=") + o.corps)) << placement(lib, *t).toStdString();
    }
    // One piece, Ø12 × 110: its shank (a SOR at -52.1 in a Holder at 53)
    // is the cutter's own, so it is one cutter of its whole length.
    EXPECT_EQ(assemblage("D12R3FL53_100156.012"), nullptr);
    const Cutter* seul = nullptr;
    for (const int i : lib.Tool_Ind)
        if (lib.Cutters[i].IDN == QLatin1String("D12R3FL53_100156.012"))
            seul = &lib.Cutters[i];
    ASSERT_NE(seul, nullptr);
    EXPECT_FLOAT_EQ(seul->Length, 110);
    EXPECT_NEAR(seul->TotalLen, 110, 0.01);
    EXPECT_FLOAT_EQ(seul->ShankDiam, 12);
    QStringList corps;
    for (const ProfilPoint& p : seul->Profil)
        corps << nombre(p.X) + " " + nombre(p.Y);
    EXPECT_EQ(corps, (QStringList{"0 0", "6 0", "6 57", "0 57"}));
}

} // namespace
