// DXF reader: layer table, blocks and model space into the drawing model.

#include "profile_editor/moddrafting.h"

#include <QPointF>
#include <algorithm>
#include <cmath>

#include "core/cp1252.h"
#include "core/fonction_geometrie.h"
#include "core/modulegeneral.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "profile_editor/modimportdxf.h"

namespace modDrafting {

using Fonction::Pi;

bool DxfFile::next(QString& line)
{
    if (pos >= lines.size())
        return false;
    line = lines[pos++];
    return true;
}

int SkipToLine(DxfFile& f, const QString& text)
{
    const QString want = text.trimmed().toUpper();
    QString line;
    while (f.next(line))
        if (line.trimmed().toUpper() == want)
            return 1;
    f.pos = 0;
    return 0;
}

bool ReadSection(DxfFile& f, const QString& start, const QString& end1, const QString& abort, QStringList& lines,
                 const QString& end2)
{
    lines.clear();
    QString line;
    for (;;) {
        if (!f.next(line)) {
            f.pos = 0;
            return false;
        }
        if (line == start)
            break;
        if (line == abort)
            return false;
    }
    lines.append(line);
    while (f.next(line)) {
        if (line == end1 || line == end2)
            break;
        lines.append(line);
    }
    return true;
}

int SectionStart(const DxfFile& f, const QString& name)
{
    const QStringList& l = f.lines;
    for (int i = 0; i + 2 < l.size(); ++i)
        if (l[i] == QLatin1String("SECTION") && l[i + 1] == QLatin1String("2") && l[i + 2] == name)
            return i + 1;
    return -1;
}

int FindLine(const QStringList& lines, int start, const QString& text, int step)
{
    if (step == 0)
        return -1;
    for (int i = start; i >= 0 && i < lines.size(); i += step)
        if (lines[i] == text)
            return i;
    return -1;
}

int32_t DXFColor(int number)
{
    switch (number) {
    case 1: return 255;
    case 2: return 65535;
    case 3: return 65280;
    case 4: return 16776960;
    case 5: return 16711680;
    case 6: return 16711935;
    case 8: return 8421504;
    case 9: return 12632256;
    case 34: return 128;
    case 38: return 32896;
    case 42: return 32768;
    case 45: return 8421376;
    case 50: return 8388608;
    case 55: return 8388736;
    default: return 0;
    }
}

DraftPoint PolarPoint(double angle, const DraftPoint& p, double distance)
{
    DraftPoint r = p;
    r.X = static_cast<float>(p.X + distance * std::cos(angle * Pi / 180));
    r.Y = static_cast<float>(p.Y + distance * std::sin(angle * Pi / 180));
    return r;
}

namespace {

// The value after the code line at `at` (empty past the end).
QString ValueAfter(const QStringList& l, int at)
{
    return at >= 0 && at + 1 < l.size() ? l[at + 1] : QString();
}

bool Number(const QString& text, double& v)
{
    bool ok = false;
    v = text.toDouble(&ok);
    return ok && std::isfinite(v);
}

// An arc read from a file keeps the tolerance below its radius, and positive.
void KeepToleranceBelow(float radius)
{
    EditorState& st = editor();
    if (st.DTol > radius)
        st.DTol = std::max(double(radius) - 0.01, 0.001);
}

// A polyline of the file: straight throughout, it stays a polyline (closed by
// repeating its first vertex); with bulges, which a polyline of the drawing
// cannot hold, its segments become lines and arcs. A bulge b is the tangent
// of a quarter of the segment's included angle, counter-clockwise when b > 0.
void AddPolyLine(Drawing& d, std::vector<DraftPoint> v, std::vector<double> bulges, bool closed,
                 const DraftLayer& props)
{
    if (closed && v.size() > 1) {
        v.push_back(v.front());
        bulges.push_back(0);
    }
    const bool curved = std::any_of(bulges.begin(), bulges.end(), [](double b) { return b != 0; });
    if (!curved) {
        DraftPolyLine pl;
        pl.Vertices = std::move(v);
        pl.Props = props;
        d.PolyLines.push_back(pl);
        return;
    }
    for (size_t i = 0; i + 1 < v.size(); ++i) {
        const DraftPoint& a = v[i];
        const DraftPoint& b = v[i + 1];
        const double bulge = bulges[i];
        const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y;
        const double chord = std::hypot(dx, dy);
        if (bulge == 0 || chord == 0) {
            DraftLine l = LineFromCoords(a.X, a.Y, b.X, b.Y);
            l.Props = props;
            d.Lines.push_back(l);
            continue;
        }
        const double theta = 4 * std::atan(std::fabs(bulge));
        const double r = chord / (2 * std::sin(theta / 2));
        // From the chord's middle along its left normal (counter-clockwise
        // arcs) or its right normal (clockwise ones).
        const double side = (bulge > 0 ? 1 : -1) * r * std::cos(theta / 2) / chord;
        DraftArc arc;
        arc.Center.X = static_cast<float>((double(a.X) + b.X) / 2 - dy * side);
        arc.Center.Y = static_cast<float>((double(a.Y) + b.Y) / 2 + dx * side);
        arc.Radius = static_cast<float>(r);
        const float sa = PointAngle(arc.Center, a), sb = PointAngle(arc.Center, b);
        arc.StartAngle = bulge > 0 ? sa : sb;
        arc.EndAngle = bulge > 0 ? sb : sa;
        arc.Props = props;
        d.Arcs.push_back(arc);
        KeepToleranceBelow(arc.Radius);
    }
}

// A line type that draws hidden edges, whatever scale its name carries
// (HIDDEN, HIDDEN2, HIDDENX2, DASHED, DASHED2, ...; some programs name it
// in their own language).
bool TypeCache(const QString& lt)
{
    const QString n = lt.trimmed().toUpper();
    return n.startsWith(QLatin1String("HIDDEN")) || n.startsWith(QLatin1String("DASHED")) ||
           n.startsWith(QLatin1String("VERDECKT")) || n.startsWith(QLatin1String("CACHE"));
}

// A layer as a table entry without flags, colour or line type gives it.
DraftLayer NewLayer(const QString& name, size_t number)
{
    DraftLayer t;
    t.Name = name;
    t.Number = static_cast<int16_t>(number);
    t.Width = 1;
    t.Font = QStringLiteral("Arial Black");
    return t;
}

} // namespace

void ReadLayers(const QStringList& l, std::vector<DraftLayer>& layers)
{
    int pos = 0;
    for (;;) {
        const int at = FindLine(l, pos, QStringLiteral("LAYER"), 1);
        if (at < 0)
            return;
        const int nameAt = FindLine(l, at + 1, QStringLiteral("2"), 2);
        if (nameAt < 0)
            return;
        const QString name = ValueAfter(l, nameAt);
        pos = nameAt + 1;
        if (FindLayer(layers, name) >= 0)
            continue; // the same name again: the entry is not kept
        DraftLayer t = NewLayer(name, layers.size());
        const int flagsAt = FindLine(l, nameAt, QStringLiteral("70"), 2);
        if (flagsAt >= 0) {
            const QString f = ValueAfter(l, flagsAt);
            double bits = 0;
            // Frozen in the model itself (bit 1), whatever other bits the
            // file sets (64: referenced, 16: from an external reference).
            if (Number(f, bits) && bits >= 0 && bits < 32768)
                t.Gele = (ToInt(bits) & 1) != 0;
            if (f == QLatin1String("1") || f == QLatin1String("2") || f == QLatin1String("3"))
                t.Frozen = true;
            else if (f == QLatin1String("4"))
                t.Locked = true;
            else if (f == QLatin1String("5") || f == QLatin1String("6"))
                t.Frozen = t.Locked = true;
        }
        const int colorAt = FindLine(l, nameAt, QStringLiteral("62"), 2);
        double c = 0;
        if (colorAt >= 0 && Number(ValueAfter(l, colorAt), c)) {
            if (c < 0)
                t.Off = true;
            t.Color = DXFColor(ToInt(std::fabs(c)));
        }
        const int typeAt = FindLine(l, nameAt, QStringLiteral("6"), 2);
        if (typeAt >= 0) {
            const QString lt = ValueAfter(l, typeAt);
            double n = 0;
            int style = Number(lt, n) ? ToInt(n) : modImportDXF::LineTypeStyle(lt);
            if (style > 4 || style < 0)
                style = 0;
            t.Style = static_cast<int16_t>(style);
            t.Cache = TypeCache(lt);
        }
        layers.push_back(t);
    }
}

bool IsEntityKeyword(const QString& text)
{
    static const QStringList keywords = {"POINT",  "LINE",      "VERTEX", "POLYLINE", "LWPOLYLINE",
                                         "CIRCLE", "ARC",       "ELLIPSE", "TEXT",    "INSERT",
                                         "DIMENSION", "SPLINE", "MTEXT"};
    return keywords.contains(text.toUpper());
}

QString GetItemValue(const std::vector<DxfItem>& items, const QString& code)
{
    for (const DxfItem& i : items)
        if (i.Code == code)
            return i.Value;
    return QStringLiteral("0");
}

namespace {

// A dimension's measurement from its definition points, for the files that
// do not write it (code 42 came with AutoCAD 2000): a linear one along its
// angle (code 50), an aligned one from point to point (13 to 14), a
// diameter or a radius from its centre or first point to the chord's end
// (10 to 15). 0 when the points are not there.
double MesureDesPoints(const std::vector<DxfItem>& items, int genre)
{
    auto val = [&](const char* code, double& v) {
        for (const DxfItem& it : items)
            if (it.Code == QLatin1String(code))
                return Number(it.Value, v);
        return false;
    };
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (genre == 0 || genre == 1) {
        if (!val("13", x1) || !val("23", y1) || !val("14", x2) || !val("24", y2))
            return 0;
        if (genre == 1)
            return std::hypot(x2 - x1, y2 - y1);
        double angle = 0;
        val("50", angle);
        const double a = angle * std::acos(-1.0) / 180;
        return std::fabs((x2 - x1) * std::cos(a) + (y2 - y1) * std::sin(a));
    }
    if (genre == 3 || genre == 4) {
        if (!val("10", x1) || !val("20", y1) || !val("15", x2) || !val("25", y2))
            return 0;
        return std::hypot(x2 - x1, y2 - y1);
    }
    return 0;
}

// The DIMLFAC a dimension overrides in its extended data (DSTYLE: pairs of
// a 1070 variable number and its value; 144 is DIMLFAC). 0: none.
double FacteurSurcharge(const std::vector<DxfItem>& items)
{
    bool dstyle = false;
    for (size_t i = 0; i + 1 < items.size(); ++i) {
        if (items[i].Code == QLatin1String("1000"))
            dstyle = items[i].Value == QLatin1String("DSTYLE");
        if (!dstyle || items[i].Code != QLatin1String("1070") || items[i].Value != QLatin1String("144"))
            continue;
        double v = 0;
        if (items[i + 1].Code == QLatin1String("1040") && Number(items[i + 1].Value, v) && v != 0)
            return v;
    }
    return 0;
}

} // namespace

int FindLayer(const std::vector<DraftLayer>& layers, const QString& name)
{
    for (int i = 0; i < static_cast<int>(layers.size()); ++i)
        if (layers[i].Name == name)
            return i;
    return -1;
}

void ParseDXF(const QStringList& l, Drawing& d, std::vector<DraftLayer>& layers, bool block,
              QMap<QString, int>* notRead, int* paperSpace, bool papier, std::vector<Entite>* hachures)
{
    int i = 0;
    if (block) {
        const int at = FindLine(l, 0, QStringLiteral("2"), 1);
        d.Name = ValueAfter(l, at);
        i = at < 0 ? l.size() : at + 1;
        // The block's base point: codes 10 and 20 of its header, before
        // its first entity.
        for (int k = 1; k + 1 < l.size() && l[k] != QLatin1String("0"); k += 2) {
            double v = 0;
            if (l[k] == QLatin1String("10") && Number(l[k + 1], v))
                d.BaseX = static_cast<float>(v);
            else if (l[k] == QLatin1String("20") && Number(l[k + 1], v))
                d.BaseY = static_cast<float>(v);
        }
    } else {
        d.Name = l.isEmpty() ? QString() : l[0];
        ui::current().letEventsRun();
    }
    const int n = l.size();
    while (i < n) {
        if (!IsEntityKeyword(l[i])) {
            // An entity of a kind that is not read (the value after a group
            // code 0, at a value position): passed over whole and counted.
            if (i % 2 == 0 && i > 0 && l[i - 1] == QLatin1String("0") && l[i] != QLatin1String("SEQEND")) {
                if (notRead)
                    ++(*notRead)[l[i]];
                int j = i + 1;
                while (j < n && l[j] != QLatin1String("0"))
                    j += 2;
                if (hachures && l[i] == QLatin1String("HATCH")) {
                    Entite h;
                    h.Type = l[i];
                    for (int k = i + 1; k + 1 < n && k < j; k += 2)
                        h.Items.push_back({l[k], l[k + 1]});
                    if (block || papier || GetItemValue(h.Items, QStringLiteral("67")) != QLatin1String("1"))
                        hachures->push_back(std::move(h));
                }
                i = j + 1;
                continue;
            }
            ++i;
            continue;
        }
        Entite e;
        e.Type = l[i];
        const bool poly = e.Type == QLatin1String("POLYLINE");
        int j = i + 1;
        while (j + 1 < n) {
            const QString& code = l[j];
            const QString& value = l[j + 1];
            if (!poly && code == QLatin1String("0"))
                break;
            if (poly && (code == QLatin1String("ENDSEC") || code == QLatin1String("SEQEND") ||
                         value == QLatin1String("ENDSEC") || value == QLatin1String("SEQEND")))
                break;
            e.Items.push_back({code, value});
            j += 2;
        }
        i = j + 1;
        // The paper space (the sheet: its frame, title block and notes) is
        // no part of the model drawn.
        if (!block && !papier && GetItemValue(e.Items, QStringLiteral("67")) == QLatin1String("1")) {
            if (paperSpace)
                ++*paperSpace;
            continue;
        }
        ReadEntity(e, d, layers);
    }
}

namespace {

// An ellipse as DXF gives it (its centre, the end of its major axis, the
// minor axis's ratio to the major) as the drawing holds it: its foci and
// the end of its minor axis.
DraftEllipse ellipseDXF(const DraftPoint& centre, const DraftPoint& bout, double ratio)
{
    const double theta = PointAngle(centre, bout);
    const double ax = Distance(centre, bout);
    const double b = ax * ratio;
    const double cf = std::sqrt(std::max(ax * ax - b * b, 0.0));
    DraftEllipse el;
    el.Focus1 = PolarPoint(theta, centre, -cf);
    el.Focus2 = PolarPoint(theta, centre, cf);
    el.OnCurve = PolarPoint(theta + 90, centre, b);
    return el;
}

// The display properties an entity carries: its layer's, with the line
// type and colours it was given of its own.
DraftLayer ProprietesEntite(const std::vector<DxfItem>& items, std::vector<DraftLayer>& layers)
{
    // A layer the entities name is a layer even when the file has no table
    // (or the table misses it): listed, and filtered by, as any other.
    const QString layer = GetItemValue(items, QStringLiteral("8"));
    int li = FindLayer(layers, layer);
    if (li < 0 && !layer.isEmpty()) {
        layers.push_back(NewLayer(layer, layers.size()));
        li = static_cast<int>(layers.size()) - 1;
    }
    DraftLayer props = li >= 0 ? layers[li] : DraftLayer{};
    // A line type of the entity's own (a centre line drawn CENTER on an
    // outline layer) overrides its layer's.
    if (const QString lt = GetItemValue(items, QStringLiteral("6"));
        lt != QLatin1String("0") && lt != QLatin1String("BYLAYER") && lt != QLatin1String("BYBLOCK")) {
        const int style = modImportDXF::LineTypeStyle(lt);
        if (style >= 0 && style <= 4)
            props.Style = static_cast<int16_t>(style);
        props.Cache = TypeCache(lt);
    }
    if (double c = 0; Number(GetItemValue(items, QStringLiteral("62")), c) && c > 0 && c < 256)
        props.CouleurPropre = static_cast<int16_t>(c);
    for (const DxfItem& it : items)
        if (double c = 0; it.Code == QLatin1String("420") && Number(it.Value, c) && c >= 0 && c <= 0xFFFFFF) {
            props.CouleurVraie = static_cast<int32_t>(c);
            break;
        }
    return props;
}

// The boundary of a hatch as lines, arcs and elliptic arcs, each path a
// closed outline: a polyline path (closed by its nature), or edges each of
// which starts where the one before ended and the last ends where the
// first starts. 1 when read; 0, and nothing added, when a path is not
// closed or holds what is not read (a spline edge), or the entity is cut
// short; -1 when the hatch has no boundary at all.
int LireBordsHachure(const std::vector<DxfItem>& items, const DraftLayer& props, Drawing& out)
{
    size_t k = 0;
    // The next item, which must have this code.
    auto lire = [&](const char* code, double& v) {
        if (k >= items.size() || items[k].Code != QLatin1String(code) || !Number(items[k].Value, v))
            return false;
        ++k;
        return true;
    };
    double extrusionZ = 1;
    while (k < items.size() && items[k].Code != QLatin1String("91")) {
        if (items[k].Code == QLatin1String("230"))
            Number(items[k].Value, extrusionZ);
        ++k;
    }
    double chemins = 0;
    if (!lire("91", chemins) || chemins < 1)
        return -1;
    if (chemins > 1e6)
        return 0;
    // Seen from below (extrusion 0, 0, -1): mirrored about the Y axis.
    const double sx = extrusionZ < 0 ? -1 : 1;
    Drawing d;
    for (int c = 0; c < static_cast<int>(chemins); ++c) {
        double genre = 0;
        if (!lire("92", genre))
            return 0;
        if ((static_cast<int>(genre) & 2) != 0) {
            double bombe = 0, ferme = 0, n = 0;
            if (!lire("72", bombe) || !lire("73", ferme) || !lire("93", n) || n < 2 || n > 1e7)
                return 0;
            std::vector<DraftPoint> pts;
            std::vector<double> bulges;
            for (int i = 0; i < static_cast<int>(n); ++i) {
                double x = 0, y = 0, b = 0;
                if (!lire("10", x) || !lire("20", y))
                    return 0;
                if (k < items.size() && items[k].Code == QLatin1String("42") && !lire("42", b))
                    return 0;
                DraftPoint p;
                p.X = static_cast<float>(sx * x);
                p.Y = static_cast<float>(y);
                pts.push_back(p);
                bulges.push_back(sx * b);
            }
            AddPolyLine(d, pts, bulges, true, props);
        } else {
            double n = 0;
            if (!lire("93", n) || n < 1 || n > 1e7)
                return 0;
            // Each edge's ends in the path's order.
            std::vector<std::pair<QPointF, QPointF>> bouts;
            for (int i = 0; i < static_cast<int>(n); ++i) {
                double type = 0;
                if (!lire("72", type))
                    return 0;
                const int t = static_cast<int>(type);
                if (t == 1) {
                    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                    if (!lire("10", x1) || !lire("20", y1) || !lire("11", x2) || !lire("21", y2))
                        return 0;
                    DraftLine l = LineFromCoords(static_cast<float>(sx * x1), static_cast<float>(y1),
                                                 static_cast<float>(sx * x2), static_cast<float>(y2));
                    l.Props = props;
                    d.Lines.push_back(l);
                    bouts.push_back({QPointF(sx * x1, y1), QPointF(sx * x2, y2)});
                } else if (t == 2 || t == 3) {
                    double cx = 0, cy = 0, mx = 0, my = 0, r = 0, a0 = 0, a1 = 0, sens = 1;
                    if (!lire("10", cx) || !lire("20", cy) || (t == 3 && (!lire("11", mx) || !lire("21", my))) ||
                        !lire("40", r) || !lire("50", a0) || !lire("51", a1))
                        return 0;
                    if (k < items.size() && items[k].Code == QLatin1String("73") && !lire("73", sens))
                        return 0;
                    // A clockwise edge keeps its angles as their complements
                    // (360 - angle): it runs from 360 - a0 to 360 - a1.
                    const bool ccw = sens != 0;
                    double debut = ccw ? a0 : 360 - a0, fin = ccw ? a1 : 360 - a1;
                    // Mirrored, an angle a becomes 180 - a and the edge
                    // turns the other way.
                    bool sensDirect = ccw;
                    if (sx < 0) {
                        debut = 180 - debut;
                        fin = 180 - fin;
                        sensDirect = !sensDirect;
                        cx = -cx;
                        mx = -mx;
                    }
                    if (t == 3 && sx < 0)
                        return 0; // a mirrored elliptic edge: not read
                    // The point at an angle (a circle's) or a parameter (an
                    // ellipse's, its minor axis r times the major one, a
                    // quarter turn counter-clockwise from it).
                    auto point = [&](double deg) {
                        const double a = deg * M_PI / 180;
                        if (t == 2)
                            return QPointF(cx + r * std::cos(a), cy + r * std::sin(a));
                        return QPointF(cx + mx * std::cos(a) - r * my * std::sin(a),
                                       cy + my * std::cos(a) + r * mx * std::sin(a));
                    };
                    bouts.push_back({point(debut), point(fin)});
                    // Drawn counter-clockwise from its lower angle.
                    const double s0 = sensDirect ? debut : fin, s1 = sensDirect ? fin : debut;
                    if (t == 2) {
                        DraftArc a;
                        a.Center.X = static_cast<float>(cx);
                        a.Center.Y = static_cast<float>(cy);
                        a.Radius = static_cast<float>(r);
                        a.StartAngle = static_cast<float>(std::fmod(std::fmod(s0, 360) + 360, 360));
                        a.EndAngle = static_cast<float>(std::fmod(std::fmod(s1, 360) + 360, 360));
                        // A whole turn stays whole.
                        if (std::fabs(s1 - s0) >= 360 - 1e-9) {
                            a.StartAngle = 0;
                            a.EndAngle = 360;
                        }
                        a.Props = props;
                        d.Arcs.push_back(a);
                        KeepToleranceBelow(a.Radius);
                    } else {
                        DraftPoint centre, bout;
                        centre.X = static_cast<float>(cx);
                        centre.Y = static_cast<float>(cy);
                        bout.X = static_cast<float>(cx + mx);
                        bout.Y = static_cast<float>(cy + my);
                        DraftEllipse el = ellipseDXF(centre, bout, r);
                        el.StartAngle = static_cast<float>(s0);
                        el.EndAngle = static_cast<float>(s1);
                        el.Segments = 32;
                        el.Props = props;
                        d.Ellipses.push_back(el);
                    }
                } else {
                    return 0; // a spline edge
                }
            }
            // The edges close on themselves, within a ten-thousandth of
            // the path's size.
            double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
            for (const auto& [a, b] : bouts)
                for (const QPointF& p : {a, b}) {
                    x0 = std::min(x0, p.x());
                    y0 = std::min(y0, p.y());
                    x1 = std::max(x1, p.x());
                    y1 = std::max(y1, p.y());
                }
            const double tol = std::max(1e-9, 1e-4 * std::hypot(x1 - x0, y1 - y0));
            for (size_t i = 0; i < bouts.size(); ++i) {
                const QPointF e = bouts[i].second, s2 = bouts[(i + 1) % bouts.size()].first;
                if (std::hypot(e.x() - s2.x(), e.y() - s2.y()) > tol)
                    return 0;
            }
        }
        // The objects the path was made from (their handles).
        double sources = 0;
        if (lire("97", sources))
            for (int i = 0; i < static_cast<int>(sources) && k < items.size() && items[k].Code == QLatin1String("330");
                 ++i)
                ++k;
    }
    out.Lines.insert(out.Lines.end(), d.Lines.begin(), d.Lines.end());
    out.Arcs.insert(out.Arcs.end(), d.Arcs.begin(), d.Arcs.end());
    out.Ellipses.insert(out.Ellipses.end(), d.Ellipses.begin(), d.Ellipses.end());
    out.PolyLines.insert(out.PolyLines.end(), d.PolyLines.begin(), d.PolyLines.end());
    return 1;
}

// The model holds no outline of its own: no curve, polyline or placed
// block (but a dimension's), and its lines, if any, all on one straight line
// (a centre line, the axis drawn over a hatch).
bool SansContourPropre(const Drawing& m)
{
    if (!m.Arcs.empty() || !m.Ellipses.empty() || !m.Splines.empty() || !m.PolyLines.empty())
        return false;
    for (const DraftInsert& ins : m.Inserts)
        if (!ins.BlockName.startsWith(QLatin1String("*D")))
            return false;
    if (m.Lines.empty())
        return true;
    const DraftLine& l0 = m.Lines.front();
    const double dx = double(l0.P2.X) - l0.P1.X, dy = double(l0.P2.Y) - l0.P1.Y, n = std::hypot(dx, dy);
    for (const DraftLine& l : m.Lines)
        for (const DraftPoint& p : {l.P1, l.P2}) {
            const double ex = double(p.X) - l0.P1.X, ey = double(p.Y) - l0.P1.Y;
            // Distance of the point from the first line (or from its
            // point, when it has no length).
            const double dist = n > 0 ? std::fabs(ex * dy - ey * dx) / n : std::hypot(ex, ey);
            if (dist > 1e-6 * std::max(1.0, n))
                return false;
        }
    return true;
}

} // namespace

void ReadEntity(Entite& e, Drawing& d, std::vector<DraftLayer>& layers)
{
    const auto& items = e.Items;
    const DraftLayer props = ProprietesEntite(items, layers);
    // A value that is no number leaves the field as it was.
    auto num = [&](const char* code, float& field) {
        double v = 0;
        if (Number(GetItemValue(items, QString::fromLatin1(code)), v))
            field = static_cast<float>(v);
    };
    auto point = [&](const char* cx, const char* cy, DraftPoint& p) {
        num(cx, p.X);
        num(cy, p.Y);
    };
    const QString& t = e.Type;
    if (t == QLatin1String("POINT")) {
        DraftPoint p;
        point("10", "20", p);
        p.Props = props;
        d.Points.push_back(p);
    } else if (t == QLatin1String("LINE")) {
        DraftLine l;
        point("10", "20", l.P1);
        point("11", "21", l.P2);
        l.Props = props;
        d.Lines.push_back(l);
    } else if (t == QLatin1String("CIRCLE") || t == QLatin1String("ARC")) {
        DraftArc a;
        point("10", "20", a.Center);
        num("40", a.Radius);
        a.Props = props;
        if (t == QLatin1String("CIRCLE")) {
            a.StartAngle = 0;
            a.EndAngle = 360;
        } else {
            num("50", a.StartAngle);
            num("51", a.EndAngle);
            float z = 0;
            num("230", z);
            if (z == -1) {
                // Seen from below: mirrored about the Y axis, shown in green.
                a.Center.X = -a.Center.X;
                const float s = a.StartAngle;
                a.StartAngle = 180 - a.EndAngle;
                a.EndAngle = 180 - s;
                a.Props.Color = 65280;
            }
            // The tolerance stays below the smallest arc radius, and positive.
            KeepToleranceBelow(a.Radius);
        }
        d.Arcs.push_back(a);
    } else if (t == QLatin1String("ELLIPSE")) {
        DraftPoint c, rel;
        point("10", "20", c);
        point("11", "21", rel);
        float ratio = 0, p0 = 0, p1 = 0;
        num("40", ratio);
        num("41", p0);
        num("42", p1);
        DraftPoint a = c;
        a.X = c.X + rel.X;
        a.Y = c.Y + rel.Y;
        DraftEllipse el = ellipseDXF(c, a, ratio);
        el.StartAngle = static_cast<float>(p0 * 180.0 / Pi);
        el.EndAngle = static_cast<float>(p1 * 180.0 / Pi);
        el.Segments = 32;
        el.Props = props;
        d.Ellipses.push_back(el);
    } else if (t == QLatin1String("POLYLINE") || t == QLatin1String("LWPOLYLINE")) {
        // POLYLINE: each VERTEX gives its point (10, 20) and the bulge (42)
        // of the segment it starts. LWPOLYLINE: each 10 starts a vertex, 20
        // and 42 complete it. Code 70 bit 1 closes the outline.
        const bool light = t == QLatin1String("LWPOLYLINE");
        std::vector<DraftPoint> vertices;
        std::vector<double> bulges;
        bool inVertex = light;
        bool closed = false;
        double extrusionZ = 1;
        for (const DxfItem& it : items) {
            double v = 0;
            if (it.Code == QLatin1String("230") && (light || vertices.empty()) && Number(it.Value, v)) {
                extrusionZ = v;
            } else if (it.Code == QLatin1String("0")) {
                inVertex = it.Value == QLatin1String("VERTEX");
                if (inVertex) {
                    vertices.push_back(DraftPoint{});
                    bulges.push_back(0);
                }
            } else if (it.Code == QLatin1String("70") && Number(it.Value, v)) {
                if (light || vertices.empty())
                    closed = (ToInt(v) & 1) != 0;
            } else if (light && it.Code == QLatin1String("10") && Number(it.Value, v)) {
                vertices.push_back(DraftPoint{});
                bulges.push_back(0);
                vertices.back().X = static_cast<float>(v);
            } else if (!light && inVertex && it.Code == QLatin1String("10") && Number(it.Value, v)) {
                vertices.back().X = static_cast<float>(v);
            } else if (inVertex && !vertices.empty() && it.Code == QLatin1String("20") && Number(it.Value, v)) {
                vertices.back().Y = static_cast<float>(v);
            } else if (!light && inVertex && !vertices.empty() && it.Code == QLatin1String("30") && Number(it.Value, v)) {
                // Kept so that a 3D polyline drawn out of the drawing's
                // plane is seen as such (the detection reads it in its own
                // plane or refuses it).
                vertices.back().Z = static_cast<float>(v);
            } else if (inVertex && !vertices.empty() && it.Code == QLatin1String("42") && Number(it.Value, v)) {
                bulges.back() = v;
            }
        }
        // Seen from below (extrusion 0, 0, -1), as an ARC can be: its
        // coordinates are mirrored about the Y axis, and its bulges turn the
        // other way.
        if (extrusionZ == -1) {
            for (DraftPoint& p : vertices)
                p.X = -p.X;
            for (double& b : bulges)
                b = -b;
        }
        AddPolyLine(d, vertices, bulges, closed, props);
    } else if (t == QLatin1String("SPLINE")) {
        DraftSpline s;
        auto i16 = [&](const char* code, int16_t& field) {
            double v = 0;
            if (Number(GetItemValue(items, QString::fromLatin1(code)), v) && std::fabs(v) < 32768)
                field = static_cast<int16_t>(std::nearbyint(v));
        };
        // The counts of knots, control and fit points run past 16 bits in a
        // long spline (a scan, a curve exported point by point): such a count
        // is kept at the largest the model holds, never dropped, so that a
        // spline of 100,000 fit points is still one given by its fit points.
        auto compte = [&](const char* code, int16_t& field) {
            double v = 0;
            if (Number(GetItemValue(items, QString::fromLatin1(code)), v) && std::isfinite(v))
                field = static_cast<int16_t>(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
        };
        i16("70", s.Flags);
        i16("71", s.Degree);
        compte("72", s.KnotCount);
        compte("73", s.ControlCount);
        compte("74", s.FitCount);
        std::vector<DraftPoint> control, fit;
        for (const DxfItem& it : items) {
            double v = 0;
            if (!Number(it.Value, v))
                continue;
            const QString& c = it.Code;
            if (c == QLatin1String("40")) {
                s.Knots.push_back(v);
            } else if (c == QLatin1String("41")) {
                s.Weights.push_back(v);
            } else if (c == QLatin1String("10")) {
                control.push_back(DraftPoint{});
                control.back().X = float(v);
            } else if (c == QLatin1String("20") && !control.empty()) {
                control.back().Y = float(v);
            } else if (c == QLatin1String("30") && !control.empty()) {
                control.back().Z = float(v);
            } else if (c == QLatin1String("11")) {
                fit.push_back(DraftPoint{});
                fit.back().X = float(v);
            } else if (c == QLatin1String("21") && !fit.empty()) {
                fit.back().Y = float(v);
            } else if (c == QLatin1String("31") && !fit.empty()) {
                fit.back().Z = float(v);
            }
        }
        // Fit points without their count (a writer that leaves out group
        // 74) and no control point: the spline is given by its fit points.
        if (s.FitCount == 0 && control.empty() && !fit.empty())
            s.FitCount = static_cast<int16_t>(std::min<size_t>(fit.size(), 32767));
        s.Points = s.FitCount != 0 ? fit : control;
        s.Control = control;
        s.Props = props;
        d.Splines.push_back(s);
    } else if (t == QLatin1String("TEXT") || t == QLatin1String("MTEXT")) {
        DraftText x;
        point("10", "20", x.Position);
        num("40", x.Height);
        num("50", x.Rotation);
        if (t == QLatin1String("MTEXT")) {
            // A long MTEXT comes in pieces: the 3 groups, then the 1 group.
            QString raw;
            for (const DxfItem& it : items)
                if (it.Code == QLatin1String("3"))
                    raw += it.Value;
            raw += GetItemValue(items, QStringLiteral("1"));
            x.Text = modImportDXF::DecodeMText(raw);
        } else {
            x.Text = modImportDXF::DecodeDXFText(GetItemValue(items, QStringLiteral("1")));
        }
        x.TextWidth = 1;
        x.Props = props;
        d.Texts.push_back(x);
    } else if (t == QLatin1String("INSERT")) {
        DraftInsert ins;
        ins.BlockName = GetItemValue(items, QStringLiteral("2"));
        point("10", "20", ins.Position);
        num("41", ins.ScaleX);
        num("42", ins.ScaleY);
        num("50", ins.Rotation);
        ins.Props = props;
        d.Inserts.push_back(ins);
    } else if (t == QLatin1String("DIMENSION")) {
        DraftInsert ins;
        ins.BlockName = GetItemValue(items, QStringLiteral("2"));
        ins.Props = props;
        // Angular dimensions (types 2 and 5) measure in radians: no length.
        // The type is a 16-bit flag: a value beyond it tells no type, and its
        // measurement is not taken.
        double mesure = 0, genre = 0;
        Number(GetItemValue(items, QStringLiteral("70")), genre);
        const bool genreLu = genre >= 0 && genre <= 65535;
        const int g = genreLu ? static_cast<int>(genre) & 15 : -1;
        const bool avecMesure = std::any_of(items.begin(), items.end(),
                                            [](const DxfItem& it) { return it.Code == QLatin1String("42"); });
        if (genreLu && g != 2 && g != 5 && avecMesure && Number(GetItemValue(items, QStringLiteral("42")), mesure))
            ins.Mesure = mesure;
        else if (genreLu && g != 2 && g != 5 && !avecMesure)
            ins.Mesure = MesureDesPoints(items, g);
        for (const DxfItem& it : items)
            if (it.Code == QLatin1String("1"))
                ins.TexteCote = modImportDXF::DecodeMText(it.Value);
        ins.StyleCote = GetItemValue(items, QStringLiteral("3"));
        ins.FacteurCote = FacteurSurcharge(items);
        d.Inserts.push_back(ins);
    }
    e.Items.clear();
}

namespace {

// The value of a header variable: the line after the group code that
// follows the variable's name ("9" / "$INSUNITS" / "70" / "1"); -1 when the
// file has none or it is no whole number.
int HeaderInt(const QStringList& l, const QString& name)
{
    for (int i = 0; i + 3 < l.size(); ++i) {
        if (l[i] != name || i == 0 || l[i - 1] != QLatin1String("9"))
            continue;
        bool ok = false;
        const int v = l[i + 2].toInt(&ok);
        return ok ? v : -1;
    }
    return -1;
}

// The DIMLFAC each dimension shows its measurement with: its own
// override, else its style's (DIMSTYLE table, code 144), else the
// header's $DIMLFAC. A factor the file does not give stays 0.
void AppliquerFacteursCotes(const QStringList& l, int tables, Drawings_t& drawings)
{
    double entete = 0;
    for (int i = 1; i + 2 < l.size(); ++i)
        if (l[i] == QLatin1String("$DIMLFAC") && l[i - 1] == QLatin1String("9")) {
            Number(l[i + 2], entete);
            break;
        }
    QMap<QString, double> parStyle;
    if (tables >= 0) {
        int fin = l.indexOf(QStringLiteral("ENDSEC"), tables);
        if (fin < 0)
            fin = l.size();
        for (int i = tables; i + 1 < fin; ++i) {
            if (l[i] != QLatin1String("0") || l[i + 1] != QLatin1String("DIMSTYLE"))
                continue;
            QString nom;
            double v = 0;
            for (int k = i + 2; k + 1 < fin && l[k] != QLatin1String("0"); k += 2) {
                if (l[k] == QLatin1String("2"))
                    nom = l[k + 1];
                else if (l[k] == QLatin1String("144"))
                    Number(l[k + 1], v);
            }
            if (!nom.isEmpty() && v != 0)
                parStyle.insert(nom, v);
        }
    }
    for (Drawing& d : drawings)
        for (DraftInsert& ins : d.Inserts)
            if (ins.Mesure > 0 && ins.FacteurCote == 0)
                ins.FacteurCote = parStyle.value(ins.StyleCote, entete);
}

} // namespace

double DXFUnitFactor(const DxfHeader& h)
{
    if (h.InsUnits > 0) {
        // The lengths a tool may be drawn in; miles, kilometres, light
        // years and the like are no tool drawing's unit: left as they are.
        switch (h.InsUnits) {
        case 1: return 25.4;      // inches
        case 2: return 304.8;     // feet
        case 4: return 1;         // millimetres
        case 5: return 10;        // centimetres
        case 6: return 1000;      // metres
        case 8: return 25.4e-6;   // microinches
        case 9: return 0.0254;    // mils
        case 10: return 914.4;    // yards
        case 13: return 0.001;    // microns
        case 14: return 100;      // decimetres
        default: return 0;
        }
    }
    // Unitless (or no $INSUNITS): the measurement system tells.
    return h.Measurement == 0 ? 25.4 : 1;
}

bool ReadDXFData(const CaptionFn& caption, Drawings_t& drawings, std::vector<DraftLayer>& layers,
                 const QByteArray& data, QMap<QString, int>* notRead, DxfHeader* header)
{
    auto show = [&](const QString& c) {
        if (caption)
            caption(c);
    };
    editor().ContourReady = 0;
    drawings.assign(1, Drawing{});
    DxfFile f;
    {
        textlines::LineReader r(data);
        QByteArray raw;
        while (r.next(raw))
            f.lines.append(Cp1252::decode(raw).trimmed().toUpper());
    }
    if (header) {
        *header = DxfHeader();
        const int head = SectionStart(f, QStringLiteral("HEADER"));
        if (head >= 0) {
            // The header ends at its ENDSEC: a variable's name met later is
            // no header variable.
            int end = f.lines.indexOf(QStringLiteral("ENDSEC"), head);
            if (end < 0)
                end = f.lines.size();
            const QStringList h = f.lines.mid(head, end - head);
            header->InsUnits = HeaderInt(h, QStringLiteral("$INSUNITS"));
            header->Measurement = HeaderInt(h, QStringLiteral("$MEASUREMENT"));
        }
        for (int i = 0; i + 1 < f.lines.size() && !header->Sections; ++i)
            header->Sections = f.lines[i] == QLatin1String("0") && f.lines[i + 1] == QLatin1String("SECTION");
    }
    QString line;
    SkipToLine(f, QStringLiteral("$ACADVER"));
    SkipToLine(f, QStringLiteral("1"));
    f.next(line); // the version text, not checked

    // Each part is looked for in its own section, wherever the file has it:
    // a file without tables or blocks still gives its model space, and a
    // missing section is never searched for past the end of the next one.
    // A file without section marks is searched from its start.
    QStringList section;
    const QString endsec = QStringLiteral("ENDSEC"), endtab = QStringLiteral("ENDTAB");
    const int tables = SectionStart(f, QStringLiteral("TABLES"));
    f.pos = std::max(tables, 0);
    if (ReadSection(f, QStringLiteral("LAYER"), endsec, endsec, section, endtab))
        ReadLayers(section, layers);

    // What a block holds that is not read counts only when the drawing
    // places the block (an arrow block that no dimension uses is no part of
    // what the user drew), and not in a dimension's own block (its arrows).
    std::vector<QMap<QString, int>> nonLusBlocs(1);
    const int blocks = SectionStart(f, QStringLiteral("BLOCKS"));
    if (blocks >= 0) {
        f.pos = blocks;
        while (ReadSection(f, QStringLiteral("BLOCK"), QStringLiteral("ENDBLK"), endsec, section, endtab)) {
            drawings.emplace_back();
            nonLusBlocs.emplace_back();
            ParseDXF(section, drawings.back(), layers, true, notRead ? &nonLusBlocs.back() : nullptr);
            show(QStringLiteral("Importing Block") + drawings.back().Name);
        }
    }
    f.pos = std::max(SectionStart(f, QStringLiteral("ENTITIES")), 0);
    if (ReadSection(f, QStringLiteral("ENTITIES"), endsec, endsec, section, endtab)) {
        show(QStringLiteral("Importing PV"));
        int papier = 0;
        std::vector<Entite> hachures;
        ParseDXF(section, drawings[0], layers, false, notRead, &papier, false, &hachures);
        // Nothing drawn in the model but a sheet in the paper space: the
        // tool was drawn there, and is read from there.
        const Drawing& m = drawings[0];
        if (papier > 0 && m.Lines.empty() && m.Arcs.empty() && m.Ellipses.empty() && m.Splines.empty() &&
            m.PolyLines.empty() && m.Inserts.empty()) {
            drawings[0] = Drawing();
            if (notRead)
                notRead->clear();
            hachures.clear();
            ParseDXF(section, drawings[0], layers, false, notRead, nullptr, true, &hachures);
            if (header)
                header->PapierLu = true;
        } else if (header) {
            header->PaperSpace = papier;
        }
        // Nothing but hatches drew the outline (a section filled solid,
        // exported without its edges): their boundaries, where each is
        // closed, are the outline drawn.
        if (!hachures.empty() && SansContourPropre(drawings[0])) {
            int lues = 0, ouvertes = 0;
            for (const Entite& h : hachures) {
                const int lu = LireBordsHachure(h.Items, ProprietesEntite(h.Items, layers), drawings[0]);
                lues += lu == 1;
                ouvertes += lu == 0;
            }
            if (header)
                header->HachuresOuvertes = ouvertes;
            if (lues > 0 && notRead) {
                const int reste = notRead->value(QStringLiteral("HATCH")) - lues;
                if (reste > 0)
                    (*notRead)[QStringLiteral("HATCH")] = reste;
                else
                    notRead->remove(QStringLiteral("HATCH"));
            }
            if (header)
                header->HachuresLues = lues;
        }
    }
    if (notRead) {
        std::vector<char> place(drawings.size(), 0);
        std::vector<size_t> aVoir{0};
        while (!aVoir.empty()) {
            const size_t d = aVoir.back();
            aVoir.pop_back();
            for (const DraftInsert& ins : drawings[d].Inserts) {
                const int b = FindDrawing(drawings, ins.BlockName);
                if (b > 0 && !place[size_t(b)]) {
                    place[size_t(b)] = 1;
                    aVoir.push_back(size_t(b));
                }
            }
        }
        for (size_t b = 1; b < drawings.size() && b < nonLusBlocs.size(); ++b)
            if (place[b] && !drawings[b].Name.startsWith(QLatin1String("*D")))
                for (auto it = nonLusBlocs[b].cbegin(); it != nonLusBlocs[b].cend(); ++it)
                    (*notRead)[it.key()] += it.value();
    }
    AppliquerFacteursCotes(f.lines, tables, drawings);
    if (header && header->Sections) {
        // A whole file ends with "0" / "EOF"; one cut short (a copy or a
        // download stopped) does not, and what it drew may be missing. What
        // some writers put after the end (NUL bytes of a padded buffer,
        // blanks) is nothing of the drawing.
        const auto rien = [](const QString& l) {
            return std::all_of(l.cbegin(), l.cend(), [](QChar c) { return c.isNull() || c.isSpace(); });
        };
        const auto sansNuls = [](QString l) {
            l.remove(QChar(0));
            return l.trimmed();
        };
        int last = f.lines.size() - 1;
        while (last >= 0 && rien(f.lines[last]))
            --last;
        header->Truncated =
            last < 1 || sansNuls(f.lines[last]) != QLatin1String("EOF") || f.lines[last - 1] != QLatin1String("0");
    }
    return true;
}

bool ReadDXF(const CaptionFn& caption, Drawings_t& drawings, std::vector<DraftLayer>& layers, const QString& path,
             QMap<QString, int>* notRead, DxfHeader* header)
{
    if (header)
        *header = DxfHeader();
    editor().ContourReady = 0;
    drawings.assign(1, Drawing{});
    if (path.isEmpty())
        return false;
    QByteArray data;
    if (!textlines::readFile(path, data))
        return false;
    // Binary DXF files begin with a sentinel line; their group codes are not
    // text and would be read as garbage.
    if (data.startsWith("AutoCAD Binary DXF")) {
        if (header)
            header->Binary = true;
        ModuleGeneral::Message_Statut(QStringLiteral("DXF binaire non lu : ") + path);
        return false;
    }
    return ReadDXFData(caption, drawings, layers, data, notRead, header);
}

} // namespace modDrafting
