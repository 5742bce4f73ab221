// The 3D view: state, paint of the selection, cutters, components and
// assemblies, dimension lines, zoom and input. The shapes of cutters drawn
// from their type are in opengl_formes.cpp.

#include "geometry/view/opengl.h"
#include "geometry/view/opengl_detail.h"

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/settings.h"
#include "core/vb.h"
#include "model/library.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace OpenGL {

// ---------------------------------------------------------------------------
// State

namespace {

// The one view state, made on first use, so it does not depend on the order in which other static
// objects are built.
EtatVue& etat()
{
    static EtatVue e;
    return e;
}

std::function<void()>& repeint()
{
    static std::function<void()> f;
    return f;
}

// Messages waiting to be shown, and those already shown. Both sets are consulted when one is
// noted, so a fault met again at each paint is reported once, until Oublie_Anomalies empties them.
struct Anomalies {
    QSet<QString> reported;
    QStringList pending;
};

Anomalies& anomalies()
{
    static Anomalies a;
    return a;
}

} // namespace

EtatVue& vue() { return etat(); }

void resetVue()
{
    // The default scale depends on the settings, so it is worked out again after the state is
    // cleared.
    etat() = EtatVue{};
    Init_Echelle();
}

void Init_Echelle()
{
    EtatVue& v = etat();
    // Chosen for the camera 10 units away with its 1 degree field, which sees about 0.175 units in
    // height: 0.0005 shows about 349 mm of an upright tool, and 0.0014 about 125 mm across the
    // axis of a lying one.
    v.EchelleDefaut = settings().VueVertical ? 0.0005f : 0.0014f;
    v.Echelle = v.EchelleDefaut;
    v.EchelleReference = v.EchelleDefaut;
}

void Installe_Repeint_Vue_Principale(std::function<void()> f) { repeint() = std::move(f); }

void Repeint_Vue_Principale()
{
    // Does nothing until a repaint function is installed, so the zoom can be used without a main
    // view.
    if (repeint())
        repeint()();
}

void Note_Anomalie(const QString& message)
{
    // Only queues the message, so it can be called in the middle of a paint; Signale_Anomalies
    // shows it later.
    Anomalies& a = anomalies();
    if (a.reported.contains(message) || a.pending.contains(message))
        return;
    a.pending.append(message);
}

QStringList Anomalies_En_Attente() { return anomalies().pending; }

void Signale_Anomalies()
{
    Anomalies& a = anomalies();
    // The queue is copied and emptied first, and each message is marked as reported before it is
    // shown. Should showing one lead to another paint, the list being walked does not change and
    // the same message is not queued again.
    const QStringList pending = a.pending;
    a.pending.clear();
    for (const QString& m : pending) {
        a.reported.insert(m);
        ModuleGeneral::Message_Statut(m);
    }
}

void Oublie_Anomalies()
{
    anomalies() = Anomalies{};
}

// ---------------------------------------------------------------------------
// Helpers shared with the shapes

