#include "formats/tables/lecture_nx.h"
#include "formats/tables/lecture_nx_interne.h"
#include "formats/tables/nombres_en_cours.h"

#include "core/cp1252.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "cutting/gestion_conditions_usinage.h"
#include "model/compte_rendu_lecture.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/library.h"
#include "model/modulefolder.h"

#include <QDir>
#include <QSet>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace LECTURE_NX {

namespace {
// The read's box: the magazine grown to the file's tool numbers.
constexpr int TexteMagasinAgrandi = 22610;
// The rows of a class the library does not take (turning tools, probes,
// tool assemblies), named by class in the read's box.
constexpr int TexteClasseLaissee = 22613;
// A holder database that names no unit, read in the unit its name or its
// folder's says, or in millimetres when nothing says one.
constexpr int TexteUniteDuNom = 22970;
constexpr int TexteSansUnite = 22971;
// Its holders brought to the unit of the tool database read after it.
constexpr int TexteHoldersConvertis = 22972;
constexpr int TexteMillimetres = 22973;
constexpr int TextePouces = 22974;
// The rows of a class without its FORMAT line: read by NX's own columns of
// the class, or left out (named by class with their count).
constexpr int TexteColonnesStandard = 22975;
constexpr int TexteSansFormat = 22976;
constexpr int TexteListeHolders = 22977;
} // namespace


namespace interne {

ModuleGeneral::LignesIgnorees* ignorees = nullptr;
int ligne = 0;

// A cell read whole, named by its line and column when refused.
double nombre(const QString& v) { return NombresEnCours::Simple(v); }
int entier(const QString& v) { return vb::CLng(NombresEnCours::Entier(v, -1e308, 1e308)); }

void noter(const QString& message)
{
    if (ignorees)
        ignorees->noter(ligne, message);
    else
        ModuleGeneral::Message_Statut(message);
}

QString valeur(const QStringList& valeurs, int i) { return i < valeurs.size() ? valeurs[i] : QString(); }

} // namespace interne

using interne::entier;
using interne::nombre;

