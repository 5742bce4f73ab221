#pragma once
// The one box that ends a read which left lines or values out: how many and
// where (ModuleGeneral::LignesIgnorees::message), then the first values
// refused, each with its file, line, field and text
// (ModuleGeneral::NombresFichier::refus), so that the user sees in the box
// itself what was not taken. Everything is also in error.log.

#include "core/modulegeneral.h"
#include "core/userinterface.h"

#include <QString>
#include <QStringList>

namespace Nombres_Boite {

inline void Conclure(ModuleGeneral::LignesIgnorees& ignorees, const QStringList& refus, const QString& fichier,
                     bool montrer = true)
{
    ignorees.conclure(fichier, false);
    if (!montrer || ignorees.nombre() == 0)
        return;
    QString texte = ignorees.message(fichier);
    if (!refus.isEmpty())
        texte += QStringLiteral("\r\n\r\n") + refus.join(QStringLiteral("\r\n"));
    ui::msgBox(texte, ui::Buttons::Ok, ui::Icon::Exclamation);
}

} // namespace Nombres_Boite
