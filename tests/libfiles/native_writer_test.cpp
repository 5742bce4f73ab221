#include <gtest/gtest.h>

#include "../../tools/tltool/native_writer_sample.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>

using namespace ECRITURE_XML;

namespace {

const ECRITURE_XML::Horodatage Stamp{2.18f, QStringLiteral("13/12/2026"), QStringLiteral("09:30:00")};

// Every case starts from an empty library, the debug text table (each text
// is its own number, so files do not depend on wording) and fixed settings.
class NativeWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().MYLangId = 1096;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1096);
        settings().Fichier_XSL = QStringLiteral("/opt/tallemo/cnf/fiche_ref.xsl");
    }
    void TearDown() override
    {
        model::reset();
        resetSettings();
        Ressource::reset();
    }

    QString path(const char* name) { return testenv::freshDir(QString::fromLatin1(name)) + QStringLiteral("/lib.xml"); }

    // The lines of a written file (CR LF removed); fails the test when a line
    // does not end with CR LF.
    static QStringList lines(const QByteArray& bytes)
    {
        QStringList out;
        const QList<QByteArray> parts = bytes.split('\n');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i == parts.size() - 1) {
                EXPECT_TRUE(parts[i].isEmpty()) << "last line without CR LF";
                break;
            }
            EXPECT_TRUE(parts[i].endsWith('\r')) << "line " << i + 1 << " without CR";
            out << QString::fromLatin1(parts[i].chopped(1));
        }
        return out;
    }

    // What one element writer produces.
    template <typename Fn>
    static QStringList write(Fn fn)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            Sortie f(&buffer);
            fn(f);
        }
        return lines(buffer.data());
    }

    HorodatageFixe stamp_{Stamp};
};

void expectSameFile(const QByteArray& actual, const QByteArray& expected)
{
    if (actual == expected)
        return;
    const QList<QByteArray> a = actual.split('\n'), e = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QByteArray la = i < a.size() ? a[i] : QByteArray("<missing>");
        const QByteArray le = i < e.size() ? e[i] : QByteArray("<missing>");
        if (la != le) {
            ADD_FAILURE() << "first difference at line " << i + 1 << "\n  written:  " << la.toStdString()
                          << "\n  expected: " << le.toStdString();
            return;
        }
    }
    ADD_FAILURE() << "files differ";
}

} // namespace

// ---- Golden files --------------------------------------------------------------

TEST_F(NativeWriter, EmptyLibraryGivesElevenLines)
{
    const QString p = path("empty");
    ASSERT_EQ(Ecriture_Librairie_XML(p, 1), 0);
    expectSameFile(testenv::readAll(p), testenv::readAll(testenv::fixture("native/empty.xml")));
    EXPECT_EQ(lines(testenv::readAll(p)).size(), 11);
    // Writing stamps the library.
    EXPECT_FLOAT_EQ(Librairie().Version, 2.18f);
    EXPECT_EQ(Librairie().Date, QStringLiteral("13/12/2026"));
    EXPECT_EQ(Librairie().Time, QStringLiteral("09:30:00"));
}

TEST_F(NativeWriter, CraftedLibraryMatchesTheHandWrittenFile)
{
    nativesample::build();
    const QString p = path("crafted");
    ASSERT_EQ(Ecriture_Librairie_XML(p, 1), 0);
    expectSameFile(testenv::readAll(p), testenv::readAll(testenv::fixture("native/crafted.xml")));
    // The assembly's empty unit was written "MM" and stays so.
    EXPECT_EQ(Librairie().Tools[1].Unit, QStringLiteral("MM"));
}

// ---- Modes ----------------------------------------------------------------------

