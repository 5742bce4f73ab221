#include "formats/tables/nombres_en_cours.h"

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"


namespace NombresEnCours {

namespace {

ModuleGeneral::NombresFichier* nombres = nullptr;
int ligneCourante = 0;
QString champCourant;

// Every number of these readers comes here: the value read is returned at
// once, and only a text that is no number goes to the read's report.
[[gnu::always_inline]] inline double lire(QStringView texte, const QString& champ, bool simple)
{
    const Fonction::Nombre_Lu lu = simple ? Fonction::Lire_Nombre_Simple(texte) : Fonction::Lire_Nombre_Entier(texte);
    if (lu.ok()) [[likely]]
        return lu.valeur;
    // The value as the text gives it: the Single check refuses, it does not round.
    if (nombres && lu.etat != Fonction::Nombre_Lu::Vide)
        nombres->refuser(lu, ligneCourante, champ.isEmpty() ? champCourant : champ, texte.toString());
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

void Hors_Limites(QStringView texte, const QString& champ)
{
    if (nombres)
        nombres->refuser(Fonction::Nombre_Lu{Fonction::Nombre_Lu::Hors_Limites, 0}, ligneCourante,
                         champ.isEmpty() ? champCourant : champ, texte.toString());
}

double Entier(QStringView texte, double min, double max, const QString& champ)
{
    const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Entier(texte);
    // The common case, a whole number its field holds, at once.
    if (lu.ok() && Fonction::Sans_Fraction(lu.valeur) && lu.valeur >= min && lu.valeur <= max) [[likely]]
        return lu.valeur;
    if (!nombres)
        return 0.0;
    const QString& nom = champ.isEmpty() ? champCourant : champ;
    // A fraction is named as a value its field cannot hold, not rounded.
    if (lu.ok() && !Fonction::Sans_Fraction(lu.valeur)) {
        nombres->refuser(Fonction::Nombre_Lu{Fonction::Nombre_Lu::Hors_Limites, 0}, ligneCourante, nom,
                         texte.toString());
        return 0;
    }
    double v = 0;
    nombres->entier(texte, v, ligneCourante, nom, min, max);
    return v;
}

void Estimation(const QString& quoi)
{
    if (nombres)
        nombres->estimer(quoi);
}

} // namespace NombresEnCours
