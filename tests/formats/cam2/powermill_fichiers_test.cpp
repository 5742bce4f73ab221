// PowerMill holder files (read, written, exported into the holder folder)
// and DUCT picture files.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointF>

#include "core/settings.h"
#include "formats/cam2/ecriture_powermill_fichiers.h"
#include "formats/cam2/lecture_powermill.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

using namespace LECTURE_PowerMill;
using namespace ECRITURE_PowerMill;

namespace {

// Each test runs against the process-wide settings and tool library, so the fixture clears both
// before and after it and gives it a new working folder. Holder files go into that folder,
// Lecture_PMLTH fills Librairie(), and the writers are checked by comparing bytes or by reading
// their output back. ui holds the last status message for the refusal tests, and horloge fixes the
// clock because picture files carry the date in their first line.
class PowerMillFichiers : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        model::reset();
        dir = testenv::freshDir("powermill_fichiers");
    }
    void TearDown() override
    {
        resetSettings();
        model::reset();
    }
    // Puts a copy of a fixture in the test's own folder. The copy's name matters: the reader takes
    // the holder's Ident and Remark from it. A failed copy is recorded with EXPECT, so the test
    // goes on and still gets a path.
    QString copie(const QString& fixture, const QString& nom)
    {
        const QString c = dir + "/" + nom;
        EXPECT_TRUE(testenv::writeAll(c, testenv::readAll(testenv::fixture(fixture))));
        return c;
    }
    // Same as copie, but with the bytes given by the test, for files that are malformed or at a
    // numeric limit.
    QString fichier(const QString& nom, const QByteArray& contenu)
    {
        const QString c = dir + "/" + nom;
        EXPECT_TRUE(testenv::writeAll(c, contenu));
        return c;
    }
    // Gives the outline as (radius, height) pairs that can be compared in one go. Profil is
    // numbered from 1 and NbProfil is its last index, so a loop from 0 would miss the last point.
    static QList<QPointF> profil(const Holder& h)
    {
        QList<QPointF> l;
        for (int i = 1; i <= h.NbProfil; ++i)
            l << QPointF(h.Profil[i].X, h.Profil[i].Y);
        return l;
    }
    // Short form for a profile point. Kind "C" is a plain point by default; the arc tests pass "M"
    // or "NM" for an arc centre, with dir giving the sense of rotation.
    static ProfilPoint pt(float x, float y, const char* kind = "C", const char* dir = "")
    {
        return ProfilPoint{x, y, QString::fromLatin1(kind), {}, QString::fromLatin1(dir)};
    }
    QString dir;
    ScriptedUi ui;
    ECRITURE_XML::HorodatageFixe horloge{ECRITURE_XML::Horodatage{0, "14/12/2026", "10:00:00"}};
};

// Expected outline of Porte_D25, as radius and height from the bottom up. It starts and ends on
// the axis: a lower section 30 high going from diameter 25 to 32, a step out to diameter 40, then
// a section 20 high, so the top is at 50.
const QList<QPointF> ProfilPorte = {{0, 0}, {12.5, 0}, {16, 30}, {20, 30}, {20, 50}, {0, 50}};

TEST_F(PowerMillFichiers, ReadsSegmentsFromTheTopDownIntoOneHolder)
{
    const QString f = copie("pmlth/Porte_D25.pmlth", "Porte_D25.pmlth");
    // The second argument says that the file is in inches. With -1 as the third the holder counts
    // as a shared component (NB_Comp_Ind); with 0 it becomes private to an assembly.
    ASSERT_EQ(Lecture_PMLTH(f, false, -1, 0), 0);
    ASSERT_EQ(Librairie().NB_Comp, 1);
    EXPECT_EQ(Librairie().NB_Comp_Ind, 1);
    const Holder& h = Librairie().Holders[1];
    EXPECT_EQ(h.Ident, "Porte_D25");
    EXPECT_EQ(h.Remark, "Porte_D25");
    EXPECT_EQ(h.OriginalFile, f);
    EXPECT_EQ(h.Type, "BASICHOLDER");
    EXPECT_EQ(h.NumTyp, 1);
    EXPECT_EQ(h.AssemblyOnly, 0);
    EXPECT_EQ(h.Unit, "MM");
    EXPECT_EQ(profil(h), ProfilPorte);
    for (int i = 1; i <= h.NbProfil; ++i)
        EXPECT_EQ(h.Profil[i].Kind, "C");
    EXPECT_EQ(h.Length, 50);
    // Both couplings are derived from the outline: the clamp's name ends with the bottom diameter,
    // 2 x 12.5 = 25, and the spindle side takes the top one, 2 x 20 = 40.
    EXPECT_EQ(h.CpDn.Name, "GENERIC D0-25");
    EXPECT_EQ(h.CpDn.Type, "CLAMP");
    EXPECT_EQ(h.CpUp.Name, "SPDL Base");
    EXPECT_EQ(h.CpUp.Diam, 40);
}

