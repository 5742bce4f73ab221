#pragma once
// Line-oriented XML: every XML file the program handles holds one element
// per line, and these routines take one line apart without a parser. They
// never fail on a line they do not expect: they give back whatever the
// splitting steps give (often an empty text) and the caller decides from the
// tag. Searches and comparisons are case-sensitive; "blank" is the space
// character only.
//
// Shared steps of the readers (here and in LECTURE_XML):
//  inner text     the text between the first "<" and the first ">" after it
//                 (the rest of the line when no ">" follows);
//  head word      the inner text up to its first blank (all of it without one);
//  attribute text the inner text after its first blank (all of it without one);
//  text part      the text after the first ">" up to the next "<" (the end
//                 when there is none; empty when the line has no ">");
//  hex entities   "&#x" + hexadecimal digits + ";" stands for the character
//                 of that Windows-1252 code up to FF, and for the Unicode
//                 character of that code above FF. An entity without ";", with
//                 no or non-hexadecimal digits, or naming no character is left
//                 as it stands. No named entity ("&amp;") is decoded here.

#include "core/nomvaleur.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;
namespace textlines {
class LineWriter;
}

namespace Commun_XML {

// The shared steps, for the other XML modules. The inner text ends at the
// first ">" outside a value quoted after "=": a value holding ">" or "/>"
// is read whole.
QString Texte_Interieur(const QString& ligne);
// The same on a view of the line, for readers that take every line of a
// large file without copying it.
QStringView Texte_Interieur(QStringView ligne);
// Where the tag opened at `ouvrant` ends: its first ">" outside a quoted
// value (a value whose quote is not closed on the line is taken as
// unquoted), -1 when there is none.
qsizetype Fin_Interieur(QStringView ligne, qsizetype ouvrant);
// Where a character first stands in a view from `depuis` on, -1 when
// nowhere: a plain loop, which on the short texts of a line beats the
// general string search a view's own indexOf goes through.
inline qsizetype Position(QStringView texte, QChar c, qsizetype depuis = 0)
{
    const char16_t* d = texte.utf16();
    for (qsizetype i = depuis < 0 ? 0 : depuis; i < texte.size(); ++i)
        if (d[i] == c.unicode())
            return i;
    return -1;
}
QString Mot_Tete(const QString& interieur);
QString Texte_Attributs(const QString& interieur);
QString Partie_Texte(const QString& ligne);
// Hex entity decoding as above; a decoded entity whose result forms a new
// entity is decoded again ("&#x26;#x41;" gives "A").
QString Decode_Hex(const QString& texte);
// Trims blanks at both ends, then decodes hex entities, then the five named
// ones of XML (&amp; &lt; &gt; &quot; &apos;) in one pass: "&amp;lt;" gives
// "&lt;", as any XML reader reads it.
QString Decode_Entites(const QString& texte);
// The five named entities of XML decoded in one pass from left to right.
QString Decode_Entites_Nommees(const QString& texte);
// The text between the first double quote and the next one (to the end
// without a closing quote; "" without any quote).
QString Premiere_Valeur_Guillemets(const QString& texte);
// Blank trimming (spaces only).
QString TrimBlancs(const QString& texte);
QString RTrimBlancs(const QString& texte);
QString LTrimBlancs(const QString& texte);

// Returns the head word, or the whole inner text when the attribute text is
// exactly "/"; attributs gives the attribute text trimmed, its hex entities
// decoded (the named ones are left to the values split from it). A line
// without "<" but with ">" gives the text before the first ">" and "".
QString Lire_Balise_Texte_Attributs(const QString& ligne, QString& attributs);

// Returns the head word; valeur gives the attribute text when the inner text
// holds a blank, else the text from the first ">" to the LAST "<" of the
// line; then a final "/" removed, double quotes removed, trimmed, decoded.
// A text that is one CDATA section gives that section's content, trimmed,
// as it stands.
QString Lire_Balise_Sans_Guillemets(const QString& ligne, QString& valeur);

// The text between the two double quotes that follow the first occurrence of
// nom in the attribute text (a plain substring search: values included),
// trimmed; "" when not found. No entity decoding.
QString Valeur_Attribut(const QString& ligne, const QString& nom);

// Returns the inner text before its first "=" (all of it without one), not
// trimmed; valeur gives the inner text after it, right-trimmed, a final "/"
// removed, double quotes removed, trimmed and decoded.
QString Lire_Valeur_Apres_Egal(const QString& ligne, QString& valeur);

// Returns the inner text before its first "="; gives the first value (up to
// the first blank after "="), the second attribute's name and value. Values
// holding blanks are not supported.
QString Lire_Deux_Attributs(const QString& ligne, QString& valeur1, QString& nom2, QString& valeur2);

// Returns the tag (head word, trimmed; "" for a line without "<"), the
// number of attributes, the pairs in liste from index 1 (index 0 is an empty
// pair) and whether the tag ends with "/". A value is quoted with double
// quotes or apostrophes, and only its own kind of quote closes it. The scan
// ends at the first attribute whose value is not quoted. The pairs are
// written over those the list held (their texts' memory used again when no
// other string shares it).
QString Decompose_Balise(const QString& ligne, int& nombre, QList<NomValeur>& liste, bool& fermee);

// UTF-8. A raw line holds the bytes of a UTF-8 file one per character;
// UTF8_Vers_Unicode decodes them (malformed bytes become U+FFFD).
QString UTF8_Vers_Unicode(const QByteArray& ligne);
// The same for a line already read as Windows-1252 text: its characters are
// turned back into the bytes they came from, then decoded as UTF-8.
QString UTF8_Vers_Unicode(const QString& ligneCp1252);
// The text encoded as UTF-8 bytes.
QByteArray Unicode_Vers_UTF8(const QString& texte);
// Writes the UTF-8 bytes of the text and CR LF.
void Ecrire_Ligne_UTF8(QIODevice& fichier, const QString& texte);
void Ecrire_Ligne_UTF8(textlines::LineWriter& fichier, const QString& texte);

// The XML declaration at the start of a line (a byte-order mark or blanks
// may stand before it): "<?xml", its pseudo-attributes in either quote
// style with blanks around "=", and "?>" (blanks before it allowed); what
// follows "?>" on the line is not looked at.
struct Declaration {
    bool trouvee = false;
    QString version;
    QString encodage;  // as written; empty when the declaration names none
};
Declaration Lire_Declaration(QStringView ligne);
// A declaration of XML 1.0.
bool Est_Declaration_XML_1_0(QStringView ligne);

// The bytes of an XML file in UTF-8, the form the line readers take. The
// byte-order mark tells UTF-16 (little or big end) and UTF-8; without one, a
// file that opens "<?" in UTF-16 is told by its NUL bytes. A UTF-16 file is
// re-encoded, a UTF-8 mark dropped, and a declaration naming ISO-8859-1 (or
// Latin-1) or Windows-1252 re-encodes the file from that code. Any other
// file is given back as it is. `inconnu` (when given) is set when the
// declaration names an encoding none of these.
QByteArray Octets_En_UTF8(const QByteArray& octets, bool* inconnu = nullptr);
// True when the bytes are well-formed UTF-8 (pure ASCII is): a file without
// a declaration that is not was written in an 8-bit code.
bool Est_UTF8(QByteArrayView octets);
// Whether every byte is below 0x80: the text reads the same in UTF-8 and in
// Windows-1252.
bool Est_ASCII(QByteArrayView octets);

} // namespace Commun_XML
