// The PowerMILL tool-creation macro: whole-library and one-element files
// against files written by hand, the geometry helpers, the cutting-data
// block and the texts that could break out of a macro string.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QFileInfo>
#include <QPointF>

#include "core/cp1252.h"
#include "core/nom_produit.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/version.h"
#include "cutting/basematiere.h"
#include "formats/cam2/ecriture_powermill_macro.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

using namespace ECRITURE_PowerMill;

namespace {

ProfilPoint pt(float x, float y, const char* kind = "C", const char* mark = "")
{
    return ProfilPoint{x, y, QString::fromLatin1(kind), QString::fromLatin1(mark), {}};
}

VBArray<ProfilPoint> profil(std::initializer_list<ProfilPoint> l)
{
    VBArray<ProfilPoint> p;
    for (const ProfilPoint& x : l)
        p.append(x);
    return p;
}

CutParam jeu(const QString& matiere, const QString& application, int strategie, int lub)
{
    CutParam p;
    p.WorkMat = matiere;
    p.WorkGroup = QStringLiteral("P1");
    p.ToolMat = QStringLiteral("HM");
    p.TypeOfApplication = application;
    p.TypeOfStrategy = strategie;
    p.TypeOfUse = 0;
    p.AP = 0.5f;
    p.AE = 1.25f;
    p.Vc = 200;
    p.Fz = 0.05f;
    p.Lub = lub;
    return p;
}

class PowerMillMacro : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        model::reset();
        resetDataBaseMat();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        NomProduit() = QStringLiteral("TALLEMO");
        dir = testenv::freshDir(QStringLiteral("powermill_macro"));
        settings().Chemin_Macro_PowerMill = dir + QStringLiteral("/courbes/");
        QDir().mkpath(settings().Chemin_Macro_PowerMill);
        OperationMatiere ebauche;
        ebauche.Nom = QStringLiteral("EBAUCHE");
        ebauche.Ebauche = 1;
        ebauche.TypeOperation = 2;
        DataBaseMat().Operations.add(ebauche);
    }
    void TearDown() override
    {
        resetSettings();
        model::reset();
        resetDataBaseMat();
        Ressource::reset();
    }

    static Cutter fraise(const char* type, const char* ident, float d, float l, float lt)
    {
        Cutter c;
        c.Type = QString::fromLatin1(type);
        c.Ident = QString::fromLatin1(ident);
        c.Unit = QStringLiteral("MM");
        c.Diameter = d;
        c.ShankDiam = d;
        c.CutEdgeLen = l;
        c.TotalLen = lt;
        c.Length = lt;
        c.OrigineFolder = QStringLiteral("LIB/Fraises/");
        return c;
    }
    static void ajouterJeu(Cutter& c, const CutParam& p)
    {
        c.Param.append(p);
        c.NbCutPara = c.Param.count();
    }

    // Ball, end mill with shank, conic bull-nose, FORM cutter without
    // profile, 3D cutter, an unknown type, and one assembly of the end mill
    // in two profiled components.
    void bibliotheque()
    {
        ToolListe& lib = Librairie();
        Cutter boule = fraise("SPHERECUTTER", "BOULE D10", 10, 20, 20);
        boule.EdgeNr = 2;
        boule.Number = 3;
        boule.Length = 35;
        boule.Remark = QStringLiteral("Boule carbure");
        ajouterJeu(boule, jeu(QStringLiteral("ACIER"), QStringLiteral("EBAUCHE"), 1, 5));
        lib.addListedCutter(boule);

        Cutter fr = fraise("ENDCUTTER", "FRAISE D12", 12, 25, 75);
        fr.CornerRad = 1;
        fr.EdgeNr = 4;
        fr.Length = 40;
        fr.OriginalFile = QStringLiteral("C:\\cat\\f12.xml");
        fr.CpUp.Type = QStringLiteral("CLAMP");
        fr.CpUp.Name = QStringLiteral("CYL12");
        ajouterJeu(fr, jeu(QStringLiteral("ALU"), QStringLiteral("FINITION"), 3, 8));
        const int iFraise = lib.addListedCutter(fr);

        Cutter tore = fraise("CONICBULLNOSECUTTER", "TORE CONIQUE", 8, 30, 30.01f);
        tore.CornerRad = 1;
        tore.PointAng = 10;
        tore.PitchNr = 3;
        tore.Length = 50;
        lib.addListedCutter(tore);

        Cutter forme = fraise("10PARAMETERCUTTER", "FORME", 16, 20, 60);
        forme.EdgeNr = 2;
        forme.Profil = profil({pt(0, 0), pt(8, 0), pt(8, 60), pt(0, 60)});
        forme.NbProfil = forme.Profil.count();
        lib.addListedCutter(forme);

        Cutter tete = fraise("3DCUTTER", "TETE 3D", 0, 0, 0);
        tete.Length = 10;
        lib.addListedCutter(tete);

        Cutter inconnu = fraise("LATHETOOL", "INCONNU", 5, 5, 5);
        lib.addListedCutter(inconnu);

        Holder pince;
        pince.Ident = QStringLiteral("Pince ER32");
        pince.Length = 40;
        pince.Profil = profil({pt(0, 0), pt(10, 0), pt(16, 30), pt(16, 40, "C", "C"), pt(12, 50, "C", "C"), pt(0, 50)});
        pince.NbProfil = pince.Profil.count();
        pince.CpDn.Type = QStringLiteral("CLAMP");
        pince.CpDn.Name = QStringLiteral("ER32");
        Holder hsk;
        hsk.Ident = QStringLiteral("HSK63");
        hsk.Length = 60;
        hsk.Profil = profil({pt(0, 0), pt(25, 0), pt(25, 0.1f), pt(31.5f, 0.21f), pt(31.5f, 60), pt(0, 60)});
        hsk.NbProfil = hsk.Profil.count();
        Tool ens;
        ens.Ident = QStringLiteral("ENS FR12");
        ens.Unit = QStringLiteral("MM");
        ens.CutterIndex = iFraise;
        ens.NumType = 7;
        ens.Number = 12;
        ens.LengthOutPut = 60;
        ens.OrigineFolder = QStringLiteral("LIB/Ensembles/");
        ens.HolderList.append(lib.addHolder(pince));
        ens.HolderList.append(lib.addHolder(hsk));
        ens.NbHolder = 2;
        lib.addTool(ens);
    }

    QString sortie(const QString& nom) const { return dir + QLatin1Char('/') + nom; }
    // A hand-written file of the fixtures, its version placeholder filled in.
    static QByteArray attendu(const QString& nom)
    {
        QByteArray b = testenv::readAll(testenv::fixture(QStringLiteral("powermill_macro/") + nom));
        b.replace("@VERSION@", VersionProgramme().toLatin1());
        return b;
    }
    static QStringList lignes(const QString& chemin)
    {
        return Cp1252::decode(testenv::readAll(chemin)).split(QStringLiteral("\r\n"));
    }
    void expectGolden(const QString& ecrit, const QString& golden)
    {
        const QStringList a = lignes(ecrit);
        const QStringList b = Cp1252::decode(attendu(golden)).split(QStringLiteral("\r\n"));
        for (int i = 0; i < qMin(a.size(), b.size()); ++i)
            ASSERT_EQ(a[i], b[i]) << golden.toStdString() << " line " << i + 1;
        EXPECT_EQ(a.size(), b.size()) << golden.toStdString();
    }

    QString dir;
    ScriptedUi ui;
};

