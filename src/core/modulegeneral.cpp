#include "core/modulegeneral.h"
#include "core/avancement.h"

#include <QElapsedTimer>
#include <QFile>

#include <cmath>
#include <limits>

#include "core/cp1252.h"
#include "core/fonction_texte.h"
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

std::function<qint64()>& horloge()
{
    static std::function<qint64()> h;
    return h;
}

qint64 maintenant()
{
    if (horloge())
        return horloge()();
    static QElapsedTimer t;
    if (!t.isValid())
        t.start();
    return t.elapsed();
}

constexpr qint64 Jamais = std::numeric_limits<qint64>::min();
qint64& dernieresEvenements()
{
    static qint64 t = Jamais;
    return t;
}

// True when events may run again: the first time, and once the interval
// has passed since they last did (a clock that went back counts as passed).
bool tempsDeLaisser()
{
    const qint64 t = maintenant();
    qint64& d = dernieresEvenements();
    if (d != Jamais && t >= d && t - d < IntervalleEvenementsMs)
        return false;
    d = t;
    return true;
}

} // namespace

void Definir_Horloge_Statut(std::function<qint64()> h)
{
    horloge() = std::move(h);
    dernieresEvenements() = Jamais;
}

void Avancement(int fait, int total) { Avancement(fait, total, 21570); }

void Avancement(int fait, int total, int texte)
{
    static qint64 debut = 0;
    static bool montre = false;
    const qint64 t = maintenant();
    if (fait <= 1) {
        debut = t;
        montre = false;
        return;
    }
    // Work that ends within the delay shows no count; once the count shows,
    // its last element is always shown (it does not stay short of the total
    // when the work is done).
    if (t >= debut && t - debut < DelaiAvancementMs)
        return;
    if (!tempsDeLaisser() && !(montre && fait >= total))
        return;
    montre = true;
    ui::UserInterface& u = ui::current();
    u.setStatus(2, Ressource::MyLoadResString(texte).arg(fait).arg(total));
    u.letEventsRun();
}

void Noter_Perte(const QString& message)
{
    if (settings().CreateLogFile)
        Ajouter_Journal(LigneJournal(message));
}

void Compter_Perte(int& compteur, const QString& format, int texte, const QString& ident)
{
    ++compteur;
    if (settings().CreateLogFile)
        Noter_Perte((format.isEmpty() ? QString() : format + QStringLiteral(" : ")) + Ressource::MyLoadResString(texte) +
                    QStringLiteral(" : ") + ident);
}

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
    if (tempsDeLaisser())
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
    if (tempsDeLaisser())
        u.letEventsRun();
    if (!settings().CreateLogFile)
        return;
    Ajouter_Journal(command);
}

} // namespace ModuleGeneral

