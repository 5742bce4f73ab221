#pragma once
// Profile extraction: the band sweeps that order a drawing's lines and arcs
// into the half-profile (Contour), the offset search, and the clean-up
// operations that prepare a drawing for the ordering (deleting what lies
// inside the outline, simplifying, trimming two lines).
//
// The contour lists, OrderList and the cut analysis live in
// modDrafting::editor(). Taken elements are marked Number -99 and coloured
// red until the contour is built.

#include "profile_editor/moddrafting.h"

#include <QStringList>

namespace ModuleSelection {

// Distances below this join two contour points without a connecting line.
inline constexpr double Touch = 0.1;
// Above this many bands over the view a sweep is refused.
inline constexpr double MaxBands = 1000000;

// Number of bands a sweep makes over heights lowY..highY with step tol:
// (highY - lowY) / tol rounded, halves to even, plus one (0 for an empty
// view). -1 when the step is 0 or below, not a number, or gives more than
// MaxBands bands: a message naming the tolerance is then shown.
long long Nombre_Bandes(double lowY, double highY, double tol);
// The band of sweep step i (0-based) over the view: from (lowest X, lowY +
// (i + 1) * tol) to (highest X + 1, that + 0.1).
DraftLine Bande(const DraftLine& view, double tol, long long i);

// Appends at OrderList[count], count + 1, ... the lines, then the arcs, of
// the drawing that meet the band and are not yet taken (Number -99) and are
// no connecting line of an ordering; with a layer name only the elements of
// that layer. Taken ones are marked -99 and
// coloured red.
void Selection_Bande(const DraftLine& band, Drawings_t& d, int drawing, int& count, const QString& layer);
// Builds Contour from the ordered list, adding connecting lines (marked
// Liaison) to the drawing where consecutive elements do not touch; straight makes each
// connection one line. Nothing when the list is empty; else ContourReady -1.
void Construire_Contour(const RefList& list, Drawings_t& d, int drawing, bool straight, int32_t colour, int width);
// Removes the connecting lines an earlier ordering added to the drawing
// (and empties the selection count); returns how many.
int Retirer_Liaisons(Drawing& d);
// Joins contour point a (earlier) to b: one line b->a, or two through a
// corner at the smaller radius (b->K, K->a). Returns 1 or 2; corner gets K.
int Relier_Points(Drawing& d, const ContourPoint& a, const ContourPoint& b, const DraftLayer& props, bool straight,
                  ContourPoint* corner = nullptr);
// Fills CutMaxX, CutMaxY, CutMaxRadius and CutMinRadius from the listed
// elements.
void Analyse_Partie_Coupante(const RefList& list, const Drawings_t& d, int drawing);
// Builds Contour from the drawing's stored Order list, as it stands.
void Contour_Chaine(Drawings_t& d, int drawing, int32_t colour, double width);
// The proposed Z offset (as text). lineLayer is the layer whose lines give
// the greatest X; textLayer the layer whose numeric texts are preferred.
// Candidates are appended to offsets. The numbers of texts are multiplied
// by textFactor (a drawing whose lines were converted from inches).
QString RechercheValeur(const Drawings_t& d, const QString& textLayer, const QString& lineLayer,
                        QStringList& offsets, double textFactor = 1);

// Deletes, in one band, every line and arc crossed by the band's diagonal
// more than 0.1 inside the outermost crossing.
void Profil_Final_Bande(const DraftLine& band, Drawings_t& d, int drawing, const QString& layer);
// Merges collinear continuations, replaces fillets smaller than MinRadius
// by a sharp corner and deletes lines shorter than MinRadius.
void Simplifier_Contour(Drawings_t& d, int drawing);
// Extends or shortens the two selected lines to their intersection.
void Limiter_Deux_Lignes(const RefList& selection, Drawing& d);

} // namespace ModuleSelection
