#pragma once
// The process-wide library and its folder list. Every part of the program
// reaches them through these accessors; reset() empties them (tests and
// emptying the library).

#include "model/records.h"

#include <QString>

// One folder of the library: Nom = last segment, Parent = parent key ("LIB"
// for a top-level folder), Chemin = the folder key ("LIB/a/b").
struct Dossier {
    QString Nom;
    QString Parent;
    QString Chemin;
};

namespace model {

// The loaded library (Librairie).
ToolListe& library();
// The folder list (Dossiers, entries 1 .. NbDossier; entry 0 stays empty).
VBArray<Dossier>& Dossiers();
int& NbDossier();
// Root directory of the folder import under way (set by the Import menu).
QString& DossierImport();

// Empties the library (every array back to its slot 0, counts 0).
void resetLibrary();
// Empties the folder list (NbDossier 0, only entry 0 left) and DossierImport.
void resetFolders();
// Both.
void reset();

} // namespace model

// The names other code uses for the same state.
inline ToolListe& Librairie() { return model::library(); }
