#include "model/comptes_librairie.h"

#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "model/library.h"

#include <algorithm>

namespace model {

namespace {

template <typename T>
void couper(VBArray<T>& tableau, int compte)
{
    if (compte >= 0 && tableau.count() > compte)
        tableau.resize(compte);
}

} // namespace

ComptesLibrairie Noter_Comptes()
{
    const ToolListe& lib = library();
    ComptesLibrairie c;
    c.Cutters = lib.Cutters.count();
    c.Holders = lib.Holders.count();
    c.Tools = lib.Tools.count();
    c.Tool_Ind = lib.Tool_Ind.count();
    c.Comp_Ind = lib.Comp_Ind.count();
    c.Dossiers = NbDossier();
    c.Import_Folders = lib.Import_Folders.count();
    return c;
}

void Revenir_Aux_Comptes(const ComptesLibrairie& avant)
{
    ToolListe& lib = library();
    couper(lib.Cutters, avant.Cutters);
    couper(lib.Holders, avant.Holders);
    couper(lib.Tools, avant.Tools);
    couper(lib.Tool_Ind, avant.Tool_Ind);
    couper(lib.Comp_Ind, avant.Comp_Ind);
    couper(lib.Import_Folders, avant.Import_Folders);
    lib.syncCounts();
    // A selection made before the read stays; one that pointed at an element
    // taken back goes.
    if (lib.Sel_Tool > lib.NB_Tool)
        lib.Sel_Tool = 0;
    if (lib.Sel_Comp > lib.NB_Comp)
        lib.Sel_Comp = 0;
    if (lib.Sel_Assm > lib.NB_Assm)
        lib.Sel_Assm = 0;

    int& n = NbDossier();
    if (avant.Dossiers >= 0 && n > avant.Dossiers) {
        n = avant.Dossiers;
        couper(Dossiers(), n);
    }
}

int Signaler_Outils_Sans_Type(const ComptesLibrairie& avant)
{
    const ToolListe& lib = library();
    int n = 0;
    for (int i = std::max(avant.Cutters, 0) + 1; i <= lib.Cutters.count(); ++i) {
        const Cutter& c = lib.Cutters[i];
        if (c.NumType != 0)
            continue;
        ModuleGeneral::Message_Statut(Ressource::MyLoadResString(21000).arg(c.Ident));
        ++n;
    }
    return n;
}

} // namespace model
