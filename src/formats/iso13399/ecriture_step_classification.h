#pragma once
// Tool classes of the ISO 13399 reference dictionary, as the vendor files name
// them (13-character hexadecimal class codes), turned into the program's tool
// type codes. Shared by every reader of files that classify their cutting
// items that way.

#include <QString>

namespace ECRITURE_STEP {

// The tool type code (Cutter::NumType, 0 .. 38) of a class code, or of the
// decimal text of a type code some files give instead. The comparison is
// exact (case, blanks). 0 for the empty text and for codes of no type; a text
// absent from the table also gives 0 and is logged
// ("Correspondance_Classification_outil inconnue  : " + code).
int Correspondance_Classification_outil(const QString& code);

} // namespace ECRITURE_STEP
