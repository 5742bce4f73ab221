// Cutting-parameter sets saved in a native library and read back: the
// completion that follows every read must give back what was saved.

#include <gtest/gtest.h>

#include <QFile>

#include "core/ressource.h"
#include "core/settings.h"
#include "cutting/basematiere.h"
#include "cutting/gestion_conditions_usinage.h"
#include "libfiles/ecriture_xml_librairie.h"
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

} // namespace

TEST_F(SavedSets, OpenSaveOpenIsAFixedPointOnSetsWithZeroRatios)
{
    Cutter c;
    c.Ident = QStringLiteral("Fraise D10");
    c.NumType = 2;
    c.Type = QStringLiteral("ENDMILL");
    c.Unit = QStringLiteral("MM");
    c.Diameter = 10;
    c.EdgeNr = 4;
    // A set as the milling editor leaves it: plunge at half the feed, no
    // full-material and no corner feed (feeds and ratios 0 on purpose).
    CutParam p;
    p.WorkMat = QStringLiteral("C45");
    p.ToolMat = QStringLiteral("HM");
    p.Vc = 100;
    p.Fz = 0.05f;
    p.Pc_F2 = 0.5f;
    p.Pc_F3 = 1;
    p.Pc_F4 = 1;
    Gestion_Conditions_usinage::Calcul_Conditions_Coupe(c, p, -1, -1);
    p.F5 = 0;
    p.Pc_F5 = 0;
    p.F6 = 0;
    p.Pc_F6 = 0;
    // A second set with every secondary ratio 0 except the plunge.
    CutParam q = p;
    q.WorkMat = QStringLiteral("ALU");
    q.F3 = q.F4 = 0;
    q.Pc_F3 = q.Pc_F4 = 0;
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
    auto jeux = [](const QByteArray& b) {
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
    };
    EXPECT_FALSE(jeux(lire(deux)).isEmpty());
    EXPECT_EQ(jeux(lire(deux)), jeux(lire(un)));
    EXPECT_EQ(jeux(lire(trois)), jeux(lire(deux)));
}
