#include "core/modulegeneral.h"

#include <QFile>

#include "core/cp1252.h"
#include "core/places.h"
#include "core/settings.h"
#include "core/userinterface.h"

namespace ModuleGeneral {

namespace {

// The file name shown on panel 1: the text after the last separator. Paths
// here are POSIX, but a path read from a vendor file may still use "\".
QString nomFichierEnCours()
{
    const QString& f = FichierEnCours();
    const qsizetype pos = std::max(f.lastIndexOf(QLatin1Char('\\')), f.lastIndexOf(QLatin1Char('/')));
    return pos < 0 ? QString() : f.mid(pos + 1);
}

} // namespace

QString& FichierEnCours()
{
    static QString f;
    return f;
}

QString LigneJournal(const QString& message)
{
    if (FichierEnCours().isEmpty())
        return message;
    return FichierEnCours() + QStringLiteral(" -> ") + message;
}

bool Ajouter_Journal(const QString& line)
{
    QFile f(places::programPath(QStringLiteral("error.log")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QByteArray bytes = Cp1252::encode(line);
    bytes += "\r\n";
    const bool ok = f.write(bytes) == bytes.size();
    f.close();
    return ok;
}

void Message_Statut(const QString& message)
{
    ui::UserInterface& u = ui::current();
    u.setStatus(1, nomFichierEnCours());
    u.setStatus(2, message);
    u.letEventsRun();
    if (!settings().CreateLogFile)
        return;
    Ajouter_Journal(LigneJournal(message));
}

void Message_Commande(const QString& command)
{
    ui::UserInterface& u = ui::current();
    u.setStatus(1, QStringLiteral("Execute Cmd"));
    u.setStatus(2, command);
    u.letEventsRun();
    if (!settings().CreateLogFile)
        return;
    Ajouter_Journal(command);
}

} // namespace ModuleGeneral
