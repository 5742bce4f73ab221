// The drawing model: process-wide tables, growing and shrinking the entity
// arrays, reference lists and the element information nodes.

#include "profile_editor/moddrafting.h"

namespace modDrafting {

namespace {

template <typename T>
void EraseAt(std::vector<T>& a, int index)
{
    if (index >= 0 && index < static_cast<int>(a.size()))
        a.erase(a.begin() + index);
}

} // namespace

Drawings_t& Drawings()
{
    static Drawings_t d;
    return d;
}

std::vector<DraftLayer>& DraftLayers()
{
    static std::vector<DraftLayer> l;
    return l;
}

EditorState& editor()
{
    static EditorState s;
    return s;
}

void reset()
{
    Drawings().clear();
    DraftLayers().clear();
    editor() = EditorState{};
}

void ClearDrawings(Drawings_t& d)
{
    d.clear();
}

int FindDrawing(const Drawings_t& d, const QString& name)
{
    for (int i = 0; i < static_cast<int>(d.size()); ++i)
        if (d[i].Name == name)
            return i;
    return -1;
}

void MergeDrawings(const Drawings_t& src, Drawings_t& dst)
{
    if (src.empty())
        return;
    if (dst.empty())
        dst.resize(1);
    const Drawing& s = src[0];
    Drawing& t = dst[0];
    AppendPoints(s.Points, t.Points);
    AppendLines(s.Lines, t.Lines);
    AppendEllipses(s.Ellipses, t.Ellipses);
    AppendArcs(s.Arcs, t.Arcs);
    AppendSplines(s.Splines, t.Splines);
    AppendPolyLines(s.PolyLines, t.PolyLines);
    AppendTexts(s.Texts, t.Texts);
    AppendInserts(s.Inserts, t.Inserts);
}

void DeleteElement(Drawing& d, const QString& kind, int index)
{
    if (index < 0)
        return;
    if (kind == QLatin1String("Point"))
        EraseAt(d.Points, index);
    else if (kind == QLatin1String("Line"))
        EraseAt(d.Lines, index);
    else if (kind == QLatin1String("Arc"))
        EraseAt(d.Arcs, index);
    else if (kind == QLatin1String("Ellipse"))
        EraseAt(d.Ellipses, index);
    else if (kind == QLatin1String("Spline"))
        EraseAt(d.Splines, index);
    else if (kind == QLatin1String("PolyLine"))
        EraseAt(d.PolyLines, index);
    else if (kind == QLatin1String("Text"))
        EraseAt(d.Texts, index);
    else if (kind == QLatin1String("Insert"))
        EraseAt(d.Inserts, index);
}

void DeleteElements(RefList& list, Drawing& d)
{
    for (size_t b = 0; b < list.size(); ++b) {
        const ElementRef gone = list[b];
        DeleteElement(d, gone.Kind, gone.Index);
        for (size_t e = b + 1; e < list.size(); ++e) {
            ElementRef& r = list[e];
            if (r.Kind != gone.Kind)
                continue;
            if (r.Index == gone.Index)
                r.Index = -1;
            else if (r.Index > gone.Index && gone.Index != -1)
                --r.Index;
        }
    }
    editor().SelectedCount = 0;
}

void AddRef(RefList& list, const ElementRef& ref)
{
    if (!ref.Kind.isEmpty())
        list.push_back(ref);
}

void AppendSelection(const RefList& src, RefList& dst)
{
    dst.insert(dst.end(), src.begin(), src.end());
    for (size_t i = 1; i < dst.size(); ++i)
        for (size_t a = 0; a < i; ++a)
            if (dst[a].Kind == dst[i].Kind && dst[a].Index == dst[i].Index) {
                dst[i].Kind = QStringLiteral("BLANK");
                break;
            }
}

RefList ListElements(const Drawing& d)
{
    RefList r;
    auto add = [&r](const char* kind, size_t n) {
        const QString k = QString::fromLatin1(kind);
        for (size_t i = 0; i < n; ++i)
            r.push_back({k, static_cast<int>(i)});
    };
    add("Point", d.Points.size());
    add("Line", d.Lines.size());
    add("Arc", d.Arcs.size());
    add("Ellipse", d.Ellipses.size());
    add("Spline", d.Splines.size());
    add("PolyLine", d.PolyLines.size());
    add("Text", d.Texts.size());
    add("Insert", d.Inserts.size());
    return r;
}

bool SameLayer(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int CountOnLayer(const Drawing& d, const QString& layer)
{
    int n = 0;
    auto count = [&](const auto& a) {
        for (const auto& e : a)
            if (SameLayer(e.Props.Name, layer))
                ++n;
    };
    count(d.Lines);
    count(d.Arcs);
    count(d.Ellipses);
    count(d.Splines);
    count(d.PolyLines);
    return n;
}

QList<QPair<QString, QString>> FillElementInfo(const Drawings_t& d)
{
    QList<QPair<QString, QString>> nodes;
    if (d.empty())
        return nodes;
    const Drawing& g = d[0];
    const std::pair<const char*, size_t> kinds[] = {
        {"Point", g.Points.size()},       {"Line", g.Lines.size()},     {"Arc", g.Arcs.size()},
        {"Ellipse", g.Ellipses.size()},   {"Spline", g.Splines.size()}, {"PolyLine", g.PolyLines.size()},
        {"Text", g.Texts.size()},         {"Face", g.Faces.size()},     {"Insert", g.Inserts.size()},
    };
    for (const auto& [kind, n] : kinds) {
        if (n == 0)
            continue;
        const QString key = QString::fromLatin1(kind);
        nodes.append({key, key + QStringLiteral(" ( ") + QString::number(n) + QStringLiteral(" )")});
    }
    return nodes;
}

} // namespace modDrafting
