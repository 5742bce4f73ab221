// The profile editor window driven by synthetic mouse and key events.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QScrollArea>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "core/editeurprofil.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "profile_editor/moddrafting.h"
#include "profile_editor/moddrafting_selection.h"
#include "support/test_env.h"
#include "ui/main/interfaceqt.h"
#include "ui/profile_editor/frm_infoelement.h"
#include "ui/profile_editor/frmdxfcad.h"
#include "ui/profile_editor/previewform.h"
#include "ui/profile_editor/rendudessin.h"

using namespace modDrafting;

namespace {

DraftPoint P(float x, float y)
{
    DraftPoint p;
    p.X = x;
    p.Y = y;
    return p;
}

// The line goes on layer "0"; tests that filter by layer overwrite Props.Name after adding it to
// the drawing.
DraftLine L(float x1, float y1, float x2, float y2)
{
    DraftLine l = LineFromCoords(x1, y1, x2, y2);
    l.Props.Name = QStringLiteral("0");
    l.Props.Color = Blue;
    l.Props.Width = 1;
    return l;
}

// The screenshots go to the build directory compiled in as TALLEMO_BINARY_DIR, so they are still
// there after the run.
QString Sortie(const QString& nom) { return QDir(QStringLiteral(TALLEMO_BINARY_DIR)).filePath(nom); }

// Gives each test a new window over freshly reset module state. Tests speak in drawing units with
// Y upwards; px turns these into pixels with the scale in force at the time of the call, so the
// same coordinates give another pixel once the view has moved.
class Editeur : public ::testing::Test {
protected:
    frmDXFCAD* f = nullptr;

    void SetUp() override
    {
        // The drawings, the editor's shared values and the abort flag live outside the window and
        // would carry over from the previous test, so they are reset before the window is built.
        modDrafting::reset();
        EditeurProfil::reset();
        ui::clearAbort();
        f = new frmDXFCAD;
        f->resize(1100, 760);
        f->show();
        // Lets the show and resize events take effect, so that the picture has its real size
        // before the view below is worked out from it.
        QApplication::processEvents();
        f->chkGrid->setChecked(false);
        vue(-50, -50, 50, 50);
    }
    void TearDown() override
    {
        // The window goes before the state it works on is reset. f is null when a test has deleted
        // the window itself, and deleting null does nothing.
        delete f;
        modDrafting::reset();
        EditeurProfil::reset();
        ui::clearAbort();
    }
    Drawing& g() { return Drawings()[0]; }
    // Sets the session's window and the picture's scale together, because tests read both.
    void vue(float x1, float y1, float x2, float y2)
    {
        f->session.ViewWindow = LineFromCoords(x1, y1, x2, y2);
        f->ZoomWindow(f->session.ViewWindow);
    }
    // The picture's scale grows downwards while drawing Y grows upwards, hence the minus sign:
    // drawing Y = 10 is looked up at -10.
    QPointF px(double x, double y) const { return f->picDraw->versPixel(x, -y); }
    // sendEvent runs the handler before it returns, so a test can check the result on the next
    // line. tenus holds the buttons still down after the event: the pressed one for a press, none
    // for a release.
    void souris(QEvent::Type t, Qt::MouseButton b, Qt::MouseButtons tenus, double x, double y,
                Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        const QPointF p = px(x, y);
        QMouseEvent e(t, p, f->picDraw->mapToGlobal(p), b, tenus, m);
        QApplication::sendEvent(f->picDraw, &e);
    }
    void deplacer(double x, double y, Qt::MouseButtons tenus = Qt::NoButton)
    {
        souris(QEvent::MouseMove, Qt::NoButton, tenus, x, y);
    }
    // The move comes first because it refreshes CursorPoint, snapping included, as real mouse use
    // would. The modifiers go with the press and the release only.
    void clic(double x, double y, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        deplacer(x, y);
        souris(QEvent::MouseButtonPress, b, b, x, y, m);
        souris(QEvent::MouseButtonRelease, b, Qt::NoButton, x, y, m);
    }
    // The stop halfway gives the window a move with the left button held before the final one, as
    // in a real drag, so the release does not directly follow the press.
    void glisser(double x1, double y1, double x2, double y2, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        deplacer(x1, y1);
        souris(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, x1, y1, m);
        deplacer((x1 + x2) / 2, (y1 + y2) / 2, Qt::LeftButton);
        deplacer(x2, y2, Qt::LeftButton);
        souris(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, x2, y2, m);
    }
    // Sent straight to the widget, so it need not have the keyboard focus; no key release follows.
    void touche(QWidget* w, int key)
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    bool selectionne(const QString& kind, int index) const
    {
        for (const ElementRef& r : f->session.SelectedRefs)
            if (r.Kind == kind && r.Index == index)
                return true;
        return false;
    }
};

} // namespace

