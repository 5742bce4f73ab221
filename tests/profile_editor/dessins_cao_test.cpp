// Drawings as CAD programs and DXF scripts write them, through the test
// driver's profile-from-dxf: whichever way the tool lies and wherever it
// stands, whatever unit the header gives, whether its ball is an arc, a
// spline or an ellipse, drawn in a placed block, twice over, or inside a
// title frame, it gives the contour of the same tool drawn as the editor
// expects, or a question or a reason that says why not.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "core/ressource.h"
#include "core/settings.h"
#include "core/vb.h"
#include "profile_editor/moddrafting.h"
#include "profile_editor/modimportdxf.h"
#include "profile_editor/modulecommunediteur.h"
#include "support/test_env.h"
#include "support/tltool_run.h"
#include "dessins_dxf.h"
#include "sortie_detection.h"

namespace {

using namespace dessins;

QString Ecrire(const QString& nom, const QStringList& entete, const QStringList& blocs, const QStringList& entites,
               const QStringList& tables = {})
{
    static const QString dossier = testenv::freshDir("dessins-cao");
    return dessins::Ecrire(dossier, nom, entete, blocs, entites, tables);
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

// What the library receives: Diameter, ShankDiam, CutEdgeLen, TotalLen,
// CornerRad, within a thousandth.
struct Remise {
    double d, queue, coupe, longueur, coin;
};

void AttendreRemise(const Sortie& s, const Remise& r)
{
    ASSERT_EQ(s.remise.size(), 5u) << s.texte.toStdString();
    EXPECT_NEAR(s.remise.at("Diameter"), r.d, 1e-3) << s.texte.toStdString();
    EXPECT_NEAR(s.remise.at("ShankDiam"), r.queue, 1e-3) << s.texte.toStdString();
    EXPECT_NEAR(s.remise.at("CutEdgeLen"), r.coupe, 1e-3) << s.texte.toStdString();
    EXPECT_NEAR(s.remise.at("TotalLen"), r.longueur, 1e-3) << s.texte.toStdString();
    EXPECT_NEAR(s.remise.at("CornerRad"), r.coin, 1e-3) << s.texte.toStdString();
}

std::vector<Trait> Retournee(const std::vector<Trait>& t, double longueur)
{
    return Placer(t, [longueur](double x, double y) { return P{x, longueur - y}; });
}

// The tip is the end that cuts: a rounding or a chamfer alone turns nothing
// (a shank's end has them as a cutting corner does), and a drawing drawn as
// expected is neither turned nor asked about; drawn tip up, the neck nearer
// the top turns it.
TEST_F(DessinsCao, TheTipIsTheEndThatCutsNeverTheShanksRounding)
{
    const std::vector<Trait> arrondie = FraisePlateQueueArrondie();
    const std::vector<Trait> chanfreinCoupe =
        Contour({{5.7, 0}, {6, 0.3}, {6, 25}, {5.5, 27}, {5.5, 40}, {6, 41}, {6, 83}});
    // A plain cylinder with a rounded end: nothing tells its tip.
    std::vector<Trait> cylindre = Contour({{5, 0}, {5, 59.5}});
    cylindre.erase(cylindre.begin() + 1);
    cylindre.push_back(ligne(-4.5, 60, 4.5, 60));
    cylindre.push_back(arc(4.5, 59.5, 0.5, 0, 90));
    cylindre.push_back(arc(-4.5, 59.5, 0.5, 90, 180));
    struct Cas {
        const char* nom;
        std::vector<Trait> traits;
        bool retourne;
        Remise remise;
    };
    const Remise plate{12, 12, 25, 83, 0};
    const std::vector<Cas> cas = {
        {"shank end rounded, tip at 0", arrondie, false, plate},
        {"shank end rounded, tip up", Retournee(arrondie, 83), true, plate},
        {"cutting corner chamfered, shank square, tip at 0", chanfreinCoupe, false, plate},
        {"cutting corner chamfered, shank square, tip up", Retournee(chanfreinCoupe, 83), true, plate},
        {"plain cylinder rounded at its top", cylindre, false, {10, 10, 59.5, 60, 0}},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Sortie s = Detecter(Ecrire(QStringLiteral("pointe%1").arg(++n), {}, {}, Entites(c.traits)), "0", 4);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        EXPECT_EQ(s.retourne, c.retourne) << s.texte.toStdString();
        EXPECT_TRUE(s.questions.isEmpty()) << s.texte.toStdString();
        ASSERT_FALSE(s.contour.empty());
        EXPECT_NEAR(s.contour.front().y, 0, 1e-3);
        AttendreRemise(s, c.remise);
    }
}

// A millimetre drawing under an inch header (AutoCAD's default template):
// the tool it would give is no mill, so the reading is asked; a real inch
// drawing is read in inches without a word.
TEST_F(DessinsCao, AHeaderUnitImplausibleForTheKindIsAsked)
{
    const std::vector<Trait> petite = Placer(FraisePlate(), [](double x, double y) { return P{x / 2, y / 2}; });
    const Sortie mm = Detecter(Ecrire("mm_sous_pouces", {"9", "$INSUNITS", "70", "1"}, {}, Entites(petite)), "0", 4);
    ASSERT_EQ(mm.questions.size(), 1) << mm.texte.toStdString();
    EXPECT_TRUE(mm.questions[0].contains("152 x 1054")) << mm.questions[0].toStdString();
    EXPECT_TRUE(mm.questions[0].contains("6 x 41.5")) << mm.questions[0].toStdString();
    AttendreRemise(mm, {6, 6, 12.5, 41.5, 0});

    const std::vector<Trait> pouces = Placer(FraisePlate(), [](double x, double y) { return P{x / 24, y / 24}; });
    const Sortie in = Detecter(Ecrire("pouces", {"9", "$INSUNITS", "70", "1"}, {}, Entites(pouces)), "0", 4);
    EXPECT_TRUE(in.questions.isEmpty()) << in.texte.toStdString();
    AttendreRemise(in, {12.7, 12.7, 26.46, 87.84, 0}); // as the TXF keeps them
}

// Drawings as catalogues and CAD programs lay them out: each gives the flat
// end mill drawn, and says what it left out.
TEST_F(DessinsCao, ViewsLayersAxisLayersAndFarLinesGiveTheToolDrawn)
{
    const std::vector<Trait> f = FraisePlate();
    const Sortie ref = Detecter(Ecrire("vues_ref", {}, {}, Entites(f)), "0", 4);
    ASSERT_EQ(ref.code, 0) << ref.texte.toStdString();

    // An end view beside the side view: two circles and the flutes' lines.
    QStringList vueDeBout = Entites(f);
    vueDeBout << Entites({arc(40, 10, 6, 0, 360), arc(40, 10, 3, 0, 360), ligne(37, 10, 43, 10),
                          ligne(40, 7, 40, 13)});
    // Construction lines on a layer switched off and on a frozen one.
    QStringList caches = Entites(f);
    caches << Entites({ligne(-30, -10, 30, -10), ligne(30, -10, 30, 120), ligne(30, 120, -30, 120)}, "CONSTR");
    caches << Entites({ligne(-20, 90, 20, 90), ligne(0, 90, 0, 130)}, "GEL");
    const QStringList tables =
        Calque("0", 0, 7) + Calque("CONSTR", 0, -7) + Calque("GEL", 65, 3) + Calque("VIEWPORT", 2, 4);
    // A line at 1e200, as a broken export writes one.
    QStringList loin = Entites(f);
    loin << Entites({ligne(0, 0, 1e200, 5)});
    // A block chain deeper than any drawing nests, beside the outline.
    QStringList chaine;
    for (int i = 0; i < 300; ++i) {
        chaine << "0" << "BLOCK" << "8" << "0" << "2" << QStringLiteral("B%1").arg(i) << "70" << "0" << "10" << "0"
               << "20" << "0" << "30" << "0";
        if (i < 299)
            chaine << "0" << "INSERT" << "8" << "0" << "2" << QStringLiteral("B%1").arg(i + 1) << "10" << "0"
                   << "20" << "0" << "30" << "0";
        else
            chaine << Entites({ligne(50, 0, 60, 0)});
        chaine << "0" << "ENDBLK";
    }
    QStringList profond = Entites(f);
    profond << "0" << "INSERT" << "8" << "0" << "2" << "B0" << "10" << "0" << "20" << "0" << "30" << "0";

    struct Cas {
        const char* nom;
        QStringList blocs, entites, tables;
        int texte; // what the report names
    };
    const std::vector<Cas> cas = {
        {"end view beside the side view", {}, vueDeBout, {}, 21987},
        {"layers off and frozen", {}, caches, tables, 21984},
        {"a line at 1e200", {}, loin, {}, 21985},
        {"a block chain 300 deep", chaine, profond, {}, 21983},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Sortie s = Detecter(Ecrire(QStringLiteral("vues%1").arg(++n), {}, c.blocs, c.entites, c.tables), "0", 4);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        EXPECT_TRUE(Pareils(s.contour, ref.contour)) << Texte(s.contour) << "\n" << s.texte.toStdString();
        EXPECT_TRUE(s.questions.isEmpty()) << s.texte.toStdString();
        const QString t = Ressource::Lire_Texte(c.texte);
        EXPECT_TRUE(s.rapport.contains(t.left(t.indexOf('%') < 0 ? t.size() : t.indexOf('%')).trimmed()))
            << s.rapport.toStdString();
        AttendreRemise(s, {12, 12, 25, 83, 0});
    }
    EXPECT_TRUE(Detecter(Ecrire("vues_caches", {}, {}, caches, tables), "0", 4).rapport.contains("CONSTR, GEL"));

    // Only the chain: nothing placed, and why.
    const Sortie seul = Detecter(Ecrire("chaine_seule", {}, chaine, {"0", "INSERT", "8", "0", "2", "B0", "10", "0",
                                                                       "20", "0", "30", "0"}),
                                 "0", 4);
    EXPECT_EQ(seul.code, 1);
    ASSERT_EQ(seul.raisons.size(), 1) << seul.texte.toStdString();
    EXPECT_TRUE(seul.raisons[0].contains(Ressource::Lire_Texte(21983) + " B17")) << seul.raisons[0].toStdString();
    EXPECT_TRUE(seul.remise.empty());
}

// A tap drawn as Pro/ENGINEER writes it: part of its outline on a layer
// named AXIS (solid lines), its centre line CENTER on another layer. Only
// the centre line is its axis.
TEST_F(DessinsCao, ALayerNamedLikeAnAxisHoldsNoAxisUnlessTheLineIsOne)
{
    // Its shank's side on AXIS runs longer than the centre line drawn.
    const std::vector<Trait> taraud = Contour({{3.2, 0}, {4, 0.8}, {4, 20}, {3, 21}, {3, 90}});
    QStringList axe, contour;
    for (const Trait& t : taraud)
        (t.x1 == t.x2 && std::fabs(t.x1) == 3 ? axe : contour) << Entites({t}, t.x1 > 0 ? "AXIS" : "CONTOUR");
    QStringList entites = contour + axe;
    entites << "0" << "LINE" << "8" << "CL" << "6" << "CENTER" << "10" << "0" << "20" << "-3" << "30" << "0" << "11"
            << "0" << "21" << "63" << "31" << "0";
    // Lying, tip right, at the rotation 90: the axis read decides the turn.
    QStringList couche;
    for (const Trait& t : Placer(taraud, [](double x, double y) { return P{-y + 200, x + 50}; }))
        couche << Entites({t}, t.y1 == t.y2 && std::fabs(t.y1 - 53) < 1e-9 ? "AXIS" : "CONTOUR");
    couche << "0" << "LINE" << "8" << "CL" << "6" << "CENTER" << "10" << "203" << "20" << "50" << "30" << "0"
           << "11" << "137" << "21" << "50" << "31" << "0";
    for (const auto& [nom, lignes, rot] : {std::tuple{"standing", entites, "0"}, std::tuple{"lying", couche, "90"}}) {
        SCOPED_TRACE(nom);
        const Sortie s = Detecter(Ecrire(QStringLiteral("taraud_%1").arg(nom), {}, {}, lignes), rot, 4);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        EXPECT_TRUE(s.questions.isEmpty()) << s.texte.toStdString();
        AttendreRemise(s, {8, 6, 20, 90, 0});
    }
}

// What tool makers draw on a mill: a line across the outline where the
// cutting part ends, teeth along a thread mill's flank, a second cutting
// diameter; each is read as a cutting length, and the second diameter said.
TEST_F(DessinsCao, CuttingLinesTeethAndStepsGiveTheCuttingLength)
{
    const std::vector<Trait> droite = Contour({{5, 0}, {5, 69.5}, {4.5, 70}});
    std::vector<Trait> traverse = droite, demi = droite;
    traverse.push_back(ligne(-5, 15, 5, 15));
    demi.push_back(ligne(0, 15, 5, 15));
    // Ten teeth of pitch 1.5 (crests Ø10, roots Ø8.4) from 0 to 15, a
    // Ø8 neck to 20, a Ø10 shank to 60.
    std::vector<P> dents{{4.2, 0}};
    for (int i = 0; i < 10; ++i) {
        dents.push_back({5, 1.5 * i + 0.75});
        dents.push_back({4.2, 1.5 * i + 1.5});
    }
    for (const P& p : std::vector<P>{{4, 15}, {4, 20}, {5, 22}, {5, 60}})
        dents.push_back(p);
    const std::vector<Trait> fraiseAFileter = Contour(dents);
    // The same teeth with crests flattened over 0.2, as tool makers draw
    // them: the last tooth's upper flank is no cutting part.
    std::vector<P> plats{{4.2, 0}};
    for (int i = 0; i < 10; ++i) {
        plats.push_back({5, 1.5 * i + 0.65});
        plats.push_back({5, 1.5 * i + 0.85});
        plats.push_back({4.2, 1.5 * i + 1.5});
    }
    for (const P& p : std::vector<P>{{4, 15}, {4, 20}, {5, 22}, {5, 60}})
        plats.push_back(p);
    // A stepped form cutter: Ø6 to 10, Ø10 from 11 to its cutting line at 30.
    std::vector<Trait> etagee = Contour({{3, 0}, {3, 10}, {5, 11}, {5, 30}, {6, 31}, {6, 80}});
    etagee.push_back(ligne(-5, 30, 5, 30));
    // A step drill's steps: Ø6 to 10, Ø10 from 11 on as its shank to 80,
    // the cutting line at 30.
    std::vector<Trait> etageeQueue = Contour({{3, 0}, {3, 10}, {5, 11}, {5, 80}});
    etageeQueue.push_back(ligne(-5, 30, 5, 30));
    struct Cas {
        const char* nom;
        std::vector<Trait> traits;
        bool retourne;
        Remise remise;
        int texte; // a text the report shows, 0: none
    };
    const std::vector<Cas> cas = {
        {"line across the whole outline", traverse, false, {10, 10, 15, 70, 0}, 21995},
        {"line across the half outline", demi, false, {10, 10, 15, 70, 0}, 21995},
        {"line across, tip up", Retournee(traverse, 70), true, {10, 10, 15, 70, 0}, 21995},
        {"thread mill with its teeth", fraiseAFileter, false, {10, 10, 15, 60, 0}, 0},
        {"thread mill with flat crests", Contour(plats), false, {10, 10, 15, 60, 0}, 0},
        {"stepped form cutter", etagee, false, {6, 12, 30, 80, 0}, 21990},
        {"step running on as the shank", etageeQueue, false, {6, 10, 30, 80, 0}, 21990},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Sortie s = Detecter(Ecrire(QStringLiteral("coupe%1").arg(++n), {}, {}, Entites(c.traits)), "0", 4);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        EXPECT_EQ(s.retourne, c.retourne) << s.texte.toStdString();
        AttendreRemise(s, c.remise);
        if (c.texte != 0) {
            const QString t = Ressource::Lire_Texte(c.texte);
            EXPECT_TRUE(s.rapport.contains(t.left(t.indexOf('%')))) << s.rapport.toStdString();
        }
    }
    const Sortie etage = Detecter(Ecrire("etage", {}, {}, Entites(etagee)), "0", 4);
    EXPECT_TRUE(etage.rapport.contains(Ressource::Lire_Texte(21990).arg("10", "6"))) << etage.rapport.toStdString();
    // A pointed step drill, Ø5 then Ø10 on as its shank: the point question
    // comes, and the report names the second diameter.
    std::vector<Trait> foretEtage = Contour({{0, 0}, {2.5, 1.5}, {2.5, 15}, {5, 17.5}, {5, 80}});
    foretEtage.push_back(ligne(-5, 40, 5, 40));
    const Sortie foret = Detecter(Ecrire("foret_etage", {}, {}, Entites(foretEtage)), "0", 4);
    EXPECT_EQ(foret.questions.size(), 1) << foret.texte.toStdString();
    EXPECT_TRUE(foret.rapport.contains(Ressource::Lire_Texte(21990).arg("10", "5"))) << foret.rapport.toStdString();
}

// An outline out of the drawing's plane: a 3D polyline in the XZ plane (a
// front view of a model) is read in that plane; one in no such plane is
// refused with the reason; no tool of diameter 0 enters the library.
TEST_F(DessinsCao, AThreeDPolylineIsReadInItsPlaneOrRefused)
{
    const std::vector<P> tour = {{-6, 0},  {6, 0},    {6, 25},    {5.5, 27},  {5.5, 40}, {6, 41},   {6, 82.5},
                                 {5.5, 83}, {-5.5, 83}, {-6, 82.5}, {-6, 41}, {-5.5, 40}, {-5.5, 27}, {-6, 25}};
    auto polyligne = [&tour](const std::function<std::tuple<double, double, double>(P)>& f) {
        QStringList l{"0", "POLYLINE", "8", "0", "66", "1", "10", "0", "20", "0", "30", "0", "70", "9"};
        for (const P& p : tour) {
            const auto [x, y, z] = f(p);
            l << "0" << "VERTEX" << "8" << "0" << "10" << N(x) << "20" << N(y) << "30" << N(z) << "70" << "32";
        }
        l << "0" << "SEQEND" << "8" << "0";
        return l;
    };
    const Sortie ref = Detecter(Ecrire("plan_ref", {}, {}, Entites(FraisePlate())), "0", 4);
    const Sortie xz =
        Detecter(Ecrire("plan_xz", {}, {}, polyligne([](P p) { return std::tuple{p.first, 0.0, p.second}; })), "0", 4);
    EXPECT_EQ(xz.code, 0) << xz.texte.toStdString();
    EXPECT_TRUE(Pareils(xz.contour, ref.contour)) << Texte(xz.contour);
    EXPECT_TRUE(xz.rapport.contains(Ressource::Lire_Texte(21982).arg(1))) << xz.rapport.toStdString();
    AttendreRemise(xz, {12, 12, 25, 83, 0});

    const Sortie biais = Detecter(
        Ecrire("plan_biais", {}, {}, polyligne([](P p) { return std::tuple{p.first, p.second / 2, p.second}; })), "0",
        4);
    EXPECT_EQ(biais.code, 1);
    ASSERT_EQ(biais.raisons.size(), 1) << biais.texte.toStdString();
    EXPECT_TRUE(biais.raisons[0].startsWith(Ressource::Lire_Texte(21981) + " PolyLine 1"))
        << biais.raisons[0].toStdString();
    EXPECT_TRUE(biais.remise.empty()) << biais.texte.toStdString();
}

// A ball exported as 2,000 short lines, or drawn as a whole circle, is the
// ball: the ball mill of an arc.
TEST_F(DessinsCao, ABallOfShortLinesOrOfAWholeCircleIsTheBall)
{
    std::vector<Trait> avecArc = CorpsBoule();
    avecArc.push_back(arc(0, 5, 5, 180, 360));
    const Sortie ref = Detecter(Ecrire("boule_ref", {}, {}, Entites(avecArc)), "0", 3);
    ASSERT_EQ(ref.code, 0) << ref.texte.toStdString();
    std::vector<Trait> facettes = CorpsBoule();
    for (int i = 0; i < 2000; ++i) {
        const double a0 = M_PI + M_PI * i / 2000, a1 = M_PI + M_PI * (i + 1) / 2000;
        facettes.push_back(ligne(5 * std::cos(a0), 5 + 5 * std::sin(a0), 5 * std::cos(a1), 5 + 5 * std::sin(a1)));
    }
    std::vector<Trait> cercle = CorpsBoule();
    cercle.push_back(arc(0, 5, 5, 0, 360));
    for (const auto& [nom, traits] : {std::pair{"2000 short lines", facettes}, std::pair{"whole circle", cercle}}) {
        SCOPED_TRACE(nom);
        const Sortie s = Detecter(Ecrire(QStringLiteral("boule_%1").arg(nom[0] == '2' ? "lignes" : "cercle"), {}, {},
                                         Entites(traits)),
                                  "0", 3);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        EXPECT_TRUE(Pareils(s.contour, ref.contour)) << Texte(s.contour) << "\n" << Texte(ref.contour);
        AttendreRemise(s, {10, 10, 59.5, 60, 5});
    }
}

// The smaller points: the rotation question reads the tool without its
// centre line; a drill's point is asked about at the hand-over, and the
// question printed.
TEST_F(DessinsCao, TheQuestionsReadTheToolAndAreAllPrinted)
{
    QStringList avecAxe = Entites(FraisePlate());
    avecAxe << "0" << "LINE" << "8" << "0" << "6" << "CENTER" << "10" << "0" << "20" << "-5" << "30" << "0" << "11"
            << "0" << "21" << "88" << "31" << "0";
    const Sortie q = Detecter(Ecrire("question_axe", {}, {}, avecAxe), "90", 4);
    ASSERT_EQ(q.questions.size(), 1) << q.texte.toStdString();
    EXPECT_TRUE(q.questions[0].contains("D12 x L83")) << q.questions[0].toStdString();
    EXPECT_FALSE(q.questions[0].contains("L93")) << q.questions[0].toStdString();

    const Sortie foret = Detecter(Ecrire("foret", {}, {}, Entites(Contour({{0, 0}, {5, 3}, {5, 60}}))), "0", 4);
    EXPECT_EQ(foret.code, 0) << foret.texte.toStdString();
    ASSERT_EQ(foret.questions.size(), 1) << foret.texte.toStdString();
    EXPECT_TRUE(foret.questions[0].startsWith(Ressource::Lire_Texte(21418))) << foret.questions[0].toStdString();
    // Answered with its default, No: nothing enters the library.
    EXPECT_TRUE(foret.remise.empty()) << foret.texte.toStdString();
}

// A tool's side view with its end view beside it (circles, two crossing
// centre lines, the flutes): the side view is the tool, whichever view has
// the longest centre line, at either rotation.
TEST_F(DessinsCao, TheSideViewIsTheToolNeverTheEndViewOfCircles)
{
    // A ball mill Ø12 x 80: the ball R6, the body chamfered 0.5 at its top.
    std::vector<Trait> boule = {ligne(-5.5, 80, 5.5, 80), arc(0, 6, 6, 180, 360)};
    for (const double s : {1.0, -1.0}) {
        boule.push_back(ligne(6 * s, 6, 6 * s, 79.5));
        boule.push_back(ligne(6 * s, 79.5, 5.5 * s, 80));
    }
    const Sortie ref = Detecter(Ecrire("bout_ref", {}, {}, Entites(boule)), "0", 3);
    ASSERT_EQ(ref.code, 0) << ref.texte.toStdString();
    AttendreRemise(ref, {12, 12, 79.5, 80, 6});

    auto axe = [](double x1, double y1, double x2, double y2) {
        return QStringList{"0", "LINE", "8", "AXES", "6", "CENTER", "10", N(x1), "20", N(y1), "30", "0",
                           "11", N(x2), "21", N(y2), "31", "0"};
    };
    // The end view at (40, 40): the body's circle, the core, four flutes.
    auto vueDeBout = [&](double longueurAxes) {
        QStringList v = Entites({arc(40, 40, 6, 0, 360), arc(40, 40, 3, 0, 360), ligne(43, 40, 46, 40),
                                 ligne(37, 40, 34, 40), ligne(40, 43, 40, 46), ligne(40, 37, 40, 34)});
        const double h = longueurAxes / 2;
        return v + axe(40 - h, 40, 40 + h, 40) + axe(40, 40 - h, 40, 40 + h);
    };
    const QStringList cote = Entites(boule);
    struct Cas {
        const char* nom;
        QStringList entites;
        const char* rot;
    };
    const std::vector<Cas> cas = {
        {"side view with its centre line", cote + axe(0, -3, 0, 83) + vueDeBout(16), "0"},
        {"side view without a centre line", cote + vueDeBout(16), "0"},
        {"only the end view has centre lines, long ones", cote + vueDeBout(30), "0"},
        {"lying, at rotation 90", Entites(Placer(boule, [](double x, double y) { return P{-y, x}; })) +
                                      Entites({arc(30, 0, 6, 0, 360), arc(30, 0, 3, 0, 360)}) +
                                      axe(24, 0, 36, 0) + axe(30, -6, 30, 6),
         "90"},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Sortie s = Detecter(Ecrire(QStringLiteral("bout%1").arg(++n), {}, {}, c.entites), c.rot, 3);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        EXPECT_TRUE(s.questions.isEmpty()) << s.texte.toStdString();
        EXPECT_TRUE(Pareils(s.contour, ref.contour)) << Texte(s.contour) << "\n" << Texte(ref.contour);
        AttendreRemise(s, {12, 12, 79.5, 80, 6});
    }
}

// A point drawn with arcs (a V cutter's curved flanks, a drill's lip drawn
// as a bulged polyline segment) is a point: asked about as a torus mill,
// refused as a ball mill, never a ball of the arc's radius.
TEST_F(DessinsCao, APointDrawnWithArcsIsAPoint)
{
    // V cutter Ø4: a 0.1 flat, flanks of R20 bulging out to Ø4 at 7.3, a
    // Ø4 shank to 40.
    const double cy = 7.3;
    // The centre of the R20 circle through (0.05, 0) and (2, 7.3), on the
    // side that makes the flank bulge outward.
    const double mx = (0.05 + 2) / 2, my = 7.3 / 2, c = std::hypot(2 - 0.05, 7.3) / 2;
    const double ux = (2 - 0.05) / (2 * c), uy = 7.3 / (2 * c), h = std::sqrt(400 - c * c);
    const double ox = mx - h * uy, oy = my + h * ux;
    auto degres = [](double a) { return std::fmod(a * 180 / M_PI + 720, 360.0); };
    const double a0 = degres(std::atan2(0 - oy, 0.05 - ox)), a1 = degres(std::atan2(7.3 - oy, 2 - ox));
    std::vector<Trait> v = {ligne(-0.05, 0, 0.05, 0), ligne(-2, 40, 2, 40), arc(ox, oy, 20, a0, a1),
                            arc(-ox, oy, 20, std::fmod(540 - a1, 360.0), std::fmod(540 - a0, 360.0))};
    for (const double s : {1.0, -1.0})
        v.push_back(ligne(2 * s, cy, 2 * s, 40));
    // Drill Ø8: the lip a polyline segment of bulge 0.1 from the axis to
    // (4, 2.4), then the Ø8 body to 60.
    QStringList foret{"0", "LWPOLYLINE", "8", "0", "90", "4", "70", "0", "10", "0", "20", "0", "42", "0.1",
                      "10", "4", "20", "2.4", "10", "4", "20", "60", "10", "0", "20", "60"};
    for (const int type : {4, 3}) {
        for (const auto& [nom, entites] :
             {std::pair{"V cutter", Entites(v)}, std::pair{"drill", foret}}) {
            SCOPED_TRACE(std::string(nom) + (type == 3 ? " as a ball mill" : " as a torus mill"));
            const Sortie s =
                Detecter(Ecrire(QStringLiteral("pointe_arc_%1_%2").arg(nom[0]).arg(type), {}, {}, entites), "0", type);
            EXPECT_EQ(s.code, 0) << s.texte.toStdString();
            EXPECT_FALSE(s.retourne) << s.texte.toStdString();
            const QStringList dits = type == 4 ? s.questions : s.messages;
            ASSERT_EQ(dits.size(), 1) << s.texte.toStdString();
            EXPECT_TRUE(dits[0].startsWith(Ressource::Lire_Texte(21418))) << dits[0].toStdString();
            EXPECT_TRUE(s.remise.empty()) << s.texte.toStdString();
        }
    }
}

// Cutters wider than the neck behind them, and a counterbore on its pilot:
// the diameter is the widest of the cutting part, the drawn cutting part is
// kept as the tool's profile, and the report says both.
TEST_F(DessinsCao, TheDiameterIsTheWidestOfTheCuttingPart)
{
    // Lollipop Ø12 on a Ø5 neck to 40, a Ø12 shank to 90.
    const double yCol = 6 + std::sqrt(36 - 2.5 * 2.5);
    std::vector<Trait> sucette = Contour({{2.5, yCol}, {2.5, 40}, {6, 42}, {6, 90}});
    sucette.erase(sucette.begin()); // no line across the neck
    const double aCol = std::atan2(yCol - 6, 2.5) * 180 / M_PI;
    sucette.push_back(arc(0, 6, 6, 270, aCol));
    sucette.push_back(arc(0, 6, 6, 180 - aCol, 270));
    // Barrel Ø16 (R50 sides from Ø10 at 0 to Ø10 at 30), a Ø8 neck to 45,
    // a Ø16 shank to 100.
    const double ob = 8 - 50, yb = 15, ab = std::asin(15.0 / 50) * 180 / M_PI;
    const double xb = ob + 50 * std::cos(ab * M_PI / 180);
    std::vector<Trait> tonneau = Contour({{xb, 0}, {xb, 0}, {4, 30}, {4, 45}, {8, 47}, {8, 100}});
    tonneau.erase(std::remove_if(tonneau.begin(), tonneau.end(),
                                 [&](const Trait& t) { return std::fabs(t.y1 - 0) < 1e-9 && std::fabs(t.y2 - 30) < 1e-9; }),
                  tonneau.end());
    tonneau.push_back(arc(ob, yb, 50, -ab, ab));
    tonneau.push_back(arc(-ob, yb, 50, 180 - ab, 180 + ab));
    tonneau.push_back(ligne(xb, 30, 4, 30));
    tonneau.push_back(ligne(-xb, 30, -4, 30));
    // Dovetail Ø20, 6 high, on a Ø8 neck to 30, a Ø8 shank to 70.
    const std::vector<Trait> queueDAronde = Contour({{10, 0}, {4, 6}, {4, 70}});
    // Counterbore: a Ø6.4 pilot to 8, the Ø11 cutting diameter from 8 to
    // 20, a Ø10 shank to 80.
    const std::vector<Trait> lamage = Contour({{3.2, 0}, {3.2, 8}, {5.5, 8}, {5.5, 20}, {5, 21}, {5, 80}});
    struct Cas {
        const char* nom;
        std::vector<Trait> traits;
        int type;
        Remise remise;
        QString dit;
    };
    const std::vector<Cas> cas = {
        // The TXF keeps hundredths.
        {"lollipop", sucette, 3, {12, 12, std::round(yCol * 100) / 100, 90, 6},
         Ressource::Lire_Texte(22452).arg("12", "5")},
        {"barrel", tonneau, 4, {16, 16, 30, 100, 0}, Ressource::Lire_Texte(22452).arg("16", "8")},
        {"dovetail", queueDAronde, 4, {20, 8, 6, 70, 0}, Ressource::Lire_Texte(22452).arg("20", "8")},
        {"counterbore with its pilot", lamage, 4, {11, 10, 20, 80, 0}, Ressource::Lire_Texte(22453).arg("6.4", "11")},
        // Ø6 to 10, Ø10 from 11 to 30, a Ø12 shank, no cutting line drawn:
        // both steps cut, and the second diameter is said.
        {"stepped cutter without a cutting line", Contour({{3, 0}, {3, 10}, {5, 11}, {5, 30}, {6, 31}, {6, 80}}), 4,
         {6, 12, 30, 80, 0}, Ressource::Lire_Texte(21990).arg("10", "6")},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Sortie s = Detecter(Ecrire(QStringLiteral("large%1").arg(++n), {}, {}, Entites(c.traits)), "0", c.type);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        EXPECT_FALSE(s.retourne) << s.texte.toStdString();
        AttendreRemise(s, c.remise);
        EXPECT_TRUE(s.rapport.contains(c.dit)) << s.rapport.toStdString();
        EXPECT_TRUE(s.rapport.contains(Ressource::Lire_Texte(22454).left(20))) << s.rapport.toStdString();
        EXPECT_GT(s.profilCoupe, 3) << s.texte.toStdString();
    }
    // A plain end mill keeps no drawn cutting part.
    const Sortie plate = Detecter(Ecrire("large_plate", {}, {}, Entites(FraisePlate())), "0", 4);
    EXPECT_EQ(plate.profilCoupe, 0) << plate.texte.toStdString();
}

// The sheet around the model: a paper space frame and title block are
// never read; a double border with a title block in its corner is a frame.
// A file cut short is said to be.
TEST_F(DessinsCao, TheSheetIsNoPartOfTheTool)
{
    const std::vector<Trait> f = FraisePlate();
    const Sortie ref = Detecter(Ecrire("feuille_ref", {}, {}, Entites(f)), "0", 4);
    ASSERT_EQ(ref.code, 0) << ref.texte.toStdString();

    // Paper space: a frame and title block marked 67 = 1 in the entities,
    // at paper coordinates that overlap the model.
    QStringList papier = Entites(f);
    for (const QString& l : Entites({ligne(-100, -20, 190, -20), ligne(190, -20, 190, 180), ligne(190, 180, -100, 180),
                                     ligne(-100, 180, -100, -20), ligne(100, -20, 100, 20), ligne(100, 20, 190, 20)}))
        papier << l;
    // Mark each of those lines paper space: after its "0" / "LINE".
    QStringList marque;
    int lignes = 0;
    for (int i = 0; i < papier.size(); ++i) {
        marque << papier[i];
        if (papier[i] == "LINE" && i > 0 && papier[i - 1] == "0" && ++lignes > int(f.size()))
            marque << "67" << "1";
    }
    // A4 landscape: a double border, a title block in its lower right
    // corner sharing the inner border, the tool in the middle.
    QStringList a4 = Entites({ligne(0, 0, 297, 0), ligne(297, 0, 297, 210), ligne(297, 210, 0, 210),
                              ligne(0, 210, 0, 0), ligne(10, 5, 292, 5), ligne(292, 5, 292, 205),
                              ligne(292, 205, 10, 205), ligne(10, 205, 10, 5), ligne(192, 5, 192, 45),
                              ligne(192, 45, 292, 45), ligne(192, 25, 292, 25), ligne(242, 5, 242, 25)});
    a4 << Entites(Placer(f, [](double x, double y) { return P{x + 100, y + 60}; }));
    struct Cas {
        const char* nom;
        QStringList entites;
        int texte;
    };
    const std::vector<Cas> cas = {
        {"paper space frame and title block", marque, 22451},
        {"double border with a title block", a4, 21838},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Sortie s = Detecter(Ecrire(QStringLiteral("feuille%1").arg(++n), {}, {}, c.entites), "0", 4);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        EXPECT_TRUE(Pareils(s.contour, ref.contour)) << Texte(s.contour) << "\n" << s.texte.toStdString();
        AttendreRemise(s, {12, 12, 25, 83, 0});
        const QString t = Ressource::Lire_Texte(c.texte);
        EXPECT_TRUE(s.rapport.contains(t.left(t.indexOf('%')))) << s.rapport.toStdString();
    }

    // Cut short in its entities: named, and what it holds still read.
    const QString chemin = Ecrire("coupe_court", {}, {}, Entites(f));
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    QByteArray octets = fichier.readAll();
    fichier.close();
    octets.truncate(octets.indexOf("ENDSEC", octets.indexOf("ENTITIES")));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    fichier.write(octets);
    fichier.close();
    const Sortie court = Detecter(chemin, "0", 4);
    EXPECT_TRUE(court.rapport.contains(Ressource::Lire_Texte(22450))) << court.texte.toStdString();
    EXPECT_FALSE(ref.rapport.contains(Ressource::Lire_Texte(22450))) << ref.texte.toStdString();
    // The tool it gives may lack what the file lost: asked before it
    // enters, in words that say the file is cut and what was read; No, the
    // highlighted answer, adds nothing.
    EXPECT_EQ(court.questions,
              QStringList{Ressource::Lire_Texte(22714).arg(Ressource::Lire_Texte(22450), "12", "83").replace('\n', ' ')})
        << court.texte.toStdString();
    EXPECT_TRUE(court.remise.empty()) << court.texte.toStdString();
    EXPECT_TRUE(court.raisons.join(' ').contains(Ressource::Lire_Texte(22715))) << court.texte.toStdString();
    EXPECT_TRUE(Pareils(court.contour, ref.contour)) << Texte(court.contour);
    EXPECT_TRUE(ref.questions.isEmpty()) << ref.texte.toStdString();
    EXPECT_FALSE(ref.remise.empty()) << ref.texte.toStdString();
}

// The smaller points: a tool drawn at 2:1 whose dimensions show its real
// sizes is asked about and read at 1:1; an outline drawn only as a hatch
// names the hatch in the reason.
TEST_F(DessinsCao, DimensionsTellTheScaleAndAHatchIsNamed)
{
    const std::vector<Trait> double_ = Placer(FraisePlate(), [](double x, double y) { return P{2 * x, 2 * y}; });
    // A diameter dimension whose text overrides the measured 24 with Ø12,
    // and a length dimension whose block shows 83 where it measures 166.
    QStringList blocs{"0", "BLOCK", "8", "0", "2", "*D1", "70", "1", "10", "0", "20", "0", "30", "0",
                      "0", "LINE", "8", "0", "10", "-12", "20", "-10", "30", "0", "11", "12", "21", "-10", "31", "0",
                      "0", "ENDBLK", "8", "0",
                      "0", "BLOCK", "8", "0", "2", "*D2", "70", "1", "10", "0", "20", "0", "30", "0",
                      "0", "MTEXT", "8", "0", "10", "30", "20", "80", "30", "0", "40", "3.5", "1", "\\A1;83",
                      "0", "ENDBLK", "8", "0"};
    QStringList entites = Entites(double_);
    entites << "0" << "DIMENSION" << "8" << "0" << "2" << "*D1" << "70" << "33" << "42" << "24" << "1" << "%%C12";
    entites << "0" << "DIMENSION" << "8" << "0" << "2" << "*D2" << "70" << "32" << "42" << "166" << "1" << "";
    const Sortie s = Detecter(Ecrire("echelle_2_1", {}, blocs, entites), "0", 4);
    EXPECT_EQ(s.code, 0) << s.texte.toStdString();
    ASSERT_EQ(s.questions.size(), 1) << s.texte.toStdString();
    EXPECT_EQ(s.questions[0], Ressource::Lire_Texte(22455).arg("12", "24", "2:1").replace('\n', ' '));
    AttendreRemise(s, {12, 12, 25, 83, 0});
    EXPECT_TRUE(s.rapport.contains(Ressource::Lire_Texte(22456).arg("2:1"))) << s.rapport.toStdString();

    // Drawn at 1:1 with the same dimensions' texts: nothing asked.
    QStringList justes = Entites(FraisePlate());
    justes << "0" << "DIMENSION" << "8" << "0" << "2" << "*D1" << "70" << "33" << "42" << "12" << "1" << "%%C12";
    const Sortie juste = Detecter(Ecrire("echelle_1_1", {}, blocs, justes), "0", 4);
    EXPECT_TRUE(juste.questions.isEmpty()) << juste.texte.toStdString();
    AttendreRemise(juste, {12, 12, 25, 83, 0});

    // Only a hatch: nothing to order, and the reason names the hatch.
    const QStringList hachure{"0", "HATCH", "8", "0", "10", "0", "20", "0", "30", "0", "2", "SOLID", "70", "1",
                              "91", "1", "92", "2", "72", "1", "10", "0", "20", "0", "11", "6", "21", "0"};
    const Sortie h = Detecter(Ecrire("hachure", {}, {}, hachure), "0", 4);
    EXPECT_EQ(h.code, 1);
    ASSERT_EQ(h.raisons.size(), 1) << h.texte.toStdString();
    EXPECT_TRUE(h.raisons[0].contains("1 HATCH")) << h.raisons[0].toStdString();
}

// A holder drawn with its collet and its tool, each piece on a layer of
// its own: a mill is the tool, a holder the holder with its collet, and
// which was taken is said.
TEST_F(DessinsCao, AHolderWithItsToolGivesThePieceTheKindAsksFor)
{
    // The mill Ø12 x 60 standing on its tip; the collet from 25 to 50; the
    // holder's Ø42 body from 45 to 90 and its Ø63 flange to 110.
    QStringList entites = Entites(Contour({{6, 0}, {6, 60}}), "OUTIL");
    entites << Entites(Contour({{8, 25}, {10, 27}, {10, 50}}), "PINCE");
    entites << Entites(Contour({{21, 45}, {21, 90}, {31.5, 92}, {31.5, 110}}), "MANDRIN");
    const QString chemin = Ecrire("assemblage", {}, {}, entites);
    const Sortie fraise = Detecter(chemin, "0", 4);
    EXPECT_EQ(fraise.code, 0) << fraise.texte.toStdString();
    AttendreRemise(fraise, {12, 12, 60, 60, 0});
    EXPECT_TRUE(fraise.rapport.contains(Ressource::Lire_Texte(22457).arg("OUTIL", "MANDRIN, PINCE")))
        << fraise.rapport.toStdString();

    // A holder is taken with its collet, from the collet's nose.
    const Sortie mandrin = Detecter(chemin, "0", 0);
    EXPECT_EQ(mandrin.code, 0) << mandrin.texte.toStdString();
    EXPECT_NEAR(mandrin.remise.at("TotalLen"), 85, 1e-3) << mandrin.texte.toStdString();
    EXPECT_TRUE(mandrin.rapport.contains(Ressource::Lire_Texte(22701).arg("MANDRIN, PINCE", "OUTIL")))
        << mandrin.rapport.toStdString();
}

// A ball mill's side (its R6 ball and its Ø12 flank to 80) as one spline
// of 5,000 control points jittered by a hundredth, as a scanned or
// converted curve comes: the tool drawn, not its ball alone.
TEST_F(DessinsCao, AJaggedSplineGivesTheToolDrawn)
{
    constexpr int n = 5000;
    const double quart = 3 * M_PI, longueur = quart + 74;
    QStringList sp{"0", "SPLINE", "8", "0", "70", "8", "71", "3", "72", QString::number(n + 4), "73",
                   QString::number(n), "74", "0"};
    for (int i = 0; i < n + 4; ++i)
        sp << "40" << N(std::clamp(i - 3, 0, n - 3) / double(n - 3));
    for (int i = 0; i < n; ++i) {
        const double t = i * longueur / (n - 1);
        double x = 6, y = 6 + t - quart;
        if (t < quart) {
            x = 6 * std::cos(-M_PI / 2 + t / 6);
            y = 6 + 6 * std::sin(-M_PI / 2 + t / 6);
        }
        if (i > 0 && i < n - 1)
            x += i % 2 ? 0.01 : -0.01;
        sp << "10" << N(x) << "20" << N(y) << "30" << "0";
    }
    const Sortie s = Detecter(Ecrire("dentelee", {}, {}, sp + Entites({ligne(0, 80, 6, 80)})), "0", 3);
    EXPECT_EQ(s.code, 0) << s.texte.toStdString();
    ASSERT_EQ(s.remise.size(), 5u) << s.texte.toStdString();
    EXPECT_NEAR(s.remise.at("Diameter"), 12, 0.05) << s.texte.toStdString();
    EXPECT_NEAR(s.remise.at("TotalLen"), 80, 0.05) << s.texte.toStdString();
    EXPECT_NEAR(s.remise.at("CutEdgeLen"), 80, 0.05) << s.texte.toStdString();
    EXPECT_NEAR(s.remise.at("CornerRad"), 6, 0.2) << s.texte.toStdString();
    EXPECT_FALSE(s.rapport.contains(Ressource::Lire_Texte(22452).left(10))) << s.rapport.toStdString();
}

// A half outline of a plain cylinder whose side is drawn as many lines (in
// pieces, as lines of a hundredth, or as lines shorter than the reach that
// joins their ends, so that several ends lie within it): the side is read
// whole, about the axis its open side gives, not as a tool lying across it.
TEST_F(DessinsCao, ASideOfManyLinesIsReadWhole)
{
    for (const auto& [lignes, longueur] : {std::pair{20, 80.0}, std::pair{1000, 10.0}, std::pair{20000, 10.0}}) {
        SCOPED_TRACE(lignes);
        std::vector<Trait> t = {ligne(0, 0, 6, 0), ligne(0, longueur, 6, longueur)};
        for (int i = 0; i < lignes; ++i)
            t.push_back(ligne(6, longueur * i / lignes, 6, longueur * (i + 1) / lignes));
        const Sortie s = Detecter(Ecrire(QStringLiteral("cote_%1").arg(lignes), {}, {}, Entites(t)), "0", 4);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        EXPECT_TRUE(s.questions.isEmpty()) << s.texte.toStdString();
        AttendreRemise(s, {12, 12, longueur, longueur, 0});
    }
}

// Every number the driver prints, and every size a box says, is a plain
// decimal: a noise of 1e-16 off the axis, a tool drawn in microinches.
TEST(TexteDecimal, NumbersAreWrittenWithoutAnExponent)
{
    using ModuleCommunEditeur::Texte_Decimal;
    const std::vector<std::pair<float, const char*>> simples = {
        {90.0f, "90"},           {0.1f, "0.1"}, {1e-7f, "0.0000001"}, {123456.789f, "123456.8"},
        {-2.5e-16f, "-0.00000000000000025"}, {1.5e20f, "150000000000000000000"}, {0.0f, "0"}, {-12.5f, "-12.5"},
    };
    for (const auto& [v, attendu] : simples)
        EXPECT_EQ(Texte_Decimal(v), QString::fromLatin1(attendu)) << v;
    const std::vector<std::pair<double, const char*>> doubles = {
        {90.0, "90"}, {0.1, "0.1"}, {1e-7, "0.0000001"}, {123456.789, "123456.789"}, {25.4e-6, "0.0000254"},
        {9.461e21, "9461000000000000000000"},
    };
    for (const auto& [v, attendu] : doubles)
        EXPECT_EQ(Texte_Decimal(v), QString::fromLatin1(attendu)) << v;
}

TEST_F(DessinsCao, TheDriverPrintsPlainDecimals)
{
    const QRegularExpression exposant(QStringLiteral("[0-9.][eE][-+]?[0-9]"));
    const Sortie boule = Detecter(testenv::fixture("dxf/ball_end_mill.dxf"), "0", 3);
    EXPECT_FALSE(boule.contour.empty()) << boule.texte.toStdString();
    EXPECT_FALSE(boule.texte.contains(exposant)) << boule.texte.toStdString();
    // Drawn in microinches, its unit's factor said as a decimal.
    const Sortie micro = Detecter(
        Ecrire("microinches", {"9", "$INSUNITS", "70", "8"}, {},
               Entites(Placer(FraisePlate(), [](double x, double y) { return P{x / 25.4e-6, y / 25.4e-6}; }))),
        "0", 4);
    EXPECT_TRUE(micro.unite.contains(QStringLiteral("0.0000254"))) << micro.texte.toStdString();
    EXPECT_FALSE(micro.texte.contains(exposant)) << micro.texte.toStdString();
}

// Holders as tool makers draw them (a collet chuck on a steep taper, its
// nut wider than its body; a shrink-fit chuck on an HSK cone; chamfers, a
// flange with its groove; a half with no centre line, or whole with it):
// the body is read between the nose and the flange, never replaced by the
// nut's or the flange's diameter where the outline steps out. At a quarter
// turn the rotation's reading is asked about, and the answer the question
// offers gives the same holder, its nose at 0 (not a centre line's end).
TEST_F(DessinsCao, AHoldersBodyIsReadBetweenItsNoseAndItsFlange)
{
    struct Cas {
        const char* fichier;
        double corps, bas, haut; // the body's radius and its extent
        double bride, longueur;  // the flange's radius, the overall length
    };
    const std::vector<Cas> cas = {
        {"dxf/holder_colletchuck_sk40.dxf", 21, 22, 55, 31.75, 139.5},
        {"dxf/holder_colletchuck_sk40_axis.dxf", 21, 22, 55, 31.75, 139.5},
        {"dxf/holder_shrinkfit_hsk63.dxf", 21, 30, 62, 31.5, 109},
    };
    for (const Cas& c : cas) {
        for (const QString rot : {"0", "90", "-90"}) {
            SCOPED_TRACE(std::string(c.fichier) + " rot " + rot.toStdString());
            const Sortie s = Detecter(testenv::fixture(c.fichier), rot, 0);
            EXPECT_EQ(s.code, 0) << s.texte.toStdString();
            EXPECT_EQ(s.questions.size(), rot == "0" ? 0 : 1) << s.texte.toStdString();
            bool corps = false;
            double large = 0;
            for (size_t i = 0; i < s.contour.size(); ++i) {
                large = std::max(large, s.contour[i].x);
                if (i > 0) {
                    const Point& a = s.contour[i - 1];
                    const Point& b = s.contour[i];
                    corps = corps || (std::fabs(a.x - c.corps) < 1e-3 && std::fabs(b.x - c.corps) < 1e-3 &&
                                      std::fabs(a.y - c.bas) < 1e-3 && std::fabs(b.y - c.haut) < 1e-3);
                }
            }
            EXPECT_TRUE(corps) << s.texte.toStdString();
            EXPECT_NEAR(large, c.bride, 1e-3) << s.texte.toStdString();
            ASSERT_EQ(s.remise.count("TotalLen"), 1u) << s.texte.toStdString();
            EXPECT_NEAR(s.remise.at("TotalLen"), c.longueur, 1e-3);
        }
    }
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

// A tool drawn in its holder as CAD users draw it: each piece on a layer of
// its own, with an axis on its own layer, dimensions, a note, LWPOLYLINE
// halves and the shank hidden in the collet; or without the axis, right
// halves only, the bore off the shank, other layer names; or lying. A mill
// is the piece at the tip (an insert drill's body with its insert), a holder
// every other piece (its collet with it); the layers taken and left are said
// on the status line and in a box.
TEST_F(DessinsCao, APieceOnItsLayerWhateverElseTheDrawingHolds)
{
    struct Cas {
        const char* fichier;
        const char* rot;
        int type;
        double diametre, longueur;
        int texte;
        const char *pris, *laisses;
    };
    const std::vector<Cas> cas = {
        {"dxf/fraise_er32_sk40.dxf", "0", 4, 10, 72, 22457, "OUTIL", "PINCE, PORTE-OUTIL"},
        {"dxf/fraise_er32_sk40.dxf", "0", 0, 0, 141.4, 22701, "PINCE, PORTE-OUTIL", "OUTIL"},
        {"dxf/fraise_er32_sk40_sans_axe_droite.dxf", "0", 4, 10, 72, 22457, "TOOL", "COLLET, HOLDER"},
        {"dxf/fraise_er32_sk40_sans_axe_droite.dxf", "0", 0, 0, 141.4, 22701, "COLLET, HOLDER", "TOOL"},
        {"dxf/fraise_er32_sk40_couchee.dxf", "90", 4, 10, 72, 22457, "OUTIL", "PINCE, PORTE-OUTIL"},
        {"dxf/fraise_er32_sk40_couchee.dxf", "0", 4, 10, 72, 22457, "OUTIL", "PINCE, PORTE-OUTIL"},
        {"dxf/fraise_frettage_hsk63.dxf", "0", 4, 8, 64, 22457, "OUTIL", "MANDRIN"},
        {"dxf/fraise_frettage_hsk63.dxf", "0", 0, 0, 147, 22458, "MANDRIN", "OUTIL"},
        {"dxf/foret_plaquette_d20_mandrin.dxf", "0", 4, 20, 116, 22700, "FORET, PLAQUETTE", "MANDRIN"},
        {"dxf/foret_plaquette_d20_mandrin.dxf", "0", 0, 0, 131, 22458, "MANDRIN", "FORET, PLAQUETTE"},
        // An insert drill alone: its insert is no tool of its own.
        {"dxf/foret_plaquette_d20.dxf", "0", 4, 20, 116, 0, "", ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.fichier) + " rot " + c.rot + " type " + std::to_string(c.type));
        const Sortie s = Detecter(testenv::fixture(c.fichier), c.rot, c.type);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        // The contour built: its widest point and its length.
        double large = 0, bas = 1e9, haut = -1e9;
        for (const Point& p : s.contour) {
            large = std::max(large, p.x);
            bas = std::min(bas, p.y);
            haut = std::max(haut, p.y);
        }
        EXPECT_NEAR(haut - bas, c.longueur, 1e-3) << s.texte.toStdString();
        if (QString(c.fichier).contains("foret") && c.type == 4) {
            // The drill's Ø20 is its insert's corner, its point the insert's.
            bool coin = false, pointe = false;
            for (const Point& p : s.contour) {
                coin = coin || (std::fabs(p.x - c.diametre / 2) < 1e-3 && std::fabs(p.y - bas - 3.64) < 1e-3);
                pointe = pointe || (std::fabs(p.x) < 1e-3 && std::fabs(p.y - bas) < 1e-3);
            }
            EXPECT_TRUE(coin && pointe) << s.texte.toStdString();
            // A drill's point is asked about before it enters as a mill.
            EXPECT_TRUE(s.questions.join(' ').contains(Ressource::Lire_Texte(21418))) << s.texte.toStdString();
        } else {
            if (c.diametre > 0) {
                EXPECT_NEAR(2 * large, c.diametre, 1e-3) << s.texte.toStdString();
            }
            ASSERT_EQ(s.remise.count("TotalLen"), 1u) << s.texte.toStdString();
            EXPECT_NEAR(s.remise.at("TotalLen"), c.longueur, 1e-3) << s.texte.toStdString();
        }
        if (c.texte == 0)
            continue;
        const QString dit = Ressource::Lire_Texte(c.texte).arg(c.pris, c.laisses);
        EXPECT_TRUE(s.rapport.contains(dit)) << s.texte.toStdString();
        EXPECT_TRUE(s.messages.contains(dit)) << s.texte.toStdString();
    }
}

// A cutting part the tool's type cannot describe (a corner-rounding
// cutter's concave corner, a tapered ball, a high-feed mill's elliptical
// corner) keeps its drawn outline as the cutting profile, and says so; a
// flat or torus mill, a small chamfer at the tip, keep their dimensions.
TEST_F(DessinsCao, AFormTheTypeCannotHoldIsKeptAsDrawn)
{
    struct Cas {
        QString fichier;
        bool garde;
        double diametre;
    };
    const std::vector<Cas> cas = {
        {testenv::fixture("dxf/arrondi_concave_d16_r3.dxf"), true, 16},
        {testenv::fixture("dxf/boule_conique_r15_5deg.dxf"), true, 8},
        {testenv::fixture("dxf/grande_avance_d12_ellipse.dxf"), true, 12},
        {Ecrire("forme_plate", {}, {}, Entites(FraisePlate())), false, 12},
        {Ecrire("forme_torique", {}, {}, Entites(FraiseTorique())), false, 12},
        {Ecrire("forme_chanfrein",
                {}, {}, Entites(Contour({{5.7, 0}, {6, 0.3}, {6, 25}, {5.5, 27}, {5.5, 40}, {6, 41}, {6, 83}}))),
         false, 12},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier.toStdString());
        const Sortie s = Detecter(c.fichier, "0", 4);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        ASSERT_EQ(s.remise.count("Diameter"), 1u) << s.texte.toStdString();
        EXPECT_NEAR(s.remise.at("Diameter"), c.diametre, 1e-3) << s.texte.toStdString();
        const QString dit = Ressource::Lire_Texte(22702).arg(N(c.diametre));
        EXPECT_EQ(s.rapport.contains(dit), c.garde) << s.texte.toStdString();
        EXPECT_EQ(s.profilCoupe > 0, c.garde) << s.texte.toStdString();
    }
}

// A chamfer mill whose flanks meet the axis through arcs of any radius
// into a small flat is a point: the point question comes; a tapered ball
// is no point.
TEST_F(DessinsCao, FlanksMeetingTheAxisThroughArcsOfAnyRadiusAreAPoint)
{
    for (const char* r : {"02", "05", "1", "2"}) {
        SCOPED_TRACE(r);
        const Sortie s = Detecter(testenv::fixture(QStringLiteral("dxf/chanfrein_d10_r%1.dxf").arg(r)), "0", 4);
        EXPECT_TRUE(s.questions.join(' ').contains(Ressource::Lire_Texte(21418))) << s.texte.toStdString();
        EXPECT_EQ(s.remise.count("Diameter"), 0u) << s.texte.toStdString();
    }
    const Sortie conique = Detecter(testenv::fixture("dxf/boule_conique_r15_5deg.dxf"), "0", 4);
    EXPECT_TRUE(conique.questions.isEmpty()) << conique.texte.toStdString();
}

// A drawing at 2:1 whose dimensions show half what they measure by their
// own linear scale (DIMLFAC 0.5 in the header, in their style, on each
// dimension, or with no measurement written but the points measured):
// asked about, and read at 1:1 on the answer.
TEST_F(DessinsCao, DimensionsReadWithTheirOwnScale)
{
    for (const char* comment : {"header", "style", "xdata", "no42"}) {
        SCOPED_TRACE(comment);
        const Sortie s =
            Detecter(testenv::fixture(QStringLiteral("dxf/echelle_2_1_dimlfac_%1.dxf").arg(comment)), "0", 4);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        ASSERT_EQ(s.questions.size(), 1) << s.texte.toStdString();
        EXPECT_EQ(s.questions[0], Ressource::Lire_Texte(22455).arg("6", "12", "2:1").replace('\n', ' '));
        AttendreRemise(s, {6, 6, 57, 57, 0});
    }
}

// A tool lying with its tip to the right, at every rotation: a ball mill
// with its end view on the same centre line, a torus mill. The end view
// never enters; where the rotation leaves the tool lying, the question's
// highlighted answer turns it upright, its tip at 0.
TEST_F(DessinsCao, TheSideViewAtEveryRotation)
{
    struct Cas {
        const char* fichier;
        Remise remise;
    };
    const std::vector<Cas> cas = {
        {"dxf/boule_d12_vue_de_bout.dxf", {12, 12, 30, 80, 6}},
        {"dxf/tore_d12_couche_pointe_droite.dxf", {12, 12, 25, 83, 2}},
    };
    for (const Cas& c : cas)
        for (const QString rot : {"0", "90", "-90", "180"}) {
            SCOPED_TRACE(std::string(c.fichier) + " rot " + rot.toStdString());
            const Sortie s = Detecter(testenv::fixture(c.fichier), rot, 4);
            EXPECT_EQ(s.code, 0) << s.texte.toStdString();
            EXPECT_EQ(s.questions.size(), rot == "0" || rot == "180" ? 1 : 0) << s.texte.toStdString();
            AttendreRemise(s, c.remise);
        }
}

// A curve that comes out far larger than the rest of the drawing (a spline
// of another unit left beside a flat end mill) is asked about before it
// enters; the highlighted answer leaves it out and the mill enters as drawn.
TEST_F(DessinsCao, ACurveFarLargerThanTheRestIsAsked)
{
    QStringList sp{"0", "SPLINE", "8", "0", "70", "8", "71", "1", "72", "5", "73", "3", "74", "0"};
    for (const double k : {0.0, 0.0, 0.5, 1.0, 1.0})
        sp << "40" << N(k);
    for (const P& p : std::vector<P>{{-260, 0}, {260, 0}, {260, 400}})
        sp << "10" << N(p.first) << "20" << N(p.second) << "30" << "0";
    const Sortie s = Detecter(Ecrire("courbe_geante", {}, {}, Entites(FraisePlate()) + sp), "0", 4);
    EXPECT_EQ(s.code, 0) << s.texte.toStdString();
    ASSERT_EQ(s.questions.size(), 1) << s.texte.toStdString();
    EXPECT_EQ(s.questions[0], Ressource::Lire_Texte(22703).arg("520", "400", "12", "83").replace('\n', ' '));
    EXPECT_TRUE(s.rapport.contains(Ressource::Lire_Texte(22704))) << s.texte.toStdString();
    AttendreRemise(s, {12, 12, 25, 83, 0});
}

// Two tools drawn side by side on one layer (a catalogue's two sizes): the
// one on the drawing's origin axis enters, the other is left out and said,
// whichever is larger or drawn first.
TEST_F(DessinsCao, TwoToolsOnOneLayerTheOneOnTheOriginEnters)
{
    const std::vector<Trait> grande =
        Placer(Contour({{8, 0}, {8, 30}, {8, 90}}), [](double x, double y) { return P{x + 40, y}; });
    for (const bool avant : {true, false}) {
        SCOPED_TRACE(avant ? "the larger drawn first" : "the larger drawn last");
        const QStringList entites =
            avant ? Entites(grande) + Entites(FraisePlate()) : Entites(FraisePlate()) + Entites(grande);
        const Sortie s = Detecter(Ecrire(avant ? "deux_outils_a" : "deux_outils_b", {}, {}, entites), "0", 4);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        AttendreRemise(s, {12, 12, 25, 83, 0});
        EXPECT_TRUE(s.rapport.contains(Ressource::Lire_Texte(21987).arg(1).arg(6))) << s.texte.toStdString();
    }
}

// The texts that say a drawing was taken as a tool with its holder, each
// piece on its layer, begin alike: what they share.
static QString DebutPieces()
{
    const QString t = Ressource::Lire_Texte(22457);
    return t.left(t.indexOf(':'));
}

// Every entity given a value of its own after its layer, as CAD programs
// write a line drawn hidden (code 6, its line type) or in a colour of its
// own (code 62) on an outline layer.
static QStringList AvecCode(const QStringList& entites, const QString& code, const QString& valeur)
{
    QStringList out;
    for (int i = 0; i < entites.size(); ++i) {
        out << entites[i];
        if (entites[i] == "8" && i + 1 < entites.size() && i % 2 == 0) {
            out << entites[++i];
            out << code << valeur;
        }
    }
    return out;
}

// A holder or a mill drawn alone with its hidden edges (a bore, a Weldon
// screw's hole, coolant channels) on a layer of their own, by the layer's
// name, its line type or the lines' own, or drawn solid inside the
// outline: the hidden edges are no piece of their own. The holder enters
// whole, the mill as drawn, and no box says a tool was taken from its
// holder.
TEST_F(DessinsCao, HiddenEdgesAreNeverAPieceOfTheirOwn)
{
    // A shrink-fit holder standing on its nose: 167 long, its Ø12 bore 36
    // deep.
    const std::vector<Trait> frettage = Contour(
        {{12, 0}, {20, 50}, {20, 95}, {31.5, 97}, {31.5, 117}, {24, 117}, {24, 140}, {22, 167}});
    const std::vector<Trait> alesage = {ligne(-6, 0, -6, 36), ligne(6, 0, 6, 36), ligne(-6, 36, 6, 36)};
    // A Weldon holder, 139 long, its Ø20 bore 50 deep and its screw's hole.
    const std::vector<Trait> weldon =
        Contour({{20, 0}, {20, 52}, {31.5, 54}, {31.5, 70}, {22.2, 70}, {12.7, 139}});
    const std::vector<Trait> weldonCache = {ligne(-10, 0, -10, 50), ligne(10, 0, 10, 50), ligne(-10, 50, 10, 50),
                                            ligne(10, 20, 20, 20), ligne(10, 30, 20, 30)};
    // The flat end mill with its coolant channels.
    const std::vector<Trait> canaux = {ligne(-1.5, 8, -1.5, 83), ligne(1.5, 8, 1.5, 83), ligne(-1.5, 8, -4, 2),
                                       ligne(1.5, 8, 4, 2)};
    const QStringList continu = Calque("0", 0, 7) + Calque("CACHE", 0, 8) + Calque("HIDDEN", 0, 8, "HIDDEN") +
                                Calque("VERDECKT", 0, 8, "DASHED") + Calque("BOHRUNG", 0, 8) +
                                Calque("KUEHLUNG", 0, 5, "HIDDEN2");
    struct Cas {
        const char* nom;
        QStringList entites;
        int type;
        double longueur;
    };
    const std::vector<Cas> cas = {
        {"bore on CACHE", Entites(frettage) + Entites(alesage, "CACHE"), 0, 167},
        {"bore on HIDDEN, line type HIDDEN", Entites(frettage) + Entites(alesage, "HIDDEN"), 0, 167},
        {"bore on VERDECKT, line type DASHED", Entites(frettage) + Entites(alesage, "VERDECKT"), 0, 167},
        {"bore's lines HIDDEN2 of their own", Entites(frettage) + AvecCode(Entites(alesage, "BOHRUNG"), "6", "HIDDEN2"),
         0, 167},
        {"bore drawn solid inside the outline", Entites(frettage) + Entites(alesage, "BOHRUNG"), 0, 167},
        {"Weldon holder, bore and screw hole on CACHE", Entites(weldon) + Entites(weldonCache, "CACHE"), 0, 139},
        {"mill with coolant channels, line type HIDDEN2", Entites(FraisePlate()) + Entites(canaux, "KUEHLUNG"), 4, 83},
        {"mill with coolant channels drawn solid", Entites(FraisePlate()) + Entites(canaux, "BOHRUNG"), 4, 83},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Sortie s = Detecter(Ecrire(QStringLiteral("cache%1").arg(++n), QStringList{}, QStringList{}, c.entites, continu), "0", c.type);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        if (c.type == 4) {
            AttendreRemise(s, {12, 12, 25, 83, 0});
        } else {
            ASSERT_EQ(s.remise.count("TotalLen"), 1u) << s.texte.toStdString();
            EXPECT_NEAR(s.remise.at("TotalLen"), c.longueur, 1e-3) << s.texte.toStdString();
        }
        EXPECT_FALSE(s.rapport.contains(DebutPieces())) << s.texte.toStdString();
        EXPECT_FALSE(s.messages.join(' ').contains(DebutPieces())) << s.texte.toStdString();
    }
}

// ISCAR's drawings of HSK-A63 collet chucks (a side view, hidden edges,
// the half outline on a layer of its own, a sheet's frame as corners, a
// logo, dimensions; each file ends "EOF" and a NUL byte): each is read
// whole, not called cut, its length the chuck's gauge length from the
// flange's face to the nose, whichever way the rotation reads it.
TEST_F(DessinsCao, IscarsColletChucksAreReadWholeAtTheirGauge)
{
    struct Cas {
        const char* fichier;
        double jauge;
    };
    for (const Cas& c : {Cas{"4502197-HSK A63 ER32X160", 160}, Cas{"4561007-HSK A63 ER32X100", 100},
                         Cas{"4561152-HSK A63 ER40X 80", 80}}) {
        SCOPED_TRACE(c.fichier);
        const QString chemin = testenv::sourcePath(QStringLiteral("../shared/corpus/dxf/iscar_%1.dxf").arg(c.fichier));
        if (!QFile::exists(chemin))
            GTEST_SKIP() << "no corpus";
        const Sortie s = Detecter(chemin, "0", 0);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        EXPECT_FALSE(s.texte.contains(Ressource::Lire_Texte(22450))) << s.texte.toStdString();
        ASSERT_EQ(s.remise.count("TotalLen"), 1u) << s.texte.toStdString();
        EXPECT_NEAR(s.remise.at("TotalLen"), c.jauge, 0.05) << s.texte.toStdString();
        // Its flange, Ø63, the widest of it.
        double large = 0;
        for (const Point& p : s.contour)
            large = std::max(large, p.x);
        EXPECT_NEAR(2 * large, 63, 0.05) << s.texte.toStdString();
    }
}

// A tool maker's sheet: the tool lying tip right, the sheet's frame drawn
// as corner marks, a title block and a table of sizes beside the tool (not
// around it), as plain lines or as a block: none of it joins the tool's
// outline, and none of it enters, at every rotation that reads the tool.
TEST_F(DessinsCao, WhatIsNotJoinedToTheToolIsNotTheTool)
{
    const std::vector<Trait> couchee = Placer(FraisePlate(), [](double x, double y) { return P{-y, x}; });
    // Corner marks of a 297 x 210 sheet around the tool.
    const std::vector<Trait> coins = {ligne(-180, -80, -160, -80), ligne(-180, -80, -180, -60),
                                      ligne(117, 130, 97, 130),    ligne(117, 130, 117, 110),
                                      ligne(-180, 130, -160, 130), ligne(117, -80, 97, -80)};
    // A title block below the tool, and a table of sizes right of it.
    std::vector<Trait> cartouche = {ligne(-20, -70, 110, -70), ligne(110, -70, 110, -30), ligne(110, -30, -20, -30),
                                    ligne(-20, -30, -20, -70), ligne(-20, -50, 110, -50), ligne(40, -70, 40, -30)};
    std::vector<Trait> tableau;
    for (int i = 0; i <= 4; ++i)
        tableau.push_back(ligne(30, 20 + 15 * i, 100, 20 + 15 * i));
    for (const double x : {30.0, 65.0, 100.0})
        tableau.push_back(ligne(x, 20, x, 80));
    QStringList bloc{"0", "BLOCK", "8", "0", "2", "CARTOUCHE", "70", "0", "10", "0", "20", "0", "30", "0", "3",
                     "CARTOUCHE"};
    bloc << Entites(cartouche) << "0" << "ENDBLK" << "8" << "0";
    const QStringList insertion = {"0", "INSERT", "8", "0", "2", "CARTOUCHE", "10", "0", "20", "0", "30", "0"};
    struct Cas {
        const char* nom;
        QStringList blocs, entites;
    };
    const std::vector<Cas> cas = {
        {"plain lines", {}, Entites(couchee) + Entites(coins) + Entites(cartouche) + Entites(tableau)},
        {"title block as a block", bloc, Entites(couchee) + Entites(coins) + insertion + Entites(tableau)},
    };
    int n = 0;
    for (const Cas& c : cas) {
        const QString chemin = Ecrire(QStringLiteral("feuille_outil%1").arg(++n), {}, c.blocs, c.entites);
        for (const char* rot : {"90", "-90", "0"}) {
            SCOPED_TRACE(std::string(c.nom) + ", rotation " + rot);
            const Sortie s = Detecter(chemin, rot, 4);
            EXPECT_EQ(s.code, 0) << s.texte.toStdString();
            AttendreRemise(s, {12, 12, 25, 83, 0});
            const QString t = Ressource::Lire_Texte(22705);
            EXPECT_TRUE(s.rapport.contains(t.mid(t.indexOf(' ')))) << s.rapport.toStdString();
        }
    }
}

// A logo drawn as a spline beside a torus mill, larger than the mill but
// not fifty times larger: it joins nothing of the tool and never enters,
// neither as the tool's shank nor asked about as part of it.
TEST_F(DessinsCao, ALogoSplineBesideTheToolNeverEnters)
{
    QStringList sp{"0", "SPLINE", "8", "0", "70", "8", "71", "3", "72", "12", "73", "8", "74", "0"};
    for (const double k : {0.0, 0.0, 0.0, 0.0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.0, 1.0, 1.0})
        sp << "40" << N(k);
    for (const P& p : std::vector<P>{{60, 10}, {120, 150}, {180, -20}, {240, 160}, {300, 0}, {330, 120}, {200, 200},
                                     {80, 180}})
        sp << "10" << N(p.first) << "20" << N(p.second) << "30" << "0";
    const Sortie s = Detecter(Ecrire("logo_spline", {}, {}, Entites(FraiseTorique()) + sp), "0", 4);
    EXPECT_EQ(s.code, 0) << s.texte.toStdString();
    AttendreRemise(s, {12, 12, 25, 83, 2});
    EXPECT_TRUE(s.questions.isEmpty()) << s.texte.toStdString();
}

// A shrink-fit chuck and its Ø8 mill drawn on one layer, told apart by
// colour only: the kind asked takes its own piece, as pieces on layers do,
// and the box says which was taken.
TEST_F(DessinsCao, PiecesToldApartByColourAreStillPieces)
{
    const std::vector<Trait> fraise = Contour({{4, 0}, {4, 64}});
    const std::vector<Trait> mandrin =
        Contour({{9, 30}, {14, 80}, {14, 120}, {31.5, 122}, {31.5, 142}, {24, 142}, {22, 177}});
    const QString chemin = Ecrire("couleurs", {}, {}, AvecCode(Entites(fraise), "62", "1") + Entites(mandrin));
    const Sortie outil = Detecter(chemin, "0", 4);
    EXPECT_EQ(outil.code, 0) << outil.texte.toStdString();
    ASSERT_EQ(outil.remise.count("TotalLen"), 1u) << outil.texte.toStdString();
    EXPECT_NEAR(outil.remise.at("Diameter"), 8, 1e-3) << outil.texte.toStdString();
    EXPECT_NEAR(outil.remise.at("TotalLen"), 64, 1e-3) << outil.texte.toStdString();
    const QString rouge = Ressource::Lire_Texte(22706).arg("0").arg(1);
    EXPECT_TRUE(outil.messages.contains(Ressource::Lire_Texte(22457).arg(rouge, "0"))) << outil.texte.toStdString();

    const Sortie porte = Detecter(chemin, "0", 0);
    EXPECT_EQ(porte.code, 0) << porte.texte.toStdString();
    ASSERT_EQ(porte.remise.count("TotalLen"), 1u) << porte.texte.toStdString();
    EXPECT_NEAR(porte.remise.at("TotalLen"), 147, 1e-3) << porte.texte.toStdString();
    EXPECT_TRUE(porte.messages.contains(Ressource::Lire_Texte(22458).arg("0", rouge))) << porte.texte.toStdString();
}

// An ER32 collet chuck, its collet and its Ø10 mill drawn on one layer in
// one colour, each outline drawn end to end of its own: the kind asked
// takes its own piece and the box says what was taken. A chuck drawn alone
// whose collet barely stands out of its nut stays whole.
TEST_F(DessinsCao, PiecesOnOneLayerAreStillPieces)
{
    // The mill Ø10 x 72 standing on its tip; its collet from 34 to 72 out of
    // the nut by 8; the chuck's nut from 42 and its body to 190.
    const std::vector<Trait> fraise = Contour({{5, 0}, {5, 72}});
    const std::vector<Trait> pince = Contour({{9, 34}, {9, 38}, {16, 60}, {16, 72}});
    const std::vector<Trait> mandrin =
        Contour({{21, 42}, {25, 46}, {25, 80}, {20, 80}, {20, 120}, {31.5, 122}, {31.5, 140}, {22, 140}, {16, 190}});
    const QString chemin = Ecrire("un_calque", {}, {}, Entites(fraise) + Entites(pince) + Entites(mandrin));
    const Sortie outil = Detecter(chemin, "0", 4);
    EXPECT_EQ(outil.code, 0) << outil.texte.toStdString();
    ASSERT_EQ(outil.remise.count("TotalLen"), 1u) << outil.texte.toStdString();
    EXPECT_NEAR(outil.remise.at("Diameter"), 10, 1e-3) << outil.texte.toStdString();
    EXPECT_NEAR(outil.remise.at("ShankDiam"), 10, 1e-3) << outil.texte.toStdString();
    EXPECT_NEAR(outil.remise.at("TotalLen"), 72, 1e-3) << outil.texte.toStdString();
    const auto piece = [](int n) { return Ressource::Lire_Texte(22707).arg("0").arg(n); };
    const QString dit = Ressource::Lire_Texte(22708).arg(piece(1), piece(2) + ", " + piece(3));
    EXPECT_TRUE(outil.messages.contains(dit)) << outil.texte.toStdString();

    const Sortie porte = Detecter(chemin, "0", 0);
    EXPECT_EQ(porte.code, 0) << porte.texte.toStdString();
    ASSERT_EQ(porte.remise.count("TotalLen"), 1u) << porte.texte.toStdString();
    EXPECT_NEAR(porte.remise.at("TotalLen"), 156, 1e-3) << porte.texte.toStdString();
    EXPECT_TRUE(porte.messages.contains(Ressource::Lire_Texte(22709).arg(piece(2) + ", " + piece(3), piece(1))))
        << porte.texte.toStdString();

    // The chuck alone: its collet is the holder's.
    const Sortie seul = Detecter(Ecrire("un_calque_seul", {}, {}, Entites(pince) + Entites(mandrin)), "0", 0);
    EXPECT_EQ(seul.code, 0) << seul.texte.toStdString();
    ASSERT_EQ(seul.remise.count("TotalLen"), 1u) << seul.texte.toStdString();
    EXPECT_NEAR(seul.remise.at("TotalLen"), 156, 1e-3) << seul.texte.toStdString();
    EXPECT_TRUE(seul.messages.isEmpty()) << seul.texte.toStdString();
}

// A single tool drawn on one layer whose outlines only meet (a side left
// open by a gap, a neck or a reduced shank drawn as outlines of their own,
// a tool maker's sheet) is no tool in its holder: nothing wraps it, and it
// enters whole, or is asked about as a whole.
TEST_F(DessinsCao, ASingleToolOnOneLayerIsNeverCutInTwo)
{
    const struct {
        const char* fichier;
        const char* rot;
        double rayon, longueur;
        const char* question; // a question it asks, when it must ("": none)
    } cas[] = {
        {"fraise_d10_ecart_0_3_au_col", "0", 5, 72, ""},
        {"fraise_d10_ecart_1_queue", "0", 5, 72, ""},
        {"fraise_d12_ecart_0_4_deux_cotes", "0", 6, 83, ""},
        {"fraise_d10_col_d9_trois_rectangles", "0", 5, 75, ""},
        {"fraise_d12_col_d10_5_trois_rectangles_lignes", "0", 6, 90, ""},
        {"foret_d16_queue_reduite_d12", "0", 8, 130, "pointe"},
        {"fraise_d20_queue_reduite_d16", "0", 10, 110, ""},
        {"tore_d12_r1_feuille_a4", "90", 6, 75, ""},
    };
    const QString unCalque = Ressource::Lire_Texte(22708).section(':', 0, 0);
    const QString pasRevolution = Ressource::Lire_Texte(22713).section(':', 0, 0);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        const Sortie s = Detecter(testenv::fixture(QStringLiteral("dxf/%1.dxf").arg(c.fichier)), c.rot, 4);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        double r = 0, bas = 1e9, haut = -1e9;
        for (const Point& p : s.contour)
            if (p.kind == "C") {
                r = std::max(r, std::fabs(p.x));
                bas = std::min(bas, p.y);
                haut = std::max(haut, p.y);
            }
        EXPECT_NEAR(r, c.rayon, 0.01) << s.texte.toStdString();
        EXPECT_NEAR(haut - bas, c.longueur, 0.01) << s.texte.toStdString();
        EXPECT_FALSE(s.texte.contains(unCalque)) << s.texte.toStdString();
        EXPECT_FALSE(s.texte.contains(pasRevolution)) << s.texte.toStdString();
        if (*c.question) {
            EXPECT_EQ(s.questions.size(), 1) << s.texte.toStdString();
            EXPECT_TRUE(s.questions.join(' ').contains(c.question)) << s.texte.toStdString();
        } else {
            EXPECT_TRUE(s.questions.isEmpty()) << s.texte.toStdString();
            EXPECT_NEAR(Remis(s, "Diameter"), 2 * c.rayon, 0.01) << s.texte.toStdString();
            EXPECT_NEAR(Remis(s, "TotalLen"), c.longueur, 0.01) << s.texte.toStdString();
        }
    }
    // The sheet's torus keeps its corner.
    const Sortie tore = Detecter(testenv::fixture("dxf/tore_d12_r1_feuille_a4.dxf"), "90", 4);
    EXPECT_NEAR(Remis(tore, "CornerRad"), 1, 0.01) << tore.texte.toStdString();
}

