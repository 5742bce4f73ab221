// A big library file is read by several threads, each a part of its
// elements: the library, the folders, the messages and the result must be
// those of a read in one thread, whatever the number of parts; a file the
// parts cannot read alone is read in one thread.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "libfiles/lecture_xml_librairie.h"
#include "library_generator.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "support/rich_library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <QDir>

using namespace LECTURE_XML;

namespace {

const QByteArray Entete = "<?xml-stylesheet type=\"text/xsl\"?>\r\n<!-- externe XSL -->\r\n"
                          "<?xml-stylesheet type=\"text/xsl\" href=\"x.xsl\" ?>\r\n";

// The first line where two dumps differ, with its number ("" when none).
std::string premiereDifference(const QString& a, const QString& b)
{
    const QStringList la = a.split(QLatin1Char('\n'));
    const QStringList lb = b.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(la.size(), lb.size()); ++i) {
        const QString x = la.value(i), y = lb.value(i);
        if (x != y || i >= la.size() || i >= lb.size())
            return QStringLiteral("line %1: %2 | %3").arg(i + 1).arg(x, y).toStdString();
    }
    return {};
}

struct Lecture {
    int resultat = 0;
    int parties = 0;
    QString etat; // the library and its folders
    QStringList statuts;
    QStringList boites;
    QStringList maillages; // cutters meshed, in turn
};

class NativeReaderParts : public ::testing::Test {
protected:
    void SetUp() override { remettre(); }
    void TearDown() override
    {
        remettre();
        En_Parties() = Lecture_En_Parties{};
        Ressource::reset();
    }
    static void remettre()
    {
        model::reset();
        resetSettings();
        Services_Par_Defaut();
        Services().Completer_Conditions_Coupe = nullptr;
    }

    // One read of the bytes from an empty program, in parts of at least
    // `taille` bytes and at most `parties` parts.
    // An import (vider 0) is read after the rich library.
    static Lecture lire(const QByteArray& octets, qint64 taille, int parties, int vider = 1)
    {
        remettre();
        if (vider == 0)
            richlib::build();
        En_Parties().Taille_Min = taille;
        En_Parties().Parties_Max = parties;
        Lecture l;
        Services().Creer_Maillage_Outil_Tournage = [&l](Cutter& c) {
            l.maillages << c.Ident;
            c.SolidShank.NbFacet = 7;
        };
        ScriptedUi ui;
        l.resultat = Lecture_Librairie_XML_Octets(octets, vider, QStringLiteral("source"), QStringLiteral("parts.xml"));
        l.parties = En_Parties().Parties_Derniere_Lecture;
        l.etat = model::dumpLibrary();
        l.statuts = ui.status2;
        for (const ScriptedUi::Box& b : ui.boxes)
            l.boites << b.text;
        return l;
    }

    // The bytes the program writes for the library it holds.
    static QByteArray ecrite()
    {
        const QString chemin = testenv::freshDir(QStringLiteral("parts")) + QStringLiteral("/lib.xml");
        EXPECT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(chemin, 1), 0);
        return testenv::readAll(chemin);
    }

    // The read in one thread and reads in 2, 3 and 8 parts give the same;
    // the number of parts the last of them used.
    static int memeLecture(const QByteArray& octets, int vider = 1)
    {
        const Lecture un = lire(octets, qint64(1) << 40, 0, vider);
        EXPECT_EQ(un.parties, 0);
        int parties = -1;
        for (const int n : {2, 3, 8}) {
            SCOPED_TRACE(n);
            const Lecture p = lire(octets, 1, n, vider);
            EXPECT_LE(p.parties, n);
            EXPECT_EQ(p.resultat, un.resultat);
            EXPECT_EQ(premiereDifference(p.etat, un.etat), "");
            EXPECT_EQ(p.statuts, un.statuts);
            EXPECT_EQ(p.boites, un.boites);
            EXPECT_EQ(p.maillages, un.maillages);
            parties = p.parties;
        }
        return parties;
    }
};

// Lines of a cutter of the top level with a lathe holder (it gets a mesh).
QByteArray outilTournage(int n, const char* dossier)
{
    return " <Cutter>\r\n  <Ident>Tour " + QByteArray::number(n) + "</Ident>\r\n  <OrigineFolder>" + dossier +
           "</OrigineFolder>\r\n  <Unit>IN</Unit>\r\n  <Diameter>1</Diameter>\r\n"
           "  <LatheHolder>\r\n   <A>5</A>\r\n  </LatheHolder>\r\n </Cutter>\r\n";
}

TEST_F(NativeReaderParts, LibrariesTheProgramWritesReadInPartsAsInOneThread)
{
    // A generated library, a rich one (folders, sets, a magazine after the
    // elements) and the shipped sample.
    libgen::generate(90);
    const QByteArray generee = ecrite();
    richlib::build();
    const QByteArray riche = ecrite();
    for (const auto& [nom, octets] :
         {std::pair{"generated", generee}, std::pair{"rich", riche},
          std::pair{"sample", testenv::readAll(QStringLiteral(TALLEMO_SOURCE_DIR "/cnf/tool.xml"))}}) {
        SCOPED_TRACE(nom);
        ASSERT_FALSE(octets.isEmpty());
        EXPECT_GE(memeLecture(octets), 2);
    }
    // Imported after a library already held: the parts' elements follow its own.
    EXPECT_GE(memeLecture(generee, 0), 2);

    // The writer's golden files.
    const QDir dossier(testenv::fixture(QStringLiteral("native")));
    for (const QString& f : dossier.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        SCOPED_TRACE(f.toStdString());
        memeLecture(testenv::readAll(dossier.filePath(f)));
    }
}

