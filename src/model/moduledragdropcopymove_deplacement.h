#pragma once
// Moving and copying library elements and folders between folders, as the
// library tree's paste and drop do, and moving a magazine pocket onto
// another. Everything works on the model (Librairie, the folder list); a move
// or copy that changed the library marks it modified and asks for one tree
// rebuild.
//
// Keys are those of the library tree: "Comp_n" and "Outil_n" (n a position in
// Comp_Ind and Tool_Ind), "Assm_n" (an index in Tools), "Tset_n" (a pocket),
// "LIB/a/b" (a folder), "LIB" (the root). A target given as "", "LIB" or one
// of the group keys "LIB_CMP", "LIB_TOOL", "LIB_ASSEMBLY_TOOL" is the root.
//
// While working the routines keep the keys of elementcopie.h: CleDestination
// (the target folder's key, "" for the root), CleDossierSource (the folder
// moved or copied) and CleCible (the folder the element being handled lands
// in). A folder's new key is CleDestination followed by what follows its
// source's parent path in its old key: LIB/a/b onto LIB/c gives LIB/c/b and
// its sub-folder LIB/a/b/d gives LIB/c/b/d; at the root LIB/b.

#include <QString>

namespace ModuleDragDropCopyMove {

enum class Refus {
    Aucun,
    SourceAbsente,        // the key names no element, folder or pocket of the library
    CibleInvalide,        // the target is neither the root nor a listed folder (a pocket for a pocket)
    DossierDansLuiMeme,   // a folder moved into itself or into one of its sub-folders
};

struct Resultat {
    bool modifie = false;  // the library changed
    Refus refus = Refus::Aucun;
    // The key the handled node bears afterwards: a moved element keeps its
    // key, a moved folder has its new key, a copy the key of the new element
    // or folder.
    QString cle;
};

// The relative folder path of a folder key: "LIB/a/b" -> "a/b"; "" for the
// root ("" or "LIB").
QString Chemin_Dossier(const QString& cle);
// The new key of a folder moved or copied (see above).
QString Nouvelle_Cle_Dossier(const QString& ancienne, const QString& destination, const QString& dossierSource);

// Moves an element or a folder with everything below it into the target
// folder. A moved element keeps its key and becomes the selection; a folder's
// records and the elements below it take the new path (when a folder of the
// new key is already listed, the two are merged). A pocket onto a pocket
// moves as Deplacer_Poche does; any other pairing with a pocket does nothing.
Resultat Deplacer_Noeud(const QString& source, const QString& cible);

// Copies an element or a folder with everything below it into the target
// folder. A copied element is a new record, listed as stand-alone (a copied
// assembly gets a new cutter and new components, not listed); a copied
// folder is registered, unless a folder of its new key is listed already,
// in which case its content is copied into that folder (so a folder copied
// onto its own parent duplicates its content in place). Only what the
// library held before the copy is copied.
Resultat Copier_Noeud(const QString& source, const QString& cible);

// Pastes a detail copy: "Comp_i" (Holders), "Outil_i" (Cutters) as a new
// stand-alone component or cutter, "Assm_i" (Tools) as an assembly copy.
Resultat Coller_Detail(const QString& cle, const QString& cible);

// Moves pocket `source` onto pocket `cible`: the target becomes the selected
// pocket (Sel_Tset); a reserved target (Property "F") receives nothing.
// Otherwise the target becomes a copy of the source with its own Number, the
// source an empty pocket keeping its Number, and the element selections are
// cleared. True when the pockets changed.
bool Deplacer_Poche(int source, int cible);

} // namespace ModuleDragDropCopyMove
