// SolidCAM tool libraries (.tlv): the hand-written library (folders, tool
// types, lengths, cutting data, contours, models, holder parts), the files
// refused, faults, the shape and profile routines and the body contour from
// the shank parameters.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointF>

#include "core/settings.h"
#include "formats/cam2/lecture_tlv_solidcam.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

#include <cmath>
#include <functional>

using namespace LECTURE_TLV_SOLIDCAM;

namespace {

QList<QPointF> Points(const VBArray<ProfilPoint>& p)
{
    QList<QPointF> l;
    for (int i = 1; i <= p.count(); ++i)
        l << QPointF(std::round(p[i].X * 1000) / 1000, std::round(p[i].Y * 1000) / 1000);
    return l;
}

QString Genres(const VBArray<ProfilPoint>& p)
{
    QString s;
    for (int i = 1; i <= p.count(); ++i)
        s += p[i].Kind;
    return s;
}

VBArray<ProfilPoint> Contour(std::initializer_list<std::tuple<float, float, const char*>> points)
{
    VBArray<ProfilPoint> l;
    for (const auto& [x, y, k] : points) {
        ProfilPoint p;
        p.X = x;
        p.Y = y;
        p.Kind = QString::fromLatin1(k);
        l.append(p);
    }
    return l;
}

class SolidCamTlv : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        model::reset();
        dir = testenv::freshDir("solidcam_tlv");
    }
    void TearDown() override
    {
        resetSettings();
        model::reset();
    }
    // A library file: the declaration, the root element and the lines given.
    QString bibliotheque(const QString& nom, const QStringList& corps, const QString& racine = "istoolkit=\"1\"")
    {
        QStringList l{R"(<?xml version="1.0" encoding="utf-8"?>)",
                      "<toolsitemsmanager version=\"3\" " + racine + ">", "<components>"};
        l << corps << "</components>" << "</toolsitemsmanager>";
        return testenv::writeCrLf(dir, nom, l.join('\n').toUtf8());
    }
    // The fixture folder copied, so that what the reading leaves is seen.
    QString copieFixture()
    {
        const QString source = testenv::fixture("solidcam_tlv");
        QDir().mkpath(dir + "/lib/sub");
        for (const QString& f : {QString("library.tlv"), QString("sub/model.stl"), QString("sub/spindle.step")})
            EXPECT_TRUE(QFile::copy(source + "/" + f, dir + "/lib/" + f));
        return dir + "/lib/library.tlv";
    }
    const Cutter& outil(const QString& nom)
    {
        const ToolListe& lib = Librairie();
        for (int i = 1; i <= lib.NB_Tool; ++i)
            if (lib.Cutters[i].Ident == nom)
                return lib.Cutters[i];
        ADD_FAILURE() << "no cutter " << nom.toStdString();
        return lib.Cutters[0];
    }
    const Holder& composant(const QString& nom)
    {
        const ToolListe& lib = Librairie();
        for (int i = 1; i <= lib.NB_Comp; ++i)
            if (lib.Holders[i].Ident == nom)
                return lib.Holders[i];
        ADD_FAILURE() << "no component " << nom.toStdString();
        return lib.Holders[0];
    }
    QString dir;
};

