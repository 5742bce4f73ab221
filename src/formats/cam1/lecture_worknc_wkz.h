#pragma once
// WorkNC tool files (".wkz"): one tool of a WorkNC tool library as lines of
// keys, read into one cutter and one assembly of the library.
//
//   TP_CDESC                    :       &TP_CDESC=Ball 10
//   TP_CCHOLDERNAME             :       &TP_CCHOLDERNAME=tlx-fs://wncdefault/Holder/BT40/ER32
//   TP_FRCUT                    :       &TP_FRCUT=1200.00000
//   [Settings]
//   SelectedMaterial=STEEL
//   [ALU]                       a further cutting set for that material
//   CuttingSpeed=300
//
// Windows-1252 text; a line starting "#", "-" or a double quote is a
// comment. The cutter's geometry comes from the ".ctx" of the same name when
// there is one, the holder from the holder file the tool names (looked up
// below the setting Chemin_HolderWnc), the first cutting set from the keys
// and from the levels of the folder tree the file lies in (machine, material,
// operation: settings Niveau_Machine_Wkz, Niveau_Matiere_Wkz,
// Niveau_Operation_Wkz, counted below the root folder given).

#include "model/cutparam.h"
#include "model/cutter.h"
#include "model/toolliste.h"

#include <QString>

namespace LECTURE_WORKNC {

// Reads one tool file. `hlx`: a holder library beside the holder file is
// read instead of the outline; `racine`: the folder below which the levels
// are counted; `unite`: the cutter's unit. Appends one cutter and one
// assembly (and the components of its holder); a tool whose name an earlier
// assembly already has gives that assembly its cutting set instead and,
// unless the setting AllOccurence is on, leaves nothing of its own.
// 0 read; 1 empty path or missing file; 4 the reading failed (file, line and
// cause logged; what was read stays).
int Lecture_WKZ(const QString& chemin, bool hlx, const QString& racine, const QString& unite);

// While a folder import runs (between Memoriser_Noms_Assemblages(true) and
// (false), nested calls counted), the names of the assemblies read so far
// are kept, so that finding an earlier assembly of a tool's name takes the
// same time whatever the number of tools read before it, with the same
// result.
void Memoriser_Noms_Assemblages(bool actif);

// The key of a line (the text between the first "&" and the next "=", or
// before the first "=" without "&") and in `valeur` the text after its last
// "=" (empty without "=").
QString Cle_Valeur_WKZ(const QString& ligne, QString& valeur);

// The holder path, relative to the holder folder, that a
// "tlx-fs://wncdefault/Holder/..." reference names ("\" between folders,
// "%20" and "%C3%hh" decoded); empty when the text holds no such reference.
QString Decode_Reference_Holder(const QString& reference);

// The folder name at level `niveau` of `chemin` below `racine` ("/" and "\"
// both separate levels): level k is the k-th part of the rest of the path
// (a root without its final separator leaves an empty first part); 0 gives
// "", a level at or past the end the file name. A path that does not lie
// below the root is counted whole.
QString Niveau_Dossier(const QString& chemin, const QString& racine, int niveau);

// The name a cutter without one gets from its type and dimensions ("FB10",
// "FT10R1" ...); with `avecNumero` it begins "T", the number on two digits
// and two blanks, and a cutter that has a name keeps it after that.
QString Nom_Outil_Defaut(const Cutter& outil, bool avecNumero);

// Completes every cutting set of the assembly from what it holds (speeds from
// each other with the diameter, feeds with the teeth, secondary feeds and
// their ratios, default materials, the coolant of the WorkNC code); only
// values still 0 or empty are set. A teeth count of 0 is taken (and given
// back) as 1.
void Completer_Conditions_WKZ(Tool& assemblage, float diametre, int& dents, int codeArrosage);

// The set's coolant from a WorkNC coolant code: 0 and -1 none, 1 outer
// water, 2 outer air, 3 inner water, 4 outer minimal lubrication; any other
// code is stored as it is.
void Arrosage_Depuis_WNC(CutParam& jeu, int code);

// The body of a tapered cutter from its shank and taper angle: six points
// with the cylinder height `hauteurCylindre`, five without it.
void Profil_Cone_WKZ(Cutter& outil, float hauteurCylindre);

} // namespace LECTURE_WORKNC
