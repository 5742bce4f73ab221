#pragma once
// Finding what a reader put in the library, by name, and its outlines as points.

#include "model/library.h"

#include <QList>
#include <QPointF>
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

inline int assemblyNamed(const QString& ident)
{
    const ToolListe& lib = model::library();
    for (int i = std::min(lib.NB_Assm, lib.Tools.count()); i >= 1; --i)
        if (lib.Tools[i].Ident == ident)
            return i;
    return 0;
}

// The points of an outline, in order, for comparing with a list of (X, Y).
inline QList<QPointF> points(const VBArray<ProfilPoint>& p)
{
    QList<QPointF> l;
    for (int i = 1; i <= p.count(); ++i)
        l << QPointF(p[i].X, p[i].Y);
    return l;
}

} // namespace testenv
