#pragma once
// Outlines of cutters and components: the cutting profile that a cutter gets
// from its type and dimensions, the body and component contours that catalogue
// readers build from a few dimensions, the single outline of an assembly, the
// contour of a component taken from its mesh, and the checks that keep a
// cutter's dimensions consistent after an edit or a read.
//
// Every outline is a revolved half-section: X is the radius, Y the height
// (0 at the tip plane of a cutter, at the lower reference of a component).
// A point of kind "M" or "NM" is the centre of the arc from the point before
// it to the point after it. Outlines are 1-based (VBArray) with a count beside.

#include "model/records.h"

#include <QString>
#include <functional>
#include <optional>

namespace AA_Module_Conversion {

// ---------------------------------------------------------------------------
// Cutting profile by type.

// Builds the cutting profile (ProfilFF / NbProfilFF) of a cutter that has none.
// withShank non-zero continues past the cutting part (body profile or straight
// shank, closed on the axis at TotalLen); zero closes on the axis at the
// cutting height.
// Result: 2 the cutter already has a cutting profile (nothing changed);
// 0 turning types 32 to 35 (nothing built); 1 built; -1 the construction was
// impossible for the cutter's dimensions (the profile stays empty).
int Creer_Profil_Outil(Cutter& cutter, int withShank);

// The builders, one per family of types. Each replaces ProfilFF/NbProfilFF and
// returns 1; the few that can meet impossible dimensions throw
// vb::RuntimeError before changing anything (Creer_Profil_Outil turns that
// into -1).
int Profil_Rectangle(Cutter& cutter, int withShank);
int Profil_Sphere(Cutter& cutter, int withShank);
int Profil_EndCutter(Cutter& cutter, int withShank);
int Profil_ThreadCutter(Cutter& cutter, int withShank);
int Profil_TapCutter(Cutter& cutter, int withShank);
int Profil_CenterCutter(Cutter& cutter, int withShank);
int Profil_TwistCutter(Cutter& cutter, int withShank);
int Profil_BurrCutter(Cutter& cutter, int withShank);
int Profil_GunDrill(Cutter& cutter, int withShank);
int Profil_ReamerCutter(Cutter& cutter, int withShank);
int Profil_BoringCutter(Cutter& cutter, int withShank);
int Profil_InsertDrill(Cutter& cutter, int withShank);
int Profil_TSlotCutter(Cutter& cutter, int withShank);
int Profil_RevDrillCutter(Cutter& cutter, int withShank);

// Shaped cutters (tangency constructions, several arcs, steps).
int Profil_ConeCutter(Cutter& cutter, int withShank);
int Profil_StepCutter(Cutter& cutter, int withShank);
int Profil_SideCutter(Cutter& cutter, int withShank);
int Profil_APT7(Cutter& cutter, int withShank);
int Profil_APT10(Cutter& cutter, int withShank);
int Profil_HighSpeedCutter(Cutter& cutter, int withShank);
int Profil_CounterboreCutter(Cutter& cutter, int withShank);
int Profil_DovetailCutter(Cutter& cutter, int withShank);
int Profil_BarrelCutter(Cutter& cutter, int withShank);

// Radius of the point on the tip plane that a sharp cone cutter (no tip
// diameter, no corner radius) gets: 2 mm, at most half the diameter.
inline constexpr double RayonPointeConeVif = 2.0;

// ---------------------------------------------------------------------------
// Body profiles and component contours.

// Default body profile: (0, 0), (Ds/2, 0), (Ds/2, Lt - L), (0, Lt - L), all "C";
// replaces the former one; returns 1.
int Creer_Profil_Corps(Cutter& cutter);

// Contour of a component from catalogue dimensions (a1, a2, a4, a5, a7 are not
// used). Appends the points and returns the height of the last one.
float Creer_Profil_Composant(Holder& component, float a1, float a2, float L1, float a4, float a5,
                             float D3, float a7, float D1, float L2, float D2);

// Body of a cutter whose head is wider than its shank. hh (set to 0 in the
// caller's variable when negative) head height, ls height where the shank
// starts, lt top height, db body diameter (0 = ShankDiam). Returns ls + L.
float Creer_Profil_Corps_Tete(Cutter& cutter, float& hh, float ls, float lt, float db);

// Body of a cutter with a neck: hn neck height, dn neck diameter (0 = Diameter).
// Returns ls + L.
float Creer_Profil_Corps_Col(Cutter& cutter, float hn, float ls, float lt, float dn);

// Single outline of a whole assembly (its component stack, cutter side first)
// written into `points` (emptied first, 1-based). Returns the number of points;
// 0 and nothing written for an assembly without components. Components are
// read from the process-wide library.
int Creer_Profil_Assemblage(const Tool& assembly, VBArray<ProfilPoint>& points);
// The same with the components given explicitly.
int Creer_Profil_Assemblage(const Tool& assembly, const VBArray<Holder>& holders,
                            VBArray<ProfilPoint>& points);

// Replaces a component's contour by one derived from its mesh (unchanged when
// the mesh has fewer than 3 vertices or is flat). Returns 0.
int Creer_Profil_Depuis_Maillage(Holder& component);

// Greatest Y (resp. X) over points 1 .. last of the array, never below 0.
float Hauteur_Max_Profil(const VBArray<ProfilPoint>& points);
float Rayon_Max_Profil(const VBArray<ProfilPoint>& points);

// Equivalent corner radius of a high-speed cutter:
// R - sqrt((R - r2)^2 - (c - r2)^2), R = CornerRad, r2 = APT_R2,
// c = Diameter/2 - PointDiam/2. No value (instead of a NaN or an arithmetic
// error) when R^2 < c^2 or (R - r2)^2 < (c - r2)^2.
std::optional<double> Calcul_Rayon_Coin_Equivalent(const Cutter& cutter);

// ---------------------------------------------------------------------------
// Dimension checks.

// Silent corrections by type (end, cone, side, counterbore cutters).
void Corrige_Parametres_Outil(Cutter& cutter);

// The parameter boxes of the main window (control array TextParamA), reached
// through hooks that the panels install; without them nothing is written and
// reads give "".
struct ParameterBoxes {
    std::function<void(int box, const QString& text)> write;
    std::function<QString(int box)> read;
};
ParameterBoxes& parameterBoxes();

// Checked corrections after a parameter box was validated (and after a Missler
// read): a message per correction, the corrected value written back into its
// box. Returns the number of corrections shown (0 to 3).
int Controle_Parametres_Outil(Cutter& cutter);

} // namespace AA_Module_Conversion
