#pragma once
// Missler tool-database text exports: the elements file ("#ELEM": cutting
// parts and milling links) and the tools file ("#TOOL", assemblies of those
// elements by name), read in that order into the loaded library.

#include <QString>

struct Coupling;

namespace LECTURE_Missler {

// 1 empty path or missing file; 6 a table of the export this program does
// not read; 4 an unknown first key or a fault that ended the reading (noted
// with its line; what was read stays); 0 read.
int Lecture_Missler(const QString& chemin);
// One file each: 0 read, 1 missing, -1 line 1 lacks the file's key, 4 fault.
int Lecture_Missler_ELEM(const QString& chemin);
int Lecture_Missler_TOOL(const QString& chemin);

// Tool type code (cutting parts) or component class (milling links) of an
// element type; 0 for any other type.
int Code_Type_Missler(const QString& type);
// Word n (1 to 4) of a field; missing words repeat the last one.
QString Mot_Champ(const QString& champ, int n);
// The diameter a connection name stands for (0 unknown, with a message).
float Diametre_Connexion_Missler(const QString& nom);
// The name of the connection outline that stands for a coupling.
QString Nom_Connexion_Missler(const Coupling& c);

} // namespace LECTURE_Missler
