// Selection routines of the profile editor.

#include "profile_editor/moddrafting_selection.h"

#include <cmath>

namespace modDrafting {

namespace {

// Finds elements of a drawing by window, pick, layer, type or size. The Select routines check the
// drawing index, test each element and pass the hits to AppendSelected, which writes them to the
// list at the shared SelectedCount; PickElement returns a single hit through its arguments and
// leaves the selection alone. Window tests run through WindowTest, which hands each hit to a
// callback that decides whether to go on. For an insert, InsertMeetsBox places the block's content
// in a temporary drawing and calls WindowTest again on that.
const QString kPoint = QStringLiteral("Point");
const QString kLine = QStringLiteral("Line");
const QString kArc = QStringLiteral("Arc");
const QString kEllipse = QStringLiteral("Ellipse");
const QString kSpline = QStringLiteral("Spline");
const QString kPolyLine = QStringLiteral("PolyLine");
const QString kText = QStringLiteral("Text");
const QString kFace = QStringLiteral("Face");
const QString kInsert = QStringLiteral("Insert");

// Receives each element found; true stops the search.
using Emit = std::function<bool(const QString& kind, int index)>;

bool Valid(const Drawings_t& d, int drawing)
{
    return drawing >= 0 && drawing < static_cast<int>(d.size());
}

// Starting at 1 means a polyline with fewer than two vertices touches nothing. No segment from the
// last vertex back to the first is tested.
bool PolyLineTouchesBox(const DraftLine& box, const DraftPolyLine& p)
{
    for (size_t v = 1; v < p.Vertices.size(); ++v)
        if (LineTouchesBox(box, MakeLine(p.Vertices[v - 1], p.Vertices[v])))
            return true;
    return false;
}

// The text is reduced to one line made from its rotation, position and width; its height plays no
// part.
bool TextTouchesBox(const DraftLine& box, const DraftText& t)
{
    return LineTouchesBox(box, RayLine(t.Rotation, t.Position, t.TextWidth, false));
}

// Only the three edges are tested, not whether the box lies within the face.
bool FaceTouchesBox(const DraftLine& box, const DraftFace& f)
{
    return LineTouchesBox(box, MakeLine(f.Corners[0], f.Corners[1])) ||
           LineTouchesBox(box, MakeLine(f.Corners[1], f.Corners[2])) ||
           LineTouchesBox(box, MakeLine(f.Corners[2], f.Corners[0]));
}

// The box must be normalised, as for the other tests here. The cheaper point tests come before the
// crossing test.
bool EllipseMeetsBox(const DraftLine& box, const DraftEllipse& e)
{
    if (PointInBox(box, EllipseCenter(e)) && EllipseInBox(box, e))
        return true;
    if (PointInBox(box, EllipsePoint(e, e.StartAngle)) || PointInBox(box, EllipsePoint(e, e.EndAngle)))
        return true;
    return EllipseCrossesBox(box, e);
}

// Declared ahead because InsertMeetsBox and WindowTest call each other.
bool WindowTest(const DraftLine& box, const Drawings_t& d, int drawing, int depth, const Emit& report);

// Whether the content an insert places meets the box. Nested inserts are
// followed to MaxInsertDepth so that a block inserting itself ends.
bool InsertMeetsBox(const DraftLine& box, const Drawings_t& d, const DraftInsert& insert, int depth)
{
    // Inserts of the drawing itself have depth 0 and each nesting adds one, so depths 0 to 15 are
    // expanded and depth 16 counts as empty.
    if (depth >= MaxInsertDepth)
        return false;
    // TransformBlock gets a copy, so the insert stored in the drawing cannot change during a
    // search.
    DraftInsert placed = insert;
    Drawings_t temp;
    TransformBlock(d, placed, temp);
    bool found = false;
    // Nested inserts are looked up in temp from here on, not in d. If temp comes back without a
    // drawing, WindowTest finds nothing and the insert is not met.
    WindowTest(box, temp, 0, depth + 1, [&found](const QString&, int) {
        // One hit settles the question, so returning true ends the inner search at once.
        found = true;
        return true;
    });
    return found;
}

// Returns true only when report asked to stop, not when something was merely found. The geometry
// test stands left of &&, so report is called for hits alone.
bool WindowTest(const DraftLine& box, const Drawings_t& d, int drawing, int depth, const Emit& report)
{
    if (!Valid(d, drawing))
        return false;
    const Drawing& g = d[drawing];
    for (int i = 0; i < static_cast<int>(g.Points.size()); ++i)
        if (PointInBox(box, g.Points[i]) && report(kPoint, i))
            return true;
    for (int i = 0; i < static_cast<int>(g.Lines.size()); ++i)
        if (LineTouchesBox(box, g.Lines[i]) && report(kLine, i))
            return true;
    for (int i = 0; i < static_cast<int>(g.Arcs.size()); ++i)
        if (ArcMeetsBox(box, g.Arcs[i]) && report(kArc, i))
            return true;
    for (int i = 0; i < static_cast<int>(g.Ellipses.size()); ++i)
        if (EllipseMeetsBox(box, g.Ellipses[i]) && report(kEllipse, i))
            return true;
    for (int i = 0; i < static_cast<int>(g.Splines.size()); ++i)
        if (SplineInBox(box, g.Splines[i]) && report(kSpline, i))
            return true;
    for (int i = 0; i < static_cast<int>(g.PolyLines.size()); ++i)
        if (PolyLineTouchesBox(box, g.PolyLines[i]) && report(kPolyLine, i))
            return true;
    for (int i = 0; i < static_cast<int>(g.Texts.size()); ++i)
        if (TextTouchesBox(box, g.Texts[i]) && report(kText, i))
            return true;
    for (int i = 0; i < static_cast<int>(g.Faces.size()); ++i)
        if (FaceTouchesBox(box, g.Faces[i]) && report(kFace, i))
            return true;
    for (int i = 0; i < static_cast<int>(g.Inserts.size()); ++i)
        if (InsertMeetsBox(box, d, g.Inserts[i], depth) && report(kInsert, i))
            return true;
    return false;
}

// The result points into pts and is valid only until that list is cleared or grows.
const DraftPoint* FirstBlue(const PointList& pts)
{
    for (const DraftPoint& p : pts)
        if (p.Props.Color == Blue)
            return &p;
    return nullptr;
}

// Every element of every kind (points first, inserts last) passing the test.
template <typename Test>
void SelectAllKinds(const Drawing& g, RefList& list, const Test& keep)
{
    // Works for any array whose elements carry Props; the order of the calls below is the order of
    // the selection.
    auto scan = [&](const QString& kind, const auto& a) {
        for (int i = 0; i < static_cast<int>(a.size()); ++i)
            if (keep(a[i].Props))
                AppendSelected(list, kind, i);
    };
    scan(kPoint, g.Points);
    scan(kLine, g.Lines);
    scan(kArc, g.Arcs);
    scan(kEllipse, g.Ellipses);
    scan(kSpline, g.Splines);
    scan(kPolyLine, g.PolyLines);
    scan(kText, g.Texts);
    scan(kFace, g.Faces);
    scan(kInsert, g.Inserts);
}

} // namespace

void AppendSelected(RefList& list, const QString& kind, int index)
{
    // A reference to the shared count, so the increment below is seen by every later call.
    int& count = editor().SelectedCount;
    if (count < 0)
        count = 0;
    // With a count of 2 and five entries, the last three are dropped and the new one lands at
    // index 2. If the list is shorter than the count, default entries fill the gap.
    list.resize(static_cast<size_t>(count));
    list.push_back({kind, index});
    ++count;
}

DraftLine NormalizeBox(const DraftLine& box)
{
    // Each axis is ordered by itself: corners (5, 1) and (2, 4) become (2, 1) and (5, 4).
    DraftLine b = box;
    if (b.P1.X > b.P2.X)
        SwapValues(b.P1.X, b.P2.X);
    if (b.P1.Y > b.P2.Y)
        SwapValues(b.P1.Y, b.P2.Y);
    return b;
}

bool ArcMeetsBox(const DraftLine& box, const DraftArc& a)
{
    // The differences are positive only for a normalised box. The comparison is strict, so an arc
    // of radius 3 passes the first test only if both sides exceed 6.
    const float w = box.P2.X - box.P1.X, h = box.P2.Y - box.P1.Y;
    if (PointInBox(box, a.Center) && w > 2 * a.Radius && h > 2 * a.Radius)
        return true;
    if (PointInBox(box, ArcPoint(a, a.StartAngle)) || PointInBox(box, ArcPoint(a, a.EndAngle)))
        return true;
    return ArcCrossesBox(box, a);
}

void SelectWindow(const DraftLine& rectangle, const Drawings_t& d, int drawing, RefList& list)
{
    const DraftLine box = NormalizeBox(rectangle);
    // The callback returns false, so the scan runs to the end and collects every hit. An insert is
    // listed as itself, never as the elements inside it.
    WindowTest(box, d, drawing, 0, [&list](const QString& kind, int i) {
        AppendSelected(list, kind, i);
        return false;
    });
}

// Points win over curves, and within a kind the lowest index wins, not the nearest element. When
// nothing is found, ref and hit keep their former values.
bool PickElement(double unitsX, double unitsY, const Drawings_t& d, int drawing, const DraftPoint& at,
                 ElementRef& ref, DraftPoint& hit, const std::function<void(const DraftLine&)>& sides)
{
    if (!Valid(d, drawing))
        return false;
    // With 0.5 units per pixel the half width is 2.5. The absolute value accepts an axis with
    // negative scale and keeps x1 <= x2 and y1 <= y2, so the box needs no NormalizeBox.
    const double hx = std::abs(10 * unitsX) / 2, hy = std::abs(10 * unitsY) / 2;
    const float x1 = float(at.X - hx), x2 = float(at.X + hx), y1 = float(at.Y - hy), y2 = float(at.Y + hy);
    DraftLine box = LineFromCoords(x1, y1, x2, y2);
    const DraftLine side[4] = {LineFromCoords(x1, y1, x2, y1), LineFromCoords(x1, y2, x2, y2),
                               LineFromCoords(x1, y1, x1, y2), LineFromCoords(x2, y1, x2, y2)};
    if (sides)
        for (const DraftLine& s : side)
            sides(s);
    const Drawing& g = d[drawing];
    auto found = [&](const QString& kind, int i, const DraftPoint* p) {
        ref.Kind = kind;
        ref.Index = i;
        // An insert passes no point, and hit then stays as the caller left it.
        if (p)
            hit = *p;
        return true;
    };
    for (int i = 0; i < static_cast<int>(g.Points.size()); ++i)
        if (PointInBox(box, g.Points[i]))
            return found(kPoint, i, &g.Points[i]);
    // Curves: an intersection with a side lying on both.
    auto crossing = [&](const QString& kind, int n, const auto& intersect) {
        PointList pts;
        for (int i = 0; i < n; ++i)
            for (const DraftLine& s : side) {
                // Emptied for each pair of element and side, so that FirstBlue sees the points of
                // this pair alone.
                pts.clear();
                intersect(i, s, pts);
                // found copies the point into hit while pts still exists.
                if (const DraftPoint* p = FirstBlue(pts))
                    return found(kind, i, p);
            }
        return false;
    };
    if (crossing(kLine, int(g.Lines.size()),
                 [&](int i, const DraftLine& s, PointList& p) { IntersectLineLine(s, g.Lines[i], p); }))
        return true;
    if (crossing(kArc, int(g.Arcs.size()),
                 [&](int i, const DraftLine& s, PointList& p) { IntersectLineArc(s, g.Arcs[i], p); }))
        return true;
    if (crossing(kEllipse, int(g.Ellipses.size()),
                 [&](int i, const DraftLine& s, PointList& p) { IntersectLineEllipse(s, g.Ellipses[i], p); }))
        return true;
    if (crossing(kSpline, int(g.Splines.size()),
                 [&](int i, const DraftLine& s, PointList& p) { IntersectSplineLine(g.Splines[i], s, p); }))
        return true;
    if (crossing(kPolyLine, int(g.PolyLines.size()),
                 [&](int i, const DraftLine& s, PointList& p) { IntersectPolyLineLine(g.PolyLines[i], s, p); }))
        return true;
    // The hit point reported for a text is its position and for a face its first corner, not the
    // place where the box met it.
    for (int i = 0; i < static_cast<int>(g.Texts.size()); ++i)
        if (TextTouchesBox(box, g.Texts[i]))
            return found(kText, i, &g.Texts[i].Position);
    for (int i = 0; i < static_cast<int>(g.Faces.size()); ++i)
        if (FaceTouchesBox(box, g.Faces[i]))
            return found(kFace, i, &g.Faces[i].Corners[0]);
    for (int i = 0; i < static_cast<int>(g.Inserts.size()); ++i)
        if (InsertMeetsBox(box, d, g.Inserts[i], 0))
            return found(kInsert, i, nullptr);
    return false;
}

void SelectLayer(const QString& layer, const Drawings_t& d, int drawing, RefList& list)
{
    if (!Valid(d, drawing))
        return;
    // SameLayer ignores case, so "cut" also picks elements on "CUT". Unlike CountOnLayer, this
    // covers points, texts, faces and inserts too.
    SelectAllKinds(d[drawing], list, [&layer](const DraftLayer& p) { return SameLayer(p.Name, layer); });
}

void SelectOtherLayers(const Drawings_t& d, int drawing, RefList& list, const QString& a, const QString& b)
{
    if (!Valid(d, drawing))
        return;
    // An element is taken when it lies on neither layer; giving the same name twice excludes just
    // that one.
    SelectAllKinds(d[drawing], list, [&](const DraftLayer& p) { return !SameLayer(p.Name, a) && !SameLayer(p.Name, b); });
}

void SelectOtherTypes(const Drawings_t& d, int drawing, RefList& list)
{
    if (!Valid(d, drawing))
        return;
    const Drawing& g = d[drawing];
    // Takes every index of the kind without a test. Lines, arcs and polylines are the kinds not
    // passed to it.
    auto all = [&](const QString& kind, size_t n) {
        for (int i = 0; i < static_cast<int>(n); ++i)
            AppendSelected(list, kind, i);
    };
    all(kPoint, g.Points.size());
    all(kEllipse, g.Ellipses.size());
    all(kSpline, g.Splines.size());
    all(kText, g.Texts.size());
    all(kFace, g.Faces.size());
    all(kInsert, g.Inserts.size());
}

void SelectHorizontal(const Drawings_t& d, int drawing, RefList& list)
{
    if (!Valid(d, drawing))
        return;
    const Drawing& g = d[drawing];
    // Only the difference in Y counts, whatever the length, so a line of zero length passes as
    // well.
    for (int i = 0; i < static_cast<int>(g.Lines.size()); ++i)
        if (std::fabs(g.Lines[i].P1.Y - g.Lines[i].P2.Y) < 0.005f)
            AppendSelected(list, kLine, i);
    for (int i = 0; i < static_cast<int>(g.Arcs.size()); ++i) {
        // The difference is not reduced to one turn: 0 to 360 gives 360 and passes, as do equal
        // angles, while 350 to 10 gives 340 and does not.
        const float span = std::fabs(g.Arcs[i].StartAngle - g.Arcs[i].EndAngle);
        if (span < 0.1f || span > 359.9f)
            AppendSelected(list, kArc, i);
    }
}

void SelectSmall(const Drawings_t& d, int drawing, RefList& list)
{
    if (!Valid(d, drawing))
        return;
    const Drawing& g = d[drawing];
    // Both comparisons are strict, so an element exactly as large as DTol is not selected.
    const float tol = static_cast<float>(editor().DTol);
    for (int i = 0; i < static_cast<int>(g.Lines.size()); ++i)
        if (LineLength(g.Lines[i]) < tol)
            AppendSelected(list, kLine, i);
    for (int i = 0; i < static_cast<int>(g.Arcs.size()); ++i)
        if (g.Arcs[i].Radius < tol)
            AppendSelected(list, kArc, i);
}

} // namespace modDrafting
