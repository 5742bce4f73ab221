// Pictures of the 3D view widget drawn with OpenGL (run under a virtual X
// server). Each picture is written to the build folder's screenshots/ for a
// person to look at, and checked for what must be visible in it.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QThread>
#include <QWindow>

#include <GL/gl.h>

#include "core/fonction_texte.h"
#include "core/settings.h"
#include "geometry/aa_module_conversion_profils.h"
#include "geometry/view/opengl.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "ui/view/vue_opengl.h"
#include "view_fixtures.h"

using namespace viewtest;

namespace {

// Lets the window system show the widget (bounded: gives up after about 5 s
// and the checks below then fail on an empty picture).
bool waitExposed(QWidget& w)
{
    for (int i = 0; i < 500; ++i) {
        // The expose event is only delivered while events are processed, so sleeping alone would
        // never let the window become exposed.
        QCoreApplication::processEvents();
        // windowHandle() is null until the native window has been created, hence the test before
        // the call.
        if (w.windowHandle() && w.windowHandle()->isExposed())
            return true;
        QThread::msleep(10);
    }
    return false;
}

void press(QWidget& w, int key, const QString& text)
{
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and its effect can be checked as soon as press returns.
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&w, &e);
}

// Ends with a slash because file names are appended directly.
const QString kFolder = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/");

// Pixels whose colour is near the lit tint of an OLE colour: the same
// dominant channels, the others clearly below.
int pixelsOfTint(const QImage& img, int ole)
{
    const Couleur c = Fonction::Couleur_OLE_Vers_RGB(ole);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            const double r = p.redF(), g = p.greenF(), b = p.blueF();
            const double m = std::max({r, g, b});
            // Nearly black pixels are skipped because dividing by a tiny m would magnify noise, or
            // divide by zero. Nearly white ones carry no usable tint.
            if (m < 0.15 || (r > 0.9 && g > 0.9 && b > 0.9))
                continue;
            // Compare the direction of the colour, not its brightness.
            const double cm = std::max({double(c.R), double(c.G), double(c.B)});
            // Dividing by the largest channel cancels both brightness and the scale of the
            // channels. For a target of 200, 100, 0 the ratios are 1, 0.5, 0; a shaded pixel of
            // 0.4, 0.2, 0 gives the same and counts, while a grey one gives 1, 1, 1 and fails. A
            // black target would count nothing, as its ratios are not numbers.
            if (std::abs(r / m - c.R / cm) < 0.2 && std::abs(g / m - c.G / cm) < 0.2 &&
                std::abs(b / m - c.B / cm) < 0.2)
                ++n;
        }
    return n;
}

int darkPixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            // The limit is on a scale of 255, so a pixel just under it has a maximum near 0.23 and
            // can also be counted by pixelsOfTint.
            if (p.red() < 60 && p.green() < 60 && p.blue() < 60)
                ++n;
        }
    return n;
}

// GoogleTest builds a new fixture, and so a new view, for each test. The settings, view state and
// library are global and outlive it, which is why SetUp resets them.
class ViewScreenshots : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        OpenGL::resetVue();
        OpenGL::Oublie_Anomalies();
        model::reset();
        QDir().mkpath(kFolder);
        view.resize(1200, 360);
        view.setVuePrincipale();
        view.show();
        // A fatal failure here skips the test body, so no picture is judged from a window that
        // never appeared.
        ASSERT_TRUE(waitExposed(view));
    }
    void TearDown() override { model::reset(); }

    QImage shoot(const QString& name)
    {
        view.Pic_DblClick(); // default scale, then fitted to the selection
        QImage img = view.capture().convertToFormat(QImage::Format_RGB32);
        // EXPECT rather than ASSERT: the fatal macros return without a value and would not compile
        // in a function returning an image.
        EXPECT_FALSE(img.isNull());
        EXPECT_TRUE(img.save(kFolder + name));
        return img;
    }

    VueOpenGL view;
};