namespace {

enum class Genre { Outils = 0, Holders = 1, Segments = 2 };

// Where the unit of a holder database came from: the file itself (its
// header, or the caller's inch flag), the tool database beside it, the name
// of the file or of its folder, or nothing at all (millimetres).
enum class SourceUnite { Fichier, Voisine, Nom, Aucune };

// The rows of one holder as the file gives them, its columns and its values
// (both lists shared with the read, not copied). They are made into the rows
// read again only for the holders whose unit changes, most reads none.
struct RangeesLues {
    std::vector<std::pair<QStringList, QStringList>> liste, sections;
};

// The holders of the last holder database read whose unit the file itself
// did not give: the tool database read next gives them its own. Each holder
// by its index and its IDN (a holder no longer there, or renamed, is left).
struct HoldersSansUnite {
    QString fichier;
    double facteur = 1;
    std::vector<std::pair<int, QString>> holders;
    // Their rows as read, by IDN, to read them again in the unit they take.
    std::map<QString, RangeesLues> rangees;
};

std::optional<HoldersSansUnite>& holdersSansUnite()
{
    static std::optional<HoldersSansUnite> h;
    return h;
}

enum class Etat {
    EntreClasses,
    AttenteFormat,
    LignesOutils,
    LignesHolders,
    GeometrieHolders,
    SegmentsFreeForm,
    SegmentsStepDrill,
    Saut,
};

// What one read keeps from line to line.
struct Lecture {
    Genre genre = Genre::Outils;
    Etat etat = Etat::EntreClasses;
    QString classe;
    int codeType = 0;
    QStringList colonnes;
    double facteur = 1;
    // Holder database: where its unit came from. Tool database: the holders
    // read before it that wait for its unit.
    SourceUnite source = SourceUnite::Fichier;
    std::optional<HoldersSansUnite> enAttente;
    // Whether the current class has had its FORMAT line; without one, whether
    // its rows are read by NX's own columns of the class (1) or left out (-1),
    // 0 before its first row. The rows read so, by class, in the order met.
    bool formatVu = false;
    int standard = 0;
    std::vector<std::pair<QString, int>> lignesStandard;
    // What the read's box says besides the lines left out.
    QStringList notes;
    // Holder database: the rows of each holder, by IDN, as read.
    std::map<QString, RangeesLues> rangees;
    // The rows of a skipped class are named in the read's box, also those
    // written after its "#END_DATA" (as NX writes its turning multi-tools).
    bool laisser = true;
    bool sautee = false;
    // The holders of a holder database that section rows drew on, and the
    // last of them (its sections may go on in the next rows).
    QSet<int> holdersDessines;
    int dernierDessine = 0;
    // Whether the section class of a holder database has begun.
    bool sections = false;
    // A segment file reshapes cutters read before it, row after row: each
    // cutter as it stood before its first row, and the cutter of the last
    // row read (its rows may go on; 0 once its class has ended).
    std::map<int, Cutter> avantSegments;
    int dernierSegment = 0;
};

// Classes of tools and where their rows go.
struct Classe {
    const char* nom;
    int code; // -1 keeps the current code
    Etat etat;
};

const Classe Classes[] = {
    {"TWIST_DRILL", 7, Etat::AttenteFormat},
    {"INDEX_INSERT_DRILL", 7, Etat::AttenteFormat},
    {"INSERT_DRILL", 7, Etat::AttenteFormat},
    {"GUN_DRILL", 7, Etat::AttenteFormat},
    {"CORE_DRILL", 7, Etat::AttenteFormat},
    {"UG_DRILL", 7, Etat::AttenteFormat},
    {"CENTER_DRILL", 5, Etat::AttenteFormat},
    {"BORE", 11, Etat::AttenteFormat},
    {"STEP_DRILL", 13, Etat::SegmentsStepDrill},
    {"COUNTER_SINKING", 21, Etat::AttenteFormat},
    {"COUNTER_BORE", 21, Etat::AttenteFormat},
    {"SPOT_FACING", 21, Etat::AttenteFormat},
    {"CHUCKING_REAMER", 10, Etat::AttenteFormat},
    {"TAPER_REAMER", 10, Etat::AttenteFormat},
    {"TAP", 9, Etat::AttenteFormat},
    {"SPOT_DRILL", 6, Etat::AttenteFormat},
    {"MfgTwoSidesChamferingTool", 19, Etat::AttenteFormat},
    {"THREAD_MILL", 4, Etat::AttenteFormat},
    {"MfgConicalMillTool", 3, Etat::AttenteFormat},
    {"BALL_MILL_NON_INDEXABLE", 1, Etat::AttenteFormat},
    {"SPHERICAL_MILL_NON_INDEXABLE", 1, Etat::AttenteFormat},
    {"END_MILL_NON_INDEXABLE", 2, Etat::AttenteFormat},
    {"END_MILL_INDEXABLE", 2, Etat::AttenteFormat},
    {"UG_5_PARAMETER", 2, Etat::AttenteFormat},
    {"FACE_MILL_NON_INDEXABLE", 22, Etat::AttenteFormat},
    {"FACE_MILL_INDEXABLE", 22, Etat::AttenteFormat},
    {"T_SLOT_MILL_NON_INDEXABLE", 14, Etat::AttenteFormat},
    {"UG_7_PARAMETER", 17, Etat::AttenteFormat},
    {"BARREL_MILL", 17, Etat::AttenteFormat},
    {"UG_10_PARAMETER", 18, Etat::AttenteFormat},
    {"MILL_FORM", 19, Etat::SegmentsFreeForm},
    {"FACE_GROOVING", 27, Etat::AttenteFormat},
    {"OD_TURNING", -1, Etat::Saut},
    {"ID_TURNING", -1, Etat::Saut},
    {"OD_GROOVING", -1, Etat::Saut},
    {"ID_GROOVING", -1, Etat::Saut},
    {"PARTING", -1, Etat::Saut},
    {"OD_THREADING", -1, Etat::Saut},
    {"ID_THREADING", -1, Etat::Saut},
    {"OD_PROFILING", -1, Etat::Saut},
    {"ID_PROFILING", -1, Etat::Saut},
    {"UG_TURNING_STD", -1, Etat::Saut},
    {"UG_TURNING_BUTTON", -1, Etat::Saut},
    {"UG_GROOVING_STD", -1, Etat::Saut},
    {"UG_GROOVING_FNR", -1, Etat::Saut},
    {"UG_GROOVING_RING", -1, Etat::Saut},
    {"UG_GROOVING_USER", -1, Etat::Saut},
    {"UG_THREADING_STD", -1, Etat::Saut},
    {"UG_THREADING_TRAPEZ", -1, Etat::Saut},
    {"TURN_FORM", -1, Etat::Saut},
    // Turning multi-tools: a turning holder with several inserts.
    {"MULTITOOL_TURN", -1, Etat::Saut},
    {"MULTITOOL_DRILL_TURN", -1, Etat::Saut},
    {"GENERIC", -1, Etat::Saut},
    {"PROBE", -1, Etat::Saut},
    {"MfgMillAndDrillToolAssembly", -1, Etat::Saut},
    {"MfgLatheToolAssembly", -1, Etat::Saut},
    {"MILLING_DRILLING", -1, Etat::GeometrieHolders},
};

QString deuxiemeMot(const QString& ligne)
{
    const QStringList mots = ligne.split(QLatin1Char(' '));
    if (mots.size() < 2)
        throw vb::RuntimeError(vb::SubscriptOutOfRange, Ressource::Lire_Texte(20702));
    return mots[1];
}

// A new class: its columns are those of its own FORMAT line.
void nouvelleClasse(Lecture& L)
{
    L.formatVu = false;
    L.standard = 0;
    L.colonnes.clear();
}

void classe(Lecture& L, const QString& ligne)
{
    const QString nom = deuxiemeMot(ligne);
    nouvelleClasse(L);
    // A holder database holds one class of holders the library takes: the
    // others (turning, grooving holders...) belong to holder rows left out
    // with their type, and their rows are no tools.
    if (L.genre == Genre::Holders && nom != QLatin1String("MILLING_DRILLING")) {
        L.classe = nom;
        L.etat = Etat::Saut;
        L.laisser = false;
        L.sautee = false;
        return;
    }
    ModuleFolder::Creer_Chemin_Folder(nom);
    L.classe = nom;
    L.laisser = true;
    L.sautee = false;
    for (const Classe& c : Classes) {
        if (nom != QLatin1String(c.nom))
            continue;
        if (c.code >= 0)
            L.codeType = c.code;
        L.etat = c.etat;
        L.sautee = c.etat == Etat::Saut;
        L.sections = L.sections || c.etat == Etat::GeometrieHolders;
        // In a tool database the segment classes hold tools like any other.
        if (L.genre != Genre::Segments && (c.etat == Etat::SegmentsFreeForm || c.etat == Etat::SegmentsStepDrill))
            L.etat = Etat::AttenteFormat;
        return;
    }
    ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier NX DEBUT : ") + nom);
    L.etat = Etat::AttenteFormat;
}

QString apresDeuxPoints(const QString& ligne)
{
    const qsizetype i = ligne.indexOf(QLatin1Char(':'));
    if (i < 0)
        return QString();
    QString t = ligne.mid(i + 1);
    qsizetype k = 0;
    while (k < t.size() && t[k] == QLatin1Char(' '))
        ++k;
    return t.mid(k);
}

// The unit a header line names ("Unit : English"): 25.4 for inch, 1 for
// metric, 0 when it names none.
double uniteNommee(const QString& ligne)
{
    if (!ligne.contains(QLatin1String("Unit")))
        return 0;
    // NX writes its inch databases "English" (older ones "Inch").
    const QString u = apresDeuxPoints(ligne).trimmed();
    if (u.compare(QLatin1String("Inch"), Qt::CaseInsensitive) == 0 ||
        u.compare(QLatin1String("English"), Qt::CaseInsensitive) == 0)
        return 25.4;
    if (u.compare(QLatin1String("Metric"), Qt::CaseInsensitive) == 0)
        return 1;
    return 0;
}

QString nomUnite(double facteur)
{
    return Ressource::MyLoadResString(facteur != 1 ? TextePouces : TexteMillimetres);
}

interne::RangeesHolder aRelire(const RangeesLues& lues);

// The holders read before this tool database without a unit of their own
// take the unit it states, their lengths converted when it is not the one
// they were read in.
void convertirHolders(Lecture& L)
{
    const std::optional<HoldersSansUnite> h = std::exchange(L.enAttente, std::nullopt);
    if (!h || h->facteur == L.facteur)
        return;
    ToolListe& lib = model::library();
    const QString avant = h->facteur != 1 ? QStringLiteral("IN") : QStringLiteral("MM");
    const QString unite = L.facteur != 1 ? QStringLiteral("IN") : QStringLiteral("MM");
    // Each holder read again from its rows: its holder row (the k-th of
    // the holders of one IDN takes the k-th row of that IDN) and the
    // sections, drawn on the last of them as the file's read drew them.
    std::map<QString, std::vector<int>> parIdn;
    for (const auto& [i, idn] : h->holders)
        if (lib.Holders.valid(i) && lib.Holders[i].IDN == idn && lib.Holders[i].Unit == avant)
            parIdn[idn].push_back(i);
    int n = 0;
    for (const auto& [idn, indices] : parIdn) {
        const auto lues = h->rangees.find(idn);
        if (lues == h->rangees.end())
            continue;
        const interne::RangeesHolder r = aRelire(lues->second);
        for (size_t k = 0; k < indices.size(); ++k) {
            const int ligne = k < r.liste.size() ? int(k) : -1;
            interne::Relire_Holder_NX(indices[k], unite, r, ligne, k + 1 == indices.size(), L.facteur);
            ++n;
        }
    }
    if (n > 0)
        L.notes << Ressource::MyLoadResString(TexteHoldersConvertis)
                       .arg(n)
                       .arg(QDir::toNativeSeparators(h->fichier), nomUnite(h->facteur), nomUnite(L.facteur));
}

void entete(Lecture& L, const QString& ligne, bool complet)
{
    ToolListe& lib = model::library();
    if (complet && ligne.contains(QLatin1String("ASCII Database File"))) {
        lib.Ident = apresDeuxPoints(ligne);
    } else if (complet && ligne.contains(QLatin1String("Creation date"))) {
        const QString t = apresDeuxPoints(ligne);
        lib.Date = Fonction::Texte_Avant_Premier(t, QStringLiteral(" "));
        lib.Time = t.contains(QLatin1Char(' ')) ? Fonction::Texte_Apres_Premier(t, QStringLiteral(" ")) : QString();
    } else if (const double u = uniteNommee(ligne); u != 0) {
        L.facteur = u;
        if (L.genre == Genre::Holders)
            L.source = SourceUnite::Fichier;
        else if (L.genre == Genre::Outils)
            convertirHolders(L);
    }
}

// NX keeps its inch and metric libraries apart, each in a folder named
// after its unit ("english", "metric"). A file named after its folder
// ("english_holder_database.dat", as copied out of it) says the same. 25.4
// for inch, 1 for metric, 0 when the names say nothing.
double uniteDuNom(const QString& chemin)
{
    const QFileInfo f(chemin);
    const QString dossier = f.absoluteDir().dirName();
    const QString nom = f.fileName();
    const std::pair<QLatin1String, double> mots[] = {{QLatin1String("english"), 25.4}, {QLatin1String("metric"), 1}};
    for (const auto& [mot, unite] : mots) {
        if (dossier.compare(mot, Qt::CaseInsensitive) == 0)
            return unite;
        if (nom.startsWith(mot, Qt::CaseInsensitive) && (nom.size() == mot.size() || !nom[mot.size()].isLetter()))
            return unite;
    }
    return 0;
}

// The unit a tool database states in its header (the comment lines before
// its first class), 0 when it states none or is another kind of file.
double uniteEntete(const QByteArray& debut)
{
    textlines::LineReader lecteur(debut);
    QByteArray brute;
    bool premiere = true;
    while (lecteur.next(brute)) {
        const QString ligne = Cp1252::decode(brute).trimmed();
        if (premiere && (ligne == QLatin1String("# HOLDER_ASCII.DAT") ||
                         ligne == QLatin1String("# SEGMENTED_TOOL_DATABASE.DAT")))
            return 0;
        premiere = false;
        if (ligne.isEmpty())
            continue;
        if (!ligne.startsWith(QLatin1Char('#')) || ligne.startsWith(QLatin1String("#CLASS")))
            return 0;
        if (const double u = uniteNommee(ligne); u != 0)
            return u;
    }
    return 0;
}

// NX keeps a library's tool and holder databases side by side in one
// folder, and only the tool database states the unit: the unit the ".dat"
// files beside a holder database state, when they all state the same; 0
// when none does or they differ (an inch and a metric library in one
// folder).
double uniteVoisine(const QString& chemin)
{
    const QFileInfo f(chemin);
    constexpr int MaxFichiers = 64;
    constexpr qint64 MaxEntete = 64 * 1024;
    double unite = 0;
    int lus = 0;
    const QFileInfoList voisins = f.absoluteDir().entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& v : voisins) {
        if (v.suffix().compare(QLatin1String("dat"), Qt::CaseInsensitive) != 0 ||
            v.absoluteFilePath() == f.absoluteFilePath())
            continue;
        if (++lus > MaxFichiers)
            break;
        QFile q(v.absoluteFilePath());
        if (!q.open(QIODevice::ReadOnly))
            continue;
        const double u = uniteEntete(q.read(MaxEntete));
        if (u == 0)
            continue;
        if (unite != 0 && u != unite)
            return 0;
        unite = u;
    }
    return unite;
}

