/*
 * Reads the XML tool lists of three vendor variants into the shared library of assemblies, cutters
 * and components. Lecture checks the first line, empties the library when asked, then hands the
 * lines one by one to a Lecteur, which looks each up in a table of levels, runs its action and
 * moves to the next level. Opening lines add elements, property lines fill them or set sizes
 * aside, and closing lines derive diameters, lengths and profiles from these, so the order of the
 * lines matters. Elements are known by their index in the library, 0 meaning none.
 */
#include "formats/iso13399/lecture_toolassemblies.h"

#include "core/commun_xml.h"
#include "core/fonction_texte.h"
#include "core/inifile.h"
#include "core/lecture_xml.h"
#include "core/modulegeneral.h"
#include "core/refus_fichiers_lies.h"
#include "core/nombres_lecture.h"
#include "core/places.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "formats/iso13399/ecriture_step_classification.h"
#include "formats/iso13399/lecture_toolassemblies_codes.h"
#include "geometry/aa_module_conversion_profils.h"
#include "geometry/tournage_opengl.h"
#include "model/aa_module_conversion.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"
#include "profile_editor/lecture_svg.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <vector>

namespace LECTURE_TOOLASSEMBLIES {

// The first text must match the start of the file exactly, from its first "<" on; the second is
// the vendor's name put into messages. Two variants share the same first line, so it cannot tell
// them apart: the caller chooses the variant.
const Variante MachiningCloud{"<?xml version=\"1.0\" encoding=\"utf-8\"?>", "MachiningCloud"};
const Variante Zoller{"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>", "Zoller"};
const Variante TopSolid{"<?xml version=\"1.0\" encoding=\"utf-8\"?>", "TopSolid"};

QString Decode(const QString& texte)
{
    // The ampersand entity is replaced after the hexadecimal decoding and in a single pass, so
    // "&amp;amp;" becomes "&amp;" and is not reduced further.
    QString t = Commun_XML::Decode_Hex(texte);
    t.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return t;
}

QHash<QString, QString> Attributs(const QString& ligne)
{
    int n = 0;
    bool fermee = false;
    QList<NomValeur> liste;
    // Entry 0 of the list is left out of the result by the loop below. A missing attribute later
    // reads as an empty string, since the callers look names up with value().
    Commun_XML::Decompose_Balise(ligne, n, liste, fermee);
    QHash<QString, QString> h;
    for (qsizetype i = liste.size() - 1; i >= 1; --i) // the first of two equal names wins
        h.insert(liste[i].Nom, liste[i].Valeur);
    return h;
}

namespace {

// These two share the reader's field genre with Outil, Composant, Plaquette and Douille, so the
// numbers must stay distinct from theirs. Ignore sends the content of an item to level 21.
enum { Debut_Assemblage = 1, Ignore = 6 };

// What a line does, besides moving to another level.
enum class Action {
    Rien, Assemblage, FinAssemblage, Item, Proprietes, Graphiques, FinItem, Mesure, Projection, Serrage,
    Repere, JeuCoupe, FinJeuCoupe, ParametreCoupe, ModeleAssemblage, DessinAssemblage, ProprieteOutil,
    FinProprietesOutil, ProprieteComposant, FinProprietesComposant, ParametreUsinage, ProprietePlaquette,
    ProprieteDouille, ModeleItem, DessinItem
};

// What an unknown line of a level is logged with.
enum class Quoi { Silence, Balise, Cle, Nom, Attributs };

// Must lie outside the range of real levels, -2 to 21, or a line meant to stay in place would move
// the reader.
constexpr int Reste = -99; // the level does not change

// Several line texts may share one action and one next level. The next level is a level number,
// not an index in the table, and an action may replace it while it runs.
struct Transition {
    std::vector<const char*> lignes;
    Action action;
    int suivant;
};

// One state of the reader: the lines it knows, and what is logged for the others. The form decides
// how a line is cut before it is looked up, so the texts of a level must be written in that form:
// "assembly" in tag form, "property name" in key form.
struct Niveau {
    bool formeBalise;  // compared in tag form (else key form)
    std::vector<Transition> transitions;
    const char* inconnu;
    Quoi quoi;
};

// Levels -2 to 21, at index level + 2. Level 21 walks the content of an item
// whose group is unknown, applying nothing.
const std::vector<Niveau>& Niveaux()
{
    using A = Action;
    // The graphics of a tool item, whatever its kind.
    const auto graphiques = [](const char* inconnu) {
        // The four graphics levels differ in their message alone. They all return to level 2, and
        // the kind of item is known to the actions through genre.
        return Niveau{false,
                      {{{"model format"}, A::ModeleItem, Reste},
                       {{"image type"}, A::Rien, Reste},
                       {{"drawing format"}, A::DessinItem, Reste},
                       {{"/graphics"}, A::Rien, 2}},
                      inconnu,
                      Quoi::Balise};
    };
    // The position in this list gives the level, so a level inserted in the middle would shift the
    // later ones and break the numbers written in the transitions and in Lecteur::executer. A new
    // level belongs at the end.
    static const std::vector<Niveau> n = {
        // -2, before a job
        {true, {{{"job"}, A::Rien, -1}}, "", Quoi::Silence},
        // -1, job
        {true,
         {{{"machiningFeatures", "toolAssemblies"}, A::Rien, 0},
          {{"machiningFeatures /", "workholdingAssemblies /"}, A::Rien, Reste},
          {{"/job"}, A::Rien, -2}},
         "", Quoi::Silence},
        // 0, lists
        {true,
         {{{"machiningFeature"}, A::Rien, 8},
          {{"assembly"}, A::Assemblage, 1},
          {{"/machiningFeatures", "/toolAssemblies"}, A::Rien, -1}},
         "Mot clé inconnu lecture fichier MachiningCloud xml niveau 0 : ", Quoi::Cle},
        // 1, assembly
        {true,
         {{{"toolItem", "ToolItem"}, A::Item, 2},
          {{"measurements"}, A::Rien, 3},
          {{"performance"}, A::JeuCoupe, 4},
          {{"graphics"}, A::Rien, 5},
          {{"assemblyStructure"}, A::Rien, 19},
          {{"measurements /", "performance /", "graphics /"}, A::Rien, Reste},
          {{"/assembly"}, A::FinAssemblage, 0}},
         "Mot clé inconnu lecture fichier pour assemblé MachiningCloud xml :", Quoi::Balise},
        // 2, tool item
        {false,
         {{{"properties"}, A::Proprietes, Reste},
          {{"graphics"}, A::Graphiques, Reste},
          {{"hardwareItems"}, A::Rien, 17},
          {{"properties /", "graphics /"}, A::Rien, Reste},
          {{"/toolItem"}, A::FinItem, 1}},
         "Mot clé inconnu lecture fichier MachiningCloud xml pour toolItem :", Quoi::Balise},
        // 3, measurements
        {false,
         {{{"measurement name"}, A::Mesure, Reste},
          {{"ProjectionLength name"}, A::Projection, Reste},
          {{"ClampingLength name"}, A::Serrage, Reste},
          {{"CoordinateSystem name"}, A::Repere, Reste},
          {{"BoundingBox description"}, A::Rien, 18},
          {{"/measurements"}, A::Rien, 1}},
         "Mot clé inconnu lecture fichier MachiningCloud xml pour measurements :", Quoi::Balise},
        // 4, performance
        {false, {{{"parameter name"}, A::ParametreCoupe, Reste}, {{"/performance"}, A::FinJeuCoupe, 1}},
         "Mot clé inconnu lecture fichier MachiningCloud xml pour performance :", Quoi::Balise},
        // 5, assembly graphics
        {false,
         {{{"model format"}, A::ModeleAssemblage, Reste},
          {{"image type", "image", "drawing"}, A::Rien, Reste},
          {{"drawing format"}, A::DessinAssemblage, Reste},
          {{"/graphics"}, A::Rien, 1}},
         "Mot clé inconnu lecture fichier MachiningCloud xml pour graphics :", Quoi::Balise},
        // 6, tool properties
        {false, {{{"property name"}, A::ProprieteOutil, Reste}, {{"/properties"}, A::FinProprietesOutil, 2}},
         "Mot clé inconnu lecture fichier MachiningCloud xml pour toolItem property : ", Quoi::Nom},
        // 7, component properties
        {false,
         {{{"property name"}, A::ProprieteComposant, Reste}, {{"/properties"}, A::FinProprietesComposant, 2}},
         "Mot clé inconnu lecture fichier MachiningCloud xml pour AdaptiveItem property : ", Quoi::Nom},
        // 8, machining feature
        {true,
         {{{"parameters"}, A::Rien, 9},
          {{"toolAssemblies"}, A::Rien, 10},
          {{"toolAssemblies /"}, A::Rien, Reste},
          {{"/machiningFeature"}, A::Rien, 0}},
         "Mot clé inconnu lecture fichier MachiningCloud xml pour machiningFeature : ", Quoi::Attributs},
        // 9, feature parameters
        {false, {{{"parameter name"}, A::ParametreUsinage, Reste}, {{"/parameters"}, A::Rien, 8}},
         "Mot clé inconnu lecture fichier MachiningCloud xml pour machiningFeature parameter : ", Quoi::Nom},
        // 10, feature tool assemblies
        {false, {{{"toolAssembly referenceId"}, A::Rien, Reste}, {{"/toolAssemblies"}, A::Rien, 8}},
         "Mot clé inconnu lecture fichier MachiningCloud xml pour machiningFeature toolAssembly : ", Quoi::Nom},
        // 11, insert properties
        {false, {{{"property name"}, A::ProprietePlaquette, Reste}, {{"/properties"}, A::Rien, 2}},
         "Mot clé inconnu lecture fichier MachiningCloud xml pour property insert: ", Quoi::Nom},
        // 12, tool graphics
        graphiques("Mot clé inconnu lecture fichier MachiningCloud xml pour graphics ToolItem:"),
        // 13, component graphics
        graphiques("Mot clé inconnu lecture fichier MachiningCloud xml pour graphics AdaptiveItem:"),
        // 14, collet properties
        {false, {{{"property name"}, A::ProprieteDouille, Reste}, {{"/properties"}, A::Rien, 2}},
         "Mot clé inconnu lecture fichier MachiningCloud xml pour ColletOrSleeve property : ", Quoi::Nom},
        // 15, insert graphics
        graphiques("Mot clé inconnu lecture fichier MachiningCloud xml pour graphics Insert:"),
        // 16, collet graphics
        graphiques("Mot clé inconnu lecture fichier MachiningCloud xml pour graphics ColletOrSleeve:"),
        // 17, hardware items
        {false,
         {{{"hardwareItem mcType", "hardwareItem catalogNumber"}, A::Rien, Reste}, {{"/hardwareItems"}, A::Rien, 2}},
         "Mot clé inconnu lecture fichier MachiningCloud xml pour hardwareItems :", Quoi::Cle},
        // 18, bounding box
        {false, {{{"MinCorner unit", "MaxCorner unit"}, A::Rien, Reste}, {{"/BoundingBox"}, A::Rien, 3}},
         "Mot clé inconnu lecture fichier MachiningCloud xml pour BoundingBox :", Quoi::Cle},
        // 19, assembly structure
        {false,
         {{{"root toolItemId", "connections", "/connections"}, A::Rien, Reste},
          {{"connection"}, A::Rien, 20},
          {{"/assemblyStructure"}, A::Rien, 1}},
         "Mot clé inconnu lecture fichier MachiningCloud xml pour assemblyStructure :", Quoi::Cle},
        // 20, connection
        {false,
         {{{"root toolItemId", "machineSide toolItemId", "workpieceSide toolItemId", "offset unit"}, A::Rien, Reste},
          {{"/connection"}, A::Rien, 19}},
         "Mot clé inconnu lecture fichier MachiningCloud xml pour assemblyStructure :", Quoi::Cle},
        // 21, the content of an item of unknown group
        {false, {{{"/properties", "/graphics", "/hardwareItems"}, A::Rien, 2}}, "", Quoi::Silence},
    };
    return n;
}

// Per level, the action and next level of each line, by line text.
struct Entree {
    // What a line text leads to once it is found in the index.
    Action action;
    int suivant;
};
// The hash form of Niveaux, built once with the same positions, so that a line costs one lookup
// instead of a walk through the transitions.
const std::vector<QHash<QString, Entree>>& Index_Niveaux()
{
    static const std::vector<QHash<QString, Entree>> index = [] {
        std::vector<QHash<QString, Entree>> v;
        for (const Niveau& n : Niveaux()) {
            QHash<QString, Entree> h;
            // A text given twice in one level would keep the later entry alone, because the
            // insertion replaces the earlier one; each text must therefore stand once per level.
            for (const Transition& t : n.transitions)
                for (const char* l : t.lignes)
                    h.insert(QString::fromLatin1(l), {t.action, t.suivant});
            v.push_back(h);
        }
        return v;
    }();
    return index;
}

// Whole words, letter case included: "svg" is not "SVG".
bool parmi(const QString& t, std::initializer_list<const char*> mots)
{
    return std::any_of(mots.begin(), mots.end(), [&t](const char* m) { return t == QLatin1String(m); });
}

// The state of one read. traiter takes the lines in file order, and the level, the kind of item
// and the current indexes left by one line decide what the next one means. The elements themselves
// live in the library; what is kept here is their indexes and the values waiting for a closing
// line.
class Lecteur {
public:
    // The variant is kept by reference and must outlive the reader. The folder is made absolute
    // because model and drawing names are looked up in it.
    Lecteur(const Variante& v, const QString& chemin, bool codes)
        : nombres(chemin), variante(v), enregistrer(codes), dossier(QFileInfo(chemin).absolutePath())
    {
    }

