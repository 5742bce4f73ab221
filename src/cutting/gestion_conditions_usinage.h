#pragma once
// The arithmetic of cutting conditions: completing a cutting-parameter set
// from whatever it holds, and the look-ups around it.

#include <QString>
#include <functional>

#include "model/cutparam.h"
#include "model/vbarray.h"

struct Cutter;
struct ToolListe;

namespace Gestion_Conditions_usinage {

// Completes the set in place from the cutter's diameter and teeth (read only).
// Avances_Depuis_Rapports non-zero: F2..F9 follow their ratios of F1; zero:
// the ratios of F2..F6 follow the feeds. Finaliser non-zero: Vc and Fz are
// recomputed from S and F1 and rounded (1 and 3 decimals), and ap, ae and
// ae max complete their ratios of the diameter and the other way round.
// When the cutter's FzPerTooth is set, Fz is first multiplied by EdgeNr (see
// Completer_Conditions_Librairie for doing that once per set).
// Never fails: a value that would not fit its field is left as it was.
void Calcul_Conditions_Coupe(const Cutter& outil, CutParam& param, int Avances_Depuis_Rapports, int Finaliser);

// Completes a set read back from this program's own library file, both flags
// set, but works out only the values the set does not hold (those at 0): every
// value it holds stays as it was stored, even where the calculator's rule
// would give another (a feed per tooth on a drill, a feed rate another
// program gave, a Vc of more than one decimal). What is worked out starts
// from the values held, so a library read and saved again is written as it
// was read.
void Completer_Jeu_Enregistre(const Cutter& outil, CutParam& param);

// Z of the calculator's formulas for a cutter: its teeth for milling, 1 for
// every other technology (the feed is then per revolution).
int Dents_Calcul(const Cutter& outil);

// Completes every set of the library with both flags set: the sets of each
// assembly with the assembly's cutter, then the sets of each cutter. Then the
// cutters' FzPerTooth flags are cleared: their sets now hold feeds per
// revolution, and completing them again must not multiply them again.
// Readers that set FzPerTooth call this once their reading is done.
// garderValeurs: each set through Completer_Jeu_Enregistre (the native
// library reader: what the file stored is kept).
void Completer_Conditions_Librairie(ToolListe& librairie, bool garderValeurs = false);

// Operation type (OperationMatiere::TypeOperation) of the dictionary's
// operation of exactly that name; 0 when none.
int Numero_Operation(const QString& nom);
// 0 (roughing) when the operation of exactly that name is a roughing one,
// 1 (finishing) otherwise; -1 when no operation has that name.
int Mode_Operation(const QString& nom);

// Position (1 .. upper bound) of the first set with the same WorkMat, ToolMat,
// WorkGroup and TypeOfApplication (exact); 0 when none.
int Recherche_Condition_Identique(const CutParam& param, const VBArray<CutParam>& sets);

// Whether the element of a copied tree node has cutting data, from the node's
// key ("Outil_<n>": n a position in Tool_Ind; "Assm_<n>": an assembly):
// 1 when the element has sets of its own, -1 when an assembly has none but
// its cutter has, 0 otherwise.
int Presence_Conditions_Usinage(const QString& cle);

// The search of the library by cutting conditions: hides every cutter,
// component and assembly, then shows the cutters (dansOutils) and the
// assemblies (dansAssemblages) that have a set for the machined material
// (required), the operation and the tool material (empty: any), validated
// when valideSeul, on a cutter of that diameter and teeth (0: any). An
// assembly whose cutter is shown is shown too. `legende` receives the search
// window's caption ("3 Outil(s) 5 Assemblé(s)"). Returns 1, or 0 after an
// error (shown in a message box).
int RechercheOutilConditions(int dansOutils, int dansAssemblages, int valideSeul, float diametre, int dents,
                             const QString& matiere, const QString& operation, const QString& matiereOutil,
                             QString* legende = nullptr);

// What the search does in the main window, installed by it at start-up:
// set its filter flag (FiltreActif = -1) and rebuild the library tree flat,
// groups expanded, without counts (Remplir_Arbre_Plat 1). Empty: skipped.
struct Hooks {
    std::function<void()> filtreActif;
    std::function<void()> remplirArbrePlat;
};
Hooks& hooks();

// The roundings of the calculator, exposed for the editors and the tests.
// R: nearest integer, halves to even; false when the result is not a 32-bit integer.
bool Arrondi_Entier(double x, int& resultat);
// H: nearest multiple of 100 (halves of a hundred to even).
bool Arrondi_Centaine(double n, int& resultat);

} // namespace Gestion_Conditions_usinage