TEST_F(NativeWriter, ModesChooseTheBodyAndTheMagazine)
{
    struct Case {
        const char* name;
        int mode;
        int selAssm, selComp, selTool;
        bool hideAll;
        QStringList blocks; // opening tags of the top-level blocks, in order
        bool magazine;
    };
    const QStringList none;
    const std::vector<Case> cases = {
        {"whole", 1, 0, 0, 0, false, {"  <Holder>", "  <Cutter>", " <Tool>"}, true},
        {"filter hides all", 2, 0, 0, 0, true, none, true},
        {"selection, magazine", 3, 0, 1, 0, false, {"  <Holder>"}, true},
        {"selection above 3", 7, 1, 0, 1, false, {" <Tool>", "  <Cutter>"}, true},
        {"selection, no magazine", 0, 1, 1, 1, false, {" <Tool>", "  <Holder>", "  <Cutter>"}, false},
        {"negative mode, nothing selected", -1, 0, 0, 0, false, none, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nativesample::build();
        ToolListe& lib = Librairie();
        lib.Sel_Assm = c.selAssm;
        lib.Sel_Comp = c.selComp;
        lib.Sel_Tool = c.selTool;
        if (c.hideAll) {
            for (Holder& h : lib.Holders) h.Hidden = 1;
            for (Cutter& k : lib.Cutters) k.Hidden = 1;
            for (Tool& t : lib.Tools) t.Hidden = 1;
        }
        const QString p = path("modes");
        ASSERT_EQ(Ecriture_Librairie_XML(p, c.mode), 0);
        const QStringList l = lines(testenv::readAll(p));
        // Top-level blocks: between the General block and "</ToolListe>", the
        // lines that open a block at indent 1 or 2 outside an assembly.
        QStringList blocks;
        const qsizetype end = l.indexOf(QStringLiteral("</ToolListe>"));
        ASSERT_GE(end, 10);
        bool inTool = false;
        for (qsizetype i = 10; i < end; ++i) {
            if (l[i] == QLatin1String(" <Tool>")) { blocks << l[i]; inTool = true; }
            else if (l[i] == QLatin1String(" </Tool>")) inTool = false;
            else if (!inTool && (l[i] == QLatin1String("  <Holder>") || l[i] == QLatin1String("  <Cutter>"))) blocks << l[i];
        }
        EXPECT_EQ(blocks, c.blocks);
        EXPECT_EQ(l.contains(QStringLiteral("<ToolSet>")), c.magazine);
        if (c.magazine)
            EXPECT_EQ(l.last(), QStringLiteral("</ToolSet>"));
        else
            EXPECT_EQ(l.last(), QStringLiteral("</ToolListe>"));
        // A component written alone as the selection carries its barcode; listed ones do not.
        const qsizetype holder = l.indexOf(QStringLiteral("  <Holder>"));
        if (c.selComp != 0 && holder >= 0 && c.blocks.first() == QLatin1String("  <Holder>")) {
            EXPECT_TRUE(l[holder + 5].startsWith(QLatin1String("      <Code128>"))) << l[holder + 5].toStdString();
        }
        if (c.mode == 1) {
            EXPECT_FALSE(l[holder + 5].startsWith(QLatin1String("      <Code128>")));
        }
    }
}

TEST_F(NativeWriter, NoMagazineBlockWithoutPockets)
{
    nativesample::build();
    Librairie().Tsets.clear();
    Librairie().NB_Tset = 0;
    const QString p = path("nopockets");
    ASSERT_EQ(Ecriture_Librairie_XML(p, 1), 0);
    EXPECT_EQ(lines(testenv::readAll(p)).last(), QStringLiteral("</ToolListe>"));
}

// ---- Element writers ---------------------------------------------------------------

TEST_F(NativeWriter, EmptyCutterIsTwoLines)
{
    Cutter empty;
    EXPECT_EQ(write([&](Sortie& f) { Ecrire_Outil(f, empty, true); }),
              QStringList({"  <Cutter>", "  </Cutter>"}));

    // An assembly without a cutter.
    Tool t;
    t.Ident = QStringLiteral("T");
    const QStringList l = write([&](Sortie& f) { Ecrire_Assemblage(f, t, false, false); });
    const qsizetype i = l.indexOf(QStringLiteral("  <Cutter>"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(l[i + 1], QStringLiteral("  </Cutter>"));
    EXPECT_EQ(l[i + 2], QStringLiteral(" </Tool>"));
}

TEST_F(NativeWriter, MeshIsWrittenOnlyWithoutBodyProfile)
{
    Cutter c;
    c.NumType = 1;
    c.Type = QStringLiteral("SPHERECUTTER");
    c.Unit = QStringLiteral("MM");
    c.Solid.NbFacet = 12;
    c.Solid.NbVertex = 36;
    for (int i = 0; i < 12; ++i) {
        c.Solid.Normal.push_back({0, 0, 1});
        for (int k = 0; k < 3; ++k)
            c.Solid.Vertex.push_back({double(i), double(k), -0.000004});
    }
    QStringList l = write([&](Sortie& f) { Ecrire_Outil(f, c, false); });
    EXPECT_TRUE(l.contains(QStringLiteral("              <NbTriangle>11</NbTriangle>")));
    EXPECT_EQ(l.count(QStringLiteral("            <Facet>")), 12);
    // Halves go up, also below zero: -0.000004 gives 0.
    EXPECT_TRUE(l.contains(QStringLiteral("                <P1>11,0,0</P1>")));

    c.Profil.append(nativesample::point(0, 0, "C"));
    c.NbProfil = 1;
    l = write([&](Sortie& f) { Ecrire_Outil(f, c, false); });
    EXPECT_FALSE(l.contains(QStringLiteral("        <Solid>")));
    EXPECT_TRUE(l.contains(QStringLiteral("      <Profil>")));
}

TEST_F(NativeWriter, UnknownTypeKeywordKeepsEveryDimensionItHolds)
{
    ScriptedUi ui;
    Cutter c;
    c.NumType = 12;
    c.Type = QStringLiteral("WEIRDCUTTER");
    c.Unit = QStringLiteral("MM");
    c.CornerRad = 1.5f;
    c.PointAng = 118;
    c.ThreadType = QStringLiteral("M");
    c.NbCutPara = 1;
    c.Param.append(CutParam{});
    const QStringList l = write([&](Sortie& f) { Ecrire_Outil(f, c, false); });
    // Only the dimensions it holds, nothing dropped and nothing to report.
    EXPECT_TRUE(l.contains(QStringLiteral("      <CornerRad>1.5</CornerRad>"))) << l.join('\n').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("      <PointAng>118</PointAng>")));
    EXPECT_TRUE(l.contains(QStringLiteral("      <ThreadType>M</ThreadType>")));
    EXPECT_FALSE(l.join('\n').contains(QStringLiteral("<PointDiam>")));
    EXPECT_TRUE(ui.status2.isEmpty()) << ui.lastStatus().toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("        <Param>")));
    EXPECT_EQ(l.last(), QStringLiteral("  </Cutter>"));

    // An alias writes what its type writes: ENDMILL is an end cutter.
    c.NumType = 2;
    c.Type = QStringLiteral("ENDMILL");
    const QStringList e = write([&](Sortie& f) { Ecrire_Outil(f, c, false); });
    EXPECT_TRUE(e.contains(QStringLiteral("      <CornerRad>1.5</CornerRad>")));
    EXPECT_FALSE(e.join('\n').contains(QStringLiteral("<PointAng>")));
    EXPECT_TRUE(ui.status2.isEmpty());
}

// A ball mill writes the radius it holds after its plunge angle; one
// without (a library of older saves) writes what it always wrote.
TEST_F(NativeWriter, ABallKeepsTheRadiusItHolds)
{
    Cutter c;
    c.NumType = 1;
    c.Type = QStringLiteral("SPHERECUTTER");
    c.Unit = QStringLiteral("MM");
    c.Diameter = 10;
    c.PlungeAng = 90;
    c.CornerRad = 5;
    const QStringList l = write([&](Sortie& f) { Ecrire_Outil(f, c, false); });
    const qsizetype plongee = l.indexOf(QStringLiteral("      <PlungeAng>90</PlungeAng>"));
    ASSERT_GE(plongee, 0) << l.join('\n').toStdString();
    ASSERT_LT(plongee + 1, l.size());
    EXPECT_EQ(l[plongee + 1], QStringLiteral("      <CornerRad>5</CornerRad>"));
    c.CornerRad = 0;
    const QStringList sans = write([&](Sortie& f) { Ecrire_Outil(f, c, false); });
    EXPECT_FALSE(sans.join('\n').contains(QStringLiteral("CornerRad"))) << sans.join('\n').toStdString();
}