    void traiter(const QString& ligne);
    // Inserts and collets are not counted: one assembly with a cutter, two inserts and two
    // components gives 1 + 1 + 2 = 4.
    int total() const { return nbAssemblages + nbOutils + nbComposants; }
    // Whether the read stands between two assemblies (before the job, in
    // it, in a list), not inside one.
    bool entreEntrees() const { return niveau <= 0; }
    // The values left out: each number is read whole, one that is not
    // (or beyond a Single) is noted with its line and code.
    ModuleGeneral::NombresLecture nombres;
    // To be set before each call of traiter, as the refused and rounded values are reported with
    // it.
    int numLigne = 0;

private:
    const Variante& variante;
    // When true, the codes met on items and properties are also recorded in the list of codes.
    const bool enregistrer;
    const QString dossier;
    ToolListe& lib = Librairie();

    // Starts before the job; changed by traiter alone, once the action of the line has run.
    int niveau = -2;
    int genre = Debut_Assemblage;
    int assemblage = 0;   // the assembly being read
    int outil = 0;        // the cutter of the tool item being read
    int composant = 0;    // the component of the adaptive item being read
    int plaquette = 0;    // the insert of the insert item being read (0: none, its lines skipped)
    // Sizes set aside while the properties are read, because the fields of a cutter or a component
    // depend on several of them and the file may give them in another order. finItem combines
    // them.
    Valeurs_Outil vOutil;
    Valeurs_Composant vComposant;
    // Gathered over several property lines and stored in the component when its properties close.
    Accouplements accouplements;
    // The cutting data set being filled; it joins the assembly when the performance element
    // closes.
    CutParam jeu;
    QString gdml, svg;    // the assembly's chosen model files (empty: none)
    int nbAssemblages = 0, nbOutils = 0, nbComposants = 0;

