// The decoders of the documents attached to items (above all the 3D model and
// 2D profile files that come with an exchanged tool), their versions,
// properties and files, and the file names and folders that hold them.

#include "formats/iso13399/lecture_isostep_decodeur.h"
#include "formats/iso13399/lecture_isostep_decodeurs.h"

namespace LECTURE_ISOSTEP {

// Turns the instance texts of documents, and of the versions, properties and files below them,
// into value records. Apart from the folder decoder, each function pairs piece positions with
// record fields in a table and hands it to Decoder with the type name. Control then runs down the
// references: a digital document pulls in its version, content, creation, format and files, a file
// pulls in its external ids, and those pull in a folder. Records come back by value, and the
// constant tables are all that is shared between calls.
DOCUMENT_ASSIGNMENT Decode_DOCUMENT_ASSIGNMENT(const Instances& t, const QString& texte)
{
    // Built on the first call and reused by later ones, so the lambdas capture nothing: whatever
    // belongs to one call must come through d, r and p, and the instance table through
    // d.instances() rather than t.
    static const Attributs<DOCUMENT_ASSIGNMENT> attributs = {
        Id(0, &DOCUMENT_ASSIGNMENT::Assigned_document, "Assigned_document", false,
           {QStringLiteral("DOCUMENT_VERSION"), QStringLiteral("DOCUMENT")}),
        // An item, or one of its definitions standing for it.
        {1, [](const Decodage& d, DOCUMENT_ASSIGNMENT& r, const QString& p) {
             const QString nom = QStringLiteral("is_assigned_to");
             Decodage::Cible c;
             // An unresolved reference leaves the id at 0.
             if (!d.reference(p, nom, false, c))
                 return;
             // An item is kept by its id alone; its text is not decoded here.
             if (c.nom == QLatin1String("ITEM")) {
                 r.is_assigned_to = c.id;
                 return;
             }
             // The definition is decoded only to climb to its item. If the piece names definition
             // #30, whose version #20 belongs to item #10, the record gets 10; a definition whose
             // version could not be read gives 0.
             ITEM_DEFINITION definition;
             if (Suivre(d, p, nom, false, Types_Definition(), definition))
                 r.is_assigned_to = definition.associated_item_version.associated_item;
         }},
        Texte(2, &DOCUMENT_ASSIGNMENT::role),
    };
    return Decoder(t, QStringLiteral("DOCUMENT_ASSIGNMENT"), texte, attributs);
}

DIGITAL_DOCUMENT Decode_DIGITAL_DOCUMENT(const Instances& t, const QString& texte)
{
    // Piece 7 is not read.
    static const Attributs<DIGITAL_DOCUMENT> attributs = {
        {0, [](const Decodage& d, DIGITAL_DOCUMENT& r, const QString& p) {
             // A piece without a reference is passed over with no message from here, and the
             // version keeps its empty fields.
             if (p.contains(QLatin1Char('#')))
                 Suivre<DOCUMENT_VERSION>(d, p, QStringLiteral("associated_document_version"), false,
                                          {{"DOCUMENT_VERSION", Decode_DOCUMENT_VERSION}},
                                          r.associated_document_version);
         }},
        {1, [](const Decodage& d, DIGITAL_DOCUMENT& r, const QString& p) {
             QStringList elements;
             // The folders must come as a list. Any other piece goes to casNonTraite and leaves
             // common_location empty, unlike the files at piece 8, where a lone element is
             // accepted.
             if (!Liste(p, elements)) {
                 d.casNonTraite(QStringLiteral("common_location"), p);
                 return;
             }
             Liste_Sans_Controle<QString>(d, elements, Decode_DOCUMENT_LOCATION_PROPERTY, r.common_location);
         }},
        Suivi(2, &DIGITAL_DOCUMENT::content, "content", false,
              {{"DOCUMENT_CONTENT_PROPERTY", Decode_DOCUMENT_CONTENT_PROPERTY}}),
        Suivi(3, &DIGITAL_DOCUMENT::creation, "creation", false,
              {{"DOCUMENT_CREATION_PROPERTY", Decode_DOCUMENT_CREATION_PROPERTY}}),
        Texte(4, &DIGITAL_DOCUMENT::text_4),
        Texte(5, &DIGITAL_DOCUMENT::text_5),
        Suivi(6, &DIGITAL_DOCUMENT::representation_format, "representation_format", false,
              {{"DOCUMENT_FORMAT_PROPERTY", Decode_DOCUMENT_FORMAT_PROPERTY}}),
        // A piece that is no list is taken as the one element of one.
        {8, [](const Decodage& d, DIGITAL_DOCUMENT& r, const QString& p) {
             QStringList elements;
             // Lets a lone #50 take the same path as (#50). The assignment also replaces whatever
             // Liste may have put in elements.
             if (!Liste(p, elements))
                 elements = QStringList{p};
             Liste_Sans_Controle<DIGITAL_FILE>(d, elements, Decode_DIGITAL_FILE, r.files);
         }},
    };
    return Decoder(t, QStringLiteral("DIGITAL_DOCUMENT"), texte, attributs);
}

DOCUMENT_VERSION Decode_DOCUMENT_VERSION(const Instances& t, const QString& texte)
{
    static const Attributs<DOCUMENT_VERSION> attributs = {
        Suivi(0, &DOCUMENT_VERSION::associated_document, "associated_document", true,
              {{"DOCUMENT", Decode_DOCUMENT}}),
        TexteOuMLS(1, &DOCUMENT_VERSION::description, "description"),
        Texte(2, &DOCUMENT_VERSION::id),
    };
    return Decoder(t, QStringLiteral("DOCUMENT_VERSION"), texte, attributs);
}

DOCUMENT Decode_DOCUMENT(const Instances& t, const QString& texte)
{
    // Piece 0 is the name and piece 2 the description, the reverse of ITEM, so the two tables are
    // not interchangeable although the fields have the same names.
    static const Attributs<DOCUMENT> attributs = {
        TexteOuMLS(0, &DOCUMENT::name, "name"),
        Texte(1, &DOCUMENT::id),
        TexteOuMLS(2, &DOCUMENT::description, "description"),
    };
    return Decoder(t, QStringLiteral("DOCUMENT"), texte, attributs);
}

DOCUMENT_CONTENT_PROPERTY Decode_DOCUMENT_CONTENT_PROPERTY(const Instances& t, const QString& texte)
{
    static const Attributs<DOCUMENT_CONTENT_PROPERTY> attributs = {
        Texte(0, &DOCUMENT_CONTENT_PROPERTY::text_0),
        Texte(1, &DOCUMENT_CONTENT_PROPERTY::text_1),
        {2, [](const Decodage& d, DOCUMENT_CONTENT_PROPERTY& r, const QString& p) {
             QStringList elements;
             // A piece that is no list ends this entry only; the texts and the scale have entries
             // of their own.
             if (!Liste(p, elements)) {
                 d.casNonTraite(QStringLiteral("Languages"), p);
                 return;
             }
             Liste_Sans_Controle<LANGUAGE>(d, elements, Decode_LANGUAGE, r.Languages);
         }},
        // Its message names the document rather than the property.
        {3, [](const Decodage& d, DOCUMENT_CONTENT_PROPERTY& r, const QString& p) {
             const QString message = QStringLiteral("Cas non taité Decode_DIGITAL_DOCUMENT Real_world_scale  :");
             // Without a reference there is no scale to read: "$" means unset and stays silent,
             // while an inline value such as 1.5 is logged as found.
             if (!p.contains(QLatin1Char('#'))) {
                 if (!p.contains(QLatin1Char('$')))
                     Journal(message + p);
                 return;
             }
             Decodage::Cible c;
             // The result is not tested because the type name in c decides alone: anything but
             // NUMERICAL_VALUE is logged under that name and the scale stays empty.
             d.reference(p, QString(), false, c);
             if (c.nom == QLatin1String("NUMERICAL_VALUE"))
                 r.Real_world_scale = Decode_NUMERICAL_VALUE(d.instances(), c.texte);
             else
                 Journal(message + c.nom);
         }},
    };
    return Decoder(t, QStringLiteral("DOCUMENT_CONTENT_PROPERTY"), texte, attributs);
}

DOCUMENT_CREATION_PROPERTY Decode_DOCUMENT_CREATION_PROPERTY(const Instances& t, const QString& texte)
{
    static const Attributs<DOCUMENT_CREATION_PROPERTY> attributs = {
        {Tout, [](const Decodage& d, DOCUMENT_CREATION_PROPERTY& r, const QString&) {
             // The test needs the number of pieces, hence one entry for the whole instance instead
             // of three Texte entries. With two or four pieces all three texts stay empty, so the
             // record is never half filled.
             if (d.nombre() != 3)
                 return;
             r.text_0 = Valeur_Texte(d.piece(0));
             r.text_1 = Valeur_Texte(d.piece(1));
             r.text_2 = Valeur_Texte(d.piece(2));
         }},
    };
    return Decoder(t, QStringLiteral("DOCUMENT_CREATION_PROPERTY"), texte, attributs);
}

DOCUMENT_FORMAT_PROPERTY Decode_DOCUMENT_FORMAT_PROPERTY(const Instances& t, const QString& texte)
{
    static const Attributs<DOCUMENT_FORMAT_PROPERTY> attributs = {
        Texte(0, &DOCUMENT_FORMAT_PROPERTY::character_code),
        Texte(1, &DOCUMENT_FORMAT_PROPERTY::data_format),
        // The size format is checked, not kept.
        {2, [](const Decodage& d, DOCUMENT_FORMAT_PROPERTY&, const QString& p) {
             const QString nom = QStringLiteral("size_format");
             Decodage::Cible c;
             // The order of the two tests matters: accepte looks at c, which is filled only once
             // reference has succeeded. Nothing is written to the record, so its parameter has no
             // name.
             if (p.contains(QLatin1Char('#')) && d.reference(p, nom, false, c))
                 d.accepte(c, nom, {QStringLiteral("MULTI_LANGUAGE_STRING")});
         }},
    };
    return Decoder(t, QStringLiteral("DOCUMENT_FORMAT_PROPERTY"), texte, attributs);
}

QString Decode_DOCUMENT_LOCATION_PROPERTY(const Instances& t, const QString& texte)
{
    // Declared outside the lambda so that an empty folder is returned when the lambda does not
    // run.
    QString dossier;
    // There is no table here: the arguments are read as a single text and not piece by piece.
    // Capturing by reference works because the lambda is used during this call and not stored in a
    // static table.
    Cadre(t, QStringLiteral("DOCUMENT_LOCATION_PROPERTY"), texte,
          [&](const Decodage& d) { dossier = Valeur_Texte(d.arguments()); });
    return dossier;
}

DIGITAL_FILE Decode_DIGITAL_FILE(const Instances& t, const QString& texte)
{
    // Pieces 0, 1, 2 and 6 are not read.
    static const Attributs<DIGITAL_FILE> attributs = {
        {3, [](const Decodage& d, DIGITAL_FILE& r, const QString& p) {
             QStringList elements;
             // When the piece is no list, the message shows the text of the instance it refers to,
             // not the piece itself.
             if (!Liste(p, elements)) {
                 Journal(QStringLiteral("Cas non taité Decode_DIGITAL_DOCUMENT external_id_and_location  :") +
                         d.instances().Recherche_Id(Numero_Reference(p)));
                 return;
             }
             for (const QString& e : elements) {
                 // Unset elements are dropped, so the result can be shorter than the list: ($,#61)
                 // gives one record, for #61.
                 if (e.trimmed() == QLatin1String("$"))
                     continue;
                 // The append is unconditional, so an element of another type still adds a record,
                 // with empty fields. The element as written is passed as contexte for the
                 // message.
                 r.external_id_and_location.append(Decode_EXTERNAL_FILE_ID_AND_LOCATION(
                     d.instances(), d.instances().Recherche_Id(Numero_Reference(e)), e));
             }
         }},
        Suivi(4, &DIGITAL_FILE::file_format, "file_format", false,
              {{"DOCUMENT_FORMAT_PROPERTY", Decode_DOCUMENT_FORMAT_PROPERTY}}),
        Texte(5, &DIGITAL_FILE::text_5),
        Texte(7, &DIGITAL_FILE::text_7),
    };
    return Decoder(t, QStringLiteral("DIGITAL_FILE"), texte, attributs);
}

EXTERNAL_FILE_ID_AND_LOCATION Decode_EXTERNAL_FILE_ID_AND_LOCATION(const Instances& t, const QString& texte,
                                                                   const QString& contexte)
{
    static const Attributs<EXTERNAL_FILE_ID_AND_LOCATION> attributs = {
        Texte(0, &EXTERNAL_FILE_ID_AND_LOCATION::external_id),
        // A DOCUMENT_LOCATION_PROPERTY, or the folder written inline.
        {1, [](const Decodage& d, EXTERNAL_FILE_ID_AND_LOCATION& r, const QString& p) {
             // Both forms end in the same field, so users of the record cannot tell an inline
             // folder from a referenced one.
             if (!p.contains(QLatin1Char('#'))) {
                 r.location = Valeur_Texte(p);
                 return;
             }
             Suivre<QString>(d, p, QStringLiteral("location"), false,
                             {{"DOCUMENT_LOCATION_PROPERTY", Decode_DOCUMENT_LOCATION_PROPERTY}}, r.location);
         }},
    };
    // contexte changes with each call, so it is passed beside the shared table and not captured in
    // it.
    return Decoder(t, QStringLiteral("EXTERNAL_FILE_ID_AND_LOCATION"), texte, attributs, &contexte);
}

} // namespace LECTURE_ISOSTEP
