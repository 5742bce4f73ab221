/*
 * Holds one process-wide link to PowerMILL and sends command lines through it. A connection comes
 * from the installed factory or, when that is empty, from a new FichierSession. Running a macro
 * reuses the held link, or connects first, and releases it once every line has gone out. The link
 * object and its flag sit together in etat() and must change together, which is what connecting,
 * releasing and resetting do.
 */
#include "libfiles/liaison_powermill.h"

#include "core/cp1252.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace ECRITURE_PowerMill {

namespace {

bool ecrire(const QString& chemin, const QString& ligne, QIODevice::OpenMode mode)
{
    // The file is opened and closed on each call, so no handle stays open between two commands.
    QFile f(chemin);
    if (!f.open(mode))
        return false;
    // A null string writes no bytes, which is how the constructor just empties the file; an empty
    // but non-null string still writes a CR LF.
    const QByteArray octets = ligne.isNull() ? QByteArray() : Cp1252::encode(ligne) + QByteArrayLiteral("\r\n");
    // QFile buffers its writes, so a failure may only show at the flush.
    return f.write(octets) == octets.size() && f.flush();
}

// Set when the default factory made the link in use (its notice concerns it).
bool& liaisonSession()
{
    static bool v = false;
    return v;
}

} // namespace

FichierSession::FichierSession(const QString& chemin) : chemin_(chemin)
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    ouverte_ = ecrire(chemin_, QString(), QIODevice::WriteOnly | QIODevice::Truncate);
}

bool FichierSession::Execute(const QString& commande)
{
    if (!ouverte_)
        return false;
    if (ecrire(chemin_, commande, QIODevice::WriteOnly | QIODevice::Append))
        return true;
    ModuleGeneral::Message_Statut(QStringLiteral("Erreur d'écriture du fichier de session PowerMILL : ") + chemin_);
    return false;
}

bool FichierSession::ExecuteEx(const QString& commande, QString& reponse)
{
    reponse.clear();
    // The result is ignored because false is the answer either way: a file cannot reply, even when
    // the line was written.
    Execute(commande);
    return false;
}

EtatLiaison& etat()
{
    static EtatLiaison e;
    return e;
}

void reset()
{
    // The installed factory is left in place; fabriqueParDefaut() removes it.
    etat().PowerMILL.reset();
    etat().PowerMILLConnecte = 0;
    etat().AvisMontre = false;
}

Fabrique& fabrique()
{
    static Fabrique f;
    return f;
}

void fabriqueParDefaut()
{
    fabrique() = nullptr;
}

LiaisonPowerMill* Connexion_PowerMill(const QString& dossierMacros)
{
    // The new link stays local until it is known to be good, so a failed attempt does not drop the
    // link already held.
    std::unique_ptr<LiaisonPowerMill> l;
    liaisonSession() = !fabrique();
    QString fichier;
    if (fabrique()) {
        l = fabrique()(dossierMacros);
    } else {
        fichier = QDir::cleanPath(dossierMacros + QLatin1Char('/') + QLatin1String(NomFichierSession));
        auto s = std::make_unique<FichierSession>(fichier);
        if (s->ouverte())
            l = std::move(s);
        else
            ModuleGeneral::Message_Statut(QStringLiteral("Fichier de session PowerMILL impossible à écrire : ") +
                                          fichier);
    }
    if (!l)
        return nullptr;
    etat().PowerMILL = std::move(l);
    etat().PowerMILLConnecte = -1;
    if (liaisonSession() && !etat().AvisMontre) {
        etat().AvisMontre = true;
        ui::msgBox(QStringLiteral("PowerMILL ne peut pas être piloté depuis ce système : les commandes de chaque "
                                  "échange sont écrites dans le fichier\n") +
                       fichier + QStringLiteral("\nà exécuter dans PowerMILL."),
                   ui::Buttons::Ok, ui::Icon::Information, Ressource::Lire_Texte(14219));
    }
    return etat().PowerMILL.get();
}

void Liberer_PowerMill()
{
    etat().PowerMILL.reset();
    etat().PowerMILLConnecte = 0;
}

bool Lancement_Macro_PowerMill(const QString& path)
{
    auto echec = [] {
        ui::msgBox(Ressource::MyLoadResString(1552));
        return false;
    };
    const bool nonSur = std::any_of(path.cbegin(), path.cend(), [](QChar c) {
        return c == QLatin1Char('\'') || c.unicode() < 0x20 || c.unicode() == 0x7f;
    });
    if (nonSur) {
        ModuleGeneral::Message_Statut(QStringLiteral("Macro PowerMill non lancée, chemin avec apostrophe ou saut de ligne : ") +
                                      path);
        return echec();
    }
    // A link already held is used as it is: the macro's folder is then ignored and the lines go
    // wherever that link writes.
    if (etat().PowerMILLConnecte == 0)
        Connexion_PowerMill(QFileInfo(path).absolutePath());
    LiaisonPowerMill* l = etat().PowerMILL.get();
    if (etat().PowerMILLConnecte == 0 || !l)
        return echec();
    const QString commandes[] = {QStringLiteral("ECHO OFF DCPDEBUG UNTRACE COMMAND ACCEPT"),
                                 QStringLiteral("DIALOGS MESSAGE OFF"),
                                 QStringLiteral("MACRO '") + path + QLatin1Char('\'')};
    for (const QString& c : commandes) {
        if (settings().LogCmd)
            ModuleGeneral::Message_Commande(c);
        // Sending stops at the first refused line; the lines before it are already sent and are
        // not undone.
        if (!l->Execute(c))
            return echec();
    }
    Liberer_PowerMill();
    return true;
}

} // namespace ECRITURE_PowerMill
