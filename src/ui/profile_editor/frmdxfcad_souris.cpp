// The profile editor's drawing commands: starting them, the mouse press,
// move and release on the drawing area, snapping, adding the drawn element,
// the selection with the mouse, zoom and pan.

#include "ui/profile_editor/frmdxfcad.h"

#include "core/editeurprofil.h"
#include "core/ressource.h"
#include "core/vb.h"
#include "profile_editor/moddrafting_selection.h"
#include "profile_editor/moduleselection.h"
#include "ui/profile_editor/icones_editeur.h"
#include "ui/profile_editor/rendudessin.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QSet>
#include <QToolButton>
#include <cmath>

using namespace modDrafting;

namespace {

// The names are the keys that the press, move and release handlers compare with
// session.CurrentCommand, so a name changed here must change there too. clics is the highest
// ClickCount a figure reaches before the release that completes it: for "Arc" the count goes 1, 2,
// 3 and the next release adds the arc and sets it back to 0.
struct Commande {
    const char* nom;
    int clics;
};
// The commands of the option buttons 0..12: name and points needed.
const Commande Commandes[13] = {
    {"Line", 1},   {"PolyLine", 1},       {"Spline", 1},     {"3 Point Arc", 2}, {"Circle", 1},
    {"Arc", 3},    {"Closed Ellipse", 2}, {"Ellipse", 4},    {"Box Select", 1},  {"Ajout Cote", 2},
    {"DCenter", 0}, {"Pan", 0},            {"Zoom", 0},
};

// Narrows the double coordinates to the float ones of the drawing and leaves the point's other
// fields at their defaults.
DraftPoint Point(double x, double y)
{
    DraftPoint p;
    p.X = static_cast<float>(x);
    p.Y = static_cast<float>(y);
    return p;
}

// Rounds as the position is written with three decimals and read back.
double TroisDecimales(double v) { return vb::Val(vb::Format(v, QStringLiteral("0.000"))); }

// Gives the drawing that the editor works on and creates it when the list is empty, so callers can
// use index 0 afterwards without a test of their own.
Drawing& Drawing0()
{
    Drawings_t& d = Drawings();
    if (d.empty()) {
        d.resize(1);
        d[0].Name = QStringLiteral("0");
    }
    return d[0];
}

// Leaves one default entry rather than an empty list. The DCenter command takes an Order of two or
// more entries as a sign that there is a contour to chain, so this state counts as no order.
void ResetOrder() { Drawing0().Order.assign(1, ElementRef{}); }

} // namespace

// The click count restarts at 0, so the next press initialises a new figure in CreateMDown. Index
// 11 is "Pan", the one command with the hand cursor. An index outside 0..12 keeps the current
// command and only refreshes the snap points.
void frmDXFCAD::StartCommand(int index)
{
    if (index >= 0 && index < 13) {
        session.ClickCount = 0;
        picDraw->setCursor(index == 11 ? IconesEditeur::curseurMain() : QCursor(Qt::CrossCursor));
        session.CurrentCommand = QString::fromLatin1(Commandes[index].nom);
        session.ClicksNeeded = Commandes[index].clics;
    }
    GetSnap();
}

// ---- Snapping ------------------------------------------------------------------------------------

void frmDXFCAD::Snap(float& x, float& y)
{
    // Works in two stages on x and y in place: first the grid, then the nearest snap point. The
    // distance to the points is measured from the position the grid has already given, not from
    // the raw cursor.
    try {
        // The figure being drawn snaps to its own points, its rubber vertex
        // (the cursor itself) excepted.
        std::vector<DraftPoint> propres;
        if (session.ClickCount > 0) {
            if (session.CurrentCommand == QLatin1String("PolyLine"))
                propres = NewPolyLine.Vertices;
            else if (session.CurrentCommand == QLatin1String("Spline"))
                propres = NewSpline.Points;
            // VertexCount is the index of the rubber vertex, so cutting the copy to that length
            // keeps just the vertices already placed. Without the cut the cursor would find itself
            // at distance 0.
            if (!propres.empty() && static_cast<int>(propres.size()) > VertexCount)
                propres.resize(static_cast<size_t>(VertexCount));
        }
        // With a step of 5, x = 12.5 gives floor(2.5 + 0.5) * 5 = 15 and x = -12.5 gives
        // floor(-2.5 + 0.5) * 5 = -10. A step of zero or less leaves its axis as it was, which
        // also avoids a division by zero.
        if (chkSnapGrid->isChecked()) {
            GridX = static_cast<float>(vb::Val(txtGridX->text()));
            GridY = static_cast<float>(vb::Val(txtGridY->text()));
            // Halfway between two nodes goes to the higher one.
            if (GridX > 0)
                x = static_cast<float>(std::floor(double(x) / GridX + 0.5) * GridX);
            if (GridY > 0)
                y = static_cast<float>(std::floor(double(y) / GridY + 0.5) * GridY);
        }
        // The reach is 8 pixels converted to drawing units, so it feels the same on screen at each
        // zoom level.
        const double limite = 8 * std::abs(unitesParPixelX());
        // A negative value means that no point within reach has been found yet.
        double meilleure = -1;
        DraftPoint choisi;
        auto examiner = [&](const DraftPoint& p) {
            const double d = std::hypot(double(p.X) - x, double(p.Y) - y);
            // Of equally near points the later wins.
            if (d <= limite && (meilleure < 0 || d <= meilleure)) {
                meilleure = d;
                choisi = p;
            }
        };
        // The figure's own points are examined after the drawing's, so on equal distance they win.
        for (const DraftPoint& p : SnapPoints)
            examiner(p);
        for (const DraftPoint& p : propres)
            examiner(p);
        if (meilleure >= 0) {
            x = choisi.X;
            y = choisi.Y;
        }
    } catch (const std::exception&) {
    }
}

