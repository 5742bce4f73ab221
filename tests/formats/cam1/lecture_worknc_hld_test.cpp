// WorkNC holder outlines: the .hld reader and writers (round trip), the
// .rgh reader, and the outline of a holder stack.

#include <gtest/gtest.h>

#include <QDir>
#include <cmath>

#include "core/settings.h"
#include "formats/cam1/lecture_worknc_hld.h"
#include "formats/cam1/lecture_worknc_import.h"
#include "model/library.h"
#include "support/textes_langue.h"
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

TEST_F(Hld, OutlinePointWithANumberLeftOutIsLeftOutWhole)
{
    const testenv::TextesLangue anglais(1033); // the refusals are checked in English
    struct Cas {
        const char* nom;
        QByteArray contenu;
        const char* points;  // the outline kept, none at a made-up 0
        float longueur;
        float pince, broche; // the couplings' diameters, from the points kept
        QStringList refus;   // "line N: x = "text"" of each point left out
    };
    const Cas cas[] = {
        {"points.hld",
         "#10 version=\"19\"\r\n#3 Points\r\n#1 6\r\n     0.000  0.000\r\n     12.000  0.000\r\n"
         "     1e39  10.000\r\n     12mm  20.000\r\n     25,5  50.000\r\n     0.000  50.000\r\n",
         "0 0 | 12 0 | 25.5 50 | 0 50", 50, 24, 51,
         {"line 6: x = \"1e39\" does not fit", "line 7: x = \"12mm\" is not a number"}},
        // A point count with a fraction is the whole number it always
        // became (halves to even), and named.
        {"compte.hld",
         "#10 version=\"19\"\r\n#3 Compte\r\n#1 3.5\r\n     0.000  0.000\r\n     12.000  0.000\r\n"
         "     12.000  50.000\r\n     0.000  50.000\r\n",
         "0 0 | 12 0 | 12 50 | 0 50", 50, 24, 24, {"line 3: points = \"3.5\" is not a whole number; rounded to 4."}},
        // The points from the last to the first, the first line missing.
        {"points.rgh", "6\r\n0 0\r\n20 0\r\n1e39 30\r\n20 40\r\n5 60\r\n", "0 0 | 5 0 | 20 20 | 20 60 | 0 60", 60,
         40, 40, {"line 4: x = \"1e39\" does not fit"}},
        // Heights measured from one of them: each within half a Single.
        {"hauteur.rgh", "5\r\n0 0\r\n20 -3e38\r\n20 40\r\n5 60\r\n", "0 0 | 5 0 | 20 20 | 0 60", 60, 40, 40,
         {"line 3: y = \"-3e38\" does not fit"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        model::reset();
        ui.boxes.clear();
        const QString f = fichier(c.nom, c.contenu);
        ASSERT_EQ(QString(c.nom).endsWith(".hld") ? Lecture_HLD(f, -1, 0) : Lecture_RGH(f, "MM"), 0);
        const Holder& h = Librairie().Holders[1];
        QStringList pts;
        for (const ProfilPoint& p : h.Profil)
            pts << QString("%1 %2").arg(double(p.X)).arg(double(p.Y));
        EXPECT_EQ(pts.join(" | "), c.points);
        EXPECT_EQ(h.NbProfil, h.Profil.count());
        EXPECT_FLOAT_EQ(h.Length, c.longueur);
        EXPECT_FLOAT_EQ(h.CpDn.Diam, c.pince);
        EXPECT_FLOAT_EQ(h.CpUp.Diam, c.broche);
        ASSERT_EQ(ui.boxes.size(), 1);
        for (const QString& r : c.refus)
            EXPECT_TRUE(ui.boxes[0].text.contains(r)) << r.toStdString() << "\n" << ui.boxes[0].text.toStdString();
    }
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

// The stack an assembly's tool file stands on: the cutter's body up to where
// it goes into its holder, then the holder; the tool file's length and the
// outline's add up to the assembly's length whatever it stores beside (a
// stack length of 80 for a holder of 60), and the holder's rounded corner is
// never cut by a chord.
TEST_F(Hld, StackUnderAToolFileAddsUpToTheAssemblysLength)
{
    ToolListe& lib = Librairie();
    Cutter f;
    f.Length = 72;
    f.TotalLen = 110;
    f.CutEdgeLen = 20;
    for (const ProfilPoint& p : {ProfilPoint{0, 0, "C", {}, {}}, ProfilPoint{5, 0, "C", {}, {}},
                                 ProfilPoint{5, 90, "C", {}, {}}, ProfilPoint{0, 90, "C", {}, {}}})
        f.Profil.append(p);
    Holder h;
    h.Ident = "Pince arrondie";
    h.Length = 60;
    // A cove from the nose up to the body, and the body's top corner rounded.
    for (const ProfilPoint& p : {ProfilPoint{0, 0, "NC", {}, {}}, ProfilPoint{12, 0, "NC", {}, {}},
                                 ProfilPoint{12, 30, "NC", {}, {}}, ProfilPoint{20, 30, "NM", {}, "CW"},
                                 ProfilPoint{20, 38, "NC", {}, {}}, ProfilPoint{20, 55, "NC", {}, {}},
                                 ProfilPoint{15, 55, "NM", {}, {}}, ProfilPoint{15, 60, "NC", {}, {}},
                                 ProfilPoint{0, 60, "NC", {}, {}}})
        h.Profil.append(p);
    h.NbProfil = h.Profil.count();
    Tool t;
    t.Length = 150;
    t.LengthToolHolder = 80;
    t.CutterIndex = lib.addCutter(f);
    t.HolderList.append(lib.addHolder(h));
    t.NbHolder = 1;

    const ECRITURE_WORKNC::Pile_WNC pile = ECRITURE_WORKNC::Pile_Ecrite(lib, t);
    EXPECT_FLOAT_EQ(pile.sortie, 90);
    EXPECT_FLOAT_EQ(pile.corps, 70);
    EXPECT_FLOAT_EQ(pile.longueurOutil, 20);
    const QString hld = dir + "/pile.hld";
    ASSERT_TRUE(ECRITURE_WORKNC::Ecriture_HLD(hld, "pile", pile.contour));
    ASSERT_EQ(Lecture_HLD(hld, -1, 0), 0);
    const Holder& relu = lib.Holders[lib.Holders.count()];
    EXPECT_FLOAT_EQ(pile.longueurOutil + relu.Length, t.Length);
    // 70 higher in the stack: no point of the outline comes nearer the
    // rounded corner's centre than its radius (the chord of the corner lay
    // 1.46 inside the holder), and none goes further into the holder than
    // the cove (the file's three decimals aside).
    int surArc = 0;
    int dansCreux = 0;
    for (int i = 1; i < relu.Profil.count(); ++i) {
        const ProfilPoint& a = relu.Profil[i];
        const ProfilPoint& b = relu.Profil[i + 1];
        for (int k = 0; k <= 10; ++k) {
            const double x = a.X + (b.X - a.X) * k / 10.0;
            const double y = a.Y + (b.Y - a.Y) * k / 10.0;
            if (x > 15 && x < 20 && y > 125 && y < 130) {
                ++surArc;
                EXPECT_GE(std::hypot(x - 15, y - 125), 5 - 2e-3) << x << " " << y;
            }
            if (x > 12 && x < 20 && y > 100 && y < 108) {
                ++dansCreux;
                EXPECT_LE(std::hypot(x - 20, y - 100), 8 + 2e-3) << x << " " << y;
            }
        }
    }
    EXPECT_GT(dansCreux, 10);
    EXPECT_GT(surArc, 10);
}

} // namespace
