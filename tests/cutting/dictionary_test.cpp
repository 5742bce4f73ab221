// The material dictionary and its file database.mat.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/commun.h"
#include "core/cp1252.h"
#include "core/settings.h"
#include "cutting/basematiere.h"
#include "cutting/cutting_hooks.h"
#include "cutting/module_gestion_parametres.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace Module_Gestion_Parametres;

namespace {

// Bytes of a file written as text lines: LF in the literal becomes CR LF,
// UTF-8 becomes Windows-1252.
QByteArray crlf(const char* utf8)
{
    // The literal must hold bare LF only: a CR LF already in it would come out as CR CR LF.
    // Encoding comes last and gives one byte per accented letter, so "é" ends up as the single
    // byte E9.
    QString s = QString::fromUtf8(utf8);
    s.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return Cp1252::encode(s);
}

// Works on the one global dictionary and the global settings, so both are reset before each test.
// The tests share no files: each gets a folder of its own, and messages go to a scripted interface
// instead of real boxes.
class Dictionary : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetDataBaseMat();
        resetSettings();
        // The folder is named after the running test, so the files called database.mat in several
        // tests never meet.
        dir = testenv::freshDir(QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override { resetDataBaseMat(); }

    // Uses EXPECT rather than ASSERT because a fatal assertion returns without a value, which does
    // not compile in a function that returns the path.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("database.mat"))
    {
        const QString path = dir + QLatin1Char('/') + name;
        EXPECT_TRUE(testenv::writeAll(path, bytes));
        return path;
    }
    // Loads the lines (LF-separated literal, saved as CR LF).
    BaseMatiere& load(const char* utf8)
    {
        // The returned reference is the global dictionary itself, so a test that changes it also
        // changes what the look-ups and the next save see.
        Lecture_Base_Matiere(write(crlf(utf8)));
        return DataBaseMat();
    }
    // Gives the text a save would write, without touching the disk. It works on a copy because
    // writing can change the dictionary: a material without alias gains an empty one, as
    // SavingWritesWhatIsInMemory shows.
    QByteArray saved()
    {
        BaseMatiere copie = DataBaseMat();
        return Texte_Base_Matiere(copie);
    }

    // gtest builds a new fixture object for each test, so boxes and status2 start empty and their
    // sizes count the messages of the current test only.
    ScriptedUi ui;
    QString dir;
};

// The five sections in the order the writer puts them, each closed by a blank line. The line ends
// are LF here and go through crlf() before any comparison with file bytes.
const char* kHeaders = "[Groupe Matiere]\n\n[Operation]\n\n[Utilisation]\n\n[Matiere Outil]\n\n[Matiere Usine]\n\n";

} // namespace

TEST_F(Dictionary, MissingFileGivesAnEmptyLoadedDictionaryAndSavesBareHeaders)
{
    // One entry is put in first, so that the count of 0 below proves the load emptied the
    // dictionary and did not merely leave it alone.
    DataBaseMat().addMatiereOutil({QStringLiteral("HSS"), {}, {}});
    const QString path = dir + QStringLiteral("/database.mat");
    Lecture_Base_Matiere(path);
    EXPECT_EQ(DataBaseMat().NbMatiereOutil, 0);
    // -1 is the "loaded" value and 0 the "not loaded" one. A missing file counts as loaded, so the
    // save that follows writes the empty dictionary instead of trying to load again.
    EXPECT_EQ(BaseMatiereChargee(), -1);

    ASSERT_TRUE(Ecriture_Base_Matiere(path));
    EXPECT_EQ(testenv::readAll(path), crlf(kHeaders));
    // One box for both calls: the load of the missing file shows none, the successful save shows
    // one.
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Information);
    EXPECT_EQ(ui.boxes[0].title, QStringLiteral("TALLEMO V2.00"));
}

