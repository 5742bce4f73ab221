/*
 * Turns clicks, keys and losses of focus on the gamme grid into changes of its cells, without
 * touching a widget. An opening records the cell, and the later commits and cancels work on that
 * recorded cell, so they have a meaning only after it. Text commits may look the tool up in the
 * library and then bring the row's speeds and feeds into line. The window learns the outcome from
 * the visible editor, the open flag, the current cell and the two callbacks.
 */
#include "ui/gammes/editeurs_grille.h"

#include <cfloat>
#include <cmath>

#include "core/fonction_texte.h"
#include "core/ressource.h"
#include "core/saisie_nombre.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "cutting/gestion_conditions_usinage.h"
#include "gammes/gestgammes.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/fonction_recherche.h"
#include "model/library.h"

namespace GestGammes {

namespace {

const QString DeuxPoints = QStringLiteral(":");

// Both ranges rest on the order of the column constants: a column inserted inside one becomes an
// editable number. They must match those of colonneNombre, or stockerZone would drop what was
// typed.
bool colonneTexte(int c)
{
    return c == ColName || c == ColTool || (c >= ColTol && c <= ColAe) || (c >= ColN && c <= ColOutputLength) ||
           c == ColComment || c == ColBoundary;
}

bool colonneNombre(int c)
{
    return (c >= ColTol && c <= ColAe) || (c >= ColN && c <= ColOutputLength);
}

} // namespace

// The bounds come before type(r), because LigneEditee may point past the end if rows have gone
// since the opening.
bool EditeursGrille::ligneOperation(int r) const
{
    return r >= 1 && r < grille_.rowCount() && grille_.type(r) == TypeLigne::Operation;
}

// Either callback may be unset when the class is driven without a window, and calling an empty
// std::function throws.
void EditeursGrille::signaler()
{
    if (reconstruireArbre)
        reconstruireArbre();
    if (marquerModifie)
        marquerModifie();
}

Editeur EditeursGrille::ouvrir(int r, int c, QString& texte)
{
    texte.clear();
    // Set before the bounds test, so that its early return reports a click without effect and
    // leaves the recorded cell alone.
    sansEffet = true;
    if (r < 1 || r >= grille_.rowCount() - 1 || c < 0 || c >= NbColonnes)
        return visible_; // the empty last row (or outside the grid): nothing happens
    sansEffet = false;
    // An editor still open was left (and has committed) when this click took
    // the focus: it closes, and the click opens the editor of its own cell
    // rather than being spent on closing the other one.
    if (EditeurOuvert) {
        visible_ = Editeur::Aucun;
        EditeurOuvert = 0;
    }
    LigneEditee = r;
    ColonneEditee = c;
    switch (grille_.type(r)) {
    case TypeLigne::Phase: {
        const QString cellule = grille_.texte(r, c);
        // The box edits the name only. The machine waits in etat().MachineCourante until
        // phaseEntree joins the two again.
        texte = Fonction::Texte_Avant_Dernier(cellule, DeuxPoints).trimmed();
        etat().MachineCourante = Fonction::Texte_Apres_Dernier(cellule, DeuxPoints).trimmed();
        EditeurOuvert = -1;
        visible_ = Editeur::TxtPhase;
        return visible_;
    }
    case TypeLigne::Operation:
        break;
    default:
        sansEffet = true;
        return visible_; // a marker row
    }
    if (colonneTexte(c)) {
        texte = grille_.texte(r, c);
        visible_ = Editeur::TxtZone;
    } else if (c == ColCamFunction) {
        texte = grille_.texte(r, c);
        visible_ = Editeur::ImCBParcours;
    } else if (c == ColLayer) {
        visible_ = Editeur::CBLayer;
    } else if (c == ColColor) {
        visible_ = Editeur::MSFGColor;
    } else if (c == ColBoundaryType) {
        visible_ = Editeur::CBBoundary;
    } else {
        visible_ = Editeur::Aucun;
        EditeurOuvert = 0;
        return visible_;
    }
    EditeurOuvert = -1;
    return visible_;
}

void EditeursGrille::stockerZone(const QString& texte, bool entree)
{
    const int r = LigneEditee;
    const int c = ColonneEditee;
    if (c == ColName || c == ColComment || c == ColBoundary) {
        grille_.setTexte(r, c, texte);
    } else if (c == ColTool) {
        ligneCourante = r;
        colonneCourante = ColTool;
        // Compared before the cell is overwritten; afterwards the two texts would always be equal.
        const bool nouvelOutil = grille_.texte(r, ColTool) != texte;
        grille_.setTexte(r, ColTool, texte);
        QString dossier;
        const int a = Fonction_Recherche::Trouve_Assemblage(texte, dossier);
        // An unknown tool keeps its text on a red background, and the rest of the row stays as it
        // was.
        if (a == 0) {
            grille_.setFond(r, ColTool, Rouge);
            return;
        }
        grille_.setFond(r, ColTool, Vert);
        // Another tool brings its own data, whether the box was left by Enter
        // or by a click elsewhere; the same tool confirmed by Enter only fills
        // what the row lacks.
        if (!entree && !nouvelOutil)
            return;
        const Tool& outil = Librairie().Tools.get(a);
        const Cutter& fraise = Librairie().Cutters.get(outil.CutterIndex);
        grille_.setTexte(r, ColGeometry, AA_Module_Conversion::Texte_Type_Outil(fraise.NumType));
        grille_.setTexte(r, ColDiameter, Texte_Decimal(fraise.Diameter));
        grille_.setTexte(r, ColCornerRadius, Texte_Decimal(fraise.CornerRad));
        grille_.setTexte(r, ColTeeth, Texte_Decimal(float(fraise.EdgeNr)));
        grille_.setTexte(r, ColSerial, Ressource::Lire_Texte(1700 + fraise.Series));
        // A length already in the row survives when the same tool is confirmed; only a cell that
        // reads as 0 is filled.
        if (nouvelOutil || vb::Val(grille_.texte(r, ColOutputLength)) == 0)
            grille_.setTexte(r, ColOutputLength, Texte_Decimal(outil.LengthOutPut));
        if (nouvelOutil || vb::Val(grille_.texte(r, ColCutLength)) == 0)
            grille_.setTexte(r, ColCutLength, Texte_Decimal(fraise.CutEdgeLen));
        if (nouvelOutil)
            recalculer(r, ColTool);
    } else if (colonneNombre(c)) {
        double v = 0;
        // The value is narrowed to float below, so a number such as 1e39, valid as a double but
        // beyond FLT_MAX, is refused here.
        if (!SaisieNombre::Lire(texte, v) || std::fabs(v) > double(FLT_MAX)) {
            // The cell keeps its number; the user is told why.
            ui::msgBox(SaisieNombre::Message_Refus(texte), ui::Buttons::Ok, ui::Icon::Exclamation);
            return;
        }
        grille_.setTexte(r, c, Texte_Decimal(float(v)));
        recalculer(r, c);
    }
}

void EditeursGrille::recalculer(int r, int c)
{
    // The row's conditions completed as the cutting-data calculator completes
    // a set of the gamme: N and fz are the masters. A changed N gives Vc and
    // Vf; a changed Vf gives fz; another tool keeps Vc and fz and gives N and Vf.
    if (c != ColN && c != ColVf && c != ColTool)
        return;
    QString dossier;
    const int a = Fonction_Recherche::Trouve_Assemblage(grille_.texte(r, ColTool), dossier);
    Cutter outil;
    if (a > 0) {
        const Cutter& fraise = Librairie().Cutters.get(Librairie().Tools.get(a).CutterIndex);
        outil.Diameter = fraise.Diameter;
        outil.EdgeNr = fraise.EdgeNr;
        outil.TypeTool = fraise.TypeTool;
    } else {
        outil.Diameter = float(vb::Val(grille_.texte(r, ColDiameter)));
        outil.EdgeNr = qint16(vb::Val(grille_.texte(r, ColTeeth)));
    }
    if (outil.Diameter <= 0 || (outil.TypeTool == 0 && outil.EdgeNr <= 0))
        return; // no tool to work the row out for
    // A cell that cannot be rounded to an integer counts as 0, which means a missing value below.
    auto entier = [this, r](int colonne) {
        int n = 0;
        return Gestion_Conditions_usinage::Arrondi_Entier(vb::Val(grille_.texte(r, colonne)), n) ? n : 0;
    };
    CutParam p;
    p.Vc = float(vb::Val(grille_.texte(r, ColVc)));
    p.Fz = float(vb::Val(grille_.texte(r, ColFz)));
    p.S = entier(ColN);
    p.F1 = entier(ColVf);
    p.F2 = entier(ColVp);
    // The values that must give way are cleared so that their old numbers cannot stand: Vc after a
    // new N, fz after a new Vf, N and Vf together after another tool.
    if (c == ColN)
        p.Vc = 0;
    else if (c == ColVf)
        p.Fz = 0;
    else
        p.S = p.F1 = 0;
    Gestion_Conditions_usinage::Calcul_Conditions_Coupe(outil, p, 0, -1);
    // Without a computed speed the row keeps its texts instead of receiving zeros. Another tool
    // must give a feed as well.
    if (p.S == 0 || (c == ColTool && p.F1 == 0))
        return; // nothing to work the row out from
    grille_.setTexte(r, ColVc, Texte_Vc(p.Vc));
    grille_.setTexte(r, ColFz, Texte_Fz(p.Fz));
    grille_.setTexte(r, ColN, Texte_Decimal(float(p.S)));
    grille_.setTexte(r, ColVf, Texte_Decimal(float(p.F1)));
}

QString EditeursGrille::zoneEntree(const QString& texte)
{
    if (ligneOperation(LigneEditee))
        stockerZone(texte, true);
    visible_ = Editeur::Aucun;
    signaler();
    EditeurOuvert = 0;
    return texte;
}

// Nothing is written while the box is open, so cancelling only reads the cell again, and no
// callback runs.
QString EditeursGrille::zoneEchap()
{
    visible_ = Editeur::Aucun;
    EditeurOuvert = 0;
    return grille_.texte(LigneEditee, ColonneEditee);
}

void EditeursGrille::zoneQuitte(const QString& texte)
{
    if (ligneOperation(LigneEditee))
        stockerZone(texte, false);
    // Unlike zoneEntree, this leaves EditeurOuvert at -1; the next opening on a valid cell resets
    // it.
    visible_ = Editeur::Aucun;
    signaler();
}

QString EditeursGrille::phaseEchap()
{
    visible_ = Editeur::Aucun;
    EditeurOuvert = 0;
    return Fonction::Texte_Avant_Premier(grille_.texte(LigneEditee, ColonneEditee), DeuxPoints).trimmed();
}

// Writes only if the name column was opened and its cell is not empty, but closes the box and runs
// the callbacks in any case. With "Ebauche" typed and "M1" as machine, the cell becomes "Ebauche :
// M1".
void EditeursGrille::phaseEntree(const QString& texte)
{
    const int r = LigneEditee;
    if (r >= 1 && r < grille_.rowCount() && !grille_.texte(r, ColName).isEmpty() && ColonneEditee == ColName) {
        ligneCourante = r;
        colonneCourante = ColName;
        grille_.setTexte(r, ColName, texte + QStringLiteral(" : ") + etat().MachineCourante);
    }
    visible_ = Editeur::Aucun;
    EditeurOuvert = 0;
    signaler();
}

// A reference chosen for a strategy joins the correspondence table unless
// the table pairs them already, so that the operation check finds it.
namespace {
void retenirReference(const QString& strategie, const QString& reference)
{
    if (!Correspondance_Existe(strategie, reference))
        Ajouter_Correspondance(strategie, reference);
}
} // namespace

void EditeursGrille::referenceClic(const QString& reference)
{
    grille_.setTexte(LigneEditee, ColonneEditee, reference);
    retenirReference(grille_.texte(LigneEditee, ColStrategy), reference);
}

// The pair is read from the cell, not from the box, so text typed without a pick is not stored.
// The current cell then moves down, at most to the last row: in a grid of 10 rows, leaving row 9
// stays on row 9.
int EditeursGrille::referenceQuitte()
{
    retenirReference(grille_.texte(LigneEditee, ColStrategy), grille_.texte(LigneEditee, ColonneEditee));
    visible_ = Editeur::Aucun;
    ligneCourante = qMin(LigneEditee + 1, grille_.rowCount() - 1);
    colonneCourante = ColonneEditee;
    return ligneCourante;
}

QString EditeursGrille::referenceEchap()
{
    visible_ = Editeur::Aucun;
    return grille_.texte(LigneEditee, ColonneEditee);
}

void EditeursGrille::listeClic(const QString& texte)
{
    grille_.setTexte(LigneEditee, ColonneEditee, texte);
}

QString EditeursGrille::listeEchap()
{
    visible_ = Editeur::Aucun;
    return grille_.texte(LigneEditee, ColonneEditee);
}

// The -1 set here makes couleurQuitte apply the picker's current colour again at each loss of
// focus, until couleurEchap puts the flag back to 0.
void EditeursGrille::couleurClic(qint32 couleur)
{
    grille_.setFond(LigneEditee, ColonneEditee, couleur);
    ligneCourante = qMin(LigneEditee + 1, grille_.rowCount() - 1);
    colonneCourante = ColonneEditee;
    visible_ = Editeur::Aucun;
    CouleurChoisie = -1;
}

void EditeursGrille::couleurQuitte(qint32 couleurCourante)
{
    if (CouleurChoisie == -1)
        couleurClic(couleurCourante);
}

void EditeursGrille::couleurEchap()
{
    visible_ = Editeur::Aucun;
    CouleurChoisie = 0;
}

} // namespace GestGammes
