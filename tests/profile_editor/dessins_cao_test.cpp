// Drawings as CAD programs and DXF scripts write them, through the test
// driver's profile-from-dxf: whichever way the tool lies and wherever it
// stands, whatever unit the header gives, whether its ball is an arc, a
// spline or an ellipse, drawn in a placed block, twice over, or inside a
// title frame, it gives the contour of the same tool drawn as the editor
// expects, or a question or a reason that says why not.

#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "core/ressource.h"
#include "core/settings.h"
#include "core/vb.h"
#include "profile_editor/moddrafting.h"
#include "profile_editor/modimportdxf.h"
#include "support/test_env.h"
#include "support/tltool_run.h"
#include "dessins_dxf.h"

namespace {

using namespace dessins;

QString Ecrire(const QString& nom, const QStringList& entete, const QStringList& blocs, const QStringList& entites)
{
    static const QString dossier = testenv::freshDir("dessins-cao");
    return dessins::Ecrire(dossier, nom, entete, blocs, entites);
}

struct Point {
    QString kind;
    double x, y;
};

struct Sortie {
    int code = -1;
    QString texte;
    std::vector<Point> contour;
    QStringList questions, raisons;
    QString unite;
    bool retourne = false;
};

Sortie Detecter(const QString& fichier, const QString& rot, int type)
{
    const auto r = testenv::runTltoolText({"profile-from-dxf", fichier, "--rot", rot, "--type", QString::number(type)});
    Sortie s;
    s.code = r.code;
    s.texte = r.out + r.err;
    bool dedans = false;
    for (const QString& l : r.out.split('\n')) {
        if (l.startsWith("contour ")) {
            dedans = true;
            continue;
        }
        if (l.startsWith("edgecontour"))
            dedans = false;
        else if (dedans) {
            const QStringList c = l.split(' ');
            if (c.size() == 3)
                s.contour.push_back({c[0], vb::Val(c[1]), vb::Val(c[2])});
        } else if (l.startsWith("question "))
            s.questions << l.mid(9);
        else if (l.startsWith("reason "))
            s.raisons << l.mid(7);
        else if (l.startsWith("unit "))
            s.unite = l.mid(5);
        else if (l == "turned tip to 0")
            s.retourne = true;
    }
    return s;
}

std::string Texte(const std::vector<Point>& c)
{
    QStringList t;
    for (const Point& p : c)
        t << p.kind + QString::number(std::round(p.x * 1000) / 1000 + 0.0) + "," +
                 QString::number(std::round(p.y * 1000) / 1000 + 0.0);
    return t.join(' ').toStdString();
}

// Same points within a hundredth (coordinates far from the origin lose
// thousandths in single precision).
bool Pareils(const std::vector<Point>& a, const std::vector<Point>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || std::fabs(a[i].x - b[i].x) > 0.01 || std::fabs(a[i].y - b[i].y) > 0.01)
            return false;
    return true;
}

class DessinsCao : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testenv::tltoolBuilt())
            GTEST_SKIP() << "tltool not built";
        // The texts the test driver speaks.
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    }
};

