#include "formats/iso13399/lecture_din4000.h"

#include "core/commun_xml.h"
#include "core/inifile.h"
#include "core/lecture_xml.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "formats/iso13399/lecture_toolassemblies.h"
#include "model/aa_module_conversion.h"
#include "model/nettoie_ligne_utf8.h"
#include "model/compte_rendu_lecture.h"
#include "model/comptes_librairie.h"
#include "model/library.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace LECTURE_XML_DIN4000 {

namespace {

using LECTURE_TOOLASSEMBLIES::Item;

// What a line does, besides moving to another mode.
enum class Action {
    Rien, Outil, Assemblage, FinAssemblage, Item, FinItem, Bloc, DebutCategorie, ChampCategorie, FinCategorie,
    DebutPropriete, NomPropriete, ValeurPropriete, FinPropriete, RemplacePropriete, FinProprieteBloc, IdPrimaire,
    FinOutil
};

// What an unknown line of a mode is logged with: nothing, the text inside
// its first brackets, its name, or its name and first attribute's name.
enum class Quoi { Silence, Balise, Nom, Cle };

// The box's lines for a cutter the tables did not type or size.
constexpr int TexteIncompletsTitre = 21732; // file, count
constexpr int TexteIncomplet = 21733;       // name, class, what it lacks
constexpr int TexteClasseNonLue = 21734;
constexpr int TexteSansDiametre = 21735; // the property that gives it
constexpr int TexteSansType = 21736;
constexpr int TexteSansClasse = 21737;
constexpr int TexteDiametreNonLu = 21739;
constexpr int TexteSansTypeNiForme = 22200; // a class that is read: neither J22 nor BLD gives one
constexpr int TexteSortieEstimee = 22611;   // the length out of the holder, an estimate
// The box's line for the properties a class that is read does not read
// (class, names).
constexpr int TexteProprietesNonLues = 21920;

constexpr int Reste = -99;  // the mode does not change
constexpr int Retour = -98; // back to the mode the Category, Properties or Block was entered from
constexpr int ModeItem = 2; // the mode that walks a Tool or a tool item

struct Transition {
    std::vector<const char*> noms;
    Action action;
    int suivant;
};

struct Mode {
    int numero;
    bool texteEntier; // the whole text inside the first brackets is compared (else the element's name)
    std::vector<Transition> transitions;
    const char* inconnu;
    Quoi quoi;
};

const std::vector<Mode>& Modes()
{
    using A = Action;
    const char* const iso = "Mot clé inconnu lecture fichier DIN4000 xml pour ISO13399 Category-Data :";
    static const std::vector<Mode> m = {
        {-2, false, {}, "", Quoi::Silence},
        {-1, false, {{{"Tool-Data"}, A::Rien, 0}, {{"/Tool-Data"}, A::Rien, -2}}, "", Quoi::Silence},
        {0, false,
         {{{"TimeStamp", "Tool-Data"}, A::Rien, Reste},
          {{"Tool"}, A::Outil, 2},
          {{"assembly"}, A::Assemblage, 1},
          {{"/Tool", "/machiningFeatures", "/toolAssemblies"}, A::Rien, -1},
          {{"/Tool-Data"}, A::Rien, -2}},
         "Mot clé inconnu lecture fichier DIN4000 xml niveau 0 : ", Quoi::Cle},
        {1, false,
         {{{"toolItem", "ToolItem"}, A::Item, 2}, {{"/assembly"}, A::FinAssemblage, 0}},
         "Mot clé inconnu lecture fichier pour assemblé DIN4000 xml :", Quoi::Balise},
        {2, false,
         {{{"Main-Data"}, A::Rien, 5},
          {{"DIN4000-Data"}, A::Rien, 4},
          {{"ISO13399-Data"}, A::Rien, 30},
          {{"Category"}, A::Bloc, 9},
          {{"Properties"}, A::Bloc, 6},
          {{"Block"}, A::Bloc, 35},
          {{"/Tool"}, A::FinOutil, 0},
          {{"/toolItem", "/ToolItem"}, A::FinItem, 1}},
         "Mot clé inconnu lecture fichier DIN4000 xml pour toolItem :", Quoi::Balise},
        {4, false,
         {{{"Category"}, A::Bloc, 9},
          {{"Properties"}, A::Bloc, 6},
          {{"Block"}, A::Bloc, 35},
          {{"/DIN4000-Data"}, A::Rien, ModeItem}},
         "Mot clé inconnu lecture fichier DIN4000 xml pour DIN4000-Data :", Quoi::Balise},
        {5, false,
         {{{"NormVersion", "NormVersionTransfer", "NormVersionTransfer102", "Manufacturer", "Supplier",
            "CustomerMaterialId", "Note"},
           A::Rien, Reste},
          {{"PrimaryId"}, A::IdPrimaire, Reste},
          {{"/Main-Data"}, A::Rien, ModeItem}},
         "Mot clé inconnu lecture fichier DIN4000 xml pour Main-Data :", Quoi::Nom},
        {6, false,
         {{{"Property-Data"}, A::DebutPropriete, 8}, {{"/Properties"}, A::Rien, Retour}},
         "Mot clé inconnu lecture fichier DIN4000 xml pour Properties :", Quoi::Nom},
        {7, false,
         {{{"Source", "Level", "PropertyName", "Value"}, A::ChampCategorie, Reste},
          {{"/Category-Data"}, A::FinCategorie, 9}},
         "Mot clé inconnu lecture fichier DIN4000 xml pour Category-Data :", Quoi::Nom},
        {8, false,
         {{{"PropertyName"}, A::NomPropriete, Reste},
          {{"Value"}, A::ValeurPropriete, Reste},
          {{"/Property-Data"}, A::FinPropriete, 6}},
         "Mot clé inconnu lecture fichier DIN4000 xml pour Property-Data : ", Quoi::Nom},
        {9, true,
         {{{"NormVersionSML"}, A::Rien, Reste},
          {{"Category-Data"}, A::DebutCategorie, 7},
          {{"/Category"}, A::Rien, Retour}},
         "Mot clé inconnu lecture fichier DIN4000 xml pour Category : ", Quoi::Balise},
        {30, true,
         {{{"Category"}, A::Rien, 31}, {{"Properties"}, A::Rien, 32}, {{"/ISO13399-Data"}, A::Rien, ModeItem}},
         "Mot clé inconnu lecture fichier DIN4000 xml pour ISO13399-Data : ", Quoi::Balise},
        {31, true, {{{"Category-Data"}, A::Rien, 33}, {{"/Category"}, A::Rien, 30}}, iso, Quoi::Nom},
        {32, true, {{{"Property-Data"}, A::Rien, 34}, {{"/Properties"}, A::Rien, 30}}, iso, Quoi::Nom},
        {33, false, {{{"Source", "Level", "PropertyName", "Value"}, A::Rien, Reste}, {{"/Category-Data"}, A::Rien, 31}},
         iso, Quoi::Nom},
        {34, false,
         {{{"PropertyName", "Value"}, A::RemplacePropriete, Reste}, {{"/Property-Data"}, A::Rien, 32}},
         "Mot clé inconnu lecture fichier DIN4000 xml pour ISO13399 Property-Data : ", Quoi::Nom},
        {35, false, {{{"Property-Data"}, A::Rien, 36}, {{"/Block"}, A::Rien, Retour}},
         "Mot clé inconnu lecture fichier DIN4000 xml pour Block: ", Quoi::Nom},
        {36, false,
         {{{"PropertyName", "Value"}, A::RemplacePropriete, Reste}, {{"/Property-Data"}, A::FinProprieteBloc, 35}},
         "Mot clé inconnu lecture fichier DIN4000 xml pour BLOCK Property-Data : ", Quoi::Nom},
    };
    return m;
}

struct Entree {
    QLatin1StringView nom;
    Action action;
    int suivant;
};
struct Index_Mode {
    const Mode* mode = nullptr;
    std::vector<Entree> lignes; // a handful per mode: a scan beats hashing the name
};

constexpr int PremierMode = -2;
constexpr int DernierMode = 36;

// Per mode number, the action and next mode of each element.
const Index_Mode& Index_Du_Mode(int numero)
{
    static const std::vector<Index_Mode> index = [] {
        std::vector<Index_Mode> v(size_t(DernierMode - PremierMode + 1));
        for (const Mode& m : Modes()) {
            Index_Mode& i = v[size_t(m.numero - PremierMode)];
            i.mode = &m;
            for (const Transition& t : m.transitions)
                for (const char* n : t.noms)
                    i.lignes.push_back({QLatin1StringView(n), t.action, t.suivant});
        }
        return v;
    }();
    static const Index_Mode aucun;
    if (numero < PremierMode || numero > DernierMode || !index[size_t(numero - PremierMode)].mode)
        return aucun;
    return index[size_t(numero - PremierMode)];
}

class Lecteur {
public:
    // debut: the mode of the first line read.
    Lecteur(bool codes, int debut, const QString& chemin) : enregistrer(codes), fichier(chemin), mode(debut) {}
    void traiter(const QString& ligne);
    int total() const { return nbOutils + nbAssemblages + nbComposants; }
    // Whether the file ended inside its Tool-Data (its closing element
    // never came: a file cut short).
    bool coupe() const { return mode >= 0; }
    // A tool or an assembly the cut file ended in the middle of goes whole:
    // its properties after the cut would change what was read of it.
    void retirerEntreeCoupee()
    {
        if (mode <= 0)
            return;
        model::Revenir_Aux_Comptes(avantEntree);
        nbOutils = nbAvant[0];
        nbAssemblages = nbAvant[1];
        nbComposants = nbAvant[2];
        outil = assemblage = 0;
    }
    int numeroLigne = 0;
    // The values left out (not wholly a number, or beyond their field), and
    // the first of them as the box tells them.
    ModuleGeneral::LignesIgnorees ignorees;
    QStringList refus;
    // The cutters the class tables did not type or size, each with what it
    // lacks (the first of them as the box tells them), and how many.
    QStringList incomplets;
    int nbIncomplets = 0;
    // Per class that is read, the property names it does not read, in the
    // order met.
    QList<std::pair<QString, QStringList>> nonLues;

private:
    const bool enregistrer;
    ToolListe& lib = Librairie();
    const QString fichier;
    QString idPrimaire; // the maker's number of the item being read (Main-Data)