TEST_F(PowerMillFichiers, InchFilesAreStoredInMillimetres)
{
    ASSERT_EQ(Lecture_PMLTH(copie("pmlth/Porte_D25.pmlth", "p.pmlth"), true, -1, 0), 0);
    const Holder& h = Librairie().Holders[1];
    EXPECT_EQ(h.Unit, "IN");
    ASSERT_EQ(h.NbProfil, ProfilPorte.size());
    for (int i = 1; i <= h.NbProfil; ++i) {
        // Unit keeps the file's unit while the stored values are millimetres, so a bottom radius
        // of 12.5 inches is held as 317.5. ProfilPorte counts from 0 and Profil from 1, hence the
        // i - 1.
        EXPECT_FLOAT_EQ(h.Profil[i].X, float(ProfilPorte[i - 1].x() * 25.4)) << i;
        EXPECT_FLOAT_EQ(h.Profil[i].Y, float(ProfilPorte[i - 1].y() * 25.4)) << i;
    }
    EXPECT_FLOAT_EQ(h.Length, float(50 * 25.4));
}

TEST_F(PowerMillFichiers, EqualTouchingDiametersShareAPointAndHskNamesTheSpindleSide)
{
    ASSERT_EQ(Lecture_PMLTH(copie("pmlth/HSK63_egal.pmlth", "HSK63_egal.pmlth"), false, -1, 0), 0);
    const Holder& h = Librairie().Holders[1];
    // The two sections meet at diameter 30, so one point at (15, 20) stands for both ends; with
    // different diameters, as in ProfilPorte, the step takes two points.
    EXPECT_EQ(profil(h), (QList<QPointF>{{0, 0}, {10, 0}, {15, 20}, {15, 30}, {0, 30}}));
    // The number is the top diameter, 2 x 15 = 30, and not the 63 of the file name.
    EXPECT_EQ(h.CpUp.Name, "HSK30");
    EXPECT_EQ(h.CpUp.Group, "HSK");
}

TEST_F(PowerMillFichiers, LineEndsAndBlankLinesDoNotMatter)
{
    const QString f = copie("pmlth/lf_only.pmlth", "lf.pmlth");
    const QByteArray avant = testenv::readAll(f);
    ASSERT_EQ(Lecture_PMLTH(f, false, -1, 0), 0);
    EXPECT_EQ(profil(Librairie().Holders[1]), ProfilPorte);
    EXPECT_EQ(testenv::readAll(f), avant); // never rewritten
}

TEST_F(PowerMillFichiers, NamesComeFromTheFileName)
{
    struct Cas {
        const char* fichier;
        const char* ident;
        const char* remarque;
    };
    // Ident loses only the last extension, while Remark stops at the first dot. Ident also has
    // characters replaced (the apostrophe becomes a hyphen, and one accented capital becomes
    // another letter), where Remark keeps them. The literals are cut before "20" because a
    // hexadecimal escape would otherwise take the digits that follow as part of itself.
    for (const Cas& c : {Cas{"Mandrin.er32.pmlth", "Mandrin.er32", "Mandrin"}, Cas{"SansExtension", "SansExtension", "SansExtension"},
                         Cas{"L'attache.pmlth", "L-attache", "L'attache"}, Cas{"D\xC3\x8F" "20.pmlth", "D\xC3\x98" "20", "D\xC3\x8F" "20"}}) {
        model::reset();
        const QString nom = QString::fromUtf8(c.fichier);
        ASSERT_EQ(Lecture_PMLTH(copie("pmlth/Porte_D25.pmlth", nom), false, -1, 0), 0) << c.fichier;
        EXPECT_EQ(Librairie().Holders[1].Ident, QString::fromUtf8(c.ident));
        EXPECT_EQ(Librairie().Holders[1].Remark, QString::fromUtf8(c.remarque));
    }
}

