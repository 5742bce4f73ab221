#include "libfiles/lecture_tebis_tset.h"

#include "core/cp1252.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "libfiles/lecture_tebis.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/compte_rendu_lecture.h"
#include "model/fonction_recherche.h"
#include "model/library.h"

#include <QFileInfo>
#include <QSet>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace LECTURE_TEBIS {

namespace {

// Pocket numbers and place counts beyond this are not a magazine's.
constexpr int PochesMax = 9999;

// The text of field n (1-based): between its first and its last single
// quote, after its only quote, or the whole field without quotes; "" when
// the line has fewer fields.
QString champ(const QStringList& champs, int n)
{
    if (n < 1 || n > champs.size())
        return QString();
    const QString& f = champs[n - 1];
    const qsizetype q1 = f.indexOf(QLatin1Char('\''));
    if (q1 < 0)
        return f;
    const qsizetype q2 = f.lastIndexOf(QLatin1Char('\''));
    return q2 <= q1 ? f.mid(q1 + 1) : f.mid(q1 + 1, q2 - q1 - 1);
}

QStringList champsEntree(const QString& ligne)
{
    return Champs_Coupe(Fonction::Texte_Apres_Premier(ligne, QStringLiteral(":")));
}

// The pocket number of a magazine entry as written (0 when not a number).
double numeroBrut(const QStringList& champs) { return vb::Val(champ(champs, 2)); }

bool numeroValide(double n) { return n >= 0 && n <= PochesMax; }

const QSet<QString>& motsTravailCN()
{
    static const QSet<QString> s = [] {
        QSet<QString> m;
        for (const char* k : {"M3AXCURV", "M3AXFILL", "M3AXSURF", "R3AXCURV", "R3AXFILL", "R3AXSURF", "R3AXPLAN",
                              "M3AXHOLE", "M2AXCENT", "M2AXHOLE", "M2AXSINK", "M2AXFIT", "M2AXTAP", "M2AXCIRC",
                              "M2AXCONT", "M2AXPLAN", "R2AXCONT", "M2AXVERT", "M5AXCURV", "M5AXSIDE", "M5AXSURF",
                              "M5AXCONT", "M5AXENGRAVE", "M5AXFACE", "MLATHEPLNG", "MLATHEHOLE", "MLATHECONT"})
            m.insert(QString::fromLatin1(k));
        return m;
    }();
    return s;
}

const QSet<QString>& motsFichierOutil()
{
    static const QSet<QString> s = [] {
        QSet<QString> m;
        for (const char* k :
             {"BASICHOLDER",   "TOOLHOLDER",    "INTERHOLDER",  "ENDCUTTER",    "SPHERECUTTER", "TWISTCUTTER",
              "TAPCUTTER",     "THREADCUTTER",  "BORINGCUTTER", "SPOTCUTTER",   "REAMCUTTER",   "CONECUTTER",
              "REAMERCUTTER",  "CENTERCUTTER",  "BURRCUTTER",   "STEPCUTTER",   "SIDECUTTER",   "CENTERDRILL",
              "BORINGDRILL",   "SINKDRILL",     "GUNDRILL",     "INSERTDRILL",  "REAMERDRILL",  "TWISTDRILL",
              "FACINGDRILL",   "STEPDRILL",     "TAPDRILL",     "SPOTDRILL",    "REVBORINGDRILL", "REVSINKDRILL",
              "REVTWISTDRILL", "DEEPDRILL",     "CONTOURMILL",  "BALLPROBE",    "LENGTH",       "COOLING",
              "USEABLELEN",    "CODE"})
            m.insert(QString::fromLatin1(k));
        return m;
    }();
    return s;
}

// One read of a TSet file.
struct LectureTSet {
    LectureTSet(ToolListe& l, Magasin& m, bool r, const QString& nom) : lib(l), mag(m), remplacer(r), nomFichier(nom) {}
    ToolListe& lib;
    Magasin& mag;
    bool remplacer;
    QString nomFichier;
    ModuleGeneral::LignesIgnorees ignorees;
    QStringList refus; // the first numbers refused, with their text, for the closing box
    int numeroLigne = 0;
    QString ligne;
    QString motCle;
    // 0 no header line yet, 1 tool table, 2 magazine.
    int mode = 0;
    // The magazine name as the header line gives it, before cleaning.
    QString nomBrut;
    // The places the MAGAZINE line declares (0 before it), and the entries
    // whose tool number lies beyond them, placed once every entry is read.
    int placesDeclarees = 0;
    std::vector<Tset> horsPlaces;

