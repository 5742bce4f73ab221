// WorkNC holder outlines: the .hld reader and writers (round trip), the
// .rgh reader, and the outline of a holder stack.

#include <gtest/gtest.h>

#include <QDir>

#include "core/settings.h"
#include "formats/cam1/lecture_worknc_hld.h"
#include "formats/cam1/lecture_worknc_import.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace LECTURE_WORKNC;

namespace {

class Hld : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        model::reset();
        LECTURE_WORKNC::reset();
        dir = testenv::freshDir("hld");
    }
    void TearDown() override
    {
        resetSettings();
        model::reset();
        LECTURE_WORKNC::reset();
    }
    QString fichier(const QString& nom, const QByteArray& contenu)
    {
        const QString c = dir + "/" + nom;
        EXPECT_TRUE(testenv::writeAll(c, contenu));
        return c;
    }
    QString dir;
    ScriptedUi ui;
};

const QByteArray Porte = "#10 version=\"19\"\r\n#3 Mandrin ER32\r\n#1 4\r\n"
                         "     0.000  0.000\r\n     8.000  0.000\r\n     20.000  40.000\r\n     0.000  40.000\r\n";

TEST_F(Hld, ReadsOneHolderFromTheFirstBlock)
{
    const QString f = fichier("mandrin.er.hld", "\xEF\xBB\xBF" + Porte + "#3 Second\r\n#1 2\r\n 1 1\r\n 2 2\r\n");
    ASSERT_EQ(Lecture_HLD(f, -1, 6), 0);
    ASSERT_EQ(Librairie().NB_Comp, 1);
    EXPECT_EQ(Librairie().NB_Comp_Ind, 1);
    const Holder& h = Librairie().Holders[1];
    EXPECT_EQ(h.Ident, "Mandrin ER32");
    EXPECT_EQ(h.Remark, "mandrin");
    EXPECT_EQ(h.Type, "BASICHOLDER");
    EXPECT_EQ(h.NumTyp, 1);
    EXPECT_EQ(h.AssemblyOnly, 0);
    ASSERT_EQ(h.NbProfil, 4);
    EXPECT_EQ(h.Profil[3].X, 20);
    EXPECT_EQ(h.Profil[3].Kind, "C");
    EXPECT_EQ(h.Length, 40);
    EXPECT_EQ(h.Unit, "MM");
    EXPECT_EQ(h.CpDn.Type, "CLAMP");
    EXPECT_EQ(h.CpUp.Type, "FORM");
    EXPECT_FLOAT_EQ(h.CpUp.Diam, 40);

    // Mode 0: private to the assembly being built.
    ASSERT_EQ(Lecture_HLD(f, 0, 6), 0);
    EXPECT_EQ(Librairie().NB_Comp, 2);
    EXPECT_EQ(Librairie().NB_Comp_Ind, 1);
    EXPECT_EQ(Librairie().Holders[2].AssemblyOnly, 1);
    EXPECT_EQ(Lecture_HLD(dir + "/absent.hld", -1, 0), 1);
    EXPECT_EQ(Lecture_HLD(QString(), -1, 0), 1);
}

TEST_F(Hld, NamesAndDamagedFiles)
{
    // "#3" without a name: the file's name, "Ï" read as "Ø", no apostrophe.
    QByteArray b = Porte;
    b.replace("#3 Mandrin ER32", "#3");
    ASSERT_EQ(Lecture_HLD(fichier(QString::fromUtf8("porte d'Ï20.v1.hld"), b), -1, 0), 0);
    EXPECT_EQ(Librairie().Holders[1].Ident, QString::fromUtf8("porte d-Ø20.v1"));

    // A "#1" before any "#3": ignored and logged, no other component touched.
    model::reset();
    Holder deja;
    deja.Ident = "deja";
    Librairie().addListedHolder(deja);
    ASSERT_EQ(Lecture_HLD(fichier("sans.hld", "#1 2\r\n 1 1\r\n 2 2\r\n#7\r\n"), -1, 0), 0);
    EXPECT_EQ(Librairie().NB_Comp, 1);
    EXPECT_EQ(Librairie().Holders[1].NbProfil, 0);
    EXPECT_TRUE(ui.status2.contains("code dans Format HLD non reconnu#7"));

    // A block shorter than its count: the file, the line and the cause; 4.
    EXPECT_EQ(Lecture_HLD(fichier("court.hld", "#3 C\r\n#1 5\r\n 1 1\r\n"), -1, 0), 4);
    EXPECT_TRUE(ui.lastStatus().contains("court.hld ligne 3 : "));
}

