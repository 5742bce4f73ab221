// SVG outlines into the library or the editor's drawing; .hld point chains;
// the contour routines shared with the GDML reader.

#include "profile_editor/lecture_svg.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "core/commun_xml.h"
#include "core/cp1252.h"
#include "core/fonction_cercle.h"
#include "core/fonction_geometrie.h"
#include "core/fonction_texte.h"
#include "core/lecture_xml.h"
#include "core/modulegeneral.h"
#include "core/nombres_lecture.h"
#include "core/refus_fichiers_lies.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/library.h"

namespace LECTURE_GDML {

// Reads SVG line and path elements group by group into chains of points, tidies each chain when
// its group closes and, after the last line, stores the results in a holder or a cutter of the
// library, depending on mode and on whether the groups are marked NoCut. A separate reader turns
// the first point chain of an .hld text into lines of a drawing. Both take their coordinates
// through Nombres, so that a refused value leaves out its element or point and is reported at the
// end. The contour helpers use 1-based arrays with a separate count.
void Decaler_Contour_Y(int count, VBArray<ProfilPoint>& pts, float d)
{
    if (count == 0 || d == 0)
        return;
    for (int i = 1; i <= count && i <= pts.count(); ++i)
        pts[i].Y += d;
}

// Drops a point equal to the one before it in the original array, as where one line starts at the
// end of the last: two joined lines give four points and leave three. Arc centres stay even when
// equal, since an arc needs its centre between its ends. count must not exceed the array.
void Supprimer_Points_Doubles(int& count, VBArray<ProfilPoint>& pts)
{
    if (count < 1)
        return;
    VBArray<ProfilPoint> kept;
    kept.append(pts[1]);
    for (int i = 2; i <= count; ++i) {
        const ProfilPoint& p = pts[i];
        const ProfilPoint& before = pts[i - 1];
        if (p.X != before.X || p.Y != before.Y || p.Kind == QLatin1String("M"))
            kept.append(p);
    }
    pts = kept;
    count = kept.count();
}

} // namespace LECTURE_GDML

