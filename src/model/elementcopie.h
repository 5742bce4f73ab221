#pragma once
// The library-tree node that the copy commands keep for a later paste
// (ElementCopie): its key ("Outil_3", "Assm_2", ...) and the text it showed,
// so that a paste can tell that the node is still the same element.

#include <QString>

struct NoeudCopie {
    QString Cle;
    QString Texte;
};

// The process-wide copied node (empty key: nothing copied).
inline NoeudCopie& ElementCopie()
{
    static NoeudCopie noeud;
    return noeud;
}