TEST_F(PowerMillMacro, WholeLibraryWithTheOptionsOff)
{
    bibliotheque();
    ASSERT_EQ(Export_Macro_PowerMill(sortie("lib.mac"), 2, 0), 0);
    expectGolden(sortie("lib.mac"), "bibliotheque_v16.mac");
    // The unknown type is told; the FORM cutter's generated profile is gone.
    EXPECT_TRUE(ui.status2.contains(QStringLiteral("MACRO PowerMill : Type outil non traité en ecriture :LATHETOOL")));
    EXPECT_EQ(Librairie().Cutters[4].NbProfilFF, 0);
    EXPECT_EQ(Librairie().Cutters[4].ProfilFF.count(), 0);
    EXPECT_TRUE(QDir(settings().Chemin_Macro_PowerMill).isEmpty());
}

TEST_F(PowerMillMacro, WholeLibraryWithEveryOptionOn)
{
    bibliotheque();
    Settings& s = settings();
    s.Version_PowerMill = 17;
    s.InchPowerMill = s.ExportMacroCourbePowerMill = s.ExportMacroCourbeDGKPowerMill = s.ExportCourbePicPowerMill =
        s.FolderPowerMill = s.ForcerEcriturePowerMill = s.ExportDatabasePowerMill = s.LancementMacroAutomatique = true;
    s.LgChampPowerMill = 8;
    ASSERT_EQ(Export_Macro_PowerMill(sortie("lib.mac"), 1, 0), 0);
    QByteArray b = testenv::readAll(sortie("lib.mac"));
    b.replace(s.Chemin_Macro_PowerMill.toUtf8(), "@COURBES@/");
    ASSERT_TRUE(testenv::writeAll(sortie("lib_relatif.mac"), b));
    expectGolden(sortie("lib_relatif.mac"), "bibliotheque_v17.mac");
    // The curve files the macro imports are there.
    for (const char* f : {"FORME_profil.pic", "FORME_shank.pic", "Pince ER.pic"})
        EXPECT_TRUE(QFileInfo::exists(s.Chemin_Macro_PowerMill + QLatin1String(f))) << f;
}

