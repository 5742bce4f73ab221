#pragma once
// Tool-assembly "job" files of MachiningCloud, Zoller and TopSolid: UTF-8
// XML written one element per line, read without an XML parser.
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <job serverVersion=".." name="..">
//     <machiningFeatures /> (or machiningFeature elements, walked only)
//     <toolAssemblies>
//       <assembly name="T1" id="A1">
//         <toolItem BSUCode=".." productGroup="AdaptiveItem|ToolItem|Insert|ColletOrSleeve"
//                   isoDescription=".." catalogNumber=".." ...>
//           <properties> <property name="DC" BSUCode=".." description="..">10</property> ...
//           <graphics> <model format="SVG">dir\file.svg</model> ... </graphics>
//         </toolItem> ...
//         <measurements> <measurement name="LTA">120</measurement> ... </measurements>
//         <performance> <parameter name="Cutting Speed">200</parameter> ... </performance>
//         <graphics> (the assembly's models) </graphics>
//         <assemblyStructure> ... </assemblyStructure> (walked only)
//       </assembly>
//     </toolAssemblies>
//     <workholdingAssemblies />
//   </job>
//
// Each assembly becomes an assembly of the library, each adaptive item one
// of its components, its tool item its cutter, each insert an insert of
// that cutter, each performance block a cutting-data set of the assembly.
// The ISO 13399 property codes are those of lecture_toolassemblies_codes.h.
// Names outside the known lists are logged on the status line and the error
// log, and the reading goes on.
//
// The three vendors' files differ only in the first line and in the vendor
// word of the messages: one reader, three variants.

#include <QHash>
#include <QString>
#include <functional>

struct Tool;

namespace LECTURE_TOOLASSEMBLIES {

struct Variante {
    const char* premiereLigne; // compared exactly, after anything before its first "<"
    const char* vendeur;       // the word every message names the format by
};

extern const Variante MachiningCloud;
extern const Variante Zoller;
extern const Variante TopSolid;

// Reads the file into the loaded library. vider empties the library first
// (once the first line is accepted) and clears its name; codes records every
// code met in the code list (BSUcode.txt). Result: the number of
// assemblies, cutters and components created; 1 empty path or no file; -1
// the first line is not the variant's, or the reading failed (the elements
// already made stay; the file, line and cause are logged).
int Lecture(const Variante& variante, const QString& chemin, bool vider, bool codes);

// Names and paths: hexadecimal entities and "&amp;" decoded.
QString Decode(const QString& texte);

// The attribute values of a line's first tag, by name; the first of two
// equal names wins.
QHash<QString, QString> Attributs(const QString& ligne);

// The kinds of tool item, by productGroup.
enum Genre_Item { Outil = 2, Composant = 3, Plaquette = 4, Douille = 5 };

// What the start of a tool item made.
struct Item {
    int genre = 0;     // a Genre_Item; 0 for an unknown productGroup (nothing made)
    int outil = 0;     // the cutter made, or the one an insert joined
    int composant = 0; // the component made
    int plaquette = 0; // the insert made; 0 when its assembly has no cutter yet
};

// The keyword of an item's isoDescription, per reader: its tool type table
// and its component class table.
struct Tables_Description {
    std::function<QString(const QString&)> outil;
    std::function<QString(const QString&)> composant;
};

// Starts a tool item of assembly `assemblage` from its tag's attributes: an
// adaptive item becomes a component stacked on the assembly, a tool item its
// cutter (its type from the class code, else from its isoDescription), an
// insert an insert of the assembly's cutter (logged with the vendor word and
// skipped when there is none), a collet or sleeve nothing.
Item Debut_Item(const QHash<QString, QString>& attributs, const QString& code, int assemblage,
                const Tables_Description& tables, const QString& vendeur);

// At an assembly's end: with two components or more, the stack is reversed
// (the library's runs from the tool side to the spindle side) and their
// lengths summed into LengthToolHolder.
void Empiler_Composants(Tool& assemblage);

} // namespace LECTURE_TOOLASSEMBLIES

namespace LECTURE_XML_MachiningCloud {
int Lecture_MachiningCloud(const QString& chemin, bool vider, bool codes);
QString Type_Outil_Depuis_Description(const QString& description);
QString Type_Composant_Depuis_Description(const QString& description);
void Enregistrer_Code_BSU(const QString& code, const QString& groupe, const QString& nom,
                          const QString& description, const QString& valeur);
} // namespace LECTURE_XML_MachiningCloud

namespace LECTURE_XML_ZOLLER {
int Lecture_Zoller(const QString& chemin, bool vider, bool codes);
QString Type_Outil_Depuis_Description(const QString& description);
QString Type_Composant_Depuis_Description(const QString& description);
} // namespace LECTURE_XML_ZOLLER

namespace LECTURE_XML_TopSolid {
int Lecture_TopSolid(const QString& chemin, bool vider, bool codes);
QString Type_Outil_Depuis_Description(const QString& description);
QString Type_Composant_Depuis_Description(const QString& description);
} // namespace LECTURE_XML_TopSolid