// A flat end mill drawn every way a drawing comes: each gives the contour of
// the one drawn standing on its tip at the origin; only the drawing that
// disagrees with the rotation is asked about, and every turn is said.
TEST_F(DessinsCao, AFlatEndMillWhicheverWayAndWhereverItIsDrawn)
{
    const std::vector<Trait> f = FraisePlate();
    const Sortie ref = Detecter(Ecrire("plate_ref", {}, {}, Entites(f)), "0", 4);
    ASSERT_EQ(ref.code, 0) << ref.texte.toStdString();
    EXPECT_EQ(Texte(ref.contour), "C0,0 C6,0 C6,25 C5.5,27 C5.5,40 C6,41 C6,82.5 C5.5,83 C0,83");
    EXPECT_TRUE(ref.questions.isEmpty());
    EXPECT_FALSE(ref.retourne);

    QStringList cadre = Entites({ligne(0, 0, 297, 0), ligne(297, 0, 297, 210), ligne(297, 210, 0, 210),
                                 ligne(0, 210, 0, 0), ligne(10, 10, 287, 10), ligne(287, 10, 287, 200),
                                 ligne(287, 200, 10, 200), ligne(10, 200, 10, 10)});
    cadre << Entites(Placer(f, [](double x, double y) { return P{x + 120, y + 60}; }));
    // Drawn twice, the second time each line the other way round.
    std::vector<Trait> envers;
    for (const Trait& t : f)
        envers.push_back(ligne(t.x2, t.y2, t.x1, t.y1));
    QStringList deuxFois = Entites(f);
    deuxFois << Entites(envers);

    struct Cas {
        const char* nom;
        QStringList entete, blocs, entites;
        const char* rot;
        bool question, retourne;
    };
    const std::vector<Cas> cas = {
        {"lying tip right, rotation 90", {}, {}, Entites(Placer(f, [](double x, double y) { return P{-y, x}; })), "90",
         false, false},
        {"lying tip left, rotation 90", {}, {}, Entites(Placer(f, [](double x, double y) { return P{y, x}; })), "90",
         false, true},
        {"standing tip up", {}, {}, Entites(Placer(f, [](double x, double y) { return P{x, 83 - y}; })), "0", false,
         true},
        {"standing, left at rotation 90", {}, {}, Entites(f), "90", true, false},
        {"at (10000, 5000)", {}, {}, Entites(Placer(f, [](double x, double y) { return P{x + 10000, y + 5000}; })),
         "0", false, false},
        {"half outline at (200, 300)", {}, {},
         Entites(Placer(DemiFraisePlate(), [](double x, double y) { return P{x + 200, y + 300}; })), "0", false, false},
        {"inside a frame on its layer", {}, {}, cadre, "0", false, false},
        {"drawn twice over itself: the repeats count once", {}, {}, deuxFois, "0", false, false},
        {"in nested blocks by a scaled, turned and mirrored insert", {}, BlocsMiroir(f), InsertMiroir, "0", false,
         false},
        {"metre header", {"9", "$INSUNITS", "70", "6"}, {}, Entites(f), "0", true, false},
        {"centimetre header", {"9", "$INSUNITS", "70", "5"}, {},
         Entites(Placer(f, [](double x, double y) { return P{x / 10, y / 10}; })), "0", false, false},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Sortie s = Detecter(Ecrire(QStringLiteral("plate%1").arg(++n), c.entete, c.blocs, c.entites), c.rot, 4);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        EXPECT_TRUE(Pareils(s.contour, ref.contour)) << Texte(s.contour) << "\n" << s.texte.toStdString();
        EXPECT_EQ(s.questions.size(), c.question ? 1 : 0) << s.texte.toStdString();
        EXPECT_EQ(s.retourne, c.retourne) << s.texte.toStdString();
        EXPECT_TRUE(s.raisons.isEmpty()) << s.texte.toStdString();
    }

    // Without a chamfer at either end, the neck nearer the tip tells.
    const std::vector<Trait> sansChanfrein = FraisePlate(false);
    const Sortie bas = Detecter(Ecrire("plate_bas", {}, {}, Entites(sansChanfrein)), "0", 4);
    const Sortie haut = Detecter(
        Ecrire("plate_haut", {}, {}, Entites(Placer(sansChanfrein, [](double x, double y) { return P{x, 83 - y}; }))),
        "0", 4);
    EXPECT_FALSE(bas.retourne);
    EXPECT_TRUE(haut.retourne);
    EXPECT_TRUE(Pareils(haut.contour, bas.contour)) << Texte(haut.contour) << "\n" << Texte(bas.contour);
    EXPECT_EQ(Texte(bas.contour), "C0,0 C6,0 C6,25 C5.5,27 C5.5,40 C6,41 C6,83 C0,83");
}

// The unit: named in words; a header unit that makes the tool implausible
// asks whether to read millimetres (and reads them), one that does not is
// applied.
TEST_F(DessinsCao, TheUnitNoteNamesTheUnitAndAnImplausibleToolIsAsked)
{
    const std::vector<Trait> f = FraisePlate();
    const Sortie m = Detecter(Ecrire("metres", {"9", "$INSUNITS", "70", "6"}, {}, Entites(f)), "0", 4);
    ASSERT_EQ(m.questions.size(), 1);
    EXPECT_TRUE(m.questions[0].contains("12000 x 83000")) << m.questions[0].toStdString();
    EXPECT_EQ(m.unite, Ressource::Lire_Texte(21832).arg(Ressource::Lire_Texte(21822)));

    const Sortie cm = Detecter(
        Ecrire("centimetres", {"9", "$INSUNITS", "70", "5"}, {},
               Entites(Placer(f, [](double x, double y) { return P{x / 10, y / 10}; }))),
        "0", 4);
    EXPECT_TRUE(cm.questions.isEmpty());
    EXPECT_EQ(cm.unite, Ressource::Lire_Texte(21830).arg(Ressource::Lire_Texte(21821), "10"));
    EXPECT_FALSE(cm.unite.contains("INSUNITS"));

    // A tool drawn in micrometres under a millimetre header is no question
    // of unit: millimetre drawings are read as they are.
    const Sortie mm = Detecter(Ecrire("millimetres", {"9", "$INSUNITS", "70", "4"}, {}, Entites(f)), "0", 4);
    EXPECT_TRUE(mm.questions.isEmpty());
}