namespace detail {

Couleur couleurOLE(int ole)
{
    return Fonction::Couleur_OLE_Vers_RGB(ole);
}

void pose(Dessin& d, const Couleur& c)
{
    d.colour(c.R, c.G, c.B);
}

Couleur couleurCoupe(const Cutter& c)
{
    // A colour of 0 means that none was chosen and the setting applies. Since 0 is also black in
    // OLE colours, a cutter cannot ask for black this way.
    return couleurOLE(c.Color != 0 ? c.Color : settings().Couleur_Outil);
}

Couleur couleurQueue(const Cutter& c)
{
    return couleurOLE(c.ColorShank != 0 ? c.ColorShank : settings().Couleur_Queue);
}

double sinD(double deg) { return std::sin(deg * std::numbers::pi / 180.0); }
double cosD(double deg) { return std::cos(deg * std::numbers::pi / 180.0); }
double tanD(double deg) { return std::tan(deg * std::numbers::pi / 180.0); }

double arrondi(double v)
{
    // Whole degrees as the run-time rounds them (halves to even).
    return std::nearbyint(v);
}

void raiseRayon(double r)
{
    // Only ever enlarges the radius, so it ends as the widest of the pieces drawn. Dessine_Vue
    // sets it back to 0 at each paint.
    if (r > etat().RayonVue)
        etat().RayonVue = r;
}

QString messageErreur(const char* routine, int number, const QString& description)
{
    // The description goes in last, so a percent sign followed by a digit in it is not taken for a
    // place to fill.
    return QStringLiteral("ERROR SubRoutine %1 in Module OpenGL  %2-%3")
        .arg(QLatin1String(routine))
        .arg(number)
        .arg(description);
}

void noteIndex(const char* routine, const QString& what)
{
    Note_Anomalie(messageErreur(routine, vb::SubscriptOutOfRange, vb::ErrorDescription(vb::SubscriptOutOfRange)) +
                  QStringLiteral(" (") + what + QLatin1Char(')'));
}

// A straight segment of a revolved profile from p to q: a band when the
// heights differ, a flat ring between the two radii otherwise; the origin
// follows to q's height. Returns the height climbed.
double segment(Dessin& d, const ProfilPoint& p, const ProfilPoint& q)
{
    // The extent follows the end point only; the start point was the end of the piece before or is
    // covered by the caller's own radius.
    raiseRayon(q.X);
    const double dz = double(q.Y) - double(p.Y);
    // Equal heights make a band of no height, so the step is drawn as a ring. The radii are put in
    // order because gluDisk wants the inner one first: going from 8 to 5 or from 5 to 8 gives the
    // same ring.
    if (dz != 0.0)
        d.band(p.X, q.X, dz);
    else
        d.disc(std::min(p.X, q.X), std::max(p.X, q.X));
    d.translate(0, 0, dz);
    return dz;
}

// An arc's centre ("M", "NM" when the arc does not cut); a "C" or "NC" point,
// or a point without kind, ends a straight segment. A centre with no point
// after it has no arc to draw and is taken as a segment end.
bool centreArc(const VBArray<ProfilPoint>& P, int i, int n)
{
    const QString& k = P[i].Kind;
    return i < n && (k == QLatin1String("M") || k == QLatin1String("NM"));
}

} // namespace detail

using namespace detail;

// ---------------------------------------------------------------------------
// Arcs of profiles

double Dessine_Arc(Dessin& d, const ProfilPoint& S, const ProfilPoint& C, const ProfilPoint& E)
{
    // The radius is measured to the end point, so the arc finishes exactly on E. S gives only the
    // starting angle.
    const double r = std::hypot(double(E.X) - C.X, double(E.Y) - C.Y);
    // Angles are seen from the centre. From 300 to 30 the difference is 270, so the start becomes
    // -60 and the arc climbs 90 degrees in steps of 10; from 80 to 20 it is only 60, so the step
    // becomes -10.
    double a = Angle_Segment(C.X, C.Y, S.X, S.Y);
    const double b = Angle_Segment(C.X, C.Y, E.X, E.Y);
    double step = 10.0;
    // The short way round passes under the centre (through 0): the start is
    // taken one turn back, so that the first band starts at S whatever its
    // quadrant (180 - a would mirror a start below and left of the centre
    // to its right).
    if (a > b && a - b > 180.01)
        a -= 360.0;
    else if (a > b)
        step = -10.0;

    // The walk goes by rounded degrees, while the last piece uses the true end angle b.
    const double fin = arrondi(b);
    double theta = arrondi(a);
    double total = 0.0;
    // Draws one frustum from angle t1 to the point (x2, z2) and moves the origin to its top. Each
    // starts from the radius and height where the last one ended, so the pieces join without gaps.
    auto band = [&](double t1, double t2, double x2, double z2) {
        const double x1 = C.X + r * cosD(t1);
        const double dz = z2 - r * sinD(t1);
        d.band(x1, x2, dz);
        d.translate(0, 0, dz);
        total += dz;
    };
    // A step never passes the end; 36 whole turns at most whatever the data.
    for (int guard = 0; guard < 400; ++guard) {
        // From 0 to 44.6 the end rounds to 45: the steps stop at 40, since 50 would pass it, and
        // the closing piece covers 40 to 44.6.
        const double next = theta + step;
        if (step > 0 ? next > fin : next < fin)
            break;
        band(theta, next, C.X + r * cosD(next), r * sinD(next));
        theta = next;
    }
    // The last piece joins exactly the end point (nothing when already there).
    const double x2 = C.X + r * cosD(b);
    const double z2 = r * sinD(b);
    const double x1 = C.X + r * cosD(theta);
    if (std::abs(z2 - r * sinD(theta)) > 1e-9 || std::abs(x2 - x1) > 1e-9)
        band(theta, b, x2, z2);
    // The climbs cancel out between steps, leaving the height of the end less that of the rounded
    // start. Callers add it to their own height to know where the origin stands.
    return total;
}

