#include "model/fonction_recherche.h"

#include "model/library.h"
#include "core/settings.h"

#include <algorithm>

namespace Fonction_Recherche {

namespace {

QString lastLevel(const QString& folder)
{
    const qsizetype p = folder.lastIndexOf(QLatin1Char('/'));
    return p < 0 ? QString() : folder.mid(p + 1);
}

// First pass, then the second pass on the last folder level. `matches(i)`
// tells whether element i has the looked-for name; `folderOf(i)` its folder.
template <typename Matches, typename FolderOf>
int find(int count, QString& folder, bool secondPass, Matches matches, FolderOf folderOf)
{
    for (int i = 1; i <= count; ++i) {
        if (!matches(i)) continue;
        if (folder.isEmpty()) {
            folder = folderOf(i);
            return i;
        }
        if (folderOf(i) == folder) return i;
    }
    if (!secondPass) return 0;
    const QString wanted = lastLevel(folder);
    for (int i = 1; i <= count; ++i) {
        if (!matches(i)) continue;
        if (lastLevel(folderOf(i)) == wanted) {
            folder = folderOf(i);
            return i;
        }
    }
    return 0;
}

} // namespace

int Trouve_Outil(const QString& name, QString& folder)
{
    return Trouve_Outil(name, folder, settings().RechercheTset);
}

int Trouve_Outil(const QString& name, QString& folder, bool rechercheTset)
{
    const ToolListe& lib = model::library();
    const int count = std::min(lib.NB_Tool, lib.Cutters.count());
    return find(
        count, folder, rechercheTset, [&](int i) { return lib.Cutters[i].Ident == name; },
        [&](int i) { return lib.Cutters[i].OrigineFolder; });
}

int Trouve_Assemblage(const QString& name, QString& folder)
{
    return Trouve_Assemblage(name, folder, settings().RechercheTset);
}

int Trouve_Assemblage(const QString& name, QString& folder, bool rechercheTset)
{
    if (name.isEmpty()) return 0;
    const ToolListe& lib = model::library();
    const int count = std::min(lib.NB_Assm, lib.Tools.count());
    return find(
        count, folder, rechercheTset, [&](int i) { return lib.Tools[i].Ident == name; },
        [&](int i) { return lib.Tools[i].OrigineFolder; });
}

int Trouve_Assemblage_IDN(const QString& idn, QString& name, QString& folder)
{
    return Trouve_Assemblage_IDN(idn, name, folder, settings().RechercheTset);
}

int Trouve_Assemblage_IDN(const QString& idn, QString& name, QString& folder, bool rechercheTset)
{
    if (name.isEmpty()) return 0;
    const ToolListe& lib = model::library();
    const int count = std::min(lib.NB_Assm, lib.Tools.count());
    const int i = find(
        count, folder, rechercheTset, [&](int k) { return lib.Tools[k].IDN == idn; },
        [&](int k) { return lib.Tools[k].OrigineFolder; });
    if (i > 0) name = lib.Tools[i].Ident;
    return i;
}

int Trouve_Composant(const QString& name, const QString& folder)
{
    const ToolListe& lib = model::library();
    const int count = std::min(lib.NB_Comp, lib.Holders.count());
    for (int i = 1; i <= count; ++i) {
        const Holder& h = lib.Holders[i];
        if (h.Ident == name && (folder.isEmpty() || h.OrigineFolder == folder)) return i;
    }
    return 0;
}

int Existe_Tset_Ident(const QString& ident)
{
    const ToolListe& lib = model::library();
    const int count = std::min(lib.NB_Tset, lib.Tsets.count());
    for (int i = 1; i <= count; ++i)
        if (lib.Tsets[i].Ident == ident) return 1;
    return 0;
}

} // namespace Fonction_Recherche
