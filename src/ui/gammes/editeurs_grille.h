#pragma once
// What the six editors laid over a cell of the gamme grid do, apart from the
// widgets themselves: which editor a click on a cell opens, and what each
// key, click and loss of focus commits into the grid. The window shows and
// hides its widgets as the answers say; tests drive this class alone.
//
// The grid is the working copy: an editor writes only into its cells (and
// backgrounds). Opening follows the grid's own rule of one click too many:
// while an editor is flagged open, the next click on the grid only closes it.

#include "gammes/grillegamme.h"

#include <QString>
#include <functional>

namespace GestGammes {

enum class Editeur { Aucun, TxtZone, TxtPhase, ImCBParcours, CBLayer, CBBoundary, MSFGColor };

class EditeursGrille {
public:
    explicit EditeursGrille(GrilleGamme& grille) : grille_(grille) {}

    // Work of the window: rebuilding the tree and setting the modified mark.
    std::function<void()> reconstruireArbre;
    std::function<void()> marquerModifie;

    // -1 from the opening of an editor until it is closed, else 0.
    int EditeurOuvert = 0;
    int LigneEditee = 0;
    int ColonneEditee = 0;
    // -1 once a colour was picked with a click in the picker.
    int CouleurChoisie = 0;

    // A mouse release (or Enter/F2) on cell (r, c). Returns the editor to
    // show (Aucun: hide every editor) and gives its starting text. On the
    // empty last row and on a marker row nothing happens: sansEffet is then
    // true and the editors stay as they were.
    Editeur ouvrir(int r, int c, QString& texte);
    bool sansEffet = false;
    // The editor shown, Aucun when none is visible.
    Editeur visible() const { return visible_; }
    // The grid scrolled: every editor hidden, the open flag kept.
    void defilement() { visible_ = Editeur::Aucun; }

    // TxtZone. Each returns the text the (hidden) box holds afterwards.
    QString zoneEntree(const QString& texte);
    QString zoneEchap();
    void zoneQuitte(const QString& texte);

    // TxtPhase.
    QString phaseEchap();
    void phaseEntree(const QString& texte);
    void phaseQuitte(const QString& texte) { phaseEntree(texte); }

    // ImCBParcours (column 3). A pick in the list puts the reference into
    // the cell; leaving appends the strategy's pair when it has none. Both
    // Enter and Esc hide it (Esc gives back the cell's text).
    void referenceClic(const QString& reference);
    // Returns the row the grid's current cell moves to.
    int referenceQuitte();
    QString referenceEchap();
    void referenceEntree() { visible_ = Editeur::Aucun; }

    // CBLayer (column 23) and CBBoundary (column 26): a pick and leaving both
    // store the combo's text; Esc hides and gives back the cell's text.
    void listeClic(const QString& texte);
    void listeQuitte(const QString& texte) { listeClic(texte); }
    QString listeEchap();
    void listeEntree() { visible_ = Editeur::Aucun; }

    // MSFGColor (column 24). A click applies the colour; leaving re-applies
    // the picker's current colour once one has been picked; Esc forgets.
    void couleurClic(qint32 couleur);
    void couleurQuitte(qint32 couleurCourante);
    void couleurEchap();

    // The grid's current cell after the last commit ((0, 0) when untouched).
    int ligneCourante = 0;
    int colonneCourante = 0;

private:
    bool ligneOperation(int r) const;
    void stockerZone(const QString& texte, bool entree);
    // The row's speeds and feeds worked out again after column c changed.
    void recalculer(int r, int c);
    void signaler();

    GrilleGamme& grille_;
    Editeur visible_ = Editeur::Aucun;
};

} // namespace GestGammes
