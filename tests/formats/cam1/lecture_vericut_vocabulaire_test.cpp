// VERICUT's words for units and cutter, holder and insert kinds, and the
// re-typing of APT and free-form cutters, as tables of cases.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "core/settings.h"
#include "formats/cam1/lecture_vericut_vocabulaire.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "support/scripted_ui.h"

using namespace LECTURE_VERICUT;

namespace {

// Feeds words and cutters to the VERICUT conversion routines and checks what comes back. The word
// tests hand their rows to verifier, which gives each row a fresh scripted UI, so that the result
// and the log are judged together. In those tables an unknown word still gives a default, and
// leaves one log line that ends with the word as it was read. The two re-typing tests build Cutter
// objects, let the routine change them in place, then require NumType to agree with Type through
// Code_Type_Outil.
struct Mot {
    const char* texte;
    const char* resultat;
    const char* journal; // nullptr: no log line
};

class Vocabulaire : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, so that it cannot undo the log file setting made after it.
        resetSettings();
        settings().CreateLogFile = false;
    }
    // Runs every case through the routine and checks its result and log.
    template <typename Fn>
    void verifier(const std::initializer_list<Mot>& cas, Fn routine)
    {
        for (const Mot& m : cas) {
            SCOPED_TRACE(m.texte);
            // Built anew for each row: with a shared one, the line logged by one unknown word
            // would fail the rows after it.
            ScriptedUi ui;
            EXPECT_EQ(routine(QString::fromUtf8(m.texte)), QString::fromUtf8(m.resultat));
            // The whole list is compared, so a second line fails the row as surely as a missing or
            // different one.
            if (m.journal)
                EXPECT_EQ(ui.status2, QStringList{QString::fromUtf8(m.journal)});
            else
                EXPECT_TRUE(ui.status2.isEmpty()) << ui.status2.join('|').toStdString();
        }
    }
};

TEST_F(Vocabulaire, Unites)
{
    // Two spellings of each unit are accepted and nothing between them. A lower-case "inch"
    // therefore comes back as MM, and only the log tells it from a real millimetre.
    verifier({{"Millimeter", "MM", nullptr},
              {"MILLIMETER", "MM", nullptr},
              {"Inch", "IN", nullptr},
              {"INCH", "IN", nullptr},
              {"millimeter", "MM", "Erreur unité Vericut inconnue =millimeter"},
              {"inch", "MM", "Erreur unité Vericut inconnue =inch"},
              {"", "MM", "Erreur unité Vericut inconnue ="}},
             Unite_Vericut);
}

