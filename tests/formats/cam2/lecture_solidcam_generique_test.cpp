// The SolidCAM shared routines: the one-tag-per-line rewrite (in memory, the
// file left as it is), the completion of a cutting set, the vocabularies, the
// gauge offsets and the svg arcs.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/settings.h"
#include "core/vb.h"
#include "formats/cam2/lecture_solidcam_generique.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace LECTURE_SOLIDCAM_GENERIQUE;

namespace {

// Each row goes through the in-memory overload and is compared byte for byte. The rules it fixes:
// a CR LF follows each >, and a line without a closing > is held and joined to the next one. The
// joint gets one space only when the continuation has no leading blank; otherwise its own
// indentation separates the two.
TEST(SolidCamBalises, EveryTagStandsOnALineOfItsOwn)
{
    struct Cas {
        // Printed when a row fails, since the byte arrays alone hardly tell which rule broke.
        const char* nom;
        QByteArray entree;
        QByteArray sortie;
    };
    const Cas cas[] = {
        {"start, self-closing param and end tag",
         "<tool name=\"a\"><param name=\"x\" value=\"1\"/></tool>\r\n",
         "<tool name=\"a\">\r\n<param name=\"x\" value=\"1\"/>\r\n</tool>\r\n"},
        {"a param split over two indented lines",
         "<tools>\r\n  <param name=\"x\"\r\n     value=\"1\"/>\r\n</tools>\r\n",
         "<tools>\r\n  <param name=\"x\"     value=\"1\"/>\r\n</tools>\r\n"},
        {"a param split without indentation keeps its attributes apart",
         "<param name=\"x\"\r\nvalue=\"1\"/>\r\n", "<param name=\"x\" value=\"1\"/>\r\n"},
        {"empty and blank lines give nothing", "<a>\r\n\r\n   \r\n<b/>\r\n", "<a>\r\n<b/>\r\n"},
        {"text continued over lines stays with its end tag",
         "<comment>\r\nfirst line\r\nsecond</comment>\r\n", "<comment>\r\nfirst line second</comment>\r\n"},
        {"text and the start of a tag after the last >",
         "<a>text<b\r\n c=\"1\"/></a>\r\n", "<a>\r\ntext<b c=\"1\"/>\r\n</a>\r\n"},
        {"text content stays with its end tag",
         "<a><b>text</b></a>\r\n", "<a>\r\n<b>\r\ntext</b>\r\n</a>\r\n"},
        {"one tag is copied as it is, blanks and all", "    <a x=\"1\">\r\n", "    <a x=\"1\">\r\n"},
        {"LF and lone CR end lines too", "<a><b/>\n<c/><d/>\r<e/>", "<a>\r\n<b/>\r\n<c/>\r\n<d/>\r\n<e/>\r\n"},
        {"an unfinished last line is written on its own", "<a>\r\n<b x=\"1\"", "<a>\r\n<b x=\"1\"\r\n"},
        {"no > is lost", "<v>a>>b</v>\r\n", "<v>\r\na>>\r\nb</v>\r\n"},
        {"bytes are copied without decoding", "<a>\xe9\xff</a><b/>\r\n", "<a>\r\n\xe9\xff</a>\r\n<b/>\r\n"},
        {"nothing", "", ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Formatage_Balises_XML(c.entree), c.sortie) << c.nom;
}

// The overload taking a path hands the rewritten text back through its second argument and its
// state through the return value: 1 when read, 2 for an empty path, 0 for a file that is absent.
TEST(SolidCamBalises, TheFileAndItsFolderAreLeftAsTheyWere)
{
    const QString dir = testenv::freshDir("solidcam_balises");
    const QString chemin = dir + "/outils.tlv";
    // Two tags on one line, a blank line, a split tag and no final line end: a rewrite saved to
    // disk would change these bytes.
    const QByteArray contenu = "<Library><tool name=\"a\"/></Library>\r\n\r\n<x\r\n y=\"1\"/>";
    ASSERT_TRUE(testenv::writeAll(chemin, contenu));
    // A neighbour with its own content, so that a backup written under this name would show as a
    // changed file.
    ASSERT_TRUE(testenv::writeAll(chemin + ".bak", "earlier"));
    // Taken once both files exist, so that the comparison below catches a file added or removed by
    // the call.
    const QStringList avant = QDir(dir).entryList(QDir::Files, QDir::Name);

    QByteArray texte;
    EXPECT_EQ(Formatage_Balises_XML(chemin, texte), 1);
    EXPECT_EQ(texte, QByteArray("<Library>\r\n<tool name=\"a\"/>\r\n</Library>\r\n<x y=\"1\"/>\r\n"));
    EXPECT_EQ(testenv::readAll(chemin), contenu);
    EXPECT_EQ(testenv::readAll(chemin + ".bak"), QByteArray("earlier"));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files, QDir::Name), avant);