    int mode;
    int retour = ModeItem;  // the mode a Category, Properties or Block goes back to
    int assemblage = 0;     // the assembly being read
    bool dansAssemblage = false;
    int outil = 0;          // the cutter this read made that the current item's properties go to (0: none)
    QString nsm;            // the DIN 4000 class, kept from one tool to the next
    bool classeLue = false; // the tables read that class
    QString bld;            // the picture of its class the item's shape is (its "BLD")
    QString nomCategorie, valeurCategorie;
    QString nomPropriete, valeurPropriete;
    int ligneValeur = 0; // the line of the property's value
    int nbOutils = 0, nbAssemblages = 0, nbComposants = 0;
    // The library and the counts before the tool or assembly being read.
    model::ComptesLibrairie avantEntree;
    std::array<int, 3> nbAvant{};
    void noterEntree()
    {
        avantEntree = model::Noter_Comptes();
        nbAvant = {nbOutils, nbAssemblages, nbComposants};
    }
    // What each property does in each class, decided once per read for the
    // pair, with what the read did with it: given by the item being read
    // (its serial), named in the code list, named unread in the box.
    struct RegleLue {
        Regle_Propriete regle;
        int donne = 0;
        bool codeVu = false;
        bool nommee = false;
    };
    QHash<QString, QHash<QString, RegleLue>> regles; // per class, per name
    QHash<QString, RegleLue>* reglesClasse = nullptr; // those of the current class
    RegleLue* propriete = nullptr;                     // the Property-Data being read (no rule is added meanwhile)
    int serieItem = 0;                               // the Tool or tool item being read
    RegleLue& entree(const QString& nomP)
    {
        if (!reglesClasse)
            reglesClasse = &regles[nsm];
        auto it = reglesClasse->find(nomP);
        if (it == reglesClasse->end())
            it = reglesClasse->insert(nomP, RegleLue{Regle_De(nsm, nomP)});
        return *it;
    }
    RegleLue& proprieteCourante() { return propriete ? *propriete : entree(nomPropriete); }