TEST_F(Editeur, GridSnapRoundsToTheNearestNodeHalfwayUp)
{
    f->chkSnapGrid->setChecked(true);
    struct Cas {
        double x, y;
        float sx, sy;
    };
    // The nodes lie 5 units apart. 12.5 is halfway between 10 and 15 and goes to 15; -12.5 is
    // halfway between -15 and -10 and goes to -10, so halves go towards the larger value and not
    // away from zero.
    const Cas cas[] = {{12.4, -7.6, 10, -10}, {12.5, 0, 15, 0}, {-12.5, 2.4, -10, 0}, {2.6, 7.5, 5, 10}};
    for (const Cas& c : cas) {
        deplacer(c.x, c.y);
        EXPECT_FLOAT_EQ(f->CursorPoint.X, c.sx) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(f->CursorPoint.Y, c.sy) << c.x << "," << c.y;
    }
    // Without grid snap the position is kept (three decimals).
    f->chkSnapGrid->setChecked(false);
    deplacer(12.4, -7.6);
    EXPECT_FLOAT_EQ(f->CursorPoint.X, 12.4f);
    EXPECT_FLOAT_EQ(f->CursorPoint.Y, -7.6f);
}

TEST_F(Editeur, SnapTakesTheNearerPointWithinEightPixels)
{
    // Drawing units per pixel, so that the distances below can be given in pixels whatever size
    // the picture has.
    const float u = static_cast<float>(f->picDraw->unitesParPixelX());
    // Line ends 7 and 3 pixels from the cursor at (0, 0); their other
    // snap points are far away.
    g().Lines.push_back(L(7 * u, 0, 7 * u, 40));
    // The nearer end belongs to the line added second: taking the first point found within reach
    // would give 7 * u and fail.
    g().Lines.push_back(L(-3 * u, 0, -3 * u, -40));
    // The lines were put into the drawing directly, not drawn with the mouse, so the snap points
    // have to be collected again before the move.
    f->GetSnap();
    deplacer(0, 0);
    EXPECT_FLOAT_EQ(f->CursorPoint.X, -3 * u);
    EXPECT_FLOAT_EQ(f->CursorPoint.Y, 0);

    // Nothing within 8 pixels: the position stays.
    g().Lines.clear();
    g().Lines.push_back(L(9 * u, 0, 9 * u, 40));
    f->GetSnap();
    deplacer(0, 0);
    EXPECT_FLOAT_EQ(f->CursorPoint.X, 0);
    EXPECT_FLOAT_EQ(f->CursorPoint.Y, 0);
}

TEST_F(Editeur, ChainedLinesKeepTheCommand)
{
    f->chkChain->setChecked(true);
    f->optCommand[0]->click();
    EXPECT_EQ(f->session.CurrentCommand, QStringLiteral("Line"));
    clic(0, 0);
    clic(20, 0);
    clic(20, 10);
    // Three clicks make two lines: (20, 0) ends the first and starts the second. The last click
    // likewise starts a third, which is why ClickCount stays at 1 below.
    ASSERT_EQ(g().Lines.size(), 2u);
    EXPECT_FLOAT_EQ(g().Lines[0].P1.X, 0);
    EXPECT_FLOAT_EQ(g().Lines[0].P2.X, 20);
    EXPECT_FLOAT_EQ(g().Lines[1].P1.X, 20);
    EXPECT_FLOAT_EQ(g().Lines[1].P1.Y, 0);
    EXPECT_FLOAT_EQ(g().Lines[1].P2.Y, 10);
    EXPECT_EQ(f->session.CurrentCommand, QStringLiteral("Line"));
    EXPECT_EQ(f->session.ClickCount, 1);
    // The drawn element takes the drawing properties.
    EXPECT_EQ(g().Lines[0].Props.Color, Blue);
    EXPECT_EQ(g().Lines[0].Props.Name, QStringLiteral("0"));

    // Unchained: two clicks a line, then the command starts again.
    f->chkChain->setChecked(false);
    // This click ends the line still pending from (20, 10), which makes the third line. With
    // chaining off it starts no other, so the count falls back to 0.
    clic(-10, -10);
    ASSERT_EQ(g().Lines.size(), 3u);
    EXPECT_EQ(f->session.ClickCount, 0);
    clic(-30, -10);
    clic(-30, -30);
    ASSERT_EQ(g().Lines.size(), 4u);
    EXPECT_FLOAT_EQ(g().Lines[3].P1.X, -30);
    EXPECT_FLOAT_EQ(g().Lines[3].P2.Y, -30);
}

