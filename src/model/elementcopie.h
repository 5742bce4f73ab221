#pragma once
// The library tree's clipboard (ElementCopie): the node cut or copied for a
// later paste, and the keys the move and copy routines keep while they work.
//
// Cle is the node's key ("Outil_3", "Assm_2", "LIB/a/b"); for a detail copy
// (Operation 2) "Comp_" or "Outil_" followed by an index in Holders or
// Cutters, or "Assm_" followed by an index in Tools. Texte and Image are the
// node's text and image key. An empty Cle means the clipboard is empty.
//
// Element keys of the library tree are list positions: the fingerprint below
// (the record the key named, and that record's identifiers when it was kept)
// lets the window tell, after a rebuild, whether the key still names the
// same element.

#include <QString>

struct NoeudCopie {
    QString Cle;
    QString Texte;
    QString Image;
    int Operation = 0;     // 0 cut, 1 copy, 2 detail copy of a cutter or component

    // Fingerprint of the element the key named when it was kept: its record
    // (index in Holders or Cutters; for an assembly, its cutter's index in
    // Cutters) and the record's UID and IDN.
    int Enregistrement = 0;
    QString UID;
    QString IDN;
};

// The process-wide clipboard (empty key: nothing cut or copied).
inline NoeudCopie& ElementCopie()
{
    static NoeudCopie noeud;
    return noeud;
}

// The keys of the node pasted or dropped on ("" for the root, and in a paste
// also for a group node), of the folder node last cut, copied or dragged,
// and of the folder the node being moved or copied lands in.
inline QString& CleDestination()
{
    static QString cle;
    return cle;
}
inline QString& CleDossierSource()
{
    static QString cle;
    return cle;
}
inline QString& CleCible()
{
    static QString cle;
    return cle;
}
