#include "profile_editor/modulecommunediteur.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/editeurprofil.h"
#include "core/modulegeneral.h"
#include "core/question_non.h"
#include "core/ressource.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "libfiles/ecriture_tebis_txf.h"
#include "libfiles/lecture_tebis.h"
#include "model/assemblage.h"
#include "model/library.h"
#include "profile_editor/moddrafting.h"
#include "profile_editor/modimportdxf.h"

namespace ModuleCommunEditeur {

namespace {

// The run-time's text of a number with its exponent moved into its digits.
QString SansExposant(const QString& t)
{
    const qsizetype e = t.indexOf(QLatin1Char('E'));
    if (e < 0)
        return t; // already plain, or no number ("1.#INF")
    QString mantisse = t.left(e);
    const int exposant = t.mid(e + 1).toInt();
    QString signe;
    if (mantisse.startsWith(QLatin1Char('-'))) {
        signe = QStringLiteral("-");
        mantisse.remove(0, 1);
    }
    const qsizetype point = mantisse.indexOf(QLatin1Char('.'));
    const qsizetype entiers = point < 0 ? mantisse.size() : point;
    QString chiffres = mantisse;
    if (point >= 0)
        chiffres.remove(point, 1);
    const qsizetype position = entiers + exposant;
    QString out;
    if (position <= 0)
        out = QStringLiteral("0.") + QString(-position, QLatin1Char('0')) + chiffres;
    else if (position >= chiffres.size())
        out = chiffres + QString(position - chiffres.size(), QLatin1Char('0'));
    else
        out = chiffres.left(position) + QLatin1Char('.') + chiffres.mid(position);
    return signe + out;
}

} // namespace

QString Texte_Decimal(float v)
{
    return SansExposant(vb::CStr(v));
}

QString Texte_Decimal(double v)
{
    return SansExposant(vb::CStr(v));
}

using Ressource::MyLoadResString;

namespace {

// Text of the message shown when the edited element is no longer where the
// editor found it.
constexpr int TexteElementDisparu = 19943;
// Text of the message shown when closing adds nothing to the library.
constexpr int TexteRienAjoute = 21402;

using Identite = EditeurProfil::Valeurs::Identite;

Identite identiteDe(int genre, int index)
{
    const ToolListe& lib = Librairie();
    Identite id;
    if (genre == 1 && lib.Holders.valid(index)) {
        id.Ident = lib.Holders[index].Ident;
        id.UID = lib.Holders[index].UID;
        id.Notee = true;
    } else if (genre == 2 && lib.Cutters.valid(index)) {
        id.Ident = lib.Cutters[index].Ident;
        id.UID = lib.Cutters[index].UID;
        id.Notee = true;
    }
    return id;
}

// The element at that index is the one recorded when the editor was opened.
bool memeElement(int genre, int index, const Identite& notee)
{
    if (index == 0)
        return true;
    if (!notee.Notee)
        return false;
    const Identite ici = identiteDe(genre, index);
    if (!ici.Notee)
        return false;
    // A UID names the element whatever it was renamed to in the meantime.
    if (!notee.UID.isEmpty())
        return ici.UID == notee.UID;
    return ici.UID.isEmpty() && ici.Ident == notee.Ident;
}

void effacerIndex()
{
    EditeurProfil::Valeurs& v = EditeurProfil::valeurs();
    v.IdComposantEdite = 0;
    v.IdOutilEdite = 0;
    v.IdOutilContourEdite = 0;
    v.IdentiteComposant = Identite();
    v.IdentiteOutil = Identite();
    v.IdentiteOutilContour = Identite();
}

// A cutter's contour: every point lowered by the first point's height.
// The editor draws every point as "C" (end of a segment) or "M" (centre of an
// arc); the element's own contour may also say that a point does not cut
// ("NC", "NM", "MC") and carry a mark ("C": the cone of a component) and an
// arc direction. A point of the new contour that stands where a point of the
// old one stood, of the same geometric kind, gets those back, so that an edit
// that moves nothing gives the same contour.
bool memeGenre(const QString& nouveau, const QString& ancien)
{
    const auto arc = [](const QString& k) {
        return k == QLatin1String("M") || k == QLatin1String("NM") || k == QLatin1String("MC");
    };
    return arc(nouveau) == arc(ancien);
}

void rendreMarques(VBArray<ProfilPoint>& profil, const VBArray<ProfilPoint>& ancien, int nbAncien)
{
    constexpr float tolerance = 1e-3f;
    const int n = std::min(nbAncien, ancien.count());
    for (int i = 1; i <= profil.count(); ++i) {
        ProfilPoint& p = profil[i];
        for (int j = 1; j <= n; ++j) {
            const ProfilPoint& a = ancien[j];
            if (std::fabs(a.X - p.X) <= tolerance && std::fabs(a.Y - p.Y) <= tolerance && memeGenre(p.Kind, a.Kind)) {
                p.Kind = a.Kind;
                p.Mark = a.Mark;
                p.ArcDir = a.ArcDir;
                break;
            }
        }
    }
}

void copierOutil(int& nb, VBArray<ProfilPoint>& profil, const VBArray<ContourPoint>& contour)
{
    const VBArray<ProfilPoint> ancien = profil;
    const int nbAncien = nb;
    const int n = contour.count();
    profil.clear();
    profil.resize(n);
    const float y0 = n > 0 ? contour[1].Y : 0.0f;
    for (int i = 1; i <= n; ++i) {
        profil[i].Kind = contour[i].Kind;
        profil[i].X = contour[i].X;
        profil[i].Y = contour[i].Y - y0;
    }
    nb = n;
    rendreMarques(profil, ancien, nbAncien);
}

} // namespace

void Completer_Composant(Holder& h, float hauteur)
{
    const int n = std::min(h.NbProfil, h.Profil.count());
    float bas = 0, haut = 0;
    bool vu = false;
    for (int i = 1; i <= n; ++i) {
        const ProfilPoint& p = h.Profil[i];
        if (p.Kind == QLatin1String("M") || p.Kind == QLatin1String("NM"))
            continue;
        bas = vu ? std::min(bas, p.Y) : p.Y;
        haut = vu ? std::max(haut, p.Y) : p.Y;
        vu = true;
    }
    if (!vu)
        return;
    if (h.TotalLen <= 0)
        h.TotalLen = haut;
    // The height box names the gauge plane when it lies on the contour;
    // otherwise no cone is known and the whole contour is the body.
    h.Length = hauteur > bas && hauteur <= haut ? hauteur : haut;
    h.TotalLen = std::max(h.TotalLen, h.Length);
    for (int i = 1; i <= n; ++i)
        h.Profil[i].Mark = h.Profil[i].Y > h.Length ? QStringLiteral("C") : QString();
    // The couplings' diameters: the lowest and the highest point off the axis.
    auto diametre = [&](bool duBas) {
        float y = 0, x = 0;
        bool trouve = false;
        for (int i = 1; i <= n; ++i) {
            const ProfilPoint& p = h.Profil[i];
            if (p.Kind == QLatin1String("M") || p.Kind == QLatin1String("NM") || p.X <= 0.01f)
                continue;
            if (!trouve || (duBas ? p.Y < y : p.Y > y) || (p.Y == y && p.X > x)) {
                y = p.Y;
                x = p.X;
                trouve = true;
            }
        }
        return 2 * x;
    };
    if (h.CpDn.Diam <= 0)
        h.CpDn.Diam = diametre(true);
    if (h.CpUp.Diam <= 0)
        h.CpUp.Diam = diametre(false);
}

namespace {

struct PointContour {
    float x = 0, y = 0;
    bool centre = false;
};

// An arc leaves an end square to the axis when its tangent there is
// within 5 degrees of the face (its radius within 5 degrees of the axis):
// a ball, or a corner radius off a flat face, followed from a spline or a
// chain of facets too. Beyond, it meets the axis at an angle: a point.
constexpr float SinusEquerre = 0.09f;

std::vector<PointContour> pointsDe(const VBArray<ContourPoint>& v)
{
    std::vector<PointContour> out;
    for (int i = 1; i <= v.count(); ++i)
        out.push_back({v[i].X, v[i].Y, v[i].Kind == QLatin1String("M")});
    return out;
}

void ajouterPoint(VBArray<ProfilPoint>& out, float x, float y, const char* kind)
{
    ProfilPoint p;
    p.X = x;
    p.Y = y;
    p.Kind = QString::fromLatin1(kind);
    out.append(p);
}

// The body: the part of the contour above the cutting length, counted from
// there (the cutting part itself is drawn from the cutter's dimensions),
// starting on the axis.
VBArray<ProfilPoint> corpsAuDessus(const std::vector<PointContour>& pts, float base)
{
    constexpr float eps = 1e-3f;
    VBArray<ProfilPoint> out;
    auto ajouter = [&out](float x, float y, const char* kind) { ajouterPoint(out, x, y, kind); };
    ajouter(0, 0, "C");
    bool commence = false;
    for (size_t i = 0; i < pts.size(); ++i) {
        const PointContour& p = pts[i];
        const float y = p.y - base;
        if (p.centre) {
            // An arc is kept whole or not at all.
            const bool debutGarde = commence && out.count() > 1;
            const bool finGardee = i + 1 < pts.size() && pts[i + 1].y - base >= -eps;
            if (debutGarde && finGardee)
                ajouter(p.x, y, "M");
            continue;
        }
        if (y < -eps)
            continue;
        if (!commence) {
            commence = true;
            // Where the contour crosses the cutting length.
            if (y > eps && i > 0 && !pts[i - 1].centre && pts[i - 1].y - base < 0) {
                const PointContour& q = pts[i - 1];
                const float k = (base - q.y) / (p.y - q.y);
                ajouter(q.x + (p.x - q.x) * k, 0, "C");
            } else if (y > eps) {
                ajouter(p.x, 0, "C");
            }
            if (p.x <= eps && y <= eps)
                continue; // the axis point at the base is already there
        }
        // The body's bottom lies on the cutting part's top: a shoulder
        // drawn at the cutting length (from the cutting radius in or out to
        // the shank's) is one line from the axis to where the body rises,
        // not a spike out to the cutting radius and back along it.
        if (y <= eps && out.count() >= 2 && out[out.count()].Y <= eps && out[out.count()].Kind == QLatin1String("C")) {
            bool aLaBase = true;
            for (int k = 1; k <= out.count(); ++k)
                aLaBase = aLaBase && out[k].Y <= eps;
            if (aLaBase) {
                out[out.count()].X = p.x;
                out[out.count()].Y = 0;
                continue;
            }
        }
        ajouter(p.x, std::max(y, 0.0f), "C");
    }
    return out;
}

// Teeth drawn on a flank: the radius of their crests (0: no teeth), the
// height where the last one ends, their pitch and their number.
struct Dents {
    float crete = 0, fin = 0, pas = 0;
    int nombre = 0;
};

Dents dentsDe(const std::vector<PointContour>& pts, float bas, float longueur)
{
    // The turning points of the radius along the contour: crests and roots.
    struct Tour {
        float x, y;
        bool crete;
    };
    std::vector<Tour> tours;
    constexpr float eps = 0.01f;
    int sens = 0;
    const PointContour* prec = nullptr;
    // A crest or a root drawn as a flat turns at the flat's middle: its
    // far end is already the next flank.
    const PointContour* debutPlat = nullptr;
    for (const PointContour& p : pts) {
        if (p.centre)
            continue;
        if (prec) {
            const float dx = p.x - prec->x;
            const int s = dx > eps ? 1 : dx < -eps ? -1 : 0;
            if (s == 0 && !debutPlat)
                debutPlat = prec;
            if (s != 0 && sens != 0 && s != sens)
                tours.push_back({prec->x, debutPlat ? (debutPlat->y + prec->y) / 2 : prec->y, sens > 0});
            if (s != 0) {
                sens = s;
                debutPlat = nullptr;
            }
        }
        prec = &p;
    }
    Dents d;
    // The first run of at least three crests of one radius, at one pitch,
    // near the tip.
    for (size_t i = 0; i < tours.size(); ++i) {
        if (!tours[i].crete || tours[i].x <= eps || tours[i].y - bas > 0.3f * longueur)
            continue;
        const float r = tours[i].x;
        const float tolR = std::max(0.02f, 0.03f * r);
        std::vector<size_t> cretes{i};
        float pas = 0;
        for (size_t j = i + 1; j < tours.size(); ++j) {
            if (!tours[j].crete) {
                // A root: lower than the crests, not on the axis.
                if (tours[j].x >= r - tolR || tours[j].x < 0.5f * r)
                    break;
                continue;
            }
            if (std::fabs(tours[j].x - r) > tolR)
                break;
            const float p = tours[j].y - tours[cretes.back()].y;
            if (p <= eps || (pas > 0 && std::fabs(p - pas) > 0.3f * pas))
                break;
            pas = pas > 0 ? pas : p;
            cretes.push_back(j);
        }
        if (cretes.size() >= 3 && pas < 0.2f * longueur) {
            d.crete = r;
            d.nombre = static_cast<int>(cretes.size());
            // The pitch the teeth keep: the middle one of the crests'
            // spacings (the first tooth may start on the tip's face).
            std::vector<float> ecarts;
            for (size_t c = 1; c < cretes.size(); ++c)
                ecarts.push_back(tours[cretes[c]].y - tours[cretes[c - 1]].y);
            std::nth_element(ecarts.begin(), ecarts.begin() + long(ecarts.size() / 2), ecarts.end());
            d.pas = ecarts[ecarts.size() / 2];
            // The last tooth ends half a pitch above its crest, at its root
            // (or where the contour turns before).
            const size_t k = cretes.back();
            d.fin = tours[k].y + pas / 2;
            if (k + 1 < tours.size())
                d.fin = std::min(d.fin, tours[k + 1].y);
        }
        break;
    }
    return d;
}

// The widest point of the outline from point `de` to point `a` (indexes in
// pts), an arc (start, centre, end) by the widest point of the arc of less
// than half a turn between its ends, as the TXF keeps it.
PointContour plusLarge(const std::vector<PointContour>& pts, size_t de, size_t a)
{
    PointContour m{0, 0, false};
    for (size_t i = de; i <= a && i < pts.size(); ++i) {
        const PointContour& p = pts[i];
        if (!p.centre) {
            if (p.x > m.x)
                m = p;
            continue;
        }
        if (i == 0 || i + 1 >= pts.size())
            continue;
        const PointContour& u = pts[i - 1];
        const PointContour& v = pts[i + 1];
        const double au = std::atan2(double(u.y) - p.y, double(u.x) - p.x);
        const double av = std::atan2(double(v.y) - p.y, double(v.x) - p.x);
        const double r = std::hypot(double(u.x) - p.x, double(u.y) - p.y);
        // The short way between u and v: counter-clockwise from `debut`
        // through the angle `d`.
        double d = std::remainder(av - au, 2 * M_PI);
        const double debut = d >= 0 ? au : av;
        d = std::fabs(d);
        // Does it pass through the direction away from the axis (+X)?
        double vers0 = std::fmod(-debut, 2 * M_PI);
        if (vers0 < 0)
            vers0 += 2 * M_PI;
        if (vers0 <= d && p.x + r > m.x)
            m = PointContour{static_cast<float>(p.x + r), p.y, false};
    }
    return m;
}

// The straight parts along the axis from point `de` on: radius, ends and
// the index of the last point of each.
struct Palier {
    float x, y0, y1;
    size_t fin;
};
std::vector<Palier> paliers(const std::vector<PointContour>& pts, size_t de)
{
    constexpr float eps = 0.01f;
    std::vector<Palier> out;
    for (size_t i = de + 1; i < pts.size(); ++i) {
        const PointContour& a = pts[i - 1];
        const PointContour& b = pts[i];
        if (a.centre || b.centre || a.x <= eps || std::fabs(b.x - a.x) >= eps || b.y - a.y <= eps)
            continue;
        if (!out.empty() && out.back().fin == i - 1 && std::fabs(out.back().x - a.x) < eps) {
            out.back().y1 = b.y;
            out.back().fin = i;
        } else {
            out.push_back({a.x, a.y, b.y, i});
        }
    }
    return out;
}

// The arc that starts at `a` about `m` leaves it square to the axis (a
// corner radius off a flat face, a ball off the axis).
bool arcDEquerre(const PointContour& a, const PointContour& m)
{
    const float r = std::hypot(a.x - m.x, a.y - m.y);
    return r > 0 && std::fabs(a.x - m.x) <= SinusEquerre * r;
}

// The cutting part as drawn, from the tip up to `haut`, its heights from
// the tip, closed on the axis at both ends.
VBArray<ProfilPoint> coupeJusque(const std::vector<PointContour>& pts, float bas, float haut)
{
    constexpr float eps = 1e-3f;
    VBArray<ProfilPoint> out;
    auto ajouter = [&out](float x, float y, const char* kind) { ajouterPoint(out, x, y, kind); };
    float dernier = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const PointContour& p = pts[i];
        if (p.centre) {
            // An arc is kept whole or not at all.
            if (i + 1 < pts.size() && pts[i + 1].y <= haut + eps)
                ajouter(p.x, p.y - bas, "M");
            continue;
        }
        if (p.y > haut + eps) {
            // Where the outline crosses the top of the cutting part.
            if (i > 0 && !pts[i - 1].centre && pts[i - 1].y < haut) {
                const PointContour& q = pts[i - 1];
                const float k = (haut - q.y) / (p.y - q.y);
                ajouter(q.x + (p.x - q.x) * k, haut - bas, "C");
                dernier = q.x + (p.x - q.x) * k;
            }
            break;
        }
        ajouter(p.x, p.y - bas, "C");
        dernier = p.x;
    }
    if (out.count() > 0 && dernier > eps)
        ajouter(0, haut - bas, "C");
    return out;
}

// The drawn cutting part (tip at `bas`, up to `haut`) strays from the
// outline the record's dimensions draw (a flat face, a corner of `coin`, a
// straight flank of `rayon`) over more than a tenth of the radius: a
// concave corner, a taper, an elliptical corner, a form. A small chamfer
// or rounding at the tip, and the jitter of a followed curve, do not.
bool horsDuModele(const std::vector<PointContour>& pts, float bas, float haut, float rayon, float coin)
{
    constexpr float eps = 0.01f;
    const float seuil = std::max(0.05f, 0.02f * rayon), zone = 0.1f * rayon;
    float h0 = 0, h1 = 0, ecartMax = 0;
    bool vu = false;
    auto tester = [&](float x, float y) {
        const float h = y - bas;
        if (h <= eps || y > haut - eps || x <= eps)
            return; // the tip's face, above the cutting part, the axis
        float m = rayon;
        if (coin > eps && h < coin)
            m = rayon - coin + std::sqrt(std::max(0.0f, coin * coin - (coin - h) * (coin - h)));
        const float ecart = std::fabs(x - m);
        if (ecart <= seuil)
            return;
        h0 = vu ? std::min(h0, h) : h;
        h1 = vu ? std::max(h1, h) : h;
        ecartMax = std::max(ecartMax, ecart);
        vu = true;
    };
    constexpr int n = 16;
    for (size_t i = 0; i < pts.size(); ++i) {
        const PointContour& p = pts[i];
        if (p.centre) {
            if (i == 0 || i + 1 >= pts.size())
                continue;
            // The shorter way round from the point before to the point after.
            const PointContour& a = pts[i - 1];
            const PointContour& c = pts[i + 1];
            const float r = std::hypot(a.x - p.x, a.y - p.y);
            const float t0 = std::atan2(a.y - p.y, a.x - p.x);
            float dt = std::atan2(c.y - p.y, c.x - p.x) - t0;
            const float pi = static_cast<float>(std::acos(-1.0));
            while (dt > pi)
                dt -= 2 * pi;
            while (dt < -pi)
                dt += 2 * pi;
            for (int k = 1; k < n; ++k)
                tester(p.x + r * std::cos(t0 + dt * k / n), p.y + r * std::sin(t0 + dt * k / n));
            continue;
        }
        tester(p.x, p.y);
        if (i > 0 && !pts[i - 1].centre)
            for (int k = 1; k < n; ++k)
                tester(pts[i - 1].x + (p.x - pts[i - 1].x) * k / n, pts[i - 1].y + (p.y - pts[i - 1].y) * k / n);
    }
    return vu && (h1 - h0 > zone || ecartMax > zone);
}

} // namespace