TEST_F(Vocabulaire, GenresDOutil)
{
    // Null in spite of its name: it marks the rows whose word is known, where the log must stay
    // empty.
    const char* inconnu = nullptr;
    // Several words share one type, so the original word cannot be found again from the result:
    // BULL NOSE and FLAT END both give ENDCUTTER. Insert words are known by their full ending: CD
    // and CP pass, CC does not.
    verifier({{"BALL END", "SPHERECUTTER", inconnu},
              {"BULL NOSE", "ENDCUTTER", inconnu},
              {"FLAT END", "ENDCUTTER", inconnu},
              {"TAPERED BULL NOSE", "CONECUTTER", inconnu},
              {"THREADCUTTER", "THREADCUTTER", inconnu},
              {"CenterDrill", "CENTERCUTTER", inconnu},
              {"SPOTCUTTER", "SPOTCUTTER", inconnu},
              {"DRILL", "TWISTCUTTER", inconnu},
              {"BURRCUTTER", "BURRCUTTER", inconnu},
              {"TAPCUTTER", "TAPCUTTER", inconnu},
              {"Reamer", "REAMERCUTTER", inconnu},
              {"BORINGCUTTER", "BORINGCUTTER", inconnu},
              {"SPECIALCUTTER", "SPECIALCUTTER", inconnu},
              {"STEPCUTTER", "STEPCUTTER", inconnu},
              {"SIDECUTTER", "SIDECUTTER", inconnu},
              {"Poly", "3DCUTTER", inconnu},
              {"TOUCHPROBE", "TOUCHPROBE", inconnu},
              {"Standard", "TOUCHPROBE", inconnu},
              {"DRILLMILL", "7PARAMETERCUTTER", inconnu},
              {"APT 7", "7PARAMETERCUTTER", inconnu},
              {"APT 10", "10PARAMETERCUTTER", inconnu},
              {"HIGHSPEEDCUTTER", "10PARAMETERCUTTER", inconnu},
              {"COUNTERBORECUTTER", "FREEFORMCUTTER", inconnu},
              {"GENERAL INSERT H", "ISOTURNING", inconnu},
              {"GENERAL INSERT R", "ISOTURNING", inconnu},
              {"GENERAL INSERT CD", "ISOTURNING", inconnu},
              {"GENERAL INSERT CP", "ISOTURNING", inconnu},
              {"GROOVE INSERT S1", "GROOVING", inconnu},
              {"GROOVE INSERT C1", "GROOVING", inconnu},
              {"THREAD INSERT A60", "THREADING", inconnu},
              // Exact and case-sensitive: anything else is a free-form cutter.
              {"", "FREEFORMCUTTER", "Type outil Vericut inconnue "},
              {"Ball End", "FREEFORMCUTTER", "Type outil Vericut inconnue Ball End"},
              {"GENERAL INSERT X", "FREEFORMCUTTER", "Type outil Vericut inconnue GENERAL INSERT X"},
              {"GENERAL INSERT ", "FREEFORMCUTTER", "Type outil Vericut inconnue GENERAL INSERT "},
              {"GENERAL INSERT CC", "FREEFORMCUTTER", "Type outil Vericut inconnue GENERAL INSERT CC"}},
             Type_Outil_Vericut);
}

TEST_F(Vocabulaire, LesMotsDOutilDonnentLeurCode)
{
    // Chains the two conversions, word to type and type to number. "?" is unknown, becomes
    // FREEFORMCUTTER and so gets 19, the number that libre() also sets.
    const std::pair<const char*, int> codes[] = {{"BALL END", 1},  {"FLAT END", 2},    {"CONECUTTER", 3},
                                                 {"CenterDrill", 5}, {"DRILL", 7},     {"Poly", 15},
                                                 {"Standard", 16},   {"APT 10", 18},   {"?", 19},
                                                 {"GENERAL INSERT V", 32}, {"GROOVE INSERT C1", 33},
                                                 {"THREAD INSERT A60", 35}};
    // One UI serves the whole loop because the log is not checked here, though "?" goes through
    // the unknown-word path.
    ScriptedUi ui;
    for (const auto& c : codes)
        EXPECT_EQ(AA_Module_Conversion::Code_Type_Outil(Type_Outil_Vericut(QString::fromUtf8(c.first))), c.second)
            << c.first;
}

TEST_F(Vocabulaire, GenresDeComposant)
{
    // The default is also the proper answer for Standard and SOR, so the log line is all that
    // shows "poly" was not recognised.
    verifier({{"Poly", "3DCOMP", nullptr},
              {"STL", "3DCOMP", nullptr},
              {"Standard", "BASICHOLDER", nullptr},
              {"SOR", "BASICHOLDER", nullptr},
              {"", "BASICHOLDER", nullptr},
              {"poly", "BASICHOLDER", "Type Holder Vericut inconnue poly"},
              {"Holder", "BASICHOLDER", "Type Holder Vericut inconnue Holder"}},
             Type_Holder_Vericut);
}

