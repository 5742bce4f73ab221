/*
 * Checks the loaders for plug lists, valid plug lengths and connection outlines, together with the
 * look-ups and tooltip texts built on them. A test loads a fixture or a small written file into
 * global tables, then queries those tables and, where a loader writes back, reads the file again.
 * The tables count from 1, and yes/no results are -1 and 0. The last test loads the shipped
 * configuration in order, because the outlines are compared with lengths read just before.
 */
#include <gtest/gtest.h>

#include "core/commun.h"
#include "core/settings.h"
#include "model/lecture_pluglist_v33.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <QFile>
#include <cstring>

using namespace LECTURE_PLUGLIST_V33;

namespace {

// The plug tables and the library are global, so both are reset before and after a test; otherwise
// a list loaded by one test would still answer the look-ups of the next.
class Plugs : public ::testing::Test {
protected:
    void SetUp() override
    {
        LECTURE_PLUGLIST_V33::reset();
        model::reset();
    }
    void TearDown() override
    {
        LECTURE_PLUGLIST_V33::reset();
        model::reset();
    }

    // A copy of a fixture in a fresh folder (the loaders may write to it).
    static QString copyFixture(const QString& name, const char* dir)
    {
        // The folder is made anew for the test, so a copy changed by an earlier run cannot be read
        // again.
        const QString path = testenv::freshDir(QString::fromLatin1(dir)) + "/" + name;
        EXPECT_TRUE(QFile::copy(testenv::fixture("plugs/" + name), path));
        return path;
    }

    // Message boxes that name the file (a text missing from the tables may
    // add boxes of its own).
    int boxesNaming(const QString& path) const
    {
        int n = 0;
        for (const auto& b : ui.boxes)
            n += b.text.contains(path) ? 1 : 0;
        return n;
    }

