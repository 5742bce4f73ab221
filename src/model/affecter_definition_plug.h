#pragma once
// A coupling takes a plug definition of the plug list: its name, its kind as
// the coupling's kind keyword, its diameters and, for an ENUM plug, its list
// of sizes. The coupling's lengths, group and remark are its own and stay.
// Used by the connection boxes of the property panel and by the turning
// dialog's connection picker.

#include "model/lecture_pluglist_v33.h"

// Name = Plug.Name; Type = "FORM", "CLAMP", "COMBI", "ENUM" for kinds 1 .. 4,
// "" otherwise; Diam, MinDiam, MaxDiam = Value, Min, Max; for kind 4 NbDiam
// and ListDiam (1-based, singles) = NbValue and Values. An empty definition
// (kind 0) empties the name and the kind and zeroes the three diameters.
void Affecter_Definition_Plug(Coupling& coupling, const Plug& plug);
