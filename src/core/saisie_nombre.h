#pragma once
// Numbers typed by the user into a box or a grid cell. Files and the VB
// number rules always use "."; what a user types follows the interface
// language: with the French interface "0,02" is 0.02, as a French user
// writes it. A text that is not a whole number (letters, a separator the
// language does not take, a number followed by anything) is refused, never
// cut down to its leading number.

#include <QString>

namespace SaisieNombre {

// The number of a typed text (blanks around it ignored; an empty text is 0).
// False, and valeur untouched, when the text is not a number.
bool Lire(const QString& texte, double& valeur);

// The message that tells the user a typed text was refused (texts 20025 and
// 20026: what is wrong and which separator the interface takes).
QString Message_Refus(const QString& texte);

} // namespace SaisieNombre
