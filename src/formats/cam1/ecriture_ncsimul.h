#pragma once
// Library elements written as an NCSIMUL tool library (".lib"), the form
// lecture_ncsimul_lib.h reads: Windows-1252, lines ended CR LF, one entry per
// line in sections that end with blank lines.
//
// Every cutter is a general element and a tool section; a cutter with a body
// profile also gets an attachment section whose geometry is a 2D IGES
// contour beside the library. An assembly adds its components: those with a
// profile as attachment sections (a 3D IGES surface each), the others as
// extension sections described by their coupling radii and length. All other
// keys carry fixed values. An inch element has its lengths divided by 25.4
// and printed with more decimals. Stand-alone components are not written:
// every section of the file hangs from a tool; the box names them.
//
// Nothing of the library changes: the writer only reads it, builds the
// whole text in memory and saves it in one checked step.

#include "model/pertes_export.h"
#include "model/toolliste.h"

#include "core/fonction_texte.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace ECRITURE_NCSIMUL_LIB {

// The lines being written, whether an IGES file failed, and the IGES names
// given in this export: each element its own file (an unnamed element gets a
// numbered default name; a cutter and a component of one name, or two names
// mapped onto one file name, get one file each).
struct Fichier {
    QStringList lignes;
    bool echec = false; // an IGES file could not be written
    Fonction::Noms_Fichiers nomsIges{4}; // ".igs"
    int sansNom = 0;
    // The IGES files written so far, with what each was made of.
    QHash<QString, QByteArray> igesEcrits;
};

// Writes the loaded library to the path: mode 0 the selected assembly, then
// the selected cutter; any other mode every stand-alone cutter then every
// assembly. 0 written, 4 a file (the library or an IGES file beside it)
// could not be written; the library file is then left as it was.
// A cutter of a type the format has no tool section for (3DCUTTER,
// TOUCHPROBE, LASERBEAM, LASERBEAM3D), with its assembly, and an assembly
// without cutter are left out, each reported on the status line.
int Export_NCSimul(const QString& chemin, int mode);
// What the last export left out, counted per element (the export's result
// box lists them): the file holds names, numbers and shapes of cutters and
// assemblies only.
struct Pertes {
    int composants = 0; // stand-alone components (no section of the file holds one without its tool)
    int nonEcrits = 0;  // cutters of a type without a section, assemblies without cutter
    int remarques = 0;
    int dossiers = 0;
    int jeux = 0;       // elements whose cutting-parameter sets are left out
    int idn = 0;
    int numeros = 0;    // assembly numbers (the file numbers the cutter only)
    int noms = 0;       // component names beyond the first of a stack
    int assemblages = 0; // assembly names the reader replaces with the cutter's
    int corps = 0;       // cutter body outlines written as an attachment (read back as a component)
    int contours = 0;    // component outlines written as an IGES file, which is not read back
    int couplages = 0;   // components whose couplings are left out
    int classes = 0;     // component classes the reader sets again
    int fraises = 0;     // cutters whose teeth and turning direction are left out
    int unites = 0;      // units other than millimetres (lengths are written in the reader's own unit)
    int filetages = 0;   // tap threads left out
    int types = 0;       // cutters the reader types otherwise from the section written
    int longueursTotales = 0; // cutters' total lengths other than their length (the reader takes that)
    int utiles = 0;      // cutters' usable lengths (read back as 0)
    int reglages = 0;    // setting lengths other than the length (the reader takes that)
    int longueursAssemblages = 0; // assemblies' holder and usable lengths (read back as 0)
    int cotes = 0;       // cutters' drill, point, chamfer or tolerance sizes
    int fabricants = 0;  // cutters whose maker, maker's reference or price is left out
    model::PertesDetails autres{}; // values few formats have a place for
    QStringList nomsFraises{}; // the cutters counted in `fraises`, named in the box
    QStringList nomsUnites{};  // "element : unit -> MM", one a unit counted
    QStringList nomsTypes{};   // "cutter : type -> type read back", one a type counted
    QStringList nomsTotales{}; // "cutter : total length -> length written", one a length counted
    QStringList nomsComposants{}; // the components counted in `composants`
    QStringList nomsNonEcrits{}; // the elements counted in `nonEcrits`
    QStringList nomsJeux{};      // the elements counted in `jeux`
    QStringList nomsAssemblages{}; // "assembly -> its cutter's name", one per name counted in `assemblages`
    // "assembly (cutter)" per body outline counted in `corps`, "assembly :
    // component" (or the stand-alone component) per outline in `contours`.
    QStringList nomsCorps{}, nomsContours{};
    QSet<QString> nommes{}; // "text number, tab, line": each line listed once under its heading
    bool vide() const
    {
        return composants + nonEcrits + remarques + dossiers + jeux + idn + numeros + noms + assemblages + corps +
                   contours + couplages + classes + fraises + unites + filetages + types +
                   longueursTotales + utiles + reglages + longueursAssemblages + cotes + fabricants + autres.total() ==
               0;
    }
};
// The counts of the last write; a caller may empty them before a write.
Pertes& Pertes_Ecriture();

// The fixed lines that open the file.
void Ecrire_Entete(Fichier& f);
// The general element before a stand-alone cutter's tool section.
void Ecrire_General_Outil(Fichier& f, const Cutter& fraise);
// The general element before an assembly: its names, first component and
// gauge length.
void Ecrire_General_Assemblage(Fichier& f, const Tool& assemblage);
// The tool section of a cutter (and, with a body profile, its IGES contour
// in `dossier` and the attachment section naming it). False, with nothing
// written, for a type that has no tool section.
bool Ecrire_Outil(Fichier& f, const Cutter& fraise, const QString& dossier);
// General element, tool section of the cutter, then the components. False,
// with nothing written, when the assembly has no cutter or its cutter no
// tool section.
bool Ecrire_Assemblage(Fichier& f, const Tool& assemblage, const QString& dossier);
// A component: an attachment with its 3D IGES surface when it has a
// profile, else an extension.
void Ecrire_Composant(Fichier& f, const Holder& composant, const QString& dossier);
// The closing empty line.
void Ecrire_Fin(Fichier& f);

// The section line of a cutter type ("" for the types without one).
QString Section_Outil(const QString& type);

// The IGES file an element's profile is written to: its name made a file
// name of the folder (no path separator or control character, no leading
// dot), or, when nothing is left of it, `defaut` numbered with a number no
// other file of this export took.
QString Chemin_IGES(Fichier& f, const QString& dossier, const QString& ident, const char* defaut);

// The components of a stack (indexes in Holders) in the order they are
// written, so that the tool library reader rebuilds the stack: it puts an
// extension section that makes the second component next to the cutter, so
// a stack that starts with an extension is written second component first.
// `avecAttachementFraise`: the cutter's own attachment section comes first.
QList<int> Ordre_Composants(const Tool& assemblage, bool avecAttachementFraise);

} // namespace ECRITURE_NCSIMUL_LIB
