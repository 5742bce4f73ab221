#pragma once
// DIN 4000 XML tool files: UTF-8 XML written one element per line, read
// without an XML parser.
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <Tool-Data xmlns:xsi=".." xsi:noNamespaceSchemaLocation="DIN_4000_Schema.xsd">
//   <Tool-Data>                      (starts the tools; ends the waiting)
//     <TimeStamp>..</TimeStamp>
//     <Tool>
//       <Main-Data> <Manufacturer>..</Manufacturer> ... </Main-Data>
//       <Category> <Category-Data> <PropertyName>NSM</PropertyName>
//                  <Value>DIN4000-82</Value> </Category-Data> </Category>
//       <Properties> <Property-Data> <PropertyName>A1</PropertyName>
//                    <Value>10</Value> </Property-Data> ... </Properties>
//       <DIN4000-Data> (Category, Properties and Block as above) </DIN4000-Data>
//       <Block> / <ISO13399-Data> (walked only)
//     </Tool>
//     <assembly name=".." id="..">
//       <toolItem productGroup="AdaptiveItem|ToolItem|Insert|ColletOrSleeve"
//                 DINCode=".." isoDescription=".." catalogNumber=".." ...>
//         (the same elements as a Tool) </toolItem> ...
//     </assembly>
//   </Tool-Data>
//
// Each Tool becomes a stand-alone cutter whose type, name and sizes come from
// its DIN 4000 properties; an assembly becomes an assembly of the library
// with a component per adaptive item and a private cutter for its tool item.
// The DIN 4000 class of a tool (its "NSM" category) is kept from one tool to
// the next until another is read. Names outside the known lists are logged
// on the status line and the error log, and the reading goes on.

#include <QString>
#include <optional>

#include "core/fonction_texte.h"

struct Cutter;

namespace LECTURE_XML_DIN4000 {

// Reads the file into the loaded library. vider empties the library first
// (once lines 1 and 2 are accepted) and clears its name; codes records every
// property name met in the code list (DIN4000code.txt). Result: the tools,
// tool items, assemblies and components created; 1 empty path or no file;
// -1 line 1 or 2 refused (library untouched), or the reading failed (what was
// made stays; the file, line and cause are logged).
int Lecture_DIN4000(const QString& chemin, bool vider, bool codes);

// What a property of a class does, decided once for the pair.
struct Regle_Propriete {
    void (*effet)(Cutter&, const QString&, float) = nullptr; // nullptr: nothing done
    bool connue = false;    // a common name or one of its class's
    bool texte = false;     // its value is a text, not a number
    bool compte = false;    // a whole-number count (edges, inserts) a fraction is rounded into
    bool classeLue = false; // its class is one the tables read
    bool forme = false;     // the class's picture (BLD)
    QString remplace;       // the property it stands in for ("" for itself)
};
Regle_Propriete Regle_De(const QString& nsm, const QString& nom);
// Applies a property by its rule, as UpdateToolDin4000 does.
int Appliquer_Regle(const Regle_Propriete& regle, Cutter& c, const QString& nsm, const QString& nom,
                    const QString& valeur, Fonction::Nombre_Lu* refus = nullptr, std::optional<int>* arrondi = nullptr);

// Applies one DIN 4000 property of class `nsm` to the cutter. Returns -1, or
// 0 after logging a name the class does not know, or 1 when the value of a
// number property is not wholly a number or does not fit its field: the
// cutter is left as it was and `refus` (when given) says why. A fraction that
// a whole-number field (edges, inserts) takes rounded sets `arrondi` (when
// given) to the whole number the field holds.
int UpdateToolDin4000(Cutter& c, const QString& nsm, const QString& nom, const QString& valeur,
                      Fonction::Nombre_Lu* refus = nullptr, std::optional<int>* arrondi = nullptr);

// Whether the tables read the class's own properties (its diameter among
// them); a class they do not read ("DIN4000-80", a tap) gives its cutters
// only the properties every class shares.
bool Classe_Lue(const QString& nsm);
// The properties that give the cutting diameter in that class ("A1", "A2").
QString Propriete_Diametre(const QString& nsm);
// The property that this one stands in for in that class: it is applied at
// the end of the tool, only when the other was not given ("A1" for the A2 of
// a class 82 thread mill); "" for a property that stands for itself.
QString Propriete_Remplacee(const QString& nsm, const QString& nom);

// The type keyword of the picture (BLD, "6" or "82-6") that a tool of class
// `nsm` is drawn as: class 80's taps and forming taps; class 81's drills,
// step drills, counterbores, countersinks, spot and centre drills and
// single-lip deep-hole drills; class 82's basic forms (end mills, slot
// mills, angle and reverse-angle cutters, T-slot cutters, ball-nose and
// die-sinking cutters, burrs, thread and drill-thread mills); "" for a
// picture or class that names no type of the program.
QString Type_Depuis_Forme(const QString& nsm, const QString& bld);

// The family phrase of a J22 text (upper-cased), "" when it names none.
QString Famille_Outil_J22(const QString& texte);

// The tool type keyword of a description in this format's table ("" for an
// empty description, SPHERECUTTER logged for an unknown one), and the
// component class keyword.
QString Type_Outil_Depuis_Description(const QString& description);
QString Type_Composant_Depuis_Description(const QString& description);

// Records key = nom + ";" + valeur in the section of cnf/DIN4000code.txt,
// unless the section already holds the key: the first sighting wins.
void Enregistrer_Code_DIN4000(const QString& section, const QString& cle, const QString& nom,
                              const QString& valeur);
QString Fichier_Codes_DIN4000();

} // namespace LECTURE_XML_DIN4000
