#pragma once
// The one box that ends a read which left lines or values out: how many and
// where, then the first values refused, each with its file, line, field and
// text (ModuleGeneral::LignesIgnorees::conclure with the refusals).

#include "core/modulegeneral.h"

#include <QString>
#include <QStringList>

namespace Nombres_Boite {

inline void Conclure(ModuleGeneral::LignesIgnorees& ignorees, const QStringList& refus, const QString& fichier,
                     bool montrer = true)
{
    ignorees.conclure(fichier, refus, montrer);
}

} // namespace Nombres_Boite
