// Profile extraction: ordering sweep, contour building, offset search and
// contour clean-up.

#include "profile_editor/moduleselection.h"

#include <algorithm>
#include <QLocale>
#include <cmath>
#include <stdexcept>

#include "core/fonction_geometrie.h"
#include "core/ressource.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "profile_editor/moddrafting_selection.h"

namespace ModuleSelection {

using namespace modDrafting;

namespace {

const QString kLine = QStringLiteral("Line");
const QString kArc = QStringLiteral("Arc");

bool ValidDrawing(const Drawings_t& d, int drawing)
{
    return drawing >= 0 && drawing < static_cast<int>(d.size());
}

// The element a reference names; a reference outside its array is a run-time
// error, as it would be when read.
template <typename T>
T& At(std::vector<T>& a, int i)
{
    if (i < 0 || i >= static_cast<int>(a.size()))
        throw vb::RuntimeError(vb::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return a[static_cast<size_t>(i)];
}
template <typename T>
const T& At(const std::vector<T>& a, int i)
{
    if (i < 0 || i >= static_cast<int>(a.size()))
        throw vb::RuntimeError(vb::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return a[static_cast<size_t>(i)];
}

ContourPoint CP(float x, float y, const char* kind)
{
    return ContourPoint{x, y, QString::fromLatin1(kind)};
}
ContourPoint CP(const DraftPoint& p, const char* kind)
{
    return CP(p.X, p.Y, kind);
}
// Lower and upper end of an arc: the start point is the lower end only when
// the end point is strictly higher.
struct ArcEnds {
    DraftPoint start, end, low, high;
};
ArcEnds Ends(const DraftArc& a)
{
    ArcEnds e;
    e.start = ArcPoint(a, a.StartAngle);
    e.end = ArcPoint(a, a.EndAngle);
    if (e.end.Y > e.start.Y) {
        e.low = e.start;
        e.high = e.end;
    } else {
        e.low = e.end;
        e.high = e.start;
    }
    return e;
}

bool Touching(const DraftPoint& a, const DraftPoint& b)
{
    return double(Distance(a, b)) < Touch;
}

// A quick look before the exact tests: whether a line's or a circle's
// bounding box lies clearly apart from the box (a margin of 0.001 keeps every
// case the exact tests could accept). Sweeps test every element against
// every band, so this decides how long they take.
constexpr float Apart = 0.001f;
bool ClearOfBox(const DraftLine& box, float minX, float minY, float maxX, float maxY)
{
    return maxX < box.P1.X - Apart || minX > box.P2.X + Apart || maxY < box.P1.Y - Apart ||
           minY > box.P2.Y + Apart;
}
bool ClearOfBox(const DraftLine& box, const DraftLine& l)
{
    return ClearOfBox(box, std::min(l.P1.X, l.P2.X), std::min(l.P1.Y, l.P2.Y), std::max(l.P1.X, l.P2.X),
                      std::max(l.P1.Y, l.P2.Y));
}
bool ClearOfBox(const DraftLine& box, const DraftArc& a)
{
    const float r = std::fabs(a.Radius);
    return ClearOfBox(box, a.Center.X - r, a.Center.Y - r, a.Center.X + r, a.Center.Y + r);
}

void StoreUpward(DraftLine& l)
{
    if (l.P2.Y < l.P1.Y)
        l = ReverseLine(l);
}

void TakeProps(DraftLayer& p, int32_t colour, int width)
{
    p.Color = colour;
    p.Width = static_cast<int16_t>(width);
    p.Number = 0;
}

// The contour being built and the connections it adds to the drawing.
struct Builder {
    VBArray<ContourPoint>& c;
    Drawing& d;
    DraftLayer props;
    bool straight;

    void add(const ContourPoint& p) { c.append(p); }
    void add(const DraftPoint& p, const char* kind) { c.append(CP(p, kind)); }
    // Connects the last two points, inserting the step's corner between them.
    void connectLast()
    {
        const int n = c.count();
        ContourPoint k;
        if (Relier_Points(d, c[n - 1], c[n], props, straight, &k) == 2)
            c.insert(n, k);
    }
    // The contour starts on the axis at the height of the first element's
    // lower end, joined to it; an end already on the axis (a ball, a drill
    // point) is that start itself.
    void start(const DraftPoint& low)
    {
        add(CP(0, low.Y, "C"));
        if (std::fabs(low.X) >= SurLAxe) {
            add(low, "C");
            connectLast();
        }
    }
    // The contour ends on the axis at the height of its last point.
    void close()
    {
        const ContourPoint last = c.last();
        if (std::fabs(last.X) < SurLAxe)
            return;
        add(CP(0, last.Y, "C"));
        connectLast();
    }
    // Nearer to the axis than this, a point is on it.
    static constexpr float SurLAxe = 0.01f;
};

} // namespace

long long Nombre_Bandes(double lowY, double highY, double tol)
{
    const double n = (highY - lowY) / tol;
    if (!(tol > 0) || !std::isfinite(n) || std::fabs(n) + 1 > MaxBands) {
        ui::msgBox(QStringLiteral("Balayage refusé : la tolérance DTol ") + vb::CStr(tol) +
                       QStringLiteral(" ne convient pas (pas nul ou négatif, ou plus de ") +
                       vb::CStr(static_cast<long long>(MaxBands)) + QStringLiteral(" bandes)"),
                   ui::Buttons::Ok, ui::Icon::Exclamation);
        return -1;
    }
    const double r = std::nearbyint(n); // the default rounding mode sends halves to even
    return r < 0 ? 0 : static_cast<long long>(r) + 1;
}

DraftLine Bande(const DraftLine& view, double tol, long long i)
{
    const double y = view.P1.Y + static_cast<double>(i + 1) * tol;
    return LineFromCoords(view.P1.X, float(y), float(double(view.P2.X) + 1), float(y + 0.1));
}

void Selection_Bande(const DraftLine& band, Drawings_t& d, int drawing, int& count, const QString& layer)
{
    if (!ValidDrawing(d, drawing))
        return;
    const DraftLine box = NormalizeBox(band);
    Drawing& g = d[drawing];
    RefList& list = editor().OrderList;
    auto take = [&](const QString& kind, int i, DraftLayer& p) {
        if (count < 0)
            count = 0;
        list.resize(static_cast<size_t>(count));
        list.push_back({kind, i});
        ++count;
        p.Color = Red;
        p.Number = -99;
    };
    for (int i = 0; i < static_cast<int>(g.Lines.size()); ++i) {
        DraftLine& l = g.Lines[i];
        if (!layer.isEmpty() && !SameLayer(l.Props.Name, layer))
            continue;
        if (l.Props.Number == -99 || l.Props.Liaison || ClearOfBox(box, l) || !LineTouchesBox(box, l))
            continue;
        take(kLine, i, l.Props);
    }
    for (int i = 0; i < static_cast<int>(g.Arcs.size()); ++i) {
        DraftArc& a = g.Arcs[i];
        if (!layer.isEmpty() && !SameLayer(a.Props.Name, layer))
            continue;
        if (a.Props.Number == -99 || ClearOfBox(box, a) || !ArcMeetsBox(box, a))
            continue;
        take(kArc, i, a.Props);
    }
}

int Retirer_Liaisons(Drawing& d)
{
    RefList liaisons;
    for (int i = 0; i < static_cast<int>(d.Lines.size()); ++i)
        if (d.Lines[static_cast<size_t>(i)].Props.Liaison)
            liaisons.push_back({kLine, i});
    const int n = static_cast<int>(liaisons.size());
    if (n > 0)
        DeleteElements(liaisons, d);
    return n;
}

int Relier_Points(Drawing& d, const ContourPoint& a, const ContourPoint& b, const DraftLayer& props, bool straight,
                  ContourPoint* corner)
{
    auto line = [&](float x1, float y1, float x2, float y2) {
        DraftLine l = LineFromCoords(x1, y1, x2, y2);
        l.P1.Props = props;
        l.P2.Props = props;
        l.Props = props;
        d.Lines.push_back(l);
    };
    if (std::fabs(a.Y - b.Y) < 0.01f || std::fabs(a.X - b.X) < 0.01f || straight) {
        line(b.X, b.Y, a.X, a.Y);
        return 1;
    }
    // The step's vertical leg stands at the smaller radius.
    const ContourPoint k = a.X < b.X ? CP(a.X, b.Y, "C") : CP(b.X, a.Y, "C");
    line(b.X, b.Y, k.X, k.Y);
    line(k.X, k.Y, a.X, a.Y);
    if (corner)
        *corner = k;
    return 2;
}

void Construire_Contour(const RefList& list, Drawings_t& d, int drawing, bool straight, int32_t colour, int width)
{
    if (list.empty() || !ValidDrawing(d, drawing))
        return;
    EditorState& st = editor();
    Drawing& g = d[drawing];
    try {
        const ElementRef& first = list.front();
        DraftLayer props =
            first.Kind == kArc ? At(g.Arcs, first.Index).Props : At(g.Lines, first.Index).Props;
        props.Number = 0;
        props.Color = colour == Green ? Blue : colour;
        props.Width = static_cast<int16_t>(width);
        props.Liaison = true;
        Builder b{st.Contour, g, props, straight};

        if (list.size() == 1) {
            st.Contour.clear();
            if (first.Kind == kArc) {
                DraftArc& a = At(g.Arcs, first.Index);
                const ArcEnds e = Ends(a);
                b.start(e.low);
                b.add(a.Center, "M");
                b.add(e.high, "C");
                b.close();
                TakeProps(a.Props, colour, width);
            } else {
                DraftLine& stored = At(g.Lines, first.Index);
                StoreUpward(stored);
                TakeProps(stored.Props, colour, width);
                const DraftLine l = stored; // the connections below grow the array
                b.start(l.P1);
                b.add(l.P2, "C");
                b.close();
            }
        } else {
            for (size_t k = 0; k + 1 < list.size(); ++k) {
                const ElementRef& e = list[k];
                const ElementRef& n = list[k + 1];
                const bool eArc = e.Kind == kArc, nArc = n.Kind == kArc;
                if (eArc) {
                    TakeProps(At(g.Arcs, e.Index).Props, colour, width);
                } else {
                    DraftLine& l = At(g.Lines, e.Index);
                    TakeProps(l.Props, colour, width);
                    StoreUpward(l);
                }
                if (k == 0) {
                    st.Contour.clear();
                    const DraftPoint low = eArc ? Ends(At(g.Arcs, e.Index)).low : At(g.Lines, e.Index).P1;
                    b.start(low);
                }
                if (!nArc)
                    StoreUpward(At(g.Lines, n.Index));
                if (!eArc) {
                    const DraftPoint end = At(g.Lines, e.Index).P2;
                    if (!nArc) {
                        const DraftPoint s = At(g.Lines, n.Index).P1;
                        b.add(end, "C");
                        if (!Touching(end, s)) {
                            b.add(s, "C");
                            b.connectLast();
                        }
                    } else {
                        const ArcEnds ne = Ends(At(g.Arcs, n.Index));
                        const bool ts = Touching(end, ne.start), te = Touching(end, ne.end);
                        if (ts)
                            b.add(end, "C");
                        if (te)
                            b.add(end, "C");
                        if (!ts && !te) {
                            b.add(end, "C");
                            b.add(Distance(end, ne.start) < Distance(end, ne.end) ? ne.start : ne.end, "C");
                            b.connectLast();
                        }
                    }
                } else {
                    const DraftArc& a = At(g.Arcs, e.Index);
                    const DraftPoint high = Ends(a).high;
                    if (!nArc) {
                        const DraftPoint s = At(g.Lines, n.Index).P1;
                        b.add(a.Center, "M");
                        if (Touching(high, s)) {
                            b.add(s, "C");
                        } else {
                            b.add(high, "C");
                            b.add(s, "C");
                            b.connectLast();
                        }
                    } else {
                        const ArcEnds ne = Ends(At(g.Arcs, n.Index));
                        const bool ts = Touching(high, ne.start), te = Touching(high, ne.end);
                        if (ts) {
                            b.add(a.Center, "M");
                            b.add(high, "C");
                        }
                        if (te) {
                            b.add(a.Center, "M");
                            b.add(high, "C");
                        }
                        if (!ts && !te) {
                            b.add(a.Center, "M");
                            b.add(high, "C");
                            b.add(Distance(high, ne.end) > Distance(high, ne.start) ? ne.start : ne.end, "C");
                            b.connectLast();
                        }
                    }
                }
            }
            const ElementRef& last = list.back();
            if (last.Kind == kArc) {
                DraftArc& a = At(g.Arcs, last.Index);
                TakeProps(a.Props, colour, width);
                b.add(a.Center, "M");
                b.add(Ends(a).high, "C");
            } else {
                DraftLine& l = At(g.Lines, last.Index);
                TakeProps(l.Props, colour, width);
                b.add(l.P2, "C");
            }
            b.close();
        }
        st.ContourReady = -1;
    } catch (const vb::RuntimeError&) {
        ui::msgBox(Ressource::Lire_Texte(10204));
    }
}

void Analyse_Partie_Coupante(const RefList& list, const Drawings_t& d, int drawing)
{
    if (list.empty() || !ValidDrawing(d, drawing))
        return;
    EditorState& st = editor();
    st.CutMaxRadius = 0;
    st.CutMinRadius = 99999;
    st.CutMaxX = 0;
    st.CutMaxY = 0;
    const Drawing& g = d[drawing];
    try {
        auto raise = [&st](const DraftPoint& a, const DraftPoint& b) {
            st.CutMaxX = std::max({st.CutMaxX, a.X, b.X});
            st.CutMaxY = std::max({st.CutMaxY, a.Y, b.Y});
        };
        for (const ElementRef& r : list) {
            if (r.Kind == kArc) {
                const DraftArc& a = At(g.Arcs, r.Index);
                raise(ArcPoint(a, a.StartAngle), ArcPoint(a, a.EndAngle));
                // A lone arc (the ball of a ball mill) gives its radius too.
                st.CutMaxRadius = std::max(st.CutMaxRadius, a.Radius);
                st.CutMinRadius = std::min(st.CutMinRadius, a.Radius);
            } else if (r.Kind == kLine) {
                const DraftLine& l = At(g.Lines, r.Index);
                raise(l.P1, l.P2);
            }
        }
    } catch (const vb::RuntimeError&) {
        ui::msgBox(Ressource::Lire_Texte(10204));
    }
}

void Contour_Chaine(Drawings_t& d, int drawing, int32_t colour, double width)
{
    if (!ValidDrawing(d, drawing))
        return;
    EditorState& st = editor();
    Drawing& g = d[drawing];
    try {
        const int w = vb::CInt(width);
        bool first = true;
        for (const ElementRef& r : g.Order) {
            if (r.Kind == kLine) {
                DraftLine& l = At(g.Lines, r.Index);
                TakeProps(l.Props, colour, w);
                if (first) {
                    st.Contour.clear();
                    st.Contour.append(CP(l.P1, "C"));
                    first = false;
                }
                st.Contour.append(CP(l.P2, "C"));
            } else if (r.Kind == kArc) {
                DraftArc& a = At(g.Arcs, r.Index);
                TakeProps(a.Props, colour, w);
                if (first) {
                    st.Contour.clear();
                    st.Contour.append(CP(ArcPoint(a, a.StartAngle), "C"));
                    first = false;
                }
                st.Contour.append(CP(a.Center, "M"));
                st.Contour.append(CP(ArcPoint(a, a.EndAngle), "C"));
            }
        }
        st.ContourReady = -1;
    } catch (const vb::RuntimeError&) {
        ui::msgBox(Ressource::Lire_Texte(10204));
    }
}

QString RechercheValeur(const Drawings_t& d, const QString& textLayer, const QString& lineLayer,
                        QStringList& offsets, double textFactor)
{
    float m = 0;
    double a = 0, b = 0, v = 0;
    for (const Drawing& g : d) {
        for (const DraftLine& l : g.Lines) {
            if (!SameLayer(l.Props.Name, lineLayer))
                continue;
            m = std::max(m, l.P1.X);
            m = std::max(m, l.P2.X);
        }
        offsets.append(vb::CStr(m));
        for (const DraftText& t : g.Texts) {
            // Only a text that is a number on its own is a dimension: a note
            // that starts with one ("4 dents L80") would propose its count.
            bool nombre = false;
            // A dimension of a drawing converted to millimetres still reads
            // in the drawing's unit.
            const double value =
                textFactor *
                QLocale::c().toDouble(QString(t.Text).trimmed().replace(QLatin1Char(','), QLatin1Char('.')), &nombre);
            if (!nombre)
                continue;
            const double lead = textFactor * vb::Val(t.Text);
            if (lead > 0)
                offsets.append(vb::CStr(value));
            if (std::fabs(value - m) < 0.125)
                a = value;
            if (lead > v && SameLayer(t.Props.Name, textLayer))
                b = value;
            if (v < lead && value < 3E+38)
                v = value;
        }
    }
    if (a != 0)
        return vb::CStr(a);
    if (b != 0)
        return vb::CStr(b);
    if (v != 0)
        return vb::CStr(v);
    return vb::CStr(m);
}

void Profil_Final_Bande(const DraftLine& band, Drawings_t& d, int drawing, const QString& layer)
{
    if (!ValidDrawing(d, drawing))
        return;
    const DraftLine box = NormalizeBox(band);
    const DraftLine probe = MakeLine(box.P1, box.P2);
    Drawing& g = d[drawing];
    // An element crossed only at its end, where the outline steps out (a
    // holder's body where its flange or its nut starts, a neck under a
    // wider head), while it runs on beyond the band, is the outline below
    // or above that step, not a line inside it: the band's slant crosses
    // the step's two sides at once. It goes only where it is crossed
    // inside along its length.
    const float h = std::max(box.P2.Y - box.P1.Y, 0.01f);
    const float pres = 2 * h;
    auto aSonBout = [&](const DraftPoint& x, const DraftPoint& a, const DraftPoint& b, float bas, float haut,
                        float longueur) {
        const bool auDela = bas < box.P1.Y || haut > box.P2.Y;
        return auDela && longueur > 4 * pres && (Distance(x, a) <= pres || Distance(x, b) <= pres);
    };
    struct Crossed {
        ElementRef ref;
        float x;
        bool bout;
    };
    std::vector<Crossed> crossed;
    float xmax = 0;
    PointList pts;
    for (int i = 0; i < static_cast<int>(g.Lines.size()); ++i) {
        const DraftLine& l = g.Lines[i];
        if (!layer.isEmpty() && !SameLayer(l.Props.Name, layer))
            continue;
        if (ClearOfBox(box, l))
            continue;
        pts.clear();
        if (IntersectLineLine(probe, l, pts) == 3 && !pts.empty()) {
            const bool bout = aSonBout(pts[0], l.P1, l.P2, std::min(l.P1.Y, l.P2.Y), std::max(l.P1.Y, l.P2.Y),
                                       LineLength(l));
            crossed.push_back({{kLine, i}, pts[0].X, bout});
            xmax = std::max(xmax, pts[0].X);
        }
    }
    for (int i = 0; i < static_cast<int>(g.Arcs.size()); ++i) {
        const DraftArc& a = g.Arcs[i];
        if (!layer.isEmpty() && !SameLayer(a.Props.Name, layer))
            continue;
        if (ClearOfBox(box, a))
            continue;
        pts.clear();
        const DraftPolyLine poly = ArcToPolyLine(a);
        if (IntersectPolyLineLine(poly, probe, pts) < 0 || pts.empty())
            continue;
        DraftPoint ext = pts[0];
        for (const DraftPoint& p : pts)
            if (p.X > ext.X)
                ext = p;
        float bas = ext.Y, haut = ext.Y, longueur = 0;
        for (size_t k = 0; k < poly.Vertices.size(); ++k) {
            bas = std::min(bas, poly.Vertices[k].Y);
            haut = std::max(haut, poly.Vertices[k].Y);
            if (k > 0)
                longueur += Distance(poly.Vertices[k - 1], poly.Vertices[k]);
        }
        const bool bout = !poly.Vertices.empty() &&
                          aSonBout(ext, poly.Vertices.front(), poly.Vertices.back(), bas, haut, longueur);
        crossed.push_back({{kArc, i}, ext.X, bout});
        xmax = std::max(xmax, ext.X);
    }
    if (crossed.size() < 2)
        return;
    RefList gone;
    for (const Crossed& c : crossed)
        if (c.x - xmax < -0.1f && !c.bout)
            gone.push_back(c.ref);
    if (!gone.empty())
        DeleteElements(gone, g);
}

void Simplifier_Contour(Drawings_t& d, int drawing)
{
    if (!ValidDrawing(d, drawing))
        return;
    Drawing& g = d[drawing];
    const double minRadius = editor().MinRadius;
    auto vec = [](const DraftLine& l) { return Point3D{double(l.P2.X) - l.P1.X, double(l.P2.Y) - l.P1.Y, 0}; };
    auto pt = [](const DraftPoint& p) { return Point3D{p.X, p.Y, 0}; };

    // Each stage runs on its own: a drawing without arcs still loses its
    // short lines.
    // 1. Tiny lines out, continuations merged (only one starting at the end
    //    of the current line).
    std::vector<DraftLine>& lines = g.Lines;
    for (size_t i = 0; i < lines.size();) {
        const Point3D v = vec(lines[i]);
        if (Fonction::Norme_Vecteur(v) < 0.005) {
            lines.erase(lines.begin() + static_cast<long>(i));
            continue;
        }
        bool merged = false;
        for (size_t j = i + 1; j < lines.size(); ++j) {
            if (Fonction::Distance_Points(pt(lines[i].P2), pt(lines[j].P1)) < 0.01 &&
                Fonction::Norme_Vecteur(Fonction::Produit_Vectoriel(v, vec(lines[j]))) < 0.001) {
                lines[i].P2 = lines[j].P2;
                // What is left of a drawn line is no connection of the ordering.
                lines[i].Props.Liaison = lines[i].Props.Liaison && lines[j].Props.Liaison;
                lines.erase(lines.begin() + static_cast<long>(j));
                merged = true;
                break;
            }
        }
        if (!merged)
            ++i;
    }

    // 2. Small fillets between two lines become a sharp corner.
    std::vector<int> fillets;
    auto moveNearerEnd = [](DraftLine& l, const DraftPoint& k) {
        DraftPoint& end = Distance(l.P2, k) < Distance(l.P1, k) ? l.P2 : l.P1;
        end.X = k.X;
        end.Y = k.Y;
    };
    for (int j = 0; j < static_cast<int>(g.Arcs.size()); ++j) {
        DraftArc& arc = g.Arcs[j];
        if (!(arc.Radius < minRadius))
            continue;
        arc.Props.Color = 0x7F7F7F;
        const DraftPoint s = ArcPoint(arc, arc.StartAngle), e = ArcPoint(arc, arc.EndAngle);
        int la = -1, lb = -1;
        for (int k = 0; k < static_cast<int>(lines.size()); ++k) {
            const DraftLine& l = lines[k];
            if (Touching(s, l.P1) || Touching(s, l.P2) || Touching(e, l.P1) || Touching(e, l.P2)) {
                if (la < 0) {
                    la = k;
                    lines[k].Props.Color = 0x7F7FFF;
                } else {
                    lb = k;
                    lines[k].Props.Color = 0xFF00FF;
                }
            }
        }
        if (la < 0 || lb < 0)
            continue;
        arc.Props.Color = Red;
        PointList pts;
        if (IntersectLineLine(lines[la], lines[lb], pts) < 0 || pts.empty()) {
            arc.Props.Color = 0;
            continue;
        }
        arc.Props.Color = 0xFF00FF;
        moveNearerEnd(lines[la], pts[0]);
        moveNearerEnd(lines[lb], pts[0]);
        fillets.push_back(j);
    }
    // 3. The replaced fillets go, the last first.
    for (auto it = fillets.rbegin(); it != fillets.rend(); ++it)
        DeleteElement(g, kArc, *it);
    // 4. Lines shorter than the minimum radius go.
    for (size_t i = 0; i < lines.size();) {
        if (LineLength(lines[i]) < minRadius)
            lines.erase(lines.begin() + static_cast<long>(i));
        else
            ++i;
    }
}

void Limiter_Deux_Lignes(const RefList& selection, Drawing& d)
{
    if (selection.empty())
        return;
    if (selection.size() != 2) {
        ui::msgBox(Ressource::Lire_Texte(10207) + QString::number(selection.size() - 1) + QStringLiteral(")"));
        return;
    }
    if (selection[0].Kind != kLine || selection[1].Kind != kLine)
        return;
    const int i = selection[0].Index, j = selection[1].Index;
    const int n = static_cast<int>(d.Lines.size());
    if (i < 0 || i >= n || j < 0 || j >= n)
        return; // a reference to no line ends the trim quietly
    PointList pts;
    if (IntersectLineLine(d.Lines[i], d.Lines[j], pts) < 0 || pts.empty())
        return;
    const DraftPoint k = pts[0];
    for (const int idx : {i, j}) {
        DraftLine& l = d.Lines[idx];
        DraftPoint& end = Distance(l.P2, k) < Distance(l.P1, k) ? l.P2 : l.P1;
        end.X = k.X;
        end.Y = k.Y;
    }
}

} // namespace ModuleSelection
