// The record of one decoded instance written out field by field, in two
// forms: the tree the test driver prints (one "field = value" line per field,
// the records it holds indented below their field, lists with their element
// count and each element at its index), and the flat list of the same lines
// with each field named by its whole path ("definition.allowed_unit[1] = mm").

#include "formats/iso13399/lecture_isostep_decodeurs.h"

#include <QHash>

namespace LECTURE_ISOSTEP {

namespace {

// noms_ is the stack of the records and lists now open: the tree form takes its length as the
// indentation, the path form joins its names. Each entrer() needs its sortir(), or later lines
// stand under the wrong parent.
class Arbre {
public:
    explicit Arbre(bool chemins) : chemins_(chemins) {}

    void feuille(const QString& nom, const QString& valeur) { ligne(nom, QStringLiteral(" = ") + valeur); }
    // A record or a list (suite: its count) and what follows one level
    // deeper, up to sortir().
    void entrer(const QString& nom, const QString& suite = QString())
    {
        // In path form a record writes no line of its own, as the paths of its fields name it. A
        // list passes its count, so its line stays and an empty list still shows, as in
        // "allowed_unit (0)".
        if (!chemins_ || !suite.isEmpty())
            ligne(nom, suite);
        // Pushed only after its line is written: pushed before, the name would indent its own line
        // or stand twice in its own path.
        noms_.append(nom);
    }
    void sortir() { noms_.removeLast(); }
    const QStringList& lignes() const { return lignes_; }

private:
    void ligne(const QString& nom, const QString& suite)
    {
        if (!chemins_) {
            // Two blanks for each open level: the root starts at column 0, its fields at 2, the
            // fields of a record among them at 4.
            lignes_.append(QString(2 * noms_.size(), QLatin1Char(' ')) + nom + suite);
            return;
        }
        // The root's own name is no part of the paths.
        QString chemin;
        // For "[1]" in the allowed_unit of definition, the loop builds "definition.allowed_unit"
        // and the last join gives "definition.allowed_unit[1]". For a field directly under the
        // root the loop does not run and the name stands alone.
        for (qsizetype i = 1; i < noms_.size(); ++i)
            chemin = Joindre(chemin, noms_[i]);
        lignes_.append(Joindre(chemin, nom) + suite);
    }
    static QString Joindre(const QString& chemin, const QString& nom)
    {
        // An index follows its list without a dot, and the first name of a path has nothing before
        // it to be parted from.
        if (chemin.isEmpty() || nom.startsWith(QLatin1Char('[')))
            return chemin + nom;
        return chemin + QLatin1Char('.') + nom;
    }

    bool chemins_;
    QStringList noms_;
    QStringList lignes_;
};

// Writes a record with its fields one level deeper.
template <class F>
void Enregistrement(Arbre& a, const QString& nom, F&& champs)
{
    // nom is the caller's field name or, at the root, the entity type; the name of the C++ struct
    // is not written.
    a.entrer(nom);
    champs();
    a.sortir();
}

void Ecrire(Arbre& a, const QString& nom, const QString& v) { a.feuille(nom, v); }
// A qint64 field is written as an instance reference, so 0 comes out as "#0". An int argument
// would fit qint64, bool, double and float equally well and would not compile.
void Ecrire(Arbre& a, const QString& nom, qint64 v) { a.feuille(nom, QStringLiteral("#") + QString::number(v)); }
void Ecrire(Arbre& a, const QString& nom, bool v)
{
    a.feuille(nom, v ? QStringLiteral(".T.") : QStringLiteral(".F."));
}
// A double keeps 15 significant digits for certain: 0.1 is written "0.1", where 17 digits would
// show 0.10000000000000001.
void Ecrire(Arbre& a, const QString& nom, double v) { a.feuille(nom, QString::number(v, 'g', 15)); }
// Widened to double, 0.1f would show its rounding at 15 digits (0.100000001490116); at 7 digits it
// reads 0.1.
void Ecrire(Arbre& a, const QString& nom, float v) { a.feuille(nom, QString::number(double(v), 'g', 7)); }

// Declared ahead of its body because records below hold lists; the body comes after them, where
// the writers of its elements are all declared.
template <class T>
void Ecrire(Arbre& a, const QString& nom, const VBArray<T>& liste);

// The C++ field name becomes the name in the output, so renaming a field changes the lines
// written. The type of r.champ picks the overload, which may be a record writer in turn.
#define CHAMP(r, champ) Ecrire(a, QStringLiteral(#champ), r.champ)

// The order of the CHAMP lines is the order of the output, here and in the writers below. A record
// used as a field needs its writer declared above the one that uses it, since these plain
// functions see only earlier declarations.
void Ecrire(Arbre& a, const QString& nom, const Point3D& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, X);
        CHAMP(r, Y);
        CHAMP(r, Z);
    });
}