// ---------------------------------------------------------------------------
// Profiles of cutters

double Dessine_Profil_Coupe(Dessin& d, const Cutter& c)
{
    // No profile means nothing drawn and an origin left in place, which matches the height of 0
    // returned.
    if (c.NbProfilFF < 1)
        return 0.0;
    const Couleur coupe = couleurCoupe(c);
    const Couleur nc = couleurOLE(settings().Couleur_Outil_NC);
    pose(d, coupe);
    const VBArray<ProfilPoint>& P = c.ProfilFF;
    // Heights count from the tip: a profile that starts below it (a pilot)
    // starts there, so that the origin ends on top at the height returned.
    double h = P[1].Y;
    d.translate(0, 0, h);
    if (P[1].X > 0)
        d.disc(0, P[1].X);
    // Points count from 1 and each turn draws from the point before. The last point gets no
    // straight segment of its own: unless an arc ends on it, it only gives the radius of the
    // closing disc.
    for (int i = 2; i <= c.NbProfilFF - 1; ++i) {
        const QString& kind = P[i].Kind;
        if (centreArc(P, i, c.NbProfilFF)) {
            h += Dessine_Arc(d, P[i - 1], P[i], P[i + 1]);
            // The arc has used the point after its centre, so that point is skipped; the next
            // segment starts from it as P[i - 1].
            ++i;
        } else {
            pose(d, kind == QLatin1String("NC") ? nc : coupe);
            h += segment(d, P[i - 1], P[i]);
        }
    }
    d.disc(0, P[c.NbProfilFF].X);
    return h;
}

void Dessine_Corps(Dessin& d, const Cutter& c)
{
    pose(d, couleurQueue(c));
    // Without a profile the body is the shank mesh, drawn in the frame as it stands.
    if (c.NbProfil == 0) {
        Dessine_Maillage(d, c.SolidShank);
        return;
    }
    const VBArray<ProfilPoint>& P = c.Profil;
    if (c.NbProfil < 2)
        return; // a single point outlines nothing
    // Counts the starting height as well, so that the last translate brings the origin back
    // exactly to where the caller had it. Dessine_Outil goes on from there.
    double climbed = P[1].Y;
    d.translate(0, 0, climbed);
    d.disc(0, P[2].X);
    for (int i = 2; i <= c.NbProfil - 1; ++i) {
        if (centreArc(P, i, c.NbProfil)) {
            climbed += Dessine_Arc(d, P[i - 1], P[i], P[i + 1]);
            ++i;
        } else {
            climbed += segment(d, P[i - 1], P[i]);
        }
    }
    d.disc(0, P[c.NbProfil - 1].X);
    d.translate(0, 0, -climbed);
}

// ---------------------------------------------------------------------------
// Cutters

