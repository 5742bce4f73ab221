#pragma once
// The WorkNC connector table and the holder look-up that every WorkNC reader
// and writer shares.
//
// WorkNC names its connectors freely ("HSK63A", "ER32" ...); the table of
// "Import_WNC.ini" (cnf folder) maps each name to one of the program's
// couplings. The file is read once per run; a name it does not know gets a
// default that is written to the file and appended to the table, so the user
// can correct it there for the next run.
//
// File layout (Windows-1252, sections in this order):
//   [Global]      Version, Date: the program that last opened the file
//   [CONNECTORS]  WorkNC name = coupling name, coupling type, diameter,
//                 minimum, maximum, profile flag, group, remark
//                 (the section ends with an empty line)
//   [LUBRIF]      name = value lines, read and ignored

#include "model/holder.h"

#include <QList>
#include <QFileInfo>
#include <QString>

namespace LECTURE_WORKNC {

// One correspondence of the table.
struct CorrespondanceWNC {
    QString NomWNC;       // the WorkNC connector name, key of the table
    int AjoutProfil = 0;  // non-zero: the connection's outline is added to a component's profile
    Coupling Couplage;    // Type, Name, Diam, MinDiam, MaxDiam, Group, Remark
};

// The process-wide table, in file order then the entries added during the run.
struct TableWNC {
    QList<CorrespondanceWNC> entrees;
    bool charge = false;  // Import_WNC_Charge: read at most once per run
};
TableWNC& TableCorrespondanceWNC();
// Empties the table and forgets that it was loaded (tests).
void reset();

// The file the readers pass: <program folder>/cnf/Import_WNC.ini.
QString Chemin_Import_WNC();

// Loads the table from `chemin` once per run (nothing when already loaded).
// Stamps [Global] with the program's version and today's date when the
// version differs (this creates a missing file). A [CONNECTORS] line with
// fewer than eight fields ends the reading: what was read stays, the fault
// is logged with the file and the line. Returns 0.
int Lecture_Import_WNC(const QString& chemin);

// The coupling of a WorkNC connector name. An exact match in the table
// first; then the key of the file (letter case ignored: the entry read there
// is returned, the table is not changed); else a default recorded in the
// file and appended to the table: spindle side (`cotebroche` non-zero) a
// FORM "D20" straight shank, tool side a CLAMP "GENERIC Ø1-100".
// The key written to the file is the name made safe for an INI key (see
// Cle_INI); the table keeps the name as given.
CorrespondanceWNC Correspondance_Connecteur(const QString& nom, int cotebroche);

// A name made safe as a key of the INI file: "=", "[", "]", ",", ";" and
// control characters (line breaks) become "_", blanks around are dropped.
QString Cle_INI(const QString& nom);

// The file found for `nom` (wildcards "*" and "?" allowed, letter case
// ignored) in `dossier` or, with `recursif`, in its sub-folders: the first
// match in sorted order, returned as the entry's own path (its real name).
// Folders are taken in sorted order; links to folders are not followed.
// `dossier` itself is not changed. Empty when nothing matches.
QString Recherche_Fichier(const QString& dossier, const QString& nom, bool recursif);

// While a folder import runs (between Memoriser_Listings(true) and
// Memoriser_Listings(false), nested calls counted), every folder Recherche_Fichier
// and Fichier_Existant look in is listed once and the listing kept: a name
// without wildcards is then found in it, with the same result.
void Memoriser_Listings(bool actif);

// A folder's entries (files, hidden and system ones too, and sub-folders,
// links among them), sorted by name: while a folder import runs, each folder
// is walked once and its entries kept for every pass, the holder search and
// the count of the files; outside one, walked at each call.
QFileInfoList Entrees_Dossier(const QString& dossier);

// An existing file at that path, letter case ignored; "" when none.
QString Fichier_Existant(const QString& chemin);

// A text cut before its first NUL character.
QString Tronque_Nul(QString& texte);

// Finds the holder file a WorkNC tool names and hangs what is read under the
// last assembly of the library (its one stack slot). `nom` is relative to
// the setting Chemin_HolderWnc ("\" or "/" separated; a name that leads out
// of that folder is not taken). With POManquant, a file missing there is
// searched by its file name in every sub-folder (and, with `hlx`, as a
// ".hlx"); not found, text 1613 tells it on the status line and in the log.
// A holder library (".hlx" beside the outline) is read when `hlx` is set
// (through the Lecture_HLX hook when one is installed), else the outline with
// Lecture_HLD (mode 0, the last cutter's diameter). A holder of one component
// that the library read left stand-alone becomes the assembly's stack; an
// assembly the read built (a stack) gives the assembly its stack and goes. With HolderRemarque
// the assembly's remark becomes the holder file's name up to its first ".".
// Result: 0 nothing found (the assembly keeps no stack slot), else the
// holder-library reader's result or the number of components after the
// outline was read.
int Charger_Holder(const QString& nom, bool hlx, const QString& nomAssemblage, int drapeauLecteur);

} // namespace LECTURE_WORKNC

namespace ECRITURE_WORKNC {

// The WorkNC connector of a coupling: the first entry whose coupling has the
// same name; else one recorded in the file and the table with the coupling's
// name as WorkNC name, profile flag 0 and group "COLLET_CHUCK". The table
// must have been loaded.
LECTURE_WORKNC::CorrespondanceWNC Correspondance_Sortie(const Coupling& couplage);

} // namespace ECRITURE_WORKNC