TEST_F(PowerMillMacro, OneElementKeepsItsWholeNameInToolName)
{
    bibliotheque();
    settings().LgChampPowerMill = 5;
    settings().ForcerEcriturePowerMill = true;
    Librairie().Sel_Assm = 1;
    ASSERT_EQ(Export_Macro_PowerMill(sortie("ens.mac"), 0, 1), 0);
    expectGolden(sortie("ens.mac"), "element.mac");
}

TEST_F(PowerMillMacro, EmptyLibraryAndNoSelection)
{
    ASSERT_EQ(Export_Macro_PowerMill(sortie("vide.mac"), 2, 0), 0);
    expectGolden(sortie("vide.mac"), "vide.mac");
    EXPECT_EQ(Export_Macro_PowerMill(sortie("rien.mac"), 0, 0), 0);
    EXPECT_FALSE(QFileInfo::exists(sortie("rien.mac")));
}

TEST_F(PowerMillMacro, AnUnwritablePathGivesFour)
{
    EXPECT_EQ(Export_Macro_PowerMill(dir + QStringLiteral("/absent/x.mac"), 2, 0), 4);
}

TEST_F(PowerMillMacro, AjusterProfil)
{
    struct Cas {
        const char* nom;
        VBArray<ProfilPoint> entree;
        float hauteur;
        int decalage;
        QList<QPointF> attendu;
    };
    const Cas cas[] = {
        {"cone part and the last point left out, closed on the axis",
         profil({pt(0, 0), pt(5, 0), pt(5, 20), pt(8, 25, "C", "C"), pt(8, 30), pt(0, 30)}),
         0,
         0,
         {{0, 0}, {5, 0}, {5, 20}, {8, 30}, {0, 30}}},
        {"negative heights skipped unless shifted",
         profil({pt(0, -2), pt(3, -1), pt(5, 10), pt(0, 10)}),
         0,
         0,
         {{0, 0}, {5, 10}, {0, 10}}},
        {"shift lifts every point by the first one's depth",
         profil({pt(0, -2), pt(3, -1), pt(5, 10), pt(0, 10)}),
         0,
         1,
         {{0, 0}, {3, 1}, {5, 12}, {0, 12}}},
        {"cut at a straight point: its height becomes the cut",
         profil({pt(0, 0), pt(5, 0), pt(5, 30), pt(6, 40), pt(0, 40)}),
         20,
         0,
         {{0, 0}, {5, 0}, {5, 20}, {0, 20}}},
        {"an arc centre above the cut with its end above: the point before it",
         profil({pt(0, 0), pt(4, 0), pt(4, 10, "M"), pt(6, 12), pt(0, 12)}),
         8,
         0,
         {{0, 0}, {4, 0}, {4, 8}, {0, 8}}},
        {"an arc centre above the cut with its end below: the walk goes on",
         profil({pt(0, 0), pt(4, 0), pt(3, 9, "M"), pt(6, 5), pt(6, 9), pt(0, 9)}),
         8,
         0,
         {{0, 0}, {4, 0}, {3, 9}, {6, 5}, {6, 8}, {0, 8}}},
        {"last point on the axis: no second closing point",
         profil({pt(0, 0), pt(0, 5), pt(0, 6)}),
         0,
         0,
         {{0, 0}, {0, 5}}},
    };
    for (const Cas& c : cas) {
        VBArray<ProfilPoint> p = c.entree;
        Ajuster_Profil(p, c.hauteur, c.decalage);
        QList<QPointF> obtenu;
        for (int i = 1; i <= p.count(); ++i)
            obtenu << QPointF(p[i].X, p[i].Y);
        EXPECT_EQ(obtenu, c.attendu) << c.nom;
    }
    VBArray<ProfilPoint> vide;
    Ajuster_Profil(vide, 5, 1);
    EXPECT_EQ(vide.count(), 0);
}