// A tool drawn lying whose sides are drawn as several lines end to end (or
// as a polyline with a vertex in the middle of a side) is read about its
// axis as one whose sides are one line each: the rotation that reads it
// across is asked about, and it enters as drawn.
TEST_F(DessinsCao, ALyingToolWhoseSidesAreSeveralLinesIsAsked)
{
    const struct {
        const char* fichier;
        double diametre, longueur;
    } cas[] = {
        {"fraise_d10_couchee_cote_en_deux", 10, 70},
        {"fraise_d10_couchee_polyligne_sommet_en_trop", 10, 70},
        {"fraise_d12_couchee_pointe_droite_cotes_en_trois", 12, 83},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier);
        const Sortie s = Detecter(testenv::fixture(QStringLiteral("dxf/%1.dxf").arg(c.fichier)), "0", 4);
        ASSERT_EQ(s.questions.size(), 1) << s.texte.toStdString();
        EXPECT_TRUE(s.questions[0].startsWith(Ressource::Lire_Texte(21841).section('(', 0, 0)))
            << s.texte.toStdString();
        EXPECT_NEAR(Remis(s, "Diameter"), c.diametre, 1e-3) << s.texte.toStdString();
        EXPECT_NEAR(Remis(s, "TotalLen"), c.longueur, 1e-3) << s.texte.toStdString();
    }
}

