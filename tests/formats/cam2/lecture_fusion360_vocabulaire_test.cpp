// The Autodesk vocabulary shared by the Fusion 360 and HSM readers: JSON key
// and value, delimiters, tool types, coolants, units, default names, segment
// contours, profile points and the naming of an assembly's elements.

#include <gtest/gtest.h>

#include <QPointF>

#include "core/settings.h"
#include "formats/cam2/lecture_fusion360_vocabulaire.h"
#include "formats/cam2/ligne_ascii.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/library.h"
#include "support/library_find.h"
#include "support/scripted_ui.h"

using namespace LECTURE_FUSION360;

namespace {

class Fusion360Vocabulaire : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        model::reset();
    }
    void TearDown() override { model::reset(); }
    static QList<QPointF> points(const VBArray<ProfilPoint>& p) { return testenv::points(p); }
};

TEST_F(Fusion360Vocabulaire, KeyAndValueOfAJsonLine)
{
    struct Cas {
        QString ligne, cle, valeur;
    };
    const std::vector<Cas> cas = {
        {"    \"type\": \"flat end mill\",", "TYPE", "\"flat end mill\""},
        {"\"DC\": 12.5", "DC", "12.5"},
        {"  \"unit\" : \"inches\"", "UNIT ", "\"inches\""},   // the blank before ":" stays
        {"\"url\": \"http://a.b/c\",", "URL", "\"http://a.b/c\""},
        {"\"geometry\": {", "GEOMETRY", "{"},
        {"},", "},", "avant"},                                 // two characters: value untouched
        {"  ]", "]", "avant"},
        {"1.5,", "1.5,", "1.5"},                               // a number of a list
        {"\"a\":", "A", ""},
        {"\"\"", "\"\"", "avant"},                         // two characters: quotes kept
        {QString::fromUtf8("\"d\u00e9bit\u00df\": 1,"), QString::fromUtf8("D\u00c9BITSS"), "1"},
        {"  \"x\" :   \"a, b\" ,  ", "X ", "\"a, b\" "},   // the blank before the final "," stays
    };
    for (const Cas& c : cas) {
        QString v = "avant";
        EXPECT_EQ(Lire_Cle_Valeur(c.ligne, v), c.cle) << c.ligne.toStdString();
        EXPECT_EQ(v, c.valeur) << c.ligne.toStdString();
    }
    // The reader's way, one key and one value buffer for every line: a
    // short line after a long one keeps nothing of it.
    QString cle, valeur;
    for (int tour = 0; tour < 2; ++tour) {
        for (const Cas& c : cas) {
            valeur = "avant";
            Lire_Cle_Valeur(QStringView(c.ligne), cle, valeur);
            EXPECT_EQ(cle, c.cle) << c.ligne.toStdString();
            EXPECT_EQ(valeur, c.valeur) << c.ligne.toStdString();
        }
    }
}

TEST_F(Fusion360Vocabulaire, DelimitersQuotesAndPoints)
{
    EXPECT_EQ(Enleve_Delimiteurs("\"abc\""), "abc");
    EXPECT_EQ(Enleve_Delimiteurs("\"{x}\""), "x");
    EXPECT_EQ(Enleve_Delimiteurs("{\"x\"}"), "\"x\"");
    EXPECT_EQ(Enleve_Delimiteurs("\""), "\"");
    EXPECT_EQ(Enleve_Delimiteurs("\"a\\\"b\""), "a\\\"b");
    EXPECT_EQ(Remplace_Guillemets("l'outil \"X\""), "l`outil `X`");

    const Point3D p = Lire_Point3D("(1.5,-2,3e1)");
    EXPECT_EQ(p, (Point3D{1.5, -2, 30}));
    EXPECT_EQ(Lire_Point3D("(4)"), (Point3D{4, 0, 0}));

    const ProfilPoint fin = Point_Profil_Segment("\"end\": [ 2.5, 10 ]");
    EXPECT_FLOAT_EQ(fin.X, 2.5f);
    EXPECT_FLOAT_EQ(fin.Y, 10.0f);
    EXPECT_EQ(fin.Kind, "C");
    const ProfilPoint centre = Point_Profil_Segment("\"center\": [3,-4]");
    EXPECT_FLOAT_EQ(centre.X, 3.0f);
    EXPECT_FLOAT_EQ(centre.Y, -4.0f);
    EXPECT_EQ(centre.Kind, "M");
    const ProfilPoint rien = Point_Profil_Segment("\"start\": [3,4]");
    EXPECT_FLOAT_EQ(rien.X, 0.0f);
    EXPECT_EQ(rien.Kind, "");
}