void Ecrire(Arbre& a, const QString& nom, const LANGUAGE& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, country_code);
        CHAMP(r, language_code);
    });
}

void Ecrire(Arbre& a, const QString& nom, const STRING_WITH_LANGUAGE& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, contents);
        CHAMP(r, language_specification);
    });
}

void Ecrire(Arbre& a, const QString& nom, const MULTI_LANGUAGE_STRING& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, additional_language_string);
        CHAMP(r, primary_language_string);
    });
}

void Ecrire(Arbre& a, const QString& nom, const ITEM_VERSION& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, associated_item);
        CHAMP(r, description);
        CHAMP(r, id);
    });
}

// ASSEMBLY_DEFINITION is decoded into this record too. At the root the name tells the two types
// apart; held in a field, the record shows the field's name and not its type.
void Ecrire(Arbre& a, const QString& nom, const ITEM_DEFINITION& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, associated_item_version);
        CHAMP(r, id);
        CHAMP(r, name);
        CHAMP(r, text_4);
        CHAMP(r, definition_id);
    });
}

void Ecrire(Arbre& a, const QString& nom, const ITEM_INSTANCE& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, definition);
        CHAMP(r, text_1);
        CHAMP(r, text_2);
    });
}

void Ecrire(Arbre& a, const QString& nom, const SPECIFIC_ITEM_CLASSIFICATION& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, associated_item);
        CHAMP(r, classification_name);
        CHAMP(r, text_2);
    });
}

void Ecrire(Arbre& a, const QString& nom, const ITEM& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, description);
        CHAMP(r, id);
        CHAMP(r, name);
    });
}

void Ecrire(Arbre& a, const QString& nom, const ORGANIZATION& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, text_0);
        CHAMP(r, id);
        CHAMP(r, name);
        CHAMP(r, text_3);
        CHAMP(r, text_4);
        CHAMP(r, text_5);
    });
}

// NUMERICAL_VALUE, STRING_VALUE, VALUE_LIMIT and VALUE_RANGE share this record. The writer is not
// told which one was decoded, so the same fields are written for all four, filled or not.
void Ecrire(Arbre& a, const QString& nom, const SPECIFIED_VALUE& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, value_name);
        CHAMP(r, Unit_component);
        CHAMP(r, text_1);
        CHAMP(r, value);
        CHAMP(r, Value_specification);
        CHAMP(r, range_text_3);
        CHAMP(r, range_text_4);
        CHAMP(r, limit_text_3);
        CHAMP(r, limit_text_4);
    });
}

void Ecrire(Arbre& a, const QString& nom, const PLIB_CLASS_REFERENCE& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, code);
        CHAMP(r, text_1);
        CHAMP(r, text_2);
    });
}

void Ecrire(Arbre& a, const QString& nom, const PLIB_PROPERTY_REFERENCE& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, code);
        CHAMP(r, name_scope);
        CHAMP(r, text_2);
    });
}

void Ecrire(Arbre& a, const QString& nom, const EXTERNAL_LIBRARY_REFERENCE& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, Description);
        CHAMP(r, text_1);
        CHAMP(r, text_2);
    });
}

void Ecrire(Arbre& a, const QString& nom, const PROPERTY& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, allowed_unit);
        CHAMP(r, text_1);
        CHAMP(r, text_2);
        CHAMP(r, plib_reference);
        CHAMP(r, library_reference);
        CHAMP(r, text_4);
        CHAMP(r, text_5);
    });
}

void Ecrire(Arbre& a, const QString& nom, const PROPERTY_VALUE_REPRESENTATION& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, definition);
        CHAMP(r, unit);
        CHAMP(r, text_2);
        CHAMP(r, specified_value);
        CHAMP(r, text_4);
    });
}

