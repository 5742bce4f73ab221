// GDML files: the revolved contours of a holder and its tool into the
// library. The reader is a state machine whose transitions are the table
// below; tags a state does not know are logged with the state's text.

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "core/commun_xml.h"
#include "core/fonction_geometrie.h"
#include "core/lecture_xml.h"
#include "core/modulegeneral.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/library.h"
#include "profile_editor/lecture_svg.h"

namespace LECTURE_GDML {

namespace {

// Reads a GDML text line by line: the tag of a line and the current state pick a row of Table, the
// row's action gathers points or a transformation, and its target becomes the next state. A
// contour is collected while a solid is open and, when the solid closes, a copy is moved, tidied
// and stored in the library as a new entry or as the profile of an existing one. The contour
// helpers work on 1-based arrays with a separate count. Shape and transformation blocks open from
// several states, so the state to return to is saved.
enum class State { Start, Document, Content, Info, DocumentInfo, Component, Holder, Adapter, Tool, Shape, Solid,
                   Mesh, Transformation, Revolve, Same, Return };

// An action runs before the state changes. None means the tag just moves the state or, with Same,
// is merely known and so not logged. ShapeReturn sets the state itself, and the row's target is
// not looked at.
enum class Action { None, ShapeHolder, ShapeShank, ShapeCutter, Reset, ShapeReturn, SolidStart, EndSolid,
                    EndCollision, Translation, Rotation, ContourStart, ContourLine, ContourArc };

struct Transition {
    State from;
    const char* tag;
    Action action;
    State to; // Same: stay; Return: the saved return state
};

// Searched from the top; the first row with the current state and the exact tag wins, so a form
// with a slash needs its own row. CollisionSolid and RenderSolid open like Solid and differ at
// their closing tag: EndSolid, EndCollision or, for RenderSolid, nothing stored.
const Transition Table[] = {
    {State::Start, "GDML", Action::None, State::Document},
    {State::Start, "/GDML", Action::None, State::Start},
    {State::Document, "Content", Action::None, State::Content},
    {State::Document, "/Content", Action::None, State::Start},
    {State::Content, "GdmlInfo", Action::None, State::Info},
    {State::Content, "MachineComponent", Action::None, State::Component},
    {State::Content, "/MachineComponent", Action::None, State::Document},
    {State::Info, "DocumentInfo", Action::None, State::DocumentInfo},
    {State::Info, "ComponentInfo", Action::None, State::Info},
    {State::Info, "ComponentInfo /", Action::None, State::Info},
    {State::Info, "/GdmlInfo", Action::None, State::Content},
    {State::DocumentInfo, "KeyNode", Action::None, State::Same},
    {State::DocumentInfo, "Application", Action::None, State::Same},
    {State::DocumentInfo, "Created", Action::None, State::Same},
    {State::DocumentInfo, "Modified", Action::None, State::Same},
    {State::DocumentInfo, "/DocumentInfo", Action::None, State::Info},
    {State::Component, "Holder", Action::None, State::Holder},
    {State::Component, "/Holder", Action::None, State::Content},
    {State::Holder, "Shape", Action::ShapeHolder, State::Shape},
    {State::Holder, "ToolAdapter", Action::None, State::Adapter},
    {State::Holder, "/ToolAdapter", Action::None, State::Component},
    {State::Holder, "Transformation", Action::Reset, State::Transformation},
    {State::Adapter, "Transformation", Action::Reset, State::Transformation},
    {State::Adapter, "Tool", Action::None, State::Tool},
    {State::Adapter, "ToolData", Action::None, State::Same},
    {State::Adapter, "/ToolData", Action::None, State::Same},
    {State::Adapter, "/Tool", Action::None, State::Holder},
    {State::Adapter, "/ToolAdapter", Action::None, State::Component},
    {State::Tool, "Shape", Action::ShapeShank, State::Shape},
    {State::Tool, "CutterShape", Action::ShapeCutter, State::Shape},
    {State::Tool, "Transformation", Action::Reset, State::Transformation},
    {State::Tool, "/Shape", Action::ShapeReturn, State::Same},
    {State::Tool, "/CutterShape", Action::ShapeReturn, State::Same},
    {State::Tool, "ToolData", Action::None, State::Same},
    {State::Tool, "/ToolData", Action::None, State::Same},
    {State::Tool, "ToolData /", Action::None, State::Same},
    {State::Tool, "/Tool", Action::None, State::Holder},
    {State::Shape, "Material", Action::None, State::Shape},
    {State::Shape, "/Material", Action::None, State::Shape},
    {State::Shape, "Solid", Action::SolidStart, State::Solid},
    {State::Shape, "CollisionSolid", Action::SolidStart, State::Solid},
    {State::Shape, "RenderSolid", Action::SolidStart, State::Solid},
    {State::Shape, "Transformation", Action::Reset, State::Transformation},
    {State::Shape, "/Shape", Action::ShapeReturn, State::Same},
    {State::Shape, "/CutterShape", Action::ShapeReturn, State::Same},
    {State::Solid, "FaceMesh", Action::None, State::Mesh},
    {State::Solid, "Revolve", Action::None, State::Revolve},
    {State::Solid, "/FaceMesh", Action::None, State::Solid},
    {State::Solid, "/Revolve", Action::None, State::Solid},
    {State::Solid, "Transformation /", Action::None, State::Solid},
    {State::Solid, "Transformation", Action::Reset, State::Transformation},
    {State::Solid, "/Solid", Action::EndSolid, State::Shape},
    {State::Solid, "/CollisionSolid", Action::EndCollision, State::Shape},
    {State::Solid, "/RenderSolid", Action::None, State::Shape},
    {State::Mesh, "Binary", Action::None, State::Mesh},
    {State::Mesh, "/Binary", Action::None, State::Solid},
    {State::Transformation, "Translation", Action::Translation, State::Same},
    {State::Transformation, "/Translation", Action::Translation, State::Same},
    {State::Transformation, "Rotation", Action::Rotation, State::Same},
    {State::Transformation, "/Rotation", Action::Rotation, State::Same},
    {State::Transformation, "/Transformation", Action::None, State::Return},
    {State::Revolve, "Contour", Action::ContourStart, State::Same},
    {State::Revolve, "Line", Action::ContourLine, State::Same},
    {State::Revolve, "/Line", Action::ContourLine, State::Same},
    {State::Revolve, "Arc", Action::ContourArc, State::Same},
    {State::Revolve, "/Arc", Action::ContourArc, State::Same},
    {State::Revolve, "/Contour", Action::None, State::Revolve},
    {State::Revolve, "/Revolve", Action::None, State::Solid},
};

// The log text of a tag a state does not know; null: ignored silently.
const char* UnknownText(State s)
{
    switch (s) {
    case State::Content: return "Mot clé inconnu lecture fichier GDML xml niveau 0 : ";
    case State::Info: return "Mot clé inconnu lecture fichier GDML xml pour GdmlInfo :";
    case State::DocumentInfo: return "Mot clé inconnu lecture fichier GDML xml pour DocumentInfo :";
    case State::Component: return "Mot clé inconnu lecture fichier GDML xml pour MachineComponent :";
    case State::Holder: return "Mot clé inconnu lecture fichier GDML xml pour Holder :";
    case State::Adapter: return "Mot clé inconnu lecture fichier GDML xml pour ToolAdapter :";
    case State::Tool: return "Mot clé inconnu lecture fichier GDML xml pour Tool :";
    case State::Shape: return "Mot clé inconnu lecture fichier GDML xml pour Shape :";
    case State::Solid: return "Mot clé inconnu lecture fichier GDML xml pour Solid :";
    case State::Transformation: return "Mot clé inconnu lecture fichier GDML xml pour Transformation :";
    case State::Revolve: return "Mot clé inconnu lecture fichier GDML xml pour Revolve :";
    // Start, Document and Mesh end here. For Mesh this matters: lines of mesh data match no row
    // and would otherwise fill the status log.
    default: return nullptr;
    }
}

// Decides where a finished Solid goes: Holder to a holder's profile, Shank to a cutter's profile.
// endSolid has no branch for Cutter, so a Solid of that kind is read without being stored.
enum class ShapeKind { Holder, Shank, Cutter };

// An arc centre has kind M and lies off the outline, so it must not count when the lowest and
// highest points are sought.
bool IsChain(const ProfilPoint& p)
{
    return p.Kind == QLatin1String("C") || p.Kind == QLatin1String("NC");
}

// Mirroring a contour or walking it backwards reverses the sense of its arcs. A text other than
// CW, an empty one included, gives CW, so a caller that must keep an empty direction tests for it
// first.
QString Flip(const QString& dir)
{
    return dir == QLatin1String("CW") ? QStringLiteral("CCW") : QStringLiteral("CW");
}

double Length(const Point3D& v)
{
    return std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
}

} // namespace

// Wants three numbers with one space between them: "0 0 25" gives Z 25. Another word count, as
// from an empty text, gives the zero vector, which Transformer_Contour takes as nothing to do.
Point3D Lire_Vecteur(const QString& text)
{
    const QStringList w = text.split(QLatin1Char(' '));
    if (w.size() != 3)
        return {};
    return Point3D{vb::Val(w[0]), vb::Val(w[1]), vb::Val(w[2])};
}

// Changes the sign of the second number, so "12.5 -40" becomes X 12.5, Y 40. This mirrors the
// contour, which is why arc directions are flipped where arcs are read. Another word count returns
// a default point without the kind asked for.
ProfilPoint Lire_Point_Contour(const QString& text, const QString& kind)
{
    ProfilPoint p;
    const QStringList w = text.split(QLatin1Char(' '));
    if (w.size() != 2)
        return p;
    p.X = static_cast<float>(vb::Val(w[0]));
    p.Y = static_cast<float>(-vb::Val(w[1]));
    p.Kind = kind;
    return p;
}

// Rotates first, then translates; swapping the two would rotate the translation as well. A zero
// axis, a zero angle or a zero translation skips its step, so callers can pass Point3D{} for a
// part they do not need.
void Transformer_Contour(int count, VBArray<ProfilPoint>& pts, const Point3D& translation, const Point3D& axis,
                         double angle)
{
    if (count <= 0)
        return;
    const int n = std::min(count, pts.count());
    if (Length(axis) > 0 && angle != 0)
        for (int i = 1; i <= n; ++i) {
            // The profile lies in the XZ plane: its Y is the height along Z. The Y of the turned
            // vector is dropped, which keeps the contour flat. The translation below likewise adds
            // its Z to the profile's Y: 20 with "0 0 5" becomes 25.
            const Point3D v = Fonction::Rotation_Vecteur_Axe(axis, angle, Point3D{pts[i].X, 0, pts[i].Y});
            pts[i].X = static_cast<float>(v.X);
            pts[i].Y = static_cast<float>(v.Z);
        }
    if (Length(translation) > 0)
        for (int i = 1; i <= n; ++i) {
            pts[i].X = static_cast<float>(pts[i].X + translation.X);
            pts[i].Y = static_cast<float>(pts[i].Y + translation.Z);
        }
}

// Makes the contour run upwards in Y. One with a stretch along the axis is cut open there and at
// most reversed; one without is rebuilt from its lowest to its highest point, if the
// Optim_Profil_GDML setting is on. count is rewritten with the array, since points can be dropped
// or added.
void Optimiser_Contour_GDML(int& count, VBArray<ProfilPoint>& pts)
{
    if (count <= 0)
        return;
    std::vector<ProfilPoint> v;
    for (int i = 1; i <= count && i <= pts.count(); ++i)
        v.push_back(pts[i]);
    const bool changed = LECTURE_SVG::Retirer_Parcours_Axe(v);
    auto flipAll = [](std::vector<ProfilPoint>& list) {
        for (auto& p : list)
            if (!p.ArcDir.isEmpty())
                p.ArcDir = Flip(p.ArcDir);
    };
    if (changed) {
        if (!v.empty() && v.front().Y > v.back().Y) {
            std::reverse(v.begin(), v.end());
            flipAll(v);
        }
    } else if (settings().Optim_Profil_GDML && !v.empty()) {
        int lo = -1, hi = -1;
        for (int i = 0; i < static_cast<int>(v.size()); ++i) {
            if (!IsChain(v[i]))
                continue;
            // The strict comparisons keep the first of several equal points, so on a flat bottom
            // lo is the earliest one in the array.
            if (lo < 0 || v[i].Y < v[lo].Y)
                lo = i;
            if (hi < 0 || v[i].Y > v[hi].Y)
                hi = i;
        }
        const int n = static_cast<int>(v.size());
        if (lo > 0 && hi >= 0 && hi != n - 1) {
            std::vector<ProfilPoint> r;
            // The highest point comes before the lowest, so one backward walk joins them: lo 4 and
            // hi 1 give 4, 3, 2, 1.
            if (hi < lo) {
                for (int i = lo; i >= hi; --i)
                    r.push_back(v[i]);
            } else {
                // Here the backward walk passes the start of the array and goes on from its end:
                // with six points, lo 1 and hi 4 give 1, 0, 5, 4.
                for (int i = lo; i >= 0; --i)
                    r.push_back(v[i]);
                for (int i = n - 1; i >= hi; --i)
                    r.push_back(v[i]);
            }
            flipAll(r);
            // Copies of the two ends at X 0 join the chain to the axis. Their kind is set to C
            // because the end they copy may be NC.
            ProfilPoint first = r.front(), last = r.back();
            first.X = 0;
            first.Kind = QStringLiteral("C");
            last.X = 0;
            last.Kind = QStringLiteral("C");
            r.insert(r.begin(), first);
            r.push_back(last);
            v = std::move(r);
        }
    }
    pts.clear();
    for (const auto& p : v)
        pts.append(p);
    count = static_cast<int>(v.size());
}

// Returns 0 when read, 1 when the file is missing or cannot be read, -1 when the first line is not
// the expected declaration, otherwise the number of the error raised. With assembly set or an
// index other than 0, solids fill the profiles of tool index and its holders; otherwise they
// become new entries. Entries added before an error stay in the library.
int Lecture_GDML(const QString& path, bool assembly, int index)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return 1;
    QByteArray data;
    if (!textlines::readFile(path, data))
        return 1;
    const QList<QByteArray> raw = textlines::splitLines(data);
    auto clean = [](const QByteArray& b) {
        QString l = QString::fromUtf8(b); // the declaration requires UTF-8
        AA_Module_Conversion::Nettoie_Ligne(l, 0);
        return l;
    };
    if (raw.isEmpty())
        return -1;
    {
        const QString first = clean(raw[0]);
        const qsizetype lt = first.indexOf(QLatin1Char('<'));
        if (lt < 0 || first.mid(lt + 1) != QLatin1String("?xml version=\"1.0\" encoding=\"utf-8\"?>"))
            return -1;
    }
    try {
        ToolListe& lib = Librairie();
        State state = State::Start, transformReturn = State::Start, shapeReturn = State::Start;
        ShapeKind shape = ShapeKind::Holder;
        Point3D translation, axis;
        double angle = 0;
        VBArray<ProfilPoint> contour;
        int count = 0, holderSolids = 0;
        const bool inAssembly = assembly || index != 0;

        // Works on a copy and leaves contour as read. The transformation comes first because the
        // tidying compares heights, and a rotation can change which point is lowest.
        auto prepared = [&] {
            VBArray<ProfilPoint> c = contour;
            int n = count;
            Transformer_Contour(n, c, translation, axis, angle);
            Optimiser_Contour_GDML(n, c);
            return std::make_pair(c, n);
        };
        auto newHolder = [&](const VBArray<ProfilPoint>& c, int n, const QString& prefix) {
            Holder h;
            h.AssemblyOnly = 0;
            h.Type = QStringLiteral("BASICHOLDER");
            h.NumTyp = 1;
            h.Profil = c;
            h.NbProfil = n;
            const int at = lib.addListedHolder(h);
            lib.Holders[at].Ident = prefix + QString::number(lib.NB_Comp);
        };
        auto endSolid = [&] {
            auto [c, n] = prepared();
            if (shape == ShapeKind::Holder) {
                if (inAssembly || n == 0) {
                    if (n > 0) {
                        // Solids are matched to holders by position: the second one with points
                        // goes to entry 2 of the tool's HolderList. An empty solid is not counted,
                        // so it does not shift those after it, and a solid beyond NbHolder is
                        // passed over.
                        ++holderSolids;
                        if (lib.Tools.valid(index) && lib.Tools[index].NbHolder >= holderSolids) {
                            const int hi = lib.Tools[index].HolderList[holderSolids];
                            if (lib.Holders.valid(hi)) {
                                Holder& h = lib.Holders[hi];
                                Transformer_Contour(n, c, Point3D{0, 0, h.Length}, Point3D{}, 0);
                                h.Profil = c;
                                h.NbProfil = n;
                            }
                        }
                    }
                } else {
                    newHolder(c, n, QStringLiteral("Contour GDML Holder Solid "));
                }
            } else if (shape == ShapeKind::Shank) {
                if (inAssembly || n == 0) {
                    if (n > 0 && lib.Tools.valid(index)) {
                        const int ci = lib.Tools[index].CutterIndex;
                        if (lib.Cutters.valid(ci)) {
                            Cutter& cu = lib.Cutters[ci];
                            // The shank is shifted by Length less the cutting edge: Length 80 and
                            // CutEdgeLen 30 give 50.
                            Transformer_Contour(n, c, Point3D{0, 0, double(cu.Length) - cu.CutEdgeLen}, Point3D{}, 0);
                            cu.Profil = c;
                            cu.NbProfil = n;
                        }
                    }
                } else {
                    Cutter cu;
                    cu.AssemblyOnly = 0;
                    cu.Type = QStringLiteral("ENDCUTTER");
                    cu.NumType = 2;
                    cu.Profil = c;
                    cu.NbProfil = n;
                    const int at = lib.addListedCutter(cu);
                    lib.Cutters[at].Ident = QStringLiteral("Contour GDML Shank Solid ") + QString::number(lib.NB_Tool);
                }
            }
        };

        for (int li = 1; li < raw.size(); ++li) {
            const QString line = clean(raw[li]);
            if (line.isEmpty() || (line.size() > 1 && line[1] == QLatin1Char('!')))
                continue;
            QString attrs;
            const QString tag = LECTURE_XML::Lire_Balise_Attributs(line, attrs);
            // An empty Binary element has no closing tag to lead back to Solid, so the step is
            // made here, ahead of the table.
            if (state == State::Mesh && line.contains(QLatin1String("<Binary/>"))) {
                state = State::Solid;
                continue;
            }
            const Transition* t = nullptr;
            for (const Transition& x : Table)
                if (x.from == state && tag == QLatin1String(x.tag)) {
                    t = &x;
                    break;
                }
            if (!t) {
                // The state stays as it was, so an unknown element is passed over line by line.
                if (const char* text = UnknownText(state)) {
                    const QString shown = state == State::Content ? line.section(QLatin1Char('='), 0, 0) : line;
                    ModuleGeneral::Message_Statut(QString::fromUtf8(text) + shown);
                }
                continue;
            }
            const State from = state;
            switch (t->action) {
            case Action::None: break;
            case Action::ShapeHolder:
            case Action::ShapeShank:
            case Action::ShapeCutter:
                shape = t->action == Action::ShapeHolder ? ShapeKind::Holder
                        : t->action == Action::ShapeShank ? ShapeKind::Shank
                                                          : ShapeKind::Cutter;
                // A Shape opens from Holder and from Tool, so its closing tag needs this to find
                // the way back.
                shapeReturn = from;
                break;
            case Action::Reset:
                // The values last until another Transformation opens, so they still apply when the
                // solid around it, or one that follows, ends. They start from zero in case the new
                // block has a translation or a rotation alone.
                translation = axis = Point3D{};
                angle = 0;
                transformReturn = from;
                break;
            case Action::ShapeReturn: state = shapeReturn; continue;
            case Action::SolidStart:
                // Each solid is its own contour: a solid without one stores nothing.
                contour.clear();
                count = 0;
                break;
            case Action::EndSolid: endSolid(); break;
            case Action::EndCollision: {
                // The shape kind plays no part here: outside an assembly a collision solid with
                // points becomes a holder of its own, in an assembly it is dropped.
                auto [c, n] = prepared();
                if (!inAssembly && n > 0)
                    newHolder(c, n, QStringLiteral("Contour GDML CollisionSolid "));
                break;
            }
            case Action::Translation:
                translation = Lire_Vecteur(Commun_XML::Valeur_Attribut(line, QStringLiteral("trans")));
                break;
            case Action::Rotation:
                axis = Lire_Vecteur(Commun_XML::Valeur_Attribut(line, QStringLiteral("rotAxis")));
                angle = vb::Val(Commun_XML::Valeur_Attribut(line, QStringLiteral("rotAngle")));
                break;
            case Action::ContourStart:
                // A second Contour in the same solid starts afresh, so the last one read is the
                // one stored.
                contour.clear();
                contour.append(Lire_Point_Contour(Commun_XML::Valeur_Attribut(line, QStringLiteral("startPoint")),
                                                  QStringLiteral("C")));
                count = 1;
                break;
            case Action::ContourLine:
                contour.append(Lire_Point_Contour(Commun_XML::Valeur_Attribut(line, QStringLiteral("endPoint")),
                                                  QStringLiteral("C")));
                ++count;
                break;
            case Action::ContourArc: {
                ProfilPoint centre = Lire_Point_Contour(
                    Commun_XML::Valeur_Attribut(line, QStringLiteral("arcCenter")), QStringLiteral("M"));
                // The Y values were negated on reading, which turns a clockwise arc into a
                // counter-clockwise one, so CW in the file is stored as CCW.
                centre.ArcDir = Flip(Commun_XML::Valeur_Attribut(line, QStringLiteral("arcDirection")));
                contour.append(centre);
                contour.append(Lire_Point_Contour(Commun_XML::Valeur_Attribut(line, QStringLiteral("endPoint")),
                                                  QStringLiteral("C")));
                count += 2;
                break;
            }
            }
            if (t->to == State::Return)
                state = transformReturn;
            else if (t->to != State::Same)
                state = t->to;
        }
        return 0;
    } catch (const vb::RuntimeError& e) {
        // An error without a number must not look like the 0 of a good read, so it becomes 4.
        return e.number() == 0 ? 4 : e.number();
    }
}

} // namespace LECTURE_GDML
