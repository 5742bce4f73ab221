#pragma once
// VERICUT's own words for units, cutter, holder and insert kinds, turned
// into the library's vocabulary; and the two routines that give a cutter
// read as a generic APT or free-form cutter a more specific type.
//
// Every comparison of the word tables is exact and case-sensitive. A word
// that is not in its table gives the table's fallback and one line in the
// log (the message directly followed by the word as it stood in the file);
// none of these routines fails.

#include "model/cutter.h"

#include <QString>

namespace LECTURE_VERICUT {

// "Millimeter"/"MILLIMETER" -> "MM", "Inch"/"INCH" -> "IN"; anything else
// "MM" and logged.
QString Unite_Vericut(const QString& texte);

// A cutter kind -> a tool type keyword (for Cutter.Type; the caller sets
// NumType with AA_Module_Conversion::Code_Type_Outil). Unknown:
// FREEFORMCUTTER and logged.
QString Type_Outil_Vericut(const QString& texte);

// A holder element kind -> a component class keyword: "Poly"/"STL" 3DCOMP,
// "Standard"/"SOR"/empty BASICHOLDER; anything else BASICHOLDER and logged.
QString Type_Holder_Vericut(const QString& texte);

// An insert kind -> the insert's ISO shape letter: "GENERAL INSERT x" gives
// x, "GENERAL INSERT CD"/"CP" give "C", the thread and groove inserts an
// empty letter; anything else "R" and logged.
QString Type_Insert_Vericut(const QString& texte);

// An APT cutter (7 or 10 parameters) re-typed from its dimensions: cone,
// end mill, spot drill or ball end. Changes Type, NumType and, for a cone,
// PointAng (which takes the cone angle APT_B); every other cutter is left
// untouched. PointAng and APT_B hold the full angles A' and B'.
void Type_Depuis_APT(Cutter& outil);

// A free-form cutter re-typed from its cutting profile ProfilFF: centre
// drill (6 points), end mill or twist drill (4), cone (4), twist drill or
// end mill (5); a profile of 6 points or more that is none of these may
// give the core diameter and depth. Other profiles are left untouched.
void Type_Depuis_Profil(Cutter& outil);

} // namespace LECTURE_VERICUT