TEST_F(Dictionary, CanonicalFileSavesBackByteForByte)
{
    const QByteArray original = testenv::readAll(testenv::fixture(QStringLiteral("cutting/roundtrip.mat")));
    ASSERT_FALSE(original.isEmpty());
    Lecture_Base_Matiere(testenv::fixture(QStringLiteral("cutting/roundtrip.mat")));
    // A line that cannot be read is reported in status2, so an empty list means every line of the
    // fixture was accepted. The last message is printed if that fails.
    EXPECT_TRUE(ui.status2.isEmpty()) << ui.lastStatus().toStdString();

    const BaseMatiere& b = DataBaseMat();
    // Entries are numbered from 1 throughout the dictionary, so Nb is also the last valid index.
    // The ASSERT stops the test before at() is called with an index that does not exist.
    ASSERT_EQ(b.Groupes.Nb, 2);
    EXPECT_EQ(b.Groupes.at(1).Nb, 2);
    EXPECT_EQ(b.Groupes.at(1).Classification[1].Description, QStringLiteral("Aciers, non alliés"));
    // Commas and line breaks would split a record, so the file holds them as %2C and %10%13. In
    // memory they are plain text again.
    EXPECT_EQ(b.Groupes.at(1).Classification[2].Description, QStringLiteral("Ligne 1\r\nLigne 2"));
    EXPECT_EQ(b.Operations.at(3).TypeOperation, -1);
    EXPECT_EQ(b.MatieresOutil[2].Nom, QStringLiteral("HM,TiAlN"));
    ASSERT_EQ(b.NbMatiereUsinee, 3);
    const MatiereUsinee& c45 = b.MatieresUsinees[1];
    EXPECT_EQ(c45.Etat, QStringLiteral("Normalisé, recuit"));
    EXPECT_FLOAT_EQ(c45.FKc2, 2400.5f);
    ASSERT_EQ(c45.NbPoint, 2);
    EXPECT_EQ(c45.Point[2].MatiereOutil, QStringLiteral("HM,TiAlN"));
    EXPECT_FLOAT_EQ(c45.Point[2].Vc, 220.0f);
    EXPECT_FLOAT_EQ(c45.Point[2].Fz, 0.075f);
    const MatiereUsinee& au4g = b.MatieresUsinees[2];
    ASSERT_EQ(au4g.NbTraduction, 3);
    // Slot 0 of the list is not an alias, hence mid(1). The empty first alias keeps its place and
    // is counted: three aliases are "", "2017" and "AlCu4".
    EXPECT_EQ(au4g.Traduction.mid(1), (QStringList{QString(), QStringLiteral("2017"), QStringLiteral("AlCu4")}));
    EXPECT_EQ(b.MatieresUsinees[3].Traduction[1], QStringLiteral("Ti,6Al"));

    const QString out = dir + QStringLiteral("/out.mat");
    ASSERT_TRUE(Ecriture_Base_Matiere(out));
    EXPECT_EQ(testenv::readAll(out), original);
}