TEST_F(ViewScreenshots, EndMillFromItsProfile)
{
    Cutter c = cutter(2, 16, 40);
    c.CornerRad = 3;
    c.ShankDiam = 16;
    c.TotalLen = 100;
    c.Length = 100;
    // The profile is built before the cutter goes into the library. Both checks are fatal because
    // without a profile the picture would no longer test this way of drawing.
    ASSERT_EQ(AA_Module_Conversion::Creer_Profil_Outil(c, 0), 1);
    ASSERT_GT(c.NbProfilFF, 3);
    Librairie().Sel_Tool = Librairie().addListedCutter(c);
    const QImage img = shoot(QStringLiteral("end_mill_profile.png"));
    EXPECT_GT(pixelsOfTint(img, settings().Couleur_Outil), 1000);
    EXPECT_GT(pixelsOfTint(img, settings().Couleur_Queue), 1000);
    EXPECT_GT(darkPixels(img), 100); // dimension lines and label
    EXPECT_DOUBLE_EQ(OpenGL::vue().LongueurVue, 100.0);
}

TEST_F(ViewScreenshots, ComponentWithConeMarkedPoints)
{
    Librairie().Sel_Comp = Librairie().addListedHolder(holderWithCone());
    const QImage img = shoot(QStringLiteral("component_cone.png"));
    // The two tints tell the marked part of the contour from the rest: the points at heights 40
    // and 60 carry the mark "C", the lower ones none.
    EXPECT_GT(pixelsOfTint(img, settings().Couleur_Cone), 2000);
    EXPECT_GT(pixelsOfTint(img, settings().Couleur_Porte_Outil), 2000);
}

int addThreeComponentAssembly()
{
    ToolListe& lib = Librairie();
    Tool t;
    t.Ident = QStringLiteral("ASSEMBLY");
    t.Unit = QStringLiteral("MM");
    // Each upper diameter equals the next lower one (32, then 50), so the components stack without
    // a step.
    const float dn[] = {20, 32, 50}, up[] = {32, 50, 63}, len[] = {45, 60, 50};
    for (int i = 0; i < 3; ++i)
        t.HolderList.append(lib.addHolder(holder("H", dn[i], up[i], len[i])));
    // Must match the number of entries appended to HolderList.
    t.NbHolder = 3;
    Cutter c = cutter(2, 16, 40);
    c.CornerRad = 2;
    c.ShankDiam = 16;
    c.TotalLen = 90;
    c.Length = 90;
    t.CutterIndex = lib.addCutter(c);
    t.LengthOutPut = 60;
    // The three components add up to 45 + 60 + 50 = 155, plus the 60 of LengthOutPut.
    t.Length = 215;
    return lib.addTool(t);
}

TEST_F(ViewScreenshots, AssemblyOfThreeComponents)
{
    Librairie().Sel_Assm = addThreeComponentAssembly();
    const QImage img = shoot(QStringLiteral("assembly_three.png"));
    EXPECT_GT(pixelsOfTint(img, settings().Couleur_Outil), 1000);
    EXPECT_GT(darkPixels(img), 100);
    EXPECT_DOUBLE_EQ(OpenGL::vue().LongueurVue, 215.0);
}

TEST_F(ViewScreenshots, UprightLayout)
{
    settings().VueVertical = true;
    // SetUp has already shown the widget with the former layout, so this comes after the setting
    // is changed and before the picture is taken.
    OpenGL::Init_Echelle();
    view.resize(600, 1000);
    Librairie().Sel_Assm = addThreeComponentAssembly();
    const QImage img = shoot(QStringLiteral("assembly_upright.png"));
    ASSERT_EQ(img.height(), 1000);
    EXPECT_GT(pixelsOfTint(img, settings().Couleur_Outil), 1000);
    EXPECT_GT(darkPixels(img), 100);
}

TEST_F(ViewScreenshots, CutterFromItsTypeWithoutProfile)
{
    Cutter c = cutter(20, 20, 35); // high-speed end: two arcs
    c.CornerRad = 14;
    c.APT_R2 = 2;
    c.PointDiam = 4;
    c.ShankDiam = 16;
    c.TotalLen = 110;
    c.Length = 110;
    Librairie().Sel_Tool = Librairie().addListedCutter(c);
    const QImage img = shoot(QStringLiteral("cutter_by_type.png"));
    // Still zero after drawing, so the picture came from the cutter's dimensions and not from a
    // stored profile.
    EXPECT_EQ(Librairie().Cutters[Librairie().Sel_Tool].NbProfilFF, 0);
    EXPECT_GT(pixelsOfTint(img, settings().Couleur_Outil), 1000);
    EXPECT_GT(pixelsOfTint(img, settings().Couleur_Queue), 1000);
}

