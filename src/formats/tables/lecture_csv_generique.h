#pragma once
// The generic CSV exchange has no fixed columns: a definition file (an INI
// file, Import_CSV.ini in cnf/ by default) says which CSV column carries which
// library field and by which factor its numbers are scaled, which CSV texts
// stand for the library's codes (tool types, component classes, coolants ...),
// and which text replacements apply to every line read.
//
// This module holds that file's tables (process-wide, one definition file at
// a time), the loader that writes every missing key's default back into the
// file (so a missing file is created complete), the look-ups over the tables,
// and the row mapping the tabular readers share: reading one CSV line, a
// header line to a column map, a row to a new cutter or component, and the
// completion of a cutter read from a row.

#include "core/modulegeneral.h"
#include "core/nomvaleur.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace textlines {
class LineReader;
}
struct Cutter;

namespace LECTURE_CSV_GENERIQUE {

// One column definition: key name, CSV column, factor (CSV number x factor =
// library value) and a free description that is never interpreted.
struct DefinitionCSV {
    QString Cle;
    QString Colonne;
    float Facteur = 0;
    QString Description;
};

// One value-table entry: the library's keyword, the text that stands for it
// in CSV files, the library's code, and a free description.
struct ValeurCSV {
    QString Mot;
    QString Texte;
    int Code = 0;
    QString Description;
};

// The eight value tables, in the order the file holds them.
enum class Table { TOOL_TYPE, HOLDER_TYPE, LUBRIF, ROTATION, MODE_EBAUCHE, SERIE, COUPE, UTILISATION };
constexpr int NombreTables = 8;

// Sizes of the definition tables: positions 0 .. 90 of the tool table come
// from TOOL_DEFINITION, 91 .. 103 from ASSM_DEFINITION.
constexpr int NombreDefinitionsOutil = 104;
constexpr int PremiereDefinitionAssemblage = 91;
constexpr int NombreDefinitionsComposant = 25;

struct Tables {
    QList<DefinitionCSV> Outil;       // 0 .. 103
    QList<DefinitionCSV> Composant;   // 0 .. 24
    std::array<QList<ValeurCSV>, NombreTables> Valeurs;
    QList<NomValeur> Traductions;     // applied in order to every line read
};

// The tables in force (empty until a file is loaded).
Tables& tables();
const QList<ValeurCSV>& table(Table t);

// Loads the definition file at path into every table (each replaced whole):
// the program stamp, the translations, the eight value tables, the tool and
// the component definitions. A missing key gets its default written and used
// at once; a key with a value is never rewritten. Sets the loaded mark.
void Charger_Definition_CSV(const QString& path);
// Loads path unless it is the file loaded last (compared as canonical
// paths), so that two users of the tables (the CSV exchange and the
// FeatureCAM reader) each reload after the other. True when it loaded.
bool Assurer_Definition_CSV(const QString& path);
// The canonical path of the file loaded last ("" before the first load).
QString Definition_Chargee();
// The CSV exchange's definition file: the setting Fichier_Config_CSV, or
// cnf/Import_CSV.ini of the program folder when the setting is empty.
QString Fichier_Definition_CSV();

// One key read from section: the default entry names the key (Cle) and
// carries the default description; a missing or empty key is written as
// "<key>;1;<description>" and used.
DefinitionCSV Lire_Definition(const QString& path, const QString& section, const DefinitionCSV& defaut);
// The same for a value-table entry, the key named by the keyword (Mot); the
// default is "<keyword>;<code>;<description>".
ValeurCSV Lire_Valeur(const QString& path, const QString& section, const ValeurCSV& defaut);

// The first definition whose column equals text (exact case); an empty one
// (factor 0) when none. No message.
DefinitionCSV Definition_Outil(const QString& texte);
DefinitionCSV Definition_Holder(const QString& texte);
// The first entry of the table whose CSV text, keyword or code matches; an
// empty entry (code 0) when none, with a status message unless the text or
// keyword is empty or the code not above 0.
ValeurCSV Valeur_Par_Texte(const QString& texte, Table t);
ValeurCSV Valeur_Par_Mot(const QString& mot, Table t);
ValeurCSV Valeur_Par_Code(int code, Table t);

// The leading decimal number of a text: blanks, tabs and line feeds skipped
// anywhere, a sign, digits with "." as the point, an exponent; 0 when the
// text does not begin with a number. Commas end the number.
double Nombre_CSV(QStringView texte);

// ---- Row mapping ---------------------------------------------------------------------

// Repairs one line as read: a line without ";" but with "," is a
// comma-separated line and becomes semicolon-separated, the first
// double-quoted section (quotes dropped) keeping its commas; an opening quote
// without a closing one protects the rest of the line. Then the translations
// apply in order.
QString Reparer_Ligne_CSV(const QString& ligne);
// The next line of the reader (Windows-1252; CR LF, LF and CR end a line),
// repaired. False at the end of the data.
bool Lire_Ligne_CSV(textlines::LineReader& lecteur, QString& ligne);
// The whole file of a table reader, named as the file being read: 0 read; 1
// an empty path or no file; 4 the file could not be read (the cause noted in
// `ignorees` and the note closed).
int Charger_Fichier_CSV(const QString& path, QByteArray& donnees, ModuleGeneral::LignesIgnorees& ignorees);

// A header line to a column map over the tool definitions (trimmed fields);
// a line of fewer than two fields leaves the map as it was.
void Colonnes_CSV(const QString& entete, QList<DefinitionCSV>& colonnes);
// Trimmed fields at positions 0 .. n-1; fewer than two fields leave the
// array as it was.
void Decouper_Ligne(const QString& ligne, QStringList& champs);
// The same at positions 1 .. n-1 (fields 1 .. n-1 of the line); position 0 empty.
void Decouper_Ligne_Base1(const QString& ligne, QStringList& champs);

// A new listed cutter with one cutting-data set, filled from the row by the
// key of each column. Returns its index in Cutters. A number too large for
// its field throws vb::RuntimeError naming the column and the value; the
// cutter made so far stays in the library.
int Ligne_Vers_Outil(const QList<DefinitionCSV>& colonnes, QStringList valeurs, const QString& texteType);
// True for the columns of a cutting-data set (TOOL_DEFINITION_CUTPARA_*).
bool Colonne_De_Jeu(const QString& cle);
// What tells one tool's rows from another's: the row's values in every
// column but the cutting-data set's, as one text; "" when no column that
// names a tool (name, IDN, number not 0, maker's reference, assembly name)
// has a value in the row, so that such rows are never taken for one tool.
// The export writes each set of a tool as a row, all with one identity.
// Each column's part in the identity is decided once per column map (a file
// or an export has thousands of rows).
// Rows are compared in place rather than joined into a text each, since
// most rows are of another tool than the row before.
class Identite_Lignes {
public:
    explicit Identite_Lignes(const QList<DefinitionCSV>& colonnes);
    // The row's identity as one text ("" for a row no naming column names).
    QString operator()(const QStringList& valeurs) const;
    // True when a naming column names the row: its identity is not "".
    bool nommee(const QStringList& valeurs) const;
    // For two rows both named (nommee): true when they have one identity.
    // Values split from a line hold no ";": the rows are then compared
    // column by column, the naming columns first, up to the first that
    // differs. Values that may hold one (`separateurs`, a row the export
    // writes) are compared as the texts they join to.
    bool memes(const QStringList& a, const QStringList& b, bool separateurs = false) const;
    // For a row cut short (its last value may be cut, the values after it
    // missing): true when one of its whole values in the identity's columns
    // differs from that of `precedente`, so that it cannot be a further set
    // of the tool of that row.
    bool autre(const QStringList& coupee, const QStringList& precedente) const;

private:
    enum class Role : unsigned char { Jeu, Valeur, Nom, Numero };
    std::vector<Role> roles;
    std::vector<size_t> comparees; // the columns of the identity, naming ones first
};
// Appends one cutting-data set to `c`, filled from the row's set columns only.
void Ligne_Vers_Jeu(const QList<DefinitionCSV>& colonnes, QStringList valeurs, Cutter& c);
// A new listed component, from a column map over the component definitions.
int Ligne_Vers_Composant(const QList<DefinitionCSV>& colonnes, QStringList valeurs, const QString& texteType);
// Corrects the corner radius and core diameter by type (a cone mill whose
// core is wider than its tip asks text 1311), sets an empty rotation to "R",
// a plunge angle 0 to 90, and gives a cutter with a wider shank and no body
// profile a five-point body.
void Completer_Outil_CSV(Cutter& c);

// ---- The import ----------------------------------------------------------------------

// Reads a generic CSV file: Niveau_Import_CSV lines skipped, the header (and
// a second header line when Type_CSV is 2), then one cutter with one
// cutting-data set per row, completed and filed in the folder it names. A
// row whose identity (Identite_Lignes) is that of the row before it is one
// more set of the same cutter, as the export writes a tool's sets.
// Empty lines are skipped. With `vider` the library is emptied once the
// header maps a column. Results: 0 read; 1 empty path or no file; 3 the
// header maps no column (the library untouched); 4 a fault (the line is
// reported with its cause; the cutters read before it stay).
int Lecture_CSV_Generique(const QString& path, bool vider);

// Empties the tables and forgets the loaded mark (tests).
void reset();

} // namespace LECTURE_CSV_GENERIQUE
