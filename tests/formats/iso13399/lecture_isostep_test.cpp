// The value services of the instance table and the entity decoder frame:
// the cut of the attributes, texts, languages, units, items, and the guard
// that stops references running in circles. The decoders of the other entity
// types have their tables in lecture_isostep_entites_test.cpp.

#include <gtest/gtest.h>

#include "formats/iso13399/lecture_isostep.h"
#include "formats/iso13399/lecture_isostep_decodeur.h"
#include "formats/iso13399/lecture_isostep_decodeurs.h"
#include "impression_qt.h"
#include "instances_essai.h"
#include "support/scripted_ui.h"

using namespace LECTURE_ISOSTEP;

namespace {

// Test table shared by the decoder tests. Item #100 leads through #105 and #106 to "milling tool"
// in language #1, and through #103 and #104 to "Fraise D12" in language #2.
const Instances& Commune()
{
    // Built on the first call and then kept, so the tests may only read it. Expected log lines
    // quote some of these texts as written, the blank after LANGUAGE included: a change of spacing
    // here changes what those tests must expect.
    static const Instances t = Table({
        "#1=LANGUAGE ($, 'eng');",
        "#2=LANGUAGE ($, 'fra');",
        "#10=UNIT('mm');",
        "#100=ITEM(#105,'T00001',#103);",
        "#103=MULTI_LANGUAGE_STRING ((), #104);",
        "#104=STRING_WITH_LANGUAGE ('Fraise D12', #2);",
        "#105=MULTI_LANGUAGE_STRING ((), #106);",
        "#106=STRING_WITH_LANGUAGE('milling tool',#1);",
    });
    return t;
}

TEST(LectureIsostepServices, ValeursDesAttributs)
{
    // The name stops before the parenthesis and loses its outer blanks; a lone $ comes back as the
    // name.
    EXPECT_EQ(Nom_Entite(" MULTI_LANGUAGE_STRING ((), #104);"), "MULTI_LANGUAGE_STRING");
    EXPECT_EQ(Nom_Entite("  $ "), "$");
    EXPECT_EQ(Nom_Entite(""), "");
    // The cut runs to the last closing parenthesis, so the inner list (#2) stays whole. With no
    // parenthesis at all the result is empty, and with only the closing one it is what stands
    // before it.
    EXPECT_EQ(Texte_Entre_Parentheses("ITEM(#1,(#2));"), "#1,(#2)");
    EXPECT_EQ(Texte_Entre_Parentheses("ITEM #1"), "");
    EXPECT_EQ(Texte_Entre_Parentheses(" #1,#2) "), "#1,#2");
    // The digits are read up to the first other character. Zero stands for no reference: a #
    // inside a quoted text, a number too large to hold and $ all give it.
    EXPECT_EQ(Numero_Reference(" #12)"), 12);
    EXPECT_EQ(Numero_Reference("'No#1'"), 0);
    EXPECT_EQ(Numero_Reference("#99999999999999999999999"), 0);
    EXPECT_EQ(Numero_Reference("$"), 0);

    // A piece without a quote gives an empty text, as do $ and the markers /IGNORE and /NULL, even
    // when the closing quote is absent. Each doubled quote inside becomes one, so the four in
    // 'a''''b' leave two.
    const struct {
        const char* piece;
        const char* valeur;
    } textes[] = {
        {" 'mill' ", "mill"}, {"'/IGNORE'", ""}, {" '/NULL'", ""}, {"$", ""},
        {"'O''Brien'", "O'Brien"}, {"'a''''b'", "a''b"}, {"mm", ""}, {"ab'cd", "ab"}, {"''", ""},
    };
    for (const auto& c : textes)
        EXPECT_EQ(Valeur_Texte(QString::fromUtf8(c.piece)), QString::fromUtf8(c.valeur)) << c.piece;

    // Outer blanks are dropped, but the dots and the capital are required: T and .t. are both
    // false.
    EXPECT_TRUE(Valeur_Logique(" .T. "));
    for (const char* faux : {".F.", "$", "'/NULL'", "'/IGNORE'", "T", ".t."})
        EXPECT_FALSE(Valeur_Logique(QString::fromUtf8(faux))) << faux;

    EXPECT_EQ(Remove_Comment_Step("FILE_NAME /* a ( */('x'/*b*/);"), "FILE_NAME ('x');");
    // A comment that is never closed stays in the text, and so does a closing mark that nothing
    // opened.
    EXPECT_EQ(Remove_Comment_Step("A /* open"), "A /* open");
    EXPECT_EQ(Remove_Comment_Step("A */ B /* C */"), "A */ B ");
    // The star that opens a comment cannot also close it, so this one counts as unclosed.
    EXPECT_EQ(Remove_Comment_Step("/*/ x"), "/*/ x");
    // A "/" and a "*" that meet once a comment is cut open a comment too.
    EXPECT_EQ(Remove_Comment_Step("a//* x */* y */b"), "ab");
    EXPECT_EQ(Remove_Comment_Step("a//**/* y"), "a/* y");
}

// The cut keeps together what a comma inside a text or a list would split.
TEST(LectureIsostepServices, CoupeAuxVirgulesDuNiveauDesAttributs)
{
    // Pieces keep their blanks, as " #103" shows. Empty arguments give no piece, while a lone
    // comma gives two empty ones. A parenthesis inside a text does not count as a level, and an
    // unmatched closing one does not stop the cut at the next comma.
    const struct {
        const char* arguments;
        QStringList pieces;
    } cas[] = {
        {"", {}},
        {"#105,'T1', #103", {"#105", "'T1'", " #103"}},
        {"'end mill, 4 flutes',#1", {"'end mill, 4 flutes'", "#1"}},
        {"(#100,#200),'tool item',$", {"(#100,#200)", "'tool item'", "$"}},
        {"((0.,0.),(1.,2.)),$", {"((0.,0.),(1.,2.))", "$"}},
        {"'O''Brien, Jr',x", {"'O''Brien, Jr'", "x"}},
        {"'a)b',c", {"'a)b'", "c"}},
        {"a),b", {"a)", "b"}},
        {",", {"", ""}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Decouper(QString::fromUtf8(c.arguments)), c.pieces) << c.arguments;
    // Positions count from zero: the comma at 2 is inside the text, so the answer is 5. When the
    // only comma is inside a text the answer is -1.
    EXPECT_EQ(Derniere_Virgule(u"'a,b',#1"), 5);
    EXPECT_EQ(Derniere_Virgule(u"'a,b'"), -1);
}

TEST(LectureIsostepServices, LeTableauIndexeDonneLaPremiereOccurrence)
{
    // 101 is prime, so each id from 0 to 100 comes up four or five times. Id 37, for one, is given
    // to entries 1 and 102, and the search must return '1'. The number in each text tells the
    // occurrences apart.
    Instances t;
    // Ids that repeat, in a scrambled order.
    for (int i = 1; i <= 500; ++i)
        t.Ajouter((i * 37) % 101, QStringLiteral("UNIT('%1');").arg(i));
    // The range goes past both ends so that the absent ids -1, 101 and 102 are tried too.
    for (qint64 id = -1; id <= 102; ++id) {
        // Reference answer from a plain scan of the table, whose entries count from 1. It stays
        // empty when the id is absent.
        QString lineaire;
        for (int i = 1; i <= t.Nombre(); ++i) {
            if (t[i].Numero == id) {
                lineaire = t[i].Texte;
                break;
            }
        }
        EXPECT_EQ(t.Recherche_Id(id), lineaire) << id;
    }
}

// One ITEM text with the fields expected from it; journal holds the exact log lines, and an empty
// list means nothing may be logged.
struct CasItem {
    const char* texte;
    const char* description;
    const char* id;
    const char* name;
    QStringList journal;
};

TEST(LectureIsostepDecodeurs, Item)
{
    // A missing third attribute empties the whole record, while a surplus fourth is ignored even
    // if its reference leads nowhere. The type name must match in full, so ITEM_VERSION is
    // refused. A description of the wrong type is logged with that type, LANGUAGE for #1, and with
    // nothing after the colon for the absent #77; the id is still read.
    const CasItem cas[] = {
        {"ITEM(#105,'T00001',#103);", "milling tool", "T00001", "Fraise D12", {}},
        {"ITEM('drill','T1','drill 6 mm');", "drill", "T1", "drill 6 mm", {}},
        {"ITEM(#105,'T1');", "", "", "", {"Error in Subroutine : ITEM -> Subscript out of range"}},
        {"ITEM(#105,'T1',#103,#999);", "milling tool", "T1", "Fraise D12", {}},
        {"ITEM_VERSION(#100,$,'A');", "", "", "", {"Instruction Decode_ITEM non valide :ITEM_VERSION(#100,$,'A');"}},
        {"$", "", "", "", {}},
        {"ITEM(#1,'T1',$);", "", "T1", "", {"Cas non taité Decode_ITEM description  :LANGUAGE"}},
        {"ITEM(#77,'T1',$);", "", "T1", "", {"Cas non taité Decode_ITEM description  :"}},
        {"ITEM('No#1','T1',$);", "", "T1", "", {"Cas non taité Decode_ITEM description  :"}},
        {"ITEM('/IGNORE','/NULL',$);", "", "", "", {}},
        {"ITEM('O''Brien, Jr','T,1', #103);", "O'Brien, Jr", "T,1", "Fraise D12", {}},
        {"ITEM ( #105 , 'T2' , #103 ) ;", "milling tool", "T2", "Fraise D12", {}},
    };
    for (const CasItem& c : cas) {
        // A new log for each case, so that messages do not add up from one to the next.
        ScriptedUi ui;
        const ITEM r = Decode_ITEM(Commune(), QString::fromUtf8(c.texte));
        EXPECT_EQ(r.description, QString::fromUtf8(c.description)) << c.texte;
        EXPECT_EQ(r.id, QString::fromUtf8(c.id)) << c.texte;
        EXPECT_EQ(r.name, QString::fromUtf8(c.name)) << c.texte;
        EXPECT_EQ(ui.status2, c.journal) << c.texte;
    }
}

TEST(LectureIsostepDecodeurs, TextesEtLangues)
{
    ScriptedUi ui;
    const STRING_WITH_LANGUAGE s = Decode_STRING_WITH_LANGUAGE(Commune(), "STRING_WITH_LANGUAGE('end mill, 4 flutes',#1);");
    EXPECT_EQ(s.contents, "end mill, 4 flutes");
    EXPECT_EQ(s.language_specification.language_code, "eng");
    EXPECT_EQ(s.language_specification.country_code, "");
    EXPECT_TRUE(ui.status2.isEmpty());

    // A language that is not a reference is logged and left out, but the contents already read are
    // kept.
    const STRING_WITH_LANGUAGE sansLangue = Decode_STRING_WITH_LANGUAGE(Commune(), "STRING_WITH_LANGUAGE('x','y');");
    EXPECT_EQ(sansLangue.contents, "x");
    EXPECT_EQ(ui.status2, QStringList{"Cas non traité Decode_STRING_WITH_LANGUAGE  language_specification  :'y'"});
    ui.status2.clear();

    // The language is followed whatever its type: its own decoder refuses it.
    Decode_STRING_WITH_LANGUAGE(Commune(), "STRING_WITH_LANGUAGE('x',#10);");
    EXPECT_EQ(ui.status2, QStringList{"Instruction Decode_LANGUAGE non valide :UNIT('mm');"});
}

TEST(LectureIsostepDecodeurs, ChainesMultiLangues)
{
    // An empty list () is accepted silently, whereas $ in its place is logged; either way the
    // primary string is still read.
    struct Cas {
        const char* texte;
        int additionnelles;
        const char* primaire;
        QStringList journal;
    } cas[] = {
        {"MULTI_LANGUAGE_STRING ((), #104);", 0, "Fraise D12", {}},
        {"MULTI_LANGUAGE_STRING((#106), #104);", 1, "Fraise D12", {}},
        {"MULTI_LANGUAGE_STRING((#106,#104),#106);", 2, "milling tool", {}},
        {"MULTI_LANGUAGE_STRING($, #104);", 0, "Fraise D12",
         {"Cas non taité Decode_MULTI_LANGUAGE_STRING additional_language_string  :$"}},
        {"MULTI_LANGUAGE_STRING((),$);", 0, "",
         {"Cas non taité Decode_MULTI_LANGUAGE_STRING primary_language_string  :$"}},
        {"MULTI_LANGUAGE_STRING((),#1);", 0, "",
         {"Instruction Decode_STRING_WITH_LANGUAGE non valide :LANGUAGE ($, 'eng');"}},
    };
    for (const Cas& c : cas) {
        ScriptedUi ui;
        const MULTI_LANGUAGE_STRING m = Decode_MULTI_LANGUAGE_STRING(Commune(), QString::fromUtf8(c.texte));
        EXPECT_EQ(m.additional_language_string.count(), c.additionnelles) << c.texte;
        EXPECT_EQ(m.primary_language_string.contents, QString::fromUtf8(c.primaire)) << c.texte;
        EXPECT_EQ(ui.status2, c.journal) << c.texte;
    }
    const MULTI_LANGUAGE_STRING m = Decode_MULTI_LANGUAGE_STRING(Commune(), "MULTI_LANGUAGE_STRING((#106),#104);");
    // The list counts from 1, so this is its only entry, #106.
    EXPECT_EQ(m.additional_language_string[1].contents, "milling tool");
}

TEST(LectureIsostepDecodeurs, Unites)
{
    ScriptedUi ui;
    EXPECT_EQ(Decode_UNIT(Commune(), "UNIT('mm');", {}), "mm");
    EXPECT_EQ(Decode_UNIT(Commune(), "UNIT(mm);", {}), "");
    EXPECT_EQ(Decode_UNIT(Commune(), "$", {}), "");
    EXPECT_TRUE(ui.status2.isEmpty());
    // The last argument is the text of the instance that uses the unit; the refusal message ends
    // with it.
    EXPECT_EQ(Decode_UNIT(Commune(), "LANGUAGE($,'eng');", "NUMERICAL_VALUE('d',$,#1,'3');"), "");
    EXPECT_EQ(ui.status2, QStringList{"Instruction Decode_UNIT non valide :LANGUAGE($,'eng'); : NUMERICAL_VALUE('d',$,#1,'3');"});
}

TEST(LectureIsostepDecodeurs, UneChaineQuiSeDesigneElleMemeSeTermine)
{
    const Instances t = Table({"#5=MULTI_LANGUAGE_STRING((#5),#5);"});
    ScriptedUi ui;
    const MULTI_LANGUAGE_STRING m = Decode_MULTI_LANGUAGE_STRING(t, t.Recherche_Id(5));
    // The refused string still takes its place in the list, so the count is 1. Its decoder goes no
    // further into #5, hence one refusal per attribute and no circle.
    EXPECT_EQ(m.additional_language_string.count(), 1);
    EXPECT_EQ(m.primary_language_string.contents, "");
    const QString refus = "Instruction Decode_STRING_WITH_LANGUAGE non valide :MULTI_LANGUAGE_STRING((#5),#5);";
    EXPECT_EQ(ui.status2, QStringList({refus, refus}));
}

// A type whose attributes may refer to its own type: the guard of the frame
// is what ends instances that refer to themselves.
struct NOEUD {
    // Length of the longest chain of references followed from this node, 0 when it has none.
    int suivis = 0;
};
// Declared ahead because Suivant hands this decoder to Suivre, while the decoder's own table names
// Suivant.
NOEUD Decode_NOEUD(const Instances& t, const QString& texte);
void Suivant(const Decodage& d, NOEUD& r, const QString& p)
{
    NOEUD n;
    // Both attributes write to the same record, so the longer chain is kept rather than the last
    // one read.
    if (Suivre<NOEUD>(d, p, QStringLiteral("suivant"), false, {{"NOEUD", Decode_NOEUD}}, n))
        r.suivis = std::max(r.suivis, n.suivis + 1);
}
NOEUD Decode_NOEUD(const Instances& t, const QString& texte)
{
    static const Attributs<NOEUD> attributs = {{0, Suivant}, {1, Suivant}};
    return Decoder(t, QStringLiteral("NOEUD"), texte, attributs);
}

TEST(LectureIsostepDecodeurs, LaGardeArreteLesReferencesCirculaires)
{
    ScriptedUi ui;
    const QStringList pleine = {"Error in Subroutine : NOEUD -> Out of stack space"};

    // One reference to itself: followed as deep as allowed, then the deepest
    // decoder fails and the others keep what they read.
    const Instances seul = Table({"#2=NOEUD(#2,$);"});
    // Each level adds one to the count of the level below, so the value at the top shows the depth
    // that was allowed.
    EXPECT_EQ(Decode_NOEUD(seul, seul.Recherche_Id(2)).suivis, Instances::ProfondeurMax);
    EXPECT_EQ(ui.status2, pleine);

    // Two references to each other at every level would double the work at
    // each level: the count of decodings stops it, with one message.
    ui.status2.clear();
    const Instances paire = Table({"#3=NOEUD(#4,#4);", "#4=NOEUD(#3,#3);"});
    // Two references per node make 1024 paths after ten levels, which a limit on depth alone would
    // let grow. Only the log is checked here, not the count reached.
    Decode_NOEUD(paire, paire.Recherche_Id(3));
    EXPECT_EQ(ui.status2, pleine);

    // The guard starts afresh for the next instance decoded.
    ui.status2.clear();
    const Instances court = Table({"#6=NOEUD(#7,$);", "#7=NOEUD($,$);"});
    // #7 refers to nothing and gives 0, so #6 gives 1.
    EXPECT_EQ(Decode_NOEUD(court, court.Recherche_Id(6)).suivis, 1);
    EXPECT_TRUE(ui.status2.isEmpty());
}

} // namespace
