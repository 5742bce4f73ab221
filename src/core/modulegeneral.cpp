#include "core/modulegeneral.h"

#include <QFile>

#include "core/cp1252.h"
#include "core/places.h"
#include "core/ressource.h"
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

namespace ModuleGeneral {

void LignesIgnorees::noter(int ligne, const QString& message)
{
    Message_Statut(message);
    // A line left out always reaches the log, whatever the logging setting
    // says of the other messages: the user is sent there to see what was
    // lost. Those the setting did not log are written together at the end.
    if (!settings().CreateLogFile)
        journal_ << LigneJournal(message);
    ++nombre_;
    if (premieres_.size() < PremieresMax)
        premieres_ << ligne;
}

QString LignesIgnorees::message(const QString& fichier) const
{
    if (nombre_ == 0)
        return {};
    QStringList lignes;
    for (int l : premieres_) lignes << QString::number(l);
    if (nombre_ > premieres_.size())
        lignes << QStringLiteral("...");
    return Ressource::MyLoadResString(19901).arg(fichier, QString::number(nombre_), lignes.join(QStringLiteral(", ")));
}

void LignesIgnorees::conclure(const QString& fichier, bool montrer)
{
    if (!journal_.isEmpty())
        Ajouter_Journal(journal_.join(QStringLiteral("\r\n")));
    journal_.clear();
    if (montrer && nombre_ > 0)
        ui::msgBox(message(fichier), ui::Buttons::Ok, ui::Icon::Exclamation);
}

} // namespace ModuleGeneral