TEST_F(Editeur, PolylineEndedByTheRightButton)
{
    f->optCommand[1]->click();
    clic(0, 0);
    clic(10, 0);
    clic(10, 20);
    deplacer(30, 30); // the rubber vertex follows the cursor
    // The right button ends the polyline without placing a vertex: the rubber one at (30, 30) is
    // dropped and the three left clicks remain. The command stays active for another polyline.
    clic(30, 30, Qt::RightButton);
    ASSERT_EQ(g().PolyLines.size(), 1u);
    const auto& v = g().PolyLines[0].Vertices;
    ASSERT_EQ(v.size(), 3u);
    EXPECT_FLOAT_EQ(v[1].X, 10);
    EXPECT_FLOAT_EQ(v[2].Y, 20);
    EXPECT_EQ(f->session.ClickCount, 0);
    EXPECT_EQ(f->session.CurrentCommand, QStringLiteral("PolyLine"));
}

TEST_F(Editeur, RightClickInLineModeAddsAZeroLengthLine)
{
    f->optCommand[0]->click();
    // No first end has been placed, so the click's own point serves for both ends.
    clic(12, 7, Qt::RightButton);
    ASSERT_EQ(g().Lines.size(), 1u);
    EXPECT_FLOAT_EQ(g().Lines[0].P1.X, 12);
    EXPECT_FLOAT_EQ(g().Lines[0].P2.X, 12);
    EXPECT_FLOAT_EQ(g().Lines[0].P1.Y, 7);
    EXPECT_FLOAT_EQ(g().Lines[0].P2.Y, 7);
}

TEST_F(Editeur, CircleAndArcByPoints)
{
    f->optCommand[4]->click();
    clic(0, 0);
    clic(3, 4);
    ASSERT_EQ(g().Arcs.size(), 1u);
    // (3, 4) lies sqrt(9 + 16) = 5 from the centre. A circle is kept as an arc running from 0 to
    // 360 degrees.
    EXPECT_FLOAT_EQ(g().Arcs[0].Radius, 5);
    EXPECT_FLOAT_EQ(g().Arcs[0].StartAngle, 0);
    EXPECT_FLOAT_EQ(g().Arcs[0].EndAngle, 360);
    EXPECT_FLOAT_EQ(g().Arcs[0].Center.X, 0);

    // "Arc": centre, radius, start direction, end direction.
    f->optCommand[5]->click();
    clic(-20, -20);
    clic(-10, -20);
    clic(-20, -10);
    clic(-30, -20);
    ASSERT_EQ(g().Arcs.size(), 2u);
    // The second click lies 10 units from the centre (-20, -20). The third is straight above it,
    // 90 degrees, and the fourth straight to its left, 180 degrees; only their directions count,
    // anticlockwise from the X axis.
    EXPECT_FLOAT_EQ(g().Arcs[1].Radius, 10);
    EXPECT_NEAR(g().Arcs[1].StartAngle, 90, 1e-3);
    EXPECT_NEAR(g().Arcs[1].EndAngle, 180, 1e-3);
}

TEST_F(Editeur, DimensionTextIsTheLengthWithTwoDecimals)
{
    f->optCommand[9]->click();
    clic(0, 0);
    clic(40, 5);
    // After the two measured points, the moves drag the dimension into place; the last one, at Y =
    // 30, sets its height before the third click fixes it.
    deplacer(20, 25);
    deplacer(20, 30);
    souris(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 20, 30);
    souris(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 20, 30);
    ASSERT_EQ(g().Texts.size(), 1u);
    ASSERT_EQ(g().Lines.size(), 3u);
    // With the cursor above both points the dimension is horizontal and measures the difference in
    // X, 40 - 0. The straight distance to (40, 5) would read 40.31.
    EXPECT_EQ(g().Texts[0].Text, QStringLiteral("40.00"));
    EXPECT_FLOAT_EQ(g().Texts[0].Rotation, 0);
    EXPECT_FLOAT_EQ(g().Texts[0].Position.X, 20);
    EXPECT_FLOAT_EQ(g().Texts[0].Height, 5);
    EXPECT_EQ(g().Texts[0].Props.Name, QStringLiteral("2"));
    // Extension lines up to the cursor's height, the dimension line 2 below it.
    EXPECT_FLOAT_EQ(g().Lines[0].P2.Y, 30);
    EXPECT_FLOAT_EQ(g().Lines[1].P1.X, 40);
    EXPECT_FLOAT_EQ(g().Lines[2].P1.Y, 28);
    EXPECT_FLOAT_EQ(g().Lines[2].P2.X, 40);
    // The third click completes the dimension and sets the count back, so the next click starts a
    // new one.
    EXPECT_EQ(f->DimensionClicks, 0);
}