TEST_F(Vocabulaire, GenresDePlaquette)
{
    // CD and CP both shrink to the letter C. Thread and groove inserts are known words without a
    // shape letter, hence an empty result and no log, whereas an unknown word gives R and is
    // logged.
    verifier({{"GENERAL INSERT H", "H", nullptr},
              {"GENERAL INSERT T", "T", nullptr},
              {"GENERAL INSERT K", "K", nullptr},
              {"GENERAL INSERT CD", "C", nullptr},
              {"GENERAL INSERT CP", "C", nullptr},
              {"THREAD INSERT A60", "", nullptr},
              {"GROOVE INSERT S1", "", nullptr},
              {"GROOVE INSERT C1", "", nullptr},
              {"GENERAL INSERT X", "R", "Erreur type insert Vericut inconnue =GENERAL INSERT X"},
              {"GENERAL INSERT t", "R", "Erreur type insert Vericut inconnue =GENERAL INSERT t"},
              {"", "R", "Erreur type insert Vericut inconnue ="}},
             Type_Insert_Vericut);
}

// ---- APT cutters ---------------------------------------------------------------

TEST_F(Vocabulaire, TypeDepuisAPT)
{
    struct Cas {
        const char* nom;
        // Loaded in this order into Diameter, CornerRad, APT_E, APT_F, PointAng and APT_B.
        float D, R, E, F, A, B;
        const char* type; // nullptr: unchanged
        float pointe;     // PointAng afterwards
    };
    // A ball or end mill needs F equal to R and E equal to D / 2 - R. With D = 10 and R = 2, E
    // must be 3: 3.02 is refused, while an error of 0.009 on the ball's F still passes. For a
    // cone, B replaces the point angle, so A = 180 with B = 30 ends at 30.
    const Cas cas[] = {
        {"boule", 10, 5, 0, 5, 0, 0, "SPHERECUTTER", 0},
        {"boule dans la tolérance", 10, 5, 0.005f, 5.009f, 0, 0, "SPHERECUTTER", 0},
        {"torique", 10, 2, 3, 2, 0, 0, "ENDCUTTER", 0},
        {"torique, pointe 180", 10, 2, 3, 2, 180, 0, "ENDCUTTER", 180},
        {"torique hors tolérance", 10, 2, 3.02f, 2, 0, 0, nullptr, 0},
        {"fraise plate", 10, 0, 0, 0, 0, 0, "ENDCUTTER", 0},
        {"foret à pointer", 10, 0, 0, 0, 118, 0, "SPOTCUTTER", 118},
        {"cône sans rayon", 10, 0, 0, 0, 0, 30, "CONECUTTER", 30},
        {"cône, F = R au-delà de 0.5", 10, 1, 0, 1, 180, 30, "CONECUTTER", 30},
        {"B' -180 sans rayon", 10, 0, 0, 0, 0, -180, nullptr, 0},
        {"B' -180 pointe 118", 10, 0, 0, 0, 118, -180, "SPOTCUTTER", 118},
        {"rayon, pointe 118", 10, 2, 3, 2, 118, 0, nullptr, 118},
        // R = 0.5 = F is a cone only beyond 0.5: tested as a ball or an end mill.
        {"cône R 0.5 vers boule", 1, 0.5f, 0, 0.5f, 0, 30, "SPHERECUTTER", 0},
        {"cône R 0.5 vers torique", 10, 0.5f, 4.5f, 0.5f, 0, 30, "ENDCUTTER", 0},
        {"cône R 0.5 inchangé", 10, 0.5f, 0, 0.5f, 0, 30, nullptr, 0},
        {"F différent de R", 10, 1, 0, 1.5f, 0, 30, nullptr, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Cutter o;
        o.Type = QStringLiteral("7PARAMETERCUTTER");
        // Starts in step with the type above, since the rows left unchanged also go through the
        // NumType check.
        o.NumType = 17;
        o.Diameter = c.D;
        o.CornerRad = c.R;
        o.APT_E = c.E;
        o.APT_F = c.F;
        o.PointAng = c.A;
        o.APT_B = c.B;
        Type_Depuis_APT(o);
        const QString attendu = c.type ? QString::fromLatin1(c.type) : QStringLiteral("7PARAMETERCUTTER");
        EXPECT_EQ(o.Type, attendu);
        EXPECT_EQ(o.NumType, AA_Module_Conversion::Code_Type_Outil(attendu));
        // Compared exactly, as the expected angle is one of the row's own inputs, A or B, and not
        // a computed value.
        EXPECT_EQ(o.PointAng, c.pointe);
        // Nothing else moves.
        EXPECT_EQ(o.Diameter, c.D);
        EXPECT_EQ(o.CornerRad, c.R);
        EXPECT_EQ(o.APT_B, c.B);
    }
}

// ---- Free-form profiles ----------------------------------------------------------

struct Pt {
    float x, y;
};

Cutter libre(std::initializer_list<Pt> points)
{
    Cutter o;
    o.Type = QStringLiteral("FREEFORMCUTTER");
    o.NumType = 19;
    for (const Pt& p : points)
        o.ProfilFF.append(ProfilPoint{p.x, p.y, QStringLiteral("C"), {}, {}});
    // Kept equal to the points held; the last case of TypeDepuisProfil breaks this on purpose.
    o.NbProfilFF = o.ProfilFF.count();
    return o;
}

float degres(double rad) { return float(rad * 180.0 / M_PI); }

TEST_F(Vocabulaire, TypeDepuisProfil)
{
    struct Cas {
        const char* nom;
        Cutter outil;
        const char* type;
        // The fields checked afterwards (NaN: not checked).
        float D = NAN, pointe = NAN, chanfrein = NAN, dPilote = NAN, lPilote = NAN, dPointe = NAN;
        // Last in the initialiser order, so the few cases that need them set them through
        // cas.back() after the push.
        float arete = NAN, queue = NAN, dAme = NAN, pAme = NAN;
    };
    // A centre drill: a 118° pilot point of diameter 3 and length 4, a 120°
    // chamfer up to diameter 8.
    const float yPointe = float(1.5 * std::tan(31.0 * M_PI / 180.0));
    // The chamfer rises over 4 - 1.5 = 2.5 of radius at 30 degrees, from height 4 to about 5.443.
    // Its full angle is (90 - 30) * 2 = 120, just as 31 degrees at the tip gives 118.
    const float yChanfrein = float(4 + 2.5 * std::tan(30.0 * M_PI / 180.0));
    std::vector<Cas> cas;
    // The diameter is twice x = 2. The tip rises 1 over 2, or 26.57 degrees, so its full angle is
    // (90 - 26.57) * 2 = 126.87.
    cas.push_back({"foret (4 points)", libre({{0, 0}, {2, 1}, {2, 5}, {0, 5}}), "TWISTCUTTER", 4,
                   (90 - degres(std::atan2(1.0, 2.0))) * 2});
    // A flat tip would give 180 by the same sum, but an end mill is expected with a point angle of
    // 0.
    cas.push_back({"fraise plate (4 points)", libre({{0, 0}, {2, 0}, {2, 5}, {0, 5}}), "ENDCUTTER", 4, 0});
    // The slope runs from (1, 0) to (3, 2), 45 degrees, which gives 90 in full; the diameters are
    // 2 at the tip and 6 at the top.
    cas.push_back({"cône (4 points)", libre({{0, 0}, {1, 0}, {3, 2}, {0, 2}}), "CONECUTTER", 6, 90});
    cas.back().dPointe = 2;
    cas.push_back({"4 points sans pente", libre({{0, 0}, {1, 0}, {3, 0}, {0, 5}}), "FREEFORMCUTTER", 0, 0});
    cas.push_back({"foret à centrer (6 points)",
                   libre({{0, 0}, {1.5f, yPointe}, {1.5f, 4}, {4, yChanfrein}, {4, 20}, {0, 20}}), "CENTERCUTTER", 8,
                   118, 120, 3, 4});
    // With no rise from the axis to the pilot's edge there is no point angle. The cutter must then
    // stay free-form with its diameter still 0, not half filled in.
    cas.push_back({"6 points sans pente au pilote", libre({{0, 0}, {1.5f, 0}, {1.5f, 4}, {4, 5}, {4, 20}, {0, 20}}),
                   "FREEFORMCUTTER", 0, 0});
    // Only the first segment sets the angle: 0.6 over 1 is 30.96 degrees, hence 118.07. The
    // second, 0.4 over 1, would give about 136.4.
    cas.push_back({"foret (5 points)", libre({{0, 0}, {1, 0.6f}, {2, 1}, {2, 5}, {0, 5}}), "TWISTCUTTER", 4,
                   (90 - degres(std::atan2(0.6, 1.0))) * 2});
    // The first segment runs backwards from x = 1 to x = 0, so its direction is 180 degrees and
    // (90 - 180) * 2 = -180. That negative value is expected in PointAng as it is.
    cas.push_back({"5 points, angle 180", libre({{1, 0}, {0, 0}, {2, 1}, {2, 5}, {0, 5}}), "ENDCUTTER", 4, -180});
    cas.back().arete = 1;
    cas.back().queue = 4;
    // The third and fourth points stand at x = 2 and x = 3, so there is no vertical flank to take
    // a diameter from.
    cas.push_back({"5 points sans flanc", libre({{0, 0}, {1, 1}, {2, 1}, {3, 5}, {0, 5}}), "FREEFORMCUTTER", 0, 0});
    cas.push_back({"âme (7 points)", libre({{0, 1}, {1, 0.5f}, {1.5f, 0}, {4, 0}, {4, 9}, {2, 9}, {0, 9}}),
                   "FREEFORMCUTTER", 0, 0});
    // Twice x = 1.5, where the outline reaches height 0; the depth of 1 is the height at which it
    // starts on the axis. The type does not change.
    cas.back().dAme = 3;
    cas.back().pAme = 1;
    cas.push_back({"3 points", libre({{0, 0}, {2, 0}, {0, 5}}), "FREEFORMCUTTER", 0, 0});
    // A count beyond the points held reads empty points.
    Cutter menteur = libre({{0, 0}, {2, 1}});
    // Sends two points down the path for six.
    menteur.NbProfilFF = 6;
    cas.push_back({"compte plus grand que le profil", menteur, "FREEFORMCUTTER", 0, 0});

    // Not const, because the routine rewrites the cutter held in the case.
    for (Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Type_Depuis_Profil(c.outil);
        const Cutter& o = c.outil;
        EXPECT_EQ(o.Type, QString::fromLatin1(c.type));
        EXPECT_EQ(o.NumType, AA_Module_Conversion::Code_Type_Outil(o.Type));
        auto controle = [](float attendu, float lu, const char* champ) {
            // NaN equals nothing, itself included, so a plain comparison could not find the fields
            // left out.
            if (!std::isnan(attendu)) {
                EXPECT_NEAR(lu, attendu, 1e-3) << champ;
            }
        };
        controle(c.D, o.Diameter, "Diameter");
        controle(c.pointe, o.PointAng, "PointAng");
        controle(c.chanfrein, o.ChamferAng, "ChamferAng");
        controle(c.dPilote, o.DrillDiam, "DrillDiam");
        controle(c.lPilote, o.DrillLen, "DrillLen");
        controle(c.dPointe, o.PointDiam, "PointDiam");
        controle(c.arete, o.CutEdgeLen, "CutEdgeLen");
        controle(c.queue, o.ShankDiam, "ShankDiam");
        // Unlike the other fields, the core is checked in every case: where none is given it must
        // be 0, so that no other outline is taken for one with a core.
        controle(std::isnan(c.dAme) ? 0 : c.dAme, o.CoreDiam, "CoreDiam");
        controle(std::isnan(c.pAme) ? 0 : c.pAme, o.CoreDepth, "CoreDepth");
    }
}

} // namespace