// Rebuilds the list and paints it at once. Callers that also redraw the picture call this
// afterwards, so that the markers are painted over the finished drawing.
void frmDXFCAD::GetSnap()
{
    reconstruireSnap();
    picDraw->peindre([this](RenduDessin::Surface& s) {
        RenduDessin::DrawPoints(s, SnapPoints, RenduDessin::ModeCopie, RenduDessin::RougeClair, 3, QString());
    });
}

// Refills SnapPoints from the three check boxes. The order counts: Snap prefers the later of
// equally near points, so an intersection wins over an edit point, and an edit point over an end
// or middle point. If an exception interrupts the work, the points gathered up to then stay in
// use.
void frmDXFCAD::reconstruireSnap()
{
    SnapPoints.clear();
    try {
        const Drawing& g = Drawing0();
        const RefList l = ListElements(g);
        PointList pts;
        if (chkSnapEndMid->isChecked())
            for (const ElementRef& r : l) {
                EndMidPoints(g, r, pts);
                AppendPoints(pts, SnapPoints);
            }
        if (chkSnapEdit->isChecked())
            for (const ElementRef& r : l) {
                EditPoints(g, r, pts);
                AppendPoints(pts, SnapPoints);
            }
        if (chkSnapIntersect->isChecked()) {
            IntersectAll(g, l, pts, true);
            AppendPoints(pts, SnapPoints);
        }
    } catch (const std::exception&) {
    }
}

// ---- Mouse -------------------------------------------------------------------------------------------