TEST_F(PowerMillFichiers, RefusesWhatIsNotAHolderFileAndAddsNothing)
{
    // Code 1 means there is no file to open, 4 that the content was refused. PMLTHX shows that the
    // header must match as a whole word, not just begin with PMLTH.
    EXPECT_EQ(Lecture_PMLTH("", false, -1, 0), 1);
    EXPECT_EQ(Lecture_PMLTH(dir + "/absent.pmlth", false, -1, 0), 1);
    EXPECT_EQ(Lecture_PMLTH(copie("pmlth/minuscule.pmlth", "m.pmlth"), false, -1, 0), 4);
    EXPECT_EQ(Lecture_PMLTH(fichier("vide.pmlth", ""), false, -1, 0), 4);
    EXPECT_EQ(Lecture_PMLTH(fichier("pmlthx.pmlth", "PMLTHX 1\r\n#\r\n#\r\n1 2 3\r\n"), false, -1, 0), 4);
    // A segment line without its three values: the read fails at that line.
    EXPECT_EQ(Lecture_PMLTH(fichier("court.pmlth", "PMLTH 1\r\n#\r\n#\r\n20 40 40\r\n30 32\r\n"), false, -1, 0), 4);
    EXPECT_TRUE(ui.lastStatus().contains("court.pmlth ligne 5"));
    // The first segment of court.pmlth was valid, yet nothing is added: a holder enters the
    // library only once its whole file has been read.
    EXPECT_EQ(Librairie().NB_Comp, 0);
    EXPECT_EQ(Librairie().NB_Comp_Ind, 0);
}

// Values that do not fit the profile's single-precision fields, or a clamp
// diameter too large to be a whole number in the coupling's name, refuse the
// file at their line: no holder with an infinite or overflowed value.
TEST_F(PowerMillFichiers, ValuesThatDoNotFitRefuseTheFileAtTheirLine)
{
    // Single precision ends near 3.4e38. Two lengths of 3e38 each fit but add up to 6e38, so the
    // second line is blamed. In inches, 1e37 becomes 2.54e38 and fits, while 2e37 becomes 5.08e38
    // and does not.
    const struct {
        const char* segments;
        bool pouce;
        int ligne;
    } cas[] = {
        {"10 1e308 1e308\r\n", false, 4},          // a diameter beyond single precision
        {"20 40 40\r\n1e39 40 40\r\n", false, 5}, // a length
        {"20 40 -1e39\r\n", false, 4},             // a negative diameter
        {"3e38 40 40\r\n3e38 40 40\r\n", false, 5}, // each length fits, not their sum
        {"1e37 40 40\r\n2e37 40 40\r\n", true, 5}, // in inches, once converted
        {"20 40 40\r\n10 1e30 1e30\r\n", false, 5}, // fits a single, not the clamp's whole number
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.segments);
        model::reset();
        const QString f = fichier("limite.pmlth", QByteArray("PMLTH 1\r\n#\r\n#\r\n") + c.segments);
        EXPECT_EQ(Lecture_PMLTH(f, c.pouce, -1, 0), 4);
        EXPECT_TRUE(ui.lastStatus().contains("limite.pmlth ligne " + QString::number(c.ligne)))
            << ui.lastStatus().toStdString();
        EXPECT_EQ(Librairie().NB_Comp, 0);
    }
    // At the limits that fit, the holder is read.
    model::reset();
    // The length, 3e38 + 10, still fits a single, and the clamp diameter 1e18 still fits a 64-bit
    // whole number. The name shows 999999984306749440 because that is the single-precision value
    // nearest to 1e18.
    EXPECT_EQ(Lecture_PMLTH(fichier("grand.pmlth", "PMLTH 1\r\n#\r\n#\r\n3e38 40 40\r\n10 1e18 1e18\r\n"), false,
                            -1, 0),
              0);
    ASSERT_EQ(Librairie().NB_Comp, 1);
    EXPECT_EQ(Librairie().Holders[1].CpDn.Name, "GENERIC D0-999999984306749440");
}