// Dimensions exploded into lines and texts (their arrows SOLIDs): the line
// that shows its length's number and its two extension lines, running a
// little past it and on to the outline, are no part of the tool, and the
// report says so. A line of the outline with its length written beside it
// (lines meeting it at its ends, not across) stays.
TEST_F(DessinsCao, ExplodedDimensionsAreNoPartOfTheTool)
{
    const Sortie s = Detecter(testenv::fixture("dxf/fraise_d16_cotes_eclatees.dxf"), "0", 4);
    EXPECT_NEAR(Remis(s, "Diameter"), 16, 1e-3) << s.texte.toStdString();
    EXPECT_NEAR(Remis(s, "TotalLen"), 92, 1e-3) << s.texte.toStdString();
    EXPECT_TRUE(s.messages.isEmpty()) << s.texte.toStdString();
    EXPECT_TRUE(s.rapport.contains(Ressource::Lire_Texte(23150).arg(6))) << s.texte.toStdString();

    QStringList e = Entites(FraisePlate());
    e << "0" << "TEXT" << "8" << "0" << "10" << "-2" << "20" << "-4" << "30" << "0" << "40" << "2.5" << "1" << "12";
    const Sortie ref = Detecter(Ecrire("plate_sans_texte", {}, {}, Entites(FraisePlate())), "0", 4);
    Sortie texte = Detecter(Ecrire("plate_texte_12", {}, {}, e), "0", 4);
    // The offset search proposes the number written as a shift along the
    // axis: the contour compared from its tip.
    if (!texte.contour.empty()) {
        const double bas = texte.contour.front().y;
        for (Point& p : texte.contour)
            p.y -= bas;
    }
    EXPECT_TRUE(Pareils(texte.contour, ref.contour)) << Texte(texte.contour) << "\n" << texte.texte.toStdString();
    EXPECT_FALSE(texte.rapport.contains(Ressource::Lire_Texte(23150).section('%', 0, 0)));
}