namespace LECTURE_SVG {

namespace {

bool IsChain(const ProfilPoint& p)
{
    return p.Kind == QLatin1String("C") || p.Kind == QLatin1String("NC");
}

const QString Inconnu = QStringLiteral("Mot clé inconnu lecture fichier SVG xml  Niveau 1 :");

ProfilPoint Pt(double x, double y, const char* kind)
{
    ProfilPoint p;
    p.X = static_cast<float>(x);
    p.Y = static_cast<float>(y);
    p.Kind = QString::fromLatin1(kind);
    return p;
}

// The file's lines, cleaned; false when the file cannot be read.
bool Lines(const QString& path, QStringList& out)
{
    QByteArray data;
    if (!textlines::readFile(path, data))
        return false;
    // Empty lines are kept too, so index n is line n + 1 of the file when a refused value is
    // reported.
    for (const QByteArray& raw : textlines::splitLines(data)) {
        QString l = Cp1252::decode(raw);
        AA_Module_Conversion::Nettoie_Ligne(l, 0);
        out << l;
    }
    return true;
}

// Asks for the exact declaration on the first line and the DOCTYPE on the second, which is why
// Lecture_SVG starts its loop at index 2.
bool HeaderOk(const QStringList& l)
{
    if (l.size() < 2)
        return false;
    const qsizetype lt = l[0].indexOf(QLatin1Char('<'));
    if (lt < 0 || l[0].mid(lt + 1) != QLatin1String("?xml version=\"1.0\" standalone=\"no\"?>"))
        return false;
    return l[1].contains(QLatin1String("DOCTYPE svg SYSTEM"));
}

// One element of a group: its tag without the "/" of an empty element.
QString ElementTag(const QString& line, QString& attrs)
{
    // Every element stands whole on its line: a piece without its ">" is no
    // element (and is logged as an unknown tag).
    if (!line.contains(QLatin1Char('>'))) {
        attrs.clear();
        return line;
    }
    QString tag = LECTURE_XML::Lire_Balise_Attributs(line, attrs);
    // The slash is removed so that an empty line element matches "line". It stays on /g and /svg,
    // where it marks the end.
    if (tag.startsWith(QLatin1Char('/')) && tag != QLatin1String("/g") &&
        tag.compare(QLatin1String("/svg"), Qt::CaseInsensitive) != 0)
        tag = tag.mid(1);
    return tag;
}

struct Arc {
    double x1, y1, x2, y2, r, cx, cy;
};

// The numbers of one element, each read whole: a text that is not wholly a
// number, or that a Single (a contour point) cannot hold, is named with the
// file's line and leaves its element out, never a point at 0 or at infinity.
// An empty attribute is 0, as it always was.
class Nombres {
public:
    Nombres(ModuleGeneral::NombresLecture& n, int ligne) : n_(n), ligne_(ligne) {}
    double operator()(const QString& texte, const QString& champ)
    {
        const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Simple(texte);
        if (lu.ok() || lu.etat == Fonction::Nombre_Lu::Vide)
            return lu.valeur;
        // The first refusal of an element is the one reported; later ones change nothing, as the
        // element is already lost.
        if (ok_)
            n_.refuser(lu, ligne_, champ, texte);
        ok_ = false;
        return 0;
    }
    bool ok() const { return ok_; }

private:
    ModuleGeneral::NombresLecture& n_;
    int ligne_;
    bool ok_ = true;
};

// "M x1 y1 A rx ry rotation large sweep x2 y2": throws the failure met.
Arc ReadPath(const QString& attrs, Nombres& nombre)
{
    // Word 0 holds the M, so in M 10 0 A 5 5 0 0 1 20 0 word 5 is the radius, word 8 the sweep,
    // and words 9 and 10 the end. The first radius, the rotation and the large flag are not read.
    // A missing word, or another letter than A, raises an error that ends the whole reading.
    const QStringList w = attrs.split(QLatin1Char(' '));
    auto word = [&w](int i) -> QString {
        if (i >= w.size())
            vb::Raise(vb::SubscriptOutOfRange);
        // The last number stands against the attribute's closing quote.
        QString t = w[i];
        while (!t.isEmpty() && (t.back() == QLatin1Char('"') || t.back() == QLatin1Char('\'') ||
                                t.back() == QLatin1Char('/')))
            t.chop(1);
        return t;
    };
    if (word(3) != QLatin1String("A"))
        throw vb::RuntimeError(3, QStringLiteral("Return without GoSub"));
    Arc a;
    a.x1 = nombre(word(1), QStringLiteral("path x1"));
    a.y1 = nombre(word(2), QStringLiteral("path y1"));
    a.r = nombre(word(5), QStringLiteral("path r"));
    const int sweep = modDrafting::ToInt(nombre(word(8), QStringLiteral("path sweep")));
    a.x2 = nombre(word(9), QStringLiteral("path x2"));
    a.y2 = nombre(word(10), QStringLiteral("path y2"));
    a.cx = a.cy = 0;
    if (!nombre.ok())
        return a;
    Point3D mid, centre;
    Fonction_Cercle::Centre_Arc_Rayon(Point3D{a.x1, a.y1, 0}, Point3D{a.x2, a.y2, 0}, a.r, Point3D{0, 0, 1},
                                      static_cast<short>(sweep), mid, centre);
    a.cx = centre.X;
    a.cy = centre.Y;
    return a;
}

bool IsSvgTag(const QString& tag)
{
    return tag.compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
}

} // namespace

// An arc counts by its two ends alone. Without a point of kind C or NC the limits stay at 999999
// and -999999, so a caller needs to test the count before using them.
void Encombrement_Contour(int count, const VBArray<ProfilPoint>& pts, float& minX, float& maxX, float& minY,
                          float& maxY)
{
    minX = minY = 999999;
    maxX = maxY = -999999;
    for (int i = 1; i <= count && i <= pts.count(); ++i) {
        if (!IsChain(pts[i]))
            continue;
        minX = std::min(minX, pts[i].X);
        maxX = std::max(maxX, pts[i].X);
        minY = std::min(minY, pts[i].Y);
        maxY = std::max(maxY, pts[i].Y);
    }
}

float Y_Mini_Contour(int count, const VBArray<ProfilPoint>& pts)
{
    float a, b, c, d;
    Encombrement_Contour(count, pts, a, b, c, d);
    return c;
}

float Y_Maxi_Contour(int count, const VBArray<ProfilPoint>& pts)
{
    float a, b, c, d;
    Encombrement_Contour(count, pts, a, b, c, d);
    return d;
}

// Adds a copy at X 0 before the first and after the last point where these have X above 0: (12,
// 0), (8, 40) becomes (0, 0), (12, 0), (8, 40), (0, 40). count grows with each insertion, so it
// still names the last point in the second test.
void Fermer_Contour_Axe(int& count, VBArray<ProfilPoint>& pts)
{
    if (count < 2)
        return;
    if (pts[1].X > 0) {
        ProfilPoint p = pts[1];
        p.X = 0;
        pts.insert(1, p);
        ++count;
    }
    if (pts[count].X > 0) {
        ProfilPoint p = pts[count];
        p.X = 0;
        pts.insert(count + 1, p);
        ++count;
    }
}

// Cuts a closed outline open along the axis and returns true when it changed the list. The
// direction of travel is kept, so arcs need no change.
bool Retirer_Parcours_Axe(std::vector<ProfilPoint>& v)
{
    float minX = 999999;
    for (const auto& p : v)
        if (IsChain(p))
            minX = std::min(minX, p.X);
    // The axis is taken as the smallest X found, not as 0, with a tolerance of 0.01: a smallest X
    // of 0 lets 0.005 count as on the axis.
    const float t = minX + 0.01f;
    auto onAxis = [t](const ProfilPoint& p) { return p.Kind == QLatin1String("C") && p.X < t; };
    bool changed = false;
    // A run of two axis points at either end loses its outer point first; the loop below then
    // looks for a run that is left.
    if (v.size() >= 2 && onAxis(v[0]) && onAxis(v[1])) {
        v.erase(v.begin());
        changed = true;
    }
    if (v.size() >= 2 && onAxis(v[v.size() - 1]) && onAxis(v[v.size() - 2])) {
        v.pop_back();
        changed = true;
    }
    // Take points 0 to 4 with 2 and 3 on the axis: the result is 3, 4, 1, 2, a chain that starts
    // and ends on the axis.
    for (size_t i = 0; i + 1 < v.size(); ++i)
        if (onAxis(v[i]) && onAxis(v[i + 1])) {
            // Points i+1 .. n, then 2 .. i (1-based): the closing point 1 is dropped.
            std::vector<ProfilPoint> r(v.begin() + static_cast<long>(i) + 1, v.end());
            r.insert(r.end(), v.begin() + 1, v.begin() + static_cast<long>(i) + 1);
            v = std::move(r);
            changed = true;
            break;
        }
    return changed;
}

// Reverses the contour in all cases. With an axis run removed and the Optim_Profil_GDML setting
// on, it also trims the chain: of six points with low 1 and high 3, points 1 to 4 are kept.
void Nettoyer_Contour_SVG(int& count, VBArray<ProfilPoint>& pts)
{
    if (count <= 0)
        return;
    std::vector<ProfilPoint> v;
    for (int i = 1; i <= count; ++i)
        v.push_back(pts[i]);
    const bool changed = Retirer_Parcours_Axe(v);
    std::reverse(v.begin(), v.end());
    if (changed && settings().Optim_Profil_GDML) {
        int low = -1, high = -1;
        for (int i = 0; i < static_cast<int>(v.size()); ++i) {
            if (!IsChain(v[i]))
                continue;
            if (low < 0 || v[i].Y < v[low].Y)
                low = i;
            if (high < 0 || v[i].Y > v[high].Y)
                high = i;
        }
        std::vector<ProfilPoint> kept;
        if (low >= 0) {
            // To the point after the highest; the highest itself when it is last.
            const int end = std::min(high + 1, static_cast<int>(v.size()) - 1);
            for (int i = low; i <= end; ++i)
                kept.push_back(v[i]);
        }
        v = std::move(kept);
    }
    pts.clear();
    for (const auto& p : v)
        pts.append(p);
    count = static_cast<int>(v.size());
}

// mode 0 adds a new entry, 1 reads without storing, 2 fills cutter index and 3 holder index.
// Returns 0 when read, also for a file without groups, 1 when it is missing or unreadable, -1 for
// a wrong header, otherwise the number of the error raised. With cutting off, groups without NoCut
// are read but not kept.
int Lecture_SVG(const QString& path, bool cutting, int mode, int index)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return 1;
    QStringList lines;
    if (!Lines(path, lines))
        return 1;
    if (!HeaderOk(lines))
        return -1;
    ModuleGeneral::NombresLecture nombres(path);
    // The values left out are told once the file is read, whatever its end.
    struct Fin {
        ModuleGeneral::NombresLecture& n;
        // Runs on each return below, the one in the catch included, because fin is declared
        // outside the try block.
        ~Fin() { RefusFichiersLies::Conclure(n); }
    } fin{nombres};
    try {
        VBArray<ProfilPoint> body, cut, group;
        int nbBody = 0, nbCut = 0;
        bool inGroup = false, noCut = false, allBody = true, anyGroup = false;
        for (int n = 2; n < lines.size(); ++n) {
            const QString& line = lines[n];
            if (line.isEmpty() || (line.size() > 1 && line[1] == QLatin1Char('!')))
                continue;
            QString attrs;
            const QString tag = ElementTag(line, attrs);
            if (!inGroup) {
                if (tag == QLatin1String("g")) {
                    inGroup = true;
                    anyGroup = true;
                    noCut = attrs.contains(QLatin1String("NoCut"));
                    // One group without NoCut makes this false for good, and mode 0 then creates a
                    // cutter, not a holder.
                    allBody = allBody && noCut;
                    group.clear();
                } else if (IsSvgTag(tag)) {
                    // the "version" attribute is not used
                } else if (tag.compare(QLatin1String("/svg"), Qt::CaseInsensitive) == 0) {
                    // stored below, once the file is read
                }
                continue;
            }
            Nombres nombre(nombres, n + 1);
            if (tag == QLatin1String("line")) {
                double v[4];
                int k = 0;
                for (const char* champ : {"x1", "y1", "x2", "y2"})
                    v[k++] = nombre(Commun_XML::Valeur_Attribut(line, QLatin1String(champ)),
                                    QStringLiteral("line ") + QLatin1String(champ));
                if (!nombre.ok())
                    continue;
                group.append(Pt(v[0], v[1], "C"));
                group.append(Pt(v[2], v[3], "C"));
            } else if (tag == QLatin1String("path")) {
                const Arc a = ReadPath(attrs, nombre);
                if (!nombre.ok())
                    continue;
                group.append(Pt(a.x1, a.y1, "C"));
                group.append(Pt(a.cx, a.cy, "M"));
                group.append(Pt(a.x2, a.y2, "C"));
            } else if (tag == QLatin1String("/g")) {
                inGroup = false;
                int count = group.count();
                // Doubles must go first: two equal points on the axis would look to
                // Nettoyer_Contour_SVG like a stretch along it.
                LECTURE_GDML::Supprimer_Points_Doubles(count, group);
                Nettoyer_Contour_SVG(count, group);
                if (noCut) {
                    Fermer_Contour_Axe(count, group);
                    // A later group of the same sort replaces the earlier one; chains are not
                    // joined across groups.
                    body = group;
                    nbBody = count;
                } else if (cutting) {
                    cut = group;
                    nbCut = count;
                }
            } else {
                ModuleGeneral::Message_Statut(Inconnu + tag);
            }
        }
        if (mode == 1 || !anyGroup)
            return 0;
        ToolListe& lib = Librairie();
        const QString name = Fonction::Decompose_Chemin(path, 2);
        float minX, maxX, minY, maxY;
        if (mode == 3 || (mode == 0 && allBody)) {
            Holder fresh;
            // In mode 3 the existing holder is written in place and its other fields stay; in mode
            // 0 the pointer leads to fresh, which is added once filled.
            Holder* h = &fresh;
            if (mode == 3) {
                if (!lib.Holders.valid(index))
                    vb::Raise(vb::SubscriptOutOfRange);
                h = &lib.Holders[index];
            }
            // The limits are taken before the shift and stay as read: Y from -60 to 20 is stored
            // as 0 to 80, with TotalLen 80 and Length 60.
            Encombrement_Contour(nbBody, body, minX, maxX, minY, maxY);
            if (nbBody > 0)
                LECTURE_GDML::Decaler_Contour_Y(nbBody, body, -minY);
            h->Ident = name;
            h->NbProfil = nbBody;
            h->Profil = body;
            h->NumTyp = 1;
            h->Type = QStringLiteral("BASICHOLDER");
            h->TotalLen = nbBody > 0 ? maxY - minY : 0;
            h->Length = nbBody > 0 ? -minY : 0;
            if (mode == 0) {
                h->OriginalFile = path;
                lib.addListedHolder(fresh);
            }
            return 0;
        }
        Cutter fresh;
        Cutter* c = &fresh;
        if (mode == 2) {
            if (!lib.Cutters.valid(index))
                vb::Raise(vb::SubscriptOutOfRange);
            c = &lib.Cutters[index];
        } else {
            c->Ident = name;
            c->NumType = 19;
            c->Type = QStringLiteral("FREEFORMCUTTER");
        }
        c->OriginalFile = path;
        // Dimensions come only from a contour that has points.
        const bool fromCut = cutting && nbCut > 0;
        if (fromCut) {
            // From here minY and maxY belong to the cutting contour; the body below is first
            // shifted by the same minY, which keeps the two in place to each other.
            Encombrement_Contour(nbCut, cut, minX, maxX, minY, maxY);
            LECTURE_GDML::Decaler_Contour_Y(nbCut, cut, -minY);
            const float h = maxY - minY;
            if (mode == 0) {
                c->Diameter = 2 * maxX;
                c->TotalLen = h;
                c->CutEdgeLen = h;
                c->Length = h;
            } else {
                // An existing cutter keeps the diameter and lengths it has; a zero counts as not
                // set. CutEdgeLen must be filled before Length, which takes its value.
                if (c->Diameter == 0)
                    c->Diameter = 2 * maxX;
                if (c->CutEdgeLen == 0)
                    c->CutEdgeLen = h;
                if (c->Length == 0)
                    c->Length = c->CutEdgeLen;
                c->TotalLen += h;
            }
        } else {
            Encombrement_Contour(nbBody, body, minX, maxX, minY, maxY);
            c->TotalLen = nbBody > 0 ? minY : 0;
        }
        if (nbBody > 0) {
            // With a cutting contour, minY is the cut's lowest Y, so the gap between the two lows
            // is added: cut -20 to 10 and body -90 to -20 give 30 + 70 = 100 in mode 0.
            const float lowest = Y_Mini_Contour(nbBody, body);
            if (fromCut || nbBody > 0)
                c->TotalLen += std::fabs(lowest - minY);
            LECTURE_GDML::Decaler_Contour_Y(nbBody, body, -minY);
            // The cut has been shifted already, so its highest Y is now its height. Both shifts
            // together move the body by minus the cut's original highest Y: in the same example
            // +20, then -30, which puts the body at -100 to -30.
            if (fromCut)
                LECTURE_GDML::Decaler_Contour_Y(nbBody, body, -Y_Maxi_Contour(nbCut, cut));
        }
        c->NbProfil = nbBody;
        c->Profil = body;
        if (cutting) {
            c->NbProfilFF = nbCut;
            c->ProfilFF = cut;
        } else {
            // Clears what an existing cutter held, so that no cutting contour from before remains
            // beside the new body.
            c->NbProfilFF = 0;
            c->ProfilFF.clear();
        }
        if (mode == 0)
            lib.addListedCutter(fresh);
        return 0;
    } catch (const vb::RuntimeError& e) {
        return e.number() == 0 ? 4 : e.number();
    }
}

} // namespace LECTURE_SVG