TEST_F(ViewScreenshots, KeysTurnTheViewAndNoErrorIsReported)
{
    Cutter c = cutter(3, 20, 30);
    c.PointAng = 90;
    c.TotalLen = 90;
    c.Length = 90;
    Librairie().Sel_Tool = Librairie().addListedCutter(c);
    // shoot is not used here, since its double click would come after the keys and act on the view
    // they have set.
    view.Pic_DblClick();
    press(view, Qt::Key_I, QStringLiteral("i"));
    press(view, Qt::Key_R, QStringLiteral("r"));
    EXPECT_TRUE(OpenGL::vue().VueIsometrique);
    EXPECT_FLOAT_EQ(OpenGL::vue().AngleRotationVue, 15.0f);
    const QImage img = view.capture().convertToFormat(QImage::Format_RGB32);
    img.save(kFolder + QStringLiteral("cone_iso.png"));
    EXPECT_GT(pixelsOfTint(img, settings().Couleur_Outil), 500);
    press(view, Qt::Key_E, QStringLiteral("e"));
    press(view, Qt::Key_I, QStringLiteral("i"));
    EXPECT_FLOAT_EQ(OpenGL::vue().AngleRotationVue, 0.0f);
    EXPECT_TRUE(OpenGL::Anomalies_En_Attente().isEmpty());
    view.Fixe_References_Zoom();
    // A tenth of the 1200 by 360 size given in SetUp; resizing the view there changes these two
    // numbers.
    EXPECT_EQ(OpenGL::vue().LargeurReferenceVue, 120);
    EXPECT_EQ(OpenGL::vue().HauteurReferenceVue, 36);
}

} // namespace

namespace {

// Repaints the view and lets the queued status report run.
void repaint(VueOpenGL& view)
{
    // The image is dropped; only the painting it causes matters.
    view.capture();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

TEST_F(ViewScreenshots, OpenGLErrorIsReportedOnceOnTheStatusLine)
{
    ScriptedUi ui;
    int paints = 0;
    view.setScene([&paints](OpenGL::Dessin& d) {
        ++paints;
        d.band(5, 5, 20);
        // Raised again on every paint, which is what makes the single report below meaningful.
        glEnable(0x1234); // an invalid enum: GL_INVALID_ENUM
    });
    for (int i = 0; i < 3; ++i)
        repaint(view);
    // A lower bound, because the window system may ask for paints of its own.
    EXPECT_GE(paints, 3);
    // 1280 is the decimal form of GL_INVALID_ENUM, 0x0500.
    ASSERT_EQ(ui.status2.filter(QStringLiteral("OpenGL error 1280")).size(), 1);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(ViewScreenshots, SelectionOutOfRangeDrawsNothingAndIsReportedOnce)
{
    ScriptedUi ui;
    // SetUp emptied the library and nothing is added, so no component has this index.
    Librairie().Sel_Comp = 12;
    for (int i = 0; i < 3; ++i)
        repaint(view);
    // One more paint before the count below, which must still find a single report.
    const QImage img = view.capture().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(darkPixels(img), 0);
    EXPECT_EQ(ui.status2.filter(QStringLiteral("Sel_Comp = 12")).size(), 1);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(ViewScreenshots, HolderOutlineOfNonCuttingPoints)
{
    // The outline a generated library gives its holders: every point "NC".
    Holder h = holder("H", 32, 63, 100);
    // The first values are radii: 16 and 31.5 are half of the 32 and 63 diameters, and the second
    // values run from 0 to the length of 100.
    for (const ProfilPoint& p : {pt(0, 0, "NC"), pt(16, 0, "NC"), pt(20, 80, "NC"), pt(31.5f, 100, "NC"),
                                 pt(0, 100, "NC")})
        h.Profil.append(p);
    h.NbProfil = h.Profil.count();
    Librairie().Sel_Comp = Librairie().addListedHolder(h);
    // Created before the first drawing so that messages from it are collected too.
    ScriptedUi ui;
    const QImage img = shoot(QStringLiteral("holder_nc_outline.png"));
    // Lets queued reports arrive; without it the checks for empty lists could pass too early.
    repaint(view);
    EXPECT_GT(pixelsOfTint(img, settings().Couleur_Porte_Outil), 2000);
    // Drawn whole: no failure on the way.
    EXPECT_TRUE(OpenGL::Anomalies_En_Attente().isEmpty()) << OpenGL::Anomalies_En_Attente().join(' ').toStdString();
    EXPECT_TRUE(ui.status2.filter(QStringLiteral("Dessine_Composant")).isEmpty()) << ui.status2.join(' ').toStdString();
}

} // namespace
