#pragma once
// NX ASCII tool databases (.dat): the holder database, the tool database and
// the segmented tool database (free-form and step-drill geometry of tools
// read before), told apart by their first line. Holders are read first so
// that tool rows find them, segments last.
//
// The library holds millimetres: an inch file (its header "Unit" says Inch,
// or the caller says so) has its lengths, diameters, radii and feeds
// multiplied by 25.4 as they are read, angles, speeds and counts unchanged,
// and its elements get the unit "IN".

#include <QString>
#include <QStringList>

struct Cutter;
struct Tool;

namespace LECTURE_NX {

// 1 empty path or missing file, 4 a fault ended the reading (noted with its
// line; what was read stays), 0 otherwise.
int Lecture_NX_DAT(const QString& chemin, bool pouce);

// The text before the first space; the whole line without space; "" when
// the line begins with a space.
QString Premier_Mot(const QString& ligne);
// The column names of a "FORMAT" line, numbered from 1 (index 0 unused).
void Lire_Format(const QString& ligne, QStringList& colonnes);
// The values of a "DATA" line: index 0 "DATA", then one per "|" piece.
QStringList Lire_Valeurs(const QString& ligne);
// The tool type code of an NX type and subtype (0 unknown).
int Code_Type_NX(int sousType, int type);

// One tool row of the current class: 1 a stand-alone cutter, 2 an assembly.
// `facteur` is 25.4 for an inch file, else 1.
int Lire_Outil_NX(int codeType, const QStringList& colonnes, const QStringList& valeurs, double facteur = 1);
// The lengths of a tool row that names its holder: the cutter's height (HEI,
// its whole length) stands out of a holder of length `holder` (0 unknown),
// unless the row's holder offset (HOFF, the distance from the tool's tip to
// the holder's foot) says how far it stands out, or else its Z offset (ZOFF,
// absolute) is a gauge length that places it deeper; a Z offset that cannot
// be the gauge is left out. Sets the cutter's out length and the assembly's
// gauge, out and holder lengths.
void Longueurs_Assemblage_NX(Tool& a, Cutter& c, float holder, float zOffset, float holderOffset = 0);
// Defaults and cutting-data completion of a cutter just read.
void Completer_Outil_NX(int cutter);

// Rows handed over by the reader (columns and values as above).
void Lire_Holder_NX(const QStringList& colonnes, const QStringList& valeurs, double facteur = 1);
void Unite_Holder_NX(int composant);
// A section row of a holder: the holder it draws on, 0 when none.
int Lire_Geometrie_Holder_NX(const QStringList& colonnes, const QStringList& valeurs, double facteur = 1);
void Lire_Segments_FreeForm_NX(const QStringList& colonnes, const QStringList& valeurs, double facteur = 1);
void Lire_Segments_StepDrill_NX(const QStringList& colonnes, const QStringList& valeurs, double facteur = 1);

} // namespace LECTURE_NX