TEST_F(NativeWriter, ValueForms)
{
    // Plain texts keep everything but "<" and ">"; escaped texts escape all.
    EXPECT_EQ(Balise_Texte_Brut("Unit", QStringLiteral("A&B <x> \u00D8"), 6),
              QStringLiteral("      <Unit>A&B &#x3C;x&#x3E; \u00D8</Unit>"));
    // Profile points in inches: four decimals for the point that owns the line.
    ProfilPoint p = nativesample::point(12.7f, 50.8f, "NC");
    EXPECT_EQ(Texte_Point_Profil(p, QStringLiteral("IN")), QStringLiteral("0.5000,2.0000,NC"));
    EXPECT_EQ(Texte_Point_Profil(p, QStringLiteral("MM")), QStringLiteral("12.7,50.8,NC"));
    p.Kind = QStringLiteral("C");
    p.Mark = QStringLiteral("C");
    EXPECT_EQ(Texte_Point_Profil(p, QStringLiteral("MM")), QStringLiteral("12.7,50.8,C"));
    EXPECT_EQ(Texte_Couple_Double(1.5, 0, QString()), QStringLiteral("1.5,0"));
    EXPECT_EQ(Texte_Point_Contour(nativesample::point(25.4f, 0, "M", "", "CW"), QStringLiteral("IN")),
              QStringLiteral("M,1.0000,0.0000,,CW"));
    // A list of values that add up to 0 gives no line.
    const float zeros[4] = {5, 0, 0, 0};
    EXPECT_EQ(Balise_Liste_Single("CutRef", zeros, 3, 6), QString());
    // Point5: rounded to five decimals, halves up.
    EXPECT_EQ(Balise_Point3D_Arrondi("P", Point3D{1.234565, -2.5e-6, 25.4}, 25.4, 0),
              QStringLiteral("<P>0.0486,0,1</P>"));
}

