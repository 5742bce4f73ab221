#include "core/fonction_texte.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cmath>
#include <string>

#include "core/ressource.h"
#include "core/vb.h"

namespace Fonction {

namespace {

// The separator's one character, or no character when it is not exactly one.
bool unCaractere(const QString& separateur, QChar& c)
{
    if (separateur.size() != 1)
        return false;
    c = separateur.at(0);
    return true;
}

bool estSeparateurChemin(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

} // namespace

QString Texte_Avant_Premier(const QString& texte, const QString& separateur)
{
    QChar c;
    if (!unCaractere(separateur, c))
        return texte;
    const qsizetype p = texte.indexOf(c);
    return p < 0 ? texte : texte.left(p);
}

QString Texte_Apres_Premier(const QString& texte, const QString& separateur)
{
    QChar c;
    if (!unCaractere(separateur, c))
        return texte;
    const qsizetype p = texte.indexOf(c);
    return p < 0 ? texte : texte.mid(p + 1);
}

QString Texte_Avant_Dernier(const QString& texte, const QString& separateur)
{
    QChar c;
    if (!unCaractere(separateur, c))
        return QString();
    const qsizetype p = texte.lastIndexOf(c);
    return p < 0 ? QString() : texte.left(p);
}

QString Texte_Apres_Dernier(const QString& texte, const QString& separateur)
{
    QChar c;
    if (!unCaractere(separateur, c))
        return QString();
    const qsizetype p = texte.lastIndexOf(c);
    return p < 0 ? QString() : texte.mid(p + 1);
}

QString Decompose_Chemin(const QString& chemin, qint16 mode)
{
    if (mode < 0 || mode > 4)
        throw vb::RuntimeError(1, vb::ErrorDescription(1));

    QString lecteur;
    QString reste = chemin;
    if (chemin.size() >= 2 && chemin.at(1) == QLatin1Char(':')) {
        lecteur = chemin.left(2);
        reste = chemin.mid(2);
    }

    // Scan from the end: dots that end what is left are cut off, the first
    // dot followed by something starts the extension, and the first
    // separator followed by something ends the file name.
    QString extension, nom, dossier;
    bool extensionTrouvee = false;
    bool nomTrouve = false;
    for (qsizetype i = reste.size() - 1; i >= 0; --i) {
        const QChar c = reste.at(i);
        const bool dernier = i == reste.size() - 1;
        if (c == QLatin1Char('.')) {
            if (dernier) {
                reste.chop(1);
            } else if (!extensionTrouvee) {
                extension = reste.mid(i);
                reste.truncate(i);
                extensionTrouvee = true;
            }
        } else if (estSeparateurChemin(c) && !dernier) {
            nom = reste.mid(i + 1);
            dossier = reste.left(i + 1);
            nomTrouve = true;
            break;
        }
    }
    if (!nomTrouve)
        nom = reste;

    switch (mode) {
    case 0: return lecteur;
    case 1: return dossier;
    case 2: return nom;
    case 3: return extension;
    default: return nom + extension;
    }
}

bool Fichier_Existe(const QString& chemin)
{
    if (chemin.isEmpty())
        return false;
    const QFileInfo fi(chemin);
    return fi.exists() && !fi.isDir();
}

bool Repertoire_Existe(const QString& chemin)
{
    if (chemin.isEmpty())
        return false;
    return QFileInfo(chemin).isDir();
}

bool Repertoire_Vide(const QString& repertoire)
{
    if (repertoire.isEmpty())
        return true;
    const QDir d(repertoire);
    if (!d.exists())
        return true;
    return d.entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty();
}

QString Nom_Fichier_Portable(const QString& nom)
{
    QString r = nom;
    for (QChar& c : r) {
        switch (c.unicode()) {
        case '"':
        case '*':
        case '/':
        case ':':
        case '<':
        case '>':
        case '?':
        case '\\':
        case '|': c = QLatin1Char('_'); break;
        default:
            if (c.category() == QChar::Other_Control)
                c = QLatin1Char('_');
        }
    }
    // Windows drops the dots and blanks that end a name, and "." and ".."
    // name folders: the file of an element so named would land beside its
    // folder, or take another element's name. They go as the characters above.
    for (qsizetype i = r.size(); i-- > 0 && (r[i] == QLatin1Char('.') || r[i] == QLatin1Char(' '));)
        r[i] = QLatin1Char('_');
    return r;
}

QString Noms_Fichiers::cle(const QString& dossier, const QString& fichier)
{
    return dossier + QChar(0) + fichier.toLower();
}

void Noms_Fichiers::reserver_(const QString& dossier, const QString& element, const QString& voulu)
{
    // The key made once (lower-casing it is most of a reservation's cost).
    if (voulu != element)
        return;
    const QString k = cle(dossier, voulu);
    if (!pris_.contains(k))
        pris_.insert(k, element);
}

QString Noms_Fichiers::nom_(const QString& dossier, const QString& element, const QString& voulu)
{
    const QString cleElement = dossier + QChar(0) + element;
    if (const auto d = donnes_.constFind(cleElement); d != donnes_.constEnd())
        return d.value();
    QString fichier = voulu;
    for (int n = 2;; ++n) {
        const auto p = pris_.constFind(cle(dossier, fichier));
        if (p == pris_.constEnd() || p.value() == element)
            break;
        fichier = voulu + QLatin1Char('_') + QString::number(n);
    }
    pris_.insert(cle(dossier, fichier), element);
    donnes_.insert(cleElement, fichier);
    return fichier;
}

QString Normalise_Chemin_Element(const QString& chemin)
{
    QString s = chemin;
    s.replace(QLatin1Char('/'), QLatin1Char('\\'));
    s.replace(QLatin1Char('|'), QLatin1Char('-'));
    // One left-to-right pass: three backslashes in a row become two.
    s.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    while (s.contains(QStringLiteral("  ")))
        s.replace(QStringLiteral("  "), QStringLiteral(" "));
    if (s.startsWith(QLatin1Char('\\')))
        s.remove(0, 1);
    return s;
}

QString Aligne_Entier_Droite(qint16 nombre, int largeur)
{
    const QString t = vb::Str(static_cast<int>(nombre));
    if (t.size() >= largeur)
        return t;
    return QString(largeur - t.size(), QLatin1Char(' ')) + t;
}

double Arrondi_Decimales(float valeur, qint16 decimales)
{
    const double facteur = std::pow(10.0, static_cast<double>(decimales));
    return std::floor(static_cast<double>(valeur) * facteur + 0.5) / facteur;
}

Couleur Couleur_OLE_Vers_RGB(qint32 couleur)
{
    const double c = static_cast<double>(couleur);
    const double b = std::floor(c / 65536.0);
    const double g = std::floor((c - 65536.0 * b) / 256.0);
    const double r = c - 65536.0 * b - 256.0 * g;
    Couleur out;
    out.R = static_cast<float>(r / 255.0);
    out.G = static_cast<float>(g / 255.0);
    out.B = static_cast<float>(b / 255.0);
    return out;
}

double Val_Virgule(const QString& texte)
{
    if (texte.count(QLatin1Char(',')) != 1 || texte.contains(QLatin1Char('.')))
        return vb::Val(texte);
    QString t = texte;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return vb::Val(t);
}

Nombre_Lu Lire_Nombre_Entier(QStringView texte)
{
    Nombre_Lu r;
    const QStringView t = texte.trimmed();
    if (t.isEmpty())
        return r;
    r.etat = Nombre_Lu::Pas_Nombre;
    // The mantissa runs up to the exponent mark; the decimal mark is the
    // point, or the single comma when there is one.
    qsizetype i = 0;
    std::string s;
    s.reserve(std::size_t(t.size()));
    if (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-'))
        s += char(t[i++].unicode());
    const qsizetype debut = i;
    while (i < t.size() && t[i] != QLatin1Char('e') && t[i] != QLatin1Char('E'))
        ++i;
    const QStringView mantisse = t.sliced(debut, i - debut);
    const qsizetype virgules = mantisse.count(QLatin1Char(','));
    const qsizetype points = mantisse.count(QLatin1Char('.'));
    if (virgules > 1 || (virgules == 0 && points > 1))
        return r;
    qsizetype chiffres = 0;
    if (virgules == 1 && points > 0) {
        // Points before a decimal comma group the thousands: 1 to 3 digits,
        // then groups of exactly 3; a point after the comma is no number.
        const qsizetype virgule = mantisse.indexOf(QLatin1Char(','));
        if (mantisse.lastIndexOf(QLatin1Char('.')) > virgule)
            return r;
        const QStringList groupes = mantisse.first(virgule).toString().split(QLatin1Char('.'));
        for (qsizetype g = 0; g < groupes.size(); ++g) {
            const qsizetype n = groupes[g].size();
            if (n == 0 || n > 3 || (g > 0 && n != 3))
                return r;
        }
    }
    for (const QChar c : mantisse) {
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            s += char(c.unicode());
            ++chiffres;
        } else if (c == QLatin1Char(',') || (c == QLatin1Char('.') && virgules == 0)) {
            s += '.';
        } else if (c != QLatin1Char('.')) {
            return r;
        }
    }
    if (chiffres == 0)
        return r;
    if (i < t.size()) {
        s += 'e';
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            s += char(t[i++].unicode());
        if (i == t.size())
            return r;
        for (; i < t.size(); ++i) {
            if (t[i].unicode() < '0' || t[i].unicode() > '9')
                return r;
            s += char(t[i].unicode());
        }
    }
    // The text is now a plain number with a decimal point: the run-time's
    // whole-text conversion tells a value too large for a Double.
    try {
        r.valeur = vb::CDbl(QString::fromLatin1(s.data(), qsizetype(s.size())));
        r.etat = Nombre_Lu::Nombre;
    } catch (const vb::RuntimeError& e) {
        r.etat = e.number() == vb::Overflow ? Nombre_Lu::Hors_Limites : Nombre_Lu::Pas_Nombre;
    }
    return r;
}

Nombre_Lu Lire_Nombre_Simple(QStringView texte)
{
    Nombre_Lu r = Lire_Nombre_Entier(texte);
    if (r.ok() && !std::isfinite(float(r.valeur))) {
        r.etat = Nombre_Lu::Hors_Limites;
        r.valeur = 0;
    }
    return r;
}

QString Message_Nombre_Refuse(const Nombre_Lu& lu, const QString& fichier, int ligne, const QString& champ,
                              const QString& texte)
{
    const bool grand = lu.etat == Nombre_Lu::Hors_Limites;
    // A database or a JSON member has no line to name: the field does.
    if (ligne <= 0)
        return Ressource::MyLoadResString(grand ? 21663 : 21662).arg(fichier, champ, texte.trimmed());
    return Ressource::MyLoadResString(grand ? 21651 : 21650)
        .arg(fichier, QString::number(ligne), champ, texte.trimmed());
}

} // namespace Fonction
