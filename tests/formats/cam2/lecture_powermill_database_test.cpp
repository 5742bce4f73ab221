// PowerMill tool database import on an in-memory source: version check,
// look-up tables, holders and their FormCurve, the tool tables' type rules,
// assemblies, cutting data and the reading of empty cells.

#include <gtest/gtest.h>

#include <QDate>

#include <cmath>

#include "core/ressource.h"
#include "core/settings.h"
#include "formats/cam2/lecture_powermill_database.h"
#include "formats/cam2/source_tables.h"
#include "model/library.h"
#include "formats/cam2/powermill_base_fixture.h"
#include "support/scripted_ui.h"

using namespace LECTURE_PowerMill_DATABASE;
using source_tables::SourceMemoire;
using namespace powermill_fixture;

namespace {

int cutterNamed(const QString& nom)
{
    const ToolListe& l = Librairie();
    for (int i = 1; i <= l.Cutters.count(); ++i)
        if (l.Cutters[i].Ident == nom)
            return i;
    return 0;
}

class PowerMillDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        model::reset();
    }
    void TearDown() override { model::reset(); }
    ScriptedUi ui;
};

TEST_F(PowerMillDatabase, VersionSixteenIsRefusedSeventeenRead)
{
    SourceMemoire ancienne = base(16);
    ancienne.ajouterLigne("ToolHolders", {{"Name", "H1"}, {"Metric", true}});
    EXPECT_EQ(Lecture_Base(ancienne), 4);
    EXPECT_EQ(VersionBasePowerMill(), 16);
    EXPECT_EQ(Librairie().NB_Comp, 0);

    SourceMemoire s = base(17);
    s.ajouterLigne("ToolHolders", {{"Name", "H1"}, {"Metric", true}});
    EXPECT_EQ(Lecture_Base(s), 0);
    EXPECT_EQ(VersionBasePowerMill(), 17);
    EXPECT_EQ(Librairie().NB_Comp, 1);
    // Look-up tables: a Null name leaves no entry.
    EXPECT_EQ(tables().TableConnexions.count(), 2);
    EXPECT_EQ(Nom_Connexion(3), "SK40");
    EXPECT_EQ(Nom_Connexion(2), "");
    EXPECT_EQ(Nom_Matiere_Outil(4), "CARBIDE");
    EXPECT_EQ(Nom_Arrosage(8), "mist");
}

TEST_F(PowerMillDatabase, MissingHolderTableFailsWithSix)
{
    SourceMemoire s;
    s.ajouter("DBVersion", {"DBVersion"}, {{20}});
    EXPECT_EQ(Lecture_Base(s), 6);
}

TEST_F(PowerMillDatabase, HoldersNullNameConnectionAndPolyline)
{
    SourceMemoire s = base();
    s.ajouterLigne("ToolHolders", {{"Name", QVariant()}, {"Metric", true}});
    s.ajouterLigne("ToolHolders", {{"Name", "BT40"}, {"Metric", false}, {"ConnectionId", 1}, {"Comment", "c"}});
    s.ajouterLigne("ToolHolders",
                   {{"Name", "HSK"}, {"Metric", true}, {"ConnectionId", 3}, {"FormCurve", formCurve("0 0 0 10 0 0 10 0 50")}});
    ASSERT_EQ(Lecture_Base(s), 0);
    const ToolListe& l = Librairie();
    ASSERT_EQ(l.NB_Comp, 2);
    EXPECT_EQ(l.NB_Comp_Ind, 2);
    const Holder& a = l.Holders[1];
    EXPECT_EQ(a.Ident, "BT40");
    EXPECT_EQ(a.Unit, "IN");
    EXPECT_EQ(a.Remark, "c");
    EXPECT_EQ(a.Type, "BASICHOLDER");
    EXPECT_EQ(a.OrigineFolder, "ToolHolders");
    EXPECT_EQ(a.CpDn.Type, "FORM");
    EXPECT_EQ(a.CpDn.Name, "HSK63");
    EXPECT_EQ(a.CpDn.Diam, 0.0f);

    const Holder& b = l.Holders[2];
    ASSERT_EQ(b.NbProfil, 4);
    const float attendu[4][2] = {{0, 0}, {10, 0}, {10, 50}, {0, 50}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(b.Profil[i + 1].X, attendu[i][0]) << i;
        EXPECT_EQ(b.Profil[i + 1].Y, attendu[i][1]) << i;
    }
    EXPECT_EQ(b.Length, 50.0f);
    EXPECT_EQ(b.CpDn.Diam, 20.0f);
    EXPECT_EQ(b.CpDn.Name, "SK40");
    EXPECT_DOUBLE_EQ(b.MTime, Date_FormCurve("Wed Sep 25 08:30:00 1970"));
}