    // The line being read; its inside (between its first "<" and the next
    // ">", trimmed) and its element's name are views of it.
    QString ligne;
    QStringView interieur, nom;
    QString balise; // re-used by texte()

    QString texte()
    {
        QString t;
        LECTURE_XML::Lire_Balise_Valeur(QStringView(ligne), balise, t);
        // Most values hold no "&": the general replace is not called.
        for (const QChar c : std::as_const(t))
            if (c == QLatin1Char('&'))
                return t.replace(QLatin1String("&amp;"), QLatin1String("&"));
        return t;
    }
    bool itemOutil = false; // the tool item being read made a cutter of its own
    // The names the item's properties gave, and the properties that only
    // fill what those do not give: those of the item's first Block (its
    // first corner) and those that stand in for another (class 82's A2 for
    // A1), applied when the item ends.
    struct Secours {
        QString nom, valeur, remplace;
        int ligne;
    };
    QList<Secours> secours;
    bool blocPremier = false; // the Block being walked is the one of index 1
    void debutElement()
    {
        ++serieItem;
        secours.clear();
        longueurArete.reset();
    }
    // The flute length (B6) the element gave, which alone once stood for
    // its length out of the holder.
    std::optional<float> longueurArete;
    void appliquer(RegleLue& e, const QString& nomP, const QString& valeur, int ligneV);
    void appliquerSecours();
    void executer(Action a, int& suivant);
    void debutItem();
    void nommer();
    void typerParForme();
    void verifier();
    void estimerSortie();
};

void Lecteur::traiter(const QString& l)
{
    ligne = l;
    interieur = Commun_XML::Texte_Interieur(QStringView(ligne)).trimmed();
    // An element closed on its own line (<X/>) is its opening and its
    // closing: what it does is done and the mode stays.
    const bool vide = interieur.endsWith(QLatin1Char('/'));
    const QStringView entier = vide ? interieur.chopped(1).trimmed() : interieur;
    const qsizetype blanc = Commun_XML::Position(entier, QLatin1Char(' '));
    nom = blanc < 0 ? entier : entier.first(blanc);
    const Index_Mode& im = Index_Du_Mode(mode);
    if (!im.mode)
        return;
    const Mode& m = *im.mode;
    const QStringView cle = m.texteEntier ? entier : nom;
    const auto it = std::find_if(im.lignes.cbegin(), im.lignes.cend(), [cle](const Entree& e) { return cle.size() == e.nom.size() && cle == e.nom; });
    if (it == im.lignes.cend()) {
        switch (m.quoi) {
        case Quoi::Silence: break;
        case Quoi::Balise: ModuleGeneral::Message_Statut(QString::fromUtf8(m.inconnu) + interieur.toString()); break;
        case Quoi::Nom: ModuleGeneral::Message_Statut(QString::fromUtf8(m.inconnu) + nom.toString()); break;
        case Quoi::Cle: {
            QString v1, n2, v2, n3, v3;
            ModuleGeneral::Message_Statut(QString::fromUtf8(m.inconnu) +
                                          LECTURE_XML::Lire_Trois_Attributs(ligne, v1, n2, v2, n3, v3));
            break;
        }
        }
        return;
    }
    int suivant = it->suivant;
    executer(it->action, suivant);
    if (suivant == Retour)
        suivant = retour;
    if (suivant != Reste && !(vide && !nom.startsWith(QLatin1Char('/'))))
        mode = suivant;
}

void Lecteur::executer(Action a, int& suivant)
{
    switch (a) {
    case Action::Rien: break;
    case Action::Outil: {
        noterEntree();
        outil = lib.addListedCutter(Cutter());
        ++nbOutils;
        dansAssemblage = false;
        idPrimaire.clear();
        bld.clear();
        debutElement();
        break;
    }
    case Action::IdPrimaire: idPrimaire = texte().trimmed(); break;
    case Action::FinOutil:
        appliquerSecours();
        estimerSortie();
        nommer();
        typerParForme();
        verifier();
        break;
    case Action::Assemblage: {
        noterEntree();
        const QHash<QString, QString> at = LECTURE_TOOLASSEMBLIES::Attributs(ligne);
        Tool t;
        t.Ident = LECTURE_TOOLASSEMBLIES::Decode(at.value(QStringLiteral("name")));
        t.IDN = at.value(QStringLiteral("id"));
        assemblage = lib.addTool(t);
        ++nbAssemblages;
        dansAssemblage = true;
        outil = 0;
        break;
    }
    case Action::FinAssemblage:
        if (lib.Tools.valid(assemblage))
            LECTURE_TOOLASSEMBLIES::Empiler_Composants(lib.Tools[assemblage]);
        dansAssemblage = false;
        outil = 0;
        break;
    case Action::Item: debutItem(); break;
    case Action::FinItem:
        // A tool item ends inside its assembly only; in a Tool the line is
        // unknown.
        if (!dansAssemblage) {
            ModuleGeneral::Message_Statut(QStringLiteral("Mot clé inconnu lecture fichier DIN4000 xml pour toolItem :") +
                                          interieur.toString());
            suivant = Reste;
        } else {
            appliquerSecours();
            if (itemOutil)
                estimerSortie();
            nommer();
            if (itemOutil) {
                typerParForme();
                verifier();
            }
            itemOutil = false;
        }
        break;
    case Action::Bloc:
        retour = mode;
        if (nom == QLatin1String("Block"))
            blocPremier = LECTURE_TOOLASSEMBLIES::Attributs(ligne).value(QStringLiteral("index")).trimmed() ==
                          QLatin1String("1");
        break;
    case Action::DebutCategorie:
        nomCategorie.clear();
        valeurCategorie.clear();
        break;
    case Action::ChampCategorie:
        if (nom == QLatin1String("PropertyName"))
            nomCategorie = texte();
        else if (nom == QLatin1String("Value"))
            valeurCategorie = texte();
        break;
    case Action::FinCategorie:
        if (nomCategorie == QLatin1String("NSM") && nsm != valeurCategorie) {
            nsm = valeurCategorie;
            classeLue = Classe_Lue(nsm);
            reglesClasse = nullptr;
        }
        else if (nomCategorie == QLatin1String("BLD"))
            bld = valeurCategorie;
        break;
    case Action::DebutPropriete:
        nomPropriete.clear();
        valeurPropriete.clear();
        propriete = nullptr;
        break;
    case Action::NomPropriete:
        nomPropriete = texte();
        propriete = &entree(nomPropriete);
        break;
    case Action::ValeurPropriete:
        valeurPropriete = texte();
        ligneValeur = numeroLigne;
        // Only the first value of a code is kept in the list: a code met
        // again in this read is not looked up again.
        if (enregistrer && !nomPropriete.isEmpty()) {
            RegleLue& e = proprieteCourante();
            if (!e.codeVu) {
                e.codeVu = true;
                Enregistrer_Code_DIN4000(nsm, nomPropriete, QString(), valeurPropriete);
            }
        }
        break;
    case Action::FinPropriete: {
        RegleLue& e = proprieteCourante();
        propriete = nullptr;
        if (!e.regle.remplace.isEmpty() && lib.Cutters.valid(outil))
            secours.append({nomPropriete, valeurPropriete, e.regle.remplace, ligneValeur});
        else
            appliquer(e, nomPropriete, valeurPropriete, ligneValeur);
        break;
    }
    case Action::RemplacePropriete:
        propriete = nullptr;
        if (nom == QLatin1String("Value")) {
            valeurPropriete = texte();
            ligneValeur = numeroLigne;
        } else {
            nomPropriete = texte();
        }
        break;
    case Action::FinProprieteBloc:
        // The first corner's properties (a torus's G1) fill what the item's
        // properties leave out; other blocks are walked only.
        if (blocPremier && !nomPropriete.isEmpty())
            secours.append({nomPropriete, valeurPropriete, nomPropriete, ligneValeur});
        break;
    }
}

// Properties go to the cutter of the Tool or tool item being read, never to
// an element of an earlier read.
void Lecteur::appliquer(RegleLue& e, const QString& nomP, const QString& valeur, int ligneV)
{
    if (!lib.Cutters.valid(outil)) {
        ModuleGeneral::Message_Statut(QStringLiteral("Property-Data sans outil lecture fichier DIN4000 xml, ignoré : ") +
                                      nomP);
        return;
    }
    if (e.regle.forme)
        bld = valeur;
    Fonction::Nombre_Lu lu;
    std::optional<int> arrondi;
    const int r = Appliquer_Regle(e.regle, lib.Cutters[outil], nsm, nomP, valeur, &lu, &arrondi);
    if (r < 0 && nomP == QLatin1String("B6"))
        longueurArete = float(Fonction::Lire_Nombre_Simple(valeur).valeur);
    e.donne = serieItem;
    if (r == 1) {
        const QString m = Fonction::Message_Nombre_Refuse(lu, fichier, ligneV, nomP, valeur);
        ignorees.noter(ligneV, m);
        if (refus.size() < ModuleGeneral::LignesIgnorees::PremieresMax)
            refus << m;
    } else if (r == 0 && e.regle.classeLue && !e.nommee) {
        // A property its class does not read is named in the box: a value
        // the file gives that the cutter does not hold.
        e.nommee = true;
        auto it = std::find_if(nonLues.begin(), nonLues.end(), [&](const auto& p) { return p.first == nsm; });
        if (it == nonLues.end()) {
            nonLues.append(std::pair<QString, QStringList>(nsm, QStringList()));
            it = std::prev(nonLues.end());
        }
        it->second << nomP;
    }
    if (arrondi)
        ModuleGeneral::NombresFichier(ignorees, fichier).arrondir(valeur, *arrondi, ligneV, nomP);
}

void Lecteur::appliquerSecours()
{
    if (secours.isEmpty())
        return;
    const QList<Secours> s = std::exchange(secours, {});
    for (const Secours& x : s)
        if (entree(x.remplace).donne != serieItem)
            appliquer(entree(x.nom), x.nom, x.valeur, x.ligne);
}

// DIN 4000 gives the length out of the holder only as B4. A cutter that
// gives none but its flute length (B6), which alone once stood for it,
// stands out at least as far as it reaches (B3), as its cutting edge (B2)
// and as its flutes: the largest is taken, and the box says it is an
// estimate. The flute length alone would put the flutes of a mill that
// reaches further into the holder.
void Lecteur::estimerSortie()
{
    if (!lib.Cutters.valid(outil) || !longueurArete)
        return;
    Cutter& c = lib.Cutters[outil];
    const float sortie = std::max({c.UseableLen, c.CutEdgeLen, *longueurArete});
    if (c.Length != 0 || !(sortie > 0))
        return;
    c.Length = sortie;
    ignorees.noterEstimation(Ressource::MyLoadResString(TexteSortieEstimee));
}

// A cutter that no J21 named takes the maker's number of its main data, or
// failing that the file's name and its rank: a cutter without a name cannot
// be told from the others.
void Lecteur::nommer()
{
    if (!lib.Cutters.valid(outil) || !lib.Cutters[outil].Ident.trimmed().isEmpty())
        return;
    QString nom = idPrimaire;
    if (nom.isEmpty())
        nom = QFileInfo(fichier).completeBaseName() + QLatin1Char(' ') + QString::number(nbOutils);
    lib.Cutters[outil].Ident = nom;
}

// A cutter its J22 phrase did not type takes the type of its class's
// picture (BLD): the standard's own shape, whatever the language of the
// maker's phrase ("Kugelkopffräser", "Eckradiusfräser").
void Lecteur::typerParForme()
{
    if (!lib.Cutters.valid(outil) || !lib.Cutters[outil].Type.isEmpty())
        return;
    const QString type = Type_Depuis_Forme(nsm, bld);
    if (type.isEmpty()) {
        // A tool of the drilling classes that nothing types (a core drill, a
        // back counterbore) is still a drilling tool: a writer whose file
        // has no type for it gives it a drill's shape, not a mill's.
        Cutter& c = lib.Cutters[outil];
        if (c.TypeTool == 0 && (nsm == QLatin1String("DIN4000-81") || nsm == QLatin1String("DIN4000-80")))
            c.TypeTool = 1;
        return;
    }
    Cutter& c = lib.Cutters[outil];
    c.Type = type;
    c.NumType = AA_Module_Conversion::Code_Type_Outil(type);
}

// A cutter whose class the tables do not read, or that ends without a
// diameter, is kept as read and named in the read's box with what it lacks:
// a Ø0 cutter taken to the machine without a word would be a wrong tool.
void Lecteur::verifier()
{
    if (!lib.Cutters.valid(outil))
        return;
    const Cutter& c = lib.Cutters[outil];
    // Every read tells a cutter without a type on the status line (text
    // 21000); the box names those the tables left unsized, untyped or whose
    // class they do not read.
    QStringList manque;
    if (!classeLue)
        manque << Ressource::MyLoadResString(TexteClasseNonLue);
    // A class that is read names the property that would have given the
    // diameter; in a class that is not, the property may be there unread.
    if (c.Diameter == 0)
        manque << (classeLue ? Ressource::MyLoadResString(TexteSansDiametre).arg(Propriete_Diametre(nsm))
                             : Ressource::MyLoadResString(TexteDiametreNonLu));
    // A cutter of a class that is read, sized, but that nothing typed.
    if (manque.isEmpty() && c.Type.isEmpty())
        manque << Ressource::MyLoadResString(TexteSansTypeNiForme);
    else if (!manque.isEmpty() && c.NumType == 0)
        manque << Ressource::MyLoadResString(TexteSansType);
    if (manque.isEmpty())
        return;
    ++nbIncomplets;
    const QString classe = nsm.isEmpty() ? Ressource::MyLoadResString(TexteSansClasse) : nsm;
    const QString m = Ressource::MyLoadResString(TexteIncomplet).arg(c.Ident, classe, manque.join(QStringLiteral(", ")));
    ModuleGeneral::Message_Statut(QFileInfo(fichier).fileName() + QStringLiteral(" : ") + m);
    if (incomplets.size() < ModuleGeneral::LignesIgnorees::PremieresMax)
        incomplets << m;
}

void Lecteur::debutItem()
{
    idPrimaire.clear();
    bld.clear();
    debutElement();
    const QHash<QString, QString> at = LECTURE_TOOLASSEMBLIES::Attributs(ligne);
    const LECTURE_TOOLASSEMBLIES::Tables_Description tables{Type_Outil_Depuis_Description,
                                                            Type_Composant_Depuis_Description};
    const Item item = LECTURE_TOOLASSEMBLIES::Debut_Item(at, at.value(QStringLiteral("DINCode")), assemblage, tables,
                                                         QStringLiteral("DIN4000"));
    // Only a tool item's cutter, or the cutter an insert joined, takes the
    // item's properties.
    outil = item.outil;
    itemOutil = item.genre == LECTURE_TOOLASSEMBLIES::Outil;
    switch (item.genre) {
    case LECTURE_TOOLASSEMBLIES::Outil: ++nbOutils; break;
    case LECTURE_TOOLASSEMBLIES::Composant: ++nbComposants; break;
    case 0:
        ModuleGeneral::Message_Statut(QStringLiteral("DINCode inconnu lecture fichier pour assemblé DIN4000 xml : ") +
                                      interieur.toString());
        break;
    default: break;
    }
}

// The text between the first "<" and the last ">" of a line.
QString Entre_Chevrons(const QByteArray& brute)
{
    const QString l = Commun_XML::UTF8_Vers_Unicode(brute);
    const qsizetype debut = l.indexOf(QLatin1Char('<'));
    const qsizetype fin = l.lastIndexOf(QLatin1Char('>'));
    if (debut < 0 || fin <= debut)
        return {};
    return l.mid(debut + 1, fin - debut - 1);
}

} // namespace