void frmDXFCAD::CreateMDown(Qt::MouseButton, Qt::KeyboardModifiers, double px, double py)
{
    // The picture's Y axis points down and the drawing's points up, hence the sign change on y.
    // The move and release handlers convert in the same way, so the positions of all three can be
    // compared.
    float x = static_cast<float>(TroisDecimales(px)), y = static_cast<float>(-TroisDecimales(py));
    Snap(x, y);
    CursorPoint.X = x;
    CursorPoint.Y = y;
    SessionEditeur& s = session;
    // A count beyond what the command needs belongs to no running figure, so the press starts a
    // fresh one.
    if (s.ClickCount > s.ClicksNeeded)
        s.ClickCount = 0;
    // In the middle of a figure a press only moves the cursor point. The initialisation below must
    // run just once per figure, since it would wipe the points already placed; the count itself
    // advances on release, in CreateMUp.
    if (s.ClickCount > 0)
        return;
    MarkerShown = true;
    // Each new figure starts from these same properties on layer "0". The branches below copy them
    // into the element being drawn.
    NewProps = DraftLayer{};
    NewProps.Name = QStringLiteral("0");
    NewProps.Color = Blue;
    NewProps.Width = 1;
    NewProps.Style = 0;
    NewProps.Font = QStringLiteral("Arial");
    const QString& c = s.CurrentCommand;
    if (c == QLatin1String("Pan")) {
        // Pan remembers the drawing point under the cursor at the press; CreateMMove shifts the
        // scale until that point lies under the cursor again.
        PanX = x;
        PanY = y;
    } else if (c == QLatin1String("Zoom")) {
        // While the zoom rectangle is dragged, its Y values are kept in the picture's direction,
        // so a press at drawing height 30 is stored as -30. CreateMUp turns them back before it
        // applies the window.
        session.ViewWindow.P1 = Point(x, -y);
        session.ViewWindow.P2 = Point(x, -y);
    } else if (c == QLatin1String("Ajout Cote")) {
        // A dimension is counted with DimensionClicks on the presses, not with ClickCount on the
        // releases. The first two presses give the measured points, the third fixes the position
        // and adds the result to the drawing.
        ++DimensionClicks;
        Cote& d = NewDimension;
        if (DimensionClicks == 1) {
            d.Props = DraftLayer{};
            d.Props.Name = QStringLiteral("2");
            d.Props.Number = 2;
            d.Props.Color = Blue;
            d.Props.Width = 1;
            d.Props.Style = 0;
            d.Props.Font = QStringLiteral("Arial");
            d.Lines[0].Props = d.Props;
            d.Lines[0].P1 = Point(x, y);
            d.Lines[0].P2 = Point(x, y);
            // Marks the dimension as not yet laid out, so the third press knows whether cote has
            // run for these points.
            coteEnCours_ = false;
        } else if (DimensionClicks == 2) {
            // The second measured point. The three lines and the text share the properties set at
            // the first press, and the text height must be known before cote runs, because a
            // vertical dimension uses it to place the text.
            d.Lines[1].P1 = Point(x, y);
            d.Lines[1].P2 = Point(x, y);
            d.Lines[2].Props = d.Props;
            d.Text.Props = d.Props;
            d.Lines[1].Props = d.Props;
            d.Text.Height = static_cast<float>(vb::Val(TextSize_Value->text()));
            d.Text.Text.clear();
        } else {
            Drawing& g = Drawing0();
            // Moves after the second press have normally laid the dimension out already. Without
            // any move in between it is laid out here from the press position, so that no
            // unfinished lines are added.
            if (!coteEnCours_)
                cote(x, y);
            {
                // The dimension is stored as three ordinary lines and a text, not as one element,
                // so nothing ties the parts together afterwards.
                AppendLines({d.Lines[0], d.Lines[1], d.Lines[2]}, g.Lines);
                AppendTexts({d.Text}, g.Texts);
            }
            DimensionClicks = 0;
            coteEnCours_ = false;
            Redraw(s.LayerFilter);
        }
    } else if (c == QLatin1String("Box Select")) {
        s.SelectBox.P1 = Point(x, y);
        s.SelectBox.P2 = Point(x, y);
    } else if (c == QLatin1String("Line")) {
        NewLine.Props = NewProps;
    } else if (c == QLatin1String("Circle") || c == QLatin1String("Arc")) {
        NewArc.Props = NewProps;
        // A full turn by default: a circle keeps it, while "Arc" replaces both angles with its
        // third and fourth releases.
        NewArc.StartAngle = 0;
        NewArc.EndAngle = 360;
        NewArc.Radius = 0;
        NewLine.Props = NewProps;
    } else if (c == QLatin1String("Closed Ellipse") || c == QLatin1String("Ellipse")) {
        NewEllipse.Props = NewProps;
        // The closed ellipse keeps this full range; "Ellipse" overwrites it with its last two
        // releases.
        NewEllipse.StartAngle = 0;
        NewEllipse.EndAngle = 360;
        NewEllipse.Segments = 32;
        NewLine.Props = NewProps;
    } else if (c == QLatin1String("Spline") || c == QLatin1String("PolyLine")) {
        // The figure starts with a single vertex, the rubber one at index 0, which follows the
        // cursor until the first release fixes it.
        VertexCount = 0;
        SplineShown = false;
        NewLine.P1 = CursorPoint;
        NewLine.P2 = CursorPoint;
        NewLine.Props = NewProps;
        if (c == QLatin1String("Spline")) {
            NewSpline = DraftSpline{};
            NewSpline.Props.Color = Blue;
            NewSpline.Props.Style = 0;
            NewSpline.Props.Width = 1;
            NewSpline.Points.assign(1, CursorPoint);
        } else {
            NewPolyLine = DraftPolyLine{};
            NewPolyLine.Props = NewProps;
            NewPolyLine.Vertices.assign(1, CursorPoint);
        }
    } else if (c == QLatin1String("3 Point Arc")) {
        // All three points start on the cursor, so none keeps a value from the previous arc.
        for (DraftPoint& p : ArcPoints)
            p = CursorPoint;
        NewArc.Props = NewProps;
        NewArc.StartAngle = 0;
        NewArc.EndAngle = 360;
        NewArc.Radius = 0;
    }
}

// Lays out the dimension for a cursor at x, y: Lines[0] and Lines[1] run from the measured points
// to the cursor's height or side, Lines[2] is the dimension line between them. It can be called
// again on each move, because the measured points, the P1 of the first two lines, are never
// changed here.
void frmDXFCAD::cote(double x, double y)
{
    Cote& d = NewDimension;
    const DraftPoint a = d.Lines[0].P1, b = d.Lines[1].P1;
    const DraftPoint m = LineMidPoint(MakeLine(a, b));
    // The larger extent decides the direction. Points (0, 0) and (10, 4) differ by 10 and 4, so
    // the dimension is horizontal and measures 10; equal extents give a vertical one.
    if (std::abs(a.X - b.X) > std::abs(a.Y - b.Y)) {
        // The dimension line lies 2 units from the ends of the extension lines. The side is read
        // from P2 as it stands before this call, so this must come before P2 is overwritten. With
        // P2 above the middle and y = 20, the extension lines end at 20 and the dimension line is
        // at 18.
        const float c = d.Lines[0].P2.Y > m.Y ? -2.f : 2.f;
        d.Lines[0].P2 = Point(a.X, y);
        d.Lines[1].P2 = Point(b.X, y);
        d.Lines[2].P1 = Point(a.X, y + c);
        d.Lines[2].P2 = Point(b.X, y + c);
        d.Text.Rotation = 0;
        DraftPoint p = LineMidPoint(d.Lines[2]);
        // The text follows the cursor along the dimension line instead of staying in its middle.
        p.X = static_cast<float>(x);
        d.Text.Position = p;
    } else {
        // The same layout turned by a quarter: the measure runs along Y, the offset of 2 is taken
        // along X, and the text is turned by 90 degrees and shifted left by its own height.
        const float c = d.Lines[0].P2.X > m.X ? -2.f : 2.f;
        d.Lines[0].P2 = Point(x, a.Y);
        d.Lines[1].P2 = Point(x, b.Y);
        d.Lines[2].P1 = Point(x + c, a.Y);
        d.Lines[2].P2 = Point(x + c, b.Y);
        d.Text.Rotation = 90;
        DraftPoint p = LineMidPoint(d.Lines[2]);
        p.X -= d.Text.Height;
        p.Y = static_cast<float>(y);
        d.Text.Position = p;
    }
    // The value is the length of the dimension line, so it is the horizontal or vertical distance
    // and not the direct one between the two points.
    d.Text.Text = vb::Format(LineLength(d.Lines[2]), QStringLiteral("0.00"));
    coteEnCours_ = true;
}

