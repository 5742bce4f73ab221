#pragma once
// Upkeep routines that every reader and writer shares: preparing a text file
// before it is read, cleaning lines and names taken from vendors' files,
// clearing and stamping the loaded library, finding elements by name, number
// or unique id, the standard connections given to created components, and
// resetting a cutter or a component to its defaults.

#include <QString>


namespace AA_Module_Conversion {

// --- File preparation ------------------------------------------------------

// Gives a text file CR LF line ends. 0 the file cannot be opened, 1 rewritten,
// 2 empty path, 4 left as it was (already CR LF, holds NUL bytes) or a later
// failure. The original bytes are kept beside it as path + ".bak"; the file
// itself is replaced in one step, so a failure leaves it untouched.
int Convertir_LF_CRLF(const QString& path);
// Rewrites a text file with ";" in place of "," outside double quotes.
// 0 cannot be opened, 1 done, 2 empty path, 4 a later failure.
int Convertir_Virgules_Fichier(const QString& path);

// --- Line and name cleaning -------------------------------------------------

// Tabs to blanks, leading blanks, CR and LF, trailing blanks removed; with a
// non-zero flag, runs of blanks inside the line become one blank.
QString Nettoie_Ligne(QString& line, int flag = 0);
// Same, also mending nine accented letters whose two UTF-8 bytes were read as
// two Windows-1252 characters.
QString Nettoie_Ligne_UTF8(QString& line, int flag = 0);
// The line (one character per byte of a UTF-8 file) decoded as UTF-8, with
// "&amp;" turned into "&". The argument receives the decoded text without that.
QString Decode_UTF8_Amp(QString& line);
// A name fit for a tree key and a file name: no "/", "\", "*" or ":";
// entities and stray byte-order marks resolved.
QString Nettoie_Nom(const QString& name);
QString Nettoie_Nom_Sans_Chevrons(const QString& name);
// Tabs become blanks, apostrophes "#".
QString Remplace_Apostrophe(const QString& text);

} // namespace AA_Module_Conversion
