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

DraftLine GetSelectionExtents(const RefList& sel, const Drawings_t& d, int drawing)
{
    DraftLine box;
    if (sel.empty() || drawing < 0 || drawing >= static_cast<int>(d.size()))
        return box;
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

    float minX = 32000, minY = 32000, maxX = -32000, maxY = -32000;
    bool any = false;
    for (const DraftPoint& p : h.Points) {
        if (p.Props.Number != -99)
            continue;
        any = true;
        minX = std::min(minX, p.X);
        minY = std::min(minY, p.Y);
        maxX = std::max(maxX, p.X);
        maxY = std::max(maxY, p.Y);
    }
    // Without any line the selection has nothing but its marked points; with
    // none of those either there is no box.
    if (!hadLines && !any)
        return box;
    minX = minX - (maxX - minX) / 20;
    maxX = maxX + (maxX - minX) / 20;
    minY = minY - (maxY - minY) / 20;
    maxY = maxY + (maxY - minY) / 20;
    box.P1.X = minX;
    box.P1.Y = minY;
    box.P2.X = maxX;
    box.P2.Y = maxY;
    return box;
}

DraftLine GetDrawingExtents(const Drawings_t& d, int drawing)
{
    if (drawing < 0 || drawing >= static_cast<int>(d.size()))
        return DraftLine{};
    return GetSelectionExtents(ListElements(d[drawing]), d, drawing);
}

} // namespace modDrafting
