#pragma once
// The entity decoders: one per entity type, named Decode_ + the type. Each
// takes an instance text of the table (what follows "#n=") and gives back the
// entity's record; they run in the frame of lecture_isostep_decodeur.h and
// never fail outward.

#include <QString>
#include <QStringList>

#include "formats/iso13399/lecture_isostep.h"
#include "formats/iso13399/lecture_isostep_enregistrements.h"

namespace LECTURE_ISOSTEP {

// Texts, languages and units.
LANGUAGE Decode_LANGUAGE(const Instances& t, const QString& texte);
// The argument text is split at its last comma (outside apostrophes), so the
// contents may hold commas; the language is followed whatever its type.
STRING_WITH_LANGUAGE Decode_STRING_WITH_LANGUAGE(const Instances& t, const QString& texte);
MULTI_LANGUAGE_STRING Decode_MULTI_LANGUAGE_STRING(const Instances& t, const QString& texte);
// The unit's name ("mm"); contexte completes the message of a text that is
// not a UNIT.
QString Decode_UNIT(const Instances& t, const QString& texte, const QString& contexte);

// Items and their structure.
ITEM Decode_ITEM(const Instances& t, const QString& texte);
ITEM_VERSION Decode_ITEM_VERSION(const Instances& t, const QString& texte);
ITEM_DEFINITION Decode_ITEM_DEFINITION(const Instances& t, const QString& texte);
ITEM_DEFINITION Decode_ASSEMBLY_DEFINITION(const Instances& t, const QString& texte);
ITEM_INSTANCE Decode_ITEM_INSTANCE(const Instances& t, const QString& texte);
ASSEMBLY_ASSOCIATION Decode_ASSEMBLY_ASSOCIATION(const Instances& t, const QString& texte);
// The list of items is read whole; the two names are counted from the end.
SPECIFIC_ITEM_CLASSIFICATION Decode_SPECIFIC_ITEM_CLASSIFICATION(const Instances& t, const QString& texte);
ORGANIZATION Decode_ORGANIZATION(const Instances& t, const QString& texte);

// Properties, values and classifications.
PROPERTY_VALUE_ASSOCIATION Decode_PROPERTY_VALUE_ASSOCIATION(const Instances& t, const QString& texte);
PROPERTY_VALUE_REPRESENTATION Decode_PROPERTY_VALUE_REPRESENTATION(const Instances& t, const QString& texte);
PROPERTY Decode_PROPERTY(const Instances& t, const QString& texte);
PLIB_PROPERTY_REFERENCE Decode_PLIB_PROPERTY_REFERENCE(const Instances& t, const QString& texte);
PLIB_CLASS_REFERENCE Decode_PLIB_CLASS_REFERENCE(const Instances& t, const QString& texte);
EXTERNAL_LIBRARY_REFERENCE Decode_EXTERNAL_LIBRARY_REFERENCE(const Instances& t, const QString& texte);
SPECIFIED_VALUE Decode_NUMERICAL_VALUE(const Instances& t, const QString& texte);
SPECIFIED_VALUE Decode_STRING_VALUE(const Instances& t, const QString& texte);
SPECIFIED_VALUE Decode_VALUE_LIMIT(const Instances& t, const QString& texte);
SPECIFIED_VALUE Decode_VALUE_RANGE(const Instances& t, const QString& texte);
GENERAL_CLASSIFICATION Decode_GENERAL_CLASSIFICATION(const Instances& t, const QString& texte);
CLASSIFICATION_ASSOCIATION Decode_CLASSIFICATION_ASSOCIATION(const Instances& t, const QString& texte);
CLASSIFICATION_ASSOCIATION_RELATIONSHIP Decode_CLASSIFICATION_ASSOCIATION_RELATIONSHIP(const Instances& t,
                                                                                       const QString& texte);

// Documents and files.
// is_assigned_to always names an item, also when the document is assigned to
// one of its definitions.
DOCUMENT_ASSIGNMENT Decode_DOCUMENT_ASSIGNMENT(const Instances& t, const QString& texte);
DIGITAL_DOCUMENT Decode_DIGITAL_DOCUMENT(const Instances& t, const QString& texte);
DOCUMENT_VERSION Decode_DOCUMENT_VERSION(const Instances& t, const QString& texte);
DOCUMENT Decode_DOCUMENT(const Instances& t, const QString& texte);
DOCUMENT_CONTENT_PROPERTY Decode_DOCUMENT_CONTENT_PROPERTY(const Instances& t, const QString& texte);
// Read only when it has exactly three attributes.
DOCUMENT_CREATION_PROPERTY Decode_DOCUMENT_CREATION_PROPERTY(const Instances& t, const QString& texte);
DOCUMENT_FORMAT_PROPERTY Decode_DOCUMENT_FORMAT_PROPERTY(const Instances& t, const QString& texte);
// The folder it names.
QString Decode_DOCUMENT_LOCATION_PROPERTY(const Instances& t, const QString& texte);
DIGITAL_FILE Decode_DIGITAL_FILE(const Instances& t, const QString& texte);
// contexte is what the message of a text of another type shows in place of
// that text.
EXTERNAL_FILE_ID_AND_LOCATION Decode_EXTERNAL_FILE_ID_AND_LOCATION(const Instances& t, const QString& texte,
                                                                   const QString& contexte);

// Geometric models and their placement.
GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION Decode_GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION(
    const Instances& t, const QString& texte);
EXTERNAL_MODEL Decode_EXTERNAL_GEOMETRIC_MODEL(const Instances& t, const QString& texte);
EXTERNAL_MODEL Decode_EXTERNAL_PICTURE(const Instances& t, const QString& texte);
CARTESIAN_COORDINATE_SPACE Decode_CARTESIAN_COORDINATE_SPACE_3D(const Instances& t, const QString& texte);
CARTESIAN_COORDINATE_SPACE Decode_CARTESIAN_COORDINATE_SPACE_2D(const Instances& t, const QString& texte);
// A transformation one of whose points or directions is left out is left out
// whole (all zeros), with a message naming it.
TRANSFORMATION Decode_TRANSFORMATION_3D(const Instances& t, const QString& texte);
// Column 2 of the axes stays at 0.
TRANSFORMATION Decode_TRANSFORMATION_2D(const Instances& t, const QString& texte);
// Exactly three numbers in the list, else 0, 0, 0. Each is read whole and
// must fit a Single; one that does not leaves the point at 0, 0, 0 and is
// named in the read's report (Nombres_Lecture) with the instance and its line.
Point3D Decode_DIRECTION(const Instances& t, const QString& texte);
Point3D Decode_CARTESIAN_POINT(const Instances& t, const QString& texte);

// The record tree of one instance, decoded with the decoder of its own type,
// as indented "field = value" lines; "" when no decoder reads that type.
QString Arbre_Instance(const Instances& t, const QString& texte);
// The fields of the record that the decoder of type makes of texte (of any
// type), one "path = value" line each ("definition.allowed_unit[1] = mm");
// empty when no decoder reads that type.
QStringList Champs_Instance(const Instances& t, const QString& type, const QString& texte);

} // namespace LECTURE_ISOSTEP