void Dessine_Outil(Dessin& d, Cutter& c, bool centre)
{
    const Couleur coupe = couleurCoupe(c);
    const Couleur queue = couleurQueue(c);
    pose(d, coupe);
    // Puts the middle of the tool at the origin, so that the view turns about it.
    if (centre)
        d.translate(0, 0, -double(c.Length) / 2.0);
    const double D = c.Diameter;
    double rho = D / 2.0;
    raiseRayon(D / 2.0);
    // Back at the tip afterwards even when a construction's height does not
    // match where it left the origin (inconsistent dimensions).
    {
    MatriceSauvee retour(d);

    double h = 0.0;
    bool fini = false;
    bool sansBande = false;
    // A cutting profile takes precedence over the shape drawn from the type. Either way h is the
    // height reached above the tip, and fini tells that nothing is left to draw.
    if (c.NbProfilFF != 0) {
        h = Dessine_Profil_Coupe(d, c);
        // The body is drawn from the top of the cutting profile. Dessine_Corps puts the origin
        // back there, so going down by h returns to the tip.
        if (c.SolidShank.NbVertex > 3 || c.NbProfil != 0) {
            Dessine_Corps(d, c);
            d.translate(0, 0, -h);
            // Without a body of its own, a profile within 0.1 of the tool's length is taken as the
            // whole tool; a shorter one gets its shank below.
            fini = true;
        } else if (std::abs(h - c.Length) < 0.1) {
            d.translate(0, 0, -h);
            fini = true;
        }
    } else {
        FormeDessinee f = Dessine_Forme(d, c, coupe, queue);
        h = f.h;
        fini = f.fini;
        sansBande = f.sansBande;
        if (f.rho)
            rho = *f.rho;
    }

    if (!fini) {
        // What remains of the cutting length above the part drawn. With a cutting length of 30 and
        // h = 10, a band of 20 fills the gap, unless the shape asked for none.
        const double reste = double(c.CutEdgeLen) - h;
        if (!sansBande && reste > 0)
            d.band(D / 2.0, D / 2.0, reste);
        pose(d, queue);
        const double rs = c.ShankDiam / 2.0;
        if (c.NbProfil != 0 || c.SolidShank.NbVertex > 0) {
            // Moves from h to the top of the cutting length, where the body starts.
            d.translate(0, 0, reste);
            Dessine_Corps(d, c);
        } else if (reste > 0) {
            d.translate(0, 0, reste);
            // The shoulder between the shank and the radius on which the cutting part ended, which
            // the shape may have changed from half the diameter.
            d.disc(rs, rho);
            d.band(rs, rs, double(c.TotalLen) - c.CutEdgeLen);
        } else {
            // The shape already reaches the cutting length or passes it, so the shank starts at h.
            // With a cutting length of 10 and h = 12, reste is -2: the move after the band puts
            // the origin at 10, from where the common step down reaches the tip.
            d.band(rs, rs, double(c.TotalLen) - h);
            d.translate(0, 0, reste);
        }
        d.translate(0, 0, -double(c.CutEdgeLen));
    }
    }

    // The saved matrix is back by now, so the dimension lines start from the tip. An assembly
    // passes centre as false and draws its own.
    etat().LongueurVue = c.Length;
    if (centre)
        Dessine_Cotes(d, c.Unit.toLower(), etat().RayonVue, etat().LongueurVue, 0, QString());
}

void Dessine_Outil_Tournage(Dessin& d, const Cutter& c, bool centre)
{
    const Couleur coupe = couleurCoupe(c);
    const Couleur queue = couleurQueue(c);
    pose(d, coupe);
    if (centre)
        d.translate(0, 0, -double(c.Length) / 2.0);
    raiseRayon(c.Diameter / 2.0);
    if (c.NumType == 32)
        Dessine_Maillage(d, c.SolidCut);
    pose(d, queue);
    // Holder and insert are drawn in the same frame without a move between them, so their meshes
    // must share one origin.
    Dessine_Maillage(d, c.SolidShank);
    etat().RayonVue = c.LatheHolder.F;
    etat().LongueurVue = c.TotalLen;
    if (centre)
        Dessine_Cotes(d, c.Unit.toLower(), etat().RayonVue, etat().LongueurVue, 0, QString());
}

// ---------------------------------------------------------------------------
// Meshes

void Dessine_Maillage(Dessin& d, const Solid& s)
{
    if (s.NbVertex <= 0)
        return;
    MatriceSauvee m(d);
    const int vertices = static_cast<int>(s.Vertex.size());
    const int normals = static_cast<int>(s.Normal.size());
    auto q = [](const Point3D& p) { return QVector3D(float(p.X), float(p.Y), float(p.Z)); };
    // Three vertices in a row make a facet and share one normal, at index v / 3. Vertices left
    // over are ignored: a count of 7 gives two facets.
    for (int v = 0; v <= s.NbVertex - 3; v += 3) {
        // The counts may claim more than the arrays hold: what is there is drawn.
        if (v + 2 >= vertices || v / 3 >= normals) {
            noteIndex("Dessine_Maillage", QStringLiteral("NbVertex = %1").arg(s.NbVertex));
            break;
        }
        d.facet(q(s.Normal[size_t(v / 3)]), q(s.Vertex[size_t(v)]), q(s.Vertex[size_t(v + 1)]),
                q(s.Vertex[size_t(v + 2)]));
    }
}

// ---------------------------------------------------------------------------
// Components

