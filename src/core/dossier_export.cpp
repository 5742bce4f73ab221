#include "core/dossier_export.h"

#include "core/refus_nombre.h"
#include "core/ressource.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace DossierExport {

namespace {

constexpr int TexteDossierRefuse = 22354;

QString& note()
{
    static QString n;
    return n;
}

QString message(const QString& dossier, int erreur)
{
    return Ressource::MyLoadResString(TexteDossierRefuse)
        .arg(QDir::toNativeSeparators(dossier),
             textlines::raisonEnClair(QString::fromLocal8Bit(std::strerror(erreur))));
}

} // namespace

QString Refus(const QString& dossier)
{
    const QString cible = QDir::cleanPath(dossier);
    if (cible.isEmpty())
        return message(dossier, ENOENT);
    // Level by level, so that the box names the level the system refused
    // (mkpath says neither which nor why).
    QString chemin = cible.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    for (const QString& niveau : cible.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!chemin.isEmpty() && !chemin.endsWith(QLatin1Char('/')))
            chemin += QLatin1Char('/');
        chemin += niveau;
        const QByteArray c = QFile::encodeName(chemin);
        struct stat st {};
        if (::stat(c.constData(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                return message(chemin, ENOTDIR);
            continue;
        }
        if (::mkdir(c.constData(), 0777) != 0 && errno != EEXIST)
            return message(chemin, errno);
    }
    // A folder that exists may still refuse files (its rights, a read-only disk).
    if (::access(QFile::encodeName(cible).constData(), W_OK | X_OK) != 0)
        return message(cible, errno);
    return {};
}

void Noter(const QString& message)
{
    // The first refusal is the one that stopped the export.
    if (note().isEmpty())
        note() = message;
}

QString Prendre() { return std::exchange(note(), QString()); }

} // namespace DossierExport