void Ecrire(Arbre& a, const QString& nom, const PROPERTY_VALUE_ASSOCIATION& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, flag_0);
        CHAMP(r, described_element);
        CHAMP(r, describing_property_value);
        CHAMP(r, text_3);
    });
}

void Ecrire(Arbre& a, const QString& nom, const GENERAL_CLASSIFICATION& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, classification_source);
        CHAMP(r, text_1);
        CHAMP(r, text_2);
        CHAMP(r, text_4);
    });
}

void Ecrire(Arbre& a, const QString& nom, const CLASSIFICATION_ASSOCIATION& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, associated_classification);
        CHAMP(r, classified_element);
        CHAMP(r, flag_2);
        CHAMP(r, text_3);
    });
}

void Ecrire(Arbre& a, const QString& nom, const CLASSIFICATION_ASSOCIATION_RELATIONSHIP& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, related);
        CHAMP(r, relating);
        CHAMP(r, text_2);
    });
}

void Ecrire(Arbre& a, const QString& nom, const DOCUMENT_ASSIGNMENT& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, Assigned_document);
        CHAMP(r, is_assigned_to);
        CHAMP(r, role);
    });
}

void Ecrire(Arbre& a, const QString& nom, const DOCUMENT& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, description);
        CHAMP(r, id);
        CHAMP(r, name);
    });
}

void Ecrire(Arbre& a, const QString& nom, const DOCUMENT_VERSION& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, associated_document);
        CHAMP(r, description);
        CHAMP(r, id);
    });
}

void Ecrire(Arbre& a, const QString& nom, const DOCUMENT_CONTENT_PROPERTY& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, text_0);
        CHAMP(r, text_1);
        CHAMP(r, Languages);
        CHAMP(r, Real_world_scale);
    });
}

void Ecrire(Arbre& a, const QString& nom, const DOCUMENT_CREATION_PROPERTY& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, text_0);
        CHAMP(r, text_1);
        CHAMP(r, text_2);
    });
}

void Ecrire(Arbre& a, const QString& nom, const DOCUMENT_FORMAT_PROPERTY& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, character_code);
        CHAMP(r, data_format);
    });
}

void Ecrire(Arbre& a, const QString& nom, const EXTERNAL_FILE_ID_AND_LOCATION& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, external_id);
        CHAMP(r, location);
    });
}

void Ecrire(Arbre& a, const QString& nom, const DIGITAL_FILE& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, external_id_and_location);
        CHAMP(r, file_format);
        CHAMP(r, text_5);
        CHAMP(r, text_7);
    });
}

void Ecrire(Arbre& a, const QString& nom, const DIGITAL_DOCUMENT& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, associated_document_version);
        CHAMP(r, common_location);
        CHAMP(r, content);
        CHAMP(r, creation);
        CHAMP(r, text_4);
        CHAMP(r, text_5);
        CHAMP(r, representation_format);
        CHAMP(r, files);
        CHAMP(r, document_id);
    });
}

void Ecrire(Arbre& a, const QString& nom, const CARTESIAN_COORDINATE_SPACE& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, Is_defined_as);
        CHAMP(r, Is_defined_in);
    });
}

void Ecrire(Arbre& a, const QString& nom, const TRANSFORMATION& r)
{
    Enregistrement(a, nom, [&] {
        // The matrix row by row.
        for (int ligne = 0; ligne < 3; ++ligne) {
            // axes is flat and read at 3 * ligne + colonne, so row 1 is made of its elements 3, 4
            // and 5.
            QStringList valeurs;
            for (int colonne = 0; colonne < 3; ++colonne)
                valeurs.append(QString::number(r.axes[static_cast<size_t>(3 * ligne + colonne)], 'g', 15));
            // This index is part of the leaf's name and counts from 0, while list elements count
            // from 1. Starting with "axes" and not "[", the name gets its dot in a longer path.
            a.feuille(QStringLiteral("axes[%1]").arg(ligne), valeurs.join(QStringLiteral(", ")));
        }
        CHAMP(r, origin);
    });
}

// EXTERNAL_GEOMETRIC_MODEL and EXTERNAL_PICTURE are both decoded into this record; at the root the
// entity type written as its name tells them apart.
void Ecrire(Arbre& a, const QString& nom, const EXTERNAL_MODEL& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, text_0);
        CHAMP(r, Is_defined_as);
        CHAMP(r, Is_defined_in);
        CHAMP(r, text_3);
    });
}