Dimensions_Fraise Dimensions_Contour_Fraise(const VBArray<ContourPoint>& contour, const VBArray<ContourPoint>& arete,
                                            float hauteurCoupe)
{
    Dimensions_Fraise d;
    const std::vector<PointContour> tout = pointsDe(contour);
    const std::vector<PointContour> coupe = arete.count() > 0 ? pointsDe(arete) : tout;
    constexpr float eps = 0.01f;
    bool vu = false;
    float bas = 0, haut = 0;
    for (const auto* liste : {&tout, &coupe})
        for (const PointContour& p : *liste) {
            if (p.centre)
                continue;
            bas = vu ? std::min(bas, p.y) : p.y;
            haut = vu ? std::max(haut, p.y) : p.y;
            vu = true;
        }
    if (!vu)
        return d;
    d.Pointe = bas;
    d.Longueur = haut - bas;

    // The flank: the first straight rise off the axis, followed while it
    // keeps its radius; the arc met before it is the corner (or the ball).
    float rayon = 0, rayonCoin = 0, finFlanc = bas;
    bool flanc = false, premierArc = true;
    size_t debutFlanc = 0, indiceFin = 0;
    for (size_t i = 1; i < coupe.size() && !flanc; ++i) {
        const PointContour& a = coupe[i - 1];
        const PointContour& b = coupe[i];
        if (b.centre) {
            // Only an arc square to the end is its corner (or its ball): a
            // barrel's side leaves the face at an angle.
            if (premierArc && !a.centre && arcDEquerre(a, b))
                rayonCoin = std::hypot(a.x - b.x, a.y - b.y);
            premierArc = false;
            continue;
        }
        if (a.centre)
            continue;
        if (a.x > eps && std::fabs(b.x - a.x) < eps && b.y - a.y > eps) {
            flanc = true;
            rayon = a.x;
            debutFlanc = i - 1;
            size_t j = i;
            while (j + 1 < coupe.size() && !coupe[j + 1].centre && std::fabs(coupe[j + 1].x - a.x) < eps &&
                   coupe[j + 1].y >= coupe[j].y)
                ++j;
            finFlanc = coupe[j].y;
            indiceFin = j;
        }
    }
    if (!flanc) {
        // No straight flank (a lollipop, a cone): the widest point.
        const PointContour p = plusLarge(coupe, 0, coupe.empty() ? 0 : coupe.size() - 1);
        rayon = p.x;
        finFlanc = p.y;
    } else if (arete.count() == 0) {
        const PointContour tete = plusLarge(coupe, 0, debutFlanc);
        // Wider by more than a jitter of the drawing (a ball followed from
        // a ragged curve bulges a little past its flank).
        if (tete.x > rayon + std::max(eps, 0.03f * rayon)) {
            // A head wider than the straight part behind it (a lollipop, a
            // barrel, a dovetail): that part is its neck, and the head ends
            // the cutting part where the neck begins.
            d.Garde = Forme_Gardee::TeteLarge;
            d.DiametreCol = 2 * rayon;
            rayon = tete.x;
            finFlanc = coupe[debutFlanc].y;
        } else {
            // A pilot: the first flank is followed by a wider straight
            // diameter, itself wider than every straight part after it (a
            // counterbore's cutting diameter above its pilot, on a thinner
            // shank).
            const std::vector<Palier> suite = paliers(coupe, indiceFin + 1);
            if (!suite.empty() && suite[0].x > rayon + eps) {
                float apres = 0;
                for (size_t k = 1; k < suite.size(); ++k)
                    apres = std::max(apres, suite[k].x);
                if (apres > eps && suite[0].x > apres + eps) {
                    d.Garde = Forme_Gardee::Pilote;
                    d.DiametrePilote = 2 * rayon;
                    rayon = suite[0].x;
                    finFlanc = suite[0].y1;
                }
            }
        }
    }
    bool dentsVues = false;
    // Teeth on the flank (a thread mill): the crests, about one radius,
    // one after the other at about one pitch; they are the cutting part.
    if (arete.count() == 0 && hauteurCoupe <= 0) {
        const Dents dents = dentsDe(coupe, bas, haut - bas);
        if (dents.crete > 0) {
            dentsVues = true;
            rayon = dents.crete;
            finFlanc = dents.fin;
            d.PasDents = dents.pas;
            d.NombreDents = dents.nombre;
            // Sharp crests have no straight flank of their own: the neck
            // behind them was taken for the flank, the teeth for a wider
            // head. They are teeth.
            if (d.Garde == Forme_Gardee::TeteLarge || d.Garde == Forme_Gardee::Pilote) {
                d.Garde = Forme_Gardee::Aucune;
                d.DiametreCol = 0;
                d.DiametrePilote = 0;
            }
        }
    }
    d.Diametre = 2 * rayon;
    d.RayonCoin = std::min(rayonCoin, rayon);
    // A cutting edge drawn on its own layer, or a line drawn across the
    // tool, ends the cutting part.
    float hautCoupe = finFlanc;
    if (arete.count() > 0) {
        for (const PointContour& p : coupe)
            if (!p.centre)
                hautCoupe = std::max(hautCoupe, p.y);
    } else if (hauteurCoupe > eps && bas + hauteurCoupe < haut) {
        hautCoupe = bas + hauteurCoupe;
    }
    d.LongueurCoupe = hautCoupe - bas;
    // A second straight diameter right after the flank, between it and the
    // shank, with no cutting line drawn: a stepped cutter whose steps all
    // cut; its cutting part runs to the end of the second diameter.
    if (flanc && arete.count() == 0 && hauteurCoupe <= eps && d.Garde == Forme_Gardee::Aucune) {
        const std::vector<Palier> suite = paliers(coupe, indiceFin + 1);
        float queue = 0;
        for (size_t k = 1; k < suite.size(); ++k)
            queue = std::max(queue, suite[k].x);
        // Reached in one step from the flank, shorter than the flank's own
        // height away from it.
        if (suite.size() >= 2 && suite[0].x > rayon + eps && suite[0].x < queue - eps &&
            suite[0].y0 - finFlanc < suite[0].y1 - suite[0].y0 && suite[0].fin <= indiceFin + 3) {
            hautCoupe = suite[0].y1;
            d.LongueurCoupe = hautCoupe - bas;
        }
    }
    // A second straight diameter that starts within the cutting part: a
    // stepped cutter, its step running on as its shank or not (a step
    // drill's second diameter is most often its shank's).
    for (size_t i = 1; i < coupe.size(); ++i) {
        const PointContour& a = coupe[i - 1];
        const PointContour& b = coupe[i];
        if (a.centre || b.centre || a.x <= eps || std::fabs(b.x - a.x) >= eps || std::fabs(a.x - rayon) <= eps)
            continue;
        if (std::min(a.y, b.y) >= finFlanc - eps && std::min(a.y, b.y) < hautCoupe - eps &&
            std::fabs(b.y - a.y) > eps) {
            d.DiametreEtage = 2 * a.x;
            break;
        }
    }

    // The shank: the widest straight part above the cutting length (a
    // chamfer or a rounding at its end is no part of it); a cutter straight
    // to its top has the shank of its flank.
    float xq = 0;
    for (size_t i = 1; i < tout.size(); ++i) {
        const PointContour& a = tout[i - 1];
        const PointContour& b = tout[i];
        if (a.centre || b.centre || a.x <= eps || std::fabs(b.x - a.x) >= eps)
            continue;
        if (std::max(a.y, b.y) > hautCoupe + eps && std::fabs(b.y - a.y) > eps)
            xq = std::max(xq, a.x);
    }
    d.DiametreQueue = xq > 0 ? 2 * xq : d.Diametre;
    if (d.DiametreEtage > 0 && d.Garde == Forme_Gardee::Aucune)
        d.Garde = Forme_Gardee::Etage;
    // A cutting part the record's dimensions would draw otherwise: its
    // outline is kept. Teeth too: the record's dimensions would draw a
    // plain cylinder of the crests' diameter, its thread form lost. A point
    // is asked about when the tool enters.
    if (d.Garde == Forme_Gardee::Aucune && arete.count() == 0 && Forme_Bout(contour, false) != Bout::Pointu &&
        (dentsVues || horsDuModele(tout, bas, hautCoupe, rayon, d.RayonCoin)))
        d.Garde = Forme_Gardee::Forme;
    // A shape the record's dimensions cannot hold keeps its drawn outline.
    if (d.Garde != Forme_Gardee::Aucune && arete.count() == 0)
        d.Coupe = coupeJusque(tout, bas, hautCoupe);
    d.Corps = corpsAuDessus(tout, hautCoupe);
    // Nothing above the cutting part: the cutter is all cutting part and
    // its shank is drawn from its dimensions.
    float hautCorps = 0;
    for (int i = 1; i <= d.Corps.count(); ++i)
        hautCorps = std::max(hautCorps, d.Corps[i].Y);
    if (hautCorps <= eps)
        d.Corps.clear();
    return d;
}