// The class a box names: the holder list has no class line.
QString nomClasse(const QString& classe)
{
    return classe.isEmpty() ? Ressource::MyLoadResString(TexteListeHolders) : classe;
}

// Whether a row of the current class can be read: by the columns of the
// class's FORMAT line or, when the file lost it, by the columns NX writes
// for the class, when the class's first row has as many values. Otherwise
// the row is left out, named in the read's box by class with the count.
// Segment rows have no columns of NX's own here (`standard` false).
bool colonnesConnues(Lecture& L, const QString& ligne, bool standard = true)
{
    if (L.formatVu)
        return true;
    if (L.standard == 0) {
        const QStringList colonnes = standard ? interne::Colonnes_Standard_NX(L.classe) : QStringList();
        L.standard = !colonnes.isEmpty() && Lire_Valeurs(ligne).size() == colonnes.size() ? 1 : -1;
        if (L.standard > 0)
            L.colonnes = colonnes;
    }
    if (L.standard < 0) {
        CompteRendu::Laisser(Ressource::MyLoadResString(TexteSansFormat).arg(nomClasse(L.classe)));
        return false;
    }
    if (L.lignesStandard.empty() || L.lignesStandard.back().first != L.classe)
        L.lignesStandard.emplace_back(L.classe, 0);
    ++L.lignesStandard.back().second;
    return true;
}

void lireFormat(Lecture& L, const QString& ligne)
{
    Lire_Format(ligne, L.colonnes);
    L.formatVu = true;
}

// A class line written with a blank after its "#" ("# CLASS MILLING_DRILLING",
// as the inch holder database has it) is a class line all the same.
QString ligneClasse(const QString& ligne)
{
    if (!ligne.startsWith(QLatin1Char('#')) || ligne.startsWith(QLatin1String("#CLASS")))
        return ligne;
    qsizetype k = 1;
    while (k < ligne.size() && ligne[k] == QLatin1Char(' '))
        ++k;
    if (k == 1 || !QStringView(ligne).sliced(k).startsWith(QLatin1String("CLASS ")))
        return ligne;
    return QStringLiteral("#CLASS ") + QStringView(ligne).sliced(k + 6).trimmed().toString();
}

// A placeholder for a holder the library does not hold (yet).
int composantDeRemplacement(const QString& reference, double facteur)
{
    Holder h;
    h.Ident = reference;
    h.Unit = facteur != 1 ? QStringLiteral("IN") : QStringLiteral("MM");
    h.NumTyp = 1;
    h.Type = QStringLiteral("BASICHOLDER");
    h.AssemblyOnly = 1;
    const int i = model::library().addHolder(h);
    ModuleGeneral::Message_Statut(QStringLiteral("Relecture NX Ref Holder non trouvé dans base : ") + reference);
    return i;
}

void ligneOutil(Lecture& L, const QString& ligne)
{
    const QStringList valeurs = Lire_Valeurs(ligne);
    const int r = Lire_Outil_NX(L.codeType, L.colonnes, valeurs, L.facteur);
    ToolListe& lib = model::library();
    const int cutter = lib.NB_Tool;
    if (r == 2) {
        Tool& a = lib.Tools[lib.NB_Assm];
        a.OrigineFolder = L.classe;
        const QString reference = a.HolderNames.count() >= 1 ? a.HolderNames[1] : QString();
        int h = AA_Module_Conversion::Index_Composant_Par_IDN_Sans_Controle(reference);
        if (h == 0)
            h = AA_Module_Conversion::Index_Composant_Par_Ident(reference);
        if (h == 0)
            h = composantDeRemplacement(reference, L.facteur);
        Tool& t = lib.Tools[lib.NB_Assm];
        if (t.HolderList.count() < 1)
            t.HolderList.resize(1);
        t.HolderList[1] = h;
    }
    Completer_Outil_NX(cutter);
    lib.Cutters[cutter].OrigineFolder = L.classe;
}

// The cutter a segment row names by its LIBRF column, as the row's reading
// finds it (0 when it names none); -1 when the row has no such value, or
// when `entiere` is false and the row stops inside that value.
int cutterDuSegment(const Lecture& L, const QStringList& valeurs, bool entiere)
{
    const qsizetype i = L.colonnes.indexOf(QLatin1String("LIBRF"));
    if (i < 1 || i >= valeurs.size() || (!entiere && i == valeurs.size() - 1))
        return -1;
    return AA_Module_Conversion::Index_Outil_Par_Ident(valeurs[i]);
}

// A row kept to be read again: the columns named (the others did nothing),
// each number as the read took it (a text it refused as none, read 0).
interne::Rangee rangee(const QStringList& colonnes, const QStringList& valeurs, std::initializer_list<const char*> noms)
{
    interne::Rangee r;
    r.colonnes << QString();
    r.valeurs << QString();
    for (int i = 1; i < colonnes.size(); ++i) {
        if (std::none_of(noms.begin(), noms.end(), [&](const char* n) { return colonnes[i] == QLatin1String(n); }))
            continue;
        const QString v = interne::valeur(valeurs, i);
        r.colonnes << colonnes[i];
        if (colonnes[i] == QLatin1String("LIBRF")) {
            r.valeurs << v;
        } else {
            const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Simple(v);
            r.valeurs << (lu.ok() ? QString::number(lu.valeur, 'g', 17) : QString());
        }
    }
    return r;
}

// A holder's rows as read, made into the rows it is read again from.
interne::RangeesHolder aRelire(const RangeesLues& lues)
{
    interne::RangeesHolder r;
    for (const auto& [colonnes, valeurs] : lues.liste)
        r.liste.push_back(rangee(colonnes, valeurs, {"MAXOFF", "MINDIA", "MAXDIA"}));
    for (const auto& [colonnes, valeurs] : lues.sections)
        r.sections.push_back(rangee(colonnes, valeurs, {"LIBRF", "RTYPE", "SEQ", "DIAM", "LENGTH", "TAPER", "CRAD"}));
    return r;
}