TEST_F(PowerMillMacro, ProfilNonMonotone)
{
    struct Cas {
        VBArray<ProfilPoint> p;
        bool attendu;
    };
    const Cas cas[] = {
        {profil({pt(0, 0), pt(5, 0)}), false},
        {profil({pt(0, 0), pt(5, 0), pt(5, 10), pt(0, 10)}), true},      // flat bottom
        {profil({pt(0, 0), pt(2, 1), pt(5, 10), pt(0, 10)}), false},     // widening
        {profil({pt(0, 0), pt(2, 1), pt(5, 5), pt(4, 10), pt(0, 10)}), true}, // narrowing
        {profil({pt(0, 0), pt(-1, 1), pt(5, 10), pt(0, 10)}), true},     // second point inside the axis
    };
    for (const Cas& c : cas) {
        Cutter f;
        f.ProfilFF = c.p;
        f.NbProfilFF = c.p.count();
        EXPECT_EQ(Profil_Non_Monotone(f), c.attendu) << f.NbProfilFF;
    }
    Cutter faux;
    faux.NbProfilFF = 5; // more points said than held
    EXPECT_FALSE(Profil_Non_Monotone(faux));
}

TEST_F(PowerMillMacro, ShankSegmentsAndGapsAtTheirThresholds)
{
    // Body profile: segments of 0.1 (left out) and 0.11 (written).
    Cutter c = fraise("FLATMILL", "Q", 6, 10, 10);
    c.Profil = profil({pt(0, 0), pt(3, 0), pt(3, 0.1f), pt(4, 0.21f), pt(4, 20), pt(0, 20)});
    c.NbProfil = c.Profil.count();
    Librairie().addListedCutter(c);
    Cutter g = fraise("FLATMILL", "G1", 6, 10, 10.01f);
    Librairie().addListedCutter(g);
    Cutter h = fraise("FLATMILL", "G2", 6, 10, 10.02f);
    Librairie().addListedCutter(h);
    ASSERT_EQ(Export_Macro_PowerMill(sortie("q.mac"), 1, 0), 0);
    const QStringList l = lignes(sortie("q.mac"));
    const QString len = QStringLiteral("EDIT TOOL $ToolName SHANK_COMPONENT LENGTH '");
    QStringList longueurs;
    for (const QString& x : l)
        if (x.startsWith(len))
            longueurs << x.mid(len.size());
    // Q: 0.1 -> 0.21 is 0.11 high; 0.21 -> 20 is the last segment; G1 none; G2 one.
    EXPECT_EQ(longueurs, (QStringList{"0.11'", "19.79'", "0.020'"}));
}

TEST_F(PowerMillMacro, CuttingDataBlock)
{
    struct Cas {
        int lub;
        const char* ligne;
    };
    const Cas cas[] = {{0, "NONE"}, {1, "AIR"},  {4, "AIR"},  {7, "AIR"},  {2, "THRU"},     {3, "MIST"},
                       {6, "MIST"}, {9, "MIST"}, {5, "FLOOD"}, {8, "BOTH"}, {12, "STANDARD"}, {-1, "STANDARD"}};
    for (const Cas& c : cas) {
        CutParam p = jeu(QStringLiteral("ACIER"), QStringLiteral("FINITION"), 3, c.lub);
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        {
            Sortie f(&b);
            Macro_Conditions_Coupe(f, p, 1);
        }
        const QStringList l = Cp1252::decode(b.data()).split(QStringLiteral("\r\n"));
        ASSERT_GE(l.size(), 3);
        EXPECT_EQ(l[l.size() - 3], QStringLiteral("EDIT TOOL $ToolName COOLANT ") + QLatin1String(c.ligne)) << c.lub;
    }
    // No material, no block.
    CutParam sans = jeu(QString(), QStringLiteral("EBAUCHE"), 0, 0);
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    {
        Sortie f(&b);
        Macro_Conditions_Coupe(f, sans, 1);
    }
    EXPECT_TRUE(b.data().isEmpty());
}

