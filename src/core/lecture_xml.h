#pragma once
// Readers of one XML line (one element per line); see commun_xml.h for the
// shared splitting steps. Nothing here fails: an unexpected line gives empty
// or partial texts.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <vector>

#include "core/textlines.h"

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
// per line, so that it reads like its indented copy. An element with its text
// and end tag (<a>1</a>, <a></a>) stays one line; comments, CDATA,
// declarations and quoted attribute values holding "<" or ">" are kept whole;
// blanks between elements are dropped. The lines before the first line that
// holds two elements are kept as they are, and a file whose every line holds
// at most one element comes back as it was (the same buffer, no copy): one
// pass over the bytes, and two only for a file that needs the new layout.
// `lignes`, when given, receives the file's line of each line of the new
// layout (left empty when the file comes back as it was), so that a read
// names the line the user sees in the file.
QByteArray Une_Balise_Par_Ligne(const QByteArray& octets, std::vector<int>* lignes = nullptr);
// The line reader of the laid-out text, whose line numbers are the file's.
textlines::LineReader Lecteur_Une_Balise_Par_Ligne(const QByteArray& octets);

} // namespace LECTURE_XML
