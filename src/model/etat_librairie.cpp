#include "model/etat_librairie.h"

namespace model {

EtatLibrairie::EtatLibrairie()
    : librairie_(library()), dossiers_(Dossiers()), nbDossier_(NbDossier()), dossierImport_(DossierImport()),
      magasin_(MagasinCourant())
{
}

void EtatLibrairie::restaurer() const
{
    library() = librairie_;
    Dossiers() = dossiers_;
    NbDossier() = nbDossier_;
    DossierImport() = dossierImport_;
    MagasinCourant() = magasin_;
}

} // namespace model