TEST_F(PowerMillMacro, StrategyZeroTakesTheDictionaryNumberInTheFileOnly)
{
    Cutter c = fraise("FLATMILL", "S", 6, 10, 10);
    ajouterJeu(c, jeu(QStringLiteral("ACIER"), QStringLiteral("ebauche"), 0, 5));
    ajouterJeu(c, jeu(QStringLiteral("ACIER"), QStringLiteral("INCONNUE"), -1, 5));
    const int i = Librairie().addListedCutter(c);
    ASSERT_EQ(Export_Macro_PowerMill(sortie("s.mac"), 2, 0), 0);
    const QStringList l = lignes(sortie("s.mac"));
    EXPECT_EQ(l.count(QStringLiteral("// STRATEGY    : 0")), 1);
    EXPECT_EQ(l.count(QStringLiteral("// STRATEGY    : -1")), 1);
    EXPECT_EQ(l.count(QStringLiteral("EDIT TOOL FEEDSPEED SELECT 1 2")), 1);
    EXPECT_EQ(l.count(QStringLiteral("EDIT TOOL FEEDSPEED SELECT 1 0")), 1);
    // The sets keep their own values and the library is not marked.
    EXPECT_EQ(Librairie().Cutters[i].Param[1].TypeOfStrategy, 0);
    EXPECT_EQ(Librairie().Cutters[i].Param[2].TypeOfStrategy, -1);
    EXPECT_FALSE(ui.captionText.endsWith(QStringLiteral(" *")));
}

TEST_F(PowerMillMacro, TheLibraryIsUnmarkedWhenNoStrategyChanges)
{
    Cutter c = fraise("FLATMILL", "S", 6, 10, 10);
    ajouterJeu(c, jeu(QStringLiteral("ACIER"), QStringLiteral("INCONNUE"), 0, 5));
    Librairie().addListedCutter(c);
    ASSERT_EQ(Export_Macro_PowerMill(sortie("s.mac"), 2, 0), 0);
    EXPECT_TRUE(ui.captionText.isEmpty());
}

TEST_F(PowerMillMacro, ImportedTextsCannotCloseAStringNorStartACommand)
{
    settings().FolderPowerMill = true;
    settings().Version_PowerMill = 17;
    Cutter c = fraise("FLATMILL", "D10 'x'\r\nDELETE TOOL ALL", 10, 20, 20);
    c.OrigineFolder = QStringLiteral("LIB/Fr\"a/b'\n/");
    c.Remark = QStringLiteral("ligne 1\r\nligne 2 'cité'");
    c.OriginalFile = QStringLiteral("C:\\a'b\r\n.xml");
    c.CpUp.Type = QStringLiteral("FORM");
    c.CpUp.Name = QStringLiteral("HSK'63\n");
    ajouterJeu(c, jeu(QStringLiteral("ACIER'\nX"), QStringLiteral("EBAUCHE"), 1, 0));
    Librairie().addListedCutter(c);
    ASSERT_EQ(Export_Macro_PowerMill(sortie("n.mac"), 2, 0), 0);
    const QByteArray octets = testenv::readAll(sortie("n.mac"));
    EXPECT_EQ(octets.count('\r'), octets.count('\n')); // every line break is a line end
    for (const QString& l : lignes(sortie("n.mac"))) {
        EXPECT_FALSE(l.startsWith(QLatin1String("DELETE"))) << l.toStdString();
        if (l.startsWith(QLatin1String("//")) || l.startsWith(QLatin1String("  $")) ||
            l.contains(QLatin1String("POSITION(")) || l.contains(QLatin1String("+\"\\\"+")))
            continue;
        EXPECT_EQ(l.count(QLatin1Char('\'')) % 2, 0) << l.toStdString();
        EXPECT_EQ(l.count(QLatin1Char('"')) % 2, 0) << l.toStdString();
    }
    const QStringList l = lignes(sortie("n.mac"));
    EXPECT_TRUE(l.contains(QStringLiteral("$ToolName='D10 `x` DELETE TOOL ALL'")));
    EXPECT_TRUE(l.contains(QStringLiteral("$ToolFolder='Tool\\LIB\\Fr`a\\b` \\'")));
    EXPECT_TRUE(l.contains(QStringLiteral("EDIT TOOL $ToolName DESCRIPTION 'ligne 1 ligne 2 `cité`'")));
    EXPECT_TRUE(l.contains(QStringLiteral("EDIT USERPAR tool $ToolName 'OriginalFile' 'C:\\a`b .xml'")));
    EXPECT_TRUE(l.contains(QStringLiteral("EDIT TOOL $ToolName CONN_TYPE 'HSK`63 '")));
    EXPECT_TRUE(l.contains(QStringLiteral("$Material='ACIER` X'")));
    EXPECT_FALSE(ui.status2.isEmpty());
}

