#include <gtest/gtest.h>

#include "core/cp1252.h"
#include "core/vb.h"
#include "core/version.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/lecture_pluglist_v33.h"
#include "model/nettoie_ligne_utf8.h"
#include "model/library.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>

#include <iterator>

using namespace AA_Module_Conversion;

namespace {

QString dirFor(const char* name)
{
    return testenv::freshDir(QString::fromLatin1(name));
}

} // namespace

// --- Line-end repair ---------------------------------------------------------

TEST(ConvertirLfCrlf, LfOnlyFileGetsCrLfAndBackupOfTheOriginal)
{
    const QString path = dirFor("lfcrlf1") + "/tools.txt";
    const QByteArray original("PLUG : 1, \"HSK63\"\nsecond line\n\nlast");
    ASSERT_TRUE(testenv::writeAll(path, original));

    EXPECT_EQ(Convertir_LF_CRLF(path), 1);
    EXPECT_EQ(testenv::readAll(path), QByteArray("PLUG : 1, \"HSK63\"\r\nsecond line\r\n\r\nlast"));
    EXPECT_EQ(testenv::readAll(path + ".bak"), original);
    EXPECT_FALSE(QFile::exists(path + "~!"));

    // A second call sees CR LF and changes nothing, the backup included.
    EXPECT_EQ(Convertir_LF_CRLF(path), 4);
    EXPECT_EQ(testenv::readAll(path), QByteArray("PLUG : 1, \"HSK63\"\r\nsecond line\r\n\r\nlast"));
    EXPECT_EQ(testenv::readAll(path + ".bak"), original);
}

TEST(ConvertirLfCrlf, FirstLineEndDecides)
{
    struct Case {
        const char* name;
        QByteArray in;
        int code;
        QByteArray out; // empty: unchanged
    };
    const Case cases[] = {
        // Already CR LF at the first line end: later LF-only lines stay as they are.
        {"crlf-then-lf", QByteArray("a\r\nb\nc\n"), 4, {}},
        // No line break at all among the first bytes: rewritten (nothing to change).
        {"no-break", QByteArray("just one line"), 1, QByteArray("just one line")},
        // An LF at the very start without CR counts as repaired.
        {"leading-lf", QByteArray("\nabc\ndef"), 4, {}},
        // LF first, CR LF later: the CR LF lines keep a single CR.
        {"lf-then-crlf", QByteArray("a\nb\r\nc\n"), 1, QByteArray("a\r\nb\r\nc\r\n")},
        // Lone CR first: every LF gets its CR.
        {"cr-first", QByteArray("a\rb\nc"), 1, QByteArray("a\rb\r\nc")},
    };
    for (const Case& c : cases) {
        const QString path = dirFor(c.name) + "/f.txt";
        ASSERT_TRUE(testenv::writeAll(path, c.in));
        EXPECT_EQ(Convertir_LF_CRLF(path), c.code) << c.name;
        EXPECT_EQ(testenv::readAll(path), c.out.isEmpty() ? c.in : c.out) << c.name;
        EXPECT_EQ(QFile::exists(path + ".bak"), c.code == 1) << c.name;
    }
}

TEST(ConvertirLfCrlf, BinaryFileIsLeftAlone)
{
    const QString path = dirFor("lfcrlf-bin") + "/model.stl";
    QByteArray binary("solid\n");
    binary.append('\0');
    binary.append("\x01\x02\n\xff", 4);
    ASSERT_TRUE(testenv::writeAll(path, binary));
    EXPECT_EQ(Convertir_LF_CRLF(path), 4);
    EXPECT_EQ(testenv::readAll(path), binary);
    EXPECT_FALSE(QFile::exists(path + ".bak"));
}

TEST(ConvertirLfCrlf, OlderBackupIsReplacedAndBadPathsCreateNothing)
{
    const QString dir = dirFor("lfcrlf-bak");
    const QString path = dir + "/f.txt";
    ASSERT_TRUE(testenv::writeAll(path + ".bak", "old backup"));
    ASSERT_TRUE(testenv::writeAll(path, "x\ny\n"));
    EXPECT_EQ(Convertir_LF_CRLF(path), 1);
    EXPECT_EQ(testenv::readAll(path + ".bak"), QByteArray("x\ny\n"));

    EXPECT_EQ(Convertir_LF_CRLF(QString()), 2);
    EXPECT_EQ(Convertir_LF_CRLF(dir + "/missing.txt"), 0);
    EXPECT_EQ(Convertir_LF_CRLF(dir + "/no/such/folder/f.txt"), 0);
    EXPECT_FALSE(QFile::exists(dir + "/missing.txt"));
    EXPECT_FALSE(QFile::exists(dir + "/missing.txt.bak"));
}

