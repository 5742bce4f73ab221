// A stable text dump of the drawing model, one element a line.

#include "profile_editor/moddrafting.h"

#include <cmath>

#include "core/vb.h"

namespace modDrafting {

namespace {

// Rounding noise of trigonometry (3.7E-16 for 0) is printed as 0.
QString N(float v)
{
    return vb::CStr(std::fabs(v) < 1e-6f ? 0.0f : v);
}

QString Pt(const DraftPoint& p)
{
    return N(p.X) + QLatin1Char(' ') + N(p.Y);
}

QString Look(const DraftLayer& l)
{
    return QStringLiteral(" layer \"%1\" %2 color %3 style %4 width %5")
        .arg(l.Name)
        .arg(l.Number)
        .arg(l.Color)
        .arg(l.Style)
        .arg(l.Width);
}

} // namespace

QString DumpModel(const Drawings_t& drawings, const std::vector<DraftLayer>& layers)
{
    QString o;
    o += QStringLiteral("layers %1\n").arg(layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
        const DraftLayer& l = layers[i];
        o += QStringLiteral("layer %1 \"%2\" number %3 color %4 style %5 width %6 font \"%7\"%8%9%10\n")
                 .arg(i)
                 .arg(l.Name)
                 .arg(l.Number)
                 .arg(l.Color)
                 .arg(l.Style)
                 .arg(l.Width)
                 .arg(l.Font)
                 .arg(l.Frozen ? QStringLiteral(" frozen") : QString())
                 .arg(l.Locked ? QStringLiteral(" locked") : QString())
                 .arg(l.Off ? QStringLiteral(" off") : QString());
    }
    o += QStringLiteral("drawings %1\n").arg(drawings.size());
    for (size_t i = 0; i < drawings.size(); ++i) {
        const Drawing& d = drawings[i];
        o += QStringLiteral("drawing %1 \"%2\"\n").arg(i).arg(d.Name);
        for (const auto& r : d.Order)
            o += QStringLiteral("  order %1 %2\n").arg(r.Kind).arg(r.Index);
        for (const auto& p : d.Points)
            o += QStringLiteral("  point ") + Pt(p) + Look(p.Props) + QLatin1Char('\n');
        for (const auto& l : d.Lines)
            o += QStringLiteral("  line ") + Pt(l.P1) + QLatin1Char(' ') + Pt(l.P2) + Look(l.Props) + QLatin1Char('\n');
        for (const auto& a : d.Arcs)
            o += QStringLiteral("  arc ") + Pt(a.Center) + QStringLiteral(" r ") + N(a.Radius) +
                 QStringLiteral(" from ") + N(a.StartAngle) + QStringLiteral(" to ") + N(a.EndAngle) +
                 Look(a.Props) + QLatin1Char('\n');
        for (const auto& e : d.Ellipses)
            o += QStringLiteral("  ellipse foci ") + Pt(e.Focus1) + QStringLiteral(", ") + Pt(e.Focus2) +
                 QStringLiteral(" on ") + Pt(e.OnCurve) + QStringLiteral(" from ") + N(e.StartAngle) +
                 QStringLiteral(" to ") + N(e.EndAngle) + QStringLiteral(" segments ") + QString::number(e.Segments) +
                 Look(e.Props) + QLatin1Char('\n');
        for (const auto& s : d.Splines) {
            o += QStringLiteral("  spline degree %1 flags %2 knots %3 control %4 fit %5")
                     .arg(s.Degree)
                     .arg(s.Flags)
                     .arg(s.KnotCount)
                     .arg(s.ControlCount)
                     .arg(s.FitCount);
            o += Look(s.Props) + QStringLiteral("\n    knots");
            for (double k : s.Knots)
                o += QLatin1Char(' ') + vb::CStr(k);
            o += QStringLiteral("\n    points");
            for (const auto& p : s.Points)
                o += QLatin1Char(' ') + Pt(p) + QLatin1Char(' ') + N(p.Z) + QLatin1Char(';');
            o += QLatin1Char('\n');
        }
        for (const auto& p : d.PolyLines) {
            o += QStringLiteral("  polyline %1").arg(p.Vertices.size()) + Look(p.Props) + QStringLiteral("\n    ");
            for (const auto& v : p.Vertices)
                o += Pt(v) + QStringLiteral("; ");
            o += QLatin1Char('\n');
        }
        for (const auto& t : d.Texts)
            o += QStringLiteral("  text ") + Pt(t.Position) + QStringLiteral(" h ") + N(t.Height) +
                 QStringLiteral(" rot ") + N(t.Rotation) + QStringLiteral(" \"") + t.Text + QLatin1Char('"') +
                 Look(t.Props) + QLatin1Char('\n');
        for (const auto& x : d.Inserts)
            o += QStringLiteral("  insert \"") + x.BlockName + QStringLiteral("\" at ") + Pt(x.Position) +
                 QStringLiteral(" scale ") + N(x.ScaleX) + QLatin1Char(' ') + N(x.ScaleY) + QStringLiteral(" rot ") +
                 N(x.Rotation) + Look(x.Props) + QLatin1Char('\n');
        for (const auto& f : d.Faces)
            o += QStringLiteral("  face ") + Pt(f.Corners[0]) + QStringLiteral(", ") + Pt(f.Corners[1]) +
                 QStringLiteral(", ") + Pt(f.Corners[2]) + Look(f.Props) + QLatin1Char('\n');
    }
    o += QStringLiteral("dtol ") + vb::CStr(static_cast<float>(editor().DTol)) + QLatin1Char('\n');
    return o;
}

} // namespace modDrafting
