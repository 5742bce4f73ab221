#pragma once
// BDCI cutting-data tables: a folder of nine XML data packets (versions,
// geometries, series, plaquettes, matieres, operations, lubrifications,
// outils, donnees), one row element per record, tables linked by ids.
//
// Reading: every outils row becomes a stand-alone cutter, every donnees row a
// cutting set of its cutter, the versions row stamps the library, and the
// materials and operations are merged into the material dictionary. Geometry
// and coolant names are turned into codes through cnf/Import_BDCI.ini; a name
// the file lacks is resolved once and learned there.
//
// The look-up tables below are shared with the writer; each import and export
// fills them anew and they keep their content until the next one.

#include "core/nomvaleur.h"
#include "model/traduction.h"
#include "model/vbarray.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct Cutter;

namespace LECTURE_BDCI {

// A workpiece material of the tables and its three specific-cutting-force factors.
struct MatiereBDCI {
    QString Nom;
    float FKc1 = 0;
    float FKc2 = 0;
    float FKc3 = 0;
};

// The look-up tables: an id indexes its element directly (slot 0 is the
// "none" entry and stays empty).
VBArray<QString>& GeometriesBDCI();
VBArray<QString>& SeriesBDCI();
VBArray<NomCode>& OperationsBDCI();   // Code 1 = roughing
VBArray<NomCode>& LubrifsBDCI();      // Code = WorkNC code
VBArray<NomCode>& PlaquettesBDCI();   // Code = number of cutting edges
VBArray<MatiereBDCI>& MatieresBDCI();
// Empties the six tables.
void Vider_Tables_BDCI();

// The nine files, in the order the reader reads them.
const QStringList& Fichiers_BDCI();

// Reads the folder into the library (emptied first when `nouvelle`).
// 0 when read (missing table files are told and skipped, faulty rows noted
// and left out, a table cut before its end told and read up to the cut); 4 when a failure stopped the reading: it is noted, and what
// was read before stays in the library.
int Lecture_BDCI(const QString& dossier, bool nouvelle);
// The tables of the last read that stop before the end of their rows, each
// "file (line N)": each was told in its own box as it was read, and what it
// held before the cut was kept.
const QStringList& Tables_Coupees();
// The cutters of the last read whose total length the tables do not give:
// each got the larger of 1.5 times its out length and its cutting length
// times its series code (their names, each once).
const QStringList& Longueurs_Totales_Estimees();

// A packet written on one line, broken into one element per line: every
// "><" and "?>  <" gets a CR LF between its two halves. Done in memory; the
// user's file is never rewritten.
QByteArray Formatage_BDCI(const QByteArray& octets);

// The attributes of one row line, in the row's order: the element name
// dropped, each name as written before its "=" (left-trimmed), each value
// the text between its double quotes, right-trimmed, entities decoded.
QList<NomValeur> Decoupe_Ligne_ROW(const QString& ligne);

// The standard XML entities (&amp; &lt; &gt; &quot; &apos; and numeric
// references) decoded; an unknown or unfinished one is kept as it stands.
QString Decoder_Entites(const QString& texte);

// Geometry name -> tool type code: the [OUTIL] table first (exact name),
// else the built-in names (upper case), else 0; a name not in the table is
// logged and learned into the table and the file.
int Code_Geometrie_BDCI(const QString& nom);
// The built-in list alone (upper-case name); -1 when the list lacks it.
int Code_Geometrie_Integre(const QString& nomMajuscule);
// The code Code_Geometrie_BDCI gives the name, without logging or learning
// it (an unknown name gives 0).
int Code_Geometrie_Lu(const QString& nom);
// The point angle a geometry name gives a cutter of that type code: a twist
// or insert drill's name may hold it ("FORET 130°"), 0 otherwise.
float Angle_Geometrie_BDCI(int code, const QString& nom);
// The tables' unit: every length is in millimetres.
inline constexpr const char* UniteBDCI = "MM";
// What the reader completes of a cutter read from its row: a shank of the
// cutting diameter where none is given, the upgrade's floors (but a turning
// tool keeps its teeth and shank as read), no usable length, the tables'
// millimetres. The export works out what comes back through it too.
void Completer_Fraise_Lue(Cutter& c);
// Coolant name -> coolant code (selecteur < 1) or WorkNC code, from the
// [LUBRIF] table (exact name); a name not there is logged, learned with
// "0;0" and gives 0.
int Code_Lubrif_BDCI(const QString& nom, int selecteur);
// A name as it is written as a key of Import_BDCI.ini: "=", "[", "]", CR and
// LF would break the file's lines, and become "_".
QString Nom_Cle_INI(const QString& nom);
// The path of the name table: the program folder's cnf/Import_BDCI.ini.
QString Chemin_Import_BDCI();

} // namespace LECTURE_BDCI
