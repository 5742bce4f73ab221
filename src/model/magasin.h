#pragma once
// The machine magazine: the magazine or tool table as a machine file (a TSet
// file, a controller's tool table) describes it, as opposed to the library's
// own pockets (ToolListe::Tsets). The process holds one, replaced by each
// read.

#include "model/toolliste.h"

#include <QString>

struct Magasin {
    QString Nom;          // magazine name, cleaned
    QString Version;      // the version as read, as text
    QString Date;
    QString Time;
    QString Description;
    int Numero = 0;       // magazine number
    int NbPlace = 0;      // number of places
    int AddressMode = 0;  // 0 pocket number, 1 tool name, 2 tool ident, 3 tool full path
    int NbPoche = 0;      // entries held
    VBArray<Tset> Poches; // 1 .. NbPoche

    // Appends an entry and returns its index (NbPoche and the array kept equal).
    int ajouter(const Tset& t);
    // Removes the last entry (no effect when there is none).
    void retirerDernier();
    // No entries left; the header stays.
    void viderPoches();
};

// The process-wide machine magazine.
Magasin& MagasinCourant();

namespace model {
// MagasinCourant back to an empty record (tests, a new document).
void resetMagasin();
} // namespace model