// Updates the preview of the running figure without fixing anything: the New... fields take the
// value they would get if the button were released here. CreateMUp later writes the same fields
// for the same ClickCount, so a change to one usually needs the matching change in the other.
void frmDXFCAD::CreateMMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers, double px, double py)
{
    setWindowTitle(titre() + QStringLiteral(" -- (") + vb::Format(CursorPoint.X, QStringLiteral("0.000")) +
                   QLatin1Char(',') + vb::Format(CursorPoint.Y, QStringLiteral("0.000")) + QLatin1Char(')'));
    float x = static_cast<float>(TroisDecimales(px)), y = static_cast<float>(-TroisDecimales(py));
    Snap(x, y);
    SessionEditeur& s = session;
    const QString& c = s.CurrentCommand;
    // Once no command is left, the option buttons are released on the next move. The flag is
    // cleared first, so this happens once per request.
    if (c.isEmpty() && ReleaseOptions) {
        ReleaseOptions = false;
        relacherOptions();
    }
    // A move with the right button held leaves the cursor point and the figure alone.
    if (buttons & Qt::RightButton)
        return;
    const bool tenu = buttons != Qt::NoButton;
    // Pan keeps the cursor marker still, since here the picture moves and not the point.
    if (c != QLatin1String("Pan")) {
        CursorPoint.X = x;
        CursorPoint.Y = y;
        CursorPoint.Props.Width = 4;
        CursorPoint.Props.Color = Red;
        CursorPoint.Props.Style = 0;
        MarkerShown = true;
    }
    const int n = s.ClickCount;
    if (c == QLatin1String("Pan")) {
        if (tenu) {
            // PanX and PanY stay fixed during the drag, as each shift brings the grabbed point
            // back under the cursor. Grabbed at X = 10 with the cursor now reading 13, Left drops
            // by 3 and the same pixel reads 10 again.
            picDraw->echelle.Top += y - PanY;
            picDraw->echelle.Left += PanX - x;
            const RenduDessin::Echelle& e = picDraw->echelle;
            // The session's window must follow the shifted scale, with Y turned upwards: the
            // bottom edge is -(Top + Height), the top edge -Top. Recording it as applied too keeps
            // appliquerVue from setting the scale again for the same view.
            s.ViewWindow = LineFromCoords(float(e.Left), float(-(e.Top + e.Height)), float(e.Left + e.Width),
                                          float(-e.Top));
            vueAppliquee_ = s.ViewWindow;
            vueValide_ = true;
            picDraw->peindre([](RenduDessin::Surface& sf) {
                sf.effacer();
                RenduDessin::DrawDrawing(sf, Drawings(), 0, RenduDessin::ModeCopie, -1, 0, QString());
            });
        }
    } else if (c == QLatin1String("Zoom")) {
        if (tenu)
            s.ViewWindow.P2 = Point(x, -y);
    } else if (c == QLatin1String("Ajout Cote")) {
        if (DimensionClicks >= 2)
            cote(x, y);
    } else if (c == QLatin1String("Box Select")) {
        if (tenu)
            s.SelectBox.P2 = Point(x, y);
    } else if (c == QLatin1String("Line")) {
        if (n == 0)
            NewLine.P1 = NewLine.P2 = CursorPoint;
        else
            NewLine.P2 = CursorPoint;
    } else if (c == QLatin1String("Circle")) {
        if (n == 0) {
            NewLine.P1 = CursorPoint;
        } else {
            NewLine.P1 = NewArc.Center;
            NewLine.P2 = CursorPoint;
            // NewLine serves as the radius line: with the centre at (0, 0) and the cursor at (3,
            // 4) the radius becomes 5.
            NewArc.Radius = LineLength(NewLine);
        }
    } else if (c == QLatin1String("Arc")) {
        if (n == 0) {
            NewLine.P1 = CursorPoint;
        } else if (n == 1) {
            NewLine.P1 = NewArc.Center;
            NewLine.P2 = CursorPoint;
            NewArc.Radius = LineLength(NewLine);
        } else {
            NewLine.P1 = NewArc.Center;
            NewLine.P2 = CursorPoint;
            if (n == 2)
                NewArc.StartAngle = LineAngle(NewLine);
            else
                NewArc.EndAngle = LineAngle(NewLine);
        }
    } else if (c == QLatin1String("Closed Ellipse") || c == QLatin1String("Ellipse")) {
        if (n == 0) {
            NewLine.P1 = CursorPoint;
        } else if (n == 1) {
            // The line joins the two foci at this stage; from the next one on it starts from the
            // centre instead.
            NewLine.P1 = NewEllipse.Focus1;
            NewLine.P2 = CursorPoint;
            NewEllipse.Focus2 = CursorPoint;
        } else {
            NewLine.P1 = EllipseCenter(NewEllipse);
            NewLine.P2 = CursorPoint;
            if (n == 2)
                NewEllipse.OnCurve = CursorPoint;
            else if (c == QLatin1String("Ellipse") && n == 3)
                NewEllipse.StartAngle = EllipseParamFromAngle(LineAngle(NewLine), NewEllipse);
            else if (c == QLatin1String("Ellipse") && n == 4)
                NewEllipse.EndAngle = EllipseParamFromAngle(LineAngle(NewLine), NewEllipse);
        }
    } else if (c == QLatin1String("3 Point Arc")) {
        // An arc needs two fixed points before the cursor can serve as the third.
        if (n >= 2) {
            ArcPoints[2] = CursorPoint;
            ArcThrough3Points(ArcPoints, NewArc);
        }
    } else if (c == QLatin1String("Spline")) {
        if (n == 0) {
            if (!NewSpline.Points.empty())
                NewSpline.Points[0] = CursorPoint;
        } else {
            NewLine.P2 = CursorPoint;
            // Only the rubber vertex at index VertexCount follows the cursor. The bounds test
            // covers a move that comes before the list has been set up for this figure.
            if (VertexCount >= 0 && VertexCount < static_cast<int>(NewSpline.Points.size()))
                NewSpline.Points[size_t(VertexCount)] = CursorPoint;
            SplineShown = true;
        }
    } else if (c == QLatin1String("PolyLine")) {
        if (n == 0) {
            if (!NewPolyLine.Vertices.empty())
                NewPolyLine.Vertices[0] = CursorPoint;
        } else {
            NewLine.P2 = CursorPoint;
            if (VertexCount >= 0 && VertexCount < static_cast<int>(NewPolyLine.Vertices.size()))
                NewPolyLine.Vertices[size_t(VertexCount)] = CursorPoint;
        }
    }
    picDraw->update();
}