TEST_F(PowerMillDatabase, PolylineNeedsItsAnnouncementAndCrLfIsAccepted)
{
    Holder h;
    const int i = Librairie().addHolder(h);
    double date = 0;
    EXPECT_EQ(Lire_FormCurve(i, 1, formCurve("0 0 0 10 0 0 10 0 50", false), date), 0.0);
    EXPECT_EQ(Librairie().Holders[i].NbProfil, 0);

    QString crlf = formCurve("0 0 0 6 0 0 6 0 30");
    crlf.replace("\n", "\r\n");
    EXPECT_EQ(Lire_FormCurve(i, 1, crlf, date), 12.0);
    EXPECT_EQ(Librairie().Holders[i].Length, 30.0f);
}

TEST_F(PowerMillDatabase, FormCurveDate)
{
    const double base1970 = double(QDate(1899, 12, 30).daysTo(QDate(1970, 9, 25))) + 8.5 / 24.0;
    EXPECT_DOUBLE_EQ(Date_FormCurve("Wed Sep 25 08:30:00 1970"), base1970);
    EXPECT_DOUBLE_EQ(Date_FormCurve("Mon Jan 5 10:00:00 2015"),
                     double(QDate(1899, 12, 30).daysTo(QDate(2015, 1, 5))) + 10.0 / 24.0);
    for (const char* mauvaise : {"", "pas une date", "Wed Foo 25 08:30:00 1970", "Wed Feb 30 08:30:00 1970"})
        EXPECT_DOUBLE_EQ(Date_FormCurve(mauvaise), base1970) << mauvaise;
}