// Everything the reader accepts but the writer puts in its own form: line
// ends, the older operation layout, several points on one line, a material
// given twice, a line of exactly 14 fields, and lines it cannot read.
TEST_F(Dictionary, LoadSaveNormalisesAndSkipsMalformedLines)
{
    Lecture_Base_Matiere(testenv::fixture(QStringLiteral("cutting/normalise.mat")));
    const BaseMatiere& b = DataBaseMat();

    // A, B, A: three groups; the header right after the last group line is a
    // group of its own as well as the start of [Operation].
    ASSERT_EQ(b.Groupes.Nb, 4);
    // Group lines are gathered only while the name stays the same. The second run of A therefore
    // opens group 3 and is not added to group 1.
    EXPECT_EQ(b.Groupes.at(3).Nom, QStringLiteral("A"));
    EXPECT_EQ(b.Groupes.at(3).Nb, 1);
    EXPECT_EQ(b.Groupes.at(3).Classification[1].Nom, QStringLiteral("c3"));
    EXPECT_EQ(b.Groupes.at(4).Nom, QStringLiteral("[Operation]"));

    // The older layout has no flag after the name, so the translation comes directly second. The
    // two numbers it lacks, Ebauche and TypeOperation, stay at 0.
    const OperationMatiere& old = b.Operations.at(1);
    EXPECT_EQ(old.Traduction, QStringLiteral("Ancienne"));
    EXPECT_EQ(old.Description, QStringLiteral("Description ancienne"));
    EXPECT_EQ(old.Ebauche, 0);
    EXPECT_EQ(old.TypeOperation, 0);

    ASSERT_EQ(b.NbMatiereUsinee, 3); // M1, M2, M4; BAD and M3 skipped
    const MatiereUsinee& m1 = b.MatieresUsinees[1];
    EXPECT_EQ(m1.Traduction.mid(1),
              (QStringList{QStringLiteral("alias un"), QStringLiteral("alias deux"), QStringLiteral("alias trois")}));
    EXPECT_FLOAT_EQ(m1.FKc1, 1.0f); // the second line's other fields are dropped
    ASSERT_EQ(m1.NbPoint, 3);
    EXPECT_EQ(m1.Point[2].MatiereOutil, QStringLiteral("?"));
    EXPECT_FLOAT_EQ(m1.Point[2].Vc, 80.0f);
    EXPECT_EQ(m1.Point[3].MatiereOutil, QStringLiteral("HM"));
    EXPECT_EQ(b.MatieresUsinees[2].Traduction[1], QStringLiteral("x"));
    EXPECT_EQ(b.MatieresUsinees[2].NbPoint, 0); // BAD's point went with it

    // The two skipped lines are reported, with their line numbers.
    ASSERT_EQ(ui.status2.size(), 2);
    // Only the line number is checked, so the rest of the message may be reworded without breaking
    // the test.
    EXPECT_TRUE(ui.status2[0].contains(QStringLiteral("ligne 16"))) << ui.status2[0].toStdString();
    EXPECT_TRUE(ui.status2[1].contains(QStringLiteral("ligne 18"))) << ui.status2[1].toStdString();

    EXPECT_EQ(saved(), testenv::readAll(testenv::fixture(QStringLiteral("cutting/normalise_expected.mat"))));
}

