#include "formats/cam1/worknc_material_ini.h"

#include "model/compte_rendu_lecture.h"
#include "core/commun_xml.h"
#include "core/inifile.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/nombres_lecture.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"

#include <QDir>
#include <QStringList>

namespace LECTURE_WORKNC {

namespace {

// The entry the key lines fill: the one opened last.
MatiereWNC& entreeOuverte()
{
    VBArray<MatiereWNC>& m = MatieresWNC();
    if (m.isEmpty())
        vb::Raise(vb::SubscriptOutOfRange);
    return m.last();
}

// The three first parts of the value, red, green and blue, each wholly a
// number a Single holds; otherwise the colour is not taken (the entry keeps
// the one it had, 0 0 0 for a new one) and is named with its line and text.
void lireCouleur(const QString& valeur, int ligne, ModuleGeneral::NombresLecture& nombres)
{
    const QStringList parts = valeur.split(QLatin1Char(' '));
    if (parts.size() < 3)
        vb::Raise(vb::SubscriptOutOfRange);
    MatiereWNC& e = entreeOuverte();
    float v[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Simple(parts[k]);
        // An empty part (two blanks in a row) is no number of the colour.
        if (lu.etat == Fonction::Nombre_Lu::Vide)
            lu.etat = Fonction::Nombre_Lu::Pas_Nombre;
        if (!lu.ok()) {
            nombres.refuser(lu, ligne, QStringLiteral("Color"), valeur);
            return;
        }
        v[k] = float(lu.valeur);
    }
    e.ColorR = v[0];
    e.ColorG = v[1];
    e.ColorB = v[2];
}

} // namespace

VBArray<MatiereWNC>& MatieresWNC()
{
    static VBArray<MatiereWNC> m;
    return m;
}

QString Chemin_Material_Ini()
{
    const QString dossier = settings().Chemin_ToolLibWnc;
    return dossier.isEmpty() ? QString() : QDir(dossier).filePath(QStringLiteral("material.ini"));
}

QString Nom_Section(const QString& ligne)
{
    const qsizetype ouvre = ligne.indexOf(QLatin1Char('['));
    const qsizetype ferme = ligne.lastIndexOf(QLatin1Char(']'));
    return ouvre < 0 || ferme <= ouvre ? QString() : ligne.mid(ouvre + 1, ferme - ouvre - 1);
}

QString Cle_Valeur_Ini(const QString& ligne, QString& valeur)
{
    const qsizetype egal = ligne.indexOf(QLatin1Char('='));
    valeur = egal < 0 ? QString() : ligne.mid(egal + 1).trimmed();
    return (egal < 0 ? ligne : ligne.left(egal)).trimmed();
}

int Lire_Material_Ini(const QString& chemin, bool montrer)
{
    VBArray<MatiereWNC>& liste = MatieresWNC();
    liste.clear();
    QByteArray octets;
    if (!textlines::readFile(chemin, octets))
        return 53; // file not found, as the run-time numbers it
    textlines::LineReader lignes(octets);
    ModuleGeneral::NombresLecture nombres(chemin);
    try {
        QByteArray brute;
        while (lignes.next(brute)) {
            QString ligne = Commun_XML::UTF8_Vers_Unicode(brute);
            ligne.remove(QChar(0xBF));
            if (ligne.isEmpty())
                continue;
            // The second place lets a byte-order mark or one blank stand before "[".
            if (ligne[0] == QLatin1Char('[') || (ligne.size() > 1 && ligne[1] == QLatin1Char('['))) {
                MatiereWNC e;
                e.Section = Nom_Section(ligne);
                e.Name = e.Section;
                liste.append(e);
                continue;
            }
            QString valeur;
            const QString cle = Cle_Valeur_Ini(ligne, valeur);
            if (cle == QLatin1String("Color"))
                lireCouleur(valeur, lignes.lineNumber(), nombres);
            else if (cle == QLatin1String("DESCRIPTION"))
                entreeOuverte().Description = valeur;
            else if (cle == QLatin1String("Uuid"))
                entreeOuverte().Uuid = valeur;
            else if (cle == QLatin1String("Name"))
                entreeOuverte().Name = valeur;
            else
                ModuleGeneral::Message_Statut(QStringLiteral("Erreur lecture Material WNC INI : ") + ligne);
        }
    } catch (const vb::RuntimeError& e) {
        ModuleGeneral::Message_Statut(QStringLiteral("Erreur lecture Material WNC INI ") + chemin +
                                      QStringLiteral(" ligne ") + QString::number(lignes.lineNumber()) +
                                      QStringLiteral(" : ") + e.description());
        nombres.conclure(montrer);
        return e.number() != 0 ? e.number() : 4;
    }
    nombres.conclure(montrer);
    // No "[section]" line: no material list.
    if (liste.isEmpty())
        CompteRendu::Signaler(chemin);
    return 0;
}

int Matiere_Connue(const QString& nom)
{
    for (const MatiereWNC& m : MatieresWNC())
        if (m.Section == nom)
            return -1;
    return 0;
}

int Ajouter_Matiere_Ini(const QString& nom)
{
    VBArray<MatiereWNC>& liste = MatieresWNC();
    MatiereWNC e;
    e.Section = nom;
    const int a = liste.count() + 1;
    // Each new material a colour of its own: a red ramp, then a green one.
    e.ColorB = 255;
    if (a > 254) {
        e.ColorR = 255;
        e.ColorG = float(vb::CLng(a / 10.0));
    } else {
        e.ColorR = float(a);
        e.ColorG = 0;
    }
    liste.append(e);

    const QString fichier = Chemin_Material_Ini();
    if (fichier.isEmpty())
        return 0;
    // The values are numbers and an empty text: nothing an INI writer would
    // have to take "[" or "]" out of.
    const QString couleur = vb::CStr(e.ColorR) + QLatin1Char(' ') + vb::CStr(e.ColorG) + QLatin1Char(' ') +
                            vb::CStr(e.ColorB);
    inifile::Batch lot;
    inifile::writeString(fichier, nom, QStringLiteral("Color"), couleur, inifile::Encoding::Utf8);
    inifile::writeString(fichier, nom, QStringLiteral("DESCRIPTION"), QString(), inifile::Encoding::Utf8);
    if (!e.Uuid.isEmpty())
        inifile::writeString(fichier, nom, QStringLiteral("Uuid"), e.Uuid, inifile::Encoding::Utf8);
    lot.commit();
    return 0;
}

} // namespace LECTURE_WORKNC
