#pragma once
// Choosing an operation for the gamme: the cutting-parameter sets of the
// library's assemblies narrowed by the gamme's material and six filters in
// cascade (group, mode, operation, tool type, series, diameter), then listed
// one row per set in the choice grid.
//
// The filter lists and the choice grid are held here as texts; the editor
// window shows them in its combos and its table and writes the user's
// choices back before running the validation routines.

#include <QList>
#include <QString>
#include <QStringList>
#include <climits>
#include <functional>

struct CutParam;
struct Cutter;
struct Tool;

namespace Module_Affichage_Gamme {

// One filter combo: its items (sorted as text, or in the order found) with
// a code kept beside each (the mode's TypeOfUse), and its text.
struct ListeFiltre {
    QStringList Items;
    QList<int> Codes;
    QString Texte;
    bool Triee = true;

    // Empties the list and the text.
    void Vider();
    // Adds an item at its place (sorted lists) or at the end.
    void Ajouter(const QString& texte, int code = 0);
    // The code of the item whose text is Texte; AucunCode when none.
    int Code() const;
};

inline constexpr int AucunCode = INT_MIN;

// True when the list holds the text; an empty text always counts as present.
bool Existe_Dans_Liste(const ListeFiltre& liste, const QString& texte);

// Number of columns of the choice grid.
inline constexpr int NbColonnesChoix = 19;

// The frame "Sélection Opération": material, filters, filter values and the
// choice grid (row 0 the titles).
struct SelectionOperation {
    QString CBMat;
    ListeFiltre CBGroupe{{}, {}, {}, false};
    ListeFiltre CBMode;
    ListeFiltre CBOperation;
    ListeFiltre CBTypeOutil;
    ListeFiltre CBSerie;
    ListeFiltre CBDiametre;

    QString FiltreMatiere;
    QString FiltreGroupe;
    QString FiltreMode;
    int FiltreModeCode = AucunCode; // TypeOfUse of the mode chosen
    QString FiltreOperation;
    QString FiltreTypeOutil;
    qint16 FiltreSerie = 0;
    float FiltreDiametre = 0;

    QList<QStringList> GridChoix{QStringList()};
    int LigneChoix = 0; // the choice grid's current row

    void reset() { *this = SelectionOperation(); }
    // The six filter combos emptied.
    void Vider_Filtres();
};

SelectionOperation& selection();

// What the window does for these routines.
struct Crochets {
    // The choice grid's 3D view emptied (the titles routine).
    std::function<void()> viderVue;
};
Crochets& crochets();

// The values a set offers to the filters.
QString Texte_Mode(int typeOfUse);
QString Texte_Serie(int serie);

// The cascade: each refills its filter from the sets that pass the filters
// before it, chooses its only item by itself and goes on to the next.
void RechercheGroupe();
void RechercheMode();
void RechercheOperation();
void RechercheTypeOutil();
void RechercheSerie();
void RechercheDiametre();
// Lists the sets that pass every filter; the mode is not tested when
// toutMode is set.
void RemplirChoix(bool toutMode);
// The choice grid back to its title row and one empty row.
void Titres_Colonne_Choix();
QStringList Titres_Choix();

// Validation of the material and of the filter combos: the later combos are
// emptied and the next routine runs.
void CBMat_Validate(const QString& matiere);
void CBGroupe_Validate();
void CBMode_Validate();
void CBOperation_Validate();
void CBTypeOutil_Validate();
void CBSerie_Validate();

// The name of a new operation from the template (setting NomOperationFAO):
// its tokens replaced in order, every occurrence, case counting.
QString Nom_Operation(const QString& modele, int numero, const QString& operation, const QStringList& ligneChoix,
                      const QString& typeOutil);

} // namespace Module_Affichage_Gamme