void Dessine_Composant(Dessin& d, const Holder& hd, float r, float g, float b, bool centre)
{
    const ::Settings& st = settings();
    if (centre)
        d.translate(0, 0, -double(hd.Length) / 2.0);
    // Starts the radius again from this component's upper diameter; the segments of its profile
    // can then widen it.
    etat().RayonVue = hd.CpUp.Diam / 2.0;

    Couleur base{r, g, b};
    // A spindle takes the spindle colour from the settings, then comes the component's own colour,
    // then the one passed in. Black passed in counts as none and gives a blue.
    if (hd.Type == QLatin1String("SPINDLE"))
        base = couleurOLE(st.Couleur_Broche);
    else if (hd.Color != 0)
        base = couleurOLE(hd.Color);
    else if (r + g + b == 0.0f)
        base = Couleur{0.0f, 0.3f, 0.6f};
    pose(d, base);

    double hauteur = 0.0;
    // With fewer than 4 profile points the component is its mesh, or failing that a closed cone
    // between its two end diameters.
    if (hd.NbProfil < 4) {
        if (hd.Solid.NbFacet <= 0) {
            const double rb = hd.CpDn.Diam / 2.0;
            const double rh = hd.CpUp.Diam / 2.0;
            d.disc(0, rb);
            d.band(rb, rh, hd.Length);
            d.translate(0, 0, hd.Length);
            d.disc(0, rh);
            hauteur = hd.Length;
        } else {
            // The mesh leaves the origin where it was, so hauteur rightly stays 0.
            Dessine_Maillage(d, hd.Solid);
        }
    } else {
        const VBArray<ProfilPoint>& P = hd.Profil;
        hauteur = P[1].Y;
        d.translate(0, 0, hauteur);
        d.disc(0, P[2].X);
        // Starts at the third point because the disc above already covers the way to the second.
        // The last point is drawn too, unlike in the cutter profiles.
        for (int i = 3; i <= hd.NbProfil; ++i) {
            // The mark colours the piece that ends at this point, or the whole arc when the point
            // is a centre. An empty mark goes back to the base colour and an unknown one keeps the
            // colour in use.
            const QString& mark = P[i].Mark;
            if (mark == QLatin1String("C"))
                pose(d, couleurOLE(st.Couleur_Cone));
            else if (mark == QLatin1String("F"))
                pose(d, couleurOLE(st.Couleur_Broche));
            else if (mark.isEmpty())
                pose(d, base);
            if (centreArc(P, i, hd.NbProfil)) {
                hauteur += Dessine_Arc(d, P[i - 1], P[i], P[i + 1]);
                ++i;
            } else {
                hauteur += segment(d, P[i - 1], P[i]);
            }
        }
        d.disc(0, P[hd.NbProfil].X);
    }

    // Undoes the height actually climbed, so the dimensions start from the base. The last move
    // then climbs the nominal length: a profile of 48 in a component of 50 still puts the next
    // component at 50.
    d.translate(0, 0, -hauteur);
    etat().LongueurVue = hd.Length;
    if (centre)
        Dessine_Cotes(d, hd.Unit.toLower(), etat().RayonVue, etat().LongueurVue, 0, QString());
    d.translate(0, 0, hd.Length);
}

// ---------------------------------------------------------------------------
// Assemblies