Bout Forme_Bout(const VBArray<ContourPoint>& c, bool haut)
{
    const int n = c.count();
    if (n < 3)
        return Bout::Plat;
    // Point k from the end's axis point (k = 0) inwards.
    auto point = [&](int k) -> const ContourPoint& { return haut ? c[n - k] : c[1 + k]; };
    constexpr float eps = 0.01f;
    // The end's first element starts after the connection from the axis
    // (horizontal, or none when the element starts on the axis itself).
    int k = 0;
    while (k + 2 < n && point(k + 1).Kind != QLatin1String("M") &&
           std::fabs(point(k + 1).Y - point(k).Y) <= eps)
        ++k;
    if (k + 1 >= n)
        return Bout::Plat;
    const ContourPoint& a = point(k);
    const ContourPoint& b = point(k + 1);
    float rayon = 0;
    for (int i = 1; i <= n; ++i)
        if (c[i].Kind != QLatin1String("M"))
            rayon = std::max(rayon, c[i].X);
    if (b.Kind == QLatin1String("M")) {
        // An arc that leaves the end square to the axis (a ball, a corner
        // radius off a flat face) rounds it; one that leaves it at an angle,
        // from the axis or near it, is a point drawn with arcs (a V cutter's
        // curved flanks, a drill's lip drawn as a bulge).
        const float r = std::hypot(a.X - b.X, a.Y - b.Y);
        const bool enBiais = r > eps && std::fabs(a.X - b.X) > SinusEquerre * r;
        const bool presDeLAxe = a.X <= std::max(eps, 0.25f * rayon);
        if (enBiais && presDeLAxe)
            return Bout::Pointu;
        // Flanks that meet the axis at an angle through arcs of any radius
        // (a chamfer mill's tip rounded into its small flat): the straight
        // flank after the arcs, run on to the end, comes to the axis or near
        // it. A ball or a corner radius leaves a flank along the axis, a
        // tapered ball one that runs on far from it.
        int j = k + 1;
        while (j + 1 < n && point(j).Kind == QLatin1String("M"))
            j += 2;
        if (j < n && point(j).Kind != QLatin1String("M") && point(j - 1).Kind != QLatin1String("M")) {
            const ContourPoint& p = point(j - 1);
            const ContourPoint& q = point(j);
            const float fx = q.X - p.X, fy = std::fabs(q.Y - p.Y);
            constexpr float penteMin = 0.2679f; // tan 15°: flanks steeper are a taper
            if (fx > eps && fy > eps && fx >= penteMin * fy) {
                const float xBout = p.X - fx * std::fabs(p.Y - a.Y) / fy;
                if (xBout <= std::max(eps, 0.25f * rayon))
                    return Bout::Pointu;
            }
        }
        return Bout::Arrondi;
    }
    const float dx = std::fabs(b.X - a.X), dy = std::fabs(b.Y - a.Y);
    if (dx <= eps || dy <= eps)
        return Bout::Plat;
    // A slanted line: a point when it starts on the axis or near it (a
    // chamfer mill's small flat) and widens away from the end, a chamfer
    // when it only takes the edge off; one that narrows away from the end
    // is an undercut (a dovetail), no point.
    return a.X <= 0.5f * b.X ? Bout::Pointu : Bout::Plat;
}

