#pragma once
// The user's commands on the library's magazine, without their windows:
// creating and removing the magazine, filling a pocket from the tree
// clipboard or from another pocket, emptying pockets, the pocket marks,
// writing pocket numbers into the elements and resizing the magazine.
//
// Every command that changes the library marks it modified. A pocket that is
// filled or emptied carries its own position as Number, so that a pocket's
// number never contradicts its place. The window refreshes what a command
// changed through the hooks below; without them the user interface is asked
// for a tree rebuild.

#include <QString>
#include <functional>
#include <optional>

namespace Fonction_Gestion_Bibliotheque {

// Sel_Tset = 0; a library without pockets gets a one-pocket magazine
// (address mode 0, pocket 1 empty with Number 1) and the tree is rebuilt.
// With pockets present nothing else happens.
void Creer_Magasin();

// Every pocket whose TwinNumber is n loses it, each with a message box
// (text 3790, n, " -> ", that pocket's Name). Nothing without pockets.
void Efface_Reference_Jumeau(int n);

} // namespace Fonction_Gestion_Bibliotheque

namespace MagasinCommandes {

struct Hooks {
    // The node of pocket n shown again from its record (Actualise_Noeud_Tset).
    std::function<void(int n)> actualiserPoche;
    // The tree clipboard cancelled (Annul_CopierColler); empty: ElementCopie() emptied.
    std::function<void()> annulerCopierColler;
};
Hooks& hooks();

// The pocket kept by "Copier" (+n) or "Couper" (-n); 0 when none.
int& PocheCopiee();

// The library's state of this module back to its start (tests).
void reset();

// The library tree rebuilt (the magazine's own rebuild hook, else the
// user interface's request).
void Reconstruire_Arbre();

// ---- Filling pockets ----

// "Ajouter au Magasin": a magazine is created when there is none, then the
// selected assembly and the selected cutter are put into pockets (assembly
// first). apres(n) runs for each element put into pocket n, with Sel_Tset = n.
void Ajouter_Selection_Magasin(const std::function<void(int poche)>& apres);

// The Ident a pocket takes for an element: its IDN, else its name made safe
// for keys with blanks as "_"; "_1" appended once when another pocket than
// `sauf` already has it.
QString Ident_Poche(const QString& idn, const QString& nom, int sauf);

// Copy and cut: the selected pocket kept for the next paste.
void Copier_Poche(int t);
void Couper_Poche(int t);

// What a paste did.
enum class Collage {
    Rien,        // no pocket, a reserved pocket, or nothing to paste
    Element,     // a cutter or an assembly of the tree clipboard
    Copie,       // a copy of another pocket
    Coupe,       // another pocket moved here
    Refuse,      // a node that is neither a cutter nor an assembly
};
// Paste into pocket t (see the window's "Coller").
Collage Coller_Poche(int t);

// Empties pocket t (Number = t), clears the twin references to it and the
// pocket kept by copy/cut. False when t is no pocket.
bool Vider_Poche(int t);

// ---- Marks ----

// The Property that mark command i (1 "Réservé", 2 "Standard", 3 "Manuel")
// gives a pocket with Property p, occupied or not; nothing when the command
// does not apply to such a pocket.
std::optional<QString> Propriete_Suivante(int i, const QString& p, bool occupee);
// Applies mark command i to pocket t. True when the Property changed.
bool Marquer_Poche(int t, int i);

// ---- Numbers into elements ----

// The matched element of pocket t gets the pocket's Number and its Ident as
// IDN (Correspondance 1 a cutter, 2 an assembly). True when written.
bool Assigner_Poche(int t);
// The same for every pocket with an Adresse (Correspondance 1 the cutter,
// any other the assembly). Returns the number of elements written.
int Assigner_Tous();

// ---- The whole magazine ----

// Every pocket empty (the count stays, numbers 0). The tree is not rebuilt.
void Effacer_Tout();
// No magazine any more: no pockets, every element's Number 0; the tree is rebuilt.
void Supprimer_Magasin();
// The magazine gets n pockets: pockets kept up to n, new ones empty with
// Number 0; the tree is rebuilt. A negative n is refused (false).
bool Redimensionner_Magasin(int n);

} // namespace MagasinCommandes
