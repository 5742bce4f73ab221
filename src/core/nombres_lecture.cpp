#include "core/nombres_lecture.h"

#include "core/userinterface.h"

#include <cmath>
#include <utility>

namespace ModuleGeneral {

NombresLecture::NombresLecture(QString fichier) : fichier_(std::move(fichier)) {}

void NombresLecture::refuser(const Fonction::Nombre_Lu& lu, int ligne, const QString& champ, const QString& texte)
{
    const QString m = Fonction::Message_Nombre_Refuse(lu, fichier_, ligne, champ, texte);
    ignorees_.noter(ligne, m);
    if (refus_.size() < LignesIgnorees::PremieresMax)
        refus_ << m;
}

bool NombresLecture::simple(QStringView texte, float& valeur, int ligne, const QString& champ)
{
    const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Simple(texte);
    if (lu.ok()) {
        valeur = float(lu.valeur);
        return true;
    }
    if (lu.etat != Fonction::Nombre_Lu::Vide)
        refuser(lu, ligne, champ, texte.toString());
    return false;
}

bool NombresLecture::double_(QStringView texte, double& valeur, int ligne, const QString& champ)
{
    const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Entier(texte);
    if (lu.ok()) {
        valeur = lu.valeur;
        return true;
    }
    if (lu.etat != Fonction::Nombre_Lu::Vide)
        refuser(lu, ligne, champ, texte.toString());
    return false;
}

bool NombresLecture::entier(QStringView texte, double& valeur, int ligne, const QString& champ, double min,
                            double max)
{
    Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Entier(texte);
    if (lu.ok()) {
        const double arrondi = std::nearbyint(lu.valeur);
        if (arrondi >= min && arrondi <= max) {
            valeur = lu.valeur;
            return true;
        }
        lu.etat = Fonction::Nombre_Lu::Hors_Limites;
    }
    if (lu.etat != Fonction::Nombre_Lu::Vide)
        refuser(lu, ligne, champ, texte.toString());
    return false;
}

QString NombresLecture::message() const
{
    if (ignorees_.nombre() == 0)
        return {};
    return ignorees_.message(fichier_) + QStringLiteral("\r\n\r\n") + refus_.join(QStringLiteral("\r\n"));
}

void NombresLecture::conclure(bool montrer)
{
    ignorees_.conclure(fichier_, false);
    if (montrer && ignorees_.nombre() > 0)
        ui::msgBox(message(), ui::Buttons::Ok, ui::Icon::Exclamation);
}

} // namespace ModuleGeneral
