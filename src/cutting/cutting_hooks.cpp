/*
 * Points the core's material-loading hook at this library's reader, passing the path through.
 */
#include "cutting/cutting_hooks.h"

#include "core/commun.h"
#include "cutting/module_gestion_parametres.h"

namespace cutting {

void installHooks()
{
    Commun::hooks().loadMaterials = [](const QString& path) { Module_Gestion_Parametres::Lecture_Base_Matiere(path); };
}

} // namespace cutting
