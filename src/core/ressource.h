#pragma once
// Interface texts by number and language.
//
// The texts of each language are carried as tables compiled into the program
// (":/texts/1036.tsv" French, ":/texts/1033.tsv" English US; one line
// "number<TAB>text", UTF-8, with \t \n \\ escaped). The debug language 1096 is
// generated: each text is its own number. The neutral (1024) and system
// default (2048) tables hold the English texts.
//
// At start-up the settings load reads MYLangId and calls Charger_Lexique,
// which builds TableTextes for that language (trailing blanks removed) and
// applies the user's lexicon file "lexique.txt" of the program folder. From
// then on every look-up is served from TableTextes; a number it lacks gives
// the empty text.

#include "core/version.h"

#include <QString>
#include <vector>

namespace Ressource {

// One entry of the loaded table.
struct TexteId {
    qint32 Id = 0;
    QString Texte;
};

// The process-wide table of the current language: entry 0 is blank (Id 0,
// empty text), entries 1..n the non-empty texts in ascending number order.
std::vector<TexteId>& TableTextes();

// The text of a number in the current language.
// - With a table loaded (more than the blank entry, MYLangId not 0): the
//   entry's text, or "" when the table lacks the number (number 0 gives "").
// - Otherwise the text of the compiled tables in the system's language
//   (French when the system's locale is French, else English), trailing
//   blanks kept; when that has no text either, the box
//   "Erreur ID chaine Inconnu <number>" is shown and that same text returned.
QString MyLoadResString(int number);
// The name other parts of the program use for the same look-up.
inline QString Lire_Texte(int number) { return MyLoadResString(number); }

// A new table holding every non-empty text of that language (blank entry 0
// first, trailing blanks of each text removed). A language without texts
// (1031 German, or any unknown one) gives the blank entry alone.
std::vector<TexteId> Charger_Table_Textes(qint32 langue);

// Builds TableTextes for MYLangId, then, when "lexique.txt" exists in the
// program folder, stamps its version, lets its section [Texte] override the
// texts, completes it with the texts it lacks and switches MYLangId to 1096.
void Charger_Lexique();
// The lexicon file: "lexique.txt" in the program folder.
QString FichierLexique();
// The lexicon's section for the program's version: the executable's file
// name without its extension.
QString SectionProgramme();
// The program's version, major and minor joined by a point.
using ::VersionProgramme;

// Replaces or adds one text in a text table file: `path` is either a table
// file ("1036.tsv") or a folder holding "<langue>.tsv". A number of 0 or less
// does nothing; a missing file or a failed write leaves everything as it was.
// The file is rewritten whole (sorted by number) through a temporary file.
void Ecrire_Texte_Ressource(const QString& path, qint16 number, const QString& texte, qint32 langue);

// The raw text of a number in a compiled table, trailing blanks kept; false
// when that language has no text for it (used by the test driver and the
// fall-back of MyLoadResString).
bool TexteCompile(qint32 langue, int number, QString& texte);
// The numbers of a compiled language table, ascending.
std::vector<int> NumerosCompiles(qint32 langue);

// Parses one table file's content (UTF-8 "number<TAB>text" lines). Lines
// that do not start with a number are skipped.
std::vector<TexteId> LireTableTsv(const QByteArray& utf8);
// The escaped form of a text for a table file, and back.
QString EchapperTexte(const QString& texte);
QString DesechapperTexte(const QString& texte);

// Forget the loaded table (tests).
void reset();

} // namespace Ressource