TEST_F(Editeur, BoxSelectionClicksAddAndEscEmpties)
{
    g().Lines.push_back(L(-20, -20, -10, -10));
    g().Lines.push_back(L(10, 10, 20, 20));
    // With end and middle snapping off, the cursor stays at the coordinates given, and the results
    // depend only on the rectangles and on what lies under the clicks.
    f->chkSnapEndMid->setChecked(false);
    f->CommandSelectBox->click();
    EXPECT_EQ(f->session.CurrentCommand, QStringLiteral("Box Select"));

    glisser(-25, -25, -5, -5);
    EXPECT_TRUE(selectionne(QStringLiteral("Line"), 0));
    EXPECT_FALSE(selectionne(QStringLiteral("Line"), 1));
    // A click on nothing keeps the selection; a click on an element adds it.
    clic(0, 0);
    EXPECT_TRUE(selectionne(QStringLiteral("Line"), 0));
    clic(15, 15);
    EXPECT_TRUE(selectionne(QStringLiteral("Line"), 0));
    EXPECT_TRUE(selectionne(QStringLiteral("Line"), 1));
    EXPECT_TRUE(f->windowTitle().endsWith(QStringLiteral(" (2") + Ressource::Lire_Texte(10912)))
        << f->windowTitle().toStdString();

    touche(f->picDraw, Qt::Key_Escape);
    EXPECT_TRUE(f->session.SelectedRefs.empty());
    EXPECT_EQ(editor().SelectedCount, 0);
    // Esc also raises the application-wide abort request, which stays up until cleared.
    EXPECT_TRUE(ui::abortRequested());
    ui::clearAbort();

    // Ctrl adds the rectangle to what was clicked; Ctrl+Shift takes it away.
    clic(15, 15);
    glisser(-25, -25, -5, -5, Qt::ControlModifier);
    EXPECT_TRUE(selectionne(QStringLiteral("Line"), 0));
    EXPECT_TRUE(selectionne(QStringLiteral("Line"), 1));
    touche(f, Qt::Key_Escape);
    clic(15, 15);
    clic(-15, -15);
    glisser(-25, -25, -5, -5, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(selectionne(QStringLiteral("Line"), 0));
    EXPECT_TRUE(selectionne(QStringLiteral("Line"), 1));

    // A double click empties it too.
    const QPointF p = px(0, 0);
    // The double click is sent by itself, without the press and release that come before it in
    // real use, so the emptying is the work of this event alone.
    QMouseEvent d(QEvent::MouseButtonDblClick, p, f->picDraw->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(f->picDraw, &d);
    EXPECT_TRUE(f->session.SelectedRefs.empty());
}

TEST_F(Editeur, RightClickWithoutCommandPicksTheElement)
{
    g().Lines.push_back(L(-20, 0, 20, 0));
    g().Lines.push_back(L(0, -20, 0, -10));
    // With "Line" as the current command the right button would add a zero-length line; the count
    // at the end checks that nothing was drawn.
    f->session.CurrentCommand.clear();
    clic(0, -15, Qt::RightButton);
    EXPECT_EQ(f->PickedRef.Kind, QStringLiteral("Line"));
    EXPECT_EQ(f->PickedRef.Index, 1);
    EXPECT_EQ(g().Lines.size(), 2u);
}

TEST_F(Editeur, FixCentreMovesTheDrawingAndEndsTheCommand)
{
    g().Lines.push_back(L(25, 40, 35, 50));
    g().Arcs.push_back(DraftArc{P(30, 30), 2, 0, 90, {}});
    f->optCommand[10]->click();
    // The clicked point becomes the origin, so (25, 40) is taken from every coordinate: (35, 50)
    // becomes (10, 10) and the arc's centre (30, 30) becomes (5, -10).
    clic(25, 40);
    EXPECT_FLOAT_EQ(g().Lines[0].P1.X, 0);
    EXPECT_FLOAT_EQ(g().Lines[0].P1.Y, 0);
    EXPECT_FLOAT_EQ(g().Lines[0].P2.X, 10);
    EXPECT_FLOAT_EQ(g().Lines[0].P2.Y, 10);
    EXPECT_FLOAT_EQ(g().Arcs[0].Center.X, 5);
    EXPECT_FLOAT_EQ(g().Arcs[0].Center.Y, -10);
    EXPECT_TRUE(f->session.CurrentCommand.isEmpty());
    EXPECT_FLOAT_EQ(f->CentrePoint.X, 0);
    // The next move releases the option buttons.
    EXPECT_TRUE(f->optCommand[10]->isChecked());
    // The command is already empty after the click, but its button stays pressed until the mouse
    // moves again.
    deplacer(1, 1);
    EXPECT_FALSE(f->optCommand[10]->isChecked());
}

// "Zoom +" right after "Zoom Global" shows half of what was shown, about the
// same middle; "Zoom -" shows one and a half times more.
TEST_F(Editeur, ZoomInAfterZoomGlobalShowsHalf)
{
    g().Lines.push_back(L(0, 0, 100, 10));
    f->cmdZoomAll->click();
    // A copy and not a reference, since the zoom buttons change the picture's scale and the old
    // values are compared below.
    const RenduDessin::Echelle avant = f->picDraw->echelle;
    const DraftLine e = NormalizeBox(GetDrawingExtents(Drawings(), 0));
    EXPECT_NEAR(avant.Width, e.P2.X - e.P1.X, 1e-4);
    f->cmdZoomIn->click();
    const RenduDessin::Echelle apres = f->picDraw->echelle;
    EXPECT_NEAR(apres.Width, avant.Width / 2, 1e-3);
    EXPECT_NEAR(apres.Left + apres.Width / 2, avant.Left + avant.Width / 2, 1e-3);
    EXPECT_NEAR(apres.Top + apres.Height / 2, avant.Top + avant.Height / 2, 1e-3);
    f->cmdZoomOut->click();
    // Zooming out starts from the halved width, so half and then one and a half times gives three
    // quarters of the first width, not the first width again.
    EXPECT_NEAR(f->picDraw->echelle.Width, avant.Width / 2 * 1.5, 1e-3);
}

// The view moves with the wheel (Shift: sideways; Ctrl: zoom), a drag with
// the middle button whatever the command, and the arrow keys; the scale stays.
TEST_F(Editeur, ViewMovesByWheelMiddleButtonAndKeys)
{
    const RenduDessin::Echelle depart = f->picDraw->echelle;
    // Takes the vertical turn before the horizontal one. The pixel delta is left empty, so the
    // handler has only the angle to go by; 120 is one notch of an ordinary wheel.
    auto molette = [this](int y, int x, Qt::KeyboardModifiers m) {
        const QPointF p = px(0, 0);
        QWheelEvent e(p, f->picDraw->mapToGlobal(p), QPoint(), QPoint(x, y), Qt::NoButton, m, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(f->picDraw, &e);
    };
    molette(120, 0, Qt::NoModifier); // up: the view shows what lies higher
    EXPECT_NEAR(f->picDraw->echelle.Top, depart.Top - depart.Height / 10, 1e-3);
    EXPECT_NEAR(f->picDraw->echelle.Left, depart.Left, 1e-3);
    EXPECT_NEAR(f->picDraw->echelle.Width, depart.Width, 1e-3);
    // With Shift the same vertical turn moves the view sideways: one notch down shifts it right by
    // a tenth of its width.
    molette(-120, 0, Qt::ShiftModifier);
    EXPECT_NEAR(f->picDraw->echelle.Left, depart.Left + depart.Width / 10, 1e-3);
    molette(120, 0, Qt::ControlModifier);
    EXPECT_NEAR(f->picDraw->echelle.Width, depart.Width / 1.25, 1e-3);

    vue(-50, -50, 50, 50);
    const RenduDessin::Echelle v = f->picDraw->echelle;
    f->optCommand[0]->click(); // a drawing command stays as it is
    souris(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, 0, 0);
    souris(QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, 10, 5);
    // The move has already shifted the view, so px gives another pixel here than it did for the
    // move. The offsets checked below hold because the release does not shift the view any
    // further.
    souris(QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, 10, 5);
    // The point under the cursor followed it: the view moved by (-10, -5).
    EXPECT_NEAR(f->picDraw->echelle.Left, v.Left - 10, 1e-2);
    // Top is a negated Y: the view going down 5 units raises it by 5.
    EXPECT_NEAR(f->picDraw->echelle.Top, v.Top + 5, 1e-2);
    EXPECT_EQ(f->session.CurrentCommand, "Line");
    EXPECT_TRUE(g().Lines.empty());

    // Back to the window v was read from, so v serves as the starting point for the keys too.
    vue(-50, -50, 50, 50);
    touche(f->picDraw, Qt::Key_Right);
    EXPECT_NEAR(f->picDraw->echelle.Left, v.Left + v.Width / 10, 1e-3);
    touche(f->picDraw, Qt::Key_Up);
    EXPECT_NEAR(f->picDraw->echelle.Top, v.Top - v.Height / 10, 1e-3);
    // The session's own window must follow the picture's scale after a key press.
    EXPECT_NEAR(f->session.ViewWindow.P1.X, f->picDraw->echelle.Left, 1e-3);
}

// The panel is as wide as its frames need in either language: every
// drawing command, "Arc" and "Translation" included, lies inside the
// visible part of the panel; a switch of language retitles the window's
// controls.
TEST_F(Editeur, PanelShowsEveryCommandInBothLanguagesAndFollowsASwitch)
{
    for (const int langue : {1036, 1033}) {
        SCOPED_TRACE(langue);
        settings().MYLangId = langue;
        // The lexicon has to be loaded for the new language before the event is sent, because the
        // window takes its texts from it when it retitles its controls.
        Ressource::Charger_Lexique();
        QEvent changement(QEvent::LanguageChange);
        QApplication::sendEvent(f, &changement);
        // New titles can change the sizes of the frames; the layout has to settle before positions
        // are measured.
        QApplication::processEvents();
        EXPECT_EQ(f->FrameFonction->title(), Ressource::Lire_Texte(10033));
        EXPECT_EQ(f->optCommand[11]->toolTip(), Ressource::Lire_Texte(10061));
        EXPECT_EQ(f->OptionType[0]->text(), Ressource::Lire_Texte(10008));
        EXPECT_EQ(f->mnuDetection->text(), Ressource::Lire_Texte(10104));
        auto* defil = f->findChild<QScrollArea*>(QStringLiteral("PictureMenuDefil"));
        ASSERT_NE(defil, nullptr);
        QWidget* vue = defil->viewport();
        for (QWidget* w : f->PictureMenu->findChildren<QWidget*>()) {
            if (!w->isVisible() || qobject_cast<QGroupBox*>(w) == nullptr)
                continue;
            // The right edge in the coordinates of the scroll area's visible part: a value beyond
            // its width means the frame is cut off or needs scrolling.
            const QPoint droite = w->mapTo(vue, QPoint(w->width(), 0));
            EXPECT_LE(droite.x(), vue->width()) << w->objectName().toStdString();
        }
        for (const int i : {5, 11}) {
            QToolButton* b = f->optCommand[size_t(i)];
            const QPoint coin = b->mapTo(vue, QPoint(b->width(), b->height() / 2));
            EXPECT_LE(coin.x(), vue->width()) << i;
        }
    }
    // The language is shared state that the fixture does not reset, so it is put back for the
    // tests that follow.
    settings().MYLangId = 1036;
    Ressource::Charger_Lexique();
}

// A box or a file dialog asked for by the editor's commands belongs to the
// editor window, so the main window does not come in front of it.
TEST_F(Editeur, DialogsBelongToTheEditorWindow)
{
    InterfaceQt interface(nullptr);
    ui::install(&interface);
    QApplication::setActiveWindow(f);
    QApplication::processEvents();
    // The dialog is expected to take the active window as its parent, so the check below means
    // nothing unless the editor really is active.
    ASSERT_EQ(QApplication::activeWindow(), f);
    QWidget* parent = nullptr;
    // The click below does not return while the modal box is open. The timer is set beforehand and
    // fires inside the box's own event loop, where it notes the parent and closes the box; without
    // it the test would hang.
    QTimer::singleShot(0, [&parent] {
        if (QWidget* m = QApplication::activeModalWidget()) {
            parent = m->parentWidget();
            m->close();
        }
    });
    f->cmdHelp->click();
    EXPECT_EQ(parent, f);
    // The interface is a local object, so it must be uninstalled before it goes out of scope.
    ui::install(nullptr);
}

TEST_F(Editeur, ZoomCommandZoomsToTheDraggedRectangle)
{
    f->optCommand[12]->click();
    // The rectangle is 40 wide and 15 high. The width and the top left corner are kept, and the
    // height follows from the picture's proportions rather than from the 15 units.
    glisser(-10, 10, 30, -5);
    const RenduDessin::Echelle& e = f->picDraw->echelle;
    EXPECT_NEAR(e.Left, -10, 1e-3);
    EXPECT_NEAR(e.Top, -10, 1e-3); // the top edge shows Y = 10
    EXPECT_NEAR(e.Width, 40, 1e-3);
    EXPECT_NEAR(e.Height, 40.0 * f->picDraw->height() / f->picDraw->width(), 1e-3);
}

TEST_F(Editeur, ToleranceOfZeroOrBelowIsRefused)
{
    struct Cas {
        const char* saisie;
        double dtol;
        const char* affiche;
    };
    const Cas cas[] = {{"0", 0.1, "0.1"}, {"-1", 0.1, "0.1"}, {"abc", 0.1, "0.1"}, {"0.05", 0.05, "0.05"}};
    for (const Cas& c : cas) {
        // Set anew for each case, so that a refused entry is seen to fall back to 0.1 and no case
        // depends on the one before.
        editor().DTol = 0.1;
        f->txtDTol->setText(QString::fromLatin1(c.saisie));
        // setText does not emit this signal; Qt emits it when the user presses Enter or leaves the
        // field.
        Q_EMIT f->txtDTol->editingFinished();
        EXPECT_DOUBLE_EQ(editor().DTol, c.dtol) << c.saisie;
        EXPECT_EQ(f->txtDTol->text(), QString::fromLatin1(c.affiche)) << c.saisie;
    }
}

TEST_F(Editeur, LayerTreeFiltersTheRedraw)
{
    f->Charger_dxf(testenv::fixture(QStringLiteral("dxf/holder.dxf")));
    ASSERT_EQ(f->TreeViewLayer->topLevelItemCount(), 1);
    QTreeWidgetItem* racine = f->TreeViewLayer->topLevelItem(0);
    EXPECT_EQ(racine->text(0), Ressource::Lire_Texte(10068));
    EXPECT_EQ(racine->childCount(), 5);
    QTreeWidgetItem* cut = nullptr;
    for (int i = 0; i < racine->childCount(); ++i)
        if (racine->child(i)->text(0) == QLatin1String("CUT"))
            cut = racine->child(i);
    ASSERT_NE(cut, nullptr);
    // Changing the current item from code has the same effect on the filter as choosing it with
    // the mouse.
    f->TreeViewLayer->setCurrentItem(cut);
    EXPECT_EQ(f->session.LayerFilter, QStringLiteral("CUT"));
    f->TreeViewLayer->setCurrentItem(racine);
    // An empty filter stands for all layers.
    EXPECT_TRUE(f->session.LayerFilter.isEmpty());
}

TEST_F(Editeur, RedrawShowsFilteredDrawingSelectionGridAndSnaps)
{
    g().Lines.push_back(L(0, 0, 10, 0));
    g().Lines.back().Props.Name = QStringLiteral("CUT");
    g().Lines.push_back(L(0, 0, 0, 10));
    g().Lines.back().Props.Name = QStringLiteral("NOCUT");
    f->session.SelectedRefs = {{QStringLiteral("Line"), 1}};
    f->chkGrid->setChecked(true);
    f->txtGridX->setText(QStringLiteral("5"));
    f->txtGridY->setText(QStringLiteral("5"));

    // Draws on a recording surface of 1000 x 1000 pixels showing a square of the given size
    // centred on the origin, and returns the list of what was drawn.
    auto dessiner = [&](double unites) {
        RenduDessin::SurfaceEnregistreuse s(1000, 1000);
        s.echelle = {-unites / 2, -unites / 2, unites, unites};
        f->RedrawOn(s, QStringLiteral("CUT"));
        return s;
    };
    using G = RenduDessin::SurfaceEnregistreuse::Genre;
    // 100 units over 1000 pixels: 5 units are 50 pixels, a 21 x 21 grid.
    {
        const auto s = dessiner(100);
        ASSERT_FALSE(s.traces.empty());
        EXPECT_EQ(s.traces.front().genre, G::Effacer);
        const auto seg = s.de(G::Segment);
        // The CUT line, then the selected NOCUT line in grey.
        ASSERT_EQ(seg.size(), 2u);
        EXPECT_DOUBLE_EQ(seg[0].x2, 10);
        EXPECT_EQ(seg[1].couleur, RenduDessin::Gris);
        EXPECT_DOUBLE_EQ(seg[1].y2, -10);
        int grille = 0, inverses = 0, snaps = 0, centre = 0;
        // Origin mark, grid dots, snap markers and centre are all recorded as points. The mode is
        // tested first, so the toggled origin mark is never counted by its colour.
        for (const auto& t : s.de(G::Point)) {
            if (t.mode == RenduDessin::ModeInverse)
                ++inverses;
            else if (t.couleur == 0)
                ++grille;
            else if (t.couleur == RenduDessin::RougeClair)
                ++snaps;
            else if (t.couleur == Green && t.largeur == 5)
                ++centre;
        }
        EXPECT_EQ(inverses, 1); // the origin mark
        EXPECT_EQ(grille, 21 * 21);
        // Three points for each of two lines; both start at (0, 0), and that shared end counts
        // twice.
        EXPECT_EQ(snaps, 6); // ends and middles of both lines, whatever the filter
        EXPECT_EQ(centre, 1);
    }
    // 5 units under 2 pixels: no grid dots, the origin mark still toggled.
    {
        // 5000 units over 1000 pixels make a grid step of 5 units just one pixel wide.
        const auto s = dessiner(5000);
        int grille = 0, inverses = 0;
        for (const auto& t : s.de(G::Point)) {
            if (t.mode == RenduDessin::ModeInverse)
                ++inverses;
            else if (t.couleur == 0)
                ++grille;
        }
        EXPECT_EQ(inverses, 1);
        EXPECT_EQ(grille, 0);
    }
}

TEST_F(Editeur, InformationWindowHasOneNodePerKind)
{
    for (int i = 0; i < 3; ++i)
        g().Lines.push_back(L(0, float(i), 10, float(i)));
    f->mnuInfoElement->trigger();
    Frm_InfoElement* info = f->infoElement();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->windowTitle(), Ressource::Lire_Texte(10111));
    ASSERT_EQ(info->TreeViewInfoElement->topLevelItemCount(), 1);
    EXPECT_EQ(info->TreeViewInfoElement->topLevelItem(0)->text(0), QStringLiteral("Line ( 3 )"));
    info->resize(300, 200);
    QApplication::processEvents();
    EXPECT_EQ(info->TreeViewInfoElement->geometry(), QRect(0, 0, 300, 200));
}

TEST_F(Editeur, PreviewAndPrintUseTheDrawingExtentsWithAMargin)
{
    g().Lines.push_back(L(0, 0, 100, 50));
    f->MnuPreview_Click();
    PreviewForm* pv = f->preview();
    ASSERT_NE(pv, nullptr);
    EXPECT_EQ(pv->windowTitle(), Ressource::Lire_Texte(10112));
    const DraftLine e = NormalizeBox(GetDrawingExtents(Drawings(), 0));
    EXPECT_NEAR(pv->echelle.Left, e.P1.X - 15, 1e-4);
    EXPECT_NEAR(pv->echelle.Top, -e.P2.Y - 15, 1e-4);
    // The margin of 15 lies on both sides, hence 30 on the width. For extents of exactly 0..100 by
    // 0..50 the view would start at (-15, -65) and be 130 wide.
    EXPECT_NEAR(pv->echelle.Width, e.P2.X - e.P1.X + 30, 1e-4);
    EXPECT_NEAR(pv->echelle.Height, pv->echelle.Width * pv->image.height() / pv->image.width(), 1e-4);
    int nonBlancs = 0;
    for (int y = 0; y < pv->image.height(); ++y)
        for (int x = 0; x < pv->image.width(); ++x)
            if (pv->image.pixel(x, y) != qRgb(255, 255, 255))
                ++nonBlancs;
    EXPECT_GT(nonBlancs, 50);

    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    // Printing to a PDF file needs no printer on the machine, and the file's size shows that a
    // page was written.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("profil.pdf")));
    EXPECT_TRUE(f->imprimerSur(printer));
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("profil.pdf"))).size(), 500);
}

