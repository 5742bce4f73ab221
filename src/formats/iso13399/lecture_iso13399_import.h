#pragma once
// The import of ISO 13399 items into the library: the read's pass 3 (the
// elements each item's classifications ask for) and pass 4 (each property
// value set on the element made from its item, recognised by the dictionary's
// property and class codes).

#include "formats/iso13399/lecture_iso13399.h"

namespace LECTURE_ISO13399 {

using LECTURE_ISOSTEP::PROPERTY_VALUE_ASSOCIATION;

// Installs passes 3 and 4 in the reader (import()); reads after it add to the
// library.
void Installer_Import();

// Pass 3: "assembly" makes an assembly, "adaptive item" a basic holder, "tool
// item" an end cutter, each named after the item. A cutter of an item that is
// also an assembly becomes that assembly's cutter whatever the order of the
// classifications (a second one is listed on its own); every component is
// listed, so nothing made here is out of sight.
void Elements(Lecture& l);
// Pass 4 for one PROPERTY_VALUE_ASSOCIATION instance text.
void Valeur_Propriete(Lecture& l, const QString& texte);

// The value maps, each on the library element of that index.
void Property_Value_Assembly(int assemblage, const PROPERTY_VALUE_ASSOCIATION& p);
void Property_Value_Component(int composant, const PROPERTY_VALUE_ASSOCIATION& p);
void Property_Value_Tool(int outil, const PROPERTY_VALUE_ASSOCIATION& p);

// The value a map stores: the number, or the leading number of the text when
// the number is 0 and that one is above 0.
float Valeur(const PROPERTY_VALUE_ASSOCIATION& p);

} // namespace LECTURE_ISO13399