namespace ModuleGeneral {

void LignesIgnorees::signaler(const QString& message)
{
    Message_Statut(message);
    // What a read left out or changed always reaches the log, whatever the
    // logging setting says of the other messages: the user is sent there to
    // see it. Those the setting did not log are written together at the end.
    if (!settings().CreateLogFile)
        journal_ << LigneJournal(message);
}

void LignesIgnorees::noter(int ligne, const QString& message)
{
    signaler(message);
    ++nombre_;
    if (ligne > 0 && premieres_.size() < PremieresMax)
        premieres_ << ligne;
}

void LignesIgnorees::noterArrondi(const QString& message)
{
    signaler(message);
    ++arrondis_;
    if (premiersArrondis_.size() < PremieresMax)
        premiersArrondis_ << message;
}

void LignesIgnorees::noterBlanchie(int ligne, const QString& message)
{
    signaler(message);
    ++blanchies_;
    if (ligne > 0 && premieresBlanchies_.size() < PremieresMax)
        premieresBlanchies_ << ligne;
}

void LignesIgnorees::noterEstimation(const QString& quoi)
{
    for (auto& e : estimations_) {
        if (e.first == quoi) {
            ++e.second;
            return;
        }
    }
    estimations_.append({quoi, 1});
}

QString LignesIgnorees::message(const QString& fichier) const { return message(fichier, QStringList()); }

namespace {

// "File %1: values it does not give as such, estimated from another of its
// values:"
constexpr int TexteEstimations = 22251;

// The first lines named, "..." after them when there were more.
QString listeLignes(const QList<int>& premieres, int nombre)
{
    QStringList lignes;
    for (int l : premieres)
        lignes << QString::number(l);
    if (nombre > premieres.size())
        lignes << QStringLiteral("...");
    return lignes.join(QStringLiteral(", "));
}

} // namespace

QString LignesIgnorees::entete(const QString& fichier) const
{
    // Values of a file without lines (a database, a JSON member) name no line.
    if (premieres_.isEmpty())
        return Ressource::MyLoadResString(21664).arg(fichier, QString::number(nombre_));
    return Ressource::MyLoadResString(19901).arg(fichier, QString::number(nombre_), listeLignes(premieres_, nombre_));
}

QString LignesIgnorees::message(const QString& fichier, const QStringList& refus) const
{
    const QString saut = QStringLiteral("\r\n\r\n");
    QString texte;
    if (nombre_ > 0) {
        texte = entete(fichier);
        if (!refus.isEmpty())
            texte += saut + refus.join(QStringLiteral("\r\n"));
    }
    if (arrondis_ > 0) {
        if (!texte.isEmpty())
            texte += saut;
        QStringList lignes = premiersArrondis_;
        if (arrondis_ > premiersArrondis_.size())
            lignes << QStringLiteral("...");
        texte += Ressource::MyLoadResString(21851).arg(fichier, QString::number(arrondis_)) + saut +
                 lignes.join(QStringLiteral("\r\n"));
    }
    if (blanchies_ > 0) {
        if (!texte.isEmpty())
            texte += saut;
        texte += Ressource::MyLoadResString(22101).arg(fichier, QString::number(blanchies_),
                                                       listeLignes(premieresBlanchies_, blanchies_));
    }
    if (!estimations_.isEmpty()) {
        if (!texte.isEmpty())
            texte += saut;
        QStringList lignes;
        for (const auto& e : estimations_)
            lignes << QStringLiteral("%1 (%2)").arg(e.first).arg(e.second);
        texte += Ressource::MyLoadResString(TexteEstimations).arg(fichier) + saut + lignes.join(QStringLiteral("\r\n"));
    }
    return texte;
}

void LignesIgnorees::conclure(const QString& fichier, const QStringList& refus, bool montrer)
{
    conclure(fichier, false);
    if (montrer && aSignaler())
        ui::msgBox(message(fichier, refus), ui::Buttons::Ok, ui::Icon::Exclamation);
}

void LignesIgnorees::conclure(const QString& fichier, bool montrer)
{
    if (!journal_.isEmpty())
        Ajouter_Journal(journal_.join(QStringLiteral("\r\n")));
    journal_.clear();
    if (montrer && aSignaler())
        ui::msgBox(message(fichier), ui::Buttons::Ok, ui::Icon::Exclamation);
}

NombresFichier::NombresFichier(LignesIgnorees& ignorees, QString fichier)
    : ignorees_(ignorees), fichier_(std::move(fichier))
{
}

void NombresFichier::refuser(const Fonction::Nombre_Lu& lu, int ligne, const QString& champ, const QString& texte)
{
    const QString m = Fonction::Message_Nombre_Refuse(lu, fichier_, ligne, champ, texte);
    ignorees_.noter(ligne, m);
    if (refus_.size() < LignesIgnorees::PremieresMax)
        refus_ << m;
}

void NombresFichier::arrondir(QStringView texte, double pris, int ligne, const QString& champ)
{
    // Whole and within a 32-bit field here: its text has no fraction and no
    // "-0".
    ignorees_.noterArrondi(Fonction::Message_Nombre_Arrondi(fichier_, ligne, champ, texte, qint64(pris)));
}

namespace {

// A text that is no number, or that its field cannot hold, named; an empty
// one is not. Out of line: the callers' common path, a number read, stays a
// few instructions.
[[gnu::noinline]] void nommerRefus(NombresFichier& nombres, const Fonction::Nombre_Lu& lu, int ligne,
                                   const QString& champ, QStringView texte)
{
    if (lu.etat != Fonction::Nombre_Lu::Vide)
        nombres.refuser(lu, ligne, champ, texte.toString());
}

} // namespace

bool NombresFichier::lire(QStringView texte, bool simple, double& valeur, int ligne, const QString& champ)
{
    const Fonction::Nombre_Lu lu = simple ? Fonction::Lire_Nombre_Simple(texte) : Fonction::Lire_Nombre_Entier(texte);
    if (lu.ok()) [[likely]] {
        valeur = lu.valeur;
        return true;
    }
    nommerRefus(*this, lu, ligne, champ, texte);
    return false;
}

bool NombresFichier::entier(QStringView texte, double& valeur, int ligne, const QString& champ, double min,
                            double max)
{
    Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Entier(texte);
    if (lu.ok()) {
        // A whole number is its own rounding: the rounding call only for a fraction.
        const double arrondi = Fonction::Sans_Fraction(lu.valeur) ? lu.valeur : std::nearbyint(lu.valeur);
        if (arrondi >= min && arrondi <= max) {
            valeur = lu.valeur;
            // One comparison for a whole number; a fraction is named.
            if (arrondi != lu.valeur) [[unlikely]]
                arrondir(texte, arrondi, ligne, champ);
            return true;
        }
        lu.etat = Fonction::Nombre_Lu::Hors_Limites;
    }
    if (lu.etat != Fonction::Nombre_Lu::Vide)
        refuser(lu, ligne, champ, texte.toString());
    return false;
}

// Each form reads its number itself rather than through the others: every
// number of the peer readers comes here, and each layer of calls costs as
// much as the check of a short number.
bool NombresFichier::simple(QStringView texte, float& valeur, int ligne, const QString& champ)
{
    const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Simple(texte);
    if (lu.ok()) [[likely]] {
        valeur = float(lu.valeur);
        return true;
    }
    nommerRefus(*this, lu, ligne, champ, texte);
    return false;
}

bool NombresFichier::double_(QStringView texte, double& valeur, int ligne, const QString& champ)
{
    return lire(texte, false, valeur, ligne, champ);
}

float NombresFichier::simple(QStringView texte, int ligne, const QString& champ)
{
    const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Simple(texte);
    if (lu.ok()) [[likely]]
        return float(lu.valeur);
    nommerRefus(*this, lu, ligne, champ, texte);
    return 0;
}

double NombresFichier::double_(QStringView texte, int ligne, const QString& champ)
{
    const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Entier(texte);
    if (lu.ok()) [[likely]]
        return lu.valeur;
    nommerRefus(*this, lu, ligne, champ, texte);
    return 0;
}

} // namespace ModuleGeneral