    // The line being handled.
    QString ligne, cle, nom;

    void journal(const QString& texte) const
    {
        // The messages are written with one vendor's name, which is replaced here by that of the
        // variant being read, so that the table of levels serves all three.
        QString t = texte;
        t.replace(QLatin1String("MachiningCloud"), QLatin1String(variante.vendeur));
        ModuleGeneral::Message_Statut(t);
    }
    QString vendeur() const { return QLatin1String(variante.vendeur); }
    QString texte() const
    {
        // Read again from the current line at each call, so it is valid only while traiter handles
        // that line.
        QString t;
        LECTURE_XML::Lire_Balise_Valeur(ligne, t);
        return t;
    }
    // Unlike cutter() and holder() this makes no check. It relies on the levels: the actions that
    // call it belong to levels 1 to 4, which are reached only through the opening line of an
    // assembly.
    Tool& t() { return lib.Tools[assemblage]; }
    // Null when no element is current, so that a caller skips the line instead of writing into
    // another element.
    Cutter* cutter() { return lib.Cutters.valid(outil) ? &lib.Cutters[outil] : nullptr; }
    Holder* holder() { return lib.Holders.valid(composant) ? &lib.Holders[composant] : nullptr; }

    QString cheminModele(const QString& texteElement) const;
    QString modeleExistant(const QString& texteElement) const;
    void executer(Action a, int& suivant);
    void debutAssemblage();
    void finAssemblage();
    void debutItem();
    void finItem();
    void propriete(Action a);
    void modeleItem();
    void dessinItem();
    QString groupe() const;
};

// Handles one line: cuts it in the form of the current level, finds its entry, runs the action,
// then changes level. For example "properties" in a component has no level of its own in the
// table; executer sets 7, and "/properties" later leads back to 2.
void Lecteur::traiter(const QString& l)
{
    // Kept in the object because the actions read the text and the attributes of the line from it.
    ligne = l;
    const Niveau& n = Niveaux()[size_t(niveau + 2)];
    const QHash<QString, Entree>& index = Index_Niveaux()[size_t(niveau + 2)];
    QString attributs, valeur2, nom2, valeur3, nom3;
    // In tag form the name is cleared, so that no name of an earlier line reaches an action or a
    // message.
    if (n.formeBalise) {
        cle = LECTURE_XML::Lire_Balise_Attributs(ligne, attributs);
        nom.clear();
    } else {
        cle = LECTURE_XML::Lire_Trois_Attributs(ligne, nom, nom2, valeur2, nom3, valeur3);
        nom = Decode(nom);
    }
    const auto it = index.constFind(cle);
    // An unknown line is at most logged and leaves the level as it is, so the lines nested in an
    // unknown element are matched against the same level.
    if (it == index.cend()) {
        switch (n.quoi) {
        case Quoi::Silence: break;
        case Quoi::Balise: journal(QLatin1String(n.inconnu) + Commun_XML::Texte_Interieur(ligne)); break;
        // The line is cut again in key form, since cle holds the tag form in a level such as 0.
        case Quoi::Cle: {
            QString v1, n2, v2, n3, v3;
            journal(QLatin1String(n.inconnu) + LECTURE_XML::Lire_Trois_Attributs(ligne, v1, n2, v2, n3, v3));
            break;
        }
        case Quoi::Nom: journal(QLatin1String(n.inconnu) + nom); break;
        case Quoi::Attributs: journal(QLatin1String(n.inconnu) + attributs); break;
        }
        return;
    }
    // Starts from the table and may be replaced by the action. The level changes last, so an
    // exception thrown by the action leaves it as it was.
    int suivant = it->suivant;
    executer(it->action, suivant);
    if (suivant != Reste)
        niveau = suivant;
}

QString Lecteur::groupe() const
{
    // The group name used in the messages and in the recorded codes; collets fall under the
    // default.
    switch (genre) {
    case Outil: return QStringLiteral("ToolItem");
    case Composant: return QStringLiteral("AdaptiveItem");
    case Plaquette: return QStringLiteral("Insert");
    default: return QStringLiteral("ColletOrSleeve");
    }
}

// The model or drawing file an element names: its text after the first
// folder separator, inside the XML file's folder ("." and ".." levels
// dropped, so that a name never leads out of it).
QString Lecteur::cheminModele(const QString& texteElement) const
{
    // An example: "Models\sub\..\T1.svg" becomes "Models/sub/../T1.svg", loses "Models/", then
    // loses "..", which gives "sub/T1.svg". The ".." is dropped and not resolved, so "sub" stays.
    QString t = Decode(texteElement);
    t.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype s = t.indexOf(QLatin1Char('/'));
    // A name without a separator has no folder to lose and is kept whole.
    if (s >= 0)
        t = t.mid(s + 1);
    QStringList niveaux;
    for (const QString& p : t.split(QLatin1Char('/')))
        if (!p.isEmpty() && p != QLatin1String(".") && p != QLatin1String(".."))
            niveaux << p;
    return niveaux.join(QLatin1Char('/'));
}

// The existing file of that name in the file's folder, its letter case
// ignored; "" when there is none.
QString Lecteur::modeleExistant(const QString& texteElement) const
{
    const QString relatif = cheminModele(texteElement);
    // An empty name is stopped here, as there would be nothing to look for but the folder itself.
    if (relatif.isEmpty())
        return {};
    const QString trouve = places::findCaseInsensitive(dossier, relatif);
    // A folder of that name does not count as a model.
    return !trouve.isEmpty() && QFileInfo(trouve).isFile() ? trouve : QString();
}

// Runs the action of a line. The next level is left alone except for the properties and graphics
// of an item, whose level depends on the kind of item.
void Lecteur::executer(Action a, int& suivant)
{
    switch (a) {
    case Action::Rien: break;
    case Action::Assemblage: debutAssemblage(); break;
    case Action::FinAssemblage: finAssemblage(); break;
    case Action::Item: debutItem(); break;
    case Action::FinItem: finItem(); break;
    // The same tag opens a different list of codes for each kind of item. An ignored item goes to
    // level 21, where nothing is applied until the closing tag.
    case Action::Proprietes:
        switch (genre) {
        case Outil: suivant = 6; break;
        case Composant: suivant = 7; break;
        case Plaquette: suivant = 11; break;
        case Douille: suivant = 14; break;
        case Ignore: suivant = 21; break;
        default: break;
        }
        break;
    // Chosen like the properties: 12, 13, 15 or 16 by kind, and 21 for an ignored item.
    case Action::Graphiques:
        switch (genre) {
        case Outil: suivant = 12; break;
        case Composant: suivant = 13; break;
        case Plaquette: suivant = 15; break;
        case Douille: suivant = 16; break;
        case Ignore: suivant = 21; break;
        default: break;
        }
        break;
    // A text that is no number is refused with its line and never reaches the assembly, and its
    // name is then not checked. An empty text is not refused: it goes on with the value the
    // reading gives.
    case Action::Mesure:
        if (const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Simple(texte());
            !lu.ok() && lu.etat != Fonction::Nombre_Lu::Vide)
            nombres.refuser(lu, numLigne, nom, texte());
        else if (Mesure_Assemblage(nom, float(lu.valeur), t()) == Code::Inconnu)
            journal(QStringLiteral("Mot clé inconnu lecture fichier MachiningCloud xml pour measurement name :") + nom);
        break;
    // This line and the next two kinds store nothing: their names are checked, and an unexpected
    // one is logged.
    case Action::Projection:
        if (nom != QLatin1String("LPJ_1"))
            journal(QStringLiteral("Mot clé inconnu lecture fichier MachiningCloud xml pour ProjectionLength name :") +
                    nom);
        break;
    case Action::Serrage:
        if (nom != QLatin1String("LCP_1"))
            journal(QStringLiteral("Mot clé inconnu lecture fichier MachiningCloud xml pour ClampingLength name :") +
                    nom);
        break;
    case Action::Repere:
        if (!Systeme_Coordonnees_Connu(nom))
            journal(QStringLiteral("Mot clé inconnu lecture fichier MachiningCloud xml pour CoordinateSystem name :") +
                    nom);
        break;
    // Begins from a blank set, so that no parameter of the previous set carries over. An empty
    // "performance /" line does not come here and adds no set.
    case Action::JeuCoupe:
        jeu = CutParam();
        jeu.TypeOfUse = 1;
        break;
    case Action::ParametreCoupe:
    {
        // Parametre_Coupe fills the set and tells through these two whether the value was refused,
        // or taken rounded and as which whole number.
        bool refuse = false;
        std::optional<int> arrondi;
        if (Parametre_Coupe(nom, texte(), jeu, &refuse, &arrondi) == Code::Inconnu)
            journal(QStringLiteral("Mot clé inconnu lecture fichier MachiningCloud xml pour performance parameter name :") +
                    nom);
        if (refuse) {
            // A number read whole yet refused is a whole number too large.
            Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Simple(texte());
            // A number that reads well has no failing state of its own, so it is given one before
            // it is reported.
            if (lu.ok())
                lu.etat = Fonction::Nombre_Lu::Hors_Limites;
            nombres.refuser(lu, numLigne, nom, texte());
        }
        if (arrondi)
            nombres.arrondir(texte(), *arrondi, numLigne, nom);
        break;
    }
    // The count is taken again from the list after the append, to keep the two equal.
    case Action::FinJeuCoupe:
        t().Param.append(jeu);
        t().NbCutPara = t().Param.count();
        break;
    case Action::ModeleAssemblage: {
        // Only the last model line of the assembly's graphics counts.
        gdml.clear();
        // Both are cleared whatever the format, so a GDML line followed by an STL line leaves no
        // model to load, and at most one of the two is set at any time.
        svg.clear();
        if (nom == QLatin1String("GDML"))
            gdml = modeleExistant(texte());
        else if (nom == QLatin1String("SVG"))
            svg = modeleExistant(texte());
        else if (!parmi(nom, {"STL", "STEP"}))
            journal(QStringLiteral("Format inconnu lecture fichier graphics MachiningCloud xml :") + nom);
        break;
    }
    // The assembly's drawings are not kept; the format alone is checked.
    case Action::DessinAssemblage:
        if (!parmi(nom, {"DWG", "DXF", "PDF"}))
            journal(QStringLiteral("Format inconnu lecture fichier drawing MachiningCloud xml :") + nom);
        break;
    case Action::ProprieteOutil:
    case Action::ProprieteComposant:
    case Action::ProprietePlaquette:
    case Action::ProprieteDouille: propriete(a); break;
    // The larger DCX replaces the diameter as soon as the properties close: a diameter of 20 with
    // a DCX of 25 becomes 25.
    case Action::FinProprietesOutil:
        if (Cutter* c = cutter(); c && vOutil.DCX > c->Diameter)
            c->Diameter = vOutil.DCX;
        break;
    // Waits for the closing line because one coupling may be described by several properties.
    case Action::FinProprietesComposant:
        if (Holder* h = holder())
            Stocker_Accouplements(*h, accouplements);
        break;
    // Parameters of a machining feature are not stored, and an unknown name is logged.
    case Action::ParametreUsinage:
        if (!Parametre_Usinage_Connu(nom))
            journal(QStringLiteral("Mot clé inconnu lecture fichier MachiningCloud xml pour param name dans machiningFeature :") +
                    nom);
        break;
    case Action::ModeleItem: modeleItem(); break;
    case Action::DessinItem: dessinItem(); break;
    }
}

// Adds the assembly to the library at its opening line, so that its items have an index to join.
void Lecteur::debutAssemblage()
{
    const QHash<QString, QString> a = Attributs(ligne);
    Tool tool;
    tool.Ident = a.value(QStringLiteral("name"));
    tool.IDN = a.value(QStringLiteral("id"));
    assemblage = lib.addTool(tool);
    ++nbAssemblages;
    genre = Debut_Assemblage;
    // Without this reset, a line of the new assembly could fill a cutter, component or insert of
    // the previous one.
    outil = composant = plaquette = 0;
    // Each assembly chooses its own model.
    gdml.clear();
    svg.clear();
}

// Completes the assembly once all its items are read. The stacking must wait until here: finItem
// looks for the preceding component in the order of the file, which the stacking reverses, and the
// summed lengths are settled by finItem.
void Lecteur::finAssemblage()
{
    // The load is put off to the closing line because a later model line may still replace the
    // choice.
    if (!gdml.isEmpty())
        LECTURE_GDML::Lecture_GDML(gdml, true, assemblage);
    if (!svg.isEmpty())
        LECTURE_SVG::Lecture_SVG(svg, settings().Lecture_Profil_SVG, 1, assemblage);
    Empiler_Composants(t());
    outil = composant = plaquette = 0;
}

void Lecteur::debutItem()
{
    const QHash<QString, QString> a = Attributs(ligne);
    const QString bsu = a.value(QStringLiteral("BSUCode"));
    // The item's code is recorded before its kind is known, so codes of unknown groups are
    // recorded too.
    if (enregistrer && !bsu.isEmpty())
        Enregistrer_Code_BSU(bsu, a.value(QStringLiteral("productGroup")), a.value(QStringLiteral("mcType")),
                             a.value(QStringLiteral("isoDescription")), a.value(QStringLiteral("description")));
    // Each item starts with couplings of its own: nothing an earlier item
    // gathered reaches a later component.
    accouplements = Accouplements();
    const QString v = vendeur();
    // The vendor is captured by value, so the functions do not depend on this object.
    const Tables_Description tables{[v](const QString& d) { return Type_Outil_Depuis_Description(d, v); },
                                    [v](const QString& d) { return Type_Composant_Depuis_Description(d, v); }};
    // Debut_Item creates the element and returns its index; the rest of the method makes it
    // current and clears the values set aside for its kind.
    const Item item = Debut_Item(a, bsu, assemblage, tables, v);
    plaquette = item.plaquette;
    switch (item.genre) {
    case Composant:
        composant = item.composant;
        ++nbComposants;
        vComposant = Valeurs_Composant();
        break;
    case Outil:
        outil = item.outil;
        ++nbOutils;
        vOutil = Valeurs_Outil();
        break;
    case Plaquette:
        // The insert belongs to a cutter made earlier in the assembly. That cutter becomes
        // current, but its gathered sizes are not cleared and it is not counted again.
        if (item.outil != 0)
            outil = item.outil;
        break;
    case Douille: break;
    default:
        // Nothing of an item of unknown group is applied to any element.
        journal(QStringLiteral("BSUCode inconnu lecture fichier pour assemblé MachiningCloud xml : ") +
                Commun_XML::Texte_Interieur(ligne));
        // The reader still moves to level 2 to find the closing tag, and this kind keeps its
        // properties, graphics and closing line from changing any element.
        genre = Ignore;
        return;
    }
    // Set last, when the indexes that go with this kind are ready.
    genre = item.genre;
}

// The codes of sizes (diameters, lengths, radii) that items read here give.
bool Taille(const QString& code)
{
    // Exact codes whose value may not be negative. A code that is not listed keeps its sign, so a
    // size that must be positive has to be added here.
    static const QSet<QString> tailles{
        QStringLiteral("DC"),   QStringLiteral("DCX"),    QStringLiteral("DCN"),    QStringLiteral("DN"),
        QStringLiteral("DCON"), QStringLiteral("DCONMS"), QStringLiteral("DCONWS"), QStringLiteral("DMM"),
        QStringLiteral("DHUB"), QStringLiteral("BD"),     QStringLiteral("LS"),     QStringLiteral("LUX"),
        QStringLiteral("LU"),   QStringLiteral("LF"),     QStringLiteral("OAL"),    QStringLiteral("LCF"),
        QStringLiteral("LH"),   QStringLiteral("LB"),     QStringLiteral("LPR"),    QStringLiteral("APMX"),
        QStringLiteral("RE"),   QStringLiteral("PRFRAD")};
    return tailles.contains(code);
}

// Takes one property line: reads the number, records the code if asked, refuses a negative size,
// passes the property to the rules of the item's kind, then reports what these made of the value.
// The flags in p.v, read after the call, tell whether the value was used as a number and whether
// it was rounded.
void Lecteur::propriete(Action a)
{
    Propriete p;
    p.code = nom;
    p.texte = texte();
    // "-" is how a catalogue writes no value.
    const Fonction::Nombre_Lu lu =
        Fonction::Lire_Nombre_Simple(p.texte.trimmed() == QLatin1String("-") ? QString() : p.texte);
    p.v.valeur = float(lu.valeur);
    // Done before the checks below, so a code whose value is refused is recorded all the same.
    if (enregistrer) {
        const QHash<QString, QString> at = Attributs(ligne);
        const QString bsu = at.value(QStringLiteral("BSUCode"));
        if (!bsu.isEmpty())
            Enregistrer_Code_BSU(bsu, groupe(), p.code, at.value(QStringLiteral("description")), p.texte);
    }
    // A diameter, a length or a radius is never negative: such a value
    // ("-.5") is refused and named, never taken into a field where the
    // item's rules would make it 0 or another size without a word.
    if (lu.ok() && lu.valeur < 0 && Taille(p.code)) {
        // The number itself reads well, so its state is set to out of limits for the report: -0.5
        // for DC is refused here, while zero passes.
        nombres.refuser(Fonction::Nombre_Lu{Fonction::Nombre_Lu::Hors_Limites, lu.valeur}, numLigne, p.code, p.texte);
        return;
    }
    // Stays accepted when there is no current cutter or component, so such a line gives no
    // unknown-code message.
    Code r = Code::Accepte;
    const char* genreTexte = "";
    // A whole-number field (flutes, inserts, bits) that the value overflows:
    // the conversion fails before the field is changed, and the value is
    // left out and named like any value its field cannot hold.
    try {
        // The action, not genre, chooses the rules: each kind of item has its own properties
        // level, which gives the action.
        switch (a) {
        case Action::ProprieteOutil:
            genreTexte = "toolItem property :";
            if (Cutter* c = cutter())
                r = Propriete_Outil(p, *c, vOutil, accouplements);
            break;
        case Action::ProprieteComposant:
            genreTexte = "AdaptiveItem property :";
            if (Holder* h = holder())
                r = Propriete_Composant(p, *h, vComposant, accouplements);
            break;
        case Action::ProprietePlaquette: {
            genreTexte = "toolItem insert : ";
            // No insert to fill: the line is skipped.
            Cutter* c = cutter();
            // An insert without a cutter has index 0 and leaves here without a message; Debut_Item
            // has already logged it.
            if (plaquette == 0 || c == nullptr || !c->Insert.valid(plaquette))
                return;
            r = Propriete_Plaquette(p, *c, &c->Insert[plaquette]);
            break;
        }
        default:
            genreTexte = "ColletOrSleeve property :";
            // The value of a collet property is not stored, its code is just checked.
            r = Propriete_Douille_Connue(p.code) ? Code::Accepte : Code::Inconnu;
            break;
        }
    } catch (const vb::RuntimeError& e) {
        // Any other error goes up to Lecture, which ends the read.
        if (e.number() != vb::Overflow)
            throw;
        // A copy with a failing state, as the number read well and the field alone was too small.
        // The return avoids a second report of the same value below.
        Fonction::Nombre_Lu trop = lu;
        trop.etat = Fonction::Nombre_Lu::Hors_Limites;
        nombres.refuser(trop, numLigne, p.code, p.texte);
        return;
    }
    if (r == Code::Inconnu)
        journal(QStringLiteral("Mot clé inconnu lecture fichier MachiningCloud xml pour property name dans ") +
                QLatin1String(genreTexte) + p.code);
    // A code that took the value as a number took 0 for a text that is none.
    if (p.v.lu && !lu.ok() && lu.etat != Fonction::Nombre_Lu::Vide)
        nombres.refuser(lu, numLigne, p.code, p.texte);
    // A count taken rounded from a fraction keeps that whole number, named.
    if (p.v.arrondi)
        nombres.arrondir(p.texte, p.v.pris, numLigne, p.code);
}

void Lecteur::modeleItem()
{
    // The third argument of the SVG reading goes with the index given after it: 1 for an assembly,
    // 2 for a cutter, 3 for a component. Unlike the assembly's model, an item's profile is loaded
    // at once, and for a cutter or component the library element must exist.
    if (genre == Outil && nom == QLatin1String("SVG")) {
        const QString f = modeleExistant(texte());
        if (!f.isEmpty() && cutter())
            LECTURE_SVG::Lecture_SVG(f, settings().Lecture_Profil_SVG, 2, outil);
        return;
    }
    if (genre == Composant && nom == QLatin1String("SVG")) {
        const QString f = modeleExistant(texte());
        // A component's profile does not depend on the setting used for cutters and assemblies.
        if (!f.isEmpty() && holder())
            LECTURE_SVG::Lecture_SVG(f, false, 3, composant);
        return;
    }
    // Known formats that are not loaded give no message. An SVG of an insert is not among them and
    // is logged as unknown.
    if (parmi(nom, {"STL", "GDML", "STEP"}) || (genre == Douille && nom == QLatin1String("SVG")))
        return;
    journal(QStringLiteral("Format inconnu lecture fichier graphics MachiningCloud xml ") + groupe() +
            QLatin1Char(':') + nom);
}

void Lecteur::dessinItem()
{
    // Known, but nothing is kept of it.
    if (nom == QLatin1String("DWG"))
        return;
    if (nom == QLatin1String("DXF")) {
        // The file's path is kept whether the file exists or not.
        QString f = modeleExistant(texte());
        // In the folder /data/job, the text "drawings/T1.dxf" gives /data/job/T1.dxf: the first
        // folder of the name is dropped here too.
        if (f.isEmpty())
            f = dossier + QLatin1Char('/') + cheminModele(texte());
        // For an insert or a collet the path is not kept.
        if (genre == Outil) {
            if (Cutter* c = cutter())
                c->OriginalFile = f;
        } else if (genre == Composant) {
            if (Holder* h = holder())
                h->OriginalFile = f;
        }
        return;
    }
    journal(QStringLiteral("Format inconnu lecture fichier drawing MachiningCloud xml ") + groupe() +
            QLatin1Char(':') + nom);
}

// Derives the final sizes of a cutter or a component when its item closes, from the values set
// aside. The order of the steps matters: the cutting length and the diameter are settled first,
// since the profile heights are computed from them. A profile is built only where NbProfil is
// still 0.
void Lecteur::finItem()
{
    if (genre == Outil) {
        if (Cutter* pc = cutter()) {
            Cutter& c = *pc;
            Valeurs_Outil& v = vOutil;
            // For this type DN replaces the diameter, whatever was there; the steps after it may
            // still change it.
            if (c.NumType == 26)
                c.Diameter = v.DN;
            // DCN is a last resort, when neither DC nor the diameter has a value.
            if (v.DC == 0 && c.Diameter == 0)
                c.Diameter = v.DCN;
            // This and the next step fill a missing length and leave one already set.
            if (c.CutEdgeLen == 0 && v.LCF > 0)
                c.CutEdgeLen = v.LCF;
            if (c.Length == 0 && v.LF > 0)
                c.Length = v.LF;
            // The larger of the two radii wins: with RE at 0.4 and PRFRAD at 0.8 the corner
            // becomes 0.8.
            if (v.PRFRAD > v.RE)
                c.CornerRad = v.PRFRAD;
            // With DC 16 and DCX 20, the cutter gets a diameter of 20 and a point diameter of 16.
            if (v.DCX > v.DC) {
                c.Diameter = v.DCX;
                c.PointDiam = v.DC;
            }
            // The edge of the last insert can lengthen the cutting part, never shorten it. This
            // must precede the two heights below.
            if (c.NbInsert > 0 && c.Insert.valid(c.NbInsert) && c.Insert[c.NbInsert].EdgeLength > c.CutEdgeLen)
                c.CutEdgeLen = c.Insert[c.NbInsert].EdgeLength;
            // Both heights start from the top of the cutting part. With OAL 100, a cutting length
            // of 30 and LS 50, the shank begins at 100 - (30 + 50) = 20 and the top is at 100 - 30
            // = 70.
            const float debutQueue = v.OAL - (c.CutEdgeLen + v.LS);
            const float haut = v.OAL - c.CutEdgeLen;
            // A shank wider than the cutting part calls for a neck, whose diameter falls back on
            // DC when none was given. With LUX 45 and a cutting length of 30, the neck length
            // passed is 15.
            if (v.Queue > v.DC) {
                if (v.DN == 0)
                    v.DN = v.DC;
                if (c.NbProfil == 0)
                    AA_Module_Conversion::Creer_Profil_Corps_Col(c, v.LUX - c.CutEdgeLen, debutQueue, haut, v.DN);
            }
            // A cutting part wider than the shank, or a hub wider than the cutting part, calls for
            // a head. Both cases can hold for one cutter (shank 12, DC 10, DHUB 16); the head is
            // then built only if the neck left no profile.
            if (v.DC > v.Queue || v.DHUB > v.DC) {
                if (v.DHUB == 0)
                    v.DHUB = v.Queue;
                if (c.NbProfil == 0) {
                    // The head above the cutting part: LH 40 with a cutting length of 30 gives 10.
                    float tete = v.LH - c.CutEdgeLen;
                    AA_Module_Conversion::Creer_Profil_Corps_Tete(c, tete, debutQueue, haut, v.DHUB);
                }
            }
            // The cutter's length serves as the output length only if the assembly has none yet. A
            // length that rounds to 0, such as 0.4, is not used.
            if (std::nearbyint(double(c.Length)) != 0 && t().LengthOutPut == 0)
                t().LengthOutPut = c.Length;
        }
    } else if (genre == Composant) {
        if (Holder* ph = holder()) {
            Holder& h = *ph;
            // The component read just before in this assembly holds this
            // one over its workpiece-side clamping depth.
            const Tool& a = t();
            // Applies when the component has no length yet and is not the first. The current one
            // is last in the list, hence NbHolder - 1 for the one before.
            if (h.Length == 0 && a.NbHolder >= 2) {
                const int precedent = a.HolderList[a.NbHolder - 1];
                if (lib.Holders.valid(precedent) && lib.Holders[precedent].CpDn.MaxLen > 0)
                    h.Length = h.TotalLen - lib.Holders[precedent].CpDn.MaxLen;
            }
            // No profile yet: one is made from the sizes gathered in the properties.
            if (h.NbProfil == 0) {
                const Valeurs_Composant& v = vComposant;
                AA_Module_Conversion::Creer_Profil_Composant(h, 0, 0, v.LB_1, 0, 0, v.CZCMS, 0, v.BTED, v.LB_2,
                                                             v.BD_n);
            }
        }
    }
    // The cutter is found through the assembly, not through genre, so the mesh is made again when
    // a later insert or component closes and takes in what that item changed.
    if (genre != Ignore) {
        const int c = t().CutterIndex;
        if (lib.Cutters.valid(c) && lib.Cutters[c].TypeTool == 2)
            Tournage_OpenGL::Creer_Maillage_Outil_Tournage(lib.Cutters[c]);
    }
    // The insert is finished, so no later line may fill it.
    plaquette = 0;
}

} // namespace

// Reverses the components of an assembly and sums their lengths. To be called once per assembly,
// after its last item: a second call would put the order of the file back.
void Empiler_Composants(Tool& a)
{
    // With fewer than two there is nothing to reverse, and the holder length is left untouched.
    if (a.NbHolder < 2)
        return;
    // The library's stack runs from the tool side to the spindle side: the
    // component read last comes first.
    ToolListe& lib = Librairie();
    // The indexes are copied first because the list is then overwritten in place. Components read
    // as 5, 6, 7 become 7, 6, 5.
    std::vector<int> liste;
    for (int i = 1; i <= a.HolderList.count(); ++i)
        liste.push_back(a.HolderList[i]);
    std::reverse(liste.begin(), liste.end());
    float longueur = 0;
    for (int i = 1; i <= a.HolderList.count(); ++i) {
        // The library list counts from 1 and the vector from 0. An index that is not valid keeps
        // its place but adds no length.
        a.HolderList[i] = liste[size_t(i - 1)];
        if (lib.Holders.valid(a.HolderList[i]))
            longueur += lib.Holders[a.HolderList[i]].Length;
    }
    a.LengthToolHolder = longueur;
}

// Creates the library element of an item from the attributes of its opening line and ties it to
// the assembly. It returns the kind and the new index; for an unknown group the item comes back
// unchanged, which the reader takes as an item to ignore.
Item Debut_Item(const QHash<QString, QString>& a, const QString& code, int assemblage, const Tables_Description& tables,
                const QString& vendeur)
{
    ToolListe& lib = Librairie();
    Item item;
    // Nothing is created without an assembly to hold it.
    if (!lib.Tools.valid(assemblage))
        return item;
    const QString famille = a.value(QStringLiteral("productGroup"));
    const QString iso = a.value(QStringLiteral("isoDescription"));
    const QString unite = a.value(QStringLiteral("unitSystem"));
    // A missing unit system counts as metric; any value other than "Metric" gives inches.
    const QString mm =
        unite.isEmpty() || unite == QLatin1String("Metric") ? QStringLiteral("MM") : QStringLiteral("IN");
    Tool& tool = lib.Tools[assemblage];
    if (famille == QLatin1String("AdaptiveItem")) {
        Holder h;
        h.AssemblyOnly = 1;
        // The type comes from the description through the vendor's own table, and its number is
        // then derived from that type.
        h.Type = tables.composant(iso);
        h.NumTyp = AA_Module_Conversion::Code_Type_Composant(h.Type);
        h.Ident = a.value(QStringLiteral("catalogNumber"));
        h.Remark = a.value(QStringLiteral("description"));
        h.Fabricant = a.value(QStringLiteral("publisher"));
        h.REF_Fabricant = a.value(QStringLiteral("orderNumber"));
        h.UID = a.value(QStringLiteral("id"));
        h.Unit = mm;
        // The component is added before it is listed, since the list holds its index. The count is
        // refreshed with it because finItem uses the count to find the preceding component.
        item.composant = lib.addHolder(h);
        Tool& t = lib.Tools[assemblage];
        t.HolderList.append(item.composant);
        t.NbHolder = t.HolderList.count();
        item.genre = Composant;
    } else if (famille == QLatin1String("ToolItem")) {
        Cutter c;
        c.AssemblyOnly = 1;
        // The classification code is tried first; when it gives 0, the type is worked out from the
        // description.
        c.NumType = ECRITURE_STEP::Correspondance_Classification_outil(code);
        if (c.NumType == 0)
            c.NumType = AA_Module_Conversion::Code_Type_Outil(tables.outil(iso));
        c.Type = AA_Module_Conversion::Nom_Type_Outil(c.NumType);
        c.Ident = a.value(QStringLiteral("catalogNumber"));
        c.Remark = a.value(QStringLiteral("description"));
        c.Fabricant = a.value(QStringLiteral("publisher"));
        c.REF_Fabricant = a.value(QStringLiteral("orderNumber"));
        c.UID = a.value(QStringLiteral("id"));
        c.Unit = mm;
        item.outil = lib.addCutter(c);
        // An assembly points to one cutter: a second tool item takes this place, and the inserts
        // that follow join the new one.
        lib.Tools[assemblage].CutterIndex = item.outil;
        item.genre = Outil;
    } else if (famille == QLatin1String("Insert")) {
        // Set before the check, so that an insert without a cutter remains a known kind whose
        // lines are skipped rather than an unknown item.
        item.genre = Plaquette;
        // An insert joins the cutter this read made for this assembly, and
        // no other.
        const int cible = tool.CutterIndex;
        if (cible == 0 || !lib.Cutters.valid(cible)) {
            ModuleGeneral::Message_Statut(QStringLiteral("Insert sans outil lecture fichier ") + vendeur +
                                          QStringLiteral(" xml, ignoré : ") + a.value(QStringLiteral("catalogNumber")));
            return item;
        }
        Cutter& c = lib.Cutters[cible];
        Insert i;
        i.ID = i.Comment = a.value(QStringLiteral("catalogNumber"));
        // The index returned is that of the insert within its cutter, not within the library.
        item.plaquette = c.Insert.append(i);
        c.NbInsert = c.Insert.count();
        c.AssemblyOnly = 1;
        c.NumType = AA_Module_Conversion::Code_Type_Outil(c.Type);
        item.outil = cible;
    } else if (famille == QLatin1String("ColletOrSleeve")) {
        // A known kind with no library element: its lines are checked but nothing is stored.
        item.genre = Douille;
    }
    return item;
}

// Reads a whole file into the library. The checks come first, so that a file refused for its first
// line, or for being cut when the library is to be emptied, changes nothing. A full read returns
// the number of assemblies, cutters and components added.
int Lecture(const Variante& variante, const QString& chemin, bool vider, bool codes)
{
    QByteArray octets;
    // A path that is empty, names no file or cannot be read ends the call with 1, before the
    // library is touched.
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile() || !textlines::readFile(chemin, octets))
        return 1;
    std::vector<int> controles;
    // Cuts the text so that each line holds one tag, which the table of levels relies on, and
    // notes the control characters for the report made further down.
    textlines::LineReader lignes = LECTURE_XML::Lecteur_Une_Balise_Par_Ligne(octets, &controles);
    QByteArray brute;
    lignes.next(brute);
    {
        const QString premiere = Commun_XML::UTF8_Vers_Unicode(brute);
        // Whatever stands before the first "<", such as a byte order mark, is ignored. This line
        // is consumed here and never reaches the reader.
        const qsizetype lt = premiere.indexOf(QLatin1Char('<'));
        if (lt < 0 || premiere.mid(lt) != QLatin1String(variante.premiereLigne))
            return -1;
    }
    // A file cut inside its list never replaces the library: it is told,
    // and nothing of it is taken in place of what the library holds.
    if (vider) {
        // A file whose root was closed goes on even if a cut line is found. Without emptying, this
        // test is not made, and a cut file gives its whole assemblies.
        bool racineFermee = false;
        const int ligne = LECTURE_XML::Ligne_Coupee(octets, &racineFermee);
        if (ligne && !racineFermee) {
            CompteRendu::Couper(chemin, ligne);
            return 0;
        }
        // Must come after the checks above and before the first line is handled, as the reader
        // fills the same library.
        AA_Module_Conversion::Vider_Librairie();
        Librairie().Ident.clear();
    }
    // The codes met are written to their list once, at the end.
    inifile::Batch lot;
    // The SVG profiles the file names report their values left out in
    // this read's one box.
    const RefusFichiersLies::Recueil profils;
    Lecteur l(variante, chemin, codes);
    LECTURE_XML::Nommer_Controles(controles, chemin, nullptr);
    // The counts of the library at the last point where no assembly was open. They show where the
    // whole assemblies end if the file stops inside one.
    model::ComptesLibrairie entieres = model::Noter_Comptes();
    try {
        while (lignes.next(brute)) {
            QString ligne = Commun_XML::UTF8_Vers_Unicode(brute);
            AA_Module_Conversion::Nettoie_Ligne(ligne, 0);
            // An exclamation mark in second place marks a comment or a declaration, as in "<!--
            // -->", which holds nothing for the reader.
            if (ligne.isEmpty() || (ligne.indexOf(QLatin1Char('!')) == 1))
                continue;
            // Set before the line is handled, as the reports made during traiter use it.
            l.numLigne = lignes.lineNumber();
            l.traiter(ligne);
            // Taken after the line, so that the closing tag of an assembly already counts it as
            // whole.
            if (l.entreEntrees())
                entieres = model::Noter_Comptes();
        }
        // A file that stops inside an assembly keeps the assemblies read
        // whole; the caller says it is cut.
        CompteRendu::Couper_Si_Ouvert(chemin, octets, entieres);
    } catch (const std::bad_alloc&) {
        // Out of memory: whoever started the read tells it and puts the library back.
        throw;
    } catch (const std::exception& e) {
        // The values left out so far are closed before the error itself is logged, with the line
        // where the read stopped.
        l.nombres.conclure(false);
        // The runtime errors of the program carry their own description; any other exception gives
        // its standard text.
        const auto* erreur = dynamic_cast<const vb::RuntimeError*>(&e);
        ModuleGeneral::Message_Statut(QStringLiteral("Erreur lecture fichier xml ") +
                                      QLatin1String(variante.vendeur) + QLatin1Char(' ') + chemin +
                                      QStringLiteral(" ligne ") + QString::number(lignes.lineNumber()) +
                                      QStringLiteral(" : ") +
                                      (erreur ? erreur->description() : QString::fromLocal8Bit(e.what())));
        return -1;
    }
    // One box for the values left out.
    RefusFichiersLies::Conclure(l.nombres, profils);
    // Values left out do not lower this number, which counts elements.
    return l.total();
}

} // namespace LECTURE_TOOLASSEMBLIES