TEST_F(Fusion360Vocabulaire, ToolTypesInAnyCaseAndUnknownOnesLogged)
{
    ScriptedUi ui;
    struct Cas {
        QString type;
        int code;
        QString motCle;
    };
    const std::vector<Cas> cas = {
        {"Flat End Mill", 2, "ENDCUTTER"}, {"FLAT END MILL", 2, "ENDCUTTER"}, {"bull nose end mill", 2, "ENDCUTTER"},
        {"face mill", 22, "FACEMILL"},     {"Ball End Mill", 1, "SPHERECUTTER"}, {"drill", 7, "TWISTCUTTER"},
        {"counter sink", 21, "COUNTERBORECUTTER"}, {"tap right hand", 9, "TAPCUTTER"}, {"tap left hand", 9, "TAPCUTTER"},
        {"waterjet", 37, "LASERBEAM"},     {"probe", 16, "TOUCHPROBE"},       {"lollipop mill", 14, "SIDECUTTER"},
        {"thread mill", 4, "THREADCUTTER"}, {"reamer", 10, "REAMERCUTTER"},   {"dovetail mill", 29, "DOVETAILCUTTER"},
    };
    for (const Cas& c : cas) {
        int code = -5;
        QString motCle = "X";
        Type_Outil_Autodesk(c.type, code, motCle);
        EXPECT_EQ(code, c.code) << c.type.toStdString();
        EXPECT_EQ(motCle, c.motCle) << c.type.toStdString();
    }
    EXPECT_TRUE(ui.status2.isEmpty());
    int code = 7;
    QString motCle = "TWISTCUTTER";
    Type_Outil_Autodesk("boring bar", code, motCle);
    EXPECT_EQ(code, 7);
    EXPECT_EQ(motCle, "TWISTCUTTER");
    EXPECT_EQ(ui.status2, QStringList{"Type Outil inconnu lecture fichier Autodesk :boring bar"});
}

TEST_F(Fusion360Vocabulaire, CoolantsAndUnits)
{
    ScriptedUi ui;
    const std::vector<std::pair<QString, int>> cas = {
        {"disabled", 0}, {"tap", 1}, {"thru", 2}, {QString::fromUtf8("Intérieur MicroLub"), 3}, {"air", 4},
        {"mist", 6},     {"flood", 8}, {"Flood", 0}, {"Int+Ext MicroLub", 9}, {QString::fromUtf8("Spécial 1"), 10},
        {QString::fromUtf8("Spécial 10"), 19}, {"Special 10", 0}, {"", 0},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Code_Arrosage(c.first), c.second) << c.first.toStdString();

    EXPECT_EQ(Unite_Fusion("millimeters"), "MM");
    EXPECT_EQ(Unite_Fusion("inches"), "IN");
    EXPECT_TRUE(ui.status2.isEmpty());
    EXPECT_EQ(Unite_Fusion("Inches"), "MM");
    EXPECT_EQ(ui.status2, QStringList{QString::fromUtf8("Erreur unité Fusion360 inconnue =Inches")});
}

