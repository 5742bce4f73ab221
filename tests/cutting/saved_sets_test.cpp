// Cutting-parameter sets saved in a native library and read back: the
// completion that follows every read must give back what was saved.

#include <gtest/gtest.h>

#include <QFile>

#include "core/ressource.h"
#include "core/settings.h"
#include "cutting/basematiere.h"
#include "cutting/gestion_conditions_usinage.h"
#include "cutting/module_edition_parametres.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "libfiles/lecture_tebis.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

namespace {

class SavedSets : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        resetDataBaseMat();
        settings().CorrectionVcFz = false;
        settings().MYLangId = 1096;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1096);
    }
    void TearDown() override
    {
        model::reset();
        resetSettings();
        resetDataBaseMat();
        Ressource::reset();
    }
    ScriptedUi ui;
};

QByteArray lire(const QString& p)
{
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << p.toStdString();
    return f.readAll();
}

// The lines of every set of a file.
QList<QByteArray> lignesJeux(const QByteArray& b)
{
    QList<QByteArray> l;
    bool dans = false;
    for (const QByteArray& x : b.split('\n')) {
        if (x.contains("<CutPara") || x.contains("<Param"))
            dans = true;
        if (dans)
            l << x;
        if (x.contains("</CutPara") || x.contains("</Param"))
            dans = false;
    }
    return l;
}

// The secondary feeds and ratios of a set, F2..F6, in one list.
QList<double> avances(const CutParam& p)
{
    QList<double> v;
    for (int k = 2; k <= 6; ++k)
        v << p.Fn(k) << p.Pc_Fn(k);
    return v;
}

// A milling cutter of diameter 10 with four teeth.
Cutter fraiseD10()
{
    Cutter c;
    c.Ident = QStringLiteral("Fraise D10");
    c.NumType = 2;
    c.Type = QStringLiteral("ENDMILL");
    c.Unit = QStringLiteral("MM");
    c.Diameter = 10;
    c.EdgeNr = 4;
    return c;
}

// Vc 100 m/min and fz 0.05 mm in C45 with carbide.
CutParam jeuC45()
{
    CutParam p;
    p.WorkMat = QStringLiteral("C45");
    p.ToolMat = QStringLiteral("HM");
    p.Vc = 100;
    p.Fz = 0.05f;
    return p;
}

} // namespace

TEST_F(SavedSets, OpenSaveOpenIsAFixedPointOnSetsWithZeroRatios)
{
    Cutter c = fraiseD10();
    // A set as the milling editor leaves it: plunge at half the feed, no
    // full-material and no corner feed (feeds and ratios 0 on purpose).
    CutParam p = jeuC45();
    p.Pc_F2 = 0.5f;
    p.Pc_F3 = 1;
    p.Pc_F4 = 1;
    Gestion_Conditions_usinage::Calcul_Conditions_Coupe(c, p, -1, -1);
    p.F5 = 0;
    p.Pc_F5 = 0;
    p.F6 = 0;
    p.Pc_F6 = 0;
    // Typed as 0 in the editor: the set holds them.
    p.tenirAvance(5);
    p.tenirAvance(6);
    // A second set with every secondary ratio 0 except the plunge.
    CutParam q = p;
    q.WorkMat = QStringLiteral("ALU");
    q.F3 = q.F4 = 0;
    q.Pc_F3 = q.Pc_F4 = 0;
    q.tenirAvance(3);
    q.tenirAvance(4);
    c.Param.append(p);
    c.Param.append(q);
    c.NbCutPara = 2;
    Librairie().addListedCutter(c);

    const QString dir = testenv::freshDir(QStringLiteral("saved_sets"));
    const QString un = dir + QStringLiteral("/un.xml"), deux = dir + QStringLiteral("/deux.xml");
    ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(un, 1), 0);
    model::reset();
    ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(un, -1, QString()), 0);
    ASSERT_EQ(Librairie().NB_Tool, 1);
    const Cutter& lu = Librairie().Cutters[Librairie().cutterAtPosition(1)];
    ASSERT_EQ(lu.NbCutPara, 2);
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        const CutParam& r = lu.Param[i];
        EXPECT_EQ(r.F5, 0);
        EXPECT_FLOAT_EQ(r.Pc_F5, 0);
        EXPECT_EQ(r.F6, 0);
        EXPECT_FLOAT_EQ(r.Pc_F6, 0);
        EXPECT_EQ(r.F2, 318);
        EXPECT_FLOAT_EQ(r.Pc_F2, 0.5f);
    }
    EXPECT_EQ(lu.Param[2].F3, 0);
    EXPECT_FLOAT_EQ(lu.Param[2].Pc_F3, 0);
    EXPECT_EQ(lu.Param[1].F3, 637);

    ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(deux, 1), 0);
    model::reset();
    ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(deux, -1, QString()), 0);
    const QString trois = dir + QStringLiteral("/trois.xml");
    ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(trois, 1), 0);
    // The files differ only by their stamps, if at all: compare the sets' lines.
    EXPECT_FALSE(lignesJeux(lire(deux)).isEmpty());
    EXPECT_EQ(lignesJeux(lire(deux)), lignesJeux(lire(un)));
    EXPECT_EQ(lignesJeux(lire(trois)), lignesJeux(lire(deux)));
}