void Dessine_Assemblage(Dessin& d, const Tool& t)
{
    ToolListe& lib = Librairie();
    const Couleur base = couleurOLE(t.Color != 0 ? t.Color : settings().Couleur_Porte_Outil);
    const double L = t.LengthTset != 0 ? double(t.LengthTset) : double(t.Length);

    // An index of 0 means an assembly without a cutter and is not reported; another index outside
    // the library is noted, and the components are still drawn.
    Cutter* cutter = nullptr;
    if (lib.Cutters.valid(t.CutterIndex))
        cutter = &lib.Cutters[t.CutterIndex];
    else if (t.CutterIndex != 0)
        noteIndex("Dessine_Assemblage", QStringLiteral("%1: CutterIndex = %2").arg(t.Ident).arg(t.CutterIndex));
    const QString u = (cutter ? cutter->Unit : t.Unit).toLower();

    const double sortie = t.LengthOutPut;
    const QString etiquette = QStringLiteral("Lg= ") +
                              vb::Format(u == QLatin1String("in") ? sortie / 25.4 : sortie, QStringLiteral("# ###.##")) +
                              QLatin1Char(' ') + u;
    const double n = etiquette.size();
    // Centres the picture, allowing 2 mm for each character of the label. With L = 200 and a label
    // of 12 characters, an overhang of 80 is 0.4 of L and gives 80 - 100 + 24 = 4; one of 40 gives
    // 24 - 100 = -76. The test on L avoids a division by zero.
    if (t.Length != 0 && L != 0)
        d.translate(0, 0, sortie / L > 0.25 ? sortie - L / 2.0 + 2.0 * n : 2.0 * n - L / 2.0);

    // The count may claim more than the list holds; the list decides, and the difference is noted.
    const int nb = std::min(t.NbHolder, t.HolderList.count());
    if (nb != t.NbHolder)
        noteIndex("Dessine_Assemblage", QStringLiteral("%1: NbHolder = %2").arg(t.Ident).arg(t.NbHolder));
    for (int i = 1; i <= nb; ++i) {
        const int k = t.HolderList[i];
        if (!lib.Holders.valid(k)) {
            noteIndex("Dessine_Assemblage", QStringLiteral("%1: HolderList(%2) = %3").arg(t.Ident).arg(i).arg(k));
            // A component that is not in the library is skipped without a move, so the next one
            // takes its place in the stack.
            continue;
        }
        // Each call leaves the origin on top of the component, which stacks them. The share of
        // green grows with the rank, so neighbours can be told apart: with three components it is
        // 1/3, 2/3 and then all of it.
        Dessine_Composant(d, lib.Holders[k], base.R, base.G * float(i) / float(t.NbHolder), base.B, false);
    }

    // From the top of the stack, going down by the whole length reaches the tip, from which the
    // cutter is drawn upwards.
    d.translate(0, 0, -L);
    if (cutter) {
        Dessine_Outil(d, *cutter, false);
        // The drawing of the cutter may have changed the library (step drill).
    }
    // Replaces the cutter's own length set by Dessine_Outil. From here on only values copied
    // earlier are used, since the library may have changed.
    etat().LongueurVue = L;
    Dessine_Cotes(d, u, etat().RayonVue, etat().LongueurVue, sortie, QString());
}

// ---------------------------------------------------------------------------
// Dimension lines and labels

void Affiche_Texte(Dessin& d, int police, const QString& texte, double x, double y, double z, float r, float g,
                   float b)
{
    Q_UNUSED(police); // every label is drawn with the glyphs of the 18-point font
    MatriceSauvee m(d);
    d.translate(x, y, z);
    // These two turns lay the text in the plane x = 0, reading along +y with its glyphs upright
    // along +z, as the upright view shows it.
    d.rotate(90, 0, 0, 1);
    d.rotate(90, 1, 0, 0);
    // For the lying view the text reads along -z with its glyphs towards +y, which Prepare_Vue
    // turns to the right and the top of the screen.
    if (!settings().VueVertical)
        d.rotate(-90, 0, 0, 1);
    d.scale(10);
    d.colour(r, g, b);
    d.label(texte, QVector3D(0, 0, 0), QVector3D(1, 0, 0), QVector3D(0, 1, 0));
}