// Pieces on one layer told apart only by their true colours (the colour
// number left to the layer) are pieces: the mill butting on its shrink
// chuck's nose, each in a colour of its own, gives the piece the kind asks.
TEST_F(DessinsCao, PiecesToldApartByTrueColourArePieces)
{
    const QString chemin = testenv::fixture("dxf/fraise_d10_frettage_couleurs_vraies.dxf");
    const Sortie fraise = Detecter(chemin, "0", 4);
    EXPECT_NEAR(Remis(fraise, "Diameter"), 10, 1e-3) << fraise.texte.toStdString();
    EXPECT_NEAR(Remis(fraise, "TotalLen"), 36, 1e-3) << fraise.texte.toStdString();
    const QString rouge = Ressource::Lire_Texte(22706).arg("0", "#FF0000");
    const QString gris = Ressource::Lire_Texte(22706).arg("0", "#808080");
    EXPECT_TRUE(fraise.messages.contains(Ressource::Lire_Texte(22457).arg(rouge, gris))) << fraise.texte.toStdString();
    const Sortie porte = Detecter(chemin, "0", 0);
    EXPECT_NEAR(Remis(porte, "TotalLen"), 74, 1e-3) << porte.texte.toStdString();
    EXPECT_TRUE(porte.messages.contains(Ressource::Lire_Texte(22458).arg(gris, rouge))) << porte.texte.toStdString();
}