// A file that gives the secondary feeds' ratios as 0 means no such feeds:
// the completion after a read keeps them, the save writes them again and
// the next read gives the same sets; a set that does not give them (an
// older file) is still completed with the feeds equal to F1.
TEST_F(SavedSets, RatiosTheFileGivesAsZeroStayZeroThroughOpenSaveOpen)
{
    const QString fixture = testenv::fixture(QStringLiteral("cutting/zero_feeds.xml"));
    const QByteArray avant = lire(fixture);
    ASSERT_EQ(LECTURE_XML::Lecture_Librairie_XML(fixture, -1, QString()), 1);
    EXPECT_EQ(lire(fixture), avant) << "opening never rewrites the file";
    auto jeux = [] {
        const Cutter& c = Librairie().Cutters[Librairie().cutterAtPosition(1)];
        EXPECT_EQ(c.NbCutPara, 2);
        return std::make_pair(c.Param[1], c.Param[2]);
    };
    const auto [tenu, ancien] = jeux();
    EXPECT_EQ(tenu.F1, 637);
    EXPECT_EQ(tenu.S, 3183);
    EXPECT_EQ(avances(tenu), QList<double>(10, 0.0));
    EXPECT_EQ(ancien.F1, 637);
    for (int k = 2; k <= 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(ancien.Fn(k), 637);
        EXPECT_FLOAT_EQ(ancien.Pc_Fn(k), 1);
    }

    const QString dir = testenv::freshDir(QStringLiteral("saved_zero_feeds"));
    const QString un = dir + QStringLiteral("/un.xml"), deux = dir + QStringLiteral("/deux.xml");
    ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(un, 1), 0);
    EXPECT_TRUE(lire(un).contains("<Pc_F5>0</Pc_F5>"));
    model::reset();
    ASSERT_EQ(LECTURE_XML::Lecture_Librairie_XML(un, -1, QString()), 1);
    const auto [tenu2, ancien2] = jeux();
    EXPECT_EQ(avances(tenu2), avances(tenu));
    EXPECT_EQ(tenu2.F1, tenu.F1);
    EXPECT_EQ(avances(ancien2), avances(ancien));
    ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(deux, 1), 0);
    EXPECT_EQ(lignesJeux(lire(deux)), lignesJeux(lire(un)));
}

// The user sets every secondary feed of a set to 0 in the milling editor;
// saving and reopening the library gives the set back with no such feeds.
TEST_F(SavedSets, FeedsTypedAsZeroInTheEditorSurviveASave)
{
    namespace ME = Module_Edition_Parametres;
    Cutter c = fraiseD10();
    CutParam p = jeuC45();
    Gestion_Conditions_usinage::Calcul_Conditions_Coupe(c, p, -1, -1);
    ASSERT_EQ(p.F5, 637);
    // Plunge, increment, ramp, full-material and corner feeds.
    for (int champ : {6, 7, 8, 20, 21})
        ME::Quitter_Champ(ME::Editeur::Fraisage, champ, QStringLiteral("0"), p, 10, 4);
    ASSERT_EQ(avances(p), QList<double>(10, 0.0));
    c.Param.append(p);
    c.NbCutPara = 1;
    Librairie().addListedCutter(c);

    const QString fichier = testenv::freshDir(QStringLiteral("saved_typed_zero")) + QStringLiteral("/a.xml");
    ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(fichier, 1), 0);
    model::reset();
    ASSERT_EQ(LECTURE_XML::Lecture_Librairie_XML(fichier, -1, QString()), 1);
    const CutParam& r = Librairie().Cutters[Librairie().cutterAtPosition(1)].Param[1];
    EXPECT_EQ(r.F1, 637);
    EXPECT_EQ(avances(r), QList<double>(10, 0.0));
}