TEST_F(Dictionary, EveryFieldKeepsCommasAndDescriptionsKeepLineBreaks)
{
    BaseMatiere& b = DataBaseMat();
    GroupeMatiere g;
    g.Nom = QStringLiteral("G,1");
    // The order here is name, translation, description. The description mixes a CR LF and a lone
    // LF on purpose, and both are written as %10%13.
    g.add({QStringLiteral("C,1"), QStringLiteral("T,1"), QStringLiteral("a, b\r\nc\nd")});
    b.Groupes.add(g);
    // The fields in memory are name, Ebauche, TypeOperation, translation, description, whereas the
    // file puts the type last. Here 1 is the roughing flag and 3 the type.
    b.Operations.add({QStringLiteral("OP,1"), 1, 3, QStringLiteral("Tr,1"), QStringLiteral("x,y")});
    b.Utilisations.add({QStringLiteral("U,1"), QStringLiteral("Tu,1"), QStringLiteral("50 %2C")});
    // A tool material takes its description before its translation, the reverse of the group and
    // use entries above and of its own line in the file.
    b.addMatiereOutil({QStringLiteral("HM,X"), QStringLiteral("d,e"), QStringLiteral("t,u")});
    MatiereUsinee m;
    m.Nom = QStringLiteral("Acier, spécial");
    m.Etat = QStringLiteral("Trempé, revenu");
    m.Durete = QStringLiteral("52,5 HRC");
    m.DIN = QStringLiteral("X,1");
    m.AFNOR = QStringLiteral("Z,1");
    m.Europeenne = QStringLiteral("E,1");
    m.Description = QStringLiteral("ligne, 1\r\nligne 2");
    m.addTraduction(QStringLiteral("al,1"));
    m.addTraduction(QStringLiteral("al,2"));
    // The point is built as tool, Fz, Vc but written as tool, Vc, Fz, which is why the line
    // checked below ends in "120,0.05".
    m.addPoint({QStringLiteral("HM,X"), 0.05f, 120.0f});
    b.addMatiereUsinee(m);

    const QString path = dir + QStringLiteral("/database.mat");
    // Marks the hand-built dictionary as loaded. Left at 0, the save would first load the path,
    // which does not exist yet, and the entries added above would be lost.
    BaseMatiereChargee() = -1;
    ASSERT_TRUE(Ecriture_Base_Matiere(path));
    const QByteArray bytes = testenv::readAll(path);
    EXPECT_TRUE(bytes.contains("G%2C1,C%2C1,T%2C1,a%2C b%10%13c%10%13d\r\n"));
    // The literal is cut after \xe9 because a hex escape takes every hex digit that follows, and
    // the "c" of "cial" is one. The second \xe9 needs no cut, since "%" is not a hex digit.
    EXPECT_TRUE(bytes.contains("Acier%2C sp\xe9" "cial,0,0,Tremp\xe9%2C revenu,52%2C5 HRC,"));
    EXPECT_TRUE(bytes.contains("ligne%2C 1%10%13ligne 2"));
    // A point has a line of its own under its material, marked by " +-" in place of a name.
    EXPECT_TRUE(bytes.contains(" +-,HM%2CX,120,0.05\r\n"));

    // Replaces the dictionary with what was read back. The local m is untouched and serves as the
    // reference for the comparisons below.
    Lecture_Base_Matiere(path);
    const BaseMatiere& r = DataBaseMat();
    EXPECT_TRUE(ui.status2.isEmpty());
    EXPECT_EQ(r.Groupes.at(1).Nom, QStringLiteral("G,1"));
    // A lone LF is kept as the CR LF it stands for.
    EXPECT_EQ(r.Groupes.at(1).Classification[1].Description, QStringLiteral("a, b\r\nc\r\nd"));
    EXPECT_EQ(r.Operations.at(1).Nom, QStringLiteral("OP,1"));
    EXPECT_EQ(r.Operations.at(1).TypeOperation, 3);
    // "%2C" typed in a description comes back as a comma: the escape is not itself escaped.
    EXPECT_EQ(r.Utilisations.at(1).Description, QStringLiteral("50 ,"));
    EXPECT_EQ(r.MatieresOutil[1].Description, QStringLiteral("d,e"));
    EXPECT_EQ(r.MatieresOutil[1].Traduction, QStringLiteral("t,u"));
    const MatiereUsinee& back = r.MatieresUsinees[1];
    EXPECT_EQ(back.Nom, m.Nom);
    EXPECT_EQ(back.Etat, m.Etat);
    EXPECT_EQ(back.Durete, m.Durete);
    EXPECT_EQ(back.DIN, m.DIN);
    EXPECT_EQ(back.AFNOR, m.AFNOR);
    EXPECT_EQ(back.Europeenne, m.Europeenne);
    EXPECT_EQ(back.Description, m.Description);
    EXPECT_EQ(back.Traduction, m.Traduction);
    EXPECT_EQ(back.Point[1].MatiereOutil, QStringLiteral("HM,X"));
}

TEST_F(Dictionary, SavingWritesWhatIsInMemory)
{
    const QString path = write(crlf("[Matiere Outil]\nHSS,HSS,Acier rapide\n\n"));
    Lecture_Base_Matiere(path);
    DataBaseMat().addMatiereOutil({QStringLiteral("CBN"), QString(), QString()});
    // Has no alias at all, a state the file layout cannot express because the tenth field is
    // always the first alias.
    MatiereUsinee sansAlias;
    sansAlias.Nom = QStringLiteral("M");
    DataBaseMat().addMatiereUsinee(sansAlias);

    ASSERT_TRUE(Ecriture_Base_Matiere(path));
    const QByteArray bytes = testenv::readAll(path);
    EXPECT_TRUE(bytes.contains("HSS,HSS,Acier rapide\r\nCBN,,\r\n"));
    // With a single alias the line stops after the description and carries no alias count. Compare
    // the line with three aliases in MaterialWithThreeAliasesWritesTheCountAndOrder.
    EXPECT_TRUE(bytes.contains("M,0,0,,,0,0,0,0,,,,,,\r\n"));
    // The material now has its one empty alias in memory, as written.
    EXPECT_EQ(DataBaseMat().MatieresUsinees[1].NbTraduction, 1);
    EXPECT_EQ(DataBaseMat().MatieresUsinees[1].Traduction[1], QString());
}