TEST_F(Hld, WritersReadBack)
{
    const QString f = fichier("m.hld", Porte);
    ASSERT_EQ(Lecture_HLD(f, -1, 0), 0);
    Holder h = Librairie().Holders[1];
    // Through the point-list writer: byte-identical.
    const QString copie = dir + "/copie.hld";
    ASSERT_TRUE(ECRITURE_WORKNC::Ecriture_HLD(copie, h.Ident, h.Profil));
    EXPECT_EQ(testenv::readAll(copie), Porte);

    // A component rising above its gauge: closed at (x, L) ...
    h.Length = 30;
    const QString c = dir + "/c.hld";
    ASSERT_TRUE(ECRITURE_WORKNC::Ecriture_HLD_Composant(c, h));
    EXPECT_EQ(testenv::readAll(c), "#10 version=\"19\"\r\n#3 Mandrin ER32\r\n#1 3\r\n      0.000  0.000\r\n"
                                   "     8.000  0.000\r\n     8.000  30.000\r\n");
    // ... unless the last point below carries the cone's mark.
    h.Profil[2].Mark = "C";
    ASSERT_TRUE(ECRITURE_WORKNC::Ecriture_HLD_Composant(c, h));
    EXPECT_TRUE(testenv::readAll(c).contains("#1 2\r\n"));
    model::reset();
    ASSERT_EQ(Lecture_HLD(c, -1, 0), 0);
    EXPECT_EQ(Librairie().Holders[1].NbProfil, 2);

    // Without a profile: three points from the couplings.
    Holder nu;
    nu.Ident = "Nu";
    nu.Length = 50;
    nu.CpDn.Diam = 12;
    nu.CpUp.Diam = 63;
    ASSERT_TRUE(ECRITURE_WORKNC::Ecriture_HLD_Composant(c, nu));
    EXPECT_EQ(testenv::readAll(c), "#10 version=\"19\"\r\n#3 Nu\r\n#1 3\r\n  0.000    0.000\r\n  6.000  0.000\r\n"
                                   "  31.500    50.000\r\n");
}

TEST_F(Hld, RghOutlines)
{
    // The points from the last to the first; the first line may be missing.
    const QString f = fichier("vieux.porte.rgh", "5\r\n0 0\r\n20 0\r\n20 40\r\n5 60\r\n");
    ASSERT_EQ(Lecture_RGH(f, "MM"), 0);
    ASSERT_EQ(Librairie().NB_Comp_Ind, 1);
    const Holder& h = Librairie().Holders[1];
    EXPECT_EQ(h.Ident, "vieux");
    ASSERT_EQ(h.NbProfil, 5);
    EXPECT_EQ(h.Profil[1].X, 0);
    EXPECT_EQ(h.Profil[1].Y, 0);
    EXPECT_EQ(h.Profil[1].Kind, "C");
    EXPECT_EQ(h.Length, 60);
    EXPECT_EQ(h.Profil[2].X, 5);
    EXPECT_EQ(h.Profil[2].Y, 0);
    EXPECT_EQ(h.Profil[3].Y, 20);
    EXPECT_EQ(h.Profil[5].Y, 60);
    EXPECT_FLOAT_EQ(h.CpDn.Diam, 40);
    // Three points are refused, and leave no component.
    EXPECT_EQ(Lecture_RGH(fichier("trois.rgh", "3\r\n1 1\r\n2 2\r\n3 3\r\n"), "MM"), 4);
    EXPECT_EQ(Lecture_RGH(fichier("court.rgh", "6\r\n1 1\r\n"), "MM"), 4);
    EXPECT_EQ(Librairie().NB_Comp, 1);
    EXPECT_EQ(Lecture_RGH(dir + "/absent.rgh", "MM"), 1);
}

TEST_F(Hld, StackOutline)
{
    ToolListe& lib = Librairie();
    Holder a;
    a.Length = 20;
    a.Profil.append({0, 0, "C", {}, {}});
    a.Profil.append({5, 0, "C", {}, {}});
    a.Profil.append({10, 25, "C", {}, {}});
    Holder b;
    b.Length = 30;
    b.CpDn.Diam = 20;
    b.CpUp.Diam = 40;
    Tool t;
    t.NbHolder = 2;
    t.HolderList.append(lib.addHolder(a));
    t.HolderList.append(lib.addHolder(b));
    const VBArray<ProfilPoint> l = ECRITURE_WORKNC::Contour_Pile(lib, t);
    ASSERT_EQ(l.count(), 4);
    EXPECT_EQ(l[1].X, 5);
    EXPECT_EQ(l[1].Y, 0);
    EXPECT_EQ(l[2].Y, 20);
    EXPECT_EQ(l[3].X, 10);
    EXPECT_EQ(l[3].Y, 20);
    EXPECT_EQ(l[4].X, 20);
    EXPECT_EQ(l[4].Y, 50);
}

} // namespace
