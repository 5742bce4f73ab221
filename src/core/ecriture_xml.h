#pragma once
// Writers of one XML line: indent blanks, "<tag>", the value, "</tag>", no
// line end. The tag is never escaped.

#include <QString>
#include <cstdint>

namespace ECRITURE_XML {

// The text as it is, not escaped.
QString Balise_Texte(const QString& balise, const QString& texte, int indent);
// The text escaped: "&" -> "&amp;"; each character of Windows-1252 code
// 80..FF -> "&#x" + the code in upper-case hexadecimal + ";" (é -> "&#xE9;",
// € -> "&#x80;"); "<" -> "&#x3C;", ">" -> "&#x3E;"; a character outside
// Windows-1252 above FF -> "&#x" + its Unicode code point + ";" (so the
// readers tell it from the code-page codes and it is not lost when the line
// is written in Windows-1252). Quotes are not escaped.
QString Balise_Texte_Encode(const QString& balise, const QString& texte, int indent);
// The integer in decimal, "-" for negatives, no leading blank.
QString Balise_Long(const QString& balise, std::int32_t valeur, int indent);
QString Balise_Integer(const QString& balise, std::int16_t valeur, int indent);
// The shortest text of the single with up to 7 significant digits, with ".".
QString Balise_Single(const QString& balise, float valeur, int indent);

// The text escaped as Balise_Texte_Encode does, for callers that build
// their own lines.
QString Encode_Texte(const QString& texte);

} // namespace ECRITURE_XML
