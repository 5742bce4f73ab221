/*
 * Reads a tool database export in OPEN MIND's XML form into the tool library, one tag at a time.
 * Tables built at the top say, for the level the read stands in, which tags are known, what each
 * does and which level follows; the reader class looks a tag up there, carries out its action,
 * then changes level. Tools, turning holders and inserts go to element readers that share its
 * state object. Assemblies cite their parts by name and components look up gauge offsets among the
 * couplings, so those must come earlier in the file to be found.
 */
#include "formats/cam2/lecture_openmind.h"
#include "formats/cam2/lecture_openmind_machine.h"

#include "core/commun_xml.h"
#include "core/fonction_texte.h"
#include "core/lecture_xml.h"
#include "core/modulegeneral.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "cutting/gestion_conditions_usinage.h"
#include "formats/cam2/conversion_pouce.h"
#include "formats/cam2/ligne_ascii.h"
#include "model/aa_module_conversion.h"
#include "model/compte_rendu_lecture.h"
#include "model/nettoie_ligne_utf8.h"
#include "model/library.h"
#include "model/modulefolder.h"

#include <QFileInfo>
#include <QVarLengthArray>
#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace LECTURE_OPENMIND {

// Each row gives a tag, its action and the level that follows, where Reste keeps the current
// level. A name that ends in a slash is the empty form of a tag: it opens nothing, so it must not
// change level. A dialect appends its own rows to this list, as Dialecte_OMTDX does.
std::vector<Machine::Transition> Elements_Collection()
{
    using namespace Grammaire;
    using Machine::Reste;
    return {
        {"holder", Composant_Ouvert, Composant},
        {"extension", Composant_Ouvert, Composant},
        {"spindle", Composant_Ouvert, Composant},
        {"ncTool", Assemblage_Ouvert, Assemblage},
        {"tool", Element_Ouvert, ElementOutil},
        {"toolHolder", Element_Ouvert, ElementOutil},
        {"insert", Element_Ouvert, ElementOutil},
        {"coupling", Couplage_Librairie, CouplageLibrairie},
        {"material", Imbrique, Matiere},
        {"material/", Rien, Reste},
    };
}

// The order of these texts is a contract: Niveaux_Communs takes them by position, from 0 to 16,
// and Dialecte_OMTDX appends its own from 17 on. A text inserted in the middle would shift the
// messages of the levels after it, so a new shared text means renumbering both functions.
std::vector<std::string> Textes_Partages(const char* prefixe)
{
    std::vector<std::string> t;
    for (const char* suite :
         {"porte outil :", "param name Holder :", "informations Geometry : ", "coupling  :", "param name Coupling :",
          "Coupling : ", "PARAM Coupling : ", "param name NCTool :", "informations Components assemblage : ",
          "informations cuttingProfiles assemblage : ", "informations turningSetup assemblage : ",
          "turningSetup : ", "informations referencePoints : ", "informations matière : ",
          "PARAM informations matière : ", "informations matière outil : ", "PARAM informations matière outil : "})
        t.push_back(std::string(prefixe) + suite);
    return t;
}

namespace {

// Builds the levels that dialects have in common, with the differences between dialects taken from
// p: its texts, the optional drawing of a component, the effect of an assembly's comment and the
// collection ends known inside a material.
std::vector<Machine::Niveau> Niveaux_Communs(const Niveaux_Partages& p)
{
    using namespace Grammaire;
    using M = Machine::Niveau;
    using P = std::vector<Machine::Parametre>;
    using Machine::Inconnu;
    using Machine::Reste;
    using Machine::Retour;
    // The pointer leads into the caller's strings, so the vector behind p.textes has to stay alive
    // and unchanged for as long as the texts are used.
    const auto t = [&p](int i) { return (*p.textes)[size_t(i)].c_str(); };
    const auto param = Machine::Transition{"param", Parametre, Reste};
    const P objetCommentaire = {{"objGuid", Aucun}, {"comment", Aucun}};

    // The final true marks a sub-block: executer then remembers the level it leaves, and the
    // block's end tag, whose next level is Retour, goes back there. This is how one Geometrie or
    // Contour level can serve both components and tools.
    std::vector<Machine::Transition> composant = {param,
                                                  {"geometry", Geometrie_Ouverte, Geometrie, true},
                                                  {"cont2D", Contour_Ouvert, Contour, true}};
    if (p.dessinComposant)
        composant.push_back({"svg", Contour_SVG_Ouvert, ContourSVG, true});
    composant.insert(composant.end(), {
        {"coupling", Couplage_Ouvert, CouplageElement, true},
        {"/holder", Composant_Ferme, Collection},
        {"/extension", Composant_Ferme, Collection},
        {"/spindle", Composant_Ferme, Collection}});
    // A material may hold further materials. The inner tags keep the level and only move the depth
    // counter, so the end tag that finds the counter at 0 is the one that leaves for the
    // collection.
    std::vector<Machine::Transition> matiere = {
        param, {"material", Imbrique, Reste}, {"material/", Rien, Reste}, {"/material", Imbrique_Ferme, Reste}};
    // The end of a collection is also known here, so that it closes the folder and leaves the
    // level even when it arrives while a material is still open.
    matiere.insert(matiere.end(), p.finsCollections.begin(), p.finsCollections.end());

    // In each level the parameters with the effect Aucun are known but not kept. They have to be
    // listed all the same, because parametre reports a name it does not find here as an unknown
    // keyword.
    return {
        M{Composant, composant, Inconnu::Balise, t(0),
          {{"lengthOfUnit", Unite}, {"maxSpindleSpeed", VitesseMax}, {"objGuid", Guid}, {"comment", Commentaire},
           {"spindleSpeedFactor", Aucun}, {"planeFeedrateFactor", Aucun}, {"maxFeedrate", Aucun},
           {"cuttingLengthFactor", Aucun}, {"cuttingWidthFactor", Aucun}},
          t(1)},
        M{Geometrie,
          {{"cont2D", Contour_Ouvert, Contour, true}, {"/geometry", Rien, Retour}},
          Inconnu::Balise, t(2)},
        M{Contour, {{"elem2D", Element_2D, Reste}, {"/cont2D", Contour_Ferme, Retour}}, Inconnu::Interieur,
          p.texteContour},
        M{CouplageElement, {param, {"/coupling", Rien, Retour}}, Inconnu::Balise, t(3),
          {{"lengthOfUnit", Unite_Facteur}, {"class", Classe}, {"minDia", DiametreMin}, {"minLen", Aucun},
           {"maxLen", Aucun}, {"objGuid", Aucun}, {"gagePointOffset", Aucun}},
          t(4)},
        M{CouplageLibrairie, {param, {"/coupling", Rien, Collection}}, Inconnu::Balise, t(5),
          {{"class", Classe}, {"gagePointOffset", OffsetJauge}, {"comment", Commentaire},
           {"lengthOfUnit", Unite_Facteur}, {"objGuid", Aucun}},
          t(6)},
        M{Assemblage,
          {param,
           {"components", Rien, ListeComposants},
           {"cuttingProfiles", Bloc, ProfilsCoupe},
           {"turningSetups", Bloc, Reglages},
           {"referencePoints", Bloc, PointsReference},
           {"coolant", Bloc, ArrosageAssemblage},
           {"components/", Rien, Reste},
           {"cuttingProfiles/", Rien, Reste},
           {"turningSetups/", Rien, Reste},
           {"referencePoints/", Rien, Reste},
           {"coolant/", Rien, Reste},
           {"/ncTool", Assemblage_Ferme, Collection}},
          Inconnu::Balise, p.texteAssemblage,
          {{"lengthOfUnit", Unite}, {"objGuid", Guid}, {"gageLength", LongueurJauge}, {"usableLength", LongueurUtile},
           {"clearanceLength", Degagement}, {"maxSpindleSpeed", VitesseMax}, {"comment", p.commentaireAssemblage},
           {"toolLength", Aucun}, {"spindleSpeedFactor", Aucun}, {"planeFeedrateFactor", Aucun},
           {"maxFeedrate", Aucun}, {"toolReference", Aucun}, {"cuttingWidthFactor", Aucun},
           {"cuttingLengthFactor", Aucun}, {"settingLengthZ", Aucun}, {"settingLengthX", Aucun}},
          t(7), p.parametresAssemblageSansCasse},
        M{ListeComposants, {{"component", Composant_Liste, Reste}, {"component/", Rien, Reste}, {"/components", Rien, Assemblage}},
          Inconnu::Balise, t(8)},
        M{ProfilsCoupe, {{"cuttingProfile", Rien, Reste}, {"cuttingProfile/", Rien, Reste}, {"/cuttingProfiles", Rien, Assemblage}}, Inconnu::Balise,
          t(9)},
        M{Reglages,
          {param, {"turningSetup", Rien, Reste}, {"turningSetup/", Rien, Reste}, {"/turningSetup", Rien, Reste}, {"/turningSetups", Rien, Assemblage}},
          Inconnu::Balise, t(10),
          {{"lengthOfUnit", Aucun}, {"toolAngle", Aucun}, {"toolReference", Aucun}, {"freeXOffset", Aucun},
           {"freeZOffset", Aucun}, {"cuttingEdgePosition", Aucun}, {"dRegister", Aucun}, {"hRegister", Aucun},
           {"cRegister", Aucun}, {"insertReferenceAngle", Aucun}, {"invertTool", Aucun}, {"axialShift", Aucun},
           {"boringDiameter", Aucun}},
          t(11)},
        M{PointsReference, {{"referencePoint", Rien, Reste}, {"referencePoint/", Rien, Reste}, {"/referencePoints", Rien, Assemblage}},
          Inconnu::Balise, t(12)},
        M{ArrosageAssemblage, {{"/coolant", Rien, Assemblage}}},
        M{Matiere, matiere, Inconnu::Balise, t(13), objetCommentaire, t(14)},
        M{MatiereOutil, {param, {"/cuttingMaterial", Rien, Collection}}, Inconnu::Balise, t(15), objetCommentaire,
          t(16)},
        // An element whose reader takes every line (an insert).
        M{ElementComplet, {}},
        M{Saut, {}},
    };
}

} // namespace