void lignes(Lecture& L, const QString& texteLigne)
{
    const QString ligne = ligneClasse(texteLigne);
    const QString mot = Premier_Mot(ligne);
    const bool diese = ligne.startsWith(QLatin1Char('#'));
    switch (L.etat) {
    case Etat::EntreClasses:
        if (mot == QLatin1String("#CLASS"))
            classe(L, ligne);
        else if (mot == QLatin1String("#") || mot.isEmpty())
            entete(L, ligne, true);
        else if (mot == QLatin1String("DATA") && L.sautee && L.laisser)
            CompteRendu::Laisser(Ressource::MyLoadResString(TexteClasseLaissee).arg(L.classe));
        return;
    case Etat::AttenteFormat:
        if (mot == QLatin1String("FORMAT")) {
            lireFormat(L, ligne);
            L.etat = Etat::LignesOutils;
        } else if (mot == QLatin1String("DATA")) {
            if (colonnesConnues(L, ligne)) {
                L.etat = Etat::LignesOutils;
                ligneOutil(L, ligne);
            }
        } else if (mot == QLatin1String("#END_DATA")) {
            L.etat = Etat::EntreClasses;
        } else if (mot == QLatin1String("#CLASS")) {
            // A class without rows nor end: the next one begins.
            classe(L, ligne);
        } else if (mot != QLatin1String("#") && !mot.isEmpty()) {
            ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier NX FORMAT ") + mot);
        }
        return;
    case Etat::LignesOutils:
        if (mot == QLatin1String("DATA")) {
            if (colonnesConnues(L, ligne))
                ligneOutil(L, ligne);
        }
        else if (mot == QLatin1String("#END_DATA"))
            L.etat = Etat::EntreClasses;
        return;
    case Etat::LignesHolders:
        if (mot == QLatin1String("#CLASS")) {
            const QString nom = deuxiemeMot(ligne);
            if (nom == QLatin1String("MILLING_DRILLING")) {
                ModuleFolder::Creer_Chemin_Folder(nom);
                nouvelleClasse(L);
                L.classe = nom;
                L.etat = Etat::GeometrieHolders;
                L.sections = true;
            } else {
                ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier NX HOLDER ") + nom);
            }
        } else if (mot == QLatin1String("FORMAT")) {
            lireFormat(L, ligne);
        } else if (mot == QLatin1String("DATA")) {
            if (!colonnesConnues(L, ligne))
                return;
            ToolListe& lib = model::library();
            const int avant = lib.NB_Comp;
            const QStringList valeurs = Lire_Valeurs(ligne);
            Lire_Holder_NX(L.colonnes, valeurs, L.facteur);
            if (lib.NB_Comp > avant) {
                L.rangees[lib.Holders[lib.NB_Comp].IDN].liste.emplace_back(L.colonnes, valeurs);
                Unite_Holder_NX(lib.NB_Comp);
                if (L.facteur != 1)
                    lib.Holders[lib.NB_Comp].Unit = QStringLiteral("IN");
                lib.Holders[lib.NB_Comp].OrigineFolder = QStringLiteral("MILLING_DRILLING");
            }
        } else if (mot == QLatin1String("#END_DATA")) {
            L.etat = Etat::EntreClasses;
        } else if (mot == QLatin1String("#") || diese) {
            // The unit of a holder file is in its header too.
            entete(L, ligne, false);
        } else {
            ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier DAT NX ") + mot);
        }
        return;
    case Etat::GeometrieHolders:
        if (mot == QLatin1String("FORMAT"))
            lireFormat(L, ligne);
        else if (mot == QLatin1String("DATA")) {
            if (!colonnesConnues(L, ligne))
                return;
            const QStringList valeurs = Lire_Valeurs(ligne);
            L.dernierDessine = Lire_Geometrie_Holder_NX(L.colonnes, valeurs, L.facteur);
            if (L.dernierDessine > 0)
                L.rangees[model::library().Holders[L.dernierDessine].IDN].sections.emplace_back(L.colonnes, valeurs);
            L.holdersDessines.insert(L.dernierDessine);
        }
        else if (mot == QLatin1String("#END_DATA"))
            L.etat = Etat::EntreClasses;
        else if (!diese)
            ModuleGeneral::Message_Statut(
                QStringLiteral("Mot clé inconnu lecture fichier DEFINITITION GEOMETRIQUE HOLDER DAT NX ") + mot);
        return;
    case Etat::SegmentsFreeForm:
    case Etat::SegmentsStepDrill: {
        const bool libre = L.etat == Etat::SegmentsFreeForm;
        if (mot == QLatin1String("FORMAT")) {
            lireFormat(L, ligne);
        } else if (mot == QLatin1String("DATA")) {
            if (!colonnesConnues(L, ligne, false))
                return;
            const QStringList valeurs = Lire_Valeurs(ligne);
            const int cutter = std::max(cutterDuSegment(L, valeurs, true), 0);
            if (cutter > 0 && !L.avantSegments.contains(cutter))
                L.avantSegments.emplace(cutter, model::library().Cutters[cutter]);
            L.dernierSegment = cutter;
            if (libre)
                Lire_Segments_FreeForm_NX(L.colonnes, valeurs, L.facteur);
            else
                Lire_Segments_StepDrill_NX(L.colonnes, valeurs, L.facteur);
        } else if (mot == QLatin1String("#END_DATA")) {
            L.etat = Etat::EntreClasses;
            L.dernierSegment = 0;
        }
        else if (mot != QLatin1String("#") && !mot.isEmpty() && !diese)
            ModuleGeneral::Message_Statut((libre ? QStringLiteral("Mot clé inconnu lecture fichier NX FORMAT FREEFORM ")
                                                 : QStringLiteral("Mot clé inconnu lecture fichier NX FORMAT STEPDRILL ")) +
                                          mot);
        return;
    }
    case Etat::Saut:
        if (mot == QLatin1String("#END_DATA"))
            L.etat = Etat::EntreClasses;
        else if (mot == QLatin1String("DATA") && L.laisser)
            CompteRendu::Laisser(Ressource::MyLoadResString(TexteClasseLaissee).arg(L.classe));
        return;
    }
}

// --- Tool rows ------------------------------------------------------------------

// What a tool row keeps between its columns.
struct LigneOutil {
    LigneOutil(Cutter& cutter, double f) : c(cutter), facteur(f) {}
    Cutter& c;
    double facteur;
    int typeNX = 0;
    int numero = 0;
    QString descriptionHolder;
    QString referenceHolder;
    float zOffset = 0; // ZOFF, absolute
    // HOFF: how far the tool's tip stands below the holder's foot, 0 unset.
    float holderOffset = 0;
    float cou = 0;     // SDIA as the row gives it
    // The tapered shank above the cutter's height: its diameter, its whole
    // length and the length of its taper (TSDIA, TSLEN, TSTLEN).
    float tigeDiametre = 0, tigeLongueur = 0, tigeCone = 0;
};