TEST_F(Editeur, ServicesShowLoadAndClose)
{
    delete f;
    // The services are to create their own window, so the fixture's is removed first; null keeps
    // TearDown from deleting it twice.
    f = nullptr;
    frmDXFCAD::installerServices();
    ASSERT_TRUE(EditeurProfil::Disponible());
    EditeurProfil::Ouvrir_Dessin(testenv::fixture(QStringLiteral("dxf/holder.dxf")));
    // Passing false only asks for the existing window, which is why null can show further down
    // that it is gone.
    frmDXFCAD* w = frmDXFCAD::instance(false);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(EditeurProfil::valeurs().EditeurProfilCharge);
    EXPECT_TRUE(editor().EditorOpen);
    EXPECT_EQ(editor().ProfilImport, -1);
    EXPECT_FALSE(Drawings()[0].Lines.empty());
    EXPECT_TRUE(w->windowTitle().contains(QStringLiteral("holder.dxf")));
    EditeurProfil::services().Fermer();
    // Closing leaves the window to be deleted later, and no event loop runs here to do it, so the
    // pending deletion is carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmDXFCAD::instance(false), nullptr);
    EXPECT_FALSE(EditeurProfil::valeurs().EditeurProfilCharge);
    EXPECT_FALSE(editor().EditorOpen);
}

