#include "model/library.h"

#include "model/magasin.h"

namespace model {

namespace {
struct State {
    ToolListe library;
    VBArray<Dossier> dossiers;
    int nbDossier = 0;
    QString dossierImport;
};
State& state()
{
    static State s;
    return s;
}
} // namespace

ToolListe& library() { return state().library; }
VBArray<Dossier>& Dossiers() { return state().dossiers; }
int& NbDossier() { return state().nbDossier; }
QString& DossierImport() { return state().dossierImport; }

void resetLibrary() { state().library = ToolListe{}; }

void resetFolders()
{
    state().dossiers.clear();
    state().nbDossier = 0;
    state().dossierImport.clear();
}

void reset()
{
    resetLibrary();
    resetFolders();
    resetMagasin();
}

} // namespace model
