#pragma once
// PowerMill holder files (.pmlth) and DUCT picture files (.pic) written from
// the library's components. Both are Windows-1252 text with CR LF line ends,
// written whole (a failure leaves the old file in place).
//
// A holder file: "PMLTH 1", two comment lines, then one segment per line
// from the spindle side down: length, upper diameter, lower diameter.
// A DUCT picture: a fixed-column list of 2D drawing instructions (one per
// straight point or arc) followed by their point lines.

#include "model/holder.h"
#include "model/pertes_export.h"
#include "model/vbarray.h"

#include <QString>
#include <QStringList>

namespace ECRITURE_PowerMill {

// A text fit as a file name: < > ? \ / * | : ' become { } _ % % x - ; `.
QString Nom_Fichier_PowerMill(const QString& texte);

// Codes of the one-file writers.
enum Ecriture { Ecrit = 0, Refuse = 1, Echec = 4 };

// One holder file. Values in inches ("####0.000") when InchPowerMill is on or
// the component's unit is "IN", else in mm ("####0.00"). A path holding "<"
// or ">" is refused (status line) and nothing is written.
int Write_PMLTH_PowerMill(const QString& chemin, const Holder& composant);

// One DUCT picture of a revolved profile (radius, height). `unite` "IN" (any
// case) writes inches, anything else mm. Points marked "C" (a component's
// cone) and points on or left of the axis are left out; an arc is its centre
// ("M"/"NM") between its start and end points. A path holding "<" or ">" is
// refused; a profile of fewer than two points gives the three head lines
// only. Throws vb::RuntimeError when an arc centre ends the list.
int Write_DUCT_PowerMILL(const QString& chemin, const VBArray<ProfilPoint>& points, const QString& unite);

// Mode 0: the selected component (ToolListe.Sel_Comp) to `chemin`. Other
// modes: every listed component (mode 1), or every one not hidden, each into
// Chemin_Holder_PowerMill + its folder + its name + ".PMLTH"; the folder
// levels are made safe names, "." and ".." are dropped, so nothing is
// written outside that folder; `chemin` is left on the last file written.
// 0 at least one file written; 1 none (also an empty Chemin_Holder_PowerMill,
// told on the status line); 4 a file could not be written (the export stops).
int Export_PMLTH(QString& chemin, int mode);

// What the last whole-library holder export could not carry: a holder file
// is an outline only, read back as a basic holder named after the file,
// without remark or IDN, in a folder named after the file's own folder.
struct PertesPMLTH {
    int classes = 0;   // components of another class than the basic holder
    int remarques = 0;
    int dossiers = 0;
    int idn = 0;
    int contours = 0;   // outlines written as segments
    int couplages = 0;  // couplings, worked out again from the segments
    int formes = 0;     // outlines whose length or diameters the segments do not keep
    QStringList nomsFormes; // their components' names, in order
    model::PertesDetails autres{}; // values few formats have a place for
};
PertesPMLTH& Pertes_PMLTH();
// Why an export of every component (mode other than 0) found nothing to
// write, as a text number: no holder folder set, no component of its own
// (every component sits in an assembly, which the tool-creation macro
// writes with its holder), every one hidden by the filter; 0 when there is
// something to write.
int Raison_Rien_A_Ecrire(int mode);
// Whether a component's file, read back, keeps its length and its largest
// diameter: its outline's arcs are written as sections a few degrees
// apart, but parts of an outline going down again, or its cone part (which
// the file leaves out), cannot be kept.
bool Forme_Gardee_PMLTH(const Holder& composant);
// The first `n` points of an outline with each arc replaced by points on it
// no further apart than a few degrees (its centre left out): what a file of
// straight sections can hold of it without cutting inside the holder.
VBArray<ProfilPoint> Profil_Sans_Arcs(const VBArray<ProfilPoint>& points, int n);
// The same selection as DUCT pictures (".pic") of the components' profiles
// in their own units; a run-time error ends it with its number.
int Export_PIC(QString& chemin, int mode);

} // namespace ECRITURE_PowerMill
