/*
 * Makes quoted random identifiers, and gives a file's digest once the user agrees in a Yes/No box;
 * the two functions share no state.
 */
#include "core/calculuuid.h"

#include <QUuid>

#include "core/md5hash.h"
#include "core/userinterface.h"

namespace CalculUUID {

QString Nouveau_UUID()
{
    QString t = QUuid::createUuid().toString(QUuid::WithBraces).toLower();
    t.replace(QLatin1Char('{'), QLatin1Char('"'));
    t.replace(QLatin1Char('}'), QLatin1Char('"'));
    return t;
}

QString Demande_Sauvegarde(const QString& chemin)
{
    const ui::Answer reponse =
        ui::msgBox(QStringLiteral("Données modifiées voulez-vous sauvegarder les données ?"), ui::Buttons::YesNo,
                   ui::Icon::Exclamation, QStringLiteral("Sauvegarde du fichier ? ") + chemin);
    // Any answer but Yes returns before the file is hashed.
    if (reponse != ui::Answer::Yes)
        return QString();
    return MD5Hash().HashFile(chemin);
}

} // namespace CalculUUID
