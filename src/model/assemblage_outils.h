#pragma once
// Helpers shared by the assembly commands and the library checks: the
// module's error box and the tree rebuilds through the hooks.

#include "core/userinterface.h"
#include "core/vb.h"
#include "model/assemblage.h"

#include <QString>
#include <new>

namespace Assemblage::outils {

inline QString texteErreur(const QString& prefixe, const char* procedure, const QString& module, int number,
                           const QString& description)
{
    return prefixe + QLatin1String(procedure) + QStringLiteral(" in Module ") + module + QStringLiteral("  ") +
           QString::number(number) + QLatin1Char('-') + description;
}

// Runs a command; a failure shows the module's error box and gives false.
// What the command changed before the failure stays.
template <typename F>
bool proteger(const char* procedure, F&& body, const QString& prefixe = QStringLiteral("ERROR SubRoutine "),
              const QString& module = QStringLiteral("Assemblage"))
{
    try {
        body();
        return true;
    } catch (const vb::RuntimeError& e) {
        ui::msgBox(texteErreur(prefixe, procedure, module, e.number(), e.description()));
    } catch (const std::bad_alloc&) {
        ui::msgBox(texteErreur(prefixe, procedure, module, 7, vb::ErrorDescription(7)));
    } catch (const std::exception& e) {
        ui::msgBox(texteErreur(prefixe, procedure, module, vb::InvalidCall, QString::fromLocal8Bit(e.what())));
    }
    return false;
}

// The tree flat, groups opened, without counts.
inline void arbrePlat()
{
    if (hooks().remplirArbrePlat)
        hooks().remplirArbrePlat();
    else
        ui::current().requestTreeRebuild();
}
// The tree flat with the counts.
inline void arbrePlatCompte()
{
    if (hooks().remplirArbrePlatCompte)
        hooks().remplirArbrePlatCompte();
    else
        ui::current().requestTreeRebuild();
}
// The tree in the layout of the setting Affiche_Repertoire.
inline void arbreSelonReglage() { ui::current().requestTreeRebuild(); }

} // namespace Assemblage::outils
