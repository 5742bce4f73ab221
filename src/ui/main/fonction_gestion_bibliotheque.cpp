#include "ui/main/fonction_gestion_bibliotheque.h"

#include "core/ressource.h"
#include "core/userinterface.h"
#include "model/assemblage.h"

namespace Fonction_Gestion_Bibliotheque {

void Signale_Modification()
{
    ui::current().setCaption(Ressource::MyLoadResString(3) + " *");
    EditionAssemblage() = 0;
}

} // namespace Fonction_Gestion_Bibliotheque
