#pragma once
// Assemblies edited by hand: how two connections fit when the user builds an
// assembly, the filters that show in the library tree what can extend or be
// inserted into the edited assembly, removing a component (and those that no
// longer fit after it), turning a component into the cutter's shank and
// deleting an assembly.
//
// The automatic assembly search has fitting rules of its own
// (assemblagedetection.h) and does not use the tests of this module.
//
// Every procedure catches its own failures and shows
// "ERROR SubRoutine <name> in Module Assemblage  <number>-<description>";
// what it changed before the failure stays.

#include "model/vbarray.h"

#include <QString>
#include <functional>
#include <vector>

struct Cutter;
struct Holder;

namespace Assemblage {

// The state of the assembly pane and of the element filters, process-wide.
struct EtatAssemblage {
    int IdAssemblageEdite = 0;       // assembly open in the assembly pane, 0 = none
    int IdComposantAssemblage = 0;   // position selected in that pane
    int PositionInsertion = 0;       // stack position marked for the next component dropped, 0 = none
    // -1 while the pane shows an assembly just created around a library
    // element and not changed since; 0 otherwise. Marking the library
    // modified makes such an assembly permanent.
    int EditionAssemblage = 0;
    // The element that assembly was created around (kind 1 component,
    // 2 cutter; index in Holders or Cutters) and its AssemblyOnly before the
    // creation, given back when the assembly is dropped unchanged.
    int GenreSourceNouvelAssemblage = 0;
    int IndexSourceNouvelAssemblage = 0;
    int AssemblyOnlySourceNouvelAssemblage = 0;
    int DernierAssemblageClique = 0; // assembly whose tree node was clicked last
    int FiltreActif = 0;             // -1 while an element filter hides elements
    // The caption the element-search dialog shows after the last selection
    // ("3 Outil(s) 2 Composant(s) 1 Assemblé(s)"); the dialog reads it.
    QString LegendeRecherche;
};
EtatAssemblage& etat();
// Back to the start state (tests, a new library).
void reset();

// What a filter does in the main window, installed by it at start-up: rebuild
// the library tree flat, groups opened, without counts (Remplir_Arbre_Plat
// with a non-zero flag), and show the counts in the element-search dialog's
// caption. Without the first the tree rebuild of the user interface is asked.
struct Hooks {
    std::function<void()> remplirArbrePlat;
    std::function<void(const QString&)> legendeRecherche;
    // The tree flat with the element counts (Remplir_Arbre_Plat with 0).
    std::function<void()> remplirArbrePlatCompte;
    // The detail panel refreshed and its tree rebuilt (Detail_Outil with 0).
    std::function<void()> detailOutil;
    // The 3D view repainted with the current selection (Pic_Paint).
    std::function<void()> dessinerVue;
    // The component's cone rebuilt from the connection file (Add_Replace_Cone);
    // flag -1 asks for no message when the connection has no entry.
    std::function<void(Holder&, int flag)> addReplaceCone;
    // After the library was marked modified: the window shows it again once
    // the running command has finished.
    std::function<void()> apresModification;
};
Hooks& hooks();

// The default body profile that a cutter without one receives before a
// component is merged into its shank. The geometry layer installs it
// (AA_Module_Conversion::Creer_Profil_Corps); without it the cutter keeps an
// empty profile and receives the component's points only.
using ProfilCorpsFn = std::function<int(Cutter&)>;
void installerProfilCorps(ProfilCorpsFn fn);

// Marks the library modified: the main window's caption becomes text 3
// followed by " *" (once). An assembly just created in the pane becomes
// permanent (EditionAssemblage 0).
void Signale_Modification();

// --- Connection tests of hand-built assemblies ------------------------------

// True when the cutter's connection fits the component's lower connection;
// false after showing text 1306.
bool Compatibilite_Outil(int cutterIndex, int holderIndex);
// True when the upper connection of the lower component fits the lower
// connection of the one above it; false after showing text 1305 and the two
// connection names.
bool Compatibilite_Composant(int lowerIndex, int upperIndex);

// --- Filters of the library tree --------------------------------------------

// Hides every cutter, component and assembly that fails the criteria and shows
// the rest; FiltreActif becomes -1 and the tree is rebuilt. An empty size list
// is not tested. Returns 1, 0 after an error.
int SelectionComposant(float diamMin, float diamMax, int modeDiametre, int flagOutil, int flagComposant,
                       int flagAssemblage, const QString& nomHaut, const QString& nomBas, float taille2,
                       float taille, const QString& nomBroche, const VBArray<float>& listeTailles = {});

// Shows the library elements that can extend the edited assembly.
void Filtrer_Elements_Assemblage();
// Shows the components that can be inserted at a position of the edited assembly.
void Inserer_Element_Assemblage(int position);

// --- Edits ------------------------------------------------------------------

// Removes the component at the position and every following one that no
// longer fits, then refilters.
void Supprimer_Element_Assemblage(int assemblage, int position);
// Merges the component selected in the pane into the edited assembly's cutter
// as its shank.
void Convertir_En_Queue_Outil();
// Removes the assembly; the pockets that held it are emptied, the pockets and
// indexes that named later assemblies follow them down. Returns the new
// NB_Assm, 0 when the index is not an assembly.
int Supprime_Assemblage(int n);
// The same for several assemblies at once (indexes ascending), in one pass
// over the array and the pockets.
int Supprime_Assemblages(const std::vector<int>& ascending);

// Building by hand (the assembly pane's commands). Each change refilters and
// marks the library modified.
// A new empty assembly (text 1642) in a folder; returns its index.
int Nouvel_Assemblage(const QString& dossier);
// Places a library cutter into the assembly.
bool Placer_Outil(int assemblage, int cutterIndex);
// Appends a component on the spindle side after testing it against its new
// neighbour; false (and nothing changed) when it does not fit.
bool Ajouter_Composant(int assemblage, int holderIndex);
// Inserts a component at a position (1 .. NbHolder + 1), moving the component
// there and those above it up by one.
bool Inserer_Composant(int assemblage, int position, int holderIndex);

// --- Magazine pockets ---------------------------------------------------------

// Links pocket i to its element and fills its missing values: the pocket's
// number becomes i; an empty pocket is linked to nothing; otherwise the
// assembly with the pocket's name and folder (or, failing that, with its
// ident), else the cutter with its name and folder. Each dimension of the
// pocket that is 0 takes the element's value. A pocket whose element is not
// found is marked "E" and loses its folder, path and address.
// 1 for an empty pocket or one whose element was not found, 0 when linked.
// A failure is reported on the status line and gives 0.
int ValideExistanceTset(int i);

// --- Magazine pockets of deleted elements -----------------------------------

// Empties every pocket that holds the element (kind 1 cutter, 2 assembly) at
// that index. When the element's record was taken out of its array, the
// pockets of the same kind that named later records follow them down.
// Returns the last pocket emptied, 0 when none.
int Vider_Poches_Element(int index, int kind, bool enregistrementRetire);

} // namespace Assemblage

// The names the rest of the program uses for the pane's state.
inline int& FiltreActif() { return Assemblage::etat().FiltreActif; }
inline int& IdAssemblageEdite() { return Assemblage::etat().IdAssemblageEdite; }
inline int& IdComposantAssemblage() { return Assemblage::etat().IdComposantAssemblage; }
inline int& DernierAssemblageClique() { return Assemblage::etat().DernierAssemblageClique; }
inline int& PositionInsertion() { return Assemblage::etat().PositionInsertion; }
inline int& EditionAssemblage() { return Assemblage::etat().EditionAssemblage; }
