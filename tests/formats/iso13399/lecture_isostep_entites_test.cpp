// The entity decoders of items and structure, of properties, values and
// classifications, and of documents, files and geometric models: one table of
// instance texts per group, decoded against an instance table of that group,
// with the fields the record must hold and the exact messages logged; then
// one row per entity type for the number of attributes below which its
// decoder fails.

#include <gtest/gtest.h>

#include <ostream>

#include "formats/iso13399/lecture_isostep_decodeurs.h"
#include "impression_qt.h"
#include "instances_essai.h"
#include "support/scripted_ui.h"

using namespace LECTURE_ISOSTEP;

namespace {

// One row of the decoder tables: Verifier hands texte to the decoder named by type and compares
// what comes back. The type is given apart from the text so that a row can feed a decoder an
// instance of another type, as the ITEM_DEFINITION row with an ASSEMBLY_DEFINITION text does. The
// rows are brace-initialised by position, so the order of these members is part of the tables.
struct Cas {
    const char* type;    // the decoder
    const char* texte;   // the instance text it decodes
    // Each entry is compared with a whole line, so "name = " with nothing after it claims that the
    // field is empty. A list shows as a count line followed by elements numbered from 1, such as
    // "associated_item (2)" then "associated_item[1] = #100", while axes are numbered from 0. A
    // reference that the decoder did not accept shows as #0.
    QStringList champs;  // "path = value" lines the record must hold
    // An empty list is a claim too: the decoding must then log nothing at all.
    QStringList journal; // every message, in order
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as Cas. Without it a failing case would show its parameter as a dump of the raw bytes
// of the struct, pointers included; with it the report shows the instance text.
void PrintTo(const Cas& c, std::ostream* os)
{
    *os << c.texte;
}

// Decodes the case against t and checks its fields and messages.
void Verifier(const Instances& t, const Cas& c)
{
    // Collects the messages logged while it is alive, which is why it is created before the
    // decoding although it is not passed to it. Each case has its own, so no message carries over
    // from one row to the next.
    ScriptedUi ui;
    // The decoder is chosen by c.type and not by the name at the head of the text. References in
    // the text, such as #101, are looked up in t, so the same text can give other fields against
    // another group's table.
    const QStringList lignes = Champs_Instance(t, QString::fromUtf8(c.type), QString::fromUtf8(c.texte));
    // An empty result is taken to mean that no decoder goes by this name. The ASSERT leaves
    // Verifier here, so a mistyped type in a row gives this one message instead of a failure for
    // each expected field.
    ASSERT_FALSE(lignes.isEmpty()) << "no decoder for " << c.type;
    // Only the listed lines are checked, and a field that a row leaves out may hold anything. The
    // comparison is of whole lines, so "X = 1" is not satisfied by "X = 10". The full dump is
    // printed on failure because the usual cause is a changed path or number format, which shows
    // at once beside the expected line.
    for (const QString& l : c.champs)
        EXPECT_TRUE(lignes.contains(l)) << l.toStdString() << "\nin:\n" << lignes.join('\n').toStdString();
    // Unlike the fields, the messages are compared as a complete list: an additional, missing or
    // reordered one fails the case. They are matched letter for letter, with their accents,
    // spelling and double spaces, so a change of wording in a decoder has to be carried into the
    // rows.
    EXPECT_EQ(ui.status2, c.journal);
}

// Items, versions, definitions, instances, their placement, classifications.
const Instances& Structure()
{
    // Built on the first call and then shared by all the cases of the group. Order does not matter
    // to the references: #103 names #104, which comes after it. #110 takes its name from #103,
    // then #104, giving "Fraise". #55 is an item used where a version is expected, and #45 places
    // model #40 against itself with the axes and origin of #31. #200 and #999, which rows name,
    // are absent on purpose: those references are kept as written without being looked up.
    static const Instances t = Table({
        "#1=LANGUAGE ($, 'eng');",
        "#20=CARTESIAN_POINT((5.,6.,7.));",
        "#21=DIRECTION((1.,0.,0.));",
        "#22=DIRECTION((0.,1.,0.));",
        "#23=DIRECTION((0.,0.,1.));",
        "#31=TRANSFORMATION_3D(#21,#22,#20,#23);",
        "#40=EXTERNAL_GEOMETRIC_MODEL($,$,$,'m1',$);",
        "#45=GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION('place',#31,#40,#40,$);",
        "#55=ITEM('d','T55','n');",
        "#100=ITEM('d','T1','n');",
        "#101=ITEM_VERSION(#100,$,'T1-A');",
        "#102=ITEM_DEFINITION((),#101,'T00001-A-1',$);",
        "#103=MULTI_LANGUAGE_STRING ((), #104);",
        "#104=STRING_WITH_LANGUAGE ('Fraise', #1);",
        "#110=ASSEMBLY_DEFINITION($,#101,'A1',#103,'x');",
        "#111=ITEM_INSTANCE(#102,'1','');",
    });
    // Returning a reference is sound because the table is static and lives until the program ends;
    // being const, it cannot be altered by one case to the harm of the next.
    return t;
}

// An empty fixture whose use is to bind the parameter type and give the group a name of its own.
// Each group needs one, since the TEST_P body fixes which instance table its rows are decoded
// against.
class DecodeursStructure : public testing::TestWithParam<Cas> {};
TEST_P(DecodeursStructure, ChampsEtMessages)
{
    Verifier(Structure(), GetParam());
}

// The first piece of a definition decides the order. With "()" or "$" first, the version is piece
// 1, and a wrong one is logged with "ISO 13399-1:2006(E)"; with a reference first, the version is
// piece 0, that label is missing, and a context of "$" is logged where "()" is not. So #55 is
// reported with the label in ($,#55,'x',$) and without it in (#55,(),'x',$). In ITEM_INSTANCE,
// definition_id keeps the reference that was followed: #102 or #110, but #0 for the item #100. A
// rejected piece does not stop the others from being read.
const Cas casStructure[] = {
    {"ITEM_DEFINITION",
     "ITEM_DEFINITION((),#101,'T00001-A-1',$);",
     {"associated_item_version.associated_item = #100", "associated_item_version.id = T1-A", "id = T00001-A-1",
      "name = ", "definition_id = #0"},
     {}},
    // The second order: the version first, then the context.
    {"ITEM_DEFINITION",
     "ITEM_DEFINITION(#101,(),'T1-A-1',#103);",
     {"associated_item_version.id = T1-A", "id = T1-A-1", "name = Fraise"},
     {}},
    {"ITEM_DEFINITION",
     "ITEM_DEFINITION(#101,$,'T1-A-1',$);",
     {"associated_item_version.id = T1-A", "id = T1-A-1"},
     {"Cas non taité Decode_ITEM_DEFINITION additional_context  :$"}},
    {"ITEM_DEFINITION",
     "ITEM_DEFINITION($,#55,'x',$);",
     {"associated_item_version.associated_item = #0", "associated_item_version.id = ", "id = x"},
     {"Cas non taité Decode_ITEM_DEFINITION Associated_item_version ISO 13399-1:2006(E) :ITEM"}},
    {"ITEM_DEFINITION",
     "ITEM_DEFINITION(#55,(),'x',$);",
     {"associated_item_version.id = ", "id = x"},
     {"Cas non taité Decode_ITEM_DEFINITION Associated_item_version  :ITEM"}},
    {"ASSEMBLY_DEFINITION",
     "ASSEMBLY_DEFINITION($,#101,'A1',#103,'x');",
     {"associated_item_version.id = T1-A", "id = A1", "name = Fraise", "text_4 = x"},
     {}},
    {"ASSEMBLY_DEFINITION",
     "ASSEMBLY_DEFINITION(#101,$,'A1',$,'x');",
     {"associated_item_version.id = T1-A", "text_4 = x"},
     {"Cas non taité Decode_ASSEMBLY_DEFINITION additional_context  :$"}},
    {"ASSEMBLY_DEFINITION",
     "ASSEMBLY_DEFINITION($,'v','A1',$,$);",
     {"id = A1"},
     {"Cas non taité Decode_ASSEMBLY_DEFINITION Associated_item_version ISO 13399-1:2006(E) :'v'"}},
    // A definition of another type refuses the text.
    {"ITEM_DEFINITION",
     "ASSEMBLY_DEFINITION($,#101,'A1',$,'x');",
     {"id = "},
     {"Instruction Decode_ITEM_DEFINITION non valide :ASSEMBLY_DEFINITION($,#101,'A1',$,'x');"}},
    {"ITEM_INSTANCE",
     "ITEM_INSTANCE(#102,'1','');",
     {"definition.definition_id = #102", "definition.id = T00001-A-1",
      "definition.associated_item_version.associated_item = #100", "text_1 = 1", "text_2 = "},
     {}},
    {"ITEM_INSTANCE",
     "ITEM_INSTANCE(#110,'2','');",
     {"definition.definition_id = #110", "definition.text_4 = x", "definition.name = Fraise", "text_1 = 2"},
     {}},
    {"ITEM_INSTANCE", "ITEM_INSTANCE($,'1','');", {"text_1 = 1"}, {"Cas non taité Decode_ITEM_INSTANCE definition  :$"}},
    {"ITEM_INSTANCE",
     "ITEM_INSTANCE(#100,'1','');",
     {"definition.definition_id = #0"},
     {"Cas non taité Decode_ITEM_INSTANCE definition  :ITEM"}},
    {"ITEM_VERSION", "ITEM_VERSION($,$,'A');", {"id = A"}, {"Cas non taité Decode_ITEM_VERSION associated_item  :$"}},
    // The item is neither followed nor checked.
    {"ITEM_VERSION", "ITEM_VERSION(#999,'d','B');", {"associated_item = #999", "description = d", "id = B"}, {}},
    {"SPECIFIC_ITEM_CLASSIFICATION",
     "SPECIFIC_ITEM_CLASSIFICATION((#100,#200),'tool item',$);",
     {"associated_item (2)", "associated_item[1] = #100", "associated_item[2] = #200",
      "classification_name = tool item", "text_2 = "},
     {}},
    {"SPECIFIC_ITEM_CLASSIFICATION",
     "SPECIFIC_ITEM_CLASSIFICATION($,'tool item',$);",
     {"associated_item (0)", "classification_name = tool item"},
     {"Cas non taité Decode_SPECIFIC_ITEM_CLASSIFICATION additional_language_string  :$"}},
    {"ASSEMBLY_ASSOCIATION",
     "ASSEMBLY_ASSOCIATION(#45,#111,#110);",
     {"Placement.description = place", "Placement.model_placement.origin.Z = 7",
      "Placement.model_placement.axes[1] = 0, 1, 0", "Placement.related.text_3 = m1", "Placement.relationship_id = #0",
      "Related.definition.definition_id = #102", "Related.text_1 = 1", "Relating.definition_id = #110",
      "Relating.id = A1"},
     {}},
    {"ASSEMBLY_ASSOCIATION",
     "ASSEMBLY_ASSOCIATION($,#102,#111);",
     {"Related.definition.definition_id = #0", "Relating.definition_id = #0"},
     {"Cas non taité Decode_ASSEMBLY_ASSOCIATION Related  :ITEM_DEFINITION",
      "Cas non taité Decode_ASSEMBLY_ASSOCIATION Relating  :ITEM_INSTANCE"}},
    {"ASSEMBLY_ASSOCIATION",
     "ASSEMBLY_ASSOCIATION(#31,'r',#102);",
     {"Relating.definition_id = #102"},
     {"Cas non taité Decode_ASSEMBLY_ASSOCIATION Placement  :TRANSFORMATION_3D",
      "Cas non taité Decode_ASSEMBLY_ASSOCIATION Related  :'r'"}},
    {"ORGANIZATION",
     "ORGANIZATION($,'CMP001','Norvane','none',$,'www.norvane.example');",
     {"text_0 = ", "id = CMP001", "name = Norvane", "text_3 = none", "text_5 = www.norvane.example"},
     {}},
};
// Case names come from the prefix, the fixture and the row's position, as in
// Table/DecodeursStructure.ChampsEtMessages/0. Inserting a row in the middle therefore renumbers
// those after it, which matters to anyone who filters tests by name. The prefix can be the same in
// all groups because the fixture differs.
INSTANTIATE_TEST_SUITE_P(Table, DecodeursStructure, testing::ValuesIn(casStructure));

// The chain of a property value as the exporter writes it, with a string
// value, another library and classifications beside it.
const Instances& Proprietes()
{
    // The main chain starts at #203: its property #201 leads through #200 to the class #9, and its
    // value #202 holds 12 in the unit #10. #212 is the string counterpart, reaching "right hand"
    // through #210 and #211. #111 puts its version first with "$" as context, so decoding it logs
    // one message, which a classification row relies on. #99 must stay undefined, as a row expects
    // the failed lookup to be reported under that number.
    static const Instances t = Table({
        "#1=LANGUAGE($,'eng');",
        "#9=PLIB_CLASS_REFERENCE('71E01A05D27A8','0112/1///13399__001','001');",
        "#10=UNIT('mm');",
        "#100=ITEM('d','T1','n');",
        "#101=ITEM_VERSION(#100,$,'T1-A');",
        "#102=ITEM_DEFINITION((),#101,'T1-A-1',$);",
        "#110=ASSEMBLY_DEFINITION($,#101,'A1',$,'x');",
        "#111=ASSEMBLY_DEFINITION(#101,$,'A2',$,$);",
        "#200=PLIB_PROPERTY_REFERENCE('DC', #9, '001');",
        "#201=PROPERTY((#10), $, '/IGNORE', #200, '/IGNORE', '/IGNORE');",
        "#202=NUMERICAL_VALUE('cutting diameter', $, #10, '12');",
        "#203=PROPERTY_VALUE_REPRESENTATION(#201,$,$,#202,$);",
        "#210=MULTI_LANGUAGE_STRING((),#211);",
        "#211=STRING_WITH_LANGUAGE('right hand',#1);",
        "#212=STRING_VALUE('hand',#210);",
        "#213=EXTERNAL_LIBRARY_REFERENCE(#210,'lib','v1');",
        "#220=GENERAL_CLASSIFICATION(#9,$,'/IGNORE',$,'/IGNORE');",
        "#221=CLASSIFICATION_ASSOCIATION(#220,#102,$,$);",
        "#222=CLASSIFICATION_ASSOCIATION(#220,#201,.T.,'c');",
    });
    return t;
}

// Separate from the structure group because the numbers mean different things there: #102 has the
// id T00001-A-1 in that table and T1-A-1 in this one, and #110 has a name there but none here.
class DecodeursProprietes : public testing::TestWithParam<Cas> {};
TEST_P(DecodeursProprietes, ChampsEtMessages)
{
    Verifier(Proprietes(), GetParam());
}

const Cas casProprietes[] = {
    {"PROPERTY_VALUE_ASSOCIATION",
     "PROPERTY_VALUE_ASSOCIATION($,#102,#203,$,$);",
     {"flag_0 = .F.", "described_element = #102", "describing_property_value.definition.allowed_unit (1)",
      "describing_property_value.definition.allowed_unit[1] = mm",
      "describing_property_value.definition.plib_reference.code = DC",
      "describing_property_value.definition.plib_reference.name_scope.code = 71E01A05D27A8",
      "describing_property_value.definition.plib_reference.text_2 = 001",
      "describing_property_value.definition.text_2 = ", "describing_property_value.unit = ",
      "describing_property_value.specified_value.value_name = cutting diameter",
      "describing_property_value.specified_value.Unit_component = mm",
      "describing_property_value.specified_value.value = 12", "text_3 = "},
     {}},
    // An item is no definition: noted and left at 0, the value still read.
    {"PROPERTY_VALUE_ASSOCIATION",
     "PROPERTY_VALUE_ASSOCIATION($,#100,#203,$,$);",
     {"described_element = #0", "describing_property_value.specified_value.value = 12"},
     {"Cas non taité Decode_PROPERTY_VALUE_ASSOCIATION described_element  :ITEM"}},
    {"PROPERTY_VALUE_ASSOCIATION",
     "PROPERTY_VALUE_ASSOCIATION(.T.,$,$,'t');",
     {"flag_0 = .T.", "text_3 = t"},
     {"Cas non taité Decode_PROPERTY_VALUE_ASSOCIATION described_element  :$",
      "Cas non taité Decode_PROPERTY_VALUE_ASSOCIATION describing_property_value  :$"}},
    {"PROPERTY_VALUE_ASSOCIATION",
     "PROPERTY_VALUE_ASSOCIATION($,#110,#202,$);",
     {"described_element = #110", "describing_property_value.specified_value.value_name = "},
     {"Cas non taité Decode_PROPERTY_VALUE_ASSOCIATION describing_property_value  :NUMERICAL_VALUE"}},
    {"NUMERICAL_VALUE", "NUMERICAL_VALUE('d', $, #10, 12.5);", {"value = 0", "Unit_component = mm"}, {}},
    {"NUMERICAL_VALUE", "NUMERICAL_VALUE('d', $, 'mm', '3');", {"value = 3", "Unit_component = mm"}, {}},
    {"NUMERICAL_VALUE", "NUMERICAL_VALUE('d', 'x', $, '-1.5E2');", {"value = -150", "text_1 = x", "Unit_component = "}, {}},
    // The unit is decoded whatever its type; its message names the value.
    {"NUMERICAL_VALUE",
     "NUMERICAL_VALUE('d', $, #1, '3');",
     {"Unit_component = ", "value = 3"},
     {"Instruction Decode_UNIT non valide :LANGUAGE($,'eng'); : NUMERICAL_VALUE('d', $, #1, '3');"}},
    // The unit of a representation: an instance of the table, or the piece.
    {"PROPERTY_VALUE_REPRESENTATION",
     "PROPERTY_VALUE_REPRESENTATION(#201,#10,'t2',#202,'t4');",
     {"unit = mm", "text_2 = t2", "text_4 = t4", "definition.plib_reference.code = DC",
      "specified_value.value = 12"},
     {}},
    {"PROPERTY_VALUE_REPRESENTATION", "PROPERTY_VALUE_REPRESENTATION(#201,$,$,#202,$);", {"unit = "}, {}},
    {"PROPERTY_VALUE_REPRESENTATION",
     "PROPERTY_VALUE_REPRESENTATION(#201,#99,$,#202,$);",
     {"unit = ", "specified_value.value = 12"},
     {"Instruction Decode_UNIT non valide :#99 : "}},
    {"PROPERTY_VALUE_REPRESENTATION",
     "PROPERTY_VALUE_REPRESENTATION(#201,'mm',$,#202,$);",
     {"unit = "},
     {"Instruction Decode_UNIT non valide :'mm' : "}},
    {"PROPERTY_VALUE_REPRESENTATION", "PROPERTY_VALUE_REPRESENTATION(#201,UNIT('mm'),$,#202,$);", {"unit = mm"}, {}},
    {"PROPERTY_VALUE_REPRESENTATION",
     "PROPERTY_VALUE_REPRESENTATION(#201,$,$,#212,$);",
     {"specified_value.value_name = hand", "specified_value.Value_specification = right hand"},
     {}},
    // A value of another type: the property and the unit stay.
    {"PROPERTY_VALUE_REPRESENTATION",
     "PROPERTY_VALUE_REPRESENTATION(#201,#10,$,#9,$);",
     {"definition.plib_reference.code = DC", "unit = mm", "specified_value.value_name = "},
     {"Cas non taité Decode_PROPERTY_VALUE_REPRESENTATION specified_value  :PLIB_CLASS_REFERENCE"}},
    {"PROPERTY",
     "PROPERTY('x', $, '/IGNORE', #200, '/IGNORE', '/IGNORE');",
     {"allowed_unit (0)", "plib_reference.code = DC", "text_2 = "},
     {"Cas non taité Decode_PROPERTY allowed_unit  :'x'"}},
    {"PROPERTY", "PROPERTY((),$,$,'other',$,'t5');", {"allowed_unit (0)", "text_5 = t5"},
     {"Cas non taité Decode_PROPERTY Property_source  :'other'"}},
    {"PROPERTY", "PROPERTY((#10),$,$,'/IGNORE',$,$);", {"allowed_unit[1] = mm", "plib_reference.code = "}, {}},
    {"PROPERTY",
     "PROPERTY((#10),'t1',$,#213,$,$);",
     {"text_1 = t1", "library_reference.Description = right hand", "library_reference.text_1 = lib",
      "library_reference.text_2 = v1", "plib_reference.code = "},
     {}},
    {"PROPERTY", "PROPERTY((#10),$,$,#10,$,$);", {"allowed_unit[1] = mm"},
     {"Cas non taité Decode_PROPERTY Property_source  :UNIT"}},
    {"PLIB_PROPERTY_REFERENCE", "PLIB_PROPERTY_REFERENCE('DC',$,'001');", {"code = DC", "name_scope.code = "},
     {"Cas non taité Decode_PLIB_PROPERTY_REFERENCE name_scope  :$"}},
    {"PLIB_CLASS_REFERENCE",
     "PLIB_CLASS_REFERENCE('71E01A05D27A8','0112/1///13399__001','001');",
     {"code = 71E01A05D27A8", "text_1 = 0112/1///13399__001", "text_2 = 001"},
     {}},
    {"EXTERNAL_LIBRARY_REFERENCE", "EXTERNAL_LIBRARY_REFERENCE('text','a','b');", {"Description = ", "text_1 = a"},
     {"Cas non taité Decode_EXTERNAL_LIBRARY_REFERENCE Description  :'text'"}},
    {"EXTERNAL_LIBRARY_REFERENCE", "EXTERNAL_LIBRARY_REFERENCE($,'a','b');", {"text_2 = b"}, {}},
    {"STRING_VALUE", "STRING_VALUE('hand',#210);", {"value_name = hand", "Value_specification = right hand"}, {}},
    {"STRING_VALUE", "STRING_VALUE('hand',$);", {"Value_specification = "},
     {"Cas non taité Decode_STRING_VALUE Value_specification  :$"}},
    {"VALUE_LIMIT",
     "VALUE_LIMIT('max',#210,#10,'a','b');",
     {"value_name = max", "Value_specification = right hand", "Unit_component = mm", "limit_text_3 = a",
      "limit_text_4 = b", "range_text_3 = "},
     {}},
    {"VALUE_LIMIT",
     "VALUE_LIMIT('m',$,#1,$,$);",
     {"Unit_component = "},
     {"Instruction Decode_UNIT non valide :LANGUAGE($,'eng'); : VALUE_LIMIT('m',$,#1,$,$);"}},
    {"VALUE_RANGE",
     "VALUE_RANGE('r','x',$,'a','b');",
     {"range_text_3 = a", "range_text_4 = b", "limit_text_3 = ", "Value_specification = "},
     {"Cas non taité Decode_VALUE_RANGE Value_Specification  :'x'"}},
    {"VALUE_RANGE", "VALUE_RANGE('r',$,'mm',$,$);", {"Unit_component = "},
     {"Cas non taité Decode_VALUE_RANGE Unit_component  :'mm'"}},
    {"GENERAL_CLASSIFICATION",
     "GENERAL_CLASSIFICATION(#9,$,'/IGNORE','skipped','t4');",
     {"classification_source = #9", "text_2 = ", "text_4 = t4"},
     {}},
    {"GENERAL_CLASSIFICATION", "GENERAL_CLASSIFICATION(#213,$,$,$,$);", {"classification_source = #213"}, {}},
    {"GENERAL_CLASSIFICATION", "GENERAL_CLASSIFICATION(#10,$,$,$,$);", {"classification_source = #0"},
     {"Cas non taité Decode_GENERAL_CLASSIFICATION classification_source  :UNIT"}},
    {"CLASSIFICATION_ASSOCIATION",
     "CLASSIFICATION_ASSOCIATION(#220,#102,$,$);",
     {"associated_classification.classification_source = #9", "classified_element = #102", "flag_2 = .F."},
     {}},
    {"CLASSIFICATION_ASSOCIATION",
     "CLASSIFICATION_ASSOCIATION(#220,#201,.T.,'c');",
     {"classified_element = #201", "flag_2 = .T.", "text_3 = c"},
     {}},
    {"CLASSIFICATION_ASSOCIATION",
     "CLASSIFICATION_ASSOCIATION($,$,$,$);",
     {"classified_element = #0"},
     {"Cas non taité Decode_CLASSIFICATION_ASSOCIATION associated_classification  :$",
      "Cas non taité Decode_CLASSIFICATION_ASSOCIATION classified_element  :$"}},
    {"CLASSIFICATION_ASSOCIATION", "CLASSIFICATION_ASSOCIATION(#220,#100,$,$);", {"classified_element = #0"},
     {"Cas non taité Decode_CLASSIFICATION_ASSOCIATION classified_element  :ITEM"}},
    // An assembly definition classified is decoded, its faults noted.
    {"CLASSIFICATION_ASSOCIATION",
     "CLASSIFICATION_ASSOCIATION(#220,#111,$,$);",
     {"classified_element = #111"},
     {"Cas non taité Decode_ASSEMBLY_DEFINITION additional_context  :$"}},
    {"CLASSIFICATION_ASSOCIATION_RELATIONSHIP",
     "CLASSIFICATION_ASSOCIATION_RELATIONSHIP(#221,#222,'');",
     {"related.classified_element = #102", "related.associated_classification.classification_source = #9",
      "relating.classified_element = #201", "relating.text_3 = c", "text_2 = "},
     {}},
    {"CLASSIFICATION_ASSOCIATION_RELATIONSHIP",
     "CLASSIFICATION_ASSOCIATION_RELATIONSHIP(#220,$,'');",
     {"related.classified_element = #0"},
     {"Cas non taité Decode_CLASSIFICATION_ASSOCIATION_RELATIONSHIP related  :GENERAL_CLASSIFICATION"}},
};
// This group is instantiated apart from the others, so its rows can grow without renumbering
// theirs.
INSTANTIATE_TEST_SUITE_P(Table, DecodeursProprietes, testing::ValuesIn(casProprietes));

// Documents and their files as the exporter writes them, model placements.
const Instances& Documents()
{
    // A doubled backslash here is one character in the instance text, so #11 holds models\3d, and
    // the expected fields are escaped in the same way. #178 gathers a file from its list (#177),
    // whose location is #11, and from the format #166. #24 is a direction with a name before its
    // coordinates. #30 and #32 list the same two units but are a 3D and a 2D space, which lets a
    // row show that a geometric model refuses the 2D one. #191 is a picture that serves as the
    // relating end of a placement.
    static const Instances t = Table({
        "#1=LANGUAGE($,'eng');",
        "#10=UNIT('mm');",
        "#11=DOCUMENT_LOCATION_PROPERTY('models\\3d');",
        "#13=UNIT('deg');",
        "#20=CARTESIAN_POINT((5.,6.,7.));",
        "#21=DIRECTION((1.,0.,0.));",
        "#22=DIRECTION((0.,1.,0.));",
        "#23=DIRECTION((0.,0.,1.));",
        "#24=DIRECTION('DirX',(1.,0.,0.));",
        "#30=CARTESIAN_COORDINATE_SPACE_3D((#10,#13));",
        "#31=TRANSFORMATION_3D(#21,#22,#20,#23);",
        "#32=CARTESIAN_COORDINATE_SPACE_2D((#10,#13));",
        "#100=ITEM('d','T1','n');",
        "#101=ITEM_VERSION(#100,$,'T1-A');",
        "#102=ITEM_DEFINITION((),#101,'T1-A-1',$);",
        "#110=ASSEMBLY_DEFINITION($,#101,'A1',$,'x');",
        "#166=DOCUMENT_FORMAT_PROPERTY('ISO 8859-1','ISO 10303-214',$);",
        "#167=STRING_WITH_LANGUAGE('3D model', #1);",
        "#168=MULTI_LANGUAGE_STRING((), #167);",
        "#173=DOCUMENT(#168, 'F1', #168);",
        "#174=DOCUMENT_VERSION(#173, #168, '1');",
        "#177=EXTERNAL_FILE_ID_AND_LOCATION('T1_3D.stp', #11);",
        "#178=DIGITAL_FILE($, $, $, (#177), #166, 'F1', $, '1');",
        "#179=DOCUMENT_CONTENT_PROPERTY('a','b',(#1),#180);",
        "#180=NUMERICAL_VALUE('scale',$,$,'2');",
        "#181=DOCUMENT_CREATION_PROPERTY('x','y','z');",
        "#190=EXTERNAL_GEOMETRIC_MODEL($,#178,#30,'MODEL of Tool',$);",
        "#191=EXTERNAL_PICTURE($,#178,#32,'pic',$);",
    });
    return t;
}

// The rows below use numbers that exist in this table alone, such as #173 to #191 for documents,
// files and models, hence a fixture bound to it.
class DecodeursDocuments : public testing::TestWithParam<Cas> {};
TEST_P(DecodeursDocuments, ChampsEtMessages)
{
    Verifier(Documents(), GetParam());
}

// Coordinates are taken only as a set of three: two or four numbers leave 0, 0, 0 and log nothing,
// while 7.E1 reads as 70. A transformation lists X, Y, origin, then Z, so #20 stands third and
// supplies 5, 6, 7. DOCUMENT_ASSIGNMENT stores an item: #102 leads through the version #101 to
// #100, and #100 is kept directly, but #101 itself is refused and leaves #0. The first
// DIGITAL_DOCUMENT row goes deepest: #174 to #173, then #168 and #167 for the name "3D model", and
// #178 for the file.
const Cas casDocuments[] = {
    {"DIRECTION", "DIRECTION((1.,0.,0.));", {"X = 1", "Y = 0", "Z = 0"}, {}},
    {"DIRECTION", "DIRECTION('DirX',(1.,0.,0.));", {"X = 1", "Y = 0", "Z = 0"}, {}},
    {"DIRECTION", "DIRECTION((1.,0.));", {"X = 0", "Y = 0", "Z = 0"}, {}},
    {"CARTESIAN_POINT", "CARTESIAN_POINT((5., -6.5 ,7.E1));", {"X = 5", "Y = -6.5", "Z = 70"}, {}},
    {"CARTESIAN_POINT", "CARTESIAN_POINT((1.,2.,3.,4.));", {"X = 0", "Y = 0", "Z = 0"}, {}},
    {"TRANSFORMATION_3D",
     "TRANSFORMATION_3D(#21,#22,#20,#23);",
     {"axes[0] = 1, 0, 0", "axes[1] = 0, 1, 0", "axes[2] = 0, 0, 1", "origin.X = 5", "origin.Y = 6", "origin.Z = 7"},
     {}},
    // Column 2, the Z direction, is no part of a 2D transformation.
    {"TRANSFORMATION_2D",
     "TRANSFORMATION_2D(#21,#22,#20,#23);",
     {"axes[0] = 1, 0, 0", "axes[1] = 0, 1, 0", "axes[2] = 0, 0, 0", "origin.Z = 7"},
     {}},
    {"TRANSFORMATION_3D",
     "TRANSFORMATION_3D(#24,#22,#24,#23);",
     {"axes[0] = 1, 0, 0", "origin.X = 0", "origin.Y = 0", "origin.Z = 0"},
     {"Cas non taité Decode_TRANSFORMATION_3D ORIGINE  :DIRECTION"}},
    {"TRANSFORMATION_3D",
     "TRANSFORMATION_3D(#20,$,#20,'z');",
     {"axes[0] = 0, 0, 0"},
     {"Cas non taité Decode_TRANSFORMATION_3D DIRECTION_X  :CARTESIAN_POINT",
      "Cas non taité Decode_TRANSFORMATION_3D DIRECTION_Z  :'z'"}},
    {"DOCUMENT_ASSIGNMENT",
     "DOCUMENT_ASSIGNMENT(#174,#102,'geometric description');",
     {"Assigned_document = #174", "is_assigned_to = #100", "role = geometric description"},
     {}},
    {"DOCUMENT_ASSIGNMENT", "DOCUMENT_ASSIGNMENT(#173, #100, 'r');", {"Assigned_document = #173", "is_assigned_to = #100"},
     {}},
    {"DOCUMENT_ASSIGNMENT",
     "DOCUMENT_ASSIGNMENT(#10,#110,'r');",
     {"Assigned_document = #0", "is_assigned_to = #100"},
     {"Cas non taité Decode_DOCUMENT_ASSIGNMENT Assigned_document  :UNIT"}},
    {"DOCUMENT_ASSIGNMENT", "DOCUMENT_ASSIGNMENT($,#101,'r');", {"is_assigned_to = #0"},
     {"Cas non taité Decode_DOCUMENT_ASSIGNMENT is_assigned_to  :ITEM_VERSION"}},
    {"EXTERNAL_FILE_ID_AND_LOCATION",
     "EXTERNAL_FILE_ID_AND_LOCATION('T1_3D.stp', #11);",
     {"external_id = T1_3D.stp", "location = models\\3d"},
     {}},
    {"EXTERNAL_FILE_ID_AND_LOCATION",
     "EXTERNAL_FILE_ID_AND_LOCATION('T1_3D.stp', 'models');",
     {"external_id = T1_3D.stp", "location = models"},
     {}},
    {"EXTERNAL_FILE_ID_AND_LOCATION", "EXTERNAL_FILE_ID_AND_LOCATION('f', #10);", {"location = "},
     {"Cas non taité Decode_EXTERNAL_FILE_ID_AND_LOCATION location  :UNIT"}},
    {"DOCUMENT_CREATION_PROPERTY", "DOCUMENT_CREATION_PROPERTY('a','b');", {"text_0 = ", "text_1 = ", "text_2 = "}, {}},
    {"DOCUMENT_CREATION_PROPERTY", "DOCUMENT_CREATION_PROPERTY('a','b','c');", {"text_0 = a", "text_2 = c"}, {}},
    {"DOCUMENT_FORMAT_PROPERTY",
     "DOCUMENT_FORMAT_PROPERTY('ISO 8859-1','ISO 10303-214',#168);",
     {"character_code = ISO 8859-1", "data_format = ISO 10303-214"},
     {}},
    {"DOCUMENT_FORMAT_PROPERTY", "DOCUMENT_FORMAT_PROPERTY('c','f',#10);", {"character_code = c"},
     {"Cas non taité Decode_DOCUMENT_FORMAT_PROPERTY size_format  :UNIT"}},
    {"DOCUMENT_LOCATION_PROPERTY", "DOCUMENT_LOCATION_PROPERTY('.\\');", {"DOCUMENT_LOCATION_PROPERTY = .\\"}, {}},
    {"DOCUMENT", "DOCUMENT('n','D1',#168);", {"name = n", "id = D1", "description = 3D model"}, {}},
    {"DOCUMENT_VERSION", "DOCUMENT_VERSION($,'desc','2');", {"description = desc", "id = 2"},
     {"Cas non taité Decode_DOCUMENT_VERSION associated_document  :$"}},
    {"DOCUMENT_CONTENT_PROPERTY",
     "DOCUMENT_CONTENT_PROPERTY('a','b',(#1),#180);",
     {"text_0 = a", "Languages (1)", "Languages[1].language_code = eng", "Real_world_scale.value_name = scale",
      "Real_world_scale.value = 2"},
     {}},
    {"DOCUMENT_CONTENT_PROPERTY",
     "DOCUMENT_CONTENT_PROPERTY('a','b',$,#10);",
     {"Languages (0)", "Real_world_scale.value_name = "},
     {"Cas non taité Decode_DOCUMENT_CONTENT_PROPERTY Languages  :$",
      "Cas non taité Decode_DIGITAL_DOCUMENT Real_world_scale  :UNIT"}},
    // The document as the exporter writes it.
    {"DIGITAL_DOCUMENT",
     "DIGITAL_DOCUMENT(#174, (), $, $, $, 'F1', $, $, (#178));",
     {"associated_document_version.id = 1", "associated_document_version.description = 3D model",
      "associated_document_version.associated_document.id = F1",
      "associated_document_version.associated_document.name = 3D model", "common_location (0)", "text_5 = F1",
      "files (1)", "files[1].external_id_and_location (1)",
      "files[1].external_id_and_location[1].external_id = T1_3D.stp",
      "files[1].external_id_and_location[1].location = models\\3d", "files[1].file_format.data_format = ISO 10303-214",
      "files[1].text_5 = F1", "files[1].text_7 = 1", "document_id = #0"},
     {}},
    // "$" in piece 8 is taken as a file that names no instance.
    {"DIGITAL_DOCUMENT",
     "DIGITAL_DOCUMENT(#174, (#11), #179, #181, 't4', 'F1', #166, $, $);",
     {"common_location (1)", "common_location[1] = models\\3d", "content.Languages[1].language_code = eng",
      "content.Real_world_scale.value = 2", "creation.text_2 = z", "text_4 = t4",
      "representation_format.character_code = ISO 8859-1", "files (1)", "files[1].external_id_and_location (0)",
      "files[1].text_5 = "},
     {"Instruction Decode_DIGITAL_FILE non valide :"}},
    // A version that is no reference is passed over without a word.
    {"DIGITAL_DOCUMENT",
     "DIGITAL_DOCUMENT('x',$,$,$,$,$,$,$,#178);",
     {"associated_document_version.id = ", "files (1)", "files[1].text_5 = F1"},
     {"Cas non taité Decode_DIGITAL_DOCUMENT common_location  :$"}},
    {"DIGITAL_FILE",
     "DIGITAL_FILE($,$,$,#177,#166,'F1',$,'1');",
     {"external_id_and_location (0)", "file_format.character_code = ISO 8859-1", "text_7 = 1"},
     {"Cas non taité Decode_DIGITAL_DOCUMENT external_id_and_location  :EXTERNAL_FILE_ID_AND_LOCATION('T1_3D.stp', "
      "#11);"}},
    // The file record of another type is named by the list's element.
    {"DIGITAL_FILE", "DIGITAL_FILE($,$,$,(#10),$,'F1',$,'1');", {"external_id_and_location (1)"},
     {"Instruction Decode_EXTERNAL_FILE_ID_AND_LOCATION non valide :#10"}},
    {"DIGITAL_FILE", "DIGITAL_FILE($,$,$,($),$,$,$,$);", {"external_id_and_location (0)"}, {}},
    {"EXTERNAL_GEOMETRIC_MODEL",
     "EXTERNAL_GEOMETRIC_MODEL($,#178,#30,'MODEL of Tool',$);",
     {"Is_defined_as.text_5 = F1", "Is_defined_as.external_id_and_location[1].external_id = T1_3D.stp",
      "Is_defined_in.Is_defined_as = mm", "Is_defined_in.Is_defined_in = deg", "text_3 = MODEL of Tool"},
     {}},
    {"EXTERNAL_GEOMETRIC_MODEL", "EXTERNAL_GEOMETRIC_MODEL($,#178,#32,'m',$);", {"Is_defined_in.Is_defined_as = "},
     {"Cas non taité Decode_EXTERNAL_GEOMETRIC_MODEL Is_defined_in  :CARTESIAN_COORDINATE_SPACE_2D"}},
    {"EXTERNAL_PICTURE", "EXTERNAL_PICTURE($,#178,#32,'pic',$);", {"Is_defined_in.Is_defined_in = deg", "text_3 = pic"},
     {}},
    {"CARTESIAN_COORDINATE_SPACE_3D", "CARTESIAN_COORDINATE_SPACE_3D((#10,#1));", {"Is_defined_as = mm", "Is_defined_in = "},
     {"Cas non taité Decode_CARTESIAN_COORDINATE_SPACE_3D Is_defined_in  :LANGUAGE"}},
    {"GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION",
     "GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION('place',#31,#190,#191,'t');",
     {"description = place", "model_placement.axes[2] = 0, 0, 1", "model_placement.origin.X = 5",
      "related.text_3 = MODEL of Tool", "relating.text_3 = pic", "text_4 = t", "relationship_id = #0"},
     {}},
    {"GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION",
     "GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION(#168,#20,#102,$,$);",
     {"description = 3D model", "model_placement.origin.X = 0"},
     {"Cas non taité Decode_GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION model_placement  :CARTESIAN_POINT",
      "Cas non taité Decode_GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION related  :ITEM_DEFINITION"}},
};
// Each row becomes a test of its own, so a failing decoder does not hide the results of the rows
// after it.
INSTANTIATE_TEST_SUITE_P(Table, DecodeursDocuments, testing::ValuesIn(casDocuments));

// The fewest attributes each decoder reads: with one fewer it fails, logs
// "Error in Subroutine : " + its type and gives its empty record. court is
// null for the types that never fail on a count.
struct Compte {
    // The type is used three ways: to pick the decoder, as the label of the case, and as the name
    // expected in the error line.
    const char* type;
    // Holds just enough attributes, which can be fewer than the exporter writes:
    // PROPERTY_VALUE_ASSOCIATION has five in the other tables but needs four. The values may be of
    // the wrong type, since only the count matters here.
    const char* suffisant;
    // The text of suffisant with its last attribute dropped. For the two coordinate spaces it is
    // the list inside that loses an element, (#10,#13) becoming (#10), because there the units are
    // what is counted.
    const char* court;
};

// The type alone is enough to label a case, as there is one row for each type.
void PrintTo(const Compte& c, std::ostream* os)
{
    *os << c.type;
}

// Two units suffice for all the rows: the coordinate spaces need both #10 and #13 to resolve.
// Elsewhere #10 often stands where another type is expected, which can log a note but must not
// make the decoder fail.
const Instances& Toutes()
{
    static const Instances t = Table({"#10=UNIT('mm');", "#13=UNIT('deg');"});
    return t;
}

// Keeps the failure lines and drops the rest, in their original order. The sparse texts of the
// count table also cause ordinary notes: ITEM_INSTANCE($,'1','') has enough attributes, yet logs
// that its definition "$" was not handled. Comparing the whole journal would mix such notes with
// the failures this test is about.
QStringList Erreurs(const QStringList& journal)
{
    QStringList e;
    for (const QString& l : journal) {
        // Should the decoders change this prefix, the filter would find nothing: the checks on
        // sufficient texts would pass without proving anything, but those on short texts would
        // fail, since they require exactly one line.
        if (l.startsWith(QLatin1String("Error in Subroutine : ")))
            e.append(l);
    }
    return e;
}

// Takes Compte rows in place of Cas rows, so it does not go through Verifier and makes its own
// comparisons.
class NombreDePieces : public testing::TestWithParam<Compte> {};
// Decodes up to three texts with the same decoder: "$" for the reference record, then the
// sufficient text, then the short one. The order matters, because the first result is what the
// last is compared with, and the journal is emptied just before the short text.
TEST_P(NombreDePieces, EnDessousLeDecodeurEchoue)
{
    const Compte& c = GetParam();
    const QString type = QString::fromUtf8(c.type);
    ScriptedUi ui;
    // "$" is no instance of the type, so the dump obtained from it stands for the empty record.
    // Taking it from the decoder itself spares the table a list of the empty fields of each type.
    const QStringList vide = Champs_Instance(Toutes(), type, QStringLiteral("$"));
    // Without this stop, a type that has no decoder could pass the later comparison of records,
    // since both dumps would be empty and therefore equal.
    ASSERT_FALSE(vide.isEmpty()) << "no decoder for " << c.type;
    // The returned fields are not looked at: this call is made for what it logs, and the field
    // values are covered by the three groups above.
    Champs_Instance(Toutes(), type, QString::fromUtf8(c.suffisant));
    // The journal has not been emptied since the "$" text, so this covers both decodings: refusing
    // "$" must not count as a failure of the decoder either.
    EXPECT_EQ(Erreurs(ui.status2), QStringList()) << c.suffisant;
    // Must come before c.court is used: QString::fromUtf8 turns a null pointer into a null string,
    // which would then be decoded as though it were a short text.
    if (!c.court)
        return;
    // Leaves only what the short text logs, so that the single error line expected below can come
    // from nowhere else.
    ui.status2.clear();
    // A failing decoder must give back no half-filled record. ITEM_VERSION(#10,$) shows why: the
    // first piece is present and would be kept as associated_item in a complete text, but once the
    // third is missing the dump must equal that of "$", with no trace of #10.
    EXPECT_EQ(Champs_Instance(Toutes(), type, QString::fromUtf8(c.court)), vide) << c.court;
    // Exactly one line is required, bearing the name of the tested type, for instance "Error in
    // Subroutine : ITEM -> Subscript out of range". If a nested decoder failed as well, its own
    // line would make the lists differ.
    EXPECT_EQ(Erreurs(ui.status2), QStringList{"Error in Subroutine : " + type + " -> Subscript out of range"})
        << c.court;
}

// The limit lies between the two texts: ITEM is decoded with three attributes and fails with two.
// TRANSFORMATION_2D needs three where the 3D form needs four, because the fourth piece is the Z
// direction, which it does not read. The rows ending in nullptr use an empty attribute list as
// their sufficient text, to show that even no attribute at all raises no error. The last test in
// the file runs through this table too, so a new type belongs here with its own name at the head
// of suffisant.
const Compte comptes[] = {
    {"LANGUAGE", "LANGUAGE($,'eng');", "LANGUAGE($);"},
    {"STRING_WITH_LANGUAGE", "STRING_WITH_LANGUAGE();", nullptr},
    {"MULTI_LANGUAGE_STRING", "MULTI_LANGUAGE_STRING((),$);", "MULTI_LANGUAGE_STRING(());"},
    {"UNIT", "UNIT();", nullptr},
    {"ITEM", "ITEM($,'T1','n');", "ITEM($,'T1');"},
    {"ITEM_VERSION", "ITEM_VERSION(#10,$,'A');", "ITEM_VERSION(#10,$);"},
    {"ITEM_DEFINITION", "ITEM_DEFINITION((),$,'D',$);", "ITEM_DEFINITION((),$,'D');"},
    {"ASSEMBLY_DEFINITION", "ASSEMBLY_DEFINITION((),$,'D',$,'x');", "ASSEMBLY_DEFINITION((),$,'D',$);"},
    {"ITEM_INSTANCE", "ITEM_INSTANCE($,'1','');", "ITEM_INSTANCE($,'1');"},
    {"ASSEMBLY_ASSOCIATION", "ASSEMBLY_ASSOCIATION($,$,$);", "ASSEMBLY_ASSOCIATION($,$);"},
    {"SPECIFIC_ITEM_CLASSIFICATION", "SPECIFIC_ITEM_CLASSIFICATION((#10),'c');", "SPECIFIC_ITEM_CLASSIFICATION((#10));"},
    {"ORGANIZATION", "ORGANIZATION($,'C','N','none',$,'w');", "ORGANIZATION($,'C','N','none',$);"},
    {"PROPERTY_VALUE_ASSOCIATION", "PROPERTY_VALUE_ASSOCIATION(.T.,#10,#10,$);", "PROPERTY_VALUE_ASSOCIATION(.T.,#10,#10);"},
    {"PROPERTY_VALUE_REPRESENTATION", "PROPERTY_VALUE_REPRESENTATION($,#10,$,$,$);",
     "PROPERTY_VALUE_REPRESENTATION($,#10,$,$);"},
    {"PROPERTY", "PROPERTY((#10),$,$,$,$,$);", "PROPERTY((#10),$,$,$,$);"},
    {"PLIB_PROPERTY_REFERENCE", "PLIB_PROPERTY_REFERENCE('DC',#10,'001');", "PLIB_PROPERTY_REFERENCE('DC',#10);"},
    {"PLIB_CLASS_REFERENCE", "PLIB_CLASS_REFERENCE('C','a','b');", "PLIB_CLASS_REFERENCE('C','a');"},
    {"EXTERNAL_LIBRARY_REFERENCE", "EXTERNAL_LIBRARY_REFERENCE($,'a','b');", "EXTERNAL_LIBRARY_REFERENCE($,'a');"},
    {"NUMERICAL_VALUE", "NUMERICAL_VALUE('d',$,#10,'12');", "NUMERICAL_VALUE('d',$,#10);"},
    {"STRING_VALUE", "STRING_VALUE('v',$);", "STRING_VALUE('v');"},
    {"VALUE_LIMIT", "VALUE_LIMIT('v',$,#10,'a','b');", "VALUE_LIMIT('v',$,#10,'a');"},
    {"VALUE_RANGE", "VALUE_RANGE('v',$,#10,'a','b');", "VALUE_RANGE('v',$,#10,'a');"},
    {"GENERAL_CLASSIFICATION", "GENERAL_CLASSIFICATION($,$,$,$,'t');", "GENERAL_CLASSIFICATION($,$,$,$);"},
    {"CLASSIFICATION_ASSOCIATION", "CLASSIFICATION_ASSOCIATION($,$,.T.,'t');", "CLASSIFICATION_ASSOCIATION($,$,.T.);"},
    {"CLASSIFICATION_ASSOCIATION_RELATIONSHIP", "CLASSIFICATION_ASSOCIATION_RELATIONSHIP($,$,'t');",
     "CLASSIFICATION_ASSOCIATION_RELATIONSHIP($,$);"},
    {"DOCUMENT_ASSIGNMENT", "DOCUMENT_ASSIGNMENT($,$,'r');", "DOCUMENT_ASSIGNMENT($,$);"},
    {"DIGITAL_DOCUMENT", "DIGITAL_DOCUMENT($,(),$,$,$,'F1',$,$,());", "DIGITAL_DOCUMENT($,(),$,$,$,'F1',$,$);"},
    {"DOCUMENT_VERSION", "DOCUMENT_VERSION(#10,$,'1');", "DOCUMENT_VERSION(#10,$);"},
    {"DOCUMENT", "DOCUMENT($,'D',$);", "DOCUMENT($,'D');"},
    {"DOCUMENT_CONTENT_PROPERTY", "DOCUMENT_CONTENT_PROPERTY($,$,(),$);", "DOCUMENT_CONTENT_PROPERTY($,$,());"},
    {"DOCUMENT_CREATION_PROPERTY", "DOCUMENT_CREATION_PROPERTY();", nullptr},
    {"DOCUMENT_FORMAT_PROPERTY", "DOCUMENT_FORMAT_PROPERTY('c','f',$);", "DOCUMENT_FORMAT_PROPERTY('c','f');"},
    {"DOCUMENT_LOCATION_PROPERTY", "DOCUMENT_LOCATION_PROPERTY();", nullptr},
    {"DIGITAL_FILE", "DIGITAL_FILE($,$,$,(),$,$,$,'1');", "DIGITAL_FILE($,$,$,(),$,$,$);"},
    {"EXTERNAL_FILE_ID_AND_LOCATION", "EXTERNAL_FILE_ID_AND_LOCATION('f','d');", "EXTERNAL_FILE_ID_AND_LOCATION('f');"},
    {"GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION", "GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION($,$,$,$,'t');",
     "GEOMETRIC_MODEL_RELATIONSHIP_WITH_TRANSFORMATION($,$,$,$);"},
    {"EXTERNAL_GEOMETRIC_MODEL", "EXTERNAL_GEOMETRIC_MODEL($,$,$,'m');", "EXTERNAL_GEOMETRIC_MODEL($,$,$);"},
    {"EXTERNAL_PICTURE", "EXTERNAL_PICTURE($,$,$,'m');", "EXTERNAL_PICTURE($,$,$);"},
    {"CARTESIAN_COORDINATE_SPACE_3D", "CARTESIAN_COORDINATE_SPACE_3D((#10,#13));", "CARTESIAN_COORDINATE_SPACE_3D((#10));"},
    {"CARTESIAN_COORDINATE_SPACE_2D", "CARTESIAN_COORDINATE_SPACE_2D((#10,#13));", "CARTESIAN_COORDINATE_SPACE_2D((#10));"},
    {"TRANSFORMATION_3D", "TRANSFORMATION_3D($,$,$,$);", "TRANSFORMATION_3D($,$,$);"},
    {"TRANSFORMATION_2D", "TRANSFORMATION_2D($,$,$);", "TRANSFORMATION_2D($,$);"},
    {"DIRECTION", "DIRECTION();", nullptr},
    {"CARTESIAN_POINT", "CARTESIAN_POINT();", nullptr},
};
// The values are copied from the array, but the copies still point to the string literals, which
// last for the whole run.
INSTANTIATE_TEST_SUITE_P(Table, NombreDePieces, testing::ValuesIn(comptes));

// Every decoder on the reading path is reached by type name, as the test
// driver reaches it.
TEST(DecodeursParType, ChaqueTypeASonDecodeur)
{
    // Receives what the decodings below log; nothing is checked in it, as messages are the concern
    // of the tests above.
    ScriptedUi ui;
    // The loop can only visit the types listed in comptes, so a row dropped by accident would go
    // unnoticed without this count. Adding or removing a type means changing the number as well.
    // Being an EXPECT, it lets the loop run even when the count is off.
    EXPECT_EQ(std::size(comptes), 44u);
    // Here no type is passed: the decoder has to be found from the name at the head of the text,
    // unlike Champs_Instance, which is told which one to use. An empty tree fails the check, and
    // because all the rows share one test, the type is added to the message to tell which was not
    // reached.
    for (const Compte& c : comptes)
        EXPECT_FALSE(Arbre_Instance(Toutes(), QString::fromUtf8(c.suffisant)).isEmpty()) << c.type;
}

} // namespace