// A mill and its holder drawn as one outline on one layer in one colour
// cannot be told apart: the whole outline enters, and the box says so
// before it does, with where the outline steps out to the holder's nose,
// whether a mill or a holder was asked.
// Single tools whose outline steps out too (a stepped shank, a step drill,
// a collar, a T-slot cutter's neck, a face mill on its arbor, a shrink
// chuck drawn alone with its taper) say nothing.
TEST_F(DessinsCao, AToolAndItsHolderDrawnAsOneOutlineAreSaid)
{
    struct Cas {
        const char* nom;
        std::vector<P> rayons;
        // The box's figures: width, length, step height, below, above;
        // empty: no box.
        QStringList dit;
    };
    const std::vector<Cas> cas = {
        // Ø10 mill 40 out of a shrink chuck: nose Ø24, taper, HSK flange.
        {"frette", {{5, 0}, {5, 40}, {12, 40}, {16, 90}, {31.5, 92}, {31.5, 110}, {24, 112}, {19, 160}},
         {"63", "160", "40", "10", "24"}},
        // Ø10 mill out of its collet, the ER nut and the body behind it.
        {"pince_er",
         {{5, 0}, {5, 34}, {9, 34}, {9, 38}, {21, 42}, {25, 46}, {25, 80}, {20, 80}, {20, 120}, {31.5, 122},
          {31.5, 140}, {22, 140}, {16, 190}},
         {"63", "190", "34", "10", "18"}},
        {"queue_etagee", {{1, 0}, {1, 8}, {3, 8}, {3, 49.7}, {2.7, 50}}, {}},
        {"foret_etage", {{1.5, 0}, {1.5, 10}, {3, 10}, {3, 20}, {5, 20}, {5, 69.5}, {4.5, 70}}, {}},
        {"collerette", {{5, 0}, {5, 40}, {10, 40}, {10, 45}, {5, 45}, {5, 90}}, {}},
        {"rainure_en_t", {{12, 0}, {12, 8}, {4, 8}, {4, 20}, {8, 20}, {8, 70}}, {}},
        {"surfaceuse", {{31.5, 0}, {31.5, 40}, {11, 40}, {11, 60}, {8, 60}, {8, 100}}, {}},
        {"mandrin_frette_seul", {{12, 0}, {16, 50}, {31.5, 52}, {31.5, 70}, {24, 72}, {19, 120}}, {}},
    };
    for (const Cas& c : cas) {
        const QString chemin = Ecrire(QStringLiteral("un_contour_%1").arg(c.nom), {}, {}, Entites(Contour(c.rayons)));
        // The same drawn tip up: said once the tip is brought to 0.
        const double l = c.rayons.back().second;
        const QString renverse =
            Ecrire(QStringLiteral("un_contour_haut_%1").arg(c.nom), {}, {},
                   Entites(Placer(Contour(c.rayons), [l](double x, double y) { return P{x, l - y}; })));
        // A holder kind ("Mandrin", "Pince") takes the outline as drawn, its
        // nose at 0.
        for (const auto& [type, fichier] : {std::pair{3, chemin}, std::pair{4, chemin}, std::pair{4, renverse},
                                            std::pair{0, chemin}, std::pair{2, chemin}}) {
            SCOPED_TRACE(std::string(c.nom) + " type " + std::to_string(type) + (fichier == renverse ? " tip up" : ""));
            const Sortie s = Detecter(fichier, "0", type);
            EXPECT_EQ(s.code, 0) << s.texte.toStdString();
            static const int genres[5] = {10008, 10007, 10006, 10005, 10004};
            const QString genre = Ressource::Lire_Texte(genres[type]);
            const QString modele = Ressource::Lire_Texte(type >= 3 ? 22720 : 22721);
            const QString debut = modele.left(modele.indexOf("%2")).arg(genre);
            if (c.dit.isEmpty()) {
                for (const QString& m : s.messages)
                    EXPECT_FALSE(m.startsWith(debut)) << s.texte.toStdString();
                continue;
            }
            const QString attendu = modele.arg(genre, c.dit[0], c.dit[1], c.dit[2], c.dit[3], c.dit[4]);
            EXPECT_TRUE(s.messages.contains(attendu)) << s.texte.toStdString();
            // The whole outline enters, as drawn.
            ASSERT_EQ(s.remise.count("TotalLen"), 1u) << s.texte.toStdString();
            EXPECT_NEAR(s.remise.at("TotalLen"), c.dit[1].toDouble(), 1e-3) << s.texte.toStdString();
        }
    }
}

