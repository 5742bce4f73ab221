#pragma once
// The library as a read found it: the records, the folder list and the
// machine magazine, copied before a read and put back when the read fails,
// so that a file the program cannot read never leaves a half-read library.

#include "model/library.h"
#include "model/magasin.h"

#include <QString>

namespace model {

class EtatLibrairie {
public:
    // Copies the current state.
    EtatLibrairie();
    // Puts the copied state back.
    void restaurer() const;
    // Whether the library, the folder list and the machine magazine's header
    // and entry count are still as copied: a read that changed nothing
    // leaves the modified mark as it was.
    bool inchangee() const;

private:
    ToolListe librairie_;
    VBArray<Dossier> dossiers_;
    int nbDossier_ = 0;
    QString dossierImport_;
    Magasin magasin_;
};

} // namespace model
