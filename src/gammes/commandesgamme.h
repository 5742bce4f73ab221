#pragma once
// The commands that change the structure of the gamme grid: adding the
// operation chosen in the choice grid (at a pending marker or at the end,
// opening a phase when the machine changes), insertion markers, deleting a
// phase or an operation, changing a phase's machine, and the operation
// clipboard.
//
// The grid is the working copy; GammeCourante is brought in line with it
// before the commands that read or change the record (copy, paste and the
// deletions), so that operations added and cells edited since the last read
// are never lost.

#include "gammes/grillegamme.h"

#include <QString>
#include <functional>

namespace GestGammes {

// The row of a tree key: a phase key is the text of its row's column 0, an
// operation key text 14202, a blank and the operation's number. 0 when none.
int Ligne_De_Cle(const GrilleGamme& grille, const QString& cle);

// True when column 0 of the row, up to its first blank and trimmed, is the
// phase text (14200).
bool Est_Ligne_Phase(const GrilleGamme& grille, int r);
// True when column 0, up to its first blank, is a number (an operation row).
bool Est_Ligne_Numero(const GrilleGamme& grille, int r);
// The machine of a phase row: the text after the last ":" of column 1, trimmed.
QString Machine_Ligne(const GrilleGamme& grille, int r);

// Renumbers the rows up to the one before the empty last row. With
// operationsSeules: from row q + 1, every operation number grows by r.
// Without: from row q, every phase number grows by s and every operation
// number by r.
void Renumeroter_Lignes(GrilleGamme& grille, bool operationsSeules, int q, int r, int s);

// A phase row (text 14200 and q; name, " : " and group) inserted at row
// p + q, or at `ligne` when given.
void Ajout_Ligne_Phase(GrilleGamme& grille, int p, int q, const QString& nom, const QString& groupe, int ligne = -1);

// The operation row built from the choice grid's current row and the filter
// combos, numbered n, inserted at row n + q or at `ligne` when given.
void Export_Operation(GrilleGamme& grille, int n, int q, int ligne = -1);

// The rebuilt GammeCourante: header kept, phases and operations from the grid.
void Gamme_Depuis_Grille(const GrilleGamme& grille);

class CommandesGamme {
public:
    explicit CommandesGamme(GrilleGamme& grille) : grille_(grille) {}

    // What the window does after a change: rebuild the tree, mark the
    // caption modified, redraw grid and tree from GammeCourante (paste),
    // whiten the header (paste).
    std::function<void()> reconstruireArbre;
    std::function<void()> marquerModifie;
    std::function<void()> redessiner;
    std::function<void()> blanchirEntete;

    // Adds the choice grid's current row to the gamme grid. Returns true
    // when an operation row was added.
    bool Ajouter_Operation();

    // Inserts a marker row ("PH" before a phase, "OP" before an operation)
    // at the key's row; refused with text 1307 while one is pending.
    void Marquer_Insertion(const QString& cle);

    // Deletes a phase and its operation rows after the question; -1 when
    // deleted, 0 when refused. Counters and machine updated in place.
    int Supprimer_Lignes_Phase(const QString& cle, qint16& phase, qint16& operation, QString& machine,
                               bool majMachine);
    // Removes one operation row and renumbers the later ones.
    void Supprimer_Ligne_Operation(const QString& cle, qint16& operation);
    // True when the operation of the key is the only one of its phase.
    bool Operation_Unique(const QString& cle) const;

    // The menu's deletions (entries 1 and 3): grid, and record where the
    // record changes.
    void Supprimer_Phase_Cle(const QString& cle);
    void Supprimer_Operation_Cle(const QString& cle);

    // The machine box: LigneMachine and MachineCourante from the phase row of
    // the key; false when the key is no phase row.
    bool Editer_Machine_Phase(const QString& cle);
    // The machine typed in the box, committed on Enter or leaving the box.
    void Valider_Machine(const QString& machine);

    // The clipboard.
    void Copier_Operation(const QString& cle);
    void Coller_Operation(const QString& cle);
    static bool Presse_Papier_Plein();

private:
    // The phase row's position among the phase rows (1-based), 0 when none.
    int positionPhase(int ligne) const;
    int phaseAuDessus(int ligne) const;
    int derniereOperation(int avant) const;
    void fin();

    GrilleGamme& grille_;
};

} // namespace GestGammes