// NX draws a cutter with a tapered shank as its height HEI, then the shank
// TSLEN long above it: the cutter's overall length is the sum (a Ø10 × 70
// end mill is HEI 22 + TSLEN 48), TSDIA the diameter of that shank, the one
// the holder clamps. Where the row also gives SDIA (a lollipop, a back
// countersink), SDIA is the neck behind the head, up to HEI. The body
// outline goes up at the neck's diameter (else the cutter's) to HEI, widens
// or narrows over TSTLEN to the shank's and goes on to the top; its heights
// count from the top of the cutting edge, as every body outline.
void tigeConique(LigneOutil& r)
{
    Cutter& c = r.c;
    if (!(r.tigeLongueur > 0))
        return;
    const float hauteur = c.Length;
    if (r.tigeDiametre > 0)
        c.ShankDiam = r.tigeDiametre;
    const float cou = r.cou > 0 && r.tigeDiametre > 0 ? r.cou : c.Diameter;
    c.Length = c.TotalLen = hauteur + r.tigeLongueur;
    if (c.Profil.count() > 0 || c.Diameter <= 0 || c.ShankDiam <= 0)
        return;
    const float base = std::max(0.f, hauteur - c.CutEdgeLen);
    const float haut = c.TotalLen - c.CutEdgeLen;
    const float cone = std::clamp(r.tigeCone, 0.f, r.tigeLongueur);
    auto point = [&c](float x, float y) {
        const int n = c.Profil.count();
        if (n > 0 && c.Profil[n].X == x && c.Profil[n].Y == y)
            return;
        ProfilPoint p;
        p.X = x;
        p.Y = y;
        p.Kind = QStringLiteral("C");
        c.Profil.append(p);
    };
    point(0, 0);
    point(cou / 2, 0);
    if (base > 0)
        point(cou / 2, base);
    point(c.ShankDiam / 2, base + cone);
    point(c.ShankDiam / 2, haut);
    point(0, haut);
    c.NbProfil = c.Profil.count();
}

float longueur(const LigneOutil& r, const QString& v) { return vb::CSng(nombre(v) * r.facteur); }

void deuxJeux(Cutter& c)
{
    if (c.NbCutPara < 2) {
        c.NbCutPara = 2;
        c.Param.resize(2);
    }
}

// Speeds and feeds: set 1 roughing, set 2 finishing.
void vitesses(LigneOutil& r, const QString& colonne, const QString& v)
{
    deuxJeux(r.c);
    const bool finition = colonne.endsWith(QLatin1Char('F'));
    CutParam& p = r.c.Param[finition ? 2 : 1];
    p.TypeOfApplication = finition ? QStringLiteral("Finition") : QStringLiteral("Ebauche");
    p.TypeOfUse = finition ? 1 : 0;
    if (colonne.startsWith(QLatin1String("S18"))) {
        p.S = entier(v);
    } else if (colonne.startsWith(QLatin1String("F18"))) {
        p.F1 = vb::CLng(nombre(v) * r.facteur);
    } else {
        p.F2 = vb::CLng(nombre(v) * r.facteur);
        if (p.F1 != 0)
            p.Pc_F2 = float(double(p.F2) / double(p.F1));
    }
}

using ActionOutil = void (*)(LigneOutil&, const QString& colonne, const QString& v);

struct ColonneOutil {
    const char* nom;
    ActionOutil action;
};

// A kind of tool the program has no type for is a special cutter: its type
// code says so as its keyword does (every file writes the keyword, and reads
// it back as this code).
constexpr int CodeSpecial = 12; // SPECIALCUTTER

const ColonneOutil ColonnesOutil[] = {
    {"T", [](LigneOutil& r, const QString&, const QString& v) { r.typeNX = entier(v); }},
    {"ST",
     [](LigneOutil& r, const QString&, const QString& v) {
         const int st = entier(v);
         const int code = Code_Type_NX(st, r.typeNX);
         r.c.NumType = code == 0 ? CodeSpecial : code;
         r.c.Type = AA_Module_Conversion::Nom_Type_Outil(r.c.NumType);
         if (r.typeNX == 2)
             r.c.EdgeType = st == 2 || st == 12 ? 1 : 0;
         else if (r.typeNX == 3)
             r.c.EdgeType = st == 52 || st == 62 ? 1 : 0;
     }},
    {"LIBRF",
     [](LigneOutil& r, const QString&, const QString& v) {
         r.c.IDN = v;
         r.c.Ident = v;
     }},
    {"DESCR", [](LigneOutil& r, const QString&, const QString& v) { r.c.Remark = v; }},
    {"MATDES",
     [](LigneOutil& r, const QString&, const QString& v) {
         if (r.c.NbCutPara < 1) {
             r.c.NbCutPara = 1;
             r.c.Param.resize(1);
         }
         r.c.Param[r.c.NbCutPara].CutMaterial = v;
     }},
    {"TLNUM",
     [](LigneOutil& r, const QString&, const QString& v) {
         r.numero = entier(v);
         r.c.Number = r.numero;
     }},
    {"HLD", [](LigneOutil& r, const QString&, const QString& v) { r.c.CpUp.Name = v; }},
    {"HLDDES", [](LigneOutil& r, const QString&, const QString& v) { r.descriptionHolder = v; }},
    {"HLDREF", [](LigneOutil& r, const QString&, const QString& v) { r.referenceHolder = v; }},
    {"DIA", [](LigneOutil& r, const QString&, const QString& v) { r.c.Diameter = longueur(r, v); }},
    {"D2",
     [](LigneOutil& r, const QString&, const QString& v) {
         r.c.DrillDiam = r.c.Diameter;
         r.c.Diameter = longueur(r, v);
     }},
    {"DIA2", [](LigneOutil& r, const QString&, const QString& v) { r.c.DrillDiam = longueur(r, v); }},
    {"SDIA",
     [](LigneOutil& r, const QString&, const QString& v) {
         r.c.ShankDiam = longueur(r, v);
         r.cou = r.c.ShankDiam;
     }},
    {"FN", [](LigneOutil& r, const QString&, const QString& v) { r.c.EdgeNr = entier(v); }},
    {"TSDIA", [](LigneOutil& r, const QString&, const QString& v) { r.tigeDiametre = longueur(r, v); }},
    {"TSLEN", [](LigneOutil& r, const QString&, const QString& v) { r.tigeLongueur = longueur(r, v); }},
    {"TSTLEN", [](LigneOutil& r, const QString&, const QString& v) { r.tigeCone = longueur(r, v); }},
    // The tool's length (height), the whole cutter; it stands that far out
    // of its holder unless the Z offset places it otherwise.
    {"HEI",
     [](LigneOutil& r, const QString&, const QString& v) {
         r.c.Length = longueur(r, v);
         r.c.TotalLen = r.c.Length;
         if (r.c.CutEdgeLen == 0)
             r.c.CutEdgeLen = r.c.Length;
     }},
    // The tool's Z offset: where the gauge point stands above the tip, not a
    // length of the cutter. Weighed once the row's holder is known.
    {"ZOFF", [](LigneOutil& r, const QString&, const QString& v) { r.zOffset = std::fabs(longueur(r, v)); }},
    // NX's holder offset: the distance from the tool's tip to the holder's
    // foot, the length the tool stands out of its holder (0: the whole tool).
    {"HOFF", [](LigneOutil& r, const QString&, const QString& v) { r.holderOffset = longueur(r, v); }},
    {"FLEN", [](LigneOutil& r, const QString&, const QString& v) { r.c.CutEdgeLen = longueur(r, v); }},
    {"COR", [](LigneOutil& r, const QString&, const QString& v) { r.c.CornerRad = longueur(r, v); }},
    {"COR1", [](LigneOutil& r, const QString&, const QString& v) { r.c.CornerRad = longueur(r, v); }},
    {"LCOR", [](LigneOutil& r, const QString&, const QString& v) { r.c.CornerRad = longueur(r, v); }},
    {"COR2", [](LigneOutil& r, const QString&, const QString& v) { r.c.APT_R2 = longueur(r, v); }},
    {"UCOR", [](LigneOutil& r, const QString&, const QString& v) { r.c.APT_R2 = longueur(r, v); }},
    {"CX1", [](LigneOutil& r, const QString&, const QString& v) { r.c.APT_E = longueur(r, v); }},
    {"CY1", [](LigneOutil& r, const QString&, const QString& v) { r.c.APT_F = longueur(r, v); }},
    {"CX2", [](LigneOutil& r, const QString&, const QString& v) { r.c.APT_E2 = longueur(r, v); }},
    {"CY2", [](LigneOutil& r, const QString&, const QString& v) { r.c.APT_F2 = longueur(r, v); }},
    {"TIPA", [](LigneOutil& r, const QString&, const QString& v) { r.c.PointAng = vb::CSng(nombre(v)); }},
    {"PNTA", [](LigneOutil& r, const QString&, const QString& v) { r.c.PointAng = vb::CSng(nombre(v)); }},
    {"TAPA", [](LigneOutil& r, const QString&, const QString& v) { r.c.ChamferAng = vb::CSng(nombre(v)); }},
    {"INCA", [](LigneOutil& r, const QString&, const QString& v) { r.c.ChamferAng = vb::CSng(nombre(v)); }},
    {"TIPLEN", [](LigneOutil& r, const QString&, const QString& v) { r.c.DrillLen = longueur(r, v); }},
    {"PIT", [](LigneOutil& r, const QString&, const QString& v) { r.c.Pitch = longueur(r, v); }},
    {"THRDS",
     [](LigneOutil& r, const QString&, const QString& v) {
         if (v == QLatin1String("01"))
             r.c.ThreadType = QStringLiteral("M");
     }},
    {"DROT",
     [](LigneOutil& r, const QString&, const QString& v) {
         if (v == QLatin1String("3"))
             r.c.RotDir = QStringLiteral("R");
         else if (v == QLatin1String("4"))
             r.c.RotDir = QStringLiteral("L");
     }},
    {"CTH", [](LigneOutil& r, const QString&, const QString& v) { r.c.Cooling = entier(v); }},
    {"RAMPANGLE", [](LigneOutil& r, const QString&, const QString& v) { r.c.PlungeAng = vb::CSng(nombre(v)); }},
    {"S18R", vitesses},
    {"F18R", vitesses},
    {"FE18R", vitesses},
    {"S18F", vitesses},
    {"F18F", vitesses},
    {"FE18F", vitesses},
};