// A TXF cutting-data line gives every ratio in its place: a 0 there is the
// file's own value, which the completion keeps; a line of an older layout
// without the full-material and corner ratios leaves those to the completion.
TEST_F(SavedSets, TxfLineRatiosGivenAsZeroAreKept)
{
    const Cutter c = fraiseD10();
    CutParam v23 = LECTURE_TEBIS::Lecture_MillCutPara(
        QStringLiteral("MillCutPara : 'HM','G1','Contour','C45',0.05,100,0,0,0,0,0,0.5,0.6,1,1"), 2.3f);
    Gestion_Conditions_usinage::Calcul_Conditions_Coupe(c, v23, -1, -1);
    EXPECT_EQ(v23.F1, 637);
    EXPECT_EQ(avances(v23), QList<double>(10, 0.0));

    CutParam v1 = LECTURE_TEBIS::Lecture_MillCutPara(QStringLiteral("CutPara : HM,C45,0.05,100,0,0,0,1"), 1);
    Gestion_Conditions_usinage::Calcul_Conditions_Coupe(c, v1, -1, -1);
    for (int k = 2; k <= 4; ++k)
        EXPECT_EQ(v1.Fn(k), 0) << k;
    EXPECT_EQ(v1.F5, 637);
    EXPECT_EQ(v1.F6, 637);
}

// A set that gives some ratios and has no place for the other feeds: those
// are missing, not "no such feed", and the completion makes them F1 x 1,
// whether the set comes from the calculator, an older TXF line or a native
// file. Only a feed the set holds stays 0.
TEST_F(SavedSets, FeedsTheSetHasNoPlaceForAreCompletedBesideGivenRatios)
{
    const Cutter c = fraiseD10();
    // The calculator: S 5000, fz 0.05, F2 500 at ratio 0.5, nothing else.
    CutParam calcul;
    calcul.S = 5000;
    calcul.Fz = 0.05f;
    calcul.F2 = 500;
    calcul.Pc_F2 = 0.5f;
    Gestion_Conditions_usinage::Calcul_Conditions_Coupe(c, calcul, -1, -1);
    ASSERT_EQ(calcul.F1, 1000);
    EXPECT_EQ(calcul.F2, 500);
    for (int k = 3; k <= 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(calcul.Fn(k), 1000);
        EXPECT_FLOAT_EQ(calcul.Pc_Fn(k), 1);
    }

    // A TXF 1.1 line: plunge, increment and ramp ratios, no F5 nor F6 field.
    CutParam txf = LECTURE_TEBIS::Lecture_MillCutPara(
        QStringLiteral("MillCutPara : 'HM','C45',0.05,100,50,0,75,0.3,0.5,1"), 1.1f);
    Gestion_Conditions_usinage::Calcul_Conditions_Coupe(c, txf, -1, -1);
    ASSERT_EQ(txf.F1, 637);
    EXPECT_EQ(txf.F2, 318);
    EXPECT_EQ(txf.F3, 0) << "given as 0 by the line";
    EXPECT_EQ(txf.F4, 478);
    EXPECT_EQ(txf.F5, 637);
    EXPECT_EQ(txf.F6, 637);

    // A native set with Pc_F2 .. Pc_F4 only.
    const QString fichier = testenv::freshDir(QStringLiteral("saved_some_ratios")) + QStringLiteral("/a.xml");
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml-stylesheet type=\"text/xsl\"?>\r\n<!-- externe XSL -->\r\n"
                "<?xml-stylesheet type=\"text/xsl\" href=\"x.xsl\" ?>\r\n<ToolListe>\r\n <General>\r\n  <Ident>R</Ident>\r\n </General>\r\n"
                " <Cutter>\r\n  <Type>endcutter</Type>\r\n  <Ident>F10</Ident>\r\n  <Unit>MM</Unit>\r\n"
                "  <Diameter>10</Diameter>\r\n  <EdgeNr>4</EdgeNr>\r\n  <NbCutPara>1</NbCutPara>\r\n"
                "  <Param>\r\n   <Vc>100</Vc>\r\n   <Fz>0.05</Fz>\r\n   <Pc_F2>0.5</Pc_F2>\r\n"
                "   <Pc_F3>0</Pc_F3>\r\n   <Pc_F4>0.75</Pc_F4>\r\n  </Param>\r\n </Cutter>\r\n</ToolListe>\r\n");
    }
    ASSERT_EQ(LECTURE_XML::Lecture_Librairie_XML(fichier, -1, QString()), 1);
    const CutParam& r = Librairie().Cutters[Librairie().cutterAtPosition(1)].Param[1];
    ASSERT_EQ(r.F1, 637);
    EXPECT_EQ(r.F2, 318);
    EXPECT_EQ(r.F3, 0);
    EXPECT_EQ(r.F4, 478);
    EXPECT_EQ(r.F5, 637);
    EXPECT_EQ(r.F6, 637);
    EXPECT_FLOAT_EQ(r.Pc_F5, 1);
}