// Advances the figure: each release fixes one point or value according to ClickCount, and the last
// one hands the element to AddElement, resets the count and redraws. Pan, zoom and the selection
// do their work here without touching the count.
void frmDXFCAD::CreateMUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, double px, double py)
{
    float x = static_cast<float>(TroisDecimales(px)), y = static_cast<float>(-TroisDecimales(py));
    Snap(x, y);
    CursorPoint.X = x;
    CursorPoint.Y = y;
    CursorPoint.Props.Width = 3;
    CursorPoint.Props.Color = Blue;
    SessionEditeur& s = session;
    const QString c = s.CurrentCommand;
    auto dessiner = [this](const std::function<void(RenduDessin::Surface&)>& f) { picDraw->peindre(f); };
    using RenduDessin::ModeCopie;

    // The right button only picks the element under the cursor into PickedRef. It returns before
    // the command branches, so a figure in progress keeps its count and points; with nothing hit,
    // the former pick stays.
    if (button == Qt::RightButton) {
        try {
            ElementRef r;
            DraftPoint hit;
            if (PickElement(unitesParPixelX(), unitesParPixelY(), Drawings(), 0, CursorPoint, r, hit))
                PickedRef = r;
        } catch (const std::exception&) {
        }
        Redraw(s.LayerFilter);
        picDraw->update();
        return;
    }

    PanX = x;
    PanY = y;
    bool figure = false;
    if (c == QLatin1String("Zoom")) {
        DraftLine w = s.ViewWindow;
        // Undoes the sign used while dragging, so the window is in drawing coordinates. ZoomWindow
        // then puts its corners in order, and that ordered window is what the session keeps.
        w.P1.Y = -w.P1.Y;
        w.P2.Y = -w.P2.Y;
        ZoomWindow(w);
        s.ViewWindow = w;
        Redraw(s.LayerFilter);
    } else if (c == QLatin1String("Pan")) {
        Redraw(s.LayerFilter);
    } else if (c == QLatin1String("Box Select")) {
        // Called for its side effect: it makes sure that drawing 0 exists before the calls below
        // use index 0.
        Drawing0();
        // A release within 0.01 units of the press on both axes counts as a click; anything larger
        // is a selection rectangle.
        if (std::abs(s.SelectBox.P1.X - CursorPoint.X) < 0.01f && std::abs(s.SelectBox.P1.Y - CursorPoint.Y) < 0.01f) {
            // A click adds the element under the cursor; it never removes anything.
            ElementRef r;
            DraftPoint hit;
            if (PickElement(unitesParPixelX(), unitesParPixelY(), Drawings(), 0, s.SelectBox.P1, r, hit))
                AddRef(s.SelectedRefs, r);
        } else {
            s.SelectBox.P2 = CursorPoint;
            // Other modifier bits are masked out and the rest compared exactly, so Ctrl with Alt
            // is neither of the two cases. Ctrl keeps the earlier selection and adds the box to
            // it, Ctrl+Shift takes the box out of it, and anything else starts with nothing kept.
            const Qt::KeyboardModifiers m = shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
            const bool ctrl = m == Qt::ControlModifier;
            const bool ctrlShift = m == (Qt::ControlModifier | Qt::ShiftModifier);
            RefList garde;
            if (ctrl || ctrlShift)
                AppendSelection(s.SelectedRefs, garde);
            SelectWindow(s.SelectBox, Drawings(), 0, s.SelectedRefs);
            // Removal works by renaming to "BLANK". With A and B selected and a box that finds B
            // and C, B is blanked in the kept list and both B and C in the new one, so only A
            // keeps its kind. With nothing selected before, Ctrl+Shift acts like a plain box.
            if (!s.SelectedRefs.empty() && ctrlShift && !garde.empty()) {
                for (ElementRef& r : s.SelectedRefs) {
                    // The kept entries must be compared before r itself is renamed, as its kind is
                    // part of the match.
                    for (ElementRef& k : garde)
                        if (k.Kind == r.Kind && k.Index == r.Index)
                            k.Kind = QStringLiteral("BLANK");
                    r.Kind = QStringLiteral("BLANK");
                }
            }
            AppendSelection(garde, s.SelectedRefs);
        }
        ShowSelCount();
        Redraw(s.LayerFilter);
    } else if (c == QLatin1String("DCenter")) {
        // The clicked point becomes the origin: the whole drawing moves by the opposite amount,
        // and the centre point is reset to match.
        MoveDrawing(0, -x, -y);
        CentrePoint = DraftPoint{};
        s.LayerFilter.clear();
        ZoomCentre();
        const bool import = EditeurProfil::valeurs().ProfilImport || editor().ProfilImport != 0;
        if (import && Drawing0().Order.size() >= 2)
            ModuleSelection::Contour_Chaine(Drawings(), 0, Green, 2);
        Redraw(s.LayerFilter);
        // DCenter works once; clearing the command keeps a further click from moving the drawing
        // again.
        s.CurrentCommand.clear();
    } else if (c == QLatin1String("Line")) {
        figure = true;
        if (s.ClickCount == 0) {
            NewLine.P1 = CursorPoint;
            NewLine.P2 = CursorPoint;
            s.ClickCount = 1;
        } else {
            NewLine.P2 = CursorPoint;
            AddElement(QStringLiteral("Line"));
            // In a chain the end of this line becomes the start of the next and ClickCount stays
            // at 1, so the next release already completes another line.
            if (chkChain->isChecked()) {
                NewLine.P1 = NewLine.P2;
            } else {
                s.ClickCount = 0;
                MarkerShown = false;
            }
            Redraw(s.LayerFilter);
        }
    } else if (c == QLatin1String("Circle") || c == QLatin1String("Arc")) {
        figure = true;
        if (s.ClickCount == 0) {
            NewLine.P1 = NewLine.P2 = CursorPoint;
            NewArc.Center = CursorPoint;
            // The centre takes only the cursor's position, not the marker's width and colour.
            NewArc.Center.Props = DraftLayer{};
            s.ClickCount = 1;
        } else if (c == QLatin1String("Circle")) {
            NewLine.P1 = NewArc.Center;
            NewLine.P2 = CursorPoint;
            NewArc.Radius = LineLength(NewLine);
            AddElement(QStringLiteral("Arc"));
            s.ClickCount = 0;
            Redraw(s.LayerFilter);
        } else {
            NewLine.P1 = NewArc.Center;
            NewLine.P2 = CursorPoint;
            // The three later releases set the radius, the start angle and the end angle in turn.
            // The distance of the cursor no longer matters once the radius is fixed, only its
            // direction from the centre.
            if (s.ClickCount == 1) {
                NewArc.Radius = LineLength(NewLine);
                s.ClickCount = 2;
            } else if (s.ClickCount == 2) {
                NewArc.StartAngle = LineAngle(NewLine);
                s.ClickCount = 3;
            } else {
                NewArc.EndAngle = LineAngle(NewLine);
                AddElement(QStringLiteral("Arc"));
                s.ClickCount = 0;
                Redraw(s.LayerFilter);
            }
        }
    } else if (c == QLatin1String("Closed Ellipse") || c == QLatin1String("Ellipse")) {
        figure = true;
        const int n = s.ClickCount;
        const bool ferme = c == QLatin1String("Closed Ellipse");
        if (n == 0) {
            NewLine.P1 = NewLine.P2 = CursorPoint;
            // Both foci and the curve point start together; the second release sets the other
            // focus and the third a point on the curve. That completes a closed ellipse, while an
            // open one goes on to its two angles.
            NewEllipse.Focus1 = NewEllipse.Focus2 = NewEllipse.OnCurve = CursorPoint;
            s.ClickCount = 1;
        } else if (n == 1) {
            NewEllipse.Focus2 = CursorPoint;
            NewLine.P1 = EllipseCenter(NewEllipse);
            NewLine.P2 = CursorPoint;
            const DraftLine l = NewLine;
            dessiner([&](RenduDessin::Surface& sf) { RenduDessin::DrawLine(sf, l, ModeCopie, -1, 0, QString()); });
            s.ClickCount = 2;
        } else if (n == 2) {
            NewEllipse.OnCurve = CursorPoint;
            if (ferme) {
                NewEllipse.Segments = 32;
                AddElement(QStringLiteral("Ellipse"));
                s.ClickCount = 0;
                Redraw(s.LayerFilter);
            } else {
                s.ClickCount = 3;
            }
        } else {
            NewLine.P1 = EllipseCenter(NewEllipse);
            NewLine.P2 = CursorPoint;
            const float t = EllipseParamFromAngle(LineAngle(NewLine), NewEllipse);
            if (n == 3) {
                NewEllipse.StartAngle = t;
                s.ClickCount = 4;
            } else {
                NewEllipse.EndAngle = t;
                NewEllipse.Segments = 32;
                AddElement(QStringLiteral("Ellipse"));
                s.ClickCount = 0;
                Redraw(s.LayerFilter);
            }
        }
    } else if (c == QLatin1String("3 Point Arc")) {
        figure = true;
        const int n = s.ClickCount;
        if (n == 0) {
            ArcPoints[0] = CursorPoint;
            const DraftPoint m = CursorPoint;
            dessiner([&](RenduDessin::Surface& sf) { RenduDessin::DrawPoint(sf, m, ModeCopie, -1, 0, QString()); });
            s.ClickCount = 1;
        } else if (n == 1) {
            // The third point starts on the second and follows the cursor from then on, so the arc
            // is computed again on each move and once more at the last release.
            ArcPoints[1] = ArcPoints[2] = CursorPoint;
            ArcThrough3Points(ArcPoints, NewArc);
            s.ClickCount = 2;
        } else {
            ArcPoints[2] = CursorPoint;
            ArcThrough3Points(ArcPoints, NewArc);
            AddElement(QStringLiteral("Arc"));
            s.ClickCount = 0;
            Redraw(s.LayerFilter);
        }
    } else if (c == QLatin1String("Spline") || c == QLatin1String("PolyLine")) {
        figure = true;
        const DraftPoint m = CursorPoint;
        dessiner([&](RenduDessin::Surface& sf) { RenduDessin::DrawPoint(sf, m, ModeCopie, -1, 0, QString()); });
        std::vector<DraftPoint>& pts = c == QLatin1String("Spline") ? NewSpline.Points : NewPolyLine.Vertices;
        DraftPoint p = CursorPoint;
        p.Props = DraftLayer{};
        // Guarantees that the index exists before the write, whatever length the list has.
        if (VertexCount >= static_cast<int>(pts.size()))
            pts.resize(size_t(VertexCount) + 1);
        pts[size_t(VertexCount)] = p;
        NewLine.P1 = p;
        NewLine.P2 = p;
        // The vertex just placed is followed by a new rubber vertex on the same spot, so after
        // three releases the list holds four points, the last of them not yet part of the figure.
        ++VertexCount;
        pts.resize(size_t(VertexCount) + 1);
        pts[size_t(VertexCount)] = p;
        SplineShown = false;
        // Both counters rise together, from 0 and 1 to 1 and 2 and so on, so the count never
        // passes the limit in CreateMDown and the number of vertices stays open. This branch does
        // not end the figure itself.
        ++s.ClickCount;
        ++s.ClicksNeeded;
    }
    // Every release of a drawing command drops the stored order, even one that does not yet add an
    // element.
    if (figure)
        ResetOrder();
    GetSnap();
    picDraw->update();
}