TEST_F(SolidCamTlv, TheHandWrittenLibraryGivesFoldersToolsAndHolderParts)
{
    const QString chemin = copieFixture();
    const QByteArray avant = testenv::readAll(chemin);
    ScriptedUi ui;
    EXPECT_EQ(Lecture_SolidCAM_TLV(chemin, true, "origine.tlv"), 0);
    const ToolListe& lib = Librairie();
    EXPECT_EQ(lib.Ident, "library");
    ASSERT_EQ(lib.NB_Tool, 5);
    ASSERT_EQ(lib.NB_Comp, 2);
    EXPECT_EQ(lib.NB_Assm, 0);
    EXPECT_EQ(lib.NB_Tool_Ind, 5);
    EXPECT_EQ(lib.NB_Comp_Ind, 2);
    // The last element read is the selection.
    EXPECT_EQ(lib.Sel_Comp, 2);
    EXPECT_EQ(lib.Sel_Tool, 0);

    // Folders nest; an empty folder element closes itself.
    QStringList dossiers;
    for (int i = 1; i <= model::NbDossier(); ++i)
        dossiers << model::Dossiers()[i].Chemin;
    EXPECT_EQ(dossiers, (QStringList{"LIB/A", "LIB/A/B", "LIB/A/Vide"}));
    EXPECT_EQ(outil("EM10").OrigineFolder, "A/B");
    EXPECT_EQ(outil("FREE35").OrigineFolder, "A/B");
    EXPECT_EQ(outil("FREE100").OrigineFolder, "A");
    EXPECT_EQ(outil("LOLLI10").OrigineFolder, "A");
    EXPECT_EQ(outil("LASER").OrigineFolder, "");

    // An end mill: attributes, its drawn contour split at the cutting length
    // read after it, its model found beside the library in any case.
    const Cutter& em = outil("EM10");
    EXPECT_EQ(em.IDN, "101");
    EXPECT_EQ(em.Remark, "Fraise 2 tailles");
    EXPECT_FLOAT_EQ(em.Weight, 0.25f);
    EXPECT_EQ(em.NumType, 2);
    EXPECT_EQ(em.Type, "ENDCUTTER");
    EXPECT_EQ(em.EdgeType, 1);
    EXPECT_EQ(em.Unit, "MM");
    EXPECT_EQ(em.EdgeNr, 2);
    EXPECT_EQ(em.TypeTool, 0);
    EXPECT_FLOAT_EQ(em.Diameter, 10);
    EXPECT_FLOAT_EQ(em.ShankDiam, 10);
    EXPECT_FLOAT_EQ(em.CutEdgeLen, 20);
    EXPECT_FLOAT_EQ(em.TotalLen, 100);
    EXPECT_FLOAT_EQ(em.Length, 110); // mounted 10 below its top
    EXPECT_FLOAT_EQ(em.SettingLen, 110);
    EXPECT_FLOAT_EQ(em.UseableLen, 110);
    EXPECT_FLOAT_EQ(em.PlungeAng, 90);
    EXPECT_EQ(Points(em.ProfilFF), (QList<QPointF>{{0, 0}, {5, 0}, {5, 20}, {0, 20}}));
    EXPECT_EQ(Points(em.Profil), (QList<QPointF>{{0, 0}, {0, 0}, {4, 5}, {4, 40}}));
    EXPECT_EQ(em.NbProfilFF, 4);
    EXPECT_EQ(em.NbProfil, 4);
    EXPECT_EQ(em.OriginalFile, "sub\\model.STL");
    EXPECT_EQ(em.Solid.NbFacet, 1);

    // Two cc elements, two sets: the last of normal and finish is F1; the
    // inch set's feed is scaled, its spindle speed is not.
    ASSERT_EQ(em.NbCutPara, 2);
    ASSERT_EQ(em.Param.count(), 2);
    const CutParam& j1 = em.Param[1];
    EXPECT_EQ(j1.F1, 500);
    EXPECT_EQ(j1.F2, 300);
    EXPECT_EQ(j1.S, 8000);
    EXPECT_FLOAT_EQ(j1.Pc_Rapide, 2);
    EXPECT_EQ(j1.Rapide, 1000);
    EXPECT_EQ(j1.WorkGroup, "Ebauche");
    EXPECT_EQ(j1.WorkMat, "Acier");
    EXPECT_EQ(j1.Comment, "l'ébauche");
    EXPECT_EQ(j1.TypeOfUse, 0);
    EXPECT_EQ(j1.Lub, 0); // the coolant came after the set was stored
    const CutParam& j2 = em.Param[2];
    EXPECT_EQ(j2.F1, 254);
    EXPECT_EQ(j2.S, 9000);
    EXPECT_EQ(j2.TypeOfUse, 1);
    EXPECT_EQ(em.RotDir, "L");

    // 3D cutters of both numbers; mounted above 0, or not at all.
    const Cutter& f35 = outil("FREE35");
    EXPECT_EQ(f35.Type, "3DCUTTER");
    EXPECT_FLOAT_EQ(f35.Length, 35);
    const Cutter& f100 = outil("FREE100");
    EXPECT_EQ(f100.NumType, 15);
    EXPECT_EQ(f100.Type, "3DCUTTER");
    EXPECT_FLOAT_EQ(f100.Length, 100);

    // A lollipop: a ball of its diameter, its neck drawn from the shank
    // parameters, starting where the cutting length leaves the ball.
    const Cutter& lol = outil("LOLLI10");
    EXPECT_EQ(lol.Type, "SPHERECUTTER");
    EXPECT_EQ(lol.SubType, 1);
    EXPECT_FLOAT_EQ(lol.CornerRad, 5);
    EXPECT_FLOAT_EQ(lol.UpperRad, 5);
    EXPECT_FLOAT_EQ(lol.CutRef[2], 5);
    EXPECT_FLOAT_EQ(lol.ShankDiam, 6);
    EXPECT_EQ(Points(lol.Profil), (QList<QPointF>{{0, -5}, {5, -5}, {5, 25}, {3, 25}, {3, 75}, {0, 75}}));
    EXPECT_EQ(lol.TaperedShank, 0);

    // A laser keeps its turning sets only while read, and is a milling
    // technology once read.
    const Cutter& laser = outil("LASER");
    EXPECT_EQ(laser.Type, "LASERBEAM");
    EXPECT_EQ(laser.TypeTool, 0);
    ASSERT_EQ(laser.NbCutPara, 1);
    EXPECT_EQ(laser.Param[1].F1, 200);
    EXPECT_EQ(laser.Param[1].S, 500);
    EXPECT_EQ(laser.Param[1].Lub, 6);
    EXPECT_EQ(laser.RotDir, "L");

    // A holder part: its contour, length and couplings; its parameters are
    // not read and said so.
    const Holder& er = composant("ER32");
    EXPECT_EQ(er.Type, "BASICHOLDER");
    EXPECT_EQ(er.NumTyp, 1);
    EXPECT_EQ(er.UID, "c0ffee00-0000-4000-8000-000000000201");
    EXPECT_EQ(er.Color, 255);
    EXPECT_EQ(er.OrigineFolder, "");
    EXPECT_EQ(er.OriginalFile, "origine.tlv");
    EXPECT_EQ(er.NbProfil, 5);
    EXPECT_FLOAT_EQ(er.TotalLen, 50);
    EXPECT_FLOAT_EQ(er.Length, 50);
    EXPECT_EQ(er.CpDn.Type, "CLAMP");
    EXPECT_EQ(er.CpDn.Name, "D0_20");
    EXPECT_FLOAT_EQ(er.CpDn.Diam, 20);
    EXPECT_FLOAT_EQ(er.CpDn.MaxDiam, 20);
    EXPECT_EQ(er.CpUp.Type, "FORM");
    EXPECT_EQ(er.CpUp.Name, "SC D40");
    EXPECT_FLOAT_EQ(er.CpUp.Diam, 40);
    // Everything else of the file is known.
    EXPECT_EQ(ui.status2, QStringList{"Erreur Param pour composant SolidCAM TLV : ER32"});

    // A STEP model makes a free 3D component, and is not read.
    const Holder& sp = composant("SPDL");
    EXPECT_EQ(sp.Type, "3DCOMP");
    EXPECT_EQ(sp.NumTyp, 4);
    EXPECT_EQ(sp.OriginalFile, "sub/Spindle.STEP");
    EXPECT_EQ(sp.Solid.NbFacet, 0);

    // Nothing was left out, and the file read is as it was, alone.
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_EQ(testenv::readAll(chemin), avant);
    EXPECT_EQ(QDir(dir + "/lib").entryList(QDir::Files), QStringList{"library.tlv"});
}