void Dessine_Cotes(Dessin& d, const QString& unite, double R, double L, double P, const QString& suffixe)
{
    const bool vertical = settings().VueVertical;
    const bool pouces = unite.toLower() == QLatin1String("in");
    auto texte = [&](double v) {
        // Lengths are held in mm and shown in inches when the unit asks for it: 50.8 reads as 2.
        QString s = vb::Format(pouces ? v / 25.4 : v, QStringLiteral("# ###.##")) + QLatin1Char(' ') + unite;
        if (!vertical)
            s = suffixe + QLatin1Char(' ') + s;
        return s;
    };
    // Dimensions are drawn in the plane x = 0, which faces the camera; y is the distance from the
    // tool axis and z the height above the tip.
    auto V = [](double y, double z) { return QVector3D(0.0f, float(y), float(z)); };

    d.colour(0, 0, 0);
    d.line(V(0, 0), V(R + 20, 0));
    d.line(V(0, L), V(R + 20, L));
    // The length is measured 15 mm outside the tool's radius, and the end lines run 5 mm past it.
    // The line for P stands closer in, at 5 mm, so the two do not overlap.
    d.line(V(R + 15, 0), V(R + 15, L));

    QString projection;
    if (P != 0) {
        projection = texte(P);
        d.line(V(0, P), V(R + 7, P));
        // The line goes on beyond the tip to carry the text. Lying down it allows 6 mm a
        // character, so 10 characters take it to -60.
        const double a = vertical ? -20.0 : -6.0 * projection.size();
        d.line(V(R + 5, a), V(R + 5, P));
    }

    // Arrowheads have their points on the ends of the line and their bases 8 mm inside; those for
    // P are half as long.
    d.triangle(V(R + 15, 0), V(R + 17, 8), V(R + 13, 8));
    d.triangle(V(R + 15, L), V(R + 17, L - 8), V(R + 13, L - 8));
    if (P != 0) {
        d.triangle(V(R + 5, 0), V(R + 7, 4), V(R + 3, 4));
        d.triangle(V(R + 5, P), V(R + 7, P - 4), V(R + 3, P - 4));
    }

    // At 6 mm a character, half the text is 3 mm times its size. The lying text reads towards -z,
    // so it starts that far above the middle to be centred: 10 characters start at L / 2 + 30.
    const QString longueur = texte(L);
    if (vertical)
        Affiche_Texte(d, 36, longueur, 0, R + 16, L / 2.0);
    else
        Affiche_Texte(d, 36, longueur, 0, R + 20, L / 2.0 + 3.0 * longueur.size());

    if (P != 0) {
        if (vertical)
            Affiche_Texte(d, 36, projection, 0, -1.5 * longueur.size(), -14);
        else
            Affiche_Texte(d, 36, projection, 0, R + 8, -6);
    }
}

// ---------------------------------------------------------------------------
// Paint

void Prepare_Vue(Dessin& d)
{
    const EtatVue& v = etat();
    // The camera restarts the model-view matrix, so these transforms do not add up from one paint
    // to the next and need no matching pop.
    d.camera(QVector3D(10, 0, 0), QVector3D(0, 0, 0), QVector3D(0, 0, 1));
    d.scale(v.Echelle);
    if (settings().VueVertical) {
        d.translate(-15, 0, 0);
    } else {
        // Lays the tool down: its axis, from the tip up, points to the left of the screen and +y
        // points up. The move then lowers the picture by 15 mm to make room for the dimensions
        // above the tool.
        d.rotate(90, 1, 0, 0);
        d.translate(0, -15, 0);
    }
    if (v.VueIsometrique) {
        d.rotate(45, 0, 0, 1);
        d.rotate(-30, 1, 0, 0);
    }
    // Asked for last, so applied first: the drawing turns about its own y axis before it is tilted
    // and laid down.
    d.rotate(v.AngleRotationVue, 0, 1, 0);
}

namespace {

// Turning, polishing, laser cladding and probing tools are drawn from meshes.
bool dessineParMaillage(const Cutter& c)
{
    return c.TypeTool > 1 && c.TypeTool != 4;
}

template <class F>
void etape(Dessin& d, const char* routine, F&& f)
{
    // Restores the matrix even when f stops halfway, so one element that fails does not displace
    // the next.
    MatriceSauvee m(d);
    try {
        f();
    } catch (const vb::RuntimeError& e) {
        // The error goes no further than a note: pieces already drawn stay, and the rest of the
        // selection is still painted.
        Note_Anomalie(messageErreur(routine, e.number(), e.description()));
    } catch (const std::exception& e) {
        Note_Anomalie(messageErreur(routine, vb::InvalidCall, QString::fromLocal8Bit(e.what())));
    }
}

} // namespace