TEST_F(NativeWriter, LatheHolderOnlyForTurningTools)
{
    Cutter c;
    c.NumType = 32;
    c.Type = QStringLiteral("ISOTURNING");
    c.Unit = QStringLiteral("MM");
    c.LatheHolder.ID = QStringLiteral("  PCLNR  ");
    c.LatheHolder.D = -4;
    c.LatheHolder.Style = QStringLiteral("L");
    c.LatheHolder.Hand = QStringLiteral("R");
    c.LatheHolder.ClampStyle = QStringLiteral("P");
    c.TypeTool = 1;
    EXPECT_FALSE(write([&](Sortie& f) { Ecrire_Outil(f, c, false); }).contains(QStringLiteral("        <LatheHolder>")));
    c.TypeTool = 2;
    const QStringList l = write([&](Sortie& f) { Ecrire_Outil(f, c, false); });
    const qsizetype i = l.indexOf(QStringLiteral("        <LatheHolder>"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(l.mid(i + 1, 7), QStringList({"              <ID>PCLNR</ID>", "              <Type>0</Type>",
                                            "              <Style>L</Style>", "              <Hand>R</Hand>",
                                            "              <D>-4</D>", "              <SideAngle>0</SideAngle>",
                                            "              <ClampStyle>P</ClampStyle>"}));
}

// ---- Unique ids ------------------------------------------------------------------------

TEST_F(NativeWriter, GestionUIDGivesEachElementAnIdThatStays)
{
    nativesample::build();
    const QString p = path("uid");
    ASSERT_EQ(Ecriture_Librairie_XML(p, 1), 0);
    EXPECT_FALSE(testenv::readAll(p).contains("<UID>"));

    settings().GestionUID = true;
    ASSERT_EQ(Ecriture_Librairie_XML(p, 1), 0);
    const QByteArray first = testenv::readAll(p);
    const QRegularExpression id(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    const ToolListe& lib = Librairie();
    QStringList ids;
    for (const Holder& h : lib.Holders) ids << h.UID;
    for (const Cutter& c : lib.Cutters) ids << c.UID;
    for (const Tool& t : lib.Tools) ids << t.UID;
    ASSERT_EQ(ids.size(), 6);
    for (const QString& u : ids)
        EXPECT_TRUE(id.match(u).hasMatch()) << u.toStdString();
    ids.removeDuplicates();
    EXPECT_EQ(ids.size(), 6);
    EXPECT_EQ(first.count("<UID>"), 6);

    ASSERT_EQ(Ecriture_Librairie_XML(p, 1), 0);
    EXPECT_EQ(testenv::readAll(p), first);
}

// ---- Saving ------------------------------------------------------------------------------

TEST_F(NativeWriter, BackupCopyIsMadeAndReplaced)
{
    const QString p = path("bak");
    settings().CreateBakFile = true;
    Librairie().Ident = QStringLiteral("one");
    ASSERT_EQ(Ecriture_Librairie_XML(p, 1), 0);
    EXPECT_FALSE(QFile::exists(p + ".bak"));
    const QByteArray one = testenv::readAll(p);

    Librairie().Ident = QStringLiteral("two");
    ASSERT_EQ(Ecriture_Librairie_XML(p, 1), 0);
    EXPECT_EQ(testenv::readAll(p + ".bak"), one);
    const QByteArray two = testenv::readAll(p);
    EXPECT_TRUE(two.contains("<Ident>two</Ident>"));

    // From the second save on the backup follows the previous file.
    Librairie().Ident = QStringLiteral("three");
    ASSERT_EQ(Ecriture_Librairie_XML(p, 1), 0);
    EXPECT_EQ(testenv::readAll(p + ".bak"), two);

    // Without the setting no copy is made.
    settings().CreateBakFile = false;
    QFile::remove(p + ".bak");
    ASSERT_EQ(Ecriture_Librairie_XML(p, 1), 0);
    EXPECT_FALSE(QFile::exists(p + ".bak"));
}

TEST_F(NativeWriter, FailureLeavesThePreviousFileWhole)
{
    nativesample::build();
    const QString p = path("failure");
    ASSERT_EQ(Ecriture_Librairie_XML(p, 1), 0);
    const QByteArray before = testenv::readAll(p);

    // A listed cutter index beyond the cutters: the write fails half-way.
    Librairie().Tool_Ind.append(99);
    Librairie().NB_Tool_Ind = Librairie().Tool_Ind.count();
    EXPECT_EQ(Ecriture_Librairie_XML(p, 1), 4);
    EXPECT_EQ(testenv::readAll(p), before);

    // A file that cannot be created.
    EXPECT_EQ(Ecriture_Librairie_XML(testenv::home() + QStringLiteral("/no/such/folder/lib.xml"), 1), 4);
    EXPECT_EQ(Ecriture_Librairie_XML(QString(), 1), 4);
}

// ---- Pictures ------------------------------------------------------------------------------

TEST_F(NativeWriter, ImageElementOnlyWhileADocumentationOutputIsWritten)
{
    nativesample::build();
    const QString p = path("image");
    {
        ImageElementScope scope(QStringLiteral("/doc/Outils_Image"));
        settings().ExportFireFox = false;
        EXPECT_EQ(Reference_Image(QStringLiteral("Assemblage \u00D820 <test>"), true),
                  QStringLiteral("/doc/Outils_Image/Assemblage D20 _test_.jpg"));
        EXPECT_EQ(Reference_Image(QStringLiteral("Pince  \u00D820|x"), false),
                  QStringLiteral("/doc/Outils_Image/Pince _20_x.jpg"));
        EXPECT_EQ(Reference_Image(QStringLiteral("/doc/Outils_Image"), QStringLiteral("T1"), false, true),
                  QStringLiteral("Outils_Image/T1.jpg"));
        ASSERT_EQ(Ecriture_Librairie_XML(p, 1), 0);
        const QStringList l = lines(testenv::readAll(p));
        EXPECT_EQ(l.filter(QStringLiteral("<Image>")).size(), 6);
        const qsizetype unit = l.indexOf(QStringLiteral("        <Unit>MM</Unit>"));
        ASSERT_GE(unit, 0);
        EXPECT_EQ(l[unit + 1], QStringLiteral("        <Image>/doc/Outils_Image/Assemblage D20 _test_.jpg</Image>"));
    }
    EXPECT_TRUE(ImageElement().isEmpty());
    ASSERT_EQ(Ecriture_Librairie_XML(p, 1), 0);
    EXPECT_FALSE(testenv::readAll(p).contains("<Image>"));
}

// ---- Barcodes --------------------------------------------------------------------------------

TEST(Barcodes, Code128)
{
    auto chars = [](std::initializer_list<int> codes) {
        QString s;
        for (int c : codes) s += QChar(ushort(c));
        return s;
    };
    struct Case {
        QString in;
        QString out;
    };
    const std::vector<Case> cases = {
        // Start B, "ABC", checksum (104 + 33 + 2*34 + 3*35) mod 103 = 1 -> "!", stop.
        {QStringLiteral("ABC"), chars({204, 'A', 'B', 'C', '!', 206})},
        // Start C, 12 -> ",", 34 -> "B", checksum (105 + 12 + 2*34) mod 103 = 82 -> "r", stop.
        {QStringLiteral("1234"), chars({205, ',', 'B', 'r', 206})},
        // B for "T", switch to C for 12 34 56, back to B for "7";
        // checksum (104 + 52 + 2*99 + 3*12 + 4*34 + 5*56 + 6*100 + 7*23) mod 103 = 22 -> "6".
        {QStringLiteral("T1234567"), chars({204, 'T', 199, ',', 'B', 'X', 200, '7', '6', 206})},
        {QString(), QString()},
        {QStringLiteral("caf\u00E9"), QString()},
        {QStringLiteral("a\tb"), QString()},
        // 198 is accepted as it is (value 98); checksum (104 + 98) mod 103 = 99 -> 199.
        {QStringLiteral("\u00C6"), chars({204, 198, 199, 206})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Code128(c.in), c.out) << c.in.toStdString();
}

TEST(Barcodes, Code39AndEan)
{
    EXPECT_EQ(Code39(QStringLiteral("AB-12 $")), QStringLiteral("*AB-12 $*"));
    EXPECT_EQ(Code39(QStringLiteral("ab")), QString());
    EXPECT_EQ(Code39(QString()), QString());

    QString ean8 = QStringLiteral("9638507");
    EXPECT_EQ(EAN8(ean8), QStringLiteral(":JGDI*fahe+"));
    EXPECT_EQ(ean8, QStringLiteral("96385074"));

    // 4006381333931: first digit 4 gives the parity L G L L G G for digits 2 to 7.
    QString ean13 = QStringLiteral("400638133393");
    EXPECT_EQ(EAN13(ean13), QStringLiteral("4AKGDSL*dddjdb+"));
    EXPECT_EQ(ean13, QStringLiteral("4006381333931"));
    QString bad = QStringLiteral("40063813339X");
    EXPECT_EQ(EAN13(bad), QString());

    // EAN-2 "12": 12 mod 4 = 0 -> L L. EAN-5 "52495": (3 * 14 + 9 * 11) mod 10 = 1 -> G L G L L.
    EXPECT_EQ(EAN_Supplement(QStringLiteral("12")), QStringLiteral("[B\\C"));
    EXPECT_EQ(EAN_Supplement(QStringLiteral("52495")), QStringLiteral("[P\\C\\O\\J\\F"));
    EXPECT_EQ(EAN_Supplement(QStringLiteral("123")), QString());
}

// ---- The stamp ------------------------------------------------------------------------------

TEST(NativeWriterStamp, GeneralBlockCarriesTheStampOfTheSave)
{
    model::reset();
    const QString p = testenv::freshDir(QStringLiteral("stamp")) + QStringLiteral("/lib.xml");
    ASSERT_EQ(Ecriture_Librairie_XML(p, 1), 0);
    const ToolListe& lib = Librairie();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$")).match(lib.Date).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(lib.Time).hasMatch());
    const QByteArray file = testenv::readAll(p);
    EXPECT_TRUE(file.contains("     <Date>" + lib.Date.toLatin1() + "</Date>\r\n"));
    EXPECT_TRUE(file.contains("     <Time>" + lib.Time.toLatin1() + "</Time>\r\n"));
    EXPECT_GT(lib.Version, 0.0f);
    model::reset();
}

// A set with every field given: the Param block holds each element once, in
// the file's order, inch lengths and feeds divided by 25.4, ratios, speeds,
// coolants and angles as held, key texts and the comment trimmed.
TEST_F(NativeWriter, ParamBlockWithEveryField)
{
    CutParam p;
    p.Description = QStringLiteral("never written");
    p.CutMaterial = QStringLiteral(" 42CrMo4 ");
    p.CutSubMaterial = QStringLiteral(" trempé ");
    p.WorkMat = QStringLiteral(" ACIER ");
    p.ToolMat = QStringLiteral(" HM ");
    p.WorkGroup = QStringLiteral(" P ");
    p.TypeOfApplication = QStringLiteral(" SURFACAGE ");
    p.TypeOfUse = 2;
    p.TypeOfStrategy = 3;
    p.Fz = 2.54f;
    p.Vc = 254;
    for (int n = 2; n <= 9; ++n) {
        p.Pc_Fn(n) = 0.5f * float(n);
        p.Pc_Sn(n) = 0.25f * float(n);
        p.Sn(n) = 1000 * n;
        p.Lubn(n) = n;
    }
    for (int n = 1; n <= 9; ++n)
        p.Fn(n) = 254 * n;
    for (int n = 1; n <= 5; ++n) {
        p.Depthn(n) = 12.7f * float(n);
        p.Pc_Dn(n) = 0.1f * float(n);
    }
    p.Rapide = 5080;
    p.Pc_Rapide = 1.5f;
    p.S = 5000;
    p.Code_Lub = QStringLiteral(" M8 ");
    p.Lub = 1;
    p.AutoStep = 1;
    p.AP = 25.4f;
    p.AE = 50.8f;
    p.AE_Max = 127;
    p.AP_P = 0.75f;
    p.AE_P = 0.5f;
    p.AE_Max_P = 0.9f;
    p.PlungeAngle = 3;
    p.PlungeType = QStringLiteral("HELIX");
    p.CuttingTime = 45;
    p.Surep = 2.54f;
    p.Tol = 0.254f;
    p.Valide = 1;
    p.UpDate = 46369.5; // 13/12/2026 12:00
    p.Comment = QStringLiteral("  une\r\ndeux  ");
    const QStringList l = write([&](Sortie& f) { Ecrire_Param(f, p, 25.4); });
    const QStringList expected = {
        "        <Param>",
        "            <ToolMat>HM</ToolMat>",
        "            <WorkMat>ACIER</WorkMat>",
        "            <WorkGroup>P</WorkGroup>",
        "            <CutMaterial>42CrMo4</CutMaterial>",
        "            <CutSubMaterial>tremp&#xE9;</CutSubMaterial>",
        "            <TypeOfApplication>SURFACAGE</TypeOfApplication>",
        "            <TypeOfStrategy>3</TypeOfStrategy>",
        "            <TypeOfUse>2</TypeOfUse>",
        "            <AutoStep>1</AutoStep>",
        "            <Vc>10</Vc>",
        "            <Fz>0.1</Fz>",
        "            <AP>1</AP>",
        "            <AE>2</AE>",
        "            <AE_Max>5</AE_Max>",
        "            <AP_P>0.75</AP_P>",
        "            <AE_P>0.5</AE_P>",
        "            <AE_Max_P>0.9</AE_Max_P>",
        "            <Pc_F2>1</Pc_F2>",
        "            <Pc_F3>1.5</Pc_F3>",
        "            <Pc_F4>2</Pc_F4>",
        "            <Pc_F5>2.5</Pc_F5>",
        "            <Pc_F6>3</Pc_F6>",
        "            <Pc_F7>3.5</Pc_F7>",
        "            <Pc_F8>4</Pc_F8>",
        "            <Pc_F9>4.5</Pc_F9>",
        "            <Pc_S2>0.5</Pc_S2>",
        "            <Pc_S3>0.75</Pc_S3>",
        "            <Pc_S4>1</Pc_S4>",
        "            <Pc_S5>1.25</Pc_S5>",
        "            <Pc_S6>1.5</Pc_S6>",
        "            <Pc_S7>1.75</Pc_S7>",
        "            <Pc_S8>2</Pc_S8>",
        "            <Pc_S9>2.25</Pc_S9>",
        "            <Pc_D1>0.1</Pc_D1>",
        "            <Pc_D2>0.2</Pc_D2>",
        "            <Pc_D3>0.3</Pc_D3>",
        "            <Pc_D4>0.4</Pc_D4>",
        "            <Pc_D5>0.5</Pc_D5>",
        "            <Depth1>0.5</Depth1>",
        "            <Depth2>1</Depth2>",
        "            <Depth3>1.5</Depth3>",
        "            <Depth4>2</Depth4>",
        "            <Depth5>2.5</Depth5>",
        "            <Rapide>200</Rapide>",
        "            <Pc_Rapide>1.5</Pc_Rapide>",
        "            <F1>10</F1>",
        "            <F2>20</F2>",
        "            <F3>30</F3>",
        "            <F4>40</F4>",
        "            <F5>50</F5>",
        "            <F6>60</F6>",
        "            <F7>70</F7>",
        "            <F8>80</F8>",
        "            <F9>90</F9>",
        "            <S>5000</S>",
        "            <S2>2000</S2>",
        "            <S3>3000</S3>",
        "            <S4>4000</S4>",
        "            <S5>5000</S5>",
        "            <S6>6000</S6>",
        "            <S7>7000</S7>",
        "            <S8>8000</S8>",
        "            <S9>9000</S9>",
        "            <Lub>1</Lub>",
        "            <Lub2>2</Lub2>",
        "            <Lub3>3</Lub3>",
        "            <Lub4>4</Lub4>",
        "            <Lub5>5</Lub5>",
        "            <Lub6>6</Lub6>",
        "            <Lub7>7</Lub7>",
        "            <Lub8>8</Lub8>",
        "            <Lub9>9</Lub9>",
        "            <Code_Lub> M8 </Code_Lub>",
        "            <CuttingTime>45</CuttingTime>",
        "            <Surep>0.1</Surep>",
        "            <Tol>0.01</Tol>",
        "            <Valide>1</Valide>",
        "            <PlungeAngle>3</PlungeAngle>",
        "            <PlungeType>HELIX</PlungeType>",
        "            <UpDate>13/12/2026 12:00:00</UpDate>",
        "            <Comment>une\\ndeux</Comment>",
        "        </Param>",
    };
    EXPECT_EQ(l, expected);
}

// A date whose time of day rounds up to midnight is the next day, not the
// same day without its time.
TEST_F(NativeWriter, UpDateRoundsToTheNearestSecond)
{
    struct Case {
        double days;
        const char* text;
    };
    const Case cases[] = {
        {46369.0, "13/12/2026"},
        {46369.5, "13/12/2026 12:00:00"},
        {46369.0000001, "13/12/2026"},          // 9 ms after midnight
        {46369.99999, "13/12/2026 23:59:59"},   // 0.864 s before midnight
        {46369.999999, "14/12/2026"},           // 86 ms before midnight
    };
    for (const Case& c : cases) {
        CutParam p;
        p.UpDate = c.days;
        const QStringList l = write([&](Sortie& f) { Ecrire_Param(f, p, 1.0); });
        EXPECT_TRUE(l.contains(QStringLiteral("            <UpDate>") + QLatin1String(c.text) +
                               QStringLiteral("</UpDate>")))
            << c.days << ": " << l.join(QLatin1Char('|')).toStdString();
    }
}

// Texts other than remarks and comments may hold a line break too (a name
// pasted or imported with one). Written as it is, it would cut the element's
// line in two: the reader would lose the rest of the value, and a text such
// as "x CR LF </Holder>" would close the block. Each value stays on its line
// and reads back unchanged.
TEST_F(NativeWriter, LineBreaksInTextsKeepEachElementOnItsLine)
{
    nativesample::build();
    ToolListe& lib = Librairie();
    Holder& h = lib.Holders[lib.Comp_Ind[1]];
    h.Fabricant = QStringLiteral("Serrage\r\n  </Holder>");
    h.Price = QStringLiteral("12\n50");
    h.CpUp.Group = QStringLiteral("HSK\rA"); // a plain element
    Cutter& c = lib.Cutters[lib.Tool_Ind[1]];
    c.REF_Fabricant = QStringLiteral("R1\r\nR2");
    c.Param[1].WorkGroup = QStringLiteral("P\nK");
    lib.Tsets[1].DOC = QStringLiteral("d\r");

    const QString p = path("linebreaks");
    ASSERT_EQ(Ecriture_Librairie_XML(p, 1), 0);
    const QRegularExpression oneElement(QStringLiteral("^ *(<[^<>]*>|<([A-Za-z_0-9]+)>[^<>]*</\\2>)$"));
    for (const QString& line : lines(testenv::readAll(p)))
        EXPECT_TRUE(oneElement.match(line).hasMatch()) << line.toStdString();

    const QString fabricant = h.Fabricant, prix = h.Price, groupe = h.CpUp.Group, ref = c.REF_Fabricant,
                  workGroup = c.Param[1].WorkGroup, doc = lib.Tsets[1].DOC;
    model::reset();
    LECTURE_XML::Services_Par_Defaut();
    LECTURE_XML::Services().Completer_Conditions_Coupe = nullptr;
    ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(p, 1, QString()), 0);
    const ToolListe& relu = Librairie();
    ASSERT_GE(relu.NB_Comp_Ind, 1);
    ASSERT_GE(relu.NB_Tool_Ind, 1);
    const Holder& h2 = relu.Holders[relu.Comp_Ind[1]];
    const Cutter& c2 = relu.Cutters[relu.Tool_Ind[1]];
    EXPECT_EQ(h2.Fabricant, fabricant);
    EXPECT_EQ(h2.Price, prix);
    EXPECT_EQ(h2.CpUp.Group, groupe);
    EXPECT_EQ(h2.CpDn.Type, QStringLiteral("ENUM")); // the block went on after the broken value
    EXPECT_EQ(c2.REF_Fabricant, ref);
    ASSERT_GE(c2.NbCutPara, 1);
    EXPECT_EQ(c2.Param[1].WorkGroup, workGroup);
    ASSERT_GE(relu.NB_Tset, 1);
    EXPECT_EQ(relu.Tsets[1].DOC, doc);
    LECTURE_XML::Services_Par_Defaut();
}

// A coupling is written when it holds anything: one that a peer file gave a
// diameter, a range or a remark but no kind keeps them through a save, its
// type written empty; only an empty coupling gives no line. Cutter and
// component couplings, in millimetres and in inches, read back whole.
TEST_F(NativeWriter, CouplingsWithoutTypeKeepTheirValuesThroughSaveAndReload)
{
    Coupling vide;
    EXPECT_TRUE(write([&](Sortie& f) { Ecrire_Coupling(f, vide, true, 1.0); }).isEmpty());

    Coupling diametre;
    diametre.Diam = 90;
    diametre.MaxDiam = 63;
    EXPECT_EQ(write([&](Sortie& f) { Ecrire_Coupling(f, diametre, false, 1.0); }),
              QStringList({"      <CpDnType></CpDnType>", "      <CpDnName></CpDnName>", "      <CpDnDiam>90</CpDnDiam>",
                           "      <CpDnMaxDiam>63</CpDnMaxDiam>"}));

    struct Cas {
        const char* unite;
        Coupling haut, bas;
    };
    Coupling remarque;
    remarque.Type = QStringLiteral("CLAMP");
    remarque.Name = QStringLiteral("ER32");
    remarque.Diam = 32;
    remarque.Remark = QStringLiteral("pince < 20 & plus");
    Coupling nomSeul;
    nomSeul.Name = QStringLiteral("BT40");
    nomSeul.MinLen = 12.7f;
    Coupling liste;
    liste.NbDiam = 2;
    liste.ListDiam.append(6);
    liste.ListDiam.append(8);
    liste.Group = QStringLiteral("GENERIC");
    const Cas cas[] = {{"MM", diametre, remarque}, {"IN", nomSeul, liste}, {"MM", vide, diametre}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(std::string(k.unite) + " " + k.haut.Name.toStdString() + " / " + k.bas.Name.toStdString());
        model::reset();
        ToolListe& lib = Librairie();
        Holder h;
        h.Ident = QStringLiteral("Porte");
        h.Type = QStringLiteral("BASICHOLDER");
        h.NumTyp = 1;
        h.Unit = QString::fromLatin1(k.unite);
        h.CpUp = k.haut;
        h.CpDn = k.bas;
        lib.addListedHolder(h);
        Cutter c;
        c.Ident = QStringLiteral("Fraise");
        c.Unit = QString::fromLatin1(k.unite);
        c.CpUp = k.bas;
        lib.addListedCutter(c);
        const QString p = path("couplings");
        ASSERT_EQ(Ecriture_Librairie_XML(p, 1), 0);
        model::reset();
        ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(p, 1, QString()), 0);
        const ToolListe& relu = Librairie();
        ASSERT_EQ(relu.NB_Comp_Ind, 1);
        ASSERT_EQ(relu.NB_Tool_Ind, 1);
        const Coupling* lus[] = {&relu.Holders[1].CpUp, &relu.Holders[1].CpDn, &relu.Cutters[1].CpUp};
        const Coupling* ecrits[] = {&k.haut, &k.bas, &k.bas};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(lus[i]->Type, ecrits[i]->Type);
            EXPECT_EQ(lus[i]->Name, ecrits[i]->Name);
            EXPECT_FLOAT_EQ(lus[i]->Diam, ecrits[i]->Diam);
            EXPECT_FLOAT_EQ(lus[i]->MaxDiam, ecrits[i]->MaxDiam);
            EXPECT_FLOAT_EQ(lus[i]->MinLen, ecrits[i]->MinLen);
            EXPECT_FLOAT_EQ(lus[i]->NbDiam, ecrits[i]->NbDiam);
            EXPECT_EQ(lus[i]->ListDiam.count(), ecrits[i]->ListDiam.count());
            EXPECT_EQ(lus[i]->Group, ecrits[i]->Group);
            EXPECT_EQ(lus[i]->Remark, ecrits[i]->Remark);
        }
    }
}

// What a library saved and opened again gives back: an inch outline drawn in
// millimetres (a shoulder 0.001 mm from a point four decimals of an inch
// would move) and the plunge angle of a type whose own elements leave it out
// (NX gives thread mills one).
TEST_F(NativeWriter, InchOutlinesAndPlungeAnglesComeBackThroughSaveAndReload)
{
    ProfilPoint p = nativesample::point(22.030054f, 78.6801f, "C");
    // Four decimals where they read back the same, more where they do not.
    EXPECT_EQ(Texte_Point_Profil(nativesample::point(12.7f, 50.8f, "C"), QStringLiteral("IN")),
              QStringLiteral("0.5000,2.0000"));
    EXPECT_NE(Texte_Point_Profil(p, QStringLiteral("IN")), QStringLiteral("0.8673,3.0976"));

    ToolListe& lib = Librairie();
    Holder h;
    h.Ident = QStringLiteral("NBT30");
    h.Type = QStringLiteral("BASICHOLDER");
    h.NumTyp = 1;
    h.Unit = QStringLiteral("IN");
    h.Length = 78.68005f;
    const float points[][2] = {{0, 0}, {3.361004f, 0}, {22.020021f, 57.980095f}, {22.030054f, 78.6801f},
                               {15.879953f, 78.6801f}, {15.879953f, 79.6701f}, {0, 79.6701f}};
    for (const auto& q : points)
        nativesample::addPoint(h.Profil, h.NbProfil, nativesample::point(q[0], q[1], "C"));
    lib.addListedHolder(h);
    struct Cas {
        const char* type;
        float plongee;
    };
    const Cas cas[] = {{"THREADCUTTER", 15}, {"TWISTCUTTER", 3}, {"ENDCUTTER", 15}, {"THREADCUTTER", 90}};
    for (const Cas& k : cas) {
        Cutter c;
        c.Ident = QStringLiteral("%1 %2").arg(QLatin1String(k.type)).arg(k.plongee);
        c.Type = QLatin1String(k.type);
        c.NumType = AA_Module_Conversion::Code_Type_Outil(c.Type);
        c.Unit = QStringLiteral("MM");
        c.Diameter = 6;
        c.PlungeAng = k.plongee;
        lib.addListedCutter(c);
    }
    const QString chemin = path("inch-plunge");
    ASSERT_EQ(Ecriture_Librairie_XML(chemin, 1), 0);
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A straight plunge on a type without the element writes nothing new.
    EXPECT_EQ(f.readAll().count("<PlungeAng>"), 3);
    f.close();
    model::reset();
    ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(chemin, 1, QString()), 0);
    const ToolListe& relu = Librairie();
    ASSERT_EQ(relu.NB_Comp_Ind, 1);
    const Holder& r = relu.Holders[relu.Comp_Ind[1]];
    ASSERT_EQ(r.NbProfil, int(std::size(points)));
    for (int i = 1; i <= r.NbProfil; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.Profil[i].X, points[i - 1][0]);
        EXPECT_EQ(r.Profil[i].Y, points[i - 1][1]);
    }
    ASSERT_EQ(relu.NB_Tool_Ind, int(std::size(cas)));
    for (int i = 1; i <= relu.NB_Tool_Ind; ++i) {
        const Cutter& c = relu.Cutters[relu.Tool_Ind[i]];
        SCOPED_TRACE(c.Ident.toStdString());
        EXPECT_EQ(c.PlungeAng, cas[i - 1].plongee == 90 ? 0.0f : cas[i - 1].plongee);
    }
}

