#include "core/dossier_export.h"
#include "core/fonction_texte.h"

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
        .arg(Fonction::Chemin_Cite(QDir::toNativeSeparators(dossier)),
             textlines::raisonEnClair(QString::fromLocal8Bit(std::strerror(erreur))));
}

// FOLDER made level by level below `depuis` (a folder known to be there, or
// "" for the whole path), then checked for files.
QString faire(const QString& cible, const QString& depuis)
{
    // Level by level, so that the box names the level the system refused
    // (mkpath says neither which nor why).
    QString chemin = depuis.isEmpty() ? (cible.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString()) : depuis;
    const QStringView reste = QStringView(cible).mid(depuis.size());
    for (const QStringView niveau : reste.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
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

} // namespace

QString Refus(const QString& dossier)
{
    const QString cible = QDir::cleanPath(dossier);
    if (cible.isEmpty())
        return message(dossier, ENOENT);
    return faire(cible, QString());
}

QString Dossiers::Refus(const QString& dossier)
{
    const QString cible = QDir::cleanPath(dossier);
    if (cible.isEmpty())
        return message(dossier, ENOENT);
    if (prets_.contains(cible))
        return {};
    // The deepest folder of this export above it (or itself) known to be there.
    QString depuis;
    for (qsizetype barre = cible.size(); barre > 0; barre = cible.lastIndexOf(QLatin1Char('/'), barre - 1)) {
        const QString niveau = cible.left(barre);
        if (presents_.contains(niveau)) {
            depuis = niveau;
            break;
        }
    }
    const QString refus = faire(cible, depuis);
    if (refus.isEmpty()) {
        prets_.insert(cible);
        // The folder and every level above it are there (not checked for
        // files: a level above is checked when a file goes there).
        QString niveau = cible;
        while (!niveau.isEmpty() && !presents_.contains(niveau)) {
            presents_.insert(niveau);
            const qsizetype barre = niveau.lastIndexOf(QLatin1Char('/'));
            niveau = barre > 0 ? niveau.left(barre) : QString();
        }
    }
    return refus;
}

void Noter(const QString& message)
{
    // The first refusal is the one that stopped the export.
    if (note().isEmpty())
        note() = message;
}

QString Prendre() { return std::exchange(note(), QString()); }

} // namespace DossierExport
