#include "formats/tables/nombres_en_cours.h"

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"

#include <cmath>

namespace NombresEnCours {

namespace {

ModuleGeneral::NombresFichier* nombres = nullptr;
int ligneCourante = 0;
QString champCourant;

double lire(QStringView texte, const QString& champ, bool simple)
{
    if (!nombres) {
        const Fonction::Nombre_Lu lu = simple ? Fonction::Lire_Nombre_Simple(texte) : Fonction::Lire_Nombre_Entier(texte);
        return lu.ok() ? lu.valeur : 0.0;
    }
    const QString& nom = champ.isEmpty() ? champCourant : champ;
    if (!simple)
        return nombres->double_(texte, ligneCourante, nom);
    // The value as the text gives it: the Single check refuses, it does not round.
    const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Simple(texte);
    if (lu.ok())
        return lu.valeur;
    if (lu.etat != Fonction::Nombre_Lu::Vide)
        nombres->simple(texte, ligneCourante, nom);
    return 0.0;
}

} // namespace

Portee::Portee(ModuleGeneral::NombresFichier& n) : avant_(nombres), ligneAvant_(ligneCourante), champAvant_(champCourant)
{
    nombres = &n;
    ligneCourante = 0;
    champCourant.clear();
}

Portee::~Portee()
{
    nombres = avant_;
    ligneCourante = ligneAvant_;
    champCourant = champAvant_;
}

void Ligne(int ligne) { ligneCourante = ligne; }
void Champ(const QString& champ) { champCourant = champ; }

double Simple(QStringView texte, const QString& champ) { return lire(texte, champ, true); }
double Double(QStringView texte, const QString& champ) { return lire(texte, champ, false); }

void Arrondi(QStringView texte, double pris, const QString& champ)
{
    if (nombres)
        nombres->arrondir(texte, pris, ligneCourante, champ.isEmpty() ? champCourant : champ);
}

double Entier(QStringView texte, double min, double max, const QString& champ)
{
    double v = 0;
    if (!nombres) {
        const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Entier(texte);
        return lu.ok() && lu.valeur == std::nearbyint(lu.valeur) && lu.valeur >= min && lu.valeur <= max ? lu.valeur
                                                                                                        : 0.0;
    }
    const QString& nom = champ.isEmpty() ? champCourant : champ;
    // A fraction is named as a value its field cannot hold, not rounded.
    const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Entier(texte);
    if (lu.ok() && lu.valeur != std::nearbyint(lu.valeur)) {
        nombres->refuser(Fonction::Nombre_Lu{Fonction::Nombre_Lu::Hors_Limites, 0}, ligneCourante, nom,
                         texte.toString());
        return 0;
    }
    nombres->entier(texte, v, ligneCourante, nom, min, max);
    return v;
}

} // namespace NombresEnCours
