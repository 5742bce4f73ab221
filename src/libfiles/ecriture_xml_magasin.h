#pragma once
// The machine magazine seen from the library: how many of its entries were
// matched to a library element.

namespace ECRITURE_XML {

// The entries of MagasinCourant whose Adresse is not 0; 0 when the library
// has no assembly, and after any failure.
int Compte_Outils_Trouves();

} // namespace ECRITURE_XML