// "Outil Boule" asked of a drawing whose end is flat from the axis to its
// corner (a torus, a flat end mill): asked before it enters, and it enters
// as the torus mill drawn, never as a ball of that diameter; a drawn ball
// asks nothing.
TEST_F(DessinsCao, ABallAskedOfAFlatEndedDrawingIsAskedAndEntersAsATorus)
{
    struct Cas {
        const char* nom;
        std::vector<Trait> outil;
        double coin;
    };
    for (const Cas& c : {Cas{"torus", FraiseTorique(), 2}, Cas{"flat", FraisePlate(), 0}}) {
        SCOPED_TRACE(c.nom);
        const Sortie s = Detecter(Ecrire(QStringLiteral("boule_sur_%1").arg(c.nom), {}, {}, Entites(c.outil)), "0", 3);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        const QString q = Ressource::Lire_Texte(22710)
                              .arg("12", ModuleCommunEditeur::Texte_Decimal(c.coin), "6")
                              .replace('\n', ' ');
        EXPECT_TRUE(s.questions.contains(q)) << s.texte.toStdString();
        AttendreRemise(s, {12, 12, 25, 83, c.coin});
        EXPECT_EQ(s.typeRemis, "ENDCUTTER") << s.texte.toStdString();
    }
    std::vector<Trait> boule = CorpsBoule();
    boule.push_back(arc(0, 5, 5, 180, 360));
    const Sortie b = Detecter(Ecrire("boule_vraie", {}, {}, Entites(boule)), "0", 3);
    EXPECT_EQ(b.code, 0) << b.texte.toStdString();
    EXPECT_TRUE(b.questions.isEmpty()) << b.texte.toStdString();
    ASSERT_EQ(b.remise.count("CornerRad"), 1u) << b.texte.toStdString();
    EXPECT_NEAR(b.remise.at("CornerRad"), 5, 1e-3) << b.texte.toStdString();
    EXPECT_TRUE(b.typeRemis.isEmpty()) << b.texte.toStdString();
}

