#pragma once
// New elements, tree keys and the sharing rules of the library.
//
// Sharing: an assembly built by hand holds library elements themselves (their
// indexes in Cutters/Holders), so a change to such an element is seen by every
// assembly holding it; a reader instead creates private copies (AssemblyOnly 1,
// not listed) for the cutter and components nested in each assembly it reads.

#include "model/records.h"

#include <QString>

namespace model {

// The relative folder of a selected folder key: "LIB/a/b" -> "a/b", the root
// ("LIB" or empty) -> "". A text that is already a relative path is kept.
QString folderOfKey(const QString& key);

// Values of a new element made with the command for a new element, filed in
// the folder whose key is selected in the tree.
Cutter newCutter(const QString& selectedFolderKey);
Holder newHolder(const QString& selectedFolderKey);
Tool newTool(const QString& selectedFolderKey);

// A reader's private copies for an assembly: appended with AssemblyOnly 1,
// not listed. Return the index in Cutters/Holders.
int addPrivateCutter(ToolListe& lib, Cutter c);
int addPrivateHolder(ToolListe& lib, Holder h);

// Tree keys: "Outil_" + n (n = position in Tool_Ind), "Comp_" + n (position in
// Comp_Ind), "Assm_" + n (index in Tools), "Tset_" + n (index in Tsets).
enum class TreeKind { None, Cutter, Component, Assembly, Pocket };
QString treeKey(TreeKind kind, int n);
struct TreeKeyRef {
    TreeKind kind = TreeKind::None;
    int n = 0;
};
// Parses a key; folders, roots, groups and malformed keys give None.
TreeKeyRef parseTreeKey(const QString& key);
// The index in the key kind's array (Cutters, Holders, Tools, Tsets) of the
// element the key names in this library, 0 when it names none.
int elementIndex(const ToolListe& lib, const QString& key);

} // namespace model
