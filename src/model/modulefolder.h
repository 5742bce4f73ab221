#pragma once
// The library's folder list (model::Dossiers / model::NbDossier): adding
// folders, making sure a path exists, finding, rebuilding from the elements,
// renaming and deleting a folder with everything below it.
//
// A relative folder path is "a/b" (what elements store in OrigineFolder); a
// folder key is "LIB/" followed by it; the root's key is "LIB".

#include "model/library.h"

#include <QString>
#include <functional>

namespace ModuleFolder {

// Adds one folder (no parents): a text beginning "LIB/" is the key itself,
// any other text a relative path. Nothing is added when the key is listed.
void Ajouter_Folder(const QString& text);
// Adds the folder of every prefix of a relative path (a, a/b, a/b/c) that is
// not listed yet. An empty path (the root) adds nothing.
void Creer_Chemin_Folder(const QString& path);
// For a directory met below model::DossierImport() during a folder import:
// the element's relative folder path ("\" and "/" both separate levels); its
// folders are registered the first time the path is met (Import_Folders).
QString Folder_Depuis_Repertoire(const QString& directory);
// Index in Dossiers of the first entry whose Chemin equals the key; 0 when none.
int Trouver_Folder(const QString& key);
// Empties the list and rebuilds it from the elements' folders (stand-alone
// components, stand-alone cutters, assemblies).
void Reconstruire_Folders();
// Empties the folder list (the library is cleared): the selected folder goes
// with it (the folder-deleted hook runs); no tree rebuild is requested.
void Vider_Folders();
// Renames a folder and everything below it (folders and elements).
void RenomerFolder(const QString& oldKey, const QString& newKey);
// Asks for confirmation, then deletes the folder, its sub-folders and their
// elements and has the tree rebuilt. Returns true when deleted.
bool Supprimer_Folder(const QString& key);
// Deletes the elements of a folder and of its sub-folders.
void Supprime_element_folder(const QString& key);
// Calls Creer_Chemin_Folder(path) once for each folder whose Chemin is the key.
void Creer_Chemin_Si_Existe(const QString& key, const QString& path);

// The element deletion used by Supprime_element_folder: kind 1 component
// (n a position in Comp_Ind), 2 cutter (position in Tool_Ind), 3 assembly
// (index in Tools); returns 0 or an error number. The main window installs its
// own (tree nodes, magazine pockets, files); nullptr restores the model's.
using ElementDeleter = std::function<int(int kind, int n, int deleteFile)>;
void setElementDeleter(ElementDeleter deleter);
// The model's deletion: takes the element out of its list (a stand-alone cutter
// or component keeps its record, which may serve an assembly), removes an
// assembly's record, keeps the selection within the counts and keeps the
// pockets that refer to assemblies pointing at the same assemblies.
int supprimeElementModele(int kind, int n, int deleteFile);
// Called after a folder was deleted (the main window empties its selected
// folder there); the tree rebuild is requested in any case.
void setFolderDeletedHook(std::function<void()> hook);

// The relative form of a folder text: "LIB/a/b" -> "a/b", "LIB" -> "".
QString relatif(const QString& folder);

} // namespace ModuleFolder
