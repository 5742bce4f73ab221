#pragma once
// Turning tools: the letters and codes of the ISO insert designation (ISO 1832)
// and of the holder designation, to and from the numbers the records hold.
// Numbers are compared for exact equality of their single-precision values.

#include "model/cutter.h"

#include <QString>

namespace AA_Module_Conversion {

// Completes every insert of the cutter from its shape letter: the corner
// angle and, for the regular and rhombic shapes, the cutting edge length from
// the inscribed circle. True when the last insert's shape is known, and then
// the cutter's EdgeType becomes 1; false (nothing changed) without inserts.
bool Calcul_Geometrie_Plaquette(Cutter& cutter);

// The lead angle stored with a holder of that style letter; 45 for any other.
float Angle_Style_Porte_Plaquette(const QString& style);

// The thickness code of the insert designation. With the unit "MM" the
// metric codes ("01", "T1" ...), else the thickness rounded (halves to even);
// with any other unit the thickness with the format "00".
QString Code_Epaisseur_Plaquette(float thickness, const QString& unit);

// Clearance angle to letter ("Z" for any other angle) and back (0 for any
// other letter).
QString Lettre_Depouille(float angle);
float Angle_Depouille(const QString& letter);

// The holder length letter; "X" and the length with the format "00" for a
// length without a letter.
QString Lettre_Longueur_Porte_Plaquette(float length);

} // namespace AA_Module_Conversion