namespace LECTURE_XML_MachiningCloud {
// Chooses the variant and nothing more: the return values are those of Lecture.
int Lecture_MachiningCloud(const QString& chemin, bool vider, bool codes)
{
    return LECTURE_TOOLASSEMBLIES::Lecture(LECTURE_TOOLASSEMBLIES::MachiningCloud, chemin, vider, codes);
}
// Passes the vendor's name, which selects the table of descriptions; the same holds for components
// below.
QString Type_Outil_Depuis_Description(const QString& d)
{
    return LECTURE_TOOLASSEMBLIES::Type_Outil_Depuis_Description(d, QStringLiteral("MachiningCloud"));
}
QString Type_Composant_Depuis_Description(const QString& d)
{
    return LECTURE_TOOLASSEMBLIES::Type_Composant_Depuis_Description(d, QStringLiteral("MachiningCloud"));
}
// Passes the five texts on unchanged; no variant is involved.
void Enregistrer_Code_BSU(const QString& code, const QString& groupe, const QString& nom,
                          const QString& description, const QString& valeur)
{
    LECTURE_TOOLASSEMBLIES::Enregistrer_Code_BSU(code, groupe, nom, description, valeur);
}
} // namespace LECTURE_XML_MachiningCloud

namespace LECTURE_XML_ZOLLER {
// Same reading as above with a first line that also carries the standalone mark.
int Lecture_Zoller(const QString& chemin, bool vider, bool codes)
{
    return LECTURE_TOOLASSEMBLIES::Lecture(LECTURE_TOOLASSEMBLIES::Zoller, chemin, vider, codes);
}
QString Type_Outil_Depuis_Description(const QString& d)
{
    return LECTURE_TOOLASSEMBLIES::Type_Outil_Depuis_Description(d, QStringLiteral("Zoller"));
}
QString Type_Composant_Depuis_Description(const QString& d)
{
    return LECTURE_TOOLASSEMBLIES::Type_Composant_Depuis_Description(d, QStringLiteral("Zoller"));
}
} // namespace LECTURE_XML_ZOLLER

namespace LECTURE_XML_TopSolid {
// The first line expected is the same as that of the first variant, so the choice of this function
// decides the vendor's name and tables.
int Lecture_TopSolid(const QString& chemin, bool vider, bool codes)
{
    return LECTURE_TOOLASSEMBLIES::Lecture(LECTURE_TOOLASSEMBLIES::TopSolid, chemin, vider, codes);
}
QString Type_Outil_Depuis_Description(const QString& d)
{
    return LECTURE_TOOLASSEMBLIES::Type_Outil_Depuis_Description(d, QStringLiteral("TopSolid"));
}
QString Type_Composant_Depuis_Description(const QString& d)
{
    return LECTURE_TOOLASSEMBLIES::Type_Composant_Depuis_Description(d, QStringLiteral("TopSolid"));
}
} // namespace LECTURE_XML_TopSolid
