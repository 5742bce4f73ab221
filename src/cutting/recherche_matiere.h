#pragma once
// What the material search window does without its window: the statistics
// path a tree key designates, the criteria it gives, and the search of the
// library with them.

#include <QString>

namespace RechercheMatiere {

// Positions along the statistics tree (DataBaseMat().Arbre): material node,
// operation node, tool-material node, diameter node and teeth node; 0 below
// the depth of the key.
struct Noeuds {
    int Matiere = 0;
    int Operation = 0;
    int Outil = 0;
    int Diametre = 0;
    int Dents = 0;
    bool operator==(const Noeuds&) const = default;
};
// A "PU" key of the statistics branch gives its path; any other key gives zeros.
Noeuds Noeuds_Depuis_Cle(const QString& cle);

struct Criteres {
    QString Matiere;      // machined material ("" when no material node)
    QString Operation;    // "" for any
    QString MatiereOutil; // "" for any
    float Diametre = 0;   // 0 for any
    int Dents = 0;        // 0 for any
};
// The names and values of the nodes of a path; a node that no longer exists
// gives an empty name (or 0) from it downwards.
Criteres Criteres_Recherche(const Noeuds& n);

// The double click: with a material node, the library filtered to the
// cutters (outils non-zero) and assemblies (assemblages non-zero) with
// matching sets (validated only when valides is non-zero), `legende`
// receiving "n Outil(s) m Assemblé(s)"; without one, every element shown
// again and nothing searched (legende untouched). Returns 1 when a search
// ran, 0 otherwise.
int Rechercher(const Noeuds& n, int outils, int assemblages, int valides, QString* legende);

} // namespace RechercheMatiere
