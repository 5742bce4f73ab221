// Zoom fit, keys and mouse of the 3D view.

#include <gtest/gtest.h>

#include "core/settings.h"
#include "geometry/view/opengl.h"

namespace {

// Drives the 3D view without a window: each test writes fields straight into the shared state
// returned by OpenGL::vue(), calls one of the view functions and reads the same state back. The
// fixture resets the settings and that state before each test, so scales and angles start from
// their defaults. It also installs a repaint callback that counts into repaints, which lets the
// tests check that a zoom change asks for a redraw.
class ViewZoom : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        OpenGL::resetVue();
        OpenGL::Installe_Repeint_Vue_Principale([this] { ++repaints; });
    }
    // The installed lambda captures this, so it is replaced by an empty callback before the
    // fixture is destroyed.
    void TearDown() override { OpenGL::Installe_Repeint_Vue_Principale({}); }
    int repaints = 0;
};

TEST_F(ViewZoom, StartUpScalesFollowTheLayout)
{
    EXPECT_FLOAT_EQ(OpenGL::vue().EchelleDefaut, 0.0014f);
    settings().VueVertical = true;
    OpenGL::Init_Echelle();
    EXPECT_FLOAT_EQ(OpenGL::vue().EchelleDefaut, 0.0005f);
    EXPECT_FLOAT_EQ(OpenGL::vue().Echelle, 0.0005f);
    EXPECT_FLOAT_EQ(OpenGL::vue().EchelleReference, 0.0005f);
    EXPECT_EQ(OpenGL::vue().LargeurReferenceVue, 400);
    EXPECT_EQ(OpenGL::vue().HauteurReferenceVue, 40);
}

TEST_F(ViewZoom, FitShrinksByLengthThenRadius)
{
    struct Case {
        double length, radius, divisor;
    };
    // With the default references, d = length / 400 and e = radius / 40. The scale is divided by d
    // when d exceeds 1, then also by e when e exceeds both 1 and d: 800 x 120 gives 2 * 3 = 6. In
    // the last case e = 0.5 is above d = 0.25 but below 1, so nothing changes.
    const Case cases[] = {
        {600, 10, 1.5},     // d = 1.5, e = 0.25: length only
        {50, 100, 2.5},     // d = 1/8, e = 2.5 > d: radius only
        {800, 120, 6.0},    // d = 2, e = 3 > d: both
        {800, 60, 2.0},     // e = 1.5 < d = 2: length only
        {100, 20, 1.0},     // fits: the fit never enlarges
    };
    for (const Case& c : cases) {
        // The fit divides the current scale, so each case has to start again from the default.
        OpenGL::vue().Echelle = OpenGL::vue().EchelleDefaut;
        OpenGL::vue().LongueurVue = c.length;
        OpenGL::vue().RayonVue = c.radius;
        const int before = repaints;
        OpenGL::Ajuste_Zoom();
        EXPECT_NEAR(OpenGL::vue().Echelle, 0.0014 / c.divisor, 1e-9) << c.length << " x " << c.radius;
        // One repaint per fit is expected, even when the scale stays as it was.
        EXPECT_EQ(repaints, before + 1);
    }
}

TEST_F(ViewZoom, FitUsesTheReferencesOfTheResizedView)
{
    OpenGL::vue().LargeurReferenceVue = 120;
    OpenGL::vue().HauteurReferenceVue = 30;
    // 240 / 120 = 2 and 10 / 30 is below 1, so the default 0.0014 is halved.
    OpenGL::vue().LongueurVue = 240;
    OpenGL::vue().RayonVue = 10;
    OpenGL::Ajuste_Zoom();
    EXPECT_NEAR(OpenGL::vue().Echelle, 0.0007, 1e-9);
    // A reference of 0 (a view never sized) does not divide by zero.
    OpenGL::vue().LargeurReferenceVue = 0;
    OpenGL::vue().HauteurReferenceVue = 0;
    OpenGL::Ajuste_Zoom();
    EXPECT_NEAR(OpenGL::vue().Echelle, 0.0007, 1e-9);
}

