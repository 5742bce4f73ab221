#pragma once
// Reading STL files (ASCII or binary) into a triangle mesh, the import of an
// STL file as a free 3D component, the mesh shift onto Z = 0 and the box mesh
// of a block component.
//
// Binary layout: an 80-byte header, the facet count (32-bit little-endian) at
// bytes 80 to 83, then 50 bytes per facet: normal, three vertices (twelve
// 32-bit little-endian floats) and a 2-byte attribute. A file is binary
// exactly when its length is 84 + 50 x count; anything else is read as ASCII.

#include "model/records.h"

#include <QByteArray>
#include <QString>

namespace Import_STL {

// Appends a new stand-alone "3DCOMP" component named after the file, its mesh
// read from the file (Remark = what the reader returned). Clears the Esc abort
// flag first. Nothing is added when no facet could be read.
void Import_Composant_STL(const QString& path);

// The stand-alone "3DCOMP" component of a mesh file (STL, VERICUT model):
// named after the file without its extension, OriginalFile the path, no
// mesh yet.
Holder Composant_Fichier_Maillage(const QString& path);

// Reads the file into the mesh (replacing it): the ASCII solid's name or, for
// a binary file, the path; empty when nothing could be read.
QString LireFichierSTL(const QString& path, Solid& mesh);
// The same on bytes already in memory; `path` is what a binary read returns.
QString LireSTL(const QByteArray& data, const QString& path, Solid& mesh);

// 1 when the file (or the bytes) has the length of a binary STL of the count
// it holds at bytes 80 to 83, else 0 (also for a missing file and a count
// beyond a signed 32-bit number).
int Est_STL_Binaire(const QString& path);
int Est_STL_Binaire(const QByteArray& data);

// The two readers. A missing file shows text 2019 with the path.
QString Lire_STL_Binaire(const QString& path, Solid& mesh);
QString Lire_STL_Ascii(const QString& path, Solid& mesh);
QString Lire_STL_Binaire(const QByteArray& data, const QString& path, Solid& mesh);
QString Lire_STL_Ascii(const QByteArray& data, Solid& mesh);

// The point of an ASCII line: the three numbers after "normal" or "vertex";
// (0, 0, 0) for any other line.
Point3D Lire_Point_Ligne(const QByteArray& line);

// The lowest Z of the mesh's vertices; 0 without vertices.
double Z_Min_Maillage(const Solid& mesh);
// Moves every vertex along Z by dz.
void Translater_Maillage_Z(Solid& mesh, double dz);
// Moves the selected component's mesh and the selected cutter's three meshes
// so that each one's lowest vertex lies at Z = 0.
void Decaler_Maillage();

// A closed box mesh (12 facets) from (0, 0, 0) to (length, width, height);
// its two top facets come first, with the normal (0, 0, 1).
void Maillage_Bloc(double length, double width, double height, Solid& mesh);

} // namespace Import_STL