// Each number of a segment is read whole: a decimal comma, an exponent and
// several blanks or a tab between the numbers read; a text that is not
// wholly a number refuses the file at its line, naming the text (a holder
// with a segment left out, or a value cut to its leading digits, would be
// another holder).
TEST_F(PowerMillFichiers, SegmentNumbersAreReadWholeOrRefuseTheFileNamingTheText)
{
    // An empty texte marks a line that must be read; otherwise it is the piece of text the status
    // has to quote. bas is half the third number, so "25,5" gives 12.75.
    const struct {
        const char* segment;
        float bas;  // the radius at the bottom, when read
        const char* texte;
    } cas[] = {
        {"30 32 25", 12.5f, ""},
        {"30 32 25,5", 12.75f, ""},
        {"3e1 3.2E1 2.5e+1", 12.5f, ""},
        {" 30\t32  25 ", 12.5f, ""},
        {"30 32 25mm", 0, "25mm"},
        {"30mm 32 25", 0, "30mm"},
        {"30 NaN 25", 0, "NaN"},
        {"30 32 1.#INF", 0, "1.#INF"},
        {"30 1,2,3 25", 0, "1,2,3"},
        {"30 32 1e39", 0, "1e39"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.segment);
        model::reset();
        const QString f =
            fichier("nombres.pmlth", QByteArray("PMLTH 1\r\n#\r\n#\r\n20 40 40\r\n") + c.segment + "\r\n");
        const int r = Lecture_PMLTH(f, false, -1, 0);
        if (*c.texte == 0) {
            ASSERT_EQ(r, 0);
            ASSERT_EQ(Librairie().NB_Comp, 1);
            // Point 1 lies on the axis, so point 2 is the first to carry the bottom radius. The
            // length is 20 from the fixed first segment plus 30 from the one under test.
            EXPECT_EQ(Librairie().Holders[1].Profil[2].X, c.bas);
            EXPECT_EQ(Librairie().Holders[1].Length, 50.0f);
            continue;
        }
        EXPECT_EQ(r, 4);
        EXPECT_EQ(Librairie().NB_Comp, 0);
        const QString statut = ui.lastStatus();
        EXPECT_TRUE(statut.contains("nombres.pmlth ligne 5")) << statut.toStdString();
        EXPECT_TRUE(statut.contains(QString::fromUtf8(c.texte))) << statut.toStdString();
    }
}

TEST_F(PowerMillFichiers, PrivateComponentsTakeTheirFolderBelowTheImportFolder)
{
    QDir().mkpath(dir + "/racine/a/b");
    const QString f = copie("pmlth/Porte_D25.pmlth", "racine/a/b/p.pmlth");
    // OrigineFolder is the file's folder relative to DossierImport, without the file name:
    // racine/a/b/p.pmlth gives "a/b". The import folder must therefore be set before the read.
    model::DossierImport() = dir + "/racine";
    ASSERT_EQ(Lecture_PMLTH(f, false, 0, 0), 0);
    EXPECT_EQ(Librairie().NB_Comp_Ind, 0);
    EXPECT_EQ(Librairie().Holders[1].AssemblyOnly, 1);
    EXPECT_EQ(Librairie().Holders[1].OrigineFolder, "a/b");
}

// ---- Writing ----

TEST_F(PowerMillFichiers, WritesTheSegmentsBackAsRead)
{
    struct Cas {
        const char* fixture;
        bool pouce;
        const char* attendu;
    };
    for (const Cas& c : {Cas{"pmlth/Porte_D25.pmlth", false, "pmlth/Porte_D25.pmlth"},
                         Cas{"pmlth/Porte_D25.pmlth", true, "pmlth/inch.golden"}}) {
        model::reset();
        ASSERT_EQ(Lecture_PMLTH(copie(c.fixture, "in.pmlth"), c.pouce, -1, 0), 0);
        // Mode 0 of the export writes the one component chosen by Sel_Comp to the path given, so
        // the selection has to be made first.
        Librairie().Sel_Comp = 1;
        QString sortie = dir + "/out.pmlth";
        ASSERT_EQ(Export_PMLTH(sortie, 0), 0);
        EXPECT_EQ(testenv::readAll(sortie), testenv::readAll(testenv::fixture(c.attendu))) << c.attendu;
        // What was written reads back to the same outline.
        const QList<QPointF> lu = profil(Librairie().Holders[1]);
        ASSERT_EQ(Lecture_PMLTH(sortie, c.pouce, -1, 0), 0);
        EXPECT_EQ(profil(Librairie().Holders[2]), lu);
    }
}

