#pragma once
// The reader of ISO 13399 exchange files (ISO 10303-21 text under the
// cutting-tool schema 'CUTTING_TOOL_SCHEMA_ARM'), and its twin for files
// labelled with the AP242 managed-model schema, which reads the same entities.
//
// A read keeps every instance of the DATA section in an instance table before
// it decodes anything, then runs its passes over that table:
//   1. decoding: items, definitions, versions, item instances, item
//      classifications, organizations, digital documents and model
//      placements into their tables; external geometric models and
//      relationships of classification associations decoded for their
//      messages only; other types are passed over, unknown ones logged;
//   2. linking: each classification, definition, version and item instance
//      copied into the item it belongs to;
//   3. elements: the library's assemblies, components and cutters made from
//      the linked items (Import::elements);
//   4. property values: each PROPERTY_VALUE_ASSOCIATION applied to the
//      elements of its item (Import::valeurPropriete); classification
//      associations, document assignments, external geometric models and
//      assembly associations decoded on the way for their messages only.
// Passes 3 and 4 belong to the import of items into the library, which
// installs them (import()); until it does, a read fills and links its tables
// and adds nothing to the library.
//
// The file is Windows-1252 text with any line ends, read in memory and never
// changed. Section lines are whole lines ("HEADER;", "DATA;", "ENDSEC;",
// "END-ISO-10303-21;"); a record runs from its first line to the first line
// whose last character is ";", its lines joined with nothing between them;
// empty lines are skipped; comments are cut out of header records only.

#include <QHash>
#include <QString>

#include <functional>

#include "formats/iso13399/lecture_isostep.h"
#include "formats/iso13399/lecture_isostep_enregistrements.h"
#include "model/vbarray.h"

namespace LECTURE_ISO13399 {

using LECTURE_ISOSTEP::Instance;
using LECTURE_ISOSTEP::Instances;
using LECTURE_ISOSTEP::DIGITAL_DOCUMENT;
using LECTURE_ISOSTEP::GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION;
using LECTURE_ISOSTEP::ITEM;
using LECTURE_ISOSTEP::ITEM_DEFINITION;
using LECTURE_ISOSTEP::ITEM_INSTANCE;
using LECTURE_ISOSTEP::ITEM_VERSION;
using LECTURE_ISOSTEP::ORGANIZATION;
using LECTURE_ISOSTEP::SPECIFIC_ITEM_CLASSIFICATION;

// One ITEM of the file: its own id, its record (whose lists pass 2 fills) and
// the elements the import made from it (indexes in the library, 0 = none).
struct Item_Lu {
    qint64 Numero = 0;
    ITEM item;
    int Num_Assm = 0;
    int Num_Comp = 0;
    int Num_Tool = 0;
};

struct Organisation_Lue {
    qint64 Numero = 0;
    ORGANIZATION organisation;
};

// What sets the two readers apart.
struct Variante {
    QString schema;        // the schema the reader expects in FILE_SCHEMA
    bool relaisAP242;      // whether the AP242 schema hands the file over to the twin
    QString enteteInconnu; // lead text of the log of an unknown header record
    QString definitionSansItem; // lead text of a definition whose item is missing
    QString versionSansItem;    // lead text of a version whose item is missing
};
const Variante& Variante_ISO13399();
const Variante& Variante_AP242();

// The tables of one read. Each read has its own; nothing of them outlives it.
class Lecture {
public:
    // The variant that reads the file (the twin after a hand-over).
    const Variante* variante = &Variante_ISO13399();
    // The file's last line when it stops before "END-ISO-10303-21;" (a file
    // cut short), else 0.
    int ligneCoupee = 0;
    Instances instances;
    VBArray<Item_Lu> items;
    VBArray<ITEM_DEFINITION> definitions; // definition_id = the instance's own id
    VBArray<ITEM_VERSION> versions;
    VBArray<ITEM_INSTANCE> item_instances;
    VBArray<SPECIFIC_ITEM_CLASSIFICATION> classifications;
    VBArray<Organisation_Lue> organisations;
    VBArray<DIGITAL_DOCUMENT> documents; // document_id = the instance's own id
    VBArray<GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION> placements; // relationship_id = own id

    // The first item whose own id is id; 0 when none.
    int Recherche_Item(qint64 id) const;
    // The first item (items in order, then each item's definitions in order)
    // holding a definition whose definition_id is id; 0 when none.
    int Recherche_Item_Definition(qint64 id) const;
    // Empties the instance table and every decoded table.
    void Initialise_Tables();

    // Appends an item; appends a definition to item k (keeping the look-ups
    // in step: change the tables through these only).
    int Ajouter_Item(const Item_Lu& item);
    void Lier_Definition(int k, const ITEM_DEFINITION& definition);

private:
    QHash<qint64, int> itemParId_;
    QHash<qint64, int> itemParDefinition_;
};

// Passes 3 and 4, installed by the import of items into the library. Either
// may be left empty: that pass then does nothing.
struct Import {
    // Pass 3: makes the library's elements from the linked items and notes
    // them in Item_Lu::Num_Assm, Num_Comp and Num_Tool.
    std::function<void(Lecture&)> elements;
    // Pass 4, for each PROPERTY_VALUE_ASSOCIATION instance text in file
    // order: decodes it, finds its item with Recherche_Item_Definition of its
    // described_element (none: logs "Lecture_fichier_STP13399
    // PROPERTY_VALUE_ASSOCIATION non trouvé") and applies it to the item's
    // assembly, component and cutter.
    std::function<void(Lecture&, const QString& texte)> valeurPropriete;
    // After pass 4: what the elements made need of their values together
    // (an assembly's lengths from its stack).
    std::function<void(Lecture&)> fin;
};
// The installed passes (process-wide; empty until installed).
Import& import();

// Result codes.
enum : int { Refuse = 0, Lu = 1, Echec = 4 };

// Reads the file's sections into lecture.instances only (no pass): Lu, Refuse
// when line 1 is not "ISO-10303-21;" (message box "Format non valide"), Echec
// when the path names no readable file (logged) or a record is still open at
// the end of the file (logged with the line it began on, and noted as a cut
// at the file's last line). A file that ends before its
// "END-ISO-10303-21;" is cut: noted with its last line (CompteRendu::Couper
// and lecture.ligneCoupee). A FILE_SCHEMA of
// the AP242 schema read by a variant that hands it over reads the file again
// with the AP242 variant.
int Lire_Instances(const QString& chemin, const Variante& variante, Lecture& lecture);
// The whole read, passes included; the tables stay in lecture for the caller
// (emptied after a failure). Same codes. A cut file runs no pass: an item's
// values may stand anywhere in the file, after every item, so none of its
// items is known whole and the library stays as it was.
int Lire(const QString& chemin, const Variante& variante, Lecture& lecture);

// The Import menu's reader: Lu after a read, Refuse, Echec (nothing of the
// read kept but what pass 3 put into the library).
int Lecture_ISO13399(const QString& chemin);

} // namespace LECTURE_ISO13399

namespace LECTURE_ISO_STEP242 {
// The same read for a file labelled with the AP242 schema (no hand-over,
// its own spellings of the messages).
int Lecture_ISO_STEP242(const QString& chemin);
} // namespace LECTURE_ISO_STEP242