TEST_F(PowerMillDatabase, EndMillTypeRules)
{
    SourceMemoire s = base();
    s.ajouterLigne("EndMills", outil("SPH", 10, {{"EndRadius", 5}, {"CutterLength", 20}}));
    s.ajouterLigne("EndMills", outil("CONE", 10, {{"Taper", 10}, {"CutterLength", 20}}));
    s.ajouterLigne("EndMills", outil("CBN", 10, {{"Taper", 10}, {"EndRadius", 1}, {"CutterLength", 23.95}}));
    s.ajouterLigne("EndMills", outil("BAR", 10, {{"EndRadius", 3}, {"EndRadiusOffsetY", 2}, {"CutterLength", 20}}));
    s.ajouterLigne("EndMills", outil("FLAT", 8, {{"FullCutterLength", 12}, {"CutterLength", 30}, {"Flutes", 4}}));
    // A full length beyond the row's cutting length cannot be that length.
    s.ajouterLigne("EndMills", outil("LONG", 12, {{"FullCutterLength", 83}, {"CutterLength", 26}}));
    ASSERT_EQ(Lecture_Base(s), 0);
    const ToolListe& l = Librairie();

    const Cutter& sph = l.Cutters[cutterNamed("SPH")];
    EXPECT_EQ(sph.NumType, 1);
    EXPECT_EQ(sph.Type, "SPHERECUTTER");

    const Cutter& cone = l.Cutters[cutterNamed("CONE")];
    EXPECT_EQ(cone.NumType, 3);
    EXPECT_EQ(cone.PointAng, 20.0f);
    EXPECT_NEAR(cone.PointDiam, 10 - 40 * std::sin(10 * M_PI / 180), 1e-4);

    const Cutter& cbn = l.Cutters[cutterNamed("CBN")];
    EXPECT_EQ(cbn.NumType, 26);
    EXPECT_EQ(cbn.Type, "CONICBULLNOSECUTTER");
    EXPECT_EQ(cbn.PointAng, 20.0f);

    const Cutter& bar = l.Cutters[cutterNamed("BAR")];
    EXPECT_EQ(bar.NumType, 30);
    EXPECT_EQ(bar.SubType, 1);
    EXPECT_EQ(bar.APT_R2, 3.0f);
    EXPECT_EQ(bar.APT_E2, 2.0f);
    EXPECT_EQ(bar.CornerRad, 0.0f);

    const Cutter& flat = l.Cutters[cutterNamed("FLAT")];
    EXPECT_EQ(flat.NumType, 2);
    EXPECT_EQ(flat.CutEdgeLen, 12.0f);
    EXPECT_EQ(flat.Length, 12.0f);
    EXPECT_EQ(flat.EdgeNr, 4);
    EXPECT_EQ(flat.TaperedShank, 1);
    EXPECT_EQ(flat.OrigineFolder, "EndMills");
    const Cutter& longue = l.Cutters[cutterNamed("LONG")];
    EXPECT_EQ(longue.CutEdgeLen, 26.0f);
    EXPECT_EQ(longue.Length, 83.0f);
    EXPECT_EQ(l.NB_Tool_Ind, 6);
}

TEST_F(PowerMillDatabase, OtherTablesAndParametricShank)
{
    SourceMemoire s = base();
    s.ajouterLigne("TwistDrills", outil("DR", 6, {{"TipAngle", 118}}));
    s.ajouterLigne("Taps", outil("TAP", 8, {{"TPI", 1.25}}));
    s.ajouterLigne("SideMills", outil("SM", 40, {{"TipRadius", 1}, {"Taper", 15}, {"Teeth", 6}}));
    // A tapered shank: lower diameter 6 over 10, cone up to 12 over 5.
    s.ajouterLigne("BarrelCutters", outil("BC", 10, {{"ShankDiameter", 12}, {"ShankLowerDiameter", 6},
                                                     {"ShankLowerHeight", 10}, {"ShankTaperHeight", 5},
                                                     {"CutterWidth", 20}, {"BarrelRadius", 50}}));
    // Neither shank diameter nor FormCurve: the connection takes the cutter's diameter.
    s.ajouterLigne("ThreadMills", Cells{{"Name", "TM"}, {"Metric", true}, {"CutterDiameter", 9.5}, {"ConnectionId", 1},
                                        {"Material", 4}});
    ASSERT_EQ(Lecture_Base(s), 0);
    const ToolListe& l = Librairie();
    EXPECT_EQ(l.Cutters[cutterNamed("DR")].NumType, 7);
    EXPECT_EQ(l.Cutters[cutterNamed("DR")].PointAng, 118.0f);
    EXPECT_EQ(l.Cutters[cutterNamed("TAP")].Pitch, 1.25f);
    EXPECT_EQ(l.Cutters[cutterNamed("TAP")].ThreadType, "M");
    const Cutter& sm = l.Cutters[cutterNamed("SM")];
    EXPECT_EQ(sm.NumType, 29);
    EXPECT_EQ(sm.ChamferAng, 15.0f);
    EXPECT_EQ(sm.UpperRad, 1.0f);
    const Cutter& bc = l.Cutters[cutterNamed("BC")];
    EXPECT_EQ(bc.NumType, 30);
    EXPECT_EQ(bc.APT_R2, 50.0f);
    ASSERT_EQ(bc.NbProfil, 6);
    EXPECT_EQ(bc.Profil[3].X, 3.0f);
    EXPECT_EQ(bc.Profil[3].Y, 10.0f);
    EXPECT_EQ(bc.Profil[4].X, 6.0f);
    EXPECT_EQ(bc.Profil[4].Y, 15.0f);
    EXPECT_EQ(bc.Profil[5].Y, 80.0f - 35.0f);
    const Cutter& tm = l.Cutters[cutterNamed("TM")];
    EXPECT_EQ(tm.NumType, 4);
    EXPECT_EQ(tm.CpUp.Name, "HSK63");
    EXPECT_EQ(tm.CpUp.Diam, 9.5f);
}

