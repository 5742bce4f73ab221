#pragma once
// The material and cutting-condition dictionary file (database.mat): loading,
// saving and the name look-ups the rest of the program uses. The dictionary
// itself is DataBaseMat() (cutting/basematiere.h).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "cutting/basematiere.h"

namespace Module_Gestion_Parametres {

// The dictionary file: the setting Fichier_Matiere, or cnf/database.mat of
// the program folder when that setting is empty.
QString Chemin_Base_Matiere();

// Replaces the whole dictionary by the content of the file and marks it
// loaded. A missing file leaves it empty; a line that cannot be read is
// skipped and reported on the status line, and the reading goes on.
void Lecture_Base_Matiere(const QString& path);

// Loads the dictionary from Chemin_Base_Matiere() unless something has
// loaded it already in this run. Every on-demand user calls this first.
void Charger_Base_Matiere_Si_Besoin();

// The names of the machined materials that have a CAM material, in the
// dictionary's order (the dictionary loaded first when it is not yet).
QStringList Noms_Matieres_FAO();

// Writes the dictionary as it is in memory to the file (through a temporary
// file: a failure leaves the old file whole), then shows "Sauvegarde Ok !".
// When nothing has ever been loaded in this run, the file is read first so
// that an empty dictionary never replaces a real one. False when the file
// could not be written; the failure is shown to the user.
bool Ecriture_Base_Matiere(const QString& path);

// The bytes the writer produces for a dictionary (CR LF lines, Windows-1252).
// A material without aliases is given one empty alias, as the writer does.
QByteArray Texte_Base_Matiere(BaseMatiere& base);

// Look-ups in DataBaseMat(), first match from position 1. Case-insensitive
// look-ups compare both texts upper-cased; texts are compared as passed.
int Index_Utilisation(const QString& nom);
int Index_Operation(const QString& nom);
int Index_Matiere_Outil(const QString& nom);
int Index_Matiere_Usinee(const QString& nom);
int Index_Matiere_Outil_Exact(const QString& nom);
// Operation type of the operation of that name (any case); 0 when none.
int Numero_Operation_Sans_Casse(const QString& nom);
// TypeOfUse implied by the operation of exactly that name: 0 roughing,
// 1 finishing, -1 for an unknown name or flag.
int Usage_Operation(const QString& nom);
// Name of the first entry whose non-empty translation (or alias) equals the
// text, any case; "" when none.
QString Matiere_Outil_Depuis_Traduction(const QString& texte);
// As above, but also "" when the first match's name is exactly the text.
QString Operation_Depuis_Traduction(const QString& texte);
QString Utilisation_Depuis_Traduction(const QString& texte);
QString Matiere_Usinee_Depuis_Traduction(const QString& texte);

} // namespace Module_Gestion_Parametres
