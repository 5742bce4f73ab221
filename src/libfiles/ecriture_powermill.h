#pragma once
// The PowerMill magazine macro: a macro that, run inside PowerMill, asks for
// NC programs and sets, in every toolpath whose tool is the occupant of a
// pocket, the tool number to the pocket's number and the gauge length to the
// pocket's setting length. The text is fixed except for one block per
// occupied pocket.
//
// Names and idents go into single-quoted macro strings: a "'" is written "#"
// and line breaks are removed (each change told on the status line), so that
// no name can close a string and add commands of its own.

#include "libfiles/ecriture_xml_librairie.h"

#include <QString>

namespace ECRITURE_PowerMill {

// The fixed head of the macro (62 lines).
void Entete_Macro_Magasin(ECRITURE_XML::Sortie& f);
// A name or ident as it may stand in a macro string.
QString Texte_Macro(const QString& texte);
// Writes the macro of the library's pockets: 0 written (also for a library
// without pockets); otherwise the run-time error's number, or 4. A failure
// leaves the previous file whole.
int Ecriture_Macro_Magasin(const QString& path);

} // namespace ECRITURE_PowerMill
