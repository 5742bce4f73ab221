#pragma once
// The WorkNC export: library elements written as WorkNC files into the two
// WorkNC folders of the settings.
//   Chemin_HolderWnc   components as holder outlines (.hld, and .hlx with
//                      ExportHLX), an assembly's stack outline (and .hlx)
//   Chemin_ToolLibWnc  cutters and assemblies as tool files (.wkz, each with
//                      its .ctx), one per cutting set with ExportAllOccurence
//                      in the set's folder (material, or group / material /
//                      application with ExportFullParamStructure)
// An element's library folder and name make the file's place below the
// folder: "\" and "/" both make a sub-folder, "|" becomes "-", runs of blanks
// collapse, and ".." or empty levels are dropped so that nothing is written
// outside the folders. An element without name gets one: the cutter's
// default name, "Comp_" or "Assm_" and its index.

#include "model/forme_proche.h"
#include "model/pertes_export.h"
#include "model/toolliste.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace ECRITURE_WORKNC {

// Mode 0: the current selection to `chemin` (a .hlx/.hld path for a
// component, a .wkz path for a cutter or an assembly). Any other mode: the
// whole library (`chemin` unused), elements hidden by the element filter
// left out except in mode 1. material.ini of the tool folder is read first.
// `chemin` is set to the last file written; `ecrits`, when given, receives
// every file written in order. 0 written; otherwise the error that ended the
// export at that element (4 when it has no number): the files written before
// stay.
int Export_WNC(QString& chemin, int mode, QStringList* ecrits = nullptr);

// What the last whole-library export could not carry: every tool file is
// read back as an assembly, a tool file holds one cutting set, an outline
// no component class, and neither remark, folder nor IDN has a place.
struct Pertes {
    int outilsSeuls = 0; // stand-alone cutters
    int outilsSurCorps = 0; // stand-alone cutters standing on their body's outline (V20)
    int jeux = 0;        // elements with cutting-parameter sets
    int classes = 0;     // components of another class than the basic holder
    int remarques = 0;
    int dossiers = 0;
    int idn = 0;
    int contours = 0;    // outlines written as a shape (.hld, .hlx, .ctx)
    int couplages = 0;   // components' couplings, written by diameter and kind
    int doublons = 0;    // components written as files of their own that the folder import also reads
    int nomsOutils = 0;  // assemblies whose cutter has a name of its own
    int longueursTotales = 0; // components' total lengths (an outline has its length only)
    int utiles = 0;      // usable lengths (read back as the cutting length)
    int reglages = 0;    // setting lengths other than the length written
    int filetages = 0;   // tap threads
    int cotes = 0;       // drill, point, chamfer or tolerance sizes
    int types = 0;       // cutters read back under the type of the WorkNC shape written
    int rayonsBoule = 0; // ball end mills whose corner radius is not their half diameter
    int queues = 0;      // shank diameters written otherwise (worked out from the cutting diameter)
    int fabricants = 0;  // cutters' maker, maker's reference and price
    int totalesOutils = 0; // cutters' total lengths the tool file gives back otherwise
    int nomsRemarques = 0; // cutters read back under their remark (the tool file's description)
    int diametresContour = 0; // coupling diameters read back from the outline
    int nomsInventes = 0; // cutters without remark nor cutter file: read back under a name made of type and sizes
    QStringList nomsNomsInventes; // their names
    int anglesChanfrein = 0; // chamfer mills written as drills: angle read back from the nose length
    QStringList nomsAnglesChanfrein; // their names
    int pouces = 0; // cutters in inches: WorkNC files hold millimetres, their sizes are written converted (unit IN -> MM)
    QStringList nomsPouces; // their names
    int coupesSortie = 0; // assemblies whose cutting length exceeds their out length: written as the out length
    QStringList nomsCoupesSortie; // their names
    int homonymes = 0; // elements sharing a name and a folder with another: written under a numbered name
    QStringList nomsHomonymes; // "name -> file name"
    // Names the folder import gives back otherwise: a tool file without
    // cutter file is named after its file, a holder outline by its "#3"
    // line as a name read is cleaned.
    int noms = 0;
    QStringList nomsRelus; // "name -> name read back"
    model::PertesDetails autres{}; // values few formats have a place for
    model::FormesEcrites formes;    // cutters WorkNC has no type for, written as their nearest shape
    int pointes = 0;
    QStringList nomsPointes;        // drills without point angle, written with the point their nose is drawn with
    // Assemblies whose cutter's body is written in the stack outline (no
    // cutter file carries it): read back standing out shorter by its height,
    // at the same gauge length.
    int corpsEnPile = 0;
    int anglesCone = 0;
    QStringList nomsAnglesCone;     // end and ball mills read back with their taper angle as point angle
    int sansForme = 0;
    QStringList nomsSansForme;      // cutters WorkNC draws nothing for (probe, laser, 3D cutter)
    QStringList nomsCorpsEnPile;    // "name: out length -> out length read back"
    // The elements each count above is about, listed under its line in the
    // box: the user sees which tool comes back otherwise.
    QStringList nomsJeux, nomsTypes, nomsQueues, nomsTotalesOutils, nomsRayonsBoule;
    // Stand-alone components: their own files in the holder folder, which
    // no tool file names (the tools folder alone gives them not back).
    int composantsSeuls = 0;
    QStringList nomsComposantsSeuls;
    // Cutters with a body outline: the files carry the outline, not the
    // sizes the reader works out of it again.
    int corpsDessines = 0;
    QStringList nomsCorpsDessines;
    // Cutters whose WorkNC shape has no point angle.
    int anglesPointe = 0;
    QStringList nomsAnglesPointe;
    // Assemblies whose stack comes back from the holder library (ExportHLX).
    int pilesHlx = 0;
    QStringList nomsPilesHlx;
    // Assemblies without cutter: holder files only, no tool file.
    int sansFraise = 0;
    QStringList nomsSansFraise;
    // Assemblies whose stack is written as one outline (no holder library).
    int pilesHld = 0;
    QStringList nomsPilesHld;
    QStringList nomsOutilsSurCorps; // the elements of outilsSurCorps
    // The lines of nomsRelus and nomsHomonymes, to list each once without
    // searching the lists (a library names thousands).
    QSet<QString> relusListes, homonymesListes;
};
Pertes& Pertes_Ecriture();

