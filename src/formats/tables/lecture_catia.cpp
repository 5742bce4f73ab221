// The two readers of CATIA NC-resources exports and the test that tells
// their layouts apart. Every line goes through the generic CSV line reader,
// so that comma-separated files and any line end read the same.

#include "formats/tables/lecture_catia.h"

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "formats/tables/lecture_csv_generique.h"
#include "formats/tables/nombres_en_cours.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/compte_rendu_lecture.h"
#include "model/etat_librairie.h"
#include "model/library.h"
#include "model/modulefolder.h"

#include <QFileInfo>

#include <array>
#include <optional>

namespace LECTURE_CATIA {

namespace {

using LECTURE_CSV_GENERIQUE::Lire_Ligne_CSV;

// A fault that stops the reading at a line.
struct Arret {
    int ligne;
    QString cause;
};

// The file's lines, read one at a time; running out where a line is
// required is a fault, and the file is cut there (it stops inside a table's
// opening lines).
class Lignes {
public:
    explicit Lignes(const QByteArray& donnees)
        : lecteur_(donnees), finSansSaut_(!donnees.isEmpty() && !donnees.endsWith('\n') && !donnees.endsWith('\r'))
    {
    }
    bool suivante(QString& ligne)
    {
        const bool lue = Lire_Ligne_CSV(lecteur_, ligne);
        NombresEnCours::Ligne(lecteur_.lineNumber());
        return lue;
    }
    QString exigee()
    {
        QString ligne;
        if (!suivante(ligne)) {
            coupee = true;
            throw Arret{numero() + 1, Ressource::Lire_Texte(20521)};
        }
        return ligne;
    }
    int numero() const { return lecteur_.lineNumber(); }
    // Whether the line just read is the file's last one and stops without
    // its line end: a file cut in the middle of it.
    bool derniereSansFin() const { return finSansSaut_ && lecteur_.atEnd(); }