bool Pointe_En_Haut(const VBArray<ContourPoint>& c)
{
    return Forme_Bout(c, false) == Bout::Plat && Forme_Bout(c, true) != Bout::Plat;
}

namespace {

struct PointPlat {
    float x, y;
};

// The contour's points without the arcs' centres.
std::vector<PointPlat> pointsSansCentres(const VBArray<ContourPoint>& c)
{
    std::vector<PointPlat> pts;
    for (int i = 1; i <= c.count(); ++i)
        if (c[i].Kind != QLatin1String("M"))
            pts.push_back({c[i].X, c[i].Y});
    return pts;
}

// From an end's axis point: past its face, the first segment; a slanted
// one is a chamfer (or a rounding, its centre left out). Returns the index
// after the end's own segments.
int boutPlat(const std::vector<PointPlat>& pts, bool duHaut, bool& chanfrein)
{
    constexpr float eps = 0.01f;
    const int n = static_cast<int>(pts.size());
    auto at = [&](int k) { return duHaut ? pts[static_cast<size_t>(n - 1 - k)] : pts[static_cast<size_t>(k)]; };
    int k = 0;
    while (k + 1 < n && std::fabs(at(k + 1).y - at(k).y) <= eps)
        ++k;
    chanfrein = false;
    if (k + 1 < n && std::fabs(at(k + 1).x - at(k).x) > eps && std::fabs(at(k + 1).y - at(k).y) > eps) {
        chanfrein = true;
        ++k;
    }
    return k;
}

// Where the changes of diameter between the two ends lie: 1 nearer the top,
// -1 nearer the bottom, 0 about the middle or none.
int changementsDiametre(const std::vector<PointPlat>& pts)
{
    constexpr float eps = 0.01f;
    if (pts.size() < 4)
        return 0;
    const float bas = pts.front().y, haut = pts.back().y;
    const float longueur = haut - bas;
    if (longueur <= eps)
        return 0;
    bool ch = false;
    const int kb = boutPlat(pts, false, ch);
    const int kh = boutPlat(pts, true, ch);
    double somme = 0;
    int nombre = 0;
    const int n = static_cast<int>(pts.size());
    for (int i = kb; i + 1 < n - kh; ++i) {
        const PointPlat& a = pts[static_cast<size_t>(i)];
        const PointPlat& b = pts[static_cast<size_t>(i) + 1];
        if (std::fabs(b.x - a.x) > eps && a.x > eps && b.x > eps) {
            somme += (a.y + b.y) / 2.0;
            ++nombre;
        }
    }
    if (nombre == 0)
        return 0;
    const double milieu = (bas + haut) / 2.0;
    if (somme / nombre > milieu + 0.02 * longueur)
        return 1;
    if (somme / nombre < milieu - 0.02 * longueur)
        return -1;
    return 0;
}

// An end that only a cutting end has: a point, or a ball (an arc that
// starts on the axis).
bool boutCoupant(const VBArray<ContourPoint>& c, bool haut)
{
    const Bout b = Forme_Bout(c, haut);
    if (b == Bout::Pointu)
        return true;
    if (b != Bout::Arrondi)
        return false;
    const int n = c.count();
    auto point = [&](int k) -> const ContourPoint& { return haut ? c[n - k] : c[1 + k]; };
    constexpr float eps = 0.01f;
    int k = 0;
    while (k + 2 < n && point(k + 1).Kind != QLatin1String("M") && std::fabs(point(k + 1).Y - point(k).Y) <= eps)
        ++k;
    float rayon = 0;
    for (int i = 1; i <= n; ++i)
        if (c[i].Kind != QLatin1String("M"))
            rayon = std::max(rayon, c[i].X);
    return point(k).X <= std::max(eps, 0.05f * rayon);
}

// The radius of the arc an end starts with (0: none).
float rayonArcBout(const VBArray<ContourPoint>& c, bool haut)
{
    if (Forme_Bout(c, haut) != Bout::Arrondi)
        return 0;
    const int n = c.count();
    for (int k = 0; k + 1 < n; ++k) {
        const ContourPoint& m = haut ? c[n - k - 1] : c[2 + k];
        const ContourPoint& a = haut ? c[n - k] : c[1 + k];
        if (m.Kind == QLatin1String("M"))
            return std::hypot(a.X - m.X, a.Y - m.Y);
    }
    return 0;
}

} // namespace