void Ecrire(Arbre& a, const QString& nom, const GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, description);
        CHAMP(r, model_placement);
        CHAMP(r, related);
        CHAMP(r, relating);
        CHAMP(r, text_4);
        CHAMP(r, relationship_id);
    });
}

void Ecrire(Arbre& a, const QString& nom, const ASSEMBLY_ASSOCIATION& r)
{
    Enregistrement(a, nom, [&] {
        CHAMP(r, Placement);
        CHAMP(r, Related);
        CHAMP(r, Relating);
    });
}

#undef CHAMP

template <class T>
void Ecrire(Arbre& a, const QString& nom, const VBArray<T>& liste)
{
    // The count makes suite non-empty, so entrer() writes this line in path form too. One unit mm
    // gives "allowed_unit (1)" then "allowed_unit[1] = mm"; the tree has "[1] = mm" one level
    // below the count.
    a.entrer(nom, QStringLiteral(" (") + QString::number(liste.count()) + QLatin1Char(')'));
    // VBArray entries run from 1 to count(), so the index printed is the index read. A text
    // element gives one leaf; a record element opens a level named by its index.
    for (int i = 1; i <= liste.count(); ++i)
        Ecrire(a, QLatin1Char('[') + QString::number(i) + QLatin1Char(']'), liste[i]);
    a.sortir();
}

using ArbreFn = QStringList (*)(const Instances&, const QString& type, const QString& texte, bool chemins);

// The decoder is a template argument and not a parameter, so that each instantiation has the one
// signature ArbreFn that the table can hold. R is given apart because several entity types share a
// record.
template <class R, R (*decodeur)(const Instances&, const QString&)>
QStringList Arbre_De(const Instances& t, const QString& type, const QString& texte, bool chemins)
{
    Arbre a(chemins);
    // The entity type names the root. DOCUMENT_LOCATION_PROPERTY decodes to a plain text, so its
    // type names a leaf, in path form too. An empty record from a failed decoding still has its
    // fields written, with their initial values.
    Ecrire(a, type, decodeur(t, texte));
    return a.lignes();
}

// The decoders whose message of a text of another type shows a context in
// place of that text are given the text itself.
QStringList Arbre_Unite(const Instances& t, const QString& type, const QString& texte, bool chemins)
{
    Arbre a(chemins);
    // The third argument keeps Decode_UNIT from fitting the decoder parameter of Arbre_De. The
    // context is empty, as in Unite().
    Ecrire(a, type, Decode_UNIT(t, texte, QString()));
    return a.lignes();
}
QStringList Arbre_Fichier(const Instances& t, const QString& type, const QString& texte, bool chemins)
{
    Arbre a(chemins);
    Ecrire(a, type, Decode_EXTERNAL_FILE_ID_AND_LOCATION(t, texte, texte));
    return a.lignes();
}

// One name makes both the key and the function called, so a type without a Decode_ function does
// not compile. The record is named separately: VALUE_RANGE, for one, gives a SPECIFIED_VALUE.
#define DECODEUR(type, record) {QStringLiteral(#type), Arbre_De<record, Decode_##type>}