// A component's outline drawn with points marked non-cutting is still its
// outline: it is written as segments and reads back whole, with its length
// and overall length.
TEST_F(PowerMillFichiers, AnOutlineOfNonCuttingPointsIsWritten)
{
    Holder h;
    h.Ident = "Attachement";
    h.Unit = "MM";
    h.NumTyp = 1;
    h.Length = h.TotalLen = 40;
    for (const QPointF& p : QList<QPointF>{{0, 0}, {25, 0}, {31.5, 40}, {0, 40}}) {
        ProfilPoint q;
        q.X = float(p.x());
        q.Y = float(p.y());
        q.Kind = "NC";
        h.Profil.append(q);
    }
    // The count is kept apart from the array and append does not stand in for setting it here;
    // profil and the tests' loops stop at NbProfil.
    h.NbProfil = h.Profil.count();
    ASSERT_EQ(Write_PMLTH_PowerMill(dir + "/a.pmlth", h), Ecrit);
    // A segment line holds height, upper diameter, lower diameter: 40 high, 2 x 31.5 = 63 at the
    // top and 2 x 25 = 50 at the bottom.
    EXPECT_TRUE(testenv::readAll(dir + "/a.pmlth").endsWith("40.00 63.00 50.00\r\n"));
    ASSERT_EQ(Lecture_PMLTH(dir + "/a.pmlth", false, -1, 0), 0);
    const Holder& lu = Librairie().Holders[1];
    EXPECT_EQ(profil(lu), (QList<QPointF>{{0, 0}, {25, 0}, {31.5, 40}, {0, 40}}));
    EXPECT_EQ(lu.Length, 40);
    EXPECT_EQ(lu.TotalLen, 40);
}

// A collet chuck whose nose is a quarter circle (clockwise from its nose
// diameter up to its body, or counter-clockwise as a bulge): the arc is
// written as sections a few degrees apart, so the holder comes back at its
// length with its diameters; an outline the sections cannot follow (going
// down again) is told as not kept and named by the export.
TEST_F(PowerMillFichiers, ArcsAreWrittenSectionBySectionAndAShapeNotKeptIsNamed)
{
    Holder h;
    h.Ident = "Pince ER32 arrondie";
    h.Unit = "MM";
    h.NumTyp = 1;
    h.Length = h.TotalLen = 80;
    // The "NM" point is the arc's centre and not on the outline; it stands between the arc's start
    // and its end. Here the centre (20, 30) is 8 away from both (12, 30) and (20, 38), which makes
    // a quarter circle.
    for (const ProfilPoint& p : {pt(0, 0, "NC"), pt(12, 0, "NC"), pt(12, 30, "NC"), pt(20, 30, "NM", "CW"),
                                 pt(20, 38, "NC"), pt(20, 80, "NC"), pt(0, 80, "NC")})
        h.Profil.append(p);
    h.NbProfil = h.Profil.count();
    EXPECT_TRUE(Forme_Gardee_PMLTH(h));
    ASSERT_EQ(Write_PMLTH_PowerMill(dir + "/arc.pmlth", h), Ecrit);
    // The file ends with a line end, and without SkipEmptyParts the split would give one extra
    // empty entry and spoil the count.
    const QStringList lignes = QString::fromLatin1(testenv::readAll(dir + "/arc.pmlth")).split("\r\n", Qt::SkipEmptyParts);
    // The body, 18 sections of 5 degrees, the nose.
    EXPECT_EQ(lignes.size(), 3 + 1 + 18 + 1) << lignes.join('|').toStdString();
    ASSERT_EQ(Lecture_PMLTH(dir + "/arc.pmlth", false, -1, 0), 0);
    const Holder& lu = Librairie().Holders[Librairie().Holders.count()];
    EXPECT_FLOAT_EQ(lu.Length, 80);
    float rayon = 0;
    for (int i = 1; i <= lu.NbProfil; ++i)
        rayon = qMax(rayon, lu.Profil[i].X);
    EXPECT_FLOAT_EQ(rayon, 20);
    // Half way along the arc, the radius is the arc's, not the chord's.
    bool milieu = false;
    // At 45 degrees the arc is at radius 20 - 8 x 0.7071 = 14.34 and height 30 + 8 x 0.7071 =
    // 35.66. The middle of the chord would be (16, 34), well outside the tolerance.
    for (int i = 1; i <= lu.NbProfil; ++i)
        milieu = milieu || (std::abs(lu.Profil[i].Y - 35.66f) < 0.02f && std::abs(lu.Profil[i].X - 14.34f) < 0.02f);
    EXPECT_TRUE(milieu) << profil(lu).size();

    // An outline that goes down again: the sections cannot hold it.
    Holder creux = h;
    // The copy needs a fresh Profil, since append would add the new points after those of h. From
    // (12, 40) to (20, 30) the height drops by 10, which a stack of segments with positive heights
    // cannot express.
    creux.Ident = "Creux";
    creux.Profil = VBArray<ProfilPoint>();
    for (const ProfilPoint& p : {pt(0, 0, "NC"), pt(12, 0, "NC"), pt(12, 40, "NC"), pt(20, 30, "NC"),
                                 pt(20, 80, "NC"), pt(0, 80, "NC")})
        creux.Profil.append(p);
    creux.NbProfil = creux.Profil.count();
    EXPECT_FALSE(Forme_Gardee_PMLTH(creux));
    settings().Chemin_Holder_PowerMill = dir + "/export";
    Librairie().addListedHolder(h);
    Librairie().addListedHolder(creux);
    QString c;
    // A lost shape does not make the export fail: it still returns 0, and the loss is told only
    // through Pertes_PMLTH. The rounded holder h must not be named there.
    EXPECT_EQ(Export_PMLTH(c, 1), 0);
    EXPECT_EQ(Pertes_PMLTH().formes, 1);
    EXPECT_EQ(Pertes_PMLTH().nomsFormes, QStringList{"Creux"});
}