    // As a member it exists before SetUp and until after TearDown, so it also catches messages
    // raised during the resets.
    ScriptedUi ui;
};

// The twelve usage letters in the order of their positions in the text. A flag is -1 when set and
// 0 when not.
struct Flags {
    int B, b, I, i, T, t, C, L, s, S, g, G;
};

Flags flagsOf(const Plug& p)
{
    // The values are assigned by position, so this order must follow the declaration of Flags
    // exactly.
    return {p.Flag_B, p.Flag_b, p.Flag_I, p.Flag_i, p.Flag_T, p.Flag_t,
            p.Flag_C, p.Flag_L, p.Flag_s, p.Flag_S, p.Flag_g, p.Flag_G};
}

bool operator==(const Flags& a, const Flags& b)
{
    // Comparing bytes works because Flags holds nothing but ints and so has no padding. A member
    // of another size could bring in bytes with undefined content.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TEST_F(Plugs, PlugLineForms)
{
    ASSERT_EQ(Lecture_PlugList(testenv::fixture("plugs/pluglist_forms.txt")), 0);
    const ListePlug& list = PlugList();
    EXPECT_EQ(list.Nom, "fic_in");
    ASSERT_EQ(list.NbPlug, 12); // the lower-case line and the comments are not plugs
    ASSERT_EQ(list.Plug.count(), 12);
    EXPECT_EQ(Plug_Connu("lower case"), 0);

    // One expected plug. Its sizes count from 0, whereas Plug.Values counts from 1, hence the k +
    // 1 in the loop below.
    struct Expect {
        QString name;
        int kind;
        double value, min, max;
        QString unit;
        QList<double> sizes;
        QString domain;
    };
    // Rows stand in file order, so row i describes Plug[i + 1]. For kind 4 the range comes from
    // the sizes: 3, 4, 6 gives Min 3 and Max 6, while Value stays 0.
    const Expect expected[] = {
        {"HSK63", 1, 63, 0, 0, "", {}, "MILL_DRILL"},
        {"ER32 2-20", 2, 33, 2, 20, "mm", {}, "MILL_DRILL"},
        // Seven fields give a unit; six give none even after a line with one.
        {"ER25 1-16", 2, 26, 1, 16, "", {}, "MILL_DRILL"},
        {"ER16 sizes", 4, 0, 3, 6, "mm", {3, 4, 6}, "MILL_DRILL"},
        {"ER11 sizes", 4, 0, 3, 6, "", {3, 4, 6}, "MILL_DRILL"},
        {"After enum", 1, 20, 0, 0, "", {}, "MILL_DRILL"},
        // The comma of the name does not shift the later fields.
        {"Name, with comma", 1, 40, 0, 0, "inch", {}, "MILL_DRILL"},
        {"Shank 20", 3, 20, 0, 0, "", {}, "MILL_DRILL"},
        {"All milling", 1, 1, 0, 0, "", {}, "MILL_DRILL"},
        {"All lathe", 1, 2, 0, 0, "", {}, "LATHE"},
        {"Seven and L", 1, 3, 0, 0, "", {}, "MILL_DRILL"},
        // An unknown kind is kept, without sizes.
        {"Odd kind", 9, 5, 0, 0, "", {}, "MILL_DRILL"},
    };
    for (int i = 0; i < 12; ++i) {
        const Plug& p = list.Plug[i + 1];
        const Expect& e = expected[i];
        // Names the plug in a failure message, since the checks in the loop are the same for all
        // rows.
        SCOPED_TRACE(e.name.toStdString());
        EXPECT_EQ(p.Name, e.name);
        EXPECT_EQ(p.Kind, e.kind);
        EXPECT_DOUBLE_EQ(p.Value, e.value);
        EXPECT_DOUBLE_EQ(p.Min, e.min);
        EXPECT_DOUBLE_EQ(p.Max, e.max);
        EXPECT_EQ(p.Unit, e.unit);
        EXPECT_EQ(p.Domain, e.domain);
        // Stops the test on a wrong count, because the loop would otherwise read sizes that do not
        // exist.
        ASSERT_EQ(p.NbValue, e.sizes.size());
        for (int k = 0; k < e.sizes.size(); ++k)
            EXPECT_DOUBLE_EQ(p.Values[k + 1], e.sizes[k]);
    }

    EXPECT_TRUE(flagsOf(list.Plug[1]) == (Flags{-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(flagsOf(list.Plug[2]) == (Flags{0, -1, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0}));
    // A plug for all milling sets the first seven flags and leaves the last five at 0; the lathe
    // one below sets all twelve. "Seven and L" ends up with the milling pattern, its L flag still
    // 0.
    EXPECT_TRUE(flagsOf(list.Plug[9]) == (Flags{-1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(flagsOf(list.Plug[10]) == (Flags{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_TRUE(flagsOf(list.Plug[11]) == (Flags{-1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0}));

    // Only the unknown kind was reported, and nothing was shown in a box.
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_EQ(ui.status2.count(QStringLiteral("Format plug inconnu dans PlugList")), 1);
}

TEST_F(Plugs, LettersCountOnlyAtTheirOwnPosition)
{
    struct Case {
        QString letters;
        Flags flags;
    };
    // A letter sets its flag only at its own place: B is 1, C is 7 and G is 12. In "BbIiTtC    G"
    // four blanks fill places 8 to 11, so G lands on 12 and counts. A text that is too short
    // leaves the remaining flags at 0.
    const Case cases[] = {
        {"B------", {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"b------", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, // wrong case at position 1
        {"-B-----", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, // right letter, wrong place
        {"------C", {0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0}},
        {"BbIiTtC    G", {-1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, -1}},
        {"", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Plug p;
        p.Flag_L = -1; // every flag is set from the text, none kept
        Lire_Lettres_Plug(c.letters, p);
        EXPECT_TRUE(flagsOf(p) == c.flags) << c.letters.toStdString();
    }
}

TEST_F(Plugs, FaultyLineStopsTheReadingAndMissingFileKeepsTheList)
{
    const QString faulty = testenv::fixture("plugs/pluglist_error.txt");
    // A fault gives a result other than 0, but the plug read before it stays in the list.
    EXPECT_EQ(Lecture_PlugList(faulty), 4);
    ASSERT_EQ(PlugList().NbPlug, 1);
    EXPECT_EQ(PlugList().Plug[1].Name, "First");
    EXPECT_EQ(boxesNaming(faulty), 1);

    // Only the folder is created; the file itself does not exist yet.
    const QString missing = testenv::freshDir("plugs-missing") + "/pluglist.txt";
    EXPECT_EQ(Lecture_PlugList(missing), 1);
    EXPECT_EQ(PlugList().NbPlug, 1); // left as it was
    EXPECT_EQ(boxesNaming(missing), 1);
    // Unlike the loaders for valid plugs and connections, this one does not create a missing file.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(Lecture_PlugList(QString()), 1);

    // Restored, it loads again.
    ASSERT_TRUE(QFile::copy(testenv::fixture("plugs/pluglist_forms.txt"), missing));
    EXPECT_EQ(Lecture_PlugList(missing), 0);
    EXPECT_EQ(PlugList().NbPlug, 12);
}

TEST_F(Plugs, LookUpsByName)
{
    ASSERT_EQ(Lecture_PlugList(testenv::fixture("plugs/pluglist_forms.txt")), 0);
    EXPECT_EQ(Definition_Plug("ER32 2-20").Max, 20);
    // An unknown name gives an empty plug rather than an error, so callers can tell by the empty
    // Name or Kind 0.
    const Plug none = Definition_Plug("hsk63"); // case counts
    EXPECT_TRUE(none.Name.isEmpty());
    EXPECT_EQ(none.Kind, 0);
    EXPECT_EQ(none.NbValue, 0);
    EXPECT_EQ(Plug_Connu("HSK63"), -1);
    // The name is compared as it stands: even a trailing blank makes it unknown.
    EXPECT_EQ(Plug_Connu("HSK63 "), 0);

    // Only these four keywords are accepted, in capitals.
    for (const char* k : {"FORM", "CLAMP", "COMBI", "ENUM"})
        EXPECT_EQ(Type_Connexion_Valide(k), -1) << k;
    for (const char* k : {"form", "", "SHANK"})
        EXPECT_EQ(Type_Connexion_Valide(k), 0) << k;
}

TEST_F(Plugs, EquivalentPlugReplacesAnUnknownName)
{
    ASSERT_EQ(Lecture_PlugList(testenv::fixture("plugs/pluglist_forms.txt")), 0);
    // One coupling and the side it is used on, with the expected result and the name it carries
    // afterwards. The result is -1 when the name ends up known, whether replaced or not.
    struct Case {
        QString type, name;
        float diam, min, max;
        QString side;
        int result;
        QString newName;
    };
    // In the first row "SK-63" is unknown, but HSK63 has kind 1, value 63 and flag B set, so it
    // takes over. In the second only the side differs; HSK63 does not have b, and the name stays.
    const Case cases[] = {
        {"FORM", "SK-63", 63, 0, 0, "B", -1, "HSK63"},
        {"FORM", "SK-63", 63, 0, 0, "b", 0, "SK-63"},     // side not offered
        {"FORM", "SK-63", 63, 0, 0, "x", 0, "SK-63"},     // no such side
        {"FORM", "SK-62", 62, 0, 0, "B", 0, "SK-62"},     // value differs
        // Kind 2 does not compare the value; min and max decide.
        {"CLAMP", "Collet", 99, 2, 20, "i", -1, "ER32 2-20"},
        // Other keywords count as kind 2 and meet no ENUM plug.
        {"ENUM", "List", 0, 3, 6, "b", 0, "List"},
        {"COMBI", "Cyl", 20, 0, 0, "T", -1, "Shank 20"},
        // A known name is kept as it is.
        {"CLAMP", "HSK63", 1, 2, 3, "B", -1, "HSK63"},
    };
    for (const Case& c : cases) {
        // A fresh coupling is needed for each row, as the call rewrites its name.
        Coupling cp;
        cp.Type = c.type;
        cp.Name = c.name;
        cp.Diam = c.diam;
        cp.MinDiam = c.min;
        cp.MaxDiam = c.max;
        EXPECT_EQ(Remplacer_Plug_Equivalent(cp, c.side), c.result) << c.name.toStdString() << " " << c.side.toStdString();
        EXPECT_EQ(cp.Name, c.newName);
    }
}

TEST_F(Plugs, ValidPlugHeaderAfterEntries)
{
    const QString path = copyFixture("validplug_header_after_entries.txt", "validplug1");
    ASSERT_EQ(Lecture_ValidPlug(path), 0);
    // The value comes from the file: without an entry the tolerance would be 1.125, as the next
    // test shows.
    EXPECT_FLOAT_EQ(TolerancePlug(), 0.8f);

    const ValidPlug& v = ValidPlugs();
    // Two real entries plus the header line that was taken for a third.
    ASSERT_EQ(v.NbOutil, 3);
    EXPECT_EQ(v.Outil[1].Nom, "T1");
    EXPECT_FLOAT_EQ(v.Outil[2].Valeur, 6.5f);
    // The header right after an entry is first an entry of the section it closes.
    EXPECT_EQ(v.Outil[3].Nom, "[Composant]");
    EXPECT_FLOAT_EQ(v.Outil[3].Valeur, 0);

    QStringList names;
    for (const PlugValide& e : v.Composant)
        names << e.Nom;
    // "=7" has no name; "Outside=3" stands outside any section.
    EXPECT_EQ(names, (QStringList{"HSK63", "x", "noequals", "[Other]", "Late"}));
    EXPECT_EQ(v.NbComposant, 5);
    EXPECT_FLOAT_EQ(v.Composant[2].Valeur, 12.9f); // after the last "="
    EXPECT_FLOAT_EQ(v.Composant[3].Valeur, 0);
}

TEST_F(Plugs, ValidPlugDefaultsAndMissingFile)
{
    const QString dir = testenv::freshDir("validplug2");
    const QString path = dir + "/validPlug.txt";
    // Has no Global section, so the loader must fall back to its defaults and also write them into
    // the file.
    ASSERT_TRUE(testenv::writeAll(path, "[Composant]\r\nSK40=68.4\r\n"));
    ASSERT_EQ(Lecture_ValidPlug(path), 0);
    EXPECT_FLOAT_EQ(TolerancePlug(), 1.125f);
    EXPECT_EQ(Commun::Lire_INI("Global", "Version", path), "1.0");
    EXPECT_EQ(Commun::Lire_INI("Global", "Tolerance", path), "1.125");
    ASSERT_EQ(ValidPlugs().NbComposant, 1);

    // A missing file is created with its version; the tables stay.
    const QString missing = dir + "/missing.txt";
    // The result is 1 although the file now exists: nothing was read from it. The one entry loaded
    // before remains.
    EXPECT_EQ(Lecture_ValidPlug(missing), 1);
    EXPECT_EQ(Commun::Lire_INI("Global", "Version", missing), "1.0");
    EXPECT_EQ(ValidPlugs().NbComposant, 1);
    EXPECT_EQ(Lecture_ValidPlug(QString()), 1);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(Plugs, ComponentPlugLengths)
{
    ValidPlug& v = ValidPlugs();
    // Fills the table directly, without a file. The count is a separate field, so it has to be set
    // by hand to match the entries.
    v.Composant.append({"A", 12.0f});
    v.Composant.append({"B", 12.9f});
    v.Composant.append({"HSK63", 32.0f});
    v.NbComposant = 3;
    // A is 0.5 away and just fails, B is 0.4 away and is taken, although A comes first. Likewise
    // 11.6 is 0.4 from A, while 50 is near none and gives an empty name.
    EXPECT_EQ(Plug_Valide_Composant(12.5f), "B"); // 0.5 exactly is not enough
    EXPECT_EQ(Plug_Valide_Composant(11.6f), "A");
    EXPECT_EQ(Plug_Valide_Composant(50.0f), "");
    EXPECT_FLOAT_EQ(Longueur_Plug_Composant("hsk63"), 32.0f); // any case
    EXPECT_FLOAT_EQ(Longueur_Plug_Composant("SK40"), 0);
}

TEST_F(Plugs, LearnedPlugLengthIsWrittenBack)
{
    const QString path = copyFixture("validplug_header_after_entries.txt", "validplug3");
    // Learned lengths are saved to the file named in the settings, so this must be the copy.
    settings().Fichier_Valid_Plug = path;
    ASSERT_EQ(Lecture_ValidPlug(path), 0);
    // Starts the count at a known value, since the checks below expect exact totals.
    NbPlugAjoutes() = 0;

    Coupling cp;
    cp.Name = "BT40";
    // An unknown plug gives 0 and the length passed in is remembered. The next call returns that
    // 65.4 and ignores its own 1.0, so the count stays at 1.
    EXPECT_FLOAT_EQ(Longueur_Plug_Composant_Ajout(cp, 65.4f), 0);
    EXPECT_EQ(NbPlugAjoutes(), 1);
    EXPECT_FLOAT_EQ(Longueur_Plug_Composant_Ajout(cp, 1.0f), 65.4f);
    EXPECT_EQ(NbPlugAjoutes(), 1);
    // This look-up wants the exact name, unlike Longueur_Plug_Composant, so "hsk63" is learned as
    // a second entry beside HSK63.
    cp.Name = "hsk63"; // the exact name is not there yet
    EXPECT_FLOAT_EQ(Longueur_Plug_Composant_Ajout(cp, 40.0f), 0);
    EXPECT_EQ(NbPlugAjoutes(), 2);
    EXPECT_FLOAT_EQ(Longueur_Plug_Composant_Ajout(cp, 1.0f), 40.0f);
    // The file, whose keys ignore case, keeps the length of HSK63.
    EXPECT_EQ(Commun::Lire_INI("Composant", "HSK63", path), "32.00");
    EXPECT_EQ(Commun::Lire_INI("Composant", "BT40", path), "65.40");
    // Names that would read back as another entry stay in memory only.
    for (const char* odd : {"A=B", "[Outil]", " padded", ""}) {
        cp.Name = odd;
        EXPECT_FLOAT_EQ(Longueur_Plug_Composant_Ajout(cp, 7.0f), 0) << odd;
    }
    // Names kept only in memory count too: 2 before, plus these 4.
    EXPECT_EQ(NbPlugAjoutes(), 6);
    const QByteArray written = testenv::readAll(path);
    EXPECT_FALSE(written.contains("A=B")) << written.constData();
    // Lengths are written with two decimals, as in "32.00", so finding no "7.00" shows that none
    // of the four was saved, even under a changed name.
    EXPECT_FALSE(written.contains("7.00")) << written.constData();

    // Read again, the learned entry is there.
    ASSERT_EQ(Lecture_ValidPlug(path), 0);
    EXPECT_FLOAT_EQ(Longueur_Plug_Composant("BT40"), 65.4f);
    // The fixture's TearDown makes no call to reset the settings, so the path is cleared here.
    settings().Fichier_Valid_Plug.clear();
}

TEST_F(Plugs, ConnectionOutlines)
{
    const QString path = copyFixture("connexion_sample.txt", "connexion1");
    // A faulty point still gives 0. What was read up to it stays, which is why "Broken" is in the
    // list with no points.
    ASSERT_EQ(Lecture_Connexion(path), 0); // a faulty point ends the reading
    const VBArray<Connexion>& c = Connexions();
    ASSERT_EQ(c.count(), 2);
    EXPECT_EQ(c[1].Name, "HSK63");
    EXPECT_FLOAT_EQ(c[1].Diameter, 63);
    ASSERT_EQ(c[1].NbPoint, 2);
    EXPECT_EQ(c[1].Point[1].Kind, "C");
    EXPECT_FLOAT_EQ(c[1].Point[1].X, 24);
    EXPECT_EQ(c[1].Point[1].Mark, "C");
    EXPECT_EQ(c[1].Point[2].Kind, "NC");
    EXPECT_FLOAT_EQ(c[1].Point[2].Y, 32);
    EXPECT_EQ(c[1].Point[2].Mark, "");
    EXPECT_EQ(c[2].Name, "Broken");
    EXPECT_EQ(c[2].NbPoint, 0);

    // The index counts from 1, which leaves 0 free to mean not found; case counts.
    EXPECT_EQ(Index_Connexion("HSK63"), 1);
    EXPECT_EQ(Index_Connexion("Broken"), 2);
    EXPECT_EQ(Index_Connexion("hsk63"), 0);

    const QString missing = testenv::freshDir("connexion2") + "/connexion.txt";
    // A missing file is created with its version and gives 1, while the two outlines already
    // loaded remain.
    EXPECT_EQ(Lecture_Connexion(missing), 1);
    EXPECT_EQ(Commun::Lire_INI("Global", "Version", missing), "1.0");
    EXPECT_EQ(Connexions().count(), 2);
}

TEST_F(Plugs, Tooltips)
{
    ToolListe& lib = Librairie();
    // With nothing selected both texts consist of the prefix alone.
    EXPECT_EQ(Texte_ConnexionInf(), QString::fromUtf8("Ø "));
    EXPECT_EQ(Texte_ConnexionSup(), QString::fromUtf8("Ø "));

    Holder h;
    h.CpDn.Type = "CLAMP";
    h.CpDn.Diam = 40;
    h.CpDn.MinDiam = 1;
    h.CpDn.MaxDiam = 20.5f;
    h.CpDn.Group = "COLLET_CHUCK";
    h.CpUp.Type = "FORM";
    h.CpUp.Diam = 63;
    h.CpUp.Group = "HSK";
    h.CpUp.Remark = "A";
    // The selected component decides the texts: CpDn feeds the lower one and CpUp the upper. The
    // range appears only below, where the type is CLAMP, and numbers lose needless decimals: 1 but
    // 20.5.
    lib.Sel_Comp = lib.addHolder(h);
    EXPECT_EQ(Texte_ConnexionInf(), QString::fromUtf8("Ø 40,CLAMP ( 1 - 20.5 ),COLLET_CHUCK"));
    EXPECT_EQ(Texte_ConnexionSup(), QString::fromUtf8("Ø 63,FORM,HSK,A"));

    Holder e;
    e.CpDn.Type = "ENUM";
    e.CpDn.Diam = 33;
    for (float d : {2.0f, 2.5f, 3.0f})
        e.CpDn.ListDiam.append(d);
    // The number of diameters is kept apart from the list and has to agree with it. An ENUM shows
    // the sizes one by one instead of a range, and an empty group adds no comma.
    e.CpDn.NbDiam = 3;
    lib.Sel_Comp = lib.addHolder(e);
    EXPECT_EQ(Texte_ConnexionInf(), QString::fromUtf8("Ø 33,ENUM ( 2,2.5,3 )"));

    // An assembly: the upper connection of its last component.
    lib.Sel_Comp = 0;
    Tool t;
    // Order matters: component 1, added last, is the one with a filled upper connection. Had the
    // first entry been used, the text would lack FORM and HSK.
    t.HolderList.append(2);
    t.HolderList.append(1);
    t.NbHolder = 2;
    lib.Sel_Assm = lib.addTool(t);
    EXPECT_EQ(Texte_ConnexionSup(), QString::fromUtf8("Ø 63,FORM,HSK,A"));
    EXPECT_EQ(Texte_ConnexionInf(), QString::fromUtf8("Ø "));
}

// The files shipped with the program load without a single error.
TEST_F(Plugs, ShippedConnectionFilesLoad)
{
    // The loaders add missing header keys to a file, so they work on copies. The comparison at the
    // end therefore also shows that the shipped files already have theirs.
    const QString dir = testenv::freshDir("shipped-cnf");
    for (const char* name : {"pluglist.txt", "validPlug.txt", "connexion.txt", "traduction.txt"})
        ASSERT_TRUE(QFile::copy(testenv::sourcePath(QStringLiteral("cnf/") + name), dir + "/" + name)) << name;

    ASSERT_EQ(Lecture_PlugList(dir + "/pluglist.txt"), 0);
    EXPECT_TRUE(ui.boxes.isEmpty());
    // An unknown kind is reported only in the status line, not in a box, so both must be empty.
    EXPECT_TRUE(ui.status2.isEmpty());
    const ListePlug& list = PlugList();
    ASSERT_GT(list.NbPlug, 60);
    QStringList names;
    for (const Plug& p : list.Plug) {
        SCOPED_TRACE(p.Name.toStdString());
        EXPECT_FALSE(p.Name.isEmpty());
        // Look-ups go by name alone, so a second plug with the same name could not be told apart.
        EXPECT_FALSE(names.contains(p.Name)) << "twice";
        names << p.Name;
        EXPECT_TRUE(p.Kind >= 1 && p.Kind <= 4);
        EXPECT_EQ(p.Domain, "MILL_DRILL");
        if (p.Kind == 2 || p.Kind == 4) {
            EXPECT_EQ(p.Unit, "mm");
            EXPECT_GT(p.Max, 0);
            EXPECT_LE(p.Min, p.Max);
        }
        if (p.Kind == 4) {
            EXPECT_GE(p.NbValue, 2);
            // Starts at 2 because the first size, at index 1, has none before it. Sizes must rise
            // strictly, without repeats.
            for (int k = 2; k <= p.NbValue; ++k)
                EXPECT_LT(p.Values[k - 1], p.Values[k]);
        }
    }
    // The bytes C3 98 are Ø in UTF-8. The literal is split before the digits because a hex escape
    // would otherwise take them in as part of its number.
    for (const char* name : {"HSK-A32", "HSK-A100", "HSK63", "SK40", "BT50", "CAPTO-C6", "ER8", "ER40",
                             "SPDL Base", "Weldon \xC3\x98" "20", "Shrink \xC3\x98" "06"})
        EXPECT_EQ(Plug_Connu(QString::fromUtf8(name)), -1) << name;
    EXPECT_EQ(Plug_Connu(QString::fromUtf8("Ø01-Ø20")), -1); // a new component's default
    EXPECT_EQ(Definition_Plug("ER32").NbValue, 19);

    ASSERT_EQ(Lecture_ValidPlug(dir + "/validPlug.txt"), 0);
    EXPECT_FLOAT_EQ(TolerancePlug(), 1.125f);
    ASSERT_GT(ValidPlugs().NbComposant, 0);
    for (const PlugValide& e : ValidPlugs().Composant) {
        // A length is of use only if its name exists in the plug list loaded above.
        EXPECT_EQ(Plug_Connu(e.Nom), -1) << e.Nom.toStdString();
        EXPECT_GT(e.Valeur, 0);
    }

    ASSERT_EQ(Lecture_Connexion(dir + "/connexion.txt"), 0);
    ASSERT_GT(Connexions().count(), 0);
    for (const Connexion& c : Connexions()) {
        SCOPED_TRACE(c.Name.toStdString());
        EXPECT_EQ(Plug_Connu(c.Name), -1);
        // Stops before the points are indexed when an outline is too short.
        ASSERT_GE(c.NbPoint, 3);
        EXPECT_FLOAT_EQ(c.Point[1].Y, 0);              // from the cone's base
        EXPECT_FLOAT_EQ(c.Point[c.NbPoint].X, 0);      // up to the axis
        EXPECT_GT(c.Point[1].X, 0);
        for (const ProfilPoint& p : c.Point)
            EXPECT_EQ(p.Mark, "C");
        // The outline must end at the height recorded for the same plug, so validPlug.txt has to
        // be loaded before this loop. A plug without a recorded length would give 0 here.
        EXPECT_FLOAT_EQ(c.Point[c.NbPoint].Y, Longueur_Plug_Composant(c.Name));
    }

    EXPECT_EQ(Commun::Lire_INI("Global", "Version", dir + "/traduction.txt"), "1.0");
    // Reading changed none of the shipped files.
    for (const char* name : {"pluglist.txt", "validPlug.txt", "connexion.txt"})
        EXPECT_EQ(testenv::readAll(dir + "/" + name),
                  testenv::readAll(testenv::sourcePath(QStringLiteral("cnf/") + name)))
            << name;
}