TEST_F(Editeur, ScreenshotsOfTheEditorPreviewAndInformation)
{
    f->Charger_dxf(testenv::fixture(QStringLiteral("dxf/holder.dxf")));
    f->chkGrid->setChecked(true);
    f->CommandSelectBox->click();
    const DraftLine v = NormalizeBox(f->session.ViewWindow);
    // A rectangle over the upper part of the holder.
    glisser(v.P1.X + 1, v.P2.Y - 1, v.P2.X - 1, (v.P1.Y + v.P2.Y) / 2);
    ASSERT_FALSE(f->session.SelectedRefs.empty());
    f->Redraw(f->session.LayerFilter);
    QApplication::processEvents();
    EXPECT_FALSE(f->SnapPoints.empty());
    EXPECT_TRUE(f->grab().save(Sortie(QStringLiteral("profile_editor.png"))));
    // The centre point in green, the selection in grey, the snap markers in light red.
    int vert = 0, gris = 0, rose = 0;
    const QImage& img = f->picDraw->image;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // The mask drops the alpha byte, so that the colours compare as plain RGB values.
            const QRgb c = img.pixel(x, y) & 0xFFFFFF;
            vert += c == 0x00FF00;
            gris += c == 0x7F7F7F;
            rose += c == 0xFF7F7F;
        }
    // The centre is a single small mark, so any green pixel will do, while the selection and the
    // snap markers must cover more than a few.
    EXPECT_GT(vert, 0);
    EXPECT_GT(gris, 10);
    EXPECT_GT(rose, 10);

    f->MnuPreview_Click();
    QApplication::processEvents();
    EXPECT_TRUE(f->preview()->grab().save(Sortie(QStringLiteral("profile_editor_preview.png"))));
    f->mnuInfoElement_Click();
    QApplication::processEvents();
    EXPECT_GE(f->infoElement()->TreeViewInfoElement->topLevelItemCount(), 3);
    EXPECT_TRUE(f->infoElement()->grab().save(Sortie(QStringLiteral("profile_editor_info.png"))));
}
