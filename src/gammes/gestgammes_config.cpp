// The gamme configuration file (ExportGammePowerMill.ini) and its look-ups.

#include "gammes/gestgammes.h"

#include "core/conversion_bmp_jpg.h"
#include "core/commun.h"
#include "core/fonction_texte.h"
#include "core/inifile.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/version.h"
#include "core/vb.h"

#include <QDateTime>
#include <QImage>
#include <cmath>
#include <limits>

namespace GestGammes {

// Loads the numbered entries of the gamme configuration file into one set of tables that lives as
// long as the program, and answers look-ups on them. Charger_Configuration fills the tables
// section by section; the look-ups by name or value then read them through config() without
// opening the file, so a load has to come first. Entries are numbered from 1 in the file and in
// the tables, which leaves 0 free to mean "not found" in indexDuNom and its callers.
// Ajouter_Correspondance goes the other way and adds a strategy and reference pair to both the
// file and the table.
ConfigGammes& config()
{
    static ConfigGammes c;
    return c;
}

QString Fichier_Configuration()
{
    return settings().Fichier_Ini_ExportGamme;
}

namespace {

const QString Point_Virgule = QStringLiteral(";");

// A value read whole: paths of macros and pictures may be long.
QString lire(const QString& fichier, const QString& section, const QString& cle)
{
    return inifile::readString(fichier, section, cle, QString(), std::numeric_limits<int>::max());
}

// A missing or non-numeric entry counts as 0 through Val, so the loops that depend on it read
// nothing.
qint16 compte(const QString& fichier, const QString& cle)
{
    return qint16(vb::CInt(vb::Val(lire(fichier, QStringLiteral("GLOBAL"), cle))));
}

QString cle(int n)
{
    return QString::number(n);
}

// Name before the first ";" and value after it (each the whole entry without ";").
NomValeur avantPremierApresPremier(const QString& entree)
{
    return {Fonction::Texte_Avant_Premier(entree, Point_Virgule), Fonction::Texte_Apres_Premier(entree, Point_Virgule)};
}

// Name before the first ";" and value after the last one, both trimmed; the
// value is empty without ";".
NomValeur avantPremierApresDernier(const QString& entree)
{
    // With "A;x;B" this gives A and B, where avantPremierApresPremier gives A and "x;B".
    return {Fonction::Texte_Avant_Premier(entree, Point_Virgule).trimmed(),
            Fonction::Texte_Apres_Dernier(entree, Point_Virgule).trimmed()};
}

void chargerTypologies(ConfigGammes& c, const QString& f)
{
    // The count decides which keys are read: with NBTypologie=3, keys 1 to 3 are loaded and a key
    // 4 is ignored.
    c.NbTypologie = compte(f, QStringLiteral("NBTypologie"));
    c.Typologies.resize(c.NbTypologie);
    for (int n = 1; n <= c.NbTypologie; ++n)
        c.Typologies[n] = avantPremierApresPremier(lire(f, QStringLiteral("TYPOLOGIE"), cle(n)));
}

void chargerLayers(ConfigGammes& c, const QString& f)
{
    c.NbLayer = compte(f, QStringLiteral("NBLayer"));
    c.Layers.resize(c.NbLayer);
    for (int n = 1; n <= c.NbLayer; ++n)
        c.Layers[n] = lire(f, QStringLiteral("LAYER"), cle(n));
}

void chargerBoundaries(ConfigGammes& c, const QString& f)
{
    c.NbBoundary = compte(f, QStringLiteral("NBBoundary"));
    c.Boundaries.resize(c.NbBoundary);
    for (int n = 1; n <= c.NbBoundary; ++n)
        c.Boundaries[n] = avantPremierApresDernier(lire(f, QStringLiteral("BOUNDARY"), cle(n)));
}

// Turns entries of the form "R,G,B" in 0..255 into fractions of 1. Couleur_Palette does the
// reverse.
void chargerCouleurs(ConfigGammes& c, const QString& f)
{
    c.NbColor = compte(f, QStringLiteral("NBColor"));
    c.Couleurs.resize(c.NbColor);
    const QString virgule = QStringLiteral(",");
    for (int n = 1; n <= c.NbColor; ++n) {
        const QString e = lire(f, QStringLiteral("COLOR"), cle(n));
        // For "255,128,0" the rest is "128,0", which is split once more: R = 1, G = 128/255 (about
        // 0.502), B = 0.
        const QString reste = Fonction::Texte_Apres_Premier(e, virgule);
        Couleur col;
        col.R = float(vb::Val(Fonction::Texte_Avant_Premier(e, virgule)) / 255.0);
        col.G = float(vb::Val(Fonction::Texte_Avant_Premier(reste, virgule)) / 255.0);
        col.B = float(vb::Val(Fonction::Texte_Apres_Premier(reste, virgule)) / 255.0);
        c.Couleurs[n] = col;
    }
}

void chargerReferences(ConfigGammes& c, const QString& f)
{
    c.NbReference = compte(f, QStringLiteral("NBReference"));
    c.References.resize(0);
    c.IconesChargees.clear();
    QString dossier = settings().Chemin_Fichier_Icone;
    // The separator is added only to a folder that has none. An empty folder stays empty, since a
    // lone "/" would turn a relative icon name into a path from the root.
    if (!dossier.isEmpty() && !dossier.endsWith(QLatin1Char('/')) && !dossier.endsWith(QLatin1Char('\\')))
        dossier += QLatin1Char('/');
    for (int n = 1; n <= c.NbReference; ++n) {
        ReferenceFAO r;
        r.Nom = lire(f, QStringLiteral("NAME"), cle(n));
        r.Macro = lire(f, QStringLiteral("MACRO"), cle(n));
        r.Icone = lire(f, QStringLiteral("ICONE"), cle(n));
        r.Image = lire(f, QStringLiteral("IMAGE"), cle(n));
        const NomValeur op = avantPremierApresPremier(lire(f, QStringLiteral("OPERATION"), cle(n)));
        r.TypeOperation = op.Nom;
        r.MacroConditions = op.Valeur;
        const QString icone = dossier + r.Icone;
        // An icon enters the list only when its file exists and can be decoded, so the positions
        // stored in ImageIcone count loaded icons, not references.
        if (!r.Icone.isEmpty() && Fonction::Fichier_Existe(icone) && Image_Chargeable(icone))
            c.IconesChargees.append(icone);
        // Taken after the append, so it is the 1-based position of the icon just added. If
        // references 1 and 3 have loadable icons and 2 has none, the values are 1, 1 and 2.
        r.ImageIcone = int(c.IconesChargees.size());
        c.References.resize(n);
        c.References[n] = r;
    }
}

void chargerCorrespondances(ConfigGammes& c, const QString& f)
{
    const qint16 nb = compte(f, QStringLiteral("NBCorrespondance"));
    c.NbCorrespondance = nb;
    c.Correspondances.resize(0);
    for (int n = 1; n <= nb; ++n)
        c.Correspondances.append(avantPremierApresDernier(lire(f, QStringLiteral("CORRESPONDANCE"), cle(n))));
}

// The entry order is the reverse of the BOUNDARY section: the text before the first ";" becomes
// Valeur and the text after the last one Nom. Nom_Type_Boundary relies on this, as it searches
// Valeur and returns Nom.
void chargerTypesBoundary(ConfigGammes& c, const QString& f)
{
    const qint16 nb = compte(f, QStringLiteral("NBCorrespondanceBoundary"));
    c.NbCorrespondanceBoundary = nb;
    c.TypesBoundary.resize(0);
    for (int n = 1; n <= nb; ++n) {
        const QString e = lire(f, QStringLiteral("CORRESPONDANCE_BOUNDARY"), cle(n));
        NomValeur nv;
        nv.Valeur = Fonction::Texte_Avant_Premier(e, Point_Virgule).trimmed();
        nv.Nom = Fonction::Texte_Apres_Dernier(e, Point_Virgule).trimmed();
        c.TypesBoundary.append(nv);
    }
}

void chargerCoolants(ConfigGammes& c, const QString& f)
{
    const qint16 nb = compte(f, QStringLiteral("NBMethodCoolant"));
    c.NbMethodCoolant = nb;
    c.Coolants.resize(0);
    for (int n = 1; n <= nb; ++n) {
        const QString e = lire(f, QStringLiteral("COOLANT"), cle(n));
        NomCode nc;
        nc.Nom = Fonction::Texte_Avant_Premier(e, Point_Virgule);
        // Val takes the leading number of the last part, so "Mist;3" gives code 3 and a part
        // without digits gives 0.
        nc.Code = vb::CLng(vb::Val(Fonction::Texte_Apres_Dernier(e, Point_Virgule)));
        c.Coolants.append(nc);
    }
}

} // namespace

bool Charger_Configuration(const QString& fichier)
{
    ConfigGammes& c = config();
    // There is no rollback. When one section throws, the sections before it already hold the new
    // contents and those after it keep the old ones; the caller learns of it through the false
    // result.
    try {
        chargerTypologies(c, fichier);
        chargerLayers(c, fichier);
        chargerBoundaries(c, fichier);
        chargerCouleurs(c, fichier);
        chargerReferences(c, fichier);
        chargerCorrespondances(c, fichier);
        chargerTypesBoundary(c, fichier);
        chargerCoolants(c, fichier);
    } catch (const std::exception&) {
        ModuleGeneral::Message_Statut(QStringLiteral("Erreur sur InitComboGammes"));
        return false;
    }
    return true;
}

// Reloads the typologies alone and leaves the other tables as they are, for a caller that does not
// need the full load.
bool Charger_Typologies(const QString& fichier)
{
    try {
        chargerTypologies(config(), fichier);
    } catch (const std::exception&) {
        ModuleGeneral::Message_Statut(QStringLiteral("Erreur sur Init_Combo"));
        return false;
    }
    return true;
}

// Packs a palette entry as 0x00BBGGRR, the form of the grid's background colours. R = 1, G = 0.5,
// B = 0 gives 255 + 128 * 256 = 33023.
qint32 Couleur_Palette(int n)
{
    const Couleur& c = config().Couleurs.get(n);
    auto octet = [](float v) {
        // Rounding recovers the original byte although value / 255 is inexact in a float. The
        // clamp keeps an out-of-range component from spilling into the neighbouring byte.
        const long x = std::lround(double(v) * 255.0);
        return qint32(x < 0 ? 0 : (x > 255 ? 255 : x));
    };
    return octet(c.R) | (octet(c.G) << 8) | (octet(c.B) << 16);
}

namespace {

// The 1-based index of the first entry of that name in a table of the
// configuration, 0 when there is none.
template <typename T>
int indexDuNom(const VBArray<T>& table, const QString& nom)
{
    // The comparison is exact, case and blanks included, and the first of several equal names
    // wins.
    for (int i = 1; i <= table.count(); ++i)
        if (table[i].Nom == nom)
            return i;
    return 0;
}

} // namespace

int Index_Typologie(const QString& nom)
{
    return indexDuNom(config().Typologies, nom);
}

int Index_Coolant(const QString& nom)
{
    return indexDuNom(config().Coolants, nom);
}

int Index_Reference(const QString& nom)
{
    return indexDuNom(config().References, nom);
}

// Gives the reference of the first pair with this strategy, or an empty text. A pair added later
// for the same strategy goes to the end of the table and does not replace that answer.
QString Reference_Operation(const QString& strategie)
{
    for (const NomValeur& nv : config().Correspondances)
        if (nv.Nom == strategie)
            return nv.Valeur;
    return QString();
}

// Tests the whole pair, because one strategy may be listed with several references and
// Reference_Operation shows just the first.
bool Correspondance_Existe(const QString& strategie, const QString& reference)
{
    for (const NomValeur& nv : config().Correspondances)
        if (nv.Nom == strategie && nv.Valeur == reference)
            return true;
    return false;
}

QString Valeur_Boundary(const QString& type)
{
    for (const NomValeur& nv : config().Boundaries)
        if (nv.Nom == type)
            return nv.Valeur;
    return QString();
}

// A text that is not in the table is returned unchanged, so the caller gets something to show even
// for an unlisted type.
QString Nom_Type_Boundary(const QString& texte)
{
    for (const NomValeur& nv : config().TypesBoundary)
        if (nv.Valeur == texte)
            return nv.Nom;
    return texte;
}

bool Reference_Finition(const QString& reference)
{
    if (reference.isEmpty())
        return false;
    const int i = Index_Reference(reference);
    if (i == 0)
        return false;
    // A known reference counts unless its type is exactly "E"; an empty type therefore gives true,
    // while an unknown reference has already given false.
    return config().References[i].TypeOperation != QLatin1String("E");
}

// Compares with the texts 1700 to 1705 of the resources. The result 0 means either a match with
// text 1700 or no match at all, so it cannot be used to detect an unknown series.
int Index_Serie(const QString& serie)
{
    for (int i = 0; i <= 5; ++i)
        if (serie == Ressource::Lire_Texte(1700 + i))
            return i;
    return 0;
}

// Returns the number of the new entry, or 0 when the reference is empty and nothing is written.
// Pairs already present are not filtered here; Correspondance_Existe answers that question.
int Ajouter_Correspondance(const QString& strategie, const QString& reference)
{
    if (reference.isEmpty())
        return 0;
    ConfigGammes& c = config();
    const int n = c.NbCorrespondance + 1;
    const QString f = Fichier_Configuration();
    const QString global = QStringLiteral("GLOBAL");
    bool ecrit = Commun::Ecrire_INI(global, QStringLiteral("Version"), VersionProgramme(), f) != 0;
    // The write stands before "&& ecrit" so that it runs even after an earlier failure. With the
    // operands swapped, the short circuit would skip the remaining writes.
    ecrit = Commun::Ecrire_INI(global, QStringLiteral("Date"),
                               QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), f) != 0 &&
            ecrit;
    ecrit = Commun::Ecrire_INI(global, QStringLiteral("NBCorrespondance"), QString::number(n), f) != 0 && ecrit;
    ecrit = Commun::Ecrire_INI(QStringLiteral("CORRESPONDANCE"), cle(n), strategie + Point_Virgule + reference, f) != 0 &&
            ecrit;
    if (!ecrit)
        ModuleGeneral::Message_Statut(QStringLiteral("Erreur écriture correspondance fichier ") + f);
    // The table is updated even when a write failed, so the pair works for the current session and
    // the message reports the file problem.
    c.NbCorrespondance = qint16(n);
    // Brings the table to exactly n - 1 entries so that the append lands at index n, the same
    // number as the key in the file.
    c.Correspondances.resize(n - 1);
    c.Correspondances.append({strategie, reference});
    return n;
}

// Decodes the picture to find out, so it costs a full read of the file; the extension or mere
// existence would not show that the content is readable.
bool Image_Chargeable(const QString& chemin)
{
    if (chemin.isEmpty())
        return false;
    return !Conversion_BMP_JPG::Lire_Image(chemin).isNull();
}

} // namespace GestGammes