    // A number field of the line read whole: true and its value (0 when
    // empty); false when its text is not wholly a number, noted with the
    // line, the field and the text (the caller leaves the line out).
    bool nombre(const QString& texte, double& valeur, const QString& champ)
    {
        const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Entier(texte);
        valeur = lu.valeur;
        const QString fichier = nomFichier.isEmpty() ? QStringLiteral("txf") : nomFichier;
        if (lu.ok() && lu.valeur != std::nearbyint(lu.valeur) && std::abs(lu.valeur) <= PochesMax) [[unlikely]] {
            // A pocket or place number with a fraction is taken as the whole
            // number it becomes, and said.
            ignorees.noterArrondi(
                Fonction::Message_Nombre_Arrondi(fichier, numeroLigne, champ, texte, vb::CInt(lu.valeur)));
        }
        if (lu.ok() || lu.etat == Fonction::Nombre_Lu::Vide)
            return true;
        const QString m = Fonction::Message_Nombre_Refuse(lu, fichier, numeroLigne, champ, texte);
        ignorees.noter(numeroLigne, m);
        if (refus.size() < ModuleGeneral::LignesIgnorees::PremieresMax)
            refus << m;
        return false;
    }

    void viderPochesLibrairie()
    {
        lib.Tsets.clear();
        lib.NB_Tset = 0;
    }

    // The pocket array reaches at least n pockets (n in 1 .. PochesMax).
    void agrandirPoches(int n)
    {
        if (lib.Tsets.count() < n)
            lib.Tsets.resize(n);
        if (lib.NB_Tset < n)
            lib.NB_Tset = n;
        if (lib.NB_Tset > lib.Tsets.count())
            lib.NB_Tset = lib.Tsets.count();
    }

    void entete(bool magasin)
    {
        QString premier, second;
        Couple_Noms_Ligne(ligne, premier, second);
        nomBrut = premier;
        mag.Nom = AA_Module_Conversion::Nettoie_Nom(premier);
        mag.Description = second;
        lib.Tset_Name = mag.Nom;
        if (!magasin)
            mag.viderPoches();
        if (remplacer)
            viderPochesLibrairie();
        mode = magasin ? 2 : 1;
        // A magazine is addressed by pocket number: the library's magazine,
        // written back, must not stay in the table mode of an earlier file.
        if (magasin)
            lib.Tset_AddressMode = 0;
    }

    void magazine()
    {
        const QString valeurs = Fonction::Texte_Apres_Premier(ligne, QStringLiteral(":"));
        double places = 0;
        double numero = 0;
        if (!nombre(Fonction::Texte_Apres_Dernier(valeurs, QStringLiteral(",")), places, motCle) ||
            !nombre(Fonction::Texte_Avant_Premier(valeurs, QStringLiteral(",")), numero, motCle))
            return;
        if (places < 1 || places > PochesMax) {
            ignorees.noter(numeroLigne, QStringLiteral("Nombre de places du magasin hors de 1 à 9999 (ligne ignorée) : ") + ligne);
            return;
        }
        mag.Numero = vb::CInt(numero);
        mag.NbPlace = vb::CInt(places);
        placesDeclarees = mag.NbPlace;
        if (remplacer) {
            viderPochesLibrairie();
            lib.Tsets.resize(mag.NbPlace);
            lib.NB_Tset = mag.NbPlace;
        } else {
            agrandirPoches(mag.NbPlace);
        }
    }