TEST_F(PowerMillMacro, InchFollowsTheSettingOnly)
{
    Cutter c = fraise("FLATMILL", "POUCE", 25.4f, 50.8f, 50.8f);
    c.Unit = QStringLiteral("IN");
    ajouterJeu(c, jeu(QStringLiteral("ACIER"), QStringLiteral("EBAUCHE"), 1, 0));
    Librairie().addListedCutter(c);
    ASSERT_EQ(Export_Macro_PowerMill(sortie("mm.mac"), 2, 0), 0);
    QStringList l = lignes(sortie("mm.mac"));
    EXPECT_TRUE(l.contains(QStringLiteral("EDIT UNITS MM")));
    EXPECT_TRUE(l.contains(QStringLiteral("EDIT TOOL $ToolName DIAMETER '25.400'")));
    EXPECT_TRUE(l.contains(QStringLiteral("EDIT TOOL $ToolName SURFACESPEED '200.00000'")));

    settings().InchPowerMill = true;
    ASSERT_EQ(Export_Macro_PowerMill(sortie("in.mac"), 2, 0), 0);
    l = lignes(sortie("in.mac"));
    EXPECT_TRUE(l.contains(QStringLiteral("EDIT UNITS INCHES")));
    EXPECT_TRUE(l.contains(QStringLiteral("EDIT TOOL $ToolName DIAMETER '1.0000'")));
    EXPECT_TRUE(l.contains(QStringLiteral("EDIT TOOL $ToolName LENGTH '2.0000'")));
    EXPECT_TRUE(l.contains(QStringLiteral("EDIT TOOL $ToolName SURFACESPEED '656.16800'")));
    EXPECT_TRUE(l.contains(QStringLiteral("EDIT TOOL $ToolName AXIAL DOC '0.01969'")));
}

TEST_F(PowerMillMacro, TltoolWritesTheLibraryAndOneElement)
{
    const QString xml = testenv::fixture(QStringLiteral("native/crafted.xml"));
    const auto tout = testenv::runTltoolText({"write", "pm-tools", xml, sortie("t.mac")});
    EXPECT_EQ(tout.code, 0) << tout.err.toStdString();
    QStringList l = lignes(sortie("t.mac"));
    // The library lists one cutter; its ball cutter belongs to a holder only.
    EXPECT_TRUE(l.contains(QStringLiteral("$ToolName='Fraise 1 pouce'")));
    EXPECT_FALSE(l.contains(QStringLiteral("$ToolName='Bille D6'")));
    const auto un = testenv::runTltoolText({"write", "pm-tools", xml, sortie("u.mac"), "--element", "Bille D6"});
    EXPECT_EQ(un.code, 0) << un.err.toStdString();
    l = lignes(sortie("u.mac"));
    EXPECT_TRUE(l.contains(QStringLiteral("$ToolName='Bille D6'")));
    EXPECT_FALSE(l.contains(QStringLiteral("$ToolName='Fraise 1 pouce'")));
    EXPECT_NE(testenv::runTltoolText({"write", "pm-tools", xml, sortie("v.mac"), "--element", "ABSENT"}).code, 0);
}

// The overhang of each assembly's block: the last OVERHANG line between its
// PRINT line and the next element's (the cutter's own comes first).
QMap<QString, QString> porteAFaux(const QStringList& l)
{
    QMap<QString, QString> r;
    QString element;
    for (const QString& x : l) {
        if (x.startsWith(QLatin1String("PRINT \"")) && !x.startsWith(QLatin1String("PRINT \"Tool : ")) &&
            !x.startsWith(QLatin1String("PRINT \"---")))
            element = x.mid(7).chopped(1);
        else if (x.startsWith(QLatin1String("$ToolName=")))
            element.clear();
        else if (!element.isEmpty() && x.startsWith(QLatin1String("EDIT TOOL $ToolName OVERHANG '")))
            r[element] = x.mid(30).chopped(1);
    }
    return r;
}