TEST_F(SolidCamTlv, RefusedFilesLeaveTheLibraryAsItWas)
{
    struct Cas {
        const char* nom;
        QByteArray texte;
        int resultat;
    };
    const Cas cas[] = {
        {"apostrophes.tlv", "<?xml version='1.0' encoding='utf-8'?>\n<toolsitemsmanager istoolkit=\"1\">\n", -1},
        {"sans.tlv", "<toolsitemsmanager istoolkit=\"1\">\n<components>\n</components>\n", -1},
        {"vide.tlv", "", -1},
        {"kit.tlv",
         "<?xml version=\"1.0\"?>\n<toolsitemsmanager version=\"3\" istoolkit=\"0\">\n<components>\n"
         "<comptool type=\"1\" name=\"T\" tooltype=\"1\"/>\n</components>\n</toolsitemsmanager>\n",
         2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        model::reset();
        Cutter avant;
        avant.Ident = "DEJA";
        Librairie().addListedCutter(avant);
        Librairie().Ident = "Ma librairie";
        const QString chemin = testenv::writeCrLf(dir, c.nom, c.texte);
        ScriptedUi ui;
        EXPECT_EQ(Lecture_SolidCAM_TLV(chemin, true, QString()), c.resultat);
        EXPECT_EQ(Librairie().Ident, "Ma librairie");
        ASSERT_EQ(Librairie().NB_Tool, 1);
        EXPECT_EQ(Librairie().Cutters[1].Ident, "DEJA");
    }
    // No file to read.
    EXPECT_EQ(Lecture_SolidCAM_TLV(QString(), true, QString()), 1);
    EXPECT_EQ(Lecture_SolidCAM_TLV(dir + "/absent.tlv", true, QString()), 1);
    EXPECT_EQ(Lecture_SolidCAM_TLV(dir, true, QString()), 1);
    // Assembly files are offered and not read.
    EXPECT_EQ(Lecture_SolidCAM_TLS(dir + "/absent.tls"), 5);
}

TEST_F(SolidCamTlv, AFaultEndsTheReadingAndKeepsWhatWasRead)
{
    // A non-numeric feed unit cannot be read: 4, the first tool stays, the
    // fault is told once.
    const QString chemin = bibliotheque(
        "faute.tlv", {R"(<comptool type="1" name="T1" tooltype="1">)", "</comptool>",
                      R"(<comptool type="1" name="T2" tooltype="1">)", "<cuttingconditionslist>", "<cc>",
                      "<millingfeedspin>", R"(<feeds units="mm" normal="100"/>)", "</millingfeedspin>", "</cc>",
                      "</cuttingconditionslist>", "</comptool>", R"(<comptool type="1" name="T3" tooltype="1">)",
                      "</comptool>"});
    ScriptedUi ui;
    EXPECT_EQ(Lecture_SolidCAM_TLV(chemin, true, QString()), 4);
    ASSERT_EQ(Librairie().NB_Tool, 2);
    EXPECT_EQ(Librairie().Cutters[1].Ident, "T1");
    EXPECT_EQ(Librairie().Cutters[1].EdgeNr, 1); // ended
    EXPECT_EQ(Librairie().Cutters[2].Ident, "T2");
    EXPECT_TRUE(ui.boxes.isEmpty()); // the menu tells it by the result
}

TEST_F(SolidCamTlv, APathThatIsNoArcIsLeftOutAndTheReadingGoesOn)
{
    const QString chemin = bibliotheque(
        "path.tlv", {R"(<comptool type="2" name="H" tooltype="1">)", "<shape>", "<profile>",
                     R"(<line x1="0" y1="0"/>)", "<path 0 0 L 5 5 0 0 1 5 5/>", "<path 5 0 A 5 5 0 0 0 0 5/>",
                     "</profile>", "</shape>", "</comptool>", R"(<comptool type="1" name="T" tooltype="1">)",
                     "</comptool>"});
    ScriptedUi ui;
    EXPECT_EQ(Lecture_SolidCAM_TLV(chemin, true, QString()), 0);
    ASSERT_EQ(Librairie().NB_Comp, 1);
    EXPECT_EQ(Librairie().NB_Tool, 1);
    const Holder& h = Librairie().Holders[1];
    EXPECT_EQ(Genres(h.Profil), "CCMC");
    ASSERT_EQ(ui.boxes.size(), 1); // one line left out, told at the end
}

TEST_F(SolidCamTlv, ElementsThatCloseThemselvesOrAreUnknownKeepTheStatesInStep)
{
    const QString chemin = bibliotheque(
        "etats.tlv",
        {R"(<comptool type="6" name="F">)",
         // An element of unknown type opens no folder level and closes none.
         R"(<comptool type="9" name="X">)", "<shape/>", "</comptool>",
         // A tool written as an empty element ends at once.
         R"(<comptool type="1" name="SEUL" tooltype="1"/>)",
         R"(<comptool type="1" name="T" tooltype="1">)",
         // A profile drawn beside the shape goes back to the tool.
         "<profile>", R"(<line x1="0" y1="0"/>)", R"(<line x1="3" y1="0"/>)", R"(<line x1="3" y1="9"/>)", "</profile>",
         "<cuttingconditionslist>", R"(<cc name="vide"/>)",
         R"(<cc name="plein">)", "<millingfeedspin/>", "</cc>", "</cuttingconditionslist>",
         R"(<material ver="1" couleur="2"/>)", "<inconnu/>", "</comptool>",
         "</comptool>", R"(<comptool type="1" name="RACINE" tooltype="1"/>)",
         // A holder part drawn without a point has no height.
         R"(<comptool type="2" name="H" tooltype="1">)", "<shape>", "<profile>", "</profile>", "</shape>",
         "</comptool>"});
    ScriptedUi ui;
    EXPECT_EQ(Lecture_SolidCAM_TLV(chemin, true, QString()), 0);
    ASSERT_EQ(Librairie().NB_Tool, 3);
    EXPECT_EQ(outil("SEUL").OrigineFolder, "F");
    EXPECT_EQ(outil("SEUL").EdgeNr, 1);
    const Cutter& t = outil("T");
    EXPECT_EQ(t.OrigineFolder, "F");
    EXPECT_EQ(Points(t.ProfilFF), (QList<QPointF>{{0, 0}, {3, 0}, {3, 9}}));
    // The second cc holds the only set.
    EXPECT_EQ(t.NbCutPara, 2);
    EXPECT_EQ(t.Param[2].WorkGroup, "plein");
    EXPECT_EQ(t.Param[1].WorkGroup, "");
    EXPECT_EQ(outil("RACINE").OrigineFolder, "");
    EXPECT_EQ(composant("H").TotalLen, 0);
    EXPECT_EQ(composant("H").Length, 0);
    EXPECT_TRUE(ui.status2.contains("Type inconnu Lecture fichier SolidCAM TLV pour comptool :9"));
    EXPECT_TRUE(ui.status2.contains("Mot clé inconnu lecture fichier SolidCAM TLV pour material :couleur"));
    EXPECT_TRUE(ui.status2.contains("Mot clé inconnu lecture fichier SolidCAM TLV pour outil :inconnu/"));
}

TEST_F(SolidCamTlv, ToolTypesAndTheirEndRules)
{
    struct Cas {
        const char* tooltype;
        QStringList params;
        int numType;
        std::function<void(const Cutter&)> verifier;
    };
    const auto p = [](const QString& n, const QString& v) {
        return QStringLiteral(R"(<%1 units="0" val="%2"/>)").arg(n, v);
    };
    const Cas cas[] = {
        {"12", {p("d", "10"), p("pitch", "1.5")}, 9, [](const Cutter& c) { EXPECT_EQ(c.ThreadType, "M10"); }},
        // An angle is not scaled by an inch unit.
        {"-5", {p("d", "10"), p("td", "3"), R"(<sa units="1" val="60"/>)"}, 5,
         [](const Cutter& c) {
             EXPECT_FLOAT_EQ(c.DrillDiam, 3);
             EXPECT_FLOAT_EQ(c.ChamferAng, 60);
             EXPECT_EQ(c.TypeTool, 1);
         }},
        {"9", {p("d", "10"), p("a", "45")}, 8, [](const Cutter& c) { EXPECT_FLOAT_EQ(c.PointAng, 90); }},
        {"17", {p("d", "20"), p("ad", "16")}, 11,
         [](const Cutter& c) {
             EXPECT_FLOAT_EQ(c.DiamH, 24);
             EXPECT_FLOAT_EQ(c.DiamL, 16.8f);
         }},
        {"20", {p("d", "50"), p("td", "60"), p("a", "90"), p("r", "0.8")}, 22,
         [](const Cutter& c) {
             EXPECT_FLOAT_EQ(c.PointDiam, 0);
             EXPECT_FLOAT_EQ(c.PointAng, 0);
             EXPECT_FLOAT_EQ(c.CutRef[2], 0.8f);
         }},
        {"-3", {p("d", "6"), p("r", "1")}, 3, [](const Cutter& c) { EXPECT_FLOAT_EQ(c.CutRef[2], 1); }},
        {"99", {p("d", "6")}, -1, [](const Cutter& c) { EXPECT_EQ(c.Type, "SPECIALCUTTER"); }},
        // A lollipop cutting above its ball has a neck of no width there.
        {"8", {p("d", "10"), p("cl", "12"), p("sd", "4"), p("ad", "6"), p("sl", "30"), p("tl", "80")}, 1,
         [](const Cutter& c) {
             ASSERT_EQ(c.NbProfil, 6);
             EXPECT_EQ(Points(c.Profil), (QList<QPointF>{{0, 2}, {0, 2}, {0, 18}, {3, 18}, {3, 68}, {0, 68}}));
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.tooltype);
        model::reset();
        QStringList corps{QStringLiteral(R"(<comptool type="1" name="T" tooltype="%1">)").arg(QLatin1String(c.tooltype)), "<shape>",
                          "<params>"};
        corps << c.params << "</params>" << "</shape>" << "</comptool>";
        ScriptedUi ui;
        ASSERT_EQ(Lecture_SolidCAM_TLV(bibliotheque("types.tlv", corps), true, QString()), 0);
        ASSERT_EQ(Librairie().NB_Tool, 1);
        EXPECT_EQ(Librairie().Cutters[1].NumType, c.numType);
        c.verifier(Librairie().Cutters[1]);
    }
    // The number map, whichever way the number is written.
    EXPECT_EQ(Code_Type_Outil_TLV("0"), 7);
    EXPECT_EQ(Code_Type_Outil_TLV("7"), 27);
    EXPECT_EQ(Code_Type_Outil_TLV("-13"), 13);
    EXPECT_EQ(Code_Type_Outil_TLV("13"), 4);
    EXPECT_EQ(Code_Type_Outil_TLV("-30"), 30);
    EXPECT_EQ(Code_Type_Outil_TLV("-38"), 38);
    EXPECT_EQ(Code_Type_Outil_TLV("-36"), -1);
    EXPECT_EQ(Code_Type_Holder_TLV("3"), 3);
    EXPECT_EQ(Code_Type_Holder_TLV("5"), 1);
    EXPECT_EQ(Decode_Tool_SolidCam(R"(<comptool type="1" name="X" tooltype="15.0" insertonly="-1"/>)").NumType, 1);
    // A later class attribute overrides an earlier one.
    EXPECT_EQ(Decode_Comp_SolidCam(R"(<comptool type="2" shapetype="3" reltoadaptor="2"/>)").Type, "SPINDLE");
    EXPECT_EQ(Decode_Comp_SolidCam(R"(<comptool reltoadaptor="2" tooltype="2"/>)").Type, "INTERHOLDER");
}

TEST_F(SolidCamTlv, ProfileElementsGiveTheirPoints)
{
    ProfilPoint a, c, b;
    float r = 0;
    Lire_Arc_Centre(R"(<arc cx="0" cy="10" rad="5" sa="0" sweep="1.5707963267948966"/>)", a, c, b, r);
    VBArray<ProfilPoint> arc;
    arc.append(a);
    arc.append(c);
    arc.append(b);
    EXPECT_EQ(Points(arc), (QList<QPointF>{{5, 10}, {0, 10}, {0, 15}}));
    EXPECT_EQ(a.Kind + c.Kind + b.Kind, "CMC");
    EXPECT_FLOAT_EQ(r, 5);
    // Names of an arc in any case.
    Lire_Arc_Centre(R"(<Arc Cx="1" Cy="2" Rad="3" Sa="0" Sweep="0"/>)", a, c, b, r);
    EXPECT_FLOAT_EQ(a.X, 4);
    EXPECT_FLOAT_EQ(c.Y, 2);

    // A path arc: the centre on the side its flag chooses.
    ASSERT_TRUE(Lire_Arc_Path("<path 5 0 A 5 5 0 0 0 0 5/>", a, c, b, r));
    EXPECT_FLOAT_EQ(r, 5);
    EXPECT_EQ(QPointF(a.X, a.Y), QPointF(5, 0));
    EXPECT_EQ(QPointF(b.X, b.Y), QPointF(0, 5));
    EXPECT_EQ(c.Kind, "M");
    ProfilPoint c2;
    ASSERT_TRUE(Lire_Arc_Path("<path 5 0 A 5 5 0 0 1 0 5/>", a, c2, b, r));
    EXPECT_NEAR(std::hypot(c.X - 5, c.Y - 5) + std::hypot(c2.X, c2.Y), 0, 1e-4); // (5, 5) and (0, 0)
    EXPECT_FALSE(Lire_Arc_Path("<path 5 0 L 5 5/>", a, c, b, r));
    EXPECT_FALSE(Lire_Arc_Path("<path 5 0 A 5/>", a, c, b, r));

    // Lines of one point and of two.
    const ProfilPoint p = Lire_Point_Ligne(R"(<line x1="3.5" y1="-2"/>)");
    EXPECT_EQ(QPointF(p.X, p.Y), QPointF(3.5, -2));
    Lire_Segment_Ligne(R"(<line x0="1" y0="2" x1="3" y1="4"/>)", a, b);
    EXPECT_EQ(QPointF(a.X, a.Y), QPointF(1, 2));
    EXPECT_EQ(QPointF(b.X, b.Y), QPointF(3, 4));
}

TEST_F(SolidCamTlv, TheDrawnContourIsSplitAtTheCuttingLength)
{
    const auto etage = Contour({{0, 0, "C"}, {5, 0, "C"}, {5, 20, "C"}, {4, 25, "C"}, {4, 60, "C"}});
    struct Cas {
        const char* nom;
        VBArray<ProfilPoint> points;
        float L;
        bool finProfil;
        QList<QPointF> coupe, corps;
    };
    const QList<QPointF> ancien{{9, 9}};
    const Cas cas[] = {
        {"split", etage, 20, true, {{0, 0}, {5, 0}, {5, 20}, {0, 20}}, {{0, 0}, {0, 0}, {4, 5}, {4, 40}}},
        {"no length at the profile's end", etage, 0, true, Points(etage), ancien},
        // Read afterwards, a length of 0 splits where the tool leaves its base.
        {"no length read afterwards", etage, 0, false, {{0, 0}, {5, 0}, {0, 0}},
         {{0, 0}, {0, 0}, {5, 20}, {4, 25}, {4, 60}}},
        {"three points", Contour({{0, 0, "C"}, {5, 0, "C"}, {5, 60, "C"}}), 20, false, {{0, 0}, {5, 0}, {5, 60}}, {}},
        {"above from the start", Contour({{0, 30, "C"}, {5, 30, "C"}, {5, 60, "C"}, {0, 60, "C"}}), 20, true, {},
         {{0, 30}, {5, 30}, {5, 60}, {0, 60}}},
        // An arc across the cutting length stays whole in the cutting part.
        {"arc at the switch", Contour({{0, 0, "C"}, {5, 0, "C"}, {5, 18, "C"}, {3, 22, "M"}, {4, 25, "C"}, {4, 60, "C"}}),
         20, true, {{0, 0}, {5, 0}, {5, 18}, {3, 22}, {4, 25}, {0, 25}}, {{0, 0}, {0, 0}, {4, 0}, {4, 35}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Cutter o;
        o.CutEdgeLen = c.L;
        o.Profil = Contour({{9, 9, "C"}});
        o.NbProfil = 1;
        Decoupe_Profil_Outil(o, c.points, c.finProfil);
        EXPECT_EQ(Points(o.ProfilFF), c.coupe);
        EXPECT_EQ(Points(o.Profil), c.corps);
        EXPECT_EQ(o.NbProfilFF, o.ProfilFF.count());
        EXPECT_EQ(o.NbProfil, o.Profil.count());
    }
    // No points: nothing changes.
    Cutter o;
    o.CutEdgeLen = 20;
    o.Profil = Contour({{9, 9, "C"}});
    o.NbProfil = 1;
    Decoupe_Profil_Outil(o, VBArray<ProfilPoint>(), true);
    EXPECT_EQ(o.NbProfil, 1);
}

TEST_F(SolidCamTlv, TheBodyIsBuiltFromTheShankParameters)
{
    struct Cas {
        const char* nom;
        float sa, d, sd, ad, cl, csl, ssl, sl, tl, offset;
        QList<QPointF> points;
    };
    const Cas cas[] = {
        {"shank and step", 0, 10, 10, 12, 20, 0, 0, 30, 80, 0, {{0, 0}, {5, 0}, {5, 10}, {6, 10}, {6, 60}, {0, 60}}},
        {"straight", 0, 10, 10, 10, 20, 0, 0, 80, 80, 0, {{0, 0}, {5, 0}, {5, 60}, {0, 60}}},
        // A cone of 45 degrees from the neck to the shank.
        {"neck and cone", 45, 10, 8, 12, 20, 25, 30, 40, 90, 0,
         {{0, 0}, {5, 0}, {5, 5}, {4, 10}, {4, 20}, {6, 22}, {6, 70}, {0, 70}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Cutter o;
        EXPECT_EQ(Profil_Corps_Parametres(o, c.sa, c.d, c.sd, c.ad, c.cl, c.csl, c.ssl, c.sl, c.tl, c.offset), "");
        EXPECT_EQ(Points(o.Profil), c.points);
        EXPECT_EQ(o.NbProfil, c.points.size());
        EXPECT_EQ(Genres(o.Profil), QString(c.points.size(), 'C'));
    }
}

TEST_F(SolidCamTlv, ModelsAreFoundBesideTheLibrary)
{
    QDir().mkpath(dir + "/Modeles");
    ASSERT_TRUE(QFile::copy(testenv::fixture("solidcam_tlv/sub/model.stl"), dir + "/Modeles/Fraise.stl"));
    ASSERT_TRUE(testenv::writeAll(dir + "/Modeles/autre.igs", "x"));
    ScriptedUi ui;
    Cutter c;
    EXPECT_EQ(Decode_shape_Tool_SolidCam(R"(<shape filename="modeles\FRAISE.STL" numflutes="3" rough="1"/>)", c, dir), 1);
    EXPECT_EQ(c.Solid.NbFacet, 1);
    EXPECT_EQ(c.EdgeNr, 3);
    EXPECT_EQ(c.Rough, 1);
    // Another extension is told; a missing model is passed over.
    Cutter d;
    EXPECT_EQ(Decode_shape_Tool_SolidCam(R"(<shape filename="Modeles/autre.igs"/>)", d, dir), 0);
    EXPECT_TRUE(ui.status2.contains("Format Decode_shape_comp_SolidCam SolidCAM : .igs"));
    Cutter e;
    EXPECT_EQ(Decode_shape_Tool_SolidCam(R"(<shape filename="C:\SolidCAM\absent.stl"/>)", e, dir), 1);
    EXPECT_EQ(e.OriginalFile, "C:\\SolidCAM\\absent.stl");
    EXPECT_EQ(e.Solid.NbFacet, 0);
    // A folder of that name is no model.
    Holder h;
    EXPECT_EQ(Decode_shape_comp_SolidCam(R"(<shape filename="Modeles"/>)", h, dir), 1);
    EXPECT_EQ(h.Type, "3DCOMP");
    EXPECT_TRUE(ui.boxes.isEmpty());
    // Thread data and the thread-mill name.
    Cutter t;
    Decode_shape_Tool_SolidCam(R"(<shape name="Thread Mill" tableinfo="M8x1.25" inchmode="1"/>)", t, dir);
    EXPECT_EQ(t.Type, "THREADCUTTER");
    EXPECT_EQ(t.NumType, 4);
    EXPECT_EQ(t.ThreadType, "M8x1.25");
    EXPECT_EQ(t.Unit, "IN");
}

TEST_F(SolidCamTlv, TltoolReadsTheLibrary)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const testenv::TltoolTextRun r =
        testenv::runTltoolText({"read", "solidcam-tlv", testenv::fixture("solidcam_tlv/library.tlv")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("EM10")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("ER32"));
}

} // namespace
