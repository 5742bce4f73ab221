// Placing a block's content by an insert, and the extents of a selection.

#include "profile_editor/moddrafting.h"

#include <algorithm>

namespace modDrafting {

namespace {

// The placed element takes the insert's layer but keeps its own look.
void TakeLayer(DraftLayer& props, const DraftLayer& insertProps)
{
    const int32_t color = props.Color;
    const int16_t width = props.Width, style = props.Style;
    props = insertProps;
    props.Color = color;
    props.Width = width;
    props.Style = style;
}

} // namespace

void TransformBlock(const Drawings_t& d, DraftInsert& insert, Drawings_t& result)
{
    if (insert.ScaleX == 0)
        insert.ScaleX = 1;
    if (insert.ScaleY == 0)
        insert.ScaleY = 1;
    const int b = FindDrawing(d, insert.BlockName);
    result.assign(d.size() > 0 ? d.size() : 1, Drawing{});
    for (size_t i = 1; i < d.size(); ++i)
        result[i] = d[i];
    Drawing& r = result[0];
    r.Name = insert.BlockName;
    if (b < 0)
        return;
    const Drawing& g = d[b]; // a copy is not needed: result[0] is distinct from d
    const float sx = insert.ScaleX, sy = insert.ScaleY;
    const double rot = insert.Rotation;
    const DraftPoint origin;
    const float dx = insert.Position.X, dy = insert.Position.Y;
    const DraftLayer& ip = insert.Props;

    for (const DraftPoint& e : g.Points) {
        DraftPoint p = MovePoint(RotatePoint(ScalePoint(e, sx, sy), origin, rot), dx, dy);
        TakeLayer(p.Props, ip);
        r.Points.push_back(p);
    }
    for (const DraftLine& e : g.Lines) {
        DraftLine l = MoveLine(RotateLine(ScaleLine(e, sx, sy), origin, rot), dx, dy);
        TakeLayer(l.Props, ip);
        r.Lines.push_back(l);
    }
    const bool unit = sx == 1 && sy == 1;
    std::vector<DraftPolyLine> arcPolys, ellipsePolys;
    auto placePoly = [&](const DraftPolyLine& p) {
        DraftPolyLine q = MovePolyLine(RotatePolyLine(ScalePolyLine(p, sx, sy), origin, rot), dx, dy);
        TakeLayer(q.Props, ip);
        return q;
    };
    for (const DraftArc& e : g.Arcs) {
        if (unit) {
            DraftArc a = MoveArc(RotateArc(e, origin, rot), dx, dy);
            TakeLayer(a.Props, ip);
            r.Arcs.push_back(a);
        } else {
            arcPolys.push_back(placePoly(ArcToPolyLine(e)));
        }
    }
    for (const DraftEllipse& e : g.Ellipses) {
        if (unit) {
            DraftEllipse el = MoveEllipse(RotateEllipse(e, origin, rot), dx, dy);
            TakeLayer(el.Props, ip);
            r.Ellipses.push_back(el);
        } else {
            ellipsePolys.push_back(placePoly(EllipseToPolyLine(e)));
        }
    }
    for (const DraftSpline& e : g.Splines) {
        DraftSpline s = MoveSpline(RotateSpline(ScaleSpline(e, sx, sy), origin, rot), dx, dy);
        TakeLayer(s.Props, ip);
        r.Splines.push_back(s);
    }
    r.PolyLines = std::move(arcPolys);
    AppendPolyLines(ellipsePolys, r.PolyLines);
    for (const DraftPolyLine& e : g.PolyLines)
        r.PolyLines.push_back(placePoly(e));
    for (const DraftText& e : g.Texts) {
        DraftText t = MoveText(RotateText(ScaleText(e, sx, sy), origin, rot), dx, dy);
        TakeLayer(t.Props, ip);
        r.Texts.push_back(t);
    }
    for (const DraftInsert& e : g.Inserts) {
        DraftInsert n = MoveInsert(RotateInsert(ScaleInsert(e, sx, sy), origin, rot), dx, dy);
        n.Props = ip;
        r.Inserts.push_back(n);
    }
}

void ExplodeInsert(Drawings_t& d, int drawing, int index)
{
    if (drawing < 0 || drawing >= static_cast<int>(d.size()))
        return;
    if (index < 0 || index >= static_cast<int>(d[drawing].Inserts.size()))
        return;
    Drawings_t t;
    TransformBlock(d, d[drawing].Inserts[index], t);
    MergeDrawings(t, d);
    DeleteElement(d[drawing], QStringLiteral("Insert"), index);
}

namespace {

// The box of the points of a selection, grown by a twentieth each way.
struct ExtentsBox {
    float minX = 32000, minY = 32000, maxX = -32000, maxY = -32000;
    bool any = false;
    void add(const DraftPoint& p)
    {
        any = true;
        minX = std::min(minX, p.X);
        minY = std::min(minY, p.Y);
        maxX = std::max(maxX, p.X);
        maxY = std::max(maxY, p.Y);
    }
    // Without any line the selection has nothing but its marked points;
    // with none of those either there is no box.
    DraftLine result(bool hadLines) const
    {
        DraftLine box;
        if (!hadLines && !any)
            return box;
        float x0 = minX - (maxX - minX) / 20;
        float x1 = maxX + (maxX - x0) / 20;
        float y0 = minY - (maxY - minY) / 20;
        float y1 = maxY + (maxY - y0) / 20;
        box.P1.X = x0;
        box.P1.Y = y0;
        box.P2.X = x1;
        box.P2.Y = y1;
        return box;
    }
};

// The same box, for a drawing without inserts, read from the drawing as it
// stands: every curve taken as the polyline it is drawn as, without a
// copy of the drawing (the view is framed after each step of a detection,
// on drawings of a million lines).
DraftLine SelectionExtentsNoInserts(const RefList& sel, const Drawing& g)
{
    auto marks = [](size_t n) { return std::vector<char>(n, 0); };
    std::vector<char> points = marks(g.Points.size()), lines = marks(g.Lines.size()), arcs = marks(g.Arcs.size()),
                      ellipses = marks(g.Ellipses.size()), splines = marks(g.Splines.size()),
                      polylines = marks(g.PolyLines.size());
    auto mark = [](std::vector<char>& m, int i) {
        if (i >= 0 && i < static_cast<int>(m.size()))
            m[static_cast<size_t>(i)] = 1;
    };
    for (const ElementRef& r : sel) {
        if (r.Kind == QLatin1String("Point"))
            mark(points, r.Index);
        else if (r.Kind == QLatin1String("Line"))
            mark(lines, r.Index);
        else if (r.Kind == QLatin1String("Arc"))
            mark(arcs, r.Index);
        else if (r.Kind == QLatin1String("Ellipse"))
            mark(ellipses, r.Index);
        else if (r.Kind == QLatin1String("Spline"))
            mark(splines, r.Index);
        else if (r.Kind == QLatin1String("PolyLine"))
            mark(polylines, r.Index);
    }
    ExtentsBox e;
    bool hadLines = !g.Lines.empty();
    // A curve gives lines between its points when it has two at least.
    auto curve = [&](const DraftPolyLine& p, bool marked) {
        if (p.Vertices.size() < 2)
            return;
        hadLines = true;
        if (marked)
            for (const DraftPoint& v : p.Vertices)
                e.add(v);
    };
    auto marked = [](const std::vector<char>& m, size_t i, const DraftLayer& props) {
        return m[i] != 0 || props.Number == -99;
    };
    for (size_t i = 0; i < g.Points.size(); ++i)
        if (marked(points, i, g.Points[i].Props))
            e.add(g.Points[i]);
    for (size_t i = 0; i < g.Lines.size(); ++i)
        if (marked(lines, i, g.Lines[i].Props)) {
            e.add(g.Lines[i].P1);
            e.add(g.Lines[i].P2);
        }
    for (size_t i = 0; i < g.Arcs.size(); ++i)
        curve(ArcToPolyLine(g.Arcs[i]), marked(arcs, i, g.Arcs[i].Props));
    for (size_t i = 0; i < g.Ellipses.size(); ++i)
        curve(EllipseToPolyLine(g.Ellipses[i]), marked(ellipses, i, g.Ellipses[i].Props));
    for (size_t i = 0; i < g.Splines.size(); ++i)
        curve(SplineToPolyLine(g.Splines[i]), marked(splines, i, g.Splines[i].Props));
    for (size_t i = 0; i < g.PolyLines.size(); ++i)
        curve(g.PolyLines[i], marked(polylines, i, g.PolyLines[i].Props));
    return e.result(hadLines);
}

} // namespace

DraftLine GetSelectionExtents(const RefList& sel, const Drawings_t& d, int drawing)
{
    DraftLine box;
    if (sel.empty() || drawing < 0 || drawing >= static_cast<int>(d.size()))
        return box;
    if (d[drawing].Inserts.empty())
        return SelectionExtentsNoInserts(sel, d[drawing]);
    Drawings_t w = d;
    Drawing& g = w[drawing];
    auto mark = [](auto& a, int i) {
        if (i >= 0 && i < static_cast<int>(a.size()))
            a[i].Props.Number = -99;
    };
    for (const ElementRef& r : sel) {
        if (r.Kind == QLatin1String("Point"))
            mark(g.Points, r.Index);
        else if (r.Kind == QLatin1String("Line"))
            mark(g.Lines, r.Index);
        else if (r.Kind == QLatin1String("Arc"))
            mark(g.Arcs, r.Index);
        else if (r.Kind == QLatin1String("Ellipse"))
            mark(g.Ellipses, r.Index);
        else if (r.Kind == QLatin1String("Spline"))
            mark(g.Splines, r.Index);
        else if (r.Kind == QLatin1String("PolyLine"))
            mark(g.PolyLines, r.Index);
        else if (r.Kind == QLatin1String("Insert"))
            mark(g.Inserts, r.Index);
    }
    for (int i = static_cast<int>(w[drawing].Inserts.size()) - 1; i >= 0; --i)
        ExplodeInsert(w, drawing, i);
    Drawing& h = w[drawing];
    for (int i = static_cast<int>(h.Arcs.size()) - 1; i >= 0; --i)
        ExplodeArc(h, i);
    for (int i = static_cast<int>(h.Ellipses.size()) - 1; i >= 0; --i)
        ExplodeEllipse(h, i);
    for (int i = static_cast<int>(h.Splines.size()) - 1; i >= 0; --i)
        ExplodeSpline(h, i);
    for (int i = static_cast<int>(h.PolyLines.size()) - 1; i >= 0; --i)
        ExplodePolyLine(h, i);
    const bool hadLines = !h.Lines.empty();
    for (int i = static_cast<int>(h.Lines.size()) - 1; i >= 0; --i)
        LineToPoints(h, i);

    ExtentsBox e;
    for (const DraftPoint& p : h.Points)
        if (p.Props.Number == -99)
            e.add(p);
    return e.result(hadLines);
}

DraftLine GetDrawingExtents(const Drawings_t& d, int drawing)
{
    if (drawing < 0 || drawing >= static_cast<int>(d.size()))
        return DraftLine{};
    return GetSelectionExtents(ListElements(d[drawing]), d, drawing);
}

} // namespace modDrafting
