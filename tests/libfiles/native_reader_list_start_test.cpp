// Where a library file's list starts, and number fields whose text is not
// wholly a number: read through the file reader, as the program opens them.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <QStringList>

#include <algorithm>

using namespace LECTURE_XML;
using Ressource::MyLoadResString;

namespace {

const QByteArray Feuille = "<?xml-stylesheet type=\"text/xsl\"?>";

class ListStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        Services_Par_Defaut();
        Services().Completer_Conditions_Coupe = nullptr;
        dossier = testenv::freshDir(
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override
    {
        model::reset();
        resetSettings();
        Services_Par_Defaut();
        Ressource::reset();
    }

    // Writes the lines (joined with `fin`) to a file and reads it into a
    // library that holds one assembly, as the start does.
    int lire(const QList<QByteArray>& lignes, const QByteArray& fin = "\r\n")
    {
        model::reset();
        Tool garde;
        garde.Ident = QStringLiteral("gardé");
        Librairie().addTool(garde);
        chemin = dossier + "/tool.xml";
        EXPECT_TRUE(testenv::writeAll(chemin, joindre(lignes, fin)));
        return Lecture_Librairie_XML(chemin, 1, QString());
    }
    static QByteArray joindre(const QList<QByteArray>& lignes, const QByteArray& fin)
    {
        QByteArray b;
        for (const QByteArray& l : lignes)
            b += l + fin;
        return b;
    }
    static QStringList noms()
    {
        QStringList l;
        for (const Cutter& c : Librairie().Cutters)
            l << c.Ident;
        return l;
    }

    QString dossier;
    QString chemin;
};

const QList<QByteArray> Liste = {"<ToolListe>", "  <Cutter>", "      <Ident>A</Ident>", "  </Cutter>",
                                 "  <Cutter>", "      <Ident>B</Ident>", "  </Cutter>", "</ToolListe>"};

// The list is found where the file has it: straight after line 1, after
// comments, declarations and blank lines, with any line end.
TEST_F(ListStart, TheListIsReadWhereverItStarts)
{
    struct Cas {
        const char* nom;
        QList<QByteArray> avant; // lines between line 1 and the list
        QByteArray fin;
    };
    const Cas cas[] = {
        {"line 2", {}, "\r\n"},
        {"line 2, LF", {}, "\n"},
        {"line 2, CR", {}, "\r"},
        {"one comment", {"<!-- écrit à la main -->"}, "\r\n"},
        {"as this program writes it", {"<!-- externe XSL -->", "<?xml-stylesheet type=\"text/xsl\" href=\"f.xsl\" ?>"}, "\r\n"},
        {"declaration, blank lines and comments",
         {"<?xml version=\"1.0\" encoding=\"windows-1252\"?>", "", "   ", "<!-- a -->", "<!-- b -->", "<!-- c -->"},
         "\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(lire(QList<QByteArray>{Feuille} + c.avant + Liste, c.fin), 2);
        EXPECT_EQ(noms(), (QStringList{"A", "B"}));
        EXPECT_EQ(Librairie().NB_Assm, 0);
        EXPECT_TRUE(Refus_Fichier().isEmpty());
        EXPECT_TRUE(Fin_Anticipee().isEmpty());
    }
    // A magazine alone on line 2.
    EXPECT_EQ(lire({Feuille, "<ToolSet>", "  <Tset_Name>M</Tset_Name>", "</ToolSet>"}), -3);
    EXPECT_EQ(Librairie().Tset_Name, "M");
}

// A file whose list cannot be placed is refused whole, the library left as
// it was: an element before any start of a list, or lines and no list.
TEST_F(ListStart, AFileWhoseListCannotBePlacedIsRefused)
{
    struct Cas {
        const char* nom;
        QList<QByteArray> lignes;
        QString raison;
    };
    const Cas cas[] = {
        {"elements without their list",
         {Feuille, "  <Cutter>", "      <Ident>A</Ident>", "  </Cutter>"},
         MyLoadResString(22400).arg("2", "<Cutter>")},
        {"a block before the list",
         {Feuille, "<!-- -->", "<General>", "</General>", "<ToolListe>", "</ToolListe>"},
         MyLoadResString(22400).arg("3", "<General>")},
        {"an end before the start",
         {Feuille, "</ToolListe>", "<ToolListe>", "</ToolListe>"},
         MyLoadResString(22400).arg("2", "</ToolListe>")},
        {"text and no list", {Feuille, "<!-- -->", "Fraise ToolListe"}, MyLoadResString(21660)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ScriptedUi ui;
        EXPECT_EQ(lire(c.lignes), -1);
        EXPECT_EQ(Refus_Fichier().toStdString(), MyLoadResString(21658).arg(chemin, c.raison).toStdString());
        ASSERT_EQ(Librairie().NB_Assm, 1);
        EXPECT_EQ(Librairie().Tools[1].Ident, "gardé");
        EXPECT_TRUE(ui.boxes.isEmpty());
    }
    // Bytes read in memory name no file.
    model::reset();
    EXPECT_EQ(Lecture_Librairie_XML_Octets(Feuille + "\r\n<Holder>\r\n</Holder>\r\n", 1, QString()), -1);
    EXPECT_EQ(Refus_Fichier().toStdString(),
              MyLoadResString(21658).arg("xml", MyLoadResString(22400).arg("2", "<Holder>")).toStdString());
}

// A number field is read only when its whole text is a number; any other
// text is left out, the field keeping what it had, and named with the file,
// line, field and text. Reading goes on with the next line.
TEST_F(ListStart, ANumberFieldIsTakenOnlyWhenItsWholeTextIsANumber)
{
    struct Cas {
        QByteArray texte;
        bool lu;
        float valeur; // when read
        QString vu;   // the text as the message shows it
    };
    const Cas cas[] = {
        {"12", true, 12, {}},
        {"-0.5", true, -0.5f, {}},
        {"12.", true, 12, {}},
        {"+3", true, 3, {}},
        {"1E-05", true, 1e-5f, {}},
        {"2.5e1", true, 25, {}},
        {"&#x31;2", true, 12, {}},
        {"1\x01" "0", false, 0, "1<U+0001>0"},
        {"10mm", false, 0, "10mm"},
        {"1 0", false, 0, "1 0"},
        {"1,5", false, 0, "1,5"},
        {"1.5.3", false, 0, "1.5.3"},
        {".", false, 0, "."},
        {"1e999", false, 0, "1e999"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte.toStdString());
        ScriptedUi ui;
        ASSERT_EQ(lire({Feuille, "<ToolListe>", "  <Cutter>", "      <Ident>A</Ident>", "      <Diameter>" + c.texte + "</Diameter>",
                        "      <Length>50</Length>", "  </Cutter>", "</ToolListe>"}),
                  1);
        const Cutter& a = Librairie().Cutters[1];
        EXPECT_FLOAT_EQ(a.Length, 50);
        if (c.lu) {
            EXPECT_FLOAT_EQ(a.Diameter, c.valeur);
            EXPECT_EQ(Valeurs_Laissees(), 0);
            EXPECT_TRUE(ui.boxes.isEmpty());
            continue;
        }
        EXPECT_FLOAT_EQ(a.Diameter, 0);
        EXPECT_EQ(Valeurs_Laissees(), 1);
        ASSERT_EQ(ui.boxes.size(), 1);
        const QString nomme = MyLoadResString(c.texte == "1e999" ? 21651 : 21650).arg(chemin, "5", "Diameter", c.vu);
        EXPECT_TRUE(ui.boxes[0].text.contains(nomme)) << ui.boxes[0].text.toStdString();
        EXPECT_TRUE(std::any_of(ui.status2.begin(), ui.status2.end(),
                                [&nomme](const QString& s) { return s.contains(nomme); }));
    }
}

// A damaged file may put a megabyte in one number field: the box, the
// status line and the log quote its start and its length, never the whole
// text, which a box would take minutes to lay out.
TEST_F(ListStart, AHugeRefusedValueIsQuotedByItsStartAndLength)
{
    for (const QByteArray& texte : {QByteArray(1048576, '7'), QByteArray(500000, 'x')}) {
        ScriptedUi ui;
        ASSERT_EQ(lire({Feuille, "<ToolListe>", "  <Cutter>", "      <Ident>A</Ident>",
                        "      <Diameter>" + texte + "</Diameter>", "      <Length>50</Length>", "  </Cutter>",
                        "</ToolListe>"}),
                  1);
        EXPECT_FLOAT_EQ(Librairie().Cutters[1].Length, 50);
        EXPECT_EQ(Valeurs_Laissees(), 1);
        ASSERT_EQ(ui.boxes.size(), 1);
        const QString& boite = ui.boxes[0].text;
        EXPECT_LT(boite.size(), 2000);
        const QString longueur = QString::number(QString::fromUtf8(texte).size());
        EXPECT_TRUE(boite.contains(QStringLiteral("… (%1 caractères)").arg(longueur))) << boite.toStdString();
        EXPECT_TRUE(boite.contains(QString::fromLatin1(texte.left(40)))) << boite.toStdString();
        for (const QString& s : ui.status2)
            EXPECT_LT(s.size(), 2000);
    }
}

// The fixture as a hand-written library has it: the list on line 2, four
// cutters, nothing lost.
TEST_F(ListStart, AHandWrittenLibraryReadsWhole)
{
    ScriptedUi ui;
    ASSERT_EQ(Lecture_Librairie_XML(testenv::fixture("native_read/sans_entete.xml"), 1, QString()), 4);
    EXPECT_EQ(noms(), (QStringList{"Fraise 2 dents Ø6", "Fraise 4 dents Ø10", "Foret Ø8.5", "Taraud M10"}));
    EXPECT_EQ(Librairie().Ident, "Atelier");
    EXPECT_TRUE(ui.boxes.isEmpty());
}

// A whole-number field and a count are checked the same way; the values of
// the other lines are read.
TEST_F(ListStart, WholeNumberFieldsAndCountsAreCheckedToo)
{
    ScriptedUi ui;
    ASSERT_EQ(lire({Feuille, "<ToolListe>", "  <Cutter>", "      <Ident>A</Ident>", "      <EdgeNr>4x</EdgeNr>",
                    "      <NbCutPara>2\x02</NbCutPara>", "      <Diameter>8</Diameter>", "  </Cutter>", "</ToolListe>"}),
              1);
    const Cutter& a = Librairie().Cutters[1];
    EXPECT_EQ(a.EdgeNr, 0);
    EXPECT_EQ(a.NbCutPara, 0);
    EXPECT_FLOAT_EQ(a.Diameter, 8);
    EXPECT_EQ(Valeurs_Laissees(), 2);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.contains(MyLoadResString(21650).arg(chemin, "5", "EdgeNr", "4x")));
    EXPECT_TRUE(ui.boxes[0].text.contains(MyLoadResString(21650).arg(chemin, "6", "NbCutPara", "2<U+0002>")));
}

} // namespace
