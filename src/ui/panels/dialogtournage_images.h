#pragma once
// The pictures of the turning dialog, painted in code like the tree's image
// list: insert shapes, fixing holes and chip breakers, cutting edge
// conditions, hands, insert clampings, holder styles (square shank and round
// bar) and the two chamfer sketches. Transparent background.

#include <QPixmap>
#include <QString>

namespace Images_Tournage {

// The picture lists of the dialog's image combos.
enum class Liste { TypePlaquette, SectionPlaquette, AreteCoupe, SensCoupe, Fixation, TypeSupport };

// The picture of a list's key at a size in pixels (square). A key the list
// does not draw gives an empty (transparent) picture; the style list draws
// every style letter with a square shank.
QPixmap Image(Liste liste, const QString& cle, int taille);

// The holder picture: style letter followed by the bar type digit ("L1"
// square shank, "L2" round bar); null for any other key.
constexpr int LargeurSupport = 132;
constexpr int HauteurSupport = 104;
QPixmap Image_Support(const QString& cle);

// The fixed chamfer sketches: 1 the chamfer angle, 2 the chamfer width.
QPixmap Image_Chanfrein(int n, int taille);

} // namespace Images_Tournage
