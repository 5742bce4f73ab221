#pragma once
// What the tool-assembly "job" files of MachiningCloud, Zoller and TopSolid
// say through ISO 13399 property codes, as data: for each kind of tool item
// the codes that set a field or one of the reader's per-item values, the
// codes accepted and left aside, the names of assembly measurements, of
// cutting-data parameters and of machining-feature parameters, the two
// tables that turn an item's isoDescription into a tool type or a component
// class keyword, and the code list the reader records the codes it meets in
// (BSUcode.txt in the program's cnf/ folder).
//
// Codes are compared exactly, case-sensitive. A property's value is its
// element text; numbers are its leading number ("." decimal point, 0 for a
// text that is no number). Values are stored in the file's unit.

#include "model/holder.h"
#include "model/records.h"

#include <QHash>
#include <QString>
#include <optional>

namespace LECTURE_TOOLASSEMBLIES {

// One property line: its code, its text and that text read as a number.
// A property's number: its text read whole (0 when that text is empty, not
// wholly a number or beyond a Single). Reading it marks it as taken, so that
// the reader names a refused text only when a code used it as a number.
struct Nombre_Propriete {
    float valeur = 0;
    mutable bool lu = false;
    // Set when a whole-number field (flutes, inserts, bits) took it rounded
    // from a fraction: the reader names it with the whole number taken.
    mutable bool arrondi = false;
    mutable int pris = 0;
    operator float() const
    {
        lu = true;
        return valeur;
    }
};

struct Propriete {
    QString code;
    QString texte;
    Nombre_Propriete v;
};

// The per-item values of a tool item, 0 at the item's start. Queue is the
// shank value (the last of DCON, DMM, or CZCMS divided by 10).
struct Valeurs_Outil {
    float DC = 0, DCX = 0, DCN = 0, DN = 0, LS = 0, LUX = 0, RE = 0, PRFRAD = 0, APMX = 0, OAL = 0, LF = 0,
          LCF = 0, LH = 0, DHUB = 0, Queue = 0;
};

// The per-item values of an adaptive item, 0 at the item's start.
struct Valeurs_Composant {
    float BTED = 0, LB_1 = 0, LB_2 = 0, BD_n = 0, CZCMS = 0;
    bool BD_n_lu = false;
    int NbDCON = 0;
};

// The two couplings gathered while an item's properties are read: the
// machine side (a component's CpUp) and the workpiece side (its CpDn).
struct Accouplements {
    Coupling Machine;
    Coupling Piece;
};

// How a code is known to an item kind.
enum class Code { Inconnu, Accepte, Applique };

// Tool item: the code acts on the cutter and the tool values, or is
// accepted, or unknown (nothing done). A rounding that overflows throws
// vb::RuntimeError.
Code Propriete_Outil(const Propriete& p, Cutter& c, Valeurs_Outil& v, Accouplements& a);
// Adaptive item, on its component.
Code Propriete_Composant(const Propriete& p, Holder& h, Valeurs_Composant& v, Accouplements& a);
// At the end of a component's properties: each coupling typed ("FORM" when
// it has no type; the workpiece side "CLAMP" when its clamping range is
// set) and copied into the component.
void Stocker_Accouplements(Holder& h, Accouplements& a);
// Insert item. With no insert (nullptr) only the code's kind is given.
Code Propriete_Plaquette(const Propriete& p, Cutter& c, Insert* i);
// Collet or sleeve: nothing is stored.
bool Propriete_Douille_Connue(const QString& code);

// An assembly measurement on the assembly.
Code Mesure_Assemblage(const QString& nom, float v, Tool& t);
// The coordinate-system names of an assembly's measurements.
bool Systeme_Coordonnees_Connu(const QString& nom);
// A cutting-data parameter of a performance block on the pending set.
// A number parameter whose text is not wholly a number, or beyond a Single,
// or (a feed rate, a spindle speed) beyond a 32-bit whole number once
// rounded, is not applied: `refuse` (when given) is then set and Applique
// returned. A fraction that a feed rate or a spindle speed takes rounded
// sets `arrondi` (when given) to the whole number taken.
Code Parametre_Coupe(const QString& nom, const QString& texte, CutParam& p, bool* refuse = nullptr,
                     std::optional<int>* arrondi = nullptr);
// A parameter of a machining feature (nothing is stored).
bool Parametre_Usinage_Connu(const QString& nom);

// The two characters a letter of `texte` reads as when its UTF-8 bytes are
// taken for Windows-1252 ("é" gives U+00C3 U+00A9).
QString Encode_Deux_Fois(const QString& texte);

// The tool type keyword of an isoDescription (upper-cased, compared
// exactly); "" for an empty description; SPHERECUTTER for an unknown one,
// logged with the vendor word.
QString Type_Outil_Depuis_Description(const QString& description, const QString& vendeur);
// The component class keyword of an isoDescription; BASICHOLDER for an
// empty or an unknown one (the unknown one logged).
QString Type_Composant_Depuis_Description(const QString& description, const QString& vendeur);

// The tool type table, by upper-case description, and the look-up every
// description table shares: the keyword of the description in upper case,
// else `repli` with message + vendeur + " xml inconnu : " + the description
// logged.
const QHash<QString, QString>& Table_Types_Outil();
QString Chercher_Description(const QHash<QString, QString>& table, const QString& description, const char* repli,
                             const char* message, const QString& vendeur);

// Records `texte` under the key of the section of an INI code list unless
// the key already holds a text there: the first sighting wins.
void Enregistrer_Premier_Code(const QString& fichier, const QString& section, const QString& cle,
                              const QString& texte);

// Records a code in the group's section of cnf/BSUcode.txt as
// "name;description;value", unless the group already holds the code: the
// first sighting wins.
void Enregistrer_Code_BSU(const QString& code, const QString& groupe, const QString& nom,
                          const QString& description, const QString& valeur);
// The code list's path.
QString Fichier_Codes_BSU();

} // namespace LECTURE_TOOLASSEMBLIES