    // texte still holds the result of the first call, so finding it empty proves that the refused
    // call clears it.
    EXPECT_EQ(Formatage_Balises_XML(QString(), texte), 2);
    EXPECT_TRUE(texte.isEmpty());
    EXPECT_EQ(Formatage_Balises_XML(dir + "/absent.tlv", texte), 0);
}

// Settings, the library and the coupling list are shared by the whole process, so each test starts
// from known ones.
class SolidCamGenerique : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        model::reset();
        ListeCouplingsSolidCAM() = VBArray<Coupling>();
    }
    // The couplings a test appended would otherwise be found by name in whatever runs next.
    void TearDown() override
    {
        ListeCouplingsSolidCAM() = VBArray<Coupling>();
        resetSettings();
    }
};

TEST_F(SolidCamGenerique, ACuttingSetIsCompletedFromVcAndFz)
{
    CutParam j;
    j.Vc = 100;
    j.Fz = 0.1f;
    // Zero teeth would give a zero feed; the call takes the count by reference and raises it to 1.
    int z = 0;
    Completer_Parametres_Coupe(j, 10, z);
    EXPECT_EQ(z, 1);
    // S = Vc * 1000 / (pi * diameter) = 100000 / 31.416 = 3183.1, kept as 3183.
    EXPECT_EQ(j.S, 3183);
    // F1 = S * Fz * teeth = 3183 * 0.1 * 1 = 318.3, kept as 318, and the feeds not given take the
    // same value.
    EXPECT_EQ(j.F1, 318);
    for (int k = 2; k <= 6; ++k)
        EXPECT_EQ(j.Fn(k), 318) << k;
    // The values given are kept, not worked out again from the rounded speed: 3183 turns would
    // give about 99.997.
    EXPECT_FLOAT_EQ(j.Vc, 100);
    EXPECT_FLOAT_EQ(j.Fz, 0.1f);
    EXPECT_EQ(j.ToolMat, settings().Matiere_Outil_Defaut);
    EXPECT_EQ(j.WorkMat, settings().Matiere_Coupe_Defaut);
    EXPECT_EQ(j.Rapide, 0);

    // No F2: its ratio stays 0 while the feed takes F1; the others' ratios are 1.
    CutParam k;
    // The opposite direction: feed and speed are known, Vc and Fz are to be found.
    k.F1 = 500;
    k.S = 1000;
    k.WorkMat = "ACIER";
    k.Pc_Rapide = 4;
    int dents = 2;
    Completer_Parametres_Coupe(k, 10, dents);
    EXPECT_EQ(dents, 2);
    EXPECT_EQ(k.F2, 500);
    EXPECT_FLOAT_EQ(k.Pc_F2, 0);
    for (int n = 3; n <= 6; ++n)
        EXPECT_FLOAT_EQ(k.Pc_Fn(n), 1) << n;
    // Fz = F1 / (S * teeth) = 500 / (1000 * 2).
    EXPECT_FLOAT_EQ(k.Fz, 0.25f);
    // Vc = pi * 10 * 1000 / 1000.
    EXPECT_NEAR(k.Vc, 31.4159f, 1e-3);
    EXPECT_EQ(k.WorkMat, "ACIER");
    // The rapid feed is F1 times its ratio, 500 * 4; without a ratio, as in the first set, it
    // stays 0.
    EXPECT_EQ(k.Rapide, 2000);
}

TEST_F(SolidCamGenerique, AStepThatOverflowsIsPassedOver)
{
    // The speed does not fit: it stays 0, and the steps after it still run.
    CutParam j;
    // On a diameter of 1 this asks for about 3.2e11 turns, beyond a 32-bit integer.
    j.Vc = 1e9f;
    j.F1 = 400;
    j.F3 = 200;
    int z = 4;
    Completer_Parametres_Coupe(j, 1, z);
    EXPECT_EQ(j.S, 0);
    // Fz needs the speed, so it stays 0 too, while F2 and the F3 ratio (200 / 400) depend on F1
    // alone.
    EXPECT_FLOAT_EQ(j.Fz, 0);
    EXPECT_EQ(j.F2, 400);
    EXPECT_FLOAT_EQ(j.Pc_F3, 0.5f);
}