TEST_F(PowerMillMacro, OverhangIsHowFarTheCutterStandsOutOfItsStack)
{
    ToolListe& lib = Librairie();
    const int fr = lib.addCutter(fraise("ENDCUTTER", "FR10", 10, 20, 72));
    lib.Cutters[fr].Length = 35;
    Holder pince;
    pince.Ident = QStringLiteral("Pince");
    pince.Length = 50;
    Holder cone;
    cone.Ident = QStringLiteral("Cone");
    cone.Length = 30;
    const int p = lib.addHolder(pince);
    const int c = lib.addHolder(cone);
    struct Cas {
        const char* nom;
        float longueur, sortie; // assembly length, stored out length (0: none)
        bool pile;
        const char* attendu;
    };
    const Cas cas[] = {
        {"stockee", 115, 35, true, "35.000"},
        // Saved after some edits: no out length; the stack is taken off.
        {"sans sortie", 115, 0, true, "35.000"},
        // A length typed again without the out length worked out again.
        {"longueur retapee", 140, 35, true, "60.000"},
        // Nothing stored but the cutter: it stands out its own length.
        {"rien", 0, 0, true, "35.000"},
        {"sans porte-outil", 0, 0, false, "35.000"},
    };
    for (const Cas& k : cas) {
        Tool t;
        t.Ident = QString::fromLatin1(k.nom);
        t.Unit = QStringLiteral("MM");
        t.CutterIndex = fr;
        t.Length = k.longueur;
        t.LengthOutPut = k.sortie;
        if (k.pile) {
            t.HolderList.append(p);
            t.HolderList.append(c);
            t.NbHolder = 2;
        }
        lib.addTool(t);
    }
    ASSERT_EQ(Export_Macro_PowerMill(sortie("l.mac"), 2, 0), 0);
    const QMap<QString, QString> vu = porteAFaux(lignes(sortie("l.mac")));
    for (const Cas& k : cas)
        EXPECT_EQ(vu.value(QString::fromLatin1(k.nom)).toStdString(), k.attendu) << k.nom;

    // The native writer's sample: 150 long, a stack of 60 (its stored holder
    // length of 80 is not the stack's), no out length.
    model::reset();
    ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(testenv::fixture(QStringLiteral("native/crafted.xml")), 1, QString()), 0);
    ASSERT_EQ(Export_Macro_PowerMill(sortie("c.mac"), 2, 0), 0);
    EXPECT_EQ(porteAFaux(lignes(sortie("c.mac"))).value(QStringLiteral("Assemblage Ø20 <test>")), QStringLiteral("90.000"));
}

TEST_F(PowerMillMacro, TurningToolsAndStandAloneComponentsAreNamedNotEdited)
{
    ToolListe& lib = Librairie();
    lib.addListedCutter(fraise("ENDCUTTER", "FR10", 10, 20, 72));
    Cutter tour = fraise("ISOTURNING", "Outil ext", 12, 0, 80);
    tour.TypeTool = 2;
    lib.addListedCutter(tour);
    Tool t;
    t.Ident = QStringLiteral("Ensemble tour");
    t.CutterIndex = lib.addCutter(tour);
    lib.addTool(t);
    Holder h;
    h.Ident = QStringLiteral("Mandrin seul");
    h.Length = 60;
    lib.addListedHolder(h);
    ASSERT_EQ(Export_Macro_PowerMill(sortie("l.mac"), 2, 0), 0);
    const QStringList l = lignes(sortie("l.mac"));
    EXPECT_TRUE(l.contains(QStringLiteral("$ToolName='FR10'")));
    // No line edits a tool the macro never created.
    EXPECT_FALSE(l.contains(QStringLiteral("$ToolName='Outil ext'")));
    EXPECT_FALSE(l.contains(QStringLiteral("$ToolName='Ensemble tour'")));
    const PertesMacro& p = Pertes_Macro();
    EXPECT_EQ(p.tournage, 2);
    EXPECT_EQ(p.nomsTournage, (QStringList{QStringLiteral("Outil ext"), QStringLiteral("Ensemble tour")}));
    EXPECT_EQ(p.composants, 1);
}

// A collet whose nose is a quarter circle, its points marked not cutting:
// its sections add up to its length and reach its largest diameter.
TEST_F(PowerMillMacro, AHolderOutlineWithAnArcKeepsItsLengthAndDiameter)
{
    Holder h;
    h.Ident = QStringLiteral("Pince arrondie");
    h.Length = 80;
    h.Profil = profil({pt(0, 0, "NC"), pt(12, 0, "NC"), pt(12, 30, "NC"), pt(20, 30, "NM"), pt(20, 38, "NC"),
                       pt(20, 80, "NC"), pt(0, 80, "NC")});
    h.Profil[4].ArcDir = QStringLiteral("CW");
    h.NbProfil = h.Profil.count();
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    {
        Sortie f(&tampon);
        EXPECT_FALSE(Macro_Composants_Holder(f, h));
    }
    const QStringList l = Cp1252::decode(tampon.data()).split(QStringLiteral("\r\n"));
    double longueur = 0, plusGrand = 0;
    int sections = 0;
    for (const QString& x : l) {
        const auto valeur = [&x](const char* mot) {
            const QString debut = QStringLiteral("EDIT TOOL $ToolName HOLDER_COMPONENT ") + QLatin1String(mot) + " '";
            return x.startsWith(debut) ? x.mid(debut.size()).chopped(1).toDouble() : -1.0;
        };
        if (valeur("LENGTH") >= 0) {
            longueur += valeur("LENGTH");
            ++sections;
        }
        plusGrand = std::max({plusGrand, valeur("UPPERDIA"), valeur("LOWERDIA")});
    }
    EXPECT_NEAR(longueur, 80.0, 0.05);
    EXPECT_DOUBLE_EQ(plusGrand, 40.0);
    // The arc is followed by several sections, not by one chord.
    EXPECT_GT(sections, 4);
}

} // namespace