TEST_F(PowerMillDatabase, NullCellsReadWithoutTestAreZeroAndTheTableGoesOn)
{
    SourceMemoire s = base();
    Cells premier = outil("A", 10, {{"EndRadius", 5}});
    premier["Taper"] = QVariant();
    premier["Material"] = QVariant();
    s.ajouterLigne("EndMills", premier);
    s.ajouterLigne("EndMills", outil("B", 6));
    ASSERT_EQ(Lecture_Base(s), 0);
    EXPECT_EQ(Librairie().Cutters[cutterNamed("A")].NumType, 1);
    EXPECT_GT(cutterNamed("B"), 0);
    bool note = false;
    for (const QString& m : ui.status2)
        note = note || (m.contains("EndMills / 1 / Taper"));
    EXPECT_TRUE(note) << ui.status2.join('\n').toStdString();
}

TEST_F(PowerMillDatabase, ToolNamingItsHolderBecomesAnAssembly)
{
    SourceMemoire s = base();
    QList<QVariant> ligne(5 + NbColonnesFeedSpeed);
    ligne[0] = 1;
    ligne[1] = "dbv5/EM10/STEEL";
    ligne[2] = false;
    ligne[3] = false;
    ligne[4] = 7;
    ligne[5 + 1] = 328.0839895; // H1GeneralFinishSpeed
    QStringList fs = {"Id", "Name", "UseRange", "DiameterScaling", "Coolant"};
    for (const char* c : ColonnesFeedSpeed)
        fs << QString::fromLatin1(c);
    s.ajouter("FeedSpeed", fs, {ligne});
    s.ajouterLigne("ToolHolders", {{"Name", "HSK"}, {"Metric", true}, {"FormCurve", formCurve("0 0 0 10 0 0 10 0 50")}});
    s.ajouterLigne("EndMills", outil("EM10", 10, {{"HolderName", "HSK"}, {"ExposedLength", 40}, {"DefaultToolId", 12}}));
    s.ajouterLigne("EndMills", outil("EM8", 8, {{"HolderName", "NOPE"}, {"ExposedLength", 30}}));
    ASSERT_EQ(Lecture_Base(s), 0);
    const ToolListe& l = Librairie();
    ASSERT_EQ(l.NB_Assm, 2);
    EXPECT_EQ(l.NB_Tool_Ind, 0);
    const Tool& a = l.Tools[1];
    const Cutter& c = l.Cutters[a.CutterIndex];
    EXPECT_EQ(c.Ident, "EM10");
    EXPECT_EQ(c.AssemblyOnly, 1);
    EXPECT_EQ(a.NbHolder, 1);
    EXPECT_EQ(l.Holders[a.HolderList[1]].Ident, "HSK");
    EXPECT_EQ(a.LengthToolHolder, 50.0f);
    EXPECT_EQ(a.Length, 90.0f);
    EXPECT_EQ(a.Number, 12);
    ASSERT_EQ(c.NbCutPara, 1);
    ASSERT_EQ(a.NbCutPara, 1);
    EXPECT_EQ(a.Param[1].TypeOfApplication, c.Param[1].TypeOfApplication);
    EXPECT_EQ(a.Param[1].Vc, c.Param[1].Vc);

    // A holder name that names no component: no stack entry, and the status line says which.
    const Tool& b = l.Tools[2];
    EXPECT_EQ(b.NbHolder, 0);
    EXPECT_EQ(b.HolderList.count(), 0);
    EXPECT_EQ(b.LengthToolHolder, 0.0f);
    EXPECT_EQ(b.Length, 30.0f);
    bool note = false;
    for (const QString& m : ui.status2)
        note = note || m.contains("NOPE");
    EXPECT_TRUE(note);
}

