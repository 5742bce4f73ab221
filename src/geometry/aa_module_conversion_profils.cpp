// Cutting profiles by tool type: the dispatcher and the builders of the
// families whose outline is a few straight segments and at most one arc.

#include "geometry/aa_module_conversion_profils.h"

#include "geometry/profil_calculs.h"

namespace AA_Module_Conversion {

using namespace profils_detail;

namespace {

// tp = tan(90 - A/2): the height gained per unit of radius on a point cone of
// included angle A. A = 0 gives the (finite, very large) tangent of 90 degrees.
double FacteurPointe(const Cutter& c) { return TanD(90.0 - c.PointAng / 2.0); }

// A point cone from the axis (truncated by the point diameter when there is
// one) up to the radius, then the cutting flank up to the cutting length.
void PointeConique(Trace& t, const Cutter& c)
{
    // The flank is not checked against the cone: CutEdgeLen has to be at least the cone's height
    // for the outline to keep rising.
    const double r = c.Diameter / 2.0;
    const double tp = FacteurPointe(c);
    t.add(0, 0, "C");
    if (c.PointDiam != 0) {
        t.add(c.PointDiam / 2.0, 0, "C");
        // Only the radius outside the truncated tip gains height. With Diameter 10, PointDiam 2
        // and PointAng 90 the factor is tan 45 = 1, so the cone ends at (5, 4); without the point
        // diameter it would end at (5, 5).
        t.add(r, (r - c.PointDiam / 2.0) * tp, "C");
    } else {
        t.add(r, r * tp, "C");
    }
    t.add(r, c.CutEdgeLen, "C");
}

} // namespace

int Creer_Profil_Outil(Cutter& cutter, int withShank)
{
    // A profile already present wins over a generated one, so a caller that wants a rebuild after
    // changing dimensions has to reset NbProfilFF first.
    if (cutter.NbProfilFF > 0)
        return 2;
    try {
        switch (cutter.NumType) {
        case 1: return Profil_Sphere(cutter, withShank);
        case 2:
        case 23:
        case 31: return Profil_EndCutter(cutter, withShank);
        case 3:
        case 22:
        case 26: return Profil_ConeCutter(cutter, withShank);
        case 4: return Profil_ThreadCutter(cutter, withShank);
        case 5: return Profil_CenterCutter(cutter, withShank);
        case 6:
        case 7: return Profil_TwistCutter(cutter, withShank);
        case 8: return Profil_BurrCutter(cutter, withShank);
        case 9: return Profil_TapCutter(cutter, withShank);
        case 10: return Profil_ReamerCutter(cutter, withShank);
        case 11: return Profil_BoringCutter(cutter, withShank);
        case 13: return Profil_StepCutter(cutter, withShank);
        case 14: return Profil_SideCutter(cutter, withShank);
        case 17: return Profil_APT7(cutter, withShank);
        case 18: return Profil_APT10(cutter, withShank);
        case 20: return Profil_HighSpeedCutter(cutter, withShank);
        case 21: return Profil_CounterboreCutter(cutter, withShank);
        case 24: return Profil_InsertDrill(cutter, withShank);
        case 25: return Profil_GunDrill(cutter, withShank);
        case 27: return Profil_TSlotCutter(cutter, withShank);
        case 28: return Profil_RevDrillCutter(cutter, withShank);
        case 29: return Profil_DovetailCutter(cutter, withShank);
        case 30: return Profil_BarrelCutter(cutter, withShank);
        case 32:
        case 33:
        case 34:
        case 35: return 0; // turning tools: their geometry is their meshes
        // Type numbers without a case of their own, 12 or 15 for instance, get a plain cylinder
        // that stops at the cutting height whatever withShank says.
        default: return Profil_Rectangle(cutter, withShank);
        }
    } catch (const vb::RuntimeError&) {
        // The builders fail before they store anything; make sure of it.
        cutter.ProfilFF.clear();
        // Array and count are emptied together; with the count at 0 a later call tries the
        // construction again instead of returning 2.
        cutter.NbProfilFF = 0;
        return -1;
    }
}

int Profil_Rectangle(Cutter& c, int /*withShank*/)
{
    Trace t;
    const double r = c.Diameter / 2.0;
    t.add(0, 0, "C");
    t.add(r, 0, "C");
    t.add(r, c.CutEdgeLen, "C");
    t.add(0, c.CutEdgeLen, "C");
    Store(c, t);
    return 1;
}

int Profil_Sphere(Cutter& c, int withShank)
{
    Trace t;
    const double r = c.Diameter / 2.0;
    t.add(0, 0, "C");
    // Centre of the quarter circle that forms the ball. For Diameter 10 the arc runs from (0, 0)
    // around (0, 5) to (5, 5), and the flank continues from there, so CutEdgeLen should be no less
    // than the radius.
    t.add(0, r, "M");
    t.add(r, r, "C");
    t.add(r, c.CutEdgeLen, "C");
    if (withShank)
        t.straightShank(c);
    else
        t.add(0, c.CutEdgeLen, "NC");
    Store(c, t);
    return 1;
}

int Profil_EndCutter(Cutter& c, int withShank)
{
    Trace t;
    const double r = c.Diameter / 2.0;
    const double R = c.CornerRad;
    t.add(0, 0, "C");
    // The corner is a quarter circle between the flat bottom and the flank. Diameter 10 with
    // CornerRad 1 gives (4, 0), centre (4, 1), then (5, 1). When R equals the radius the flat
    // shrinks to nothing and the outline becomes that of Profil_Sphere.
    if (R != 0) {
        t.add(r - R, 0, "C");
        t.add(r - R, R, "M");
        t.add(r, R, "C");
    } else {
        t.add(r, 0, "C");
    }
    t.add(r, c.CutEdgeLen, "C");
    if (withShank)
        t.straightShank(c);
    else
        t.add(0, c.CutEdgeLen, "NC");
    Store(c, t);
    return 1;
}

namespace {

// Thread cutters and taps: a flank tapering toward the tip reaches the radius
// f at the height of the chamfer length.
void FiletOuTaraud(Cutter& c, int withShank, const char* closingKindWithoutPoint)
{
    Trace t;
    const double r = c.Diameter / 2.0;
    const double L = c.CutEdgeLen;
    // The taper is measured back from the full radius at the top of the cutting length, using half
    // of the included angle. Diameter 10, CutEdgeLen 20, ChamferLen 5 and PointAng 10 give 5 - 15
    // * tan 5 = 3.69, so the flank runs from (3.69, 5) to (5, 20). A zero angle leaves the flank
    // vertical.
    const double f = c.PointAng != 0 ? r - (L - c.ChamferLen) * TanD(c.PointAng / 2.0) : r;
    t.add(0, 0, "C");
    if (c.PointDiam != 0)
        t.add(c.PointDiam / 2.0, 0, "C");
    t.add(f, c.ChamferLen, "C");
    t.add(r, L, "C");
    // The closing kind handed in by the caller matters only when there is neither a shank nor a
    // point diameter; with a point diameter the closing point is "C" for both families.
    if (withShank)
        t.straightShank(c);
    else
        t.add(0, L, c.PointDiam != 0 ? "C" : closingKindWithoutPoint);
    Store(c, t);
}

} // namespace

int Profil_ThreadCutter(Cutter& c, int withShank)
{
    FiletOuTaraud(c, withShank, "");
    return 1;
}

int Profil_TapCutter(Cutter& c, int withShank)
{
    FiletOuTaraud(c, withShank, "C");
    return 1;
}

int Profil_CenterCutter(Cutter& c, int /*withShank*/)
{
    // The shank is appended in every case, which is why the withShank argument is ignored here.
    Trace t;
    const double rd = c.DrillDiam / 2.0;
    const double r = c.Diameter / 2.0;
    t.add(0, 0, "C");
    t.add(rd, rd * FacteurPointe(c), "C");
    t.add(rd, c.DrillLen, "C");
    // The countersink starts at DrillLen, which is measured from the tip and so includes the drill
    // point. With DrillDiam 4, Diameter 10, DrillLen 5 and ChamferAng 60 it climbs 3 * tan 60 =
    // 5.2 and ends at (5, 10.2). CutEdgeLen must lie above that height.
    t.add(r, c.DrillLen + (r - rd) * TanD(90.0 - c.ChamferAng / 2.0), "C");
    t.add(r, c.CutEdgeLen, "C");
    t.straightShank(c);
    Store(c, t);
    return 1;
}

int Profil_TwistCutter(Cutter& c, int withShank)
{
    Trace t;
    const double r = c.Diameter / 2.0;
    t.add(0, 0, "C");
    // The point is sharp here: PointDiam is not read, unlike in the builders that go through
    // PointeConique. A PointAng of 180 makes the factor 0 and the bottom flat.
    t.add(r, r * FacteurPointe(c), "C");
    t.add(r, c.CutEdgeLen, "C");
    if (!withShank)
        t.add(0, c.CutEdgeLen, "NC");
    else
        t.bodyOrStraightShank(c);
    Store(c, t);
    return 1;
}

namespace {

// Burrs and gun drills: a point cone (truncated by the point diameter), the
// cutting flank, then the shank's radius at the cutting height.
void FraiseOuForet(Cutter& c, int withShank)
{
    Trace t;
    PointeConique(t, c);
    // This step is added even when no shank is wanted, so the closing segment to the axis leaves
    // from the shank radius and not from the flank.
    t.add(c.ShankDiam / 2.0, c.CutEdgeLen, "NC");
    if (withShank) {
        t.add(c.ShankDiam / 2.0, c.TotalLen, "NC");
        t.add(0, c.TotalLen, "NC");
    } else {
        t.add(0, c.CutEdgeLen, "C");
    }
    Store(c, t);
}

} // namespace

int Profil_BurrCutter(Cutter& c, int withShank)
{
    FraiseOuForet(c, withShank);
    return 1;
}

int Profil_GunDrill(Cutter& c, int withShank)
{
    FraiseOuForet(c, withShank);
    return 1;
}

int Profil_ReamerCutter(Cutter& c, int withShank)
{
    Trace t;
    const double r = c.Diameter / 2.0;
    const double Lc = c.ChamferLen;
    t.add(0, 0, "C");
    // ChamferLen serves both as width and as height, which makes a 45 degree chamfer: Diameter 10
    // and ChamferLen 1 give (4, 0) to (5, 1). It must not exceed the radius, or the first point
    // would cross the axis.
    t.add(r - Lc, 0, "C");
    t.add(r, Lc, "C");
    t.add(r, c.CutEdgeLen, "C");
    if (withShank) {
        t.straightShank(c);
    } else {
        t.add(r, c.CutEdgeLen, "NC");
        t.add(0, c.CutEdgeLen, "NC");
    }
    Store(c, t);
    return 1;
}

int Profil_BoringCutter(Cutter& c, int withShank)
{
    Trace t;
    const double r = c.Diameter / 2.0;
    // Working copy, because the stepped branch below may replace it. It goes back to the cutter
    // only after Store, so an error raised earlier leaves ExcentDiam as it was.
    float De = c.ExcentDiam;
    t.add(0, 0, "C");
    t.add(r, 0, "C");
    t.add(r, c.CutEdgeLen, "C");
    if (!withShank) {
        t.add(0, c.CutEdgeLen, "C");
    } else if (c.MandrelLen > 0) {
        t.add(r, c.PointLen, "NC");
        // The step is drawn only when the cutter is wider than the bar behind it. Diameter 20 with
        // ExcentDiam 0 and DiamL 16 gives a bar of radius 8 from PointLen up to MandrelLen.
        // Otherwise the outline goes in one line from (r, PointLen) to the shank radius at
        // MandrelLen.
        if (c.Diameter > De) {
            // Without an eccentric diameter the head steps down to the
            // lowest diameter of the range, which the cutter then keeps.
            if (De == 0)
                De = c.DiamL;
            t.add(De / 2.0, c.PointLen, "NC");
            t.add(De / 2.0, c.MandrelLen, "NC");
        }
        t.add(c.ShankDiam / 2.0, c.MandrelLen, "NC");
        t.add(c.ShankDiam / 2.0, c.TotalLen, "NC");
        t.add(0, c.TotalLen, "NC");
    } else {
        // Without a mandrel length a single segment joins the top of the cutting flank to the
        // shank radius at TotalLen; it slants when the two diameters differ.
        t.add(c.ShankDiam / 2.0, c.TotalLen, "NC");
        t.add(0, c.TotalLen, "NC");
    }
    Store(c, t);
    // A diameter taken from DiamL stays on the cutter, so a later rebuild uses it as a given value
    // and no longer follows DiamL.
    c.ExcentDiam = De;
    return 1;
}

int Profil_InsertDrill(Cutter& c, int withShank)
{
    Trace t;
    const double r = c.Diameter / 2.0;
    PointeConique(t, c);
    if (!withShank) {
        t.add(r, c.CutEdgeLen, "NC");
        t.add(0, c.CutEdgeLen, "NC");
    } else {
        t.bodyOrStraightShank(c);
    }
    Store(c, t);
    return 1;
}

int Profil_TSlotCutter(Cutter& c, int withShank)
{
    Trace t;
    const double r = c.Diameter / 2.0;
    const double L = c.CutEdgeLen;
    const double Lc = c.ChamferLen;
    t.add(0, 0, "C");
    if (c.ChamferAng > 0) {
        // The angle is measured from the axis and is not halved as a point angle is. Diameter 20,
        // CutEdgeLen 5, ChamferLen 1 and ChamferAng 45 give (9, 0), (10, 1), (10, 4), (9, 5). The
        // two chamfers need a cutting length of at least twice ChamferLen.
        const double inset = Lc * TanD(c.ChamferAng);
        t.add(r - inset, 0, "C");
        t.add(r, Lc, "C");
        t.add(r, L - Lc, "C");
        t.add(r - inset, L, "C");
    } else {
        t.add(r, 0, "C");
        t.add(r, L, "C");
    }
    if (withShank) {
        t.add(c.ShankDiam / 2.0, L, "C");
        t.add(c.ShankDiam / 2.0, c.TotalLen, "NC");
        t.add(0, c.TotalLen, "NC");
    } else {
        t.add(0, L, "NC");
    }
    Store(c, t);
    return 1;
}

int Profil_RevDrillCutter(Cutter& c, int /*withShank*/)
{
    Trace t;
    const double r = c.Diameter / 2.0;
    const double L = c.CutEdgeLen;
    const double Lp = c.PointLen;
    const double Lm = c.MandrelLen;
    // Either dimension is enough to select the first form, with the body below and the cutting
    // part facing up toward the shank. With both at zero the outline is a bar of MandrelDiam
    // carrying a wider cutting part at its top. withShank plays no part in the choice.
    if (c.PointLen != 0 || c.ExcentDiam != 0) {
        t.add(0, 0, "NC");
        t.add(r, 0, "NC");
        t.add(r, Lp - L, "NC");
        if (Lm <= 0) {
            t.add(0, L, "C");
        } else {
            // A zero angle gives a flat upper face at PointLen. Any other value leaves this corner
            // out, so the edge slants directly from (r, Lp - L) to the neck. Its slope then
            // follows from CutEdgeLen and the two diameters, not from the size of PointAng.
            if (c.PointAng == 0)
                t.add(r, Lp, "C");
            t.add(c.ExcentDiam / 2.0, Lp, "C");
            // The neck's length is counted from PointLen, so TotalLen has to exceed MandrelLen +
            // PointLen for the shank to rise.
            t.add(c.ExcentDiam / 2.0, Lm + Lp, "NC");
            t.add(c.ShankDiam / 2.0, Lm + Lp, "NC");
            t.add(c.ShankDiam / 2.0, c.TotalLen, "NC");
            t.add(0, c.TotalLen, "NC");
        }
    } else {
        t.add(0, 0, "NC");
        t.add(c.MandrelDiam / 2.0, 0, "NC");
        // The cutting part takes the last CutEdgeLen of MandrelLen: with 40 and 10 the bar covers
        // heights 0 to 30 and the cutting part 30 to 40. This form ends there, without a shank.
        t.add(c.MandrelDiam / 2.0, Lm - L, "NC");
        t.add(r, Lm - L, "C");
        t.add(r, Lm, "C");
        t.add(0, Lm, "C");
    }
    Store(c, t);
    return 1;
}

} // namespace AA_Module_Conversion
