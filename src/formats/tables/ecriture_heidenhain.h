#pragma once
// Writing the library's magazine for a Heidenhain control: the tool table
// TOOL.T (fixed-width cells under their headings, two layouts) and the
// conversational program that calls and measures each tool with the
// touch-probe cycle 584. Both files end their lines with CR LF.

#include <QString>
#include <QStringList>

struct Tset;

namespace ECRITURE_HEIDENHAIN {

// Writes "BEGIN TOOL   .T MM", the header of the layout (1: with PLC value
// and pocket type; any other value: layout 0), the rows T 0 .. the highest
// tool number (at least NB_Tset) and "[END]". Each pocket that holds
// something is written in the row of its tool number (Numero_Outil), so
// that the NC program's TOOL CALL finds it; the other rows are empty. A
// number outside 1 .. NumeroMax, or one that an earlier pocket already has,
// is not written and is counted. An empty DIRECT is written "-"; the library
// is not changed. Returns the number of rows written (at least 1), or
// EchecEcriture when the file could not be written (the old file is then
// kept): a failure code of 4 could not be told from four rows.
constexpr int EchecEcriture = -1;
int Export_Tool_T(const QString& path, int layout);

// The highest tool number a table holds (the reader leaves higher rows out).
constexpr int NumeroMax = 9999;
// Whether a pocket is written in full (an ident, a name or a length).
bool Poche_Pleine(const Tset& poche);
// The tool number of the pocket at `index`: its Number, else its position.
int Numero_Outil(const Tset& poche, int index);

// What the last table written could not carry. A NAME cell is read up to
// its first blank, so a name holding one comes back cut there and its
// pocket no longer finds its assembly; a name wider than the cell is cut;
// the table has no place for the pocket's folder.
struct Pertes {
    int blancs = 0;   // names holding a blank
    int longs = 0;    // names cut to the cell
    // Those pockets: a name holding a blank comes back up to the blank, a
    // name cut to the cell as cut, and the pocket no longer finds its
    // assembly ("name", or "ident (name)" when the two differ).
    QStringList nomsBlancs, nomsLongs;
    int dossiers = 0; // pocket folders
    int chemins = 0;  // pockets whose path, type and setting length are left out
    int numeros = 0;  // tool numbers outside 1 .. NumeroMax: pocket not written
    int doublons = 0; // tool numbers an earlier pocket has: pocket not written
    QStringList nomsNumeros, nomsDoublons; // those pockets, "name (T n)"
    // Pockets written in the row of a tool number that is not their place:
    // the table has no places, read back each lands in the place of its
    // number (the magazine then has as many places as the highest number).
    int places = 0;
};
// The counts of the last write; a caller may empty them before a write.
Pertes& Pertes_Ecriture();

// The header line of a layout.
QString Entete_Tool_T(int layout);
// The row of the pocket at index (its T value): in full when the pocket has
// an ident, a name or a non-zero L; else the T value alone, padded to the
// row length (395 characters in layout 0, 377 in layout 1).
QString Ligne_Tool_T(int index, const Tset& poche, int layout);

// Cell formatters: the text cut to width - 1 (a blank always ends the cell,
// so no value runs into the next one) and padded with blanks to the width.
QString Format_Entier(long long valeur, int largeur);
QString Format_Texte(const QString& valeur, int largeur);
// A real with at most `decimales` decimals, trailing zeros and a bare point
// left out; zero is "0" ("+0" when signed) and a signed positive value
// gets "+".
QString Format_Reel(double valeur, int largeur, int decimales);
QString Format_Reel_Signe(double valeur, int largeur, int decimales);

// Writes the tool-measuring program for the pockets 1 .. NB_Tset that are
// linked to a cutter or an assembly of the library and that their property
// lets be measured. A pocket with a speed of 0 is measured at 3000 (the
// library is not changed). A pocket the magazine's address mode cannot call
// (no number, no name or no ident) gets no cycle either: it is named in
// TexteCN::Poches_Sans_Appel. Returns 0 when written (also when no pocket
// qualified), 4 when the file could not be written.
int Ecriture_Programme_Mesure_Heidenhain(const QString& path);

// The name a TOOL CALL gives: upper case, blanks become "_"; double quotes
// and control characters are left out (a status line says so).
QString Nom_Appel_Outil(const QString& texte);

} // namespace ECRITURE_HEIDENHAIN
