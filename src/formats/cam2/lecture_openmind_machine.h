#pragma once
// The line machine of the hyperMILL export, open to the exports that write
// the same schema in a dialect of their own (SolidCAM's XML export). A
// dialect brings its table of levels (Machine::Dialecte, with the levels,
// actions and parameter effects below), its root, its comparison rules, its
// wordings, its coupling library and its element readers; the machine brings
// the folders, components, assemblies, couplings, contours and the fault
// handling.

#include "formats/cam2/lecture_openmind.h"
#include "model/comptes_librairie.h"

#include <QString>
#include <string>
#include <vector>

namespace ModuleGeneral {
class LignesIgnorees;
}
namespace textlines {
class LineReader;
}

namespace LECTURE_OPENMIND {

namespace Grammaire {

// The levels a table may hold.
enum Niveau {
    AvantRacine, Racine, Collection, Assemblage, Composant, Geometrie, Contour, CouplageElement, CouplageLibrairie,
    ListeComposants, ProfilsCoupe, Reglages, PointsReference, ArrosageAssemblage, Matiere, MatiereOutil, Technologie,
    Formule, Arrosage, Depot, ElementOutil, ElementComplet, Saut,
    Dessin,           // an svg drawing of a tool or a turning holder: groups of lines and arcs
    ContourSVG,       // the svg drawing of a component: one contour
    ArrosageElement   // a coolant block inside a tool or a turning holder
};

// What a tag does.
enum Action {
    Rien, Racine_Ouverte, Racine_Fermee, Collection_Ouverte, Collection_Fermee, Composant_Ouvert, Composant_Ferme,
    Assemblage_Ouvert, Assemblage_Ferme, Geometrie_Ouverte, Contour_Ouvert, Element_2D, Contour_Ferme,
    Couplage_Ouvert, Couplage_Librairie, Composant_Liste, Parametre, Imbrique, Imbrique_Ferme, Element_Ouvert,
    Bloc,               // a block that a self-closing tag ends at once
    Dessin_Ouvert,      // the buffer emptied, no group
    Groupe_Ouvert,      // the buffer emptied, the group's id kept
    Trace_SVG,          // a line or an arc of the drawing (Langue::trace)
    Groupe_Ferme,       // the group handed to the element reader (Element_Outil::fin_dessin)
    Contour_SVG_Ouvert  // the buffer emptied; its end is a Contour_Ferme
};

// What a parameter does (the value as a number where one is needed).
enum Effet {
    Aucun, Unite, Unite_Facteur, VitesseMax, Guid, Commentaire, Classe, DiametreMin, OffsetJauge, LongueurJauge,
    LongueurUtile, Degagement, CommentaireDecode
};

} // namespace Grammaire

// What a dialect brings to the machine.
struct Langue {
    const Machine::Dialecte* table = nullptr;
    QString racine;                  // the root's tag name, awaited before the root
    bool sansCasse = false;          // tag names (and the root's) compared without case
    bool attributsSansCasse = false; // attribute names of "tool", "toolHolder" and "insert" likewise
    bool dossiersRacine = false;     // a top-level collection without attributes registers its folder
    bool couplageSansCasse = false;  // the type of a library coupling compared without case
    const Vocabulaire* vocabulaire = nullptr;  // its unknown-item prefix and look-ups
    QString texteNcTool;             // an unknown attribute of an assembly, before its name
    QString logiciel;                // closes "... non trouvé dans la base pour ajout Nctool "
    QString fichier;                 // the kind of file in the fault and element notes
    VBArray<Coupling>& (*couplings)() = nullptr;  // the coupling library filled and looked up
    Elements_Outils& (*elements)() = nullptr;     // the element readers in use
    // A drawing element ("line", "path") adding its points to the buffer.
    void (*trace)(Etat& etat, const Balise& balise) = nullptr;
};

// The levels the dialects share: components, couplings, assemblies with
// their blocks, materials of a collection, elements read whole and skipped
// blocks. A dialect adds its root, collections, tools and blocks of its own.
struct Niveaux_Partages {
    // The dialect's words, the first ones in the order Textes_Partages gives.
    const std::vector<std::string>* textes = nullptr;
    const char* texteContour = "";     // an unknown tag inside a contour
    const char* texteAssemblage = "";  // an unknown tag of an assembly
    Grammaire::Effet commentaireAssemblage = Grammaire::Commentaire;
    bool parametresAssemblageSansCasse = false;
    bool dessinComposant = false;      // a component may hold an svg drawing
    std::vector<Machine::Transition> finsCollections;  // what a material's block also knows
};

// What a collection holds in every dialect: components, assemblies, the
// element readers' elements, library couplings and materials.
std::vector<Machine::Transition> Elements_Collection();
// The words of the shared levels, each after the dialect's prefix.
std::vector<std::string> Textes_Partages(const char* prefixe);
// The dialect's own levels followed by the shared ones (sansCasse: tag names
// compared without case at every level).
Machine::Dialecte Dialecte_Partage(std::vector<Machine::Niveau> propres, const Niveaux_Partages& partage,
                                   bool sansCasse = false);

// How far the lines went.
struct Bilan {
    int outils = 0;
    int composants = 0;
    bool faute = false;  // a fault ended the reading (noted in ignorees)
    QStringList refus;   // the first number fields left out, each named
    // The library when the last whole entry ended (or the read started):
    // what a file cut in the middle of an entry keeps.
    model::ComptesLibrairie entieres;
};

// Reads the lines left in lignes, from the level given (Grammaire::Racine
// when the root was on the first line). A fault ends the reading: it is
// noted in ignorees and what was read stays.
Bilan Lire_Lignes(const Langue& langue, textlines::LineReader& lignes, const QString& chemin,
                  const QString& origine, int niveauDepart, const QString& version,
                  ModuleGeneral::LignesIgnorees& ignorees);

// Every cutting-data set of the library completed: the assemblies' with
// their cutter, then the cutters' own.
void Completer_Jeux();

} // namespace LECTURE_OPENMIND