TEST_F(Dictionary, SavingBeforeAnyLoadKeepsTheFileContent)
{
    const QByteArray content = crlf("[Matiere Outil]\nHSS,HSS,Acier rapide\n\n");
    const QString path = write(content);
    // The whole test depends on this state: 0 means nothing has been loaded, and it makes the save
    // read the file before writing it. Without that read an empty dictionary would replace the
    // content.
    ASSERT_EQ(BaseMatiereChargee(), 0);
    ASSERT_TRUE(Ecriture_Base_Matiere(path));
    // Looks for the line only, because the save also adds the headers of the sections the short
    // file lacks.
    EXPECT_TRUE(testenv::readAll(path).contains("HSS,HSS,Acier rapide\r\n"));
    EXPECT_EQ(DataBaseMat().NbMatiereOutil, 1);
}

TEST_F(Dictionary, FailedSaveKeepsFileAndMemory)
{
    // The target is a folder: nothing can replace it.
    const QString path = dir + QStringLiteral("/locked.mat");
    ASSERT_TRUE(QDir().mkpath(path));
    // Marked as loaded so that the save goes straight to writing M and does not load the path
    // first.
    BaseMatiereChargee() = -1;
    MatiereUsinee m;
    m.Nom = QStringLiteral("M");
    DataBaseMat().addMatiereUsinee(m);

    EXPECT_FALSE(Ecriture_Base_Matiere(path));
    // A successful save would leave one empty alias here. The count of 0 shows that a failed one
    // puts none of its changes into the dictionary.
    EXPECT_EQ(DataBaseMat().MatieresUsinees[1].NbTraduction, 0);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Critical);
}

TEST_F(Dictionary, MaterialWithThreeAliasesWritesTheCountAndOrder)
{
    MatiereUsinee m;
    m.Nom = QStringLiteral("M");
    for (const char* a : {"a1", "a2", "a3"})
        m.addTraduction(QString::fromLatin1(a));
    DataBaseMat().addMatiereUsinee(m);
    // The first alias sits in the tenth field and four texts follow it. Then comes the total
    // number of aliases, first included, and the remaining ones: 3 is followed by a2 and a3 only.
    EXPECT_TRUE(saved().contains("M,0,0,,,0,0,0,0,a1,,,,,3,a2,a3,\r\n"));
}

TEST_F(Dictionary, NumbersAreReadByTheirLeadingPart)
{
    // "3x" reads as 3, "2abc" as 2, "1e3" as 1000 and "0.5mm" as 0.5, while text without a leading
    // number reads as 0. OP2 has no fifth field and gets type 0.
    BaseMatiere& b = load("[Operation]\nOP,1,T,D,3x\nOP2,0,T,D\n\n"
                          "[Matiere Usine]\nM,2abc,x,,,-1,1e3,0.5mm,,,,,,,\n"
                          " +-,HSS,abc\n\n");
    EXPECT_EQ(b.Operations.at(1).TypeOperation, 3);
    EXPECT_EQ(b.Operations.at(2).TypeOperation, 0);
    const MatiereUsinee& m = b.MatieresUsinees[1];
    // No group exists in this file, so the number is kept without being checked against the group
    // list.
    EXPECT_EQ(m.IdGroupe, 2);
    EXPECT_EQ(m.IdSousGroupe, 0);
    EXPECT_EQ(m.MatiereFAO, -1);
    EXPECT_FLOAT_EQ(m.FKc1, 1000.0f);
    EXPECT_FLOAT_EQ(m.FKc2, 0.5f);
    // The point is kept with zeros although "abc" and the missing Fz give no number. Only values
    // out of range make the reader drop a line.
    ASSERT_EQ(m.NbPoint, 1);
    EXPECT_FLOAT_EQ(m.Point[1].Vc, 0.0f);
    EXPECT_FLOAT_EQ(m.Point[1].Fz, 0.0f);
}

