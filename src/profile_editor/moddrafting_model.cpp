// The drawing model: process-wide tables, growing and shrinking the entity
// arrays, reference lists and the element information nodes.

#include "profile_editor/moddrafting.h"

#include <QHash>
#include <QPair>
#include <algorithm>
#include <QSet>

namespace modDrafting {

namespace {

// Keeps the drawings, draft layers and editor state of the whole process and edits the element
// arrays of a drawing. Elements are addressed by kind and array index, so removing one shifts
// those behind it; DeleteElements therefore renumbers the reference list it is given along with
// the arrays. AddRef, AppendSelection and ListElements build such lists, while MergeDrawings and
// FillElementInfo work on drawing 0. The shared state is handed out by reference and without
// locking, and reset() puts all of it back to its starting values.
template <typename T>
void EraseAt(std::vector<T>& a, int index)
{
    if (index >= 0 && index < static_cast<int>(a.size()))
        a.erase(a.begin() + index);
}

// Removes the elements `marked` flags, keeping the others in their order.
template <typename T>
void EraseMarked(std::vector<T>& a, const std::vector<char>& marked)
{
    // The next free slot. With a, b, c, d and flags 0, 1, 0, 1, c moves to slot 1 and the array is
    // cut to a, c. The flags must be at least as long as the array.
    size_t k = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (!marked[i]) {
            // Until the first removal both positions are equal, and the test keeps an element from
            // being moved onto itself.
            if (k != i)
                a[k] = std::move(a[i]);
            ++k;
        }
    a.resize(k);
}

} // namespace

Drawings_t& Drawings()
{
    // Built on the first call, so other static objects may use it during their own construction.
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

// References and indices that callers still hold into the old tables mean nothing after this.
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

// Names compare with case, unlike layers in SameLayer. The first of several equal names wins, and
// -1 means none.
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
    // An empty target gets one default drawing first, since dst[0] below needs an element to refer
    // to.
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

// Elements behind the removed one move down by one, and references held elsewhere are not
// adjusted. An index past the end or a kind outside the chain changes nothing.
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
    // Each element the list names goes once, however often it is named;
    // all go in one pass over each kind's array, so that deleting a large
    // selection takes about as long as the drawing is large.
    std::vector<char> points(d.Points.size()), lines(d.Lines.size()), arcs(d.Arcs.size()),
        ellipses(d.Ellipses.size()), splines(d.Splines.size()), polylines(d.PolyLines.size()),
        texts(d.Texts.size()), inserts(d.Inserts.size());
    auto marque = [](std::vector<char>& m, int i) {
        if (i >= 0 && i < static_cast<int>(m.size()))
            m[static_cast<size_t>(i)] = 1;
    };
    for (const ElementRef& r : list) {
        const QString& k = r.Kind;
        if (k == QLatin1String("Point"))
            marque(points, r.Index);
        else if (k == QLatin1String("Line"))
            marque(lines, r.Index);
        else if (k == QLatin1String("Arc"))
            marque(arcs, r.Index);
        else if (k == QLatin1String("Ellipse"))
            marque(ellipses, r.Index);
        else if (k == QLatin1String("Spline"))
            marque(splines, r.Index);
        else if (k == QLatin1String("PolyLine"))
            marque(polylines, r.Index);
        else if (k == QLatin1String("Text"))
            marque(texts, r.Index);
        else if (k == QLatin1String("Insert"))
            marque(inserts, r.Index);
    }
    // All marking is done before the first removal, so every index was still read against the
    // array it was made for.
    EraseMarked(d.Points, points);
    EraseMarked(d.Lines, lines);
    EraseMarked(d.Arcs, arcs);
    EraseMarked(d.Ellipses, ellipses);
    EraseMarked(d.Splines, splines);
    EraseMarked(d.PolyLines, polylines);
    EraseMarked(d.Texts, texts);
    EraseMarked(d.Inserts, inserts);
    // The entries are left as deleting them one after the other leaves
    // them: each names its element where it stands once the entries before
    // it are gone (the elements of lower index they named counted once),
    // and a second entry of one element names none (-1).
    QHash<QString, std::vector<size_t>> parGenre;
    for (size_t p = 0; p < list.size(); ++p)
        if (list[p].Index >= 0)
            parGenre[list[p].Kind].push_back(p);
    for (auto it = parGenre.cbegin(); it != parGenre.cend(); ++it) {
        const std::vector<size_t>& places = it.value();
        std::vector<int> tries;
        tries.reserve(places.size());
        for (const size_t p : places)
            tries.push_back(list[p].Index);
        // Indices 5, 2, 5, 7 of one kind give tries 2, 5, 7 and come out as 5, 2, -1, 5: the 7
        // loses two because 5 and 2 went before it.
        std::sort(tries.begin(), tries.end());
        tries.erase(std::unique(tries.begin(), tries.end()), tries.end());
        // A Fenwick tree counts the elements already gone below each one.
        std::vector<int> arbre(tries.size() + 1, 0);
        std::vector<char> parti(tries.size(), 0);
        for (const size_t p : places) {
            const size_t c = static_cast<size_t>(std::lower_bound(tries.begin(), tries.end(), list[p].Index) -
                                                 tries.begin());
            if (parti[c]) {
                list[p].Index = -1;
                continue;
            }
            int avant = 0;
            // k & (~k + 1) is the lowest set bit of k. Taking it off step by step sums the counts
            // for tries[0] to tries[c - 1]; k = 6, for example, visits 6 and 4.
            for (size_t k = c; k > 0; k -= k & (~k + 1))
                avant += arbre[k];
            list[p].Index -= avant;
            parti[c] = 1;
            // The tree counts its slots from 1, hence c + 1. Adding the lowest bit reaches each
            // slot whose range covers this element.
            for (size_t k = c + 1; k < arbre.size(); k += k & (~k + 1))
                ++arbre[k];
        }
    }
    // The list keeps its length here; with the count at 0, the next AppendSelected cuts it before
    // adding its own entry.
    editor().SelectedCount = 0;
}

// Adds at the physical end of the list and leaves SelectedCount alone, unlike AppendSelected.
void AddRef(RefList& list, const ElementRef& ref)
{
    if (!ref.Kind.isEmpty())
        list.push_back(ref);
}

// src must not be dst itself, because a vector cannot insert a range of its own elements.
void AppendSelection(const RefList& src, RefList& dst)
{
    dst.insert(dst.end(), src.begin(), src.end());
    // A second entry of one element becomes a blank one.
    QSet<QPair<QString, int>> vus;
    vus.reserve(static_cast<qsizetype>(dst.size()));
    // Repeats are renamed rather than erased, so the other entries keep their positions. Repeats
    // that dst held before the call are renamed as well.
    for (ElementRef& r : dst) {
        const QPair<QString, int> cle{r.Kind, r.Index};
        if (vus.contains(cle))
            r.Kind = QStringLiteral("BLANK");
        else
            vus.insert(cle);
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

// Counts the five curve kinds only; points, texts and inserts on the layer do not add to the
// result.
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
        // The first string is the bare kind, the second the label to show, such as "Line ( 12 )".
        nodes.append({key, key + QStringLiteral(" ( ") + QString::number(n) + QStringLiteral(" )")});
    }
    return nodes;
}

} // namespace modDrafting