TEST_F(PowerMillFichiers, AComponentWithoutProfileIsOneSegment)
{
    // With no points, the single segment has to come from Length and the two coupling diameters:
    // 60 high, 20 at the bottom and 50 at the top.
    Holder h;
    h.Ident = "Nu";
    h.Unit = "MM";
    h.Length = 60;
    h.CpUp.Diam = 50;
    h.CpDn.Diam = 20;
    ASSERT_EQ(Write_PMLTH_PowerMill(dir + "/nu.pmlth", h), Ecrit);
    EXPECT_EQ(testenv::readAll(dir + "/nu.pmlth"), testenv::readAll(testenv::fixture("pmlth/sans_profil.golden")));
}

TEST_F(PowerMillFichiers, PathsWithChevronsAreRefused)
{
    Holder h;
    h.Length = 1;
    const QString chemin = dir + "/a<b.pmlth";
    EXPECT_EQ(Write_PMLTH_PowerMill(chemin, h), Refuse);
    EXPECT_EQ(ui.lastStatus(), "Write_PMLTH_PowerMill  Invalid File name : " + chemin);
    // The profile is empty as well, but the path is checked first: the status names the file and
    // not the missing profile, and the result is Refuse where an empty profile alone gives Ecrit.
    EXPECT_EQ(Write_DUCT_PowerMILL(dir + "/a>b.pic", {}, "mm"), Refuse);
    EXPECT_EQ(ui.lastStatus(), "Write_DUCT_PowerMILL  Invalid File name : " + dir + "/a>b.pic");
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty());
    // addListedHolder returns the new holder's index, which serves directly as the selection. The
    // export turns the writer's Refuse into code 1.
    Librairie().Sel_Comp = Librairie().addListedHolder(h);
    QString c = chemin;
    EXPECT_EQ(Export_PMLTH(c, 0), 1);
}

TEST_F(PowerMillFichiers, FileNamesAreMadeSafe)
{
    // The seven characters after the "a" each become one underscore, without merging, and so do
    // the double quote and the tab. The apostrophe becomes a backquote.
    EXPECT_EQ(Nom_Fichier_PowerMill("<a>?\\/*|:'b\"c\td"), "_a_______`b_c_d");
}

