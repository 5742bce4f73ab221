#pragma once
// hyperMILL tool-database exports (OMTDX): UTF-8 XML written one element per
// line, read without an XML parser.
//
//   <!-- OPEN MIND Tool Database Export -->      (optional)
//   <?xml version="1.0" encoding="UTF-8"?>
//   <omtdx version="..">
//     <couplings> <coupling type="collet"> <param name="class" value="ER32"/> ... </coupling> </couplings>
//     <holders> <holders folder="Chucks"> <holder name=".."> params, geometry, cont2D, coupling </holder> ...
//     <tools> <tool name=".." type=".."> ... </tool> </tools>
//     <ncTools> <ncTool name=".." ncNumber=".."> params <components> <component type="holder" name=".."/> ...
//     materials, cuttingMaterials, technologyPurposes, formulas, coolants, depots (walked only)
//   </omtdx>
//
// Collections and their nested "folder" collections become library folders;
// holders, extensions and spindles components; ncTools assemblies of the
// elements read before them. The reader is a level machine driven by a table
// (Machine below) that the SolidCAM XML reader shares with a table of its
// own. Tags and parameters that no level knows are logged on the status line
// and the error log and the reading goes on.
//
// Tools, turning holders and inserts are handed over to the element readers
// installed in Remise(); without one, such a block is passed over with one
// status line.

#include "core/nomvaleur.h"
#include "model/holder.h"
#include "model/vbarray.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <memory>
#include <vector>

namespace ModuleGeneral {
class NombresFichier;
}

namespace LECTURE_OPENMIND {

// --- The level machine ---------------------------------------------------------
// A dialect is a table: per level, the tags it knows, with the action each one
// runs and the level it leads to, the parameter names it knows with their
// effect, and the texts it logs a tag or a parameter it does not know with.
// Actions and effects are the dialect's own numbers.
namespace Machine {

constexpr int Reste = -1;   // the level stays
constexpr int Retour = -2;  // back to the level that opened the sub-block

// How a level logs a tag it does not know.
enum class Inconnu {
    Silence,       // passed over without a line
    Balise,        // the text, then the tag name
    BaliseLigne,   // the text, the tag name, then the whole line
    Interieur,     // the text, then everything between "<" and ">"
};

struct Transition {
    const char* balise;     // tag name as Decompose_Balise gives it ("/x" end, "x/" empty)
    int action;
    int suivant;            // a level, Reste or Retour
    bool sousBloc = false;  // the level left is the one Retour comes back to
};

struct Parametre {
    const char* nom;
    int effet;
};

struct Niveau {
    int niveau;
    std::vector<Transition> transitions;
    Inconnu inconnu = Inconnu::Silence;
    const char* texteBalise = "";
    std::vector<Parametre> parametres = {};  // names a "param" line of this level knows
    const char* texteParametre = "";    // "" = a "param" line is an unknown tag here
    bool parametresSansCasse = false;   // parameter names compared without case
};

class Dialecte {
public:
    // sansCasse: tag names compared without case at every level.
    explicit Dialecte(std::vector<Niveau> niveaux, bool sansCasse = false);
    // nullptr when the level does not know the tag / the parameter name.
    const Transition* transition(int niveau, const QString& balise) const;
    const Parametre* parametre(int niveau, const QString& nom) const;
    const Niveau* niveau(int niveau) const;

private:
    std::vector<Niveau> niveaux_;
    bool sansCasse_;
    // Per level (an index from 0), its place in niveaux_; -1 for none. Looked
    // up at every line: an index, not a hash.
    std::vector<int> position_;
    int place(int niveau) const
    {
        return niveau >= 0 && size_t(niveau) < position_.size() ? position_[size_t(niveau)] : -1;
    }
    std::vector<QHash<QString, int>> balises_;
    std::vector<QHash<QString, int>> parametres_;
};

// The line a level writes for a tag it does not know ("" = nothing).
QString Message_Inconnu(const Niveau& n, const QString& balise, const QString& ligne);

} // namespace Machine

// --- What the element readers share with the reader --------------------------

// The first tag of a line, taken apart (Commun_XML::Decompose_Balise).
struct Balise {
    QString ligne;              // the cleaned line
    QString nom;
    int nombre = 0;             // attributes, in attributs[1 .. nombre]
    QList<NomValeur> attributs;
    bool fermee = false;        // ends with "/"

    // Name and value of attribute i (1-based); "" past the last one.
    QString nomAttribut(int i) const;
    QString valeurAttribut(int i) const;
    // The value of the first attribute of that name; "" when absent.
    QString valeur(const QString& nom) const;
};
Balise Decomposer(const QString& ligne);

// The words of an export: the start of its unknown-item lines and its
// look-ups of insert shapes, tool types and coolants (each logging what it
// does not know in the export's own wording).
struct Vocabulaire {
    QString prefixe;  // "Mot clé inconnu lecture fichier ... pour "
    QString (*forme)(const QString& mot);
    int (*type)(const QString& type, int& sousType);
    int (*arrosage)(const QString& texte);
};
// The hyperMILL export's.
const Vocabulaire& Vocabulaire_OMTDX();

// What the reading of one file holds that the elements share.
struct Etat {
    const Vocabulaire* vocabulaire = &Vocabulaire_OMTDX();
    QString chemin;             // the file read
    QString origine;            // OriginalFile of every element read
    QString dossier;            // current folder path ("a/b"), OrigineFolder of every element
    float facteurUnite = 1;     // 25.4 after a lengthOfUnit other than millimetres
    int nbOutils = 0;           // tools read (counted in the result)
    int nbComposants = 0;       // components read (counted in the result)
    int numeroLigne = 0;
    QString version;            // the root's version attribute
    // The contour buffer: the points of the last "cont2D", 1-based, and the
    // greatest height met.
    VBArray<ProfilPoint> contour;
    float hauteurMax = 0;
    // The id of the svg group being read ("" between groups).
    QString groupe;
    // The number fields of the file, for the time of the read.
    ModuleGeneral::NombresFichier* nombres = nullptr;
    // The feeds of the cutting set being read (F1 .. F9 by number) as the
    // file gives them, fractions kept: a set in inches is brought to
    // millimetres a minute before it is rounded to the whole number its
    // field holds (27.5591 in/min is 700 mm/min, not 28 x 25.4).
    QMap<int, double> avancesLues;

