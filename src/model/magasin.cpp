#include "model/magasin.h"

#include <algorithm>

int Magasin::ajouter(const Tset& t)
{
    Poches.resize(NbPoche < 0 ? 0 : std::min(NbPoche, Poches.count()));
    NbPoche = Poches.append(t);
    return NbPoche;
}

void Magasin::retirerDernier()
{
    const int n = std::min(NbPoche, Poches.count());
    if (n <= 0) {
        viderPoches();
        return;
    }
    Poches.resize(n - 1);
    NbPoche = n - 1;
}

void Magasin::viderPoches()
{
    Poches.clear();
    NbPoche = 0;
}

Magasin& MagasinCourant()
{
    static Magasin m;
    return m;
}

namespace model {
void resetMagasin() { MagasinCourant() = Magasin{}; }
} // namespace model