TEST_F(NativeWriter, RoughingSetsAndTurningCommentsReadBackAsWritten)
{
    nativesample::build();
    ToolListe& lib = Librairie();
    Cutter& c = lib.Cutters[lib.Tool_Ind[1]];
    c.Param[1].TypeOfUse = 0; // roughing
    Insert plaquette;
    plaquette.Comment = QStringLiteral("Plaquette\r\nnuance P25");
    c.Insert.append(plaquette);
    c.NbInsert = c.Insert.count();
    c.TypeTool = 2;
    c.LatheHolder.Comment = QStringLiteral("Porte-outil\r\ngauche");
    Tool& t = lib.Tools[1];
    ASSERT_GE(t.Param.count(), 1);
    t.Param[1].TypeOfUse = 0;

    const QString p = path("roughing");
    ASSERT_EQ(Ecriture_Librairie_XML(p, 1), 0);
    const Insert insert = c.Insert[c.NbInsert];
    const QString holder = c.LatheHolder.Comment;
    model::reset();
    LECTURE_XML::Services_Par_Defaut();
    LECTURE_XML::Services().Completer_Conditions_Coupe = nullptr;
    ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(p, 1, QString()), 0);
    const ToolListe& relu = Librairie();
    const Cutter& c2 = relu.Cutters[relu.Tool_Ind[1]];
    ASSERT_GE(c2.NbCutPara, 1);
    EXPECT_EQ(c2.Param[1].TypeOfUse, 0);
    ASSERT_GE(relu.Tools[1].NbCutPara, 1);
    EXPECT_EQ(relu.Tools[1].Param[1].TypeOfUse, 0);
    ASSERT_GE(c2.NbInsert, 1);
    EXPECT_EQ(c2.Insert[c2.NbInsert].Comment, insert.Comment);
    EXPECT_EQ(c2.LatheHolder.Comment, holder);
    LECTURE_XML::Services_Par_Defaut();
}

