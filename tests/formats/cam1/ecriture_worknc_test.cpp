// WorkNC writers: the tool file (.wkz) and cutter file (.ctx) against golden
// files written by hand, the shape, shank and profile lines by type, the
// holder block and references, the failures that write nothing, and the
// files read back through the readers.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "core/cp1252.h"
#include "core/inifile.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "formats/cam1/ecriture_worknc_ctx.h"
#include "formats/cam1/ecriture_worknc_wkz.h"
#include "formats/cam1/lecture_worknc.h"
#include "formats/cam1/lecture_worknc_ctx.h"
#include "formats/cam1/lecture_worknc_import.h"
#include "formats/cam1/lecture_worknc_wkz.h"
#include "formats/cam1/worknc_material_ini.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace ECRITURE_WORKNC;

namespace {

ProfilPoint pt(float x, float y, const char* kind = "C") { return ProfilPoint{x, y, QString::fromLatin1(kind), {}, {}}; }

VBArray<ProfilPoint> profil(std::initializer_list<ProfilPoint> points)
{
    VBArray<ProfilPoint> p;
    for (const ProfilPoint& q : points)
        p.append(q);
    return p;
}

void typer(Cutter& c, const char* type, int numType)
{
    c.Type = QString::fromLatin1(type);
    c.NumType = numType;
}

// The ENDCUTTER of the golden files: D10 R1, cutting length 20, length 60, 4 teeth.
Cutter torique()
{
    Cutter c;
    typer(c, "ENDCUTTER", 2);
    c.Ident = "T10R1";
    c.Remark = "Fraise torique D10 R1";
    c.UID = "e-1";
    c.Diameter = c.ShankDiam = 10;
    c.CornerRad = 1;
    c.CutEdgeLen = 20;
    c.Length = c.SettingLen = c.TotalLen = 60;
    c.EdgeNr = 4;
    c.ProfilFF = profil({pt(0, 0), pt(5, 0), pt(5, 20)});
    c.NbProfilFF = 3;
    return c;
}

CutParam jeu(const char* matiere, const char* groupe, const char* operation, float fz, float vc, float ae, float ap)
{
    CutParam p;
    p.WorkMat = matiere;
    p.WorkGroup = groupe;
    p.TypeOfApplication = operation;
    p.Fz = fz;
    p.Vc = vc;
    p.AE = ae;
    p.AP = ap;
    return p;
}

Cutter toriqueAvecJeux()
{
    Cutter c = torique();
    CutParam p = jeu("STEEL", "STD", "STANDARD", 0.05f, 200, 5, 1);
    p.F1 = 1200;
    p.F2 = 600;
    p.S = 6366;
    p.Lub = 5;
    c.Param.append(p);
    c.Param.append(jeu("ALU", "M1", "ROUGH", 0.1f, 600, 8, 2));
    c.NbCutPara = 2;
    return c;
}

Cutter taraud()
{
    Cutter c;
    typer(c, "TAPCUTTER", 9);
    c.Ident = "M8";
    c.Remark = "Taraud M8";
    c.UID = "tap-1";
    c.Diameter = c.ShankDiam = 8;
    c.CutEdgeLen = 16;
    c.Length = c.TotalLen = 70;
    c.EdgeNr = 3;
    c.Pitch = 1.25f;
    return c;
}

Cutter boule()
{
    Cutter c;
    typer(c, "SPHERECUTTER", 1);
    c.Ident = "Boule D10";
    c.UID = "abc";
    c.Diameter = c.ShankDiam = 10;
    c.CutEdgeLen = 20;
    c.Length = c.TotalLen = 60;
    c.EdgeNr = 2;
    return c;
}

Cutter foret()
{
    Cutter c;
    typer(c, "TWISTCUTTER", 7);
    c.Ident = "Foret D10";
    c.UID = "t-1";
    c.Diameter = c.ShankDiam = 10;
    c.PointAng = 118;
    c.CutEdgeLen = 40;
    c.Length = c.TotalLen = 80;
    c.EdgeNr = 2;
    return c;
}

Cutter cone(float pointe, float rayon)
{
    Cutter c;
    typer(c, "CONECUTTER", 3);
    c.Ident = "Cone";
    c.UID = "c-1";
    c.Diameter = c.ShankDiam = 10;
    c.PointDiam = pointe;
    c.CornerRad = rayon;
    c.PointAng = 20;
    c.CutEdgeLen = 20;
    c.Length = c.TotalLen = 60;
    c.EdgeNr = 2;
    return c;
}

// An ENDCUTTER whose six-point body tapers from the cutting radius 5 to the
// shank radius 8 between heights 10 and 20 above the cutting part.
Cutter toriqueConique()
{
    Cutter c = torique();
    c.ProfilFF = {};
    c.NbProfilFF = 0;
    c.ShankDiam = 16;
    c.Profil = profil({pt(0, 0), pt(5, 0), pt(5, 10), pt(8, 20), pt(8, 40), pt(0, 40)});
    c.NbProfil = 6;
    return c;
}

bool journalContient(const ScriptedUi& ui, const QString& texte)
{
    for (const QString& s : ui.status2)
        if (s.contains(texte))
            return true;
    return false;
}

// The lines of a cutter file (UTF-8) or, `ansi`, of a tool file (Windows-1252).
QStringList lignes(const QByteArray& octets, bool ansi = false)
{
    QStringList l;
    for (const QByteArray& b : textlines::splitLines(octets))
        l << (ansi ? Cp1252::decode(b) : QString::fromUtf8(b));
    return l;
}

class Ecriture : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        model::reset();
        LECTURE_WORKNC::reset();
        LECTURE_WORKNC::MatieresWNC().clear();
        inifile::reset();
        dir = testenv::freshDir("ecriture_wnc");
        settings().Chemin_HolderWnc = dir + "/holders";
        settings().Chemin_ToolLibWnc = dir + "/lib";
        QDir().mkpath(dir + "/holders");
        QDir().mkpath(dir + "/lib");
    }
    void TearDown() override
    {
        resetSettings();
        model::reset();
        LECTURE_WORKNC::reset();
        LECTURE_WORKNC::MatieresWNC().clear();
        inifile::reset();
    }
    QString chemin(const QString& nom) const { return dir + "/" + nom; }
    // The lines of the tool file written for the cutter at that version.
    QStringList wkz(const Cutter& c, int version, const CutParam& p = {}, const QString& holder = {})
    {
        settings().Version_WNC = version;
        const QString f = chemin(QStringLiteral("l%1.wkz").arg(++n));
        EXPECT_TRUE(Ecrire_WKZ(f, c, p, {}, holder, {}, 0, {}));
        return lignes(testenv::readAll(f), true);
    }
    QStringList ctx(const Cutter& c, int version = 1, float haut = 0, float angle = 0)
    {
        settings().Version_WNC = version;
        QByteArray octets;
        EXPECT_TRUE(Texte_CTX(QStringLiteral("x.ctx"), c, {}, haut, angle, octets));
        return lignes(octets);
    }
    QString dir;
    int n = 0;
    ScriptedUi ui;
};

