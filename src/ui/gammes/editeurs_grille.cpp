#include "ui/gammes/editeurs_grille.h"

#include "core/fonction_texte.h"
#include "core/ressource.h"
#include "core/vb.h"
#include "gammes/gestgammes.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/fonction_recherche.h"
#include "model/library.h"

namespace GestGammes {

namespace {

const QString DeuxPoints = QStringLiteral(":");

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

bool EditeursGrille::ligneOperation(int r) const
{
    return r >= 1 && r < grille_.rowCount() && grille_.type(r) == TypeLigne::Operation;
}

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
    sansEffet = true;
    if (r < 1 || r >= grille_.rowCount() - 1 || c < 0 || c >= NbColonnes)
        return visible_; // the empty last row (or outside the grid): nothing happens
    sansEffet = false;
    if (EditeurOuvert) {
        visible_ = Editeur::Aucun;
        EditeurOuvert = 0;
        return visible_;
    }
    LigneEditee = r;
    ColonneEditee = c;
    switch (grille_.type(r)) {
    case TypeLigne::Phase: {
        const QString cellule = grille_.texte(r, c);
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
        grille_.setTexte(r, ColTool, texte);
        QString dossier;
        const int a = Fonction_Recherche::Trouve_Assemblage(texte, dossier);
        if (a == 0) {
            grille_.setFond(r, ColTool, Rouge);
            return;
        }
        grille_.setFond(r, ColTool, Vert);
        if (!entree)
            return;
        const Tool& outil = Librairie().Tools.get(a);
        const Cutter& fraise = Librairie().Cutters.get(outil.CutterIndex);
        grille_.setTexte(r, ColGeometry, AA_Module_Conversion::Texte_Type_Outil(fraise.NumType));
        grille_.setTexte(r, ColDiameter, Texte_Decimal(fraise.Diameter));
        grille_.setTexte(r, ColCornerRadius, Texte_Decimal(fraise.CornerRad));
        grille_.setTexte(r, ColTeeth, Texte_Decimal(float(fraise.EdgeNr)));
        grille_.setTexte(r, ColSerial, Ressource::Lire_Texte(1700 + fraise.Series));
        if (vb::Val(grille_.texte(r, ColOutputLength)) == 0)
            grille_.setTexte(r, ColOutputLength, Texte_Decimal(outil.LengthOutPut));
        if (vb::Val(grille_.texte(r, ColCutLength)) == 0)
            grille_.setTexte(r, ColCutLength, Texte_Decimal(fraise.CutEdgeLen));
    } else if (colonneNombre(c)) {
        grille_.setTexte(r, c, Texte_Decimal(vb::CSng(vb::Val(texte))));
    }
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
    visible_ = Editeur::Aucun;
    signaler();
}

QString EditeursGrille::phaseEchap()
{
    visible_ = Editeur::Aucun;
    EditeurOuvert = 0;
    return Fonction::Texte_Avant_Premier(grille_.texte(LigneEditee, ColonneEditee), DeuxPoints).trimmed();
}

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

void EditeursGrille::referenceClic(const QString& reference)
{
    grille_.setTexte(LigneEditee, ColonneEditee, reference);
    const QString strategie = grille_.texte(LigneEditee, ColStrategy);
    if (Reference_Operation(strategie).isEmpty())
        Ajouter_Correspondance(strategie, reference);
}

int EditeursGrille::referenceQuitte()
{
    const QString strategie = grille_.texte(LigneEditee, ColStrategy);
    if (Reference_Operation(strategie).isEmpty())
        Ajouter_Correspondance(strategie, grille_.texte(LigneEditee, ColonneEditee));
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