TEST_F(NativeReaderParts, WhatThePartsLeaveToTheProgramIsDoneInTheFilesOrder)
{
    // Turning cutters in inches (the unit ends with each), folders met again
    // in later parts, an assembly whose cutter and components are nested.
    QByteArray corps = "<ToolListe>\r\n <General>\r\n  <Folder>Racine</Folder>\r\n </General>\r\n";
    for (int n = 1; n <= 12; ++n) {
        corps += outilTournage(n, n % 2 ? "Tour/Ext" : "Tour/Int");
        corps += " <Holder>\r\n  <Ident>H" + QByteArray::number(n) + "</Ident>\r\n  <Length>10</Length>\r\n </Holder>\r\n";
        corps += " <Tool>\r\n  <Ident>T" + QByteArray::number(n) +
                 "</Ident>\r\n  <OrigineFolder>Assemblages</OrigineFolder>\r\n  <Cutter>\r\n   <Ident>C</Ident>\r\n"
                 "  </Cutter>\r\n  <Holder>\r\n   <Ident>HA</Ident>\r\n  </Holder>\r\n  <Holder>\r\n   <Ident>HB</Ident>\r\n"
                 "  </Holder>\r\n </Tool>\r\n";
    }
    // The magazine after the elements is read in one thread again, on the
    // right lines: its unknown element is told with its line.
    corps += " <NB_Tset>1</NB_Tset>\r\n <Tset>\r\n  <Name>T1</Name>\r\n  <Bidule>1</Bidule>\r\n </Tset>\r\n"
             "</ToolListe>\r\n";
    EXPECT_GE(memeLecture(Entete + corps), 2);
    const Lecture l = lire(Entete + corps, 1, 4);
    ASSERT_EQ(l.maillages.size(), 12);
    EXPECT_EQ(l.maillages.first(), "Tour 1");
    EXPECT_EQ(l.maillages.last(), "Tour 12");
    EXPECT_EQ(model::library().Tools[12].HolderList[2], model::library().Holders.count());
    EXPECT_FLOAT_EQ(model::library().Holders[1].Length, 10); // the inch unit ended with its cutter
    const int ligne = int(corps.left(corps.indexOf("<Bidule>")).count('\n')) + 4;
    ASSERT_EQ(l.boites.size(), 1);
    EXPECT_TRUE(l.boites[0].contains(QStringLiteral(" %1).").arg(ligne))) << ligne << " " << l.boites[0].toStdString();
}

TEST_F(NativeReaderParts, FilesThePartsCannotReadAloneAreReadInOneThread)
{
    QByteArray elements;
    for (int n = 1; n <= 6; ++n)
        elements += " <Cutter>\r\n  <Ident>C" + QByteArray::number(n) + "</Ident>\r\n  <IDN>C-" +
                    QByteArray::number(n) + "</IDN>\r\n </Cutter>\r\n";
    const QByteArray reference = " <Tool>\r\n  <Ident>T</Ident>\r\n  <Cutter>\r\n   <Cutter_Ref>C-2</Cutter_Ref>\r\n"
                                 "  </Cutter>\r\n </Tool>\r\n";
    const QByteArray echec = " <Cutter>\r\n  <Ident>X</Ident>\r\n  <CenterCut>peut-etre</CenterCut>\r\n </Cutter>\r\n";
    const QByteArray inconnu = " <Cutter>\r\n  <Bidule>3</Bidule>\r\n </Cutter>\r\n";
    const QByteArray coupe = " <Cutter>\r\n  <Ident>Y</Ident>\r\n";
    // A component line of an assembly taken for one of the top level: the
    // assembly's lines are too far from it to tell.
    QByteArray grand = " <Tool>\r\n  <Ident>G</Ident>\r\n  <Holder>\r\n   <Ident>GH</Ident>\r\n";
    for (int i = 0; i < 40000; ++i)
        grand += "   <Remark>ligne de remarque assez longue pour remplir</Remark>\r\n";
    grand += "  </Holder>\r\n  <Holder>\r\n   <Ident>GH2</Ident>\r\n";
    for (int i = 0; i < 5000; ++i)
        grand += "   <Remark>ligne de remarque assez longue pour remplir</Remark>\r\n";
    grand += "  </Holder>\r\n </Tool>\r\n";
    const QByteArray fin = "</ToolListe>\r\n";
    for (const auto& [nom, corps] : {
             std::pair{"reference", elements + reference + elements + fin},
             std::pair{"failed value", elements + echec + elements + fin},
             std::pair{"unknown element", elements + inconnu + elements + fin},
             std::pair{"cut file", elements + elements + coupe},
             std::pair{"long assembly", elements + grand + elements + fin},
         }) {
        SCOPED_TRACE(nom);
        EXPECT_EQ(memeLecture(Entete + "<ToolListe>\r\n" + corps), 0);
    }
    // A block of the top level between the elements ends the parts there
    // (the last part), or the read (any other): the same either way.
    memeLecture(Entete + "<ToolListe>\r\n" + elements + " <General>\r\n  <Folder>F</Folder>\r\n </General>\r\n" +
                elements + fin);
}

} // namespace
