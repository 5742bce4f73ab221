#pragma once
// Interface texts by number in the current language.

#include <QString>

namespace Ressource {

// The text of a number in the current language; "" when the table lacks it.
QString MyLoadResString(int number);
// The name other parts of the program use for the same look-up.
inline QString Lire_Texte(int number) { return MyLoadResString(number); }

} // namespace Ressource