// ---- Golden files -------------------------------------------------------------------

struct CasDore {
    const char* nom;
    std::function<Cutter()> outil;
    int version;
    const char* wkz;
    const char* ctx; // nullptr: no cutter file beside the tool file
};

class EcritureDoree : public Ecriture, public ::testing::WithParamInterface<CasDore> {};

TEST_P(EcritureDoree, ToolFileAndCutterFileAreTheGoldenFiles)
{
    const CasDore& cas = GetParam();
    settings().Version_WNC = cas.version;
    const Cutter c = cas.outil();
    const CutParam p = c.Param.count() > 0 ? c.Param[1] : CutParam();
    const QString f = chemin("outil.wkz");
    ASSERT_TRUE(Ecrire_WKZ(f, c, p, {}, {}, {}, 0, {}));
    EXPECT_EQ(testenv::readAll(f), testenv::readAll(testenv::fixture(QStringLiteral("worknc_write/") + cas.wkz)));
    if (cas.ctx) {
        EXPECT_EQ(testenv::readAll(chemin("outil.ctx")),
                  testenv::readAll(testenv::fixture(QStringLiteral("worknc_write/") + cas.ctx)));
    } else {
        EXPECT_FALSE(QFileInfo::exists(chemin("outil.ctx")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, EcritureDoree,
    ::testing::Values(CasDore{"EndCutterV0", torique, 0, "endcutter_v0.wkz", nullptr},
                      CasDore{"EndCutterV3", torique, 3, "endcutter_v3.wkz", "endcutter.ctx"},
                      CasDore{"EndCutterSetsV1", toriqueAvecJeux, 1, "endcutter_sets_v1.wkz", "endcutter.ctx"},
                      CasDore{"TapV1", taraud, 1, "tapcutter_v1.wkz", "tapcutter.ctx"},
                      CasDore{"TapV2", taraud, 2, "tapcutter_v2.wkz", "tapcutter.ctx"}),
    [](const ::testing::TestParamInfo<CasDore>& i) { return std::string(i.param.nom); });

TEST_F(Ecriture, CutterFilesAreTheGoldenFiles)
{
    settings().Version_WNC = 1;
    for (const auto& [outil, dore] : {std::pair{boule(), "spherecutter.ctx"}, std::pair{foret(), "twistcutter.ctx"}}) {
        const QString f = chemin(dore);
        ASSERT_TRUE(Ecrire_CTX(f, outil, {}, 0, 0));
        EXPECT_EQ(testenv::readAll(f), testenv::readAll(testenv::fixture(QStringLiteral("worknc_write/") + dore)))
            << dore;
    }
}

// An assembly at 2020 with a holder in a sub-folder named with a blank and an
// "é", no collision distances of its own.
TEST_F(Ecriture, AssemblyHolderBlockAndReference)
{
    settings().Version_WNC = 7;
    const QString holder = settings().Chemin_HolderWnc + QString::fromUtf8("/BT40 é/ER32.hld");
    Cutter c = torique();
    c.SettingLen = 45.5f;
    const QString f = chemin("assm.wkz");
    ASSERT_TRUE(Ecrire_WKZ(f, c, {}, {}, holder, "T12", 12, "A-12"));
    EXPECT_EQ(testenv::readAll(f), testenv::readAll(testenv::fixture("worknc_write/assembly_v7.wkz")));
    // The reader finds the holder again from the reference.
    EXPECT_EQ(LECTURE_WORKNC::Decode_Reference_Holder(
                  Reference_Holder(settings().Chemin_HolderWnc + QString::fromUtf8("/BT40 é/ER32.hld"))),
              QString::fromUtf8("BT40 é\\ER32"));
    // The cutter file is named after the assembly.
    EXPECT_TRUE(lignes(testenv::readAll(chemin("assm.ctx"))).contains("                <Attribute name=\"Name\">T12</Attribute>"));

    // Distances of its own are written as numbers; below 2016 no overlap,
    // below V23 no spindle and extension clearances; at V20 the holder file as given.
    ControleCollision cc{3, 2, 4, 6, 0.5f};
    settings().Version_WNC = 2;
    ASSERT_TRUE(Ecrire_WKZ(f, c, {}, cc, holder, "T12", 12, "A-12"));
    QStringList l = lignes(testenv::readAll(f), true);
    EXPECT_TRUE(l.contains("TP_CCTYPE                   :       &TP_CCTYPE=3"));
    EXPECT_TRUE(l.contains("TP_CCSTOCK                  :       &TP_CCSTOCK=2.00000"));
    EXPECT_TRUE(l.contains("TP_COLCHK_SPINDLE_CLEARANCE :       &TP_COLCHK_SPINDLE_CLEARANCE=4.00000"));
    EXPECT_TRUE(l.contains("TP_COLCHK_EXTENSION_CLEARANCE :     &TP_COLCHK_EXTENSION_CLEARANCE=6.00000"));
    EXPECT_FALSE(l.join('\n').contains("TP_CCOVERLAP"));
    settings().Version_WNC = 0;
    ASSERT_TRUE(Ecrire_WKZ(f, c, {}, cc, holder, "T12", 12, "A-12"));
    l = lignes(testenv::readAll(f), true);
    EXPECT_EQ(l.value(0), "TP_CCHOLDERNAME             :       &TP_CCHOLDERNAME=" + holder);
    EXPECT_FALSE(l.join('\n').contains("TP_COLCHK"));
}

// ---- Tool file lines --------------------------------------------------------------------

TEST_F(Ecriture, TypeLinesByTypeAndVersion)
{
    // A laser beam has no lines of its own and no cutter file.
    Cutter laser = torique();
    typer(laser, "LASERBEAM", 37);
    QStringList l = wkz(laser, 7);
    EXPECT_EQ(l.last(), "TP_CTNUMBEROFTEETH          :       &TP_CTNUMBEROFTEETH=4");
    EXPECT_FALSE(QFileInfo::exists(chemin("l1.ctx")));

    // Cone: the ball radius from the tip and the corner.
    Cutter c = cone(2, 0.5f);
    l = wkz(c, 1);
    EXPECT_TRUE(l.contains("TP_BRAD                     :       &TP_BRAD=1.50000"));
    EXPECT_TRUE(l.contains("TP_CTAPERANGLE              :       &TP_CTAPERANGLE=10.00000"));
    EXPECT_TRUE(l.contains("TP_CSHANKRAD                :       &TP_CSHANKRAD=5.00000"));
    l = wkz(cone(0, 0), 1);
    EXPECT_TRUE(l.contains("TP_BRAD                     :       &TP_BRAD=0.00100"));

    // Boring bar: its 2D type and diameters from V23 on.
    Cutter alesage = torique();
    typer(alesage, "BORINGCUTTER", 11);
    alesage.ProfilFF = {};
    alesage.DiamH = 12;
    alesage.DiamL = 9.5f;
    l = wkz(alesage, 2);
    EXPECT_TRUE(l.contains("TP_BRAD                      :       &TP_BRAD=5.00000"));
    EXPECT_TRUE(l.contains("TUV_2D_TOOL_ID           :       &TUV_2D_TOOL_ID=71"));
    EXPECT_TRUE(l.contains("TP_CUTTER_MAX_DIAMETER   :       &TP_CUTTER_MAX_DIAMETER=12.00000"));
    EXPECT_TRUE(l.contains("TP_CUTTER_MIN_DIAMETER   :       &TP_CUTTER_MIN_DIAMETER=9.50000"));
    EXPECT_FALSE(wkz(alesage, 1).join('\n').contains("TUV_2D_TOOL_ID"));

    // Thread mill: the 28-column 2D type and pitch from 2016 on.
    Cutter filetage = taraud();
    typer(filetage, "THREADCUTTER", 4);
    l = wkz(filetage, 3);
    EXPECT_TRUE(l.contains("TUV_2D_TOOL_ID              :       &TUV_2D_TOOL_ID=80"));
    EXPECT_TRUE(l.contains("TP_TAP_PITCH                :       &TP_TAP_PITCH=1.25000"));

    // Side cutter: TP_CRAD only for radii that round to something.
    Cutter flanc = torique();
    typer(flanc, "SIDECUTTER", 14);
    flanc.CornerRad = 0.4f;
    EXPECT_FALSE(wkz(flanc, 1).join('\n').contains("TP_CRAD"));
    flanc.UpperRad = 2;
    EXPECT_TRUE(wkz(flanc, 1).contains("TP_CRAD                     :       &TP_CRAD=0.40000"));

    // Common lines: a shank wider than the head, the plunge angle, number and id.
    Cutter t = torique();
    t.ShankDiam = 12;
    t.PlungeAng = 3;
    t.Number = 7;
    t.IDN = "ID7";
    l = wkz(t, 0);
    EXPECT_TRUE(l.contains("TP_CSHANKRAD                :       &TP_CSHANKRAD=6.00000"));
    const int litype = l.indexOf("TP_LITYPE                   :       &TP_LITYPE=2");
    ASSERT_GE(litype, 0);
    EXPECT_EQ(l.value(litype + 1), "TP_LIRAMP                   :       &TP_LIRAMP=3.00000");
    EXPECT_TRUE(l.contains("TP_CPPNUM                   :       &TP_CPPNUM=7"));
    EXPECT_TRUE(l.contains("TP_CUTTER_ID                :       &TP_CUTTER_ID=ID7"));

    // A type WorkNC has no place for: logged, the rest written.
    Cutter inconnu = torique();
    typer(inconnu, "GROOVING", 33);
    l = wkz(inconnu, 1);
    EXPECT_EQ(l.last(), "TP_CTNUMBEROFTEETH          :       &TP_CTNUMBEROFTEETH=4");
    EXPECT_TRUE(journalContient(ui, "WNC : "));
    EXPECT_TRUE(journalContient(ui, "GROOVING"));
}

TEST_F(Ecriture, CuttingDataAndCoolantCodes)
{
    const struct {
        int arrosage, code;
    } codes[] = {{0, -1}, {-1, -1}, {1, 2}, {4, 2}, {7, 2}, {2, 3}, {3, 4}, {6, 4}, {9, 4}, {5, 1}, {8, 1}, {10, 0}};
    for (const auto& c : codes)
        EXPECT_EQ(Code_Arrosage_WKZ(c.arrosage), c.code) << c.arrosage;
    // The import reads each code back as the coolant's kind (air, water,
    // minimal lubrication), outside or inside as the code says.
    for (const int lub : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        CutParam relu;
        LECTURE_WORKNC::Arrosage_Depuis_WNC(relu, Code_Arrosage_WKZ(lub));
        const auto genre = [](int l) {
            return l == 0 ? 0 : l == 1 || l == 4 || l == 7 ? 1 : l == 3 || l == 6 || l == 9 ? 3 : 2;
        };
        EXPECT_EQ(genre(relu.Lub), genre(lub)) << lub << " -> " << relu.Lub;
    }

    // Values that are 0 leave out the optional lines; a rapid feed is written.
    CutParam p;
    p.Rapide = 5000;
    textlines::LineWriter w;
    Ecrire_Conditions_WKZ(w, p);
    EXPECT_EQ(lignes(w.bytes()), QStringList({"TP_COOLANTCODE              :       &TP_COOLANTCODE=-1",
                                              "TP_FRAPPROACH               :       &TP_FRAPPROACH=0.00000",
                                              "TP_FRCUT                    :       &TP_FRCUT=0.00000",
                                              "TP_SPINDLE                  :       &TP_SPINDLE=0.00000",
                                              "TP_FRRAPID                  :       &TP_FRRAPID=5000.00000"}));

    // Before V21 the set's lines without the material sections.
    const Cutter c = toriqueAvecJeux();
    const QStringList l = wkz(c, 0, c.Param[1]);
    EXPECT_TRUE(l.contains("TP_FRCUT                    :       &TP_FRCUT=1200.00000"));
    EXPECT_FALSE(l.join('\n').contains("[Settings]"));
    // A set without material: no cutting data at all.
    EXPECT_FALSE(wkz(c, 1, CutParam()).join('\n').contains("TP_FRCUT"));
}

// The sections a tool file names are added to material.ini, once each, in
// UTF-8, with the colour of their rank; the work group that is the default
// one is left out of the names.
TEST_F(Ecriture, MaterialsOfTheSetsAreAddedToTheMaterialList)
{
    settings().Groupe_Utilisation_Defaut = "G1";
    Cutter c = toriqueAvecJeux();
    c.Param.append(jeu("ALU", "M1", "ROUGH", 0, 0, 0, 0));
    c.Param.append(jeu("Acier trempé", "G1", "", 0, 0, 0, 0));
    c.NbCutPara = 4;
    const QStringList l = wkz(c, 1, c.Param[1]);
    EXPECT_TRUE(l.contains(QString::fromUtf8("[Acier trempé]")));
    EXPECT_EQ(testenv::readAll(dir + "/lib/material.ini"),
              QByteArray("[STEEL]\r\nColor=1 0 255\r\nDESCRIPTION=\r\n\r\n"
                         "[ALU/M1/ROUGH]\r\nColor=2 0 255\r\nDESCRIPTION=\r\n\r\n"
                         "[Acier tremp\xC3\xA9]\r\nColor=3 0 255\r\nDESCRIPTION=\r\n"));
    ASSERT_EQ(LECTURE_WORKNC::MatieresWNC().count(), 3);
    // Known materials are not added again.
    wkz(c, 1, c.Param[1]);
    EXPECT_EQ(LECTURE_WORKNC::MatieresWNC().count(), 3);
}

// A tapered body gives its angle and cylinder height, a body outline below
// 2017 (named by its folder at V20), and a tapered shank in the cutter file.
TEST_F(Ecriture, TaperedBodyAndItsOutline)
{
    float h = 0, t = 0, a = 0;
    EXPECT_EQ(Parametres_Cone(toriqueConique(), h, t, a), 1);
    EXPECT_FLOAT_EQ(h, 30);
    EXPECT_FLOAT_EQ(t, 20);
    EXPECT_NEAR(a, 16.69924, 1e-4);
    Cutter plat = toriqueConique();
    plat.Profil[4].X = 5; // no widening: not a cone
    a = 0;
    EXPECT_EQ(Parametres_Cone(plat, h, t, a), 0);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(Parametres_Cone(torique(), h, t, a), 0);

    Cutter c = toriqueConique();
    c.OrigineFolder = "Fraises/../Toriques";
    QStringList l = wkz(c, 0);
    EXPECT_EQ(l.value(0), "TP_CCHOLDERNAME             :       &TP_CCHOLDERNAME=Fraises\\Toriques\\T10R1.hld");
    EXPECT_EQ(l.value(1), "TP_CCTYPE                   :       &TP_CCTYPE=1");
    EXPECT_EQ(l.value(2), "TP_CCSTOCK                  :       &TP_CCSTOCK=1");
    EXPECT_EQ(l.value(3), "TP_CCHOLDERRADIUS           :       &TP_CCHOLDERRADIUS=0.00000");
    EXPECT_TRUE(l.contains("TP_CCTOOLLENGTH             :       &TP_CCTOOLLENGTH=20.00000"));
    EXPECT_TRUE(l.contains("TP_CTAPERANGLE              :       &TP_CTAPERANGLE=16.69924"));
    EXPECT_TRUE(l.contains("TP_CCYLHEIGHT               :       &TP_CCYLHEIGHT=30.00000"));
    const QString hld = dir + "/holders/Fraises/Toriques/T10R1.hld";
    EXPECT_TRUE(QFileInfo::exists(hld));

    // At 2017 no outline; the cutter file carries the taper.
    QFile::remove(hld);
    settings().ExportHLX = true;
    l = wkz(c, 4);
    EXPECT_FALSE(QFileInfo::exists(hld));
    EXPECT_TRUE(l.contains("TP_CCTOOLLENGTH             :       &TP_CCTOOLLENGTH=60.00000"));
    const QStringList x = lignes(testenv::readAll(chemin(QStringLiteral("l%1.ctx").arg(n))));
    EXPECT_TRUE(x.contains("                    <TaperedShank length=\"40\" bottomRadius=\"5\" topRadius=\"8\" "
                           "conicAngle=\"16.69924\" topLength=\"20\" />"))
        << x.join('\n').toStdString();

    // No holder folder: no outline, and it is said.
    settings().Chemin_HolderWnc.clear();
    wkz(c, 0);
    EXPECT_TRUE(journalContient(ui, "T10R1.hld"));
}

// ---- Cutter file lines --------------------------------------------------------------------

TEST_F(Ecriture, ShapeLinesByType)
{
    const struct {
        const char* nom;
        std::function<Cutter()> outil;
        const char* cutter;
        const char* forme;
    } cas[] = {
        // A cone's height is the one its angle gives from the tip to the shank.
        {"cone point 2", [] { return cone(2, 0); }, "<Cutter type=\"ConicFlatCutter\" id=\"c-1\">",
         "<ConicFlatCutter noncuttingLength=\"0\" cutterRadius=\"1\" cutterLength=\"22.6851272784708\" "
         "fluteLength=\"20\">"},
        {"cone point 0", [] { return cone(0, 0); }, nullptr,
         "<ConicFlatCutter noncuttingLength=\"0\" cutterRadius=\"0.001\" cutterLength=\"28.3507378162689\" "
         "fluteLength=\"20\">"},
        {"cone with corner", [] { return cone(2, 0.5f); }, "<Cutter type=\"ConicBullNoseCutter\" id=\"c-1\">",
         "<ConicBullNoseCutter cornerRadius=\"0.5\" noncuttingLength=\"0\" cutterRadius=\"1\" "
         "cutterLength=\"22.6851272784708\" "
         "fluteLength=\"20\">"},
        {"dovetail",
         [] {
             Cutter c = boule();
             typer(c, "DOVETAILCUTTER", 29);
             c.Diameter = 20;
             c.CutEdgeLen = 6;
             return c;
         },
         "<Cutter type=\"DovetailCutter\" id=\"abc\">", "<DovetailCutter cutterRadius=\"10\" cutterLength=\"6\">"},
        {"step drill without steps",
         [] {
             Cutter c = foret();
             typer(c, "STEPCUTTER", 13);
             c.PointAng = 0;
             return c;
         },
         "<Cutter cuttingEdges=\"2\" type=\"Drill\" id=\"t-1\">",
         "<Drill cutterLength=\"40\" noseLength=\"3.0043030951378\">"},
        {"spot drill",
         [] {
             Cutter c = foret();
             typer(c, "SPOTCUTTER", 6);
             c.PointAng = 90;
             return c;
         },
         "<Cutter type=\"SpottingDrill\" id=\"t-1\">", "<SpottingDrill cutterLength=\"5\">"},
        {"conic ball without radii",
         [] {
             Cutter c = cone(0, 0);
             typer(c, "CONICBULLNOSECUTTER", 26);
             return c;
         },
         "<Cutter type=\"ConicBallCutter\" id=\"c-1\">",
         "<ConicBallCutter cutterRadius=\"0.001\" cutterLength=\"20\" fluteLength=\"20\">"},
        {"flat free form",
         [] {
             Cutter c = torique();
             typer(c, "FREEFORMCUTTER", 19);
             c.CornerRad = 0;
             c.CoreDepth = 2;
             c.CoreDiam = 3;
             return c;
         },
         "<Cutter type=\"FlatCutter\" id=\"e-1\">",
         "<FlatCutter noncuttingLength=\"2\" noncuttingRadius=\"1.5\" cutterLength=\"20\">"},
        {"high feed",
         [] {
             Cutter c = torique();
             typer(c, "HIGHSPEEDCUTTER", 20);
             c.RadEquiv = 2.5f;
             return c;
         },
         "<Cutter cuttingEdges=\"4\" type=\"BullNoseCutter\" id=\"e-1\">",
         "<BullNoseCutter cornerRadius=\"2.5\" noncuttingLength=\"0\" noncuttingRadius=\"0\" cutterLength=\"20\">"},
    };
    for (const auto& k : cas) {
        const QStringList l = ctx(k.outil());
        if (k.cutter) {
            EXPECT_EQ(l.value(3).trimmed(), QString::fromLatin1(k.cutter)) << k.nom;
        }
        EXPECT_EQ(l.value(5).trimmed(), QString::fromLatin1(k.forme)) << k.nom;
    }
}

// The loss count names a type the cutter file gives back otherwise from the
// shape it tells without writing the line: for every type, with and without
// a corner radius, it is the type read from the shape element written.
TEST_F(Ecriture, TypeToldBackIsTheShapeWritten)
{
    const char* types[] = {"SPOTCUTTER",     "CENTERCUTTER",    "TWISTCUTTER",      "BURRCUTTER",
                           "INSERTDRILL",    "GUNDRILL",        "STEPCUTTER",       "TAPCUTTER",
                           "THREADCUTTER",   "REAMERCUTTER",    "BORINGCUTTER",     "ENDCUTTER",
                           "HIGHSPEEDCUTTER", "SPHERECUTTER",   "CONECUTTER",       "SIDECUTTER",
                           "CONICBULLNOSECUTTER", "TSLOTCUTTER", "DOVETAILCUTTER",  "FLATMILL",
                           "7PARAMETERCUTTER", "10PARAMETERCUTTER", "REVDRILLCUTTER", "PLUNGECUTTER",
                           "COUNTERBORECUTTER", "FACEMILL",     "FREEFORMCUTTER"};
    for (const char* type : types) {
        for (const float rayon : {0.0f, 0.5f}) {
            Cutter c = cone(2, rayon);
            typer(c, type, 0);
            c.DrillDiam = 3;
            const QString forme = ctx(c).value(5).trimmed();
            const QString element = forme.mid(1, forme.indexOf(QLatin1Char(' ')) - 1);
            QString relu;
            int numero = 0;
            ASSERT_TRUE(LECTURE_WORKNC::Forme_Outil(element, relu, numero)) << type << " " << forme.toStdString();
            EXPECT_EQ(Type_Relu_CTX(c), relu) << type << " corner " << rayon;
        }
    }
    Cutter inconnu = cone(2, 0);
    inconnu.Type = QStringLiteral("BARRELCUTTER");
    EXPECT_EQ(Type_Relu_CTX(inconnu), QString());
}

TEST_F(Ecriture, ShankLines)
{
    auto avec = [](Cutter c, const char* type, int numType, float d, float queue) {
        typer(c, type, numType);
        c.Diameter = d;
        c.ShankDiam = queue;
        c.ProfilFF = {};
        return c;
    };
    const Cutter base = torique(); // cutting length 20, length and total length 60
    auto conique = [](Cutter c) {
        c.TaperedShank = 1;
        return c;
    };
    auto avecTotale = [](Cutter c, float totale) {
        c.TotalLen = totale;
        c.Length = totale;
        return c;
    };
    Cutter spot = avec(base, "SPOTCUTTER", 6, 10, 10);
    spot.PointAng = 90;
    Cutter fil = avec(base, "THREADCUTTER", 4, 10, 10);
    fil.Profil = profil({pt(0, 0), pt(3, 0), pt(0, 5), pt(4, 10, "NC")});
    const struct {
        const char* nom;
        Cutter outil;
        int version;
        const char* ligne;
    } cas[] = {
        // The shank, of its own radius, from the head's top to the total
        // length (the reader's total length is the shank's above the cut).
        {"head wider than the shank", avec(base, "ENDCUTTER", 2, 12, 10), 1,
         "<TaperedShank bottomRadius=\"6\" conicAngle=\"-90\" length=\"40\" topRadius=\"5\" topLength=\"39.9999\" />"},
        {"head wider, cutting its whole length", avecTotale(avec(base, "ENDCUTTER", 2, 12, 10), 20), 1,
         "<TaperedShank bottomRadius=\"6\" conicAngle=\"-90\" length=\"0.0002\" topRadius=\"5\" topLength=\"0.0001\" />"},
        {"straight at V20", avec(base, "ENDCUTTER", 2, 10, 10), 0, "<StraightShank length=\"40\" topRadius=\"5\" />"},
        // A taper of no angle is straight: the reader, dividing by its
        // tangent, would lose the whole cutter file.
        {"tapered without angle", conique(avec(base, "ENDCUTTER", 2, 10, 10)), 7,
         "<StraightShank length=\"40\" topRadius=\"5\" />"},
        {"tap head wider", avec(base, "TAPCUTTER", 9, 10, 8), 1, "<StraightShank length=\"40\" topRadius=\"4\" />"},
        // A drill's shape has no radius: its head's is the shank's, which
        // the reader takes as its diameter, in every version.
        {"burr before 2017", avec(base, "BURRCUTTER", 8, 10, 6), 3, "<StraightShank length=\"40\" topRadius=\"5\" />"},
        {"burr from 2017", avec(base, "BURRCUTTER", 8, 10, 6), 4, "<StraightShank length=\"40\" topRadius=\"5\" />"},
        {"spot drill head wider", avec(spot, "SPOTCUTTER", 6, 9.5f, 8), 1,
         "<StraightShank length=\"55.25\" topRadius=\"4.75\" />"},
        {"T-slot head wider", avec(base, "TSLOTCUTTER", 27, 20, 8), 1, "<StraightShank length=\"40\" topRadius=\"4\" />"},
        // A thread mill's shank is its shank, whatever radii its body has.
        {"thread mill on its body", fil, 1, "<StraightShank length=\"10\" topRadius=\"5\" />"},
        {"thread mill without body", avec(base, "THREADCUTTER", 4, 10, 10), 1,
         "<StraightShank length=\"40\" topRadius=\"5\" />"},
        {"other type", avec(base, "FREEFORMCUTTER", 19, 10, 6), 1, "<StraightShank length=\"40\" topRadius=\"5\" />"},
        // A spotting drill's shape is its point (5 long at 90 degrees): the
        // shank reaches from there to the cutter's end, 60 from its tip.
        {"spot drill", spot, 1, "<StraightShank length=\"55\" topRadius=\"5\" />"},
    };
    for (const auto& k : cas) {
        settings().Version_WNC = k.version;
        textlines::LineWriter w;
        Ecrire_Queue_CTX(w, k.outil, 0, 0);
        EXPECT_EQ(QString::fromUtf8(w.bytes()), QString(20, ' ') + k.ligne + "\r\n") << k.nom;
    }
    // The shank reaches the cutter's total length in every version (the
    // reader gives the total length back from it), its length without one;
    // a negative length is written 0.
    Cutter court = avec(base, "ENDCUTTER", 2, 10, 10);
    court.Length = 15;
    settings().Version_WNC = 0;
    {
        textlines::LineWriter w;
        Ecrire_Queue_CTX(w, court, 0, 0);
        EXPECT_EQ(QString::fromUtf8(w.bytes()).trimmed(),
                  QStringLiteral("<StraightShank length=\"%1\" topRadius=\"5\" />").arg(double(court.TotalLen - 20)));
    }
    court.TotalLen = 0;
    {
        textlines::LineWriter w;
        Ecrire_Queue_CTX(w, court, 0, 0);
        EXPECT_EQ(QString::fromUtf8(w.bytes()).trimmed(), "<StraightShank length=\"0\" topRadius=\"5\" />");
    }
}

TEST_F(Ecriture, ProfileCurves)
{
    // An arc of the cutting profile: its direction from the angles of its ends.
    Cutter c = torique();
    c.CornerRad = 0;
    c.ProfilFF = profil({pt(0, 0), pt(4, 0), pt(4, 1, "M"), pt(5, 1), pt(5, 20, "NC"), pt(0, 20, "NC")});
    QStringList l = ctx(c);
    EXPECT_EQ(l.mid(13, 6), QStringList({"            <ProfileCurve p=\"0 0\">",
                                         "                <LineTo p=\"4 0\" type=\"cutting\" />",
                                         "                <ArcTo ccw=\"true\" p=\"5 1\" type=\"cutting\" c=\"4 1\" />",
                                         "                <LineTo p=\"5 20\" />",
                                         "                <LineTo p=\"0 20\" />",
                                         "            </ProfileCurve>"}))
        << l.join('\n').toStdString();

    // A body without cutting profile: the cutting part made from the type,
    // then the body above its last height.
    Cutter corps = torique();
    corps.CornerRad = 0;
    corps.ProfilFF = {};
    corps.NbProfilFF = 0;
    corps.Profil = profil({pt(0, 0), pt(5, 0), pt(5, 40), pt(3, 40)});
    l = ctx(corps);
    const int debut = l.indexOf("            <ProfileCurve p=\"0 0\">");
    ASSERT_GE(debut, 0) << l.join('\n').toStdString();
    const int fin = l.indexOf("            </ProfileCurve>");
    EXPECT_EQ(l.mid(fin - 4, 4), QStringList({"                <LineTo p=\"5 20\"  />",
                                              "                <LineTo p=\"5 60\"  />",
                                              "                <LineTo p=\"3 60\"  />",
                                              "                <LineTo p=\"0 60\"  />"}))
        << l.join('\n').toStdString();

    // An arc centre without its end point: no file.
    c.ProfilFF = profil({pt(0, 0), pt(4, 0), pt(0, 1, "M")});
    settings().Version_WNC = 1;
    EXPECT_FALSE(Ecrire_CTX(chemin("arc.ctx"), c, {}, 0, 0));
    EXPECT_FALSE(QFileInfo::exists(chemin("arc.ctx")));
    EXPECT_TRUE(journalContient(ui, "Erreur sur ecriture fichier WNC CTX:" + chemin("arc.ctx")));
}

TEST_F(Ecriture, NamesAreEscapedAndReadBack)
{
    Cutter c = boule();
    c.Ident = QString::fromUtf8("Boule Ø10 « R5 »");
    c.Remark = "A & B <C> \"D\"\r\nsuite";
    settings().Version_WNC = 1;
    ASSERT_TRUE(Ecrire_CTX(chemin("n.ctx"), c, {}, 0, 0));
    const QStringList l = lignes(testenv::readAll(chemin("n.ctx")));
    EXPECT_TRUE(l.contains("                <Attribute name=\"Description\">A &#x26; B &#x3C;C&#x3E; &#x22;D&#x22;  "
                           "suite</Attribute>"))
        << l.join('\n').toStdString();
    Cutter lu;
    ASSERT_EQ(LECTURE_WORKNC::Lecture_CTX(chemin("n.ctx"), lu), 1);
    EXPECT_EQ(lu.Ident, c.Ident);
    EXPECT_EQ(lu.Remark, "A & B <C> \"D\"  suite");
    EXPECT_EQ(lu.UID, "abc");

    // Without an id a new one is written each time, and not kept.
    c.UID.clear();
    QByteArray a, b;
    ASSERT_TRUE(Texte_CTX("x", c, {}, 0, 0, a));
    ASSERT_TRUE(Texte_CTX("x", c, {}, 0, 0, b));
    EXPECT_NE(a, b);
    EXPECT_TRUE(c.UID.isEmpty());
}

// ---- Failures and the library ------------------------------------------------------------

TEST_F(Ecriture, FailuresWriteNoFile)
{
    // A type without a cutter shape: no cutter file at all (it would have no Cutter line).
    Cutter baril = torique();
    typer(baril, "BARRELCUTTER", 30);
    QStringList l = wkz(baril, 1);
    EXPECT_TRUE(l.contains("TP_CRAD                     :       &TP_CRAD=1.00000"));
    EXPECT_FALSE(QFileInfo::exists(chemin(QStringLiteral("l%1.ctx").arg(n))));
    EXPECT_TRUE(journalContient(ui, "WNC CTX: "));
    EXPECT_TRUE(journalContient(ui, "BARRELCUTTER"));

    // A tool file that cannot be written: neither its cutter file nor the outline.
    settings().Version_WNC = 1;
    const QString dossier = chemin("bloque.wkz");
    QDir().mkpath(dossier);
    Cutter c = toriqueConique();
    c.Ident = "Bloque";
    EXPECT_FALSE(Ecrire_WKZ(dossier, c, {}, {}, {}, {}, 0, {}));
    EXPECT_FALSE(QFileInfo::exists(chemin("bloque.ctx")));
    EXPECT_FALSE(QFileInfo::exists(dir + "/holders/Bloque.hld"));
    EXPECT_TRUE(journalContient(ui, "Erreur sur ecriture fichier WNC :" + dossier));

    // An impossible equivalent radius: nothing written at all.
    Cutter avance = torique();
    typer(avance, "HIGHSPEEDCUTTER", 20);
    avance.CornerRad = 1;
    avance.APT_R2 = 0;
    avance.PointDiam = 0; // the corner cannot reach the axis
    settings().Version_WNC = 3;
    EXPECT_FALSE(Ecrire_WKZ(chemin("hs.wkz"), avance, {}, {}, {}, {}, 0, {}));
    EXPECT_FALSE(QFileInfo::exists(chemin("hs.wkz")));
    EXPECT_FALSE(QFileInfo::exists(chemin("hs.ctx")));
}

// Writing works on copies: the library dump is the same before and after,
// whatever the writers append, generate or decide for the cutters.
TEST_F(Ecriture, WritingLeavesTheLibraryUnchanged)
{
    ToolListe& lib = Librairie();
    Cutter avance = torique();
    typer(avance, "HIGHSPEEDCUTTER", 20);
    avance.ProfilFF = {};
    avance.CornerRad = 3;
    avance.APT_R2 = 1;
    avance.PointDiam = 6;
    Cutter conique = toriqueConique();
    conique.TaperedShank = 0;
    Cutter ouvert = torique(); // its cutting profile ends off the axis
    Cutter corps = toriqueConique();
    corps.Profil[6].X = 2; // its body too
    typer(corps, "SIDECUTTER", 14);
    for (const Cutter& c : {avance, conique, ouvert, corps})
        lib.addListedCutter(c);
    const QString avant = model::dumpLibrary(lib);
    for (int v : {0, 3, 5}) {
        settings().Version_WNC = v;
        for (int i = 1; i <= lib.NB_Tool; ++i) {
            Ecrire_WKZ(chemin(QStringLiteral("m%1_%2.wkz").arg(v).arg(i)), lib.Cutters[i], {}, {}, {}, {}, 0, {});
            Ecrire_CTX(chemin(QStringLiteral("m%1_%2.ctx").arg(v).arg(i)), lib.Cutters[i], {}, 0, 0);
        }
    }
    EXPECT_EQ(model::dumpLibrary(lib), avant);
    EXPECT_TRUE(QFileInfo::exists(chemin("m3_1.ctx")));
}

// ---- Round trips ----------------------------------------------------------------------------

struct CasRelu {
    const char* nom;
    std::function<Cutter()> outil;
    int version;
    const char* type;
};

class Relecture : public Ecriture, public ::testing::WithParamInterface<CasRelu> {};

TEST_P(Relecture, WriteThenReadGivesTheCutterBack)
{
    const CasRelu& cas = GetParam();
    settings().Version_WNC = cas.version;
    Cutter c = cas.outil();
    const CutParam p = jeu("STEEL", "", "", 0.05f, 200, 5, 1);
    c.Param.append(p);
    c.NbCutPara = 1;
    const QString f = chemin("relu.wkz");
    ASSERT_TRUE(Ecrire_WKZ(f, c, p, {}, {}, {}, 0, {}));
    ASSERT_EQ(LECTURE_WORKNC::Lecture_WKZ(f, false, dir, "MM"), 0);
    const ToolListe& lib = Librairie();
    ASSERT_EQ(lib.NB_Tool, 1);
    const Cutter& lu = lib.Cutters[1];
    EXPECT_EQ(lu.Type, cas.type);
    EXPECT_FLOAT_EQ(lu.Diameter, c.Diameter);
    EXPECT_FLOAT_EQ(lu.CutEdgeLen, c.CutEdgeLen);
    EXPECT_EQ(lu.EdgeNr, c.EdgeNr);
    if (c.Type == QLatin1String("TWISTCUTTER")) {
        EXPECT_NEAR(lu.PointAng, c.PointAng, 1e-3);
    }
    if (c.Type == QLatin1String("CONECUTTER")) {
        EXPECT_FLOAT_EQ(lu.PointDiam, c.PointDiam);
    }
    if (c.Type == QLatin1String("TAPCUTTER")) {
        EXPECT_FLOAT_EQ(lu.Pitch, c.Pitch);
    }
    if (c.Type == QLatin1String("ENDCUTTER")) {
        EXPECT_FLOAT_EQ(lu.CornerRad, c.CornerRad);
    }
    ASSERT_EQ(lib.NB_Assm, 1);
    const CutParam& q = lib.Tools[1].Param[1];
    // Before V21 a tool file names no material.
    EXPECT_EQ(q.WorkMat, cas.version >= 1 ? "STEEL" : settings().Matiere_Coupe_Defaut);
    EXPECT_FLOAT_EQ(q.Fz, 0.05f);
    EXPECT_FLOAT_EQ(q.Vc, 200);
    EXPECT_FLOAT_EQ(q.AE, 5);
    EXPECT_FLOAT_EQ(q.AP, 1);
}

INSTANTIATE_TEST_SUITE_P(Cas, Relecture,
                         ::testing::Values(CasRelu{"EndCutterV0", torique, 0, "ENDCUTTER"},
                                           CasRelu{"EndCutterV1", torique, 1, "ENDCUTTER"},
                                           CasRelu{"SphereV3", boule, 3, "SPHERECUTTER"},
                                           CasRelu{"TwistV1", foret, 1, "TWISTCUTTER"},
                                           CasRelu{"TapV2", taraud, 2, "TAPCUTTER"},
                                           CasRelu{"ConeV1", [] { return cone(2, 0); }, 1, "CONECUTTER"}),
                         [](const ::testing::TestParamInfo<CasRelu>& i) { return std::string(i.param.nom); });

} // namespace
