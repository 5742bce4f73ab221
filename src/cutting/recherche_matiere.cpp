#include "cutting/recherche_matiere.h"

#include <exception>

#include "cutting/basematiere.h"
#include "cutting/gestion_conditions_usinage.h"
#include "cutting/module_affichage_parametres.h"
#include "model/assemblage_controles.h"

namespace RechercheMatiere {

Noeuds Noeuds_Depuis_Cle(const QString& cle)
{
    const Module_Affichage_Parametres::Selection s = Module_Affichage_Parametres::Analyser_Cle(cle);
    if (s.Type != QLatin1String("PU"))
        return {};
    return Noeuds{s.NoeudMatiere, s.Index2, s.NoeudOutil, s.NoeudDiametre, s.NoeudDents};
}

Criteres Criteres_Recherche(const Noeuds& n)
{
    Criteres c;
    BaseMatiere& base = DataBaseMat();
    if (n.Matiere < 1 || n.Matiere > base.NbArbre || n.Matiere >= base.Arbre.size())
        return c;
    const NoeudMatiere& mat = base.Arbre[n.Matiere];
    try {
        c.Matiere = base.matiereUsinee(mat.IdMatiere).Nom;
    } catch (const std::exception&) {
        return c;
    }
    if (n.Operation < 1 || n.Operation > mat.Nb || n.Operation >= mat.Fils.size())
        return c;
    const NoeudStat& op = mat.Fils[n.Operation];
    try {
        c.Operation = op.Id == 0 ? QString() : base.Operations.at(op.Id).Nom;
    } catch (const std::exception&) {
        return c;
    }
    if (n.Outil < 1 || n.Outil > op.Nb || n.Outil >= op.Fils.size())
        return c;
    const NoeudStat& outil = op.Fils[n.Outil];
    try {
        c.MatiereOutil = base.matiereOutil(outil.Id).Nom;
    } catch (const std::exception&) {
        return c;
    }
    if (n.Diametre < 1 || n.Diametre > outil.Nb || n.Diametre >= outil.FilsDiametre.size())
        return c;
    const NoeudDiametre& diam = outil.FilsDiametre[n.Diametre];
    c.Diametre = diam.Diametre;
    if (n.Dents < 1 || n.Dents > diam.Nb || n.Dents >= diam.Fils.size())
        return c;
    c.Dents = diam.Fils[n.Dents].NbDents;
    return c;
}

int Rechercher(const Noeuds& n, int outils, int assemblages, int valides, QString* legende)
{
    if (n.Matiere == 0) {
        // Searching with no material would hide everything: show the whole
        // library again and stop there.
        Assemblage::ListerComposant(9999, 0);
        return 0;
    }
    const Criteres c = Criteres_Recherche(n);
    Gestion_Conditions_usinage::RechercheOutilConditions(outils, assemblages, valides, c.Diametre, c.Dents, c.Matiere,
                                                         c.Operation, c.MatiereOutil, legende);
    return 1;
}

} // namespace RechercheMatiere
