#pragma once
// CATIA V5 NC-resources exports: semicolon-separated tables of tools and tool
// assemblies, in one of two layouts. The chapter layout is made of blocks
// opened by "CHAPTER" (the list naming each resource's chapter) or
// "ENDCHAPTER" (one table of one resource) and closed by "END"; the ObjectPath
// layout is one table whose first column holds a "#" path such as
// NC_RESOURCES#NC_TOOLS#MfgEndMillTool#T1 and whose second column tells the
// kind of the row. Tool rows become listed cutters with up to two cutting-data
// sets, assembly rows become assemblies with one holder component, each filed
// in a folder named after its chapter or resource, and every assembly read is
// linked to its cutter by name at the end.

#include <QString>
#include <QStringList>

namespace LECTURE_CATIA {

// 1 chapter layout (also for an empty path or a missing file, so that the
// chapter reader answers for it), 2 ObjectPath layout, 99 anything else
// (an empty first line included), 4 when the file cannot be read. The first
// line is read as every line is: a comma-separated file is recognised too.
int Format_Fichier_CATIA(const QString& path);

// The readers: 1 empty path or no file (nothing changed), 4 a fault (what was
// read stays, the assemblies read are still linked to their cutters and the
// line and its cause are noted), 0 read. `nouvelle` empties the library
// first. Every length carries its own unit word, so `pouce` has no effect.
int Lecture_CATIA_Chapter(const QString& path, bool nouvelle, bool pouce);
int Lecture_CATIA_ObjectPath(const QString& path, bool nouvelle, bool pouce);

// The text before the first ";" (the whole line when it holds none).
QString Premier_Champ(const QString& ligne);

// ---- Row mapping ----------------------------------------------------------------------

// A value that may carry a unit word after its first blank: "m" x 1000,
// "in" x 25.4, "rad" to degrees; "mm", "mm_mn", "mm_turn", other words and
// none leave the number. A unit word written against its number ("8mm",
// "3in", "0.5rad", "30deg") reads the same; other letters there do not. The number is read whole, "," or "." as its mark;
// an empty text reads 0, and so does one that is not wholly a number: named
// with its line and `colonne` during a read when a column is given.
double Valeur_Unite(const QString& texte, const QString& colonne = QString());
// Coolant code of a CATIA coolant text, -1 when unknown.
int Code_Arrosage_CATIA(const QString& texte);
// Tool type code of an MFG_NAME_BAS value (compared in upper case); 12 when unknown.
int Code_Type_Outil_CATIA(const QString& texte);
// Resource code of a CATIA resource name (exact case): a tool type code,
// 98/100 for the assembly resources, 0 for turning, inserts and others that
// are not read; 2 for an unknown name, which is logged.
int Code_Ressource_CATIA(const QString& texte);
// Every attribute name the two row mappings know.
const QStringList& Cles_CATIA();

// One tool row: a new listed cutter filled from the names and values of the
// same position. `code` (the resource code) may be changed by MFG_NAME_BAS
// and keeps that change for the next rows. Returns the cutter's index.
int Ligne_Outil_CATIA(int& code, const QStringList& noms, QStringList valeurs);
// Completes a cutter after its row: defaults, spot-drill cutting length,
// sphere cutters, cutting-data sets computed.
void Finalise_Outil_CATIA(int index);
// One assembly row, into the last assembly of the library.
void Ligne_Assemblage_CATIA(const QStringList& noms, QStringList valeurs);
// One holder stage value of the last assembly (its single component is made
// on the first stage).
void Etage_Porte_Outil_CATIA(const QString& mot, int n, double v);
// Completes the component of an assembly: class, name, gauge length, the
// profile turned into heights from the tool end, both couplings. A profile
// too short ends the completion where it stands.
void Finalise_Assemblage_CATIA(int index);

} // namespace LECTURE_CATIA
