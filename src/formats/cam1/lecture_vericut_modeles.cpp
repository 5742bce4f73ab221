#include "formats/cam1/lecture_vericut_modeles.h"

#include "core/cp1252.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "core/refus_fichiers_lies.h"
#include "geometry/export_stl.h"
#include "geometry/import_stl.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"

#include <QLocale>
#include <QtEndian>
#include <cmath>
#include <new>
#include <utility>

namespace LECTURE_VERICUT {

namespace {

using Ressource::Lire_Texte;

constexpr int TexteMaillage = 1513;
constexpr int TexteFacettes = 1514;
constexpr int TexteFormat = 1517;
constexpr int TextePlyAbsent = 2023;
constexpr int TexteSorAbsent = 2024;
// A triangle left out for one of its coordinates: not a number, or beyond a
// Single; in a text model by its line, in a binary one by its byte.
constexpr int TexteLigneNonNombre = 21671;
constexpr int TexteLigneHorsLimites = 21672;
constexpr int TexteOctetNonNombre = 21673;
constexpr int TexteOctetHorsLimites = 21674;

constexpr char Signature[] = "VERICUT-model";
constexpr char LigneBinaire[] = "1 1 0";
constexpr char LigneTexte[] = "1 1 1";

// The lowest Z starts above any real part: the text and the binary readers
// each had their own start.
constexpr float DepartTexte = 999999.0f;
constexpr float DepartBinaire = 9999999.0f;

constexpr qsizetype TailleEnregistrement = 145;
// The older binary layout ("version-2.0" in the header): the same record
// without the 48 bytes that follow the normal.
constexpr qsizetype TailleEnregistrementV2 = 97;
constexpr char DebutEnregistrement = 3;
// A model of the older layout in which no record could be read: the cause
// the import's box gives, naming the version.
constexpr int TexteVersionIllisible = 21738;

// A header line is logged at most this long: a file that is not a model may
// have no line feed at all.
constexpr qsizetype LongueurJournal = 120;

// What a reader did: the lowest Z it returns, and whether it took the file
// (a refused header adds no component).
struct Lu {
    float zMin = 0;
    bool accepte = false;
};

// The triangles of one model file left out: each is named once (the first
// coordinate that keeps it out, with the file and its line or byte), and the
// read ends with one report.
class Refus {
public:
    explicit Refus(QString fichier) : fichier_(std::move(fichier)) {}
    void noter(int ligne, const QString& message)
    {
        lignes_.noter(ligne, message);
        if (refus_.size() < ModuleGeneral::LignesIgnorees::PremieresMax)
            refus_ << message;
    }
    const QString& fichier() const { return fichier_; }
    void conclure() { RefusFichiersLies::Conclure(lignes_, fichier_, refus_); }

private:
    QString fichier_;
    ModuleGeneral::LignesIgnorees lignes_;
    QStringList refus_;
};

// The four header lines; `debut` the byte after the end of the fourth, 0
// when the file has fewer. A line ends at CR LF, LF or a lone CR, as every
// line of the program; only a line with its end counts.
struct Entete {
    QByteArrayView lignes[4];
    int nombre = 0;
    qsizetype debut = 0;
    // Line 1 as the checks see it: the bytes before the first line end, or
    // the whole file when it has none.
    QByteArrayView premiere;
};

Entete lireEntete(QByteArrayView octets)
{
    Entete e;
    qsizetype de = 0;
    const qsizetype n = octets.size();
    while (e.nombre < 4) {
        qsizetype fin = de;
        while (fin < n && octets[fin] != '\n' && octets[fin] != '\r')
            ++fin;
        if (fin == n)
            break;
        e.lignes[e.nombre++] = octets.sliced(de, fin - de);
        de = fin + (octets[fin] == '\r' && fin + 1 < n && octets[fin + 1] == '\n' ? 2 : 1);
    }
    e.debut = e.nombre == 4 ? de : 0;
    e.premiere = e.nombre > 0 ? e.lignes[0] : octets;
    return e;
}

QString texteJournal(QByteArrayView ligne)
{
    return Cp1252::decode(ligne.first(std::min(ligne.size(), LongueurJournal)).toByteArray());
}

double valeur(QByteArrayView ligne) { return vb::Val(QString::fromLatin1(ligne)); }

// A line that holds the number 3 alone starts a triangle. The number must
// stand alone: a vertex line such as "0 0 3" (met while the lines of a
// quadrangle are skipped) is not read as "003".
bool debutTriangle(QByteArrayView ligne)
{
    const QByteArray t = ligne.toByteArray().replace('\t', ' ').trimmed();
    return !t.contains(' ') && valeur(t) == 3.0;
}

void journalFormat(const QString& suite)
{
    ModuleGeneral::Message_Statut(Lire_Texte(TexteFormat) + QLatin1Char(' ') + suite);
}

// Line 3 must be the number 1; false (and logged) when it is not.
bool ligneTroisValide(QByteArrayView ligne)
{
    const double v = valeur(ligne);
    if (v == 1.0)
        return true;
    journalFormat(vb::CStr(v));
    return false;
}

void erreurFonction(int numero, const QString& description, const char* fonction)
{
    ui::msgBox(QStringLiteral("Error ") + QString::number(numero) + QStringLiteral(" (") + description
               + QStringLiteral(") Function ") + QLatin1String(fonction) + QStringLiteral("; Module Import_STL"));
}

void erreurBoite(int numero, const QString& description)
{
    ui::msgBox(description, ui::Buttons::Ok, ui::Icon::None, QStringLiteral("Error #") + QString::number(numero));
}

const QString& AccesRefuse()
{
    static const QString t = QStringLiteral("Path/File access error");
    return t;
}
const QString& MemoireEpuisee()
{
    static const QString t = QStringLiteral("Out of memory");
    return t;
}

// Reads a whole file for a reader: false after the missing-file message
// (`absent` followed by the path) or the reader's failure report.
template <typename Echec>
bool lireFichier(const QString& chemin, int absent, QByteArray& octets, const Echec& echec)
{
    if (!Fonction::Fichier_Existe(chemin)) {
        ui::msgBox(Lire_Texte(absent) + QLatin1Char(' ') + chemin);
        return false;
    }
    try {
        if (textlines::readFile(chemin, octets))
            return true;
        echec(75, AccesRefuse());
    } catch (const std::bad_alloc&) {
        echec(7, MemoireEpuisee());
    }
    return false;
}

// The version a model names in its first two lines ("version-2.0"), and
// the byte after the end of the line that names it.
struct Version {
    QString texte;
    bool ancienne = false; // the 97-byte records
    qsizetype finLigne = 0;
};

Version versionModele(QByteArrayView octets)
{
    static constexpr char Mot[] = "version-";
    Version v;
    qsizetype de = 0;
    const qsizetype n = octets.size();
    for (int ligne = 0; ligne < 2 && de < n; ++ligne) {
        qsizetype fin = de;
        while (fin < n && octets[fin] != '\n' && octets[fin] != '\r')
            ++fin;
        const QByteArrayView l = octets.sliced(de, fin - de);
        const qsizetype k = l.indexOf(QByteArrayView(Mot));
        if (fin < n)
            fin += octets[fin] == '\r' && fin + 1 < n && octets[fin + 1] == '\n' ? 2 : 1;
        if (k >= 0) {
            qsizetype f = k + qsizetype(sizeof(Mot)) - 1;
            while (f < l.size() && l[f] != ' ' && l[f] != '\t')
                ++f;
            v.texte = QString::fromLatin1(l.sliced(k, f - k));
            const QByteArrayView numero = l.sliced(k + qsizetype(sizeof(Mot)) - 1, f - k - qsizetype(sizeof(Mot)) + 1);
            v.ancienne = numero == "2" || numero.startsWith("2.");
            v.finLigne = fin;
            return v;
        }
        de = fin;
    }
    return v;
}

// Whether records of `taille` bytes fill the file from `debut` exactly,
// each starting with the byte 3.
bool remplit(QByteArrayView octets, qsizetype debut, qsizetype taille)
{
    const qsizetype n = octets.size();
    if (n - debut < taille || (n - debut) % taille != 0)
        return false;
    for (qsizetype i = debut; i < n; i += taille)
        if (octets[i] != DebutEnregistrement)
            return false;
    return true;
}

// The record size of a model that names no older version: 145 bytes, or 97
// when records of 97 bytes fill the file exactly and records of 145 do not
// (an older model whose header does not say so).
qsizetype tailleEnregistrements(QByteArrayView octets, qsizetype debut)
{
    if (!remplit(octets, debut, TailleEnregistrement) && remplit(octets, debut, TailleEnregistrementV2))
        return TailleEnregistrementV2;
    return TailleEnregistrement;
}

double lireDouble(const char* p) { return qFromLittleEndian<double>(p); }

Point3D lirePoint(const char* p) { return Point3D{lireDouble(p), lireDouble(p + 8), lireDouble(p + 16)}; }

// The twelve doubles of a binary record (its three vertices and its normal)
// each a number a Single holds; else the triangle is named by the byte of
// its first such value (from 0) and left out.
bool enregistrementValide(const char* r, qsizetype position, Refus& refus)
{
    static const char* const noms[] = {"X", "Y", "Z"};
    for (int k = 0; k < 12; ++k) {
        const qsizetype decalage = 1 + 8 * k;
        const double v = lireDouble(r + decalage);
        if (std::isfinite(float(v)))
            continue;
        const int numero = std::isnan(v) ? TexteOctetNonNombre : TexteOctetHorsLimites;
        refus.noter(0, Lire_Texte(numero).arg(refus.fichier(), QString::number(position + decalage),
                                              QLatin1String(noms[k % 3]),
                                              QString::number(v, 'g', QLocale::FloatingPointShortest)));
        return false;
    }
    return true;
}

void ajouter(Solid& maillage, const Point3D& normale, const Point3D& a, const Point3D& b, const Point3D& c,
             float& zMin)
{
    Export_STL::Ajouter_Facette(maillage, normale, a, b, c);
    for (const Point3D* p : {&a, &b, &c})
        if (p->Z < zMin)
            zMin = float(p->Z);
}

Lu binaire(const QByteArray& octets, Solid& maillage, Refus& refus)
{
    const Entete e = lireEntete(octets);
    if (!e.premiere.startsWith(Signature))
        return {};
    const Version v = versionModele(octets);
    // The older layout's header is read by its first lines only: its records
    // start after the line that names the version.
    if (!v.ancienne) {
        if (e.nombre >= 3 && !ligneTroisValide(e.lignes[2]))
            return {};
        if (e.nombre >= 4 && !e.lignes[3].startsWith(LigneBinaire)) {
            journalFormat(texteJournal(e.lignes[3]));
            return {};
        }
    }
    const qsizetype debut = v.ancienne ? v.finLigne : e.debut;
    const qsizetype taille = v.ancienne ? TailleEnregistrementV2 : tailleEnregistrements(octets, debut);
    float zMin = DepartBinaire;
    int facettes = 0;
    int enregistrements = 0;
    const char* d = octets.constData();
    const qsizetype n = octets.size();
    for (qsizetype i = debut; i < n;) {
        if (d[i] != DebutEnregistrement) {
            ++i;
            continue;
        }
        // A record cut by the end of the file is not read: the triangles
        // before it stay.
        if (n - i < taille)
            break;
        const char* r = d + i;
        ++enregistrements;
        if (enregistrementValide(r, i, refus)) {
            ajouter(maillage, lirePoint(r + 73), lirePoint(r + 1), lirePoint(r + 25), lirePoint(r + 49), zMin);
            ++facettes;
        }
        i += taille;
    }
    if (v.ancienne && enregistrements == 0) {
        // Nothing of the older layout could be read: refused, and the box
        // names the version rather than "nothing of this format".
        CompteRendu::Noter_Cause(Lire_Texte(TexteVersionIllisible).arg(v.texte));
        return {};
    }
    return {facettes > 0 ? zMin : 0.0f, true};
}

// A vertex or normal line, split as Lire_Point_Texte splits it, each
// coordinate read whole: an empty one is 0; one that is not wholly a number
// or that no Single holds leaves the triangle out, named with its line.
bool lirePointEntier(QByteArrayView brute, int ligne, Point3D& p, Refus& refus)
{
    QString t = QString::fromLatin1(brute);
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    QStringView parts[3];
    const QStringView tout(t);
    const qsizetype blanc = tout.indexOf(QLatin1Char(' '));
    parts[0] = blanc < 0 ? tout : tout.first(blanc);
    if (blanc >= 0) {
        QStringView reste = tout.sliced(blanc + 1);
        while (!reste.isEmpty() && reste.front() == QLatin1Char(' '))
            reste = reste.sliced(1);
        const qsizetype suivant = reste.indexOf(QLatin1Char(' '));
        parts[1] = suivant < 0 ? reste : reste.first(suivant);
        if (suivant >= 0)
            parts[2] = reste.sliced(suivant + 1);
    }
    static const char* const noms[] = {"X", "Y", "Z"};
    double v[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Simple(parts[k]);
        if (lu.ok()) {
            v[k] = lu.valeur;
        } else if (lu.etat != Fonction::Nombre_Lu::Vide) {
            const int numero =
                lu.etat == Fonction::Nombre_Lu::Hors_Limites ? TexteLigneHorsLimites : TexteLigneNonNombre;
            refus.noter(ligne, Lire_Texte(numero).arg(refus.fichier(), QString::number(ligne), QLatin1String(noms[k]),
                                                      Fonction::Extrait_Cite(parts[k].trimmed())));
            return false;
        }
    }
    p = Point3D{v[0], v[1], v[2]};
    return true;
}

Lu texte(const QByteArray& octets, Solid& maillage, Refus& refus)
{
    textlines::LineReader lignes(octets);
    QByteArrayView l;
    if (!lignes.next(l) || l != QByteArrayView(Signature))
        return {};
    lignes.next(l);
    if (lignes.next(l))
        ligneTroisValide(l);
    if (lignes.next(l) && l != QByteArrayView(LigneTexte))
        journalFormat(texteJournal(l));

    float zMin = DepartTexte;
    int facettes = 0;
    while (lignes.next(l)) {
        if (!debutTriangle(l))
            continue;
        // Three vertices and the normal; a triangle cut by the end of the
        // file is not read, the ones before it stay.
        // A triangle with a coordinate refused is left out whole: a vertex
        // moved to 0 would bend the part.
        Point3D p[4];
        int lus = 0;
        bool valide = true;
        while (lus < 4 && lignes.next(l)) {
            if (valide)
                valide = lirePointEntier(l, lignes.lineNumber(), p[lus], refus);
            ++lus;
        }
        if (lus < 4)
            break;
        if (valide) {
            ajouter(maillage, p[3], p[0], p[1], p[2], zMin);
            ++facettes;
        }
        // Two more lines that carry nothing the program uses.
        lignes.next(l);
        lignes.next(l);
    }
    ModuleGeneral::Message_Statut(Lire_Texte(TexteMaillage) + QLatin1Char(' ') + QString::number(facettes)
                                  + Lire_Texte(TexteFacettes));
    return {facettes > 0 ? zMin : 0.0f, true};
}

// The text reader with its failure box; the triangles it left out are
// reported when it ends, whatever ended it.
Lu texteSur(const QByteArray& octets, Solid& maillage, const QString& chemin)
{
    Refus refus(chemin);
    Lu r;
    try {
        r = texte(octets, maillage, refus);
    } catch (const vb::RuntimeError& err) {
        erreurBoite(err.number(), err.description());
    } catch (const std::bad_alloc&) {
        erreurBoite(7, MemoireEpuisee());
    }
    refus.conclure();
    return r;
}

Lu binaireSur(const QByteArray& octets, Solid& maillage, const QString& chemin)
{
    Refus refus(chemin);
    Lu r;
    try {
        r = binaire(octets, maillage, refus);
    } catch (const vb::RuntimeError& err) {
        erreurFonction(err.number(), err.description(), "LireFichierPLYBin");
    } catch (const std::bad_alloc&) {
        erreurFonction(7, MemoireEpuisee(), "LireFichierPLYBin");
    }
    refus.conclure();
    return r;
}

bool lireBinaire(const QString& chemin, QByteArray& octets)
{
    return lireFichier(chemin, TextePlyAbsent, octets, [](int numero, const QString& description) {
        erreurFonction(numero, description, "LireFichierPLYBin");
    });
}

bool lireTexte(const QString& chemin, QByteArray& octets)
{
    return lireFichier(chemin, TextePlyAbsent, octets, erreurBoite);
}

// The stand-alone component of a model file, added only when the reader
// took the file.
template <typename Lecteur>
int composant(const QByteArray& octets, const QString& chemin, const Lecteur& lecteur)
{
    Holder h = Import_STL::Composant_Fichier_Maillage(chemin);
    Solid maillage;
    const Lu r = lecteur(octets, maillage, chemin);
    if (!r.accepte)
        return 0;
    h.Length = std::fabs(r.zMin);
    ToolListe& lib = Librairie();
    const int i = lib.addListedHolder(h);
    // A mesh may be tens of megabytes: moved into the component, not copied.
    lib.Holders[i].Solid = std::move(maillage);
    return i;
}

} // namespace

int Type_Fichier_PLY(const QByteArray& octets)
{
    const Entete e = lireEntete(octets);
    if (!e.premiere.startsWith(Signature)) {
        journalFormat(texteJournal(e.premiere));
        return 0;
    }
    // A model that names the older layout is binary unless its line 4 says
    // text, whatever its line 3.
    const bool ancienne = versionModele(octets).ancienne;
    if (e.nombre < 3)
        return 1;
    if (!ancienne && !ligneTroisValide(e.lignes[2]))
        return 0;
    if (e.nombre < 4)
        return 1;
    if (e.lignes[3].startsWith(LigneTexte))
        return 2;
    // "1 1 0", and any other line 4, is tried as a binary model.
    return 1;
}

int Type_Fichier_PLY(const QString& chemin)
{
    QByteArray octets;
    try {
        if (chemin.isEmpty() || !textlines::readFile(chemin, octets))
            return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return Type_Fichier_PLY(octets);
}

float LireFichierPLYBin(const QByteArray& octets, Solid& maillage, const QString& chemin)
{
    return binaireSur(octets, maillage, chemin).zMin;
}

float LireFichierPLYBin(const QString& chemin, Solid& maillage)
{
    QByteArray octets;
    return lireBinaire(chemin, octets) ? LireFichierPLYBin(octets, maillage, chemin) : 0.0f;
}

float Lire_Modele_PLY_Texte(const QByteArray& octets, Solid& maillage, const QString& chemin)
{
    return texteSur(octets, maillage, chemin).zMin;
}

float Lire_Modele_PLY_Texte(const QString& chemin, Solid& maillage)
{
    QByteArray octets;
    return lireTexte(chemin, octets) ? Lire_Modele_PLY_Texte(octets, maillage, chemin) : 0.0f;
}

QString LireFichierPLY(const QByteArray& octets, Solid& maillage, const QString& chemin)
{
    return vb::CStr(Lire_Modele_PLY_Texte(octets, maillage, chemin));
}

QString LireFichierPLY(const QString& chemin, Solid& maillage)
{
    // The line ends are read as they stand (CR LF, LF or CR): the file is
    // never rewritten to be read.
    return vb::CStr(Lire_Modele_PLY_Texte(chemin, maillage));
}

Point3D Lire_Point_Texte(const QString& ligne)
{
    QString t = ligne;
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    Point3D p;
    const qsizetype blanc = t.indexOf(QLatin1Char(' '));
    if (blanc < 0) {
        p.X = vb::Val(t);
        return p;
    }
    p.X = vb::Val(QStringView(t).first(blanc));
    QStringView reste = QStringView(t).sliced(blanc + 1);
    while (!reste.isEmpty() && reste.front() == QLatin1Char(' '))
        reste = reste.sliced(1);
    const qsizetype suivant = reste.indexOf(QLatin1Char(' '));
    if (suivant < 0) {
        p.Y = vb::Val(reste);
        return p;
    }
    p.Y = vb::Val(reste.first(suivant));
    p.Z = vb::Val(reste.sliced(suivant + 1));
    return p;
}

int LireFichierSOR(const QByteArray& octets, VBArray<ProfilPoint>& profil)
{
    // The revolved profile is not taken from the file: nothing of it is stored.
    (void)octets;
    (void)profil;
    return 0;
}

int LireFichierSOR(const QString& chemin, VBArray<ProfilPoint>& profil)
{
    QByteArray octets;
    if (!lireFichier(chemin, TexteSorAbsent, octets, [](int numero, const QString& description) {
            erreurFonction(numero, description, "LireFichierSOR");
        }))
        return 0;
    return LireFichierSOR(octets, profil);
}

int Lecture_PLY_Binaire(const QByteArray& octets, const QString& chemin)
{
    return composant(octets, chemin, binaireSur);
}

int Lecture_PLY_Binaire(const QString& chemin)
{
    QByteArray octets;
    return lireBinaire(chemin, octets) ? Lecture_PLY_Binaire(octets, chemin) : 0;
}

int Lecture_PLY_Texte(const QByteArray& octets, const QString& chemin) { return composant(octets, chemin, texteSur); }

int Lecture_PLY_Texte(const QString& chemin)
{
    QByteArray octets;
    return lireTexte(chemin, octets) ? Lecture_PLY_Texte(octets, chemin) : 0;
}

} // namespace LECTURE_VERICUT