TEST_F(Dictionary, OutOfRangeNumbersSkipTheLine)
{
    // A has a group number that is too large, and B a coefficient of 1e60, beyond the roughly
    // 3.4e38 a float can hold. C is correct and shows that reading goes on after a skipped line.
    BaseMatiere& b = load("[Matiere Usine]\nA,99999,0,,,0,0,0,0,,,,,,\nB,0,0,,,0,1e60,0,0,,,,,,\nC,0,0,,,0,0,0,0,,,,,,\n\n");
    ASSERT_EQ(b.NbMatiereUsinee, 1);
    EXPECT_EQ(b.MatieresUsinees[1].Nom, QStringLiteral("C"));
    EXPECT_EQ(ui.status2.size(), 2);
}

TEST_F(Dictionary, LookUps)
{
    // HM and hm differ only in case, to tell the two tool material look-ups apart. FINITION is its
    // own translation, and the second field of ODD is a "2", which is no valid flag.
    load("[Operation]\nEBAUCHE,1,Roughing,,2\nFINITION,0,FINITION,,6\nODD,2,Odd,,1\n\n"
         "[Utilisation]\nSTANDARD,Std,\nPROD,prod,\n\n"
         "[Matiere Outil]\nHM,Carbide,\nhm,x,\n\n"
         "[Matiere Usine]\nC45,0,0,,,0,0,0,0,XC48,,,,,2,CK45,\n\n");

    // The look-ups return an index counted from 1, and 0 when nothing matches.
    EXPECT_EQ(Index_Matiere_Usinee(QStringLiteral("c45")), 1);
    EXPECT_EQ(Index_Matiere_Usinee(QStringLiteral("C46")), 0);
    // Ignoring case, the search stops at the first match, HM in place 1. The exact search passes
    // over it and finds hm in place 2.
    EXPECT_EQ(Index_Matiere_Outil(QStringLiteral("hm")), 1);
    EXPECT_EQ(Index_Matiere_Outil_Exact(QStringLiteral("hm")), 2);
    EXPECT_EQ(Index_Operation(QStringLiteral("finition")), 2);
    EXPECT_EQ(Index_Utilisation(QStringLiteral("prod")), 2);
    // The 2 is the type at the end of the EBAUCHE line, not its place in the list, which is 1.
    EXPECT_EQ(Numero_Operation_Sans_Casse(QStringLiteral("ebauche")), 2);
    EXPECT_EQ(Numero_Operation_Sans_Casse(QStringLiteral("NONE")), 0);

    // The result is the reverse of the flag: Ebauche 1 gives 0 and Ebauche 0 gives 1. Any other
    // flag gives -1, and so does a name that does not match in case.
    EXPECT_EQ(Usage_Operation(QStringLiteral("EBAUCHE")), 0);
    EXPECT_EQ(Usage_Operation(QStringLiteral("FINITION")), 1);
    // A flag the file cannot hold (a "2" reads as the older layout) but memory can.
    EXPECT_EQ(DataBaseMat().Operations.at(3).Traduction, QStringLiteral("2"));
    DataBaseMat().Operations.at(3).Ebauche = 2;
    EXPECT_EQ(Usage_Operation(QStringLiteral("ODD")), -1);
    EXPECT_EQ(Usage_Operation(QStringLiteral("ebauche")), -1);

    EXPECT_EQ(Matiere_Outil_Depuis_Traduction(QStringLiteral("CARBIDE")), QStringLiteral("HM"));
    EXPECT_EQ(Matiere_Outil_Depuis_Traduction(QString()), QString());
    EXPECT_EQ(Operation_Depuis_Traduction(QStringLiteral("roughing")), QStringLiteral("EBAUCHE"));
    // Translation and name at once: nothing to translate.
    EXPECT_EQ(Operation_Depuis_Traduction(QStringLiteral("FINITION")), QString());
    // The translation is compared without case but the name with it. "finition" is therefore not
    // yet the name and is replaced by it, while "FINITION" above is.
    EXPECT_EQ(Operation_Depuis_Traduction(QStringLiteral("finition")), QStringLiteral("FINITION"));
    EXPECT_EQ(Utilisation_Depuis_Traduction(QStringLiteral("STD")), QStringLiteral("STANDARD"));
    // CK45 is the second alias, so the search covers the whole alias list and not just the first.
    // C45 below is a name but nobody's alias, and gives an empty result.
    EXPECT_EQ(Matiere_Usinee_Depuis_Traduction(QStringLiteral("ck45")), QStringLiteral("C45"));
    EXPECT_EQ(Matiere_Usinee_Depuis_Traduction(QStringLiteral("C45")), QString());
}

