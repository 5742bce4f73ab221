#pragma once
// A library element's contour written as a .geo drawing, for the editor.

#include <QString>

struct Holder;
struct Cutter;

namespace ECRITURE_GEO {

// Writes "Tempo.geo" in the program folder: kind 1 the component's contour,
// 2 the cutter's body contour, 3 its cutting contour. 1 when written, and
// when the index is 0 or less or the kind another number (nothing written);
// 0 when the contour has fewer than two points; otherwise the failure's
// number (9 for an index beyond the library, 75 when the file cannot be
// written).
int Ecriture_Geo_Element(int index, int kind);
// Each returns the contour's point count when it wrote the file, 0 otherwise
// (fewer than two points: message 1614). An arc centre without a following
// point throws vb::RuntimeError(9).
int Ecriture_Geo_Composant(const QString& path, const Holder& component);
int Ecriture_Geo_Profil(const QString& path, const Cutter& cutter);
int Ecriture_Geo_ProfilFF(const QString& path, const Cutter& cutter);

} // namespace ECRITURE_GEO
