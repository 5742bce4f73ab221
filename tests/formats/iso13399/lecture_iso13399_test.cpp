// The ISO 13399 exchange file as the reader takes it: the first line, the
// sections, records over several lines, the header records and their
// schema, the instance table, the linking of the items and the entities
// decoded for their messages.

#include <gtest/gtest.h>

#include <QFile>

#include "core/ressource.h"
#include "formats/iso13399/lecture_iso13399.h"
#include "impression_qt.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace LECTURE_ISO13399;

namespace {

const char* Entete = "ISO-10303-21;\r\nHEADER;\r\nFILE_SCHEMA (('CUTTING_TOOL_SCHEMA_ARM'));\r\nENDSEC;\r\n";

// Writes the bytes unchanged to a new f.p21 and returns its path. The static counter gives each
// call its own directory name, so two files made in one test do not overwrite each other. The
// write is checked with EXPECT because a fatal gtest assertion needs a function returning void.
QString Fichier(const QByteArray& contenu)
{
    static int n = 0;
    const QString chemin = testenv::freshDir(QStringLiteral("iso13399_%1").arg(++n)) + QStringLiteral("/f.p21");
    EXPECT_TRUE(testenv::writeAll(chemin, contenu));
    return chemin;
}

// A file of the standard header and these data lines.
QString Donnees(const QByteArray& lignes)
{
    // The data lines must bring their own line ends, otherwise ENDSEC; would be glued to the last
    // record. Empty data gives a file whose DATA section holds no record.
    return Fichier(QByteArray(Entete) + "DATA;\r\n" + lignes + "ENDSEC;\r\nEND-ISO-10303-21;\r\n");
}

// Reduces the boxes caught so far to comparable texts, in the order they were recorded. A text
// without CRLF is kept whole.
QStringList Boites(const ScriptedUi& ui)
{
    QStringList b;
    // The first line of each box: the second names the file read.
    for (const ScriptedUi::Box& x : ui.boxes)
        b.append(x.text.section(QStringLiteral("\r\n"), 0, 0));
    return b;
}

TEST(LectureIso13399, PremiereLigneEtSections)
{
    struct Cas {
        const char* nom;
        QByteArray contenu;
        int resultat;
        QStringList boites;
        // Number of records left in the table, 0 when the file is refused and also when the
        // records stand outside a DATA section.
        int instances;
    } cas[] = {
        {"tab before line 1", "\t  ISO-10303-21; \r\nDATA;\r\n#1=UNIT('mm');\r\nENDSEC;\r\n", Lu, {}, 1},
        {"lower case line 1", "iso-10303-21;\r\nDATA;\r\n#1=UNIT('mm');\r\n", Refuse, {Ressource::Lire_Texte(21303)}, 0},
        {"empty line 1", "\r\nISO-10303-21;\r\nDATA;\r\n", Refuse, {Ressource::Lire_Texte(21303)}, 0},
        {"blank before HEADER;",
         "ISO-10303-21;\r\n HEADER;\r\nFILE_SCHEMA(('AP203'));\r\nENDSEC;\r\nDATA;\r\n#1=UNIT('mm');\r\nENDSEC;\r\n", Lu, {}, 1},
        {"LF and lone CR line ends", "ISO-10303-21;\nDATA;\r#1=UNIT('mm');\n\n#2=UNIT('deg');\rENDSEC;", Lu, {}, 2},
        {"after the end", "ISO-10303-21;\r\nDATA;\r\n#1=UNIT('mm');\r\nENDSEC;\r\nEND-ISO-10303-21;\r\nDATA;\r\n#2=UNIT('x');\r\n",
         Lu, {}, 1},
        {"data lines outside DATA", "ISO-10303-21;\r\n#1=UNIT('mm');\r\n", Lu, {}, 0},
    };
    for (const Cas& c : cas) {
        // A new interface and a new Lecture for each row, so that boxes and instances of one file
        // are not counted for the next.
        ScriptedUi ui;
        Lecture l;
        EXPECT_EQ(Lire(Fichier(c.contenu), Variante_ISO13399(), l), c.resultat) << c.nom;
        EXPECT_EQ(Boites(ui), c.boites) << c.nom;
        EXPECT_EQ(l.instances.Nombre(), c.instances) << c.nom;
    }
}

// A record is gathered line by line until a line whose last character is the semicolon; the lines
// are joined with nothing between them and an empty line adds nothing. The number comes from what
// precedes the equals sign and the text from what follows it.
TEST(LectureIso13399, EnregistrementsSurPlusieursLignes)
{
    ScriptedUi ui;
    Lecture l;
    ASSERT_EQ(Lire(Donnees("#1=LANGUAGE(\r\n$,\r\n\r\n'eng');\r\n"
                           "#2=UNIT('mm'); \r\n#3=UNIT('deg');\r\n"
                           "  #4 =  UNIT('kg')  ;\r\n"),
                   Variante_ISO13399(), l),
              Lu);
    // Four numbers are written but three records come out: #1, #2 with #3 inside it, and the
    // indented #4. The tables are indexed from 1, hence the subscripts below.
    ASSERT_EQ(l.instances.Nombre(), 3);
    EXPECT_EQ(l.instances[1].Numero, 1);
    // Four lines, one of them empty, give LANGUAGE( then $, then 'eng'); in a single text.
    EXPECT_EQ(l.instances[1].Texte, "LANGUAGE($,'eng');");
    // "; " does not end the record: the next line is part of it.
    EXPECT_EQ(l.instances[2].Numero, 2);
    EXPECT_EQ(l.instances[2].Texte, "UNIT('mm'); #3=UNIT('deg');");
    // Since #3 was taken into the text of #2 it has no entry of its own, and the search for an
    // unknown number answers with an empty text.
    EXPECT_EQ(l.instances.Recherche_Id(3), "");
    // The first character is skipped, whatever it is, before the number.
    EXPECT_EQ(l.instances[3].Numero, 0);
    // Blanks after the equals sign are dropped, those before the semicolon are kept.
    EXPECT_EQ(l.instances[3].Texte, "UNIT('kg')  ;");
}

// The last record never gets its semicolon. The read then fails as a whole: even #1, which was
// complete, is not left in the table.
TEST(LectureIso13399, EnregistrementOuvertALaFin)
{
    ScriptedUi ui;
    Lecture l;
    EXPECT_EQ(Lire(Fichier(QByteArray(Entete) + "DATA;\r\n#1=UNIT('mm');\r\n#2=UNIT(\r\n'deg')\r\n"),
                   Variante_ISO13399(), l),
              Echec);
    EXPECT_EQ(l.instances.Nombre(), 0);
    EXPECT_EQ(ui.status2, QStringList{Ressource::Lire_Texte(20120).arg(7)});
    // Checks the number by itself: if the resource text had no place for an argument, arg would
    // return it unchanged and the comparison above would still pass.
    EXPECT_TRUE(ui.status2.value(0).contains(" 7")) << ui.status2.value(0).toStdString();
}

// A null path, a missing file in an existing directory and a path that is itself a directory all
// end the same way: Echec and one status line beginning with text 1108.
TEST(LectureIso13399, CheminVideOuAbsent)
{
    for (const QString& chemin : {QString(), testenv::freshDir("iso_absent") + "/rien.p21", testenv::freshDir("iso_dossier")}) {
        ScriptedUi ui;
        EXPECT_EQ(Lecture_ISO13399(chemin), Echec) << chemin.toStdString();
        // Fatal because the next line takes element 0, which would not exist in an empty list.
        ASSERT_EQ(ui.status2.size(), 1);
        EXPECT_TRUE(ui.status2[0].startsWith(Ressource::Lire_Texte(1108))) << ui.status2[0].toStdString();
    }
}

// A foreign schema raises a box and an unknown header record goes to the status lines, yet neither
// stops the read: each row still returns Lu with its one instance. Two schemas are taken as one
// name, everything between the outer quotes, so the accepted schema followed by AP203 is reported
// too. The comments test an opening parenthesis placed before the real one, and a comment closed
// on a later line than it was opened.
TEST(LectureIso13399, EnregistrementsDEntete)
{
    struct Cas {
        const char* nom;
        QByteArray entete;
        QStringList boites;
        // Expected status lines, kept apart from the boxes because the two kinds of message go to
        // different places.
        QStringList journal;
    } cas[] = {
        {"cutting-tool schema", "FILE_SCHEMA (('CUTTING_TOOL_SCHEMA_ARM'));\r\n", {}, {}},
        {"AP203", "FILE_SCHEMA(('AP203'));\r\n", {Ressource::Lire_Texte(21308) + "AP203"}, {}},
        {"two schemas", "FILE_SCHEMA(('CUTTING_TOOL_SCHEMA_ARM','AP203'));\r\n",
         {Ressource::Lire_Texte(21308) + "CUTTING_TOOL_SCHEMA_ARM','AP203"}, {}},
        {"comment in FILE_NAME", "FILE_NAME /* ( */ ('a.p21','2026-01-01T00:00:00',('x'),(''),'','','');\r\n", {}, {}},
        {"comment in a record over two lines", "FILE_DESCRIPTION(('a'),/* x\r\n y */'2;1');\r\n", {}, {}},
        {"unknown record", "FILE_POPULATION('x');\r\n", {}, {"Code inconnue lecture HEADER STEP ISO13399 : FILE_POPULATION"}},
    };
    for (const Cas& c : cas) {
        ScriptedUi ui;
        Lecture l;
        EXPECT_EQ(Lire(Fichier("ISO-10303-21;\r\nHEADER;\r\n" + c.entete + "ENDSEC;\r\nDATA;\r\n#1=UNIT('mm');\r\nENDSEC;\r\n"),
                       Variante_ISO13399(), l),
                  Lu)
            << c.nom;
        EXPECT_EQ(l.instances.Nombre(), 1) << c.nom;
        EXPECT_EQ(Boites(ui), c.boites) << c.nom;
        EXPECT_EQ(ui.status2, c.journal) << c.nom;
    }
}

// Lire is started with the ISO 13399 variant and ends on the AP242 one. FILE_POPULATION stands
// before FILE_SCHEMA on purpose: it is reported once under each variant's name, which shows that
// the header is gone through again after the change.
TEST(LectureIso13399, LeSchemaAP242PasseAuJumeau)
{
    const QString chemin = Fichier("ISO-10303-21;\r\nHEADER;\r\nFILE_POPULATION('x');\r\n"
                                   "FILE_SCHEMA(('AP242_MANAGED_MODEL_BASED_3D_ENGINEERING_MIM'));\r\nENDSEC;\r\n"
                                   "DATA;\r\n#1=ITEM_VERSION(#7,$,'V1');\r\n#2=ITEM_DEFINITION((),#1,'D1',$);\r\nENDSEC;\r\n"
                                   "END-ISO-10303-21;\r\n");
    ScriptedUi ui;
    Lecture l;
    EXPECT_EQ(Lire(chemin, Variante_ISO13399(), l), Lu);
    // Compares addresses, so Variante_AP242 must return a reference to the same object at each
    // call.
    EXPECT_EQ(l.variante, &Variante_AP242());
    // Two and not four: the change of variant does not leave the records in the table twice.
    EXPECT_EQ(l.instances.Nombre(), 2);
    EXPECT_TRUE(ui.boxes.isEmpty());
    // The version V1 points to #7, which the file does not contain, so neither it nor the
    // definition D1 that depends on it finds an item. The definition is reported before the
    // version.
    EXPECT_EQ(ui.status2, QStringList({"Code inconnue lecture HEADER STEP ISO13399 : FILE_POPULATION",
                                       "Code inconnue lecture HEADER STEP AP242 : FILE_POPULATION",
                                       "Lecture_fichier_stp13399 ITEM definition associated_definition non trouvé : D1",
                                       "Lecture_fichier_stp13399 ITEM definition Associated_version non trouvé : V1"}));

    // The twin takes any other schema, ours included, for an error.
    ScriptedUi ui2;
    EXPECT_EQ(LECTURE_ISO_STEP242::Lecture_ISO_STEP242(Donnees("")), Lu);
    EXPECT_EQ(Boites(ui2), QStringList{Ressource::Lire_Texte(21308) + "CUTTING_TOOL_SCHEMA_ARM"});
}

// The chain to follow is instance #103 to definition #102 to version #101 to item #100. Beside it
// stand the broken cases: #100 given twice, #104 pointing to the absent #555, #105 to the absent
// #300, and a classification that also names the absent #999, for which no message is expected.
TEST(LectureIso13399, DecodageEtLiens)
{
    const QString chemin = Donnees("#1=LANGUAGE ($, 'eng');\r\n"
                                   "#100=ITEM('a','T1','first');\r\n"
                                   "#100=ITEM('b','T1bis','second');\r\n"
                                   "#200=ITEM('c','T2','other');\r\n"
                                   "#101=ITEM_VERSION(#100,$,'T1-A');\r\n"
                                   "#102=ITEM_DEFINITION((),#101,'T1-A-1',$);\r\n"
                                   "#103=ITEM_INSTANCE(#102,'1','');\r\n"
                                   "#104=ITEM_INSTANCE(#555,'2','');\r\n"
                                   "#105=ITEM_VERSION(#300,$,'T3-A');\r\n"
                                   "#106=ITEM_DEFINITION((),#105,'T3-A-1',$);\r\n"
                                   "#107=SPECIFIC_ITEM_CLASSIFICATION((#100,#200,#999),'tool item',$);\r\n"
                                   "#108=ORGANIZATION($,'CMP001','Norvane','none',$,'web');\r\n"
                                   "#109=STRANGE_THING(1);\r\n"
                                   "#110=();\r\n");
    ScriptedUi ui;
    Lecture l;
    ASSERT_EQ(Lire(chemin, Variante_ISO13399(), l), Lu);
    EXPECT_EQ(l.instances.Recherche_Id(100), "ITEM('a','T1','first');");
    // Both records numbered 100 are kept, so the items are the first #100, the second #100 and
    // #200.
    ASSERT_EQ(l.items.count(), 3);
    EXPECT_EQ(l.Recherche_Item(100), 1);
    // The search returns a position in the table, not an id: #200 is third because the duplicate
    // holds place 2. The result 0 means not found, which is possible because positions start at 1.
    EXPECT_EQ(l.Recherche_Item(200), 3);
    EXPECT_EQ(l.Recherche_Item(999), 0);
    const ITEM& premier = l.items[1].item;
    // A classification naming two items is attached to both.
    ASSERT_EQ(premier.classifications.count(), 1);
    EXPECT_EQ(premier.classifications[1].classification_name, "tool item");
    EXPECT_EQ(l.items[3].item.classifications.count(), 1);
    // Links go to the first item bearing the number; the duplicate of #100 receives nothing.
    EXPECT_EQ(l.items[2].item.classifications.count(), 0);
    ASSERT_EQ(premier.definitions.count(), 1);
    EXPECT_EQ(premier.definitions[1].definition_id, 102);
    ASSERT_EQ(premier.versions.count(), 1);
    EXPECT_EQ(premier.versions[1].id, "T1-A");
    ASSERT_EQ(premier.instances.count(), 1);
    EXPECT_EQ(premier.instances[1].text_1, "1");
    // Gives the position of the item that owns the definition, here 1, not the position of the
    // definition.
    EXPECT_EQ(l.Recherche_Item_Definition(102), 1);
    ASSERT_EQ(l.organisations.count(), 1);
    EXPECT_EQ(l.organisations[1].Numero, 108);
    EXPECT_EQ(l.organisations[1].organisation.name, "Norvane");
    // The order is part of the check. The first two lines come from decoding, in file order (#104,
    // then #109); the last three come from linking, which takes definitions, then versions, then
    // instances. The definition of #104 could not be decoded, so its id is still 0 in the last
    // line. The empty entity #110 gives no message.
    EXPECT_EQ(ui.status2, QStringList({
                              "Cas non taité Decode_ITEM_INSTANCE definition  :",
                              "Code inconnue lecture DATA STEP ISO13399 : STRANGE_THING",
                              "Lecture_fichier_STP13399 ITEM definition associated_definition non trouvé : T3-A-1",
                              "Lecture_fichier_STP13399 ITEM definition Associated_version non trouvé : T3-A",
                              "Lecture_fichier_STP13399 ITEM_INSTANCE non trouvé : 0",
                          }));
}

// What the import of items installs runs between the linking and the end of
// the read, on the tables of that read.
TEST(LectureIso13399, LesPassesDeLImportSontAppelees)
{
    // Puts an empty Import back on every way out, including the early return of a failed ASSERT.
    // The functions installed below capture local variables by reference and must not be called by
    // a later test.
    struct Remise {
        ~Remise() { import() = Import{}; }
    } remise;
    // Starts at -1 so that a pass never called differs from a pass called with no item.
    int items = -1;
    QStringList valeurs;
    import().elements = [&](Lecture& l) {
        items = l.items.count();
        // A mark left in the table for the other pass to find.
        l.items[1].Num_Tool = 1;
    };
    import().valeurPropriete = [&](Lecture& l, const QString& texte) {
        // Holds only if the elements pass ran first and both passes receive the same tables.
        EXPECT_EQ(l.items[1].Num_Tool, 1);
        valeurs.append(texte);
    };
    ScriptedUi ui;
    // This entry takes only the path, so the test can see the tables of the read only through the
    // two functions.
    EXPECT_EQ(Lecture_ISO13399(testenv::fixture("iso13399/fraise_2t.p21")), Lu);
    EXPECT_EQ(items, 1);
    // One call for each of the nine property blocks. The text handed over is the record without
    // its number and equals sign.
    ASSERT_EQ(valeurs.size(), 9);
    EXPECT_EQ(valeurs[0], "PROPERTY_VALUE_ASSOCIATION($,#102,#115,$,$);");
}

// Documents and model placements are kept with their own ids; the other
// documents, models, classifications and assembly associations are decoded
// for their messages only: external models and relationships of
// classifications while decoding, the others with the property values.
TEST(LectureIso13399, DocumentsModelesEtMessagesDesPasses)
{
    // #10 is a UNIT placed wherever another entity is expected, so each faulty reference reports
    // itself with the name UNIT after the colon.
    const QString chemin = Donnees("#10=UNIT('mm');\r\n"
                                   "#100=ITEM('a','T1','n');\r\n"
                                   "#101=ITEM_VERSION(#100,$,'T1-A');\r\n"
                                   "#102=ITEM_DEFINITION((),#101,'T1-A-1',$);\r\n"
                                   "#150=EXTERNAL_GEOMETRIC_MODEL($,#10,$,'m',$);\r\n"
                                   "#151=DOCUMENT_ASSIGNMENT(#10,#102,'r');\r\n"
                                   "#152=CLASSIFICATION_ASSOCIATION(#10,#102,$,$);\r\n"
                                   "#153=ASSEMBLY_ASSOCIATION($,$,#10);\r\n"
                                   "#154=CLASSIFICATION_ASSOCIATION_RELATIONSHIP(#10,$,'');\r\n"
                                   "#155=DIGITAL_DOCUMENT(#10,(),$,$,$,'F1',$,$,());\r\n"
                                   "#156=GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION('p',$,#150,$,$);\r\n");
    ScriptedUi ui;
    Lecture l;
    ASSERT_EQ(Lire(chemin, Variante_ISO13399(), l), Lu);
    ASSERT_EQ(l.documents.count(), 1);
    // The unusable reference to #10 does not cause the document to be dropped: its id and its
    // other fields are kept.
    EXPECT_EQ(l.documents[1].document_id, 155);
    EXPECT_EQ(l.documents[1].text_5, "F1");
    ASSERT_EQ(l.placements.count(), 1);
    EXPECT_EQ(l.placements[1].relationship_id, 156);
    // The placement carries the decoded content of the model #150 it refers to, here its fourth
    // field, not just the number.
    EXPECT_EQ(l.placements[1].related.text_3, "m");
    const QString modele = "Cas non taité Decode_EXTERNAL_GEOMETRIC_MODEL Is_defined_as  :UNIT";
    // #151 to #153 come before #154 in the file but after it here, because they wait for the later
    // pass. The model's line appears three times since #150 is decoded again after its own turn.
    EXPECT_EQ(ui.status2, QStringList({
                              modele,
                              "Cas non taité Decode_CLASSIFICATION_ASSOCIATION_RELATIONSHIP related  :UNIT",
                              "Cas non taité Decode_DIGITAL_DOCUMENT associated_document_version  :UNIT",
                              modele,
                              modele,
                              "Cas non taité Decode_DOCUMENT_ASSIGNMENT Assigned_document  :UNIT",
                              "Cas non taité Decode_CLASSIFICATION_ASSOCIATION associated_classification  :UNIT",
                              "Cas non taité Decode_ASSEMBLY_ASSOCIATION Relating  :UNIT",
                          }));
}

// A file written from the writer's templates (an end cutter, nine property
// blocks, two model documents) reads with no unknown entity and links its
// item whole.
TEST(LectureIso13399, FichierDUneFraiseDeuxTailles)
{
    // Unlike the small files above, this one must give no status line and no box, so a newly
    // unhandled entity shows up here, with the messages printed on failure.
    ScriptedUi ui;
    Lecture l;
    ASSERT_EQ(Lire(testenv::fixture("iso13399/fraise_2t.p21"), Variante_ISO13399(), l), Lu);
    EXPECT_TRUE(ui.status2.isEmpty()) << ui.status2.join('\n').toStdString();
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_EQ(l.instances.Nombre(), 112);
    ASSERT_EQ(l.items.count(), 1);
    const ITEM& item = l.items[1].item;
    EXPECT_EQ(item.id, "T00007");
    EXPECT_EQ(item.name, "Fraise 2T D12");
    EXPECT_EQ(item.description, "milling tool");
    ASSERT_EQ(item.classifications.count(), 1);
    EXPECT_EQ(item.classifications[1].classification_name, "tool item");
    ASSERT_EQ(item.versions.count(), 1);
    EXPECT_EQ(item.versions[1].id, "T00007-A");
    ASSERT_EQ(item.definitions.count(), 1);
    EXPECT_EQ(item.definitions[1].id, "T00007-A-1");
    EXPECT_EQ(l.Recherche_Item_Definition(102), 1);
    // Its two model documents, each with its file and folder.
    ASSERT_EQ(l.documents.count(), 2);
    EXPECT_EQ(l.documents[1].document_id, 175);
    EXPECT_EQ(l.documents[2].document_id, 190);
    // Fatal at each level, since the next line goes one table deeper with a fixed subscript.
    ASSERT_EQ(l.documents[2].files.count(), 1);
    ASSERT_EQ(l.documents[2].files[1].external_id_and_location.count(), 1);
    EXPECT_EQ(l.documents[2].files[1].external_id_and_location[1].external_id, "Fraise 2T D12_2D.stp");
    // The C++ literal stands for two characters, a dot and one backslash.
    EXPECT_EQ(l.documents[2].files[1].external_id_and_location[1].location, ".\\");
    EXPECT_EQ(l.documents[2].associated_document_version.associated_document.description,
              "2D profil = Fraise 2T D12_2D.stp");
}

} // namespace