TEST_F(SolidCamGenerique, AnSvgArcGivesItsEndsAndCentreWithTheAxesExchanged)
{
    ProfilPoint d, f, c;
    float r = 0;
    Decode_Arc_SVG("M0,5 A2,2 0,0,0 2,7", d, f, c, r);
    EXPECT_FLOAT_EQ(r, 2);
    // X takes the svg y and Y the svg x, so the start 0,5 becomes X 5, Y 0.
    EXPECT_FLOAT_EQ(d.X, 5);
    EXPECT_FLOAT_EQ(d.Y, 0);
    EXPECT_EQ(d.Kind, "C");
    EXPECT_FLOAT_EQ(f.X, 7);
    EXPECT_FLOAT_EQ(f.Y, 2);
    EXPECT_EQ(f.Kind, "C");
    EXPECT_EQ(c.Kind, "M");
    EXPECT_NEAR(c.X, 5, 1e-5);  // the svg centre (2, 5)
    EXPECT_NEAR(c.Y, 2, 1e-5);
    EXPECT_TRUE(c.ArcDir.isEmpty());

    // Two circles of radius 2 pass through these ends; the last flag picks the one used, so only
    // the centre moves.
    Decode_Arc_SVG("M0,5 A2,2 0,0,1 2,7", d, f, c, r);
    EXPECT_NEAR(c.X, 7, 1e-5);  // the other side: the svg centre (0, 7)
    EXPECT_NEAR(c.Y, 0, 1e-5);
    EXPECT_FLOAT_EQ(d.X, 5);
    EXPECT_FLOAT_EQ(f.Y, 2);

    // First a letter other than A, then an arc that stops before its flags and end point.
    EXPECT_THROW(Decode_Arc_SVG("M0,5 L2,7 0,0,0 2,7", d, f, c, r), vb::RuntimeError);
    EXPECT_THROW(Decode_Arc_SVG("M0,5 A2,2", d, f, c, r), vb::RuntimeError);
}

// Each number of an arc is read whole; the comma only separates numbers
// there, and blanks may be several or stand around a comma. A number that is not whole, or that no Single holds, is told (why
// and its text) and nothing is given back; the checked form raises.
TEST_F(SolidCamGenerique, AnSvgArcReadsEachNumberWholeOrTellsTheOneRefused)
{
    using E = Fonction::Nombre_Lu::Etat;
    // In the last row each number fits a Single but the calculation does not, so the text given
    // back is the whole arc. The flag 1e9 is refused although a Single could hold it.
    const struct {
        const char* arc;
        E etat;  // Nombre when read
        const char* texte;
    } cas[] = {
        {"M0,5 A2,2 0,0,0 2,7", E::Nombre, ""},
        {"M0.0,5e0 A2,2.0E0 0,0,0 2,7", E::Nombre, ""},
        {"M0,5  A2, 2 0,0,0\t2 ,7 ", E::Nombre, ""},
        {"M0,5 A2mm,2mm 0,0,0 2,7", E::Pas_Nombre, "2mm"},
        {"M0,5,3 A2,2 0,0,0 2,7", E::Pas_Nombre, "5,3"},
        {"M0,5 A2,2 0,0,0 2,NaN", E::Pas_Nombre, "NaN"},
        {"M1.#INF,5 A2,2 0,0,0 2,7", E::Pas_Nombre, "1.#INF"},
        {"M0,5 A2,2 0,0,0 1e39,7", E::Hors_Limites, "1e39"},
        {"M0,5 A2,2 0,0,1e9 2,7", E::Hors_Limites, "1e9"},
        {"M3e38,0 A3.4e38,3.4e38 0,0,0 3e38,1", E::Hors_Limites, "M3e38,0 A3.4e38,3.4e38 0,0,0 3e38,1"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.arc);
        // Fresh on each pass, so an empty Kind after a refusal means that nothing was written.
        ProfilPoint d, f, centre;
        float r = 0;
        Fonction::Nombre_Lu lu;
        QString texte;
        const bool lu_ = Decode_Arc_SVG(c.arc, d, f, centre, r, lu, texte);
        EXPECT_EQ(lu_, c.etat == E::Nombre);
        if (lu_) {
            // The rows that are read all spell the same arc, hence one set of expected values.
            EXPECT_FLOAT_EQ(r, 2);
            EXPECT_FLOAT_EQ(d.X, 5);
            EXPECT_FLOAT_EQ(f.X, 7);
            EXPECT_FLOAT_EQ(f.Y, 2);
            EXPECT_NO_THROW(Decode_Arc_SVG(c.arc, d, f, centre, r));
        } else {
            EXPECT_EQ(lu.etat, c.etat);
            EXPECT_EQ(texte, QString::fromUtf8(c.texte));
            EXPECT_EQ(d.Kind, "");
            EXPECT_THROW(Decode_Arc_SVG(c.arc, d, f, centre, r), vb::RuntimeError);
        }
    }
}