TEST_F(PowerMillFichiers, ExportsEveryComponentInsideTheHolderFolder)
{
    settings().Chemin_Holder_PowerMill = dir + "/holders";
    struct Cas {
        const char* ident;
        const char* dossier;
        int cache;
    };
    // The folders include attempts to climb out: "../x" must end up as x below the holder folder,
    // and "/.." as the holder folder itself. Ident goes through the file name rules, so "B:2" is
    // written as B_2.
    for (const Cas& c : {Cas{"A1", "a", 0}, Cas{"B:2", "a/b", 0}, Cas{"X3", "../x", 0}, Cas{"R4", "", 0},
                         Cas{"H5", "/..", 0}, Cas{"Cache", "a", 1}}) {
        Holder h;
        h.Ident = c.ident;
        h.OrigineFolder = c.dossier;
        h.Hidden = c.cache;
        h.Length = 10;
        Librairie().addListedHolder(h);
    }
    QString chemin;
    // Mode -1 takes the whole list except hidden components. chemin comes back as the last file
    // written, which is H5 here because Cache is skipped, and Cache.pic in mode 1.
    ASSERT_EQ(Export_PMLTH(chemin, -1), 0);
    const QString h = dir + "/holders";
    for (const char* f : {"/a/A1.PMLTH", "/a/b/B_2.PMLTH", "/x/X3.PMLTH", "/R4.PMLTH", "/H5.PMLTH"})
        EXPECT_TRUE(QFileInfo::exists(h + f)) << f;
    EXPECT_FALSE(QFileInfo::exists(h + "/a/Cache.PMLTH"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/x"));
    EXPECT_EQ(chemin, h + "/H5.PMLTH");
    // Mode 1 takes the hidden ones too; the pictures take the same places.
    ASSERT_EQ(Export_PIC(chemin, 1), 0);
    EXPECT_TRUE(QFileInfo::exists(h + "/a/Cache.pic"));
    EXPECT_TRUE(QFileInfo::exists(h + "/a/b/B_2.pic"));
    EXPECT_EQ(chemin, h + "/a/Cache.pic");
}

TEST_F(PowerMillFichiers, AnEmptyHolderFolderWritesNothing)
{
    Holder h;
    h.Ident = "A";
    Librairie().addListedHolder(h);
    QString chemin;
    EXPECT_EQ(Export_PMLTH(chemin, -1), 1);
    EXPECT_TRUE(ui.lastStatus().contains("Chemin_Holder_PowerMill"));
    EXPECT_EQ(Export_PIC(chemin, 1), 1);
    EXPECT_TRUE(chemin.isEmpty());
    // Components are numbered from 1, so 0 means that none is selected and a single export has
    // nothing to write.
    Librairie().Sel_Comp = 0;
    EXPECT_EQ(Export_PMLTH(chemin, 0), 1);
}

// ---- DUCT pictures ----

TEST_F(PowerMillFichiers, PicturesMatchTheirGoldens)
{
    struct Cas {
        const char* nom;
        VBArray<ProfilPoint> points;
        const char* unite;
    };
    // quart has an "M" centre at (10, 10) with no direction, for an arc of radius 10 from (10, 0)
    // to (20, 10). pouces is stored in millimetres like every profile here, 25.4 by 50.8, that is
    // 1 by 2 inches.
    VBArray<ProfilPoint> rectangle, quart, pouces;
    for (const ProfilPoint& p : {pt(0, 0), pt(10, 0), pt(10, 30), pt(0, 30)})
        rectangle.append(p);
    for (const ProfilPoint& p : {pt(0, 0), pt(10, 0), pt(10, 10, "M"), pt(20, 10)})
        quart.append(p);
    for (const ProfilPoint& p : {pt(0, 0), pt(25.4f, 0), pt(25.4f, 50.8f), pt(0, 50.8f)})
        pouces.append(p);
    for (const Cas& c : {Cas{"rectangle.pic", rectangle, "mm"}, Cas{"quart.pic", quart, "MM"}, Cas{"pouces.pic", pouces, "in"}}) {
        // The picture's first line contains its file name, so the output must bear the golden's
        // name for the bytes to match.
        const QString sortie = dir + "/" + c.nom;
        ASSERT_EQ(Write_DUCT_PowerMILL(sortie, c.points, c.unite), Ecrit);
        EXPECT_EQ(testenv::readAll(sortie), testenv::readAll(testenv::fixture(QString("pic/") + c.nom))) << c.nom;
    }
}

TEST_F(PowerMillFichiers, HalfCirclesBulgeOnTheSideOfTheirDirection)
{
    for (const char* sens : {"CW", "CCW"}) {
        VBArray<ProfilPoint> p;
        // The centre (10, 5) is 5 from both ends, which lie one above the other. Going up
        // clockwise passes on the axis side, through (5, 5); counter-clockwise passes through (15,
        // 5).
        for (const ProfilPoint& q : {pt(0, 0), pt(10, 0), pt(10, 5, "NM", sens), pt(10, 10)})
            p.append(q);
        const QString sortie = dir + "/demi.pic";
        ASSERT_EQ(Write_DUCT_PowerMILL(sortie, p, "mm"), Ecrit);
        const QList<QByteArray> lignes = testenv::readAll(sortie).split('\n');
        // Eleven lines are written; the twelfth entry is the empty text after the last line feed.
        // Splitting on the line feed alone leaves the carriage return on each line, hence the \r
        // in the expected texts.
        ASSERT_EQ(lignes.size(), 12) << sens;
        EXPECT_EQ(lignes[9], QByteArray(sens == QByteArray("CW") ? "  5.0000" : "  15.0000") +
                                 "  5.0000  0.0000     1.0000     0.0000\r");
        EXPECT_EQ(lignes[10], "  10.0000  10.0000  0.0000     0.0000     0.0000\r");
    }
}

TEST_F(PowerMillFichiers, PictureHeadsNameTheFileAndLeaveConesOut)
{
    // The name is longer than the head allows: 50 of its 56 letters are kept, and the extension
    // still follows.
    const QString nom = QString(56, 'n') + ".pic";
    VBArray<ProfilPoint> p;
    for (ProfilPoint q : {pt(0, 0), pt(10, 0), pt(12, 5), pt(12, 20)}) {
        if (q.Y == 20)
            q.Mark = "C"; // the cone part of a component
        p.append(q);
    }
    ASSERT_EQ(Write_DUCT_PowerMILL(dir + "/" + nom, p, "mm"), Ecrit);
    const QList<QByteArray> lignes = testenv::readAll(dir + "/" + nom).split('\n');
    EXPECT_EQ(lignes[0], "   DuctPicture PICTURE FILE  " + QByteArray(50, 'n') + ".pic  14/12/2026\r");
    EXPECT_EQ(lignes[3], "      5     3    -1     2     3     0     2     0     0     0\r");
    // The extents cover only the points kept: the height stops at 5 and not 20, because the point
    // marked as cone is left out.
    EXPECT_EQ(lignes[4], "     0.0000   12.0000    0.0000   5.0000    0.0000    0.0000    0.0000\r");

    // An empty profile is not a refusal: the three head lines are written, and the status alone
    // tells that there was no outline.
    ASSERT_EQ(Write_DUCT_PowerMILL(dir + "/vide.pic", {}, "mm"), Ecrit);
    EXPECT_EQ(testenv::readAll(dir + "/vide.pic").count("\r\n"), 3);
    EXPECT_EQ(ui.lastStatus(), "Write_DUCT_PowerMILL  : No Profil");
}

TEST_F(PowerMillFichiers, AnArcWithoutEndStopsThePictureExport)
{
    Holder h;
    h.Ident = "Arc";
    // The last point is an arc centre with no end point after it, so the arc cannot be drawn. The
    // export returns 9 and must not leave a partial file behind.
    for (const ProfilPoint& q : {pt(0, 0), pt(10, 0), pt(10, 10, "M")})
        h.Profil.append(q);
    h.NbProfil = 3;
    Librairie().Sel_Comp = Librairie().addListedHolder(h);
    QString chemin = dir + "/arc.pic";
    EXPECT_EQ(Export_PIC(chemin, 0), 9);
    EXPECT_FALSE(QFileInfo::exists(chemin));
}

TEST_F(PowerMillFichiers, TheTestDriverReadsAndWritesHolderFiles)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const QString f = copie("pmlth/Porte_D25.pmlth", "Porte_D25.pmlth");
    const auto mm = testenv::runTltoolText({"read", "pmlth", f});
    EXPECT_EQ(mm.code, 0) << mm.err.toStdString();
    EXPECT_TRUE(mm.out.contains("Porte_D25")) << mm.out.toStdString();
    const auto pouce = testenv::runTltoolText({"read", "pmlth-inch", f});
    EXPECT_EQ(pouce.code, 0);
    // The same file read as inches must give another listing; equal outputs would mean the format
    // name had no effect on the unit.
    EXPECT_NE(pouce.out, mm.out);

    ASSERT_EQ(Lecture_PMLTH(f, false, -1, 0), 0);
    const QString xml = dir + "/bib.xml";
    // The tool runs outside this test's memory, so the library is handed over as an XML file.
    // Getting the original bytes back also proves that the XML keeps all that the holder file
    // needs.
    ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(xml, 1), 0);
    const auto w = testenv::runTltoolText({"write", "pmlth", xml, dir + "/out.pmlth"});
    EXPECT_EQ(w.code, 0) << w.err.toStdString();
    EXPECT_EQ(testenv::readAll(dir + "/out.pmlth"), testenv::readAll(f));
    const auto p = testenv::runTltoolText({"write", "pic", xml, dir + "/out.pic"});
    EXPECT_EQ(p.code, 0) << p.err.toStdString();
    // Only the start is compared: the date comes next, and horloge fixes the clock of the test,
    // not that of the tool.
    EXPECT_TRUE(testenv::readAll(dir + "/out.pic").startsWith("   DuctPicture PICTURE FILE  out.pic  "));
}

} // namespace
