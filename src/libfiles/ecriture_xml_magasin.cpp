#include "libfiles/ecriture_xml_magasin.h"

#include "core/vb.h"
#include "model/library.h"
#include "model/magasin.h"

namespace ECRITURE_XML {

int Compte_Outils_Trouves()
{
    try {
        if (Librairie().NB_Assm == 0)
            return 0;
        const Magasin& m = MagasinCourant();
        int n = 0;
        for (int i = 1; i <= m.NbPoche; ++i)
            if (m.Poches[i].Adresse != 0)
                ++n;
        return n;
    } catch (const vb::RuntimeError&) {
        return 0;
    }
}

} // namespace ECRITURE_XML
