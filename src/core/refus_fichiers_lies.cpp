#include "core/refus_fichiers_lies.h"

#include "core/modulegeneral.h"
#include "core/nombres_lecture.h"
#include "core/userinterface.h"

namespace RefusFichiersLies {

namespace {

Recueil*& courant()
{
    static Recueil* r = nullptr;
    return r;
}

// A report shown, or given to the Recueil that stands.
void montrer(const QString& message)
{
    if (message.isEmpty())
        return;
    if (Recueil* r = courant())
        r->ajouter(message);
    else
        ui::msgBox(message, ui::Buttons::Ok, ui::Icon::Exclamation);
}

} // namespace

Recueil::Recueil() : avant_(courant()) { courant() = this; }

Recueil::~Recueil() { courant() = avant_; }

void Recueil::ajouter(const QString& message) { messages_ << message; }

void Conclure(ModuleGeneral::LignesIgnorees& lignes, const QString& fichier, const QStringList& refus)
{
    lignes.conclure(fichier, refus, false);
    montrer(lignes.message(fichier, refus));
}

void Conclure(ModuleGeneral::NombresLecture& nombres)
{
    const QString message = nombres.message();
    nombres.conclure(false);
    montrer(message);
}

void Conclure(ModuleGeneral::NombresLecture& nombres, const Recueil& recueil)
{
    QStringList parties;
    const QString propre = nombres.message();
    nombres.conclure(false);
    if (!propre.isEmpty())
        parties << propre;
    parties << recueil.messages();
    // The gathering read itself stands down before its report is shown: a
    // Recueil of a read around it takes the whole report.
    Recueil* autour = courant() == &recueil ? recueil.avant() : courant();
    const QString message = parties.join(QStringLiteral("\r\n\r\n"));
    if (message.isEmpty())
        return;
    if (autour)
        autour->ajouter(message);
    else
        ui::msgBox(message, ui::Buttons::Ok, ui::Icon::Exclamation);
}

} // namespace RefusFichiersLies