    void entree()
    {
        if (mode == 0) {
            ignorees.noter(numeroLigne, QStringLiteral("Ligne outil avant l'en-tête du magasin (ignorée) : ") + ligne);
            return;
        }
        const QStringList champs = champsEntree(ligne);
        // The pocket number read whole: "12mm" is no pocket 12.
        if (double n = 0; mode == 2 && !nombre(champ(champs, 2), n, motCle))
            return;
        Tset e = mode == 2 ? Lecture_Ligne_Magasin(ligne) : Lecture_Ligne_Table(ligne);
        if (mode == 2 && !numeroValide(numeroBrut(champs))) {
            ignorees.noter(numeroLigne, QStringLiteral("Numéro de poche hors de 1 à 9999 (ligne ignorée) : ") + ligne);
            return;
        }
        if (e.Property == QLatin1String("F")) {
            // A reserved pocket: only the library's pocket is marked.
            if (e.Number < 1) {
                ignorees.noter(numeroLigne, QStringLiteral("Poche réservée sans numéro (ligne ignorée) : ") + ligne);
                return;
            }
            agrandirPoches(e.Number);
            lib.Tsets[e.Number].Property = QStringLiteral("F");
            return;
        }
        Associer_Entree_Magasin(e);
        mag.ajouter(e);

        int n = e.Number;
        if (n == 0) {
            n = std::min(lib.NB_Tset, lib.Tsets.count()) + 1;
            if (n > PochesMax) {
                ignorees.noter(numeroLigne, QStringLiteral("Magasin plein (ligne ignorée) : ") + ligne);
                return;
            }
        }
        // A magazine has the places its MAGAZINE line declares: an entry
        // whose tool number lies beyond them (a tool numbered apart from its
        // place) takes a free place once every entry is placed, and keeps
        // its number.
        if (mode == 2 && placesDeclarees > 0 && e.Number > placesDeclarees) {
            Tset p;
            remplir(p, e, n);
            horsPlaces.push_back(p);
            return;
        }
        agrandirPoches(n);
        remplir(lib.Tsets[n], e, n);
    }

    void remplir(Tset& p, const Tset& e, int n) const
    {
        p.Name = e.Name;
        if (!e.Ident.isEmpty()) {
            p.Ident = e.Ident;
        } else {
            p.Ident = AA_Module_Conversion::Nettoie_Nom(e.Name);
            p.Ident.replace(QLatin1Char(' '), QLatin1Char('_'));
        }
        p.Property = e.Property;
        p.Remark = e.Remark;
        p.Folder = e.Folder;
        p.FullPath = mag.AddressMode == 3 ? e.Ident : e.FullPath;
        p.Correspondance = e.Correspondance;
        p.TypeAssembly = e.TypeAssembly;
        p.Adresse = e.Adresse;
        p.NumTyp = e.NumTyp;
        p.Number = n;
    }

    // The entries beyond the declared places, each in the first free place
    // (one more place when none is free), named for the read's box.
    void rangerHorsPlaces()
    {
        for (const Tset& e : horsPlaces) {
            const int n = std::min(lib.NB_Tset, lib.Tsets.count());
            int place = 0;
            for (int i = 1; i <= n && place == 0; ++i) {
                const Tset& t = lib.Tsets[i];
                if (t.Name.isEmpty() && t.Ident.isEmpty() && t.Property.isEmpty())
                    place = i;
            }
            if (place == 0) {
                place = n + 1;
                agrandirPoches(place);
            }
            lib.Tsets[place] = e;
            Poches_Rangees() << QStringLiteral("T") + QString::number(e.Number) + QLatin1Char(' ') + e.Name +
                                    QStringLiteral(" -> ") + QString::number(place);
        }
        horsPlaces.clear();
    }