// Every entity type that has a decoder, with the lines of its record.
const QHash<QString, ArbreFn>& Arbres()
{
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid. The order of entries has no effect; a look-up needs the exact name, case included.
    static const QHash<QString, ArbreFn> table = {
        DECODEUR(LANGUAGE, LANGUAGE),
        DECODEUR(STRING_WITH_LANGUAGE, STRING_WITH_LANGUAGE),
        DECODEUR(MULTI_LANGUAGE_STRING, MULTI_LANGUAGE_STRING),
        {QStringLiteral("UNIT"), Arbre_Unite},
        DECODEUR(ITEM, ITEM),
        DECODEUR(ITEM_VERSION, ITEM_VERSION),
        DECODEUR(ITEM_DEFINITION, ITEM_DEFINITION),
        DECODEUR(ASSEMBLY_DEFINITION, ITEM_DEFINITION),
        DECODEUR(ITEM_INSTANCE, ITEM_INSTANCE),
        DECODEUR(ASSEMBLY_ASSOCIATION, ASSEMBLY_ASSOCIATION),
        DECODEUR(SPECIFIC_ITEM_CLASSIFICATION, SPECIFIC_ITEM_CLASSIFICATION),
        DECODEUR(ORGANIZATION, ORGANIZATION),
        DECODEUR(PROPERTY_VALUE_ASSOCIATION, PROPERTY_VALUE_ASSOCIATION),
        DECODEUR(PROPERTY_VALUE_REPRESENTATION, PROPERTY_VALUE_REPRESENTATION),
        DECODEUR(PROPERTY, PROPERTY),
        DECODEUR(PLIB_PROPERTY_REFERENCE, PLIB_PROPERTY_REFERENCE),
        DECODEUR(PLIB_CLASS_REFERENCE, PLIB_CLASS_REFERENCE),
        DECODEUR(EXTERNAL_LIBRARY_REFERENCE, EXTERNAL_LIBRARY_REFERENCE),
        DECODEUR(NUMERICAL_VALUE, SPECIFIED_VALUE),
        DECODEUR(STRING_VALUE, SPECIFIED_VALUE),
        DECODEUR(VALUE_LIMIT, SPECIFIED_VALUE),
        DECODEUR(VALUE_RANGE, SPECIFIED_VALUE),
        DECODEUR(GENERAL_CLASSIFICATION, GENERAL_CLASSIFICATION),
        DECODEUR(CLASSIFICATION_ASSOCIATION, CLASSIFICATION_ASSOCIATION),
        DECODEUR(CLASSIFICATION_ASSOCIATION_RELATIONSHIP, CLASSIFICATION_ASSOCIATION_RELATIONSHIP),
        DECODEUR(DOCUMENT_ASSIGNMENT, DOCUMENT_ASSIGNMENT),
        DECODEUR(DIGITAL_DOCUMENT, DIGITAL_DOCUMENT),
        DECODEUR(DOCUMENT_VERSION, DOCUMENT_VERSION),
        DECODEUR(DOCUMENT, DOCUMENT),
        DECODEUR(DOCUMENT_CONTENT_PROPERTY, DOCUMENT_CONTENT_PROPERTY),
        DECODEUR(DOCUMENT_CREATION_PROPERTY, DOCUMENT_CREATION_PROPERTY),
        DECODEUR(DOCUMENT_FORMAT_PROPERTY, DOCUMENT_FORMAT_PROPERTY),
        DECODEUR(DOCUMENT_LOCATION_PROPERTY, QString),
        DECODEUR(DIGITAL_FILE, DIGITAL_FILE),
        {QStringLiteral("EXTERNAL_FILE_ID_AND_LOCATION"), Arbre_Fichier},
        DECODEUR(GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION, GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION),
        DECODEUR(EXTERNAL_GEOMETRIC_MODEL, EXTERNAL_MODEL),
        DECODEUR(EXTERNAL_PICTURE, EXTERNAL_MODEL),
        DECODEUR(CARTESIAN_COORDINATE_SPACE_3D, CARTESIAN_COORDINATE_SPACE),
        DECODEUR(CARTESIAN_COORDINATE_SPACE_2D, CARTESIAN_COORDINATE_SPACE),
        DECODEUR(TRANSFORMATION_3D, TRANSFORMATION),
        DECODEUR(TRANSFORMATION_2D, TRANSFORMATION),
        DECODEUR(DIRECTION, Point3D),
        DECODEUR(CARTESIAN_POINT, Point3D),
    };
    return table;
}

#undef DECODEUR

} // namespace

QString Arbre_Instance(const Instances& t, const QString& texte)
{
    const QString type = Nom_Entite(texte);
    const ArbreFn f = Arbres().value(type, nullptr);
    // An empty result means that the type has no decoder: with one, the tree form writes at least
    // the root line.
    if (!f)
        return QString();
    QString arbre;
    for (const QString& l : f(t, type, texte, false))
        arbre += l + QLatin1Char('\n');
    return arbre;
}

// The caller's type alone picks the decoder and need not be the type of the text; one without a
// decoder gives an empty list. Each call decodes the text again, so messages of a failure are
// logged again.
QStringList Champs_Instance(const Instances& t, const QString& type, const QString& texte)
{
    const ArbreFn f = Arbres().value(type, nullptr);
    return f ? f(t, type, texte, true) : QStringList();
}

} // namespace LECTURE_ISOSTEP