    // Logs the message (status line and error log).
    void journal(const QString& message) const;
    // A number field of the line being read, read whole: a text that is not
    // wholly a number ("12mm", "1.#INF"), or that a Single cannot hold,
    // gives 0 (as an empty one does) and is named with the file, the line,
    // the field and the text among the lines the read leaves out.
    float nombre(const QString& texte, const QString& champ) const;
    // The same for a whole-number field (a count, a number, a feed rate):
    // read as a Double, converted by the caller to a Long; a value that
    // rounds outside a Long is refused (0) the same way, never an overflow
    // that would end the read.
    double entier(const QString& texte, const QString& champ) const;
    // The same for an Integer field (16 bits).
    double entier16(const QString& texte, const QString& champ) const;
    // A speed or a feed stored in a whole-number field: refused as entier
    // refuses, but a fraction is kept (the caller rounds it) without a word,
    // since it loses less than the machine can follow.
    double mesure(const QString& texte, const QString& champ) const;
};

// A "param" line: the value of its "value" attribute; name empty when the
// line is no parameter of the expected shape.
struct Param {
    QString nom;
    QString valeur;
};
Param Lire_Param(const Balise& balise);

// The kinds of element that the element readers fill.
enum class Genre { Outil, PorteOutil, Plaquette };

// An element reader: "tool", "toolHolder" or "insert". The reader calls it
// from the start tag to the end tag. For tools and turning holders the
// shared grammar keeps "geometry" (attributes checked, then geometrie),
// "cont2D" (the buffer, then fin_contour) and "coupling" (filling the
// coupling of the cutter that debut returned); an insert gets every line.
class Element_Outil {
public:
    virtual ~Element_Outil() = default;
    // The start tag. Returns the index in Cutters of the cutter the element
    // fills, 0 when none (its couplings then go nowhere).
    virtual int debut(Etat& etat, const Balise& balise) = 0;
    // Any other line inside: parameters, cutting sets, tags of its own,
    // unknown tags (the element reader logs those).
    virtual void ligne(Etat& etat, const Balise& balise) = 0;
    // A "geometry" start tag inside the element (its name is the element's).
    virtual void geometrie(Etat& etat, const Balise& balise) { (void)etat, (void)balise; }
    // A contour ended inside; dansGeometrie when it was inside a geometry.
    virtual void fin_contour(Etat& etat, bool dansGeometrie) = 0;
    // A group of an svg drawing ended inside: its points in the buffer, its
    // id in etat.groupe. Unless the element reads groups its own way, the
    // group is a contour of the element.
    virtual void fin_dessin(Etat& etat) { fin_contour(etat, false); }
    // The end tag; afterwards the unit factor returns to 1.
    virtual void fin(Etat& etat) = 0;
};

struct Elements_Outils {
    std::shared_ptr<Element_Outil> outil;       // "tool"
    std::shared_ptr<Element_Outil> porteOutil;  // "toolHolder"
    std::shared_ptr<Element_Outil> plaquette;   // "insert"
};
// The element readers in use: the tool, turning-holder and insert readers
// unless a caller installs others (none: the blocks are passed over).
Elements_Outils& Remise();

// --- The reader and its routines -----------------------------------------------

// Reads the file into the loaded library. 1 empty path or no such file; -1
// the declaration (line 1, or line 2 after the OPEN MIND comment) is not
// xml version="1.0" (the library untouched); otherwise the tools plus the
// components read (assemblies not counted), also when a fault (a number
// that does not fit) ended the reading: the fault is then noted as a line
// left out and told at the end. nouvelle empties the library first and
// names it after the file; origine becomes the OriginalFile of every
// element read. Every cutting-data set of the library is completed at the end.
int Lecture_HyperMILL_XML(const QString& chemin, bool nouvelle, const QString& origine);

// The coupling library of the last file read ("coupling" elements of a
// "couplings" collection); emptied when a reading starts.
VBArray<Coupling>& ListeCouplingsOMTDX();
// GagePointOffset of the first coupling of that exact name, 0 when none.
float Offset_Jauge_Coupling(const QString& nom);

// "&apos;", "&lt;", "&gt;" and "&#x0005C;" (as "/") decoded, in that order.
QString Decode_Entites(const QString& texte);
// The ISO shape letter of an insert shape word; an unknown word gives "R"
// and a log line.
QString Forme_Plaquette(const QString& mot);
// The same look-up without the log line: false for a word it does not know.
bool Forme_Plaquette_Connue(const QString& mot, QString& lettre);
// The version attribute of the root tag text ("00" when none).
QString Version_OMTDX(const QString& racine);
// True for a component class keyword (any case); another text is logged.
bool Verifie_Type_Composant(const QString& texte);
// The coolant code of a cutting set: 1, 2, 8; 0 and a log line otherwise.
int Code_Lubrification(const QString& texte);
// The same look-up without the log line: false for a text it does not know.
bool Code_Lubrification_Connu(const QString& texte, int& code);

} // namespace LECTURE_OPENMIND