// A view broken to fit the sheet: its overall length dimension says 100
// where the tool drawn measures 83, its diameter dimension agrees. Asked
// before it enters (No, highlighted, adds nothing and says why); a length
// dimension that agrees asks nothing.
TEST_F(DessinsCao, ABrokenViewWhoseLengthDimensionDisagreesIsAsked)
{
    const QStringList blocs{"0", "BLOCK", "8", "0", "2", "*D1", "70", "1", "10", "0", "20", "0", "30", "0",
                            "0", "ENDBLK", "8", "0",
                            "0", "BLOCK", "8", "0", "2", "*D2", "70", "1", "10", "0", "20", "0", "30", "0",
                            "0", "ENDBLK", "8", "0"};
    auto dessin = [&](const char* nom, const char* dit) {
        QStringList e = Entites(FraisePlate());
        e << "0" << "DIMENSION" << "8" << "0" << "2" << "*D1" << "70" << "33" << "42" << "12" << "1" << "%%C12";
        e << "0" << "DIMENSION" << "8" << "0" << "2" << "*D2" << "70" << "32" << "42" << "83" << "1" << dit;
        return Ecrire(nom, {}, blocs, e);
    };
    const Sortie s = Detecter(dessin("vue_interrompue", "100"), "0", 4);
    EXPECT_EQ(s.questions, QStringList{Ressource::Lire_Texte(22711).arg("100", "83").replace('\n', ' ')})
        << s.texte.toStdString();
    EXPECT_EQ(s.remise.count("TotalLen"), 0u) << s.texte.toStdString();
    EXPECT_TRUE(s.raisons.join(' ').contains(Ressource::Lire_Texte(22712).arg("83", "100"))) << s.texte.toStdString();

    const Sortie juste = Detecter(dessin("vue_entiere", "83"), "0", 4);
    EXPECT_TRUE(juste.questions.isEmpty()) << juste.texte.toStdString();
    AttendreRemise(juste, {12, 12, 25, 83, 0});
}

// A drill D10 x 150 drawn broken to fit the sheet: its two halves closed
// by zigzag break lines, 110 drawn, its length dimension saying 150. The
// halves are one view, the dimension tells no scale (its diameter stays as
// drawn) and the length it says is asked about before anything enters.
TEST_F(DessinsCao, ABrokenViewIsNoScaleAndItsLengthIsAsked)
{
    for (const char* rot : {"0", "90"}) {
        SCOPED_TRACE(rot);
        const Sortie s = Detecter(testenv::fixture("dxf/foret_d10_vue_interrompue_150.dxf"), rot, 4);
        EXPECT_TRUE(s.questions.contains(Ressource::Lire_Texte(22711).arg("150", "110").replace('\n', ' ')))
            << s.texte.toStdString();
        EXPECT_FALSE(s.texte.contains(Ressource::Lire_Texte(22455).section('%', 0, 0))) << s.texte.toStdString();
        EXPECT_TRUE(s.rapport.contains(Ressource::Lire_Texte(23151).arg(8))) << s.texte.toStdString();
        EXPECT_EQ(s.remise.count("TotalLen"), 0u) << s.texte.toStdString();
        double r = 0;
        for (const Point& p : s.contour)
            r = std::max(r, p.kind == "C" ? std::fabs(p.x) : 0.0);
        EXPECT_NEAR(r, 5, 1e-3) << s.texte.toStdString();
    }
}

// Tools drawn only as a SOLID hatch's boundary (a filled section exported
// without its edges), with or without a line on the axis: the boundary is
// the outline drawn, whether an edge path with its ball an arc (run either
// way round) or a polyline path with its ball two bulges, drawn lying; said
// on the status line. A boundary that does not close is not read, and the
// reason says so after naming the HATCH.
TEST_F(DessinsCao, AToolDrawnOnlyAsAHatchIsReadFromItsBoundary)
{
    struct Cas {
        const char* fichier;
        const char* rot;
        Remise remise;
    };
    const std::vector<Cas> cas = {
        {"dxf/boule_d10_hachure_seule.dxf", "0", {10, 10, 70, 70, 5}},
        {"dxf/boule_d10_hachure_sens_horaire.dxf", "0", {10, 10, 70, 70, 5}},
        {"dxf/boule_d6_hachure_polyligne_couchee.dxf", "90", {6, 6, 49.6, 50, 3}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fichier);
        const Sortie s = Detecter(testenv::fixture(c.fichier), c.rot, 3);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        AttendreRemise(s, c.remise);
        EXPECT_TRUE(s.rapport.contains(Ressource::Lire_Texte(23300).arg(1))) << s.texte.toStdString();
        EXPECT_FALSE(s.rapport.contains(Ressource::Lire_Texte(20000))) << s.texte.toStdString();
    }
    const Sortie ouvert = Detecter(testenv::fixture("dxf/fraise_d10_hachure_bord_ouvert.dxf"), "0", 4);
    EXPECT_TRUE(ouvert.remise.empty()) << ouvert.texte.toStdString();
    EXPECT_TRUE(ouvert.raisons.join(' ').contains(Ressource::Lire_Texte(20000) + " 1 HATCH ; " +
                                                  Ressource::Lire_Texte(23301).arg(1)))
        << ouvert.texte.toStdString();
}

// A boring bar drawn whole on its centre line: its Ø16 shank, an insert on
// one side only reaching 10 from the axis over its first 6 of 150. Read
// about its centre line (not about a side), and the diameter drawn on one
// side only is said in a box before it enters.
TEST_F(DessinsCao, ABoringBarsInsertOnOneSideIsSaid)
{
    const Sortie s = Detecter(testenv::fixture("dxf/barre_alesage_d16_plaquette_r10.dxf"), "0", 4);
    EXPECT_TRUE(s.messages.contains(Ressource::Lire_Texte(22713).arg("10", "8"))) << s.texte.toStdString();
    EXPECT_NEAR(Remis(s, "Diameter"), 20, 1e-3) << s.texte.toStdString();
    EXPECT_NEAR(Remis(s, "ShankDiam"), 16, 1e-3) << s.texte.toStdString();
    EXPECT_NEAR(Remis(s, "TotalLen"), 150, 1e-3) << s.texte.toStdString();
}

// Turning holders seen from above, no axis drawn, the back of the shank
// straight down to the tip: read as a half outline closed on that side, a
// tool of revolution twice the shank wide. The insert's screw hole drawn
// off that axis tells a view from above: asked before anything enters,
// with the reading and the hole; No, highlighted, adds nothing and says
// why. Standing or lying, turned either way.
TEST_F(DessinsCao, ATurningHolderSeenFromAboveIsAsked)
{
    struct Cas {
        const char* fichier;
        const char* rot;
        const char* lu; // D and L of the half-outline reading
    };
    const std::vector<Cas> cas = {
        {"dxf/tournage_sclcr_2020_k12_dessus.dxf", "0", "40|125"},
        {"dxf/tournage_sclcr_2525_m12_dessus_couche.dxf", "90", "64|150"},
        {"dxf/tournage_sclcr_2525_m12_dessus_couche.dxf", "-90", "64|150"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.fichier) + " " + c.rot);
        const Sortie s = Detecter(testenv::fixture(c.fichier), c.rot, 4);
        const QStringList lu = QString::fromLatin1(c.lu).split('|');
        EXPECT_EQ(s.questions, QStringList{Ressource::Lire_Texte(23303).arg("5.5", lu[0], lu[1]).replace('\n', ' ')})
            << s.texte.toStdString();
        EXPECT_TRUE(s.remise.empty()) << s.texte.toStdString();
        EXPECT_TRUE(s.raisons.join(' ').startsWith(Ressource::Lire_Texte(23304).arg("5.5"))) << s.texte.toStdString();
    }
}