// A ball drawn as an arc, a rational spline, an ellipse arc (its major axis
// along X or along Y), or inside a mirrored block: the same ball mill. A
// spline out of the drawing's plane stops the detection and is named.
TEST_F(DessinsCao, ABallAsArcSplineEllipseOrBlockGivesOneTool)
{
    const std::vector<Trait> corps = CorpsBoule();
    std::vector<Trait> avecArc = corps;
    avecArc.push_back(arc(0, 5, 5, 180, 360));
    const Sortie ref = Detecter(Ecrire("boule_arc", {}, {}, Entites(avecArc)), "0", 3);
    ASSERT_EQ(ref.code, 0) << ref.texte.toStdString();
    ASSERT_FALSE(ref.contour.empty());
    EXPECT_EQ(Texte(ref.contour).substr(0, 12), "C0,0 M0,5 C5");

    struct Cas {
        const char* nom;
        QStringList blocs, entites;
    };
    const std::vector<Cas> cas = {
        {"spline", {}, Entites(corps) + BouleSpline()},
        {"ellipse along X", {}, Entites(corps) + BouleEllipse(5, 0, M_PI, 2 * M_PI)},
        {"ellipse along Y", {}, Entites(corps) + BouleEllipse(0, 5, M_PI / 2, 3 * M_PI / 2)},
        {"mirrored block", BlocsMiroir(avecArc), InsertMiroir},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Sortie s = Detecter(Ecrire(QStringLiteral("boule%1").arg(++n), {}, c.blocs, c.entites), "0", 3);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        EXPECT_TRUE(Pareils(s.contour, ref.contour)) << Texte(s.contour) << "\n" << Texte(ref.contour);
        EXPECT_TRUE(s.raisons.isEmpty()) << s.texte.toStdString();
    }

    const Sortie gauche = Detecter(Ecrire("boule_gauche", {}, {}, Entites(corps) + BouleSpline(3)), "0", 3);
    EXPECT_EQ(gauche.code, 1);
    ASSERT_EQ(gauche.raisons.size(), 1) << gauche.texte.toStdString();
    EXPECT_TRUE(gauche.raisons[0].contains("Spline 1 (" + Ressource::Lire_Texte(21844) + ")"))
        << gauche.raisons[0].toStdString();
}

// A binary DXF is named as such, not detected as an empty drawing.
TEST_F(DessinsCao, ABinaryDxfIsNamed)
{
    const Sortie s = Detecter(testenv::fixture("dxf/binary.dxf"), "0", 4);
    EXPECT_EQ(s.code, 1);
    ASSERT_EQ(s.raisons.size(), 1) << s.texte.toStdString();
    EXPECT_EQ(s.raisons[0], Ressource::Lire_Texte(21833));
}

// MTEXT: the text whole, its format codes aside.
TEST(MText, TheTextIsReadWholeItsCodesAside)
{
    const std::vector<std::pair<const char*, const char*>> cas = {
        {"%%C12", "\u00D812"},
        {"\\A1;%%C12", "\u00D812"},
        {"{\\H2.5;\\FARIAL|B0|I0;\u00D812 H7}", "\u00D812 H7"},
        {"R\\P5", "R 5"},
        {"\\S1^2;\\~IN", "1/2 IN"},
        {"\\U+2205\\L10\\l", "\u00D810"},
        {"A\\\\B", "A\\B"},
    };
    for (const auto& [brut, attendu] : cas)
        EXPECT_EQ(modImportDXF::DecodeMText(QString::fromUtf8(brut)), QString::fromUtf8(attendu)) << brut;

    // Through the reader, a long text in pieces.
    const QByteArray dxf = "0\nSECTION\n2\nENTITIES\n0\nMTEXT\n8\n0\n10\n1\n20\n2\n40\n2.5\n1\n%%c12\n"
                           "0\nMTEXT\n8\n0\n3\nDIAMETRE %%C\n1\n{\\H2;12}\n0\nENDSEC\n0\nEOF\n";
    Drawings_t d;
    std::vector<DraftLayer> calques;
    ASSERT_TRUE(modDrafting::ReadDXFData({}, d, calques, dxf));
    ASSERT_EQ(d[0].Texts.size(), 2u);
    EXPECT_EQ(d[0].Texts[0].Text, QString::fromUtf8("\u00D812"));
    EXPECT_EQ(d[0].Texts[1].Text, QString::fromUtf8("DIAMETRE \u00D812"));
}

} // namespace