namespace ModuleHLD {

// On false, drawings is empty and box keeps its value, because both are filled after the last
// check that can fail. nonLus may be null when the caller wants no count of further chains.
bool Lecture_HLD_Dessin(const QString& path, Drawings_t& drawings, DraftLine& box, QMap<QString, int>* nonLus)
{
    drawings.clear();
    QByteArray data;
    if (path.isEmpty() || !QFileInfo::exists(path) || !textlines::readFile(path, data))
        return false;
    const QList<QByteArray> raw = textlines::splitLines(data);
    int at = -1, n = 0;
    for (int i = 0; i < raw.size(); ++i) {
        const QString l = Cp1252::decode(raw[i]).trimmed();
        if (l.section(QLatin1Char(' '), 0, 0) == QLatin1String("#1")) {
            at = i;
            n = modDrafting::ToInt(vb::Val(l.section(QLatin1Char(' '), 1)));
            break;
        }
    }
    if (at < 0 || n < 2)
        return false;
    // A point whose numbers are not wholly numbers a Single holds is left
    // out (the outline goes from the point before to the point after) and
    // named in the read's box.
    ModuleGeneral::NombresLecture nombres(path);
    auto point = [&](int i, DraftPoint& p) {
        const QString l = Cp1252::decode(raw[i]).trimmed();
        LECTURE_SVG::Nombres nombre(nombres, i + 1);
        // x is the text up to the first space and y the text after the last, so several spaces
        // between them are accepted.
        p.X = static_cast<float>(nombre(l.section(QLatin1Char(' '), 0, 0), QStringLiteral("x")));
        p.Y = static_cast<float>(nombre(l.mid(l.lastIndexOf(QLatin1Char(' ')) + 1), QStringLiteral("y")));
        return nombre.ok();
    };
    // A count beyond the file's lines reads the points that are there.
    n = std::min<long long>(n, static_cast<long long>(raw.size()) - at - 1);
    // Tested again because n may just have been lowered: ten lines with #1 at index 3 leave at
    // most six points, even if the count says 24.
    if (n < 2)
        return false;
    int k = 1;
    DraftPoint prev;
    // k stops on the first point that can be read. If that is the last one, or none is found,
    // there is nothing to draw a line to.
    while (k <= n && !point(at + k, prev))
        ++k;
    if (k >= n) {
        RefusFichiersLies::Conclure(nombres);
        return false;
    }
    drawings.resize(1);
    Drawing& d = drawings[0];
    d.Name = path;
    DraftLayer look;
    look.Number = 1;
    look.Name = QStringLiteral("1");
    look.Width = 2;
    // P1 stays at the first point; P2 grows to the largest X and the largest Y met.
    box.P1 = prev;
    box.P2 = prev;
    for (++k; k <= n; ++k) {
        DraftPoint p;
        if (!point(at + k, p))
            continue;
        DraftLine l = modDrafting::MakeLine(prev, p);
        l.Props = look;
        d.Lines.push_back(l);
        box.P2.X = std::max(box.P2.X, p.X);
        box.P2.Y = std::max(box.P2.Y, p.Y);
        prev = p;
    }
    // The chains after the first one are not read: they are counted.
    if (nonLus)
        for (int i = at + n + 1; i < raw.size(); ++i)
            if (Cp1252::decode(raw[i]).trimmed().section(QLatin1Char(' '), 0, 0) == QLatin1String("#1"))
                ++(*nonLus)[QStringLiteral("#1")];
    RefusFichiersLies::Conclure(nombres);
    return true;
}

} // namespace ModuleHLD