namespace {

// A value that is not finite has no number text: the library that holds one
// is not written (the file on disk stays whole, the user is told which line),
// and a file written before, holding the run-time's "1.#INF", is not read as
// 1 but left out at its line.
TEST_F(NativeWriter, ValuesThatAreNotFiniteAreNeverWrittenNorReadAsOne)
{
    // The message's words, with the line it names.
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    const QString chemin = path("non_finis");
    Cutter c;
    c.Ident = QStringLiteral("Fraise");
    c.Diameter = 10;
    c.TotalLen = 60;
    Librairie().addListedCutter(c);
    ASSERT_EQ(Ecriture_Librairie_XML(chemin, 1), 0);
    const QByteArray bon = testenv::readAll(chemin);
    for (const float v : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(v);
        Librairie().Cutters[1].Diameter = v;
        ScriptedUi ui;
        EXPECT_EQ(Ecriture_Librairie_XML(chemin, 1), 4);
        EXPECT_EQ(testenv::readAll(chemin), bon);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_TRUE(ui.boxes[0].text.startsWith(QString::fromUtf8("La bibliothèque contient une valeur qui n'est pas un nombre")))
            << ui.boxes[0].text.toStdString();
        EXPECT_TRUE(ui.boxes[0].text.contains("<Diameter>")) << ui.boxes[0].text.toStdString();
    }
    // A library written before this check: its "1.#INF" is refused at its line.
    QByteArray ancien = bon;
    ancien.replace("<Diameter>10</Diameter>", "<Diameter>1.#INF</Diameter>");
    ASSERT_NE(ancien, bon);
    ASSERT_TRUE(testenv::writeAll(chemin, ancien));
    model::reset();
    ScriptedUi ui;
    EXPECT_EQ(LECTURE_XML::Lecture_Librairie_XML(chemin, 1, QString()), 1);
    ASSERT_EQ(Librairie().Cutters.count(), 1);
    EXPECT_EQ(Librairie().Cutters[1].Diameter, 0.0f);
    bool dit = false;
    for (const QString& s : ui.status2)
        dit = dit || (s.contains("Diameter") && s.contains("1.#INF"));
    EXPECT_TRUE(dit) << ui.status2.join("\n").toStdString();
    ASSERT_EQ(ui.boxes.size(), 1u); // the lines left out
}

} // namespace

