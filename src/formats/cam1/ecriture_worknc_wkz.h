#pragma once
// The WorkNC tool file (".wkz") of one cutter with one cutting set, with its
// cutter file (".ctx") beside it and, for a cutter with a body profile and a
// WorkNC older than 2017, the body as a holder outline (".hld") in the
// holder folder. The layout follows the setting Version_WNC (0 "<=V20" ...
// 7 "2020").
//
//   TP_CDESC                    :       &TP_CDESC=Fraise torique
//   TP_CCTOOLLENGTH             :       &TP_CCTOOLLENGTH=60.00000
//   TP_BRAD                     :       &TP_BRAD=5.00000
//   [Settings]
//   SelectedMaterial=STEEL
//   [STEEL]
//   AdvancePerTooth=0.05000
//
// Windows-1252, CR LF; a key line is the key padded to its column, ":",
// blanks, "&", the key, "=" and the value; numbers "####0.00000".
// The writer works on a copy of the cutter; every file is built in memory
// first, so a failure writes none of them.

#include "model/cutparam.h"
#include "model/cutter.h"
#include "model/forme_proche.h"

#include <QString>

namespace textlines {
class LineWriter;
}

namespace ECRITURE_WORKNC {

// The collision-check distances of an assembly (all 0 for a cutter alone).
struct ControleCollision {
    int Type = 0;
    float Holder = 0;
    float Spindle = 0;
    float Extension = 0;
    float Overlap = 0;
};

// Writes the ".wkz" at `chemin`, the ".ctx" beside it (same name up to the
// last dot) for the types that have one at this version, and the body
// outline. `jeu`: the cutting set of the tool lines (may be empty);
// `fichierHolder`: the assembly's ".hld" (empty for a cutter alone);
// `nom`, `numero`, `identifiant`: the assembly's Ident, Number and IDN (empty
// or 0 for a cutter alone). Materials the sections name that material.ini
// lacks are added to it once the tool file is written. Failures are logged
// ("Erreur sur ecriture fichier WNC :" and the path); true when the ".wkz"
// was written.
// `nomCorps`: the body outline's file name without extension, chosen by the
// export so that it takes no other element's file (empty: the cutter's
// Ident made a file name). Without holder file, a V20 tool file names that
// outline as its holder: its tool length is then the cutting length, and
// the outline runs from the cutting part's top up to the cutter's length.
bool Ecrire_WKZ(const QString& chemin, const Cutter& outil, const CutParam& jeu, const ControleCollision& collision,
                const QString& fichierHolder, const QString& nom, int numero, const QString& identifiant,
                const QString& nomCorps = QString());

// Whether the tool file of this cutter writes its body as a holder outline
// (.hld) in the holder folder at this version.
bool Corps_Ecrit_HLD(const Cutter& outil, int version);

// The length a tool file gives a cutter that stands on no holder outline:
// its setting length, else its length, else its total length.
float Longueur_Outil_WKZ(const Cutter& outil);

// The cutting-data lines of one set: coolant code, feeds and speed, then
// the rapid feed, feed per tooth, cutting speed and steps that are positive.
void Ecrire_Conditions_WKZ(textlines::LineWriter& fichier, const CutParam& jeu);

// The WorkNC coolant code of a coolant of the vocabulary: none -1, air 2,
// inner water 3, minimal lubrication 4, outer water 1, anything else 0 (the
// codes the import reads back as outer air, inner water, outer minimal
// lubrication and outer water).
int Code_Arrosage_WKZ(int arrosage);

// The WorkNC reference of a holder file: its path without extension and
// relative to the holder folder (Chemin_HolderWnc), blanks as "%20",
// separators "/", letters of code 128 to 255 as "%C3%" and the code less 64
// in hexadecimal, after "tlx-fs://wncdefault/Holder/".
QString Reference_Holder(const QString& fichierHolder);

// A six-point tapered body: the cylinder height (third point's height plus
// CutEdgeLen) and top length (fifth less fourth height) are given back, and,
// when the cone rises and widens, its angle from the axis in degrees with
// the result 1. 0 otherwise (nothing given back without six points).
int Parametres_Cone(const Cutter& outil, float& hauteurCylindre, float& longueurHaut, float& angleCone);

// The cutter as the tool and cutter files write it: a cutter WorkNC has no
// type for (untyped, or a type the files do not know) as its nearest shape
// (`forme` tells which, for the box; Omis: no shape of WorkNC fits it, a
// turning tool or an untyped cutter without diameter, which the export
// leaves out); a shank diameter of 0 (not known) as
// the cutting diameter, as the reader takes it; a drill without point angle
// with the 118° point (90° for a spot drill) its nose length is drawn with.
Cutter Outil_Ecrit_WNC(const Cutter& outil, model::Ecriture* forme = nullptr);
// Its type alone (and `forme`), without a copy of a cutter written as it is.
QString Type_Ecrit_WNC(const Cutter& outil, model::Ecriture* forme = nullptr);

// Whether the tool file of this cutter has its cutter file (.ctx) beside it
// in WorkNC version `version`: the only place of its total length.
bool CTX_Ecrit(const Cutter& outil, int version);

// Whether WorkNC draws nothing for this cutter's type (a probe, a laser, a
// 3D cutter): its tool file has no shape and no size, and is read back as a
// cutter without type nor diameter. A holder alone is not one.
bool Sans_Forme_WNC(const Cutter& outil);

// Whether the cutter's body is only the straight shank its cutter file
// draws at this version: four points up the shank's radius, from the top
// of the cutting part to the cutter's total length (as the tool file's
// reader makes it from a cutter file's shank). Such a body is written by
// the cutter file alone, neither as a curve of its own nor in the stack
// outline below the holder: the files read back and written again are the
// files written first.
bool Corps_Queue_Seule(const Cutter& outil, int version);

// A folder made ready for the files of the WorkNC export under way (each
// folder made and checked once per export), or on its own outside an
// export. "" when ready, else the message naming the folder refused.
QString Dossier_Pret_WNC(const QString& dossier);

// While one lives, the WorkNC export is under way: its folders are made
// and checked once.
class ExportEnCours {
public:
    ExportEnCours();
    ~ExportEnCours();
    ExportEnCours(const ExportEnCours&) = delete;
    ExportEnCours& operator=(const ExportEnCours&) = delete;
};

} // namespace ECRITURE_WORKNC