TEST_F(PowerMillDatabase, CuttingDataFromFeedSpeed)
{
    SourceMemoire s = base();
    QStringList fs = {"Id", "Name", "UseRange", "DiameterScaling", "Coolant"};
    for (const char* c : ColonnesFeedSpeed)
        fs << QString::fromLatin1(c);
    auto ligne = [&](const QString& nom, bool echelle, QHash<QString, double> v) {
        QList<QVariant> r(fs.size());
        r[0] = 1;
        r[1] = nom;
        r[2] = false;
        r[3] = echelle;
        r[4] = 7;
        for (auto it = v.begin(); it != v.end(); ++it)
            r[fs.indexOf(it.key())] = it.value();
        return r;
    };
    s.ajouter("FeedSpeed", fs,
              {ligne("dbv5/GEN/STEEL", false, {{"H1GeneralFinishSpeed", 328.0839895}, {"H1GeneralFinishFeed", 0.05}}),
               ligne("dbv6/x/SCALE/ALU", true,
                     {{"H1PlungelRoughSpeed", 656.167979}, {"H1PlungelRoughFeed", 0.01}, {"H1PlungelRoughDOC", 0.5}}),
               ligne("odd/SCALE/X", false, {{"H1GeneralFinishSpeed", 100}})});
    s.ajouterLigne("EndMills", outil("GEN", 10, {{"Flutes", 2}}));
    s.ajouterLigne("EndMills", outil("SCALE", 10, {{"Flutes", 2}, {"Material", 0}}));
    ASSERT_EQ(Lecture_Base(s), 0);
    const ToolListe& l = Librairie();

    const Cutter& g = l.Cutters[cutterNamed("GEN")];
    ASSERT_EQ(g.NbCutPara, 1);
    EXPECT_EQ(g.Param[1].TypeOfApplication, Ressource::Lire_Texte(3705)); // "Générale" in French
    EXPECT_EQ(g.Param[1].TypeOfUse, 1);
    EXPECT_EQ(g.Param[1].TypeOfStrategy, 0);
    EXPECT_EQ(g.Param[1].WorkGroup, Ressource::Lire_Texte(3701));
    EXPECT_EQ(g.Param[1].WorkMat, "STEEL");
    EXPECT_EQ(g.Param[1].ToolMat, "CARBIDE");
    EXPECT_NEAR(g.Param[1].Vc, 100.0, 0.05);
    EXPECT_NEAR(g.Param[1].Fz, 0.05, 1e-6);
    EXPECT_EQ(g.Param[1].Lub, 8); // flood

    const Cutter& sc = l.Cutters[cutterNamed("SCALE")];
    ASSERT_EQ(sc.NbCutPara, 1);
    EXPECT_EQ(sc.Param[1].TypeOfStrategy, 5);
    EXPECT_EQ(sc.Param[1].TypeOfUse, 0);
    EXPECT_EQ(sc.Param[1].WorkMat, "ALU");
    EXPECT_EQ(sc.Param[1].ToolMat, "UNKNOW");
    EXPECT_NEAR(sc.Param[1].Vc, 200.0, 0.05);
    EXPECT_NEAR(sc.Param[1].Fz, 0.1, 1e-6);
    EXPECT_NEAR(sc.Param[1].AP, 5.0, 1e-6);

    // A name of neither form is kept with no tool name and noted.
    EXPECT_EQ(tables().TableFeedSpeed[3].Outil, "");
    EXPECT_TRUE(ui.status2.join('\n').contains("Relecture FeedSpeed PowerMill NAme type inconnue :odd/SCALE/X"));
}