// Columns a tool row carries and the library has no use for.
const QStringList IgnoreesOutil = {
    "UGT",   "UGST",   "MATREF", "ADJREG", "CUTCOMREG", "OA",     "NOSW",   "LA",         "RA",
    "TOFF",  "IW",     "IL",     "THCK",   "MXDP",      "XOFF",   "YOFF",   "TP",     "INSP",       "RIGID",
    "TPREF", "THRDES", "SD",     "PD",     "PL",        "MAT_U",  "MAT_UD", "TDD",    "ZMOUNT",
    "HELICALDIA", "MINRAMPLEN", "MAXCUTWIDTH", ""};

// The pocket of a tool number, the magazine grown to it.
Tset* poche(int numero)
{
    if (numero == 0)
        return nullptr;
    if (numero < 1 || numero > 9999) {
        interne::noter(Ressource::Lire_Texte(20701).arg(numero));
        return nullptr;
    }
    ToolListe& lib = model::library();
    if (lib.NB_Tset < numero)
        lib.NB_Tset = numero;
    if (lib.Tsets.count() < numero)
        lib.Tsets.resize(numero);
    return &lib.Tsets[numero];
}

} // namespace

QString Premier_Mot(const QString& ligne) { return Fonction::Texte_Avant_Premier(ligne, QStringLiteral(" ")); }

void Lire_Format(const QString& ligne, QStringList& colonnes)
{
    colonnes.clear();
    colonnes << QString();
    const QStringList mots = ligne.split(QLatin1Char(' '));
    for (qsizetype i = 1; i < mots.size(); ++i) {
        const QString m = mots[i].trimmed();
        if (!m.isEmpty())
            colonnes << m;
    }
}

QStringList Lire_Valeurs(const QString& ligne)
{
    QStringList v = ligne.split(QLatin1Char('|'));
    for (QString& s : v)
        s = s.trimmed();
    return v;
}

int Code_Type_NX(int sousType, int type)
{
    struct Paire {
        int type;
        std::initializer_list<int> sousTypes;
        int code;
    };
    // NX's own table of kinds: drilling subtype 2 is its indexable insert
    // drills (class INDEX_INSERT_DRILL), 31 its adjustable boring tools.
    static const Paire paires[] = {
        {2, {3}, 1},        {2, {1, 2}, 2},     {2, {12}, 22},           {2, {31}, 4},   {2, {21}, 14},
        {2, {90}, 3},       {2, {91}, 17},      {2, {92}, 18},           {2, {51, 52}, 19},
        {3, {71}, 9},       {3, {31, 32}, 11},  {3, {22}, 5},            {3, {21}, 6},   {3, {1, 2, 3, 6, 7, 90}, 7},
        {3, {61, 62}, 8},   {3, {41, 42}, 10},  {3, {4}, 13},            {3, {51, 52}, 21},
    };
    for (const Paire& p : paires)
        if (p.type == type)
            for (int s : p.sousTypes)
                if (s == sousType)
                    return p.code;
    return 0;
}

void Longueurs_Assemblage_NX(Tool& a, Cutter& c, float holder, float zOffset, float holderOffset)
{
    if (c.TotalLen == 0)
        c.TotalLen = c.Length;
    float sortie = c.Length;
    float jauge = sortie + holder;
    // The holder offset places the holder on the tool as NX does: the tool
    // stands out of it by that much, whatever its length (a tool longer than
    // that and its holder reaches up through the holder, as NX draws it).
    if (holderOffset > 0) {
        c.Length = holderOffset;
        a.LengthOutPut = holderOffset;
        a.LengthToolHolder = holder;
        a.Length = holderOffset + holder;
        return;
    }
    // A Z offset is the gauge length only where it can be one: beyond the
    // holder and within the cutter's reach from it (then the cutter stands
    // out by what the holder leaves), or beyond the cutter when the holder's
    // length is unknown. Any other (0, a small adjustment) leaves the cutter
    // standing out by its length under the holder.
    if (zOffset > 0 && holder > 0 && zOffset > holder && zOffset - holder <= sortie) {
        jauge = zOffset;
        sortie = vb::CSng(double(zOffset) - double(holder));
    } else if (zOffset > sortie && holder == 0) {
        jauge = zOffset;
    }
    c.Length = sortie;
    a.LengthOutPut = sortie;
    a.LengthToolHolder = holder;
    a.Length = jauge;
}

namespace {

constexpr int ColonneIgnoree = -1; // a column the library has no use for
constexpr int ColonneInconnue = -2;

// The action of each column of a list (its place in ColonnesOutil, or one of
// the two above), looked up by name once for a class's columns rather than
// for every cell of every row. Every row of a class shares its column list.
const std::vector<int>& actionsColonnes(const QStringList& colonnes)
{
    static QStringList connues;
    static std::vector<int> actions;
    static bool faites = false;
    if (faites && colonnes == connues)
        return actions;
    actions.assign(size_t(colonnes.size()), ColonneInconnue);
    for (int i = 1; i < colonnes.size(); ++i) {
        const auto c = std::find_if(std::begin(ColonnesOutil), std::end(ColonnesOutil),
                                    [&](const ColonneOutil& o) { return colonnes[i] == QLatin1String(o.nom); });
        if (c != std::end(ColonnesOutil))
            actions[size_t(i)] = int(c - std::begin(ColonnesOutil));
        else if (IgnoreesOutil.contains(colonnes[i]))
            actions[size_t(i)] = ColonneIgnoree;
    }
    connues = colonnes;
    faites = true;
    return actions;
}

} // namespace