TEST_F(Dictionary, ShippedDictionaryLoadsCleanlyAndIsInItsOwnForm)
{
    const QString path = testenv::sourcePath(QStringLiteral("cnf/database.mat"));
    const QByteArray original = testenv::readAll(path);
    ASSERT_FALSE(original.isEmpty());
    Lecture_Base_Matiere(path);
    EXPECT_TRUE(ui.status2.isEmpty()) << ui.lastStatus().toStdString();

    const BaseMatiere& b = DataBaseMat();
    EXPECT_GT(b.Groupes.Nb, 0);
    EXPECT_GT(b.Operations.Nb, 0);
    EXPECT_GT(b.Utilisations.Nb, 0);
    EXPECT_GT(b.NbMatiereUsinee, 10);
    // The default names of the settings exist.
    const Settings defaults;
    // An index of 0 would mean that a fresh installation starts with a default name the dictionary
    // does not know.
    EXPECT_GT(Index_Matiere_Usinee(defaults.Matiere_Coupe_Defaut), 0);
    EXPECT_GT(Index_Matiere_Outil(defaults.Matiere_Outil_Defaut), 0);
    EXPECT_GT(Index_Operation(defaults.Methode_Utilisation_Defaut), 0);
    EXPECT_GT(Index_Utilisation(defaults.Groupe_Utilisation_Defaut), 0);
    for (int i = 1; i <= b.NbMatiereUsinee; ++i) {
        const MatiereUsinee& m = b.MatieresUsinees[i];
        SCOPED_TRACE(m.Nom.toStdString());
        // Fatal because the group number is used as an index just below. Group 0 means no group,
        // and the subgroup is then not checked.
        ASSERT_TRUE(m.IdGroupe >= 0 && m.IdGroupe <= b.Groupes.Nb);
        if (m.IdGroupe > 0) {
            EXPECT_TRUE(m.IdSousGroupe >= 1 && m.IdSousGroupe <= b.Groupes.at(m.IdGroupe).Nb);
        }
        EXPECT_TRUE(m.FKc1 >= m.FKc2 && m.FKc2 >= m.FKc3);
        EXPECT_GT(m.NbPoint, 0);
        for (int p = 1; p <= m.NbPoint; ++p) {
            // The exact look-up is used, so a point whose tool name differs from the list only in
            // case also fails.
            EXPECT_GT(Index_Matiere_Outil_Exact(m.Point[p].MatiereOutil), 0) << m.Point[p].MatiereOutil.toStdString();
            EXPECT_GT(m.Point[p].Vc, 0);
            EXPECT_GT(m.Point[p].Fz, 0);
        }
    }
    // The delivered file is already in the writer's own form, so loading and saving it leaves
    // every byte unchanged. An edit by hand in another form fails here.
    EXPECT_EQ(saved(), original);
}

TEST_F(Dictionary, SettingsLoadReadsTheDictionary)
{
    const QString path = write(crlf("[Matiere Outil]\nHSS,HSS,Acier rapide\n\n"));
    cutting::installHooks();
    // Checked before the call below, since an empty hook cannot be called.
    ASSERT_TRUE(Commun::hooks().loadMaterials);
    Commun::hooks().loadMaterials(path);
    EXPECT_EQ(DataBaseMat().NbMatiereOutil, 1);
    EXPECT_EQ(BaseMatiereChargee(), -1);
    // The hooks are global, so this one is emptied to keep later tests from reading dictionaries
    // through it.
    Commun::hooks().loadMaterials = nullptr;
}
