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
#include <array>
#include <cstddef>
#include <vector>

namespace AssemblageDetection {

// One candidate as the search holds it: the chain and the few numbers the
// list needs. A search can find millions of them, so names, texts and the
// assembly record are built only when a candidate is looked at.
struct Candidat {
    int CutterIndex = 0;
    int Longueur = 0;                 // total length, whole mm
    std::array<int, 4> Chaine{};      // component indexes, cutter side first
    int Niveau = 0;                   // entries of Chaine in use
    size_t Signature = 0;             // the cutter's and last component's names when found
};

// The candidates, 1 .. count(), read as assembly records (built on demand
// from the library) with the bounds checks of the record arrays.
class CandidatsDetectes {
public:
    int count() const { return static_cast<int>(items_.size()); }
    bool isEmpty() const { return items_.empty(); }
    bool valid(int i) const { return i >= 1 && i <= count(); }
    bool inRange(int i) const { return i >= 0 && i <= count(); }
    // Candidate i as an assembly record; index 0 reads an empty one, any
    // other index outside raises vb::RuntimeError like the record arrays.
    Tool operator[](int i) const;
    // The same, never failing: an empty record outside.
    Tool get(int i) const;
    const Candidat& candidat(int i) const { return items_.at(static_cast<size_t>(i - 1)); }
    void append(const Candidat& c) { items_.push_back(c); }
    void clear() { items_.clear(); items_.shrink_to_fit(); }

    class const_iterator {
    public:
        const_iterator(const CandidatsDetectes* l, int i) : l_(l), i_(i) {}
        Tool operator*() const { return (*l_)[i_]; }
        const_iterator& operator++() { ++i_; return *this; }
        bool operator!=(const const_iterator& o) const { return i_ != o.i_; }
    private:
        const CandidatsDetectes* l_;
        int i_;
    };
    const_iterator begin() const { return {this, 1}; }
    const_iterator end() const { return {this, count() + 1}; }

private:
    std::vector<Candidat> items_;
};

struct ListeAssemblagesDetectes {
    int NbAssemblage = 0;
    CandidatsDetectes Assemblage;   // 1 .. NbAssemblage, one candidate each
    VBArray<int> Existe;            // non-zero: exists in the library or added from this list
    // Why the last search ended early (0: it did not): texts 7015 (its
    // memory budget) and 7016 (Esc).
    int Arret = 0;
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
// the setting Limite_Affichage; what was found stays in the list. Whatever
// the library and the limit, the search holds at most Budget_Candidats()
// candidates: there it stops, keeps the first found (the shorter chains come
// first) and says so on the status line; Esc stops it the same way. Its
// progress is shown on the status line.
void Detecte_Assemblages(const Cutter& cutter);
// The most candidates a search holds (about 256 MiB). Tests lower it;
// 0 restores the default.
size_t Budget_Candidats();
void Definir_Budget_Candidats(size_t n);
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
// Only the lines premier .. premier + nombre - 1 (those shown).
std::vector<Resultat> Liste_Resultats(int premier, int nombre);

} // namespace AssemblageDetection