int Lire_Outil_NX(int codeType, const QStringList& colonnes, const QStringList& valeurs, double facteur)
{
    ToolListe& lib = model::library();
    Cutter nouveau;
    nouveau.NumType = codeType == 0 ? CodeSpecial : codeType;
    nouveau.Type = AA_Module_Conversion::Nom_Type_Outil(nouveau.NumType);
    if (facteur != 1)
        nouveau.Unit = QStringLiteral("IN");
    const int index = lib.addCutter(nouveau);
    LigneOutil r(lib.Cutters[index], facteur);
    const std::vector<int>& actions = actionsColonnes(colonnes);
    for (int i = 1; i < colonnes.size(); ++i) {
        const QString& col = colonnes[i];
        NombresEnCours::Champ(col);
        const QString v = interne::valeur(valeurs, i);
        const int a = actions[size_t(i)];
        if (a >= 0)
            ColonnesOutil[a].action(r, col, v);
        else if (a == ColonneInconnue)
            ModuleGeneral::Message_Statut(QStringLiteral("Keyword inconnu pour affectation Keyword Outil NX ") + col);
    }
    if (r.c.Type.isEmpty()) {
        r.c.NumType = CodeSpecial;
        r.c.Type = AA_Module_Conversion::Nom_Type_Outil(CodeSpecial);
    }
    tigeConique(r);

    if (r.referenceHolder.isEmpty()) {
        Cutter& c = lib.Cutters[index];
        c.AssemblyOnly = 0;
        lib.Tool_Ind.append(index);
        lib.NB_Tool_Ind = lib.Tool_Ind.count();
        if (Tset* p = poche(r.numero)) {
            p->Correspondance = 1;
            p->TypeAssembly = 0;
            p->Adresse = index;
            p->Number = c.Number;
            p->Ident = c.Ident;
            p->NumTyp = c.NumType;
        }
        return 1;
    }

    Cutter& c = lib.Cutters[index];
    c.AssemblyOnly = 1;
    Tool a;
    a.Ident = c.Ident;
    a.Remark = c.Remark;
    a.NumType = c.NumType;
    a.Unit = c.Unit;
    if (r.numero != 0)
        a.Number = r.numero;
    a.NbHolder = 1;
    a.HolderNames.append(r.referenceHolder);
    int h = AA_Module_Conversion::Index_Composant_Par_IDN_Sans_Controle(r.referenceHolder);
    if (h == 0)
        h = AA_Module_Conversion::Index_Composant_Par_Ident(r.descriptionHolder);
    a.HolderList.append(h);
    a.CutterIndex = index;
    const float holder = lib.Holders.valid(h) ? lib.Holders[h].Length : 0.0f;
    Longueurs_Assemblage_NX(a, c, holder, r.zOffset, r.holderOffset);
    const int ia = lib.addTool(a);
    if (Tset* p = poche(r.numero)) {
        p->Correspondance = 2;
        p->TypeAssembly = 1;
        p->Adresse = ia;
        p->Number = r.numero;
        p->Ident = lib.Tools[ia].Ident;
        p->NumTyp = lib.Cutters[index].NumType;
    }
    return 2;
}

void Completer_Outil_NX(int cutter)
{
    ToolListe& lib = model::library();
    if (!lib.Cutters.valid(cutter))
        return;
    Cutter& c = lib.Cutters[cutter];
    if (c.RotDir.isEmpty())
        c.RotDir = QStringLiteral("R");
    if (c.Unit.isEmpty())
        c.Unit = QStringLiteral("MM");
    if (c.EdgeNr == 0)
        c.EdgeNr = 2;
    if (c.ShankDiam == 0)
        c.ShankDiam = c.Diameter;
    if (c.NumType == 3)
        c.PointDiam = c.Diameter - 2 * c.CornerRad;
    const Settings& s = settings();
    for (int k = 1; k <= std::min(2, std::min(c.NbCutPara, c.Param.count())); ++k) {
        CutParam& p = c.Param[k];
        if (p.WorkMat.isEmpty())
            p.WorkMat = s.Matiere_Coupe_Defaut;
        if (p.ToolMat.isEmpty())
            p.ToolMat = s.Matiere_Outil_Defaut;
        if (p.WorkGroup.isEmpty())
            p.WorkGroup = s.Groupe_Utilisation_Defaut;
        Gestion_Conditions_usinage::Calcul_Conditions_Coupe(c, p, 1, 1);
    }
}

namespace {

// A line as written, without its line end: its leading blanks make a header
// line.
QString texte(const QByteArray& brute)
{
    QByteArray b = brute;
    while (b.endsWith('\r') || b.endsWith('\n'))
        b.chop(1);
    return Cp1252::decode(b);
}

// Whether the last line of a file is a row cut short: a data row of a class
// that has not ended, without its line end or with fewer values than its
// columns.
bool rangeeCoupee(const Lecture& L, const QString& ligne, bool sansFinDeLigne)
{
    switch (L.etat) {
    case Etat::LignesOutils:
    case Etat::LignesHolders:
    case Etat::GeometrieHolders:
    case Etat::SegmentsFreeForm:
    case Etat::SegmentsStepDrill:
        break;
    default:
        return false;
    }
    if (Premier_Mot(ligne) != QLatin1String("DATA"))
        return false;
    return sansFinDeLigne || Lire_Valeurs(ligne).size() < L.colonnes.size();
}

// Whether the file stops inside a class (or the holder list a holder
// database starts with): every one a whole file opens ends with its
// "#END_DATA". A holder database stops short too before its section class:
// a holder is drawn by its sections alone.
bool classeOuverte(const Lecture& L)
{
    return L.etat != Etat::EntreClasses || (L.genre == Genre::Holders && !L.sections);
}

// A holder database cut short: a holder is whole once its section rows are
// all read. They follow the holder list, holder by holder: a holder none of
// whose rows came yet, and the holder of the last row read (its sections may
// go on), are left out; the others stay as the whole file gives them. After
// the section class has ended, every holder is whole.
void garderHoldersEntiers(const Lecture& L, const model::ComptesLibrairie& avant)
{
    if (L.genre != Genre::Holders || (L.sections && L.etat != Etat::GeometrieHolders))
        return;
    ToolListe& lib = model::library();
    const bool dessins = L.sections;
    std::vector<std::pair<Holder, bool>> entiers;
    for (int i = avant.Holders + 1; i <= lib.Holders.count(); ++i) {
        if (!dessins || !L.holdersDessines.contains(i) || i == L.dernierDessine)
            continue;
        bool liste = false;
        for (int k = avant.Comp_Ind + 1; k <= lib.Comp_Ind.count() && !liste; ++k)
            liste = lib.Comp_Ind[k] == i;
        entiers.emplace_back(lib.Holders[i], liste);
    }
    // The folders the read made stay: the holders kept are filed in them.
    model::ComptesLibrairie retour = avant;
    retour.Dossiers = -1;
    retour.Import_Folders = lib.Import_Folders.count();
    model::Revenir_Aux_Comptes(retour);
    for (const auto& [h, liste] : entiers) {
        if (liste)
            lib.addListedHolder(h);
        else
            lib.addHolder(h);
    }
}

// A segment file cut short: the cutter whose rows it stops in goes back to
// what it was before the file reshaped it. Its rows end where a row names
// another cutter (`suivant`, the cutter the row cut short names when its
// name is whole, else -1) or where its class ends; a cutter whose rows all
// came keeps its new shape.
void garderCuttersEntiers(const Lecture& L, int suivant)
{
    if (L.genre != Genre::Segments || L.dernierSegment == 0 || (suivant >= 0 && suivant != L.dernierSegment))
        return;
    const auto avant = L.avantSegments.find(L.dernierSegment);
    if (avant != L.avantSegments.end())
        model::library().Cutters[L.dernierSegment] = avant->second;
}

// The unit a read starts in. A holder database names none as a rule: it
// takes the caller's inch flag, else the unit the tool database beside it
// states, else the one its name or its folder's says, else millimetres; the
// tool database read next gives its own to holders read without one of
// their own. A tool database takes over the holders waiting for its unit.
void uniteDebut(Lecture& L, const QString& chemin, bool pouce)
{
    if (L.genre == Genre::Outils) {
        L.enAttente = std::exchange(holdersSansUnite(), std::nullopt);
        return;
    }
    if (L.genre != Genre::Holders)
        return;
    // The holders read before keep the unit they have.
    holdersSansUnite().reset();
    double u = 0;
    if (pouce) {
        L.facteur = 25.4;
        L.source = SourceUnite::Fichier;
    } else if ((u = uniteVoisine(chemin)) != 0) {
        L.facteur = u;
        L.source = SourceUnite::Voisine;
    } else if ((u = uniteDuNom(chemin)) != 0) {
        L.facteur = u;
        L.source = SourceUnite::Nom;
    } else {
        L.facteur = 1;
        L.source = SourceUnite::Aucune;
    }
}

// At the end of a holder database whose unit the file did not give: its
// holders wait for the unit of the tool database read next, and the box
// says which unit they were read in when nothing but a name, or nothing at
// all, gave it.
void finHolders(Lecture& L, const QString& chemin, int premier)
{
    if (L.genre != Genre::Holders || L.source == SourceUnite::Fichier)
        return;
    ToolListe& lib = model::library();
    HoldersSansUnite h{chemin, L.facteur, {}, std::move(L.rangees)};
    for (int i = premier; i <= lib.Holders.count(); ++i)
        h.holders.emplace_back(i, lib.Holders[i].IDN);
    if (h.holders.empty())
        return;
    if (L.source != SourceUnite::Voisine)
        L.notes << Ressource::MyLoadResString(L.source == SourceUnite::Nom ? TexteUniteDuNom : TexteSansUnite)
                       .arg(QDir::toNativeSeparators(chemin))
                       .arg(h.holders.size())
                       .arg(nomUnite(L.facteur));
    holdersSansUnite() = std::move(h);
}

} // namespace

