#include "core/fonction_texte.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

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
    return r;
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

} // namespace Fonction
