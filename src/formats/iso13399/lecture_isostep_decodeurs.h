#pragma once
// The entity decoders: one per entity type, named Decode_ + the type. Each
// takes an instance text of the table (what follows "#n=") and gives back the
// entity's record; they run in the frame of lecture_isostep_decodeur.h and
// never fail outward.

#include <QString>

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
SPECIFIC_ITEM_CLASSIFICATION Decode_SPECIFIC_ITEM_CLASSIFICATION(const Instances& t, const QString& texte);
ORGANIZATION Decode_ORGANIZATION(const Instances& t, const QString& texte);

// The record tree of one instance, decoded with the decoder of its own type,
// as indented "field = value" lines; "" when no decoder reads that type.
QString Arbre_Instance(const Instances& t, const QString& texte);

} // namespace LECTURE_ISOSTEP