// ---- Selection count ----------------------------------------------------------------------------

void frmDXFCAD::ShowSelCount()
{
    try {
        // Counts distinct pairs of kind and index, so an element listed twice is shown as one. The
        // index alone would not do, since lines and arcs are numbered in separate lists.
        QSet<QPair<QString, int>> vus;
        for (const ElementRef& r : session.SelectedRefs)
            vus.insert({r.Kind, r.Index});
        setWindowTitle(titre() + QStringLiteral(" (") + QString::number(vus.size()) + Ressource::Lire_Texte(10912));
    } catch (const std::exception&) {
    }
}

// ---- Adding the drawn element ----------------------------------------------------------------------

void frmDXFCAD::AddElement(const QString& kind)
{
    // Stores the matching New... field in drawing 0; a kind not listed here adds nothing. The
    // caller must have filled the field first, and the redraw is left to it as well.
    try {
        Drawing& g = Drawing0();
        if (kind == QLatin1String("Point"))
            g.Points.push_back(NewPoint);
        else if (kind == QLatin1String("Line"))
            g.Lines.push_back(NewLine);
        else if (kind == QLatin1String("Arc"))
            g.Arcs.push_back(NewArc);
        else if (kind == QLatin1String("Ellipse"))
            g.Ellipses.push_back(NewEllipse);
        else if (kind == QLatin1String("Spline")) {
            // The rubber vertex is not part of the figure.
            if (!NewSpline.Points.empty())
                NewSpline.Points.pop_back();
            g.Splines.push_back(NewSpline);
        } else if (kind == QLatin1String("PolyLine")) {
            if (!NewPolyLine.Vertices.empty())
                NewPolyLine.Vertices.pop_back();
            g.PolyLines.push_back(NewPolyLine);
        } else if (kind == QLatin1String("Text"))
            g.Texts.push_back(NewText);
        else if (kind == QLatin1String("Insert"))
            g.Inserts.push_back(NewInsert);
    } catch (const std::exception&) {
        editor().SelectedCount = 0;
    }
}

