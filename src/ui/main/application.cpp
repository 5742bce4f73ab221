#include "ui/main/application.h"

#include "core/modulegeneral.h"
#include "core/userinterface.h"
#include "model/compte_rendu_lecture.h"

#include <QTimer>

namespace Memoire {

namespace {
bool boiteEnAttente = false;
}

void Signaler_Epuisee()
{
    const QString cause = CompteRendu::Cause_Memoire_Epuisee();
    ModuleGeneral::Message_Statut(cause);
    if (boiteEnAttente)
        return;
    boiteEnAttente = true;
    // Not from inside the failed handler (a paint cannot open a box).
    QTimer::singleShot(0, [cause] {
        ui::msgBox(cause, ui::Buttons::Ok, ui::Icon::Critical);
        boiteEnAttente = false;
    });
}

} // namespace Memoire

bool Application::notify(QObject* destinataire, QEvent* evenement)
{
    return Memoire::Traiter_Evenement([&] { return QApplication::notify(destinataire, evenement); });
}
