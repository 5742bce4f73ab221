#include "model/etat_librairie.h"

#include "model/library_dump.h"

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

bool EtatLibrairie::inchangee() const
{
    const ToolListe& lib = library();
    const Magasin& m = MagasinCourant();
    if (lib.Cutters.count() != librairie_.Cutters.count() || lib.Holders.count() != librairie_.Holders.count() ||
        lib.Tools.count() != librairie_.Tools.count() || lib.Tsets.count() != librairie_.Tsets.count() ||
        NbDossier() != nbDossier_ || m.NbPoche != magasin_.NbPoche || m.Nom != magasin_.Nom ||
        m.Version != magasin_.Version || m.Date != magasin_.Date || m.Time != magasin_.Time ||
        m.NbPlace != magasin_.NbPlace)
        return false;
    // Same counts: the records themselves (a read may add a cutting set to
    // an element it already had, or rename the library).
    return dumpLibraryAndFolders(lib, Dossiers(), NbDossier()) ==
           dumpLibraryAndFolders(librairie_, dossiers_, nbDossier_);
}

} // namespace model