// ---- Zoom ----------------------------------------------------------------------------------------------

void frmDXFCAD::ZoomWindow(DraftLine& w)
{
    // Orders the corners in the caller's own line, so that P1 ends up lower left and P2 upper
    // right whichever way the rectangle was drawn.
    if (w.P1.X > w.P2.X)
        SwapValues(w.P1.X, w.P2.X);
    if (w.P1.Y > w.P2.Y)
        SwapValues(w.P1.Y, w.P2.Y);
    const double lw = double(w.P2.X) - w.P1.X, lh = double(w.P2.Y) - w.P1.Y;
    // A window without width or height gives no usable scale, so the view stays as it was and is
    // not recorded as applied.
    if (lw == 0 || lh == 0)
        return;
    const double pw = picDraw->width() > 0 ? picDraw->width() : 1;
    const double ph = picDraw->height() > 0 ? picDraw->height() : 1;
    RenduDessin::Echelle& e = picDraw->echelle;
    // The picture's upper left corner is set on the window's left and upper edges; the sign of Y
    // changes because the scale counts downwards.
    e.Left = w.P1.X;
    e.Top = -double(w.P2.Y);
    // The longer side sets the scale and the other follows from the picture's proportions, so a
    // unit is equally long on both axes. A window of 40 by 10 in a picture of 800 by 600 pixels
    // gives a width of 40 and a height of 30.
    if (lw > lh) {
        e.Width = lw;
        e.Height = e.Width * (ph / pw);
    } else {
        e.Height = lh;
        e.Width = e.Height * (pw / ph);
    }
    vueAppliquee_ = w;
    vueValide_ = true;
}