TEST_F(Fusion360Vocabulaire, DefaultNames)
{
    const QString d = QString::fromUtf8("Ø");
    EXPECT_EQ(Nom_Par_Defaut("Ma fraise", "ENDCUTTER", 10, "MM"), "Ma fraise");
    EXPECT_EQ(Nom_Par_Defaut("", "ENDCUTTER", 10, "MM"), d + "10 endcutter");
    EXPECT_EQ(Nom_Par_Defaut("", "SPHERECUTTER", 6.5f, ""), d + "6.5 spherecutter");
    EXPECT_EQ(Nom_Par_Defaut("", "TWISTCUTTER", 0, "IN"), d + "0 twistcutter");
}

// An unnamed tool is named by the diameter it has, in the unit its element
// is shown in: an inch tool in inches as a shop writes them (whole inches,
// a 64th-of-an-inch fraction, the decimals of any other size), a metric one
// in millimetres. Diameters as the readers hold them: mm, single precision.
TEST_F(Fusion360Vocabulaire, DefaultNamesStateTheDiameterInTheElementsUnit)
{
    const struct {
        float mm;
        const char* unite;
        const char* diametre;
    } cas[] = {
        {101.6f, "IN", "4"},           // a 4" slot cutter, not "1/0"
        {50.8f, "IN", "2"},            {25.4f, "IN", "1"},
        {12.7f, "IN", "1/2"},          {9.525f, "IN", "3/8"}, // not "1/3"
        {4.7625f, "IN", "3/16"},       {1.5875f, "IN", "1/16"},
        {0.396875f, "IN", "1/64"},     {31.75f, "IN", "1-1/4"},
        {66.675f, "IN", "2-5/8"},      {0.254f, "IN", "0.01"}, // no 64th: decimals
        {10.55f, "IN", "0.4154"},      {3.0f, "IN", "0.1181"},
        {101.6f, "MM", "101.6"},       {10, "MM", "10"},
        {6.35f, "", "6.35"},           {0.5f, "MM", "0.5"},
    };
    const QString d = QString::fromUtf8("Ø");
    for (const auto& c : cas)
        EXPECT_EQ(Nom_Par_Defaut("", "TSLOTCUTTER", c.mm, c.unite), d + c.diametre + " tslotcutter")
            << c.mm << " " << c.unite;
}

TEST_F(Fusion360Vocabulaire, SegmentsBuildARevolvedContourUpwards)
{
    ToolListe& lib = Librairie();
    Ajoute_Segment_Outil(10, 12, 12);  // no cutter yet: nothing happens
    lib.addListedCutter(Cutter());
    Ajoute_Segment_Outil(10, 12, 12);
    Ajoute_Segment_Outil(5, 8, 8);
    Ajoute_Segment_Outil(4, 8, 10);    // same radius: no step
    const Cutter& c = lib.Cutters[1];
    EXPECT_EQ(points(c.Profil), (QList<QPointF>{{0, 0}, {12, 0}, {12, 10}, {8, 10}, {8, 15}, {10, 19}}));
    EXPECT_EQ(c.NbProfil, 6);
    for (int i = 1; i <= c.Profil.count(); ++i)
        EXPECT_EQ(c.Profil[i].Kind, "C");

    lib.addListedHolder(Holder());
    Ajoute_Segment_Composant(20, 16, 10);
    EXPECT_EQ(points(lib.Holders[1].Profil), (QList<QPointF>{{0, 0}, {16, 0}, {10, 20}}));
    EXPECT_EQ(lib.Holders[1].NbProfil, 3);
}

