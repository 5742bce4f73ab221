#pragma once
// The builders of the library tree, the detail tree's machine table and the
// assembly tree. The library tree is never updated element by element: every
// change of the library ends with a full rebuild from the model, so node keys
// that are list positions ("Outil_3" = the third listed cutter) always match
// the lists they were built from. Nothing keeps an element's key across a
// rebuild and the selection is not kept; the groups and folders that were
// open stay open.
//
// Keys of the library tree: "LIB" (root), "LIB_CMP", "LIB_TOOL",
// "LIB_ASSEMBLY_TOOL", "LIB_TSET" (groups), "LIB/" + folder path (folders),
// "Comp_" + n (position in Comp_Ind), "Outil_" + n (position in Tool_Ind),
// "Assm_" + n (index in Tools), "Tset_" + n (index in Tsets).

#include "model/library.h"

#include <QColor>
#include <QString>
#include <functional>

class ArbreCles;

namespace Chargement_outil {

// ---- The procedures every part of the program calls (on the main window's
// trees; nothing happens when no main window exists) ----

// The rebuild after every change: by folder when Affiche_Repertoire is on,
// else by kind with counts.
void Remplir_Arbre_Librairie();
// The same rebuild for a change that moves no key (a rename, a language
// switch): the nodes open before are open again and the current node stays.
void Remplir_Arbre_Librairie_Sans_Fermer();
// View by kind: 0 = group texts with counts, groups collapsed; non-zero = no
// counts, element groups expanded (after a filter).
void Remplir_Arbre_Plat(int flag);
// View by folder, with one fallback pass after rebuilding the folder list.
void Remplir_Arbre_Repertoires();
// Adds a routine run after every rebuild of the library tree (also without a
// main window): a window that keeps an element's index checks there that the
// index still names that element.
void Ajouter_Suivi_Reconstruction(std::function<void()> suivi);
// Rewrites the text and image of pocket node "Tset_" + n (view by kind rules).
void Actualise_Noeud_Tset(int n);
// Fills the detail tree with a machine magazine table: its name, its pocket
// count and its pockets (1 .. nbPoche of poches).
void Affiche_Correspondance_Tset(const QString& nom, int nbPoche, const VBArray<Tset>& poches);
// Fills a tree with assembly a (the main window passes TreeViewAssemblage).
void Remplir_Arbre_Assemblage(ArbreCles& arbre, int a);

// ---- The same on any tree (the window's procedures above call these) ----
void construireArbrePlat(ArbreCles& arbre, int flag);
// Throws ArbreCles::ErreurCle when a folder's parent has no node yet or a key
// repeats; Remplir_Arbre_Repertoires catches it and falls back.
void construireArbreRepertoires(ArbreCles& arbre);
// View by folder with its fallback: rebuilds the folder list from the elements
// and builds once more when the first pass fails. False when the second pass
// failed too (the tree then holds what was built).
bool construireArbreRepertoiresAvecRepli(ArbreCles& arbre);
void actualiseNoeudTset(ArbreCles& arbre, int n);
void construireCorrespondanceTset(ArbreCles& arbre, const QString& nom, int nbPoche, const VBArray<Tset>& poches);

// ---- Texts, images and colours of the nodes ----
QString texteRacine(const ToolListe& lib);
// Group texts; sansCompte = the expanded form without counts.
QString texteGroupeComposants(const ToolListe& lib, bool sansCompte);
QString texteGroupeOutils(const ToolListe& lib, bool sansCompte);
QString texteGroupeAssemblages(const ToolListe& lib, bool sansCompte);
QString texteGroupeMagasin(const ToolListe& lib);
QString textePocheParType(const ToolListe& lib, int n);
QString textePocheParDossier(const ToolListe& lib, int n);
QString imageComposant(const Holder& h);
QString imageOutil(const Cutter& c);
QString imageAssemblage(const ToolListe& lib, const Tool& t);
QString imagePoche(const Tset& t);
// Text and background colours of an element node; an invalid colour is the default.
struct Couleurs {
    QColor texte;
    QColor fond;
};
Couleurs couleursOutil(const Cutter& c);
Couleurs couleursAssemblage(const ToolListe& lib, const Tool& t);

} // namespace Chargement_outil
