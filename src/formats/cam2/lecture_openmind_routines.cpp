// The level machine and the small routines of the hyperMILL reader.

#include "formats/cam2/lecture_openmind.h"
#include "formats/cam2/lecture_openmind_outils.h"

#include "core/commun_xml.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "formats/cam2/conversion_pouce.h"

#include <cmath>

namespace LECTURE_OPENMIND {

namespace Machine {

Dialecte::Dialecte(std::vector<Niveau> niveaux, bool sansCasse) : niveaux_(std::move(niveaux)), sansCasse_(sansCasse)
{
    for (size_t p = 0; p < niveaux_.size(); ++p) {
        const Niveau& n = niveaux_[p];
        if (n.niveau >= 0) {
            if (size_t(n.niveau) >= position_.size())
                position_.resize(size_t(n.niveau) + 1, -1);
            position_[size_t(n.niveau)] = int(p);
        }
        QHash<QString, int> b, pa;
        for (size_t i = 0; i < n.transitions.size(); ++i) {
            QString cle = QString::fromUtf8(n.transitions[i].balise);
            if (sansCasse_)
                cle = cle.toLower();
            if (!b.contains(cle))
                b.insert(cle, int(i));
        }
        for (size_t i = 0; i < n.parametres.size(); ++i) {
            QString cle = QString::fromUtf8(n.parametres[i].nom);
            if (n.parametresSansCasse)
                cle = cle.toLower();
            if (!pa.contains(cle))
                pa.insert(cle, int(i));
        }
        balises_.push_back(std::move(b));
        parametres_.push_back(std::move(pa));
    }
}

const Niveau* Dialecte::niveau(int n) const
{
    const int p = place(n);
    return p < 0 ? nullptr : &niveaux_[size_t(p)];
}

const Transition* Dialecte::transition(int n, const QString& balise) const
{
    const int p = place(n);
    if (p < 0)
        return nullptr;
    const QHash<QString, int>& balises = balises_[size_t(p)];
    const auto it = sansCasse_ ? balises.constFind(balise.toLower()) : balises.constFind(balise);
    return it == balises.cend() ? nullptr : &niveaux_[size_t(p)].transitions[size_t(*it)];
}

const Parametre* Dialecte::parametre(int n, const QString& nom) const
{
    const int p = place(n);
    if (p < 0)
        return nullptr;
    const QHash<QString, int>& parametres = parametres_[size_t(p)];
    const auto it =
        niveaux_[size_t(p)].parametresSansCasse ? parametres.constFind(nom.toLower()) : parametres.constFind(nom);
    return it == parametres.cend() ? nullptr : &niveaux_[size_t(p)].parametres[size_t(*it)];
}

QString Message_Inconnu(const Niveau& n, const QString& balise, const QString& ligne)
{
    const QString texte = QString::fromUtf8(n.texteBalise);
    switch (n.inconnu) {
    case Inconnu::Silence: return {};
    case Inconnu::Balise: return texte + balise;
    case Inconnu::BaliseLigne: return texte + balise + ligne;
    case Inconnu::Interieur: return texte + Commun_XML::Texte_Interieur(ligne);
    }
    return {};
}

} // namespace Machine

QString Balise::nomAttribut(int i) const
{
    return i >= 1 && i <= nombre && i < attributs.size() ? attributs[i].Nom : QString();
}

QString Balise::valeurAttribut(int i) const
{
    return i >= 1 && i <= nombre && i < attributs.size() ? attributs[i].Valeur : QString();
}

QString Balise::valeur(const QString& n) const
{
    for (int i = 1; i <= nombre && i < attributs.size(); ++i)
        if (attributs[i].Nom == n)
            return attributs[i].Valeur;
    return {};
}

Balise Decomposer(const QString& ligne)
{
    Balise b;
    b.ligne = ligne;
    b.nom = Commun_XML::Decompose_Balise(ligne, b.nombre, b.attributs, b.fermee);
    return b;
}

Param Lire_Param(const Balise& b)
{
    Param p;
    if (b.nomAttribut(1) != QLatin1String("name"))
        return p;
    p.nom = b.valeurAttribut(1);
    if (b.nomAttribut(2) == QLatin1String("value"))
        p.valeur = b.valeurAttribut(2);
    return p;
}

void Etat::journal(const QString& message) const { ModuleGeneral::Message_Statut(message); }

float Etat::nombre(const QString& texte, const QString& champ) const
{
    if (nombres)
        return nombres->simple(texte, numeroLigne, champ);
    const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Simple(texte);
    return lu.ok() ? float(lu.valeur) : 0.0f;
}

namespace {

double Entier_Borne(ModuleGeneral::NombresFichier* nombres, const QString& texte, int ligne, const QString& champ,
                    double min, double max)
{
    double v = 0;
    if (nombres)
        return nombres->entier(texte, v, ligne, champ, min, max) ? v : 0.0;
    const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Entier(texte);
    if (!lu.ok())
        return 0.0;
    const double arrondi = std::nearbyint(lu.valeur);
    return arrondi >= min && arrondi <= max ? lu.valeur : 0.0;
}

} // namespace

double Etat::entier(const QString& texte, const QString& champ) const
{
    return Entier_Borne(nombres, texte, numeroLigne, champ, -2147483648.0, 2147483647.0);
}

double Etat::mesure(const QString& texte, const QString& champ) const
{
    double v = 0;
    if (nombres)
        return LECTURE_FUSION360::Lire_Mesure(*nombres, texte, v, numeroLigne, champ) ? v : 0.0;
    return Entier_Borne(nullptr, texte, numeroLigne, champ, -2147483648.0, 2147483647.0);
}

double Etat::entier16(const QString& texte, const QString& champ) const
{
    return Entier_Borne(nombres, texte, numeroLigne, champ, -32768.0, 32767.0);
}

Elements_Outils& Remise()
{
    static Elements_Outils e = Elements_Defaut();
    return e;
}

VBArray<Coupling>& ListeCouplingsOMTDX()
{
    static VBArray<Coupling> liste;
    return liste;
}

float Offset_Jauge_Coupling(const QString& nom)
{
    const VBArray<Coupling>& l = ListeCouplingsOMTDX();
    for (int i = 1; i <= l.count(); ++i)
        if (l[i].Name == nom)
            return l[i].GagePointOffset;
    return 0;
}

QString Decode_Entites(const QString& texte)
{
    // Most comments hold no entity: no copy.
    if (!texte.contains(QLatin1Char('&')))
        return texte;
    QString t = texte;
    t.replace(QLatin1String("&apos;"), QLatin1String("'"));
    t.replace(QLatin1String("&lt;"), QLatin1String("<"));
    t.replace(QLatin1String("&gt;"), QLatin1String(">"));
    t.replace(QLatin1String("&#x0005C;"), QLatin1String("/"));
    return t;
}

bool Forme_Plaquette_Connue(const QString& mot, QString& lettre)
{
    static const QHash<QString, QString> formes = {
        {QStringLiteral("hexagonales"), QStringLiteral("H")},   {QStringLiteral("octogonales"), QStringLiteral("O")},
        {QStringLiteral("pentagonales"), QStringLiteral("P")},  {QStringLiteral("carrées"), QStringLiteral("S")},
        {QStringLiteral("triangular"), QStringLiteral("T")},    {QStringLiteral("rhombic"), QStringLiteral("C")},
        {QStringLiteral("rhombiques"), QStringLiteral("D")},    {QStringLiteral("wshape"), QStringLiteral("W")},
        {QStringLiteral("rectangulaires"), QStringLiteral("L")}, {QStringLiteral("parallélogramme"), QStringLiteral("A")},
        {QStringLiteral("round"), QStringLiteral("R")},         {QStringLiteral("groove"), QString()},
        {QStringLiteral("parting"), QString()},
    };
    const auto it = formes.constFind(mot);
    if (it == formes.cend())
        return false;
    lettre = *it;
    return true;
}

QString Forme_Plaquette(const QString& mot)
{
    QString lettre;
    if (Forme_Plaquette_Connue(mot, lettre))
        return lettre;
    ModuleGeneral::Message_Statut(QStringLiteral("Type plaquette inconnu fichier HyperMILL xml  : ") + mot);
    return QStringLiteral("R");
}

QString Version_OMTDX(const QString& racine)
{
    if (racine.size() < 2)
        return QStringLiteral("00");
    const QStringList mots = racine.mid(1, racine.size() - 2).split(QLatin1Char(' '));
    QString version = QStringLiteral("00");
    for (qsizetype i = 1; i < mots.size(); ++i) {
        const qsizetype egal = mots[i].indexOf(QLatin1Char('='));
        if (egal < 0 || mots[i].left(egal) != QLatin1String("version"))
            continue;
        version = mots[i].mid(egal + 1);
        version.remove(QLatin1Char('"'));
    }
    return version;
}

bool Verifie_Type_Composant(const QString& texte)
{
    static const QStringList classes = {QStringLiteral("BASICHOLDER"), QStringLiteral("INTERHOLDER"),
                                        QStringLiteral("TOOLHOLDER"),  QStringLiteral("3DCOMP"),
                                        QStringLiteral("LATHEHOLDER"), QStringLiteral("SPINDLE")};
    if (classes.contains(texte.toUpper()))
        return true;
    ModuleGeneral::Message_Statut(QStringLiteral("Type Holder inconnu fichier HyperMILL xml  : ") + texte);
    return false;
}

bool Code_Lubrification_Connu(const QString& texte, int& code)
{
    if (texte == QLatin1String("1") || texte == QLatin1String("coolant1On"))
        code = 1;
    else if (texte == QLatin1String("2") || texte == QLatin1String("coolant2On"))
        code = 2;
    else if (texte == QLatin1String("1,2") || texte == QLatin1String("coolant1And2On"))
        code = 8;
    else
        return false;
    return true;
}

int Code_Lubrification(const QString& texte)
{
    int code = 0;
    if (Code_Lubrification_Connu(texte, code))
        return code;
    ModuleGeneral::Message_Statut(QStringLiteral("Type Lubrif inconnu fichier HyperMILL xml  : ") + texte);
    return 0;
}

} // namespace LECTURE_OPENMIND