    // Whether the file stops before its structure closes.
    bool coupee = false;

private:
    textlines::LineReader lecteur_;
    bool finSansSaut_;
};

QStringList champs(const QString& ligne) { return ligne.split(QLatin1Char(';')); }

// What one read keeps between its lines.
struct Lecture {
    QStringList noms;          // attribute names of the current table, from 0
    int code = 0;              // resource code
    QString dossier;           // current folder
    int assemblagesAuDebut = 0;
};

// The two header lines of a table: the first gives the names (a single field
// keeps those of the previous table), the second is not used.
void entetes(Lignes& lignes, Lecture& l)
{
    LECTURE_CSV_GENERIQUE::Decouper_Ligne_Base1(lignes.exigee(), l.noms);
    lignes.exigee();
}

void nouvelOutil(Lecture& l, const QStringList& valeurs)
{
    const int i = Ligne_Outil_CATIA(l.code, l.noms, valeurs);
    Finalise_Outil_CATIA(i);
    model::library().Cutters[i].OrigineFolder = l.dossier;
    ModuleFolder::Creer_Chemin_Folder(l.dossier);
}

void nouvelAssemblage(Lecture& l, const QStringList& valeurs)
{
    ToolListe& lib = model::library();
    const int i = lib.addTool(Tool{});
    Ligne_Assemblage_CATIA(l.noms, valeurs);
    lib.Tools[i].OrigineFolder = l.dossier;
    ModuleFolder::Creer_Chemin_Folder(l.dossier);
    Finalise_Assemblage_CATIA(i);
}

// Each assembly of this read gets the last cutter of the library that bears
// the name its row gave.
void lier(const Lecture& l)
{
    ToolListe& lib = model::library();
    for (int i = l.assemblagesAuDebut + 1; i <= lib.NB_Assm; ++i) {
        Tool& t = lib.Tools[i];
        if (t.Cutter_Ref.isEmpty())
            continue;
        const int c = AA_Module_Conversion::Index_Outil_Par_Ident(t.Cutter_Ref);
        if (c > 0) {
            t.CutterIndex = c;
            lib.Cutters[c].AssemblyOnly = 1;
        }
    }
}

// ---- Chapter layout --------------------------------------------------------------------

enum class Etat { Dehors, Chapitres, Outils, Assemblages, Saute };

// The resources a chapter list can name, by slot (1-based).
constexpr std::array<const char*, 36> Ressources = {
    "NC_TOOLS", "NC_INSERTS", "NC_TOOL_ASSEMBLIES", "NC_CORRECTORS", "MfgDrillTool", "MfgCenterDrillTool",
    "MfgBoringBarTool", "MfgMultiDiamDrillTool", "MfgBoringAndChamferingTool", "MfgCountersinkTool", "MfgReamerTool",
    "MfgTapTool", "MfgSpotDrillTool", "MfgTwoSidesChamferingTool", "MfgThreadMillTool", "MfgCounterboreMillTool",
    "MfgConicalMillTool", "MfgEndMillTool", "MfgFaceMillTool", "MfgTSlotterTool", "MfgExternalTool", "MfgInternalTool",
    "MfgGrooveExternalTool", "MfgGrooveInternalTool", "MfgGrooveFrontalTool", "MfgThreadExternalTool",
    "MfgThreadInternalTool", "MfgRoundInsert", "MfgSquareInsert", "MfgDiamondInsert", "MfgTriangularInsert",
    "MfgTrigonInsert", "MfgThreadInsert", "MfgGrooveInsert", "MfgMillAndDrillToolAssembly", "MfgLatheToolAssembly"};

constexpr int Inchange = -1;

// What a chapter name selects, tried in this order: the chapter given to
// `slot` (0: the name is "NC_TOOLS" itself), the next state and the
// resource code. Face mills are read as cones: MFG_CUT_ANGLE then tells a
// flat end from a pointed one.
struct Selection {
    int slot;
    Etat etat;
    int code;
};
constexpr Selection Selections[] = {
    {4, Etat::Saute, Inchange},       {5, Etat::Outils, 7},           {6, Etat::Outils, 5},
    {7, Etat::Outils, 11},            {8, Etat::Outils, 13},          {9, Etat::Outils, 18},
    {10, Etat::Outils, 8},            {11, Etat::Outils, 10},         {12, Etat::Outils, 9},
    {13, Etat::Outils, 6},            {14, Etat::Outils, 19},         {15, Etat::Outils, 4},
    {16, Etat::Outils, 21},           {17, Etat::Outils, 3},          {18, Etat::Outils, 2},
    {19, Etat::Outils, 3},            {20, Etat::Outils, 14},         {0, Etat::Outils, 0},
    {21, Etat::Saute, Inchange},      {22, Etat::Saute, Inchange},    {23, Etat::Saute, Inchange},
    {24, Etat::Saute, Inchange},      {25, Etat::Saute, Inchange},    {26, Etat::Saute, Inchange},
    {27, Etat::Saute, Inchange},      {28, Etat::Saute, Inchange},    {29, Etat::Saute, Inchange},
    {30, Etat::Saute, Inchange},      {31, Etat::Saute, Inchange},    {32, Etat::Saute, Inchange},
    {33, Etat::Saute, Inchange},      {34, Etat::Saute, Inchange},    {35, Etat::Assemblages, Inchange},
    {36, Etat::Saute, Inchange},
};

int slotRessource(const QString& nom)
{
    for (size_t i = 0; i < Ressources.size(); ++i)
        if (nom == QLatin1String(Ressources[i]))
            return static_cast<int>(i) + 1;
    return 0;
}

// The second field of a line that must have one.
QString deuxiemeChamp(const QString& ligne, int numero)
{
    const QStringList f = champs(ligne);
    if (f.size() < 2)
        throw Arret{numero, Ressource::Lire_Texte(20522)};
    return f[1];
}

void lireChapitres(Lignes& lignes, Lecture& l)
{
    std::array<QString, 37> chapitres; // by slot, 0 unused
    Etat etat = Etat::Dehors;
    QString ligne;
    while (lignes.suivante(ligne)) {
        if (ligne.isEmpty())
            continue;
        const QString premier = Premier_Champ(ligne);
        // Every block ends with its "END" line: a last line cut short is
        // part of a block (a row, its "END", or the line that opens one),
        // and is not read.
        if (lignes.derniereSansFin() && !(etat != Etat::Dehors && premier == QLatin1String("END")) &&
            !(etat == Etat::Dehors && (premier.isEmpty() || premier == QLatin1String(";")))) {
            lignes.coupee = true;
            return;
        }
        switch (etat) {
        case Etat::Dehors:
            if (premier == QLatin1String("CHAPTER")) {
                entetes(lignes, l);
                etat = Etat::Chapitres;
            } else if (premier == QLatin1String("ENDCHAPTER")) {
                const QString t = deuxiemeChamp(ligne, lignes.numero());
                l.dossier = t;
                bool trouve = false;
                for (const Selection& s : Selections) {
                    if (s.slot == 0 ? t != QLatin1String("NC_TOOLS") : t != chapitres[static_cast<size_t>(s.slot)])
                        continue;
                    etat = s.etat;
                    if (s.code != Inchange)
                        l.code = s.code;
                    trouve = true;
                    break;
                }
                if (!trouve)
                    ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier CATIA ENDCHAPTER") + t);
                entetes(lignes, l);
            } else if (!premier.isEmpty() && premier != QLatin1String(";")) {
                ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier CATIA") + premier);
            }
            break;
        case Etat::Chapitres:
            if (premier == QLatin1String("END")) {
                etat = Etat::Dehors;
            } else if (const int slot = slotRessource(premier); slot > 0) {
                chapitres[static_cast<size_t>(slot)] = deuxiemeChamp(ligne, lignes.numero());
            } else if (!premier.isEmpty()) {
                ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier CATIA CHAPTER") + premier);
            }
            break;
        case Etat::Outils:
            if (premier == QLatin1String("END")) {
                etat = Etat::Dehors;
            } else {
                const QStringList valeurs = champs(ligne);
                if (std::any_of(valeurs.cbegin(), valeurs.cend(), [](const QString& v) { return !v.isEmpty(); }))
                    nouvelOutil(l, valeurs);
            }
            break;
        case Etat::Assemblages:
            if (premier == QLatin1String("END"))
                etat = Etat::Dehors;
            else
                nouvelAssemblage(l, champs(ligne));
            break;
        case Etat::Saute:
            if (premier == QLatin1String("END"))
                etat = Etat::Dehors;
            break;
        }
    }
    // A block the file opened and never ended.
    lignes.coupee = lignes.coupee || etat != Etat::Dehors;
}

// ---- ObjectPath layout -----------------------------------------------------------------

void lireObjectPath(Lignes& lignes, Lecture& l)
{
    entetes(lignes, l);
    if (l.noms.isEmpty())
        l.noms.append(QString());
    l.noms[0] = QStringLiteral("ObjectPath");
    QString ligne;
    while (lignes.suivante(ligne)) {
        const QStringList valeurs = champs(ligne);
        // A last row without its line end and short of the header's
        // fields is a row cut short: it is not read.
        if (lignes.derniereSansFin() && valeurs.size() < l.noms.size()) {
            lignes.coupee = true;
            return;
        }
        if (valeurs.size() < 2)
            throw Arret{lignes.numero(), Ressource::Lire_Texte(20522)};
        const QString& genre = valeurs[1];
        const QStringList segments = valeurs[0].split(QLatin1Char('#'));
        if (genre == QLatin1String("CHAPTER")) {
            if (segments.size() >= 3 && Code_Ressource_CATIA(segments[2]) > 0)
                l.dossier = segments[2];
        } else if (genre == QLatin1String("DESCRIPTION")) {
            if (segments.size() < 2)
                throw Arret{lignes.numero(), Ressource::Lire_Texte(20523)};
            if (segments[0] == QLatin1String("NC_TOOLS") ||
                (segments[0] == QLatin1String("NC_RESOURCES") && segments[1] == QLatin1String("NC_TOOLS"))) {
                if (segments.size() >= 4)
                    l.code = Code_Ressource_CATIA(segments[2]);
                nouvelOutil(l, valeurs);
            } else if (segments[1] == QLatin1String("NC_TOOL_ASSEMBLIES")) {
                nouvelAssemblage(l, valeurs);
            }
        }
    }
}

// Opens the file, empties the library when asked, reads with `lire`, and
// links the assemblies read, also after a fault.
int lireFichier(const QString& path, bool nouvelle, void (*lire)(Lignes&, Lecture&))
{
    ModuleGeneral::LignesIgnorees ignorees;
    QByteArray donnees;
    if (const int r = LECTURE_CSV_GENERIQUE::Charger_Fichier_CSV(path, donnees, ignorees); r != 0)
        return r;
    // A file cut short never replaces the library: what it held comes back.
    std::optional<model::EtatLibrairie> remplacee;
    if (nouvelle) {
        remplacee.emplace();
        AA_Module_Conversion::Vider_Librairie();
    }
    ModuleGeneral::NombresFichier nombres(ignorees, path);
    const NombresEnCours::Portee portee(nombres);
    Lecture l;
    l.assemblagesAuDebut = model::library().NB_Assm;
    Lignes lignes(donnees);
    int resultat = 0;
    try {
        try {
            lire(lignes, l);
        } catch (const vb::RuntimeError& e) {
            throw Arret{lignes.numero(), e.description()};
        }
    } catch (const Arret& a) {
        ignorees.noter(a.ligne, Ressource::Lire_Texte(20520).arg(a.ligne).arg(a.cause));
        ignorees.conclure(path, false);
        resultat = 4;
    }
    // Told at the line it stops in; added to the library, every row read
    // is a whole entry (a row cut short was not read).
    if (lignes.coupee) {
        if (remplacee)
            remplacee->restaurer();
        CompteRendu::Couper(path, lignes.numero());
        if (remplacee)
            return resultat;
    }
    lier(l);
    // The values left out, in one box.
    if (resultat == 0)
        ignorees.conclure(path, nombres.refus());
    return resultat;
}

} // namespace

QString Premier_Champ(const QString& ligne) { return Fonction::Texte_Avant_Premier(ligne, QStringLiteral(";")); }

int Format_Fichier_CATIA(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return 1;
    QByteArray donnees;
    if (!textlines::readFile(path, donnees, nullptr))
        return 4;
    Lignes lignes(donnees);
    QString ligne;
    if (!lignes.suivante(ligne))
        return 99;
    const QString premier = Premier_Champ(ligne);
    if (premier == QLatin1String("CHAPTER") || premier == QLatin1String("ENDCHAPTER"))
        return 1;
    if (premier == QLatin1String("ObjectPath"))
        return 2;
    return 99;
}

int Lecture_CATIA_Chapter(const QString& path, bool nouvelle, bool)
{
    return lireFichier(path, nouvelle, lireChapitres);
}

int Lecture_CATIA_ObjectPath(const QString& path, bool nouvelle, bool)
{
    return lireFichier(path, nouvelle, lireObjectPath);
}

} // namespace LECTURE_CATIA
