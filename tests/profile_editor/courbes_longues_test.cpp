// Long splines: a spline given by tens of thousands of fit points is read
// whole and followed by "Détection Profil"; Esc stops the following; the
// picture and the snap points are made once, when the detection ends.

#include <gtest/gtest.h>

#include <cmath>

#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "profile_editor/moddrafting.h"
#include "profile_editor/sessionediteur.h"
#include "spline_longue.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace modDrafting;

namespace {

class CourbesLongues : public ::testing::Test {
protected:
    void SetUp() override
    {
        modDrafting::reset();
        resetSettings();
        ui::clearAbort();
        dossier = testenv::freshDir("courbes-longues");
    }
    void TearDown() override
    {
        modDrafting::reset();
        resetSettings();
        ui::clearAbort();
    }
    QString Ecrire(const QString& nom, const QByteArray& contenu)
    {
        const QString p = dossier + "/" + nom;
        EXPECT_TRUE(testenv::writeAll(p, contenu));
        return p;
    }
    QString dossier;
};

// Counts of fit points past 16 bits are still counts: the spline keeps
// every fit point and stays one given by them, with or without group 74.
TEST_F(CourbesLongues, ManyFitPointsAreReadWhole)
{
    struct Cas {
        int n;
        bool compte;
    };
    for (const Cas c : {Cas{1000, true}, Cas{32768, true}, Cas{100000, true}, Cas{40000, false}}) {
        SCOPED_TRACE(c.n);
        Drawings_t d;
        std::vector<DraftLayer> layers;
        ASSERT_TRUE(ReadDXFData({}, d, layers, SplineLongue(c.n, c.compte)));
        ASSERT_EQ(d[0].Splines.size(), 1u);
        const DraftSpline& s = d[0].Splines[0];
        EXPECT_NE(s.FitCount, 0);
        ASSERT_EQ(s.Points.size(), size_t(c.n));
        EXPECT_FLOAT_EQ(s.Points.back().X, 0);
        EXPECT_FLOAT_EQ(s.Points.back().Y, 75);
        EXPECT_TRUE(s.Control.empty());
    }
}

// The status line names the following and the abort flag is read while it
// runs: Esc pressed at that moment stops it.
class EchapPendantLeSuivi : public ScriptedUi {
public:
    void setStatus(int panel, const QString& text) override
    {
        ScriptedUi::setStatus(panel, text);
        if (panel == 2 && text.startsWith(Ressource::Lire_Texte(22459).section(QLatin1Char(':'), 0, 0)))
            ++suivi;
        if (suivi > 0 && echap)
            ui::requestAbort();
    }
    int suivi = 0;
    bool echap = false;
};

// "Détection Profil" follows a spline of 100,000 fit points into the tool
// drawn, shows how far the following has gone, and draws the picture and
// rebuilds the snap points once, at its end; Esc during the following stops
// the detection with the spline left as it was.
TEST_F(CourbesLongues, DetectionFollowsALongSplineAndStopsOnEsc)
{
    const QString dessin = Ecrire("spline_100000.dxf", SplineLongue(100000));
    for (const bool echap : {false, true}) {
        SCOPED_TRACE(echap ? "Esc" : "to the end");
        modDrafting::reset();
        ui::clearAbort();
        EchapPendantLeSuivi ui;
        ui.echap = echap;
        SessionEditeur s;
        int dessins = 0, snaps = 0;
        s.rappels.Redessiner = [&](const QString&) { ++dessins; };
        s.rappels.GetSnap = [&] { ++snaps; };
        s.Charger_dxf(dessin);
        ASSERT_FALSE(Drawings().empty());
        ASSERT_EQ(Drawings()[0].Splines.size(), 1u);
        s.OptionType = 4;
        dessins = snaps = 0;
        s.CmdFull_Click();
        EXPECT_GT(ui.suivi, 0);
        EXPECT_EQ(dessins, 1);
        EXPECT_EQ(snaps, 1);
        if (echap) {
            EXPECT_EQ(editor().ContourReady, 0);
            EXPECT_EQ(s.RaisonEchec, Ressource::Lire_Texte(21421));
            EXPECT_EQ(Drawings()[0].Splines.size(), 1u);
            continue;
        }
        ASSERT_EQ(editor().ContourReady, -1) << s.RaisonEchec.toStdString();
        float rayon = 0, bas = 1e9f, haut = -1e9f;
        for (const ContourPoint& p : editor().Contour) {
            if (p.Kind == QLatin1String("M"))
                continue;
            rayon = std::max(rayon, p.X);
            bas = std::min(bas, p.Y);
            haut = std::max(haut, p.Y);
        }
        EXPECT_NEAR(rayon, 6, 0.05);
        EXPECT_NEAR(haut - bas, 75, 0.05);
    }
}

} // namespace
