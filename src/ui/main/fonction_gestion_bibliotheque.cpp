#include "ui/main/fonction_gestion_bibliotheque.h"
#include "ui/main/apres_commande.h"

#include "core/ressource.h"
#include "core/userinterface.h"
#include "geometry/view/opengl.h"
#include "model/assemblage.h"

#include <QCoreApplication>

namespace Fonction_Gestion_Bibliotheque {

namespace {

std::function<void()>& affichage()
{
    static std::function<void()> f;
    return f;
}

} // namespace

void Installer_Affichage_Apres_Changement(std::function<void()> f) { affichage() = std::move(f); }

void Demander_Affichage()
{
    static bool enAttente = false;
    if (enAttente || !QCoreApplication::instance())
        return;
    enAttente = true;
    // The refresh reads the library: it waits for the command that changed
    // it to return, and never runs inside the events that command lets run.
    ApresCommande::Lancer(QCoreApplication::instance(), [] {
        enAttente = false;
        if (affichage())
            affichage()();
        else
            OpenGL::Repeint_Vue_Principale();
    });
}

void Signale_Modification()
{
    ui::current().setCaption(Ressource::MyLoadResString(3) + " *");
    EditionAssemblage() = 0;
    Demander_Affichage();
}

} // namespace Fonction_Gestion_Bibliotheque