int Lecture_DIN4000(const QString& chemin, bool vider, bool codes)
{
    QByteArray octets;
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile() || !textlines::readFile(chemin, octets))
        return 1;
    std::vector<int> controles;
    textlines::LineReader lignes = LECTURE_XML::Lecteur_Une_Balise_Par_Ligne(octets, &controles);
    QByteArray brute;
    lignes.next(brute);
    // An XML 1.0 declaration of UTF-8, in either quote style, blanks before
    // "?>" allowed.
    const Commun_XML::Declaration d = Commun_XML::Lire_Declaration(Commun_XML::UTF8_Vers_Unicode(brute));
    if (!d.trouvee || d.version != QLatin1String("1.0") || d.encodage.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0)
        return -1;
    if (!lignes.next(brute))
        return -1;
    // Line 2 names the schema, or (the 2021 edition) declares the Tool-Data
    // document type by its DOI.
    const QString schema = Entre_Chevrons(brute);
    const bool typeDocument = schema.startsWith(QLatin1String("!DOCTYPE ")) &&
                              Commun_XML::Mot_Tete(Commun_XML::LTrimBlancs(schema.mid(9))) == QLatin1String("Tool-Data");
    if (!schema.contains(QLatin1String("DIN_4000_Schema")) && !typeDocument)
        return -1;
    // A line 2 that opens the Tool-Data itself starts the tools at once.
    const bool ouvreOutils = Commun_XML::Mot_Tete(schema) == QLatin1String("Tool-Data") &&
                             !schema.endsWith(QLatin1Char('/'));
    if (vider) {
        AA_Module_Conversion::Vider_Librairie();
        Librairie().Ident.clear();
    }
    // The property names met are written to their list once, at the end.
    inifile::Batch lot;
    Lecteur l(codes, ouvreOutils ? 0 : -1, chemin);
    LECTURE_XML::Nommer_Controles(controles, chemin, &l.ignorees);
    const model::ComptesLibrairie avant = model::Noter_Comptes();
    try {
        // Each line decoded from a view of the file's bytes (no copy).
        QByteArrayView vue;
        QString ligne;
        // What follows the Tool-Data's end: the elements it opens must close.
        bool ouverte = false, finie = false;
        int apresFin = 0;
        while (lignes.next(vue)) {
            AA_Module_Conversion::Nettoie_Ligne_Octets_UTF8(vue, ligne);
            if (ligne.isEmpty() || ligne.indexOf(QLatin1Char('!')) == 1)
                continue;
            l.numeroLigne = lignes.lineNumber();
            if (finie)
                apresFin = std::max(0, apresFin + LECTURE_XML::Profondeur_Ligne(ligne));
            l.traiter(ligne);
            ouverte = ouverte || l.coupe();
            finie = ouverte && !l.coupe();
        }
        // A file that ends before its Tool-Data closes is cut: the tools
        // read whole stay, the caller says so.
        if (l.coupe()) {
            l.retirerEntreeCoupee();
            CompteRendu::Couper(chemin, lignes.lineNumber());
        } else if (apresFin > 0) {
            // An element opened after the Tool-Data's end: the file goes on
            // past it and stops before that element closes.
            CompteRendu::Couper(chemin, lignes.lineNumber());
        }
        // One box: how many values were left out, and the first of them;
        // the cutters the tables did not type or size, and what they lack.
        l.ignorees.conclure(chemin, false);
        QStringList boite;
        // The values rounded into a count come after the values left out.
        if (l.ignorees.aSignaler())
            boite << l.ignorees.message(chemin, l.refus);
        for (const auto& [classe, noms] : l.nonLues)
            boite << Ressource::MyLoadResString(TexteProprietesNonLues).arg(classe, noms.join(QStringLiteral(", ")));
        if (l.nbIncomplets > 0) {
            QString t = Ressource::MyLoadResString(TexteIncompletsTitre)
                            .arg(QDir::toNativeSeparators(chemin))
                            .arg(l.nbIncomplets);
            t += QStringLiteral("\r\n") + l.incomplets.join(QStringLiteral("\r\n"));
            if (l.nbIncomplets > l.incomplets.size())
                t += QStringLiteral("\r\n...");
            boite << t;
        }
        if (!boite.isEmpty())
            ui::msgBox(boite.join(QStringLiteral("\r\n\r\n")), ui::Buttons::Ok, ui::Icon::Exclamation);
        model::Signaler_Outils_Sans_Type(avant);
    } catch (const std::bad_alloc&) {
        // Out of memory: whoever started the read tells it and puts the library back.
        throw;
    } catch (const std::exception& e) {
        const auto* erreur = dynamic_cast<const vb::RuntimeError*>(&e);
        ModuleGeneral::Message_Statut(QStringLiteral("Erreur lecture fichier xml DIN4000 ") + chemin +
                                      QStringLiteral(" ligne ") + QString::number(lignes.lineNumber()) +
                                      QStringLiteral(" : ") +
                                      (erreur ? erreur->description() : QString::fromLocal8Bit(e.what())));
        return -1;
    }
    return l.total();
}

} // namespace LECTURE_XML_DIN4000
