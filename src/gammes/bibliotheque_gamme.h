#pragma once
// The gamme editor's commands that go back to the library or out to
// PowerMILL for single operations: export one operation, write one
// operation's cutting data into its assembly, find its assembly, update or
// fetch its tool in PowerMILL; and, for the whole grid, filter the library on
// the gamme's tools, check tools and CAM references, compare the gamme's
// cutting data with the library's and write them back.
//
// Cutting data are matched by the key (group, material, operation): the
// machine of the operation's phase (the text after the first ":" of the phase
// row's name, blanks on its left removed), the gamme's material and the
// operation's strategy (column 2); the first set of the assembly with those
// three equal is taken. The assembly of an operation is the library's first
// assembly named as column 4.
//
// Writing a set that changes it marks the library modified, so that the
// closing question offers to save it.

#include "gammes/grillegamme.h"

#include <QString>

struct CutParam;
struct Tool;

namespace GestGammes {

// An operation row: between the titles and the empty last row, a strategy
// in column 2, no phase label.
bool Est_Ligne_Operation(const GrilleGamme& g, int r);
// The first operation row whose column 0 reads as the number; 0 when none.
int Ligne_Operation_Numero(const GrilleGamme& g, int numero);
// The group of a phase row (the text after the first ":" of column 1, blanks
// on its left removed); "" for no row (0).
QString Groupe_Phase(const GrilleGamme& g, int lignePhase);
// The phase row above row r; 0 when none.
int Phase_Au_Dessus(const GrilleGamme& g, int r);
// The assembly of an operation row (column 4); 0 when none.
int Assemblage_Ligne(const GrilleGamme& g, int r);
// Position of the first set of the assembly with that key; 0 when none.
int Jeu_De_Cle(const Tool& t, const QString& groupe, const QString& matiere, const QString& operation);
// The cutting-data fields of an operation row written into a set.
void Ecrire_Jeu(CutParam& p, const GrilleGamme& g, int r);
// The set completed with the assembly's cutter (feeds from the speeds,
// final roundings).
void Completer_Jeu(const Tool& t, CutParam& p);
// True when every field of the two sets is equal.
bool Memes_Jeux(const CutParam& a, const CutParam& b);

// Pop-up entry 5: the operation's toolpath created in PowerMILL after a
// question per row. `projet` names the CAM project in the connection message.
void Exporter_Operation(GrilleGamme& g, int numero, const QString& projet);
// Pop-up entry 6: the operation's cutting data written into its assembly's
// set of the key (created when missing). False when nothing was written.
bool Mise_A_Jour_Operation(const GrilleGamme& g, int numero, const QString& matiere);
// Pop-up entries 8 and 10: the operation's assembly, text 14225 when none
// (entry 10 asks silently).
int Assemblage_Operation(const GrilleGamme& g, int numero, bool signaler);
// Pop-up entry 9: the tool's output length sent to PowerMILL.
void Mise_A_Jour_Longueur(const GrilleGamme& g, int numero);
// Pop-up entry 11: the tool's definition asked of PowerMILL and read into
// the library.
void Telechargement_Outil(const GrilleGamme& g, int numero);

// "Filtre Outils Gamme": only the gamme's assemblies shown in the library.
void Filtre_Outils_Gamme(const GrilleGamme& g);
// "Valider existence Outil": column 4 green (found, column 5 corrected in
// red when its type text differs) or grey; returns the rows not found.
int Valider_Outils(GrilleGamme& g);
// "Valider existence Opération": column 3 green when it is a CAM reference of
// the correspondence table, else grey; returns the rows not found.
int Valider_Operations(GrilleGamme& g);
// "Comparer données avec Base": cutting-data cells green or red, rows
// without a set to compare white. False (text 14191) when there is nothing
// to compare.
bool Comparer_Donnees(GrilleGamme& g, const QString& matiere, const QString& titre);
// "Mise à Jour données": every operation's set written back after the
// question. False when nothing was done.
bool Mise_A_Jour_Donnees(const GrilleGamme& g, const QString& matiere, const QString& titre);

} // namespace GestGammes