    // The End line: the count of the machine table.
    int fin()
    {
        const QString nom = Texte_Entre_Quotes_Extremes(ligne);
        if (nom != nomBrut)
            ui::msgBox(Ressource::MyLoadResString(6000) + nomBrut + QStringLiteral(" > ") + nom);
        return mag.NbPoche;
    }

    // A result when the line ends the read, else no value.
    std::optional<int> lire()
    {
        if (const int type = Type_Fichier_Tebis(motCle))
            return type;
        const QString& k = motCle;
        if (k == QLatin1String("VERSION")) {
            const double v = vb::Val(Texte_Apres_Deux_Points(ligne));
            mag.Version = vb::CStr(float(v));
            if (float(v) > 1.1f && float(v) <= 2.2f)
                return -1;
            if (float(v) > 4.1f)
                ModuleGeneral::Message_Statut(QStringLiteral("Version fichier magasin inconnue (>4.2)") + mag.Version);
        } else if (k == QLatin1String("DATE")) {
            mag.Date = Gauche_Nette(Texte_Apres_Deux_Points(ligne));
        } else if (k == QLatin1String("TIME")) {
            mag.Time = Gauche_Nette(Fonction::Texte_Apres_Premier(ligne, QStringLiteral(":")));
        } else if (k == QLatin1String("ADDRESSMODE")) {
            mag.AddressMode = Entier_Ligne(ligne);
            lib.Tset_AddressMode = mag.AddressMode;
        } else if (k == QLatin1String("TOOLTABLE")) {
            entete(false);
        } else if (k == QLatin1String("TOOLMAGAZINE")) {
            entete(true);
        } else if (k == QLatin1String("MAGAZINE")) {
            magazine();
        } else if (k == QLatin1String("TOOL")) {
            entree();
        } else if (k == QLatin1String("END")) {
            return fin();
        } else {
            ModuleGeneral::Message_Statut(QStringLiteral("Mot clé lecture fichier magasin  inconnu : ") + k);
        }
        return std::nullopt;
    }
};

Tset lireEntree(const QString& ligne, bool magasin)
{
    const QStringList champs = champsEntree(ligne);
    Tset t;
    if (magasin) {
        t.Property = champ(champs, 1);
        const double n = numeroBrut(champs);
        t.Number = numeroValide(n) ? vb::CInt(n) : 0;
    } else {
        t.Property = champ(champs, 1).trimmed();
        t.Ident = champ(champs, 2).trimmed();
    }
    t.Folder = champ(champs, 3).trimmed();
    t.Name = champ(champs, 4).trimmed();
    t.FullPath = champ(champs, 5).trimmed();
    // The entry's comment, the pocket's remark: the rest of the line, commas
    // and quotes in it included.
    if (champs.size() >= 6) {
        const QString reste = champs.mid(5).join(QLatin1Char(','));
        const qsizetype q1 = reste.indexOf(QLatin1Char('\''));
        const qsizetype q2 = reste.lastIndexOf(QLatin1Char('\''));
        t.Remark = q1 < 0 ? reste.trimmed() : q2 <= q1 ? reste.mid(q1 + 1) : reste.mid(q1 + 1, q2 - q1 - 1);
    }
    return t;
}

} // namespace

int Type_Fichier_Tebis(const QString& k)
{
    if (k == QLatin1String("MACRO"))
        return -3;
    if (k == QLatin1String("FEAT"))
        return -4;
    if (motsTravailCN().contains(k))
        return -5;
    if (k == QLatin1String("NCSET"))
        return -6;
    if (k == QLatin1String("CUBE") || k == QLatin1String("CYLINDER"))
        return -7;
    if (motsFichierOutil().contains(k))
        return -1;
    return 0;
}

Tset Lecture_Ligne_Magasin(const QString& ligne) { return lireEntree(ligne, true); }

