#pragma once
// Deleting, creating and renaming library elements, without any window: the
// library tree is rebuilt by the caller afterwards (node keys are list
// positions and change with the lists). Every change marks the library
// modified.

#include <QString>

struct Cutter;
struct Holder;

namespace Fonction_Gestion_Bibliotheque {

// Deletes one element. Kind 1: the component at position n of Comp_Ind; 2: the
// cutter at position n of Tool_Ind; 3: the assembly n of Tools.
// A stand-alone component or cutter only leaves its list (its record may still
// serve an assembly); the later positions move up and the selection is kept
// within the new count. Magazine pockets holding the cutter or the assembly
// are emptied, with text 1172 shown once; an assembly's record is removed
// (Assemblage::Supprime_Assemblage), its cutter and components stay.
// deleteFile non-zero also removes the element's OriginalFile from the disk,
// and only when it names a regular file.
// Returns 0 (also when n is not positive or the kind is none of these), or
// the error number after the error box.
int Supprime_Element(int kind, int n, int deleteFile);

// The file that Supprime_Element with deleteFile would remove: the element's
// OriginalFile when it names a regular file, else "" (nothing would be removed).
QString Fichier_Element(int kind, int n);

// --- Creation ---------------------------------------------------------------

// The records a new cutter and a new component start from: empty or zero
// except the values that let them be drawn and exported at once.
Cutter Outil_Par_Defaut();
Holder Composant_Par_Defaut();

// A new stand-alone cutter / component in a folder: `dossier` is the folder's
// key ("LIB/a/b") or its relative path ("a/b"); "" or "LIB" is the root.
// Returns its position in Tool_Ind / Comp_Ind (the n of its tree key).
int Nouvel_Outil(const QString& dossier);
int Nouveau_Composant(const QString& dossier);
// The key of a new folder below `dossier` (a folder key, or "" for the root):
// text 1643 when that key is free, else text 1643 followed by " 2", " 3", ...
// The folder is registered in the folder list. Returns the key.
QString Nouveau_Dossier(const QString& dossier);

// --- Renaming in place -------------------------------------------------------

struct ResultatRenommage {
    enum class Cible { Rien, Composant, Outil, Assemblage, Dossier, Racine };
    Cible cible = Cible::Rien;
    QString nom;      // the name as stored (cleaned)
    QString nouvelleCle; // for a folder: its new key
};

// Applies a label typed in the library tree. By the library's selection: the
// selected component, cutter or assembly takes the text as its Ident; else the
// folder `dossierSelectionne` (its key) takes it as its last level, with every
// folder and element below it; else, when the edited node is the root "LIB",
// the library takes it as its Ident. The text is stored through Nettoie_Nom.
// A folder keeps its name when the cleaned text is empty or names another
// folder that exists. Each step that fails is passed over.
ResultatRenommage Renommer_Element(const QString& cleNoeud, const QString& texte, const QString& dossierSelectionne);

} // namespace Fonction_Gestion_Bibliotheque
