// The decoders of the items and their structure: items, versions,
// definitions of single items and of assemblies, instances of definitions and
// their placement in an assembly, item classifications and organizations.

#include "formats/iso13399/lecture_isostep_decodeur.h"
#include "formats/iso13399/lecture_isostep_decodeurs.h"

namespace LECTURE_ISOSTEP {

// Decodes items, their versions and definitions, the instances of those definitions, and the links
// that place them in assemblies. References are followed upwards and copied: an association holds
// an instance, the instance a definition, the definition a version, and the version stops at the
// bare id of its item. Types_Definition is the one list of decoders accepted wherever a definition
// is expected, and Numero_Definition goes with it to record which instance was followed. Both
// definition decoders draw their tables from Attributs_Definition, which leaves the lookup of the
// version to Version_Definition.
const std::vector<TypeAccepte<ITEM_DEFINITION>>& Types_Definition()
{
    static const std::vector<TypeAccepte<ITEM_DEFINITION>> types = {
        {"ITEM_DEFINITION", Decode_ITEM_DEFINITION},
        {"ASSEMBLY_DEFINITION", Decode_ASSEMBLY_DEFINITION},
    };
    return types;
}

// Handed to Suivi beside Types_Definition. A definition decoder receives only the text after
// "#n=", so it cannot know its own number, and no attribute table here sets definition_id.
void Numero_Definition(ITEM_DEFINITION& d, qint64 id)
{
    d.definition_id = id;
}

namespace {

// The version of a definition. suite ends the message of a piece that is no
// version: "Cas non taité Decode_<type> " + suite + what was found.
void Version_Definition(const Decodage& d, ITEM_DEFINITION& r, const QString& piece, const QString& suite)
{
    // d.type() is the type being decoded, so the function shared by both definition types still
    // names the right one in its message.
    const QString message = QStringLiteral("Cas non taité Decode_") + d.type() + QLatin1Char(' ') + suite;
    // An unset version ("$") returns silently and leaves associated_item at 0; any other text
    // without a reference is logged as it stands.
    if (!piece.contains(QLatin1Char('#'))) {
        if (!piece.contains(QLatin1Char('$')))
            Journal(message + piece);
        return;
    }
    const QString texte = d.instances().Recherche_Id(Numero_Reference(piece));
    // The type is checked before decoding. Another entity is logged by its type name and the
    // version keeps its empty fields.
    const QString nom = Nom_Entite(texte);
    if (nom == QLatin1String("ITEM_VERSION"))
        r.associated_item_version = Decode_ITEM_VERSION(d.instances(), texte);
    else
        Journal(message + nom);
}

// Both definition types accept their first two attributes in either order:
// a list or "$" in piece 0 is the additional context, then the version.
Attributs<ITEM_DEFINITION> Attributs_Definition(bool assemblage)
{
    // One entry takes pieces 0 and 1 together, since which of them holds the version can only be
    // told by looking at piece 0.
    Attributs<ITEM_DEFINITION> a = {
        {Tout, [](const Decodage& d, ITEM_DEFINITION& r, const QString&) {
             const QString& p0 = d.piece(0);
             const QString& p1 = d.piece(1);
             // With ($,#20,...) or ((#5),#20,...) the version is #20 in piece 1; with
             // (#20,(#5),...) it is #20 in piece 0. In the first order the context is not examined
             // further.
             if (p0.contains(QLatin1Char('(')) || p0.contains(QLatin1Char('$'))) {
                 Version_Definition(d, r, p1, QStringLiteral("Associated_item_version ISO 13399-1:2006(E) :"));
                 return;
             }
             // In this order piece 1 has to be a list, and even "$" there goes to casNonTraite.
             // The contents of the context are not stored in either order.
             Version_Definition(d, r, p0, QStringLiteral("Associated_item_version  :"));
             if (!p1.contains(QLatin1Char('(')))
                 d.casNonTraite(QStringLiteral("additional_context"), p1);
         }},
        Texte(2, &ITEM_DEFINITION::id),
        TexteOuMLS(3, &ITEM_DEFINITION::name, "name"),
    };
    // The first four positions are the same for both types, so the assembly only adds an entry for
    // piece 4.
    if (assemblage)
        a.push_back(Texte(4, &ITEM_DEFINITION::text_4));
    return a;
}

} // namespace

ITEM Decode_ITEM(const Instances& t, const QString& texte)
{
    static const Attributs<ITEM> attributs = {
        TexteOuMLS(0, &ITEM::description, "description"),
        Texte(1, &ITEM::id),
        TexteOuMLS(2, &ITEM::name, "name"),
    };
    return Decoder(t, QStringLiteral("ITEM"), texte, attributs);
}

ITEM_VERSION Decode_ITEM_VERSION(const Instances& t, const QString& texte)
{
    static const Attributs<ITEM_VERSION> attributs = {
        Id(0, &ITEM_VERSION::associated_item, "associated_item", true),
        Texte(1, &ITEM_VERSION::description),
        Texte(2, &ITEM_VERSION::id),
    };
    return Decoder(t, QStringLiteral("ITEM_VERSION"), texte, attributs);
}

ITEM_DEFINITION Decode_ITEM_DEFINITION(const Instances& t, const QString& texte)
{
    // The assembly decoder keeps a separate static table, because the two differ by the entry for
    // piece 4.
    static const Attributs<ITEM_DEFINITION> attributs = Attributs_Definition(false);
    return Decoder(t, QStringLiteral("ITEM_DEFINITION"), texte, attributs);
}

ITEM_DEFINITION Decode_ASSEMBLY_DEFINITION(const Instances& t, const QString& texte)
{
    static const Attributs<ITEM_DEFINITION> attributs = Attributs_Definition(true);
    return Decoder(t, QStringLiteral("ASSEMBLY_DEFINITION"), texte, attributs);
}

ITEM_INSTANCE Decode_ITEM_INSTANCE(const Instances& t, const QString& texte)
{
    // Numero_Definition must stay in this entry: without it the copied definition would no longer
    // say which instance it came from.
    static const Attributs<ITEM_INSTANCE> attributs = {
        Suivi(0, &ITEM_INSTANCE::definition, "definition", true, Types_Definition(), Numero_Definition),
        Texte(1, &ITEM_INSTANCE::text_1),
        Texte(2, &ITEM_INSTANCE::text_2),
    };
    return Decoder(t, QStringLiteral("ITEM_INSTANCE"), texte, attributs);
}

ASSEMBLY_ASSOCIATION Decode_ASSEMBLY_ASSOCIATION(const Instances& t, const QString& texte)
{
    // The two sides are not alike: Related reaches its definition through an ITEM_INSTANCE, as
    // Related.definition, while Relating is a definition itself.
    static const Attributs<ASSEMBLY_ASSOCIATION> attributs = {
        Suivi(0, &ASSEMBLY_ASSOCIATION::Placement, "Placement", false,
              {{"GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION",
                Decode_GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION}}),
        Suivi(1, &ASSEMBLY_ASSOCIATION::Related, "Related", false, {{"ITEM_INSTANCE", Decode_ITEM_INSTANCE}}),
        Suivi(2, &ASSEMBLY_ASSOCIATION::Relating, "Relating", false, Types_Definition(), Numero_Definition),
    };
    return Decoder(t, QStringLiteral("ASSEMBLY_ASSOCIATION"), texte, attributs);
}

SPECIFIC_ITEM_CLASSIFICATION Decode_SPECIFIC_ITEM_CLASSIFICATION(const Instances& t, const QString& texte)
{
    static const Attributs<SPECIFIC_ITEM_CLASSIFICATION> attributs = {
        {0, [](const Decodage& d, SPECIFIC_ITEM_CLASSIFICATION& r, const QString& p) {
             QStringList elements;
             // A piece that is no list leaves associated_item empty, but the names are still read
             // by their own entry.
             if (!Liste(p, elements)) {
                 d.casNonTraite(QStringLiteral("additional_language_string"), p);
                 return;
             }
             // Only the numbers are kept, in list order and with duplicates: (#10,#11) gives 10
             // and 11. The instances are not looked up, so their type is not checked here.
             for (const QString& e : elements)
                 r.associated_item.append(Numero_Reference(e));
         }},
        // The names are counted from the end of the pieces.
        {Tout, [](const Decodage& d, SPECIFIC_ITEM_CLASSIFICATION& r, const QString&) {
             // With three pieces the names are pieces 1 and 2; with four they would be pieces 2
             // and 3.
             r.classification_name = Valeur_Texte(d.piece(d.nombre() - 2));
             r.text_2 = Valeur_Texte(d.piece(d.nombre() - 1));
         }},
    };
    return Decoder(t, QStringLiteral("SPECIFIC_ITEM_CLASSIFICATION"), texte, attributs);
}

ORGANIZATION Decode_ORGANIZATION(const Instances& t, const QString& texte)
{
    // All six attributes are read as texts, so no reference to another instance is followed from
    // here.
    static const Attributs<ORGANIZATION> attributs = {
        Texte(0, &ORGANIZATION::text_0), Texte(1, &ORGANIZATION::id),     Texte(2, &ORGANIZATION::name),
        Texte(3, &ORGANIZATION::text_3), Texte(4, &ORGANIZATION::text_4), Texte(5, &ORGANIZATION::text_5),
    };
    return Decoder(t, QStringLiteral("ORGANIZATION"), texte, attributs);
}

} // namespace LECTURE_ISOSTEP
