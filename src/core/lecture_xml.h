#pragma once
// Readers of one XML line (one element per line); see commun_xml.h for the
// shared splitting steps. Nothing here fails: an unexpected line gives empty
// or partial texts.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

#include "core/textlines.h"

namespace ModuleGeneral {
class LignesIgnorees;
}

namespace LECTURE_XML {

// Returns the whole inner text (tag with any attributes, not trimmed); texte
// gives the text part trimmed and hex entities decoded. A line without "<"
// gives "" and "".
QString Lire_Balise_Valeur(const QString& ligne, QString& texte);
// The same for a reader that calls it on every line: the tag and the text are
// written into the strings given, whose memory is used again.
void Lire_Balise_Valeur(QStringView ligne, QString& balise, QString& texte);
// The same on the bytes of a Windows-1252 line whose tabs stand for blanks,
// without copying: views of the tag and of the text part, trimmed of blanks
// and tabs, its entities not decoded.
void Lire_Balise_Valeur(QByteArrayView ligne, QByteArrayView& balise, QByteArrayView& texte);

// Returns the tag: the whole inner text when the text after its first blank
// is exactly "/" (attributs = "/"); "/" + the head word when the text after
// its last blank is exactly "/" (an empty element with attributes:
// attributs = the text between the first and the last blank); otherwise the
// head word (attributs = the attribute text). attributs is right-trimmed and
// decoded. A line without "<" but with ">" gives the text before the ">" and "".
QString Lire_Balise_Attributs(const QString& ligne, QString& attributs);

// Returns the inner text before its first "="; gives three quoted attribute
// values and the names of the second and third. No entity decoding; a
// missing attribute gives empty texts.
QString Lire_Trois_Attributs(const QString& ligne, QString& valeur1, QString& nom2, QString& valeur2,
                             QString& nom3, QString& valeur3);

// Returns the head word; gives the text part without double quotes, the
// first attribute's name and its quoted value. No entity decoding.
QString Lire_Balise_Propriete(const QString& ligne, QString& texte, QString& nom, QString& valeur);

// The line readers take one element per line. A well-formed file may hold
// several on a line (a whole library on one line, a start tag and its first
// child side by side): such a file is laid out again, in memory, one element
// per line, so that it reads like its indented copy. An element spread over
// several lines, as pretty-printers write them (its attributes one a line,
// its text on lines of its own between its tags), is joined on one line, as
// written on one: each run of blanks holding a line break becomes one
// blank, or nothing before a tag's ">", around "=" and at either end of the
// text; it is given the file's line where it starts. A text outside any
// element keeps its lines. An element with its text
// and end tag (<a>1</a>, <a></a>) stays one line; CDATA, declarations and
// quoted attribute values holding "<" or ">" are kept whole; blanks between
// elements are dropped. A comment is never an element, whatever it holds
// and wherever it stands: it is dropped (from an element's text too), but
// for a comment before any other markup, which stays on one line (a peer's
// mark of its export; one over several lines there is joined on its first
// line). A control byte (NUL and the others below the blank but the
// tab and the line ends, and DEL), which no XML text may hold, is made a
// blank, so that it never reaches a name or a field; `controles`, when
// given, receives the file's line of each line that held one.
// The lines before the first line that needs the new layout are kept as they
// are, and a file whose every line holds at most one element, no comment but
// a leading one and no control byte comes back as it was (the same buffer,
// no copy): one pass over the bytes, and two only for a file that needs the
// new layout. A file that needs only its comments alone on their lines left
// out (a peer's note between two elements) keeps its other lines as they are.
// `lignes`, when given, receives the file's line of each line of the new
// layout (left empty when the lines stay the file's; after comment lines left
// out, it stops at the first line after the last of them, and the lines after
// that follow it one by one), so that a read names the line the user sees in
// the file.
QByteArray Une_Balise_Par_Ligne(const QByteArray& octets, std::vector<int>* lignes = nullptr,
                                std::vector<int>* controles = nullptr);
// The line reader of the laid-out text, whose line numbers are the file's.
textlines::LineReader Lecteur_Une_Balise_Par_Ligne(const QByteArray& octets, std::vector<int>* controles = nullptr);
// Where the elements of an XML text stop before they close: the text's
// last line when an element opened and not every element that opened ended
// or a markup is left unfinished (a file cut short, a download or a copy
// stopped half-way, or a list followed by an element left open); 0 for a
// whole text, and for one without any element (nothing of a format, which
// its reader tells).
// One pass over the bytes, whatever their layout. `racineFermee`, when
// given, tells whether the first element (the root) closed, whatever came
// after it. `depuis`: the markup to start at (a reader that saw its list
// close scans only what follows its end tag); elements before it count as
// closed, lines as from the start, and a markup left unfinished after it is
// a cut even with no element after the end tag.
int Ligne_Coupee(QByteArrayView octets, bool* racineFermee = nullptr, qsizetype depuis = 0);
// What one line of the one-element-a-line layout does to the depth of the
// elements: 1 for a start tag left open, -1 for an end tag, 0 for anything
// else (an element whole on its line, a comment, a declaration, a text).
int Profondeur_Ligne(QStringView ligne);
// Names each line where a control byte was made a blank: in a read's
// report when it is given (lines read, not left out), else on the status
// line and in the log.
void Nommer_Controles(const std::vector<int>& lignes, const QString& fichier, ModuleGeneral::LignesIgnorees* ignorees);

} // namespace LECTURE_XML