void Dessine_Selection(Dessin& d)
{
    ToolListe& lib = Librairie();

    // The three selections are independent and can appear in the same picture. An index of 0 or
    // below selects nothing; one beyond the library is noted and skipped.
    if (lib.Sel_Assm > 0) {
        if (!lib.Tools.valid(lib.Sel_Assm)) {
            noteIndex("Dessine_Vue", QStringLiteral("Sel_Assm = %1").arg(lib.Sel_Assm));
        } else {
            etape(d, "Dessine_Assemblage", [&] {
                const Tool& t = lib.Tools[lib.Sel_Assm];
                // An assembly with a cutter drawn from meshes shows that tool alone, without the
                // components of its list.
                if (lib.Cutters.valid(t.CutterIndex) && dessineParMaillage(lib.Cutters[t.CutterIndex]))
                    Dessine_Outil_Tournage(d, lib.Cutters[t.CutterIndex], true);
                else
                    Dessine_Assemblage(d, t);
            });
        }
    }

    if (lib.Sel_Comp > 0) {
        if (!lib.Holders.valid(lib.Sel_Comp)) {
            noteIndex("Dessine_Vue", QStringLiteral("Sel_Comp = %1").arg(lib.Sel_Comp));
        } else {
            etape(d, "Dessine_Composant", [&] {
                const Couleur c = couleurOLE(settings().Couleur_Porte_Outil);
                Dessine_Composant(d, lib.Holders[lib.Sel_Comp], c.R, c.G, c.B, true);
            });
        }
    }

    if (lib.Sel_Tool > 0) {
        if (!lib.Cutters.valid(lib.Sel_Tool)) {
            noteIndex("Dessine_Vue", QStringLiteral("Sel_Tool = %1").arg(lib.Sel_Tool));
        } else {
            etape(d, "Dessine_Outil", [&] {
                Cutter& c = lib.Cutters[lib.Sel_Tool];
                if (dessineParMaillage(c))
                    Dessine_Outil_Tournage(d, c, true);
                else
                    Dessine_Outil(d, c, true);
            });
        }
    }
}

void Dessine_Vue(Dessin& d)
{
    // The extents describe what this paint shows, not what an earlier one did.
    etat().RayonVue = 0;
    // Ajuste_Zoom reads both extents after the paint, so an empty selection must leave them at 0.
    etat().LongueurVue = 0;
    Prepare_Vue(d);
    MatriceSauvee m(d);
    Dessine_Selection(d);
}

// ---------------------------------------------------------------------------
// Zoom and input

void Ajuste_Zoom()
{
    EtatVue& v = etat();
    double dd = 0.0;
    if (v.LargeurReferenceVue > 0) {
        // Compares the length last painted with the reference. 300 over 200 gives 1.5 and divides
        // the scale by it; a ratio of 1 or less leaves the scale alone, so this can only shrink
        // the picture.
        dd = v.LongueurVue / v.LargeurReferenceVue;
        if (dd > 1)
            v.Echelle = float(v.Echelle / dd);
    }
    if (v.HauteurReferenceVue > 0) {
        const double e = v.RayonVue / v.HauteurReferenceVue;
        if (e > 1 && e > dd)
            v.Echelle = float(v.Echelle / e);
    }
    Repeint_Vue_Principale();
}

void Reinitialise_Zoom()
{
    EtatVue& v = etat();
    // Ajuste_Zoom works from the scale in place and never enlarges it, so a fresh fit has to start
    // from the default.
    v.Echelle = v.EchelleDefaut;
    v.EchelleReference = v.EchelleDefaut;
    Ajuste_Zoom();
}

void Touche_Vue(int code)
{
    // Takes character codes of lower-case letters and changes only the state; the caller has to
    // repaint to show it.
    EtatVue& v = etat();
    switch (code) {
    case 105: // i
        v.VueIsometrique = !v.VueIsometrique;
        break;
    case 114: // r
        v.AngleRotationVue += 15;
        break;
    case 101: // e
        v.AngleRotationVue = 0;
        break;
    default:
        break;
    }
}

void Souris_Vue(int bouton, int shift, float x, float y)
{
    EtatVue& v = etat();
    // Zooms only with button 2 while bit 0 of shift is clear. Each call moves the scale by one
    // fixed step whatever the distance: down when y has decreased since the last position, up
    // otherwise.
    if (bouton == 2 && (shift & 1) == 0) {
        if (v.SourisY > y)
            v.Echelle -= 0.0001f;
        else
            v.Echelle += 0.0001f;
        // A scale of 0 or below would leave nothing to see.
        if (v.Echelle <= 0)
            v.Echelle = 0.0001f;
    }
    // The position is kept for any pressed button, so the next call compares with this one.
    if (bouton != 0) {
        v.SourisX = x;
        v.SourisY = y;
    }
}

} // namespace OpenGL
