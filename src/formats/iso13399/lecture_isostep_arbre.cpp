// The record tree of one decoded instance, as the test driver prints it:
// one "field = value" line per field, the records it holds indented below
// their field, lists with their element count and each element at its index.

#include "formats/iso13399/lecture_isostep_decodeurs.h"

#include <QHash>

namespace LECTURE_ISOSTEP {

namespace {

class Arbre {
public:
    void ligne(const QString& texte) { texte_ += QString(2 * niveau_, QLatin1Char(' ')) + texte + QLatin1Char('\n'); }
    void entrer() { ++niveau_; }
    void sortir() { --niveau_; }
    const QString& texte() const { return texte_; }

private:
    QString texte_;
    int niveau_ = 0;
};

void Ecrire(Arbre& a, const QString& nom, const QString& v) { a.ligne(nom + QStringLiteral(" = ") + v); }
void Ecrire(Arbre& a, const QString& nom, qint64 v) { a.ligne(nom + QStringLiteral(" = #") + QString::number(v)); }
void Ecrire(Arbre& a, const QString& nom, const LANGUAGE& r);
void Ecrire(Arbre& a, const QString& nom, const STRING_WITH_LANGUAGE& r);
void Ecrire(Arbre& a, const QString& nom, const MULTI_LANGUAGE_STRING& r);
void Ecrire(Arbre& a, const QString& nom, const ITEM_VERSION& r);
void Ecrire(Arbre& a, const QString& nom, const ITEM_DEFINITION& r);
void Ecrire(Arbre& a, const QString& nom, const ITEM_INSTANCE& r);
void Ecrire(Arbre& a, const QString& nom, const SPECIFIC_ITEM_CLASSIFICATION& r);

template <class T>
void Ecrire(Arbre& a, const QString& nom, const VBArray<T>& liste)
{
    a.ligne(nom + QStringLiteral(" (") + QString::number(liste.count()) + QLatin1Char(')'));
    a.entrer();
    for (int i = 1; i <= liste.count(); ++i)
        Ecrire(a, QLatin1Char('[') + QString::number(i) + QLatin1Char(']'), liste[i]);
    a.sortir();
}

// A record: its name, then its fields one level deeper.
template <class F>
void Enregistrement(Arbre& a, const QString& nom, F&& champs)
{
    a.ligne(nom);
    a.entrer();
    champs();
    a.sortir();
}

void Ecrire(Arbre& a, const QString& nom, const LANGUAGE& r)
{
    Enregistrement(a, nom, [&] {
        Ecrire(a, QStringLiteral("country_code"), r.country_code);
        Ecrire(a, QStringLiteral("language_code"), r.language_code);
    });
}

void Ecrire(Arbre& a, const QString& nom, const STRING_WITH_LANGUAGE& r)
{
    Enregistrement(a, nom, [&] {
        Ecrire(a, QStringLiteral("contents"), r.contents);
        Ecrire(a, QStringLiteral("language_specification"), r.language_specification);
    });
}

void Ecrire(Arbre& a, const QString& nom, const MULTI_LANGUAGE_STRING& r)
{
    Enregistrement(a, nom, [&] {
        Ecrire(a, QStringLiteral("additional_language_string"), r.additional_language_string);
        Ecrire(a, QStringLiteral("primary_language_string"), r.primary_language_string);
    });
}

void Ecrire(Arbre& a, const QString& nom, const ITEM_VERSION& r)
{
    Enregistrement(a, nom, [&] {
        Ecrire(a, QStringLiteral("associated_item"), r.associated_item);
        Ecrire(a, QStringLiteral("description"), r.description);
        Ecrire(a, QStringLiteral("id"), r.id);
    });
}

void Ecrire(Arbre& a, const QString& nom, const ITEM_DEFINITION& r)
{
    Enregistrement(a, nom, [&] {
        Ecrire(a, QStringLiteral("associated_item_version"), r.associated_item_version);
        Ecrire(a, QStringLiteral("id"), r.id);
        Ecrire(a, QStringLiteral("name"), r.name);
        Ecrire(a, QStringLiteral("text_4"), r.text_4);
        Ecrire(a, QStringLiteral("definition_id"), r.definition_id);
    });
}

void Ecrire(Arbre& a, const QString& nom, const ITEM_INSTANCE& r)
{
    Enregistrement(a, nom, [&] {
        Ecrire(a, QStringLiteral("definition"), r.definition);
        Ecrire(a, QStringLiteral("text_1"), r.text_1);
        Ecrire(a, QStringLiteral("text_2"), r.text_2);
    });
}

void Ecrire(Arbre& a, const QString& nom, const SPECIFIC_ITEM_CLASSIFICATION& r)
{
    Enregistrement(a, nom, [&] {
        Ecrire(a, QStringLiteral("associated_item"), r.associated_item);
        Ecrire(a, QStringLiteral("classification_name"), r.classification_name);
        Ecrire(a, QStringLiteral("text_2"), r.text_2);
    });
}

void Ecrire(Arbre& a, const QString& nom, const ITEM& r)
{
    Enregistrement(a, nom, [&] {
        Ecrire(a, QStringLiteral("description"), r.description);
        Ecrire(a, QStringLiteral("id"), r.id);
        Ecrire(a, QStringLiteral("name"), r.name);
    });
}

void Ecrire(Arbre& a, const QString& nom, const ORGANIZATION& r)
{
    Enregistrement(a, nom, [&] {
        Ecrire(a, QStringLiteral("text_0"), r.text_0);
        Ecrire(a, QStringLiteral("id"), r.id);
        Ecrire(a, QStringLiteral("name"), r.name);
        Ecrire(a, QStringLiteral("text_3"), r.text_3);
        Ecrire(a, QStringLiteral("text_4"), r.text_4);
        Ecrire(a, QStringLiteral("text_5"), r.text_5);
    });
}

using ArbreFn = QString (*)(const Instances&, const QString&);

template <class R, R (*decodeur)(const Instances&, const QString&)>
QString Arbre_De(const Instances& t, const QString& texte)
{
    Arbre a;
    Ecrire(a, Nom_Entite(texte), decodeur(t, texte));
    return a.texte();
}

QString Arbre_Unite(const Instances& t, const QString& texte)
{
    Arbre a;
    Ecrire(a, QStringLiteral("UNIT"), Decode_UNIT(t, texte, QString()));
    return a.texte();
}

// Every entity type that has a decoder, with the tree of its record.
const QHash<QString, ArbreFn>& Arbres()
{
    static const QHash<QString, ArbreFn> table = {
        {QStringLiteral("LANGUAGE"), Arbre_De<LANGUAGE, Decode_LANGUAGE>},
        {QStringLiteral("STRING_WITH_LANGUAGE"), Arbre_De<STRING_WITH_LANGUAGE, Decode_STRING_WITH_LANGUAGE>},
        {QStringLiteral("MULTI_LANGUAGE_STRING"), Arbre_De<MULTI_LANGUAGE_STRING, Decode_MULTI_LANGUAGE_STRING>},
        {QStringLiteral("UNIT"), Arbre_Unite},
        {QStringLiteral("ITEM"), Arbre_De<ITEM, Decode_ITEM>},
        {QStringLiteral("ITEM_VERSION"), Arbre_De<ITEM_VERSION, Decode_ITEM_VERSION>},
        {QStringLiteral("ITEM_DEFINITION"), Arbre_De<ITEM_DEFINITION, Decode_ITEM_DEFINITION>},
        {QStringLiteral("ASSEMBLY_DEFINITION"), Arbre_De<ITEM_DEFINITION, Decode_ASSEMBLY_DEFINITION>},
        {QStringLiteral("ITEM_INSTANCE"), Arbre_De<ITEM_INSTANCE, Decode_ITEM_INSTANCE>},
        {QStringLiteral("SPECIFIC_ITEM_CLASSIFICATION"),
         Arbre_De<SPECIFIC_ITEM_CLASSIFICATION, Decode_SPECIFIC_ITEM_CLASSIFICATION>},
        {QStringLiteral("ORGANIZATION"), Arbre_De<ORGANIZATION, Decode_ORGANIZATION>},
    };
    return table;
}

} // namespace

QString Arbre_Instance(const Instances& t, const QString& texte)
{
    const ArbreFn f = Arbres().value(Nom_Entite(texte), nullptr);
    return f ? f(t, texte) : QString();
}

} // namespace LECTURE_ISOSTEP
