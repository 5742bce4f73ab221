#include "core/modulegeneral.h"

#include "core/userinterface.h"

namespace ModuleGeneral {

QString& FichierEnCours()
{
    static QString f;
    return f;
}

void Message_Statut(const QString& message)
{
    ui::current().setStatus(2, message);
    ui::current().letEventsRun();
}

void Message_Commande(const QString& command)
{
    ui::current().setStatus(1, QStringLiteral("Execute Cmd"));
    ui::current().setStatus(2, command);
    ui::current().letEventsRun();
}

} // namespace ModuleGeneral