// --- Comma conversion --------------------------------------------------------

TEST(ConvertirVirgules, CommasOutsideQuotesBecomeSemicolons)
{
    const QString path = dirFor("virgules") + "/t.csv";
    const QByteArray in("a,b,c\n"
                        "keep;this,line\n"
                        "no comma here\n"
                        "x,\"1,5\",y,z\n"
                        "p,\"open,quote\n");
    ASSERT_TRUE(testenv::writeAll(path, in));
    EXPECT_EQ(Convertir_Virgules_Fichier(path), 1);
    EXPECT_EQ(testenv::readAll(path), QByteArray("a;b;c\r\n"
                                                 "keep;this,line\r\n"
                                                 "no comma here\r\n"
                                                 "x;1,5;y;z\r\n"
                                                 "p;open,quote\r\n"));
    EXPECT_EQ(testenv::readAll(path + ".bak"), in);
}

TEST(ConvertirVirgules, FileWithoutChangeIsNotRewritten)
{
    const QString dir = dirFor("virgules2");
    const QString path = dir + "/t.csv";
    ASSERT_TRUE(testenv::writeAll(path, "a;b\nc\n"));
    EXPECT_EQ(Convertir_Virgules_Fichier(path), 1);
    EXPECT_EQ(testenv::readAll(path), QByteArray("a;b\nc\n"));
    EXPECT_FALSE(QFile::exists(path + ".bak"));
    EXPECT_FALSE(QFile::exists(path + "~!"));
    EXPECT_EQ(Convertir_Virgules_Fichier(QString()), 2);
    EXPECT_EQ(Convertir_Virgules_Fichier(dir + "/missing.csv"), 0);
}

// --- Line cleaning -----------------------------------------------------------

TEST(NettoieLigne, StepsInOrder)
{
    struct Case {
        QString in;
        int flag;
        QString out;
    };
    const Case cases[] = {
        {"  a  b  \r\n", 0, "a  b"},
        {"a\tb\t\tc", 1, "a b c"},
        {"\t\tPLUG : 1\t", 0, "PLUG : 1"},
        {"a    b", 1, "a b"},
        // A line break before the blanks keeps them at the front, which stops
        // the squeeze.
        {"\n  word", 1, "  word"},
        {"\n  word  x", 1, "  word  x"},
        {"", 1, ""},
    };
    for (const Case& c : cases) {
        QString line = c.in;
        EXPECT_EQ(Nettoie_Ligne(line, c.flag), c.out) << c.in.toStdString();
        EXPECT_EQ(line, c.out);
    }
}

