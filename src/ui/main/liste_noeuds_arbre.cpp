#include "ui/main/liste_noeuds_arbre.h"

#include "ui/main/arbrecles.h"

#include <QTreeWidget>

namespace ECRITURE_TEBIS_TXF {

int Niveau_Noeud(const QTreeWidgetItem* noeud)
{
    int n = 0;
    for (const QTreeWidgetItem* p = noeud ? noeud->parent() : nullptr; p; p = p->parent())
        ++n;
    return n;
}

const QTreeWidgetItem* Trouve_Racine_Arbre(const QTreeWidget* arbre)
{
    if (!arbre || arbre->topLevelItemCount() == 0)
        return nullptr;
    return arbre->topLevelItem(0);
}

void Liste_Noeuds_Enfants(const QTreeWidgetItem* noeud, QList<NoeudArbre>& liste)
{
    for (int i = 0; i < noeud->childCount(); ++i) {
        const QTreeWidgetItem* enfant = noeud->child(i);
        liste.append({Cle_Noeud(ArbreCles::cle(enfant)), enfant->text(0), Niveau_Noeud(enfant)});
        Liste_Noeuds_Enfants(enfant, liste);
    }
}

QList<NoeudArbre> Liste_Noeuds_Arbre(const QTreeWidget* arbre)
{
    QList<NoeudArbre> liste;
    const QTreeWidgetItem* racine = Trouve_Racine_Arbre(arbre);
    if (!racine)
        return liste;
    liste.append({Cle_Noeud(ArbreCles::cle(racine)), racine->text(0), 0});
    Liste_Noeuds_Enfants(racine, liste);
    for (int i = 1; i < arbre->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* r = arbre->topLevelItem(i);
        liste.append({QString(), r->text(0), 0});
        Liste_Noeuds_Enfants(r, liste);
    }
    return liste;
}

} // namespace ECRITURE_TEBIS_TXF