bool Pointe_Plate_En_Haut(const VBArray<ContourPoint>& c)
{
    if (Forme_Bout(c, false) != Bout::Plat || Forme_Bout(c, true) != Bout::Plat)
        return false;
    const std::vector<PointPlat> pts = pointsSansCentres(c);
    if (pts.size() < 4 || pts.back().y - pts.front().y <= 0.01f)
        return false;
    bool chBas = false, chHaut = false;
    boutPlat(pts, false, chBas);
    boutPlat(pts, true, chHaut);
    if (chBas != chHaut)
        return chBas;
    return changementsDiametre(pts) > 0;
}

int Cote_Pointe(const VBArray<ContourPoint>& c, const std::vector<double>& coupes)
{
    const bool bas = boutCoupant(c, false), haut = boutCoupant(c, true);
    if (bas != haut)
        return haut ? 1 : -1;
    const std::vector<PointPlat> pts = pointsSansCentres(c);
    if (pts.size() < 2)
        return 0;
    float y0 = pts.front().y, y1 = y0;
    for (const PointPlat& p : pts) {
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // The cutting line nearest an end marks that end's cutting part.
    double proche = -1;
    for (const double h : coupes)
        if (h > y0 && h < y1 && (proche < 0 || std::min(h - y0, y1 - h) < std::min(proche - y0, y1 - proche)))
            proche = h;
    if (proche >= 0 && std::fabs((proche - y0) - (y1 - proche)) > 0.02 * (y1 - y0))
        return proche - y0 > y1 - proche ? 1 : -1;
    if (const int cote = changementsDiametre(pts); cote != 0)
        return cote;
    // A corner radius of a torus mill's size at one end, the other end
    // square: no shank's end is rounded that much.
    const float rb = rayonArcBout(c, false), rh = rayonArcBout(c, true);
    float rayon = 0;
    for (const PointPlat& p : pts)
        rayon = std::max(rayon, p.x);
    bool chBas = false, chHaut = false;
    boutPlat(pts, false, chBas);
    boutPlat(pts, true, chHaut);
    if (rh >= 0.3f * rayon && rb == 0 && !chBas)
        return 1;
    if (rb >= 0.3f * rayon && rh == 0 && !chHaut)
        return -1;
    return 0;
}

Services& services()
{
    static Services s;
    return s;
}

void servicesParDefaut() { services() = Services(); }

void Installer() { EditeurProfil::identiteElement() = identiteDe; }

void Initialisation() {}

void Relecture_TXF_Tempo()
{
    EditeurProfil::Valeurs& v = EditeurProfil::valeurs();
    v.ProfilImport = false;
    if (v.FichierTempoTXF.isEmpty())
        return;
    ModuleGeneral::FichierEnCours() = v.FichierTempoTXF;
    ToolListe& lib = Librairie();
    const int outilsAvant = lib.NB_Tool;
    const int composantsAvant = lib.NB_Comp;
    // The file is ours and read whatever its line ends; the reader shows its
    // own messages.
    LECTURE_TEBIS::Lecture_Librairie_TXF(v.FichierTempoTXF, 0, v.FichierDXF);
    const bool outilLu = lib.NB_Tool > outilsAvant;
    const bool composantLu = lib.NB_Comp > composantsAvant;
    // The holder drawn in the editor: its lengths and diameters from its
    // contour and the height box (written as measured from the nose), its
    // cone above the gauge plane only.
    if (composantLu && lib.Holders.valid(lib.NB_Comp)) {
        Holder& h = lib.Holders[lib.NB_Comp];
        Completer_Composant(h, h.Length);
    }
    ui::current().requestTreeRebuild();
    // A new element is a change of the library, asked about at shut-down.
    if (outilLu || composantLu)
        Assemblage::Signale_Modification();

    const Services& s = services();
    if (v.IndexEntreeEnCours != 0) {
        if (s.ImageNoeudDetail)
            s.ImageNoeudDetail(v.IndexEntreeEnCours, QStringLiteral("File"));
        v.IndexEntreeEnCours = 0;
        return;
    }
    if (s.ViderArbreDetail)
        s.ViderArbreDetail();
    if (!s.AjouterNoeudDetail)
        return;
    // Only an element the read added is named: after a failed read the last
    // element of the library is another one.
    if (v.IdOutilEdite != 0 && outilLu)
        s.AjouterNoeudDetail(QStringLiteral("TOOL@") + QString::number(lib.NB_Tool), v.FichierDXF,
                             QStringLiteral("File"));
    if (v.IdComposantEdite != 0 && composantLu)
        s.AjouterNoeudDetail(QStringLiteral("TOOL_COMP@") + QString::number(lib.NB_Comp), v.FichierDXF,
                             QStringLiteral("File"));
}

bool Ecrire_Contour_Element()
{
    EditeurProfil::Valeurs& v = EditeurProfil::valeurs();
    v.ProfilImport = false;
    const VBArray<ContourPoint>& contour = modDrafting::editor().Contour;
    ToolListe& lib = Librairie();

    const bool valide = memeElement(2, v.IdOutilEdite, v.IdentiteOutil) &&
                        memeElement(2, v.IdOutilContourEdite, v.IdentiteOutilContour) &&
                        memeElement(1, v.IdComposantEdite, v.IdentiteComposant);
    if (!valide) {
        ui::msgBox(MyLoadResString(TexteElementDisparu), ui::Buttons::Ok, ui::Icon::Exclamation,
                   MyLoadResString(9020));
        effacerIndex();
        return false;
    }

    bool ecrit = false;
    if (v.IdOutilEdite != 0) {
        Cutter& c = lib.Cutters[v.IdOutilEdite];
        copierOutil(c.NbProfil, c.Profil, contour);
        ecrit = true;
    }
    if (v.IdOutilContourEdite != 0) {
        Cutter& c = lib.Cutters[v.IdOutilContourEdite];
        copierOutil(c.NbProfilFF, c.ProfilFF, contour);
        ecrit = true;
    }
    if (v.IdComposantEdite != 0) {
        Holder& h = lib.Holders[v.IdComposantEdite];
        const VBArray<ProfilPoint> ancien = h.Profil;
        const int nbAncien = h.NbProfil;
        const int n = contour.count();
        h.Profil.clear();
        h.Profil.resize(n);
        for (int i = 1; i <= n; ++i) {
            ProfilPoint& p = h.Profil[i];
            p.Kind = contour[i].Kind;
            p.X = contour[i].X;
            p.Y = contour[i].Y;
            if (p.Y > h.Length)
                p.Mark = QStringLiteral("C");
        }
        h.NbProfil = n;
        rendreMarques(h.Profil, ancien, nbAncien);
        ecrit = true;
    }
    effacerIndex();
    if (ecrit) {
        Assemblage::Signale_Modification();
        if (services().Redessiner)
            services().Redessiner();
    }
    return true;
}

namespace {

// Texts of the hand-over's questions and refusals.
constexpr int TexteDessinPointu = 21418;
constexpr int TexteToriqueQuandMeme = 21419;
constexpr int TexteBoulePointue = 21420;
constexpr int TexteNomExistant = 21423;
constexpr int TexteSecondElement = 21424;
constexpr int TexteDiametreNul = 21989;
constexpr int TexteBouleTorique = 22710;

// The contour has a point off the axis.
bool HorsDeLAxe(const VBArray<ContourPoint>& contour)
{
    for (const ContourPoint& p : contour)
        if (p.Kind != QLatin1String("M") && p.X > 0.01f)
            return true;
    return false;
}

// A mill made of a drawing with a point (at the bottom of its cutting
// part, drawn apart or not): the editor makes holders, ball and torus mills
// only. A torus mill is handed over when the user says so
// (its flank, lengths and body are the drawing's, its point is not kept);
// a ball mill would put a ball where the point is, and is refused.
bool Pointe_Acceptee(int typeComposant, const VBArray<ContourPoint>& contour)
{
    if (typeComposant < 3 || Forme_Bout(contour, false) != Bout::Pointu)
        return true;
    const QString pointe = MyLoadResString(TexteDessinPointu);
    if (typeComposant == 3) {
        ui::msgBox(pointe + QLatin1Char('\n') + MyLoadResString(TexteBoulePointue) + QLatin1Char('\n') +
                       MyLoadResString(TexteRienAjoute),
                   ui::Buttons::Ok, ui::Icon::Exclamation);
        return false;
    }
    return ui::questionNonParDefaut(pointe + QLatin1Char('\n') + MyLoadResString(TexteToriqueQuandMeme),
                                    ui::Buttons::YesNo, ui::Icon::Question, MyLoadResString(9020)) == ui::Answer::Yes;
}

// A ball mill asked of a drawing whose end is flat from the axis to its
// corner (a torus or a flat end mill): a ball of that diameter would not
// be the tool drawn. The user is asked to take it as the torus mill it is;
// No adds nothing.
bool Boule_Acceptee(int& typeComposant, const VBArray<ContourPoint>& contour, const VBArray<ContourPoint>& arete)
{
    if (typeComposant != 3 || contour.count() < 3)
        return true;
    const VBArray<ContourPoint>& c = arete.count() >= 3 ? arete : contour;
    // The contour runs from the tip on the axis: a ball leaves it by an arc,
    // a flat end along the end face.
    const ContourPoint& a = c[1];
    const ContourPoint& b = c[2];
    if (std::fabs(a.X) > 0.01f || b.Kind == QLatin1String("M") || std::fabs(b.Y - a.Y) > 0.01f || b.X <= 0.01f)
        return true;
    const Dimensions_Fraise d = Dimensions_Contour_Fraise(contour, arete);
    if (d.Diametre <= 0)
        return true;
    auto nombre = [](float v) { return Texte_Decimal(std::round(v * 1000) / 1000); };
    const QString question = MyLoadResString(TexteBouleTorique)
                                 .arg(nombre(d.Diametre), nombre(d.RayonCoin), nombre(d.Diametre / 2));
    if (ui::msgBox(question, ui::Buttons::YesNo, ui::Icon::Question, MyLoadResString(9020)) != ui::Answer::Yes)
        return false;
    typeComposant = 4;
    return true;
}

// The library has an element of that kind (components for the holders,
// cutters for the mills) of that name: a second one is added only when the
// user says so.
bool Nom_Accepte(int typeComposant, const QString& nom)
{
    const ToolListe& lib = Librairie();
    bool existe = false;
    if (typeComposant >= 0 && typeComposant <= 2) {
        for (int i = 1; i <= lib.NB_Comp && !existe; ++i)
            existe = lib.Holders.valid(i) && lib.Holders[i].Ident.compare(nom, Qt::CaseInsensitive) == 0;
    } else {
        for (int i = 1; i <= lib.NB_Tool && !existe; ++i)
            existe = lib.Cutters.valid(i) && lib.Cutters[i].Ident.compare(nom, Qt::CaseInsensitive) == 0;
    }
    if (!existe)
        return true;
    return ui::questionNonParDefaut(MyLoadResString(TexteNomExistant) + QStringLiteral(" \u00AB ") + nom +
                                        QStringLiteral(" \u00BB\n") + MyLoadResString(TexteSecondElement),
                                    ui::Buttons::YesNo, ui::Icon::Question, MyLoadResString(9020)) == ui::Answer::Yes;
}

} // namespace

namespace {
int genreRemis = -1;
} // namespace

int Genre_Remis()
{
    return genreRemis;
}

void Relecture_Comme(int typeComposant)
{
    EditeurProfil::Valeurs& v = EditeurProfil::valeurs();
    if (typeComposant >= 0 && typeComposant <= 2)
        v.IdComposantEdite = 1;
    else
        v.IdOutilEdite = 1;
    Relecture_TXF_Tempo();
    v.IdComposantEdite = 0;
    v.IdOutilEdite = 0;
}

void Fermeture_Editeur(int typeDemande, const std::function<void()>& exporter, const QString& raison)
{
    int typeComposant = typeDemande;
    genreRemis = -1;
    EditeurProfil::Valeurs& v = EditeurProfil::valeurs();
    modDrafting::EditorState& st = modDrafting::editor();
    try {
        const bool elementEdite = v.IdOutilContourEdite != 0 || v.IdComposantEdite != 0 || v.IdOutilEdite != 0;
        if (st.ContourReady != 0 && !v.ProfilImport) {
            if (exporter)
                exporter();
        } else if (st.ContourReady == 0 && v.ProfilImport && !elementEdite) {
            // A drawing opened to become an element, closed without a
            // contour: the closing says that nothing entered the library.
            // When a detection ran and failed, the closing says why.
            ui::msgBox(raison.isEmpty() ? MyLoadResString(TexteRienAjoute)
                                        : MyLoadResString(TexteRienAjoute) + QLatin1Char('\n') + raison,
                       ui::Buttons::Ok, ui::Icon::Exclamation);
        } else if (st.ContourReady != 0) {
            if (elementEdite) {
                if (ui::questionNonParDefaut(MyLoadResString(9019), ui::Buttons::YesNo, ui::Icon::Question,
                               MyLoadResString(9020)) == ui::Answer::Yes)
                    Ecrire_Contour_Element();
            } else if (st.ContourCount() < 2) {
                // Nothing that could become an element: said, not handed over.
                ui::msgBox(MyLoadResString(10907) + QLatin1Char('\n') + MyLoadResString(TexteRienAjoute),
                           ui::Buttons::Ok, ui::Icon::Exclamation);
            } else if (!HorsDeLAxe(st.Contour)) {
                // A contour lying on the axis (a drawing seen edge-on) would
                // give an element of diameter 0.
                ui::msgBox(MyLoadResString(TexteDiametreNul) + QLatin1Char('\n') + MyLoadResString(TexteRienAjoute),
                           ui::Buttons::Ok, ui::Icon::Exclamation);
            } else if (v.ImportTDMEnCours != 1 &&
                       (!Pointe_Acceptee(typeComposant, st.EdgeContourCount() > 0 ? st.EdgeContour : st.Contour) ||
                        !Boule_Acceptee(typeComposant, st.Contour, st.EdgeContour) ||
                        !Nom_Accepte(typeComposant, modImportDXF::GetPathPart(v.FichierDXF, 2)))) {
                // Refused, or the user said No: nothing enters the library.
                v.ImportTDMEnCours = 0;
            } else {
                const Services& s = services();
                if (v.ImportTDMEnCours == 1 && s.Ecriture_TXF_TDM) {
                    s.Ecriture_TXF_TDM(st.ContourCount(), st.Contour, v.FichierTempoTXF);
                } else {
                    // The file holds the element as measured from its contour;
                    // what is read back is what enters the library.
                    const QString nom = modImportDXF::GetPathPart(v.FichierDXF, 2);
                    ECRITURE_TEBIS_TXF::Ecriture_Contour_TXF(st.ContourCount(), st.Contour, st.EdgeContourCount(),
                                                            st.EdgeContour, v.FichierTempoTXF, nom, typeComposant);
                }
                v.ImportTDMEnCours = 0;
                genreRemis = typeComposant;
                const int outilsAvant = Librairie().NB_Tool;
                const int composantsAvant = Librairie().NB_Comp;
                Relecture_Comme(typeComposant);
                const ToolListe& lib = Librairie();
                // The closing never ends in silence when nothing was added.
                if (lib.NB_Tool == outilsAvant && lib.NB_Comp == composantsAvant)
                    ui::msgBox(MyLoadResString(TexteRienAjoute), ui::Buttons::Ok, ui::Icon::Exclamation);
            }
        }
    } catch (const vb::RuntimeError& e) {
        ModuleGeneral::Message_Statut(QStringLiteral("Fermeture_Editeur : ") + QString::number(e.number()) +
                                      QStringLiteral(" - ") + e.description());
    }
    effacerIndex();
    st.EditorOpen = false;
    v.EditeurProfilCharge = false;
}

} // namespace ModuleCommunEditeur