// How far an assembly's cutter stands out of the stack its files give
// (model::Longueur_Sortie above the stack outline written).
float Longueur_Sortie_WNC(const ToolListe& lib, const Tool& assemblage);

struct Pile_WNC;
// The length an assembly's tool file gives (TP_CCTOOLLENGTH): its out
// length, less the cutter's body its stack outline holds.
float Longueur_Outil_Ecrite(const ToolListe& lib, const Tool& assemblage, const Pile_WNC& ecrite);
// Whether its cutter's cutting length exceeds that length (a cutter set
// deeper into its holder than its flutes): the cutting length is then
// written as that length.
bool Coupe_Au_Dela_Sortie(const ToolListe& lib, const Tool& assemblage, const Pile_WNC& ecrite);

// The tool file(s) of one assembly at `chemin` (a .wkz path), its stack
// outline and, with ExportHLX, its holder library. Throws vb::RuntimeError
// (4) when a folder or a file cannot be made. `ecrite`: its stack as
// Pile_Ecrite gives it, when the caller has it already (worked out here
// otherwise). `indice`: its index in the library, when it has one (its
// cutter's body outline is named once per assembly).
void Export_WNC_Assemblage(const QString& chemin, const Tool& assemblage, QStringList* ecrits = nullptr,
                           const Pile_WNC* ecrite = nullptr, int indice = 0);

// The holder of one assembly only: the stack outline at `chemin` (.hld) and,
// with ExportHLX, the .hlx of the same name beside it. An assembly without
// components writes nothing ("Assembly without Comp" logged). 0, or 4 when a
// file could not be written.
int Export_WNC_Assm(const QString& chemin, const Tool& assemblage, QStringList* ecrits = nullptr);

// A path made safe for writing: tidied as an element's folder, "\" and "/"
// as separators, ".." and empty levels dropped (a leading "/" kept).
QString Chemin_Export_WNC(const QString& chemin);

} // namespace ECRITURE_WORKNC
