// The decoders of property values and classifications. A value reaches an
// item definition through a chain: PROPERTY_VALUE_ASSOCIATION -> its
// PROPERTY_VALUE_REPRESENTATION -> the PROPERTY (units, and the
// PLIB_PROPERTY_REFERENCE whose code is the ISO 13399 property code) and the
// value itself (NUMERICAL_VALUE, STRING_VALUE, VALUE_LIMIT or VALUE_RANGE).
// A CLASSIFICATION_ASSOCIATION ties a definition or a property to a
// GENERAL_CLASSIFICATION.

#include "core/fonction_texte.h"
#include "core/nombres_lecture.h"
#include "core/vb.h"
#include "formats/iso13399/lecture_isostep_decodeur.h"
#include "formats/iso13399/lecture_isostep_decodeurs.h"

namespace LECTURE_ISOSTEP {

ModuleGeneral::NombresLecture*& Nombres_Lecture()
{
    static ModuleGeneral::NombresLecture* n = nullptr;
    return n;
}

namespace {

// The text of a MULTI_LANGUAGE_STRING reference (its primary string); a piece
// without "#" is no text here.
template <class R>
Attribut<R> Multi_Langue(int piece, QString R::*champ, const char* attribut, bool dollarSignale)
{
    const QString nom = QString::fromLatin1(attribut);
    return {piece, [=](const Decodage& d, R& r, const QString& p) {
                MULTI_LANGUAGE_STRING m;
                if (Suivre<MULTI_LANGUAGE_STRING>(d, p, nom, dollarSignale,
                                                  {{"MULTI_LANGUAGE_STRING", Decode_MULTI_LANGUAGE_STRING}}, m))
                    r.*champ = m.primary_language_string.contents;
            }};
}

// The unit of a value, decoded whatever the type of its instance: the value's
// own instance text completes the message of an instance that is no UNIT.
QString Unite_De_Valeur(const Decodage& d, const Decodage::Cible& c)
{
    return Decode_UNIT(d.instances(), c.texte, d.texte());
}

// A number written between apostrophes ('12.5'), read whole; unquoted, it
// reads as 0. A text that is not wholly a number ('12mm', '1.#INF') or
// beyond a Single is left out (0) and named in the read's report.
Attribut<SPECIFIED_VALUE> Nombre(int piece)
{
    return {piece, [](const Decodage&, SPECIFIED_VALUE& r, const QString& p) {
                const QString t = Valeur_Texte(p);
                ModuleGeneral::NombresLecture* nombres = Nombres_Lecture();
                if (!nombres) {
                    r.value = static_cast<float>(vb::Val(t));
                    return;
                }
                float v = 0;
                nombres->simple(t, v, 0, r.value_name);
                r.value = v;
            }};
}

// VALUE_LIMIT and VALUE_RANGE differ only in the fields of their last two
// texts.
Attributs<SPECIFIED_VALUE> Attributs_Limite(QString SPECIFIED_VALUE::*texte3, QString SPECIFIED_VALUE::*texte4)
{
    return {
        Texte(0, &SPECIFIED_VALUE::value_name),
        Multi_Langue(1, &SPECIFIED_VALUE::Value_specification, "Value_Specification", false),
        {2, [](const Decodage& d, SPECIFIED_VALUE& r, const QString& p) {
             Decodage::Cible c;
             if (d.reference(p, QStringLiteral("Unit_component"), false, c))
                 r.Unit_component = Unite_De_Valeur(d, c);
         }},
        Texte(3, texte3),
        Texte(4, texte4),
    };
}

} // namespace

PROPERTY_VALUE_ASSOCIATION Decode_PROPERTY_VALUE_ASSOCIATION(const Instances& t, const QString& texte)
{
    static const Attributs<PROPERTY_VALUE_ASSOCIATION> attributs = {
        Logique(0, &PROPERTY_VALUE_ASSOCIATION::flag_0),
        Id(1, &PROPERTY_VALUE_ASSOCIATION::described_element, "described_element", true,
           {QStringLiteral("ITEM_DEFINITION"), QStringLiteral("ASSEMBLY_DEFINITION")}),
        Suivi(2, &PROPERTY_VALUE_ASSOCIATION::describing_property_value, "describing_property_value", true,
              {{"PROPERTY_VALUE_REPRESENTATION", Decode_PROPERTY_VALUE_REPRESENTATION}}),
        Texte(3, &PROPERTY_VALUE_ASSOCIATION::text_3),
    };
    return Decoder(t, QStringLiteral("PROPERTY_VALUE_ASSOCIATION"), texte, attributs);
}

PROPERTY_VALUE_REPRESENTATION Decode_PROPERTY_VALUE_REPRESENTATION(const Instances& t, const QString& texte)
{
    static const Attributs<PROPERTY_VALUE_REPRESENTATION> attributs = {
        Suivi(0, &PROPERTY_VALUE_REPRESENTATION::definition, "definition", false, {{"PROPERTY", Decode_PROPERTY}}),
        // The unit instance when the table holds the one the piece names;
        // otherwise the piece itself, which may be a UNIT written inline.
        {1, [](const Decodage& d, PROPERTY_VALUE_REPRESENTATION& r, const QString& p) {
             const QString unite = d.instances().Recherche_Id(Numero_Reference(p));
             r.unit = Unite(d.instances(), unite.isEmpty() ? p : unite);
         }},
        Texte(2, &PROPERTY_VALUE_REPRESENTATION::text_2),
        Suivi(3, &PROPERTY_VALUE_REPRESENTATION::specified_value, "specified_value", false,
              {{"STRING_VALUE", Decode_STRING_VALUE},
               {"VALUE_RANGE", Decode_VALUE_RANGE},
               {"VALUE_LIMIT", Decode_VALUE_LIMIT},
               {"NUMERICAL_VALUE", Decode_NUMERICAL_VALUE}}),
        Texte(4, &PROPERTY_VALUE_REPRESENTATION::text_4),
    };
    return Decoder(t, QStringLiteral("PROPERTY_VALUE_REPRESENTATION"), texte, attributs);
}

PROPERTY Decode_PROPERTY(const Instances& t, const QString& texte)
{
    static const Attributs<PROPERTY> attributs = {
        {0, [](const Decodage& d, PROPERTY& r, const QString& p) {
             QStringList elements;
             if (!Liste(p, elements)) {
                 d.casNonTraite(QStringLiteral("allowed_unit"), p);
                 return;
             }
             Liste_Sans_Controle<QString>(d, elements, Unite, r.allowed_unit);
         }},
        Texte(1, &PROPERTY::text_1),
        Texte(2, &PROPERTY::text_2),
        // The source of the property: a dictionary reference or another
        // library; a piece that is no reference is noted only when it holds
        // a text.
        {3, [](const Decodage& d, PROPERTY& r, const QString& p) {
             const QString nom = QStringLiteral("Property_source");
             if (!p.contains(QLatin1Char('#'))) {
                 if (!Valeur_Texte(p).isEmpty())
                     d.casNonTraite(nom, p);
                 return;
             }
             Decodage::Cible c;
             d.reference(p, nom, false, c);
             if (c.nom == QLatin1String("PLIB_PROPERTY_REFERENCE"))
                 r.plib_reference = Decode_PLIB_PROPERTY_REFERENCE(d.instances(), c.texte);
             else if (c.nom == QLatin1String("EXTERNAL_LIBRARY_REFERENCE"))
                 r.library_reference = Decode_EXTERNAL_LIBRARY_REFERENCE(d.instances(), c.texte);
             else
                 d.casNonTraite(nom, c.nom);
         }},
        Texte(4, &PROPERTY::text_4),
        Texte(5, &PROPERTY::text_5),
    };
    return Decoder(t, QStringLiteral("PROPERTY"), texte, attributs);
}

PLIB_PROPERTY_REFERENCE Decode_PLIB_PROPERTY_REFERENCE(const Instances& t, const QString& texte)
{
    static const Attributs<PLIB_PROPERTY_REFERENCE> attributs = {
        Texte(0, &PLIB_PROPERTY_REFERENCE::code),
        Suivi(1, &PLIB_PROPERTY_REFERENCE::name_scope, "name_scope", true,
              {{"PLIB_CLASS_REFERENCE", Decode_PLIB_CLASS_REFERENCE}}),
        Texte(2, &PLIB_PROPERTY_REFERENCE::text_2),
    };
    return Decoder(t, QStringLiteral("PLIB_PROPERTY_REFERENCE"), texte, attributs);
}

PLIB_CLASS_REFERENCE Decode_PLIB_CLASS_REFERENCE(const Instances& t, const QString& texte)
{
    static const Attributs<PLIB_CLASS_REFERENCE> attributs = {
        Texte(0, &PLIB_CLASS_REFERENCE::code),
        Texte(1, &PLIB_CLASS_REFERENCE::text_1),
        Texte(2, &PLIB_CLASS_REFERENCE::text_2),
    };
    return Decoder(t, QStringLiteral("PLIB_CLASS_REFERENCE"), texte, attributs);
}

EXTERNAL_LIBRARY_REFERENCE Decode_EXTERNAL_LIBRARY_REFERENCE(const Instances& t, const QString& texte)
{
    static const Attributs<EXTERNAL_LIBRARY_REFERENCE> attributs = {
        Multi_Langue(0, &EXTERNAL_LIBRARY_REFERENCE::Description, "Description", false),
        Texte(1, &EXTERNAL_LIBRARY_REFERENCE::text_1),
        Texte(2, &EXTERNAL_LIBRARY_REFERENCE::text_2),
    };
    return Decoder(t, QStringLiteral("EXTERNAL_LIBRARY_REFERENCE"), texte, attributs);
}

SPECIFIED_VALUE Decode_NUMERICAL_VALUE(const Instances& t, const QString& texte)
{
    static const Attributs<SPECIFIED_VALUE> attributs = {
        Texte(0, &SPECIFIED_VALUE::value_name),
        Texte(1, &SPECIFIED_VALUE::text_1),
        // A UNIT reference, or the unit's name written inline.
        {2, [](const Decodage& d, SPECIFIED_VALUE& r, const QString& p) {
             Decodage::Cible c;
             if (p.contains(QLatin1Char('#')) && d.reference(p, QStringLiteral("Unit_component"), false, c))
                 r.Unit_component = Unite_De_Valeur(d, c);
             else
                 r.Unit_component = Valeur_Texte(p);
         }},
        Nombre(3),
    };
    return Decoder(t, QStringLiteral("NUMERICAL_VALUE"), texte, attributs);
}

SPECIFIED_VALUE Decode_STRING_VALUE(const Instances& t, const QString& texte)
{
    static const Attributs<SPECIFIED_VALUE> attributs = {
        Texte(0, &SPECIFIED_VALUE::value_name),
        Multi_Langue(1, &SPECIFIED_VALUE::Value_specification, "Value_specification", true),
    };
    return Decoder(t, QStringLiteral("STRING_VALUE"), texte, attributs);
}

SPECIFIED_VALUE Decode_VALUE_LIMIT(const Instances& t, const QString& texte)
{
    static const Attributs<SPECIFIED_VALUE> attributs =
        Attributs_Limite(&SPECIFIED_VALUE::limit_text_3, &SPECIFIED_VALUE::limit_text_4);
    return Decoder(t, QStringLiteral("VALUE_LIMIT"), texte, attributs);
}

SPECIFIED_VALUE Decode_VALUE_RANGE(const Instances& t, const QString& texte)
{
    static const Attributs<SPECIFIED_VALUE> attributs =
        Attributs_Limite(&SPECIFIED_VALUE::range_text_3, &SPECIFIED_VALUE::range_text_4);
    return Decoder(t, QStringLiteral("VALUE_RANGE"), texte, attributs);
}

GENERAL_CLASSIFICATION Decode_GENERAL_CLASSIFICATION(const Instances& t, const QString& texte)
{
    // Piece 3 is not read.
    static const Attributs<GENERAL_CLASSIFICATION> attributs = {
        Id(0, &GENERAL_CLASSIFICATION::classification_source, "classification_source", false,
           {QStringLiteral("PLIB_CLASS_REFERENCE"), QStringLiteral("EXTERNAL_LIBRARY_REFERENCE")}),
        Texte(1, &GENERAL_CLASSIFICATION::text_1),
        Texte(2, &GENERAL_CLASSIFICATION::text_2),
        Texte(4, &GENERAL_CLASSIFICATION::text_4),
    };
    return Decoder(t, QStringLiteral("GENERAL_CLASSIFICATION"), texte, attributs);
}

CLASSIFICATION_ASSOCIATION Decode_CLASSIFICATION_ASSOCIATION(const Instances& t, const QString& texte)
{
    static const Attributs<CLASSIFICATION_ASSOCIATION> attributs = {
        Suivi(0, &CLASSIFICATION_ASSOCIATION::associated_classification, "associated_classification", true,
              {{"GENERAL_CLASSIFICATION", Decode_GENERAL_CLASSIFICATION}}),
        // Only the id is kept; an assembly definition is decoded all the
        // same, so that what is wrong in it is noted here too.
        {1, [](const Decodage& d, CLASSIFICATION_ASSOCIATION& r, const QString& p) {
             const QString nom = QStringLiteral("classified_element");
             Decodage::Cible c;
             if (!d.reference(p, nom, true, c) ||
                 !d.accepte(c, nom,
                            {QStringLiteral("ITEM_DEFINITION"), QStringLiteral("ASSEMBLY_DEFINITION"),
                             QStringLiteral("PROPERTY")}))
                 return;
             if (c.nom == QLatin1String("ASSEMBLY_DEFINITION"))
                 Decode_ASSEMBLY_DEFINITION(d.instances(), c.texte);
             r.classified_element = c.id;
         }},
        Logique(2, &CLASSIFICATION_ASSOCIATION::flag_2),
        Texte(3, &CLASSIFICATION_ASSOCIATION::text_3),
    };
    return Decoder(t, QStringLiteral("CLASSIFICATION_ASSOCIATION"), texte, attributs);
}

CLASSIFICATION_ASSOCIATION_RELATIONSHIP Decode_CLASSIFICATION_ASSOCIATION_RELATIONSHIP(const Instances& t,
                                                                                       const QString& texte)
{
    static const Attributs<CLASSIFICATION_ASSOCIATION_RELATIONSHIP> attributs = {
        Suivi(0, &CLASSIFICATION_ASSOCIATION_RELATIONSHIP::related, "related", false,
              {{"CLASSIFICATION_ASSOCIATION", Decode_CLASSIFICATION_ASSOCIATION}}),
        Suivi(1, &CLASSIFICATION_ASSOCIATION_RELATIONSHIP::relating, "relating", false,
              {{"CLASSIFICATION_ASSOCIATION", Decode_CLASSIFICATION_ASSOCIATION}}),
        Texte(2, &CLASSIFICATION_ASSOCIATION_RELATIONSHIP::text_2),
    };
    return Decoder(t, QStringLiteral("CLASSIFICATION_ASSOCIATION_RELATIONSHIP"), texte, attributs);
}

} // namespace LECTURE_ISOSTEP
