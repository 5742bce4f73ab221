// A library element's contour written as a .geo drawing: one layer "1", one
// drawing "0", the contour's lines and arcs in contour order.

#include "profile_editor/ecriture_geo.h"

#include <cmath>

#include "core/cp1252.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "model/library.h"
#include "profile_editor/moddrafting.h"

namespace ECRITURE_GEO {

namespace {

enum class Contour { Component, Body, Cutting };

QString Q(const char* t)
{
    return QLatin1Char('"') + QString::fromLatin1(t) + QLatin1Char('"');
}

DraftPoint At(float x, float y)
{
    DraftPoint p;
    p.X = x;
    p.Y = y;
    return p;
}

int WriteContour(const QString& path, const VBArray<ProfilPoint>& pts, int count, Contour which)
{
    if (count < 2 || pts.count() < count) {
        ui::msgBox(Ressource::Lire_Texte(1614));
        return 0;
    }
    using modDrafting::GeoNumber;
    textlines::LineWriter w;
    auto line = [&w](const QString& t) { w.line(Cp1252::encode(t)); };
    line(Q("LAYERS"));
    line(Q("Layer"));
    line(QStringLiteral("1,\"1\""));
    line(Q("GEO"));
    line(Q("0"));
    line(QStringLiteral("0"));
    const bool cutting = which == Contour::Cutting;
    DraftPoint pen = At(pts[1].X, pts[1].Y);
    int i = 2;
    if (which == Contour::Component && pts[1].X > 0) {
        pen.X = 0;
        i = 1;
    }
    auto xy = [](const DraftPoint& p) { return GeoNumber(p.X) + QLatin1Char(',') + GeoNumber(p.Y); };
    for (; i <= count; ++i) {
        const ProfilPoint& p = pts[i];
        const DraftPoint here = At(p.X, p.Y);
        // A point that does not cut is drawn as the one that does: the editor
        // knows only segment ends and arc centres, and the hand-over gives the
        // kinds back. Only the cutting contour shows its "NC" lines apart.
        const bool nc = p.Kind == QLatin1String("NC");
        const bool arc = p.Kind == QLatin1String("M") || p.Kind == QLatin1String("NM") ||
                         (cutting && p.Kind == QLatin1String("MC"));
        if (p.Kind == QLatin1String("C") || nc) {
            line(Q("Line"));
            line(xy(pen) + QLatin1Char(',') + xy(here) +
                 (nc && cutting ? QStringLiteral(",16711680,0,3,\"2\"") : QStringLiteral(",0,0,2,\"1\"")));
            pen = here;
        } else if (arc) {
            if (i + 1 > count)
                vb::Raise(vb::SubscriptOutOfRange);
            DraftArc centre;
            centre.Center = here;
            const DraftPoint end = At(pts[i + 1].X, pts[i + 1].Y);
            const float a1 = modDrafting::ArcPointAngle(centre, pen);
            const float a2 = modDrafting::ArcPointAngle(centre, end);
            float start = a1, stop = a2;
            if (!p.ArcDir.isEmpty()) {
                if (p.ArcDir == QLatin1String("CW")) {
                    start = a2;
                    stop = a1;
                }
            } else if (std::fabs(a2 - a1) <= 180 && a2 < a1) {
                start = a2;
                stop = a1;
            }
            const float radius = modDrafting::LineLength(modDrafting::MakeLine(here, end));
            line(Q("Arc"));
            line(xy(here) + QLatin1Char(',') + GeoNumber(radius) + QLatin1Char(',') + GeoNumber(start) +
                 QLatin1Char(',') + GeoNumber(stop) + QStringLiteral(",0,0,2,\"1\""));
            pen = end;
            ++i; // the arc's end point gives no record of its own
        }
    }
    if (cutting) {
        line(Q("Layer"));
        line(QStringLiteral("2,\"2\""));
    }
    if (!w.save(path))
        vb::Raise(75);
    return count;
}

} // namespace

int Ecriture_Geo_Composant(const QString& path, const Holder& component)
{
    return WriteContour(path, component.Profil, component.NbProfil, Contour::Component);
}

int Ecriture_Geo_Profil(const QString& path, const Cutter& cutter)
{
    return WriteContour(path, cutter.Profil, cutter.NbProfil, Contour::Body);
}

int Ecriture_Geo_ProfilFF(const QString& path, const Cutter& cutter)
{
    return WriteContour(path, cutter.ProfilFF, cutter.NbProfilFF, Contour::Cutting);
}

int Ecriture_Geo_Element(int index, int kind)
{
    if (index <= 0 || kind < 1 || kind > 3)
        return 1;
    const QString path = places::programPath(QStringLiteral("Tempo.geo"));
    try {
        const ToolListe& lib = Librairie();
        int n = 0;
        if (kind == 1) {
            if (!lib.Holders.valid(index))
                vb::Raise(vb::SubscriptOutOfRange);
            n = Ecriture_Geo_Composant(path, lib.Holders[index]);
        } else {
            if (!lib.Cutters.valid(index))
                vb::Raise(vb::SubscriptOutOfRange);
            n = kind == 2 ? Ecriture_Geo_Profil(path, lib.Cutters[index]) : Ecriture_Geo_ProfilFF(path, lib.Cutters[index]);
        }
        return n == 0 ? 0 : 1;
    } catch (const vb::RuntimeError& e) {
        return e.number() == 0 ? 4 : e.number();
    }
}

} // namespace ECRITURE_GEO
