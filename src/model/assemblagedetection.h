#pragma once
// The automatic assembly search: for the current cutter, every chain of
// library components (tool holder or collet, extensions, basic holder) into
// which it fits, up to the spindle side, as candidate assemblies that the
// user can add to the library.
//
// The fitting rules are this search's own; they differ on purpose from those
// of assemblies built by hand (assemblage.h).

#include "model/records.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace AssemblageDetection {

struct ListeAssemblagesDetectes {
    int NbAssemblage = 0;
    VBArray<Tool> Assemblage;   // 1 .. NbAssemblage, one candidate each
    VBArray<int> Existe;        // non-zero: exists in the library or added from this list
};

// The candidates of the last search (emptied when a search starts).
ListeAssemblagesDetectes& AssemblagesDetectes();

// Search conditions, process-wide.
struct Conditions {
    int NiveauAssemblage = 3;   // components in the longest chain, 1 .. 4
    QString PlugSup;            // upper connection the spindle-side basic holder must have; "" = any
    int LgMiniAssemblage = 0;   // smallest total length, mm; 0 = no limit
};
Conditions& conditions();
inline int& NiveauAssemblage() { return conditions().NiveauAssemblage; }
inline QString& PlugSup() { return conditions().PlugSup; }
inline int& LgMiniAssemblage() { return conditions().LgMiniAssemblage; }

// The conditions a start from the main window's menu sets: level 3, any
// spindle side, no minimum length.
void Conditions_Par_Defaut();
// Empties the list and sets the default conditions (tests).
void reset();

// Fills AssemblagesDetectes with the candidates for the cutter (the current
// one, ToolListe.Sel_Tool, whose index the candidates record). Stops with a
// message box (texts 7011 .. 7013) when a level leaves more candidates than
// the setting Limite_Affichage; what was found stays in the list.
void Detecte_Assemblages(const Cutter& cutter);
// Appends the chain (indexes in ToolListe.Holders, cutter side first) as a
// candidate unless it is shorter than LgMiniAssemblage.
void Ajouter_Assemblage_Detecte(const Cutter& cutter, const std::vector<int>& chaine);
// Marks the candidates whose cutter name and component names (in order)
// match an assembly of the library.
void Marque_Assemblages_Existants();
// -1 when the diameter equals one of the sizes exactly, else 0.
int Diametre_Dans_Liste(float diametre, const VBArray<float>& liste);

// A search for the current cutter (ToolListe.Sel_Tool; 0 searches for the
// empty cutter) with the present conditions, then the marking of the
// candidates that exist: the search window's button.
void Rechercher();
// The main window's menu start: default conditions, then Rechercher().
void Rechercher_Depuis_Menu();

// Adds candidate i to the library as a new assembly and rebuilds the tree;
// nothing when it is marked existing or is not a candidate. Returns the new
// assembly's index, 0 when nothing was added. Failures end it silently.
int Ajouter_Assemblage_Librairie(int i);

// The total length of a chain in whole millimetres (halves to even at each step).
int Longueur_Totale(const Cutter& cutter, const std::vector<int>& chaine);

// One line of the result list the search window shows.
struct Resultat {
    int Index = 0;              // in AssemblagesDetectes
    QString Ident;
    int Niveau = 0;             // number of components
    float Length = 0;
    QStringList Composants;     // component names, cutter side first
    bool Existe = false;
};
std::vector<Resultat> Liste_Resultats();

} // namespace AssemblageDetection
