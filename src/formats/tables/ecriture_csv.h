#pragma once
// The generic CSV export: cutters, assemblies and their cutting data as a
// CSV file whose columns the definition file sets. Line 1 is the value of
// HEADER in section OUTPUT of the definition file; every header field is
// mapped to a key by the look-up the import uses, so a file written here
// reads back into the same cutter fields. One line per cutting-data set; the
// lines of one element share every column but the set's, by which the
// reader makes them one tool again.

#include "formats/tables/lecture_csv_generique.h"
#include "model/pertes_export.h"

#include <QList>
#include <QString>
#include <QStringList>

struct Cutter;
struct CutParam;
struct Tool;
namespace textlines {
class LineWriter;
}

namespace ECRITURE_CSV {

using LECTURE_CSV_GENERIQUE::DefinitionCSV;

// The one component an assembly's lines name: its components' names from
// the cutter side to the spindle side joined by "/", the upper coupling of
// the spindle-side one and the lower coupling of the cutter-side one.
struct ComposantCombine {
    QString Ident;
    QString CouplageHaut;
    QString CouplageBas;
};
ComposantCombine Composant_Combine(const Tool& t);

// What the last write could not carry: a line is a cutting-data set, so an
// element without sets has no line, and a stand-alone component none at all;
// the reader makes a cutter or assembly of each line, without remark, IDN or
// number.
struct Pertes {
    int sansJeux = 0;    // cutters and assemblies without any set
    QStringList nomsSansJeux{}; // their names, for the box
    int composants = 0;  // stand-alone components
    int sansFraise = 0;  // assemblies without a cutter (a line is a cutter's)
    QStringList nomsComposants{}, nomsSansFraise{}; // their names, for the box
    int remarques = 0;   // remarks
    int numeros = 0;     // numbers without their column (an assembly's line carries its cutter's)
    int idn = 0;         // IDN codes
    int plusieursJeux = 0; // elements with several sets whose lines name no tool: read back as one cutter per line
    int fusionnes = 0;     // elements whose lines are those of the element before: read back within it
    int assemblages = 0; // assemblies written as lines: read back as cutters
    QStringList nomsFusionnes{}, nomsAssemblages{}; // their names, for the box
    // Values the header has no column for, or that the reader works out
    // again otherwise, named per element ("element : what comes back"):
    // unit, point angle, plunge angle, tool number, cutting-data sets.
    int unites = 0, angles = 0, plongees = 0, jeuxRelus = 0;
    QStringList nomsUnites{}, nomsAngles{}, nomsPlongees{}, nomsNumeros{}, nomsJeuxRelus{};
    int colonnes = 0;    // cutters with other values the header has no column for (comment, material, group)
    int contours = 0;    // outlines (no column can hold one)
    int filetages = 0;   // tap threads without their columns
    int utiles = 0;      // usable lengths without their column (read back as 0)
    int reglages = 0;    // setting lengths other than the length without their column
    bool sansLigne = false; // no data line: the file holds its header line alone
    model::PertesDetails autres{}; // values few formats have a place for
};
// The counts of the last write; a caller may empty them before a write.
Pertes& Pertes_Ecriture();

// Writes the file. Mode 0: the selected cutter's sets (hidden or not); any
// other mode: every visible listed cutter, then every visible assembly with
// its own sets and its cutter's. 0 written (with no element that has a
// cutting-data set, the header line alone: Pertes::sansLigne); 4 not written
// (no file can be made, or the header maps no column when the first data
// line is due). The file replaces an old one only once it is whole.
int Export_CSV(const QString& path, int mode);

// HEADER of section OUTPUT of the definition file, kept as the export header
// (Entete_Export) and added as line 1.
void Ecrire_Entete(textlines::LineWriter& fichier);
const QString& Entete_Export();

// One data line for a cutter, and for an assembly with its combined component.
void Ligne_Outil_CSV(textlines::LineWriter& fichier, QList<DefinitionCSV>& colonnes, const Cutter& c,
                     const CutParam& p);
void Ligne_Assemblage_CSV(textlines::LineWriter& fichier, QList<DefinitionCSV>& colonnes, const Cutter& c,
                          const CutParam& p, const Tool& t, const ComposantCombine& combine);

// The line with the value appended as its next field.
QString Ajouter_Champ(const QString& ligne, const QString& valeur, bool premier);

// Display names of a length series and of a coolant code.
QString Texte_Serie(int code);
QString Texte_Lubrification(int code);

} // namespace ECRITURE_CSV
