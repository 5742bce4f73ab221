#pragma once
// The private drag format of the library tree: a node dragged from the tree
// carries its key ("Outil_3", "Assm_2", "Folder_…") as UTF-8 under this type,
// so that only our own trees and panes accept it.

inline constexpr char MimeCleNoeud[] = "application/x-tallemo-node-key";
