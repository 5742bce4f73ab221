#pragma once
// The value records that the entity decoders return, one per entity type of
// the cutting-tool schema, named after it. A record holds copies of the
// records it refers to; every field starts empty (texts "", ids 0, lists
// empty) and keeps that value when its attribute is unset or unreadable.

#include <QString>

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

} // namespace LECTURE_ISOSTEP