TEST_F(Fusion360Vocabulaire, UnnamedElementsOfAnAssemblyTakeItsName)
{
    ToolListe& lib = Librairie();
    Cutter sansNom;
    const int c = lib.addCutter(sansNom);
    Holder nomme;
    nomme.Ident = "HSK63";
    const int h1 = lib.addHolder(Holder());
    const int h2 = lib.addHolder(nomme);
    const int h3 = lib.addHolder(Holder());
    Tool t;
    t.Ident = "A1";
    t.CutterIndex = c;
    t.HolderList.append(h1);
    t.HolderList.append(h2);
    t.HolderList.append(h3);
    t.HolderList.append(99);  // out of range: passed over
    t.NbHolder = 4;
    const int a = lib.addTool(t);
    Nomme_Elements_Assemblage(a);
    Nomme_Elements_Assemblage(a + 1);  // no such assembly
    EXPECT_EQ(lib.Cutters[c].Ident, "Tool_A1");
    EXPECT_EQ(lib.Holders[h1].Ident, "Comp_1_A1");
    EXPECT_EQ(lib.Holders[h2].Ident, "HSK63");
    EXPECT_EQ(lib.Holders[h3].Ident, "Comp_3_A1");
}

// The layout check decides whether the line reader can take a text as it
// stands: one member or one list value per line. Strings are skipped, so a
// brace, a comma or an escaped quote inside a name never fools it.
TEST_F(Fusion360Vocabulaire, TheLayoutCheckTakesOnlyOneMemberPerLine)
{
    struct Cas {
        const char* nom;
        QByteArray texte;
        bool attendu;
    };
    const std::vector<Cas> cas = {
        {"indented", "{\n  \"data\": [\n    {\n      \"DC\": 6,\n      \"a\": \"x, {y}\"\n    }\n  ]\n}\n", true},
        {"CR LF and tabs", "{\r\n\t\"data\": [\r\n\t\t{\r\n\t\t\t\"DC\": 6\r\n\t\t}\r\n\t]\r\n}\r\n", true},
        {"older opening line", "{ \"data\": [\n    {\n      \"DC\": 6\n    }\n  ]\n}\n", true},
        {"empty object and list", "{\n  \"a\": {},\n  \"b\": [],\n  \"c\": null\n}\n", true},
        {"values of a list one per line", "{\n  \"end\": [\n    4,\n    \"x\"\n  ]\n}\n", true},
        {"escaped quote in a name", "{\n  \"a\": \"15\\\" drill\",\n  \"b\": \"\\\\\"\n}\n", true},
        {"on one line", "{\"data\":[{\"DC\":6}]}\n", false},
        {"two members on a line", "{\n  \"a\": 1, \"b\": 2\n}\n", false},
        {"two strings on a line", "{\n  \"a\": \"x\", \"b\": \"y\"\n}\n", false},
        {"escaped quote, then a second member", "{\n  \"a\": \"x\\\"\", \"b\": \"y\"\n}\n", false},
        {"object opened after a value", "{\n  \"a\": 1, {\n}\n", false},
        {"closing after a value", "{\n  \"a\": 1 }\n", false},
        {"a value that is no JSON", "{\n  \"DC\": NaN,\n  \"LB\": 12mm\n}\n", true},
        // Lines longer than sixteen bytes, deep indentation, blank lines.
        {"deep and long lines",
         "{\r\n                    \"description\": \"Fraise carbure 4 dents\",\r\n                      \r\n"
         "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\"DC\": 6\r\n}",
         true},
        {"two members past sixteen bytes",
         "{\n                    \"description\": \"Fraise\", \"DC\": 6\n}\n", false},
        {"a closing after a value, last line without its end", "{\n  \"description\": \"Fraise\" }", false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Disposition_Une_Valeur_Par_Ligne(c.texte), c.attendu) << c.nom;
}

// The layout made in memory keeps, for each of its lines, the line of the
// file it comes from, so that a value is named where the user sees it.
TEST_F(Fusion360Vocabulaire, TheLayoutInMemoryKeepsTheFilesLines)
{
    std::vector<int> lignes;
    const QByteArray texte = "{\"data\":[{\"DC\":NaN,\r\n\"LB\":12mm},\r{\"DC\":\"a\\\"b\"}]}\n";
    const QByteArray r = Une_Valeur_Par_Ligne(texte, &lignes);
    ASSERT_TRUE(r.endsWith('\n'));
    const QList<QByteArray> l = r.chopped(1).split('\n');
    ASSERT_EQ(size_t(l.size()), lignes.size());
    const auto ligneDe = [&](const char* debut) {
        for (qsizetype i = 0; i < l.size(); ++i)
            if (l[i].trimmed().startsWith(debut))
                return lignes[size_t(i)];
        return -1;
    };
    EXPECT_EQ(ligneDe("\"DC\": NaN"), 1);
    EXPECT_EQ(ligneDe("\"LB\": 12mm"), 2);
    EXPECT_EQ(ligneDe("\"DC\": \"a\\\"b\""), 3);
    EXPECT_TRUE(Disposition_Une_Valeur_Par_Ligne(r)) << r.constData();
}

// A JSON string's controls never come back: \u0000 and the others escaped,
// and raw ones, are blanks; the usual escapes keep their meaning.
TEST_F(Fusion360Vocabulaire, ControlsInAJsonStringBecomeBlanks)
{
    const struct {
        QString texte;
        QString attendu;
    } cas[] = {
        {"a\\u0000b", "a b"},
        {"a\\u001Fb\\u007fc", "a b c"},
        {QString("a") + QChar(0) + "b" + QChar(0x85), "a b "},
        {"a\\u00e9\\/\\\"", QString::fromUtf8("aé/\"")},
        {"plain", "plain"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Decode_Chaine_JSON(c.texte), c.attendu) << c.texte.toStdString();
}

// A line is read as the whole decoding reads it (UTF-8, every control a
// blank, blanks at both ends cut), whether it takes the quick way for
// printable ASCII or not: controls raw and escaped, at the start, in the
// middle and at the end, before and after sixteen bytes.
TEST_F(Fusion360Vocabulaire, ALineReadsTheSameWhicheverWayItIsDecoded)
{
    const QByteArray long16 = "\"description\": \"Fraise carbure 4 dents\",";
    const QByteArray nul(1, '\0');
    const QByteArray cas[] = {
        "      \"DC\": 6,",
        "\t\t\"DC\": 6,\t ",
        "   ",
        "",
        nul + "\"a\": \"b\"",
        "  \"a\": \"b" + nul + "c\",",
        "  \"a\": \"bc\"" + nul,
        "  \"a\": \"b\\u0000c\",",
        ("  \"a\": \"b\x7f" "c\","),
        ("  \"a\": \"b\xc2\x85" "c\","),
        "  \"a\": \"\xc3\xa9t\xc3\xa9\",  ",
        "  \"a\": \"\xe2\x82 \"",
        "  \"a\": \"x\" \xe2\x82   ",
        "\x0b  \"a\": 1",
        long16,
        "        " + long16 + "   ",
        long16 + "\x01",
        "\x01" + long16,
        long16.left(20) + "\t" + long16.mid(20),
        long16.left(17) + "\xc2\x9f" + long16.mid(17),
        long16 + long16 + "\x7f",
    };
    QString ligne;
    for (const QByteArray& brute : cas) {
        QString attendu = Sans_Controle(QString::fromUtf8(brute));
        AA_Module_Conversion::Nettoie_Ligne(attendu, 0);
        Ligne_JSON(brute, ligne);
        EXPECT_EQ(ligne, attendu) << brute.toPercentEncoding().constData();

        // Sixteen bytes at a time and byte by byte: the same answer.
        std::vector<char16_t> a(size_t(brute.size()) + 1), b(size_t(brute.size()) + 1);
        const bool vite = Ligne_Ascii::Copier(brute.constData(), brute.size(), a.data());
        const bool lent = Ligne_Ascii::Copier_Octets(reinterpret_cast<const unsigned char*>(brute.constData()),
                                                     brute.size(), b.data());
        EXPECT_EQ(vite, lent) << brute.toPercentEncoding().constData();
        if (vite) {
            EXPECT_EQ(a, b) << brute.toPercentEncoding().constData();
        }
    }
}

} // namespace