// Brings the picture's scale to the session's window, but only when that differs from the one last
// applied. The exact comparison is meant for unchanged copies, not for computed values.
void frmDXFCAD::appliquerVue()
{
    const DraftLine& v = session.ViewWindow;
    const DraftLine& a = vueAppliquee_;
    if (vueValide_ && v.P1.X == a.P1.X && v.P1.Y == a.P1.Y && v.P2.X == a.P2.X && v.P2.Y == a.P2.Y)
        return;
    // ZoomWindow may swap the corners of its argument, so it gets a copy and the session's window
    // is left untouched.
    DraftLine w = v;
    ZoomWindow(w);
}

void frmDXFCAD::ZoomCentre()
{
    // The session takes the drawing's extents into ViewWindow and redraws,
    // which brings the picture's scale to them.
    session.ZoomCentre();
}

void frmDXFCAD::ZoomPic(double level)
{
    if (level == 0)
        return;
    // About the middle of what is shown: a positive level shows that many
    // times less, a negative one that many times more. (Shrinking the
    // drawing's extents by the view's size left nothing to show after a
    // zoom to the whole drawing.)
    const RenduDessin::Echelle& e = picDraw->echelle;
    // Level 2 gives a factor of 2, so a width of 100 becomes 50; level -2 gives 0.5, so it becomes
    // 200. The test for 0 above protects the division.
    const double facteur = level > 0 ? level : -1 / level;
    const double cx = e.Left + e.Width / 2, cy = -(e.Top + e.Height / 2);
    // Half sizes, measured from the middle to each edge.
    const double w = e.Width / facteur / 2, h = e.Height / facteur / 2;
    // Written as !(w > 0) so that a NaN is refused too; the view then stays unchanged.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h))
        return;
    session.ViewWindow = LineFromCoords(float(cx - w), float(cy - h), float(cx + w), float(cy + h));
    ZoomWindow(session.ViewWindow);
    Redraw(session.LayerFilter);
}

// Drops the whole selection and shows the full drawing again. The snap points come last, so their
// markers are painted on the picture redrawn by ZoomCentre.
void frmDXFCAD::picDraw_DblClick()
{
    editor().SelectedCount = 0;
    session.SelectedRefs.clear();
    ZoomCentre();
    GetSnap();
}