int Lecture_NX_DAT(const QString& chemin, bool pouce)
{
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile())
        return 1;
    QByteArray donnees;
    QString erreur;
    if (!textlines::readFile(chemin, donnees, &erreur)) {
        ModuleGeneral::Message_Statut(erreur);
        return 1;
    }
    const CompteRendu::Avant debut = CompteRendu::Noter();
    const int placesAvant = model::library().NB_Tset;
    ModuleGeneral::LignesIgnorees ignorees;
    interne::ignorees = &ignorees;
    interne::ligne = 0;
    ModuleGeneral::NombresFichier nombres(ignorees, chemin);
    const NombresEnCours::Portee portee(nombres);
    Lecture L;
    L.facteur = pouce || uniteDuNom(chemin) == 25.4 ? 25.4 : 1.0;
    // A file cut short ends inside a class, often in the middle of a row
    // (its last line without a line end): that row is no tool.
    const bool finCoupee = !donnees.isEmpty() && !donnees.endsWith('\n') && !donnees.endsWith('\r');
    textlines::LineReader lecteur(donnees);
    QByteArray brute;
    int resultat = 0;
    bool ligneCoupee = false;
    // A file of nothing but its comment header (no class ended, no other
    // line) stops before its first class: every database holds one.
    bool finVue = false, enteteVu = false, horsEntete = false;
    // The last line, when the file stops in the middle of it: a whole file
    // ends with a line end, its last line the last class's "#END_DATA".
    bool derniereCoupee = false;
    // The cutter a segment row cut short names, -1 when not known.
    int suivant = -1;
    try {
        if (lecteur.next(brute)) {
            interne::ligne = lecteur.lineNumber();
            NombresEnCours::Ligne(interne::ligne);
            const QString premiere = texte(brute);
            enteteVu = premiere.startsWith(QLatin1Char('#'));
            horsEntete = !enteteVu && !premiere.trimmed().isEmpty();
            derniereCoupee = lecteur.atEnd() && finCoupee;
            if (premiere == QLatin1String("# SEGMENTED_TOOL_DATABASE.DAT"))
                L.genre = Genre::Segments;
            else if (premiere == QLatin1String("# HOLDER_ASCII.DAT"))
                L.genre = Genre::Holders;
            L.etat = L.genre == Genre::Holders ? Etat::LignesHolders : Etat::EntreClasses;
            uniteDebut(L, chemin, pouce);
        }
        QString ligne;
        while (lecteur.next(brute)) {
            interne::ligne = lecteur.lineNumber();
            NombresEnCours::Ligne(interne::ligne);
            ligne = texte(brute);
            if (ligne.isEmpty())
                continue;
            if (ligne.startsWith(QLatin1String("#END_DATA")))
                finVue = true;
            else if (ligne.startsWith(QLatin1Char('#')))
                enteteVu = true;
            else if (!ligne.trimmed().isEmpty())
                horsEntete = true;
            if (lecteur.atEnd())
                derniereCoupee = finCoupee && ligne.trimmed() != QLatin1String("#END_DATA");
            if (lecteur.atEnd() && rangeeCoupee(L, ligne, finCoupee)) {
                ligneCoupee = true;
                if (L.genre == Genre::Segments)
                    suivant = cutterDuSegment(L, Lire_Valeurs(ligne), !finCoupee);
                break;
            }
            lignes(L, ligne);
        }
    } catch (const vb::RuntimeError& e) {
        // The last line stopped short of its end ("#CLASS" without its
        // name) is the cut, no fault of the file.
        if (lecteur.atEnd() && finCoupee) {
            derniereCoupee = true;
        } else {
            ignorees.noter(interne::ligne, Ressource::Lire_Texte(20700).arg(interne::ligne).arg(e.description()));
            resultat = 4;
        }
    }
    interne::ignorees = nullptr;
    // Every class of a whole file ends with its "#END_DATA": one that does
    // not is a file cut short. Its whole rows stay (a holder only with all
    // its sections); the caller tells the cut in place of a bare success.
    const bool coupe =
        resultat == 0 &&
        (ligneCoupee || derniereCoupee || classeOuverte(L) || (!finVue && enteteVu && !horsEntete));
    if (coupe) {
        garderHoldersEntiers(L, debut.comptes);
        garderCuttersEntiers(L, suivant);
        CompteRendu::Couper(chemin, interne::ligne);
        // Nothing kept: the library keeps its own name and stamp too.
        if (L.genre != Genre::Segments && CompteRendu::Rien_Ajoute(debut))
            CompteRendu::Restaurer(debut);
    }
    finHolders(L, chemin, debut.comptes.Holders + 1);
    for (const auto& [classe, n] : L.lignesStandard)
        L.notes << Ressource::MyLoadResString(TexteColonnesStandard).arg(nomClasse(classe)).arg(n);
    // A file that added nothing gave nothing of the format, unless it is the
    // segment file, which reshapes the cutters read before it.
    // A cut file that kept nothing says so in its own words.
    const bool rien = resultat == 0 && !coupe && L.genre != Genre::Segments && CompteRendu::Rien_Ajoute(debut);
    // A fault has its own message from the Import menu. A magazine the
    // file's tool numbers grew is said in the read's box: its new places
    // stand empty on a machine that has none of them.
    // The read's notes (the unit its holders took, the rows read by NX's
    // own columns) follow the lines left out in the same box.
    const bool montrer = resultat == 0 && !rien;
    const int places = model::library().NB_Tset;
    ignorees.conclure(chemin, false);
    QStringList boite;
    if (ignorees.aSignaler())
        boite << ignorees.message(chemin, nombres.refus());
    boite << L.notes;
    if (placesAvant > 0 && places > placesAvant)
        boite << Ressource::MyLoadResString(TexteMagasinAgrandi)
                     .arg(QDir::toNativeSeparators(chemin))
                     .arg(placesAvant)
                     .arg(places);
    if (montrer && !boite.isEmpty())
        ui::msgBox(boite.join(QStringLiteral("\r\n\r\n")), ui::Buttons::Ok, ui::Icon::Exclamation);
    if (rien)
        CompteRendu::Conclure(debut, chemin);
    return resultat;
}

} // namespace LECTURE_NX