TEST_F(SolidCamGenerique, TypeNamesCoolantsShapesAndTheirUnknowns)
{
    ScriptedUi ui;
    struct Type {
        const char* nom;
        int code;
        int sousType;  // -1: left as it was
    };
    const Type types[] = {{"ballnose", 1, -1},         {"ROUGHMILL", 2, -1},      {"SpotMill", 5, -1},
                          {"TAPERMILL", 8, -1},        {"tapmill", 9, -1},        {"BALLBARRELMILL", 30, 0},
                          {"barreltapermill", 30, 2},  {"endmill", 23, -1},       {"LOLLIPOP", 1, 1},
                          {"TangentBarrelTool", 30, 1}, {"drill", 7, -1},         {"threading", 35, -1}};
    for (const Type& t : types) {
        // 9 is a subtype no row expects, which makes an untouched argument visible.
        int sousType = 9;
        EXPECT_EQ(Code_Type_Outil_SolidCAM(t.nom, sousType), t.code) << t.nom;
        EXPECT_EQ(sousType, t.sousType < 0 ? 9 : t.sousType) << t.nom;
    }
    EXPECT_TRUE(ui.status2.isEmpty());
    int s = 0;
    // An unknown type gets the same code as a ball nose; only the status line tells them apart.
    EXPECT_EQ(Code_Type_Outil_SolidCAM("corncob", s), 1);
    EXPECT_EQ(ui.lastStatus(), "Type Outil inconnu fichier SolidCAM xml  : corncob");

    EXPECT_EQ(Code_Lubrification("1"), 1);
    EXPECT_EQ(Code_Lubrification("coolant2On"), 2);
    EXPECT_EQ(Code_Lubrification("1,2"), 8);
    EXPECT_EQ(Code_Lubrification("coolant1And2On"), 8);
    // Coolant names are matched with their case, unlike the tool types above.
    EXPECT_EQ(Code_Lubrification("Coolant1On"), 0);
    EXPECT_EQ(ui.lastStatus(), "Type Lubrif inconnu fichier SolidCAM xml  : Coolant1On");

    EXPECT_EQ(Forme_Plaquette("rhombic"), "C");
    EXPECT_EQ(Forme_Plaquette("groove"), "");
    EXPECT_EQ(Forme_Plaquette("Round"), "R");
    EXPECT_EQ(ui.lastStatus(), "Type plaquette inconnu fichier SolidCAM xml  : Round");

    EXPECT_TRUE(Verifie_Type_Composant("latheholder"));
    EXPECT_FALSE(Verifie_Type_Composant("COLLET"));
    EXPECT_EQ(ui.lastStatus(), "Type Holder inconnu fichier SolidCAM xml  : COLLET");

    // The last entity is the code of a backslash, yet it comes out as a forward slash.
    EXPECT_EQ(Decode_Entites("&apos;a&lt;b&gt;&#x0005C;"), "'a<b>/");

    CutParam j;
    j.Lub = 7;
    // Code 0 comes after code 4, which leaves 6, so its 0 must really be written.
    const std::pair<int, int> lubs[] = {{1, 5}, {2, 4}, {3, 2}, {4, 6}, {0, 0}, {9, 0}, {-1, 0}};
    for (const auto& [code, lub] : lubs) {
        Lubrification_Parametre(j, code);
        EXPECT_EQ(j.Lub, lub) << code;
    }
}

TEST_F(SolidCamGenerique, TheGaugeOffsetIsTheFirstCouplingOfThatName)
{
    EXPECT_FLOAT_EQ(Offset_Jauge_Coupling("ER32"), 0);
    Coupling a, b;
    a.Name = "ER32";
    a.GagePointOffset = 12.5f;
    b.Name = "ER32";
    b.GagePointOffset = 40;
    // The order of these two calls decides the result: 12.5 is found before 40.
    ListeCouplingsSolidCAM().append(a);
    ListeCouplingsSolidCAM().append(b);
    EXPECT_FLOAT_EQ(Offset_Jauge_Coupling("ER32"), 12.5f);
    // The name is compared with its case, and one not found gives 0, just as an empty list does.
    EXPECT_FLOAT_EQ(Offset_Jauge_Coupling("er32"), 0);
}

} // namespace
