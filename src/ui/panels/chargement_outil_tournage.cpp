/*
 * Passes filling requests on to the open turning dialog and does nothing when there is none; both
 * code rows share one read, recompute and write-back round.
 */
#include "ui/panels/chargement_outil_tournage.h"

#include "geometry/tournage_designation.h"
#include "model/library.h"
#include "ui/panels/dialogtournage.h"

#include <QLineEdit>

namespace Chargement_outil {

namespace {

template <typename Remplir>
void codes(int index, std::array<QLineEdit*, 13>& boites, Remplir remplir)
{
    // An index that is not positive, or that Cutters rejects, leaves the boxes as they are.
    if (!DialogTournage::instance() || index <= 0 || !Librairie().Cutters.valid(index)) return;
    Tournage_Designation::Codes k;
    // The boxes' present texts go in first, so an entry that `remplir` leaves alone comes back
    // unchanged.
    for (size_t i = 0; i < k.size(); ++i) k[i] = boites[i]->text();
    remplir(Librairie().Cutters[index], k);
    for (size_t i = 0; i < k.size(); ++i) boites[i]->setText(k[i]);
}

} // namespace

void Remplir_Dialog_Tournage(int index)
{
    if (DialogTournage* d = DialogTournage::instance()) d->Remplir(index);
}

void Remplir_Codes_ISO_Plaquette(int index)
{
    if (DialogTournage* d = DialogTournage::instance())
        codes(index, d->IsoPlaquette, Tournage_Designation::Codes_ISO_Plaquette);
}

void Remplir_Codes_ISO_Porte_Plaquette(int index)
{
    if (DialogTournage* d = DialogTournage::instance())
        codes(index, d->IsoSupport, Tournage_Designation::Codes_ISO_Porte_Plaquette);
}

} // namespace Chargement_outil