Tset Lecture_Ligne_Table(const QString& ligne) { return lireEntree(ligne, false); }

int Lecture_TSet_TXF(const QString& path, int remplacer)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return 1;
    QByteArray octets;
    QString erreur;
    if (!textlines::readFile(path, octets, &erreur)) {
        ModuleGeneral::Message_Statut(QStringLiteral("Lecture fichier magasin impossible : ") + path +
                                      (erreur.isEmpty() ? QString() : QStringLiteral(" (") + erreur + QLatin1Char(')')));
        return 1;
    }
    return Lecture_TSet_TXF_Octets(octets, remplacer, path);
}

void Associer_Entree_Magasin(Tset& e)
{
    QString dossier = e.Folder;
    int index = Fonction_Recherche::Trouve_Assemblage(e.Name, dossier);
    if (index != 0) {
        e.Correspondance = 2;
        e.TypeAssembly = 1;
    } else {
        index = Fonction_Recherche::Trouve_Outil(e.Name, dossier);
        e.Correspondance = index != 0 ? 1 : 0;
        e.TypeAssembly = 0;
    }
    e.Adresse = index;
    e.Folder = dossier;
}

QStringList& Poches_Rangees()
{
    static QStringList l;
    return l;
}

int Lecture_TSet_TXF_Octets(const QByteArray& octets, int remplacer, const QString& nomFichier)
{
    LectureTSet L(Librairie(), MagasinCourant(), remplacer != 0, nomFichier);
    // Given back when the file holds no magazine line at all.
    const Magasin ancien = L.mag;
    const int ancienMode = L.lib.Tset_AddressMode;
    // Each read replaces the machine magazine: an address mode left from
    // the previous file must not change how this one's entries are read.
    L.mag = Magasin{};
    const QString nom = nomFichier.isEmpty() ? QStringLiteral("txf") : nomFichier;
    Poches_Rangees().clear();
    int resultat = 0;
    bool fini = false;
    try {
        textlines::LineReader lignes(octets);
        QByteArray brut;
        while (lignes.next(brut)) {
            L.numeroLigne = lignes.lineNumber();
            L.ligne = Cp1252::decode(brut);
            AA_Module_Conversion::Nettoie_Ligne(L.ligne, 0);
            if (L.ligne.isEmpty() || L.ligne.startsWith(QLatin1Char('*')))
                continue;
            L.motCle = Mot_Cle_Ligne(L.ligne);
            if (L.motCle == QLatin1String("FOLDER"))
                continue;
            if (const std::optional<int> r = L.lire()) {
                if (*r < 0) {
                    // Not a magazine: nothing of it stays in the machine table,
                    // and the lines left out so far belong to another reader.
                    L.mag.viderPoches();
                    return *r;
                }
                resultat = *r;
                fini = true;
                break;
            }
        }
        if (!fini && L.mode == 0) {
            // No tool table or magazine header (an empty file among them):
            // the machine magazine stays as it was, and the caller says so.
            L.mag = ancien;
            L.lib.Tset_AddressMode = ancienMode;
            L.ignorees.conclure(nom, false);
            CompteRendu::Signaler(nomFichier);
            return 0;
        }
        L.rangerHorsPlaces();
        // A table without its "End" line is cut: what it gave stays, and
        // the caller says so.
        if (!fini)
            CompteRendu::Couper(nomFichier, L.numeroLigne);
    } catch (const vb::RuntimeError& e) {
        ModuleGeneral::Message_Statut(QStringLiteral("Erreur lecture fichier magasin ") + nom + QStringLiteral(" ligne ") +
                                      QString::number(L.numeroLigne) + QStringLiteral(" : ") + e.description());
        resultat = 4;
    }
    // One box: the lines left out, with the numbers refused and their text,
    // then the numbers taken rounded.
    L.ignorees.conclure(nom, L.refus);
    return resultat;
}

} // namespace LECTURE_TEBIS