TEST_F(PowerMillDatabase, CoolantCodes)
{
    const QList<QPair<QString, int>> cas = {{"none", 0},  {"tap", 1},  {"thru", 2},  {"Intérieur MicroLub", 3},
                                            {"air", 4},   {"standard", 5}, {"mist", 6}, {"both", 7},
                                            {"flood", 8}, {"Int+Ext MicroLub", 9}, {"Spécial 1", 10},
                                            {"Spécial 9", 18}, {"Spécial 10", 19}, {"", 20}, {"Flood", 20}};
    for (const auto& c : cas)
        EXPECT_EQ(Code_Arrosage(c.first), c.second) << c.first.toStdString();
}

TEST_F(PowerMillDatabase, CutterFormCurveMakesFreeForm)
{
    Cutter c;
    c.CutEdgeLen = 10;
    const int i = Librairie().addCutter(c);
    double date = 0;
    // Cutting part (0,0) (3,2) (5,6) (5,10) then the body up to 40 at radius 6.
    const double r = Lire_FormCurve(i, 2, formCurve("0 0 0 3 0 2 5 0 6 5 0 10 6 0 20 6 0 40"), date);
    const Cutter& o = Librairie().Cutters[i];
    EXPECT_EQ(o.NumType, 19);
    EXPECT_EQ(o.NbProfilFF, 5); // closed to the axis at height 10
    EXPECT_EQ(o.ProfilFF[5].X, 0.0f);
    EXPECT_EQ(o.ProfilFF[5].Y, 10.0f);
    ASSERT_EQ(o.NbProfil, 4); // (5,0) (6,10) (6,30) and the axis
    EXPECT_EQ(o.Profil[3].Y, 30.0f);
    EXPECT_EQ(o.Profil[4].X, 0.0f);
    EXPECT_EQ(r, 12.0);
}

} // namespace

namespace {

// Each coordinate of a polyline is read whole: a point whose radius or height
// is not wholly a number, or that no Single holds, is left out (never put at
// 0) and named with its element in the read's one box; a point that reads
// whole (an exponent, a decimal comma) is kept.
TEST_F(PowerMillDatabase, PolylinePointsAreReadWholeOrLeftOutAndNamed)
{
    SourceMemoire s = base();
    s.ajouterLigne("ToolHolders", {{"Name", "HSK"},
                                   {"Metric", true},
                                   {"FormCurve", formCurve("0 0 0 1e1 0 12mm 10 0 1e39 10 0 NaN 10,5 0 4.5E1 0 0 50")}});
    ASSERT_EQ(Lecture_Base(s), 0);
    const Holder& h = Librairie().Holders[1];
    ASSERT_EQ(h.NbProfil, 3);
    const float attendu[3][2] = {{0, 0}, {10.5f, 45}, {0, 50}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(h.Profil[i + 1].X, attendu[i][0]) << i;
        EXPECT_EQ(h.Profil[i + 1].Y, attendu[i][1]) << i;
    }
    EXPECT_EQ(h.Length, 50.0f);
    QStringList boites;
    for (const ScriptedUi::Box& b : ui.boxes)
        boites << b.text;
    const QStringList refus = boites.filter(QStringLiteral("FormCurve"));
    ASSERT_EQ(refus.size(), 1) << boites.join("\n---\n").toStdString();
    for (const char* t : {"ToolHolders / HSK / FormCurve 2", "12mm", "ToolHolders / HSK / FormCurve 3", "1e39",
                          "ToolHolders / HSK / FormCurve 4", "NaN"})
        EXPECT_TRUE(refus[0].contains(QString::fromUtf8(t))) << t << "\n" << refus[0].toStdString();
    EXPECT_FALSE(refus[0].contains(QStringLiteral("FormCurve 5"))) << refus[0].toStdString();
}

} // namespace