// Joins a dialect's own levels with the shared ones into one table. The own levels come first and
// are taken over by move, so the caller's vector must not be used afterwards.
Machine::Dialecte Dialecte_Partage(std::vector<Machine::Niveau> propres, const Niveaux_Partages& partage,
                                   bool sansCasse)
{
    // The temporary list lives until the loop ends, so its levels can be moved out instead of
    // copied.
    for (Machine::Niveau& n : Niveaux_Communs(partage))
        propres.push_back(std::move(n));
    return Machine::Dialecte(std::move(propres), sansCasse);
}

namespace {

using Machine::Inconnu;
using Machine::Reste;
using Machine::Retour;
using namespace Grammaire;

// Common start of the messages for unknown items; each level adds its own words, then comes the
// tag or parameter that was not recognised.
const char* const Prefixe = "Mot clé inconnu lecture fichier HyperMILL xml pour ";

// The collections, whose start tags open folders.
const char* const NomsCollections[] = {"holders", "extensions", "spindles", "toolHolders", "ncTools", "tools",
                                       "inserts", "coolants", "depots", "cuttingMaterials", "technologyPurposes",
                                       "materials", "formulas", "couplings", "nctools"};
// An empty collection gets the action Rien: it adds no folder and no entry to the stack of open
// collections, since no end tag will come to take them off.
const char* const CollectionsVides[] = {"holders/", "extensions/", "spindles/", "toolHolders/", "ncTools/", "tools/",
                                        "inserts/", "coolants/", "depots/", "cuttingMaterials/",
                                        "technologyPurposes/", "materials/", "formulas/", "couplings/",
                                        "customDataClasses/"};

// Each name in NomsCollections needs its end here. Without it the folder levels pushed by the
// start tag would stay on the stack, and the elements after it would be filed in the wrong folder.
const char* const FinsCollections[] = {"/holders", "/extensions", "/spindles", "/toolHolders", "/ncTools", "/tools",
                                       "/inserts", "/coolants", "/depots", "/cuttingMaterials",
                                       "/technologyPurposes", "/materials", "/formulas", "/couplings", "/nctools"};

// The collection tags a level inside a collection knows: starts (when asked),
// ends and empty collections.
std::vector<Machine::Transition> Transitions_Collections(bool ouvrir)
{
    // The next level is Reste in all these rows, but for an end tag executer replaces it: back to
    // the root when no collection remains open, otherwise still in a collection.
    std::vector<Machine::Transition> t;
    if (ouvrir)
        for (const char* c : NomsCollections)
            t.push_back({c, Collection_Ouverte, Reste});
    for (const char* c : FinsCollections)
        t.push_back({c, Collection_Fermee, Reste});
    for (const char* c : CollectionsVides)
        t.push_back({c, Rien, Reste});
    return t;
}

// The words of a level: a line of the message table per unknown item.
std::string Texte(const char* suite) { return std::string(Prefixe) + suite; }

// Builds the table for the omtdx form of the file: the shared levels plus the root, collection,
// technology, formula, coolant, depot and tool element levels.
const Machine::Dialecte& Dialecte_OMTDX()
{
    using M = Machine::Niveau;
    using P = std::vector<Machine::Parametre>;
    // Static because the levels built below refer to these strings by pointer; a local vector
    // would leave them dangling once the function returns.
    static const std::vector<std::string> textes = [] {
        std::vector<std::string> t = Textes_Partages(Prefixe);
        for (const char* suite :
             {"informations technologie : ", "PARAM informations technologie : ", "informations Formule : ",
              "PARAM Formule : ", "informations coolant : ", "parametre coolant : ", "informations depotItem : ",
              "parametre depotItem : ", "Contour 2D :"})
            t.push_back(Texte(suite));
        return t;
    }();
    const auto t = [](int i) { return textes[size_t(i)].c_str(); };

    // Tags known inside a collection. The tags that open an element lead to its level, while the
    // start of a nested collection keeps the level and only makes the folder path longer.
    std::vector<Machine::Transition> collection = Elements_Collection();
    collection.insert(collection.end(), {
        {"coolant/", Rien, Reste},
        {"cuttingMaterial", Imbrique, MatiereOutil},
        {"technologyPurpose", Imbrique, Technologie},
        {"formula", Imbrique, Formule},
        {"coolant", Imbrique, Arrosage},
        {"depot", Imbrique, Depot},
        {"/depot", Rien, Reste},
        {"/omtdx", Racine_Fermee, AvantRacine}});
    for (const Machine::Transition& c : Transitions_Collections(true))
        collection.push_back(c);
    std::vector<Machine::Transition> racine = {
        {"container", Rien, Reste}, {"/container", Rien, Reste}, {"/omtdx", Racine_Fermee, AvantRacine}};
    // From the root a collection start moves on to the Collection level, unlike the same tag met
    // inside a collection, where the level is already the right one.
    for (const char* c : NomsCollections)
        racine.push_back({c, Collection_Ouverte, Collection});
    for (const char* c : CollectionsVides)
        racine.push_back({c, Rien, Reste});
    // Only the end tags and the empty forms, without the starts, for levels inside which a new
    // collection cannot open.
    std::vector<Machine::Transition> finsCollections = Transitions_Collections(false);
    const auto avec = [](std::vector<Machine::Transition> a, const std::vector<Machine::Transition>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const auto param = Machine::Transition{"param", Parametre, Reste};
    const P objetCommentaire = {{"objGuid", Aucun}, {"comment", Aucun}};

    std::vector<M> niveaux = {
        M{AvantRacine, {{"omtdx", Racine_Ouverte, Racine}}},
        M{Racine, racine},
        M{Collection, collection, Inconnu::BaliseLigne,
          "Mot clé inconnu lecture fichier HyperMILL xml niveau 0 : "},
        M{Technologie, avec({param, {"/technologyPurpose", Rien, Collection}}, finsCollections), Inconnu::Balise,
          t(17), objetCommentaire, t(18)},
        M{Formule, {param, {"/formula", Rien, Collection}}, Inconnu::Balise, t(19),
          {{"objGuid", Aucun}, {"formula", Aucun}, {"comment", Aucun}}, t(20)},
        M{Arrosage, {param, {"coolant", Imbrique, Reste}, {"coolant/", Rien, Reste}, {"/coolant", Imbrique_Ferme, Reste}}, Inconnu::Balise,
          t(21), {{"lengthOfUnit", Aucun}, {"objGuid", Aucun}}, t(22)},
        M{Depot,
          {param, {"depot", Imbrique, Reste}, {"/depot", Imbrique_Ferme, Reste}, {"depotItem", Rien, Reste},
           {"depotItem/", Rien, Reste}, {"depot/", Rien, Reste}, {"/depotItem", Rien, Reste}},
          Inconnu::Balise, t(23),
          {{"lengthOfUnit", Aucun}, {"ncNumber", Aucun}, {"id", Aucun}, {"name", Aucun}, {"objGuid", Aucun}}, t(24)},
        // An element of the element readers: the lines not listed go to them.
        M{ElementOutil,
          {{"geometry", Geometrie_Ouverte, Geometrie, true},
           {"cont2D", Contour_Ouvert, Contour, true},
           {"coupling", Couplage_Ouvert, CouplageElement, true}}},
    };
    // Built once and kept for the life of the process, because Langue_OMTDX stores its address.
    // The positions 17 to 25 used above and here follow the texts appended after the shared ones.
    static const Machine::Dialecte d =
        Dialecte_Partage(std::move(niveaux), {.textes = &textes,
                                              .texteContour = t(25),
                                              .texteAssemblage = "Mot clé inconnu lecture fichier XML Hypermill pour assemblé  :",
                                              .commentaireAssemblage = CommentaireDecode,
                                              .finsCollections = finsCollections});
    return d;
}

// How a coupling type word reads, per element.
enum Genre_Couplage { Inconnu_ = 0, Adaptateur = 1, Pince = 2, Frette = 3, Queue = 4, Autre = -1 };

// Two different answers must be kept apart: Inconnu_ is the word "unknown", a type the file may
// state, while Autre is a word not in this list, which callers report.
Genre_Couplage Genre_Type(const QString& type, Qt::CaseSensitivity casse = Qt::CaseSensitive)
{
    const auto est = [&](const char* mot) { return type.compare(QLatin1String(mot), casse) == 0; };
    if (est("unknown"))
        return Inconnu_;
    if (est("adaptator") || est("adaptor"))
        return Adaptateur;
    if (est("collet"))
        return Pince;
    if (est("shrinkFit"))
        return Frette;
    if (est("shank"))
        return Queue;
    return Autre;
}

// The last element of each name, as the look-ups by ident find it, kept
// up to date as elements are appended (a read only ever appends).
class Index_Noms {
public:
    // Returns the 1-based index of the element with this name, or 0 when there is none. One object
    // serves one array only, since it remembers how far that array has been indexed.
    template <typename T>
    int trouver(const VBArray<T>& elements, const QString& nom)
    {
        // Only what was appended since the last call is entered: with 3 elements indexed and 5 now
        // present, it adds numbers 4 and 5. A repeated name replaces the earlier index, so the
        // last one wins. An Ident changed after its element was indexed would not be noticed.
        for (; indexes < elements.count(); ++indexes)
            noms.insert(elements[indexes + 1].Ident, indexes + 1);
        return noms.value(nom, 0);
    }

private:
    QHash<QString, int> noms;
    // Number of elements already entered, and so also the index of the last of them.
    int indexes = 0;
};

// The state machine that reads the file. It holds the current level, the stack of levels to return
// to and the indexes of what is being filled in the library; the language object supplies the
// table, the words and the element readers.
class Lecteur {
public:
    // The language is kept by reference and must outlive the reader. The starting level is a
    // parameter because the root tag may already have been consumed with the XML declaration, in
    // which case the read starts at Racine.
    Lecteur(const Langue& langue, const QString& chemin, const QString& origine, int niveauDepart)
        : L(langue), d(*langue.table),
          casse(langue.sansCasse ? Qt::CaseInsensitive : Qt::CaseSensitive)
    {
        e.chemin = chemin;
        e.origine = origine;
        niveau = niveauDepart;
    }

    // State shared with the element readers: folder, unit factor, contour being built, counts and
    // line number. It is public because Lire_Lignes sets it up before the read and takes the
    // counts from it afterwards.
    Etat e;
    // One raw line of the file: decoded into the tag's own text (its buffer
    // used again from line to line), then read unless it is a comment.
    void lire(QByteArrayView brute);
    // Whether the read stands between two entries (before or at the root,
    // in a collection), not inside one.
    bool entreEntrees() const { return niveau == AvantRacine || niveau == Racine || niveau == Collection; }

private:
    const Langue& L;
    const Machine::Dialecte& d;
    Qt::CaseSensitivity casse;       // of tag names
    ToolListe& lib = Librairie();
    // Current level, which selects the rows of the table used for the next tag. The action of a
    // tag runs before this changes, so in the debut methods it still names the level that contains
    // the tag.
    int niveau = AvantRacine;
    std::vector<int> retours;        // levels that opened the sub-blocks in progress
    std::vector<int> niveauxDossier; // per open collection, the path levels it added
    int profondeur = 0;              // nested material, coolant or depot
    // The element being read.
    int composant = 0;
    // Index in lib.Tools of the assembly being read, 0 when none is open.
    int assemblage = 0;
    int cutter = 0;                  // the cutter an element reader fills
    // Set from the start tag of a tool, turning holder or insert to its end, null otherwise. It
    // points to the object that tenu owns, so the two are set and reset together.
    Element_Outil* element = nullptr;
    std::shared_ptr<Element_Outil> tenu; // kept while its element is read
    Genre genreElement = Genre::Outil;
    QString finElement;              // the end tag of the element or of the block passed over
    float hauteurComposant = 0;      // greatest height of the component's own contour
    // The coupling being read: its kind, and the coupling of the element it fills.
    int genreCouplage = 0;
    struct Cible {
        bool composant = false;  // else the element reader's cutter
        int index = 0;           // 0: no coupling to fill
        bool haut = true;        // CpUp, else CpDn
    } cible;
    // The coupling being read, looked up at each use (the arrays may grow).
    Coupling* cibleCouplage()
    {
        // Gives null when there is nothing to fill, which is the normal case after a coupling that
        // was refused or has no usable location. Callers test the result before writing.
        if (cible.composant && lib.Holders.valid(cible.index))
            return cible.haut ? &lib.Holders[cible.index].CpUp : &lib.Holders[cible.index].CpDn;
        if (!cible.composant && lib.Cutters.valid(cible.index))
            return &lib.Cutters[cible.index].CpUp;
        return nullptr;
    }
    // One tag object for the whole read. Its text and attributes are overwritten by the next line,
    // so a value needed later has to be copied.
    Balise b;
    // Two objects, one for cutters and one for components, since each counts its progress through
    // a single array.
    Index_Noms outils, composants;

    void traiter();
    void executer(const Machine::Transition& t);
    void parametre();
    void debutCollection();
    void finCollection();
    void debutComposant();
    void finComposant();
    void debutAssemblage();
    void finAssemblage();
    void composantListe();
    void debutGeometrie();
    void element2D();
    void finContour();
    void debutCouplage();
    void couplageLibrairie();
    void debutElement();
    void journal(const QString& m) const { e.journal(m); }
    void inconnu(const QString& contexte, const QString& item) const { journal(L.vocabulaire->prefixe + contexte + item); }
    bool est(const QString& nom, const char* mot) const { return nom.compare(QLatin1String(mot), casse) == 0; }
    VBArray<Coupling>& couplings() const { return L.couplings(); }
    float offsetJauge(const QString& nom) const
    {
        // The first coupling of that name gives the offset, and 0 is the answer when none matches.
        // Only couplings read so far are in the list.
        const VBArray<Coupling>& l = couplings();
        for (int i = 1; i <= l.count(); ++i)
            if (l[i].Name == nom)
                return l[i].GagePointOffset;
        return 0;
    }
    // The element is looked up by index at each use rather than kept as a pointer, which growth of
    // the library's array could invalidate.
    Holder* holder() { return lib.Holders.valid(composant) ? &lib.Holders[composant] : nullptr; }
    Tool* tool() { return lib.Tools.valid(assemblage) ? &lib.Tools[assemblage] : nullptr; }
    Cutter* outil() { return lib.Cutters.valid(cutter) ? &lib.Cutters[cutter] : nullptr; }
    float nombre(const QString& v, const QString& champ) const { return e.nombre(v, champ); }
};

// Handles one tag in the current level. A tag found in the table goes to executer; one that is not
// found goes to the element reader when a tool or insert is open, and is otherwise reported in the
// words of the level.
void Lecteur::traiter()
{
    const QString& ligne = b.ligne;
    // Before the root only the root's name is looked for; lines ahead of it are dropped without a
    // message. The version is taken here, while its tag is at hand.
    if (niveau == AvantRacine) {
        QString attributs;
        if (Commun_XML::Lire_Balise_Texte_Attributs(ligne, attributs).compare(L.racine, casse) == 0) {
            e.version = Version_OMTDX(ligne);
            niveau = Racine;
        }
        return;
    }
    // Taken apart into the same tag, whose list of attributes keeps its room.
    b.nom = Commun_XML::Decompose_Balise(ligne, b.nombre, b.attributs, b.fermee);
    // Passing over an element that has no reader: its content is not looked up, so it gives no
    // messages, and the matching end tag returns to the collection.
    if (niveau == Saut) {
        if (b.nom.compare(finElement, casse) == 0)
            niveau = Collection;
        return;
    }
    // The table comes first even inside a tool, so geometry, contour and coupling tags get the
    // shared treatment and just the rest reaches the element reader.
    const Machine::Transition* t = d.transition(niveau, b.nom);
    if (t == nullptr) {
        if (niveau == ElementOutil || niveau == ElementComplet) {
            // The end tag of the element is not in the table, since it depends on what was opened;
            // it is compared with the one debutElement stored. The reader finishes first, then the
            // pointer and its owner are dropped, because fin still needs the object.
            if (b.nom.compare(finElement, casse) == 0) {
                element->fin(e);
                // The unit factor belongs to the element that set it. Left in place, it would
                // carry over to the next element that states no unit.
                e.facteurUnite = 1;
                element = nullptr;
                tenu.reset();
                cutter = 0;
                niveau = Collection;
            } else {
                element->ligne(e, b);
            }
            return;
        }
        // Whether and how an unknown tag is told depends on the level; an empty message means it
        // is passed over in silence.
        if (const Machine::Niveau* n = d.niveau(niveau)) {
            const QString m = Machine::Message_Inconnu(*n, b.nom, ligne);
            if (!m.isEmpty())
                journal(m);
        }
        return;
    }
    executer(*t);
}

// Carries out the action of a row, then settles the level. An action may replace the next level
// given by the table, which is why the level is written at the very end.
void Lecteur::executer(const Machine::Transition& t)
{
    // Many cases below set this back to Reste for a self-closed tag: no end tag will follow it, so
    // entering the level would leave the read stuck there.
    int suivant = t.suivant;
    switch (Action(t.action)) {
    case Rien: break;
    case Racine_Ouverte: break;
    // Stacks and folder are emptied whatever was still open, so nothing carries over past the end
    // of the root.
    case Racine_Fermee:
        e.dossier.clear();
        niveauxDossier.clear();
        retours.clear();
        break;
    case Collection_Ouverte:
        debutCollection();
        if (b.fermee)
            suivant = Reste;
        break;
    case Collection_Fermee:
        // The order counts: the test on the next line looks at the stack after this collection has
        // been taken off it.
        finCollection();
        suivant = niveauxDossier.empty() ? Racine : Collection;
        break;
    case Composant_Ouvert:
        debutComposant();
        // A component written as a single tag is opened and closed at once, so it still gets its
        // unit handling and its place as the selected component.
        if (b.fermee) {
            finComposant();
            suivant = Reste;
        }
        break;
    case Composant_Ferme: finComposant(); break;
    case Assemblage_Ouvert:
        debutAssemblage();
        if (b.fermee) {
            finAssemblage();
            suivant = Reste;
        }
        break;
    case Assemblage_Ferme: finAssemblage(); break;
    case Geometrie_Ouverte:
        debutGeometrie();
        if (b.fermee)
            suivant = Reste;
        break;
    case Contour_Ouvert:
        // Each contour starts with no points and no height, so nothing is carried over from the
        // one before.
        e.contour = VBArray<ProfilPoint>();
        e.hauteurMax = 0;
        if (b.fermee) {
            finContour();
            suivant = Reste;
        }
        break;
    case Element_2D: element2D(); break;
    case Contour_Ferme: finContour(); break;
    case Couplage_Ouvert:
        debutCouplage();
        if (b.fermee)
            suivant = Reste;
        break;
    case Couplage_Librairie:
        couplageLibrairie();
        if (b.fermee)
            suivant = Reste;
        break;
    case Composant_Liste: composantListe(); break;
    case Parametre: parametre(); break;
    // The first material, coolant or depot enters its level with the depth at 0; a nested one
    // keeps the level and adds 1. Two nested tags go 0, then 1; the first end tag brings 1 back to
    // 0 and stays, the second finds 0 and leaves for the collection. A self-closed tag counts for
    // nothing.
    case Imbrique:
        if (b.fermee)
            suivant = Reste;
        else if (t.suivant == Reste)
            ++profondeur;
        else
            profondeur = 0;
        break;
    // While the depth is above 0 the end tag closes an inner block and the level from the table,
    // Reste, stands.
    case Imbrique_Ferme:
        if (profondeur > 0)
            --profondeur;
        else
            suivant = Collection;
        break;
    // Returns at once because debutElement sets the level itself: it depends on the kind of
    // element and on whether a reader exists for it.
    case Element_Ouvert: debutElement(); return;
    case Bloc:
        if (b.fermee)
            suivant = Reste;
        break;
    // A drawing starts clean in the same way as a contour, and also forgets the name of the last
    // group.
    case Dessin_Ouvert:
    case Contour_SVG_Ouvert:
        e.contour = VBArray<ProfilPoint>();
        e.hauteurMax = 0;
        e.groupe.clear();
        if (b.fermee)
            suivant = Reste;
        break;
    case Groupe_Ouvert:
        e.contour = VBArray<ProfilPoint>();
        e.hauteurMax = 0;
        // The group's name is taken only when id is its first attribute; otherwise it is left
        // empty.
        e.groupe = b.nomAttribut(1) == QLatin1String("id") ? b.valeurAttribut(1) : QString();
        break;
    case Trace_SVG:
        // Not all languages have to supply a drawing reader; without one the traced shapes are
        // ignored.
        if (L.trace)
            L.trace(e, b);
        break;
    case Groupe_Ferme:
        // Called before the group name is cleared, so that the element reader can still find it in
        // the state.
        if (element)
            element->fin_dessin(e);
        e.groupe.clear();
        break;
    }
    // Going back takes the level from the stack. For a contour inside the geometry of a component
    // the stack holds Composant then Geometrie: the end of the contour returns to Geometrie, the
    // end of the geometry to Composant. With an empty stack the read falls back to the collection.
    if (suivant == Retour) {
        suivant = retours.empty() ? Collection : retours.back();
        if (!retours.empty())
            retours.pop_back();
    } else if (t.sousBloc && suivant != Reste) {
        // What is pushed is the level being left, not the one entered. A self-closed sub-block
        // pushes nothing, since nothing would pop it.
        retours.push_back(niveau);
    }
    if (suivant != Reste)
        niveau = suivant;
}

// --- Folders -----------------------------------------------------------------------

void Lecteur::debutCollection()
{
    // At the root a collection without attributes is filed under its own tag name, which counts as
    // one level of path. Whether that folder is also created in the library depends on the
    // language.
    if (niveau == Racine && b.nombre == 0) {
        if (!b.fermee) {
            e.dossier = b.nom;
            niveauxDossier.push_back(1);
            if (L.dossiersRacine)
                ModuleFolder::Ajouter_Folder(b.nom);
        }
        return;
    }
    int ajoutes = 0;
    for (int i = 1; i <= b.nombre; ++i) {
        // Attributes other than the folder are passed over.
        if (b.nomAttribut(i) != QLatin1String("folder"))
            continue;
        const QString v = b.valeurAttribut(i);
        const QString chemin = e.dossier.isEmpty() ? v : e.dossier + QLatin1Char('/') + v;
        // Each level of the path is a folder of its own, so that the tree
        // can hang the folder under its parents.
        ModuleFolder::Creer_Chemin_Folder(chemin);
        if (!b.fermee) {
            e.dossier = chemin;
            // Counts the path levels this tag adds, for finCollection to remove as many. With the
            // current folder "holders", a folder attribute "a/b" gives "holders/a/b" and adds 1 +
            // 1 = 2.
            ajoutes += int(v.count(QLatin1Char('/'))) + 1;
        }
    }
    // Pushed even when nothing was added: each open collection must own one entry, otherwise an
    // end tag would take off the levels of its parent.
    if (!b.fermee)
        niveauxDossier.push_back(ajoutes);
}

void Lecteur::finCollection()
{
    // A collection end takes off what its own start tag added.
    int n = 1;
    if (!niveauxDossier.empty()) {
        n = niveauxDossier.back();
        niveauxDossier.pop_back();
    }
    // One step removes the last part of the path: with 2 levels to remove, "holders/a/b" becomes
    // "holders/a", then "holders".
    for (int i = 0; i < n; ++i)
        e.dossier = Fonction::Texte_Avant_Dernier(e.dossier, QStringLiteral("/"));
    // Once the last collection is closed the folder is emptied outright, whatever the cutting
    // above left of it.
    if (niveauxDossier.empty())
        e.dossier.clear();
    // The end of a collection can arrive inside a nested material, so the depth is reset here for
    // the next one.
    profondeur = 0;
}

// --- Components ----------------------------------------------------------------------

void Lecteur::debutComposant()
{
    Holder h;
    // The name is taken only when it is the single attribute of the tag.
    if (b.nombre == 1 && b.nomAttribut(1) == QLatin1String("name"))
        h.Ident = b.valeurAttribut(1);
    if (est(b.nom, "holder")) {
        h.Type = QStringLiteral("BASICHOLDER");
        h.NumTyp = 1;
    } else if (est(b.nom, "extension")) {
        h.Type = QStringLiteral("TOOLHOLDER");
        h.NumTyp = 3;
    } else {
        // The table sends three tags here, so what is neither a holder nor an extension is a
        // spindle.
        h.Type = QStringLiteral("SPINDLE");
        h.NumTyp = 6;
    }
    h.AssemblyOnly = 0;
    h.OrigineFolder = e.dossier;
    h.OriginalFile = e.origine;
    // The component enters the library at its start tag; the parameters and contours that follow
    // fill it in place through this index.
    composant = lib.addListedHolder(h);
    ++e.nbComposants;
    hauteurComposant = 0;
    // Returns left over from a block that was not closed would send the end of a later geometry to
    // the wrong level.
    retours.clear();
}

// Completes the component once all its parameters, couplings and contours are in: missing length
// first, then unit conversion, then selection.
void Lecteur::finComposant()
{
    Holder* h = holder();
    if (h == nullptr)
        return;
    // A component without a length gets the height of its own contour plus the gauge offset of its
    // upper coupling: a height of 80 and an offset of 5 give 85. This comes before the conversion
    // below, because contour points are stored in the file's unit and must be converted once,
    // together with the rest.
    if (h->Length == 0) {
        h->Length = hauteurComposant > 0 ? hauteurComposant : 0;
        h->Length += offsetJauge(h->CpUp.Name);
    }
    // The library holds millimetres: a component of another unit is
    // converted, its couplings' diameters too (an open range stays open).
    if (!h->Unit.isEmpty() && h->Unit != QLatin1String("MM")) {
        const LECTURE_FUSION360::Refus_Pouce refus = LECTURE_FUSION360::Refus_Pouce_Rapport(e.nombres, e.numeroLigne);
        *h = LECTURE_FUSION360::Conversion_Pouce_Composant(*h, refus);
        // The open range is the value 9999 that debutCouplage sets as greatest diameter;
        // multiplying it would turn it into an ordinary limit.
        for (const auto& [c, nom] : {std::pair{&h->CpUp, "CpUp"}, std::pair{&h->CpDn, "CpDn"}}) {
            const QString n = QLatin1String(nom);
            LECTURE_FUSION360::Pouce_Mm(c->Diam, n + QStringLiteral(".Diam"), refus);
            LECTURE_FUSION360::Pouce_Mm(c->MinDiam, n + QStringLiteral(".MinDiam"), refus);
            if (c->MaxDiam != 9999)
                LECTURE_FUSION360::Pouce_Mm(c->MaxDiam, n + QStringLiteral(".MaxDiam"), refus);
        }
        // Whatever word the file used for a unit other than millimetres, the component now carries
        // this one. The lengths themselves are already in millimetres.
        h->Unit = QStringLiteral("IN");
    }
    e.facteurUnite = 1;
    // The component just read becomes the selected one, and the tool and assembly selections are
    // cleared with it.
    lib.Sel_Comp = composant;
    lib.Sel_Tool = 0;
    lib.Sel_Assm = 0;
    composant = 0;
}

// --- Assemblies ----------------------------------------------------------------------

void Lecteur::debutAssemblage()
{
    // The assembly is added empty and then filled in the library, so the parameters that follow
    // can reach it by its index. Attributes other than name, ncNumber and id are reported.
    Tool nouveau;
    nouveau.OrigineFolder = e.dossier;
    nouveau.OriginalFile = e.origine;
    assemblage = lib.addTool(nouveau);
    Tool& t = lib.Tools[assemblage];
    for (int i = 1; i <= b.nombre; ++i) {
        const QString n = b.nomAttribut(i), v = b.valeurAttribut(i);
        if (n == QLatin1String("name"))
            t.Ident = v;
        else if (n == QLatin1String("ncNumber"))
            t.Number = vb::CLng(e.entier(v, n));
        else if (n == QLatin1String("id"))
            t.IDN = v;
        else
            journal(L.texteNcTool + n);
    }
}

namespace {
// The factor that brings an assembly's lengths, as its file gives them, to
// millimetres.
float facteurAssemblage(const Tool& t)
{
    // An assembly that states no unit counts as millimetres; a unit other than MM counts as
    // inches.
    return t.Unit.isEmpty() || t.Unit == QLatin1String("MM") ? 1.0f : LECTURE_FUSION360::PouceMm;
}
} // namespace

// Links one line of an assembly's component list to the library. The part is found by name among
// the cutters or components read so far; one that is missing is reported and leaves the assembly
// without it. Types other than tool and holder are passed over.
void Lecteur::composantListe()
{
    Tool* t = tool();
    if (t == nullptr)
        return;
    const QString type = b.valeur(QStringLiteral("type"));
    const QString nom = b.valeur(QStringLiteral("name"));
    const float portee = nombre(b.valeur(QStringLiteral("reach")), QStringLiteral("reach"));
    const auto nonTrouve = [this, &nom] {
        journal(QStringLiteral("Composant : ") + nom + QStringLiteral(" non trouvé dans la base pour ajout Nctool ") +
                L.logiciel);
    };
    if (type == QLatin1String("tool")) {
        const int c = outils.trouver(lib.Cutters, nom);
        if (c == 0) {
            nonTrouve();
            return;
        }
        const Cutter& outil = lib.Cutters[c];
        t->CutterIndex = c;
        t->NumType = outil.NumType;
        // A reach above 0 replaces the value that a clearanceLength parameter may have given
        // before.
        if (portee > 0)
            t->LengthOutPut = portee;
        // The gauge length is in the assembly's unit, the cutter already in
        // millimetres: the stack length is worked out in millimetres.
        t->LengthToolHolder = t->Length * facteurAssemblage(*t) - outil.Length;
        // Holder listed before the tool: with a single holder that has no length of its own, the
        // whole stack length is attributed to it. A gauge length of 6 inches and a cutter of 100
        // mm give 6 × 25.4 − 100 = 52.4 mm. If the gauge length has not been read yet the result
        // is not positive and the holder is left alone.
        if (t->NbHolder == 1 && t->LengthToolHolder > 0 && lib.Holders.valid(t->HolderList[1]) &&
            lib.Holders[t->HolderList[1]].Length == 0)
            lib.Holders[t->HolderList[1]].Length = t->LengthToolHolder;
    } else if (type == QLatin1String("holder")) {
        const int h = composants.trouver(lib.Holders, nom);
        if (h == 0) {
            nonTrouve();
            return;
        }
        t->HolderList.append(h);
        t->NbHolder = t->HolderList.count();
        // The other order, holder listed after the tool: the stack length is already known and
        // goes to a holder that has none. The new length stays with the library component, so
        // other assemblies that use it see it too.
        if (lib.Holders[h].Length == 0 && t->LengthToolHolder > 0)
            lib.Holders[h].Length = t->LengthToolHolder;
    }
}

// Closes the assembly: takes what is missing from its cutter, brings its lengths to millimetres
// and selects it.
void Lecteur::finAssemblage()
{
    Tool* t = tool();
    if (t == nullptr)
        return;
    // An assembly whose tool was not found stays, without a cutter.
    if (lib.Cutters.valid(t->CutterIndex)) {
        // The cutter's name is used only when the assembly has none, while its type number is
        // always taken over.
        const Cutter& c = lib.Cutters[t->CutterIndex];
        if (t->Ident.isEmpty())
            t->Ident = c.Ident;
        t->NumType = c.NumType;
    } else {
        t->CutterIndex = 0;
        t->NumType = 0;
    }
    // The unit word still means inches after the conversion, so a second pass would convert again;
    // the index reset at the end of this method prevents that.
    if (facteurAssemblage(*t) != 1) {
        // Each length read in the file's unit, once; the stack length is
        // in millimetres already.
        for (float* l : {&t->Length, &t->UseableLen, &t->LengthOutPut})
            *l *= LECTURE_FUSION360::PouceMm;
        t->Unit = QStringLiteral("IN");
    }
    // Done after the conversion, so that the copied length is in millimetres as well.
    if (t->SettingLen == 0)
        t->SettingLen = t->Length;
    e.facteurUnite = 1;
    lib.Sel_Assm = assemblage;
    lib.Sel_Comp = 0;
    lib.Sel_Tool = 0;
    assemblage = 0;
}

// --- Parameters ----------------------------------------------------------------------

void Lecteur::parametre()
{
    // Reads a param tag according to the current level: the table gives the effect of the name,
    // and the effect writes to whichever object is open. A name the level does not list is
    // reported.
    const Param p = Lire_Param(b);
    // A param without a name attribute in first place is ignored; one whose name is present but
    // empty goes on to the look-up.
    if (p.nom.isEmpty() && b.nomAttribut(1) != QLatin1String("name"))
        return;
    const Machine::Parametre* def = d.parametre(niveau, p.nom);
    if (def == nullptr) {
        if (const Machine::Niveau* n = d.niveau(niveau))
            journal(QString::fromUtf8(n->texteParametre) + p.nom);
        return;
    }
    // At most one of these three targets is set, according to the level. This lets one effect,
    // such as the comment, serve components, assemblies and library couplings without knowing
    // which it has.
    Holder* h = niveau == Composant ? holder() : nullptr;
    Tool* t = niveau == Assemblage ? tool() : nullptr;
    // The library coupling being read is the last of the list, where couplageLibrairie has just
    // appended it.
    Coupling* entree =
        niveau == CouplageLibrairie && couplings().count() > 0 ? &couplings()[couplings().count()] : nullptr;
    switch (Effet(def->effet)) {
    case Aucun: break;
    case Unite: {
        // Letter case does not matter here: "mm" and "MM" both give 1, and another word is taken
        // for inches. The unit is also stored on the element, for the conversion at its end.
        const float facteur = p.valeur.toUpper() == QLatin1String("MM") ? 1.0f : LECTURE_FUSION360::PouceMm;
        if (h)
            h->Unit = p.valeur.toUpper();
        if (t)
            t->Unit = p.valeur.toUpper();
        e.facteurUnite = facteur;
        break;
    }
    case Unite_Facteur:
        // Compared as written: "MM" is no millimetre here.
        e.facteurUnite = p.valeur == QLatin1String("mm") ? 1.0f : LECTURE_FUSION360::PouceMm;
        break;
    case VitesseMax:
        if (h)
            h->MaxSpindleSpeed = nombre(p.valeur, p.nom);
        if (t)
            t->MaxSpindleSpeed = h ? h->MaxSpindleSpeed : nombre(p.valeur, p.nom);
        break;
    case Guid:
        if (h)
            h->UID = p.valeur;
        if (t)
            t->UID = p.valeur;
        break;
    case Commentaire:
        if (h)
            h->Remark = p.valeur;
        if (t)
            t->Remark = p.valeur;
        if (entree)
            entree->Remark = p.valeur;
        break;
    // Differs from the plain comment in that character entities are decoded before the text is
    // stored.
    case CommentaireDecode:
        if (t)
            t->Remark = Decode_Entites(p.valeur);
        break;
    case Classe:
        // For a library coupling the class becomes the name that offsetJauge looks for. For a
        // coupling of an element it replaces the name only for the kinds 1 to 3, so an unknown
        // type or a shank keeps what it has.
        if (entree)
            entree->Name = p.valeur;
        else if (Coupling* c = cibleCouplage(); c && genreCouplage >= Adaptateur && genreCouplage <= Frette)
            c->Name = p.valeur;
        break;
    case DiametreMin:
        // Without a target, or for an unknown type or a shank, the value is dropped without a
        // message.
        if (Coupling* c = cibleCouplage(); c && genreCouplage >= Adaptateur && genreCouplage <= Frette)
            c->MinDiam = nombre(p.valeur, p.nom);
        break;
    case OffsetJauge:
        if (entree)
            entree->GagePointOffset = nombre(p.valeur, p.nom);
        break;
    case LongueurJauge:
        if (t)
            t->Length = nombre(p.valeur, p.nom);
        break;
    case LongueurUtile:
        if (t)
            t->UseableLen = nombre(p.valeur, p.nom);
        break;
    case Degagement:
        if (t)
            t->LengthOutPut = nombre(p.valeur, p.nom);
        break;
    }
}

// --- Geometry and contours -------------------------------------------------------------

void Lecteur::debutGeometrie()
{
    // The level still names the parent of the geometry, since executer changes it after this call.
    const bool composantOuvert = niveau == Composant;
    for (int i = 1; i <= b.nombre; ++i) {
        const QString n = b.nomAttribut(i);
        if (n != QLatin1String("name") && n != QLatin1String("active") && n != QLatin1String("withCoupling") &&
            n != QLatin1String("objGuid"))
            inconnu(composantOuvert ? QStringLiteral("param geometry Holder:") : QStringLiteral("param geometry :"), n);
    }
    // Inside a tool or turning holder the reader of the element also gets the tag, to take what it
    // needs from the attributes.
    if (!composantOuvert && element)
        element->geometrie(e, b);
}

// Adds one line or arc to the current contour, in two passes: the coordinates are all read and
// checked first, then the points are made. A refused element therefore leaves no half-made point
// behind.
void Lecteur::element2D()
{
    if (b.nomAttribut(1) != QLatin1String("type"))
        return;
    const QString type = b.valeurAttribut(1);
    const bool ligne = type == QLatin1String("line");
    const bool ccw = type == QLatin1String("ccwarc");
    if (!ligne && !ccw && type != QLatin1String("cwarc")) {
        inconnu(QStringLiteral("param CONTOUR2D :"), type);
        return;
    }
    // Each coordinate is read whole: an element with one that is not a
    // number, or that no Single holds, is left out whole (a point at 0 would
    // bend the contour) and each such value named in the read's report.
    // Each is read once: the points below take the values read here (an
    // empty one reads 0).
    bool refuse = false;
    // One place more than there are attributes, since they are numbered from 1; the type sits at 1
    // and the coordinates start at 2.
    QVarLengthArray<float, 8> valeurs(b.nombre + 1);
    for (int i = 2; i <= b.nombre; ++i) {
        valeurs[i] = 0;
        const QString n = b.nomAttribut(i);
        // Keeps the two-letter names made of s, e or c followed by x or y, such as sx or ey. Other
        // attributes are not read as numbers and cannot cause a refusal.
        if (n.size() != 2 || !QStringLiteral("sec").contains(n[0]) || !QStringLiteral("xy").contains(n[1]))
            continue;
        const Fonction::Nombre_Lu lu = Fonction::Lire_Nombre_Simple(b.valeurAttribut(i));
        if (lu.ok()) {
            valeurs[i] = float(lu.valeur);
            continue;
        }
        // An empty value is no error: it keeps the 0 set above.
        if (lu.etat == Fonction::Nombre_Lu::Vide)
            continue;
        refuse = true;
        if (e.nombres)
            e.nombres->refuser(lu, e.numeroLigne, n, b.valeurAttribut(i));
    }
    if (refuse)
        return;
    VBArray<ProfilPoint>& c = e.contour;
    const auto ajouter = [&c](const QString& kind) {
        ProfilPoint p;
        p.Kind = kind;
        c.append(p);
    };
    // An arc is stored as two points, its centre with the turning direction and then its end. Both
    // are added before the attributes are gone through, so the centre can be filled wherever cx
    // and cy stand in the list.
    if (!ligne) {
        ProfilPoint centre;
        centre.Kind = QStringLiteral("M");
        centre.ArcDir = ccw ? QStringLiteral("CCW") : QStringLiteral("CW");
        c.append(centre);
        ajouter(QStringLiteral("C"));
    }
    // The centre is the point before the last: with 5 points after the two additions it is number
    // 4 and the end is number 5. The value serves arcs only.
    const int centre = c.count() - 1;
    // The x of a line's start or end adds a point and the y that follows completes it, so x must
    // come before y. A line from 0, 0 to 10, 50 gives two points and raises the greatest height to
    // at least 50. Heights are taken from end points only.
    for (int i = 2; i <= b.nombre; ++i) {
        const QString n = b.nomAttribut(i);
        const float v = valeurs[i];
        if ((ligne || ccw) && (n == QLatin1String("sx") || (ligne && n == QLatin1String("ex")))) {
            ajouter(QStringLiteral("C"));
            c[c.count()].X = v;
        } else if ((ligne || ccw) && n == QLatin1String("sy") && c.count() > 0) {
            c[c.count()].Y = v;
        } else if (n == QLatin1String("ex") && c.count() > 0) {
            c[c.count()].X = v;
        } else if (n == QLatin1String("ey") && c.count() > 0) {
            c[c.count()].Y = v;
            e.hauteurMax = std::max(e.hauteurMax, c[c.count()].Y);
        } else if (!ligne && n == QLatin1String("cx") && c.valid(centre)) {
            c[centre].X = v;
        } else if (!ligne && n == QLatin1String("cy") && c.valid(centre)) {
            c[centre].Y = v;
        }
    }
}

// Hands the finished contour to its owner. It runs before executer pops the return stack, which is
// what tells who the owner is.
void Lecteur::finContour()
{
    const int ouvreur = retours.empty() ? Collection : retours.back();
    const bool dansGeometrie = ouvreur == Geometrie;
    // The top of the stack is the level that opened the contour. When that is a geometry, the
    // element is one entry lower: a stack of Composant then Geometrie gives Composant, and one
    // that holds Composant alone gives the same.
    const int element_ = dansGeometrie && retours.size() >= 2 ? retours[retours.size() - 2] : ouvreur;
    if (element_ == Composant) {
        if (Holder* h = holder()) {
            // A later contour of the same component replaces the earlier one, points, count and
            // height together.
            h->Profil = e.contour;
            h->NbProfil = e.contour.count();
            h->TotalLen = e.hauteurMax;
            hauteurComposant = e.hauteurMax;
        }
    } else if (element_ == ElementOutil && element) {
        // The contour itself stays in the shared state; the reader is told whether it came from a
        // geometry block or stood directly in the element.
        element->fin_contour(e, dansGeometrie);
    }
}

// --- Couplings -------------------------------------------------------------------------

void Lecteur::debutCouplage()
{
    // The target is cleared first, so that parameters of a coupling refused below are dropped and
    // do not land on the previous coupling.
    genreCouplage = 0;
    cible = Cible();
    if (b.nomAttribut(1) != QLatin1String("type"))
        return;
    const QString type = b.valeurAttribut(1);
    // Location and class are read by position, second and third; at another place in the tag they
    // count as absent.
    const QString lieu = b.nomAttribut(2) == QLatin1String("location") ? b.valeurAttribut(2) : QString();
    const QString classe = b.nomAttribut(3) == QLatin1String("class") ? b.valeurAttribut(3) : QString();
    const Genre_Couplage g = Genre_Type(type);
    genreCouplage = g == Autre ? 0 : int(g);
    const bool haut = lieu == QLatin1String("top");
    if (niveau == Composant) {
        Holder* h = holder();
        // A component accepts neither a shank nor an unlisted word; both are reported and the
        // coupling is left without a target.
        if (g == Queue || g == Autre) {
            inconnu(QStringLiteral("param Coupling Holder :"), type);
            return;
        }
        // A component has two couplings, and without a location of top or bottom there is no
        // telling which one is meant.
        if (h == nullptr || (!haut && lieu != QLatin1String("bottom")))
            return;
        Coupling& c = haut ? h->CpUp : h->CpDn;
        switch (g) {
        case Inconnu_:
            c.Type = QStringLiteral("CLAMP");
            // This value marks a range with no upper limit; finComposant leaves it out of the unit
            // conversion.
            c.MaxDiam = 9999;
            break;
        case Adaptateur: c.Type = QStringLiteral("FORM"); break;
        case Pince: c.Type = QStringLiteral("CLAMP"); break;
        default: c.Type = QStringLiteral("COMBI"); break;
        }
        // Without a class the type word serves as name: a collet with no class is named "collet".
        // A class parameter read later can still replace it for the kinds 1 to 3.
        c.Name = classe.isEmpty() ? type : classe;
        cible = Cible{true, composant, haut};
        return;
    }
    // A tool or a turning holder: the cutter the element reader fills.
    const bool porte = genreElement == Genre::PorteOutil;
    // A turning holder accepts fewer types than a tool: shrinkFit and shank are known for tools
    // only.
    const bool connu = g == Inconnu_ || g == Pince || type == QLatin1String("adaptator") ||
                       (!porte && (g == Frette || g == Queue));
    if (!connu) {
        inconnu(porte ? QStringLiteral("param Coupling ToolHolder :") : QStringLiteral("param Coupling Outil :"), type);
        return;
    }
    Cutter* o = outil();
    // Cutters keep just the upper coupling, so one at another location is ignored.
    if (o == nullptr || !haut)
        return;
    if (g == Inconnu_)
        o->CpUp.Type.clear();
    else if (g == Adaptateur)
        o->CpUp.Type = QStringLiteral("FORM");
    else if (g == Pince)
        o->CpUp.Type = QStringLiteral("CLAMP");
    else
        o->CpUp.Type = QStringLiteral("COMBI");
    // Here the class attribute names the coupling of a turning holder, not that of a tool.
    if (porte && !classe.isEmpty())
        o->CpUp.Name = classe;
    cible = Cible{false, cutter, true};
}

// Adds a coupling to the list that offsetJauge searches. Its name and offset are still missing at
// this point and come from the param tags that follow.
void Lecteur::couplageLibrairie()
{
    Coupling c;
    if (b.nomAttribut(1) == QLatin1String("type")) {
        const QString type = b.valeurAttribut(1);
        const Genre_Couplage g =
            Genre_Type(type, L.couplageSansCasse ? Qt::CaseInsensitive : Qt::CaseSensitive);
        if (g == Inconnu_ || g == Pince)
            c.Type = QStringLiteral("CLAMP");
        else if (g == Adaptateur)
            c.Type = QStringLiteral("FORM");
        else if (g == Frette)
            c.Type = QStringLiteral("COMBI");
        else
            inconnu(QStringLiteral("param Coupling general :"), type);
    }
    // Appended even when the type was missing or not recognised: the parameters that follow write
    // to the last entry, and would otherwise overwrite the coupling before it.
    couplings().append(c);
}

// --- Tools, turning holders and inserts --------------------------------------------------

void Lecteur::debutElement()
{
    // Chooses the reader for a tool, turning holder or insert, lets it create its entry and sets
    // the level in which its lines will be read.
    Elements_Outils& r = L.elements();
    std::shared_ptr<Element_Outil> lecteur;
    if (L.attributsSansCasse)
        for (int i = 1; i <= b.nombre && i < b.attributs.size(); ++i)
            b.attributs[i].Nom = b.attributs[i].Nom.toLower();
    if (est(b.nom, "tool")) {
        genreElement = Genre::Outil;
        lecteur = r.outil;
    } else if (est(b.nom, "toolHolder")) {
        genreElement = Genre::PorteOutil;
        lecteur = r.porteOutil;
    } else {
        genreElement = Genre::Plaquette;
        lecteur = r.plaquette;
    }
    // Built from the tag as written; traiter compares it with the case rule of the language.
    finElement = QLatin1Char('/') + b.nom;
    retours.clear();
    // No reader for this kind of element: it is reported once by name, and its content is passed
    // over up to the end tag. A self-closed one has no content, so the level stays.
    if (!lecteur) {
        journal(QStringLiteral("Élément ") + b.nom + QStringLiteral(" non lu fichier ") + L.fichier + QStringLiteral(" : ") +
                b.valeur(QStringLiteral("name")));
        if (!b.fermee)
            niveau = Saut;
        return;
    }
    // Shares ownership of the reader for as long as the element is open, so that the plain pointer
    // beside it stays valid.
    tenu = lecteur;
    element = lecteur.get();
    cutter = element->debut(e, b);
    // The same closing steps as traiter takes on an end tag, done at once since none will come.
    // The level is left at the collection.
    if (b.fermee) {
        element->fin(e);
        e.facteurUnite = 1;
        element = nullptr;
        tenu.reset();
        cutter = 0;
        return;
    }
    // An insert takes every line itself.
    niveau = genreElement == Genre::Plaquette ? ElementComplet : ElementOutil;
}

} // namespace

namespace {

VBArray<Coupling>& Couplings_OMTDX() { return ListeCouplingsOMTDX(); }

const Langue& Langue_OMTDX()
{
    // One constant description for all reads. Fields not set here keep their defaults, and the
    // tables and vocabulary are held by address.
    static const Langue l = [] {
        Langue l;
        l.table = &Dialecte_OMTDX();
        l.racine = QStringLiteral("omtdx");
        l.vocabulaire = &Vocabulaire_OMTDX();
        l.texteNcTool = QStringLiteral("Mot clé inconnu lecture fichier XML Hypermill pour ncTool  :");
        l.logiciel = QStringLiteral("Hypermill");
        l.fichier = QStringLiteral("HyperMILL xml");
        l.couplings = &Couplings_OMTDX;
        l.elements = &Remise;
        return l;
    }();
    return l;
}

// Printable ASCII lines (most of a file) are widened as they stand; any
// other takes the whole decoding and cleaning.
void Ligne_UTF8(QByteArrayView brute, QString& ligne)
{
    if (!Ligne_Ascii::Lire(AA_Module_Conversion::Bornes_Ligne_Cp1252(brute), ligne))
        AA_Module_Conversion::Nettoie_Ligne_Octets_UTF8(brute, ligne);
}

void Lecteur::lire(QByteArrayView brute)
{
    // The line is decoded into the shared tag object, which traiter then takes apart in place.
    Ligne_UTF8(brute, b.ligne);
    // A comment ("<!--") or a document type ("<!DOCTYPE") is passed over.
    const QString& ligne = b.ligne;
    if (ligne.isEmpty() || (ligne.size() > 1 && ligne[1] == QLatin1Char('!') && ligne[0] != QLatin1Char('!')))
        return;
    traiter();
}

} // namespace

// Works out the cutting conditions of the assemblies and cutters once the read is over, when links
// between them are settled. It goes through the whole library, including what was there before the
// read.
void Completer_Jeux()
{
    ToolListe& lib = Librairie();
    // Stands in for the cutter of an assembly whose tool was not found, so that its conditions can
    // be worked out in the same way.
    const Cutter vide;
    for (int a = 1; a <= lib.Tools.count(); ++a) {
        Tool& t = lib.Tools[a];
        const Cutter& c = lib.Cutters.valid(t.CutterIndex) ? lib.Cutters[t.CutterIndex] : vide;
        for (int j = 1; j <= t.Param.count(); ++j)
            Gestion_Conditions_usinage::Calcul_Conditions_Coupe(c, t.Param[j], -1, -1);
    }
    for (int i = 1; i <= lib.Cutters.count(); ++i) {
        Cutter& c = lib.Cutters[i];
        for (int j = 1; j <= c.Param.count(); ++j)
            Gestion_Conditions_usinage::Calcul_Conditions_Coupe(c, c.Param[j], -1, -1);
    }
}

// Runs the reader over all the lines and returns the counts, the refused numbers and whether an
// error stopped it. What was read before an error stays in the library.
Bilan Lire_Lignes(const Langue& langue, textlines::LineReader& lignes, const QString& chemin,
                  const QString& origine, int niveauDepart, const QString& version,
                  ModuleGeneral::LignesIgnorees& ignorees)
{
    Lecteur l(langue, chemin, origine, niveauDepart);
    // Collects the values refused as numbers. The reader's state holds its address, which is valid
    // only during this call.
    ModuleGeneral::NombresFichier nombres(ignorees, chemin);
    l.e.nombres = &nombres;
    l.e.version = version;
    l.e.vocabulaire = langue.vocabulaire;
    Bilan bilan;
    // A snapshot of the library's counts, taken before the first line and renewed whenever the
    // read stands between two entries. If the file stops inside its third tool, the snapshot
    // covers the first two.
    bilan.entieres = model::Noter_Comptes();
    // Each line decoded from a view of the file's bytes (no copy).
    QByteArrayView brute;
    // Running out of memory is caught ahead of the general case, because that exception also
    // derives from std::exception and would otherwise be noted as an ordinary read error.
    try {
        while (lignes.next(brute)) {
            // Set before the line is read, so that messages and the error report below name the
            // right line.
            l.e.numeroLigne = lignes.lineNumber();
            l.lire(brute);
            if (l.entreEntrees())
                bilan.entieres = model::Noter_Comptes();
        }
    } catch (const std::bad_alloc&) {
        // Out of memory: whoever started the read tells it and puts the library back.
        throw;
    } catch (const std::exception& ex) {
        // What was read stays; the rest of the file is not read.
        const auto* erreur = dynamic_cast<const vb::RuntimeError*>(&ex);
        ignorees.noter(l.e.numeroLigne, QStringLiteral("Erreur lecture fichier ") + langue.fichier +
                                            QLatin1Char(' ') + chemin + QStringLiteral(" ligne ") +
                                            QString::number(l.e.numeroLigne) + QStringLiteral(" : ") +
                                            (erreur ? erreur->description() : QString::fromLocal8Bit(ex.what())) +
                                            QStringLiteral(", lecture arrêtée"));
        // Tells the caller that the read itself was stopped, so that it does not go on to check
        // whether the file was cut.
        bilan.faute = true;
    }
    bilan.refus = nombres.refus();
    bilan.outils = l.e.nbOutils;
    bilan.composants = l.e.nbComposants;
    return bilan;
}

// Returns 1 when the path is empty, is not a file or cannot be read, -1 when the start is no XML
// 1.0 declaration, 0 when a cut file was refused in place of the library, and otherwise the number
// of tools and components read.
int Lecture_HyperMILL_XML(const QString& chemin, bool nouvelle, const QString& origine)
{
    QByteArray octets;
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile() || !textlines::readFile(chemin, octets))
        return 1;
    std::vector<int> controles;
    const QByteArray utf8 = Commun_XML::Octets_En_UTF8(octets);
    textlines::LineReader lignes = LECTURE_XML::Lecteur_Une_Balise_Par_Ligne(utf8, &controles);
    QByteArray brute;
    lignes.next(brute);
    QString premiere = Commun_XML::UTF8_Vers_Unicode(brute);
    // The export may begin with this heading comment; the declaration is then looked for on the
    // next line.
    if (premiere.contains(QLatin1String("<!-- OPEN MIND Tool Database Export -->"))) {
        brute.clear();
        lignes.next(brute);
        premiere = Commun_XML::UTF8_Vers_Unicode(brute);
    }
    // Tool makers' exports quote the declaration with apostrophes.
    if (!premiere.contains(QLatin1String("xml version=\"1.0\"")) && !Commun_XML::Est_Declaration_XML_1_0(premiere))
        return -1;
    // A file cut inside its list never replaces the library: it is told,
    // and nothing of it is taken in place of what the library holds.
    if (nouvelle) {
        bool racineFermee = false;
        // Gives the line where the file breaks off, or 0. A break after the root has closed is
        // accepted, since the entries are then complete. The test comes before the library is
        // emptied, so a refusal leaves it untouched.
        const int ligne = LECTURE_XML::Ligne_Coupee(utf8, &racineFermee);
        if (ligne && !racineFermee) {
            CompteRendu::Couper(chemin, ligne);
            return 0;
        }
        AA_Module_Conversion::Vider_Librairie();
        Librairie().Ident = Fonction::Decompose_Chemin(chemin, 2);
    }
    // Gauge offsets come from the couplings of the file being read only.
    ListeCouplingsOMTDX() = VBArray<Coupling>();
    // When the root stands on the same line as the declaration, that line has already been taken
    // from the reader and traiter will not see the root. The version is then read here and the
    // read starts at Racine.
    const qsizetype racine = premiere.indexOf(QLatin1String("<omtdx"));
    QString version;
    if (racine >= 0) {
        // The first closing bracket ends the declaration, so the text after it begins with the
        // root tag.
        const qsizetype fin = premiere.indexOf(QLatin1Char('>'));
        version = Version_OMTDX(premiere.mid(fin + 1));
    }
    ModuleGeneral::LignesIgnorees ignorees;
    QStringList refus;
    LECTURE_XML::Nommer_Controles(controles, chemin, &ignorees);
    const Bilan b = Lire_Lignes(Langue_OMTDX(), lignes, chemin, origine, racine >= 0 ? Racine : AvantRacine,
                                version, ignorees);
    // A file that stops before its elements close keeps its whole entries
    // only; the caller says it is cut. Once the root has closed, only what
    // follows it can still be open: the markup before it is not looked at
    // again.
    if (!b.faute)
        CompteRendu::Couper_Si_Ouvert(chemin, utf8, b.entieres, std::max<qsizetype>(0, utf8.lastIndexOf("</omtdx")));
    // Also done after a read that was stopped, since the entries read up to then remain in the
    // library.
    Completer_Jeux();
    ignorees.conclure(chemin, refus + b.refus);
    return b.outils + b.composants;
}

} // namespace LECTURE_OPENMIND
