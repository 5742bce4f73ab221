#pragma once
// The Tebis magazine (TSet) file reader. A TSet file shares the ".txf"
// extension with tool files, macros, features, NC jobs, NC sets and blanks;
// the reader tells them apart from the first decisive line and refuses every
// other kind with a negative code, so that opening a ".txf" file tries it
// first and hands a tool file (-1) to the TXF tool reader.
//
// A TSet file fills two places: the machine magazine MagasinCourant (the
// entries as the file gives them) and the library's pockets, each linked to
// the library's assembly or cutter of that name and folder.
//
// Entry fields are split at commas outside quoted texts, so a name holding a
// comma keeps the fields after it in place. An entry whose pocket number lies
// outside 0 .. 9999, a Magazine line whose place count lies outside 1 .. 9999
// and an entry met before any Tooltable or Toolmagazine line (the first
// assembly of a tool file looks like one) are left out and reported; such an
// entry never sizes or indexes the pocket array.

#include "model/magasin.h"

#include <QByteArray>
#include <QString>

namespace LECTURE_TEBIS {

// The kind of a ".txf" file a keyword (upper case, as Mot_Cle_Ligne gives
// it) shows: -1 tool file, -3 macro, -4 feature, -5 NC job, -6 NC set, -7
// blank or electrode; 0 when the keyword does not decide.
int Type_Fichier_Tebis(const QString& motCle);

// A magazine entry "Tool : 'property', number, 'folder', 'name', 'path', ''":
// Property (not trimmed), Number, Folder, Name and FullPath.
Tset Lecture_Ligne_Magasin(const QString& ligne);
// A table entry "Tool : 'property', key, 'folder', 'name', 'path', ''":
// Property, Ident (the key), Folder, Name and FullPath, all trimmed.
Tset Lecture_Ligne_Table(const QString& ligne);

// Links a magazine entry to the library: an assembly of that name (and
// folder) first, else a cutter; sets Correspondance (2 assembly, 1 cutter,
// 0 none), TypeAssembly, Adresse and the folder the search settled on.
void Associer_Entree_Magasin(Tset& e);

// Reads a TSet file into MagasinCourant and the library's pockets. remplacer
// non-zero: a Tooltable, Toolmagazine or Magazine line empties the library's
// pockets first; 0: the pockets are kept and the array grows as needed.
// Results: the entries kept in the machine table when an End line was
// reached; 0 at the end of a file without End line; 1 no file (or path
// empty); 4 a run-time error (what was read stays); -1 tool file, -3 macro,
// -4 feature, -5 NC job, -6 NC set, -7 blank or electrode (the machine
// table then empty).
int Lecture_TSet_TXF(const QString& path, int remplacer);
// The same on bytes already in memory; nomFichier names them in messages.
int Lecture_TSet_TXF_Octets(const QByteArray& octets, int remplacer, const QString& nomFichier = QString());

// The entries of the last read whose tool number lay beyond the places its
// magazine declares, each put in the first free place with its number kept:
// "T<number> <name> -> <place>".
QStringList& Poches_Rangees();

} // namespace LECTURE_TEBIS