namespace {

// The holder sections one component gives: (length, lower, upper diameter).
QList<QList<double>> sections(const Holder& h)
{
    QBuffer tampon;
    tampon.open(QIODevice::WriteOnly);
    {
        Sortie f(&tampon);
        Macro_Composants_Holder(f, h);
    }
    QList<QList<double>> r;
    for (const QString& x : Cp1252::decode(tampon.data()).split(QStringLiteral("\r\n"))) {
        const QString debut = QStringLiteral("EDIT TOOL $ToolName HOLDER_COMPONENT ");
        if (!x.startsWith(debut) || !x.endsWith(QLatin1Char('\'')))
            continue;
        const QString mot = x.mid(debut.size()).section(QLatin1Char(' '), 0, 0);
        const double v = x.section(QLatin1Char('\''), 1, 1).toDouble();
        if (mot == QLatin1String("LENGTH"))
            r.append({v, 0, 0});
        else if (mot == QLatin1String("LOWERDIA") && !r.isEmpty())
            r.last()[1] = v;
        else if (mot == QLatin1String("UPPERDIA") && !r.isEmpty())
            r.last()[2] = v;
    }
    return r;
}

} // namespace

// An outline is its outline whether it is drawn from the axis round the
// holder and back, or is the holder's edge alone as a WorkNC holder file
// gives it; a section that rises above the gauge length is cut there, so
// that the holder PowerMILL builds is as tall as the stack.
TEST_F(PowerMillMacro, EveryOutlineOfAHolderGivesItsSectionsUpToItsGaugeLength)
{
    struct Cas {
        const char* quoi;
        float longueur;
        VBArray<ProfilPoint> contour;
        QList<QList<double>> attendu;
    };
    const Cas cas[] = {
        {"drawn from the axis and back", 80, profil({pt(0, 0), pt(3, 0), pt(31.5f, 80), pt(0, 80)}), {{80, 6, 63}}},
        {"the edge alone, two points", 80, profil({pt(3, 0), pt(31.5f, 80)}), {{80, 6, 63}}},
        {"the edge alone, with a step at its foot", 100, profil({pt(5, 0), pt(16.5f, 0), pt(31.5f, 100)}),
         {{100, 33, 63}}},
        {"rising into the spindle above its gauge length", 70,
         profil({pt(0, 0), pt(16, 0), pt(16, 50), pt(31.5f, 90), pt(0, 90)}), {{50, 32, 32}, {20, 32, 47.5}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        Holder h;
        h.Length = c.longueur;
        h.Profil = c.contour;
        h.NbProfil = h.Profil.count();
        EXPECT_EQ(sections(h), c.attendu);
    }
}

// After a WorkNC folder import each stack is one component whose outline is
// the holder file's points: the macro still gives it its holder, and the
// overhang and the holder add up to the assembly's length.
TEST_F(PowerMillMacro, AnAssemblyReadFromAWorkNCHolderFileKeepsItsHolder)
{
    ToolListe& lib = Librairie();
    Holder h;
    h.Ident = QStringLiteral("T1");
    h.Length = 100;
    h.Profil = profil({pt(5, 0), pt(16.5f, 0), pt(31.5f, 100)});
    h.NbProfil = h.Profil.count();
    Tool t;
    t.Ident = QStringLiteral("T1");
    t.Unit = QStringLiteral("MM");
    t.CutterIndex = lib.addCutter(fraise("ENDCUTTER", "FR10", 10, 20, 72));
    lib.Cutters[t.CutterIndex].Length = 35;
    t.HolderList.append(lib.addHolder(h));
    t.NbHolder = 1;
    t.Length = 135;
    t.LengthOutPut = 35;
    lib.addTool(t);
    ASSERT_EQ(Export_Macro_PowerMill(sortie("w.mac"), 2, 0), 0);
    const QStringList l = lignes(sortie("w.mac"));
    EXPECT_EQ(porteAFaux(l).value(QStringLiteral("T1")).toStdString(), "35.000");
    EXPECT_TRUE(l.contains(QStringLiteral("EDIT TOOL $ToolName HOLDER_COMPONENT LENGTH '100.00'")));
}