// A shell mill on its arbor. Drawn apart (each on its layer), the mill
// asked takes the shell mill, the holder asked the arbor, each said. Drawn
// as one outline, standing or lying either way, on a straight or a taper
// arbor, or as two outlines on one layer that only meet: the whole outline
// enters, and the box says it may hold the arbor, where the outline steps
// in from the mill to it. An end mill on a shank barely narrower says
// nothing.
TEST_F(DessinsCao, AShellMillOnItsArborIsTakenApartOrSaid)
{
    struct Cas {
        const char* nom;
        QString fichier;
        const char* rot;
        int type;
        std::map<QString, double> remise;
        QString dit; // a box's text, or what it starts with
    };
    const QString unContour = testenv::fixture("dxf/fraise_a_surfacer_d63_sur_mandrin_un_contour.dxf");
    const QString couche = testenv::fixture("dxf/fraise_a_surfacer_d80_mandrin_cone_couchee.dxf");
    const QString surMandrin = Ressource::Lire_Texte(23305).arg(Ressource::Lire_Texte(10004));
    const std::vector<Cas> cas = {
        {"apart, the mill asked", testenv::fixture("dxf/fraise_a_surfacer_d63_sur_mandrin_calques.dxf"), "0", 4,
         {{"Diameter", 63}, {"TotalLen", 40}}, QString()},
        {"apart, the holder asked", testenv::fixture("dxf/fraise_a_surfacer_d63_sur_mandrin_calques.dxf"), "0", 0,
         {{"TotalLen", 72}}, QString()},
        {"one outline, the mill asked", unContour, "0", 4, {{"Diameter", 63}, {"TotalLen", 112}},
         surMandrin.arg("63", "112", "40", "63", "48")},
        {"one outline, the holder asked", unContour, "0", 0, {{"TotalLen", 112}},
         Ressource::Lire_Texte(23306).arg(Ressource::Lire_Texte(10008), "63", "112", "40", "63", "48")},
        {"on a taper arbor, lying tip left", couche, "-90", 4, {{"Diameter", 80}, {"TotalLen", 180}},
         surMandrin.arg("80", "180", "50", "80", "56")},
        {"on a taper arbor, lying tip right", couche, "90", 4, {{"Diameter", 80}, {"TotalLen", 180}},
         surMandrin.arg("80", "180", "50", "80", "56")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Sortie s = Detecter(c.fichier, c.rot, c.type);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        for (const auto& [champ, v] : c.remise)
            EXPECT_NEAR(Remis(s, champ), v, 1e-3) << champ.toStdString() << " " << s.texte.toStdString();
        ASSERT_EQ(s.messages.size(), 1) << s.texte.toStdString();
        if (!c.dit.isEmpty()) {
            EXPECT_EQ(s.messages[0], QString(c.dit).replace('\n', ' ')) << s.texte.toStdString();
        }
    }
    // Two outlines on one layer that only meet are one: said likewise.
    const std::vector<Trait> fraise = Contour({{30, 0}, {31.5, 1.5}, {31.5, 40}});
    const std::vector<Trait> mandrin = Contour({{20, 40}, {20, 112}});
    const Sortie deux = Detecter(Ecrire("surfacer_deux_contours", {}, {}, Entites(fraise) + Entites(mandrin)), "0", 4);
    EXPECT_EQ(deux.messages, QStringList{surMandrin.arg("63", "112", "40", "63", "40")}) << deux.texte.toStdString();
    // An end mill D40 x 50 on a D32 shank: a tool of its own.
    const Sortie fraiseQueue =
        Detecter(Ecrire("fraise_d40_queue_d32", {}, {}, Entites(Contour({{20, 0}, {20, 50}, {16, 50}, {16, 110}}))),
                 "0", 4);
    EXPECT_TRUE(fraiseQueue.messages.isEmpty()) << fraiseQueue.texte.toStdString();
    EXPECT_NEAR(Remis(fraiseQueue, "TotalLen"), 110, 1e-3) << fraiseQueue.texte.toStdString();
}

// A torus mill drawn only in the paper space, nothing in the model: read
// from the paper space (its sheet's frame left out), and said.
TEST_F(DessinsCao, AToolDrawnOnlyInThePaperSpaceIsReadFromThere)
{
    const Sortie s = Detecter(testenv::fixture("dxf/tore_d10_r05_espace_papier_seul.dxf"), "0", 4);
    EXPECT_NEAR(Remis(s, "Diameter"), 10, 1e-3) << s.texte.toStdString();
    EXPECT_NEAR(Remis(s, "CornerRad"), 0.5, 1e-3) << s.texte.toStdString();
    EXPECT_NEAR(Remis(s, "TotalLen"), 72, 1e-3) << s.texte.toStdString();
    EXPECT_TRUE(s.rapport.contains(Ressource::Lire_Texte(23152))) << s.texte.toStdString();
}

// A boring head: its Ø50 body on the axis, its boring bar off the axis on
// one side cutting Ø40. No body of revolution: said in a box, with how far
// each side reaches, before it enters; a whole outline drawn with a half
// section (its inside on one side only) says nothing.
TEST_F(DessinsCao, ABodyThatIsNoneOfRevolutionIsSaid)
{
    const std::vector<Trait> corps = Contour({{25, 20}, {25, 100}});
    const std::vector<Trait> barre = {ligne(5, 0, 20, 0), ligne(20, 0, 20, 20), ligne(5, 0, 5, 20)};
    const Sortie s = Detecter(Ecrire("tete_a_aleser", {}, {}, Entites(corps) + Entites(barre)), "0", 4);
    const QString dit = Ressource::Lire_Texte(22713).arg("20", "0");
    EXPECT_TRUE(s.messages.contains(dit)) << s.texte.toStdString();
    EXPECT_TRUE(s.rapport.contains(dit)) << s.texte.toStdString();

    // A half section: the bore drawn on the left only.
    const std::vector<Trait> coupe = {ligne(-3, 0, -3, 36), ligne(-3, 36, 0, 37.7)};
    const Sortie demi = Detecter(Ecrire("demi_coupe", {}, {}, Entites(FraisePlate()) + Entites(coupe)), "0", 4);
    EXPECT_FALSE(demi.texte.contains(dit.left(dit.indexOf('(')))) << demi.texte.toStdString();
    AttendreRemise(demi, {12, 12, 25, 83, 0});
}

namespace {

// A tool drawn at a slant (a view turned to fit the sheet), read with no
// rotation: neither along nor across the page does it have an axis. The
// question says how far it leans and what it measures turned onto its axis;
// its highlighted answer turns it, and the tool drawn enters.
TEST_F(DessinsCao, AToolDrawnAtASlantIsAskedAboutAndReadOnItsAxis)
{
    std::vector<Trait> boule = CorpsBoule();
    boule.push_back(arc(0, 5, 5, 180, 360));
    struct Cas {
        const char* nom;
        std::vector<Trait> outil;
        int type;
        double angle;
        const char* dit; // the angle as the question shows it
        Remise remise;
        const char* taille; // D and L as the question shows them
    };
    const std::vector<Cas> cas = {
        {"ball at 45", boule, 3, 45, "45", {10, 10, 59.5, 60, 5}, "10|60"},
        {"flat end mill at -30", FraisePlate(), 4, -30, "-30", {12, 12, 25, 83, 0}, "12|83"},
        {"torus at 20", FraiseTorique(), 4, 20, "20", {12, 12, 25, 83, 2}, "12|83"},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const double a = c.angle * M_PI / 180;
        const std::vector<Trait> penche = Placer(c.outil, [a](double x, double y) {
            return P{x * std::cos(a) - y * std::sin(a) + 40, x * std::sin(a) + y * std::cos(a) + 15};
        });
        const Sortie s = Detecter(Ecrire(QStringLiteral("penche%1").arg(++n), {}, {}, Entites(penche)), "0", c.type);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        const QStringList t = QString::fromLatin1(c.taille).split('|');
        EXPECT_EQ(s.questions, QStringList{Ressource::Lire_Texte(22716).arg(c.dit, "0", t[0], t[1]).replace('\n', ' ')})
            << s.texte.toStdString();
        AttendreRemise(s, c.remise);
        EXPECT_TRUE(s.rapport.contains(Ressource::Lire_Texte(22717).arg(c.dit))) << s.rapport.toStdString();
    }
}

} // namespace

namespace {

// A thread mill drawn with its teeth: the record's dimensions would draw a
// plain cylinder of the crests' diameter, so the cutting part is kept as
// drawn and the report says so with the teeth's number, pitch and
// diameter. Sharp V teeth before a neck are teeth too, never a head wider
// than its neck, standing or lying.
TEST_F(DessinsCao, AThreadMillKeepsItsTeethAndSaysSo)
{
    // Crests Ø9.6, roots Ø7.8, pitch 1.5 from the tip to 18 (sharp crests)
    // or with crests flattened over 0.2; then a Ø8 neck and a Ø10 shank, or
    // straight on as a Ø9.6 shank.
    auto dents = [](bool plats, bool col) {
        std::vector<P> d{{4.8, 0}};
        for (int i = 0; i < 12; ++i) {
            const double y = 1.5 * i;
            if (plats)
                d.insert(d.end(), {{4.8, y + 0.2}, {3.9, y + 0.65}, {3.9, y + 0.85}, {4.8, y + 1.3}, {4.8, y + 1.5}});
            else
                d.insert(d.end(), {{3.9, y + 0.75}, {4.8, y + 1.5}});
        }
        if (col)
            d.insert(d.end(), {{4, 19}, {4, 40}, {5, 41}, {5, 80}});
        else
            d.push_back({4.8, 80});
        return Contour(d);
    };
    struct Cas {
        const char* nom;
        QString fichier;
        const char* rot;
        double d, queue, longueur;
        const char* dents; // their number and pitch as the report says them
    };
    const std::vector<Cas> cas = {
        {"flat crests, neck and shank", Ecrire("filet1", {}, {}, Entites(dents(true, true))), "0", 9.6, 10, 80, "13|1.5"},
        // The last crest runs on as the shank: no tooth of its own.
        {"flat crests, straight shank", Ecrire("filet2", {}, {}, Entites(dents(true, false))), "0", 9.6, 9.6, 80,
         "12|1.5"},
        {"sharp crests, straight shank", Ecrire("filet3", {}, {}, Entites(dents(false, false))), "0", 9.6, 9.6, 80,
         "12|1.5"},
        {"sharp crests, neck and shank", testenv::fixture("dxf/fraise_a_fileter_d9_6_dents_vives_col.dxf"), "0", 9.6, 10,
         80, "12|1.5"},
        {"sharp crests lying, a polyline", testenv::fixture("dxf/fraise_a_fileter_d14_p2_couchee.dxf"), "-90", 14, 16,
         90, "6|2"},
        {"the same turned the other way", testenv::fixture("dxf/fraise_a_fileter_d14_p2_couchee.dxf"), "90", 14, 16,
         90, "6|2"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Sortie s = Detecter(c.fichier, c.rot, 4);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        ASSERT_EQ(s.remise.size(), 5u) << s.texte.toStdString();
        EXPECT_NEAR(s.remise.at("Diameter"), c.d, 1e-3) << s.texte.toStdString();
        EXPECT_NEAR(s.remise.at("ShankDiam"), c.queue, 1e-3) << s.texte.toStdString();
        EXPECT_NEAR(s.remise.at("TotalLen"), c.longueur, 1e-3) << s.texte.toStdString();
        EXPECT_GT(s.profilCoupe, 10) << s.texte.toStdString();
        const QStringList n = QString::fromLatin1(c.dents).split('|');
        EXPECT_TRUE(s.rapport.contains(Ressource::Lire_Texte(23302).arg(n[0], n[1], QString::number(c.d))))
            << s.rapport.toStdString();
        // Never a head wider than its neck.
        EXPECT_FALSE(s.rapport.contains(Ressource::Lire_Texte(22452).section('%', 0, 0)))
            << s.rapport.toStdString();
    }
}

// A ball mill's sides drawn as lines shorter than the reach that joins
// their ends (tens of thousands a side, as a mesher or a converted curve
// writes them): each side is one, so the tool drawn lying is asked about
// with its size on its axis, and the highlighted answer enters that tool,
// whichever way the drawing is read.
TEST_F(DessinsCao, TinySegmentsEndToEndAreOneSide)
{
    // Ball R2 on a Ø4 body to 20; each side 36,000 lines of 0.0005.
    constexpr int lignes = 36000;
    std::vector<Trait> debout = {arc(0, 2, 2, 180, 360), ligne(-2, 20, 2, 20)};
    for (const double s : {1.0, -1.0})
        for (int i = 0; i < lignes; ++i)
            debout.push_back(ligne(2 * s, 2 + 18.0 * i / lignes, 2 * s, 2 + 18.0 * (i + 1) / lignes));
    const std::vector<Trait> couche = Placer(debout, [](double x, double y) { return P{y, -x}; });
    const QString fichierCouche = Ecrire("minuscules_couche", {}, {}, Entites(couche));
    struct Cas {
        const char* nom;
        QString fichier;
        const char* rot;
        bool question;
    };
    const std::vector<Cas> cas = {
        {"standing", Ecrire("minuscules_debout", {}, {}, Entites(debout)), "0", false},
        {"lying, read as drawn", fichierCouche, "0", true},
        {"lying, turned by the rotation", fichierCouche, "90", false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Sortie s = Detecter(c.fichier, c.rot, 3);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        if (c.question) {
            // The question's reading on the drawing's axis is the tool that
            // enters.
            ASSERT_EQ(s.questions.size(), 1) << s.texte.toStdString();
            EXPECT_EQ(s.questions[0], Ressource::Lire_Texte(21841).arg("0", "40", "4", "4", "20").replace('\n', ' '));
        } else {
            EXPECT_TRUE(s.questions.isEmpty()) << s.texte.toStdString();
        }
        AttendreRemise(s, {4, 4, 20, 20, 2});
    }
}

// An indexable drill with two inserts: the central one's point on the axis
// at the tip, the peripheral one a little behind it out to the Ø20. The tip
// is the central insert's point: the whole length comes back and the point
// is asked about, as for any drill, whether drawn tip down or tip up, its
// point sharp or flattened, or standing a little off the axis with the
// insert's other edge running on across it (drawn as lines, or lying as
// closed polylines with the peripheral corner rounded).
TEST_F(DessinsCao, ATwoInsertDrillKeepsItsCentralPoint)
{
    auto plaquette = [](const std::vector<P>& c) {
        std::vector<Trait> t;
        for (size_t i = 0; i < c.size(); ++i)
            t.push_back(ligne(c[i].first, c[i].second, c[(i + 1) % c.size()].first, c[(i + 1) % c.size()].second));
        return t;
    };
    // The body Ø20 from its face at 4.5 to 110; the central insert from
    // across the axis to 5, its point at 0; the peripheral one from 4.2 to
    // the Ø20, its corner 0.2 behind the point.
    std::vector<Trait> foret = Contour({{10, 4.5}, {10, 110}});
    for (const Trait& t : plaquette({{-0.8, 0.3}, {0, 0}, {5, 0.9}, {5, 4.5}, {-0.8, 4.5}}))
        foret.push_back(t);
    const std::vector<Trait> peripherique = plaquette({{4.2, 0.9}, {10, 0.2}, {10, 4.5}, {4.2, 4.5}});
    foret.insert(foret.end(), peripherique.begin(), peripherique.end());
    // The central insert's point flattened over 1.6 across the axis.
    std::vector<Trait> meplat = Contour({{10, 4.5}, {10, 110}});
    for (const Trait& t : plaquette({{-0.8, 0}, {0.8, 0}, {5, 0.9}, {5, 4.5}, {-0.8, 4.5}}))
        meplat.push_back(t);
    meplat.insert(meplat.end(), peripherique.begin(), peripherique.end());
    struct Cas {
        const char* nom;
        QString fichier;
        const char* rot;
        double longueur, rayon;
    };
    const std::vector<Cas> cas = {
        {"tip down", Ecrire("foret_deux_plaquettes1", {}, {}, Entites(foret)), "0", 110, 10},
        {"tip up", Ecrire("foret_deux_plaquettes2", {}, {}, Entites(Retournee(foret, 110))), "0", 110, 10},
        {"point flattened", Ecrire("foret_deux_plaquettes3", {}, {}, Entites(meplat)), "0", 110, 10},
        {"point off the axis", testenv::fixture("dxf/foret_d20_deux_plaquettes_pointe_hors_axe.dxf"), "0", 110, 10},
        {"lying, point off the axis, polylines",
         testenv::fixture("dxf/foret_d32_deux_plaquettes_couche_pointe_droite.dxf"), "90", 150, 16},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Sortie s = Detecter(c.fichier, c.rot, 4);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        double bas = 1e9, haut = -1e9, large = 0;
        for (const Point& p : s.contour) {
            bas = std::min(bas, p.y);
            haut = std::max(haut, p.y);
            large = std::max(large, p.x);
        }
        EXPECT_NEAR(haut - bas, c.longueur, 1e-3) << Texte(s.contour);
        EXPECT_NEAR(large, c.rayon, 1e-3) << Texte(s.contour);
        // The tip is the central insert's: narrow, never the peripheral
        // insert's corner.
        ASSERT_FALSE(s.contour.empty()) << s.texte.toStdString();
        EXPECT_NEAR(s.contour[0].x, 0, 1e-3) << Texte(s.contour);
        EXPECT_NEAR(s.contour[0].y, bas, 1e-3) << Texte(s.contour);
        for (const Point& p : s.contour)
            if (std::fabs(p.y - bas) < 1e-3) {
                EXPECT_LE(p.x, 1) << Texte(s.contour);
            }
        ASSERT_EQ(s.questions.size(), 1) << s.texte.toStdString();
        EXPECT_TRUE(s.questions[0].startsWith(Ressource::Lire_Texte(21418))) << s.texte.toStdString();
        EXPECT_TRUE(s.remise.empty()) << s.texte.toStdString();
    }
}

// "Pince" asked of a collet chuck drawn with its nut and its collet, with
// or without its mill, on layers or on one layer, standing out of the nut
// or flush with the holder's nose: the collet enters and
// the box says so; a shrink-fit chuck has no collet: the holder enters and
// the box says which pieces were taken.
TEST_F(DessinsCao, AColletAskedTakesTheColletDrawnInTheHolder)
{
    // The mill Ø10 x 72 on its tip; its collet from 34 to 72, out of the
    // nut by 8; the nut from 42 to 62 and the body from 62 to 190 (on one
    // layer, one outline drawn end to end).
    const std::vector<Trait> fraise = Contour({{5, 0}, {5, 72}});
    const std::vector<Trait> pince = Contour({{9, 34}, {9, 38}, {16, 60}, {16, 72}});
    const std::vector<Trait> ecrou = Contour({{21, 42}, {25, 46}, {25, 62}});
    const std::vector<Trait> corps =
        Contour({{25, 62}, {25, 80}, {20, 80}, {20, 120}, {31.5, 122}, {31.5, 140}, {22, 140}, {16, 190}});
    const QStringList calques = Entites(pince, "PINCE") + Entites(ecrou, "ECROU") + Entites(corps, "CORPS");
    const auto piece = [](int k) { return Ressource::Lire_Texte(22707).arg("0").arg(k); };
    struct Cas {
        const char* nom;
        QString fichier;
        double longueur;
        QString dit;
    };
    const std::vector<Cas> cas = {
        {"with its mill, on layers", Ecrire("pince_avec_fraise", {}, {}, Entites(fraise, "FRAISE") + calques), 38,
         Ressource::Lire_Texte(22719).arg("PINCE", "CORPS, ECROU, FRAISE")},
        {"alone, on layers", Ecrire("pince_seule", {}, {}, calques), 38,
         Ressource::Lire_Texte(22719).arg("PINCE", "CORPS, ECROU")},
        {"with its mill, on one layer",
         Ecrire("pince_un_calque", {}, {}, Entites(fraise) + Entites(pince) + Entites(ecrou) + Entites(corps)), 38,
         Ressource::Lire_Texte(22719).arg(piece(2), piece(1) + ", " + piece(3))},
        // Its collet flush with the holder's nose, within its outline.
        {"collet flush with the nose", testenv::fixture("dxf/fraise_er32_sk40.dxf"), 40,
         Ressource::Lire_Texte(22719).arg("PINCE", "OUTIL, PORTE-OUTIL")},
        {"shrink-fit chuck", testenv::fixture("dxf/fraise_frettage_hsk63.dxf"), 147,
         Ressource::Lire_Texte(22458).arg("MANDRIN", "OUTIL")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Sortie s = Detecter(c.fichier, "0", 2);
        EXPECT_EQ(s.code, 0) << s.texte.toStdString();
        ASSERT_EQ(s.remise.count("TotalLen"), 1u) << s.texte.toStdString();
        EXPECT_NEAR(s.remise.at("TotalLen"), c.longueur, 1e-3) << s.texte.toStdString();
        EXPECT_TRUE(s.messages.contains(c.dit)) << s.texte.toStdString();
        EXPECT_TRUE(s.rapport.contains(c.dit)) << s.texte.toStdString();
    }
    // The holder asked of the same chuck keeps its collet; drawn alone, the
    // collet barely out of its nut is no tool and the chuck enters whole
    // without a word.
    const Sortie porte = Detecter(cas[0].fichier, "0", 0);
    ASSERT_EQ(porte.remise.count("TotalLen"), 1u) << porte.texte.toStdString();
    EXPECT_NEAR(porte.remise.at("TotalLen"), 156, 1e-3) << porte.texte.toStdString();
    const Sortie seul = Detecter(cas[1].fichier, "0", 0);
    ASSERT_EQ(seul.remise.count("TotalLen"), 1u) << seul.texte.toStdString();
    EXPECT_NEAR(seul.remise.at("TotalLen"), 156, 1e-3) << seul.texte.toStdString();
    EXPECT_TRUE(seul.messages.isEmpty()) << seul.texte.toStdString();
}

} // namespace