TEST_F(ViewZoom, DoubleClickResetsBothScalesBeforeTheFit)
{
    OpenGL::vue().Echelle = 0.01f;
    OpenGL::vue().EchelleReference = 0.02f;
    // 800 / 400 = 2, so the fit gives 0.0014 / 2 = 0.0007; starting from the 0.01 set above it
    // would have given 0.005.
    OpenGL::vue().LongueurVue = 800;
    OpenGL::vue().RayonVue = 0;
    OpenGL::Reinitialise_Zoom();
    EXPECT_NEAR(OpenGL::vue().Echelle, 0.0007, 1e-9);
    EXPECT_FLOAT_EQ(OpenGL::vue().EchelleReference, 0.0014f);
    EXPECT_EQ(repaints, 1);
}

TEST_F(ViewZoom, KeysTurnTheViewLowerCaseOnly)
{
    OpenGL::Touche_Vue('i');
    EXPECT_TRUE(OpenGL::VueIso());
    OpenGL::Touche_Vue('i');
    EXPECT_FALSE(OpenGL::vue().VueIsometrique);
    OpenGL::Touche_Vue('r');
    OpenGL::Touche_Vue('r');
    EXPECT_FLOAT_EQ(OpenGL::vue().AngleRotationVue, 30.0f);
    OpenGL::Touche_Vue('R');
    OpenGL::Touche_Vue('I');
    EXPECT_FLOAT_EQ(OpenGL::vue().AngleRotationVue, 30.0f);
    EXPECT_FALSE(OpenGL::vue().VueIsometrique);
    for (int i = 0; i < 30; ++i)
        OpenGL::Touche_Vue('r'); // not wrapped
    // 32 presses of 15 each, counting the two made before the loop.
    EXPECT_FLOAT_EQ(OpenGL::vue().AngleRotationVue, 480.0f);
    OpenGL::Touche_Vue('e');
    EXPECT_FLOAT_EQ(OpenGL::vue().AngleRotationVue, 0.0f);
}

TEST_F(ViewZoom, RightDragZoomsAndNeverReachesZero)
{
    OpenGL::EtatVue& v = OpenGL::vue();
    // A drag step is 0.0001. Starting at one and a half steps, the first upward move leaves
    // 0.00005 and the second would give -0.00005, where 0.0001 is expected instead.
    v.Echelle = 0.00015f;
    v.SourisY = 100;
    OpenGL::Souris_Vue(2, 0, 10, 90); // up
    EXPECT_NEAR(v.Echelle, 0.00005, 1e-9);
    OpenGL::Souris_Vue(2, 0, 10, 80); // up again: would be negative
    EXPECT_NEAR(v.Echelle, 0.0001, 1e-9);
    // The direction comes from comparing y with the SourisY kept by the previous call; an equal y
    // counts as not up and enlarges.
    OpenGL::Souris_Vue(2, 0, 10, 80); // not up: larger
    EXPECT_NEAR(v.Echelle, 0.0002, 1e-9);
    OpenGL::Souris_Vue(2, 0, 10, 95); // down
    EXPECT_NEAR(v.Echelle, 0.0003, 1e-9);
    EXPECT_FLOAT_EQ(v.SourisX, 10);
    EXPECT_FLOAT_EQ(v.SourisY, 95);
}

TEST_F(ViewZoom, OtherMovesOnlyKeepThePosition)
{
    OpenGL::EtatVue& v = OpenGL::vue();
    v.Echelle = 0.001f;
    v.SourisY = 100;
    OpenGL::Souris_Vue(2, 1, 5, 50); // Shift held: no zoom, position kept
    EXPECT_FLOAT_EQ(v.Echelle, 0.001f);
    EXPECT_FLOAT_EQ(v.SourisY, 50);
    OpenGL::Souris_Vue(1, 0, 6, 20); // left drag
    EXPECT_FLOAT_EQ(v.Echelle, 0.001f);
    EXPECT_FLOAT_EQ(v.SourisY, 20);
    OpenGL::Souris_Vue(0, 0, 7, 300); // no button: position not kept
    // Still the 6 of the left drag, not the 7 just passed.
    EXPECT_FLOAT_EQ(v.SourisX, 6);
    EXPECT_FLOAT_EQ(v.SourisY, 20);
}

} // namespace
