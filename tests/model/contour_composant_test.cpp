// The shape every stack writer gives a component and the outline of a stack
// built from those shapes: an outline drawn from the axis and back, one that
// is the holder's edge alone (as a WorkNC holder file gives it) and a
// component without outline all stack the same way.
#include <gtest/gtest.h>

#include "model/contour_composant.h"
#include "model/toolliste.h"

#include <QList>
#include <QPointF>

namespace {

ProfilPoint pt(float x, float y, const char* kind = "C") { return ProfilPoint{x, y, QString::fromLatin1(kind), {}, {}}; }

Holder composant(float longueur, float bas, float haut, std::initializer_list<ProfilPoint> contour)
{
    Holder h;
    h.Length = longueur;
    h.CpDn.Diam = bas;
    h.CpUp.Diam = haut;
    for (const ProfilPoint& p : contour)
        h.Profil.append(p);
    h.NbProfil = h.Profil.count();
    return h;
}

QList<QPointF> points(const VBArray<ProfilPoint>& p)
{
    QList<QPointF> r;
    for (const ProfilPoint& q : p)
        r << QPointF(q.X, q.Y);
    return r;
}

TEST(ContourComposant, EveryShapeIsClosedOnTheAxis)
{
    struct Cas {
        const char* quoi;
        Holder h;
        QList<QPointF> attendu;
    };
    const Cas cas[] = {
        {"drawn from the axis and back: as it is", composant(80, 6, 63, {pt(0, 0), pt(3, 0), pt(31.5f, 80), pt(0, 80)}),
         {{0, 0}, {3, 0}, {31.5, 80}, {0, 80}}},
        {"the edge alone", composant(80, 6, 63, {pt(3, 0), pt(31.5f, 80)}), {{0, 0}, {3, 0}, {31.5, 80}, {0, 80}}},
        {"starting below 0 off the axis", composant(50, 6, 63, {pt(4, -5), pt(10, 50), pt(0, 50)}),
         {{0, -5}, {4, -5}, {10, 50}, {0, 50}}},
        {"no outline: the cone of its couplings", composant(60, 20, 32, {}), {{0, 0}, {10, 0}, {16, 60}, {0, 60}}},
        {"no outline, a clamped range only below", [] {
             Holder h = composant(60, 0, 32, {});
             h.CpDn.MaxDiam = 12;
             return h;
         }(),
         {{0, 0}, {6, 0}, {16, 60}, {0, 60}}},
        {"no outline and no length: its foot", composant(0, 10, 33, {}), {{0, 0}, {5, 0}, {16.5, 0}, {0, 0}}},
        {"no outline and no diameter: no shape", composant(60, 0, 0, {}), {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        EXPECT_EQ(points(model::Forme_Composant(c.h)), c.attendu);
    }
}

TEST(ContourComposant, AStackOutlineIsTheSameWhicheverWayItsComponentsAreDrawn)
{
    const Holder pince = composant(0, 10, 33, {});
    const Holder mandrin = composant(100, 33, 63, {});
    const Holder mandrinBord = composant(100, 33, 63, {pt(16.5f, 0), pt(31.5f, 100)});
    const Holder mandrinDessine = composant(100, 33, 63, {pt(0, 0), pt(16.5f, 0), pt(31.5f, 100), pt(0, 100)});
    // Rising above its gauge length into the spindle: brought down to it.
    const Holder cone = composant(70, 20, 63, {pt(0, 0), pt(10, 0), pt(10, 50), pt(31.5f, 90), pt(0, 90)});
    const QList<QPointF> mandrinSeul = {{16.5, 0}, {31.5, 100}};
    const QList<QPointF> avecPince = {{5, 0}, {16.5, 0}, {31.5, 100}};
    struct Cas {
        const char* quoi;
        QList<Holder> pile;
        QList<QPointF> attendu;
    };
    const Cas cas[] = {
        // A collet of no length, drawn or not, gives its foot.
        {"a collet of no length", {pince, mandrin}, avecPince},
        {"a collet of no length drawn as its edge", {composant(0, 10, 33, {pt(5, 0), pt(16.5f, 0)}), mandrin}, avecPince},
        {"the edge alone", {mandrinBord}, mandrinSeul},
        {"drawn from the axis and back", {mandrinDessine}, mandrinSeul},
        {"one above the other", {mandrin, mandrinBord}, {{16.5, 0}, {31.5, 100}, {31.5, 200}}},
        // The foot of the next one, not farther out, adds nothing.
        {"above its gauge length", {cone, mandrin}, {{10, 0}, {10, 50}, {20.75, 70}, {31.5, 170}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        ToolListe lib;
        Tool t;
        for (const Holder& h : c.pile)
            t.HolderList.append(lib.addHolder(h));
        t.NbHolder = t.HolderList.count();
        VBArray<ProfilPoint> l;
        model::Contour_Pile(lib, t, l, 0);
        EXPECT_EQ(points(l), c.attendu);
        EXPECT_FLOAT_EQ(model::Hauteur_Contour(l), c.attendu.isEmpty() ? 0.0f : float(c.attendu.last().y()));
    }
}

} // namespace
