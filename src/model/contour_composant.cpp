#include "model/contour_composant.h"

#include "model/contour_sans_arcs.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace model {

namespace {

// Closer to the axis than this, a point is on it.
constexpr float SurAxe = 1e-4f;

bool centre(const ProfilPoint& p) { return p.Kind == QLatin1String("M") || p.Kind == QLatin1String("NM"); }

bool horsAxe(const ProfilPoint& p) { return !centre(p) && std::fabs(p.X) > SurAxe; }

ProfilPoint surAxe(const ProfilPoint& p)
{
    ProfilPoint q;
    q.Y = p.Y;
    q.Kind = p.Kind.isEmpty() ? QStringLiteral("C") : p.Kind;
    return q;
}

// A coupling's diameter: its nominal one, else the largest it clamps.
float diametreCouplage(const Coupling& c) { return c.Diam > 0 ? c.Diam : std::max(c.MaxDiam, 0.f); }

} // namespace

VBArray<ProfilPoint> Contour_Ferme(const VBArray<ProfilPoint>& profil, int n)
{
    n = std::min(n, profil.count());
    VBArray<ProfilPoint> p;
    if (n <= 0)
        return p;
    if (horsAxe(profil[1]))
        p.append(surAxe(profil[1]));
    for (int i = 1; i <= n; ++i)
        p.append(profil[i]);
    if (horsAxe(profil[n]))
        p.append(surAxe(profil[n]));
    return p;
}

int Points_Contour(const Holder& h)
{
    return h.NbProfil > 0 ? std::min(h.NbProfil, h.Profil.count()) : h.Profil.count();
}

void Rayons_Couplages(const Holder& h, float& bas, float& haut)
{
    bas = diametreCouplage(h.CpDn) / 2;
    haut = diametreCouplage(h.CpUp) / 2;
    if (bas == 0)
        bas = haut;
    if (haut == 0)
        haut = bas;
}

VBArray<ProfilPoint> Forme_Composant(const Holder& h)
{
    const int n = Points_Contour(h);
    if (n > 0)
        return Contour_Ferme(h.Profil, n);
    VBArray<ProfilPoint> p;
    float bas = 0, haut = 0;
    Rayons_Couplages(h, bas, haut);
    // A length or a diameter that is no finite number gives no shape; a
    // component of no length (a collet inside its chuck) keeps its foot, as
    // its outline would.
    if (!(h.Length >= 0) || !(bas > 0) || !std::isfinite(h.Length) || !std::isfinite(bas) || !std::isfinite(haut))
        return p;
    for (const auto& [x, y] :
         {std::pair{0.f, 0.f}, std::pair{bas, 0.f}, std::pair{haut, h.Length}, std::pair{0.f, h.Length}}) {
        ProfilPoint q;
        q.X = x;
        q.Y = y;
        q.Kind = QStringLiteral("C");
        p.append(q);
    }
    return p;
}

void Ajouter_Composant(const Holder& h, VBArray<ProfilPoint>& l, double base)
{
    // A corner of the outline, cutting or not; any other kind is an arc's
    // centre, whose arc is already points.
    auto coin = [](const ProfilPoint& p) { return p.Kind == QLatin1String("C") || p.Kind == QLatin1String("NC"); };
    auto repete = [&l](const ProfilPoint& q) {
        return l.count() > 0 && std::fabs(q.X - l[l.count()].X) <= SurAxe && std::fabs(q.Y - l[l.count()].Y) <= SurAxe;
    };
    const double g = h.Length;
    const VBArray<ProfilPoint> p = Contour_Sans_Arcs(Forme_Composant(h));
    std::optional<ProfilPoint> avant; // the component's point before, below its gauge length
    for (int i = 2; i <= p.count(); ++i) {
        ProfilPoint q = p[i];
        if (!coin(q))
            continue;
        if (q.Y < 0)
            q.Y = 0;
        if (q.Y == 0 && l.count() > 0 && q.X <= l[l.count()].X)
            continue;
        const bool fin = q.Y >= g;
        // An edge that crosses the gauge length is cut there.
        if (fin && avant && q.Y > g && avant->Y < g)
            q.X = float(avant->X + (double(q.X) - avant->X) * (g - avant->Y) / (double(q.Y) - avant->Y));
        avant = q;
        q.Y = float((fin ? g : double(q.Y)) + base);
        if (!repete(q))
            l.append(q);
        if (fin)
            break;
    }
}

void Contour_Pile(const ToolListe& lib, const Tool& a, VBArray<ProfilPoint>& l, double base)
{
    for (int k = 1; k <= a.NbHolder && k <= a.HolderList.count(); ++k) {
        const Holder& h = lib.Holders.get(a.HolderList[k]);
        Ajouter_Composant(h, l, base);
        base += h.Length;
    }
}

VBArray<ProfilPoint> Forme_A_Jauge(const Holder& h)
{
    VBArray<ProfilPoint> bord;
    Ajouter_Composant(h, bord, 0);
    VBArray<ProfilPoint> r;
    if (bord.count() == 0)
        return r;
    r.append(surAxe(bord[1]));
    for (const ProfilPoint& q : bord)
        r.append(q);
    r.append(surAxe(bord[bord.count()]));
    return r;
}

float Hauteur_Contour(const VBArray<ProfilPoint>& l)
{
    if (l.count() == 0)
        return 0;
    const float y = l[l.count()].Y;
    return y > 0 ? y : 0.0f;
}

} // namespace model
