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
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/library.h"

namespace LECTURE_GDML {

void Decaler_Contour_Y(int count, VBArray<ProfilPoint>& pts, float d)
{
    if (count == 0 || d == 0)
        return;
    for (int i = 1; i <= count && i <= pts.count(); ++i)
        pts[i].Y += d;
}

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
    for (const QByteArray& raw : textlines::splitLines(data)) {
        QString l = Cp1252::decode(raw);
        AA_Module_Conversion::Nettoie_Ligne(l, 0);
        out << l;
    }
    return true;
}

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
    if (tag.startsWith(QLatin1Char('/')) && tag != QLatin1String("/g") &&
        tag.compare(QLatin1String("/svg"), Qt::CaseInsensitive) != 0)
        tag = tag.mid(1);
    return tag;
}

struct Arc {
    double x1, y1, x2, y2, r, cx, cy;
};

// "M x1 y1 A rx ry rotation large sweep x2 y2": throws the failure met.
Arc ReadPath(const QString& attrs)
{
    const QStringList w = attrs.split(QLatin1Char(' '));
    auto word = [&w](int i) -> const QString& {
        if (i >= w.size())
            vb::Raise(vb::SubscriptOutOfRange);
        return w[i];
    };
    if (word(3) != QLatin1String("A"))
        throw vb::RuntimeError(3, QStringLiteral("Return without GoSub"));
    Arc a;
    a.x1 = vb::Val(word(1));
    a.y1 = vb::Val(word(2));
    a.r = vb::Val(word(5));
    const int sweep = modDrafting::ToInt(vb::Val(word(8)));
    a.x2 = vb::Val(word(9));
    a.y2 = vb::Val(word(10));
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

bool Retirer_Parcours_Axe(std::vector<ProfilPoint>& v)
{
    float minX = 999999;
    for (const auto& p : v)
        if (IsChain(p))
            minX = std::min(minX, p.X);
    const float t = minX + 0.01f;
    auto onAxis = [t](const ProfilPoint& p) { return p.Kind == QLatin1String("C") && p.X < t; };
    bool changed = false;
    if (v.size() >= 2 && onAxis(v[0]) && onAxis(v[1])) {
        v.erase(v.begin());
        changed = true;
    }
    if (v.size() >= 2 && onAxis(v[v.size() - 1]) && onAxis(v[v.size() - 2])) {
        v.pop_back();
        changed = true;
    }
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

int Lecture_SVG(const QString& path, bool cutting, int mode, int index)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return 1;
    QStringList lines;
    if (!Lines(path, lines))
        return 1;
    if (!HeaderOk(lines))
        return -1;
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
                    allBody = allBody && noCut;
                    group.clear();
                } else if (IsSvgTag(tag)) {
                    // the "version" attribute is not used
                } else if (tag.compare(QLatin1String("/svg"), Qt::CaseInsensitive) == 0) {
                    // stored below, once the file is read
                }
                continue;
            }
            if (tag == QLatin1String("line")) {
                group.append(Pt(vb::Val(Commun_XML::Valeur_Attribut(line, QStringLiteral("x1"))),
                                vb::Val(Commun_XML::Valeur_Attribut(line, QStringLiteral("y1"))), "C"));
                group.append(Pt(vb::Val(Commun_XML::Valeur_Attribut(line, QStringLiteral("x2"))),
                                vb::Val(Commun_XML::Valeur_Attribut(line, QStringLiteral("y2"))), "C"));
            } else if (tag == QLatin1String("path")) {
                const Arc a = ReadPath(attrs);
                group.append(Pt(a.x1, a.y1, "C"));
                group.append(Pt(a.cx, a.cy, "M"));
                group.append(Pt(a.x2, a.y2, "C"));
            } else if (tag == QLatin1String("/g")) {
                inGroup = false;
                int count = group.count();
                LECTURE_GDML::Supprimer_Points_Doubles(count, group);
                Nettoyer_Contour_SVG(count, group);
                if (noCut) {
                    Fermer_Contour_Axe(count, group);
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
            Holder* h = &fresh;
            if (mode == 3) {
                if (!lib.Holders.valid(index))
                    vb::Raise(vb::SubscriptOutOfRange);
                h = &lib.Holders[index];
            }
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
            Encombrement_Contour(nbCut, cut, minX, maxX, minY, maxY);
            LECTURE_GDML::Decaler_Contour_Y(nbCut, cut, -minY);
            const float h = maxY - minY;
            if (mode == 0) {
                c->Diameter = 2 * maxX;
                c->TotalLen = h;
                c->CutEdgeLen = h;
                c->Length = h;
            } else {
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
            const float lowest = Y_Mini_Contour(nbBody, body);
            if (fromCut || nbBody > 0)
                c->TotalLen += std::fabs(lowest - minY);
            LECTURE_GDML::Decaler_Contour_Y(nbBody, body, -minY);
            if (fromCut)
                LECTURE_GDML::Decaler_Contour_Y(nbBody, body, -Y_Maxi_Contour(nbCut, cut));
        }
        c->NbProfil = nbBody;
        c->Profil = body;
        if (cutting) {
            c->NbProfilFF = nbCut;
            c->ProfilFF = cut;
        } else {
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
    auto point = [&](int i) {
        const QString l = Cp1252::decode(raw[i]).trimmed();
        DraftPoint p;
        p.X = static_cast<float>(vb::Val(l.section(QLatin1Char(' '), 0, 0)));
        p.Y = static_cast<float>(vb::Val(l.mid(l.lastIndexOf(QLatin1Char(' ')) + 1)));
        return p;
    };
    // A count beyond the file's lines reads the points that are there.
    n = std::min<long long>(n, static_cast<long long>(raw.size()) - at - 1);
    if (n < 2)
        return false;
    drawings.resize(1);
    Drawing& d = drawings[0];
    d.Name = path;
    DraftLayer look;
    look.Number = 1;
    look.Name = QStringLiteral("1");
    look.Width = 2;
    DraftPoint prev = point(at + 1);
    box.P1 = prev;
    box.P2 = prev;
    for (int k = 2; k <= n; ++k) {
        const DraftPoint p = point(at + k);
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
    return true;
}

} // namespace ModuleHLD
