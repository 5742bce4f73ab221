// The decoders of texts, languages and units, which nearly every other
// decoder reaches through its names and descriptions.

#include "formats/iso13399/lecture_isostep_decodeur.h"
#include "formats/iso13399/lecture_isostep_decodeurs.h"

namespace LECTURE_ISOSTEP {

LANGUAGE Decode_LANGUAGE(const Instances& t, const QString& texte)
{
    // Built on the first call and shared by later ones, which works because nothing in the table
    // depends on the instance being read.
    static const Attributs<LANGUAGE> attributs = {
        Texte(0, &LANGUAGE::country_code),
        Texte(1, &LANGUAGE::language_code),
    };
    return Decoder(t, QStringLiteral("LANGUAGE"), texte, attributs);
}

STRING_WITH_LANGUAGE Decode_STRING_WITH_LANGUAGE(const Instances& t, const QString& texte)
{
    static const Attributs<STRING_WITH_LANGUAGE> attributs = {
        {Tout, [](const Decodage& d, STRING_WITH_LANGUAGE& r, const QString&) {
             // The cut is made at the last comma because the text itself may hold some: 'Drill,
             // long',#12 gives 'Drill, long' and #12. Without a comma both halves stay empty.
             const qsizetype virgule = Derniere_Virgule(d.arguments());
             const QString avant = virgule < 0 ? QString() : d.arguments().left(virgule);
             const QString apres = virgule < 0 ? QString() : d.arguments().mid(virgule + 1);
             r.contents = Valeur_Texte(avant);
             // The contents are already set here, so a string whose language is no reference keeps
             // its text and loses just the language.
             if (!apres.contains(QLatin1Char('#'))) {
                 Journal(QStringLiteral("Cas non traité Decode_STRING_WITH_LANGUAGE  language_specification  :") + apres);
                 return;
             }
             r.language_specification = Decode_LANGUAGE(d.instances(), d.instances().Recherche_Id(Numero_Reference(apres)));
         }},
    };
    return Decoder(t, QStringLiteral("STRING_WITH_LANGUAGE"), texte, attributs);
}

MULTI_LANGUAGE_STRING Decode_MULTI_LANGUAGE_STRING(const Instances& t, const QString& texte)
{
    static const Attributs<MULTI_LANGUAGE_STRING> attributs = {
        {0, [](const Decodage& d, MULTI_LANGUAGE_STRING& r, const QString& p) {
             const QString nom = QStringLiteral("additional_language_string");
             QStringList elements;
             // A piece that is no list is noted and leaves the additional strings empty.
             if (!Liste(p, elements)) {
                 d.casNonTraite(nom, p);
                 return;
             }
             // The order of the file is kept. An element that cannot be followed adds nothing, so
             // the result may be shorter than the list.
             for (const QString& e : elements) {
                 STRING_WITH_LANGUAGE s;
                 if (Suivre_Sans_Controle<STRING_WITH_LANGUAGE>(d, e, nom, true, Decode_STRING_WITH_LANGUAGE, s))
                     r.additional_language_string.append(s);
             }
         }},
        SansControle(1, &MULTI_LANGUAGE_STRING::primary_language_string, "primary_language_string", true,
                     Decodeur<STRING_WITH_LANGUAGE>(Decode_STRING_WITH_LANGUAGE)),
    };
    return Decoder(t, QStringLiteral("MULTI_LANGUAGE_STRING"), texte, attributs);
}

// The table is not needed, since the unit's name stands in the instance text: UNIT('mm') gives mm.
// The context serves the message alone.
QString Decode_UNIT(const Instances&, const QString& texte, const QString& contexte)
{
    const QString nom = Nom_Entite(texte);
    if (nom == QLatin1String("UNIT"))
        return Valeur_Texte(Texte_Entre_Parentheses(texte));
    // An unset unit, "$", gives an empty name without a message; another entity gives the same
    // empty name but is logged.
    if (nom != QLatin1String("$"))
        Journal(QStringLiteral("Instruction Decode_UNIT non valide :") + texte + QStringLiteral(" : ") + contexte);
    return QString();
}

} // namespace LECTURE_ISOSTEP
