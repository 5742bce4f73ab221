#pragma once
// Siemens tool and magazine archive: the text a Siemens control saves of its
// tool data, one system-variable assignment a line ($TC_TP2[3]="MILL D10",
// $TC_DP6[3,1]=5, $TC_MPP6[1,7]=3 ...), behind a header line
// ";TOOL MAGAZIN ZEROPOINT,VERSION=...,...". The archive is read into the
// machine table (MagasinCourant, one entry per tool number), and each
// magazine place ($TC_MPP6) puts a copy of its tool into the library's
// pocket of that place; the library's magazine is then validated.

#include <QString>

namespace LECTURE_SIEMENS {

// What the header line gives. Only the version is used afterwards.
struct EnteteArchive {
    QString Version;
    QString Type;
    bool Tool = false;
    bool Magazin = false;
    bool NPV = false;
    bool BNPV = false;
    bool Chan = false;
    QString IsMetric;
};

// One archive line cut into its parts.
struct LigneArchive {
    QString Nom;      // the variable name (or the bare word), trimmed
    int Index1 = 0;   // first index, 0 when none or not a number
    int Index2 = 0;   // second index ("[T,D]"), 0 when none
    QString Valeur;   // the text after the first "=", trimmed
};

// Reads the archive at `chemin` (line ends CR LF, LF or CR; the file is never
// changed). 0 read; 1 empty path or missing file; 2 the first line is not an
// archive header (nothing changed); 4 the reading stopped on a fault (a tool
// named before the machine table holds it): what was placed so far stays and
// the magazine is not validated.
int Lecture_Archive_Siemens(const QString& chemin);
// The same from the file's bytes (`nomFichier` names the magazine and the
// messages).
int Lecture_Archive_Siemens_Octets(const QByteArray& octets, const QString& nomFichier);

// True when line 1 is an archive header: a first field ";TOOL MAGAZIN
// ZEROPOINT" followed by at least one "key=value" item. An unknown key is
// logged and the header still accepted.
bool Lecture_Entete_Archive(const QString& ligne, EnteteArchive& entete);

// name[i1,i2]=value, name[i1]=value, name=value, or a bare word (its own name).
LigneArchive Decoupe_Ligne_Archive(const QString& ligne);

// The program's tool type code of a Siemens tool type; an unknown type is
// logged and gives 12 (special cutter).
int Code_Type_Siemens(int typeSiemens);

} // namespace LECTURE_SIEMENS
