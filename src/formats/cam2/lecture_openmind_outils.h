#pragma once
// The element readers of the hyperMILL export: "tool" (a listed cutter with
// its parameters, contours and cutting-data sets), "toolHolder" (a turning
// holder, a listed turning cutter of its own) and "insert" (read, kept
// nowhere). They are the ones Remise() holds unless a caller installs others.

#include "formats/cam2/conversion_pouce.h"
#include "formats/cam2/lecture_openmind.h"
#include "model/cutparam.h"
#include "model/cutter.h"

#include <QString>
#include <array>
#include <vector>

namespace LECTURE_OPENMIND {

// One row of the tool type names: the name in upper case, the type code and
// the sub-type it sets (-1: left as it was).
struct Type_OMTDX {
    const char* nom;
    int code;
    int sousType = -1;
};
// Every name known, the turning ones included (the SolidCAM reader shares it).
const std::vector<Type_OMTDX>& Types_OMTDX();

// The type code of a type name (any case); the sub-type is set where the
// table gives one. An unknown name is logged and gives 1.
int Code_Type_Outil_OMTDX(const QString& type, int& sousType);

// The reader's default element readers: tools, turning holders, inserts.
Elements_Outils Elements_Defaut();

// --- What a tool reader of another dialect shares ------------------------------

// Values gathered while one tool is read, for its end-of-tool rules.
enum Recueil {
    R_Aucun = -1, R_LongueurCoupe, R_LongueurTotale, R_HauteurCone, R_AngleCone, R_PosChanfrein, R_LongChanfrein,
    R_DiamPointe, R_RayonLentille, R_HauteurTonneau, R_RayonTonneau, R_DiamBase, R_HauteurCentre,
    R_AngleTonneau, R_RayonBase, R_Nombre
};
using Valeurs_Outil = std::array<float, R_Nombre>;

// What a tool parameter does beyond a plain field, where the dialects agree.
// A dialect's own effects follow S_Partages.
enum Effet_Partage {
    S_Aucun, S_Guid, S_Commentaire, S_Aretes, S_Rotation, S_HauteurCone, S_TypeQueue, S_ModeChanfrein, S_Disque,
    S_Partages
};
// The shared effect of a tool parameter on its cutter; false when the effect
// is the dialect's own. lecture names the reader in its notes.
bool Effet_Parametre_Partage(Etat& etat, Cutter& outil, int effet, const QString& valeur, float nombre,
                             const char* lecture);

// What a cutting-set parameter does, where the dialects agree. A dialect's
// own effects follow J_Partages.
enum Effet_Jeu_Partage {
    J_Aucun, J_Unite, J_Matiere, J_MatiereOutil, J_Vc, J_Fz, J_F1, J_F2, J_F4, J_F5, J_S, J_AP, J_AE, J_Plongee,
    J_Arrosage, J_Partages
};
// The shared effect of a cutting-set parameter on the set (and the plunge
// angle on its cutter, when there is one); false when the effect is the
// dialect's own. champ names the parameter a refused number is told by.
bool Effet_Jeu(Etat& etat, CutParam& jeu, Cutter* outil, int effet, const QString& valeur, const QString& champ);
// Feed n of the set being read: its value kept in etat.avancesLues as the
// file gave it, and the whole number (in the file's unit) returned.
int Avance_Lue(Etat& etat, int n, const QString& valeur, const QString& champ);

// The end of a tool: lengths and diameters completed from each other, the
// rules of its type (lollipop and probe, chamfer, tap, lens, counterbore and
// barrel cutters), the necked body built from the shaft chamfer, then the
// last defaults and its technology. The gathered tip diameter may change.
void Finir_Outil(Cutter& outil, Valeurs_Outil& recueil);
// A cutter whose Unit is neither empty nor "MM" brought to millimetres
// (its sets were converted as they were stored); Unit becomes "IN".
// A value that no Single holds in millimetres is left out and told to refus.
void Outil_En_Millimetres(Cutter& outil, const LECTURE_FUSION360::Refus_Pouce& refus = {});
// The contour buffer split into the cutting profile (up to the cutting
// length, and always its first three points) and the body above it,
// measured from the top of the cutting part unless absolu.
void Partager_Contour(Cutter& outil, const VBArray<ProfilPoint>& points, bool absolu);
// A drill whose outline starts below its tip is a counterbore with a pilot;
// the gathered tip diameter becomes its diameter.
void Regle_Lamage(Cutter& outil, Valeurs_Outil& recueil);
// A finished cutting set: the secondary feeds and their ratios completed
// from F1, then, when outil is given, the set (brought to millimetres when
// the unit factor is not 1) stored as the cutter's set n.
// The feeds the set's lines gave are taken as the file wrote them (Etat::
// avancesLues, emptied here), so that inches become millimetres before any
// rounding.
void Ranger_Jeu(Etat& etat, CutParam jeu, int n, Cutter* outil);

} // namespace LECTURE_OPENMIND
