#pragma once
// Finding what a reader put in the library, by name.

#include "model/library.h"

#include <QString>

#include <algorithm>

namespace testenv {

// Index of the last library cutter (component) of that name, 0 when none.
inline int cutterNamed(const QString& ident)
{
    const ToolListe& lib = model::library();
    for (int i = std::min(lib.NB_Tool, lib.Cutters.count()); i >= 1; --i)
        if (lib.Cutters[i].Ident == ident)
            return i;
    return 0;
}

inline int holderNamed(const QString& ident)
{
    const ToolListe& lib = model::library();
    for (int i = std::min(lib.NB_Comp, lib.Holders.count()); i >= 1; --i)
        if (lib.Holders[i].Ident == ident)
            return i;
    return 0;
}

} // namespace testenv