namespace {

// A NUL or another control character in a text (a peer's name that held
// one) would make the file look cut to every reader, this program's first:
// the library is not written, the file on disk stays whole and the box names
// the character, the element and the field. A tab is text and is written.
TEST_F(NativeWriter, ControlCharactersAreNeverWritten)
{
    settings().MYLangId = 1036;
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    const QString chemin = path("controles");
    Cutter c;
    c.Ident = QStringLiteral("Fraise");
    c.Diameter = 10;
    Librairie().addListedCutter(c);
    ASSERT_EQ(Ecriture_Librairie_XML(chemin, 1), 0);
    const QByteArray bon = testenv::readAll(chemin);
    struct Cas {
        const char* quoi;
        QString ident;
        QString remarque;
        const char* code;
        const char* vu; // the line as the box shows it
        QString element; // the element's name as the box shows it
        QString champ;
    };
    const Cas cas[] = {
        {"NUL in the name", QStringLiteral("Fra") + QChar(0) + QStringLiteral("ise"), QString(), "U+0000",
         "<Ident>Fra?ise</Ident>", QStringLiteral("Fra?ise"), QStringLiteral("Ident")},
        {"escape in the remark", QStringLiteral("Fraise"), QStringLiteral("bleu") + QChar(0x1B) + QStringLiteral("[0m"),
         "U+001B", "<Remark>bleu?[0m</Remark>", QStringLiteral("Fraise"), QStringLiteral("Remark")},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.quoi);
        Librairie().Cutters[1].Ident = k.ident;
        Librairie().Cutters[1].Remark = k.remarque;
        ScriptedUi ui;
        EXPECT_EQ(Ecriture_Librairie_XML(chemin, 1), 4);
        EXPECT_EQ(testenv::readAll(chemin), bon);
        ASSERT_EQ(ui.boxes.size(), 1u);
        const QString& t = ui.boxes[0].text;
        EXPECT_TRUE(t.contains(QLatin1String(k.code))) << t.toStdString();
        EXPECT_TRUE(t.contains(QLatin1String(k.vu))) << t.toStdString();
        EXPECT_TRUE(t.contains(QString::fromUtf8("le fichier sur le disque est inchangé"))) << t.toStdString();
        // The element and the field are named, never a line of a file that
        // was not written.
        EXPECT_TRUE(t.contains(QStringLiteral("Cutter \"%1\", champ %2").arg(k.element, k.champ))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("ligne"))) << t.toStdString();
    }
    // A tab is text: written as it is.
    Librairie().Cutters[1].Ident = QStringLiteral("Fraise\tA");
    Librairie().Cutters[1].Remark.clear();
    ASSERT_EQ(Ecriture_Librairie_XML(chemin, 1), 0);
    EXPECT_TRUE(testenv::readAll(chemin).contains("<Ident>Fraise\tA</Ident>"));
}

} // namespace