TEST(NettoieLigne, Utf8VariantMendsAccentedLetters)
{
    QString line = QString::fromUtf8("\tCarbure \u00C3\u00A9bauche \u00C3\u02DC10 \u00C3\u00A0 \u00C3\u00B6l  ");
    EXPECT_EQ(Nettoie_Ligne_UTF8(line, 0), QString::fromUtf8("Carbure ébauche Ø10 à öl"));

    QString raw = QString::fromLatin1("R&amp;D \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(Decode_UTF8_Amp(raw), QString::fromUtf8("R&D été"));
    EXPECT_EQ(raw, QString::fromUtf8("R&amp;D été"));
}

// --- Name cleaning -----------------------------------------------------------

TEST(NettoieNom, ReplacementTable)
{
    struct Case {
        QString in;
        QString out;
    };
    const Case cases[] = {
        {"D10/R2", "D10_R2"},
        {"a\\b", "a_b"},
        {"2*45", QString::fromUtf8("2×45")},
        {"ER32:A", "ER32 A"},
        {"M8x1.25 #2", QString::fromUtf8("M8x1.25 n°2")},
        {QString::fromUtf8("Ã˜12"), QString::fromUtf8("Ø12")},
        {QString::fromUtf8("Ã¤"), QString::fromUtf8("ä")},
        {QString::fromUtf8("ï»¿Fraise"), "Fraise"},
        {QString::fromUtf8("¿Fraise¿"), "Fraise"},
        {"&quot;A&quot;", "\"A\""},
        {"A&amp;lt;B", "A<B"},
        {"x&gt;y", "x>y"},
        {"&OElig;il &oelig;uvre 5&euro;", QString::fromUtf8("Œil œuvre 5€")},
        // A name is one line: breaks, tabs and other control characters go.
        {"D10\r\nR2", "D10R2"},
        {"\nFraise\tD10\x7f\x01", "FraiseD10"},
        {"A&amp;\nlt;B", "A<B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Nettoie_Nom(c.in), c.out) << c.in.toStdString();

    const QString cleaned = Nettoie_Nom("a/b\\c*d:e");
    for (const char* bad : {"/", "\\", "*", ":"})
        EXPECT_FALSE(cleaned.contains(QLatin1String(bad)));
}

// The replacements one after the other, each over the whole name, as the
// names were always cleaned: the reference of the one-pass cleaning.
static QString nettoieNomPasAPas(const QString& name)
{
    static const struct {
        const char16_t* from;
        const char16_t* to;
    } steps[] = {
        {u"/", u"_"},           {u"\\", u"_"},         {u"*", u"\u00D7"},       {u":", u" "},
        {u"#", u"n\u00B0"},     {u"\u00C3\u02DC", u"\u00D8"}, {u"\u00C3\u00A4", u"\u00E4"},
        {u"\u00EF\u00BB\u00BF", u""}, {u"\u00BF", u""},  {u"&quot;", u"\""},       {u"&amp;", u"&"},
        {u"&lt;", u"<"},        {u"&gt;", u">"},        {u"&OElig;", u"\u0152"}, {u"&oelig;", u"\u0153"},
        {u"&euro;", u"\u20AC"},
    };
    QString s = name;
    for (const auto& step : steps) {
        if (QStringView(step.from) == u"&quot;")
            s.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
        s.replace(QString::fromUtf16(step.from), QString::fromUtf16(step.to));
    }
    return s;
}

TEST(NettoieNom, OnePassGivesWhatTheStepsInTurnGive)
{
    // Names that need no change (returned as they are), and the cases where
    // one step makes or hides what a later one looks for: a removed mark or
    // "¿" joining an entity, "&amp;" giving the "&" of a later entity but
    // not of "&quot;" (already done), nested and overlapping patterns.
    const QString cases[] = {
        "Fraise D10 R0.5",
        QString(),
        QString::fromUtf8("Fraise Ø10 é"),
        "&am\u00BFp;lt;",
        "&a\u00EF\u00BB\u00BFmp;",
        "&amp;quot;x",
        "&amp;amp;",
        "&amp;amp;lt;",
        "&&amp;lt;",
        "&amp;&lt;&gt;",
        "&amp;OElig;&amp;oelig;&amp;euro;&amp;gt;",
        "&l&amp;t;",
        "&quot&quot;;",
        "\u00C3\u00C3\u02DC\u00A4",
        "\u00C3\u00BF\u00A4",
        "\u00C3\u00EF\u00BB\u00BF\u02DC",
        "\u00EF\u00EF\u00BB\u00BF\u00BB\u00BF",
        "\u00EF\u00BF\u00BB\u00BF",
        "a/b\\c*d:e#f",
        "#&#;&;&",
        "&eu\u00BFro;",
        "&q\nuot;\r",
        "&",
        "\u00C3",
    };
    for (const QString& c : cases)
        EXPECT_EQ(Nettoie_Nom(c), nettoieNomPasAPas(c)) << c.toStdString();

    // Every short name over an alphabet of the patterns' pieces.
    const QString pieces[] = {"&", "amp;", "lt;", "quot;", "\u00BF", "\u00EF\u00BB", "\u00C3", "\u02DC", "/", "#", "a"};
    constexpr int n = int(std::size(pieces));
    for (int i = 0; i < n * n * n * n; ++i) {
        QString name;
        for (int k = i, j = 0; j < 4; ++j, k /= n)
            name += pieces[k % n];
        ASSERT_EQ(Nettoie_Nom(name), nettoieNomPasAPas(name)) << name.toStdString();
    }
}

TEST(NettoieLigne, FromRawBytesAsDecodedThenCleaned)
{
    // The readers clean each line straight from the file's bytes: the same
    // text as decoding the line, then cleaning it.
    const QByteArray lines[] = {
        "",
        "   ",
        "\t \t",
        "<Ident>Fraise</Ident>",
        "  \t<Ident> Fraise \x80 \xE9 </Ident> \t ",
        "\r  x  \n",
        "a\tb\t\r",
        "\x81\x8D\x9D\xFF",
    };
    QString reused = QStringLiteral("some earlier, longer line that leaves its memory behind");
    for (const QByteArray& raw : lines) {
        QString expected = Cp1252::decode(raw);
        Nettoie_Ligne(expected, 0);
        Nettoie_Ligne_Cp1252(raw, reused);
        EXPECT_EQ(reused, expected) << raw.toStdString();
    }
}

TEST(NettoieLigne, FromRawUtf8BytesAsDecodedThenCleaned)
{
    // The UTF-8 readers cut the blanks before decoding: the same text as
    // decoding the whole line, then cleaning it, also for a sequence cut
    // short or broken next to the blanks.
    const QByteArray lines[] = {
        "",
        "   ",
        "\t \t\r",
        "<Value>D10</Value>",
        "    <Value> Fr\xC3\xA4ser \xE2\x82\xAC </Value> \t \r",
        "\r  x  \n",
        "a\tb\t\r",
        "  a\r\nb ",
        "\xC3 ",
        " \xE2\x82",
        "\t\xFF\xFE x \xC3\xA9\t",
    };
    QString reused = QStringLiteral("some earlier, longer line that leaves its memory behind");
    for (const QByteArray& raw : lines) {
        QString expected = QString::fromUtf8(raw);
        Nettoie_Ligne(expected, 0);
        Nettoie_Ligne_Octets_UTF8(raw, reused);
        EXPECT_EQ(reused, expected) << raw.toStdString();
    }
}

TEST(NettoieNom, VariantsWithoutChevronsAndApostrophes)
{
    EXPECT_EQ(Nettoie_Nom_Sans_Chevrons("<a/b>*#1:x"), QString::fromUtf8("-a_b-×n°1 x"));
    EXPECT_EQ(Remplace_Apostrophe("l'outil\td'angle"), "l#outil d#angle");
}

// --- Connection builders ------------------------------------------------------

TEST(ConnexionBuilders, ColletRoundsHalvesToEven)
{
    struct Case {
        float radius, diameter;
        int d;
    };
    const Case cases[] = {{10.25f, 0, 20}, {10.75f, 0, 22}, {5, 12.5f, 12}, {5, 13.5f, 14}, {8, 3, 16}};
    for (const Case& c : cases) {
        const Coupling cp = Connexion_Pince(c.radius, c.diameter, "GENERIC");
        EXPECT_EQ(cp.Name, QString("GENERIC D0-%1").arg(c.d)) << c.radius << " " << c.diameter;
        EXPECT_EQ(cp.Type, "CLAMP");
        EXPECT_FLOAT_EQ(cp.Diam, float(c.d));
        EXPECT_FLOAT_EQ(cp.MinDiam, 0.1f);
        EXPECT_FLOAT_EQ(cp.MaxDiam, float(c.d));
        EXPECT_EQ(cp.Group, "COLLET_CHUCK");
    }
}

TEST(ConnexionBuilders, SpindleNamedAfterHskInAnyCase)
{
    Coupling cp = Connexion_Broche(31.5f, "hsk-a 63");
    EXPECT_EQ(cp.Type, "FORM");
    EXPECT_EQ(cp.Name, "HSK63");
    EXPECT_EQ(cp.Group, "HSK");
    EXPECT_FLOAT_EQ(cp.Diam, 63);
    EXPECT_FLOAT_EQ(cp.MinDiam, 0);
    EXPECT_FLOAT_EQ(cp.MaxDiam, 0);
    EXPECT_EQ(Connexion_Broche(12.5f, "HSK-E25").Name, "HSK25");
    EXPECT_EQ(Connexion_Broche(15.75f, "HSK").Name, "HSK31.5");

    cp = Connexion_Broche(22.225f, "SK40");
    EXPECT_EQ(cp.Name, "SPDL Base");
    EXPECT_EQ(cp.Group, "SPINDLE");
    EXPECT_FLOAT_EQ(cp.Diam, 44.45f);
}

TEST(ConnexionBuilders, FromThePlugList)
{
    LECTURE_PLUGLIST_V33::reset();
    ASSERT_EQ(LECTURE_PLUGLIST_V33::Lecture_PlugList(testenv::fixture("plugs/pluglist_forms.txt")), 0);
    Coupling cp = Connexion_Depuis_PlugList("ER32 2-20");
    EXPECT_EQ(cp.Type, "CLAMP");
    EXPECT_EQ(cp.Name, "ER32 2-20");
    EXPECT_FLOAT_EQ(cp.Diam, 33);
    EXPECT_FLOAT_EQ(cp.MinDiam, 2);
    EXPECT_FLOAT_EQ(cp.MaxDiam, 20);
    EXPECT_EQ(Connexion_Depuis_PlugList("ER16 sizes").Type, "ENUM");
    EXPECT_EQ(Connexion_Depuis_PlugList("Odd kind").Type, "9");
    cp = Connexion_Depuis_PlugList("er32 2-20");
    EXPECT_TRUE(cp.Name.isEmpty());
    EXPECT_TRUE(cp.Type.isEmpty());
    LECTURE_PLUGLIST_V33::reset();
}

// --- Library look-ups, clear and stamp ------------------------------------------

namespace {

class LibraryUpkeep : public ::testing::Test {
protected:
    void SetUp() override { model::reset(); }
    void TearDown() override { model::reset(); }

    static int cutter(const QString& ident, const QString& idn, int assemblyOnly, bool listed)
    {
        Cutter c;
        c.Ident = ident;
        c.IDN = idn;
        c.AssemblyOnly = assemblyOnly;
        return listed ? Librairie().addListedCutter(c) : Librairie().addCutter(c);
    }
    static int holder(const QString& ident, const QString& idn, const QString& uid, int assemblyOnly, bool listed)
    {
        Holder h;
        h.Ident = ident;
        h.IDN = idn;
        h.UID = uid;
        h.AssemblyOnly = assemblyOnly;
        return listed ? Librairie().addListedHolder(h) : Librairie().addHolder(h);
    }
};

} // namespace

TEST_F(LibraryUpkeep, LookUpsFindTheLastCutterOrComponent)
{
    cutter("D10", "100", 0, true);   // 1
    cutter("", "", 0, true);         // 2
    cutter("D10", "100", 1, false);  // 3: an assembly's own copy
    cutter("", "", 1, false);        // 4
    cutter("D12", "120", 0, true);   // 5

    EXPECT_EQ(Index_Outil_Par_Ident("D10"), 3);
    EXPECT_EQ(Index_Outil_Par_Ident(""), 4); // the last cutter without name
    EXPECT_EQ(Index_Outil_Par_Ident("d10"), 0);
    EXPECT_EQ(Index_Outil_Par_IDN("100"), 3);
    EXPECT_EQ(Index_Outil_Par_IDN(""), 0);
    EXPECT_EQ(Index_Outil_Ref_Par_IDN("100"), 1);
    EXPECT_EQ(Index_Outil_Ref_Par_IDN(""), 0);
    EXPECT_EQ(Position_Outil_Independant(5), 3);
    EXPECT_EQ(Position_Outil_Independant(3), 0);
    EXPECT_EQ(Position_Outil_Independant(0), 0);
    EXPECT_EQ(Position_Outil_Independant_Par_Ident("D12"), 3);
    EXPECT_EQ(Position_Outil_Independant_Par_Ident(""), 0);

    holder("HSK63 ER32", "H1", "uid-1", 0, true); // 1
    holder("Spindle", "", "", 0, true);           // 2
    holder("HSK63 ER32", "H1", "uid-2", 1, false); // 3
    EXPECT_EQ(Index_Composant_Par_Ident("HSK63 ER32"), 3);
    EXPECT_EQ(Index_Composant_Par_IDN("H1"), 3);
    EXPECT_EQ(Index_Composant_Par_IDN(""), 0);
    EXPECT_EQ(Index_Composant_Par_IDN_Sans_Controle(""), 2); // matches a component without IDN
    EXPECT_EQ(Index_Composant_Ref_Par_IDN("H1"), 1);
    EXPECT_EQ(Index_Composant_Par_UID("uid-1"), 1);
    EXPECT_EQ(Index_Composant_Par_UID(""), 0);
    EXPECT_EQ(Position_Composant_Independant_Par_Ident("Spindle"), 2);
    EXPECT_EQ(Position_Composant_Independant_Par_Ident("nothing"), 0);

    Tool a;
    a.Ident = "T1";
    Librairie().addTool(a);
    Librairie().addTool(a);
    EXPECT_EQ(Index_Assemblage_Par_Ident("T1"), 1); // assemblies: the first
    EXPECT_EQ(Index_Assemblage_Par_Ident(""), 0);
}

TEST_F(LibraryUpkeep, ClearKeepsStampMagazineNameAndSelection)
{
    ToolListe& lib = Librairie();
    lib.Ident = "Shop";
    lib.Version = 2.0f;
    lib.Date = "01/02/2026";
    lib.Tset_Name = "Magazine";
    lib.Tset_AddressMode = 2;
    lib.Sel_Tool = 1;
    cutter("D10", "", 0, true);
    holder("H", "", "", 0, true);
    lib.addTool(Tool{});
    lib.addTset(Tset{});
    lib.Import_Folders.append("sub");
    model::Dossiers().append(Dossier{"a", "LIB", "LIB/a"});
    model::NbDossier() = 1;

    Vider_Librairie();
    EXPECT_TRUE(lib.Ident.isEmpty());
    EXPECT_EQ(lib.NB_Tool + lib.NB_Comp + lib.NB_Assm + lib.NB_Tool_Ind + lib.NB_Comp_Ind + lib.NB_Tset, 0);
    EXPECT_EQ(lib.Cutters.count() + lib.Holders.count() + lib.Tools.count() + lib.Tsets.count(), 0);
    EXPECT_EQ(lib.Tool_Ind.count() + lib.Comp_Ind.count() + lib.Import_Folders.count(), 0);
    EXPECT_EQ(model::Dossiers().count(), 0);
    EXPECT_EQ(model::NbDossier(), 0);
    EXPECT_EQ(lib.Tset_AddressMode, 0);
    EXPECT_EQ(lib.Tset_Name, "Magazine");
    EXPECT_FLOAT_EQ(lib.Version, 2.0f);
    EXPECT_EQ(lib.Date, "01/02/2026");
    EXPECT_EQ(lib.Sel_Tool, 1);

    Horodate_Librairie();
    EXPECT_FLOAT_EQ(lib.Version, float(vb::Val(VersionProgramme())));
    EXPECT_TRUE(QDate::fromString(lib.Date, "dd/MM/yyyy").isValid()) << lib.Date.toStdString();
    EXPECT_TRUE(QTime::fromString(lib.Time, "HH:mm:ss").isValid()) << lib.Time.toStdString();
}

TEST(RecordResets, OnlyTheListedFieldsChange)
{
    Holder h;
    h.Ident = "X";
    h.NumTyp = 3;
    h.Length = 50;
    h.IDN = "kept";
    h.CpUp.Type = "FORM";
    h.CpUp.Name = "HSK63";
    h.CpUp.Diam = 63;
    h.CpDn.Group = "kept";
    h.Profil.append(ProfilPoint{1, 2, "NC", "", ""});
    h.NbProfil = 1;
    Init_Composant(h);
    EXPECT_TRUE(h.Ident.isEmpty());
    EXPECT_EQ(h.NumTyp, 0);
    EXPECT_EQ(h.Unit, "MM");
    EXPECT_EQ(h.IDN, "kept");
    EXPECT_TRUE(h.CpUp.Name.isEmpty());
    EXPECT_FLOAT_EQ(h.CpUp.Diam, 0);
    EXPECT_FLOAT_EQ(h.CpUp.MaxDiam, 999);
    EXPECT_FLOAT_EQ(h.CpDn.MaxDiam, 999);
    EXPECT_EQ(h.CpDn.Group, "kept");
    ASSERT_EQ(h.NbProfil, 6);
    ASSERT_EQ(h.Profil.count(), 6);
    for (const ProfilPoint& p : h.Profil) {
        EXPECT_EQ(p.Kind, "C");
        EXPECT_FLOAT_EQ(p.X, 0);
    }

    Cutter c;
    c.Ident = "D10";
    c.Diameter = 10;
    c.IDN = "kept";
    c.PlungeAng = 3;
    c.CutRef[20] = 5;
    c.CpUp.ListDiam.append(4);
    c.CpUp.NbDiam = 1;
    c.Profil.append(ProfilPoint{});
    c.NbProfil = 1;
    c.Param.append(CutParam{});
    c.NbCutPara = 1;
    Init_Outil(c);
    EXPECT_TRUE(c.Ident.isEmpty());
    EXPECT_FLOAT_EQ(c.Diameter, 0);
    EXPECT_EQ(c.IDN, "kept");
    EXPECT_FLOAT_EQ(c.PlungeAng, 90);
    EXPECT_EQ(c.RotDir, "R");
    EXPECT_EQ(c.Unit, "MM");
    EXPECT_FLOAT_EQ(c.CutRef[20], 0);
    EXPECT_EQ(c.CpUp.ListDiam.count(), 0);
    EXPECT_EQ(c.NbProfil + c.Profil.count() + c.NbCutPara + c.Param.count(), 0);
}
