#pragma once
// VERICUT model files: the polygon model of a cutter or holder part (.ply),
// as text or as binary records, and the revolved profile (SOR file). This is
// VERICUT's own model format, not the Stanford PLY.
//
// Both forms start with four lines (ended by LF, CR LF or CR):
//   1  "VERICUT-model"
//   2  free text
//   3  1
//   4  "1 1 1" text model, "1 1 0" binary model
// Text model: a line whose value is 3 starts a triangle: three vertex lines
// and one normal line ("x y z", blanks or tabs between), then two lines
// that are not read. Any other line is skipped by itself.
// Binary model: from the end of line 4, records of 145 bytes:
// the byte 3, then three vertices and the facet normal as little-endian
// doubles (X, Y, Z each), then 48 bytes not read. Any byte other than 3
// moves the search on by one byte; a record is read only when its 145 bytes
// are all there. The older layout, whose first or second line names
// "version-2.0", has records of 97 bytes (the same without the 48 bytes
// after the normal), from the end of that line on; a model that names no
// version and that only 97-byte records fill is read so too. An older model
// in which no record is found is refused, the cause naming its version
// (CompteRendu::CauseNotee).
//
// Each coordinate is read whole: in a text model a number a Single holds
// ("-1.5", "2e1", ".5", a decimal comma) or nothing (0); in a binary model
// a finite double a Single holds. A triangle with any other coordinate
// ("12mm", "1e39", "NaN", "1.#INF") is left out whole, never bent to a 0,
// and named with the file and its line (text) or byte (binary): the read
// ends with one box for those, or gives them to the box of the read that
// opened the model (RefusFichiersLies). The byte entries name the file by
// the `chemin` they are given.
//
// Each triangle is appended to the mesh given (three vertices, one normal).
// The readers return the lowest Z of the triangles they read: the part's
// gauge length below its origin; 0 when they read none.
//
// Every reader has an entry on the file's bytes and one on its path; the
// path entries show the missing-file message (2023, 2024 for SOR) with the
// path and the run-time failure boxes; nothing ever throws out of them.

#include "core/point3d.h"
#include "model/holder.h"
#include "model/vbarray.h"

#include <QByteArray>
#include <QString>

namespace LECTURE_VERICUT {

// 0 refused (line 1 not "VERICUT-model...", even in a file of one
// unended line, or line 3 not 1: text 1517 logged with the line or the
// number), 1 binary model (line 4 "1 1 0...", any other line 4, or fewer
// than four lines), 2 text model (line 4 "1 1 1..."). A file that cannot be
// read gives 0.
int Type_Fichier_PLY(const QString& chemin);
int Type_Fichier_PLY(const QByteArray& octets);

// A binary model into the mesh. A wrong line 1 gives 0 silently; a wrong
// line 3 or a line 4 other than "1 1 0" logs 1517 and gives 0.
float LireFichierPLYBin(const QString& chemin, Solid& maillage);
float LireFichierPLYBin(const QByteArray& octets, Solid& maillage, const QString& chemin = QString());

// A text model into the mesh; the lowest Z as text (vb::CStr), "" after a
// failure. Line ends CR LF, LF or CR are all read as they are.
QString LireFichierPLY(const QString& chemin, Solid& maillage);
QString LireFichierPLY(const QByteArray& octets, Solid& maillage, const QString& chemin = QString());

// The text reader itself: a line 1 other than "VERICUT-model" gives 0 at
// once; a wrong line 3 or 4 is logged (1517) and the reading goes on. At the
// end it logs "Maillage de : <n> Facettes" (texts 1513, 1514).
float Lire_Modele_PLY_Texte(const QString& chemin, Solid& maillage);
float Lire_Modele_PLY_Texte(const QByteArray& octets, Solid& maillage, const QString& chemin = QString());

// A vertex or normal line: x the text before the first blank, y the next
// word, z the rest (a line that starts with a blank reads x = 0).
Point3D Lire_Point_Texte(const QString& ligne);

// A SOR file: read to its end, nothing stored, the profile untouched; 0.
int LireFichierSOR(const QString& chemin, VBArray<ProfilPoint>& profil);
int LireFichierSOR(const QByteArray& octets, VBArray<ProfilPoint>& profil);

// One stand-alone 3DCOMP component named after the file (its name without
// extension), its mesh read by the binary or the text reader, Length the
// absolute lowest Z. Returns the component's index; 0 when the file is
// missing or cannot be read, or when the reader refused its header (the
// binary reader: lines 1, 3 and 4; the text reader: line 1): nothing is
// then added.
int Lecture_PLY_Binaire(const QString& chemin);
int Lecture_PLY_Binaire(const QByteArray& octets, const QString& chemin);
int Lecture_PLY_Texte(const QString& chemin);
int Lecture_PLY_Texte(const QByteArray& octets, const QString& chemin);

} // namespace LECTURE_VERICUT
