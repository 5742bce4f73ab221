#pragma once
// Writes the library's stand-alone cutters and their cutting sets as a BDCI
// folder: the nine XML data packets that the BDCI reader reads (one element
// per line, CR LF, Windows-1252), the small tables built from what the
// cutters use, ids 1, 2, 3 ... in order of first use.

#include "core/nomvaleur.h"
#include "model/pertes_export.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct CutParam;
struct Cutter;

namespace ECRITURE_BDCI_XML {

// Writes the nine files into the folder (each replaced whole). Returns the
// number of stand-alone cutters of the library (hidden ones included, though
// they are not written), or -1 when a file could not be written (the files
// written before it stay).
int Export_BDCI(const QString& dossier);

// What the last export could not carry: the tables hold stand-alone
// cutters only, without remark, folder, number or IDN. The elements that
// do not come back, and those whose values come back otherwise, are named
// ("name : value written -> value read back").
struct Pertes {
    int composants = 0;  // stand-alone components
    int assemblages = 0;
    int masquees = 0;    // hidden cutters (not written)
    int remarques = 0;
    int dossiers = 0;
    int numeros = 0;
    int idn = 0;
    int contours = 0;   // body outlines, written as a cone length
    int filetages = 0;  // tap threads
    int unites = 0;     // units other than millimetres (the tables hold millimetres)
    int details = 0;    // sets with a comment, material group or tool material the rows leave out
    int sens = 0;       // turning directions other than right-hand (the reader gives every cutter "R")
    int autresLongueurs = 0; // cutters with a usable or setting length (a tool row has none)
    int chanfreins = 0; // chamfer angles other than the one reading gives
    int cotes = 0;      // cutters with a drill diameter or length, point diameter or length, reamer tolerance or chamfer length
    int fabricants = 0; // cutters whose maker, maker's reference or price is left out
    model::PertesDetails autres{}; // values few formats have a place for
    QStringList nomsComposants, nomsAssemblages, nomsMasquees, nomsNumeros, nomsUnites;
    // What the reader gives back otherwise, each with both values.
    QStringList types, jauges, coupes, totales, angles, plongees, jeux;
};
Pertes& Pertes_Ecriture();

// One row line: <ROW RowState="4" id="N" name="value" .../>, values escaped.
QByteArray Ecriture_Ligne_ROW(int id, const QList<NomValeur>& colonnes);
// "&", "<", ">", double quote and apostrophe written as entities.
QString Echapper(const QString& valeur);

// Find-or-add: the id of the name in its table, the name appended first
// when absent (names compared exactly).
int Id_Geometrie(const QString& nom);
int Id_Serie(const QString& nom);
int Id_Operation(const CutParam& jeu);
int Id_Matiere(const CutParam& jeu);
int Id_Lubrification(const QString& texte);
int Id_Plaquette(const CutParam& jeu);

// Type code -> geometry name ("Inconnue" outside 0 .. 35).
QString Nom_Geometrie_BDCI(int code);
// The geometry name written for a cutter: its type's, or for a twist drill
// whose point angle a name of the [OUTIL] table holds, that name.
QString Nom_Geometrie_Fraise(const Cutter& c);
// The haut_coupe written for a cutter of that geometry name.
float Hauteur_Coupe_BDCI(const Cutter& c, const QString& geometrie);
// Series code -> series name ("" for 0, "Inconnue" outside 0 .. 6).
QString Nom_Serie_BDCI(int code);
// Coolant text -> WorkNC code of the [LUBRIF] table, 0 (logged) when absent.
int Code_WorkNC_Lubrif(const QString& texte);
// The library's date (dd/mm/yyyy) as the tables write it (yyyymmdd); any
// other text as it stands.
QString Date_BDCI(const QString& date);

} // namespace ECRITURE_BDCI_XML
