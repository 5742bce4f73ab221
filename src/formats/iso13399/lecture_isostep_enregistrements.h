#pragma once
// The value records that the entity decoders return, one per entity type of
// the cutting-tool schema, named after it. A record holds copies of the
// records it refers to; every field starts empty (texts "", ids 0, lists
// empty) and keeps that value when its attribute is unset or unreadable.

#include <QString>

#include <array>

#include "core/point3d.h"
#include "model/vbarray.h"

namespace LECTURE_ISOSTEP {

struct LANGUAGE {
    QString country_code;
    QString language_code;
    bool operator==(const LANGUAGE&) const = default;
};

struct STRING_WITH_LANGUAGE {
    QString contents;
    LANGUAGE language_specification;
    bool operator==(const STRING_WITH_LANGUAGE&) const = default;
};

struct MULTI_LANGUAGE_STRING {
    VBArray<STRING_WITH_LANGUAGE> additional_language_string;
    STRING_WITH_LANGUAGE primary_language_string;
    bool operator==(const MULTI_LANGUAGE_STRING&) const = default;
};

struct ITEM_VERSION {
    qint64 associated_item = 0;
    QString description;
    QString id;
    bool operator==(const ITEM_VERSION&) const = default;
};

// ITEM_DEFINITION and ASSEMBLY_DEFINITION.
struct ITEM_DEFINITION {
    ITEM_VERSION associated_item_version;
    VBArray<QString> additional_context; // recognised, never read
    QString id;
    QString name;
    QString text_4;             // ASSEMBLY_DEFINITION only
    qint64 definition_id = 0;   // the definition's own instance id
    bool operator==(const ITEM_DEFINITION&) const = default;
};

struct ITEM_INSTANCE {
    ITEM_DEFINITION definition;
    QString text_1;
    QString text_2;
    bool operator==(const ITEM_INSTANCE&) const = default;
};

struct SPECIFIC_ITEM_CLASSIFICATION {
    VBArray<qint64> associated_item;
    QString classification_name;
    QString text_2;
    bool operator==(const SPECIFIC_ITEM_CLASSIFICATION&) const = default;
};

struct ITEM {
    QString description;
    QString id;
    QString name;
    // Empty from the decoder; filled by the reader when it links the items.
    VBArray<ITEM_VERSION> versions;
    VBArray<SPECIFIC_ITEM_CLASSIFICATION> classifications;
    VBArray<ITEM_DEFINITION> definitions;
    VBArray<ITEM_INSTANCE> instances;
    bool operator==(const ITEM&) const = default;
};

struct ORGANIZATION {
    QString text_0;
    QString id;
    QString name;
    QString text_3;
    QString text_4;
    QString text_5;
    bool operator==(const ORGANIZATION&) const = default;
};

// The value of a property (also the scale of a document): the one record of
// NUMERICAL_VALUE, STRING_VALUE, VALUE_LIMIT and VALUE_RANGE, each of which
// fills its own fields only.
struct SPECIFIED_VALUE {
    QString value_name;
    QString Unit_component; // a unit name
    QString text_1;
    float value = 0;
    QString Value_specification;
    QString range_text_3;
    QString range_text_4;
    QString limit_text_3;
    QString limit_text_4;
    bool operator==(const SPECIFIED_VALUE&) const = default;
};

// Documents, files and geometric models.

// A UNIT instance decodes into its name; DIRECTION and CARTESIAN_POINT into a
// Point3D.

// CARTESIAN_COORDINATE_SPACE_3D and CARTESIAN_COORDINATE_SPACE_2D: unit names.
struct CARTESIAN_COORDINATE_SPACE {
    QString Is_defined_as;
    QString Is_defined_in;
    bool operator==(const CARTESIAN_COORDINATE_SPACE&) const = default;
};

// TRANSFORMATION_3D and TRANSFORMATION_2D. axes is a 3 by 3 matrix in row
// order whose column 0 is the X direction, column 1 Y and column 2 Z (left at
// 0 by a 2D transformation).
struct TRANSFORMATION {
    std::array<double, 9> axes{};
    Point3D origin;
    bool operator==(const TRANSFORMATION&) const = default;
};

struct DOCUMENT_FORMAT_PROPERTY {
    QString character_code;
    QString data_format;
    bool operator==(const DOCUMENT_FORMAT_PROPERTY&) const = default;
};

struct EXTERNAL_FILE_ID_AND_LOCATION {
    QString external_id; // a file name
    QString location;    // a folder
    bool operator==(const EXTERNAL_FILE_ID_AND_LOCATION&) const = default;
};

struct DIGITAL_FILE {
    VBArray<EXTERNAL_FILE_ID_AND_LOCATION> external_id_and_location;
    DOCUMENT_FORMAT_PROPERTY file_format;
    QString text_5;
    QString text_7;
    bool operator==(const DIGITAL_FILE&) const = default;
};

// EXTERNAL_GEOMETRIC_MODEL and EXTERNAL_PICTURE.
struct EXTERNAL_MODEL {
    QString text_0;
    DIGITAL_FILE Is_defined_as;
    CARTESIAN_COORDINATE_SPACE Is_defined_in;
    QString text_3;
    bool operator==(const EXTERNAL_MODEL&) const = default;
};

struct GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION {
    QString description;
    TRANSFORMATION model_placement;
    EXTERNAL_MODEL related;
    EXTERNAL_MODEL relating;
    QString text_4;
    qint64 relationship_id = 0; // the instance's own id, set by the reader
    bool operator==(const GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION&) const = default;
};

struct ASSEMBLY_ASSOCIATION {
    GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION Placement;
    ITEM_INSTANCE Related;
    ITEM_DEFINITION Relating;
    bool operator==(const ASSEMBLY_ASSOCIATION&) const = default;
};

struct DOCUMENT_ASSIGNMENT {
    qint64 Assigned_document = 0;
    qint64 is_assigned_to = 0; // always an item
    QString role;
    bool operator==(const DOCUMENT_ASSIGNMENT&) const = default;
};

struct DOCUMENT {
    QString description;
    QString id;
    QString name;
    bool operator==(const DOCUMENT&) const = default;
};

struct DOCUMENT_VERSION {
    DOCUMENT associated_document;
    QString description;
    QString id;
    bool operator==(const DOCUMENT_VERSION&) const = default;
};

struct DOCUMENT_CONTENT_PROPERTY {
    QString text_0;
    QString text_1;
    VBArray<LANGUAGE> Languages;
    SPECIFIED_VALUE Real_world_scale; // of a NUMERICAL_VALUE
    bool operator==(const DOCUMENT_CONTENT_PROPERTY&) const = default;
};

struct DOCUMENT_CREATION_PROPERTY {
    QString text_0;
    QString text_1;
    QString text_2;
    bool operator==(const DOCUMENT_CREATION_PROPERTY&) const = default;
};

struct DIGITAL_DOCUMENT {
    DOCUMENT_VERSION associated_document_version;
    VBArray<QString> common_location; // folders
    DOCUMENT_CONTENT_PROPERTY content;
    DOCUMENT_CREATION_PROPERTY creation;
    QString text_4;
    QString text_5;
    DOCUMENT_FORMAT_PROPERTY representation_format;
    VBArray<DIGITAL_FILE> files;
    qint64 document_id = 0; // the instance's own id, set by the reader
    bool operator==(const DIGITAL_DOCUMENT&) const = default;
};

// Properties, values and classifications.

struct PLIB_CLASS_REFERENCE {
    QString code;
    QString text_1;
    QString text_2;
    bool operator==(const PLIB_CLASS_REFERENCE&) const = default;
};

struct PLIB_PROPERTY_REFERENCE {
    QString code; // the ISO 13399 property code
    PLIB_CLASS_REFERENCE name_scope;
    QString text_2;
    bool operator==(const PLIB_PROPERTY_REFERENCE&) const = default;
};

struct EXTERNAL_LIBRARY_REFERENCE {
    QString Description;
    QString text_1;
    QString text_2;
    bool operator==(const EXTERNAL_LIBRARY_REFERENCE&) const = default;
};

struct PROPERTY {
    VBArray<QString> allowed_unit; // unit names
    QString text_1;
    QString text_2;
    PLIB_PROPERTY_REFERENCE plib_reference;
    EXTERNAL_LIBRARY_REFERENCE library_reference;
    QString text_4;
    QString text_5;
    bool operator==(const PROPERTY&) const = default;
};

struct PROPERTY_VALUE_REPRESENTATION {
    PROPERTY definition;
    QString unit;
    QString text_2;
    SPECIFIED_VALUE specified_value;
    QString text_4;
    bool operator==(const PROPERTY_VALUE_REPRESENTATION&) const = default;
};

struct PROPERTY_VALUE_ASSOCIATION {
    bool flag_0 = false;
    qint64 described_element = 0; // an item definition
    PROPERTY_VALUE_REPRESENTATION describing_property_value;
    QString text_3;
    bool operator==(const PROPERTY_VALUE_ASSOCIATION&) const = default;
};

struct GENERAL_CLASSIFICATION {
    qint64 classification_source = 0;
    QString text_1;
    QString text_2;
    QString text_4;
    bool operator==(const GENERAL_CLASSIFICATION&) const = default;
};

struct CLASSIFICATION_ASSOCIATION {
    GENERAL_CLASSIFICATION associated_classification;
    qint64 classified_element = 0;
    bool flag_2 = false;
    QString text_3;
    bool operator==(const CLASSIFICATION_ASSOCIATION&) const = default;
};

struct CLASSIFICATION_ASSOCIATION_RELATIONSHIP {
    CLASSIFICATION_ASSOCIATION related;
    CLASSIFICATION_ASSOCIATION relating;
    QString text_2;
    bool operator==(const CLASSIFICATION_ASSOCIATION_RELATIONSHIP&) const = default;
};

} // namespace LECTURE_ISOSTEP
